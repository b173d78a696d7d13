#pragma once
// The level's music holder as the players and the enemies use it: the start marker players respawn at,
// the level's enemy and secret counts, the enemies fighting now, the boss fighting now and the enemy
// counter counting now. Its music comes with the level logic.
#include <Vorlund/Common/Global.h>
#include <vector>

class VL_API CMusicHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CMusicHolder, CRationalEntity, 222)
  static constexpr SLONG MODEL_MUSICHOLDER = 0xDE01;
  static constexpr SLONG TEXTURE_MUSICHOLDER = 0xDE02;

  CTString m_strName;
  CEntityPointer m_penBoss;     // the boss in a fight, set by the enemies
  CEntityPointer m_penCounter;  // the enemy counter counting, set by the counter
  CEntityPointer m_penRespawnMarker;
  INDEX m_ctEnemiesInWorld;
  INDEX m_ctSecretsInWorld;
  // Enemies fighting now; not counted, not saved: the enemies register again after a load, and each
  // takes itself out however it ends.
  std::vector<CEntity *> m_cenFussMakers;
  static constexpr size_t ctFussGrowth = 256;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  // Recounts the level's enemies (templates left out) and its secrets (triggers that give score).
  void CountEnemiesAndSecrets();
  // The fuss list grows by its step when full; a removed enemy's place takes the last one.
  void AddFussMaker(CEntity *pen);
  void RemoveFussMaker(CEntity *pen);

  VL_MAIN();
  VL_WAIT_FOREVER(1);
};
