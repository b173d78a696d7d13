/*
 * Builds and drives the boneman: tables give its properties, resources, states and strength, and
 * the states below run its throws, leap and punches. An attack is a chain of short steps, where a
 * step acts, asks for a timer and names the state that takes it, until one ends with Done. Fire
 * runs the two throws; Hit measures the distance and jumps to the punches or the leap. The attacks
 * stop the looping run sound as they start, and m_bRunningSoundOn must stay in step with that
 * sound. m_bInPunchReach carries one punch's reach from its swing to its landing.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Roster/Boneman.h>
#include <algorithm>
#include <cmath>

using namespace vl::roster;

// The high half of a state ID is the class number (305 is 0x131) and the low half the ID its
// header declares; Main alone is plain 1. Adding or dropping a row means changing the counts
// asserted below, where the 23 states include the reserved 0x0131000c.
VL_PROPERTIES(CBoneman,
  VL_PROPERTY(BOOL, 2, m_bInPunchReach, "", 0, FALSE),
  VL_PROPERTY(BOOL, 3, m_bSpareFlag, "", 0, FALSE),
  VL_PROPERTY(SOUNDOBJECT, 4, m_soRunning, "", 0),
  VL_PROPERTY(BOOL, 5, m_bRunningSoundOn, "", 0, FALSE))
VL_COMPONENTS(CBoneman,
  VL_COMPONENT(CLASS, CBoneman::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(MODEL, CBoneman::MODEL_BONEMAN, "EFNMModels\\Enemies\\Boneman\\Boneman.mdl"),
  VL_COMPONENT(TEXTURE, CBoneman::TEXTURE_BONEMAN, "EFNMModels\\Enemies\\Boneman\\Boneman.tex"),
  VL_COMPONENT(CLASS, CBoneman::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(MODEL, CBoneman::MODEL_BODY, "EFNMModels\\Enemies\\Boneman\\Debris\\Body.mdl"),
  VL_COMPONENT(MODEL, CBoneman::MODEL_HAND, "EFNMModels\\Enemies\\Boneman\\Debris\\Hand.mdl"),
  VL_COMPONENT(MODEL, CBoneman::MODEL_LEGS, "EFNMModels\\Enemies\\Boneman\\Debris\\Legs.mdl"),
  VL_COMPONENT(SOUND, CBoneman::SOUND_IDLE, "EFNMModels\\Enemies\\Boneman\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CBoneman::SOUND_SIGHT, "EFNMModels\\Enemies\\Boneman\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CBoneman::SOUND_WOUND, "EFNMModels\\Enemies\\Boneman\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CBoneman::SOUND_FIRE, "EFNMModels\\Enemies\\Boneman\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CBoneman::SOUND_KICK, "EFNMModels\\Enemies\\Boneman\\Sounds\\Kick.wav"),
  VL_COMPONENT(SOUND, CBoneman::SOUND_PUNCH, "EFNMModels\\Enemies\\Boneman\\Sounds\\Punch.wav"),
  VL_COMPONENT(SOUND, CBoneman::SOUND_DEATH, "EFNMModels\\Enemies\\Boneman\\Sounds\\Death.wav"),
  VL_COMPONENT(SOUND, CBoneman::SOUND_RUN, "EFNMModels\\Enemies\\Boneman\\Sounds\\Run.wav"))
VL_STATES(CBoneman,
  VL_OVERRIDE(Fire, 0x01310000, CEnemyBase::stFire),
  VL_STEP(WaitFirstThrow, 0x01310001),
  VL_STEP(FirstThrow, 0x01310002),
  VL_STEP(WaitSecondThrow, 0x01310003),
  VL_STEP(SecondThrow, 0x01310004),
  VL_STEP(WaitAfterThrows, 0x01310005),
  VL_STEP(ThrowsDone, 0x01310006),
  VL_OVERRIDE(Hit, 0x01310007, CEnemyBase::stHit),
  VL_PROCEDURE(JumpAttack, 0x01310008),
  VL_STEP(AwaitLeap, 0x01310009),
  VL_STEP(WaitAfterLeap, 0x0131000a),
  VL_STEP(LeapDone, 0x0131000b),
  VL_RESERVED_STEP(0x0131000c),
  VL_PROCEDURE(PunchAttack, 0x0131000d),
  VL_STEP(WaitFirstPunch, 0x0131000e),
  VL_STEP(FirstPunchSwing, 0x0131000f),
  VL_STEP(WaitFirstPunchLands, 0x01310010),
  VL_STEP(FirstPunchLands, 0x01310011),
  VL_STEP(WaitSecondPunch, 0x01310012),
  VL_STEP(SecondPunchSwing, 0x01310013),
  VL_STEP(WaitSecondPunchLands, 0x01310014),
  VL_STEP(SecondPunchLands, 0x01310015),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CBoneman, vl::names::Boneman, "Thumbnails\\Boneman.tbn")

static_assert(vl_unit_CBoneman::ctProperties == 4 && vl_unit_CBoneman::ctComponents == 15 &&
              vl_unit_CBoneman::ctStates == 23);

namespace {
// The close distance here is not the leap range: Hit leaps only below 10, so if it runs at 20 it
// does no more than put off the next try.
const Variant vBoneman = {
  .idTexture = CBoneman::TEXTURE_BONEMAN,
  .fHealth = 125,
  .fScore = 1000,
  .speeds = {.walk = 2.5f + Rnd(), .walkRotate = 45 + 25 * Rnd(), .attackRun = 10 + 3 * Rnd(),
             .attackRotate = 600 + 200 * Rnd(), .closeRun = 13 + Rnd(), .closeRotate = 1000 + 100 * Rnd()},
  .ranges = {.fAttackDistance = 100, .fCloseDistance = 30, .fStopDistance = 2, .fAttackFireTime = 3,
             .fCloseFireTime = 2, .fIgnoreRange = 200},
  .fBlowUpAmount = 70,
  .ctBodyParts = 4,
  .fWoundDamage = 80,
  .fStepHeight = 4,
  .eiBody = {.eil_eibtBodyType = EIBT_BONES, .eil_fMass = 250, .eil_afSourceOffset = {0, 1.9f, 0},
             .eil_afTargetOffset = {0, 1.9f, 0}},
  .fnmMessage = "Data\\Messages\\Enemies\\Boneman.txt"};

// AnimForDeath may start either fall, so each has its own dust row; a fall added to acDeaths
// without one here would have no dust entry.
const Look lookBoneman = {
  .gait = {.iStand = CBoneman::ANIM_STAND, .iWalk = CBoneman::ANIM_WALK, .iRun = CBoneman::ANIM_RUN,
           .iRotate = CBoneman::ANIM_WALK},
  .wounds = {CBoneman::ANIM_WOUND_1, CBoneman::ANIM_WOUND_2, CBoneman::ANIM_WOUND_3, CBoneman::ANIM_WOUND_4,
             CBoneman::ANIM_WOUND_5},
  .adDust = {{{.iAnim = CBoneman::ANIM_DEATH_1, .tmDust = 0.48f, .vStretch = FLOAT3D(1, 1, 2)},
              {.iAnim = CBoneman::ANIM_DEATH_2, .tmDust = 0.48f, .vStretch = FLOAT3D(0.75f, 0.75f, 1.5f)}}},
  .voice = {.idIdle = CBoneman::SOUND_IDLE, .idSight = CBoneman::SOUND_SIGHT, .idWound = CBoneman::SOUND_WOUND,
            .idDeath = CBoneman::SOUND_DEATH},
  .iCorpseBox = 1};
// Which of the two falls it dies with is drawn, not taken from the hits.
const AnimChoice acDeaths = {CBoneman::ANIM_DEATH_1, CBoneman::ANIM_DEATH_2};

// A throw from one hand, and the wait after it.
struct BoneThrow {
  // Launch offset from the body: the two throws mirror it sideways and share the height.
  FLOAT3D vLaunch;
  // Kept as an expression and drawn anew at each throw, not once when the table is built.
  Drawn tmAfter;
};
// Indexed by the number FirstThrow and SecondThrow pass, 0 and 1. With the wind-up the bones leave
// at 0.35 and 0.35 + 0.45 = 0.8 seconds, and the attack ends 0.6 seconds plus a third of a draw
// later.
const BoneThrow athThrows[] = {{.vLaunch = FLOAT3D(0.25f, 1.5f, 0), .tmAfter = 0.45f},
                           {.vLaunch = FLOAT3D(-0.25f, 1.5f, 0), .tmAfter = 0.6f + Rnd() / 3}};
constexpr FLOAT tmThrowWindUp = 0.35f;

// The punches knock the target sideways, the first one way, the second the other.
constexpr ANGLE aaPunchKicks[] = {90, -90};
// For each punch that lands, so both together take 20.
constexpr FLOAT fPunchDamage = 10;
constexpr FLOAT fPunchKick = 5;
constexpr FLOAT tmPunchWindUp = 0.35f;
constexpr FLOAT tmPunchLands = 0.1f;
constexpr FLOAT tmBetweenPunches = 0.25f;

// The leap: at one and a half times the close run speed, a little upward; its reminder stops it.
constexpr FLOAT fLeapSpeedFactor = 1.5f;
// Replaces the vertical part of the leap's velocity rather than adding to it.
constexpr FLOAT fLeapUp = 2.5f;
constexpr FLOAT tmLeapStops = 0.5f;
constexpr FLOAT fLeapDamage = 20;
constexpr FLOAT fLeapKick = 15;
constexpr FLOAT tmAfterLeap = 0.3f;
// Near enough for no leap: the next try a moment later.
constexpr FLOAT tmNoHit = 0.5f;

// The bones fly with the hits' push scaled to the blow-up amount, spread over this cone.
constexpr FLOAT fBonesSpeed = 0.75f;
constexpr FLOAT fBonesCone = 5;
constexpr FLOAT fBonesSpeedUp = 2;
constexpr COLOR colBones = 0xFFFFFF00;
// Where in the body a piece starts: anywhere but the outer fifth on each axis.
constexpr FLOAT fBonesInner = 0.6f;
constexpr FLOAT fBonesMargin = 0.2f;
// One piece is spawned for each entry, so the hand is listed twice. BlowUp takes the number of
// pieces from this list, not from ctBodyParts.
constexpr SLONG aidBones[] = {CBoneman::MODEL_BODY, CBoneman::MODEL_HAND, CBoneman::MODEL_HAND, CBoneman::MODEL_LEGS};
}  // namespace

// ---- its records, and the operations that differ

const Look &CBoneman::RosterLook() const { return lookBoneman; }
const Variant &CBoneman::RosterVariant() const { return vBoneman; }

void CBoneman::Precache() {
  CEnemyBase::Precache();
  for (SLONG sl : {SOUND_IDLE, SOUND_SIGHT, SOUND_WOUND, SOUND_FIRE, SOUND_KICK, SOUND_PUNCH, SOUND_DEATH, SOUND_RUN}) {
    PrecacheSound(sl);
  }
  for (SLONG sl : {MODEL_BODY, MODEL_HAND, MODEL_LEGS}) PrecacheModel(sl);
  // PRT_BONEMAN is the kind Throw launches; the two must change together.
  PrecacheClass(CLASS_PROJECTILE, PRT_BONEMAN);
}

// LandPunch strikes with DMT_CLOSERANGE, so a death by punch gets the first text and a death by
// any other damage type the second.
CTString CBoneman::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  if (eDeath.eLastDamage.dmtType == DMT_CLOSERANGE) return KillText(TRANS("%s was ripped apart by a Ruzav"), strPlayerName);
  return KillText(TRANS("%s was killed by a Ruzav"), strPlayerName);
}

// Its own bones instead of the framework's gibs: no gore setting, no explosion, no stain.
void CBoneman::BlowUp() {
  FLOATaabbox3D box;
  GetBoundingBox(box);
  const FLOAT3D vSize = box.Size();
  // The largest extent on any axis stands for the size of the whole body.
  const FLOAT fEntitySize = std::max({std::fabs(vSize(1)), std::fabs(vSize(2)), std::fabs(vSize(3))});
  FLOAT3D vSpeed = m_vDamageSum;
  const FLOAT fPush = vSpeed.Length();
  // Keeps the direction of the summed hits but sets the length to the blow-up limit. With no push
  // there is no direction, and the test avoids a division by zero.
  if (fPush > 0) vSpeed *= m_fBlowUpLimit / fPush;
  const FLOAT fScaled = vSpeed.Length();
  // Dividing by the root of the length leaves the root as the length: a limit of 100 becomes 10,
  // and 7.5 after the speed factor below.
  if (fScaled > 0) vSpeed /= std::sqrt(fScaled);
  vSpeed *= fBonesSpeed;
  const FLOAT3D vBody = en_vCurrentTranslationAbsolute;
  // Takes the part along gravity out of the body's velocity, so the bones inherit its run but not
  // its fall or rise.
  const FLOAT3D vSpawnerSpeed = vBody - en_vGravityDir * (en_vGravityDir % vBody);
  // Sets what the Debris_Spawn calls after it share, so it has to come before the loop.
  Debris_Begin(EIBT_BONES, DPT_NONE, BEF_NONE, fEntitySize, vSpeed, vSpawnerSpeed, fBonesCone, fBonesSpeedUp, colBones);
  for (SLONG idModel : aidBones) {
    // Each draw in its own statement: the order of the draws is part of the behaviour.
    FLOAT3D vRatio;
    vRatio(1) = FRnd() * fBonesInner + fBonesMargin;
    vRatio(2) = FRnd() * fBonesInner + fBonesMargin;
    vRatio(3) = FRnd() * fBonesInner + fBonesMargin;
    Debris_Spawn(this, this, idModel, TEXTURE_BONEMAN, 0, 0, 0, 0, 0.0f, vRatio);
  }
  // The body goes only after the pieces are spawned, since they are spawned from this entity. With
  // both sets of flags cleared, what remains no longer moves or blocks anything.
  SwitchToEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
}

// Empty, so no stain is left whatever bGrow says.
void CBoneman::LeaveStain(BOOL bGrow) {}

const GaitLoop &CBoneman::RosterGaitLoop() const { return glRunSound; }
// The roster's form picks the wound animation; this adds only the end of the run sound, which
// would otherwise loop on through the wound.
INDEX CBoneman::AnimForDamage(FLOAT fDamage) {
  const INDEX iAnim = Base::AnimForDamage(fDamage);
  StopRunningSound();
  return iAnim;
}
// Starts the fall itself and returns its index, which is one of the two that have a dust row.
INDEX CBoneman::AnimForDeath() {
  const INDEX iAnim = acDeaths.Pick(*this);
  StartModelAnim(iAnim, AOF_ONCE);
  StopRunningSound();
  return iAnim;
}

// May be called again while the sound plays: the flag turns the repeat away, so the loop is not
// started over.
void CBoneman::StartRunningSound() {
  if (m_bRunningSoundOn) return;
  PlaySound(m_soRunning, SOUND_RUN, SOF_LOOP_3D);
  m_bRunningSoundOn = TRUE;
}

// Stops without asking the flag, so it can be called when nothing plays. Clearing the flag is what
// lets the next start through.
void CBoneman::StopRunningSound() {
  m_soRunning.Stop();
  m_bRunningSoundOn = FALSE;
}

// ---- states

BOOL CBoneman::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER);
  en_fDensity = 2000.0f;
  SetModel(MODEL_BONEMAN);
  SetUpVariant(vBoneman);
  StandingAnim();
  m_sptSprayType = SPT_BONES;
  SizeModel();
  // Heard out to 80 units and at full volume within 5, with volume and pitch left at 1.
  m_soRunning.Set3DParameters(80, 5, 1, 1);
  m_bRunningSoundOn = FALSE;
  EnterMainLoop();
  return TRUE;
}

// ---- the throws

BOOL CBoneman::Fire(const CEntityEvent &__eeInput) {
  // One animation covers both throws; Throw starts none of its own.
  StartModelAnim(ANIM_THROW, AOF_ONCE);
  StopRunningSound();
  return vl::WaitFor(*this, tmThrowWindUp, stWaitFirstThrow);
}

// Both throws share this: iThrow picks the row and stWait names the state that receives the timer.
BOOL CBoneman::Throw(INDEX iThrow, SLONG stWait) {
  const BoneThrow &th = athThrows[iThrow];
  ShootProjectile(PRT_BONEMAN, th.vLaunch, ANGLE3D(0, 0, 0));
  PlaySound(m_soSound, SOUND_FIRE, SOF_ONCE_3D);
  return vl::WaitFor(*this, th.tmAfter.Of(*this), stWait);
}

// ---- near: punch within reach, leap within the leap range

BOOL CBoneman::Hit(const CEntityEvent &__eeInput) {
  // Without a target there is no distance to measure, and the time of the next try stays as it
  // was.
  if (m_penEnemy == nullptr) return vl::Done(*this);
  const FLOAT fDistance = CalcDist(m_penEnemy);
  // The nearer range is tested first, and both tests are strict: 2.5 punches, exactly 2.8 leaps,
  // exactly 10 does neither. The jump does not come back here; the Done that closes the chosen
  // attack closes this one too.
  if (fDistance < fPunchReach) {
    Jump(stPunchAttack, TRUE, EVoid());
    return TRUE;
  }
  if (fDistance < fLeapRange) {
    Jump(stJumpAttack, TRUE, EVoid());
    return TRUE;
  }
  m_fShootTime = (FLOAT)_pTimer->CurrentTick() + tmNoHit;
  return vl::Done(*this);
}

// Relies on Hit having checked that there is a target.
BOOL CBoneman::JumpAttack(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_LEAP, AOF_ONCE);
  StopRunningSound();
  // The transposed rotation turns the way to the target into the body's own frame, which
  // SetDesiredTranslation works in. Normalizing first makes the speed independent of the distance.
  FLOAT3D vLeap = !GetRotationMatrix() * CEnemyBase::SafelyNormalized(CalcDelta(m_penEnemy));
  vLeap *= fLeapSpeedFactor * m_fCloseRunSpeed;
  // Overwrites the upward part last, so a target above or below does not change the height of the
  // leap.
  vLeap(2) = fLeapUp;
  SetDesiredTranslation(vLeap);
  PlaySound(m_soSound, SOUND_KICK, SOF_ONCE_3D);
  SpawnReminder(this, tmLeapStops, 0);
  // These four describe the hit for stChargeHitEnemy, which AwaitLeap calls next, so they must be
  // set before this state ends.
  m_iChargeHitAnim = ANIM_LEAP;
  m_fChargeHitDamage = fLeapDamage;
  m_fChargeHitAngle = 0;
  m_fChargeHitSpeed = fLeapKick;
  return vl::GoOn(*this, stAwaitLeap);
}

// Runs the framework's charge procedure as a call and, once it returns, holds for 0.3 seconds
// before the leap is over.
BOOL CBoneman::AwaitLeap(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, CEnemyBase::stChargeHitEnemy, [&] { return vl::WaitFor(*this, tmAfterLeap, stWaitAfterLeap); });
}

BOOL CBoneman::PunchAttack(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_THROW, AOF_ONCE);
  StopRunningSound();
  // The second punch leaves the flag as it was, so a hit from an earlier attack could still be
  // marked here.
  m_bInPunchReach = FALSE;
  return vl::WaitFor(*this, tmPunchWindUp, stWaitFirstPunch);
}

// Only sets the flag and never clears it: a target at 2.5 on the swing and 3.5 on the landing is
// still struck.
void CBoneman::CheckPunchReach() {
  if (m_penEnemy != nullptr && CalcDist(m_penEnemy) < fPunchReach) m_bInPunchReach = TRUE;
}

// A target that steps into reach while the fist is on its way still takes it.
BOOL CBoneman::PunchSwing(SLONG stWait) {
  CheckPunchReach();
  PlaySound(m_soSound, SOUND_PUNCH, SOF_ONCE_3D);
  return vl::WaitFor(*this, tmPunchLands, stWait);
}

void CBoneman::LandPunch(INDEX iPunch) {
  CheckPunchReach();
  // The target is tested again because it may be gone since the swing set the flag.
  if (!m_bInPunchReach || m_penEnemy == nullptr) return;
  StrikeEnemy(*this, DMT_CLOSERANGE, fPunchDamage);
  KickEntity(m_penEnemy, GetHeadingDirection(aaPunchKicks[iPunch]) * fPunchKick);
}

BOOL CBoneman::FirstPunchLands(const CEntityEvent &__eeInput) {
  LandPunch(0);
  // The second punch must find the target in reach by its own two checks.
  m_bInPunchReach = FALSE;
  return vl::WaitFor(*this, tmBetweenPunches, stWaitSecondPunch);
}

BOOL CBoneman::SecondPunchLands(const CEntityEvent &__eeInput) {
  LandPunch(1);
  return vl::Done(*this);
}
