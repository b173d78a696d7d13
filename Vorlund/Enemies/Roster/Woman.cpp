/*
 * Sets up and drives a winged enemy that switches between flight and walking, each mode with its
 * own animations, speeds and launch point. Constant records at the top hold the numbers; Main
 * copies them into the entity, hangs the kamikaze if she is a carrier, and after a short wait
 * StartMainLoop hands control to the inherited loop. That loop calls back into the fire, hit,
 * landing and death states. They share m_bKamikazeAttached: while it is set, the air attacks end
 * at once, and each way of losing the kamikaze goes through DropKamikaze, which clears it.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Roster/Headman.h>
#include <Vorlund/Enemies/Roster/Woman.h>
#include <Vorlund/Projectiles/Projectile.h>

using namespace vl::roster;

// The assertion after the tables pins their sizes at 3 properties, 15 components and 30 states, so
// a row added or removed must be counted there too. State numbers are the class number 320 shifted
// up 16 bits plus the number in the header: 320 is 0x140, so state 0x07 is 0x01400007.
VL_PROPERTIES(CWoman,
  VL_PROPERTY(BOOL, 10, m_bKamikazeCarrier, "Kamikaze Carrier", 0, FALSE),
  VL_PROPERTY(RANGE, 11, m_fKamikazeDropRange, "Kamikaze Drop Range", 0, 40.0f),
  VL_PROPERTY(BOOL, 20, m_bKamikazeAttached, "", 0, FALSE))
VL_COMPONENTS(CWoman,
  VL_COMPONENT(CLASS, CWoman::CLASS_BASE, "EFNMClasses\\EnemyFly.ecl"),
  VL_COMPONENT(MODEL, CWoman::MODEL_WOMAN, "EFNMModelsMP\\Enemies\\Woman\\Woman.mdl"),
  VL_COMPONENT(TEXTURE, CWoman::TEXTURE_WOMAN, "EFNMModels\\Enemies\\Woman\\Woman.tex"),
  VL_COMPONENT(CLASS, CWoman::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CWoman::CLASS_HEADMAN, "EFNMClasses\\Headman.ecl"),
  VL_COMPONENT(MODEL, CWoman::MODEL_KAMIKAZE, "EFNMModels\\Enemies\\Headman\\Headman.mdl"),
  VL_COMPONENT(TEXTURE, CWoman::TEXTURE_KAMIKAZE, "EFNMModels\\Enemies\\Headman\\Kamikaze.tex"),
  VL_COMPONENT(MODEL, CWoman::MODEL_BOMB, "EFNMModels\\Enemies\\Headman\\Projectile\\Bomb.mdl"),
  VL_COMPONENT(TEXTURE, CWoman::TEXTURE_BOMB, "EFNMModels\\Enemies\\Headman\\Projectile\\Bomb.tex"),
  VL_COMPONENT(SOUND, CWoman::SOUND_IDLE, "EFNMModels\\Enemies\\Woman\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CWoman::SOUND_SIGHT, "EFNMModels\\Enemies\\Woman\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CWoman::SOUND_WOUND, "EFNMModels\\Enemies\\Woman\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CWoman::SOUND_FIRE, "EFNMModels\\Enemies\\Woman\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CWoman::SOUND_KICK, "EFNMModels\\Enemies\\Woman\\Sounds\\Kick.wav"),
  VL_COMPONENT(SOUND, CWoman::SOUND_DEATH, "EFNMModels\\Enemies\\Woman\\Sounds\\Death.wav"))
VL_STATES(CWoman,
  VL_OVERRIDE(FlyFire, 0x01400000, CEnemyFly::stFlyFire),
  VL_STEP(WaitFlyShot, 0x01400001),
  VL_STEP(FlyShot, 0x01400002),
  VL_STEP(WaitAfterFlyShot, 0x01400003),
  VL_STEP(FlyShotDone, 0x01400004),
  VL_STEP(WaitFlyShotTail, 0x01400005),
  VL_STEP(FlyFireDone, 0x01400006),
  VL_OVERRIDE(FlyHit, 0x01400007, CEnemyFly::stFlyHit),
  VL_OVERRIDE(Death, 0x01400008, CEnemyFly::stDeath),
  VL_OVERRIDE(AirToGround, 0x01400009, CEnemyFly::stAirToGround),
  VL_PROCEDURE(DiveAtEnemy, 0x0140000a),
  VL_STEP(AwaitDive, 0x0140000b),
  VL_STEP(DiveLanded, 0x0140000c),
  VL_STEP(WaitAfterDive, 0x0140000d),
  VL_STEP(DiveDone, 0x0140000e),
  VL_OVERRIDE(GroundFire, 0x0140000f, CEnemyFly::stGroundFire),
  VL_STEP(WaitGroundShot, 0x01400010),
  VL_STEP(GroundShot, 0x01400011),
  VL_STEP(WaitAfterGroundShot, 0x01400012),
  VL_STEP(GroundShotDone, 0x01400013),
  VL_STEP(WaitGroundShotTail, 0x01400014),
  VL_STEP(GroundFireDone, 0x01400015),
  VL_OVERRIDE(GroundHit, 0x01400016, CEnemyFly::stGroundHit),
  VL_STEP(AwaitLeap, 0x01400017),
  VL_STEP(LeapLanded, 0x01400018),
  VL_STEP(WaitAfterLeap, 0x01400019),
  VL_STEP(LeapDone, 0x0140001a),
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeMainLoop, 0x0140001b),
  VL_STEP(StartMainLoop, 0x0140001c))
VL_CLASS_RECORD(CWoman, vl::names::Woman, "Thumbnails\\Woman.tbn")

static_assert(vl_unit_CWoman::ctProperties == 3 && vl_unit_CWoman::ctComponents == 15 && vl_unit_CWoman::ctStates == 30);

namespace {
// This record serves twice, as the body in vWoman and as the result of GroundBody, so one edit
// changes both. In flight the body from flWoman applies instead, lighter at 80 and with both
// offsets at zero.
const EntityInfo eiGround = {
  .eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 100, .eil_afSourceOffset = {0, 1.55f, 0}, .eil_afTargetOffset = {0, 1, 0}};

// These are the numbers for the ground; those for flight are in avWoman. The close distance
// differs most: 5 here, 12.5 in the air, where FlyHit narrows it again with fDiveReach.
const Variant vWoman = {
  .idTexture = CWoman::TEXTURE_WOMAN,
  .fHealth = 100,
  .fScore = 1000,
  .speeds = {.walk = 1.5f + Rnd(), .walkRotate = 25 + 10 * Rnd(), .attackRun = 9 + 2 * Rnd(),
             .attackRotate = 245 + 50 * Rnd(), .closeRun = 4 + 2 * Rnd(), .closeRotate = 245 + 50 * Rnd()},
  .ranges = {.fAttackDistance = 50, .fCloseDistance = 5, .fStopDistance = 0, .fAttackFireTime = 3,
             .fCloseFireTime = 2, .fIgnoreRange = 200},
  .fBlowUpAmount = 100,
  .ctBodyParts = 4,
  .fWoundDamage = 20,
  .eiBody = eiGround,
  .fnmMessage = "Data\\Messages\\Enemies\\Woman.txt"};
// She climbs and sinks at the close run speed she drew in the air, and at once.
const AirVariant avWoman = {
  .speeds = {.walk = 1 + Rnd() / 2, .walkRotate = 25 + 10 * Rnd(), .attackRun = 10 + 2 * Rnd(),
             .attackRotate = 150 + 25 * Rnd(), .closeRun = 10 + 2 * Rnd(), .closeRotate = 500 + 50 * Rnd()},
  .ranges = {.fAttackDistance = 50, .fCloseDistance = 12.5f, .fStopDistance = 0, .fAttackFireTime = 3,
             .fCloseFireTime = 2, .fIgnoreRange = 200},
  .bClimbAtCloseRun = TRUE,
  .tmRiseMin = 0.1f,
  .tmRiseMax = 0.1f};
const Flight flWoman = {.iTakeOffAnim = CWoman::ANIM_TAKE_OFF, .iLandingAnim = CWoman::ANIM_LANDING,
                        .iAirBox = CWoman::BOX_AIR, .iGroundBox = CWoman::BOX_GROUND,
                        .eiAir = EntityInfo{.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 80,
                                            .eil_afSourceOffset = {0, 0, 0}, .eil_afTargetOffset = {0, 0, 0}}};
// For the living body only: the corpse takes 500 from the look, a quarter of this.
constexpr FLOAT fDensity = 2000;
constexpr FLOAT tmBreath = 5;
constexpr FLOAT tmBeforeMainLoop = 0.05f;

// The dust list holds the air death as well as the ground death, each entry tied to its animation.
// That is why lookAir can copy the list unchanged although its deaths differ.
const Look lookGround = {
  .gait = {.iStand = CWoman::ANIM_GROUND_STAND, .iWalk = CWoman::ANIM_GROUND_WALK, .iRun = CWoman::ANIM_GROUND_RUN,
           .iRotate = CWoman::ANIM_GROUND_WALK},
  .wounds = {CWoman::ANIM_GROUND_WOUND},
  .deaths = {.iFront = CWoman::ANIM_GROUND_DEATH, .iBack = CWoman::ANIM_GROUND_DEATH},
  .adDust = {{{.iAnim = CWoman::ANIM_AIR_DEATH, .tmDust = 0.6f, .vStretch = FLOAT3D(1, 1, 2)},
              {.iAnim = CWoman::ANIM_GROUND_DEATH, .tmDust = 0.525f, .vStretch = FLOAT3D(0.75f, 0.75f, 1.5f)}}},
  .voice = {.idIdle = CWoman::SOUND_IDLE, .idSight = CWoman::SOUND_SIGHT, .idWound = CWoman::SOUND_WOUND,
            .idDeath = CWoman::SOUND_DEATH},
  .iCorpseBox = CWoman::BOX_DEAD,
  .fCorpseDensity = 500};
// In the air she flies where she would walk, run or turn.
const Look lookAir = [] {
  // Starting from the ground record keeps the voice, dust and corpse values common to both modes.
  // lookGround has to stay defined above this one: constants in one source file are built in
  // order, and the copy would otherwise be taken before there was anything to copy.
  Look lk = lookGround;
  // The assignment replaces the gait as a whole, so a field added to the ground gait does not
  // carry over and must be named here as well.
  lk.gait = {.iStand = CWoman::ANIM_AIR_STAND, .iWalk = CWoman::ANIM_AIR_FLY, .iRun = CWoman::ANIM_AIR_FLY,
             .iRotate = CWoman::ANIM_AIR_FLY};
  lk.wounds = {CWoman::ANIM_AIR_WOUND};
  lk.deaths = {.iFront = CWoman::ANIM_AIR_DEATH, .iBack = CWoman::ANIM_AIR_DEATH};
  return lk;
}();

// Ahead is negative Z in her own frame. The ground point is higher, 1.3 against 0.25, to suit the
// upright body.
const FLOAT3D vLaunchAir(0, 0.25f, -0.65f), vLaunchGround(0, 1.3f, -0.5f);
// Below her and slightly ahead; DropKamikaze turns it by her rotation before use.
const FLOAT3D vDropOffset(0, -0.43f, -0.28f);
}  // namespace

// One record feeds both BeginShot and LaunchShot, so a change of animation or timing is made here
// alone. Both times are double those of the ground shot.
const Shot CWoman::shFly = {.iAnim = ANIM_AIR_FIRE, .tmBefore = 0.6f, .tmAfter = 0.6f};
const Shot CWoman::shGround = {.iAnim = ANIM_GROUND_FIRE, .tmBefore = 0.3f, .tmAfter = 0.3f};
// No hop is given here, while the leap below asks for 2.5: the dive starts in the air already.
const Lunge CWoman::chDive = {.iAnim = ANIM_AIR_DIVE, .idSound = SOUND_KICK, .fSpeedFactor = 1.9f, .tmStop = 0.9f,
                               .tmAfter = 0.3f};
const Lunge CWoman::chLeap = {.iAnim = ANIM_GROUND_LEAP, .idSound = SOUND_KICK, .fSpeedFactor = 1.75f, .fHop = 2.5f,
                               .tmStop = 0.9f, .tmAfter = 0.3f};
// Shared by the dive and the leap, so changing the damage or the kick alters both charges.
const ChargeBlow CWoman::cbCharge = {.fDamage = 20, .aAngle = 0, .fKick = 10};

// These accessors return references to constants of this source file. They stay valid for the
// whole run, but static initialisers in other source files must not read them, as the order
// between files is not fixed.
const FLOAT3D &CWoman::LaunchOffset(BOOL bAirborne) { return bAirborne ? vLaunchAir : vLaunchGround; }
const EntityInfo &CWoman::GroundBody() { return eiGround; }
const FLOAT3D &CWoman::DropOffset() { return vDropOffset; }

// ---- its records, and the operations that differ

const Look &CWoman::RosterLook() const { return ByMode(lookAir, lookGround); }
// The same record in both modes, unlike RosterLook; the values for flight reach her through
// SetUpAir in Main.
const Variant &CWoman::RosterVariant() const { return vWoman; }
const Flight &CWoman::RosterFlight() const { return flWoman; }

void CWoman::Precache() {
  CEnemyBase::Precache();
  for (SLONG sl : {SOUND_IDLE, SOUND_SIGHT, SOUND_WOUND, SOUND_FIRE, SOUND_KICK, SOUND_DEATH}) PrecacheSound(sl);
  // Precached for the one projectile type that FireShot launches; a second type there needs its
  // own call here.
  PrecacheClass(CLASS_PROJECTILE, PRT_WOMAN);
}

// The attached flag is tested first, so the scan over the players costs nothing once the kamikaze
// is gone. The check comes before the base's step and so uses her placement as it stands before
// that step.
void CWoman::PreMoving() {
  // A template only waits to be copied: it lets nothing go.
  if (m_bKamikazeAttached && m_bKamikazeCarrier && !m_bTemplate) DropOnSight();
  Base::PreMoving();
}

CTString CWoman::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  if (eDeath.eLastDamage.dmtType == DMT_CLOSERANGE) return KillText(TRANS("%s was beaten by a Ruzuviza Zuruz"), strPlayerName);
  return KillText(TRANS("A Ruzuviza Zuruz got %s spellbound"), strPlayerName);
}

// The drop reads her placement and her model, so it must precede the base's burst. If the kamikaze
// has already gone, the call does nothing.
void CWoman::BlowUp() {
  DropKamikaze();
  Base::BlowUp();
}

void CWoman::FireShot() {
  // The launch point follows the mode she is in at this moment, not the state that began the shot.
  ShootProjectile(PRT_WOMAN, LaunchOffset(m_bAirborne), ANGLE3D(0, 0, 0));
  PlaySound(m_soSound, SOUND_FIRE, SOF_ONCE_3D);
}

// ---- the carried kamikaze

void CWoman::AttachKamikaze() {
  CModelObject *pmo = GetModelObject();
  // Without a model the flag is left unset, so she fights as if she carried nothing.
  if (pmo == nullptr) return;
  AddAttachmentToModel(this, *pmo, ATTACH_KAMIKAZE, MODEL_KAMIKAZE, TEXTURE_KAMIKAZE, 0, 0, 0);
  // The bombs hang from the kamikaze's model, not from hers, so its attachment has to exist first.
  // Removing that one attachment later takes the bombs along.
  if (CAttachmentModelObject *pamo = pmo->GetAttachmentModel(ATTACH_KAMIKAZE)) {
    CModelObject &moKamikaze = pamo->amo_moModelObject;
    AddAttachmentToModel(this, moKamikaze, ATTACH_BOMB_RIGHT, MODEL_BOMB, TEXTURE_BOMB, 0, 0, 0);
    AddAttachmentToModel(this, moKamikaze, ATTACH_BOMB_LEFT, MODEL_BOMB, TEXTURE_BOMB, 0, 0, 0);
    moKamikaze.PlayAnim(ANIM_KAMIKAZE_CARRIED, AOF_LOOPING);
  }
  m_bKamikazeAttached = TRUE;
}

// Ending the new headman before it starts does nothing; it is never a template, whatever its defaults.
void CWoman::DropKamikaze() {
  // Death, landing, bursting and sight may follow one another; this test makes sure that only the
  // first of them releases a headman.
  if (!m_bKamikazeAttached) return;
  CPlacement3D pl = GetPlacement();
  // Turned into world space, so the drop point follows her heading and tilt. Unrotated at (10, 5,
  // 20), she releases it at (10, 4.57, 19.72). The headman also inherits her orientation.
  pl.pl_PositionVector += GetRotationMatrix() * vDropOffset;
  if (auto *penKamikaze = vl::OfClass<CHeadman>(CreateEntity(pl, CLASS_HEADMAN))) {
    // The type has to be set before Initialize, which starts the headman with the properties it
    // then has.
    penKamikaze->m_hdtType = HDT_KAMIKAZE;
    penKamikaze->End();
    penKamikaze->m_bTemplate = FALSE;
    penKamikaze->Initialize(EVoid());
  }
  // Cleared even if no headman came of it, so the drop is not tried again and her air attacks
  // become available.
  m_bKamikazeAttached = FALSE;
  if (CModelObject *pmo = GetModelObject()) RemoveAttachmentFromModel(*pmo, ATTACH_KAMIKAZE);
}

// Any player counts, alive or not, her enemy or not; the first one in slot order that she sees.
void CWoman::DropOnSight() {
  const FLOAT3D &vWoman = GetPlacement().pl_PositionVector;
  const INDEX ctPlayers = GetMaxPlayers();
  for (INDEX i = 0; i < ctPlayers; i++) {
    CEntity *penPlayer = GetPlayerEntity(i);
    // Player slots can be empty.
    if (penPlayer == nullptr) continue;
    // The cheap distance test goes before the visibility test. The limit itself is outside: with
    // the default range of 40, a player at 39.9 counts and one at exactly 40 does not.
    if ((penPlayer->GetPlacement().pl_PositionVector - vWoman).Length() >= m_fKamikazeDropRange) continue;
    if (!IsVisible(penPlayer)) continue;
    DropKamikaze();
    return;
  }
}

// ---- states

BOOL CWoman::Main(const CEntityEvent &__eeInput) {
  // SetModel must come before AttachKamikaze, which hangs the kamikaze on that model.
  InitBody(EPF_WALKER_BREATHING);
  en_tmMaxHoldBreath = tmBreath;
  en_fDensity = fDensity;
  m_sptSprayType = SPT_FEATHER;
  SetModel(MODEL_WOMAN);
  SetUpVariant(vWoman);
  SetUpAir(avWoman);
  if (m_bKamikazeCarrier) AttachKamikaze();
  return vl::WaitFor(*this, tmBeforeMainLoop, stWaitBeforeMainLoop);
}

BOOL CWoman::StartMainLoop(const CEntityEvent &__eeInput) {
  EnterMainLoop();
  return TRUE;
}

// A carrier in the air neither shoots nor dives.
BOOL CWoman::FlyFire(const CEntityEvent &__eeInput) {
  // Done ends this state and returns to whichever state called it, so a carrier goes on flying
  // without a shot.
  if (m_bKamikazeAttached) return vl::Done(*this);
  return BeginShot(shFly, stWaitFlyShot);
}

// Chooses the close attack in the air. The air close distance is 12.5 but the dive reach only 5,
// so this state can be asked for while the target is still too far off. The jump passes TRUE,
// which lets overrides apply: the shot therefore runs her own FlyFire, not the base's.
BOOL CWoman::FlyHit(const CEntityEvent &__eeInput) {
  if (m_bKamikazeAttached || PutOffBeyond(fDiveReach)) return vl::Done(*this);
  // A target in water or lava is shot at.
  Jump(EnemyStandsInTheOpen() ? stDiveAtEnemy : CEnemyFly::stFlyFire, TRUE, EVoid());
  return TRUE;
}

BOOL CWoman::Death(const CEntityEvent &__eeInput) {
  DropKamikaze();
  // FALSE asks for the base's state itself. With TRUE the override would lead straight back to
  // this state, without end.
  Jump(CEnemyFly::stDeath, FALSE, EVoid());
  return TRUE;
}

// She lets go before she touches down.
BOOL CWoman::AirToGround(const CEntityEvent &__eeInput) {
  DropKamikaze();
  // FALSE for the same reason as in Death; here the incoming event is passed on, since the base's
  // state takes over in place of this one.
  Jump(CEnemyFly::stAirToGround, FALSE, __eeInput);
  return TRUE;
}
