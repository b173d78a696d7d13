#pragma once
// An invisible box over a doorway that decides when its door opens: it triggers the door's two parts for
// every passer (Auto), once when triggered (Triggered), for a player who gives up the key (Locked), or for
// every passer once it has been triggered (Triggered Auto). A shut door may tell the passer so and trigger
// a "locked" target.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Items/ItemEvents.h>

enum DoorType : INDEX {
  DT_AUTO = 0,
  DT_TRIGGERED = 1,
  DT_LOCKED = 2,
  DT_TRIGGEREDAUTO = 3,
};
VL_DECLARE_ENUM(DoorType);

class VL_API CDoorController : public CRationalEntity {
  VL_ENTITY_CLASS(CDoorController, CRationalEntity, 221)
  static constexpr SLONG MODEL_DOORCONTROLLER = (221 << 8) + 1;
  static constexpr SLONG TEXTURE_DOORCONTROLLER = (221 << 8) + 2;

  CTString m_strName;
  mutable CTString m_strDescription;  // rebuilt on every GetDescription
  CEntityPointer m_penTarget1;
  CEntityPointer m_penTarget2;
  FLOAT m_fWidth;
  FLOAT m_fHeight;
  BOOL m_bPlayersOnly;
  DoorType m_dtType;
  CTString m_strLockedMessage;
  CEntityPointer m_penLockedTarget;
  KeyItemType m_kitKey;
  BOOL m_bTriggerOnAnything;  // kept for the editor; no behaviour reads it
  BOOL m_bActive;
  BOOL m_bLocked;             // kept for the editor; no behaviour reads it
  CEntityPointer m_penCaused;  // the cause of the last opening, carried to the door's parts

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override { return m_penTarget1; }
  BOOL IsTargetable() const override { return TRUE; }
  void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) override;

  // The key kind a door of the world of that bare name tests for the key kind it was given.
  static KeyItemType LegacyKey(const CTString &strWorld, KeyItemType kit);

  VL_MAIN();
  VL_STATE(WaitForLevelStart, 39);  // passes of the level's first 0.1 s are lost
  VL_STATE(ChooseType, 40);
  VL_SHARED_STATE(Auto, 0);
  VL_STATE(Active, 1);
  VL_SHARED_STATE(ActiveLoop, 6);
  VL_STATE(ActiveWait, 2);
  VL_SHARED_STATE(Inactive, 8);
  VL_SHARED_STATE(InactiveLoop, 13);
  VL_SHARED_STATE(InactiveWait, 9);
  VL_STATE(Triggered, 18);
  VL_STATE(TriggeredLoop, 23);
  VL_STATE(TriggeredWait, 19);
  VL_STATE(Spent, 15);
  VL_STATE(SpentWait, 16);
  VL_STATE(Locked, 25);
  VL_STATE(LockedLoop, 30);
  VL_STATE(LockedWait, 26);
  VL_STATE(TriggeredAuto, 32);
  VL_STATE(TriggeredAutoLoop, 37);
  VL_STATE(TriggeredAutoWait, 33);

private:
  BOOL CanOpen(CEntity *pen) const;
  void OpenDoor();
  void TellShut(CEntity *penPasser);
  BOOL TellShutOnPass(const CEntityEvent &ee);
  void CheckKey(CEntity *penPasser);
};
