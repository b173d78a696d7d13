// The player's chain of action markers as a level script drives it: each marker's action, its trigger,
// the way on to the next marker and the chain's end; the procedures' animations and waits; and the bound
// on a loop of markers that never waits.
#include "HostCatalogue.h"
#include "PlayerHarness.h"
#include "WorldSettingsHarness.h"
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Items/KeyItem.h>
#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace {

using M = CPlayerActionMarker;
constexpr SLONG ST_EVENT_LOOP = 0x019100a6;

// One marker of a chain, linked to the next one given.
struct Step {
  PlayerAutoAction paa;
  FLOAT fWait = 0.05f;
  FLOAT fSpeed = 1.0f;
  FLOAT3D vPos = FLOAT3D(0, 0, 0);
  BOOL bTrigger = FALSE;  // a recording trigger target
  CEntity *penItem = nullptr;
  CEntity *penParent = nullptr;
};

class PlayerAutoActionsTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Level(Floor());
    // Outside cooperative games the movement speeds a player up.
    Session(SP_COOPERATIVE, 1);
    cmp_ppenPlayer = nullptr;
    cmp_bInitialStart = FALSE;
    _pShell->SetINDEX("dax_iStartCredits", 0);
  }
  void TearDown() override {
    cmp_ppenPlayer = nullptr;
    cmp_bInitialStart = FALSE;
    PlayerTest::TearDown();
  }

  // A player joined through the engine and past its start-up, so that its event loop runs the chain.
  CPlayer *Started(INDEX iSlot = 0, BOOL bLocal = TRUE) {
    CPlayer *ppl = JoinLive(iSlot, "Ava", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), bLocal);
    // The companions come at the fourth tick, the first input the player takes at the fifth.
    Ticks(5);
    EXPECT_TRUE(ppl->m_penPlayerWeapons != nullptr) << "start-up did not finish";
    EXPECT_FALSE(ppl->m_ulPlayerFlags & PLF_NOTCONNECTED);
    m_vOrigin = Pos(ppl);
    return ppl;
  }
  CEntity *TriggerTarget() {
    CEntity *pen = Create("Classes\\TestBreakTarget.ecl");
    pen->Initialize();
    return pen;
  }
  // Where the player started, which the markers' positions are given from.
  FLOAT3D m_vOrigin = FLOAT3D(0, 0, 0);

  M *Marker(const Step &s) {
    const CPlacement3D pl(m_vOrigin + s.vPos, ANGLE3D(0, 0, 0));
    return CreateStarted<M>("Classes\\PlayerActionMarker.ecl", pl, [&](M &m) {
      m.m_paaAction = s.paa;
      m.m_tmWait = s.fWait;
      m.m_fSpeed = s.fSpeed;
      m.m_penItem = s.penItem;
      if (s.bTrigger) m.m_penTrigger = TriggerTarget();
      if (s.penParent != nullptr) m.SetParent(s.penParent);
    });
  }
  // The markers, each the target of the one before it.
  std::vector<M *> Chain(std::initializer_list<Step> asSteps) {
    std::vector<M *> apam;
    for (const Step &s : asSteps) {
      M *pam = Marker(s);
      if (!apam.empty()) apam.back()->m_penTarget = pam;
      apam.push_back(pam);
    }
    return apam;
  }
  // The player's trigger on the first marker, as a level's trigger gives it: the chain starts at once.
  static void Start(CPlayer *ppl, M *pam) {
    ETrigger eTrigger;
    eTrigger.penCaused = ppl;
    pam->SendEvent(eTrigger);
  }
  // Ticks until the chain has left the marker; the ticks run, or -1 when it stays for ct ticks.
  INDEX TicksAt(CPlayer *ppl, CEntity *pen, INDEX ct = 400) {
    for (INDEX i = 0; i < ct; i++) {
      if (ppl->m_penCurrentActionMarker.ep_pen != pen) return i;
      Tick();
    }
    return -1;
  }
  static SLONG State(CPlayer *ppl) { return ppl->en_stslStateStack.back().sse_slState; }
  static BOOL InChain(CPlayer *ppl) { return ppl->m_penCurrentActionMarker != nullptr; }
  static INDEX Legs(CPlayer *ppl) { return ppl->GetModelObject()->GetAnim(); }
  static INDEX Body(CPlayer *ppl) {
    CAttachmentModelObject *pamo = ppl->GetModelObject()->GetAttachmentModel(0);
    return pamo != nullptr ? pamo->amo_moModelObject.GetAnim() : -1;
  }
  static CPlayerAnimator *Animator(CPlayer *ppl) { return static_cast<CPlayerAnimator *>(ppl->m_penPlayerAnimator.ep_pen); }
  static INDEX Credits() { return _pShell->GetINDEX("dax_iStartCredits"); }
  static void Session(size_t offset, INDEX iValue) { _pNetwork->SetSessionINDEX(offset, iValue); }
  std::vector<std::string> Triggers(size_t iMark) const { return Lines(iMark, "break: "); }

  // The chain ended and the player moves by itself again.
  static void ExpectEnded(CPlayer *ppl) {
    EXPECT_EQ(ppl->m_penCurrentActionMarker.ep_pen, nullptr);
    EXPECT_EQ(ppl->m_fAutoMoveSpeed, 0.0f);
    EXPECT_FALSE(Animator(ppl)->m_bAnimationOff);
    EXPECT_EQ(State(ppl), ST_EVENT_LOOP);
  }
};

// ---- the chain

TEST_F(PlayerAutoActionsTest, OneMarkerWithoutATargetActsTriggersOnceAndEnds) {
  CPlayer *ppl = Started();
  ppl->en_plViewpoint.pl_OrientationAngle = ANGLE3D(40, -10, 0);
  std::vector<M *> apam = Chain({{.paa = PAA_STARTCREDITS, .bTrigger = TRUE}});
  const size_t iMark = Mark();
  Start(ppl, apam[0]);
  EXPECT_EQ(Credits(), 2);
  EXPECT_EQ(Triggers(iMark), std::vector<std::string>{"break: trigger by " + std::to_string(ppl->en_ulID) + "\n"});
  EXPECT_EQ(ppl->en_plViewpoint.pl_OrientationAngle, ANGLE3D(0, 0, 0)) << "the player looks straight ahead";
  ExpectEnded(ppl);
}

TEST_F(PlayerAutoActionsTest, AMarkerOfAnotherClassEndsTheChainWithoutActingThere) {
  CPlayer *ppl = Started();
  std::vector<M *> apam = Chain({{.paa = PAA_STARTCREDITS}});
  CEntity *penPlain = Create("Classes\\Marker.ecl");
  penPlain->Initialize();
  M *pamAfter = Marker({.paa = PAA_STOPSCROLLER});
  apam[0]->m_penTarget = penPlain;
  static_cast<CMarker *>(penPlain)->m_penTarget = pamAfter;
  Start(ppl, apam[0]);
  EXPECT_EQ(Credits(), 2) << "nothing after the plain marker ran";
  ExpectEnded(ppl);
}

// The three commands of the game executable's scroller, one per marker, each seen for a tick.
TEST_F(PlayerAutoActionsTest, TheCreditsCommandsRunInTheChainsOrder) {
  CPlayer *ppl = Started();
  std::vector<M *> apam = Chain({{.paa = PAA_STARTCREDITS}, {.paa = PAA_WAIT}, {.paa = PAA_STARTINTROSCROLL},
                                 {.paa = PAA_WAIT}, {.paa = PAA_STOPSCROLLER}});
  std::vector<INDEX> aiSeen{(Start(ppl, apam[0]), Credits())};
  for (INDEX i = 0; i < 4; i++) {
    Tick();
    if (Credits() != aiSeen.back()) aiSeen.push_back(Credits());
  }
  EXPECT_EQ(aiSeen, (std::vector<INDEX>{2, 1, -1}));
  ExpectEnded(ppl);
}

// Saving the level's figures is for a single player, or for a game played as a whole; elsewhere the
// marker ends the game, and the chain still goes on.
TEST_F(PlayerAutoActionsTest, RecordStatsSavesTheFiguresOrEndsTheGame) {
  const struct Case {
    const char *strName;
    BOOL bSingle, bEntireGame, bRecorded;
  } aCases[] = {
      {.strName = "single player", .bSingle = TRUE, .bEntireGame = FALSE, .bRecorded = TRUE},
      {.strName = "multi-player, entire game", .bSingle = FALSE, .bEntireGame = TRUE, .bRecorded = TRUE},
      {.strName = "multi-player", .bSingle = FALSE, .bEntireGame = FALSE, .bRecorded = FALSE},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Level(Floor());
    _pShell->SetINDEX("dax_iStartCredits", 0);
    _pNetwork->ClearGameFinished();
    Session(SP_SINGLE_PLAYER, c.bSingle);
    Session(SP_PLAY_ENTIRE_GAME, c.bEntireGame);
    CPlayer *ppl = Started();
    std::vector<M *> apam = Chain({{.paa = PAA_RECORDSTATS, .fWait = 90.0f}, {.paa = PAA_STARTCREDITS}});
    Start(ppl, apam[0]);
    EXPECT_EQ(ppl->m_bEndOfLevel, c.bRecorded);
    EXPECT_EQ(ppl->m_tmEstimatedTime, c.bRecorded ? 90.0f : 0.0f);
    EXPECT_EQ(_pNetwork->IsGameFinished(), !c.bRecorded);
    EXPECT_EQ(Credits(), 2) << "the chain goes on";
    _pNetwork->SetPlayerEntity(0, nullptr);
  }
  _pNetwork->ClearGameFinished();
}

TEST_F(PlayerAutoActionsTest, ShowStatsWaitsForTheStatisticsOfTheLocalSinglePlayerOnly) {
  const struct Case {
    const char *strName;
    BOOL bLocal, bSingle, bTaken, bShown;
  } aCases[] = {
      {.strName = "local single player", .bLocal = TRUE, .bSingle = TRUE, .bTaken = FALSE, .bShown = TRUE},
      {.strName = "remote", .bLocal = FALSE, .bSingle = TRUE, .bTaken = FALSE, .bShown = FALSE},
      {.strName = "multi-player", .bLocal = TRUE, .bSingle = FALSE, .bTaken = FALSE, .bShown = FALSE},
      {.strName = "screen taken", .bLocal = TRUE, .bSingle = TRUE, .bTaken = TRUE, .bShown = FALSE},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Level(Floor());
    _pShell->SetINDEX("dax_iStartCredits", 0);
    Session(SP_SINGLE_PLAYER, c.bSingle);
    CPlayer *ppl = Started(0, c.bLocal);
    CEntity *penOther = Create("Classes\\Marker.ecl");
    cmp_ppenPlayer = c.bTaken ? penOther : nullptr;
    std::vector<M *> apam = Chain({{.paa = PAA_SHOWSTATS}, {.paa = PAA_STARTCREDITS}});
    Start(ppl, apam[0]);
    if (!c.bShown) {
      EXPECT_EQ(Credits(), 2) << "the chain went on at once";
      EXPECT_FALSE(ppl->m_ulPlayerFlags & PLF_DONTRENDER);
      EXPECT_EQ(cmp_ppenPlayer, c.bTaken ? penOther : nullptr);
    } else {
      Ticks(10);
      EXPECT_EQ(Credits(), 0) << "the statistics are still shown";
      EXPECT_TRUE(ppl->m_bEndOfLevel);
      EXPECT_TRUE(ppl->m_ulPlayerFlags & PLF_DONTRENDER);
      EXPECT_EQ(cmp_ppenPlayer, ppl);
      // Closed by the game executable: the next tick the chain goes on, the player's flags cleared but for
      // those of a player in play, who takes its input again.
      ppl->m_bEndOfLevel = FALSE;
      Tick();
      EXPECT_EQ(Credits(), 2);
      EXPECT_EQ(ppl->m_ulPlayerFlags & ~(PLF_INITIALIZED | PLF_LEVELSTARTED), 0);
      EXPECT_TRUE(ppl->m_ulPlayerFlags & PLF_INITIALIZED);
      Ticks(5, Act(FLOAT3D(0, 0, -10)));
      EXPECT_LT(Pos(ppl)(3), -0.5f) << "the player walks again";
    }
    cmp_ppenPlayer = nullptr;
    _pNetwork->SetPlayerEntity(0, nullptr);
  }
}

TEST_F(PlayerAutoActionsTest, ReleasePlayerStopsTheCameraAndDrawsAWeaponOnlyWithNoneInHand) {
  CPlayer *ppl = Started();
  auto *pcam = static_cast<CCamera *>(Create("Classes\\Camera.ecl"));
  ppl->m_penActiveCamera = pcam;
  ppl->m_tmAppearStart = 3.0f;
  Weapons(ppl)->m_iCurrentWeapon = WEAPON_NONE;
  size_t iMark = Mark();
  Start(ppl, Chain({{.paa = PAA_RELEASEPLAYER}})[0]);
  EXPECT_TRUE(pcam->m_bStopMoving);
  EXPECT_EQ(ppl->m_penActiveCamera.ep_pen, nullptr);
  EXPECT_EQ(Lines(iMark, "weapons: "), std::vector<std::string>{"weapons: select -4\n"});
  EXPECT_TRUE(ppl->m_ulPlayerFlags & PLF_SYNCWEAPON);
  EXPECT_EQ(ppl->m_tmAppearStart, 0.0f);

  // No camera, a weapon in hand: only the flag and the end of the shimmer.
  ppl->m_ulPlayerFlags &= ~PLF_SYNCWEAPON;
  ppl->m_tmAppearStart = 3.0f;
  Weapons(ppl)->m_iCurrentWeapon = WEAPON_COLT;
  iMark = Mark();
  Start(ppl, Chain({{.paa = PAA_RELEASEPLAYER}})[0]);
  EXPECT_TRUE(Lines(iMark, "weapons: ").empty());
  EXPECT_TRUE(ppl->m_ulPlayerFlags & PLF_SYNCWEAPON);
  EXPECT_EQ(ppl->m_tmAppearStart, 0.0f);
}

TEST_F(PlayerAutoActionsTest, TheWeaponActionsAskTheWeaponsToChoose) {
  CPlayer *ppl = Started();
  const size_t iMark = Mark();
  Start(ppl, Chain({{.paa = PAA_DRAWWEAPON}, {.paa = PAA_RKLOGODRAWWEAPON}, {.paa = PAA_TAKEWEAPONS},
                    {.paa = PAA_GIVEWEAPONS}, {.paa = PAA_FALLTOABYSS}})[0]);
  EXPECT_EQ(Lines(iMark, "weapons: "), (std::vector<std::string>{"weapons: select -4\n", "weapons: select 1\n"}));
  ExpectEnded(ppl);
}

TEST_F(PlayerAutoActionsTest, GravityGoesOffWithTheMarkersParentAndComesBackWithout) {
  CPlayer *ppl = Started();
  CEntity *penCarrier = Create("Classes\\Marker.ecl");
  CEntity *penOwnParent = Create("Classes\\Marker.ecl");
  ppl->SetParent(penOwnParent);
  Start(ppl, Chain({{.paa = PAA_NOGRAVITY}})[0]);
  EXPECT_EQ(ppl->GetPhysicsFlags() & EPF_GRAVITY_MASK, 0u);
  EXPECT_EQ(ppl->GetParent(), penOwnParent) << "a marker without a parent keeps the player's";

  Start(ppl, Chain({{.paa = PAA_NOGRAVITY, .penParent = penCarrier}})[0]);
  EXPECT_EQ(ppl->GetParent(), penCarrier);
  Start(ppl, Chain({{.paa = PAA_TURNONGRAVITY}})[0]);
  EXPECT_EQ(ppl->GetPhysicsFlags() & EPF_GRAVITY_MASK, (ULONG)EPF_GRAVITY_MASK);
  EXPECT_EQ(ppl->GetParent(), nullptr);
}

TEST_F(PlayerAutoActionsTest, StartComputerOpensTheLocalSinglePlayersComputer) {
  for (BOOL bLocal : {TRUE, FALSE}) {
    SCOPED_TRACE(bLocal);
    NewWorld();
    Level(Floor());
    Session(SP_SINGLE_PLAYER, TRUE);
    cmp_ppenPlayer = nullptr;
    cmp_bInitialStart = FALSE;
    CPlayer *ppl = Started(0, bLocal);
    Start(ppl, Chain({{.paa = PAA_STARTCOMPUTER}})[0]);
    EXPECT_EQ(cmp_ppenPlayer, bLocal ? ppl : nullptr);
    EXPECT_EQ(cmp_bInitialStart, bLocal);
    _pNetwork->SetPlayerEntity(0, nullptr);
  }
}

// Markers that lead to each other with nothing that takes time would hold the engine's thread for ever.
TEST_F(PlayerAutoActionsTest, ALoopWithoutAWaitEndsAfterAThousandMarkersNamingTheMarker) {
  CPlayer *ppl = Started();
  std::vector<M *> apam = Chain({{.paa = PAA_TAKEWEAPONS}, {.paa = PAA_DRAWWEAPON}});
  apam[0]->m_strName = "Loop A";
  apam[1]->m_penTarget = apam[0];
  const size_t iMark = Mark();
  const size_t ctWarnings = _pRecorder->rec_astrWarnings.size();
  Start(ppl, apam[0]);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), ctWarnings + 1);
  EXPECT_NE(std::string(_pRecorder->rec_astrWarnings.back().c_str()).find("'Loop A'"), std::string::npos)
      << _pRecorder->rec_astrWarnings.back().c_str();
  EXPECT_EQ(Lines(iMark, "weapons: select").size(), 500u) << "the second marker of each round draws";
  ExpectEnded(ppl);
  // The same markers in a later tick run again, bounded again.
  Tick();
  Start(ppl, apam[0]);
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), ctWarnings + 2);
}

// A loop that waits once a round goes on for ever, one round per wait.
TEST_F(PlayerAutoActionsTest, ALoopThatWaitsIsNoFault) {
  CPlayer *ppl = Started();
  std::vector<M *> apam = Chain({{.paa = PAA_DRAWWEAPON}, {.paa = PAA_WAIT}});
  apam[1]->m_penTarget = apam[0];
  const size_t ctWarnings = _pRecorder->rec_astrWarnings.size();
  const size_t iMark = Mark();
  Start(ppl, apam[0]);
  Ticks(20);
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), ctWarnings);
  EXPECT_EQ(Lines(iMark, "weapons: select").size(), 21u);
  EXPECT_TRUE(InChain(ppl));
}

TEST_F(PlayerAutoActionsTest, WaitForeverPassesEventsToTheLoopAndANewChainTakesOver) {
  CPlayer *ppl = Started();
  std::vector<M *> apam = Chain({{.paa = PAA_WAITFOREVER}, {.paa = PAA_STARTCREDITS}});
  Start(ppl, apam[0]);
  Ticks(100);
  EXPECT_EQ(ppl->m_penCurrentActionMarker.ep_pen, apam[0]);
  EXPECT_EQ(Credits(), 0);
  EReceiveScore eScore;
  eScore.iPoints = 7;
  ppl->SendEvent(eScore);
  EXPECT_EQ(ppl->m_psLevelStats.ps_iScore, 7) << "the event loop took the score";
  Start(ppl, Chain({{.paa = PAA_STOPSCROLLER}})[0]);
  EXPECT_EQ(Credits(), -1);
  ExpectEnded(ppl);
}

TEST_F(PlayerAutoActionsTest, EndOfGameEndsTheGameAndKeepsThePlayerInTheChain) {
  CPlayer *ppl = Started();
  std::vector<M *> apam = Chain({{.paa = PAA_ENDOFGAME}, {.paa = PAA_STARTCREDITS}});
  Start(ppl, apam[0]);
  Tick();
  EXPECT_TRUE(ppl->m_bEndOfGame);
  EXPECT_EQ(State(ppl), 0x0191000e);
  EXPECT_EQ(ppl->m_penCurrentActionMarker.ep_pen, apam[0]);
  EXPECT_EQ(Credits(), 0);
  _pNetwork->ClearGameFinished();
}

// A level change calls the change procedure over the chain; the chain's markers were the old level's.
TEST_F(PlayerAutoActionsTest, ALevelChangeEndsAChainStillRunning) {
  CPlayer *ppl = Started();
  Start(ppl, Chain({{.paa = PAA_RUN, .vPos = FLOAT3D(0, 0, -50)}})[0]);
  Tick();
  ASSERT_TRUE(InChain(ppl));
  ppl->SendEvent(EPostLevelChange());
  EXPECT_EQ(ppl->m_penCurrentActionMarker.ep_pen, nullptr);
  EXPECT_EQ(ppl->m_fAutoMoveSpeed, 0.0f);
  EXPECT_FALSE(Animator(ppl)->m_bAnimationOff);
}

// ---- the procedures

TEST_F(PlayerAutoActionsTest, RunWalksUpToHalfTheForwardSpeedAndRunsAbove) {
  const struct Case {
    FLOAT fSpeed;
    INDEX iLegs;
  } aCases[] = {{0.5f, PAL_WALK}, {0.51f, PAL_RUN}};
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.fSpeed);
    NewWorld();
    Level(Floor());
    CPlayer *ppl = Started();
    std::vector<M *> apam = Chain({{.paa = PAA_RUN, .fSpeed = c.fSpeed, .vPos = FLOAT3D(0, 0, -20)}});
    Start(ppl, apam[0]);
    EXPECT_EQ(ppl->m_fAutoMoveSpeed, 10.0f * c.fSpeed);
    EXPECT_EQ(Legs(ppl), c.iLegs);
    Tick();
    EXPECT_NEAR(ppl->en_vDesiredTranslationRelative.Length(), 10.0f * c.fSpeed, 0.1f);
    // Within a unit of the marker the chain goes on, and its end stops the run.
    const INDEX ctTicks = TicksAt(ppl, apam[0]);
    EXPECT_GT(ctTicks, 0);
    EXPECT_LE((Pos(ppl) - m_vOrigin - FLOAT3D(0, 0, -20)).Length(), 1.0f + 10.0f * c.fSpeed * (FLOAT)CTimer::TickQuantum);
    ExpectEnded(ppl);
    _pNetwork->SetPlayerEntity(0, nullptr);
  }
}

TEST_F(PlayerAutoActionsTest, RunToAMarkerWithinAUnitGoesOnAtOnceAndKeepsRunning) {
  CPlayer *ppl = Started();
  std::vector<M *> apam = Chain({{.paa = PAA_RUN, .vPos = FLOAT3D(0, 0, -0.9f)}, {.paa = PAA_WAIT, .fWait = 1.0f, .vPos = FLOAT3D(0, 0, -30)}});
  Start(ppl, apam[0]);
  EXPECT_EQ(ppl->m_penCurrentActionMarker.ep_pen, apam[1]) << "no tick waited";
  EXPECT_EQ(ppl->m_fAutoMoveSpeed, 10.0f) << "the run goes on during the next action";
  Tick();
  EXPECT_NEAR(ppl->en_vDesiredTranslationRelative.Length(), 10.0f, 0.1f);
}

TEST_F(PlayerAutoActionsTest, RunAndStopStandsStillNearTheMarker) {
  CPlayer *ppl = Started();
  std::vector<M *> apam = Chain({{.paa = PAA_RUNANDSTOP, .vPos = FLOAT3D(0, 0, -10)}, {.paa = PAA_WAITFOREVER}});
  Start(ppl, apam[0]);
  ASSERT_GT(TicksAt(ppl, apam[0]), 0);
  // Stopped within two ticks' run of it: one tick at the distance left brings it there.
  EXPECT_LE((Pos(ppl) - m_vOrigin - FLOAT3D(0, 0, -10)).Length(), 10.0f * (FLOAT)CTimer::TickQuantum * 2 + 1e-3f);
  EXPECT_EQ(ppl->m_fAutoMoveSpeed, 0.0f);
  EXPECT_EQ(Legs(ppl), PAL_STAND);
  Ticks(2);
  EXPECT_VEC_NEAR(ppl->en_vDesiredTranslationRelative, FLOAT3D(0, 0, 0), 1e-4);
}

// How long each action that waits keeps the chain at its marker, and what the model plays meanwhile.
TEST_F(PlayerAutoActionsTest, EachTimedActionHoldsTheChainForItsTime) {
  const struct Case {
    const char *strName;
    Step s;
    FLOAT tmHeld;  // seconds
    INDEX iLegs, iBody;  // after the start; -1 not looked at
  } aCases[] = {
      {.strName = "Wait", .s = {.paa = PAA_WAIT, .fWait = 1.0f}, .tmHeld = 1.0f, .iLegs = -1, .iBody = PAB_STILL},
      {.strName = "StopAndWait", .s = {.paa = PAA_STOPANDWAIT, .fWait = 0.5f}, .tmHeld = 0.5f, .iLegs = PAL_STAND, .iBody = PAB_STILL},
      {.strName = "FallDown", .s = {.paa = PAA_FALLDOWN, .fWait = 0.5f}, .tmHeld = 0.5f, .iLegs = PAL_FALLDOWN, .iBody = PAB_FALLDOWN},
      // 0.2 + 2 + 1.05 s, with no key item to show
      {.strName = "UseItem", .s = {.paa = PAA_USEITEM}, .tmHeld = 3.25f, .iLegs = -1, .iBody = -1},
      // 1.2 s, then the wait a marker keeps at least and just below 2.4 s
      {.strName = "PickItem", .s = {.paa = PAA_PICKITEM, .fWait = 0.05f}, .tmHeld = 3.65f, .iLegs = PAL_PICKITEM, .iBody = -1},
      // half the backward step's 1 s, the look around's 1.4 s and a tenth
      {.strName = "LookAround", .s = {.paa = PAA_LOOKAROUND}, .tmHeld = 2.0f, .iLegs = PAL_BACK, .iBody = PAB_STEPBACK},
      // 5 s unseen, 5 s fading in, standing up for 1.6 s and settling for 0.8 s
      {.strName = "Appearing", .s = {.paa = PAA_APPEARING}, .tmHeld = 12.4f, .iLegs = PAL_APPEAR, .iBody = PAB_APPEAR},
      {.strName = "TravelingInBeam", .s = {.paa = PAA_TRAVELINGINBEAM}, .tmHeld = 8.0f, .iLegs = PAL_APPEAR, .iBody = PAB_APPEAR},
      {.strName = "LogoFireMinigun", .s = {.paa = PAA_LOGOFIREMINIGUN}, .tmHeld = 13.0f, .iLegs = PAL_LOGOFIRE, .iBody = -1},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Level(Floor());
    CPlayer *ppl = Started();
    M *pam = Chain({c.s})[0];
    Start(ppl, pam);
    if (c.iLegs >= 0) {
      EXPECT_EQ(Legs(ppl), c.iLegs);
    }
    if (c.iBody >= 0) {
      EXPECT_EQ(Body(ppl), c.iBody);
    }
    EXPECT_TRUE(Animator(ppl)->m_bAnimationOff);
    EXPECT_EQ(TicksAt(ppl, pam), (INDEX)std::lround(c.tmHeld / CTimer::TickQuantum));
    _pNetwork->SetPlayerEntity(0, nullptr);
  }
}

// The marker's trigger goes off in the middle of using the item and again as the chain leaves; the door
// is passed even when the item is no key. Picking triggers once, and a key gives itself to the player.
TEST_F(PlayerAutoActionsTest, UseItemTriggersTwiceAndPassesTheDoorPickItemTriggersOnce) {
  CPlayer *ppl = Started();
  CEntity *penDoor = TriggerTarget();
  std::vector<M *> apam = Chain({{.paa = PAA_USEITEM, .bTrigger = TRUE}});
  apam[0]->m_penDoorController = penDoor;
  size_t iMark = Mark();
  Start(ppl, apam[0]);
  Ticks(43);
  EXPECT_EQ(Triggers(iMark).size(), 0u);
  Ticks(1);
  EXPECT_EQ(Triggers(iMark).size(), 1u) << "after 0.2 + 2 s";
  EXPECT_EQ(EventsTo(penDoor, EVENTCODE_EPass).size(), 1u);
  TicksAt(ppl, apam[0]);
  EXPECT_EQ(Triggers(iMark).size(), 2u);

  CKeyItem *pki = static_cast<CKeyItem *>(Create("Classes\\KeyItem.ecl"));
  pki->Initialize();
  apam = Chain({{.paa = PAA_PICKITEM, .bTrigger = TRUE, .penItem = pki}});
  iMark = Mark();
  Start(ppl, apam[0]);
  TicksAt(ppl, apam[0]);
  EXPECT_EQ(Triggers(iMark).size(), 1u);
  EXPECT_EQ(EventsTo(pki, EVENTCODE_EPass).size(), 1u);
}

TEST_F(PlayerAutoActionsTest, LookAroundAfterARunKeepsRunningToItsMarker) {
  CPlayer *ppl = Started();
  std::vector<M *> apam = Chain({{.paa = PAA_RUN, .vPos = FLOAT3D(0, 0, -0.5f)}, {.paa = PAA_LOOKAROUND, .vPos = FLOAT3D(0, 0, -30)}});
  Start(ppl, apam[0]);
  ASSERT_EQ(ppl->m_penCurrentActionMarker.ep_pen, apam[1]);
  Tick();
  EXPECT_LT(ppl->en_vDesiredTranslationRelative(3), -5.0f) << "no step backward";

  // Standing, it steps back at a third of the forward speed for half the step's animation.
  NewWorld();
  Level(Floor());
  ppl = Started();
  Start(ppl, Chain({{.paa = PAA_LOOKAROUND}})[0]);
  Tick();
  EXPECT_NEAR(ppl->en_vDesiredTranslationRelative(3), 10.0f / 4 / 0.75f, 1e-4);
  Ticks(10);
  EXPECT_VEC_NEAR(ppl->m_vAutoMoveTranslation, FLOAT3D(0, 0, 0), 1e-6);
  EXPECT_EQ(Body(ppl), PAB_LOOKAROUND);
}

// The beam leaves the player unseen, floating up and turning; an appearance brings it back on the ground.
TEST_F(PlayerAutoActionsTest, ABeamThenAnAppearanceBringsThePlayerBack) {
  CPlayer *ppl = Started();
  std::vector<M *> apam = Chain({{.paa = PAA_TRAVELINGINBEAM, .vPos = FLOAT3D(5, 0, 0)}, {.paa = PAA_WAITFOREVER}});
  Start(ppl, apam[0]);
  EXPECT_VEC_NEAR(Pos(ppl), m_vOrigin + FLOAT3D(5, 0, 0), 1e-4);
  TicksAt(ppl, apam[0]);
  EXPECT_EQ(ppl->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(ppl->GetPhysicsFlags() & EPF_GRAVITY_MASK, 0u);
  EXPECT_TRUE(ppl->m_ulPlayerFlags & PLF_AUTOMOVEMENTS);
  EXPECT_GT(Pos(ppl)(2), 100.0f) << "rising 20 units a second";
  EXPECT_NEAR(ppl->en_aDesiredRotationRelative(1), 60.0f, 1e-4);

  apam = Chain({{.paa = PAA_APPEARING, .vPos = FLOAT3D(-5, 0, 0)}, {.paa = PAA_WAITFOREVER}});
  Start(ppl, apam[0]);
  EXPECT_NEAR(ppl->m_tmAppearStart, (FLOAT)_pTimer->CurrentTick(), 1e-4);
  Ticks(101);
  EXPECT_EQ(ppl->GetRenderType(), RT_MODEL) << "visible after 5 s";
  EXPECT_NEAR(ppl->m_tmAppearFadeStart, (FLOAT)_pTimer->CurrentTick() - 0.05f * 1, 0.06f);
  TicksAt(ppl, apam[0]);
  EXPECT_EQ(ppl->GetPhysicsFlags() & EPF_GRAVITY_MASK, (ULONG)EPF_GRAVITY_MASK);
  EXPECT_FALSE(ppl->m_ulPlayerFlags & PLF_AUTOMOVEMENTS);
  EXPECT_EQ(ppl->GetModelObject()->mo_colBlendColor & 0xFF, 0xFFu);
  EXPECT_GT(ppl->m_tmAppearStart, 0.0f) << "the shimmer goes on until released";
}

TEST_F(PlayerAutoActionsTest, TheLogoSequenceFiresAndShakesOnlyWhereTheWorldHasAController) {
  for (BOOL bController : {FALSE, TRUE}) {
    SCOPED_TRACE(bController);
    NewWorld();
    Level(Floor());
    CWorldSettingsController *pwsc = bController ? StartWorldSettings(*m_pwo) : nullptr;
    CPlayer *ppl = Started();
    M *pam = Chain({{.paa = PAA_LOGOFIREMINIGUN, .vPos = FLOAT3D(3, 0, 0)}})[0];
    const size_t iMark = Mark();
    Start(ppl, pam);
    EXPECT_EQ(ppl->en_plViewpoint.pl_OrientationAngle, ANGLE3D(20, 0, 0));
    EXPECT_EQ(ppl->en_plLastViewpoint.pl_OrientationAngle, ANGLE3D(20, 0, 0));
    EXPECT_NEAR(Pos(ppl)(2) - m_vOrigin(2), 0.01f, 1e-3) << "a hair above the marker";
    Ticks(61);
    EXPECT_EQ(Lines(iMark, "weapons: "), (std::vector<std::string>{"weapons: fire\n", "weapons: release\n"}));
    EXPECT_EQ(ppl->m_tmLogoFireStart, -1.0f) << "the sway is over after 3 s";
    if (pwsc != nullptr) {
      EXPECT_EQ(pwsc->m_fShakeRange, 250.0f);
      EXPECT_EQ(pwsc->m_fShakeAmplitudeZ, 0.2f);
      EXPECT_EQ(pwsc->m_fShakeRateZ, 5.0f);
      EXPECT_FALSE(pwsc->m_bShakeGrows);
    }
    _pNetwork->SetPlayerEntity(0, nullptr);
  }
}

TEST_F(PlayerAutoActionsTest, StoreWeaponPutsTheWeaponAwayByItsGroup) {
  CPlayer *ppl = Started();
  Weapons(ppl)->m_iCurrentWeapon = WEAPON_COLT;
  const size_t iMark = Mark();
  M *pam = Chain({{.paa = PAA_STOREWEAPON}})[0];
  Start(ppl, pam);
  TicksAt(ppl, pam);
  std::vector<std::string> astrCalls = Lines(iMark, "animator: ");
  std::erase(astrCalls, "animator: AnimatePlayer\n");  // the stand-in's own animating, which the real one skips
  EXPECT_EQ(astrCalls, (std::vector<std::string>{
      "animator: BodyAnimationTemplate 48 40 42 44 0\n", "animator: SyncWeapon\n", "animator: RemoveWeapon\n",
      "animator: SyncWeapon\n", "animator: BodyAnimationTemplate 48 41 43 45 8\n"}));
  EXPECT_EQ(ppl->m_iStoredWeapon, WEAPON_COLT);
  EXPECT_EQ(Animator(ppl)->m_iAttachedWeapon, WEAPON_COLT);
  EXPECT_EQ(Weapons(ppl)->m_iCurrentWeapon, WEAPON_NONE);
  EXPECT_EQ(Weapons(ppl)->m_iWantedWeapon, WEAPON_NONE);
}

// Every state of the player's table: its life from 0x05 on, the scripted actions' 0x12 to 0xa3 among
// them, and its start-up and event loop up to 0xa7.
class HostPlayerAutoActions : public host_test::CatalogueHost {};

TEST_F(HostPlayerAutoActions, ThePlayersStateTableHoldsEveryScriptedActionState) {
  const nlohmann::json jClass = CatalogueRow("CPlayer");
  ASSERT_FALSE(jClass.is_null());
  std::vector<int> aiStates;
  for (const nlohmann::json &js : jClass["states"]) aiStates.push_back(js["id"]);
  std::sort(aiStates.begin(), aiStates.end());
  std::vector<int> aiExpected = {1};
  for (int i = 0x05; i <= 0xa7; i++) aiExpected.push_back((401 << 16) + i);
  EXPECT_EQ(aiStates, aiExpected);
}

}  // namespace
