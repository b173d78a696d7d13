// The sand, water and lava flows a particles holder pours along its own X axis: streams of a few particles
// each, falling in an arc and fading over the flow's gradient, rising over two seconds after the switch-on
// and falling over two after the switch-off. Every particle is a closed-form function of the render time,
// the holder's interpolated position and rotation and the random tables; nothing is kept between frames.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <algorithm>
#include <array>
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
  FLOAT fl_fFall;           // the arc's drop along Y over a cycle
};

constexpr Flow SAND_FLOW{.fl_ptTexture = PT_SANDFLOW,
                         .fl_ptoGradient = &texSandFlow01,
                         .fl_ctPerStream = 3,
                         .fl_tmSpacing = 0.075f,
                         .fl_tmCycle = 1.0f,
                         .fl_fFall = -5.0f};
constexpr Flow WATER_FLOW{.fl_ptTexture = PT_WATERFLOW,
                          .fl_ptoGradient = &texWaterFlow01,
                          .fl_ctPerStream = 10,
                          .fl_tmSpacing = 0.025f,
                          .fl_tmCycle = 1.0f,
                          .fl_fFall = -5.0f};
constexpr Flow LAVA_FLOW{.fl_ptTexture = PT_LAVAFLOW,
                         .fl_ptoGradient = &texLavaFlow01,
                         .fl_ctPerStream = 8,
                         .fl_tmSpacing = 0.035f,
                         .fl_tmCycle = 1.25f,
                         .fl_fFall = -4.0f};

// Each step of a stream's weight is the single-precision 1 / N, so its last particle keeps 1/N of the full
// weight.
constexpr FLOAT WeightStep(const Flow &fl) { return 1.0f / (FLOAT)fl.fl_ctPerStream; }

// Streams worked out together, stage by stage: a particle's own chain of steps (its phase, the gradient
// texel at it, its alpha, its place) is long, and short loops of independent steps let the processor work on
// many particles at once. The stages' arrays stay on the stack; longer lists go a chunk at a time.
constexpr INDEX CT_CHUNK = 32;
// What keeps a chunk's arrays a few kilobytes.
constexpr INDEX MAX_PER_STREAM = 10;
static_assert(SAND_FLOW.fl_ctPerStream <= MAX_PER_STREAM && WATER_FLOW.fl_ctPerStream <= MAX_PER_STREAM &&
              LAVA_FLOW.fl_ctPerStream <= MAX_PER_STREAM);

// Per particle of a chunk (stream by stream), what depends only on its place in its stream: its time behind
// the stream's first particle and how many of the stream it leads, the factor of its weight.
template <const Flow &FL> struct StreamSteps {
  static constexpr INDEX CT = CT_CHUNK * FL.fl_ctPerStream;
  std::array<FLOAT, CT> ss_atmBehind{}, ss_afLeads{};
  constexpr StreamSteps() {
    for (INDEX k = 0; k < CT; k++) {
      const INDEX j = k % FL.fl_ctPerStream;
      ss_atmBehind[(size_t)k] = (FLOAT)j * FL.fl_tmSpacing;
      ss_afLeads[(size_t)k] = (FLOAT)(FL.fl_ctPerStream - j);
    }
  }
};

// What every particle of the call shares.
struct FlowFrame {
  FLOAT ff_tmNow, ff_tmStart, ff_tmLast;  // the last birth that shows
  FLOAT3D ff_vOrigin;
  EntityAxes ff_ea;
  FLOAT ff_fSwitch, ff_fReach, ff_fStretch, ff_fSize;
};

template <const Flow &FL> void DrawChunk(const FlowFrame &ff, const GradientRow &gr, INDEX iFirst, INDEX ctStreams) {
  static constexpr StreamSteps<FL> ss;
  constexpr INDEX N = FL.fl_ctPerStream;
  constexpr INDEX CT = StreamSteps<FL>::CT;
  const INDEX ct = ctStreams * N;
  // The streams: their times and the parts of the arc their random rows give, once per particle.
  FLOAT atmStream[CT], afA[CT], afB[CT], afC[CT];
  for (INDEX i = 0; i < ctStreams; i++) {
    // A count past the tables' size wraps round them.
    const INDEX iRow = Row((ULONG)(iFirst + i));
    const FLOAT3D vR = RandomPosition(iRow);
    const FLOAT tmStream = RandomTime(iRow) * OFFSET_SCALE + ff.ff_tmNow;
    const FLOAT fA = ff.ff_fStretch * vR(1) * ff.ff_fSwitch;
    const FLOAT fB = ff.ff_fSwitch * vR(2) * RISE_SPREAD;
    const FLOAT fC = ff.ff_fSwitch * vR(3);
    for (INDEX j = 0; j < N; j++) {
      atmStream[i * N + j] = tmStream;
      afA[i * N + j] = fA;
      afB[i * N + j] = fB;
      afC[i * N + j] = fC;
    }
  }
  // The phases, and from them whether a particle shows, its fade, its gradient column and its place.
  FLOAT afFade[CT], afX[CT], afY[CT], afZ[CT];
  INDEX aiColumn[CT];
  bool abShows[CT];
  const FLOAT3D &vX = ff.ff_ea.ea_vX, &vY = ff.ff_ea.ea_vY, &vZ = ff.ff_ea.ea_vZ;
  for (INDEX k = 0; k < ct; k++) {
    const FLOAT p = vl::particles::FracInSteps((atmStream[k] - ss.ss_atmBehind[(size_t)k]) / FL.fl_tmCycle);
    // A particle born outside the flow's time does not show; one born by the end of the fall finishes.
    const FLOAT tmBorn = ff.ff_tmNow - p * FL.fl_tmCycle;
    // Both tests taken, not one then the other: a branch per particle would keep the stage to one at a time.
    abShows[k] = !((tmBorn < ff.ff_tmStart) | (tmBorn > ff.ff_tmLast));
    // Full up to the last quarter, then fading out: the fade passes 1 exactly there.
    const FLOAT fFade = std::min((1.0f - p) / (1.0f - FADE_FROM), 1.0f);
    afFade[k] = fFade;
    aiColumn[k] = std::min(vl::particles::NearestInSteps(p * GRADIENT_COLUMNS), LAST_COLUMN);
    const FLOAT a = afA[k] + ff.ff_fReach * p;
    const FLOAT b = FL.fl_fFall * p * p + afB[k];
    const FLOAT c = afC[k] * p * ff.ff_fStretch;
    afX[k] = ff.ff_vOrigin(1) + vX(1) * a + vY(1) * b + vZ(1) * c;
    afY[k] = ff.ff_vOrigin(2) + vX(2) * a + vY(2) * b + vZ(2) * c;
    afZ[k] = ff.ff_vOrigin(3) + vX(3) * a + vY(3) * b + vZ(3) * c;
  }
  // The texels, then the colours: the gradient's, its alpha times the weight.
  COLOR acol[CT];
  for (INDEX k = 0; k < ct; k++) acol[k] = gr.Texel(aiColumn[k]);
  for (INDEX k = 0; k < ct; k++) {
    // The weight lies in 0..1, so the alpha stays within its byte. It is worked out here rather than with
    // the fade: a product of the fade's choice of 1 would become a branch there.
    const FLOAT fWeight = afFade[k] * ss.ss_afLeads[(size_t)k] * WeightStep(FL);
    const INDEX iAlpha = vl::particles::NearestInSteps((FLOAT)(acol[k] & 0xFFu) * fWeight);
    acol[k] = (acol[k] & 0xFFFFFF00u) | (COLOR)std::clamp<INDEX>(iAlpha, 0, 255);
  }
  for (INDEX k = 0; k < ct; k++) {
    if (!abShows[k]) continue;
    Particle_RenderSquare(FLOAT3D(afX[k], afY[k], afZ[k]), ff.ff_fSize, 0.0f, acol[k], 1.0f);
  }
}

template <const Flow &FL>
void DrawFlow(CEntity *pen, FLOAT fStretch, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop, INDEX ctStreams) {
  if (pen == nullptr) return;
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const FLOAT fSwitch = Clamp((tmNow - tmStart) / SWITCH_TIME, 0.0f, 1.0f) *
                        Clamp((tmStop - tmNow) / SWITCH_TIME + 1.0f, 0.0f, 1.0f);
  const FlowFrame ff{.ff_tmNow = tmNow,
                     .ff_tmStart = tmStart,
                     .ff_tmLast = tmStop + SWITCH_TIME,
                     .ff_vOrigin = pen->GetLerpedPlacement().pl_PositionVector,
                     .ff_ea = EntityAxes(*pen),
                     .ff_fSwitch = fSwitch,
                     .ff_fReach = fSpeed * fSwitch,
                     .ff_fStretch = fStretch,
                     .ff_fSize = fSize};
  const INDEX ctRunning = vl::TruncToIndex((FLOAT)ctStreams * fSwitch);
  SetupParticleTexture(FL.fl_ptTexture);
  const GradientRow gr(*FL.fl_ptoGradient);
  // Stepped by what is left, so that a count near the top of an INDEX does not overflow.
  for (INDEX i = 0; i < ctRunning;) {
    const INDEX ct = std::min(CT_CHUNK, ctRunning - i);
    DrawChunk<FL>(ff, gr, i, ct);
    i += ct;
  }
  Particle_Flush();
}

}  // namespace

void Particles_SandFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                        INDEX ctParticles) {
  DrawFlow<SAND_FLOW>(pen, fStretchAll, fSize, fSpeed, tmStart, tmStop, ctParticles);
}
void Particles_WaterFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                         INDEX ctParticles) {
  DrawFlow<WATER_FLOW>(pen, fStretchAll, fSize, fSpeed, tmStart, tmStop, ctParticles);
}
void Particles_LavaFlow(CEntity *pen, FLOAT fStretchAll, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop,
                        INDEX ctParticles) {
  DrawFlow<LAVA_FLOW>(pen, fStretchAll, fSize, fSpeed, tmStart, tmStop, ctParticles);
}
