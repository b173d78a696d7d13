// The placed explosion: how many triggers set it off and which one removes it, the triggers lost while it
// waits out its delay, the stain, shock wave and flat blast on a surface near enough, the damage radii by
// its size, what it precaches, its save in the middle of a delay, and its row of the host's catalogue.
#include "HostCatalogue.h"
#include "PhysicsHarness.h"
#include <Vorlund/Effects/Explosion.h>
#include <iterator>
#include <ostream>
#include <string>

namespace {

class ExplosionTest : public PhysicsTest {
protected:
  // An explosion named "Boom" with the properties given as level lines, after its first tenth of a
  // second, in which it takes no trigger.
  CExplosion *Placed(const std::string &strProperties, const char *strAt = "(0, 1, 0)", BOOL bFloor = FALSE) {
    Level((bFloor ? Floor() : std::string()) + "entity \"Classes\\Explosion.ecl\"\n  \"Name\" = \"Boom\"\n" + strProperties +
          "  at " + strAt + "\nend\n");
    CExplosion *pex = vl::OfClass<CExplosion>(m_pwo->EntityWithName("Boom"));
    EXPECT_NE(pex, nullptr);
    m_pwo->RunTicks(3);
    return pex;
  }
  void Trigger(CEntity *pen) {
    pen->SendEvent(ETrigger());
    m_pwo->RunTick();
  }
  // The effects spawned from a mark on, as the basic effect stand-in prints them.
  std::vector<std::string> Effects(size_t iFrom) const { return Lines("effect ", iFrom); }
  static std::vector<INDEX> Kinds(const std::vector<std::string> &astr) {
    std::vector<INDEX> ai;
    for (const std::string &str : astr) ai.push_back((INDEX)std::stoi(str.substr(7)));
    return ai;
  }
  void RunUntil(TIME tm) {
    while (_pTimer->CurrentTick() < tm - 1e-4) m_pwo->RunTick();
  }
  static TIME Now() { return _pTimer->CurrentTick(); }
};

// ---- how often it goes off

struct TriggerCase {
  const char *strName;
  friend void PrintTo(const TriggerCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iMaxTrigs;
  INDEX iType;
  INDEX ctTriggers;
  INDEX ctBlasts;      // rocket blasts shown
  BOOL bRemains;
  INDEX iMaxTrigsAfter;
};
class ExplosionTriggers : public ExplosionTest, public ::testing::WithParamInterface<TriggerCase> {};

// A count of 0 or more runs down by one per trigger, and the trigger that takes it below 0 removes the
// explosion without a blast; a negative count never runs down. A type the editor does not offer shows
// nothing and deals nothing, but its trigger counts.
TEST_P(ExplosionTriggers, EachTriggerCountsAgainstMaxTrigsAndTheOneTooManyRemovesIt) {
  const TriggerCase &tc = GetParam();
  CExplosion *pex = Placed("  \"Max Trigs\" = " + std::to_string(tc.iMaxTrigs) + "\n  \"Damage\" = 10\n");
  ASSERT_NE(pex, nullptr);
  // A level gives only the types the editor offers; a save or a property changer may give another.
  pex->m_eetType = (ExplosionType)tc.iType;
  CEntityPointer penHeld = pex;
  const size_t iMark = ConsoleMark();
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  for (INDEX i = 0; i < tc.ctTriggers; i++) Trigger(pex);
  EXPECT_EQ(Effects(iMark).size(), (size_t)tc.ctBlasts);
  EXPECT_EQ(!penHeld->IsDeleted(), tc.bRemains);
  if (tc.bRemains) {
    EXPECT_EQ(pex->m_iMaxTrigs, tc.iMaxTrigsAfter);
  }
  if (tc.ctBlasts == 0) {
    EXPECT_EQ(_pRecorder->rec_adDamage.size(), iDamage) << "no blast, no damage";
  }
}
INSTANTIATE_TEST_SUITE_P(
    Counts, ExplosionTriggers,
    ::testing::Values(
        TriggerCase{.strName = "OnceGoesOffAtTheFirst", .iMaxTrigs = 1, .iType = EXT_ROCKET, .ctTriggers = 1, .ctBlasts = 1,
                    .bRemains = TRUE, .iMaxTrigsAfter = 0},
        TriggerCase{.strName = "OnceIsRemovedAtTheSecond", .iMaxTrigs = 1, .iType = EXT_ROCKET, .ctTriggers = 2,
                    .ctBlasts = 1, .bRemains = FALSE, .iMaxTrigsAfter = 0},
        TriggerCase{.strName = "NoneIsRemovedAtTheFirst", .iMaxTrigs = 0, .iType = EXT_ROCKET, .ctTriggers = 1, .ctBlasts = 0,
                    .bRemains = FALSE, .iMaxTrigsAfter = 0},
        TriggerCase{.strName = "NegativeNeverRunsDown", .iMaxTrigs = -1, .iType = EXT_ROCKET, .ctTriggers = 6, .ctBlasts = 6,
                    .bRemains = TRUE, .iMaxTrigsAfter = -1},
        TriggerCase{.strName = "UnknownTypeCountsButShowsNothing", .iMaxTrigs = 2, .iType = 3, .ctTriggers = 1,
                    .ctBlasts = 0, .bRemains = TRUE, .iMaxTrigsAfter = 1}),
    [](const ::testing::TestParamInfo<TriggerCase> &info) { return std::string(info.param.strName); });

// Its first tenth of a second it takes no trigger.
TEST_F(ExplosionTest, ATriggerBeforeItHasSettledIsLost) {
  Level("entity \"Classes\\Explosion.ecl\"\n  \"Name\" = \"Boom\"\n  at (0, 1, 0)\nend\n");
  CExplosion *pex = vl::OfClass<CExplosion>(m_pwo->EntityWithName("Boom"));
  ASSERT_NE(pex, nullptr);
  const size_t iMark = ConsoleMark();
  Trigger(pex);
  m_pwo->RunTicks(3);
  EXPECT_TRUE(Effects(iMark).empty());
  EXPECT_EQ(pex->m_iMaxTrigs, 1);
  Trigger(pex);
  EXPECT_EQ(Effects(iMark).size(), 1u);
}

// ---- the delay

// Three triggers half a second apart with a delay of 2 s: one blast, 2 s after the first; the other two
// are taken by the wait and lost, so they do not count. A deactivation goes by the wait unhandled.
TEST_F(ExplosionTest, TriggersDuringTheWaitingTimeAreLost) {
  CExplosion *pex = Placed("  \"Waiting Time\" = 2\n  \"Max Trigs\" = 5\n");
  ASSERT_NE(pex, nullptr);
  const size_t iMark = ConsoleMark();
  const TIME tmFirst = Now();
  pex->SendEvent(ETrigger());
  RunUntil(tmFirst + 0.5f);
  pex->SendEvent(ETrigger());
  pex->SendEvent(EDeactivate());
  RunUntil(tmFirst + 1.0f);
  pex->SendEvent(ETrigger());
  RunUntil(tmFirst + 1.95f);
  EXPECT_TRUE(Effects(iMark).empty()) << "not before the delay is over";
  RunUntil(tmFirst + 2.05f);
  EXPECT_EQ(Effects(iMark).size(), 1u);
  RunUntil(tmFirst + 5.0f);
  EXPECT_EQ(Effects(iMark).size(), 1u) << "the lost triggers start no delay of their own";
  EXPECT_EQ(pex->m_iMaxTrigs, 4);
  const std::vector<CRecordedEvent> aeTriggers = EventsTo(pex, ETrigger::Code);
  ASSERT_EQ(aeTriggers.size(), 3u);
  EXPECT_TRUE(aeTriggers[1].bHandled && aeTriggers[2].bHandled) << "taken by the wait";
  EXPECT_FALSE(EventsTo(pex, EDeactivate::Code).at(0).bHandled);
}

// ---- the blast by type

struct BlastCase {
  const char *strName;
  friend void PrintTo(const BlastCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iType;
  FLOAT fSize;
  FLOAT fHeight;  // above the floor
  std::vector<INDEX> aiEffects;
};
class ExplosionBlasts : public ExplosionTest, public ::testing::WithParamInterface<BlastCase> {};

// The rocket's and the grenade's surface reach is 3.5 units times the size, strictly; the cannonball's
// is 3.5 at any size, and only its first blast marks and shakes the surface.
TEST_P(ExplosionBlasts, TheNearestSurfaceIsMarkedOnlyWithinReach) {
  const BlastCase &bc = GetParam();
  const std::string strAt = "(0, " + std::to_string(bc.fHeight) + ", 0)";
  CExplosion *pex = Placed("  \"Type\" = " + std::to_string(bc.iType) + "\n  \"Size Multiplier\" = " + std::to_string(bc.fSize) +
                           "\n", strAt.c_str(), TRUE);
  ASSERT_NE(pex, nullptr);
  const size_t iMark = ConsoleMark();
  Trigger(pex);
  EXPECT_EQ(Kinds(Effects(iMark)), bc.aiEffects);
}
INSTANTIATE_TEST_SUITE_P(
    Reach, ExplosionBlasts,
    ::testing::Values(
        BlastCase{.strName = "RocketAtSixOfSeven", .iType = EXT_ROCKET, .fSize = 2, .fHeight = 6,
                  .aiEffects = {BEF_ROCKET, BEF_EXPLOSIONSTAIN, BEF_SHOCKWAVE, BEF_ROCKET_PLANE}},
        BlastCase{.strName = "RocketAtSevenAndAHalf", .iType = EXT_ROCKET, .fSize = 2, .fHeight = 7.5f,
                  .aiEffects = {BEF_ROCKET}},
        BlastCase{.strName = "RocketAtExactlyItsReach", .iType = EXT_ROCKET, .fSize = 2, .fHeight = 7,
                  .aiEffects = {BEF_ROCKET}},
        BlastCase{.strName = "GrenadeAtSixOfSeven", .iType = EXT_GRENADE, .fSize = 2, .fHeight = 6,
                  .aiEffects = {BEF_GRENADE, BEF_EXPLOSIONSTAIN, BEF_SHOCKWAVE, BEF_GRENADE_PLANE}},
        BlastCase{.strName = "CannonballAtFour", .iType = EXT_CANNONBALL, .fSize = 1, .fHeight = 4,
                  .aiEffects = {BEF_CANNON, BEF_CANNON_NOLIGHT, BEF_CANNON_NOLIGHT, BEF_CANNON_NOLIGHT}},
        BlastCase{.strName = "BigCannonballAtFour", .iType = EXT_CANNONBALL, .fSize = 3, .fHeight = 4,
                  .aiEffects = {BEF_CANNON, BEF_CANNON_NOLIGHT, BEF_CANNON_NOLIGHT, BEF_CANNON_NOLIGHT}},
        BlastCase{.strName = "CannonballAtThree", .iType = EXT_CANNONBALL, .fSize = 1, .fHeight = 3,
                  .aiEffects = {BEF_CANNON, BEF_CANNONEXPLOSIONSTAIN, BEF_CANNONSHOCKWAVE, BEF_CANNON_NOLIGHT,
                                BEF_CANNON_NOLIGHT, BEF_CANNON_NOLIGHT}}),
    [](const ::testing::TestParamInfo<BlastCase> &info) { return std::string(info.param.strName); });

// The marks lie on the floor's nearest point, the flat blast a fiftieth of a unit above it, all with the
// floor's normal and stretched by the size.
TEST_F(ExplosionTest, ARocketMarksTheFloorBeneathIt) {
  CExplosion *pex = Placed("  \"Size Multiplier\" = 2\n", "(3, 6, -2)", TRUE);
  ASSERT_NE(pex, nullptr);
  const size_t iMark = ConsoleMark();
  Trigger(pex);
  EXPECT_EQ(Effects(iMark), (std::vector<std::string>{
                                "effect 1 at 3 6 -2 colour ffffffff normal 0 1 0 stretch 2 2 2 direction 0 1 0\n",
                                "effect 5 at 3 0 -2 colour ffffffff normal 0 1 0 stretch 2 2 2 direction 0 1 0\n",
                                "effect 6 at 3 0 -2 colour ffffffff normal 0 1 0 stretch 2 2 2 direction 0 1 0\n",
                                "effect 2 at 3 0.02 -2 colour ffffffff normal 0 1 0 stretch 2 2 2 direction 0 1 0\n"}));
}

// Four blasts, moved in world axes by offsets the size does not scale, the last one bigger; the first,
// which alone has light, marks and shakes the floor.
TEST_F(ExplosionTest, ACannonballBlastsFourTimesAroundItsPlace) {
  CExplosion *pex = Placed("  \"Type\" = \"Cannonball\"\n  \"Size Multiplier\" = 0.5\n", "(0, 3, 0)", TRUE);
  ASSERT_NE(pex, nullptr);
  const size_t iMark = ConsoleMark();
  Trigger(pex);
  EXPECT_EQ(Effects(iMark), (std::vector<std::string>{
                                "effect 13 at 0 3 0 colour ffffffff normal 0 1 0 stretch 1.5 1.5 1.5 direction 0 1 0\n",
                                "effect 15 at 0 0 0 colour ffffffff normal 0 1 0 stretch 1.5 1.5 1.5 direction 0 1 0\n",
                                "effect 16 at 0 0 0 colour ffffffff normal 0 1 0 stretch 1.5 1.5 1.5 direction 0 1 0\n",
                                "effect 41 at 1 4.5 1.5 colour ffffffff normal 0 1 0 stretch 1.5 1.5 1.5 direction 0 1 0\n",
                                "effect 41 at -2 4 -1.5 colour ffffffff normal 0 1 0 stretch 1.5 1.5 1.5 direction 0 1 0\n",
                                "effect 41 at -1 3.5 1 colour ffffffff normal 0 1 0 stretch 2 2 2 direction 0 1 0\n"}));
}

// ---- range damage

struct RadiiCase {
  const char *strName;
  friend void PrintTo(const RadiiCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iType;
  FLOAT fHotSpot;
  FLOAT fFallOff;
};
class ExplosionRadii : public ExplosionTest, public ::testing::WithParamInterface<RadiiCase> {};

// At size 1.5: full damage a unit inside the hot spot, half of it halfway to the fall-off, none beyond.
// The probes' near faces stand at those distances from the blast.
TEST_P(ExplosionRadii, TheDamageRadiiGrowWithTheSize) {
  const RadiiCase &rc = GetParam();
  const FLOAT afDistance[] = {rc.fHotSpot - 1, (rc.fHotSpot + rc.fFallOff) / 2, rc.fFallOff + 0.5f};
  const FLOAT afExpected[] = {60, 30, 0};
  // The probes stand in a row along x: each one's nearest point lies level with the blast.
  std::string strProbes;
  for (size_t i = 0; i < std::size(afDistance); i++) {
    strProbes += "entity \"Classes\\DamageProbe.ecl\"\n  \"Name\" = \"P" + std::to_string(i) + "\"\n  at (" +
                 std::to_string(afDistance[i] + 0.5f) + ", 0, 0)\nend\n";
  }
  Level(strProbes);
  CExplosion *pex = Placed("  \"Type\" = " + std::to_string(rc.iType) + "\n  \"Size Multiplier\" = 1.5\n  \"Damage\" = 60\n");
  ASSERT_NE(pex, nullptr);
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  Trigger(pex);
  for (size_t i = 0; i < std::size(afDistance); i++) {
    SCOPED_TRACE(afDistance[i]);
    const CEntity *penProbe = m_pwo->EntityWithName(("P" + std::to_string(i)).c_str());
    FLOAT fDealt = 0;
    for (size_t iRecord = iDamage; iRecord < _pRecorder->rec_adDamage.size(); iRecord++) {
      const CRecordedDamage &rd = _pRecorder->rec_adDamage[iRecord];
      if (rd.slTarget != (SLONG)penProbe->en_ulID) continue;
      EXPECT_TRUE(rd.bRange);
      EXPECT_EQ(rd.dmtType, DMT_EXPLOSION);
      EXPECT_EQ(rd.slInflictor, (SLONG)pex->en_ulID);
      fDealt += rd.fAmount;
    }
    EXPECT_NEAR(fDealt, afExpected[i], 1e-3f);
  }
}
INSTANTIATE_TEST_SUITE_P(
    Sizes, ExplosionRadii,
    ::testing::Values(RadiiCase{.strName = "Rocket", .iType = EXT_ROCKET, .fHotSpot = 6, .fFallOff = 12},
                      RadiiCase{.strName = "Grenade", .iType = EXT_GRENADE, .fHotSpot = 6, .fFallOff = 12},
                      RadiiCase{.strName = "Cannonball", .iType = EXT_CANNONBALL, .fHotSpot = 3, .fFallOff = 18}),
    [](const ::testing::TestParamInfo<RadiiCase> &info) { return std::string(info.param.strName); });

// ---- the class

// Loading the class precaches the basic effect of each kind it shows, in this order.
TEST_F(ExplosionTest, ItsClassPrecachesTheEffectsItShows) {
  _pRecorder->rec_apPrecaches.clear();
  Create("Classes\\Explosion.ecl");
  std::vector<INDEX> aiKinds;
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
    if (rp.strClass == "CExplosion" && rp.strKind == "Class") aiKinds.push_back(rp.iUser);
  }
  EXPECT_EQ(aiKinds, (std::vector<INDEX>{BEF_ROCKET, BEF_GRENADE, BEF_CANNON, BEF_EXPLOSIONSTAIN, BEF_CANNONEXPLOSIONSTAIN,
                                         BEF_SHOCKWAVE, BEF_CANNONSHOCKWAVE, BEF_ROCKET_PLANE, BEF_GRENADE_PLANE}));
}

// Saved during its delay, the loaded explosion goes off when the delay is over and keeps its count: the
// trigger after its last allowed one removes it.
TEST_F(ExplosionTest, ASaveDuringTheDelayKeepsTheBlastAndTheCount) {
  CExplosion *pex = Placed("  \"Waiting Time\" = 1\n  \"Max Trigs\" = 2\n  \"Type\" = \"Grenade\"\n");
  ASSERT_NE(pex, nullptr);
  const TIME tmFirst = Now();
  pex->SendEvent(ETrigger());
  RunUntil(tmFirst + 0.5f);
  CExplosion *pexLoaded = SavedAndLoaded(pex);
  ASSERT_NE(pexLoaded, nullptr);
  EXPECT_EQ(pexLoaded->m_eetType, EXT_GRENADE);
  EXPECT_EQ(pexLoaded->m_tmWait, 1.0f);
  EXPECT_EQ(pexLoaded->m_iMaxTrigs, 2);
  const size_t iMark = ConsoleMark();
  RunUntil(tmFirst + 1.1f);
  EXPECT_EQ(Kinds(Effects(iMark)), (std::vector<INDEX>{BEF_GRENADE}));
  EXPECT_EQ(pexLoaded->m_iMaxTrigs, 1);
  CEntityPointer penHeld = pexLoaded;
  pexLoaded->SendEvent(ETrigger());
  RunUntil(tmFirst + 2.2f);
  pexLoaded->SendEvent(ETrigger());
  RunUntil(tmFirst + 3.4f);
  EXPECT_EQ(Effects(iMark).size(), 2u);
  EXPECT_TRUE(penHeld->IsDeleted());
}

class HostExplosion : public host_test::CatalogueHost {};

TEST_F(HostExplosion, TheCatalogueShowsItsPropertiesComponentsAndStates) {
  const nlohmann::json jClass = CatalogueRow("CExplosion");
  ASSERT_FALSE(jClass.is_null());
  EXPECT_EQ(jClass["editor_name"], vl::names::Explosion);
  EXPECT_EQ(jClass["id"], 234);
  EXPECT_EQ(jClass["base"], "CRationalEntity");
  EXPECT_EQ(jClass["thumbnail"], "Thumbnails\\Explosion.tbn");
  constexpr ULONG SHOWN = 0x7F0000FF;
  const host_test::PropertyRow aProperties[] = {
    {.ulID = 0xEA01, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N", .ulColor = SHOWN},
    {.ulID = 0xEA02, .strKind = "ENUM", .strName = "Type", .strMember = "m_eetType", .strShortcut = "E", .ulColor = SHOWN},
    {.ulID = 0xEA0A, .strKind = "FLOAT", .strName = "Size Multiplier", .strMember = "m_fSize", .strShortcut = "S",
     .ulColor = SHOWN},
    {.ulID = 0xEA0B, .strKind = "FLOAT", .strName = "Damage", .strMember = "m_fDamage", .strShortcut = "D", .ulColor = SHOWN},
    {.ulID = 0xEA0C, .strKind = "FLOAT", .strName = "Waiting Time", .strMember = "m_tmWait", .strShortcut = "W",
     .ulColor = SHOWN},
    {.ulID = 0xEA0D, .strKind = "INDEX", .strName = "Max Trigs", .strMember = "m_iMaxTrigs", .strShortcut = "M",
     .ulColor = SHOWN},
    {.ulID = 0xEA1E, .strKind = "SOUNDOBJECT", .strName = "", .strMember = "m_soSound", .strShortcut = "", .ulColor = 0},
  };
  host_test::ExpectProperties(jClass, aProperties);
  const nlohmann::json &jProperties = jClass["properties"];
  ASSERT_EQ(jProperties.size(), std::size(aProperties));
  EXPECT_EQ(jProperties[1]["enum"], "ExplosionType");
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 59905, "file": "Models\\Editor\\Axis.mdl"},
    {"kind": 1, "id": 59906, "file": "Models\\Editor\\Vector.tex"},
    {"kind": 3, "id": 59907, "file": "Classes\\BasicEffect.ecl"}])"));
  std::vector<SLONG> aslStates;
  for (const nlohmann::json &js : jClass["states"]) {
    EXPECT_EQ(js["base"], -1);
    aslStates.push_back(js["id"].get<SLONG>());
  }
  std::vector<SLONG> aslExpected = {1};
  for (SLONG sl = 0xEA0000; sl <= 0xEA000D; sl++) aslExpected.push_back(sl);
  EXPECT_EQ(aslStates, aslExpected);

  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::Explosion) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CExplosion");
  const nlohmann::json jDefaults = nlohmann::json::array({"Explosion", {{"value", 0}, {"name", "Rocket"}}, 1.0, 0.0, 0.0, 1});
  for (size_t i = 0; i < jDefaults.size(); i++) EXPECT_EQ(j["properties"][i]["default"], jDefaults[i]) << i;
  EXPECT_EQ(j["enums"], nlohmann::json::parse(R"([{"name": "ExplosionType", "values": [
    {"value": 0, "name": "Rocket"}, {"value": 1, "name": "Grenade"}, {"value": 2, "name": "Cannonball"}]}])"));
}

}  // namespace
