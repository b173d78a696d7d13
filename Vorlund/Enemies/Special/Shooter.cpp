// The shooter's tables and record, a row per fire type, and its shots: the projectiles, the iron ball,
// the chain of flames and the launch sound. Its damage is in ShooterDamage.cpp, its states in
// ShooterStates.cpp.
#include <Vorlund/Common/SoundSetting.h>
#include <Vorlund/Enemies/Special/Shooter.h>
#include <Vorlund/Projectiles/CannonBall.h>
#include <cstddef>

VL_ENUM_DESCRIPTOR(FireType, {FIT_WOODEN_DART, "Wooden dart"}, {FIT_FIRE, "Fire"}, {FIT_NONE, "-none-"},
                   {FIT_IRONBALL, "Ironball"}, {FIT_FIREBALL, "Fireball"});
template VL_API void ClearToDefault<FireType>(FireType &);

VL_PROPERTIES(CShooter,
  VL_PROPERTY(FLOAT, 2, m_fShootingPeriod, "Shooting Period", 0, 1.0f),
  VL_PROPERTY_ENUM(FireType, 5, m_fitType, "Type", 'Y', FIT_WOODEN_DART),
  VL_PROPERTY(FLOAT, 7, m_fHealth, "Health", 0, 0.0f),
  VL_PROPERTY(FLOAT, 8, m_fCannonBallSize, "Cannon/fire ball size", 0, 1.0f),
  VL_PROPERTY(FLOAT, 9, m_fCannonBallPower, "Cannon/fire ball power", 0, 10.0f),
  VL_PROPERTY(ANIMATION, 10, m_iModelPreFireAnimation, "Model pre-fire animation", 0, 0),
  VL_PROPERTY(ANIMATION, 11, m_iTexturePreFireAnimation, "Texture pre-fire animation", 0, 0),
  VL_PROPERTY(ANIMATION, 12, m_iModelPostFireAnimation, "Model post-fire animation", 0, 0),
  VL_PROPERTY(ANIMATION, 13, m_iTexturePostFireAnimation, "Texture post-fire animation", 0, 0),
  VL_PROPERTY(FLOAT, 14, m_fFlameBurstDuration, "Flame burst duration", 0, 1.0f),
  VL_PROPERTY(FLOAT, 15, m_fRndBeginWait, "Random begin wait time", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 20, m_penSoundLaunch, "Sound launch", 0, nullptr),
  VL_PROPERTY(SOUNDOBJECT, 21, m_soLaunch, "", 0),
  VL_PROPERTY_PTR(CProjectile, 30, m_penLastFlame, "", 0),
  VL_PROPERTY(BOOL, 50, m_bFiring, "", 0, FALSE),
  VL_PROPERTY(BOOL, 51, m_bIndestructible, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 60, m_tmFlameStart, "", 0, 0.0f))
VL_COMPONENTS(CShooter,
  VL_COMPONENT(CLASS, CShooter::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CShooter::CLASS_BLOODSPRAY, "EFNMClasses\\BloodSpray.ecl"),
  VL_COMPONENT(CLASS, CShooter::CLASS_CANNONBALL, "EFNMClasses\\CannonBall.ecl"))
VL_STATES(CShooter,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitFirstTick, 0x01590017),
  VL_RESERVED_STEP(0x01590018),
  VL_PROCEDURE(FireShot, 0x01590000),
  VL_STEP(PreFire, 0x01590001),
  VL_STEP(WaitPreFire, 0x01590002),
  VL_STEP(Launch, 0x01590003),
  VL_STEP(WaitPostFire, 0x01590004),
  VL_PROCEDURE(FireCycle, 0x01590005),
  VL_STEP(WaitBeginDelay, 0x01590006),
  VL_STEP(CycleTurn, 0x01590007),
  VL_STEP(CallShot, 0x01590008),
  VL_STEP(WaitPeriod, 0x01590009),
  VL_RESERVED_STEPS(0x0159000A, 5),
  VL_PROCEDURE(FlameBurst, 0x0159000F),
  VL_STEP(FlameTurn, 0x01590010),
  VL_STEP(WaitFlame, 0x01590011),
  VL_RESERVED_STEPS(0x01590012, 2),
  VL_PROCEDURE(ShooterIdle, 0x01590014),
  VL_STEP(IdleWait, 0x01590015),
  VL_RESERVED_STEP(0x01590016))
VL_CLASS_RECORD(CShooter, vl::names::Shooter, "Thumbnails\\Shooter.tbn")

namespace {

// What one shot of a type fires: a projectile of its kind, an iron ball, a burst of flames in place of the
// animated shot, or nothing but the sound and the animations.
enum class Shot { Nothing, Projectile, IronBall, FlameBurst };
struct FireRow {
  FireType fit;
  Shot shot = Shot::Nothing;
  ProjectileType prt = PRT_SHOOTER_DART;  // of a projectile shot
};
constexpr FireRow aFireRows[] = {
  {.fit = FIT_WOODEN_DART, .shot = Shot::Projectile, .prt = PRT_SHOOTER_DART},
  {.fit = FIT_FIRE, .shot = Shot::FlameBurst},
  {.fit = FIT_NONE},
  {.fit = FIT_IRONBALL, .shot = Shot::IronBall},
  {.fit = FIT_FIREBALL, .shot = Shot::Projectile, .prt = PRT_SHOOTER_FIREBALL},
};
constexpr bool RowsInOrder() {
  for (size_t i = 0; i < std::size(aFireRows); i++) {
    if ((size_t)aFireRows[i].fit != i) return false;
  }
  return true;
}
static_assert(RowsInOrder(), "a row per fire type, in the order of their values");

// A type no row holds (a level may write any number) fires nothing.
const FireRow &RowOf(FireType fit) {
  static constexpr FireRow rowNone{.fit = FIT_NONE};
  return (size_t)fit < std::size(aFireRows) ? aFireRows[(size_t)fit] : rowNone;
}

// The first flame leaves a little ahead of the spout.
constexpr FLOAT fFlameAhead = 0.1f;
// Cannon balls precache every kind of theirs, whatever the value.
constexpr INDEX iAnyBall = -1;

}  // namespace

BOOL CShooter::FiresFlames() const { return RowOf(m_fitType).shot == Shot::FlameBurst; }

void CShooter::Precache() {
  CModelHolder2::Precache();
  for (const FireRow &row : aFireRows) {
    if (row.shot == Shot::Projectile) PrecacheClass(CLASS_PROJECTILE, row.prt);
  }
  PrecacheClass(CLASS_CANNONBALL, iAnyBall);
}

CAnimData *CShooter::GetAnimData(SLONG slPropertyOffset) {
  CModelObject *pmo = GetModelObject();
  const BOOL bModel = slPropertyOffset == (SLONG)offsetof(CShooter, m_iModelPreFireAnimation) ||
                      slPropertyOffset == (SLONG)offsetof(CShooter, m_iModelPostFireAnimation);
  const BOOL bTexture = slPropertyOffset == (SLONG)offsetof(CShooter, m_iTexturePreFireAnimation) ||
                        slPropertyOffset == (SLONG)offsetof(CShooter, m_iTexturePostFireAnimation);
  if (bModel) return pmo != nullptr ? pmo->GetData() : nullptr;
  if (bTexture) return pmo != nullptr ? pmo->mo_toTexture.GetData() : nullptr;
  return CModelHolder2::GetAnimData(slPropertyOffset);
}

// ---- shots

void CShooter::LaunchShooterProjectile(ProjectileType prt) {
  LaunchProjectile(*CreateEntity(GetPlacement(), CLASS_PROJECTILE), this, prt);
}

void CShooter::LaunchIronBall() {
  ELaunchCannonBall eLaunch;
  eLaunch.penLauncher = this;
  eLaunch.cbtType = CBT_IRON;
  eLaunch.fLaunchPower = m_fCannonBallPower + 10.0f;
  eLaunch.fSize = m_fCannonBallSize;
  CreateEntity(GetPlacement(), CLASS_CANNONBALL)->Initialize(eLaunch);
}

void CShooter::FireByType() {
  const FireRow &row = RowOf(m_fitType);
  switch (row.shot) {
    case Shot::Projectile: LaunchShooterProjectile(row.prt); break;
    case Shot::IronBall: LaunchIronBall(); break;
    case Shot::FlameBurst:
    case Shot::Nothing: break;
  }
}

// Each flame links to the one after it and the newest to the shooter, so each draws its fire on to the
// next; an older flame already gone keeps no link.
void CShooter::FireFlame() {
  CPlacement3D pl = GetPlacement();
  FLOAT3D vDirection;
  AnglesToDirectionVector(pl.pl_OrientationAngle, vDirection);
  pl.pl_PositionVector += vDirection * fFlameAhead;
  CEntity *penFlame = CreateEntity(pl, CLASS_PROJECTILE);
  LaunchProjectile(*penFlame, this, PRT_SHOOTER_FLAME);
  CProjectile *pprFlame = vl::OfClass<CProjectile>(penFlame);
  if (pprFlame == nullptr) return;
  CProjectile *pprLast = vl::OfClass<CProjectile>(m_penLastFlame.ep_pen);
  if (pprLast != nullptr && !(pprLast->GetFlags() & ENF_DELETED)) pprLast->m_penFlameLink = pprFlame;
  pprFlame->m_penFlameLink = this;
  m_penLastFlame = pprFlame;
}

void CShooter::StopFlame() {
  if (CProjectile *pprLast = vl::OfClass<CProjectile>(m_penLastFlame.ep_pen)) pprLast->m_penFlameLink = nullptr;
}

void CShooter::PlayLaunchSound() { vl::PlaySetting(*this, m_penSoundLaunch.ep_pen, m_soLaunch); }

void CShooter::PlayFireAnimations(INDEX iModelAnimation, INDEX iTextureAnimation) {
  CModelObject *pmo = GetModelObject();
  if (pmo == nullptr) return;
  pmo->PlayAnim(iModelAnimation, 0);
  pmo->mo_toTexture.PlayAnim(iTextureAnimation, 0);
}
