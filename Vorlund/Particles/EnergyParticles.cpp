// Energy being collected, as a basic effect or a particles holder shows it: sparks streaking in from far
// off to an entity and orange stars circling up round it; the blue swirl that grows out above an entity
// and fades over four seconds; the disappearing dust, which draws nothing. Two renderers run these steps
// and the afterburner's on other terms: the larva's energy, collected without end round a point above it,
// and the running afterburner, which fades out over the last six seconds before its end. Every sprite is
// a closed-form function of the render time, the entity's interpolated position and axes and the random
// tables; nothing is kept between frames.
#include <Vorlund/Particles/AfterBurner.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <algorithm>
#include <cmath>

namespace {

using vl::particles::EntityAxes;
using vl::particles::Random;
using vl::particles::RandomTime;

// The sparks: a pass every half second, each 1/256 s after the one before, from 40 times its random offset
// in to twice it, the tail an eighth of a pass and more behind the head.
constexpr INDEX CT_SPARKS = 128;
constexpr FLOAT SPARK_CYCLE = 0.5f;
constexpr FLOAT SPARK_STAGGER = SPARK_CYCLE / (FLOAT)CT_SPARKS;
constexpr FLOAT SPARK_FAR = 40.0f, SPARK_NEAR = 2.0f;
constexpr FLOAT TAIL_LAG = 0.125f;
constexpr FLOAT SPARK_WIDTH = 0.125f;
// The stars: a turn round the up axis every 0.3 s, each 0.025 s after the one before, rising a radius a turn.
constexpr INDEX CT_STARS = 32;
constexpr FLOAT STAR_CYCLE = 0.3f, STAR_STAGGER = 0.025f;
constexpr FLOAT STAR_RADIUS = 2.0f, STAR_RISE = 2.0f, STAR_SIZE = 2.0f;
constexpr UBYTE STAR_RED = 255, STAR_GREEN = 127, STAR_BLUE = 63;
// A spark's and a star's phase fades in over its first 0.4 and out over its last hundredth.
constexpr FLOAT PHASE_FADE_IN = 0.4f, PHASE_FADE_OUT = 0.01f;
constexpr INDEX SPARKS_PART_WIDTH = 512, SPARKS_PART_HEIGHT = 1024, STARS_PART = 512;

// The swirl: 79 sprites, one every 0.05 s from two seconds before the start, each living a second and
// spiralling out 64 units and 600 degrees a second, round a centre 4 up; the whole fades in over 0.4 s
// and out over the last 0.8 s of its four.
constexpr INDEX CT_SWIRL_SPRITES = 79;
constexpr FLOAT SWIRL_LEAD = 2.0f, SWIRL_STAGGER = 0.05f;
constexpr FLOAT SWIRL_LIFE = 4.0f, SWIRL_FADE_IN = 0.1f, SWIRL_FADE_OUT = 0.2f;
constexpr FLOAT SPRITE_FADE_IN = 0.1f, SPRITE_FADE_OUT = 0.2f;
constexpr FLOAT SWIRL_HEIGHT = 4.0f, SWIRL_SPREAD = 64.0f, SWIRL_TURN = 600.0f, SWIRL_SIZE = 4.0f;
constexpr UBYTE SWIRL_RED = 0x17, SWIRL_GREEN = 0x70, SWIRL_BLUE = 0xAE;
constexpr INDEX SWIRL_PART = 512;

// The running afterburner fades out over the last six seconds before its end.
constexpr FLOAT RUN_FADE_TIME = 6.0f;

// A colour byte of a value that may pass 255 (a spark's green at the very start of its pass): saturated.
inline UBYTE Saturated(FLOAT f) { return (UBYTE)std::clamp(vl::particles::TruncFloat(f), (INDEX)0, (INDEX)255); }

// The phase of a particle of a cycle that starts at a time: the fraction of its pass, negative before it.
inline FLOAT Phase(FLOAT tmNow, FLOAT tmParticleStart, FLOAT tmCycle) {
  return vl::particles::FracInSteps((tmNow - tmParticleStart) / tmCycle);
}

// The sine of a star's u^2 / 4 in radians, u within a turn either way: at most a quarter, where the series
// to the fifth power is exact in single precision.
inline FLOAT SmallSine(FLOAT x) {
  const FLOAT x2 = x * x;
  return x * (1.0f - x2 * (1.0f / 6.0f - x2 * (1.0f / 120.0f)));
}

// A spark's or a star's primitive, worked out for all of them before any is drawn, so that the drawing calls
// do not interleave with the arithmetic: short loops of independent steps let the processor work on many
// particles at once.
struct Spark {
  FLOAT3D sp_vTail, sp_vHead;
  COLOR sp_col;
};
struct Star {
  FLOAT3D st_v;
  COLOR st_col;
};

// Energy collected to a centre, the stars circling the entity's up axis, every phase counted from the start.
void DrawEnergy(const CEntity &en, const FLOAT3D &vCentre, FLOAT tmStart) {
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  FLOAT afU[CT_SPARKS];
  for (INDEX i = 0; i < CT_SPARKS; i++) afU[i] = Phase(tmNow, tmStart + (FLOAT)i * SPARK_STAGGER, SPARK_CYCLE);
  Spark asp[CT_SPARKS];
  for (INDEX i = 0; i < CT_SPARKS; i++) {
    const FLOAT u = afU[i];
    const FLOAT3D vR = vl::particles::RandomPosition(i);
    const FLOAT3D vFar = vCentre + vR * SPARK_FAR;
    const FLOAT3D vToNear = vCentre + vR * SPARK_NEAR - vFar;
    const FLOAT v = std::clamp(u - TAIL_LAG - TAIL_LAG * u * u, 0.0f, 1.0f);
    const FLOAT fFade = FadeRatio(u, 0.0f, 1.0f, PHASE_FADE_IN, PHASE_FADE_OUT);
    asp[i] = Spark{.sp_vTail = vFar + vToNear * v,
                   .sp_vHead = vFar + vToNear * u,
                   .sp_col = RGBAToColor(255, Saturated(128.0f + 128.0f * (1.0f - u)),
                                         Saturated(16.0f + 32.0f * Random(i + 1)[0] + 64.0f * (1.0f - u)),
                                         Saturated(255.0f * fFade))};
  }
  Particle_PrepareTexture(&texElectricitySparks, PBT_BLEND);
  Particle_SetTexturePart(SPARKS_PART_WIDTH, SPARKS_PART_HEIGHT, 0, 0);
  for (const Spark &sp : asp) Particle_RenderLine(sp.sp_vTail, sp.sp_vHead, SPARK_WIDTH, sp.sp_col);
  Particle_Flush();

  const EntityAxes ea(en);
  Star ast[CT_STARS];
  for (INDEX i = 0; i < CT_STARS; i++) {
    const FLOAT u = Phase(tmNow, tmStart + (FLOAT)i * STAR_STAGGER, STAR_CYCLE);
    // A whole turn a pass.
    const vl::particles::TurnSines ts = vl::particles::TurnSinCos(u);
    const FLOAT fFade = FadeRatio(u, 0.0f, 1.0f, PHASE_FADE_IN, PHASE_FADE_OUT);
    const UBYTE ubAlpha = Saturated(255.0f * fFade * (1.0f + SmallSine(u * u / 4.0f)) / 2.0f);
    ast[i] = Star{.st_v = vCentre + ea.ea_vX * (STAR_RADIUS * ts.ts_fSin) + ea.ea_vY * (STAR_RISE * u) +
                          ea.ea_vZ * (STAR_RADIUS * ts.ts_fCos),
                  .st_col = RGBAToColor(STAR_RED, STAR_GREEN, STAR_BLUE, ubAlpha)};
  }
  Particle_PrepareTexture(&texItemStar03, PBT_ADDALPHA);
  Particle_SetTexturePart(STARS_PART, STARS_PART, 0, 0);
  for (const Star &st : ast) Particle_RenderSquare(st.st_v, STAR_SIZE, 0.0f, st.st_col, 1.0f);
  Particle_Flush();
}

}  // namespace

void Particles_CollectEnergy(CEntity *pen, FLOAT tmStart, FLOAT) {
  DrawEnergy(*pen, pen->GetLerpedPlacement().pl_PositionVector, tmStart);
}

void Particles_GrowingSwirl(CEntity *pen, FLOAT fStretch, FLOAT tmStart) {
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  Particle_PrepareTexture(&texGrowingTwirl, PBT_ADDALPHA);
  Particle_SetTexturePart(SWIRL_PART, SWIRL_PART, 0, 0);
  const FLOAT fWhole = FadeRatio(tmNow, tmStart, tmStart + SWIRL_LIFE, SWIRL_FADE_IN, SWIRL_FADE_OUT);
  const EntityAxes ea(*pen);
  const FLOAT3D vX = ea.ea_vX * fStretch, vZ = ea.ea_vZ * fStretch;
  const FLOAT3D vCentre = pen->GetLerpedPlacement().pl_PositionVector + ea.ea_vY * fStretch * SWIRL_HEIGHT;
  for (INDEX i = 0; i < CT_SWIRL_SPRITES; i++) {
    const FLOAT fAge = tmNow - (tmStart - SWIRL_LEAD + SWIRL_STAGGER * (FLOAT)i);
    const FLOAT fFade = FadeRatio(fAge, 0.0f, 1.0f, SPRITE_FADE_IN, SPRITE_FADE_OUT);
    // Out of its second of life a sprite is not drawn at all; while the whole is faded out it is, clear.
    if (fFade == 0.0f) continue;
    FLOAT fSin, fCos;
    SinCos(SWIRL_TURN * fAge, fSin, fCos);
    const FLOAT fRadius = SWIRL_SPREAD * fAge;
    Particle_RenderSquare(vCentre + vX * (fRadius * fSin) + vZ * (fRadius * fCos), (fAge + 1.0f) * SWIRL_SIZE,
                          360.0f * RandomTime(i) + 360.0f * fAge,
                          RGBAToColor(SWIRL_RED, SWIRL_GREEN, SWIRL_BLUE, Saturated(255.0f * fFade * fWhole)), 1.0f);
  }
  Particle_Flush();
}

// The dust draws nothing and leaves the batch as it is.
void Particles_DisappearDust(CEntity *, FLOAT, FLOAT) {}

void Particles_LarvaEnergy(CEntity *pen, const FLOAT3D &vOffset) {
  // Counted from time 0, the cycles never begin nor end.
  DrawEnergy(*pen, pen->GetLerpedPlacement().pl_PositionVector + vOffset, 0.0f);
}

void Particles_RunAfterBurner(CEntity *pen, FLOAT tmEnd, FLOAT fStretch, INDEX iGradientType) {
  if (pen == nullptr) return;
  const FLOAT tmLeft = tmEnd - (FLOAT)_pTimer->GetLerpedCurrentTick();
  // Whole until six seconds before the end, then down to nothing at it; at and after the end the fade
  // stays at nothing (below it the byte would wrap round to a bright flame).
  const FLOAT fFade = tmLeft < RUN_FADE_TIME ? std::max(tmLeft / RUN_FADE_TIME, 0.0f) : 1.0f;
  const UBYTE ubFade = Saturated(255.0f * fFade);
  vl::particles::DrawAfterBurner(
      *pen, fStretch, iGradientType,
      {.abl_ubTrailAlpha = ubFade, .abl_colHead = RGBAToColor(255, 255, 255, ubFade), .abl_bHeadRow = FALSE});
}
