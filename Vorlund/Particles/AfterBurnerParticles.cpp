// Engine flames: the afterburner's trail along the positions a moving entity keeps, with a bright head at
// its newest end, and a fixed rocket motor's exhaust. Every sprite is a closed-form function of the render
// time, the kept positions or the interpolated placement and ID, the random tables and the gradient rows;
// nothing is kept between frames.
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Particles/AfterBurner.h>
#include <algorithm>
#include <cmath>

using vl::particles::AfterBurnerRows;
using vl::particles::CT_AFTERBURNER_POSITIONS;

namespace {

using vl::particles::Random;
using vl::particles::RandomTime;
using vl::particles::Row;

// The flame texture's two cells, the first and the second sprite of a pair; the head is one picture.
constexpr INDEX FLAME_CELL = 512, FIRST_CELL = 1, SECOND_CELL = 0;
constexpr INDEX HEAD_CELL = 1024;

// The trail: its gravity drop is a 32nd of a free fall's; its sprites spread and turn with age.
constexpr FLOAT DROP_SHARE = 1.0f / 32.0f;
constexpr FLOAT FIRST_SPREAD = 5.0f, SECOND_SPREAD = 3.0f, FIRST_SPIN = 120.0f;
// The head: four sprites between each of the five newest positions, a fifth of a second's life.
constexpr INDEX CT_HEAD_PAIRS = 4, CT_HEAD_STEPS = 4;
constexpr FLOAT HEAD_LIFE_TICKS = 5.0f;
constexpr FLOAT HEAD_FADE_IN = 0.5f;

// Rocket motors past this mip factor are too far off to draw.
constexpr FLOAT MOTOR_CUTOFF_MIP = 13.0f;
// The outer layer cycles every 1.5 s, the inner every second; each drops back by a tenth of its row's time.
constexpr FLOAT OUTER_CYCLE = 1.5f, INNER_CYCLE = 1.0f;
constexpr FLOAT OUTER_RATE = 2.0f / 3.0f;
constexpr ULONG INNER_ROW_OFFSET = 3;
constexpr FLOAT SECOND_SPRITE_BELOW = 0.1f;
constexpr FLOAT INNER_SIZE = 0.6f;

// The rise of a motor's particle up its axis by its phase: a logarithmic climb, the outer layer higher.
inline FLOAT Rise(FLOAT t, FLOAT fLift) { return 0.202f * std::log(t + 0.01f) + 0.926f + fLift; }

// Where a trail sprite's random row comes from: the kept position's slot, as if the record lay at address
// 0, so that the same flight draws the same flames on every run.
inline INDEX SlotRow(INDEX iSlot) { return Row((ULONG)iSlot * (ULONG)sizeof(FLOAT3D)); }

// The gravity the trail sags along: none for an entity that does not move by physics (a carrier).
FLOAT3D Gravity(CEntity &en) {
  if (!en.IsDerivedFromClass(vl::names::MovableEntity)) return FLOAT3D(0, 0, 0);
  const CMovableEntity &men = static_cast<const CMovableEntity &>(en);
  return men.en_vGravityDir * men.en_fGravityA;
}

// The head's fade in over the half second after the start: 0 until then, whole from then on.
FLOAT HeadFade(FLOAT tmElapsed) {
  if (tmElapsed >= 1.0f) return 1.0f;
  if (!(tmElapsed > 0.0f)) return 0.0f;
  return std::min(tmElapsed / HEAD_FADE_IN, 1.0f);
}

// A gradient colour with its alpha scaled by a byte, in whole numbers: 255 gives the colour itself.
inline COLOR ScaledAlpha(COLOR col, UBYTE ubAlpha) {
  return (col & 0xFFFFFF00u) | ((col & 0xFFu) * (COLOR)ubAlpha / 255u);
}

void DrawTrail(const CLastPositions &lp, const AfterBurnerRows &abr, const FLOAT3D &vG, FLOAT fStretch, FLOAT fLerp,
               UBYTE ubAlpha) {
  const FLOAT tmTick = (FLOAT)CTimer::TickQuantum;
  const INDEX ct = std::min(lp.GetCount(), CT_AFTERBURNER_POSITIONS);
  for (INDEX k = ct - 2; k >= 1; k--) {
    const FLOAT3D &vA = lp.GetPosition(k + 1);
    const FLOAT3D &vB = lp.GetPosition(k);
    if (vA == vB) continue;
    const FLOAT t = ((FLOAT)k + fLerp) * tmTick;
    const INDEX gi = AfterBurnerRows::Column(t / ((FLOAT)CT_AFTERBURNER_POSITIONS * tmTick));
    const INDEX iRow = SlotRow(k + 1);
    const FLOAT *pfR = Random(iRow);
    const FLOAT *pfNext = Random(iRow + 1);
    const FLOAT3D vDrop = vG * (0.5f * t * t * DROP_SHARE);
    Particle_SetTexturePart(FLAME_CELL, FLAME_CELL, FIRST_CELL, 0);
    Particle_RenderSquare(vA + FLOAT3D(pfR[2], pfNext[0], pfR[1]) * (t * FIRST_SPREAD) + vDrop,
                          (2.5f * abr.FirstSize(gi) + 0.5f) * fStretch, pfR[2] * 360.0f + t * FIRST_SPIN * pfNext[0],
                          ScaledAlpha(abr.FirstColour(gi), ubAlpha), 1.0f);
    Particle_SetTexturePart(FLAME_CELL, FLAME_CELL, SECOND_CELL, 0);
    Particle_RenderSquare((vA + vB) / 2.0f + FLOAT3D(pfR[0], pfR[1], pfR[2]) * (t * SECOND_SPREAD) + vDrop,
                          (2.0f * abr.SecondSize(gi) + 0.5f) * fStretch, pfR[0] * 360.0f,
                          ScaledAlpha(abr.SecondColour(gi), ubAlpha), 1.0f);
  }
}

void DrawHead(const CLastPositions &lp, const AfterBurnerRows &abr, const vl::particles::AfterBurnerLook &abl,
              FLOAT fStretch, FLOAT fLerp) {
  const FLOAT tmTick = (FLOAT)CTimer::TickQuantum;
  for (INDEX i = CT_HEAD_PAIRS - 1; i >= 0; i--) {
    const FLOAT3D &vA = lp.GetPosition(i + 1);
    const FLOAT3D &vB = lp.GetPosition(i);
    if (vA == vB) continue;
    for (INDEX j = CT_HEAD_STEPS - 1; j >= 0; j--) {
      const FLOAT s = (FLOAT)j / (FLOAT)CT_HEAD_STEPS;
      const FLOAT t = (s + (FLOAT)i + fLerp) * tmTick;
      const FLOAT u = t / (HEAD_LIFE_TICKS * tmTick);
      const INDEX gi = AfterBurnerRows::Column(u);
      const FLOAT3D v = j == 0 ? vB : vB + (vA - vB) * s;
      Particle_RenderSquare(v, 2.0f * abr.HeadSize(gi) * fStretch, u * 360.0f + Random(j)[0] * 360.0f,
                            abl.abl_bHeadRow ? MulColors(abr.HeadColour(gi), abl.abl_colHead) : abl.abl_colHead, 1.0f);
    }
  }
}

// One layer of the motor's exhaust: its particles' phase, spread, climb and sprite sizes.
struct MotorLayer {
  ULONG ml_ulRowOffset;
  FLOAT ml_fCycle;
  FLOAT ml_fRate;  // the phase's rate after the stagger
  ParticleBlendType ml_pbt;
};

}  // namespace

namespace vl::particles {
const CTextureObject &AfterBurnerGradient(INDEX iGradient) {
  switch (iGradient) {
    case 1: return texAfterBurnerGradientBlue;
    case 2: return texAfterBurnerGradientMeteor;
    default: return texAfterBurnerGradient;
  }
}
}  // namespace vl::particles

void Particles_AfterBurner_Prepare(CEntity *pen) {
  if (pen != nullptr) pen->GetLastPositions(CT_AFTERBURNER_POSITIONS);
}

namespace vl::particles {
void DrawAfterBurner(CEntity &en, FLOAT fStretch, INDEX iGradient, const AfterBurnerLook &abl) {
  const CLastPositions &lp = *en.GetLastPositions(CT_AFTERBURNER_POSITIONS);
  Particle_PrepareTexture(&texAfterBurner, PBT_BLEND);
  const AfterBurnerRows abr(AfterBurnerGradient(iGradient));
  const FLOAT fLerp = _pTimer->GetLerpFactor();
  DrawTrail(lp, abr, Gravity(en), fStretch, fLerp, abl.abl_ubTrailAlpha);
  Particle_Flush();
  if (en.IsOfClass(vl::names::PyramidSpaceShip)) return;
  Particle_PrepareTexture(&texAfterBurnerHead, PBT_ADDALPHA);
  Particle_SetTexturePart(HEAD_CELL, HEAD_CELL, 0, 0);
  // Without a kept position there is nowhere for a head to be.
  if (lp.GetCount() > 0) DrawHead(lp, abr, abl, fStretch, fLerp);
  Particle_Flush();
}
}  // namespace vl::particles

void Particles_AfterBurner(CEntity *pen, FLOAT tmSpawn, FLOAT fStretch, INDEX iGradientType) {
  if (pen == nullptr) return;
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const UBYTE ubFade = (UBYTE)vl::TruncToIndex(HeadFade(tmNow - tmSpawn) * 255.0f);
  vl::particles::DrawAfterBurner(*pen, fStretch, iGradientType,
                                 {.abl_ubTrailAlpha = 255,
                                  .abl_colHead = RGBAToColor(ubFade, ubFade, ubFade, ubFade),
                                  .abl_bHeadRow = TRUE});
}

namespace {
template <class FnSprites>
void DrawMotorLayer(const MotorLayer &ml, ULONG ulID, FLOAT fCount, FLOAT tmNow, FnSprites &&fnSprites) {
  Particle_PrepareTexture(&texAfterBurner, ml.ml_pbt);
  const FLOAT fStep = ml.ml_fCycle / fCount;
  for (INDEX i = 0; (FLOAT)i < fCount && i < INT_MAX; i++) {
    FLOAT t = (fStep * RandomTime(i) * 0.1f + (FLOAT)i * fStep + tmNow) * ml.ml_fRate;
    t = t - std::trunc(t);
    const INDEX iRow = Row(ulID + ml.ml_ulRowOffset, (ULONG)i);
    fnSprites(t, Random(iRow), Random(iRow + 1), vl::particles::FlameRows::Column(t));
  }
  Particle_Flush();
}
}  // namespace

void Particles_RocketMotorBurning(CEntity *pen, FLOAT, const FLOAT3D &vStretch, FLOAT fSize, FLOAT fCount) {
  if (pen == nullptr || Particle_GetMipFactor() > MOTOR_CUTOFF_MIP) return;
  const FLOAT3D vP = pen->GetLerpedPlacement().pl_PositionVector;
  const FLOAT3D vY = vl::particles::Column(pen->GetRotationMatrix(), 2);
  const vl::particles::FlameRows abr(texAfterBurnerGradient);
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  auto Pair = [&](const FLOAT3D &vQ, FLOAT fFirst, FLOAT fSecond, FLOAT t, const FLOAT *pfR, const FLOAT *pfNext,
                  INDEX gi) {
    Particle_SetTexturePart(FLAME_CELL, FLAME_CELL, FIRST_CELL, 0);
    Particle_RenderSquare(vQ, fFirst, FIRST_SPIN * t * pfNext[0] + 360.0f * pfR[2], abr.FirstColour(gi), 1.0f);
    Particle_SetTexturePart(FLAME_CELL, FLAME_CELL, SECOND_CELL, 0);
    Particle_RenderSquare(vQ - vY * SECOND_SPRITE_BELOW, fSecond, 360.0f * pfR[0], abr.SecondColour(gi), 1.0f);
  };
  DrawMotorLayer({.ml_ulRowOffset = 0, .ml_fCycle = OUTER_CYCLE, .ml_fRate = OUTER_RATE, .ml_pbt = PBT_BLEND},
                 pen->en_ulID, fCount, tmNow, [&](FLOAT t, const FLOAT *pfR, const FLOAT *pfNext, INDEX gi) {
                   const FLOAT3D vSpread =
                       FLOAT3D(pfR[0] * 0.75f * vStretch(1), pfR[1] * 0.5f * vStretch(2), pfR[2] * 0.75f) * vStretch(3);
                   const FLOAT fSpeed = (pfR[0] + 0.5f) * 10.0f + 25.0f;
                   const FLOAT3D vQ = vP + vSpread * (fSpeed * t) + vY * (Rise(t, 0.2f) * 60.0f);
                   Pair(vQ, (4.5f * t + 3.0f) * fSize, (4.0f * t + 2.5f) * fSize, t, pfR, pfNext, gi);
                 });
  DrawMotorLayer({.ml_ulRowOffset = INNER_ROW_OFFSET, .ml_fCycle = INNER_CYCLE, .ml_fRate = 1.0f, .ml_pbt = PBT_ADDALPHA},
                 pen->en_ulID, fCount, tmNow, [&](FLOAT t, const FLOAT *pfR, const FLOAT *pfNext, INDEX gi) {
                   const FLOAT3D vSpread(pfR[0] * 0.15f, pfR[1] * 0.01f, pfR[2] * 0.15f);
                   const FLOAT fSpeed = (pfR[0] + 0.5f) * 2.0f + 25.0f;
                   const FLOAT3D vQ = vP + vSpread * (fSpeed * t) + vY * (Rise(t, 0.0f) * 60.0f / 1.75f);
                   Pair(vQ, (2.5f * abr.FirstSize(gi) + 1.5f) * fSize * INNER_SIZE,
                        (2.0f * abr.SecondSize(gi) + 1.5f) * fSize * INNER_SIZE, t, pfR, pfNext, gi);
                 });
}
