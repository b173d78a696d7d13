// The player's small operations: defaults and copies, the queued particle launches, latency windows and
// the high score, prediction hooks, character checks, death lines, difficulty names and tops.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// Fixture for the player's small operations. Four engine globals that the tests overwrite (real
// time, latency window, prediction range, latency average) are saved before each test and put back
// after it, because they outlive the test. The high score and the demo flag are not saved but
// reset to zero and FALSE at both ends.
class PlayerCoreTest : public PlayerTest {
protected:
  DOUBLE m_tmRealBefore = 0;
  FLOAT m_tmSnapshotBefore = 0;
  FLOAT m_fPredictRangeBefore = 0;
  FLOAT m_tmLatencyAvgBefore = 0;

  void SetUp() override {
    // The base class sets up first and tears down last, so everything this fixture does falls
    // between the two.
    PlayerTest::SetUp();
    m_tmRealBefore = _pTimer->tm_tmRealTime;
    m_tmSnapshotBefore = hud_tmLatencySnapshot;
    m_fPredictRangeBefore = cli_fPredictPlayersRange;
    m_tmLatencyAvgBefore = net_tmLatencyAvg;
    plr_iHiScore = 0;
    _pNetwork->SetPlayingDemo(FALSE);
    // DependentsJoinThePredictionInOrder compares this list as a whole, so entries left by an
    // earlier test would make it fail.
    _pNetwork->ga_aeAddedToPrediction.clear();
    Level(Floor());
  }
  void TearDown() override {
    _pTimer->tm_tmRealTime = m_tmRealBefore;
    hud_tmLatencySnapshot = m_tmSnapshotBefore;
    cli_fPredictPlayersRange = m_fPredictRangeBefore;
    net_tmLatencyAvg = m_tmLatencyAvgBefore;
    plr_iHiScore = 0;
    _pNetwork->SetPlayingDemo(FALSE);
    PlayerTest::TearDown();
  }

  // A player entity as the engine creates one, not started.
  CPlayer *NewPlayer() { return static_cast<CPlayer *>(Create("Classes\\Player.ecl")); }

  // Builds one message record by hand. The callers give each record its own type, file, read mark
  // and hash, so a copy that mixed up or reordered the records would show.
  static CCompMessageID Message(INDEX iType, const char *strFile, BOOL bRead, ULONG ulHash) {
    CCompMessageID cmi;
    cmi.cmi_cmtType = iType;
    cmi.cmi_fnmFileName = CTFileName(strFile);
    cmi.cmi_bRead = bRead;
    cmi.cmi_ulHash = ulHash;
    return cmi;
  }
};

// Pointers to members, applied to a given player with ->*, so that one loop can check the same
// thing on each sound. A sound missing from this table is not covered by the two defaults tests.
CSoundObject CPlayer::*const apsoPlayerSounds[] = {
    &CPlayer::m_soWeapon1, &CPlayer::m_soWeapon2, &CPlayer::m_soWeapon3,   &CPlayer::m_soWeapon4,
    &CPlayer::m_soWeaponSwitch, &CPlayer::m_soPowerUpBeep, &CPlayer::m_soMouth, &CPlayer::m_soFootL,
    &CPlayer::m_soFootR, &CPlayer::m_soBody, &CPlayer::m_soUnderwater, &CPlayer::m_soBubbles,
    &CPlayer::m_soMessage, &CPlayer::m_soHighScore, &CPlayer::m_soSpeech, &CPlayer::m_soSniperZoom};

// ---- defaults and copies

TEST_F(PlayerCoreTest, NewPlayerHasItsDefaultsAndEmptyRings) {
  // The player is created but not joined, so the values below are the ones creation gives it,
  // before any game logic has run.
  CPlayer *ppl = NewPlayer();
  EXPECT_STREQ(ppl->m_strName.c_str(), "<unnamed player>");
  EXPECT_EQ(ppl->m_fArmor, 0.0f);
  EXPECT_EQ(ppl->m_fMaxHealth, 1.0f);
  EXPECT_TRUE(ppl->m_bFootToggle);
  EXPECT_EQ(ppl->m_tmInvisibilityMax, 30.0f);
  EXPECT_EQ(ppl->m_tmInvulnerabilityMax, 30.0f);
  EXPECT_EQ(ppl->m_tmValkorDamageMax, 40.0f);
  EXPECT_EQ(ppl->m_tmValkorSpeedMax, 20.0f);
  // Times of what has not happened yet lie in the past.
  EXPECT_EQ(ppl->m_tmInboxAnimStart, -100.0f);
  EXPECT_EQ(ppl->m_tmLastDamageImpact, -1.0f);
  EXPECT_EQ(ppl->m_tmLastSpray, -1.0f);
  EXPECT_EQ(ppl->m_tmLastPicked, -10000.0f);
  EXPECT_EQ(ppl->m_tmHealthChanged, -9.0f);
  EXPECT_EQ(ppl->m_tmLogoFireStart, -1.0f);
  EXPECT_EQ(ppl->m_tmLastBombFired, -10.0f);
  EXPECT_EQ(ppl->m_fShakeAmplitude, 1.0f);
  EXPECT_EQ(ppl->m_fShakeFrequency, 1.0f);
  for (CSoundObject CPlayer::*pso : apsoPlayerSounds) {
    // Each sound has to name the player that holds it as its entity.
    // DefaultsStopSoundsAndReleaseEntities clears this pointer and expects it to be set again.
    EXPECT_EQ((ppl->*pso).so_penEntity, ppl);
    EXPECT_FALSE((ppl->*pso).so_ulFlags & SOF_PLAYING);
  }
  // Members outside the property table.
  EXPECT_EQ(ppl->m_tmPredictionTime, 0.0);
  EXPECT_FALSE(ppl->m_bUseHeldForZoom);
  EXPECT_TRUE(ppl->m_cmiMessages.empty());
  EXPECT_EQ(ppl->m_iUnreadMessages, 0);
  EXPECT_EQ(ppl->m_psGameStats.ps_iScore, 0);
  // An empty ring has its next slot at 0 and a launch time of -100 in each slot. The Clear
  // functions restore the same state, see The33rdLaunchOverwritesTheFirst.
  EXPECT_EQ(ppl->m_iShellRingNext, 0);
  EXPECT_EQ(ppl->m_iBulletSprayRingNext, 0);
  EXPECT_EQ(ppl->m_iGoreSprayRingNext, 0);
  for (INDEX i = 0; i < 32; i++) {
    EXPECT_EQ(ppl->m_asldShellRing[i].sld_tmLaunch, -100.0f) << i;
    EXPECT_EQ(ppl->m_abslBulletSprayRing[i].bsl_tmLaunch, -100.0f) << i;
    EXPECT_EQ(ppl->m_agslGoreSprayRing[i].gsl_tmLaunch, -100.0f) << i;
  }
}

TEST_F(PlayerCoreTest, DefaultsStopSoundsAndReleaseEntities) {
  CPlayer *ppl = NewPlayer();
  CEntity *penHeld = Create("Classes\\CoreHazard.ecl");
  // The count is taken before the player gets hold of the entity. The two assignments below may
  // raise it, and the defaults must bring it back to exactly this number; a higher one would mean
  // a pointer was overwritten without being released.
  const INDEX ctRefs = penHeld->GetReferenceCount();
  ppl->m_penPlayerWeapons = penHeld;
  ppl->m_penPrediction = penHeld;
  // Marks each sound as playing and takes its entity away, so that the checks after
  // SetDefaultProperties prove both were put right and not merely left alone.
  for (CSoundObject CPlayer::*pso : apsoPlayerSounds) {
    (ppl->*pso).so_ulFlags |= SOF_PLAYING;
    (ppl->*pso).so_penEntity = nullptr;
  }
  ppl->m_strName = "Ava";
  // Called here on a player already in use, unlike at creation, so it has old sounds, entities and
  // a name to get rid of.
  ppl->SetDefaultProperties();
  EXPECT_EQ(ppl->m_penPlayerWeapons.ep_pen, nullptr);
  EXPECT_EQ(ppl->GetPredictionPair(), nullptr);
  EXPECT_EQ(penHeld->GetReferenceCount(), ctRefs);
  EXPECT_STREQ(ppl->m_strName.c_str(), "<unnamed player>");
  for (CSoundObject CPlayer::*pso : apsoPlayerSounds) {
    EXPECT_EQ((ppl->*pso).so_penEntity, ppl);
    EXPECT_FALSE((ppl->*pso).so_ulFlags & SOF_PLAYING);
  }
}

TEST_F(PlayerCoreTest, CompanionsAndSettingsAreTheOnesThePlayerHolds) {
  CPlayer *pplNew = NewPlayer();
  // A player that has not joined holds no weapons or animator yet, and the getters must answer
  // null for it.
  EXPECT_EQ(pplNew->GetPlayerWeapons(), nullptr);
  EXPECT_EQ(pplNew->GetPlayerAnimator(), nullptr);

  CPlayer *ppl = Join();
  // The getter returns the companion's own class while the member holds a plain entity pointer, so
  // the cast brings both to one type before the addresses are compared.
  EXPECT_EQ(static_cast<CEntity *>(ppl->GetPlayerWeapons()), ppl->m_penPlayerWeapons.ep_pen);
  EXPECT_EQ(static_cast<CEntity *>(ppl->GetPlayerAnimator()), ppl->m_penPlayerAnimator.ep_pen);
  // The settings are the character's appearance bytes, read and written in place.
  ppl->en_pcCharacter.pc_aubAppearance[17] = 4;
  // Byte 17 of the appearance was written just above and is read back as the crosshair type, which
  // shows that GetSettings gives a view of the bytes and not a copy.
  EXPECT_EQ(ppl->GetSettings()->ps_iCrossHairType, 4);
  ppl->GetSettings()->ps_ulFlags = PSF_HIDEWEAPON;
  // The same the other way round: the flags written through the settings appear in byte 20. Moving
  // a field of the settings would change which bytes an existing character's data lands in, and
  // this test would notice.
  EXPECT_EQ(ppl->en_pcCharacter.pc_aubAppearance[20], 0x1);
}

// Copying with flag 0x4 makes the prediction copy. It takes statistics, mana and the shell ring,
// but drops the messages and starts with empty spray rings. PlainCopyTakesTheMessagesInOrder shows
// the opposite choice for messages and shells with flag 0.
TEST_F(PlayerCoreTest, PredictionCopyKeepsShellsButNoMessages) {
  CPlayer *pplSource = Join();
  pplSource->m_cmiMessages = {Message(2, "Data\\Messages\\Weapons\\Colt.txt", TRUE, 11),
                              Message(0, "Data\\Messages\\Information\\Start.txt", FALSE, 22)};
  pplSource->m_iUnreadMessages = 1;
  pplSource->m_psGameStats.ps_iScore = 1234;
  pplSource->m_psLevelTotal.ps_iSecrets = 3;
  pplSource->m_iMana = 77;
  // One launch goes into each of the three rings, so the source's next slot is 1 in each, and the
  // copy's 1 or 0 tells whether that ring came along.
  pplSource->AddBouble(FLOAT3D(1, 2, 3), FLOAT3D(0, 1, 0));
  pplSource->AddBulletSpray(FLOAT3D(4, 5, 6), EPTT_BULLET_SAND, FLOAT3D(0, 0, 1));
  pplSource->AddGoreSpray(FLOAT3D(1, 0, 0), FLOAT3D(2, 0, 0), SPT_BLOOD, FLOAT3D(0, 1, 0),
                          FLOATaabbox3D(FLOAT3D(0, 0, 0), FLOAT3D(1, 1, 1)), 10.0f, 0xFFFFFFFF);

  CPlayer *pplCopy = NewPlayer();
  // The target starts with a message of its own. An empty list afterwards therefore proves that
  // Copy clears the list, and not just that it skipped the source's messages.
  pplCopy->m_cmiMessages = {Message(1, "Data\\Messages\\Background\\Old.txt", FALSE, 99)};
  pplCopy->m_iUnreadMessages = 1;
  pplCopy->Copy(*pplSource, 0x4);
  EXPECT_TRUE(pplCopy->m_cmiMessages.empty());
  EXPECT_EQ(pplCopy->m_iUnreadMessages, 0);
  EXPECT_EQ(pplCopy->m_iMana, 77);
  EXPECT_EQ(pplCopy->m_psGameStats.ps_iScore, 1234);
  EXPECT_EQ(pplCopy->m_psLevelTotal.ps_iSecrets, 3);
  // The next slot comes along with the ring's contents, so the copy's next launch goes to slot 1
  // and does not overwrite the one just taken over.
  EXPECT_EQ(pplCopy->m_iShellRingNext, 1);
  EXPECT_VEC_NEAR(pplCopy->m_asldShellRing[0].sld_vPos, FLOAT3D(1, 2, 3), 0);
  EXPECT_EQ(pplCopy->m_asldShellRing[0].sld_estType, 2);
  // Sprays are drawn by the original only.
  EXPECT_EQ(pplCopy->m_iBulletSprayRingNext, 0);
  EXPECT_EQ(pplCopy->m_abslBulletSprayRing[0].bsl_tmLaunch, -100.0f);
  EXPECT_EQ(pplCopy->m_iGoreSprayRingNext, 0);
  EXPECT_EQ(pplCopy->m_agslGoreSprayRing[0].gsl_tmLaunch, -100.0f);
  // The light is the copy's own.
  EXPECT_EQ(pplCopy->m_lsLightSource.ls_penEntity, pplCopy);
  // The light source holds pointers to its entity and its animation. Copied as they are, both
  // would still lead to the source player, so Copy has to aim them at the copy's own members.
  EXPECT_EQ(pplCopy->m_lsLightSource.ls_paoLightAnimation, &pplCopy->m_aoLightAnimation);
}

TEST_F(PlayerCoreTest, PlainCopyTakesTheMessagesInOrder) {
  CPlayer *pplSource = Join();
  pplSource->m_cmiMessages = {Message(2, "Data\\Messages\\Weapons\\Colt.txt", TRUE, 11),
                              Message(0, "Data\\Messages\\Information\\Start.txt", FALSE, 22)};
  pplSource->m_iUnreadMessages = 1;
  pplSource->m_psGameTotal.ps_tmTime = 61.5f;
  pplSource->AddBouble(FLOAT3D(1, 2, 3), FLOAT3D(0, 1, 0));

  CPlayer *pplCopy = NewPlayer();
  // One old message in the target and two in the source: the expected size of 2 means the list is
  // replaced, since appending would give 3.
  pplCopy->m_cmiMessages = {Message(1, "Data\\Messages\\Background\\Old.txt", FALSE, 99)};
  pplCopy->Copy(*pplSource, 0);
  // An ASSERT, because the lines below index the list and must not run on a shorter one.
  ASSERT_EQ(pplCopy->m_cmiMessages.size(), 2u);
  EXPECT_EQ(pplCopy->m_cmiMessages[0].cmi_cmtType, 2);
  EXPECT_STREQ(pplCopy->m_cmiMessages[0].cmi_fnmFileName.c_str(), "Data\\Messages\\Weapons\\Colt.txt");
  EXPECT_TRUE(pplCopy->m_cmiMessages[0].cmi_bRead);
  EXPECT_EQ(pplCopy->m_cmiMessages[0].cmi_ulHash, 11u);
  EXPECT_STREQ(pplCopy->m_cmiMessages[1].cmi_fnmFileName.c_str(), "Data\\Messages\\Information\\Start.txt");
  EXPECT_FALSE(pplCopy->m_cmiMessages[1].cmi_bRead);
  EXPECT_EQ(pplCopy->m_cmiMessages[1].cmi_ulHash, 22u);
  EXPECT_EQ(pplCopy->m_iUnreadMessages, 1);
  EXPECT_EQ(pplCopy->m_psGameTotal.ps_tmTime, 61.5f);
  // The launch rings are not part of the copy.
  EXPECT_EQ(pplCopy->m_iShellRingNext, 0);
  // The source had one launch in slot 0; the plain copy's slot still has the time of an empty one.
  EXPECT_EQ(pplCopy->m_asldShellRing[0].sld_tmLaunch, -100.0f);
}

// This is about the C++ copy constructor and assignment, not about Copy. The listener's position
// and entity are data and are copied, but its link flag belongs to that one listener object and
// must come out FALSE in the copy.
TEST_F(PlayerCoreTest, CopiedPlayerListensUnlinked) {
  CPlayer *ppl = Join();
  ppl->m_slListener.sli_bLinked = TRUE;
  ppl->m_slListener.sli_vPosition = FLOAT3D(1, 2, 3);
  ppl->m_slListener.sli_penEntity = ppl;

  // Made directly with the copy constructor and held by a unique_ptr, so the test itself owns this
  // player and frees it at the end.
  auto pplCopy = std::make_unique<CPlayer>(*ppl);
  EXPECT_FALSE(pplCopy->m_slListener.sli_bLinked);
  EXPECT_VEC_NEAR(pplCopy->m_slListener.sli_vPosition, FLOAT3D(1, 2, 3), 0);
  // The listener's entity stays the source player. The copy takes this pointer over unchanged,
  // unlike the light source after a prediction copy.
  EXPECT_EQ(pplCopy->m_slListener.sli_penEntity, ppl);

  // Assigning over a linked listener unlinks it too.
  pplCopy->m_slListener.sli_bLinked = TRUE;
  ppl->m_slListener.sli_vPosition = FLOAT3D(4, 5, 6);
  *pplCopy = *ppl;
  EXPECT_FALSE(pplCopy->m_slListener.sli_bLinked);
  EXPECT_VEC_NEAR(pplCopy->m_slListener.sli_vPosition, FLOAT3D(4, 5, 6), 0);
  // Assignment changes the target's flag and leaves the source's listener linked.
  EXPECT_TRUE(ppl->m_slListener.sli_bLinked);
}

// Setting the pair to the entity it already holds is the hard case. If the old reference were
// released before the new one was taken, the count would reach 0 in between and the entity could
// be freed while it is being stored.
TEST_F(PlayerCoreTest, SettingTheCurrentPredictionPairKeepsItAlive) {
  CPlayer *ppl = Join();
  CEntity *penPair = Create("Classes\\CoreHazard.ecl");
  ppl->SetPredictionPair(penPair);
  // Out of the world, only the pair holds it.
  penPair->Destroy();
  // Gives the destruction a tick to run its course, so that references held elsewhere are gone
  // before the count is read.
  Tick();
  // The test means nothing unless the pair holds the last reference, so this is checked before the
  // pair is set again.
  ASSERT_EQ(penPair->GetReferenceCount(), 1);
  ppl->SetPredictionPair(penPair);
  EXPECT_EQ(penPair->GetReferenceCount(), 1);
  EXPECT_EQ(ppl->GetPredictionPair(), penPair);
  // This lets go of the last reference, so penPair must not be touched any more. The next line
  // looks at the player alone.
  ppl->SetPredictionPair(nullptr);
  EXPECT_EQ(ppl->GetPredictionPair(), nullptr);
}

// ---- launch rings

struct RingCase {
  const char *strName;
  // The five members let one test body drive three rings with different record types. fnAdd
  // launches at the given position, fnNext tells which slot is written next, and the other two
  // read a slot's position and launch time.
  std::function<void(CPlayer *, const FLOAT3D &)> fnAdd;
  std::function<INDEX(CPlayer *)> fnNext;
  std::function<FLOAT3D(CPlayer *, INDEX)> fnPos;
  std::function<FLOAT(CPlayer *, INDEX)> fnLaunch;
};

// Launch number i has i as its x position, so a slot's x tells which launch it holds. Launches 0
// to 31 fill the slots and bring the next slot back to 0; launch 32 then lands in slot 0 while
// slot 1 still holds launch 1.
TEST_F(PlayerCoreTest, The33rdLaunchOverwritesTheFirst) {
  const RingCase aCases[] = {
      {"bubbles", [](CPlayer *ppl, const FLOAT3D &v) { ppl->AddBouble(v, FLOAT3D(0, 1, 0)); },
       [](CPlayer *ppl) { return ppl->m_iShellRingNext; },
       [](CPlayer *ppl, INDEX i) { return ppl->m_asldShellRing[i].sld_vPos; },
       [](CPlayer *ppl, INDEX i) { return ppl->m_asldShellRing[i].sld_tmLaunch; }},
      {"bullet sprays", [](CPlayer *ppl, const FLOAT3D &v) { ppl->AddBulletSpray(v, EPTT_BULLET_STONE, FLOAT3D(0, 0, 1)); },
       [](CPlayer *ppl) { return ppl->m_iBulletSprayRingNext; },
       [](CPlayer *ppl, INDEX i) { return ppl->m_abslBulletSprayRing[i].bsl_vPos; },
       [](CPlayer *ppl, INDEX i) { return ppl->m_abslBulletSprayRing[i].bsl_tmLaunch; }},
      {"gore sprays",
       [](CPlayer *ppl, const FLOAT3D &v) {
         ppl->AddGoreSpray(v, v, SPT_BLOOD, FLOAT3D(0, 1, 0), FLOATaabbox3D(FLOAT3D(0, 0, 0), FLOAT3D(1, 1, 1)), 1.0f, 0);
       },
       [](CPlayer *ppl) { return ppl->m_iGoreSprayRingNext; },
       [](CPlayer *ppl, INDEX i) { return ppl->m_agslGoreSprayRing[i].gsl_vPos; },
       [](CPlayer *ppl, INDEX i) { return ppl->m_agslGoreSprayRing[i].gsl_tmLaunch; }},
  };
  CPlayer *ppl = Join();
  // Moves the tick time on, so that a launch time left unset would not equal the current time by
  // chance.
  Ticks(4);
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  for (const RingCase &rc : aCases) {
    SCOPED_TRACE(rc.strName);
    // No tick passes between the launches, so the last of them must have tmNow as its launch time.
    for (INDEX i = 0; i < 32; i++) rc.fnAdd(ppl, FLOAT3D((FLOAT)i, 0, 0));
    EXPECT_EQ(rc.fnNext(ppl), 0);
    EXPECT_EQ(rc.fnPos(ppl, 31)(1), 31.0f);
    EXPECT_EQ(rc.fnLaunch(ppl, 31), tmNow);
    rc.fnAdd(ppl, FLOAT3D(32, 0, 0));
    EXPECT_EQ(rc.fnNext(ppl), 1);
    EXPECT_EQ(rc.fnPos(ppl, 0)(1), 32.0f);
    EXPECT_EQ(rc.fnPos(ppl, 1)(1), 1.0f);
  }
  // Cleared after all three rings have been filled and overrun. The next slot stands at 1 by now,
  // so the 0 expected below can come only from the clearing.
  ppl->ClearShellLaunchData();
  ppl->ClearBulletSprayLaunchData();
  ppl->ClearGoreSprayLaunchData();
  for (const RingCase &rc : aCases) {
    SCOPED_TRACE(rc.strName);
    EXPECT_EQ(rc.fnNext(ppl), 0);
    for (INDEX i = 0; i < 32; i++) EXPECT_EQ(rc.fnLaunch(ppl, i), -100.0f) << i;
  }
}

// A bubble's position is given in the world and kept as it is, while its speed is given in the
// player's own axes and turned with the player. Forward is -z, so at a heading of 90 degrees a
// speed of (0, 0, -2) becomes (-2, 0, 0).
TEST_F(PlayerCoreTest, BubblesTurnWithThePlayer) {
  CPlayer *ppl = Join();
  ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(90, 0, 0)));
  // AddBouble does not write the size. The value put into the slot beforehand is still there after
  // the launch, as checked below.
  ppl->m_asldShellRing[0].sld_fSize = 0.7f;
  ppl->AddBouble(FLOAT3D(1, 2, 3), FLOAT3D(0, 0, -2));
  const ShellLaunchData &sld = ppl->m_asldShellRing[0];
  EXPECT_VEC_NEAR(sld.sld_vPos, FLOAT3D(1, 2, 3), 0);
  // Facing 90 degrees left, its forward is the world's -x.
  EXPECT_VEC_NEAR(sld.sld_vSpeed, FLOAT3D(-2, 0, 0), 1e-5f);
  EXPECT_VEC_NEAR(sld.sld_vUp, FLOAT3D(0, 1, 0), 1e-5f);
  EXPECT_EQ(sld.sld_estType, 2);
  EXPECT_EQ(sld.sld_fSize, 0.7f);

  // Banked onto its side, its up axis lies along the world's -x.
  ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 90)));
  ppl->AddBouble(FLOAT3D(0, 0, 0), FLOAT3D(0, 1, 0));
  // The second launch went into slot 1. Its speed of (0, 1, 0) is the player's up direction, so
  // speed and up axis both turn to (-1, 0, 0).
  EXPECT_VEC_NEAR(ppl->m_asldShellRing[1].sld_vUp, FLOAT3D(-1, 0, 0), 1e-5f);
  EXPECT_VEC_NEAR(ppl->m_asldShellRing[1].sld_vSpeed, FLOAT3D(-1, 0, 0), 1e-5f);
}

TEST_F(PlayerCoreTest, SpraysTakeThePlayersGravity) {
  CPlayer *ppl = Join();
  Ticks(2);
  // Gravity is turned sideways and given an odd strength, so that a record filled with some usual
  // downward gravity would not pass.
  ppl->en_vGravityDir = FLOAT3D(0, 0, -1);
  ppl->en_fGravityA = 12.5f;
  ppl->AddBulletSpray(FLOAT3D(1, 2, 3), EPTT_BULLET_WATER, FLOAT3D(0, 1, 0));
  const BulletSprayRecord &bsl = ppl->m_abslBulletSprayRing[0];
  EXPECT_VEC_NEAR(bsl.bsl_vPos, FLOAT3D(1, 2, 3), 0);
  EXPECT_VEC_NEAR(bsl.bsl_vG, FLOAT3D(0, 0, -1), 0);
  EXPECT_EQ(bsl.bsl_eptType, EPTT_BULLET_WATER);
  // The random base differs from launch to launch, so only its range can be checked: from 0 up to
  // but not including 123456.
  EXPECT_GE(bsl.bsl_iRndBase, 0);
  EXPECT_LT(bsl.bsl_iRndBase, 123456);
  EXPECT_EQ(bsl.bsl_tmLaunch, (FLOAT)_pTimer->CurrentTick());
  EXPECT_VEC_NEAR(bsl.bsl_vStretch, FLOAT3D(0, 1, 0), 0);

  const FLOATaabbox3D box(FLOAT3D(-1, 0, -1), FLOAT3D(1, 2, 1));
  ppl->AddGoreSpray(FLOAT3D(1, 1, 1), FLOAT3D(2, 2, 2), SPT_BONES, FLOAT3D(0, 0, 1), box, 35.0f, 0x80FF00FF);
  const GoreSprayRecord &gsl = ppl->m_agslGoreSprayRing[0];
  EXPECT_VEC_NEAR(gsl.gsl_vPos, FLOAT3D(1, 1, 1), 0);
  EXPECT_VEC_NEAR(gsl.gsl_v2, FLOAT3D(2, 2, 2), 0);
  EXPECT_VEC_NEAR(gsl.gsl_vGDir, FLOAT3D(0, 0, -1), 0);
  // The gore record keeps the strength of gravity as well as its direction; for the bullet spray
  // only the direction is checked.
  EXPECT_EQ(gsl.gsl_fGA, 12.5f);
  EXPECT_EQ(gsl.gsl_sptType, SPT_BONES);
  EXPECT_VEC_NEAR(gsl.gsl_boxHitted.minvect, box.minvect, 0);
  EXPECT_VEC_NEAR(gsl.gsl_boxHitted.maxvect, box.maxvect, 0);
  EXPECT_VEC_NEAR(gsl.gsl_vSpilDirection, FLOAT3D(0, 0, 1), 0);
  EXPECT_EQ(gsl.gsl_fDamagePower, 35.0f);
  EXPECT_EQ(gsl.gsl_tmLaunch, (FLOAT)_pTimer->CurrentTick());
  EXPECT_EQ(gsl.gsl_colParticles, 0x80FF00FFu);
}

// ---- latency and high score, through the ticks that apply the actions

TEST_F(PlayerCoreTest, LatencyIsAveragedOverWindowsOfRealTime) {
  // 0.52 s is ten ticks and a bit, so no tick falls on a window's edge.
  hud_tmLatencySnapshot = 0.52f;
  // Real time starts at a known 100 s. Each tick adds 0.05 s, so the first action sees 100.05,
  // which becomes the start of the first window.
  _pTimer->tm_tmRealTime = 100.0;
  CPlayer *pplLocal = Join(FLOAT3D(0, 0, 0), 0, TRUE, "Ava");
  CPlayer *pplRemote = Join(FLOAT3D(5, 0, 0), 1, FALSE, "Bo");
  // A value that no average gives, so the 0 expected after the first tick must have been written
  // by the player.
  net_tmLatencyAvg = -1.0f;
  // The latencies are set before the tick because the action applied within that tick is what
  // takes them as samples.
  auto Tick2 = [&](FLOAT tmLocal, FLOAT tmRemote) {
    _pNetwork->SetPlayerLatency(0, tmLocal);
    _pNetwork->SetPlayerLatency(1, tmRemote);
    Tick();
  };

  // The first action closes the window that never started: nothing measured yet.
  Tick2(0.3f, 0.3f);
  EXPECT_EQ(pplLocal->m_tmLatency, 0.0f);
  EXPECT_EQ(pplLocal->m_iLatencySamples, 0);
  EXPECT_NEAR(pplLocal->m_tmLatencyAvgStart, 100.05f, 1e-3f);
  EXPECT_EQ(net_tmLatencyAvg, 0.0f);

  // The samples 0.02, 0.04 up to 0.20 add up to 1.1, so the average is 0.11. The tenth comes 0.5 s
  // after the window's start, still inside 0.52 s, so nothing is published yet.
  for (INDEX i = 1; i <= 10; i++) Tick2(0.02f * i, 0.5f);
  EXPECT_EQ(pplLocal->m_iLatencySamples, 10);
  EXPECT_EQ(pplLocal->m_tmLatency, 0.0f);

  // The action that closes a window is not part of it.
  Tick2(9.0f, 9.0f);
  // The eleventh tick is 0.55 s after the start and closes the window. Its own sample of 9.0 is
  // left out; counted, it would raise the average to about 0.92.
  EXPECT_NEAR(pplLocal->m_tmLatency, 0.11f, 1e-5f);
  EXPECT_NEAR(pplLocal->en_tmPing, 0.11f, 1e-5f);
  EXPECT_NEAR(net_tmLatencyAvg, 0.11f, 1e-5f);
  EXPECT_NEAR(pplRemote->m_tmLatency, 0.5f, 1e-5f);
  // Only a local player shows its latency as the ping and in the console.
  EXPECT_EQ(pplRemote->en_tmPing, 0.0f);

  // The 9.0 that closed the last window must not open this one either. Ten samples of 0.04 give
  // 0.04, but with 9.0 among them the average would be about 0.85.
  for (INDEX i = 1; i <= 10; i++) Tick2(0.04f, 0.1f);
  Tick2(0.0f, 0.0f);
  EXPECT_NEAR(pplLocal->m_tmLatency, 0.04f, 1e-5f);
  EXPECT_NEAR(net_tmLatencyAvg, 0.04f, 1e-5f);
  EXPECT_NEAR(pplRemote->m_tmLatency, 0.1f, 1e-5f);
}

// The player takes over the game's high score during its ticks, upwards only, and remembers the
// last one it has beaten. While a demo plays, the game's value is not taken over.
TEST_F(PlayerCoreTest, HighScoreIsNotRaisedDuringDemoPlayback) {
  CPlayer *ppl = Join();
  plr_iHiScore = 5000;
  _pNetwork->SetPlayingDemo(TRUE);
  Ticks(2);
  EXPECT_EQ(ppl->m_iHighScore, 0);
  _pNetwork->SetPlayingDemo(FALSE);
  Tick();
  EXPECT_EQ(ppl->m_iHighScore, 5000);
  // The score is still below 5000, so knowing the high score does not yet count as beating it.
  EXPECT_EQ(ppl->m_iBeatenHighScore, 0);

  // Beaten once per high score.
  ppl->m_psGameStats.ps_iScore = 5001;
  Tick();
  // What is stored is the high score that was beaten, 5000, and not the 5001 that beat it.
  EXPECT_EQ(ppl->m_iBeatenHighScore, 5000);
  plr_iHiScore = 7000;
  Tick();
  EXPECT_EQ(ppl->m_iHighScore, 7000);
  EXPECT_EQ(ppl->m_iBeatenHighScore, 5000);
  // Equalling the high score is not beating it: 7000 against 7000 leaves the old value in place.
  ppl->m_psGameStats.ps_iScore = 7000;
  Tick();
  EXPECT_EQ(ppl->m_iBeatenHighScore, 5000);
  ppl->m_psGameStats.ps_iScore = 8000;
  Tick();
  EXPECT_EQ(ppl->m_iBeatenHighScore, 7000);
  // A lower score known to the game does not lower the player's.
  plr_iHiScore = 100;
  Tick();
  // The player's own 8000 points did not raise its high score either. It stays at the 7000 last
  // taken from the game.
  EXPECT_EQ(ppl->m_iHighScore, 7000);
}

// ---- prediction hooks

TEST_F(PlayerCoreTest, PredictNameFollowsTheFirstFlagThatApplies) {
  // The cases with several flags fix the order of the tests: predicted first, then predictor, then
  // will be predicted. Being merely predictable gives no name of its own.
  const struct {
    ULONG ulFlags;
    const char *strName;
  } aCases[] = {
      {0, "no prediction"},
      {ENF_PREDICTED, "PREDICTED"},
      {ENF_PREDICTOR, "predictor"},
      {ENF_WILLBEPREDICTED, "WILLBEPREDICTED"},
      {ENF_PREDICTED | ENF_PREDICTOR | ENF_WILLBEPREDICTED, "PREDICTED"},
      {ENF_PREDICTOR | ENF_WILLBEPREDICTED, "predictor"},
      {ENF_PREDICTABLE, "no prediction"},
  };
  CPlayer *ppl = NewPlayer();
  // The player's other flags stay as they are while the four prediction flags are cleared, so that
  // each case has exactly the ones it lists.
  const ULONG ulOther = ppl->GetFlags() & ~(ENF_PREDICTABLE | ENF_PREDICTOR | ENF_PREDICTED | ENF_WILLBEPREDICTED);
  for (const auto &c : aCases) {
    ppl->en_ulFlags = ulOther | c.ulFlags;
    EXPECT_STREQ(ppl->GetPredictName().c_str(), c.strName) << std::hex << c.ulFlags;
  }
}

TEST_F(PlayerCoreTest, PredictorHasNoLight) {
  CPlayer *ppl = Join();
  EXPECT_EQ(ppl->GetLightSource(), &ppl->m_lsLightSource);
  ppl->en_ulFlags |= ENF_PREDICTED;
  EXPECT_EQ(ppl->GetLightSource(), &ppl->m_lsLightSource);
  // The flags add up here, so the player is now both predicted and predictor. The predictor flag
  // decides, and the light goes away even though the predicted flag alone kept it.
  ppl->en_ulFlags |= ENF_PREDICTOR;
  EXPECT_EQ(ppl->GetLightSource(), nullptr);
}

TEST_F(PlayerCoreTest, PredictionTimeAndRange) {
  CPlayer *ppl = Join();
  Ticks(3);
  // The time set counts from the current tick: 0.25 s after three ticks of 0.05 s reads back as
  // 0.4.
  ppl->SetPredictionTime(0.25);
  EXPECT_NEAR(ppl->GetPredictionTime(), 0.4, 1e-6);
  cli_fPredictPlayersRange = 12.5f;
  EXPECT_EQ(ppl->GetPredictionRange(), 12.5f);
}

TEST_F(PlayerCoreTest, DependentsJoinThePredictionInOrder) {
  CPlayer *ppl = Join();
  CEntity *penView = Create("Classes\\CoreHazard.ecl");
  CEntity *pen3rd = Create("Classes\\CoreHazard.ecl");
  // Returns the recorded IDs and empties the list, so each comparison sees what one call added.
  auto Recorded = [] {
    std::vector<SLONG> aslID;
    for (const CRecordedEntity &re : _pNetwork->ga_aeAddedToPrediction) aslID.push_back(re.slID);
    _pNetwork->ga_aeAddedToPrediction.clear();
    return aslID;
  };
  // The IDs are noted now because the animator pointer is set to null further down.
  const SLONG slWeapons = (SLONG)ppl->m_penPlayerWeapons->en_ulID;
  const SLONG slAnimator = (SLONG)ppl->m_penPlayerAnimator->en_ulID;

  // Only the ones that exist.
  ppl->m_penViewEntity = penView;
  ppl->AddDependentsToPrediction();
  // The order is weapons, animator, view, third person view. The last does not exist yet and is
  // passed over.
  EXPECT_EQ(Recorded(), (std::vector<SLONG>{slWeapons, slAnimator, (SLONG)penView->en_ulID}));
  EXPECT_TRUE(penView->GetFlags() & ENF_WILLBEPREDICTED);

  ppl->m_pen3rdPersonView = pen3rd;
  // With the animator gone the others must close up without changing places, which a missing null
  // check or a fixed count would break.
  ppl->m_penPlayerAnimator = nullptr;
  ppl->AddDependentsToPrediction();
  EXPECT_EQ(Recorded(), (std::vector<SLONG>{slWeapons, (SLONG)penView->en_ulID, (SLONG)pen3rd->en_ulID}));
  // The call marks the companions and not the player itself.
  EXPECT_FALSE(ppl->GetFlags() & ENF_WILLBEPREDICTED);
}

// ---- character

TEST_F(PlayerCoreTest, GenderTagIsTakenOffTheName) {
  // The tag must stand at the very start and match in case, and one tag at most is removed:
  // "#male##female#Fa" loses "#male#" and keeps the rest as its name. A name without a tag is
  // male.
  const struct {
    const char *strIn;
    const char *strOut;
    INDEX iGender;
  } aCases[] = {
      {"#female#Bo", "Bo", 1},
      {"#male#Ava", "Ava", 0},
      {"Cy", "Cy", 0},
      {"#female#", "", 1},
      {"#Female#Di", "#Female#Di", 0},  // tags are exact
      {"Ed#female#", "Ed#female#", 0},
      {"#male##female#Fa", "#female#Fa", 0},
      {"", "", 0},
  };
  CPlayer *ppl = NewPlayer();
  for (const auto &c : aCases) {
    // The gender starts as the opposite of the expected one, so a case without a tag also proves
    // that ParseGender sets it.
    ppl->m_iGender = 1 - c.iGender;
    CTString str = c.strIn;
    // The name is changed in place, so each case works on its own string.
    ppl->ParseGender(str);
    EXPECT_STREQ(str.c_str(), c.strOut) << c.strIn;
    EXPECT_EQ(ppl->m_iGender, c.iGender) << c.strIn;
  }
}

TEST_F(PlayerCoreTest, SinglePlayerAlwaysUsesTheDefaultAppearance) {
  CPlayer *ppl = Join();
  UBYTE aubAppearance[CPlayerCharacter::AppearanceSize];
  // Each byte gets a value derived from its index, so bytes that were cleared or moved show up in
  // the comparisons.
  for (INDEX i = 0; i < CPlayerCharacter::AppearanceSize; i++) aubAppearance[i] = UBYTE(0x41 + i);
  memcpy(ppl->en_pcCharacter.pc_aubAppearance, aubAppearance, sizeof(aubAppearance));

  // Outside single player the character is shown as it asks.
  ppl->ValidateCharacter();
  EXPECT_EQ(memcmp(ppl->en_pcCharacter.pc_aubAppearance, aubAppearance, sizeof(aubAppearance)), 0);

  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, 1);
  ppl->ValidateCharacter();
  EXPECT_STREQ(ppl->GetSettings()->GetModelName().c_str(), "");
  // The model name takes the first 16 bytes, and the whole of it is cleared, not just the first
  // character that makes it read as empty.
  for (INDEX i = 0; i < 16; i++) EXPECT_EQ(ppl->en_pcCharacter.pc_aubAppearance[i], 0) << i;
  // The rest of the settings stay.
  EXPECT_EQ(memcmp(ppl->en_pcCharacter.pc_aubAppearance + 16, aubAppearance + 16, sizeof(aubAppearance) - 16), 0);
}

TEST_F(PlayerCoreTest, FemaleSoundsAreTheMaleOnesPlus100) {
  CPlayer *ppl = NewPlayer();
  ppl->m_iGender = 1;
  // The offset of 100 is 0x64, so the weak wound sound at 0x19150 becomes 0x191b4 for a female
  // player.
  EXPECT_EQ(ppl->GenderSound(CPlayer::SOUND_WOUNDWEAK), 0x191b4);
  ppl->m_iGender = 0;
  EXPECT_EQ(ppl->GenderSound(CPlayer::SOUND_WOUNDWEAK), CPlayer::SOUND_WOUNDWEAK);

  // Every male player sound but the blow-up has a female one of the same name 100 IDs higher.
  const CDLLEntityClass &dec = CPlayer::ClassRecord();
  // Looks an ID up in the class's component table and gives "" when no component has it.
  auto FileOf = [&](ULONG ulID) -> std::string {
    for (INDEX i = 0; i < dec.dec_ctComponents; i++) {
      if (dec.dec_aecComponents[i].ec_slID == ulID) return dec.dec_aecComponents[i].FileName();
    }
    return "";
  };
  INDEX ctMale = 0;
  for (ULONG ulID = CPlayer::SOUND_WATER_ENTER; ulID <= (ULONG)CPlayer::SOUND_BLOWUP; ulID++) {
    const std::string strMale = FileOf(ulID);
    // The range of IDs has gaps. An ID without a component is skipped and not counted.
    if (strMale.empty()) continue;
    ctMale++;
    const std::string strFemale = FileOf(ulID + CPlayer::FEMALE_SOUND_OFFSET);
    if (ulID == (ULONG)CPlayer::SOUND_BLOWUP) {
      EXPECT_EQ(strFemale, "");
      continue;
    }
    // Only the part after the last backslash is compared, since the female sounds lie in a
    // directory of their own.
    const std::string strName = strMale.substr(strMale.rfind('\\') + 1);
    EXPECT_EQ(strFemale, "SoundsMP\\Player\\Female\\" + strName) << std::hex << ulID;
  }
  // Without this count the loop could pass by finding nothing at all. The blow-up sound is among
  // the 33; a male sound added within the range has to be counted here.
  EXPECT_EQ(ctMale, 33);
  EXPECT_EQ(FileOf(0x191b4), "SoundsMP\\Player\\Female\\WoundWeak.wav");
}

// ---- texts and tops of the session

TEST_F(PlayerCoreTest, DeathLineNamesTheKillerAndTheWay) {
  // The inflictor is looked at first. A player as killer or victim gets a line chosen by the
  // damage type, an enemy supplies its own text unless the damage is a telefrag, and anything else
  // falls back to lines without a killer. Types without a special line end in a general one, such
  // as "Bo killed Ava".
  CPlayer *pplVictim = Join(FLOAT3D(0, 0, 0), 0, TRUE, "Ava");
  CPlayer *pplKiller = Join(FLOAT3D(5, 0, 0), 1, TRUE, "Bo");
  CEntity *penGrunt = Create("Classes\\CoreGrunt.ecl");
  CEntity *penLurker = Create("Classes\\CoreLurker.ecl");
  CEntity *penHazard = Create("Classes\\CoreHazard.ecl");
  CEntity *penWitness = Create("Classes\\CoreDeathWitness.ecl");
  penWitness->Initialize();
  // The witness's victim, by property ID: its class lives with the stand-ins.
  penWitness->PropertyValue<CEntityPointer>(penWitness->PropertyForID((9423 << 8) + 1)) = pplVictim;

  CEntity *const penNone = nullptr;
  const struct {
    CEntity *penInflictor;
    INDEX dmtType;
    const char *strLine;
  } aCases[] = {
      {penNone, 1, "Ava is missing in action\n"},
      {pplVictim, 1, "Ava blew himself away\n"},
      {pplVictim, 2, "Ava blew himself away\n"},
      {pplVictim, 4, "Ava has committed suicide\n"},
      {pplVictim, 5, "Ava drowned\n"},
      {pplVictim, 8, "Ava burst into flames\n"},
      {pplVictim, 9, "Ava dissolved\n"},
      {pplVictim, 11, "Ava has frozen\n"},
      {pplVictim, 14, "Ava fell into a spike-hole\n"},
      {pplVictim, 7, "Ava has committed suicide\n"},
      {pplKiller, 10, "Bo telefragged Ava\n"},
      {pplKiller, 3, "Bo cut Ava into pieces\n"},
      {pplKiller, 18, "Bo cut Ava into pieces\n"},
      {pplKiller, 4, "Bo poured lead into Ava\n"},
      {pplKiller, 1, "Bo blew Ava away\n"},
      {pplKiller, 2, "Bo blew Ava away\n"},
      {pplKiller, 12, "Bo smashed Ava with a cannon\n"},
      {pplKiller, 13, "Bo nuked Ava\n"},
      {pplKiller, 7, "Bo killed Ava\n"},
      {pplKiller, 14, "Bo killed Ava\n"},
      {penGrunt, 10, "Ava was telefragged\n"},
      {penGrunt, 4, "Ava was chewed up by a grunt (damage 4)\n"},
      {penLurker, 1, "Core Lurker killed Ava\n"},
      {penLurker, 10, "Ava was telefragged\n"},
      {penHazard, 6, "Ava swashed\n"},
      {penHazard, 7, "Ava was squashed\n"},
      {penHazard, 14, "Ava was pierced\n"},
      {penHazard, 15, "Ava went over the edge\n"},
      {penHazard, 16, "Ava stood in the sun for too long\n"},
      {penHazard, 10, "Ava passed away\n"},
      {penHazard, 1, "Ava passed away\n"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strLine);
    EDeath eDeath;
    eDeath.eLastDamage.penInflictor = c.penInflictor;
    eDeath.eLastDamage.dmtType = c.dmtType;
    // The same amount in each case, so the lines differ by inflictor and type alone. The 4 in the
    // grunt's line is the damage type, not this amount.
    eDeath.eLastDamage.fAmount = 150.0f;
    const size_t iMark = Mark();
    penWitness->SendEvent(eDeath);
    // The event sent above is handled during the tick, so the output is read after it.
    Tick();
    std::vector<std::string> astrDeaths;
    for (const std::string &str : Lines(iMark)) {
      if (str.find("Ava") != std::string::npos) astrDeaths.push_back(str);
    }
    // Comparing the whole list demands exactly one line about the victim; a second line or none
    // fails as well.
    EXPECT_EQ(astrDeaths, std::vector<std::string>{c.strLine});
  }
}

TEST_F(PlayerCoreTest, EnemyBaseNamesItsOwnClassInTheKillText) {
  auto *penEnemy = static_cast<CEnemyBase *>(Create("Classes\\EnemyBase.ecl"));
  EXPECT_TRUE(penEnemy->IsDerivedFromClass(vl::names::EnemyBase));
  EXPECT_EQ(penEnemy->m_penEnemy.ep_pen, nullptr);
  // The event is empty, so the text can draw only on the enemy's class and the victim's name. The
  // lurker below gets its own class name through the same function.
  EXPECT_STREQ(penEnemy->GetPlayerKillDescription("Ava", EDeath()).c_str(), "Enemy Base killed Ava");
  auto *penLurker = static_cast<CEnemyBase *>(Create("Classes\\CoreLurker.ecl"));
  EXPECT_STREQ(penLurker->GetPlayerKillDescription("Bo", EDeath()).c_str(), "Core Lurker killed Bo");
}

TEST_F(PlayerCoreTest, DifficultyNameAndTops) {
  const struct {
    INDEX iDifficulty;
    const char *strName;
    FLOAT fTop;  // health and armour; the limits are 100 higher
  } aCases[] = {
      {-1, "Tourist", 200}, {0, "Easy", 200},   {1, "Normal", 100}, {2, "Hard", 100},
      {3, "Valkor", 100},   {4, "Normal", 100}, {-2, "Normal", 200},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iDifficulty);
    _pNetwork->SetSessionINDEX(SP_DIFFICULTY, c.iDifficulty);
    // Switched off again for each case, because the end of the loop body leaves it on.
    _pNetwork->SetSessionINDEX(SP_MORVANE_MODE, 0);
    EXPECT_STREQ(GetDifficultyName().c_str(), c.strName);
    // Difficulties of 0 and below have tops of 200, the rest 100. An unknown number is called
    // Normal, yet its top still goes by that split: 4 gives 100 and -2 gives 200.
    EXPECT_EQ(GetHealthTop(), c.fTop);
    EXPECT_EQ(GetArmorTop(), c.fTop);
    EXPECT_EQ(GetHealthLimit(), c.fTop + 100);
    EXPECT_EQ(GetArmorLimit(), c.fTop + 100);
    // The morvane mode names the game whatever its difficulty, and leaves the tops alone.
    _pNetwork->SetSessionINDEX(SP_MORVANE_MODE, 1);
    EXPECT_STREQ(GetDifficultyName().c_str(), "Morvane");
    EXPECT_EQ(GetHealthTop(), c.fTop);
  }
}

TEST_F(PlayerCoreTest, PlayerStateNames) {
  const struct {
    INDEX pst;
    const char *strName;
  } aCases[] = {{PST_STAND, "stand"}, {PST_CROUCH, "crouch"}, {PST_SWIM, "swim"}, {PST_DIVE, "dive"},
                {PST_FALL, "fall"},   {5, "???"},           {-1, "???"}};
  for (const auto &c : aCases) EXPECT_STREQ(GetPlayerStateName(c.pst), c.strName) << c.pst;
}

}  // namespace
