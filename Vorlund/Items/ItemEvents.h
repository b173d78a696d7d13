#pragma once
// What a pick-up item offers a player: one event per item kind, each coded by the item's class ID, and
// the kinds those events carry. The player takes or refuses them in its ReceiveItem.
#include <Vorlund/Common/Global.h>

enum WeaponItemType : INDEX {
  WIT_COLT = 1,
  WIT_SINGLESHOTGUN = 2,
  WIT_DOUBLESHOTGUN = 3,
  WIT_TOMMYGUN = 4,
  WIT_MINIGUN = 5,
  WIT_ROCKETLAUNCHER = 6,
  WIT_GRENADELAUNCHER = 7,
  WIT_SNIPER = 8,
  WIT_FLAMER = 9,
  WIT_LASER = 10,
  WIT_CHAINSAW = 11,
  WIT_CANNON = 12,
  WIT_OBSOLETE = 13,  // becomes the laser when its item starts
};
VL_DECLARE_ENUM(WeaponItemType);

enum AmmoItemType : INDEX {
  AIT_SHELLS = 1,
  AIT_BULLETS = 2,
  AIT_ROCKETS = 3,
  AIT_GRENADES = 4,
  AIT_ELECTRICITY = 5,
  AIT_OBSOLETE = 6,  // becomes shells when its item starts
  AIT_IRONBALLS = 7,
  AIT_VALKORPACK = 8,
  AIT_BACKPACK = 9,
  AIT_NAPALM = 10,
  AIT_SNIPERBULLETS = 11,
};
VL_DECLARE_ENUM(AmmoItemType);

enum KeyItemType : INDEX {
  KIT_BOOKOFWISDOM = 0,
  KIT_CROSSWOODEN = 1,
  KIT_CROSSMETAL = 2,
  KIT_CROSSGOLD = 3,
  KIT_JAGUARGOLDDUMMY = 4,
  KIT_HAWKWINGS01DUMMY = 5,
  KIT_HAWKWINGS02DUMMY = 6,
  KIT_HOLYGRAIL = 7,
  KIT_TABLESDUMMY = 8,
  KIT_WINGEDLION = 9,
  KIT_ELEPHANTGOLD = 10,
  KIT_STATUEHEAD01 = 11,
  KIT_STATUEHEAD02 = 12,
  KIT_STATUEHEAD03 = 13,
  KIT_KINGSTATUE = 14,
  KIT_CRYSTALSKULL = 15,
  KIT_ANKHWOOD = 16,
  KIT_ANKHROCK = 17,
  KIT_ANKHGOLD = 18,
  KIT_AMONGOLD = 19,
  KIT_ANKHGOLDDUMMY = 20,
  KIT_ELEMENTEARTH = 21,
  KIT_ELEMENTWATER = 22,
  KIT_ELEMENTAIR = 23,
  KIT_ELEMENTFIRE = 24,
  KIT_RAKEY = 25,
  KIT_MOONKEY = 26,
  KIT_EYEOFRA = 27,
  KIT_SCARAB = 28,
  KIT_COBRA = 29,
  KIT_SCARABDUMMY = 30,
  KIT_HEART = 31,
  KIT_FEATHER = 32,
  KIT_SPHINX1 = 33,
  KIT_SPHINX2 = 34,
};
VL_DECLARE_ENUM(KeyItemType);
constexpr INDEX KIT_COUNT = 35;
// The bit of a key kind in a player's key mask (CPlayer::GetKeys): 64 bits, so that every kind has its
// own; none outside the enumeration.
constexpr UQUAD KeyBit(INDEX iKind) { return iKind >= 0 && iKind < KIT_COUNT ? 1ULL << iKind : 0; }
static_assert(KIT_COUNT <= 64);

enum PowerUpItemType : INDEX {
  PUIT_INVISIB = 0,
  PUIT_INVULNER = 1,
  PUIT_DAMAGE = 2,
  PUIT_SPEED = 3,
  PUIT_BOMB = 4,
  PUIT_JETPACK = 5,
};
VL_DECLARE_ENUM(PowerUpItemType);

class VL_API EHealth : public TEntityEvent<EHealth, EVENTCODE(801, 0)> {
public:
  FLOAT fAmount = 0.0f;
  BOOL bOverTop = FALSE;  // may lift health above the normal top
};
class VL_API EWeaponItem : public TEntityEvent<EWeaponItem, EVENTCODE(802, 0)> {
public:
  INDEX iWeapon = 0;  // WeaponItemType; the weapons entity rewrites it into the WeaponType it gives
  INDEX iAmmo = 0;    // -1: the weapon's default ammunition
  BOOL bDropped = FALSE;
};
class VL_API EAmmoItem : public TEntityEvent<EAmmoItem, EVENTCODE(803, 0)> {
public:
  AmmoItemType eAmmoType = (AmmoItemType)0;
  INDEX iQuantity = 0;
};
class VL_API EArmor : public TEntityEvent<EArmor, EVENTCODE(804, 0)> {
public:
  FLOAT fAmount = 0.0f;
  BOOL bOverTop = FALSE;
};
class VL_API EKey : public TEntityEvent<EKey, EVENTCODE(805, 0)> {
public:
  KeyItemType eKeyType = KIT_BOOKOFWISDOM;
};
class VL_API EAmmoPackItem : public TEntityEvent<EAmmoPackItem, EVENTCODE(806, 0)> {
public:
  INDEX iShells = 0;
  INDEX iBullets = 0;
  INDEX iRockets = 0;
  INDEX iGrenades = 0;
  INDEX iNapalm = 0;
  INDEX iElectricity = 0;
  INDEX iIronBalls = 0;
  INDEX iSniperBullets = 0;
};
class VL_API EMessageItem : public TEntityEvent<EMessageItem, EVENTCODE(807, 0)> {
public:
  CTFileName fnmMessage;
};
class VL_API EPowerUp : public TEntityEvent<EPowerUp, EVENTCODE(808, 0)> {
public:
  PowerUpItemType ePowerUpType = PUIT_INVISIB;
  INDEX iJetpackFuel = 0;  // filled for the jet pack only
};

// The translated display name of a key kind; "unknown item" outside the enumeration. Callers copy it.
VL_API const char *GetKeyName(KeyItemType kit);
