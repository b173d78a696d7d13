#pragma once
// Turns a console INDEX variable into level events: twenty times a second it reads the variable, and
// triggers its pressed target when the value leaves zero and its released target when it comes back.
// The default variable is the local player's move-forward control, so a level can answer a key.
#include <Vorlund/Common/Global.h>

class VL_API CExactButtonController : public CRationalEntity {
  VL_ENTITY_CLASS(CExactButtonController, CRationalEntity, 449)
  static constexpr SLONG MODEL_CONTROLLER = 0x1C101;
  static constexpr SLONG TEXTURE_CONTROLLER = 0x1C102;
  static constexpr TIME tmPollPeriod = 0.05;

  CTString m_strName;
  BOOL m_bActive;
  CTString m_strParameter;
  CEntityPointer m_penPressedTarget;
  CEntityPointer m_penReleasedTarget;
  BOOL m_bPressed;  // the last value seen was not zero

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(NextPoll, 2);
  VL_STATE(WaitForPoll, 0);
  VL_STATE(AfterPoll, 1);
  VL_STATE(EndMain, 3);  // never entered: the polling loop has no end

private:
  void Poll();
};
