#pragma once
// A level's variable block: named, typed slots and nothing else. Conditions read them and property
// changers write them by their editor names; being properties, they are saved with the level.
#include <Vorlund/Common/Global.h>

class VL_API CStore : public CEntity {
  VL_ENTITY_CLASS(CStore, CEntity, 21845)
  static constexpr SLONG MODEL_STORE = (21845 << 8) + 1;
  static constexpr SLONG TEXTURE_STORE = (21845 << 8) + 2;
  static constexpr INDEX ctSlots = 5;

  CTString m_strName;
  INDEX m_aiIndex[ctSlots];
  FLOAT m_afFloat[ctSlots];
  CTString m_astrString[ctSlots];
  CEntityPointer m_apenTarget[ctSlots];
  BOOL m_abBool[ctSlots];
  COLOR m_acolColor[2];

  const CTString &GetName() const override;
  BOOL IsTargetable() const override;

  VL_MAIN();
};
