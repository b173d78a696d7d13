/*
 * Fires a bullet or a projectile from a placed, editor-only entity each time it is triggered. Main
 * corrects the sound settings and waits a moment, after which Work handles events for good:
 * activation and deactivation switch it, and a trigger fires if it is active and the minimum delay
 * has passed. FireShot does the whole shot, including the sound, within that one event.
 */
#include <Vorlund/Projectiles/Bullet.h>
#include <Vorlund/Projectiles/Weapon.h>
#include <algorithm>

VL_PROPERTIES(CWeapon,
  VL_PROPERTY(BOOL, 1, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(FLOAT, 2, m_fSpeed, "Projectile Speed", 'V', 20.0f),
  VL_PROPERTY_ENUM(ProjectileType, 3, m_ptType, "Type", 'T', PRT_ROCKET),
  VL_PROPERTY(FLOAT, 4, m_fStretch, "projectile stretch", 0, 1.0f),
  VL_PROPERTY(STRING, 5, m_strName, "Name", 0, CTString("Weapon")),
  VL_PROPERTY(BOOL, 6, m_bBullet, "Bullet", 0, FALSE),
  VL_PROPERTY(FLOAT, 7, m_fDamage, "Bullet Damage", 0, 10.0f),
  VL_PROPERTY(FILENAME, 8, m_fnFireSound, "Sound", 0, CTFileName("Models\\Weapons\\RocketLauncher\\Sounds\\_Fire.wav")),
  VL_PROPERTY(FLOAT, 9, m_fJitter, "Bullet Jitter", 0, 0.0f),
  VL_PROPERTY(SOUNDOBJECT, 10, m_soSound, "", 0),
  VL_PROPERTY(RANGE, 11, m_rFallOff, "Sound Fall-off", 'F', 100.0f),
  VL_PROPERTY(RANGE, 12, m_rHotSpot, "Sound Hot-spot", 'H', 50.0f),
  VL_PROPERTY(FLOAT, 13, m_fVolume, "Sound Volume", 'V', 1.0f),
  VL_PROPERTY(BOOL, 14, m_bSurround, "Sound Surround", 'R', FALSE),
  VL_PROPERTY(BOOL, 15, m_bVolumetric, "Sound Volumetric", 'O', TRUE),
  VL_PROPERTY(BOOL, 16, m_bBulletTrail, "Bullet Trail", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 17, m_penIgnore, "Ignore Entity", 0, nullptr),
  VL_PROPERTY(FLOAT, 18, m_fRange, "Bullet Range", 0, 200.0f),
  VL_PROPERTY(ENTITYPTR, 19, m_penTarget, "Target for guided projectiles", 0, nullptr),
  VL_PROPERTY(FLOAT, 20, m_fMinFireDelay, "Min Fire Delay", 0, 0.1f),
  VL_PROPERTY(FLOAT, 21, m_tmLastFire, "", 0, 0.0f))
VL_COMPONENTS(CWeapon,
  VL_COMPONENT(CLASS, CWeapon::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CWeapon::CLASS_BULLET, "EFNMClasses\\Bullet.ecl"),
  VL_COMPONENT(MODEL, CWeapon::MODEL_WEAPON, "EFNMModelsMP\\Editor\\Weapon.mdl"),
  VL_COMPONENT(TEXTURE, CWeapon::TEXTURE_WEAPON, "EFNMTexturesMP\\Detail\\White.tex"))
VL_STATES(CWeapon,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitStart, 0x53750000),
  VL_STEP(Started, 0x53750001),
  VL_STEP(Work, 0x53750002),
  VL_STEP(Finish, 0x53750003))
VL_CLASS_RECORD(CWeapon, vl::names::Weapon, "Thumbnails\\Weapon.tbn")

namespace {
// The loudest volume Main lets through.
constexpr FLOAT fMaxVolume = 4.0f;
constexpr FLOAT tmStartWait = 0.1f;
}  // namespace

// The bullet class is not precached: the weapons precache it.
void CWeapon::Precache() { PrecacheClass(CLASS_PROJECTILE, m_ptType); }

void CWeapon::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {
  // Only the two sound distances follow the stretch; speed, bullet range and projectile size stay
  // as set, and mirroring changes nothing.
  m_rFallOff *= fStretch;
  m_rHotSpot *= fStretch;
}

void CWeapon::FireShot(const CPlacement3D &pl) {
  // The entity to ignore, when set, counts as the shooter, so the shot is fired in its name and
  // not in the weapon's.
  CEntity *penShooter = m_penIgnore != nullptr ? m_penIgnore.ep_pen : this;
  if (m_bBullet) {
    // The bullet is used up within this call: it gets its owner and damage, then its target and
    // the jitter around it, is launched and at once destroyed. The target must be worked out
    // before the launch.
    auto *penBullet = static_cast<CBullet *>(CreateEntity(pl, CLASS_BULLET));
    EBulletInit eInit;
    eInit.penOwner = penShooter;
    eInit.fDamage = m_fDamage;
    penBullet->Initialize(eInit);
    penBullet->CalcTarget(m_fRange);
    penBullet->CalcJitterTarget(m_fJitter);
    penBullet->LaunchBullet(TRUE, m_bBulletTrail, TRUE);
    penBullet->DestroyBullet();
  } else {
    // The target is handed on for guided types; speed and stretch come straight from the
    // properties.
    LaunchProjectile(*CreateEntity(pl, CLASS_PROJECTILE), penShooter, m_ptType, m_fSpeed, m_fStretch, m_penTarget);
  }
  // Set again for each shot, so the sound uses the current property values.
  m_soSound.Set3DParameters(m_rFallOff, m_rHotSpot, m_fVolume, 1.0f);
  SLONG slFlags = SOF_3D;
  if (m_bSurround) slFlags |= SOF_SURROUND;
  if (m_bVolumetric) slFlags |= SOF_VOLUMETRIC;
  PlaySound(m_soSound, m_fnFireSound, slFlags);
}

BOOL CWeapon::Main(const CEntityEvent &__eeInput) {
  // The order matters: the hot spot is made non-negative first, then the fall-off is raised to at
  // least that. A hot spot of 80 with a fall-off of 50 gives 80 for both, and a volume of 6
  // becomes 4.
  m_rHotSpot = std::max(m_rHotSpot, 0.0f);
  m_rFallOff = std::max(m_rFallOff, m_rHotSpot);
  m_fVolume = std::clamp(m_fVolume, 0.0f, fMaxVolume);
  vl::InitAsEditorOnly(*this, MODEL_WEAPON, TEXTURE_WEAPON);
  return vl::WaitFor(*this, tmStartWait, stWaitStart);
}

// What comes before the weapon is ready is lost.
BOOL CWeapon::WaitStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStarted); }

// From here no timer runs; the weapon waits for events only.
BOOL CWeapon::Started(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWork); }

// A trigger exactly the minimum delay after the last shot is too early. Whatever else comes is taken and
// dropped.
BOOL CWeapon::Work(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EActivate>()) {
    m_bActive = TRUE;
  } else if (__eeInput.Is<EDeactivate>()) {
    m_bActive = FALSE;
  } else if (__eeInput.Is<ETrigger>()) {
    const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
    // With a delay of 0 the weapon still fires at most once per tick, since the time must have
    // moved past the last shot.
    if (m_bActive && tmNow > m_tmLastFire + m_fMinFireDelay) {
      // Only a real shot moves this time. Triggers that come too early don't push the next shot
      // back.
      m_tmLastFire = tmNow;
      FireShot(GetPlacement());
    }
  }
  // TRUE keeps the weapon in this state after every event, so it can be triggered again and again.
  return TRUE;
}

BOOL CWeapon::Finish(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}
