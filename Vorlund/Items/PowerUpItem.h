#pragma once
// The pick-up of a timed power (invisibility, invulnerability, Valkor damage or speed), of one more
// bomb, or of a jet pack. Each player takes a plain one once, whatever the session: it stays for the
// others and hides only from whoever took it.
#include <Vorlund/Items/Item.h>

class VL_API CPowerUpItem : public CItem {
  VL_ENTITY_CLASS(CPowerUpItem, CItem, 808)
  static constexpr SLONG CLASS_BASE = 0x32800;
  static constexpr SLONG MODEL_INVISIB = 0x32801;
  static constexpr SLONG MODEL_INVULNER = 0x3280A;
  static constexpr SLONG MODEL_DAMAGE = 0x32814;
  static constexpr SLONG TEXTURE_DAMAGE = 0x32815;
  static constexpr SLONG MODEL_SPEED = 0x3281E;
  static constexpr SLONG TEXTURE_SPEED = 0x3281F;
  static constexpr SLONG MODEL_BOMB = 0x32828;
  static constexpr SLONG TEXTURE_BOMB = 0x32829;
  static constexpr SLONG TEX_SPEC_STRONG = 0x32832;
  static constexpr SLONG TEX_SPEC_MEDIUM = 0x32833;
  static constexpr SLONG TEX_REFL_LIGHTMETAL01 = 0x32834;
  static constexpr SLONG TEX_REFL_GOLD01 = 0x32835;
  static constexpr SLONG TEX_REFL_PURPLE01 = 0x32836;
  static constexpr SLONG TEXTURE_FLARE = 0x32837;
  static constexpr SLONG MODEL_FLARE = 0x32838;
  static constexpr SLONG MODEL_JETPACK = 0x32846;
  static constexpr SLONG TEXTURE_JETPACK = 0x32847;
  static constexpr SLONG SOUND_PICKUP = 0x3292D;
  static constexpr SLONG SOUND_BOMB = 0x32931;
  // A player holds at most this many bombs.
  static constexpr INDEX MAX_BOMBS = 3;

  PowerUpItemType m_eType;
  INDEX m_iJetpackFuel;

  void Precache() override;
  void RenderParticles() override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;
  void SetupItemModel();

  VL_MAIN();
  VL_STATE(ItemCollected, 1);
};
