// A test enemy, built as every concrete enemy is: its Main sets its body and values and jumps into the
// common enemy's loop. What the framework asks of it shows on the recorders: its sounds, its animations
// and console lines for its own attacks.
#include <Vorlund/Enemies/Framework/EnemyBase.h>

class VL_API CTestEnemy : public CEnemyBase {
  VL_ENTITY_CLASS(CTestEnemy, CEnemyBase, 9600)
  static constexpr SLONG MODEL_BODY = (9600 << 8) + 1;
  static constexpr SLONG SOUND_IDLE = (9600 << 8) + 2;
  static constexpr SLONG SOUND_SIGHT = (9600 << 8) + 3;
  static constexpr SLONG SOUND_WOUND = (9600 << 8) + 4;
  static constexpr SLONG SOUND_DEATH = (9600 << 8) + 5;
  // Animations of the body: 1 to die, 2 for wounds (each a second long, as the default model has them).
  static constexpr INDEX ANIM_STAND = 0;
  static constexpr INDEX ANIM_DEATH = 1;
  static constexpr INDEX ANIM_WOUND = 2;

  FLOAT m_fStartHealth;
  FLOAT m_fFullHealth;
  FLOAT m_fPoints;
  BOOL m_bNoBodyInfo;
  FLOAT m_fMass;
  FLOAT m_fDustWait;
  BOOL m_bCountsAsKill;
  CTFileName m_fnmMessage;
  BOOL m_bIsBoss;
  FLOAT m_fCrushHealth;
  EntityInfo m_eiBody;

  void *GetEntityInfo() override {
    if (m_bNoBodyInfo) return nullptr;
    m_eiBody = EntityInfo{EIBT_FLESH, m_fMass, {0, 1.5f, 0}, {0, 1.0f, 0}};
    return &m_eiBody;
  }
  BOOL CountAsKill() override { return m_bCountsAsKill; }
  FLOAT GetCrushHealth() override { return m_fCrushHealth; }
  const CTFileName &GetComputerMessageName() const override { return m_fnmMessage; }
  FLOAT WaitForDust(FLOAT3D &vStretch) override {
    vStretch = FLOAT3D(2, 3, 2);
    return m_fDustWait;
  }
  INDEX AnimForDeath() override {
    GetModelObject()->PlayAnim(ANIM_DEATH, AOF_ONCE);
    return ANIM_DEATH;
  }
  INDEX AnimForDamage(FLOAT fDamage) override {
    GetModelObject()->PlayAnim(ANIM_WOUND, AOF_ONCE);
    return ANIM_WOUND;
  }
  void StandingAnim() override { GetModelObject()->PlayAnim(ANIM_STAND, AOF_LOOPING | AOF_NORESTART); }
  void IdleSound() override { PlaySound(m_soSound, SOUND_IDLE, SOF_3D); }
  void SightSound() override { PlaySound(m_soSound, SOUND_SIGHT, SOF_3D); }
  void WoundSound() override { PlaySound(m_soSound, SOUND_WOUND, SOF_3D); }
  void DeathSound() override { PlaySound(m_soSound, SOUND_DEATH, SOF_3D); }

  VL_MAIN();
  VL_STATE(FireAtEnemy, 1);
  VL_STATE(HitEnemy, 2);
};

VL_PROPERTIES(CTestEnemy,
  VL_PROPERTY(FLOAT, 1, m_fStartHealth, "Health", 0, 100.0f),
  VL_PROPERTY(FLOAT, 2, m_fFullHealth, "Max health", 0, 100.0f),
  VL_PROPERTY(FLOAT, 3, m_fPoints, "Score", 0, 500.0f),
  VL_PROPERTY(BOOL, 4, m_bNoBodyInfo, "No body info", 0, FALSE),
  VL_PROPERTY(FLOAT, 5, m_fMass, "Mass", 0, 100.0f),
  VL_PROPERTY(FLOAT, 6, m_fDustWait, "Dust wait", 0, -1.0f),
  VL_PROPERTY(BOOL, 7, m_bCountsAsKill, "Counts as kill", 0, TRUE),
  VL_PROPERTY(FILENAME, 8, m_fnmMessage, "Message", 0, CTFileName("")),
  VL_PROPERTY(BOOL, 9, m_bIsBoss, "Boss", 0, FALSE),
  VL_PROPERTY(FLOAT, 10, m_fCrushHealth, "Crush health", 0, 0.0f))
VL_COMPONENTS(CTestEnemy,
  VL_COMPONENT(MODEL, CTestEnemy::MODEL_BODY, "EFNMModels\\Test\\Enemy.mdl"),
  VL_COMPONENT(SOUND, CTestEnemy::SOUND_IDLE, "EFNMSounds\\Test\\EnemyIdle.wav"),
  VL_COMPONENT(SOUND, CTestEnemy::SOUND_SIGHT, "EFNMSounds\\Test\\EnemySight.wav"),
  VL_COMPONENT(SOUND, CTestEnemy::SOUND_WOUND, "EFNMSounds\\Test\\EnemyWound.wav"),
  VL_COMPONENT(SOUND, CTestEnemy::SOUND_DEATH, "EFNMSounds\\Test\\EnemyDeath.wav"))
VL_STATES(CTestEnemy,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(FireAtEnemy, 0x25800001, CEnemyBase::stFire),
  VL_OVERRIDE(HitEnemy, 0x25800002, CEnemyBase::stHit))
VL_CLASS_RECORD(CTestEnemy, "Test Enemy", "")

BOOL CTestEnemy::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(EPF_WALKER);
  SetCollisionFlags(ECF_MODEL);
  SetFlags(GetFlags() | ENF_ALIVE);
  SetModel(MODEL_BODY);
  SetHealth(m_fStartHealth);
  m_fMaxHealth = m_fFullHealth;
  m_iScore = m_fPoints;
  m_bBoss = m_bIsBoss;
  StandingAnim();
  Jump(stMainLoop, TRUE, EVoid());
  return TRUE;
}

BOOL CTestEnemy::FireAtEnemy(const CEntityEvent &__eeInput) {
  CPrintF("enemy %u fires at %d\n", en_ulID, m_penEnemy != nullptr ? (int)m_penEnemy->en_ulID : -1);
  Return(EReturn());
  return TRUE;
}

BOOL CTestEnemy::HitEnemy(const CEntityEvent &__eeInput) {
  CPrintF("enemy %u hits %d\n", en_ulID, m_penEnemy != nullptr ? (int)m_penEnemy->en_ulID : -1);
  Return(EReturn());
  return TRUE;
}

// Scenery with health that an enemy may crush; of the class the crushing rules name.
class VL_API CTestCrushable : public CLiveEntity {
  VL_ENTITY_CLASS(CTestCrushable, CLiveEntity, 9601)
  FLOAT m_fStartHealth;
  VL_MAIN();
};
VL_PROPERTIES(CTestCrushable, VL_PROPERTY(FLOAT, 1, m_fStartHealth, "Health", 0, 10.0f))
VL_NO_COMPONENTS(CTestCrushable)
VL_STATES(CTestCrushable, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CTestCrushable, "ModelHolder2", "")

BOOL CTestCrushable::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetCollisionFlags(ECF_MODEL_HOLDER);
  SetFlags(GetFlags() | ENF_ALIVE);
  SetHealth(m_fStartHealth);
  return TRUE;
}

// Reports the global events it gets with the entity that caused them.
class VL_API CTestWitness : public CRationalEntity {
  VL_ENTITY_CLASS(CTestWitness, CRationalEntity, 9602)
  CTString m_strName;
  const CTString &GetName() const override { return m_strName; }
  VL_MAIN();
  VL_STATE(Witness, 1);
};
VL_PROPERTIES(CTestWitness, VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', "Witness"))
VL_NO_COMPONENTS(CTestWitness)
VL_STATES(CTestWitness, VL_PROCEDURE(Main, 1), VL_STEP(Witness, 0x25820001))
VL_CLASS_RECORD(CTestWitness, "Test Witness", "")

BOOL CTestWitness::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  SetTimerAt(-1.0);
  Jump(stWitness, FALSE, EBegin());
  return TRUE;
}

BOOL CTestWitness::Witness(const CEntityEvent &__eeInput) {
  auto Report = [&](const char *strEvent, const CEntityPointer &penCaused) {
    CPrintF("witness %u: %s by %d\n", en_ulID, strEvent, penCaused != nullptr ? (int)penCaused->en_ulID : -1);
  };
  switch (__eeInput.ee_slEvent) {
    case ETrigger::Code: Report("trigger", __eeInput.As<ETrigger>().penCaused); return TRUE;
    case EStart::Code: Report("start", __eeInput.As<EStart>().penCaused); return TRUE;
    case EStop::Code: Report("stop", nullptr); return TRUE;
    default: return TRUE;
  }
}
