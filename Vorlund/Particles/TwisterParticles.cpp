// The twister's funnel and the wind blast: dust spiralling along one of the entity's axes, a puff with a
// short streak behind it per particle, growing in after a start time and fading out and widening after a
// stop time. Every particle is a closed-form function of the render time, the entity's interpolated
// placement and ID and the random tables; nothing is kept between frames.
#include <Vorlund/Particles/ParticleMath.h>
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>

namespace {

using vl::particles::Column;
using vl::particles::GradientRow;
using vl::particles::RandomPosition;
using vl::particles::RandomTime;
using vl::particles::TruncFloat;
using vl::particles::Row;

// The twister texture's first row is a strip of 128-unit cells: cell 0 the streaks, 1 to 7 the puffs, 4 to
// 7 the small ones.
constexpr INDEX CELL = 128;
constexpr INDEX STREAK_CELL = 0;
constexpr INDEX CT_PUFFS = 7;
constexpr INDEX LAST_LARGE_PUFF = 3;
constexpr FLOAT SMALL_PUFF_DIVISOR = 8.0f;
// A puff's scale by its cell, looked up rather than tested: which cell is a random pick per particle. An
// eighth is a power of two, so the product is the quotient exactly.
constexpr auto PUFF_SCALES = [] {
  std::array<FLOAT, CT_PUFFS + 1> af{};
  for (INDEX i = 0; i <= CT_PUFFS; i++) af[(size_t)i] = i > LAST_LARGE_PUFF ? 1.0f / SMALL_PUFF_DIVISOR : 1.0f;
  return af;
}();
constexpr FLOAT ALPHA_SCALE = 0.75f;
// A particle turns 16 times round the axis over its cycle, and spins 32 turns times its own speed.
constexpr FLOAT TURNS = 16.0f;
constexpr FLOAT SPINS = 32.0f;
// The climb speed: 25 to 27 by the row's x, whatever the effect's stretch.
constexpr FLOAT CLIMB_SPREAD = 2.0f, CLIMB_SPEED = 25.0f;
// The streak's tail runs ahead along the spiral by 2.5 % to 7.5 % of a cycle.
constexpr FLOAT TAIL_LEAD = 0.05f;
// Up to two seconds of fading, the funnel widening by (2 - fade)^3 meanwhile: 8 times at the end.
constexpr FLOAT FADE_TIME = 2.0f;
constexpr FLOAT GROW_TIME = 1.0f;
// The mip factor from which sprites are drawn at their size; up close they shrink to 1/4.5 of it.
constexpr FLOAT FULL_SIZE_MIP = 7.0f;

constexpr INDEX CT_TWISTER = 128;
constexpr FLOAT TWISTER_CYCLES = 0.1f;  // a climb every 10 s
constexpr INDEX RADIUS_ROW = 1, SIZE_ROW = 2;
constexpr FLOAT ROW_SCALE = 8.0f;  // the radius and size rows give 0..1 of 8 units
constexpr INDEX CT_ROW = 256;

constexpr INDEX CT_WINDBLAST = 16;
constexpr FLOAT WINDBLAST_CYCLES = 0.5f;  // a pass every 2 s
constexpr FLOAT WINDBLAST_BACK = 12.0f;   // its start behind the entity along x
constexpr FLOAT WINDBLAST_TRAVEL = 0.75f;
constexpr FLOAT WINDBLAST_RADIUS = 3.0f;
constexpr FLOAT WINDBLAST_PUFF = 3.0f;

static_assert(CT_TWISTER <= CT_PARTICLE_RANDOM && CT_WINDBLAST <= CT_PARTICLE_RANDOM);

// How far the effect has grown in (G) and faded out (F) at a time.
struct Life {
  FLOAT lf_fGrowth = 1.0f;
  FLOAT lf_fFade = 1.0f;
  Life(DOUBLE tmNow, DOUBLE tmStart, DOUBLE tmStop) {
    // Past the stop the effect only fades, however short its growth was.
    if (tmNow > tmStop) {
      lf_fFade = tmNow < tmStop + FADE_TIME ? (FLOAT)(1.0 - (tmNow - tmStop) / FADE_TIME) : 0.0f;
    } else if (tmNow < tmStart + GROW_TIME) {
      lf_fGrowth = tmNow <= tmStart ? 0.0f : (FLOAT)(tmNow - tmStart);
    }
  }
  static Life Fading(DOUBLE tmNow, DOUBLE tmStop) { return Life(tmNow, -1e30, tmStop); }
  FLOAT Widening() const {
    const FLOAT f = 2.0f - lf_fFade;
    return f * f * f;
  }
};

// The one spiral both effects draw: where a particle's cycle starts, the axis it travels along per unit of
// climb speed, the two axes its radius turns on, its cycle, and the sprites' scale.
struct Spiral {
  FLOAT3D sp_vBase;
  FLOAT3D sp_vTravel;
  FLOAT3D sp_vSin, sp_vCos;
  FLOAT sp_fCycles;
  FLOAT sp_fSize;
  FLOAT sp_fFade;
};

// A particle's radius and puff size (before the spiral's scale) by its place in the cycle.
struct Look {
  FLOAT lk_fRadius;
  FLOAT lk_fPuff;
};

using vl::particles::TurnSinCos;
using vl::particles::TurnSines;

// A particle's puff and streak, worked out for the whole spiral before any is drawn, so that the drawing
// calls do not interleave with the arithmetic.
struct Sprite {
  FLOAT3D spr_vHead, spr_vTail;
  FLOAT spr_fPuff, spr_fRotation, spr_fWidth;
  COLOR spr_col;
  INDEX spr_iCell;
};

// CT particles; fnLook(column of the 256-texel rows, the particle's random row, its cell) gives its Look.
// The work goes in stages over every particle (phases, then sines, then the rest): a particle's own chain of
// steps is long, and short loops of independent steps let the processor work on many particles at once.
template <INDEX CT, class FnLook> void DrawSpiral(const CEntity &en, const Spiral &sp, FLOAT tmNow, FnLook &&fnLook) {
  const GradientRow grColour(texTwisterGradient);
  // The head's turns at i, the tail's at CT + i.
  FLOAT at[CT], atTail[CT], afTurns[2 * CT], afSin[2 * CT], afCos[2 * CT];
  for (INDEX i = 0; i < CT; i++) {
    const FLOAT t = vl::particles::Frac((tmNow + RandomTime(i)) * sp.sp_fCycles);
    at[i] = t;
    atTail[i] = t + (t + 0.5f) * TAIL_LEAD;
    afTurns[i] = t * TURNS;
    afTurns[CT + i] = atTail[i] * TURNS;
  }
  for (INDEX k = 0; k < 2 * CT; k++) {
    const TurnSines ts = TurnSinCos(afTurns[k]);
    afSin[k] = ts.ts_fSin;
    afCos[k] = ts.ts_fCos;
  }
  Sprite aspr[CT];
  for (INDEX i = 0; i < CT; i++) {
    const INDEX iRow = Row(en.en_ulID, (ULONG)i);
    const FLOAT3D vR = RandomPosition(iRow);
    const INDEX iCell = iRow % CT_PUFFS + 1;
    const FLOAT t = at[i], tTail = atTail[i];
    // A render time before 0 still gives a column.
    const INDEX iColumn = TruncFloat(t * (FLOAT)(CT_ROW - 1)) & (CT_ROW - 1);
    const FLOAT fClimb = (vR(1) + 0.5f) * CLIMB_SPREAD + CLIMB_SPEED;
    const Look lk = fnLook(iColumn, vR, iCell);
    Sprite &spr = aspr[i];
    spr.spr_vHead = sp.sp_vBase + sp.sp_vTravel * (t * fClimb) + sp.sp_vSin * (lk.lk_fRadius * afSin[i]) +
                    sp.sp_vCos * (lk.lk_fRadius * afCos[i]);
    spr.spr_vTail = sp.sp_vBase + sp.sp_vTravel * (tTail * fClimb) + sp.sp_vSin * (lk.lk_fRadius * afSin[CT + i]) +
                    sp.sp_vCos * (lk.lk_fRadius * afCos[CT + i]);
    spr.spr_fRotation = vR(1) * 360.0f + (1.0f + vR(2)) * 360.0f * t * SPINS;
    const INDEX iHue = std::min(TruncFloat((vR(3) + 0.5f) * 1024.0f), (INDEX)1023);
    const INDEX iFade = TruncFloat(std::min(t * 1024.0f, 1023.0f));  // the gradient column of the phase
    const UBYTE ubAlpha = (UBYTE)TruncFloat((FLOAT)grColour.Alpha(iFade) * ALPHA_SCALE * sp.sp_fFade);
    spr.spr_col = (grColour.Texel(iHue) & 0xFFFFFF00u) | ubAlpha;
    spr.spr_fPuff = lk.lk_fPuff * sp.sp_fSize;
    spr.spr_fWidth = (2.0f * t + 0.25f) * sp.sp_fSize;
    spr.spr_iCell = iCell;
  }
  for (INDEX i = 0; i < CT; i++) {
    const Sprite &spr = aspr[i];
    Particle_SetTexturePart(CELL, CELL, spr.spr_iCell, 0);
    Particle_RenderSquare(spr.spr_vHead, spr.spr_fPuff, spr.spr_fRotation, spr.spr_col, 1.0f);
    Particle_SetTexturePart(CELL, CELL, STREAK_CELL, 0);
    Particle_RenderLine(spr.spr_vHead, spr.spr_vTail, spr.spr_fWidth, spr.spr_col);
  }
  Particle_Flush();
}

// A scalar row of the gradient map as FetchRow gives it, 0..1 of the red of its first 256 texels, read from
// the row the engine keeps rather than texel by texel; a map the library has not loaded reads as white. Only
// the columns the particles fall on are read.
class ScalarRow {
public:
  explicit ScalarRow(INDEX iRow) : sr_gr(texTwisterGradient, iRow) {}
  FLOAT operator[](INDEX iColumn) const { return vl::particles::BYTE_FRACTIONS[sr_gr.Texel(iColumn) >> 24]; }

private:
  GradientRow sr_gr;
};

}  // namespace

void Particles_Twister(CEntity *pen, FLOAT fStretch, FLOAT tmStart, FLOAT tmFadeOutStart, FLOAT fParticleStretch) {
  if (pen == nullptr) return;
  const FLOAT fMip = Particle_GetMipFactor();
  const FLOAT fSize = fParticleStretch / (std::max(FULL_SIZE_MIP - fMip, 0.0f) / 2.0f + 1.0f);
  const DOUBLE tmLerped = _pTimer->GetLerpedCurrentTick();
  const Life lf(tmLerped, tmStart, tmFadeOutStart);
  const FLOAT fS = fStretch * lf.lf_fGrowth;
  const FLOAT fW = lf.Widening();
  const FLOATmatrix3D &m = pen->GetRotationMatrix();
  const Spiral sp{.sp_vBase = pen->GetLerpedPlacement().pl_PositionVector,
                  .sp_vTravel = Column(m, 2) * fS,
                  .sp_vSin = Column(m, 1) * (fS * fW),
                  .sp_vCos = Column(m, 3) * (fS * fW),
                  .sp_fCycles = TWISTER_CYCLES,
                  .sp_fSize = fSize,
                  .sp_fFade = lf.lf_fFade};
  Particle_PrepareTexture(&texTwister, PBT_BLEND);
  const ScalarRow srRadius(RADIUS_ROW), srPuff(SIZE_ROW);
  const FLOAT fGrowth = lf.lf_fGrowth;
  DrawSpiral<CT_TWISTER>(*pen, sp, (FLOAT)tmLerped, [&](INDEX iColumn, const FLOAT3D &vR, INDEX iCell) {
    const FLOAT fPuff = (vR(2) * 0.125f + 1.0f) * srPuff[iColumn] * ROW_SCALE;
    return Look{.lk_fRadius = srRadius[iColumn] * ROW_SCALE, .lk_fPuff = fPuff * PUFF_SCALES[(size_t)iCell] * fGrowth};
  });
}

void Particles_Windblast(CEntity *pen, FLOAT fStretch, FLOAT tmFadeOutStart) {
  if (pen == nullptr) return;
  const DOUBLE tmLerped = _pTimer->GetLerpedCurrentTick();
  const Life lf = Life::Fading(tmLerped, tmFadeOutStart);
  const FLOAT fW = lf.Widening();
  const FLOATmatrix3D &m = pen->GetRotationMatrix();
  const FLOAT3D vX = Column(m, 1) * (fStretch * fW);
  const Spiral sp{.sp_vBase = pen->GetLerpedPlacement().pl_PositionVector - vX * WINDBLAST_BACK,
                  .sp_vTravel = vX * WINDBLAST_TRAVEL,
                  .sp_vSin = Column(m, 2) * fStretch,
                  .sp_vCos = Column(m, 3) * (fStretch * fW),
                  .sp_fCycles = WINDBLAST_CYCLES,
                  .sp_fSize = 1.0f,
                  .sp_fFade = lf.lf_fFade};
  Particle_PrepareTexture(&texTwister, PBT_BLEND);
  DrawSpiral<CT_WINDBLAST>(*pen, sp, (FLOAT)tmLerped, [](INDEX, const FLOAT3D &, INDEX iCell) {
    return Look{.lk_fRadius = WINDBLAST_RADIUS,
                .lk_fPuff = WINDBLAST_PUFF * PUFF_SCALES[(size_t)iCell]};
  });
}
