#pragma once
// Hands a computer message to the player who caused a trigger (or to the player nearest), as often as it
// is triggered; EDeactivate and EActivate switch it off and on. The player also takes its message by
// using it from within its distance, and a start marker hands the chain of holders that "Next" links to
// starting players.
#include <Vorlund/Common/Global.h>

class VL_API CMessageHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CMessageHolder, CRationalEntity, 226)
  static constexpr SLONG MODEL_HOLDER = (226 << 8) + 1;
  static constexpr SLONG TEXTURE_HOLDER = (226 << 8) + 2;

  CTString m_strName;
  mutable CTString m_strDescription;  // written by GetDescription
  CTFileName m_fnmMessage;
  FLOAT m_fDistance;
  BOOL m_bActive;
  CEntityPointer m_penNext;

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }

  // What the holders' shared steps ask of the class (MessageProcedures.h): a computer message, handed as
  // often as the holder is triggered.
  using HandedMessage = EComputerMessage;
  BOOL MessageHanded() { return TRUE; }

  VL_SHARED_MAIN();
  VL_SHARED_STATE(WaitForTriggers, 0);
  VL_SHARED_STATE(EndMain, 1);  // never entered: the holder waits for as long as it exists
};
