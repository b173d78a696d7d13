// What the enemy sees and whom it takes as its enemy: distances, view cones, lines of sight, and the
// rules for taking, holding, switching and giving up a target.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/Watcher.h>

FLOAT3D CEnemyBase::SafelyNormalized(const FLOAT3D &v) {
  const FLOAT fLength = v.Length();
  return fLength >= 1e-6f ? v / fLength : FLOAT3D(0, 0, -1);
}

FLOAT3D CEnemyBase::Facing() const { return -GetRotationMatrix().GetColumn(3); }

FLOAT3D CEnemyBase::Flattened(const FLOAT3D &v) const { return v - en_vGravityDir * (v % en_vGravityDir); }

FLOAT3D CEnemyBase::CalcDelta(CEntity *pen) const {
  return pen->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector;
}

FLOAT CEnemyBase::CalcDist(CEntity *pen) const { return CalcDelta(pen).Length(); }
FLOAT3D CEnemyBase::CalcPlaneDelta(CEntity *pen) const { return Flattened(CalcDelta(pen)); }
FLOAT CEnemyBase::CalcPlaneDist(CEntity *pen) const { return CalcPlaneDelta(pen).Length(); }

// Unguarded: a zero direction gives no angle (NaN).
FLOAT CEnemyBase::GetFrustumAngle(const FLOAT3D &vDir) const { return Facing() % (vDir / vDir.Length()); }

FLOAT CEnemyBase::GetPlaneFrustumAngle(const FLOAT3D &vDir) const {
  return SafelyNormalized(Flattened(Facing())) % SafelyNormalized(Flattened(vDir));
}

// An entity at the enemy's own position has no direction, so it is not in the cone.
BOOL CEnemyBase::IsInFrustum(CEntity *pen, FLOAT fCosHalfFrustum) const {
  const FLOAT3D vDelta = CalcDelta(pen);
  const FLOAT fLength = vDelta.Length();
  if (!(fLength > 0)) return FALSE;
  return Facing() % (vDelta / fLength) >= fCosHalfFrustum;
}

// Straight above or below flattens to nothing, which compares as the world's ahead.
BOOL CEnemyBase::IsInPlaneFrustum(CEntity *pen, FLOAT fCosHalfFrustum) const {
  return SafelyNormalized(CalcPlaneDelta(pen)) % SafelyNormalized(Flattened(Facing())) >= fCosHalfFrustum;
}

// Only the world's geometry blocks the view: models are not tested, and water surfaces are seen through.
BOOL CEnemyBase::IsVisible(CEntity *pen) {
  FLOAT3D vSource, vTarget;
  GetPositionCastRay(this, pen, vSource, vTarget);
  CCastRay cr(this, vSource, vTarget);
  cr.cr_ttHitModels = CCastRay::TT_NONE;
  cr.cr_bHitTranslucentPortals = FALSE;
  GetWorld()->CastRay(cr);
  return cr.cr_penHit == nullptr;
}

// Anything in the way counts, another monster included: the first thing met must be the entity.
BOOL CEnemyBase::IsVisibleCheckAll(CEntity *pen) {
  FLOAT3D vSource, vTarget;
  GetPositionCastRay(this, pen, vSource, vTarget);
  CCastRay cr(this, vSource, vTarget);
  cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
  cr.cr_bHitTranslucentPortals = FALSE;
  GetWorld()->CastRay(cr);
  return cr.cr_penHit == pen;
}

BOOL CEnemyBase::SeeEntity(CEntity *pen, FLOAT fCosHalfFrustum) {
  return IsInFrustum(pen, fCosHalfFrustum) && IsVisible(pen);
}

BOOL CEnemyBase::SeeEntityInPlane(CEntity *pen, FLOAT fCosHalfFrustum) {
  return IsInPlaneFrustum(pen, fCosHalfFrustum) && IsVisible(pen);
}

BOOL CEnemyBase::CanHitEnemy(CEntity *penTarget, FLOAT fCosAngle) {
  return IsInFrustum(penTarget, fCosAngle) && IsVisibleCheckAll(penTarget);
}

BOOL CEnemyBase::CanAttackEnemy(CEntity *penTarget, FLOAT fCosAngle) {
  return IsInPlaneFrustum(penTarget, fCosAngle) && IsVisibleCheckAll(penTarget);
}

BOOL CEnemyBase::IsValidForEnemy(CEntity *pen) const {
  return pen != nullptr && pen->IsDerivedFromClass(vl::names::Player) && (pen->GetFlags() & ENF_ALIVE);
}

void CEnemyBase::SetTargetNone() {
  m_ttTarget = TargetNone;
  m_dtDestination = ToEnemy;
  m_penEnemy = nullptr;
}

// Takes a valid entity with the claim: the destination heads straight for it; TRUE when it is another.
BOOL CEnemyBase::TakeTarget(CEntity *pen, TargetType tt) {
  const CEntity *penOld = m_penEnemy.ep_pen;
  m_ttTarget = tt;
  m_dtDestination = ToEnemy;
  m_penEnemy = pen;
  return pen != penOld;
}

// A soft claim only when there is none; the same player again still heads straight for it.
BOOL CEnemyBase::SetTargetSoft(CEntity *pen) {
  if (!IsValidForEnemy(pen) || m_ttTarget != TargetNone) return FALSE;
  return TakeTarget(pen, TargetSoft);
}

// Upgrades a soft claim; a hard one is never replaced here.
BOOL CEnemyBase::SetTargetHard(CEntity *pen) {
  if (!IsValidForEnemy(pen) || m_ttTarget == TargetHard) return FALSE;
  return TakeTarget(pen, TargetHard);
}

BOOL CEnemyBase::SetTargetHardForce(CEntity *pen) {
  if (!IsValidForEnemy(pen)) return FALSE;
  return TakeTarget(pen, TargetHard);
}

// A player within the threat distance keeps the enemy's attention; without a current enemy there is
// nobody to switch from.
void CEnemyBase::MaybeSwitchToAnotherPlayer() {
  if (SP_BOOL(SP_SINGLE_PLAYER) || m_penEnemy == nullptr) return;
  if (GetThreatDistance() > CalcDist(m_penEnemy)) return;
  CWatcher *penWatcher = GetWatcher();
  if (penWatcher == nullptr) return;
  CEntity *penOther = penWatcher->CheckAnotherPlayer(m_penEnemy);
  if (penOther != nullptr && penOther != m_penEnemy) {
    m_penEnemy = penOther;
    SendEvent(EReconsiderBehavior());
  }
}

BOOL CEnemyBase::ShouldCeaseAttack() {
  if (m_penEnemy == nullptr) return TRUE;
  const ULONG ulFlags = m_penEnemy->GetFlags();
  if (!(ulFlags & ENF_ALIVE) || (ulFlags & ENF_DELETED)) return TRUE;
  // Less than a tick (or not a number) is a tick: an attack given up within the tick it started in
  // would be started again at once by the watcher, for ever.
  const FLOAT tmGiveUp = m_tmGiveUp >= CTimer::TickQuantum ? m_tmGiveUp : CTimer::TickQuantum;
  return _pTimer->CurrentTick() > m_tmLastFussTime + tmGiveUp;
}

// A weak model holder in the way is crushed; without a touched entity there is nothing to crush.
BOOL CEnemyBase::IfTargetCrushed(CEntity *penOther, const FLOAT3D &vDirection) {
  if (penOther == nullptr || !penOther->IsOfClass(vl::names::ModelHolder2)) return FALSE;
  auto *penLive = dynamic_cast<CLiveEntity *>(penOther);
  const FLOAT fCrush = GetCrushHealth();
  if (penLive == nullptr || !(fCrush > penLive->GetHealth())) return FALSE;
  InflictDirectDamage(penOther, this, DMT_EXPLOSION, fCrush, GetPlacement().pl_PositionVector, vDirection);
  return TRUE;
}
