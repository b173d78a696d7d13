#pragma once
// A lever or button a player (or anything alive) switches by triggering it: a placed model that plays
// its ON or OFF animation and sends an event to its targets. A "Once" switch goes on once and takes a
// trigger again only after an EStop switched it off; an "On/Off" switch toggles with every trigger. While
// an animation plays it takes no trigger. With a destruction, an "On/Off" switch breaks as a model holder.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Movers/ModelHolder2.h>

enum SwitchType : INDEX {
  SWT_ONCE = 0,
  SWT_ONOFF = 1,
};
VL_DECLARE_ENUM(SwitchType);

class VL_API CSwitch : public CModelHolder2 {
  VL_ENTITY_CLASS(CSwitch, CModelHolder2, 209)
  INDEX m_iModelONAnimation;
  INDEX m_iTextureONAnimation;
  INDEX m_iModelOFFAnimation;
  INDEX m_iTextureOFFAnimation;
  CEntityPointer m_penTarget;     // "ON-OFF Target": the ON event's, and the OFF event's without an OFF target
  EventEType m_eetEvent;
  EventEType m_eetOffEvent;
  CEntityPointer m_penOffTarget;
  SwitchType m_swtType;
  CTString m_strMessage;          // the text the aim offers
  BOOL m_bSwitchON;
  CEntityPointer m_penCaused;     // the causer of the last trigger taken, passed on with both events
  BOOL m_bUseable;                // armed: a trigger will be taken now
  BOOL m_bInvisible;

  SLONG GetUsedMemory() override;
  CEntity *GetTarget() const override { return m_penTarget; }
  BOOL IsTargetable() const override { return TRUE; }
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;

  VL_MAIN();
  VL_STATE(SwitchOn, 0);        // called from a loop; returns EVoid when already on
  VL_STATE(SwitchOnWait, 1);    // the ON animation
  VL_STATE(SwitchOnEnd, 2);
  VL_STATE(SwitchOff, 3);       // called from a loop; returns EVoid when already off
  VL_STATE(SwitchOffWait, 4);   // the OFF animation
  VL_STATE(SwitchOffEnd, 5);
  VL_STATE(OnceLoop, 6);
  VL_STATE(OnceWait, 7);
  VL_STATE(AfterOnceLoop, 8);   // never entered: the loop never ends
  VL_STATE(OnOffLoop, 9);
  VL_STATE(OnOffWait, 10);
  VL_STATE(AfterOnOffLoop, 11); // never entered: the loop never ends

private:
  void PlayAnimations(INDEX iModelAnim, INDEX iTextureAnim);
  // The loops' answer to a trigger: taken only from a living causer while armed.
  BOOL TakesTrigger(const CEntityEvent &ee);
  // The wait of an animation: a death passes to the loop, every other event is lost.
  BOOL AnimationWait(const CEntityEvent &ee, SLONG slEnd);
};
