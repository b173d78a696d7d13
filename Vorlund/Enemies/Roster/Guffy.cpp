/*
 * Sets up a heavy two-gun enemy and runs its one attack. Main applies a single fixed record,
 * stretches the body and mirrors one gun. Fire then goes through a short wind-up, one shot from
 * each gun, a pause and the roster's common attack tail before it reports done. Each wait is a
 * pair of states, one that sets the timer and one that moves on when it runs out. The body scale
 * set in Main is used again at each shot to place the muzzles.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Roster/Guffy.h>
#include <Vorlund/Projectiles/Projectile.h>

using namespace vl::roster;

// The body scale's default of 1 lasts only until Main sets it to 1.5.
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
// The blow-up amount of 10000 is far above the health of 210, so an ordinary killing hit stays
// well below it. The attachment positions matter beyond looks: Main finds the gun to mirror
// through ATTACH_GUN_LEFT.
const Variant vGuffy = {
  .idTexture = CGuffy::TEXTURE_GUFFY,
  .aatAttachments = {{{.iPosition = CGuffy::ATTACH_GUN_LEFT, .idModel = CGuffy::MODEL_GUN, .idTexture = CGuffy::TEXTURE_GUN},
                      {.iPosition = CGuffy::ATTACH_GUN_RIGHT, .idModel = CGuffy::MODEL_GUN, .idTexture = CGuffy::TEXTURE_GUN}}},
  .fHealth = 210,
  .fScore = 3000,
  .speeds = {.walk = 2.5f + Rnd(), .walkRotate = 500 + 10 * Rnd(), .attackRun = 5 + Rnd(), .attackRotate = 245 + 50 * Rnd(),
             .closeRun = 5 + Rnd(), .closeRotate = 245 + 50 * Rnd()},
  .ranges = {.fAttackDistance = 150, .fCloseDistance = 0, .fStopDistance = 25, .fAttackFireTime = 5, .fCloseFireTime = 5,
             .fIgnoreRange = 250},
  .fBlowUpAmount = 10000,
  .ctBodyParts = 5,
  .fWoundDamage = 100,
  // Before the framework's own rule would make it 2.
  .fStepHeight = 4,
  .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 800, .eil_afSourceOffset = {0, 1.9f, 0},
             .eil_afTargetOffset = {0, 1, 0}},
  .fnmMessage = "DataMP\\Messages\\Enemies\\Guffy.txt"};

// The dust stretch is the grunt's (1, 1, 2) times this body's scale of 1.5, which gives (1.5, 1.5,
// 3). It is written out, so a new body scale does not change it.
const Look lookGuffy = {
  .gait = {.iStand = CGuffy::ANIM_STAND, .iRun = CGuffy::ANIM_RUN},
  .wounds = {CGuffy::ANIM_WOUND},
  .deaths = {.iFront = CGuffy::ANIM_DEATH_FRONT, .iBack = CGuffy::ANIM_DEATH_BACK},
  .adDust = {{{.iAnim = CGuffy::ANIM_DEATH_FRONT, .tmDust = 0.48f, .vStretch = FLOAT3D(1.5f, 1.5f, 3)},
              {.iAnim = CGuffy::ANIM_DEATH_BACK, .tmDust = 1.0f, .vStretch = FLOAT3D(1.5f, 1.5f, 3)}}},
  .voice = {.idIdle = CGuffy::SOUND_IDLE, .idSight = CGuffy::SOUND_SIGHT, .idWound = CGuffy::SOUND_WOUND,
            .idDeath = CGuffy::SOUND_DEATH}};

// Main copies this into m_fBodyScale, which sizes the body and moves the muzzles with it: the
// first muzzle's height becomes 1.125 * 1.5 = 1.6875.
constexpr FLOAT fBodyScale = 1.5f;
// Muzzles in the guffy's own axes at body scale 1.
const FLOAT3D vFirstMuzzle(-0.56f, 1.125f, -1.32f);
const FLOAT3D vSecondMuzzle(0.5f, 1.06f, -0.82f);
// The gun on the target's side turns this far toward that side.
constexpr ANGLE aTurnedGun = 9.0f;
}  // namespace

const Look &CGuffy::RosterLook() const { return lookGuffy; }
const Variant &CGuffy::RosterVariant() const { return vGuffy; }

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

CTString CGuffy::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  return KillText(TRANS("Guffy gunned %s down"), strPlayerName);
}

// The main sound object is included here, so the voice carries far as well as the guns; the grunt
// treats only its fire channels this way.
void CGuffy::EnemyPostInit() { CarryFar({&m_soSound, &m_soFire1, &m_soFire2}); }

// ---- states

BOOL CGuffy::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER);
  en_fDensity = 2000.0f;
  SetModel(MODEL_GUFFY);
  m_fBodyScale = fBodyScale;
  // This attaches the guns, so it has to come before the search for the left one below.
  SetUpVariant(vGuffy);
  StretchBody(m_fBodyScale);
  // The first gun is the second mirrored.
  if (CModelObject *pmo = GetModelObject()) {
    // Minus one on the first axis flips the gun left to right and keeps its size. If the
    // attachment is absent, the step is skipped.
    if (CAttachmentModelObject *pamo = pmo->GetAttachmentModel(ATTACH_GUN_LEFT)) pamo->amo_moModelObject.StretchModel(FLOAT3D(-1, 1, 1));
  }
  StandingAnim();
  EnterMainLoop();
  return TRUE;
}

// The firing animation starts 0.1 s ahead of the shots and loops, so it does not run out during
// the pause that follows them.
BOOL CGuffy::Fire(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_FIRE, AOF_LOOPING);
  return vl::WaitFor(*this, 0.1f, stWaitBeforeGuns);
}

BOOL CGuffy::WaitBeforeGuns(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFireGuns); }

// The side is read as a whole number of metres: a target less than a metre off the middle plane is on
// the positive side. Without a target (a game saved during the aim at a player who has since left loads
// without one) the guns hold their fire.
BOOL CGuffy::FireGuns(const CEntityEvent &__eeInput) {
  if (m_penEnemy != nullptr) {
    const FLOAT3D vRight = GetRotationMatrix().GetColumn(1);
    // The dot product with the right axis is the sideways distance, and the cast cuts toward zero:
    // -0.9 becomes 0 and counts as positive, -1.2 becomes -1 and counts as negative.
    const INDEX iSide = (INDEX)(vRight % (m_penEnemy->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector));
    const BOOL bNegative = iSide < 0;
    // One gun turns per attack, the other shoots straight ahead. For a target 3 m to the left the
    // headings are 9 and 0; for one 3 m to the right they are 0 and -9.
    ShootProjectile(PRT_GUFFY, vFirstMuzzle * m_fBodyScale, ANGLE3D(bNegative ? aTurnedGun : 0, 0, 0));
    PlaySound(m_soFire1, SOUND_FIRE, SOF_ONCE_3D);
    ShootProjectile(PRT_GUFFY, vSecondMuzzle * m_fBodyScale, ANGLE3D(bNegative ? 0 : -aTurnedGun, 0, 0));
    PlaySound(m_soFire2, SOUND_FIRE, SOF_ONCE_3D);
  }
  // Outside the target test, so an attack without a target still takes its full time and ends in
  // the usual way.
  return vl::WaitFor(*this, 1.0f, stWaitAfterGuns);
}

BOOL CGuffy::WaitAfterGuns(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAttackTail); }

// BeginAttackTail returns the length of the wait, which the next state sits out.
BOOL CGuffy::AttackTail(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, BeginAttackTail(*this), stWaitAttackTail); }

BOOL CGuffy::WaitAttackTail(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFireDone); }

BOOL CGuffy::FireDone(const CEntityEvent &__eeInput) { return vl::Done(*this); }
