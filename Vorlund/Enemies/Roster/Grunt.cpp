#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/Grunt.h>

using namespace vl::roster;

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
  VL_STEP(Reserved_0x03, 0x01570003),                       \
  VL_STEP(Reserved_0x04, 0x01570004),                       \
  VL_STEP(Reserved_0x05, 0x01570005),                       \
  VL_STEP(Reserved_0x06, 0x01570006),                       \
  VL_STEP(Reserved_0x07, 0x01570007),                       \
  VL_STEP(Reserved_0x08, 0x01570008),                       \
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
VL_ENUM_DESCRIPTOR(GruntKinroType, {GKT_SOLDIER, "Grunt soldier"}, {GKT_COMMANDER, "Grunt commander"});
template VL_API void ClearToDefault<GruntType>(GruntType &);
template VL_API void ClearToDefault<GruntKinroType>(GruntKinroType &);

namespace {
// The two variants; both classes read these rows.
struct GruntVariant {
  SLONG slTexture;
  Attachment atGun;
  FLOAT fHealth;
  FLOAT fScore;
  Speeds sp;
  Ranges rg;
  FLOAT fBlowUpAmount;  // negative: not written, the framework's stays
  INDEX ctBodyParts;
  FLOAT fStretch;
  ProjectileType prtLaser;
  FLOAT3D vMuzzle;       // already times the stretch; later sizing does not move it
  const char *strMessage;
  const char *strRdx;    // the skeletal grunt's configuration
};

constexpr Drawn drWalk = {2.5f, 1.0f}, drWalkRotate = {500.0f, 10.0f}, drRotate = {245.0f, 50.0f};
const GruntVariant agvVariants[] = {
  {CGrunt::TEXTURE_SOLDIER, {1, CGrunt::MODEL_GUN, CGrunt::TEXTURE_GUN}, 40, 500,
   {drWalk, drWalkRotate, {6.5f, 1}, drRotate, {6.5f, 1}, drRotate}, {80, 0, 8, 2, 1, 200}, 80, 4, 1.2f,
   PRT_GRUNT_SOLDIER_LASER, FLOAT3D(0.07f, 1.36f, -0.78f) * 1.2f, "DataMP\\Messages\\Enemies\\GruntSoldier.txt",
   "ModelsKINRO\\Enemies\\Grunt\\Grunt.rdx"},
  {CGrunt::TEXTURE_COMMANDER, {0, CGrunt::MODEL_GUN_COMMANDER, CGrunt::TEXTURE_GUN_COMMANDER}, 60, 800,
   {drWalk, drWalkRotate, {8, 1}, drRotate, {8, 1}, drRotate}, {90, 0, 15, 4, 2, 200}, -1, 5, 1.4f,
   PRT_GRUNT_COMMANDER_LASER, FLOAT3D(0.1f, 1.3f, -0.6f) * 1.4f, "DataMP\\Messages\\Enemies\\GruntCommander.txt",
   "ModelsKINRO\\Enemies\\Grunt\\Commander.rdx"},
};

const GruntVariant *Variant(GruntType gt) { return gt == GT_SOLDIER || gt == GT_COMMANDER ? &agvVariants[gt] : nullptr; }

// The commander's fan: heading, channel (1 or 2) and the wait after each shot; the last wait is drawn.
struct CommanderShotRow {
  ANGLE aHeading;
  INDEX iChannel;
  FLOAT tmAfter;
};
constexpr CommanderShotRow acsCommanderShots[] = {{-20, 1, 0.035f}, {-10, 2, 0.035f}, {0, 1, 0.035f}, {10, 2, 0.035f},
                                                  {20, 2, -1}};
// The fire channels carry farther than the voice.
constexpr FLOAT afFire3D[] = {160, 50, 1, 1};
}  // namespace

// ---- the operations it overrides

void CGrunt::Precache() {
  CEnemyBase::Precache();
  PrecacheClass(CLASS_PROJECTILE, m_gtType == GT_COMMANDER ? PRT_GRUNT_COMMANDER_LASER : PRT_GRUNT_SOLDIER_LASER);
  PrecacheSound(SOUND_IDLE);
  PrecacheSound(SOUND_SIGHT);
  PrecacheSound(SOUND_WOUND);
  PrecacheSound(SOUND_FIRE);
  PrecacheSound(SOUND_DEATH);
}

// A type the editor does not offer is a soldier's body: the framework's damage reads the record, and a
// grunt without one would be weighed as a 100 kg body it is not.
void *CGrunt::GetEntityInfo() {
  static EntityInfo eiSoldier = {EIBT_FLESH, 200.0f, {0, 2.28f, 0}, {0, 1.56f, 0}};
  static EntityInfo eiCommander = {EIBT_FLESH, 250.0f, {0, 2.66f, 0}, {0, 1.82f, 0}};
  return m_gtType == GT_COMMANDER ? &eiCommander : &eiSoldier;
}

CTString CGrunt::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  CTString str;
  str.PrintF(TRANS("A Grunt sent %s into the halls of Valhalla"), strPlayerName.c_str());
  return str;
}

const CTFileName &CGrunt::GetComputerMessageName() const {
  static const CTFileName fnmSoldier(agvVariants[GT_SOLDIER].strMessage);
  static const CTFileName fnmCommander(agvVariants[GT_COMMANDER].strMessage);
  return m_gtType == GT_COMMANDER ? fnmCommander : fnmSoldier;
}

void CGrunt::StandingAnim() { StartModelAnim(ANIM_STAND, AOF_LOOPING_FORM); }
void CGrunt::WalkingAnim() { RunningAnim(); }
void CGrunt::RunningAnim() { StartModelAnim(ANIM_RUN, AOF_LOOPING_FORM); }
void CGrunt::RotatingAnim() { RunningAnim(); }

INDEX CGrunt::AnimForDamage(FLOAT fDamage) {
  StartModelAnim(ANIM_WOUND, AOF_ONCE);
  return ANIM_WOUND;
}

// One animation a side, whatever the strength.
INDEX CGrunt::AnimForDeath() {
  const INDEX iAnim = DamageAlongHeading(*this) < 0 ? ANIM_DEATH_BACKWARD : ANIM_DEATH_FORWARD;
  StartModelAnim(iAnim, AOF_ONCE);
  return iAnim;
}

FLOAT CGrunt::WaitForDust(FLOAT3D &vStretch) {
  vStretch = FLOAT3D(1, 1, 2);
  const INDEX iAnim = GetModelObject() != nullptr ? GetModelObject()->GetAnim() : -1;
  if (iAnim == ANIM_DEATH_BACKWARD) return 0.5f;
  if (iAnim == ANIM_DEATH_FORWARD) return 1.0f;
  return -1.0f;
}

void CGrunt::DeathNotify() {
  ChangeCollisionBoxIndexWhenPossible(1);
  en_fDensity = 500.0f;
}

void CGrunt::IdleSound() { PlaySound(m_soSound, SOUND_IDLE, SOF_ONCE_3D); }
void CGrunt::SightSound() { PlaySound(m_soSound, SOUND_SIGHT, SOF_ONCE_3D); }
void CGrunt::WoundSound() { PlaySound(m_soSound, SOUND_WOUND, SOF_ONCE_3D); }
void CGrunt::DeathSound() { PlaySound(m_soSound, SOUND_DEATH, SOF_ONCE_3D); }

// Only the fire channels: the main sound object keeps the framework's parameters.
void CGrunt::EnemyPostInit() {
  m_soFire1.Set3DParameters(afFire3D[0], afFire3D[1], afFire3D[2], afFire3D[3]);
  m_soFire2.Set3DParameters(afFire3D[0], afFire3D[1], afFire3D[2], afFire3D[3]);
}

void CGrunt::SetVariantValues() {
  const GruntVariant &gv = *Variant(m_gtType);
  SetHealth(gv.fHealth);
  m_fMaxHealth = gv.fHealth;
  m_iScore = gv.fScore;
  SetSpeeds(*this, gv.sp);
  SetRanges(*this, gv.rg);
  if (gv.fBlowUpAmount >= 0) m_fBlowUpLimit = gv.fBlowUpAmount;
  m_iDebrisCount = gv.ctBodyParts;
  m_fWoundThreshold = 0.0f;
}

void CGrunt::FireLaser(ProjectileType prt, const FLOAT3D &vOffset, ANGLE aHeading, CSoundObject &soChannel) {
  if (HasModelInstance()) GetModelInstance()->AddAnimation(CGruntKinro::idFire, AN_FADEIN, 1, 0, 1);
  else StartModelAnim(ANIM_FIRE, AOF_ONCE);
  ShootProjectile(prt, vOffset, ANGLE3D(aHeading, 0, 0));
  PlaySound(soChannel, SOUND_FIRE, SOF_ONCE_3D);
}

// ---- states

BOOL CGrunt::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetLivingBody(*this, EPF_WALKER_BREATHING, GetHealth());
  en_tmMaxHoldBreath = 5.0f;
  en_fDensity = 2000.0f;
  SetModel(MODEL_GRUNT);
  if (const GruntVariant *pgv = Variant(m_gtType)) {
    SetModelMainTexture(pgv->slTexture);
    AddAttachments(*this, {pgv->atGun});
    SetVariantValues();
    if (CModelObject *pmo = GetModelObject()) pmo->StretchModel(FLOAT3D(pgv->fStretch, pgv->fStretch, pgv->fStretch));
  }
  ModelChangeNotify();
  StandingAnim();
  EnterMainLoop(*this);
  return TRUE;
}

// A type the editor does not offer does not shoot.
BOOL CGrunt::Fire(const CEntityEvent &__eeInput) {
  if (Variant(m_gtType) == nullptr) {
    Return(EReturn());
    return TRUE;
  }
  Jump(stAwaitVolley, FALSE, EBegin());
  return TRUE;
}

BOOL CGrunt::AwaitVolley(const CEntityEvent &__eeInput) {
  return CallForEnd(*this, __eeInput, m_gtType == GT_COMMANDER ? stCommanderVolley : stSoldierVolley, stVolleyDone);
}

BOOL CGrunt::VolleyDone(const CEntityEvent &__eeInput) {
  Return(EReturn());
  return TRUE;
}

BOOL CGrunt::SoldierVolley(const CEntityEvent &__eeInput) {
  StandingAnimFight();
  return StartWait(*this, 0.2f + 0.25f * FRnd(), stWaitBeforeSoldierShots);
}

BOOL CGrunt::WaitBeforeSoldierShots(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stFirstSoldierShot); }

BOOL CGrunt::FirstSoldierShot(const CEntityEvent &__eeInput) {
  FireLaser(PRT_GRUNT_SOLDIER_LASER, agvVariants[GT_SOLDIER].vMuzzle, 0, m_soFire1);
  return StartWait(*this, 0.15f + 0.1f * FRnd(), stWaitSecondSoldierShot);
}

BOOL CGrunt::WaitSecondSoldierShot(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stSecondSoldierShot); }

BOOL CGrunt::SecondSoldierShot(const CEntityEvent &__eeInput) {
  FireLaser(PRT_GRUNT_SOLDIER_LASER, agvVariants[GT_SOLDIER].vMuzzle, 0, m_soFire2);
  return StartWait(*this, 0.333f * FRnd(), stWaitAfterSoldierShots);
}

BOOL CGrunt::WaitAfterSoldierShots(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stSoldierVolleyDone); }

BOOL CGrunt::SoldierVolleyDone(const CEntityEvent &__eeInput) {
  Return(EEnd());
  return TRUE;
}

BOOL CGrunt::CommanderVolley(const CEntityEvent &__eeInput) {
  StandingAnimFight();
  return StartWait(*this, 0.2f + 0.25f * FRnd(), stWaitBeforeCommanderShots);
}

BOOL CGrunt::WaitBeforeCommanderShots(const CEntityEvent &__eeInput) {
  return WaitStep(*this, __eeInput, stFirstCommanderShot);
}

BOOL CGrunt::CommanderShot(INDEX iShot) {
  static constexpr SLONG astWaits[] = {stWaitSecondCommanderShot, stWaitThirdCommanderShot, stWaitFourthCommanderShot,
                                       stWaitFifthCommanderShot, stWaitAfterCommanderShots};
  const CommanderShotRow &cs = acsCommanderShots[iShot];
  FireLaser(PRT_GRUNT_COMMANDER_LASER, agvVariants[GT_COMMANDER].vMuzzle, cs.aHeading, cs.iChannel == 1 ? m_soFire1 : m_soFire2);
  return StartWait(*this, cs.tmAfter >= 0 ? cs.tmAfter : 0.5f * FRnd(), astWaits[iShot]);
}

BOOL CGrunt::CommanderVolleyDone(const CEntityEvent &__eeInput) {
  Return(EEnd());
  return TRUE;
}

// ---- the skeletal grunt

INDEX CGruntKinro::idWound = -1;
INDEX CGruntKinro::idRun = -1;
INDEX CGruntKinro::idIdleAttack = -1;
INDEX CGruntKinro::idFire = -1;
INDEX CGruntKinro::idDeathForward = -1;
INDEX CGruntKinro::idDeathBackward = -1;
INDEX CGruntKinro::idBoxDeath = -1;

CGruntKinro::CGruntKinro() {
  idWound = kinro_GetIDFromStringTable("Grunt_Wound");
  idRun = kinro_GetIDFromStringTable("Grunt_Run");
  idIdleAttack = kinro_GetIDFromStringTable("Grunt_IdleAttack");
  idFire = kinro_GetIDFromStringTable("Grunt_Fire");
  idDeathForward = kinro_GetIDFromStringTable("Grunt_DeathForward");
  idDeathBackward = kinro_GetIDFromStringTable("Grunt_DeathBackward");
  idBoxDeath = kinro_GetIDFromStringTable("Death");
}

// The one-shot animations blend in; the standing and running ones also loop.
namespace {
constexpr ULONG ulKinroOnce = AN_FADEIN;
constexpr ULONG ulKinroLooping = AN_FADEIN | AN_CLEAR | AN_LOOPED;
static_assert(ulKinroOnce == 8 && ulKinroLooping == 11);
}  // namespace

void CGruntKinro::StandingAnim() {
  if (HasModelInstance()) GetModelInstance()->AddAnimation(idIdleAttack, ulKinroLooping, 1, 0, 1);
}

void CGruntKinro::RunningAnim() {
  if (HasModelInstance()) GetModelInstance()->AddAnimation(idRun, ulKinroLooping, 1, 0, 1);
}

INDEX CGruntKinro::AnimForDamage(FLOAT fDamage) {
  if (HasModelInstance()) GetModelInstance()->AddAnimation(idWound, ulKinroOnce, 1, 0, 1);
  return idWound;
}

INDEX CGruntKinro::AnimForDeath() {
  const INDEX idAnim = DamageAlongHeading(*this) < 0 ? idDeathBackward : idDeathForward;
  if (HasModelInstance()) GetModelInstance()->AddAnimation(idAnim, ulKinroOnce, 1, 0, 1);
  return idAnim;
}

FLOAT CGruntKinro::WaitForDust(FLOAT3D &vStretch) {
  vStretch = FLOAT3D(1, 1, 2);
  if (!HasModelInstance()) return -1.0f;
  if (GetModelInstance()->IsAnimationPlaying(idDeathBackward)) return 0.5f;
  if (GetModelInstance()->IsAnimationPlaying(idDeathForward)) return 1.0f;
  return -1.0f;
}

void CGruntKinro::DeathNotify() {
  if (HasModelInstance()) ChangeCollisionBoxIndexWhenPossible(GetModelInstance()->GetColisionBoxIndex(idBoxDeath));
  en_fDensity = 500.0f;
}

// A type the editor does not offer gets no model at all.
BOOL CGruntKinro::Main(const CEntityEvent &__eeInput) {
  InitAsKinroModel();
  SetLivingBody(*this, EPF_WALKER_BREATHING, GetHealth());
  en_tmMaxHoldBreath = 5.0f;
  en_fDensity = 2000.0f;
  if (const GruntVariant *pgv = Variant(m_gtType)) {
    SetKinroModel(pgv->strRdx);
    SetVariantValues();
    if (HasModelInstance()) GetModelInstance()->StretchModel(FLOAT3D(pgv->fStretch, pgv->fStretch, pgv->fStretch));
  }
  ModelChangeNotify();
  StandingAnim();
  EnterMainLoop(*this);
  return TRUE;
}
