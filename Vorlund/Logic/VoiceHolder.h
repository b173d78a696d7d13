#pragma once
// Hands a voice message to the player who caused a trigger (or to the player nearest): a sound file the
// player speaks. After "Max trigs" messages it is gone; 0 or less, no limit. EDeactivate and EActivate
// switch it off and on; the triggers it ignores meanwhile are not counted.
#include <Vorlund/Common/Global.h>

class VL_API CVoiceHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CVoiceHolder, CRationalEntity, 231)
  static constexpr SLONG MODEL_HOLDER = (231 << 8) + 1;
  static constexpr SLONG TEXTURE_HOLDER = (231 << 8) + 2;

  CTString m_strName;
  mutable CTString m_strDescription;  // written by GetDescription
  CTFileName m_fnmMessage;
  BOOL m_bActive;
  INDEX m_ctMaxTrigs;

  void Precache() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }

  // What the holders' shared steps ask of the class (MessageProcedures.h): a voice message, and the
  // count of "Max trigs".
  using HandedMessage = EVoiceMessage;
  BOOL MessageHanded();

  VL_SHARED_MAIN();
  VL_SHARED_STATE(WaitForTriggers, 0);
  VL_SHARED_STATE(EndMain, 1);  // when its messages have run out
};
