// The summoner as a level places it: an arena with its area marker, two teleport markers and a death
// marker, a spawn marker, template enemies of three groups out of the arena, a music holder and Ava. Its
// set-up and dormancy, its damage intake by the summoning table, the fuss of its arena, its summonings,
// its teleport, its death and the staff emitter through a save.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Bosses/Summoner.h>
#include <Vorlund/Enemies/Bosses/SummonerMarker.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Projectiles/SpawnerProjectile.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

using S = CSummoner;
constexpr FLOAT fMax = 15000.0f;
constexpr INDEX ctSetUp = 2;  // the tick before the set-up check, and one more

struct SummonerSpec {
  std::string strLinks = "  \"Sum. Control Area\" = @\"Arena\"\n  \"Sum. Teleport marker\" = @\"Tele 0\"\n"
                         "  \"Sum. Death marker\" = @\"Death\"\n  \"Sum. Enemy spawn marker\" = @\"Spawn\"\n";
  std::string strTemplates = "  \"Sum. Group01 Template01\" = @\"T1\"\n  \"Sum. Group02 Template01\" = @\"T2\"\n"
                             "  \"Sum. Group03 Template01\" = @\"T3\"\n";
  std::string strTeleTarget = "";  // the last teleport marker's target
  FLOAT fTeleRange = 0.0f;
  FLOAT3D vAva = FLOAT3D(0, 0, -50);  // in front of it
};

class SummonerBossTest : public EnemyTest {
protected:
  static std::string At(const FLOAT3D &v) {
    return "  at (" + std::to_string(v(1)) + ", " + std::to_string(v(2)) + ", " + std::to_string(v(3)) + ")\n";
  }
  S *Summoner(const SummonerSpec &ss = {}) {
    std::string str = "entity \"Classes\\AreaMarker.ecl\"\n  \"Name\" = \"Arena\"\n"
                      "  \"Area box\" = (-60, -5, -60)-(60, 40, 60)\n  at (0, 0, 0)\nend\n";
    str += "entity \"Classes\\SummonerMarker.ecl\"\n  \"Name\" = \"Tele 0\"\n  \"Target\" = @\"Tele 1\"\n  \"Marker Range\" = " +
           std::to_string(ss.fTeleRange) + "\n" + At(FLOAT3D(20, 0, -20)) + "end\n";
    str += "entity \"Classes\\SummonerMarker.ecl\"\n  \"Name\" = \"Tele 1\"\n" + ss.strTeleTarget + "  \"Marker Range\" = " +
           std::to_string(ss.fTeleRange) + "\n" + At(FLOAT3D(-20, 0, -20)) + "end\n";
    str += "entity \"Classes\\SummonerMarker.ecl\"\n  \"Name\" = \"Death\"\n" + At(FLOAT3D(0, 0, -30)) + "end\n";
    str += "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"Spawn\"\n" + At(FLOAT3D(0, 0, -10)) + "end\n";
    for (INDEX i = 1; i <= 4; i++) {
      str += "entity \"Classes\\TestEnemy.ecl\"\n  \"Name\" = \"T" + std::to_string(i) + "\"\n  \"Template\" = true\n" +
             At(FLOAT3D(150.0f + 5 * i, 0, 150)) + "end\n";
    }
    str += "entity \"Classes\\MusicHolder.ecl\"\n" + At(FLOAT3D(100, 0, 100)) + "end\n";
    str += "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Blow\"\n" + At(FLOAT3D(90, 0, 90)) + "end\n";
    str += "entity \"Classes\\PlayerMarker.ecl\"\n" + At(ss.vAva) + "end\n";
    str += "entity \"Classes\\Summoner.ecl\"\n  \"Name\" = \"Summoner\"\n" + ss.strLinks + ss.strTemplates + At(FLOAT3D(0, 0, 0)) +
           "end\n";
    Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-200, -1, -200)-(200, 0, 200)\n"
          "  sector (-200, -10, -200)-(200, 60, 200)\nend\n" + str);
    m_pplAva = JoinLive(0, "Ava", CPlacement3D(ss.vAva, ANGLE3D(0, 0, 0)));
    Ticks(ctSetUp);
    return Live();
  }
  S *Live() {
    S *pen = nullptr;
    m_pwo->ForEachEntity([&](CEntity *penAny) {
      if (vl::OfClass<S>(penAny) != nullptr && !penAny->IsDeleted()) pen = vl::OfClass<S>(penAny);
    });
    return pen;
  }
  // Triggered and through its appearance: in its loop, under the common enemy's.
  S *Fighting(const SummonerSpec &ss = {}) {
    S *pen = Summoner(ss);
    EXPECT_NE(pen, nullptr);
    if (pen == nullptr) return nullptr;
    pen->SendEvent(ETrigger());
    TicksUntil([&] { return InState(pen, S::stLoopWait) == TRUE; }, 60);
    EXPECT_TRUE(InState(pen, S::stLoopWait));
    return pen;
  }
  CEnemyBase *Template(INDEX i) { return vl::DerivedOf<CEnemyBase>(Named(("T" + std::to_string(i)).c_str())); }
  CMusicHolder *Music() { return vl::OfClass<CMusicHolder>(Named(vl::names::MusicHolder)); }
  void Hit(S *pen, FLOAT fAmount, INDEX dmtType = DMT_BULLET, CEntity *penInflictor = nullptr) {
    Damage(pen, penInflictor != nullptr ? penInflictor : m_pplAva, fAmount, dmtType);
  }
  // Spawner projectiles launched from a mark on, and the templates they carry.
  std::vector<CSpawnerProjectile *> Launched(size_t iFrom) {
    std::vector<CSpawnerProjectile *> apen;
    const auto &ae = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < ae.size(); i++) {
      if (ae[i].strClass != "CSpawnerProjectile") continue;
      if (auto *pen = vl::OfClass<CSpawnerProjectile>(m_pwo->EntityFromID(ae[i].slID))) apen.push_back(pen);
    }
    return apen;
  }
  size_t CreatedMark() const { return _pRecorder->rec_aeCreated.size(); }
  // A live enemy of the arena, not a template, with a score.
  CEnemyBase *ArenaEnemy(const FLOAT3D &vPos, FLOAT fScore) {
    CEnemyBase *pen = StartedEnemy(vPos);
    pen->m_iScore = fScore;
    return pen;
  }
  CPlayer *m_pplAva = nullptr;
};

// ---- set-up and dormancy

struct SetUpCase {
  const char *strName;
  std::string strLinks;
  std::string strTemplates;
  const char *strWarning;
};
class SummonerSetUp : public SummonerBossTest, public ::testing::WithParamInterface<SetUpCase> {};

// The checks run in order: the first one failing is warned of and the summoner goes.
TEST_P(SummonerSetUp, TheFirstMissingPieceIsWarnedOfAndTheSummonerGoes) {
  const SetUpCase &sc = GetParam();
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  SummonerSpec ss;
  ss.strLinks = sc.strLinks;
  if (!sc.strTemplates.empty() || std::string(sc.strName) == "NoTemplates") ss.strTemplates = sc.strTemplates;
  EXPECT_EQ(Summoner(ss), nullptr);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
  EXPECT_EQ(std::string(_pRecorder->rec_astrWarnings.back().c_str()), sc.strWarning);
}
const std::string strArea = "  \"Sum. Control Area\" = @\"Arena\"\n";
const std::string strTele = "  \"Sum. Teleport marker\" = @\"Tele 0\"\n";
const std::string strDeath = "  \"Sum. Death marker\" = @\"Death\"\n";
const std::string strSpawn = "  \"Sum. Enemy spawn marker\" = @\"Spawn\"\n";
INSTANTIATE_TEST_SUITE_P(
    Pieces, SummonerSetUp,
    ::testing::Values(
        SetUpCase{"Nothing", "", "", "No valid Spawn Marker for Summoner boss! Destroying boss...\n"},
        SetUpCase{"NoTeleport", strSpawn + strDeath + strArea, "", "No valid Teleport Marker for Summoner boss! Destroying boss...\n"},
        SetUpCase{"NoDeath", strSpawn + strTele + strArea, "", "No valid Death Marker for Summoner boss! Destroying boss...\n"},
        SetUpCase{"NoArea", strSpawn + strTele + strDeath, "", "No valid Area Marker for Summoner boss! Destroying boss...\n"},
        SetUpCase{"NoTemplates", strSpawn + strTele + strDeath + strArea,
                  "  \"Sum. Group01 Template01\" = @\"T1\"\n  \"Sum. Group02 Template01\" = @\"T2\"\n",
                  "At least one template in each group required! Destroying boss...\n"}),
    EnemyCaseName<SetUpCase>);

// Never triggered, it stays unseen, intangible and unhurt; the trigger shows it and starts its loop.
TEST_F(SummonerBossTest, DormantItIsUnseenAndUnhurtUntilTheTrigger) {
  S *pen = Summoner();
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_iSpawnMarkers, 1);
  EXPECT_EQ(pen->m_iTeleportMarkers, 2);
  EXPECT_FLOAT_EQ(pen->m_fCurrentMaxFuss, 10000.0f);
  Hit(pen, 500);
  Ticks(20);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fMax);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_TRUE(InState(pen, S::stDormant));
  pen->SendEvent(ETrigger());
  Tick();
  EXPECT_EQ(pen->GetRenderType(), RT_MODEL);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_MODEL);
  EXPECT_FALSE(pen->m_bImmaterial);
  const INDEX ct = TicksUntil([&] { return InState(pen, S::stLoopWait) == TRUE; }, 60);
  EXPECT_GT(ct, 0);
}

// A teleport chain that comes back to its first marker is counted once round, with a warning.
TEST_F(SummonerBossTest, AChainThatLoopsBackEndsWhereItComesBack) {
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  SummonerSpec ss;
  ss.strTeleTarget = "  \"Target\" = @\"Tele 0\"\n";
  S *pen = Summoner(ss);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_iTeleportMarkers, 2);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
  EXPECT_NE(std::string(_pRecorder->rec_astrWarnings.back().c_str()).find("'Tele 0'"), std::string::npos);
}

// ---- damage

struct DamageCase {
  const char *strName;
  FLOAT fHealth;  // before the hit, a share of the maximum
  FLOAT fAmount;
  INDEX dmtType;
  BOOL bByAva;    // else by a template enemy
  FLOAT fTaken;
  INDEX iStep;    // the row after the hit, from 0
};
class SummonerDamage : public SummonerBossTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SummonerDamage, OnlyPlayersHurtItAndTheRowFollowsTheLowestThresholdCrossed) {
  const DamageCase &dc = GetParam();
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  pen->SetHealth(dc.fHealth * fMax);
  pen->m_fDamageSinceSummon = 0;
  Hit(pen, dc.fAmount, dc.dmtType, dc.bByAva ? (CEntity *)m_pplAva : Template(1));
  EXPECT_NEAR(pen->GetHealth(), dc.fHealth * fMax - dc.fTaken, 0.5f);
  EXPECT_NEAR(pen->m_fDamageSinceSummon, dc.fTaken, 0.5f);
  EXPECT_EQ(pen->m_iSummonStep, dc.iStep);
}
INSTANTIATE_TEST_SUITE_P(
    Hits, SummonerDamage,
    ::testing::Values(
        DamageCase{.strName = "From95To45ChoosesRow3", .fHealth = 0.95f, .fAmount = 0.5f * fMax, .dmtType = DMT_BULLET,
                   .bByAva = TRUE, .fTaken = 0.5f * fMax, .iStep = 3},
        DamageCase{.strName = "EndingOnAThresholdChoosesNone", .fHealth = 1.0f, .fAmount = 0.1f * fMax, .dmtType = DMT_BULLET,
                   .bByAva = TRUE, .fTaken = 0.1f * fMax, .iStep = 0},
        DamageCase{.strName = "CannonBallHalved", .fHealth = 1.0f, .fAmount = 100, .dmtType = DMT_CANNONBALL, .bByAva = TRUE,
                   .fTaken = 50, .iStep = 0},
        DamageCase{.strName = "TelefragIgnored", .fHealth = 1.0f, .fAmount = 100, .dmtType = DMT_TELEFRAG, .bByAva = TRUE,
                   .fTaken = 0, .iStep = 0},
        DamageCase{.strName = "AnEnemysHitIgnored", .fHealth = 1.0f, .fAmount = 100, .dmtType = DMT_BULLET, .bByAva = FALSE,
                   .fTaken = 0, .iStep = 0}),
    EnemyCaseName<DamageCase>);

// A hit without an inflictor is no player's; nor does it hurt it while immaterial.
TEST_F(SummonerBossTest, NoInflictorAndImmaterialHitsChangeNothing) {
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  pen->ReceiveDamage(nullptr, DMT_BULLET, 500, Pos(pen), FLOAT3D(0, 0, -1));
  pen->m_bImmaterial = TRUE;
  Hit(pen, 500);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fMax);
  EXPECT_FLOAT_EQ(pen->m_fDamageSinceSummon, 0.0f);
  pen->m_bImmaterial = FALSE;
  // The limit follows the health: 35000 at half, 60000 at none.
  Hit(pen, fMax / 2);
  EXPECT_NEAR(pen->m_fCurrentMaxFuss, 35000.0f, 1.0f);
}

// ---- the fuss

TEST_F(SummonerBossTest, FussFactorWeighsManyEnemiesMore) {
  EXPECT_FLOAT_EQ(S::FussFactor(1), 1.0f);
  EXPECT_NEAR(S::FussFactor(2), 1.0298f, 1e-4);
  EXPECT_NEAR(S::FussFactor(5), 1.448f, 1e-3);
  EXPECT_NEAR(S::FussFactor(10), 4.15f, 1e-2);
}

// Ten live enemies of score 1000 in the arena make about 41500, past the limit at full health; templates
// and the dead do not count.
TEST_F(SummonerBossTest, TenEnemiesInTheArenaStopTheFullSummoning) {
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  for (INDEX i = 0; i < 10; i++) ArenaEnemy(FLOAT3D(-30.0f + 6 * i, 0, 30), 1000);
  ArenaEnemy(FLOAT3D(0, 0, 80), 1000);  // outside the box
  pen->UpdateFussStatus();
  EXPECT_NEAR(pen->m_fFuss, 41500.0f, 100.0f);
  EXPECT_FALSE(pen->m_bFullSummon);
}

// ---- summoning

// Row 0 with an empty arena and templates of 5000: the first gives 5000, the second passes the limit, so
// two of group 1 leave, each counted into Ava's totals and the music holder's count.
TEST_F(SummonerBossTest, AFullSummoningStopsAGroupPastTheLimit) {
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  for (INDEX i = 1; i <= 3; i++) Template(i)->m_iScore = 5000;
  const INDEX iKills = m_pplAva->m_psLevelTotal.ps_iKills, iGameKills = m_pplAva->m_psGameTotal.ps_iKills;
  const INDEX ctMusic = Music()->m_ctEnemiesInWorld;
  const size_t iCreated = CreatedMark();
  pen->FullSummoning();
  const std::vector<CSpawnerProjectile *> apen = Launched(iCreated);
  ASSERT_EQ(apen.size(), 2u);
  for (CSpawnerProjectile *penShot : apen) EXPECT_EQ(penShot->m_penTemplate.ep_pen, Template(1));
  EXPECT_EQ(m_pplAva->m_psLevelTotal.ps_iKills, iKills + 2);
  EXPECT_EQ(m_pplAva->m_psGameTotal.ps_iKills, iGameKills + 2);
  EXPECT_EQ(Music()->m_ctEnemiesInWorld, ctMusic + 2);
  EXPECT_FLOAT_EQ(pen->m_fDamageSinceSummon, 0.0f);
}

// A group whose minimum is above 0 sends one even past the limit; a group of 0-0 sends none.
TEST_F(SummonerBossTest, EveryGroupDrawnAboveNoneSendsOneAtLeast) {
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  for (INDEX i = 1; i <= 3; i++) Template(i)->m_iScore = 50000;
  pen->m_iSummonStep = 3;  // 1-3, 3-5, 1-1
  const size_t iCreated = CreatedMark();
  pen->FullSummoning();
  const std::vector<CSpawnerProjectile *> apen = Launched(iCreated);
  ASSERT_EQ(apen.size(), 3u);
  for (INDEX g = 0; g < 3; g++) EXPECT_EQ(apen[(size_t)g]->m_penTemplate.ep_pen, Template(g + 1));
  pen->m_iSummonStep = 0;  // 4-7, 0-0, 0-0
  const size_t iAgain = CreatedMark();
  pen->FullSummoning();
  EXPECT_EQ(Launched(iAgain).size(), 1u);
}

struct SmallCase {
  const char *strName;
  INDEX iStep;
  INDEX ctArena;
  size_t ctLaunched;
  INDEX iTemplate;
};
class SummonerSmall : public SummonerBossTest, public ::testing::WithParamInterface<SmallCase> {};

// The highest group of the row, as many as fill the arena toward six; late rows count as more.
TEST_P(SummonerSmall, ASmallSummoningFillsTheArenaTowardSix) {
  const SmallCase &sc = GetParam();
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  for (INDEX i = 0; i < sc.ctArena; i++) ArenaEnemy(FLOAT3D(-30.0f + 6 * i, 0, 30), 100);
  pen->m_iSummonStep = sc.iStep;
  const size_t iCreated = CreatedMark();
  pen->SmallSummoning();
  const std::vector<CSpawnerProjectile *> apen = Launched(iCreated);
  ASSERT_EQ(apen.size(), sc.ctLaunched);
  for (CSpawnerProjectile *penShot : apen) EXPECT_EQ(penShot->m_penTemplate.ep_pen, Template(sc.iTemplate));
}
INSTANTIATE_TEST_SUITE_P(Rows, SummonerSmall,
                         ::testing::Values(SmallCase{"Row0EmptyArena", 0, 0, 3, 1}, SmallCase{"Row5SevenEnemies", 5, 7, 1, 3},
                                           SmallCase{"Row1TwoEnemies", 1, 2, 2, 2}),
                         EnemyCaseName<SmallCase>);

// The r-th filled slot: with slots 2 and 4 filled, a draw of 1 gives slot 4.
TEST_F(SummonerBossTest, ATemplateIsChosenAmongTheFilledSlots) {
  SummonerSpec ss;
  ss.strTemplates = "  \"Sum. Group01 Template02\" = @\"T1\"\n  \"Sum. Group01 Template04\" = @\"T4\"\n"
                    "  \"Sum. Group02 Template01\" = @\"T2\"\n  \"Sum. Group03 Template01\" = @\"T3\"\n";
  S *pen = Summoner(ss);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_iGroup01Count, 2);
  std::vector<CEntity *> apenChosen;
  for (INDEX i = 0; i < 20; i++) apenChosen.push_back(pen->ChooseTemplate(0));
  EXPECT_NE(std::find(apenChosen.begin(), apenChosen.end(), Template(4)), apenChosen.end());
  EXPECT_NE(std::find(apenChosen.begin(), apenChosen.end(), Template(1)), apenChosen.end());
  for (CEntity *penChosen : apenChosen) EXPECT_TRUE(penChosen == Template(1) || penChosen == Template(4));
}

// Once it summoned, Fire returns at once until it reappears: no sound, no launch.
TEST_F(SummonerBossTest, ASummoningSinceTheTeleportMakesFireReturnAtOnce) {
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  pen->m_bSummonedSinceTeleport = TRUE;
  const size_t iCreated = CreatedMark(), iSounds = SoundMark();
  pen->Call(S::stFire, TRUE, EVoid());
  Tick();
  EXPECT_TRUE(Launched(iCreated).empty());
  for (size_t i = iSounds; i < _pRecorder->rec_asSounds.size(); i++) {
    EXPECT_NE(_pRecorder->rec_asSounds[i].slOwner, (SLONG)pen->en_ulID) << _pRecorder->rec_asSounds[i].strFile.c_str();
  }
}

// ---- the fight, the teleport

// A player standing on every destination does not stop it: after ten draws it takes the last and
// telefrags whoever stands there.
TEST_F(SummonerBossTest, AnOccupiedDestinationIsTakenAfterTenDraws) {
  S *pen = Fighting({.vAva = FLOAT3D(20, 0, -20)});
  ASSERT_NE(pen, nullptr);
  pen->m_iTeleportMarkers = 1;  // only Tele 0, where Ava stands
  m_pplAva->Teleport(CPlacement3D(FLOAT3D(20, 0.05f, -20), ANGLE3D(0, 0, 0)), FALSE);
  EXPECT_FALSE(S::AllPlayersFartherThan(FLOAT3D(20, 0.05f, -20), 1.0f));
  const FLOAT3D v = pen->TeleportDestination();
  EXPECT_NEAR((v - FLOAT3D(20, 0.05f, -20)).Length(), 0.0f, 1e-3);
}

// Seen, it summons in full into its empty arena; a teleport follows within 3 to 4 s of the summoning's
// end: hidden 4 to 6 s, it appears within its marker's range, 0.05 above it, facing Ava, ready to summon
// again.
TEST_F(SummonerBossTest, ASummoningIsFollowedByATeleportWithinTheMarkersRange) {
  S *pen = Fighting({.fTeleRange = 2.0f});
  ASSERT_NE(pen, nullptr);
  const size_t iMark = CreatedMark();
  ASSERT_GT(TicksUntil([&] { return !Launched(iMark).empty(); }, 200), 0);
  ASSERT_GT(TicksUntil([&] { return pen->m_bSummonedSinceTeleport == TRUE; }, 100), 0);
  const INDEX iSummoned = _pTimer->tm_iTick;
  ASSERT_GT(TicksUntil([&] { return InState(pen, S::stWaitHidden) == TRUE; }, 200), 0);
  EXPECT_EQ(pen->GetCollisionFlags(), ECF_IMMATERIAL);
  const INDEX iHidden = _pTimer->tm_iTick;
  const FLOAT3D vHidden = pen->GetPlacement().pl_PositionVector;
  EXPECT_GE((iHidden - iSummoned) * CTimer::TickQuantum, 3.0);
  const size_t iTeleports = _pRecorder->rec_atTeleports.size();
  ASSERT_GT(TicksUntil([&] { return !InState(pen, S::stWaitHidden); }, 200), 0);
  const TIME tmHidden = (_pTimer->tm_iTick - iHidden) * CTimer::TickQuantum;
  EXPECT_GE(tmHidden, 4.0 - CTimer::TickQuantum);
  EXPECT_LE(tmHidden, 6.0 + CTimer::TickQuantum);
  // Intangible, it hung where it vanished.
  ASSERT_EQ(_pRecorder->rec_atTeleports.size(), iTeleports + 1);
  const CRecordedTeleport &rt = _pRecorder->rec_atTeleports.back();
  EXPECT_EQ(rt.slID, (SLONG)pen->en_ulID);
  EXPECT_NEAR(vHidden(2), 0.0f, 1e-3);
  const FLOAT3D vArrived = rt.vPosition;
  const FLOAT fEast = (vArrived - FLOAT3D(20, 0.05f, -20)).Length(), fWest = (vArrived - FLOAT3D(-20, 0.05f, -20)).Length();
  EXPECT_LE(std::min(fEast, fWest), 2.0f + 1e-3f) << vArrived(1) << " " << vArrived(3);
  EXPECT_NEAR(vArrived(2), 0.05f, 1e-4);
  EXPECT_FALSE(pen->m_bSummonedSinceTeleport);
  EXPECT_EQ(pen->GetCollisionFlags(), ECF_MODEL);
  // Facing Ava, who stands in front of the arena.
  const FLOAT3D vToAva = (m_pplAva->GetPlacement().pl_PositionVector - vArrived).Normalize();
  EXPECT_GT(pen->Facing() % vToAva, 0.99f);
  // Back in the common enemy's loop once it has appeared.
  // Appeared, the common enemy's loop comes back over its wait and it summons anew.
  ASSERT_GT(TicksUntil([&] { return InState(pen, S::stWaitFullSummon) || InState(pen, S::stWaitAfterLaugh); }, 120), 0);
  EXPECT_TRUE(InState(pen, S::stLoopWait));
}

// ---- death

// A killing hit: the arena's enemy dies at once, the spawner projectile in flight inside the arena
// bursts and leaves the totals, the one outside lands; 4 s of last words, the teleport to the death
// marker, the body's star explosion, nineteen shrinking blasts, 12 s, and the common enemy's death
// credits Ava once.
TEST_F(SummonerBossTest, ItsDeathClearsTheArenaAndEndsInNineteenExplosions) {
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  CEnemyBase *penFighter = ArenaEnemy(FLOAT3D(10, 0, 10), 100);
  CMusicHolder *pmh = Music();
  ASSERT_NE(pmh, nullptr);
  const INDEX ctKills = m_pplAva->m_psLevelTotal.ps_iKills, ctInWorld = pmh->m_ctEnemiesInWorld;
  const size_t iMark = CreatedMark();
  pen->LaunchOne(0, pmh);
  pen->LaunchOne(0, pmh);
  std::vector<CSpawnerProjectile *> apen = Launched(iMark);
  ASSERT_EQ(apen.size(), 2u);
  CSpawnerProjectile *penInside = apen[0];
  const CEntityPointer penOutside = apen[1];
  penOutside->Teleport(CPlacement3D(FLOAT3D(120, 30, 120), ANGLE3D(0, 0, 0)), FALSE);
  EXPECT_EQ(m_pplAva->m_psLevelTotal.ps_iKills, ctKills + 2);
  EXPECT_EQ(pmh->m_ctEnemiesInWorld, ctInWorld + 2);
  const FLOAT3D vInside = penInside->GetPlacement().pl_PositionVector;

  const size_t iEvents = EventMark(), iConsole = _pRecorder->rec_astrConsole.size();
  Hit(pen, 20000.0f);
  ASSERT_TRUE(InState(pen, S::stWaitLastWords));
  EXPECT_TRUE(pen->m_bDying);
  EXPECT_EQ(pen->m_penKillerPlayer, m_pplAva);
  ASSERT_EQ(EventsFrom(iEvents, penFighter, EDeath::Code).size(), 1u);
  EXPECT_TRUE(penInside->IsDeleted());
  EXPECT_FALSE(penOutside->IsDeleted());
  EXPECT_EQ(m_pplAva->m_psLevelTotal.ps_iKills, ctKills + 1);
  EXPECT_EQ(pmh->m_ctEnemiesInWorld, ctInWorld + 1);
  Tick();
  // The fighter's death is Ava's; the summoner's own comes at the end.
  const INDEX iAvaScore = m_pplAva->m_psLevelStats.ps_iScore;
  const std::vector<SeenEffect> aseBurst = Effects(iConsole);
  ASSERT_FALSE(aseBurst.empty());
  EXPECT_EQ(aseBurst[0].se_iType, BEF_CANNON);
  EXPECT_NEAR((aseBurst[0].se_vPos - vInside).Length(), 0.0f, 1e-3);
  EXPECT_EQ(aseBurst[0].se_vStretch, FLOAT3D(2, 2, 2));

  // The last words, then the death teleport.
  const INDEX iDied = _pTimer->tm_iTick;
  ASSERT_GT(TicksUntil([&] { return InState(pen, S::stTeleportToDeathMarker) || InState(pen, S::stWaitDeathDisappear); }, 120), 0);
  EXPECT_NEAR((_pTimer->tm_iTick - iDied) * CTimer::TickQuantum, 4.0, 2 * CTimer::TickQuantum);
  const size_t iTeleports = _pRecorder->rec_atTeleports.size();
  ASSERT_GT(TicksUntil([&] { return InState(pen, S::stWaitBuildUp) == TRUE; }, 200), 0);
  ASSERT_GT(_pRecorder->rec_atTeleports.size(), iTeleports);
  EXPECT_NEAR((_pRecorder->rec_atTeleports[iTeleports].vPosition - FLOAT3D(0, 0, -30)).Length(), 0.0f, 1e-3);

  // The body's star explosion and the countdown of blasts, each smaller than the one before.
  const size_t iFinale = _pRecorder->rec_astrConsole.size();
  ASSERT_GT(TicksUntil([&] { return InState(pen, S::stWaitPostExplosion) == TRUE; }, 400), 0);
  const INDEX iLastBlast = _pTimer->tm_iTick;
  const std::vector<SeenEffect> ase = Effects(iFinale);
  ASSERT_FALSE(ase.empty());
  EXPECT_EQ(ase[0].se_iType, BEF_SUMMONER_STAR_EXPLOSION);
  std::vector<FLOAT> afStretch;
  for (const SeenEffect &se : ase) {
    if (se.se_iType == BEF_CANNON) afStretch.push_back(se.se_vStretch(1));
  }
  ASSERT_EQ(afStretch.size(), 19u);
  for (size_t i = 0; i < afStretch.size(); i++) {
    EXPECT_NEAR(afStretch[i], (19 - (FLOAT)i) * pen->m_fStretch * 0.333f, 1e-3) << i;
  }
  EXPECT_TRUE(pen->m_bExploded);
  EXPECT_EQ(m_pplAva->m_psLevelStats.ps_iScore, iAvaScore);

  // Twelve seconds on, the common enemy's death: its score to Ava, once.
  const INDEX ctAvaKills = m_pplAva->m_psLevelStats.ps_iKills;
  ASSERT_GT(TicksUntil([&] { return m_pplAva->m_psLevelStats.ps_iScore != iAvaScore; }, 300), 0);
  EXPECT_NEAR((_pTimer->tm_iTick - iLastBlast) * CTimer::TickQuantum, 12.0, 2 * CTimer::TickQuantum);
  EXPECT_EQ(m_pplAva->m_psLevelStats.ps_iScore, iAvaScore + 1000000);
  EXPECT_EQ(m_pplAva->m_psLevelStats.ps_iKills, ctAvaKills + 1);
  Ticks(40);
  EXPECT_EQ(m_pplAva->m_psLevelStats.ps_iScore, iAvaScore + 1000000);
  // The projectile outside the arena landed.
  EXPECT_TRUE(penOutside->IsDeleted());
}

// A teleport reminder that comes while it dies is dropped: it neither teleports nor leaves its death.
TEST_F(SummonerBossTest, ATeleportReminderWhileDyingIsDropped) {
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  Hit(pen, 20000.0f);
  ASSERT_TRUE(InState(pen, S::stWaitLastWords));
  {
    CWorld::Step step(m_pwo.get());
    EReminder er;
    er.iValue = S::REMINDER_TELEPORT;
    pen->SendEvent(er);
  }
  Ticks(2);
  EXPECT_TRUE(InState(pen, S::stWaitLastWords));
  EXPECT_FALSE(InState(pen, S::stStartTeleport) || InState(pen, S::stWaitDisappear));
}

// Killed while its appearance runs without the common enemy's loop, it dies all the same.
TEST_F(SummonerBossTest, AKillingHitAsItAppearsIsItsDeath) {
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  {
    CWorld::Step step(m_pwo.get());
    EReminder er;
    er.iValue = S::REMINDER_TELEPORT;
    pen->SendEvent(er);
  }
  ASSERT_GT(TicksUntil([&] { return InState(pen, S::stWaitReappear) == TRUE; }, 200), 0);
  EXPECT_FALSE(pen->m_bImmaterial);
  Hit(pen, 20000.0f);
  EXPECT_TRUE(InState(pen, S::stWaitLastWords));
  EXPECT_TRUE(pen->m_bDying);
}

// ---- the staff

// While it stands corporeal the staff adds particles each tick; immaterial, none are added; a save keeps
// them.
TEST_F(SummonerBossTest, TheStaffsParticlesComeWhileCorporealAndGoThroughASave) {
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_emEmiter.em_iType, ET_SUMMONER_STAFF);
  for (INDEX i = 0; i < 3; i++) {
    pen->RenderParticles();
    Tick();
  }
  const INDEX ct = pen->m_emEmiter.Count();
  EXPECT_GE(ct, 6);
  pen->m_bImmaterial = TRUE;
  Tick();
  pen->RenderParticles();
  EXPECT_LE(pen->m_emEmiter.Count(), ct);
  pen->m_bImmaterial = FALSE;
  Tick();
  pen->RenderParticles();
  const INDEX ctSaved = pen->m_emEmiter.Count();
  ASSERT_GT(ctSaved, 0);
  std::vector<CEmittedParticle> aep;
  for (INDEX i = 0; i < ctSaved; i++) aep.push_back(pen->m_emEmiter[i]);
  S *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  ASSERT_EQ(penLoaded->m_emEmiter.Count(), ctSaved);
  for (INDEX i = 0; i < ctSaved; i++) {
    EXPECT_EQ(penLoaded->m_emEmiter[i].ep_vPos, aep[(size_t)i].ep_vPos);
    EXPECT_EQ(penLoaded->m_emEmiter[i].ep_tmBirth, aep[(size_t)i].ep_tmBirth);
  }
}

// The arena check's list keeps its room: once warm, a check allocates nothing more.
TEST_F(SummonerBossTest, TheArenaCheckKeepsItsList) {
  S *pen = Fighting();
  ASSERT_NE(pen, nullptr);
  for (INDEX i = 0; i < 5; i++) ArenaEnemy(FLOAT3D(-30.0f + 6 * i, 0, 30), 100);
  pen->UpdateFussStatus();
  const std::vector<CEntity *> &apen = vl::summoner::ArenaList(0);
  const CEntity *const *ppenData = apen.data();
  const size_t ctCapacity = apen.capacity();
  for (INDEX i = 0; i < 5; i++) pen->UpdateFussStatus();
  EXPECT_EQ(apen.data(), ppenData);
  EXPECT_EQ(apen.capacity(), ctCapacity);
  EXPECT_EQ(ctCapacity % 256, 0u);
}

}  // namespace
