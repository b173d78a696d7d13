// The final boss's start-up, its main loop and the commands of its markers, its event filter and the
// small operations the common enemy asks of it.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <array>

namespace {

// Far above its health, so that the common blow-up and wound reactions stay out of play.
constexpr FLOAT fNoBlowUp = 1000000.0f;
constexpr INDEX ctBodyParts = 6;
constexpr FLOAT fNoWound = 1000000000.0f;
constexpr FLOAT fDensity = 2500.0f;
constexpr TIME tmStartDelay = 0.1f;

// The shots it precaches, in this order.
constexpr ProjectileType aprtShots[] = {PRT_LAVAMAN_BIG_BOMB, PRT_DEVIL_GUIDED, PRT_DEVIL_LASER, PRT_DEVIL_ROCKET};

const EntityInfo eiDevil = {
  .eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 50000, .eil_afSourceOffset = {0, 100, 0}, .eil_afTargetOffset = {0, 70, 0}};

// The main loop: what each event it takes does, and the line the debug trace writes for it (none for
// the pyramid's start; the command's and the death's are written by their handlers).
struct LoopRow {
  SLONG lr_slEvent;
  const char *lr_strLine;
  void (CDevil::*lr_pAction)(const CEntityEvent &);
};
const LoopRow alrMainLoop[] = {
  {EVENTCODE_EBegin, "Main loop, event: Begin\n", &CDevil::OnBegin},
  {ETrigger::Code, "Main loop, event: Trigger\n", &CDevil::OnTrigger},
  {EEnvironmentStart::Code, nullptr, &CDevil::OnEnvironmentStart},
  {EHitBySpaceShipBeam::Code, "Main loop, event: Hit by space ship beam\n", &CDevil::OnHitBySpaceShipBeam},
  {EVENTCODE_EReturn, "Main loop, event: Return\n", &CDevil::OnReturn},
  {ERegenerationImpuls::Code, "Main loop, event: Regeneration impulse\n", &CDevil::OnRegenerationImpuls},
  {EDevilCommand::Code, nullptr, &CDevil::OnDevilCommand},
  {EDeath::Code, nullptr, &CDevil::OnDeath},
};

// The commands, by their type; 5 and 6 act in HandleEvent, in every state.
constexpr std::array<void (CDevil::*)(const EDevilCommand &), 8> apCommands = {
  &CDevil::GrabLowerWeaponsCommand,  // DCT_GRAB_LOWER_WEAPONS
  &CDevil::ForceNextActionCommand,   // DCT_FORCE_NEXT_ACTION
  &CDevil::StopMovingCommand,        // DCT_STOP_MOVING
  &CDevil::StopAttackingCommand,     // DCT_STOP_ATTACKING
  &CDevil::JumpIntoPyramidCommand,   // DCT_JUMP_INTO_PYRAMID
  &CDevil::FightAreaCommand,         // DCT_FORCE_ATTACK_RADIUS
  &CDevil::FightAreaCommand,         // DCT_DECREASE_ATTACK_RADIUS
  &CDevil::TeleportIntoPyramidCommand,  // DCT_TELEPORT_INTO_PYRAMID
};
static_assert(apCommands.size() == DCT_TELEPORT_INTO_PYRAMID + 1);

void Trace(const char *strLine) {
  if (cht_bDebugFinalBoss && strLine != nullptr) CPrintF("%s", strLine);
}

}  // namespace

// ---- start-up

BOOL CDevil::Main(const CEntityEvent &__eeInput) {
  m_sptSprayType = SPT_NONE;
  InitAsEditorModel();
  SetCityPhysics();
  SetFlags(GetFlags() | ENF_ALIVE);

  m_bBoss = TRUE;
  SetHealth(m_bMPIntro ? HEALTH_MP_INTRO : HEALTH_FULL);
  m_fMaxHealth = HEALTH_FULL;
  m_fBlowUpLimit = fNoBlowUp;
  m_iDebrisCount = ctBodyParts;
  m_fWoundThreshold = fNoWound;
  en_fDensity = fDensity;

  m_bHasUpperWeapons = FALSE;
  m_bRenderElectricity = FALSE;
  m_bOnStartPosition = FALSE;
  m_tmGiveUp = TM_NEVER;
  m_tmDeathTime = -1.0f;

  SetComponents(this, *GetModelObject(), MODEL_DEVIL, TEXTURE_DEVIL, 0, 0, 0);
  GetModelObject()->StretchModel(FLOAT3D(STRETCH, STRETCH, STRETCH));
  ModelChangeNotify();
  StandingAnim();

  m_fWalkSpeed = 10.0f;
  m_aWalkRotateSpeed = 90.0f;
  m_fAttackRunSpeed = 8.0f;
  m_aAttackRotateSpeed = 90.0f;
  m_fCloseRunSpeed = 8.0f;
  m_aCloseRotateSpeed = 90.0f;
  m_fAttackDistance = 1e24f;
  m_fCloseDistance = 50.0f;
  m_fStopDistance = 10.0f;
  m_fAttackFireTime = 10.0f;
  m_fCloseFireTime = 5.0f;
  m_fIgnoreRange = TM_NEVER;
  en_fAcceleration = en_fDeceleration = 50.0f;
  m_fLockOnEnemyTime = 0.05f;
  m_fPauseStretcher = 1.0f;
  m_bWasOnceInMainLoop = FALSE;

  // A missing light animation is only warned of: the boss goes on without it.
  try {
    m_aoLightAnimation.SetData_t(CTFILENAME("Animations\\BasicEffects.ani"));
  } catch (const CEngineError &err) {
    WarningMessage(TRANS("Cannot load Animations\\BasicEffects.ani: %s"), err.what());
  }
  // Built once the animation is there, so that the light plays it.
  SetupLightSource();
  PlayLightAnim(LIGHT_ANIM_REST, AOF_ONCE);
  return vl::WaitFor(*this, tmStartDelay, stWaitBeforeStart);
}

// A trigger in the first tenth of a second is not taken: nothing is below Main to take it.
BOOL CDevil::WaitBeforeStart(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stChooseStart); }

BOOL CDevil::ChooseStart(const CEntityEvent &__eeInput) {
  m_iScore = 0;
  if (m_bMPIntro) return vl::GoOn(*this, stIntroPose);
  StartModelAnim(ANIM_WAIT_HIDDEN, AOF_ONCE);
  return vl::WaitForEvents(*this, stWaitForTrigger);
}

BOOL CDevil::WaitForTrigger(const CEntityEvent &__eeInput) { return vl::OnEvent<ETrigger>(*this, __eeInput, stTriggered); }

BOOL CDevil::Triggered(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stAppear); }

BOOL CDevil::IntroPose(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_WAIT_INTRO, AOF_ONCE);
  return vl::GoOn(*this, stAppear);
}

BOOL CDevil::Appear(const CEntityEvent &__eeInput) {
  SwitchToModel();
  m_dsDevilState = DS_NOT_EXISTING;
  return vl::WaitForEvents(*this, stMainLoop);
}

// ---- the main loop: the lowest wait, so that what the running phase leaves reaches it

BOOL CDevil::MainLoop(const CEntityEvent &__eeInput) {
  for (const LoopRow &lr : alrMainLoop) {
    if (lr.lr_slEvent != __eeInput.ee_slEvent) continue;
    Trace(lr.lr_strLine);
    (this->*lr.lr_pAction)(__eeInput);
    return TRUE;
  }
  return FALSE;
}

// A phase called over the impulse ends it: the state it kept comes back, or the boss would stay
// unhurt and unhealed.
void CDevil::CallPhase(SLONG slProcedure) {
  if (m_dsDevilState == DS_REGENERATION_IMPULSE) m_dsDevilState = m_dsSavedState;
  Call(slProcedure, TRUE, EVoid());
}

void CDevil::OnBegin(const CEntityEvent &) {
  if (m_bMPIntro || m_dsDevilState != DS_NOT_EXISTING) return;
  m_dsDevilState = DS_DESTROYING_CITY;
  CallPhase(stDestroyCity);
}

void CDevil::OnTrigger(const CEntityEvent &) {}

void CDevil::OnEnvironmentStart(const CEntityEvent &) { CallPhase(stStartPyramidFight); }

// The beam goes on burning the body it killed: the dead boss has no wound to play, and the call would
// break off its death.
void CDevil::OnHitBySpaceShipBeam(const CEntityEvent &) {
  if (!(GetFlags() & ENF_ALIVE)) return;
  m_bRenderElectricity = FALSE;
  m_tmHitBySpaceShipBeam = _pTimer->CurrentTick();
  CallPhase(stHitBySpaceShipBeam);
}

// A phase has ended: the city walk's end turns the boss on the players; every end resumes the fight.
void CDevil::OnReturn(const CEntityEvent &) {
  if (m_dsDevilState == DS_DESTROYING_CITY) {
    m_soSound.Set3DParameters(1000.0f, 500.0f, 2.0f, 1.0f);
    m_dsDevilState = DS_ENEMY;
    if (m_dapAttackPower == DAP_NOT_ATTACKING) m_dapAttackPower = DAP_PLAYER_HUNT;
  }
  CallPhase(stBehaveAsEnemy);
}

void CDevil::OnRegenerationImpuls(const CEntityEvent &) {
  m_bRenderElectricity = FALSE;
  CallPhase(stRegenerationImpulse);
}

void CDevil::OnDevilCommand(const CEntityEvent &ee) {
  const EDevilCommand &edc = ee.As<EDevilCommand>();
  if (cht_bDebugFinalBoss) {
    const char *strName = DevilCommandType_enum.NameForValue(edc.dctType);
    CPrintF("Main loop, event: Devil command: %s\n", strName != nullptr ? strName : "");
  }
  // A type no marker sends is taken and does nothing.
  if (edc.dctType < 0 || (size_t)edc.dctType >= apCommands.size()) return;
  (this->*apCommands[(size_t)edc.dctType])(edc);
}

// Once the boss is no longer alive a death is absorbed: it dies only once.
void CDevil::OnDeath(const CEntityEvent &ee) {
  if (!(GetFlags() & ENF_ALIVE)) return;
  Trace("Main loop, event: Death\n");
  m_bRenderElectricity = FALSE;
  Jump(CEnemyBase::stDie, FALSE, ee);
}

// ---- the commands

void CDevil::GrabLowerWeaponsCommand(const EDevilCommand &) {
  m_dapAttackPower = DAP_LOW_POWER_ATTACK;
  m_dsDevilState = DS_ENEMY;
  CallPhase(stGrabLowerWeapons);
}

// Commands 1, 4 and 7 name an entity; one without it does nothing.
void CDevil::ForceNextActionCommand(const EDevilCommand &edc) {
  if (edc.penEntity == nullptr) return;
  m_penAction = edc.penEntity;
  CallPhase(stDestroyCity);
}

void CDevil::StopMovingCommand(const EDevilCommand &) {
  m_vStartPosition = GetPlacement().pl_PositionVector;
  m_fAttackRadius = 0.0f;
}

void CDevil::StopAttackingCommand(const EDevilCommand &) { SetTargetNone(); }

void CDevil::JumpIntoPyramidCommand(const EDevilCommand &edc) { EnterPyramid(edc, stJumpIntoPyramid); }

void CDevil::TeleportIntoPyramidCommand(const EDevilCommand &edc) { EnterPyramid(edc, stTeleportIntoPyramid); }

void CDevil::EnterPyramid(const EDevilCommand &edc, SLONG slProcedure) {
  if (edc.penEntity == nullptr) return;
  StartModelAnim(ANIM_STAND, AOF_ONCE);
  m_plPyramidEntry = edc.penEntity->GetPlacement();
  m_dsDevilState = DS_JUMPING_INTO_PYRAMID;
  CallPhase(slProcedure);
}

void CDevil::FightAreaCommand(const EDevilCommand &) {}

void CDevil::ApplyFightAreaCommand(const EDevilCommand &edc) {
  if (edc.dctType == DCT_FORCE_ATTACK_RADIUS) {
    m_fAttackRadius = edc.fRadius;
    m_vStartPosition = edc.vCenter;
  } else if (edc.dctType == DCT_DECREASE_ATTACK_RADIUS && m_fAttackRadius > RADIUS_DECREASE_FLOOR) {
    m_fAttackRadius -= RADIUS_DECREASE;
  }
}

// Commands 5 and 6 act before the state machine, whatever procedure runs.
BOOL CDevil::HandleEvent(const CEntityEvent &ee) {
  if (ee.Is<EDevilCommand>()) ApplyFightAreaCommand(ee.As<EDevilCommand>());
  return CEnemyBase::HandleEvent(ee);
}

// ---- the small operations

void CDevil::Precache() {
  CEnemyBase::Precache();
  for (SLONG sl : {MODEL_DEVIL, MODEL_LASER, MODEL_ROCKETLAUNCHER, MODEL_ELECTRICITYGUN, MODEL_PROJECTILEGUN}) {
    PrecacheModel(sl);
    PrecacheTexture(sl + 1);
  }
  for (ProjectileType prt : aprtShots) PrecacheClass(CLASS_PROJECTILE, prt);
  for (SLONG sl = SOUND_ANGER01; sl <= SOUND_CELEBRATE01; sl++) PrecacheSound(sl);
  for (SLONG sl = SOUND_DEATH; sl <= SOUND_DISAPPEAR; sl++) PrecacheSound(sl);
}

// Editor only: every pointer of the boss, the common enemy's too, takes devil markers alone.
BOOL CDevil::IsTargetValid(SLONG, CEntity *penTarget) {
  return penTarget != nullptr && penTarget->IsDerivedFromClass(vl::names::DevilMarker);
}

void *CDevil::GetEntityInfo() { return const_cast<EntityInfo *>(&eiDevil); }

CTString CDevil::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &) {
  CTString str;
  str.PrintF(TRANS("Rez Duz killed %s"), strPlayerName.c_str());
  return str;
}

FLOAT CDevil::GetCrushHealth() { return 1000.0f; }
BOOL CDevil::ForcesCannonballToExplode() { return TRUE; }

void CDevil::StandingAnim() { StartModelAnim(ANIM_STAND, AOF_LOOPING | AOF_NORESTART | AOF_SMOOTHCHANGE); }

void CDevil::WalkingAnim() {
  if (m_bMPIntro) return;
  const INDEX iAnim = GetModelObject()->GetAnim();
  if (iAnim == ANIM_WALK) return;
  if (iAnim == ANIM_WALK_START) {
    StartModelAnim(ANIM_WALK, AOF_LOOPING | AOF_SMOOTHCHANGE);
  } else {
    StartModelAnim(ANIM_WALK_START, AOF_SMOOTHCHANGE);
  }
}
void CDevil::RunningAnim() { WalkingAnim(); }
void CDevil::RotatingAnim() { WalkingAnim(); }

INDEX CDevil::AnimForDamage(FLOAT) {
  StartModelAnim(ANIM_DAMAGE, AOF_ONCE);
  return ANIM_DAMAGE;
}
INDEX CDevil::AnimForDeath() {
  StartModelAnim(ANIM_DEATH, AOF_ONCE);
  return ANIM_DEATH;
}

void CDevil::IdleSound() { PlaySound(m_soSound, SOUND_IDLE, SOF_3D); }
void CDevil::SightSound() {}
void CDevil::WoundSound() { PlaySound(m_soSound, SOUND_WOUND, SOF_3D); }
void CDevil::DeathSound() { PlaySound(m_soSound, SOUND_DEATH, SOF_3D | SOF_VOLUMETRIC); }

FLOAT CDevil::GetLockRotationSpeed() { return 4.0f * m_aAttackRotateSpeed; }
