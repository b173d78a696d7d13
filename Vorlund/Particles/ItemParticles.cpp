// The clouds of particles around pick-up items and particles holders. Every particle is a closed-form
// function of the render time, the entity's interpolated placement and the random tables; nothing is kept
// between frames.
#include <Vorlund/Particles/ParticleMath.h>
#include <algorithm>
#include <cmath>

namespace {

using vl::particles::Column;
using vl::particles::RandomPosition;
using vl::particles::Row;

constexpr FLOAT CUTOFF_MIP_FACTOR = 7.0f;

// The fraction of a cycle, as vl::particles::Frac gives it, without a library call where an INDEX holds the
// whole part exactly: every particle of every cloud takes one each frame.
FLOAT Frac(FLOAT f) {
  if (std::fabs(f) < 8388608.0f) return f - (FLOAT)(INDEX)f;
  return vl::particles::Frac(f);
}

// A colour byte from a value meant to lie in 0..255; not a number gives 0.
UBYTE Byte(FLOAT f) { return f > 0.0f ? (UBYTE)Clamp(f, 0.0f, 255.0f) : 0; }
UBYTE Nearest(FLOAT f) { return f > 0.0f ? (UBYTE)(Clamp(f, 0.0f, 255.0f) + 0.5f) : 0; }

// The whole part of a coordinate, AND 127 of its two's-complement integer: taken modulo 128 so that a
// position no INDEX holds still gives a row.
INDEX Low7Bits(FLOAT f) {
  if (!std::isfinite(f)) return 0;
  DOUBLE d = std::fmod(std::trunc((DOUBLE)f), 128.0);
  if (d < 0) d += 128.0;
  return (INDEX)d;
}

// The trail of a spiral or orbiting particle: all of its steps up close, fewer toward the cut-off, each step
// back in time the longer the fewer there are. FALSE when there is nothing to draw.
constexpr INDEX MAX_KEPT_COLOURS = 32;
struct Trail {
  INDEX tr_ct = 0;
  FLOAT tr_tmStep = 0.0f;
  INDEX tr_iDivRed = 1, tr_iDivBlue = 1;
  // The colours of the first steps, worked out once a frame.
  COLOR tr_acol[MAX_KEPT_COLOURS];
  BOOL Shorten(FLOAT fMipFactor, FLOAT fSteps, FLOAT tmStepUpClose) {
    if (fMipFactor > CUTOFF_MIP_FACTOR) return FALSE;
    const FLOAT fShare = Clamp(2.5f - fMipFactor * 0.3f, 0.0f, 1.0f);
    tr_ct = vl::TruncToIndex(fShare * fSteps);
    if (tr_ct < 1) return FALSE;
    tr_tmStep = tmStepUpClose / fShare;
    return TRUE;
  }
  // Fading from the head: the brightness v of each step on each channel, divided as the cloud says.
  void Divide(INDEX iDivRed, INDEX iDivBlue) {
    tr_iDivRed = iDivRed;
    tr_iDivBlue = iDivBlue;
    for (INDEX j = 0; j < std::min(tr_ct, MAX_KEPT_COLOURS); j++) tr_acol[j] = Worked(j);
  }
  COLOR Colour(INDEX j) const { return j < MAX_KEPT_COLOURS ? tr_acol[j] : Worked(j); }

private:
  COLOR Worked(INDEX j) const {
    const UBYTE ubV = Nearest((FLOAT)(tr_ct - j) / (FLOAT)tr_ct * 255.0f);
    return RGBAToColor(ubV / tr_iDivRed, ubV / tr_iDivRed, ubV / tr_iDivBlue, 255);
  }
};

// What every cloud starts from: the interpolated position, three axes (the entity's own, or those of the
// interpolated placement's angles) and the centre up the Y axis.
struct CloudFrame {
  FLOAT3D cf_vOrigin;
  FLOAT3D cf_vX, cf_vY, cf_vZ;
  FLOAT3D cf_vCentre;
  FLOAT cf_tmNow;
  enum class Axes { Entity, LerpedAngles };
  CloudFrame(CEntity *pen, FLOAT fHeight, Axes axes = Axes::Entity) {
    const CPlacement3D pl = pen->GetLerpedPlacement();
    cf_vOrigin = pl.pl_PositionVector;
    FLOATmatrix3D mLerped;
    if (axes == Axes::LerpedAngles) MakeRotationMatrixFast(mLerped, pl.pl_OrientationAngle);
    const FLOATmatrix3D &m = axes == Axes::LerpedAngles ? mLerped : pen->GetRotationMatrix();
    cf_vX = Column(m, 1);
    cf_vY = Column(m, 2);
    cf_vZ = Column(m, 3);
    cf_vCentre = cf_vOrigin + cf_vY * fHeight;
    cf_tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  }
};

// The look of an orbiting cloud: its squares' size and how its trail's brightness divides per channel.
struct OrbitLook {
  FLOAT ol_fSquare;
  INDEX ol_iDivRed, ol_iDivBlue;
};
constexpr OrbitLook ATOMIC_LOOK{.ol_fSquare = 0.2f, .ol_iDivRed = 8, .ol_iDivBlue = 4};
constexpr FLOAT ATOMIC_STEPS = 32.0f;
constexpr FLOAT ORBIT_STEP_UP_CLOSE = 0.075f;

// Particles on orbits tilted apart by their number, each with its trail.
void DrawOrbits(const CloudFrame &cf, FLOAT fRadius, INDEX ctParticles, Trail &tr, const OrbitLook &ol) {
  tr.Divide(ol.ol_iDivRed, ol.ol_iDivBlue);
  const FLOAT fStepSin = std::sin(tr.tr_tmStep), fStepCos = std::cos(tr.tr_tmStep);
  for (INDEX i = 0; i < ctParticles; i++) {
    const FLOAT fPhase = cf.cf_tmNow * 4.0f + (FLOAT)i * 2.0f * PI / 3.0f;
    const FLOAT fA1 = 2.0f * PI * (FLOAT)i / (FLOAT)ctParticles,
                fA2 = (2.0f / 3.0f) * PI * (FLOAT)i / (FLOAT)ctParticles;
    // The orbit's two axes, each of the radius.
    const FLOAT3D vAxis1 = (cf.cf_vX * std::sin(fA1) + cf.cf_vY * std::cos(fA1)) * fRadius;
    const FLOAT3D vAxis2 = (cf.cf_vX * std::sin(fA2) + cf.cf_vZ * std::cos(fA2)) * fRadius;
    FLOAT fCos = std::cos(fPhase), fSin = std::sin(fPhase);
    for (INDEX j = 0; j < tr.tr_ct; j++) {
      Particle_RenderSquare(cf.cf_vCentre + vAxis1 * fCos + vAxis2 * fSin, ol.ol_fSquare, 0.0f, tr.Colour(j));
      // One step back along the orbit.
      const FLOAT fCosBack = fCos * fStepCos + fSin * fStepSin;
      fSin = fSin * fStepCos - fCos * fStepSin;
      fCos = fCosBack;
    }
  }
}

// The emanating clouds' dimming by the distance: none beyond the disappearing mip factor (FALSE), black up
// close (a mip factor of 0 or less) and at that factor, falling over its last tenth.
BOOL EmanateRatio(FLOAT fMipFactorDisappear, FLOAT &fRatio) {
  const FLOAT fMipFactor = Particle_GetMipFactor();
  if (fMipFactor > fMipFactorDisappear) return FALSE;
  fRatio = FadeRatio(fMipFactor, 0.0f, fMipFactorDisappear, 0.0f, 0.1f);
  return TRUE;
}
// An emanating particle shows the first half of its cycle t (FALSE for the rest), fading in over its first
// fifth and out over its last 0.6. A cycle that is not a number (a period of 0) shows nothing.
BOOL EmanateFade(FLOAT fT, FLOAT &fF, FLOAT &fFade) {
  fF = 2.0f * fT;
  if (!(fF <= 1.0f)) return FALSE;
  fFade = 1.0f;
  if (fF < 0.2f)
    fFade = fF * 5.0f;
  else if (fF > 0.39999998f)
    fFade = (1.0f - fF) * 1.6666666f;
  return TRUE;
}

}  // namespace

void Particles_Stardust(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles) {
  if (Particle_GetMipFactor() > CUTOFF_MIP_FACTOR) return;
  SetupParticleTexture(ptTexture);
  const CloudFrame cf(pen, fHeight);
  // Items side by side twinkle apart.
  const INDEX iOffset = Low7Bits(cf.cf_vOrigin(1) + cf.cf_vOrigin(3));
  for (INDEX i = 0; i < ctParticles; i++) {
    // A star shows only during the first 15 % of its cycle, black at both ends of that window.
    const FLOAT fT = Frac((cf.cf_tmNow + ParticleRandomTimes[Row(i)]) * 0.3f);
    if (fT > 0.15f) continue;
    const FLOAT fFade = 1.0f - 2.0f * std::fabs(fT * 6.6666665f - 0.5f);
    const INDEX iRow = Row(i, iOffset);
    const UBYTE *pub = ParticleRandomColours[iRow];
    const COLOR col = RGBAToColor(Byte(std::trunc(pub[0] * fFade)), Byte(std::trunc(pub[1] * fFade)),
                                  Byte(std::trunc(pub[2] * fFade)), 255);
    Particle_RenderSquare(cf.cf_vCentre + RandomPosition(iRow) * fSize, 0.15f, 0.0f, col);
  }
  Particle_Flush();
}

void Particles_Rising(CEntity *pen, FLOAT tmStart, FLOAT tmStop, FLOAT fStretchAll, FLOAT fStretchX, FLOAT fStretchY,
                      FLOAT fStretchZ, FLOAT fSize, ParticleTexture ptTexture, INDEX ctParticles) {
  if (Particle_GetMipFactor() > CUTOFF_MIP_FACTOR) return;
  SetupParticleTexture(ptTexture);
  const CloudFrame cf(pen, fStretchY);
  // Before the start (power 0) every particle is still drawn, of size 0 and clear.
  const FLOAT fPower =
      Clamp((cf.cf_tmNow - tmStart) / 5.0f, 0.0f, 1.0f) * Clamp((tmStop - cf.cf_tmNow) / 5.0f + 1.0f, 0.0f, 1.0f);
  const FLOAT fFadeIn = fPower * 0.3f;
  const UBYTE ubAlpha = Byte(std::trunc(fPower * 255.0f));
  const FLOAT3D vSpread(fStretchAll * fStretchX, fStretchAll * fStretchY, fStretchAll * fStretchZ);
  for (INDEX i = 0; i < ctParticles; i++) {
    const FLOAT fF = Frac((cf.cf_tmNow + ParticleRandomTimes[Row(i)]) * 0.2f) * 1.6666666f;
    if (fF > 1.0f) continue;
    FLOAT fFade = 1.0f;
    if (fF < fFadeIn)
      fFade = fF * (1.0f / fFadeIn);
    else if (fF > 0.7f)
      fFade = (1.0f - fF) * 3.3333333f;
    FLOAT3D v =
        cf.cf_vCentre + vl::particles::Stretched(RandomPosition(i), vSpread) + cf.cf_vY * (fF * fStretchAll * 0.5f);
    v(1) += fStretchAll * std::sin(4.0f * fF) * 0.05f;
    v(3) += fStretchAll * std::cos(4.0f * fF) * 0.05f;
    const UBYTE ubV = Nearest(fFade * 255.0f);
    Particle_RenderSquare(v, fSize * fPower, 0.0f, RGBAToColor(ubV, ubV, ubV / 2, ubAlpha));
  }
  Particle_Flush();
}

void Particles_Spiral(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles) {
  Trail tr;
  if (!tr.Shorten(Particle_GetMipFactor(), 10.0f, 0.1f)) return;
  SetupParticleTexture(ptTexture);
  const CloudFrame cf(pen, fHeight);
  tr.Divide(1, 2);
  static const FLOAT afPhase[3] = {0.3f, 0.9f, 0.1f};
  const FLOAT fSwing = fSize * 0.5f;
  for (INDEX i = 0; i < ctParticles; i++) {
    const FLOAT *pfP = ParticleRandomPositions[Row(i)];
    const FLOAT tmBase = cf.cf_tmNow + ParticleRandomTimes[Row(i)];
    // Each axis swings on its own frequency; the trail steps back in time by turning each angle back.
    FLOAT afSin[3], afCos[3], afStepSin[3], afStepCos[3];
    for (INDEX a = 0; a < 3; a++) {
      const FLOAT fFrequency = 4.0f * (3.0f * pfP[a]);
      afSin[a] = std::sin(tmBase * fFrequency + afPhase[a]);
      afCos[a] = std::cos(tmBase * fFrequency + afPhase[a]);
      afStepSin[a] = std::sin(tr.tr_tmStep * fFrequency);
      afStepCos[a] = std::cos(tr.tr_tmStep * fFrequency);
    }
    for (INDEX j = 0; j < tr.tr_ct; j++) {
      Particle_RenderSquare(cf.cf_vCentre + FLOAT3D(afSin[0], afSin[1], afSin[2]) * fSwing, 0.2f, 0.0f, tr.Colour(j));
      for (INDEX a = 0; a < 3; a++) {
        const FLOAT fSin = afSin[a] * afStepCos[a] - afCos[a] * afStepSin[a];
        afCos[a] = afCos[a] * afStepCos[a] + afSin[a] * afStepSin[a];
        afSin[a] = fSin;
      }
    }
  }
  Particle_Flush();
}

void Particles_Emanate(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles,
                       FLOAT fMipFactorDisappear) {
  FLOAT fRatio;
  if (!EmanateRatio(fMipFactorDisappear, fRatio)) return;
  SetupParticleTexture(ptTexture);
  const CloudFrame cf(pen, fHeight);
  for (INDEX i = 0; i < ctParticles; i++) {
    FLOAT fF, fFade;
    if (!EmanateFade(Frac(cf.cf_tmNow + ParticleRandomTimes[Row(i)]), fF, fFade)) continue;
    const UBYTE ubV = Nearest(fFade * fRatio * 255.0f);
    Particle_RenderSquare(cf.cf_vCentre + RandomPosition(i) * ((fF + 0.4f) * fSize), 0.1f, 0.0f,
                          RGBAToColor(ubV, ubV, ubV / 2, 255));
  }
  Particle_Flush();
}

void Particles_EmanatePlane(CEntity *pen, FLOAT fStretchX, FLOAT fStretchY, FLOAT fStretchZ, FLOAT fSize, FLOAT fSpread,
                            FLOAT fPeriod, ParticleTexture ptTexture, INDEX ctParticles, FLOAT fMipFactorDisappear) {
  FLOAT fRatio;
  if (!EmanateRatio(fMipFactorDisappear, fRatio)) return;
  SetupParticleTexture(ptTexture);
  const CloudFrame cf(pen, 0.0f);
  const FLOAT fCycles = 1.0f / (fPeriod * 1.0f);
  for (INDEX i = 0; i < ctParticles; i++) {
    FLOAT fF, fFade;
    if (!EmanateFade(Frac((cf.cf_tmNow + ParticleRandomTimes[Row(i)]) * fCycles), fF, fFade)) continue;
    // From a point of the rectangle, spreading outward as it rises.
    const FLOAT *pfP = ParticleRandomPositions[Row(i)];
    const FLOAT fG = fF * fSpread + 1.0f;
    const FLOAT3D v = cf.cf_vOrigin + cf.cf_vX * (fG * (pfP[0] + 0.5f) * fStretchX) + cf.cf_vY * (fStretchY * fF) +
                      cf.cf_vZ * (fG * (pfP[2] + 0.5f) * fStretchZ);
    const UBYTE ubV = Nearest(fFade * fRatio * 255.0f);
    Particle_RenderSquare(v, fSize, 0.0f, RGBAToColor(ubV, ubV, ubV, 255));
  }
  Particle_Flush();
}

namespace {
// A droplet's colour: the heat map's texel at nearest(fade * 2048), its alpha scaled by the fade too.
inline COLOR FountainColour(const vl::particles::GradientRow &grHeat, FLOAT fFade) {
  // The fade lies in 0..1, so the column is never negative.
  const INDEX iColumn = vl::TruncToIndex(fFade * 2048.0f + 0.5f);
  const COLOR colTexel = grHeat.Texel(iColumn);
  return (colTexel & 0xFFFFFF00u) | Nearest((FLOAT)(colTexel & 0xFFu) * fFade);
}
}  // namespace

void Particles_Fountain(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles) {
  SetupParticleTexture(ptTexture);
  const CloudFrame cf(pen, fHeight);
  const vl::particles::GradientRow grHeat(texWaterfall08);
  // Three copies a little behind one another, each dimmer; over the first 0.6 of its cycle a copy's fade is
  // its own constant, and so is its colour.
  COLOR acolRising[3];
  for (INDEX j = 0; j < 3; j++) acolRising[j] = FountainColour(grHeat, (FLOAT)(3 - j) * 0.33333334f);
  for (INDEX i = 0; i < ctParticles; i++) {
    const FLOAT *pfP = ParticleRandomPositions[Row(i)];
    const FLOAT tmBase = cf.cf_tmNow + ParticleRandomTimes[Row(i)];
    const FLOAT3D vSpread = cf.cf_vX * (pfP[0] * fSize) + cf.cf_vZ * (pfP[2] * fSize);
    const FLOAT fThrow = (2.0f * pfP[1] + 4.0f) * 1.2f;
    for (INDEX j = 0; j < 3; j++) {
      const FLOAT fT = Frac((tmBase - (FLOAT)j * 0.075f) * 1.6666666f);
      const COLOR col =
          fT <= 0.6f ? acolRising[j] : FountainColour(grHeat, (1.0f - fT) * 2.5f * (FLOAT)(3 - j) * 0.33333334f);
      Particle_RenderSquare(cf.cf_vCentre + vSpread * fT + cf.cf_vY * (-5.0f * fT * fT + fThrow * fT), 0.05f, 0.0f,
                            col);
    }
  }
  Particle_Flush();
}

void Particles_Atomic(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles) {
  Trail tr;
  if (!tr.Shorten(Particle_GetMipFactor(), ATOMIC_STEPS, ORBIT_STEP_UP_CLOSE)) return;
  SetupParticleTexture(ptTexture);
  DrawOrbits(CloudFrame(pen, fHeight), fSize, ctParticles, tr, ATOMIC_LOOK);
  Particle_Flush();
}

void Particles_PowerUpIndicator(CEntity *pen, ParticleTexture ptTexture, FLOAT fSize, FLOAT fRadius, FLOAT fHeight,
                                INDEX ctParticles, INDEX ctTrail) {
  Trail tr;
  if (!tr.Shorten(Particle_GetMipFactor(), (FLOAT)ctTrail, ORBIT_STEP_UP_CLOSE)) return;
  SetupParticleTexture(ptTexture);
  DrawOrbits(CloudFrame(pen, fHeight, CloudFrame::Axes::LerpedAngles), fRadius, ctParticles, tr,
             OrbitLook{.ol_fSquare = fSize, .ol_iDivRed = 1, .ol_iDivBlue = 1});
  Particle_Flush();
}
