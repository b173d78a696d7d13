// The ground shooters' volleys: the grunts' two and five lasers with their fire channels, the skeletal
// grunt's animations by name, the walkers' bursts by difficulty and the sergeant's two rockets, the
// guffy's two guns in one tick with the gun on the target's side turned, and their deaths.
#include "RosterHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Roster/Grunt.h>
#include <Vorlund/Enemies/Roster/Guffy.h>
#include <Vorlund/Enemies/Roster/Walker.h>

namespace {

class SoldierTest : public RosterTest {
protected:
  CGrunt *Grunt(GruntType gt, const char *strClass = vl::names::Grunt) {
    return static_cast<CGrunt *>(Roster(strClass, FLOAT3D(0, 0, 0), Typed("Type", gt)));
  }
  static TIME Started(const CSoundObject &so) { return so.so_tmStart; }
};

// Two soldier lasers 0.15 to 0.25 s apart, the first on the first fire channel, the second on the
// second; both classes of grunt alike.
TEST_F(SoldierTest, SoldierFiresTwoLasersOnItsTwoChannels) {
  for (const char *strClass : {vl::names::Grunt, vl::names::GruntKinro}) {
    SCOPED_TRACE(strClass);
    NewWorld();
    Ground();
    RecordProjectiles();
    StillPlayer(FLOAT3D(0, 0, -20));
    CGrunt *pen = Grunt(GT_SOLDIER, strClass);
    const auto ash = TicksUntilShots(pen, 2, 120);
    ASSERT_EQ(ash.size(), 2u);
    for (const Shot &sh : ash) EXPECT_EQ(sh.iKind, PRT_GRUNT_SOLDIER_LASER);
    const INDEX ctApart = ash[1].iTick - ash[0].iTick;
    EXPECT_GE(ctApart, 3);
    EXPECT_LE(ctApart, 5);
    EXPECT_NEAR(Started(pen->m_soFire1), ash[0].iTick * CTimer::TickQuantum, 0.001);
    EXPECT_NEAR(Started(pen->m_soFire2), ash[1].iTick * CTimer::TickQuantum, 0.001);
    EXPECT_STREQ(pen->m_soFire2.GetName().c_str(), "ModelsMP\\Enemies\\Grunt\\Sounds\\Fire.wav");
    // Only the fire channels carry far; the voice keeps the framework's parameters.
    EXPECT_FLOAT_EQ(pen->m_soFire1.so_fFalloff, 160.0f);
    EXPECT_FLOAT_EQ(pen->m_soSound.so_fFalloff, 80.0f);
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// Five commander lasers a tick apart, turned -20 to 20 degrees; the last two both on the second channel.
TEST_F(SoldierTest, CommanderFiresAFanOfFiveAndEndsOnTheSecondChannel) {
  StillPlayer(FLOAT3D(0, 0, -20));
  CGrunt *pen = Grunt(GT_COMMANDER);
  const auto ash = TicksUntilShots(pen, 5, 160);
  ASSERT_EQ(ash.size(), 5u);
  const ANGLE aaFan[] = {-20, -10, 0, 10, 20};
  for (size_t i = 0; i < ash.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ash[i].iKind, PRT_GRUNT_COMMANDER_LASER);
    EXPECT_EQ(ash[i].iTick, ash[0].iTick + (INDEX)i);
    EXPECT_NEAR(ash[i].pl.pl_OrientationAngle(1) - ash[2].pl.pl_OrientationAngle(1), aaFan[i], 0.5f);
  }
  EXPECT_NEAR(Started(pen->m_soFire1), ash[2].iTick * CTimer::TickQuantum, 0.001);
  EXPECT_NEAR(Started(pen->m_soFire2), ash[4].iTick * CTimer::TickQuantum, 0.001);
}

// Killed from behind a grunt falls forward and raises dust after a second, from the front backward and
// after half a second; the skeletal one by its animations' names.
TEST_F(SoldierTest, GruntFallsAwayFromTheHitsWithItsDust) {
  const struct {
    FLOAT3D vDirection;  // of the hits; the grunt faces -z
    INDEX iAnim;
    const char *strKinroAnim;
    FLOAT tmDust;
  } aCases[] = {{FLOAT3D(0, 0, -1), CGrunt::ANIM_DEATH_FORWARD, "Grunt_DeathForward", 1.0f},
                {FLOAT3D(0, 0, 1), CGrunt::ANIM_DEATH_BACKWARD, "Grunt_DeathBackward", 0.5f}};
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 80));
  FLOAT fX = 0;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iAnim);
    CGrunt *pen = static_cast<CGrunt *>(Roster(vl::names::Grunt, FLOAT3D(fX, 0, 0), Typed("Type", GT_SOLDIER)));
    CGrunt *penKinro = static_cast<CGrunt *>(Roster(vl::names::GruntKinro, FLOAT3D(fX + 5, 0, 0), Typed("Type", GT_SOLDIER)));
    fX += 20;
    Tick();
    Damage(pen, ppl, 50.0f, DMT_BULLET, c.vDirection);
    Damage(penKinro, ppl, 50.0f, DMT_BULLET, c.vDirection);
    Ticks(2);
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), c.iAnim);
    FLOAT3D vStretch;
    EXPECT_FLOAT_EQ(pen->WaitForDust(vStretch), c.tmDust);
    EXPECT_EQ(vStretch, FLOAT3D(1, 1, 2));
    ASSERT_TRUE(penKinro->HasModelInstance());
    EXPECT_TRUE(penKinro->GetModelInstance()->IsAnimationPlaying(kinro_GetIDFromStringTable(c.strKinroAnim)));
    EXPECT_FLOAT_EQ(penKinro->WaitForDust(vStretch), c.tmDust);
  }
}

// The skeletal grunt loads its variant's configuration; shots restart "Grunt_Fire" with flags 8, standing
// and running loop with flags 11; after death it takes the box named "Death".
TEST_F(SoldierTest, SkeletalGruntPlaysItsAnimationsByName) {
  CGrunt *pen = Grunt(GT_COMMANDER, vl::names::GruntKinro);
  ASSERT_TRUE(pen->HasModelInstance());
  CModelInstance &mi = *pen->GetModelInstance();
  EXPECT_STREQ(mi.mi_fnmSource.c_str(), "ModelsKINRO\\Enemies\\Grunt\\Commander.rdx");
  EXPECT_EQ(mi.mi_vStretch, FLOAT3D(1.4f, 1.4f, 1.4f));
  ASSERT_FALSE(mi.mi_aAnims.empty());
  EXPECT_EQ(mi.mi_aAnims.back().kap_iAnimID, kinro_GetIDFromStringTable("Grunt_IdleAttack"));
  EXPECT_EQ(mi.mi_aAnims.back().kap_ulFlags, 11u);
  StillPlayer(FLOAT3D(0, 0, -20));
  ASSERT_EQ(TicksUntilShots(pen, 1, 160).size(), 1u);
  BOOL bFire = FALSE;
  for (const CKinroAnimPlay &kap : mi.mi_aAnims) {
    if (kap.kap_iAnimID == kinro_GetIDFromStringTable("Grunt_Fire")) bFire = kap.kap_ulFlags == 8;
  }
  EXPECT_TRUE(bFire);
  pen->DeathNotify();
  EXPECT_EQ(mi.GetColisionBoxIndex(kinro_GetIDFromStringTable("Death")), 1);
  EXPECT_EQ(pen->en_iWantedCollisionBox >= 0 ? pen->en_iWantedCollisionBox : pen->en_iCollisionBox,
            mi.GetColisionBoxIndex(kinro_GetIDFromStringTable("Death")));
}

// The soldier's burst is 4 lasers at difficulty 0 and below, 8 above; they alternate sides. The sergeant
// fires one rocket from each side.
TEST_F(SoldierTest, WalkersFireTheirShotsByDifficulty) {
  const struct {
    WalkerChar wlc;
    INDEX iDifficulty;
    size_t ctShots;
    INDEX iKind;
  } aCases[] = {{WLC_SOLDIER, 0, 4, PRT_CYBORG_LASER}, {WLC_SOLDIER, -1, 4, PRT_CYBORG_LASER},
                {WLC_SOLDIER, 1, 8, PRT_CYBORG_LASER}, {WLC_SERGEANT, 0, 2, PRT_WALKER_ROCKET},
                {WLC_SERGEANT, 2, 2, PRT_WALKER_ROCKET}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.wlc) + " at " + std::to_string(c.iDifficulty));
    NewWorld();
    Ground();
    RecordProjectiles();
    _pNetwork->SetSessionINDEX(SP_DIFFICULTY, c.iDifficulty);
    StillPlayer(FLOAT3D(0, 0, -60));
    CWalker *pen = static_cast<CWalker *>(Roster(vl::names::Walker, FLOAT3D(0, 0, 0), Typed("Character", c.wlc)));
    const size_t iMark = CreatedMark();
    // The first volley ends with the fighting stance; count what it launched.
    ASSERT_GT(TicksUntil([&] { return !ShotsFrom(iMark, pen).empty(); }, 120), 0);
    ASSERT_GT(TicksUntil([&] { return InState(pen, CWalker::stWaitAfterFiring); }, 200), 0);
    const auto ash = ShotsFrom(iMark, pen);
    EXPECT_EQ(ash.size(), c.ctShots);
    for (size_t i = 0; i < ash.size(); i++) {
      EXPECT_EQ(ash[i].iKind, c.iKind);
      // Launched from the left and the right weapon in turn: their sides differ.
      if (i > 0) {
        EXPECT_LT(ash[i].pl.pl_PositionVector(1) * ash[i - 1].pl.pl_PositionVector(1), 0.0f);
      }
    }
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// A walker collapses in place of the framework's death: it fires one shot aimed at nobody and raises a
// cloud of dust its size; no amount of damage bursts it.
TEST_F(SoldierTest, WalkerCollapsesWithALastShotAndDustAndNeverBursts) {
  _pNetwork->SetSessionINDEX(SP_GIBS, TRUE);
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 200));
  CWalker *pen = static_cast<CWalker *>(Roster(vl::names::Walker, FLOAT3D(0, 0, 0), Typed("Character", WLC_SERGEANT)));
  Tick();
  const size_t iMark = CreatedMark(), iLines = Mark();
  Damage(pen, ppl, 100000.0f, DMT_EXPLOSION);
  Ticks(40);
  EXPECT_TRUE(IsInWorld(pen->en_ulID));
  const auto ash = ShotsFrom(iMark, pen);
  ASSERT_EQ(ash.size(), 1u);
  EXPECT_EQ(ash[0].iKind, PRT_WALKER_ROCKET);
  const auto astrDust = Lines(iLines, "effect 53 ");
  ASSERT_EQ(astrDust.size(), 1u);
  EXPECT_NE(astrDust[0].find("stretch 6 4 4"), std::string::npos) << astrDust[0];
}

// The sergeant crushes scenery it walks into; the soldier does not.
TEST_F(SoldierTest, OnlyTheSergeantCrushesScenery) {
  CWalker *penSergeant = static_cast<CWalker *>(Roster(vl::names::Walker, FLOAT3D(0, 0, 0), Typed("Character", WLC_SERGEANT)));
  CWalker *penSoldier = static_cast<CWalker *>(Roster(vl::names::Walker, FLOAT3D(20, 0, 0), Typed("Character", WLC_SOLDIER)));
  EXPECT_FLOAT_EQ(penSergeant->GetCrushHealth(), 100.0f);
  EXPECT_FLOAT_EQ(penSoldier->GetCrushHealth(), 0.0f);
  EXPECT_TRUE(penSergeant->ForcesCannonballToExplode());
  EXPECT_FALSE(penSoldier->ForcesCannonballToExplode());
}

// Both guns in one tick. On the positive side the first gun aims straight, the second turns 9 degrees
// out toward the target's side; on the negative side (a metre or more) the other way round; a target
// straight ahead counts as positive.
TEST_F(SoldierTest, GuffyFiresBothGunsTurningTheOneOnTheTargetsSide) {
  const struct {
    FLOAT fSide;  // the target's x; the guffy faces -z, its x axis is +x
    FLOAT aFirst, aSecond;
    FLOAT fLeanSecond;  // sign of the second gun's lean along +x
  } aCases[] = {{6, 0, 9, 1}, {0, 0, 9, 1}, {-6, 9, 0, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fSide);
    NewWorld();
    Ground();
    RecordProjectiles();
    const FLOAT3D vTarget(c.fSide, 0, -40);
    StillPlayer(vTarget);
    CGuffy *pen = static_cast<CGuffy *>(Roster(vl::names::Guffy, FLOAT3D(0, 0, 0)));
    pen->m_aAttackRotateSpeed = 0;
    pen->m_aCloseRotateSpeed = 0;
    const auto ash = TicksUntilShots(pen, 2, 120);
    ASSERT_EQ(ash.size(), 2u);
    EXPECT_EQ(ash[0].iTick, ash[1].iTick);
    const FLOAT3D vAim = vTarget + FLOAT3D(0, 1, 0);
    EXPECT_LT(ash[0].pl.pl_PositionVector(1), ash[1].pl.pl_PositionVector(1));
    EXPECT_NEAR(AngleToPoint(ash[0].pl, vAim), c.aFirst, 0.5f);
    EXPECT_NEAR(AngleToPoint(ash[1].pl, vAim), c.aSecond, 0.5f);
    if (c.fLeanSecond > 0) EXPECT_GT(LeanAlong(ash[1].pl, vAim, FLOAT3D(1, 0, 0)), 0.0f);
    else EXPECT_LT(LeanAlong(ash[0].pl, vAim, FLOAT3D(1, 0, 0)), 0.0f);
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// A game saved while it aimed at a player who has since left loads without a target: the guns hold
// their fire, and the attack goes on to its end.
TEST_F(SoldierTest, GuffyWhoseTargetIsGoneHoldsItsFire) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -40));
  CGuffy *pen = static_cast<CGuffy *>(Roster(vl::names::Guffy, FLOAT3D(0, 0, 0)));
  ASSERT_GT(TicksUntil([&] { return InState(pen, CGuffy::stWaitBeforeGuns); }, 120), 0);
  CGuffy *penLoaded = LoadedAfterThePlayerLeft(ppl, pen);
  ASSERT_NE(penLoaded, nullptr);
  ASSERT_EQ(penLoaded->m_penEnemy, nullptr);
  ASSERT_TRUE(InState(penLoaded, CGuffy::stWaitBeforeGuns));
  const size_t iMark = CreatedMark(), iSounds = SoundMark();
  ASSERT_GT(TicksUntil([&] { return InState(penLoaded, CGuffy::stWaitAfterGuns); }, 10), 0);
  EXPECT_TRUE(ShotsFrom(iMark, penLoaded).empty());
  EXPECT_TRUE(Sounds(iSounds, penLoaded).empty());
  EXPECT_GT(TicksUntil([&] { return !InState(penLoaded, CGuffy::stFire); }, 60), 0);
}

// Hits of less than 100 in all do not make it flinch; a "Step height" of -1 becomes 4.
TEST_F(SoldierTest, GuffyFlinchesOnlyAfterAHundredPoints) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 200));
  CGuffy *pen = static_cast<CGuffy *>(Roster(vl::names::Guffy, FLOAT3D(0, 0, 0)));
  EXPECT_FLOAT_EQ(pen->m_fStepHeight, 4.0f);
  Ticks(2);
  pen->m_fWoundDamageLeft = pen->m_fWoundThreshold;
  const size_t iSounds = SoundMark();
  Damage(pen, ppl, 60.0f);
  Tick();
  EXPECT_TRUE(Sounds(iSounds, pen).empty() || Sounds(iSounds, pen).back() != "ModelsMP\\Enemies\\Guffy\\Sounds\\Wound.wav");
  Damage(pen, ppl, 60.0f);
  Tick();
  const auto astr = Sounds(iSounds, pen);
  EXPECT_NE(std::find(astr.begin(), astr.end(), "ModelsMP\\Enemies\\Guffy\\Sounds\\Wound.wav"), astr.end());
}

}  // namespace
