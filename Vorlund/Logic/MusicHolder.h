#pragma once
// The level's music holder as the players use it: the start marker they respawn at, the level's enemy
// and secret counts, and the enemies fighting now. Its music comes with the level logic.
#include <Vorlund/Common/Global.h>
#include <vector>

class VL_API CMusicHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CMusicHolder, CRationalEntity, 222)
  static constexpr SLONG MODEL_MUSICHOLDER = 0xDE01;
  static constexpr SLONG TEXTURE_MUSICHOLDER = 0xDE02;

  CTString m_strName;
  CEntityPointer m_penRespawnMarker;
  INDEX m_ctEnemiesInWorld;
  INDEX m_ctSecretsInWorld;
  // Enemies fighting now; not counted, not saved: the enemies register again after a load.
  std::vector<CEntity *> m_cenFussMakers;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  // Recounts the level's enemies (templates left out) and its secrets (triggers that give score).
  void CountEnemiesAndSecrets();

  VL_MAIN();
  VL_WAIT_FOREVER(1);
};
