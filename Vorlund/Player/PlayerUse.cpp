// What the player's use, computer, view and zoom buttons do, the end of a game by its limits, and a
// player who leaves or changes its character.
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Logic/MessageHolder.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Movers/Switch.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerAppearance.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/View/PlayerView.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <cstring>

// The player whose computer screen the game executable shows; none while it is closed.
CEntity *cmp_ppenPlayer = nullptr;

namespace {

// A switch is used only from close by; a message holder says its own distance.
constexpr FLOAT SWITCH_USE_DISTANCE = 2.0f;
// The model name fills the first bytes of the appearance buffer.
constexpr size_t MODEL_NAME_BYTES = sizeof(CPlayerSettings::ps_achModelFile);

// The settings record of a character, copied out of its byte buffer.
CPlayerSettings SettingsOf(const CPlayerCharacter &pc) {
  CPlayerSettings ps;
  memcpy(&ps, pc.pc_aubAppearance, sizeof(ps));
  return ps;
}

}  // namespace

void CPlayer::UsePressed(BOOL bOrComputer) {
  CPlayerWeapons *ppw = GetPlayerWeapons();
  if (ppw == nullptr) return;
  CEntity *pen = ppw->m_penTargetedEntity.ep_pen;
  const FLOAT fDistance = ppw->m_fTargetDistance;
  BOOL bSomethingUsed = FALSE;
  if (pen != nullptr) {
    // A door with a switch is opened through the switch.
    if (CMovingBrush *pmb = vl::OfClass<CMovingBrush>(pen)) {
      CEntity *penSwitch = pmb->m_penSwitch.ep_pen;
      if (penSwitch != nullptr) pen = penSwitch;
    }
    CSwitch *psw = vl::OfClass<CSwitch>(pen);
    if (psw != nullptr && fDistance < SWITCH_USE_DISTANCE && psw->m_bUseable) {
      SendToTarget(pen, EET_TRIGGER, this);
      bSomethingUsed = TRUE;
    }
    if (CMessageHolder *penHolder = vl::OfClass<CMessageHolder>(pen)) {
      if (fDistance < penHolder->m_fDistance && penHolder->m_bActive && !HasMessage(penHolder->m_fnmMessage)) {
        ReceiveComputerMessage(penHolder->m_fnmMessage, CMF_ANALYZE);
        bSomethingUsed = TRUE;
      }
    }
  }
  if (bSomethingUsed) return;
  if (bOrComputer) {
    ComputerPressed();
    return;
  }
  // Nothing to use: the sniper rifle's scope goes up or down, unless the rifle is being put away.
  if (ppw->m_iCurrentWeapon != WEAPON_SNIPER || ppw->m_iWantedWeapon != WEAPON_SNIPER) return;
  const BOOL bLocal = _pNetwork->IsPlayerLocal(this);
  if (m_ulPlayerFlags & PLF_ISZOOMING) {
    m_ulPlayerFlags &= ~PLF_ISZOOMING;
    ppw->m_bSniperZoomed = FALSE;
    ppw->m_fSniperFOV = ppw->m_fSniperFOVLast = ppw->m_fSniperUnzoomedFOV;
    PlaySound(m_soSniperZoom, SOUND_SILENCE, SOF_3D);
    if (bLocal) IFeel_StopEffect("SniperZoom");
  } else {
    ppw->m_bSniperZoomed = TRUE;
    m_ulPlayerFlags |= PLF_ISZOOMING;
    ppw->m_fSniperFOV = ppw->m_fSniperFOVLast = ppw->m_fSniperFirstZoomFOV;
    PlaySound(m_soSniperZoom, SOUND_SNIPER_ZOOM, SOF_3D | SOF_LOOP);
    if (bLocal) IFeel_PlayEffect("SniperZoom");
  }
}

void CPlayer::ComputerPressed() {
  if (cmp_ppenPlayer == nullptr && _pNetwork->IsPlayerLocal(this)) cmp_ppenPlayer = this;
  // A pending "read the message" reminder is dropped once the computer has been opened.
  m_bComputerOpened = TRUE;
  m_tmAnalysisDone = 0;
  m_bMessageReminderDue = FALSE;
  m_tmMessageReminder = 0;
}

// Only between the eyes and the third-person view; the death view and cameras are left alone.
void CPlayer::ChangePlayerView() {
  if (m_iViewMode == PVT_PLAYEREYES) {
    if (m_pen3rdPersonView == nullptr) {
      m_pen3rdPersonView = CreateEntity(GetPlacement(), CLASS_PLAYER_VIEW);
      EViewInit eInit;
      eInit.penPlayer = this;
      eInit.penOther = nullptr;
      eInit.eViewType = VT_3RDPERSONVIEW;
      eInit.bStayInPlace = FALSE;
      m_pen3rdPersonView->Initialize(eInit);
    }
    m_iViewMode = PVT_3RDPERSONVIEW;
  } else if (m_iViewMode == PVT_3RDPERSONVIEW) {
    m_iViewMode = PVT_PLAYEREYES;
    if (m_pen3rdPersonView != nullptr) {
      m_pen3rdPersonView->SendEvent(EEnd());
      m_pen3rdPersonView = nullptr;
    }
  }
}

void CPlayer::ApplySniperZoom(BOOL bIn) {
  CPlayerWeapons *ppw = GetPlayerWeapons();
  if (ppw == nullptr || ppw->m_iCurrentWeapon != WEAPON_SNIPER || !ppw->m_bSniperZoomed) return;
  BOOL bZoomChanged = FALSE;
  if (ppw->SniperZoomDiscrete(bIn, bZoomChanged)) {
    if (bZoomChanged) PlaySound(m_soSniperZoom, SOUND_SNIPER_QZOOM, SOF_3D);
    m_ulPlayerFlags |= PLF_ISZOOMING;
  } else {
    m_ulPlayerFlags &= ~PLF_ISZOOMING;
    PlaySound(m_soSniperZoom, SOUND_SILENCE, SOF_3D);
    if (_pNetwork->IsPlayerLocal(this)) IFeel_StopEffect("SniperZoom");
  }
}

void CPlayer::CheckGameEnd() {
  const INDEX iTimeLimit = SP_INDEX(SP_TIME_LIMIT);
  const INDEX iFragLimit = SP_INDEX(SP_FRAG_LIMIT);
  const INDEX iScoreLimit = SP_INDEX(SP_SCORE_LIMIT);
  BOOL bEnd = FALSE;
  if (iTimeLimit > 0 && _pTimer->CurrentTick() >= iTimeLimit * 60.0) bEnd = TRUE;
  if (iFragLimit > 0 && m_psLevelStats.ps_iKills >= iFragLimit) bEnd = TRUE;
  if (iScoreLimit > 0 && m_psLevelStats.ps_iScore >= iScoreLimit) bEnd = TRUE;
  if (bEnd) SetGameEnd();
}

// The first local player gets the computer screen to show the results on.
void CPlayer::SetGameEnd() {
  _pNetwork->SetGameFinished();
  for (INDEX iPlayer = 0; iPlayer < GetMaxPlayers(); iPlayer++) {
    CEntity *pen = GetPlayerEntity(iPlayer);
    if (pen != nullptr && cmp_ppenPlayer == nullptr && _pNetwork->IsPlayerLocal(pen)) cmp_ppenPlayer = pen;
  }
}

// The name stays with the entity for the scores; the state machine removes the player.
void CPlayer::Disconnect() {
  m_strName = GetPlayerName();
  en_pcCharacter = CPlayerCharacter();
  SendEvent(EDisconnected());
}

void CPlayer::CharacterChanged(const CPlayerCharacter &pcNew) {
  const CPlayerCharacter pcOld = en_pcCharacter;
  en_pcCharacter = pcNew;
  ValidateCharacter();

  if (pcOld.pc_strName != pcNew.pc_strName) {
    CPrintF(TRANS("%s is now known as %s\n"), pcOld.GetNameForPrinting().c_str(), pcNew.GetNameForPrinting().c_str());
  }
  if (pcOld.pc_strTeam != pcNew.pc_strTeam) {
    CPrintF(TRANS("%s switched to team %s\n"), pcNew.GetNameForPrinting().c_str(), pcNew.GetTeamForPrinting().c_str());
  }
  // Compared as asked for: in single player the loaded look is the default one whatever was asked.
  const CPlayerSettings psOld = SettingsOf(pcOld);
  const CPlayerSettings psNew = SettingsOf(pcNew);
  if (memcmp(pcNew.pc_aubAppearance, pcOld.pc_aubAppearance, MODEL_NAME_BYTES) != 0) {
    CTString strNewLook;
    if (SetPlayerAppearance(&m_moRender, &en_pcCharacter, strNewLook, FALSE)) {
      ParseGender(strNewLook);
      CPrintF(TRANS("%s now appears as %s\n"), pcNew.GetNameForPrinting().c_str(), strNewLook.c_str());
    } else {
      CPrintF(TRANS("Cannot change appearance for %s: setting '%s' is unavailable\n"),
              pcNew.GetNameForPrinting().c_str(), psNew.GetModelFileName().c_str());
    }
    CPlayerAnimator *ppa = GetPlayerAnimator();
    if (ppa != nullptr) ppa->SyncWeapon();
  }
  const BOOL bOld3rd = (psOld.ps_ulFlags & PSF_PREFER3RDPERSON) != 0;
  const BOOL bNew3rd = (psNew.ps_ulFlags & PSF_PREFER3RDPERSON) != 0;
  if ((bOld3rd && !bNew3rd && m_iViewMode == PVT_3RDPERSONVIEW) ||
      (bNew3rd && !bOld3rd && m_iViewMode == PVT_PLAYEREYES)) {
    ChangePlayerView();
  }
}
