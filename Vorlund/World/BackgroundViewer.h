#pragma once
// The marker that registers itself as its world's background viewer and holds the level's link to the
// world settings controller; GetWSC finds the controller through it.
#include <Vorlund/World/Marker.h>

class VL_API CBackgroundViewer : public CMarker {
  VL_ENTITY_CLASS(CBackgroundViewer, CMarker, 211)
  static constexpr SLONG MODEL_VIEWER = 0xD301;
  static constexpr SLONG TEXTURE_VIEWER = 0xD302;

  BOOL m_bActive;
  CEntityPointer m_penWorldSettingsController;

  BOOL HandleEvent(const CEntityEvent &ee) override;
  BOOL IsImportant() const override;
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;

  VL_MAIN();
};
