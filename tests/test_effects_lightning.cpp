// The lightning as a level uses it: its set-up (the power kept within 0..1, the editor model spanning the
// bolt, the checks of its marker and of the world settings controller), each strike's thunder and flash
// with and without a sound delay, the light it flashes, the bolt it draws, triggers during a strike, a
// save in the middle of one, and its row of the host's catalogue.
#include "HostCatalogue.h"
#include "StormHarness.h"
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/World/Light.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using namespace storm_test;
const FLOAT3D LIGHTNING_AT(0, 30, -20);
const FLOAT3D TARGET_AT(0, 0, -20);

class LightningTest : public StormTest {
protected:
  CWorldSettingsController *m_pwsc = nullptr;
  CEntity *m_penTarget = nullptr;
  void SetUp() override {
    StormTest::SetUp();
    m_pwsc = Controller();
    m_penTarget = Marker(TARGET_AT);
  }
  // A lightning that strikes at the marker, set up by what the test changes.
  template <class Setup> CLightning *Striking(Setup &&setup) {
    return Lightning(LIGHTNING_AT, [&](CLightning &li) {
      li.m_penTarget = m_penTarget;
      setup(li);
    });
  }
  CLightning *Striking(FLOAT fSoundDelay = 0.0f) {
    return Striking([&](CLightning &li) { li.m_fSoundDelay = fSoundDelay; });
  }
  // The bolts the lightning draws at the interpolated time tm: each a batch of the lightning texture, given
  // as the lines of its main bolt (those of full width).
  std::vector<std::vector<CRecordedCall>> BoltsAt(CLightning *pli, TIME tm) {
    _pTimer->tm_iTick = (INDEX)std::floor(tm / CTimer::TickQuantum) + 1;
    _pTimer->tm_fLerpFactor = (FLOAT)((tm - (_pTimer->tm_iTick - 1) * CTimer::TickQuantum) / CTimer::TickQuantum);
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    pli->RenderParticles();
    std::vector<std::vector<CRecordedCall>> aacBolts;
    for (size_t i = iFrom; i < _pRecorder->rec_acParticles.size(); i++) {
      const CRecordedCall &c = _pRecorder->rec_acParticles[i];
      if (c.strCall == "Particle_PrepareTexture" && c.strText == CTString(texLightning.GetName())) aacBolts.emplace_back();
      if (c.strCall == "Particle_RenderLine" && c.afArgs[6] == 2.0f && !aacBolts.empty()) aacBolts.back().push_back(c);
    }
    return aacBolts;
  }
};

class HostLightning : public host_test::CatalogueHost {};

// ---- set-up

TEST_F(LightningTest, ThePowerIsKeptWithinNothingAndFullAtTheStart) {
  const struct {
    FLOAT fGiven, fKept;
  } aCases[] = {{3.0f, 1.0f}, {-1.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fGiven);
    CLightning *pli = Striking([&](CLightning &li) { li.m_fLightningPower = c.fGiven; });
    ASSERT_NE(pli, nullptr);
    EXPECT_FLOAT_EQ(pli->m_fLightningPower, c.fKept);
    // The flash and the thunder go by the kept power: none at all is a silent, dark strike.
    Send(pli, ETrigger());
    EXPECT_FLOAT_EQ(m_pwsc->m_fFlashStrength, c.fKept);
    EXPECT_FLOAT_EQ(pli->m_soThunder.so_fLeftVolume, 0.375f * c.fKept);
    EXPECT_FLOAT_EQ(pli->m_soThunder.so_fRightVolume, 0.375f * c.fKept);
  }
}

// The editor model spans the bolt from the lightning down to the marker and looks at it.
TEST_F(LightningTest, TheEditorModelSpansTheBoltAndLooksAtTheMarker) {
  CLightning *pli = Striking();
  ASSERT_NE(pli, nullptr);
  EXPECT_EQ(pli->GetRenderType(), RT_EDITORMODEL);
  const FLOAT3D vStretch = pli->GetModelObject()->mo_Stretch;
  EXPECT_FLOAT_EQ(vStretch(1), 1.0f);
  EXPECT_FLOAT_EQ(vStretch(2), 1.0f);
  EXPECT_FLOAT_EQ(vStretch(3), -30.0f);
  FLOAT3D vDirection;
  AnglesToDirectionVector(pli->GetPlacement().pl_OrientationAngle, vDirection);
  EXPECT_NEAR(vDirection(2), -1.0f, 1e-5f);
  EXPECT_EQ(pli->GetPlacement().pl_PositionVector, LIGHTNING_AT);
  EXPECT_EQ(pli->GetFlags() & ENF_BACKGROUND, 0u);
  CLightning *pliBack = Striking([](CLightning &li) { li.m_bBackground = TRUE; });
  EXPECT_NE(pliBack->GetFlags() & ENF_BACKGROUND, 0u);
}

// A marker on the lightning's own spot gives a bolt of no length, and leaves the orientation as placed.
TEST_F(LightningTest, AMarkerOnTheSpotLeavesTheOrientationAsPlaced) {
  CEntity *penHere = Marker(LIGHTNING_AT);
  CLightning *pli = CreateStarted<CLightning>("Classes\\Lightning.ecl", CPlacement3D(LIGHTNING_AT, ANGLE3D(45, 0, 0)),
                                              [&](CLightning &li) { li.m_penTarget = penHere; });
  RunSeconds(0.2f);
  ASSERT_NE(pli, nullptr);
  const ANGLE3D a = pli->GetPlacement().pl_OrientationAngle;
  EXPECT_FLOAT_EQ(a(1), 45.0f);
  EXPECT_TRUE(std::isfinite(pli->GetModelObject()->mo_Stretch(3)));
  const INDEX iTriggered = Send(pli, ETrigger());
  EXPECT_FLOAT_EQ(pli->m_tmStrike, TimeOf(iTriggered));
}

// Without a marker, with a target of another class or without the controller the lightning never strikes
// nor draws; only the wrong target is reported.
TEST_F(LightningTest, ALightningWithoutMarkerOrControllerIsInert) {
  enum Given { NO_TARGET, LIGHT_TARGET, NO_CONTROLLER };
  const struct {
    const char *strCase;
    Given g;
    const char *strWarning;
  } aCases[] = {
    {.strCase = "no target", .g = NO_TARGET, .strWarning = nullptr},
    {.strCase = "a light for a target", .g = LIGHT_TARGET, .strWarning = "Target 'Lamp' is not of Marker class!"},
    {.strCase = "no controller", .g = NO_CONTROLLER, .strWarning = nullptr},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    if (c.g == NO_CONTROLLER) vl::DerivedOf<CBackgroundViewer>(m_pwo->GetBackgroundViewer())->m_penWorldSettingsController = nullptr;
    CLight *penLamp = CreateStarted<CLight>("Classes\\Light.ecl", CPlacement3D(FLOAT3D(0, 5, 0), ANGLE3D(0, 0, 0)),
                                            [](CLight &l) { l.m_strName = "Lamp"; });
    const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
    CLightning *pli = Lightning(LIGHTNING_AT, [&](CLightning &li) {
      li.m_penTarget = c.g == NO_TARGET ? nullptr : c.g == LIGHT_TARGET ? (CEntity *)penLamp : m_penTarget;
    });
    ASSERT_NE(pli, nullptr);
    std::vector<CTString> astrWarnings(_pRecorder->rec_astrWarnings.begin() + (ptrdiff_t)iWarnings,
                                       _pRecorder->rec_astrWarnings.end());
    if (c.strWarning != nullptr) {
      EXPECT_EQ(astrWarnings, std::vector<CTString>{c.strWarning});
    } else {
      EXPECT_TRUE(astrWarnings.empty());
    }
    const size_t iSounds = SoundMark();
    m_pwsc->m_tmFlashStart = -1.0f;
    Send(pli, ETrigger());
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(pli->m_tmStrike, -1.0f);
    EXPECT_FLOAT_EQ(m_pwsc->m_tmFlashStart, -1.0f);
    EXPECT_TRUE(SoundsOf(pli, iSounds).empty());
    EXPECT_TRUE(BoltsAt(pli, 1.0).empty());
  }
}

// ---- a strike

// Without a sound delay the thunder (the second or the third, at random) and the flash come at once, with
// the thunder at a quarter of one and a half times the power and a pitch between 0.9 and 1.2.
TEST_F(LightningTest, WithoutSoundDelayTheThunderAndTheFlashComeAtOnce) {
  CLightning *pli = Striking([](CLightning &li) { li.m_fLightningPower = 0.8f; });
  ASSERT_NE(pli, nullptr);
  std::set<std::string> setHeard;
  for (INDEX i = 0; i < 12; i++) {
    SCOPED_TRACE(i);
    const size_t iSounds = SoundMark();
    const INDEX iTriggered = Send(pli, ETrigger());
    const std::vector<CRecordedSound> as = SoundsOf(pli, iSounds);
    ASSERT_EQ(as.size(), 1u);
    EXPECT_EQ(as[0].iTick, iTriggered);
    EXPECT_EQ(as[0].ulFlags, 0u);
    EXPECT_GE(as[0].fPitch, 0.9f);
    EXPECT_LE(as[0].fPitch, 1.2f);
    setHeard.insert(as[0].strFile.c_str());
    EXPECT_FLOAT_EQ(pli->m_tmStrike, TimeOf(iTriggered));
    EXPECT_FLOAT_EQ(m_pwsc->m_tmFlashStart, TimeOf(iTriggered));
    EXPECT_FLOAT_EQ(m_pwsc->m_fFlashStrength, 0.8f);
    EXPECT_FLOAT_EQ(pli->m_soThunder.so_fLeftVolume, 0.375f * 0.8f);
    RunSeconds(THUNDER3_LENGTH);
  }
  EXPECT_EQ(setHeard, (std::set<std::string>{THUNDER2, THUNDER3}));
}

// The thunder is drawn from IRnd's remainder on the unsigned value: its largest value picks the third.
TEST_F(LightningTest, TheThunderIsPickedFromTheUnsignedRemainder) {
  const struct {
    ULONG ulDrawn;
    const char *strThunder;
  } aCases[] = {{0u, THUNDER2}, {1u, THUNDER3}, {0xFFFEu, THUNDER2}, {0xFFFFu, THUNDER3}};
  CLightning *pli = Striking();
  ASSERT_NE(pli, nullptr);
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.ulDrawn);
    pli->en_ulRandomSeed = SeedDrawing(c.ulDrawn);
    const size_t iSounds = SoundMark();
    Send(pli, ETrigger());
    const std::vector<CRecordedSound> as = SoundsOf(pli, iSounds);
    ASSERT_EQ(as.size(), 1u);
    EXPECT_EQ(as[0].strFile, CTString(c.strThunder));
    RunSeconds(THUNDER3_LENGTH);
  }
}

// With a sound delay it is always the first thunder: the bolt strikes 0.6 s after the trigger, at the
// thunder's crack, and the thunder starts the delay after the bolt; the strike then lasts for the rest of
// the thunder.
TEST_F(LightningTest, WithASoundDelayTheFirstThunderFollowsTheFlash) {
  CLightning *pli = Striking(2.5f);
  ASSERT_NE(pli, nullptr);
  for (INDEX i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const size_t iSounds = SoundMark();
    const INDEX iTriggered = Send(pli, ETrigger());
    RunSeconds(0.5f);
    EXPECT_TRUE(SoundsOf(pli, iSounds).empty());
    EXPECT_LT(pli->m_tmStrike, TimeOf(iTriggered));
    RunSeconds(0.05f);
    EXPECT_FLOAT_EQ(pli->m_tmStrike, TimeOf(iTriggered + 12));
    EXPECT_FLOAT_EQ(m_pwsc->m_tmFlashStart, TimeOf(iTriggered + 12));
    RunSeconds(2.5f);
    const std::vector<CRecordedSound> as = SoundsOf(pli, iSounds);
    ASSERT_EQ(as.size(), 1u);
    EXPECT_EQ(as[0].strFile, CTString(THUNDER1));
    EXPECT_EQ(as[0].iTick, iTriggered + 12 + 50);
    // A trigger before the thunder has rolled away is ignored.
    Send(pli, ETrigger());
    EXPECT_EQ(SoundsOf(pli, iSounds).size(), 1u);
    RunSeconds(THUNDER1_LENGTH - 0.6f);
  }
}

// A trigger while a strike waits for its flash or its thunder starts a new strike in its place; one
// during the rest of the thunder is ignored.
TEST_F(LightningTest, ATriggerBeforeTheFlashStartsTheStrikeAnewAndOneAfterTheThunderIsIgnored) {
  CLightning *pli = Striking(1.0f);
  ASSERT_NE(pli, nullptr);
  const size_t iSounds = SoundMark();
  Send(pli, ETrigger());
  RunSeconds(0.3f);
  const INDEX iAgain = Send(pli, ETrigger());
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(pli->m_tmStrike, -1.0f) << "the first flash did not come";
  RunSeconds(0.05f);
  EXPECT_FLOAT_EQ(pli->m_tmStrike, TimeOf(iAgain + 12));
  // During the sound delay a trigger starts over too: its flash comes 0.6 s later, and the thunder of
  // the strike before never plays.
  RunSeconds(0.5f);
  const INDEX iThird = Send(pli, ETrigger());
  RunSeconds(0.55f);
  EXPECT_FLOAT_EQ(pli->m_tmStrike, TimeOf(iThird + 12));
  EXPECT_TRUE(SoundsOf(pli, iSounds).empty());
  RunSeconds(1.0f);
  const std::vector<CRecordedSound> as = SoundsOf(pli, iSounds);
  ASSERT_EQ(as.size(), 1u);
  EXPECT_EQ(as[0].iTick, iThird + 12 + 20);
  // The rest of the thunder: 3.4 s in which nothing starts a strike.
  const FLOAT tmFlash = pli->m_tmStrike;
  Send(pli, ETrigger());
  RunSeconds(3.0f);
  Send(pli, ETrigger());
  RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(pli->m_tmStrike, tmFlash);
  EXPECT_EQ(SoundsOf(pli, iSounds).size(), 1u);
  // Past it a trigger strikes again.
  Send(pli, ETrigger());
  RunSeconds(0.6f);
  EXPECT_GT(pli->m_tmStrike, tmFlash);
}

// ---- the light

TEST_F(LightningTest, EachFlashPlaysTheLightsAnimationOnce) {
  CLight *penLamp = CreateStarted<CLight>("Classes\\Light.ecl", CPlacement3D(FLOAT3D(0, 5, 0), ANGLE3D(0, 0, 0)),
                                          [](CLight &l) { l.m_fnmLightAnimationFile = "Animations\\Flicker.ani"; });
  CLightning *pli = Striking([&](CLightning &li) {
    li.m_penLight = penLamp;
    li.m_iLightAnim = 3;
  });
  ASSERT_NE(pli, nullptr);
  EXPECT_EQ(pli->GetAnimData(offsetof(CLightning, m_iLightAnim)), penLamp->m_aoLightAnimation.GetData());
  EXPECT_NE(pli->GetAnimData(offsetof(CLightning, m_iLightAnim)), nullptr);
  EXPECT_EQ(pli->GetAnimData(offsetof(CLightning, m_fLightningPower)), nullptr);
  Send(pli, ETrigger());
  ASSERT_EQ(EventsTo(penLamp, EChangeAnim::Code).size(), 1u);
  EXPECT_EQ(penLamp->m_aoLightAnimation.GetAnim(), 3);
  EXPECT_EQ(penLamp->m_aoLightAnimation.ao_ulFlags & AOF_LOOPING, 0u);
}

// The editor lists a light's animations only for a light; another entity there is reported, and still
// gets the change of animation at each flash.
TEST_F(LightningTest, ALightOfAnotherClassIsReportedAndStillSentTheChange) {
  CEntity *penOther = Marker(FLOAT3D(4, 0, 0));
  CLightning *pli = Striking([&](CLightning &li) { li.m_penLight = penOther; });
  ASSERT_NE(pli, nullptr);
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  EXPECT_EQ(pli->GetAnimData(offsetof(CLightning, m_iLightAnim)), nullptr);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
  EXPECT_EQ(_pRecorder->rec_astrWarnings.back(), "Target 'Marker' is not of light class!");
  Send(pli, ETrigger());
  EXPECT_EQ(EventsTo(penOther, EChangeAnim::Code).size(), 1u);

  CLightning *pliDark = Striking();
  EXPECT_EQ(pliDark->GetAnimData(offsetof(CLightning, m_iLightAnim)), nullptr);
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
}

// ---- the bolt

// Drawn from the lightning to the marker with the strike's time, only strictly within the 1.5 s after it.
TEST_F(LightningTest, TheBoltIsDrawnOnlyStrictlyWithinOneAndAHalfSecondsOfTheFlash) {
  CLightning *pli = Striking();
  ASSERT_NE(pli, nullptr);
  pli->m_tmStrike = 10.0f;
  const struct {
    TIME tmSince;
    bool bDrawn;
  } aCases[] = {{-0.2, false}, {0.0, false}, {0.01, true}, {0.75, true}, {1.49, true}, {1.5, false}, {3.0, false}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.tmSince);
    const std::vector<std::vector<CRecordedCall>> aacBolts = BoltsAt(pli, 10.0 + c.tmSince);
    ASSERT_EQ(aacBolts.size(), c.bDrawn ? 1u : 0u);
    if (!c.bDrawn) continue;
    const std::vector<CRecordedCall> &acMain = aacBolts[0];
    ASSERT_FALSE(acMain.empty());
    EXPECT_EQ(FLOAT3D(acMain.front().afArgs[0], acMain.front().afArgs[1], acMain.front().afArgs[2]), LIGHTNING_AT);
    EXPECT_EQ(FLOAT3D(acMain.back().afArgs[3], acMain.back().afArgs[4], acMain.back().afArgs[5]), TARGET_AT);
  }
}

// A lightning that never struck keeps its strike time at -1: the level's first half second, which lies
// within 1.5 s of that, shows no bolt.
TEST_F(LightningTest, ALightningThatNeverStruckDrawsNoBoltAtTheLevelsStart) {
  CLightning *pli = Striking();
  ASSERT_NE(pli, nullptr);
  ASSERT_FLOAT_EQ(pli->m_tmStrike, -1.0f);
  for (TIME tm : {0.05, 0.2, 0.45}) {
    SCOPED_TRACE(tm);
    EXPECT_TRUE(BoltsAt(pli, tm).empty());
  }
}

// ---- saved

// A save between the trigger and the flash loads to the same bytes and flashes on time; the thunder's
// volume, which its sound object does not keep, is set again.
TEST_F(LightningTest, ASaveDuringAStrikeLoadsWithTheThunderVolumeAndFlashesOnTime) {
  CLightning *pli = Striking([](CLightning &li) {
    li.m_fSoundDelay = 1.0f;
    li.m_fLightningPower = 0.5f;
  });
  ASSERT_NE(pli, nullptr);
  const INDEX iTriggered = Send(pli, ETrigger());
  RunSeconds(0.3f);
  CLightning *pliLoaded = SavedAndLoaded(pli);
  ASSERT_NE(pliLoaded, nullptr);
  EXPECT_FLOAT_EQ(pliLoaded->m_soThunder.so_fLeftVolume, 0.375f * 0.5f);
  EXPECT_FLOAT_EQ(pliLoaded->m_soThunder.so_fRightVolume, 0.375f * 0.5f);
  const size_t iSounds = SoundMark();
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(pliLoaded->m_tmStrike, -1.0f);
  RunSeconds(0.05f);
  EXPECT_FLOAT_EQ(pliLoaded->m_tmStrike, TimeOf(iTriggered + 12));
  RunSeconds(1.0f);
  const std::vector<CRecordedSound> as = SoundsOf(pliLoaded, iSounds);
  ASSERT_EQ(as.size(), 1u);
  EXPECT_EQ(as[0].strFile, CTString(THUNDER1));
  EXPECT_EQ(as[0].iTick, iTriggered + 32);
}

// ---- the catalogue

TEST_F(HostLightning, TheCatalogueShowsItsPropertiesComponentsAndThumbnail) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::Lightning) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CLightning");
  EXPECT_EQ(j["id"], 607);
  EXPECT_EQ(j["base"], "CMovableModelEntity");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\Lightning.tbn");
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x25F01, .strKind = "ENTITYPTR", .strName = "Target", .strMember = "m_penTarget", .strShortcut = "T",
     .jDefault = nullptr},
    {.ulID = 0x25F02, .strKind = "ENTITYPTR", .strMember = "m_penWSC", .jDefault = nullptr},
    {.ulID = 0x25F03, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N",
     .jDefault = "Lightning"},
    {.ulID = 0x25F04, .strKind = "FLOAT", .strMember = "m_tmStrike", .jDefault = -1.0},
    {.ulID = 0x25F05, .strKind = "SOUNDOBJECT", .strMember = "m_soThunder",
     .jDefault = {{"falloff", 0}, {"flags", 0}, {"hot_spot", 0}, {"pitch", 1}, {"sound", ""}, {"start", 0}, {"volume", 1}}},
    {.ulID = 0x25F06, .strKind = "BOOL", .strName = "Background", .strMember = "m_bBackground", .strShortcut = "B",
     .jDefault = false},
    {.ulID = 0x25F07, .strKind = "ENTITYPTR", .strName = "Light", .strMember = "m_penLight", .strShortcut = "L",
     .jDefault = nullptr},
    {.ulID = 0x25F08, .strKind = "ANIMATION", .strName = "Light Animation", .strMember = "m_iLightAnim",
     .strShortcut = "A", .jDefault = 0},
    {.ulID = 0x25F09, .strKind = "INDEX", .strMember = "m_iThunder", .jDefault = 0},
    {.ulID = 0x25F0A, .strKind = "FLOAT", .strName = "Lightning power", .strMember = "m_fLightningPower",
     .strShortcut = "P", .jDefault = 1.0},
    {.ulID = 0x25F0B, .strKind = "FLOAT", .strName = "Sound delay", .strMember = "m_fSoundDelay", .strShortcut = "D",
     .jDefault = 0.0},
  };
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(j["properties"], aProperties));

  const nlohmann::json jClass = CatalogueRow("CLightning");
  ASSERT_FALSE(jClass.is_null());
  host_test::ExpectCatalogueShortcuts(jClass, aProperties, host_test::Colors::ByName);
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 155393, "file": "Models\\Editor\\Teleport.mdl"},
    {"kind": 1, "id": 155394, "file": "Models\\Editor\\BoundingBox.tex"},
    {"kind": 4, "id": 155395, "file": "Sounds\\Environment\\Thunders\\Thunder1.wav"},
    {"kind": 4, "id": 155396, "file": "Sounds\\Environment\\Thunders\\Thunder2.wav"},
    {"kind": 4, "id": 155397, "file": "Sounds\\Environment\\Thunders\\Thunder3.wav"}])"));
}

// The three thunders are precached with the class.
TEST_F(LightningTest, ItPrecachesItsThreeThunders) {
  CLightning *pli = Striking();
  ASSERT_NE(pli, nullptr);
  _pRecorder->rec_apPrecaches.clear();
  pli->Precache();
  std::vector<std::string> astr;
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) astr.push_back(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str());
  EXPECT_EQ(astr, (std::vector<std::string>{std::string("Sound ") + THUNDER1, std::string("Sound ") + THUNDER2,
                                            std::string("Sound ") + THUNDER3}));
}

}  // namespace
