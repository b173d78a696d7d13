/*
 * Drives a walking head that approaches a target, says a name once it is close, then forgets the
 * target and wanders on. The head's type picks a ready-made look and variant, which Main applies
 * before it enters the framework's main loop. Fire leads through SayName to NameSaid, shutting the
 * senses on the way, and WalkingAnim later reopens hearing and the sense range. A head set to
 * sleep is held in PreMainLoop until a trigger or its death. The voice methods and the muttered
 * walking line share one flag that decides when the line may come again.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Special/BigHead.h>

using namespace vl::roster;

// Both clock fields start at -100 so that a new head owes no wait. At time 0 the deaf time has run
// out (-100 + 30 = -70), and so has the default walk sound interval (-100 + 5 = -95).
VL_PROPERTIES(CBigHead,
  VL_PROPERTY(FILENAME, 1, m_fnmHeadTexture, "Head texture", 'H', CTFileName("")),
  VL_PROPERTY(FILENAME, 2, m_fnmNameSound, "Name sound", 'S', CTFileName("")),
  VL_PROPERTY(FLOAT, 3, m_tmNameSaid, "", 0, -100.0f),
  VL_PROPERTY_ENUM(BigHeadType, 4, m_bhtType, "Type", 'Y', BHT_NORMAL),
  VL_PROPERTY(BOOL, 5, m_bIgnorePlayer, "Ignore player", 'I', FALSE),
  VL_PROPERTY(BOOL, 6, m_bWalkSoundPlayed, "", 0, FALSE),
  VL_PROPERTY(BOOL, 7, m_bSleeping, "Sleeping", 'S', FALSE),
  VL_PROPERTY(FLOAT, 8, m_tmWalkSound, "", 0, -100.0f),
  VL_PROPERTY(FLOAT, 9, m_fWalkSoundFrequency, "Walk sound frequency", 0, 5.0f))
VL_COMPONENTS(CBigHead,
  VL_COMPONENT(CLASS, CBigHead::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CBigHead::CLASS_BLOOD_SPRAY, "EFNMClasses\\BloodSpray.ecl"),
  VL_COMPONENT(CLASS, CBigHead::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(MODEL, CBigHead::MODEL_BODY, "EFNMModelsMP\\Enemies\\Morvane\\Morvane.mdl"),
  VL_COMPONENT(TEXTURE, CBigHead::TEXTURE_BODY, "EFNMModelsMP\\Enemies\\Morvane\\Morvane.tex"),
  VL_COMPONENT(MODEL, CBigHead::MODEL_HEAD, "EFNMModelsMP\\Enemies\\Morvane\\Head.mdl"),
  VL_COMPONENT(MODEL, CBigHead::MODEL_HORNS, "EFNMModelsMP\\Enemies\\Morvane\\Horns.mdl"),
  VL_COMPONENT(TEXTURE, CBigHead::TEXTURE_HORNS, "EFNMModelsMP\\Enemies\\Morvane\\Horns.tex"),
  VL_COMPONENT(MODEL, CBigHead::MODEL_AURA, "EFNMModelsMP\\Enemies\\Morvane\\Aura.mdl"),
  VL_COMPONENT(TEXTURE, CBigHead::TEXTURE_AURA, "EFNMModelsMP\\Enemies\\Morvane\\Aura.tex"),
  VL_COMPONENT(SOUND, CBigHead::SOUND_IDLE, "EFNMModels\\Enemies\\Morvane\\Sounds\\Idle.wav"),
  VL_COMPONENT(SOUND, CBigHead::SOUND_SIGHT, "EFNMModels\\Enemies\\Morvane\\Sounds\\Sight.wav"),
  VL_COMPONENT(SOUND, CBigHead::SOUND_WOUND, "EFNMModels\\Enemies\\Morvane\\Sounds\\Wound.wav"),
  VL_COMPONENT(SOUND, CBigHead::SOUND_DEATH, "EFNMModels\\Enemies\\Morvane\\Sounds\\Death.wav"),
  VL_COMPONENT(SOUND, CBigHead::SOUND_ZOMBIE_LINE, "EFNMModelsMP\\Enemies\\Morvane\\Sounds\\ComeToDaddy.wav"),
  VL_COMPONENT(SOUND, CBigHead::SOUND_SAINT_LINE, "EFNMModelsMP\\Enemies\\Morvane\\Sounds\\PeaceWithYou.wav"))
VL_STATES(CBigHead,
  VL_OVERRIDE(Fire, 0x01540000, CEnemyBase::stFire),
  VL_STEP(SayName, 0x01540001),
  VL_STEP(WaitNameSaid, 0x01540002),
  VL_STEP(NameSaid, 0x01540003),
  VL_PROCEDURE(Sleep, 0x01540004),
  VL_STEP(Asleep, 0x01540005),
  VL_RESERVED_STEP(0x01540006),
  VL_PROCEDURE(WakeUp, 0x01540007),
  VL_STEP(WaitWakeUp, 0x01540008),
  VL_STEP(Awake, 0x01540009),
  VL_OVERRIDE(PreMainLoop, 0x0154000a, CEnemyBase::stPreMainLoop),
  VL_STEP(AwaitSleep, 0x0154000b),
  VL_STEP(SleepOver, 0x0154000c),
  VL_RESERVED_STEP(0x0154000d),
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CBigHead, vl::names::BigHead, "Thumbnails\\Morvane.tbn")

static_assert(vl_unit_CBigHead::ctProperties == 9 && vl_unit_CBigHead::ctComponents == 16 &&
              vl_unit_CBigHead::ctStates == 15);

VL_ENUM_DESCRIPTOR(BigHeadType, {BHT_NORMAL, "Normal"}, {BHT_ZOMBIE, "Zombie"}, {BHT_SAINT, "Saint"});
template VL_API void ClearToDefault<BigHeadType>(BigHeadType &);

namespace {
const EntityInfo eiBigHead = {
  .eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 200, .eil_afSourceOffset = {0, 1.5f, 0}, .eil_afTargetOffset = {0, 1, 0}};

// What every kind sets up alike: the head, its numbers, its body.
const Variant vBigHead = {
  .idTexture = CBigHead::TEXTURE_BODY,
  .aatAttachments = {{{.iPosition = CBigHead::ATTACH_HEAD, .idModel = CBigHead::MODEL_HEAD, .idTexture = CBigHead::TEXTURE_BODY}}},
  .fHealth = 20,
  .tmHoldBreath = 5,
  .fDensity = 2000,
  .fScore = 0,
  .speeds = {.walk = 1.5f + Rnd(), .walkRotate = 500 + 10 * Rnd(), .attackRun = 6 + 2 * Rnd(),
             .attackRotate = 245 + 50 * Rnd(), .closeRun = 6 + 2 * Rnd(), .closeRotate = 245 + 50 * Rnd()},
  .ranges = {.fAttackDistance = 50, .fCloseDistance = 0, .fStopDistance = 5, .fAttackFireTime = 0.1f,
             .fCloseFireTime = 0.1f, .fIgnoreRange = 200},
  .fBlowUpAmount = 65,
  .ctBodyParts = 4,
  .fWoundDamage = 1,
  .eiBody = eiBigHead};

// KindRecords overwrites iWalk and iRun for each kind, so a change of gait belongs in abkKinds.
// The rest of this look is shared by all the kinds.
const Look lookBigHead = {
  .gait = {.iStand = CBigHead::ANIM_STAND, .iWalk = CBigHead::ANIM_WALK, .iRun = CBigHead::ANIM_WALK},
  .wounds = {CBigHead::ANIM_WOUND},
  .deaths = {.iFront = CBigHead::ANIM_DEATH, .iBack = CBigHead::ANIM_DEATH},
  .voice = {.idIdle = CBigHead::SOUND_IDLE, .idSight = CBigHead::SOUND_SIGHT, .idWound = CBigHead::SOUND_WOUND,
            .idDeath = CBigHead::SOUND_DEATH},
  .fCorpseDensity = 500};

// A kind's row: its gait, its mark on the body, the line it mutters while it walks (none).
struct BigHeadKind {
  // Serves as the running animation too.
  INDEX iWalk = CBigHead::ANIM_WALK;
  // Goes into attachment slot 1 of the variant; slot 0 holds the head.
  Attachment atMark = {};
  // Any negative value keeps the kind silent in WalkingLine.
  SLONG idWalkLine = -1;
};
// Rows are picked by the numeric value of the type, so their order must follow the enumerators of
// BigHeadType. A new kind needs its row at the matching place.
const BigHeadKind abkKinds[] = {
  {},
  {.iWalk = CBigHead::ANIM_WALK_ZOMBIE,
   .atMark = {.iPosition = CBigHead::ATTACH_HORNS, .idModel = CBigHead::MODEL_HORNS, .idTexture = CBigHead::TEXTURE_HORNS},
   .idWalkLine = CBigHead::SOUND_ZOMBIE_LINE},
  {.iWalk = CBigHead::ANIM_WALK_SAINT,
   .atMark = {.iPosition = CBigHead::ATTACH_AURA, .idModel = CBigHead::MODEL_AURA, .idTexture = CBigHead::TEXTURE_AURA},
   .idWalkLine = CBigHead::SOUND_SAINT_LINE},
};
constexpr size_t ctKinds = sizeof(abkKinds) / sizeof(abkKinds[0]);

// A type the editor does not offer is a normal head.
size_t KindIndex(BigHeadType bht) { return bht >= BHT_NORMAL && (size_t)bht < ctKinds ? (size_t)bht : 0; }

// The records each kind's row gives, made once.
struct KindRecords {
  Look alk[ctKinds];
  Variant av[ctKinds];
  KindRecords() {
    for (size_t i = 0; i < ctKinds; i++) {
      alk[i] = lookBigHead;
      // One animation serves both gaits, so walking and running look alike within a kind.
      alk[i].gait.iWalk = alk[i].gait.iRun = abkKinds[i].iWalk;
      av[i] = vBigHead;
      // Only slot 1 is replaced, so the head in slot 0 stays as vBigHead gives it. The first row
      // puts an empty attachment here.
      av[i].aatAttachments[1] = abkKinds[i].atMark;
    }
  }
};
// Must stay below lookBigHead, vBigHead and abkKinds: objects in one source file are initialised
// from top to bottom, and the constructor copies from all three.
const KindRecords krKinds;

// It says its name a little beyond the stop distance, where the framework halts it.
constexpr FLOAT fNameReach = 1.1f;
// Half a minute after it said its name it listens again.
constexpr FLOAT tmDeafAfterName = 30.0f;
constexpr FLOAT fSenseRange = 10.0f;
constexpr FLOAT fStretch = 0.6f;
}  // namespace

// ---- its records, and the operations that differ

const Look &CBigHead::RosterLook() const { return krKinds.alk[KindIndex(m_bhtType)]; }
// Returns a reference to a shared record, picked anew from the type at each call. Nothing
// belonging to a single head may be kept in it.
const Variant &CBigHead::RosterVariant() const { return krKinds.av[KindIndex(m_bhtType)]; }

void CBigHead::Precache() {
  CEnemyBase::Precache();
  // The lines of both muttering kinds are loaded whatever this head's type is. The name sound and
  // head texture below are set per head, so they come from its own properties.
  for (SLONG idSound : {SOUND_SIGHT, SOUND_IDLE, SOUND_WOUND, SOUND_DEATH, SOUND_ZOMBIE_LINE, SOUND_SAINT_LINE}) {
    PrecacheSound(idSound);
  }
  m_apsNameSound.Precache(m_fnmNameSound);
  m_aptHeadTexture.Precache(m_fnmHeadTexture);
}

// Ignoring players, it does not even feel them bump into it.
BOOL CBigHead::HandleEvent(const CEntityEvent &ee) {
  if (m_bIgnorePlayer && ee.Is<ETouch>()) {
    const CEntity *penOther = ee.As<ETouch>().penOther;
    // TRUE marks the touch as handled, so the base class never sees it. A touch by anything else,
    // or one without an entity, goes on to the base.
    if (penOther != nullptr && penOther->IsOfClass(vl::names::Player)) return TRUE;
  }
  return CEnemyBase::HandleEvent(ee);
}

void CBigHead::WalkingAnim() {
  WalkingLine();
  Shape::WalkingAnim();
  // The wait is checked only when a walking animation is asked for, so the senses may come back
  // later than 30 s. A name said at 50 keeps it deaf until the first such call after 80. Sight is
  // not restored here, and a head that ignores players keeps its senses shut.
  if (!m_bIgnorePlayer && _pTimer->CurrentTick() > m_tmNameSaid + tmDeafAfterName) {
    m_fSenseRange = fSenseRange;
    m_bDeaf = FALSE;
  }
}

void CBigHead::RunningAnim() {
  // Running mutters as walking does, but does not reopen the senses.
  WalkingLine();
  Shape::RunningAnim();
}

void CBigHead::IdleSound() {
  // Leaves before the flag is cleared, so a silent idle does not bring the walking line forward.
  if (m_bIgnorePlayer) return;
  Shape::IdleSound();
  m_bWalkSoundPlayed = FALSE;
}

void CBigHead::SightSound() {
  Shape::SightSound();
  m_bWalkSoundPlayed = FALSE;
}

void CBigHead::WoundSound() {
  Shape::WoundSound();
  m_bWalkSoundPlayed = FALSE;
}

void CBigHead::DeathSound() {
  Shape::DeathSound();
  m_bWalkSoundPlayed = FALSE;
}

// Called at each walking or running animation, and limits itself. With an interval of 5 s, a line
// spoken at 100 is next due after 105. A voice sound that clears m_bWalkSoundPlayed lifts the
// wait, and the next call speaks at once.
void CBigHead::WalkingLine() {
  const SLONG idLine = abkKinds[KindIndex(m_bhtType)].idWalkLine;
  if (idLine < 0) return;
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  if (m_bWalkSoundPlayed && tmNow <= m_tmWalkSound + m_fWalkSoundFrequency) return;
  m_bWalkSoundPlayed = TRUE;
  m_tmWalkSound = tmNow;
  PlaySoundA(m_soSound, idLine, SOF_ONCE_3D);
}

// A texture that cannot be loaded is told on the console; the head is put on again as it came.
void CBigHead::PutOnHeadTexture() {
  if (m_fnmHeadTexture.IsEmpty()) return;
  // The head must already be attached, which is why Main calls this after SetUpVariant. Without a
  // head there is nothing to retexture.
  CAttachmentModelObject *pamoHead = GetModelObject()->GetAttachmentModel(ATTACH_HEAD);
  if (pamoHead == nullptr) return;
  try {
    pamoHead->amo_moModelObject.mo_toTexture.SetData_t(m_fnmHeadTexture);
  } catch (const CEngineError &err) {
    CPrintF("%s\n", err.what());
    AddAttachment(ATTACH_HEAD, MODEL_HEAD, TEXTURE_BODY);
  }
}

// ---- states

BOOL CBigHead::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER_BREATHING);
  m_fDebrisSize = 2.0f;
  SetModel(MODEL_BODY);
  SetUpVariant(RosterVariant());
  PutOnHeadTexture();
  m_bBlind = TRUE;
  if (m_bIgnorePlayer) m_bDeaf = TRUE;
  // The range agrees with the deafness set above: 0 for a head that ignores players, else 10.
  // Blindness applies to both.
  m_fSenseRange = m_bIgnorePlayer ? 0.0f : fSenseRange;
  StretchBody(fStretch);
  StandingAnim();
  EnterMainLoop();
  return TRUE;
}

// ---- the ranged step: it says its name and forgets its target

BOOL CBigHead::Fire(const CEntityEvent &__eeInput) {
  // With a stop distance of 5 the name is said within 5.5. Farther away, or without a target, the
  // step ends at once and leaves the senses as they are.
  if (m_penEnemy == nullptr || CalcDist(m_penEnemy) > fNameReach * m_fStopDistance) return vl::Done(*this);
  return vl::GoOn(*this, stSayName);
}

// An empty "Name sound" says nothing, and it loses interest all the same.
BOOL CBigHead::SayName(const CEntityEvent &__eeInput) {
  if (!m_fnmNameSound.IsEmpty()) {
    // The sound is played only if it could be loaded; a failure does not stop the steps that
    // follow.
    if (m_apsNameSound.Precache(m_fnmNameSound)) PlaySoundA(m_soSound, m_fnmNameSound, SOF_ONCE_3D);
    m_bWalkSoundPlayed = FALSE;
  }
  // The senses are shut together with the loss of the target, so that it is not simply noticed
  // again. The time noted here is what WalkingAnim measures its wait from.
  m_bBlind = TRUE;
  m_bDeaf = TRUE;
  m_fSenseRange = 0.0f;
  m_tmNameSaid = (FLOAT)_pTimer->CurrentTick();
  SetTargetNone();
  StartModelAnim(ANIM_SAY_NAME, AOF_ONCE);
  return vl::WaitFor(*this, GetCurrentAnimLength(), stWaitNameSaid);
}

BOOL CBigHead::WaitNameSaid(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stNameSaid); }

BOOL CBigHead::NameSaid(const CEntityEvent &__eeInput) {
  StandingAnim();
  // Returns EReconsiderBehavior to the caller rather than ending plainly, since the target it was
  // called for has been dropped.
  return vl::Done(*this, EReconsiderBehavior());
}

// ---- asleep until triggered

BOOL CBigHead::PreMainLoop(const CEntityEvent &__eeInput) {
  if (!m_bSleeping) return vl::Done(*this);
  // Cleared before the sleep begins, so the head sleeps once; a later pass through this state goes
  // straight on.
  m_bSleeping = FALSE;
  return vl::WaitForEvents(*this, stAwaitSleep);
}

BOOL CBigHead::AwaitSleep(const CEntityEvent &__eeInput) {
  // A death that Asleep declines arrives here. It has to be tested before CallThen, and the jump
  // leaves the sleep for the framework's death.
  if (__eeInput.Is<EDeath>()) {
    Jump(CEnemyBase::stDie, FALSE, __eeInput);
    return TRUE;
  }
  return vl::CallThen(*this, __eeInput, stSleep, stSleepOver);
}

BOOL CBigHead::SleepOver(const CEntityEvent &__eeInput) { return vl::Done(*this); }

BOOL CBigHead::Sleep(const CEntityEvent &__eeInput) {
  StartModelAnim(ANIM_SLEEP, AOF_LOOPING);
  return vl::WaitForEvents(*this, stAsleep);
}

// Nothing reaches a sleeping head but a trigger, and its death: killed asleep it still dies, scores for
// its killer and fires its death target.
BOOL CBigHead::Asleep(const CEntityEvent &__eeInput) {
  // FALSE leaves the event unhandled, so that it reaches AwaitSleep, which called the sleep. The
  // TRUE below swallows everything else.
  if (__eeInput.Is<EDeath>()) return FALSE;
  if (__eeInput.Is<ETrigger>()) Jump(stWakeUp, TRUE, EVoid());
  return TRUE;
}

// Asleep jumps here instead of calling, so this takes the place of the sleep. When Awake ends,
// control returns to AwaitSleep, which goes on to SleepOver and so ends PreMainLoop.
BOOL CBigHead::WakeUp(const CEntityEvent &__eeInput) {
  SightSound();
  StartModelAnim(ANIM_WAKE_UP, AOF_ONCE);
  return vl::WaitFor(*this, GetCurrentAnimLength(), stWaitWakeUp);
}

BOOL CBigHead::WaitWakeUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stAwake); }

BOOL CBigHead::Awake(const CEntityEvent &__eeInput) { return vl::Done(*this); }
