// Sprites on the surface of a model: the sparkles a dying enemy swirls apart into, the sparkles of a player
// who appears, and fire on a burning creature, a bare model and a burning brush polygon. Every sprite is a
// closed-form function of the render time, the interpolated placement, the model's points and the random
// tables; nothing is kept between frames, and the shared model points are spent by every call.
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <algorithm>
#include <cmath>

namespace {

using vl::particles::Column;
using vl::particles::ForEveryStep;
using vl::particles::MipStep;
using vl::particles::RandomPosition;
using vl::particles::Row;
using vl::particles::SurfacePoints;

// Sparkles sit a little off the surface.
constexpr FLOAT SPARKLE_OFFSET = 0.05f;
constexpr FLOAT SPARKLE_SIZE = 0.1f;
constexpr FLOAT DEATH_TIME = 3.25f;
constexpr FLOAT APPEAR_TIME = 10.0f;

// The fire texture: 32 frames, 8 columns by 4 rows of a texture 1024 units square, 16 frames a second.
constexpr INDEX FIRE_UNITS = 1024, FIRE_COLUMNS = 8, FIRE_ROWS = 4;
constexpr ULONG FIRE_FRAMES = 32;
constexpr FLOAT FIRE_FPS = 16.0f;
constexpr FLOAT FIRE_Y_RATIO = 2.0f;
// The vertex counts between which a model's fire thins out, and its sparsest and densest steps.
constexpr FLOAT DENSE_VERTICES = 500.0f, SPARSE_VERTICES = 1000.0f;
constexpr INDEX ZUZAZERO_STEP = 2;
// The box diagonals between which the fire's spread grows.
constexpr FLOAT SMALL_DIAGONAL = 2.0f, LARGE_DIAGONAL = 12.0f;
// A flame at a model's foot, as a fraction of one at its top.
constexpr FLOAT FOOT_FLAME = 0.125f;

// A colour byte from a value meant to lie in 0..255, truncated; beyond it the nearest end, not a number 0.
UBYTE Byte(FLOAT f) { return f > 0.0f ? (UBYTE)std::min(f, 255.0f) : 0; }
COLOR Grey(FLOAT fLevel) {
  const UBYTE ub = Byte(255.0f * fLevel);
  return RGBAToColor(ub, ub, ub, 255);
}

BOOL IsSkeletal(const CEntity &en) {
  return en.GetRenderType() == RT_SKAMODEL || en.GetRenderType() == RT_SKAEDITORMODEL;
}
// A skeletal model shows by its instance, any other by its model object; an entity with neither never.
BOOL IsVisibleAt(CEntity &en, FLOAT fMip) {
  if (en.GetRenderType() == RT_SKAMODEL) {
    return en.GetModelInstance() != nullptr && en.GetModelInstance()->IsModelVisible(fMip);
  }
  return en.GetModelObject() != nullptr && en.GetModelObject()->IsModelVisible(fMip);
}
// The height of the current frame's box, or the skeletal model's collision box.
FLOAT CurrentHeight(CEntity &en) {
  FLOATaabbox3D box(FLOAT3D(0, 0, 0));
  if (en.GetRenderType() == RT_SKAMODEL && en.GetModelInstance() != nullptr) {
    box = en.GetModelInstance()->GetCurrentColisionBox();
  } else if (en.GetModelObject() != nullptr) {
    en.GetModelObject()->GetCurrentFrameBBox(box);
  }
  return box.Size()(2);
}

FLOAT Now() { return (FLOAT)_pTimer->GetLerpedCurrentTick(); }
// The age at the render time; both times in double, so a late start still ages by the tick.
FLOAT AgeSince(TIME tmStart) { return (FLOAT)(_pTimer->GetLerpedCurrentTick() - tmStart); }

// ---- fire

// One of the fire's frames from a random start, running on with the time.
void SelectFireFrame(INDEX iRow, FLOAT tmNow) {
  const ULONG ulFrame =
      vl::particles::TruncToUnsigned((RandomPosition(iRow)(1) + 0.5f) * (FLOAT)FIRE_FRAMES + tmNow * FIRE_FPS) %
      FIRE_FRAMES;
  Particle_SetTexturePart(FIRE_UNITS / FIRE_COLUMNS, FIRE_UNITS / FIRE_ROWS, (INDEX)(ulFrame % FIRE_COLUMNS),
                          (INDEX)(ulFrame / FIRE_COLUMNS));
}

// How thickly fire covers a model: its spread S by the box's diagonal, and the step between the vertices
// that burn, shorter for bigger models and longer for models of many vertices.
struct FireCover {
  FLOAT fc_fSpread;
  FLOAT fc_fHeight;
  INDEX fc_iStep;
  FireCover(const FLOATaabbox3D &box, INDEX ctVertices) {
    fc_fSpread = (Clamp(box.Size().Length(), SMALL_DIAGONAL, LARGE_DIAGONAL) - SMALL_DIAGONAL) /
                 (LARGE_DIAGONAL - SMALL_DIAGONAL);
    fc_fHeight = box.Size()(2);
    const FLOAT fVertices =
        1.0f - (Clamp((FLOAT)ctVertices, DENSE_VERTICES, SPARSE_VERTICES) - DENSE_VERTICES) /
                   (SPARSE_VERTICES - DENSE_VERTICES);
    fc_iStep = (INDEX)((2.0f - fc_fSpread - fVertices) * 6.0f + 2.0f);
  }
};

// A vertex's height up the model, 0.125 at the foot to 1 at the top; on a flat box every flame is at its
// lowest rather than a division by 0.
FLOAT HeightRatio(FLOAT fY, FLOAT fBaseY, FLOAT fHeight) {
  if (fHeight == 0.0f) return FOOT_FLAME;
  return (fY - fBaseY) / fHeight * (1.0f - FOOT_FLAME) + FOOT_FLAME;
}

// Flames on every step-th point, each sized and lifted along the up axis by its height ratio.
struct FlameRow {
  FLOAT3D fr_vBase;  // the model's position: heights count from it
  FLOAT fr_fHeight;
  FLOAT3D fr_vUp;
  FLOAT fr_fRise;  // the lift of a flame at the top
  FLOAT fr_fSize;  // the size of a flame at the top
  COLOR fr_col;
};
void DrawFlames(const std::vector<FLOAT3D> &av, INDEX iStep, const FlameRow &fr) {
  const FLOAT tmNow = Now();
  ForEveryStep(av, (FLOAT)iStep, [&](INDEX iV, const FLOAT3D &v) {
    const FLOAT fH = HeightRatio(v(2), fr.fr_vBase(2), fr.fr_fHeight);
    SelectFireFrame(Row((ULONG)iV), tmNow);
    Particle_RenderSquare(v + fr.fr_vUp * (fr.fr_fRise * fH), fr.fr_fSize * fH, 0.0f, fr.fr_col, FIRE_Y_RATIO);
  });
}

}  // namespace

void Particles_Death(CEntity *pen, TIME tmStart) {
  SurfacePoints sp;
  if (pen == nullptr) return;
  const FLOAT fMip = Particle_GetMipFactor();
  if (!IsVisibleAt(*pen, fMip)) return;
  const FLOAT fAge = AgeSince(tmStart);
  if (!(fAge >= 0.0f && fAge <= DEATH_TIME)) return;
  pen->GetModelVerticesAbsolute(sp.Array(), SPARKLE_OFFSET, fMip);
  const FLOAT fHeight = CurrentHeight(*pen);
  const FLOAT3D vP = pen->GetLerpedPlacement().pl_PositionVector;
  const vl::particles::EntityAxes ea(*pen);
  // Grows for a second, holds until 1.75 s, shrinks away by the end.
  const FLOAT fS = fAge <= 1.0f ? fAge : fAge <= 1.75f ? 1.0f : (DEATH_TIME - fAge) / 1.5f;
  const COLOR col = Grey(fS);
  const FLOAT fCount = (FLOAT)sp.Count();
  // After a second the body turns into a spiral that lifts and draws in, later vertices turning faster.
  const FLOAT fSpin = fAge < 1.0f ? 0.0f : std::pow(fAge - 1.0f, 2.5f) * 4.0f;
  // The turn 2R grows by the same angle from one vertex index to the next, so it is carried on by
  // rotation from the first vertex's, in double, rather than a sine and cosine a point.
  const FLOAT fStep = MipStep(fMip);
  const double dUnit = 2.0 * (double)fSpin / (double)fCount;
  const INDEX iStepShort = (INDEX)fStep;
  const double dCosShort = std::cos(dUnit * iStepShort), dSinShort = std::sin(dUnit * iStepShort);
  const double dCosLong = std::cos(dUnit * (iStepShort + 1)), dSinLong = std::sin(dUnit * (iStepShort + 1));
  double dCos = std::cos(2.0 * (double)fSpin), dSin = std::sin(2.0 * (double)fSpin);
  INDEX iLast = 0;
  SetupParticleTexture(PT_STAR07);
  ForEveryStep(sp.Array(), fStep, [&](INDEX iV, const FLOAT3D &v) {
    const INDEX ctIndices = iV - iLast;
    if (ctIndices != 0) {
      const BOOL bShort = ctIndices == iStepShort;
      const double dC = bShort ? dCosShort : dCosLong, dS = bShort ? dSinShort : dSinLong;
      const double dTurnedCos = dCos * dC - dSin * dS;
      dSin = dSin * dC + dCos * dS;
      dCos = dTurnedCos;
      iLast = iV;
    }
    const FLOAT fR = ((FLOAT)iV / fCount + 1.0f) * fSpin;
    const FLOAT fQ = 1.0f / std::max(0.2f * fR, 1.0f);
    const FLOAT3D vD = v - vP;
    const FLOAT fX = (vD % ea.ea_vX) * fQ, fY = (vD % ea.ea_vY) * fQ, fZ = (vD % ea.ea_vZ) * fQ;
    const FLOAT fSin = (FLOAT)dSin, fCos = (FLOAT)dCos;
    const FLOAT3D vAt = vP + ea.ea_vX * (fCos * fX - fSin * fZ) + ea.ea_vY * (fR * fHeight * 0.075f + fY) +
                        ea.ea_vZ * (fSin * fX + fCos * fZ);
    Particle_RenderSquare(vAt, SPARKLE_SIZE * fS, 0.0f, col);
  });
  sp.Flush();
}

void Particles_Appearing(CEntity *pen, TIME tmStart) {
  SurfacePoints sp;
  if (pen == nullptr) return;
  const FLOAT fMip = Particle_GetMipFactor();
  if (pen->GetModelObject() == nullptr || !pen->GetModelObject()->IsModelVisible(fMip)) return;
  const FLOAT fAge = AgeSince(tmStart);
  if (!(fAge >= 0.0f && fAge <= APPEAR_TIME)) return;
  pen->GetModelVerticesAbsolute(sp.Array(), SPARKLE_OFFSET, fMip);
  // Grows over 2 s, holds until 5 s, fades by the end.
  const FLOAT fS = fAge <= 2.0f ? fAge / 2.0f : fAge <= 5.0f ? 1.0f : (APPEAR_TIME - fAge) / 5.0f;
  const COLOR col = Grey(fS);
  SetupParticleTexture(PT_STAR07);
  ForEveryStep(sp.Array(), MipStep(fMip),
               [&](INDEX, const FLOAT3D &v) { Particle_RenderSquare(v, SPARKLE_SIZE * fS, 0.0f, col); });
  sp.Flush();
}

void Particles_Burning(CEntity *pen, FLOAT fPower, FLOAT fIntensity) {
  SurfacePoints sp;
  if (pen == nullptr) return;
  pen->GetModelVerticesAbsolute(sp.Array(), 0.0f, 0.0f);
  FLOATaabbox3D box;
  if (IsSkeletal(*pen) && pen->GetModelInstance() != nullptr) {
    box = pen->GetModelInstance()->GetCurrentColisionBox();
  } else {
    pen->GetBoundingBox(box);
  }
  const FireCover fc(box, sp.Count());
  // Tall models burn with taller flames.
  const FLOAT fGrowth = std::max(std::pow(std::max(fc.fc_fHeight, 0.0f), 0.25f), 1.0f);
  const FLOAT fF = (fc.fc_fSpread + 1.0f) * (fc.fc_fSpread + 1.0f) * 0.125f + fGrowth * fPower / 5.0f + 0.125f;
  const INDEX iStep = pen->IsOfClass(vl::names::Zuzazero) ? ZUZAZERO_STEP : fc.fc_iStep;
  Particle_PrepareTexture(&texFire, PBT_ADD);
  DrawFlames(sp.Array(), iStep,
             FlameRow{.fr_vBase = pen->GetLerpedPlacement().pl_PositionVector,
                      .fr_fHeight = fc.fc_fHeight,
                      .fr_vUp = vl::particles::EntityAxes(*pen).ea_vY,
                      .fr_fRise = 2.0f * fF * fIntensity,
                      .fr_fSize = fF * fIntensity,
                      .fr_col = Grey(fIntensity)});
  sp.Flush();
}

void Particles_Burning_Comp(CModelObject *pmo, FLOAT fPower, const CPlacement3D &plPlacement) {
  SurfacePoints sp;
  if (pmo == nullptr) return;
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, plPlacement.pl_OrientationAngle);
  pmo->GetModelVertices(sp.Array(), m, plPlacement.pl_PositionVector, 0.0f, 0.0f);
  FLOATaabbox3D box;
  pmo->GetAllFramesBBox(box);
  const FireCover fc(box, sp.Count());
  Particle_PrepareTexture(&texFire, PBT_ADD);
  DrawFlames(sp.Array(), fc.fc_iStep,
             FlameRow{.fr_vBase = plPlacement.pl_PositionVector,
                      .fr_fHeight = fc.fc_fHeight,
                      .fr_vUp = Column(m, 2),
                      .fr_fRise = 2.0f * fPower,
                      .fr_fSize = fPower,
                      .fr_col = 0xFFFFFFFFu});
  sp.Flush();
}

void Particles_BrushBurning(CEntity *pen, const FLOAT3D *avPoints, INDEX ctPoints, const FLOAT3D &vNormal,
                            FLOAT fPower, FLOAT fIntensity) {
  (void)fPower;
  CEntity *penParent = pen != nullptr ? pen->GetParent() : nullptr;
  if (penParent == nullptr) return;
  FLOAT3D vG(0, -1, 0);
  if (pen->IsDerivedFromClass(vl::names::MovableEntity)) vG = static_cast<CMovableEntity *>(pen)->en_vGravityDir;
  // A polygon facing down never burns.
  if (vG % vNormal > 0.0f) return;
  const CPlacement3D plParent = penParent->GetLerpedPlacement();
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, plParent.pl_OrientationAngle);
  const FLOAT fI = Clamp(fIntensity, 0.0f, 1.0f);
  // Flames on a slope lean up it; on a level floor straight up.
  const FLOAT3D vAcross = vG * vNormal;
  FLOAT3D vLean(0, 0, 0);
  if (vAcross.Length() > 0.01f) vLean = (vAcross * vG).Normalize();
  const FLOAT tmNow = Now();
  Particle_PrepareTexture(&texFire, PBT_ADD);
  for (INDEX j = 0; j < ctPoints; j++) {
    const INDEX iRow = Row(pen->en_ulID, (ULONG)j);
    const FLOAT3D vE = RandomPosition(iRow);
    const FLOAT fZ = vE(1) * 0.3f + 0.25f;
    const COLOR col = RGBAToColor(Byte(255.0f * fI), Byte((224.0f + 32.0f * (vE(2) + 0.5f)) * fI),
                                  Byte((224.0f + 32.0f * (vE(3) + 0.5f)) * fI), 255);
    SelectFireFrame(iRow, tmNow);
    const FLOAT3D vAt = m * avPoints[j] + plParent.pl_PositionVector - vG * (2.0f * fZ * fI) + vLean * (fZ * fI);
    Particle_RenderSquare(vAt, fZ * fI, 0.0f, col, FIRE_Y_RATIO);
  }
  Particle_Flush();
}
