#pragma once
// Turns a mirror surface into a warp: the view through the surface at this marker (the entrance) shows
// the world as seen from its target (the exit), which may bank or twirl. Without a target the marker is
// its own exit.
#include <Engine/World/WorldParams.h>
#include <Vorlund/World/Marker.h>

enum WarpRotation : INDEX {
  WR_NONE = 0,
  WR_BANKING = 1,
  WR_TWIRLING = 2,
};
VL_DECLARE_ENUM(WarpRotation);

class VL_API CMirrorMarker : public CMarker {
  VL_ENTITY_CLASS(CMirrorMarker, CMarker, 218)
  static constexpr SLONG MODEL_ENTRANCE = 0xDA01;
  static constexpr SLONG TEXTURE_ENTRANCE = 0xDA02;
  static constexpr SLONG MODEL_EXIT = 0xDA03;
  static constexpr SLONG TEXTURE_EXIT = 0xDA04;

  WarpRotation m_eRotationType;
  FLOAT m_fRotationSpeed;

  BOOL IsImportant() const override;
  // The marker's own name; the engine's form by index (the world base's) stays reachable.
  const CTString &GetMirrorName() const;
  using CEntity::GetMirrorName;
  // Follows the interpolated timer, so a banking or twirling exit changes every frame.
  void GetMirror(CMirrorParameters &mpMirror);
  BOOL GetMirror(INDEX iMirror, CMirrorParameters &mpMirror) override;

  VL_MAIN();
};
