#pragma once
// A shading ramp along the marker's up axis, from colour 0 at its height to colour 1 a given distance
// higher or lower. The engine caches shadows computed with a gradient, so the marker has every world
// base of its world drop them whenever it is placed, moved or removed.
#include <Engine/World/WorldParams.h>
#include <Vorlund/World/Marker.h>

class VL_API CGradientMarker : public CMarker {
  VL_ENTITY_CLASS(CGradientMarker, CMarker, 230)
  static constexpr SLONG MODEL_GRADIENT = 0xE601;
  static constexpr SLONG TEXTURE_GRADIENT = 0xE602;

  FLOAT m_fHeight;
  BOOL m_bDarkLight;
  COLOR m_colColor0;
  COLOR m_colColor1;

  void SetPlacement_internal(const CPlacement3D &plNew, const FLOATmatrix3D &mRotation, BOOL bNear) override;
  void OnEnd() override;
  BOOL IsImportant() const override;
  // Any gradient number gets the same answer; keeps the height at least 0.001 away from 0 first.
  BOOL GetGradient(INDEX iGradient, CGradientParameters &gpGradient) override;
  // The marker's own name; the engine's form by index (the world base's) stays reachable.
  const CTString &GetGradientName() const;
  using CEntity::GetGradientName;

  // Every world base of the marker's world drops the shadows of the gradient slots holding it.
  void UncacheGradientShadows();

  VL_MAIN();
};
