/*
 * Runs a gunner that may start asleep, fires long bursts from afar and stings up close. Main sets
 * up body, gun and muzzle light from a common row and the row of its size, then enters the
 * framework's main loop. PreMainLoop holds a sleeper until a trigger or a hit wakes it. Fire and
 * Hit replace the framework's attacks, each a chain of steps joined by timed waits and ended by
 * Done. A burst keeps its state in m_fFireTime, m_iShotToggle, the looping sound and the muzzle
 * flare, so whatever cuts it short has to put out the flare as its normal end does.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Roster/Scorpman.h>
#include <Vorlund/Projectiles/Bullet.h>

using namespace vl::roster;

// Properties and steps are known by the numbers given here, so a new one takes an unused number
// and the existing ones keep theirs. The reserved steps hold their places in the sequence and
// count in the assertion below: 22 named and 3 reserved make 25.
VL_PROPERTIES(CScorpman,
  VL_PROPERTY_ENUM(ScorpmanType, 1, m_smtType, "Type", 'Y', SMT_SOLDIER),
  VL_PROPERTY(INDEX, 2, m_iShotToggle, "", 0, 0),
  VL_PROPERTY(INDEX, 3, m_iReserved, "", 0, 0),
  VL_PROPERTY(FLOAT, 4, m_fFireTime, "", 0, 0.0f),
  VL_PROPERTY(ANIMOBJECT, 5, m_aoLightAnimation, "", 0),
  VL_PROPERTY(BOOL, 6, m_bSleeping, "Sleeping", 'S', FALSE))
VL_COMPONENTS(CScorpman,
  VL_COMPONENT(CLASS, CScorpman::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CScorpman::CLASS_BULLET, "EFNMClasses\\Bullet.ecl"),
  VL_COMPONENT(MODEL, CScorpman::MODEL_SCORPMAN, "EFNMModels\\Enemies\\Scorpman\\Scorpman.mdl"),
  VL_COMPONENT(TEXTURE, CScorpman::TEXTURE_SOLDIER, "EFNMModels\\Enemies\\Scorpman\\Soldier.tex"),
  VL_COMPONENT(TEXTURE, CScorpman::TEXTURE_GENERAL, "EFNMModels\\Enemies\\Scorpman\\General.tex"),
  VL_COMPONENT(MODEL, CScorpman::MODEL_GUN, "EFNMModels\\Enemies\\Scorpman\\Gun.mdl"),
  VL_COMPONENT(MODEL, CScorpman::MODEL_FLARE, "EFNMModels\\Enemies\\Scorpman\\Flare.mdl"),
  VL_COMPONENT(TEXTURE, CScorpman::TEXTURE_GUN, "EFNMModels\\Enemies\\Scorpman\\Gun.tex"),
  VL_COMPONENT(TEXTURE, CScorpman::TEXTURE_SPECULAR, "EFNMModels\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(SOUND, CScorpman::SOUND_IDLE, "EFNMModels\\Enemies\\Scorpman\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CScorpman::SOUND_SIGHT, "EFNMModels\\Enemies\\Scorpman\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CScorpman::SOUND_WOUND, "EFNMModels\\Enemies\\Scorpman\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CScorpman::SOUND_FIRE, "EFNMModels\\Enemies\\Scorpman\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CScorpman::SOUND_KICK, "EFNMModels\\Enemies\\Scorpman\\Sounds\\Kick.wav"),
  VL_COMPONENT(SOUND, CScorpman::SOUND_DEATH, "EFNMModels\\Enemies\\Scorpman\\Sounds\\Death.wav"))
VL_STATES(CScorpman,
  VL_OVERRIDE(Fire, 0x01320000, CEnemyBase::stFire),
  VL_STEP(LockOnBeforeBurst, 0x01320001),
  VL_STEP(StartBurst, 0x01320002),
  VL_STEP(BurstTest, 0x01320003),
  VL_STEP(BurstStep, 0x01320004),
  VL_STEP(EndBurst, 0x01320005),
  VL_STEP(WaitGunLowered, 0x01320006),
  VL_STEP(BurstDone, 0x01320007),
  VL_RESERVED_STEP(0x01320008),
  VL_OVERRIDE(Hit, 0x01320009, CEnemyBase::stHit),
  VL_STEP(WaitSting, 0x0132000a),
  VL_STEP(Sting, 0x0132000b),
  VL_STEP(WaitAfterSting, 0x0132000c),
  VL_STEP(StingDone, 0x0132000d),
  VL_PROCEDURE(Sleep, 0x0132000e),
  VL_STEP(Sleeping, 0x0132000f),
  VL_RESERVED_STEP(0x01320010),
  VL_PROCEDURE(WakeUp, 0x01320011),
  VL_STEP(WaitWakeUp, 0x01320012),
  VL_STEP(Awake, 0x01320013),
  VL_OVERRIDE(PreMainLoop, 0x01320014, CEnemyBase::stPreMainLoop),
  VL_STEP(AwaitSleep, 0x01320015),
  VL_STEP(SleepOver, 0x01320016),
  VL_RESERVED_STEP(0x01320017),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CScorpman, vl::names::Scorpman, "Thumbnails\\Scorpman.tbn")
static_assert(vl_unit_CScorpman::ctProperties == 6 && vl_unit_CScorpman::ctComponents == 15 &&
              vl_unit_CScorpman::ctStates == 25);

// The third value stays in the list although Main turns it into a general, so that a level holding
// it still finds an entry.
VL_ENUM_DESCRIPTOR(ScorpmanType, {SMT_SOLDIER, "Soldier"}, {SMT_GENERAL, "General"}, {SMT_MONSTER, "Obsolete"});
template VL_API void ClearToDefault<ScorpmanType>(ScorpmanType &);

namespace {
// What every size sets up alike: the gun, the speeds, the ranges; it never bursts into gibs.
const Variant vScorpman = {
  .aatAttachments = {{{.iPosition = CScorpman::ATTACH_GUN, .idModel = CScorpman::MODEL_GUN, .idTexture = CScorpman::TEXTURE_GUN}}},
  .speeds = {.walk = 1.5f + Rnd(), .walkRotate = 550 + 20 * Rnd(), .attackRun = 4.5f + 1.5f * Rnd(),
             .attackRotate = 275 + 50 * Rnd(), .closeRun = 4.5f + 1.5f * Rnd(), .closeRotate = 275 + 50 * Rnd()},
  .ranges = {.fAttackDistance = 200, .fCloseDistance = 5, .fStopDistance = 4.5f, .fCloseFireTime = 1, .fIgnoreRange = 350},
  .fBlowUpAmount = 1e10f,
  .ctBodyParts = 30};

// A size: its row, and what its body, gun, burst and sting take from it.
struct ScorpmanSize {
  // Read by Main at set-up and again through RosterVariant whenever the body record, the
  // statistics name or the message is asked for.
  Variant variant = {};
  FLOAT fStretch = 1;
  // In the body's own frame with the stretch already in it, since MuzzlePoint does not scale:
  // 0.375 and 0.6 times the stretch give 0.75 and 1.2 for the soldier at 2, 1.125 and 1.8 for the
  // general at 3. Changing one of these stretches means changing this as well.
  FLOAT3D vMuzzle = FLOAT3D(0, 0, 0);
  // Applied to the gun when the flare is shown, apart from the stretch of the body.
  FLOAT fGunStretch = 1;
  // The full length in seconds; Fire takes this or half of it by the difficulty of the session.
  FLOAT tmBurst = 0;
  FLOAT fBurstWoundDamage = 0;  // what it takes during a burst before it flinches
  FLOAT fStingDamage = 0;
};
// Has to stand before the table, which copies it while the file's objects are being constructed in
// order.
const CTFileName fnmGeneral = "Data\\Messages\\Enemies\\ScorpmanGeneral.txt";
// Size picks rows by position: soldier, general, monster. The rows leave out what vScorpman gives,
// and their ranges name only the fire time, so the shared distances survive the second set-up.
const ScorpmanSize assSizes[] = {
  {.variant = {.idTexture = CScorpman::TEXTURE_SOLDIER,
               .fHealth = 300,
               .fScore = 1000,
               .ranges = {.fAttackFireTime = 0.5f},
               .fWoundDamage = 200,
               .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 1000, .eil_afSourceOffset = {0, 3.2f, 0},
                          .eil_afTargetOffset = {0, 2, 0}},
               .strStatistics = " Soldier",
               .fnmMessage = "Data\\Messages\\Enemies\\ScorpmanSoldier.txt"},
   .fStretch = 2,
   .vMuzzle = FLOAT3D(0.75f, 1.2f, 0),
   .fGunStretch = 2,
   .tmBurst = 2,
   .fBurstWoundDamage = 50,
   .fStingDamage = 20},
  {.variant = {.idTexture = CScorpman::TEXTURE_GENERAL,
               .fHealth = 600,
               .fScore = 5000,
               .ranges = {.fAttackFireTime = 2},
               .fWoundDamage = 400,
               .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 1500, .eil_afSourceOffset = {0, 4.8f, 0},
                          .eil_afTargetOffset = {0, 3, 0}},
               .strStatistics = " General",
               .fnmMessage = fnmGeneral},
   .fStretch = 3,
   .vMuzzle = FLOAT3D(1.125f, 1.8f, 0),
   .fGunStretch = 3,
   .tmBurst = 4,
   .fBurstWoundDamage = 100,
   .fStingDamage = 40},
  // A placed monster lives as a general, so it sets nothing up; only a "Type" set to it later reads it.
  {.variant = {.eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 2000, .eil_afSourceOffset = {0, 6.4f, 0},
                          .eil_afTargetOffset = {0, 4, 0}},
               .strStatistics = " Monster",
               .fnmMessage = fnmGeneral},
   .fStretch = 3,
   .vMuzzle = FLOAT3D(1.5f, 2.4f, 0),
   .fGunStretch = 4,
   .tmBurst = 8,
   .fBurstWoundDamage = 200,
   .fStingDamage = 80},
};
// A type outside the three reads the soldier's row instead of going past the table.
const ScorpmanSize &Size(ScorpmanType smt) { return assSizes[smt == SMT_GENERAL ? 1 : smt == SMT_MONSTER ? 2 : 0]; }

// One death animation serves both directions, and having no weak form it plays for light hits too.
// The fighting stance is not given, so the base's is used.
const Look lookScorpman = {
  .gait = {.iStand = CScorpman::ANIM_STAND, .iWalk = CScorpman::ANIM_WALK, .iRun = CScorpman::ANIM_WALK,
           .iRotate = CScorpman::ANIM_WALK},
  .wounds = {CScorpman::ANIM_WOUND1, CScorpman::ANIM_WOUND2, CScorpman::ANIM_WOUND3},
  .deaths = {.iFront = CScorpman::ANIM_DEATH, .iBack = CScorpman::ANIM_DEATH},
  .adDust = {{{.iAnim = CScorpman::ANIM_DEATH, .tmDust = 1.3f, .vStretch = FLOAT3D(1.5f, 1.5f, 1.5f)}}},
  .voice = {.idIdle = CScorpman::SOUND_IDLE, .idSight = CScorpman::SOUND_SIGHT, .idWound = CScorpman::SOUND_WOUND,
            .idDeath = CScorpman::SOUND_DEATH},
  .iCorpseBox = 1};

// The burst turns to a target more than this far off its heading, fast.
constexpr ANGLE aAimedCone = 5.0f;
// In degrees per second: a step of 0.1 s allows 400 degrees, more than any heading error, so the
// turn need not take several steps.
constexpr ANGLE aBurstTurnSpeed = 4000.0f;
// Every second step fires, so a burst of 2 seconds has about 20 steps and 10 bullets, some 30
// damage if all hit.
constexpr FLOAT tmBurstStep = 0.1f;
// Each bullet: its damage, and a point this far along the line to the target, spread this much.
constexpr FLOAT fBulletDamage = 3.0f;
// The spread belongs to this distance and shrinks nearer the gun: 10 at 250 is about 1 at 25.
constexpr FLOAT fBulletRange = 250.0f;
constexpr FLOAT fBulletJitter = 10.0f;
// The light of the muzzle: not casting shadows, dynamic; a grey point.
constexpr ULONG ulMuzzleLight = LSF_NOSHADOW | LSF_DYNAMIC;
static_assert(ulMuzzleLight == 0xA0);
constexpr const char *strLightAnimation = "Animations\\BasicEffects.ani";
}  // namespace

// ---- its records, and the operations that differ

const Look &CScorpman::RosterLook() const { return lookScorpman; }
// Gives the row of the size alone; the values of vScorpman are used only by Main.
const Variant &CScorpman::RosterVariant() const { return Size(m_smtType).variant; }

// The light is not saved: it is made again for the loaded light animation.
void CScorpman::Read_t(CTStream *istr) {
  CEnemyBase::Read_t(istr);
  // Follows the base's read, which brings back the light animation the source points to.
  SetupLightSource();
}

// The flare and the sounds are first needed in the middle of play; loading them here avoids a halt
// at the first burst or cry.
void CScorpman::Precache() {
  CEnemyBase::Precache();
  PrecacheModel(MODEL_FLARE);
  for (SLONG sl : {SOUND_IDLE, SOUND_SIGHT, SOUND_WOUND, SOUND_FIRE, SOUND_KICK, SOUND_DEATH}) PrecacheSound(sl);
}

// A predictor is a temporary copy of the entity and offers no light, so the muzzle does not light
// the scene twice.
CLightSource *CScorpman::GetLightSource() { return (GetFlags() & ENF_PREDICTOR) ? nullptr : &m_lsLightSource; }

CTString CScorpman::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  // Close-range damage is what the sting deals; any other last hit is put down to the gun.
  if (eDeath.eLastDamage.dmtType == DMT_CLOSERANGE) return KillText(TRANS("%s was stabbed by an Arachnoid"), strPlayerName);
  return KillText(TRANS("An Arachnoid poured lead into %s"), strPlayerName);
}

BOOL CScorpman::ForcesCannonballToExplode() {
  return m_smtType == SMT_SOLDIER ? CEnemyBase::ForcesCannonballToExplode() : TRUE;
}

// A flinch can break off a burst before EndBurst runs, so the flare, the spinning gun and the
// light are put back here. The looping fire sound shares its sound object with the voice, where a
// cry replaces it.
INDEX CScorpman::AnimForDamage(FLOAT fDamage) {
  const INDEX iAnim = Base::AnimForDamage(fDamage);
  HideMuzzleFlare();
  return iAnim;
}

// As with a wound, a death in the middle of a burst would otherwise leave the flare on the
// corpse's gun.
INDEX CScorpman::AnimForDeath() {
  const INDEX iAnim = Base::AnimForDeath();
  HideMuzzleFlare();
  return iAnim;
}

// The body stays as solid as the living one until it dissolves.
void CScorpman::DeathNotify() {
  Base::DeathNotify();
  // Comes after the base's form, which asks for the corpse's collision box, so these flags are the
  // ones that stay.
  SetCollisionFlags(ECF_MODEL);
}

void CScorpman::EnemyPostInit() { CarryFar({&m_soSound}); }

// The source holds the addresses of this entity and of its light animation, which is why it is
// built for each object and again after loading. The animation may get its data later, since only
// its address is taken here.
void CScorpman::SetupLightSource() {
  CLightSource lsNew;
  lsNew.ls_ulFlags = ulMuzzleLight;
  lsNew.ls_rHotSpot = 2.0f;
  lsNew.ls_rFallOff = 8.0f;
  lsNew.ls_colColor = 0x80808000;
  lsNew.ls_plftLensFlare = nullptr;
  lsNew.ls_ubPolygonalMask = 0;
  lsNew.ls_paoLightAnimation = &m_aoLightAnimation;
  lsNew.ls_penEntity = this;
  m_lsLightSource.SetLightSource(lsNew);
}

void CScorpman::PlayLightAnim(INDEX iAnim, ULONG ulFlags) {
  // The animation has no data when Main could not load its file; the enemy then goes on without
  // flicker.
  if (m_aoLightAnimation.GetData() != nullptr) m_aoLightAnimation.PlayAnim(iAnim, ulFlags);
}

// The light is started before the gun is looked up, so it works even when the model has no gun.
// The flare hangs on the gun's model, not on the body's.
void CScorpman::ShowMuzzleFlare() {
  PlayLightAnim(LIGHT_ANIM_FIRE, AOF_LOOPING);
  CAttachmentModelObject *pamoGun = GetModelObject() != nullptr ? GetModelObject()->GetAttachmentModel(ATTACH_GUN) : nullptr;
  if (pamoGun == nullptr) return;
  CModelObject &moGun = pamoGun->amo_moModelObject;
  moGun.PlayAnim(GUN_ANIM_SPIN, AOF_LOOPING);
  AddAttachmentToModel(this, moGun, ATTACH_FLARE, MODEL_FLARE, TEXTURE_GUN, 0, 0, 0);
  const FLOAT fGun = Size(m_smtType).fGunStretch;
  // After the flare is attached, so that the stretch reaches it along with the gun; attached
  // later, it would keep its own size.
  moGun.StretchModel(FLOAT3D(fGun, fGun, fGun));
}

// The counterpart of ShowMuzzleFlare, called at the end of a burst but also from Main and on
// wounds and death, when there may be no flare to remove.
void CScorpman::HideMuzzleFlare() {
  PlayLightAnim(LIGHT_ANIM_OUT, AOF_ONCE);
  CAttachmentModelObject *pamoGun = GetModelObject() != nullptr ? GetModelObject()->GetAttachmentModel(ATTACH_GUN) : nullptr;
  if (pamoGun == nullptr) return;
  pamoGun->amo_moModelObject.PlayAnim(GUN_ANIM_IDLE, AOF_LOOPING);
  RemoveAttachmentFromModel(pamoGun->amo_moModelObject, ATTACH_FLARE);
}

FLOAT3D CScorpman::MuzzlePoint() {
  // The offset is turned with the body before it is added, so the point stays at the gun whichever
  // way the body faces.
  return GetPlacement().pl_PositionVector + GetRotationMatrix() * Size(m_smtType).vMuzzle;
}

// Models do not block it: only the world hides the target from the gun.
BOOL CScorpman::IsFireLineClear() {
  FLOAT3D vEyes, vTarget;
  GetPositionCastRay(this, m_penEnemy, vEyes, vTarget);
  // The ray starts at the muzzle, as the bullets do, and not at the eyes, of which only the call
  // above has use: a wall that covers the gun alone still holds the fire.
  CCastRay cr(this, MuzzlePoint(), vTarget);
  cr.cr_ttHitModels = CCastRay::TT_NONE;
  GetWorld()->CastRay(cr);
  return cr.cr_penHit == nullptr;
}

void CScorpman::FireBullet() {
  // The toggle runs 1, 0, 1, 0 from the 0 that StartBurst sets: the first step of a burst does not
  // fire, the second does, and so on.
  m_iShotToggle++;
  if (m_iShotToggle > 1) m_iShotToggle = 0;
  if (m_iShotToggle == 1) return;
  CEntity *penBullet = CreateEntity(CPlacement3D(MuzzlePoint(), GetPlacement().pl_OrientationAngle), CLASS_BULLET);
  CBullet *pbu = vl::OfClass<CBullet>(penBullet);
  if (pbu == nullptr) return;
  EBulletInit eInit;
  eInit.penOwner = this;
  eInit.fDamage = fBulletDamage;
  pbu->Initialize(eInit);
  // The order matters: the aim is set, the spread then moves it, and only then is the bullet
  // launched. The shot is settled within this call, so the entity is destroyed at once and none is
  // left flying.
  pbu->CalcTarget(m_penEnemy, fBulletRange);
  pbu->CalcJitterTarget(fBulletJitter);
  pbu->LaunchBullet(TRUE, TRUE, TRUE);
  pbu->DestroyBullet();
}

// One step of the burst: it fires, then sets the turn for the time until the next step. It reads
// the enemy's placement unchecked, so BurstTest makes sure there is an enemy first.
void CScorpman::BurstTick() {
  AddToFuss();
  FireBullet();
  m_vDesiredPosition = m_penEnemy->GetPlacement().pl_PositionVector;
  // It stands while firing; the desired position only gives it something to turn to.
  m_fMoveSpeed = 0;
  // The test takes a cosine: a target 3 degrees off the heading is inside and stops the turn, one
  // 20 degrees off starts it. The bullet has already gone towards the target in either case.
  if (IsInPlaneFrustum(m_penEnemy, Cos(aAimedCone))) {
    m_aRotateSpeed = 0;
    // The no-restart form lets the animation run on over successive steps instead of beginning
    // again ten times a second.
    StartModelAnim(ANIM_FIRE_AIMED, AOF_LOOPING_FORM);
  } else {
    m_aRotateSpeed = aBurstTurnSpeed;
    StartModelAnim(ANIM_FIRE_TURNING, AOF_LOOPING_FORM);
  }
  SetDesiredMovement();
}

// ---- states

BOOL CScorpman::Main(const CEntityEvent &__eeInput) {
  // Has to come before the row is chosen, because the monster's row gives no texture, health or
  // score.
  if (m_smtType == SMT_MONSTER) m_smtType = SMT_GENERAL;
  const ScorpmanSize &ss = Size(m_smtType);
  // Makes the entity a model first; the model, textures and attachments below need that.
  InitBody(EPF_WALKER_BREATHING);
  en_tmMaxHoldBreath = 25.0f;
  en_fDensity = 3000.0f;
  SetModel(MODEL_SCORPMAN);
  // The shared row goes first and the size's row on top of it. For a soldier the attack distance
  // of 200 comes from the first and the fire time of 0.5 from the second, and the six speeds are
  // drawn once, in the first.
  SetUpVariant(vScorpman);
  SetUpVariant(ss.variant);
  if (CModelObject *pmo = GetModelObject()) pmo->mo_toSpecular.SetData(GetTextureDataForComponent(TEXTURE_SPECULAR));
  // After the rows, so that the gun is already attached and grows with the body.
  StretchBody(ss.fStretch);
  SizeModel();
  SetupLightSource();
  try {
    m_aoLightAnimation.SetData_t(CTFileName(strLightAnimation));
  } catch (const CEngineError &err) {
    // A missing animation file is reported but does not stop the set-up.
    WarningMessage(TRANS("Cannot load Animations\\BasicEffects.ani: %s"), err.what());
  }
  // Needs the gun attached and the light animation loaded: it starts the gun's idle animation and
  // the light's dark one.
  HideMuzzleFlare();
  EnterMainLoop();
  return TRUE;
}

// ---- asleep until triggered or hurt

BOOL CScorpman::PreMainLoop(const CEntityEvent &__eeInput) {
  if (!m_bSleeping) return vl::Done(*this);
  // Cleared before the sleep begins, so a later pass through here, from a saved game too, does not
  // put it to sleep again.
  m_bSleeping = FALSE;
  return vl::WaitForEvents(*this, stAwaitSleep);
}

// Killed while asleep or waking, it dies through the framework.
BOOL CScorpman::AwaitSleep(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EDeath>()) {
    Jump(CEnemyBase::stDie, FALSE, __eeInput);
    return TRUE;
  }
  // On entry this calls Sleep, which hands over to Sleeping and WakeUp by jumps; the Done in Awake
  // ends the whole call and leads to SleepOver.
  return vl::CallThen(*this, __eeInput, stSleep, stSleepOver);
}

BOOL CScorpman::SleepOver(const CEntityEvent &__eeInput) { return vl::Done(*this); }

BOOL CScorpman::Sleep(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_SLEEP, AOF_LOOPING);
  return vl::WaitForEvents(*this, stSleeping);
}

// Sight, noises, touches and the watcher do not reach a sleeping scorpman: it takes every event, and
// only a trigger or a hit wakes it.
BOOL CScorpman::Sleeping(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    // Whoever set off the trigger becomes its target. A hit wakes it without choosing one here.
    SetTargetSoft(__eeInput.As<ETrigger>().penCaused);
    Jump(stWakeUp, TRUE, EVoid());
  } else if (__eeInput.Is<EDamage>()) {
    Jump(stWakeUp, TRUE, EVoid());
  }
  return TRUE;
}

BOOL CScorpman::WakeUp(const CEntityEvent &__eeInput) {
  SightSound();
  StartModelAnim(ANIM_WAKE_UP, AOF_ONCE);
  // Reads the length of the animation playing now, so it has to follow the start of the waking
  // one.
  return vl::WaitFor(*this, GetCurrentAnimLength(), stWaitWakeUp);
}

BOOL CScorpman::WaitWakeUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAwake); }

// Waking fires the death target, as dying does later; a level may count on the first.
BOOL CScorpman::Awake(const CEntityEvent &__eeInput) {
  SendToTarget(m_penDeathTarget, m_eetDeathType, nullptr);
  return vl::Done(*this);
}

// ---- the burst: lock on, fire for its length while turning to the target, lower the gun

BOOL CScorpman::Fire(const CEntityEvent &__eeInput) {
  // Without a clear line the attack ends at once, before the gun is raised, and the time of the
  // next shot is left as it was.
  if (!IsFireLineClear()) return vl::Done(*this);
  const ScorpmanSize &ss = Size(m_smtType);
  // Lower than the usual threshold, so fire can break up a burst: a soldier flinches after 50
  // instead of 200.
  m_fWoundDamageLeft = ss.fBurstWoundDamage;
  // Holds a length for now; StartBurst turns it into the moment the burst ends.
  m_fFireTime = BySession(SES_ABOVE_EASY, ss.tmBurst, ss.tmBurst / 2);
  StartModelAnim(ANIM_RAISE_GUN, AOF_ONCE);
  // The time to keep turning to the enemy before firing: the raising of the gun plus 0.5 to about
  // 0.83 seconds, which gives the target a warning of varying length.
  m_fLockOnEnemyTime = GetAnimLength(ANIM_RAISE_GUN) + 0.5f + FRnd() / 3.0f;
  return vl::GoOn(*this, stLockOnBeforeBurst);
}

BOOL CScorpman::LockOnBeforeBurst(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, CEnemyBase::stLockOnEnemy, stStartBurst);
}

BOOL CScorpman::StartBurst(const CEntityEvent &__eeInput) {
  m_iReserved = 0;
  // From here on an end time: a length of 2 added at time 100 ends the burst at 102. Adding it
  // here and not in Fire keeps the lock-on from eating into the burst.
  m_fFireTime += (FLOAT)_pTimer->CurrentTick();
  m_iShotToggle = 0;
  // Loops until EndBurst stops it or another sound takes the same sound object.
  PlaySound(m_soSound, SOUND_FIRE, SOF_LOOP_3D);
  ShowMuzzleFlare();
  return vl::GoOn(*this, stBurstTest);
}

// The burst ends when its time is up, and early when it has no target any more (a game saved while it
// fired at a player who has since left loads without one).
BOOL CScorpman::BurstTest(const CEntityEvent &__eeInput) {
  if (_pTimer->CurrentTick() >= m_fFireTime || m_penEnemy == nullptr) return vl::GoOn(*this, stEndBurst);
  // Set to the same length as the wait below, so that the movement BurstTick asks for covers the
  // time to the next step.
  m_fMoveFrequency = tmBurstStep;
  BurstTick();
  return vl::WaitFor(*this, tmBurstStep, stBurstStep);
}

// Closes the loop: each timer leads back to BurstTest, which fires again or ends the burst.
BOOL CScorpman::BurstStep(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stBurstTest); }

BOOL CScorpman::EndBurst(const CEntityEvent &__eeInput) {
  // The looping sound would not end by itself.
  m_soSound.Stop();
  HideMuzzleFlare();
  // The pause counts from the end of the firing and includes the lowering of the gun. It is 1 to
  // 1.33 times the fire time: 0.5 to 0.67 seconds for a soldier, 2 to 2.67 for a general.
  m_fShootTime = (FLOAT)(_pTimer->CurrentTick() + (1.0f + FRnd() / 3.0f) * m_fAttackFireTime);
  StartModelAnim(ANIM_LOWER_GUN, AOF_ONCE);
  return vl::WaitFor(*this, GetAnimLength(ANIM_LOWER_GUN), stWaitGunLowered);
}

BOOL CScorpman::WaitGunLowered(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stBurstDone); }

BOOL CScorpman::BurstDone(const CEntityEvent &__eeInput) {
  // The target may change only here, after the gun is down, and not during the burst.
  MaybeSwitchToAnotherPlayer();
  return vl::Done(*this);
}

// ---- the sting: the kick sounds whether or not it reaches

BOOL CScorpman::Hit(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_STING, AOF_ONCE);
  // Half a second passes before the stinger lands, and the reach is tested only then, so a target
  // that has moved away in time is not hurt.
  return vl::WaitFor(*this, 0.5f, stWaitSting);
}

BOOL CScorpman::WaitSting(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSting); }

BOOL CScorpman::Sting(const CEntityEvent &__eeInput) {
  PlaySound(m_soSound, SOUND_KICK, SOF_ONCE_3D);
  // The enemy may be gone after the wait, hence the null test. The reach is the close distance, 5
  // from the shared row, and exactly 5 is out of it.
  if (m_penEnemy != nullptr && CalcDist(m_penEnemy) < m_fCloseDistance) {
    const FLOAT3D vDelta = CalcDelta(m_penEnemy);
    const FLOAT fLength = vDelta.Length();
    // With both at the same point the delta has no length and cannot be divided by it; the blow
    // then goes along the heading.
    const FLOAT3D vDirection = fLength > 0 ? vDelta / fLength : Facing();
    InflictDirectDamage(m_penEnemy, this, DMT_CLOSERANGE, Size(m_smtType).fStingDamage, FLOAT3D(0, 0, 0), vDirection);
  }
  // Hit or miss, the attack lasts 0.3 seconds more, 0.8 in all.
  return vl::WaitFor(*this, 0.3f, stWaitAfterSting);
}

BOOL CScorpman::WaitAfterSting(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStingDone); }

BOOL CScorpman::StingDone(const CEntityEvent &__eeInput) {
  // As after a burst, the choice of a nearer player waits until the attack is over.
  MaybeSwitchToAnotherPlayer();
  return vl::Done(*this);
}
