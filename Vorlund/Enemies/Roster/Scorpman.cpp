#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Roster/Scorpman.h>
#include <Vorlund/Projectiles/Bullet.h>

using namespace vl::roster;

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
  VL_STEP(Reserved_0x08, 0x01320008),
  VL_OVERRIDE(Hit, 0x01320009, CEnemyBase::stHit),
  VL_STEP(WaitSting, 0x0132000a),
  VL_STEP(Sting, 0x0132000b),
  VL_STEP(WaitAfterSting, 0x0132000c),
  VL_STEP(StingDone, 0x0132000d),
  VL_PROCEDURE(Sleep, 0x0132000e),
  VL_STEP(Sleeping, 0x0132000f),
  VL_STEP(Reserved_0x10, 0x01320010),
  VL_PROCEDURE(WakeUp, 0x01320011),
  VL_STEP(WaitWakeUp, 0x01320012),
  VL_STEP(Awake, 0x01320013),
  VL_OVERRIDE(PreMainLoop, 0x01320014, CEnemyBase::stPreMainLoop),
  VL_STEP(AwaitSleep, 0x01320015),
  VL_STEP(SleepOver, 0x01320016),
  VL_STEP(Reserved_0x17, 0x01320017),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CScorpman, vl::names::Scorpman, "Thumbnails\\Scorpman.tbn")
static_assert(vl_unit_CScorpman::ctProperties == 6 && vl_unit_CScorpman::ctComponents == 15 &&
              vl_unit_CScorpman::ctStates == 25);

VL_ENUM_DESCRIPTOR(ScorpmanType, {SMT_SOLDIER, "Soldier"}, {SMT_GENERAL, "General"}, {SMT_MONSTER, "Obsolete"});
template VL_API void ClearToDefault<ScorpmanType>(ScorpmanType &);

namespace {
// The three sizes; a placed monster lives as a general, so its set-up values are never read.
struct ScorpmanSize {
  SLONG slTexture;
  FLOAT fHealth;
  FLOAT fWoundDamage;
  FLOAT fScore;
  FLOAT fAttackFireTime;
  FLOAT fStretch;
  EntityInfo eiBody;
  FLOAT3D vMuzzle;
  FLOAT fGunStretch;
  FLOAT tmBurst;
  FLOAT fBurstWoundDamage;  // what it takes during a burst before it flinches
  FLOAT fStingDamage;
  const char *strStatistics;
  const char *strMessage;
};
ScorpmanSize assSizes[] = {
  {CScorpman::TEXTURE_SOLDIER, 300, 200, 1000, 0.5f, 2, {EIBT_FLESH, 1000, {0, 3.2f, 0}, {0, 2, 0}},
   FLOAT3D(0.75f, 1.2f, 0), 2, 2, 50, 20, " Soldier", "Data\\Messages\\Enemies\\ScorpmanSoldier.txt"},
  {CScorpman::TEXTURE_GENERAL, 600, 400, 5000, 2, 3, {EIBT_FLESH, 1500, {0, 4.8f, 0}, {0, 3, 0}},
   FLOAT3D(1.125f, 1.8f, 0), 3, 4, 100, 40, " General", "Data\\Messages\\Enemies\\ScorpmanGeneral.txt"},
  {CScorpman::TEXTURE_GENERAL, 600, 400, 5000, 2, 3, {EIBT_FLESH, 2000, {0, 6.4f, 0}, {0, 4, 0}},
   FLOAT3D(1.5f, 2.4f, 0), 4, 8, 200, 80, " Monster", "Data\\Messages\\Enemies\\ScorpmanGeneral.txt"},
};
ScorpmanSize &Size(ScorpmanType smt) { return assSizes[smt == SMT_GENERAL ? 1 : smt == SMT_MONSTER ? 2 : 0]; }

const Speeds spScorpman = {{1.5f, 1}, {550, 20}, {4.5f, 1.5f}, {275, 50}, {4.5f, 1.5f}, {275, 50}};
const Ranges rgScorpman = {200, 5, 4.5f, 0, 1, 350};
// The burst turns to a target more than this far off its heading, fast.
constexpr ANGLE aAimedCone = 5.0f;
constexpr ANGLE aBurstTurnSpeed = 4000.0f;
constexpr FLOAT tmBurstStep = 0.1f;
// Each bullet: its damage, and a point this far along the line to the target, spread this much.
constexpr FLOAT fBulletDamage = 3.0f;
constexpr FLOAT fBulletRange = 250.0f;
constexpr FLOAT fBulletJitter = 10.0f;
// The light of the muzzle: not casting shadows, dynamic; a grey point.
static_assert((LSF_NOSHADOW | LSF_DYNAMIC) == 0xA0);
constexpr const char *strLightAnimation = "Animations\\BasicEffects.ani";
constexpr FLOAT afPost3D[] = {160, 50, 1, 1};
}  // namespace

// ---- the operations it overrides

// The light is not saved: it is made again for the loaded light animation.
void CScorpman::Read_t(CTStream *istr) {
  CEnemyBase::Read_t(istr);
  SetupLightSource();
}

void CScorpman::Precache() {
  CEnemyBase::Precache();
  PrecacheModel(MODEL_FLARE);
  for (SLONG sl : {SOUND_IDLE, SOUND_SIGHT, SOUND_WOUND, SOUND_FIRE, SOUND_KICK, SOUND_DEATH}) PrecacheSound(sl);
}

CLightSource *CScorpman::GetLightSource() { return (GetFlags() & ENF_PREDICTOR) ? nullptr : &m_lsLightSource; }

void CScorpman::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                              const FLOAT3D &vDirection) {
  if (IsHitOfOwnClass(*this, penInflictor)) return;
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

void *CScorpman::GetEntityInfo() { return &Size(m_smtType).eiBody; }

BOOL CScorpman::FillEntityStatistics(CEntityStatistics *pes) {
  CEnemyBase::FillEntityStatistics(pes);
  pes->es_strName += Size(m_smtType).strStatistics;
  return TRUE;
}

CTString CScorpman::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  CTString str;
  if (eDeath.eLastDamage.dmtType == DMT_CLOSERANGE) str.PrintF(TRANS("%s was stabbed by an Arachnoid"), strPlayerName.c_str());
  else str.PrintF(TRANS("An Arachnoid poured lead into %s"), strPlayerName.c_str());
  return str;
}

BOOL CScorpman::ForcesCannonballToExplode() {
  return m_smtType == SMT_SOLDIER ? CEnemyBase::ForcesCannonballToExplode() : TRUE;
}

const CTFileName &CScorpman::GetComputerMessageName() const {
  static const CTFileName fnmSoldier(assSizes[0].strMessage), fnmGeneral(assSizes[1].strMessage);
  return m_smtType == SMT_SOLDIER ? fnmSoldier : fnmGeneral;
}

void CScorpman::StandingAnim() { StartModelAnim(ANIM_STAND, AOF_LOOPING_FORM); }
void CScorpman::WalkingAnim() { StartModelAnim(ANIM_WALK, AOF_LOOPING_FORM); }
void CScorpman::RunningAnim() { StartModelAnim(ANIM_WALK, AOF_LOOPING_FORM); }
void CScorpman::RotatingAnim() { StartModelAnim(ANIM_WALK, AOF_LOOPING_FORM); }

INDEX CScorpman::AnimForDamage(FLOAT fDamage) {
  const INDEX iAnim = ANIM_WOUND1 + (INDEX)(IRnd() % 3);
  StartModelAnim(iAnim, AOF_ONCE);
  HideMuzzleFlare();
  return iAnim;
}

INDEX CScorpman::AnimForDeath() {
  StartModelAnim(ANIM_DEATH, AOF_ONCE);
  HideMuzzleFlare();
  return ANIM_DEATH;
}

FLOAT CScorpman::WaitForDust(FLOAT3D &vStretch) {
  if (GetModelObject() == nullptr || GetModelObject()->GetAnim() != ANIM_DEATH) return -1.0f;
  vStretch = FLOAT3D(1.5f, 1.5f, 1.5f);
  return 1.3f;
}

// The body stays as solid as the living one until it dissolves.
void CScorpman::DeathNotify() {
  ChangeCollisionBoxIndexWhenPossible(1);
  SetCollisionFlags(ECF_MODEL);
}

void CScorpman::IdleSound() { PlaySound(m_soSound, SOUND_IDLE, SOF_ONCE_3D); }
void CScorpman::SightSound() { PlaySound(m_soSound, SOUND_SIGHT, SOF_ONCE_3D); }
void CScorpman::WoundSound() { PlaySound(m_soSound, SOUND_WOUND, SOF_ONCE_3D); }
void CScorpman::DeathSound() { PlaySound(m_soSound, SOUND_DEATH, SOF_ONCE_3D); }

void CScorpman::EnemyPostInit() { m_soSound.Set3DParameters(afPost3D[0], afPost3D[1], afPost3D[2], afPost3D[3]); }

void CScorpman::SetupLightSource() {
  CLightSource lsNew;
  lsNew.ls_ulFlags = LSF_NOSHADOW | LSF_DYNAMIC;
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
  if (m_aoLightAnimation.GetData() != nullptr) m_aoLightAnimation.PlayAnim(iAnim, ulFlags);
}

void CScorpman::ShowMuzzleFlare() {
  PlayLightAnim(LIGHT_ANIM_FIRE, AOF_LOOPING);
  CAttachmentModelObject *pamoGun = GetModelObject() != nullptr ? GetModelObject()->GetAttachmentModel(ATTACH_GUN) : nullptr;
  if (pamoGun == nullptr) return;
  CModelObject &moGun = pamoGun->amo_moModelObject;
  moGun.PlayAnim(GUN_ANIM_SPIN, AOF_LOOPING);
  AddAttachmentToModel(this, moGun, ATTACH_FLARE, MODEL_FLARE, TEXTURE_GUN, 0, 0, 0);
  const FLOAT fGun = Size(m_smtType).fGunStretch;
  moGun.StretchModel(FLOAT3D(fGun, fGun, fGun));
}

void CScorpman::HideMuzzleFlare() {
  PlayLightAnim(LIGHT_ANIM_OUT, AOF_ONCE);
  CAttachmentModelObject *pamoGun = GetModelObject() != nullptr ? GetModelObject()->GetAttachmentModel(ATTACH_GUN) : nullptr;
  if (pamoGun == nullptr) return;
  pamoGun->amo_moModelObject.PlayAnim(GUN_ANIM_IDLE, AOF_LOOPING);
  RemoveAttachmentFromModel(pamoGun->amo_moModelObject, ATTACH_FLARE);
}

FLOAT3D CScorpman::MuzzlePoint() {
  return GetPlacement().pl_PositionVector + GetRotationMatrix() * Size(m_smtType).vMuzzle;
}

// Models do not block it: only the world hides the target from the gun.
BOOL CScorpman::IsFireLineClear() {
  FLOAT3D vEyes, vTarget;
  GetPositionCastRay(this, m_penEnemy, vEyes, vTarget);
  CCastRay cr(this, MuzzlePoint(), vTarget);
  cr.cr_ttHitModels = CCastRay::TT_NONE;
  GetWorld()->CastRay(cr);
  return cr.cr_penHit == nullptr;
}

void CScorpman::FireBullet() {
  m_iShotToggle++;
  if (m_iShotToggle > 1) m_iShotToggle = 0;
  if (m_iShotToggle == 1) return;
  CEntity *penBullet = CreateEntity(CPlacement3D(MuzzlePoint(), GetPlacement().pl_OrientationAngle), CLASS_BULLET);
  auto *pbu = dynamic_cast<CBullet *>(penBullet);
  if (pbu == nullptr) return;
  EBulletInit eInit;
  eInit.penOwner = this;
  eInit.fDamage = fBulletDamage;
  pbu->Initialize(eInit);
  pbu->CalcTarget(m_penEnemy, fBulletRange);
  pbu->CalcJitterTarget(fBulletJitter);
  pbu->LaunchBullet(TRUE, TRUE, TRUE);
  pbu->DestroyBullet();
}

// ---- states

BOOL CScorpman::Main(const CEntityEvent &__eeInput) {
  if (m_smtType == SMT_MONSTER) m_smtType = SMT_GENERAL;
  const ScorpmanSize &ss = Size(m_smtType);
  InitBody(*this, EPF_WALKER_BREATHING, ss.fHealth);
  en_tmMaxHoldBreath = 25.0f;
  en_fDensity = 3000.0f;
  SetModel(MODEL_SCORPMAN);
  SetModelMainTexture(ss.slTexture);
  if (CModelObject *pmo = GetModelObject()) pmo->mo_toSpecular.SetData(GetTextureDataForComponent(TEXTURE_SPECULAR));
  m_fWoundThreshold = ss.fWoundDamage;
  // It never bursts into gibs.
  m_fBlowUpLimit = 1e10f;
  m_iDebrisCount = 30;
  SetRanges(*this, rgScorpman);
  m_fAttackFireTime = ss.fAttackFireTime;
  m_iScore = ss.fScore;
  AddAttachments(*this, {{ATTACH_GUN, MODEL_GUN, TEXTURE_GUN}});
  StretchBody(*this, ss.fStretch);
  SetSpeeds(*this, spScorpman);
  SizeModel();
  SetupLightSource();
  try {
    m_aoLightAnimation.SetData_t(CTFileName(strLightAnimation));
  } catch (const CEngineError &err) {
    WarningMessage(TRANS("Cannot load Animations\\BasicEffects.ani: %s"), err.what());
  }
  HideMuzzleFlare();
  EnterMainLoop(*this);
  return TRUE;
}

// ---- asleep until triggered or hurt

BOOL CScorpman::PreMainLoop(const CEntityEvent &__eeInput) {
  if (!m_bSleeping) {
    Return(EReturn());
    return TRUE;
  }
  m_bSleeping = FALSE;
  SetTimerAt(-1.0);
  Jump(stAwaitSleep, FALSE, EBegin());
  return TRUE;
}

BOOL CScorpman::AwaitSleep(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: Call(stSleep, TRUE, EVoid()); return TRUE;
    case EVENTCODE_EReturn: Jump(stSleepOver, FALSE, EInternal()); return TRUE;
    case EVENTCODE_EDeath: Jump(CEnemyBase::stDie, FALSE, __eeInput); return TRUE;
    default: return FALSE;
  }
}

BOOL CScorpman::SleepOver(const CEntityEvent &__eeInput) {
  Return(EReturn());
  return TRUE;
}

// Sight, noises, touches and the watcher do not reach a sleeping scorpman.
BOOL CScorpman::Sleep(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_SLEEP, AOF_LOOPING);
  SetTimerAt(-1.0);
  Jump(stSleeping, FALSE, EBegin());
  return TRUE;
}

BOOL CScorpman::Sleeping(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case ETrigger::Code:
      SetTargetSoft(__eeInput.As<ETrigger>().penCaused);
      Jump(stWakeUp, TRUE, EVoid());
      return TRUE;
    case EVENTCODE_EDamage: Jump(stWakeUp, TRUE, EVoid()); return TRUE;
    default: return TRUE;
  }
}

BOOL CScorpman::WakeUp(const CEntityEvent &__eeInput) {
  SightSound();
  StartModelAnim(ANIM_WAKE_UP, AOF_ONCE);
  return StartWait(*this, GetCurrentAnimLength(), stWaitWakeUp);
}

BOOL CScorpman::WaitWakeUp(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stAwake); }

// Waking fires the death target, as dying does later; a level may count on the first.
BOOL CScorpman::Awake(const CEntityEvent &__eeInput) {
  SendToTarget(m_penDeathTarget, m_eetDeathType, nullptr);
  Return(EReturn());
  return TRUE;
}

// ---- the burst: lock on, fire for its length while turning to the target, lower the gun

BOOL CScorpman::Fire(const CEntityEvent &__eeInput) {
  if (!IsFireLineClear()) {
    Return(EReturn());
    return TRUE;
  }
  const ScorpmanSize &ss = Size(m_smtType);
  m_fWoundDamageLeft = ss.fBurstWoundDamage;
  m_fFireTime = SP_INDEX(SP_DIFFICULTY) > 0 ? ss.tmBurst : ss.tmBurst / 2;
  StartModelAnim(ANIM_RAISE_GUN, AOF_ONCE);
  m_fLockOnEnemyTime = GetAnimLength(ANIM_RAISE_GUN) + 0.5f + FRnd() / 3.0f;
  Jump(stLockOnBeforeBurst, FALSE, EBegin());
  return TRUE;
}

BOOL CScorpman::LockOnBeforeBurst(const CEntityEvent &__eeInput) {
  return CallForReturn(*this, __eeInput, CEnemyBase::stLockOnEnemy, stStartBurst);
}

BOOL CScorpman::StartBurst(const CEntityEvent &__eeInput) {
  m_iReserved = 0;
  m_fFireTime += (FLOAT)_pTimer->CurrentTick();
  m_iShotToggle = 0;
  PlaySound(m_soSound, SOUND_FIRE, SOF_LOOP_3D);
  ShowMuzzleFlare();
  Jump(stBurstTest, FALSE, EInternal());
  return TRUE;
}

BOOL CScorpman::BurstTest(const CEntityEvent &__eeInput) {
  if (_pTimer->CurrentTick() >= m_fFireTime) {
    Jump(stEndBurst, FALSE, EInternal());
    return TRUE;
  }
  m_fMoveFrequency = tmBurstStep;
  return StartWait(*this, tmBurstStep, stBurstStep);
}

BOOL CScorpman::BurstStep(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin:
      AddToFuss();
      FireBullet();
      m_vDesiredPosition = m_penEnemy->GetPlacement().pl_PositionVector;
      m_fMoveSpeed = 0;
      if (IsInPlaneFrustum(m_penEnemy, Cos(aAimedCone))) {
        m_aRotateSpeed = 0;
        StartModelAnim(ANIM_FIRE_AIMED, AOF_LOOPING_FORM);
      } else {
        m_aRotateSpeed = aBurstTurnSpeed;
        StartModelAnim(ANIM_FIRE_TURNING, AOF_LOOPING_FORM);
      }
      SetDesiredMovement();
      return TRUE;
    case EVENTCODE_ETimer: Jump(stBurstTest, FALSE, EInternal()); return TRUE;
    default: return FALSE;
  }
}

BOOL CScorpman::EndBurst(const CEntityEvent &__eeInput) {
  m_soSound.Stop();
  HideMuzzleFlare();
  m_fShootTime = (FLOAT)(_pTimer->CurrentTick() + (1.0f + FRnd() / 3.0f) * m_fAttackFireTime);
  StartModelAnim(ANIM_LOWER_GUN, AOF_ONCE);
  return StartWait(*this, GetAnimLength(ANIM_LOWER_GUN), stWaitGunLowered);
}

BOOL CScorpman::WaitGunLowered(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stBurstDone); }

BOOL CScorpman::BurstDone(const CEntityEvent &__eeInput) {
  MaybeSwitchToAnotherPlayer();
  Return(EReturn());
  return TRUE;
}

// ---- the sting: the kick sounds whether or not it reaches

BOOL CScorpman::Hit(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_STING, AOF_ONCE);
  return StartWait(*this, 0.5f, stWaitSting);
}

BOOL CScorpman::WaitSting(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stSting); }

BOOL CScorpman::Sting(const CEntityEvent &__eeInput) {
  PlaySound(m_soSound, SOUND_KICK, SOF_ONCE_3D);
  if (m_penEnemy != nullptr && CalcDist(m_penEnemy) < m_fCloseDistance) {
    const FLOAT3D vDelta = CalcDelta(m_penEnemy);
    const FLOAT fLength = vDelta.Length();
    const FLOAT3D vDirection = fLength > 0 ? vDelta / fLength : Facing();
    InflictDirectDamage(m_penEnemy, this, DMT_CLOSERANGE, Size(m_smtType).fStingDamage, FLOAT3D(0, 0, 0), vDirection);
  }
  return StartWait(*this, 0.3f, stWaitAfterSting);
}

BOOL CScorpman::WaitAfterSting(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stStingDone); }

BOOL CScorpman::StingDone(const CEntityEvent &__eeInput) {
  MaybeSwitchToAnotherPlayer();
  Return(EReturn());
  return TRUE;
}
