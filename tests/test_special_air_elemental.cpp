// The air elemental as the engine drives it: hidden until triggered, its damage filters and health
// triggers, its growth in steps and the floors that hold while it grows, its volley and twister salvo,
// and its emitter through a save.
#include "RosterHarness.h"
#include <Vorlund/Enemies/Special/AirElemental.h>
#include <Vorlund/Projectiles/Twister.h>
#include <string>
#include <vector>

namespace {
constexpr FLOAT fMaxHealth = 15000;
constexpr INDEX ticksPerSecond = 20;
const char *const strFireSound = "ModelsMP\\Enemies\\AirElemental\\Sounds\\Fire.wav";
}  // namespace

class AirElementalTest : public RosterTest {
protected:
  CAirElemental *Elemental(const FLOAT3D &vPos = FLOAT3D(0, 0, 0), const std::function<void(CEnemyBase &)> &fnSetUp = {}) {
    return vl::OfClass<CAirElemental>(Roster(vl::names::AirElemental, vPos, fnSetUp));
  }
  // Triggered and through its appearance, fighting.
  CAirElemental *Appeared(const FLOAT3D &vPos = FLOAT3D(0, 0, 0), const std::function<void(CEnemyBase &)> &fnSetUp = {}) {
    CAirElemental *pen = Elemental(vPos, fnSetUp);
    Ticks(2);
    pen->SendEvent(ETrigger());
    Ticks(3 * ticksPerSecond);
    return pen;
  }
  void Hit(CEntity *pen, FLOAT fAmount, INDEX dmtType = DMT_EXPLOSION) { Damage(pen, nullptr, fAmount, dmtType); }
  // A hit of an explosion that leaves the health at that share of the maximum.
  void HitDownTo(CAirElemental *pen, FLOAT fShare) {
    Hit(pen, (pen->GetHealth() - fShare * fMaxHealth) / GetGameDamageMultiplier());
  }
  // Twisters the elemental made from a mark of the creation record on.
  size_t TwistersFrom(size_t iFrom, const CEntity *penBy) const {
    size_t ct = 0;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < aec.size(); i++) {
      CEntity *pen = m_pwo->EntityFromID((ULONG)aec[i].slID);
      if (pen != nullptr && pen->IsOfClass(vl::names::Twister) && aec[i].slBy == (SLONG)penBy->en_ulID) ct++;
    }
    return ct;
  }
};

TEST_F(AirElementalTest, TakesNoDamageWhileAppearing) {
  CAirElemental *pen = Elemental();
  Ticks(2);
  pen->SendEvent(ETrigger());
  Ticks(2);
  EXPECT_TRUE(pen->m_bInvulnerable);
  EXPECT_TRUE(pen->m_bParticlesOn);
  Hit(pen, 1000);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fMaxHealth);
  Ticks(3 * ticksPerSecond);
  EXPECT_FALSE(pen->m_bInvulnerable);
  EXPECT_TRUE(pen->m_bFloating);
  Hit(pen, 1000);
  EXPECT_LT(pen->GetHealth(), fMaxHealth);
}

// Bullets, melee, impacts, telefrags and chainsaws pass through wind; a cannon ball's impact takes 0.6.
TEST_F(AirElementalTest, FiltersDamageByType) {
  struct Case {
    INDEX dmtType;
    FLOAT fShare;
  };
  for (const Case &c : {Case{DMT_BULLET, 0}, Case{DMT_CLOSERANGE, 0}, Case{DMT_IMPACT, 0}, Case{DMT_TELEFRAG, 0},
                        Case{DMT_CHAINSAW, 0}, Case{DMT_CANNONBALL, 0.6f}, Case{DMT_EXPLOSION, 1}}) {
    SCOPED_TRACE(c.dmtType);
    FreshWorld();
    CAirElemental *pen = Appeared();
    Hit(pen, 100, c.dmtType);
    EXPECT_NEAR(fMaxHealth - pen->GetHealth(),
                100 * c.fShare * DamageStrength(EIBT_AIR, c.dmtType) * GetGameDamageMultiplier(), 0.01f);
  }
}

// One hit from full health to 55 % fires the 90 to 60 % triggers, the higher first, and two growth events.
TEST_F(AirElementalTest, AHitPastSeveralSharesFiresTheirTriggersInOrderAndGrowsTwice) {
  std::vector<CEntity *> apenTargets;
  for (INDEX i = 0; i < 10; i++) apenTargets.push_back(Create("Classes\\Marker.ecl"));
  CAirElemental *pen = Appeared(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    for (INDEX i = 0; i < 10; i++) static_cast<CAirElemental &>(en).m_apenHealthTriggers[i] = apenTargets[i];
  });
  const size_t iEvents = EventMark();
  HitDownTo(pen, 0.55f);
  std::vector<SLONG> aslFired;
  for (size_t i = iEvents; i < _pRecorder->rec_aeEvents.size(); i++) {
    const CRecordedEvent &ev = _pRecorder->rec_aeEvents[i];
    if (ev.slCode != ETrigger::Code) continue;
    for (INDEX j = 0; j < 10; j++) {
      if (ev.slReceiver == (SLONG)apenTargets[j]->en_ulID) aslFired.push_back(j);
    }
  }
  EXPECT_EQ(aslFired, (std::vector<SLONG>{0, 1, 2, 3}));
  EXPECT_EQ(EventsFrom(iEvents, pen, EElementalGrow::Code).size(), 2u);
  EXPECT_EQ(pen->m_iGrowthStep, 1);
  EXPECT_FLOAT_EQ(pen->m_fTargetStretch, 50.0f);
}

TEST_F(AirElementalTest, AHitToExactlyAShareCrossesNothing) {
  CEntity *penTarget = Create("Classes\\Marker.ecl");
  CAirElemental *pen = Appeared(FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
    static_cast<CAirElemental &>(en).m_apenHealthTriggers[1] = penTarget;
  });
  const size_t iEvents = EventMark();
  Hit(pen, 0.2f * fMaxHealth);
  ASSERT_FLOAT_EQ(pen->GetHealth(), 0.8f * fMaxHealth);
  EXPECT_TRUE(EventsFrom(iEvents, penTarget, ETrigger::Code).empty());
  EXPECT_TRUE(EventsFrom(iEvents, pen, EElementalGrow::Code).empty());
}

// While step 0 runs, a hit that would go below 60 % leaves the health as it was; so does a lethal one,
// which must not kill it either (it sent a death once the restored health could not undo).
TEST_F(AirElementalTest, WhileGrowingAHitBelowTheNextFloorOrALethalOneTakesNoHealth) {
  CAirElemental *pen = Appeared();
  HitDownTo(pen, 0.7f);
  Ticks(2);
  ASSERT_TRUE(pen->m_bGrowing);
  ASSERT_EQ(pen->m_iGrowthStep, 0);
  const FLOAT fHealth = pen->GetHealth();
  Hit(pen, 0.15f * fMaxHealth);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fHealth);
  const size_t iEvents = EventMark();
  Hit(pen, 1000000);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fHealth);
  EXPECT_TRUE(EventsFrom(iEvents, pen, EDeath::Code).empty());
  Ticks(10);
  EXPECT_FALSE(InState(pen, CAirElemental::stDie));
  // A hit that stays above the floor is taken.
  Hit(pen, 100);
  EXPECT_LT(pen->GetHealth(), fHealth);
}

// Steps 0 and 1 at 2 and 4 stretch units a second; a hit past two rows grows once, straight to the later.
TEST_F(AirElementalTest, GrowsAtASpeedThatDoublesEachStepAndRestartsOnANewEvent) {
  CAirElemental *pen = Appeared();
  HitDownTo(pen, 0.7f);
  const INDEX ctStep0 = TicksUntil([&] { return !pen->m_bGrowing; }, 400);
  EXPECT_NEAR(ctStep0, 12.5f / 2 * ticksPerSecond, 3);
  EXPECT_FLOAT_EQ(pen->m_fBodyStretch, 25.0f);
  EXPECT_FLOAT_EQ(pen->m_fGrowSpeed, 4.0f);
  EXPECT_NEAR(pen->GetGrowthRatio(), (25.0f - 12.5f) / 87.5f, 0.01f);
  EXPECT_EQ(pen->GetCollisionBoxIndex(), 1);

  FreshWorld();
  pen = Appeared();
  HitDownTo(pen, 0.55f);
  const INDEX ctBoth = TicksUntil([&] { return !pen->m_bGrowing; }, 600);
  EXPECT_NEAR(ctBoth, (50.0f - 12.5f) / 2 * ticksPerSecond, 3);
  EXPECT_FLOAT_EQ(pen->m_fBodyStretch, 50.0f);
  EXPECT_FLOAT_EQ(pen->m_fGrowSpeed, 4.0f);
}

// A volley when it is due: five wind blasts 0.1 s apart.
TEST_F(AirElementalTest, AVolleyFiresFiveWindBlasts) {
  StillPlayer(FLOAT3D(0, 0, -100));
  CAirElemental *pen = Appeared();
  pen->m_tmNextWindFire = -1;
  const std::vector<Shot> ash = TicksUntilShots(pen, 5, 20 * ticksPerSecond);
  ASSERT_EQ(ash.size(), 5u);
  for (size_t i = 0; i < ash.size(); i++) {
    EXPECT_EQ(ash[i].iKind, PRT_WIND_BLAST);
    if (i > 0) {
      EXPECT_EQ(ash[i].iTick - ash[i - 1].iTick, 2);
    }
  }
}

// The first attack after the appearance is a salvo of three twisters, for a standing and a moving enemy.
TEST_F(AirElementalTest, ASalvoLaunchesThreeTwistersAtStandingAndMovingEnemies) {
  for (const bool bMoving : {false, true}) {
    SCOPED_TRACE(bMoving);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -100));
    CAirElemental *pen = Appeared();
    const size_t iMark = CreatedMark();
    ASSERT_GT(TicksUntilSound(pen, strFireSound, 10 * ticksPerSecond), 0);
    if (bMoving) ppl->en_vCurrentTranslationAbsolute = FLOAT3D(30, 0, 0);
    Ticks(4 * ticksPerSecond + 2);
    EXPECT_EQ(TwistersFrom(iMark, pen), 3u);
  }
}

// The salvo's enemy was chosen four seconds before its twisters: gone by then, it gets none.
TEST_F(AirElementalTest, ASalvoLaunchesNothingAtAnEnemyThatLeftDuringItsWait) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -100));
  CAirElemental *pen = Appeared();
  const size_t iMark = CreatedMark();
  ASSERT_GT(TicksUntilSound(pen, strFireSound, 10 * ticksPerSecond), 0);
  PlayerLeaves(ppl);
  Ticks(4 * ticksPerSecond + 2);
  EXPECT_EQ(TwistersFrom(iMark, pen), 0u);
}

TEST_F(AirElementalTest, KeepsItsEmitterInAChunkOfItsOwnThroughASave) {
  CAirElemental *pen = Appeared();
  ASSERT_TRUE(pen->m_emEmiter.em_bActive);
  const CTMemoryStream strm = Save();
  const std::string strSaved(strm.mstrm_aubData.begin(), strm.mstrm_aubData.end());
  EXPECT_NE(strSaved.find("EMT0"), std::string::npos);
  CAirElemental *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_TRUE(penLoaded->m_emEmiter.em_bActive);
  EXPECT_EQ(penLoaded->m_emEmiter.em_iType, ET_AIR_ELEMENTAL);
}
