/*
 * Sets up a charging beast mostly through constant records: the shared charging code asks for them
 * through the Roster functions and takes speeds, ranges, sounds, animations and blow figures from
 * them. Main hands over to that shared code, and control comes back here for the moment of the
 * horn blow, for the dust drawn while rendering and for the choice of when the run sound plays.
 * The animation and sound ids in the records are the constants of the class, so records, component
 * table and model have to agree.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/Zuzazero.h>
#include <Vorlund/Particles/Particles.h>

using namespace vl::roster;

// State ids carry the class number in their upper half: 307 is 0x133, hence 0x0133xxxx. The blow
// rows take 0x01330000 to 0x01330005, which is why Blow starts at 6; with Blow, BlowDone and Main
// that makes the nine states asserted below. A row added or removed needs its count changed there.
VL_PROPERTIES(CZuzazero,
  VL_PROPERTY(BOOL, 1, m_bSpare, "", 0, FALSE),
  VL_PROPERTY(BOOL, 2, m_bTargetInReach, "", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 3, m_penLastTouched, "", 0, nullptr),
  VL_PROPERTY(SOUNDOBJECT, 4, m_soRun, "", 0),
  VL_PROPERTY(BOOL, 5, m_bRunSoundPlaying, "", 0, FALSE))
VL_COMPONENTS(CZuzazero,
  VL_COMPONENT(CLASS, CZuzazero::CLASS_BASE, "EFNMClasses\\EnemyRunInto.ecl"),
  VL_COMPONENT(MODEL, CZuzazero::MODEL_ZUZAZERO, "EFNMModels\\Enemies\\Zuzazero\\Zuzazero.mdl"),
  VL_COMPONENT(TEXTURE, CZuzazero::TEXTURE_ZUZAZERO, "EFNMModels\\Enemies\\Zuzazero\\Zuzazero.tex"),
  VL_COMPONENT(SOUND, CZuzazero::SOUND_IDLE, "EFNMModels\\Enemies\\Zuzazero\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CZuzazero::SOUND_SIGHT, "EFNMModels\\Enemies\\Zuzazero\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CZuzazero::SOUND_KICKHORN, "EFNMModels\\Enemies\\Zuzazero\\Sounds\\KickHorn.wav"),
  VL_COMPONENT(SOUND, CZuzazero::SOUND_IMPACT, "EFNMModels\\Enemies\\Zuzazero\\Sounds\\Impact.wav"),
  VL_COMPONENT(SOUND, CZuzazero::SOUND_DEATH, "EFNMModels\\Enemies\\Zuzazero\\Sounds\\Death.wav"),
  VL_COMPONENT(SOUND, CZuzazero::SOUND_RUN, "EFNMModels\\Enemies\\Zuzazero\\Sounds\\Run.wav"))
VL_STATES(CZuzazero,
  VL_CHARGE_BLOW_ROWS(0x01330000),
  VL_STEP(Blow, 0x01330006),
  VL_STEP(BlowDone, 0x01330007),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CZuzazero, vl::names::Zuzazero, "Thumbnails\\Zuzazero.tbn")

static_assert(vl_unit_CZuzazero::ctProperties == 5 && vl_unit_CZuzazero::ctComponents == 9 &&
              vl_unit_CZuzazero::ctStates == 9);

VL_ENUM_DESCRIPTOR(BullChar, {BC_SUMMER, "Summer"}, {BC_WINTER, "Winter"});
// Nothing here calls this function; the explicit instantiation makes the compiler emit it for
// BullChar, so that other modules can link to it.
template VL_API void ClearToDefault<BullChar>(BullChar &);

namespace {
// The close distance of 7 is wider than the blow's reach of 5 in chZuzazero, so a target can be
// near enough for close combat and still out of reach of the horns. The wound damage of 100000 is
// 400 times the health of 250.
const Variant vZuzazero = {
  .idTexture = CZuzazero::TEXTURE_ZUZAZERO,
  .fHealth = 250,
  .fScore = 2000,
  .speeds = {.walk = 2.5f + Rnd(), .walkRotate = 45 + 25 * Rnd(), .attackRun = 22.5f + 5 * Rnd(),
             .attackRotate = 100 + 60 * Rnd(), .closeRun = 15 + 5 * Rnd(), .closeRotate = 500 + 50 * Rnd()},
  .ranges = {.fAttackDistance = 100, .fCloseDistance = 7, .fStopDistance = 0, .fAttackFireTime = 0.05f,
             .fCloseFireTime = 1, .fIgnoreRange = 250},
  .fBlowUpAmount = 1e10f,
  .ctBodyParts = 12,
  .fWoundDamage = 100000,
  .fStepHeight = 4,
  .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 500, .eil_afSourceOffset = {0, 3, 0},
             .eil_afTargetOffset = {0, 1.5f, 0}},
  .fnmMessage = "Data\\Messages\\Enemies\\Bull.txt"};

// The two dust rows name the same death animations as iDeathRunning and iDeathStanding in
// chZuzazero; a change of animation there needs the matching row changed here.
const Look lookZuzazero = {
  .gait = {.iStand = CZuzazero::ANIM_STAND, .iWalk = CZuzazero::ANIM_WALK, .iRun = CZuzazero::ANIM_RUN},
  .adDust = {{{.iAnim = CZuzazero::ANIM_DEATH_RUNNING, .tmDust = 0.6f, .vStretch = FLOAT3D(2, 2, 4)},
              {.iAnim = CZuzazero::ANIM_DEATH_STANDING, .tmDust = 0.7f, .vStretch = FLOAT3D(2, 2, 4)}}},
  // Silent when wounded.
  .voice = {.idIdle = CZuzazero::SOUND_IDLE, .idSight = CZuzazero::SOUND_SIGHT, .idDeath = CZuzazero::SOUND_DEATH},
  .iCorpseBox = 1};

// It keeps the charging mode's own settings.
const Charge chZuzazero = {
  .tmTouchGuard = 0.25f,
  .idImpactSound = CZuzazero::SOUND_IMPACT,
  .dmtContact = DMT_CLOSERANGE,
  .fContactDamage = 40,
  .fKickBack = 10,
  .fKickAside = 15,
  .fKickUp = 15,
  .fMassLimit = 500,
  .fReach = 5,
  .iBlowAnim = CZuzazero::ANIM_HORN_KICK,
  .tmWindUp = 0.4f,
  .idBlowSound = CZuzazero::SOUND_KICKHORN,
  .tmLook = 0.1f,
  .dmtBlow = DMT_CLOSERANGE,
  .fBlowDamage = 20,
  .fBlowKick = 10,
  .tmBlowPause = 0.5f,
  .aidSounds = {CZuzazero::SOUND_IDLE, CZuzazero::SOUND_SIGHT, CZuzazero::SOUND_KICKHORN,
                CZuzazero::SOUND_IMPACT, CZuzazero::SOUND_DEATH, CZuzazero::SOUND_RUN},
  .fDensity = 2000,
  .idRunSound = CZuzazero::SOUND_RUN,
  .s3dRun = {.fFallOff = 500, .fHotSpot = 50, .fVolume = 1, .fPitch = 1},
  .fCrushHealth = 60,
  .fRunningDeathSpeed = 5,
  .iDeathRunning = CZuzazero::ANIM_DEATH_RUNNING,
  .iDeathStanding = CZuzazero::ANIM_DEATH_STANDING};
}  // namespace

// ---- its records, and the operations that differ

const Look &CZuzazero::RosterLook() const { return lookZuzazero; }
const Variant &CZuzazero::RosterVariant() const { return vZuzazero; }
// One constant record serves all zuzazeros, so nothing that belongs to a single one may be kept in
// it.
const Charge &CZuzazero::RosterCharge() const { return chZuzazero; }

void CZuzazero::RenderParticles() {
  Particles_RunningDust(this);
  // Names CEnemyBase outright, so a RenderParticles of the charging classes in between would be
  // passed over.
  CEnemyBase::RenderParticles();
}

CTString CZuzazero::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  // The kind of death is not looked at: being run down and being tossed give the same text.
  return KillText(TRANS("A zuzazero sent %s flying"), strPlayerName);
}

// Running starts it, standing and walking stop it; a turn leaves it as it is.
const GaitLoop &CZuzazero::RosterGaitLoop() const {
  // Static because a reference to it is returned, which must outlive the call.
  static constexpr GaitLoop glZuzazero = {.stand = GaitSound::Stop, .walk = GaitSound::Stop, .run = GaitSound::Start};
  return glZuzazero;
}

// Cuts the run loop as the swing begins instead of waiting for the gait to change.
void CZuzazero::SwingStarts() { StopRunSound(); }

// Straight up in its own frame, whichever way the target stands.
FLOAT3D CZuzazero::BlowKick(const FLOAT3D &vToTarget) { return GetRotationMatrix().GetColumn(2) * RosterCharge().fBlowKick; }

// ---- states

BOOL CZuzazero::Main(const CEntityEvent &__eeInput) {
  SetUpCharger(MODEL_ZUZAZERO);
  // Prepares the trail that RenderParticles draws, before the main loop is entered.
  Particles_RunningDust_Prepare(this);
  EnterMainLoop();
  return TRUE;
}

BOOL CZuzazero::Blow(const CEntityEvent &__eeInput) {
  // The push comes from BlowKick: column 2 of the rotation matrix is the beast's own up axis, so
  // standing upright with a kick of 10 it gives (0, 10, 0).
  StrikeIfInReach();
  // Goes on to BlowDone whether or not the strike landed, so a miss ends the attack in the same
  // way.
  return vl::GoOn(*this, stBlowDone);
}
