#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/Eyeman.h>
#include <cmath>

using namespace vl::roster;

VL_PROPERTIES(CEyeman,
  VL_PROPERTY_ENUM(EyemanChar, 1, m_eycChar, "Character", 'C', EYC_SOLDIER),
  VL_PROPERTY(BOOL, 2, m_bInvisible, "Invisible", 'I', FALSE),
  VL_PROPERTY_ENUM(EyemanEnv, 3, m_eyeEnv, "Environment", 'E', EYE_NORMAL),
  VL_PROPERTY(BOOL, 4, m_bMumbling, "", 0, FALSE),
  VL_PROPERTY(SOUNDOBJECT, 5, m_soMumble, "", 0))
VL_COMPONENTS(CEyeman,
  VL_COMPONENT(CLASS, CEyeman::CLASS_BASE, "EFNMClasses\\EnemyFly.ecl"),
  VL_COMPONENT(MODEL, CEyeman::MODEL_EYEMAN, "EFNMModels\\Enemies\\Eyeman\\Eyeman.mdl"),
  VL_COMPONENT(TEXTURE, CEyeman::TEXTURE_SOLDIER, "EFNMModels\\Enemies\\Eyeman\\Eyeman4.tex"),
  VL_COMPONENT(TEXTURE, CEyeman::TEXTURE_SERGEANT, "EFNMModels\\Enemies\\Eyeman\\Eyeman5.tex"),
  // In the class's own order, not by n: the lava texture (n 5) comes before the effect class (n 4).
  VL_COMPONENT(TEXTURE, CEyeman::TEXTURE_LAVA, "EFNMModels\\Enemies\\Eyeman\\Eyeman6.tex"),
  VL_COMPONENT(CLASS, CEyeman::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(SOUND, CEyeman::SOUND_IDLE, "EFNMModels\\Enemies\\Eyeman\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CEyeman::SOUND_SIGHT, "EFNMModels\\Enemies\\Eyeman\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CEyeman::SOUND_WOUND, "EFNMModels\\Enemies\\Eyeman\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CEyeman::SOUND_BITE, "EFNMModels\\Enemies\\Eyeman\\Sounds\\Bite.wav"),
  VL_COMPONENT(SOUND, CEyeman::SOUND_PUNCH, "EFNMModels\\Enemies\\Eyeman\\Sounds\\Punch.wav"),
  VL_COMPONENT(SOUND, CEyeman::SOUND_DEATH, "EFNMModels\\Enemies\\Eyeman\\Sounds\\Death.wav"),
  VL_COMPONENT(SOUND, CEyeman::SOUND_MUMBLE, "EFNMModels\\Enemies\\Eyeman\\Sounds\\Mumble.wav"))
VL_STATES(CEyeman,
  VL_OVERRIDE(FlyHit, 0x01430000, CEnemyFly::stFlyHit),
  VL_STEP(WaitBite, 0x01430001),
  VL_STEP(Bite, 0x01430002),
  VL_STEP(WaitAfterBite, 0x01430003),
  VL_STEP(BiteDone, 0x01430004),
  VL_OVERRIDE(GroundHit, 0x01430005, CEnemyFly::stGroundHit),
  VL_STEP(WaitFirstPunch, 0x01430006),
  VL_STEP(FirstPunch, 0x01430007),
  VL_STEP(WaitSecondPunch, 0x01430008),
  VL_STEP(SecondPunch, 0x01430009),
  VL_STEP(WaitAfterPunches, 0x0143000a),
  VL_STEP(PunchesDone, 0x0143000b),
  VL_OVERRIDE(Main, 1, CEnemyFly::stMain))
VL_CLASS_RECORD(CEyeman, vl::names::Eyeman, "Thumbnails\\Eyeman.tbn")

static_assert(vl_unit_CEyeman::ctProperties == 5 && vl_unit_CEyeman::ctComponents == 13 && vl_unit_CEyeman::ctStates == 13);

VL_ENUM_DESCRIPTOR(EyemanChar, {EYC_SOLDIER, "Soldier"}, {EYC_SERGEANT, "Sergeant"});
VL_ENUM_DESCRIPTOR(EyemanEnv, {EYE_NORMAL, "Normal"}, {EYE_LAVA, "Lava"});
template VL_API void ClearToDefault<EyemanChar>(EyemanChar &);
template VL_API void ClearToDefault<EyemanEnv>(EyemanEnv &);

namespace {
// What both characters set up alike, first: on the ground, then in the air.
const Variant vShared = {
  .ranges = {.fAttackDistance = 100, .fCloseDistance = 3.5f, .fStopDistance = 1.5f, .fAttackFireTime = 2,
             .fCloseFireTime = 0.5f, .fIgnoreRange = 200},
  .ctBodyParts = 5};
const AirVariant avShared = {
  .ranges = {.fAttackDistance = 100, .fCloseDistance = 10, .fStopDistance = 1.5f, .fAttackFireTime = 2,
             .fCloseFireTime = 0.5f, .fIgnoreRange = 200},
  .fClimbSpeed = 2.5f,
  .tmRiseMin = 0.1f,
  .tmRiseMax = 0.1f,
  .fFlyingHeight = 1};

// The speeds both draw alike; each character draws all six of a mode in their order.
constexpr Drawn drWalk = 1.5f + Rnd(), drWalkRotate = 500 + 10 * Rnd(), drRotate = 600 + 100 * Rnd();
constexpr Drawn drAirWalk = 3 + 2 * Rnd(), drAirWalkRotate = 600 + 20 * Rnd(), drAirRun = 9.5f + 2 * Rnd();

const CEyeman::Character achCharacters[] = {
  {.variant = {.idTexture = CEyeman::TEXTURE_SOLDIER,
               .fHealth = 60,
               .fScore = 500,
               .speeds = {.walk = drWalk, .walkRotate = drWalkRotate, .attackRun = 9 + 2 * Rnd(), .attackRotate = drRotate,
                          .closeRun = 9 + 2 * Rnd(), .closeRotate = drRotate},
               .fBlowUpAmount = 100,
               .fWoundDamage = 25,
               .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 120, .eil_afSourceOffset = {0, 1.4f, 0},
                          .eil_afTargetOffset = {0, 1, 0}},
               .strStatistics = " Soldier",
               .fnmMessage = "Data\\Messages\\Enemies\\EyemanPurple.txt"},
   .air = {.speeds = {.walk = drAirWalk, .walkRotate = drAirWalkRotate, .attackRun = drAirRun,
                      .attackRotate = 300 + 25 * Rnd(), .closeRun = drAirRun, .closeRotate = 300 + 50 * Rnd()}},
   .fStretch = 1,
   .fBlowUpSize = 2,
   .idLavaTexture = CEyeman::TEXTURE_LAVA},
  {.variant = {.idTexture = CEyeman::TEXTURE_SERGEANT,
               .fHealth = 90,
               .fScore = 1000,
               .speeds = {.walk = drWalk, .walkRotate = drWalkRotate, .attackRun = 10 + 2 * Rnd(), .attackRotate = drRotate,
                          .closeRun = 10 + 2 * Rnd(), .closeRotate = drRotate},
               .fBlowUpAmount = 130,
               .fWoundDamage = 40,
               .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 140, .eil_afSourceOffset = {0, 1.4f, 0},
                          .eil_afTargetOffset = {0, 1, 0}},
               .strStatistics = " Sergeant",
               .fnmMessage = "Data\\Messages\\Enemies\\EyemanGreen.txt"},
   .air = {.speeds = {.walk = drAirWalk, .walkRotate = drAirWalkRotate, .attackRun = drAirRun,
                      .attackRotate = 350 + 25 * Rnd(), .closeRun = drAirRun, .closeRotate = 400 + 50 * Rnd()}},
   .fStretch = 1.3f,
   .fBlowUpSize = 2.5f},
};

// The dust rises when the body lands, whichever mode it died in.
const std::array<Dust, 4> adDeathDust = {{
  {.iAnim = CEyeman::ANIM_DEATH_BACK, .tmDust = 0.5f, .vStretch = FLOAT3D(0.75f, 0.75f, 0.75f)},
  {.iAnim = CEyeman::ANIM_DEATH_FRONT, .tmDust = 0.5f, .vStretch = FLOAT3D(0.75f, 0.75f, 0.75f)},
  {.iAnim = CEyeman::ANIM_DEATH_AIR, .tmDust = 0.5f, .vStretch = FLOAT3D(1, 1, 1)},
}};
constexpr Voice vcEyeman = {.idIdle = CEyeman::SOUND_IDLE, .idSight = CEyeman::SOUND_SIGHT, .idWound = CEyeman::SOUND_WOUND,
                            .idDeath = CEyeman::SOUND_DEATH};
const Look lookAir = {
  .gait = {.iStand = CEyeman::ANIM_FLY, .iWalk = CEyeman::ANIM_FLY, .iRun = CEyeman::ANIM_FLY, .iRotate = CEyeman::ANIM_FLY},
  .wounds = {CEyeman::ANIM_WOUND_AIR1, CEyeman::ANIM_WOUND_AIR2},
  .deaths = {.iFront = CEyeman::ANIM_DEATH_AIR, .iBack = CEyeman::ANIM_DEATH_AIR},
  .adDust = adDeathDust,
  .voice = vcEyeman,
  .iCorpseBox = CEyeman::BOX_DEAD,
  .fCorpseDensity = 500};
// On the ground a strong hit shows where it came from (see AnimForDamage); a weak one is one of these.
const Look lookGround = {
  .gait = {.iStand = CEyeman::ANIM_STAND, .iWalk = CEyeman::ANIM_WALK, .iRun = CEyeman::ANIM_RUN, .iRotate = CEyeman::ANIM_RUN},
  .wounds = {CEyeman::ANIM_WOUND1, CEyeman::ANIM_WOUND2, CEyeman::ANIM_WOUND3},
  .deaths = {.iFront = CEyeman::ANIM_DEATH_FRONT, .iBack = CEyeman::ANIM_DEATH_BACK},
  .adDust = adDeathDust,
  .voice = vcEyeman,
  .iCorpseBox = CEyeman::BOX_DEAD,
  .fCorpseDensity = 500};
const Flight flEyeman = {.iTakeOffAnim = CEyeman::ANIM_TAKE_OFF, .iLandingAnim = CEyeman::ANIM_LANDING,
                         .iAirBox = CEyeman::BOX_AIR, .iGroundBox = CEyeman::BOX_GROUND};

constexpr FLOAT fDensity = 2000;
// Only one that never flies is a poor swimmer.
constexpr FLOAT tmBreathGroundOnly = 5;
constexpr FLOAT tmBreath = 30;
// White, all but transparent; the invisible one scores this many times the visible one.
constexpr COLOR colInvisible = 0xFFFFFF25;
constexpr FLOAT fInvisibleScore = 2;
// Its light is its own, never the world's.
constexpr COLOR colInvisibleAmbient = 0xFFFFFF00;
constexpr Sound3D s3dMumble = {.fFallOff = 25, .fHotSpot = 0, .fVolume = 1, .fPitch = 1};
// Along the heading above this much damage, a wound on the ground shows the side the hits came from.
constexpr FLOAT fStrongWound = 10;

// A blow and how near the enemy must be for it, at its start and where it lands.
struct Blow {
  FLOAT fReach = 0;
  FLOAT fDamage = 0;
};
constexpr Blow blBite = {.fReach = 3, .fDamage = 3.5f};
constexpr Blow blPunch = {.fReach = 2, .fDamage = 3.5f};
constexpr FLOAT tmBiteWindUp = 0.4f, tmAfterBite = 0.24f;
constexpr FLOAT tmPunchWindUp = 0.2f, tmBetweenPunches = 0.3f, tmAfterPunches = 0.4f;
// The blood cloud of a bite: on its front, somewhere within a fifth either way of its middle.
constexpr Drawn drBloodSpread = -0.2f + 0.4f * Rnd();
}  // namespace

std::span<const CEyeman::Character> CEyeman::Characters() { return achCharacters; }
const CEyeman::Character &CEyeman::CharacterOf(EyemanChar eyc) { return achCharacters[eyc == EYC_SERGEANT ? 1 : 0]; }

// ---- its records, and the operations that differ

const Look &CEyeman::RosterLook() const { return ByMode(lookAir, lookGround); }
const Variant &CEyeman::RosterVariant() const { return MyCharacter().variant; }
const Flight &CEyeman::RosterFlight() const { return flEyeman; }

void CEyeman::Precache() {
  CEnemyBase::Precache();
  for (SLONG sl : {SOUND_IDLE, SOUND_SIGHT, SOUND_WOUND, SOUND_BITE, SOUND_PUNCH, SOUND_DEATH, SOUND_MUMBLE}) PrecacheSound(sl);
}

// The invisible one takes no colour, fading or blinking.
BOOL CEyeman::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  if (!m_bInvisible) return CEnemyBase::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
  colAmbient = colInvisibleAmbient;
  return FALSE;
}

// A death by chainsaw always bursts the body.
void CEyeman::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                            const FLOAT3D &vDirection) {
  Base::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
  if (dmtType == DMT_CHAINSAW && GetHealth() <= 0) m_fBlowUpLimit = 0;
}

BOOL CEyeman::FillEntityStatistics(CEntityStatistics *pes) {
  Base::FillEntityStatistics(pes);
  if (m_bInvisible) pes->es_strName += " Invisible";
  return TRUE;
}

CTString CEyeman::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  if (m_bAirborne) return KillText(TRANS("A Direz bit %s to death"), strPlayerName);
  return KillText(TRANS("%s was beaten up by a Direz"), strPlayerName);
}

// In the air it follows its target wherever it may go within its radius.
BOOL CEyeman::MayMoveToAttack() {
  if (m_bAirborne) return WouldNotLeaveAttackRadius();
  return CEnemyBase::MayMoveToAttack();
}

// It mumbles while it walks or runs, and stops when it stands; a turn leaves the mumble as it is.
const GaitLoop &CEyeman::RosterGaitLoop() const {
  static constexpr GaitLoop glMumble = {.stand = GaitSound::Stop, .walk = GaitSound::Start, .run = GaitSound::Start};
  return glMumble;
}

INDEX CEyeman::AnimForDamage(FLOAT fDamage) {
  StopMumbling();
  const FLOAT fAlong = DamageAlongHeading(*this);
  if (m_bAirborne || std::fabs(fAlong) <= fStrongWound) return Base::AnimForDamage(fDamage);
  const INDEX iAnim = fAlong < 0 ? ANIM_WOUND_FRONT : ANIM_WOUND_BACK;
  StartModelAnim(iAnim, AOF_ONCE);
  return iAnim;
}

INDEX CEyeman::AnimForDeath() {
  StopMumbling();
  return Base::AnimForDeath();
}

void CEyeman::StartMumbling() {
  if (m_bMumbling) return;
  PlaySound(m_soMumble, SOUND_MUMBLE, SOF_LOOP_3D);
  m_bMumbling = TRUE;
}

void CEyeman::StopMumbling() {
  m_soMumble.Stop();
  m_bMumbling = FALSE;
}

BOOL CEyeman::BlowWithinReach(FLOAT fReach, FLOAT fDamage) {
  if (m_penEnemy == nullptr || CalcDist(m_penEnemy) >= fReach) return FALSE;
  StrikeEnemy(*this, DMT_CLOSERANGE, fDamage);
  return TRUE;
}

// Each draw in its own statement: the height is drawn before the side.
void CEyeman::SpawnBiteBlood() {
  const FLOAT fUp = drBloodSpread.Of(*this);
  const FLOAT fSide = drBloodSpread.Of(*this);
  CPlacement3D pl = GetPlacement();
  GetEntityPointRatio(FLOAT3D(fSide, fUp, -1), pl.pl_PositionVector);
  SpawnEffectOf(*this, CLASS_BASIC_EFFECT, pl, BEF_BLOODEXPLODE);
}

// ---- states

BOOL CEyeman::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER_BREATHING);
  en_fDensity = fDensity;
  en_tmMaxHoldBreath = m_EeftType == EFT_GROUND_ONLY ? tmBreathGroundOnly : tmBreath;
  SetModel(MODEL_EYEMAN);
  m_fDebrisSize = MyCharacter().fBlowUpSize;
  SetUpVariant(vShared);
  SetUpVariant(RosterVariant());
  if (m_eyeEnv == EYE_LAVA && MyCharacter().idLavaTexture >= 0) SetModelMainTexture(MyCharacter().idLavaTexture);
  StretchBody(MyCharacter().fStretch);
  if (m_bInvisible) {
    SetModelColor(colInvisible);
    m_iScore *= fInvisibleScore;
  }
  SetUpAir(avShared);
  SetUpAir(MyCharacter().air);
  CarryFar({&m_soMumble}, s3dMumble);
  EnterMainLoop();
  return TRUE;
}

// ---- the bite: it sounds whether or not it lands

BOOL CEyeman::FlyHit(const CEntityEvent &__eeInput) {
  if (PutOffBeyond(blBite.fReach)) return vl::Done(*this);
  StartModelAnim(ANIM_BITE, AOF_ONCE);
  StopMoving();
  PlaySound(m_soSound, SOUND_BITE, SOF_ONCE_3D);
  return vl::WaitFor(*this, tmBiteWindUp, stWaitBite);
}

BOOL CEyeman::Bite(const CEntityEvent &__eeInput) {
  if (BlowWithinReach(blBite.fReach, blBite.fDamage)) SpawnBiteBlood();
  return vl::WaitFor(*this, tmAfterBite, stWaitAfterBite);
}

BOOL CEyeman::BiteDone(const CEntityEvent &__eeInput) {
  StandingAnim();
  return vl::Done(*this);
}

// ---- the two punches: each sounds only when it lands

BOOL CEyeman::GroundHit(const CEntityEvent &__eeInput) {
  if (PutOffBeyond(blPunch.fReach)) return vl::Done(*this);
  StartModelAnim(ANIM_PUNCHES, AOF_ONCE);
  StopMoving();
  return vl::WaitFor(*this, tmPunchWindUp, stWaitFirstPunch);
}

BOOL CEyeman::FirstPunch(const CEntityEvent &__eeInput) {
  if (BlowWithinReach(blPunch.fReach, blPunch.fDamage)) PlaySound(m_soSound, SOUND_PUNCH, SOF_ONCE_3D);
  return vl::WaitFor(*this, tmBetweenPunches, stWaitSecondPunch);
}

BOOL CEyeman::SecondPunch(const CEntityEvent &__eeInput) {
  if (BlowWithinReach(blPunch.fReach, blPunch.fDamage)) PlaySound(m_soSound, SOUND_PUNCH, SOF_ONCE_3D);
  return vl::WaitFor(*this, tmAfterPunches, stWaitAfterPunches);
}

BOOL CEyeman::PunchesDone(const CEntityEvent &__eeInput) {
  StandingAnim();
  return vl::Done(*this);
}
