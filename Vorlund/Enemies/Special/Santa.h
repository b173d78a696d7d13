#pragma once
// Santa: a set-piece character that runs about and, when shot, throws out a copy of one of the entities
// a level gave it as templates (as a rule pick-up items), at most once per "Min spawn interval". It never
// attacks, its state machine never sees a hit, it cannot burst and it vanishes when it dies. Its looks
// come from an appearance file. It takes damage through the engine's plain intake, not the enemy's.
#include <Vorlund/Enemies/Roster/RosterShape.h>

class VL_API CSanta : public vl::roster::Shape<CEnemyBase> {
  VL_ENTITY_CLASS(CSanta, vl::roster::Shape<CEnemyBase>, 355)
  VL_RECORD_BASE(CEnemyBase)
  static constexpr SLONG CLASS_BASE = 0x16300;
  static constexpr SLONG SOUND_RUN = 0x16332;
  static constexpr SLONG SOUND_WOUND = 0x16333;
  static constexpr SLONG SOUND_DEATH = 0x16334;
  static constexpr INDEX ctItemTemplates = 5;

  // ---- properties
  FLOAT m_tmLastDrop;          // the last drop attempt
  FLOAT m_fMinSpawnInterval;   // the shortest time between two attempts
  FLOAT m_fSantaHealth;        // health and maximum health at the start
  CSoundObject m_soRun;        // the looping run sound
  BOOL m_bRunSoundOn;
  CEntityPointer m_apenItemTemplates[ctItemTemplates];

  // ---- its records, and the operations that differ from the roster's common forms
  const vl::roster::Look &RosterLook() const override;
  const vl::roster::Variant &RosterVariant() const override;
  void Precache() override;
  BOOL HandleEvent(const CEntityEvent &ee) override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  void LeaveStain(BOOL bGrow) override {}
  void DeathNotify() override;
  void EnemyPostInit() override;
  // The run sound is the looping sound of its gait: walking, running or turning starts it, and it plays
  // on while Santa stands, until it dies.
  const vl::roster::GaitLoop &RosterGaitLoop() const override;
  void StartGaitSound() override;
  void StopGaitSound() override;
  BOOL GaitSoundPlays() const override { return m_bRunSoundOn; }

  // A copy of one of the set templates, 1.5 m up its own axis, when an attempt is due.
  void DropPresent();

  // ---- states
  VL_MAIN();
  VL_STATE(Fire, 0x00);
  VL_STATE(Hit, 0x01);
};
