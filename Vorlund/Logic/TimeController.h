#pragma once
// Slows the whole game down or speeds it up for a while: started, it fades the engine's real-time factor
// (game seconds per real second) to its "Time speed" over "Fade in time" of real time and, when asked
// to, fades it back to normal after a time; stopped, it puts the factor back to normal at once. The
// factor is the one game's: this is single-player behaviour.
#include <Vorlund/Common/Global.h>

class VL_API CTimeController : public CRationalEntity {
  VL_ENTITY_CLASS(CTimeController, CRationalEntity, 613)
  static constexpr SLONG MODEL_TIMECONTROLLER = (613 << 8) + 1;
  static constexpr SLONG TEXTURE_TIMECONTROLLER = (613 << 8) + 2;

  FLOAT m_fTimeStretch;      // the factor to reach; held above the engine's least factor when it is used
  FLOAT m_tmFadeIn;          // seconds of real time
  FLOAT m_tmAutoClear;       // seconds of game time before it fades back; 0 or less, never
  BOOL m_bAbsolute;          // kept for the editor; no behaviour reads it
  FLOAT m_tmElapsed;         // real time since the fade began
  FLOAT m_fReserved;         // kept with the level; no behaviour reads it
  CTString m_strName;
  FLOAT m_fFadeFrom;
  FLOAT m_fFadeTo;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitForLevelStart, 0x10);  // events of the level's first 0.1 s are lost
  VL_STATE(Idle, 0x11);
  VL_STATE(IdleWait, 0x12);
  VL_STATE(Stretch, 0x05);            // the fade to "Time speed", then the automatic clearing
  VL_STATE(StretchFade, 0x06);
  VL_STATE(AutoClear, 0x07);
  VL_STATE(AutoClearWait, 0x08);
  VL_STATE(AutoClearOver, 0x09);
  VL_STATE(StretchClear, 0x0a);
  VL_STATE(ClearOver, 0x0b);
  VL_STATE(StretchEnd, 0x0c);
  VL_STATE(Clear, 0x0d);              // the fade back to normal, when the game is not at normal
  VL_STATE(ClearFade, 0x0e);
  VL_STATE(ClearEnd, 0x0f);
  VL_STATE(Fade, 0x00);               // from m_fFadeFrom to m_fFadeTo over "Fade in time"
  VL_STATE(FadeLoop, 0x03);
  VL_STATE(FadeTick, 0x01);
  VL_STATE(FadeStep, 0x02);
  VL_STATE(FadeEnd, 0x04);
  VL_STATE(EndMain, 0x13);            // never entered: the controller waits for as long as it exists

private:
  void BeginFade(FLOAT fTo);
};
