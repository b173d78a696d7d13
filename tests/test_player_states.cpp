// The player's life through real ticks: start-up, the event loop, death and rebirth, level changes,
// leaving and the end of the game.
#include "PlayerHarness.h"
#include <Vorlund/Items/ItemEvents.h>
#include <Engine/Render/ForceFeedback.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Projectiles/Flame.h>
#include <Vorlund/View/PlayerView.h>
#include <climits>
#include <fstream>
#include <sstream>

namespace {

// Base fixture for tests that drive a player through its event loop. A test joins one with
// Started, hands it events with Send and lets time pass with Tick or Ticks. It then reads the
// player's fields, or the lines, sounds and feedback recorded since a mark taken beforehand.
// PlayerState tells which wait the player is in: 0x019100a4 is the start-up wait, 0x019100a6 the
// main loop, 0x0191000b the wait of the dead and 0x0191000e the one after the end of the game.
class PlayerStateTest : public PlayerTest {
protected:
  void SetUp() override {
    // The harness is set up first, because Level and the tests rely on it. The floor gives players
    // something to stand on, which shows in the mana counts: standing through a tick earns a
    // point.
    PlayerTest::SetUp();
    Level(Floor());
  }

  // A player joined through the engine and past its start-up wait.
  CPlayer *Started(INDEX iSlot = 0, const char *strName = "Ava", BOOL bLocal = TRUE,
                   const char *strClass = "Classes\\Player.ecl") {
    CPlayer *ppl = JoinLive(iSlot, strName, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), bLocal, strClass);
    // Four ticks of 0.05 s make up the 0.2 s start-up wait. The weapons are made at its end, so
    // their presence shows that the player has reached its loop. The check is an EXPECT because
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
    Ticks(4);
    EXPECT_TRUE(ppl->m_penPlayerWeapons != nullptr) << "start-up did not finish";
    return ppl;
  }
  // Delivers an event from outside, as the engine does.
  static void Send(CEntity *pen, const CEntityEvent &ee) { pen->SendEvent(ee); }
  // A null inflictor stands for a death nobody caused. The damage type matters to callers: 14 and
  // 15 choose their own falls, and 15 also pins the death view in place, while the default 1
  // leaves the choice to the impulse.
  static EDeath DeathBy(CEntity *penInflictor, INDEX dmtType = 1) {
    EDeath eDeath;
    eDeath.eLastDamage.penInflictor = penInflictor;
    eDeath.eLastDamage.dmtType = dmtType;
    eDeath.eLastDamage.fAmount = 100.0f;
    return eDeath;
  }
  // Joins each recorded call and its text with one blank, as in "IFeel_PlayEffect Jump". Take
  // iFrom from the size of rec_acFeedback before the event, so that earlier effects stay out of
  // the result.
  std::vector<std::string> Feedback(size_t iFrom) const {
    std::vector<std::string> astr;
    const auto &ac = _pRecorder->rec_acFeedback;
    for (size_t i = iFrom; i < ac.size(); i++) astr.push_back(ac[i].strCall.c_str() + std::string(" ") + ac[i].strText.c_str());
    return astr;
  }
  // For checks where neither the order nor further entries matter; comparing whole vectors would
  // demand both.
  static bool Has(const std::vector<std::string> &astr, const std::string &str) {
    return std::find(astr.begin(), astr.end(), str) != astr.end();
  }
  // The top of the state stack is the state the player is waiting in. The stack must not be empty,
  // so this does not suit a player made with Join, which runs no state machine.
  SLONG PlayerState(CPlayer *ppl) const { return ppl->en_stslStateStack.back().sse_slState; }
  // The scripted end of the game: a chain whose marker ends it.
  void EndOfGame(CPlayer *ppl) {
    auto *pam = CreateStarted<CPlayerActionMarker>("Classes\\PlayerActionMarker.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                                                   [](CPlayerActionMarker &m) { m.m_paaAction = PAA_ENDOFGAME; });
    // The player does not meet the marker by moving: EAutoAction names it as the start of the
    // chain, and the player carries out its PAA_ENDOFGAME action from there.
    EAutoAction eAction;
    eAction.penStartMarker = pam;
    Send(ppl, eAction);
  }
};

TEST_F(PlayerStateTest, StartUpMakesTheCompanionsAfterTwoTenthsOfASecond) {
  CMusicHolder *pmh = static_cast<CMusicHolder *>(Create("Classes\\MusicHolder.ecl"));
  pmh->Initialize();

  // JoinLive is called directly here because Started would run past the wait that this test looks
  // into.
  CPlayer *ppl = JoinLive(0, "Ava");
  ASSERT_NE(ppl, nullptr);
  EXPECT_TRUE(ppl->GetModelObject()->GetData() != nullptr) << "the default appearance gives the body";
  EXPECT_EQ(ppl->GetFlags() & (ENF_NOTIFYLEVELCHANGE | ENF_CROSSESLEVELS), ULONG(ENF_NOTIFYLEVELCHANGE | ENF_CROSSESLEVELS));
  EXPECT_EQ(PlayerState(ppl), 0x019100a4);
  // Three ticks are 0.15 s, one short of the end of the wait, so the companions and
  // PLF_INITIALIZED must still be missing.
  Ticks(3);
  EXPECT_TRUE(ppl->m_penPlayerWeapons == nullptr);
  EXPECT_FALSE(ppl->m_ulPlayerFlags & PLF_INITIALIZED);
  // The holder has made its own count by now (two ticks in); these stand for the level's totals.
  pmh->m_ctEnemiesInWorld = 5;
  pmh->m_ctSecretsInWorld = 2;

  Tick();  // 0.2 s
  auto *ppw = Weapons(ppl);
  ASSERT_NE(ppw, nullptr);
  EXPECT_STREQ(ppw->GetClassName(), "CPlayerWeaponsStandin");
  EXPECT_EQ(ppw->m_penPlayer.ep_pen, ppl);
  auto *ppa = static_cast<CPlayerAnimator *>(ppl->m_penPlayerAnimator.ep_pen);
  ASSERT_NE(ppa, nullptr);
  EXPECT_EQ(ppa->m_penPlayer.ep_pen, ppl);
  EXPECT_TRUE(ppl->m_ulPlayerFlags & PLF_INITIALIZED);
  EXPECT_EQ(ppl->en_tmMaxHoldBreath, 60.0f);
  EXPECT_EQ(ppl->en_fDensity, 1000.0f);
  // One row for each sound channel. The mouth carries furthest (50, full volume within 10) and the
  // feet least (20 and 2); volume and pitch are 1 for all six, so they are checked in the loop
  // instead of being listed.
  struct Expect3D { const CSoundObject *pso; FLOAT fFalloff, fHotSpot; };
  for (const Expect3D &e : {Expect3D{&ppl->m_soMouth, 50, 10}, Expect3D{&ppl->m_soFootL, 20, 2}, Expect3D{&ppl->m_soFootR, 20, 2},
                            Expect3D{&ppl->m_soBody, 25, 5}, Expect3D{&ppl->m_soMessage, 25, 5},
                            Expect3D{&ppl->m_soSniperZoom, 25, 5}}) {
    EXPECT_EQ(e.pso->so_fFalloff, e.fFalloff);
    EXPECT_EQ(e.pso->so_fHotSpot, e.fHotSpot);
    EXPECT_EQ(e.pso->so_fVolume, 1.0f);
    EXPECT_EQ(e.pso->so_fPitch, 1.0f);
  }
  EXPECT_STREQ(ppl->m_aoLightAnimation.ao_fnmAnimData.c_str(), "Animations\\BasicEffects.ani");
  EXPECT_EQ(ppl->m_aoLightAnimation.GetAnim(), 5);
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());

  // FirstInit ran from the loop: the holder's totals and the statistics message, already read.
  EXPECT_EQ(PlayerState(ppl), 0x019100a6);
  EXPECT_EQ(ppl->m_penMusicHolder.ep_pen, pmh);
  EXPECT_EQ(ppl->m_psLevelTotal.ps_iKills, 5);
  EXPECT_EQ(ppl->m_psLevelTotal.ps_iSecrets, 2);
  EXPECT_EQ(ppl->m_psGameTotal.ps_iKills, 5);
  // An ASSERT, because the lines below index the first message and must not run on an empty list.
  ASSERT_EQ(ppl->m_cmiMessages.size(), 1u);
  EXPECT_STREQ(ppl->m_cmiMessages[0].cmi_fnmFileName.c_str(), "Data\\Messages\\Statistics\\Statistics.txt");
  EXPECT_TRUE(ppl->m_cmiMessages[0].cmi_bRead);
  EXPECT_EQ(ppl->m_iUnreadMessages, 0);
}

// The disconnection comes one tick into the wait. Four more ticks then pass the 0.2 s mark, where
// a start-up that was still running would have made the weapons.
TEST_F(PlayerStateTest, DisconnectDuringTheStartUpWaitDestroysThePlayer) {
  CPlayer *ppl = JoinLive(0, "Ava");
  // The id is kept because the player is gone by the time of the check and its pointer can no
  // longer be used.
  const ULONG ulID = ppl->en_ulID;
  Tick();
  Send(ppl, EDisconnected());
  Ticks(4);
  EXPECT_FALSE(IsInWorld(ulID));
  for (const CRecordedEntity &re : _pRecorder->rec_aeCreated) EXPECT_STRNE(re.strClass.c_str(), "CPlayerWeaponsStandin");
}

// Join places a player without starting its state machine, unlike JoinLive. The event still
// arrives and is recorded, but no state takes it, so it stays unhandled. Tests of the loop
// therefore have to go through Started or JoinLive.
TEST_F(PlayerStateTest, HandPlacedPlayersDoNotRunTheMachine) {
  CPlayer *ppl = Join();
  EXPECT_TRUE(ppl->en_stslStateStack.empty());
  Send(ppl, EReceiveScore());
  Tick();
  const auto aev = EventsTo(ppl, EReceiveScore::Code);
  ASSERT_EQ(aev.size(), 1u);
  EXPECT_FALSE(aev[0].bHandled);
}

// A factor or a score beyond what mana holds fills it to the top; one below takes it to the bottom.
TEST_F(PlayerStateTest, ScoreBeyondWhatManaHoldsStopsAtItsEnds) {
  struct Beyond {
    FLOAT fTransfer;
    INDEX iPoints, iMana, iExpected;
  };
  // The first and last rows overflow through the factor: 200 x 1e30 is 2e32, far outside an INDEX.
  // In the middle row both numbers fit, but their sum of 4000000000 is above INT_MAX (2147483647),
  // so the addition has to be limited as well as the product.
  for (const Beyond &b : {Beyond{1e30f, 200, 10, INT_MAX}, Beyond{1, 2000000000, 2000000000, INT_MAX},
                          Beyond{-1e30f, 200, 10, INT_MIN}}) {
    SCOPED_TRACE(testing::Message() << b.fTransfer << " x " << b.iPoints);
    // Each row gets its own world, because Started joins a player in slot 0 every time.
    NewWorld();
    _pNetwork->SetSessionFLOAT(SP_MANA_TRANSFER, b.fTransfer);
    CPlayer *ppl = Started();
    ppl->m_iMana = b.iMana;
    EReceiveScore eScore;
    eScore.iPoints = b.iPoints;
    Send(ppl, eScore);
    // Read straight after Send, with no tick between, since a tick would add the point for
    // standing and blur the exact limit.
    EXPECT_EQ(ppl->m_iMana, b.iExpected);
  }
}

TEST_F(PlayerStateTest, ScoreFeedsManaByTheSessionFactorAndKillsAndSecretsCount) {
  _pNetwork->SetSessionFLOAT(SP_MANA_TRANSFER, 0.5f);
  CPlayer *ppl = Started();
  ppl->m_iMana = 10;
  EReceiveScore eScore;
  eScore.iPoints = 7;
  Send(ppl, eScore);
  Send(ppl, EKilledEnemy());
  Send(ppl, EKilledEnemy());
  Send(ppl, ESecretFound());
  Tick();
  EXPECT_EQ(ppl->m_psLevelStats.ps_iScore, 7);
  EXPECT_EQ(ppl->m_psGameStats.ps_iScore, 7);
  // The product 3.5 brings mana to 13.5, which is cut to 13 before the tick adds its point.
  // Rounding up would end at 15. The score itself is not scaled: it stays 7 in both the level and
  // the game statistics.
  EXPECT_EQ(ppl->m_iMana, 14) << "10 + 7 x 0.5, truncated, and a point for standing through the tick";
  EXPECT_EQ(ppl->m_psLevelStats.ps_iKills, 2);
  EXPECT_EQ(ppl->m_psGameStats.ps_iKills, 2);
  EXPECT_EQ(ppl->m_psLevelStats.ps_iSecrets, 1);
  EXPECT_EQ(ppl->m_psGameStats.ps_iSecrets, 1);
}

TEST_F(PlayerStateTest, CenterMessagesKeepTheirTextAndPlayTheInfoSoundOnlyWhenAsked) {
  CPlayer *ppl = Started();
  struct Case { MessageSound mss; std::vector<std::string> astrSounds; };
  for (const Case &c : {Case{MSS_NONE, {}}, Case{MSS_INFO, {"Sounds\\Player\\Info.wav"}}}) {
    const size_t iSounds = SoundMark();
    ECenterMessage eMsg;
    eMsg.strMessage = "Find the key";
    eMsg.tmLength = 3.0f;
    eMsg.mssSound = c.mss;
    Send(ppl, eMsg);
    // Taken before the Tick at the end of the loop, as the end of the message counts from the tick
    // in which the event was handled.
    const TIME tmNow = _pTimer->CurrentTick();
    EXPECT_EQ(ppl->m_strCenterMessage, CTString("Find the key"));
    EXPECT_FLOAT_EQ(ppl->m_tmCenterMessageEnd, tmNow + 3.0f);
    EXPECT_EQ(Sounds(iSounds, ppl), c.astrSounds) << (int)c.mss;
    if (c.mss == MSS_INFO) {
      // The mask compares the low byte of the sound flags and leaves the higher bits open.
      EXPECT_EQ(_pRecorder->rec_asSounds.back().ulFlags & 0xFF, 0x16u);
    }
    // Moves time on, so that the second message must end later than the first. Without it both
    // rows would expect the same end time, and a message that failed to set its own would go
    // unnoticed.
    Tick();
  }
}

// The rows sit on both sides of each limit: below 0.2 gives Inhale00, from 0.2 to below 0.8 gives
// Inhale01, and 0.8 or more gives Inhale02. The limits themselves belong to the upper range.
// Comparing the whole list also requires exactly one sound for each breath.
TEST_F(PlayerStateTest, BreathPicksTheInhaleByItsValue) {
  CPlayer *ppl = Started();
  struct Case { FLOAT fBreath; const char *strSound; };
  for (const Case &c : {Case{0.0f, "Sounds\\Player\\Inhale00.wav"}, Case{0.19f, "Sounds\\Player\\Inhale00.wav"},
                        Case{0.2f, "Sounds\\Player\\Inhale01.wav"}, Case{0.79f, "Sounds\\Player\\Inhale01.wav"},
                        Case{0.8f, "Sounds\\Player\\Inhale02.wav"}, Case{5.0f, "Sounds\\Player\\Inhale02.wav"}}) {
    const size_t iSounds = SoundMark();
    EBreath eBreath;
    eBreath.fBreathDelay = c.fBreath;
    Send(ppl, eBreath);
    EXPECT_EQ(Sounds(iSounds, ppl), std::vector<std::string>{c.strSound}) << c.fBreath;
  }
}

TEST_F(PlayerStateTest, CameraStartStopsTheBodyAndReleasesTheWeaponAndOnlyItsOwnCameraStops) {
  CPlayer *ppl = Started();
  // Music holders do as cameras here, because the player is asked to remember the entity and
  // compare it later, not to look through it.
  CEntity *penCamera = Create("Classes\\MusicHolder.ecl");
  CEntity *penOther = Create("Classes\\MusicHolder.ecl");
  // Gives the player a movement first; otherwise the zero translation after the camera starts
  // would prove nothing.
  ppl->SetDesiredTranslation(FLOAT3D(0, 0, -5));
  const size_t iLines = Mark();
  ECameraStart eStart;
  eStart.penCameraEntity = penCamera;
  Send(ppl, eStart);
  EXPECT_EQ(ppl->m_penActiveCamera.ep_pen, penCamera);
  EXPECT_EQ(ppl->en_vDesiredTranslationRelative, FLOAT3D(0, 0, 0));
  EXPECT_EQ(Lines(iLines, "weapons:"), std::vector<std::string>{"weapons: release\n"});

  ECameraStop eStop;
  // A stop that names another camera must leave the active one alone, so a late stop from an
  // earlier camera cannot cut off its successor.
  eStop.penCameraEntity = penOther;
  Send(ppl, eStop);
  EXPECT_EQ(ppl->m_penActiveCamera.ep_pen, penCamera);
  eStop.penCameraEntity = penCamera;
  Send(ppl, eStop);
  EXPECT_TRUE(ppl->m_penActiveCamera == nullptr);
}

TEST_F(PlayerStateTest, WeaponChangeEndsTheSniperZoom) {
  CPlayer *ppl = Started();
  // The zoom is held in two places, a flag on the weapons and one on the player. Both are set here
  // and both must be cleared, or the two objects would disagree about whether the player is
  // zooming.
  Weapons(ppl)->m_bSniperZoomed = TRUE;
  ppl->m_ulPlayerFlags |= PLF_ISZOOMING;
  const size_t iSounds = SoundMark();
  const size_t iFeedback = _pRecorder->rec_acFeedback.size();
  Send(ppl, EWeaponChanged());
  EXPECT_FALSE(Weapons(ppl)->m_bSniperZoomed);
  EXPECT_FALSE(ppl->m_ulPlayerFlags & PLF_ISZOOMING);
  // The zoom sound is ended by playing silence on the player, so a sound is expected here even
  // though something stops.
  EXPECT_EQ(Sounds(iSounds, ppl), std::vector<std::string>{"Sounds\\Misc\\Silence.wav"});
  EXPECT_EQ(Feedback(iFeedback), std::vector<std::string>{"IFeel_StopEffect SniperZoom"});
}

TEST_F(PlayerStateTest, TouchingABouncerJumpsWithTheJumpSound) {
  CPlayer *ppl = Started();
  CEntity *penBouncer = Create("Classes\\Bouncer.ecl");
  CEntity *penHolder = Create("Classes\\MusicHolder.ecl");
  size_t iSounds = SoundMark();
  size_t iFeedback = _pRecorder->rec_acFeedback.size();
  ETouch eTouch;
  eTouch.penOther = penHolder;
  Send(ppl, eTouch);
  EXPECT_TRUE(Sounds(iSounds, ppl).empty());
  eTouch.penOther = penBouncer;
  Send(ppl, eTouch);
  // The marks were taken before the first touch, so one jump and one effect is the total for both
  // touches: the holder added nothing.
  EXPECT_EQ(Sounds(iSounds, ppl), std::vector<std::string>{"Sounds\\Player\\Jump.wav"});
  EXPECT_EQ(Feedback(iFeedback), std::vector<std::string>{"IFeel_PlayEffect Jump"});
  const auto aev = EventsTo(ppl, EVENTCODE_ETouch);
  ASSERT_EQ(aev.size(), 2u);
  EXPECT_TRUE(aev[0].bHandled) << "touches of anything else are taken too";
}

// ---- death

struct ScoringCase {
  const char *strName;
  BOOL bSingle, bCoop, bFrags;
  int iKiller;  // 0 none, 1 itself, 2 the other player
  INDEX iScore, iKills, iDeaths;          // the dead player's level stats after
  INDEX iKillerScore, iKillerKills;       // the other player's
  std::vector<std::string> astrPoints;    // lines beginning with two blanks
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
  // instead of the raw bytes of the struct.
  friend void PrintTo(const ScoringCase &c, std::ostream *os) { *os << c.strName; }
};

class PlayerDeathScoring : public PlayerStateTest, public ::testing::WithParamInterface<ScoringCase> {};

// Ava always dies and Bo is the possible killer. Ava's 40 mana is the stake: in deathmatch it is
// taken from her own score when she has no killer but herself, or goes to Bo as score and, through
// the transfer factor, as mana.
TEST_P(PlayerDeathScoring, ByGameMode) {
  const ScoringCase &c = GetParam();
  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, c.bSingle);
  _pNetwork->SetSessionINDEX(SP_COOPERATIVE, c.bCoop);
  _pNetwork->SetSessionINDEX(SP_USE_FRAGS, c.bFrags);
  _pNetwork->SetSessionFLOAT(SP_MANA_TRANSFER, 1.0f);
  CPlayer *pplAva = Started(0, "Ava");
  CPlayer *pplBo = Started(1, "Bo", FALSE);
  // Different amounts for the two players tell whose mana was used: the stake has to be the dead
  // player's 40, not the killer's 3.
  pplAva->m_iMana = 40;
  pplBo->m_iMana = 3;
  CEntity *penKiller = c.iKiller == 0 ? nullptr : (c.iKiller == 1 ? (CEntity *)pplAva : (CEntity *)pplBo);
  const size_t iLines = Mark();
  Send(pplAva, DeathBy(penKiller));
  Tick();
  // The two blanks pick out the lines that announce points. An empty expected list therefore means
  // that no such line may be printed, even where the scores did change.
  EXPECT_EQ(Lines(iLines, "  "), c.astrPoints);
  EXPECT_EQ(pplAva->m_psLevelStats.ps_iScore, c.iScore);
  EXPECT_EQ(pplAva->m_psGameStats.ps_iScore, c.iScore);
  EXPECT_EQ(pplAva->m_psLevelStats.ps_iKills, c.iKills);
  EXPECT_EQ(pplAva->m_psLevelStats.ps_iDeaths, c.iDeaths);
  EXPECT_EQ(pplAva->m_psGameStats.ps_iDeaths, c.iDeaths);
  EXPECT_EQ(pplBo->m_psLevelStats.ps_iScore, c.iKillerScore);
  EXPECT_EQ(pplBo->m_psLevelStats.ps_iKills, c.iKillerKills);
  if (c.iKiller == 2 && !c.bCoop && !c.bSingle) {
    EXPECT_EQ(pplBo->m_iMana, 44) << "3 + 40 x 1, and a point for standing through the tick";
  }
  if (c.bSingle) {
    EXPECT_TRUE(Lines(iLines, "Ava").empty()) << "not even the obituary";
  }
  EXPECT_FALSE(pplAva->GetFlags() & ENF_ALIVE);
  // Single player counts as not cooperative here, so its weapon is dropped too.
  EXPECT_EQ(Lines(iLines, "weapons: drop").size(), c.bCoop ? 0u : 1u) << "cooperative players keep their weapon";
}

// A death without an inflictor scores like a suicide. With frags counted the statistics are the
// same, but no points line appears. Cooperative play counts the death and gives nobody score or
// kills, even with the other player as inflictor. Single player leaves the statistics untouched,
// the death included.
INSTANTIATE_TEST_SUITE_P(
    Modes, PlayerDeathScoring,
    ::testing::Values(
        ScoringCase{.strName = "DeathmatchSuicide", .bSingle = FALSE, .bCoop = FALSE, .bFrags = FALSE, .iKiller = 1,
                    .iScore = -40, .iKills = -1, .iDeaths = 1, .iKillerScore = 0, .iKillerKills = 0,
                    .astrPoints = {"  Ava: -40 points\n"}},
        ScoringCase{.strName = "DeathmatchNoInflictor", .bSingle = FALSE, .bCoop = FALSE, .bFrags = FALSE, .iKiller = 0,
                    .iScore = -40, .iKills = -1, .iDeaths = 1, .iKillerScore = 0, .iKillerKills = 0,
                    .astrPoints = {"  Ava: -40 points\n"}},
        ScoringCase{.strName = "DeathmatchKilledByOther", .bSingle = FALSE, .bCoop = FALSE, .bFrags = FALSE,
                    .iKiller = 2, .iScore = 0, .iKills = 0, .iDeaths = 1, .iKillerScore = 40, .iKillerKills = 1,
                    .astrPoints = {"  Bo: +40 points\n"}},
        ScoringCase{.strName = "DeathmatchFragsCounted", .bSingle = FALSE, .bCoop = FALSE, .bFrags = TRUE, .iKiller = 1,
                    .iScore = -40, .iKills = -1, .iDeaths = 1, .iKillerScore = 0, .iKillerKills = 0, .astrPoints = {}},
        ScoringCase{.strName = "Cooperative", .bSingle = FALSE, .bCoop = TRUE, .bFrags = FALSE, .iKiller = 2,
                    .iScore = 0, .iKills = 0, .iDeaths = 1, .iKillerScore = 0, .iKillerKills = 0, .astrPoints = {}},
        ScoringCase{.strName = "SinglePlayer", .bSingle = TRUE, .bCoop = FALSE, .bFrags = FALSE, .iKiller = 1,
                    .iScore = 0, .iKills = 0, .iDeaths = 0, .iKillerScore = 0, .iKillerKills = 0, .astrPoints = {}}),
    [](const ::testing::TestParamInfo<ScoringCase> &info) { return std::string(info.param.strName); });

struct AnimCase {
  const char *strName;
  PlayerState pst;
  INDEX dmtType;
  FLOAT fImpulseZ;  // along the body's z axis; forward is -z
  // Expected animation numbers: iBody on the player's model, iHead on the model in its attachment
  // 0. The two must be chosen together, or head and body would play different falls.
  INDEX iBody, iHead;
  const char *strSound;
  friend void PrintTo(const AnimCase &c, std::ostream *os) { *os << c.strName; }
};

class PlayerDeathAnimation : public PlayerStateTest, public ::testing::WithParamInterface<AnimCase> {};

TEST_P(PlayerDeathAnimation, ByStateAndDamage) {
  const AnimCase &c = GetParam();
  CPlayer *ppl = Started();
  // State and impulse are written directly, as no real hit took place; the death handler reads
  // both to choose the fall.
  ppl->m_pstState = c.pst;
  ppl->m_vDamageImpulse = FLOAT3D(0, 0, c.fImpulseZ);
  const size_t iSounds = SoundMark();
  Send(ppl, DeathBy(nullptr, c.dmtType));
  EXPECT_EQ(ppl->GetModelObject()->GetAnim(), c.iBody);
  CAttachmentModelObject *pamo = ppl->GetModelObject()->GetAttachmentModel(0);
  ASSERT_NE(pamo, nullptr);
  EXPECT_EQ(pamo->amo_moModelObject.GetAnim(), c.iHead);
  const auto astrSounds = Sounds(iSounds, ppl);
  ASSERT_FALSE(astrSounds.empty());
  // Compares the last sound, so others may come before it. Nothing ticks after Send, so the model
  // and flags are seen just as the death handler left them.
  EXPECT_EQ(astrSounds.back(), c.strSound);
  EXPECT_EQ(ppl->GetPhysicsFlags(), 0x20000207u);
  EXPECT_EQ(ppl->GetCollisionFlags(), 0x3420u);
  // Start-up set the density to 1000, so 400 proves that dying changed it.
  EXPECT_EQ(ppl->en_fDensity, 400.0f);
}

// The rows show which cause wins. Swimming and diving come before the damage type: type 14 while
// swimming gives body 19, not 25. Types 14 and 15 come before the impulse: 50 would otherwise be a
// strong hit from the front. For the rest the sign of z gives the side, positive being from the
// front, and the size gives the strength: 5 is weak, 10 already strong. The water sound goes with
// diving, not with swimming.
INSTANTIATE_TEST_SUITE_P(
    Falls, PlayerDeathAnimation,
    ::testing::Values(AnimCase{.strName = "Swimming", .pst = PST_SWIM, .dmtType = 14, .fImpulseZ = 0, .iBody = 19,
                               .iHead = 33, .strSound = "Sounds\\Player\\Death.wav"},
                      AnimCase{.strName = "Diving", .pst = PST_DIVE, .dmtType = 15, .fImpulseZ = 0, .iBody = 19,
                               .iHead = 33, .strSound = "Sounds\\Player\\DeathWater.wav"},
                      AnimCase{.strName = "Damage14", .pst = PST_STAND, .dmtType = 14, .fImpulseZ = 50, .iBody = 25,
                               .iHead = 39, .strSound = "Sounds\\Player\\Death.wav"},
                      AnimCase{.strName = "Damage15", .pst = PST_CROUCH, .dmtType = 15, .fImpulseZ = 50, .iBody = 30,
                               .iHead = 56, .strSound = "Sounds\\Player\\Death.wav"},
                      AnimCase{.strName = "WeakFromFront", .pst = PST_STAND, .dmtType = 1, .fImpulseZ = 5, .iBody = 22,
                               .iHead = 36, .strSound = "Sounds\\Player\\Death.wav"},
                      AnimCase{.strName = "StrongFromFront", .pst = PST_STAND, .dmtType = 1, .fImpulseZ = 20,
                               .iBody = 21, .iHead = 35, .strSound = "Sounds\\Player\\Death.wav"},
                      AnimCase{.strName = "WeakFromBehind", .pst = PST_STAND, .dmtType = 1, .fImpulseZ = -5,
                               .iBody = 24, .iHead = 38, .strSound = "Sounds\\Player\\Death.wav"},
                      AnimCase{.strName = "StrongFromBehind", .pst = PST_FALL, .dmtType = 1, .fImpulseZ = -10,
                               .iBody = 23, .iHead = 37, .strSound = "Sounds\\Player\\Death.wav"}),
    [](const ::testing::TestParamInfo<AnimCase> &info) { return std::string(info.param.strName); });

TEST_F(PlayerStateTest, DeathStopsTheWeaponsAndMakesTheDeathView) {
  CPlayer *ppl = Started();
  const size_t iLines = Mark();
  const size_t iFeedback = _pRecorder->rec_acFeedback.size();
  // Type 15 is what makes the new view stay in place below; after type 1 the next test finds it
  // free to move.
  Send(ppl, DeathBy(nullptr, 15));
  Tick();
  // Dropping is a call, releasing and stopping are events delivered after it; dropping happens outside
  // cooperative play only.
  EXPECT_EQ(Lines(iLines, "weapons:"), (std::vector<std::string>{"weapons: drop\n", "weapons: release\n", "weapons: stop\n"}));
  EXPECT_EQ(Lines(iLines, "animator: RemoveWeapon"), std::vector<std::string>{"animator: RemoveWeapon\n"});
  const auto astrFeedback = Feedback(iFeedback);
  for (const char *str : {"IFeel_StopEffect ChainsawFire", "IFeel_StopEffect FlamethrowerFire", "IFeel_StopEffect ChainsawIdle",
                          "IFeel_StopEffect SniperZoom", "IFeel_StopEffect Minigun_rotate", "IFeel_PlayEffect Death"}) {
    EXPECT_TRUE(Has(astrFeedback, str)) << str;
  }
  // The dynamic_cast gives null for an entity of another class, so the ASSERT checks the type of
  // the view as well as its presence.
  auto *ppv = dynamic_cast<CPlayerView *>(ppl->m_penViewEntity.ep_pen);
  ASSERT_NE(ppv, nullptr);
  EXPECT_EQ(ppv->m_penPlayer.ep_pen, ppl);
  EXPECT_EQ(ppv->m_eViewType, VT_PLAYERDEATH);
  EXPECT_TRUE(ppv->m_bStayInPlace);
  EXPECT_EQ(ppl->m_iViewMode, PVT_PLAYERAUTOVIEW);
  EXPECT_EQ(PlayerState(ppl), 0x0191000b);
}

TEST_F(PlayerStateTest, DamageType15WhileDeadFixesTheDeathView) {
  CPlayer *ppl = Started();
  Send(ppl, DeathBy(nullptr, 1));
  auto *ppv = static_cast<CPlayerView *>(ppl->m_penViewEntity.ep_pen);
  ASSERT_NE(ppv, nullptr);
  EXPECT_FALSE(ppv->m_bStayInPlace);
  // This arrives when the view already exists, so the wait of the dead has to pass the change on
  // to it. It must do so without leaving its state, or the player would be reborn by being hit.
  EDamage eDamage;
  eDamage.dmtType = 15;
  Send(ppl, eDamage);
  EXPECT_TRUE(ppv->m_bStayInPlace);
  EXPECT_EQ(PlayerState(ppl), 0x0191000b) << "damage and death do not end the wait";
  Send(ppl, DeathBy(nullptr, 1));
  EXPECT_EQ(PlayerState(ppl), 0x0191000b);
}

TEST_F(PlayerStateTest, TheDeadWaitLetsRespawnAfterOnePointTwoSecondsAndEEndRebirths) {
  CPlayer *ppl = Started();
  // Dying switches the view mode to PVT_PLAYERAUTOVIEW. Starting from third person makes it
  // visible that rebirth brings the player's own choice back.
  ppl->m_iPrevViewMode = PVT_3RDPERSONVIEW;
  ppl->m_iViewMode = PVT_3RDPERSONVIEW;
  Send(ppl, DeathBy(nullptr));
  CEntity *penView = ppl->m_penViewEntity.ep_pen;
  // Rebirth destroys the view, so its id is kept for the check at the end.
  const ULONG ulView = penView->en_ulID;
  EXPECT_EQ(ppl->m_iRespawnReadiness, 0);
  // Readiness has to stay 0 through 23 ticks and turn to 1 on the 24th: 24 x 0.05 s is 1.2 s.
  Ticks(23);  // 1.15 s
  EXPECT_EQ(ppl->m_iRespawnReadiness, 0);
  Tick();
  EXPECT_EQ(ppl->m_iRespawnReadiness, 1);
  // Score still reaches the loop while dead.
  const INDEX ctKills = ppl->m_psLevelStats.ps_iKills;
  Send(ppl, EKilledEnemy());
  // Measured against the count after death, because the death itself can alter it: a deathmatch
  // death without a killer takes one kill away.
  EXPECT_EQ(ppl->m_psLevelStats.ps_iKills, ctKills + 1);

  const size_t iLines = Mark();
  Send(ppl, EEnd());
  Tick();
  EXPECT_EQ(PlayerState(ppl), 0x019100a6) << "Death returned ERebirth and Rebirth returned to the loop";
  EXPECT_EQ(Lines(iLines, "weapons: clear"), std::vector<std::string>{"weapons: clear\n"});
  EXPECT_TRUE(ppl->m_penViewEntity == nullptr);
  EXPECT_FALSE(IsInWorld(ulView)) << "the death view got EEnd";
  EXPECT_EQ(ppl->m_iViewMode, PVT_3RDPERSONVIEW);
  EXPECT_EQ(EventsTo(ppl, ERebirth::Code).size(), 0u) << "ERebirth is returned, not sent";
}

// EEnd comes one tick after death, long before readiness would turn to 1, and still brings the
// player back. The 1.2 s thus set the readiness value and do not hold back the event.
TEST_F(PlayerStateTest, EEndEarlyInDeathAlreadyRebirthsAndRespawnInPlaceKeepsTheWeapons) {
  CPlayer *ppl = Started();
  ppl->m_ulPlayerFlags |= PLF_RESPAWNINPLACE;
  CEntity *penFlame = Create("Classes\\Flame.ecl");
  EFlame eFlame;
  eFlame.penAttach = ppl;
  // The flame has to be attached before the death, so that the player has something burning on it
  // to put out.
  penFlame->Initialize(eFlame);
  Send(ppl, DeathBy(nullptr));
  Tick();
  const size_t iLines = Mark();
  Send(ppl, EEnd());
  Tick();
  EXPECT_EQ(PlayerState(ppl), 0x019100a6);
  EXPECT_TRUE(Lines(iLines, "weapons: clear").empty());
  // Counts over death and rebirth together: the flame must be told to stop exactly once.
  EXPECT_EQ(EventsTo(penFlame, EStopFlaming::Code).size(), 1u);
}

// ---- level changes

TEST_F(PlayerStateTest, ALevelChangeInSinglePlayerMarksTheLevelVisitedAndTakesTheLinkGroup) {
  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, TRUE);
  CPlayer *ppl = Started();
  // A global that outlives the test, which is why it is emptied again at the end.
  _strWorldLinkGroup = "North";
  Send(ppl, EPreLevelChange());
  // The mask looks at three flags and expects one: preparing the change drops PLF_INITIALIZED and
  // PLF_LEVELSTARTED and raises PLF_CHANGINGLEVEL, which stays up until EPostLevelChange.
  EXPECT_EQ(ppl->m_ulPlayerFlags & (PLF_INITIALIZED | PLF_LEVELSTARTED | PLF_CHANGINGLEVEL), ULONG(PLF_CHANGINGLEVEL));
  // Set between the two events, so that the reset checked below has to come from EPostLevelChange.
  Weapons(ppl)->m_bSniperZoomed = TRUE;
  Weapons(ppl)->m_fSniperFOV = 20.0f;
  Send(ppl, EPostLevelChange());
  EXPECT_EQ(ppl->m_ulPlayerFlags & (PLF_INITIALIZED | PLF_CHANGINGLEVEL), ULONG(PLF_INITIALIZED));
  EXPECT_EQ(ppl->m_strStartGroup, CTString("North"));
  EXPECT_FALSE(Weapons(ppl)->m_bSniperZoomed);
  EXPECT_EQ(Weapons(ppl)->m_fSniperFOV, 90.0f);
  EXPECT_EQ(Weapons(ppl)->m_fSniperFOVLast, 90.0f);
  // The visited mark is a file next to the level, with its name and the ending .vis, holding the
  // single character 1.
  std::ifstream is(m_pathWrite / "Levels" / "Test.vis");
  ASSERT_TRUE(is.good());
  std::stringstream ss;
  ss << is.rdbuf();
  EXPECT_EQ(ss.str(), "1");
  _strWorldLinkGroup = "";
}

TEST_F(PlayerStateTest, ALevelChangeReachedDeadInDeathmatchRebirths) {
  CPlayer *ppl = Started();
  ppl->m_ulPlayerFlags |= PLF_RESPAWNINPLACE;
  Send(ppl, DeathBy(nullptr));
  Tick();
  const size_t iLines = Mark();
  Send(ppl, EPreLevelChange());
  Send(ppl, EPostLevelChange());
  // The flag was set before the death and would have kept the weapons at rebirth. The level change
  // removes it first, so the weapons are cleared, and a player does not carry an in-place rebirth
  // into a new level.
  EXPECT_FALSE(ppl->m_ulPlayerFlags & PLF_RESPAWNINPLACE);
  EXPECT_EQ(ppl->m_ulPlayerFlags & (PLF_INITIALIZED | PLF_CHANGINGLEVEL), ULONG(PLF_INITIALIZED));
  EXPECT_EQ(Lines(iLines, "weapons: clear"), std::vector<std::string>{"weapons: clear\n"});
  EXPECT_EQ(PlayerState(ppl), 0x019100a6);
  // Outside single player no visited mark is written.
  EXPECT_FALSE(std::filesystem::exists(m_pathWrite / "Levels" / "Test.vis"));
}

// ---- leaving

TEST_F(PlayerStateTest, ALeavingPlayerHandsItsKeysToTheLastLivingPlayer) {
  CPlayer *pplAva = Started(0, "Ava");
  CPlayer *pplBo = Started(1, "Bo", FALSE);
  CPlayer *pplCy = Started(2, "Cy", FALSE);
  pplAva->m_strName = "Ava";
  pplAva->m_ulKeys = 0x5;
  pplBo->m_ulKeys = 0x2;
  // Cy holds the last slot but is not alive, so the keys have to pass over Cy and go to Bo.
  pplCy->SetFlags(pplCy->GetFlags() & ~ENF_ALIVE);
  for (CPlayer *ppl : {pplAva, pplBo}) ppl->SetFlags(ppl->GetFlags() | ENF_ALIVE);
  // The player takes its weapons and animator along when it leaves. The three ids are read
  // beforehand, because the pointers are of no use afterwards.
  const ULONG aulGone[] = {pplAva->en_ulID, pplAva->m_penPlayerWeapons->en_ulID, pplAva->m_penPlayerAnimator->en_ulID};
  const size_t iLines = Mark();
  Send(pplAva, EDisconnected());
  Tick();
  EXPECT_EQ(Lines(iLines, "Ava"), std::vector<std::string>{"Ava leaving, all keys transfered to Bo\n"});
  // The sets are merged, not replaced: 0x5 | 0x2 is 0x7, so Bo keeps the key already held.
  EXPECT_EQ(pplBo->m_ulKeys, 0x7);
  EXPECT_EQ(pplCy->m_ulKeys, 0);
  for (ULONG ulID : aulGone) EXPECT_FALSE(IsInWorld(ulID)) << ulID;
}

// Keys of the kinds from 32 on are keys too: a player holding only such keys still hands them on.
TEST_F(PlayerStateTest, ALeavingPlayerHandsOnItsKeysOfEveryKind) {
  CPlayer *pplAva = Started(0, "Ava");
  CPlayer *pplBo = Started(1, "Bo", FALSE);
  for (CPlayer *ppl : {pplAva, pplBo}) ppl->SetFlags(ppl->GetFlags() | ENF_ALIVE);
  // Bits from 32 on do not fit a 32-bit mask, so the test goes through SetKeys and GetKeys instead
  // of m_ulKeys. Bo's own key has to survive the merge here too.
  pplAva->SetKeys(KeyBit(KIT_SPHINX2));
  pplBo->SetKeys(KeyBit(KIT_CROSSWOODEN));
  Send(pplAva, EDisconnected());
  Tick();
  EXPECT_EQ(pplBo->GetKeys(), KeyBit(KIT_SPHINX2) | KeyBit(KIT_CROSSWOODEN));
}

TEST_F(PlayerStateTest, KeysLeaveWithThePlayerWhenNobodyLivingStays) {
  CPlayer *pplAva = Started(0, "Ava");
  CPlayer *pplBo = Started(1, "Bo", FALSE);
  pplAva->m_ulKeys = 0x5;
  pplBo->SetFlags(pplBo->GetFlags() & ~ENF_ALIVE);
  const size_t iLines = Mark();
  Send(pplAva, EDisconnected());
  Tick();
  EXPECT_TRUE(Lines(iLines, "Ava").empty());
  EXPECT_EQ(pplBo->m_ulKeys, 0);
}

// ---- the end of the game

struct EndCase {
  const char *strName;
  BOOL bSingle, bDemo;
  INDEX iDifficulty;
  INDEX iRecordHighScore, iMorvane;  // values after; both start at 7
  friend void PrintTo(const EndCase &c, std::ostream *os) { *os << c.strName; }
};

class PlayerTheEnd : public PlayerStateTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlayerTheEnd, RunsTheShellCommandsOfTheSession) {
  const EndCase &c = GetParam();
  // Static, because the shell is given their addresses and the variables must outlive the test
  // body. A static initializer would run once for all cases, so the values are set in a statement
  // of their own.
  static INDEX iRecord, iMorvane;
  // The commands write 0 and 1, so a 7 left over shows that a command did not run.
  iRecord = iMorvane = 7;
  _pShell->DeclareSymbol("user INDEX gam_iRecordHighScore;", &iRecord);
  _pShell->DeclareSymbol("user INDEX dax_bMorvaneActivated;", &iMorvane);
  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, c.bSingle);
  _pNetwork->SetSessionINDEX(SP_DIFFICULTY, c.iDifficulty);
  _pNetwork->SetPlayingDemo(c.bDemo);
  CPlayer *ppl = Started(0, "Ava");
  const size_t iLines = Mark();
  EndOfGame(ppl);
  Tick();
  // Playback is switched off again at once, so that it does not reach beyond this case.
  _pNetwork->SetPlayingDemo(FALSE);
  EXPECT_EQ(iRecord, c.iRecordHighScore);
  EXPECT_EQ(iMorvane, c.iMorvane);
  EXPECT_TRUE(ppl->m_bEndOfGame);
  EXPECT_FALSE(ppl->GetFlags() & ENF_ALIVE);
  EXPECT_EQ(PlayerState(ppl), 0x0191000e);
  EXPECT_EQ(Lines(iLines, "animator: Body"), std::vector<std::string>{"animator: BodyAnimationTemplate 52 1 13 23 6\n"});
  EXPECT_EQ(Lines(iLines, "weapons:"), std::vector<std::string>{"weapons: release\n"});
}

// The two commands depend on different things. The high score setting goes to 0 in single player
// unless a demo is playing, whatever the difficulty. The other is set to 1 at difficulty 3, in
// single player and multiplayer alike; 1 and 2 leave it at 7.
INSTANTIATE_TEST_SUITE_P(Sessions, PlayerTheEnd,
                         ::testing::Values(EndCase{.strName = "SinglePlayer", .bSingle = TRUE, .bDemo = FALSE,
                                                   .iDifficulty = 1, .iRecordHighScore = 0, .iMorvane = 7},
                                           EndCase{.strName = "SinglePlayerDemo", .bSingle = TRUE, .bDemo = TRUE,
                                                   .iDifficulty = 1, .iRecordHighScore = 7, .iMorvane = 7},
                                           EndCase{.strName = "Multiplayer", .bSingle = FALSE, .bDemo = FALSE,
                                                   .iDifficulty = 2, .iRecordHighScore = 7, .iMorvane = 7},
                                           EndCase{.strName = "SinglePlayerHardest", .bSingle = TRUE, .bDemo = FALSE,
                                                   .iDifficulty = 3, .iRecordHighScore = 0, .iMorvane = 1},
                                           EndCase{.strName = "MultiplayerHardest", .bSingle = FALSE, .bDemo = FALSE,
                                                   .iDifficulty = 3, .iRecordHighScore = 7, .iMorvane = 1}),
                         [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.strName); });

TEST_F(PlayerStateTest, AfterTheEndOnlyScoreAndMessagesReachTheLoop) {
  CPlayer *ppl = Started(0, "Ava");
  EndOfGame(ppl);
  Tick();
  // An ASSERT, since a player still in its normal loop would make the rest of the test
  // meaningless.
  ASSERT_EQ(PlayerState(ppl), 0x0191000e);
  EReceiveScore eScore;
  eScore.iPoints = 5;
  Send(ppl, eScore);
  ECenterMessage eMsg;
  eMsg.strMessage = "Well done";
  Send(ppl, eMsg);
  // In the normal loop this would kill the player and the next event would remove it. Here both
  // are taken and dropped, so neither the score of 5 nor the state may change.
  Send(ppl, DeathBy(nullptr));
  Send(ppl, EDisconnected());
  // 1.5 s, longer than the 1.2 s of the wait of the dead, so a delayed reaction would have time to
  // show.
  Ticks(30);
  EXPECT_EQ(ppl->m_psLevelStats.ps_iScore, 5);
  EXPECT_EQ(ppl->m_strCenterMessage, CTString("Well done"));
  EXPECT_TRUE(IsInWorld(ppl->en_ulID)) << "a disconnection is swallowed";
  EXPECT_EQ(PlayerState(ppl), 0x0191000e);
}

}  // namespace
