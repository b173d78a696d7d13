/*
 * Runs the four headman kinds on one shared state machine: a table row picked by m_hdtType
 * supplies the looks, ranges, sounds and attack procedure, so most methods only ask Kind() for the
 * row. Main builds the body from that row and enters the framework's loop, which comes back
 * through the overridden states. Fire calls the row's attack procedure, a chain of short timed
 * states ending in EEnd, and the kamikaze has none because it attacks by dying near its enemy.
 * Blast and scream are guarded by m_bExploded and m_bScreaming, since several paths reach each of
 * them. The scream shares m_soSound with the attack sounds, so it has to be started and stopped
 * through its own pair of methods.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/Headman.h>
#include <Vorlund/Projectiles/Projectile.h>

using namespace vl::roster;

// The IDs in these tables are tied to the class number 303, which is 0x12F: component IDs begin
// with 0x12F and state IDs with 0x012f. A new entry needs its constant or state in the class
// declaration as well, and the static_assert below must get the new count. The 50 states include
// the ten reserved steps and Main.
VL_PROPERTIES(CHeadman,
  VL_PROPERTY_ENUM(HeadmanType, 1, m_hdtType, "Type", 'Y', HDT_FIRECRACKER),
  VL_PROPERTY(BOOL, 5, m_bExploded, "", 0, FALSE),
  VL_PROPERTY(BOOL, 6, m_bScreaming, "", 0, FALSE))
VL_COMPONENTS(CHeadman,
  VL_COMPONENT(CLASS, CHeadman::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CHeadman::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CHeadman::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_HEADMAN, "EFNMModels\\Enemies\\Headman\\Headman.mdl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_HEAD, "EFNMModels\\Enemies\\Headman\\Head.mdl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_FIRECRACKERHEAD, "EFNMModels\\Enemies\\Headman\\FirecrackerHead.mdl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_CHAINSAW, "EFNMModels\\Enemies\\Headman\\ChainSaw.mdl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_ROCKETLAUNCHER, "EFNMModels\\Enemies\\Headman\\RocketLauncher.mdl"),
  VL_COMPONENT(MODEL, CHeadman::MODEL_BOMB, "EFNMModels\\Enemies\\Headman\\Projectile\\Bomb.mdl"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_BOMBERMAN, "EFNMModels\\Enemies\\Headman\\Bomberman.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_FIRECRACKER, "EFNMModels\\Enemies\\Headman\\Firecracker.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_KAMIKAZE, "EFNMModels\\Enemies\\Headman\\Kamikaze.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_ROCKETMAN, "EFNMModels\\Enemies\\Headman\\Rocketman.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_HEAD, "EFNMModels\\Enemies\\Headman\\Head.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_FIRECRACKERHEAD, "EFNMModels\\Enemies\\Headman\\FirecrackerHead.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_CHAINSAW, "EFNMModels\\Enemies\\Headman\\Chainsaw.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_ROCKETLAUNCHER, "EFNMModels\\Enemies\\Headman\\RocketLauncher.tex"),
  VL_COMPONENT(TEXTURE, CHeadman::TEXTURE_BOMB, "EFNMModels\\Enemies\\Headman\\Projectile\\Bomb.tex"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_IDLE, "EFNMModels\\Enemies\\Headman\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_IDLE_KAMIKAZE, "EFNMModels\\Enemies\\Headman\\Sounds\\IdleKamikaze.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_SIGHT, "EFNMModels\\Enemies\\Headman\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_WOUND, "EFNMModels\\Enemies\\Headman\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_FIRE_ROCKETMAN, "EFNMModels\\Enemies\\Headman\\Sounds\\FireRocketman.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_FIRE_FIRECRACKER, "EFNMModels\\Enemies\\Headman\\Sounds\\FireFirecracker.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_FIRE_BOMBERMAN, "EFNMModels\\Enemies\\Headman\\Sounds\\FireBomberman.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_ATTACK_KAMIKAZE, "EFNMModels\\Enemies\\Headman\\Sounds\\AttackKamikaze.wav"),
  VL_COMPONENT(SOUND, CHeadman::SOUND_DEATH, "EFNMModels\\Enemies\\Headman\\Sounds\\Death.wav"))
VL_STATES(CHeadman,
  VL_OVERRIDE(InitializeAttack, 0x012f0000, CEnemyBase::stInitializeAttack),
  VL_OVERRIDE(StopAttack, 0x012f0001, CEnemyBase::stStopAttack),
  VL_OVERRIDE(Fire, 0x012f0002, CEnemyBase::stFire),
  VL_STEP(AwaitKindsAttack, 0x012f0003),
  VL_STEP(KindsAttackDone, 0x012f0004),
  VL_RESERVED_STEPS(0x012f0005, 10),
  VL_PROCEDURE(ThrowBomb, 0x012f000f),
  VL_STEP(WaitBeforeThrow, 0x012f0010),
  VL_STEP(SwingBomb, 0x012f0011),
  VL_STEP(WaitSwing, 0x012f0012),
  VL_STEP(TakeBomb, 0x012f0013),
  VL_STEP(WaitBombInHand, 0x012f0014),
  VL_STEP(LaunchBomb, 0x012f0015),
  VL_STEP(WaitAfterThrow, 0x012f0016),
  VL_STEP(ThrowDone, 0x012f0017),
  VL_PROCEDURE(FireFirecracker, 0x012f0018),
  VL_STEP(WaitBeforeFirecrackers, 0x012f0019),
  VL_STEP(SwingFirecrackers, 0x012f001a),
  VL_STEP(WaitFirecrackerSwing, 0x012f001b),
  VL_STEP(SoundFirecrackers, 0x012f001c),
  VL_STEP(WaitFirecrackerSound, 0x012f001d),
  VL_STEP(FirstFirecracker, 0x012f001e),
  VL_STEP(WaitFirstFirecracker, 0x012f001f),
  VL_STEP(SecondFirecracker, 0x012f0020),
  VL_STEP(WaitSecondFirecracker, 0x012f0021),
  VL_STEP(ThirdFirecracker, 0x012f0022),
  VL_STEP(WaitThirdFirecracker, 0x012f0023),
  VL_STEP(FourthFirecracker, 0x012f0024),
  VL_STEP(WaitFourthFirecracker, 0x012f0025),
  VL_STEP(FifthFirecracker, 0x012f0026),
  VL_STEP(WaitAfterFirecrackers, 0x012f0027),
  VL_STEP(FirecrackersDone, 0x012f0028),
  VL_PROCEDURE(FireRocketman, 0x012f0029),
  VL_STEP(WaitBeforeRocket, 0x012f002a),
  VL_STEP(LaunchRocket, 0x012f002b),
  VL_STEP(WaitAfterRocket, 0x012f002c),
  VL_STEP(RocketDone, 0x012f002d),
  VL_OVERRIDE(Death, 0x012f002e, CEnemyBase::stDeath),
  VL_STEP(AwaitBaseDeath, 0x012f002f),
  VL_STEP(DeathDone, 0x012f0030),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CHeadman, vl::names::Headman, "Thumbnails\\Headman.tbn")

static_assert(vl_unit_CHeadman::ctProperties == 3 && vl_unit_CHeadman::ctComponents == 27 &&
              vl_unit_CHeadman::ctStates == 50);

// The names shown for the values of m_hdtType. A new kind needs an entry here, a value in the
// enum, a row in ahkKinds and a wider upper bound in Kind().
VL_ENUM_DESCRIPTOR(HeadmanType, {HDT_FIRECRACKER, "Fire Cracker"}, {HDT_ROCKETMAN, "Rocketman"},
                   {HDT_BOMBERMAN, "Bomberman"}, {HDT_KAMIKAZE, "Kamikaze"});
template VL_API void ClearToDefault<HeadmanType>(HeadmanType &);

namespace {
// What every kind sets up alike; a type the editor does not offer gets only this.
const Variant vCommon = {.fHealth = 19.5f, .ctBodyParts = 4, .fWoundDamage = 0};

// Shared by all rows. The target offset of 1 unit up also serves KamikazeExplosion as the height
// of the blast's centre.
const EntityInfo eiHeadman = {
  .eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 100, .eil_afSourceOffset = {0, 1.9f, 0}, .eil_afTargetOffset = {0, 1, 0}};

// The kamikaze's scream: running starts it, standing and the fighting stance stop it.
constexpr GaitLoop glScream = {.stand = GaitSound::Stop, .fight = GaitSound::Stop, .run = GaitSound::Start};

// A kind's row: the procedure of its attack (none: the kamikaze runs into its target), the looping sound
// of its gait, and what it precaches after the voice, in this order: its attack's sound and an idle voice
// of its own, the class its attack makes with the kind it makes, the bomb it handles.
struct HeadmanKind {
  // The part that Main hands to SetUpVariant; the fields after it are read by this class alone.
  Variant variant = {};
  // A state ID that Fire tests for being negative before anything calls it, so a row without an
  // attack must leave it at -1.
  SLONG stAttack = -1;
  // Left empty, the gait starts and stops no looping sound.
  GaitLoop glGait = {};
  // Here and in the two IDs below, -1 means there is nothing to precache.
  SLONG idAttackSound = -1;
  SLONG idIdleSound = -1;
  SLONG idAttackClass = -1;
  // Read only when idAttackClass is set, so the default 0 does no harm in a row without a class.
  INDEX iAttackKind = 0;
  // Set for the kind that takes a bomb in hand during its throw and for the one that carries two
  // from the start.
  bool bBomb = false;
};

// Being constexpr, these hold the recipe of a random draw, not a number already drawn. With Rnd
// between 0 and 1, the walk speed lies between 1.5 and 2.5, the turn while walking between 500 and
// 510, and the turn in an attack between 245 and 295.
constexpr Drawn drWalk = 1.5f + Rnd(), drWalkRotate = 500 + 10 * Rnd(), drRotate = 245 + 50 * Rnd();
// Kind() indexes this table with the enum's value, so the rows must stay in the order of
// HeadmanType: firecracker 0, rocketman 1, bomberman 2, kamikaze 3. Swapping two rows would
// compile and silently give each kind the other's body and attack.
const HeadmanKind ahkKinds[] = {
  {.variant = {.idTexture = CHeadman::TEXTURE_FIRECRACKER,
               .aatAttachments = {{{.iPosition = 0, .idModel = CHeadman::MODEL_FIRECRACKERHEAD,
                                    .idTexture = CHeadman::TEXTURE_FIRECRACKERHEAD},
                                   {.iPosition = 2, .idModel = CHeadman::MODEL_CHAINSAW, .idTexture = CHeadman::TEXTURE_CHAINSAW}}},
               .fScore = 200,
               .speeds = {.walk = drWalk, .walkRotate = drWalkRotate, .attackRun = 5 + Rnd(), .attackRotate = drRotate,
                          .closeRun = 5 + Rnd(), .closeRotate = drRotate},
               .ranges = {.fAttackDistance = 50, .fCloseDistance = 0, .fStopDistance = 8, .fAttackFireTime = 2,
                          .fCloseFireTime = 1, .fIgnoreRange = 200},
               .fBlowUpAmount = 65,
               .eiBody = eiHeadman,
               .strStatistics = " Firecracker",
               .fnmMessage = "Data\\Messages\\Enemies\\Firecracker.txt"},
   .stAttack = CHeadman::stFireFirecracker,
   .idAttackSound = CHeadman::SOUND_FIRE_FIRECRACKER,
   .idAttackClass = CHeadman::CLASS_PROJECTILE,
   .iAttackKind = PRT_FIRECRACKER},
  {.variant = {.idTexture = CHeadman::TEXTURE_ROCKETMAN,
               .aatAttachments = {{{.iPosition = 0, .idModel = CHeadman::MODEL_HEAD, .idTexture = CHeadman::TEXTURE_HEAD},
                                   {.iPosition = 1, .idModel = CHeadman::MODEL_ROCKETLAUNCHER,
                                    .idTexture = CHeadman::TEXTURE_ROCKETLAUNCHER}}},
               .fScore = 100,
               .speeds = {.walk = drWalk, .walkRotate = drWalkRotate, .attackRun = 6 + 2 * Rnd(), .attackRotate = drRotate,
                          .closeRun = 6 + 2 * Rnd(), .closeRotate = drRotate},
               .ranges = {.fAttackDistance = 50, .fCloseDistance = 0, .fStopDistance = 8, .fAttackFireTime = 2,
                          .fCloseFireTime = 1, .fIgnoreRange = 200},
               .fBlowUpAmount = 65,
               .eiBody = eiHeadman,
               .strStatistics = " Rocketman",
               .fnmMessage = "Data\\Messages\\Enemies\\Rocketman.txt"},
   .stAttack = CHeadman::stFireRocketman,
   .idAttackSound = CHeadman::SOUND_FIRE_ROCKETMAN,
   .idAttackClass = CHeadman::CLASS_PROJECTILE,
   .iAttackKind = PRT_ROCKETMAN},
  {.variant = {.idTexture = CHeadman::TEXTURE_BOMBERMAN,
               .aatAttachments = {{{.iPosition = 0, .idModel = CHeadman::MODEL_HEAD, .idTexture = CHeadman::TEXTURE_HEAD}}},
               .fScore = 500,
               .speeds = {.walk = drWalk, .walkRotate = drWalkRotate, .attackRun = 4 + Rnd(), .attackRotate = drRotate,
                          .closeRun = 4 + Rnd(), .closeRotate = drRotate},
               .ranges = {.fAttackDistance = 45, .fCloseDistance = 0, .fStopDistance = 20, .fAttackFireTime = 2,
                          .fCloseFireTime = 1.5f, .fIgnoreRange = 150},
               .fBlowUpAmount = 65,
               .eiBody = eiHeadman,
               .strStatistics = " Bomberman",
               .fnmMessage = "Data\\Messages\\Enemies\\Bomberman.txt"},
   .stAttack = CHeadman::stThrowBomb,
   .idAttackSound = CHeadman::SOUND_FIRE_BOMBERMAN,
   .idAttackClass = CHeadman::CLASS_PROJECTILE,
   .iAttackKind = PRT_BOMBERMAN,
   .bBomb = true},
  {.variant = {.idTexture = CHeadman::TEXTURE_KAMIKAZE,
               .aatAttachments = {{{.iPosition = CHeadman::ATTACH_BOMB_RIGHT, .idModel = CHeadman::MODEL_BOMB,
                                    .idTexture = CHeadman::TEXTURE_BOMB},
                                   {.iPosition = CHeadman::ATTACH_BOMB_LEFT, .idModel = CHeadman::MODEL_BOMB,
                                    .idTexture = CHeadman::TEXTURE_BOMB}}},
               .fScore = 2500,
               .speeds = {.walk = drWalk, .walkRotate = drWalkRotate, .attackRun = 10 + 2 * Rnd(),
                          .attackRotate = 600 + 100 * Rnd(), .closeRun = 10 + 2 * Rnd(), .closeRotate = 600 + 100 * Rnd()},
               .ranges = {.fAttackDistance = 50, .fCloseDistance = 10, .fStopDistance = 0, .fAttackFireTime = 2,
                          .fCloseFireTime = 0.5f, .fIgnoreRange = 250},
               .fBlowUpAmount = 0,
               .eiBody = eiHeadman,
               .strStatistics = " Kamikaze",
               .fnmMessage = "Data\\Messages\\Enemies\\Kamikaze.txt"},
   .glGait = glScream,
   .idAttackSound = CHeadman::SOUND_ATTACK_KAMIKAZE,
   .idIdleSound = CHeadman::SOUND_IDLE_KAMIKAZE,
   .idAttackClass = CHeadman::CLASS_BASIC_EFFECT,
   .iAttackKind = BEF_BOMB,
   .bBomb = true},
};
// A type the editor does not offer: nothing of its own, and the rocketman's message.
const HeadmanKind hkUnknown = {.variant = {.eiBody = eiHeadman, .fnmMessage = "Data\\Messages\\Enemies\\Rocketman.txt"}};

// The range check keeps a type from outside the enum from reading past the table. Type 2 gives the
// bomberman's row, while type 7 gives hkUnknown, whose attack of -1 makes Fire end at once.
const HeadmanKind &Kind(HeadmanType hdt) {
  return hdt >= HDT_FIRECRACKER && hdt <= HDT_KAMIKAZE ? ahkKinds[hdt] : hkUnknown;
}

// Used by every kind but the kamikaze, which starts from a copy of it. The dust times run from the
// start of each death animation, so they belong to these particular animations and must change
// with them.
const Look lookHeadman = {
  .gait = {.iStand = CHeadman::ANIM_STAND, .iFightStance = CHeadman::ANIM_FIGHT_STANCE, .iWalk = CHeadman::ANIM_WALK,
           .iRun = CHeadman::ANIM_RUN},
  .wounds = {CHeadman::ANIM_WOUND1, CHeadman::ANIM_WOUND2},
  .deaths = {.iFront = CHeadman::ANIM_DEATH_FRONT_STRONG, .iFrontWeak = CHeadman::ANIM_DEATH_FRONT_WEAK,
             .iBack = CHeadman::ANIM_DEATH_BACK_STRONG, .iBackWeak = CHeadman::ANIM_DEATH_BACK_WEAK},
  // The dust rises when the body hits the floor, lower after a fall forward.
  .adDust = {{{.iAnim = CHeadman::ANIM_DEATH_FRONT_WEAK, .tmDust = 0.864f, .vStretch = FLOAT3D(1, 1, 2) * 0.3f},
              {.iAnim = CHeadman::ANIM_DEATH_FRONT_STRONG, .tmDust = 0.48f, .vStretch = FLOAT3D(1, 1, 2) * 0.75f},
              {.iAnim = CHeadman::ANIM_DEATH_BACK_WEAK, .tmDust = 1.12f, .vStretch = FLOAT3D(1, 1, 2) * 0.3f},
              {.iAnim = CHeadman::ANIM_DEATH_BACK_STRONG, .tmDust = 1.035f, .vStretch = FLOAT3D(1, 1, 2) * 0.75f}}},
  // Silent while it screams, whatever its kind: the scream drowns every other sound of the voice.
  .voice = {.idIdle = CHeadman::SOUND_IDLE, .idSight = CHeadman::SOUND_SIGHT, .idWound = CHeadman::SOUND_WOUND,
            .idDeath = CHeadman::SOUND_DEATH, .bHushedByGaitSound = true},
  .iCorpseBox = 1,
  .fCorpseDensity = 500};
// The kamikaze runs screaming and idles in a voice of its own.
const Look lookKamikaze = [] {
  // Copying is sound here because lookHeadman stands earlier in the same source file and is
  // therefore initialized first. Changes to lookHeadman reach the kamikaze too, except for the two
  // fields set below.
  Look lk = lookHeadman;
  lk.gait.iRun = CHeadman::ANIM_KAMIKAZE_RUN;
  lk.voice.idIdle = CHeadman::SOUND_IDLE_KAMIKAZE;
  return lk;
}();

// The fan: five firecrackers a little apart, turned -16 to 16 degrees off the aim.
const VolleyShot avsFan[] = {{.aHeading = -16, .tmAfter = 0.05f},
                             {.aHeading = -8, .tmAfter = 0.05f},
                             {.aHeading = 0, .tmAfter = 0.05f},
                             {.aHeading = 8, .tmAfter = 0.05f},
                             {.aHeading = 16, .tmAfter = 0.5f + Rnd() / 3}};
// Half a unit up from the headman's own position, the same for all five shots.
const FLOAT3D vFanLaunch(0, 0.5f, 0);

// Main applies this to the body of every kind after the variant has been set up.
constexpr FLOAT fStretch = 1.25f;
// A kamikaze this near its enemy blows itself up.
constexpr FLOAT fKamikazeReach = 2.5f;
// At its running speed of 10 to 12 the kamikaze covers at most about 1.2 units in one such step.
// That is less than fKamikazeReach, so it cannot run through the reach between two checks.
constexpr FLOAT tmKamikazeCloseStep = 0.1f;
// The steepest line above the thrower a fan is thrown along (45 degrees).
constexpr FLOAT fSteepest = 1.41421f;
// The bomb goes out when the target is within this cone, at this pitch.
constexpr ANGLE aBombCone = 80.0f;
// Used twice in LaunchBomb, for working out the launch speed and for tilting the bomb's placement.
// Both must use the same angle, or the bomb lands short or long.
constexpr ANGLE aBombPitch = 45.0f;
}  // namespace

// ---- its records, and the operations that differ

const Look &CHeadman::RosterLook() const { return m_hdtType == HDT_KAMIKAZE ? lookKamikaze : lookHeadman; }
// Returns a reference into static data, so it stays valid, but a change of m_hdtType makes the
// next call return another row.
const Variant &CHeadman::RosterVariant() const { return Kind(m_hdtType).variant; }

// Only the kamikaze's row fills this in; the other kinds get an empty loop and their gait leaves
// the scream alone.
const GaitLoop &CHeadman::RosterGaitLoop() const { return Kind(m_hdtType).glGait; }

// The four common voice sounds are loaded for every kind, and the rest follows from the row, so a
// level with only rocketmen does not load the bomb.
void CHeadman::Precache() {
  CEnemyBase::Precache();
  for (SLONG idSound : {SOUND_IDLE, SOUND_SIGHT, SOUND_WOUND, SOUND_DEATH}) PrecacheSound(idSound);
  const HeadmanKind &hk = Kind(m_hdtType);
  // A kind without an idle voice of its own has -1 here and is skipped; the kamikaze loads both
  // sounds.
  for (SLONG idSound : {hk.idAttackSound, hk.idIdleSound}) {
    if (idSound >= 0) PrecacheSound(idSound);
  }
  if (hk.idAttackClass >= 0) PrecacheClass(hk.idAttackClass, hk.iAttackKind);
  // The bomberman's bomb is not among its attachments at setup but appears only in TakeBomb, so it
  // is loaded here ahead of the first throw.
  if (hk.bBomb) {
    PrecacheModel(MODEL_BOMB);
    PrecacheTexture(TEXTURE_BOMB);
  }
}

// The fire cracker's and rocketman's shots spare every headman; bombs do not. A death by chainsaw bursts
// the body whenever gibs are allowed.
void CHeadman::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                             const FLOAT3D &vDirection) {
  // The test looks at the kind of the headman that did the damage, not at the kind that is hit or
  // at the damage type. Returning before the base call means the hit leaves no trace at all,
  // neither lost health nor a wound reaction.
  if (const CHeadman *penHeadman = vl::OfClass<CHeadman>(penInflictor)) {
    if (penHeadman->m_hdtType == HDT_FIRECRACKER || penHeadman->m_hdtType == HDT_ROCKETMAN) return;
  }
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
  // Has to come after the base call, because only then does GetHealth() include this hit.
  if (dmtType == DMT_CHAINSAW && GetHealth() <= 0) m_fBlowUpLimit = 0;
}

// The damage type is tested before the kind, so an explosion is credited to a bomberman or else to
// a kamikaze. A bomberman or kamikaze that kills with any other damage type falls through to the
// empty string.
CTString CHeadman::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  if (eDeath.eLastDamage.dmtType == DMT_EXPLOSION) {
    if (m_hdtType == HDT_BOMBERMAN) return KillText(TRANS("%s was bombed by a Bomberman"), strPlayerName);
    return KillText(TRANS("%s fell victim of a Kamikaze"), strPlayerName);
  }
  if (m_hdtType == HDT_ROCKETMAN) return KillText(TRANS("A Rocketeer tickled %s to death"), strPlayerName);
  if (m_hdtType == HDT_FIRECRACKER) return KillText(TRANS("A Firecracker tickled %s to death"), strPlayerName);
  return CTString();
}

FLOAT CHeadman::GetAttackMoveFrequency(FLOAT fEnemyDistance) {
  if (m_hdtType == HDT_KAMIKAZE && fEnemyDistance < m_fCloseDistance) return tmKamikazeCloseStep;
  return CEnemyBase::GetAttackMoveFrequency(fEnemyDistance);
}

// Within reach the kamikaze dies on the spot with a burst straight up, which blows it up: its death
// has no inflictor, so the kill goes to its enemy.
void CHeadman::SetSpeedsToDesiredPosition(const FLOAT3D &vPosDelta, FLOAT fPosDist, BOOL bGoingToPlayer) {
  // The null test must stand before CalcDist, which needs an enemy to measure to. The comparison
  // is strict: at 2.4 units the kamikaze goes off, at exactly 2.5 it runs on.
  if (m_hdtType == HDT_KAMIKAZE && m_penEnemy != nullptr && CalcDist(m_penEnemy) < fKamikazeReach) {
    // Health is written directly instead of going through ReceiveDamage. Any value of 0 or less
    // satisfies ShouldBlowUp for a kamikaze.
    SetHealth(-10000.0f);
    m_vDamageSum = FLOAT3D(0, 10000.0f, 0);
    SendEvent(EDeath());
    // Leaves without setting any speeds, since the headman is already dying and needs no further
    // course.
    return;
  }
  CEnemyBase::SetSpeedsToDesiredPosition(vPosDelta, fPosDist, bGoingToPlayer);
}

// A dead kamikaze bursts whatever killed it, even a weak shot from far away, and its explosion
// then follows through BlowUpNotify. The other kinds are left to the base's decision.
BOOL CHeadman::ShouldBlowUp() {
  if (m_hdtType == HDT_KAMIKAZE && GetHealth() <= 0) return TRUE;
  return CEnemyBase::ShouldBlowUp();
}

// The firecracker and the rocketman burst without an explosion. For a bomberman this is one of two
// ways to the blast; the other is DeathDone, for a body that stayed whole.
void CHeadman::BlowUpNotify() {
  if (m_hdtType == HDT_BOMBERMAN || m_hdtType == HDT_KAMIKAZE) KamikazeExplosion();
}

// May be called repeatedly, from InitializeAttack and from the gait. The flag keeps a scream that
// is already playing from starting over.
void CHeadman::StartKamikazeScream() {
  if (m_bScreaming) return;
  m_bScreaming = TRUE;
  PlaySound(m_soSound, SOUND_ATTACK_KAMIKAZE, SOF_LOOP_3D);
}

// The flag matters for more than saving work: StopAttack calls this for every kind, and m_soSound
// also carries the throw and shot sounds. Without the test, a rocketman's shot would be cut off
// here.
void CHeadman::StopKamikazeScream() {
  if (!m_bScreaming) return;
  m_soSound.Stop();
  m_bScreaming = FALSE;
}

void CHeadman::KamikazeExplosion() {
  if (m_bExploded) return;
  // Set before the blast, because BlowSelfUp also damages the headman itself, and that damage may
  // lead back here through BlowUpNotify.
  m_bExploded = TRUE;
  const FLOAT3D vUp = GetRotationMatrix().GetColumn(2);
  // Measured along the body's own up axis, so the centre lies 1 unit from the feet toward the head
  // even when the body is not upright.
  const FLOAT3D vCentre = GetPlacement().pl_PositionVector + vUp * eiHeadman.eil_afTargetOffset[1];
  if (m_hdtType == HDT_BOMBERMAN) {
    // The weaker of the two blasts: 15 damage in full up to 1 unit away, fading out at 6.
    BlowSelfUp(*this, CLASS_BASIC_EFFECT, vCentre, vUp,
               {.dmtSelf = DMT_EXPLOSION, .fSelfDamage = 100, .fRangeDamage = 15, .fHotSpot = 1, .fFallOff = 6});
  } else {
    // Twice the bomberman's damage over a wider area. The hot spot of 2.75 is larger than
    // fKamikazeReach, 2.5, so an enemy close enough to set the kamikaze off is also close enough
    // for the full 30.
    BlowSelfUp(*this, CLASS_BASIC_EFFECT, vCentre, vUp,
               {.dmtSelf = DMT_CLOSERANGE, .fSelfDamage = 100, .fRangeDamage = 30, .fHotSpot = 2.75f, .fFallOff = 8});
  }
}

// ---- states

BOOL CHeadman::Main(const CEntityEvent &__eeInput) {
  // The order counts: the model is set before the variants hang heads and weapons on it, and the
  // body is stretched once it is complete.
  InitBody(EPF_WALKER_BREATHING);
  en_tmMaxHoldBreath = 5.0f;
  en_fDensity = 2000.0f;
  m_fDebrisSize = 2.0f;
  SetModel(MODEL_HEADMAN);
  // No kind's row names a health, a number of body parts or a wound damage, so those come from
  // here, and the kind's own values are laid over them next.
  SetUpVariant(vCommon);
  SetUpVariant(RosterVariant());
  StretchBody(fStretch);
  StandingAnim();
  EnterMainLoop();
  return TRUE;
}

// Replaces the framework's state of the same name, adds the scream and jumps on with the same
// event, so the framework handles it as if it had been entered directly.
BOOL CHeadman::InitializeAttack(const CEntityEvent &__eeInput) {
  if (m_hdtType == HDT_KAMIKAZE) StartKamikazeScream();
  Jump(CEnemyBase::stInitializeAttack, FALSE, __eeInput);
  return TRUE;
}

// Called for every kind, as StopKamikazeScream does nothing when no scream is playing.
BOOL CHeadman::StopAttack(const CEntityEvent &__eeInput) {
  StopKamikazeScream();
  Jump(CEnemyBase::stStopAttack, FALSE, __eeInput);
  return TRUE;
}

// The kamikaze and an unknown type have no attack procedure and finish at once; calling state -1
// is thereby avoided.
BOOL CHeadman::Fire(const CEntityEvent &__eeInput) {
  if (Kind(m_hdtType).stAttack < 0) return vl::Done(*this);
  return vl::GoOn(*this, stAwaitKindsAttack);
}

BOOL CHeadman::AwaitKindsAttack(const CEntityEvent &__eeInput) {
  // Runs the row's procedure as a call and goes on to KindsAttackDone when it returns EEnd. Every
  // way out of an attack procedure must therefore finish with EEnd, including the early ones that
  // throw nothing.
  return vl::CallThen<EEnd>(*this, __eeInput, Kind(m_hdtType).stAttack, stKindsAttackDone);
}

BOOL CHeadman::KindsAttackDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- the bomberman's throw: a ballistic arc at 45 degrees onto where the target stands

BOOL CHeadman::ThrowBomb(const CEntityEvent &__eeInput) {
  // The cosine of 80 degrees is about 0.17, so the target may stand up to 80 degrees to either
  // side of straight ahead. Outside that cone the attack ends at once, without animation, sound or
  // delay.
  if (!IsInFrustum(m_penEnemy, Cos(aBombCone))) return vl::Done(*this, EEnd());
  return vl::WaitFor(*this, 0.2f + FRnd() / 4.0f, stWaitBeforeThrow);
}

// Like the other waiting states, this one does nothing but pass the timer set by WaitFor on to the
// next step. Each WaitFor must name the waiting state that leads to the intended step.
BOOL CHeadman::WaitBeforeThrow(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSwingBomb); }

// Starts the clock of the throw: the bomb appears in the hand 0.15 seconds into the animation and
// leaves it 0.3 seconds later, at 0.45. A different animation needs these two waits adjusted.
BOOL CHeadman::SwingBomb(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_THROW_BOMB, AOF_ONCE);
  PlaySound(m_soSound, SOUND_FIRE_BOMBERMAN, SOF_ONCE_3D);
  return vl::WaitFor(*this, 0.15f, stWaitSwing);
}

BOOL CHeadman::WaitSwing(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stTakeBomb); }

BOOL CHeadman::TakeBomb(const CEntityEvent &__eeInput) {
  AddAttachment(ATTACH_BOMB_RIGHT, MODEL_BOMB, TEXTURE_BOMB);
  return vl::WaitFor(*this, 0.3f, stWaitBombInHand);
}

BOOL CHeadman::WaitBombInHand(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLaunchBomb); }

BOOL CHeadman::LaunchBomb(const CEntityEvent &__eeInput) {
  // The bomb in the hand goes before the flying one is made, so that two are not seen at once. It
  // goes even if the enemy has been lost, or the headman would keep holding it.
  RemoveAttachment(ATTACH_BOMB_RIGHT);
  // The enemy can be lost during the waits since ThrowBomb. Nothing is thrown then, but the final
  // wait still runs, so the procedure ends in the usual way.
  if (m_penEnemy != nullptr) {
    FLOAT fLaunchSpeed = 0;
    ANGLE aHeading = 0;
    // Yields the speed at which a 45-degree arc comes down on the target; on level ground this is
    // the square root of distance times gravity, so 30 units away under a gravity of 30 takes a
    // speed of 30. The target's speed is given as zero, so a running target is not led.
    CalculateAngularLaunchParams(GetPlacement().pl_PositionVector, 0.0f, m_penEnemy->GetPlacement().pl_PositionVector,
                                 FLOAT3D(0, 0, 0), aBombPitch, fLaunchSpeed, aHeading);
    FLOAT3D vTarget;
    const auto *pei = static_cast<const EntityInfo *>(m_penEnemy->GetEntityInfo());
    GetEntityInfoPosition(m_penEnemy, pei != nullptr ? pei->eil_afTargetOffset : nullptr, vTarget);
    CPlacement3D pl;
    // The direction comes from this call, which aims from 1.5 units up at the target's body point;
    // only fLaunchSpeed is carried over from the calculation above.
    PrepareFreeFlyingProjectile(pl, vTarget, FLOAT3D(0, 1.5f, 0), ANGLE3D(0, aBombPitch, 0));
    if (CEntity *penBomb = CreateEntity(pl, CLASS_PROJECTILE)) LaunchProjectile(*penBomb, this, PRT_BOMBERMAN, fLaunchSpeed);
  }
  return vl::WaitFor(*this, 0.45f + FRnd() / 2.0f, stWaitAfterThrow);
}

BOOL CHeadman::WaitAfterThrow(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stThrowDone); }

BOOL CHeadman::ThrowDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

// ---- the fire cracker's fan, never at a target steeply above

BOOL CHeadman::FireFirecracker(const CEntityEvent &__eeInput) {
  const FLOAT3D vDelta = CalcDelta(m_penEnemy);
  // The dot product gives the target's height along the headman's up axis, compared with the
  // distance divided by the root of 2. A target 10 ahead and 12 up is 15.6 away, and 12 exceeds
  // 11.0, so nothing is thrown; at 8 up, 8 stays below 9.1 and the fan goes out. A target below
  // gives a negative height and always passes.
  if (vDelta % GetRotationMatrix().GetColumn(2) > vDelta.Length() / fSteepest) return vl::Done(*this, EEnd());
  return vl::WaitFor(*this, 0.2f + FRnd() / 4.0f, stWaitBeforeFirecrackers);
}

BOOL CHeadman::WaitBeforeFirecrackers(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stSwingFirecrackers);
}

BOOL CHeadman::SwingFirecrackers(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_THROW_FIRECRACKER, AOF_ONCE);
  return vl::WaitFor(*this, 0.15f, stWaitFirecrackerSwing);
}

BOOL CHeadman::WaitFirecrackerSwing(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stSoundFirecrackers);
}

// The sound begins 0.15 seconds into the swing and the first firecracker leaves 0.52 seconds after
// that, at about 0.67 in the animation.
BOOL CHeadman::SoundFirecrackers(const CEntityEvent &__eeInput) {
  PlaySound(m_soSound, SOUND_FIRE_FIRECRACKER, SOF_ONCE_3D);
  return vl::WaitFor(*this, 0.52f, stWaitFirecrackerSound);
}

BOOL CHeadman::WaitFirecrackerSound(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stFirstFirecracker);
}

BOOL CHeadman::FirecrackerShot(INDEX iShot) {
  // One entry for each shot in avsFan, in the same order; adding a shot needs a new row there, an
  // entry here and two more states. The first four waits last 0.05 seconds, so the whole fan is
  // out within about 0.2 seconds, and the last one rests for 0.5 to 0.83 seconds before
  // FirecrackersDone.
  static constexpr SLONG astWaits[] = {stWaitFirstFirecracker, stWaitSecondFirecracker, stWaitThirdFirecracker,
                                       stWaitFourthFirecracker, stWaitAfterFirecrackers};
  return VolleyStep(avsFan, iShot, astWaits,
                    [&](const VolleyShot &vs) { ShootProjectile(PRT_FIRECRACKER, vFanLaunch, ANGLE3D(vs.aHeading, 0, 0)); });
}

BOOL CHeadman::FirecrackersDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

// ---- the rocketman's single rocket

BOOL CHeadman::FireRocketman(const CEntityEvent &__eeInput) {
  // Unlike the bomb and the fan, the rocket has no test of the target's direction or height before
  // it.
  StandingAnimFight();
  return vl::WaitFor(*this, 0.2f + FRnd() / 4.0f, stWaitBeforeRocket);
}

BOOL CHeadman::WaitBeforeRocket(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stLaunchRocket); }

BOOL CHeadman::LaunchRocket(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_SHOOT_ROCKET, AOF_ONCE);
  // Leaves 1 unit up with no turn added to the aim. Shot, animation and sound fall in the same
  // moment, so there is no swing to wait for.
  ShootProjectile(PRT_ROCKETMAN, FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0));
  PlaySound(m_soSound, SOUND_FIRE_ROCKETMAN, SOF_ONCE_3D);
  return vl::WaitFor(*this, 1.0f + FRnd() / 3.0f, stWaitAfterRocket);
}

BOOL CHeadman::WaitAfterRocket(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stRocketDone); }

BOOL CHeadman::RocketDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

// ---- dying: a bomberman that was not blown up goes off once its body has fallen

BOOL CHeadman::Death(const CEntityEvent &__eeInput) {
  // The scream must end before the framework's death runs: the look hushes the voice while the
  // gait sound plays, and GaitSoundPlays reports m_bScreaming, so the death cry would otherwise
  // stay silent.
  if (m_hdtType == HDT_KAMIKAZE) StopKamikazeScream();
  return vl::GoOn(*this, stAwaitBaseDeath);
}

BOOL CHeadman::AwaitBaseDeath(const CEntityEvent &__eeInput) { return CallBaseDeath(__eeInput, stDeathDone); }

BOOL CHeadman::DeathDone(const CEntityEvent &__eeInput) {
  // Reached when the framework's death has finished. If the body already burst and exploded
  // through BlowUpNotify, m_bExploded turns this call into nothing. The kamikaze needs no such
  // step, because ShouldBlowUp always has it burst.
  if (m_hdtType == HDT_BOMBERMAN) KamikazeExplosion();
  return vl::Done(*this, EEnd());
}
