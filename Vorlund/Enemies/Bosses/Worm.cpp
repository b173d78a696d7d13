// The worm's tables and record, its chain operations and its two loops: the head's and a segment's.
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Bosses/Worm.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <Engine/Entities/EntityStatistics.h>
#include <algorithm>

// Runs one member of a chain, head or segment, as a state machine driven by events and timers. A
// trigger makes the head ask its marker for a place; the answer creates the first segment, and
// each new segment asks in turn until the last one reports back to the head. From then on every
// answer from a marker sets the next markers along the chain and starts one timed step, at whose
// end the head asks again. The members share no list: they are linked by m_penChild and m_penHead,
// and m_penMarker and m_penNextMarker carry the route from one member to the next.
VL_ENUM_DESCRIPTOR(EOnPlayerDeath, {OPD_RESUME, "Resume"}, {OPD_STOP, "Stop"});
template VL_API void ClearToDefault<EOnPlayerDeath>(EOnPlayerDeath &);
template VL_API void ClearToDefault<ERequestDirection>(ERequestDirection &);
template VL_API void ClearToDefault<ERecieveDirection>(ERecieveDirection &);
template VL_API void ClearToDefault<ESpawnChildren>(ESpawnChildren &);
template VL_API void ClearToDefault<EChildrenReady>(EChildrenReady &);
template VL_API void ClearToDefault<EChainDeath>(EChainDeath &);
template VL_API void ClearToDefault<EMoveToMarker>(EMoveToMarker &);
template VL_API void ClearToDefault<EFullStop>(EFullStop &);

VL_PROPERTIES(CWorm,
  VL_WORM_MODEL_PROPERTIES(0x01, 0x02, 0x16, 0x17, 0x18, 0x03, 0x04, 0x05, 0x06),
  VL_PROPERTY(STRING, 0x07, m_strName, "Name", 'N', CTString("Worm")),
  VL_PROPERTY(STRING, 0x0C, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(COLOR, 0x75, m_colColor, "Color", 'A', 0x00000000u),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 0x7E, m_penDeathTarget, "Death Target", 0, 0xFFFFFFFFu, 0, nullptr),
  VL_PROPERTY(BOOL, 0x08, m_bSegment, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x09, m_fSpeed, "Speed", 0, 4.0f),
  VL_PROPERTY_PTR(CWorm, 0x0A, m_penChild, "", 0),
  VL_PROPERTY(ENTITYPTR, 0x0E, m_penMarker, "Marker", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x0F, m_penNextMarker, "", 0, nullptr),
  VL_PROPERTY(INDEX, 0x10, m_iInitialLength, "Initial length", 0, 3),
  VL_PROPERTY_PTR(CWorm, 0x11, m_penHead, "", 0),
  VL_PROPERTY(INDEX, 0x12, m_iChildrenToSpawn, "", 0, 0),
  VL_PROPERTY(ENTITYPTR, 0x13, m_penGoalMarker, "", 0, nullptr),
  VL_PROPERTY(BOOL, 0x14, m_bGrow, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x19, m_fParticlesWidth, "Particles width", 0, 1.0f),
  VL_PROPERTY(FLOATAABBOX3D, 0x1A, m_boxProximity, "Proximity area", 0, FLOATaabbox3D(FLOAT3D(-2, 0, -2), FLOAT3D(2, 4, 2))),
  VL_PROPERTY_ENUM(EOnPlayerDeath, 0x1B, m_eOnPlayerDeath, "On player death", 0, OPD_STOP),
  VL_PROPERTY_PTR(CModelHolder2, 0x1C, m_penTrail, "", 0),
  VL_PROPERTY(ENTITYPTR, 0x1D, m_penReminder, "", 0, nullptr))
VL_COMPONENTS(CWorm,
  VL_COMPONENT(MODEL, CWorm::MODEL_AXIS, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CWorm::TEXTURE_VECTOR, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CWorm,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(HeadMoveToMarker, 0x7D680007),
  VL_STEP(HeadStepWait, 0x7D680008),
  VL_STEP(HeadArrive, 0x7D680009),
  VL_PROCEDURE(SegmentMoveToMarker, 0x7D68000A),
  VL_STEP(SegmentFirstHalf, 0x7D68000B),
  VL_STEP(SegmentMiddle, 0x7D68000C),
  VL_STEP(SegmentSecondHalf, 0x7D68000D),
  VL_STEP(SegmentArrive, 0x7D68000E),
  VL_PROCEDURE(HeadLoop, 0x7D68000F),
  VL_STEP(HeadLoopWait, 0x7D680010),
  VL_STEP(HeadStopped, 0x7D680011),
  VL_PROCEDURE(SegmentLoop, 0x7D680012),
  VL_STEP(SegmentLoopWait, 0x7D680013),
  VL_STEP(SegmentStopped, 0x7D680014))
VL_CLASS_RECORD(CWorm, vl::names::Worm, "Thumbnails\\ModelHolder.tbn")

namespace {
const EntityInfo eiWorm = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 1000};
constexpr char strWormClass[] = "Classes\\Worm.ecl";
constexpr char strLinkClass[] = "Classes\\ModelHolder2.ecl";
constexpr char strLinkModel[] = "Models\\Effects\\BulletTrail\\BulletTrail.mdl";
constexpr char strLinkTexture[] = "Models\\Effects\\BulletTrail\\BulletTrail.tex";
// The link model lies along the member's way to its child: turned by the heading, laid flat.
constexpr FLOAT fLinkHeading = 180.0f;
constexpr FLOAT fLinkPitch = 90.0f;
constexpr FLOAT fProximityDamage = 3e38f;
// Used for speeding up and slowing down alike. It is high so that a member is at its step velocity
// almost at once: a step ends by time, so a slow ramp would leave the member short of its marker.
constexpr FLOAT fAcceleration = 1000.0f;
// A step's two halves each take a tick at least: the shortest step is two ticks.
constexpr TIME tmShortestStep = 2 * CTimer::TickQuantum;
// Well within the engine's tolerance for a timer due in a tick.
constexpr TIME tmAfterSegments = CTimer::TimeEpsilon / 2;
// Main sets these flags by name; the build stops here if a header changes the bits behind them.
static_assert(EPF_FLOATER == 0x20000205 && ECF_ITEM == 0x00200C10 && ENF_ALIVE == 0x8 && DMT_CLOSERANGE == 3);

// The bounds themselves are outside. With the default box (-2, 0, -2) to (2, 4, 2) the point (0,
// 1, 0) is inside, while (0, 0, 0) is not, since 0 < 0 fails on the second axis. The negated test
// also puts a coordinate that is no number outside.
BOOL StrictlyInside(const FLOATaabbox3D &box, const FLOAT3D &v) {
  for (INDEX i = 1; i <= 3; i++) {
    if (!(box.minvect(i) < v(i) && v(i) < box.maxvect(i))) return FALSE;
  }
  return TRUE;
}
}  // namespace

// ---- the chain

CWorm *CWorm::Child() { return vl::OfClass<CWorm>(m_penChild.ep_pen); }

// At the tail this does nothing, which is what ends every event that is handed down member by
// member.
void CWorm::SendToChild(const CEntityEvent &ee) {
  if (m_penChild != nullptr) m_penChild->SendEvent(ee);
}

// With members on A, B and C and the marker N given, the next markers become N, A and B. Current
// markers are only read here; they change when each member arrives. C is nobody's next marker, so
// the tail vacates it.
void CWorm::SetNextMarker(CEntity *penMarker) {
  CEntity *penNext = penMarker;
  for (CWorm *pen = this; pen != nullptr; pen = pen->Child()) {
    pen->m_penNextMarker = penNext;
    penNext = pen->m_penMarker;
  }
}

BOOL CWorm::IsMarkerInChain(CEntity *penMarker) {
  for (CWorm *pen = this; pen != nullptr; pen = pen->Child()) {
    if (pen->m_penMarker.ep_pen == penMarker) return TRUE;
  }
  return FALSE;
}

// A segment asks through its head because a walk from itself would miss the members in front of
// it. If its head is gone the answer is FALSE, and every marker then counts as free.
BOOL CWorm::IsMarkerOccupied(CEntity *penMarker) {
  if (m_bSegment) {
    CWorm *penHead = vl::OfClass<CWorm>(m_penHead.ep_pen);
    return penHead != nullptr && penHead->IsMarkerInChain(penMarker);
  }
  return IsMarkerInChain(penMarker);
}

void CWorm::GrowTail() {
  CWorm *pen = this;
  while (pen->Child() != nullptr) pen = pen->Child();
  // Only marks the tail. The segment itself is made in SegmentMiddle, so the mark has to be set
  // before the tail is half way through the step.
  pen->m_bGrow = TRUE;
}

// Call it on the tail only: m_penChild is overwritten, and a child already there would drop out of
// the chain.
void CWorm::SpawnSegment(const FLOAT3D &vPosition, CEntity *penHead, CEntity *penMarker, CEntity *penNextMarker) {
  CEntity *penNew = GetWorld()->CreateEntity_t(CPlacement3D(vPosition, ANGLE3D(0, 0, 0)), CTFileName(strWormClass));
  CWorm *pen = vl::OfClass<CWorm>(penNew);
  m_penChild = pen;
  // A class file that names another class gives no segment.
  if (pen == nullptr) {
    penNew->Destroy();
    return;
  }
  // Everything from here to the markers is set before Initialize, because that runs Main, which
  // sets up the model and chooses the segment's loop by this flag.
  pen->m_bSegment = TRUE;
  pen->m_fnmModel = m_fnmModel;
  pen->m_fnmTexture = m_fnmTexture;
  pen->m_fnmReflection = m_fnmReflection;
  pen->m_fnmSpecular = m_fnmSpecular;
  pen->m_fnmBump = m_fnmBump;
  pen->m_fStretchAll = m_fStretchAll;
  pen->m_fStretchX = m_fStretchX;
  pen->m_fStretchY = m_fStretchY;
  pen->m_fStretchZ = m_fStretchZ;
  pen->m_fSpeed = m_fSpeed;
  pen->m_fParticlesWidth = m_fParticlesWidth;
  pen->m_boxProximity = m_boxProximity;
  pen->m_eOnPlayerDeath = m_eOnPlayerDeath;
  pen->m_penHead = penHead;
  pen->m_penMarker = penMarker;
  // While the body is laid out this is the marker of the member in front: behind a head on A, a
  // segment placed on B gets A as its next marker.
  pen->m_penNextMarker = penNextMarker;
  pen->Initialize(EVoid());
}

void CWorm::UpdateTrail() {
  // A link belongs to the front member of each pair, so the tail has none.
  if (m_penChild == nullptr) return;
  const FLOAT3D vPos = GetPlacement().pl_PositionVector;
  // The link model is made on the first call that finds a child and is then kept; later calls only
  // place and stretch it.
  if (m_penTrail == nullptr) {
    CEntity *penNew = GetWorld()->CreateEntity_t(CPlacement3D(vPos, ANGLE3D(fLinkHeading, fLinkPitch, 0)), CTFileName(strLinkClass));
    CModelHolder2 *pmh = vl::OfClass<CModelHolder2>(penNew);
    if (pmh == nullptr) {
      penNew->Destroy();
      return;
    }
    m_penTrail = pmh;
    pmh->m_fnModel = CTFileName(strLinkModel);
    pmh->m_fnmTexture = CTFileName(strLinkTexture);
    pmh->m_fStretchX = m_fParticlesWidth;
    pmh->m_stClusterShadows = ST_NONE;
    pmh->Initialize(EVoid());
  }
  const FLOAT3D vToChild = m_penChild->GetPlacement().pl_PositionVector - vPos;
  const FLOAT fLength = vToChild.Length();
  ANGLE3D aToChild(0, 0, 0);
  // A child at the member's own place gives no direction: the link keeps heading 0.
  if (fLength > 0) DirectionVectorToAngles(vToChild / fLength, aToChild);
  // Only the heading of the way is taken over. A way with heading 90 gives the link heading 270.
  m_penTrail->SetPlacement(CPlacement3D(vPos, ANGLE3D(aToChild(1) + fLinkHeading, fLinkPitch, 0)));
  // X keeps the set width and Y takes the distance: a child 6 away gives a Y stretch of 6. It is
  // set anew on every pulse, as the distance changes while the two members move.
  m_penTrail->GetModelObject()->StretchModel(FLOAT3D(m_fParticlesWidth, fLength, 1.0f));
  m_penTrail->ModelChangeNotify();
}

// Returns at the first hit, so of several players in the box the one with the lowest index is
// taken. The link is refreshed first, whether or not a player is near, so it follows the members
// at the rate of the pulse.
CEntity *CWorm::FindPlayerInProximity() {
  UpdateTrail();
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CEntity *penPlayer = GetPlayerEntity(i);
    if (penPlayer == nullptr) continue;
    // Only the player's place in this member's frame counts: its own orientation there is not needed.
    const FLOAT3D vRelative = GetRotationMatrix().Transposed() * (penPlayer->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector);
    if (StrictlyInside(m_boxProximity, vRelative)) return penPlayer;
  }
  return nullptr;
}

// ---- what the loops share

void CWorm::SendRequest(BOOL bSpawn) {
  // Without a marker nobody is asked, so no answer comes and the member does not move.
  if (m_penMarker == nullptr) return;
  ERequestDirection eRequest;
  eRequest.bSpawn = bSpawn;
  // The marker sends its answer to this member and also finds through it the chain whose places
  // are taken.
  eRequest.penRequester = this;
  m_penMarker->SendEvent(eRequest);
}

// The head runs this on its reminder, a segment on the EStart from the member in front. Passing it
// on comes first, so the early returns below do not keep the pulse from the members behind.
void CWorm::OnPulse() {
  SendToChild(EStart());
  CEntity *penPlayer = FindPlayerInProximity();
  if (penPlayer == nullptr) return;
  InflictDirectDamage(penPlayer, this, DMT_CLOSERANGE, fProximityDamage, FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0));
  // With OPD_RESUME the worm crawls on, and the hit is repeated on each pulse that finds a player
  // in the box.
  if (m_eOnPlayerDeath != OPD_STOP) return;
  // A segment reports to the head instead of stopping itself, because FullStop only works towards
  // the tail; starting at the head it reaches the members in front as well.
  if (!m_bSegment) SendEvent(EFullStop());
  else if (m_penHead != nullptr) m_penHead->SendEvent(EFullStop());
}

// The reminder and the link are entities of their own and would outlive the head. Segments are not
// told here: where there is a body, the caller sends EChainDeath first.
void CWorm::RemoveHead() {
  if (m_penReminder != nullptr) m_penReminder->Destroy();
  if (m_penTrail != nullptr) m_penTrail->Destroy();
  Destroy();
}

// May come in the middle of a step. Without unsetting the timer that step's timer would still be
// pending in the stopped state; the member stays where it is, possibly between two markers.
BOOL CWorm::FullStop(SLONG slStopped) {
  SendToChild(EFullStop());
  SetDesiredTranslation(FLOAT3D(0, 0, 0));
  UnsetTimer();
  return vl::WaitForEvents(*this, slStopped);
}

// A speed that is no number takes the shortest step too.
TIME CWorm::StepTime() const { return m_fSpeed >= tmShortestStep ? (TIME)m_fSpeed : tmShortestStep; }

// The way between the two markers in world axes, applied in the member's own frame: a head placed with
// a heading turns its steps by it, while segments are created unturned.
void CWorm::StartStep() {
  // Stays zero when either marker is missing, so the member stands still for the length of the
  // step.
  FLOAT3D vStep(0, 0, 0);
  if (m_penMarker != nullptr && m_penNextMarker != nullptr) {
    // Markers 12 apart and a step of 4 seconds give a speed of 3 units per second.
    vStep = (m_penNextMarker->GetPlacement().pl_PositionVector - m_penMarker->GetPlacement().pl_PositionVector) *
            (FLOAT)(1.0 / StepTime());
  }
  SetDesiredTranslation(vStep);
}

// ---- engine operations

SLONG CWorm::GetUsedMemory() {
  // The base call accounts for its own part of the object, so only the size this class adds is
  // counted, plus the characters held by its strings.
  return CMovableModelEntity::GetUsedMemory() + (SLONG)(sizeof(CWorm) - sizeof(CMovableModelEntity)) +
         vl::wormmodel::BlockTextLengths(*this) + (SLONG)m_strName.Length() + (SLONG)m_strDescription.Length();
}

BOOL CWorm::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  colAmbient = m_colColor;
  return TRUE;
}

// Mirroring is a negative X stretch, so doing it twice restores the sign. The overall stretch
// multiplies: 1.5 stretched by 2 becomes 3.
void CWorm::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {
  m_fStretchAll *= fStretch;
  if (bMirrorX) m_fStretchX = -m_fStretchX;
}

// One constant record serves all worms; nothing may write through the pointer returned.
void *CWorm::GetEntityInfo() { return const_cast<EntityInfo *>(&eiWorm); }

BOOL CWorm::FillEntityStatistics(CEntityStatistics *pes) {
  pes->es_strName = m_fnmModel.FileName() + ", " + m_fnmTexture.FileName();
  pes->es_ctCount = 1;
  pes->es_ctAmmount = 1;
  pes->es_fValue = 0;
  pes->es_iScore = 0;
  return TRUE;
}

// ---- states

BOOL CWorm::Main(const CEntityEvent &__eeInput) {
  // Zero and negative lengths are raised to 2 without a warning; 5000 is cut to 1000 with one. The
  // head later takes its spawn count from the corrected value.
  if (m_iInitialLength < ctMinLength) m_iInitialLength = ctMinLength;
  if (m_iInitialLength > ctMaxLength) {
    WarningMessage("Worm '%s': initial length %d is more than %d, it is cut to %d\n", m_strName.c_str(), m_iInitialLength,
                   ctMaxLength, ctMaxLength);
    m_iInitialLength = ctMaxLength;
  }
  vl::wormmodel::SetupModel(*this, vl::wormmodel::Mode::Model);
  SetPhysicsFlags(EPF_FLOATER);
  SetCollisionFlags(ECF_ITEM);
  SetFlags(GetFlags() | ENF_ALIVE);
  en_fAcceleration = fAcceleration;
  en_fDeceleration = fAcceleration;
  // A segment has its marker from SpawnSegment, so the check below concerns heads only.
  if (m_bSegment) return vl::GoOn(*this, stSegmentLoop);
  if (m_penMarker == nullptr) WarningMessage("Worm '%s' has no marker: it stays where it is\n", m_strName.c_str());
  return vl::GoOn(*this, stHeadLoop);
}

// ---- the head

BOOL CWorm::HeadLoop(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stHeadLoopWait); }

// Every event is taken here, also those a step under way passes down.
BOOL CWorm::HeadLoopWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    // Only the first trigger lays out a body; a head without a marker has nowhere to lay it.
    if (m_penReminder != nullptr || m_penMarker == nullptr) return TRUE;
    SendRequest(TRUE);
    // The reminder drives the pulse of the whole chain, and its being set is also the mark that
    // the worm has been triggered.
    m_penReminder = SpawnCyclicReminder(this, tmPulse, iPulseValue);
  } else if (__eeInput.Is<ERecieveDirection>()) {
    const ERecieveDirection &eAnswer = __eeInput.As<ERecieveDirection>();
    CEntity *penTarget = eAnswer.penTarget.ep_pen;
    // The flag and the target give four cases: a place for the first segment, no such place, a way
    // on, and no way on.
    if (eAnswer.bSpawn && penTarget != nullptr) {
      SpawnSegment(penTarget->GetPlacement().pl_PositionVector, this, penTarget, m_penMarker);
      ESpawnChildren eSpawn;
      // The count includes the receiving segment. With a length of 4 the first segment gets 3,
      // spawns the second and sends it 2; the second spawns the third and reports ready, which
      // makes four members with the head.
      eSpawn.iCount = m_iInitialLength - 1;
      SendToChild(eSpawn);
    } else if (eAnswer.bSpawn) {
      CPrintF("Worm has no availiable markers for childern!\n");
      // Nothing has been spawned at this point, so the head has no chain to notify.
      RemoveHead();
    } else if (penTarget != nullptr) {
      // Must come before the event: every member's StartStep reads the next marker written here.
      SetNextMarker(penTarget);
      SendEvent(EMoveToMarker());
    } else {
      SendToTarget(m_penDeathTarget, EET_TRIGGER, this);
      SendToChild(EChainDeath());
      RemoveHead();
    }
  } else if (__eeInput.Is<EChildrenReady>()) {
    // The last segment laid out sends this once the body stands. It leads to the first move
    // request; each later one comes from HeadArrive.
    SendRequest(FALSE);
  } else if (__eeInput.Is<EReminder>()) {
    OnPulse();
  } else if (__eeInput.Is<EChainDeath>()) {
    // Sent by a segment that found no place for the one behind it. Unlike running out of ways on,
    // this does not fire the death target.
    SendToChild(EChainDeath());
    RemoveHead();
  } else if (__eeInput.Is<EMoveToMarker>()) {
    Call(stHeadMoveToMarker, TRUE, EVoid());
  } else if (__eeInput.Is<EFullStop>()) {
    return FullStop(stHeadStopped);
  }
  return TRUE;
}

// The reminder keeps coming but is swallowed, so no pulse goes down the chain any more: links are
// not refreshed and players are not tested.
BOOL CWorm::HeadStopped(const CEntityEvent &__eeInput) { return TRUE; }

BOOL CWorm::HeadMoveToMarker(const CEntityEvent &__eeInput) {
  // Setting off onto the goal uses it up. EStop returns the marker to its editor look, and
  // clearing the pointer lets another marker become the goal, which BecomeGoal refuses while one
  // is set.
  if (m_penGoalMarker != nullptr && m_penNextMarker.ep_pen == m_penGoalMarker.ep_pen) {
    m_penGoalMarker->SendEvent(EStop());
    m_penGoalMarker = nullptr;
    GrowTail();
  }
  SendToChild(EMoveToMarker());
  StartStep();
  // The head's step ends a hair after its segments' in the same tick, so that the marker it asks next
  // sees the whole body arrived: of timers due at one time the engine fires the first set first.
  return vl::WaitFor(*this, StepTime() + tmAfterSegments, stHeadStepWait);
}

BOOL CWorm::HeadStepWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stHeadArrive); }

// The step ends by time alone: no snapping to the marker, and the velocity stays until the next step.
BOOL CWorm::HeadArrive(const CEntityEvent &__eeInput) {
  // Has to precede the request, which goes to m_penMarker: after a step from A to B it is B that
  // is asked for the way on.
  m_penMarker = m_penNextMarker;
  m_penNextMarker = nullptr;
  SendRequest(FALSE);
  return vl::Done(*this);
}

// ---- a segment

BOOL CWorm::SegmentLoop(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stSegmentLoopWait); }

BOOL CWorm::SegmentLoopWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ESpawnChildren>()) {
    SendRequest(TRUE);
    // Kept until the marker's answer arrives as a separate event, where it decides whether the
    // layout goes on.
    m_iChildrenToSpawn = __eeInput.As<ESpawnChildren>().iCount;
  } else if (__eeInput.Is<ERecieveDirection>()) {
    // The answer's bSpawn is not looked at, as segments send spawn requests only.
    CEntity *penTarget = __eeInput.As<ERecieveDirection>().penTarget.ep_pen;
    if (penTarget == nullptr) {
      // The death goes through the head so that it runs down the whole chain; this segment is
      // removed when it arrives from the front.
      if (m_penHead != nullptr) m_penHead->SendEvent(EChainDeath());
      return TRUE;
    }
    SpawnSegment(penTarget->GetPlacement().pl_PositionVector, m_penHead, penTarget, m_penMarker);
    // The count includes this segment, so 2 means itself and the one just spawned: the layout is
    // complete.
    if (m_iChildrenToSpawn <= 2) {
      if (m_penHead != nullptr) m_penHead->SendEvent(EChildrenReady());
    } else {
      ESpawnChildren eSpawn;
      eSpawn.iCount = m_iChildrenToSpawn - 1;
      SendToChild(eSpawn);
    }
  } else if (__eeInput.Is<EStart>()) {
    OnPulse();
  } else if (__eeInput.Is<EChainDeath>()) {
    // Passed on before this segment goes, since the members behind hear of it only from here.
    SendToChild(EChainDeath());
    if (m_penTrail != nullptr) m_penTrail->Destroy();
    Destroy();
  } else if (__eeInput.Is<EMoveToMarker>()) {
    Call(stSegmentMoveToMarker, TRUE, EVoid());
  } else if (__eeInput.Is<EFullStop>()) {
    return FullStop(stSegmentStopped);
  }
  return TRUE;
}

BOOL CWorm::SegmentStopped(const CEntityEvent &__eeInput) { return TRUE; }

BOOL CWorm::SegmentMoveToMarker(const CEntityEvent &__eeInput) {
  // The chain starts its step in its own order, front to back.
  SendToChild(EMoveToMarker());
  StartStep();
  // The velocity set above holds for both halves. With a step of 4 seconds the middle comes after
  // 2 and the arrival after 2 more.
  return vl::WaitFor(*this, StepTime() / 2, stSegmentFirstHalf);
}

BOOL CWorm::SegmentFirstHalf(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSegmentMiddle); }

// Half way, the tail that is due to grow leaves a new segment on the marker it is leaving; it stands
// there until the next step.
BOOL CWorm::SegmentMiddle(const CEntityEvent &__eeInput) {
  if (m_bGrow && m_penMarker != nullptr) {
    // Cleared so that one reached goal gives one segment. The new segment is now the tail, and the
    // next GrowTail finds it instead.
    m_bGrow = FALSE;
    SpawnSegment(m_penMarker->GetPlacement().pl_PositionVector, m_penHead, m_penMarker, m_penNextMarker);
  }
  return vl::WaitFor(*this, StepTime() / 2, stSegmentSecondHalf);
}

BOOL CWorm::SegmentSecondHalf(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stSegmentArrive); }

BOOL CWorm::SegmentArrive(const CEntityEvent &__eeInput) {
  // Gives up the old marker. The tail's becomes free for the head's coming request, unless a new
  // segment was left standing on it.
  m_penMarker = m_penNextMarker;
  m_penNextMarker = nullptr;
  return vl::Done(*this);
}
