#pragma once
// A point of a ship's route. Its target is the next marker; a harbor stops the ship, and its values
// change the ship's speed, turning rate, acceleration and rocking from this marker on.
#include <Vorlund/Common/Global.h>
#include <Vorlund/World/Marker.h>

class VL_API CShipMarker : public CMarker {
  VL_ENTITY_CLASS(CShipMarker, CMarker, 104)
  static constexpr SLONG MODEL_MARKER = (104 << 8) + 1;
  static constexpr SLONG TEXTURE_MARKER = (104 << 8) + 2;

  BOOL m_bHarbor;
  // A negative value leaves the ship's own.
  FLOAT m_fSpeed;
  FLOAT m_fRotation;
  FLOAT m_fAcceleration;
  FLOAT m_fRockingV;
  FLOAT m_fRockingA;
  FLOAT m_tmRockingChange;  // seconds the rocking takes to change to this marker's

  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;

  VL_MAIN();
};
