// How enemies launch projectiles: where a shot starts and which way it faces, aimed at the current enemy,
// at a point or at a predicted point; and the aiming sums, a ballistic throw at a chosen pitch and the
// lead of a straight shot. The projectile itself takes it from its launch event on.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <algorithm>
#include <cmath>

namespace {
// The ballistic and the lead sums settle within a tick of flight, or give up after this many passes.
constexpr INDEX ctAimPasses = 10;
// ShootProjectile launches at its natural size; the other two leave the stretch to the kind.
constexpr FLOAT fAimedStretch = 1.0f;
constexpr FLOAT fUnstretched = 0.0f;

// The aim frame looks along the fire position's way to the target with the enemy's up; a level frame
// keeps only the way's heading. The angle offset turns within that frame.
void PrepareProjectile(CEnemyBase &en, CPlacement3D &plProjectile, const FLOAT3D &vTarget, const FLOAT3D &vOffset,
                              const ANGLE3D &aOffset, BOOL bLevel) {
  const FLOAT3D vFire = en.GetPlacement().pl_PositionVector + en.GetRotationMatrix() * vOffset;
  const FLOAT3D vUp = -en.en_vGravityDir;
  FLOAT3D vZ = -CEnemyBase::SafelyNormalized(vTarget - vFire);
  const FLOAT3D vX = CEnemyBase::SafelyNormalized(vUp * vZ);
  if (bLevel) vZ = CEnemyBase::SafelyNormalized(vX * vUp);
  const FLOAT3D vY = CEnemyBase::SafelyNormalized(vZ * vX);
  FLOATmatrix3D mAim;
  mAim.SetColumn(1, vX);
  mAim.SetColumn(2, vY);
  mAim.SetColumn(3, vZ);
  FLOATmatrix3D mOffset;
  MakeRotationMatrixFast(mOffset, aOffset);
  plProjectile.pl_PositionVector = vFire;
  DecomposeRotationMatrixNoSnap(plProjectile.pl_OrientationAngle, mAim * mOffset);
}
}  // namespace

void CEnemyBase::PreparePropelledProjectile(CPlacement3D &plProjectile, const FLOAT3D &vTarget, const FLOAT3D &vOffset,
                                            const ANGLE3D &aOffset) {
  PrepareProjectile(*this, plProjectile, vTarget, vOffset, aOffset, FALSE);
}

void CEnemyBase::PrepareFreeFlyingProjectile(CPlacement3D &plProjectile, const FLOAT3D &vTarget, const FLOAT3D &vOffset,
                                             const ANGLE3D &aOffset) {
  PrepareProjectile(*this, plProjectile, vTarget, vOffset, aOffset, TRUE);
}

CEntity *CEnemyBase::LaunchProjectileAt(const CPlacement3D &pl, ProjectileType prtType, FLOAT fStretch) {
  CEntity *penProjectile = CreateEntity(pl, CLASS_PROJECTILE);
  if (penProjectile == nullptr) return nullptr;
  LaunchProjectile(*penProjectile, this, prtType, 0, fStretch);
  return penProjectile;
}

// At the point of the current enemy that others aim at; without an enemy, or one without a body record,
// there is nothing to aim at and nothing is launched.
CEntity *CEnemyBase::ShootProjectile(ProjectileType prtType, const FLOAT3D &vOffset, const ANGLE3D &aOffset) {
  if (m_penEnemy == nullptr) return nullptr;
  const auto *pei = static_cast<const EntityInfo *>(m_penEnemy->GetEntityInfo());
  if (pei == nullptr) return nullptr;
  FLOAT3D vTarget;
  GetEntityInfoPosition(m_penEnemy, pei->eil_afTargetOffset, vTarget);
  CPlacement3D pl;
  PreparePropelledProjectile(pl, vTarget, vOffset, aOffset);
  return LaunchProjectileAt(pl, prtType, fAimedStretch);
}

CEntity *CEnemyBase::ShootProjectileAt(const FLOAT3D &vTarget, ProjectileType prtType, const FLOAT3D &vOffset,
                                       const ANGLE3D &aOffset) {
  CPlacement3D pl;
  PreparePropelledProjectile(pl, vTarget, vOffset, aOffset);
  return LaunchProjectileAt(pl, prtType, fUnstretched);
}

// The predicted point is where the enemy's feet will be: the shot goes to its aiming point there.
CEntity *CEnemyBase::ShootPredictedProjectile(ProjectileType prtType, const FLOAT3D &vPredicted, const FLOAT3D &vOffset,
                                              const ANGLE3D &aOffset) {
  if (m_penEnemy == nullptr) return nullptr;
  FLOAT3D vTarget = vPredicted;
  if (const auto *pei = static_cast<const EntityInfo *>(m_penEnemy->GetEntityInfo())) {
    const FLOAT3D vAim(pei->eil_afTargetOffset[0], pei->eil_afTargetOffset[1], pei->eil_afTargetOffset[2]);
    vTarget += m_penEnemy->GetRotationMatrix() * vAim;
  }
  CPlacement3D pl;
  PreparePropelledProjectile(pl, vTarget, vOffset, aOffset);
  return LaunchProjectileAt(pl, prtType, fUnstretched);
}

// The flight time is the time a throw at the pitch takes to pass the target's distance, and the target
// moves on meanwhile. A target out of reach at the pitch, or a gravity that pulls nowhere, gives no such
// time: the throw then takes one tick, so that the speed stays a number (a pitch straight up gives none).
void CEnemyBase::CalculateAngularLaunchParams(const FLOAT3D &vShooting, FLOAT fShootHeight, const FLOAT3D &vTarget,
                                              const FLOAT3D &vSpeed, ANGLE aPitch, FLOAT &fLaunchSpeed,
                                              ANGLE &aRelativeHeading) {
  const FLOAT tmTick = (FLOAT)CTimer::TickQuantum;
  const FLOAT fSlope = Tan(aPitch);
  const FLOAT3D &vDown = en_vGravityDir;
  FLOAT tmFlight = 0, fLength = 0;
  FLOAT3D vAt = vTarget;
  for (INDEX iPass = 1;; iPass++) {
    const FLOAT3D vDelta = vAt - vShooting;
    const FLOAT3D vVertical = vDown * (vDelta % vDown);
    FLOAT fHeight = vVertical.Length();
    if (vVertical % vDown > 0) fHeight = -fHeight;
    fLength = (vDelta - vVertical).Length();
    const FLOAT tmBefore = tmFlight;
    tmFlight = std::sqrt(2.0f) * std::sqrt(std::max(0.0f, (fSlope * fLength + fShootHeight - fHeight) / en_fGravityA));
    if (!(tmFlight > 0) || !std::isfinite(tmFlight)) tmFlight = tmTick;
    vAt = vTarget + vSpeed * tmFlight;
    if (std::fabs(tmFlight - tmBefore) <= tmTick || iPass >= ctAimPasses) break;
  }
  const FLOAT fAcross = Cos(aPitch) * tmFlight;
  fLaunchSpeed = fAcross != 0 ? fLength / fAcross : 0.0f;
  if (!std::isfinite(fLaunchSpeed)) fLaunchSpeed = 0;
  aRelativeHeading = GetRelativeHeading(SafelyNormalized(vAt - vShooting)) - GetRelativeHeading(SafelyNormalized(vTarget - vShooting));
}

// A shot of no speed never arrives: the target is taken where it is.
FLOAT3D CEnemyBase::CalculatePredictedPosition(const FLOAT3D &vShooting, const FLOAT3D &vTarget, FLOAT fProjectileSpeed,
                                               const FLOAT3D &vSpeed, FLOAT fLowestY) {
  const FLOAT tmTick = (FLOAT)CTimer::TickQuantum;
  FLOAT3D vDelta = vTarget - vShooting;
  FLOAT3D vAt = vTarget;
  FLOAT tmFlight = 0;
  for (INDEX iPass = 1;; iPass++) {
    const FLOAT tmBefore = tmFlight;
    tmFlight = fProjectileSpeed > 0 ? vDelta.Length() / fProjectileSpeed : 0.0f;
    vAt = vTarget + vSpeed * tmFlight + en_vGravityDir * (0.5f * tmFlight * tmFlight);
    vAt(2) = std::max(vAt(2), fLowestY);
    vDelta = vAt - vShooting;
    if (std::fabs(tmFlight - tmBefore) <= tmTick || iPass >= ctAimPasses) break;
  }
  return vAt;
}
