#include <Vorlund/Effects/Spinner.h>

VL_PROPERTIES(CSpinner,
  VL_PROPERTY(ENTITYPTR, 0x01, m_penSpun, "", 0, nullptr),
  VL_PROPERTY(FLOAT3D, 0x02, m_vRotationAngle, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x03, m_vLiftStep, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 0x04, m_tmEnd, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0x05, m_vLastVelocity, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(BOOL, 0x06, m_bImpulse, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x07, m_tmRest, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0A, m_tmStart, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0x0B, m_vForwardPush, "", 0, FLOAT3D(0, 0, 0)))
VL_NO_COMPONENTS(CSpinner)
VL_STATES(CSpinner,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitTick, 0x015c0001),
  VL_STEP(NextTick, 0x015c0002),
  VL_STEP(Seize, 0x015c0003),
  VL_STEP(EndSeizure, 0x015c0004),
  VL_STEP(WaitRest, 0x015c0005),
  VL_STEP(AfterRest, 0x015c0006),
  VL_STEP(Finish, 0x015c0007))
VL_CLASS_RECORD(CSpinner, vl::names::Spinner, "")

template VL_API void ClearToDefault<ESpinnerInit>(ESpinnerInit &);

namespace {
static_assert(ESpinnerInit::Code == 0x015C0000);
// The lift leans away from the twister's axis by at most this, in a random direction.
constexpr ANGLE MAX_LEAN = 30.0f;
// A player's rest that would be none still lasts a moment.
constexpr FLOAT MIN_REST = 0.01f;

BOOL IsThere(const CEntity *pen) { return pen != nullptr && !pen->IsDeleted(); }
}  // namespace

CMovableEntity *CSpinner::Spun() const {
  auto *pen = dynamic_cast<CMovableEntity *>(m_penSpun.ep_pen);
  return IsThere(pen) ? pen : nullptr;
}

// Nothing is touched unless all is there: what to seize, movable, and the twister whose axis the lift
// follows.
BOOL CSpinner::Main(const CEntityEvent &__eeInput) {
  const ESpinnerInit &eInit = vl::InitEvent<ESpinnerInit>(__eeInput);
  auto *penSpun = dynamic_cast<CMovableEntity *>(eInit.penSpun.ep_pen);
  const CEntity *penTwister = eInit.penTwister.ep_pen;
  if (!IsThere(penSpun) || !(penSpun->GetPhysicsFlags() & EPF_MOVABLE) || !IsThere(penTwister)) {
    Destroy();
    return vl::Done(*this, EVoid());
  }
  m_penSpun = penSpun;
  m_vRotationAngle = eInit.vRotationAngle;
  m_bImpulse = eInit.bImpulse;
  if (m_bImpulse) {
    m_tmRest = eInit.tmSpinTime - eInit.tmImpulseDuration;
    if (!(m_tmRest > 0)) m_tmRest = MIN_REST;
  }
  m_vForwardPush = FLOAT3D(0, 0, penSpun->en_vCurrentTranslationAbsolute.Length());
  InitAsVoid();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  m_tmEnd = tmNow + (m_bImpulse ? eInit.tmImpulseDuration : eInit.tmSpinTime);
  m_tmStart = tmNow;
  const FLOATmatrix3D &mTwister = penTwister->GetRotationMatrix();
  const FLOAT3D vUp(mTwister(1, 2), mTwister(2, 2), mTwister(3, 2));
  // Each draw in its own statement: the order of the draws is part of the behaviour.
  const ANGLE aHeading = FRnd() * 360.0f;
  const ANGLE aPitch = FRnd() * MAX_LEAN;
  FLOATmatrix3D mLean;
  MakeRotationMatrixFast(mLean, ANGLE3D(aHeading, aPitch, 0));
  m_vLiftStep = mLean * (vUp * eInit.fUpSpeed);
  return vl::GoOn(*this, stSeize);
}

// A velocity still as the spinner left it means nothing else moved the entity this tick (it is held
// against something, or nothing steers it): then it is pushed on instead of lifted further.
void CSpinner::SeizeTick(CMovableEntity &enSpun) {
  FLOAT3D &vVelocity = enSpun.en_vCurrentTranslationAbsolute;
  if (vVelocity == m_vLastVelocity && vVelocity != FLOAT3D(0, 0, 0)) {
    enSpun.SetDesiredTranslation(m_vForwardPush);
  } else {
    vVelocity += m_vLiftStep;
    m_vLastVelocity = vVelocity;
  }
  if (!m_bImpulse) enSpun.SetDesiredRotation(m_vRotationAngle);
}

// An entity destroyed meanwhile is left as it was: neither its spin nor its translation is stopped.
BOOL CSpinner::Seize(const CEntityEvent &__eeInput) {
  if ((FLOAT)_pTimer->CurrentTick() >= m_tmEnd) return vl::GoOn(*this, stEndSeizure);
  CMovableEntity *penSpun = Spun();
  if (penSpun == nullptr) {
    Destroy();
    return vl::Done(*this, EVoid());
  }
  SeizeTick(*penSpun);
  return vl::WaitFor(*this, CTimer::TickQuantum, stWaitTick);
}

BOOL CSpinner::WaitTick(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stNextTick); }

BOOL CSpinner::NextTick(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stSeize); }

BOOL CSpinner::EndSeizure(const CEntityEvent &__eeInput) {
  CMovableEntity *penSpun = Spun();
  if (penSpun != nullptr) penSpun->SetDesiredRotation(ANGLE3D(0, 0, 0));
  if (!m_bImpulse) return vl::GoOn(*this, stFinish);
  if (penSpun != nullptr) penSpun->SetDesiredTranslation(FLOAT3D(0, 0, 0));
  return vl::WaitFor(*this, m_tmRest, stWaitRest);
}

BOOL CSpinner::WaitRest(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAfterRest); }

BOOL CSpinner::AfterRest(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stFinish); }

BOOL CSpinner::Finish(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}
