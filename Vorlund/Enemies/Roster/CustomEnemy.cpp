#include <Vorlund/Common/CompMessage.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Finite.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Effects/CustomDebris.h>
#include <Vorlund/Enemies/Framework/Watcher.h>
#include <Vorlund/Enemies/Roster/CustomEnemy.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <cstring>

using namespace vl::roster;

VL_PROPERTIES(CCustomEnemy,
  VL_PROPERTY(FILENAME, 1, m_fnModel, "&G Model", 'M', CTFileName("Models\\Editor\\Axis.mdl")),
  VL_PROPERTY(FILENAME, 2, m_fnTexture, "&G Texture", 'T', CTFileName("Models\\Editor\\Vector.tex")),
  VL_PROPERTY(FILENAME, 3, m_fnReflection, "&G Reflection", 0, CTFileName("")),
  VL_PROPERTY(FILENAME, 4, m_fnSpecular, "&G Specular", 0, CTFileName("")),
  VL_PROPERTY(FILENAME, 5, m_fnBump, "&G Bump", 0, CTFileName("")),
  VL_PROPERTY(BOOL, 6, m_bSpare, "", 0, FALSE),
  VL_PROPERTY(BOOL, 7, m_bRunSoundPlaying, "Play runnning sound", 0, TRUE),
  VL_PROPERTY(SOUNDOBJECT, 8, m_soRunning, "", 0),
  VL_PROPERTY(ANIMATION, 10, m_iStandAnim, "&A Standing animation", 0, 0),
  VL_PROPERTY(ANIMATION, 11, m_iRotateAnim, "&A Rotating animation", 0, 0),
  VL_PROPERTY(ANIMATION, 12, m_iWalkAnim, "&A Walking animation", 0, 0),
  VL_PROPERTY(ANIMATION, 13, m_iRunAnim, "&A Running animation", 0, 0),
  VL_PROPERTY(ANIMATION, 14, m_iFireAnim, "&A Fireing animation", 0, 0),
  VL_PROPERTY(ANIMATION, 15, m_iDeathAnim, "&A Dieing animation", 0, 0),
  VL_PROPERTY(ANIMATION, 16, m_iWoundAnim, "&A Damaging animation", 0, 0),
  VL_PROPERTY(ANIMATION, 17, m_iCloseFireAnim, "&A CloseFireing animation", 0, 0),
  VL_PROPERTY(ANIMATION, 18, m_iDoubleHitAnim, "&A CloseDoublehit animation", 0, 0),
  VL_PROPERTY(ANIMATION, 188, m_iJumpAnim, "&A Jumping animation", 0, 0),
  VL_PROPERTY_ENUM(SprayParticlesType, 20, m_sptParticles, "&G Particle Type", 0, SPT_NONE),
  VL_PROPERTY(FLOAT, 21, m_fHealth, "&G Health", 0, 125.0f),
  VL_PROPERTY(FLOAT, 22, m_fWalkSpeedSet, "&S Walk Speed", 0, 2.5f),
  VL_PROPERTY(FLOAT, 23, m_fWalkRotateSpeedSet, "&S Walk Rot. Speed", 0, 45.0f),
  VL_PROPERTY(FLOAT, 24, m_fAttackSpeedSet, "&S Attack Speed", 0, 10.0f),
  VL_PROPERTY(FLOAT, 25, m_fAttackRotateSpeedSet, "&S Attack Rot. Speed", 0, 600.0f),
  VL_PROPERTY(FLOAT, 26, m_fCloseSpeedSet, "&S Close Speed", 0, 13.0f),
  VL_PROPERTY(FLOAT, 27, m_fCloseRotateSpeedSet, "&S Close Rot. Speed", 0, 1000.0f),
  VL_PROPERTY(FLOAT, 228, m_fJumpHeight, "&S Jump height", 0, 10.0f),
  VL_PROPERTY(FLOAT, 28, m_fAttackDistanceSet, "&D Attack Distance", 0, 100.0f),
  VL_PROPERTY(FLOAT, 29, m_fCloseDistanceSet, "&D Close Distance", 0, 30.0f),
  VL_PROPERTY(FLOAT, 30, m_fStopDistanceSet, "&D Stop Distance", 0, 2.0f),
  VL_PROPERTY(FLOAT, 31, m_fIgnoreRangeSet, "&D Ignore Range", 0, 200.0f),
  VL_PROPERTY(FLOAT, 32, m_fAttackFireTimeSet, "&F Attack Fire Time", 0, 3.0f),
  VL_PROPERTY(FLOAT, 33, m_fCloseFireTimeSet, "&F Close Fire Time", 0, 2.0f),
  VL_PROPERTY(BOOL, 234, m_bJumpAnytime, "&F Jump anytime", 0, FALSE),
  VL_PROPERTY(FLOAT, 34, m_fScore, "&M Score", 0, 1000.0f),
  VL_PROPERTY(FLOAT, 35, m_fBlowUpAmount, "&M Blow Up Ammount", 0, 70.0f),
  VL_PROPERTY(FLOAT, 36, m_fDensity, "&M Density", 0, 2000.0f),
  VL_PROPERTY(FLOAT, 77, m_fWaitAfterHit, "&F Wait after hit", 0, 3.0f),
  VL_PROPERTY(FLOAT, 147, m_fFireAngle, "&F Fire angle", 0, 100.0f),
  VL_PROPERTY(BOOL, 167, m_bAlwaysVisible, "Always visible", 0, FALSE),
  VL_PROPERTY(FLOAT, 178, m_fWaitBeforeHit, "&F Wait before hit", 0, 3.0f),
  VL_PROPERTY(FLOAT, 125, m_fWaitBetweenHits, "&F Wait between hits", 0, 1.0f),
  VL_PROPERTY(FLOAT, 71, m_fHitStrength, "&F Hit strenght", 0, 10.0f),
  VL_PROPERTY(FILENAME, 37, m_fnMessage, "&M Message", 0, CTFileName("")),
  VL_PROPERTY(STRING, 38, m_strKillMessage, "&M Kill Message", 0, CTString("%s was killed by a Custom Monster")),
  VL_PROPERTY_ENUM(ProjectileType, 40, m_prtType, "&F Proj Type", 'T', PRT_LAVA_COMET),
  VL_PROPERTY(FLOAT, 41, m_fFireOffsetX, "&FO Fire Offset X", 'X', 0.25f),
  VL_PROPERTY(FLOAT, 42, m_fFireOffsetY, "&FO Fire Offset Y", 'Y', 1.5f),
  VL_PROPERTY(FLOAT, 43, m_fFireOffsetZ, "&FO Fire Offset Z", 'Z', 0.0f),
  VL_PROPERTY_ENUM(AttackType, 44, m_attType, "&F Attack Type", 0, ATT_SINGLE_FIRE),
  VL_PROPERTY(INDEX, 45, m_iProjectiles, "&F Proj. Count", 'P', 1),
  VL_PROPERTY(FLOAT, 46, m_tmBetweenProjectiles, "&F Pr. Count Time", 0, 0.1f),
  VL_PROPERTY_ENUM(CloseType, 47, m_cltType, "&F Close Attack Type", 0, CLT_HIT),
  VL_PROPERTY(FLOAT, 48, m_fKamikazeDistance, "&FK Kamikazi Dist.", 0, 2.0f),
  VL_PROPERTY(FLOAT, 49, m_fKamikazeDamage, "&FK Kamikazi Damage", 0, 30.0f),
  VL_PROPERTY(FILENAME, 50, m_fnIdleSound, "&S Sound Idle", 0, CTFileName("Sounds\\Default.wav")),
  VL_PROPERTY(FILENAME, 51, m_fnWoundSound, "&S Sound Wound", 0, CTFileName("Sounds\\Default.wav")),
  VL_PROPERTY(FILENAME, 52, m_fnAttackSound, "&S Sound Attack", 0, CTFileName("Sounds\\Default.wav")),
  VL_PROPERTY(FILENAME, 53, m_fnRunSound, "&S Sound Run", 0, CTFileName("Sounds\\Default.wav")),
  VL_PROPERTY(FILENAME, 54, m_fnSightSound, "&S Sound Sight", 0, CTFileName("Sounds\\Default.wav")),
  VL_PROPERTY(FILENAME, 55, m_fnDeathSound, "&S Sound Death", 0, CTFileName("Sounds\\Default.wav")),
  VL_PROPERTY(BOOL, 60, m_bLeaveStain, "&P Leave Stain", 0, TRUE),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 61, m_penCustomDebris, "&P Custom Debris", 0, 0x00FF00FFu, 0, nullptr),
  VL_PROPERTY(BOOL, 62, m_bAlwaysDebris, "&P Always Debris", 0, FALSE),
  VL_PROPERTY(INDEX, 100, m_iShotsLeft, "", 0, 0),
  VL_PROPERTY(BOOL, 88, m_bAllowJumping, "&F Allow jumping", 0, FALSE),
  VL_PROPERTY(BOOL, 101, m_bExploded, "", 0, FALSE),
  VL_PROPERTY(BOOL, 102, m_bJumpHit, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 103, m_tmJumpEnd, "", 0, 0.0f))
VL_COMPONENTS(CCustomEnemy,
  VL_COMPONENT(CLASS, CCustomEnemy::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CCustomEnemy::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CCustomEnemy::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"))
VL_STATES(CCustomEnemy,
  VL_OVERRIDE(Fire, 0x08340000, CEnemyBase::stFire),
  VL_STEP(CallLockOn, 0x08340001),
  VL_RESERVED_STEPS(0x08340002, 2),
  VL_STEP(VolleyLoop, 0x08340004),
  VL_STEP(AwaitFireAnim, 0x08340005),
  VL_STEP(WaitFireAnim, 0x08340006),
  VL_RESERVED_STEP(0x08340007),
  VL_STEP(FireDone, 0x08340008),
  VL_OVERRIDE(Hit, 0x08340009, CEnemyBase::stHit),
  VL_STEP(WaitBeforeHit, 0x0834000a),
  VL_STEP(StrikeOnce, 0x0834000b),
  VL_STEP(WaitAfterHit, 0x0834000c),
  VL_RESERVED_STEPS(0x0834000d, 2),
  VL_STEP(DoubleHit, 0x0834000f),
  VL_STEP(WaitBeforeDoubleHit, 0x08340010),
  VL_STEP(FirstStrike, 0x08340011),
  VL_STEP(WaitBetweenHits, 0x08340012),
  VL_STEP(SecondStrike, 0x08340013),
  VL_STEP(WaitAfterDoubleHit, 0x08340014),
  VL_RESERVED_STEP(0x08340015),
  VL_STEP(JumpAttack, 0x08340016),
  VL_STEP(WaitBeforeJump, 0x08340017),
  VL_STEP(KickBeforeJump, 0x08340018),
  VL_STEP(CallJump, 0x08340019),
  VL_STEP(WaitAfterJump, 0x0834001a),
  VL_RESERVED_STEPS(0x0834001b, 3),
  VL_STEP(HitDone, 0x0834001e),
  VL_PROCEDURE(JumpOnEnemy, 0x0834001f),
  VL_STEP(WaitInJump, 0x08340020),
  VL_STEP(JumpTimeTest, 0x08340021),
  VL_STEP(SteerJump, 0x08340022),
  VL_STEP(JumpDone, 0x08340023),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))

namespace {
// The particle textures, counted: the last class to end that loaded them releases them.
void CustomEnemy_OnInitClass() { InitParticles(); }
void CustomEnemy_OnEndClass() { CloseParticles(); }
}  // namespace

VL_CLASS_RECORD(CCustomEnemy, vl::names::CustomEnemy, "Thumbnails\\Boneman.tbn",
                .dec_OnInitClass = &CustomEnemy_OnInitClass,
                .dec_OnEndClass = &CustomEnemy_OnEndClass)

// Sixty-six of the level's properties, and the three it keeps of a kamikaze's blast and a jump.
static_assert(vl_unit_CCustomEnemy::ctProperties == 69 && vl_unit_CCustomEnemy::ctComponents == 3 &&
              vl_unit_CCustomEnemy::ctStates == 37);

VL_ENUM_DESCRIPTOR(AttackType, {ATT_SINGLE_FIRE, "Single Fire"}, {ATT_DUAL_FIRE, "Dual Fire"}, {ATT_NONE, "NONE"});
VL_ENUM_DESCRIPTOR(CloseType, {CLT_HIT, "Hit"}, {CLT_KAMIKADZE, "Kamikadze"}, {CLT_NONE, "NONE"},
                   {CLT_DOUBLE_HIT, "Double hit"}, {CLT_JUMP_ON_ENEMY, "Jump on enemy"});
template VL_API void ClearToDefault<AttackType>(AttackType &);
template VL_API void ClearToDefault<CloseType>(CloseType &);

namespace {
const EntityInfo eiCustom = {
  .eil_eibtBodyType = EIBT_BONES, .eil_fMass = 250, .eil_afSourceOffset = {0, 1.9f, 0}, .eil_afTargetOffset = {0, 1.9f, 0}};

// The numbers of its own that no property gives.
struct OwnNumbers {
  FLOAT tmDeathDust = 0;   // every death raises its dust this long after it starts, whatever the model
  INDEX ctBodyParts = 0;
  FLOAT fWoundDamage = 0;
  FLOAT fStepHeight = 0;   // what a "Step height" still at -1 becomes
  FLOAT fStrongKick = 0;   // the kicks of the first and of the second strike, along the heading
  FLOAT fWeakKick = 0;
  FLOAT fLeapReach = 0;    // nearer in the plane the jump leaps at the enemy; farther it only hops, when it may
  ANGLE aLeapCone = 0;
  FLOAT tmJumpSteer = 0;
};
constexpr OwnNumbers own = {.tmDeathDust = 0.48f,
                            .ctBodyParts = 4,
                            .fWoundDamage = 80,
                            .fStepHeight = 4,
                            .fStrongKick = 5,
                            .fWeakKick = 1,
                            .fLeapReach = 10,
                            .aLeapCone = 30,
                            .tmJumpSteer = 0.1f};
const FLOAT3D vDeathDustStretch(0.75f, 0.75f, 1.5f);
const Blast blKamikaze = {.dmtSelf = DMT_CLOSERANGE, .fSelfDamage = 100, .fHotSpot = 2.75f, .fFallOff = 8};

const CTFileName fnmNoMessage;
}  // namespace

CTString SubstitutePlayerName(const char *strText, const CTString &strPlayerName) {
  std::string str = strText != nullptr ? strText : "";
  const size_t iAt = str.find("%s");
  if (iAt != std::string::npos) str.replace(iAt, 2, strPlayerName.c_str());
  return CTString(str.c_str());
}

// ---- its records, built from its properties whenever asked, so that a changed property counts

const Look &CCustomEnemy::RosterLook() const {
  m_lookBuilt = Look{
    .gait = {.iStand = m_iStandAnim, .iWalk = m_iWalkAnim, .iRun = m_iRunAnim, .iRotate = m_iRotateAnim},
    .wounds = {m_iWoundAnim},
    .deaths = {.iFront = m_iDeathAnim, .iBack = m_iDeathAnim},
    .adDust = {{{.iAnim = m_iDeathAnim, .tmDust = own.tmDeathDust, .vStretch = vDeathDustStretch}}}};
  return m_lookBuilt;
}

const Variant &CCustomEnemy::RosterVariant() const {
  m_vBuilt = Variant{
    .fHealth = m_fHealth,
    .fScore = m_fScore,
    .speeds = {.walk = m_fWalkSpeedSet + Rnd(),
               .walkRotate = m_fWalkRotateSpeedSet + m_fWalkRotateSpeedSet * Rnd() / 3,
               .attackRun = m_fAttackSpeedSet + Rnd(),
               .attackRotate = m_fAttackRotateSpeedSet + m_fAttackRotateSpeedSet * Rnd() / 3,
               .closeRun = m_fCloseSpeedSet + Rnd(),
               .closeRotate = m_fCloseRotateSpeedSet + m_fCloseRotateSpeedSet * Rnd() / 3},
    .ranges = {.fAttackDistance = m_fAttackDistanceSet, .fCloseDistance = m_fCloseDistanceSet,
               .fStopDistance = m_fStopDistanceSet, .fAttackFireTime = m_fAttackFireTimeSet,
               .fCloseFireTime = m_fCloseFireTimeSet, .fIgnoreRange = m_fIgnoreRangeSet},
    .fBlowUpAmount = m_fBlowUpAmount,
    .ctBodyParts = own.ctBodyParts,
    .fWoundDamage = own.fWoundDamage,
    .fStepHeight = own.fStepHeight,
    .eiBody = eiCustom};
  return m_vBuilt;
}

// ---- the operations that differ

void CCustomEnemy::Precache() {
  CEnemyBase::Precache();
  PrecacheClass(CLASS_PROJECTILE, m_prtType);
}

SLONG CCustomEnemy::GetUsedMemory() {
  SLONG slUsed = CEnemyBase::GetUsedMemory() + (SLONG)(sizeof(CCustomEnemy) - sizeof(CEnemyBase));
  for (const CTString *pstr : std::initializer_list<const CTString *>{
         &m_fnModel, &m_fnTexture, &m_fnReflection, &m_fnSpecular, &m_fnBump, &m_fnMessage, &m_strKillMessage,
         &m_fnIdleSound, &m_fnWoundSound, &m_fnAttackSound, &m_fnRunSound, &m_fnSightSound, &m_fnDeathSound, &m_strName}) {
    slUsed += (SLONG)pstr->Length();
  }
  return slUsed;
}

// The same record whatever the properties say: no need to build the variant for it.
void *CCustomEnemy::GetEntityInfo() { return const_cast<EntityInfo *>(&eiCustom); }

// The editor offers the enemy's own model's animations for its ten animation properties.
CAnimData *CCustomEnemy::GetAnimData(SLONG slPropertyOffset) {
  static const SLONG aslAnimations[] = {
    (SLONG)offsetof(CCustomEnemy, m_iStandAnim),     (SLONG)offsetof(CCustomEnemy, m_iRotateAnim),
    (SLONG)offsetof(CCustomEnemy, m_iWalkAnim),      (SLONG)offsetof(CCustomEnemy, m_iRunAnim),
    (SLONG)offsetof(CCustomEnemy, m_iFireAnim),      (SLONG)offsetof(CCustomEnemy, m_iDeathAnim),
    (SLONG)offsetof(CCustomEnemy, m_iWoundAnim),     (SLONG)offsetof(CCustomEnemy, m_iCloseFireAnim),
    (SLONG)offsetof(CCustomEnemy, m_iDoubleHitAnim), (SLONG)offsetof(CCustomEnemy, m_iJumpAnim)};
  CModelObject *pmo = GetModelObject();
  if (pmo != nullptr) {
    for (SLONG slOffset : aslAnimations) {
      if (slOffset == slPropertyOffset) return pmo->GetData();
    }
  }
  return CEntity::GetAnimData(slPropertyOffset);
}

// Only exactly TRUE: a level may hold any number in the flag.
void CCustomEnemy::AdjustMipFactor(FLOAT &fMipFactor) {
  if (m_bAlwaysVisible == 1) fMipFactor = 0;
}

// The framework's particles after death are not drawn for it.
void CCustomEnemy::RenderParticles() {}

// Unlike the rest of the roster it takes the hits of its own class: two designers' creatures are not kin.
void CCustomEnemy::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                                 const FLOAT3D &vDirection) {
  CEnemyBase::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

// The level's text is no format: only its first "%s" takes the name, so "%n" or "%x" prints as written.
CTString CCustomEnemy::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return SubstitutePlayerName(TranslateConst(m_strKillMessage.c_str(), 0), strPlayerName);
}

const CTFileName &CCustomEnemy::GetComputerMessageName() const {
  return IsMessageBelowDataRoot(m_fnMessage) ? m_fnMessage : fnmNoMessage;
}

// The kamikaze run: within reach of its target it blows up and dies at once.
void CCustomEnemy::SetSpeedsToDesiredPosition(const FLOAT3D &vPosDelta, FLOAT fPosDist, BOOL bGoingToPlayer) {
  if (m_cltType == CLT_KAMIKADZE && m_penEnemy != nullptr && CalcDist(m_penEnemy) < m_fKamikazeDistance) {
    // A second step before its death is handled must not send a second death.
    if (!m_bExploded) {
      SetHealth(-10000.0f);
      m_vDamageSum = FLOAT3D(0, 10000.0f, 0);
      KamikazeExplosion();
      SendEvent(EDeath());
    }
    return;
  }
  CEnemyBase::SetSpeedsToDesiredPosition(vPosDelta, fPosDist, bGoingToPlayer);
}

BOOL CCustomEnemy::ShouldBlowUp() {
  if (m_cltType == CLT_KAMIKADZE && GetHealth() <= 0) return TRUE;
  if (m_bAlwaysDebris) return TRUE;
  return CEnemyBase::ShouldBlowUp();
}

// No gibs and no effect of the framework's: the body vanishes, the designer's debris template sounds
// its burst here, a kamikaze goes off.
void CCustomEnemy::BlowUp() {
  SwitchToEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  if (CCustomDebris *pcd = vl::OfClass<CCustomDebris>(m_penCustomDebris)) pcd->SpawnCustomDebris(this);
  if (m_cltType == CLT_KAMIKADZE) KamikazeExplosion();
}

void CCustomEnemy::LeaveStain(BOOL bGrow) {
  if (m_bLeaveStain) CEnemyBase::LeaveStain(bGrow);
}

const GaitLoop &CCustomEnemy::RosterGaitLoop() const { return glRunSound; }

// A kamikaze that dies near its target still goes off; its death is already under way, so it sends
// itself none.
INDEX CCustomEnemy::AnimForDeath() {
  if (m_cltType == CLT_KAMIKADZE && m_penEnemy != nullptr && CalcDist(m_penEnemy) < m_fKamikazeDistance) KamikazeExplosion();
  return Base::AnimForDeath();
}

void CCustomEnemy::IdleSound() { PlayVoiceFile(m_fnIdleSound); }
void CCustomEnemy::SightSound() { PlayVoiceFile(m_fnSightSound); }
void CCustomEnemy::WoundSound() { PlayVoiceFile(m_fnWoundSound); }
void CCustomEnemy::DeathSound() {
  PlayVoiceFile(m_fnDeathSound);
  m_soRunning.Stop();
}

void CCustomEnemy::PlayVoiceFile(const CTFileName &fnm) { PlaySound(m_soSound, fnm, SOF_ONCE_3D); }

// The loop starts on the first run after any other gait and plays on across runs.
void CCustomEnemy::PlayRunningSound() {
  if (m_bRunSoundPlaying) return;
  PlaySound(m_soRunning, m_fnRunSound, SOF_LOOP_3D);
  m_bRunSoundPlaying = TRUE;
}

void CCustomEnemy::StopRunningSound() {
  m_soRunning.Stop();
  m_bRunSoundPlaying = FALSE;
}

void CCustomEnemy::JumpingAnim() {
  StartModelAnim(m_iJumpAnim, AOF_LOOPING_FORM);
  StopRunningSound();
}

// Once, whichever of its run, its blow-up and its death animation comes to it first.
void CCustomEnemy::KamikazeExplosion() {
  if (m_bExploded) return;
  m_bExploded = TRUE;
  FLOAT3D vCentre;
  GetEntityInfoPosition(this, eiCustom.eil_afTargetOffset, vCentre);
  Blast bl = blKamikaze;
  bl.fRangeDamage = m_fKamikazeDamage;
  BlowSelfUp(*this, CLASS_BASIC_EFFECT, vCentre, -en_vGravityDir, bl);
}

// Measured when it strikes, after the wait before it; an enemy lost meanwhile is not struck.
BOOL CCustomEnemy::Strike(FLOAT fKick) {
  CEntityPointer penEnemy = m_penEnemy;
  if (penEnemy == nullptr || !(CalcDist(penEnemy) < m_fCloseDistanceSet)) return FALSE;
  InflictDirectDamage(penEnemy, this, DMT_CLOSERANGE, m_fHitStrength, FLOAT3D(0, 0, 0), SafelyNormalized(CalcDelta(penEnemy)));
  KickEntity(penEnemy, GetHeadingDirection(0) * fKick);
  return TRUE;
}

// A layer that fails is reported and the later ones stay as they are; the names then say what it wears.
void CCustomEnemy::SetTextureLayers() {
  CModelObject *pmo = GetModelObject();
  if (pmo == nullptr) return;
  try {
    pmo->mo_toTexture.SetData_t(m_fnTexture);
    pmo->mo_toReflection.SetData_t(m_fnReflection);
    pmo->mo_toSpecular.SetData_t(m_fnSpecular);
    pmo->mo_toBump.SetData_t(m_fnBump);
  } catch (const CEngineError &err) {
    WarningMessage("%s\n", err.what());
  }
  m_fnTexture = pmo->mo_toTexture.GetName();
  m_fnReflection = pmo->mo_toReflection.GetName();
  m_fnSpecular = pmo->mo_toSpecular.GetName();
  m_fnBump = pmo->mo_toBump.GetName();
}

// ---- states

BOOL CCustomEnemy::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER);
  en_fDensity = m_fDensity;
  SetModel(m_fnModel);
  if (CModelObject *pmo = GetModelObject()) {
    pmo->AutoSetTextures();
    pmo->AutoSetAttachments();
  }
  SetTextureLayers();
  StandingAnim();
  m_sptSprayType = m_sptParticles;
  SetUpVariant(RosterVariant());
  if (CModelObject *pmo = GetModelObject()) pmo->AutoSetAttachments();
  SizeModel();
  m_soRunning.Set3DParameters(80, 5, 1, 1);
  m_bRunSoundPlaying = FALSE;
  EnterMainLoop();
  return TRUE;
}

// ---- the volley: N shots, a lock-on pause between each two

BOOL CCustomEnemy::Fire(const CEntityEvent &__eeInput) {
  if (m_attType != ATT_SINGLE_FIRE && m_attType != ATT_DUAL_FIRE) return vl::Done(*this);
  StartModelAnim(m_iFireAnim, AOF_LOOPING);
  m_iShotsLeft = m_iProjectiles;
  return vl::GoOn(*this, stVolleyLoop);
}

// A dual volley leaves alternately from the two sides, the last shot always from the mirrored one.
BOOL CCustomEnemy::VolleyLoop(const CEntityEvent &__eeInput) {
  if (m_iShotsLeft <= 0) return vl::GoOn(*this, stAwaitFireAnim);
  FLOAT3D vOffset(m_fFireOffsetX, m_fFireOffsetY, m_fFireOffsetZ);
  if (m_attType == ATT_DUAL_FIRE && m_iShotsLeft % 2 != 0) vOffset(1) = -vOffset(1);
  ShootProjectile(m_prtType, vOffset, ANGLE3D(0, 0, 0));
  PlayVoiceFile(m_fnAttackSound);
  if (m_iShotsLeft > 1) {
    m_fLockOnEnemyTime = m_tmBetweenProjectiles;
    return vl::GoOn(*this, stCallLockOn);
  }
  m_iShotsLeft--;
  return vl::GoOn(*this, stVolleyLoop);
}

BOOL CCustomEnemy::CallLockOn(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stLockOnEnemy, [&] {
    m_iShotsLeft--;
    return vl::GoOn(*this, stVolleyLoop);
  });
}

BOOL CCustomEnemy::AwaitFireAnim(const CEntityEvent &__eeInput) {
  return vl::WaitFor(*this, GetAnimLength(m_iFireAnim), stWaitFireAnim);
}

BOOL CCustomEnemy::WaitFireAnim(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFireDone); }

BOOL CCustomEnemy::FireDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- the close attacks: one block per type, each passing over the others

BOOL CCustomEnemy::Hit(const CEntityEvent &__eeInput) {
  if (m_cltType != CLT_HIT) return vl::GoOn(*this, stDoubleHit);
  StartModelAnim(m_iCloseFireAnim, AOF_LOOPING);
  return vl::WaitFor(*this, m_fWaitBeforeHit, stWaitBeforeHit);
}

BOOL CCustomEnemy::WaitBeforeHit(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStrikeOnce); }

// Only a strike that reached waits after it.
BOOL CCustomEnemy::StrikeOnce(const CEntityEvent &__eeInput) {
  if (Strike(own.fStrongKick)) return vl::WaitFor(*this, m_fWaitAfterHit, stWaitAfterHit);
  return vl::GoOn(*this, stDoubleHit);
}

BOOL CCustomEnemy::WaitAfterHit(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stDoubleHit); }

BOOL CCustomEnemy::DoubleHit(const CEntityEvent &__eeInput) {
  if (m_cltType != CLT_DOUBLE_HIT) return vl::GoOn(*this, stJumpAttack);
  StartModelAnim(m_iDoubleHitAnim, AOF_LOOPING);
  return vl::WaitFor(*this, m_fWaitBeforeHit, stWaitBeforeDoubleHit);
}

BOOL CCustomEnemy::WaitBeforeDoubleHit(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stFirstStrike);
}

BOOL CCustomEnemy::FirstStrike(const CEntityEvent &__eeInput) {
  Strike(own.fStrongKick);
  return vl::WaitFor(*this, m_fWaitBetweenHits, stWaitBetweenHits);
}

BOOL CCustomEnemy::WaitBetweenHits(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSecondStrike); }

BOOL CCustomEnemy::SecondStrike(const CEntityEvent &__eeInput) {
  Strike(own.fWeakKick);
  return vl::WaitFor(*this, m_fWaitAfterHit, stWaitAfterDoubleHit);
}

BOOL CCustomEnemy::WaitAfterDoubleHit(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stJumpAttack);
}

BOOL CCustomEnemy::JumpAttack(const CEntityEvent &__eeInput) {
  if (m_cltType != CLT_JUMP_ON_ENEMY) return vl::GoOn(*this, stHitDone);
  StartModelAnim(m_iCloseFireAnim, AOF_LOOPING);
  return vl::WaitFor(*this, m_fWaitBeforeHit, stWaitBeforeJump);
}

BOOL CCustomEnemy::WaitBeforeJump(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stKickBeforeJump); }

// The push that starts the jump hurts nobody.
BOOL CCustomEnemy::KickBeforeJump(const CEntityEvent &__eeInput) {
  if (m_penEnemy == nullptr || !(CalcDist(m_penEnemy) < m_fCloseDistanceSet)) return vl::GoOn(*this, stHitDone);
  KickEntity(m_penEnemy, GetHeadingDirection(0) * own.fStrongKick);
  return vl::GoOn(*this, stCallJump);
}

BOOL CCustomEnemy::CallJump(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stJumpOnEnemy, [&] { return vl::WaitFor(*this, m_fWaitAfterHit, stWaitAfterJump); });
}

BOOL CCustomEnemy::WaitAfterJump(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stHitDone); }

BOOL CCustomEnemy::HitDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- the jump: a leap at a near enemy, or a hop toward a far one when it may; then it steers toward
// the enemy until it lands on something solid or the jump has played out

BOOL CCustomEnemy::JumpOnEnemy(const CEntityEvent &__eeInput) {
  if (m_penEnemy == nullptr) return vl::Done(*this);
  m_vDesiredPosition = m_penEnemy->GetPlacement().pl_PositionVector;
  m_fMoveFrequency = own.tmJumpSteer;
  if (CalcPlaneDist(m_penEnemy) >= own.fLeapReach) {
    // Without a hop there is nothing to steer.
    if (m_bJumpAnytime != TRUE) return vl::Done(*this);
    m_fMoveSpeed = m_fCloseRunSpeed;
    m_aRotateSpeed = m_aCloseRotateSpeed;
    // Each draw in its own statement: the order of the draws is part of the behaviour.
    const FLOAT fSideways = (FRnd() - 0.5f) * 10.0f;
    const FLOAT fUp = FRnd() * 5.0f + 5.0f;
    const FLOAT fForward = -m_fMoveSpeed - FRnd() * 2.5f;
    SetDesiredTranslation(FLOAT3D(fSideways, fUp, fForward));
    RunningAnim();
    PlayVoiceFile(m_fnAttackSound);
  } else {
    m_fMoveSpeed = vl::FiniteProduct(m_fCloseRunSpeed, 1.5f);
    m_aRotateSpeed = m_aCloseRotateSpeed * 0.5f;
    FLOAT3D vLeap(0, m_fJumpHeight, -m_fMoveSpeed);
    // At an enemy off to the side: a lower, shorter leap that turns faster.
    if (!IsInFrustum(m_penEnemy, Cos(own.aLeapCone))) {
      m_aRotateSpeed = vl::FiniteProduct(m_aCloseRotateSpeed, 1.5f);
      vLeap(2) /= 2.0f;
      vLeap(3) /= 4.0f;
    }
    PlayVoiceFile(m_fnAttackSound);
    SetDesiredTranslation(vLeap);
    JumpingAnim();
  }
  m_bJumpHit = FALSE;
  m_tmJumpEnd = _pTimer->CurrentTick() + GetAnimLength(m_iJumpAnim);
  return vl::GoOn(*this, stSteerJump);
}

// Turns toward the enemy and keeps the jump's translation.
BOOL CCustomEnemy::SteerJump(const CEntityEvent &__eeInput) {
  m_fMoveSpeed = 0;
  m_aRotateSpeed = m_aCloseRotateSpeed;
  const FLOAT3D vJump = GetDesiredTranslation();
  SetDesiredMovement();
  SetDesiredTranslation(vJump);
  return vl::WaitFor(*this, m_fWaitBeforeHit, stWaitInJump);
}

// Landing on a brush ends it; the first player it meets takes the hit, once in the jump.
BOOL CCustomEnemy::WaitInJump(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ESound>() || __eeInput.Is<EWatch>()) return TRUE;
  if (__eeInput.Is<ETouch>()) {
    CEntity *penTouched = __eeInput.As<ETouch>().penOther;
    if (penTouched == nullptr) return TRUE;
    // Brushes, field brushes and editor models share the bit.
    if ((penTouched->GetRenderType() & RT_BRUSH) != 0) {
      UnsetTimer();
      return vl::Done(*this);
    }
    if (!m_bJumpHit && penTouched->IsDerivedFromClass(vl::names::Player)) {
      m_bJumpHit = TRUE;
      InflictDirectDamage(penTouched, this, DMT_CLOSERANGE, m_fHitStrength, FLOAT3D(0, 0, 0),
                          SafelyNormalized(CalcDelta(penTouched)));
    }
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stJumpTimeTest);
}

BOOL CCustomEnemy::JumpTimeTest(const CEntityEvent &__eeInput) {
  if (_pTimer->CurrentTick() >= m_tmJumpEnd) return vl::GoOn(*this, stJumpDone);
  return vl::GoOn(*this, stSteerJump);
}

BOOL CCustomEnemy::JumpDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }
