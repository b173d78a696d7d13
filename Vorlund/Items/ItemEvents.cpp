/*
 * Backs the item kinds and events with name tables for the four kind enumerations, compiled
 * instances of ClearToDefault for each event and kind type, and the key names shown to players. A
 * kind's number links the enumeration to its table, so both have to change together. A new key
 * also needs a case in GetKeyName and a higher KIT_COUNT, without which KeyBit gives it no bit.
 */
#include <Vorlund/Items/ItemEvents.h>

// Weapon and ammunition kinds start at 1, so the 0 that a fresh EWeaponItem or EAmmoItem carries
// matches no entry.
VL_ENUM_DESCRIPTOR(WeaponItemType, {1, "Colt"}, {2, "Single shotgun"}, {3, "Double shotgun"}, {4, "Tommygun"},
                   {5, "Minigun"}, {6, "Rocket launcher"}, {7, "Grenade launcher"}, {8, "Sniper"}, {9, "Flamer"},
                   {10, "Laser"}, {11, "Chainsaw"}, {12, "Cannon"}, {13, "obsolete"});

VL_ENUM_DESCRIPTOR(AmmoItemType, {1, "Shells"}, {2, "Bullets"}, {3, "Rockets"}, {4, "Grenades"}, {5, "Electricity"},
                   {6, "obsolete"}, {7, "IronBalls"}, {8, "ValkorPack - don't use"}, {9, "BackPack - don't use"},
                   {10, "Napalm"}, {11, "Sniper bullets"});

// Keys start at 0, so the kind in a fresh EKey is a real one, the book of wisdom. The 35 entries
// run from 0 to 34 without a gap, matching KIT_COUNT.
VL_ENUM_DESCRIPTOR(KeyItemType, {0, "Book of wisdom"}, {1, "Wooden cross"}, {2, "Silver cross"}, {3, "Gold cross"},
                   {4, "Gold jaguar"}, {5, "Hawk wings - part 1"}, {6, "Hawk wings - part 2"}, {7, "Holy grail"},
                   {8, "Tablet of wisdom"}, {9, "Winged lion"}, {10, "Gold elephant"},
                   {11, "Valkorly scary ceremonial mask"}, {12, "Hilariously happy ceremonial mask"},
                   {13, "Ix Chel mask"}, {14, "Statue of King Tilmun"}, {15, "Crystal Skull"}, {16, "Wooden ankh"},
                   {17, "Stone ankh"}, {18, "Gold ankh"}, {19, "Gold amon"}, {20, "Gold ankh dummy key"},
                   {21, "Element - Earth"}, {22, "Element - Water"}, {23, "Element - Air"}, {24, "Element - Fire"},
                   {25, "Ra Key"}, {26, "Moon Key"}, {27, "Eye of Ra"}, {28, "Scarab"}, {29, "Cobra"},
                   {30, "Scarab dummy"}, {31, "Gold Heart"}, {32, "Feather of Truth"}, {33, "Sphinx 1"},
                   {34, "Sphinx 2"});

VL_ENUM_DESCRIPTOR(PowerUpItemType, {0, "Invisibility"}, {1, "Invulnerability"}, {2, "ValkorDamage"},
                   {3, "ValkorSpeed"}, {4, "ValkorBomb"}, {5, "JetPack"});

// Explicit instantiation compiles the template for each listed type in this one place, with VL_API
// on the instance for use from other modules.
template VL_API void ClearToDefault<EHealth>(EHealth &);
template VL_API void ClearToDefault<EWeaponItem>(EWeaponItem &);
template VL_API void ClearToDefault<EAmmoItem>(EAmmoItem &);
template VL_API void ClearToDefault<EArmor>(EArmor &);
template VL_API void ClearToDefault<EKey>(EKey &);
template VL_API void ClearToDefault<EAmmoPackItem>(EAmmoPackItem &);
template VL_API void ClearToDefault<EMessageItem>(EMessageItem &);
template VL_API void ClearToDefault<EPowerUp>(EPowerUp &);
template VL_API void ClearToDefault<WeaponItemType>(WeaponItemType &);
template VL_API void ClearToDefault<AmmoItemType>(AmmoItemType &);
template VL_API void ClearToDefault<KeyItemType>(KeyItemType &);
template VL_API void ClearToDefault<PowerUpItemType>(PowerUpItemType &);

// Display names differ from the editor names where several kinds show as one key.
const char *GetKeyName(KeyItemType kit) {
  // The switch has no default, so a compiler that checks enumerations can point out a kind without
  // a case.
  switch (kit) {
    case KIT_BOOKOFWISDOM: return TRANS("Book of wisdom");
    case KIT_CROSSWOODEN: return TRANS("Wooden cross");
    case KIT_CROSSMETAL: return TRANS("Silver cross");
    case KIT_CROSSGOLD: return TRANS("Gold cross");
    case KIT_JAGUARGOLDDUMMY: return TRANS("Gold jaguar");
    case KIT_HAWKWINGS01DUMMY: return TRANS("Hawk wings - part 1");
    case KIT_HAWKWINGS02DUMMY: return TRANS("Hawk wings - part 2");
    case KIT_HOLYGRAIL: return TRANS("Holy grail");
    case KIT_TABLESDUMMY: return TRANS("Tablet of wisdom");
    case KIT_WINGEDLION: return TRANS("Winged lion");
    case KIT_ELEPHANTGOLD: return TRANS("Gold elephant");
    case KIT_STATUEHEAD01: return TRANS("Valkorly scary ceremonial mask");
    case KIT_STATUEHEAD02: return TRANS("Hilariously happy ceremonial mask");
    case KIT_STATUEHEAD03: return TRANS("Ix Chel mask");
    case KIT_KINGSTATUE: return TRANS("Statue of King Tilmun");
    case KIT_CRYSTALSKULL: return TRANS("Crystal Skull");
    case KIT_ANKHWOOD: return TRANS("Wooden ankh");
    case KIT_ANKHROCK: return TRANS("Stone ankh");
    case KIT_ANKHGOLD: return TRANS("Gold ankh");
    case KIT_AMONGOLD: return TRANS("Gold Amon statue");
    // Same text as KIT_ANKHGOLD; the two scarabs and the two sphinxes share names as well. Code
    // that must tell such kinds apart has to use the number or its KeyBit, not the name.
    case KIT_ANKHGOLDDUMMY: return TRANS("Gold ankh");
    case KIT_ELEMENTEARTH: return TRANS("Earth element");
    case KIT_ELEMENTWATER: return TRANS("Water element");
    case KIT_ELEMENTAIR: return TRANS("Air element");
    case KIT_ELEMENTFIRE: return TRANS("Fire element");
    case KIT_RAKEY: return TRANS("Ra key");
    case KIT_MOONKEY: return TRANS("Moon key");
    case KIT_EYEOFRA: return TRANS("Eye of Ra");
    case KIT_SCARAB: return TRANS("Scarab");
    case KIT_COBRA: return TRANS("Cobra");
    case KIT_SCARABDUMMY: return TRANS("Scarab");
    case KIT_HEART: return TRANS("Gold Heart");
    case KIT_FEATHER: return TRANS("Feather of Truth");
    case KIT_SPHINX1: return TRANS("Gold Sphinx");
    case KIT_SPHINX2: return TRANS("Gold Sphinx");
  }
  // Reached for numbers such as -1 or 35, which a KeyItemType can hold because its underlying type
  // is INDEX.
  return TRANS("unknown item");
}
