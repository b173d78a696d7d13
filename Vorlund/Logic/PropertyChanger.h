#pragma once
// The level designer's assignment: on a trigger it sets, or combines with "+", "-", "*" or "/", one
// named property or one quantity of its target. The operand is its own value property of the target's
// kind, or a property of a source entity found by name. All of it happens in the event handler.
#include <Vorlund/Logic/NamedProperty.h>

enum EOperation : INDEX {
  EOP_SET = 0,
  EOP_ADD = 1,
  EOP_SUBTRACT = 2,
  EOP_MULTIPLY = 3,
  EOP_DIVIDE = 4,
};
VL_DECLARE_ENUM(EOperation);

class VL_API CPropertyChanger : public CEntity {
  VL_ENTITY_CLASS(CPropertyChanger, CEntity, 3334)
  static constexpr SLONG MODEL_CHANGER = (3334 << 8) + 1;
  static constexpr SLONG TEXTURE_CHANGER = (3334 << 8) + 2;

  CTString m_strName;
  CTString m_strDescription;
  CTString m_strProperty;
  CEntityPointer m_penTarget;
  BOOL m_bActive;
  CTString m_strValue;
  INDEX m_iValue;
  FLOAT m_fValue;
  CTFileName m_fnmValue;
  FLOAT m_fRangeValue;
  CEntityPointer m_penTargetValue;
  BOOL m_bValue;
  COLOR m_colValue;
  INDEX m_iAnimValue;
  FLOAT m_aAngleValue;
  FLOAT3D m_aAngle3DValue;
  EOperation m_eOperation;
  BOOL m_bDebugMessages;
  CEntityPointer m_penSource;
  CTString m_strSourceProperty;
  EConType m_eTargetType;
  BOOL m_bSourceIsCaused;
  BOOL m_bTargetIsCaused;

  BOOL HandleEvent(const CEntityEvent &ee) override;
  const CTString &GetName() const override;
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override;
  BOOL IsTargetable() const override;

  // The change of one trigger, on the target that is set.
  void Change(CEntity &en, CEntity *penCaused);
  void ChangeProperty(CEntity &en, const CEntityProperty &ep, CEntity *penCaused);
  void ChangeQuantity(CEntity &en);
  // The source's property of that kind, or none: no source, no such property, or another kind.
  template <ULONG ulKind> typename PropertyKind<ulKind>::Type *SourceField() const;
  // Target op operand on 32-bit floats; a division by 0, or a result that is not finite, is refused
  // and leaves the target.
  void Combine(FLOAT &fTarget, FLOAT fOperand) const;
  // Whether a float result may be written; a warning says why not.
  BOOL KeepsFinite(FLOAT fResult) const;

  VL_MAIN();
};
