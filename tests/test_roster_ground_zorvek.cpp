// The zorvek and the launcher it carries: a burst tuned by the target's distance, the hits it ignores or
// that end a burst, the launcher stopped however a burst is left and let go however the zorvek ends, a
// firing time of nothing, a level without the launcher's class, and the cool-down between bursts.
#include "RosterHarness.h"
#include <Vorlund/Enemies/Roster/Zorvek.h>
#include <Vorlund/Projectiles/ShitgunStationery.h>
#include <cmath>
#include <fstream>

namespace {

class ZorvekTest : public RosterTest {
protected:
  // A zorvek that fights where it stands, its launcher made; its "Firing time" as given.
  CZorvek *StandingZorvek(const FLOAT3D &v = FLOAT3D(0, 0, 0), FLOAT fFiringTime = 5) {
    auto *pen = static_cast<CZorvek *>(Roster(vl::names::Zorvek, v, [=](CEnemyBase &en) {
      static_cast<CZorvek &>(en).m_fFiringTime = fFiringTime;
    }));
    Ticks(3);
    pen->m_fWalkSpeed = pen->m_fAttackRunSpeed = pen->m_fCloseRunSpeed = 0;
    return pen;
  }
  CShitgunStationery *Gun(CZorvek *pen) { return vl::OfClass<CShitgunStationery>(pen->m_penGun); }
  static ANGLE BodyTilt(CZorvek *pen) {
    return pen->GetModelObject()->GetAttachmentModel(CZorvek::ATTACH_BODY)->amo_plRelative.pl_OrientationAngle(2);
  }
  INDEX TicksUntilBurst(CZorvek *pen) { return TicksUntil([&] { return pen->IsBursting(); }, 300); }
};

// Its numbers: health and wound damage from "Health", the row's ranges and score, a boss, never gibs.
TEST_F(ZorvekTest, SetsUpFromItsHealthAndItsRow) {
  CZorvek *pen = StandingZorvek();
  const vl::roster::Variant &v = pen->RosterVariant();
  EXPECT_FLOAT_EQ(pen->GetHealth(), 2000.0f);
  EXPECT_FLOAT_EQ(pen->m_fMaxHealth, 2000.0f);
  EXPECT_FLOAT_EQ(pen->m_fWoundThreshold, 500.0f);
  EXPECT_FLOAT_EQ(pen->m_fAttackDistance, *v.ranges.fAttackDistance);
  EXPECT_FLOAT_EQ(pen->m_fBlowUpLimit, *v.fBlowUpAmount);
  EXPECT_FLOAT_EQ(pen->m_iScore, 500000.0f);
  EXPECT_TRUE(pen->m_bBoss);
  ASSERT_NE(Gun(pen), nullptr);
  EXPECT_EQ(Gun(pen)->m_penOwner, pen);
  EXPECT_FALSE(Gun(pen)->m_bTargetToPlayer);
  EXPECT_EQ(Gun(pen)->GetParent(), pen);
}

// By the distance at each step: near, direct turds of the smallest size and no tilt; in between,
// growing turds thrown high and a body that tilts two degrees a step; far, the largest turds. The launch
// angle rises from 45 degrees by 1.75 a step.
TEST_F(ZorvekTest, BurstFollowsTheTargetsDistance) {
  const struct {
    FLOAT fDistance;
    BOOL bDirect;
    FLOAT fSize;
    BOOL bTilts;
  } aCases[] = {{20, TRUE, 0.1f, FALSE}, {65, FALSE, 0.55f, TRUE}, {110, FALSE, 1, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fDistance);
    FreshWorld();
    CZorvek *pen = StandingZorvek();
    StillPlayer(pen->GetPlacement().pl_PositionVector + FLOAT3D(0, 0, -c.fDistance));
    ASSERT_GT(TicksUntilBurst(pen), 0);
    ASSERT_GT(TicksUntil([&] { return pen->m_iFireSteps <= 15; }, 100), 0);
    CShitgunStationery *pgun = Gun(pen);
    ASSERT_NE(pgun, nullptr);
    const INDEX iLastStep = CZorvek::ctFireSteps - 1 - pen->m_iFireSteps;
    EXPECT_NEAR(pen->m_fEnemyDistance, c.fDistance, 0.05f);
    EXPECT_EQ(pgun->m_bDirect, c.bDirect);
    EXPECT_NEAR(pgun->m_fTurdSize, c.fSize, 0.001f);
    EXPECT_FLOAT_EQ(pgun->m_fFireAngle, 45 + 1.75f * iLastStep);
    EXPECT_FLOAT_EQ(BodyTilt(pen), c.bTilts ? 2.0f * iLastStep : 0.0f);
    EXPECT_EQ(pgun->m_penTarget, pen->m_penEnemy);
  }
}

// Its own launcher's splash (acid) neither hurts it nor ends a burst; a bullet ends the burst at its next
// step, and the launcher is stopped.
TEST_F(ZorvekTest, AcidIsIgnoredAndOtherHitsEndABurst) {
  const struct {
    INDEX dmtType;
    BOOL bHurts;
  } aCases[] = {{DMT_ACID, FALSE}, {DMT_BULLET, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.dmtType);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -40));
    CZorvek *pen = StandingZorvek();
    ASSERT_GT(TicksUntilBurst(pen), 0);
    Tick();
    const size_t iEvents = EventMark();
    Damage(pen, ppl, 10, c.dmtType);
    EXPECT_EQ(pen->GetHealth() < 2000.0f, c.bHurts);
    Ticks(10);
    EXPECT_EQ(!pen->IsBursting(), c.bHurts);
    EXPECT_EQ(EventsFrom(iEvents, pen->m_penGun, EStop::Code).size(), c.bHurts ? 1u : 0u);
  }
}

// A wound reaction takes it out of a burst between two steps: the launcher is stopped all the same.
TEST_F(ZorvekTest, BurstLeftByTheFrameworkStopsTheLauncher) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -40));
  CZorvek *pen = StandingZorvek();
  ASSERT_GT(TicksUntilBurst(pen), 0);
  Tick();
  CEntity *penGun = pen->m_penGun;
  const size_t iEvents = EventMark();
  Damage(pen, ppl, 600, DMT_BULLET);
  Ticks(2);
  EXPECT_FALSE(pen->IsBursting());
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitWoundAnim));
  EXPECT_EQ(EventsFrom(iEvents, penGun, EStop::Code).size(), 1u);
}

// Dead, it lets its launcher go; removed without dying, too.
TEST_F(ZorvekTest, LauncherIsLetGoWhenItDiesOrIsRemoved) {
  for (BOOL bDies : {TRUE, FALSE}) {
    SCOPED_TRACE(bDies);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -300));
    CZorvek *pen = StandingZorvek();
    CEntity *penGun = pen->m_penGun;
    ASSERT_NE(penGun, nullptr);
    const size_t iEvents = EventMark();
    if (bDies) {
      Damage(pen, ppl, 5000, DMT_BULLET);
    } else {
      CWorld::Step step(m_pwo.get());
      pen->Destroy();
    }
    Ticks(2);
    EXPECT_EQ(EventsFrom(iEvents, penGun, EEnvironmentStop::Code).size(), 1u);
  }
}

// A firing time of nothing still steps once a tick, twenty times, turning by a number.
TEST_F(ZorvekTest, FiringTimeOfNothingStepsOnceATick) {
  StillPlayer(FLOAT3D(-20, 0, -40));
  CZorvek *pen = StandingZorvek(FLOAT3D(0, 0, 0), 0);
  ASSERT_GT(TicksUntilBurst(pen), 0);
  BOOL bFinite = TRUE;
  const INDEX ctTicks = TicksUntil([&] {
    const ANGLE3D a = pen->GetDesiredRotation();
    bFinite = bFinite && std::isfinite(a(1)) && std::isfinite(pen->GetPlacement().pl_OrientationAngle(1));
    return !pen->IsBursting();
  }, 100);
  EXPECT_NEAR(ctTicks, CZorvek::ctFireSteps, 1);
  EXPECT_TRUE(bFinite);
}

// A level without the launcher's class: a warning, and it fights on without firing.
TEST_F(ZorvekTest, WithoutItsLauncherItWarnsAndFightsOn) {
  std::filesystem::create_directories(m_pathWrite / "Classes");
  std::ofstream(m_pathWrite / "Classes" / "ShitgunStationery.ecl") << "library VorlundStandins\nclass CNoSuchClass\n";
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  StillPlayer(FLOAT3D(0, 0, -40));
  CZorvek *pen = StandingZorvek();
  EXPECT_EQ(pen->m_penGun, nullptr);
  ASSERT_GT(_pRecorder->rec_astrWarnings.size(), iWarnings);
  EXPECT_NE(std::string(_pRecorder->rec_astrWarnings.back().c_str()).find("launcher"), std::string::npos);
  // The burst's taunt and poses still come.
  const size_t iSounds = SoundMark();
  ASSERT_GT(TicksUntil([&] { return InState(pen, CZorvek::stWaitEndPose); }, 300), 0);
  EXPECT_FALSE(Sounds(iSounds, pen).empty());
}

// Within the firing time and a second more after a burst started, the next attack goes at once.
TEST_F(ZorvekTest, NoNewBurstWithinTheCoolDown) {
  StillPlayer(FLOAT3D(0, 0, -40));
  CZorvek *pen = StandingZorvek();
  ASSERT_GT(TicksUntilBurst(pen), 0);
  const FLOAT tmStarted = pen->m_tmFireStarted;
  ASSERT_GT(TicksUntil([&] { return !pen->IsBursting(); }, 200), 0);
  ASSERT_GT(TicksUntil([&] { return pen->IsBursting(); }, 400), 0);
  EXPECT_GE(pen->m_tmFireStarted - tmStarted, pen->m_fFiringTime + 1 - 1e-3f);
}

// The wound reaction waits the length of the standing animation; a death from behind and from the front
// falls its own way.
TEST_F(ZorvekTest, WoundsAndDeathsPlayTheirAnimations) {
  CZorvek *pen = StandingZorvek();
  EXPECT_EQ(pen->AnimForDamage(10), CZorvek::ANIM_STAND);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CZorvek::ANIM_FIRE_POSE);
  pen->m_vDamageSum = FLOAT3D(0, 0, -30);
  EXPECT_EQ(pen->AnimForDeath(), CZorvek::ANIM_DEATH_BACK);
  pen->m_vDamageSum = FLOAT3D(0, 0, 30);
  EXPECT_EQ(pen->AnimForDeath(), CZorvek::ANIM_DEATH_FRONT);
  EXPECT_STREQ(pen->GetPlayerKillDescription("Ava", EDeath()).c_str(), "Zorvek has flooded Ava with shit!");
}

}  // namespace
