/*
 * Runs a walking enemy that strikes at close range and otherwise fires timed bursts through a
 * separate launcher entity, which it creates and steers. Main builds the model from nested
 * attachments, and SetUp then creates the launcher and sets health, score and boss status. A burst
 * runs from Fire through a taunt to StartBurst, then loops between BurstTest and BurstStep until
 * m_bFiring is cleared by the last step or by a hit. HandleEvent compares the state stack before
 * and after each event and stops the launcher whenever the burst's states have been left. m_penGun
 * may be null throughout, and the enemy then goes through the poses without firing.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Roster/Zorvek.h>
#include <Vorlund/Projectiles/ShitgunStationery.h>

using namespace vl::roster;

// The assertion after the tables fixes the counts at 9 properties, 18 components and 20 states, so
// it must be edited along with them.
VL_PROPERTIES(CZorvek,
  VL_PROPERTY(ENTITYPTR, 1, m_penGun, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 2, m_fFiringTime, "Firing time", 0, 5.0f),
  VL_PROPERTY(BOOL, 3, m_bZorvekBoss, "Boss", 'B', TRUE),
  VL_PROPERTY(FLOAT, 4, m_fZorvekHealth, "Health", 0, 2000.0f),
  VL_PROPERTY(INDEX, 5, m_iTaunt, "", 0, 0),
  VL_PROPERTY(BOOL, 6, m_bFiring, "", 0, FALSE),
  VL_PROPERTY(INDEX, 7, m_iFireSteps, "", 0, 0),
  VL_PROPERTY(FLOAT, 8, m_fEnemyDistance, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 9, m_tmFireStarted, "", 0, 0.0f))
VL_COMPONENTS(CZorvek,
  VL_COMPONENT(CLASS, CZorvek::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CZorvek::CLASS_SHITGUN, "EFNMClasses\\ShitgunStationery.ecl"),
  VL_COMPONENT(MODEL, CZorvek::MODEL_ZORVEK, "EFNMModelsMP\\Enemies\\Zorvek\\Zorvek.mdl"),
  VL_COMPONENT(MODEL, CZorvek::MODEL_BODY, "EFNMModelsMP\\Enemies\\Zorvek\\Body.mdl"),
  VL_COMPONENT(MODEL, CZorvek::MODEL_HEAD, "EFNMModelsMP\\Enemies\\Zorvek\\Head.mdl"),
  VL_COMPONENT(MODEL, CZorvek::MODEL_WEAPON, "EFNMModelsMP\\Enemies\\Zorvek\\Weapon.mdl"),
  VL_COMPONENT(TEXTURE, CZorvek::TEXTURE_ZORVEK, "EFNMModels\\Player\\Soldier\\Player.tex"),
  VL_COMPONENT(TEXTURE, CZorvek::TEXTURE_BODY, "EFNMModels\\Player\\Soldier\\Body.tex"),
  VL_COMPONENT(TEXTURE, CZorvek::TEXTURE_HEAD, "EFNMModelsMP\\Enemies\\Zorvek\\Head.tex"),
  VL_COMPONENT(TEXTURE, CZorvek::TEXTURE_WEAPON, "EFNMTexturesMP\\Levels\\Palenque02\\PAL_WoodFloor01.tex"),
  VL_COMPONENT(SOUND, CZorvek::SOUND_IDLE, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\PolBoitsa.wav"),
  VL_COMPONENT(SOUND, CZorvek::SOUND_SIGHT, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\SlishTiMudak.wav"),
  VL_COMPONENT(SOUND, CZorvek::SOUND_WOUND_1, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\G_Otvali.wav"),
  VL_COMPONENT(SOUND, CZorvek::SOUND_WOUND_2, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\Muahahah.wav"),
  VL_COMPONENT(SOUND, CZorvek::SOUND_WOUND_3, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\Aaa.wav"),
  VL_COMPONENT(SOUND, CZorvek::SOUND_STRIKE, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\NaTebe.wav"),
  VL_COMPONENT(SOUND, CZorvek::SOUND_TAUNT, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\Z_ZdohniPadla.wav"),
  VL_COMPONENT(SOUND, CZorvek::SOUND_DEATH, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\SvoiDeath.wav"))
VL_STATES(CZorvek,
  VL_OVERRIDE(Hit, 0x102f0000, CEnemyBase::stHit),
  VL_STEP(WaitStrikeSound, 0x102f0001),
  VL_STEP(StrikeDone, 0x102f0002),
  VL_OVERRIDE(Fire, 0x102f0003, CEnemyBase::stFire),
  VL_STEP(FirstTaunt, 0x102f0004),
  VL_STEP(WaitFirstTaunt, 0x102f0005),
  VL_STEP(SecondTaunt, 0x102f0006),
  VL_STEP(WaitSecondTaunt, 0x102f0007),
  VL_STEP(TauntDone, 0x102f0008),
  VL_STEP(StartBurst, 0x102f0009),
  VL_STEP(BurstStep, 0x102f000a),
  VL_STEP(BurstStepDone, 0x102f000b),
  VL_STEP(BurstTest, 0x102f000c),
  VL_STEP(StopBurst, 0x102f000d),
  VL_STEP(EndPose, 0x102f000e),
  VL_STEP(WaitEndPose, 0x102f000f),
  VL_STEP(FireDone, 0x102f0010),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain),
  VL_STEP(WaitBeforeGun, 0x102f0011),
  VL_STEP(SetUp, 0x102f0012))
VL_CLASS_RECORD(CZorvek, vl::names::Zorvek, "Thumbnails\\Grunt.tbn")

static_assert(vl_unit_CZorvek::ctProperties == 9 && vl_unit_CZorvek::ctComponents == 18 && vl_unit_CZorvek::ctStates == 20);

namespace {
// Its health and wound damage come from "Health"; it never bursts into gibs.
const Variant vZorvek = {
  .speeds = {.walk = 5 + Rnd(), .walkRotate = 500 + 10 * Rnd(), .attackRun = 9.5f + Rnd(), .attackRotate = 245 + 50 * Rnd(),
             .closeRun = 10.5f + Rnd(), .closeRotate = 245 + 50 * Rnd()},
  .ranges = {.fAttackDistance = 120, .fCloseDistance = 3, .fStopDistance = 10, .fAttackFireTime = 10,
             .fCloseFireTime = 5, .fIgnoreRange = 400},
  .fBlowUpAmount = 3.0e38f,
  .ctBodyParts = 4,
  .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 200, .eil_afSourceOffset = {0, 3, 0},
             .eil_afTargetOffset = {0, 2.3f, 0}},
  .fnmMessage = "DataMP\\Messages\\Enemies\\Zorvek.txt"};
// Kept apart from vZorvek, which names no score; SetUp assigns it.
constexpr FLOAT fScore = 500000;
// No gait, wound or death animations are given, because the methods below play them on two models
// at once. The wound voice is missing too, as WoundSound draws one of three. The dust entries must
// match the animations AnimForDeath returns.
const Look lookZorvek = {
  .adDust = {{{.iAnim = CZorvek::ANIM_DEATH_FRONT, .tmDust = 0.5f, .vStretch = FLOAT3D(1, 1, 2)},
              {.iAnim = CZorvek::ANIM_DEATH_BACK, .tmDust = 0.5f, .vStretch = FLOAT3D(1, 1, 2)}}},
  .voice = {.idIdle = CZorvek::SOUND_IDLE, .idSight = CZorvek::SOUND_SIGHT, .idDeath = CZorvek::SOUND_DEATH},
  .iCorpseBox = CZorvek::BOX_DEAD,
  .fCorpseDensity = 500};
// The wounds' three voices, one drawn each time.
constexpr SLONG aidWounds[] = {CZorvek::SOUND_WOUND_1, CZorvek::SOUND_WOUND_2, CZorvek::SOUND_WOUND_3};

constexpr FLOAT tmHoldBreath = 50;
constexpr FLOAT fDensity = 2000;
// The wait between Main and SetUp, and so the time before the launcher exists.
constexpr FLOAT tmBeforeGun = 0.1f;
// Animation flags of its poses: the stances and movements repeat, the reactions are blended in, and the
// firing pose both.
constexpr ULONG ulStance = AOF_LOOPING;
constexpr ULONG ulReaction = AOF_SMOOTHCHANGE;
constexpr ULONG ulFiringPose = AOF_SMOOTHCHANGE | AOF_LOOPING;
// Pins the flags to their numbers, 8 | 2 = 10 for the firing pose, so a change in the engine's
// flag values stops the build.
static_assert(ulStance == 2 && ulReaction == 8 && ulFiringPose == 10);
// The launcher: held above and ahead, aiming at what it is given, with its own sound.
const CPlacement3D plGun(FLOAT3D(0, 2, -1), ANGLE3D(0, 0, 0));
// The launcher is created by file name through CreateEntity_t, not by component number, which is
// why a missing class shows up as an exception in CreateGun.
constexpr const char *strGunClass = "Classes\\ShitgunStationery.ecl";
constexpr const char *strGunSound = "ModelsMP\\Enemies\\Zorvek\\Sounds\\Fart.wav";
constexpr FLOAT fGunVolume = 2;
constexpr FLOAT fGunSpread = 0.5f;
// The strike, and the throw sideways and a little up.
constexpr FLOAT fStrikeDamage = 20;
// Degrees from its own heading, so the target is thrown to its side wherever the target stands.
constexpr ANGLE aThrowSide = 90;
constexpr FLOAT fThrowSpeed = 25;
// A share of the sideways speed: 25 * 0.25 gives 6.25 upwards.
constexpr FLOAT fThrowUpShare = 0.25f;
// The burst: the cool-down after the firing time; the launch angle rises by a step's share from its
// first; the body tilts by a step's share at targets beyond the first distance; the turds are direct and
// smallest up to it and grow to their largest at the second.
constexpr FLOAT tmCoolDown = 1;
// Added once per step already taken: the first step launches at 45 degrees, the fifth at 45 + 4 *
// 1.75 = 52.
constexpr ANGLE aFireAngleStep = 1.75f;
constexpr ANGLE aFirstFireAngle = 45;
constexpr ANGLE aTiltStep = 2;
// The limit belongs to the near side: at exactly 30 the shot is direct, smallest and without tilt.
constexpr FLOAT fDirectRange = 30;
constexpr FLOAT fLargestRange = 100;
constexpr FLOAT fSmallestTurd = 0.1f;
constexpr FLOAT fLargestTurd = 1;
}  // namespace

// ---- its records, and the operations that differ

const Look &CZorvek::RosterLook() const { return lookZorvek; }
const Variant &CZorvek::RosterVariant() const { return vZorvek; }

void CZorvek::Precache() {
  CEnemyBase::Precache();
  PrecacheClass(CLASS_SHITGUN, -1);
  for (SLONG sl : {MODEL_ZORVEK, MODEL_BODY, MODEL_HEAD, MODEL_WEAPON}) PrecacheModel(sl);
  for (SLONG sl : {TEXTURE_ZORVEK, TEXTURE_BODY, TEXTURE_HEAD, TEXTURE_WEAPON}) PrecacheTexture(sl);
  for (SLONG sl : {SOUND_IDLE, SOUND_SIGHT, SOUND_WOUND_1, SOUND_WOUND_2, SOUND_WOUND_3, SOUND_STRIKE, SOUND_TAUNT,
                   SOUND_DEATH}) {
    PrecacheSound(sl);
  }
}

// Searches the whole stack, not just its top, so a burst still counts while another state runs
// above it. StartBurst is not in the list; it moves on to BurstTest, which is. A state added to
// the burst's loop must be added here, or HandleEvent stops the launcher as soon as that state is
// entered.
BOOL CZorvek::IsBursting() const {
  for (const CStateStackEntry &sse : en_stslStateStack) {
    if (sse.sse_slState == stBurstTest || sse.sse_slState == stBurstStep || sse.sse_slState == stBurstStepDone) return TRUE;
  }
  return FALSE;
}

// However a burst is left, its end or the framework taking the enemy elsewhere (a wound, a death, a
// new target), the launcher stops with it.
BOOL CZorvek::HandleEvent(const CEntityEvent &ee) {
  // Has to be read before the base handles the event, since that call may change the stack.
  const BOOL bWasBursting = IsBursting();
  const BOOL bHandled = CEnemyBase::HandleEvent(ee);
  // The pointer is tested after the event because a death or a removal during it clears m_penGun,
  // having already sent the launcher its own stop.
  if (bWasBursting && !IsBursting() && m_penGun != nullptr) m_penGun->SendEvent(EStop());
  return bHandled;
}

// Removed without dying, it still takes its launcher with it.
void CZorvek::OnEnd() {
  // After a death the pointer is already null, so the launcher is not told twice. A launcher
  // deleted before its owner gets no event.
  if (m_penGun != nullptr && !m_penGun->IsDeleted()) m_penGun->SendEvent(EEnvironmentStop());
  m_penGun = nullptr;
  CEnemyBase::OnEnd();
}

// Left empty on purpose of the override: the inherited particles are not drawn.
void CZorvek::RenderParticles() {}

// Its own launcher's splash does not hurt it; any other hit ends a running burst at its next step.
void CZorvek::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                            const FLOAT3D &vDirection) {
  // The test looks at the damage type alone, so acid from any source is ignored. It returns before
  // the flag is touched, so a splash does not cut the burst short.
  if (dmtType == DMT_ACID) return;
  // BurstTest reads the flag only between steps, so a step already being waited for still runs.
  // The flag is cleared before the base decides what the damage does.
  m_bFiring = FALSE;
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

CTString CZorvek::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return KillText(TRANS("Zorvek has flooded %s with shit!"), strPlayerName);
}

// The body is an attachment of the root model, and the head and weapon hang from the body. The
// result is null if the model or the attachment is missing, and callers test for that.
CModelObject *CZorvek::BodyModel() {
  CModelObject *pmo = GetModelObject();
  CAttachmentModelObject *pamo = pmo != nullptr ? pmo->GetAttachmentModel(ATTACH_BODY) : nullptr;
  return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
}

// Root and body are separate models with their own animation numbers, so the two indices are not
// interchangeable. The flags apply to both.
void CZorvek::PlayAnims(INDEX iRoot, INDEX iBody, ULONG ulFlags) {
  StartModelAnim(iRoot, ulFlags);
  if (CModelObject *pmoBody = BodyModel()) pmoBody->PlayAnim(iBody, ulFlags);
}

void CZorvek::SetBodyTilt(ANGLE aPitch) {
  CModelObject *pmo = GetModelObject();
  if (CAttachmentModelObject *pamo = pmo != nullptr ? pmo->GetAttachmentModel(ATTACH_BODY) : nullptr) {
    // Sets the pitch outright instead of adding to it, so a tilt of 0 brings the body back
    // upright.
    pamo->amo_plRelative.pl_OrientationAngle(2) = aPitch;
  }
}

// Only the root differs between standing, walking and running; the body keeps its standing pose in
// all three.
void CZorvek::StandingAnim() { PlayAnims(ANIM_STAND, BODY_ANIM_STAND, ulStance); }
void CZorvek::WalkingAnim() { PlayAnims(ANIM_WALK, BODY_ANIM_STAND, ulStance); }
void CZorvek::RunningAnim() { PlayAnims(ANIM_RUN, BODY_ANIM_STAND, ulStance); }

// The wound reaction waits the length of the standing animation, not the wound's.
INDEX CZorvek::AnimForDamage(FLOAT fDamage) {
  // The wound shows on the body while the root takes the firing pose. The amount of damage plays
  // no part.
  PlayAnims(ANIM_FIRE_POSE, BODY_ANIM_WOUND, ulReaction);
  return ANIM_STAND;
}

INDEX CZorvek::AnimForDeath() {
  // Zero, a blow exactly across its heading, falls on this side of the test. The index returned
  // must be the one played on the root, as it also selects the dust entry.
  if (DamageAlongHeading(*this) >= 0) {
    PlayAnims(ANIM_DEATH_BACK, BODY_ANIM_DEATH_BACK, ulReaction);
    return ANIM_DEATH_BACK;
  }
  PlayAnims(ANIM_DEATH_FRONT, BODY_ANIM_DEATH_FRONT, ulReaction);
  return ANIM_DEATH_FRONT;
}

// Dead, it lets the launcher go: it stops and goes once its turds are gone.
void CZorvek::DeathNotify() {
  // Clearing the pointer afterwards keeps OnEnd and HandleEvent from sending the launcher anything
  // more.
  Base::DeathNotify();
  if (m_penGun != nullptr) m_penGun->SendEvent(EEnvironmentStop());
  m_penGun = nullptr;
}

// The remainder gives 0 to 2, matching the three entries of aidWounds; the 3 must grow with the
// array.
void CZorvek::WoundSound() { PlaySound(m_soSound, aidWounds[IRnd() % 3], SOF_ONCE_3D); }

void CZorvek::EnemyPostInit() { CarryFar({&m_soSound}, s3dFarLoud); }

// Worked out afresh from the current placement on each call, so the launcher's place follows the
// enemy's turns. At the origin and unrotated it is (0, 2, -1).
CPlacement3D CZorvek::GunPlacement() const {
  CPlacement3D pl = plGun;
  pl.RelativeToAbsolute(GetPlacement());
  return pl;
}

// A firing time of nothing (or no number) would wait nothing and turn without end.
FLOAT CZorvek::FireStepTime() const {
  // The comparison is written so that not-a-number fails it and yields one tick, just as zero or a
  // negative time does. Where the tick replaces a shorter step, the burst lasts longer than
  // m_fFiringTime.
  const FLOAT tmStep = m_fFiringTime / ctFireSteps;
  return tmStep >= (FLOAT)CTimer::TickQuantum ? tmStep : (FLOAT)CTimer::TickQuantum;
}

// The level may lack the launcher's class: it fights on without it.
void CZorvek::CreateGun() {
  CEntity *penGun = nullptr;
  try {
    penGun = GetWorld()->CreateEntity_t(GunPlacement(), CTFileName(strGunClass));
  } catch (const CEngineError &err) {
    WarningMessage(TRANS("Zorvek cannot create its launcher: %s"), err.what());
    // m_penGun stays null here, and StartBurst then goes straight to the end pose.
    return;
  }
  m_penGun = penGun;
  penGun->SetParent(this);
  if (CShitgunStationery *pgun = vl::OfClass<CShitgunStationery>(penGun)) {
    // The launcher is not to pick a player for itself: StartBurst hands it the current enemy.
    pgun->m_bTargetToPlayer = FALSE;
    pgun->m_fnmSound = CTFileName(strGunSound);
    pgun->m_fSoundVolume = fGunVolume;
    pgun->m_fRandomSpread = fGunSpread;
    pgun->m_penOwner = this;
  }
  // Comes last, as it starts the launcher with the settings made above.
  penGun->Initialize(EVoid());
}

// ---- states

BOOL CZorvek::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER_BREATHING);
  en_tmMaxHoldBreath = tmHoldBreath;
  en_fDensity = fDensity;
  SetModel(MODEL_ZORVEK);
  SetModelMainTexture(TEXTURE_ZORVEK);
  if (CModelObject *pmo = GetModelObject()) AddAttachmentToModel(this, *pmo, ATTACH_BODY, MODEL_BODY, TEXTURE_BODY, 0, 0, 0);
  // The lookup succeeds only once the body is attached, so the body must come before the head and
  // weapon.
  if (CModelObject *pmoBody = BodyModel()) {
    AddAttachmentToModel(this, *pmoBody, ATTACH_HEAD, MODEL_HEAD, TEXTURE_HEAD, 0, 0, 0);
    AddAttachmentToModel(this, *pmoBody, ATTACH_WEAPON, MODEL_WEAPON, TEXTURE_WEAPON, 0, 0, 0);
  }
  return vl::WaitFor(*this, tmBeforeGun, stWaitBeforeGun);
}

BOOL CZorvek::SetUp(const CEntityEvent &__eeInput) {
  CreateGun();
  SetFullHealth(m_fZorvekHealth);
  // A quarter of the full health: with the default 2000, the threshold is 500.
  m_fWoundThreshold = m_fZorvekHealth / 4;
  SetUpVariant(vZorvek);
  // Set after the variant, which carries no score of its own.
  m_iScore = fScore;
  m_bBoss = m_bZorvekBoss;
  ModelChangeNotify();
  StandingAnim();
  EnterMainLoop();
  return TRUE;
}

// ---- the strike: a blow, a throw sideways, the shout

BOOL CZorvek::Hit(const CEntityEvent &__eeInput) {
  if (CModelObject *pmoBody = BodyModel()) pmoBody->PlayAnim(BODY_ANIM_STRIKE, ulReaction);
  // Without an enemy the blow and the throw are skipped, but the animation and the shout still
  // run.
  if (m_penEnemy != nullptr) {
    StrikeEnemy(*this, DMT_CLOSERANGE, fStrikeDamage);
    FLOAT3D vThrow = GetHeadingDirection(aThrowSide) * fThrowSpeed;
    // The length is taken while the throw is still purely sideways, so 25 gives a rise of 6.25 and
    // a total speed of about 25.8.
    vThrow(2) = vThrow.Length() * fThrowUpShare;
    KickEntity(m_penEnemy, vThrow);
  }
  PlaySound(m_soSound, SOUND_STRIKE, SOF_ONCE_3D);
  return vl::WaitFor(*this, GetSoundLength(SOUND_STRIKE), stWaitStrikeSound);
}

// ---- the burst

BOOL CZorvek::Fire(const CEntityEvent &__eeInput) {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  // Counted from the start of the last burst, taunt included. With a firing time of 5, a burst
  // begun at 100 bars the next until 106. The start time is 0 at first, so no burst begins before
  // time 6 either. A refusal changes nothing and returns to the caller.
  if (tmNow < m_tmFireStarted + m_fFiringTime + tmCoolDown) return vl::Done(*this);
  m_tmFireStarted = tmNow;
  StartModelAnim(ANIM_FIRE_POSE, ulReaction);
  // Pose and box are both put back in EndPose, which each route through the burst's own states
  // reaches.
  ChangeCollisionBoxIndexWhenPossible(BOX_FIRE);
  m_iTaunt = IRnd() % 2;
  return vl::GoOn(*this, m_iTaunt == 0 ? stFirstTaunt : stSecondTaunt);
}

BOOL CZorvek::FirstTaunt(const CEntityEvent &__eeInput) {
  // Shares its sound with the strike; the wait follows the sound's length, so a replaced recording
  // needs no new timing.
  PlaySound(m_soSound, SOUND_STRIKE, SOF_ONCE_3D);
  return vl::WaitFor(*this, GetSoundLength(SOUND_STRIKE), stWaitFirstTaunt);
}

BOOL CZorvek::SecondTaunt(const CEntityEvent &__eeInput) {
  PlaySound(m_soSound, SOUND_TAUNT, SOF_ONCE_3D);
  return vl::WaitFor(*this, GetSoundLength(SOUND_TAUNT), stWaitSecondTaunt);
}

BOOL CZorvek::StartBurst(const CEntityEvent &__eeInput) {
  if (CModelObject *pmoBody = BodyModel()) pmoBody->PlayAnim(BODY_ANIM_FIRE, ulFiringPose);
  if (m_penGun == nullptr) return vl::GoOn(*this, stEndPose);
  // Given before EStart, so the launcher has its target when it begins. It is handed over once per
  // burst, while the enemy's own turning follows m_penEnemy at every step.
  if (CShitgunStationery *pgun = vl::OfClass<CShitgunStationery>(m_penGun)) pgun->m_penTarget = m_penEnemy;
  m_penGun->SendEvent(EStart());
  // Flag and counter are set together, before BurstTest reads the flag.
  m_bFiring = TRUE;
  m_iFireSteps = ctFireSteps;
  return vl::GoOn(*this, stBurstTest);
}

BOOL CZorvek::BurstTest(const CEntityEvent &__eeInput) {
  // The only place where the burst ends itself, whether the steps ran out or a hit cleared the
  // flag.
  if (!m_bFiring) return vl::GoOn(*this, stStopBurst);
  return vl::WaitFor(*this, FireStepTime(), stBurstStep);
}

// Without a target the step keeps the last turn and the last distance.
void CZorvek::BurstStepTick() {
  // Turns the remaining count into steps already taken: 0 on the first step, rising by one each
  // time.
  const INDEX iStep = ctFireSteps - m_iFireSteps;
  if (m_penEnemy != nullptr) {
    CPlacement3D plRelative = m_penEnemy->GetPlacement();
    // In its own frame straight ahead is heading 0, so the heading found below is exactly the turn
    // still needed.
    plRelative.AbsoluteToRelative(GetPlacement());
    m_fEnemyDistance = plRelative.pl_PositionVector.Length();
    ANGLE3D aDirection;
    DirectionVectorToAngles(plRelative.pl_PositionVector, aDirection);
    // Dividing the angle by the step time gives the speed that completes the turn in one step: 20
    // degrees in 0.25 seconds is 80 degrees a second. FireStepTime is at least one tick, so the
    // divisor is not zero.
    SetDesiredRotation(ANGLE3D(aDirection(1) / FireStepTime(), 0, 0));
  }
  SetBodyTilt(m_fEnemyDistance > fDirectRange ? iStep * aTiltStep : 0);
  CShitgunStationery *pgun = vl::OfClass<CShitgunStationery>(m_penGun);
  if (pgun != nullptr) {
    pgun->m_fFireAngle = iStep * aFireAngleStep + aFirstFireAngle;
    pgun->m_bDirect = m_fEnemyDistance <= fDirectRange;
    // The distance is capped at 100, so the share ends at 1. Below 30 it would be negative, but
    // the next line then takes the smallest size instead. At 65 the share is 35 / 70 = 0.5 and the
    // size 0.1 + 0.5 * 0.9 = 0.55.
    const FLOAT fShare = (std::min(m_fEnemyDistance, fLargestRange) - fDirectRange) / (fLargestRange - fDirectRange);
    pgun->m_fTurdSize = m_fEnemyDistance <= fDirectRange ? fSmallestTurd : fSmallestTurd + fShare * (fLargestTurd - fSmallestTurd);
  }
  // Placed again at each step, after the new angle and size are set.
  if (m_penGun != nullptr) m_penGun->SetPlacement(GunPlacement());
  m_iFireSteps--;
  // The last step clears the flag, and the next BurstTest leaves the loop.
  if (m_iFireSteps < 1) m_bFiring = FALSE;
}

// The launcher is stopped by HandleEvent as the burst's steps are left.
BOOL CZorvek::StopBurst(const CEntityEvent &__eeInput) {
  // The tilt of the last step would otherwise stay on the body, since playing an animation does
  // not change the attachment's angle.
  SetBodyTilt(0);
  return vl::GoOn(*this, stEndPose);
}

BOOL CZorvek::EndPose(const CEntityEvent &__eeInput) {
  if (CModelObject *pmoBody = BodyModel()) pmoBody->PlayAnim(BODY_ANIM_STAND, ulStance);
  StartModelAnim(ANIM_FIRE_POSE_END, ulReaction);
  ChangeCollisionBoxIndexWhenPossible(BOX_STAND);
  // Must follow StartModelAnim, because the wait takes its length from the animation now playing.
  return vl::WaitFor(*this, GetCurrentAnimLength(), stWaitEndPose);
}
