/*
 * Moves a scenery model along a chain of markers with a state machine. Main sets the model up,
 * waits and jumps to MainLoop, which calls Idle; Idle and Active then replace each other on the
 * start and stop events. Active calls WalkRoute, which calls WalkToNextMarker for each leg, and an
 * event that an inner wait leaves unanswered goes out to the caller's state. m_penTarget is the
 * shared position on the route: waits, animations and speeds are read from it before NextMarker
 * moves it on.
 */
#include <Vorlund/World/EnvironmentBase.h>
#include <Vorlund/Enemies/Framework/WatchPlayers.h>
#include <Vorlund/World/EnvironmentMarker.h>
#include <cmath>

VL_PROPERTIES(CEnvironmentBase,
  VL_PROPERTY(STRING, 0x01, m_strName, "Name", 'N', "Base Environment"),
  VL_PROPERTY(STRING, 0x02, m_strDescription, "", 0, ""),
  VL_PROPERTY(RANGE, 0x03, m_fRange, "Range", 'R', 100.0f),
  VL_PROPERTY(FLOAT, 0x04, m_fStretch, "Stretch", 'S', 1.0f),
  VL_PROPERTY(ENTITYPTR, 0x05, m_penTarget, "Target", 'T', nullptr),
  VL_PROPERTY(ENTITYPTR, 0x06, m_penWatcher, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 0x07, m_fWatcherFrequency, "Watcher frequency", 0, 2.0f),
  VL_PROPERTY(FLOAT3D, 0x08, m_vDestination, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 0x0A, m_fMoveSpeed, "Move speed", 'V', 2.0f),
  VL_PROPERTY(FLOAT, 0x0B, m_fRotateSpeed, "Rotate speed", 'B', 60.0f),
  VL_PROPERTY(FLOAT, 0x0C, m_fMoveFrequency, "Move frequency", 0, 0.5f),
  VL_PROPERTY(BOOL, 0x0D, m_bUseWatcher, "Use watcher", 0, FALSE),
  VL_PROPERTY(BOOL, 0x0E, m_bFlying, "Flying", 'F', FALSE),
  VL_PROPERTY(FLOAT, 0x10, m_fCurrentWait, "", 0, 0.0f),
  VL_PROPERTY(FILENAME, 0x14, m_fnModel, "Model", 'M', CTFileName("Models\\Editor\\Axis.mdl")),
  VL_PROPERTY(FILENAME, 0x15, m_fnTexture, "Texture", 'X', CTFileName("")),
  VL_PROPERTY(ANIMATION, 0x16, m_iAnimation, "Animation", 0, 0),
  VL_PROPERTY(FILENAME, 0x19, m_fnAttachment1Model, "Attachment 1 Model", 0, CTFileName("")),
  VL_PROPERTY(FILENAME, 0x1A, m_fnAttachment1Texture, "Attachment 1 Texture", 0, CTFileName("")),
  VL_PROPERTY(INDEX, 0x1B, m_iAttachment1Position, "Attachment 1 position", 0, 0),
  VL_PROPERTY(ANIMATION, 0x1C, m_iAttachment1Animation, "Attachment 1 animation", 0, 0),
  VL_PROPERTY(FLOAT, 0x1D, m_fAttachment1Stretch, "Attachment 1 Stretch", 0, 1.0f),
  VL_PROPERTY(FILENAME, 0x1E, m_fnAttachment2Model, "Attachment 2 Model", 0, CTFileName("")),
  VL_PROPERTY(FILENAME, 0x1F, m_fnAttachment2Texture, "Attachment 2 Texture", 0, CTFileName("")),
  VL_PROPERTY(INDEX, 0x20, m_iAttachment2Position, "Attachment 2 position", 0, 1),
  VL_PROPERTY(ANIMATION, 0x21, m_iAttachment2Animation, "Attachment 2 animation", 0, 0),
  VL_PROPERTY(FLOAT, 0x22, m_fAttachment2Stretch, "Attachment 2 Stretch", 0, 1.0f),
  VL_PROPERTY(FILENAME, 0x23, m_fnAttachment3Model, "Attachment 3 Model", 0, CTFileName("")),
  VL_PROPERTY(FILENAME, 0x24, m_fnAttachment3Texture, "Attachment 3 Texture", 0, CTFileName("")),
  VL_PROPERTY(INDEX, 0x25, m_iAttachment3Position, "Attachment 3 position", 0, 1),
  VL_PROPERTY(ANIMATION, 0x26, m_iAttachment3Animation, "Attachment 3 animation", 0, 0),
  VL_PROPERTY(FLOAT, 0x27, m_fAttachment3Stretch, "Attachment 3 Stretch", 0, 1.0f),
  VL_PROPERTY(BOOL, 0x28, m_bColliding, "Colliding", 0, TRUE))
VL_COMPONENTS(CEnvironmentBase,
  VL_COMPONENT(CLASS, CEnvironmentBase::CLASS_WATCHPLAYERS, "EFNMClasses\\WatchPlayers.ecl"))
// The rows in the order of the class record: by ID, with Main and its two steps after MainLoop's.
VL_STATES(CEnvironmentBase,
  VL_PROCEDURE(WalkToNextMarker, 0x03840000),
  VL_STEP(WaitWhileSteering, 0x03840001),
  VL_STEP(SteeringDone, 0x03840002),
  VL_STEP(CheckArrival, 0x03840003),
  VL_STEP(Arrived, 0x03840004),
  VL_STEP(StopWalking, 0x03840005),
  VL_PROCEDURE(Active, 0x03840006),
  VL_STEP(WalkUntilStop, 0x03840007),
  VL_STEP(AfterWalkUntilStop, 0x03840008),
  VL_PROCEDURE(Idle, 0x03840009),
  VL_STEP(WaitForStart, 0x0384000a),
  VL_STEP(AfterWaitForStart, 0x0384000b),
  VL_PROCEDURE(WalkRoute, 0x0384000c),
  VL_STEP(WaitAtMarker, 0x0384000d),
  VL_STEP(WaitAtMarkerDone, 0x0384000e),
  VL_STEP(LeaveMarker, 0x0384000f),
  VL_STEP(CallWalkToNextMarker, 0x03840010),
  VL_STEP(CheckEndOfRoute, 0x03840011),
  VL_STEP(StandAtEnd, 0x03840012),
  VL_STEP(AfterStandAtEnd, 0x03840013),
  VL_STEP(NextStop, 0x03840014),
  VL_STEP(StopAtMarker, 0x03840015),
  VL_STEP(AfterRoute, 0x03840016),
  VL_PROCEDURE(MainLoop, 0x03840017),
  VL_STEP(LiveUntilEnd, 0x03840018),
  VL_STEP(DestroyWithWatcher, 0x03840019),
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeStart, 0x0384001a),
  VL_STEP(EnterMainLoop, 0x0384001b))
VL_CLASS_RECORD(CEnvironmentBase, vl::names::EnvironmentBase, "Thumbnails\\EnvironmentBase.tbn")

namespace {
// Climbs or slides, is pushed by movers and moved by the engine, and does not fall.
constexpr ULONG ulEnvironmentPhysics = EPF_ONBLOCK_CLIMBORSLIDE | EPF_PUSHABLE | EPF_MOVABLE;
// Pins the combined value, so that a change to one of the engine's flags stops the build instead
// of quietly changing how the entity moves; the walk animation flags below are held the same way.
static_assert(ulEnvironmentPhysics == 0x40000204);
// The animations of the walk loop; one that is playing already goes on instead of starting over.
constexpr ULONG ulWalkAnimFlags = AOF_LOOPING | AOF_NORESTART;
static_assert(ulWalkAnimFlags == 6);
// Closer than this to the destination counts as there.
constexpr FLOAT fArrived = 5.0f;
}  // namespace

const CTString &CEnvironmentBase::GetName() const { return m_strName; }

const CTString &CEnvironmentBase::GetDescription() const {
  // The text for no target is written first and replaced when there is one. The caller gets a
  // reference to the member, so the next call changes the text it sees.
  m_strDescription.PrintF("-><none>");
  if (m_penTarget != nullptr) m_strDescription.PrintF("->%s", m_penTarget->GetName().c_str());
  return m_strDescription;
}

BOOL CEnvironmentBase::IsTargetable() const { return TRUE; }

BOOL CEnvironmentBase::MovesByTargetedRoute(CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(strTargetProperty);
}

// The editor starts a route of environment markers from the entity.
BOOL CEnvironmentBase::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\EnvironmentMarker.ecl");
}

CAnimData *CEnvironmentBase::GetAnimData(SLONG slPropertyOffset) {
  CModelObject *pmo = GetModelObject();
  if (pmo != nullptr) {
    if (slPropertyOffset == (SLONG)offsetof(CEnvironmentBase, m_iAnimation)) return pmo->GetData();
    // Pairs each attachment's animation property with the position its model sits at. An empty
    // position, like an unknown property, falls through to the base class.
    const struct {
      SLONG slOffset;
      INDEX iPosition;
    } aAttachments[] = {
        {(SLONG)offsetof(CEnvironmentBase, m_iAttachment1Animation), m_iAttachment1Position},
        {(SLONG)offsetof(CEnvironmentBase, m_iAttachment2Animation), m_iAttachment2Position},
        {(SLONG)offsetof(CEnvironmentBase, m_iAttachment3Animation), m_iAttachment3Position},
    };
    for (const auto &a : aAttachments) {
      if (slPropertyOffset != a.slOffset) continue;
      CAttachmentModelObject *pamo = pmo->GetAttachmentModel(a.iPosition);
      if (pamo != nullptr) return pamo->amo_moModelObject.GetData();
    }
  }
  return CEntity::GetAnimData(slPropertyOffset);
}

CEnvironmentMarker *CEnvironmentBase::CurrentMarker() const {
  // An empty target and one of another class both give nullptr, so a single test in each caller
  // covers both.
  return dynamic_cast<CEnvironmentMarker *>(m_penTarget.ep_pen);
}

FLOAT CEnvironmentBase::MovePeriod() const {
  // HeadingSpeed divides by this value and CheckArrival waits for it, so it has to stay above 0.
  return m_fMoveFrequency > 0.0f ? m_fMoveFrequency : CTimer::TickQuantum;
}

void CEnvironmentBase::InitializeEnvironment() {
  InitAsModel();
  SetPhysicsFlags(ulEnvironmentPhysics);
  SetCollisionFlags(m_bColliding ? ECF_MODEL : ECF_IMMATERIAL);
  CModelObject *pmo = GetModelObject();
  pmo->StretchModel(FLOAT3D(m_fStretch, m_fStretch, m_fStretch));
  SetModel(m_fnModel);
  // Fetched again after SetModel, so that the steps below do not rest on the pointer taken before
  // the model was set.
  pmo = GetModelObject();
  pmo->PlayAnim(m_iAnimation, AOF_LOOPING);
  // A texture that cannot be loaded must not stop the level: the entity goes on with the model's own.
  if (m_fnTexture != "") {
    try {
      pmo->mo_toTexture.SetData_t(m_fnTexture);
    } catch (const CEngineError &err) {
      WarningMessage("Cannot load '%s': %s", m_fnTexture.c_str(), err.strError.c_str());
    }
  }
  // Cleared first, so that the attachments added below come from the properties alone.
  pmo->RemoveAllAttachmentModels();

  auto attach = [&](INDEX iPosition, const CTFileName &fnmModel, const CTFileName &fnmTexture, INDEX iAnim,
                    FLOAT fStretch) {
    AddAttachment(iPosition, fnmModel, fnmTexture);
    CAttachmentModelObject *pamo = pmo->GetAttachmentModel(iPosition);
    // No model at that position means there is nothing to animate or stretch; the other
    // attachments still get their turn.
    if (pamo == nullptr) return;
    pamo->amo_moModelObject.StartAnim(iAnim);
    pamo->amo_moModelObject.StretchModel(FLOAT3D(fStretch, fStretch, fStretch));
  };
  attach(m_iAttachment1Position, m_fnAttachment1Model, m_fnAttachment1Texture, m_iAttachment1Animation,
         m_fAttachment1Stretch);
  // The same model twice, or two models at one position, is one attachment.
  if (m_iAttachment2Position != m_iAttachment1Position && m_fnAttachment2Model != m_fnAttachment1Model) {
    attach(m_iAttachment2Position, m_fnAttachment2Model, m_fnAttachment2Texture, m_iAttachment2Animation,
           m_fAttachment2Stretch);
  }
  // The tests compare properties, not what was really attached, so a second attachment that was
  // skipped still blocks its position and model for the third. Attachments 2 and 3 both default to
  // position 1: a third model shows only after one of the two positions is changed.
  if (m_iAttachment3Position != m_iAttachment1Position && m_iAttachment3Position != m_iAttachment2Position &&
      m_fnAttachment3Model != m_fnAttachment1Model && m_fnAttachment3Model != m_fnAttachment2Model) {
    attach(m_iAttachment3Position, m_fnAttachment3Model, m_fnAttachment3Texture, m_iAttachment3Animation,
           m_fAttachment3Stretch);
  }

  // A target of the wrong class is dropped after a warning, which leaves an entity without a
  // route: once started, it goes straight to standing at the end.
  if (m_penTarget != nullptr && !m_penTarget->IsOfClass(vl::names::EnvironmentMarker)) {
    WarningMessage("Target '%s' is not of Environment Marker class!", m_penTarget->GetName().c_str());
    m_penTarget = nullptr;
  }
}

void CEnvironmentBase::BecomeMaterial() {
  // Read from the property again, so an entity set not to collide stays immaterial after
  // activation.
  SetCollisionFlags(m_bColliding ? ECF_MODEL : ECF_IMMATERIAL);
  SwitchToModel();
}

void CEnvironmentBase::BecomeEditorModel() {
  // Only collision and looks change here. The state machine is not told, so a walk in progress
  // goes on while the editor model is shown.
  SetCollisionFlags(ECF_IMMATERIAL);
  SwitchToEditorModel();
}

// Distances are measured from this entity, so the watcher may stay where it was made.
void CEnvironmentBase::CreateWatcher() {
  CEntity *pen = CreateEntity(GetPlacement(), CLASS_WATCHPLAYERS);
  m_penWatcher = pen;
  pen->Initialize(EVoid());
  CWatchPlayers *penWatcher = dynamic_cast<CWatchPlayers *>(pen);
  // The pointer is already stored at this point, so DestroyWithWatcher removes the created entity
  // even when the cast fails.
  if (penWatcher == nullptr) return;
  penWatcher->m_penOwner = this;
  penWatcher->m_fWaitTime = m_fWatcherFrequency;
  penWatcher->m_fDistance = m_fRange;
  penWatcher->m_bRangeWatcher = FALSE;
  // These two choices tie the watcher to the state machine: a near player sends the start that
  // WaitForStart takes, a far one the stop that WalkUntilStop takes.
  penWatcher->m_eetEventClose = EET_ENVIRONMENTSTART;
  penWatcher->m_eetEventFar = EET_ENVIRONMENTSTOP;
}

BOOL CEnvironmentBase::NextMarker() {
  if (m_penTarget == nullptr) return FALSE;
  // Checked on every leg, because after the first one the target comes from a marker's own link,
  // which this entity has not tested.
  if (!m_penTarget->IsOfClass(vl::names::EnvironmentMarker)) {
    WarningMessage("Target '%s' is not of Environment Marker class!", m_penTarget->GetName().c_str());
    m_penTarget = nullptr;
    return FALSE;
  }
  CEntity *penNext = m_penTarget->GetTarget();
  // At the end of the route the target stays on the last marker, so CheckEndOfRoute can still see
  // that nothing follows it.
  if (penNext == nullptr) return FALSE;
  m_penTarget = penNext;
  return TRUE;
}

void CEnvironmentBase::PickDestination() {
  CEnvironmentMarker *penMarker = CurrentMarker();
  if (penMarker == nullptr) return;
  // Picks a random distance and a random angle around the marker, at the marker's own height. With
  // a range of 8 and FRnd giving 0.5 twice, the distance is 4 and the angle 180 degrees, so the
  // offset is (-4, 0, 0). The distance is drawn evenly, which makes points near the marker more
  // frequent per area than points at the rim.
  const FLOAT fR = FRnd() * penMarker->m_fMarkerRange;
  const FLOAT fA = FRnd() * 360.0f * (FLOAT)PI / 180.0f;
  m_vDestination = penMarker->GetPlacement().pl_PositionVector + FLOAT3D(std::cos(fA) * fR, 0, std::sin(fA) * fR);
}

FLOAT CEnvironmentBase::HeadingSpeed(FLOAT fHeading) const {
  // Wraps the heading into -180 up to but not including 180, so the entity turns the short way
  // round. For 270 the sum 450 wraps to 90, and 90 - 180 gives -90. The second fmod, after adding
  // 360, is there because fmod keeps the sign of a negative input.
  const FLOAT fH = std::fmod(std::fmod(fHeading + 180.0f, 360.0f) + 360.0f, 360.0f) - 180.0f;
  const FLOAT fS = m_fRotateSpeed;
  const FLOAT fP = MovePeriod();
  // Turns at full speed while the heading is more than one period's turn away, and otherwise just
  // fast enough to close it within the period. At 60 degrees per second and a period of 0.5 the
  // limit is 30 degrees: a heading of -90 gives -60, and a heading of 10 gives 20, which does not
  // overshoot.
  if (fH < -fS * fP) return -fS;
  if (fH > fS * fP) return fS;
  return fH / fP;
}

void CEnvironmentBase::SteerToDestination() {
  // CheckArrival calls this only when the destination is more than fArrived away, so the vector
  // has a length to normalize.
  FLOAT3D vDir = m_vDestination - GetPlacement().pl_PositionVector;
  vDir.Normalize();
  SetDesiredRotation(ANGLE3D(HeadingSpeed(GetRelativeHeading(vDir)), 0, 0));
  // Forward is negative Z. The full speed applies during a turn as well, so the entity walks a
  // curve toward a point beside or behind it.
  FLOAT3D vTranslation(0, 0, -m_fMoveSpeed);
  if (m_bFlying) {
    // Component 2 is the height. A flyer climbs or sinks at a tenth of its move speed however
    // steep the way is: at speed 2 that is 0.2 up or down, and 0 when level.
    const FLOAT fSign = vDir(2) > 0.0f ? 1.0f : (vDir(2) < 0.0f ? -1.0f : 0.0f);
    vTranslation(2) = fSign * m_fMoveSpeed / 10.0f;
  }
  SetDesiredTranslation(vTranslation);
}

void CEnvironmentBase::StopMoving() {
  SetDesiredRotation(ANGLE3D(0, 0, 0));
  SetDesiredTranslation(FLOAT3D(0, 0, 0));
}

void CEnvironmentBase::ComputeWaitTime() {
  CEnvironmentMarker *penMarker = CurrentMarker();
  if (penMarker == nullptr) return;
  // Without a marker the previous wait is left as it was. A fixed animation length rounds the wait
  // to whole seconds: 2.7 becomes 3, while 0.4 becomes 0, which StopAtMarker treats as no wait.
  m_fCurrentWait = penMarker->m_fWaitTime + FRnd() * penMarker->m_fRandomTime;
  if (penMarker->m_bFixedAnimLength) m_fCurrentWait = std::floor(m_fCurrentWait + 0.5f);
}

void CEnvironmentBase::PlayMarkerAnim() {
  CEnvironmentMarker *penMarker = CurrentMarker();
  if (penMarker != nullptr) GetModelObject()->PlayAnim(penMarker->m_iAnimation, ulWalkAnimFlags);
}

void CEnvironmentBase::PlayDefaultAnim() { GetModelObject()->PlayAnim(m_iAnimation, ulWalkAnimFlags); }

void CEnvironmentBase::ChangeDefaultAnim() {
  CEnvironmentMarker *penMarker = CurrentMarker();
  // Overwrites the entity's own animation property, so the change lasts for the later legs too,
  // until another marker changes it.
  if (penMarker != nullptr && penMarker->m_bChangeDefaultAnim) m_iAnimation = penMarker->m_iAnimation;
}

void CEnvironmentBase::TakeMarkerSpeeds() {
  CEnvironmentMarker *penMarker = CurrentMarker();
  if (penMarker == nullptr) return;
  // A marker speed of 0 or less means no change; a taken speed replaces the entity's own and stays
  // for the legs after it.
  if (penMarker->m_fMoveSpeed > 0.0f) m_fMoveSpeed = penMarker->m_fMoveSpeed;
  if (penMarker->m_fRotateSpeed > 0.0f) m_fRotateSpeed = penMarker->m_fRotateSpeed;
}

// TRUE means the event was consumed and the current wait simply goes on, with its timer untouched.
// FALSE lets it travel outward, which is how a stop or an EEnd gets from an inner wait to the
// states that answer it.
BOOL CEnvironmentBase::HandleActivation(const CEntityEvent &ee) {
  if (ee.ee_slEvent == EActivate::Code) {
    BecomeMaterial();
    return TRUE;
  }
  if (ee.ee_slEvent == EDeactivate::Code) {
    BecomeEditorModel();
    return TRUE;
  }
  return FALSE;
}

// ---- Main: set up, stand a random while, then live in MainLoop

BOOL CEnvironmentBase::Main(const CEntityEvent &__eeInput) {
  InitializeEnvironment();
  // Lasts from 1 to 3 seconds, so entities set up together do not all leave this wait at once.
  return vl::WaitFor(*this, 1.0f + 2.0f * FRnd(), stWaitBeforeStart);
}

// Only the timer: activation is not answered yet.
BOOL CEnvironmentBase::WaitBeforeStart(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stEnterMainLoop);
}

BOOL CEnvironmentBase::EnterMainLoop(const CEntityEvent &__eeInput) {
  // This is the only place that makes a watcher, so changing m_bUseWatcher later has no effect.
  if (m_bUseWatcher) CreateWatcher();
  Jump(stMainLoop, TRUE, EInternal());
  return TRUE;
}

// ---- MainLoop: idle until EEnd

BOOL CEnvironmentBase::MainLoop(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stLiveUntilEnd); }

// Idle never returns: only an EEnd from outside ends the call.
BOOL CEnvironmentBase::LiveUntilEnd(const CEntityEvent &__eeInput) {
  // Idle and Active swap by jumps inside this one call, so it covers both. An EEnd that comes
  // during a walk between markers is taken by CallWalkToNextMarker and does not get this far.
  return vl::CallThen<EEnd>(*this, __eeInput, stIdle, stDestroyWithWatcher);
}

// The watcher ignores EEnd and would hold this entity for ever: it ends with its owner.
BOOL CEnvironmentBase::DestroyWithWatcher(const CEntityEvent &__eeInput) {
  if (m_penWatcher != nullptr) {
    m_penWatcher->SendEvent(EEnd());
    m_penWatcher->Destroy();
    m_penWatcher = nullptr;
  }
  Destroy();
  return vl::Done(*this, EVoid());
}

// ---- Idle: stand until started

BOOL CEnvironmentBase::Idle(const CEntityEvent &__eeInput) {
  // A stop can cut a walk short before StopWalking has run, so the speeds that steering set are
  // cleared here.
  StopMoving();
  return vl::WaitForEvents(*this, stWaitForStart);
}

BOOL CEnvironmentBase::WaitForStart(const CEntityEvent &__eeInput) {
  if (HandleActivation(__eeInput)) return TRUE;
  return vl::OnEvent<EEnvironmentStart>(*this, __eeInput, [&] {
    UnsetTimer();
    Jump(stActive, TRUE, EVoid());
    return TRUE;
  });
}

// Never reached: the wait before it has no end of its own.
BOOL CEnvironmentBase::AfterWaitForStart(const CEntityEvent &__eeInput) { return FALSE; }

// ---- Active: walk the route until stopped

BOOL CEnvironmentBase::Active(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWalkUntilStop); }

// The stop reaches here from any step of the walk, which ends with it.
BOOL CEnvironmentBase::WalkUntilStop(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: Call(stWalkRoute, TRUE, EVoid()); return TRUE;
    case EEnvironmentStop::Code:
      // The stop may come while a marker wait or a steering period is still running; its timer
      // must not fire into Idle.
      UnsetTimer();
      // m_penTarget is kept, so the next start goes on from the marker last aimed at, beginning
      // with its wait.
      Jump(stIdle, TRUE, EVoid());
      return TRUE;
    default: return HandleActivation(__eeInput);
  }
}

// Never reached: the walk never returns.
BOOL CEnvironmentBase::AfterWalkUntilStop(const CEntityEvent &__eeInput) { return FALSE; }

// ---- WalkRoute: wait at the marker, walk to the next, for ever

BOOL CEnvironmentBase::WalkRoute(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStopAtMarker); }

// The loop head: the marker's wait and animation, when it has a wait.
BOOL CEnvironmentBase::StopAtMarker(const CEntityEvent &__eeInput) {
  // On the first pass the target is the marker set in the level, and its wait is served where the
  // entity stands. With a route A, B, C the entity waits for A, walks to B, waits for B, walks to
  // C and stands; C's own wait is not used on that pass.
  ComputeWaitTime();
  if (m_fCurrentWait > 0.0f) {
    PlayMarkerAnim();
    return vl::WaitFor(*this, m_fCurrentWait, stWaitAtMarker);
  }
  return vl::GoOn(*this, stLeaveMarker);
}

BOOL CEnvironmentBase::WaitAtMarker(const CEntityEvent &__eeInput) {
  if (HandleActivation(__eeInput)) return TRUE;
  return vl::OnTimer(*this, __eeInput, stWaitAtMarkerDone);
}

BOOL CEnvironmentBase::WaitAtMarkerDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stLeaveMarker); }

BOOL CEnvironmentBase::LeaveMarker(const CEntityEvent &__eeInput) {
  // The order matters: PlayDefaultAnim plays the animation ChangeDefaultAnim may just have
  // replaced, and both that and the speeds must be read before the walk moves m_penTarget to the
  // next marker.
  ChangeDefaultAnim();
  TakeMarkerSpeeds();
  PlayDefaultAnim();
  return vl::GoOn(*this, stCallWalkToNextMarker);
}

// An EEnd from outside arrives here like the return of the walk and cuts it short.
BOOL CEnvironmentBase::CallWalkToNextMarker(const CEntityEvent &__eeInput) {
  return vl::CallThen<EEnd>(*this, __eeInput, stWalkToNextMarker, stCheckEndOfRoute);
}

BOOL CEnvironmentBase::CheckEndOfRoute(const CEntityEvent &__eeInput) {
  // The target is empty when there was none or NextMarker dropped it. The stand has no timer, so a
  // stop or an EEnd is what ends it; after a new start, a route that still ends here leads back to
  // this step.
  if (m_penTarget == nullptr || m_penTarget->GetTarget() == nullptr) return vl::WaitForEvents(*this, stStandAtEnd);
  return vl::GoOn(*this, stNextStop);
}

BOOL CEnvironmentBase::StandAtEnd(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) return TRUE;
  return HandleActivation(__eeInput);
}

// Never reached: the stand at the end has no end.
BOOL CEnvironmentBase::AfterStandAtEnd(const CEntityEvent &__eeInput) { return FALSE; }

BOOL CEnvironmentBase::NextStop(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStopAtMarker); }

// Never reached: the loop has no exit.
BOOL CEnvironmentBase::AfterRoute(const CEntityEvent &__eeInput) { return FALSE; }

// ---- WalkToNextMarker: steer toward a point near the next marker until close enough

BOOL CEnvironmentBase::WalkToNextMarker(const CEntityEvent &__eeInput) {
  // Without a next marker the walk skips steering but still returns through StopWalking, so the
  // caller goes on to its end test either way.
  if (NextMarker()) {
    PickDestination();
    return vl::GoOn(*this, stCheckArrival);
  }
  return vl::GoOn(*this, stStopWalking);
}

// The loop test: steer for one more period while the destination is not reached.
BOOL CEnvironmentBase::CheckArrival(const CEntityEvent &__eeInput) {
  // Height counts in this distance, for walkers as well as flyers. The test runs once per period:
  // at the default speed 2 and period 0.5 the entity covers 1 unit between tests, well within the
  // radius of 5.
  if ((m_vDestination - GetPlacement().pl_PositionVector).Length() > fArrived) {
    SteerToDestination();
    return vl::WaitFor(*this, MovePeriod(), stWaitWhileSteering);
  }
  return vl::GoOn(*this, stArrived);
}

BOOL CEnvironmentBase::WaitWhileSteering(const CEntityEvent &__eeInput) {
  if (HandleActivation(__eeInput)) return TRUE;
  return vl::OnTimer(*this, __eeInput, stSteeringDone);
}

BOOL CEnvironmentBase::SteeringDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stCheckArrival); }

BOOL CEnvironmentBase::Arrived(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stStopWalking); }

BOOL CEnvironmentBase::StopWalking(const CEntityEvent &__eeInput) {
  // Desired speeds hold until they are changed, so without this the entity would go on moving
  // through the marker's wait.
  StopMoving();
  return vl::Done(*this, EEnd());
}
