#pragma once
// A gravity field in space (parallel, central, cylindrical or around a ring) with a linear fall-off, and
// a uniform force field. The world base hands the engine's force queries for its gravity slots to it,
// directly or through a gravity router.
#include <Engine/World/WorldParams.h>
#include <Vorlund/World/Marker.h>

// Fixed underlying type: a saved or edited value outside the list is still a value (it pulls straight down).
enum GravityType : INDEX {
  GT_PARALLEL = 0,
  GT_CENTRAL = 1,
  GT_CYLINDRICAL = 2,
  GT_TORUS = 3,
};
VL_DECLARE_ENUM(GravityType);

class VL_API CGravityMarker : public CMarker {
  VL_ENTITY_CLASS(CGravityMarker, CMarker, 212)
  static constexpr SLONG MODEL_GRAVITY = 0xD401;
  static constexpr SLONG TEXTURE_GRAVITY = 0xD402;

  GravityType m_eType;
  FLOAT m_fStrength;
  FLOAT m_fFallOff;
  FLOAT m_fHotSpot;
  FLOAT m_fTorusRadius;
  // Computed by Main from the fields above.
  FLOAT m_fAcceleration;
  FLOAT m_fSign;
  FLOAT m_fStep;
  FLOAT3D m_aForceFieldDirection;
  FLOAT m_fForceFieldAcceleration;
  FLOAT m_fForceFieldVelocity;
  FLOAT3D m_vForceFieldDirection;

  BOOL HandleEvent(const CEntityEvent &ee) override;
  BOOL IsImportant() const override;
  const CTString &GetForceName(INDEX iForce) override;
  void GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) override;

  // The acceleration at distance fL from the field's source.
  FLOAT AccelerationAt(FLOAT fL) const;

  VL_MAIN();
};
