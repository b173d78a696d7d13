// The gizmo's jumps and its burst: the aimed leap, the turning hop and the far hop from exactly 10 m on;
// its bite on landing on a player, once however many touches; its one spray and splash; its stain only
// where the floor is near; and gizmos hurting each other.
#include "RosterHarness.h"
#include <Vorlund/Enemies/Roster/Gizmo.h>

namespace {

class GizmoTest : public RosterTest {
protected:
  CGizmo *Gizmo(const FLOAT3D &v = FLOAT3D(0, 0, 0), ANGLE aHeading = 0) {
    return static_cast<CGizmo *>(Roster(vl::names::Gizmo, v, {}, aHeading));
  }
  static constexpr const char *strJump = "Models\\Enemies\\Gizmo\\Sounds\\Jump.wav";
  static constexpr const char *strJumpDeath = "Models\\Enemies\\Gizmo\\Sounds\\JumpDeath.wav";
};

// Its row; and it never keeps its body when it dies.
TEST_F(GizmoTest, SetsUpItsRowAndAlwaysBursts) {
  CGizmo *pen = Gizmo();
  const vl::roster::Variant &v = pen->RosterVariant();
  EXPECT_FLOAT_EQ(pen->GetHealth(), *v.fHealth);
  EXPECT_FLOAT_EQ(pen->m_iScore, *v.fScore);
  EXPECT_FLOAT_EQ(pen->m_fCloseDistance, *v.ranges.fCloseDistance);
  EXPECT_EQ(pen->m_iDebrisCount, *v.ctBodyParts);
  EXPECT_EQ(pen->m_sptSprayType, SPT_SLIME);
  EXPECT_TRUE(pen->ShouldBlowUp());
}

// The first jump at a target: the aimed leap (up 10, the JumpDeath sound) at one near and in front, the
// low hop (up 5) at one near but aside, and from exactly 10 m in the plane the wide hop of random height.
TEST_F(GizmoTest, JumpsByTheTargetsDistanceAndSide) {
  const struct {
    FLOAT3D vTarget;
    const char *strSound;
    FLOAT fUpLeast, fUpMost;
  } aCases[] = {
    {FLOAT3D(0, 0, -9.9f), strJumpDeath, 10, 10},
    {FLOAT3D(-7, 0, -7), strJump, 5, 5},
    {FLOAT3D(0, 0, -CGizmo::fNearJump), strJump, 5, 10},
    {FLOAT3D(0, 0, -30), strJump, 5, 10},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.vTarget(3));
    FreshWorld();
    StillPlayer(c.vTarget);
    CGizmo *pen = Gizmo();
    const size_t iSounds = SoundMark();
    ASSERT_GT(TicksUntil([&] { return InState(pen, CGizmo::stInAir); }, 200), 0);
    const std::vector<std::string> astrSounds = Sounds(iSounds, pen);
    ASSERT_FALSE(astrSounds.empty());
    EXPECT_EQ(astrSounds.back(), c.strSound);
    const FLOAT fUp = pen->GetDesiredTranslation()(2);
    EXPECT_GE(fUp, c.fUpLeast);
    EXPECT_LE(fUp, c.fUpMost);
  }
}

// However many times it touches the player before it dies, it bites once: 10 of impact damage, and it
// bursts by its own death.
TEST_F(GizmoTest, LandingOnAPlayerBitesOnceAndBursts) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -30));
  CGizmo *pen = Gizmo();
  const ULONG ulID = pen->en_ulID;
  ASSERT_GT(TicksUntil([&] { return InState(pen, CGizmo::stInAir); }, 200), 0);
  const size_t iDamage = DamageMark(), iLines = Mark();
  {
    CWorld::Step step(m_pwo.get());
    ETouch eTouch;
    eTouch.penOther = ppl;
    for (INDEX i = 0; i < 3; i++) pen->SendEvent(eTouch);
  }
  Ticks(3);
  INDEX ctBites = 0;
  for (const CRecordedDamage &d : DamageFrom(iDamage)) {
    if (d.slInflictor != (SLONG)ulID || d.slTarget != (SLONG)ppl->en_ulID) continue;
    ctBites++;
    EXPECT_EQ(d.dmtType, DMT_IMPACT);
    EXPECT_FLOAT_EQ(d.fAmount, 10.0f);
  }
  EXPECT_EQ(ctBites, 1);
  EXPECT_FALSE(IsInWorld(ulID));
  EXPECT_EQ(Lines(iLines, "effect 21 ").size(), 1u);
  EXPECT_EQ(Lines(iLines, "spray ").size(), 1u);
}

// A leap that runs into a player: the gizmo handles the touch before the impact of the same move, so it
// bites (10 of impact damage), bursts by its own death with one spray, and no impact is left to hurt it.
TEST_F(GizmoTest, ALeapIntoAPlayerBitesAndBurstsWithOneSpray) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -6));
  const SLONG slPlayer = (SLONG)ppl->en_ulID;
  const SLONG slGizmo = (SLONG)Gizmo()->en_ulID;
  const size_t iDamage = DamageMark(), iLines = Mark();
  ASSERT_GT(TicksUntil([&] { return !IsInWorld((ULONG)slGizmo); }, 400), 0);
  INDEX ctBites = 0;
  for (const CRecordedDamage &d : DamageFrom(iDamage)) {
    EXPECT_NE(d.slTarget, slGizmo) << "no impact after the burst";
    if (d.slInflictor != slGizmo || d.slTarget != slPlayer) continue;
    ctBites++;
    EXPECT_EQ(d.dmtType, DMT_IMPACT);
    EXPECT_FLOAT_EQ(d.fAmount, 10.0f);
  }
  EXPECT_EQ(ctBites, 1);
  EXPECT_EQ(Lines(iLines, "effect 21 ").size(), 1u);
  EXPECT_EQ(Lines(iLines, "spray ").size(), 1u);
}

// Touching another enemy in the air neither bites nor ends the jump.
TEST_F(GizmoTest, TouchingAnotherEnemyInTheAirGoesOn) {
  StillPlayer(FLOAT3D(0, 0, -30));
  CGizmo *pen = Gizmo();
  CGizmo *penOther = Gizmo(FLOAT3D(20, 0, 0));
  ASSERT_GT(TicksUntil([&] { return InState(pen, CGizmo::stInAir); }, 200), 0);
  const size_t iDamage = DamageMark();
  {
    CWorld::Step step(m_pwo.get());
    ETouch eTouch;
    eTouch.penOther = penOther;
    pen->SendEvent(eTouch);
  }
  EXPECT_TRUE(InState(pen, CGizmo::stInAir) || InState(pen, CGizmo::stSteerInAir));
  EXPECT_TRUE(DamageFrom(iDamage).empty());
}

// Its burst gives one spray and one splash however often it is asked.
TEST_F(GizmoTest, BurstsOnce) {
  CGizmo *pen = Gizmo();
  const size_t iLines = Mark();
  pen->BlowUpNotify();
  pen->BlowUpNotify();
  Tick();
  EXPECT_EQ(Lines(iLines, "effect 21 ").size(), 1u);
  const auto astrSpray = Lines(iLines, "spray ");
  ASSERT_EQ(astrSpray.size(), 1u);
  EXPECT_NE(astrSpray[0].find(" type 6 power 2 size 1 "), std::string::npos) << astrSpray[0];
}

// The stain lies where the floor is less than half a metre away, three quarters of its size.
TEST_F(GizmoTest, LeavesAStainOnlyWhereTheFloorIsNear) {
  for (FLOAT fHeight : {0.0f, 0.6f}) {
    SCOPED_TRACE(fHeight);
    CGizmo *pen = Gizmo(FLOAT3D(fHeight * 50, 0, 0));
    pen->SetPhysicsFlags(0);
    pen->SetPlacement(CPlacement3D(FLOAT3D(fHeight * 50, fHeight, 0), ANGLE3D(0, 0, 0)));
    FLOATaabbox3D box;
    pen->GetBoundingBox(box);
    const size_t iLines = Mark();
    pen->LeaveStain(FALSE);
    const auto astr = Lines(iLines, "effect 22 ");
    ASSERT_EQ(astr.size(), fHeight < 0.5f ? 1u : 0u);
    if (!astr.empty()) {
      char strStretch[64];
      const FLOAT fSize = 0.75f * box.Size().Length();
      snprintf(strStretch, sizeof(strStretch), " stretch %g %g 1 ", (double)fSize, (double)fSize);
      EXPECT_NE(astr[0].find(strStretch), std::string::npos) << astr[0];
      EXPECT_NE(astr[0].find(" normal 0 1 0 "), std::string::npos) << astr[0];
    }
  }
}

// Gizmos hurt each other: there is no filter on the inflictor's class.
TEST_F(GizmoTest, GizmosHurtEachOther) {
  CGizmo *pen = Gizmo();
  CGizmo *penOther = Gizmo(FLOAT3D(20, 0, 0));
  Tick();
  const FLOAT fBefore = pen->GetHealth();
  Damage(pen, penOther, 1, DMT_PROJECTILE);
  EXPECT_LT(pen->GetHealth(), fBefore);
}

}  // namespace
