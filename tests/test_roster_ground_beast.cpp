// The beast's three sizes in a fight: each size's row (its numbers and its kick), the damage it halves or
// cuts, the volleys of a big one above and at half health, and its slow death with the shakes and the
// dust, with and without a world settings controller.
#include "RosterHarness.h"
#include "WorldSettingsHarness.h"
#include <Vorlund/Enemies/Roster/Beast.h>

namespace {

class BeastTest : public RosterTest {
protected:
  CBeast *Beast(BeastType bst, const FLOAT3D &v = FLOAT3D(0, 0, 0)) {
    return static_cast<CBeast *>(Roster(vl::names::Beast, v, Typed("Character", bst)));
  }
  // The game time when the entity is first seen in the state, now or within ct ticks; -1 if not.
  FLOAT TimeWhen(CRationalEntity *pen, SLONG slState, INDEX ct) {
    if (!InState(pen, slState) && TicksUntil([&] { return InState(pen, slState); }, ct) < 0) return -1;
    return (FLOAT)_pTimer->CurrentTick();
  }
  // The damage the beast dealt the entity from a mark on.
  std::vector<CRecordedDamage> DamageTo(size_t iMark, const CEntity *penFrom, const CEntity *penTo) const {
    std::vector<CRecordedDamage> ad;
    for (const CRecordedDamage &d : DamageFrom(iMark)) {
      if (d.slInflictor == (SLONG)penFrom->en_ulID && d.slTarget == (SLONG)penTo->en_ulID) ad.push_back(d);
    }
    return ad;
  }
};

// Each size sets up its row: health, score, the close and stop distances, the fire time, its body and
// crushing; a player inside its close distance is kicked for the size's damage.
TEST_F(BeastTest, EachSizeSetsUpItsRowAndKicksForItsDamage) {
  INDEX iSize = 0;
  for (const CBeast::Size &sz : CBeast::Sizes()) {
    SCOPED_TRACE(iSize);
    FreshWorld();
    const vl::roster::Variant &v = sz.variant;
    const vl::roster::Ranges &rgShared = CBeast::Shared().ranges;
    const FLOAT fClose = v.ranges.fCloseDistance.value_or(*rgShared.fCloseDistance);
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -fClose / 2));
    CBeast *pen = Beast((BeastType)iSize);
    EXPECT_FLOAT_EQ(pen->GetHealth(), *v.fHealth);
    EXPECT_FLOAT_EQ(pen->m_fMaxHealth, *v.fHealth);
    EXPECT_FLOAT_EQ(pen->m_iScore, *v.fScore);
    EXPECT_FLOAT_EQ(pen->m_fCloseDistance, fClose);
    EXPECT_FLOAT_EQ(pen->m_fStopDistance, v.ranges.fStopDistance.value_or(*rgShared.fStopDistance));
    EXPECT_FLOAT_EQ(pen->m_fAttackFireTime, *v.ranges.fAttackFireTime);
    EXPECT_FLOAT_EQ(pen->GetCrushHealth(), sz.fCrushHealth);
    EXPECT_EQ(pen->m_sptSprayType, sz.sptSpray);
    EXPECT_FLOAT_EQ(static_cast<const EntityInfo *>(pen->GetEntityInfo())->eil_fMass, v.eiBody.eil_fMass);
    EXPECT_STREQ(pen->GetComputerMessageName().c_str(), v.fnmMessage.c_str());
    const size_t iMark = DamageMark();
    ASSERT_GT(TicksUntil([&] { return !DamageTo(iMark, pen, ppl).empty(); }, 200), 0);
    const CRecordedDamage d = DamageTo(iMark, pen, ppl)[0];
    EXPECT_EQ(d.dmtType, DMT_CLOSERANGE);
    EXPECT_FLOAT_EQ(d.fAmount, sz.fKickDamage);
    iSize++;
  }
}

// A small beast's attack on a target beyond 1.25 close distances (8.75 m) ends with its closing
// animation; on one nearer it does not.
TEST_F(BeastTest, SmallBeastClosesAnAttackOnADistantTarget) {
  const struct {
    FLOAT fDistance;
    BOOL bCloses;
  } aCases[] = {{8.5f, FALSE}, {20, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fDistance);
    FreshWorld();
    CBeast *pen = Beast(BST_SMALL);
    pen->m_fWalkSpeed = pen->m_fAttackRunSpeed = pen->m_fCloseRunSpeed = 0;
    StillPlayer(FLOAT3D(0, 0, -c.fDistance));
    ASSERT_GT(TicksUntil([&] { return InState(pen, CBeast::stWaitAttackTail); }, 200), 0);
    BOOL bClosed = FALSE;
    ASSERT_GT(TicksUntil([&] {
      bClosed = bClosed || InState(pen, CBeast::stWaitCloseAnim);
      return !InState(pen, CBeast::stFire) && !InState(pen, CBeast::stWaitAttackTail) && !InState(pen, CBeast::stWaitCloseAnim) &&
             !InState(pen, CBeast::stAwaitCloseAnim);
    }, 100), 0);
    EXPECT_EQ(bClosed, c.bCloses);
  }
}

// Bullets above 100 are halved, 100 itself is not; only the big one takes a third of a cannon ball; the
// hits of any beast are ignored.
TEST_F(BeastTest, HeavyBulletsAreHalvedAndOnlyTheBigOneTakesAThirdOfACannonBall) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 150));
  CBeast *penSmall = Beast(BST_SMALL, FLOAT3D(-150, 0, 150));
  const struct {
    BeastType bst;
    INDEX dmtType;
    FLOAT fAmount;
    FLOAT fTaken;  // before the body's damage strength
    BOOL bByBeast;
  } aCases[] = {
    {BST_SMALL, DMT_BULLET, 100.5f, 50.25f, FALSE},  {BST_SMALL, DMT_BULLET, 100, 100, FALSE},
    {BST_BIG, DMT_BULLET, 100.5f, 50.25f, FALSE},    {BST_BIG, DMT_CANNONBALL, 90, 90 * 0.3333f, FALSE},
    {BST_HUGE, DMT_CANNONBALL, 90, 90, FALSE},       {BST_SMALL, DMT_CANNONBALL, 90, 90, FALSE},
    {BST_BIG, DMT_EXPLOSION, 90, 0, TRUE},
  };
  FLOAT fX = -100;
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.bst) + " " + std::to_string(c.dmtType) + " " + std::to_string(c.fAmount));
    CBeast *pen = Beast(c.bst, FLOAT3D(fX += 40, 0, -150));
    Tick();
    const FLOAT fBefore = pen->GetHealth();
    Damage(pen, c.bByBeast ? static_cast<CEntity *>(penSmall) : ppl, c.fAmount, c.dmtType);
    EXPECT_NEAR(fBefore - pen->GetHealth(), c.fTaken * DamageStrength(EIBT_FLESH, c.dmtType), 0.01f);
  }
}

// At exactly half health a big beast is angry: it fires six quick shots and waits longer after them, and
// a wound shows and sounds its anger; a little above it fires three measured shots.
TEST_F(BeastTest, BigBeastAtHalfHealthFiresSixQuickShots) {
  const struct {
    FLOAT fHealth;
    size_t ctShots;
    FLOAT fFireTimeAfter;
    INDEX iWoundAnim;
    const char *strWound;
  } aCases[] = {
    {1500, 6, 7, CBeast::ANIM_WOUND_ANGRY, "Models\\Enemies\\Beast\\Sounds\\Anger.wav"},
    {1501, 3, 5, CBeast::ANIM_WOUND, "Models\\Enemies\\Beast\\Sounds\\Wound.wav"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fHealth);
    FreshWorld();
    StillPlayer(FLOAT3D(0, 0, -100));
    CBeast *pen = Beast(BST_BIG);
    pen->SetHealth(c.fHealth);
    const auto ashFirst = TicksUntilShots(pen, 1, 200);
    ASSERT_EQ(ashFirst.size(), 1u);
    // The volley is over well before the next attack, at least five seconds on.
    const size_t iMark = CreatedMark();
    Ticks(70);
    const auto ashRest = ShotsFrom(iMark, pen);
    EXPECT_EQ(ashRest.size() + 1, c.ctShots);
    for (const Shot &sh : ashRest) EXPECT_EQ(sh.iKind, PRT_BEAST_BIG);
    EXPECT_FLOAT_EQ(pen->m_fAttackFireTime, c.fFireTimeAfter);
    const size_t iSounds = SoundMark();
    EXPECT_EQ(pen->AnimForDamage(10), c.iWoundAnim);
    pen->WoundSound();
    EXPECT_EQ(Sounds(iSounds, pen), std::vector<std::string>{c.strWound});
  }
}

// The big death: the first shake 0.9 s in at power 2, the second 1.4 s later at power 5 with the dust
// falling over it, and the end when the animation has played; without a controller there is no shake,
// and the rest goes as before.
TEST_F(BeastTest, BigDeathShakesTwiceRaisesDustAndLastsItsAnimation) {
  for (BOOL bController : {TRUE, FALSE}) {
    SCOPED_TRACE(bController);
    FreshWorld();
    CWorldSettingsController *pwsc = bController ? StartWorldSettings(*m_pwo) : nullptr;
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 150));
    CBeast *pen = Beast(BST_BIG, FLOAT3D(10, 0, 0));
    Ticks(2);
    const size_t iLines = Mark();
    Damage(pen, ppl, 5000, DMT_PROJECTILE);
    const FLOAT tmDeath = TimeWhen(pen, CBeast::stWaitFirstShake, 5);
    ASSERT_GE(tmDeath, 0);
    EXPECT_NEAR(TimeWhen(pen, CBeast::stWaitSecondShake, 40) - tmDeath, 0.9f, 0.01f);
    if (pwsc != nullptr) {
      EXPECT_NEAR(pwsc->m_tmShakeBegin, tmDeath + 0.9f, 0.01f);
      EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeY, 0.2f);
      EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeB, 5.0f);
      EXPECT_FLOAT_EQ(pwsc->m_fShakeRange, 400.0f);
      EXPECT_FLOAT_EQ(pwsc->m_fShakeDecay, 3.0f);
      EXPECT_FLOAT_EQ(pwsc->m_fShakeRateY, 5.0f);
      EXPECT_FLOAT_EQ(pwsc->m_fShakeRateB, 7.2f);
      EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeZ, 0.0f);
      EXPECT_FALSE(pwsc->m_bShakeGrows);
      EXPECT_NEAR((pwsc->m_vShakeCentre - FLOAT3D(10, 0, 0)).Length(), 0.0f, 0.01f);
    }
    EXPECT_NEAR(TimeWhen(pen, CBeast::stWaitDeathEnd, 40) - tmDeath, 2.3f, 0.01f);
    if (pwsc != nullptr) {
      EXPECT_NEAR(pwsc->m_tmShakeBegin, tmDeath + 2.3f, 0.01f);
      EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeY, 0.5f);
      EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeB, 12.5f);
    }
    const auto astrDust = Lines(iLines, "effect 53 ");
    ASSERT_EQ(astrDust.size(), 1u);
    EXPECT_NE(astrDust[0].find("at 10 5.25"), std::string::npos) << astrDust[0];
    EXPECT_NE(astrDust[0].find("stretch 15 15 30 "), std::string::npos) << astrDust[0];
    EXPECT_NEAR(TimeWhen(pen, CEnemyBase::stWaitBeforeDissolve, 100) - tmDeath, pen->GetAnimLength(CBeast::ANIM_DEATH_BIG),
                0.01f);
  }
}

// A death animation shorter than the two shakes' waits ends the death right after the second shake.
TEST_F(BeastTest, BigDeathWithAShortAnimationEndsAtTheSecondShake) {
  CModelData md;
  for (INDEX i = 0; i <= CBeast::ANIM_ATTACK_CLOSE; i++) md.ad_aAnims.push_back(CAnimInfo("Beast", 1.0f, 10));
  _pAssets->RegisterModel("Models\\Enemies\\Beast\\Beast.mdl", md);
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 150));
  CBeast *pen = Beast(BST_HUGE);
  Ticks(2);
  Damage(pen, ppl, 7000, DMT_PROJECTILE);
  const FLOAT tmSecondShake = TimeWhen(pen, CBeast::stWaitDeathEnd, 60);
  ASSERT_GE(tmSecondShake, 0);
  EXPECT_LE(TimeWhen(pen, CEnemyBase::stWaitBeforeDissolve, 60) - tmSecondShake, CTimer::TickQuantum + 0.01f);
}

// The small one dies by the framework's death, with the dust 0.3 s into its fall.
TEST_F(BeastTest, SmallBeastDiesTheFrameworksDeathWithItsDust) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 150));
  CBeast *pen = Beast(BST_SMALL);
  Ticks(2);
  const size_t iLines = Mark();
  Damage(pen, ppl, 500, DMT_PROJECTILE);
  Tick();
  EXPECT_TRUE(InState(pen, CEnemyBase::stDustLoopTest) || InState(pen, CEnemyBase::stWaitDustTick));
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CBeast::ANIM_DEATH);
  FLOAT3D vStretch;
  EXPECT_FLOAT_EQ(pen->WaitForDust(vStretch), 0.3f);
  EXPECT_EQ(vStretch, FLOAT3D(2, 2, 4));
  Ticks(60);
  const auto astrDust = Lines(iLines, "effect 53 ");
  ASSERT_EQ(astrDust.size(), 1u);
  EXPECT_NE(astrDust[0].find("stretch 2 2 4 "), std::string::npos) << astrDust[0];
}

}  // namespace
