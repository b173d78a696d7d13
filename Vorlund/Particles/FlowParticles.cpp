// The sand, water and lava flows a particles holder pours along its own X axis: streams of a few particles
// each, falling in an arc and fading over the flow's gradient, rising over two seconds after the switch-on
// and falling over two after the switch-off. Every particle is a closed-form function of the render time,
// the holder's interpolated position and rotation and the random tables; nothing is kept between frames.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <algorithm>
#include <cmath>

namespace {

using vl::particles::EntityAxes;
using vl::particles::GradientRow;
using vl::particles::RandomPosition;
using vl::particles::RandomTime;
using vl::particles::Row;

// The switch-on rise and the switch-off fall, and how long after the stop a particle may still be born.
constexpr FLOAT SWITCH_TIME = 2.0f;
// The last quarter of a cycle fades out.
constexpr FLOAT FADE_FROM = 0.75f;
// The random time offsets run 0 to 10 s; a tenth of one shifts a stream by up to a whole cycle.
constexpr FLOAT OFFSET_SCALE = 0.1f;
// The streams' heights spread by a tenth of their random row's y.
constexpr FLOAT RISE_SPREAD = 0.1f;
// The gradient maps are 2048 texels wide.
constexpr FLOAT GRADIENT_COLUMNS = 2048.0f;
constexpr INDEX LAST_COLUMN = 2047;

// What tells one flow from another.
struct Flow {
  ParticleTexture fl_ptTexture;
  const CTextureObject *fl_ptoGradient;
  INDEX fl_ctPerStream;     // particles per stream
  FLOAT fl_tmSpacing;       // between two particles of a stream
  FLOAT fl_tmCycle;         // a particle's whole fall
  FLOAT fl_fWeightStep;     // 1 / the particles per stream, as a constant
  FLOAT fl_fFall;           // the arc's drop along Y over a cycle
};

constexpr Flow SAND_FLOW{.fl_ptTexture = PT_SANDFLOW,
                         .fl_ptoGradient = &texSandFlow01,
                         .fl_ctPerStream = 3,
                         .fl_tmSpacing = 0.075f,
                         .fl_tmCycle = 1.0f,
                         .fl_fWeightStep = 0.33333334f,
                         .fl_fFall = -5.0f};
constexpr Flow WATER_FLOW{.fl_ptTexture = PT_WATERFLOW,
                          .fl_ptoGradient = &texWaterFlow01,
                          .fl_ctPerStream = 10,
                          .fl_tmSpacing = 0.025f,
                          .fl_tmCycle = 1.0f,
                          .fl_fWeightStep = 0.1f,
                          .fl_fFall = -5.0f};
constexpr Flow LAVA_FLOW{.fl_ptTexture = PT_LAVAFLOW,
                         .fl_ptoGradient = &texLavaFlow01,
                         .fl_ctPerStream = 8,
                         .fl_tmSpacing = 0.035f,
                         .fl_tmCycle = 1.25f,
                         .fl_fWeightStep = 0.125f,
                         .fl_fFall = -4.0f};

// Each step is the single-precision 1 / N, so a stream's last particle keeps 1/N of the full weight.
constexpr bool StepsFit(const Flow &fl) { return fl.fl_fWeightStep == 1.0f / (FLOAT)fl.fl_ctPerStream; }
static_assert(StepsFit(SAND_FLOW) && StepsFit(WATER_FLOW) && StepsFit(LAVA_FLOW));

// Every particle of every flow takes a fraction and two roundings each frame: where an INDEX holds the
// whole part exactly they go without a library call, with the same results.
inline FLOAT Frac(FLOAT f) {
  if (std::fabs(f) < 8388608.0f) return f - (FLOAT)(INDEX)f;
  return vl::particles::Frac(f);
}
// The nearest whole number, halves away from 0, as std::round gives it.
inline INDEX Nearest(FLOAT f) {
  if (!(f >= 0.0f && f < 8388608.0f)) return vl::TruncToIndex(std::round(f));
  // Added rather than chosen: which way a particle's alpha rounds is a coin toss, too dear as a branch.
  const INDEX i = (INDEX)f;
  return i + (INDEX)(f - (FLOAT)i >= 0.5f);
}

// A particle's colour: the gradient's texel at its progress, its alpha times the weight.
inline COLOR FlowColour(const GradientRow &gr, FLOAT fProgress, FLOAT fWeight) {
  const INDEX iColumn = std::min(Nearest(fProgress * GRADIENT_COLUMNS), LAST_COLUMN);
  // The weight lies in 0..1, so the alpha stays within its byte.
  const INDEX iAlpha = Nearest((FLOAT)gr.Alpha(iColumn) * fWeight);
  return (gr.Texel(iColumn) & 0xFFFFFF00u) | (COLOR)std::clamp<INDEX>(iAlpha, 0, 255);
}

void DrawFlow(const Flow &fl, CEntity *pen, FLOAT fStretch, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
              INDEX ctStreams) {
  if (pen == nullptr) return;
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const FLOAT3D vOrigin = pen->GetLerpedPlacement().pl_PositionVector;
  const EntityAxes ea(*pen);
  const FLOAT fSwitch = Clamp((tmNow - tmStart) / SWITCH_TIME, 0.0f, 1.0f) *
                        Clamp((tmStop - tmNow) / SWITCH_TIME + 1.0f, 0.0f, 1.0f);
  const INDEX ctRunning = vl::TruncToIndex((FLOAT)ctStreams * fSwitch);
  const FLOAT fReach = fSpeed * fSwitch;
  SetupParticleTexture(fl.fl_ptTexture);
  const GradientRow gr(*fl.fl_ptoGradient);
  for (INDEX i = 0; i < ctRunning; i++) {
    // A count past the tables' size wraps round them.
    const INDEX iRow = Row((ULONG)i);
    const FLOAT3D vR = RandomPosition(iRow);
    const FLOAT tmOffset = RandomTime(iRow) * OFFSET_SCALE;
    for (INDEX j = 0; j < fl.fl_ctPerStream; j++) {
      const FLOAT fCycles = (tmOffset + tmNow - (FLOAT)j * fl.fl_tmSpacing) / fl.fl_tmCycle;
      const FLOAT p = Frac(fCycles);
      // A particle born outside the flow's time does not show; one born by the end of the fall finishes.
      const FLOAT tmBorn = tmNow - p * fl.fl_tmCycle;
      if (tmBorn < tmStart || tmBorn > tmStop + SWITCH_TIME) continue;
      // Full up to the last quarter, then fading out: the fade passes 1 exactly there.
      const FLOAT fFade = std::min((1.0f - p) / (1.0f - FADE_FROM), 1.0f);
      const FLOAT fWeight = fFade * (FLOAT)(fl.fl_ctPerStream - j) * fl.fl_fWeightStep;
      const FLOAT a = fStretch * vR(1) * fSwitch + fReach * p;
      const FLOAT b = fl.fl_fFall * p * p + fSwitch * vR(2) * RISE_SPREAD;
      const FLOAT c = fSwitch * vR(3) * p * fStretch;
      Particle_RenderSquare(vOrigin + ea.ea_vX * a + ea.ea_vY * b + ea.ea_vZ * c, fSize, 0.0f,
                            FlowColour(gr, p, fWeight), 1.0f);
    }
  }
  Particle_Flush();
}

}  // namespace

void Particles_SandFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                        INDEX ctParticles) {
  DrawFlow(SAND_FLOW, pen, fStretchAll, fSize, fSpeed, tmStart, tmStop, ctParticles);
}
void Particles_WaterFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                         INDEX ctParticles) {
  DrawFlow(WATER_FLOW, pen, fStretchAll, fSize, fSpeed, tmStart, tmStop, ctParticles);
}
void Particles_LavaFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                        INDEX ctParticles) {
  DrawFlow(LAVA_FLOW, pen, fStretchAll, fSize, fSpeed, tmStart, tmStop, ctParticles);
}
