#pragma once
// The settings a player joins with: the first 24 bytes of the character's appearance buffer, filled
// by the game executable. The record crosses the engine from the executable, so it is fixed to the byte.
#include <Vorlund/Common/ClassUnit.h>
#include <cstddef>

// How a newly received weapon is selected; any other value means never.
enum PlayerWeaponAutoSelect : SBYTE {
  PS_WAS_ONLYNEW = 0,  // only a weapon the player did not own before
  PS_WAS_NONE = 1,
  PS_WAS_ALL = 2,
  PS_WAS_BETTER = 3,  // when it ranks above the current weapon
};

// Bits of the flag word; no other bit is read.
enum PlayerSettingsFlag : ULONG {
  PSF_HIDEWEAPON = 0x1,
  PSF_PREFER3RDPERSON = 0x2,
  PSF_NOQUOTES = 0x4,         // no voice messages
  PSF_AUTOSAVE = 0x8,         // a new checkpoint saves the game in single player
  PSF_COMPSINGLECLICK = 0x10, // the use-or-computer key never waits for a second press
  PSF_SHARPTURNING = 0x20,    // the local view follows input not yet applied
  PSF_NOBOBBING = 0x40,       // no view bobbing and no view banking
};

class VL_API CPlayerSettings {
public:
  // Zero-padded; a name of 16 characters fills the field without a terminator. Empty: default model.
  char ps_achModelFile[16];
  SBYTE ps_iWeaponAutoSelect;
  SBYTE ps_iCrossHairType;  // -1 none, n >= 0 crosshair texture n + 1
  UBYTE ps_aubUnused[2];
  ULONG ps_ulFlags;

  // The model name as text, never reading past the field.
  CTString GetModelName() const;
  // The appearance file of the model name: under ModelsMP\Player\ when it is there, else under
  // Models\Player\. Empty when the name holds anything but letters, digits, blanks, '_' and '-'.
  CTFileName GetModelFileName() const;
};

static_assert(sizeof(CPlayerSettings) == 24);
static_assert(offsetof(CPlayerSettings, ps_achModelFile) == 0);
static_assert(offsetof(CPlayerSettings, ps_iWeaponAutoSelect) == 16);
static_assert(offsetof(CPlayerSettings, ps_iCrossHairType) == 17);
static_assert(offsetof(CPlayerSettings, ps_ulFlags) == 20);
