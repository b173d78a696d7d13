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

}  // namespace

BOOL CDevil::PlayToItsEnd(INDEX iAnim, SLONG slWait) {
  GetModelObject()->PlayAnim(iAnim, AOF_SMOOTHCHANGE);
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
  PlaySound(m_soSound, SOUND_WOUND, SOF_3D);
  return PlayToItsEnd(ANIM_WOUND_START, stWaitWoundStart);
}

BOOL CDevil::WaitWoundStart(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    GetModelObject()->PlayAnim(ANIM_WOUND_LOOP, AOF_SMOOTHCHANGE | AOF_LOOPING);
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
    GetModelObject()->PlayAnim(ANIM_STAND, AOF_SMOOTHCHANGE | AOF_LOOPING);
    return vl::Done(*this);
  });
}
