// The summoner fight's effects: a burst of coloured stars, the summoner dissolving into twinkling stars on
// its model's points, and its projectile's puff of smoke. Each is a closed-form function of the time since
// its start and the random tables; nothing is kept between frames.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <Vorlund/Particles/TurnSines.h>
#include <algorithm>
#include <cmath>

namespace {

using vl::particles::Column;
using vl::particles::GradientRow;
using vl::particles::Random;
using vl::particles::RandomTime;
using vl::particles::Row;
using vl::particles::SurfacePoints;
using vl::particles::TimeBase;
using vl::particles::TurnSinCos;

// ---- the star burst
constexpr INDEX BURST_STARS = CT_PARTICLE_RANDOM;
// A star's distance approaches REACH x speed x (z + 1); it sinks by speed / SINK x t^2.
constexpr FLOAT REACH = 10.0f, SINK = 30.0f;
// A star fades from (0.1 z + 0.7) to (0.2 y + 0.9) of the duration.
constexpr FLOAT FADE_FROM_Z = 0.1f, FADE_FROM = 0.7f, GONE_BY_Y = 0.2f, GONE_BY = 0.9f;

// ---- the dissolve
constexpr FLOAT DISSOLVE_TIME = 4.0f;
constexpr FLOAT DISSOLVE_FADE_IN = 0.25f, DISSOLVE_FADE_OUT = 0.1f;
constexpr FLOAT SPARKLE_OFFSET = 0.05f;
// Until a fifth of the way the stars keep to the model; then they spread by a logarithm and sink.
constexpr FLOAT SPREAD_FROM = 0.2f;
constexpr FLOAT SPREAD_LOG = 0.0506f, SPREAD_BASE = 0.351f, SPREAD_SCALE = 32.0f;
constexpr FLOAT SINK_RATE = 100.0f;
// Upward the stars spread a tenth as fast as sideways.
constexpr FLOAT UPWARD_SHARE = 10.0f;
// The twinkle's speed: so many turns over the dissolve, times the star's own z.
constexpr FLOAT TWINKLE_TURNS = 128.0f;
// Row 0 of the gradient colours a star by its row, row 1 adds a glow that runs with the phase.
constexpr INDEX STAR_COLUMNS = 255;

// ---- the projectile's puff
constexpr INDEX PUFF_SPRITES = 25;
constexpr ULONG PUFF_ROWS = 999;  // the seed's rows start below this, so the 25 stay inside the tables
constexpr FLOAT SEED_TO_ROW = 10.0f;
constexpr FLOAT PUFF_SPIN = 5.0f;
// Opaque for 0.7 of the duration, fading over the remaining 0.3.
constexpr FLOAT PUFF_OPAQUE = 0.7f, PUFF_FADING = 0.3f;
constexpr INDEX PUFF_COLUMNS = 1024;

// The whole of a 512-unit texture, added by its alpha.
void PrepareGlow(CTextureObject &to) {
  Particle_PrepareTexture(&to, PBT_ADDALPHA);
  Particle_SetTexturePart(512, 512, 0, 0);
}

// A byte from a value meant to lie in 0..255, truncated; not a number gives 0.
UBYTE Byte(FLOAT f) { return f > 0.0f ? (UBYTE)std::min(f, 255.0f) : 0; }

FLOAT AgeSince(FLOAT tmStart) { return (FLOAT)(_pTimer->GetLerpedCurrentTick() - (TIME)tmStart); }

// An angle wrapped into [-180, 180).
FLOAT Wrapped(FLOAT a) {
  FLOAT fRest = std::fmod(a + 180.0f, 360.0f);
  if (fRest < 0.0f) fRest += 360.0f;
  // A remainder a hair below 0 comes back as 360 itself.
  if (fRest >= 360.0f) fRest = 0.0f;
  return fRest - 180.0f;
}

// The alpha of a star of the burst: full until t1, down to 0 at t2 (the row not flipped).
UBYTE BurstAlpha(const FLOAT *pf, FLOAT fAge, FLOAT fDuration) {
  const FLOAT tm1 = (FADE_FROM_Z * pf[2] + FADE_FROM) * fDuration, tm2 = (GONE_BY_Y * pf[1] + GONE_BY) * fDuration;
  if (fAge < tm1) return 255;
  if (fAge < tm2) return Byte(std::trunc((tm2 - fAge) / (tm2 - tm1) * 255.0f));
  return 0;
}

// What a star of the dissolve looks like at its row.
struct StarLook {
  FLOAT sl_fSize;
  COLOR sl_col;
};

BOOL IsVisibleAt(CEntity &en, FLOAT fMip) {
  return en.GetModelObject() != nullptr && en.GetModelObject()->IsModelVisible(fMip);
}

}  // namespace

void Particles_SummonerExplode(CEntity *, const FLOAT3D &vCenter, FLOAT fSpeed, FLOAT fSize, FLOAT tmStart,
                               FLOAT fDuration) {
  const FLOAT fAge = AgeSince(tmStart);
  const FLOAT fReach = (REACH - REACH / (fAge + 1.0f)) * fSpeed;
  const FLOAT fSink = fSpeed / SINK * (fAge * fAge);
  PrepareGlow(texItemStar07);
  for (INDEX i = 0; i < BURST_STARS; i++) {
    const FLOAT *pf = Random(i);
    // Every star flies into the upper half.
    const FLOAT fSide = pf[1] < 0.0f ? -1.0f : 1.0f;
    const FLOAT fK = fReach * (pf[2] + 1.0f);
    FLOAT3D v = vCenter + FLOAT3D(pf[0] * fSide, pf[1] * fSide, pf[2] * fSide) * fK;
    v(2) -= fSink;
    const UBYTE *pub = ParticleRandomColours[i];
    Particle_RenderSquare(v, fSize, (FLOAT)pub[0], RGBAToColor(pub[0], pub[1], pub[2], BurstAlpha(pf, fAge, fDuration)),
                          1.0f);
  }
  Particle_Flush();
}

void Particles_SummonerDisappear(CEntity *pen, FLOAT tmStart) {
  SurfacePoints sp;
  if (pen == nullptr) return;
  const FLOAT fMip = Particle_GetMipFactor();
  const FLOAT fAge = AgeSince(tmStart);
  if (!IsVisibleAt(*pen, fMip) || fAge > DISSOLVE_TIME) return;
  const FLOAT fU = vl::particles::Frac(fAge / DISSOLVE_TIME);
  FLOAT fSpread = 0.0f, fDrop = 0.0f;
  if (fU > SPREAD_FROM) {
    fSpread = SPREAD_SCALE * (2.0f * (SPREAD_LOG * std::log(fU - SPREAD_FROM) + SPREAD_BASE));
    fDrop = SINK_RATE * (fU - SPREAD_FROM) * (fU - SPREAD_FROM);
  }
  // Before the start and after the end every star is of size 0 and clear.
  const FLOAT fFade = FadeRatio(fAge, 0.0f, DISSOLVE_TIME, DISSOLVE_FADE_IN, DISSOLVE_FADE_OUT);
  pen->GetModelVerticesAbsolute(sp.Array(), SPARKLE_OFFSET, fMip);
  const INDEX ctVertices = sp.Count();
  // A star's twinkle, colour and size follow from its row alone, so each row the points take is worked out
  // once: a model of more points than the tables' rows shares them.
  StarLook asl[CT_PARTICLE_RANDOM];
  const GradientRow grStar(texSummonerDisappearGradient, 0), grGlow(texSummonerDisappearGradient, 1);
  const COLOR colGlow = grGlow.Texel(vl::TruncToIndex(fU * 255.0f)) & 0xFFFFFF00u;
  const FLOAT fTwinkleTurns = fU * TWINKLE_TURNS;
  for (INDEX r = 0; r < std::min(ctVertices, CT_PARTICLE_RANDOM); r++) {
    const FLOAT *pf = Random(r);
    const FLOAT fTwinkle = TurnSinCos(pf[1] + fTwinkleTurns * pf[2]).ts_fSin;
    const UBYTE ubAlpha = Byte(std::trunc(255.0f * fFade * (1.0f - (fTwinkle + 1.0f) * fU / 2.0f)));
    asl[r] = StarLook{.sl_fSize = (Random(r + 1)[0] + 1.0f) * 2.0f * fFade,
                      .sl_col = AddColors((grStar.Texel(r % STAR_COLUMNS) & 0xFFFFFF00u) | ubAlpha, colGlow)};
  }
  // The spread and sink as one map of the points about the lerped position: (1 + e) along the entity's x and
  // z, (1 + e / 10) along its y, then down its y.
  const FLOAT3D vP = pen->GetLerpedPlacement().pl_PositionVector;
  const FLOATmatrix3D &m = pen->GetRotationMatrix();
  const FLOAT3D avAxis[3] = {Column(m, 1), Column(m, 2), Column(m, 3)};
  const FLOAT afScale[3] = {1.0f + fSpread, 1.0f + fSpread / UPWARD_SHARE, 1.0f + fSpread};
  FLOATmatrix3D mSpread;
  for (INDEX i = 1; i <= 3; i++) {
    for (INDEX k = 1; k <= 3; k++) {
      mSpread(i, k) = afScale[0] * avAxis[0](i) * avAxis[0](k) + afScale[1] * avAxis[1](i) * avAxis[1](k) +
                      afScale[2] * avAxis[2](i) * avAxis[2](k);
    }
  }
  const FLOAT3D vShift = vP - mSpread * vP - avAxis[1] * fDrop;
  PrepareGlow(texStar01MP);
  const FLOAT3D *pv = sp.Array().data();
  for (INDEX j = 0; j < ctVertices; j++) {
    const StarLook &sl = asl[Row((ULONG)j)];
    Particle_RenderSquare(mSpread * pv[j] + vShift, sl.sl_fSize, 0.0f, sl.sl_col, 1.0f);
  }
  sp.Flush();
}

void Particles_SummonerProjectileExplode(CEntity *pen, FLOAT fSize, FLOAT tmStart, FLOAT fDuration, FLOAT fSeed) {
  if (pen == nullptr) return;
  const FLOAT fAge = AgeSince(tmStart);
  // Not yet started (its rise would be the root of a negative number), or a start that is no number.
  if (!(fAge >= 0.0f)) return;
  // A negative seed takes its rows as the unsigned remainder does, inside the same range as the others.
  const ULONG ulFirst = TimeBase(fSeed, SEED_TO_ROW) % PUFF_ROWS;
  const FLOAT fS = 2.0f * fSize;
  const FLOAT3D vP = pen->GetLerpedPlacement().pl_PositionVector;
  UBYTE ubAlpha = 0;
  if (fAge <= PUFF_OPAQUE * fDuration) {
    ubAlpha = 255;
  } else if (fAge <= fDuration) {
    ubAlpha = Byte(std::trunc(255.0f - (fAge - PUFF_OPAQUE * fDuration) / (PUFF_FADING * fDuration) * 255.0f));
  }
  const GradientRow gr(texLavaBombGradient);
  const COLOR col = gr.Texel(std::min(vl::TruncToIndex(fAge * (FLOAT)PUFF_COLUMNS), PUFF_COLUMNS - 1)) | ubAlpha;
  PrepareGlow(texSmoke06);
  for (INDEX i = 0; i < PUFF_SPRITES; i++) {
    const INDEX j = Row(ulFirst, (ULONG)i);
    const FLOAT *pf = Random(j);
    // The sprites drift toward positive x and z and rise.
    const FLOAT fX = fAge * pf[0], fZ = fAge * pf[2];
    const FLOAT3D v = vP + FLOAT3D(pf[0], pf[1], pf[2]) * fS +
                      FLOAT3D(fX * fX, std::sqrt(4.0f * fAge * (pf[1] + 0.5f)), fZ * fZ);
    Particle_RenderSquare(v, fS * fAge, Wrapped(PUFF_SPIN * (fAge + RandomTime(j))), col, 1.0f);
  }
  Particle_Flush();
}
