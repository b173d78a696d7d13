// The multiplayer player list at the HUD's top right: its sort orders and the clamped setting, its rows
// by game kind with their colours, the standings the score boxes read, the match information with what
// is left to the limits, and the latency readout.
#include "HudHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/View/HudPlayerList.h>
#include <climits>

namespace {

struct Stats {
  const char *strName;
  INDEX iScore = 0, iFrags = 0, iDeaths = 0, iMana = 0;
  FLOAT fHealth = 100, fArmor = 0;
};

}  // namespace

class HudPlayerListTest : public HudTest {
protected:
  std::vector<CPlayer *> m_appl;

  void SetUp() override {
    HudTest::SetUp();
    hud_iShowPlayers = -1;
    hud_iSortPlayers = -1;
    hud_bShowMatchInfo = 1;
    m_appl = {m_ppl};
  }
  void TearDown() override {
    hud_iShowPlayers = -1;
    hud_iSortPlayers = -1;
    hud_bShowMatchInfo = 1;
    _pfdDisplayFont->SetVariableWidth();
    HudTest::TearDown();
  }

  static void Set(CPlayer *ppl, const Stats &s) {
    ppl->en_pcCharacter.pc_strName = s.strName;
    ppl->m_psGameStats.ps_iScore = s.iScore;
    ppl->m_psGameStats.ps_iKills = s.iFrags;
    ppl->m_psGameStats.ps_iDeaths = s.iDeaths;
    ppl->m_iMana = s.iMana;
    ppl->SetHealth(s.fHealth);
    ppl->m_fArmor = s.fArmor;
  }
  // Ava (the drawn player, slot 0) first, then one player a slot for each further row.
  void Players(const std::vector<Stats> &as) {
    for (size_t i = 0; i < as.size(); i++) {
      if (i >= m_appl.size()) m_appl.push_back(Join(FLOAT3D(3.0f * i, 0, 0), (INDEX)i, FALSE, as[i].strName));
      Set(m_appl[i], as[i]);
    }
    Settle();
  }
  static void Cooperative() { _pNetwork->SetSessionINDEX(SP_COOPERATIVE, 1); }
  static void FragMatch() { _pNetwork->SetSessionINDEX(SP_USE_FRAGS, 1); }
  static void SinglePlay() {
    _pNetwork->SetSessionINDEX(SP_COOPERATIVE, 1);
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 1);
  }

  static std::vector<std::string> Names(INDEX ct) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < ct; i++) astr.push_back(_apenSortedPlayers[i]->GetPlayerName().c_str());
    return astr;
  }
  // The rows' names as drawn, without their colons; the cheat tags and the latency are off.
  static std::vector<std::string> RowNames(const std::vector<CRecordedCall> &ac) {
    std::vector<std::string> astr;
    for (const CRecordedCall &c : Calls(ac, "PutTextR")) {
      std::string str = c.strText.c_str();
      if (!str.empty() && str.back() == ':') str.pop_back();
      astr.push_back(str);
    }
    return astr;
  }
};

// Six players whose every key sorts them differently.
const std::vector<Stats> SIX = {
    {.strName = "Ava", .iScore = 300, .iFrags = 2, .iDeaths = 1, .iMana = 10, .fHealth = 50},
    {.strName = "dora", .iScore = 100, .iFrags = 5, .iDeaths = 3, .iMana = 40, .fHealth = 90},
    {.strName = "Cleo", .iScore = 500, .iFrags = 5, .iDeaths = 2, .iMana = 20, .fHealth = 20},
    {.strName = "bea", .iScore = 200, .iFrags = 1, .iDeaths = 9, .iMana = 30, .fHealth = 99.2f},
};

TEST_F(HudPlayerListTest, CollectSortedPlayersSortsByEachOrder) {
  Players(SIX);
  struct Case {
    INDEX iOrder;
    std::vector<std::string> astrNames;
  } const acCases[] = {
      {HPO_SLOTS, {"Ava", "dora", "Cleo", "bea"}},
      {HPO_NAME, {"Ava", "bea", "Cleo", "dora"}},  // ignoring case
      {HPO_HEALTH, {"bea", "dora", "Ava", "Cleo"}},  // 99.2 counts as 100
      {HPO_SCORE, {"Cleo", "Ava", "bea", "dora"}},
      {HPO_MANA, {"dora", "bea", "Cleo", "Ava"}},
      {HPO_FRAGS, {"Cleo", "dora", "Ava", "bea"}},  // equal frags: fewer deaths first
      {HPO_DEATHS, {"bea", "dora", "Cleo", "Ava"}},
      {7, {"Ava", "dora", "Cleo", "bea"}},
      {-1, {"Ava", "dora", "Cleo", "bea"}},
  };
  for (const Case &c : acCases) {
    EXPECT_EQ(Names(CollectSortedPlayers(c.iOrder)), c.astrNames) << c.iOrder;
  }
}

// Names that agree in their first eight letters, whatever their case, are equal and keep slot order.
TEST_F(HudPlayerListTest, NamesCompareByTheirFirstEightCharacters) {
  Players({{.strName = "Zed"}, {.strName = "Marianne-Zoe"}, {.strName = "MARIANNE-Al"}, {.strName = "Mariann"}});
  EXPECT_EQ(Names(CollectSortedPlayers(HPO_NAME)),
            (std::vector<std::string>{"Mariann", "Marianne-Zoe", "MARIANNE-Al", "Zed"}));
  // Empty slots are skipped, the slot order kept.
  _pNetwork->SetPlayerEntity(1, nullptr);
  EXPECT_EQ(Names(CollectSortedPlayers(HPO_SLOTS)), (std::vector<std::string>{"Zed", "MARIANNE-Al", "Mariann"}));
}

// The setting is kept between -1 and 6; the game kind chooses for -1, a cooperative game sorts by score
// at most, and a match never by health.
TEST_F(HudPlayerListTest, TheSortSettingIsClampedAndFollowsTheGameKind) {
  struct Case {
    const char *strKind;
    INDEX iSetting, iStored;
    std::vector<std::string> astrRows;
  } const acCases[] = {
      {"cooperative", -1, -1, {"bea", "dora", "Ava", "Cleo"}},    // health
      {"cooperative", 5, 5, {"Cleo", "Ava", "bea", "dora"}},      // frags: score
      {"cooperative", 2, 2, {"bea", "dora", "Ava", "Cleo"}},
      {"score match", -1, -1, {"Cleo", "Ava", "bea", "dora"}},    // score
      {"score match", 2, 2, {"Ava", "bea", "Cleo", "dora"}},      // health: name
      {"frag match", -1, -1, {"Cleo", "dora", "Ava", "bea"}},     // frags
      {"frag match", 9, 6, {"bea", "dora", "Cleo", "Ava"}},       // deaths
      {"frag match", -5, -1, {"Cleo", "dora", "Ava", "bea"}},
      {"frag match", 4, 4, {"dora", "bea", "Cleo", "Ava"}},
  };
  Players(SIX);
  for (const Case &c : acCases) {
    _pNetwork->ClearSessionProperties();
    if (std::string(c.strKind) == "cooperative") Cooperative();
    if (std::string(c.strKind) == "frag match") FragMatch();
    hud_iSortPlayers = c.iSetting;
    EXPECT_EQ(RowNames(Draw()), c.astrRows) << c.strKind << " " << c.iSetting;
    EXPECT_EQ(hud_iSortPlayers, c.iStored) << c.strKind << " " << c.iSetting;
  }
}

// Each game kind's two values, right of the name and either side of the slash, counted in display-font
// characters from the port's right edge; row by row down from two top-strip units.
TEST_F(HudPlayerListTest, RowsShowTheValuesOfTheGameKind) {
  struct Case {
    const char *strKind;
    PIX pixWidth;
    INDEX iName, iSlash, iFirst, iSecond;
    std::vector<std::string> astrFirst, astrSecond;
  } const acCases[] = {
      {"cooperative", 640, 8, 4, 6, 2, {"100", "50"}, {"0", "76"}},    // health, armour
      {"score match", 640, 12, 5, 8, 2, {"300", "100"}, {"10", "40"}},  // score, mana
      {"frag match", 640, 8, 4, 6, 2, {"2", "5"}, {"1", "3"}},          // frags, deaths
      {"frag match", 1280, 8, 4, 6, 2, {"2", "5"}, {"1", "3"}},
  };
  for (const Case &c : acCases) {
    _pNetwork->ClearSessionProperties();
    if (std::string(c.strKind) == "cooperative") Cooperative();
    if (std::string(c.strKind) == "frag match") FragMatch();
    hud_iSortPlayers = 0;
    Players({{.strName = "Ava", .iScore = 300, .iFrags = 2, .iDeaths = 1, .iMana = 10, .fHealth = 99.5f, .fArmor = -3},
             {.strName = "dora", .iScore = 100, .iFrags = 5, .iDeaths = 3, .iMana = 40, .fHealth = 50, .fArmor = 75.2f}});
    CDrawPort dp(c.pixWidth, c.pixWidth * 3 / 4);
    const std::vector<CRecordedCall> ac = Draw(dp);
    const FLOAT ts = (c.pixWidth / 640.0f + 1) * 0.5f;
    const PIX cw = (PIX)((_pfdDisplayFont->GetWidth() - 2) * ts);
    const FLOAT fLine = (_pfdDisplayFont->GetHeight() - 2) * ts;
    const std::vector<CRecordedCall> acNames = Calls(ac, "PutTextR");
    const std::vector<CRecordedCall> acSlashes = Calls(ac, "PutText", "/");
    const std::vector<CRecordedCall> acValues = Calls(ac, "PutTextC");
    ASSERT_EQ(acNames.size(), 2u) << c.strKind;
    ASSERT_EQ(acSlashes.size(), 2u) << c.strKind;
    ASSERT_EQ(acValues.size(), 4u) << c.strKind;
    for (size_t i = 0; i < 2; i++) {
      const FLOAT fY = (FLOAT)(PIX)(i * fLine + 2 * 16);  // the top strip's unit: half the HUD's
      EXPECT_EQ(acNames[i].strText, i == 0 ? "Ava:" : "dora:");
      EXPECT_EQ(acNames[i].afArgs[0], c.pixWidth - c.iName * cw) << c.strKind;
      EXPECT_EQ(acSlashes[i].afArgs[0], c.pixWidth - c.iSlash * cw) << c.strKind;
      EXPECT_EQ(acValues[2 * i].strText, c.astrFirst[i].c_str()) << c.strKind;
      EXPECT_EQ(acValues[2 * i].afArgs[0], c.pixWidth - c.iFirst * cw) << c.strKind;
      EXPECT_EQ(acValues[2 * i + 1].strText, c.astrSecond[i].c_str()) << c.strKind;
      EXPECT_EQ(acValues[2 * i + 1].afArgs[0], c.pixWidth - c.iSecond * cw) << c.strKind;
      for (const CRecordedCall *pc : {&acNames[i], &acSlashes[i], &acValues[2 * i], &acValues[2 * i + 1]}) {
        EXPECT_EQ(pc->afArgs[1], fY) << c.strKind << " " << pc->strText;
        EXPECT_FLOAT_EQ(pc->afArgs[2], ts) << c.strKind;
      }
      EXPECT_EQ(acSlashes[i].ulColor, HUD_COL_HUD | ALPHA);
    }
  }
}

// Health and armour up to 25 stand out; a value someone else has more of is white in that player's row,
// less grey, and the drawn player's own in the HUD colour. The cooperative name takes the score's colour.
TEST_F(HudPlayerListTest, RowColoursMarkWeakValuesAndWhoLeads) {
  const COLOR WEAK = 0xFF3F3F00;
  Cooperative();
  hud_iSortPlayers = 0;
  Players({{.strName = "Ava", .iScore = 300, .fHealth = 20, .fArmor = 26},
           {.strName = "dora", .iScore = 400, .fHealth = 26, .fArmor = 25},
           {.strName = "Cleo", .iScore = 100, .fHealth = 25.5f, .fArmor = 0}});
  const std::vector<CRecordedCall> ac = Draw();
  const std::vector<CRecordedCall> acNames = Calls(ac, "PutTextR");
  const std::vector<CRecordedCall> acValues = Calls(ac, "PutTextC");
  ASSERT_EQ(acNames.size(), 3u);
  ASSERT_EQ(acValues.size(), 6u);
  const COLOR acolNames[] = {HUD_COL_HUD, HUD_COL_WHITE, HUD_COL_GREY};
  const COLOR acolHealth[] = {WEAK, HUD_COL_HUD, HUD_COL_HUD};
  const COLOR acolArmor[] = {HUD_COL_HUD, HUD_COL_GREY, HUD_COL_GREY};
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(acNames[i].ulColor, acolNames[i] | ALPHA) << i;
    EXPECT_EQ(acValues[2 * i].ulColor, acolHealth[i] | ALPHA) << i;
    EXPECT_EQ(acValues[2 * i + 1].ulColor, acolArmor[i] | ALPHA) << i;
  }
}

// The score boxes' colours: white where nobody listed has more than the drawn player, grey where someone
// has; the sum of all scores saturates. Kept with no rows drawn too.
TEST_F(HudPlayerListTest, StandingsAreFoundWhetherOrNotRowsAreDrawn) {
  struct Case {
    INDEX iShowPlayers;
    size_t ctRows;
  } const acCases[] = {{-1, 3}, {1, 3}, {0, 0}, {2, 0}};
  FragMatch();
  Players({{.strName = "Ava", .iScore = INT_MAX - 5, .iFrags = 4, .iDeaths = 4, .iMana = 10},
           {.strName = "dora", .iScore = 100, .iFrags = 5, .iDeaths = 1, .iMana = 10},
           {.strName = "Cleo", .iScore = 7, .iFrags = 4, .iDeaths = 2, .iMana = 11}});
  for (const Case &c : acCases) {
    hud_iShowPlayers = c.iShowPlayers;
    _hsStandings = HudStandings{};
    EXPECT_EQ(RowNames(Draw()).size(), c.ctRows) << c.iShowPlayers;
    EXPECT_EQ(_hsStandings.hs_colScore, HUD_COL_WHITE) << c.iShowPlayers;
    EXPECT_EQ(_hsStandings.hs_colFrags, HUD_COL_GREY) << c.iShowPlayers;
    EXPECT_EQ(_hsStandings.hs_colDeaths, HUD_COL_WHITE) << c.iShowPlayers;
    EXPECT_EQ(_hsStandings.hs_colMana, HUD_COL_GREY) << c.iShowPlayers;
    EXPECT_EQ(_hsStandings.hs_iScoreSum, INT_MAX) << c.iShowPlayers;
  }
  // Equal values lead.
  Players({{.strName = "Ava", .iScore = 10}, {.strName = "dora", .iScore = 10}, {.strName = "Cleo", .iScore = 10}});
  Draw();
  EXPECT_EQ(_hsStandings.hs_colScore, HUD_COL_WHITE);
  EXPECT_EQ(_hsStandings.hs_iScoreSum, 30);
}

// What is left of the match's limits, from the best level values of all players, never below none.
TEST_F(HudPlayerListTest, MatchInformationShowsWhatIsLeft) {
  struct Case {
    const char *strKind;
    INDEX iTimeLimit, iFragLimit, iScoreLimit;
    const char *strText;  // none: not drawn
  } const acCases[] = {
      {"frag match", 1, 10, 0, "^cFFFFFFTIME LEFT: 00:50\n^cFFFFFFFRAGS LEFT: 3\n"},
      {"frag match", 0, 5, 1000, "^cFFFFFFFRAGS LEFT: 0\n^cFFFFFFSCORE LEFT: 500\n"},
      {"score match", 0, 0, 400, "^cFFFFFFSCORE LEFT: 0\n"},
      {"score match", 0, 0, 0, ""},
      {"cooperative", 1, 10, 400, nullptr},
  };
  Players({{.strName = "Ava"}, {.strName = "dora"}});
  m_appl[0]->m_psLevelStats.ps_iKills = 7;
  m_appl[0]->m_psLevelStats.ps_iScore = 100;
  m_appl[1]->m_psLevelStats.ps_iKills = 2;
  m_appl[1]->m_psLevelStats.ps_iScore = 500;
  At(10.0);  // the game time
  for (const Case &c : acCases) {
    _pNetwork->ClearSessionProperties();
    if (std::string(c.strKind) == "cooperative") Cooperative();
    if (std::string(c.strKind) == "frag match") FragMatch();
    _pNetwork->SetSessionINDEX(SP_TIME_LIMIT, c.iTimeLimit);
    _pNetwork->SetSessionINDEX(SP_FRAG_LIMIT, c.iFragLimit);
    _pNetwork->SetSessionINDEX(SP_SCORE_LIMIT, c.iScoreLimit);
    CDrawPort dp(1024, 768);
    const std::vector<CRecordedCall> acInfo = Calls(Draw(dp), "PutText");
    // The slashes of the rows come first.
    ASSERT_EQ(acInfo.size(), c.strText != nullptr ? 3u : 2u) << c.strKind;
    if (c.strText == nullptr) continue;
    EXPECT_EQ(acInfo[2].strText, c.strText) << c.strKind;
    EXPECT_EQ(acInfo[2].afArgs[0], 8) << c.strKind;   // 5 of 640
    EXPECT_EQ(acInfo[2].afArgs[1], 76) << c.strKind;  // 48 of 640
    EXPECT_FLOAT_EQ(acInfo[2].afArgs[2], 1.3f * 0.8f) << c.strKind;
    EXPECT_EQ(acInfo[2].ulColor, 0xFFFFFFFF) << c.strKind;
  }
  // A time limit long passed shows no time left; the setting turns the block off.
  _pNetwork->ClearSessionProperties();
  _pNetwork->SetSessionINDEX(SP_TIME_LIMIT, 1);
  At(75.0);
  EXPECT_EQ(Calls(Draw(), "PutText").back().strText, "^cFFFFFFTIME LEFT: 00:00\n");
  hud_bShowMatchInfo = 0;
  EXPECT_EQ(Calls(Draw(), "PutText").size(), 2u);
}

// A HUD drawn for a player no longer in a slot finds nobody: the whole limit is left.
TEST_F(HudPlayerListTest, MatchInformationWithNobodyListedLeavesTheWholeLimit) {
  FragMatch();
  _pNetwork->SetSessionINDEX(SP_FRAG_LIMIT, 10);
  _pNetwork->SetSessionINDEX(SP_SCORE_LIMIT, 20);
  _pNetwork->SetPlayerEntity(0, nullptr);
  _hsStandings = HudStandings{.hs_iScoreSum = 5};
  const std::vector<CRecordedCall> ac = Draw();
  EXPECT_TRUE(Calls(ac, "PutTextR").empty());
  const std::vector<CRecordedCall> acInfo = Calls(ac, "PutText");
  ASSERT_EQ(acInfo.size(), 1u);
  EXPECT_EQ(acInfo[0].strText, "^cFFFFFFFRAGS LEFT: 10\n^cFFFFFFSCORE LEFT: 20\n");
  EXPECT_EQ(_hsStandings.hs_iScoreSum, 0);
}

// The latency in whole milliseconds at the bottom-right corner, in any game kind, single play too.
TEST_F(HudPlayerListTest, TheLatencyReadoutShowsInEveryGameKind) {
  struct Case {
    const char *strKind;
    PIX pixWidth;
    FLOAT tmLatency;
    const char *strText;
  } const acCases[] = {
      {"single play", 640, 0.05f, "  50ms"},
      {"cooperative", 640, 0.0f, "   0ms"},
      {"frag match", 1280, 1.23456f, "1235ms"},
  };
  Players({{.strName = "Ava"}});
  for (const Case &c : acCases) {
    _pNetwork->ClearSessionProperties();
    if (std::string(c.strKind) == "single play") SinglePlay();
    if (std::string(c.strKind) == "cooperative") Cooperative();
    if (std::string(c.strKind) == "frag match") FragMatch();
    m_ppl->m_tmLatency = c.tmLatency;
    hud_bShowLatency = 1;
    CDrawPort dp(c.pixWidth, c.pixWidth * 3 / 4);
    const std::vector<CRecordedCall> acTexts = Calls(Draw(dp), "PutTextR");
    ASSERT_FALSE(acTexts.empty()) << c.strKind;
    const CRecordedCall &cl = acTexts.back();
    const FLOAT ts = (c.pixWidth / 640.0f + 1) * 0.5f;
    EXPECT_EQ(cl.strText, c.strText) << c.strKind;
    EXPECT_EQ(cl.afArgs[0], c.pixWidth) << c.strKind;
    EXPECT_EQ(cl.afArgs[1], dp.GetHeight() - (PIX)(_pfdDisplayFont->GetHeight() * ts + ts + 1)) << c.strKind;
    EXPECT_FLOAT_EQ(cl.afArgs[2], ts) << c.strKind;
    EXPECT_EQ(cl.ulColor, 0xFFFFFFFF) << c.strKind;
    hud_bShowLatency = 0;
    EXPECT_EQ(Calls(Draw(dp), "PutTextR").size(), acTexts.size() - 1) << c.strKind;
  }
}

// Single play has neither the list nor the match information; the display font is left variable-width
// for the score boxes after a pass that fixed it.
TEST_F(HudPlayerListTest, SinglePlayHasNoListAndTheFontIsLeftVariable) {
  Players({{.strName = "Ava", .iScore = 10}});
  SinglePlay();
  _pNetwork->SetSessionINDEX(SP_TIME_LIMIT, 1);
  _hsStandings = HudStandings{.hs_iScoreSum = 77};
  const std::vector<CRecordedCall> ac = Draw();
  EXPECT_TRUE(Calls(ac, "PutTextR").empty());
  EXPECT_TRUE(Calls(ac, "PutText").empty());
  EXPECT_EQ(_hsStandings.hs_iScoreSum, 77);

  _pNetwork->ClearSessionProperties();
  _pNetwork->SetSessionINDEX(SP_TIME_LIMIT, 1);
  hud_bShowLatency = 1;
  EXPECT_EQ(Calls(Draw(), "PutText").size(), 2u);
  EXPECT_FALSE(_pfdDisplayFont->IsFixedWidth());
}

// The statistics texts list the players in the table's order.
TEST_F(HudPlayerListTest, TheStatisticsTableFollowsTheSortedPlayers) {
  FragMatch();
  Players({{.strName = "Ava", .iFrags = 1}, {.strName = "dora", .iFrags = 3}, {.strName = "Cleo", .iFrags = 3, .iDeaths = 5}});
  for (INDEX i = 0; i < 3; i++) m_appl[i]->m_psLevelStats.ps_iKills = m_appl[i]->m_psGameStats.ps_iKills;
  CTString strStats;
  m_ppl->GetDetailStatsDM(strStats);
  const std::string str = strStats.c_str();
  const size_t iDora = str.find("dora"), iCleo = str.find("Cleo"), iAva = str.find("Ava");
  ASSERT_NE(iAva, std::string::npos);
  EXPECT_LT(iDora, iCleo);
  EXPECT_LT(iCleo, iAva);
}
