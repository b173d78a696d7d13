#pragma once
// A proximity mine placed in a level: ten times a second it looks for players and enemies near it, and
// the first within its sense range sets it off. Spent, it is seen in the editor only until it is armed
// again, by an event or, with a respawn time, by itself; level logic can also set it off.
#include <Vorlund/Common/SpawnEvents.h>

class VL_API CMine : public CRationalEntity {
  VL_ENTITY_CLASS(CMine, CRationalEntity, 22555)
  static constexpr SLONG MODEL_MINE = 0x581B01;
  static constexpr SLONG TEXTURE_MINE = 0x581B02;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x581B03;

  CTString m_strName;
  FLOAT m_fSenseRange;
  FLOAT m_fDamage;
  FLOAT m_fDamageRadius;
  FLOAT m_tmRespawnTime;
  // Written on every GetDescription.
  mutable CTString m_strDescription;
  BOOL m_bSpawnEffect;
  BOOL m_bArmed;
  FLOAT m_tmExploded;

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }

  // Whether a player or an enemy, alive or dead, stands within the sense range.
  BOOL SomeoneInRange();
  void Explode();
  void Arm();
  void Disarm();
  void SpawnEffect(const CPlacement3D &pl, BasicEffectType bet, const FLOAT3D &vStretch,
                   const FLOAT3D &vNormal = FLOAT3D(0, 1, 0));

  VL_MAIN();
  VL_STATE(FirstWait, 0);       // its first 0.1 s, in which no event counts
  VL_STATE(AfterFirstWait, 1);
  VL_STATE(Pass, 4);            // one pass of the loop: the scan, or the test for re-arming
  VL_STATE(WaitBetweenScans, 2);
  VL_STATE(AfterWait, 3);
  VL_STATE(EndOfMain, 5);       // after the loop, which never ends: takes every event and does nothing
};
