// What follows creatures, debris and beams: blood drops along a body's last positions, the sparks of a
// regeneration, dust puffs along a runner's path, and jagged electric rays between two points. Each is
// a function of the render time, the arguments, the entity's placement, ID and recorded positions and
// the random tables; nothing is kept between frames but the engine's record of positions.
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <cmath>

namespace {

using namespace vl::particles;
using vl::TruncToIndex;

constexpr INDEX CT_BLOOD_TRAIL_POSITIONS = 15;
constexpr INDEX CT_RUNNING_DUST_POSITIONS = 60;
constexpr INDEX CT_REGENERATION_SPARKS = 4096;
constexpr FLOAT TM_SPARK_FLIGHT = 1.5f;
constexpr FLOAT TM_RAY_CYCLE = 1.5f;

// The session's blood setting: below 1 none, 1 green, 2 red, 3 flowers.
enum BloodSetting : INDEX { BLOOD_GREEN = 1, BLOOD_RED = 2, BLOOD_FLOWERS = 3 };

}  // namespace

void Particles_BloodTrail(CEntity *pen) {
  const INDEX iBlood = SP_INDEX(SP_BLOOD);
  if (iBlood < BLOOD_GREEN) return;
  Particle_PrepareTexture(iBlood == BLOOD_FLOWERS ? &texFlowers : &texBlood03, PBT_BLEND);
  const CLastPositions &lp = *pen->GetLastPositions(CT_BLOOD_TRAIL_POSITIONS);
  const CMovableEntity *pmen = MovableOf(pen);
  const FLOAT3D vGravity = pmen != nullptr ? pmen->en_vGravityDir * pmen->en_fGravityA : FLOAT3D(0, 0, 0);
  // A record another caller keeps longer is read no further than the trail's own: older drops would
  // have a negative size and a brightness below 0.
  const INDEX ctDrops = std::min(lp.GetCount(), CT_BLOOD_TRAIL_POSITIONS);
  for (INDEX i = 0; i < ctDrops; i++) {
    SelectFrame(256, (ULONG)i, 8);
    // The older a drop, the further it has fallen.
    const FLOAT fT = (FLOAT)i * (FLOAT)CTimer::TickQuantum;
    const FLOAT3D vPos = lp.GetPosition(i) + vGravity * (fT * fT * 0.125f);
    const UBYTE ubV = (UBYTE)(255 - (i * 255) / CT_BLOOD_TRAIL_POSITIONS);
    COLOR col = RGBAToColor(0, ubV, 0, ubV);
    if (iBlood == BLOOD_FLOWERS) col = RGBAToColor(255, 255, 255, ubV);
    else if (iBlood == BLOOD_RED) col = RGBAToColor(ubV, 20, 20, ubV);
    // The angle is the radian number itself, taken as degrees.
    Particle_RenderSquare(vPos, 0.2f - (FLOAT)i * 0.15f / 15.0f, (FLOAT)i * 2.0f * 3.1415927f / 15.0f, col, 1.0f);
  }
  Particle_Flush();
}

INDEX Particles_Regeneration(CEntity *pen, FLOAT tmStart, FLOAT tmStop, FLOAT fYFactor, BOOL bOutward) {
  Particle_PrepareTexture(&texElectricitySparks, PBT_BLEND);
  Particle_SetTexturePart(512, 1024, 0, 0);
  const FLOAT3D vCentre = pen->GetLerpedPlacement().pl_PositionVector;
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  INDEX ctDrawn = 0;
  // Only the sparks launched within the last 1.5 s and by the stop can fly. The launch times are single
  // floats, coarser the later the game, so a margin of that many sparks either side leaves the exact test
  // below to the sparks at the ends.
  const DOUBLE dMargin = 2.0 + (std::fabs((DOUBLE)tmStart) + std::fabs((DOUBLE)tmNow) + 4.1) * 2.4e-4;
  const DOUBLE dFirst = ((DOUBLE)tmNow - TM_SPARK_FLIGHT - tmStart) / 0.001 - dMargin;
  const DOUBLE dLast = ((DOUBLE)std::min(tmNow, tmStop) - tmStart) / 0.001 + dMargin;
  const INDEX iFirst = dFirst > 0.0 ? (dFirst < CT_REGENERATION_SPARKS ? (INDEX)dFirst : CT_REGENERATION_SPARKS) : 0;
  const INDEX iEnd = dLast > 0.0 ? (dLast < CT_REGENERATION_SPARKS - 1 ? (INDEX)dLast + 1 : CT_REGENERATION_SPARKS) : 0;
  for (INDEX i = iFirst; i < iEnd; i++) {
    // A spark every millisecond from the start, none launched after the stop, each flying for 1.5 s.
    const FLOAT tmBirth = (FLOAT)i * 0.001f + tmStart;
    const FLOAT fAge = tmNow - tmBirth;
    if (!(fAge >= 0.0f && fAge <= TM_SPARK_FLIGHT) || tmBirth > tmStop) continue;
    const FLOAT fT = Frac(fAge / TM_SPARK_FLIGHT);
    const INDEX r = Row((ULONG)i);
    const FLOAT *pf = Random(r);
    const FLOAT3D v(pf[0] * 800.0f, (pf[1] + 0.5f) * 400.0f, pf[2] * 800.0f);
    const FLOAT3D vFar = vCentre + v;
    const FLOAT3D vNear(vCentre(1) + v(1) * 0.05f, vCentre(2) + (v(2) / 8.0f) * fYFactor + fYFactor * 40.0f + v(2) * 0.05f,
                        vCentre(3) + v(3) * 0.05f);
    const FLOAT fT2 = Clamp(fT - 0.025f - fT * fT * 0.025f, 0.0f, 1.0f);
    const FLOAT fHead = bOutward ? 1.0f - fT : fT, fTail = bOutward ? 1.0f - fT2 : fT2;
    const COLOR col = RGBAToColor(LowByte(pf[1] * 64.0f + 192.0f), LowByte(pf[2] * 64.0f + 192.0f),
                                  LowByte(Random(r + 1)[0] * 64.0f + 192.0f),
                                  LowByte(FadeRatio(fT, 0.0f, 1.0f, 0.4f, 0.01f) * 255.0f));
    Particle_RenderLine(Lerp(vFar, vNear, fTail), Lerp(vFar, vNear, fHead), 1.0f, col);
    ctDrawn++;
  }
  // The model points an effect gathered for this frame are spent; their memory stays for the next.
  ParticleModelVertices.clear();
  Particle_Flush();
  return ctDrawn;
}

void Particles_RunningDust_Prepare(CEntity *pen) { pen->GetLastPositions(CT_RUNNING_DUST_POSITIONS); }

void Particles_RunningDust(CEntity *pen) {
  Particle_PrepareTexture(&texSmokeAnim01, PBT_BLEND);
  const CLastPositions &lp = *pen->GetLastPositions(CT_RUNNING_DUST_POSITIONS);
  const ULONG ulID = pen->en_ulID;
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const FLOAT tmTick = (FLOAT)_pTimer->CurrentTick();
  FLOAT3D vPrevious = lp.GetPosition(1);
  for (INDEX i = 2; i < lp.GetCount(); i++) {
    const FLOAT3D &p = lp.GetPosition(i);
    if ((p - vPrevious).Length() < 1.0f) continue;
    // One place in four gets a puff, by where it lies, so every view picks the same ones.
    const INDEX r = (INDEX)(TruncToUnsigned(std::fabs(p(1) * 1234.234f + p(2) * 9834.123f + p(3) * 543.532f + (FLOAT)ulID)) & 511u);
    if (r % 4 != 0) continue;
    SelectFrame(512, (ULONG)r * 324561u + ulID, 3);
    const FLOAT *pf = Random(r);
    const FLOAT fAge = tmNow - (tmTick - (FLOAT)i * (FLOAT)CTimer::TickQuantum);
    const FLOAT fFade = FadeRatio(fAge, 0.0f, 2.8f - (pf[1] + 0.5f), 0.1f, 0.25f);
    const FLOAT3D vPos = p + FLOAT3D(pf[0], ((pf[1] + 0.5f) * 0.5f + 0.5f) * fAge, pf[2]);
    const COLOR col = HSVToColor(LowByte((pf[0] + 0.5f) * 64.0f), LowByte((pf[1] + 0.5f) * 32.0f),
                                 LowByte(pf[0] * 64.0f + 128.0f)) |
                      LowByte(((Random(2 * r)[1] + 0.5f) * 64.0f + 8.0f) * fFade);
    const FLOAT fAngle = Random(r + 5)[0] * 360.0f + fAge * 50.0f * Random(r + 3)[0];
    const FLOAT fSize = (Random(r + 6)[2] + 0.5f) * 0.25f + 0.75f + fAge * ((Random(r + 2)[1] + 0.5f) * 0.4f + 0.4f);
    Particle_RenderSquare(vPos, fSize, fAngle, col, 1.0f);
    // The next puff keeps its distance from this one, not from the place it rose from.
    vPrevious = vPos;
  }
  Particle_Flush();
}

void Particles_Ghostbuster(const FLOAT3D &vSource, const FLOAT3D &vTarget, INDEX ctRays, FLOAT fSize, FLOAT fPower,
                           FLOAT fKneeDivider) {
  Particle_PrepareTexture(&texRay, PBT_ADD);
  Particle_SetTexturePart(512, 512, 0, 0);
  FLOAT3D vZ = vTarget - vSource;
  const FLOAT fLength = vZ.Length();
  // No length gives no direction, and a divider of 0 or less no knee to step by: no segment at all.
  if (fLength > 0.0f && fKneeDivider > 0.0f) {
    vZ /= fLength;
    // Across the ray from the world's Y, or its X when the ray runs near the Y; not normalised.
    const FLOAT3D vX = std::fabs(vZ(2)) <= 0.5f ? FLOAT3D(vZ(3), 0, -vZ(1)) : FLOAT3D(0, -vZ(3), vZ(2));
    const FLOAT3D vY = vZ * vX;
    const FLOAT fKnee = fLength / fKneeDivider;
    const FLOAT fEnd = fKnee / 2.0f + fLength;
    const FLOAT fZigzag = 0.5f * fSize;
    const FLOAT tmPhase = (FLOAT)_pTimer->GetLerpedCurrentTick() / TM_RAY_CYCLE;
    for (INDEX i = 0; i < ctRays; i++) {
      // Each ray flashes in the first quarter of its cycle; the cycles are spread over the rays.
      const FLOAT fFade = 1.0f - 4.0f * Frac(tmPhase + (FLOAT)i / (FLOAT)ctRays);
      if (!(fFade > 0.0f && fFade <= 1.0f)) continue;
      const UBYTE ubV = (UBYTE)Clamp(TruncToIndex(std::floor(fFade * fPower * 255.0f + 0.5f)), 0, 255);
      const COLOR col = RGBAToColor(ubV, ubV, ubV, 255);
      FLOAT3D vLast = vSource;
      for (INDEX k = 1; (FLOAT)k * fKnee < fEnd; k++) {
        const FLOAT fD = (FLOAT)k * fKnee;
        const FLOAT *pf = Random((INDEX)(TruncToUnsigned(fD * 1234.5677f + (FLOAT)(i * 103)) & 31u));
        const FLOAT3D vPoint = vSource + vZ * fD + vX * (pf[0] * fZigzag) + vY * (pf[1] * fZigzag);
        Particle_RenderLine(vLast, vPoint, fSize * 0.125f, col);
        vLast = vPoint;
      }
    }
  }
  Particle_Flush();
}
