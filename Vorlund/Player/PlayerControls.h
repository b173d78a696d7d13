#pragma once
// Input of a local player: the block of held keys that the shell and the game executable write, the
// button bits of the action packet, and the composition of a packet from the executable's axis input
// and the held keys.
#include <Vorlund/Common/ClassUnit.h>
#include <cstddef>

// Every word is 0 (released) or not 0 (held). The executable reaches the block as raw memory, so the
// layout is fixed; the shell variables of the same names share the storage of these words.
struct ControlsBlock {
  INDEX ctl_aiReserved[9];
  INDEX ctl_bMoveForward;
  INDEX ctl_bMoveBackward;
  INDEX ctl_bMoveLeft;
  INDEX ctl_bMoveRight;
  INDEX ctl_bMoveUp;
  INDEX ctl_bMoveDown;
  INDEX ctl_bTurnLeft;
  INDEX ctl_bTurnRight;
  INDEX ctl_bTurnUp;
  INDEX ctl_bTurnDown;
  INDEX ctl_bTurnBankingLeft;
  INDEX ctl_bTurnBankingRight;
  INDEX ctl_bCenterView;
  INDEX ctl_bLookLeft;
  INDEX ctl_bLookRight;
  INDEX ctl_bLookUp;
  INDEX ctl_bLookDown;
  INDEX ctl_bLookBankingLeft;
  INDEX ctl_bLookBankingRight;
  INDEX ctl_bSelectWeapon[31];  // only numbers 1..29 select
  INDEX ctl_bWeaponNext;
  INDEX ctl_bWeaponPrev;
  INDEX ctl_bWeaponFlip;
  INDEX ctl_bWalk;
  INDEX ctl_bStrafe;
  INDEX ctl_bFire;
  INDEX ctl_bReload;
  INDEX ctl_bUse;
  INDEX ctl_bComputer;
  INDEX ctl_bUseOrComputer;
  INDEX ctl_bUseOrComputerPrev;  // written by the composition only; no shell variable
  INDEX ctl_b3rdPersonView;
  INDEX ctl_bSniperZoomIn;
  INDEX ctl_bSniperZoomOut;
  INDEX ctl_bFireBomb;
};

static_assert(sizeof(ControlsBlock) == 296);
static_assert(offsetof(ControlsBlock, ctl_bMoveForward) == 36);
static_assert(offsetof(ControlsBlock, ctl_bLookBankingRight) == 108);
static_assert(offsetof(ControlsBlock, ctl_bSelectWeapon) == 112);
static_assert(offsetof(ControlsBlock, ctl_bWeaponNext) == 236);
static_assert(offsetof(ControlsBlock, ctl_bUseOrComputerPrev) == 276);
static_assert(offsetof(ControlsBlock, ctl_bFireBomb) == 292);

// Bits of the packet's button word.
enum PlayerButton : ULONG {
  BUTTON_FIRE = 0x1,
  BUTTON_RELOAD = 0x2,
  BUTTON_WEAPON_NEXT = 0x4,
  BUTTON_WEAPON_PREV = 0x8,
  BUTTON_WEAPON_FLIP = 0x10,
  BUTTON_USE = 0x20,
  BUTTON_COMPUTER = 0x40,
  BUTTON_VIEW_CHANGE = 0x80,
  BUTTON_CENTER_VIEW = 0x100,
  BUTTON_USE_HOLD = 0x200,
  BUTTON_ZOOM_IN = 0x400,
  BUTTON_ZOOM_OUT = 0x800,
  BUTTON_USE_ZOOM = 0x1000,
  BUTTON_FIRE_BOMB = 0x2000,
  BUTTON_WEAPON_MASK = 0x7C000,  // the selected weapon number
};
constexpr INDEX BUTTON_WEAPON_SHIFT = 14;

// Speeds of full axis input and of the movement keys; applying the action clamps to the same ones.
// Vertical speed is 11, not 10.
constexpr FLOAT plr_fMaxForwardSpeed = 10.0f;
constexpr FLOAT plr_fMaxBackwardSpeed = 10.0f;
constexpr FLOAT plr_fMaxSideSpeed = 10.0f;
constexpr FLOAT plr_fMaxUpSpeed = 11.0f;

VL_API extern ControlsBlock ctl_Controls;
VL_API extern void *ctl_pvPlayerControls;
VL_API extern const SLONG ctl_slPlayerControlsSize;

// Tuning, bound to persistent shell variables by the player class.
VL_API extern FLOAT ctl_tmComputerDoubleClick;  // 0: no double press
VL_API extern FLOAT ctl_fButtonRotationSpeedH;
VL_API extern FLOAT ctl_fButtonRotationSpeedP;
VL_API extern FLOAT ctl_fButtonRotationSpeedB;
VL_API extern FLOAT ctl_fAxisStrafingModifier;

namespace vl {

// The running sums kept in the composing player's entity.
struct PlayerAccumulators {
  ANGLE3D &aRotation;
  ANGLE3D &aViewRotation;
  FLOAT3D &vTranslation;
};

// Composes the packet in place once the composing player is known: pacc are its sums (nullptr when
// the character has no player entity: the axis input is only scaled and the buttons stay as they
// came), ulSettingsFlags its settings flag word. With bAccumulateOnly the axis input is folded into
// the sums and neither the keys nor the button word are looked at.
VL_API void ComposeAction(CPlayerAction &pa, BOOL bAccumulateOnly, const PlayerAccumulators *pacc,
                          ULONG ulSettingsFlags);

}  // namespace vl

// The exported entry of the game executable: composes the packet of the local player with character pc.
VL_API void ctl_ComposeActionPacket(const CPlayerCharacter &pc, CPlayerAction &pa, BOOL bAccumulateOnly);
// The same entry under a plain C name, for a host that finds it with dlsym.
extern "C" VL_API void vl_ComposeActionPacket(const CPlayerCharacter &pc, CPlayerAction &pa, BOOL bAccumulateOnly);
