#pragma once
// What remains when a configurable enemy bursts, as a designer lays it out: a template whose children
// stand for the burst's sounds (sound holders) and pieces (model holders), placed around it as they are
// to lie around the enemy. The enemy's "&P Custom Debris" points at it; at the burst the enemy calls
// SpawnCustomDebris, which sounds copies of the holders where the enemy stands. The template's own
// properties carry the parameters of the pieces, which no burst throws yet.
#include <Vorlund/Common/SpawnEvents.h>

class VL_API CCustomDebris : public CEntity {
  // The movable brush's class ID too: classes are told apart by their names.
  VL_ENTITY_CLASS(CCustomDebris, CEntity, 2101)
  static constexpr SLONG MODEL_AXIS = (2101 << 8) + 0x01;
  static constexpr SLONG TEXTURE_VECTOR = (2101 << 8) + 0x02;

  CTString m_strName;
  mutable CTString m_strDescription;  // written on every GetDescription
  FLOAT m_fLaunchPower;
  EntityInfoBodyType m_eibtBodyType;
  DebrisParticlesType m_dptParticles;
  BasicEffectType m_betStain;
  FLOAT m_fLaunchCone;  // degrees around the vertical
  FLOAT m_fRndRotH;     // ranges of the spin, degrees per second
  FLOAT m_fRndRotP;
  FLOAT m_fRndRotB;
  BOOL m_bImmaterialASAP;
  FLOAT m_fDustRandom;  // chance that a piece raises dust
  FLOAT m_fDustStretch;

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }

  // The burst of an enemy: its sounds at the enemy's place. The template, its children and the enemy
  // stay as they are.
  void SpawnCustomDebris(CEntity *penEnemy);

  VL_MAIN();
};
