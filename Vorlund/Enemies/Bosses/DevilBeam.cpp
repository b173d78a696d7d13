// The final boss's short scripted sequences outside the city walk: its wound under the space ship's
// beam, held for as long as the beam keeps hitting it, and the grabs that hang its weapons on it.
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/Devil.h>

namespace {

// An animation played to its end is left this much early, so that the next one blends in from it.
constexpr TIME tmBlendOut = 0.1f;
// The wound's hold lasts this long after the last beam hit.
constexpr TIME tmBeamHold = 0.1f;
// From the grab's start until the weapons are in its hands.
constexpr TIME tmGrab = 0.84f;
// An animation played once or held in a loop, each blending in from the pose before it; the voices
// of these sequences are positional.
constexpr ULONG ulOnce = AOF_SMOOTHCHANGE;
constexpr ULONG ulHeld = AOF_SMOOTHCHANGE | AOF_LOOPING;
constexpr SLONG slVoice = SOF_3D;
static_assert(ulOnce == 8 && ulHeld == 10 && slVoice == 2);

}  // namespace

BOOL CDevil::PlayToItsEnd(INDEX iAnim, SLONG slWait) {
  GetModelObject()->PlayAnim(iAnim, ulOnce);
  return vl::WaitFor(*this, GetAnimLength(iAnim) - tmBlendOut, slWait);
}

// ---- the beam

// The loop noted the first hit; the hits that come while the wound plays are noted here, so that they
// do not reach the loop, which would start the wound anew.
BOOL CDevil::HitBySpaceShipBeam(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stBeamWoundPlays); }

BOOL CDevil::BeamWoundPlays(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EHitBySpaceShipBeam>()) {
    m_tmHitBySpaceShipBeam = _pTimer->CurrentTick();
    return TRUE;
  }
  return vl::CallThen(*this, __eeInput, stSpaceShipBeamWound, [&] { return vl::Done(*this); });
}

BOOL CDevil::SpaceShipBeamWound(const CEntityEvent &__eeInput) {
  StopMoving();
  PlaySound(m_soSound, SOUND_WOUND, slVoice);
  return PlayToItsEnd(ANIM_WOUND_START, stWaitWoundStart);
}

BOOL CDevil::WaitWoundStart(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    GetModelObject()->PlayAnim(ANIM_WOUND_LOOP, ulHeld);
    return vl::WaitFor(*this, tmBeamHold, stHoldWound);
  });
}

// Every hit starts the hold's wait anew: it ends only once the beam has let go.
BOOL CDevil::HoldWound(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EHitBySpaceShipBeam>()) {
    m_tmHitBySpaceShipBeam = _pTimer->CurrentTick();
    return vl::WaitFor(*this, tmBeamHold, stHoldWound);
  }
  return vl::OnTimer(*this, __eeInput, [&] { return PlayToItsEnd(ANIM_WOUND_END, stWaitWoundEnd); });
}

BOOL CDevil::WaitWoundEnd(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    GetModelObject()->PlayAnim(ANIM_STAND, ulHeld);
    return vl::Done(*this);
  });
}

// ---- the grabs

// One grab: the animation that reaches for a set, the sound it makes and the voice that plays it, and
// whether the set is the upper one (the pyramid's), after which the fight chooses among five weapons.
struct CDevil::GrabRow {
  INDEX gr_iAnim;
  SLONG gr_idSound;
  CSoundObject CDevil::*gr_psoVoice;
  BOOL gr_bUpper;
};

namespace {
// On the marker's command the boss grabs the lower set with its main voice; entering the pyramid it
// grabs both sets, each with a voice of its own.
constexpr CDevil::GrabRow grLower = {.gr_iAnim = CDevil::ANIM_GRAB_WEAPONS_LOWER,
                                     .gr_idSound = CDevil::SOUND_GRAB_WEAPONS_LOWER,
                                     .gr_psoVoice = &CDevil::m_soSound, .gr_bUpper = FALSE};
constexpr CDevil::GrabRow agrAll[] = {
  {.gr_iAnim = CDevil::ANIM_GRAB_WEAPONS_LOWER, .gr_idSound = CDevil::SOUND_GRAB_WEAPONS_LOWER,
   .gr_psoVoice = &CDevil::m_soDevil2, .gr_bUpper = FALSE},
  {.gr_iAnim = CDevil::ANIM_GRAB_WEAPONS_UPPER, .gr_idSound = CDevil::SOUND_GRAB_WEAPONS_UPPER,
   .gr_psoVoice = &CDevil::m_soDevil3, .gr_bUpper = TRUE},
};

}  // namespace

// A grab reaches for its set once it has stopped walking.
BOOL CDevil::ReachForWeapons(const GrabRow &gr, SLONG slAwait) {
  GetModelObject()->PlayAnim(gr.gr_iAnim, ulOnce);
  return vl::GoOn(*this, slAwait);
}

// The sound comes once the reach has begun; the weapons are in its hands a moment later.
BOOL CDevil::AwaitReach(const CEntityEvent &__eeInput, const GrabRow &gr, SLONG slWait) {
  return vl::CallThen(*this, __eeInput, stWaitUntilScheduledAnimStarts, [&] {
    PlaySound(this->*gr.gr_psoVoice, gr.gr_idSound, slVoice);
    return vl::WaitFor(*this, tmGrab, slWait);
  });
}

void CDevil::TakeWeapons(const GrabRow &gr) {
  if (gr.gr_bUpper) {
    AttachUpperWeapons();
    m_bHasUpperWeapons = TRUE;
  } else {
    AttachLowerWeapons();
  }
}

// Armed, it walks on.
BOOL CDevil::WalkOnArmed(SLONG slAwait) {
  WalkingAnim();
  return vl::GoOn(*this, slAwait);
}

BOOL CDevil::AwaitWalkArmed(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stWaitUntilScheduledAnimStarts, [&] { return vl::Done(*this); });
}

BOOL CDevil::GrabLowerWeapons(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStopBeforeLowerGrab); }
BOOL CDevil::StopBeforeLowerGrab(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stStopWalking, [&] { return ReachForWeapons(grLower, stAwaitLowerReach); });
}
BOOL CDevil::AwaitLowerReach(const CEntityEvent &__eeInput) { return AwaitReach(__eeInput, grLower, stLowerGrab); }
BOOL CDevil::LowerGrab(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    TakeWeapons(grLower);
    return WalkOnArmed(stAwaitWalkAfterLowerGrab);
  });
}
BOOL CDevil::AwaitWalkAfterLowerGrab(const CEntityEvent &__eeInput) { return AwaitWalkArmed(__eeInput); }

BOOL CDevil::GrabAllWeapons(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStopBeforeGrabbingAll); }
BOOL CDevil::StopBeforeGrabbingAll(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stStopWalking, [&] { return ReachForWeapons(agrAll[0], stAwaitFirstReach); });
}
BOOL CDevil::AwaitFirstReach(const CEntityEvent &__eeInput) { return AwaitReach(__eeInput, agrAll[0], stFirstGrab); }
BOOL CDevil::FirstGrab(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    TakeWeapons(agrAll[0]);
    return ReachForWeapons(agrAll[1], stAwaitSecondReach);
  });
}
BOOL CDevil::AwaitSecondReach(const CEntityEvent &__eeInput) { return AwaitReach(__eeInput, agrAll[1], stSecondGrab); }
BOOL CDevil::SecondGrab(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    TakeWeapons(agrAll[1]);
    return WalkOnArmed(stAwaitWalkAfterGrabbingAll);
  });
}
BOOL CDevil::AwaitWalkAfterGrabbingAll(const CEntityEvent &__eeInput) { return AwaitWalkArmed(__eeInput); }

// ---- the two poses of the fight

BOOL CDevil::Celebrate(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStopBeforeCelebrating); }
BOOL CDevil::StopBeforeCelebrating(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stStopWalking, [&] {
    PlaySound(m_soSound, SOUND_CELEBRATE01, slVoice);
    return PlayToItsEnd(ANIM_CELEBRATE, stWaitCelebration);
  });
}
BOOL CDevil::WaitCelebration(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}

// A walk ends in its stopping animation, a stand at its end; any other pose is the attack's to cut.
BOOL CDevil::StopWalkingBeforeAttack(const CEntityEvent &__eeInput) {
  const INDEX iAnim = GetModelObject()->GetAnim();
  if (iAnim == ANIM_WALK || iAnim == ANIM_WALK_START) return vl::GoOn(*this, stEndWalkBeforeAttack);
  if (iAnim == ANIM_STAND) return vl::GoOn(*this, stEndStandBeforeAttack);
  return vl::Done(*this);
}
BOOL CDevil::EndWalkBeforeAttack(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stWaitCurrentAnim, [&] {
    StartModelAnim(ANIM_WALK_STOP, ulOnce);
    return vl::WaitFor(*this, GetAnimLength(ANIM_WALK_STOP) - tmBlendOut, stStopBeforeAttack);
  });
}
BOOL CDevil::StopBeforeAttack(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}
BOOL CDevil::EndStandBeforeAttack(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stWaitCurrentAnim, [&] { return vl::Done(*this); });
}
