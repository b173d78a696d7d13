/*
 * Sets up and drives the chainsaw freak, a charger that hurts by touch and by a lunging swipe of
 * its saw. Most of its behaviour comes from its base, which is fed by the records here; the
 * methods add the lunge, the sounds and the recovery. AttackEnemy and BeIdle do their own work and
 * then pass the same event to the framework's state. They share m_bCharging and m_tmSighted with
 * PreMoving, which uses them to decide when the run sound joins in.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/ChainsawFreak.h>

using namespace vl::roster;

// Twelve state rows are written out and 18 are asserted, so VL_CHARGE_BLOW_ROWS accounts for six,
// and the steps after it go on from 0x01560006. A change to any of the tables must be matched in
// the asserted counts.
VL_PROPERTIES(CChainsawFreak,
  VL_PROPERTY(BOOL, 1, m_bSpare, "", 0, FALSE),
  VL_PROPERTY(BOOL, 2, m_bTargetInReach, "", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 3, m_penLastTouched, "", 0, nullptr),
  VL_PROPERTY(SOUNDOBJECT, 4, m_soRun, "", 0),
  VL_PROPERTY(BOOL, 5, m_bRunSoundPlaying, "", 0, FALSE),
  VL_PROPERTY(INDEX, 6, m_iRunVariant, "", 0, 0),
  VL_PROPERTY(BOOL, 10, m_bCharging, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 11, m_tmSighted, "", 0, 0.0f))
VL_COMPONENTS(CChainsawFreak,
  VL_COMPONENT(CLASS, CChainsawFreak::CLASS_BASE, "EFNMClasses\\EnemyRunInto.ecl"),
  VL_COMPONENT(MODEL, CChainsawFreak::MODEL_FREAK, "EFNMModelsMP\\Enemies\\ChainsawFreak\\Freak.mdl"),
  VL_COMPONENT(MODEL, CChainsawFreak::MODEL_SAW, "EFNMModelsMP\\Enemies\\ChainsawFreak\\Saw.mdl"),
  VL_COMPONENT(TEXTURE, CChainsawFreak::TEXTURE_FREAK, "EFNMModelsMP\\Enemies\\ChainsawFreak\\Freak.tex"),
  VL_COMPONENT(TEXTURE, CChainsawFreak::TEXTURE_SAW, "EFNMModelsMP\\Enemies\\ChainsawFreak\\Saw.tex"),
  VL_COMPONENT(SOUND, CChainsawFreak::SOUND_IDLE, "EFNMModelsMP\\Enemies\\ChainsawFreak\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CChainsawFreak::SOUND_RUN, "EFNMModelsMP\\Enemies\\ChainsawFreak\\Sounds\\Run.wav"),
  VL_COMPONENT(SOUND, CChainsawFreak::SOUND_ATTACK, "EFNMModelsMP\\Enemies\\ChainsawFreak\\Sounds\\Attack.wav"),
  VL_COMPONENT(SOUND, CChainsawFreak::SOUND_WOUND, "EFNMModelsMP\\Enemies\\ChainsawFreak\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CChainsawFreak::SOUND_DEATH, "EFNMModelsMP\\Enemies\\ChainsawFreak\\Sounds\\Death.wav"),
  VL_COMPONENT(SOUND, CChainsawFreak::SOUND_SIGHT, "EFNMModelsMP\\Enemies\\ChainsawFreak\\Sounds\\Sight.wav"))
VL_STATES(CChainsawFreak,
  VL_CHARGE_BLOW_ROWS(0x01560000),
  VL_STEP(Blow, 0x01560006),
  VL_STEP(WaitAfterBlow, 0x01560007),
  VL_STEP(BlowOver, 0x01560008),
  VL_STEP(BlowDone, 0x01560009),
  VL_OVERRIDE(AttackEnemy, 0x0156000a, CEnemyBase::stAttackEnemy),
  VL_OVERRIDE(BeIdle, 0x0156000b, CEnemyBase::stBeIdle),
  VL_OVERRIDE(PostRunAwayFromEnemy, 0x0156000c, CEnemyRunInto::stPostRunAwayFromEnemy),
  VL_STEP(WaitSlide, 0x0156000d),
  VL_STEP(StandUp, 0x0156000e),
  VL_STEP(WaitStandUp, 0x0156000f),
  VL_STEP(Recovered, 0x01560010),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CChainsawFreak, vl::names::ChainsawFreak, "Thumbnails\\ChainsawFreak.tbn")

static_assert(vl_unit_CChainsawFreak::ctProperties == 8 && vl_unit_CChainsawFreak::ctComponents == 11 &&
              vl_unit_CChainsawFreak::ctStates == 18);

namespace {
// The blow-up amount and the wound damage lie far above the health of 175, so ordinary hits do not
// come near either threshold.
const Variant vFreak = {
  .idTexture = CChainsawFreak::TEXTURE_FREAK,
  .aatAttachments = {{{.iPosition = CChainsawFreak::ATTACH_SAW, .idModel = CChainsawFreak::MODEL_SAW,
                       .idTexture = CChainsawFreak::TEXTURE_SAW}}},
  .fHealth = 175,
  .fScore = 1500,
  .speeds = {.walk = 2.5f + Rnd(), .walkRotate = 45 + 2 * Rnd(), .attackRun = 3 + 2 * Rnd(),
             .attackRotate = 50 + 3 * Rnd(), .closeRun = 8.5f + Rnd(), .closeRotate = 250 + 5 * Rnd()},
  .ranges = {.fAttackDistance = 50, .fCloseDistance = 7, .fStopDistance = 0, .fAttackFireTime = 0.05f,
             .fCloseFireTime = 1, .fIgnoreRange = 150},
  .fBlowUpAmount = 1e10f,
  .ctBodyParts = 6,
  .fWoundDamage = 100000,
  .fStepHeight = 4,
  .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 350, .eil_afSourceOffset = {0, 2.625f, 0},
             .eil_afTargetOffset = {0, 1.575f, 0}},
  .fnmMessage = "DataMP\\Messages\\Enemies\\ChainsawFreak.txt"};

// Standing, walking and turning all use the run animation. The dust rows name the same two deaths
// as the charge record below, and need to follow it if those change.
const Look lookFreak = {
  .gait = {.iStand = CChainsawFreak::ANIM_RUN, .iWalk = CChainsawFreak::ANIM_RUN, .iRun = CChainsawFreak::ANIM_RUN,
           .iRotate = CChainsawFreak::ANIM_RUN},
  .adDust = {{{.iAnim = CChainsawFreak::ANIM_DEATH_RUNNING, .tmDust = 0.65f, .vStretch = FLOAT3D(1, 1, 2)},
              {.iAnim = CChainsawFreak::ANIM_DEATH_STANDING, .tmDust = 0.72f, .vStretch = FLOAT3D(1.5f, 1.5f, 3)}}},
  // Its sight plays when an attack begins, not when it sees.
  .voice = {.idIdle = CChainsawFreak::SOUND_IDLE, .idWound = CChainsawFreak::SOUND_WOUND,
            .idDeath = CChainsawFreak::SOUND_DEATH},
  .iCorpseBox = 1};

// Holds the two ways it hurts: contact does 40 damage and the swipe 20, both as DMT_CHAINSAW. Blow
// and BlowKick below read their wait and their kick from here. The sound list includes the sight,
// which the look leaves out and AttackEnemy plays.
const Charge chFreak = {
  .fRunStopDistance = 0,
  .bChargeAnim = TRUE,
  .fChargeAnimDistance = 20,
  .tmRunAway = 0.15f,
  .tmTouchGuard = 0.25f,
  .idImpactSound = CChainsawFreak::SOUND_ATTACK,
  .dmtContact = DMT_CHAINSAW,
  .fContactDamage = 40,
  .fKickBack = 10,
  .fKickAside = 5,
  .fKickUp = 5,
  .fMassLimit = 500,
  .fReach = 4,
  .iBlowAnim = CChainsawFreak::ANIM_SWIPE,
  .tmWindUp = 0.4f,
  .idBlowSound = CChainsawFreak::SOUND_ATTACK,
  .tmLook = 0.1f,
  .dmtBlow = DMT_CHAINSAW,
  .fBlowDamage = 20,
  .fBlowKick = 10,
  .tmAfterBlow = 0.6f,
  .tmBlowPause = 0.5f,
  .aidSounds = {CChainsawFreak::SOUND_IDLE, CChainsawFreak::SOUND_RUN, CChainsawFreak::SOUND_ATTACK,
                CChainsawFreak::SOUND_WOUND, CChainsawFreak::SOUND_DEATH, CChainsawFreak::SOUND_SIGHT},
  .fDensity = 2000,
  .idRunSound = CChainsawFreak::SOUND_RUN,
  .s3dRun = {.fFallOff = 500, .fHotSpot = 50, .fVolume = 1, .fPitch = 1},
  .fCrushHealth = 60,
  .fRunningDeathSpeed = 5,
  .iDeathRunning = CChainsawFreak::ANIM_DEATH_RUNNING,
  .iDeathStanding = CChainsawFreak::ANIM_DEATH_STANDING,
  .iDeathBox = 2};

constexpr FLOAT fStretch = 1.05f;
// The run sound joins an attack once it has lasted this long.
constexpr FLOAT tmRunSoundAfter = 2;
// The sight sound follows what it plays without a gap.
constexpr ULONG SOF_SIGHT = SOF_3D | SOF_SMOOTHCHANGE;
// Pins the combined bits, so a change to the value of either flag stops the build here.
static_assert(SOF_SIGHT == 0x22);
// The lunge of a swipe: faster than its close run, a little up.
constexpr FLOAT fLungeSpeed = 1.5f;
// Set in place of the lunge's own vertical part, not added to it.
constexpr FLOAT fLungeUp = 1;
// The saw throws what it strikes up at this pitch.
constexpr ANGLE aBlowPitch = 30;
// Used twice in a recovery, for the slide and for standing up, half a second in all.
constexpr FLOAT tmRecoverStep = 0.25f;
}  // namespace

// ---- its records, and the operations that differ

const Look &CChainsawFreak::RosterLook() const { return lookFreak; }
const Variant &CChainsawFreak::RosterVariant() const { return vFreak; }
const Charge &CChainsawFreak::RosterCharge() const { return chFreak; }

void CChainsawFreak::PreMoving() {
  // For an attack begun at 10 seconds this turns true just after 12; tmSameMoment is a small
  // margin over the exact tick.
  const BOOL bLongEnough = _pTimer->CurrentTick() > m_tmSighted + tmRunSoundAfter + tmSameMoment;
  // All three must hold: without the first test the sound would be asked for again on every move,
  // and without the second it could begin on an idle or dead freak.
  if (!m_bRunSoundPlaying && m_bCharging && bLongEnough) StartRunSound();
  CMovableModelEntity::PreMoving();
}

// One text for every death it causes, whatever the damage type.
CTString CChainsawFreak::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return KillText(TRANS("Chainsaw freak dismembered %s"), strPlayerName);
}

void CChainsawFreak::RotatingAnim() {
  // The remainder keeps the variant from 0 to ctRunVariants - 1. It is drawn before the base
  // starts the animation.
  m_iRunVariant = (INDEX)(IRnd() % ctRunVariants);
  Base::RotatingAnim();
}

void CChainsawFreak::ChargeAnim() { PlayLooping(*this, ANIM_RUN); }

INDEX CChainsawFreak::AnimForDeath() {
  const INDEX iAnim = Base::AnimForDeath();
  // Otherwise PreMoving could still start the run sound on a body that died within two seconds of
  // its attack.
  m_bCharging = FALSE;
  return iAnim;
}

// The lunge: along the way to the target, in its own frame.
void CChainsawFreak::SwingStarts() {
  // No target, no direction: the swipe goes on without a lunge.
  if (m_penEnemy == nullptr) return;
  // Normalized, so the distance does not matter: at a close run speed of 9 the lunge is 13.5. It
  // has to be in the body's own frame because the impulse below is a relative one.
  FLOAT3D vLunge = (SafelyNormalized(CalcDelta(m_penEnemy)) * GetRotationMatrix()) * (fLungeSpeed * m_fCloseRunSpeed);
  vLunge(2) = fLungeUp;
  GiveImpulseTranslationRelative(vLunge);
}

FLOAT3D CChainsawFreak::BlowKick(const FLOAT3D &vToTarget) {
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, ANGLE3D(0, aBlowPitch, 0));
  return m * (vToTarget * RosterCharge().fBlowKick);
}

// ---- states

BOOL CChainsawFreak::Main(const CEntityEvent &__eeInput) {
  SetUpCharger(MODEL_FREAK);
  m_iRunVariant = (INDEX)(IRnd() % ctRunVariants);
  StretchBody(fStretch);
  // Keeps the run sound off until the first attack sets it.
  m_bCharging = FALSE;
  EnterMainLoop();
  return TRUE;
}

// Tests the reach and strikes once, then waits 0.6 seconds whether or not the saw met anything.
BOOL CChainsawFreak::Blow(const CEntityEvent &__eeInput) {
  StrikeIfInReach();
  return vl::WaitFor(*this, RosterCharge().tmAfterBlow, stWaitAfterBlow);
}

BOOL CChainsawFreak::AttackEnemy(const CEntityEvent &__eeInput) {
  m_bCharging = TRUE;
  PlaySound(m_soSound, SOUND_SIGHT, SOF_SIGHT);
  // Restarts the two-second delay of the run sound with each attack.
  m_tmSighted = (FLOAT)_pTimer->CurrentTick();
  // FALSE asks for the framework's own state and not its override; with TRUE the jump would lead
  // back into this one without end.
  Jump(CEnemyBase::stAttackEnemy, FALSE, __eeInput);
  return TRUE;
}

BOOL CChainsawFreak::BeIdle(const CEntityEvent &__eeInput) {
  // Stopping the sound is not enough: with the flag still set, the next PreMoving could start it
  // again.
  m_bCharging = FALSE;
  StopRunSound();
  Jump(CEnemyBase::stBeIdle, FALSE, __eeInput);
  return TRUE;
}

// Leaves the velocity alone, so the body keeps sliding through this first quarter second.
BOOL CChainsawFreak::PostRunAwayFromEnemy(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_RECOVER_SLIDE, AOF_ONCE);
  return vl::WaitFor(*this, tmRecoverStep, stWaitSlide);
}

BOOL CChainsawFreak::StandUp(const CEntityEvent &__eeInput) {
  // Ends the slide before the standing animation starts, so it does not glide while getting up.
  SetDesiredTranslation(FLOAT3D(0, 0, 0));
  StartModelAnim(ANIM_RECOVER_STAND, AOF_ONCE);
  return vl::WaitFor(*this, tmRecoverStep, stWaitStandUp);
}
