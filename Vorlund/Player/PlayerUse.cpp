// What the player's use, computer, view and zoom buttons do, and the end of a game by its limits.
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Player/Player.h>

// The player whose computer screen the game executable shows; none while it is closed.
CEntity *cmp_ppenPlayer = nullptr;

// Switches and message holders come with the level logic and the movers.
void CPlayer::UsePressed(BOOL bOrComputer) {}

void CPlayer::ComputerPressed() {
  if (cmp_ppenPlayer == nullptr && _pNetwork->IsPlayerLocal(this)) cmp_ppenPlayer = this;
  // A pending "read the message" reminder is dropped once the computer has been opened.
  m_bComputerOpened = TRUE;
  m_tmAnalysisDone = 0;
  m_bMessageReminderDue = FALSE;
  m_tmMessageReminder = 0;
}

// The third-person view entity comes with the player's view.
void CPlayer::ChangePlayerView() {}

// The zoom table is the weapons'.
void CPlayer::ApplySniperZoom(BOOL bIn) {}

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

// Finishing the game comes with the game's end.
void CPlayer::SetGameEnd() {}
