#pragma once
// A vault door set piece of nine part models joined as a tree of attachments. It neither moves nor
// collides: it only plays animations on its parts, each asked for from outside by ESafeDoorAction, and
// its "State" picks the ones that run from the start of the level.
#include <Vorlund/Common/Global.h>

// Fixed underlying type: a saved or edited value outside the list is still a value (it starts nothing).
enum SafeDoorState : INDEX {
  SDS_CLOSED_STATIC = 0,
  SDS_CLOSED_ACTIVE = 1,
  SDS_OPEN_STATIC = 2,
  SDS_OPEN_ACTIVE = 3,
};
VL_DECLARE_ENUM(SafeDoorState);

// One animation of one part (both wheel holders for the wheels); a value outside the list does nothing.
enum SafeDoorAction : INDEX {
  SDA_BASE_CLOSED = 0,
  SDA_BASE_OPEN = 1,
  SDA_BASE_CLOSING = 2,
  SDA_BASE_OPENING = 3,
  SDA_LOCK_STATIC = 4,
  SDA_LOCK_ROTATE_SLOW = 5,
  SDA_LOCK_ROTATE_MEDIUM = 6,
  SDA_LOCK_ROTATE_FAST = 7,
  SDA_PROTECTION_CLOSED = 8,
  SDA_PROTECTION_OPEN = 9,
  SDA_PROTECTION_CLOSING = 10,
  SDA_PROTECTION_OPENING = 11,
  SDA_GEARS_STATIC = 12,
  SDA_GEARS_ROTATE = 13,
  SDA_WHEELS_STATIC = 14,
  SDA_WHEELS_ROTATE = 15,
};
VL_DECLARE_ENUM(SafeDoorAction);

class VL_API ESafeDoorAction : public TEntityEvent<ESafeDoorAction, EVENTCODE(2062, 0)> {
public:
  SafeDoorAction sdaAction = SDA_BASE_CLOSED;
};

// The parts of the door, the base (the entity's own model) first.
enum SafeDoorPart : INDEX {
  SDP_BASE,
  SDP_STATIC,
  SDP_GEAR_0,
  SDP_GEAR_1,
  SDP_PROTECTION,
  SDP_SMALLLOCK_0,
  SDP_SMALLLOCK_1,
  SDP_SMALLLOCK_2,
  SDP_SMALLLOCK_3,
  SDP_SMALLLOCK_4,
  SDP_SMALLLOCK_5,
  SDP_SMALLLOCK_6,
  SDP_SMALLLOCK_7,
  SDP_LOCK,
  SDP_WHEELHOLDER_0,
  SDP_WHEELS_0,
  SDP_WHEELHOLDER_1,
  SDP_WHEELS_1,
  SDP_HANDLE,
  SDP_COUNT,
};

class VL_API CSafeDoor : public CRationalEntity {
  VL_ENTITY_CLASS(CSafeDoor, CRationalEntity, 2062)
  static constexpr SLONG MODEL_SAFEDOOR = 0x80E01;
  static constexpr SLONG MODEL_GEAR = 0x80E02;
  static constexpr SLONG MODEL_HANDLE = 0x80E03;
  static constexpr SLONG MODEL_LOCK = 0x80E04;
  static constexpr SLONG MODEL_PROTECTION = 0x80E05;
  static constexpr SLONG MODEL_SMALLLOCK = 0x80E06;
  static constexpr SLONG MODEL_STATIC = 0x80E07;
  static constexpr SLONG MODEL_WHEELHOLDER = 0x80E08;
  static constexpr SLONG MODEL_WHEELS = 0x80E09;
  static constexpr SLONG TEXTURE_SAFEDOOR = 0x80E0A;

  CTString m_strName;
  SafeDoorState m_eState;
  CTString m_strUnused;  // kept for the files that hold it
  COLOR m_colLight;
  COLOR m_colAmbient;
  ANGLE3D m_aLightDirection;
  mutable CTString m_strDescription;  // not saved: rebuilt on every GetDescription

  void Precache() override;
  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  // The name of the door's "State".
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void AdjustMipFactor(FLOAT &fMipFactor) override;

  // The model object of a part, found down the attachment tree; none when the tree lacks it.
  CModelObject *PartModel(SafeDoorPart ePart);
  void AttachSafeDoorParts();
  void PlaySafeDoorAction(SafeDoorAction eAction);

  VL_MAIN();
  VL_STATE(WaitForActions, 1);
  VL_STATE(EndMain, 2);  // never entered: the wait has no end
};
