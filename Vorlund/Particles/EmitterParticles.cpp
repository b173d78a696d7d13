// The renderers an emitter hands itself to by its type: the air elemental's blow, the summoner's staff and the
// fireworks. Each draws the emitter's live particles where they are between their last two steps, coloured
// by their age along a gradient row; nothing changes, nothing is kept between frames.
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/Emiter.h>
#include <Vorlund/Particles/ParticleMath.h>
#include <cmath>

namespace {

using vl::particles::GradientColumn;
using vl::particles::GradientRow;
using vl::particles::RandomPosition;
using vl::particles::Row;
using vl::particles::TimeBase;

// The colour rows the staff and the fireworks read are 256 texels long.
constexpr FLOAT LAST_TEXEL = 255.0f;
// The fireworks run through their row twice over their life, wrapping on the row's last texel.
constexpr FLOAT FIREWORK_CYCLES = 2.0f;
constexpr INDEX FIREWORK_WRAP = 255;
// A blow puff's random row follows from its birth time.
constexpr FLOAT BLOW_TIME_SCALE = 123345.0f;
constexpr INDEX BLOW_CELL = 128;
constexpr INDEX CT_BLOW_PUFFS = 3;
constexpr FLOAT BLOW_ALPHA = 0.75f;
// Its size from its stretch: 1.5 at its birth to 3 at the end of its life.
constexpr FLOAT BLOW_GROWTH = 1.5f, BLOW_START = 1.5f;

// Where a particle is, and how it is turned, at the render between its last two steps.
struct Between {
  FLOAT3D bt_vPos;
  FLOAT bt_fRot;
  Between(const CEmittedParticle &ep, FLOAT f)
      : bt_vPos(vl::particles::Lerp(ep.ep_vLastPos, ep.ep_vPos, f)),
        bt_fRot(f == 0.0f   ? ep.ep_fLastRot
                : f == 1.0f ? ep.ep_fRot
                            : ep.ep_fLastRot + f * (ep.ep_fRot - ep.ep_fLastRot)) {}
};

// The fraction of its life a particle has lived at the render.
FLOAT LifeRatio(const CEmittedParticle &ep, FLOAT tmNow) { return (tmNow - ep.ep_tmBirth) / ep.ep_tmLife; }

// Records 0 to the used count less 1, live ones only: fn(record, where it is).
template <class Fn> void ForEveryLive(const CEmiter &em, Fn &&fn) {
  const FLOAT f = _pTimer->GetLerpFactor();
  for (INDEX i = 0; i < em.Count(); i++) {
    const CEmittedParticle &ep = em[i];
    if (ep.ep_tmBirth < 0) continue;
    fn(ep, Between(ep, f));
  }
}

FLOAT Now() { return (FLOAT)_pTimer->GetLerpedCurrentTick(); }

}  // namespace

void Particles_SummonerStaff(CEmiter &em) {
  const FLOAT tmNow = Now();
  const GradientRow grColour(texSummonerStaffGradient);
  Particle_PrepareTexture(&texItemStar01, PBT_ADDALPHA);
  Particle_SetTexturePart(512, 512, 0, 0);
  // Older than its life it keeps the last colour; born in the future, the first.
  ForEveryLive(em, [&](const CEmittedParticle &ep, const Between &bt) {
    const INDEX iTexel = vl::TruncToIndex(Clamp(LifeRatio(ep, tmNow) * LAST_TEXEL, 0.0f, LAST_TEXEL));
    Particle_RenderSquare(bt.bt_vPos, ep.ep_fSize, bt.bt_fRot, grColour.Texel(iTexel));
  });
  Particle_Flush();
}

void Particles_AirElementalBlow(CEmiter &em) {
  const FLOAT tmNow = Now();
  const FLOAT f = _pTimer->GetLerpFactor();
  const GradientRow grRamp(texTwisterGradient);
  Particle_PrepareTexture(&texTwister, PBT_BLEND);
  for (INDEX i = 0; i < em.Count(); i++) {
    const CEmittedParticle &ep = em[i];
    // The row of a birth time hours into a game, or of an empty slot's negative one, is still a row.
    const INDEX iRow = Row(TimeBase(ep.ep_tmBirth, BLOW_TIME_SCALE));
    // Even an empty slot sets its cell.
    Particle_SetTexturePart(BLOW_CELL, BLOW_CELL, iRow % CT_BLOW_PUFFS + 1, 0);
    if (ep.ep_tmBirth < 0) continue;
    const FLOAT fRatio = Clamp(LifeRatio(ep, tmNow), 0.0f, 1.0f);
    const COLOR colHue = grRamp.Texel(vl::TruncToIndex((RandomPosition(iRow)(3) + 0.5f) * 1024.0f));
    const UBYTE ubAlpha = (UBYTE)vl::TruncToIndex(BLOW_ALPHA * (FLOAT)grRamp.Alpha(GradientColumn(fRatio)));
    const Between bt(ep, f);
    Particle_RenderSquare(bt.bt_vPos, (BLOW_GROWTH * fRatio + BLOW_START) * ep.ep_fSize, bt.bt_fRot,
                          (colHue & 0xFFFFFF00u) | ubAlpha);
  }
  Particle_Flush();
}

void Particles_Fireworks01(CEmiter &em) {
  const FLOAT tmNow = Now();
  const GradientRow grColour(texFireworks01Gradient, em.em_iGradientRow);
  const COLOR colMultiply = em.em_colMultiply;
  Particle_PrepareTexture(&texItemStar01, PBT_ADDALPHA);
  Particle_SetTexturePart(512, 512, 0, 0);
  ForEveryLive(em, [&](const CEmittedParticle &ep, const Between &bt) {
    // Particles are born up to two ticks ahead of the render, so the texel wraps below 0 as above the
    // row's end, rather than reading before the row.
    INDEX iTexel = vl::TruncToIndex(FIREWORK_CYCLES * LifeRatio(ep, tmNow) * LAST_TEXEL) % FIREWORK_WRAP;
    if (iTexel < 0) iTexel += FIREWORK_WRAP;
    Particle_RenderSquare(bt.bt_vPos, ep.ep_fSize, bt.bt_fRot,
                          MulColors(grColour.Texel(iTexel), MulColors(ep.ep_col, colMultiply)));
  });
  Particle_Flush();
}
