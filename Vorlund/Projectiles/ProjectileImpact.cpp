// What a projectile does to what it hits: the range damage and noise of its explosion before the direct
// damage, the fire of flames, the once-per-entity rule of flames and wind blasts, the effects it spawns,
// the grenade's bounce, the homing turn rate, and how it takes damage itself.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <Vorlund/Projectiles/ProjectileKinds.h>

void CProjectile::ProjectileTouch(CEntityPointer penHit) {
  ProjectileHit();
  CEntity *penOther = penHit.ep_pen;
  // What the blast destroyed takes nothing more: no damage, no fire.
  if (penOther == nullptr || penOther->IsDeleted()) return;

  // Along the way it was going; a shot that had all but stopped hits from below.
  FLOAT3D vDirection = en_vPlannedVelocity;
  const FLOAT fSpeed = vDirection.Length();
  if (fSpeed > 0.5f) vDirection /= fSpeed;
  else vDirection = -en_vGravityDir;
  const FLOAT fFactor = GetValkorDamageMultiplier(m_penLauncher.ep_pen);
  const FLOAT3D vPos = GetPlacement().pl_PositionVector;

  const BOOL bFlame = m_prtType == PRT_FLAME || m_prtType == PRT_SHOOTER_FLAME;
  const BOOL bBurning = bFlame && m_fWaitAfterDeath > 0;
  // A flame put out (its wait after death set to 0) hits as every other kind does: each touch, no fire.
  const ProjectileSetup *pps = FindProjectileSetup(m_prtType);
  if (pps != nullptr && pps->ps_bHitsEachOnce && (bBurning || !bFlame)) {
    if (penOther == m_penLastDamaged.ep_pen) return;
    m_penLastDamaged = penOther;
  }
  if (bBurning) {
    const EntityInfo *pei = static_cast<const EntityInfo *>(penOther->GetEntityInfo());
    const BOOL bIce = pei != nullptr && pei->eil_eibtBodyType == EIBT_ICE;
    if (!penOther->IsOfClass(vl::names::AirElemental) && !bIce) SpawnFlame(m_penLauncher.ep_pen, penOther, vPos);
    if (!bIce) InflictDirectDamage(penOther, m_penLauncher.ep_pen, DMT_BURNING, fFactor * m_fDirectDamage, vPos, vDirection);
    return;
  }
  InflictDirectDamage(penOther, m_penLauncher.ep_pen, DMT_PROJECTILE, fFactor * m_fDirectDamage, vPos, vDirection);
}

void CProjectile::ProjectileHit() {
  const FLOAT3D &vPos = GetPlacement().pl_PositionVector;
  if (m_bInflictsRangeDamage) {
    InflictRangeDamage(m_penLauncher.ep_pen, DMT_EXPLOSION, GetValkorDamageMultiplier(m_penLauncher.ep_pen) * m_fRangeDamage,
                       vPos, m_fDamageHotSpot, m_fDamageFallOff);
  }
  // Only what players set off is heard by the enemies around.
  CEntity *penLauncher = m_penLauncher.ep_pen;
  if (m_fSoundRange > 0 && penLauncher != nullptr && penLauncher->IsDerivedFromClass(vl::names::Player)) {
    ESound eSound;
    eSound.sndtType = SNDT_EXPLOSION;
    eSound.penTarget = penLauncher;
    const FLOAT3D vRange(m_fSoundRange, m_fSoundRange, m_fSoundRange);
    SendEventInRange(eSound, FLOATaabbox3D(vPos - vRange, vPos + vRange));
  }
}

void CProjectile::SpawnEffect(const CPlacement3D &plEffect, const ESpawnEffect &eSpawn) {
  CEntity *penEffect = CreateEntity(plEffect, CLASS_BASIC_EFFECT);
  penEffect->Initialize(eSpawn);
}

void CProjectile::BounceSound() {
  if (m_prtType != PRT_GRENADE || !(en_vCurrentTranslationAbsolute.Length() > 3.0f)) return;
  m_soFlySound.Set3DParameters(20.0f, 2.0f, 1.0f, 1.0f);
  PlaySound(m_soFlySound, SOUND_GRENADE_BOUNCE, SOF_3D);
}

FLOAT CProjectile::GetRotationSpeed(ANGLE aAngle, ANGLE fMaxSpeed, FLOAT tmTime) {
  if (aAngle < -fMaxSpeed * tmTime) return -fMaxSpeed;
  if (aAngle > fMaxSpeed * tmTime) return fMaxSpeed;
  return aAngle / tmTime;
}

void CProjectile::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                                const FLOAT3D &vDirection) {
  // A cannon ball always puts a demon's fireball out.
  if (m_prtType == PRT_DEMON_FIREBALL && dmtType == DMT_CANNONBALL) fDamageAmmount *= 10001.0f;
  // A moving brush puts a player's flame out at once; there is nothing left to damage then.
  if (m_prtType == PRT_FLAME && penInflictor != nullptr && penInflictor->IsOfClass(vl::names::MovingBrush)) {
    Destroy();
    return;
  }
  CMovableModelEntity::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}
