#include <Vorlund/Enemies/Bosses/PyramidSpaceShipMarker.h>
#include <cstddef>

VL_PROPERTIES(CPyramidSpaceShipMarker,
  VL_PROPERTY(FLOAT, 0x01, m_fDeltaTime, "Delta time", 'D', 5.0f),
  VL_PROPERTY(FLOAT, 0x02, m_fBias, "Bias", 'B', 0.0f),
  VL_PROPERTY(FLOAT, 0x03, m_fTension, "Tension", 'E', 0.0f),
  VL_PROPERTY(FLOAT, 0x04, m_fContinuity, "Continuity", 'C', 0.0f),
  VL_PROPERTY(BOOL, 0x05, m_bStopMoving, "Stop moving", 'O', FALSE),
  VL_PROPERTY(ENTITYPTR, 0x06, m_penTrigger, "Trigger", 'G', nullptr),
  VL_PROPERTY(FLOAT, 0x07, m_fRotationSpeed, "Rotation speed", 'R', 0.0f),
  VL_PROPERTY(ENTITYPTR, 0x08, m_penSpaceShip, "Space ship", 'S', nullptr))
VL_COMPONENTS(CPyramidSpaceShipMarker,
  VL_COMPONENT(MODEL, CPyramidSpaceShipMarker::MODEL_MARKER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CPyramidSpaceShipMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CPyramidSpaceShipMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CPyramidSpaceShipMarker, vl::names::PyramidSpaceShipMarker, "Thumbnails\\PyramidSpaceShipMarker.tbn")

// A trigger from anywhere switches the ship to the loop at this marker's target; without a ship or a
// target there is nowhere to send it, and the trigger stays unhandled.
BOOL CPyramidSpaceShipMarker::HandleEvent(const CEntityEvent &ee) {
  if (!ee.Is<ETrigger>() || m_penSpaceShip == nullptr || m_penTarget == nullptr) return FALSE;
  EForcePathMarker efpm;
  efpm.penMarker = m_penTarget;
  m_penSpaceShip->SendEvent(efpm);
  return TRUE;
}

// The ship's path grows marker by marker.
BOOL CPyramidSpaceShipMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\PyramidSpaceShipMarker.ecl");
}

// The editor offers a ship for "Target" too; Main drops it again with its warning.
BOOL CPyramidSpaceShipMarker::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  if (penTarget == nullptr) return FALSE;
  if (slPropertyOffset == (SLONG)offsetof(CPyramidSpaceShipMarker, m_penTarget)) {
    return penTarget->IsDerivedFromClass(vl::names::PyramidSpaceShipMarker) ||
           penTarget->IsDerivedFromClass(vl::names::PyramidSpaceShip);
  }
  return TRUE;
}

// The values are fixed up in place before the ship reads them. The loop runs only through markers of
// exactly this class.
BOOL CPyramidSpaceShipMarker::Main(const CEntityEvent &__eeInput) {
  if (m_fDeltaTime < MIN_DELTA_TIME) m_fDeltaTime = MIN_DELTA_TIME;
  m_fBias = Clamp(m_fBias, -1.0f, 1.0f);
  m_fTension = Clamp(m_fTension, -1.0f, 1.0f);
  m_fContinuity = Clamp(m_fContinuity, -1.0f, 1.0f);

  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  SetModel(MODEL_MARKER);
  SetModelMainTexture(TEXTURE_MARKER);
  GetModelObject()->StretchModel(FLOAT3D(4, 4, 4));
  ModelChangeNotify();

  if (m_penTarget != nullptr && !m_penTarget->IsOfClass(vl::names::PyramidSpaceShipMarker)) {
    WarningMessage("Entity '%s' is not of Pyramid Space Ship Marker class!", m_penTarget->GetName().c_str());
    m_penTarget = nullptr;
  }
  return TRUE;
}
