// A test enemy, built as every concrete enemy is: its Main sets its body and values and jumps into the
// common enemy's loop. What the framework asks of it shows on the recorders: its sounds, its animations
// and console lines for its own attacks, which may shoot (after locking on) and charge, and after a shot
// turn to another player as the roster's enemies do.
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include "TestBody.h"

// Drives the common enemy framework with a body set up from properties, and supplies things for it
// to act on: scenery to crush, a witness for events and a target for hits. CTestEnemy's Main
// copies its properties into the base's fields and jumps into the inherited loop, which comes back
// through the overridden hooks and the two attack states. An attack either returns at once or
// jumps to a second state that calls a base procedure and waits for its EReturn. The witness stays
// in one state after Main, and the target reports from ReceiveDamage.
class VL_API CTestEnemy : public CEnemyBase {
  VL_ENTITY_CLASS(CTestEnemy, CEnemyBase, 9600)
  static constexpr SLONG MODEL_BODY = (9600 << 8) + 1;
  // Component numbers are the class ID shifted up by eight bits plus an index, here 9600 * 256 + 2
  // = 2457602. Each must also be listed in VL_COMPONENTS below with its file.
  static constexpr SLONG SOUND_IDLE = (9600 << 8) + 2;
  static constexpr SLONG SOUND_SIGHT = (9600 << 8) + 3;
  static constexpr SLONG SOUND_WOUND = (9600 << 8) + 4;
  static constexpr SLONG SOUND_DEATH = (9600 << 8) + 5;
  // Animations of the body: 1 to die, 2 for wounds, then walking, running, turning and charging (each a
  // second long, as the default model has them).
  static constexpr INDEX ANIM_STAND = 0;
  static constexpr INDEX ANIM_DEATH = 1;
  static constexpr INDEX ANIM_WOUND = 2;
  static constexpr INDEX ANIM_WALK = 3;
  static constexpr INDEX ANIM_RUN = 4;
  static constexpr INDEX ANIM_ROTATE = 5;
  static constexpr INDEX ANIM_CHARGE = 6;

  // These values are kept apart from the base's own fields of similar meaning; Main copies them
  // over once, so a later change to one that is only copied there does not reach the base.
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
  FLOAT m_fWalk;
  FLOAT m_fRun;
  FLOAT m_fTurn;
  BOOL m_bShoots;
  BOOL m_bLocksOn;
  BOOL m_bCharges;
  FLOAT m_fChargeDamage;
  BOOL m_bSwitchesPlayers;
  // A member and not a local, because GetEntityInfo hands out its address and the caller reads it
  // after the method has returned.
  EntityInfo m_eiBody;

  void *GetEntityInfo() override {
    if (m_bNoBodyInfo) return nullptr;
    // Filled anew on each request, so a changed m_fMass shows the next time the body is asked for.
    // An earlier pointer sees the new values too, as it points to the same member.
    m_eiBody = EntityInfo{EIBT_FLESH, m_fMass, {0, 1.5f, 0}, {0, 1.0f, 0}};
    return &m_eiBody;
  }
  BOOL CountAsKill() override { return m_bCountsAsKill; }
  FLOAT GetCrushHealth() override { return m_fCrushHealth; }
  const CTFileName &GetComputerMessageName() const override { return m_fnmMessage; }
  FLOAT WaitForDust(FLOAT3D &vStretch) override {
    // The stretch is set whatever the wait is, even for the default wait of -1.
    vStretch = FLOAT3D(2, 3, 2);
    return m_fDustWait;
  }
  INDEX AnimForDeath() override {
    // Death and wounds play once, and the index returned is that of the animation just started, so
    // the two must stay in step.
    GetModelObject()->PlayAnim(ANIM_DEATH, AOF_ONCE);
    return ANIM_DEATH;
  }
  INDEX AnimForDamage(FLOAT fDamage) override {
    GetModelObject()->PlayAnim(ANIM_WOUND, AOF_ONCE);
    return ANIM_WOUND;
  }
  // AOF_NORESTART lets the framework ask for the same loop again and again without throwing it
  // back to its first frame.
  void StandingAnim() override { GetModelObject()->PlayAnim(ANIM_STAND, AOF_LOOPING | AOF_NORESTART); }
  void WalkingAnim() override { GetModelObject()->PlayAnim(ANIM_WALK, AOF_LOOPING | AOF_NORESTART); }
  void RunningAnim() override { GetModelObject()->PlayAnim(ANIM_RUN, AOF_LOOPING | AOF_NORESTART); }
  void RotatingAnim() override { GetModelObject()->PlayAnim(ANIM_ROTATE, AOF_LOOPING | AOF_NORESTART); }
  void ChargeAnim() override { GetModelObject()->PlayAnim(ANIM_CHARGE, AOF_LOOPING | AOF_NORESTART); }
  // A shot at the enemy from a metre up, when it shoots.
  void Shoot() {
    if (m_bShoots) ShootProjectile(PRT_CATMAN, FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0));
  }
  // The four sounds share the one sound object m_soSound, so they are not meant to be heard
  // together.
  void IdleSound() override { PlaySound(m_soSound, SOUND_IDLE, SOF_3D); }
  void SightSound() override { PlaySound(m_soSound, SOUND_SIGHT, SOF_3D); }
  void WoundSound() override { PlaySound(m_soSound, SOUND_WOUND, SOF_3D); }
  void DeathSound() override { PlaySound(m_soSound, SOUND_DEATH, SOF_3D); }

  VL_MAIN();
  VL_STATE(FireAtEnemy, 1);
  VL_STATE(HitEnemy, 2);
  VL_STATE(LockOnThenFire, 3);
  VL_STATE(ChargeAtEnemy, 4);
};

// The second argument numbers the property within the class, 1 to 18 here; a new property needs a
// number of its own.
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
  VL_PROPERTY(FLOAT, 10, m_fCrushHealth, "Crush health", 0, 0.0f),
  VL_PROPERTY(FLOAT, 11, m_fWalk, "Walk speed", 0, 1.0f),
  VL_PROPERTY(FLOAT, 12, m_fRun, "Run speed", 0, 1.0f),
  VL_PROPERTY(FLOAT, 13, m_fTurn, "Turn speed", 0, 10.0f),
  VL_PROPERTY(BOOL, 14, m_bShoots, "Shoots", 0, FALSE),
  VL_PROPERTY(BOOL, 15, m_bLocksOn, "Locks on", 0, FALSE),
  VL_PROPERTY(BOOL, 16, m_bCharges, "Charges", 0, FALSE),
  VL_PROPERTY(FLOAT, 17, m_fChargeDamage, "Charge damage", 0, 10.0f),
  VL_PROPERTY(BOOL, 18, m_bSwitchesPlayers, "Switches players", 0, FALSE))
VL_COMPONENTS(CTestEnemy,
  VL_COMPONENT(MODEL, CTestEnemy::MODEL_BODY, "EFNMModels\\Test\\Enemy.mdl"),
  VL_COMPONENT(SOUND, CTestEnemy::SOUND_IDLE, "EFNMSounds\\Test\\EnemyIdle.wav"),
  VL_COMPONENT(SOUND, CTestEnemy::SOUND_SIGHT, "EFNMSounds\\Test\\EnemySight.wav"),
  VL_COMPONENT(SOUND, CTestEnemy::SOUND_WOUND, "EFNMSounds\\Test\\EnemyWound.wav"),
  VL_COMPONENT(SOUND, CTestEnemy::SOUND_DEATH, "EFNMSounds\\Test\\EnemyDeath.wav"))
VL_STATES(CTestEnemy,
  VL_PROCEDURE(Main, 1),
  VL_OVERRIDE(FireAtEnemy, 0x25800001, CEnemyBase::stFire),
  VL_OVERRIDE(HitEnemy, 0x25800002, CEnemyBase::stHit),
  VL_STEP(LockOnThenFire, 0x25800003),
  VL_STEP(ChargeAtEnemy, 0x25800004))
VL_CLASS_RECORD(CTestEnemy, "Test Enemy", "")

BOOL CTestEnemy::Main(const CEntityEvent &__eeInput) {
  // The body comes first: StandingAnim below plays on the model that this call sets.
  StartTestBody(*this, MODEL_BODY, m_fStartHealth);
  m_fMaxHealth = m_fFullHealth;
  m_iScore = m_fPoints;
  m_bBoss = m_bIsBoss;
  m_fWalkSpeed = m_fWalk;
  // One property feeds both run speeds, and the next line does the same for three turning speeds,
  // so a test cannot tell from the speed alone which of them the base used.
  m_fAttackRunSpeed = m_fCloseRunSpeed = m_fRun;
  m_aWalkRotateSpeed = m_aAttackRotateSpeed = m_aCloseRotateSpeed = m_fTurn;
  // The charge values are set before the loop starts, since ChargeAtEnemy passes none of them when
  // it calls the base's charge.
  m_iChargeHitAnim = ANIM_CHARGE;
  m_fChargeHitDamage = m_fChargeDamage;
  m_fChargeHitSpeed = 5;
  StandingAnim();
  Jump(stMainLoop, TRUE, EVoid());
  return TRUE;
}

// Prints the target's ID, or -1 without an enemy, before it chooses a path, so the line appears
// once per attack whether or not it shoots.
BOOL CTestEnemy::FireAtEnemy(const CEntityEvent &__eeInput) {
  CPrintF("enemy %u fires at %d\n", en_ulID, m_penEnemy != nullptr ? (int)m_penEnemy->en_ulID : -1);
  if (m_bLocksOn) {
    // The jump gives up this state, so the EReturn that LockOnThenFire sends at its end finishes
    // the whole attack.
    Jump(stLockOnThenFire, FALSE, EBegin());
    return TRUE;
  }
  Shoot();
  if (m_bSwitchesPlayers) MaybeSwitchToAnotherPlayer();
  Return(EReturn());
  return TRUE;
}

// EBegin starts the base's lock-on as a call; its EReturn comes back to this same state, and only
// then is the shot made. Other events get FALSE, which leaves them unhandled here.
BOOL CTestEnemy::LockOnThenFire(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: Call(stLockOnEnemy, FALSE, EVoid()); return TRUE;
    case EVENTCODE_EReturn:
      Shoot();
      Return(EReturn());
      return TRUE;
    default: return FALSE;
  }
}

BOOL CTestEnemy::HitEnemy(const CEntityEvent &__eeInput) {
  CPrintF("enemy %u hits %d\n", en_ulID, m_penEnemy != nullptr ? (int)m_penEnemy->en_ulID : -1);
  if (m_bCharges) {
    GetModelObject()->PlayAnim(ANIM_CHARGE, AOF_ONCE);
    // Forward is negative Z, so a run speed of 1 gives (0, 0, -1). The body is already set moving
    // when the charge state begins.
    SetDesiredTranslation(FLOAT3D(0, 0, -m_fRun));
    Jump(stChargeAtEnemy, FALSE, EBegin());
    return TRUE;
  }
  Return(EReturn());
  return TRUE;
}

// Works like LockOnThenFire: it calls the base's charge on EBegin and passes the end of it on as
// its own EReturn.
BOOL CTestEnemy::ChargeAtEnemy(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: Call(stChargeHitEnemy, FALSE, EVoid()); return TRUE;
    case EVENTCODE_EReturn: Return(EReturn()); return TRUE;
    default: return FALSE;
  }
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
VL_CLASS_RECORD(CTestCrushable, vl::names::ModelHolder2, "")

BOOL CTestCrushable::Main(const CEntityEvent &__eeInput) {
  // Unlike StartTestBody this sets no walker physics and no model component, and it uses the model
  // holder's collision flags.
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

// Has no way out: no branch jumps or returns to a caller, so the witness listens for as long as it
// exists. Events it does not report are still answered with TRUE.
BOOL CTestWitness::Witness(const CEntityEvent &__eeInput) {
  auto Report = [&](const char *strEvent, const CEntityPointer &penCaused) {
    CPrintF("witness %u: %s by %d\n", en_ulID, strEvent, penCaused != nullptr ? (int)penCaused->en_ulID : -1);
  };
  switch (__eeInput.ee_slEvent) {
    case ETrigger::Code: Report("trigger", __eeInput.As<ETrigger>().penCaused); return TRUE;
    case EStart::Code: Report("start", __eeInput.As<EStart>().penCaused); return TRUE;
    // No causer is passed on for a stop, so its line ends in "by -1".
    case EStop::Code: Report("stop", nullptr); return TRUE;
    default: return TRUE;
  }
}

// A live body that tells every hit it takes: by whom, of what type, how much and where.
class VL_API CTestTarget : public CMovableModelEntity {
  VL_ENTITY_CLASS(CTestTarget, CMovableModelEntity, 9603)
  CTString m_strName;
  BOOL m_bAlive;
  const CTString &GetName() const override { return m_strName; }
  // Prints without calling the base, so a hit takes nothing off the health set in Main and the
  // target can be hit any number of times.
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override {
    CPrintF("target %u hit by %d type %d amount %g at %g %g %g\n", en_ulID, penInflictor != nullptr ? (int)penInflictor->en_ulID : -1,
            (int)dmtType, (double)fDamageAmmount, (double)vHitPoint(1), (double)vHitPoint(2), (double)vHitPoint(3));
  }
  VL_MAIN();
};
VL_PROPERTIES(CTestTarget, VL_PROPERTY(BOOL, 1, m_bAlive, "Alive", 0, TRUE), VL_PROPERTY(STRING, 2, m_strName, "Name", 'N', "Target"))
VL_NO_COMPONENTS(CTestTarget)
VL_STATES(CTestTarget, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CTestTarget, "Test Target", "")

BOOL CTestTarget::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(EPF_WALKER);
  SetCollisionFlags(ECF_MODEL);
  // Health is set either way; only the flag tells a live target from a dead one.
  if (m_bAlive) SetFlags(GetFlags() | ENF_ALIVE);
  SetHealth(100);
  return TRUE;
}
