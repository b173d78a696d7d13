// The movable brush placed by level text, switched on and off by events and retuned through its
// properties while it runs; read from its placement, its speeds and what the engine was asked to do.
#include "MoverHarness.h"
#include <Vorlund/Movers/MovableBrush.h>

namespace {

// Tests start a single brush named "B", let it run for some ticks and compare its placement or
// velocity. A tick is 0.05 s, so 20 ticks make up the second in which most distances are measured.
class MovableBrushTest : public MoverTest {
protected:
  // The brush "B" with the property lines given, past its start-up and its first loop update.
  CMovableBrush *Started(const std::string &strLines, const char *strAt = "(0, 5, 0)") {
    // strAt may carry a second triple with the angles after the position, as the relative
    // translation test uses it.
    Play(Brush("Classes\\MovableBrush.ecl", "B", strLines, strAt));
    m_pwo->RunTicks(1);
    return dynamic_cast<CMovableBrush *>(Named("B"));
  }
};

TEST_F(MovableBrushTest, ItsTableGivesTheEditorsRowsAndHidesTheStartCopies) {
  CMovableBrush *pen = Started("");
  ExpectRows(pen, CMovableBrush::ClassID,
             {{"Name", 1, 'N', 0x7F0000FFu}, {"X Translation", 2, 0, 0x7F0000FFu}, {"Banking Rotation", 7, 0, 0x7F0000FFu},
              {"Active", 8, 0, 0x7F0000FFu}, {"Relative Translation", 11, 0, 0x7F0000FFu},
              {"Acceleration", 18, 0, 0x7F0000FFu}, {"Deceleration", 19, 0, 0x7F0000FFu},
              {"Clasification bits", 81, 'C', 0x7F0000FFu}, {"Visibility bits", 82, 'V', 0x7F0000FFu}});
  // Properties 12 to 17 hold the start copies of the six speeds. They need entries in the table to
  // be saved, and the empty name with colour 0 keeps them out of the editor's rows.
  for (ULONG n = 12; n <= 17; n++) {
    const CEntityProperty *pep = pen->PropertyForID((CMovableBrush::ClassID << 8) + n);
    ASSERT_NE(pep, nullptr) << n;
    EXPECT_STREQ(pep->ep_strName, "") << n;
    EXPECT_EQ(pep->ep_ulColor, 0u) << n;
  }
  EXPECT_EQ(pen->GetName(), "B");
  EXPECT_TRUE(pen->m_bActive);
  // At 1000 units/s2 the brush gains up to 50 units/s per tick, so by default it reaches moderate
  // speeds within a single tick.
  EXPECT_FLOAT_EQ(pen->en_fAcceleration, 1000.0f);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0x80000210u);
  EXPECT_EQ(pen->GetCollisionFlags(), ECF_BRUSH_SOLID);
}

TEST_F(MovableBrushTest, AHeadingRotationOfNinetyTurnsAQuarterTurnASecond) {
  CMovableBrush *pen = Started("  \"Heading Rotation\" = 90\n");
  // Measured from after the first tick, so that the start-up does not count towards the turn.
  const ANGLE aStart = Heading(pen);
  m_pwo->RunTicks(20);
  EXPECT_NEAR(Heading(pen) - aStart, 90.0f, 1e-3f);
  EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(0, 5, 0), 1e-5f);
}

TEST_F(MovableBrushTest, DeactivatedItComesToRestByItsDecelerationAndActivatedItSpeedsUpAgain) {
  CMovableBrush *pen = Started("  \"X Translation\" = 10\n  \"Acceleration\" = 40\n  \"Deceleration\" = 20\n");
  // 40 units/s2 adds 2 units/s per tick, so the full speed of 10 is reached after five ticks; ten
  // leave a margin.
  m_pwo->RunTicks(10);
  EXPECT_NEAR(Velocity(pen)(1), 10.0f, 1e-4f);
  pen->SendEvent(EDeactivate());
  m_pwo->RunTicks(1);
  EXPECT_FALSE(pen->m_bActive);
  // The wanted speed drops to zero at once, while the real one follows at the deceleration: 20 *
  // 0.05 = 1 unit/s per tick, from 10 to 9 here and to 0 after nine more.
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  EXPECT_NEAR(Velocity(pen)(1), 9.0f, 1e-4f) << "20 m/s2 for a tick";
  m_pwo->RunTicks(9);
  EXPECT_NEAR(Velocity(pen)(1), 0.0f, 1e-4f);
  const FLOAT3D vRest = Pos(pen);
  m_pwo->RunTicks(5);
  EXPECT_VEC_NEAR(Pos(pen), vRest, 1e-5f);
  pen->SendEvent(EActivate());
  m_pwo->RunTicks(1);
  EXPECT_NEAR(Velocity(pen)(1), 2.0f, 1e-4f) << "40 m/s2 for a tick";
}

TEST_F(MovableBrushTest, ASpeedAPropertyChangerSetsActsOnTheNextTickAndTheStartCopyKeepsTheOldOne) {
  Play(Brush("Classes\\MovableBrush.ecl", "B", "  \"X Translation\" = 2\n  \"Acceleration\" = 1000\n") +
       Named("Classes\\PropertyChanger.ecl",
             "  \"Target\" = @\"B\"\n  \"Target Property to Change\" = \"X Translation\"\n  \"Operation\" = \"=\"\n"
             "  \"Float Value\" = 5\n",
             "P"));
  auto *pen = dynamic_cast<CMovableBrush *>(Named("B"));
  m_pwo->RunTicks(5);
  EXPECT_NEAR(Velocity(pen)(1), 2.0f, 1e-4f);
  // The changer writes the property and the running loop picks it up within the one tick that
  // follows. The acceleration of 1000 lets the speed go from 2 to 5 in that same tick.
  Named("P")->SendEvent(ETrigger());
  m_pwo->RunTicks(1);
  EXPECT_FLOAT_EQ(pen->m_fXTranslation, 5.0f);
  // The start copy is taken at start-up and does not follow later changes to the live property.
  EXPECT_FLOAT_EQ(pen->m_fStartXTranslation, 2.0f);
  EXPECT_NEAR(Velocity(pen)(1), 5.0f, 1e-4f);
  const FLOAT fX = Pos(pen)(1);
  m_pwo->RunTicks(20);
  EXPECT_NEAR(Pos(pen)(1) - fX, 5.0f, 1e-3f) << "5 units in a second";
}

TEST_F(MovableBrushTest, ARelativeTranslationGoesAlongTheBrushAndAnAbsoluteOneAlongTheWorld) {
  const struct {
    const char *strCase;
    const char *strRelative;
    // The two expected values differ only in the bit 0x20, which is set for the absolute
    // translation.
    ULONG ulPhysics;
    FLOAT3D vSecond;  // the way it went in a second
  } aCases[] = {
      // Turned a quarter to the left, its own -z is the world's -x.
      {"relative", "true", 0x80000210u, FLOAT3D(-4, 0, 0)},
      {"absolute", "false", 0x80000230u, FLOAT3D(0, 0, -4)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CMovableBrush *pen = Started(std::string("  \"Z Translation\" = -4\n  \"Relative Translation\" = ") + c.strRelative + "\n",
                                 "(0, 5, 0) (90, 0, 0)");
    EXPECT_EQ(pen->GetPhysicsFlags(), c.ulPhysics);
    // Two ticks let the brush reach its speed before the distance is measured.
    m_pwo->RunTicks(2);
    const FLOAT3D vFrom = Pos(pen);
    m_pwo->RunTicks(20);
    EXPECT_VEC_NEAR(Pos(pen) - vFrom, c.vSecond, 1e-3f);
  }
}

TEST_F(MovableBrushTest, ZoningAndDynamicShadowsSetTheirEntityFlagsAndTheBitsItsTweaks) {
  CMovableBrush *pen = Started("  \"Zoning\" = true\n  \"Dynamic Shadows\" = true\n  \"Clasification bits\" = 5\n"
                               "  \"Visibility bits\" = 8\n");
  EXPECT_TRUE(pen->GetFlags() & ENF_ZONING);
  EXPECT_TRUE(pen->GetFlags() & ENF_DYNAMICSHADOWS);
  // Both properties end up in one value: 5 | 8 = 13. Their bits do not overlap here, so each can
  // be recognised in the result.
  EXPECT_EQ(pen->GetVisTweaks(), 13u);
  FreshWorld();
  pen = Started("");
  EXPECT_FALSE(pen->GetFlags() & ENF_ZONING);
  EXPECT_FALSE(pen->GetFlags() & ENF_DYNAMICSHADOWS);
}

TEST_F(MovableBrushTest, AGameSavedWhileItMovesLoadsAndMovesOnAsBefore) {
  CMovableBrush *pen = Started("  \"X Translation\" = 3\n");
  // The live speed is made to differ from the start copy, so the loaded brush shows whether both
  // were saved or one was derived from the other.
  pen->m_fXTranslation = 6.0f;
  m_pwo->RunTicks(4);
  CMovableBrush *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_FLOAT_EQ(penLoaded->m_fStartXTranslation, 3.0f);
  const FLOAT fX = Pos(penLoaded)(1);
  m_pwo->RunTicks(20);
  // Six units in a second means the loaded brush goes on with the changed speed and does not fall
  // back to the 3 it started with.
  EXPECT_NEAR(Pos(penLoaded)(1) - fX, 6.0f, 1e-3f);
  penLoaded->SendEvent(EDeactivate());
  m_pwo->RunTicks(2);
  EXPECT_FALSE(penLoaded->m_bActive) << "its loop runs on in the loaded world";
}

}  // namespace
