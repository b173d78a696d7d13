#pragma once
// One fog volume for the renderer: a layer along the marker's up axis whose top is the marker's height
// along that axis. The world base hands the engine's fog queries for its fog slots to these markers.
#include <Engine/World/WorldParams.h>
#include <Vorlund/World/Marker.h>

enum FogAttenuationType : INDEX {
  FA_LINEAR = 0,
  FA_EXP = 1,
  FA_EXP2 = 2,
};
VL_DECLARE_ENUM(FogAttenuationType);

enum FogGraduationType2 : INDEX {
  FG_CONSTANT = 0,
  FG_LINEAR = 1,
  FG_EXP = 2,
};
VL_DECLARE_ENUM(FogGraduationType2);

class VL_API CFogMarker : public CMarker {
  VL_ENTITY_CLASS(CFogMarker, CMarker, 215)
  static constexpr SLONG MODEL_FOG = 0xD701;
  static constexpr SLONG TEXTURE_FOG = 0xD702;

  FLOAT m_fDepth;
  FLOAT m_fAbove;
  FLOAT m_fBelow;
  FLOAT m_fFar;
  FogAttenuationType m_eAttenuationType;
  FLOAT m_fDensity;
  FogGraduationType2 m_eGraduationType;
  FLOAT m_fGraduation;
  BOOL m_bDensityDirect;
  FLOAT m_fDensityPercentage;
  FLOAT m_fDensityDistance;
  BOOL m_bGraduationDirect;
  FLOAT m_fGraduationPercentage;
  FLOAT m_fGraduationDistance;
  INDEX m_iSizeDistance;
  INDEX m_iSizeDepth;
  COLOR m_colColor;

  BOOL IsImportant() const override;
  // What the world base asks for its fog slot; the record gets the values Main converted.
  // The marker's own name; the engine's form by index (the world base's) stays reachable.
  const CTString &GetFogName() const;
  using CEntity::GetFogName;
  void GetFog(CFogParameters &fpFog) const;
  // The engine's own query reaches the same answer.
  BOOL GetFog(INDEX iFog, CFogParameters &fpFog) override;

  VL_MAIN();
};

// A renderer table size: the largest power of two not above n, from 2 to 256 (anything below 2 gives 2).
VL_API INDEX FogTableSize(INDEX n);
// Raises a value that is below the bound, or not a number, to the bound.
VL_API FLOAT FogAtLeast(FLOAT f, FLOAT fBound);
