// The camera's tables, its start-up and its three runs: who watches, and when a run may fly at all.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/CutScenes/CameraMarker.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Player/Player.h>

namespace {
constexpr ULONG TARGET_COLOR = 0x7F7FFFFFu, ON_BREAK_COLOR = 0xFF7F7FFFu;
constexpr FLOAT EDITOR_STRETCH = 5.0f;
// The markers fix their values up as they start: a run that reads them waits this long first.
constexpr TIME MARKERS_FIXED = 0.1;
}  // namespace

VL_PROPERTIES(CCamera,
  VL_PROPERTY(FLOAT, 1, m_fTime, "Time", 'E', 5.0f),
  VL_PROPERTY(FLOAT, 2, m_fFOV, "FOV", 'F', 90.0f),
  VL_PROPERTY(FLOAT, 5, m_fLastFOV, "", 0, 90.0f),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 3, m_penTarget, "Target", 'T', TARGET_COLOR, 0, nullptr),
  VL_PROPERTY(STRING, 4, m_strName, "Name", 'N', "Camera"),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 6, m_penOnBreak, "OnBreak", 'B', ON_BREAK_COLOR, 0, nullptr),
  VL_PROPERTY(BOOL, 7, m_bWideScreen, "WideScreen", 'W', TRUE),
  VL_PROPERTY(BOOL, 8, m_bForbidPlayerMovement, "Forbid Player Movement", 0, TRUE),
  VL_PROPERTY(FLOAT, 10, m_tmSegmentStart, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 11, m_fSegmentDuration, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 13, m_vSegmentPos1, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 14, m_vSegmentPos2, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 15, m_vSegmentTangent1, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 16, m_vSegmentTangent2, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 17, m_fSegmentFOV1, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 18, m_fSegmentFOV2, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 19, m_fFOVTangent1, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 20, m_fFOVTangent2, "", 0, 0.0f),
  VL_PROPERTY(FLOATQUAT3D, 31, m_qSegmentRot1, "", 0, FLOATquat3D(0, 0, 0, 0)),
  VL_PROPERTY(FLOATQUAT3D, 32, m_qSegmentRot2, "", 0, FLOATquat3D(0, 0, 0, 0)),
  VL_PROPERTY(FLOATQUAT3D, 33, m_qControlA, "", 0, FLOATquat3D(0, 0, 0, 0)),
  VL_PROPERTY(FLOATQUAT3D, 34, m_qControlB, "", 0, FLOATquat3D(0, 0, 0, 0)),
  VL_PROPERTY(ENTITYPTR, 40, m_penLastMarker, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 41, m_penPlayer, "", 0, nullptr),
  VL_PROPERTY(STRING, 42, m_strDescription, "", 0, ""),
  VL_PROPERTY(BOOL, 43, m_bStopMoving, "", 0, FALSE),
  VL_PROPERTY(COLOR, 50, m_colFade1, "", 0, 0u),
  VL_PROPERTY(COLOR, 51, m_colFade2, "", 0, 0u),
  VL_PROPERTY(BOOL, 52, m_bMoving, "", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 53, m_penViewTarget1, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 54, m_penViewTarget2, "", 0, nullptr),
  VL_PROPERTY(FLOAT3D, 55, m_vViewRatio1, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 56, m_vViewRatio2, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 60, m_tmClock, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 61, m_tmClockLast, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 62, m_bIgnoreTimeStretch, "Ignore time stretch", 0, FALSE),
  VL_PROPERTY(BOOL, 63, m_bAutoRotate, "Auto rotate (AR)", 'A', FALSE),
  VL_PROPERTY(FLOAT, 64, m_fStartHeading, "AR start heading", 'D', 0.0f),
  VL_PROPERTY(FLOAT, 65, m_fRotateSpeed, "AR Rotate speed", 'S', 180.0f),
  VL_PROPERTY(FLOAT, 66, m_fRotateTime, "AR Rotate time", 'I', 8.0f),
  VL_PROPERTY(FLOAT, 67, m_fRadX, "AR Radius X", 'X', 8.0f),
  VL_PROPERTY(FLOAT, 68, m_fHeight, "AR Height (controlls pitch)", 'H', 4.0f),
  VL_PROPERTY(FLOAT, 69, m_fRadZ, "AR Radius Z", 'Z', 8.0f),
  VL_PROPERTY(ENTITYPTR, 70, m_penAutoCameraEndTarget, "Auto camera end target", 0, nullptr),
  VL_PROPERTY_ENUM(EventEType, 71, m_eetAutoCameraEndEvent, "Auto camera end event", 0, EET_STOP),
  VL_PROPERTY(FLOAT3D, 72, m_vCentreOffset, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(BOOL, 73, m_bUseForAllPlayers, "Use for all Players", 0, FALSE),
  VL_PROPERTY(FLOAT, 74, m_fMotionBlurStrength, "Motion Blur Strength", 0, 0.0f),
  VL_PROPERTY(BOOL, 76, m_bShowRadar, "Show Radar", 0, FALSE))
VL_COMPONENTS(CCamera,
  VL_COMPONENT(MODEL, CCamera::MODEL_CAMERA, "EFNMModels\\Editor\\Camera.mdl"),
  VL_COMPONENT(TEXTURE, CCamera::TEXTURE_CAMERA, "EFNMModels\\Editor\\Camera.tex"))
VL_STATES(CCamera,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(PlayStaticCamera, 0x00dc0000),
  VL_STEP(WaitStatic, 0x00dc0001),
  VL_STEP(EndStatic, 0x00dc0002),
  VL_PROCEDURE(PlayAutoRotatingCamera, 0x00dc0003),
  VL_STEP(WaitOrbit, 0x00dc0004),
  VL_STEP(EndOrbit, 0x00dc0005),
  VL_PROCEDURE(PlayMovingCamera, 0x00dc0006),
  VL_STEP(WaitFlight, 0x00dc0007),
  VL_STEP(EndFlight, 0x00dc0008),
  VL_PROCEDURE(PlayCamera, 0x00dc0009),
  VL_STEP(WaitMarkersFixed, 0x00dc000a),
  VL_STEP(FindCentre, 0x00dc000b),
  VL_STEP(WaitTrigger, 0x00dc000c),
  VL_STEP(PlayTriggered, 0x00dc000d))
VL_CLASS_RECORD(CCamera, vl::names::Camera, "Thumbnails\\Camera.tbn")

const CTString &CCamera::GetDescription() const { return CMarker::DescribeTarget(m_strDescription, m_penTarget.ep_pen); }

BOOL CCamera::MovesByTargetedRoute(CTString &strTargetProperty) const { return CMarker::TargetedRoute(strTargetProperty); }

// Dropping markers from a camera lays its path.
BOOL CCamera::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\CameraMarker.ecl");
}

// The weather of where the camera looks from shows in its picture.
void CCamera::RenderParticles() {
  if (Particle_GetViewer() == this) Particles_ViewerLocal(this);
}

// ---- who watches

void CCamera::SendToWatchers(const CEntityEvent &ee, BOOL bEveryone) {
  if (!m_bUseForAllPlayers && (SP_BOOL(SP_SINGLE_PLAYER) || SP_BOOL(SP_PER_PLAYER_CAMERAS))) {
    if (m_penPlayer.ep_pen != nullptr) m_penPlayer.ep_pen->SendEvent(ee);
    return;
  }
  for (INDEX i = 0; i < GetMaxPlayers(); i++) {
    CEntity *pen = GetPlayerEntity(i);
    if (pen == nullptr || (!bEveryone && (pen->GetFlags() & ENF_ALIVE) == 0)) continue;
    pen->SendEvent(ee);
  }
}

void CCamera::StartWatching() {
  ECameraStart eStart;
  eStart.penCameraEntity = this;
  SendToWatchers(eStart, FALSE);
}

void CCamera::StopWatching(BOOL bEveryone) {
  ECameraStop eStop;
  eStop.penCameraEntity = this;
  SendToWatchers(eStop, bEveryone);
}

// Follows the loop from the first marker until it comes back, counting its markers and those flown.
const char *CCamera::MarkerLoopFault() const {
  const CCameraMarker *pcmFirst = vl::OfClass<CCameraMarker>(m_penTarget.ep_pen);
  INDEX ctMarkers = 0, ctFlown = 0;
  for (const CCameraMarker *pcm = pcmFirst; pcm != nullptr;) {
    ctMarkers++;
    if (!pcm->m_bSkipToNext) ctFlown++;
    const CCameraMarker *pcmNext = vl::OfClass<CCameraMarker>(pcm->m_penTarget.ep_pen);
    if (pcmNext == nullptr || pcmNext->IsDeleted()) return "Movable camera - broken link!";
    if (pcmNext == pcmFirst) break;
    if (ctMarkers > MAX_LOOP_MARKERS) return "Movable camera - invalid marker loop!";
    pcm = pcmNext;
  }
  if (ctMarkers < 2) return "Movable camera requires at least 2 markers in order to work!";
  if (ctFlown == 0) return "Movable camera requires at least 1 non-skipped marker!";
  return nullptr;
}

// ---- start-up: an editor model that waits for its triggers

BOOL CCamera::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(EPF_MOVABLE);
  SetCollisionFlags(ECF_CAMERA);
  GetModelObject()->StretchModel(FLOAT3D(EDITOR_STRETCH, EDITOR_STRETCH, EDITOR_STRETCH));
  SetModel(MODEL_CAMERA);
  SetModelMainTexture(TEXTURE_CAMERA);
  m_fLastFOV = m_fFOV;
  if (m_penTarget.ep_pen != nullptr && !m_penTarget.ep_pen->IsOfClass(vl::names::CameraMarker)) {
    WarningMessage("Entity '%s' is not of Camera Marker class!", m_penTarget.ep_pen->GetName().str_String.c_str());
    m_penTarget = nullptr;
  }
  if (m_bAutoRotate || m_penTarget.ep_pen != nullptr) return vl::WaitFor(*this, MARKERS_FIXED, stWaitMarkersFixed);
  return vl::GoOn(*this, stFindCentre);
}

BOOL CCamera::WaitMarkersFixed(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stFindCentre); }

// The point of the first marker's view target an orbit circles, kept as an offset from its origin.
BOOL CCamera::FindCentre(const CEntityEvent &__eeInput) {
  m_vCentreOffset = FLOAT3D(0, 0, 0);
  if (const CCameraMarker *pcm = vl::OfClass<CCameraMarker>(m_penTarget.ep_pen)) {
    if (CEntity *penView = pcm->m_penViewTarget.ep_pen) {
      FLOAT3D vPoint;
      penView->GetEntityPointRatio(pcm->m_vViewRatio, vPoint, FALSE);
      m_vCentreOffset = vPoint - penView->GetPlacement().pl_PositionVector;
    }
  }
  return vl::WaitForEvents(*this, stWaitTrigger);
}

// A trigger that gives no player is ignored; the other events are not the camera's here.
BOOL CCamera::WaitTrigger(const CEntityEvent &__eeInput) {
  if (vl::IsStepEntry(__eeInput)) return TRUE;
  if (!__eeInput.Is<ETrigger>()) return FALSE;
  CEntity *penPlayer = FixupCausedToPlayer(this, __eeInput.As<ETrigger>().penCaused, FALSE);
  if (penPlayer == nullptr || !penPlayer->IsDerivedFromClass(vl::names::Player)) return TRUE;
  m_penPlayer = penPlayer;
  return vl::GoOn(*this, stPlayTriggered);
}

BOOL CCamera::PlayTriggered(const CEntityEvent &__eeInput) {
  return vl::CallThen(*this, __eeInput, stPlayCamera, [&] { return vl::WaitForEvents(*this, stWaitTrigger); });
}

// The run of this trigger, by what the camera has now.
BOOL CCamera::PlayCamera(const CEntityEvent &__eeInput) {
  if (m_bAutoRotate) return vl::GoOn(*this, stPlayAutoRotatingCamera);
  if (m_penTarget.ep_pen != nullptr) return vl::GoOn(*this, stPlayMovingCamera);
  return vl::GoOn(*this, stPlayStaticCamera);
}

// A run's waits take its end and let nothing else through: a trigger during a run is spent on it.
namespace {
template <class Ev, class E> BOOL RunWait(E &en, const CEntityEvent &ee, SLONG slEnd) {
  if (vl::IsStepEntry(ee) || !ee.Is<Ev>()) return TRUE;
  return vl::GoOn(en, slEnd);
}
}  // namespace

// ---- static: its own placement for "Time" seconds

BOOL CCamera::PlayStaticCamera(const CEntityEvent &__eeInput) {
  m_bMoving = FALSE;
  StartWatching();
  return vl::WaitFor(*this, m_fTime, stWaitStatic);
}

BOOL CCamera::WaitStatic(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETimer>()) return vl::GoOn(*this, stEndStatic);
  return RunWait<EStop>(*this, __eeInput, stEndStatic);
}

BOOL CCamera::EndStatic(const CEntityEvent &__eeInput) {
  StopWatching(TRUE);
  return vl::Done(*this);
}

// ---- auto-rotating: round the first marker's view target, from its own start

BOOL CCamera::PlayAutoRotatingCamera(const CEntityEvent &__eeInput) {
  AddToMovers();
  m_tmSegmentStart = m_bIgnoreTimeStretch ? m_tmClock : (FLOAT)_pTimer->CurrentTick();
  m_bStopMoving = FALSE;
  m_bMoving = TRUE;
  StartWatching();
  return vl::WaitForEvents(*this, stWaitOrbit);
}

BOOL CCamera::WaitOrbit(const CEntityEvent &__eeInput) { return RunWait<EStop>(*this, __eeInput, stEndOrbit); }

BOOL CCamera::EndOrbit(const CEntityEvent &__eeInput) {
  // Stopped from outside, it stops circling too.
  m_bMoving = FALSE;
  StopWatching(FALSE);
  if (m_penAutoCameraEndTarget.ep_pen != nullptr) {
    SendToTarget(m_penAutoCameraEndTarget.ep_pen, m_eetAutoCameraEndEvent, m_penPlayer.ep_pen);
  }
  return vl::Done(*this);
}

// ---- moving: the loop of markers from "Target"

// A loop that cannot be flown is named and nothing starts: the players keep their own view.
BOOL CCamera::PlayMovingCamera(const CEntityEvent &__eeInput) {
  if (const char *strFault = MarkerLoopFault()) {
    WarningMessage("%s", strFault);
    return vl::Done(*this);
  }
  StartWatching();
  m_tmSegmentStart = m_bIgnoreTimeStretch ? m_tmClock : (FLOAT)_pTimer->CurrentTick();
  m_fSegmentDuration = 0.0f;
  m_bStopMoving = FALSE;
  // The segment before the first one ends at the first marker: the first tick reaches it.
  CCameraMarker *pcmFirst = vl::OfClass<CCameraMarker>(m_penTarget.ep_pen);
  CCameraMarker *pcmLast = pcmFirst;
  while (pcmLast->m_penTarget.ep_pen != pcmFirst) pcmLast = vl::OfClass<CCameraMarker>(pcmLast->m_penTarget.ep_pen);
  m_penLastMarker = pcmLast;
  m_colFade1 = m_colFade2 = pcmFirst->m_colFade;
  AddToMovers();
  m_bMoving = TRUE;
  return vl::WaitForEvents(*this, stWaitFlight);
}

BOOL CCamera::WaitFlight(const CEntityEvent &__eeInput) { return RunWait<EStop>(*this, __eeInput, stEndFlight); }

BOOL CCamera::EndFlight(const CEntityEvent &__eeInput) {
  // Stopped from outside, it stops flying too: no more markers reached, no more triggers.
  m_bMoving = FALSE;
  StopWatching(FALSE);
  return vl::Done(*this);
}
