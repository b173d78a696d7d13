// The demon's cast and strike: the strike's range, the cast's timing from the energy to the fireball, the
// cast's own reminder (and the framework's, which it leaves to the framework), a death during a cast, and
// the hits it halves or ignores.
#include "RosterHarness.h"
#include <Vorlund/Enemies/Framework/EnemyMarker.h>
#include <Vorlund/Enemies/Roster/Demon.h>
#include <fstream>

namespace {

class DemonTest : public RosterTest {
protected:
  void SetUp() override {
    RosterTest::SetUp();
    ListeningEffects();
  }
  // The effects it spawns stay and print the global events they get ("listener Listener: event 0" is
  // EStop).
  void ListeningEffects() {
    std::filesystem::create_directories(m_pathWrite / "Classes");
    std::ofstream(m_pathWrite / "Classes" / "BasicEffect.ecl") << "library VorlundStandins\nclass CEventListener\n";
  }
  // A demon that fights where it stands.
  CDemon *StandingDemon(const FLOAT3D &v = FLOAT3D(0, 0, 0)) {
    auto *pen = static_cast<CDemon *>(Roster(vl::names::Demon, v));
    pen->m_fWalkSpeed = pen->m_fAttackRunSpeed = pen->m_fCloseRunSpeed = 0;
    return pen;
  }
  static BOOL HoldsFireball(CDemon *pen) { return pen->GetModelObject()->GetAttachmentModel(CDemon::ATTACH_FIREBALL) != nullptr; }
  // A world of its own for a case, recording the effects too.
  void FreshWorld() {
    RosterTest::FreshWorld();
    ListeningEffects();
  }
};

// Its row, and the lock-on time it sets beside it.
TEST_F(DemonTest, SetsUpItsRow) {
  CDemon *pen = StandingDemon();
  const vl::roster::Variant &v = pen->RosterVariant();
  EXPECT_FLOAT_EQ(pen->GetHealth(), *v.fHealth);
  EXPECT_FLOAT_EQ(pen->m_iScore, *v.fScore);
  EXPECT_FLOAT_EQ(pen->m_fAttackDistance, *v.ranges.fAttackDistance);
  EXPECT_FLOAT_EQ(pen->m_fCloseDistance, *v.ranges.fCloseDistance);
  EXPECT_FLOAT_EQ(pen->m_fWoundThreshold, *v.fWoundDamage);
  EXPECT_FLOAT_EQ(pen->m_fLockOnEnemyTime, 3.0f);
  EXPECT_GE(pen->m_tmGiveUp, 10.0f);
}

// Within close distance it strikes only a target nearer than 6 m: there for 50; at exactly 6 m it only
// tries again half a second on.
TEST_F(DemonTest, StrikesOnlyATargetNearerThanSixMetres) {
  const struct {
    FLOAT fDistance;
    BOOL bStrikes;
  } aCases[] = {{5, TRUE}, {6, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fDistance);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -c.fDistance));
    CDemon *pen = StandingDemon();
    const size_t iDamage = DamageMark();
    ASSERT_GT(TicksUntil([&] { return pen->m_fShootTime > 0; }, 100), 0);
    if (!c.bStrikes) {
      EXPECT_NEAR(pen->m_fShootTime - (FLOAT)_pTimer->CurrentTick(), 0.5f, 1e-4f);
    }
    Ticks(15);
    std::vector<CRecordedDamage> ad;
    for (const CRecordedDamage &d : DamageFrom(iDamage)) {
      if (d.slInflictor == (SLONG)pen->en_ulID && d.slTarget == (SLONG)ppl->en_ulID) ad.push_back(d);
    }
    ASSERT_EQ(ad.size(), c.bStrikes ? 1u : 0u);
    if (c.bStrikes) {
      EXPECT_EQ(ad[0].dmtType, DMT_CLOSERANGE);
      EXPECT_FLOAT_EQ(ad[0].fAmount, 50.0f);
    }
  }
}

// The cast: the energy gathers at its hand a second after the casting begins, the fireball grows there
// 1.4 s later and leaves it 0.54 s after that, at the target.
TEST_F(DemonTest, CastGathersEnergyGrowsAFireballAndThrowsIt) {
  StillPlayer(FLOAT3D(0, 0, -40));
  CDemon *pen = StandingDemon();
  ASSERT_GT(TicksUntilSound(pen, "ModelsMP\\Enemies\\Demon\\Sounds\\Cast.wav", 200), 0);
  const INDEX iCast = _pTimer->tm_iTick;
  const size_t iLines = Mark();
  ASSERT_GT(TicksUntil([&] { return !Lines(iLines, "effect 49 ").empty() || pen->m_penEnergyEffect != nullptr; }, 40), 0);
  EXPECT_EQ(_pTimer->tm_iTick - iCast, 20);
  EXPECT_FALSE(HoldsFireball(pen));
  ASSERT_GT(TicksUntil([&] { return HoldsFireball(pen); }, 40), 0);
  EXPECT_EQ(_pTimer->tm_iTick - iCast, 48);
  const auto ash = TicksUntilShots(pen, 1, 20);
  ASSERT_EQ(ash.size(), 1u);
  EXPECT_EQ(ash[0].iKind, PRT_DEMON_FIREBALL);
  EXPECT_NEAR((ash[0].iTick - iCast) * CTimer::TickQuantum, 2.94f, CTimer::TickQuantum);
  EXPECT_FALSE(HoldsFireball(pen));
}

// The cast's reminder (666) empties its hand and goes no further; any other value goes on to the
// framework.
TEST_F(DemonTest, CastReminderEmptiesTheHandAndOthersGoOn) {
  StillPlayer(FLOAT3D(0, 0, -40));
  CDemon *pen = StandingDemon();
  ASSERT_GT(TicksUntil([&] { return HoldsFireball(pen); }, 200), 0);
  const size_t iEvents = EventMark();
  for (INDEX iValue : {0, 7}) {
    EReminder eOther;
    eOther.iValue = iValue;
    pen->SendEvent(eOther);
  }
  Tick();
  EXPECT_TRUE(HoldsFireball(pen));
  EReminder eCast;
  eCast.iValue = CDemon::iCastReminder;
  pen->SendEvent(eCast);
  Tick();
  EXPECT_FALSE(HoldsFireball(pen));
  const auto aev = EventsFrom(iEvents, pen, EReminder::Code);
  ASSERT_EQ(aev.size(), 3u);
}

// A stay at a marker ends by the framework's own reminder: the demon goes on along its route.
TEST_F(DemonTest, StaysAtAMarkerOnlyAsLongAsItSays) {
  auto marker = [](const char *strName, const FLOAT3D &v, const std::string &strMore) {
    char strAt[96];
    snprintf(strAt, sizeof(strAt), "  at (%g, %g, %g)\n", (double)v(1), (double)v(2), (double)v(3));
    return std::string("entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"") + strName + "\"\n" + strMore + strAt + "end\n";
  };
  NewWorld();
  Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-200, -1, -200)-(200, 0, 200)\nend\n" +
        marker("A", FLOAT3D(0, 0, 0), "  \"Target\" = @\"B\"\n") +
        marker("B", FLOAT3D(0, 0, -20), "  \"Target\" = @\"C\"\n  \"Patrol Time\" = 2\n") + marker("C", FLOAT3D(0, 0, -60), ""));
  RecordProjectiles();
  auto *pen = static_cast<CDemon *>(Roster(vl::names::Demon, FLOAT3D(0, 0, 0), [&](CEnemyBase &en) { en.m_penMarker = Named("A"); }));
  ASSERT_GT(TicksUntil([&] { return InState(pen, CEnemyBase::stCallPatrolAtMarker); }, 200), 0);
  EXPECT_GT(TicksUntil([&] { return pen->m_penMarker == Named("C"); }, 100), 0);
}

// Killed during a cast it lets its energy go (the effect gets EStop) and drops the fireball, and nothing
// is thrown; a wound only drops the fireball.
TEST_F(DemonTest, DeathDuringACastStopsItsEnergyAndDropsTheFireball) {
  for (BOOL bKilled : {TRUE, FALSE}) {
    SCOPED_TRACE(bKilled);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -40));
    CDemon *pen = StandingDemon();
    ASSERT_GT(TicksUntil([&] { return HoldsFireball(pen); }, 200), 0);
    ASSERT_NE(pen->m_penEnergyEffect, nullptr);
    const ULONG ulEnergy = pen->m_penEnergyEffect->en_ulID;
    const size_t iEvents = EventMark(), iMark = CreatedMark();
    if (bKilled) {
      Damage(pen, ppl, 1000, DMT_PROJECTILE);
    } else {
      pen->AnimForDamage(10);
    }
    Ticks(30);
    EXPECT_FALSE(HoldsFireball(pen));
    const auto aevStop = EventsFrom(iEvents, m_pwo->EntityFromID(ulEnergy), EStop::Code);
    EXPECT_EQ(aevStop.size(), bKilled ? 1u : 0u);
    EXPECT_EQ(pen->m_penEnergyEffect == nullptr, bKilled);
    if (bKilled) {
      EXPECT_TRUE(ShotsFrom(iMark, pen).empty());
    }
  }
}

// Bullets above 100 are halved; another demon's hits are ignored.
TEST_F(DemonTest, HeavyBulletsAreHalvedAndDemonsSpareEachOther) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 150));
  CDemon *penOther = StandingDemon(FLOAT3D(-100, 0, 100));
  const struct {
    INDEX dmtType;
    FLOAT fAmount;
    FLOAT fTaken;
    BOOL bByDemon;
  } aCases[] = {{DMT_BULLET, 100.5f, 50.25f, FALSE}, {DMT_BULLET, 100, 100, FALSE}, {DMT_PROJECTILE, 100, 100, FALSE},
                {DMT_CLOSERANGE, 50, 0, TRUE}};
  FLOAT fX = -60;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAmount);
    CDemon *pen = StandingDemon(FLOAT3D(fX += 30, 0, -100));
    Tick();
    const FLOAT fBefore = pen->GetHealth();
    Damage(pen, c.bByDemon ? static_cast<CEntity *>(penOther) : ppl, c.fAmount, c.dmtType);
    EXPECT_NEAR(fBefore - pen->GetHealth(), c.fTaken * DamageStrength(EIBT_FLESH, c.dmtType), 0.01f);
  }
}

// Its dust rises 1.1 s into its fall, stretched (3, 3, 6).
TEST_F(DemonTest, DustRisesLateInItsFall) {
  CDemon *pen = StandingDemon();
  pen->AnimForDeath();
  FLOAT3D vStretch;
  EXPECT_FLOAT_EQ(pen->WaitForDust(vStretch), 1.1f);
  EXPECT_EQ(vStretch, FLOAT3D(3, 3, 6));
}

}  // namespace
