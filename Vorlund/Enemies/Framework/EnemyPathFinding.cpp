// How an attacking enemy enters and follows a path of navigation markers: when it walks head-on into a
// wall or would fall on its way, it heads for the first marker of a way to its enemy, and from each
// marker it reaches for the next; a marker it cannot see sends it back to where its enemy is now.
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/PathFinding.h>

// Heads for the marker found, or, when there is none or it cannot be seen, for where its enemy is now.
void CEnemyBase::HeadForPathMarker(const CEntityPointer &penMarker, const FLOAT3D &vPath) {
  if (penMarker == nullptr || !IsVisible(penMarker)) {
    m_dtDestination = ToLastSeenPosition;
    m_vPlayerSpotted = PlayerDestinationPos();
    return;
  }
  m_vDesiredPosition = vPath;
  m_penPathMarker = penMarker;
}

void CEnemyBase::StartPathFinding() {
  if (m_penEnemy == nullptr) return;
  CEntityPointer penMarker;
  FLOAT3D vPath;
  PATH_FindFirstMarker(this, GetPlacement().pl_PositionVector, m_penEnemy->GetPlacement().pl_PositionVector, penMarker, vPath);
  HeadForPathMarker(penMarker, vPath);
}

void CEnemyBase::FindNextPathMarker() {
  if (m_penPathMarker == nullptr || m_penEnemy == nullptr) {
    m_dtDestination = ToEnemy;
    return;
  }
  CEntityPointer penMarker = m_penPathMarker;
  FLOAT3D vPath;
  PATH_FindNextMarker(this, GetPlacement().pl_PositionVector, m_penEnemy->GetPlacement().pl_PositionVector, penMarker, vPath);
  HeadForPathMarker(penMarker, vPath);
}

// A path is taken only while heading for the enemy or where it was seen; TRUE when a marker is known
// afterwards, the one of an earlier path included.
BOOL CEnemyBase::StartPathOnObstacle() {
  if (m_penEnemy == nullptr || m_dtDestination == AlongPath || m_dtDestination == AlongPathEnemyInSight) return FALSE;
  m_dtDestination = IsVisible(m_penEnemy) ? AlongPathEnemyInSight : AlongPath;
  StartPathFinding();
  return m_penPathMarker != nullptr;
}

// Only a surface walked into within 60 degrees of head-on is an obstacle.
BOOL CEnemyBase::CheckTouchForPathFinding(const ETouch &eTouch) {
  if (DesiredDirection() % eTouch.plCollision.Normal() >= HEAD_ON_COSINE) return FALSE;
  return StartPathOnObstacle();
}

BOOL CEnemyBase::CheckFallForPathFinding(const EWouldFall &eWouldFall) { return StartPathOnObstacle(); }

FLOAT CEnemyBase::PathMarkerRange() {
  const auto *pnm = dynamic_cast<const CNavigationMarker *>(m_penPathMarker.ep_pen);
  return pnm != nullptr ? pnm->m_fMarkerRange : 0.0f;
}
