#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Special/Santa.h>
#include <Vorlund/Player/PlayerAppearance.h>

using namespace vl::roster;

VL_PROPERTIES(CSanta,
  VL_PROPERTY(FLOAT, 1, m_tmLastDrop, "", 0, -10000.0f),
  VL_PROPERTY(FLOAT, 2, m_fMinSpawnInterval, "Min spawn interval", 0, 1.0f),
  VL_PROPERTY(FLOAT, 3, m_fSantaHealth, "Santa Health", 0, 100.0f),
  VL_PROPERTY(SOUNDOBJECT, 4, m_soRun, "", 0),
  VL_PROPERTY(BOOL, 5, m_bRunSoundOn, "", 0, FALSE),
  VL_PROPERTY_ARRAY(ENTITYPTR, 10, m_apenItemTemplates, "Item template", 0, 5, nullptr))
VL_COMPONENTS(CSanta,
  VL_COMPONENT(CLASS, CSanta::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(SOUND, CSanta::SOUND_RUN, "EFNMModelsMP\\CutSequences\\Santa\\Sounds\\Running.wav"),
  VL_COMPONENT(SOUND, CSanta::SOUND_WOUND, "EFNMModelsMP\\CutSequences\\Santa\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CSanta::SOUND_DEATH, "EFNMModelsMP\\CutSequences\\Santa\\Sounds\\Death.wav"))
VL_STATES(CSanta,
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain),
  VL_OVERRIDE(Fire, 0x01630000, CEnemyBase::stFire),
  VL_OVERRIDE(Hit, 0x01630001, CEnemyBase::stHit))
VL_CLASS_RECORD(CSanta, vl::names::Santa, "Thumbnails\\Santa.tbn")

static_assert(vl_unit_CSanta::ctProperties == 10 && vl_unit_CSanta::ctComponents == 4 && vl_unit_CSanta::ctStates == 3);
static_assert(EPF_WALKER_BREATHING == 0x40000287 && ECF_MODEL == 0x37C02 && ENF_ALIVE == 0x8 && ENF_DELETED == 0x4);

namespace {
// Everything Santa sets up. It is never wounded and never bursts: the thresholds are out of reach.
const Variant vSanta = {
  .tmHoldBreath = 25,
  .fDensity = 3000,
  .fScore = 1000,
  // (1.5 + FRnd) x 1.5, multiplied out.
  .speeds = {.walk = 2.25f + 1.5f * Rnd(), .walkRotate = 550 + 20 * Rnd(), .attackRun = 4.5f + 1.5f * Rnd(),
             .attackRotate = 275 + 50 * Rnd(), .closeRun = 4.5f + 1.5f * Rnd(), .closeRotate = 275 + 50 * Rnd()},
  .ranges = {.fAttackDistance = 150, .fCloseDistance = 5, .fStopDistance = 4.5f, .fAttackFireTime = 0.5f,
             .fCloseFireTime = 1, .fIgnoreRange = 300},
  .fBlowUpAmount = 1e10f,
  .ctBodyParts = 30,
  .fWoundDamage = 1e10f,
  .eiBody = {.eil_eibtBodyType = EIBT_AIR, .eil_fMass = 100, .eil_afSourceOffset = {0, 1.6f, 0},
             .eil_afTargetOffset = {0, 1, 0}}};

// No animation of its own: it glides. Its voice is its wound and death.
const Look lookSanta = {.voice = {.idWound = CSanta::SOUND_WOUND, .idDeath = CSanta::SOUND_DEATH}};

// Standing keeps the run sound on.
constexpr GaitLoop glRun = {.walk = GaitSound::Start, .run = GaitSound::Start, .rotate = GaitSound::Start};

// The copy is made far out of the level, then teleported where it drops.
constexpr FLOAT fParkingCorner = -32000.0f;
constexpr FLOAT fParkingSpread = 200.0f;
// How far above Santa, along its up axis, a present appears.
constexpr FLOAT fDropLift = 1.5f;
}  // namespace

const Look &CSanta::RosterLook() const { return lookSanta; }
const Variant &CSanta::RosterVariant() const { return vSanta; }
const GaitLoop &CSanta::RosterGaitLoop() const { return glRun; }

void CSanta::Precache() {
  CEnemyBase::Precache();
  for (SLONG idSound : {SOUND_RUN, SOUND_WOUND, SOUND_DEATH}) PrecacheSound(idSound);
}

// The enemy base never learns of a touch or a hit: no crush, no wound, no target taken.
BOOL CSanta::HandleEvent(const CEntityEvent &ee) {
  if (ee.Is<ETouch>() || ee.Is<EDamage>()) return TRUE;
  return CEnemyBase::HandleEvent(ee);
}

// The engine's intake, without the enemy's weighting, push, spray or bursting. A dead Santa is hidden,
// and a hit on what is left of it drops nothing.
void CSanta::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                           const FLOAT3D &vDirection) {
  const BOOL bWasAlive = (GetFlags() & ENF_ALIVE) != 0;
  CLiveEntity::ReceiveDamage(penInflictor, dmtType, fDamageAmmount, vHitPoint, vDirection);
  if (bWasAlive) DropPresent();
}

void CSanta::DeathNotify() {
  SwitchToEditorModel();
  SetCollisionFlags(ECF_MODEL);
  StopGaitSound();
}

void CSanta::EnemyPostInit() { CarryFar({&m_soRun}); }

void CSanta::StartGaitSound() {
  if (m_bRunSoundOn) return;
  PlaySound(m_soRun, SOUND_RUN, SOF_LOOP_3D);
  m_bRunSoundOn = TRUE;
}

void CSanta::StopGaitSound() {
  m_soRun.Stop();
  m_bRunSoundOn = FALSE;
}

// The draw is uniform over the templates that are set, wherever they stand among the five.
void CSanta::DropPresent() {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  if (tmNow - m_tmLastDrop < m_fMinSpawnInterval) return;
  WoundSound();
  m_tmLastDrop = tmNow;
  CEntity *apenSet[ctItemTemplates];
  INDEX ctSet = 0;
  for (const CEntityPointer &pen : m_apenItemTemplates) {
    if (pen != nullptr) apenSet[ctSet++] = pen.ep_pen;
  }
  if (ctSet == 0) return;
  CEntity *penTemplate = apenSet[IRnd() % (ULONG)ctSet];
  if (penTemplate->GetFlags() & ENF_DELETED) return;
  // Each draw in its own statement: the order of the draws is part of the behaviour.
  const FLOAT fX = fParkingCorner + fParkingSpread * FRnd();
  const FLOAT fY = fParkingCorner + fParkingSpread * FRnd();
  CEntity *penCopy =
      GetWorld()->CopyEntityInWorld(*penTemplate, CPlacement3D(FLOAT3D(fX, fY, 0), ANGLE3D(0, 0, 0)), TRUE);
  CPlacement3D plDrop = GetPlacement();
  plDrop.pl_PositionVector += GetRotationMatrix().GetColumn(2) * fDropLift;
  penCopy->Teleport(plDrop, FALSE);
}

// ---- states

BOOL CSanta::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER_BREATHING);
  // A file that fails has said so on the console; Santa goes on without its looks.
  CTString strName;
  LoadAppearanceFile(*GetModelObject(), CTFILENAME("ModelsMP\\CutSequences\\Santa\\Santa.amc"), strName, FALSE);
  SetUpVariant(vSanta);
  SetFullHealth(m_fSantaHealth);
  SizeModel();
  // EnemyPostInit carries it farther once the main loop starts.
  m_soRun.Set3DParameters(500, 50, 1, 1);
  m_bRunSoundOn = FALSE;
  EnterMainLoop();
  return TRUE;
}

// It goes through the attacks but never shoots or strikes.
BOOL CSanta::Fire(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CSanta::Hit(const CEntityEvent &__eeInput) { return vl::Done(*this); }
