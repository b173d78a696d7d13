// The worm as a level places it: a head on a graph of worm markers over the ground. Its body laid out,
// its lock-step crawl, its kills, its growth at a goal and its death as a chain; the markers' answers
// and goal; the look block both classes carry.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Bosses/Worm.h>
#include <Vorlund/Enemies/Bosses/WormMarker.h>
#include <Vorlund/Logic/Reminder.h>
#include <algorithm>
#include <cmath>
#include <Vorlund/Movers/ModelHolder2.h>
#include <string>
#include <vector>

namespace {

constexpr FLOAT fSpacing = 10.0f;
constexpr FLOAT fHeight = 1.0f;  // markers above the ground; the players stand on it
constexpr INDEX ctReady = 3;     // the markers answer after their first 0.1 s
// The head's proximity box reaches the ground a player stands on.
constexpr char strLowBox[] = "  \"Proximity area\" = (-2, -2, -2)-(2, 4, 2)\n";

std::string Vec(const FLOAT3D &v) {
  return "(" + std::to_string(v(1)) + ", " + std::to_string(v(2)) + ", " + std::to_string(v(3)) + ")";
}

struct MarkerSpec {
  std::string strName;
  FLOAT3D vPos;
  std::vector<std::string> astrTargets = {};  // Target 0 on; "" leaves one unset
  std::string strWorm = "";
};

std::string MarkerText(const MarkerSpec &ms) {
  std::string str = "entity \"Classes\\WormMarker.ecl\"\n  \"Name\" = \"" + ms.strName + "\"\n";
  for (size_t i = 0; i < ms.astrTargets.size(); i++) {
    if (!ms.astrTargets[i].empty()) str += "  \"Target " + std::to_string(i) + "\" = @\"" + ms.astrTargets[i] + "\"\n";
  }
  if (!ms.strWorm.empty()) str += "  \"Worm\" = @\"" + ms.strWorm + "\"\n";
  return str + "  at " + Vec(ms.vPos) + "\nend\n";
}

// A line of markers along x, "A0" at the origin, each linked back (Target 0) and on (Target 1).
std::vector<MarkerSpec> Line(INDEX ct, const std::vector<FLOAT> &afX = {}) {
  std::vector<MarkerSpec> ams;
  for (INDEX i = 0; i < ct; i++) {
    const FLOAT fX = afX.empty() ? i * fSpacing : afX[(size_t)i];
    ams.push_back({.strName = "A" + std::to_string(i), .vPos = FLOAT3D(fX, fHeight, 0),
                   .astrTargets = {i > 0 ? "A" + std::to_string(i - 1) : "", i + 1 < ct ? "A" + std::to_string(i + 1) : ""}});
  }
  return ams;
}

struct WormSpec {
  std::vector<MarkerSpec> amsMarkers = Line(12);
  std::string strMarker = "A9";  // the head stands on it
  std::string strProperties = "";
  ANGLE3D aHead = ANGLE3D(0, 0, 0);
  std::vector<FLOAT3D> avPlayers = {};
};

class WormTest : public EnemyTest {
protected:
  CWorm *Place(const WormSpec &ws) {
    std::string str;
    FLOAT3D vHead(0, fHeight, 0);
    for (const MarkerSpec &ms : ws.amsMarkers) {
      str += MarkerText(ms);
      if (ms.strName == ws.strMarker) vHead = ms.vPos;
    }
    str += "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Doom\"\n  at (0, 50, 50)\nend\n";
    for (const FLOAT3D &v : ws.avPlayers) str += "entity \"Classes\\PlayerMarker.ecl\"\n  at " + Vec(v) + "\nend\n";
    str += "entity \"Classes\\Worm.ecl\"\n  \"Name\" = \"Head\"\n";
    if (!ws.strMarker.empty()) str += "  \"Marker\" = @\"" + ws.strMarker + "\"\n";
    str += "  \"Death Target\" = @\"Doom\"\n" + ws.strProperties + "  at " + Vec(vHead) + " " +
           Vec(FLOAT3D(ws.aHead(1), ws.aHead(2), ws.aHead(3))) + "\nend\n";
    Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-100, -1, -100)-(4000, 0, 100)\n"
          "  sector (-100, -10, -100)-(4000, 60, 100)\nend\n" + str);
    for (size_t i = 0; i < ws.avPlayers.size(); i++) {
      m_appl.push_back(JoinLive((INDEX)i, i == 0 ? "Ava" : "Bea", CPlacement3D(ws.avPlayers[i], ANGLE3D(0, 0, 0))));
    }
    Ticks(ctReady);
    return Head();
  }
  CWorm *Head() { return vl::OfClass<CWorm>(m_pwo->EntityWithName("Head")); }
  // Triggered, and laid out: the members in chain order, the head first.
  std::vector<CWorm *> Triggered(const WormSpec &ws, size_t ctExpected) {
    CWorm *pen = Place(ws);
    EXPECT_NE(pen, nullptr);
    if (pen == nullptr) return {};
    pen->SendEvent(ETrigger());
    TicksUntil([&] { return Chain().size() >= ctExpected; }, 20 + 3 * (INDEX)ctExpected);
    return Chain();
  }
  std::vector<CWorm *> Chain() {
    std::vector<CWorm *> apen;
    for (CWorm *pen = Head(); pen != nullptr; pen = pen->Child()) apen.push_back(pen);
    return apen;
  }
  std::vector<CWorm *> Live() {
    std::vector<CWorm *> apen;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (vl::OfClass<CWorm>(pen) != nullptr && !pen->IsDeleted()) apen.push_back(vl::OfClass<CWorm>(pen));
    });
    return apen;
  }
  INDEX LiveOf(const char *strClass) {
    INDEX ct = 0;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (!pen->IsDeleted() && pen->IsOfClass(strClass)) ct++;
    });
    return ct;
  }
  CWormMarker *MarkerNamed(const std::string &str) { return vl::OfClass<CWormMarker>(Named(str.c_str())); }
  std::vector<CRecordedDamage> DamageTo(const CEntity *pen) const {
    std::vector<CRecordedDamage> ad;
    for (const CRecordedDamage &d : _pRecorder->rec_adDamage) {
      if (d.slTarget == (SLONG)pen->en_ulID) ad.push_back(d);
    }
    return ad;
  }
  // Ticks until the head has stepped onto the marker.
  INDEX TicksUntilHeadOn(const std::string &strMarker, INDEX ct) {
    CEntity *penMarker = Named(strMarker.c_str());
    return TicksUntil([&] { return Head() != nullptr && Head()->m_penMarker.ep_pen == penMarker; }, ct);
  }
  static INDEX TicksIn(FLOAT fSeconds) { return (INDEX)std::lround(fSeconds / CTimer::TickQuantum); }
  std::vector<CPlayer *> m_appl;
};

// ---- laying out the body

struct LengthCase {
  const char *strName;
  INDEX iLength;
  size_t ctMembers;
};
class WormLength : public WormTest, public ::testing::WithParamInterface<LengthCase> {};

// Each segment stands on the first free target of the marker of the member before it.
TEST_P(WormLength, TheBodyHasAtLeastThreeMembersOnSuccessiveMarkers) {
  const LengthCase &lc = GetParam();
  WormSpec ws;
  ws.strProperties = "  \"Initial length\" = " + std::to_string(lc.iLength) + "\n";
  const std::vector<CWorm *> apen = Triggered(ws, lc.ctMembers);
  ASSERT_EQ(apen.size(), lc.ctMembers);
  EXPECT_EQ(Live().size(), lc.ctMembers);
  for (size_t i = 0; i < apen.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(apen[i]->m_bSegment, i > 0);
    if (i > 0) {
      EXPECT_EQ(apen[i]->m_penHead.ep_pen, apen[0]);
      EXPECT_EQ(apen[i]->m_penMarker.ep_pen, Named(("A" + std::to_string(9 - i)).c_str()));
      // Already a tick on its first step.
      EXPECT_VEC_NEAR(Pos(apen[i]), Pos(apen[i]->m_penMarker.ep_pen), 0.2f);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Worm, WormLength,
                         ::testing::Values(LengthCase{.strName = "Zero", .iLength = 0, .ctMembers = 3},
                                           LengthCase{.strName = "One", .iLength = 1, .ctMembers = 3},
                                           LengthCase{.strName = "Two", .iLength = 2, .ctMembers = 3},
                                           LengthCase{.strName = "Three", .iLength = 3, .ctMembers = 3},
                                           LengthCase{.strName = "Seven", .iLength = 7, .ctMembers = 7}),
                         EnemyCaseName<LengthCase>);

TEST_F(WormTest, ALengthAboveAThousandIsCutWithAWarningNamingTheWorm) {
  WormSpec ws;
  ws.strProperties = "  \"Initial length\" = 5000\n";
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  CWorm *pen = Place(ws);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_iInitialLength, CWorm::ctMaxLength);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
  EXPECT_NE(std::string(_pRecorder->rec_astrWarnings.back().c_str()).find("'Head'"), std::string::npos)
      << _pRecorder->rec_astrWarnings.back().c_str();
}

// Every walk along the chain is a loop: a long worm lays out, steps and is asked about its markers.
TEST_F(WormTest, AWormOfThreeHundredMembersLaysOutAndCrawls) {
  WormSpec ws;
  ws.amsMarkers = Line(305);
  ws.strMarker = "A301";
  ws.strProperties = "  \"Initial length\" = 300\n  \"Speed\" = 0.5\n";
  const std::vector<CWorm *> apen = Triggered(ws, 300);
  ASSERT_EQ(apen.size(), 300u);
  EXPECT_EQ(apen.back()->m_penMarker.ep_pen, Named("A2"));
  EXPECT_TRUE(apen[0]->IsMarkerOccupied(Named("A2")));
  EXPECT_TRUE(apen.back()->IsMarkerOccupied(Named("A301")));
  EXPECT_GT(TicksUntilHeadOn("A302", 40), 0);
  EXPECT_EQ(Chain().back()->m_penMarker.ep_pen, Named("A3"));
}

TEST_F(WormTest, ASecondTriggerLaysOutNoSecondBodyAndStartsNoSecondPulse) {
  const std::vector<CWorm *> apen = Triggered({}, 3);
  ASSERT_EQ(apen.size(), 3u);
  Head()->SendEvent(ETrigger());
  Ticks(10);
  EXPECT_EQ(Live().size(), 3u);
  EXPECT_EQ(Head()->m_penChild.ep_pen, apen[1]);
  EXPECT_EQ(LiveOf(vl::names::CyclicReminder), 1);
}

TEST_F(WormTest, AHeadWithoutAMarkerWarnsOnceAndStaysIdle) {
  WormSpec ws;
  ws.strMarker = "";
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  CWorm *pen = Place(ws);
  ASSERT_NE(pen, nullptr);
  pen->SendEvent(ETrigger());
  Ticks(10);
  pen->SendEvent(ETrigger());
  Ticks(10);
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
  EXPECT_EQ(Live().size(), 1u);
  EXPECT_EQ(LiveOf(vl::names::CyclicReminder), 0);
}

// No place for the first segment: a line to the console, and the head goes without its death target.
TEST_F(WormTest, AHeadWithNoPlaceForItsFirstSegmentGoesWithoutFiringItsDeathTarget) {
  WormSpec ws;
  ws.amsMarkers = {{.strName = "Lone", .vPos = FLOAT3D(0, fHeight, 0)}};
  ws.strMarker = "Lone";
  const size_t iMark = Mark();
  const size_t iEvents = EventMark();
  CWorm *pen = Place(ws);
  ASSERT_NE(pen, nullptr);
  pen->SendEvent(ETrigger());
  Ticks(5);
  EXPECT_TRUE(Live().empty());
  EXPECT_EQ(LiveOf(vl::names::CyclicReminder), 0);
  EXPECT_EQ(Lines(iMark, "Worm has no availiable markers for childern!"),
            std::vector<std::string>({"Worm has no availiable markers for childern!\n"}));
  EXPECT_TRUE(EventsFrom(iEvents, Named("Doom"), ETrigger::Code).empty());
}

// ---- the crawl

// Every step lasts "Speed" seconds whatever its length: the members arrive together, each having gone
// the whole way between its two markers. A step starts in a tick's timers and its first motion is that
// tick's, so a step's way runs from before the tick it starts in to before the tick the next starts in.
TEST_F(WormTest, MembersAtDifferentDistancesArriveTogether) {
  WormSpec ws;
  ws.amsMarkers = Line(7, {0, 3, 11, 12, 30, 31, 50});
  ws.strMarker = "A2";
  ws.strProperties = "  \"Speed\" = 1\n";
  const std::vector<CWorm *> apen = Triggered(ws, 3);
  ASSERT_EQ(apen.size(), 3u);
  std::vector<FLOAT3D> avBefore(apen.size());
  auto untilHeadOn = [&](const char *strMarker) {
    return TicksUntil([&] {
      const bool bOn = apen[0]->m_penMarker.ep_pen == Named(strMarker);
      if (!bOn) {
        for (size_t i = 0; i < apen.size(); i++) avBefore[i] = Pos(apen[i]);
      }
      return bOn;
    }, 40);
  };
  ASSERT_GT(untilHeadOn("A3"), 0);
  const std::vector<FLOAT3D> avFrom = avBefore;
  EXPECT_EQ(untilHeadOn("A4"), TicksIn(1.0f));
  const char *astrFrom[] = {"A3", "A2", "A1"};
  const char *astrTo[] = {"A4", "A3", "A2"};
  for (size_t i = 0; i < apen.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(apen[i]->m_penMarker.ep_pen, Named(astrTo[i]));
    EXPECT_VEC_NEAR(avBefore[i] - avFrom[i], Pos(Named(astrTo[i])) - Pos(Named(astrFrom[i])), 1e-3f);
  }
}

// The head's steps turn with the angles it was placed with; its segments follow the markers.
TEST_F(WormTest, AHeadPlacedWithAHeadingTurnsItsStepsWhileItsSegmentsFollowTheMarkers) {
  WormSpec ws;
  ws.aHead = ANGLE3D(90, 0, 0);
  ws.strProperties = "  \"Speed\" = 1\n";
  const std::vector<CWorm *> apen = Triggered(ws, 3);
  ASSERT_EQ(apen.size(), 3u);
  const FLOAT3D vStart = Pos(apen[0]);
  ASSERT_GT(TicksUntilHeadOn("A10", 40), 0);
  EXPECT_NEAR((Pos(apen[0]) - vStart).Length(), fSpacing, 0.5f);
  EXPECT_GT((Pos(apen[0]) - Pos(Named("A10"))).Length(), fSpacing);
  EXPECT_VEC_NEAR(Pos(apen[1]), Pos(Named("A9")), 0.05f);
  EXPECT_VEC_NEAR(Pos(apen[2]), Pos(Named("A8")), 0.05f);
}

// A speed of 0 gives no velocity without end: the step takes its shortest time.
TEST_F(WormTest, ASpeedOfZeroStillStepsInFiniteTicks) {
  WormSpec ws;
  ws.strProperties = "  \"Speed\" = 0\n";
  const std::vector<CWorm *> apen = Triggered(ws, 3);
  ASSERT_EQ(apen.size(), 3u);
  EXPECT_GT(TicksUntilHeadOn("A10", 10), 0);
  for (CWorm *pen : apen) EXPECT_TRUE(IsFinite(Pos(pen)));
}

// Without a player the marker steers by its first free target.
TEST_F(WormTest, WithoutAPlayerTheWormCrawlsOn) {
  ASSERT_EQ(Triggered({.strProperties = "  \"Speed\" = 0.5\n"}, 3).size(), 3u);
  EXPECT_GT(TicksUntilHeadOn("A10", 20), 0);
}

TEST_F(WormTest, WithNoWayOnTheDeathTargetFiresAndEveryMemberAndLinkGoes) {
  const size_t iEvents = EventMark();
  const std::vector<CWorm *> apen = Triggered({.strProperties = "  \"Speed\" = 0.5\n"}, 3);
  ASSERT_EQ(apen.size(), 3u);
  const CWorm *penHead = apen[0];
  const SLONG slHead = (SLONG)penHead->en_ulID;
  // A11 leads only back, where the body is.
  TicksUntil([&] { return Live().empty(); }, 60);
  EXPECT_TRUE(Live().empty());
  const std::vector<CRecordedEvent> aev = EventsFrom(iEvents, Named("Doom"), ETrigger::Code);
  ASSERT_EQ(aev.size(), 1u);
  EXPECT_EQ(aev[0].slSender, slHead);
  EXPECT_EQ(LiveOf(vl::names::ModelHolder2), 0);
  EXPECT_EQ(LiveOf(vl::names::CyclicReminder), 0);
}

// The tail has no link; each other member's link reaches its child, brought up to date by the pulse.
TEST_F(WormTest, EachMemberButTheTailShowsALinkToTheMemberBehindIt) {
  const std::vector<CWorm *> apen = Triggered({.strProperties = "  \"Speed\" = 100\n"}, 3);
  ASSERT_EQ(apen.size(), 3u);
  Ticks(TicksIn(0.5f));
  for (size_t i = 0; i + 1 < apen.size(); i++) {
    SCOPED_TRACE(i);
    auto *pmh = vl::OfClass<CModelHolder2>(apen[i]->m_penTrail.ep_pen);
    ASSERT_NE(pmh, nullptr);
    EXPECT_EQ(pmh->m_stClusterShadows, ST_NONE);
    EXPECT_VEC_NEAR(Pos(pmh), Pos(apen[i]), 0.05f);
    const FLOAT3D vStretch = pmh->GetModelObject()->mo_Stretch;
    // The pulse's own position, at most a pulse old.
    EXPECT_NEAR(vStretch(2), (Pos(apen[i + 1]) - Pos(apen[i])).Length(), 1.0f);
    EXPECT_FLOAT_EQ(vStretch(1), apen[i]->m_fParticlesWidth);
  }
  EXPECT_EQ(apen.back()->m_penTrail, nullptr);
}

// Saved in the middle of a step and loaded, the chain, its step and its pulse go on where they were.
TEST_F(WormTest, AWormSavedMidStepCrawlsOnAfterTheLoad) {
  const std::vector<CWorm *> apen = Triggered({.strProperties = "  \"Speed\" = 1\n"}, 3);
  ASSERT_EQ(apen.size(), 3u);
  Ticks(TicksIn(0.5f));
  CWorm *penLoaded = SavedAndLoaded(apen[0]);
  ASSERT_NE(penLoaded, nullptr);
  ASSERT_EQ(Chain().size(), 3u);
  EXPECT_GT(TicksUntilHeadOn("A10", 20), 0);
  EXPECT_EQ(Chain()[1]->m_penMarker.ep_pen, Named("A9"));
  EXPECT_EQ(Chain()[2]->m_penMarker.ep_pen, Named("A8"));
  EXPECT_EQ(LiveOf(vl::names::CyclicReminder), 1);
  EXPECT_NE(Chain()[0]->m_penTrail, nullptr);
}

// ---- the kill box

struct ProximityCase {
  const char *strName;
  FLOAT fOffset;  // across the crawl, from the head
  BOOL bHit;
};
class WormProximity : public WormTest, public ::testing::WithParamInterface<ProximityCase> {};

// Strictly inside on every axis: a player on the box's face is not hit.
TEST_P(WormProximity, APlayerStrictlyInsideTheBoxIsKilledAtTheNextPulse) {
  const ProximityCase &pc = GetParam();
  WormSpec ws;
  ws.avPlayers = {FLOAT3D(90, 0, pc.fOffset)};
  ws.strProperties = strLowBox;
  const std::vector<CWorm *> apen = Triggered(ws, 3);
  ASSERT_EQ(apen.size(), 3u);
  Ticks(TicksIn(0.25f));
  const std::vector<CRecordedDamage> ad = DamageTo(m_appl[0]);
  if (!pc.bHit) {
    EXPECT_TRUE(ad.empty());
    return;
  }
  ASSERT_EQ(ad.size(), 1u);
  EXPECT_EQ(ad[0].slInflictor, (SLONG)apen[0]->en_ulID);
  EXPECT_EQ(ad[0].dmtType, DMT_CLOSERANGE);
  EXPECT_EQ(ad[0].fAmount, 3e38f);
}
INSTANTIATE_TEST_SUITE_P(Worm, WormProximity,
                         ::testing::Values(ProximityCase{.strName = "OnTheFace", .fOffset = 2.0f, .bHit = FALSE},
                                           ProximityCase{.strName = "OneUnitInside", .fOffset = 1.0f, .bHit = TRUE}),
                         EnemyCaseName<ProximityCase>);

// Stop: after the kill every member stands still for good and ignores what comes, its death included.
TEST_F(WormTest, AKillUnderStopFreezesTheWholeChain) {
  WormSpec ws;
  ws.avPlayers = {FLOAT3D(90, 0, 1)};
  ws.strProperties = strLowBox;
  const std::vector<CWorm *> apen = Triggered(ws, 3);
  ASSERT_EQ(apen.size(), 3u);
  Ticks(TicksIn(0.5f));
  ASSERT_EQ(DamageTo(m_appl[0]).size(), 1u);
  std::vector<FLOAT3D> avFrozen;
  for (CWorm *pen : apen) avFrozen.push_back(Pos(pen));
  apen[0]->SendEvent(EChainDeath());
  Ticks(TicksIn(5.0f));
  EXPECT_EQ(Live().size(), 3u);
  EXPECT_EQ(DamageTo(m_appl[0]).size(), 1u);
  EXPECT_TRUE(InState(apen[0], CWorm::stHeadStopped));
  for (size_t i = 0; i < apen.size(); i++) {
    SCOPED_TRACE(i);
    if (i > 0) {
      EXPECT_TRUE(InState(apen[i], CWorm::stSegmentStopped));
    }
    EXPECT_VEC_NEAR(Pos(apen[i]), avFrozen[i], 1e-3f);
  }
}

// Resume: the worm crawls on and hits whoever stays inside at every pulse.
TEST_F(WormTest, AKillUnderResumeLetsTheWormCrawlOnAndHitAgain) {
  WormSpec ws;
  ws.avPlayers = {FLOAT3D(90, 0, 1)};
  ws.strProperties = std::string(strLowBox) + "  \"On player death\" = \"Resume\"\n  \"Speed\" = 10\n";
  const std::vector<CWorm *> apen = Triggered(ws, 3);
  ASSERT_EQ(apen.size(), 3u);
  const FLOAT3D vStart = Pos(apen[0]);
  Ticks(TicksIn(0.65f));
  const std::vector<CRecordedDamage> ad = DamageTo(m_appl[0]);
  ASSERT_GE(ad.size(), 2u);
  EXPECT_EQ(ad[1].iTick - ad[0].iTick, TicksIn(CWorm::tmPulse));
  EXPECT_GT((Pos(apen[0]) - vStart).Length(), 0.1f);
}

// ---- the goal

TEST_F(WormTest, AtItsGoalTheWormStopsTheMarkerAndGrowsAtItsTailHalfAStepLater) {
  WormSpec ws;
  ws.amsMarkers = Line(12);
  ws.amsMarkers[8].strWorm = "Head";
  ws.strMarker = "A6";
  ws.strProperties = "  \"Speed\" = 1\n";
  const std::vector<CWorm *> apen = Triggered(ws, 3);
  ASSERT_EQ(apen.size(), 3u);
  CWormMarker *penGoal = MarkerNamed("A8");
  penGoal->SendEvent(EStart());
  Tick();
  ASSERT_EQ(apen[0]->m_penGoalMarker.ep_pen, penGoal);
  EXPECT_EQ(penGoal->GetRenderType(), RT_MODEL);
  const size_t iEvents = EventMark();
  // The head sets off onto the goal as it reaches A7.
  ASSERT_GT(TicksUntil([&] { return !EventsFrom(iEvents, penGoal, EStop::Code).empty(); }, 60), 0);
  EXPECT_EQ(apen[0]->m_penGoalMarker, nullptr);
  EXPECT_EQ(penGoal->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(Live().size(), 3u);
  Ticks(TicksIn(0.5f) - 2);
  EXPECT_EQ(Live().size(), 3u);
  Ticks(3);
  const std::vector<CWorm *> apenGrown = Chain();
  ASSERT_EQ(apenGrown.size(), 4u);
  // On the marker the tail left, standing until the next step.
  EXPECT_EQ(apenGrown[3]->m_penMarker.ep_pen, Named("A5"));
  EXPECT_VEC_NEAR(Pos(apenGrown[3]), Pos(Named("A5")), 1e-3f);
  ASSERT_GT(TicksUntilHeadOn("A9", 40), 0);
  EXPECT_EQ(apenGrown[3]->m_penMarker.ep_pen, Named("A6"));
}

// ---- the markers' answers

class WormMarkerTest : public WormTest {
protected:
  // Markers and a requester that is no worm, so every set target is free for it.
  void Markers(const std::vector<MarkerSpec> &ams, const std::vector<FLOAT3D> &avPlayers = {}) {
    WormSpec ws;
    ws.amsMarkers = ams;
    ws.strMarker = "";
    ws.avPlayers = avPlayers;
    ws.amsMarkers.push_back({.strName = "Asker", .vPos = FLOAT3D(0, 50, 0)});
    Place(ws);
  }
  // The marker's answer to a request, as the requester got it: the target's ID, -1 for none.
  INDEX Ask(const char *strMarker, BOOL bSpawn, CEntity *penRequester = nullptr) {
    if (penRequester == nullptr) penRequester = Named("Asker");
    const size_t iEvents = EventMark();
    ERequestDirection eRequest;
    eRequest.bSpawn = bSpawn;
    eRequest.penRequester = penRequester;
    Named(strMarker)->SendEvent(eRequest);
    Tick();
    const std::vector<CRecordedEvent> aev = EventsFrom(iEvents, penRequester, ERecieveDirection::Code);
    EXPECT_EQ(aev.size(), 1u);
    return aev.empty() ? -2 : aev[0].iValue;
  }
  INDEX Id(const char *strName) { return (INDEX)Named(strName)->en_ulID; }
};

// Four targets round a centre: T1 and T3 mirror each other across x, T0 and T2 on the x axis.
std::vector<MarkerSpec> Star() {
  return {{.strName = "C", .vPos = FLOAT3D(0, fHeight, 0), .astrTargets = {"T0", "T1", "T2", "T3"}},
          {.strName = "T0", .vPos = FLOAT3D(-10, fHeight, 0)},
          {.strName = "T1", .vPos = FLOAT3D(0, fHeight, 10)},
          {.strName = "T2", .vPos = FLOAT3D(10, fHeight, 0)},
          {.strName = "T3", .vPos = FLOAT3D(0, fHeight, -10)}};
}

struct SteeringCase {
  const char *strName;
  FLOAT3D vPlayer;
  const char *strChoice;
};
class WormMarkerSteering : public WormMarkerTest, public ::testing::WithParamInterface<SteeringCase> {};

// With one player every movement answer is the free target nearest to it; of equal distances the lower
// target wins.
TEST_P(WormMarkerSteering, AMovementAnswerIsTheFreeTargetNearestThePlayer) {
  const SteeringCase &sc = GetParam();
  Markers(Star(), {sc.vPlayer});
  EXPECT_EQ(Ask("C", FALSE), Id(sc.strChoice));
}
INSTANTIATE_TEST_SUITE_P(
    Worm, WormMarkerSteering,
    ::testing::Values(SteeringCase{.strName = "Near1", .vPlayer = FLOAT3D(1, 0, 30), .strChoice = "T1"},
                      SteeringCase{.strName = "Near3", .vPlayer = FLOAT3D(1, 0, -30), .strChoice = "T3"},
                      SteeringCase{.strName = "Near2", .vPlayer = FLOAT3D(30, 0, 1), .strChoice = "T2"},
                      SteeringCase{.strName = "TieOf0And1", .vPlayer = FLOAT3D(-20, 0, 20), .strChoice = "T0"},
                      SteeringCase{.strName = "TieOf1And2", .vPlayer = FLOAT3D(20, 0, 20), .strChoice = "T1"},
                      SteeringCase{.strName = "TieOfAll", .vPlayer = FLOAT3D(0, 0, 0), .strChoice = "T0"}),
    EnemyCaseName<SteeringCase>);

TEST_F(WormMarkerTest, WithSeveralPlayersEachAnswerDrawsOneOfThem) {
  Markers(Star(), {FLOAT3D(1, 0, 30), FLOAT3D(1, 0, -30)});
  std::vector<INDEX> aiAnswers;
  for (INDEX i = 0; i < 20; i++) aiAnswers.push_back(Ask("C", FALSE));
  EXPECT_NE(std::find(aiAnswers.begin(), aiAnswers.end(), Id("T1")), aiAnswers.end());
  EXPECT_NE(std::find(aiAnswers.begin(), aiAnswers.end(), Id("T3")), aiAnswers.end());
  for (INDEX i : aiAnswers) EXPECT_TRUE(i == Id("T1") || i == Id("T3")) << i;
}

TEST_F(WormMarkerTest, WithoutAPlayerOrAGoalTheAnswerIsTheFirstFreeTarget) {
  std::vector<MarkerSpec> ams = Star();
  ams[0].astrTargets = {"", "", "T2", "T3"};
  Markers(ams);
  EXPECT_EQ(Ask("C", FALSE), Id("T2"));
  EXPECT_EQ(Ask("C", TRUE), Id("T2"));
}

TEST_F(WormMarkerTest, AMarkerWithNoTargetAnswersNone) {
  Markers(Star());
  EXPECT_EQ(Ask("T0", FALSE), -1);
  EXPECT_EQ(Ask("T0", TRUE), -1);
}

// Spawn answers walk the targets in order and skip those the worm stands on.
TEST_F(WormTest, ASpawnAnswerSkipsATargetTheWormStandsOn) {
  WormSpec ws;
  ws.amsMarkers = {{.strName = "H", .vPos = FLOAT3D(0, fHeight, 0), .astrTargets = {"S", "Q"}},
                   {.strName = "Q", .vPos = FLOAT3D(0, fHeight, 10)},
                   {.strName = "S", .vPos = FLOAT3D(10, fHeight, 0), .astrTargets = {"H", "P"}},
                   {.strName = "P", .vPos = FLOAT3D(20, fHeight, 0), .astrTargets = {"S", "H"}}};
  ws.strMarker = "H";
  const std::vector<CWorm *> apen = Triggered(ws, 3);
  ASSERT_EQ(apen.size(), 3u);
  EXPECT_EQ(apen[1]->m_penMarker.ep_pen, Named("S"));
  EXPECT_EQ(apen[2]->m_penMarker.ep_pen, Named("P"));
}

// A worm with a goal heads for it on the markers that name the worm; the others keep to the players.
TEST_F(WormMarkerTest, AGoalSteersOnlyTheMarkersThatNameItsWorm) {
  std::vector<MarkerSpec> ams = Star();
  ams[0].strWorm = "Head";
  MarkerSpec msOther = ams[0];
  msOther.strName = "D";
  msOther.strWorm = "";
  ams.push_back(msOther);
  ams.push_back({.strName = "Goal", .vPos = FLOAT3D(0, fHeight, 40), .strWorm = "Head"});
  WormSpec ws;
  ws.amsMarkers = ams;
  ws.strMarker = "";
  ws.avPlayers = {FLOAT3D(1, 0, -30)};
  ws.amsMarkers.push_back({.strName = "Asker", .vPos = FLOAT3D(0, 50, 0)});
  CWorm *penHead = Place(ws);
  ASSERT_NE(penHead, nullptr);
  Named("Goal")->SendEvent(EStart());
  Tick();
  ASSERT_EQ(penHead->m_penGoalMarker.ep_pen, Named("Goal"));
  EXPECT_EQ(Ask("C", FALSE), Id("T1"));
  EXPECT_EQ(Ask("D", FALSE), Id("T3"));
}

TEST_F(WormTest, AStartChangesNothingWhileTheWormStandsOnTheMarkerOrHasAGoal) {
  WormSpec ws;
  ws.amsMarkers[7].strWorm = "Head";
  ws.amsMarkers[10].strWorm = "Head";
  ws.amsMarkers[11].strWorm = "Head";
  ws.strProperties = "  \"Speed\" = 100\n";
  ASSERT_EQ(Triggered(ws, 3).size(), 3u);
  // A7 is under the tail.
  MarkerNamed("A7")->SendEvent(EStart());
  Tick();
  EXPECT_EQ(Head()->m_penGoalMarker, nullptr);
  EXPECT_EQ(MarkerNamed("A7")->GetRenderType(), RT_EDITORMODEL);
  MarkerNamed("A11")->SendEvent(EStart());
  Tick();
  MarkerNamed("A10")->SendEvent(EStart());
  Tick();
  EXPECT_EQ(Head()->m_penGoalMarker.ep_pen, Named("A11"));
  EXPECT_EQ(MarkerNamed("A10")->GetRenderType(), RT_EDITORMODEL);
}

// ---- the look block

struct StretchCase {
  const char *strName;
  const char *strProperty;
  FLOAT fGiven;
  FLOAT fKept;
};
class WormModelBlock : public WormTest, public ::testing::WithParamInterface<StretchCase> {};

// The corrected factor stays in the property; below the smallest the sign goes, above the largest it stays.
TEST_P(WormModelBlock, AStretchOutOfRangeIsCorrectedInThePropertyAndTheModel) {
  const StretchCase &sc = GetParam();
  WormSpec ws;
  ws.strProperties = std::string("  \"") + sc.strProperty + "\" = " + std::to_string(sc.fGiven) + "\n";
  CWorm *pen = Place(ws);
  ASSERT_NE(pen, nullptr);
  EXPECT_FLOAT_EQ(Prop<FLOAT>(pen, sc.strProperty), sc.fKept);
  const FLOAT3D vStretch = pen->GetModelObject()->mo_Stretch;
  EXPECT_FLOAT_EQ(vStretch(1), pen->m_fStretchAll * pen->m_fStretchX);
  EXPECT_FLOAT_EQ(vStretch(2), pen->m_fStretchAll * pen->m_fStretchY);
  EXPECT_FLOAT_EQ(vStretch(3), pen->m_fStretchAll * pen->m_fStretchZ);
}
INSTANTIATE_TEST_SUITE_P(
    Worm, WormModelBlock,
    ::testing::Values(StretchCase{.strName = "TinyX", .strProperty = "StretchX", .fGiven = -0.005f, .fKept = 0.01f},
                      StretchCase{.strName = "HugeY", .strProperty = "StretchY", .fGiven = -2000, .fKept = -1000},
                      StretchCase{.strName = "HugeZ", .strProperty = "StretchZ", .fGiven = 1500, .fKept = 1000},
                      StretchCase{.strName = "NegativeAll", .strProperty = "StretchAll", .fGiven = -3, .fKept = 0.01f},
                      StretchCase{.strName = "HugeAll", .strProperty = "StretchAll", .fGiven = 5000, .fKept = 1000}),
    EnemyCaseName<StretchCase>);

TEST_F(WormTest, AnEmptyModelBecomesTheAxisAndTheEditorTextureIsNoBump) {
  WormSpec ws;
  ws.strProperties = "  \"Model\" = \"\"\n  \"Bump\" = \"Models\\Editor\\Vector.tex\"\n"
                     "  \"Reflection\" = \"Models\\Editor\\Vector.tex\"\n";
  CWorm *pen = Place(ws);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_fnmModel, CTFileName(vl::wormmodel::strAxisModel));
  EXPECT_TRUE(pen->m_fnmBump.IsEmpty());
  EXPECT_TRUE(pen->m_fnmReflection.IsEmpty());
  EXPECT_EQ(pen->GetModelObject()->mo_toBump.GetData(), nullptr);
  EXPECT_EQ(pen->GetModelObject()->GetName(), CTFileName(vl::wormmodel::strAxisModel));
  EXPECT_EQ(pen->GetFlags() & (ENF_CLUSTERSHADOWS | ENF_BACKGROUND), 0u);
}

// The first texture that fails is named; the ones after it stay unloaded, and the set-up goes on.
TEST_F(WormTest, ATextureThatFailsIsWarnedOfAndTheLaterOnesStayUnloaded) {
  _pAssets->MarkMissing("Models\\Worm\\Broken.tex");
  WormSpec ws;
  ws.strProperties = "  \"Reflection\" = \"Models\\Worm\\Broken.tex\"\n  \"Specular\" = \"Models\\Worm\\Shine.tex\"\n"
                     "  \"StretchAll\" = 2\n";
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  CWorm *pen = Place(ws);
  ASSERT_NE(pen, nullptr);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
  EXPECT_NE(std::string(_pRecorder->rec_astrWarnings.back().c_str()).find("Broken.tex"), std::string::npos);
  CModelObject &mo = *pen->GetModelObject();
  EXPECT_NE(mo.mo_toTexture.GetData(), nullptr);
  EXPECT_EQ(mo.mo_toSpecular.GetData(), nullptr);
  EXPECT_FLOAT_EQ(mo.mo_Stretch(1), 2.0f);
}

// A set-up again with the same model keeps the designer's textures; a changed model brings its own.
TEST_F(WormTest, TheGoalLookKeepsItsTexturesUntilItsModelChanges) {
  CModelData md;
  md.md_fnmTexture = CTFileName("Models\\Worm\\Own.tex");
  md.md_fnmBump = CTFileName("Models\\Worm\\OwnBump.tex");
  _pAssets->RegisterModel("Models\\Worm\\Goal.mdl", md);
  WormSpec ws;
  ws.amsMarkers[11].strWorm = "Head";
  CWorm *penHead = Place(ws);
  ASSERT_NE(penHead, nullptr);
  CWormMarker *pen = MarkerNamed("A11");
  Prop<CTFileName>(pen, "Texture") = CTFileName("Models\\Worm\\Designer.tex");
  for (INDEX iRound = 0; iRound < 2; iRound++) {
    SCOPED_TRACE(iRound);
    pen->SendEvent(EStart());
    Tick();
    ASSERT_EQ(penHead->m_penGoalMarker.ep_pen, pen);
    EXPECT_EQ(pen->m_fnmTexture, CTFileName("Models\\Worm\\Designer.tex"));
    pen->SendEvent(EStop());
    Tick();
    penHead->m_penGoalMarker = nullptr;
  }
  Prop<CTFileName>(pen, "Model") = CTFileName("Models\\Worm\\Goal.mdl");
  pen->SendEvent(EStart());
  Tick();
  EXPECT_EQ(pen->m_fnmTexture, CTFileName("Models\\Worm\\Own.tex"));
  EXPECT_EQ(pen->m_fnmBump, CTFileName("Models\\Worm\\OwnBump.tex"));
  EXPECT_EQ(pen->GetModelObject()->mo_toTexture.GetName(), CTFileName("Models\\Worm\\Own.tex"));
}

}  // namespace
