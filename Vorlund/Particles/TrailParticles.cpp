// The trails of moving entities. Most follow the positions the engine records for the entity (newest
// first): one walk over those positions, whose shape and particles each trail's row gives, so a trail
// reads as its row. The beast's two fountains throw sparks from the entity's current placement instead.
// Nothing is kept between frames but the engine's record; every particle is a function of it, of the
// interpolated time and of the random tables.
#include <Vorlund/Particles/ParticleMath.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

using namespace vl::particles;

constexpr FLOAT PI = 3.14159265358979f;
constexpr INDEX MAX_SPARKS = CT_PARTICLE_RANDOM;

// How many positions each trail asks the engine to keep.
constexpr INDEX CT_ROCKET = 16, CT_BOMB = 8, CT_FIRECRACKER = 16, CT_FIREBALL = 8, CT_GRENADE = 16;
constexpr INDEX CT_CANNON_BALL = 12, CT_LAVA = 32, CT_LAVA_BOMB = 16, CT_BEAST_DEBRIS = 8, CT_SPARKS = 32;
constexpr INDEX CT_ROMBOID = 16, CT_SPIRAL = 16, CT_STARS = 16, CT_WHITE_LINE = 8;

// The positions a trail follows: the entity's record asked for the trail's own count. Another trail of
// the same entity may keep a longer one; this trail reads only its own count of the newest.
class Trail {
public:
  Trail(CEntity *pen, INDEX ctWanted)
      : tr_plp(pen->GetLastPositions(ctWanted)), tr_ct(std::min(tr_plp->GetCount(), ctWanted)) {}
  INDEX Count() const { return tr_ct; }
  const FLOAT3D &At(INDEX i) const { return tr_plp->GetPosition(i); }

private:
  const CLastPositions *tr_plp;
  INDEX tr_ct;
};

// The order in which a trail visits its positions.
enum class Walk {
  Points,  // each P(i), i = 0..ct - 1
  Older,   // i = first..ct - 1, from P(i - 1) to P(i)
  Newer,   // i = ct - 2 + shift down to shift, from P(i + 1) (the oldest at most) to P(i)
  Lines,   // a band from each P(i), i = first..ct - 1, back to the one before it
};

// What a particle's look depends on: its number in the call, the position index of its step, the count
// recorded, the time, the renderer's factor, and its place (on the segment, or the band's near end).
struct Spot {
  INDEX sp_n;
  INDEX sp_i;
  INDEX sp_ct;
  FLOAT sp_tmNow;
  FLOAT sp_fFactor;
  const GradientRow *sp_pgr;  // the row's ramp, for the trails that have one
  FLOAT3D sp_vPos;
};
// A square's centre, size, angle and colour; a band's near end, width and colour.
struct Look {
  FLOAT3D lk_vPos;
  FLOAT lk_fSize;
  ANGLE lk_aAngle;
  COLOR lk_col;
};

struct TrailKind {
  CTextureObject *tk_pto = nullptr;
  ParticleBlendType tk_pbt = PBT_ADD;
  CTextureObject *tk_ptoGradient = nullptr;  // the colour ramp the look reads, if any
  BOOL tk_bSingleTexel = FALSE;              // the part (1, 1, 256, 256) instead of the whole texture
  Walk tk_walk = Walk::Points;
  INDEX tk_iFirst = 1;                       // Older and Lines: the first position index
  INDEX tk_iShift = 0;                       // Newer: 1 leaves out the newest segment
  INDEX tk_ctPerSegment = 1;                 // at fractions 0, 1/k, ..., (k - 1)/k of a segment
  BOOL tk_bSkipStill = FALSE;                // a step between equal positions draws and counts nothing
  BOOL tk_bNothingWhenShort = FALSE;         // with too few positions no batch is opened at all
  Look (*tk_pfnLook)(const Spot &sp) = nullptr;
};

UBYTE Byte(FLOAT f) { return (UBYTE)Clamp(vl::TruncToIndex(f), 0, 255); }
COLOR Grey(UBYTE ub) { return RGBAToColor(ub, ub, ub, ub); }
// Smoke that climbs and sways: the rise, then 0.05 on each axis at its own frequency.
FLOAT3D Wobbled(const FLOAT3D &v, FLOAT fRise, FLOAT fS) {
  return FLOAT3D(v(1) + 0.05f * std::sin(1.264f * PI * fS), v(2) + fRise + 0.05f * std::sin(0.704f * PI * fS),
                 v(3) + 0.05f * std::sin(0.964f * PI * fS));
}
// The share of a particle along the lava trails and the column of their ramps it reads.
FLOAT Along(const Spot &sp) { return (FLOAT)sp.sp_n / (FLOAT)sp.sp_ct; }
COLOR RampAt(const Spot &sp) { return sp.sp_pgr->Texel(vl::TruncToIndex(8192.0f * Along(sp))); }
Look LavaLook(const Spot &sp, FLOAT fSize) {
  const FLOAT fT = Along(sp);
  return {Wobbled(sp.sp_vPos, fT, fT + sp.sp_tmNow), fSize, 720.0f * fT, RampAt(sp)};
}

// A random number of the C runtime's kind, 0..1.
FLOAT Rand01() { return (FLOAT)Rand15() / 32767.0f; }

constexpr COLOR _acolStars[] = {
  0xFFFFFF00, 0x7F7F7F00, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x00FFFF00, 0xFF00FF00,
  0xFFFF0000, 0xFF7F3F00, 0x8C271700, 0xC8787800, 0xFF7F7F00, 0x7FFF7F00, 0x7F7FFF00,
  0x7FFFFF00, 0xFF7FFF00, 0xFFFF7F00, 0xFFBF7F00, 0xBF7F1F00, 0xE68C8C00,
};
constexpr INDEX CT_STAR_COLOURS = (INDEX)(sizeof(_acolStars) / sizeof(_acolStars[0]));
static_assert(CT_STAR_COLOURS == 20);

// The smoke's colour from white to dark along the trail, by position index over 16: the same for every
// rocket in every frame, so blended once.
COLOR RocketSmokeColour(INDEX i) {
  static const auto _acol = [] {
    std::array<COLOR, CT_ROCKET> acol{};
    for (INDEX j = 0; j < CT_ROCKET; j++) acol[j] = LerpColor(0xFFFFFF00, 0x00000000, (FLOAT)j / 16.0f) & 0xFFFFFF00;
    return acol;
  }();
  return _acol[(size_t)Clamp(i, (INDEX)0, CT_ROCKET - 1)];
}
constexpr TrailKind _tkRocketSmoke = {
  .tk_pto = &texSmoke06, .tk_walk = Walk::Older, .tk_iFirst = 2, .tk_ctPerSegment = 3, .tk_bSkipStill = TRUE,
  .tk_pfnLook = [](const Spot &sp) {
    const FLOAT fTotal = 3.0f * (FLOAT)sp.sp_ct;
    const UBYTE ubAlpha = (UBYTE)(255 - vl::TruncToIndex((FLOAT)sp.sp_n * 255.0f / fTotal));
    return Look{sp.sp_vPos, (FLOAT)sp.sp_n * 0.5f / fTotal * sp.sp_fFactor + 0.25f, 0.0f,
                RocketSmokeColour(sp.sp_i) | ubAlpha};
  },
};
constexpr TrailKind _tkRocketStreak = {
  .tk_pto = &texVerticalGradient, .tk_walk = Walk::Lines, .tk_iFirst = 2, .tk_bSkipStill = TRUE,
  .tk_pfnLook = [](const Spot &sp) {
    const UBYTE ub = Byte(255.0f - std::trunc(256.0f * (FLOAT)sp.sp_i / (FLOAT)sp.sp_ct));
    return Look{sp.sp_vPos, (FLOAT)sp.sp_i * 0.01f * sp.sp_fFactor + 0.005f, 0.0f, Grey(ub)};
  },
};
constexpr TrailKind _tkRomboid = {
  .tk_pto = &texRomboid,
  .tk_pfnLook = [](const Spot &sp) {
    const FLOAT fI = (FLOAT)sp.sp_i;
    const FLOAT a = sp.sp_tmNow * 256.0f + 2.0f * PI * fI / 16.0f;
    const INDEX b = 255 - vl::TruncToIndex(255.0f * fI / 16.0f);
    return Look{sp.sp_vPos + FLOAT3D(0, fI * std::sin(a) / 16.0f, 0), (16.0f - fI) * 0.5f / 16.0f + 0.1f, a,
                RGBAToColor((UBYTE)(255 - b), (UBYTE)b, (UBYTE)(255 - b), (UBYTE)b)};
  },
};
// The first step runs from the oldest position to itself, so its four particles coincide there.
constexpr TrailKind _tkBomb = {
  .tk_pto = &texWhiteBubble, .tk_walk = Walk::Newer, .tk_iShift = 1, .tk_ctPerSegment = 4,
  .tk_pfnLook = [](const Spot &sp) {
    const FLOAT fI = (FLOAT)sp.sp_i;
    return Look{sp.sp_vPos, (8.0f - fI) * 0.05f / 8.0f, Rand01() * 2.0f * PI, Grey(Byte(255.0f - 32.0f * fI))};
  },
};
constexpr TrailKind _tkFirecracker = {
  .tk_pto = &texFireCracker, .tk_walk = Walk::Newer, .tk_ctPerSegment = 4, .tk_bNothingWhenShort = TRUE,
  .tk_pfnLook = [](const Spot &sp) {
    // m counts down from 4 ct, one per particle.
    const FLOAT fM = (FLOAT)(4 * sp.sp_ct - sp.sp_n);
    const UBYTE ub = Byte(255.0f - std::trunc(255.0f * fM / 64.0f));
    return Look{sp.sp_vPos, (64.0f - fM) * 0.25f / 128.0f, 0.0f, RGBAToColor(ub, ub, ub, 255)};
  },
};
constexpr TrailKind _tkSpiral = {
  .tk_pto = &texSmoke01,
  .tk_pfnLook = [](const Spot &sp) {
    const FLOAT fI = (FLOAT)sp.sp_i;
    const FLOAT a = sp.sp_tmNow * 32.0f + 2.0f * PI * fI / 16.0f;
    return Look{sp.sp_vPos + FLOAT3D(fI * std::sin(a) / 16.0f, fI * std::cos(a) / 16.0f, 0), 0.2f, a,
                Grey((UBYTE)((16 * sp.sp_i) & 0xFF))};
  },
};
// Every star draws its colour anew every frame.
constexpr TrailKind _tkColoredStars = {
  .tk_pto = &texStar01,
  .tk_pfnLook = [](const Spot &sp) {
    const FLOAT a = sp.sp_tmNow * 64.0f + 2.0f * PI * (FLOAT)sp.sp_i / 16.0f;
    const INDEX iColour = std::min(vl::TruncToIndex(Rand01() * (FLOAT)CT_STAR_COLOURS), CT_STAR_COLOURS - 1);
    return Look{sp.sp_vPos + FLOAT3D(0, std::sin(a) / 2.0f, 0), 0.4f, a, _acolStars[iColour]};
  },
};
constexpr TrailKind _tkWhiteLine = {
  .tk_pto = &texSmoke01, .tk_bSingleTexel = TRUE, .tk_walk = Walk::Lines,
  .tk_pfnLook = [](const Spot &sp) {
    const FLOAT fI = (FLOAT)sp.sp_i;
    const FLOAT a = sp.sp_tmNow * 4.0f + PI * fI / 8.0f;
    return Look{sp.sp_vPos + FLOAT3D(fI * std::sin(a) / 8.0f, fI * std::cos(a) / 8.0f, 0), 0.05f, 0.0f,
                LerpColor(0xFFFF0000, 0x7F000000, fI / 8.0f)};
  },
};
constexpr TrailKind _tkFireball01 = {
  .tk_pto = &texFireball01, .tk_walk = Walk::Newer, .tk_ctPerSegment = 4,
  .tk_pfnLook = [](const Spot &sp) {
    const FLOAT fT = (FLOAT)sp.sp_n / (4.0f * (FLOAT)sp.sp_ct);
    const UBYTE ub = Byte(255.0f * fT);
    return Look{sp.sp_vPos, fT * 0.3f, 0.0f, RGBAToColor(ub, ub, ub, 255)};
  },
};
constexpr TrailKind _tkGrenade = {
  .tk_pto = &texSmoke02, .tk_pbt = PBT_MULTIPLY, .tk_walk = Walk::Older, .tk_ctPerSegment = 2,
  .tk_pfnLook = [](const Spot &sp) {
    const FLOAT fT = (FLOAT)sp.sp_n / (2.0f * (FLOAT)sp.sp_ct);
    return Look{Wobbled(sp.sp_vPos, fT, fT + sp.sp_tmNow), fT * 0.3f + 0.1f, 720.0f * fT,
                Grey(Byte(255.0f - std::trunc(255.0f * fT)))};
  },
};
// The grey keeps only its low byte: a fast ball's factor above 1 wraps it round.
constexpr TrailKind _tkCannonBall = {
  .tk_pto = &texCannonBall, .tk_pbt = PBT_BLEND, .tk_walk = Walk::Lines, .tk_iFirst = 2,
  .tk_pfnLook = [](const Spot &sp) {
    const FLOAT fI = (FLOAT)sp.sp_i;
    const FLOAT fGrey = 255.0f - std::trunc(256.0f * fI / (FLOAT)sp.sp_ct);
    return Look{sp.sp_vPos, (12.0f - fI) * 0.04f + 0.04f, 0.0f, Grey(LowByte(fGrey * sp.sp_fFactor))};
  },
};
constexpr TrailKind _tkLava = {
  .tk_pto = &texLavaTrailSmoke, .tk_pbt = PBT_BLEND, .tk_ptoGradient = &texLavaTrailGradient, .tk_walk = Walk::Older,
  .tk_pfnLook = [](const Spot &sp) { return LavaLook(sp, Along(sp) * 3.0f + 0.5f); },
};
constexpr TrailKind _tkLavaBomb = {
  .tk_pto = &texLavaBomb, .tk_pbt = PBT_BLEND, .tk_ptoGradient = &texLavaBombGradient, .tk_walk = Walk::Older,
  .tk_bSkipStill = TRUE,
  .tk_pfnLook = [](const Spot &sp) {
    const FLOAT fX = Random(Row(TruncToUnsigned(sp.sp_tmNow), (ULONG)sp.sp_i))[0];
    return LavaLook(sp, (Along(sp) + 1.0f) * sp.sp_fFactor + 0.75f * sp.sp_fFactor * fX);
  },
};
constexpr TrailKind _tkBeastDebris = {
  .tk_pto = &texBeastDebrisTrail, .tk_pbt = PBT_BLEND, .tk_ptoGradient = &texBeastDebrisTrailGradient,
  .tk_walk = Walk::Older,
  .tk_pfnLook = [](const Spot &sp) {
    const FLOAT fN = (FLOAT)sp.sp_n;
    return LavaLook(sp, ((fN * fN + 1.0f) / (FLOAT)sp.sp_ct + 2.0f) * sp.sp_fFactor);
  },
};

// The one walk: prepares the row's texture, visits the positions in the row's order, draws each
// particle the row's look gives, and flushes.
template <const TrailKind &tk>
void DrawTrail(const Trail &tr, FLOAT fFactor = 1.0f) {
  const INDEX ct = tr.Count();
  if constexpr (tk.tk_bNothingWhenShort) {
    if (ct <= 1) return;
  }
  Particle_PrepareTexture(tk.tk_pto, tk.tk_pbt);
  if constexpr (tk.tk_bSingleTexel) {
    Particle_SetTexturePart(1, 1, 256, 256);
  } else {
    Particle_SetTexturePart(512, 512, 0, 0);
  }
  std::optional<GradientRow> ogr;
  if (tk.tk_ptoGradient != nullptr) ogr.emplace(*tk.tk_ptoGradient);
  Spot sp{.sp_n = 0, .sp_i = 0, .sp_ct = ct, .sp_tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick(),
          .sp_fFactor = fFactor, .sp_pgr = ogr ? &*ogr : nullptr, .sp_vPos = FLOAT3D(0, 0, 0)};
  const auto Segment = [&](INDEX i, const FLOAT3D &vA, const FLOAT3D &vB) {
    if constexpr (tk.tk_bSkipStill) {
      if (vA == vB) return;
    }
    sp.sp_i = i;
    for (INDEX j = 0; j < tk.tk_ctPerSegment; j++) {
      sp.sp_vPos = vA + (vB - vA) * ((FLOAT)j / (FLOAT)tk.tk_ctPerSegment);
      const Look lk = tk.tk_pfnLook(sp);
      Particle_RenderSquare(lk.lk_vPos, lk.lk_fSize, lk.lk_aAngle, lk.lk_col, 1.0f);
      sp.sp_n++;
    }
  };
  if constexpr (tk.tk_walk == Walk::Points) {
    for (INDEX i = 0; i < ct; i++) Segment(i, tr.At(i), tr.At(i));
  } else if constexpr (tk.tk_walk == Walk::Older) {
    for (INDEX i = tk.tk_iFirst; i < ct; i++) Segment(i, tr.At(i - 1), tr.At(i));
  } else if constexpr (tk.tk_walk == Walk::Newer) {
    for (INDEX i = ct - 2 + tk.tk_iShift; i >= tk.tk_iShift; i--) Segment(i, tr.At(std::min(i + 1, ct - 1)), tr.At(i));
  } else if (ct > tk.tk_iFirst) {
    // Each band runs from its position, as the look moves it, back to the end of the band before.
    FLOAT3D vPrev = tr.At(tk.tk_iFirst - 1);
    for (INDEX i = tk.tk_iFirst; i < ct; i++) {
      const FLOAT3D &vCur = tr.At(i);
      if constexpr (tk.tk_bSkipStill) {
        if (vCur == vPrev) continue;
      }
      sp.sp_i = i;
      sp.sp_vPos = vCur;
      const Look lk = tk.tk_pfnLook(sp);
      Particle_RenderLine(lk.lk_vPos, vPrev, lk.lk_fSize, lk.lk_col);
      vPrev = lk.lk_vPos;
      sp.sp_n++;
    }
  }
  Particle_Flush();
}

// The beast's fountains: sparks that arc away from a centre ahead of the entity, each on its own phase
// of a 0.6 s cycle, a square while young and a streak from where it was a moment before after that.
struct SparksKind {
  CTextureObject *sk_pto;
  CTextureObject *sk_ptoGradient;
  FLOAT sk_fDrop;       // the forward term: -drop t^2 + (2 y + rise) 1.2 t
  FLOAT sk_fRise;
  FLOAT sk_tmTail;      // how far back in its cycle a streak's tail is
  BOOL sk_bFadeWidth;   // the streak narrows over the last 40 % of the cycle
};
constexpr SparksKind _skBeast = {
  .sk_pto = &texBeastProjectileTrail, .sk_ptoGradient = &texBeastProjectileTrailGradient,
  .sk_fDrop = 10.0f, .sk_fRise = 2.0f, .sk_tmTail = 0.25f, .sk_bFadeWidth = FALSE,
};
constexpr SparksKind _skBeastBig = {
  .sk_pto = &texBeastBigProjectileTrail, .sk_ptoGradient = &texBeastBigProjectileTrailGradient,
  .sk_fDrop = 15.0f, .sk_fRise = 3.0f, .sk_tmTail = 0.125f, .sk_bFadeWidth = TRUE,
};

// The integer nearest to a value of a spark's ramp, ties to even, without a call per spark.
INDEX NearestEven(FLOAT f) {
  const INDEX i = vl::TruncToIndex(std::floor(f));
  const FLOAT fRest = f - (FLOAT)i;
  return fRest > 0.5f || (fRest == 0.5f && (i & 1) != 0) ? i + 1 : i;
}

template <const SparksKind &sk>
void DrawSparks(CEntity *pen, FLOAT fSize, FLOAT fForward, FLOAT fUp, INDEX ctSparks) {
  Particle_PrepareTexture(sk.sk_pto, PBT_BLEND);
  Particle_SetTexturePart(512, 2048, 0, 0);
  const GradientRow gr(*sk.sk_ptoGradient);
  const CPlacement3D pl = pen->GetLerpedPlacement();
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  const FLOAT3D vX(m(1, 1), m(2, 1), m(3, 1)), vY(m(1, 2), m(2, 2), m(3, 2));
  const FLOAT3D vF = -FLOAT3D(m(1, 3), m(2, 3), m(3, 3));
  const FLOAT3D vC = pl.pl_PositionVector + vF * fForward + vY * fUp;
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const INDEX ct = Clamp(ctSparks, (INDEX)0, MAX_SPARKS);
  const FLOAT3D vDrop = vF * sk.sk_fDrop;
  for (INDEX i = 0; i < ct; i++) {
    const FLOAT3D vP = RandomPosition(Row((ULONG)i));
    // Where a spark is at t of its cycle: out along its own direction, and falling back along F.
    const FLOAT3D vOut = vX * (vP(1) * fSize * 1.5f) + vF * ((2.0f * vP(2) + sk.sk_fRise) * 1.2f) + vY * (vP(3) * fSize * 1.5f);
    const auto Offset = [&](FLOAT fT) { return vOut * fT - vDrop * (fT * fT); };
    const FLOAT fT = Frac((tmNow + RandomTime(Row((ULONG)i))) * 1.6666666f);
    // The nearest column of the ramp; the last column also for t just short of 1.
    const COLOR col = gr.Texel(std::min(NearestEven(8192.0f * fT), (INDEX)8191));
    const FLOAT3D vHead = vC + Offset(fT);
    if (fT <= 0.4f) {
      Particle_RenderSquare(vHead, 0.5f, 360.0f * fT, col, 1.0f);
      continue;
    }
    FLOAT fWidth = 0.4f;
    if constexpr (sk.sk_bFadeWidth) fWidth = 0.6f * (fT <= 0.6f ? 1.0f : (1.0f - fT) * 2.5f);
    Particle_RenderLine(vC + Offset(fT - sk.sk_tmTail), vHead, fWidth, col);
  }
  Particle_Flush();
}

}  // namespace

// The companions only start the record, so that it holds the trail from the launch on.
void Particles_RocketTrail_Prepare(CEntity *pen) { pen->GetLastPositions(CT_ROCKET); }
void Particles_GrenadeTrail_Prepare(CEntity *pen) { pen->GetLastPositions(CT_GRENADE); }
void Particles_FirecrackerTrail_Prepare(CEntity *pen) { pen->GetLastPositions(CT_FIRECRACKER); }
void Particles_Fireball01Trail_Prepare(CEntity *pen) { pen->GetLastPositions(CT_FIREBALL); }
void Particles_BombTrail_Prepare(CEntity *pen) { pen->GetLastPositions(CT_BOMB); }
void Particles_LavaBombTrail_Prepare(CEntity *pen) { pen->GetLastPositions(CT_LAVA_BOMB); }
void Particles_LavaTrail_Prepare(CEntity *pen) { pen->GetLastPositions(CT_LAVA); }
void Particles_CannonBall_Prepare(CEntity *pen) { pen->GetLastPositions(CT_CANNON_BALL); }
void Particles_BeastProjectileDebrisTrail_Prepare(CEntity *pen) { pen->GetLastPositions(CT_BEAST_DEBRIS); }
// The fountains read no positions; their companions start the record all the same.
void Particles_BeastProjectileTrail_Prepare(CEntity *pen) { pen->GetLastPositions(CT_SPARKS); }
void Particles_BeastBigProjectileTrail_Prepare(CEntity *pen) { pen->GetLastPositions(CT_SPARKS); }

void Particles_RocketTrail(CEntity *pen, FLOAT fStretch) {
  const Trail tr(pen, CT_ROCKET);
  DrawTrail<_tkRocketSmoke>(tr, fStretch);
  DrawTrail<_tkRocketStreak>(tr, fStretch);
}
void Particles_RomboidTrail(CEntity *pen) { DrawTrail<_tkRomboid>(Trail(pen, CT_ROMBOID)); }
void Particles_BombTrail(CEntity *pen) { DrawTrail<_tkBomb>(Trail(pen, CT_BOMB)); }
void Particles_FirecrackerTrail(CEntity *pen) { DrawTrail<_tkFirecracker>(Trail(pen, CT_FIRECRACKER)); }
void Particles_SpiralTrail(CEntity *pen) { DrawTrail<_tkSpiral>(Trail(pen, CT_SPIRAL)); }
void Particles_ColoredStarsTrail(CEntity *pen) { DrawTrail<_tkColoredStars>(Trail(pen, CT_STARS)); }
void Particles_WhiteLineTrail(CEntity *pen) { DrawTrail<_tkWhiteLine>(Trail(pen, CT_WHITE_LINE)); }
void Particles_Fireball01Trail(CEntity *pen) { DrawTrail<_tkFireball01>(Trail(pen, CT_FIREBALL)); }
void Particles_GrenadeTrail(CEntity *pen) { DrawTrail<_tkGrenade>(Trail(pen, CT_GRENADE)); }
void Particles_CannonBall(CEntity *pen, FLOAT fSpeedRatio) {
  DrawTrail<_tkCannonBall>(Trail(pen, CT_CANNON_BALL), fSpeedRatio);
}
void Particles_LavaTrail(CEntity *pen) { DrawTrail<_tkLava>(Trail(pen, CT_LAVA)); }
void Particles_LavaBombTrail(CEntity *pen, FLOAT fSize) { DrawTrail<_tkLavaBomb>(Trail(pen, CT_LAVA_BOMB), fSize); }
void Particles_BeastProjectileDebrisTrail(CEntity *pen, FLOAT fSizeMultiplier) {
  DrawTrail<_tkBeastDebris>(Trail(pen, CT_BEAST_DEBRIS), fSizeMultiplier);
}
void Particles_BeastProjectileTrail(CEntity *pen, FLOAT fSize, FLOAT fHeight, INDEX ctParticles) {
  DrawSparks<_skBeast>(pen, fSize, fHeight, 0.0f, ctParticles);
}
void Particles_BeastBigProjectileTrail(CEntity *pen, FLOAT fSize, FLOAT fZOffset, FLOAT fYOffset, INDEX ctParticles) {
  DrawSparks<_skBeastBig>(pen, fSize, fZOffset, fYOffset, ctParticles);
}
