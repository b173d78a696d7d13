#pragma once
// One stop on the route of an environment base: how long to wait there, what to play meanwhile, how far
// from the marker the walker may end up and what speeds it takes on. Holds values only; its own model
// is there so that the editor can list the animations for "Animation".
#include <Vorlund/World/Marker.h>

class VL_API CEnvironmentMarker : public CMarker {
  VL_ENTITY_CLASS(CEnvironmentMarker, CMarker, 901)
  static constexpr SLONG MODEL_MARKER = 0x38501;
  static constexpr SLONG TEXTURE_MARKER = 0x38502;

  FLOAT m_fWaitTime;
  FLOAT m_fRandomTime;
  FLOAT m_fMarkerRange;
  BOOL m_bFixedAnimLength;
  BOOL m_bChangeDefaultAnim;
  FLOAT m_fMoveSpeed;
  FLOAT m_fRotateSpeed;
  CTFileName m_fnModel;
  INDEX m_iAnimation;
  CModelObject m_moModel;

  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;

  VL_MAIN();
};
