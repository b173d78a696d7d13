/*
 * Describes each character by one row of numbers and hands that row to the roster's common code,
 * so the three sizes share their states and methods and differ in data. Main lays the shared
 * values, the character's row and the air rows onto the properties, waits a moment and enters the
 * main loop. A shot in either mode passes through timed steps to FireBall, while a close attack
 * goes through ChargeAtEnemy with the character's own blow. m_jtChar selects the row, and the
 * current mode selects the look and the launch point.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/Jex.h>

using namespace vl::roster;

// By default it is a soldier without the brighter light. A row added to or taken from these tables
// must be matched in the static_assert below them, and a state's ID must end in the number its
// VL_STATE carries in the class: DiveAtEnemy is 0x08 there and 0x0ca80008 here.
VL_PROPERTIES(CJex,
  VL_PROPERTY(BOOL, 1, m_bBrighter, "Brighter JEX", 0, FALSE),
  VL_PROPERTY_ENUM(JexType, 2, m_jtChar, "Character", 0, JT_SOLDIER))
VL_COMPONENTS(CJex,
  VL_COMPONENT(CLASS, CJex::CLASS_BASE, "EFNMClasses\\EnemyFly.ecl"),
  VL_COMPONENT(MODEL, CJex::MODEL_JEX, "EFNMModelsMP\\Enemies\\Jex\\Jex.mdl"),
  VL_COMPONENT(TEXTURE, CJex::TEXTURE_JEX, "EFNMModelsMP\\Enemies\\Jex\\Jex.tex"),
  VL_COMPONENT(CLASS, CJex::CLASS_JEX_PROJECTILE, "EFNMClasses\\JexProjectile.ecl"),
  VL_COMPONENT(SOUND, CJex::SOUND_IDLE, "EFNMModelsMP\\Enemies\\JEX\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CJex::SOUND_SIGHT, "EFNMModelsMP\\Enemies\\JEX\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CJex::SOUND_FIRE0, "EFNMModelsMP\\Enemies\\JEX\\Sounds\\Fire0.wav"),
  VL_COMPONENT(SOUND, CJex::SOUND_FIRE1, "EFNMModelsMP\\Enemies\\JEX\\Sounds\\Fire1.wav"),
  VL_COMPONENT(SOUND, CJex::SOUND_FIRE2, "EFNMModelsMP\\Enemies\\JEX\\Sounds\\Fire2.wav"),
  VL_COMPONENT(SOUND, CJex::SOUND_MELEE, "EFNMModelsMP\\Enemies\\JEX\\Sounds\\Melee.wav"),
  VL_COMPONENT(SOUND, CJex::SOUND_DEATH, "EFNMModelsMP\\Enemies\\JEX\\Sounds\\Death.wav"))
VL_STATES(CJex,
  VL_OVERRIDE(FlyFire, 0x0ca80000, CEnemyFly::stFlyFire),
  VL_STEP(WaitFlyShot, 0x0ca80001),
  VL_STEP(FlyShot, 0x0ca80002),
  VL_STEP(WaitAfterFlyShot, 0x0ca80003),
  VL_STEP(FlyShotDone, 0x0ca80004),
  VL_STEP(WaitFlyShotTail, 0x0ca80005),
  VL_STEP(FlyFireDone, 0x0ca80006),
  VL_OVERRIDE(FlyHit, 0x0ca80007, CEnemyFly::stFlyHit),
  VL_PROCEDURE(DiveAtEnemy, 0x0ca80008),
  VL_STEP(AwaitDive, 0x0ca80009),
  VL_STEP(DiveLanded, 0x0ca8000a),
  VL_STEP(WaitAfterDive, 0x0ca8000b),
  VL_STEP(DiveDone, 0x0ca8000c),
  VL_OVERRIDE(GroundFire, 0x0ca8000d, CEnemyFly::stGroundFire),
  VL_STEP(WaitGroundShot, 0x0ca8000e),
  VL_STEP(GroundShot, 0x0ca8000f),
  VL_STEP(WaitAfterGroundShot, 0x0ca80010),
  VL_STEP(GroundShotDone, 0x0ca80011),
  VL_STEP(WaitGroundShotTail, 0x0ca80012),
  VL_STEP(GroundFireDone, 0x0ca80013),
  VL_OVERRIDE(GroundHit, 0x0ca80014, CEnemyFly::stGroundHit),
  VL_STEP(AwaitLeap, 0x0ca80015),
  VL_STEP(LeapLanded, 0x0ca80016),
  VL_STEP(WaitAfterLeap, 0x0ca80017),
  VL_STEP(LeapDone, 0x0ca80018),
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeMainLoop, 0x0ca80019),
  VL_STEP(EnterFlyingMainLoop, 0x0ca8001a))
VL_CLASS_RECORD(CJex, vl::names::Jex, "Thumbnails\\Woman.tbn")

static_assert(vl_unit_CJex::ctProperties == 2 && vl_unit_CJex::ctComponents == 11 && vl_unit_CJex::ctStates == 28);

namespace {
// What every character sets up alike: its ranges on the ground and its body parts first, its climb
// after its speeds in the air (it climbs and sinks at the close run speed it drew).
const Variant vShared = {
  .ranges = {.fAttackDistance = 50, .fCloseDistance = 5, .fStopDistance = 0, .fAttackFireTime = 3, .fCloseFireTime = 2,
             .fIgnoreRange = 200},
  .ctBodyParts = 4};
// Applied on top of the character's own air row. Both bounds of the climb time are equal, which
// leaves no spread between them.
const AirVariant avClimb = {.bClimbAtCloseRun = TRUE, .tmRiseMin = 0.1f, .tmRiseMax = 0.1f};
// On the ground; in the air it is another (its flight's).
constexpr EntityInfo eiGround = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 100, .eil_afSourceOffset = {0, 1.55f, 0},
                                 .eil_afTargetOffset = {0, 1, 0}};

// Constant expressions cannot hold a random result: these keep a base and a spread, and the number
// is drawn when a body is set up. A draw of 0.5 makes the walk 1.5 + 2 * 0.5 = 2.5. The big JEX
// takes only drAirWalk from here and has its other walking values in its row.
constexpr Drawn drWalk = 1.5f + 2 * Rnd(), drWalkRotate = 25 + 9 * Rnd(), drAirWalk = 5 + Rnd() / 2,
                drAirWalkRotate = 25 + 10 * Rnd();

// CharacterOf picks these rows by position, so their order is fixed: soldier, sergeant, JEX.
// Ground ranges are absent because vShared gives them, while the ranges in the air differ by
// character. Down the rows the blows hurt more and kick less: a dive goes from 6 damage and a kick
// of 20 to 16 and 10.
const CJex::Character achCharacters[] = {
  {.variant = {.fHealth = 40,
               .fScore = 500,
               .speeds = {.walk = drWalk, .walkRotate = drWalkRotate, .attackRun = 15 + 2 * Rnd(),
                          .attackRotate = 100 + 50 * Rnd(), .closeRun = 25 + 2 * Rnd(), .closeRotate = 200 + 50 * Rnd()},
               .eiBody = eiGround,
               .strStatistics = " Soldier",
               .fnmMessage = "DataMP\\Messages\\Enemies\\JEXSoldier.txt"},
   .air = {.speeds = {.walk = drAirWalk, .walkRotate = drAirWalkRotate, .attackRun = 30 + 2 * Rnd(),
                      .attackRotate = 100 + 25 * Rnd(), .closeRun = 20 + 2 * Rnd(), .closeRotate = 220 + 50 * Rnd()},
           .ranges = {.fAttackDistance = 13, .fCloseDistance = 12.5f, .fStopDistance = 0, .fAttackFireTime = 3,
                      .fCloseFireTime = 2, .fIgnoreRange = 200}},
   .fStretch = 0.4f,
   .s3dVoice = {.fFallOff = 70, .fHotSpot = 10, .fVolume = 1.5f, .fPitch = 1.5f},
   .cbDive = {.fDamage = 6, .aAngle = 0, .fKick = 20},
   .cbLeap = {.fDamage = 7, .aAngle = 40, .fKick = 15}},
  {.variant = {.fHealth = 80,
               .fScore = 1000,
               .speeds = {.walk = drWalk, .walkRotate = drWalkRotate, .attackRun = 10 + 2 * Rnd(),
                          .attackRotate = 80 + 50 * Rnd(), .closeRun = 12 + 2 * Rnd(), .closeRotate = 100 + 50 * Rnd()},
               .eiBody = eiGround,
               .strStatistics = " Sergeant",
               .fnmMessage = "DataMP\\Messages\\Enemies\\JEXSergeant.txt"},
   .air = {.speeds = {.walk = drAirWalk, .walkRotate = drAirWalkRotate, .attackRun = 15 + 2 * Rnd(),
                      .attackRotate = 60 + 25 * Rnd(), .closeRun = 10 + 2 * Rnd(), .closeRotate = 110 + 50 * Rnd()},
           .ranges = {.fAttackDistance = 50, .fCloseDistance = 12.5f, .fStopDistance = 0, .fAttackFireTime = 6,
                      .fCloseFireTime = 3, .fIgnoreRange = 200}},
   .fStretch = 0.75f,
   .s3dVoice = {.fFallOff = 110, .fHotSpot = 20, .fVolume = 2.5f, .fPitch = 1.2f},
   .cbDive = {.fDamage = 10, .aAngle = 0, .fKick = 15},
   .cbLeap = {.fDamage = 12, .aAngle = 20, .fKick = 10}},
  {.variant = {.fHealth = 180,
               .fScore = 2500,
               .speeds = {.walk = 2 * Rnd(), .walkRotate = 10 + 9 * Rnd(), .attackRun = 5 + 2 * Rnd(),
                          .attackRotate = 50 + 50 * Rnd(), .closeRun = 7 + 2 * Rnd(), .closeRotate = 70 + 50 * Rnd()},
               .eiBody = eiGround,
               .strStatistics = " JEX",
               .fnmMessage = "DataMP\\Messages\\Enemies\\JEXJEX.txt"},
   .air = {.speeds = {.walk = drAirWalk, .walkRotate = 15 + 10 * Rnd(), .attackRun = 5 + 2 * Rnd(),
                      .attackRotate = 50 + 25 * Rnd(), .closeRun = 7 + 2 * Rnd(), .closeRotate = 70 + 50 * Rnd()},
           .ranges = {.fAttackDistance = 500, .fCloseDistance = 30.5f, .fStopDistance = 0, .fAttackFireTime = 12,
                      .fCloseFireTime = 7, .fIgnoreRange = 500}},
   .fStretch = 1.5f,
   .s3dVoice = {.fFallOff = 160, .fHotSpot = 50, .fVolume = 4, .fPitch = 1},
   .cbDive = {.fDamage = 16, .aAngle = 0, .fKick = 10},
   .cbLeap = {.fDamage = 20, .aAngle = 0, .fKick = 5}},
};

// Its body bursts at four fifths of its health and is wounded by every quarter of it.
constexpr FLOAT fBlowUpShare = 0.8f;
constexpr FLOAT fWoundShare = 0.25f;
constexpr FLOAT fDensity = 2000;
constexpr FLOAT tmBreath = 5;
constexpr FLOAT tmBeforeMainLoop = 0.05f;
// The darkest a brighter one gets.
constexpr UBYTE ubLeastBrightness = 30;
// The mip factor selects the model's detail, a lower one the finer, so a tenth of it keeps the
// detailed model in use farther away: 8 becomes 0.8.
constexpr FLOAT fMipFactor = 0.1f;
// Near in the air, within this it dives or shoots.
constexpr FLOAT fDiveReach = 5;

// One list serves both looks, since each row names the animation it belongs to. The two slots not
// filled here keep the defaults of Dust.
const std::array<Dust, 4> adDeathDust = {{
  {.iAnim = CJex::ANIM_AIR, .tmDust = 0.6f, .vStretch = FLOAT3D(1, 1, 2)},
  {.iAnim = CJex::ANIM_GROUND, .tmDust = 0.525f, .vStretch = FLOAT3D(0.75f, 0.75f, 1.5f)},
}};
// A wound has no sound of its own and uses the one of the dive and the leap.
constexpr Voice vcJex = {.idIdle = CJex::SOUND_IDLE, .idSight = CJex::SOUND_SIGHT, .idWound = CJex::SOUND_MELEE,
                         .idDeath = CJex::SOUND_DEATH};
// Killed in the air it still gets the ground's box as a corpse, and a density of 500 in place of
// the living body's 2000.
const Look lookAir = {
  .gait = {.iStand = CJex::ANIM_AIR, .iWalk = CJex::ANIM_AIR, .iRun = CJex::ANIM_AIR, .iRotate = CJex::ANIM_AIR},
  .wounds = {CJex::ANIM_AIR},
  .deaths = {.iFront = CJex::ANIM_AIR, .iBack = CJex::ANIM_AIR},
  .adDust = adDeathDust,
  .voice = vcJex,
  .iCorpseBox = CJex::BOX_GROUND,
  .fCorpseDensity = 500};
// Differs from lookAir in its animations alone; a change to the dust, voice or corpse values
// belongs in both.
const Look lookGround = {
  .gait = {.iStand = CJex::ANIM_GROUND, .iWalk = CJex::ANIM_GROUND, .iRun = CJex::ANIM_GROUND, .iRotate = CJex::ANIM_GROUND},
  .wounds = {CJex::ANIM_GROUND},
  .deaths = {.iFront = CJex::ANIM_GROUND, .iBack = CJex::ANIM_GROUND},
  .adDust = adDeathDust,
  .voice = vcJex,
  .iCorpseBox = CJex::BOX_GROUND,
  .fCorpseDensity = 500};
// In the air it weighs 80 instead of 100 and its aiming point is its own position, not 1 above it.
const Flight flJex = {.iTakeOffAnim = CJex::ANIM_AIR, .iLandingAnim = CJex::ANIM_GROUND, .iAirBox = CJex::BOX_AIR,
                      .iGroundBox = CJex::BOX_GROUND,
                      .eiAir = EntityInfo{.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 80, .eil_afSourceOffset = {0, 0, 0},
                                          .eil_afTargetOffset = {0, 0, 0}}};

const FLOAT3D vLaunchAir(0, -0.25f, -0.75f), vLaunchGround(0, 0.75f, -0.75f);
}  // namespace

const Shot CJex::shAir = {.iAnim = ANIM_FIRE_AIR, .tmBefore = 0.4f, .tmAfter = 0.6f};
const Shot CJex::shGround = {.iAnim = ANIM_FIRE_GROUND, .tmBefore = 0.2f, .tmAfter = 0.4f};
// The animation loops because the charge ends by a touch or by tmStop, not with the animation. At
// a close run speed of 20 the dive goes at 20 * 1.9 = 38.
const Lunge CJex::chDive = {.iAnim = ANIM_DIVE, .ulAnimFlags = AOF_LOOPING, .idSound = SOUND_MELEE, .fSpeedFactor = 1.9f,
                             .tmStop = 0.9f, .tmAfter = 0.3f};
// fHop replaces the upward part of the leap's speed and is not scaled by fSpeedFactor; the dive
// has none and keeps the slope toward its goal.
const Lunge CJex::chLeap = {.iAnim = ANIM_LEAP, .ulAnimFlags = AOF_LOOPING, .idSound = SOUND_MELEE, .fSpeedFactor = 1.75f,
                             .fHop = 2.5f, .tmStop = 0.9f, .tmAfter = 0.3f};

std::span<const CJex::Character> CJex::Characters() { return achCharacters; }
// A value outside the enumeration falls back to the soldier's row, so the index stays within the
// three rows.
const CJex::Character &CJex::CharacterOf(JexType jt) {
  return achCharacters[jt == JT_SERGEANT ? 1 : jt == JT_JEX ? 2 : 0];
}
const FLOAT3D &CJex::LaunchOffset(BOOL bAirborne) { return bAirborne ? vLaunchAir : vLaunchGround; }

// ---- its records, and the operations that differ

const Look &CJex::RosterLook() const { return ByMode(lookAir, lookGround); }
const Variant &CJex::RosterVariant() const { return MyCharacter().variant; }
const Flight &CJex::RosterFlight() const { return flJex; }

void CJex::Precache() {
  // Loaded ahead, so that the first ball or cry of a fight need not wait for its file.
  PrecacheClass(CLASS_JEX_PROJECTILE, -1);
  CEnemyBase::Precache();
  // A sound added to the component table needs a place in this list too.
  for (SLONG sl : {SOUND_IDLE, SOUND_SIGHT, SOUND_FIRE0, SOUND_FIRE1, SOUND_FIRE2, SOUND_MELEE, SOUND_DEATH}) {
    PrecacheSound(sl);
  }
}

// Grey in every light.
BOOL CJex::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  UBYTE ubH, ubS, ubV;
  ColorToHSV(colAmbient, ubH, ubS, ubV);
  // Without saturation the hue no longer matters. Only the ambient colour is rewritten; colLight
  // goes on to the base as it came.
  ubS = 0;
  // An ambient brightness of 12 becomes 30 on a brighter one and stays 12 on a plain one; 200
  // stays 200 on both.
  if (m_bBrighter && ubV < ubLeastBrightness) ubV = ubLeastBrightness;
  colAmbient = HSVToColor(ubH, ubS, ubV);
  return CEnemyBase::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
}

void CJex::AdjustMipFactor(FLOAT &fMip) { fMip *= fMipFactor; }

// Its balls spare every Jex, whoever launched them.
void CJex::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                         const FLOAT3D &vDirection) {
  // Returning before the base call keeps the hit from all of its handling, not just from the
  // health. Damage without an inflictor still counts.
  if (penInflictor != nullptr && penInflictor->IsOfClass(vl::names::JexProjectile)) return;
  Base::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

CTString CJex::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  // The kind of the last damage decides, whatever hurt the player before it.
  if (eDeath.eLastDamage.dmtType == DMT_CLOSERANGE) return KillText(TRANS("%s was beaten by JEX"), strPlayerName);
  return KillText(TRANS("%s shits bricks after seeing JEX"), strPlayerName);
}

// The bigger the character, the farther and deeper it sounds: the soldier falls off at 70 with
// pitch 1.5, the JEX at 160 with pitch 1.
void CJex::EnemyPostInit() { CarryFar({&m_soSound}, MyCharacter().s3dVoice); }

// The launch point grows with its body and its stretch.
void CJex::LaunchJexProjectile() {
  if (m_penEnemy == nullptr) return;
  // With a multiplier of 1 a soldier's ball starts 0.75 * 0.4 = 0.3 ahead and the JEX's 0.75 * 1.5
  // = 1.125. The offset is still in its own frame here; RelativeToAbsolute then turns and moves it
  // into the world.
  CPlacement3D pl(LaunchOffset(m_bAirborne) * (MyCharacter().fStretch * m_fStretchMultiplier), ANGLE3D(0, 0, 0));
  pl.RelativeToAbsolute(GetPlacement());
  ELaunchJexProjectile eLaunch;
  eLaunch.penLauncher = this;
  const auto *pei = static_cast<const EntityInfo *>(m_penEnemy->GetEntityInfo());
  GetEntityInfoPosition(m_penEnemy, pei != nullptr ? pei->eil_afTargetOffset : nullptr, eLaunch.vTarget);
  eLaunch.jtVariant = m_jtChar;
  // The event must be complete by now, as Initialize starts the ball with it. If no entity could
  // be created, nothing is launched.
  if (CEntity *penBall = CreateEntity(pl, CLASS_JEX_PROJECTILE)) penBall->Initialize(eLaunch);
}

void CJex::PlayJexFireSound() {
  static constexpr SLONG aidFire[] = {SOUND_FIRE0, SOUND_FIRE1, SOUND_FIRE2};
  // The remainder by the array's size gives 0 to 2, and follows the array if a sound is added.
  PlaySound(m_soSound, aidFire[IRnd() % std::size(aidFire)], SOF_ONCE_3D);
}

void CJex::FireBall() {
  LaunchJexProjectile();
  // Plays even when the launch found no enemy and made no ball.
  PlayJexFireSound();
}

// ---- states

BOOL CJex::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER_BREATHING);
  en_tmMaxHoldBreath = tmBreath;
  en_fDensity = fDensity;
  m_sptSprayType = SPT_STONES;
  SetModel(MODEL_JEX);
  SetModelMainTexture(TEXTURE_JEX);
  // Needs the model set above, since it is the model that gets stretched.
  StretchBody(MyCharacter().fStretch);
  SetUpVariant(vShared);
  // After vShared, so that the character's value stands wherever both rows give one.
  SetUpVariant(RosterVariant());
  // Both limits are shares of m_fMaxHealth and so must follow the variants: a maximum of 40 gives
  // 40 * 0.8 = 32 and 40 * 0.25 = 10.
  m_fBlowUpLimit = m_fMaxHealth * fBlowUpShare;
  m_fWoundThreshold = m_fMaxHealth * fWoundShare;
  SetUpAir(MyCharacter().air);
  // Must come second: it copies the air close run speed that the character's row has just drawn.
  // One that drew 21 climbs and sinks at 21.
  SetUpAir(avClimb);
  return vl::WaitFor(*this, tmBeforeMainLoop, stWaitBeforeMainLoop);
}

BOOL CJex::EnterFlyingMainLoop(const CEntityEvent &__eeInput) {
  EnterMainLoop();
  return TRUE;
}

// Near in the air it dives at an enemy in the open and shoots at one in water or lava.
BOOL CJex::FlyHit(const CEntityEvent &__eeInput) {
  // At a distance of 6 the attack is put off and the state ends; at exactly 5 it goes on. Past
  // this line there is a current enemy.
  if (PutOffBeyond(fDiveReach)) return vl::Done(*this);
  // Jump replaces this state instead of calling on top of it, so the Done that ends the dive or
  // the shot returns to whatever called FlyHit.
  Jump(EnemyStandsInTheOpen() ? stDiveAtEnemy : stFlyFire, TRUE, EVoid());
  return TRUE;
}
