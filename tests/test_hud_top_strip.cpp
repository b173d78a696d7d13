// The top strip of a player's HUD: the oxygen gauge while the player holds its breath, the boss gauge
// of a boss or a counted group, the score boxes by game kind, the high score and the message inbox with
// its slide-in. The strip is drawn at half the HUD's size: one unit 16, half unit 8, advance 18, row 20.
#include "HudHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/EnemyCounter.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/View/HudTopStrip.h>
#include <optional>

namespace {

constexpr const char *OXYGEN = "TexturesMP\\Interface\\Oxygen-2.tex";
constexpr const char *HEALTH = "TexturesMP\\Interface\\HSuper.tex";
constexpr const char *SCORE = "TexturesMP\\Interface\\IBead.tex";
constexpr const char *SECOND_SCORE = "TexturesMP\\Interface\\ISkull.tex";
constexpr const char *HIGH_SCORE = "TexturesMP\\Interface\\IHiScore.tex";
constexpr const char *MESSAGE = "TexturesMP\\Interface\\IMessage.tex";
constexpr COLOR BLINKED = 0x1F1F1F00;

// The strip's units at the HUD's full size (hud_fScaling 1).
constexpr FLOAT UNIT = 16, HALF = 8, ADVANCE = 18, ROW = 20;
constexpr FLOAT GAUGE_ROW = 6 + UNIT + ROW;
FLOAT CharUnit() { return (FLOAT)(_fdNumbersFont.GetWidth() + _fdNumbersFont.GetCharSpacing() + 1) * 0.5f; }

// The centre of a 64-pixel image drawn at the strip's size.
FLOAT CentreX(const CRecordedCall &c) { return (c.afArgs[0] + c.afArgs[2]) / 2; }
FLOAT CentreY(const CRecordedCall &c) { return (c.afArgs[1] + c.afArgs[3]) / 2; }

}  // namespace

class HudTopStripTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    hud_bShowMessages = 1;
    hud_bShowMatchInfo = 1;
    _hsStandings = HudStandings();
  }
  void TearDown() override {
    hud_bShowMessages = 1;
    hud_bShowMatchInfo = 1;
    _hsStandings = HudStandings();
    HudTest::TearDown();
  }

  void Breath(TIME tmLeft) { m_ppl->en_tmLastBreathed = _pTimer->CurrentTick() - (m_ppl->en_tmMaxHoldBreath - tmLeft); }

  static void Game(BOOL bSingle, BOOL bCooperative, BOOL bFrags) {
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, bSingle);
    _pNetwork->SetSessionINDEX(SP_COOPERATIVE, bCooperative);
    _pNetwork->SetSessionINDEX(SP_USE_FRAGS, bFrags);
  }
  static void SinglePlay() { Game(TRUE, TRUE, FALSE); }

  // The gauges' fills: the top strip's, above the inventory at the bottom.
  static std::vector<CRecordedCall> TopFills(const std::vector<CRecordedCall> &ac) {
    std::vector<CRecordedCall> acFound;
    for (const CRecordedCall &c : Calls(ac, "Fill")) {
      if (c.afArgs[1] < 240) acFound.push_back(c);
    }
    return acFound;
  }
  static std::optional<CRecordedCall> Text(const std::vector<CRecordedCall> &ac, FLOAT fY, FLOAT fX) {
    for (const CRecordedCall &c : Texts(ac)) {
      if (c.afArgs[1] == fY && c.afArgs[0] == fX) return c;
    }
    return std::nullopt;
  }

  CMusicHolder *Holder() {
    auto *pmh = static_cast<CMusicHolder *>(Create("Classes\\MusicHolder.ecl"));
    m_ppl->m_penMusicHolder = pmh;
    return pmh;
  }
  CEnemyBase *Boss(FLOAT fHealth, FLOAT fMaxHealth, BOOL bAlive = TRUE) {
    const CPlacement3D pl(FLOAT3D(5, 0, 5), ANGLE3D(0, 0, 0));
    auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", pl));
    pen->m_bBoss = TRUE;
    pen->SetHealth(fHealth);
    pen->m_fMaxHealth = fMaxHealth;
    if (bAlive) pen->en_ulFlags |= ENF_ALIVE;
    return pen;
  }
  CEnemyCounter *Counter(INDEX iCountStart, INDEX iCount) {
    auto *pen = static_cast<CEnemyCounter *>(Create("Classes\\EnemyCounter.ecl"));
    pen->m_iCountFrom = iCountStart;
    pen->m_iCount = iCount;
    return pen;
  }
};

// Breath left of 30 s shows the gauge; it is read against 30 s and blinks from an eighth of it down.
TEST_F(HudTopStripTest, OxygenGaugeFollowsTheBreathLeft) {
  struct Case {
    const char *strName;
    TIME tmLeft;
    BOOL bConnected, bAlive;
    INDEX iWidth;   // of the fill; -1 for no gauge
    COLOR colFill;
    COLOR colImage;  // in the odd quarter second
  } const acCases[] = {
      {"plenty of breath", 45, TRUE, TRUE, -1, 0, 0},
      {"just enough", 30, TRUE, TRUE, -1, 0, 0},
      {"two thirds", 20, TRUE, TRUE, 41, HUD_COL_HIGH, HUD_COL_WHITE},
      {"five seconds", 5, TRUE, TRUE, 10, HUD_COL_RED, HUD_COL_WHITE},
      {"blinking", 3.75, TRUE, TRUE, 7, HUD_COL_RED, BLINKED},
      {"out of breath", -4, TRUE, TRUE, 0, HUD_COL_RED, BLINKED},
      {"not connected", 5, FALSE, TRUE, -1, 0, 0},
      {"dead", 5, TRUE, FALSE, -1, 0, 0},
  };
  At(10.25);
  for (const Case &c : acCases) {
    Breath(c.tmLeft);
    m_ppl->m_ulPlayerFlags &= ~PLF_NOTCONNECTED;
    if (!c.bConnected) m_ppl->m_ulPlayerFlags |= PLF_NOTCONNECTED;
    m_ppl->en_ulFlags &= ~ENF_ALIVE;
    if (c.bAlive) m_ppl->en_ulFlags |= ENF_ALIVE;
    const std::vector<CRecordedCall> ac = Draw();
    const std::vector<CRecordedCall> acImages = Images(ac, OXYGEN);
    const std::vector<CRecordedCall> acFills = TopFills(ac);
    if (c.iWidth < 0) {
      EXPECT_TRUE(acImages.empty()) << c.strName;
      EXPECT_TRUE(acFills.empty()) << c.strName;
      continue;
    }
    ASSERT_EQ(acImages.size(), 1u) << c.strName;
    EXPECT_EQ(CentreX(acImages[0]), 280) << c.strName;
    EXPECT_EQ(CentreY(acImages[0]), GAUGE_ROW) << c.strName;
    EXPECT_EQ(acImages[0].ulColor, c.colImage | ALPHA) << c.strName;
    ASSERT_EQ(acFills.size(), 1u) << c.strName;
    // Left-anchored in the box 4 units wide beside the icon: centre 280 + 32 + 18 - 8 = 322.
    const INDEX iFull = (INDEX)(4 * UNIT * 0.975f);
    EXPECT_EQ(acFills[0].afArgs[0], 322 - iFull / 2) << c.strName;
    EXPECT_EQ(acFills[0].afArgs[1], GAUGE_ROW - (INDEX)(UNIT * 0.9375f) / 2) << c.strName;
    EXPECT_EQ(acFills[0].afArgs[2], c.iWidth) << c.strName;
    EXPECT_EQ(acFills[0].ulColor, c.colFill | ALPHA) << c.strName;
  }
}

// The gauge of a fight: a counting enemy counter's share left wins over the boss's health; nothing to
// measure against (a maximum or a start of none) shows no gauge instead of dividing by it.
TEST_F(HudTopStripTest, BossGaugeShowsTheCounterOrTheBoss) {
  struct Case {
    const char *strName;
    BOOL bBoss;
    FLOAT fHealth, fMaxHealth;
    BOOL bAlive;
    BOOL bCounter;
    INDEX iCountStart, iCount;
    FLOAT fRatio;  // 0: no gauge
    COLOR col;
  } const acCases[] = {
      {"boss at three quarters", TRUE, 150, 200, TRUE, FALSE, 0, 0, 0.75f, HUD_COL_OVERFULL},
      {"boss at a quarter", TRUE, 50, 200, TRUE, FALSE, 0, 0, 0.25f, HUD_COL_HIGH},
      {"boss nearly dead", TRUE, 10, 200, TRUE, FALSE, 0, 0, 0.05f, HUD_COL_RED},
      {"dead boss", TRUE, 0, 200, FALSE, FALSE, 0, 0, 0, 0},
      {"boss without a maximum", TRUE, 50, 0, TRUE, FALSE, 0, 0, 0, 0},
      {"boss not yet set up", TRUE, 50, -1, TRUE, FALSE, 0, 0, 0, 0},
      {"counter over the boss", TRUE, 150, 200, TRUE, TRUE, 4, 1, 0.25f, HUD_COL_HIGH},
      // In whole numbers a third would be none, and the gauge would show only empty or full.
      {"a third of the group", FALSE, 0, 0, FALSE, TRUE, 3, 1, 1.0f / 3, HUD_COL_HIGH},
      {"the group whole", FALSE, 0, 0, FALSE, TRUE, 3, 3, 1, HUD_COL_OVERFULL},
      {"count start of none", FALSE, 0, 0, FALSE, TRUE, 0, 2, 0, 0},
      {"count start below none", TRUE, 150, 200, TRUE, TRUE, -3, 2, 0, 0},
      {"counter done, boss fights on", TRUE, 150, 200, TRUE, TRUE, 4, 0, 0.75f, HUD_COL_OVERFULL},
      {"counter not started", FALSE, 0, 0, FALSE, TRUE, 4, -1, 0, 0},
  };
  CMusicHolder *pmh = Holder();
  for (const Case &c : acCases) {
    pmh->m_penBoss = c.bBoss ? Boss(c.fHealth, c.fMaxHealth, c.bAlive) : nullptr;
    pmh->m_penCounter = c.bCounter ? Counter(c.iCountStart, c.iCount) : nullptr;
    const std::vector<CRecordedCall> ac = Draw();
    const std::vector<CRecordedCall> acFills = TopFills(ac);
    const std::vector<CRecordedCall> acImages = Images(ac, HEALTH);
    // The health block's own image is always there, at the bottom.
    if (c.fRatio == 0) {
      EXPECT_TRUE(acFills.empty()) << c.strName;
      EXPECT_EQ(acImages.size(), 1u) << c.strName;
      continue;
    }
    ASSERT_EQ(acFills.size(), 1u) << c.strName;
    const INDEX iFull = (INDEX)(16 * UNIT * 0.995f);
    // Centre 184 + 128 + 18 - 8 = 322.
    EXPECT_EQ(acFills[0].afArgs[0], 322 - iFull / 2) << c.strName;
    EXPECT_EQ(acFills[0].afArgs[2], (INDEX)((FLOAT)iFull * c.fRatio)) << c.strName;
    EXPECT_EQ(acFills[0].ulColor, c.col | ALPHA) << c.strName;
    ASSERT_EQ(acImages.size(), 2u) << c.strName;
    EXPECT_EQ(CentreX(acImages[1]), 184) << c.strName;
    EXPECT_EQ(CentreY(acImages[1]), GAUGE_ROW) << c.strName;
    EXPECT_EQ(acImages[1].ulColor, HUD_COL_WHITE | ALPHA) << c.strName;
  }
  // A player without a music holder has no fight to show.
  m_ppl->m_penMusicHolder = nullptr;
  EXPECT_TRUE(TopFills(Draw()).empty());
}

TEST_F(HudTopStripTest, TheOxygenGaugeMovesTheBossGaugeARowDown) {
  Holder()->m_penBoss = Boss(100, 200);
  const FLOAT fGaugeTop = GAUGE_ROW - (INDEX)(UNIT * 0.9375f) / 2;
  std::vector<CRecordedCall> acFills = TopFills(Draw());
  ASSERT_EQ(acFills.size(), 1u);
  EXPECT_EQ(acFills[0].afArgs[1], fGaugeTop);

  Breath(10);
  acFills = TopFills(Draw());
  ASSERT_EQ(acFills.size(), 2u);
  EXPECT_EQ(acFills[0].afArgs[1], fGaugeTop);        // oxygen
  EXPECT_EQ(acFills[1].afArgs[1], fGaugeTop + ROW);  // boss

  // Back on air, the next pass puts it back.
  Breath(60);
  acFills = TopFills(Draw());
  ASSERT_EQ(acFills.size(), 1u);
  EXPECT_EQ(acFills[0].afArgs[1], fGaugeTop);
}

// The road of a level: the group's counter counts its enemies' deaths, and the gauge goes down with it
// until the counter leaves the holder's slot.
TEST_F(HudTopStripTest, AGroupCountedDownEmptiesTheGauge) {
  // The world's own time, which its ticks go on from.
  _pTimer->tm_iTick = 0;
  auto *pmh = static_cast<CMusicHolder *>(Create("Classes\\MusicHolder.ecl"));
  pmh->Initialize();
  auto *penCounter = static_cast<CEnemyCounter *>(Create("Classes\\EnemyCounter.ecl"));
  penCounter->m_iCountFrom = 3;
  penCounter->Initialize();
  Ticks(3);
  m_ppl->FindMusicHolder();
  ASSERT_EQ(m_ppl->m_penMusicHolder, pmh);
  const INDEX iFull = (INDEX)(16 * UNIT * 0.995f);
  for (INDEX iWidth : {(INDEX)(iFull * 2.0f / 3), (INDEX)(iFull * 1.0f / 3), -1}) {
    penCounter->SendEvent(ETrigger());
    Tick();
    const std::vector<CRecordedCall> acFills = TopFills(Draw());
    if (iWidth < 0) {
      EXPECT_TRUE(acFills.empty());
      EXPECT_EQ(pmh->m_penCounter, nullptr);
    } else {
      ASSERT_EQ(acFills.size(), 1u) << iWidth;
      EXPECT_EQ(acFills[0].afArgs[2], iWidth);
    }
  }
}

// The score boxes at the top left by game kind: what the boxes hold, how wide they are, and whose
// colours they take (the standings the player list finds in the same pass, or the HUD's own).
TEST_F(HudTopStripTest, ScoreBoxesByGameKind) {
  struct Case {
    const char *strName;
    BOOL bSingle, bCooperative, bFrags;
    INDEX bShowMatchInfo;
    INDEX ctChars;
    const char *strFirst;
    COLOR colFirst;
    const char *strSecond;  // none: no second box
    COLOR colSecond;
  } const acCases[] = {
      {"score match", FALSE, FALSE, FALSE, 1, 8, "1200", HUD_COL_WHITE, "75", HUD_COL_GREY},
      {"frag match", FALSE, FALSE, TRUE, 1, 8, "7", HUD_COL_GREY, "3", HUD_COL_WHITE},
      {"frag match without match information", FALSE, FALSE, TRUE, 0, 4, "7", HUD_COL_GREY, "3", HUD_COL_WHITE},
      {"score match without match information", FALSE, FALSE, FALSE, 0, 8, "1200", HUD_COL_WHITE, "75", HUD_COL_GREY},
      {"cooperative", FALSE, TRUE, FALSE, 1, 8, "1500", HUD_COL_WHITE, nullptr, 0},
      {"single play", TRUE, TRUE, FALSE, 1, 8, "1200", HUD_COL_HUD, nullptr, 0},
  };
  m_ppl->m_psGameStats.ps_iScore = 1200;
  m_ppl->m_iMana = 75;
  m_ppl->m_psGameStats.ps_iKills = 7;
  m_ppl->m_psGameStats.ps_iDeaths = 3;
  // A second player who leads in mana and frags, as the player list finds him.
  CPlayer *pplOther = Join(FLOAT3D(4, 0, 0), 1, FALSE, "Bo");
  pplOther->m_psGameStats.ps_iScore = 300;
  pplOther->m_iMana = 90;
  pplOther->m_psGameStats.ps_iKills = 9;
  pplOther->m_psGameStats.ps_iDeaths = 1;
  for (const Case &c : acCases) {
    Game(c.bSingle, c.bCooperative, c.bFrags);
    hud_bShowMatchInfo = c.bShowMatchInfo;
    _hsStandings = HudStandings{.hs_colScore = HUD_COL_WHITE,
                                .hs_colMana = HUD_COL_GREY,
                                .hs_colFrags = HUD_COL_GREY,
                                .hs_colDeaths = HUD_COL_WHITE,
                                .hs_iScoreSum = 1500};
    const std::vector<CRecordedCall> ac = Draw();
    const FLOAT fBox = 6 + HALF + CharUnit() * (FLOAT)c.ctChars / 2 + ADVANCE - HALF;
    const std::optional<CRecordedCall> ocFirst = Text(ac, 6 + HALF, (FLOAT)(INDEX)fBox);
    ASSERT_TRUE(ocFirst.has_value()) << c.strName;
    EXPECT_EQ(ocFirst->strText, c.strFirst) << c.strName;
    EXPECT_EQ(ocFirst->ulColor, c.colFirst | ALPHA) << c.strName;
    const std::vector<CRecordedCall> acScore = Images(ac, SCORE);
    ASSERT_EQ(acScore.size(), 1u) << c.strName;
    EXPECT_EQ(CentreX(acScore[0]), 6 + HALF) << c.strName;
    EXPECT_EQ(CentreY(acScore[0]), 6 + HALF) << c.strName;

    const std::optional<CRecordedCall> ocSecond = Text(ac, 6 + ROW + HALF, (FLOAT)(INDEX)fBox);
    const std::vector<CRecordedCall> acSecond = Images(ac, SECOND_SCORE);
    if (c.strSecond == nullptr) {
      EXPECT_FALSE(ocSecond.has_value()) << c.strName;
      EXPECT_TRUE(acSecond.empty()) << c.strName;
      continue;
    }
    ASSERT_TRUE(ocSecond.has_value()) << c.strName;
    EXPECT_EQ(ocSecond->strText, c.strSecond) << c.strName;
    EXPECT_EQ(ocSecond->ulColor, c.colSecond | ALPHA) << c.strName;
    ASSERT_EQ(acSecond.size(), 1u) << c.strName;
    EXPECT_EQ(CentreY(acSecond[0]), 6 + ROW + HALF) << c.strName;
  }
}

// The high score at the top centre, in single play and cooperative games only: red while the game's
// score beats it; else in the high colour of the last value colours of the pass.
TEST_F(HudTopStripTest, HighScoreShowsTheBetterOfTheTwo) {
  struct Case {
    const char *strName;
    BOOL bSingle, bCooperative;
    INDEX iScore, iHighScore;
    BOOL bBoss;
    const char *strText;  // none: not drawn
    COLOR col;
  } const acCases[] = {
      {"beaten", TRUE, TRUE, 1200, 1000, FALSE, "1200", HUD_COL_RED},
      {"not reached", TRUE, TRUE, 800, 1000, FALSE, "1000", HUD_COL_HIGH},
      {"equalled", TRUE, TRUE, 1000, 1000, FALSE, "1000", HUD_COL_HIGH},
      {"beaten in a boss fight", TRUE, TRUE, 1200, 1000, TRUE, "1200", HUD_COL_RED},
      {"not reached in a boss fight", TRUE, TRUE, 800, 1000, TRUE, "1000", HUD_COL_OVERFULL},
      {"cooperative", FALSE, TRUE, 800, 1000, FALSE, "1000", HUD_COL_HIGH},
      {"score match", FALSE, FALSE, 1200, 1000, FALSE, nullptr, 0},
  };
  CMusicHolder *pmh = Holder();
  const FLOAT fBoxWidth = CharUnit() * 8;
  const FLOAT fCol = 320 - UNIT - fBoxWidth / 2;
  const FLOAT fBox = fCol + fBoxWidth / 2 + ADVANCE - HALF;
  for (const Case &c : acCases) {
    Game(c.bSingle, c.bCooperative, FALSE);
    m_ppl->m_psGameStats.ps_iScore = c.iScore;
    m_ppl->m_iHighScore = c.iHighScore;
    pmh->m_penBoss = c.bBoss ? Boss(100, 200) : nullptr;
    const std::vector<CRecordedCall> ac = Draw();
    const std::optional<CRecordedCall> oc = Text(ac, 6 + HALF, (FLOAT)(INDEX)fBox);
    const std::vector<CRecordedCall> acImages = Images(ac, HIGH_SCORE);
    if (c.strText == nullptr) {
      EXPECT_FALSE(oc.has_value()) << c.strName;
      EXPECT_TRUE(acImages.empty()) << c.strName;
      continue;
    }
    ASSERT_TRUE(oc.has_value()) << c.strName;
    EXPECT_EQ(oc->strText, c.strText) << c.strName;
    EXPECT_EQ(oc->ulColor, c.col | ALPHA) << c.strName;
    ASSERT_EQ(acImages.size(), 1u) << c.strName;
    EXPECT_FLOAT_EQ(CentreX(acImages[0]), fCol) << c.strName;
  }
}

// The inbox at the top right: in single play a new message's box slides towards the middle and lights
// up for three seconds; a cooperative game shows it at rest.
TEST_F(HudTopStripTest, MessageInboxSlidesInANewMessage) {
  struct Case {
    const char *strName;
    BOOL bSingle;
    TIME tmSinceArrival;
    FLOAT fRatio;  // of the slide
  } const acCases[] = {
      {"arriving", TRUE, 0.25, 0.5f},
      {"arrived", TRUE, 1.0, 1.0f},
      {"still there", TRUE, 2.5, 1.0f},
      {"leaving", TRUE, 2.75, 0.5f},
      {"back in place", TRUE, 3.5, 0.0f},
      {"cooperative", FALSE, 1.0, 0.0f},
  };
  m_ppl->m_iUnreadMessages = 2;
  const FLOAT fRestCol = 634 - HALF - ADVANCE - CharUnit() * 4;
  for (const Case &c : acCases) {
    Game(c.bSingle, TRUE, FALSE);
    At(20.0);
    m_ppl->m_tmInboxAnimStart = (FLOAT)(20.0 - c.tmSinceArrival);
    const std::vector<CRecordedCall> ac = Draw();
    const std::vector<CRecordedCall> acImages = Images(ac, MESSAGE);
    ASSERT_EQ(acImages.size(), 1u) << c.strName;
    const FLOAT fCol = fRestCol - ADVANCE * 15 * c.fRatio;
    const FLOAT fRow = 6 + HALF + ADVANCE * 5 * c.fRatio;
    EXPECT_FLOAT_EQ(CentreX(acImages[0]), fCol) << c.strName;
    EXPECT_FLOAT_EQ(CentreY(acImages[0]), fRow) << c.strName;
    const FLOAT fBox = fCol + CharUnit() * 2 + ADVANCE - HALF;
    const std::optional<CRecordedCall> oc = Text(ac, (FLOAT)(INDEX)fRow, (FLOAT)(INDEX)fBox);
    ASSERT_TRUE(oc.has_value()) << c.strName;
    EXPECT_EQ(oc->strText, "2") << c.strName;
    EXPECT_EQ(oc->ulColor, LerpColor(HUD_COL_HUD, 0xFFFFFFFF, c.fRatio) | ALPHA) << c.strName;
  }
}

// The message image blinks for as long as unread messages remain; without any, or with the inbox off,
// or in a match, there is no inbox.
TEST_F(HudTopStripTest, MessageInboxOnlyWithUnreadMessages) {
  SinglePlay();
  m_ppl->m_iUnreadMessages = 1;
  At(20.0);
  std::vector<CRecordedCall> acImages = Images(Draw(), MESSAGE);
  ASSERT_EQ(acImages.size(), 1u);
  EXPECT_EQ(acImages[0].ulColor, HUD_COL_WHITE | ALPHA);
  At(20.25);
  acImages = Images(Draw(), MESSAGE);
  ASSERT_EQ(acImages.size(), 1u);
  EXPECT_EQ(acImages[0].ulColor, BLINKED | ALPHA);

  struct Case {
    const char *strName;
    INDEX ctUnread;
    INDEX bShowMessages;
    BOOL bSingle, bCooperative, bFrags;
  } const acCases[] = {
      {"all read", 0, 1, TRUE, TRUE, FALSE},
      {"inbox off", 1, 0, TRUE, TRUE, FALSE},
      {"score match", 1, 1, FALSE, FALSE, FALSE},
      {"frag match", 1, 1, FALSE, FALSE, TRUE},
  };
  for (const Case &c : acCases) {
    m_ppl->m_iUnreadMessages = c.ctUnread;
    hud_bShowMessages = c.bShowMessages;
    Game(c.bSingle, c.bCooperative, c.bFrags);
    EXPECT_TRUE(Images(Draw(), MESSAGE).empty()) << c.strName;
  }
}
