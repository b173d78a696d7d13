// The air elemental as the engine drives it: hidden until triggered, its damage filters and health
// triggers, its growth in steps and the floors that hold while it grows, its volley and twister salvo,
// and its emitter through a save.
#include "HostCatalogue.h"
#include "RosterHarness.h"
#include <Vorlund/Enemies/Special/AirElemental.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Projectiles/Twister.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr FLOAT fMaxHealth = 15000;
constexpr INDEX ticksPerSecond = 20;
const char *const strFireSound = "ModelsMP\\Enemies\\AirElemental\\Sounds\\Fire.wav";
}  // namespace

class AirElementalTest : public RosterTest {
protected:
  void SetUp() override {
    RosterTest::SetUp();
    InitParticles();
  }
  void TearDown() override {
    CloseParticles();
    RosterTest::TearDown();
  }
  // The engine draws a frame after each tick, and the growing body keeps the stretch last drawn.
  void Drawn(CAirElemental *pen) {
    CDrawPort dp(64, 64);
    CAnyProjection3D apr;
    Particle_PrepareSystem(&dp, apr);
    Particle_PrepareEntity(1.0f, FALSE, FALSE, pen);
    pen->RenderParticles();
    Particle_EndSystem();
  }
  CAirElemental *Elemental(const FLOAT3D &vPos = FLOAT3D(0, 0, 0), const std::function<void(CEnemyBase &)> &fnSetUp = {}) {
    return vl::OfClass<CAirElemental>(Roster(vl::names::AirElemental, vPos, fnSetUp));
  }
  // Triggered and just through its appearance: its first attack is yet to come.
  CAirElemental *Appeared(const FLOAT3D &vPos = FLOAT3D(0, 0, 0), const std::function<void(CEnemyBase &)> &fnSetUp = {}) {
    CAirElemental *pen = Elemental(vPos, fnSetUp);
    Ticks(2);
    pen->SendEvent(ETrigger());
    Tick();
    EXPECT_GT(TicksUntil([&] { return !pen->m_bInvulnerable; }, 5 * ticksPerSecond), 0);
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
  const INDEX ctStep0 = TicksUntil([&] { Drawn(pen); return !pen->m_bGrowing; }, 400);
  EXPECT_NEAR(ctStep0, 12.5f / 2 * ticksPerSecond, 3);
  EXPECT_FLOAT_EQ(pen->m_fBodyStretch, 25.0f);
  EXPECT_FLOAT_EQ(pen->m_fGrowSpeed, 4.0f);
  EXPECT_NEAR(pen->GetGrowthRatio(), (25.0f - 12.5f) / 87.5f, 0.01f);
  EXPECT_EQ(pen->GetCollisionBoxIndex(), 1);

  FreshWorld();
  pen = Appeared();
  HitDownTo(pen, 0.55f);
  const INDEX ctBoth = TicksUntil([&] { Drawn(pen); return !pen->m_bGrowing; }, 600);
  EXPECT_NEAR(ctBoth, (50.0f - 12.5f) / 2 * ticksPerSecond, 3);
  EXPECT_FLOAT_EQ(pen->m_fBodyStretch, 50.0f);
  EXPECT_FLOAT_EQ(pen->m_fGrowSpeed, 4.0f);
  EXPECT_NEAR(pen->GetGrowthRatio(), (50.0f - 12.5f) / 87.5f, 0.01f);
  EXPECT_EQ(pen->GetCollisionBoxIndex(), 2);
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

// ---- the catalogue

class HostAirElemental : public host_test::CatalogueHost {};

// Its own properties after the enemy base's, in table order with their IDs, names and defaults; its
// components by number; every state of its procedures by ID, apart from the summoner's under the same ID.
TEST_F(HostAirElemental, TheCatalogueShowsItsTablesFieldByField) {
  const nlohmann::json jSound = {{"sound", ""}, {"flags", 0}, {"volume", 1}, {"pitch", 1},
                                 {"falloff", 0}, {"hot_spot", 0}, {"start", 0}};
  const auto Trigger = [](std::uint32_t n, const char *strName, const char *strMember) {
    return host_test::ClassProperty{.ulID = (347u << 8) + n, .strKind = "ENTITYPTR", .strName = strName,
                                    .strMember = strMember, .jDefault = nullptr};
  };
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x15B02, .strKind = "BOOL", .strMember = "m_bFloating", .jDefault = false},
    {.ulID = 0x15B03, .strKind = "FLOAT", .strMember = "m_fBodyRestHeight", .jDefault = 0.0},
    {.ulID = 0x15B0A, .strKind = "BOOL", .strMember = "m_bInvulnerable", .jDefault = false},
    Trigger(20, "AirBoss 90% Trigger", "m_apenHealthTriggers[0]"),
    Trigger(21, "AirBoss 80% Trigger", "m_apenHealthTriggers[1]"),
    Trigger(22, "AirBoss 70% Trigger", "m_apenHealthTriggers[2]"),
    Trigger(23, "AirBoss 60% Trigger", "m_apenHealthTriggers[3]"),
    Trigger(24, "AirBoss 50% Trigger", "m_apenHealthTriggers[4]"),
    Trigger(25, "AirBoss 40% Trigger", "m_apenHealthTriggers[5]"),
    Trigger(26, "AirBoss 30% Trigger", "m_apenHealthTriggers[6]"),
    Trigger(27, "AirBoss 20% Trigger", "m_apenHealthTriggers[7]"),
    Trigger(28, "AirBoss 10% Trigger", "m_apenHealthTriggers[8]"),
    Trigger(29, "AirBoss 05% Trigger", "m_apenHealthTriggers[9]"),
    {.ulID = 0x15B1E, .strKind = "FLOAT", .strMember = "m_fBodyStretch", .jDefault = 0.0},
    {.ulID = 0x15B1F, .strKind = "FLOAT", .strMember = "m_fStartStretch", .jDefault = 12.5},
    {.ulID = 0x15B20, .strKind = "FLOAT", .strMember = "m_fFinalStretch", .jDefault = 100.0},
    {.ulID = 0x15B21, .strKind = "FLOAT", .strMember = "m_fTargetStretch", .jDefault = 0.0},
    {.ulID = 0x15B22, .strKind = "BOOL", .strMember = "m_bGrowing", .jDefault = false},
    {.ulID = 0x15B23, .strKind = "INDEX", .strMember = "m_iGrowthStep", .jDefault = 0},
    {.ulID = 0x15B24, .strKind = "FLOAT", .strMember = "m_fStretchLast", .jDefault = 0.0},
    {.ulID = 0x15B25, .strKind = "FLOAT", .strMember = "m_fStretchNow", .jDefault = 0.0},
    {.ulID = 0x15B2F, .strKind = "FLOAT", .strName = "AirBoss Grow Speed", .strMember = "m_fGrowSpeed", .jDefault = 2.0},
    {.ulID = 0x15B2B, .strKind = "FLOAT", .strMember = "m_tmNextWindFire", .jDefault = 0.0},
    {.ulID = 0x15B2C, .strKind = "FLOAT", .strName = "AirBoss Wind Fire Min. Time", .strMember = "m_fWindFireTimeMin",
     .jDefault = 10.0},
    {.ulID = 0x15B2D, .strKind = "FLOAT", .strName = "AirBoss Wind Fire Max. Time", .strMember = "m_fWindFireTimeMax",
     .jDefault = 20.0},
    {.ulID = 0x15B2E, .strKind = "INDEX", .strMember = "m_iWindBlastCount", .jDefault = 0},
    {.ulID = 0x15B32, .strKind = "BOOL", .strMember = "m_bExploding", .jDefault = false},
    {.ulID = 0x15B33, .strKind = "FLOAT", .strMember = "m_tmDeath", .jDefault = 1000000.0},
    {.ulID = 0x15B34, .strKind = "FLOAT", .strMember = "m_fExplosionWait", .jDefault = 0.0},
    {.ulID = 0x15B3C, .strKind = "FLOAT3D", .strMember = "m_vWindFireOffsetFirst", .jDefault = {-0.44, 0.7, -0.94}},
    {.ulID = 0x15B3D, .strKind = "FLOAT3D", .strMember = "m_vWindFireOffsetLast", .jDefault = {0.64, 0.37, -0.52}},
    {.ulID = 0x15B46, .strKind = "FLOAT", .strMember = "m_fSpareValue", .jDefault = 0.0},
    {.ulID = 0x15B5A, .strKind = "ENTITYPTR", .strMember = "m_penKiller", .jDefault = nullptr},
    {.ulID = 0x15B5B, .strKind = "BOOL", .strMember = "m_bParticlesOn", .jDefault = false},
    {.ulID = 0x15B64, .strKind = "SOUNDOBJECT", .strMember = "m_soVoice", .jDefault = jSound},
    {.ulID = 0x15B65, .strKind = "SOUNDOBJECT", .strMember = "m_soExplosion", .jDefault = jSound},
    {.ulID = 0x15B6E, .strKind = "COLOR", .strName = "Color of particles", .strMember = "m_colParticles",
     .jDefault = 0xFFFFFFFFu},
  };

  const host_test::ComponentRow aComponents[] = {
    {0, 3, "Classes\\EnemyBase.ecl"}, {1, 3, "Classes\\Twister.ecl"}, {2, 3, "Classes\\BloodSpray.ecl"},
    {3, 3, "Classes\\Projectile.ecl"},
    {10, 2, "ModelsMP\\Enemies\\AirElemental\\AirElemental.mdl"}, {11, 2, "ModelsMP\\Enemies\\AirElemental\\Elemental.mdl"},
    {12, 1, "ModelsMP\\Enemies\\AirElemental\\Elemental.tex"}, {13, 1, "ModelsMP\\Enemies\\AirElemental\\Detail.tex"},
    {200, 4, "ModelsMP\\Enemies\\AirElemental\\Sounds\\BlastFire.wav"},
    {201, 4, "ModelsMP\\Enemies\\AirElemental\\Sounds\\Fire.wav"},
    {202, 4, "ModelsMP\\Enemies\\AirElemental\\Sounds\\Anger.wav"},
    {203, 4, "ModelsMP\\Enemies\\AirElemental\\Sounds\\Death.wav"},
    {204, 4, "ModelsMP\\Enemies\\AirElemental\\Sounds\\Explosion.wav"},
  };
  // Main and 0x015B0001 to 0x015B002B, and nothing of the summoner's; the overrides over the base's states.
  std::vector<SLONG> aslExpected = {1};
  for (SLONG sl = 0x015B0001; sl <= 0x015B002B; sl++) aslExpected.push_back(sl);
  const std::map<SLONG, SLONG> mapOverrides = {
    {1, 1}, {0x015B0001, CEnemyBase::stDie}, {0x015B0006, CEnemyBase::stFire}, {0x015B0018, CEnemyBase::stHit},
    {0x015B0019, CEnemyBase::stDeath}};
  ExpectTables({.strEditorName = vl::names::AirElemental, .strClass = "CAirElemental", .iClassID = 347,
                .strBase = "CEnemyBase", .strThumbnail = "Thumbnails\\AirElemental.tbn", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = aslExpected, .mapOverrides = mapOverrides,
                .strClassFile = "Classes\\AirElemental.ecl"});
}
