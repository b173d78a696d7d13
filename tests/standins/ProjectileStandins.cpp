// What projectiles are fired at and fired by: a body that counts what reaches it (and, under other class
// names, the twister, air elemental, demon, beast and shooter that projectiles tell apart by name), an
// enemy that fights someone, and a launcher a level places that fires a kind of projectile again and again.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Projectiles/Projectile.h>

class VL_API CProjectileTarget : public CMovableModelEntity {
  VL_ENTITY_CLASS(CProjectileTarget, CMovableModelEntity, 9600)
public:
  CTString m_strName;
  FLOAT m_fHealth;
  BOOL m_bAlive;
  INDEX m_iBodyType;  // 0: no body record
  FLOAT3D m_vEyes;    // the record's eyes, relative to the placement
  FLOAT3D m_vMove;    // a velocity it keeps
  INDEX m_ctDamages;
  INDEX m_ctTouches;
  INDEX m_ctPasses;
  FLOAT3D m_vLastDirection;  // of the last damage
  EntityInfo m_eiBody;

  const CTString &GetName() const override { return m_strName; }
  void *GetEntityInfo() override { return m_iBodyType > 0 ? &m_eiBody : nullptr; }
  VL_MAIN();
  VL_STATE(CountHits, 1);
};

VL_PROPERTIES(CProjectileTarget,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Target")),
  VL_PROPERTY(FLOAT, 2, m_fHealth, "Health", 0, 100.0f),
  VL_PROPERTY(BOOL, 3, m_bAlive, "Alive", 0, TRUE),
  VL_PROPERTY(INDEX, 4, m_iBodyType, "Body type", 0, 0),
  VL_PROPERTY(FLOAT3D, 5, m_vEyes, "Eyes", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 6, m_vMove, "Move", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(INDEX, 10, m_ctDamages, "Damages", 0, 0),
  VL_PROPERTY(INDEX, 11, m_ctTouches, "Touches", 0, 0),
  VL_PROPERTY(INDEX, 12, m_ctPasses, "Passes", 0, 0),
  VL_PROPERTY(FLOAT3D, 13, m_vLastDirection, "Last direction", 0, FLOAT3D(0, 0, 0)))
VL_NO_COMPONENTS(CProjectileTarget)
VL_STATES(CProjectileTarget, VL_PROCEDURE(Main, 1), VL_STEP(CountHits, 0x25800001))
VL_CLASS_RECORD(CProjectileTarget, "Projectile Target", "")

// Each stand-in is a body of 1 x 2 x 1 m standing on its placement.
static void StandAsBody(CMovableModelEntity &en, BOOL bAlive, FLOAT fHealth) {
  en.InitAsModel();
  en.SetCollisionBox(FLOATaabbox3D(FLOAT3D(-0.5f, 0, -0.5f), FLOAT3D(0.5f, 2, 0.5f)));
  en.SetCollisionFlags(ECF_MODEL);
  if (bAlive) en.SetFlags(en.GetFlags() | ENF_ALIVE);
  en.SetHealth(fHealth);
}

BOOL CProjectileTarget::Main(const CEntityEvent &__eeInput) {
  StandAsBody(*this, m_bAlive, m_fHealth);
  m_eiBody = {m_iBodyType, 0, {m_vEyes(1), m_vEyes(2), m_vEyes(3)}, {0, 0, 0}};
  if (!(m_vMove == FLOAT3D(0, 0, 0))) {
    SetPhysicsFlags(EPF_MOVABLE | EPF_ABSOLUTETRANSLATE | EPF_NOACCELERATION);
    SetDesiredTranslation(m_vMove);
    en_vCurrentTranslationAbsolute = m_vMove;
  }
  Jump(stCountHits, FALSE, EBegin());
  return TRUE;
}

BOOL CProjectileTarget::CountHits(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EDamage:
      m_ctDamages++;
      m_vLastDirection = __eeInput.As<EDamage>().vDirection;
      return TRUE;
    case EVENTCODE_ETouch: m_ctTouches++; return TRUE;
    case EVENTCODE_EPass: m_ctPasses++; return TRUE;
    default: return TRUE;
  }
}

// The classes projectiles know by name, as plain targets.
#define VL_NAMED_TARGET(ClassName, ClassIdValue, strEditorName)     \
  class VL_API ClassName : public CProjectileTarget {              \
    VL_ENTITY_CLASS(ClassName, CProjectileTarget, ClassIdValue)    \
  };                                                               \
  VL_NO_PROPERTIES(ClassName)                                      \
  VL_NO_COMPONENTS(ClassName)                                      \
  VL_NO_STATES(ClassName)                                          \
  VL_CLASS_RECORD(ClassName, strEditorName, "")
VL_NAMED_TARGET(CTwisterStandin, 9601, vl::names::Twister)
VL_NAMED_TARGET(CAirElementalStandin, 9602, vl::names::AirElemental)
VL_NAMED_TARGET(CDemonStandin, 9603, vl::names::Demon)
VL_NAMED_TARGET(CBeastStandin, 9604, vl::names::Beast)
VL_NAMED_TARGET(CShooterStandin, 9605, vl::names::Shooter)
#undef VL_NAMED_TARGET

// An enemy that fights the entity named by "Enemy" and fires what it is told to.
class VL_API CProjectileEnemy : public CEnemyBase {
  VL_ENTITY_CLASS(CProjectileEnemy, CEnemyBase, 9606)
public:
  CTString m_strName;
  CEntityPointer m_penFights;
  const CTString &GetName() const override { return m_strName; }
  VL_MAIN();
  VL_STATE(Fight, 1);
};
VL_PROPERTIES(CProjectileEnemy,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Enemy")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 2, m_penFights, "Enemy", 0, 0x7F0000FFu, 0, nullptr))
VL_NO_COMPONENTS(CProjectileEnemy)
VL_STATES(CProjectileEnemy, VL_PROCEDURE(Main, 1), VL_STEP(Fight, 0x25860001))
VL_CLASS_RECORD(CProjectileEnemy, "Projectile Enemy", "")

BOOL CProjectileEnemy::Main(const CEntityEvent &__eeInput) {
  StandAsBody(*this, TRUE, 100.0f);
  m_penEnemy = m_penFights;
  Jump(stFight, FALSE, EBegin());
  return TRUE;
}
BOOL CProjectileEnemy::Fight(const CEntityEvent &__eeInput) { return TRUE; }

// Fires its kind from its muzzle every period, as many shots as it is given; a level places it.
class VL_API CProjectileLauncher : public CMovableModelEntity {
  VL_ENTITY_CLASS(CProjectileLauncher, CMovableModelEntity, 9607)
public:
  static constexpr SLONG CLASS_PROJECTILE = (9607 << 8) + 1;
  CTString m_strName;
  ProjectileType m_prtKind;
  FLOAT m_fSpeed;
  FLOAT m_fStretch;
  CEntityPointer m_penTarget;
  FLOAT m_fPeriod;
  INDEX m_ctShots;
  FLOAT3D m_vMuzzle;
  const CTString &GetName() const override { return m_strName; }
  VL_MAIN();
  VL_STATE(WaitForShot, 1);
};
VL_PROPERTIES(CProjectileLauncher,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Launcher")),
  VL_PROPERTY_ENUM(ProjectileType, 2, m_prtKind, "Kind", 'K', PRT_ROCKET),
  VL_PROPERTY(FLOAT, 3, m_fSpeed, "Speed", 0, 0.0f),
  VL_PROPERTY(FLOAT, 4, m_fStretch, "Stretch", 0, 0.0f),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 5, m_penTarget, "Target", 'T', 0x7F0000FFu, 0, nullptr),
  VL_PROPERTY(FLOAT, 6, m_fPeriod, "Period", 0, 1.0f),
  VL_PROPERTY(INDEX, 7, m_ctShots, "Shots", 0, 1),
  VL_PROPERTY(FLOAT3D, 8, m_vMuzzle, "Muzzle", 0, FLOAT3D(0, 1, 0)))
VL_COMPONENTS(CProjectileLauncher, VL_COMPONENT(CLASS, CProjectileLauncher::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"))
VL_STATES(CProjectileLauncher, VL_PROCEDURE(Main, 1), VL_STEP(WaitForShot, 0x25870001))
VL_CLASS_RECORD(CProjectileLauncher, "Projectile Launcher", "")

BOOL CProjectileLauncher::Main(const CEntityEvent &__eeInput) {
  StandAsBody(*this, TRUE, 1000.0f);
  SetTimerAfter(m_fPeriod);
  Jump(stWaitForShot, FALSE, EBegin());
  return TRUE;
}

BOOL CProjectileLauncher::WaitForShot(const CEntityEvent &__eeInput) {
  if (!__eeInput.Is<ETimer>()) return TRUE;
  if (m_ctShots-- <= 0) return TRUE;
  CPlacement3D pl(m_vMuzzle, ANGLE3D(0, 0, 0));
  pl.RelativeToAbsolute(GetPlacement());
  LaunchProjectile(*CreateEntity(pl, CLASS_PROJECTILE), this, m_prtKind, m_fSpeed, m_fStretch, m_penTarget);
  SetTimerAfter(m_fPeriod);
  return TRUE;
}
