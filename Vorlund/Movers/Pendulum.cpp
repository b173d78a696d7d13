#include <Vorlund/Movers/Pendulum.h>
#include <Vorlund/Common/ActiveProcedures.h>
#include <Vorlund/Common/Finite.h>
#include <Vorlund/Common/Saturated.h>
#include <cmath>

namespace {
// Beyond this banking the brush counts as swinging, and its placement is interpolated again.
constexpr ANGLE aSwinging = 1.0f;
// The sign of a value: 1, -1 or 0.
FLOAT Sign(FLOAT f) { return f > 0 ? 1.0f : (f < 0 ? -1.0f : 0.0f); }
}  // namespace

VL_PROPERTIES(CPendulum,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Pendulum")),
  VL_PROPERTY(BOOL, 2, m_bDynamicShadows, "Dynamic shadows", 0, FALSE),
  VL_PROPERTY(FLOAT, 3, m_fMaxAngle, "Maximum angle", 0, 60.0f),
  VL_PROPERTY(FLOAT, 5, m_fSpeed, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 6, m_fDampFactor, "Damp factor", 0, 0.9f),
  VL_PROPERTY(FLOAT, 7, m_fPendulumFactor, "Pendulum factor", 0, 1.0f),
  VL_PROPERTY(FLOAT, 8, m_fDamageImpulseFactor, "Damage impulse factor", 0, 0.01f),
  VL_PROPERTY(FLOAT, 9, m_fImpulseOnTrigger, "Impulse on trigger", 0, 10.0f),
  VL_PROPERTY(BOOL, 10, m_bActive, "Active", 'A', TRUE))
VL_NO_COMPONENTS(CPendulum)
VL_STATES(CPendulum,
  VL_PROCEDURE(Main, 1),
  VL_STEP(Swinging, 0x006a0000),
  VL_STEP(EndMain, 0x006a0001))
VL_CLASS_RECORD(CPendulum, vl::names::Pendulum, "Thumbnails\\Pendulum.tbn")

// The constants act per tick, so the decay and the pull back follow the tick rate.
void CPendulum::PostMoving() {
  CMovableBrushEntity::PostMoving();
  const ANGLE aBanking = GetPlacement().pl_OrientationAngle(3);
  FLOAT fSpeed = vl::FloatOr(m_fSpeed * m_fDampFactor - aBanking * m_fPendulumFactor,
                             (DOUBLE)m_fSpeed * m_fDampFactor - (DOUBLE)aBanking * m_fPendulumFactor);
  // Beyond the maximum it is only ever pulled back, never driven further out.
  if (std::fabs(aBanking) > m_fMaxAngle && Sign(fSpeed) == Sign(aBanking)) fSpeed = 0;
  m_fSpeed = fSpeed;
  SetDesiredRotation(ANGLE3D(0, 0, m_fSpeed));
  if (std::fabs(aBanking) > aSwinging) SetFlags(GetFlags() & ~ENF_INRENDERING);
}

// A blow across the pendulum pushes it; one along its heading does not. It takes no health.
void CPendulum::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                              const FLOAT3D &vDirection) {
  if (!m_bActive) return;
  const FLOAT3D vSide = GetHeadingDirection(-90.0f);
  m_fSpeed = vl::FloatOr(m_fSpeed + fDamageAmmount * m_fDamageImpulseFactor * (vDirection % vSide),
                         (DOUBLE)m_fSpeed + (DOUBLE)fDamageAmmount * m_fDamageImpulseFactor * (vDirection % vSide));
  SetDesiredRotation(ANGLE3D(0, 0, m_fSpeed));
}

BOOL CPendulum::Main(const CEntityEvent &__eeInput) {
  InitAsBrush();
  SetPhysicsFlags(EPF_BRUSH_PUSHING);
  SetCollisionFlags(ECF_BRUSH_SOLID);
  SetFlags(GetFlags() & ~ENF_ZONING);
  SetFlags(m_bDynamicShadows ? GetFlags() | ENF_DYNAMICSHADOWS : GetFlags() & ~ENF_DYNAMICSHADOWS);
  return vl::WaitForEvents(*this, stSwinging);
}

BOOL CPendulum::Swinging(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) return TRUE;
  if (vl::active::Switched(*this, __eeInput)) return TRUE;
  if (__eeInput.Is<ETrigger>()) {
    if (m_bActive) {
      m_fSpeed = vl::SaturatedSum(m_fSpeed, m_fImpulseOnTrigger);
      AddToMovers();
    }
    return TRUE;
  }
  return FALSE;
}

// Never reached: the swing has no end.
BOOL CPendulum::EndMain(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this);
}
