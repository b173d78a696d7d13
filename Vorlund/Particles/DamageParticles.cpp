// The debris of an electric or plasma hit: smoke puffs that rise, metal shards thrown out and falling,
// and sparks drawn as streaks. Each burst starts at its start time and dies out by itself; every particle
// is a function of the burst's age, the start time, the entity's ID and placement and the random tables,
// so the caller may go on calling every frame and nothing is kept between frames.
#include <Vorlund/Particles/ParticleMath.h>
#include <cmath>

namespace {

using namespace vl::particles;
using vl::TruncToIndex;

// The particles of a burst whose number runs while i < bound: a fractional bound counts up to the next
// whole number; a bound no INDEX holds gives none.
INDEX CountBelow(FLOAT fBound) {
  if (!(fBound > 0.0f)) return 0;
  return std::max<INDEX>(TruncToIndex(std::ceil((DOUBLE)fBound)), 0);
}

// A byte of a fade 0..1 times a scale, truncated.
UBYTE FadeByte(FLOAT fFade, FLOAT fScale) { return (UBYTE)TruncToIndex(fFade * fScale); }

// What every burst starts from: the interpolated position, the age, and the box's size.
struct Burst {
  FLOAT3D bu_vOrigin;
  FLOAT bu_fAge;
  FLOAT3D bu_vBox;   // the box's maximum minus its minimum
  FLOAT bu_fBox;     // the length of that
  Burst(CEntity *pen, FLOAT tmStarted, const FLOATaabbox3D &box)
      : bu_vOrigin(pen->GetLerpedPlacement().pl_PositionVector),
        bu_fAge((FLOAT)_pTimer->GetLerpedCurrentTick() - tmStarted),
        bu_vBox(box.Max() - box.Min()),
        bu_fBox(bu_vBox.Length()) {}
};

}  // namespace

void Particles_DamageSmoke(CEntity *pen, FLOAT tmStarted, const FLOATaabbox3D &boxOwner, FLOAT fDamage) {
  Particle_PrepareTexture(&texSmokeAnim01, PBT_BLEND);
  // One frame of the strip for all the puffs of a burst.
  SelectFrame(512, (ULONG)Row(TimeBase(tmStarted, 1000.0f), pen->en_ulID), 3);
  const Burst bu(pen, tmStarted, boxOwner);
  const FLOAT fAge = bu.bu_fAge, fL = bu.bu_fBox;
  const INDEX ctPuffs = CountBelow(fDamage * 2.0f + 2.0f);
  for (INDEX i = 0; i < ctPuffs; i++) {
    const INDEX r = (INDEX)(TruncToUnsigned(tmStarted * 12345.0f + (FLOAT)i + fDamage * 10.0f) & 511u);
    const FLOAT *pf = Random(r);
    const FLOAT fLife = (pf[0] + 0.5f) * 2.0f + 2.0f;
    const FLOAT fFade = FadeRatio(fAge, 0.0f, fLife, 0.4f, 0.6f);
    const FLOAT3D vPos = bu.bu_vOrigin + FLOAT3D(fL * pf[0] * 0.125f,
                                                 ((Random(r + 4)[1] + 0.5f) * 2.0f + 1.5f) * fAge + bu.bu_vBox(2) * 0.0025f,
                                                 fL * pf[2] * 0.125f);
    const FLOAT fAngle = Random(r + 5)[0] * 360.0f + fAge * 200.0f * Random(r + 3)[0];
    const FLOAT fSize = fDamage * 0.025f + (Random(r + 6)[2] + 0.5f) * 0.075f +
                        fAge * ((Random(r + 2)[1] + 0.5f) * 0.075f * fL + 0.15f);
    Particle_RenderSquare(vPos, fSize, fAngle, RGBAToColor(63, 63, 63, FadeByte(fFade, 64.0f)), 1.0f);
  }
  Particle_Flush();
}

void Particles_MetalParts(CEntity *pen, FLOAT tmStarted, const FLOATaabbox3D &boxOwner, FLOAT fDamage) {
  Particle_PrepareTexture(&texMetalSpill, PBT_BLEND);
  const Burst bu(pen, tmStarted, boxOwner);
  const FLOAT fAge = bu.bu_fAge;
  const ULONG ulFrameBase = TimeBase(tmStarted, 100.0f);
  const INDEX ctShards = CountBelow(fDamage * 3.0f + 6.0f);
  for (INDEX i = 0; i < ctShards; i++) {
    const INDEX r = Row(TruncToUnsigned(tmStarted * 12345.0f + (FLOAT)i));
    const FLOAT *pf = Random(r);
    const FLOAT fLife = (pf[0] + 0.5f) * 2.0f + 2.0f;
    const FLOAT fFade = FadeRatio(fAge, 0.0f, fLife, 0.1f, 0.1f);
    SelectFrame(256, ulFrameBase + (ULONG)i, 8);
    // Thrown at up to 7.5 units a second, falling at 30 units a second squared.
    const FLOAT3D vPos = bu.bu_vOrigin + FLOAT3D(fAge * pf[0] * 15.0f,
                                                 fAge * pf[1] * 15.0f - 15.0f * fAge * fAge + bu.bu_vBox(2) * 0.25f,
                                                 fAge * pf[2] * 15.0f);
    const FLOAT *pfHue = Random(Row(TruncToUnsigned((FLOAT)i + tmStarted * 10.0f)));
    const COLOR col = HSVToColor((UBYTE)TruncToIndex(pfHue[0] * 16.0f + 180.0f), (UBYTE)TruncToIndex(pfHue[1] * 8.0f + 12.0f), 255) |
                      FadeByte(fFade, 255.0f);
    Particle_RenderSquare(vPos, bu.bu_fBox * 0.005f + 0.125f + pf[1] * 0.025f, fAge * 400.0f * pf[0], col, 1.0f);
  }
  Particle_Flush();
}

void Particles_ElectricitySparks(CEntity *pen, FLOAT tmStarted, FLOAT fSize, FLOAT fHeight, INDEX ctParticles) {
  Particle_PrepareTexture(&texElectricitySparks, PBT_BLEND);
  Particle_SetTexturePart(512, 1024, 0, 0);
  const EntityAxes ea(*pen);
  const FLOAT3D vCentre = pen->GetLerpedPlacement().pl_PositionVector + ea.ea_vY * fHeight;
  const FLOAT fAge = (FLOAT)_pTimer->GetLerpedCurrentTick() - tmStarted;
  // Full until 0.4 s, then down to nothing at 1 s; before the start the sparks show in full.
  FLOAT fFade = 0.0f;
  if (fAge <= 0.4f) fFade = 1.0f;
  else if (fAge <= 1.0f) fFade = (fAge - 1.0f) * -1.6666666f;
  const UBYTE ubAlpha = (UBYTE)TruncToIndex(std::floor(Clamp(fFade, 0.0f, 1.0f) * 255.0f + 0.5f));
  for (INDEX i = 0; i < ctParticles; i++) {
    const FLOAT *pf = Random(i);
    const FLOAT fFall = Random(Row(2u * (ULONG)i))[1] * 15.0f + 15.0f;
    const FLOAT fSpread = fSize * 3.0f;
    const auto At = [&](FLOAT fT) {
      return vCentre + ea.ea_vX * (fT * pf[0] * fSpread) + ea.ea_vY * (pf[1] * 10.0f * fT - fFall * fT * fT) +
             ea.ea_vZ * (fT * pf[2] * fSpread);
    };
    const UBYTE ubC = (UBYTE)std::min<INDEX>(255, TruncToIndex((pf[2] + 0.5f) * 32.0f + 224.0f));
    Particle_RenderLine(At(fAge - 0.05f), At(fAge), 0.075f, RGBAToColor(ubC, ubC, 160, ubAlpha));
  }
  Particle_Flush();
}
