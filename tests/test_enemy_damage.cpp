// What a hit does to an enemy: the push back by bursts and mass, fire's grey, blood sprays, the model's
// colouring, the session's speeds, the blow-up into debris and blood stains.
#include "EnemyHarness.h"
#include <Vorlund/Player/PlayerConsole.h>
#include <cmath>
#include <cstring>
#include <ostream>

namespace {

class EnemyDamageTest : public EnemyTest {
protected:
  CPlayer *m_ppl = nullptr;
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
    m_ppl = Join(FLOAT3D(0, 0, -400));
  }
  // A started, blind enemy with health to spare, away from the origin (where the last stain counts as
  // left).
  CEnemyBase *Target(const std::function<void(CEnemyBase &)> &fnSetUp = {}) {
    return StartedEnemy(FLOAT3D(5, 0, 5), [&](CEnemyBase &en) {
      en.m_bBlind = TRUE;
      Prop<FLOAT>(&en, "Health") = 100000;
      if (fnSetUp) fnSetUp(en);
    });
  }
  // The change of velocity one hit gives.
  FLOAT3D Push(CEnemyBase *pen, FLOAT fAmount, INDEX dmtType = DMT_BULLET, const FLOAT3D &vDirection = FLOAT3D(0, 0, -1)) {
    const FLOAT3D vBefore = pen->en_vCurrentTranslationAbsolute;
    Damage(pen, m_ppl, fAmount, dmtType, vDirection);
    return pen->en_vCurrentTranslationAbsolute - vBefore;
  }
  // The push of a lone hit on a living body of 100 kg: the sum (e + up / 2) x k over the root of its length, x 3.
  static FLOAT3D LonePush(const FLOAT3D &vDirection, FLOAT fKick, FLOAT fStrength = 3.0f) {
    const FLOAT3D vSum = (vDirection + FLOAT3D(0, 0.5f, 0)) * fKick;
    return vSum / std::sqrt(vSum.Length()) * fStrength;
  }
  size_t SprayCount(size_t iMark) const { return Lines(iMark, "spray at ").size(); }
};

// Hits less than three ticks apart push as one burst, growing with the square root of the sum.
struct BurstCase {
  const char *strName;
  friend void PrintTo(const BurstCase &c, std::ostream *os) { *os << c.strName; }
  INDEX ctTicksBetween;
  FLOAT fTimesALoneHit;
};

class EnemyBurstTest : public EnemyDamageTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(EnemyBurstTest, HitsCloseTogetherPushAsOneBurst) {
  const BurstCase &c = GetParam();
  CEnemyBase *pen = Target();
  const FLOAT3D vFirst = Push(pen, 40);
  EXPECT_VEC_NEAR(vFirst, LonePush(FLOAT3D(0, 0, -1), 40), 1e-4f);
  Ticks(c.ctTicksBetween);
  const FLOAT3D vSecond = Push(pen, 40);
  EXPECT_VEC_NEAR(vFirst + vSecond, vFirst * c.fTimesALoneHit, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bursts, EnemyBurstTest,
                         ::testing::Values(BurstCase{"SameTick", 0, std::sqrt(2.0f)},
                                           BurstCase{"TwoTicksApart", 2, std::sqrt(2.0f)},
                                           BurstCase{"ThreeTicksApart", 3, 2.0f}),
                         EnemyCaseName<BurstCase>);

// By mass; a body that gives no record is flesh of 100 kg, and one without mass is not pushed.
struct MassCase {
  const char *strName;
  friend void PrintTo(const MassCase &c, std::ostream *os) { *os << c.strName; }
  BOOL bNoBodyInfo;
  FLOAT fMass;
  BOOL bAlive;
  FLOAT fStrength;
};

class EnemyMassTest : public EnemyDamageTest, public ::testing::WithParamInterface<MassCase> {};

TEST_P(EnemyMassTest, PushedByTheBodysMass) {
  const MassCase &c = GetParam();
  CEnemyBase *pen = Target([&](CEnemyBase &en) {
    Prop<BOOL>(&en, "No body info") = c.bNoBodyInfo;
    Prop<FLOAT>(&en, "Mass") = c.fMass;
  });
  if (!c.bAlive) pen->SetFlags(pen->GetFlags() & ~ENF_ALIVE);
  const FLOAT3D vPush = Push(pen, 40);
  EXPECT_VEC_NEAR(vPush, c.fStrength > 0 ? LonePush(FLOAT3D(0, 0, -1), 40, c.fStrength) : FLOAT3D(0, 0, 0), 1e-4f);
  EXPECT_LT(pen->GetHealth(), 100000.0f);
}

INSTANTIATE_TEST_SUITE_P(Masses, EnemyMassTest,
                         ::testing::Values(MassCase{"HundredKilos", FALSE, 100, TRUE, 3},
                                           MassCase{"FiftyKilos", FALSE, 50, TRUE, 6},
                                           MassCase{"NoBodyInfoIsFleshOfHundredKilos", TRUE, 50, TRUE, 3},
                                           MassCase{"DeadBodyAThird", FALSE, 100, FALSE, 1},
                                           MassCase{"MasslessNotPushed", FALSE, 0, TRUE, 0}),
                         EnemyCaseName<MassCase>);

TEST_F(EnemyDamageTest, HitWithoutDirectionPushesStraightUp) {
  CEnemyBase *pen = Target();
  const FLOAT3D vPush = Push(pen, 40, DMT_BULLET, FLOAT3D(0.2f, 0.1f, 0.1f));
  EXPECT_VEC_NEAR(vPush, LonePush(FLOAT3D(0, 1, 0), 40), 1e-4f);
}

// The kind of damage: explosions push harder, melee far less, fire hardly at all.
TEST_F(EnemyDamageTest, KindOfDamageWeighsThePush) {
  const struct {
    INDEX dmtType;
    FLOAT fKickPerDamage;
  } aCases[] = {{DMT_EXPLOSION, 1.5f}, {DMT_IMPACT, 1.5f}, {DMT_CANNONBALL_EXPLOSION, 1.5f}, {DMT_BULLET, 1.0f},
                {DMT_CLOSERANGE, 0.1f}, {DMT_DROWNING, 0.1f}, {DMT_CHAINSAW, 0.1f}, {DMT_BURNING, 1e-5f}};
  CEnemyBase *pen = Target();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.dmtType);
    Ticks(3);
    EXPECT_VEC_NEAR(Push(pen, 40, c.dmtType), LonePush(FLOAT3D(0, 0, -1), 40 * c.fKickPerDamage), 1e-4f);
  }
}

// Fire greys the body by the share of its full health it took, never below 32, alpha kept; without a
// full health there is no share to grey by.
TEST_F(EnemyDamageTest, FireGreysTheBodyByTheShareOfItsHealth) {
  const struct {
    const char *strName;
    FLOAT fMaxHealth;
    std::vector<FLOAT> afHits;
    COLOR colBefore, colAfter;
  } aCases[] = {{"Half", 100, {50}, 0xFFFFFFFF, 0x7F7F7FFF},
                {"AlphaKept", 100, {25}, 0xFFFFFF40, 0xBFBFBF40},
                {"NeverBelow32", 100, {50, 50, 50}, 0xFFFFFFFF, 0x202020FF},
                {"NoFullHealth", -1, {50}, 0xFFFFFFFF, 0xFFFFFFFF},
                {"ZeroFullHealth", 0, {50}, 0xFFFFFFFF, 0xFFFFFFFF}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    CEnemyBase *pen = Target([&](CEnemyBase &en) { Prop<FLOAT>(&en, "Max health") = c.fMaxHealth; });
    pen->m_colBurning = c.colBefore;
    for (FLOAT fHit : c.afHits) Damage(pen, m_ppl, fHit, DMT_BURNING);
    EXPECT_EQ(pen->m_colBurning, c.colAfter);
    pen->Destroy();
  }
}

// ---- blood sprays

struct SprayCase {
  const char *strName;
  friend void PrintTo(const SprayCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fHit;
  INDEX dmtType;
  INDEX ctHits;  // one each tick
  size_t ctSprays;
};

class EnemySprayTest : public EnemyDamageTest, public ::testing::WithParamInterface<SprayCase> {};

TEST_P(EnemySprayTest, SpraysAtMostOncePerEightTicksUnlessFlooded) {
  const SprayCase &c = GetParam();
  CEnemyBase *pen = Target();
  // Past eight ticks since the enemy began.
  Ticks(10);
  const size_t iMark = Mark();
  for (INDEX i = 0; i < c.ctHits; i++) {
    Damage(pen, m_ppl, c.fHit, c.dmtType);
    Tick();
  }
  EXPECT_EQ(SprayCount(iMark), c.ctSprays);
}

INSTANTIATE_TEST_SUITE_P(Sprays, EnemySprayTest,
                         ::testing::Values(SprayCase{"SmallHitsEveryEighthTick", 5, DMT_BULLET, 17, 3},
                                           SprayCase{"FloodOfDamageEveryHit", 60, DMT_BULLET, 3, 3},
                                           SprayCase{"ManySmallHitsFlood", 20, DMT_BULLET, 4, 2},
                                           SprayCase{"NoneForTheChainsaw", 60, DMT_CHAINSAW, 3, 0}),
                         EnemyCaseName<SprayCase>);

// The spray rides on the body, spills the hit mirrored and tilted up, and is as strong as the hits.
TEST_F(EnemyDamageTest, SprayRidesOnTheBodyWithThePowerOfTheHits) {
  CEnemyBase *pen = Target();
  Ticks(10);
  const size_t iMark = Mark();
  Damage(pen, m_ppl, 20);
  ASSERT_EQ(SprayCount(iMark), 1u);
  const std::string str = Lines(iMark, "spray at ")[0];
  EXPECT_NE(str.find(" parent " + std::to_string(pen->en_ulID) + " type 1 power 3 size 1 "), std::string::npos) << str;
  EXPECT_NE(str.find(" owner " + std::to_string(pen->en_ulID) + " "), std::string::npos) << str;
  EXPECT_NE(pen->m_penBloodSpray, nullptr);
  // Electric sparks stay where they struck.
  Ticks(10);
  pen->m_sptSprayType = SPT_ELECTRICITY_SPARKS;
  const size_t iMark2 = Mark();
  Damage(pen, m_ppl, 5);
  ASSERT_EQ(SprayCount(iMark2), 1u);
  EXPECT_NE(Lines(iMark2, "spray at ")[0].find(" parent -1 type 8 power 1 "), std::string::npos);
}

TEST_F(EnemyDamageTest, NoSprayWhileDissolvingNorForFireOnABodyBelowZero) {
  CEnemyBase *pen = Target();
  Ticks(10);
  const size_t iMark = Mark();
  pen->m_fSpiritStartTime = 1;
  Damage(pen, m_ppl, 60);
  pen->m_fSpiritStartTime = 0;
  pen->SetHealth(-1);
  Damage(pen, m_ppl, 60, DMT_BURNING);
  EXPECT_EQ(SprayCount(iMark), 0u);
  Damage(pen, m_ppl, 60);
  EXPECT_EQ(SprayCount(iMark), 1u);
}

// ---- the model's colouring

TEST_F(EnemyDamageTest, ShadingAddsTheColourFadesTheDeadAndGreysTheBurnt) {
  CEnemyBase *pen = Target();
  FLOAT3D vDirection(0, -1, 0);
  COLOR colLight = 0x808080FF, colAmbient = 0x404040FF;
  pen->m_colColor = 0x10203000;
  pen->AdjustShadingParameters(vDirection, colLight, colAmbient);
  EXPECT_EQ(colAmbient, 0x506070FFu);
  EXPECT_EQ(colLight, 0x808080FFu);
  EXPECT_EQ(pen->GetModelColor(), 0xFFFFFFFFu);

  pen->m_colColor = 0;
  pen->m_colBurning = 0x808080FF;
  colLight = 0x808080FF;
  colAmbient = 0x404040FF;
  pen->AdjustShadingParameters(vDirection, colLight, colAmbient);
  EXPECT_EQ(colLight, MulColors(0x808080FF, 0x808080FF));
  EXPECT_EQ(colAmbient, MulColors(0x404040FF, 0x808080FF));

  // Half of the fade has passed: half the alpha is left.
  pen->m_bFadingOut = TRUE;
  pen->m_tmFadeStart = (FLOAT)_pTimer->CurrentTick() - 0.5f;
  pen->m_fFadeDuration = 1;
  pen->AdjustShadingParameters(vDirection, colLight, colAmbient);
  EXPECT_EQ(pen->GetModelColor(), 0xFFFFFF7Fu);
  Ticks(20);
  pen->AdjustShadingParameters(vDirection, colLight, colAmbient);
  EXPECT_EQ(pen->GetModelColor(), 0xFFFFFF00u);
}

// With blinking enemies the living show for the fades and tIn and hide for tOut, each at its own phase;
// the dead are invisible.
TEST_F(EnemyDamageTest, BlinkingEnemiesShowAndHideInTheirOwnPhase) {
  _pNetwork->SetSessionINDEX(SP_MORVANE_MODE, 1);
  CEnemyBase *pen = Target();
  const DOUBLE tmTotal = ent_tmMorvaneFade * 2 + ent_tmMorvaneIn + ent_tmMorvaneOut;
  INDEX ctHidden = 0, ctShown = 0, ctFading = 0;
  // A whole cycle, tick by tick.
  const INDEX ctTicks = (INDEX)std::ceil(tmTotal / CTimer::TickQuantum);
  for (INDEX i = 0; i < ctTicks; i++) {
    Tick();
    FLOAT3D vDirection(0, -1, 0);
    COLOR colLight = 0x808080FF, colAmbient = 0x404040FF;
    pen->AdjustShadingParameters(vDirection, colLight, colAmbient);
    const UBYTE ubAlpha = (UBYTE)pen->GetModelColor();
    EXPECT_EQ(pen->GetModelColor() | 0xFF, 0xFFFFFFFFu);
    if (ubAlpha == 0) ctHidden++;
    else if (ubAlpha == 255) ctShown++;
    else ctFading++;
  }
  const INDEX ctOut = (INDEX)std::lround(ent_tmMorvaneOut / CTimer::TickQuantum);
  EXPECT_NEAR(ctHidden, ctOut, 1);
  EXPECT_NEAR(ctShown, (INDEX)std::lround(ent_tmMorvaneIn / CTimer::TickQuantum), 1);
  EXPECT_NEAR(ctFading, (INDEX)std::lround(2 * ent_tmMorvaneFade / CTimer::TickQuantum), 2);
  pen->SetHealth(0);
  FLOAT3D vDirection(0, -1, 0);
  COLOR colLight = 0, colAmbient = 0;
  pen->AdjustShadingParameters(vDirection, colLight, colAmbient);
  EXPECT_EQ(pen->GetModelColor(), 0u);
}

// ---- the session's speeds

TEST_F(EnemyDamageTest, EnemySpeedScalesRunsAndShortensThePauses) {
  const struct {
    FLOAT fSpeed;
    FLOAT fRun, fFireTime;
  } aCases[] = {{2, 2, 1}, {0.5f, 0.5f, 4}, {0, 1, 2}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fSpeed);
    _pNetwork->SetSessionFLOAT(SP_ENEMY_MOVEMENT_SPEED, c.fSpeed);
    CEnemyBase *pen = Target();
    EXPECT_FLOAT_EQ(pen->m_fAttackRunSpeed, c.fRun);
    EXPECT_FLOAT_EQ(pen->m_fCloseRunSpeed, c.fRun);
    EXPECT_FLOAT_EQ(pen->m_aAttackRotateSpeed, 10 * c.fRun);
    EXPECT_FLOAT_EQ(pen->m_aCloseRotateSpeed, 10 * c.fRun);
    EXPECT_FLOAT_EQ(pen->m_fAttackFireTime, c.fFireTime);
    EXPECT_FLOAT_EQ(pen->m_fCloseFireTime, c.fFireTime / 2);
    EXPECT_FLOAT_EQ(pen->m_fWalkSpeed, 1);
    EXPECT_FLOAT_EQ(pen->m_fCloseDistance, 10);
    pen->Destroy();
  }
}

// ---- the blow-up

struct BlowUpCase {
  const char *strName;
  friend void PrintTo(const BlowUpCase &c, std::ostream *os) { *os << c.strName; }
  BOOL bGibs;
  INDEX iGore;
  BOOL bStone;
  INDEX ctDebris;
  const char *strDebris;  // what each piece is
  size_t ctBombs;
};

class EnemyBlowUpTest : public EnemyDamageTest, public ::testing::WithParamInterface<BlowUpCase> {};

TEST_P(EnemyBlowUpTest, BlowsUpIntoDebrisOfItsKindAndVanishes) {
  const BlowUpCase &c = GetParam();
  _pNetwork->SetSessionINDEX(SP_GIBS, c.bGibs);
  _pNetwork->SetSessionINDEX(SP_BLOOD, c.iGore);
  CEnemyBase *pen = Target([&](CEnemyBase &en) {
    en.m_bStoneDebris = c.bStone;
    en.m_iDebrisCount = 3;
  });
  pen->m_vDamageSum = FLOAT3D(0, 0, -50);
  pen->m_fBlowUpLimit = 20;
  const size_t iMark = Mark();
  {
    CWorld::Step step(m_pwo.get());
    pen->BlowUpBase();
  }
  const std::vector<std::string> astrDebris = Lines(iMark, "debris ");
  ASSERT_EQ(astrDebris.size(), (size_t)c.ctDebris);
  for (const std::string &str : astrDebris) EXPECT_NE(str.find(c.strDebris), std::string::npos) << str;
  EXPECT_EQ(Lines(iMark, "effect 18 ").size(), c.ctBombs);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pen->GetCollisionFlags(), ECF_IMMATERIAL);
}

INSTANTIATE_TEST_SUITE_P(
    BlowUps, EnemyBlowUpTest,
    ::testing::Values(BlowUpCase{"GibsOffThrowNothing", FALSE, 2, FALSE, 0, "", 0},
                      BlowUpCase{"Flesh", TRUE, 2, FALSE, 3, "body 1 trail 1 stain 11 size 1 ", 0},
                      BlowUpCase{"Fruit", TRUE, 3, FALSE, 3, "body 1 trail 1 stain 11 size 1 ", 0},
                      BlowUpCase{"Stone", TRUE, 2, TRUE, 3, "body 9 trail 2 stain 5 size 0.4 ", 1}),
    EnemyCaseName<BlowUpCase>);

// Debris flies with the part of the burst above the limit; with none above it, it starts at rest.
TEST_F(EnemyDamageTest, DebrisSpeedIsTheRootOfTheExcessAndNoneWithoutAnExcess) {
  _pNetwork->SetSessionINDEX(SP_GIBS, 1);
  const struct {
    FLOAT fSum, fLimit;
    FLOAT fSpeed;
  } aCases[] = {{116, 100, 3.0f}, {50, 100, 0.0f}, {100, 100, 0.0f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fSum);
    CEnemyBase *pen = Target([&](CEnemyBase &en) { en.m_iDebrisCount = 1; });
    pen->ForceFullStop();
    pen->m_vDamageSum = FLOAT3D(0, c.fSum, 0);
    pen->m_fBlowUpLimit = c.fLimit;
    std::vector<ULONG> aulBefore;
    m_pwo->ForEachEntity([&](CEntity *penAny) { aulBefore.push_back(penAny->en_ulID); });
    {
      CWorld::Step step(m_pwo.get());
      pen->BlowUp();
    }
    CMovableEntity *penDebris = nullptr;
    m_pwo->ForEachEntity([&](CEntity *penAny) {
      if (penAny->IsOfClass(vl::names::Debris) && std::find(aulBefore.begin(), aulBefore.end(), penAny->en_ulID) == aulBefore.end()) {
        penDebris = static_cast<CMovableEntity *>(penAny);
      }
    });
    ASSERT_NE(penDebris, nullptr);
    const FLOAT3D vSpeed = penDebris->en_vCurrentTranslationAbsolute;
    EXPECT_TRUE(IsFinite(vSpeed));
    // Up with the root of the excess times 0.75, and the cone's spread around it.
    EXPECT_NEAR(vSpeed(2), c.fSpeed, c.fSpeed > 0 ? 2.0f : 1e-6f);
    if (c.fSpeed == 0) EXPECT_VEC_NEAR(vSpeed, FLOAT3D(0, 0, 0), 1e-6f);
    pen->Destroy();
    penDebris->Destroy();
  }
}

TEST_F(EnemyDamageTest, BlowsUpOnlyWhenDeadHitHardEnoughAndNotDissolving) {
  _pNetwork->SetSessionINDEX(SP_GIBS, 1);
  CEnemyBase *pen = Target();
  pen->m_vDamageSum = FLOAT3D(0, 30, 0);
  pen->m_fBlowUpLimit = 20;
  EXPECT_FALSE(pen->ShouldBlowUp());
  pen->SetHealth(0);
  EXPECT_TRUE(pen->ShouldBlowUp());
  pen->m_fSpiritStartTime = 1;
  EXPECT_FALSE(pen->ShouldBlowUp());
  pen->m_fSpiritStartTime = 0;
  pen->m_fBlowUpLimit = 30;
  EXPECT_FALSE(pen->ShouldBlowUp());
  pen->m_fBlowUpLimit = 20;
  _pNetwork->SetSessionINDEX(SP_GIBS, 0);
  EXPECT_FALSE(pen->ShouldBlowUp());
}

// ---- stains

TEST_F(EnemyDamageTest, StainsLieUnderTheBodyApartFromEachOther) {
  CEnemyBase *pen = Target();
  const size_t iMark = Mark();
  pen->LeaveStain(FALSE);
  pen->LeaveStain(TRUE);
  std::vector<std::string> astr = Lines(iMark, "effect ");
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_EQ(astr[0].rfind("effect 11 at 5 ", 0), 0u) << astr[0];
  // A body's box of 1 x 2 x 1 has a diagonal of the root of 6.
  const FLOAT fDiagonal = std::sqrt(6.0f);
  char strStretch[64];
  snprintf(strStretch, sizeof(strStretch), " stretch %g %g 1 ", (double)(0.75f * fDiagonal), (double)(0.75f * fDiagonal));
  EXPECT_NE(astr[0].find(" normal 0 1 0"), std::string::npos) << astr[0];
  EXPECT_NE(astr[0].find(strStretch), std::string::npos) << astr[0];
  pen->Teleport(CPlacement3D(FLOAT3D(7, 0, 5), ANGLE3D(0, 0, 0)), FALSE);
  Ticks(2);
  pen->LeaveStain(TRUE);
  astr = Lines(iMark, "effect ");
  ASSERT_EQ(astr.size(), 2u);
  EXPECT_EQ(astr[1].rfind("effect 19 at 7 ", 0), 0u) << astr[1];
  // None in the air, far from any polygon.
  pen->SetPhysicsFlags(0);
  pen->Teleport(CPlacement3D(FLOAT3D(20, 30, 5), ANGLE3D(0, 0, 0)), FALSE);
  pen->LeaveStain(FALSE);
  EXPECT_EQ(Lines(iMark, "effect ").size(), 2u);
}

}  // namespace
