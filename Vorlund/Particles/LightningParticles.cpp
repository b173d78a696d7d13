// A lightning's bolt: a jagged line walked from the source to the destination in tenths of its length, with
// sideways jumps from the random table, branching as it goes. The shape follows from the strike time alone,
// so every frame of one strike draws the same bolt; nothing is kept between frames.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <cmath>

namespace {

using vl::particles::RandomPosition;
using vl::particles::Row;
using vl::particles::TimeBase;

constexpr INDEX CT_SEGMENTS = 10;
// Full for 0.2 s, gone at 0.4 s.
constexpr FLOAT FULL_TIME = 0.2f;
constexpr FLOAT FADE_RATE = 5.0f;
// The bolt grows from the source at this speed (units a second): its first frame shows one segment.
constexpr FLOAT GROWTH_SPEED = 2000000.0f;
// The first jump sideways is up to 4 times half a segment, the m-th a 1/m of that.
constexpr FLOAT DEVIATION = 4.0f;
// Beyond this slope along Y a bolt turns round the X axis instead of the Y axis.
constexpr FLOAT STEEP = 0.5f;
// A branch has a third of its parent's power; one of a quarter or less branches no more.
constexpr FLOAT BRANCH_POWER = 1.0f / 3.0f;
constexpr FLOAT LEAST_BRANCHING_POWER = 0.25f;
constexpr INDEX BRANCHES_A_STAGE = 3;
constexpr FLOAT BRANCH_TEST = 2.0f;
constexpr FLOAT WIDTH = 2.0f;
constexpr FLOAT TIME_TO_ROW = 100.0f;
// The jumps aside shrink step by step, so a bolt reaches its end within a dozen steps. One whose points no
// longer move (a short bolt far out, where a tenth of it is below what a FLOAT tells apart) is ended here.
constexpr INDEX MAX_STEPS = 4 * CT_SEGMENTS;

}  // namespace

void RenderLightningBolt(const FLOAT3D &vFrom, const FLOAT3D &vTo, FLOAT fPath, FLOAT tmStrike, FLOAT tmNow,
                         FLOAT fPower, INDEX iRow) {
  const FLOAT fSegment = (vTo - vFrom).Length() / (FLOAT)CT_SEGMENTS;
  // A bolt of no length has no direction to walk in (0 / 0): nothing to draw.
  if (!(fSegment > 0.0f) || !std::isfinite(fSegment)) return;
  const FLOAT fAge = tmNow - tmStrike;
  const FLOAT fFade = Clamp(1.0f - FADE_RATE * (fAge - FULL_TIME), 0.0f, 1.0f);
  const COLOR col = RGBAToColor(255, 255, 255, (UBYTE)Clamp(vl::TruncToIndex(fPower * 255.0f * fFade), 0, 255));
  INDEX ctBranches = 0;
  FLOAT fDeviations = 1.0f;
  FLOAT3D vCurrent = vFrom;
  for (INDEX iStep = 1; iStep <= MAX_STEPS; iStep++) {
    const FLOAT3D vToEnd = vTo - vCurrent;
    const FLOAT fRest = vToEnd.Length();
    const BOOL bLast = fRest < fSegment;
    FLOAT3D vNext = vTo;
    if (!bLast) {
      const FLOAT3D vDir = vToEnd / fRest;
      const FLOAT3D vAxis = std::fabs(vDir(2)) > STEEP ? FLOAT3D(1, 0, 0) : FLOAT3D(0, 1, 0);
      const FLOAT3D vSide1 = vAxis * vDir;
      const FLOAT3D vSide2 = vDir * vSide1;
      const FLOAT fDeviation = DEVIATION / fDeviations;
      fDeviations += 1.0f;
      const FLOAT3D vJump = RandomPosition(iRow);
      vNext = vCurrent + vDir * fSegment + vSide1 * (fDeviation * vJump(1) * fSegment) +
              vSide2 * (fDeviation * vJump(2) * fSegment);
      iRow = Row((ULONG)iRow, 1);
      // Three branches of each stage: the first come easily, the next always, later ones ever more rarely.
      const FLOAT fStage = (FLOAT)(1 - ctBranches / BRANCHES_A_STAGE);
      if (fStage * (FLOAT)iStep * RandomPosition(iRow)(1) < BRANCH_TEST && fPower > LEAST_BRANCHING_POWER) {
        ctBranches++;
        // As long as the rest of this bolt, along the jump just made.
        const FLOAT3D vAlong = vNext - vCurrent;
        RenderLightningBolt(vCurrent, vCurrent + vAlong * (fRest / vAlong.Length()), fPath, tmStrike, tmNow,
                            fPower * BRANCH_POWER, iRow);
      }
    }
    Particle_RenderLine(vCurrent, vNext, WIDTH * fPower, col);
    fPath += (vNext - vCurrent).Length();
    if (fPath / GROWTH_SPEED > fAge || bLast) return;
    vCurrent = vNext;
  }
}

void Particles_Lightning(const FLOAT3D &vSrc, const FLOAT3D &vDst, FLOAT tmStarted) {
  Particle_PrepareTexture(&texLightning, PBT_ADDALPHA);
  Particle_SetTexturePart(512, 512, 0, 0);
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  RenderLightningBolt(vSrc, vDst, 0.0f, tmStarted, tmNow, 1.0f, Row(TimeBase(tmStarted, TIME_TO_ROW)));
  Particle_Flush();
}
