#pragma once
// The pick-up that gives a player several kinds of ammunition at once: eight counts the level designer
// sets, each at most what a full pack holds, in the look of a back pack or of the Valkor pack.
#include <Vorlund/Items/Item.h>

enum AmmoPackType : INDEX {
  APT_CUSTOM = 1,
  APT_VALKOR = 2,
};
VL_DECLARE_ENUM(AmmoPackType);

class VL_API CAmmoPack : public CItem {
  VL_ENTITY_CLASS(CAmmoPack, CItem, 806)
  static constexpr SLONG CLASS_BASE = 0x32600;
  static constexpr SLONG MODEL_BACKPACK = 0x3263C;
  static constexpr SLONG TEXTURE_BACKPACK = 0x3263D;
  static constexpr SLONG MODEL_VALKORPACK = 0x32646;
  static constexpr SLONG TEXTURE_VALKORPACK = 0x32647;
  static constexpr SLONG TEXTURE_FLARE = 0x32664;
  static constexpr SLONG MODEL_FLARE = 0x32665;
  static constexpr SLONG SOUND_PICK = 0x326D5;
  // What a full pack holds of each kind: the counts' defaults and their largest values.
  static constexpr INDEX MAX_SHELLS = 100;
  static constexpr INDEX MAX_BULLETS = 500;
  static constexpr INDEX MAX_ROCKETS = 50;
  static constexpr INDEX MAX_GRENADES = 50;
  static constexpr INDEX MAX_NAPALM = 500;
  static constexpr INDEX MAX_ELECTRICITY = 400;
  static constexpr INDEX MAX_IRONBALLS = 30;
  static constexpr INDEX MAX_SNIPERBULLETS = 50;

  AmmoPackType m_eType;
  INDEX m_iShells;
  INDEX m_iBullets;
  INDEX m_iRockets;
  INDEX m_iGrenades;
  INDEX m_iNapalm;
  INDEX m_iElectricity;
  INDEX m_iIronBalls;
  INDEX m_iSniperBullets;

  void Precache() override;
  void RenderParticles() override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;
  void AdjustDifficulty() override;
  void SetupItemModel();

  VL_MAIN();
  VL_STATE(ItemCollected, 1);
};
