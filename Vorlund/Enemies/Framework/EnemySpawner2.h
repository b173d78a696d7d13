#pragma once
// The enemy spawner with rounds: spawns as the enemy spawner does, but never removes itself. A used-up
// total, a stop or a deactivation ends the round: its enemies are let go, its counts come back to the
// editor's, and the next start brings a new round. It can be switched off, reset by EReset, tell a
// target of every spawn, and as a teleporter wait for enough players.
#include <Vorlund/Enemies/Framework/EnemySpawner.h>

enum EnemySpawner2Type : INDEX {
  EST2_SIMPLE = EST_SIMPLE,
  EST2_RESPAWNER = EST_RESPAWNER,
  EST2_DESTROYABLE = EST_DESTROYABLE,
  EST2_TRIGGERED = EST_TRIGGERED,
  EST2_TELEPORTER = EST_TELEPORTER,
  EST2_RESPAWNERBYONE = EST_RESPAWNERBYONE,
  EST2_MAINTAINGROUP = EST_MAINTAINGROUP,
  EST2_RESPAWNERBYGROUP = EST_RESPAWNERBYGROUP,
};
VL_DECLARE_ENUM(EnemySpawner2Type);

// Restarts the spawner from the beginning, with the editor's counts and "Active".
class VL_API EReset : public TEntityEvent<EReset, EVENTCODE(23214, 0)> {};

class VL_API CEnemySpawner2 : public CRationalEntity {
  VL_ENTITY_CLASS(CEnemySpawner2, CRationalEntity, 23214)
  static constexpr SLONG MODEL_SPAWNER = 0x5AAE01;
  static constexpr SLONG TEXTURE_SPAWNER = 0x5AAE02;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x5AAE03;

  CEntityPointer m_penTarget;
  mutable CTString m_strDescription;
  CTString m_strName;
  FLOAT m_fInnerCircle;
  FLOAT m_fOuterCircle;
  FLOAT m_tmDelay;
  FLOAT m_tmSingleWait;
  FLOAT m_tmGroupWait;
  INDEX m_ctGroupSize;
  INDEX m_ctTotal;
  CEntityPointer m_penPatrol;
  EnemySpawner2Type m_estType;
  BOOL m_bTelefrag;
  BOOL m_bSpawnEffect;
  BOOL m_bDoubleInValkorMode;
  CEntityPointer m_penValkorTarget;
  BOOL m_bFirstGroup;
  CSoundObject m_soSound;
  INDEX m_iGroupSpawned;
  INDEX m_iPendingRespawns;
  CEntityPointer m_penTacticsHolder;  // kept and validated; this spawner hands out no tactics
  BOOL m_bTacticsAutostart;
  BOOL m_bFirstStart;
  INDEX m_iSavedCountGroup;
  INDEX m_iSavedCountTotal;
  INDEX m_iMinPlayers;
  BOOL m_bActive;
  BOOL m_bSavedActive;
  BOOL m_bRoundTriggered;
  BOOL m_bRoundEnded;
  BOOL m_bSpawnBetweenRounds;  // edited and saved; nothing reads it
  CEntityPointer m_penSpawnTarget;

  void Precache() override;
  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override { return m_penTarget; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;

  BOOL IsTemplateValid(CEntity *pen) const { return vl::spawn::IsTemplateValid(pen, m_estType); }
  void SpawnEntity(BOOL bCopy);
  INDEX CountPlayers() const;
  // Lets go of the live copies: their deaths no longer reach this spawner.
  void DetachSpawned();
  BOOL CopiesReport() const;
  // Ends the round: the copies let go, the counts back at the editor's, a new start needed.
  void EndRound();
  // Calls the procedure of the type; FALSE for a type without one.
  void CallTypeProcedure();
  // The events both main waits answer alike; FALSE for those they leave.
  BOOL HandleMainEvent(const CEntityEvent &ee);
  // A start of the round by ETrigger: only the first of a round counts.
  BOOL TakeRoundTrigger();
  // EStart starts the simple or teleporting type, and so does the round's first ETrigger.
  BOOL StartsSpawning(const CEntityEvent &ee);

  VL_SHARED_MAIN();
  VL_STATE(WaitStartTick, 0x44);
  VL_STATE(StartRound, 0x45);
  VL_STATE(RunningWait, 0x46);
  VL_STATE(LeaveRunningWait, 0x47);
  VL_STATE(IdleAgain, 0x48);
  VL_STATE(IdleLoop, 0x49);
  VL_STATE(IdleWait, 0x4a);
  VL_SHARED_STATE(Finish, 0x4b);
  // One group, or for the respawning types the whole round.
  VL_SPAWNER_STATES(0x01);
};
