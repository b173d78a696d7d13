// Applying one tick's input to the player: absolute angles become turning speeds, the translation is
// clamped, the button masks are worked out, and a living, a scripted or a dead player acts on them.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/Projectiles/ValkorBomb.h>
#include <Vorlund/View/ViewPlacement.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <cmath>

namespace {

constexpr FLOAT tmTick = (FLOAT)CTimer::TickQuantum;

// Times in the player fall due within two ticks of now; 0 is kept for "nothing pending".
BOOL IsDue(FLOAT tm) {
  return tm != 0 && Abs((FLOAT)_pTimer->CurrentTick() - tm) < 2 * tmTick;
}

BOOL IsPredictor(const CEntity *pen) { return (pen->GetFlags() & ENF_PREDICTOR) != 0; }

}  // namespace

void CPlayer::ApplyAction(const CPlayerAction &paOriginal, FLOAT tmLatency) {
  // Until the player is placed in the level its input means nothing.
  if (!(m_ulPlayerFlags & PLF_INITIALIZED)) return;
  if (m_ulPlayerFlags & PLF_NOTCONNECTED) SetConnected();
  m_ulPlayerFlags |= PLF_APPLIEDACTION;

  CPlayerAction paAction = paOriginal;
  ANGLE3D aDeltaRotation = paAction.pa_aRotation - m_aPrevActionRotation;
  ANGLE3D aDeltaViewRotation = paAction.pa_aViewRotation - m_aPrevActionViewRotation;
  CPlayerWeapons *ppw = GetPlayerWeapons();
  // Zoomed in, the same mouse movement turns less.
  if ((m_ulPlayerFlags & PLF_ISZOOMING) && ppw != nullptr) {
    const FLOAT fZoom = ppw->m_fSniperFOV / ppw->m_fSniperUnzoomedFOV;
    aDeltaRotation *= fZoom;
    aDeltaViewRotation *= fZoom;
  }
  // The next delta is measured from the real mouse angles, not from the scaled ones.
  m_aPrevActionRotation = paAction.pa_aRotation;
  m_aPrevActionViewRotation = paAction.pa_aViewRotation;
  paAction.pa_aRotation = aDeltaRotation / tmTick;
  paAction.pa_aViewRotation = aDeltaViewRotation / tmTick;

  // Remote players are predicted on this machine, local ones are not.
  CEntity *penMe = IsPredictor(this) ? GetPredicted() : this;
  penMe->SetPredictable(!_pNetwork->IsPlayerLocal(penMe));

  if (!IsPredictor(this)) CheckGameEnd();

  FLOAT3D &v = paAction.pa_vTranslation;
  v(1) = Clamp(v(1), -plr_fMaxSideSpeed, plr_fMaxSideSpeed);
  v(2) = Clamp(v(2), -plr_fMaxUpSpeed, plr_fMaxUpSpeed);
  v(3) = Clamp(v(3), -plr_fMaxForwardSpeed, plr_fMaxBackwardSpeed);
  // A walking player does not step off ledges deeper than 1.5; a running one does.
  if (Abs(v(3)) < plr_fMaxForwardSpeed / 1.99f && Abs(v(1)) < plr_fMaxSideSpeed / 1.99f) {
    en_fStepDnHeight = 1.5f;
  } else {
    en_fStepDnHeight = -1.0f;
  }
  // Diagonal movement is no faster than straight movement.
  FLOAT fSquare = v(1) * v(1) + v(3) * v(3);
  if (!(fSquare > 0)) fSquare = 0;
  const FLOAT fLength = std::sqrt(fSquare);
  if (fLength > 0.01f) {
    const FLOAT fScale = ClampUp(fLength, plr_fMaxForwardSpeed) / fLength;
    v(1) *= fScale;
    v(3) *= fScale;
  }

  m_ulButtonsHeld = paAction.pa_ulButtons;
  m_ulButtonsLastTick = m_ulPrevTickButtons;
  m_ulButtonsPressed = m_ulButtonsHeld & ~m_ulButtonsLastTick;
  m_ulButtonsReleased = ~m_ulButtonsHeld & m_ulButtonsLastTick;
  m_ulPrevTickButtons = m_ulButtonsHeld;

  en_plLastViewpoint = en_plViewpoint;

  // Continuous zoom while Use is held with the sniper rifle.
  if (ppw != nullptr && ppw->m_iCurrentWeapon == WEAPON_SNIPER) {
    const BOOL bLocal = _pNetwork->IsPlayerLocal(this);
    if (m_bUseHeldForZoom && (m_ulPlayerFlags & PLF_ISZOOMING)) {
      ppw->m_fSniperFOVLast = ppw->m_fSniperFOV;
      ppw->m_fSniperFOV -= ppw->m_fSniperZoomStep;
      if (ppw->m_fSniperFOV < ppw->m_fSniperMinimumFOV) {
        ppw->m_fSniperFOV = ppw->m_fSniperMinimumFOV;
        ppw->m_fSniperFOVLast = ppw->m_fSniperFOV;
        PlaySound(m_soSniperZoom, SOUND_SILENCE, SOF_3D);
        if (bLocal) IFeel_StopEffect("SniperZoom");
      }
    }
    if (m_ulButtonsReleased & BUTTON_USE_HOLD) {
      ppw->m_fSniperFOVLast = ppw->m_fSniperFOV;
      PlaySound(m_soSniperZoom, SOUND_SILENCE, SOF_3D);
      if (bLocal) IFeel_StopEffect("SniperZoom");
    }
  }

  if (GetFlags() & ENF_ALIVE) {
    if (m_penCurrentActionMarker != nullptr) AutoActions(paAction);
    else AliveActions(paAction);
  } else {
    DeathActions(paAction);
  }

  // The reminder to read a new message: after the analysis, at the first quiet moment, a second later.
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  if (IsDue(m_tmAnalysisDone)) {
    m_tmAnalysisDone = 0;
    m_bMessageReminderDue = TRUE;
    m_tmMessageReminder = 0;
  }
  if (m_bMessageReminderDue && !IsFuss()) {
    m_bMessageReminderDue = FALSE;
    m_tmMessageReminder = tmNow + 1.0f;
    m_tmInboxAnimStart = tmNow;
  }
  if (IsDue(m_tmMessageReminder)) {
    // Cleared so that the text comes once, not on every tick of the due window.
    m_tmMessageReminder = 0;
    m_bMessageReminderDue = FALSE;
    m_tmAnalysisDone = 0;
    if (!m_bComputerOpened && SP_BOOL(SP_SINGLE_PLAYER)) {
      PrintCenterMessage(this, this, TRANS("Press USE to read the message!"), 5.0, MSS_NONE);
    }
  }

  if (CheatsEnabled()) Cheats();

  // The cheat's marker number is taken once, so the rebirth happens once in every kind of game.
  if (cht_iGoToMarker > 0 && (GetFlags() & ENF_ALIVE)) {
    m_iGoToMarker = cht_iGoToMarker;
    cht_iGoToMarker = -1;
    m_iPrevViewMode = m_iViewMode;
    SendEvent(ERebirth());
  }

  UpdateLatency(tmLatency);
  CheckHighScore();
}

// The engine's hook before an action is applied; the player needs none.
void CPlayer::PreapplyAction(const CPlayerAction &pa) {}

void CPlayer::AliveActions(const CPlayerAction &pa) {
  CPlayerAction paAction = pa;
  if (m_penActiveCamera != nullptr) {
    // Watching a cut scene: the player is held still, and Fire or Use returns the view to it.
    paAction.pa_vTranslation = FLOAT3D(0, 0, 0);
    paAction.pa_aRotation = ANGLE3D(0, 0, 0);
    paAction.pa_aViewRotation = ANGLE3D(0, 0, 0);
    if (m_ulButtonsPressed & (BUTTON_FIRE | BUTTON_USE)) m_penActiveCamera = nullptr;
  } else {
    ButtonsActions(paAction);
  }
  ActiveActions(paAction);

  // The wound tint fades, faster the longer ago the wound.
  const FLOAT tmSinceWound = (FLOAT)_pTimer->CurrentTick() - m_tmLastWound;
  if (tmSinceWound < 4.0f) m_fWoundAmount *= 1.0f - tmSinceWound / 4.0f;
  else m_fWoundAmount = 0;
}

void CPlayer::AutoActions(const CPlayerAction &pa) {
  // A player under scripted actions cannot leave the camera: its buttons trigger the camera's break.
  if ((m_ulButtonsPressed & (BUTTON_FIRE | BUTTON_USE | BUTTON_COMPUTER)) && m_penActiveCamera != nullptr) {
    CCamera *pcam = dynamic_cast<CCamera *>(m_penActiveCamera.ep_pen);
    if (pcam != nullptr && pcam->m_penOnBreak != nullptr) SendToTarget(pcam->m_penOnBreak, EET_TRIGGER, this);
  }

  CPlayerAction paAction = pa;
  paAction.pa_vTranslation = FLOAT3D(0, 0, 0);
  paAction.pa_aRotation = ANGLE3D(0, 0, 0);
  paAction.pa_aViewRotation = ANGLE3D(0, 0, 0);

  CPlayerActionMarker *ppam = dynamic_cast<CPlayerActionMarker *>(m_penCurrentActionMarker.ep_pen);
  const INDEX iAction = ppam != nullptr ? (INDEX)ppam->m_paaAction : 0;

  if (m_fAutoMoveSpeed > 0) {
    // Run to the marker, turning towards it.
    FLOAT3D vDelta = m_penCurrentActionMarker->GetPlacement().pl_PositionVector - GetPlacement().pl_PositionVector;
    const FLOAT fDistance = vDelta.Length();
    if (fDistance > 0.1f) {
      vDelta.Normalize();
      ANGLE aDH = GetRelativeHeading(vDelta);
      FLOAT fSpeed = m_fAutoMoveSpeed;
      // Slows down so as to stop on the marker.
      if (iAction == PAA_RUNANDSTOP) fSpeed = ClampUp(fSpeed, fDistance / tmTick);
      if (Abs(aDH) > 5.0f) {
        // At full speed it turns in steps; slowing down at the marker it may turn at once.
        if (m_fAutoMoveSpeed - 0.1f < fSpeed) aDH = Clamp(aDH, -30.0f, 30.0f);
        paAction.pa_aRotation = ANGLE3D(aDH / tmTick, 0, 0);
      }
      paAction.pa_vTranslation = FLOAT3D(0, 0, -fSpeed);
    }
  } else {
    paAction.pa_vTranslation = m_vAutoMoveTranslation;
  }

  // The logo sequences sway the view while firing; the second one trembles and tilts up as well.
  if ((iAction == PAA_LOGOFIREMINIGUN || iAction == PAA_RKLOGOFIRE) && m_tmLogoFireStart != -1) {
    const FLOAT t = (FLOAT)_pTimer->CurrentTick() - m_tmLogoFireStart;
    FLOAT fH = 0;
    FLOAT fP = 0;
    if (t >= 0.75f) {
      const FLOAT u = t - 0.75f;
      fH = std::cos(u + PI / 2);
      fP = 0.5f * std::cos(u);
    }
    if (iAction == PAA_RKLOGOFIRE) {
      FLOAT fEnvelope = 0;
      if (t > 0.25f && t < 5.0f) {
        const FLOAT f = (t - 0.25f) / 4.75f;
        if (f < 0.1f) fEnvelope = Clamp(f / 0.1f, 0.0f, 1.0f);
        else if (f > 0.9f) fEnvelope = Clamp((1.0f - f) / 0.1f, 0.0f, 1.0f);
        else fEnvelope = 1.0f;
      }
      fP = 2.0f * std::sin(200.0f * t) * fEnvelope;
      if (t > 2.5f) fP += (t - 2.5f) * 4.0f;
    }
    paAction.pa_aRotation += ANGLE3D(fH / tmTick, fP / tmTick, 0);
  }

  if (!(m_ulPlayerFlags & PLF_AUTOMOVEMENTS)) ActiveActions(paAction);
}

void CPlayer::DeathActions(const CPlayerAction &pa) {
  // The dead player looks around from its death view with the body-turning controls.
  if (m_penViewEntity != nullptr) {
    en_plViewpoint.pl_PositionVector = FLOAT3D(0, 1, 0);
    en_plViewpoint.pl_OrientationAngle += pa.pa_aRotation * tmTick;
  }

  if (m_iRespawnReadiness == 2 && (m_ulButtonsReleased & BUTTON_FIRE) && !IsPredictor(this)) {
    if (SP_BOOL(SP_SINGLE_PLAYER)) {
      _pShell->Execute("gam_bQuickLoad=1;");
    } else if (!SP_BOOL(SP_COOPERATIVE)) {
      SendEvent(EEnd());
    } else {
      // Holding Reload asks for a start marker instead of the place of death.
      if (m_ulButtonsHeld & BUTTON_RELOAD) m_ulPlayerFlags &= ~PLF_RESPAWNINPLACE;
      const INDEX ctCredits = SP_INDEX(SP_CREDITS);
      if (ctCredits != 0) {
        const INDEX ctCreditsLeft = SP_INDEX(SP_CREDITS_LEFT);
        if (ctCredits == -1 || ctCreditsLeft != 0) {
          if (ctCredits != -1) SP_SetCreditsLeft(ctCreditsLeft - 1);
          CPrintF(TRANS("%s is riding the gun again\n"), GetPlayerName().c_str());
          SendEvent(EEnd());
          if (ctCredits > 0) {
            const INDEX ctNow = SP_INDEX(SP_CREDITS_LEFT);
            if (ctNow == 0) CPrintF("%s", TRANS("  no more credits left!\n"));
            else CPrintF(TRANS("  %d credits left\n"), (int)ctNow);
          }
        } else {
          CPrintF(TRANS("%s rests in peace - out of credits\n"), GetPlayerName().c_str());
        }
      }
    }
  }

  // Who died holding Fire must let go of it once before a release respawns.
  if (m_iRespawnReadiness == 1 && !(m_ulButtonsHeld & BUTTON_FIRE)) m_iRespawnReadiness = 2;
}

void CPlayer::ButtonsActions(CPlayerAction &paAction) {
  // A living player always has its weapons; without them (a save that lost them is refused) the weapon
  // buttons do nothing.
  CPlayerWeapons *ppw = GetPlayerWeapons();
  const ULONG ulPressed = m_ulButtonsPressed;
  const ULONG ulReleased = m_ulButtonsReleased;
  if (ppw != nullptr) {
    auto Select = [&](INDEX iWeapon) {
      ESelectWeapon eSelect;
      eSelect.iSelector = iWeapon;
      ppw->SendEvent(eSelect);
    };
    // The number comes from the newly set bits, so a selection is the rise of the field from 0.
    if (ulPressed & BUTTON_WEAPON_MASK) Select((INDEX)((ulPressed & BUTTON_WEAPON_MASK) >> BUTTON_WEAPON_SHIFT));
    // While sniping, next and previous step the zoom instead.
    if (ulPressed & BUTTON_WEAPON_NEXT) {
      if (ppw->m_bSniperZoomed) ApplySniperZoom(FALSE);
      else Select(-1);
    }
    if (ulPressed & BUTTON_WEAPON_PREV) {
      if (ppw->m_bSniperZoomed) ApplySniperZoom(TRUE);
      else Select(-2);
    }
    if (ulPressed & BUTTON_WEAPON_FLIP) Select(-3);
    if (ulPressed & BUTTON_FIRE) ppw->SendEvent(EFireWeapon());
    if (ulReleased & BUTTON_FIRE) ppw->SendEvent(EReleaseWeapon());
    // Reload acts when the button is let go.
    if (ulReleased & BUTTON_RELOAD) ppw->SendEvent(EReloadWeapon());
  }

  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  if ((ulPressed & BUTTON_FIRE_BOMB) && m_iBombsLeft > 0 && tmNow > m_tmLastBombFired + 4.0f) {
    m_iBombsBeforeLast = m_iBombsLeft;
    m_iBombsLeft--;
    m_tmLastBombFired = tmNow;
    EValkorBomb eBomb;
    eBomb.penOwner = this;
    CEntity *penBomb = CreateEntity(GetPlacement(), CLASS_VALKOR_BOMB);
    penBomb->Initialize(eBomb);
  }

  // With the sniper rifle a use press means the zoom, never the computer.
  const BOOL bSniper = ppw != nullptr && ppw->m_iCurrentWeapon == WEAPON_SNIPER;
  if (ulPressed & BUTTON_USE) {
    if (bSniper) UsePressed(FALSE);
    else UsePressed((BOOL)(ulPressed & BUTTON_COMPUTER));
  } else if ((ulPressed & BUTTON_USE_ZOOM) && bSniper) {
    UsePressed(FALSE);
  } else if (ulPressed & BUTTON_COMPUTER) {
    ComputerPressed();
  }

  if (ulPressed & BUTTON_USE_HOLD) m_bUseHeldForZoom = TRUE;
  if (ulReleased & BUTTON_USE_HOLD) m_bUseHeldForZoom = FALSE;
  if (ulPressed & BUTTON_ZOOM_IN) ApplySniperZoom(TRUE);
  if (ulPressed & BUTTON_ZOOM_OUT) ApplySniperZoom(FALSE);
  if (ulPressed & BUTTON_VIEW_CHANGE) ChangePlayerView();

  // Held, it brings the head's pitch back to level, at most 45 degrees per tick.
  if (m_ulButtonsHeld & BUTTON_CENTER_VIEW) {
    paAction.pa_aRotation(2) += Clamp(-en_plViewpoint.pl_OrientationAngle(2) / tmTick, -900.0f, 900.0f);
  }
}

void CPlayer::RoundViewAngle(FLOAT &aViewAngle, FLOAT aRound) {
  if (aViewAngle > aRound) aViewAngle = aRound;
  if (aViewAngle < -aRound) aViewAngle = -aRound;
}

// A point given at the eyes, placed in the world as the view is drawn this frame.
void CPlayer::GetLerpedWeaponPosition(FLOAT3D vRel, CPlacement3D &pl) {
  pl = CPlacement3D(vRel, ANGLE3D(0, 0, 0));
  // Seen from another entity, the weapon still sits at the player's eyes.
  _bForceEyesPlacement = GetViewEntity() != this;
  CPlacement3D plView;
  GetLerpedAbsoluteViewPlacement(plView);
  pl.RelativeToAbsolute(plView);
}
