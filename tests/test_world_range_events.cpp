// Events sent in range over a crowd spread across many cells of the world's index of positions: each
// reaches every entity whose position lay in the box when it was sent and is still there when it is
// delivered, in the world's order, whatever moved, came or went in between.
#include "PhysicsHarness.h"
#include <Vorlund/Common/Global.h>
#include <algorithm>
#include <cmath>

namespace {

constexpr INDEX ctSide = 16;  // a square of bodies, 7 m apart, with a marker and a listener every few

// Bodies that fly through one another across the cells, bodies that stand, markers (which handle no event)
// and listeners (which handle every one).
std::string CrowdLevel() {
  std::string str;
  for (INDEX i = 0; i < ctSide * ctSide; i++) {
    const INDEX x = (i % ctSide) * 7 - 56, z = (i / ctSide) * 7 - 56;
    char strLines[256];
    snprintf(strLines, sizeof(strLines),
             "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"B%d\"\n  \"Collision\" = 0\n"
             "  \"Physics\" = %d\n  \"Desired\" = (%d, 0, %d)\n  at (%d, 0, %d)\nend\n",
             (int)i, i % 5 == 0 ? 0 : (int)EPF_MOVABLE, (int)(i % 7) * 3 - 9, (int)(i % 11) * 2 - 10, (int)x, (int)z);
    str += strLines;
    if (i % 3 == 0) {
      snprintf(strLines, sizeof(strLines), "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"M%d\"\n  at (%d, 1, %d)\nend\n",
               (int)i, (int)x + 2, (int)z + 1);
      str += strLines;
    }
    if (i % 7 == 0) {
      snprintf(strLines, sizeof(strLines), "entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"L%d\"\n  at (%d, 0, %d)\nend\n",
               (int)i, (int)x - 1, (int)z + 3);
      str += strLines;
    }
  }
  return str;
}

struct RangeCase {
  const char *strName;
  FLOATaabbox3D box;
};
const RangeCase arcCases[] = {
    {"ACell", FLOATaabbox3D(FLOAT3D(-3, -1, -3), FLOAT3D(3, 3, 3))},
    {"ManyCells", FLOATaabbox3D(FLOAT3D(-45, -5, -30), FLOAT3D(20, 5, 35))},
    {"AcrossTheOrigin", FLOATaabbox3D(FLOAT3D(-9, -2, -9), FLOAT3D(9, 2, 9))},
    {"AThinSlice", FLOATaabbox3D(FLOAT3D(-200, 0.5f, -200), FLOAT3D(200, 1.5f, 200))},
    {"TheWholeLevel", FLOATaabbox3D(FLOAT3D(-500, -10, -500), FLOAT3D(500, 10, 500))},
    {"Nowhere", FLOATaabbox3D(FLOAT3D(5000, -1, 5000), FLOAT3D(5010, 1, 5010))},
};

class RangeEvents : public PhysicsTest {
protected:
  CEntity *m_penSender = nullptr;

  void SetUp() override {
    PhysicsTest::SetUp();
    Level(CrowdLevel());
    m_penSender = Named("B1");
  }

  // What a plain walk over the world finds now: every entity not destroyed whose position lies in the
  // box, in the world's order.
  std::vector<SLONG> Scanned(const FLOATaabbox3D &box) {
    std::vector<SLONG> aslIDs;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (box.HasContactWith(pen->GetPlacement().pl_PositionVector)) aslIDs.push_back((SLONG)pen->en_ulID);
    });
    return aslIDs;
  }
  // Who got the events of a code delivered since the recorder was cleared, in order, and how many of
  // them handled one.
  std::vector<SLONG> Receivers(SLONG slCode, INDEX *pctHandled = nullptr) {
    std::vector<SLONG> aslIDs;
    INDEX ctHandled = 0;
    for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) {
      if (ev.slCode != slCode) continue;
      aslIDs.push_back(ev.slReceiver);
      ctHandled += ev.bHandled ? 1 : 0;
    }
    if (pctHandled != nullptr) *pctHandled = ctHandled;
    return aslIDs;
  }

  // Every box of the table, one event each, sent and delivered in one step.
  void ExpectEveryBoxAsTheScan(const char *strWhen) {
    for (const RangeCase &rc : arcCases) {
      SCOPED_TRACE(std::string(strWhen) + ", " + rc.strName);
      const std::vector<SLONG> aslScanned = Scanned(rc.box);
      _pRecorder->Clear();
      m_penSender->SendEventInRange(ETrigger(), rc.box);
      INDEX ctHandled = 0;
      EXPECT_EQ(Receivers(ETrigger::Code, &ctHandled), aslScanned);
      ctFound += aslScanned.size();
      ctHandledSeen += ctHandled;
    }
  }
  size_t ctFound = 0;
  INDEX ctHandledSeen = 0;
};

TEST_F(RangeEvents, ReachWhatAScanOfTheWorldFindsAsTheCrowdMovesComesAndGoes) {
  ExpectEveryBoxAsTheScan("placed");
  for (INDEX iTick = 1; iTick <= 40; iTick++) {
    m_pwo->RunTick();
    // Some go, leaving holes in the world's order, and others come after everyone, where the crowd is.
    if (iTick == 10) {
      for (INDEX i = 3; i < ctSide * ctSide; i += 9) Named(CTString::Format("B%d", (int)i).c_str())->Destroy();
      for (INDEX i = 0; i < 20; i++) {
        CEntity *pen = Create("Classes\\Marker.ecl", CPlacement3D(FLOAT3D(i * 4.0f - 40, 1, i * -3.0f + 20), ANGLE3D(0, 0, 0)));
        pen->Initialize();
      }
    }
    // One that lands far out, and one whose position is not a number (it lies in every box).
    if (iTick == 20) Named("B2")->SetPlacement(CPlacement3D(FLOAT3D(3e9f, 0, -2.5e9f), ANGLE3D(0, 0, 0)));
    if (iTick == 25) Named("B4")->SetPlacement(CPlacement3D(FLOAT3D(NAN, 0, 0), ANGLE3D(0, 0, 0)));
    if (iTick % 5 == 0) ExpectEveryBoxAsTheScan(("tick " + std::to_string(iTick)).c_str());
  }
  // The boxes met markers and listeners, so both ways of delivering were compared.
  EXPECT_GT(ctFound, 2000u);
  EXPECT_GT(ctHandledSeen, 50);
}

// Sent, then before the delivery one receiver leaves the box, one is destroyed and one comes into it: the
// event goes to who was there when it was sent and is still in the world, not to the newcomer.
TEST_F(RangeEvents, GoToWhoWasInTheBoxWhenSent) {
  const FLOATaabbox3D box(FLOAT3D(-30, -5, -30), FLOAT3D(30, 5, 30));
  CEntity *penLeaving = Named("M87");
  CEntity *penDestroyed = Named("L91");
  std::vector<SLONG> aslExpected = Scanned(box);
  ASSERT_NE(std::find(aslExpected.begin(), aslExpected.end(), (SLONG)penLeaving->en_ulID), aslExpected.end());
  ASSERT_NE(std::find(aslExpected.begin(), aslExpected.end(), (SLONG)penDestroyed->en_ulID), aslExpected.end());
  std::erase(aslExpected, (SLONG)penDestroyed->en_ulID);
  _pRecorder->Clear();
  SLONG slNewcomer;
  {
    CWorld::Step step(m_pwo.get());
    m_penSender->SendEventInRange(ETrigger(), box);
    penLeaving->SetPlacement(CPlacement3D(FLOAT3D(300, 0, 300), ANGLE3D(0, 0, 0)));
    penDestroyed->Destroy();
    CEntity *pen = Create("Classes\\Marker.ecl", CPlacement3D(FLOAT3D(1, 1, 1), ANGLE3D(0, 0, 0)));
    pen->Initialize();
    slNewcomer = (SLONG)pen->en_ulID;
    // A second event, sent after all that, sees the box as it is now.
    m_penSender->SendEventInRange(EStart(), box);
  }
  EXPECT_EQ(Receivers(ETrigger::Code), aslExpected);
  const std::vector<SLONG> aslSecond = Receivers(EStart::Code);
  EXPECT_EQ(aslSecond, Scanned(box));
  EXPECT_NE(std::find(aslSecond.begin(), aslSecond.end(), slNewcomer), aslSecond.end());
}

// Events sent one after another while the crowd changes in between each go to the box as it was when
// that one was sent, less whoever is destroyed before the delivery.
TEST_F(RangeEvents, EachWaitingEventSeesTheBoxAsItWasWhenSent) {
  const FLOATaabbox3D box(FLOAT3D(-30, -5, -30), FLOAT3D(30, 5, 30));
  CEntity *penWanderer = Named("M87");
  CEntity *penDestroyed = Named("L91");
  CEntity *penNudged = Named("B119");
  CEntity *penNewcomer = nullptr;
  std::vector<SLONG> aslExpected;
  const auto Send = [&] {
    const std::vector<SLONG> asl = Scanned(box);
    aslExpected.insert(aslExpected.end(), asl.begin(), asl.end());
    m_penSender->SendEventInRange(ETrigger(), box);
  };
  _pRecorder->Clear();
  {
    CWorld::Step step(m_pwo.get());
    Send();
    penWanderer->SetPlacement(CPlacement3D(FLOAT3D(300, 0, 300), ANGLE3D(0, 0, 0)));
    Send();
    penWanderer->SetPlacement(CPlacement3D(FLOAT3D(1, 1, 1), ANGLE3D(0, 0, 0)));
    penNewcomer = Create("Classes\\Marker.ecl", CPlacement3D(FLOAT3D(-20, 1, 10), ANGLE3D(0, 0, 0)));
    penNewcomer->Initialize();
    Send();
    penNudged->SetPlacement(CPlacement3D(Pos(penNudged) + FLOAT3D(0.25f, 0, 0), ANGLE3D(0, 0, 0)));
    penDestroyed->Destroy();
    Send();
    // Both are freed once the step is over: their IDs are taken now.
    for (CEntity *pen : {penDestroyed, penNewcomer}) std::erase(aslExpected, (SLONG)pen->en_ulID);
    penNewcomer->Destroy();
  }
  EXPECT_EQ(Receivers(ETrigger::Code), aslExpected);
}

// A box over more cells than hold anyone is answered from the entities at once, as they stand, also
// while others wait on cells kept as they stood.
TEST_F(RangeEvents, AnsweredAtOnceWhileOthersWaitSeeTheBoxAsItIs) {
  const FLOATaabbox3D boxNear(FLOAT3D(-30, -5, -30), FLOAT3D(30, 5, 30));
  const FLOATaabbox3D boxWide(FLOAT3D(-64, -5, -64), FLOAT3D(64, 5, 64));
  CEntity *penLeaving = Named("M87");
  std::vector<SLONG> aslWide;
  _pRecorder->Clear();
  {
    CWorld::Step step(m_pwo.get());
    m_penSender->SendEventInRange(ETrigger(), boxNear);
    penLeaving->SetPlacement(CPlacement3D(FLOAT3D(300, 0, 300), ANGLE3D(0, 0, 0)));
    aslWide = Scanned(boxWide);
    m_penSender->SendEventInRange(EStart(), boxWide);
  }
  EXPECT_EQ(std::find(aslWide.begin(), aslWide.end(), (SLONG)penLeaving->en_ulID), aslWide.end());
  EXPECT_EQ(Receivers(EStart::Code), aslWide);
}

// A receiver's handler changes the crowd while the event goes through it: what an earlier receiver
// destroys gets nothing, and what it makes was not in the box when the event was sent.
TEST_F(RangeEvents, SkipWhatAnEarlierReceiverDestroysAndNotWhatItMakes) {
  const FLOATaabbox3D box(FLOAT3D(-30, -5, -30), FLOAT3D(30, 5, 30));
  const CPlacement3D plInBox(FLOAT3D(2, 0, 2), ANGLE3D(0, 0, 0));
  // Made in this order, so each comes after the one before it in the world's order.
  CEntity *penNeighbour = Create("Classes\\RangeNeighbour.ecl", plInBox);
  CEntity *penListener = Create("Classes\\EventListener.ecl", plInBox);
  CEntity *penMarker = Create("Classes\\Marker.ecl", plInBox);
  Prop<CEntityPointer>(penNeighbour, "Target") = penListener;
  Prop<CEntityPointer>(penNeighbour, "Other") = penMarker;
  Prop<BOOL>(penNeighbour, "Make marker") = TRUE;
  for (CEntity *pen : {penNeighbour, penListener, penMarker}) pen->Initialize();
  std::vector<SLONG> aslExpected = Scanned(box);
  std::erase(aslExpected, (SLONG)penListener->en_ulID);
  std::erase(aslExpected, (SLONG)penMarker->en_ulID);
  const INDEX ctBefore = m_pwo->EntityCount();
  _pRecorder->Clear();
  m_penSender->SendEventInRange(ETrigger(), box);
  EXPECT_EQ(Receivers(ETrigger::Code), aslExpected);
  // The marker it made stands in the box all the same.
  EXPECT_EQ(m_pwo->EntityCount(), ctBefore - 1);
  EXPECT_EQ(Scanned(box).size(), aslExpected.size() + 1);
}

// Destroyed before anything else in the index changed since the event was sent, a marker is not counted
// among the receivers, nor is a listener given the event.
TEST_F(RangeEvents, SkipWhoIsDestroyedFirstAfterTheSending) {
  const FLOATaabbox3D box(FLOAT3D(-30, -5, -30), FLOAT3D(30, 5, 30));
  CEntity *penMarker = Named("M102");
  CEntity *penListener = Named("L119");
  std::vector<SLONG> aslExpected = Scanned(box);
  for (CEntity *pen : {penMarker, penListener}) {
    ASSERT_NE(std::find(aslExpected.begin(), aslExpected.end(), (SLONG)pen->en_ulID), aslExpected.end());
    std::erase(aslExpected, (SLONG)pen->en_ulID);
  }
  _pRecorder->Clear();
  {
    CWorld::Step step(m_pwo.get());
    m_penSender->SendEventInRange(ETrigger(), box);
    penMarker->Destroy();
    penListener->Destroy();
  }
  EXPECT_EQ(Receivers(ETrigger::Code), aslExpected);
  EXPECT_EQ(_pRecorder->ConsoleText().FindSubstr("listener L119: trigger by"), -1);
}

// Nobody listing the events, they are still counted, one for each receiver, markers included.
TEST_F(RangeEvents, AreCountedWhenNobodyListsThem) {
  const FLOATaabbox3D box(FLOAT3D(-30, -5, -30), FLOAT3D(30, 5, 30));
  const size_t ctReceivers = Scanned(box).size();
  ASSERT_GT(ctReceivers, 50u);
  // A marker keeps the engine's handler; a listener, as every rational entity, has its own.
  EXPECT_FALSE(Named("M0")->HandlesEvents());
  EXPECT_TRUE(Named("L0")->HandlesEvents());
  _pRecorder->Clear();
  _pRecorder->rec_bEvents = FALSE;
  m_penSender->SendEventInRange(ETrigger(), box);
  _pRecorder->rec_bEvents = TRUE;
  EXPECT_EQ(_pRecorder->rec_ctEvents, (SQUAD)ctReceivers);
  EXPECT_TRUE(_pRecorder->rec_aeEvents.empty());
  // The listeners among them still heard it.
  EXPECT_NE(_pRecorder->ConsoleText().FindSubstr("listener L119: trigger by"), -1) << _pRecorder->ConsoleText().c_str();
}

}  // namespace
