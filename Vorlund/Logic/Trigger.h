#pragma once
// The basic relay of level scripting: triggered, it may count triggers first and wait, then fires once:
// an event to each of ten targets and into a box around it, a score and a secret once in its life, a
// centre message and a console line; after "Max trigs" firings it is gone. EDeactivate and EActivate
// switch it off and on, and "Auto start" fires it each time it becomes active.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Logic/TriggerFiring.h>

class VL_API CTrigger : public CRationalEntity {
  VL_ENTITY_CLASS(CTrigger, CRationalEntity, 205)
  static constexpr SLONG MODEL_TRIGGER = (205 << 8) + 1;
  static constexpr SLONG TEXTURE_TRIGGER = (205 << 8) + 2;
  // "Score" is given once: the first firing sets it to 0. "Max trigs" counts the firings left before
  // the trigger destroys itself; 0 or less, no limit.
  VL_TRIGGER_COMMON_MEMBERS;
  INDEX m_ctMaxTrigsAtStart;
  BOOL m_bResetOnNewRound;  // kept for the editor; no behaviour reads it
  CTString m_strConsoleMessage;
  BOOL m_bStartRain;
  BOOL m_bStopRain;

  VL_TRIGGER_COMMON_METHODS;

  VL_MAIN();
  VL_STATE(WaitForLevelStart, 14);  // triggers of the level's first 0.1 s are lost
  VL_STATE(LevelStarted, 15);
  VL_SHARED_STATE(Active, 4);
  VL_SHARED_STATE(ActiveWait, 5);
  VL_SHARED_STATE(Inactive, 7);
  VL_SHARED_STATE(InactiveLoop, 12);
  VL_SHARED_STATE(InactiveWait, 8);
  VL_STATE(Fire, 0);                // called on top of the active state
  VL_SHARED_STATE(WaitBeforeFiring, 1);
  VL_STATE(WaitOver, 2);
  VL_STATE(FireStep, 3);

private:
  void SendToWeather(const CEntityEvent &ee);
};
