#pragma once
// The enemy spawner: copies a template enemy into a ring around itself at the moments its type
// decides (groups, totals, respawns on deaths, triggers, activation), or as a teleporter moves one live
// enemy there once. It removes itself when its total is used up.
#include <Vorlund/Common/Global.h>

class CEnemyBase;

enum EnemySpawnerType : INDEX {
  EST_SIMPLE = 0,
  EST_RESPAWNER = 1,
  EST_DESTROYABLE = 2,
  EST_TRIGGERED = 3,
  EST_TELEPORTER = 4,
  EST_RESPAWNERBYONE = 5,  // obsolete: runs as MaintainGroup
  EST_MAINTAINGROUP = 6,
  EST_RESPAWNERBYGROUP = 7,
};
VL_DECLARE_ENUM(EnemySpawnerType);

namespace vl::spawn {
// Whether the template fits a spawner of the type: a template to copy, or a live enemy to move.
BOOL IsTemplateValid(CEntity *pen, INDEX iType);
// Copies the template out of the way, ended and no longer a template, for the caller to finish and
// start; the draw of its temporary place comes from the spawner's random stream.
CEnemyBase *CopyTemplate(CEntity &enSpawner, CEntity *penTemplate);
// Puts the spawned enemy at a random point of the ring around the spawner, and shows the teleport
// effect of the spawner's effect component when asked.
void PlaceInRing(CEntity &enSpawner, CEntity *penSpawned, FLOAT fInner, FLOAT fOuter, BOOL bTelefrag, BOOL bEffect,
                 SLONG idEffect);
// The description: the type's editor name, then the template and the one for Valkor.
void Describe(CTString &strDescription, const CEntityPropertyEnumType &enumType, INDEX iType, CEntity *penTemplate,
              CEntity *penValkor);
BOOL FillStatistics(CEntityStatistics *pes, CEntity *penTemplate, INDEX ctTotal, BOOL bValkor);
// A template for Valkor or an empty slot, reported and cleared when it is no enemy.
void CheckTemplateClass(CEntityPointer &pen);
}  // namespace vl::spawn

class VL_API CEnemySpawner : public CRationalEntity {
  VL_ENTITY_CLASS(CEnemySpawner, CRationalEntity, 304)
  static constexpr SLONG MODEL_SPAWNER = 0x13001;
  static constexpr SLONG TEXTURE_SPAWNER = 0x13002;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x13003;

  CEntityPointer m_penTarget;
  mutable CTString m_strDescription;
  CTString m_strName;
  FLOAT m_fInnerCircle;
  FLOAT m_fOuterCircle;
  FLOAT m_tmDelay;          // before the first spawn
  FLOAT m_tmSingleWait;     // between two enemies of a group
  FLOAT m_tmGroupWait;      // between two groups
  INDEX m_ctGroupSize;
  INDEX m_ctTotal;          // spawns still to come: every attempt counts
  CEntityPointer m_penPatrol;
  EnemySpawnerType m_estType;
  BOOL m_bTelefrag;
  BOOL m_bSpawnEffect;
  BOOL m_bDoubleInValkorMode;
  CEntityPointer m_penValkorTarget;
  BOOL m_bFirstGroup;
  CSoundObject m_soSound;
  INDEX m_iGroupSpawned;
  // MaintainGroup: enemies owed to the group; RespawnerByGroup: deaths toward the next group.
  INDEX m_iPendingRespawns;
  CEntityPointer m_penTacticsHolder;
  BOOL m_bTacticsAutostart;

  void Precache() override;
  SLONG GetUsedMemory() override;
  // Deaths of copies are counted whatever the spawner is doing, so none is lost while a group spawns.
  BOOL HandleEvent(const CEntityEvent &ee) override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override { return m_penTarget; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;

  BOOL IsTemplateValid(CEntity *pen) const { return vl::spawn::IsTemplateValid(pen, m_estType); }
  void SpawnEntity(BOOL bCopy);
  // The copies that report their deaths back.
  BOOL CopiesReport() const;
  // Whether the event starts the simple or teleporting type, or a pass of the types started by triggers.
  BOOL StartsSpawning(const CEntityEvent &ee);

  VL_MAIN();
  VL_STATE(WaitStartTick, 0x43);
  VL_STATE(CheckSession, 0x44);
  VL_STATE(RunType, 0x45);
  VL_STATE(Finish, 0x46);
  // One group, or the spawns owed to a maintained group.
  VL_STATE(SpawnGroup, 0x00);
  VL_STATE(SpawnOne, 0x03);
  VL_STATE(WaitSingle, 0x01);
  VL_STATE(NextSingle, 0x02);
  VL_STATE(SpawnGroupEnd, 0x04);
  VL_STATE(SpawnSimple, 0x05);
  VL_STATE(WaitSimpleStart, 0x06);
  VL_STATE(DelaySimpleStart, 0x07);
  VL_STATE(WaitSimpleDelay, 0x08);
  VL_STATE(SimpleDelayOver, 0x09);
  VL_STATE(SimpleLoop, 0x0a);
  VL_STATE(CallSimpleGroup, 0x0b);
  VL_STATE(DelaySimpleGroup, 0x0c);
  VL_STATE(WaitSimpleGroup, 0x0d);
  VL_STATE(SimpleGroupOver, 0x0e);
  VL_STATE(SimpleLoopNext, 0x0f);
  VL_STATE(SimpleLoopEnd, 0x10);
  VL_STATE(SpawnTeleport, 0x11);
  VL_STATE(WaitTeleportStart, 0x12);
  VL_STATE(DelayTeleport, 0x13);
  VL_STATE(WaitTeleportDelay, 0x14);
  VL_STATE(TeleportDelayOver, 0x15);
  VL_STATE(TeleportEnemy, 0x16);
  VL_STATE(SpawnOnTrigger, 0x17);
  VL_STATE(TriggerLoop, 0x31);
  VL_STATE(WaitForTrigger, 0x18);
  VL_STATE(DelayFirstTrigger, 0x19);
  VL_STATE(WaitFirstDelay, 0x1a);
  VL_STATE(FirstDelayOver, 0x1b);
  VL_STATE(ChooseGroup, 0x1c);
  VL_STATE(CallFirstGroup, 0x1d);
  VL_STATE(FirstGroupDone, 0x1e);
  VL_STATE(DelayByGroup, 0x1f);
  VL_STATE(WaitByGroup, 0x20);
  VL_STATE(CallByGroup, 0x21);
  VL_STATE(ByGroupDone, 0x22);
  VL_STATE(ByGroupOver, 0x23);
  VL_STATE(ByGroupPassed, 0x24);
  VL_STATE(NoGroupYet, 0x26);
  VL_STATE(ByGroupPassEnd, 0x25);
  VL_STATE(DelayGroup, 0x2e);
  VL_STATE(WaitGroup, 0x27);
  VL_STATE(GroupDelayOver, 0x28);
  VL_STATE(CallGroup, 0x29);
  VL_STATE(GroupDone, 0x2a);
  VL_STATE(GroupOver, 0x2b);
  VL_STATE(GroupPassEnd, 0x2c);
  VL_STATE(AfterPass, 0x2d);
  VL_STATE(WaitAfterPass, 0x2f);
  VL_STATE(NextPass, 0x30);
  VL_STATE(TriggerLoopEnd, 0x32);
  VL_STATE(SpawnDestroyable, 0x40);
  VL_STATE(CallDestroyableInactive, 0x41);
  VL_STATE(DestroyableStopped, 0x42);
  VL_STATE(DestroyableInactive, 0x33);
  VL_STATE(WaitForActivation, 0x34);
  VL_STATE(Activated, 0x35);
  VL_STATE(DestroyableActive, 0x3d);
  VL_STATE(CallDestroyableLoop, 0x3e);
  VL_STATE(Deactivated, 0x3f);
  VL_STATE(DestroyableLoop, 0x36);
  VL_STATE(DestroyableLoopHead, 0x3b);
  VL_STATE(CallDestroyableGroup, 0x37);
  VL_STATE(WaitDestroyableGroup, 0x38);
  VL_STATE(DestroyableGroupOver, 0x39);
  VL_STATE(DestroyableLoopNext, 0x3a);
  VL_STATE(DestroyableLoopEnd, 0x3c);
};
