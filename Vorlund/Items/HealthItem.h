/*
 * Declares the health pick-up as a thin layer over CItem: its kinds, the component ids of their
 * models, textures and sounds, and, through the points-item macro, members tied to HealthItemType
 * and the EHealth event.
 */
#pragma once
// The pick-up that restores a player's health, in five sizes; the pill and the super one may lift it past
// the maximum, up to the top.
#include <Vorlund/Items/PointsItem.h>

enum HealthItemType : INDEX {
  HIT_PILL = 0,
  HIT_SMALL = 1,
  HIT_MEDIUM = 2,
  HIT_LARGE = 3,
  HIT_SUPER = 4,
};
VL_DECLARE_ENUM(HealthItemType);

class VL_API CHealthItem : public CItem {
  VL_ENTITY_CLASS(CHealthItem, CItem, 801)
  static constexpr SLONG CLASS_BASE = 0x32100;
  // The component ids are the class ID 801 (0x321) times 256 plus a local number, so 0x32101 is 1
  // and 0x3210A is 10.
  static constexpr SLONG MODEL_PILL = 0x32101;
  static constexpr SLONG TEXTURE_PILL = 0x32102;
  static constexpr SLONG TEXTURE_PILL_BUMP = 0x32103;
  static constexpr SLONG MODEL_SMALL = 0x3210A;
  static constexpr SLONG TEXTURE_SMALL = 0x3210B;
  static constexpr SLONG MODEL_MEDIUM = 0x32114;
  static constexpr SLONG TEXTURE_MEDIUM = 0x32115;
  static constexpr SLONG MODEL_LARGE = 0x3211E;
  static constexpr SLONG TEXTURE_LARGE = 0x3211F;
  static constexpr SLONG MODEL_SUPER = 0x32128;
  static constexpr SLONG TEXTURE_SUPER = 0x32129;
  static constexpr SLONG TEX_SPEC_STRONG = 0x32132;
  static constexpr SLONG TEX_SPEC_MEDIUM = 0x32133;
  static constexpr SLONG TEX_REFL_LIGHTMETAL01 = 0x32134;
  static constexpr SLONG TEX_REFL_GOLD01 = 0x32135;
  static constexpr SLONG TEX_REFL_PURPLE01 = 0x32136;
  static constexpr SLONG TEXTURE_FLARE = 0x32137;
  static constexpr SLONG MODEL_FLARE = 0x32138;
  // Local number 301 (0x12D) carries past the low eight bits, so the id begins with 0x322 although
  // it still counts from CLASS_BASE.
  static constexpr SLONG SOUND_PILL = 0x3222D;
  static constexpr SLONG SOUND_SMALL = 0x3222E;
  static constexpr SLONG SOUND_MEDIUM = 0x3222F;
  static constexpr SLONG SOUND_LARGE = 0x32230;
  static constexpr SLONG SOUND_SUPER = 0x32231;

  VL_POINTS_ITEM_MEMBERS(HealthItemType, EHealth);
};
