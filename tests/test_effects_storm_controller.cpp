// The storm controller as a level uses it: what it hands the world settings controller at its set-up and
// at each start and stop, the lightnings it strikes (the leading run of its pointers, picked from IRnd's
// unsigned remainder), when the strikes come after EStart and after EEnvironmentStart, the period as the
// power ramps up, the strike put off by EEnvironmentStop, a save during a storm, and its row of the host's
// catalogue.
#include "HostCatalogue.h"
#include "StormHarness.h"
#include <Vorlund/Effects/StormController.h>
#include <algorithm>
#include <cfloat>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using namespace storm_test;
using S = CStormController;
constexpr FLOAT ENDLESS = 1000000.0f;

class StormControllerTest : public StormTest {
protected:
  CWorldSettingsController *m_pwsc = nullptr;
  CEntity *m_penTarget = nullptr;
  std::vector<ULONG> m_aulLightnings;  // by ID: a loaded world has entities of its own
  void SetUp() override {
    StormTest::SetUp();
    m_pwsc = Controller();
    m_penTarget = Marker(FLOAT3D(0, 0, -20));
  }
  // Lightnings ready to strike, as many as asked for.
  void MakeLightnings(INDEX ct) {
    for (INDEX i = 0; i < ct; i++) {
      CLightning *pli = Lightning(FLOAT3D((FLOAT)i, 30, -20), [&](CLightning &li) { li.m_penTarget = m_penTarget; });
      m_aulLightnings.push_back(pli->en_ulID);
    }
  }
  CEntity *Li(size_t i) const { return m_pwo->EntityFromID(m_aulLightnings[i]); }
  // A storm as the level gives it, past its set-up's wait; by default over all the lightnings made.
  template <class Setup> S *Storm(Setup &&setup) {
    S *ps = CreateStarted<S>("Classes\\StormController.ecl", CPlacement3D(FLOAT3D(0, 5, 0), ANGLE3D(0, 0, 0)),
                             [&](S &s) {
                               for (size_t i = 0; i < m_aulLightnings.size(); i++) s.m_apenLightnings[i] = Li(i);
                               setup(s);
                             });
    RunSeconds(0.2f);
    return ps;
  }
  S *Storm() {
    return Storm([](S &) {});
  }
  static size_t EventMark() { return _pRecorder->rec_aeEvents.size(); }
  // The lightnings struck from a mark on, by their place in the storm's list (0 for "Lightning 1"), with
  // the tick of each.
  std::vector<std::pair<INDEX, INDEX>> Struck(size_t iFrom) const {
    std::vector<std::pair<INDEX, INDEX>> aStruck;
    for (size_t i = iFrom; i < _pRecorder->rec_aeEvents.size(); i++) {
      const CRecordedEvent &ev = _pRecorder->rec_aeEvents[i];
      if (ev.slCode != ETrigger::Code) continue;
      for (size_t iLi = 0; iLi < m_aulLightnings.size(); iLi++) {
        if (ev.slReceiver == (SLONG)m_aulLightnings[iLi]) aStruck.push_back({(INDEX)iLi, ev.iTick});
      }
    }
    return aStruck;
  }
  // Ticks one at a time until the next strike, at most the time given; the tick of the strike, or -1.
  INDEX RunToStrike(FLOAT tmAtMost) {
    const size_t iFrom = EventMark();
    for (INDEX i = 0; i < (INDEX)std::lround(tmAtMost / CTimer::TickQuantum); i++) {
      m_pwo->RunTicks(1);
      if (!Struck(iFrom).empty()) return _pTimer->tm_iTick;
    }
    return -1;
  }
};

class HostStormController : public host_test::CatalogueHost {};

// ---- set-up

TEST_F(StormControllerTest, TheSetUpHandsTheControllerTheColoursAndFadeTimes) {
  S *ps = Storm([](S &s) {
    s.m_colBlendStart = 0x10203040u;
    s.m_colBlendStop = 0x50607080u;
    s.m_colShadeStart = 0x90A0B0C0u;
    s.m_colShadeStop = 0xD0E0F0FFu;
    s.m_tmStormAppear = 4.0f;
    s.m_tmStormDisappear = 6.0f;
  });
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(m_pwsc->m_colSkyBlendFrom, 0x10203040u);
  EXPECT_EQ(m_pwsc->m_colSkyBlendTo, 0x50607080u);
  EXPECT_EQ(m_pwsc->m_colSkyShadeFrom, 0x90A0B0C0u);
  EXPECT_EQ(m_pwsc->m_colSkyShadeTo, 0xD0E0F0FFu);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormFadeIn, 4.0f);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormFadeOut, 6.0f);
  EXPECT_FALSE(ps->m_bStormActive);
  EXPECT_EQ(ps->m_penWSC.ep_pen, m_pwsc);
  EXPECT_EQ(ps->GetRenderType(), RT_EDITORMODEL);
}

// A pointer to an entity of another class is reported and cleared; the run then ends there.
TEST_F(StormControllerTest, ALightningOfAnotherClassIsReportedAndCleared) {
  MakeLightnings(2);
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  S *ps = Storm([&](S &s) {
    s.m_apenLightnings[1] = m_penTarget;
    s.m_apenLightnings[2] = Li(1);
  });
  ASSERT_NE(ps, nullptr);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
  EXPECT_EQ(_pRecorder->rec_astrWarnings.back(), "Target 'Marker' is not of class Lightning!");
  EXPECT_EQ(ps->m_apenLightnings[1], nullptr);
  EXPECT_EQ(ps->m_apenLightnings[2].ep_pen, Li(1));
  EXPECT_EQ(ps->CountStormLightnings(), 1);
}

// Without the controller nothing starts, and nothing is said.
TEST_F(StormControllerTest, WithoutTheControllerTheStormIsInert) {
  vl::DerivedOf<CBackgroundViewer>(m_pwo->GetBackgroundViewer())->m_penWorldSettingsController = nullptr;
  MakeLightnings(1);
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  S *ps = Storm();
  ASSERT_NE(ps, nullptr);
  const size_t iFrom = EventMark();
  Send(ps, EEnvironmentStart());
  Send(ps, EStart());
  RunSeconds(5.0f);
  EXPECT_FALSE(ps->m_bStormActive);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormBegin, 99999.0f);
  EXPECT_TRUE(Struck(iFrom).empty());
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings);
}

// ---- which lightning

// Only the leading run of set pointers is struck: a gap ends it.
TEST_F(StormControllerTest, OnlyTheLeadingRunOfLightningsIsStruck) {
  const struct {
    const char *strCase;
    INDEX ctSet;   // pointers set, from the first
    INDEX iEmpty;  // the one of them left empty, -1 for none
    INDEX ctRun;
  } aCases[] = {
    {.strCase = "1 to 3 of 20, 4 empty", .ctSet = 20, .iEmpty = 3, .ctRun = 3},
    {.strCase = "1 to 19, 20 empty", .ctSet = 19, .iEmpty = -1, .ctRun = 19},
    {.strCase = "all 20", .ctSet = 20, .iEmpty = -1, .ctRun = 20},
  };
  MakeLightnings(20);
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    S *ps = Storm([&](S &s) {
      for (INDEX i = 0; i < S::ctLightnings; i++) s.m_apenLightnings[i] = i < c.ctSet && i != c.iEmpty ? Li(i) : nullptr;
      s.m_tmMinLightningPeriod = 0.1f;
      s.m_tmMaxLightningPeriod = 0.1f;
    });
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->CountStormLightnings(), c.ctRun);
    const size_t iFrom = EventMark();
    Send(ps, EEnvironmentStart());
    RunSeconds(2.0f + 0.15f * 120);
    Send(ps, EStop());
    RunSeconds(1.0f);
    std::set<INDEX> setStruck;
    for (const auto &[iLi, iTick] : Struck(iFrom)) setStruck.insert(iLi);
    ASSERT_FALSE(setStruck.empty());
    EXPECT_LT(*setStruck.rbegin(), c.ctRun);
    EXPECT_GE(setStruck.size(), (size_t)std::min<INDEX>(c.ctRun, 3));
    ps->Destroy();
    RunSeconds(4.0f);
  }
}

// The pick is IRnd's remainder on the unsigned value, its largest included.
TEST_F(StormControllerTest, TheLightningIsPickedFromTheUnsignedRemainder) {
  const struct {
    INDEX ctRun;
    ULONG ulDrawn;
    INDEX iStruck;
  } aCases[] = {
    {.ctRun = 20, .ulDrawn = 0xFFFFu, .iStruck = 15},
    {.ctRun = 19, .ulDrawn = 0xFFFFu, .iStruck = 4},
    {.ctRun = 3, .ulDrawn = 0xFFFFu, .iStruck = 0},
    {.ctRun = 20, .ulDrawn = 0u, .iStruck = 0},
    {.ctRun = 20, .ulDrawn = 19u, .iStruck = 19},
    {.ctRun = 1, .ulDrawn = 0xFFFFu, .iStruck = 0},
  };
  MakeLightnings(20);
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.ctRun << " " << c.ulDrawn);
    S *ps = Storm([&](S &s) {
      for (INDEX i = 0; i < S::ctLightnings; i++) s.m_apenLightnings[i] = i < c.ctRun ? Li(i) : nullptr;
    });
    ASSERT_NE(ps, nullptr);
    Send(ps, EEnvironmentStart());
    // The strike draws the period first, then the lightning.
    ps->en_ulRandomSeed = SeedDrawing(c.ulDrawn, 1);
    const size_t iFrom = EventMark();
    ASSERT_NE(RunToStrike(3.0f), -1);
    const auto aStruck = Struck(iFrom);
    ASSERT_EQ(aStruck.size(), 1u);
    EXPECT_EQ(aStruck[0].first, c.iStruck);
    ps->Destroy();
    RunSeconds(4.0f);
  }
}

TEST_F(StormControllerTest, WithoutLightningsTheSkyDarkensButNothingStrikes) {
  MakeLightnings(1);
  S *ps = Storm([](S &s) { s.m_apenLightnings[0] = nullptr; });
  ASSERT_NE(ps, nullptr);
  const size_t iFrom = EventMark();
  Send(ps, EEnvironmentStart());
  RunSeconds(20.0f);
  EXPECT_TRUE(ps->m_bStormActive);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormFinish, ENDLESS);
  EXPECT_GT(ps->m_tmNextLightning, Now());
  EXPECT_TRUE(Struck(iFrom).empty());
}

// ---- starting and stopping

TEST_F(StormControllerTest, AStartWhileActiveAndAStopWhileIdleChangeNothing) {
  MakeLightnings(1);
  S *ps = Storm();
  ASSERT_NE(ps, nullptr);
  const FLOAT tmFinish = m_pwsc->m_tmStormFinish;
  Send(ps, EStop());
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormFinish, tmFinish);
  EXPECT_FALSE(ps->m_bStormActive);
  const INDEX iBegin = Send(ps, EStart());
  const FLOAT tmBegin = TimeOf(iBegin);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormBegin, tmBegin);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormFinish, ENDLESS);
  EXPECT_TRUE(ps->m_bStormActive);
  RunSeconds(3.0f);
  Send(ps, EStart());
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormBegin, tmBegin);
  // The storm's opening wait goes on from the first start.
  const size_t iFrom = EventMark();
  ps->m_tmStormAppear = 1.0f;
  ps->m_tmFirstLightningDelay = 1.0f;
  const INDEX iStruck = RunToStrike(20.0f);
  EXPECT_EQ(iStruck, iBegin + 200 + 40 + 1);
  EXPECT_EQ(Struck(iFrom).size(), 1u);
}

// After EStart the storm waits ten seconds, then the appear time and the first delay, counted from then
// even in a level that has run far longer than their sum.
TEST_F(StormControllerTest, TheFirstStrikeAfterAStartIsCountedFromTheEndOfTheOpeningWait) {
  MakeLightnings(1);
  S *ps = Storm([](S &s) {
    s.m_tmStormAppear = 2.0f;
    s.m_tmFirstLightningDelay = 3.0f;
  });
  ASSERT_NE(ps, nullptr);
  RunSeconds(60.0f);
  const INDEX iStarted = Send(ps, EStart());
  RunSeconds(10.0f);
  EXPECT_NEAR(ps->m_tmNextLightning, TimeOf(iStarted + 200) + 5.0f, 1e-3f);
  EXPECT_EQ(RunToStrike(10.0f), iStarted + 200 + 100 + 1);
}

// EEnvironmentStart darkens the sky at once and strikes two seconds and a tick later; the power ramp
// starts at "First lightning delay" - "Storm appear time" after it.
TEST_F(StormControllerTest, AnEnvironmentStartStrikesTwoSecondsAndATickLater) {
  MakeLightnings(1);
  S *ps = Storm([](S &s) { s.m_tmStormAppear = 4.0f; });
  ASSERT_NE(ps, nullptr);
  const INDEX iStarted = Send(ps, EEnvironmentStart());
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormBegin, TimeOf(iStarted) - 4.0f);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormFinish, ENDLESS);
  EXPECT_TRUE(ps->m_bStormActive);
  EXPECT_FLOAT_EQ(ps->m_tmNextLightning, TimeOf(iStarted) + 2.0f);
  EXPECT_EQ(RunToStrike(3.0f), iStarted + 41);
  // The ramp starts 10 - 4 s after the event: no power yet, so the period lies within an eighth of the
  // longest either way.
  const FLOAT tmSpan = 10.0f - 1.0f;
  const FLOAT tmPeriod = ps->m_tmNextLightning - Now();
  EXPECT_GE(tmPeriod, 0.875f * tmSpan + 1.0f - 1e-3f);
  EXPECT_LE(tmPeriod, 1.125f * tmSpan + 1.0f + 1e-3f);
}

// At full power, and with the two periods equal, every period is the shortest one exactly; before the
// ramp starts it is the longest one give or take an eighth.
TEST_F(StormControllerTest, ThePeriodFollowsThePower) {
  const struct {
    const char *strCase;
    FLOAT tmFirstDelay, tmPowerTime, tmMin, tmMax;
    FLOAT tmLeast, tmMost;
  } aCases[] = {
    {.strCase = "full power", .tmFirstDelay = 0.0f, .tmPowerTime = 5.0f, .tmMin = 1.0f, .tmMax = 10.0f,
     .tmLeast = 1.0f, .tmMost = 1.0f},
    {.strCase = "equal periods", .tmFirstDelay = 10.0f, .tmPowerTime = 120.0f, .tmMin = 3.0f, .tmMax = 3.0f,
     .tmLeast = 3.0f, .tmMost = 3.0f},
    {.strCase = "no power yet", .tmFirstDelay = 100.0f, .tmPowerTime = 120.0f, .tmMin = 1.0f, .tmMax = 5.0f,
     .tmLeast = 1.0f + 0.875f * 4.0f, .tmMost = 1.0f + 1.125f * 4.0f},
  };
  MakeLightnings(2);
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    S *ps = Storm([&](S &s) {
      s.m_tmFirstLightningDelay = c.tmFirstDelay;
      s.m_tmMaxStormPowerTime = c.tmPowerTime;
      s.m_tmMinLightningPeriod = c.tmMin;
      s.m_tmMaxLightningPeriod = c.tmMax;
    });
    ASSERT_NE(ps, nullptr);
    Send(ps, EEnvironmentStart());
    for (INDEX i = 0; i < 5; i++) {
      SCOPED_TRACE(i);
      ASSERT_NE(RunToStrike(8.0f), -1);
      const FLOAT tmPeriod = ps->m_tmNextLightning - Now();
      EXPECT_GE(tmPeriod, c.tmLeast - 1e-4f);
      EXPECT_LE(tmPeriod, c.tmMost + 1e-4f);
    }
    ps->Destroy();
    RunSeconds(4.0f);
  }
}

// A period near the largest float would put the next strike at infinity: it stays at the latest time a
// float holds, the storm strikes no more, and a save keeps it.
TEST_F(StormControllerTest, APeriodBeyondTheFloatsLeavesTheNextStrikeAtTheLatestTime) {
  MakeLightnings(1);
  S *ps = Storm([](S &s) { s.m_tmMaxLightningPeriod = FLT_MAX; });
  ASSERT_NE(ps, nullptr);
  Send(ps, EEnvironmentStart());
  // The period's spread comes out at its largest, an eighth over.
  ps->en_ulRandomSeed = SeedDrawing(0xFFFFu);
  ASSERT_NE(RunToStrike(3.0f), -1);
  EXPECT_EQ(ps->m_tmNextLightning, FLT_MAX);
  S *psLoaded = SavedAndLoaded(ps);
  ASSERT_NE(psLoaded, nullptr);
  EXPECT_EQ(psLoaded->m_tmNextLightning, FLT_MAX);
  EXPECT_EQ(RunToStrike(5.0f), -1);
  EXPECT_TRUE(psLoaded->m_bStormActive);
}

// EEnvironmentStop during the wait puts the next strike off by a second each time.
TEST_F(StormControllerTest, AnEnvironmentStopPutsTheNextStrikeOff) {
  MakeLightnings(1);
  S *ps = Storm();
  ASSERT_NE(ps, nullptr);
  const INDEX iStarted = Send(ps, EEnvironmentStart());
  RunSeconds(1.0f);
  Send(ps, EEnvironmentStop());
  Send(ps, EEnvironmentStop());
  EXPECT_FLOAT_EQ(ps->m_tmNextLightning, TimeOf(iStarted) + 4.0f);
  EXPECT_EQ(RunToStrike(5.0f), iStarted + 81);
}

// EStop ends the storm at the next strike's turn: nothing strikes, the storm goes idle, and a start
// begins it anew.
TEST_F(StormControllerTest, AStopEndsTheStormAndAStartBeginsItAgain) {
  MakeLightnings(1);
  S *ps = Storm();
  ASSERT_NE(ps, nullptr);
  Send(ps, EEnvironmentStart());
  ASSERT_NE(RunToStrike(3.0f), -1);
  const INDEX iStopped = Send(ps, EStop());
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormFinish, TimeOf(iStopped));
  const size_t iFrom = EventMark();
  RunSeconds(12.0f);
  EXPECT_FALSE(ps->m_bStormActive);
  EXPECT_TRUE(Struck(iFrom).empty());
  const INDEX iAgain = Send(ps, EStart());
  EXPECT_TRUE(ps->m_bStormActive);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormBegin, TimeOf(iAgain));
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormFinish, ENDLESS);
}

// EEnvironmentStart during a storm's opening wait replaces the storm under way: its strike comes two
// seconds later, and the opening wait never comes back to time another.
TEST_F(StormControllerTest, AnEnvironmentStartDuringAStormReplacesIt) {
  MakeLightnings(1);
  S *ps = Storm([](S &s) {
    s.m_tmMinLightningPeriod = 30.0f;
    s.m_tmMaxLightningPeriod = 30.0f;
  });
  ASSERT_NE(ps, nullptr);
  Send(ps, EStart());
  RunSeconds(5.0f);
  const INDEX iFull = Send(ps, EEnvironmentStart());
  EXPECT_EQ(RunToStrike(3.0f), iFull + 41);
  const FLOAT tmNext = ps->m_tmNextLightning;
  EXPECT_FLOAT_EQ(tmNext, Now() + 30.0f);
  // Past where the first start's opening wait would have ended.
  RunSeconds(10.0f);
  EXPECT_FLOAT_EQ(ps->m_tmNextLightning, tmNext);
}

// ---- saved

TEST_F(StormControllerTest, ASaveDuringAStormLoadsAndStrikesOnTime) {
  MakeLightnings(3);
  S *ps = Storm();
  ASSERT_NE(ps, nullptr);
  Send(ps, EEnvironmentStart());
  ASSERT_NE(RunToStrike(3.0f), -1);
  RunSeconds(0.5f);
  const FLOAT tmNext = ps->m_tmNextLightning;
  S *psLoaded = SavedAndLoaded(ps);
  ASSERT_NE(psLoaded, nullptr);
  EXPECT_TRUE(psLoaded->m_bStormActive);
  EXPECT_FLOAT_EQ(psLoaded->m_tmNextLightning, tmNext);
  EXPECT_EQ(psLoaded->CountStormLightnings(), 3);
  const INDEX iStrike = RunToStrike(15.0f);
  ASSERT_NE(iStrike, -1);
  EXPECT_NEAR(iStrike * (FLOAT)CTimer::TickQuantum, tmNext + 0.05f, 0.051f);
}

// ---- the catalogue

TEST_F(HostStormController, TheCatalogueShowsItsPropertiesWithTheTwentyLightnings) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::StormController) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CStormController");
  EXPECT_EQ(j["id"], 606);
  EXPECT_EQ(j["base"], "CRationalEntity");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\StormController.tbn");
  static const char *const astrLightnings[] = {
    "Lightning 1", "Lightning 2", "Lightning 3", "Lightning 4", "Lightning 5", "Lightning 6", "Lightning 7",
    "Lightning 8", "Lightning 9", "Lightning 10", "Lightning 11", "Lightning 12", "Lightning 13", "Lightning 14",
    "Lightning 15", "Lightning 16", "Lightning 17", "Lightning 18", "Lightning 19", "Lightning 20"};
  static const char *const astrKeys[] = {"T", "Y", "U", "I", "O", "P"};
  std::vector<host_test::ClassProperty> aProperties = {
    {.ulID = 0x25E01, .strKind = "ENTITYPTR", .strMember = "m_penWSC", .jDefault = nullptr},
    {.ulID = 0x25E02, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "Storm controller"},
    {.ulID = 0x25E03, .strKind = "FLOAT", .strMember = "m_fReserved", .jDefault = 0.0},
    {.ulID = 0x25E04, .strKind = "BOOL", .strMember = "m_bStormActive", .jDefault = false},
    {.ulID = 0x25E05, .strKind = "FLOAT", .strMember = "m_tmNextLightning", .jDefault = 0.0},
  };
  // Each element of the array is a row of its own, named by its index.
  std::vector<std::string> astrMembers;
  for (INDEX i = 0; i < S::ctLightnings; i++) astrMembers.push_back("m_apenLightnings[" + std::to_string(i) + "]");
  for (INDEX i = 0; i < S::ctLightnings; i++) {
    aProperties.push_back({.ulID = 0x25E0Au + (std::uint32_t)i, .strKind = "ENTITYPTR", .strName = astrLightnings[i],
                           .strMember = astrMembers[i].c_str(), .strShortcut = i < 6 ? astrKeys[i] : "",
                           .jDefault = nullptr});
  }
  const host_test::ClassProperty aAfter[] = {
    {.ulID = 0x25E28, .strKind = "FLOAT", .strName = "Storm appear time", .strMember = "m_tmStormAppear",
     .jDefault = 10.0},
    {.ulID = 0x25E29, .strKind = "FLOAT", .strName = "Storm disappear time", .strMember = "m_tmStormDisappear",
     .jDefault = 10.0},
    {.ulID = 0x25E2A, .strKind = "FLOAT", .strName = "First lightning delay", .strMember = "m_tmFirstLightningDelay",
     .jDefault = 10.0},
    {.ulID = 0x25E2B, .strKind = "FLOAT", .strName = "Max lightning period", .strMember = "m_tmMaxLightningPeriod",
     .jDefault = 10.0},
    {.ulID = 0x25E2C, .strKind = "FLOAT", .strName = "Min lightning period", .strMember = "m_tmMinLightningPeriod",
     .jDefault = 1.0},
    {.ulID = 0x25E2D, .strKind = "FLOAT", .strName = "Max storm power time", .strMember = "m_tmMaxStormPowerTime",
     .jDefault = 120.0},
    {.ulID = 0x25E32, .strKind = "COLOR", .strName = "Color blend start", .strMember = "m_colBlendStart",
     .strShortcut = "B", .jDefault = 0xFFFFFF00u},
    {.ulID = 0x25E33, .strKind = "COLOR", .strName = "Color blend stop", .strMember = "m_colBlendStop",
     .jDefault = 0xFFFFFFFFu},
    {.ulID = 0x25E34, .strKind = "COLOR", .strName = "Color shade start", .strMember = "m_colShadeStart",
     .strShortcut = "S", .jDefault = 0xFFFFFFFFu},
    {.ulID = 0x25E35, .strKind = "COLOR", .strName = "Color shade stop", .strMember = "m_colShadeStop",
     .jDefault = 0x7F7F7FFFu},
  };
  aProperties.insert(aProperties.end(), std::begin(aAfter), std::end(aAfter));
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(j["properties"], aProperties));

  const nlohmann::json jClass = CatalogueRow("CStormController");
  ASSERT_FALSE(jClass.is_null());
  host_test::ExpectCatalogueShortcuts(jClass, aProperties, host_test::Colors::ByName);
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 155137, "file": "Models\\Editor\\StormController.mdl"},
    {"kind": 1, "id": 155138, "file": "Models\\Editor\\StormController.tex"}])"));
}

}  // namespace
