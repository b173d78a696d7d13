/*
 * Fills the engine's warp parameters from this marker's placement and that of its target, then
 * turns the exit view according to the rotation type. The result depends on the current time
 * alone, with no state kept between calls.
 */
#include <Vorlund/World/MirrorMarker.h>
#include <cmath>

VL_ENUM_DESCRIPTOR(WarpRotation, {WR_NONE, "none"}, {WR_BANKING, "banking"}, {WR_TWIRLING, "twirling"});
template VL_API void ClearToDefault<WarpRotation>(WarpRotation &);

VL_PROPERTIES(CMirrorMarker,
  VL_PROPERTY_ENUM(WarpRotation, 0x01, m_eRotationType, "Rotation Type", 'R', WR_NONE),
  VL_PROPERTY(FLOAT, 0x02, m_fRotationSpeed, "Rotation Speed", 'S', 90.0f))
VL_COMPONENTS(CMirrorMarker,
  VL_COMPONENT(MODEL, CMirrorMarker::MODEL_ENTRANCE, "EFNMModels\\Editor\\WarpEntrance.mdl"),
  VL_COMPONENT(TEXTURE, CMirrorMarker::TEXTURE_ENTRANCE, "EFNMModels\\Editor\\Warp.tex"),
  VL_COMPONENT(MODEL, CMirrorMarker::MODEL_EXIT, "EFNMModels\\Editor\\WarpExit.mdl"),
  VL_COMPONENT(TEXTURE, CMirrorMarker::TEXTURE_EXIT, "EFNMModels\\Editor\\Warp.tex"))
VL_STATES(CMirrorMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CMirrorMarker, vl::names::MirrorMarker, "Thumbnails\\WarpMarker.tbn")

BOOL CMirrorMarker::IsImportant() const { return TRUE; }

const CTString &CMirrorMarker::GetMirrorName() const { return m_strName; }

void CMirrorMarker::GetMirror(CMirrorParameters &mpMirror) {
  mpMirror.mp_iKind = CMirrorParameters::MPT_WARP;
  mpMirror.mp_plWarpIn = GetLerpedPlacement();
  CEntity *penExit = m_penTarget != nullptr ? m_penTarget.ep_pen : this;
  mpMirror.mp_penWarpViewer = penExit;
  // The placement is copied before it is turned, so the exit entity itself never moves.
  mpMirror.mp_plWarpOut = penExit->GetLerpedPlacement();
  const FLOAT fT = (FLOAT)_pTimer->GetLerpedCurrentTick();
  mpMirror.mp_fWarpAngle = -1.0f;
  switch (m_eRotationType) {
    // The angle is time multiplied by speed: at the default 90, a time of 4 gives 360, one full
    // turn.
    case WR_BANKING: mpMirror.mp_plWarpOut.Rotate_Airplane(ANGLE3D(0, 0, fT * m_fRotationSpeed)); break;
    case WR_TWIRLING:
      mpMirror.mp_plWarpOut.Rotate_Airplane(
          ANGLE3D(5.0f * std::sin(3.9f * fT), 5.0f * std::sin(2.7f * fT), 5.0f * std::sin(4.5f * fT)));
      // The warp angle swings between 85 and 95; the other rotation types keep the -1 set above.
      mpMirror.mp_fWarpAngle = 90.0f + 5.0f * std::sin(7.79f * fT);
      break;
    default: break;
  }
}

// The index is ignored, as a marker describes just one mirror.
BOOL CMirrorMarker::GetMirror(INDEX iMirror, CMirrorParameters &mpMirror) {
  GetMirror(mpMirror);
  return TRUE;
}

// The editor model tells an entrance (it has an exit to point to) from an exit; it is chosen once.
BOOL CMirrorMarker::Main(const CEntityEvent &__eeInput) {
  if (m_penTarget != nullptr) vl::InitAsEditorOnly(*this, MODEL_ENTRANCE, TEXTURE_ENTRANCE);
  else vl::InitAsEditorOnly(*this, MODEL_EXIT, TEXTURE_EXIT);
  // Only the name inherited as default is replaced; any other name stays.
  if (m_strName == "Marker") m_strName = "Mirror marker";
  return TRUE;
}
