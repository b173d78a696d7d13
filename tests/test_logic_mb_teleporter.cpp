// The moving-brush teleporter placed by level text with a moving brush on its route, a movable brush and
// a movable model; triggered, and read from where they
// stand, how they move on and the warnings.
#include "MoverHarness.h"
#include <Vorlund/Logic/MBTeleporter.h>
#include <Vorlund/Movers/MovableBrush.h>
#include <Vorlund/Movers/MovingBrush.h>

namespace {

class MBTeleporterTest : public MoverTest {
protected:
  static std::string Marker(const char *strName, const char *strTarget, const char *strAt, const std::string &strLines = "") {
    return Placed("Classes\\MovingBrushMarker.ecl", strName,
                  std::string("  \"Target\" = @\"") + strTarget + "\"\n" + strLines, strAt);
  }
  // The teleporter "MBT" of E to the marker M.
  static std::string Teleporter(const char *strE = "E", const char *strM = "T0") {
    std::string strLines;
    if (strE != nullptr) strLines += std::string("  \"Moving/Movable Brush/Model\" = @\"") + strE + "\"\n";
    if (strM != nullptr) strLines += std::string("  \"Moving Brush Marker\" = @\"") + strM + "\"\n";
    return Placed("Classes\\MBTeleporter.ecl", "MBT", strLines);
  }
  // The destination T0, turned a quarter to the left, whose own target is K; K says stop.
  static std::string Destination() {
    return Marker("T0", "K", "(20, 5, 0) (90, 0, 0)", "  \"Speed\" = 3\n") +
           Marker("K", "T0", "(20, 5, 8)", "  \"Stop moving\" = true\n");
  }
  // The moving brush E on the route M0 to M1 (a leg of a second), with its three sounds.
  static std::string Door() {
    auto Holder = [](const char *strName, const char *strSound) {
      return Placed("Classes\\SoundHolder.ecl", strName, std::string("  \"Sound\" = \"") + strSound + "\"\n  \"Looping\" = true\n");
    };
    return Brush("Classes\\MovingBrush.ecl", "E",
                 "  \"Target\" = @\"M0\"\n  \"Speed\" = 1\n  \"Sound start entity\" = @\"Start\"\n"
                 "  \"Sound stop entity\" = @\"Stop\"\n  \"Sound follow entity\" = @\"Follow\"\n") +
           Holder("Start", "Sounds\\DoorStart.wav") + Holder("Stop", "Sounds\\DoorStop.wav") +
           Holder("Follow", "Sounds\\DoorMoving.wav") + Marker("M0", "M1", "(0, 5, 0)") +
           Marker("M1", "M0", "(4, 5, 0)", "  \"Stop moving\" = true\n");
  }
  void Trigger() { SendTo("MBT", ETrigger()); }
  static CPlacement3D At(CEntity *pen) { return pen->GetPlacement(); }
};

TEST_F(MBTeleporterTest, ItsTableGivesTheEditorsRowsAndItIsSeenOnlyInTheEditor) {
  Play(Teleporter(nullptr, nullptr));
  CEntity *pen = Named("MBT");
  ExpectRows(pen, CMBTeleporter::ClassID,
             {{"Name", 1, 'N', 0x7F0000FFu}, {"Moving/Movable Brush/Model", 3, 'T', 0xFF0000FFu},
              {"Moving Brush Marker", 4, 'Y', 0xFF0000FFu}});
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetCollisionFlags(), ECF_IMMATERIAL);
  EXPECT_TRUE(pen->IsTargetable());
}

TEST_F(MBTeleporterTest, AMovingBrushMidLegStandsOnTheMarkerStoppedAndSilentHeadingForItsTarget) {
  Play(Door() + Destination() + Teleporter());
  auto *pen = dynamic_cast<CMovingBrush *>(Named("E"));
  pen->SendEvent(EStart());
  m_pwo->RunTicks(10);
  ASSERT_TRUE(pen->m_soFollow.IsPlaying());
  ASSERT_TRUE(pen->m_bMoving);
  Trigger();
  EXPECT_EQ(At(pen), At(Named("T0")));
  EXPECT_EQ(pen->en_plLastPlacement, At(Named("T0"))) << "nothing interpolated from the old place";
  EXPECT_EQ(Velocity(pen), FLOAT3D(0, 0, 0));
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  EXPECT_FALSE(pen->m_soStart.IsPlaying());
  EXPECT_FALSE(pen->m_soStop.IsPlaying());
  EXPECT_FALSE(pen->m_soFollow.IsPlaying());
  EXPECT_FALSE(pen->m_bMoving);
  EXPECT_FALSE(pen->m_bMoveToMarker);
  EXPECT_TRUE(pen->m_bValidMarker);
  EXPECT_EQ(pen->m_penTarget.ep_pen, Named("K"));
  m_pwo->RunTicks(10);
  EXPECT_EQ(At(pen), At(Named("T0"))) << "it stays";
}

// Whether the brush had come to rest at its stop marker or was stopped short of one, its next run goes
// from the marker to the marker's own target, with the brush's own leg time.
TEST_F(MBTeleporterTest, AMovingBrushsNextRunGoesFromTheMarkerToTheMarkersTarget) {
  for (const bool bStoppedShort : {false, true}) {
    SCOPED_TRACE(bStoppedShort ? "stopped short" : "at rest at its stop marker");
    FreshWorld();
    Play(Door() + Destination() + Teleporter());
    auto *pen = dynamic_cast<CMovingBrush *>(Named("E"));
    pen->SendEvent(EStart());
    m_pwo->RunTicks(bStoppedShort ? 8 : 30);
    if (bStoppedShort) {
      pen->SendEvent(EStop());
      m_pwo->RunTicks(2);
    } else {
      EXPECT_VEC_NEAR(Pos(pen), Pos(Named("M1")), 1e-4f);
    }
    ASSERT_FALSE(pen->m_bMoving);
    Trigger();
    pen->SendEvent(EStart());
    m_pwo->RunTicks(10);
    // Halfway after half its own second.
    EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(20, 5, 4), 1e-3f);
    m_pwo->RunTicks(12);
    EXPECT_VEC_NEAR(Pos(pen), Pos(Named("K")), 1e-4f);
    EXPECT_FALSE(pen->m_bMoving) << "K says stop";
  }
}

TEST_F(MBTeleporterTest, AMovableBrushStandsOnTheMarkerAndMovesOnAtItsStartSpeeds) {
  Play(Brush("Classes\\MovableBrush.ecl", "E", "  \"X Translation\" = 2\n") + Destination() + Teleporter());
  auto *pen = dynamic_cast<CMovableBrush *>(Named("E"));
  m_pwo->RunTicks(2);
  pen->m_fXTranslation = 7.0f;
  pen->m_fHeadingRotation = 30.0f;
  m_pwo->RunTicks(10);
  Trigger();
  EXPECT_EQ(pen->m_fXTranslation, 2.0f);
  EXPECT_EQ(pen->m_fHeadingRotation, 0.0f);
  const FLOAT3D vFrom = Pos(pen);
  EXPECT_NEAR((vFrom - Pos(Named("T0"))).Length(), 0.1f, 1e-3f) << "on the marker, and a tick at 2 units a second";
  m_pwo->RunTicks(20);
  EXPECT_NEAR((Pos(pen) - vFrom).Length(), 2.0f, 1e-2f) << "2 units in a second";
}

TEST_F(MBTeleporterTest, AMovableModelGetsBackItsStartSpeedsAndStandsOnTheMarker) {
  Play(Placed("Classes\\MovableModel.ecl", "E", "  \"X Translation\" = 1\n  \"Banking Rotation\" = 6\n", "(-5, 5, 0)") +
       Destination() + Teleporter());
  CEntity *pen = Named("E");
  auto Speed = [&](const char *strName) -> FLOAT & { return pen->PropertyValue<FLOAT>(pen->PropertyForName(strName)); };
  Speed("X Translation") = 4.0f;
  Speed("Banking Rotation") = -3.0f;
  Speed("Pitch Rotation") = 9.0f;
  Trigger();
  // Put on the marker, turned as it is; the rest of the tick moves it on at its start speeds (a tick at 6
  // degrees a second of banking), falling as it fell.
  ASSERT_FALSE(_pRecorder->rec_atTeleports.empty());
  EXPECT_EQ(_pRecorder->rec_atTeleports.back().slID, (SLONG)pen->en_ulID);
  EXPECT_EQ(_pRecorder->rec_atTeleports.back().vPosition, Pos(Named("T0")));
  EXPECT_NEAR(At(pen).pl_OrientationAngle(1), 90.0f, 1e-3f);
  EXPECT_NEAR(At(pen).pl_OrientationAngle(3), 0.3f, 1e-3f);
  EXPECT_EQ(Speed("X Translation"), 1.0f);
  EXPECT_EQ(Speed("Banking Rotation"), 6.0f);
  EXPECT_EQ(Speed("Pitch Rotation"), 0.0f);
}

TEST_F(MBTeleporterTest, WithoutBothTargetsOrWithOnesOfAnotherClassItWarnsAndMovesNothing) {
  const struct {
    const char *strCase;
    const char *strE, *strM;
  } aCases[] = {
      {"nothing to move", nullptr, "T0"},
      {"no marker", "E", nullptr},
      {"a marker of another kind", "E", "Plain"},
      {"a listener to move", "Listener", "T0"},
      {"a moving brush as the marker", "E", "E"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Play(Brush("Classes\\MovableBrush.ecl", "E") + Destination() + Placed("Classes\\Marker.ecl", "Plain", "", "(30, 5, 0)") +
         Listener("Listener") + Teleporter(c.strE, c.strM));
    const size_t iWarnings = WarningMark();
    const CPlacement3D plE = At(Named("E"));
    const CPlacement3D plListener = At(Named("Listener"));
    Trigger();
    EXPECT_EQ(WarningsFrom(iWarnings),
              std::vector<std::string>{"MB Teleporter: No Targets selected or Targets of wrong class"});
    EXPECT_EQ(At(Named("E")), plE);
    EXPECT_EQ(At(Named("Listener")), plListener);
    Trigger();
    EXPECT_EQ(WarningsFrom(iWarnings).size(), 2u) << "on each trigger";
  }
}

TEST_F(MBTeleporterTest, EachTriggerTeleportsAgainAndAGameSavedInBetweenStillDoes) {
  Play(Brush("Classes\\MovableBrush.ecl", "E", "  \"Z Translation\" = 5\n") + Destination() + Teleporter());
  m_pwo->RunTicks(20);
  Trigger();
  const FLOAT3D vMarker = Pos(Named("T0"));
  EXPECT_LT((Pos(Named("E")) - vMarker).Length(), 0.5f);
  m_pwo->RunTicks(20);
  EXPECT_GT((Pos(Named("E")) - vMarker).Length(), 4.0f);
  CMBTeleporter *penLoaded = SavedAndLoaded(dynamic_cast<CMBTeleporter *>(Named("MBT")));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(penLoaded->m_penTarget.ep_pen, Named("E"));
  Trigger();
  EXPECT_LT((Pos(Named("E")) - vMarker).Length(), 0.5f);
}

}  // namespace
