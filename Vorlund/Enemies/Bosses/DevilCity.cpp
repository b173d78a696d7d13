// The final boss's walk through the city along its devil markers, and the short waits its phases share
// to let an animation play out.
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/Devil.h>

namespace {
constexpr TIME tmTick = CTimer::TickQuantum;
// The stop from a walk (and the roar) is cut short so that what follows blends in before its end.
constexpr TIME tmEndCut = 0.1;
}  // namespace

// ---- the shared waits

BOOL CDevil::WaitCurrentAnim(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmTick, stMeasureAnimRest); }

// Two ticks before the end, so that what follows blends in as it ends; an end that near is not waited for.
BOOL CDevil::MeasureAnimRest(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    CModelObject &mo = *GetModelObject();
    const TIME tmRest = mo.GetCurrentAnimLength() - mo.GetPassedTime();
    // Times on the tick count as on it, whatever the rounding of the animation's length.
    if (tmRest <= tmTick + CTimer::TimeEpsilon) return vl::Done(*this);
    const TIME tmWait = tmRest - 2 * tmTick;
    if (tmWait < tmTick - CTimer::TimeEpsilon) return vl::Done(*this);
    return vl::WaitFor(*this, tmWait, stWaitForAnimNearEnd);
  });
}

BOOL CDevil::WaitForAnimNearEnd(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] { return vl::Done(*this); });
}

BOOL CDevil::StopWalking(const CEntityEvent &__eeInput) {
  return vl::GoOn(*this, GetModelObject()->GetAnim() == ANIM_WALK ? stLetWalkCycleEnd : stLetLastAnimEnd);
}

BOOL CDevil::LetWalkCycleEnd(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stWaitCurrentAnim, [&] {
    StartModelAnim(ANIM_WALK_STOP, AOF_SMOOTHCHANGE);
    return vl::WaitFor(*this, GetModelObject()->GetAnimLength(ANIM_WALK_STOP) - tmEndCut, stWaitForWalkStop);
  });
}

BOOL CDevil::WaitForWalkStop(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLetLastAnimEnd); }

BOOL CDevil::LetLastAnimEnd(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stWaitCurrentAnim, [&] { return vl::Done(*this); });
}
