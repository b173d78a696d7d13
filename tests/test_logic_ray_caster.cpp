// The ray caster, which keeps its target a given distance short of where its ray meets the world, and
// remembers what it met and where it put the target.
#include "LogicHarness.h"
#include <Vorlund/Logic/Caster.h>
#include <string>
#include <vector>

namespace {

class RayCasterTest : public LogicTest {
protected:
  // A caster "C" moving the marker "Dot", which stands aside facing its own way until it is moved.
  static std::string Caster(const std::string &strProperties, const char *strAt = "at (0, 0, 0) (0, 0, 0)") {
    return Named("Classes\\Caster.ecl", std::string("  ") + strAt + "\n" + strProperties, "C") +
           Named("Classes\\Marker.ecl", "  at (30, 7, 30) (30, 0, 0)\n", "Dot");
  }
  static std::string Aiming() { return "  \"Target\" = @\"Dot\"\n"; }
  // A brush of the world named so, of one box.
  static std::string Brush(const char *strName, const char *strBox) {
    return Named("Classes\\WorldBase.ecl", std::string("  box ") + strBox + "\n", strName);
  }
  CCaster *C() { return dynamic_cast<CCaster *>(m_pwo->EntityWithName("C")); }
  CEntity *Dot() { return m_pwo->EntityWithName("Dot"); }
  static void ExpectAt(const FLOAT3D &v, const FLOAT3D &vExpected) {
    EXPECT_NEAR(v(1), vExpected(1), 1e-3);
    EXPECT_NEAR(v(2), vExpected(2), 1e-3);
    EXPECT_NEAR(v(3), vExpected(3), 1e-3);
  }
};

TEST_F(RayCasterTest, HasTheDescribedRowsDefaultsAndLook) {
  Play(Caster(""));
  CCaster *pen = C();
  ASSERT_NE(pen, nullptr);
  ExpectRows(pen, 22549, {{"Name", 1, 'N', 0x7F0000FF}, {"Target", 2, 'T', 0x8C2717FF}, {"Active", 4, 0, 0x7F0000FF},
                          {"Range", 5, 0, 0x7F0000FF}, {"Hit Pos", 6, 0, 0x7F0000FF},
                          {"Distance from Hit", 7, 0, 0x7F0000FF}, {"Hit Target", 9, 0, 0x7F0000FF}});
  EXPECT_TRUE(pen->m_bActive);
  EXPECT_FLOAT_EQ(pen->m_fRange, 50.0f);
  EXPECT_FLOAT_EQ(pen->m_fDistanceFromHit, 0.0f);
  EXPECT_TRUE(pen->m_bStored);
  EXPECT_EQ(pen->GetDescription(), "-><none>");
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_TRUE(pen->IsOfClass(vl::names::RayCaster));
  FreshWorld();
  Play(Caster(Aiming()));
  EXPECT_EQ(C()->GetDescription(), "->Dot");
  EXPECT_EQ(C()->GetTarget(), Dot());
  FreshWorld();
  Play(Named("Classes\\Caster.ecl", "", "C") + "entity \"Classes\\Caster.ecl\"\nend\n");
  EXPECT_NE(m_pwo->EntityWithName(vl::names::RayCaster), nullptr);
}

// Where the target goes, and what the caster remembers of the ray's end.
TEST_F(RayCasterTest, PutsItsTargetShortOfWhereTheRayEnds) {
  const struct {
    const char *strCase;
    const char *strAt;
    std::string strProperties;
    std::string strWorld;
    FLOAT3D vTarget;
    const char *strHit;  // the entity remembered, or none
  } aCases[] = {
      {"a wall 20 ahead, 1 short of it", "at (0, 0, 0) (0, 0, 0)", "  \"Distance from Hit\" = 1\n",
       Brush("Wall", "(-10, -10, -20)-(10, 10, -22)"), FLOAT3D(0, 0, -19), "Wall"},
      {"open space: the range", "at (0, 0, 0) (0, 0, 0)", "", "", FLOAT3D(0, 0, -50), nullptr},
      {"open space, a shorter range and 2 short", "at (0, 0, 0) (0, 0, 0)",
       "  \"Range\" = 30\n  \"Distance from Hit\" = 2\n", "", FLOAT3D(0, 0, -28), nullptr},
      // What lies beyond the range is still remembered as hit.
      {"a wall beyond the range", "at (0, 0, 0) (0, 0, 0)", "", Brush("Wall", "(-10, -10, -80)-(10, 10, -82)"),
       FLOAT3D(0, 0, -50), "Wall"},
      {"further short than the wall is away: behind the caster", "at (0, 0, 0) (0, 0, 0)",
       "  \"Distance from Hit\" = 8\n", Brush("Wall", "(-10, -10, -5)-(10, 10, -6)"), FLOAT3D(0, 0, 3), "Wall"},
      {"turned to face -x, raised", "at (10, 2, 0) (90, 0, 0)", "  \"Distance from Hit\" = 1\n",
       Brush("Wall", "(-10, -10, -10)-(-12, 10, 10)"), FLOAT3D(-9, 2, 0), "Wall"},
      {"looking straight down at the floor", "at (0, 10, 0) (0, -90, 0)", "  \"Distance from Hit\" = 0.5\n",
       Brush("Floor", "(-10, -1, -10)-(10, 0, 10)"), FLOAT3D(0, 0.5f, 0), "Floor"},
      // Set into a thin wall, it sees past it to the next surface.
      {"a brush within a unit of the caster", "at (0, 0, 0) (0, 0, 0)", "",
       Brush("Near", "(-10, -10, -0.5)-(10, 10, -0.7)") + Brush("Far", "(-10, -10, -20)-(10, 10, -21)"),
       FLOAT3D(0, 0, -20), "Far"},
      {"a model in the ray", "at (0, 0, 0) (0, 0, 0)", "",
       Named("Classes\\ModelHolder2.ecl", "  at (0, -1, -10)\n  collision (-1, 0, -1)-(1, 2, 1)\n", "Model"),
       FLOAT3D(0, 0, -9), "Model"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Play(c.strWorld + Caster(Aiming() + c.strProperties, c.strAt));
    ExpectAt(Dot()->GetPlacement().pl_PositionVector, c.vTarget);
    ExpectAt(C()->m_vHitPos, c.vTarget);
    // The target keeps its own orientation.
    EXPECT_EQ(Dot()->GetPlacement().pl_OrientationAngle, ANGLE3D(30, 0, 0));
    if (c.strHit == nullptr) EXPECT_EQ(C()->m_penHitTarget, nullptr);
    else EXPECT_EQ(C()->m_penHitTarget, m_pwo->EntityWithName(c.strHit));
  }
}

// Twenty times a second: the target follows a caster that turns, and once the ray meets nothing the
// entity it met last is still remembered.
TEST_F(RayCasterTest, FollowsTheCasterAndRemembersTheLastHitInOpenSpace) {
  Play(Brush("Wall", "(-10, -10, -20)-(10, 10, -22)") + Caster(Aiming()));
  ExpectAt(Dot()->GetPlacement().pl_PositionVector, FLOAT3D(0, 0, -20));
  C()->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(180, 0, 0)));
  m_pwo->RunTicks(1);
  ExpectAt(Dot()->GetPlacement().pl_PositionVector, FLOAT3D(0, 0, 50));
  EXPECT_EQ(C()->m_penHitTarget, m_pwo->EntityWithName("Wall"));
  // The target dragged away by something else is put back at the next cast.
  Dot()->SetPlacement(CPlacement3D(FLOAT3D(5, 5, 5), ANGLE3D(0, 0, 0)));
  m_pwo->RunTicks(1);
  ExpectAt(Dot()->GetPlacement().pl_PositionVector, FLOAT3D(0, 0, 50));
}

// Inactive, or without a target, nothing moves and nothing is remembered; activation works at once and
// deactivation keeps what was remembered.
TEST_F(RayCasterTest, InactiveOrWithoutATargetItMovesNothing) {
  const std::string strWall = Brush("Wall", "(-10, -10, -20)-(10, 10, -22)");
  Play(strWall + Caster("  \"Target\" = @\"Dot\"\n  \"Active\" = false\n"));
  m_pwo->RunTicks(10);
  ExpectAt(Dot()->GetPlacement().pl_PositionVector, FLOAT3D(30, 7, 30));
  ExpectAt(C()->m_vHitPos, FLOAT3D(0, 0, 0));
  EXPECT_EQ(C()->m_penHitTarget, nullptr);
  SendTo("C", EActivate(), 2);
  EXPECT_TRUE(C()->m_bActive);
  ExpectAt(Dot()->GetPlacement().pl_PositionVector, FLOAT3D(0, 0, -20));
  SendTo("C", EDeactivate(), 1);
  EXPECT_FALSE(C()->m_bActive);
  C()->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(180, 0, 0)));
  m_pwo->RunTicks(10);
  ExpectAt(Dot()->GetPlacement().pl_PositionVector, FLOAT3D(0, 0, -20));
  ExpectAt(C()->m_vHitPos, FLOAT3D(0, 0, -20));
  EXPECT_EQ(C()->m_penHitTarget, m_pwo->EntityWithName("Wall"));
  // No target: nothing is cast.
  FreshWorld();
  Play(strWall + Caster(""));
  m_pwo->RunTicks(5);
  ExpectAt(C()->m_vHitPos, FLOAT3D(0, 0, 0));
  EXPECT_EQ(C()->m_penHitTarget, nullptr);
  ExpectAt(Dot()->GetPlacement().pl_PositionVector, FLOAT3D(30, 7, 30));
}

// A model as the target stands in the ray where the last cast put it: the ray goes past it, so the
// target stays at the wall instead of creeping back toward the caster cast by cast.
TEST_F(RayCasterTest, AModelAsTheTargetStaysAtTheWallItIsPutAgainst) {
  Play(Brush("Wall", "(-10, -10, -20)-(10, 10, -22)") + Named("Classes\\Caster.ecl", "  \"Target\" = @\"Model\"\n", "C") +
       Named("Classes\\ModelHolder2.ecl", "  at (30, 0, 30)\n  collision (-1, -1, -1)-(1, 1, 1)\n", "Model"));
  CEntity *penModel = m_pwo->EntityWithName("Model");
  m_pwo->RunTicks(40);
  ExpectAt(penModel->GetPlacement().pl_PositionVector, FLOAT3D(0, 0, -20));
  EXPECT_EQ(C()->m_penHitTarget, m_pwo->EntityWithName("Wall"));
}

// What it hit and where it put the target survive a save; after the load it casts on.
TEST_F(RayCasterTest, SavesWhatItLoadsAndCastsOnAfterTheLoad) {
  Play(Brush("Wall", "(-10, -10, -20)-(10, 10, -22)") +
       Caster(Aiming() + "  \"Distance from Hit\" = 1.5\n  \"Range\" = 40\n"));
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  FreshWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  CCaster *pen = C();
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_penHitTarget, m_pwo->EntityWithName("Wall"));
  ExpectAt(pen->m_vHitPos, FLOAT3D(0, 0, -18.5f));
  EXPECT_FLOAT_EQ(pen->m_fRange, 40.0f);
  pen->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(180, 0, 0)));
  m_pwo->RunTicks(1);
  ExpectAt(Dot()->GetPlacement().pl_PositionVector, FLOAT3D(0, 0, 38.5f));
}

}  // namespace
