// The proximity mine: who sets it off and from how far, one explosion for all in range, its effects and
// range damage, the events that set it off, arm and disarm it, re-arming after its respawn time, its
// deaf first tenth of a second, and its saves.
#include "PlayerHarness.h"
#include <Vorlund/Projectiles/Mine.h>
#include <ostream>
#include <string>

namespace {

class MineTest : public PlayerTest {
protected:
  // A floor, and a mine at the origin (or where asked) with the properties given as level lines.
  CMine *LevelWithMine(const std::string &strProperties = "", const char *strAt = "(0, 0, 0)") {
    Level(Floor() + "entity \"Classes\\Mine.ecl\"\n  \"Name\" = \"Mine\"\n" + strProperties + "  at " + strAt + "\nend\n");
    return static_cast<CMine *>(Named("Mine"));
  }
  // The effects the mine spawned from a mark on, as the basic effect stand-in prints them.
  std::vector<std::string> Effects(size_t iFrom) const { return Lines(iFrom, "effect "); }
  static std::vector<INDEX> Kinds(const std::vector<std::string> &astr) {
    std::vector<INDEX> ai;
    for (const std::string &str : astr) ai.push_back((INDEX)std::stoi(str.substr(7)));
    return ai;
  }
  std::vector<CRecordedDamage> DamageBy(const CEntity *pen, size_t iFrom = 0) const {
    std::vector<CRecordedDamage> ad;
    const auto &adAll = _pRecorder->rec_adDamage;
    for (size_t i = iFrom; i < adAll.size(); i++) {
      if (adAll[i].slInflictor == (SLONG)pen->en_ulID) ad.push_back(adAll[i]);
    }
    return ad;
  }
  // Runs ticks until the game time reaches the time given.
  void RunUntil(TIME tm) {
    while (_pTimer->CurrentTick() < tm - 1e-4) m_pwo->RunTick();
  }
};

// ---- who sets it off

struct SenseCase {
  const char *strName;
  friend void PrintTo(const SenseCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT3D vPosition;
  BOOL bEnemy;
  BOOL bDead;
  BOOL bExplodes;
};
class MineSenseTest : public MineTest, public ::testing::WithParamInterface<SenseCase> {};

// Whoever's position is at most the sense range (3) away sets it off, alive or dead; the range is round
// the mine, not a box.
TEST_P(MineSenseTest, APlayerOrEnemyWithinItsSenseRangeSetsItOff) {
  const SenseCase &sc = GetParam();
  CMine *penMine = LevelWithMine();
  CLiveEntity *pen;
  if (sc.bEnemy) {
    pen = static_cast<CLiveEntity *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(sc.vPosition, ANGLE3D(0, 0, 0))));
    pen->Initialize();
  } else {
    pen = Join(sc.vPosition);
  }
  if (sc.bDead) {
    pen->SetHealth(0);
    pen->SetFlags(pen->GetFlags() & ~ENF_ALIVE);
  }
  const size_t iMark = Mark();
  Ticks(4);
  EXPECT_EQ(!penMine->m_bArmed, sc.bExplodes);
  EXPECT_EQ(Effects(iMark).empty(), !sc.bExplodes);
}
INSTANTIATE_TEST_SUITE_P(
    Bodies, MineSenseTest,
    ::testing::Values(SenseCase{.strName = "PlayerAtTheRange", .vPosition = FLOAT3D(3, 0, 0), .bEnemy = FALSE,
                                .bDead = FALSE, .bExplodes = TRUE},
                      SenseCase{.strName = "PlayerJustBeyond", .vPosition = FLOAT3D(3.01f, 0, 0), .bEnemy = FALSE,
                                .bDead = FALSE, .bExplodes = FALSE},
                      SenseCase{.strName = "PlayerOnTheDiagonal", .vPosition = FLOAT3D(2.2f, 0, 2.2f), .bEnemy = FALSE,
                                .bDead = FALSE, .bExplodes = FALSE},
                      SenseCase{.strName = "EnemyAtTheRange", .vPosition = FLOAT3D(0, 0, -3), .bEnemy = TRUE,
                                .bDead = FALSE, .bExplodes = TRUE},
                      SenseCase{.strName = "DeadPlayerNear", .vPosition = FLOAT3D(1, 0, 0), .bEnemy = FALSE,
                                .bDead = TRUE, .bExplodes = TRUE},
                      SenseCase{.strName = "DeadEnemyNear", .vPosition = FLOAT3D(0, 0, 1), .bEnemy = TRUE,
                                .bDead = TRUE, .bExplodes = TRUE}),
    [](const ::testing::TestParamInfo<SenseCase> &info) { return std::string(info.param.strName); });

TEST_F(MineTest, SomethingElseInRangeLeavesItArmed) {
  CMine *penMine = LevelWithMine();
  Level("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Box\"\n  at (1, 0, 0)\nend\n");
  Ticks(10);
  EXPECT_TRUE(penMine->m_bArmed);
}

// Two players in range in the same pass make one explosion: one set of effects and one range damage,
// which reaches each of them once.
TEST_F(MineTest, TwoPlayersInRangeMakeOneExplosion) {
  CMine *penMine = LevelWithMine();
  CPlayer *pplA = Join(FLOAT3D(1, 0, 0), 0, TRUE, "Ava");
  CPlayer *pplB = Join(FLOAT3D(-1, 0, 0), 1, FALSE, "Bob");
  const size_t iMark = Mark();
  Ticks(10);
  EXPECT_EQ(Kinds(Effects(iMark)), (std::vector<INDEX>{BEF_CANNON_NOLIGHT, BEF_EXPLOSIONSTAIN, BEF_SHOCKWAVE, BEF_GRENADE_PLANE}));
  std::vector<SLONG> aslHit;
  for (const CRecordedDamage &rd : DamageBy(penMine)) aslHit.push_back(rd.slTarget);
  EXPECT_EQ(std::count(aslHit.begin(), aslHit.end(), (SLONG)pplA->en_ulID), 1);
  EXPECT_EQ(std::count(aslHit.begin(), aslHit.end(), (SLONG)pplB->en_ulID), 1);
}

// ---- the explosion

// The blast and, on the floor beneath, a stain and a shock wave at the floor's nearest point and a flat
// blast just off it, each sized by the damage radius; then range damage, full within half the radius.
TEST_F(MineTest, AnExplosionMarksTheFloorAndDamagesAround) {
  CMine *penMine = LevelWithMine("  \"Damage\" = 80\n  \"Damage Radius\" = 4\n", "(0, 1, 0)");
  CPlayer *ppl = Join(FLOAT3D(1, 0, 0));
  const size_t iMark = Mark();
  Ticks(3);
  EXPECT_EQ(Effects(iMark), (std::vector<std::string>{
                                "effect 41 at 0 1 0 colour ffffffff normal 0 1 0 stretch 4 4 4 direction 0 1 0\n",
                                "effect 5 at 0 0 0 colour ffffffff normal 0 1 0 stretch 4 4 4 direction 0 1 0\n",
                                "effect 6 at 0 0 0 colour ffffffff normal 0 1 0 stretch 2 2 2 direction 0 1 0\n",
                                "effect 4 at 0 0.02 0 colour ffffffff normal 0 1 0 stretch 2 2 2 direction 0 1 0\n"}));
  std::vector<CRecordedDamage> ad;
  for (const CRecordedDamage &rd : DamageBy(penMine)) {
    if (rd.slTarget == (SLONG)ppl->en_ulID) ad.push_back(rd);
  }
  ASSERT_EQ(ad.size(), 1u);
  EXPECT_TRUE(ad[0].bRange);
  EXPECT_EQ(ad[0].dmtType, DMT_EXPLOSION);
  EXPECT_EQ(ad[0].fAmount, 80.0f);
  // Spent: seen in the editor only, and nothing meets it.
  EXPECT_EQ(penMine->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(penMine->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  EXPECT_FLOAT_EQ(penMine->m_tmExploded, (FLOAT)_pTimer->CurrentTick() - 0.05f);
}

TEST_F(MineTest, WithoutAFloorNearItShowsOnlyTheBlast) {
  LevelWithMine("  \"Sense Range\" = 5\n", "(0, 3.6, 0)");
  Join(FLOAT3D(0, 0, 1));
  const size_t iMark = Mark();
  Ticks(3);
  EXPECT_EQ(Kinds(Effects(iMark)), (std::vector<INDEX>{BEF_CANNON_NOLIGHT}));
}

// ---- events

// A trigger sets an armed mine off at once, whoever is near; a disarmed one ignores it. Arming shows the
// teleport effect, again when it is armed already, and not at all without "Spawn Effect".
TEST_F(MineTest, TriggersAndSwitchingOnAndOff) {
  CMine *penMine = LevelWithMine();
  Ticks(3);
  size_t iMark = Mark();
  penMine->SendEvent(EDeactivate());
  Tick();
  EXPECT_FALSE(penMine->m_bArmed);
  EXPECT_EQ(penMine->GetRenderType(), RT_EDITORMODEL);
  penMine->SendEvent(ETrigger());
  Tick();
  EXPECT_TRUE(Effects(iMark).empty()) << "a disarmed mine does not go off";

  penMine->SendEvent(EActivate());
  Tick();
  EXPECT_TRUE(penMine->m_bArmed);
  EXPECT_EQ(penMine->GetRenderType(), RT_MODEL);
  EXPECT_EQ(penMine->GetCollisionFlags(), (ULONG)ECF_TOUCHMODEL);
  EXPECT_EQ(Effects(iMark), (std::vector<std::string>{
                                "effect 17 at 0 0 0 colour ffffffff normal 0 1 0 stretch 3 3 3 direction 0 1 0\n"}));
  penMine->SendEvent(EActivate());
  Tick();
  EXPECT_EQ(Effects(iMark).size(), 2u) << "armed again, it shows the effect again";

  iMark = Mark();
  penMine->SendEvent(ETrigger());
  Tick();
  EXPECT_FALSE(penMine->m_bArmed);
  EXPECT_EQ(Kinds(Effects(iMark)).front(), BEF_CANNON_NOLIGHT);

  penMine->m_bSpawnEffect = FALSE;
  iMark = Mark();
  penMine->SendEvent(EActivate());
  Tick();
  EXPECT_TRUE(penMine->m_bArmed);
  EXPECT_TRUE(Effects(iMark).empty());
}

// In its first tenth of a second a mine takes no event: a trigger and a switching off then change nothing.
TEST_F(MineTest, EventsInTheFirstTenthOfASecondAreIgnored) {
  CMine *penMine = LevelWithMine();
  const size_t iMark = Mark();
  penMine->SendEvent(ETrigger());
  penMine->SendEvent(EDeactivate());
  EXPECT_FALSE(EventsTo(penMine, ETrigger::Code).at(0).bHandled);
  EXPECT_FALSE(EventsTo(penMine, EDeactivate::Code).at(0).bHandled);
  Ticks(5);
  EXPECT_TRUE(penMine->m_bArmed);
  EXPECT_TRUE(Effects(iMark).empty());
}

// ---- re-arming

// With a respawn time of 10 s a mine set off at 20 s arms itself at the first pass after 30 s, with its
// teleport effect; with the default (-1) it stays spent.
TEST_F(MineTest, ItArmsItselfAgainAfterItsRespawnTime) {
  CMine *penMine = LevelWithMine("  \"Respawn Time\" = 10\n");
  CMine *penOther = static_cast<CMine *>(Create("Classes\\Mine.ecl", CPlacement3D(FLOAT3D(20, 0, 20), ANGLE3D(0, 0, 0))));
  penOther->Initialize();
  RunUntil(20.0);
  penMine->SendEvent(ETrigger());
  penOther->SendEvent(ETrigger());
  ASSERT_FALSE(penMine->m_bArmed);
  EXPECT_FLOAT_EQ(penMine->m_tmExploded, 20.0f);
  RunUntil(30.0);
  EXPECT_FALSE(penMine->m_bArmed) << "not yet at 30 s itself";
  const size_t iMark = Mark();
  RunUntil(30.1);
  EXPECT_TRUE(penMine->m_bArmed);
  EXPECT_EQ(Kinds(Effects(iMark)), (std::vector<INDEX>{BEF_TELEPORT}));
  RunUntil(120);
  EXPECT_FALSE(penOther->m_bArmed);
}

// Switched off before it ever went off, it counts from 0.
TEST_F(MineTest, ADeactivatedMineWithARespawnTimeArmsItselfFromItsLastExplosion) {
  CMine *penMine = LevelWithMine("  \"Respawn Time\" = 2\n");
  Ticks(3);
  penMine->SendEvent(EDeactivate());
  m_pwo->RunTick();
  EXPECT_FALSE(penMine->m_bArmed);
  RunUntil(2.0);
  EXPECT_FALSE(penMine->m_bArmed);
  RunUntil(2.1);
  EXPECT_TRUE(penMine->m_bArmed);
}

// ---- its class and its saves

TEST_F(MineTest, ItsRecordAndWhatItTellsTheEditor) {
  CMine *penMine = LevelWithMine();
  const CDLLEntityClass *pdec = penMine->GetClass();
  EXPECT_STREQ(pdec->dec_strName, "Mine");
  EXPECT_STREQ(pdec->dec_strIconFileName, "Thumbnails\\Mine.tbn");
  EXPECT_EQ(pdec->dec_ctProperties, 9);
  EXPECT_EQ(pdec->dec_ctHandlers, 7);
  EXPECT_EQ(pdec->dec_ctComponents, 3);
  EXPECT_EQ(pdec->PropertyForID(0x581B02)->ep_eptType, CEntityProperty::EPT_RANGE);
  EXPECT_EQ(pdec->PropertyForName("Spawn Effect")->ep_chShortcut, 'X');
  EXPECT_EQ(penMine->GetName(), CTString("Mine"));
  EXPECT_EQ(penMine->GetDescription(), CTString("-><none>"));
  EXPECT_TRUE(penMine->IsTargetable());
  EXPECT_EQ(penMine->GetRenderType(), RT_MODEL);
  EXPECT_EQ(penMine->GetCollisionFlags(), 0x200810u);
  const SLONG slUsed = penMine->GetUsedMemory();
  penMine->m_strName = "Mine by the door";
  EXPECT_EQ(penMine->GetUsedMemory(), slUsed + 12) << "its name's length counts";
}

// Saved spent, it loads spent with its explosion time and arms itself when it would have.
TEST_F(MineTest, ASpentMineSavedArmsItselfAsItWouldHave) {
  CMine *penMine = LevelWithMine("  \"Respawn Time\" = 1\n");
  Ticks(3);
  penMine->SendEvent(ETrigger());
  m_pwo->RunTick();
  const ULONG ulID = penMine->en_ulID;
  auto Bytes = [](CEntity *pen) {
    CTMemoryStream strm;
    pen->Write_t(&strm);
    return strm.mstrm_aubData;
  };
  const std::vector<UBYTE> aubFirst = Bytes(penMine);
  const FLOAT tmExploded = penMine->m_tmExploded;
  CTMemoryStream strm = Save();
  m_pwo->Load_t(strm);
  auto *penLoaded = static_cast<CMine *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(Bytes(penLoaded), aubFirst);
  EXPECT_FALSE(penLoaded->m_bArmed);
  RunUntil(tmExploded + 1.0);
  EXPECT_FALSE(penLoaded->m_bArmed);
  RunUntil(tmExploded + 1.1);
  EXPECT_TRUE(penLoaded->m_bArmed);
}

}  // namespace
