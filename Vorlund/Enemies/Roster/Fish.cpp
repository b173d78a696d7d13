#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Roster/Fish.h>
#include <Vorlund/Particles/Particles.h>
#include <algorithm>

using namespace vl::roster;

VL_PROPERTIES(CFish,
  VL_PROPERTY(BOOL, 0, m_bDischarging, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 1, m_tmDischargeStart, "", 0, 0.0f))
VL_COMPONENTS(CFish,
  VL_COMPONENT(CLASS, CFish::CLASS_BASE, "EFNMClasses\\EnemyDive.ecl"),
  VL_COMPONENT(MODEL, CFish::MODEL_FISH, "EFNMModels\\Enemies\\Fish\\Fish.mdl"),
  VL_COMPONENT(TEXTURE, CFish::TEXTURE_FISH, "EFNMModels\\Enemies\\Fish\\Fish1.tex"),
  VL_COMPONENT(MODEL, CFish::MODEL_GLOW, "EFNMModels\\Enemies\\Fish\\Glow.mdl"),
  VL_COMPONENT(TEXTURE, CFish::TEXTURE_GLOW, "EFNMModels\\Enemies\\Fish\\Glow.tex"),
  VL_COMPONENT(TEXTURE, CFish::TEXTURE_SPECULAR, "EFNMModels\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(SOUND, CFish::SOUND_IDLE, "EFNMModels\\Enemies\\Fish\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CFish::SOUND_SIGHT, "EFNMModels\\Enemies\\Fish\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CFish::SOUND_WOUND, "EFNMModels\\Enemies\\Fish\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CFish::SOUND_DEATH, "EFNMModels\\Enemies\\Fish\\Sounds\\Death.wav"),
  VL_COMPONENT(SOUND, CFish::SOUND_ATTACK, "EFNMModels\\Enemies\\Fish\\Sounds\\Attack.wav"),
  VL_COMPONENT(SOUND, CFish::SOUND_WOUND_AIR, "EFNMModels\\Enemies\\Fish\\Sounds\\WoundAir.wav"),
  VL_COMPONENT(SOUND, CFish::SOUND_DEATH_AIR, "EFNMModels\\Enemies\\Fish\\Sounds\\DeathAir.wav"))
VL_STATES(CFish,
  VL_OVERRIDE(DiveHit, 0x01510000, CEnemyDive::stDiveHit),
  VL_STEP(WaitBuildUp, 0x01510001),
  VL_STEP(Discharge, 0x01510002),
  VL_STEP(WaitDischarge, 0x01510003),
  VL_STEP(DischargeOver, 0x01510004),
  VL_STEP(WaitRest, 0x01510005),
  VL_STEP(DischargeDone, 0x01510006),
  VL_OVERRIDE(Hit, 0x01510007, CEnemyBase::stHit),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CFish, vl::names::Fish, "Thumbnails\\Fish.tbn")

static_assert(vl_unit_CFish::ctProperties == 2 && vl_unit_CFish::ctComponents == 13 && vl_unit_CFish::ctStates == 9);

namespace {
// Its body: it falls and slides, and breathes with gills.
constexpr ULONG EPF_FISH = EPF_CORPSE | EPF_HASGILLS;
static_assert(EPF_FISH == 0x20000307);
// Its voice is not muffled under water.
constexpr ULONG SOF_FISH_VOICE = SOF_ONCE_3D | SOF_NOFILTER;
static_assert(SOF_FISH_VOICE == 258);

// The twins of its speeds and ranges that it uses in liquid.
struct LiquidSet {
  Speeds speeds = {};
  Ranges ranges = {};
};
const LiquidSet lsInLiquid = {
  .speeds = {.walk = 15, .walkRotate = 360, .attackRun = 20, .attackRotate = 1800, .closeRun = 25, .closeRotate = 3600},
  .ranges = {.fAttackDistance = 100, .fCloseDistance = 15, .fStopDistance = 2, .fAttackFireTime = 0,
             .fCloseFireTime = 0, .fIgnoreRange = 200}};
// Out of it, and what holds in either.
const Variant vFish = {
  .idTexture = CFish::TEXTURE_FISH,
  .fHealth = 30,
  .tmHoldBreath = 15,
  .fDensity = 1000,
  .fScore = 500,
  .speeds = {.walk = 15, .walkRotate = 360, .attackRun = 10, .attackRotate = 1800, .closeRun = 12, .closeRotate = 3600},
  .ranges = {.fAttackDistance = 100, .fCloseDistance = 15, .fStopDistance = 2, .fAttackFireTime = 0,
             .fCloseFireTime = 0, .fIgnoreRange = 200},
  .fBlowUpAmount = 80,
  .ctBodyParts = 2,
  .fWoundDamage = 1,
  .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 100, .eil_afSourceOffset = {0, 0, 0}, .eil_afTargetOffset = {0, 0, 0}},
  .fnmMessage = "Data\\Messages\\Enemies\\Fish.txt"};

const Look lookInLiquid = {
  .gait = {.iStand = CFish::ANIM_STAND, .iWalk = CFish::ANIM_SWIM, .iRun = CFish::ANIM_SWIM, .iRotate = CFish::ANIM_SWIM},
  .wounds = {CFish::ANIM_WRIGGLE},
  .voice = {.idIdle = CFish::SOUND_IDLE, .idSight = CFish::SOUND_SIGHT, .idWound = CFish::SOUND_WOUND,
            .idDeath = CFish::SOUND_DEATH, .ulFlags = SOF_FISH_VOICE},
  .fCorpseDensity = 500};
// On land it wriggles along and cries in a voice of its own.
const Look lookOnLand = [] {
  Look lk = lookInLiquid;
  lk.gait.iWalk = lk.gait.iRun = lk.gait.iRotate = CFish::ANIM_WRIGGLE;
  lk.voice.idWound = CFish::SOUND_WOUND_AIR;
  lk.voice.idDeath = CFish::SOUND_DEATH_AIR;
  return lk;
}();
// In liquid it dies one of three ways; on land as it is wounded, with the discharge stopped.
const AnimChoice acDeathsInLiquid = {CFish::ANIM_DEATH_SINK, CFish::ANIM_DEATH_TURN, CFish::ANIM_DEATH_ROLL};
constexpr FLOAT fDeathOnLandDamage = 10;

constexpr FLOAT fStretch = 1;
constexpr FLOAT fAcceleration = 200;
constexpr FLOAT fDeceleration = 200;

// The discharge: a retry this soon at an enemy out of reach, the build-up, the shock and the rest after.
constexpr FLOAT tmRetry = 0.25f;
constexpr FLOAT tmBuildUp = 0.6f;
constexpr FLOAT tmShock = 0.5f;
constexpr Drawn drRest = 0.2f + Rnd() / 3;
constexpr FLOAT fGlowStretch = 4;
constexpr FLOAT fShock = 15;
constexpr FLOAT fShockHotSpot = 1;
constexpr FLOAT fKick = 30;
// The flicker: full for a quarter of a second, then fading to nothing over half a second.
constexpr FLOAT tmFlickerFull = 0.25f;
constexpr FLOAT tmFlickerFade = 0.5f;
constexpr FLOAT fFlickerLight = 128;
constexpr FLOAT fFlickerBase = 0.7f;
constexpr FLOAT fFlickerRed = 0.1f, fFlickerGreen = 0.2f, fFlickerBlue = 0.3f;
constexpr COLOR colFlickerLight = 0xFFFFFF00;
// The beams: one at the enemy and four about, up to 4 m off along each axis.
constexpr INDEX ctStrayBeams = 4;
constexpr FLOAT fStraySpread = 8;
constexpr INDEX ctBeamRays = 32;
constexpr FLOAT fBeamSize = 1;
constexpr FLOAT fBeamPower = 1;
constexpr FLOAT fBeamKnees = 100.0f / 3;

// The C library's rand, not the entity's generator: what is drawn while rendering must not change the game.
FLOAT RandRatio() { return (FLOAT)Rand15() / 32767.0f; }
COLOR FlickerByte(FLOAT fFade, FLOAT fSpread, FLOAT fRandom) {
  return (COLOR)(INDEX)(fFlickerLight * fFade * (fFlickerBase + fSpread * fRandom)) & 0xFF;
}
}  // namespace

// ---- its records, and the operations that differ

const Look &CFish::RosterLook() const { return m_bInLiquid ? lookInLiquid : lookOnLand; }
const Variant &CFish::RosterVariant() const { return vFish; }

void CFish::Precache() {
  CEnemyBase::Precache();
  PrecacheModel(MODEL_GLOW);
  PrecacheTexture(TEXTURE_GLOW);
  for (SLONG sl : {SOUND_IDLE, SOUND_SIGHT, SOUND_WOUND, SOUND_DEATH, SOUND_WOUND_AIR, SOUND_DEATH_AIR, SOUND_ATTACK}) {
    PrecacheSound(sl);
  }
}

BOOL CFish::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  const FLOAT tmDischarge = (FLOAT)(_pTimer->GetLerpedCurrentTick() - m_tmDischargeStart);
  if (m_bDischarging && tmDischarge > 0) {
    FLOAT fFade = 1;
    if (tmDischarge > tmFlickerFull) fFade = 1 - std::min(tmDischarge - tmFlickerFull, tmFlickerFade) / tmFlickerFade;
    // Each draw in its own statement: red, green, blue.
    const FLOAT fRed = RandRatio();
    const FLOAT fGreen = RandRatio();
    const FLOAT fBlue = RandRatio();
    colAmbient = FlickerByte(fFade, fFlickerRed, fRed) << 24 | FlickerByte(fFade, fFlickerGreen, fGreen) << 16 |
                 FlickerByte(fFade, fFlickerBlue, fBlue) << 8;
    colLight = colFlickerLight;
  }
  return Base::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
}

void CFish::RenderParticles() {
  if (m_bDischarging && m_penEnemy != nullptr) {
    const FLOAT3D vSource = GetPlacement().pl_PositionVector;
    Particles_Ghostbuster(vSource, m_penEnemy->GetPlacement().pl_PositionVector, ctBeamRays, fBeamSize, fBeamPower,
                          fBeamKnees);
    for (INDEX i = 0; i < ctStrayBeams; i++) {
      // Each draw in its own statement: x, y, z.
      FLOAT3D vOff;
      vOff(1) = (RandRatio() - 0.5f) * fStraySpread;
      vOff(2) = (RandRatio() - 0.5f) * fStraySpread;
      vOff(3) = (RandRatio() - 0.5f) * fStraySpread;
      Particles_Ghostbuster(vSource, vSource + vOff, ctBeamRays, fBeamSize, fBeamPower, fBeamKnees);
    }
  }
  Base::RenderParticles();
}

// Out of liquid it suffocates at half the pace; fish never hurt fish.
void CFish::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                          const FLOAT3D &vDirection) {
  if (dmtType == DMT_DROWNING) fDamageAmmount /= 2;
  Base::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
}

CTString CFish::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return KillText(TRANS("%s was electrocuted by a fish"), strPlayerName);
}

// A wound stops the discharge.
INDEX CFish::AnimForDamage(FLOAT fDamage) {
  StopDischarge();
  return Base::AnimForDamage(fDamage);
}

INDEX CFish::AnimForDeath() {
  if (!m_bInLiquid) return AnimForDamage(fDeathOnLandDamage);
  const INDEX iAnim = acDeathsInLiquid.Pick(*this);
  StartModelAnim(iAnim, AOF_ONCE);
  return iAnim;
}

void CFish::DeathNotify() {
  StopDischarge();
  Base::DeathNotify();
}

// A wound or death leaves the attack before its last step, which would take the glow away.
void CFish::StopDischarge() {
  m_bDischarging = FALSE;
  if (CModelObject *pmo = GetModelObject()) pmo->RemoveAttachmentModel(ATTACH_GLOW);
}

// ---- states

BOOL CFish::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_FISH);
  // It swims and walks, whatever the level says.
  m_EedtType = EDT_GROUND_DIVE;
  SetModel(MODEL_FISH);
  SetUpVariant(vFish);
  if (CModelObject *pmo = GetModelObject()) pmo->mo_toSpecular.SetData(GetTextureDataForComponent(TEXTURE_SPECULAR));
  SetSpeeds(*this, lsInLiquid.speeds, {&m_fLiquidWalkSpeed, &m_aLiquidWalkRotateSpeed, &m_fLiquidAttackRunSpeed,
                                        &m_aLiquidAttackRotateSpeed, &m_fLiquidCloseRunSpeed, &m_aLiquidCloseRotateSpeed});
  SetRanges(lsInLiquid.ranges, {&m_fLiquidAttackDistance, &m_fLiquidCloseDistance, &m_fLiquidStopDistance,
                                &m_fLiquidAttackFireTime, &m_fLiquidCloseFireTime, &m_fLiquidIgnoreRange});
  StretchBody(fStretch);
  en_fAcceleration = fAcceleration;
  en_fDeceleration = fDeceleration;
  EnterMainLoop();
  return TRUE;
}

// In liquid and out of it alike.
BOOL CFish::Hit(const CEntityEvent &__eeInput) {
  Jump(CEnemyDive::stDiveHit, TRUE, EVoid());
  return TRUE;
}

BOOL CFish::DiveHit(const CEntityEvent &__eeInput) {
  if (m_penEnemy == nullptr || CalcDist(m_penEnemy) > fDischargeRange) {
    m_fShootTime = (FLOAT)_pTimer->CurrentTick() + tmRetry;
    return vl::Done(*this);
  }
  return vl::WaitFor(*this, tmBuildUp, stWaitBuildUp);
}

// Whoever is in range after the build-up takes the shock; the glow, beams and sound come regardless.
BOOL CFish::Discharge(const CEntityEvent &__eeInput) {
  m_bDischarging = TRUE;
  m_tmDischargeStart = (FLOAT)_pTimer->CurrentTick();
  if (CModelObject *pmo = GetModelObject()) {
    AddAttachmentToModel(this, *pmo, ATTACH_GLOW, MODEL_GLOW, TEXTURE_GLOW, 0, 0, 0);
    if (CAttachmentModelObject *pamo = pmo->GetAttachmentModel(ATTACH_GLOW)) {
      pamo->amo_moModelObject.StretchModel(FLOAT3D(fGlowStretch, fGlowStretch, fGlowStretch));
    }
  }
  StartModelAnim(ANIM_DISCHARGE, AOF_ONCE);
  PlaySound(m_soSound, SOUND_ATTACK, SOF_FISH_VOICE);
  if (m_penEnemy != nullptr && CalcDist(m_penEnemy) < fDischargeRange) {
    InflictRangeDamage(this, DMT_CLOSERANGE, fShock, GetPlacement().pl_PositionVector, fShockHotSpot, fDischargeRange);
    KickEntity(m_penEnemy, GetHeadingDirection(0) * fKick);
  }
  return vl::WaitFor(*this, tmShock, stWaitDischarge);
}

BOOL CFish::DischargeOver(const CEntityEvent &__eeInput) {
  StopDischarge();
  StandingAnim();
  return vl::WaitFor(*this, drRest.Of(*this), stWaitRest);
}
