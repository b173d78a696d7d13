#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/Truncate.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/EnemyCounter.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/HudPrimitives.h>
#include <Vorlund/View/HudResources.h>
#include <Vorlund/View/HudTopStrip.h>
#include <algorithm>
#include <cstdio>

using vl::TruncToIndex;

namespace {

// Breath left below this shows the oxygen gauge, full at this much.
constexpr TIME OXYGEN_SHOWN_BELOW = 30;
constexpr INDEX OXYGEN_GAUGE_UNITS = 4;
constexpr INDEX BOSS_GAUGE_UNITS = 16;
constexpr INDEX SCORE_BOX_CHARS = 8;
constexpr INDEX SCORE_BOX_CHARS_NARROW = 4;  // frags without the match information beside them
constexpr INDEX HIGH_SCORE_CHARS = 8;
constexpr INDEX INBOX_CHARS = 4;
// A new message's box slides in over half a second, stays two and slides back.
constexpr TIME INBOX_SLIDE = 0.5;
constexpr TIME INBOX_SHOWN = 3;
constexpr COLOR INBOX_LIT = 0xFFFFFFFF;

// Whether this pass drew the oxygen gauge: the boss gauge then goes a row lower.
BOOL _bOxygenShown = FALSE;

// The texts of the boxes, kept so that a warm pass writes into the same buffers.
CTString _strFirstScore, _strSecondScore, _strHighScore, _strInbox;

void SetValueText(CTString &str, INDEX i) {
  char ach[16];
  snprintf(ach, sizeof(ach), "%d", i);
  str = ach;
}

BOOL SinglePlay() { return SP_BOOL(SP_SINGLE_PLAYER); }
BOOL Cooperative() { return SP_BOOL(SP_COOPERATIVE) && !SinglePlay(); }
BOOL FragMatch() { return SP_BOOL(SP_USE_FRAGS) && !SP_BOOL(SP_COOPERATIVE); }
BOOL ScoreMatch() { return !SP_BOOL(SP_COOPERATIVE) && !SP_BOOL(SP_USE_FRAGS); }

// An icon's frame with a box of a width beside it; returns the box's centre.
FLOAT DrawIconAndBox(FLOAT fCol, FLOAT fRow, FLOAT fBoxWidth, COLOR col) {
  const HudLayout &hl = _hpHud.hp_hl;
  const FLOAT fBox = fCol + fBoxWidth / 2 + hl.hl_fAdvanceUnit - hl.hl_fHalfUnit;
  DrawHudFrame(fCol, fRow, hl.hl_fUnit, hl.hl_fUnit, col);
  DrawHudFrame(fBox, fRow, fBoxWidth, hl.hl_fUnit, col);
  return fBox;
}

// The gauges' row, below the score boxes.
FLOAT GaugeRow() {
  const HudLayout &hl = _hpHud.hp_hl;
  return hl.hl_fTop + hl.hl_fUnit + hl.hl_fRowUnit;
}

// The fullness of the fight: the counted group's share left, or else the boss's health. None (0) while
// neither fights, or when what it is measured against is not above 0.
FLOAT BossRatio(const CMusicHolder &mh) {
  FLOAT fRatio = 0;
  const auto *penBoss = dynamic_cast<const CEnemyBase *>(mh.m_penBoss.ep_pen);
  if (penBoss != nullptr && (penBoss->GetFlags() & ENF_ALIVE) && penBoss->m_fMaxHealth > 0) {
    fRatio = penBoss->GetHealth() / penBoss->m_fMaxHealth;
  }
  const auto *penCounter = dynamic_cast<const CEnemyCounter *>(mh.m_penCounter.ep_pen);
  if (penCounter != nullptr && penCounter->m_iCount > 0) {
    fRatio = penCounter->m_iCountFrom > 0 ? (FLOAT)penCounter->m_iCount / (FLOAT)penCounter->m_iCountFrom : 0.0f;
  }
  return fRatio;
}

}  // namespace

void DrawOxygenGauge() {
  _bOxygenShown = FALSE;
  CPlayer *ppl = _hpHud.hp_penPlayer;
  const TIME tmLeft = ppl->en_tmMaxHoldBreath - (_hpHud.hp_tmNow - ppl->en_tmLastBreathed);
  if (!ppl->IsConnected() || !(ppl->GetFlags() & ENF_ALIVE) || !(tmLeft < OXYGEN_SHOWN_BELOW)) return;
  const HudLayout &hl = _hpHud.hp_hl;
  SetValueColors();
  const FLOAT fRatio = std::max((FLOAT)(tmLeft / OXYGEN_SHOWN_BELOW), 0.0f);
  const FLOAT fRow = GaugeRow();
  const FLOAT fCol = 280;
  const FLOAT fBoxWidth = hl.hl_fUnit * OXYGEN_GAUGE_UNITS;
  const FLOAT fBox = DrawIconAndBox(fCol, fRow, fBoxWidth, _hpHud.hp_colFrame);
  DrawHudGauge(fBox, fRow, TruncToIndex(fBoxWidth * 0.975f), TruncToIndex(hl.hl_fUnit * 0.9375f), HGA_LEFT, 0, fRatio);
  DrawHudImage(fCol, fRow, _toOxygen, HUD_COL_WHITE, fRatio, TRUE);
  _bOxygenShown = TRUE;
}

void DrawBossGauge() {
  const auto *pmh = dynamic_cast<const CMusicHolder *>(_hpHud.hp_penPlayer->m_penMusicHolder.ep_pen);
  if (pmh == nullptr) return;
  const FLOAT fRatio = BossRatio(*pmh);
  if (!(fRatio > 0)) return;
  const HudLayout &hl = _hpHud.hp_hl;
  SetValueColors({.hvc_colHigh = HUD_COL_OVERFULL, .hvc_colMedium = HUD_COL_HIGH});
  const FLOAT fRow = GaugeRow() + (_bOxygenShown ? hl.hl_fRowUnit : 0.0f);
  const FLOAT fCol = 184;
  const FLOAT fBoxWidth = hl.hl_fUnit * BOSS_GAUGE_UNITS;
  const FLOAT fBox = DrawIconAndBox(fCol, fRow, fBoxWidth, _hpHud.hp_colFrame);
  DrawHudGauge(fBox, fRow, TruncToIndex(fBoxWidth * 0.995f), TruncToIndex(hl.hl_fUnit * 0.9375f), HGA_LEFT, 0, fRatio);
  DrawHudImage(fCol, fRow, _toHealth, HUD_COL_WHITE, fRatio, FALSE);
}

void DrawScoreBoxes() {
  const CPlayer *ppl = _hpHud.hp_penPlayer;
  const HudLayout &hl = _hpHud.hp_hl;
  INDEX ctChars = SCORE_BOX_CHARS;
  INDEX iFirst = ppl->m_psGameStats.ps_iScore;
  INDEX iSecond = ppl->m_iMana;
  COLOR colFirst = _hsStandings.hs_colScore;
  COLOR colSecond = _hsStandings.hs_colMana;
  if (FragMatch()) {
    iFirst = ppl->m_psGameStats.ps_iKills;
    iSecond = ppl->m_psGameStats.ps_iDeaths;
    colFirst = _hsStandings.hs_colFrags;
    colSecond = _hsStandings.hs_colDeaths;
    if (!hud_bShowMatchInfo) ctChars = SCORE_BOX_CHARS_NARROW;
  }
  if (Cooperative()) iFirst = _hsStandings.hs_iScoreSum;
  if (SinglePlay()) colFirst = colSecond = _hpHud.hp_colHud;

  const FLOAT fCol = hl.hl_fLeft + hl.hl_fHalfUnit;
  const FLOAT fBoxWidth = hl.hl_fCharUnit * ctChars;
  FLOAT fRow = hl.hl_fTop + hl.hl_fHalfUnit;
  FLOAT fBox = DrawIconAndBox(fCol, fRow, fBoxWidth, _hpHud.hp_colFrame);
  SetValueText(_strFirstScore, iFirst);
  DrawHudValueText(fBox, fRow, _strFirstScore, colFirst, 1);
  DrawHudImage(fCol, fRow, _toScore, HUD_COL_WHITE, 1, FALSE);
  if (!ScoreMatch() && !FragMatch()) return;

  fRow = hl.hl_fTop + hl.hl_fRowUnit + hl.hl_fHalfUnit;
  fBox = DrawIconAndBox(fCol, fRow, fBoxWidth, _hpHud.hp_colFrame);
  SetValueText(_strSecondScore, iSecond);
  DrawHudValueText(fBox, fRow, _strSecondScore, colSecond, 1);
  DrawHudImage(fCol, fRow, _toSecondScore, HUD_COL_WHITE, 1, FALSE);
}

// The colour comes from the value colours the pass set last: red (low) while the score beats the high
// score, else the scheme's high colour, which is the boss gauge's light green in passes that drew it.
void DrawHighScore() {
  const CPlayer *ppl = _hpHud.hp_penPlayer;
  const HudLayout &hl = _hpHud.hp_hl;
  const INDEX iScore = ppl->m_psGameStats.ps_iScore;
  const BOOL bBeating = iScore > ppl->m_iHighScore;
  const FLOAT fBoxWidth = hl.hl_fCharUnit * HIGH_SCORE_CHARS;
  const FLOAT fRow = hl.hl_fTop + hl.hl_fHalfUnit;
  const FLOAT fCol = 320 - hl.hl_fUnit - fBoxWidth / 2;
  const FLOAT fBox = DrawIconAndBox(fCol, fRow, fBoxWidth, _hpHud.hp_colFrame);
  SetValueText(_strHighScore, std::max(ppl->m_iHighScore, iScore));
  DrawHudValueText(fBox, fRow, _strHighScore, 0, bBeating ? 0.0f : 1.0f);
  DrawHudImage(fCol, fRow, _toHiScore, HUD_COL_WHITE, 1, FALSE);
}

void DrawMessageInbox() {
  const CPlayer *ppl = _hpHud.hp_penPlayer;
  if (!hud_bShowMessages || ppl->m_iUnreadMessages <= 0) return;
  const HudLayout &hl = _hpHud.hp_hl;
  const FLOAT fBoxWidth = hl.hl_fCharUnit * INBOX_CHARS;
  FLOAT fRow = hl.hl_fTop + hl.hl_fHalfUnit;
  FLOAT fCol = 634 - hl.hl_fHalfUnit - hl.hl_fAdvanceUnit - fBoxWidth;
  COLOR col = _hpHud.hp_colHud;
  // A new message's box slides towards the middle of the screen and lights up; single play only.
  const TIME d = _pTimer->GetLerpedCurrentTick() - ppl->m_tmInboxAnimStart;
  if (SinglePlay() && d > 0 && d < INBOX_SHOWN) {
    FLOAT fRatio = 1;
    if (d < INBOX_SLIDE) {
      fRatio = (FLOAT)(d / INBOX_SLIDE);
    } else if (d > INBOX_SHOWN - INBOX_SLIDE) {
      fRatio = (FLOAT)((INBOX_SHOWN - d) / INBOX_SLIDE);
    }
    fRow += hl.hl_fAdvanceUnit * 5 * fRatio;
    fCol -= hl.hl_fAdvanceUnit * 15 * fRatio;
    col = LerpColor(_hpHud.hp_colHud, INBOX_LIT, fRatio);
  }
  const FLOAT fBox = DrawIconAndBox(fCol, fRow, fBoxWidth, col);
  SetValueText(_strInbox, ppl->m_iUnreadMessages);
  DrawHudValueText(fBox, fRow, _strInbox, col, 1);
  // Ratio 0 with blinking: the image blinks for as long as unread messages remain.
  DrawHudImage(fCol, fRow, _toMessage, HUD_COL_WHITE, 0, TRUE);
}
