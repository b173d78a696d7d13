#pragma once
// A holder of a computer message placed in a level, as the player reads it: the message file, how near
// the player must be to take it, whether it is on, and the next holder of a chain that a start marker
// hands to starting players. Its own trigger handling comes with the level logic.
#include <Vorlund/Common/Global.h>

class VL_API CMessageHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CMessageHolder, CRationalEntity, 226)
  static constexpr SLONG MODEL_HOLDER = (226 << 8) + 1;
  static constexpr SLONG TEXTURE_HOLDER = (226 << 8) + 2;

  CTString m_strName;
  CTString m_strDescription;
  CTFileName m_fnmMessage;
  FLOAT m_fDistance;
  BOOL m_bActive;
  CEntityPointer m_penNext;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();
  VL_WAIT_FOREVER(0);
  VL_STATE(EndMain, 1);  // never entered: the holder waits for as long as it exists
};
