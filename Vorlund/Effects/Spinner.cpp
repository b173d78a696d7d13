#include <Vorlund/Effects/Spinner.h>
#include <algorithm>

VL_PROPERTIES(CSpinner,
  VL_PROPERTY(ENTITYPTR, 1, m_penSpun, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 2, m_penTwister, "", 0, nullptr),
  VL_PROPERTY(FLOAT3D, 3, m_vRotationAngle, "", 0, FLOAT3D(0, 1, 0)),
  VL_PROPERTY(FLOAT, 4, m_tmSpinTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 5, m_fUpSpeed, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 6, m_bImpulse, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 7, m_tmImpulseDuration, "", 0, 0.0f))
VL_NO_COMPONENTS(CSpinner)
VL_STATES(CSpinner, VL_PROCEDURE(Main, 1), VL_STEP(WaitSpin, 0x015c0001))
VL_CLASS_RECORD(CSpinner, vl::names::Spinner, "")

template VL_API void ClearToDefault<ESpinnerInit>(ESpinnerInit &);

// Goes at once unless what it spins is there and movable; a player's spinner stays at least a moment.
BOOL CSpinner::Main(const CEntityEvent &__eeInput) {
  const ESpinnerInit &eInit = vl::InitEvent<ESpinnerInit>(__eeInput);
  m_penSpun = eInit.penSpun;
  m_penTwister = eInit.penTwister;
  m_vRotationAngle = eInit.vRotationAngle;
  m_tmSpinTime = eInit.tmSpinTime;
  m_fUpSpeed = eInit.fUpSpeed;
  m_bImpulse = eInit.bImpulse;
  m_tmImpulseDuration = eInit.tmImpulseDuration;
  InitAsVoid();
  if (m_penSpun == nullptr || m_penSpun->IsDeleted() || !(m_penSpun->GetPhysicsFlags() & EPF_MOVABLE)) {
    Destroy();
    return vl::Done(*this, EVoid());
  }
  return vl::WaitFor(*this, std::max(m_tmSpinTime, 0.01f), stWaitSpin);
}

// Nothing but the end of the spin time reaches a spinner: every other event is taken and dropped.
BOOL CSpinner::WaitSpin(const CEntityEvent &__eeInput) {
  vl::OnTimer(*this, __eeInput, [&] {
    Destroy();
    return vl::Done(*this, EVoid());
  });
  return TRUE;
}
