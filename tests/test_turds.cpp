// The turd and its stationary launcher: the lob's solution, the launcher's rate, limit and end, and the
// count of live turds kept only while the launcher exists.
#include "EnemyHarness.h"
#include "ProjectileHarness.h"
#include <Vorlund/Movers/ModelHolder2.h>
#include <Vorlund/Projectiles/ShitgunStationery.h>
#include <Vorlund/Projectiles/Turd.h>
#include <cmath>

namespace {

// Drives a launcher and its turds through whole ticks and checks what they leave behind. Three
// views of the same shots are compared: the recorder's creation list tells what was made and when,
// a scan of the world tells what still exists, and m_iLiveTurds tells what the launcher counts.
// The launcher tests place it, run one tick, send the start event and run on from there. The lob's
// formula is tested on a turd that no launcher made.
class TurdTest : public ProjectileTest {
protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    Level(Floor());
  }
  // A launcher at the place with these lines, started by the level.
  CShitgunStationery *Launcher(const std::string &strLines, const FLOAT3D &vPos = FLOAT3D(0, 1, 0)) {
    return static_cast<CShitgunStationery *>(Place("Classes\\ShitgunStationery.ecl", vPos, strLines));
  }
  // Turds made from a mark of the creation record on, with their ticks.
  std::vector<INDEX> TurdTicks(size_t iFrom) const {
    // Keeps creation order, so differences between neighbours are firing gaps. Turds already gone
    // are still listed, unlike in CountTurds.
    std::vector<INDEX> ai;
    const auto &ae = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < ae.size(); i++) {
      if (ae[i].strClass == "CTurd") ai.push_back(ae[i].iTick);
    }
    return ai;
  }
  size_t CreatedMark() const { return _pRecorder->rec_aeCreated.size(); }
  INDEX CountTurds() {
    INDEX ct = 0;
    m_pwo->ForEachEntity([&](CEntity *pen) { ct += pen->IsOfClass(vl::names::Turd) ? 1 : 0; });
    return ct;
  }
  CTurd *BareTurd(const FLOAT3D &vPos) { return static_cast<CTurd *>(Create("Classes\\Turd.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0)))); }
};

// t = sqrt(2 (W + 1) / G) and speed = W / (cos 45 t) for a target at the same height.
TEST_F(TurdTest, TheLobAtFortyFiveDegreesReachesATargetAtTheSameHeight) {
  // The lob takes its gravity from the player in slot 0, so a player has to join before the
  // calculation can succeed.
  CPlayer *ppl = Join(FLOAT3D(0, 0, 40));
  CTurd *pen = BareTurd(FLOAT3D(0, 1, 0));
  for (FLOAT fW : {5.0f, 20.0f, 60.0f}) {
    FLOAT fSpeed = -1, fHeading = -1;
    ASSERT_TRUE(pen->CalculateAngularLaunchParams(FLOAT3D(0, 1, 0), 1.0f, FLOAT3D(fW, 1, 0), FLOAT3D(0, 0, 0), 45.0f, fSpeed, fHeading));
    // With a gravity of 30, for instance, a distance of 5 gives t = sqrt(2 * 6 / 30) = 0.632 and a
    // speed of 5 / (0.7071 * 0.632) = 11.18.
    const FLOAT fTime = std::sqrt(2.0f * (fW + 1.0f) / ppl->en_fGravityA);
    EXPECT_NEAR(fSpeed, fW / (std::cos((FLOAT)M_PI / 4) * fTime), 1e-3f) << fW;
    EXPECT_NEAR(fHeading, 0, 1e-4f);
  }
}

// The lob divides by its flight time: without a finite one there is no speed and no launch.
TEST_F(TurdTest, WithoutPlayerZeroGravityOrAnUnreachableTargetTheLobGivesNoSpeed) {
  CTurd *pen = BareTurd(FLOAT3D(0, 1, 0));
  FLOAT fSpeed = -1, fHeading = -1;
  EXPECT_FALSE(pen->CalculateAngularLaunchParams(FLOAT3D(0, 1, 0), 1.0f, FLOAT3D(10, 1, 0), FLOAT3D(0, 0, 0), 45.0f, fSpeed, fHeading))
      << "no player in slot 0";
  EXPECT_EQ(fSpeed, 0.0f);
  CPlayer *ppl = Join(FLOAT3D(0, 0, 40));
  ppl->en_fGravityA = 0;
  EXPECT_FALSE(pen->CalculateAngularLaunchParams(FLOAT3D(0, 1, 0), 1.0f, FLOAT3D(10, 1, 0), FLOAT3D(0, 0, 0), 45.0f, fSpeed, fHeading));
  EXPECT_EQ(fSpeed, 0.0f);
  // Gravity is put back so that the next refusal comes from the target alone. It lies 99 up and 1
  // across; a straight line at 10 degrees climbs about 0.18 over that distance and gravity bends
  // the path down, so no speed gets there.
  ppl->en_fGravityA = 30;
  EXPECT_FALSE(pen->CalculateAngularLaunchParams(FLOAT3D(0, 1, 0), 1.0f, FLOAT3D(1, 100, 0), FLOAT3D(0, 0, 0), 10.0f, fSpeed, fHeading))
      << "too high for the pitch";
  EXPECT_EQ(fSpeed, 0.0f);
  // The turd launched without a player drops where it is instead of flying off at an infinite speed.
  _pNetwork->SetPlayerEntity(0, nullptr);
  const size_t iLaunch = _pRecorder->rec_alLaunches.size();
  CTurd *penDropped = BareTurd(FLOAT3D(0, 3, 0));
  ELaunchTurd eLaunch;
  eLaunch.vTarget = FLOAT3D(10, 1, 0);
  eLaunch.fLaunchPitch = 45;
  eLaunch.fSize = 0.1f;
  penDropped->Initialize(eLaunch);
  EXPECT_EQ(_pRecorder->rec_alLaunches.size(), iLaunch);
  Ticks(10);
  EXPECT_TRUE(IsFinite(Pos(penDropped)));
}

struct PeriodCase {
  std::string strName;
  const char *strLines;
  INDEX iMinTicks, iMaxTicks;
};
class LauncherPeriods : public TurdTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(LauncherPeriods, ShotsComeAtOnceAndThenAtTheRandomisedRate) {
  const PeriodCase &c = GetParam();
  Join(FLOAT3D(0, 0, -30));
  CShitgunStationery *pen = Launcher(std::string("  \"Direct\" = true\n") + c.strLines);
  Tick();
  const size_t iMark = CreatedMark();
  pen->SendEvent(EStart());
  Ticks(60);
  const std::vector<INDEX> ai = TurdTicks(iMark);
  // Even at the widest allowed gap of 6 ticks, 60 ticks hold about ten shots; asking for five
  // keeps the loop from passing on an almost empty list.
  ASSERT_GE(ai.size(), 5u);
  for (size_t i = 1; i < ai.size(); i++) {
    EXPECT_GE(ai[i] - ai[i - 1], c.iMinTicks);
    EXPECT_LE(ai[i] - ai[i - 1], c.iMaxTicks);
  }
}
// The default rate is one shot in 4 ticks, as the second case shows by switching the randomizer
// off; with it the gap moves between 2 and 6. A rate of 0 still leaves one tick between shots.
INSTANTIATE_TEST_SUITE_P(Turds, LauncherPeriods,
                         ::testing::Values(PeriodCase{.strName = "Randomised", .strLines = "", .iMinTicks = 2,
                                                      .iMaxTicks = 6},
                                           PeriodCase{.strName = "Exact",
                                                      .strLines = "  \"Fire rate randomizer\" = 0\n", .iMinTicks = 4,
                                                      .iMaxTicks = 4},
                                           PeriodCase{.strName = "ZeroRate",
                                                      .strLines = "  \"Fire rate\" = 0\n  \"Fire rate randomizer\" = 0\n",
                                                      .iMinTicks = 1, .iMaxTicks = 1}),
                         EnemyCaseName<PeriodCase>);

TEST_F(TurdTest, MaxShitZeroNeverFiresAndMarksTheSound) {
  Join(FLOAT3D(0, 0, -30));
  CShitgunStationery *pen = Launcher("  \"Max shit\" = 0\n");
  Tick();
  const size_t iMark = CreatedMark();
  pen->SendEvent(EStart());
  Ticks(20);
  EXPECT_TRUE(TurdTicks(iMark).empty());
  // The sound counts as playing while its paused flag is set, so both checks hold together.
  EXPECT_TRUE(pen->m_soSound.so_ulFlags & SOF_PAUSED);
  EXPECT_TRUE(pen->m_soSound.IsPlaying());
}

TEST_F(TurdTest, TheLauncherKeepsNoMoreThanMaxShitAliveAndCountsThemDownAsTheyEnd) {
  Join(FLOAT3D(0, 0, -40));
  CShitgunStationery *pen = Launcher("  \"Max shit\" = 3\n  \"Fire rate randomizer\" = 0\n  \"Random spread\" = 0\n");
  Tick();
  pen->SendEvent(EStart());
  // Twenty ticks at 4 ticks a shot have room for about five turds, so a count of 3 comes from the
  // limit.
  Ticks(20);
  EXPECT_EQ(pen->m_iLiveTurds, 3);
  EXPECT_EQ(CountTurds(), 3);
  Ticks(40);
  EXPECT_EQ(pen->m_iLiveTurds, 3) << "stuck, they still count";
  // Stopped before the long wait, since each turd that ends would otherwise make room for a new
  // one and the count would not settle at 0.
  pen->SendEvent(EStop());
  Ticks(400);
  EXPECT_EQ(pen->m_iLiveTurds, 0);
  EXPECT_EQ(CountTurds(), 0);
}

TEST_F(TurdTest, AStuckTurdLeavesAStainAndATurdOnTheFloorThatFadeAndGoAfterFifteenSeconds) {
  Join(FLOAT3D(0, 0, -8));
  CShitgunStationery *pen = Launcher("  \"Direct\" = true\n  \"Max shit\" = 1\n");
  Tick();
  pen->SendEvent(EStart());
  Ticks(20);
  pen->SendEvent(EStop());
  std::vector<CModelHolder2 *> apenHolders;
  m_pwo->ForEachEntity([&](CEntity *penAny) {
    if (auto *pmh = dynamic_cast<CModelHolder2 *>(penAny)) apenHolders.push_back(pmh);
  });
  // The scan meets the stain first and the turd's model second; the checks below rely on that
  // order.
  ASSERT_EQ(apenHolders.size(), 2u);
  EXPECT_EQ(std::string(apenHolders[0]->m_fnModel.c_str()), "Models\\Effects\\BloodOnTheWall01\\Blood.mdl");
  EXPECT_TRUE(apenHolders[1]->m_bColliding);
  EXPECT_EQ(pen->m_iLiveTurds, 1);
  // The ID can still be asked for once the stain is gone, when its pointer may no longer be read.
  const ULONG ulStain = apenHolders[0]->en_ulID;
  // At 20 ticks a second, 270 ticks since the start event make 13.5 s, inside the fade. The 60
  // ticks after the alpha checks reach 16.5 s, past the fifteen.
  Ticks(200 + 50);
  ASSERT_TRUE(IsInWorld(ulStain));
  const UBYTE ubAlpha = (UBYTE)(apenHolders[0]->GetModelObject()->GetModelColor() & 0xFF);
  EXPECT_LT(ubAlpha, 255);
  EXPECT_GT(ubAlpha, 0);
  Ticks(60);
  EXPECT_FALSE(IsInWorld(ulStain));
  EXPECT_EQ(pen->m_iLiveTurds, 0);
}

TEST_F(TurdTest, AfterEnvironmentStopTheLauncherStaysUntilItsLastTurdIsGone) {
  Join(FLOAT3D(0, 0, -8));
  CShitgunStationery *pen = Launcher("  \"Direct\" = true\n  \"Max shit\" = 1\n");
  const ULONG ulLauncher = pen->en_ulID;
  Tick();
  pen->SendEvent(EStart());
  Ticks(20);
  pen->SendEvent(EEnvironmentStop());
  // 120 ticks since the start event are 6 s, so the turd is still there; 300 more make 21 s.
  Ticks(100);
  EXPECT_TRUE(IsInWorld(ulLauncher)) << "its turd is still stuck";
  Ticks(300);
  EXPECT_EQ(CountTurds(), 0);
  EXPECT_FALSE(IsInWorld(ulLauncher));
}

// The turd holds a counted reference to its launcher: a launcher removed some other way is not written to.
TEST_F(TurdTest, ATurdOutlivingItsLauncherCountsNowhere) {
  Join(FLOAT3D(0, 0, -8));
  CShitgunStationery *pen = Launcher("  \"Direct\" = true\n  \"Max shit\" = 2\n");
  Tick();
  pen->SendEvent(EStart());
  Ticks(10);
  ASSERT_GT(CountTurds(), 0);
  pen->Destroy();
  Ticks(400);
  EXPECT_EQ(CountTurds(), 0);
}

// Saved turds hold no reference to their launcher, so a loaded launcher no longer waits for them.
TEST_F(TurdTest, ALoadedLauncherCountsNoTurdOfTheSavedGame) {
  Join(FLOAT3D(0, 0, -8));
  CShitgunStationery *pen = Launcher("  \"Direct\" = true\n  \"Max shit\" = 1\n");
  const ULONG ulLauncher = pen->en_ulID;
  Tick();
  pen->SendEvent(EStart());
  Ticks(20);
  ASSERT_EQ(pen->m_iLiveTurds, 1);
  CTMemoryStream strm = Save();
  // The count was 1 when saved. The launcher is looked up again by its ID because the old pointer
  // belongs to the world being replaced.
  NewWorld();
  Contents();
  m_pwo->Load_t(strm);
  auto *penLoaded = static_cast<CShitgunStationery *>(m_pwo->EntityFromID(ulLauncher));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(penLoaded->m_iLiveTurds, 0);
  penLoaded->SendEvent(EEnvironmentStop());
  // The saved turd is at most 50 ticks old by now, far from its fifteen seconds, so the launcher's
  // going shows that it waits for no turd.
  Ticks(30);
  EXPECT_FALSE(IsInWorld(ulLauncher));
  Ticks(400);
  EXPECT_EQ(CountTurds(), 0);
}

}  // namespace
