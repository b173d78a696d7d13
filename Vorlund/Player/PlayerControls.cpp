#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/Player/PlayerSettings.h>
#include <cstring>

ControlsBlock ctl_Controls = {};
void *ctl_pvPlayerControls = &ctl_Controls;
const SLONG ctl_slPlayerControlsSize = sizeof(ControlsBlock);

FLOAT ctl_tmComputerDoubleClick = 0.5f;
FLOAT ctl_fButtonRotationSpeedH = 300.0f;
FLOAT ctl_fButtonRotationSpeedP = 150.0f;
FLOAT ctl_fButtonRotationSpeedB = 150.0f;
FLOAT ctl_fAxisStrafingModifier = 1.0f;

// Real time of the last press of the use-or-computer key; shared by every local player that composes
// through the block, and never reset.
static FLOAT ctl_tmLastUseOrComputerPress = -10.0f;

namespace {

// +1 for the first key held alone, -1 for the second alone, 0 when both or neither are held.
FLOAT KeyPair(INDEX bPlus, INDEX bMinus) { return FLOAT((bPlus != 0) - (bMinus != 0)); }

}  // namespace

namespace vl {

void ComposeAction(CPlayerAction &pa, BOOL bAccumulateOnly, const PlayerAccumulators *pacc, ULONG ulSettingsFlags) {
  const ControlsBlock &c = ctl_Controls;
  FLOAT3D &vTranslation = pa.pa_vTranslation;
  ANGLE3D &aRotation = pa.pa_aRotation;
  ANGLE3D &aViewRotation = pa.pa_aViewRotation;

  // Axis input: view axes also turn the body; with strafe held the heading axis moves sideways.
  aRotation += aViewRotation;
  if (c.ctl_bStrafe) {
    vTranslation(1) = -aRotation(1) * ctl_fAxisStrafingModifier;
    aRotation(1) = 0.0f;
  }
  if (c.ctl_bCenterView) aRotation(2) = 0.0f;
  vTranslation(1) *= plr_fMaxSideSpeed;
  vTranslation(2) *= plr_fMaxUpSpeed;
  vTranslation(3) *= vTranslation(3) < 0.0f ? plr_fMaxForwardSpeed : plr_fMaxBackwardSpeed;

  if (pacc == nullptr) return;
  pacc->aRotation += aRotation;
  pacc->aViewRotation += aViewRotation;
  pacc->vTranslation += vTranslation;
  if (bAccumulateOnly) return;

  // Movement keys add full speed; opposite keys cancel.
  const BOOL bStrafe = c.ctl_bStrafe != 0;
  vTranslation(3) -= plr_fMaxForwardSpeed * (c.ctl_bMoveForward != 0);
  vTranslation(3) += plr_fMaxBackwardSpeed * (c.ctl_bMoveBackward != 0);
  vTranslation(1) -= plr_fMaxSideSpeed * (c.ctl_bMoveLeft != 0 || (bStrafe && c.ctl_bTurnLeft != 0));
  vTranslation(1) += plr_fMaxSideSpeed * (c.ctl_bMoveRight != 0 || (bStrafe && c.ctl_bTurnRight != 0));
  vTranslation(2) += plr_fMaxUpSpeed * KeyPair(c.ctl_bMoveUp, c.ctl_bMoveDown);

  // Turning and looking keys turn the sums directly, one tick's worth per composition.
  const FLOAT fQuantum = (FLOAT)CTimer::TickQuantum;
  const FLOAT fH = ctl_fButtonRotationSpeedH * fQuantum;
  const FLOAT fP = ctl_fButtonRotationSpeedP * fQuantum;
  const FLOAT fB = ctl_fButtonRotationSpeedB * fQuantum;
  if (!bStrafe) pacc->aRotation(1) += fH * KeyPair(c.ctl_bTurnLeft, c.ctl_bTurnRight);
  pacc->aRotation(2) += fP * KeyPair(c.ctl_bTurnUp, c.ctl_bTurnDown);
  pacc->aRotation(3) += fB * KeyPair(c.ctl_bTurnBankingLeft, c.ctl_bTurnBankingRight);
  pacc->aViewRotation(1) += fH * KeyPair(c.ctl_bLookLeft, c.ctl_bLookRight);
  pacc->aViewRotation(2) += fP * KeyPair(c.ctl_bLookUp, c.ctl_bLookDown);
  pacc->aViewRotation(3) += fB * KeyPair(c.ctl_bLookBankingLeft, c.ctl_bLookBankingRight);

  // The packet carries absolute angles; applying the action turns them back into deltas.
  aRotation = pacc->aRotation;
  aViewRotation = pacc->aViewRotation;

  // Walking slows the axis and the keys alike, but not vertical movement.
  if (c.ctl_bWalk) {
    vTranslation(1) /= 2.0f;
    vTranslation(3) /= 2.0f;
  }

  ULONG ulButtons = 0;
  for (INDEX iWeapon = 1; iWeapon <= 29; iWeapon++) {
    if (c.ctl_bSelectWeapon[iWeapon]) {
      ulButtons = ULONG(iWeapon) << BUTTON_WEAPON_SHIFT;
      break;
    }
  }
  const ULONG ulUseHeld = BUTTON_USE_HOLD | BUTTON_USE_ZOOM;
  if (c.ctl_bWeaponNext) ulButtons |= BUTTON_WEAPON_NEXT;
  if (c.ctl_bWeaponPrev) ulButtons |= BUTTON_WEAPON_PREV;
  if (c.ctl_bWeaponFlip) ulButtons |= BUTTON_WEAPON_FLIP;
  if (c.ctl_bFire) ulButtons |= BUTTON_FIRE;
  if (c.ctl_bReload) ulButtons |= BUTTON_RELOAD;
  if (c.ctl_bUse) ulButtons |= BUTTON_USE | ulUseHeld;
  if (c.ctl_bComputer) ulButtons |= BUTTON_COMPUTER;
  if (c.ctl_b3rdPersonView) ulButtons |= BUTTON_VIEW_CHANGE;
  if (c.ctl_bCenterView) ulButtons |= BUTTON_CENTER_VIEW;
  if (c.ctl_bUseOrComputer) ulButtons |= ulUseHeld;
  if (c.ctl_bSniperZoomIn) ulButtons |= BUTTON_ZOOM_IN;
  if (c.ctl_bSniperZoomOut) ulButtons |= BUTTON_ZOOM_OUT;
  if (c.ctl_bFireBomb) ulButtons |= BUTTON_FIRE_BOMB;

  // The combined key acts on its press only: a first press is use, a second within the window is
  // the computer.
  if (c.ctl_bUseOrComputer && !c.ctl_bUseOrComputerPrev) {
    if (ctl_tmComputerDoubleClick == 0.0f || (ulSettingsFlags & PSF_COMPSINGLECLICK)) {
      ulButtons |= BUTTON_USE | BUTTON_COMPUTER;
    } else {
      const FLOAT tmNow = (FLOAT)_pTimer->GetRealTimeTick();
      ulButtons |= ctl_tmLastUseOrComputerPress + ctl_tmComputerDoubleClick < tmNow ? BUTTON_USE : BUTTON_COMPUTER;
    }
    ctl_tmLastUseOrComputerPress = (FLOAT)_pTimer->GetRealTimeTick();
  }
  ctl_Controls.ctl_bUseOrComputerPrev = c.ctl_bUseOrComputer;

  pa.pa_ulButtons = ulButtons;
}

}  // namespace vl

// The player's running sums, by their property IDs: the composition works on whichever player entity
// carries the character.
static constexpr ULONG PLAYER_ACCUMULATED_ROTATION_ID = (401u << 8) + 0x9A;
static constexpr ULONG PLAYER_ACCUMULATED_VIEW_ROTATION_ID = (401u << 8) + 0x9B;
static constexpr ULONG PLAYER_ACCUMULATED_TRANSLATION_ID = (401u << 8) + 0x9C;

void ctl_ComposeActionPacket(const CPlayerCharacter &pc, CPlayerAction &pa, BOOL bAccumulateOnly) {
  // The settings record is the start of the character's appearance bytes.
  CPlayerSettings ps;
  memcpy(&ps, pc.pc_aubAppearance, sizeof(ps));
  CPlayerEntity *penPlayer = nullptr;
  for (INDEX i = 0; i < CEntity::GetMaxPlayers(); i++) {
    auto *pen = dynamic_cast<CPlayerEntity *>(CEntity::GetPlayerEntity(i));
    if (pen != nullptr && pen->GetCharacter() == pc) {
      penPlayer = pen;
      break;
    }
  }
  const CEntityProperty *pepRotation = penPlayer ? penPlayer->PropertyForID(PLAYER_ACCUMULATED_ROTATION_ID) : nullptr;
  const CEntityProperty *pepView = penPlayer ? penPlayer->PropertyForID(PLAYER_ACCUMULATED_VIEW_ROTATION_ID) : nullptr;
  const CEntityProperty *pepTranslation = penPlayer ? penPlayer->PropertyForID(PLAYER_ACCUMULATED_TRANSLATION_ID) : nullptr;
  if (pepRotation == nullptr || pepView == nullptr || pepTranslation == nullptr) {
    vl::ComposeAction(pa, bAccumulateOnly, nullptr, ps.ps_ulFlags);
    return;
  }
  vl::PlayerAccumulators acc{penPlayer->PropertyValue<ANGLE3D>(pepRotation), penPlayer->PropertyValue<ANGLE3D>(pepView),
                             penPlayer->PropertyValue<FLOAT3D>(pepTranslation)};
  vl::ComposeAction(pa, bAccumulateOnly, &acc, ps.ps_ulFlags);
}

void vl_ComposeActionPacket(const CPlayerCharacter &pc, CPlayerAction &pa, BOOL bAccumulateOnly) {
  ctl_ComposeActionPacket(pc, pa, bAccumulateOnly);
}
