/*
 * Registers the grunt and its skeletal twin and runs both as two armed variants. The type property
 * picks a row of one table, which supplies size, gun, body, ranges, laser and volley; Main applies
 * the row at the start, while Fire, Precache and RosterVariant look it up again when called. An
 * attack goes from Fire to AwaitVolley, through the row's volley as a called procedure, and on to
 * VolleyDone. Inside a volley, shots and waits take turns, driven by a small table of shots. The
 * skeletal class reuses these states and replaces the setup and most animation calls.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/Grunt.h>

using namespace vl::roster;

// Component and state IDs carry the class ID: 343 is 0x157, hence 0x15701 and 0x01570000. Property
// IDs 1, 10 and 11 stand for the same fields in the skeletal grunt's table, so a change to one
// table belongs in the other too.
VL_PROPERTIES(CGrunt,
  VL_PROPERTY_ENUM(GruntType, 1, m_gtType, "Type", 'Y', GT_SOLDIER),
  VL_PROPERTY(SOUNDOBJECT, 10, m_soFire1, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 11, m_soFire2, "", 0))
VL_COMPONENTS(CGrunt,
  VL_COMPONENT(CLASS, CGrunt::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CGrunt::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(MODEL, CGrunt::MODEL_GRUNT, "EFNMModelsMP\\Enemies\\Grunt\\Grunt.mdl"),
  VL_COMPONENT(MODEL, CGrunt::MODEL_GUN_COMMANDER, "EFNMModelsMP\\Enemies\\Grunt\\Gun_Commander.mdl"),
  VL_COMPONENT(MODEL, CGrunt::MODEL_GUN, "EFNMModelsMP\\Enemies\\Grunt\\Gun.mdl"),
  VL_COMPONENT(TEXTURE, CGrunt::TEXTURE_SOLDIER, "EFNMModelsMP\\Enemies\\Grunt\\Soldier.tex"),
  VL_COMPONENT(TEXTURE, CGrunt::TEXTURE_COMMANDER, "EFNMModelsMP\\Enemies\\Grunt\\Commander.tex"),
  VL_COMPONENT(TEXTURE, CGrunt::TEXTURE_GUN_COMMANDER, "EFNMModelsMP\\Enemies\\Grunt\\Gun_Commander.tex"),
  VL_COMPONENT(TEXTURE, CGrunt::TEXTURE_GUN, "EFNMModelsMP\\Enemies\\Grunt\\Gun.tex"),
  VL_COMPONENT(SOUND, CGrunt::SOUND_IDLE, "EFNMModelsMP\\Enemies\\Grunt\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CGrunt::SOUND_SIGHT, "EFNMModelsMP\\Enemies\\Grunt\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CGrunt::SOUND_WOUND, "EFNMModelsMP\\Enemies\\Grunt\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CGrunt::SOUND_FIRE, "EFNMModelsMP\\Enemies\\Grunt\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CGrunt::SOUND_DEATH, "EFNMModelsMP\\Enemies\\Grunt\\Sounds\\Death.wav"))
// The grunt's table; the skeletal grunt's below has the same rows.
#define VL_GRUNT_STATES                                     \
  VL_OVERRIDE(Fire, 0x01570000, CEnemyBase::stFire),        \
  VL_STEP(AwaitVolley, 0x01570001),                         \
  VL_STEP(VolleyDone, 0x01570002),                          \
  VL_RESERVED_STEPS(0x01570003, 6),                         \
  VL_PROCEDURE(SoldierVolley, 0x01570009),                  \
  VL_STEP(WaitBeforeSoldierShots, 0x0157000a),              \
  VL_STEP(FirstSoldierShot, 0x0157000b),                    \
  VL_STEP(WaitSecondSoldierShot, 0x0157000c),               \
  VL_STEP(SecondSoldierShot, 0x0157000d),                   \
  VL_STEP(WaitAfterSoldierShots, 0x0157000e),               \
  VL_STEP(SoldierVolleyDone, 0x0157000f),                   \
  VL_PROCEDURE(CommanderVolley, 0x01570010),                \
  VL_STEP(WaitBeforeCommanderShots, 0x01570011),            \
  VL_STEP(FirstCommanderShot, 0x01570012),                  \
  VL_STEP(WaitSecondCommanderShot, 0x01570013),             \
  VL_STEP(SecondCommanderShot, 0x01570014),                 \
  VL_STEP(WaitThirdCommanderShot, 0x01570015),              \
  VL_STEP(ThirdCommanderShot, 0x01570016),                  \
  VL_STEP(WaitFourthCommanderShot, 0x01570017),             \
  VL_STEP(FourthCommanderShot, 0x01570018),                 \
  VL_STEP(WaitFifthCommanderShot, 0x01570019),              \
  VL_STEP(FifthCommanderShot, 0x0157001a),                  \
  VL_STEP(WaitAfterCommanderShots, 0x0157001b),             \
  VL_STEP(CommanderVolleyDone, 0x0157001c),                 \
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain)
VL_STATES(CGrunt, VL_GRUNT_STATES)
VL_CLASS_RECORD(CGrunt, vl::names::Grunt, "Thumbnails\\Grunt.tbn")
static_assert(vl_unit_CGrunt::ctProperties == 3 && vl_unit_CGrunt::ctComponents == 14 && vl_unit_CGrunt::ctStates == 30);

// The grunt's three rows are repeated because this record's base is the common enemy. The
// component list is shorter by seven, the three models and four textures, since the variant's
// configuration file brings those.
VL_PROPERTIES(CGruntKinro,
  VL_PROPERTY_ENUM(GruntKinroType, 1, m_gtType, "Type", 'Y', GT_SOLDIER),
  VL_PROPERTY(SOUNDOBJECT, 10, m_soFire1, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 11, m_soFire2, "", 0),
  VL_PROPERTY(FLOAT, 20, m_fReserved, "", 0, 0.0f),
  // A fresh instance is empty, which is all its default asks.
  VL_PROPERTY(MODELINSTANCE, 30, m_miReserved, "", 0))
VL_COMPONENTS(CGruntKinro,
  VL_COMPONENT(CLASS, CGrunt::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CGrunt::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(SOUND, CGrunt::SOUND_IDLE, "EFNMModelsMP\\Enemies\\Grunt\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CGrunt::SOUND_SIGHT, "EFNMModelsMP\\Enemies\\Grunt\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CGrunt::SOUND_WOUND, "EFNMModelsMP\\Enemies\\Grunt\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CGrunt::SOUND_FIRE, "EFNMModelsMP\\Enemies\\Grunt\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CGrunt::SOUND_DEATH, "EFNMModelsMP\\Enemies\\Grunt\\Sounds\\Death.wav"))
VL_STATES(CGruntKinro, VL_GRUNT_STATES)
VL_CLASS_RECORD(CGruntKinro, vl::names::GruntKinro, "Thumbnails\\Grunt.tbn")
static_assert(vl_unit_CGruntKinro::ctProperties == 5 && vl_unit_CGruntKinro::ctComponents == 7 &&
              vl_unit_CGruntKinro::ctStates == 30);

VL_ENUM_DESCRIPTOR(GruntType, {GT_SOLDIER, "Grunt soldier"}, {GT_COMMANDER, "Grunt commander"});
// The values must stay equal to GruntType's, 0 and 1: the skeletal grunt registers its inherited
// GruntType field under this enum, and Row tests that field against the GT_ names.
VL_ENUM_DESCRIPTOR(GruntKinroType, {GKT_SOLDIER, "Grunt soldier"}, {GKT_COMMANDER, "Grunt commander"});
template VL_API void ClearToDefault<GruntType>(GruntType &);
template VL_API void ClearToDefault<GruntKinroType>(GruntKinroType &);

namespace {
// A variant: its dress (which the skeletal grunt's configuration brings itself), its row, and what its
// volley and model take from it.
struct GruntVariant {
  // Applied by CGrunt::Main alone. Being separate, it lets the skeletal grunt take the rest of the
  // row without texture and attachment IDs that its own component table lacks.
  Variant dress = {};
  Variant variant = {};
  FLOAT fStretch = 1;
  ProjectileType prtLaser = PRT_GRUNT_SOLDIER_LASER;
  FLOAT3D vMuzzle = FLOAT3D(0, 0, 0);  // already times the stretch; later sizing does not move it
  // Negative means the type has no volley, and Fire then ends at once.
  SLONG stVolley = -1;
  const char *strRdx = nullptr;  // the skeletal grunt's configuration
};

const EntityInfo eiSoldier = {
  .eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 200, .eil_afSourceOffset = {0, 2.28f, 0}, .eil_afTargetOffset = {0, 1.56f, 0}};
const CTFileName fnmSoldier = "DataMP\\Messages\\Enemies\\GruntSoldier.txt";

constexpr Drawn drWalk = 2.5f + Rnd(), drWalkRotate = 500 + 10 * Rnd(), drRotate = 245 + 50 * Rnd();
const GruntVariant agvVariants[] = {
  {.dress = {.idTexture = CGrunt::TEXTURE_SOLDIER,
             .aatAttachments = {{{.iPosition = 1, .idModel = CGrunt::MODEL_GUN, .idTexture = CGrunt::TEXTURE_GUN}}}},
   .variant = {.fHealth = 40,
               .fScore = 500,
               .speeds = {.walk = drWalk, .walkRotate = drWalkRotate, .attackRun = 6.5f + Rnd(), .attackRotate = drRotate,
                          .closeRun = 6.5f + Rnd(), .closeRotate = drRotate},
               .ranges = {.fAttackDistance = 80, .fCloseDistance = 0, .fStopDistance = 8, .fAttackFireTime = 2,
                          .fCloseFireTime = 1, .fIgnoreRange = 200},
               .fBlowUpAmount = 80,
               .ctBodyParts = 4,
               .fWoundDamage = 0,
               .eiBody = eiSoldier,
               .fnmMessage = fnmSoldier},
   .fStretch = 1.2f,
   .prtLaser = PRT_GRUNT_SOLDIER_LASER,
   .vMuzzle = FLOAT3D(0.07f, 1.36f, -0.78f) * 1.2f,
   .stVolley = CGrunt::stSoldierVolley,
   .strRdx = "ModelsKINRO\\Enemies\\Grunt\\Grunt.rdx"},
  // The commander's blow-up amount stays the framework's: it bursts at any damage.
  {.dress = {.idTexture = CGrunt::TEXTURE_COMMANDER,
             .aatAttachments = {{{.iPosition = 0, .idModel = CGrunt::MODEL_GUN_COMMANDER,
                                  .idTexture = CGrunt::TEXTURE_GUN_COMMANDER}}}},
   .variant = {.fHealth = 60,
               .fScore = 800,
               .speeds = {.walk = drWalk, .walkRotate = drWalkRotate, .attackRun = 8 + Rnd(), .attackRotate = drRotate,
                          .closeRun = 8 + Rnd(), .closeRotate = drRotate},
               .ranges = {.fAttackDistance = 90, .fCloseDistance = 0, .fStopDistance = 15, .fAttackFireTime = 4,
                          .fCloseFireTime = 2, .fIgnoreRange = 200},
               .ctBodyParts = 5,
               .fWoundDamage = 0,
               .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 250, .eil_afSourceOffset = {0, 2.66f, 0},
                          .eil_afTargetOffset = {0, 1.82f, 0}},
               .fnmMessage = "DataMP\\Messages\\Enemies\\GruntCommander.txt"},
   .fStretch = 1.4f,
   .prtLaser = PRT_GRUNT_COMMANDER_LASER,
   .vMuzzle = FLOAT3D(0.1f, 1.3f, -0.6f) * 1.4f,
   .stVolley = CGrunt::stCommanderVolley,
   .strRdx = "ModelsKINRO\\Enemies\\Grunt\\Commander.rdx"},
};
// A type the editor does not offer sets nothing up and does not shoot. It is a soldier's body: the
// framework's damage reads the record, and a grunt without one would be weighed as a 100 kg body it is
// not. It reads the soldier's message too.
const GruntVariant gvUnknown = {.variant = {.eiBody = eiSoldier, .fnmMessage = fnmSoldier}};

// The type is a stored property and may hold a number outside the enum, so it is tested before it
// becomes an index: 1 gives the commander's row, 5 gives gvUnknown.
const GruntVariant &Row(GruntType gt) { return gt == GT_SOLDIER || gt == GT_COMMANDER ? agvVariants[gt] : gvUnknown; }
// Compares addresses, not contents, which works because Row returns a reference to the object
// itself and not a copy.
BOOL IsOffered(GruntType gt) { return &Row(gt) != &gvUnknown; }

// The deaths cross over: a grunt killed from the front falls backward, one killed from behind
// falls forward. The skeletal grunt repeats the dust times and stretch in WaitForDust and the
// corpse density in DeathNotify, so those must be changed along with these.
const Look lookGrunt = {
  .gait = {.iStand = CGrunt::ANIM_STAND, .iRun = CGrunt::ANIM_RUN},
  .wounds = {CGrunt::ANIM_WOUND},
  // One animation a side, whatever the strength.
  .deaths = {.iFront = CGrunt::ANIM_DEATH_BACKWARD, .iBack = CGrunt::ANIM_DEATH_FORWARD},
  .adDust = {{{.iAnim = CGrunt::ANIM_DEATH_BACKWARD, .tmDust = 0.5f, .vStretch = FLOAT3D(1, 1, 2)},
              {.iAnim = CGrunt::ANIM_DEATH_FORWARD, .tmDust = 1.0f, .vStretch = FLOAT3D(1, 1, 2)}}},
  .voice = {.idIdle = CGrunt::SOUND_IDLE, .idSight = CGrunt::SOUND_SIGHT, .idWound = CGrunt::SOUND_WOUND,
            .idDeath = CGrunt::SOUND_DEATH},
  .iCorpseBox = 1,
  .fCorpseDensity = 500};

// The skeletal grunt's one-shot animations blend in; the standing and running ones also loop.
constexpr ULONG ulKinroOnce = AN_FADEIN;
constexpr ULONG ulKinroLooping = AN_FADEIN | AN_CLEAR | AN_LOOPED;
// Pins the flag values: fade-in alone is 8, and the clear and loop bits add 3 to make 11. If a
// flag's definition changes, the build stops here.
static_assert(ulKinroOnce == 8 && ulKinroLooping == 11);

// The volleys: the soldier's two shots on its two channels, the commander's fan of five a little apart,
// its last two both on the second channel.
const VolleyShot avsSoldier[] = {{.iChannel = 1, .tmAfter = 0.15f + 0.1f * Rnd()}, {.iChannel = 2, .tmAfter = 0.333f * Rnd()}};
const VolleyShot avsCommander[] = {{.aHeading = -20, .iChannel = 1, .tmAfter = 0.035f},
                                   {.aHeading = -10, .iChannel = 2, .tmAfter = 0.035f},
                                   {.aHeading = 0, .iChannel = 1, .tmAfter = 0.035f},
                                   {.aHeading = 10, .iChannel = 2, .tmAfter = 0.035f},
                                   {.aHeading = 20, .iChannel = 2, .tmAfter = 0.5f * Rnd()}};
}  // namespace

// ---- its records, and the operations that differ

const Look &CGrunt::RosterLook() const { return lookGrunt; }
// For a type that is not offered this still returns the soldier's body and message, although Main
// has applied nothing from it.
const Variant &CGrunt::RosterVariant() const { return Row(m_gtType).variant; }

void CGrunt::Precache() {
  CEnemyBase::Precache();
  // A type that is not offered gets the member's default here, the soldier's laser.
  PrecacheClass(CLASS_PROJECTILE, Row(m_gtType).prtLaser);
  PrecacheSound(SOUND_IDLE);
  PrecacheSound(SOUND_SIGHT);
  PrecacheSound(SOUND_WOUND);
  PrecacheSound(SOUND_FIRE);
  PrecacheSound(SOUND_DEATH);
}

// Unlike most of the roster, a grunt is hurt by other grunts.
void CGrunt::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                           const FLOAT3D &vDirection) {
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

CTString CGrunt::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return KillText(TRANS("A Grunt sent %s into the halls of Valhalla"), strPlayerName);
}

// Only the fire channels: the main sound object keeps the framework's parameters.
void CGrunt::EnemyPostInit() { CarryFar({&m_soFire1, &m_soFire2}); }

void CGrunt::FireLaser(ProjectileType prt, const FLOAT3D &vOffset, const VolleyShot &vs) {
  // The skeletal grunt is told by its model instance, not by its class. Its constructor has filled
  // the static idFire by the time it can shoot.
  if (HasModelInstance()) GetModelInstance()->AddAnimation(CGruntKinro::idFire, ulKinroOnce, 1, 0, 1);
  else StartModelAnim(ANIM_FIRE, AOF_ONCE);
  ShootProjectile(prt, vOffset, ANGLE3D(vs.aHeading, 0, 0));
  // Channel 1 plays on the first sound object and any other number on the second, so shots on
  // alternate channels do not share a sound object.
  PlaySound(vs.iChannel == 1 ? m_soFire1 : m_soFire2, SOUND_FIRE, SOF_ONCE_3D);
}

// ---- states

BOOL CGrunt::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER_BREATHING);
  en_tmMaxHoldBreath = 5.0f;
  en_fDensity = 2000.0f;
  // The model has to be there before the row is applied, since texture, attachments and stretch
  // act on it. A type that is not offered keeps this model at its own size, without the table's
  // texture, gun, health or speeds.
  SetModel(MODEL_GRUNT);
  if (IsOffered(m_gtType)) {
    const GruntVariant &gv = Row(m_gtType);
    SetUpVariant(gv.dress);
    SetUpVariant(gv.variant);
    if (CModelObject *pmo = GetModelObject()) pmo->StretchModel(FLOAT3D(gv.fStretch, gv.fStretch, gv.fStretch));
  }
  ModelChangeNotify();
  StandingAnim();
  EnterMainLoop();
  return TRUE;
}

// Ends the attack before AwaitVolley could be entered with -1, which is no state to call.
BOOL CGrunt::Fire(const CEntityEvent &__eeInput) {
  if (Row(m_gtType).stVolley < 0) return vl::Done(*this);
  return vl::GoOn(*this, stAwaitVolley);
}

// Resumes in VolleyDone when the called volley returns EEnd. Both volleys finish with that event,
// and a new one must do the same.
BOOL CGrunt::AwaitVolley(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, Row(m_gtType).stVolley, stVolleyDone);
}

BOOL CGrunt::VolleyDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// The random part keeps grunts that begin together from firing in step. If FRnd gives 0.4, the
// wait is 0.2 + 0.25 * 0.4 = 0.3 s.
BOOL CGrunt::BeginVolley(SLONG stWait) {
  StandingAnimFight();
  return vl::WaitFor(*this, 0.2f + 0.25f * FRnd(), stWait);
}

BOOL CGrunt::SoldierVolley(const CEntityEvent &__eeInput) { return BeginVolley(stWaitBeforeSoldierShots); }

BOOL CGrunt::WaitBeforeSoldierShots(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFirstSoldierShot); }

// Each entry of astWaits is the wait that follows the shot of the same index, so the list must be
// as long as avsSoldier. Shot 0 goes on to stWaitSecondSoldierShot, shot 1 to
// stWaitAfterSoldierShots.
BOOL CGrunt::SoldierShot(INDEX iShot) {
  static constexpr SLONG astWaits[] = {stWaitSecondSoldierShot, stWaitAfterSoldierShots};
  // Read without Row, because only the soldier's row leads to this volley.
  const GruntVariant &gv = agvVariants[GT_SOLDIER];
  return VolleyStep(avsSoldier, iShot, astWaits, [&](const VolleyShot &vs) { FireLaser(gv.prtLaser, gv.vMuzzle, vs); });
}

BOOL CGrunt::SoldierVolleyDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

BOOL CGrunt::CommanderVolley(const CEntityEvent &__eeInput) { return BeginVolley(stWaitBeforeCommanderShots); }

BOOL CGrunt::WaitBeforeCommanderShots(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stFirstCommanderShot);
}

BOOL CGrunt::CommanderShot(INDEX iShot) {
  static constexpr SLONG astWaits[] = {stWaitSecondCommanderShot, stWaitThirdCommanderShot, stWaitFourthCommanderShot,
                                       stWaitFifthCommanderShot, stWaitAfterCommanderShots};
  const GruntVariant &gv = agvVariants[GT_COMMANDER];
  return VolleyStep(avsCommander, iShot, astWaits, [&](const VolleyShot &vs) { FireLaser(gv.prtLaser, gv.vMuzzle, vs); });
}

BOOL CGrunt::CommanderVolleyDone(const CEntityEvent &__eeInput) { return vl::Done(*this, EEnd()); }

// ---- the skeletal grunt

INDEX CGruntKinro::idWound = -1;
INDEX CGruntKinro::idRun = -1;
INDEX CGruntKinro::idIdleAttack = -1;
INDEX CGruntKinro::idFire = -1;
INDEX CGruntKinro::idDeathForward = -1;
INDEX CGruntKinro::idDeathBackward = -1;
INDEX CGruntKinro::idBoxDeath = -1;

// The IDs are static, so each new grunt writes them again for the whole class. The last one names
// a collision box, not an animation.
CGruntKinro::CGruntKinro() {
  idWound = kinro_GetIDFromStringTable("Grunt_Wound");
  idRun = kinro_GetIDFromStringTable("Grunt_Run");
  idIdleAttack = kinro_GetIDFromStringTable("Grunt_IdleAttack");
  idFire = kinro_GetIDFromStringTable("Grunt_Fire");
  idDeathForward = kinro_GetIDFromStringTable("Grunt_DeathForward");
  idDeathBackward = kinro_GetIDFromStringTable("Grunt_DeathBackward");
  idBoxDeath = kinro_GetIDFromStringTable("Death");
}

// There is no instance when the type is not offered: Main then loads no model but still calls
// this. The other methods here make the same test.
void CGruntKinro::StandingAnim() {
  if (HasModelInstance()) GetModelInstance()->AddAnimation(idIdleAttack, ulKinroLooping, 1, 0, 1);
}

void CGruntKinro::RunningAnim() {
  if (HasModelInstance()) GetModelInstance()->AddAnimation(idRun, ulKinroLooping, 1, 0, 1);
}

// One wound animation serves any damage. The ID is returned even without a model, and it is a name
// ID, not an index like CGrunt::ANIM_WOUND.
INDEX CGruntKinro::AnimForDamage(FLOAT fDamage) {
  if (HasModelInstance()) GetModelInstance()->AddAnimation(idWound, ulKinroOnce, 1, 0, 1);
  return idWound;
}

INDEX CGruntKinro::AnimForDeath() {
  // Only a negative result picks the backward fall; exactly zero falls forward.
  const INDEX idAnim = DamageAlongHeading(*this) < 0 ? idDeathBackward : idDeathForward;
  if (HasModelInstance()) GetModelInstance()->AddAnimation(idAnim, ulKinroOnce, 1, 0, 1);
  return idAnim;
}

// Depends on AnimForDeath having started one of the two animations; with neither playing the
// result is -1. The stretch is written before the first return, so the caller gets it in that case
// too.
FLOAT CGruntKinro::WaitForDust(FLOAT3D &vStretch) {
  vStretch = FLOAT3D(1, 1, 2);
  if (!HasModelInstance()) return -1.0f;
  if (GetModelInstance()->IsAnimationPlaying(idDeathBackward)) return 0.5f;
  if (GetModelInstance()->IsAnimationPlaying(idDeathForward)) return 1.0f;
  return -1.0f;
}

void CGruntKinro::DeathNotify() {
  // The box is found by name in the loaded model, where the plain grunt's record gives the fixed
  // index 1.
  if (HasModelInstance()) ChangeCollisionBoxIndexWhenPossible(GetModelInstance()->GetColisionBoxIndex(idBoxDeath));
  en_fDensity = 500.0f;
}

// A type the editor does not offer gets no model at all.
BOOL CGruntKinro::Main(const CEntityEvent &__eeInput) {
  InitAsKinroModel();
  SetLivingBody(EPF_WALKER_BREATHING);
  en_tmMaxHoldBreath = 5.0f;
  en_fDensity = 2000.0f;
  if (IsOffered(m_gtType)) {
    const GruntVariant &gv = Row(m_gtType);
    // The configuration brings texture and gun, so gv.dress is not applied. It must be loaded
    // before the stretch, which needs the instance.
    SetKinroModel(gv.strRdx);
    SetUpVariant(gv.variant);
    // FireLaser uses the same muzzle offset for both kinds of model, so this has to be the row's
    // factor here as well.
    if (HasModelInstance()) GetModelInstance()->StretchModel(FLOAT3D(gv.fStretch, gv.fStretch, gv.fStretch));
  }
  ModelChangeNotify();
  StandingAnim();
  EnterMainLoop();
  return TRUE;
}
