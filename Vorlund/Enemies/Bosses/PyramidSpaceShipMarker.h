#pragma once
// A point of the pyramid space ship's path, chained by "Target" into a closed loop: the ship reads its
// spline values as it flies past. Triggered, it sends the ship named in "Space ship" onto the loop that
// starts at its own target.
#include <Vorlund/Enemies/Bosses/PyramidSpaceShip.h>
#include <Vorlund/World/Marker.h>

class VL_API CPyramidSpaceShipMarker : public CMarker {
  VL_ENTITY_CLASS(CPyramidSpaceShipMarker, CMarker, 610)
  static constexpr SLONG MODEL_MARKER = 0x26201;
  static constexpr SLONG TEXTURE_MARKER = 0x26202;

  FLOAT m_fDeltaTime;  // at least MIN_DELTA_TIME once started
  FLOAT m_fBias;       // the spline's values, each in [-1, 1] once started
  FLOAT m_fTension;
  FLOAT m_fContinuity;
  BOOL m_bStopMoving;
  CEntityPointer m_penTrigger;
  FLOAT m_fRotationSpeed;
  CEntityPointer m_penSpaceShip;

  // The ship divides by a segment's time: none is shorter than this.
  static constexpr FLOAT MIN_DELTA_TIME = 0.001f;

  BOOL HandleEvent(const CEntityEvent &ee) override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;

  VL_MAIN();
};
