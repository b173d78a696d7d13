// The statistics texts as the game executable gets them, and the player's server-query pairs.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <clocale>
#include <cstdlib>
#include <ctime>

namespace {

// Environment variables set for one test and put back after it.
class ScopedEnv {
public:
  // The old value is read before setenv replaces it, and tzset then makes the C library take up a
  // changed TZ. For LC_ALL that last call changes nothing.
  ScopedEnv(const char *strName, const char *strValue) : m_strName(strName) {
    const char *strOld = getenv(strName);
    m_bHad = strOld != nullptr;
    // The text is copied at once, because the pointer from getenv may stop being valid after
    // setenv.
    if (m_bHad) m_strOld = strOld;
    setenv(strName, strValue, 1);
    tzset();
  }
  // A variable that was unset is removed again, not left behind as an empty string; m_bHad tells
  // the two apart.
  ~ScopedEnv() {
    if (m_bHad) setenv(m_strName.c_str(), m_strOld.c_str(), 1);
    else unsetenv(m_strName.c_str());
    tzset();
  }

private:
  std::string m_strName, m_strOld;
  bool m_bHad = false;
};

class PlayerStatsTest : public PlayerTest {
protected:
  // As members, both variables are set before SetUp runs and put back after TearDown. UTC is what
  // lets a start time of 0 read as 00:00 on 1 January 1970 on every machine.
  ScopedEnv m_envTZ{"TZ", "UTC"};
  ScopedEnv m_envLocale{"LC_ALL", "C"};
  // plr_iHiScore is a global that outlives a test, so its value is kept here and restored in
  // TearDown.
  INDEX m_iHiScoreBefore = 0;

  void SetUp() override {
    PlayerTest::SetUp();
    Level(Floor());
    m_pwo->SetName("Test Level");
    m_iHiScoreBefore = plr_iHiScore;
  }
  void TearDown() override {
    plr_iHiScore = m_iHiScoreBefore;
    PlayerTest::TearDown();
  }
  // Writes four raw bytes at a byte offset into the session properties, so off has to name a
  // four-byte field. BOOL settings go through the same path as numbers.
  static void SetSP(SessionOffset off, INDEX i) { memcpy(static_cast<UBYTE *>(_pNetwork->GetSessionProperties()) + off, &i, 4); }
  static void SetStats(PlayerStats &ps, INDEX iScore, INDEX iKills, INDEX iDeaths, INDEX iSecrets, FLOAT tm) {
    ps.ps_iScore = iScore;
    ps.ps_iKills = iKills;
    ps.ps_iDeaths = iDeaths;
    ps.ps_iSecrets = iSecrets;
    ps.ps_tmTime = tm;
  }
  // A single-player game at its end, with every value of the detailed text set.
  CPlayer *FinishedSinglePlayer() {
    // The session is set up before Join, so the player already joins under single-player rules.
    SetSP(SP_COOPERATIVE, 1);
    SetSP(SP_SINGLE_PLAYER, 1);
    SetSP(SP_DIFFICULTY, 1);
    CPlayer *ppl = Join();
    // The stats give the first number of a pair and the totals the second: kills 7/10, secrets
    // 2/3. The time is in seconds, so 100 prints as 01:40.
    SetStats(ppl->m_psLevelStats, 500, 7, 1, 2, 100.0f);
    SetStats(ppl->m_psLevelTotal, 0, 10, 0, 3, 0.0f);
    SetStats(ppl->m_psGameStats, 1234, 40, 3, 5, 3600.0f);
    SetStats(ppl->m_psGameTotal, 0, 50, 0, 9, 0.0f);
    ppl->m_bEndOfLevel = TRUE;
    ppl->m_tmEstimatedTime = 120.0f;
    ppl->m_iTimeBonus = 2000;
    ppl->m_iStartTime = 0;
    // 3725 seconds after the start is 3600 + 2 * 60 + 5, which prints as 1:02:05.
    ppl->m_iEndTime = 3725;
    ppl->m_strLevelStats = "L1\n";
    // Equal to the game score set above, so the hi-score counts as not beaten and its row is
    // printed.
    plr_iHiScore = 1234;
    return ppl;
  }
  // label, blanks, value, newline: one aligned row as expected.
  static std::string Row(const std::string &strLabel, size_t ctBlanks, const std::string &strValue) {
    // The blanks are passed in, not computed, so the expected text does not repeat the padding
    // rule under test. Colour codes take no width: "TOTAL SCORE:" has 12 visible characters, and
    // 12 + 14 + 4 gives 30.
    return strLabel + std::string(ctBlanks, ' ') + strValue + "\n";
  }
  static size_t Count(const std::string &str, const std::string &strPart) {
    size_t ct = 0;
    for (size_t i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + 1)) ct++;
    return ct;
  }
  // The row that starts with a label, without its newline.
  static std::string RowOf(const std::string &str, const std::string &strLabel) {
    // Takes the first match anywhere in the text, so a label that occurs in several sections needs
    // the text cut first. A missing label gives an empty string, and a last row without a newline
    // runs to the end because substr clamps its length.
    const size_t i = str.find(strLabel);
    if (i == std::string::npos) return "";
    return str.substr(i, str.find('\n', i) - i);
  }
};

TEST_F(PlayerStatsTest, TheSinglePlayerTextIsLaidOutForTheRowWidth) {
  CPlayer *ppl = FinishedSinglePlayer();
  // With the game not ended, no banner comes before the score rows.
  ppl->m_bEndOfGame = FALSE;
  CTString str;
  ppl->GetStats(str, CST_DETAIL, 30);
  const std::string strExpected =
      "\n" + Row("^cFFFFFFTOTAL SCORE:^r", 14, "1234") + Row("^cFFFFFFDIFFICULTY:^r", 13, "Normal") +
      Row("^cFFFFFFSTARTED:^r", 4, "Thu 01/01/70 00:00") + Row("^cFFFFFFPLAYING TIME:^r", 10, "1:02:05") +
      "^cFFFFFFHI-SCORE:^r" + std::string(17, ' ') + "1234" + "\n\n" + "^cFFFFFFTest Level^r\n" +
      Row("  ESTIMATED TIME:", 8, "02:00") + Row("  TIME BONUS:", 13, "2000") + "\n" + Row("  SCORE:", 19, "500") +
      Row("  KILLS:", 18, "7/10") + Row("  SECRETS:", 17, "2/3") + Row("  TIME:", 18, "01:40") + "\n" +
      "^cFFFFFFTOTAL^r\n" + Row("  SCORE:", 18, "1234") + Row("  KILLS:", 17, "40/50") + Row("  SECRETS:", 17, "5/9") +
      Row("  GAME TIME:", 11, "1:00:00") + "\n" + "^cFFFFFFPer level statistics^r\n\nL1\n";
  EXPECT_EQ(std::string(str.c_str()), strExpected);
}

TEST_F(PlayerStatsTest, RowsFillTheWidthUpToSixtyAndKeepOneBlankWhenTooLong) {
  CPlayer *ppl = FinishedSinglePlayer();
  // Widths above 60 are cut to 60. When a row cannot fit, label and value stay whole with one
  // blank between: 12 + 1 + 4 = 17 for the score row at width 5, and 17 + 1 + 5 = 23 for the
  // estimate at 20 and 5.
  const struct {
    INDEX ctChars;
    INDEX ctScoreRow;     // naked width of the TOTAL SCORE row
    INDEX ctEstimateRow;  // naked width of the ESTIMATED TIME row
  } acases[] = {{200, 60, 60}, {80, 60, 60}, {60, 60, 60}, {30, 30, 30}, {20, 20, 23}, {5, 17, 23}};
  for (const auto &c : acases) {
    SCOPED_TRACE(c.ctChars);
    CTString str;
    ppl->GetStats(str, CST_DETAIL, c.ctChars);
    EXPECT_EQ(CTString(RowOf(str.c_str(), "^cFFFFFFTOTAL SCORE")).LengthNaked(), c.ctScoreRow);
    EXPECT_EQ(CTString(RowOf(str.c_str(), "  ESTIMATED TIME")).LengthNaked(), c.ctEstimateRow);
  }
  CTString str;
  // The length alone would not show where the blank sits, so one overlong row is compared as text.
  ppl->GetStats(str, CST_DETAIL, 20);
  EXPECT_EQ(RowOf(str.c_str(), "  ESTIMATED TIME"), "  ESTIMATED TIME: 02:00");
}

TEST_F(PlayerStatsTest, TheFinishedGameBannerFollowsDifficultyThenMorvane) {
  CPlayer *ppl = FinishedSinglePlayer();
  const std::string strValkor = "^f4VALKOR GAME FINISHED,\nMORVANE MODE IS NOW ENABLED!^F\n\n";
  const std::string strMastered = "^f4YOU HAVE MASTERED THE GAME!^F\n\n";
  // Difficulty 3 decides first, whether Morvane mode is on or off; below it, Morvane mode brings
  // the other banner. Without an ended game there is no banner, and mode 2 starts at the level
  // name even where the other modes show one.
  const struct {
    BOOL bEndOfGame;
    INDEX iDifficulty;
    BOOL bMorvane;
    INDEX iMode;
    std::string strStart;
  } acases[] = {
      {.bEndOfGame = TRUE, .iDifficulty = 3, .bMorvane = TRUE, .iMode = 0, .strStart = strValkor},
      {.bEndOfGame = TRUE, .iDifficulty = 3, .bMorvane = FALSE, .iMode = 1, .strStart = strValkor},
      {.bEndOfGame = TRUE, .iDifficulty = 2, .bMorvane = TRUE, .iMode = 0, .strStart = strMastered},
      {.bEndOfGame = TRUE, .iDifficulty = 2, .bMorvane = FALSE, .iMode = 0, .strStart = "^cFFFFFFTOTAL SCORE:^r"},
      {.bEndOfGame = FALSE, .iDifficulty = 3, .bMorvane = TRUE, .iMode = 0, .strStart = "^cFFFFFFTOTAL SCORE:^r"},
      {.bEndOfGame = TRUE, .iDifficulty = 3, .bMorvane = TRUE, .iMode = 2, .strStart = "^cFFFFFFTest Level^r\n"},
  };
  for (const auto &c : acases) {
    SCOPED_TRACE(testing::Message() << c.iDifficulty << " " << c.bMorvane << " " << c.iMode);
    ppl->m_bEndOfGame = c.bEndOfGame;
    SetSP(SP_DIFFICULTY, c.iDifficulty);
    SetSP(SP_MORVANE_MODE, c.bMorvane);
    CTString str;
    // Called directly because the mode is an argument here. The text lacks the leading newline
    // that GetStats puts before it, so the expected starts have none either.
    ppl->GetDetailStatsSP(str, c.iMode);
    EXPECT_EQ(std::string(str.c_str()).substr(0, c.strStart.size()), c.strStart);
  }
}

TEST_F(PlayerStatsTest, OnlyAScoreAboveTheHiScoreIsCongratulated) {
  CPlayer *ppl = FinishedSinglePlayer();
  // One score equal to the hi-score and one just above it, to pin the comparison as strictly
  // greater.
  for (INDEX iScore : {1234, 1235}) {
    SCOPED_TRACE(iScore);
    ppl->m_psGameStats.ps_iScore = iScore;
    CTString str;
    ppl->GetStats(str, CST_DETAIL, 40);
    const bool bBeaten = iScore > plr_iHiScore;
    EXPECT_EQ(Count(str.c_str(), "YOU BEAT THE HI-SCORE!\n\n"), bBeaten ? 1u : 0u);
    // The colon and colour reset belong to the row's label, so the congratulation, which also
    // contains HI-SCORE, is not counted.
    EXPECT_EQ(Count(str.c_str(), "HI-SCORE:^r"), bBeaten ? 0u : 1u);
  }
}

TEST_F(PlayerStatsTest, DeathsShowForEveryCooperativePlayerButNotInSinglePlayer) {
  CPlayer *ppl = FinishedSinglePlayer();
  CTString strSP;
  ppl->GetStats(strSP, CST_DETAIL, 40);
  EXPECT_EQ(Count(strSP.c_str(), "DEATHS"), 0u);

  // SP_COOPERATIVE is still 1 from the helper, so clearing this one turns the session into a
  // cooperative game.
  SetSP(SP_SINGLE_PLAYER, 0);
  CPlayer *pplOther = Join(FLOAT3D(5, 0, 0), 1, FALSE, "Bo");
  SetStats(pplOther->m_psLevelStats, 10, 2, 4, 1, 0.0f);
  SetStats(pplOther->m_psGameStats, 20, 3, 6, 1, 0.0f);
  CTString str;
  ppl->GetStats(str, CST_DETAIL, 40);
  // Own level and game, squad level and game, the other player's level and game.
  EXPECT_EQ(Count(str.c_str(), "  DEATHS:"), 6u);
  // The heading is centred: (40 - 10) / 2 = 15 blanks before "YOUR STATS".
  EXPECT_EQ(RowOf(str.c_str(), "^b"), "^b" + std::string(15, ' ') + "YOUR STATS^r");
  // The player's own rows come earlier with the same labels, so the text is cut here for RowOf to
  // find the squad's.
  const std::string strSquad = str.c_str() + std::string(str.c_str()).find("SQUAD TOTAL");
  // Squad level values are sums over both players: score 500 + 10, deaths 1 + 4, kills 7 + 2. The
  // kill total stays at the level's 10.
  EXPECT_EQ(RowOf(strSquad, "  SCORE:"), "  SCORE:" + std::string(29, ' ') + "510");
  EXPECT_EQ(RowOf(strSquad, "  DEATHS:"), "  DEATHS:" + std::string(30, ' ') + "5");
  EXPECT_EQ(RowOf(strSquad, "  KILLS:"), "  KILLS:" + std::string(28, ' ') + "9/10");
  EXPECT_NE(std::string(str.c_str()).find("^cFFFFFF" + std::string(19, ' ') + "Bo^r\n\n^cFFFFFFTest Level^r\n"), std::string::npos);
}

TEST_F(PlayerStatsTest, TheDeathmatchTableCountsFragsAndPadsByVisibleLength) {
  SetSP(SP_USE_FRAGS, 1);
  // Bo's 12 frags pass the limit of 10, and the row shows 0 left, not -2.
  SetSP(SP_FRAG_LIMIT, 10);
  CPlayer *pplAva = Join(FLOAT3D(0, 0, 0), 0, TRUE, "Ava");
  CPlayer *pplBo = Join(FLOAT3D(5, 0, 0), 1, FALSE, "^cFF0000Bo^r");
  pplAva->en_pcCharacter.pc_strName = "Ava";
  pplBo->en_pcCharacter.pc_strName = "^cFF0000Bo^r";
  SetStats(pplAva->m_psLevelStats, 0, 3, 0, 0, 0);
  SetStats(pplAva->m_psGameStats, 0, 3, 0, 0, 0);
  SetStats(pplBo->m_psLevelStats, 0, 12, 0, 0, 0);
  SetStats(pplBo->m_psGameStats, 0, 12, 0, 0, 0);
  pplAva->en_tmPing = 0.0f;
  // 40.1 milliseconds is shown as 41, so a fraction is rounded up.
  pplBo->en_tmPing = 0.0401f;

  CTString str;
  pplAva->GetStats(str, CST_DETAIL, 60);
  // Bo is listed first with 12 frags although Ava joined first. Names fill 20 visible columns:
  // "Ava" gets 17 blanks and "Bo" 18, since the colour codes around Bo are not counted.
  const std::string strExpected = "\n" + Row("^cFFFFFFTIME:^r", 50, "00:00") + Row("^cFFFFFFFRAGS LEFT:^r", 48, "0") + "\n" +
                                  "^cFFFFFFNO.   FRAGS  PING PLAYER" + std::string(15, ' ') + "^r\n\n" +
                                  "1" + std::string(8, ' ') + "12" + std::string(4, ' ') + "41 ^cFF0000Bo^r" + std::string(18, ' ') + " \n" +
                                  "2" + std::string(9, ' ') + "3" + std::string(5, ' ') + "0 Ava" + std::string(17, ' ') + " \n";
  EXPECT_EQ(std::string(str.c_str()), strExpected);
}

TEST_F(PlayerStatsTest, TheShortTextAndTheLevelTimeFollowTheGameUntilTheLevelEnds) {
  SetSP(SP_DIFFICULTY, 2);
  CPlayer *ppl = Join();
  SetStats(ppl->m_psLevelStats, 77, 4, 0, 0, 30.0f);
  SetStats(ppl->m_psLevelTotal, 0, 9, 0, 0, 0.0f);
  ppl->m_tmLevelStarted = 0.0f;
  Ticks(20);
  const FLOAT tm0 = ppl->GetStatsInGameTimeLevel();
  Ticks(20);
  // Twenty ticks of 0.05 seconds make one second. Until the level ends, the time comes from the
  // running clock and not from the stored 30 seconds.
  EXPECT_NEAR(ppl->GetStatsInGameTimeLevel() - tm0, 1.0f, 1e-4f);
  CTString str;
  ppl->GetStats(str, CST_SHORT, 60);
  EXPECT_EQ(str, "Hard 00:02 Score: 77 Kills: 4/9");

  ppl->m_bEndOfLevel = TRUE;
  Ticks(20);
  EXPECT_EQ(ppl->GetStatsInGameTimeLevel(), 30.0f);
  Ticks(20);
  // Asked again after more ticks, to show that the stored time stands still once the level has
  // ended.
  EXPECT_EQ(ppl->GetStatsInGameTimeLevel(), 30.0f);
}

TEST_F(PlayerStatsTest, TheStartTimeIsFormattedWithoutChangingTheProcessLocale) {
  CPlayer *ppl = Join();
  // 1970 has 365 days, so the day count lands exactly on 1 January 1971; the rest adds 13:07.
  ppl->m_iStartTime = 86400 * 365 + 3600 * 13 + 60 * 7;  // 1971-01-01 13:07 UTC
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string strBefore = setlocale(LC_ALL, nullptr);
  // A locale other than the "C" of the environment, so that a formatter which reset it would be
  // noticed. The test stops here if the system does not have it.
  ASSERT_NE(setlocale(LC_ALL, "C.utf8"), nullptr);
  EXPECT_EQ(ppl->GetStatsRealWorldStarted(), "Fri 01/01/71 13:07");
  EXPECT_STREQ(setlocale(LC_ALL, nullptr), "C.utf8") << "the locale the process had stays";
  setlocale(LC_ALL, strBefore.c_str());
}

TEST_F(PlayerStatsTest, QueryPairsCarryASafeName) {
  // A backslash separates keys from values, so one inside a name would read as a further frags_2
  // pair. It becomes an underscore, as do tab, newline and the delete character. With frags off,
  // the frags_2 value is the score of 90 instead of the 5 kills.
  const struct {
    const char *strName;
    BOOL bFrags;
    FLOAT fPing;
    const char *strExpected;
  } acases[] = {
      {"Ann", TRUE, 0.0401f, "\\player_2\\Ann\\frags_2\\5\\ping_2\\41"},
      {"Ann", FALSE, 0.0f, "\\player_2\\Ann\\frags_2\\90\\ping_2\\0"},
      {"A\\frags_2\\999", TRUE, 0.0f, "\\player_2\\A_frags_2_999\\frags_2\\5\\ping_2\\0"},
      {"Tab\tNew\nDel\x7f", TRUE, 0.0f, "\\player_2\\Tab_New_Del_\\frags_2\\5\\ping_2\\0"},
  };
  CPlayer *ppl = Join(FLOAT3D(0, 0, 0), 2);
  SetStats(ppl->m_psLevelStats, 90, 5, 0, 0, 0);
  for (const auto &c : acases) {
    SCOPED_TRACE(c.strName);
    SetSP(SP_USE_FRAGS, c.bFrags);
    ppl->en_pcCharacter.pc_strName = c.strName;
    ppl->en_tmPing = c.fPing;
    // The text starts with a pair already in it, to show that the player's pairs are appended and
    // nothing is overwritten.
    CTString str = "\\hostname\\h";
    ppl->GetGameSpyPlayerInfo(2, str);
    EXPECT_EQ(str, CTString("\\hostname\\h") + c.strExpected);
  }
}

}  // namespace
