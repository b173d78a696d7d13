#pragma once
// The extended trigger: the trigger's properties, counting and switching on and off, with four ways of
// firing ("Type": all targets at once, one per wait, the next set one in turn, one at random), a filter on
// what it accepts (a least time between triggers, the causer's class, "Max trigs" as a limit that never
// destroys it), debug lines, a range send to every entity of a class, a message to every player and a
// console command from the list of harmless ones.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Logic/TriggerFiring.h>

enum ETType : INDEX { ETT_NORMAL = 0, ETT_DELAYED = 1, ETT_PROCEDURAL = 2, ETT_RANDOM = 3 };
VL_DECLARE_ENUM(ETType);

// The three steps of each target of the delayed firing: the wait before it, the wait's end and its send.
#define VL_TRIGGER2_DELAYED_TARGET(i, n) \
  VL_SHARED_STATE(DelayedWait##i, n);    \
  VL_STATE(DelayedWaitOver##i, (n) + 1); \
  VL_STATE(DelayedSend##i, (n) + 2)

class VL_API CTrigger2 : public CRationalEntity {
  VL_ENTITY_CLASS(CTrigger2, CRationalEntity, 20532)
  static constexpr SLONG MODEL_TRIGGER = (20532 << 8) + 1;
  static constexpr SLONG TEXTURE_TRIGGER = (20532 << 8) + 2;
  // "Score" is given again by every firing. "Max trigs" is the firings left: -1 no limit; at 0, and
  // below -1, the trigger accepts nothing more but stays.
  VL_TRIGGER_COMMON_MEMBERS;
  ETType m_ettType;
  INDEX m_iSlot;  // the slot of the last procedural or random firing, 1 to 10; 0 before the first
  CTString m_strSendRangeClass;
  BOOL m_bMessageForAll;
  CTString m_strConsoleMessage;
  BOOL m_bDebugMessages;
  CTString m_strOnlyByClass;
  FLOAT m_fMinTimeBetween;
  FLOAT m_tmLastTrigger;  // game time of the last accepted trigger; 0 before the first
  BOOL m_bShowOnRadar;    // kept for the editor; no behaviour reads it
  COLOR m_colRadar;       // kept for the editor; no behaviour reads it
  CTString m_strConsoleCommand;

  VL_TRIGGER_COMMON_METHODS;

  // Whether a console command is one a level may run: each statement sets a name of the allowed list to
  // a plain number.
  static BOOL IsAllowedCommand(const CTString &strCommand);

  VL_MAIN();
  VL_STATE(WaitForLevelStart, 55);  // triggers of the level's first 0.1 s are lost
  VL_SHARED_STATE(LevelStarted, 56);
  VL_SHARED_STATE(Active, 43);
  VL_SHARED_STATE(ActiveWait, 44);
  VL_SHARED_STATE(Inactive, 48);
  VL_SHARED_STATE(InactiveLoop, 53);
  VL_STATE(InactiveWait, 49);
  // The firings, each called on top of the active state.
  VL_STATE(FireNormal, 0);
  VL_SHARED_STATE(NormalWait, 1);
  VL_STATE(NormalWaitOver, 2);
  VL_STATE(NormalSend, 3);
  VL_STATE(FireDelayed, 4);
  VL_TRIGGER2_DELAYED_TARGET(01, 5);
  VL_TRIGGER2_DELAYED_TARGET(02, 8);
  VL_TRIGGER2_DELAYED_TARGET(03, 11);
  VL_TRIGGER2_DELAYED_TARGET(04, 14);
  VL_TRIGGER2_DELAYED_TARGET(05, 17);
  VL_TRIGGER2_DELAYED_TARGET(06, 20);
  VL_TRIGGER2_DELAYED_TARGET(07, 23);
  VL_TRIGGER2_DELAYED_TARGET(08, 26);
  VL_TRIGGER2_DELAYED_TARGET(09, 29);
  VL_TRIGGER2_DELAYED_TARGET(10, 32);
  VL_STATE(FireProcedural, 35);
  VL_SHARED_STATE(ProceduralWait, 36);
  VL_STATE(ProceduralWaitOver, 37);
  VL_STATE(ProceduralSend, 38);
  VL_STATE(FireRandom, 39);
  VL_SHARED_STATE(RandomWait, 40);
  VL_STATE(RandomWaitOver, 41);
  VL_STATE(RandomSend, 42);

private:
  void SendToSlot(INDEX iSlot);
  void FireCommonPart();
  void SendToRangeClass();
  void PrintMessage();
  void RunConsoleCommand();
  // The wait of a firing, or straight on to slNext.
  BOOL WaitOrGoOn(SLONG slWait, SLONG slNext);
  // The delayed firing's wait before target iTarget (1 to 10).
  BOOL DelayedNext(INDEX iTarget);
  BOOL DelayedSend(INDEX iTarget);
};

#undef VL_TRIGGER2_DELAYED_TARGET
