// The music holder with fighting test enemies in its fuss list, and the music changer: which channel the
// fight chooses, how the sub-channels fade, what ages out of the list, what the level counts, and what a
// save keeps.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Framework/EnemySpawner.h>
#include <Vorlund/Enemies/Roster/Woman.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Logic/Trigger.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr INDEX ctPassTicks = 2;  // a pass every 0.1 s

// The members are public because the case tables hold lambdas that reach them through a
// MusicHolderTest reference. A TEST_F body is a class derived from this one, and protected members
// could not be used from there through a reference to the base.
class MusicHolderTest : public EnemyTest {
public:
  // Null until Holder() has run, so Change and Heard may be called only after it. A test that
  // loads a saved world has to look the holder up again.
  CMusicHolder *m_pmh = nullptr;

  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
    // Event music that plays for as long as a test lasts.
    _pAssets->RegisterSound("Music\\Long.ogg", 600.0f);
  }
  // A woman carrying a kamikaze, placed in the level or as a spawner's template.
  CWoman *Carrier(BOOL bTemplate) {
    auto *pen = static_cast<CWoman *>(Create("Classes\\Woman.ecl"));
    pen->m_bKamikazeCarrier = TRUE;
    pen->m_bTemplate = bTemplate;
    return pen;
  }
  CEntity *Place(const char *strClass) { return Create(strClass); }
  // Total and template are what the enemy tally works from: a total of 5 with a template that
  // counts as 2 is expected to give 10.
  void Spawner(EnemySpawnerType est, INDEX ctTotal, CEntity *penTemplate) {
    auto *pen = static_cast<CEnemySpawner *>(Create("Classes\\EnemySpawner.ecl"));
    pen->m_estType = est;
    pen->m_ctTotal = ctTotal;
    pen->m_penTarget = penTemplate;
  }
  // A holder with music on its light, medium and heavy channels, its loop running.
  CMusicHolder *Holder(const std::function<void(CMusicHolder &)> &fnSetUp = {}) {
    m_pmh = MusicHolder();
    m_pmh->m_afnMusic[MT_LIGHT] = CTFileName("Music\\Light.ogg");
    m_pmh->m_afnMusic[MT_MEDIUM] = CTFileName("Music\\Medium.ogg");
    m_pmh->m_afnMusic[MT_HEAVY] = CTFileName("Music\\Heavy.ogg");
    // The case's own files and volumes go in before Initialize, so they are already there when the
    // holder starts its music.
    if (fnSetUp) fnSetUp(*m_pmh);
    m_pmh->Initialize();
    Ticks(4);
    return m_pmh;
  }
  // A blind enemy worth a kill score, not yet in the fight.
  CEnemyBase *Quiet(FLOAT fScore, const FLOAT3D &vPos = FLOAT3D(5, 0, 5)) {
    CEnemyBase *pen = StartedEnemy(vPos, [](CEnemyBase &en) { en.m_bBlind = TRUE; });
    // Set once the enemy has been started, and before the caller puts it in the fuss list, so the
    // first pass that sees it weighs this score.
    pen->m_iScore = fScore;
    return pen;
  }
  void Pass() { Ticks(ctPassTicks); }
  // The event is handled and a pass made within the single tick at the end, so a test that calls
  // this finds the fades exactly one step on, not at their starting values.
  void Change(MusicType mt, const char *strFile, FLOAT fVolume, BOOL bForce) {
    EChangeMusic ecm;
    ecm.mtType = mt;
    ecm.fnMusic = CTFileName(strFile);
    ecm.fVolume = fVolume;
    ecm.bForceStart = bForce;
    m_pmh->SendEvent(ecm);
    Tick();
  }
  // Left volume of sub-channel s (0 or 1) of channel c. The tests expect it to be fade times
  // channel volume times 0.25.
  FLOAT Heard(INDEX c, INDEX s) { return m_pmh->Sound(c, s).so_fLeftVolume; }
};

// ---- choosing the channel

TEST_F(MusicHolderTest, TheFightsScoreChoosesTheChannel) {
  // The cases fix the limits at 100 for medium and 1000 for heavy, both inclusive: 40 + 60 = 100
  // is medium, 99 is not. Heavy does not fall back to medium, so a score of 1 keeps it, but -50 +
  // 20 = -30 ends it.
  struct Case {
    const char *strName;
    MusicType mtBefore;
    std::vector<FLOAT> afScores;
    MusicType mtAfter;
  } acase[] = {
      {"no fight keeps light", MT_LIGHT, {}, MT_LIGHT},
      {"no fight ends medium", MT_MEDIUM, {}, MT_LIGHT},
      {"no fight ends heavy", MT_HEAVY, {}, MT_LIGHT},
      {"just below medium", MT_LIGHT, {99}, MT_LIGHT},
      {"exactly medium", MT_LIGHT, {40, 60}, MT_MEDIUM},
      {"exactly heavy from light", MT_LIGHT, {1000}, MT_HEAVY},
      {"exactly heavy from medium", MT_MEDIUM, {500, 500}, MT_HEAVY},
      {"medium stays medium", MT_MEDIUM, {500}, MT_MEDIUM},
      {"heavy holds while any fight goes on", MT_HEAVY, {1}, MT_HEAVY},
      {"a score of none or below ends heavy", MT_HEAVY, {-50, 20}, MT_LIGHT},
      {"the score leaves the event channel", MT_EVENT, {5000}, MT_EVENT},
      {"the score leaves the continuous channel", MT_CONTINUOUS, {5000}, MT_CONTINUOUS},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Ground();
    // The event and continuous channels need files here. An event channel without music goes back
    // to light by itself, which would hide whether the score had left it alone.
    Holder([](CMusicHolder &mh) {
      mh.m_afnMusic[MT_EVENT] = CTFileName("Music\\Long.ogg");
      mh.m_afnMusic[MT_CONTINUOUS] = CTFileName("Music\\Ambient.ogg");
    });
    std::vector<CEnemyBase *> apen;
    for (size_t i = 0; i < c.afScores.size(); i++) apen.push_back(Quiet(c.afScores[i], FLOAT3D(5.0f + 2 * i, 0, 5)));
    // Set after the enemies are made and just before they join the fight, so that no pass during
    // their start can weigh an empty fight and change the channel under test.
    m_pmh->m_mtCurrentMusic = c.mtBefore;
    for (CEnemyBase *pen : apen) pen->AddToFuss();
    Pass();
    EXPECT_EQ(m_pmh->m_mtCurrentMusic, c.mtAfter);
  }
}

TEST_F(MusicHolderTest, KillScoresAreSummedWithTheFractionsDroppedAtEachAddition) {
  // The running sum is cut to a whole number after each enemy: 1.5 gives 1, then 1 + 1.5 = 2.5
  // gives 2, not 3. Three times 0.9 stays 0, and -2.5 is cut towards zero to -2, so adding 1 gives
  // -1.
  struct Case {
    std::vector<FLOAT> afScores;
    INDEX iScore;
  } acase[] = {
      {{}, 0}, {{1.5f, 1.5f}, 2}, {{0.9f, 0.9f, 0.9f}, 0}, {{-5, 10}, 5}, {{-2.5f, 1}, -1}, {{100, 250.75f}, 350},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(::testing::PrintToString(c.afScores));
    NewWorld();
    Ground();
    Holder();
    for (size_t i = 0; i < c.afScores.size(); i++) Quiet(c.afScores[i], FLOAT3D(5.0f + 2 * i, 0, 5))->AddToFuss();
    EXPECT_EQ(m_pmh->FussScore(), c.iScore);
  }
}

TEST_F(MusicHolderTest, EnemiesQuietForTenSecondsLeaveTheFightAndItsScore) {
  // The limit is 10 s. The times keep clear of it on both sides, because ageing is looked at only
  // on a pass and the pass below has already used 0.1 s.
  struct Case {
    TIME tmQuiet;
    bool bStays;
  } acase[] = {{9.5, true}, {10.3, false}};
  for (const Case &c : acase) {
    SCOPED_TRACE(c.tmQuiet);
    NewWorld();
    Ground();
    Holder();
    CEnemyBase *pen = Quiet(150);
    pen->AddToFuss();
    Pass();
    ASSERT_EQ(m_pmh->m_mtCurrentMusic, MT_MEDIUM);
    // Rounded, not cast, since a quotient such as 9.5 / 0.05 may come out a hair below 190 and a
    // cast would then lose a tick.
    Ticks((INDEX)std::lround(c.tmQuiet / CTimer::TickQuantum));
    EXPECT_EQ(m_pmh->m_cenFussMakers.size(), c.bStays ? 1u : 0u);
    // Leaving the list must also clear the enemy's link to the holder, so both sides are checked.
    EXPECT_EQ(pen->m_penMainMusicHolder == m_pmh, c.bStays);
    EXPECT_EQ(m_pmh->m_mtCurrentMusic, c.bStays ? MT_MEDIUM : MT_LIGHT);
  }
}

// ---- the music

TEST_F(MusicHolderTest, LevelStartsWithTheLightMusicAtFullAndTheOthersWaitingSilent) {
  Holder([](CMusicHolder &mh) { mh.m_afVolume[MT_LIGHT] = 0.8f; });
  EXPECT_EQ(m_pmh->m_mtCurrentMusic, MT_LIGHT);
  EXPECT_EQ(m_pmh->m_aiSubChannel[MT_LIGHT], 0);
  CSoundObject &soLight = m_pmh->Sound(MT_LIGHT, 0);
  EXPECT_TRUE(soLight.IsPlaying());
  EXPECT_FALSE(soLight.IsPaused());
  EXPECT_EQ(soLight.so_fnmSound, "Music\\Light.ogg");
  // SOF_PLAYING is masked out because it is state and not a setting. The loop flag matters: light
  // music has to go on until something fades it out.
  EXPECT_EQ(soLight.so_ulFlags & ~(ULONG)SOF_PLAYING, (ULONG)(SOF_MUSIC | SOF_NONGAME | SOF_LOOP));
  EXPECT_FLOAT_EQ(m_pmh->Fade(MT_LIGHT, 0), 1.0f);
  EXPECT_FLOAT_EQ(Heard(MT_LIGHT, 0), 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(soLight.so_fRightVolume, 0.8f * 0.25f);
  for (INDEX c : {MT_MEDIUM, MT_HEAVY}) {
    SCOPED_TRACE(c);
    // Started but paused, at the lowest fade of 0.02. With a channel volume of 1 that is heard as
    // 0.02 * 0.25 = 0.005.
    CSoundObject &so = m_pmh->Sound(c, 0);
    EXPECT_TRUE(so.IsPlaying());
    EXPECT_TRUE(so.IsPaused());
    EXPECT_FLOAT_EQ(m_pmh->Fade(c, 0), 0.02f);
    EXPECT_FLOAT_EQ(Heard(c, 0), 0.005f);
  }
  // Channels without music play nothing.
  EXPECT_FALSE(m_pmh->Sound(MT_EVENT, 0).IsPlaying());
  EXPECT_FALSE(m_pmh->Sound(MT_EVENT, 1).IsPlaying());
}

TEST_F(MusicHolderTest, NewMusicOnTheCurrentChannelCrossFadesWithTheOld) {
  Holder();
  Change(MT_LIGHT, "Music\\Light2.ogg", 0.5f, FALSE);
  ASSERT_EQ(m_pmh->m_aiSubChannel[MT_LIGHT], 1);
  EXPECT_EQ(m_pmh->Sound(MT_LIGHT, 1).so_fnmSound, "Music\\Light2.ogg");
  EXPECT_FALSE(m_pmh->Sound(MT_LIGHT, 1).IsPaused());
  // Light fades over 2 s, measured in ticks: one step per pass.
  const double dExp = CTimer::TickQuantum / 2.0;
  // Fades are geometric: each step multiplies by 49^(0.05 / 2), about 1.102, so 0.02 becomes about
  // 0.022 while the old piece drops from 1 to about 0.907. Forty steps make the full factor of 49,
  // from 0.02 to 0.98.
  const FLOAT fUp = (FLOAT)(0.02f * std::pow((double)0.98f / (double)0.02f, dExp));
  const FLOAT fDown = (FLOAT)(1.0f * std::pow((double)0.02f / (double)0.98f, dExp));
  EXPECT_FLOAT_EQ(m_pmh->Fade(MT_LIGHT, 1), fUp);
  EXPECT_FLOAT_EQ(m_pmh->Fade(MT_LIGHT, 0), fDown);
  // The new volume of 0.5 belongs to the channel, not to the piece, so it also applies at once to
  // the old piece on sub-channel 0.
  EXPECT_FLOAT_EQ(Heard(MT_LIGHT, 1), fUp * 0.5f * 0.25f);
  EXPECT_FLOAT_EQ(Heard(MT_LIGHT, 0), fDown * 0.5f * 0.25f);
  // T / q passes bring the new piece up and the old one down, and then the old one pauses.
  for (INDEX i = 0; i < 41; i++) Pass();
  EXPECT_GE(m_pmh->Fade(MT_LIGHT, 1), 0.98f);
  EXPECT_LT(m_pmh->Fade(MT_LIGHT, 0), 0.02f);
  EXPECT_TRUE(m_pmh->Sound(MT_LIGHT, 0).IsPaused());
  EXPECT_FALSE(m_pmh->Sound(MT_LIGHT, 1).IsPaused());
}

TEST_F(MusicHolderTest, AnEventPieceThatEndsReturnsTheMusicToLight) {
  Holder();
  Change(MT_EVENT, "Music\\Fanfare.ogg", 1.0f, TRUE);
  EXPECT_EQ(m_pmh->m_mtCurrentMusic, MT_EVENT);
  // No loop flag, unlike light: the piece must be able to end, as its end is what brings the light
  // music back.
  EXPECT_EQ(m_pmh->Sound(MT_EVENT, 0).so_ulFlags & ~(ULONG)SOF_PLAYING, (ULONG)SOF_MUSIC);
  // The fade time follows the current channel: 0.5 s for the event, and 2 s again once light
  // returns.
  EXPECT_FLOAT_EQ(m_pmh->m_tmFade, 0.5f);
  // The piece lasts 0.5 s (the stand-in sound's length).
  Ticks(14);
  EXPECT_EQ(m_pmh->m_mtCurrentMusic, MT_LIGHT);
  EXPECT_FLOAT_EQ(m_pmh->m_tmFade, 2.0f);
}

TEST_F(MusicHolderTest, ChangesWithoutAFileOnlySetTheVolumeAndTheChannel) {
  struct Case {
    const char *strName;
    MusicType mt;
    BOOL bForce;
    MusicType mtAfter;
  } acase[] = {
      {"volume only", MT_MEDIUM, FALSE, MT_LIGHT},
      {"to an event channel without music: light at the same pass", MT_EVENT, TRUE, MT_LIGHT},
      {"to a continuous channel without music: silence", MT_CONTINUOUS, TRUE, MT_CONTINUOUS},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Ground();
    Holder();
    // Read before the change. New music would move to the other sub-channel, so an unchanged index
    // shows that nothing new was started.
    const INDEX iSub = m_pmh->m_aiSubChannel[c.mt];
    Change(c.mt, "", 0.3f, c.bForce);
    EXPECT_EQ(m_pmh->m_aiSubChannel[c.mt], iSub);
    EXPECT_FLOAT_EQ(m_pmh->m_afVolume[c.mt], 0.3f);
    EXPECT_EQ(m_pmh->m_mtCurrentMusic, c.mtAfter);
  }
  // The silent level: the light music fades out and pauses.
  for (INDEX i = 0; i < 20; i++) Pass();
  EXPECT_TRUE(m_pmh->Sound(MT_LIGHT, 0).IsPaused());
}

// ---- the tallies

TEST_F(MusicHolderTest, CountsEnemiesOverSpawnersAndSecretsOverTriggers) {
  struct Case {
    const char *strName;
    std::function<void(MusicHolderTest &)> fnPlace;
    INDEX ctEnemies;
    INDEX ctSecrets;
  } acase[] = {
      {"an enemy", [](MusicHolderTest &t) { t.Place("Classes\\TestEnemy.ecl"); }, 1, 0},
      {"a template enemy",
       [](MusicHolderTest &t) { static_cast<CEnemyBase *>(t.Place("Classes\\TestEnemy.ecl"))->m_bTemplate = TRUE; }, 0, 0},
      {"a kamikaze carrier", [](MusicHolderTest &t) { t.Carrier(FALSE); }, 2, 0},
      {"a woman who carries none", [](MusicHolderTest &t) { t.Carrier(FALSE)->m_bKamikazeCarrier = FALSE; }, 1, 0},
      {"a spawner of 5 of a kamikaze carrier", [](MusicHolderTest &t) { t.Spawner(EST_SIMPLE, 5, t.Carrier(TRUE)); }, 10, 0},
      {"a spawner of 3 of an enemy",
       [](MusicHolderTest &t) {
         // The template itself counts for nothing, so the 3 come from the spawner's total alone.
         auto *pen = static_cast<CEnemyBase *>(t.Place("Classes\\TestEnemy.ecl"));
         pen->m_bTemplate = TRUE;
         t.Spawner(EST_RESPAWNER, 3, pen);
       },
       3, 0},
      {"a teleporter spawner", [](MusicHolderTest &t) { t.Spawner(EST_TELEPORTER, 5, t.Carrier(TRUE)); }, 0, 0},
      {"triggers by their score",
       [](MusicHolderTest &t) {
         // Only scores above zero make a trigger a secret: 5 and 0.5 count, 0 and -1 do not.
         for (FLOAT fScore : {0.0f, -1.0f, 5.0f, 0.5f}) static_cast<CTrigger *>(t.Place("Classes\\Trigger.ecl"))->m_fScore = fScore;
       },
       0, 2},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    // Things are placed before the holder starts, so that they are in the world when it takes its
    // tallies.
    c.fnPlace(*this);
    Holder();
    EXPECT_EQ(m_pmh->m_ctEnemiesInWorld, c.ctEnemies);
    EXPECT_EQ(m_pmh->m_ctSecretsInWorld, c.ctSecrets);
  }
}

// ---- the fuss list's references

// An enemy put in the list and then destroyed by a road that does not take it out: the holder keeps
// the entity alive through its reference, skips it and drops it at its next pass.
TEST_F(MusicHolderTest, AnEnemyGoneWithoutLeavingTheListIsDroppedUnread) {
  Holder();
  CEnemyBase *penGone = Quiet(5000);
  CEnemyBase *penStays = Quiet(150, FLOAT3D(9, 0, 5));
  // Added straight to the holder, not through AddToFuss, so the enemy gets no link back and its
  // destruction cannot take it out of the list.
  m_pmh->AddFussMaker(penGone);
  penStays->AddToFuss();
  penGone->Destroy();
  Tick();
  // The destroyed enemy must already be skipped here; if it were still read, the sum would be
  // 5150.
  EXPECT_EQ(m_pmh->FussScore(), 150);
  Pass();
  ASSERT_EQ(m_pmh->m_cenFussMakers.size(), 1u);
  EXPECT_EQ(m_pmh->m_cenFussMakers[0].ep_pen, penStays);
  // Medium shows that the 5000 was not weighed at the pass either, since it alone would have
  // chosen heavy.
  EXPECT_EQ(m_pmh->m_mtCurrentMusic, MT_MEDIUM);
}

// A listed enemy that holds no link to the holder (a copy of a listed one) cannot take itself out;
// ageing takes it out all the same.
TEST_F(MusicHolderTest, AnAgedEntryWithoutALinkBackLeavesTheList) {
  Holder();
  CEnemyBase *pen = Quiet(150);
  // Stamped by hand because AddToFuss is not used here, so that the ten seconds run from now.
  pen->m_tmLastFussTime = (FLOAT)_pTimer->CurrentTick();
  m_pmh->AddFussMaker(pen);
  ASSERT_EQ(pen->m_penMainMusicHolder, nullptr);
  Ticks((INDEX)std::lround(10.3 / CTimer::TickQuantum));
  EXPECT_TRUE(m_pmh->m_cenFussMakers.empty());
  EXPECT_EQ(m_pmh->m_mtCurrentMusic, MT_LIGHT);
}

// ---- the table

// The editor lists the properties in table order: the five music files, then the five volumes.
TEST_F(MusicHolderTest, ItsPropertiesStandInTheOrderOfItsTable) {
  std::vector<ULONG> aulOrder = {1, 2, 3, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 100, 102, 104, 105, 106, 101, 103};
  // The per-sub-channel properties come in pairs, channel by channel: 110, 210, 111, 211 and so
  // on, then 120, 220, 121, 221.
  for (ULONG ulFirst : {110u, 120u}) {
    for (ULONG c = 0; c < 5; c++) aulOrder.insert(aulOrder.end(), {ulFirst + c, ulFirst + 100 + c});
  }
  for (ULONG c = 0; c < 5; c++) aulOrder.push_back(130 + c);
  const CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", "CMusicHolder");
  ASSERT_NE(pdec, nullptr);
  std::vector<ULONG> aulTable;
  // The table's IDs are these numbers plus 222 << 8 = 56832, so 10 stands there as 56842.
  for (INDEX i = 0; i < pdec->dec_ctProperties; i++) aulTable.push_back(pdec->dec_aepProperties[i].ep_ulID - (222u << 8));
  EXPECT_EQ(aulTable, aulOrder);
}

// ---- saving

TEST_F(MusicHolderTest, SavesWhatItLoadsAndPlaysOnAtTheLoadedVolumes) {
  Holder([](CMusicHolder &mh) { mh.m_afVolume[MT_MEDIUM] = 0.6f; });
  Quiet(150)->AddToFuss();
  for (INDEX i = 0; i < 5; i++) Pass();
  ASSERT_EQ(m_pmh->m_mtCurrentMusic, MT_MEDIUM);
  const FLOAT fFade = m_pmh->Fade(MT_MEDIUM, 0);
  CTMemoryStream strm = Save();
  // Copied before the load reads from the stream, to compare with a second save.
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  m_pwo->Load_t(strm);
  // No tick runs between load and save, so any differing byte means that something was not
  // restored as it was written.
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  // The loaded world has its own entities, so the holder is found again by name; the old pointer
  // must not be used after the load.
  m_pmh = static_cast<CMusicHolder *>(m_pwo->EntityWithName(MusicHolderName));
  ASSERT_NE(m_pmh, nullptr);
  EXPECT_EQ(m_pmh->m_mtCurrentMusic, MT_MEDIUM);
  EXPECT_FLOAT_EQ(m_pmh->Fade(MT_MEDIUM, 0), fFade);
  // Checked before the first pass, so the load itself has to set the sound's volume from the saved
  // fade and channel volume.
  EXPECT_FLOAT_EQ(Heard(MT_MEDIUM, 0), fFade * 0.6f * 0.25f);
  EXPECT_EQ(m_pmh->m_cenFussMakers.size(), 1u);
  // With a lost fuss list the score would be 0 and this pass would go back to light.
  Pass();
  EXPECT_EQ(m_pmh->m_mtCurrentMusic, MT_MEDIUM);
}

// ---- the changer

class MusicChangerTest : public MusicHolderTest {
protected:
  // The properties are set before Initialize, which makes the description out of them. The changer
  // then needs a tenth of a second before it hears triggers, so callers run some ticks first.
  CMusicChanger *Changer(const char *strMusic, MusicType mt, FLOAT fVolume, BOOL bForce) {
    auto *pen = static_cast<CMusicChanger *>(Create("Classes\\MusicChanger.ecl"));
    pen->m_fnMusic = CTFileName(strMusic);
    pen->m_mtType = mt;
    pen->m_fVolume = fVolume;
    pen->m_bForceStart = bForce;
    pen->Initialize();
    return pen;
  }
};

TEST_F(MusicChangerTest, DefaultsAndDescription) {
  auto *pen = static_cast<CMusicChanger *>(Create("Classes\\MusicChanger.ecl"));
  EXPECT_EQ(pen->m_mtType, MT_EVENT);
  EXPECT_TRUE(pen->m_bForceStart);
  EXPECT_FLOAT_EQ(pen->m_fVolume, 1.0f);
  pen->m_fnMusic = CTFileName("Music\\Boss\\Fight.ogg");
  pen->m_fVolume = 0.5f;
  pen->Initialize();
  // Channel, file name without folder or extension, and volume.
  EXPECT_EQ(pen->GetDescription(), "event: Fight (0.5)");
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetCollisionFlags(), 0u);
}

TEST_F(MusicChangerTest, EachTriggerChangesTheHoldersMusic) {
  Holder();
  CMusicChanger *pen = Changer("Music\\Boss.ogg", MT_HEAVY, 0.7f, TRUE);
  // Three ticks are 0.15 s, past the tenth of a second in which triggers are lost.
  Ticks(3);
  for (INDEX i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    const INDEX iSub = m_pmh->m_aiSubChannel[MT_HEAVY];
    pen->SendEvent(ETrigger());
    Ticks(2);
    // The second trigger names the same file and still switches sub-channels, so the index goes 0,
    // 1, 0: a change is not skipped because its music is already there.
    EXPECT_EQ(m_pmh->m_aiSubChannel[MT_HEAVY], 1 - iSub);
    EXPECT_EQ(m_pmh->Sound(MT_HEAVY, 1 - iSub).so_fnmSound, "Music\\Boss.ogg");
    EXPECT_FLOAT_EQ(m_pmh->m_afVolume[MT_HEAVY], 0.7f);
    // No fight: force start makes it current only until the pass weighs the score.
    EXPECT_EQ(m_pmh->m_mtCurrentMusic, MT_LIGHT);
  }
}

TEST_F(MusicChangerTest, WithoutAHolderItSaysSoAndGoesOnListening) {
  CMusicChanger *pen = Changer("Music\\Boss.ogg", MT_EVENT, 1.0f, TRUE);
  Ticks(3);
  const size_t iMark = Mark();
  pen->SendEvent(ETrigger());
  Tick();
  pen->SendEvent(ETrigger());
  Tick();
  // Two triggers, two lines: the first failure must not end the listening.
  EXPECT_EQ(Lines(iMark, "No MusicHolder"),
            (std::vector<std::string>(2, "No MusicHolder on this level, cannot change music!\n")));
}

TEST_F(MusicChangerTest, TriggersOfItsFirstTenthOfASecondAreLost) {
  Holder();
  CMusicChanger *pen = Changer("Music\\Boss.ogg", MT_EVENT, 1.0f, TRUE);
  pen->SendEvent(ETrigger());
  Ticks(4);
  // Four ticks are 0.2 s, so a trigger that was only delayed would have shown by now. Both
  // sub-channels are looked at because new music may start on either.
  EXPECT_FALSE(m_pmh->Sound(MT_EVENT, 0).IsPlaying());
  EXPECT_FALSE(m_pmh->Sound(MT_EVENT, 1).IsPlaying());
}

}  // namespace
