// The larva boss as a level places it: on a floor with a row of navigation markers, a floor charger fed
// by one wall battery, and Ava. Its set-up and dormancy, its walk on the grid, its damage stages and the
// loss of its arms, its trips to the charger, its plasma, offspring and laser, and its death chain.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Bosses/DavidorLarva.h>
#include <Vorlund/Enemies/Bosses/DavidorLarvaBattery.h>
#include <Vorlund/Enemies/Bosses/DavidorLarvaCharger.h>
#include <Vorlund/Enemies/Bosses/LarvaOffspring.h>
#include <Vorlund/Enemies/Framework/NavigationMarker.h>
#include <Vorlund/Particles/Particles.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

using L = CDavidorLarva;
constexpr char LARVA[] = "Classes\\DavidorLarva.ecl";
constexpr INDEX ctSetUp = 2;          // the 0.05 s before the markers are checked, and a tick
constexpr FLOAT fMax = 20000.0f;

// The larva and its markers stand 2 m above the floor, where its eyes are above it.
struct LarvaSpec {
  FLOAT3D vLarva = FLOAT3D(0, 2, 0);
  FLOAT3D vAva = FLOAT3D(0, 0, -60);
  BOOL bMarker = TRUE;
  BOOL bRecharger = TRUE;
  std::string strMore = "";  // more lines of the larva
};

class LarvaBossTest : public EnemyTest {
protected:
  // Markers every 15 m from the origin north (toward -z), each linked to the next and back; the charger
  // on "Grid 2" with one battery on the wall; the larva; Ava.
  L *Larva(const LarvaSpec &ls = {}) {
    std::string str;
    for (INDEX i = 0; i < ctMarkers; i++) {
      str += "entity \"Classes\\NavigationMarker.ecl\"\n  \"Name\" = \"Grid " + std::to_string(i) + "\"\n";
      if (i + 1 < ctMarkers) str += "  \"Target 0\" = @\"Grid " + std::to_string(i + 1) + "\"\n";
      if (i > 0) str += "  \"Target 1\" = @\"Grid " + std::to_string(i - 1) + "\"\n";
      str += "  at (0, 2, " + std::to_string(-15 * i) + ")\nend\n";
    }
    str += "entity \"Classes\\DavidorLarvaBattery.ecl\"\n  \"Name\" = \"Battery\"\n  at (40, 2, -30)\nend\n";
    str += "entity \"Classes\\DavidorLarvaCharger.ecl\"\n  \"Name\" = \"Charger\"\n  \"Wall Battery 01\" = @\"Battery\"\n"
           "  at (0, 0, -30)\nend\n";
    str += "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Blow\"\n  at (60, 0, 60)\nend\n";
    str += "entity \"Classes\\PlayerMarker.ecl\"\n  at (" + std::to_string(ls.vAva(1)) + ", " + std::to_string(ls.vAva(2)) + ", " +
           std::to_string(ls.vAva(3)) + ")\nend\n";
    str += std::string("entity \"") + LARVA + "\"\n  \"Name\" = \"Larva\"\n";
    if (ls.bMarker) str += "  \"Larva 1st Grid Marker\" = @\"Grid 0\"\n";
    if (ls.bRecharger) str += "  \"Larva Recharger\" = @\"Charger\"\n";
    str += ls.strMore;
    str += "  at (" + std::to_string(ls.vLarva(1)) + ", " + std::to_string(ls.vLarva(2)) + ", " + std::to_string(ls.vLarva(3)) +
           ") (180, 0, 0)\nend\n";
    // One sector over the floor: the path search finds markers by the sectors entities stand in.
    Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-200, -1, -200)-(200, 0, 200)\n"
          "  sector (-200, -10, -200)-(200, 40, 200)\nend\n" + str);
    m_pplAva = JoinLive(0, "Ava", CPlacement3D(ls.vAva, ANGLE3D(0, 0, 0)));
    Ticks(ctSetUp);
    L *pen = nullptr;
    m_pwo->ForEachEntity([&](CEntity *penAny) {
      if (vl::OfClass<L>(penAny) != nullptr && !(penAny->GetFlags() & ENF_DELETED)) pen = vl::OfClass<L>(penAny);
    });
    return pen;
  }
  static void Difficulty(INDEX iDifficulty) { _pNetwork->SetSessionINDEX(SP_DIFFICULTY, iDifficulty); }
  CDavidorLarvaCharger *Charger() { return vl::OfClass<CDavidorLarvaCharger>(Named("Charger")); }
  // Woken on its first marker (and the charger with it): fighting under the common enemy's loop.
  L *FightingLarva(const LarvaSpec &ls = {}) {
    L *pen = Larva(ls);
    EXPECT_NE(pen, nullptr);
    if (pen == nullptr) return nullptr;
    pen->SendEvent(ETrigger());
    Charger()->SendEvent(ETrigger());
    Ticks(2);
    EXPECT_TRUE(InState(pen, L::stFightWait));
    return pen;
  }
  // A hit from Ava, on the larva's flank.
  void Hit(L *pen, FLOAT fAmount, INDEX dmtType = DMT_BULLET, CEntity *penInflictor = nullptr) {
    Damage(pen, penInflictor != nullptr ? penInflictor : m_pplAva, fAmount, dmtType);
  }
  std::vector<INDEX> ArmEvents(size_t iFrom, const L *pen) const {
    std::vector<INDEX> ai;
    for (const CRecordedEvent &ev : EventsFrom(iFrom, pen, ELarvaArmDestroyed::Code)) ai.push_back(ev.iValue);
    return ai;
  }
  INDEX Deaths(size_t iFrom, const L *pen) const { return (INDEX)EventsFrom(iFrom, pen, EDeath::Code).size(); }
  // The seed that makes the entity's next IRnd() give the draw, modulo ct.
  static ULONG SeedFor(ULONG ulDraw, ULONG ct) {
    for (ULONG ul = 0;; ul++) {
      if (((ul * 1664525u + 1013904223u) >> 16) % ct == ulDraw) return ul;
    }
  }
  // Plasma shots and offspring the larva launched from a mark on.
  INDEX Shots(size_t iFrom, const L *pen) const {
    INDEX ct = 0;
    const auto &al = _pRecorder->rec_alLaunches;
    for (size_t i = iFrom; i < al.size(); i++) ct += al[i].slLauncher == (SLONG)pen->en_ulID && al[i].strClass == "CProjectile";
    return ct;
  }
  INDEX Offspring(size_t iFrom) const {
    INDEX ct = 0;
    const auto &ae = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < ae.size(); i++) ct += ae[i].strClass == "CLarvaOffspring";
    return ct;
  }
  static constexpr INDEX ctMarkers = 4;
  CPlayer *m_pplAva = nullptr;
};

// ---- set-up and dormancy

struct MissingCase {
  const char *strName;
  BOOL bMarker, bRecharger;
  const char *strWarning;
};
class LarvaSetUp : public LarvaBossTest, public ::testing::WithParamInterface<MissingCase> {};

// Each required link missing is warned of (the first that is) and the larva goes.
TEST_P(LarvaSetUp, AMissingLinkIsWarnedOfAndTheLarvaGoes) {
  const MissingCase &mc = GetParam();
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  Larva({.bMarker = mc.bMarker, .bRecharger = mc.bRecharger});
  INDEX ctLarvae = 0;
  m_pwo->ForEachEntity([&](CEntity *pen) { ctLarvae += vl::OfClass<L>(pen) != nullptr && !(pen->GetFlags() & ENF_DELETED); });
  EXPECT_EQ(ctLarvae, 0);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
  EXPECT_EQ(std::string(_pRecorder->rec_astrWarnings.back().c_str()), mc.strWarning);
}
INSTANTIATE_TEST_SUITE_P(
    Links, LarvaSetUp,
    ::testing::Values(MissingCase{"NoMarker", FALSE, TRUE, "First DavidorLarva marker not set! Destroying Larva...\n"},
                      MissingCase{"NoRecharger", TRUE, FALSE, "DavidorLarva Recharger target not set! Destroying Larva...\n"},
                      MissingCase{"Neither", FALSE, FALSE, "First DavidorLarva marker not set! Destroying Larva...\n"}),
    EnemyCaseName<MissingCase>);

// Unhurt until the trigger and on its way to its first marker; the trigger starts its looping chirp and
// the walk, which ends on the marker and starts the fight.
TEST_F(LarvaBossTest, ItIsUnhurtUntilItReachesItsFirstMarker) {
  L *pen = Larva({.vLarva = FLOAT3D(0, 2, 14)});
  ASSERT_NE(pen, nullptr);
  for (INDEX dmt : {DMT_BULLET, DMT_EXPLOSION, DMT_CANNONBALL}) Hit(pen, 5000, dmt);
  Ticks(10);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fMax);
  EXPECT_TRUE(InState(pen, L::stWaitForTrigger));

  const size_t iSounds = SoundMark();
  pen->SendEvent(ETrigger());
  Tick();
  const auto &as = _pRecorder->rec_asSounds;
  ASSERT_GT(as.size(), iSounds);
  EXPECT_TRUE(std::any_of(as.begin() + (ptrdiff_t)iSounds, as.end(), [&](const CRecordedSound &rs) {
    return rs.slOwner == (SLONG)pen->en_ulID && std::string(rs.strFile.c_str()).ends_with("Chirp.wav") && rs.ulFlags == (SOF_3D | SOF_LOOP);
  }));
  Ticks(10);
  Hit(pen, 5000);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fMax);
  EXPECT_LT(Pos(pen)(3), 14.0f) << "it walks to the marker";
  const INDEX ct = TicksUntil([&] { return InState(pen, L::stFightWait) == TRUE; }, 100);
  EXPECT_GT(ct, 0);
  EXPECT_LE(Pos(pen)(3), 5.01f) << "within reach of the marker";
  Hit(pen, 100);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fMax - 100);
}

// Placed within 5 of its marker, the trigger takes it into the fight at once.
TEST_F(LarvaBossTest, NearItsMarkerItFightsAtOnce) {
  L *pen = Larva({.vLarva = FLOAT3D(0, 2, 3)});
  ASSERT_NE(pen, nullptr);
  pen->SendEvent(ETrigger());
  Tick();
  EXPECT_TRUE(InState(pen, L::stFightWait));
  EXPECT_NEAR(Pos(pen)(3), 3.0f, 1.0f);
}

// ---- damage stages

struct DamageCase {
  const char *strName;
  FLOAT fHealth;          // before the hit
  BOOL bArmDestroying;
  INDEX dmtType;
  FLOAT fAmount;
  FLOAT fHealthAfter;
  std::vector<INDEX> aiArms;  // the arm events sent
};
class LarvaDamage : public LarvaBossTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(LarvaDamage, TheStagesHoldTheHit) {
  const DamageCase &dc = GetParam();
  L *pen = FightingLarva();
  ASSERT_NE(pen, nullptr);
  pen->SetHealth(dc.fHealth);
  pen->m_bArmDestroying = dc.bArmDestroying;
  if (dc.fHealth < L::STAGE_UPPER * fMax) pen->m_bRightArmActive = FALSE;
  if (dc.fHealth < L::STAGE_LOWER * fMax) pen->m_bLeftArmActive = FALSE;
  const size_t iEvents = EventMark();
  Hit(pen, dc.fAmount, dc.dmtType);
  EXPECT_NEAR(pen->GetHealth(), dc.fHealthAfter, 0.01f);
  Tick();
  EXPECT_EQ(ArmEvents(iEvents, pen), dc.aiArms);
  EXPECT_EQ(Deaths(iEvents, pen), dc.fHealthAfter <= 0 ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(
    Table, LarvaDamage,
    ::testing::Values(
        DamageCase{.strName = "BulletOf100Unscaled", .fHealth = fMax, .bArmDestroying = FALSE, .dmtType = DMT_BULLET,
                   .fAmount = 100, .fHealthAfter = fMax - 100, .aiArms = {}},
        DamageCase{.strName = "BulletAbove100Cut", .fHealth = fMax, .bArmDestroying = FALSE, .dmtType = DMT_BULLET,
                   .fAmount = 100.5f, .fHealthAfter = fMax - 100.5f * 0.66f, .aiArms = {}},
        DamageCase{.strName = "CannonBallHalved", .fHealth = fMax, .bArmDestroying = FALSE, .dmtType = DMT_CANNONBALL,
                   .fAmount = 1000, .fHealthAfter = fMax - 500, .aiArms = {}},
        DamageCase{.strName = "ThroughBothStagesStopsAboveTheUpper", .fHealth = fMax, .bArmDestroying = FALSE,
                   .dmtType = DMT_EXPLOSION, .fAmount = 14000, .fHealthAfter = 13333, .aiArms = {}},
        DamageCase{.strName = "BelowTheUpperLosesTheRightArm", .fHealth = fMax, .bArmDestroying = FALSE,
                   .dmtType = DMT_EXPLOSION, .fAmount = 7000, .fHealthAfter = 13000, .aiArms = {L::ARM_RIGHT}},
        DamageCase{.strName = "AKillAboveTheLowerLeavesOnePoint", .fHealth = 10000, .bArmDestroying = FALSE,
                   .dmtType = DMT_EXPLOSION, .fAmount = 50000, .fHealthAfter = 1, .aiArms = {L::ARM_LEFT}},
        DamageCase{.strName = "WhileAnArmGoesTheLowerStageHolds", .fHealth = 10000, .bArmDestroying = TRUE,
                   .dmtType = DMT_EXPLOSION, .fAmount = 5000, .fHealthAfter = 6667, .aiArms = {}},
        DamageCase{.strName = "WhileAnArmGoesBelowTheLowerItCannotDie", .fHealth = 3000, .bArmDestroying = TRUE,
                   .dmtType = DMT_EXPLOSION, .fAmount = 5000, .fHealthAfter = 1, .aiArms = {}},
        DamageCase{.strName = "BelowTheLowerAHitKills", .fHealth = 3000, .bArmDestroying = FALSE, .dmtType = DMT_EXPLOSION,
                   .fAmount = 5000, .fHealthAfter = -2000, .aiArms = {}}),
    EnemyCaseName<DamageCase>);

// The larva's own class hurts it not (its offspring hurt in its name); no inflictor is no class.
TEST_F(LarvaBossTest, ItsOwnClassDoesNotHurtItAndNoInflictorDoes) {
  L *pen = FightingLarva();
  ASSERT_NE(pen, nullptr);
  Damage(pen, pen, 500, DMT_EXPLOSION);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fMax);
  {
    CWorld::Step step(m_pwo.get());
    pen->ReceiveDamage(nullptr, DMT_EXPLOSION, 500, Pos(pen) + FLOAT3D(3, 2, 0), FLOAT3D(-1, 0, 0));
  }
  EXPECT_FLOAT_EQ(pen->GetHealth(), fMax - 500);
}

// At double damage (tourist) a hit that kills from above the lower stage kills, with no arm event: its
// sequence would end the death. What comes after the death is not taken.
TEST_F(LarvaBossTest, AKillingHitAtDoubleDamageLosesNoArmAndTheDeadTakeNothing) {
  Difficulty(GD_TOURIST);
  ASSERT_FLOAT_EQ(GetGameDamageMultiplier(), 2.0f);
  L *pen = FightingLarva();
  ASSERT_NE(pen, nullptr);
  pen->SetHealth(7000);
  pen->m_bRightArmActive = FALSE;
  const size_t iEvents = EventMark();
  Hit(pen, 4000, DMT_EXPLOSION);
  EXPECT_FLOAT_EQ(pen->GetHealth(), -1000);
  Hit(pen, 4000, DMT_EXPLOSION);
  EXPECT_FLOAT_EQ(pen->GetHealth(), -1000);
  Tick();
  EXPECT_EQ(ArmEvents(iEvents, pen), std::vector<INDEX>{});
  EXPECT_EQ(Deaths(iEvents, pen), 1);
  EXPECT_TRUE(InState(pen, L::stDie) || InState(pen, L::stDeathExplosionWait));
}

// A hit on the body's vertical axis has no side to bounce the spray off: it spills along the hit and
// down, its numbers finite.
TEST_F(LarvaBossTest, ASprayOnTheVerticalAxisSpillsAlongTheHit) {
  L *pen = FightingLarva();
  ASSERT_NE(pen, nullptr);
  const size_t iConsole = _pRecorder->rec_astrConsole.size();
  {
    CWorld::Step step(m_pwo.get());
    pen->ReceiveDamage(m_pplAva, DMT_BULLET, 50, Pos(pen) + FLOAT3D(0, 3, 0), FLOAT3D(0, -1, 0));
  }
  bool bSeen = false;
  for (size_t i = iConsole; i < _pRecorder->rec_astrConsole.size(); i++) {
    float x, y, z, fPower, fSize, dx, dy, dz;
    int iParent, iType;
    if (sscanf(_pRecorder->rec_astrConsole[i].c_str(), "spray at %g %g %g parent %d type %d power %g size %g direction %g %g %g",
               &x, &y, &z, &iParent, &iType, &fPower, &fSize, &dx, &dy, &dz) != 10) {
      continue;
    }
    bSeen = true;
    EXPECT_NEAR(dx, 0, 1e-5f);
    EXPECT_NEAR(dy, -0.5f, 1e-5f);
    EXPECT_NEAR(dz, 0, 1e-5f);
  }
  EXPECT_TRUE(bSeen);
}

// ---- the loss of an arm

// The right arm goes in its sequence: the larva stands still, blasts, the arm and its gun fly off as
// debris, the arm's target is triggered, and the fight resumes with the arm's attachment gone.
TEST_F(LarvaBossTest, TheRightArmGoesInItsSequenceAndTheFightResumes) {
  L *pen = FightingLarva({.strMore = "  \"Larva ArmBlow#1 Target\" = @\"Blow\"\n"});
  ASSERT_NE(pen, nullptr);
  const size_t iEvents = EventMark(), iConsole = _pRecorder->rec_astrConsole.size();
  Hit(pen, 7000, DMT_EXPLOSION);
  Tick();
  EXPECT_TRUE(InState(pen, L::stDestroyArm) || InState(pen, L::stFirstBlastWait));
  EXPECT_FALSE(pen->m_bLarvaActive);
  EXPECT_FALSE(pen->m_bRightArmActive);
  EXPECT_TRUE(pen->m_bLeftArmActive);
  EXPECT_EQ(EventsFrom(iEvents, Named("Blow"), ETrigger::Code).size(), 1u);
  const FLOAT3D vStood = Pos(pen);
  const INDEX ct = TicksUntil([&] { return pen->m_bLarvaActive == TRUE; }, 60);
  EXPECT_GE(ct, 30) << "1.5 s after the last blast";
  EXPECT_LT((Pos(pen) - vStood).Length(), 0.01f);
  EXPECT_EQ(pen->GetModelObject()->GetAttachmentModel(L::ATT_RIGHT_ARM), nullptr);
  EXPECT_NE(pen->GetModelObject()->GetAttachmentModel(L::ATT_LEFT_ARM), nullptr);
  INDEX ctDebris = 0, ctCannon = 0;
  for (size_t i = iConsole; i < _pRecorder->rec_astrConsole.size(); i++) {
    const std::string str = _pRecorder->rec_astrConsole[i].c_str();
    ctDebris += str.starts_with("debris ");
    ctCannon += str.starts_with("effect 13 ");
  }
  EXPECT_EQ(ctDebris, 2) << "the arm and its gun";
  EXPECT_EQ(ctCannon, 3);
  Tick();
  EXPECT_FALSE(pen->m_bArmDestroying);
  EXPECT_NE(TopState(pen), L::stFightWait) << "the common enemy's loop again";
}

// A death that comes while an arm goes (a hit that the stage does not hold) still ends the larva.
TEST_F(LarvaBossTest, ADeathWhileAnArmGoesStillKills) {
  Difficulty(GD_TOURIST);
  L *pen = FightingLarva();
  ASSERT_NE(pen, nullptr);
  pen->m_bRightArmActive = FALSE;
  pen->SetHealth(7000);
  Hit(pen, 300, DMT_EXPLOSION);  // 6400: the left arm goes
  Tick();
  ASSERT_TRUE(pen->m_bArmDestroying);
  Hit(pen, 3500, DMT_EXPLOSION);  // below the lower already: 7000 at double damage
  ASSERT_LE(pen->GetHealth(), 0);
  const INDEX ct = TicksUntil([&] { return InState(pen, L::stDeathExplosionWait) == TRUE; }, 10);
  EXPECT_GT(ct, 0);
}

// ---- recharging

// Below 70 % it walks to the powered charger, takes its pose, has the beam switched on and heals 100 a
// second, the first-recharge target triggered once; above 95 % the beam goes off and it leaves the pose.
TEST_F(LarvaBossTest, ItHealsAtThePoweredChargerUntilAbove95Percent) {
  L *pen = FightingLarva({.vAva = FLOAT3D(0, 0, 40), .strMore = "  \"Larva First Recharge target\" = @\"Blow\"\n"});
  ASSERT_NE(pen, nullptr);
  const size_t iEvents = EventMark();
  pen->SetHealth(13500);
  const INDEX ctGone = TicksUntil([&] { return pen->m_bGoingToRecharge == TRUE; }, 30);
  ASSERT_GT(ctGone, 0);
  EXPECT_EQ(pen->m_ltTarget, LT_RECHARGER);
  const INDEX ctBeam = TicksUntil([&] { return Charger()->m_bBeamActive == TRUE; }, 400);
  ASSERT_GT(ctBeam, 0);
  EXPECT_TRUE(pen->m_bRechargePose);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), L::ANIM_HOLD_RECHARGE_POSE);
  EXPECT_LT(L::HorizontalDistance(pen, Charger()), 5.0f);
  const FLOAT fBefore = pen->GetHealth();
  Ticks(20);
  EXPECT_NEAR(pen->GetHealth() - fBefore, 100.0f, 0.01f) << "a recharge tick a second";
  const INDEX ctHealed = TicksUntil([&] { return Charger()->m_bBeamActive == FALSE; }, 20 * 70);
  ASSERT_GT(ctHealed, 0);
  EXPECT_GT(pen->GetHealth(), 0.95f * fMax);
  EXPECT_LE(pen->GetHealth(), 0.95f * fMax + 100);
  EXPECT_EQ(pen->m_ltTarget, LT_ENEMY);
  EXPECT_EQ(EventsFrom(iEvents, Named("Blow"), ETrigger::Code).size(), 1u);
  TicksUntil([&] { return pen->m_bRechargePose == FALSE; }, 40);
  EXPECT_FALSE(pen->m_bRechargePose);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), L::ANIM_FIGHT);
}

// A charger that is not powered at the first recharge tick (it was never switched on) ends the ticks
// for good: the larva never goes to heal.
TEST_F(LarvaBossTest, AnUnpoweredChargerAtTheFirstTickIsNeverVisited) {
  L *pen = Larva({.vAva = FLOAT3D(0, 0, 40)});
  ASSERT_NE(pen, nullptr);
  pen->SendEvent(ETrigger());
  Ticks(22);
  Charger()->SendEvent(ETrigger());
  pen->SetHealth(10000);
  Ticks(60);
  EXPECT_FALSE(pen->m_bGoingToRecharge);
  EXPECT_EQ(pen->m_ltTarget, LT_ENEMY);
}

// ---- weapons

struct DrawCase {
  const char *strName;
  ULONG ulDraw;
  BOOL bRechargePose;
  BOOL bRightArm;
  INDEX ctShots;
  INDEX ctOffspring;
};
class LarvaFire : public LarvaBossTest, public ::testing::WithParamInterface<DrawCase> {};

// Each draw of Fire: no plasma for 0 and 4 to 6, 1 to 3 volleys of a shot per arm, an offspring for 7
// and 8 (three volleys instead in the recharge pose); fired from the dormant larva, so that nothing
// else shoots.
TEST_P(LarvaFire, ADrawGivesItsVolleysAndOffspring) {
  const DrawCase &dc = GetParam();
  L *pen = Larva({.vAva = FLOAT3D(0, 0, -40)});
  ASSERT_NE(pen, nullptr);
  pen->m_penEnemy = m_pplAva;
  pen->m_bRechargePose = dc.bRechargePose;
  pen->m_bRightArmActive = dc.bRightArm;
  pen->en_ulRandomSeed = SeedFor(dc.ulDraw, 9);
  const size_t iLaunches = _pRecorder->rec_alLaunches.size(), iCreated = _pRecorder->rec_aeCreated.size();
  {
    CWorld::Step step(m_pwo.get());
    pen->Call(L::stFire, TRUE, EVoid());
  }
  Ticks(80);
  EXPECT_EQ(Shots(iLaunches, pen), dc.ctShots);
  EXPECT_EQ(Offspring(iCreated), dc.ctOffspring);
  EXPECT_FALSE(InState(pen, L::stFire));
}
INSTANTIATE_TEST_SUITE_P(
    Draws, LarvaFire,
    ::testing::Values(
        DrawCase{.strName = "Draw0", .ulDraw = 0, .bRechargePose = FALSE, .bRightArm = TRUE, .ctShots = 0, .ctOffspring = 0},
        DrawCase{.strName = "Draw1", .ulDraw = 1, .bRechargePose = FALSE, .bRightArm = TRUE, .ctShots = 2, .ctOffspring = 0},
        DrawCase{.strName = "Draw2", .ulDraw = 2, .bRechargePose = FALSE, .bRightArm = TRUE, .ctShots = 4, .ctOffspring = 0},
        DrawCase{.strName = "Draw3", .ulDraw = 3, .bRechargePose = FALSE, .bRightArm = TRUE, .ctShots = 6, .ctOffspring = 0},
        DrawCase{.strName = "Draw3OneArm", .ulDraw = 3, .bRechargePose = FALSE, .bRightArm = FALSE, .ctShots = 3, .ctOffspring = 0},
        DrawCase{.strName = "Draw4", .ulDraw = 4, .bRechargePose = FALSE, .bRightArm = TRUE, .ctShots = 0, .ctOffspring = 0},
        DrawCase{.strName = "Draw6", .ulDraw = 6, .bRechargePose = FALSE, .bRightArm = TRUE, .ctShots = 0, .ctOffspring = 0},
        DrawCase{.strName = "Draw7", .ulDraw = 7, .bRechargePose = FALSE, .bRightArm = TRUE, .ctShots = 0, .ctOffspring = 1},
        DrawCase{.strName = "Draw8", .ulDraw = 8, .bRechargePose = FALSE, .bRightArm = TRUE, .ctShots = 0, .ctOffspring = 1},
        DrawCase{.strName = "Draw8InPose", .ulDraw = 8, .bRechargePose = TRUE, .bRightArm = TRUE, .ctShots = 6, .ctOffspring = 0}),
    EnemyCaseName<DrawCase>);

// At a tenth of its health or below it launches no offspring; above it, a player within 9 draws one
// every half second.
TEST_F(LarvaBossTest, APlayerCloseByDrawsAnOffspringEveryHalfSecondUnlessItIsNearlyDead) {
  L *pen = FightingLarva({.vAva = FLOAT3D(0, 0, -8)});
  ASSERT_NE(pen, nullptr);
  pen->m_fAttackFireTime = pen->m_fCloseFireTime = 1e6f;  // no Fire of its own to tell apart
  pen->SetHealth(0.1f * fMax);
  size_t iCreated = _pRecorder->rec_aeCreated.size();
  Ticks(40);
  EXPECT_EQ(Offspring(iCreated), 0);
  pen->SetHealth(0.1f * fMax + 1);
  iCreated = _pRecorder->rec_aeCreated.size();
  Ticks(40);
  EXPECT_GE(Offspring(iCreated), 3);
  EXPECT_LE(Offspring(iCreated), 5);
}

// Armless and deployed: a laser charge sound, 3 s later two rays burn what they meet (type 8, 25 each),
// 0.35 s later blasts at their ends, 0.75 s later they go; charges at least 5 s apart, and the larva
// stands while the rays are on.
TEST_F(LarvaBossTest, TheBackLaserChargesFiveSecondsApartAndBurnsWhatItMeets) {
  L *pen = FightingLarva({.vAva = FLOAT3D(0, 0, -45)});
  ASSERT_NE(pen, nullptr);
  pen->m_bRightArmActive = pen->m_bLeftArmActive = FALSE;
  pen->m_bLaserDeployed = TRUE;
  const size_t iSounds = SoundMark(), iDamage = _pRecorder->rec_adDamage.size();
  std::vector<INDEX> aiCharges;
  BOOL bStoodWhileOn = TRUE;
  for (INDEX i = 0; i < 20 * 30; i++) {
    const FLOAT3D vBefore = Pos(pen);
    Tick();
    if ((pen->m_bLeftLaserOn || pen->m_bRightLaserOn) && (Pos(pen) - vBefore).Length() > 0.01f) bStoodWhileOn = FALSE;
    if (m_pplAva->GetHealth() < 50) m_pplAva->SetHealth(100);
  }
  const auto &as = _pRecorder->rec_asSounds;
  for (size_t i = iSounds; i < as.size(); i++) {
    if (as[i].slOwner == (SLONG)pen->en_ulID && std::string(as[i].strFile.c_str()).ends_with("LaserCharge.wav")) {
      aiCharges.push_back(as[i].iTick);
    }
  }
  ASSERT_GE(aiCharges.size(), 2u);
  for (size_t i = 1; i < aiCharges.size(); i++) EXPECT_GE(aiCharges[i] - aiCharges[i - 1], 100);
  INDEX ctRays = 0, ctBlasts = 0;
  for (size_t i = iDamage; i < _pRecorder->rec_adDamage.size(); i++) {
    const CRecordedDamage &rd = _pRecorder->rec_adDamage[i];
    if (rd.slInflictor != (SLONG)pen->en_ulID) continue;
    ctRays += !rd.bRange && rd.dmtType == DMT_BURNING && rd.fAmount == 25.0f;
    ctBlasts += rd.bRange && rd.dmtType == DMT_EXPLOSION;
  }
  EXPECT_GE(ctRays, 2);
  EXPECT_GE(ctBlasts, 2);
  EXPECT_TRUE(bStoodWhileOn);
}

// ---- death

// Eight explosions 0.35 to 0.4 s apart, the finale's blasts and debris, the charger's beam off, the
// death target triggered, then the common enemy's death.
TEST_F(LarvaBossTest, ItDiesInEightExplosionsAndSwitchesTheBeamOff) {
  L *pen = FightingLarva({.vAva = FLOAT3D(0, 0, 40), .strMore = "  \"Larva Death Target\" = @\"Blow\"\n"});
  ASSERT_NE(pen, nullptr);
  pen->m_bRightArmActive = pen->m_bLeftArmActive = FALSE;
  pen->SetHealth(1000);
  const size_t iConsole = _pRecorder->rec_astrConsole.size(), iEvents = EventMark();
  Hit(pen, 5000, DMT_EXPLOSION);
  const INDEX ct = TicksUntil([&] { return !(pen->GetFlags() & ENF_ALIVE); }, 100);
  ASSERT_GT(ct, 0);
  EXPECT_GE(ct, 8 * 7);
  EXPECT_LE(ct, 8 * 8 + 2);
  INDEX ctCannon = 0;
  for (size_t i = iConsole; i < _pRecorder->rec_astrConsole.size(); i++) ctCannon += std::string(_pRecorder->rec_astrConsole[i].c_str()).starts_with("effect 13 ");
  EXPECT_EQ(ctCannon, 8 + 3);
  std::vector<CRecordedEvent> aeBeam = EventsFrom(iEvents, Charger(), EActivateBeam::Code);
  ASSERT_FALSE(aeBeam.empty());
  EXPECT_EQ(aeBeam.back().iValue, FALSE);
  EXPECT_EQ(EventsFrom(iEvents, Named("Blow"), ETrigger::Code).size(), 1u);
  EXPECT_EQ(EventsFrom(iEvents, m_pplAva, EReceiveScore::Code).size(), 1u);
}

// ---- the grid walk

// It steps marker to marker toward its enemy and stops short of it, turned toward it.
TEST_F(LarvaBossTest, ItWalksTheGridTowardItsEnemyAndStopsShortOfIt) {
  L *pen = FightingLarva({.vAva = FLOAT3D(0, 0, -70)});
  ASSERT_NE(pen, nullptr);
  const INDEX ct = TicksUntil([&] { return pen->m_penGridMarker == Named("Grid 2"); }, 200);
  ASSERT_GT(ct, 0);
  EXPECT_EQ(pen->m_penLastGridMarker.ep_pen, Named("Grid 1"));
  Ticks(100);
  EXPECT_GT((Pos(pen) - Pos(m_pplAva)).Length(), pen->m_fMinDistFromPlayer - 8.0f);
  const FLOAT3D vTo = Pos(m_pplAva) - Pos(pen);
  ANGLE3D a;
  DirectionVectorToAngles(vTo, a);
  EXPECT_NEAR(std::fmod(std::fabs(a(1) - pen->GetPlacement().pl_OrientationAngle(1)), 360.0f), 0.0f, 5.0f);
}

}  // namespace
