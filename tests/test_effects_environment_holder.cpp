// The environment particles holder as a level places it: rain and snow off until EStart, their fades in
// and out over their own durations at the interpolated time, a stop during the fade-in, the growth
// values bounded at the start, the type shown as the description, the height map and particle texture
// it loads (or warns of and leaves empty), the chain that takes only holders, and its save.
#include "Harness.h"
#include "HostCatalogue.h"
#include <Vorlund/Effects/EnvironmentParticlesHolder.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using H = CEnvironmentParticlesHolder;
// Each test decides what lies under this path: most register an empty texture there, and one marks
// it missing to force the load to fail.
constexpr const char *HEIGHT_MAP = "Textures\\Test\\ValleyHeight.tex";
constexpr const char *GROWTH_TEXTURE = "Textures\\Test\\Grass.tex";
// Off the origin on every axis, so a box given relative to the holder can't be mistaken for the
// same box moved to the world.
const FLOAT3D HOLDER_AT(10, 2, -30);

// The tests set up a holder before its start, move the game clock by hand and send it events. The
// fade factors are read from the holder at whatever time the clock then shows, so no ticks have to
// be run between a switch and a check.
class EnvironmentHolderTest : public EngineTest {
protected:
  // A holder as the level gives it, set up by what the test changes before its start.
  template <class Setup> H *Holder(Setup &&setup, const FLOAT3D &vAt = HOLDER_AT) {
    // The setup has to go in here and not follow the call: the start bounds values, loads textures
    // and writes the switch times from what it finds in the properties.
    return CreateStarted<H>("Classes\\EnvironmentParticlesHolder.ecl", CPlacement3D(vAt, ANGLE3D(0, 0, 0)), setup);
  }
  H *Holder() {
    return Holder([](H &) {});
  }

  // The game at a time, the frame drawn at that tick.
  static void At(FLOAT tm, FLOAT fLerp = 1.0f) {
    // Rounded, not cut: 105.05 s is tick 2101 at 0.05 s a tick, but the float division may come
    // out just below that and truncation would give 2100.
    _pTimer->tm_iTick = (INDEX)std::lround(tm / CTimer::TickQuantum);
    // At the default factor of 1 the interpolated time is the tick's own time, so a test that
    // doesn't care about interpolation gets exactly the time it asked for.
    _pTimer->tm_fLerpFactor = fLerp;
  }
  // The clock is set before the event goes out because the holder stamps its switch times from it.
  // The clock stays at that time afterwards.
  static void SendAt(CEntity *pen, FLOAT tm, const CEntityEvent &ee) {
    At(tm);
    pen->SendEvent(ee);
  }
};

// A fixture of its own, since the catalogue is read from the output of a host run and needs no
// holder in a level.
class HostEnvironmentHolder : public host_test::CatalogueHost {};

// ---- rain and snow

TEST_F(EnvironmentHolderTest, BeforeAnyStartRainAndSnowAreOff) {
  H *ph = Holder([](H &h) { h.m_eptType = EPTH_RAIN; });
  ASSERT_NE(ph, nullptr);
  // The catalogue gives these four times a default of -1, so the values here are written by the
  // start. They lie far beyond the times a test uses, which keeps both factors at 0.
  EXPECT_EQ(ph->m_tmRainStart, 99999.0f);
  EXPECT_EQ(ph->m_tmSnowStart, 99999.0f);
  EXPECT_EQ(ph->m_tmRainEnd, 100000.0f);
  EXPECT_EQ(ph->m_tmSnowEnd, 100000.0f);
  for (FLOAT tm : {0.0f, 0.05f, 100.0f, 5000.0f}) {
    At(tm);
    EXPECT_EQ(ph->GetRainFactor(), 0.0f) << tm;
    EXPECT_EQ(ph->GetSnowFactor(), 0.0f) << tm;
  }
}

// Rain and snow have their own durations; both are switched whatever the type.
TEST_F(EnvironmentHolderTest, StartAndStopFadeOverEachDuration) {
  // Rain keeps its default duration of 10 s while snow gets 4 s, so a factor computed with the
  // other one's duration shows up at once.
  H *ph = Holder([](H &h) {
    h.m_eptType = EPTH_RAIN;
    h.m_fSnowAppearLen = 4.0f;
  });
  ASSERT_NE(ph, nullptr);
  SendAt(ph, 100, EStart());
  // Both switches are sent before the first reading. The factor depends only on the stored times
  // and the clock, so the cases can go back to 100 and walk through the whole curve.
  SendAt(ph, 200, EStop());
  EXPECT_TRUE(EventsTo(ph, EStart::Code).back().bHandled);
  EXPECT_TRUE(EventsTo(ph, EStop::Code).back().bHandled);
  EXPECT_EQ(ph->m_tmRainStart, 100.0f);
  EXPECT_EQ(ph->m_tmRainEnd, 200.0f);
  const struct {
    FLOAT tm, fRain, fSnow;
  } aCases[] = {
    {100, 0, 0}, {102, 0.2f, 0.5f}, {104, 0.4f, 1}, {105, 0.5f, 1}, {110, 1, 1}, {150, 1, 1},
    {200, 1, 1}, {202, 0.8f, 0.5f}, {204, 0.6f, 0}, {205, 0.5f, 0}, {210, 0, 0}, {400, 0, 0},
  };
  // At 102 rain has had 2 of its 10 s (0.2) and snow 2 of its 4 s (0.5). At 202 the same shares
  // are taken away from 1: rain 1 - 0.2 = 0.8, snow 1 - 0.5 = 0.5.
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.tm);
    At(c.tm);
    EXPECT_NEAR(ph->GetRainFactor(), c.fRain, 1e-4f);
    EXPECT_NEAR(ph->GetSnowFactor(), c.fSnow, 1e-4f);
  }
}

// The frame between two ticks reads the interpolated time: at lerp 0 it is the previous tick's.
TEST_F(EnvironmentHolderTest, TheFactorFollowsTheInterpolatedTime) {
  H *ph = Holder();
  ASSERT_NE(ph, nullptr);
  SendAt(ph, 100, EStart());
  // Lerp 0 reads 105.00, so 5 / 10 = 0.5; lerp 0.5 below reads 105.025, so 5.025 / 10 = 0.5025.
  // The tolerance is far smaller than that difference, so a factor taken from whole ticks would
  // fail.
  At(105.05f, 0.0f);
  EXPECT_NEAR(ph->GetRainFactor(), 0.5f, 1e-4f);
  At(105.05f, 0.5f);
  EXPECT_NEAR(ph->GetRainFactor(), 0.5025f, 1e-4f);
}

// A stop during the fade-in fades out from the stop on: the factor jumps from 0.3 to just under 1 and
// falls to 0 a whole duration after the stop.
TEST_F(EnvironmentHolderTest, AStopDuringTheFadeInJumpsToTheFadeOut) {
  H *ph = Holder([](H &h) { h.m_eptType = EPTH_RAIN; });
  ASSERT_NE(ph, nullptr);
  SendAt(ph, 100, EStart());
  SendAt(ph, 103, EStop());
  // At 103 itself the fade-in still counts: 3 / 10 = 0.3. One tick later the fade-out has taken
  // over with 1 - 0.05 / 10 = 0.995, and at 108 it is 1 - 5 / 10 = 0.5.
  const struct {
    FLOAT tm, fRain;
  } aCases[] = {{103, 0.3f}, {103.05f, 0.995f}, {108, 0.5f}, {110, 0.3f}, {112, 0.1f}, {113, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.tm);
    At(c.tm);
    EXPECT_NEAR(ph->GetRainFactor(), c.fRain, 1e-3f);
  }
}

TEST_F(EnvironmentHolderTest, AStartAfterAStopFadesInAgainFromZero) {
  H *ph = Holder([](H &h) { h.m_eptType = EPTH_SNOW; });
  ASSERT_NE(ph, nullptr);
  SendAt(ph, 100, EStart());
  SendAt(ph, 120, EStop());
  // This start comes 5 s into the fade-out, when the factor would be 0.5. It doesn't carry on from
  // there: the reading at 125 must be exactly 0.
  SendAt(ph, 125, EStart());
  At(125);
  EXPECT_EQ(ph->GetSnowFactor(), 0.0f);
  At(127.5f);
  EXPECT_NEAR(ph->GetSnowFactor(), 0.25f, 1e-4f);
  // The stop at 120 has no hold on the new start, so the snow stays full however late it is read.
  At(1000);
  EXPECT_EQ(ph->GetSnowFactor(), 1.0f);
}

TEST_F(EnvironmentHolderTest, OtherEventsLeaveTheTimesAlone) {
  H *ph = Holder();
  ASSERT_NE(ph, nullptr);
  SendAt(ph, 100, ETrigger());
  SendAt(ph, 101, EActivate());
  // Each event must have arrived exactly once and been refused. Without the count, an event that
  // never reached the holder would pass as one it ignored.
  for (SLONG slCode : {ETrigger::Code, EActivate::Code}) {
    const std::vector<CRecordedEvent> aev = EventsTo(ph, slCode);
    ASSERT_EQ(aev.size(), 1u) << slCode;
    EXPECT_FALSE(aev[0].bHandled) << slCode;
  }
  EXPECT_EQ(ph->m_tmRainStart, 99999.0f);
  EXPECT_EQ(ph->m_tmRainEnd, 100000.0f);
  EXPECT_FALSE(ph->IsDeleted());
}

// ---- the start's bounds and description

TEST_F(EnvironmentHolderTest, TheGrowthFadeRadiusAndSinkFactorAreBoundedAtTheStart) {
  // The three cases are a fade radius and sink above their bounds, both within them, and a fade
  // equal to the radius with a sink below 0. The fade is cut to the growth radius and the sink is
  // held to 0 to 1.
  const struct {
    FLOAT fRadius, fFade, fSink;
    FLOAT fFadeAfter, fSinkAfter;
  } aCases[] = {
    {.fRadius = 50, .fFade = 80, .fSink = 1.5f, .fFadeAfter = 50, .fSinkAfter = 1},
    {.fRadius = 50, .fFade = 30, .fSink = 0.4f, .fFadeAfter = 30, .fSinkAfter = 0.4f},
    {.fRadius = 20, .fFade = 20, .fSink = -0.5f, .fFadeAfter = 20, .fSinkAfter = 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fFade);
    H *ph = Holder([&](H &h) {
      h.m_fGrowthRenderingRadius = c.fRadius;
      h.m_fGrowthRenderingRadiusFade = c.fFade;
      h.m_fParticlesSinkFactor = c.fSink;
    });
    ASSERT_NE(ph, nullptr);
    // The growth radius is the bound and is itself never changed: with 50 and 80 it is the fade
    // that gives way and becomes 50.
    EXPECT_EQ(ph->m_fGrowthRenderingRadius, c.fRadius);
    EXPECT_EQ(ph->m_fGrowthRenderingRadiusFade, c.fFadeAfter);
    EXPECT_EQ(ph->m_fParticlesSinkFactor, c.fSinkAfter);
  }
}

TEST_F(EnvironmentHolderTest, TheDescriptionIsTheTypesName) {
  // The last case is a value the enum doesn't have. It must give an empty description and still
  // leave a working holder.
  const struct {
    INDEX iType;
    const char *strDescription;
  } aCases[] = {{0, "None"}, {1, "Growth"}, {2, "Rain"}, {3, "Snow"}, {7, ""}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iType);
    H *ph = Holder([&](H &h) { h.m_eptType = (EnvironmentParticlesHolderType)c.iType; });
    ASSERT_NE(ph, nullptr);
    EXPECT_EQ(ph->GetDescription(), c.strDescription);
    // The name keeps its default whatever the type, as only the description follows the type.
    EXPECT_EQ(ph->GetName(), "Env. particles holder");
  }
}

// ---- its textures

TEST_F(EnvironmentHolderTest, ItLoadsItsTexturesAndHandsTheHeightMapResidentWithItsWorldBox) {
  _pAssets->RegisterTexture(HEIGHT_MAP, CTextureData());
  _pAssets->RegisterTexture(GROWTH_TEXTURE, CTextureData());
  H *ph = Holder([](H &h) {
    h.m_eptType = EPTH_GROWTH;
    h.m_fnHeightMap = CTFileName(HEIGHT_MAP);
    h.m_fnTexture = CTFileName(GROWTH_TEXTURE);
    h.m_boxHeightMap = FLOATaabbox3D(FLOAT3D(-5, 0, -5), FLOAT3D(5, 3, 5));
  });
  ASSERT_NE(ph, nullptr);
  // A failed load would only warn and leave the texture empty, so no warnings means both files
  // were found.
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  CTextureData *ptdHeight = ph->m_moHeightMapHolder.mo_toTexture.GetData();
  ASSERT_NE(ptdHeight, nullptr);
  // The start loads the height map without forcing anything on it. That happens when the map is
  // asked for, as the check after GetHeightMapData shows, or in Precache.
  EXPECT_EQ(ptdHeight->td_ulForced, 0u);
  EXPECT_NE(ph->m_moParticleTextureHolder.mo_toTexture.GetData(), nullptr);

  CTextureData *ptd = nullptr;
  FLOATaabbox3D box;
  ph->GetHeightMapData(ptd, box);
  EXPECT_EQ(ptd, ptdHeight);
  EXPECT_EQ(ptd->td_ulForced, 0x860u);
  // The given box moved by the holder's position: (-5, 0, -5) + (10, 2, -30) = (5, 2, -35), and
  // (5, 3, 5) + (10, 2, -30) = (15, 5, -25).
  EXPECT_EQ(box.Min(), FLOAT3D(5, 2, -35));
  EXPECT_EQ(box.Max(), FLOAT3D(15, 5, -25));
  // The box the level gave stays relative.
  EXPECT_EQ(ph->m_boxHeightMap.Min(), FLOAT3D(-5, 0, -5));
}

TEST_F(EnvironmentHolderTest, PrecacheKeepsTheHeightMapResident) {
  _pAssets->RegisterTexture(HEIGHT_MAP, CTextureData());
  H *ph = Holder([](H &h) { h.m_fnHeightMap = CTFileName(HEIGHT_MAP); });
  ASSERT_NE(ph, nullptr);
  // Precache alone must set the flags; GetHeightMapData isn't called on this holder, since it
  // would set them too and hide a Precache that did nothing.
  ph->Precache();
  EXPECT_EQ(ph->m_moHeightMapHolder.mo_toTexture.GetData()->td_ulForced, 0x860u);
  // Without a height map there is nothing to keep.
  H *phNone = Holder();
  ASSERT_NE(phNone, nullptr);
  phNone->Precache();
  CTextureData *ptd = nullptr;
  FLOATaabbox3D box;
  phNone->GetHeightMapData(ptd, box);
  EXPECT_EQ(ptd, nullptr);
  // The box is filled in even when there is no texture. It is the default box from 0 to 1 moved to
  // the holder, so a caller has to test the pointer and not the box.
  EXPECT_EQ(box.Min(), HOLDER_AT);
  EXPECT_EQ(box.Max(), HOLDER_AT + FLOAT3D(1, 1, 1));
}

// A file the level names that cannot be loaded, missing or outside the data root, is a warning with
// the loader's text; that texture stays empty and the holder goes on.
TEST_F(EnvironmentHolderTest, ATextureThatCannotBeLoadedIsAWarningAndStaysEmpty) {
  _pAssets->MarkMissing(CTFileName(HEIGHT_MAP));
  // The particle texture can be loaded in the first two cases, which shows that a height map that
  // fails doesn't keep the other texture from loading.
  _pAssets->RegisterTexture(GROWTH_TEXTURE, CTextureData());
  const struct {
    const char *strCase;
    const char *strHeightMap;
    const char *strTexture;
    const char *strWarning;
    BOOL bHeightMap, bTexture;
  } aCases[] = {
    {.strCase = "a missing height map", .strHeightMap = HEIGHT_MAP, .strTexture = GROWTH_TEXTURE,
     .strWarning = "the file is missing", .bHeightMap = FALSE, .bTexture = TRUE},
    {.strCase = "a height map above the root", .strHeightMap = "..\\..\\etc\\Height.tex", .strTexture = GROWTH_TEXTURE,
     .strWarning = "climbs out of the data root", .bHeightMap = FALSE, .bTexture = TRUE},
    {.strCase = "a particle texture above the root", .strHeightMap = "", .strTexture = "Textures\\..\\..\\Grass.tex",
     .strWarning = "climbs out of the data root", .bHeightMap = FALSE, .bTexture = FALSE},
    {.strCase = "an absolute particle texture", .strHeightMap = "", .strTexture = "/etc/Grass.tex",
     .strWarning = "is absolute", .bHeightMap = FALSE, .bTexture = FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The recorder outlives the case, and each case counts its own warnings.
    _pRecorder->rec_astrWarnings.clear();
    H *ph = Holder([&](H &h) {
      h.m_eptType = EPTH_RAIN;
      h.m_fnHeightMap = CTFileName(c.strHeightMap);
      h.m_fnTexture = CTFileName(c.strTexture);
    });
    ASSERT_NE(ph, nullptr);
    // Exactly one: in the last two cases the height map's name is empty, and an empty name is no
    // failure and gives no warning.
    ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
    EXPECT_NE(std::string(_pRecorder->rec_astrWarnings[0].c_str()).find(c.strWarning), std::string::npos)
      << _pRecorder->rec_astrWarnings[0].c_str();
    EXPECT_EQ(ph->m_moHeightMapHolder.mo_toTexture.GetData() != nullptr, c.bHeightMap);
    EXPECT_EQ(ph->m_moParticleTextureHolder.mo_toTexture.GetData() != nullptr, c.bTexture);
    // A pointer that isn't null and is never followed. Only if GetHeightMapData writes to it can
    // it be null afterwards.
    CTextureData *ptd = reinterpret_cast<CTextureData *>(1);
    FLOATaabbox3D box;
    ph->GetHeightMapData(ptd, box);
    EXPECT_EQ(ptd, nullptr);
    // It still answers its switches.
    SendAt(ph, 100, EStart());
    At(105);
    EXPECT_NEAR(ph->GetRainFactor(), 0.5f, 1e-4f);
    // SendAt and At have left the clock at 105; the next case's holder is to be created and
    // started at 0 again.
    At(0);
  }
}

// ---- the chain

TEST_F(EnvironmentHolderTest, TheNextHolderIsOnlyAHolder) {
  H *ph = Holder();
  H *phNext = Holder();
  ASSERT_NE(ph, nullptr);
  ASSERT_NE(phNext, nullptr);
  // The property is named by its offset in the class, which is how IsTargetValid tells which
  // pointer is about to be set.
  const SLONG slNext = (SLONG)offsetof(H, m_penNextHolder);
  EXPECT_TRUE(ph->IsTargetValid(slNext, phNext));
  EXPECT_FALSE(ph->IsTargetValid(slNext, Create("Classes\\Marker.ecl")));
  // A class that only took the name holds none of the fields the pass reads.
  EXPECT_FALSE(ph->IsTargetValid(slNext, Create("Classes\\TestEnvironmentParticlesHolder.ecl")));
  // Null is no valid target here, although an unset pointer is the property's default and simply
  // ends the chain.
  EXPECT_FALSE(ph->IsTargetValid(slNext, nullptr));
  EXPECT_TRUE(ph->IsTargetable());
  EXPECT_TRUE(ph->IsImportant());
}

// ---- its save

TEST_F(EnvironmentHolderTest, ASaveKeepsItsSwitchTimesTexturesAndChain) {
  _pAssets->RegisterTexture(HEIGHT_MAP, CTextureData());
  H *phNext = Holder();
  ASSERT_NE(phNext, nullptr);
  // The ID is kept because the link is checked after loading by looking up the entity with this ID
  // in the world, not by comparing with the old pointer.
  const ULONG ulNext = phNext->en_ulID;
  H *ph = Holder([&](H &h) {
    h.m_eptType = EPTH_RAIN;
    h.m_fnHeightMap = CTFileName(HEIGHT_MAP);
    // Above the default growth radius of 50, so the start cuts it to 50 and the save must hold the
    // bounded value, not the 80.
    h.m_fGrowthRenderingRadiusFade = 80;
    h.m_penNextHolder = phNext;
  });
  ASSERT_NE(ph, nullptr);
  SendAt(ph, 100, EStart());
  // Saved in the middle of a fade: the loaded holder must go on with it, giving 1 - 5 / 10 = 0.5
  // at 108.
  SendAt(ph, 103, EStop());
  H *phLoaded = SavedAndLoaded(ph);
  ASSERT_NE(phLoaded, nullptr);
  EXPECT_EQ(phLoaded->m_tmRainStart, 100.0f);
  EXPECT_EQ(phLoaded->m_tmRainEnd, 103.0f);
  EXPECT_EQ(phLoaded->m_fGrowthRenderingRadiusFade, 50.0f);
  EXPECT_EQ(phLoaded->GetDescription(), "Rain");
  EXPECT_EQ(phLoaded->m_penNextHolder.ep_pen, m_pwo->EntityFromID(ulNext));
  EXPECT_NE(phLoaded->m_moHeightMapHolder.mo_toTexture.GetData(), nullptr);
  At(108);
  EXPECT_NEAR(phLoaded->GetRainFactor(), 0.5f, 1e-4f);
  // Still waiting for its switches.
  SendAt(phLoaded, 120, EStart());
  At(125);
  EXPECT_NEAR(phLoaded->GetRainFactor(), 0.5f, 1e-4f);
}

// ---- the catalogue

TEST_F(HostEnvironmentHolder, TheCatalogueShowsItsPropertiesComponentsAndStates) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::EnvironmentParticlesHolder) + " --json");
  // Checked before the parse, so that a failed run reports its error text and not a JSON
  // exception.
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CEnvironmentParticlesHolder");
  // 237 is 0xED, and the other IDs are built on it: properties from 0xED01, components 60673 =
  // 0xED01 and 60674 = 0xED02, and the state 15532033 = 0xED0001. Changing it would move them all.
  EXPECT_EQ(j["id"], 237);
  EXPECT_EQ(j["base"], "CRationalEntity");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\EnvironmentParticlesHolder.tbn");
  const nlohmann::json box = {{"min", {0.0, 0.0, 0.0}}, {"max", {1.0, 1.0, 1.0}}};
  const nlohmann::json empty = nlohmann::json::parse(R"({"anim": 0, "attachments": [], "bump": "", "color": 4294967295,
    "model": "", "reflection": "", "specular": "", "stretch": [1, 1, 1], "texture": ""})");
  // The defaults are those of the class before any start, hence -1 for the switch times.
  // Properties with an empty name have no label for the editor but are still listed.
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0xED01, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "Env. particles holder"},
    {.ulID = 0xED06, .strKind = "STRING", .strName = "", .strMember = "m_strDescription", .strShortcut = "", .jDefault = ""},
    {.ulID = 0xED02, .strKind = "FILENAME", .strName = "Height map", .strMember = "m_fnHeightMap", .strShortcut = "R",
     .jDefault = ""},
    {.ulID = 0xED03, .strKind = "FLOATAABBOX3D", .strName = "Height map box", .strMember = "m_boxHeightMap",
     .strShortcut = "B", .jDefault = box},
    {.ulID = 0xED04, .strKind = "ENUM", .strName = "Type", .strMember = "m_eptType", .strShortcut = "Y",
     .strEnum = "EnvironmentParticlesHolderType", .jDefault = {{"value", 0}, {"name", "None"}}},
    {.ulID = 0xED05, .strKind = "ENTITYPTR", .strName = "Next env. particles holder", .strMember = "m_penNextHolder",
     .strShortcut = "T", .jDefault = nullptr},
    {.ulID = 0xED0A, .strKind = "FLOAT", .strName = "", .strMember = "m_tmRainStart", .strShortcut = "", .jDefault = -1.0},
    {.ulID = 0xED0B, .strKind = "FLOAT", .strName = "", .strMember = "m_tmRainEnd", .strShortcut = "", .jDefault = -1.0},
    {.ulID = 0xED0C, .strKind = "FLOAT", .strName = "", .strMember = "m_tmSnowStart", .strShortcut = "", .jDefault = -1.0},
    {.ulID = 0xED0D, .strKind = "FLOAT", .strName = "", .strMember = "m_tmSnowEnd", .strShortcut = "", .jDefault = -1.0},
    {.ulID = 0xED14, .strKind = "MODELOBJECT", .strName = "", .strMember = "m_moHeightMapHolder", .strShortcut = "",
     .jDefault = empty},
    {.ulID = 0xED16, .strKind = "MODELOBJECT", .strName = "", .strMember = "m_moParticleTextureHolder",
     .strShortcut = "", .jDefault = empty},
    {.ulID = 0xED28, .strKind = "FILENAME", .strName = "Particle Texture", .strMember = "m_fnTexture", .strShortcut = "",
     .jDefault = ""},
    {.ulID = 0xED32, .strKind = "FLOAT", .strName = "Growth frequency", .strMember = "m_fGrowthRenderingStep",
     .strShortcut = "", .jDefault = 1.0},
    {.ulID = 0xED33, .strKind = "FLOAT", .strName = "Growth radius", .strMember = "m_fGrowthRenderingRadius",
     .strShortcut = "", .jDefault = 50.0},
    {.ulID = 0xED34, .strKind = "FLOAT", .strName = "Growth fade radius", .strMember = "m_fGrowthRenderingRadiusFade",
     .strShortcut = "", .jDefault = 50.0},
    {.ulID = 0xED35, .strKind = "BOOL", .strName = "Growth high res map", .strMember = "m_bGrowthHighresMap",
     .strShortcut = "", .jDefault = true},
    {.ulID = 0xED36, .strKind = "INDEX", .strName = "Growth map tiles X", .strMember = "m_iGrowthMapX", .strShortcut = "",
     .jDefault = 1},
    {.ulID = 0xED37, .strKind = "INDEX", .strName = "Growth map tiles Y", .strMember = "m_iGrowthMapY", .strShortcut = "",
     .jDefault = 1},
    {.ulID = 0xED38, .strKind = "FLOAT", .strName = "Growth min. size", .strMember = "m_fGrowthMinSize", .strShortcut = "",
     .jDefault = 1.0},
    {.ulID = 0xED39, .strKind = "FLOAT", .strName = "Growth max. size", .strMember = "m_fGrowthMaxSize", .strShortcut = "",
     .jDefault = 1.0},
    {.ulID = 0xED3A, .strKind = "FLOAT", .strName = "Growth sink factor", .strMember = "m_fParticlesSinkFactor",
     .strShortcut = "", .jDefault = 0.0},
    {.ulID = 0xED46, .strKind = "FLOAT", .strName = "Rain start duration", .strMember = "m_fRainAppearLen",
     .strShortcut = "", .jDefault = 10.0},
    {.ulID = 0xED47, .strKind = "FLOAT", .strName = "Snow start duration", .strMember = "m_fSnowAppearLen",
     .strShortcut = "", .jDefault = 10.0},
  };
  // A fatal failure inside the helper only returns from the helper; this macro makes it end the
  // test as well.
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(j["properties"], aProperties));
  EXPECT_EQ(j["enums"], nlohmann::json::parse(R"([{"name": "EnvironmentParticlesHolderType", "values": [
    {"value": 0, "name": "None"}, {"value": 1, "name": "Growth"}, {"value": 2, "name": "Rain"},
    {"value": 3, "name": "Snow"}]}])"));

  // The same class is now read from the whole catalogue, which adds what the checks above leave
  // out: shortcuts, components and states.
  const nlohmann::json jClass = CatalogueRow("CEnvironmentParticlesHolder");
  ASSERT_FALSE(jClass.is_null());
  // Colours are left out of the comparison, as the rows above give none.
  host_test::ExpectCatalogueShortcuts(jClass, aProperties, host_test::Colors::Unchecked);
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 60673, "file": "ModelsMP\\Editor\\EnvironmentParticlesHolder.mdl"},
    {"kind": 1, "id": 60674, "file": "ModelsMP\\Editor\\EnvironmentParticlesHolder.tex"}])"));
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}, {"id": 15532033, "base": -1}])"));
}

}  // namespace
