#pragma once
// The level designer's "if": on a trigger it takes a value from each of two entities (a named property
// or a quantity), compares them, and triggers its if target or its else target. All of it happens in
// the event handler; between events it holds only its properties.
#include <Vorlund/Logic/NamedProperty.h>

enum ECondition : INDEX {
  ECO_EQUAL = 0,
  ECO_GREATER = 1,
  ECO_NOTEQUAL = 2,
  ECO_LESS = 3,
  ECO_LESSOREQUAL = 4,
  ECO_GREATEROREQUAL = 5,
};
VL_DECLARE_ENUM(ECondition);

class VL_API CCondition : public CEntity {
  VL_ENTITY_CLASS(CCondition, CEntity, 3974)
  static constexpr SLONG MODEL_CONDITION = (3974 << 8) + 1;
  static constexpr SLONG TEXTURE_CONDITION = (3974 << 8) + 2;

  CTString m_strName;
  CTString m_strDescription;
  CTString m_strProperty1;
  CTString m_strProperty2;
  CEntityPointer m_penTarget1;
  CEntityPointer m_penTarget2;
  CEntityPointer m_penIfTarget;
  CEntityPointer m_penElseTarget;
  ECondition m_eOperation;
  BOOL m_bActive;
  BOOL m_bDebugMessages;
  BOOL m_bAbsolute1;
  BOOL m_bAbsolute2;
  BOOL m_bOutputAsScript;
  EConType m_eType1;
  EConType m_eType2;
  BOOL m_bTarget1IsCaused;
  BOOL m_bTarget2IsCaused;
  CEntityPointer m_penErrorTarget;
  CTString m_strClass;

  BOOL HandleEvent(const CEntityEvent &ee) override;
  const CTString &GetName() const override;
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override;

  // The comparison of the two targets, TRUE or FALSE; bError is set when a side could not be read.
  BOOL Evaluate(BOOL &bError);
  // The condition as a line of script, for the designer.
  CTString ScriptText() const;

  VL_MAIN();
};
