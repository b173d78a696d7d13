// The clouds of particles around pick-up items. Every particle is a closed-form function of the render
// time, the entity's interpolated placement and the random tables; nothing is kept between frames.
#include <Vorlund/Particles/ParticleMath.h>
#include <cmath>

namespace {

using vl::particles::Frac;
using vl::particles::RandomPosition;
using vl::particles::Row;

constexpr FLOAT CUTOFF_MIP_FACTOR = 7.0f;

// A colour byte from a value meant to lie in 0..255.
UBYTE Byte(FLOAT f) { return (UBYTE)Clamp(f, 0.0f, 255.0f); }
UBYTE Nearest(FLOAT f) { return f > 0.0f ? (UBYTE)(Clamp(f, 0.0f, 255.0f) + 0.5f) : 0; }

// The whole part of a coordinate, AND 127 of its two's-complement integer: taken modulo 128 so that a
// position no INDEX holds still gives a row.
INDEX Low7Bits(FLOAT f) {
  if (!std::isfinite(f)) return 0;
  DOUBLE d = std::fmod(std::trunc((DOUBLE)f), 128.0);
  if (d < 0) d += 128.0;
  return (INDEX)d;
}

// The trail of a spiral or atomic particle: all of its ctSteps up close, fewer toward the cut-off, each
// step back in time the longer the fewer there are. FALSE when there is nothing to draw.
BOOL TrailAt(FLOAT fMipFactor, FLOAT fSteps, FLOAT tmStepUpClose, INDEX &ctTrail, FLOAT &tmStep) {
  if (fMipFactor > CUTOFF_MIP_FACTOR) return FALSE;
  const FLOAT fShare = Clamp(2.5f - fMipFactor * 0.3f, 0.0f, 1.0f);
  ctTrail = (INDEX)(fShare * fSteps);
  if (ctTrail < 1) return FALSE;
  tmStep = tmStepUpClose / fShare;
  return TRUE;
}

// What every cloud starts from: the interpolated position, the entity's own axes and the centre.
struct CloudFrame {
  FLOAT3D cf_vOrigin;
  FLOAT3D cf_vX, cf_vY, cf_vZ;
  FLOAT3D cf_vCentre;
  FLOAT cf_tmNow;
  CloudFrame(CEntity *pen, FLOAT fHeight) {
    cf_vOrigin = pen->GetLerpedPlacement().pl_PositionVector;
    const FLOATmatrix3D &m = pen->GetRotationMatrix();
    cf_vX = FLOAT3D(m(1, 1), m(2, 1), m(3, 1));
    cf_vY = FLOAT3D(m(1, 2), m(2, 2), m(3, 2));
    cf_vZ = FLOAT3D(m(1, 3), m(2, 3), m(3, 3));
    cf_vCentre = cf_vOrigin + cf_vY * fHeight;
    cf_tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  }
};

// The colours of a trail's steps, fading from the head: (v, v, v) of the brightness v of each step, each
// channel divided as the cloud says.
constexpr INDEX MAX_TRAIL = 32;
void TrailColours(COLOR acol[MAX_TRAIL], INDEX ctTrail, INDEX iDivRed, INDEX iDivBlue) {
  for (INDEX j = 0; j < ctTrail; j++) {
    const UBYTE ubV = Nearest((FLOAT)(ctTrail - j) / (FLOAT)ctTrail * 255.0f);
    acol[j] = RGBAToColor(ubV / iDivRed, ubV / iDivRed, ubV / iDivBlue, 255);
  }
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
    const INDEX iRow = Row(i + iOffset);
    const UBYTE *pub = ParticleRandomColours[iRow];
    const COLOR col = RGBAToColor(Byte(std::trunc(pub[0] * fFade)), Byte(std::trunc(pub[1] * fFade)),
                                  Byte(std::trunc(pub[2] * fFade)), 255);
    Particle_RenderSquare(cf.cf_vCentre + RandomPosition(iRow) * fSize, 0.15f, 0.0f, col);
  }
  Particle_Flush();
}

void Particles_Spiral(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles) {
  INDEX ctTrail;
  FLOAT tmStep;
  if (!TrailAt(Particle_GetMipFactor(), 10.0f, 0.1f, ctTrail, tmStep)) return;
  SetupParticleTexture(ptTexture);
  const CloudFrame cf(pen, fHeight);
  COLOR acolTrail[MAX_TRAIL];
  TrailColours(acolTrail, ctTrail, 1, 2);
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
      afStepSin[a] = std::sin(tmStep * fFrequency);
      afStepCos[a] = std::cos(tmStep * fFrequency);
    }
    for (INDEX j = 0; j < ctTrail; j++) {
      Particle_RenderSquare(cf.cf_vCentre + FLOAT3D(afSin[0], afSin[1], afSin[2]) * fSwing, 0.2f, 0.0f, acolTrail[j]);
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
  const FLOAT fMipFactor = Particle_GetMipFactor();
  if (fMipFactor > fMipFactorDisappear) return;
  // Up close (a mip factor of 0 or less) and at the disappearing factor the cloud is black.
  const FLOAT fRatio = FadeRatio(fMipFactor, 0.0f, fMipFactorDisappear, 0.0f, 0.1f);
  SetupParticleTexture(ptTexture);
  const CloudFrame cf(pen, fHeight);
  for (INDEX i = 0; i < ctParticles; i++) {
    const FLOAT fF = 2.0f * Frac(cf.cf_tmNow + ParticleRandomTimes[Row(i)]);
    if (fF > 1.0f) continue;
    FLOAT fFade = 1.0f;
    if (fF < 0.2f) fFade = fF * 5.0f;
    else if (fF > 0.39999998f) fFade = (1.0f - fF) * 1.6666666f;
    const UBYTE ubV = Nearest(fFade * fRatio * 255.0f);
    Particle_RenderSquare(cf.cf_vCentre + RandomPosition(i) * ((fF + 0.4f) * fSize), 0.1f, 0.0f,
                          RGBAToColor(ubV, ubV, ubV / 2, 255));
  }
  Particle_Flush();
}

void Particles_Atomic(CEntity *pen, FLOAT fSize, FLOAT fHeight, ParticleTexture ptTexture, INDEX ctParticles) {
  INDEX ctTrail;
  FLOAT tmStep;
  if (!TrailAt(Particle_GetMipFactor(), 32.0f, 0.075f, ctTrail, tmStep)) return;
  SetupParticleTexture(ptTexture);
  const CloudFrame cf(pen, fHeight);
  COLOR acolTrail[MAX_TRAIL];
  TrailColours(acolTrail, ctTrail, 8, 4);
  const FLOAT fStepSin = std::sin(tmStep), fStepCos = std::cos(tmStep);
  for (INDEX i = 0; i < ctParticles; i++) {
    const FLOAT fPhase = cf.cf_tmNow * 4.0f + (FLOAT)i * 2.0f * PI / 3.0f;
    const FLOAT fA1 = 2.0f * PI * (FLOAT)i / (FLOAT)ctParticles, fA2 = (2.0f / 3.0f) * PI * (FLOAT)i / (FLOAT)ctParticles;
    // The orbit's two axes, each of the radius, in the entity's own frame.
    const FLOAT3D vAxis1 = (cf.cf_vX * std::sin(fA1) + cf.cf_vY * std::cos(fA1)) * fSize;
    const FLOAT3D vAxis2 = (cf.cf_vX * std::sin(fA2) + cf.cf_vZ * std::cos(fA2)) * fSize;
    FLOAT fCos = std::cos(fPhase), fSin = std::sin(fPhase);
    for (INDEX j = 0; j < ctTrail; j++) {
      Particle_RenderSquare(cf.cf_vCentre + vAxis1 * fCos + vAxis2 * fSin, 0.2f, 0.0f, acolTrail[j]);
      // One step back along the orbit.
      const FLOAT fCosBack = fCos * fStepCos + fSin * fStepSin;
      fSin = fSin * fStepCos - fCos * fStepSin;
      fCos = fCosBack;
    }
  }
  Particle_Flush();
}
