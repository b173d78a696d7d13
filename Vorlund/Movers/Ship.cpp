/*
 * Sails a brush hull along a chain of ship markers while it rocks from side to side, and plays the
 * animations of a separate sail entity. Two flows run side by side: the states decide when the
 * ship sets out and when the sail moves, while PreMoving steers the hull by setting its desired
 * speeds. They meet in m_bMoving, which StartSailing and StopSailing switch, and in EHarbor, which
 * the steering sends to the states on reaching a harbor. Markers also change speed, turning and
 * rocking on the way.
 */
#include <Vorlund/Movers/Ship.h>
#include <Vorlund/Movers/ShipMarker.h>
#include <Vorlund/World/Marker.h>
#include <algorithm>
#include <cmath>

namespace {
constexpr TIME tmStartUpWait = 0.1f;
// A hull that turns and sails in step with the game clock, by its own frame, pushing what is in its way.
constexpr ULONG ulPhysics = EPF_ONBLOCK_PUSH | EPF_RT_SYNCHRONIZED | EPF_MOVABLE;
// The build fails if the combined bits of the flags ever come out differently.
static_assert(ulPhysics == 0x80000210);
// A marker counts as reached within this many ticks of sailing.
constexpr FLOAT fReachTicks = 5.0f;
// The rocking never turns slower than this, so that it turns back at the ends of its swing.
constexpr FLOAT fLeastRocking = 2.0f;
constexpr FLOAT fBlockDamage = 10.0f;
}  // namespace

template VL_API void ClearToDefault<EHarbor>(EHarbor &);

VL_PROPERTIES(CShip,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Ship")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(ENTITYPTR, 3, m_penTarget, "Target", 'T', nullptr),
  VL_PROPERTY(FLOAT, 4, m_fSpeed, "Speed [m/s]", 'S', 10.0f),
  VL_PROPERTY(FLOAT, 5, m_fRotation, "Rotation [deg/s]", 'R', 30.0f),
  VL_PROPERTY(FLOAT, 6, m_fRockingV, "Rocking V", 'V', 10.0f),
  VL_PROPERTY(FLOAT, 7, m_fRockingA, "Rocking A", 'A', 10.0f),
  VL_PROPERTY(FLOAT, 8, m_fAcceleration, "Acceleration", 'C', 10.0f),
  VL_PROPERTY(BOOL, 10, m_bMoving, "", 0, TRUE),
  VL_PROPERTY(FLOAT, 11, m_fRockDirection, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 12, m_fKeptValue, "", 0, 3.0e38f),
  VL_PROPERTY(ENTITYPTR, 20, m_penSail, "Sail", 'L', nullptr),
  VL_PROPERTY(ANIMATION, 21, m_iSailUpAnim, "Sail roll-up anim", 0, 0),
  VL_PROPERTY(ANIMATION, 22, m_iSailDownAnim, "Sail roll-down anim", 0, 0),
  VL_PROPERTY(ANIMATION, 23, m_iSailSailingAnim, "Sail sailing anim", 0, 0),
  VL_PROPERTY(ANIMATION, 24, m_iSailWavingAnim, "Sail wawing anim", 0, 0),
  VL_PROPERTY(FLOAT, 30, m_fRockingVStart, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 31, m_fRockingAStart, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 32, m_fRockingVEnd, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 33, m_fRockingAEnd, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 34, m_tmRockingBlend, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 35, m_tmRockingBlendStart, "", 0, -1.0f))
VL_NO_COMPONENTS(CShip)
// 0x00670000 is the code of EHarbor, not a state.
VL_STATES(CShip,
  VL_PROCEDURE(Main, 1),
  VL_STEP(StartUpWait, 0x0067000b),
  VL_STEP(CheckSail, 0x0067000c),
  VL_STEP(MainWait, 0x0067000d),
  VL_STEP(VoyageOver, 0x0067000e),
  VL_PROCEDURE(Voyage, 0x00670001),
  VL_STEP(RollDownWait, 0x00670002),
  VL_STEP(WaveSail, 0x00670003),
  VL_STEP(WaitForStart, 0x00670004),
  VL_STEP(SetSail, 0x00670005),
  VL_STEP(WaitForHarbor, 0x00670006),
  VL_STEP(InHarbor, 0x00670007),
  VL_STEP(RollUpSail, 0x00670008),
  VL_STEP(WaitForTrigger, 0x00670009),
  VL_STEP(SetOutAgain, 0x0067000a))
VL_CLASS_RECORD(CShip, vl::names::Ship, "Thumbnails\\Ship.tbn")

const CTString &CShip::GetDescription() const { return CMarker::DescribeTarget(m_strDescription, m_penTarget); }

BOOL CShip::MovesByTargetedRoute(CTString &strTargetProperty) const { return CMarker::TargetedRoute(strTargetProperty); }

BOOL CShip::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\ShipMarker.ecl");
}

// The editor lists the sail's animations for the four sail properties.
CAnimData *CShip::GetAnimData(SLONG slPropertyOffset) {
  const BOOL bSailAnim = slPropertyOffset == (SLONG)offsetof(CShip, m_iSailUpAnim) ||
                         slPropertyOffset == (SLONG)offsetof(CShip, m_iSailDownAnim) ||
                         slPropertyOffset == (SLONG)offsetof(CShip, m_iSailSailingAnim) ||
                         slPropertyOffset == (SLONG)offsetof(CShip, m_iSailWavingAnim);
  CModelObject *pmo = m_penSail != nullptr ? m_penSail->GetModelObject() : nullptr;
  // The sail's data is used only for these four properties and only if the sail has a model;
  // everything else goes to the base class.
  if (bSailAnim && pmo != nullptr) return pmo->GetData();
  return CMovableBrushEntity::GetAnimData(slPropertyOffset);
}

void CShip::PreMoving() {
  // Steering comes first so that the base class already works with this tick's desired speeds.
  SteerShip();
  CMovableBrushEntity::PreMoving();
}

ANGLE CShip::WrapAndClampAngle(ANGLE a, ANGLE aLimit) {
  // Brings the angle into the range from -180 up to but not including 180, so that the ship turns
  // the short way. The inner remainder may be negative, hence the added 360 and the second
  // remainder. For 350 the steps give 170, 530, 170 and at last -10; for -200 they give -20, 340,
  // 340 and 160.
  a = std::fmod(std::fmod(a + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f;
  if (a < -aLimit) return -aLimit;
  if (a > aLimit) return aLimit;
  return a;
}

FLOAT CShip::RockingSpeed() {
  // A blend runs only until its length has passed since the marker that began it. With the default
  // start of -1 and length of 1, t is already 1 at time 0, so no blend runs before the first
  // marker.
  const FLOAT t = (FLOAT)(_pTimer->CurrentTick() - m_tmRockingBlendStart);
  if (t < m_tmRockingBlend) {
    // Going from 10 to 20 over 4 seconds, f is 0.25 after one second and the value is 12.5.
    const FLOAT f = t / m_tmRockingBlend;
    m_fRockingV = m_fRockingVStart + f * (m_fRockingVEnd - m_fRockingVStart);
    m_fRockingA = m_fRockingAStart + f * (m_fRockingAEnd - m_fRockingAStart);
  }
  // The hull then stays at whatever bank it has; this also keeps the least speed below from
  // rocking it.
  if (m_fRockingV == 0) return 0;
  const FLOAT fBank = GetPlacement().pl_OrientationAngle(3);
  // The swing is fastest when upright and slows toward the ends. With m_fRockingA and m_fRockingV
  // both 10, bank 0 gives 100 degrees a second, bank 6 gives 80 and bank 10 gives 0. The lower
  // bound of 0 keeps the root valid when the bank has gone past m_fRockingA.
  const FLOAT fSpeed = std::sqrt(std::max(m_fRockingA * m_fRockingA - fBank * fBank, 0.0f)) * m_fRockingV;
  // The direction flips only while the hull is still leaning further out. Without the second
  // condition it would flip back on the next tick, while still near the end of the swing.
  if (fSpeed < fLeastRocking && fBank * m_fRockDirection > 0) m_fRockDirection = -m_fRockDirection;
  return m_fRockDirection * std::max(fSpeed, fLeastRocking);
}

// Sets the desired speeds for one tick from the position of the current marker. ReachMarker calls
// back with FALSE, so one call passes at most one marker; otherwise markers lying close together
// in a ring could recurse without end.
void CShip::SteerShip(BOOL bMayReach) {
  // A ship at rest or without a target still rocks; only the heading speed is zero.
  if (!m_bMoving || m_penTarget == nullptr) {
    SetDesiredRotation(ANGLE3D(0, 0, RockingSpeed()));
    return;
  }
  const FLOAT3D vToTarget = m_penTarget->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector;
  const FLOAT fDistance = vToTarget.Length();
  // The reach grows with speed: at 10 m/s and a tick of 0.05 s it would be 2.5 m. The distance
  // includes height although only the heading is steered, so markers should lie near the hull's
  // own level.
  if (m_fSpeed * fReachTicks * (FLOAT)CTimer::TickQuantum > fDistance) {
    if (bMayReach) {
      ReachMarker();
    } else {
      SetDesiredRotation(ANGLE3D(0, 0, RockingSpeed()));
    }
    return;
  }
  ANGLE3D aToTarget;
  DirectionVectorToAngles(vToTarget / fDistance, aToTarget);
  // The remaining angle itself serves as the turning speed, up to m_fRotation. With a limit of 30,
  // being 90 degrees off turns at 30 degrees a second and being 10 off turns at 10, so the turn
  // eases out.
  const ANGLE aHeadingSpeed = WrapAndClampAngle(aToTarget(1) - GetPlacement().pl_OrientationAngle(1), m_fRotation);
  SetDesiredRotation(ANGLE3D(aHeadingSpeed, 0, RockingSpeed()));
  // Forward is the negative third axis of the hull's own frame, so turning the hull also turns its
  // course.
  SetDesiredTranslation(FLOAT3D(0, 0, -m_fSpeed));
  en_fAcceleration = m_fAcceleration;
  en_fDeceleration = m_fAcceleration;
}

void CShip::ReachMarker() {
  CShipMarker *psm = vl::OfClass<CShipMarker>(m_penTarget);
  // Main checks only the first target; the later ones come from the markers, so a target of
  // another class ends the route here.
  if (psm == nullptr) {
    StopSailing();
    return;
  }
  CEntity *penNext = psm->m_penTarget;
  // A harbor stops the ship but does not end the method: the marker's settings and the next target
  // are still taken, so that the next departure heads onward.
  if (psm->m_bHarbor) {
    StopSailing();
    SendEvent(EHarbor());
  }
  // The last marker of a route stops the ship, and its settings are not applied. Unless it is also
  // a harbor no EHarbor is sent, and the voyage stays in WaitForHarbor.
  if (penNext == nullptr) {
    StopSailing();
    return;
  }
  // A negative value in a marker means that the ship keeps what it has; zero is a real setting.
  if (psm->m_fSpeed >= 0) m_fSpeed = psm->m_fSpeed;
  if (psm->m_fRotation >= 0) m_fRotation = psm->m_fRotation;
  if (psm->m_fAcceleration >= 0) m_fAcceleration = psm->m_fAcceleration;
  // The blend starts from the present values, so a marker reached in the middle of an earlier
  // blend causes no jump.
  m_fRockingVStart = m_fRockingV;
  m_fRockingAStart = m_fRockingA;
  m_fRockingVEnd = psm->m_fRockingV >= 0 ? psm->m_fRockingV : m_fRockingV;
  m_fRockingAEnd = psm->m_fRockingA >= 0 ? psm->m_fRockingA : m_fRockingA;
  m_tmRockingBlend = psm->m_tmRockingChange;
  m_tmRockingBlendStart = (FLOAT)_pTimer->CurrentTick();
  // A change of no time would never blend: the marker's rocking holds at once.
  if (!(m_tmRockingBlend > 0)) {
    m_fRockingV = m_fRockingVEnd;
    m_fRockingA = m_fRockingAEnd;
  }
  m_penTarget = penNext;
  // After a harbor m_bMoving is already off, so this call only rocks the hull; otherwise it turns
  // toward the new target within the same tick.
  SteerShip(FALSE);
}

void CShip::StartSailing() {
  m_bMoving = TRUE;
  SteerShip();
}

void CShip::StopSailing() {
  m_bMoving = FALSE;
  // The rocking part is kept, so the hull does not jerk upright or freeze when it stops.
  SetDesiredRotation(ANGLE3D(0, 0, GetDesiredRotation()(3)));
  SetDesiredTranslation(FLOAT3D(0, 0, 0));
}

void CShip::PlaySail(INDEX iAnim, ULONG ulFlags) {
  CModelObject *pmo = m_penSail != nullptr ? m_penSail->GetModelObject() : nullptr;
  if (pmo != nullptr) pmo->PlayAnim(iAnim, ulFlags);
}

BOOL CShip::Main(const CEntityEvent &__eeInput) {
  InitAsBrush();
  SetPhysicsFlags(ulPhysics);
  SetCollisionFlags(ECF_BRUSH_SOLID);
  ForceFullStop();
  // The engine moves the hull from the first tick on: it rocks where it lies until it is started.
  m_bMoving = FALSE;
  // An unsuitable target or sail is cleared with a warning. The steering then treats the ship as
  // having no route, and CheckSail ends the states if there is no sail.
  if (m_penTarget != nullptr && !m_penTarget->IsOfClass(vl::names::ShipMarker)) {
    WarningMessage("Target '%s' is not of ShipMarker class!", m_penTarget->GetName().c_str());
    m_penTarget = nullptr;
  }
  if (m_penSail != nullptr && m_penSail->GetRenderType() != RT_MODEL) {
    WarningMessage("Sail '%s' is not a model!", m_penSail->GetName().c_str());
    m_penSail = nullptr;
  }
  return vl::WaitFor(*this, tmStartUpWait, stStartUpWait);
}

BOOL CShip::StartUpWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stCheckSail); }

// Without a sail the ship does nothing more.
BOOL CShip::CheckSail(const CEntityEvent &__eeInput) {
  if (m_penSail == nullptr) {
    WarningMessage("Ship will not work without a valid sail!");
    return vl::Done(*this);
  }
  return vl::WaitForEvents(*this, stMainWait);
}

// The voyage's waits leave blocks to this one, so whatever blocks the ship is hurt at every stage.
BOOL CShip::MainWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBlock>()) {
    const EBlock &eBlock = __eeInput.As<EBlock>();
    // A block is taken even if the blocker is gone, so it never reaches the call that starts the
    // voyage.
    if (eBlock.penOther != nullptr) {
      InflictDirectDamage(eBlock.penOther, this, DMT_BRUSH, fBlockDamage, FLOAT3D(0, 0, 0), eBlock.plCollision.Normal());
    }
    return TRUE;
  }
  return vl::CallThen(*this, __eeInput, stVoyage, stVoyageOver);
}

// The voyage never returns.
BOOL CShip::VoyageOver(const CEntityEvent &__eeInput) { return TRUE; }

BOOL CShip::Voyage(const CEntityEvent &__eeInput) {
  PlaySail(m_iSailDownAnim, AOF_ONCE);
  CModelObject *pmo = m_penSail != nullptr ? m_penSail->GetModelObject() : nullptr;
  // With no sail model the wait is zero, so the voyage goes on instead of depending on an
  // animation.
  return vl::WaitFor(*this, pmo != nullptr ? (TIME)pmo->GetAnimLength(m_iSailDownAnim) : 0.0, stRollDownWait);
}

BOOL CShip::RollDownWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stWaveSail); }

BOOL CShip::WaveSail(const CEntityEvent &__eeInput) {
  PlaySail(m_iSailWavingAnim, AOF_LOOPING);
  return vl::WaitForEvents(*this, stWaitForStart);
}

// A start, or a player's touch.
BOOL CShip::WaitForStart(const CEntityEvent &__eeInput) {
  auto SetOut = [&] {
    UnsetTimer();
    return vl::GoOn(*this, stSetSail);
  };
  if (__eeInput.Is<ETouch>()) {
    CEntity *penOther = __eeInput.As<ETouch>().penOther;
    // Returning FALSE leaves the touch of anything but a player untaken, and the ship keeps
    // waiting.
    if (penOther == nullptr || !penOther->IsDerivedFromClass(vl::names::PlayerEntity)) return FALSE;
    return SetOut();
  }
  return vl::OnEvent<EStart>(*this, __eeInput, SetOut);
}

BOOL CShip::SetSail(const CEntityEvent &__eeInput) {
  PlaySail(m_iSailSailingAnim, AOF_ONCE);
  // The flag is set and the first steering done before the state begins to wait for a harbor.
  StartSailing();
  return vl::WaitForEvents(*this, stWaitForHarbor);
}

BOOL CShip::WaitForHarbor(const CEntityEvent &__eeInput) {
  return vl::OnEvent<EHarbor>(*this, __eeInput, [&] {
    UnsetTimer();
    return vl::GoOn(*this, stInHarbor);
  });
}

BOOL CShip::InHarbor(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stRollUpSail); }

BOOL CShip::RollUpSail(const CEntityEvent &__eeInput) {
  PlaySail(m_iSailUpAnim, AOF_ONCE);
  // The roll-up is not waited for, so a trigger can come while it still plays.
  return vl::WaitForEvents(*this, stWaitForTrigger);
}

BOOL CShip::WaitForTrigger(const CEntityEvent &__eeInput) {
  return vl::OnEvent<ETrigger>(*this, __eeInput, [&] {
    UnsetTimer();
    return vl::GoOn(*this, stSetOutAgain);
  });
}

// The voyage starts over with the sail rolled down.
BOOL CShip::SetOutAgain(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stVoyage); }
