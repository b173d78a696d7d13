#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/Guffy.h>
#include <Vorlund/Projectiles/Projectile.h>

using namespace vl::roster;

VL_PROPERTIES(CGuffy,
  VL_PROPERTY(INDEX, 2, m_iReserved, "", 0, 0),
  VL_PROPERTY(FLOAT, 3, m_fBodyScale, "", 0, 1.0f),
  VL_PROPERTY(BOOL, 4, m_bReserved1, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 5, m_fReserved, "", 0, 5.0f),
  VL_PROPERTY(BOOL, 6, m_bReserved2, "", 0, FALSE),
  VL_PROPERTY(SOUNDOBJECT, 10, m_soFire1, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 11, m_soFire2, "", 0))
VL_COMPONENTS(CGuffy,
  VL_COMPONENT(CLASS, CGuffy::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CGuffy::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(MODEL, CGuffy::MODEL_GUFFY, "EFNMModelsMP\\Enemies\\Guffy\\Guffy.mdl"),
  VL_COMPONENT(TEXTURE, CGuffy::TEXTURE_GUFFY, "EFNMModelsMP\\Enemies\\Guffy\\Guffy.tex"),
  VL_COMPONENT(MODEL, CGuffy::MODEL_GUN, "EFNMModelsMP\\Enemies\\Guffy\\Gun.mdl"),
  VL_COMPONENT(TEXTURE, CGuffy::TEXTURE_GUN, "EFNMModelsMP\\Enemies\\Guffy\\Gun.tex"),
  VL_COMPONENT(SOUND, CGuffy::SOUND_IDLE, "EFNMModelsMP\\Enemies\\Guffy\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CGuffy::SOUND_SIGHT, "EFNMModelsMP\\Enemies\\Guffy\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CGuffy::SOUND_FIRE, "EFNMModelsMP\\Enemies\\Guffy\\Sounds\\Fire.wav"),
  VL_COMPONENT(SOUND, CGuffy::SOUND_WOUND, "EFNMModelsMP\\Enemies\\Guffy\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CGuffy::SOUND_DEATH, "EFNMModelsMP\\Enemies\\Guffy\\Sounds\\Death.wav"))
VL_STATES(CGuffy,
  VL_OVERRIDE(Fire, 0x01580000, CEnemyBase::stFire),
  VL_STEP(WaitBeforeGuns, 0x01580001),
  VL_STEP(FireGuns, 0x01580002),
  VL_STEP(WaitAfterGuns, 0x01580003),
  VL_STEP(AttackTail, 0x01580004),
  VL_STEP(WaitAttackTail, 0x01580005),
  VL_STEP(FireDone, 0x01580006),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CGuffy, vl::names::Guffy, "Thumbnails\\Guffy.tbn")
static_assert(vl_unit_CGuffy::ctProperties == 7 && vl_unit_CGuffy::ctComponents == 11 && vl_unit_CGuffy::ctStates == 8);

namespace {
constexpr FLOAT fBodyScale = 1.5f;
// Muzzles in the guffy's own axes at body scale 1.
const FLOAT3D vFirstMuzzle(-0.56f, 1.125f, -1.32f);
const FLOAT3D vSecondMuzzle(0.5f, 1.06f, -0.82f);
// The gun on the target's side turns this far toward that side.
constexpr ANGLE aTurnedGun = 9.0f;
const Speeds spGuffy = {{2.5f, 1}, {500, 10}, {5, 1}, {245, 50}, {5, 1}, {245, 50}};
const Ranges rgGuffy = {150, 0, 25, 5, 5, 250};
constexpr FLOAT afPost3D[] = {160, 50, 1, 1};
}  // namespace

void CGuffy::Precache() {
  CEnemyBase::Precache();
  PrecacheModel(MODEL_GUFFY);
  PrecacheTexture(TEXTURE_GUFFY);
  PrecacheModel(MODEL_GUN);
  PrecacheTexture(TEXTURE_GUN);
  PrecacheSound(SOUND_IDLE);
  PrecacheSound(SOUND_SIGHT);
  PrecacheSound(SOUND_DEATH);
  PrecacheSound(SOUND_FIRE);
  PrecacheSound(SOUND_WOUND);
  PrecacheClass(CLASS_PROJECTILE, PRT_GUFFY);
}

void CGuffy::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                           const FLOAT3D &vDirection) {
  if (IsHitOfOwnClass(*this, penInflictor)) return;
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

void *CGuffy::GetEntityInfo() {
  static EntityInfo eiGuffy = {EIBT_FLESH, 800.0f, {0, 1.9f, 0}, {0, 1.0f, 0}};
  return &eiGuffy;
}

CTString CGuffy::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  CTString str;
  str.PrintF(TRANS("Guffy gunned %s down"), strPlayerName.c_str());
  return str;
}

const CTFileName &CGuffy::GetComputerMessageName() const {
  static const CTFileName fnm("DataMP\\Messages\\Enemies\\Guffy.txt");
  return fnm;
}

void CGuffy::StandingAnim() { StartModelAnim(ANIM_STAND, AOF_LOOPING_FORM); }
void CGuffy::WalkingAnim() { RunningAnim(); }
void CGuffy::RunningAnim() { StartModelAnim(ANIM_RUN, AOF_LOOPING_FORM); }
void CGuffy::RotatingAnim() { StartModelAnim(ANIM_RUN, AOF_LOOPING_FORM); }

INDEX CGuffy::AnimForDamage(FLOAT fDamage) {
  StartModelAnim(ANIM_WOUND, AOF_ONCE);
  return ANIM_WOUND;
}

INDEX CGuffy::AnimForDeath() {
  const INDEX iAnim = DamageAlongHeading(*this) < 0 ? ANIM_DEATH_FRONT : ANIM_DEATH_BACK;
  StartModelAnim(iAnim, AOF_ONCE);
  return iAnim;
}

FLOAT CGuffy::WaitForDust(FLOAT3D &vStretch) {
  vStretch = FLOAT3D(1.5f, 1.5f, 3);
  const INDEX iAnim = GetModelObject() != nullptr ? GetModelObject()->GetAnim() : -1;
  if (iAnim == ANIM_DEATH_FRONT) return 0.48f;
  if (iAnim == ANIM_DEATH_BACK) return 1.0f;
  return -1.0f;
}

void CGuffy::IdleSound() { PlaySound(m_soSound, SOUND_IDLE, SOF_ONCE_3D); }
void CGuffy::SightSound() { PlaySound(m_soSound, SOUND_SIGHT, SOF_ONCE_3D); }
void CGuffy::WoundSound() { PlaySound(m_soSound, SOUND_WOUND, SOF_ONCE_3D); }
void CGuffy::DeathSound() { PlaySound(m_soSound, SOUND_DEATH, SOF_ONCE_3D); }

void CGuffy::EnemyPostInit() {
  for (CSoundObject *pso : {&m_soSound, &m_soFire1, &m_soFire2}) {
    pso->Set3DParameters(afPost3D[0], afPost3D[1], afPost3D[2], afPost3D[3]);
  }
}

// ---- states

BOOL CGuffy::Main(const CEntityEvent &__eeInput) {
  InitBody(*this, EPF_WALKER, 210.0f);
  en_fDensity = 2000.0f;
  SetModel(MODEL_GUFFY);
  m_fBodyScale = fBodyScale;
  SetModelMainTexture(TEXTURE_GUFFY);
  AddAttachments(*this, {{ATTACH_GUN_LEFT, MODEL_GUN, TEXTURE_GUN}, {ATTACH_GUN_RIGHT, MODEL_GUN, TEXTURE_GUN}});
  StretchBody(*this, m_fBodyScale);
  if (CModelObject *pmo = GetModelObject()) {
    if (CAttachmentModelObject *pamo = pmo->GetAttachmentModel(ATTACH_GUN_LEFT)) {
      pamo->amo_moModelObject.StretchModel(FLOAT3D(-1, 1, 1));
    }
  }
  m_fBlowUpLimit = 10000.0f;
  m_iScore = 3000.0f;
  // Before the framework's own rule would make it 2.
  if (m_fStepHeight == -1) m_fStepHeight = 4.0f;
  StandingAnim();
  SetSpeeds(*this, spGuffy);
  SetRanges(*this, rgGuffy);
  m_iDebrisCount = 5;
  m_fWoundThreshold = 100.0f;
  EnterMainLoop(*this);
  return TRUE;
}

BOOL CGuffy::Fire(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_FIRE, AOF_LOOPING);
  return StartWait(*this, 0.1f, stWaitBeforeGuns);
}

BOOL CGuffy::WaitBeforeGuns(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stFireGuns); }

// The side is read as a whole number of metres: a target less than a metre off the middle plane is on
// the positive side.
BOOL CGuffy::FireGuns(const CEntityEvent &__eeInput) {
  const FLOAT3D vRight = GetRotationMatrix().GetColumn(1);
  const INDEX iSide = (INDEX)(vRight % (m_penEnemy->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector));
  const BOOL bNegative = iSide < 0;
  ShootProjectile(PRT_GUFFY, vFirstMuzzle * m_fBodyScale, ANGLE3D(bNegative ? aTurnedGun : 0, 0, 0));
  PlaySound(m_soFire1, SOUND_FIRE, SOF_ONCE_3D);
  ShootProjectile(PRT_GUFFY, vSecondMuzzle * m_fBodyScale, ANGLE3D(bNegative ? 0 : -aTurnedGun, 0, 0));
  PlaySound(m_soFire2, SOUND_FIRE, SOF_ONCE_3D);
  return StartWait(*this, 1.0f, stWaitAfterGuns);
}

BOOL CGuffy::WaitAfterGuns(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stAttackTail); }

BOOL CGuffy::AttackTail(const CEntityEvent &__eeInput) {
  return StartWait(*this, BeginAttackTail(*this), stWaitAttackTail);
}

BOOL CGuffy::WaitAttackTail(const CEntityEvent &__eeInput) { return WaitStep(*this, __eeInput, stFireDone); }

BOOL CGuffy::FireDone(const CEntityEvent &__eeInput) {
  Return(EReturn());
  return TRUE;
}
