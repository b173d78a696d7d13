// A local player's screen as its render hook composes it on a recording port: the dummy screen of a
// player not yet in the game, the eyes and the one listener, the overlays, the HUD layer and its tints,
// the view's texts, a cut-scene camera's letterbox and fade, two heads, and the frame-spacing test.
#include "PlayerHarness.h"
#include <Engine/Render/Render.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/GameView.h>
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <string>
#include <vector>

namespace {

// The user data the engine hands to a view that may draw its weapon, tints and HUD.
void *const pvExtras = reinterpret_cast<void *>(uintptr_t(1));

// One recorded drawing call, copied out of the recorder so that a test can hold it while later
// renders add to the record. What afArgs means depends on strCall: a Fill or PutTextCXY starts
// with its position, a RenderView with the viewing entity's id, and a Lock has left, top, width
// and height at indexes 1 to 4.
struct Draw {
  std::string strCall;
  std::vector<FLOAT> afArgs;
  std::string strText;
  // Red, green, blue and alpha from the high byte down, so 0x000000FF is opaque black.
  ULONG ulColor;
};

// Puts one player, Ava, at the origin of a room, calls her render hook on a port and reads back
// the calls that the recorder took. The tests set the player's, weapons', controller's or
// session's fields directly, render once, and compare the calls. Times are set relative to Now(),
// which follows the timer's tick, so a test that moves the tick must do so before it works out
// such a time.
class GameViewTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;
  // The expected coordinates in the tests follow from this size: the centre is 320, 240.
  CDrawPort m_dp{640, 480};

  void SetUp() override {
    PlayerTest::SetUp();
    // A room whose sector the listener hears as environment 4.
    Level(Floor() + "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Room\"\n"
                    "  sector (-20, -10, -20)-(20, 40, 20) environment 4\nend\n");
    m_ppl = Join(FLOAT3D(0, 0, 0));
    // With the last placements equal to the current ones and a lerp factor of 1, the interpolated
    // view falls exactly on the current placement, so positions can be compared without allowing
    // for motion.
    m_ppl->en_plLastViewpoint = m_ppl->en_plViewpoint;
    m_ppl->en_plLastPlacement = m_ppl->GetPlacement();
    _pTimer->tm_iTick = 100;
    _pTimer->tm_fLerpFactor = 1.0f;
  }
  // These globals outlive the fixture. They are put back here rather than at the end of a test
  // because a failed ASSERT leaves the test body early, while TearDown still runs. The second-head
  // pointer is cleared before the base fixture is torn down, so it doesn't keep pointing at this
  // test's player.
  void TearDown() override {
    hud_bShowAll = 1;
    hud_bShowInfo = 1;
    cmp_ppenDHPlayer = nullptr;
    PlayerTest::TearDown();
  }

  static FLOAT Now() { return (FLOAT)_pTimer->CurrentTick(); }

  // What one render hook call drew, the given port locked as the engine hands it over.
  std::vector<Draw> Render(CDrawPort &dp, void *pvUserData = pvExtras) {
    // The recorder keeps growing through a test, so its length before the call marks where this
    // render's calls begin.
    const size_t iFrom = _pRecorder->rec_acDraws.size();
    // This lock is recorded too: it is the first Lock in the returned list, and tests that index
    // the locks count it.
    EXPECT_TRUE(dp.Lock());
    m_ppl->RenderGameView(&dp, pvUserData);
    EXPECT_EQ(dp.dp_ctLocks, 1) << "the given port is locked again as it came";
    dp.Unlock();
    std::vector<Draw> ad;
    const auto &ac = _pRecorder->rec_acDraws;
    for (size_t i = iFrom; i < ac.size(); i++) {
      ad.push_back({ac[i].strCall.c_str(), ac[i].afArgs, ac[i].strText.c_str(), ac[i].ulColor});
    }
    return ad;
  }
  std::vector<Draw> Render(void *pvUserData = pvExtras) { return Render(m_dp, pvUserData); }

  // Matches the whole call name and keeps the recorded order, so front and back of the result are
  // the first and last such call.
  static std::vector<Draw> Calls(const std::vector<Draw> &ad, const char *strCall) {
    std::vector<Draw> adOf;
    for (const Draw &d : ad) {
      if (d.strCall == strCall) adOf.push_back(d);
    }
    return adOf;
  }
  // Matches by prefix, so the texts of PutText, PutTextC and PutTextCXY are all collected, in
  // drawing order.
  static std::vector<std::string> Texts(const std::vector<Draw> &ad) {
    std::vector<std::string> astr;
    for (const Draw &d : ad) {
      if (d.strCall.rfind("PutText", 0) == 0) astr.push_back(d.strText);
    }
    return astr;
  }
  // Compares whole strings: a health of "100" is not found inside a longer text.
  static bool Has(const std::vector<std::string> &astr, const std::string &str) {
    return std::find(astr.begin(), astr.end(), str) != astr.end();
  }
  // Gives the first match. Without strText the call name alone decides; with it both must agree,
  // which tells apart calls that share a name, such as the two overlays' PutText.
  static INDEX IndexOf(const std::vector<Draw> &ad, const char *strCall, const char *strText = nullptr) {
    for (size_t i = 0; i < ad.size(); i++) {
      if (ad[i].strCall == strCall && (strText == nullptr || ad[i].strText == strText)) return (INDEX)i;
    }
    return -1;
  }
  // The alpha of the last screen blend's tint, -1 when nothing was blended.
  static INDEX BlendAlpha(const std::vector<Draw> &ad) {
    const std::vector<Draw> adBlend = Calls(ad, "BlendScreen");
    if (adBlend.empty()) return -1;
    // Index 3 of a blend's arguments is its alpha.
    return (INDEX)adBlend.back().afArgs[3];
  }

  // A controller behind the world's background viewer, holding the two overlay stand-ins.
  CWorldSettingsController *Controller() {
    auto *pwsc = static_cast<CWorldSettingsController *>(Create("Classes\\WorldSettingsController.ecl"));
    pwsc->Initialize();
    auto *penViewer = static_cast<CBackgroundViewer *>(Create("Classes\\BackgroundViewer.ecl"));
    // The viewer is given its controller before Initialize, so the link is already there when it
    // starts.
    penViewer->m_penWorldSettingsController = pwsc;
    penViewer->Initialize();
    CEntity *penText = Create("Classes\\TestTextFX.ecl");
    penText->Initialize();
    CEntity *penPic = Create("Classes\\TestHudPic.ecl");
    penPic->Initialize();
    // Set by hand, so the overlays count as active without any event. When drawn they put out the
    // texts "TextFX" and "HudPic", which the tests look for.
    pwsc->m_penActiveTextFX = penText;
    pwsc->m_penActiveHudPic = penPic;
    return pwsc;
  }
  // Each call makes a new camera and hands the player over to it. An earlier camera stays in the
  // world but is no longer the active one, so the ids tell which of them was viewed from.
  CCamera *Camera(BOOL bWideScreen) {
    auto *pcam = static_cast<CCamera *>(Create("Classes\\Camera.ecl", CPlacement3D(FLOAT3D(5, 2, 5), ANGLE3D(0, 0, 0))));
    pcam->Initialize();
    pcam->m_bWideScreen = bWideScreen;
    m_ppl->m_penActiveCamera = pcam;
    return pcam;
  }
};

// ---- the dummy view

TEST_F(GameViewTest, APlayerNotInTheGameGetsTheBlackScreenAndItsNameOutsideSinglePlayer) {
  const struct {
    const char *strCase;
    INDEX ulFlagsOff, ulFlagsOn;
    BOOL bSinglePlayer;
    bool bName;
  } aCases[] = {
      {"not initialised, single player", PLF_INITIALIZED, 0, TRUE, false},
      {"not initialised, a game of several", PLF_INITIALIZED, 0, FALSE, true},
      {"showing its statistics", 0, PLF_DONTRENDER, FALSE, true},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The flags carry over from case to case, so PLF_INITIALIZED is set again before ulFlagsOff is
    // cleared. Without that the third case would still be uninitialised from the first two and
    // would not test PLF_DONTRENDER by itself.
    m_ppl->m_ulPlayerFlags = (m_ppl->m_ulPlayerFlags | PLF_INITIALIZED | c.ulFlagsOn) & ~c.ulFlagsOff;
    _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, c.bSinglePlayer);
    const std::vector<Draw> ad = Render();
    EXPECT_TRUE(Calls(ad, "RenderView").empty());
    const std::vector<Draw> adFill = Calls(ad, "Fill");
    ASSERT_EQ(adFill.size(), 1u);
    EXPECT_EQ(adFill[0].ulColor, 0x000000FFu);
    // The black covers the whole port, so nothing of an earlier frame is left around the name.
    EXPECT_EQ(adFill[0].afArgs, (std::vector<FLOAT>{0, 0, 640, 480}));
    const std::vector<Draw> adText = Calls(ad, "PutTextCXY");
    if (!c.bName) {
      EXPECT_TRUE(Texts(ad).empty());
      continue;
    }
    ASSERT_EQ(adText.size(), 1u);
    EXPECT_EQ(adText[0].strText, "Ava connected");
    EXPECT_EQ(adText[0].afArgs, (std::vector<FLOAT>{320, 240, 1, 1}));
    EXPECT_EQ(adText[0].ulColor, 0x3FFF3FFFu);
    EXPECT_EQ(Texts(ad).size(), 1u) << "nothing else";
  }
}

// ---- the player view

TEST_F(GameViewTest, StereoDrawsTwoEyesAndSetsTheListenerOnceFromTheEyes) {
  for (BOOL bStereo : {FALSE, TRUE}) {
    SCOPED_TRACE(bStereo ? "stereo" : "mono");
    Stereo_Enable(bStereo);
    const size_t iListens = _pRecorder->rec_alListens.size();
    const std::vector<Draw> ad = Render();
    EXPECT_EQ(Calls(ad, "RenderView").size(), bStereo ? 2u : 1u);
    std::vector<FLOAT> afEyes;
    for (const Draw &d : Calls(ad, "Stereo_SetBuffer")) afEyes.push_back(d.afArgs[0]);
    // In stereo the buffer goes 0, 1, 2, in mono 0, 2: the step to buffer 1 belongs to the second
    // eye, and both ways end on 2.
    EXPECT_EQ(afEyes, bStereo ? (std::vector<FLOAT>{0, 1, 2}) : (std::vector<FLOAT>{0, 2}));
    // One more entry than before, in stereo as well: a listener set for each eye would add two.
    ASSERT_EQ(_pRecorder->rec_alListens.size(), iListens + 1);
    const CRecordedListen &rl = _pRecorder->rec_alListens.back();
    EXPECT_EQ(rl.slEntity, (SLONG)m_ppl->en_ulID);
    EXPECT_NEAR(rl.vPosition(2), plr_fEyeHeightStand, 1e-4);
    EXPECT_FLOAT_EQ(rl.fVolume, 1.0f);
    EXPECT_FLOAT_EQ(rl.fFilter, 0.0f);
  }
  EXPECT_EQ(_ulViewingPlayerMask, 0u) << "up only while the world renders";
}

TEST_F(GameViewTest, TheListenerIsMuffledUnderWaterAndHearsTheSectorsEnvironment) {
  // Row 4 is the one SetUp's room names as its environment, so the listener can get 7 and 12.5
  // just by going from the sector to the table.
  CEnvironmentType &et = m_pwo->GetTables().wt_aetEnvironments[4];
  et.et_iType = 7;
  et.et_fSize = 12.5f;
  const CEnvironmentType &etNone = m_pwo->GetTables().wt_aetEnvironments[0];
  // Diving is what turns the filter from the 0 seen in the stereo test to 20; the case's position
  // plays no part in it.
  m_ppl->m_pstState = PST_DIVE;
  m_ppl->en_vCurrentTranslationAbsolute = FLOAT3D(1, 2, 3);
  const struct {
    const char *strCase;
    // The room spans x from -20 to 20, so x = 30 is outside it.
    FLOAT3D vAt;
    INDEX iType;
    FLOAT fSize;
  } aCases[] = {
      {"in the room", FLOAT3D(0, 0, 0), 7, 12.5f},
      {"outside every sector: the table's first row", FLOAT3D(30, 0, 0), etNone.et_iType, etNone.et_fSize},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    m_ppl->SetPlacement(CPlacement3D(c.vAt, ANGLE3D(0, 0, 0)));
    // The last placement moves along, so the jump between cases isn't taken for movement between
    // two ticks.
    m_ppl->en_plLastPlacement = m_ppl->GetPlacement();
    Render();
    ASSERT_FALSE(_pRecorder->rec_alListens.empty());
    const CRecordedListen &rl = _pRecorder->rec_alListens.back();
    EXPECT_FLOAT_EQ(rl.fFilter, 20.0f);
    EXPECT_VEC_NEAR(rl.vSpeed, FLOAT3D(1, 2, 3), 1e-6);
    EXPECT_EQ(rl.iEnvironmentType, c.iType);
    EXPECT_FLOAT_EQ(rl.fEnvironmentSize, c.fSize);
  }
}

TEST_F(GameViewTest, WithoutExtrasOrShowAllOnlyTheWorldOverlaysAndTextsAreDrawn) {
  Controller();
  m_ppl->m_strCenterMessage = "Hello";
  m_ppl->m_tmCenterMessageEnd = Now() + 1.0f;
  m_ppl->m_fWoundAmount = 10.0f;
  // The extras need both hud_bShowAll and bit 0 of the user data. The value 2 is not null but has
  // that bit clear, which shows that the bit is tested and not the pointer as a whole.
  const struct {
    const char *strCase;
    INDEX iShowAll;
    void *pvUserData;
    bool bExtras;
  } aCases[] = {
      {"everything", 1, pvExtras, true},
      {"hud_bShowAll 0", 0, pvExtras, false},
      {"user data without bit 0", 1, reinterpret_cast<void *>(uintptr_t(2)), false},
      {"no user data", 1, nullptr, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    hud_bShowAll = c.iShowAll;
    const std::vector<Draw> ad = Render(c.pvUserData);
    const std::vector<std::string> astr = Texts(ad);
    EXPECT_TRUE(Has(astr, "TextFX"));
    EXPECT_TRUE(Has(astr, "HudPic"));
    EXPECT_TRUE(Has(astr, "Hello"));
    EXPECT_EQ(!Calls(ad, "BeginModelRenderingView").empty(), c.bExtras) << "the weapon";
    EXPECT_EQ(!Calls(ad, "BlendScreen").empty(), c.bExtras) << "the tints";
    EXPECT_EQ(Has(astr, "100"), c.bExtras) << "the HUD's health";
  }
  // hud_bShowInfo hides the HUD alone.
  hud_bShowAll = 1;
  // The weapon and the tints must still be there below, so this switch acts inside the extras and
  // doesn't turn them off together.
  hud_bShowInfo = 0;
  const std::vector<Draw> ad = Render();
  EXPECT_FALSE(Has(Texts(ad), "100"));
  EXPECT_FALSE(Calls(ad, "BeginModelRenderingView").empty());
  EXPECT_FALSE(Calls(ad, "BlendScreen").empty());
}

TEST_F(GameViewTest, TheLayersComeInTheirOrder) {
  Controller();
  m_ppl->m_strCenterMessage = "Hello";
  m_ppl->m_tmCenterMessageEnd = Now() + 1.0f;
  const std::vector<Draw> ad = Render();
  const INDEX iWorld = IndexOf(ad, "RenderView");
  const INDEX iText = IndexOf(ad, "PutText", "TextFX");
  const INDEX iPic = IndexOf(ad, "PutText", "HudPic");
  const INDEX iWeapon = IndexOf(ad, "BeginModelRenderingView");
  // No wound or glare is set here. The blend is still recorded, with alpha 0, as the "none" case
  // of the damage test shows, so its place in the order can be checked.
  const INDEX iBlend = IndexOf(ad, "BlendScreen");
  const INDEX iBoth = IndexOf(ad, "Stereo_SetBuffer");
  const INDEX iCentre = IndexOf(ad, "PutTextC", "Hello");
  const INDEX iHud = IndexOf(ad, "PutTextCXY", "100");
  EXPECT_LT(iWorld, iText);
  EXPECT_LT(iText, iPic);
  EXPECT_LT(iPic, iWeapon);
  EXPECT_LT(iWeapon, iBlend);
  EXPECT_LT(iBlend, iHud);
  // The centre message comes after the HUD and so lies on top of it where they overlap.
  EXPECT_LT(iHud, iCentre);
  EXPECT_LT(iBoth, iWorld);
}

// Wound and glare end in the same screen blend, so iAlpha is the alpha of that blend and not
// always that of the damage. A wound of 10 gives 50, or 57 on the tick it was taken; 100 stops at
// 224.
TEST_F(GameViewTest, TheDamageTintFollowsTheWoundAndOnlyInTheEyes) {
  CWorldSettingsController *pwsc = Controller();
  const struct {
    const char *strCase;
    FLOAT fWound;
    bool bOnWoundTick;
    INDEX iView;
    bool bGlare;
    INDEX iAlpha;  // of the blend
  } aCases[] = {
      {"10", 10, false, PVT_PLAYEREYES, false, 50},
      {"10 on the wound's tick", 10, true, PVT_PLAYEREYES, false, 57},
      {"100 capped", 100, false, PVT_PLAYEREYES, false, 224},
      {"none", 0, false, PVT_PLAYEREYES, false, 0},
      {"third person: no damage", 100, false, PVT_3RDPERSONVIEW, false, 0},
      {"third person: the glare still", 100, false, PVT_3RDPERSONVIEW, true, 255},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    m_ppl->m_fWoundAmount = c.fWound;
    m_ppl->m_tmLastWound = c.bOnWoundTick ? Now() : Now() - 1.0f;
    m_ppl->m_iViewMode = c.iView;
    // A start of -1 means no glare. Otherwise the glare runs from 1 s ago to 1 s ahead: of its 2 s
    // the rise and the fall take a tenth each, 0.2 s, so now, in the middle, it is at its full
    // 255.
    pwsc->m_tmGlareOn = c.bGlare ? Now() - 1.0f : -1.0f;
    pwsc->m_tmGlareOff = Now() + 1.0f;
    pwsc->m_fGlareRiseRatio = 0.1f;
    pwsc->m_fGlareFallRatio = 0.1f;
    pwsc->m_colGlare = 0x00FF0000;
    // DamageTintAlpha is compared for the eyes alone. In third person the wound is 100 while the
    // blend is expected to show 0 or the glare's 255, so iAlpha there says nothing about the
    // function.
    if (c.iView == PVT_PLAYEREYES) {
      EXPECT_EQ(vl::view::DamageTintAlpha(*m_ppl), (ULONG)c.iAlpha);
    }
    const std::vector<Draw> ad = Render();
    EXPECT_EQ(BlendAlpha(ad), c.iAlpha);
    if (c.bGlare) {
      EXPECT_EQ(Calls(ad, "BlendScreen").back().ulColor, 0x00FF00FFu);
    }
  }
}

// The ratios are shares of the whole span. From 10 to 20 s the rise takes 0.2 * 10 = 2 s and the
// fall 0.5 * 10 = 5 s, starting at 15. At 11 s the rise is half done and 127.5 is cut to 127; 13 s
// lies in the hold at 255; at 17.5 s half of the fall is left, 127 again.
TEST_F(GameViewTest, TheGlareRisesHoldsAndFalls) {
  CWorldSettingsController *pwsc = Controller();
  // The alpha FF given here does not come through: the expected values keep the colour's upper
  // three bytes and take the low one from the glare's course.
  pwsc->m_colGlare = 0x102030FF;
  pwsc->m_tmGlareOn = 10.0f;
  pwsc->m_tmGlareOff = 20.0f;
  pwsc->m_fGlareRiseRatio = 0.2f;
  pwsc->m_fGlareFallRatio = 0.5f;
  const struct {
    FLOAT t;
    UBYTE ubAlpha;
  } aCases[] = {{10.0f, 0}, {11.0f, 127}, {13.0f, 255}, {17.5f, 127}, {20.0f, 0}, {25.0f, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.t);
    // Rounded, because the quotient can come out just under a whole number and a plain cast would
    // then land one tick early.
    _pTimer->tm_iTick = (INDEX)std::lround(c.t / CTimer::TickQuantum);
    EXPECT_EQ(m_ppl->GetWorldGlaring(), 0x10203000u | c.ubAlpha);
  }
  // Here the whole value is 0, colour included, whereas a glare that has run out, as at 25 s,
  // keeps its colour with alpha 0.
  pwsc->m_tmGlareOn = -1.0f;
  EXPECT_EQ(m_ppl->GetWorldGlaring(), 0u);
}

// ---- the HUD's player

TEST_F(GameViewTest, TheHudShowsASnoopedPlayerForAWhileAfterTheSnoopingIsConfirmed) {
  CPlayer *pplBo = Join(FLOAT3D(5, 0, 0), 1, FALSE, "Bo");
  // Differs from Ava's 100, so the health text alone tells whose HUD is drawn.
  pplBo->SetHealth(42.0f);
  CPlayerWeapons *pw = Weapons(m_ppl);
  const struct {
    const char *strCase;
    INDEX iTick;
    FLOAT tmSnoopStartAgo, tmSnoopAgo;  // before now; 1000 for never
    bool bBo, bSnooped;
    const char *strHealth;
  } aCases[] = {
      {"never snooped, in the first second of the game", 10, 1000, 1000, true, false, "100"},
      {"aiming at Bo, not yet confirmed", 100, 0.5f, 1000, true, false, "100"},
      {"confirmed half a second ago", 100, 1.5f, 0.5f, true, true, "42"},
      {"confirmed longer ago than plr_tmSnoopingTime", 100, 2.5f, 1.5f, true, false, "100"},
      {"confirmed, but Bo is gone", 100, 1.5f, 0.5f, false, false, "100"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Set before the snoop times, which are counted back from Now().
    _pTimer->tm_iTick = c.iTick;
    // The start of the aiming and its confirmation are separate times. In the first case the start
    // is 0, which is recent so early in the game, and only the -99 of the confirmation keeps Bo's
    // health off the screen.
    pw->m_tmSnoopStartTime = c.tmSnoopStartAgo == 1000 ? 0.0f : Now() - c.tmSnoopStartAgo;
    pw->m_tmSnoopTime = c.tmSnoopAgo == 1000 ? -99.0f : Now() - c.tmSnoopAgo;
    pw->m_penSnoopedPlayer = c.bBo ? pplBo : nullptr;
    const std::vector<std::string> astr = Texts(Render());
    EXPECT_TRUE(Has(astr, c.strHealth));
    EXPECT_EQ(Has(astr, "42"), c.bSnooped);
  }
}

// ---- the view's texts

TEST_F(GameViewTest, TheCentreMessageHidesThePickedItemWhoseAmountAndValueShowByTheGame) {
  // Amount and value are cut, not rounded: 25.7 shows as 25 and 3.9 as 3, and 0.5 would be 0 and
  // is left out. The value needs both iCooperative and iFrags at 0; either one alone hides it.
  const struct {
    const char *strCase;
    bool bCentre;
    FLOAT fAmount, fValue;
    INDEX iCooperative, iFrags;
    std::vector<std::string> astr;
  } aCases[] = {
      {"an amount", false, 25.7f, 0, 1, 0, {"Shells +25"}},
      {"no amount: the name alone", false, 0, 0, 1, 0, {"Shells"}},
      {"a score match shows the value", false, 10, 3.9f, 0, 0, {"Shells +10", "Value +3"}},
      {"a value below 1 is not shown", false, 10, 0.5f, 0, 0, {"Shells +10"}},
      {"a cooperative game shows no value", false, 10, 3, 1, 0, {"Shells +10"}},
      {"a frag match shows no value", false, 10, 3, 0, 1, {"Shells +10"}},
      {"the centre message instead", true, 10, 3, 0, 0, {"Hello"}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    _pNetwork->SetSessionINDEX(SP_COOPERATIVE, c.iCooperative);
    _pNetwork->SetSessionINDEX(SP_USE_FRAGS, c.iFrags);
    m_ppl->m_strCenterMessage = "Hello";
    // The message's end is exclusive: at Now() it is already gone, just after Now() it still
    // shows.
    m_ppl->m_tmCenterMessageEnd = c.bCentre ? Now() + 0.05f : Now();
    m_ppl->m_strPickedName = "Shells";
    m_ppl->m_fPickedAmount = c.fAmount;
    m_ppl->m_fPickedMana = c.fValue;
    // Just inside the 2 s for which a picked item shows; the last lines of the test use exactly
    // 2.0 and expect nothing.
    m_ppl->m_tmLastPicked = Now() - 1.9f;
    // Rendered without user data, so the HUD adds no texts of its own to the list.
    const std::vector<Draw> ad = Calls(Render(nullptr), "PutTextC");
    std::vector<std::string> astr;
    for (const Draw &d : ad) astr.push_back(d.strText);
    EXPECT_EQ(astr, c.astr);
    for (const Draw &d : ad) {
      EXPECT_EQ(d.ulColor, 0xFFFFFFDDu);
      EXPECT_EQ(d.afArgs[0], 320);
      // The item's name stands at 393. The value line and the centre message share 408, which
      // works because the message replaces the item's lines.
      EXPECT_EQ(d.afArgs[1], d.strText.rfind("Shells", 0) == 0 ? 393 : 408);
    }
  }
  m_ppl->m_tmCenterMessageEnd = Now();
  m_ppl->m_tmLastPicked = Now() - 2.0f;
  EXPECT_TRUE(Calls(Render(nullptr), "PutTextC").empty()) << "both gone";
}

TEST_F(GameViewTest, AnalyzingPulsesItsAlphaByTheTick) {
  m_ppl->m_tmAnalysisDone = Now() + 2.0f;
  const std::vector<Draw> ad = Calls(Render(nullptr), "PutTextC");
  ASSERT_EQ(ad.size(), 1u);
  EXPECT_EQ(ad[0].strText, "Analyzing...");
  EXPECT_EQ(ad[0].afArgs[1], 96);
  // The sine swings the alpha between 1 and 255 around 128, so the text never fades out fully. It
  // is worked out from the tick's time, so frames drawn within one tick get the same alpha.
  const UBYTE ubAlpha = (UBYTE)(INDEX)(std::sin(Now() * 10.0f) * 127.0f + 128.0f);
  EXPECT_EQ(ad[0].ulColor, 0x3FFF3F00u | ubAlpha);
}

// ---- the camera view

TEST_F(GameViewTest, ACameraViewIsLetterboxedFadedOnlyWithAlphaAndHeardFromTheCamera) {
  Controller();
  m_ppl->m_strCenterMessage = "Hello";
  m_ppl->m_tmCenterMessageEnd = Now() + 1.0f;
  for (BOOL bWide : {FALSE, TRUE}) {
    SCOPED_TRACE(bWide ? "wide screen" : "full screen");
    CCamera *pcam = Camera(bWide);
    const size_t iListens = _pRecorder->rec_alListens.size();
    const std::vector<Draw> ad = Render();
    const std::vector<Draw> adView = Calls(ad, "RenderView");
    ASSERT_EQ(adView.size(), 1u);
    EXPECT_EQ(adView[0].afArgs[0], (FLOAT)pcam->en_ulID);
    // The target's lock, after the given port's and the sub-port's: the letterbox is 640 x 360 in the
    // middle of 480 lines.
    const std::vector<Draw> adLocks = Calls(ad, "Lock");
    ASSERT_GE(adLocks.size(), 3u);
    EXPECT_EQ(adLocks[2].afArgs[4], bWide ? 360 : 480);
    EXPECT_EQ(adLocks[2].afArgs[2], bWide ? 60 : 0);
    EXPECT_TRUE(Calls(ad, "BeginModelRenderingView").empty()) << "no weapon over a camera";
    EXPECT_TRUE(Has(Texts(ad), "TextFX"));
    EXPECT_TRUE(Has(Texts(ad), "Hello"));
    EXPECT_TRUE(Calls(ad, "Fill").empty()) << "a fade without alpha fills nothing";
    ASSERT_EQ(_pRecorder->rec_alListens.size(), iListens + 1);
    EXPECT_EQ(_pRecorder->rec_alListens.back().slEntity, (SLONG)pcam->en_ulID);
  }
}

// ---- two heads

TEST_F(GameViewTest, TwoHeadsShowThePlayerOnTheFirstAndItsCameraOnTheSecond) {
  // Two heads of 640 by 480 side by side in one raster.
  CRaster ra(1280, 480, TRUE);
  CDrawPort dp(&ra);
  CCamera *pcam = Camera(FALSE);
  const size_t iListens = _pRecorder->rec_alListens.size();
  std::vector<Draw> ad = Render(dp);
  std::vector<Draw> adView = Calls(ad, "RenderView");
  ASSERT_EQ(adView.size(), 2u);
  EXPECT_EQ(adView[0].afArgs[0], (FLOAT)m_ppl->en_ulID);
  EXPECT_EQ(adView[1].afArgs[0], (FLOAT)pcam->en_ulID);
  // The heads' locks: the left half for the player, the right for the camera.
  std::vector<FLOAT> afHeads;
  for (const Draw &d : Calls(ad, "Lock")) {
    // The width picks out the heads: the whole port locks at 1280 and is skipped, each half at
    // 640, with its left edge at 0 or 640.
    if (d.afArgs[3] == 640) afHeads.push_back(d.afArgs[1]);
  }
  ASSERT_GE(afHeads.size(), 2u);
  EXPECT_EQ(afHeads.front(), 0);
  EXPECT_EQ(afHeads.back(), 640);
  EXPECT_EQ(_pRecorder->rec_alListens.size(), iListens + 1) << "the camera on the second head is not heard";
  EXPECT_EQ(_pRecorder->rec_alListens.back().slEntity, (SLONG)m_ppl->en_ulID);

  // Without a camera the player is the one the game executable shows on the second head.
  m_ppl->m_penActiveCamera = nullptr;
  ad = Render(dp);
  EXPECT_EQ(Calls(ad, "RenderView").size(), 1u);
  // The hook draws one view itself and leaves its player in this pointer for the second head.
  EXPECT_EQ(cmp_ppenDHPlayer, m_ppl);

  // A session that keeps cameras off the second head shows the camera alone, heard.
  cmp_ppenDHPlayer = nullptr;
  m_ppl->m_penActiveCamera = pcam;
  _pNetwork->SetSessionINDEX(SP_GAME_MODE, -1);
  ad = Render(dp);
  adView = Calls(ad, "RenderView");
  ASSERT_EQ(adView.size(), 1u);
  EXPECT_EQ(adView[0].afArgs[0], (FLOAT)pcam->en_ulID);
  EXPECT_EQ(_pRecorder->rec_alListens.back().slEntity, (SLONG)pcam->en_ulID);
  EXPECT_EQ(cmp_ppenDHPlayer, nullptr);
}

// ---- the frame-spacing test

TEST_F(GameViewTest, FramesCloserThanATenthOfASecondRaiseTheGraphicsFlag) {
  const struct {
    const char *strCase;
    // The time stamp counter at the second frame, not a time in seconds. The first frame is at
    // 1000000000 and the cases take 1000000000 counts as a second, so 1050000000 is 0.05 s later.
    UQUAD uqSecond;
    void *pvUserData;
    INDEX iFlag;
  } aCases[] = {
      {"0.2 s apart", 1200000000ull, pvExtras, 0},
      {"0.05 s apart", 1050000000ull, pvExtras, 1},
      {"0.05 s apart without user data", 1050000000ull, nullptr, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    _pGfx->gl_iFrameSpacingFlag = 0;
    SetTimeStampCounter(1000000000ull);
    // The first frame is rendered with the extras in each case, so it is the second frame's user
    // data alone that differs in the third one.
    Render(pvExtras);
    // Cleared again, because the counter was just set back from the previous case and the first
    // frame's own result must not count. What is read at the end comes from the second frame
    // alone.
    _pGfx->gl_iFrameSpacingFlag = 0;
    SetTimeStampCounter(c.uqSecond);
    Render(c.pvUserData);
    EXPECT_EQ(_pGfx->gl_iFrameSpacingFlag, c.iFlag);
  }
}

}  // namespace
