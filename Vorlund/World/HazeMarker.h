#pragma once
// A distance fog whose colour follows the direction it is seen in; its placement plays no part. The world
// base hands the engine's haze queries for its haze slots to these markers.
#include <Vorlund/World/FogMarker.h>

class VL_API CHazeMarker : public CMarker {
  VL_ENTITY_CLASS(CHazeMarker, CMarker, 216)
  static constexpr SLONG MODEL_HAZE = 0xD801;
  static constexpr SLONG TEXTURE_HAZE = 0xD802;

  FogAttenuationType m_eAttenuationType;
  FLOAT m_fDensity;
  FLOAT m_fNear;
  FLOAT m_fFar;
  BOOL m_bVisibleFromOutside;
  INDEX m_iSize;
  COLOR m_colBase;
  COLOR m_colUp;
  COLOR m_colDown;
  COLOR m_colNorth;
  COLOR m_colSouth;
  COLOR m_colEast;
  COLOR m_colWest;

  BOOL IsImportant() const override;
  // The marker's own name; the engine's form by index (the world base's) stays reachable.
  const CTString &GetHazeName() const;
  using CEntity::GetHazeName;
  // The colour is the base colour plus the directional colours, weighted by the direction's components.
  void GetHaze(CHazeParameters &hpHaze, const FLOAT3D &vViewDir) const;
  BOOL GetHaze(INDEX iHaze, CHazeParameters &hpHaze, FLOAT3D &vViewDir) override;

  VL_MAIN();
};
