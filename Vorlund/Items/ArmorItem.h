#pragma once
// The pick-up that adds to a player's armour, in six pieces; the shard and the super one may lift it past
// the maximum, up to the top. The health item's twin.
#include <Vorlund/Items/PointsItem.h>

enum ArmorItemType : INDEX {
  ARIT_SHARD = 0,
  ARIT_SMALL = 1,
  ARIT_MEDIUM = 2,
  ARIT_STRONG = 3,
  ARIT_SUPER = 4,
  ARIT_HELM = 5,
};
VL_DECLARE_ENUM(ArmorItemType);

class VL_API CArmorItem : public CItem {
  VL_ENTITY_CLASS(CArmorItem, CItem, 804)
  static constexpr SLONG CLASS_BASE = 0x32400;
  static constexpr SLONG MODEL_1 = 0x32401;
  static constexpr SLONG TEXTURE_1 = 0x32402;
  static constexpr SLONG MODEL_25 = 0x3240A;
  static constexpr SLONG TEXTURE_25 = 0x3240B;
  static constexpr SLONG MODEL_50 = 0x32414;
  static constexpr SLONG TEXTURE_50 = 0x32415;
  static constexpr SLONG MODEL_100 = 0x32416;
  static constexpr SLONG TEXTURE_100 = 0x32417;
  static constexpr SLONG MODEL_200 = 0x32428;
  static constexpr SLONG TEXTURE_200 = 0x32429;
  static constexpr SLONG MODEL_5 = 0x32432;
  static constexpr SLONG TEXTURE_5 = 0x32433;
  static constexpr SLONG TEXTURE_FLARE = 0x32464;
  static constexpr SLONG MODEL_FLARE = 0x32465;
  static constexpr SLONG TEX_REFL_LIGHTMETAL01 = 0x324C8;
  static constexpr SLONG TEX_SPEC_MEDIUM = 0x324D2;
  static constexpr SLONG SOUND_SHARD = 0x3252D;
  static constexpr SLONG SOUND_SMALL = 0x3252E;
  static constexpr SLONG SOUND_MEDIUM = 0x3252F;
  static constexpr SLONG SOUND_STRONG = 0x32530;
  static constexpr SLONG SOUND_SUPER = 0x32531;
  static constexpr SLONG SOUND_HELM = 0x32532;

  VL_POINTS_ITEM_MEMBERS(ArmorItemType, EArmor);
};
