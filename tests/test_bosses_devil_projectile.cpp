// The final boss's flare: its start from its own event and from any other, its turn after its target and
// its course, what it passes and what it strikes (in its launcher's name, then it goes), straight flight
// without a target, its 15 s, a save in flight; and its placed flares in the host's lines.
#include "HostHarness.h"
#include "ProjectileHarness.h"
#include <Vorlund/Enemies/Bosses/DevilProjectile.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char *strFlareFile = "Classes\\DevilProjectile.ecl";
constexpr INDEX ctTicksPerCycle = 2;  // 0.1 s of 0.05 s ticks
constexpr FLOAT fAimUp = 2.0f;        // the aim point above the target's position

class DevilProjectileTest : public ProjectileTest {
protected:
  CEntity *m_penBoss = nullptr;
  void SetUp() override {
    ProjectileTest::SetUp();
    m_penBoss = Target(FLOAT3D(-200, 0, 200));
  }
  // Created from its class file and started as a launcher starts it, facing -z unless turned.
  CDevilProjectile *Launch(CEntity *penLauncher, CEntity *penTarget, const FLOAT3D &vPos, const ANGLE3D &a = ANGLE3D(0, 0, 0)) {
    CDevilProjectile *pdp = vl::OfClass<CDevilProjectile>(Create(strFlareFile, CPlacement3D(vPos, a)));
    EXPECT_NE(pdp, nullptr);
    if (pdp == nullptr) return nullptr;
    EDevilProjectile eStart;
    eStart.penLauncher = penLauncher;
    eStart.penTarget = penTarget;
    pdp->Initialize(eStart);
    return pdp;
  }
  static ANGLE Turn(CDevilProjectile *pdp) { return pdp->en_aDesiredRotationRelative(1); }
  static FLOAT3D Course(CDevilProjectile *pdp) { return pdp->en_vDesiredTranslationRelative; }
  static ANGLE Heading(CEntity *pen) { return pen->GetPlacement().pl_OrientationAngle(1); }
  void Pass(CEntity *pdp, CEntity *penOther) {
    EPass ePass;
    ePass.penOther = penOther;
    pdp->SendEvent(ePass);
    m_pwo->RunTick();
  }
  void Touch(CEntity *pdp, CEntity *penOther) {
    ETouch eTouch;
    eTouch.penOther = penOther;
    eTouch.plCollision = FLOATplane3D(FLOAT3D(0, 0, 1), 0);
    pdp->SendEvent(eTouch);
    m_pwo->RunTick();
  }
};

}  // namespace

TEST_F(DevilProjectileTest, ItsEventGivesItsLauncherAndTargetAndItStartsAsAGlowingMagicShot) {
  m_pwo->RunTicks(7);
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  CEntity *penTarget = Target(FLOAT3D(0, 0, -300));
  CDevilProjectile *pdp = Launch(m_penBoss, penTarget, FLOAT3D(0, 10, 0));
  EXPECT_EQ(pdp->m_penLauncher.ep_pen, m_penBoss);
  EXPECT_EQ(pdp->m_penTarget.ep_pen, penTarget);
  EXPECT_FLOAT_EQ(pdp->m_tmStart, tmNow);
  EXPECT_FLOAT_EQ(pdp->m_tmIgnoreLauncher, tmNow + 1);
  EXPECT_TRUE(pdp->m_bFly);
  EXPECT_EQ(pdp->GetPhysicsFlags(), (ULONG)EPF_PROJECTILE_FLYING);
  EXPECT_EQ(pdp->GetCollisionFlags(), (ULONG)ECF_PROJECTILE_MAGIC);
  EXPECT_EQ(pdp->GetModelObject()->GetName(), "Models\\Enemies\\Devil\\Flare.mdl");
  EXPECT_EQ(pdp->GetModelObject()->mo_toTexture.GetName(), "Models\\Enemies\\Devil\\12.tex");
  const CLightSource *pls = pdp->GetLightSource();
  ASSERT_NE(pls, nullptr);
  EXPECT_EQ(pls->ls_ulFlags, (ULONG)(LSF_NOSHADOW | LSF_DYNAMIC));
  EXPECT_FLOAT_EQ(pls->ls_rHotSpot, 0.0f);
  EXPECT_FLOAT_EQ(pls->ls_rFallOff, 5.0f);
  EXPECT_EQ(pls->ls_colColor, 0x00808000u);
  EXPECT_EQ(pls->ls_plftLensFlare, nullptr);
  EXPECT_EQ(pls->ls_paoLightAnimation, nullptr);
  EXPECT_EQ(pls->ls_penEntity, pdp);
  // Its course toward the aim point straight ahead, set as it starts.
  EXPECT_VEC_NEAR(pdp->m_vDesiredDirection, FLOAT3D(0, -8, -300) / FLOAT3D(0, -8, -300).Length(), 1e-6f);
  // A prediction copy carries no light.
  pdp->SetFlags(pdp->GetFlags() | ENF_PREDICTOR);
  EXPECT_EQ(pdp->GetLightSource(), nullptr);
}

// Placed in a level, started with no event of its own, or by one that names entities of its own, it has
// neither launcher nor target, and it flies straight on along its heading at 30.
TEST_F(DevilProjectileTest, StartedByAnotherEventItHasNeitherLauncherNorTargetAndFliesStraightOn) {
  Level(Floor());
  struct Case {
    const char *strName;
    std::function<CDevilProjectile *(const CPlacement3D &)> fnStart;
    bool bOwnEvent = false;  // its event names a launcher
  };
  const Case ac[] = {
      {.strName = "placed in a level", .fnStart = [&](const CPlacement3D &pl) {
         char str[160];
         snprintf(str, sizeof(str), "entity \"%s\"\n  at (%g, %g, %g) (%g, 0, 0)\nend\n", strFlareFile, (double)pl.pl_PositionVector(1),
                  (double)pl.pl_PositionVector(2), (double)pl.pl_PositionVector(3), (double)pl.pl_OrientationAngle(1));
         const size_t iCreated = _pRecorder->rec_aeCreated.size();
         Level(str);
         EXPECT_EQ(_pRecorder->rec_aeCreated.size(), iCreated + 1);
         return vl::OfClass<CDevilProjectile>(m_pwo->EntityFromID((ULONG)_pRecorder->rec_aeCreated.back().slID));
       }},
      {.strName = "started by a trigger that names its causer", .fnStart = [&](const CPlacement3D &pl) {
         auto *pdp = vl::OfClass<CDevilProjectile>(Create(strFlareFile, pl));
         ETrigger eTrigger;
         eTrigger.penCaused = m_penBoss;
         pdp->Initialize(eTrigger);
         return pdp;
       }},
      {.strName = "its own event without a target", .fnStart = [&](const CPlacement3D &pl) { return Launch(m_penBoss, nullptr, pl.pl_PositionVector, pl.pl_OrientationAngle); },
       .bOwnEvent = true},
  };
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    const FLOAT3D v = Apart() + FLOAT3D(0, 5, 0);
    CDevilProjectile *pdp = c.fnStart(CPlacement3D(v, ANGLE3D(90, 0, 0)));
    ASSERT_NE(pdp, nullptr);
    EXPECT_EQ(pdp->m_penLauncher.ep_pen, c.bOwnEvent ? m_penBoss : nullptr);
    EXPECT_EQ(pdp->m_penTarget.ep_pen, nullptr);
    m_pwo->RunTicks(ctTicksPerCycle);
    const FLOAT3D vFrom = Pos(pdp);
    EXPECT_NEAR(vFrom(2), v(2), 1e-4f);
    m_pwo->RunTicks(5 * ctTicksPerCycle);
    EXPECT_FALSE(pdp->IsDeleted());
    EXPECT_FLOAT_EQ(Turn(pdp), 0.0f);
    EXPECT_VEC_NEAR(Course(pdp), FLOAT3D(0, 0, -30), 0);
    // Turned 90 degrees to the left, forward is -x: 15 m in half a second.
    EXPECT_VEC_NEAR(Pos(pdp), vFrom + FLOAT3D(-15, 0, 0), 1e-3f);
    EXPECT_FLOAT_EQ(Heading(pdp), 90.0f);
    pdp->Destroy();
  }
}

// A target that is destroyed in flight leaves it flying straight on from the heading it had then.
TEST_F(DevilProjectileTest, WhenItsTargetIsGoneItFliesStraightOn) {
  const FLOAT3D v = Apart() + FLOAT3D(0, 50, 0);
  CEntity *penTarget = Target(v + FLOAT3D(-100, -fAimUp, 0));
  CDevilProjectile *pdp = Launch(m_penBoss, penTarget, v);
  m_pwo->RunTicks(3 * ctTicksPerCycle);
  const ANGLE aTurned = Heading(pdp);
  EXPECT_GT(aTurned, 10.0f) << "it turned toward the target at its left";
  penTarget->Destroy();
  m_pwo->RunTicks(ctTicksPerCycle);
  const FLOAT3D vFrom = Pos(pdp);
  const ANGLE aFrom = Heading(pdp);
  EXPECT_FLOAT_EQ(Turn(pdp), 0.0f);
  EXPECT_VEC_NEAR(Course(pdp), FLOAT3D(0, 0, -30), 0);
  m_pwo->RunTicks(5 * ctTicksPerCycle);
  EXPECT_NEAR(Heading(pdp), aFrom, 1e-4f);
  const FLOAT3D vWent = Pos(pdp) - vFrom;
  EXPECT_NEAR(vWent.Length(), 15.0f, 1e-3f);
  EXPECT_VEC_NEAR(vWent / vWent.Length(), pdp->GetHeadingDirection(0), 1e-4f);
}

// The heading error e gives a turn of 10 e degrees a second within 20 degrees, 200 either way beyond;
// its course keeps its forward and up parts toward the aim point, scaled to 30.
TEST_F(DevilProjectileTest, ItTurnsAtTwoHundredBeyondTwentyDegreesAndTenTimesTheErrorWithin) {
  struct Case {
    const char *strName;
    ANGLE aTarget;  // the target's bearing to the left of its heading, at 50 m, its aim point level with it
    FLOAT fTurn;
    FLOAT fUp = 0;  // the aim point's height above it
    FLOAT3D vCourse = FLOAT3D(0, 0, 0);  // none: not checked
  } const ac[] = {
      {.strName = "ahead", .aTarget = 0, .fTurn = 0, .vCourse = FLOAT3D(0, 0, -30)},
      {.strName = "5 left", .aTarget = 5, .fTurn = 50},
      {.strName = "15 right", .aTarget = -15, .fTurn = -150},
      {.strName = "19 left", .aTarget = 19, .fTurn = 190},
      {.strName = "25 left", .aTarget = 25, .fTurn = 200},
      {.strName = "90 left", .aTarget = 90, .fTurn = 200},
      {.strName = "90 right", .aTarget = -90, .fTurn = -200},
      {.strName = "135 right", .aTarget = -135, .fTurn = -200},
      // The sideways part is dropped: only forward (or back) and up are left.
      {.strName = "45 left and 50 up", .aTarget = 45, .fTurn = 200, .fUp = 50,
       .vCourse = FLOAT3D(0, 50, -50 * std::cos(45 * (FLOAT)M_PI / 180)) *
                  (30 / FLOAT3D(0, 50, -50 * std::cos(45 * (FLOAT)M_PI / 180)).Length())},
      {.strName = "ahead and 50 up", .aTarget = 0, .fTurn = 0, .fUp = 50,
       .vCourse = FLOAT3D(0, 50, -50) * (30 / FLOAT3D(0, 50, -50).Length())},
  };
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    const FLOAT3D v = Apart() + FLOAT3D(0, 100, 0);
    const FLOAT fRad = c.aTarget * (FLOAT)M_PI / 180;
    CEntity *penTarget = Target(v + FLOAT3D(-50 * std::sin(fRad), c.fUp - fAimUp, -50 * std::cos(fRad)));
    CDevilProjectile *pdp = Launch(m_penBoss, penTarget, v);
    EXPECT_NEAR(Turn(pdp), c.fTurn, 1e-2f);
    EXPECT_FLOAT_EQ(pdp->en_aDesiredRotationRelative(2), 0.0f);
    EXPECT_FLOAT_EQ(pdp->en_aDesiredRotationRelative(3), 0.0f);
    if (!(c.vCourse == FLOAT3D(0, 0, 0))) EXPECT_VEC_NEAR(Course(pdp), c.vCourse, 1e-3f);
    pdp->Destroy();
    penTarget->Destroy();
  }
}

// With its target 90 degrees to its left and far off, it turns 20 degrees a cycle.
TEST_F(DevilProjectileTest, ATargetNinetyDegreesAsideTurnsItTwentyDegreesACycle) {
  const FLOAT3D v = Apart() + FLOAT3D(0, 100, 0);
  CDevilProjectile *pdp = Launch(m_penBoss, Target(v + FLOAT3D(-5000, -fAimUp, 0)), v);
  m_pwo->RunTicks(ctTicksPerCycle);
  for (INDEX i = 1; i <= 3; i++) {
    const ANGLE aBefore = Heading(pdp);
    m_pwo->RunTicks(ctTicksPerCycle);
    EXPECT_NEAR(Turn(pdp), 200.0f, 1e-2f) << i;
    EXPECT_NEAR(Heading(pdp) - aBefore, 20.0f, 1e-3f) << i;
  }
}

// Its launcher in its first second and a twister at any time are passed; a touch frees it to hit its
// launcher at once; what else it passes takes 15 of projectile damage in its launcher's name, and the
// flare goes in that tick without any effect.
TEST_F(DevilProjectileTest, WhatItPassesAndWhatItStrikes) {
  struct Case {
    const char *strName;
    const char *strOther;  // a class file; nullptr: its own launcher
    INDEX ctWait = 0;      // ticks after its start; the pass comes in the tick after them
    bool bTouchFirst = false;
    bool bStrikes = false;
  } const ac[] = {
      {.strName = "its launcher in its first second", .strOther = nullptr, .ctWait = 5},
      {.strName = "its launcher at the end of its first second", .strOther = nullptr, .ctWait = 18},
      {.strName = "a twister", .strOther = "Classes\\TestTwister.ecl"},
      {.strName = "a twister after a touch and a second", .strOther = "Classes\\TestTwister.ecl", .ctWait = 30, .bTouchFirst = true},
      {.strName = "its launcher after its first second", .strOther = nullptr, .ctWait = 21, .bStrikes = true},
      {.strName = "its launcher after a touch", .strOther = nullptr, .ctWait = 2, .bTouchFirst = true, .bStrikes = true},
      {.strName = "a body", .strOther = "Classes\\ProjectileTarget.ecl", .bStrikes = true},
  };
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    const FLOAT3D v = Apart() + FLOAT3D(0, 100, 0);
    CDevilProjectile *pdp = Launch(m_penBoss, nullptr, v, ANGLE3D(30, 0, 0));
    CEntityPointer penKeep = pdp;
    CEntity *penOther = c.strOther != nullptr ? Place(c.strOther, Apart() + FLOAT3D(0, 100, 0)) : m_penBoss;
    if (c.bTouchFirst) Touch(pdp, Target(Apart()));
    m_pwo->RunTicks(c.ctWait - (c.bTouchFirst ? 1 : 0));
    const size_t iDamage = _pRecorder->rec_adDamage.size(), iMark = ConsoleMark();
    const size_t iCreated = _pRecorder->rec_aeCreated.size();
    const FLOAT3D vDirection = pdp->GetHeadingDirection(0);
    Pass(pdp, penOther);
    EXPECT_EQ((bool)penKeep->IsDeleted(), c.bStrikes);
    const std::vector<CRecordedDamage> ard = Damage(iDamage);
    if (!c.bStrikes) {
      EXPECT_TRUE(ard.empty());
      pdp->Destroy();
      if (penOther != m_penBoss) penOther->Destroy();
      continue;
    }
    ASSERT_EQ(ard.size(), 1u);
    EXPECT_EQ(ard[0].slTarget, (SLONG)penOther->en_ulID);
    EXPECT_EQ(ard[0].slInflictor, (SLONG)m_penBoss->en_ulID);
    EXPECT_FALSE(ard[0].bRange);
    EXPECT_EQ(ard[0].dmtType, (INDEX)DMT_PROJECTILE);
    EXPECT_FLOAT_EQ(ard[0].fAmount, 15.0f);
    EXPECT_VEC_NEAR(Prop<FLOAT3D>(penOther, "Last direction"), vDirection, 1e-4f);
    EXPECT_TRUE(Effects(iMark).empty());
    EXPECT_EQ(_pRecorder->rec_aeCreated.size(), iCreated) << "it goes without an effect";
  }
}

// Started without a launcher, its first pass through anything hits, in nobody's name.
TEST_F(DevilProjectileTest, WithoutALauncherItStrikesTheFirstThingInNobodysName) {
  CDevilProjectile *pdp = Launch(nullptr, nullptr, Apart() + FLOAT3D(0, 100, 0));
  const ULONG ulID = pdp->en_ulID;
  CEntity *penBody = Target(Apart() + FLOAT3D(0, 100, 0));
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  Pass(pdp, penBody);
  const std::vector<CRecordedDamage> ard = Damage(iDamage);
  ASSERT_EQ(ard.size(), 1u);
  EXPECT_EQ(ard[0].slTarget, (SLONG)penBody->en_ulID);
  EXPECT_EQ(ard[0].slInflictor, -1);
  EXPECT_FLOAT_EQ(ard[0].fAmount, 15.0f);
  EXPECT_FALSE(IsInWorld(ulID));
}

// Flying at its target, it homes in, passes through it and strikes it.
TEST_F(DevilProjectileTest, LaunchedBesideItsTargetItHomesInAndStrikesIt) {
  Level(Floor());
  CEntity *penTarget = Target(FLOAT3D(15, 0, -30));
  CDevilProjectile *pdp = Launch(m_penBoss, penTarget, FLOAT3D(0, 2, 0));
  const ULONG ulID = pdp->en_ulID;
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  for (INDEX i = 0; i < 100 && IsInWorld(ulID); i++) m_pwo->RunTick();
  EXPECT_FALSE(IsInWorld(ulID));
  const std::vector<CRecordedDamage> ard = Damage(iDamage);
  ASSERT_EQ(ard.size(), 1u);
  EXPECT_EQ(ard[0].slTarget, (SLONG)penTarget->en_ulID);
  EXPECT_EQ(ard[0].slInflictor, (SLONG)m_penBoss->en_ulID);
}

// With nothing to pass through it goes at the first test of its loop 15 s or more after its start,
// whenever it started, and strikes nobody.
TEST_F(DevilProjectileTest, ItGoesAtTheFirstLoopTestFifteenSecondsAfterItsStart) {
  for (INDEX ctBefore : {0, 7, 147}) {
    SCOPED_TRACE(ctBefore);
    m_pwo->RunTicks(ctBefore);
    CDevilProjectile *pdp = Launch(m_penBoss, nullptr, Apart() + FLOAT3D(0, 100, 0), ANGLE3D(0, 90, 0));
    const size_t iDamage = _pRecorder->rec_adDamage.size();
    EXPECT_EQ(TicksUntilGone(pdp, 400), 300);
    EXPECT_TRUE(Damage(iDamage).empty());
  }
}

// Saved in flight and loaded, it has its light again and flies on exactly as it would have.
TEST_F(DevilProjectileTest, SavedInFlightItLoadsWithItsLightAndFliesOnTheSame) {
  CEntity *penTarget = Target(FLOAT3D(-30, 0, -40));
  const ULONG ulTarget = penTarget->en_ulID;
  CDevilProjectile *pdp = Launch(m_penBoss, penTarget, FLOAT3D(0, 5, 0));
  const ULONG ulID = pdp->en_ulID;
  m_pwo->RunTicks(7);
  CTMemoryStream strm = Save();
  m_pwo->RunTicks(15);
  const FLOAT3D vAfter = Pos(pdp);
  const ANGLE3D aAfter = pdp->GetPlacement().pl_OrientationAngle;

  NewWorld();
  m_pwo->Load_t(strm);
  CDevilProjectile *pdpLoaded = SavedAndLoaded(vl::OfClass<CDevilProjectile>(m_pwo->EntityFromID(ulID)));
  ASSERT_NE(pdpLoaded, nullptr);
  EXPECT_EQ(pdpLoaded->m_penTarget.ep_pen, m_pwo->EntityFromID(ulTarget));
  ASSERT_NE(pdpLoaded->GetLightSource(), nullptr);
  EXPECT_EQ(pdpLoaded->GetLightSource()->ls_colColor, 0x00808000u);
  EXPECT_EQ(pdpLoaded->GetLightSource()->ls_penEntity, pdpLoaded);
  m_pwo->RunTicks(15);
  EXPECT_VEC_NEAR(Pos(pdpLoaded), vAfter, 0);
  EXPECT_VEC_NEAR(pdpLoaded->GetPlacement().pl_OrientationAngle, aAfter, 0);
}

// ---- the host

namespace {

using namespace host_test;

class HostDevilProjectileLevel : public Host {
protected:
  std::string Data() const { return " --data " + Quote(VL_DATA_DIR) + " --data " + Quote(VL_TEST_DATA_DIR); }
  HostRun RunLevel(const std::string &strMore) {
    HostRun hr = Run("run Levels/DevilProjectile.lvl " + strMore + Data());
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    return hr;
  }
};

TEST_F(HostDevilProjectileLevel, TheLevelChecksWithoutWarnings) { ExpectChecksClean("Levels/DevilProjectile.lvl" + Data(), 7); }

// Placed in a level the flares have no launcher: each flies straight on, one strikes the dummy ahead in
// nobody's name and goes, one passes the twister and strikes the post behind it, and the one that stops
// at the wall goes when its 15 s are up.
TEST_F(HostDevilProjectileLevel, ItsPlacedFlaresFlyStraightOnAndStrikeWhatIsAheadInNobodysName) {
  const HostRun hr = RunLevel("--ticks 320");
  const std::string &strOut = hr.hr_strOut;
  // (The flare that stops at the wall takes the engine's impact there, from nobody's blow.)
  const std::vector<std::string> astrDamage = LinesWith(strOut, ": damage direct nobody ");
  ASSERT_EQ(astrDamage.size(), 2u) << strOut;
  // 19.25 m at 1.5 m a tick, from the first tick on.
  EXPECT_EQ(astrDamage[0], "tick 14: damage direct nobody -> 2 CProjectileTarget \"Dummy\" type \"Projectile\" amount 15") << strOut;
  EXPECT_EQ(astrDamage[1], "tick 14: damage direct nobody -> 5 CProjectileTarget \"Post\" type \"Projectile\" amount 15") << strOut;
  EXPECT_TRUE(InOrder(strOut, {astrDamage[0], "tick 14: - 3 CDevilProjectile\n"})) << strOut;
  EXPECT_TRUE(InOrder(strOut, {astrDamage[1], "tick 14: - 6 CDevilProjectile\n"})) << strOut;
  EXPECT_TRUE(LinesWith(strOut, "CTwisterStandin \"Whirl\" type").empty()) << strOut;
  EXPECT_EQ(LinesWith(strOut, ": - 7 CDevilProjectile").size(), 1u) << strOut;
  EXPECT_NE(strOut.find("tick 300: - 7 CDevilProjectile\n"), std::string::npos) << strOut;
  EXPECT_TRUE(LinesWith(strOut, "warning: ").empty()) << strOut;
}

}  // namespace
