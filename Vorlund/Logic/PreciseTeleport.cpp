/*
 * Carries the causer of a trigger over to the target, with its offset and turn relative to this
 * entity kept. Main sets up the editor model, makes the check time positive and enters
 * WaitForTrigger, which passes the causer of each trigger to TeleportCauser.
 */
#include <Vorlund/Logic/PreciseTeleport.h>
#include <Vorlund/World/Marker.h>

namespace {
constexpr ULONG colTargetLink = 0x7FFFFFFFu;
// What a "Check time" of 0 or less becomes.
constexpr FLOAT fLeastCheckTime = 0.05f;
}  // namespace

VL_PROPERTIES(CPreciseTeleport,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Precise Teleport")),
  VL_PROPERTY(STRING, 3, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 2, m_penTarget, "Target", 'T', colTargetLink, 0, nullptr),
  VL_PROPERTY(BOOL, 4, m_bPlayersOnly, "Players only", 0, FALSE),
  VL_PROPERTY(FLOAT, 5, m_fCheckTime, "Check time", 0, 0.1f),
  VL_PROPERTY(FLOAT, 6, m_tmLastTeleport, "", 0, 0.0f))
VL_COMPONENTS(CPreciseTeleport,
  VL_COMPONENT(MODEL, CPreciseTeleport::MODEL_MARKER, "EFNMModels\\Editor\\EnvironmentMarker.mdl"),
  VL_COMPONENT(TEXTURE, CPreciseTeleport::TEXTURE_MARKER, "EFNMModels\\Editor\\EnvironmentMarker.tex"))
VL_STATES(CPreciseTeleport,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForTrigger, 0x11c20000))
VL_CLASS_RECORD(CPreciseTeleport, vl::names::PreciseTeleport, "Thumbnails\\EnvironmentMarker.tbn")

SLONG CPreciseTeleport::GetUsedMemory() {
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CPreciseTeleport) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length() + m_strDescription.Length();
}

const CTString &CPreciseTeleport::GetDescription() const { return CMarker::DescribeTarget(m_strDescription, m_penTarget); }

// The editor may drop a plain marker into "Target".
BOOL CPreciseTeleport::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\Marker.ecl");
}

void CPreciseTeleport::TeleportCauser(CEntity *penCaused) {
  const TIME tmNow = _pTimer->CurrentTick();
  // One wait is shared by all causers. With a check time of 0.1 and a teleport at 12.0, a trigger
  // at 12.05 moves nobody, while one at 12.15 does.
  if (!(tmNow > m_tmLastTeleport + m_fCheckTime)) return;
  if (m_penTarget == nullptr || penCaused == nullptr) return;
  if (m_bPlayersOnly && !penCaused->IsOfClass(vl::names::Player)) return;
  CPlacement3D pl = penCaused->GetPlacement();
  pl.AbsoluteToRelativeSmooth(GetPlacement());
  // Read in this entity's frame and written back in the target's: with both turned alike, a causer
  // at X 12 beside a teleport at X 10 lands at X 52 beside a target at X 50.
  pl.RelativeToAbsoluteSmooth(m_penTarget->GetPlacement());
  penCaused->Teleport(pl, TRUE);
  // Set only after a move, so a refused trigger does not start a new wait.
  m_tmLastTeleport = tmNow;
}

BOOL CPreciseTeleport::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  SetModel(MODEL_MARKER);
  SetModelMainTexture(TEXTURE_MARKER);
  // Negated so that a NaN is replaced as well.
  if (!(m_fCheckTime > 0)) m_fCheckTime = fLeastCheckTime;
  return vl::WaitForEvents(*this, stWaitForTrigger);
}

BOOL CPreciseTeleport::WaitForTrigger(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    TeleportCauser(__eeInput.As<ETrigger>().penCaused);
    return TRUE;
  }
  return vl::IsStepEntry(__eeInput);
}
