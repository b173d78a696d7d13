/*
 * Keeps a diving enemy in one of two modes, ground or liquid, with m_bInLiquid as the shared
 * switch. MainLoop settles the starting mode through SetEntityPosition before the base loop runs;
 * from then on PostMoving flips it by immersion and content, calls the matching collision hook and
 * sends ERestartAttack. GetPropA, SetDesiredMovement, Hit and Fire read the switch at each call,
 * so a flip changes numbers, steering and attack hooks together.
 */
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyDive.h>

VL_ENUM_DESCRIPTOR(EnemyDiveType, {EDT_GROUND_ONLY, "Ground only"}, {EDT_DIVE_ONLY, "Dive only"},
                   {EDT_GROUND_DIVE, "Ground and dive"});

VL_PROPERTIES(CEnemyDive,
  VL_PROPERTY_ENUM(EnemyDiveType, 1, m_EedtType, "Type", 'T', EDT_DIVE_ONLY),
  VL_PROPERTY(BOOL, 2, m_bInLiquid, "In liquid", 'Q', TRUE),
  VL_PROPERTY(FLOAT, 10, m_fLiquidWalkSpeed, "", 0, 1.0f),
  VL_PROPERTY(ANGLE, 11, m_aLiquidWalkRotateSpeed, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 12, m_fLiquidAttackRunSpeed, "", 0, 1.0f),
  VL_PROPERTY(ANGLE, 13, m_aLiquidAttackRotateSpeed, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 14, m_fLiquidCloseRunSpeed, "", 0, 1.0f),
  VL_PROPERTY(ANGLE, 15, m_aLiquidCloseRotateSpeed, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 20, m_fLiquidAttackDistance, "", 0, 50.0f),
  VL_PROPERTY(FLOAT, 21, m_fLiquidCloseDistance, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 22, m_fLiquidAttackFireTime, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 23, m_fLiquidCloseFireTime, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 24, m_fLiquidStopDistance, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 25, m_fLiquidIgnoreRange, "", 0, 200.0f),
  VL_PROPERTY(FLOAT, 26, m_fLiquidLockOnEnemyTime, "", 0, 0.0f))
VL_COMPONENTS(CEnemyDive, VL_COMPONENT(CLASS, CEnemyDive::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"))
VL_STATES(CEnemyDive,
  VL_OVERRIDE(Hit, 0x01390000, CEnemyBase::stHit),
  VL_OVERRIDE(Fire, 0x01390001, CEnemyBase::stFire),
  VL_OVERRIDE(MainLoop, 0x01390002, CEnemyBase::stMainLoop),
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(GroundHit, 0x01390003),
  VL_PROCEDURE(GroundFire, 0x01390004),
  VL_PROCEDURE(DiveHit, 0x01390005),
  VL_PROCEDURE(DiveFire, 0x01390006))
VL_CLASS_RECORD(CEnemyDive, vl::names::EnemyDive, "")

namespace {
// Deeper than this it swims; out of the liquid, below the other share or wholly under (standing on the
// bottom), it walks.
constexpr FLOAT fEnterImmersion = 0.9f;
constexpr FLOAT fLeaveImmersion = 0.5f;
}  // namespace

// The index is checked against both ends of the world's content table before the lookup, so a
// negative or too large content counts as not swimmable.
static BOOL IsSwimmable(CEntity &en, INDEX iContent) {
  const CWorldTables &wt = en.GetWorld()->GetTables();
  return iContent >= 0 && iContent < (INDEX)std::size(wt.wt_actContents) && (wt.wt_actContents[iContent].ct_ulFlags & CTF_SWIMABLE);
}

// Both changes may come in one step, each with its restart.
void CEnemyDive::PostMoving() {
  CEnemyBase::PostMoving();
  if (m_EedtType != EDT_GROUND_ONLY && !m_bInLiquid && en_fImmersionFactor > fEnterImmersion && IsSwimmable(*this, en_iDnContent)) {
    // The mode is switched before the restart is sent, so the restarted attack reads its speeds
    // and distances from the liquid set.
    m_bInLiquid = TRUE;
    ChangeCollisionToLiquid();
    SendEvent(ERestartAttack());
  }
  // An immersion from 0.5 to 0.9 meets neither test, so at 0.7 the enemy keeps the mode it has and
  // does not flip back and forth at the surface. Leaving also needs something underfoot and no
  // swimmable content above: a wholly immersed enemy on the bottom of deep liquid goes on
  // swimming.
  if (m_EedtType != EDT_DIVE_ONLY && m_bInLiquid && (en_fImmersionFactor < fLeaveImmersion || en_fImmersionFactor == 1.0f) &&
      GetReference() != nullptr && !IsSwimmable(*this, en_iUpContent)) {
    m_bInLiquid = FALSE;
    ChangeCollisionToGround();
    SendEvent(ERestartAttack());
  }
}

FLOAT &CEnemyDive::GetPropA(FLOAT &fProperty) {
  if (!m_bInLiquid) return fProperty;
  // The order matches the flying enemy's air table, as both go through ModeTwin with ctModeTwins
  // entries; move an entry in one and the two disagree. An entry left out would leave a null
  // pointer at the end.
  FLOAT *const apfLiquid[ctModeTwins] = {&m_fLiquidWalkSpeed, &m_aLiquidWalkRotateSpeed, &m_fLiquidAttackRunSpeed,
                                         &m_aLiquidAttackRotateSpeed, &m_fLiquidCloseRunSpeed, &m_aLiquidCloseRotateSpeed,
                                         &m_fLiquidAttackDistance, &m_fLiquidCloseDistance, &m_fLiquidAttackFireTime,
                                         &m_fLiquidCloseFireTime, &m_fLiquidStopDistance, &m_fLiquidIgnoreRange,
                                         &m_fLiquidLockOnEnemyTime};
  return ModeTwin(fProperty, apfLiquid);
}

// In liquid it rises or sinks straight at its destination.
ULONG CEnemyDive::SetDesiredMovement() {
  const ULONG ulFlags = CEnemyBase::SetDesiredMovement();
  if (m_bInLiquid && m_fMoveSpeed > 0) TranslateStraightAtDestination();
  return ulFlags;
}

void CEnemyDive::StartPathFinding() {
  m_dtDestination = ToLastSeenPosition;
  // This asks the base by name for the target's position. There is no test of the mode, so a
  // diving enemy heads for that point on the ground too.
  m_vPlayerSpotted = CEnemyBase::PlayerDestinationPos();
}

// The visibility check runs only for a target that is already inside the frustum.
BOOL CEnemyDive::CanHitEnemy(CEntity *penTarget, FLOAT fCosAngle) {
  return IsInPlaneFrustum(penTarget, fCosAngle) && IsVisibleCheckAll(penTarget);
}

// It follows its target into and out of liquid.
BOOL CEnemyDive::MayMoveToAttack() { return WouldNotLeaveAttackRadius(); }

void CEnemyDive::AdjustDifficulty() {
  const FLOAT fSpeed = SP_FLOAT(SP_ENEMY_MOVEMENT_SPEED);
  // Without a session's factor nothing is scaled, as in the common enemy.
  if (!(fSpeed > 0)) return;
  // Speeds are multiplied and times divided: a factor of 2 turns a run speed of 1 into 2 and a
  // fire time of 2 seconds into 1. The results overwrite the properties, so a second call would
  // scale them again.
  m_fLiquidAttackRunSpeed *= fSpeed;
  m_aLiquidAttackRotateSpeed *= fSpeed;
  m_fLiquidCloseRunSpeed *= fSpeed;
  m_aLiquidCloseRotateSpeed *= fSpeed;
  m_fLiquidAttackFireTime /= fSpeed;
  m_fLiquidCloseFireTime /= fSpeed;
  m_fLiquidLockOnEnemyTime /= fSpeed;
  CEnemyBase::AdjustDifficulty();
}

void CEnemyDive::SetEntityPosition() {
  // A single-mode type overrides the m_bInLiquid property; with EDT_GROUND_DIVE the property's own
  // value decides the start.
  if (m_EedtType == EDT_GROUND_ONLY) m_bInLiquid = FALSE;
  else if (m_EedtType == EDT_DIVE_ONLY) m_bInLiquid = TRUE;
  if (m_bInLiquid) ChangeCollisionToLiquid();
  else ChangeCollisionToGround();
  StandingAnim();
}

BOOL CEnemyDive::Hit(const CEntityEvent &__eeInput) {
  // The mode is read when the attack starts, and the jump leads to the matching hook.
  Jump(m_bInLiquid ? stDiveHit : stGroundHit, TRUE, EVoid());
  return TRUE;
}
BOOL CEnemyDive::Fire(const CEntityEvent &__eeInput) {
  Jump(m_bInLiquid ? stDiveFire : stGroundFire, TRUE, EVoid());
  return TRUE;
}
BOOL CEnemyDive::MainLoop(const CEntityEvent &__eeInput) {
  // The mode and collision must be settled before the base loop starts. FALSE in the jump keeps it
  // on the base's own state, as this state overrides it.
  SetEntityPosition();
  Jump(CEnemyBase::stMainLoop, FALSE, EVoid());
  return TRUE;
}
// Placed by itself it does nothing: the diving enemies give their own Main.
BOOL CEnemyDive::Main(const CEntityEvent &__eeInput) {
  Return(EVoid());
  return TRUE;
}
// The attack hooks a diving enemy fills in.
BOOL CEnemyDive::GroundHit(const CEntityEvent &__eeInput) {
  // Left as it is, the hook hands control back at once and the attack does nothing.
  Return(EReturn());
  return TRUE;
}
BOOL CEnemyDive::GroundFire(const CEntityEvent &__eeInput) {
  Return(EReturn());
  return TRUE;
}
BOOL CEnemyDive::DiveHit(const CEntityEvent &__eeInput) {
  Return(EReturn());
  return TRUE;
}
BOOL CEnemyDive::DiveFire(const CEntityEvent &__eeInput) {
  Return(EReturn());
  return TRUE;
}
