// The statistics texts the game executable shows, and the player's pairs in the answer to server
// queries. Widths count what is seen: the inline codes ("^cRRGGBB", "^r", "^b", ...) take no room.
#include <Vorlund/Player/Player.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/View/HudPlayerList.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <locale.h>

namespace {

// Characters a row may hold; GetStats sets it before a detailed text is built.
INDEX _ctAlignWidth = 60;

// The players of the game, gathered and sorted for one text by the HUD's table: the order the texts
// show is the one the player list shows.
std::vector<CPlayer *> SortedPlayers(INDEX iOrder) {
  // The table is shared and is refilled by each collecting call, so the pointers are copied into a
  // vector of the caller's own. The vector owns no players, and with a count of 0 it is empty.
  const INDEX ct = CollectSortedPlayers(iOrder);
  return std::vector<CPlayer *>(_apenSortedPlayers, _apenSortedPlayers + ct);
}

// A count of zero or less gives an empty string. The padding helpers rely on this, and the test
// also keeps a negative count from turning into a huge size_t.
CTString RepeatChar(INDEX ct, char ch) {
  CTString str;
  if (ct > 0) str.str_String.assign((size_t)ct, ch);
  return str;
}

// Text wider than iLen is returned whole, not cut, so a long name pushes the rest of its row to
// the right.
CTString PadRight(const CTString &str, INDEX iLen) { return str + RepeatChar(iLen - str.LengthNaked(), ' '); }
CTString PadLeft(const CTString &str, INDEX iLen) { return RepeatChar(iLen - str.LengthNaked(), ' ') + str; }

// Only the left side is filled. With a width of 60, "YOUR STATS" has 10 visible characters and
// gets (60 - 10) / 2 = 25 blanks; text wider than the row gets none.
CTString CenterText(const CTString &str) { return RepeatChar(std::max<INDEX>(0, (_ctAlignWidth - str.LengthNaked()) / 2), ' ') + str; }

// "label\nvalue" as one row: the value pushed to the right edge, at least one blank after the label.
CTString AlignLabelValue(const CTString &strLabelValue) {
  CTString strLabel = strLabelValue;
  CTString strValue;
  strLabel.Split('\n', strValue);
  // With a width of 60, "  SCORE:" (8) and "1500" (4) are joined by 48 blanks. When both parts
  // together fill or exceed the row, the minimum of 1 keeps them apart and the row grows past the
  // width.
  const INDEX ctBlanks = std::max<INDEX>(1, _ctAlignWidth - strLabel.LengthNaked() - strValue.LengthNaked());
  return strLabel + RepeatChar(ctBlanks, ' ') + strValue;
}

// The attribute makes the compiler check the arguments against the format. It sits on a separate
// declaration because GCC does not accept it there on a function definition.
CTString Row(const char *strFormat, ...) __attribute__((format(printf, 1, 2)));
CTString Row(const char *strFormat, ...) {
  va_list args;
  va_start(args, strFormat);
  const CTString str = CTString::FormatV(strFormat, args);
  va_end(args);
  return AlignLabelValue(str);
}

CTString Num(INDEX i) { return CTString::Format("%d", (int)i); }

// Rounded up, so a ping above zero never shows as 0: 0.0004 s is 0.4 ms and gives 1.
INDEX PingMilliseconds(const CPlayer *ppl) { return (INDEX)ceilf(ppl->en_tmPing * 1000.0f); }

// A difference of INDEX values that stays within INDEX and is at least 0.
INDEX LeftToLimit(INDEX iLimit, INDEX iReached) {
  // The subtraction is done in the wider type because iReached may be INT_MIN, the start value of
  // a maximum taken over no players. A limit of 20 then gives 2147483668, which is clamped to
  // INT_MAX; 20 against 23 reached gives 0.
  const SQUAD sq = (SQUAD)iLimit - (SQUAD)iReached;
  return (INDEX)std::clamp<SQUAD>(sq, 0, INT_MAX);
}

CTString LevelTitle(CEntity *pen) { return TranslateConst(pen->GetWorld()->GetName().c_str(), 0); }

// The level and game rows shared by the single-player and cooperative texts.
void AddScoreRows(CTString &strStats, const PlayerStats &ps, const PlayerStats &psTotal, BOOL bDeaths) {
  strStats += Row("  %s:\n%d", TRANS("SCORE"), (int)ps.ps_iScore) + "\n";
  strStats += Row("  %s:\n%d/%d", TRANS("KILLS"), (int)ps.ps_iKills, (int)psTotal.ps_iKills) + "\n";
  if (bDeaths) strStats += Row("  %s:\n%d", TRANS("DEATHS"), (int)ps.ps_iDeaths) + "\n";
  strStats += Row("  %s:\n%d/%d", TRANS("SECRETS"), (int)ps.ps_iSecrets, (int)psTotal.ps_iSecrets) + "\n";
}

}  // namespace

FLOAT CPlayer::GetStatsInGameTimeLevel() {
  // Once the level has ended the stored time is returned, so the figure stands still while game
  // time runs on.
  if (m_bEndOfLevel) return m_psLevelStats.ps_tmTime;
  return (FLOAT)_pNetwork->GetGameTime() - m_tmLevelStarted;
}

FLOAT CPlayer::GetStatsInGameTimeGame() {
  if (m_bEndOfLevel) return m_psGameStats.ps_tmTime;
  // During a level the stored game time covers what came before it: started at 100, now 160 and
  // 300 stored gives 360. After the end the stored value is returned alone, so it must already
  // include the level just finished.
  return (FLOAT)_pNetwork->GetGameTime() - m_tmLevelStarted + m_psGameStats.ps_tmTime;
}

FLOAT CPlayer::GetStatsRealWorldTime() {
  // Calendar time, unlike the two game-time methods above; the end stamp freezes it when the level
  // ends.
  const time_t tmEnd = m_bEndOfLevel ? (time_t)m_iEndTime : (time_t)_pTimer->GetCalendarSecond();
  return (FLOAT)difftime(tmEnd, (time_t)m_iStartTime);
}

// Formatted in the user's locale through a locale of this thread only: the process-wide locale, which
// the rest of the module parses and prints numbers with, is never touched.
CTString CPlayer::GetStatsRealWorldStarted() {
  const time_t tmStart = (time_t)m_iStartTime;
  struct tm tmLocal = {};
  if (localtime_r(&tmStart, &tmLocal) == nullptr) return "";
  char achTime[256] = "";
  locale_t locUser = newlocale(LC_ALL_MASK, "", (locale_t)0);
  // uselocale returns the locale that was active in this thread, which has to be put back before
  // locUser is freed. If newlocale fails, nothing is switched and the date is formatted in the
  // current locale.
  locale_t locBefore = locUser != (locale_t)0 ? uselocale(locUser) : (locale_t)0;
  const size_t ctWritten = strftime(achTime, sizeof(achTime) - 1, "%a %x %H:%M", &tmLocal);
  if (locUser != (locale_t)0) {
    uselocale(locBefore);
    freelocale(locUser);
  }
  // strftime returns 0 when the text does not fit and leaves the buffer unspecified; the
  // terminator at index 0 then makes the result an empty string.
  achTime[ctWritten] = 0;
  return achTime;
}

void CPlayer::GetStats(CTString &strStats, CompStatType cstType, INDEX ctCharsPerRow) {
  if (cstType == CST_SHORT) {
    GetShortStats(strStats);
    return;
  }
  strStats = "\n";
  // File-level state that Row and CenterText read, so it must be set before any of the detail
  // methods below runs. Rows never get wider than 60, even if the caller offers more.
  _ctAlignWidth = std::min<INDEX>(ctCharsPerRow, 60);
  // The cooperative flag is tested first: the single-player text is reached only when that flag is
  // set as well.
  if (!SP_BOOL(SP_COOPERATIVE)) {
    GetDetailStatsDM(strStats);
  } else if (SP_BOOL(SP_SINGLE_PLAYER)) {
    GetDetailStatsSP(strStats, 0);
  } else {
    GetDetailStatsCoop(strStats);
  }
}

void CPlayer::GetShortStats(CTString &strStats) {
  // The format itself is translated, so each translation must keep the same conversions in the
  // same order.
  strStats.PrintF(TRANS("%s %s Score: %d Kills: %d/%d"), GetDifficultyName().c_str(),
                  TimeToString(GetStatsInGameTimeLevel()).c_str(), (int)m_psLevelStats.ps_iScore,
                  (int)m_psLevelStats.ps_iKills, (int)m_psLevelTotal.ps_iKills);
}

void CPlayer::GetDetailStatsDM(CTString &strStats) {
  const BOOL bFragMatch = SP_BOOL(SP_USE_FRAGS);
  const std::vector<CPlayer *> appl = SortedPlayers(bFragMatch ? HPO_FRAGS : HPO_SCORE);
  // Starting at INT_MIN lets a leader with a negative count still set the maximum.
  INDEX iMaxFrags = INT_MIN, iMaxScore = INT_MIN;
  for (CPlayer *ppl : appl) {
    iMaxFrags = std::max(iMaxFrags, ppl->m_psLevelStats.ps_iKills);
    iMaxScore = std::max(iMaxScore, ppl->m_psLevelStats.ps_iScore);
  }

  const FLOAT tmNow = (FLOAT)_pNetwork->GetGameTime();
  strStats += Row("^cFFFFFF%s:^r\n%s", TRANS("TIME"), TimeToString(tmNow).c_str()) + "\n";
  const INDEX iTimeLimit = SP_INDEX(SP_TIME_LIMIT);
  if (iTimeLimit > 0) {
    // The limit is in minutes and the clock in seconds: a limit of 10 at 570 s leaves 30 s. Past
    // the limit the row stays at 0.
    const FLOAT tmLeft = std::max(iTimeLimit * 60.0f - tmNow, 0.0f);
    strStats += Row("^cFFFFFF%s:^r\n%s", TRANS("TIME LEFT"), TimeToString(tmLeft).c_str()) + "\n";
  }
  const INDEX iFragLimit = SP_INDEX(SP_FRAG_LIMIT);
  if (bFragMatch && iFragLimit > 0) {
    strStats += Row("^cFFFFFF%s:^r\n%d", TRANS("FRAGS LEFT"), (int)LeftToLimit(iFragLimit, iMaxFrags)) + "\n";
  }
  const INDEX iScoreLimit = SP_INDEX(SP_SCORE_LIMIT);
  if (!bFragMatch && iScoreLimit > 0) {
    strStats += Row("^cFFFFFF%s:^r\n%d", TRANS("SCORE LEFT"), (int)LeftToLimit(iScoreLimit, iMaxScore)) + "\n";
  }
  strStats += "\n";

  const CTString strNo = TRANS("NO.");
  const CTString strValue = bFragMatch ? TRANS("FRAGS") : TRANS("SCORE");
  const CTString strPing = TRANS("PING");
  const CTString strPlayer = TRANS("PLAYER");
  // Each column is as wide as its translated heading but not below a minimum, and the rows use the
  // same widths, so a longer translation widens heading and figures together.
  const INDEX ctNo = std::max<INDEX>(strNo.Length(), 3);
  const INDEX ctValue = std::max<INDEX>(strValue.Length(), 7);
  const INDEX ctPing = std::max<INDEX>(strPing.Length(), 5);
  const INDEX ctPlayer = std::max<INDEX>(strPlayer.Length(), 20);

  strStats += "^cFFFFFF" + PadRight(strNo, ctNo) + " " + PadLeft(strValue, ctValue) + " " + PadLeft(strPing, ctPing) +
              " " + PadRight(strPlayer, ctPlayer) + " " + "^r" + "\n\n";
  for (size_t i = 0; i < appl.size(); i++) {
    const CPlayer *ppl = appl[i];
    const INDEX iValue = bFragMatch ? ppl->m_psLevelStats.ps_iKills : ppl->m_psLevelStats.ps_iScore;
    // The number is the place in the sorted list, so players with equal values still get different
    // numbers.
    strStats += PadRight(Num((INDEX)i + 1), ctNo) + " " + PadLeft(Num(iValue), ctValue) + " " +
                PadLeft(Num(PingMilliseconds(ppl)), ctPing) + " " + PadRight(ppl->GetPlayerName(), ctPlayer) + " " + "\n";
  }
}

void CPlayer::GetDetailStatsCoop(CTString &strStats) {
  strStats += "^b" + CenterText(TRANS("YOUR STATS")) + "^r\n";
  strStats += "\n";
  // Type 1 gives this player's full block with deaths, but without the per-level history.
  GetDetailStatsSP(strStats, 1);

  const std::vector<CPlayer *> appl = SortedPlayers(HPO_SCORE);
  // The sums below add to a default-constructed PlayerStats, so its defaults have to be zero. This
  // player is in the list too and is counted here.
  PlayerStats psLevel, psGame;
  for (CPlayer *ppl : appl) {
    psLevel.ps_iScore += ppl->m_psLevelStats.ps_iScore;
    psLevel.ps_iKills += ppl->m_psLevelStats.ps_iKills;
    psLevel.ps_iDeaths += ppl->m_psLevelStats.ps_iDeaths;
    psLevel.ps_iSecrets += ppl->m_psLevelStats.ps_iSecrets;
    psGame.ps_iScore += ppl->m_psGameStats.ps_iScore;
    psGame.ps_iKills += ppl->m_psGameStats.ps_iKills;
    psGame.ps_iDeaths += ppl->m_psGameStats.ps_iDeaths;
    psGame.ps_iSecrets += ppl->m_psGameStats.ps_iSecrets;
  }

  strStats += "\n";
  strStats += "^b" + CenterText(TRANS("SQUAD TOTAL")) + "^r\n";
  strStats += "\n";
  strStats += CTString::Format("^cFFFFFF%s^r", LevelTitle(this).c_str()) + "\n";
  // The squad rows list score and deaths before kills.
  strStats += Row("  %s:\n%d", TRANS("SCORE"), (int)psLevel.ps_iScore) + "\n";
  strStats += Row("  %s:\n%d", TRANS("DEATHS"), (int)psLevel.ps_iDeaths) + "\n";
  // Only the reached figures are summed; the possible total comes from this player alone. Kills of
  // 30 and 20 with a level total of 80 show as 50/80, where summing the totals would show 160.
  strStats += Row("  %s:\n%d/%d", TRANS("KILLS"), (int)psLevel.ps_iKills, (int)m_psLevelTotal.ps_iKills) + "\n";
  strStats += Row("  %s:\n%d/%d", TRANS("SECRETS"), (int)psLevel.ps_iSecrets, (int)m_psLevelTotal.ps_iSecrets) + "\n";
  strStats += "\n";
  strStats += CTString("^cFFFFFF") + TRANS("TOTAL") + "^r\n";
  strStats += Row("  %s:\n%d", TRANS("SCORE"), (int)psGame.ps_iScore) + "\n";
  strStats += Row("  %s:\n%d", TRANS("DEATHS"), (int)psGame.ps_iDeaths) + "\n";
  strStats += Row("  %s:\n%d/%d", TRANS("KILLS"), (int)psGame.ps_iKills, (int)m_psGameTotal.ps_iKills) + "\n";
  strStats += Row("  %s:\n%d/%d", TRANS("SECRETS"), (int)psGame.ps_iSecrets, (int)m_psGameTotal.ps_iSecrets) + "\n";
  strStats += "\n";
  strStats += "\n";
  strStats += "^b" + CenterText(TRANS("OTHER PLAYERS")) + "^r\n";
  strStats += "\n";
  for (CPlayer *ppl : appl) {
    if (ppl == this) continue;
    strStats += "^cFFFFFF" + CenterText(ppl->GetPlayerName()) + "^r\n\n";
    ppl->GetDetailStatsSP(strStats, 2);
    strStats += "\n";
  }
}

// iCoopType is 0 for the single-player text, 1 for the player's own block in the cooperative text
// and 2 for another player's block. Types 0 and 1 carry the header, times and hi-score; 1 and 2
// add the deaths row.
void CPlayer::GetDetailStatsSP(CTString &strStats, INDEX iCoopType) {
  const BOOL bOwn = iCoopType <= 1;
  if (bOwn && m_bEndOfGame) {
    // The hardest difficulty's banner wins over the morvane one.
    if (SP_Difficulty() == GD_VALKOR) {
      strStats += TRANS("^f4VALKOR GAME FINISHED,\nMORVANE MODE IS NOW ENABLED!^F\n\n");
    } else if (SP_BOOL(SP_MORVANE_MODE)) {
      strStats += TRANS("^f4YOU HAVE MASTERED THE GAME!^F\n\n");
    }
  }
  if (bOwn) {
    strStats += Row("^cFFFFFF%s:^r\n%d", TRANS("TOTAL SCORE"), (int)m_psGameStats.ps_iScore) + "\n";
    strStats += Row("^cFFFFFF%s:^r\n%s", TRANS("DIFFICULTY"), GetDifficultyName().c_str()) + "\n";
    strStats += Row("^cFFFFFF%s:^r\n%s", TRANS("STARTED"), GetStatsRealWorldStarted().c_str()) + "\n";
    strStats += Row("^cFFFFFF%s:^r\n%s", TRANS("PLAYING TIME"), TimeToString(GetStatsRealWorldTime()).c_str()) + "\n";
    // The comparison is strict, so equalling the hi-score still shows the hi-score row. Neither
    // branch ends its line; the two line breaks after them do.
    if (m_psGameStats.ps_iScore > plr_iHiScore) {
      strStats += TRANS("YOU BEAT THE HI-SCORE!");
    } else {
      strStats += Row("^cFFFFFF%s:^r\n%d", TRANS("HI-SCORE"), (int)plr_iHiScore);
    }
    strStats += "\n\n";
  }
  strStats += CTString::Format("^cFFFFFF%s^r", LevelTitle(this).c_str()) + "\n";
  if (bOwn && m_bEndOfLevel) {
    strStats += Row("  %s:\n%s", TRANS("ESTIMATED TIME"), TimeToString(m_tmEstimatedTime).c_str()) + "\n";
    strStats += Row("  %s:\n%d", TRANS("TIME BONUS"), (int)m_iTimeBonus) + "\n";
    strStats += "\n";
  }
  AddScoreRows(strStats, m_psLevelStats, m_psLevelTotal, iCoopType >= 1);
  if (bOwn) strStats += Row("  %s:\n%s", TRANS("TIME"), TimeToString(GetStatsInGameTimeLevel()).c_str()) + "\n";
  strStats += "\n";
  strStats += CTString("^cFFFFFF") + TRANS("TOTAL") + "^r" + "\n";
  AddScoreRows(strStats, m_psGameStats, m_psGameTotal, iCoopType >= 1);
  if (bOwn) strStats += Row("  %s:\n%s", TRANS("GAME TIME"), TimeToString(GetStatsInGameTimeGame()).c_str()) + "\n";
  strStats += "\n";
  // m_strLevelStats is appended as it is, so its rows keep the layout they were built with,
  // whatever the present width.
  if (iCoopType == 0 && !m_strLevelStats.IsEmpty()) {
    strStats += CTString("^cFFFFFF") + TRANS("Per level statistics") + "^r\n\n";
    strStats += m_strLevelStats;
  }
}

// The name goes into a backslash-separated key/value list: a backslash in it would start a key of its
// own, and control characters have no place in the answer, so both become underscores.
void CPlayer::GetGameStatistics(INDEX &iScore, INDEX &iKills, INDEX &iDeaths) const {
  // Whole-game figures, whereas the server query pairs below use those of the current level.
  iScore = m_psGameStats.ps_iScore;
  iKills = m_psGameStats.ps_iKills;
  iDeaths = m_psGameStats.ps_iDeaths;
}

void CPlayer::GetGameSpyPlayerInfo(INDEX iPlayer, CTString &strOut) {
  CTString strName = GetPlayerName();
  for (char &ch : strName.str_String) {
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would be
    // negative, pass the < 0x20 test and be replaced.
    if (ch == '\\' || (unsigned char)ch < 0x20 || ch == 0x7F) ch = '_';
  }
  const INDEX iValue = SP_BOOL(SP_USE_FRAGS) ? m_psLevelStats.ps_iKills : m_psLevelStats.ps_iScore;
  strOut += CTString::Format("\\player_%d\\%s", (int)iPlayer, strName.c_str());
  // The key is "frags" even when the game counts score: player 2 with a score of 1500 gives
  // "\frags_2\1500".
  strOut += CTString::Format("\\frags_%d\\%d", (int)iPlayer, (int)iValue);
  strOut += CTString::Format("\\ping_%d\\%d", (int)iPlayer, (int)PingMilliseconds(this));
}
