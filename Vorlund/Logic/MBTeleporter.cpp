#include <Vorlund/Logic/MBTeleporter.h>
#include <Vorlund/Logic/NamedProperty.h>
#include <Vorlund/Movers/MovableBrush.h>
#include <Vorlund/Movers/MovableModel.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Movers/MovingBrushMarker.h>

namespace {
constexpr TIME tmStartUpWait = 0.1f;
constexpr TIME tmLoop = 0.05f;

// A class whose six speeds (x, y, z translation; heading, pitch, banking rotation) go back to the six
// copies it keeps of them from its start: the n of the first of each run of six.
struct StartSpeeds {
  const char *strClass;
  INDEX iClassID;
  ULONG nFirstSpeed;
  ULONG nFirstStartCopy;
};
constexpr StartSpeeds aStartSpeeds[] = {
  {.strClass = vl::names::MovableBrush, .iClassID = CMovableBrush::ClassID,
   .nFirstSpeed = CMovableBrush::nFirstSpeed, .nFirstStartCopy = CMovableBrush::nFirstStartSpeed},
  {.strClass = vl::names::MovableModel, .iClassID = CMovableModel::ClassID, .nFirstSpeed = 102, .nFirstStartCopy = 112},
};
constexpr INDEX ctSpeeds = 6;

const StartSpeeds *StartSpeedsOf(const CEntity &en) {
  for (const StartSpeeds &ss : aStartSpeeds) {
    if (en.IsOfClass(ss.strClass)) return &ss;
  }
  return nullptr;
}

// A speed the class does not hold as a FLOAT under that ID is left as it is.
void RestoreStartSpeeds(CEntity &en, const StartSpeeds &ss) {
  for (INDEX i = 0; i < ctSpeeds; i++) {
    const ULONG ulBase = (ULONG)ss.iClassID << 8;
    FLOAT *pfSpeed = vl::named::Field<CEntityProperty::EPT_FLOAT>(en, en.PropertyForID(ulBase + ss.nFirstSpeed + i));
    const FLOAT *pfStart = vl::named::Field<CEntityProperty::EPT_FLOAT>(en, en.PropertyForID(ulBase + ss.nFirstStartCopy + i));
    if (pfSpeed != nullptr && pfStart != nullptr) *pfSpeed = *pfStart;
  }
}

// Its route goes on from the marker: the brush's next target is the marker's own, and the brush keeps
// its leg time, wait and the rest; the marker's settings and event are not taken.
void PlaceMovingBrush(CMovingBrush &enBrush, CEntity &enMarker) {
  enBrush.EnterMovingState();
  // Nothing is interpolated between the old place and the new.
  enBrush.en_plLastPlacement = enMarker.GetPlacement();
  enBrush.ForceFullStop();
  enBrush.m_soStart.Stop();
  enBrush.m_soStop.Stop();
  enBrush.m_soFollow.Stop();
  enBrush.m_bMoveToMarker = FALSE;
  enBrush.LeaveMovingState();
  enBrush.m_penTarget = enMarker.GetTarget();
  // The next run resumes toward that target, as after a stop short of it: a run from rest would first
  // step on to the target's own target and pass it by.
  enBrush.m_bForceStop = TRUE;
  enBrush.m_bMoving = FALSE;
  enBrush.m_bValidMarker = TRUE;
}
}  // namespace

VL_PROPERTIES(CMBTeleporter,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("MB Teleporter")),
  VL_PROPERTY_LINK(3, m_penTarget, "Moving/Movable Brush/Model", 'T'),
  VL_PROPERTY_LINK(4, m_penMarker, "Moving Brush Marker", 'Y'))
VL_COMPONENTS(CMBTeleporter,
  VL_COMPONENT(MODEL, CMBTeleporter::MODEL_TELEPORTER, "EFNMModelsMP\\Editor\\MovingBrushTeleporter.mdl"),
  VL_COMPONENT(TEXTURE, CMBTeleporter::TEXTURE_TELEPORTER, "EFNMTexturesMP\\Detail\\White.tex"))
VL_STATES(CMBTeleporter,
  VL_PROCEDURE(Main, 1),
  VL_STEP(StartUpWait, 0x50170001),
  VL_STEP(StartUpOver, 0x50170002),
  VL_STEP(LoopTimer, 0x50170005),
  VL_STEP(LoopWait, 0x50170003),
  VL_STEP(LoopTick, 0x50170004),
  VL_STEP(EndMain, 0x50170006),
  VL_PROCEDURE(TeleportTarget, 0x50170000))
VL_CLASS_RECORD(CMBTeleporter, vl::names::MBTeleporter, "Thumbnails\\MBTeleporter.tbn")

SLONG CMBTeleporter::GetUsedMemory() {
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CMBTeleporter) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length();
}

BOOL CMBTeleporter::HasTargets() const {
  if (m_penTarget == nullptr || m_penMarker == nullptr) return FALSE;
  const BOOL bMovable = m_penTarget->IsOfClass(vl::names::MovingBrush) || StartSpeedsOf(*m_penTarget) != nullptr;
  return bMovable && m_penMarker->IsOfClass(vl::names::MovingBrushMarker);
}

BOOL CMBTeleporter::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_TELEPORTER, TEXTURE_TELEPORTER);
  return vl::WaitFor(*this, tmStartUpWait, stStartUpWait);
}

BOOL CMBTeleporter::StartUpWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStartUpOver); }
BOOL CMBTeleporter::StartUpOver(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stLoopTimer); }
BOOL CMBTeleporter::LoopTimer(const CEntityEvent &__eeInput) { return vl::WaitFor(*this, tmLoop, stLoopWait); }

BOOL CMBTeleporter::LoopWait(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    Call(stTeleportTarget, TRUE, EVoid());
    return TRUE;
  }
  return vl::OnTimer(*this, __eeInput, stLoopTick);
}

BOOL CMBTeleporter::LoopTick(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stLoopTimer); }
BOOL CMBTeleporter::EndMain(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// Each trigger teleports again; the trigger's causer plays no part.
BOOL CMBTeleporter::TeleportTarget(const CEntityEvent &__eeInput) {
  if (!HasTargets()) {
    WarningMessage("MB Teleporter: No Targets selected or Targets of wrong class");
    return vl::Done(*this);
  }
  CEntity &enMarker = *m_penMarker;
  if (CMovingBrush *pmb = vl::OfClass<CMovingBrush>(m_penTarget)) PlaceMovingBrush(*pmb, enMarker);
  if (const StartSpeeds *pss = StartSpeedsOf(*m_penTarget)) RestoreStartSpeeds(*m_penTarget, *pss);
  m_penTarget->Teleport(enMarker.GetPlacement(), FALSE);
  return vl::Done(*this);
}
