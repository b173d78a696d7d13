/*
 * Numbers the models, textures and sound that the twelve weapons are built from, and declares the
 * entity that goes with them. m_eType tells which weapon an instance stands for. The IDs are
 * grouped by weapon, the weapon's own model first and then its parts and their textures; the
 * flare, reflection and specular images and the sound come last and carry no weapon's name.
 * Control starts in Main, with WaitWhileDropped and ItemCollected as the further states.
 */
#pragma once
// The pick-up that gives a player a weapon: one of twelve, shown as the weapon's parts on the holder.
// A player's weapons drop one when the player dies; a dropped weapon goes away by itself after its
// respawn delay if nobody takes it.
#include <Vorlund/Items/Item.h>

class VL_API CWeaponItem : public CItem {
  VL_ENTITY_CLASS(CWeaponItem, CItem, 802)
  static constexpr SLONG CLASS_BASE = 0x32200;
  // An ID is the class ID shifted left by eight bits plus a component number: 802 is 0x322, so the
  // base is 0x32200, and adding 0x1E gives this one. The component number has to stay below 256,
  // or the ID would run into the range of class 803, which starts at 0x32300.
  static constexpr SLONG MODEL_COLT = 0x3221E;
  static constexpr SLONG MODEL_COLTCOCK = 0x3221F;
  static constexpr SLONG MODEL_COLTMAIN = 0x32220;
  static constexpr SLONG MODEL_COLTBULLETS = 0x32221;
  static constexpr SLONG TEXTURE_COLTMAIN = 0x32222;
  static constexpr SLONG TEXTURE_COLTCOCK = 0x32223;
  static constexpr SLONG TEXTURE_COLTBULLETS = 0x32224;
  static constexpr SLONG MODEL_SINGLESHOTGUN = 0x32228;
  static constexpr SLONG MODEL_SS_SLIDER = 0x32229;
  static constexpr SLONG MODEL_SS_HANDLE = 0x3222A;
  static constexpr SLONG MODEL_SS_BARRELS = 0x3222B;
  static constexpr SLONG TEXTURE_SS_HANDLE = 0x3222C;
  static constexpr SLONG TEXTURE_SS_BARRELS = 0x3222D;
  static constexpr SLONG MODEL_DOUBLESHOTGUN = 0x32232;
  static constexpr SLONG MODEL_DS_HANDLE = 0x32233;
  static constexpr SLONG MODEL_DS_BARRELS = 0x32234;
  // The numbers have gaps, here from 0x32234 to 0x32236, so an ID can't be worked out by counting
  // on from the one before.
  static constexpr SLONG MODEL_DS_SWITCH = 0x32236;
  static constexpr SLONG TEXTURE_DS_HANDLE = 0x32238;
  static constexpr SLONG TEXTURE_DS_BARRELS = 0x32239;
  static constexpr SLONG TEXTURE_DS_SWITCH = 0x3223A;
  static constexpr SLONG MODEL_TOMMYGUN = 0x32246;
  static constexpr SLONG MODEL_TG_BODY = 0x32247;
  static constexpr SLONG MODEL_TG_SLIDER = 0x32248;
  // The slider has no texture ID of its own, and neither have MODEL_SS_SLIDER, MODEL_MG_ENGINE and
  // MODEL_GL_GRENADE.
  static constexpr SLONG TEXTURE_TG_BODY = 0x32249;
  static constexpr SLONG MODEL_MINIGUN = 0x32250;
  static constexpr SLONG MODEL_MG_BARRELS = 0x32251;
  static constexpr SLONG MODEL_MG_BODY = 0x32252;
  static constexpr SLONG MODEL_MG_ENGINE = 0x32253;
  static constexpr SLONG TEXTURE_MG_BODY = 0x32254;
  // Lies outside its weapon's run, between the rocket launcher's last ID (0x32260) and the grenade
  // launcher's first (0x32264). Look through the whole list before taking a number that seems
  // free.
  static constexpr SLONG TEXTURE_MG_BARRELS = 0x32263;
  static constexpr SLONG MODEL_ROCKETLAUNCHER = 0x3225A;
  static constexpr SLONG MODEL_RL_BODY = 0x3225B;
  static constexpr SLONG TEXTURE_RL_BODY = 0x3225C;
  static constexpr SLONG MODEL_RL_ROTATINGPART = 0x3225D;
  static constexpr SLONG TEXTURE_RL_ROTATINGPART = 0x3225E;
  static constexpr SLONG MODEL_RL_ROCKET = 0x3225F;
  static constexpr SLONG TEXTURE_RL_ROCKET = 0x32260;
  static constexpr SLONG MODEL_GRENADELAUNCHER = 0x32264;
  static constexpr SLONG MODEL_GL_BODY = 0x32265;
  static constexpr SLONG MODEL_GL_MOVINGPART = 0x32266;
  static constexpr SLONG MODEL_GL_GRENADE = 0x32267;
  static constexpr SLONG TEXTURE_GL_BODY = 0x32268;
  static constexpr SLONG TEXTURE_GL_MOVINGPART = 0x32269;
  static constexpr SLONG MODEL_SNIPER = 0x3226E;
  static constexpr SLONG MODEL_SNIPER_BODY = 0x3226F;
  static constexpr SLONG TEXTURE_SNIPER_BODY = 0x32270;
  static constexpr SLONG MODEL_FLAMER = 0x32282;
  static constexpr SLONG MODEL_FL_BODY = 0x32283;
  static constexpr SLONG MODEL_FL_RESERVOIR = 0x32284;
  static constexpr SLONG MODEL_FL_FLAME = 0x32285;
  static constexpr SLONG TEXTURE_FL_BODY = 0x32286;
  static constexpr SLONG TEXTURE_FL_FLAME = 0x32287;
  static constexpr SLONG TEXTURE_FL_FUELRESERVOIR = 0x32288;
  static constexpr SLONG MODEL_LASER = 0x3228C;
  static constexpr SLONG MODEL_LS_BODY = 0x3228D;
  static constexpr SLONG MODEL_LS_BARREL = 0x3228E;
  static constexpr SLONG TEXTURE_LS_BODY = 0x3228F;
  static constexpr SLONG TEXTURE_LS_BARREL = 0x32290;
  static constexpr SLONG MODEL_CHAINSAW = 0x32296;
  static constexpr SLONG MODEL_CS_BODY = 0x32297;
  static constexpr SLONG MODEL_CS_BLADE = 0x32298;
  static constexpr SLONG MODEL_CS_TEETH = 0x32299;
  static constexpr SLONG TEXTURE_CS_BODY = 0x3229A;
  static constexpr SLONG TEXTURE_CS_BLADE = 0x3229B;
  static constexpr SLONG TEXTURE_CS_TEETH = 0x3229C;
  static constexpr SLONG MODEL_CANNON = 0x322AA;
  static constexpr SLONG MODEL_CN_BODY = 0x322AB;
  static constexpr SLONG TEXTURE_CANNON = 0x322AD;
  static constexpr SLONG TEXTURE_FLARE = 0x322BE;
  static constexpr SLONG MODEL_FLARE = 0x322BF;
  static constexpr SLONG TEX_REFL_BWRIPLES01 = 0x322C8;
  static constexpr SLONG TEX_REFL_BWRIPLES02 = 0x322C9;
  static constexpr SLONG TEX_REFL_LIGHTMETAL01 = 0x322CA;
  static constexpr SLONG TEX_REFL_LIGHTBLUEMETAL01 = 0x322CB;
  static constexpr SLONG TEX_REFL_DARKMETAL = 0x322CC;
  static constexpr SLONG TEX_REFL_PURPLE01 = 0x322CD;
  static constexpr SLONG TEX_SPEC_WEAK = 0x322D2;
  static constexpr SLONG TEX_SPEC_MEDIUM = 0x322D3;
  static constexpr SLONG TEX_SPEC_STRONG = 0x322D4;
  static constexpr SLONG SOUND_PICK = 0x322D5;

  // A further weapon needs a value in this type as well as its own IDs above.
  WeaponItemType m_eType;

  void Precache() override;
  void RenderParticles() override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;
  void SetupItemModel();

  VL_MAIN();
  // State numbers must differ within the class but need not follow the order of declaration. In
  // CAnimationHub such a number is the low half of the step's ID, below the class ID: state 9 of
  // class 228 (0xE4) is 0x00e40009.
  VL_STATE(WaitWhileDropped, 2);   // a dropped weapon's loop, ended by its reminder
  VL_STATE(ItemCollected, 1);
};
