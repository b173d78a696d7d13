// The meteor shower as a level places it: its density roll kept on the unsigned draw, the ring its
// meteors land on, where each starts and how it is launched, switched on and off by the environment
// events (and nothing by a repeated switch), its save, its row of the catalogue, and its meteors in the
// host's projectile lines.
#include "HostCatalogue.h"
#include "ProjectileHarness.h"
#include <Vorlund/Effects/MeteorShower.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

using M = CMeteorShower;
constexpr const char *SHOWER_CLASS = "Classes\\MeteorShower.ecl";
const FLOAT3D SHOWER_AT(10, 2, -20);

// The seed that leaves an entity's generator at ulAfter once it has drawn ctDraws more numbers: the
// draws of a test are then the ones it names (IRnd gives the top 16 bits, FRnd the top 24 of 24).
ULONG SeedBefore(ULONG ulAfter, INDEX ctDraws = 1) {
  constexpr ULONG ulMul = 1664525u, ulAdd = 1013904223u;
  ULONG ulInverse = ulMul;
  for (INDEX i = 0; i < 5; i++) ulInverse *= 2u - ulMul * ulInverse;
  ULONG ul = ulAfter;
  for (INDEX i = 0; i < ctDraws; i++) ul = (ul - ulAdd) * ulInverse;
  return ul;
}
// The generator after one draw from the seed, as the engine steps it.
ULONG Drawn(ULONG ulSeed) { return ulSeed * 1664525u + 1013904223u; }

// A meteor as its launch left it.
struct SeenMeteor {
  CProjectile *sm_ppr;
  FLOAT3D sm_vPos;
  ANGLE3D sm_aAngle;
  FLOAT3D sm_vVelocity;
};

class MeteorShowerTest : public ProjectileTest {
protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    Level(Floor());
  }
  template <class Setup> M *Shower(Setup &&setup) {
    return CreateStarted<M>(SHOWER_CLASS, CPlacement3D(SHOWER_AT, ANGLE3D(0, 0, 0)), setup);
  }
  M *Shower() {
    return Shower([](M &) {});
  }
  // The meteors launched since the mark of launches, each as it was when it was launched.
  std::vector<SeenMeteor> Meteors(size_t iFrom) {
    std::vector<SeenMeteor> asm_;
    const auto &al = _pRecorder->rec_alLaunches;
    for (size_t i = iFrom; i < al.size(); i++) {
      auto *ppr = vl::OfClass<CProjectile>(m_pwo->EntityFromID((ULONG)al[i].slID));
      if (ppr == nullptr || ppr->m_prtType != PRT_METEOR) continue;
      asm_.push_back({.sm_ppr = ppr, .sm_vPos = ppr->GetPlacement().pl_PositionVector,
                      .sm_aAngle = ppr->GetPlacement().pl_OrientationAngle, .sm_vVelocity = al[i].vVelocity});
    }
    return asm_;
  }
  size_t LaunchMark() const { return _pRecorder->rec_alLaunches.size(); }
  // One roll of the shower now, its generator set so that the density roll draws ulDraw.
  std::vector<SeenMeteor> PickWithDraw(M *pms, ULONG ulDraw) {
    pms->en_ulRandomSeed = SeedBefore(ulDraw << 16);
    const size_t iMark = LaunchMark();
    pms->PickMeteorLaunch();
    return Meteors(iMark);
  }
  // The point a meteor is aimed at: its start, "Launch distance" on along its flight.
  static FLOAT3D Impact(const M *pms, const SeenMeteor &sm) {
    FLOAT3D vDir;
    AnglesToDirectionVector(pms->m_aShootDir, vDir);
    return sm.sm_vPos + vDir * pms->m_fLaunchDistance;
  }
  static FLOAT Radius(const FLOAT3D &vImpact) {
    return std::hypot(vImpact(1) - SHOWER_AT(1), vImpact(3) - SHOWER_AT(3));
  }
  // Ticks until the shower's set-up wait is over and it waits idle.
  void PastSetUp() { Ticks(2); }
};

class HostMeteorShower : public host_test::CatalogueHost {};

// ---- the density roll

// IRnd() mod 100 against the density, the remainder taken on the unsigned draw: the largest draw the
// generator gives, 65535, rolls 35. A density below 0 launches nothing, whatever the roll.
TEST_F(MeteorShowerTest, AMeteorComesWhenTheRollOf0To99IsAtMostTheDensity) {
  const struct {
    INDEX iDensity;
    ULONG ulDraw;
    size_t ctMeteors;
  } aCases[] = {
    {.iDensity = 0, .ulDraw = 0, .ctMeteors = 1},       {.iDensity = 0, .ulDraw = 1, .ctMeteors = 0},
    {.iDensity = 0, .ulDraw = 100, .ctMeteors = 1},     {.iDensity = 10, .ulDraw = 10, .ctMeteors = 1},
    {.iDensity = 10, .ulDraw = 11, .ctMeteors = 0},     {.iDensity = 99, .ulDraw = 99, .ctMeteors = 1},
    {.iDensity = 500, .ulDraw = 99, .ctMeteors = 1},    {.iDensity = 35, .ulDraw = 65535, .ctMeteors = 1},
    {.iDensity = 34, .ulDraw = 65535, .ctMeteors = 0},  {.iDensity = 98, .ulDraw = 65499, .ctMeteors = 0},
    {.iDensity = -1, .ulDraw = 0, .ctMeteors = 0},      {.iDensity = -2147483647 - 1, .ulDraw = 65535, .ctMeteors = 0},
  };
  M *pms = Shower();
  ASSERT_NE(pms, nullptr);
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "density " << c.iDensity << " draw " << c.ulDraw);
    pms->m_iDensity = c.iDensity;
    EXPECT_EQ(PickWithDraw(pms, c.ulDraw).size(), c.ctMeteors);
  }
}

// ---- where they land and how they start

// Each meteor starts "Launch distance" back along "Shoot Angle" from a point of the ring, 0.05 above the
// shower, turned as the angle, flying along it at "Speed" on the shower's account.
TEST_F(MeteorShowerTest, EachMeteorStartsTheLaunchDistanceBackAlongTheShootAngleFromAPointOfTheRing) {
  M *pms = Shower([](M &m) {
    m.m_aShootDir = ANGLE3D(30, -60, 0);
    m.m_iDensity = 99;
    m.m_fSafeArea = 20;
    m.m_fArea = 40;
    m.m_fSpeed = 120;
    m.m_fLaunchDistance = 200;
  });
  ASSERT_NE(pms, nullptr);
  FLOAT3D vDir;
  AnglesToDirectionVector(ANGLE3D(30, -60, 0), vDir);
  for (ULONG ulDraw = 0; ulDraw < 100; ulDraw += 9) {
    SCOPED_TRACE(ulDraw);
    const std::vector<SeenMeteor> asm_ = PickWithDraw(pms, ulDraw);
    ASSERT_EQ(asm_.size(), 1u);
    const SeenMeteor &sm = asm_[0];
    const FLOAT3D vImpact = Impact(pms, sm);
    EXPECT_NEAR(vImpact(2), SHOWER_AT(2) + 0.05f, 1e-3f);
    EXPECT_GE(Radius(vImpact), 20.0f - 1e-3f);
    EXPECT_LE(Radius(vImpact), 40.0f + 1e-3f);
    EXPECT_VEC_NEAR(sm.sm_aAngle, ANGLE3D(30, -60, 0), 1e-4f);
    EXPECT_VEC_NEAR(sm.sm_vVelocity, vDir * 120.0f, 1e-2f);
    EXPECT_EQ(sm.sm_ppr->m_penLauncher.ep_pen, pms);
    EXPECT_FLOAT_EQ(sm.sm_ppr->m_fLaunchSpeed, 120.0f);
  }
}

// The radius, the angle and the stretch are the three draws after the roll, in this order. A case fixes
// where the generator stands after one of the four draws (the roll is draw 1, and launches at density 99
// whatever it is); the others follow from it.
TEST_F(MeteorShowerTest, TheDrawsAfterTheRollGiveTheRadiusTheAngleAndTheStretchInThisOrder) {
  M *pms = Shower([](M &m) {
    m.m_aShootDir = ANGLE3D(0, -90, 0);
    m.m_iDensity = 99;
    m.m_fStretchMin = 0.5f;
    m.m_fStretchMax = 2.5f;
  });
  ASSERT_NE(pms, nullptr);
  const auto Unit = [](ULONG ul) { return (FLOAT)(ul >> 8) * (1.0f / 16777216.0f); };
  const struct {
    INDEX iDraw;  // 2 the radius, 3 the angle, 4 the stretch
    ULONG ulAfter;
    FLOAT fExpected;  // what that draw gives, exactly
  } aCases[] = {
    {.iDraw = 2, .ulAfter = 0x000000FF, .fExpected = 10},  {.iDraw = 2, .ulAfter = 0x80000000, .fExpected = 30},
    {.iDraw = 3, .ulAfter = 0x40000000, .fExpected = 90},  {.iDraw = 3, .ulAfter = 0x000000FF, .fExpected = 0},
    {.iDraw = 4, .ulAfter = 0x000000FF, .fExpected = 0.5f}, {.iDraw = 4, .ulAfter = 0x80000000, .fExpected = 1.5f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "draw " << c.iDraw << " leaves " << std::hex << c.ulAfter);
    ULONG aulAfter[5];
    aulAfter[0] = SeedBefore(c.ulAfter, c.iDraw);
    for (INDEX i = 1; i <= 4; i++) aulAfter[i] = Drawn(aulAfter[i - 1]);
    ASSERT_EQ(aulAfter[c.iDraw], c.ulAfter);
    pms->en_ulRandomSeed = aulAfter[0];
    const size_t iMark = LaunchMark();
    pms->PickMeteorLaunch();
    const std::vector<SeenMeteor> asm_ = Meteors(iMark);
    ASSERT_EQ(asm_.size(), 1u);
    const FLOAT fRadius = 10.0f + Unit(aulAfter[2]) * 40.0f;
    const FLOAT aAngle = Unit(aulAfter[3]) * 360.0f;
    const FLOAT fStretch = 0.5f + Unit(aulAfter[4]) * 2.0f;
    const FLOAT afDrawn[] = {fRadius, aAngle, fStretch};
    EXPECT_FLOAT_EQ(afDrawn[c.iDraw - 2], c.fExpected);
    // Straight down: it starts right above the point it lands on.
    const FLOAT3D vImpact = Impact(pms, asm_[0]);
    EXPECT_NEAR(vImpact(1) - SHOWER_AT(1), fRadius * std::cos(aAngle * (FLOAT)M_PI / 180.0f), 1e-3f);
    EXPECT_NEAR(vImpact(3) - SHOWER_AT(3), fRadius * std::sin(aAngle * (FLOAT)M_PI / 180.0f), 1e-3f);
    EXPECT_VEC_NEAR(asm_[0].sm_ppr->GetModelObject()->mo_Stretch, FLOAT3D(fStretch, fStretch, fStretch), 1e-6f);
  }
}

// A ring whose inner edge lies outside its outer one is the outer circle; stretches the wrong way round
// are the largest.
TEST_F(MeteorShowerTest, ASafeAreaWiderThanTheAreaBecomesTheAreaAndAMinimumStretchAboveTheMaximumTheMaximum) {
  M *pms = Shower([](M &m) {
    m.m_iDensity = 99;
    m.m_fSafeArea = 60;
    m.m_fArea = 50;
    m.m_fStretchMin = 3;
    m.m_fStretchMax = 2;
    m.m_aShootDir = ANGLE3D(45, -30, 0);
  });
  ASSERT_NE(pms, nullptr);
  EXPECT_FLOAT_EQ(pms->m_fSafeArea, 50.0f);
  EXPECT_FLOAT_EQ(pms->m_fStretchMin, 2.0f);
  for (ULONG ulDraw = 0; ulDraw < 100; ulDraw += 11) {
    const std::vector<SeenMeteor> asm_ = PickWithDraw(pms, ulDraw);
    ASSERT_EQ(asm_.size(), 1u);
    EXPECT_NEAR(Radius(Impact(pms, asm_[0])), 50.0f, 2e-3f);
    EXPECT_VEC_NEAR(asm_[0].sm_ppr->GetModelObject()->mo_Stretch, FLOAT3D(2, 2, 2), 0);
  }
}

// ---- switched by the environment

TEST_F(MeteorShowerTest, TheShowerRainsEveryTickWhileTheEnvironmentIsOnAndARepeatedSwitchChangesNothing) {
  M *pms = Shower([](M &m) { m.m_iDensity = 99; });
  ASSERT_NE(pms, nullptr);
  PastSetUp();
  // A stop while idle is not taken, and no meteor comes.
  pms->SendEvent(EEnvironmentStop());
  Tick();
  EXPECT_FALSE(EventsTo(pms, EEnvironmentStop::Code).back().bHandled);
  size_t iMark = LaunchMark();
  Ticks(20);
  EXPECT_TRUE(Meteors(iMark).empty());

  pms->SendEvent(EEnvironmentStart());
  Tick();
  EXPECT_TRUE(EventsTo(pms, EEnvironmentStart::Code).back().bHandled);
  iMark = LaunchMark();
  Ticks(10);
  EXPECT_EQ(Meteors(iMark).size(), 10u) << "one a tick";
  // A start while active is not taken: still one a tick.
  pms->SendEvent(EEnvironmentStart());
  iMark = LaunchMark();
  Ticks(10);
  EXPECT_FALSE(EventsTo(pms, EEnvironmentStart::Code).back().bHandled);
  EXPECT_EQ(Meteors(iMark).size(), 10u);

  pms->SendEvent(EEnvironmentStop());
  EXPECT_TRUE(EventsTo(pms, EEnvironmentStop::Code).back().bHandled);
  iMark = LaunchMark();
  Ticks(20);
  EXPECT_TRUE(Meteors(iMark).empty()) << "stopped at once";
  pms->SendEvent(EEnvironmentStart());
  iMark = LaunchMark();
  Ticks(5);
  EXPECT_EQ(Meteors(iMark).size(), 5u) << "on again";
}

// Density 0 still launches now and then, on about one tick in a hundred.
TEST_F(MeteorShowerTest, AShowerOfDensity0LaunchesOnAboutOneTickInAHundred) {
  M *pms = Shower([](M &m) { m.m_iDensity = 0; });
  ASSERT_NE(pms, nullptr);
  PastSetUp();
  pms->SendEvent(EEnvironmentStart());
  const size_t iMark = LaunchMark();
  Ticks(2000);
  const size_t ct = Meteors(iMark).size();
  EXPECT_GE(ct, 5u);
  EXPECT_LE(ct, 45u);
}

TEST_F(MeteorShowerTest, ASavedActiveShowerComesBackActiveAndRainsOn) {
  M *pms = Shower([](M &m) {
    m.m_strName = "Rain";
    m.m_iDensity = 99;
    m.m_fSafeArea = 70;
  });
  ASSERT_NE(pms, nullptr);
  PastSetUp();
  pms->SendEvent(EEnvironmentStart());
  Ticks(3);
  M *pmsLoaded = SavedAndLoaded(pms);
  ASSERT_NE(pmsLoaded, nullptr);
  EXPECT_EQ(pmsLoaded->GetName(), CTString("Rain"));
  EXPECT_FLOAT_EQ(pmsLoaded->m_fSafeArea, 50.0f);
  const size_t iMark = LaunchMark();
  Ticks(4);
  EXPECT_EQ(Meteors(iMark).size(), 4u);
}

TEST_F(MeteorShowerTest, TheShowerPrecachesTheMeteorsProjectileAndIsTargetable) {
  M *pms = Shower();
  ASSERT_NE(pms, nullptr);
  _pRecorder->rec_apPrecaches.clear();
  pms->Precache();
  ASSERT_FALSE(_pRecorder->rec_apPrecaches.empty());
  const CRecordedPrecache &rp = _pRecorder->rec_apPrecaches[0];
  EXPECT_EQ(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str() + " " + std::to_string(rp.iUser),
            "Class Classes\\Projectile.ecl 77");
  EXPECT_TRUE(pms->IsTargetable());
  EXPECT_EQ(pms->GetName(), CTString("Meteor Shower"));
  EXPECT_EQ(pms->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pms->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pms->GetCollisionFlags(), 0u);
}

// ---- the catalogue

TEST_F(HostMeteorShower, TheCatalogueShowsItsPropertiesComponentsAndStates) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::MeteorShower) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CMeteorShower");
  EXPECT_EQ(j["id"], 615);
  EXPECT_EQ(j["base"], "CRationalEntity");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\Eruptor.tbn");
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x26701, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "Meteor Shower"},
    {.ulID = 0x2670A, .strKind = "ANGLE3D", .strName = "Shoot Angle", .strMember = "m_aShootDir", .strShortcut = "S",
     .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0x2670B, .strKind = "INDEX", .strName = "Density (1-100)", .strMember = "m_iDensity", .strShortcut = "D",
     .jDefault = 10},
    {.ulID = 0x2670F, .strKind = "FLOAT", .strName = "Min. Stretch", .strMember = "m_fStretchMin", .jDefault = 1.0},
    {.ulID = 0x26710, .strKind = "FLOAT", .strName = "Max. Stretch", .strMember = "m_fStretchMax", .jDefault = 1.1},
    {.ulID = 0x26713, .strKind = "RANGE", .strName = "Safe Area", .strMember = "m_fSafeArea", .jDefault = 10.0},
    {.ulID = 0x26714, .strKind = "RANGE", .strName = "Area", .strMember = "m_fArea", .jDefault = 50.0},
    {.ulID = 0x2671E, .strKind = "FLOAT", .strName = "Speed", .strMember = "m_fSpeed", .strShortcut = "P",
     .jDefault = 300.0},
    {.ulID = 0x26728, .strKind = "FLOAT", .strName = "Launch distance", .strMember = "m_fLaunchDistance",
     .strShortcut = "L", .jDefault = 500.0},
  };
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(j["properties"], aProperties, "CMeteorShower"));

  const nlohmann::json jClass = CatalogueRow("CMeteorShower");
  ASSERT_FALSE(jClass.is_null());
  host_test::ExpectCatalogueShortcuts(jClass, aProperties, host_test::Colors::ByName);
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 157441, "file": "ModelsMP\\Editor\\EffectMarker.mdl"},
    {"kind": 1, "id": 157442, "file": "ModelsMP\\Editor\\EffectMarker.tex"},
    {"kind": 3, "id": 157445, "file": "Classes\\Projectile.ecl"}])"));
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}, {"id": 40304641, "base": -1},
    {"id": 40304642, "base": -1}, {"id": 40304643, "base": -1}])"));
}

// ---- the host

// A shower over an empty square, switched on by a trigger at the start and off again by another later:
// its meteors show in the projectile lines as launched by it, and in JSON too.
TEST_F(HostMeteorShower, ItsMeteorsShowInTheHostsProjectileLines) {
  CopyData();
  WriteLevel("Meteors.lvl", "vorlund-level 1\nworld \"Meteors\"\nseed 615\n"
                            "entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Square\"\n"
                            "  box (-80, -1, -80)-(80, 0, 80)\n  sector (-80, -10, -80)-(80, 600, 80)\nend\n"
                            "entity \"Classes\\MeteorShower.ecl\"\n  \"Name\" = \"Rain\"\n  \"Density (1-100)\" = 99\n"
                            "  \"Shoot Angle\" = (0, -90, 0)\n  \"Launch distance\" = 100\n  \"Speed\" = 200\n"
                            "  at (0, 0, 0)\nend\n"
                            "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Go\"\n  \"Auto start\" = true\n"
                            "  \"Wait\" = 0.5\n  \"Target 01\" = @\"Rain\"\n  \"Event type Target 01\" = \"Start environment event\"\nend\n");
  const std::string strRun = "run Levels/Meteors.lvl --ticks 40 " + DataArg();
  const host_test::HostRun hr = Run(strRun);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::vector<std::string> astrLaunched = LinesWith(hr.hr_strOut, "\"Meteor\" launched by 2 CMeteorShower \"Rain\"");
  for (const std::string &str : astrLaunched) EXPECT_TRUE(str.ends_with(", propelled at 200 m/s")) << str;
  // The trigger's half second, the shower's tick, then one a tick; straight down from 100 m at 200 m/s
  // each lands nine ticks later on the square, on the shower's account.
  EXPECT_TRUE(InOrder(hr.hr_strOut, {
      "tick 13: projectile 4 \"Meteor\" launched by 2 CMeteorShower \"Rain\", propelled at 200 m/s\n",
      "tick 14: projectile 5 \"Meteor\" launched by 2 CMeteorShower \"Rain\", propelled at 200 m/s\n",
      "tick 22: projectile 4 \"Meteor\" exploded\n",
      "tick 22: projectile 4 \"Meteor\" hit 1 CWorldBase \"Square\"\n",
      "tick 22: damage direct 2 CMeteorShower \"Rain\" -> 1 CWorldBase \"Square\" type \"Projectile\" amount 100\n",
  })) << hr.hr_strOut;
  EXPECT_EQ(astrLaunched.size(), 28u) << "ticks 13 to 40";
  EXPECT_EQ(LinesWith(hr.hr_strOut, "\"Meteor\" exploded").size(), 19u) << hr.hr_strOut;

  const host_test::HostRun hrJson = Run(strRun + " --json");
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  const std::vector<std::string> astrJson = LinesWith(hrJson.hr_strOut, "\"line\":\"launched\"");
  ASSERT_EQ(astrJson.size(), astrLaunched.size()) << hrJson.hr_strOut;
  const nlohmann::json j = nlohmann::json::parse(astrJson[0]);
  EXPECT_EQ(j["kind"], "Meteor");
  EXPECT_EQ(j["launcher"], (nlohmann::json{{"id", 2}, {"class", "CMeteorShower"}, {"name", "Rain"}}));
  EXPECT_EQ(j["propelled"], true);
}

}  // namespace
