#pragma once
// The force controller of one gravity slot: it answers force queries with the gravity marker it points
// to, and switches to another marker when that marker is triggered.
#include <Vorlund/World/Marker.h>

// Sent by a triggered gravity marker to its router.
class VL_API EChangeGravity : public TEntityEvent<EChangeGravity, EVENTCODE(227, 0)> {
public:
  CEntityPointer penNewGravity;
};

class VL_API CGravityRouter : public CMarker {
  VL_ENTITY_CLASS(CGravityRouter, CMarker, 227)
  static constexpr SLONG MODEL_ROUTER = 0xE301;
  static constexpr SLONG TEXTURE_ROUTER = 0xE302;

  BOOL HandleEvent(const CEntityEvent &ee) override;
  BOOL IsImportant() const override;
  const CTString &GetForceName(INDEX iForce) override;
  void GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) override;
  CEntity *GetForceController(INDEX iForce) override;

  VL_MAIN();
};
