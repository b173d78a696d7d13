// The boneman near its target: a punch within reach (one that lands when the target steps in late), a
// leap from exactly the reach on, nothing at the leap range; its throws at range; its running rattle;
// and its bones when it bursts.
#include "RosterHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Roster/Boneman.h>

namespace {

class BonemanTest : public RosterTest {
protected:
  // A boneman that fights where it stands.
  CBoneman *StandingBoneman(const FLOAT3D &v = FLOAT3D(0, 0, 0)) {
    auto *pen = static_cast<CBoneman *>(Roster(vl::names::Boneman, v));
    pen->m_fWalkSpeed = pen->m_fAttackRunSpeed = pen->m_fCloseRunSpeed = 0;
    return pen;
  }
  static const char *Sound(const char *strName) {
    static std::string str;
    str = std::string("Models\\Enemies\\Boneman\\Sounds\\") + strName;
    return str.c_str();
  }
  size_t CountSounds(size_t iMark, CEntity *pen, const char *strName) const {
    const std::vector<std::string> astr = Sounds(iMark, pen);
    return (size_t)std::count(astr.begin(), astr.end(), std::string(Sound(strName)));
  }
};

// Its row: the numbers, a "Step height" left at the editor's default becomes 4, and it bleeds bones.
TEST_F(BonemanTest, SetsUpItsRow) {
  CBoneman *pen = StandingBoneman();
  const vl::roster::Variant &v = pen->RosterVariant();
  EXPECT_FLOAT_EQ(pen->GetHealth(), *v.fHealth);
  EXPECT_FLOAT_EQ(pen->m_fMaxHealth, *v.fHealth);
  EXPECT_FLOAT_EQ(pen->m_iScore, *v.fScore);
  EXPECT_FLOAT_EQ(pen->m_fCloseDistance, *v.ranges.fCloseDistance);
  EXPECT_FLOAT_EQ(pen->m_fStepHeight, *v.fStepHeight);
  EXPECT_EQ(pen->m_sptSprayType, SPT_BONES);
  EXPECT_EQ(static_cast<const EntityInfo *>(pen->GetEntityInfo())->eil_eibtBodyType, EIBT_BONES);
}

// By the distance when the framework asks it to hit: a punch below 2.8 m, a leap from exactly 2.8 m, and
// at exactly 10 m nothing but a new try half a second on.
TEST_F(BonemanTest, PunchesWithinReachLeapsFromItAndDoesNothingAtTheLeapRange) {
  const struct {
    FLOAT fDistance;
    BOOL bPunch;
    BOOL bLeap;
  } aCases[] = {{2.5f, TRUE, FALSE}, {CBoneman::fPunchReach, FALSE, TRUE}, {9.9f, FALSE, TRUE}, {CBoneman::fLeapRange, FALSE, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fDistance);
    NewWorld();
    Ground();
    RecordProjectiles();
    StillPlayer(FLOAT3D(0, 0, -c.fDistance));
    CBoneman *pen = StandingBoneman();
    const size_t iSounds = SoundMark();
    ASSERT_GT(TicksUntil([&] { return pen->m_fShootTime > 0; }, 100), 0);
    // The framework's own next try would be two seconds or more on.
    if (!c.bPunch && !c.bLeap) {
      EXPECT_NEAR(pen->m_fShootTime - (FLOAT)_pTimer->CurrentTick(), 0.5f, 1e-4f);
    }
    Ticks(20);
    EXPECT_EQ(CountSounds(iSounds, pen, "Punch.wav") > 0, c.bPunch);
    EXPECT_EQ(CountSounds(iSounds, pen, "Kick.wav") > 0, c.bLeap);
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// A target out of reach when the first punch swings takes it all the same when it steps in before the
// fist lands; one that stays out takes nothing, though the punch sounds.
TEST_F(BonemanTest, LatePunchLandsOnATargetThatSteppedIntoReach) {
  for (BOOL bStepsIn : {TRUE, FALSE}) {
    SCOPED_TRACE(bStepsIn);
    NewWorld();
    Ground();
    RecordProjectiles();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -2.5f));
    CBoneman *pen = StandingBoneman();
    ASSERT_GT(TicksUntil([&] { return InState(pen, CBoneman::stWaitFirstPunch); }, 100), 0);
    ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, -3), ANGLE3D(0, 0, 0)));
    const size_t iDamage = DamageMark(), iSounds = SoundMark();
    ASSERT_GT(TicksUntil([&] { return InState(pen, CBoneman::stWaitFirstPunchLands); }, 20), 0);
    EXPECT_FALSE(pen->m_bInPunchReach);
    EXPECT_EQ(CountSounds(iSounds, pen, "Punch.wav"), 1u);
    if (bStepsIn) ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, -2.5f), ANGLE3D(0, 0, 0)));
    ASSERT_GT(TicksUntil([&] { return InState(pen, CBoneman::stWaitSecondPunch); }, 20), 0);
    INDEX ctPunches = 0;
    for (const CRecordedDamage &d : DamageFrom(iDamage)) {
      if (d.slInflictor != (SLONG)pen->en_ulID || d.slTarget != (SLONG)ppl->en_ulID) continue;
      ctPunches++;
      EXPECT_EQ(d.dmtType, DMT_CLOSERANGE);
      EXPECT_FLOAT_EQ(d.fAmount, 10.0f);
    }
    EXPECT_EQ(ctPunches, bStepsIn ? 1 : 0);
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// Its leap at a target a few metres off lands once: 20 of close-range damage.
TEST_F(BonemanTest, LeapLandsOnTheTargetOnce) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -5));
  auto *pen = static_cast<CBoneman *>(Roster(vl::names::Boneman, FLOAT3D(0, 0, 0)));
  const size_t iDamage = DamageMark();
  ASSERT_GT(TicksUntil([&] { return InState(pen, CBoneman::stWaitAfterLeap); }, 100), 0);
  std::vector<CRecordedDamage> ad;
  for (const CRecordedDamage &d : DamageFrom(iDamage)) {
    if (d.slInflictor == (SLONG)pen->en_ulID && d.slTarget == (SLONG)ppl->en_ulID) ad.push_back(d);
  }
  ASSERT_EQ(ad.size(), 1u);
  EXPECT_EQ(ad[0].dmtType, DMT_CLOSERANGE);
  EXPECT_FLOAT_EQ(ad[0].fAmount, 20.0f);
}

// At range it throws two bones, one from each hand, a little less than half a second apart.
TEST_F(BonemanTest, ThrowsTwoBonesAtRange) {
  StillPlayer(FLOAT3D(0, 0, -60));
  CBoneman *pen = StandingBoneman();
  const auto ash = TicksUntilShots(pen, 2, 200);
  ASSERT_EQ(ash.size(), 2u);
  for (const Shot &sh : ash) EXPECT_EQ(sh.iKind, PRT_BONEMAN);
  EXPECT_EQ(ash[1].iTick - ash[0].iTick, 9);
  // The first from its right hand, the second from its left.
  EXPECT_GT(ash[0].pl.pl_PositionVector(1), ash[1].pl.pl_PositionVector(1));
}

// The rattle of its run starts once however often it runs, and stops with any other animation.
TEST_F(BonemanTest, RunningStartsItsRattleOnce) {
  CBoneman *pen = StandingBoneman();
  const size_t iSounds = SoundMark();
  pen->RunningAnim();
  pen->RunningAnim();
  EXPECT_EQ(CountSounds(iSounds, pen, "Run.wav"), 1u);
  EXPECT_TRUE(pen->m_soRunning.IsPlaying());
  pen->StandingAnim();
  EXPECT_FALSE(pen->m_bRunningSoundOn);
  EXPECT_FALSE(pen->m_soRunning.IsPlaying());
}

// Blown apart it breaks into its four bones, with no gibs, explosion or stain; without gibs it falls whole.
TEST_F(BonemanTest, BurstsIntoItsFourBonesOnlyWhereGibsAreAllowed) {
  for (BOOL bGibs : {TRUE, FALSE}) {
    SCOPED_TRACE(bGibs);
    _pNetwork->SetSessionINDEX(SP_GIBS, bGibs);
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 150));
    CBoneman *pen = StandingBoneman(FLOAT3D(bGibs ? 20.0f : -20.0f, 0, 0));
    Ticks(2);
    const ULONG ulID = pen->en_ulID;
    const size_t iLines = Mark();
    Damage(pen, ppl, 500, DMT_EXPLOSION);
    Ticks(2);
    const auto astrDebris = Lines(iLines, "debris ");
    EXPECT_EQ(!IsInWorld(ulID), bGibs);
    EXPECT_EQ(astrDebris.size(), bGibs ? 4u : 0u);
    for (const std::string &str : astrDebris) {
      EXPECT_NE(str.find(" body 6 trail 0 stain 0 "), std::string::npos) << str;
      EXPECT_NE(str.find(" colour ffffff00"), std::string::npos) << str;
    }
    EXPECT_TRUE(Lines(iLines, "effect ").empty());
  }
}

}  // namespace
