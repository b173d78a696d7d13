#pragma once
// The enemy spawner: copies a template enemy into a ring around itself at the moments its type
// decides (groups, totals, respawns on deaths, triggers, activation), or as a teleporter moves one live
// enemy there once. It removes itself when its total is used up.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Enemies/Framework/SpawnerStates.h>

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

  VL_SHARED_MAIN();
  VL_STATE(WaitStartTick, 0x43);
  VL_STATE(CheckSession, 0x44);
  VL_STATE(RunType, 0x45);
  VL_SHARED_STATE(Finish, 0x46);
  // One group, or the spawns owed to a maintained group.
  VL_SPAWNER_STATES(0x00);
};
