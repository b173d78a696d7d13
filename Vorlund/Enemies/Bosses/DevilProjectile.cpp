// The devil projectile's tables and record, its start, its homing flight and its blow.
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Enemies/Bosses/DevilProjectile.h>
#include <cmath>

namespace {
constexpr ULONG ulPhysics = EPF_PROJECTILE_FLYING;
constexpr ULONG ulCollision = ECF_PROJECTILE_MAGIC;
static_assert(ulPhysics == 0xA0000204 && ulCollision == 0x00238C04);
constexpr ULONG ulLightFlags = LSF_NOSHADOW | LSF_DYNAMIC;
static_assert(ulLightFlags == 0xA0);
constexpr FLOAT fLightHotSpot = 0.0f;
constexpr FLOAT fLightFallOff = 5.0f;
constexpr COLOR colLight = 0x00808000;

constexpr TIME tmIgnoreLauncher = 1.0;
constexpr FLOAT fFlyTime = 15.0f;
constexpr TIME tmCycle = 0.1;
constexpr FLOAT fSpeed = 30.0f;
constexpr FLOAT fAimUp = 2.0f;
// Beyond this heading error it turns at the full rate; within it the rate falls off linearly to 0.
constexpr FLOAT fFullTurn = 200.0f;
constexpr FLOAT fFullTurnFrom = 20.0f;
constexpr FLOAT fTurnPerDegree = 10.0f;
static_assert(fFullTurnFrom * fTurnPerDegree == fFullTurn, "the rate runs on at the edge of the band");
constexpr INDEX dmtBlow = DMT_PROJECTILE;
static_assert(dmtBlow == 2);
constexpr FLOAT fBlow = 15.0f;
// Closer than this a direction is none.
constexpr FLOAT fNoDirection = 1e-6f;
}  // namespace

VL_PROPERTIES(CDevilProjectile,
  VL_PROPERTY(ENTITYPTR, 0x01, m_penLauncher, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x02, m_penTarget, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 0x0a, m_tmIgnoreLauncher, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0b, m_tmStart, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0x0c, m_vDesiredDirection, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(BOOL, 0x0d, m_bFly, "", 0, FALSE),
  VL_PROPERTY(SOUNDOBJECT, 0x14, m_soEffect, "", 0))
VL_COMPONENTS(CDevilProjectile,
  VL_COMPONENT(CLASS, CDevilProjectile::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CDevilProjectile::CLASS_LIGHT, "EFNMClasses\\Light.ecl"),
  VL_COMPONENT(MODEL, CDevilProjectile::MODEL_FLARE, "EFNMModels\\Enemies\\Devil\\Flare.mdl"),
  VL_COMPONENT(TEXTURE, CDevilProjectile::TEXTURE_FLARE, "EFNMModels\\Enemies\\Devil\\12.tex"))
VL_STATES(CDevilProjectile,
  VL_PROCEDURE(Main, 1),
  VL_STEP(CallFlight, 0x01ff0006),
  VL_STEP(Vanish, 0x01ff0007),
  VL_PROCEDURE(HomeOnTarget, 0x01ff0001),
  VL_STEP(Cycle, 0x01ff0002),
  VL_STEP(CycleOver, 0x01ff0003),
  VL_STEP(NextCycle, 0x01ff0004),
  VL_STEP(FlightOver, 0x01ff0005))
VL_CLASS_RECORD(CDevilProjectile, vl::names::DevilProjectile, "")

// Instantiated here so that other modules find it exported.
template VL_API void ClearToDefault<EDevilProjectile>(EDevilProjectile &);

// ---- what the engine asks

void CDevilProjectile::Read_t(CTStream *istr) {
  CMovableModelEntity::Read_t(istr);
  SetupLightSource();
}

CLightSource *CDevilProjectile::GetLightSource() { return (GetFlags() & ENF_PREDICTOR) ? nullptr : &m_lsLightSource; }

void CDevilProjectile::SetupLightSource() {
  CLightSource lsNew;
  lsNew.ls_ulFlags = ulLightFlags;
  lsNew.ls_rHotSpot = fLightHotSpot;
  lsNew.ls_rFallOff = fLightFallOff;
  lsNew.ls_colColor = colLight;
  lsNew.ls_plftLensFlare = nullptr;
  lsNew.ls_ubPolygonalMask = 0;
  lsNew.ls_paoLightAnimation = nullptr;
  lsNew.ls_penEntity = this;
  m_lsLightSource.SetLightSource(lsNew);
}

// ---- the start

// Started by anything but its own event (placed in a level) it has neither launcher nor target.
BOOL CDevilProjectile::Main(const CEntityEvent &__eeInput) {
  const EDevilProjectile &eStart = vl::InitEvent<EDevilProjectile>(__eeInput);
  m_penLauncher = eStart.penLauncher;
  m_penTarget = eStart.penTarget;
  InitAsModel();
  SetPhysicsFlags(ulPhysics);
  SetCollisionFlags(ulCollision);
  SetModel(MODEL_FLARE);
  SetModelMainTexture(TEXTURE_FLARE);
  SetupLightSource();
  m_tmIgnoreLauncher = (FLOAT)(_pTimer->CurrentTick() + tmIgnoreLauncher);
  m_tmStart = (FLOAT)_pTimer->CurrentTick();
  return vl::WaitForEvents(*this, stCallFlight);
}

BOOL CDevilProjectile::CallFlight(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stHomeOnTarget, stVanish);
}

BOOL CDevilProjectile::Vanish(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}

// ---- the flight

BOOL CDevilProjectile::HomeOnTarget(const CEntityEvent &__eeInput) {
  m_bFly = TRUE;
  return vl::GoOn(*this, stNextCycle);
}

BOOL CDevilProjectile::NextCycle(const CEntityEvent &__eeInput) {
  // Within a rounding of the tick's time, the test at the fifteenth second ends it.
  const BOOL bInTime = _pTimer->CurrentTick() + CTimer::TimeEpsilon < (TIME)m_tmStart + fFlyTime;
  if (!m_bFly || !bInTime) return vl::GoOn(*this, stFlightOver);
  // The course is set once a cycle, as it begins.
  FlyTowardTarget();
  return vl::WaitFor(*this, tmCycle, stCycle);
}

// A touch (a wall, a body it cannot pass) frees it to hit its launcher at once; the flight goes on.
BOOL CDevilProjectile::Cycle(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETouch>()) {
    m_tmIgnoreLauncher = 0;
    return TRUE;
  }
  if (__eeInput.Is<EPass>()) {
    CEntity *penOther = __eeInput.As<EPass>().penOther.ep_pen;
    if (!Hits(penOther)) return TRUE;
    HitEntity(penOther);
    m_bFly = FALSE;
    UnsetTimer();
    return vl::GoOn(*this, stCycleOver);
  }
  return vl::OnTimer(*this, __eeInput, stCycleOver);
}

BOOL CDevilProjectile::CycleOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stNextCycle); }

BOOL CDevilProjectile::FlightOver(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

// An empty launcher is nobody: only a pointer compare, and what it passes is hit.
BOOL CDevilProjectile::Hits(CEntity *penOther) const {
  if (penOther == nullptr) return FALSE;
  // Within a rounding of the tick's time, the tick at the end of its first second still spares it.
  const BOOL bLauncherFree =
      penOther != m_penLauncher.ep_pen || _pTimer->CurrentTick() > (TIME)m_tmIgnoreLauncher + CTimer::TimeEpsilon;
  return bLauncherFree && !penOther->IsOfClass(vl::names::Twister);
}

CEntity *CDevilProjectile::Target() const {
  CEntity *pen = m_penTarget.ep_pen;
  return pen != nullptr && !pen->IsDeleted() ? pen : nullptr;
}

FLOAT3D CDevilProjectile::AimPoint(CEntity *penTarget) const {
  return penTarget->GetPlacement().pl_PositionVector + penTarget->GetRotationMatrix().GetColumn(2) * fAimUp;
}

// At the aim point itself the last direction stays.
void CDevilProjectile::CalculateDesiredDirection(CEntity *penTarget) {
  const FLOAT3D vTo = AimPoint(penTarget) - GetPlacement().pl_PositionVector;
  const FLOAT fDistance = vTo.Length();
  if (fDistance > fNoDirection && std::isfinite(fDistance)) m_vDesiredDirection = vTo / fDistance;
}

void CDevilProjectile::RotateTowardTarget() {
  ANGLE aError = NormalizeAngle(GetRelativeHeading(m_vDesiredDirection));
  if (aError >= 180.0f) aError -= 360.0f;
  FLOAT fTurn = fTurnPerDegree * aError;
  if (aError < -fFullTurnFrom) fTurn = -fFullTurn;
  else if (aError > fFullTurnFrom) fTurn = fFullTurn;
  SetDesiredRotation(ANGLE3D(fTurn, 0, 0));
}

// Along its own forward and up axes only; at the aim point it keeps its last speed.
void CDevilProjectile::MoveTowardTarget(CEntity *penTarget) {
  RotateTowardTarget();
  const FLOAT3D vTo = AimPoint(penTarget) - GetPlacement().pl_PositionVector;
  FLOAT3D vOwn = vTo * GetRotationMatrix();
  vOwn(1) = 0;
  const FLOAT fLength = vOwn.Length();
  if (!(fLength > fNoDirection) || !std::isfinite(fLength)) return;
  SetDesiredTranslation(vOwn * (fSpeed / fLength));
}

void CDevilProjectile::FlyTowardTarget() {
  CEntity *penTarget = Target();
  if (penTarget == nullptr) {
    SetDesiredRotation(ANGLE3D(0, 0, 0));
    SetDesiredTranslation(FLOAT3D(0, 0, -fSpeed));
    return;
  }
  CalculateDesiredDirection(penTarget);
  MoveTowardTarget(penTarget);
}

void CDevilProjectile::HitEntity(CEntity *pen) {
  InflictDirectDamage(pen, m_penLauncher.ep_pen, dmtBlow, fBlow, GetPlacement().pl_PositionVector, GetHeadingDirection(0));
}
