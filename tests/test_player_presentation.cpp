// How a player is presented apart from its view: the body the engine draws (fading in, blinking under spawn
// protection, clear while invisible), the floor of its ambient light, its own light and voice, the picked
// item line's neighbours (the music holder's fights and totals), and the hit sprays queued in front of it.
#include "ParticleHarness.h"
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Engine/Render/Particles.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
// The world's time in the tests: late enough that a time of 0 is long past.
constexpr INDEX iTickNow = 400;
constexpr FLOAT tmNow = 20.0f;

// The particle textures loaded while it lasts, so that the sprays' batches are told apart by them.
struct ScopedParticles {
  ScopedParticles() { InitParticles(); }
  ~ScopedParticles() { CloseParticles(); }
  ScopedParticles(const ScopedParticles &) = delete;
  ScopedParticles &operator=(const ScopedParticles &) = delete;
};

// The frame drawn a fraction of a tick after the last tick; back to the tick's own time when it ends.
class ScopedLerp {
public:
  explicit ScopedLerp(FLOAT fLerp) { _pTimer->tm_fLerpFactor = fLerp; }
  ~ScopedLerp() { _pTimer->tm_fLerpFactor = 1.0f; }
  ScopedLerp(const ScopedLerp &) = delete;
  ScopedLerp &operator=(const ScopedLerp &) = delete;
};
}  // namespace

class PlayerPresentationTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;

  void SetUp() override {
    PlayerTest::SetUp();
    Level(Floor());
    m_ppl = Join();
    _pNetwork->SetSessionFLOAT(SP_SPAWN_INVULNERABILITY, 0.0f);
    _pNetwork->SetSessionINDEX(SP_COOPERATIVE, 0);
    // Red blood, as the host plays: a gore spray of blood draws nothing without it.
    _pNetwork->SetSessionINDEX(SP_BLOOD, 2);
    _pTimer->tm_iTick = iTickNow;
  }
  void TearDown() override {
    _ulViewingPlayerMask = 0;
    PlayerTest::TearDown();
  }

  UBYTE Alpha() { return (UBYTE)(m_ppl->GetModelForRendering()->mo_colBlendColor & 0xFF); }

  // The spray renderers called from a mark on: the call's name, then its numbers; a gore spray's burst by
  // the opening of its batch of blood, named BLOOD_BURST.
  static constexpr const char *BLOOD_BURST = "blood burst";
  static size_t ParticleMark() { return _pRecorder->rec_acParticles.size(); }
  static BOOL OpensBloodBatch(const CRecordedCall &c) {
    return c.strCall == "Particle_PrepareTexture" && c.strText == CTString(texBlood03.GetName());
  }
  static std::vector<CRecordedCall> Sprays(size_t iFrom) {
    std::vector<CRecordedCall> ac;
    const auto &acAll = _pRecorder->rec_acParticles;
    for (size_t i = iFrom; i < acAll.size(); i++) {
      if (OpensBloodBatch(acAll[i])) {
        ac.push_back(acAll[i]);
        ac.back().strCall = BLOOD_BURST;
      }
    }
    return ac;
  }
  // What a stone's bullet spray drew from a mark on: the calls of its debris, spark and smoke batches
  // (with the particle textures loaded).
  static std::vector<CRecordedCall> StoneSprayDraws(size_t iFrom) {
    const CTString astrTextures[] = {texBulletSpray.GetName(), texBulletSpark.GetName(), texSmokeAnim01.GetName()};
    std::vector<CRecordedCall> ac;
    const auto &acAll = _pRecorder->rec_acParticles;
    for (size_t i = iFrom; i < acAll.size(); i++) {
      const CRecordedCall &c = acAll[i];
      if (c.strCall == "Particle_PrepareSystem" || c.strCall == "Particle_PrepareEntity" ||
          c.strCall == "Particle_EndSystem" || std::strncmp(c.strCall.c_str(), "Particle_", 9) != 0) {
        continue;
      }
      if (std::find(std::begin(astrTextures), std::end(astrTextures), c.strText) != std::end(astrTextures)) {
        ac.push_back(c);
      }
    }
    return ac;
  }
  // The first batch of blood from a mark on, its flush included.
  static std::vector<CRecordedCall> BloodBurst(size_t iFrom) {
    const auto &acAll = _pRecorder->rec_acParticles;
    std::vector<CRecordedCall> ac;
    for (size_t i = iFrom; i < acAll.size(); i++) {
      if (ac.empty() && !OpensBloodBatch(acAll[i])) continue;
      ac.push_back(acAll[i]);
      if (acAll[i].strCall == "Particle_Flush") break;
    }
    return ac;
  }
  // The burst of blood the gore spray of the test should draw, from that source at that power, drawn
  // straight in a pass as the player's are.
  std::vector<CRecordedCall> ExpectedGoreBurst(const FLOAT3D &vSource, FLOAT fPower) {
    CAnyProjection3D prProjection;
    Particle_PrepareSystem(nullptr, prProjection);
    Particle_PrepareEntity(1.0f, FALSE, FALSE, m_ppl);
    const size_t iMark = ParticleMark();
    Particles_BloodSpray(SPT_BLOOD, vSource, FLOAT3D(0, -1, 0), 30.0f, FLOATaabbox3D(FLOAT3D(-1, 0, -1), FLOAT3D(1, 2, 1)),
                         FLOAT3D(0, 0, -1), tmNow, fPower, 0xFF0000FF);
    Particle_EndSystem();
    return BloodBurst(iMark);
  }
  // The player's particles in a pass seen by another viewer, as the engine renders them.
  void RenderSeenBy(CEntity *penViewer) {
    CAnyProjection3D prProjection;
    Particle_PrepareSystem(nullptr, prProjection);
    Particle_PrepareEntity(1.0f, FALSE, FALSE, penViewer);
    m_ppl->RenderParticles();
    Particle_EndSystem();
  }
  // The player's own sprays, as its game view draws them in front of its eyes.
  void RenderOwnSprays() {
    CAnyProjection3D prProjection;
    Particle_PrepareSystem(nullptr, prProjection);
    Particle_PrepareEntity(1.0f, FALSE, FALSE, m_ppl);
    m_ppl->RenderChainsawParticles(FALSE);
    Particle_EndSystem();
  }
};

// ---- the body the engine draws

// Appearing fades the body in over 5 s of rendered time, which lies between the ticks.
TEST_F(PlayerPresentationTest, AnAppearingPlayerFadesInOverFiveSeconds) {
  struct Case {
    FLOAT tmSinceAppear;
    FLOAT fLerp;
    INDEX iAlpha;
  } acCases[] = {
      {0.0f, 1.0f, 0},     {1.0f, 1.0f, 51},  {2.5f, 1.0f, 127}, {5.0f, 1.0f, 255},
      {8.0f, 1.0f, 255},  {2.5f, 0.5f, 126},  // half a tick earlier: 2.475 s
  };
  for (const Case &c : acCases) {
    const ScopedLerp sl(c.fLerp);
    m_ppl->m_tmAppearStart = tmNow - c.tmSinceAppear;
    EXPECT_EQ(Alpha(), c.iAlpha) << c.tmSinceAppear << " s, lerp " << c.fLerp;
  }
  m_ppl->m_tmAppearStart = 0;
  EXPECT_EQ(Alpha(), 255) << "a player not appearing is opaque";
}

// Spawn protection blinks the body once a second between half and full; it multiplies the fade-in.
TEST_F(PlayerPresentationTest, SpawnProtectionBlinksTheBody) {
  struct Case {
    FLOAT tmProtection;
    FLOAT tmSinceSpawn;
    FLOAT tmSinceAppear;  // 0: not appearing
    INDEX iAlpha;
  } acCases[] = {
      {.tmProtection = 3, .tmSinceSpawn = 0.0f, .tmSinceAppear = 0, .iAlpha = 191},
      {.tmProtection = 3, .tmSinceSpawn = 0.125f, .tmSinceAppear = 0, .iAlpha = 255},
      {.tmProtection = 3, .tmSinceSpawn = 0.375f, .tmSinceAppear = 0, .iAlpha = 127},
      {.tmProtection = 3, .tmSinceSpawn = 2.875f, .tmSinceAppear = 0, .iAlpha = 127},
      {.tmProtection = 3, .tmSinceSpawn = 3.125f, .tmSinceAppear = 0, .iAlpha = 255},  // protection over
      {.tmProtection = 0, .tmSinceSpawn = 0.375f, .tmSinceAppear = 0, .iAlpha = 255},  // no protection
      {.tmProtection = 3, .tmSinceSpawn = 0.375f, .tmSinceAppear = 2.5f, .iAlpha = 63},
  };
  for (const Case &c : acCases) {
    _pNetwork->SetSessionFLOAT(SP_SPAWN_INVULNERABILITY, c.tmProtection);
    m_ppl->m_tmSpawned = tmNow - c.tmSinceSpawn;
    m_ppl->m_tmAppearStart = c.tmSinceAppear > 0 ? tmNow - c.tmSinceAppear : 0.0f;
    EXPECT_NEAR(Alpha(), c.iAlpha, 1) << c.tmProtection << " s protection, " << c.tmSinceSpawn << " s since spawn";
  }
}

// Others see a faint ghost that flickers back in over the last 1.28 s; the player itself sees more of its
// body, flickering over the last 3 s. Only the player's own bit counts as looking at itself.
TEST_F(PlayerPresentationTest, InvisibilityIsFaintToOthersAndClearerToItself) {
  const ULONG ulOwnBit = 1UL << m_ppl->GetMyPlayerIndex();
  struct Case {
    FLOAT tmLeft;
    ULONG ulViewingMask;
    INDEX iAlpha;
  } acCases[] = {
      {10.0f, 0, 17},           {10.0f, ulOwnBit, 85},  {2.5f, 0, 17},  {2.5f, ulOwnBit, 254},
      {1.5f, 0, 17},            {1.0f, 0, 17},          {1.0f, ulOwnBit, 85},
      {0.5f, 0, 254},           {0.5f, ulOwnBit, 254},  {0.25f, 0, 135}, {0.25f, ulOwnBit, 169},
      {0.5f, ulOwnBit << 1, 254}, {10.0f, ulOwnBit << 1, 17},  // another player's own view
  };
  for (const Case &c : acCases) {
    m_ppl->m_tmInvisibility = tmNow + c.tmLeft;
    _ulViewingPlayerMask = c.ulViewingMask;
    EXPECT_NEAR(Alpha(), c.iAlpha, 1) << c.tmLeft << " s left, mask " << c.ulViewingMask;
  }
  m_ppl->m_tmInvisibility = tmNow;
  _ulViewingPlayerMask = 0;
  EXPECT_EQ(Alpha(), 255) << "invisibility that ended leaves the body opaque";
}

// A player waiting for its connection is drawn without its invisibility; one not yet in the level is
// drawn by its entity's own model, untouched.
TEST_F(PlayerPresentationTest, UnconnectedAndUninitialisedPlayersSkipTheirEffects) {
  m_ppl->m_tmInvisibility = tmNow + 10.0f;
  m_ppl->m_tmAppearStart = tmNow - 2.5f;
  m_ppl->SetUnconnected();
  EXPECT_EQ(m_ppl->GetModelForRendering(), &m_ppl->m_moRender);
  EXPECT_EQ(Alpha(), 127) << "the fade-in stays, the invisibility does not";

  m_ppl->SetConnected();
  m_ppl->m_ulPlayerFlags &= ~PLF_INITIALIZED;
  m_ppl->m_moRender.mo_colBlendColor = 0x12345678;
  EXPECT_EQ(m_ppl->GetModelForRendering(), m_ppl->GetModelObject());
  EXPECT_EQ(m_ppl->m_moRender.mo_colBlendColor, 0x12345678u);
}

// The drawn body takes the entity model's colour each frame; the fade writes only the alpha of the drawn
// body, never the entity's own model.
TEST_F(PlayerPresentationTest, TheDrawnBodyTakesTheModelsColourWithItsOwnAlpha) {
  m_ppl->GetModelObject()->mo_colBlendColor = 0x33669980;
  m_ppl->m_tmAppearStart = tmNow - 2.5f;
  EXPECT_EQ(m_ppl->GetModelForRendering()->mo_colBlendColor, 0x3366997Fu);
  EXPECT_EQ(m_ppl->GetModelObject()->mo_colBlendColor, 0x33669980u);
}

// Before drawing, the body turns to the view as rendered between the ticks, and a pending weapon sync is
// done once.
TEST_F(PlayerPresentationTest, TheBodyTurnsToTheRenderedViewAndSyncsItsWeaponOnce) {
  m_ppl->m_ulPlayerFlags |= PLF_SYNCWEAPON;
  size_t iMark = Mark();
  m_ppl->GetModelForRendering();
  m_ppl->GetModelForRendering();
  EXPECT_EQ(Lines(iMark, "animator: SyncWeapon"), (std::vector<std::string>{"animator: SyncWeapon\n"}));
  EXPECT_FALSE(m_ppl->m_ulPlayerFlags & PLF_SYNCWEAPON);

  m_ppl->m_penPlayerAnimator = Create("Classes\\TestViewAnimator.ecl");
  m_ppl->en_plLastViewpoint.pl_PositionVector = FLOAT3D(0, 1.0f, 0);
  m_ppl->en_plViewpoint.pl_PositionVector = FLOAT3D(0, 2.0f, 0);
  const ScopedLerp sl(0.25f);
  iMark = Mark();
  m_ppl->GetModelForRendering();
  EXPECT_EQ(Lines(iMark, "view: animator"),
            (std::vector<std::string>{"view: animator BodyAndHeadOrientation 1.25\n"}));
}

// ---- the shading floor

// Outside cooperative games no player hides in the dark: the ambient light keeps its hue and saturation
// and rises to a value of 22; in a cooperative game it is never raised.
TEST_F(PlayerPresentationTest, TheAmbientLightHasAFloorOutsideCooperativeGames) {
  struct Case {
    BOOL bCooperative;
    COLOR colAmbient;
    COLOR colExpected;
  } acCases[] = {
      {FALSE, 0x000000FF, 0x16161600},  // black becomes a dark grey
      {FALSE, 0x0A000080, 0x16000000},  // a dark red stays red
      {FALSE, 0x151515FF, 0x16161600},  // just below the floor
      {FALSE, 0x161616FF, 0x161616FF},  // at the floor: untouched
      {FALSE, 0x404060FF, 0x404060FF},
      {TRUE, 0x000000FF, 0x000000FF},
      {TRUE, 0x0A000080, 0x0A000080},
  };
  for (const Case &c : acCases) {
    _pNetwork->SetSessionINDEX(SP_COOPERATIVE, c.bCooperative);
    FLOAT3D vLight(0, -1, 0);
    COLOR colLight = 0x80808000, colAmbient = c.colAmbient;
    EXPECT_TRUE(m_ppl->AdjustShadingParameters(vLight, colLight, colAmbient));
    EXPECT_EQ(colAmbient, c.colExpected) << std::hex << c.colAmbient << (c.bCooperative ? " cooperative" : "");
    EXPECT_EQ(colLight, 0x80808000u);
    EXPECT_EQ(vLight, FLOAT3D(0, -1, 0));
  }
}

// The cheat prints the shading as it came, before the floor, with the direction the light comes from.
TEST_F(PlayerPresentationTest, TheShadingDumpPrintsWhatTheEngineGave) {
  FLOAT3D vLight(0, -1, 0);
  COLOR colLight = 0x04050600, colAmbient = 0x010203FF;
  size_t iMark = Mark();
  m_ppl->AdjustShadingParameters(vLight, colLight, colAmbient);
  EXPECT_TRUE(Lines(iMark, "Ambient:").empty()) << "quiet unless asked";

  cht_bDumpPlayerShading = 1;
  colAmbient = 0x010203FF;
  iMark = Mark();
  m_ppl->AdjustShadingParameters(vLight, colLight, colAmbient);
  cht_bDumpPlayerShading = 0;
  EXPECT_EQ(Lines(iMark, "Ambient:"),
            (std::vector<std::string>{"Ambient: 1,2,3, Color: 4,5,6, Direction HPB (0,90,0)\n"}));
}

// ---- the action marker

TEST_F(PlayerPresentationTest, TheActionMarkerIsTheCurrentPlayerActionMarkerOnly) {
  EXPECT_EQ(m_ppl->GetActionMarker(), nullptr);
  auto *ppam = static_cast<CPlayerActionMarker *>(Create("Classes\\PlayerActionMarker.ecl"));
  m_ppl->m_penCurrentActionMarker = ppam;
  EXPECT_EQ(m_ppl->GetActionMarker(), ppam);
  m_ppl->m_penCurrentActionMarker = Named("Floor");
  EXPECT_EQ(m_ppl->GetActionMarker(), nullptr) << "an entity of another class is no action marker";
}

// ---- light and voice

TEST_F(PlayerPresentationTest, TheLightIsASmallWhiteGlowAnimatedByThePlayer) {
  m_ppl->m_lsLightSource.ls_ulFlags = 0x1;
  m_ppl->m_lsLightSource.ls_colColor = 0x12345678;
  m_ppl->SetupLightSource();
  const CLightSource &ls = m_ppl->m_lsLightSource;
  EXPECT_EQ(ls.ls_ulFlags, 0xA0u);
  EXPECT_EQ(ls.ls_rHotSpot, 1.0f);
  EXPECT_EQ(ls.ls_rFallOff, 2.5f);
  EXPECT_EQ(ls.ls_colColor, 0xFFFFFF00u);
  EXPECT_EQ(ls.ls_plftLensFlare, nullptr);
  EXPECT_EQ(ls.ls_ubPolygonalMask, 0);
  EXPECT_EQ(ls.ls_paoLightAnimation, &m_ppl->m_aoLightAnimation);
  EXPECT_EQ(ls.ls_penEntity, m_ppl);
}

TEST_F(PlayerPresentationTest, TheLightPlaysAnAnimationOnlyWithItsData) {
  CAnimObject &ao = m_ppl->m_aoLightAnimation;
  ao.SetData(nullptr);
  ao.ao_iCurrentAnim = PLA_LIGHTOFF;
  m_ppl->PlayLightAnim(PLA_FIRING, AOF_LOOPING);
  EXPECT_EQ(ao.ao_iCurrentAnim, PLA_LIGHTOFF) << "without data nothing plays";
  ao.SetData_t(CTFILENAME("Animations\\BasicEffects.ani"));
  m_ppl->PlayLightAnim(PLA_FIRING, AOF_LOOPING);
  EXPECT_EQ(ao.ao_iCurrentAnim, PLA_FIRING);
  EXPECT_TRUE(ao.ao_ulFlags & AOF_LOOPING);
}

// The random pitch runs from the lowest at a draw of 0 to the highest; the seeds below make the entity's
// next draw 0, one half and the highest it can be.
TEST_F(PlayerPresentationTest, TheMouthAndSpeechPitches) {
  struct Case {
    ULONG ulSeed;
    FLOAT fPitch;
  } acCases[] = {{0x25d60fe5u, 0.8f}, {0xa5d60fe5u, 1.0f}, {0x457d4ae5u, 1.2f}};
  for (const Case &c : acCases) {
    m_ppl->en_ulRandomSeed = c.ulSeed;
    m_ppl->SetRandomMouthPitch(0.8f, 1.2f);
    EXPECT_NEAR(m_ppl->m_soMouth.so_fPitch, c.fPitch, 1e-6f) << std::hex << c.ulSeed;
    EXPECT_EQ(m_ppl->m_soMouth.so_fFalloff, 50.0f);
    EXPECT_EQ(m_ppl->m_soMouth.so_fHotSpot, 10.0f);
    EXPECT_EQ(m_ppl->m_soMouth.so_fVolume, 1.0f);
  }
  m_ppl->SetDefaultMouthPitch();
  EXPECT_EQ(m_ppl->m_soMouth.so_fPitch, 1.0f);
  EXPECT_EQ(m_ppl->m_soMouth.so_fVolume, 1.0f);
  m_ppl->SetSpeakMouthPitch();
  EXPECT_EQ(m_ppl->m_soSpeech.so_fFalloff, 50.0f);
  EXPECT_EQ(m_ppl->m_soSpeech.so_fHotSpot, 10.0f);
  EXPECT_EQ(m_ppl->m_soSpeech.so_fVolume, 2.0f);
  EXPECT_EQ(m_ppl->m_soSpeech.so_fPitch, 1.0f);
}

// ---- the music holder

TEST_F(PlayerPresentationTest, TheFirstMusicHolderIsFoundAndKept) {
  m_ppl->FindMusicHolder();
  EXPECT_EQ(m_ppl->m_penMusicHolder, nullptr);
  EXPECT_FALSE(m_ppl->IsFuss());
  CEntity *penFirst = Create("Classes\\MusicHolder.ecl");
  CEntity *penSecond = Create("Classes\\MusicHolder.ecl");
  m_ppl->FindMusicHolder();
  EXPECT_EQ(m_ppl->m_penMusicHolder, penFirst);
  m_ppl->m_penMusicHolder = penSecond;
  m_ppl->FindMusicHolder();
  EXPECT_EQ(m_ppl->m_penMusicHolder, penSecond) << "a holder known is not looked up again";
}

TEST_F(PlayerPresentationTest, AFussIsAHolderWithFightingEnemies) {
  auto *pmh = static_cast<CMusicHolder *>(Create("Classes\\MusicHolder.ecl"));
  m_ppl->FindMusicHolder();
  EXPECT_FALSE(m_ppl->IsFuss());
  pmh->m_cenFussMakers.emplace_back(Named("Floor"));
  EXPECT_TRUE(m_ppl->IsFuss());
  pmh->m_cenFussMakers.clear();
  EXPECT_FALSE(m_ppl->IsFuss());
}

// The level's totals come from the holder; the game's grow by them at every update; the level's own
// statistics start afresh.
TEST_F(PlayerPresentationTest, LevelStatsTakeTheHoldersTotals) {
  m_ppl->m_psLevelStats.ps_iKills = 5;
  m_ppl->m_psGameTotal.ps_iKills = 1;
  m_ppl->UpdateLevelStats();
  EXPECT_EQ(m_ppl->m_psLevelStats.ps_iKills, 0) << "cleared even without a holder";
  EXPECT_EQ(m_ppl->m_psGameTotal.ps_iKills, 1);

  auto *pmh = static_cast<CMusicHolder *>(Create("Classes\\MusicHolder.ecl"));
  pmh->m_ctEnemiesInWorld = 7;
  pmh->m_ctSecretsInWorld = 2;
  m_ppl->FindMusicHolder();
  m_ppl->m_psLevelStats.ps_iKills = 5;
  m_ppl->UpdateLevelStats();
  m_ppl->UpdateLevelStats();
  EXPECT_EQ(m_ppl->m_psLevelStats.ps_iKills, 0);
  EXPECT_EQ(m_ppl->m_psLevelTotal.ps_iKills, 7);
  EXPECT_EQ(m_ppl->m_psLevelTotal.ps_iSecrets, 2);
  EXPECT_EQ(m_ppl->m_psGameTotal.ps_iKills, 1 + 14);
  EXPECT_EQ(m_ppl->m_psGameTotal.ps_iSecrets, 4);

  // A holder that has not counted yet counts the level first.
  CEntity *penSecret = Create("Classes\\Trigger.ecl");
  Prop<FLOAT>(penSecret, "Score") = 100.0f;
  pmh->m_ctEnemiesInWorld = 0;
  pmh->m_ctSecretsInWorld = 0;
  m_ppl->UpdateLevelStats();
  EXPECT_EQ(m_ppl->m_psLevelTotal.ps_iKills, 0);
  EXPECT_EQ(m_ppl->m_psLevelTotal.ps_iSecrets, 1);
}

// ---- the hit sprays

// A bullet spray lasts 1.25 s and a gore spray 2 s. The player sees its sprays where its view put them and
// at full size; others see them at the hit point and smaller.
TEST_F(PlayerPresentationTest, SpraysAreDrawnForTheirLifeAndSmallerToOthers) {
  const ScopedParticles sp;
  CPlayer *pplOther = Join(FLOAT3D(5, 0, 0), 1, FALSE, "Bea");
  _pTimer->tm_iTick = iTickNow;
  m_ppl->en_vGravityDir = FLOAT3D(0, -1, 0);
  m_ppl->en_fGravityA = 30.0f;
  m_ppl->AddBulletSpray(FLOAT3D(1, 1, 1), EPTT_BULLET_STONE, FLOAT3D(0, 0, -2));
  m_ppl->AddGoreSpray(FLOAT3D(0, 1, -1), FLOAT3D(0, 1, -10), SPT_BLOOD, FLOAT3D(0, 0, -1),
                      FLOATaabbox3D(FLOAT3D(-1, 0, -1), FLOAT3D(1, 2, 1)), 10.0f, 0xFF0000FF);
  struct Case {
    INDEX ctTicksAfter;
    BOOL bOthers;
    std::vector<std::string> astrCalls;
  } acCases[] = {
      {24, FALSE, {"Particles_BulletSpray", BLOOD_BURST}},  // 1.2 s
      {24, TRUE, {"Particles_BulletSpray", BLOOD_BURST}},
      {26, FALSE, {BLOOD_BURST}},  // 1.3 s: the bullet spray is gone
      {40, TRUE, {BLOOD_BURST}},   // 2.0 s
      {41, FALSE, {}},
  };
  for (const Case &c : acCases) {
    _pTimer->tm_iTick = iTickNow + c.ctTicksAfter;
    const size_t iMark = ParticleMark();
    if (c.bOthers) RenderSeenBy(pplOther);
    else RenderOwnSprays();
    const std::vector<CRecordedCall> acBullet = StoneSprayDraws(iMark);
    const std::vector<CRecordedCall> ac = Sprays(iMark);
    std::vector<std::string> astr;
    if (!acBullet.empty()) astr.push_back("Particles_BulletSpray");
    for (const CRecordedCall &rc : ac) astr.push_back(rc.strCall.c_str());
    EXPECT_EQ(astr, c.astrCalls) << c.ctTicksAfter << (c.bOthers ? " others" : " own");
    const FLOAT fStretch = c.bOthers ? 0.4f : 1.0f;
    if (!acBullet.empty()) {
      // Falling along the player's gravity, from its launch, its direction smaller to others, at stretch 1.
      const BulletSprayRecord &bsl = m_ppl->m_abslBulletSprayRing[0];
      CAnyProjection3D prProjection;
      Particle_PrepareSystem(nullptr, prProjection);
      Particle_PrepareEntity(1.0f, FALSE, FALSE, c.bOthers ? (CEntity *)pplOther : (CEntity *)m_ppl);
      const size_t iDirect = ParticleMark();
      Particles_BulletSpray(bsl.bsl_iRndBase, bsl.bsl_vPos, FLOAT3D(0, -1, 0), EPTT_BULLET_STONE, tmNow,
                            FLOAT3D(0, 0, -2.0f * fStretch), 1.0f);
      Particle_EndSystem();
      ExpectSameCalls(acBullet, StoneSprayDraws(iDirect));
    }
    if (!ac.empty()) {
      // Blood from the hit point for others, along the player's gravity, out of the box hit along the
      // direction, from its launch, at the power scaled by the stretch, in its colour.
      ExpectSameCalls(BloodBurst(iMark), ExpectedGoreBurst(FLOAT3D(0, 1, c.bOthers ? -10.0f : -1.0f), 10.0f * fStretch));
    }
  }
}

// Slots never filled have a launch time long past, so a player at the level's first tick draws none.
TEST_F(PlayerPresentationTest, EmptySpraySlotsAreNeverDrawn) {
  const ScopedParticles sp;
  _pTimer->tm_iTick = 0;
  const size_t iMark = ParticleMark();
  RenderOwnSprays();
  EXPECT_TRUE(Sprays(iMark).empty());
  EXPECT_TRUE(StoneSprayDraws(iMark).empty());
}
