// The lava golem in a fight: each size's row, the obsolete types made lava, the forms it starts in and
// leaves, its damage intake, the children it breaks off, its stomp and a thrown golem's landing.
#include "HostCatalogue.h"
#include "RosterHarness.h"
#include "WorldSettingsHarness.h"
#include <Vorlund/Enemies/Special/Elemental.h>
#include <algorithm>
#include <map>

namespace {

class ElementalTest : public RosterTest {
protected:
  CElemental *Golem(ElementalCharacter elc, const FLOAT3D &v = FLOAT3D(0, 0, 0),
                    const std::function<void(CElemental &)> &fnMore = {}) {
    return static_cast<CElemental *>(Roster(vl::names::Elemental, v, [&](CEnemyBase &en) {
      auto &el = static_cast<CElemental &>(en);
      el.m_EecChar = elc;
      if (fnMore) fnMore(el);
    }));
  }
  // The golems created from a mark of the creation record on, but the parent.
  std::vector<CElemental *> ChildrenFrom(size_t iFrom, const CElemental *penParent) const {
    std::vector<CElemental *> apen;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < aec.size(); i++) {
      auto *pen = vl::OfClass<CElemental>(m_pwo->EntityFromID((ULONG)aec[i].slID));
      if (pen != nullptr && pen != penParent) apen.push_back(pen);
    }
    return apen;
  }
  size_t ForcedWounds(size_t iMark, const CEntity *pen) const { return EventsFrom(iMark, pen, EForceWound::Code).size(); }
};

// Each size sets up its row: health, stretch, the health step of its children, score and body.
TEST_F(ElementalTest, EachSizeSetsUpItsRow) {
  const struct {
    ElementalCharacter elc;
    FLOAT fHealth, fStretch, fStep, fScore, fMass;
    SprayParticlesType spt;
    BOOL bBoss;
  } aCases[] = {
    {.elc = ELC_SMALL, .fHealth = 100, .fStretch = 1.5f, .fStep = 1000000, .fScore = 600, .fMass = 2000, .spt = SPT_LAVA_STONES, .bBoss = FALSE},
    {.elc = ELC_BIG, .fHealth = 800, .fStretch = 5, .fStep = 500, .fScore = 2500, .fMass = 2800, .spt = SPT_LAVA_STONES, .bBoss = FALSE},
    {.elc = ELC_LARGE, .fHealth = 10000, .fStretch = 40, .fStep = 2000, .fScore = 50000, .fMass = 11200, .spt = SPT_SMALL_LAVA_STONES, .bBoss = TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.elc);
    FreshWorld();
    CElemental *pen = Golem(c.elc);
    EXPECT_FLOAT_EQ(pen->GetHealth(), c.fHealth);
    EXPECT_FLOAT_EQ(pen->m_fMaxHealth, c.fHealth);
    EXPECT_FLOAT_EQ(pen->GetModelObject()->mo_Stretch(1), c.fStretch);
    EXPECT_FLOAT_EQ(pen->m_fSpawnHealthStep, c.fStep);
    EXPECT_FLOAT_EQ(pen->m_iScore, c.fScore);
    EXPECT_EQ(pen->m_sptSprayType, c.spt);
    EXPECT_EQ(pen->m_bBoss, c.bBoss);
    EXPECT_FLOAT_EQ(pen->m_fWoundThreshold, 1000000.0f);
    const auto *pei = static_cast<const EntityInfo *>(pen->GetEntityInfo());
    EXPECT_EQ(pei->eil_eibtBodyType, EIBT_FIRE);
    EXPECT_FLOAT_EQ(pei->eil_fMass, c.fMass);
    EXPECT_EQ(pen->GetPhysicsFlags(), (ULONG)EPF_WALKER);
    EXPECT_NE(pen->GetModelObject()->GetAttachmentModel(CElemental::ATTACH_BODY_FLARE), nullptr);
  }
}

// An obsolete type placed in the level becomes lava in Main: the statistics name says so.
TEST_F(ElementalTest, ObsoleteTypesBecomeLava) {
  for (ElementalType elt : {ELT_AIR, ELT_ICE, ELT_STONE, ELT_WATER}) {
    SCOPED_TRACE(elt);
    FreshWorld();
    CElemental *pen = Golem(ELC_LARGE, FLOAT3D(0, 0, 0), [&](CElemental &el) { el.m_EecType = elt; });
    EXPECT_EQ(pen->m_EecType, ELT_LAVA);
    EXPECT_EQ(static_cast<const EntityInfo *>(pen->GetEntityInfo())->eil_eibtBodyType, EIBT_FIRE);
    EXPECT_NE(StatisticsName(pen).find(" Lava Large"), std::string::npos) << StatisticsName(pen);
  }
}

// A golem that may not move starts Normal and breaks nothing off; a "Fire count" below 1 is warned of
// and made 1; a movable golem is not checked.
TEST_F(ElementalTest, AnImmovableGolemStartsNormalAndItsFireCountIsChecked) {
  const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
  CElemental *pen = Golem(ELC_BIG, FLOAT3D(0, 0, 0), [](CElemental &el) {
    el.m_bMovable = FALSE;
    el.m_EesStartState = ELS_BOX;
    el.m_iFireCount = 0;
  });
  EXPECT_EQ(pen->m_esCurrentState, ELS_NORMAL);
  EXPECT_FALSE(pen->m_bSpawnWhenHarmed);
  EXPECT_FALSE(pen->m_bSpawnOnBlowUp);
  EXPECT_EQ(pen->m_iFireCount, 1);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
  EXPECT_NE(std::string(_pRecorder->rec_astrWarnings.back().c_str()).find("Fire count must be greater than zero"),
            std::string::npos);
  Golem(ELC_BIG, FLOAT3D(50, 0, 0), [](CElemental &el) { el.m_iFireCount = 0; });
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), iWarnings + 1);
}

// A rock or an unseen golem takes no damage and draws no burning until it attacks; then it grows out of
// its form with the grow sound, visible, walking and with its glows, and is hurt as any.
TEST_F(ElementalTest, BoxAndPlaneGolemsEmergeWhenTheyAttack) {
  const struct {
    ElementalState es;
    ULONG ulPhysics;
    RenderType rtBefore;
  } aCases[] = {{ELS_BOX, 0x201, RT_MODEL}, {ELS_PLANE, 0x200, RT_EDITORMODEL}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.es);
    FreshWorld();
    CElemental *pen = Golem(ELC_SMALL, FLOAT3D(0, 0, 0), [&](CElemental &el) { el.m_EesStartState = c.es; });
    EXPECT_EQ(pen->GetPhysicsFlags(), c.ulPhysics);
    EXPECT_EQ(pen->GetRenderType(), c.rtBefore);
    EXPECT_EQ(pen->GetModelObject()->GetAttachmentModel(CElemental::ATTACH_BODY_FLARE), nullptr);
    Damage(pen, nullptr, 50, DMT_BULLET);
    EXPECT_FLOAT_EQ(pen->GetHealth(), 100.0f);
    StillPlayer(FLOAT3D(0, 0, -40));
    const size_t iSounds = SoundMark();
    ASSERT_GT(TicksUntil([&] { return pen->m_esCurrentState == ELS_NORMAL; }, 200), 0);
    EXPECT_EQ(pen->GetRenderType(), RT_MODEL);
    EXPECT_EQ(pen->GetPhysicsFlags(), (ULONG)EPF_WALKER);
    EXPECT_NE(pen->GetModelObject()->GetAttachmentModel(CElemental::ATTACH_BODY_FLARE), nullptr);
    const auto astr = Sounds(iSounds, pen);
    EXPECT_NE(std::find(astr.begin(), astr.end(), "ModelsMP\\Enemies\\ElementalLava\\Sounds\\Grow.wav"), astr.end());
    Damage(pen, nullptr, 50, DMT_BULLET);
    EXPECT_LT(pen->GetHealth(), 100.0f);
  }
}

// The intake: a Large golem takes no type 10; a Big one takes a heavy bullet of 250 as 100; a golem's
// own hit is nothing.
TEST_F(ElementalTest, TheIntakeCutsWhatItsSizeDoesNotFeel) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 900));
  CElemental *penOther = Golem(ELC_SMALL, FLOAT3D(-400, 0, 900));
  const struct {
    ElementalCharacter elc;
    INDEX dmtType;
    FLOAT fAmount, fTaken;  // before the body's strength
    BOOL bByGolem;
  } aCases[] = {
    {.elc = ELC_LARGE, .dmtType = DMT_TELEFRAG, .fAmount = 500, .fTaken = 0, .bByGolem = FALSE},
    {.elc = ELC_BIG, .dmtType = DMT_BULLET, .fAmount = 250, .fTaken = 100, .bByGolem = FALSE},
    {.elc = ELC_BIG, .dmtType = DMT_BULLET, .fAmount = 100, .fTaken = 100, .bByGolem = FALSE},
    {.elc = ELC_SMALL, .dmtType = DMT_BULLET, .fAmount = 250, .fTaken = 250, .bByGolem = FALSE},
    {.elc = ELC_BIG, .dmtType = DMT_IMPACT, .fAmount = 75, .fTaken = 0, .bByGolem = TRUE},
  };
  FLOAT fX = -300;
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.elc) + " " + std::to_string(c.dmtType) + " " + std::to_string(c.fAmount));
    CElemental *pen = Golem(c.elc, FLOAT3D(fX += 150, 0, -900));
    pen->SetHealth(100000);
    Tick();
    const FLOAT fBefore = pen->GetHealth();
    Damage(pen, c.bByGolem ? static_cast<CEntity *>(penOther) : ppl, c.fAmount, c.dmtType);
    EXPECT_NEAR(fBefore - pen->GetHealth(), c.fTaken * DamageStrength(EIBT_FIRE, c.dmtType) * GetGameDamageMultiplier(), 0.01f);
  }
}

// A Large golem that has attacked counts its children with the health before the hit: the hit that
// takes it from 10000 to 7000 forces no wound, the next one does; before it attacks nothing is forced.
TEST_F(ElementalTest, AForcedWoundCountsTheHealthBeforeTheHit) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 900));
  for (BOOL bAttacked : {TRUE, FALSE}) {
    SCOPED_TRACE(bAttacked);
    CElemental *pen = Golem(ELC_LARGE, FLOAT3D(bAttacked ? 300.0f : -300.0f, 0, -900));
    Tick();
    pen->m_bHasAttacked = bAttacked;
    const FLOAT fHit = 3000 / (DamageStrength(EIBT_FIRE, DMT_BULLET) * GetGameDamageMultiplier());
    const size_t iMark = EventMark();
    Damage(pen, ppl, fHit, DMT_BULLET);
    Tick();
    EXPECT_NEAR(pen->GetHealth(), 7000, 1);
    EXPECT_EQ(ForcedWounds(iMark, pen), 0u);
    Damage(pen, ppl, 1, DMT_BULLET);
    Tick();
    EXPECT_EQ(ForcedWounds(iMark, pen), bAttacked ? 1u : 0u);
  }
}

// A wounded Big golem that has attacked throws out a Small one, which counts no kill, starts as a rock,
// gets its parent's enemy and the lava spray; at death two more come; a Small golem never breaks off one.
TEST_F(ElementalTest, ABigGolemBreaksOffSmallOnesAndASmallOneNever) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 900));
  CElemental *pen = Golem(ELC_BIG, FLOAT3D(0, 0, 0));
  Tick();
  pen->m_bHasAttacked = TRUE;
  pen->m_penEnemy = ppl;
  pen->SetHealth(250);
  const size_t iMark = CreatedMark();
  const size_t iLaunches = _pRecorder->rec_alLaunches.size();
  pen->BreakOffGolem();
  auto apen = ChildrenFrom(iMark, pen);
  ASSERT_EQ(apen.size(), 1u);
  CElemental *penChild = apen[0];
  EXPECT_EQ(penChild->m_EecChar, ELC_SMALL);
  EXPECT_EQ(penChild->m_esCurrentState, ELS_BOX);
  EXPECT_EQ(penChild->m_penEnemy.ep_pen, ppl);
  EXPECT_EQ(pen->m_iSpawnCount, 1);
  pen->BreakOffGolem();  // the count allows no second one from damage
  EXPECT_EQ(ChildrenFrom(iMark, pen).size(), 1u);
  // Thrown by its parent at 20 m/s, as a free projectile.
  ASSERT_EQ(_pRecorder->rec_alLaunches.size(), iLaunches + 1);
  const CRecordedLaunch &rl = _pRecorder->rec_alLaunches.back();
  EXPECT_EQ(rl.slID, (SLONG)penChild->en_ulID);
  EXPECT_EQ(rl.slLauncher, (SLONG)pen->en_ulID);
  EXPECT_FALSE(rl.bPropelled);
  EXPECT_NEAR(rl.vVelocity.Length(), 20, 0.01f);
  Tick();
  EXPECT_FALSE(penChild->CountAsKill());
  EXPECT_TRUE(pen->CountAsKill());
  size_t ctSprays = 0;
  for (size_t i = iMark; i < _pRecorder->rec_aeCreated.size(); i++) {
    CEntity *penSpray = m_pwo->EntityFromID((ULONG)_pRecorder->rec_aeCreated[i].slID);
    if (penSpray != nullptr && penSpray->IsOfClass(vl::names::BloodSpray) && penSpray->GetParent() == penChild) ctSprays++;
  }
  EXPECT_EQ(ctSprays, 1u);
  // Its death: "Blowup spawn" throws out two more.
  Damage(pen, ppl, 100000, DMT_BULLET);
  Ticks(3);
  EXPECT_EQ(ChildrenFrom(iMark, pen).size(), 3u);
  // A Small one, however hurt, throws out none.
  CElemental *penSmall = Golem(ELC_SMALL, FLOAT3D(100, 0, 0));
  Tick();
  penSmall->m_bHasAttacked = TRUE;
  const size_t iSmall = CreatedMark();
  Damage(penSmall, ppl, 100000, DMT_BULLET);
  Ticks(3);
  EXPECT_TRUE(ChildrenFrom(iSmall, penSmall).empty());
}

// Without "Blowup spawn" a Big golem dies without children.
TEST_F(ElementalTest, WithoutBlowupSpawnADeathBreaksNothingOff) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 900));
  CElemental *pen = Golem(ELC_BIG, FLOAT3D(0, 0, 0), [](CElemental &el) { el.m_bSpawnOnBlowUp = FALSE; });
  Tick();
  const size_t iMark = CreatedMark();
  Damage(pen, ppl, 100000, DMT_BULLET);
  Ticks(3);
  EXPECT_TRUE(ChildrenFrom(iMark, pen).empty());
}

// The stomp: range damage by size around the golem, at most the size's, the screen shaken by a Big one (not by a Small one,
// nor without a controller) and the shock wave.
TEST_F(ElementalTest, TheStompShakesTheScreenAndSpawnsTheShockWave) {
  for (ElementalCharacter elc : {ELC_BIG, ELC_SMALL}) {
    SCOPED_TRACE(elc);
    FreshWorld();
    CWorldSettingsController *pwsc = StartWorldSettings(*m_pwo);
    pwsc->m_tmShakeBegin = -1;
    CPlayer *ppl = StillPlayer(FLOAT3D(10, 0, -2));
    CElemental *pen = Golem(elc, FLOAT3D(10, 0, 0));
    Tick();
    const size_t iLines = Mark();
    const size_t iDamage = DamageMark();
    pen->Stomp();
    if (elc == ELC_BIG) {
      EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeY, 0.2f);
      EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeB, 5.0f);
      EXPECT_FLOAT_EQ(pwsc->m_fShakeRange, 450.0f);
    } else {
      EXPECT_FLOAT_EQ(pwsc->m_tmShakeBegin, -1.0f);
    }
    EXPECT_EQ(Lines(iLines, "effect 16 ").size(), 1u);
    const auto ad = DamageTo(iDamage, pen, ppl);
    ASSERT_FALSE(ad.empty());
    EXPECT_EQ(ad[0].dmtType, DMT_IMPACT);
    EXPECT_GT(ad[0].fAmount, 0.0f);
    EXPECT_LE(ad[0].fAmount, CElemental::SizeOf(elc).stomp.fDamage);
  }
}

// A thrown golem lands when it touches the floor; one that touches no brush waits 10 s and then goes on.
TEST_F(ElementalTest, AThrownGolemLandsOnABrushOrAfterTenSeconds) {
  for (BOOL bFloor : {TRUE, FALSE}) {
    SCOPED_TRACE(bFloor);
    FreshWorld();
    CElemental *pen = Golem(ELC_SMALL, FLOAT3D(0, 20, 0), [](CElemental &el) {
      el.m_bSpawned = TRUE;
      el.m_EesStartState = ELS_BOX;
    });
    Tick();
    ASSERT_TRUE(InState(pen, CElemental::stWaitLanding));
    // Out of the floor's reach, nothing but the timer ends the flight.
    if (!bFloor) pen->SetPhysicsFlags(0);
    const INDEX ctTicks = TicksUntil([&] { return !InState(pen, CElemental::stWaitLanding); }, 300);
    ASSERT_GT(ctTicks, 0);
    if (bFloor) {
      EXPECT_LT(ctTicks * CTimer::TickQuantum, 5.0f);
      EXPECT_NEAR(pen->GetPlacement().pl_PositionVector(2), 0, 0.5f);
    } else {
      EXPECT_NEAR(ctTicks * CTimer::TickQuantum, 10.0f, 2 * CTimer::TickQuantum);
    }
    EXPECT_EQ(pen->m_iCountsAsKill, 0);
    EXPECT_FALSE(pen->CountAsKill());
  }
}

// A Small golem thrown out by a Big one lands unhurt and grows out of the rock to fight: its landing's
// touch wakes it before the landing's impact is dealt, which once took most of its health or killed it.
TEST_F(ElementalTest, AThrownChildLandsUnhurtAndFights) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -40));
  CElemental *pen = Golem(ELC_BIG, FLOAT3D(0, 0, 0));
  Tick();
  pen->m_bHasAttacked = TRUE;
  pen->m_penEnemy = ppl;
  pen->SetHealth(250);
  const size_t iMark = CreatedMark();
  pen->BreakOffGolem();
  auto apen = ChildrenFrom(iMark, pen);
  ASSERT_EQ(apen.size(), 1u);
  CElemental *penChild = apen[0];
  const CEntityPointer penHold = penChild;
  ASSERT_GT(TicksUntil([&] { return penChild->IsDeleted() || penChild->m_esCurrentState == ELS_NORMAL; }, 200), 0);
  ASSERT_FALSE(penChild->IsDeleted());
  Ticks(10);
  EXPECT_TRUE(penChild->GetFlags() & ENF_ALIVE);
  EXPECT_FLOAT_EQ(penChild->GetHealth(), 100.0f);
  EXPECT_EQ(penChild->GetPhysicsFlags(), (ULONG)EPF_WALKER);
}

// The current enemy gone during the throw's wait: no stone is thrown at it, and the throw ends as ever.
TEST_F(ElementalTest, AThrowAtAnEnemyGoneDuringItsWaitThrowsNothing) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -40));
  CElemental *pen = Golem(ELC_SMALL);
  pen->m_fWalkSpeed = pen->m_fAttackRunSpeed = pen->m_fCloseRunSpeed = 0;
  ASSERT_GT(TicksUntil([&] { return InState(pen, CElemental::stWaitStone); }, 300), 0);
  const size_t iMark = CreatedMark();
  ppl->SetFlags(ppl->GetFlags() & ~ENF_ALIVE);
  ASSERT_GT(TicksUntil([&] { return !InState(pen, CElemental::stWaitStone); }, 100), 0);
  EXPECT_TRUE(ShotsFrom(iMark, pen).empty());
}

// Only the Normal form burns: a rock draws nothing, a standing golem its burning.
TEST_F(ElementalTest, OnlyTheNormalFormBurns) {
  CDrawPort dp{640, 480};
  const auto Drawn = [&](CElemental *pen) {
    CAnyProjection3D apr;
    Particle_PrepareSystem(&dp, apr);
    Particle_PrepareEntity(1.0f, FALSE, FALSE, pen);
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    pen->RenderParticles();
    const size_t ct = _pRecorder->rec_acParticles.size() - iFrom;
    Particle_EndSystem();
    return ct;
  };
  CElemental *penRock = Golem(ELC_SMALL, FLOAT3D(0, 0, 0), [](CElemental &el) { el.m_EesStartState = ELS_BOX; });
  CElemental *penNormal = Golem(ELC_SMALL, FLOAT3D(20, 0, 0));
  EXPECT_EQ(Drawn(penRock), 0u);
  EXPECT_GT(Drawn(penNormal), 0u);
}

// A Large golem starts its life angry: 2 s on it roars, then stomps twice, shaking the screen and
// sending a shock wave each time, before its behaviour starts.
TEST_F(ElementalTest, ALargeGolemRoarsAndStompsTwiceAtItsStart) {
  CWorldSettingsController *pwsc = StartWorldSettings(*m_pwo);
  pwsc->m_tmShakeBegin = -1;
  const size_t iLines = Mark();
  const size_t iSounds = SoundMark();
  CElemental *pen = Golem(ELC_LARGE);
  ASSERT_GT(TicksUntil([&] { return InState(pen, CElemental::stCallAnger); }, 5), 0);
  const FLOAT tmStart = (FLOAT)_pTimer->CurrentTick();
  ASSERT_GT(TicksUntil([&] { return !InState(pen, CElemental::stCallAnger); }, 200), 0);
  const FLOAT tmEnd = (FLOAT)_pTimer->CurrentTick();
  // The roar's animation and the stomp's twice, less a tick each, after the first 2 s.
  const FLOAT tmExpected = 2 + pen->GetAnimLength(CElemental::ANIM_ANGER) + 2 * pen->GetAnimLength(CElemental::ANIM_STOMP) -
                           3 * CTimer::TickQuantum;
  EXPECT_NEAR(tmEnd - tmStart, tmExpected, 2 * CTimer::TickQuantum + 0.01f);
  EXPECT_EQ(Lines(iLines, "effect 16 ").size(), 2u);
  EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeB, 12.5f);
  const auto astr = Sounds(iSounds, pen);
  EXPECT_EQ(std::count(astr.begin(), astr.end(), "Models\\Enemies\\ElementalLava\\Sounds\\Kick.wav"), 2);
  EXPECT_EQ(std::count(astr.begin(), astr.end(), "Models\\Enemies\\ElementalLava\\Sounds\\Anger.wav"), 1);
}

// A golem in a fight with a child broken off saves what it loads.
TEST_F(ElementalTest, AFightingGolemSavesWhatItLoads) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -60));
  CElemental *pen = Golem(ELC_BIG);
  Ticks(40);
  pen->SetHealth(250);
  pen->m_bHasAttacked = TRUE;
  pen->BreakOffGolem();
  Ticks(5);
  ExpectSavesWhatItLoadsWithoutThePlayer(ppl);
}

// ---- the catalogue

class HostElemental : public host_test::CatalogueHost {};

// Its own properties after the enemy base's, in table order with their IDs, names, shortcuts and defaults;
// its components by number; every state of its procedures by ID, the overrides over the base's.
TEST_F(HostElemental, TheCatalogueShowsItsTablesFieldByField) {
  const nlohmann::json jSound = {{"sound", ""}, {"flags", 0}, {"volume", 1}, {"pitch", 1},
                                 {"falloff", 0}, {"hot_spot", 0}, {"start", 0}};
  const auto Enum = [](int i, const char *str) { return nlohmann::json({{"value", i}, {"name", str}}); };
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x14201, .strKind = "ENUM", .strName = "Type", .strMember = "m_EecType", .strShortcut = "Y",
     .strEnum = "ElementalType", .jDefault = Enum(3, "obsolete")},
    {.ulID = 0x14202, .strKind = "ENUM", .strName = "Character", .strMember = "m_EecChar", .strShortcut = "C",
     .strEnum = "ElementalCharacter", .jDefault = Enum(0, "Small")},
    {.ulID = 0x14203, .strKind = "ENUM", .strName = "State", .strMember = "m_EesStartState", .strShortcut = "S",
     .strEnum = "ElementalState", .jDefault = Enum(0, "Normal")},
    {.ulID = 0x14204, .strKind = "BOOL", .strName = "Damage spawn", .strMember = "m_bSpawnWhenHarmed", .strShortcut = "N",
     .jDefault = true},
    {.ulID = 0x14205, .strKind = "BOOL", .strName = "Blowup spawn", .strMember = "m_bSpawnOnBlowUp", .strShortcut = "B",
     .jDefault = true},
    {.ulID = 0x14206, .strKind = "ENUM", .strMember = "m_esCurrentState", .strEnum = "ElementalState",
     .jDefault = Enum(0, "Normal")},
    {.ulID = 0x14207, .strKind = "BOOL", .strMember = "m_bSpawned", .jDefault = false},
    {.ulID = 0x14208, .strKind = "BOOL", .strName = "Movable", .strMember = "m_bMovable", .strShortcut = "V", .jDefault = true},
    {.ulID = 0x14209, .strKind = "RANGE", .strName = "Look range", .strMember = "m_fLookRange", .strShortcut = "O",
     .jDefault = 30.0},
    {.ulID = 0x1420A, .strKind = "INDEX", .strName = "Fire count", .strMember = "m_iFireCount", .jDefault = 2},
    {.ulID = 0x1420B, .strKind = "FLOAT", .strMember = "m_fSpare", .jDefault = 0.0},
    {.ulID = 0x1420C, .strKind = "INDEX", .strMember = "m_iSpare", .jDefault = 0},
    {.ulID = 0x1420D, .strKind = "FLOAT", .strName = "Density", .strMember = "m_fDensity", .strShortcut = "D",
     .jDefault = 10000.0},
    {.ulID = 0x14214, .strKind = "ENTITYPTR", .strName = "Position 1", .strMember = "m_apenPosition[0]", .jDefault = nullptr},
    {.ulID = 0x14215, .strKind = "ENTITYPTR", .strName = "Position 2", .strMember = "m_apenPosition[1]", .jDefault = nullptr},
    {.ulID = 0x14216, .strKind = "ENTITYPTR", .strName = "Position 3", .strMember = "m_apenPosition[2]", .jDefault = nullptr},
    {.ulID = 0x14217, .strKind = "ENTITYPTR", .strName = "Position 4", .strMember = "m_apenPosition[3]", .jDefault = nullptr},
    {.ulID = 0x14218, .strKind = "ENTITYPTR", .strName = "Position 5", .strMember = "m_apenPosition[4]", .jDefault = nullptr},
    {.ulID = 0x14219, .strKind = "ENTITYPTR", .strName = "Position 6", .strMember = "m_apenPosition[5]", .jDefault = nullptr},
    {.ulID = 0x1421E, .strKind = "SOUNDOBJECT", .strMember = "m_soBurn", .jDefault = jSound},
    {.ulID = 0x1421F, .strKind = "INDEX", .strMember = "m_iSpawnCount", .jDefault = 0},
    {.ulID = 0x14220, .strKind = "FLOAT", .strMember = "m_fSpawnHealthStep", .jDefault = 1000000.0},
    {.ulID = 0x14221, .strKind = "BOOL", .strMember = "m_bHasAttacked", .jDefault = false},
    {.ulID = 0x14222, .strKind = "SOUNDOBJECT", .strMember = "m_soExtra1", .jDefault = jSound},
    {.ulID = 0x14223, .strKind = "SOUNDOBJECT", .strMember = "m_soExtra2", .jDefault = jSound},
    {.ulID = 0x14224, .strKind = "INDEX", .strMember = "m_iCountsAsKill", .jDefault = 1},
  };

  const host_test::ComponentRow aComponents[] = {
    {0, 3, "Classes\\EnemyBase.ecl"}, {1, 3, "Classes\\Twister.ecl"}, {2, 3, "Classes\\Water.ecl"},
    {3, 3, "Classes\\Projectile.ecl"}, {4, 3, "Classes\\BloodSpray.ecl"}, {5, 3, "Classes\\BasicEffect.ecl"},
    {30, 2, "Models\\Enemies\\ElementalLava\\ElementalLava.mdl"}, {31, 2, "Models\\Enemies\\ElementalLava\\BodyFlare.mdl"},
    {32, 2, "Models\\Enemies\\ElementalLava\\HandFlare.mdl"}, {33, 1, "Models\\Enemies\\ElementalLava\\Lava04Fx.tex"},
    {34, 1, "Models\\Enemies\\ElementalLava\\Detail.tex"}, {35, 1, "Models\\Enemies\\ElementalLava\\Flare.tex"},
    {220, 4, "Models\\Enemies\\ElementalLava\\Sounds\\LavaBurn.wav"},
    {221, 4, "Models\\Enemies\\ElementalLava\\Sounds\\Anger.wav"},
    {222, 4, "ModelsMP\\Enemies\\ElementalLava\\Sounds\\Grow.wav"},
    {250, 4, "Models\\Enemies\\ElementalLava\\Sounds\\Idle.wav"},
    {252, 4, "Models\\Enemies\\ElementalLava\\Sounds\\Wound.wav"},
    {253, 4, "Models\\Enemies\\ElementalLava\\Sounds\\Fire.wav"},
    {254, 4, "Models\\Enemies\\ElementalLava\\Sounds\\Kick.wav"},
    {255, 4, "Models\\Enemies\\ElementalLava\\Sounds\\Death.wav"},
  };
  // Every ID of its procedures, 0x01420017 to 0x0142001D left out; the overrides over the base's states.
  std::vector<SLONG> aslExpected = {1};
  for (SLONG sl = 0x01420000; sl <= 0x01420016; sl++) aslExpected.push_back(sl);
  for (SLONG sl = 0x0142001E; sl <= 0x0142004D; sl++) aslExpected.push_back(sl);
  const std::map<SLONG, SLONG> mapOverrides = {
    {1, 1}, {0x01420023, CEnemyBase::stBeWounded}, {0x0142002A, CEnemyBase::stInitializeAttack},
    {0x01420032, CEnemyBase::stFire}, {0x01420033, CEnemyBase::stHit}, {0x01420034, CEnemyBase::stDeath},
    {0x01420047, CEnemyBase::stPreMainLoop}};
  ExpectTables({.strEditorName = vl::names::Elemental, .strClass = "CElemental", .iClassID = 322,
                .strBase = "CEnemyBase", .strThumbnail = "Thumbnails\\Elemental.tbn", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = aslExpected, .mapOverrides = mapOverrides,
                .strClassFile = "Classes\\Elemental.ecl"});
}

}  // namespace
