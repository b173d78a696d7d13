/*
 * Registers the route marker's editable properties, its editor model and its one state. The marker
 * only holds data here: after Main it waits for no event and takes no further step.
 */
#include <Vorlund/Movers/ShipMarker.h>

// At these defaults the speed, turning rate and rocking are negative and leave the ship's own
// values, but the acceleration of 10 is not negative, so even an untouched marker sets it.
VL_PROPERTIES(CShipMarker,
  VL_PROPERTY(BOOL, 1, m_bHarbor, "Harbor", 'H', FALSE),
  VL_PROPERTY(FLOAT, 2, m_fSpeed, "Speed [m/s]", 'S', -1.0f),
  VL_PROPERTY(FLOAT, 3, m_fRotation, "Rotation [deg/s]", 'R', -1.0f),
  VL_PROPERTY(FLOAT, 4, m_fAcceleration, "Acceleration", 'C', 10.0f),
  VL_PROPERTY(FLOAT, 5, m_fRockingV, "Rocking V", 'V', -1.0f),
  VL_PROPERTY(FLOAT, 6, m_fRockingA, "Rocking A", 'A', -1.0f),
  VL_PROPERTY(FLOAT, 7, m_tmRockingChange, "Rocking Change Time", 0, 3.0f))
VL_COMPONENTS(CShipMarker,
  VL_COMPONENT(MODEL, CShipMarker::MODEL_MARKER, "EFNMModels\\Editor\\ShipMarker.mdl"),
  VL_COMPONENT(TEXTURE, CShipMarker::TEXTURE_MARKER, "EFNMModels\\Editor\\ShipMarker.tex"))
VL_STATES(CShipMarker, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CShipMarker, vl::names::ShipMarker, "Thumbnails\\ShipMarker.tbn")

BOOL CShipMarker::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\ShipMarker.ecl");
}

// Seen only in the editor; the ship that arrives reads it.
BOOL CShipMarker::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_MARKER, TEXTURE_MARKER);
  return TRUE;
}
