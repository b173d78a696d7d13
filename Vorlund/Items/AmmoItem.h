/*
 * Lays out an item entity that carries one property of its own, the kind of ammunition, on top of
 * what it inherits from CItem. The constants name the class, models, textures and sounds for
 * several kinds, so one class can show different ones. Precaching, particles, statistics and the
 * difficulty adjustment override CItem, while Main and ItemCollected are declared through the
 * state macros.
 */
#pragma once
// The pick-up that gives a player one kind of ammunition. The session's ammunition factor scales what it
// gives, and in sessions with infinite ammunition it goes away.
#include <Vorlund/Items/Item.h>

class VL_API CAmmoItem : public CItem {
  // The class number 803 is 0x323, and each id below is that number times 256 plus an offset.
  // MODEL_SHELLS, 0x32301, has offset 1 and SOUND_DEFAULT, 0x323D6, offset 214, so a new id has to
  // take an offset not yet used here.
  VL_ENTITY_CLASS(CAmmoItem, CItem, 803)
  static constexpr SLONG CLASS_BASE = 0x32300;
  static constexpr SLONG MODEL_SHELLS = 0x32301;
  static constexpr SLONG TEXTURE_SHELLS = 0x32302;
  static constexpr SLONG MODEL_BULLETS = 0x3230A;
  static constexpr SLONG TEXTURE_BULLETS = 0x3230B;
  static constexpr SLONG MODEL_ROCKETS = 0x32314;
  static constexpr SLONG MODEL_RC_ROCKET = 0x32315;
  static constexpr SLONG TEXTURE_RC_ROCKET = 0x32316;
  static constexpr SLONG MODEL_GRENADES = 0x3231E;
  static constexpr SLONG MODEL_GR_GRENADE = 0x3231F;
  static constexpr SLONG TEXTURE_GRENADES = 0x32320;
  static constexpr SLONG TEXTURE_GR_GRENADE = 0x32321;
  static constexpr SLONG MODEL_ELECTRICITY = 0x32328;
  static constexpr SLONG MODEL_EL_EFFECT = 0x32329;
  static constexpr SLONG MODEL_EL_EFFECT2 = 0x3232A;
  static constexpr SLONG TEXTURE_ELECTRICITY = 0x3232B;
  static constexpr SLONG TEXTURE_EL_EFFECT = 0x3232C;
  static constexpr SLONG MODEL_CANNONBALL = 0x32332;
  static constexpr SLONG MODEL_CANNONBALLS = 0x32333;
  static constexpr SLONG TEXTURE_IRONBALL = 0x32334;
  static constexpr SLONG MODEL_BACKPACK = 0x3233C;
  static constexpr SLONG TEXTURE_BACKPACK = 0x3233D;
  static constexpr SLONG MODEL_VALKORPACK = 0x32346;
  static constexpr SLONG TEXTURE_VALKORPACK = 0x32347;
  static constexpr SLONG MODEL_NAPALM = 0x32350;
  static constexpr SLONG TEXTURE_NAPALM = 0x32351;
  static constexpr SLONG MODEL_SNIPERBULLETS = 0x3235A;
  static constexpr SLONG TEXTURE_SNIPERBULLETS = 0x3235B;
  static constexpr SLONG TEXTURE_FLARE = 0x32364;
  static constexpr SLONG MODEL_FLARE = 0x32365;
  static constexpr SLONG TEX_REFL_BWRIPLES01 = 0x323C8;
  static constexpr SLONG TEX_REFL_BWRIPLES02 = 0x323C9;
  static constexpr SLONG TEX_REFL_LIGHTMETAL01 = 0x323CA;
  static constexpr SLONG TEX_REFL_LIGHTBLUEMETAL01 = 0x323CB;
  static constexpr SLONG TEX_REFL_DARKMETAL = 0x323CC;
  static constexpr SLONG TEX_REFL_PURPLE01 = 0x323CD;
  static constexpr SLONG TEX_SPEC_WEAK = 0x323D2;
  static constexpr SLONG TEX_SPEC_MEDIUM = 0x323D3;
  static constexpr SLONG TEX_SPEC_STRONG = 0x323D4;
  static constexpr SLONG SOUND_PICK = 0x323D5;
  static constexpr SLONG SOUND_DEFAULT = 0x323D6;

  // AmmoItemType is not declared here, so it has to come in through Item.h.
  AmmoItemType m_eType;

  void Precache() override;
  void RenderParticles() override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;
  void AdjustDifficulty() override;
  void SetupItemModel();

  VL_MAIN();
  VL_STATE(ItemCollected, 1);
};
