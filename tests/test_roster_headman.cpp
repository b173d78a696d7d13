// The headman's four kinds in a fight: the kamikaze's blast within reach, the fire cracker's fan and its
// target steeply above, the bomberman's throw, and its one explosion when it dies and its body bursts.
#include "RosterHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Roster/Headman.h>

namespace {

class HeadmanTest : public RosterTest {
protected:
  CHeadman *Headman(HeadmanType hdt, const FLOAT3D &v = FLOAT3D(0, 0, 0), ANGLE aHeading = 0) {
    return static_cast<CHeadman *>(Roster(vl::names::Headman, v, Typed("Type", hdt), aHeading));
  }
  size_t EffectLines(size_t iMark, INDEX iType) const {
    return Lines(iMark, ("effect " + std::to_string(iType) + " ").c_str()).size();
  }
};

// It dies on the spot with its blast: 100 of close-range damage to itself, 30 of explosion damage over
// 8 m around it (reaching the player 1 m away, not the one 9 m behind), the bomb with its debris and
// smoke, and its 2500 points to the player it went for.
TEST_F(HeadmanTest, KamikazeWithinReachBlowsItselfUpAndHurtsOnlyWhoIsNear) {
  _pNetwork->SetSessionFLOAT(SP_DAMAGE_TO_PLAYERS, 1.0f);
  CPlayer *pplNear = StillPlayer(FLOAT3D(0, 0, -1), 0);
  CPlayer *pplFar = StillPlayer(FLOAT3D(0, 0, 9), 1);
  CHeadman *pen = Headman(HDT_KAMIKAZE);
  const ULONG ulID = pen->en_ulID;
  const size_t iDamage = DamageMark(), iLines = Mark(), iEvents = EventMark();
  ASSERT_GT(TicksUntil([&] { return !IsInWorld(ulID); }, 60), 0);

  BOOL bSelf = FALSE, bNear = FALSE, bFar = FALSE;
  for (const CRecordedDamage &d : DamageFrom(iDamage)) {
    if (d.slInflictor != (SLONG)ulID) continue;
    if (!d.bRange && d.slTarget == (SLONG)ulID) {
      bSelf = TRUE;
      EXPECT_EQ(d.dmtType, DMT_CLOSERANGE);
      EXPECT_FLOAT_EQ(d.fAmount, 100.0f);
    }
    if (d.bRange && d.slTarget == (SLONG)pplNear->en_ulID) {
      bNear = TRUE;
      EXPECT_EQ(d.dmtType, DMT_EXPLOSION);
    }
    if (d.slTarget == (SLONG)pplFar->en_ulID) bFar = TRUE;
  }
  EXPECT_TRUE(bSelf);
  EXPECT_TRUE(bNear);
  EXPECT_FALSE(bFar);
  EXPECT_LT(pplNear->GetHealth(), 100.0f);
  EXPECT_FLOAT_EQ(pplFar->GetHealth(), 100.0f);
  EXPECT_EQ(EffectLines(iLines, BEF_BOMB), 1u);
  EXPECT_EQ(EffectLines(iLines, BEF_EXPLOSION_DEBRIS), 1u);
  EXPECT_EQ(EffectLines(iLines, BEF_EXPLOSION_SMOKE), 1u);
  const auto aevScore = EventsFrom(iEvents, pplNear, EReceiveScore::Code);
  ASSERT_EQ(aevScore.size(), 1u);
  EXPECT_EQ(aevScore[0].iValue, 2500);
  EXPECT_TRUE(EventsFrom(iEvents, pplFar, EReceiveScore::Code).empty());
}

// Five firecrackers one tick apart, fanned -16 to 16 degrees around the line to the target.
TEST_F(HeadmanTest, FireCrackerThrowsAFanOfFiveOneTickApart) {
  StillPlayer(FLOAT3D(0, 0, -20));
  CHeadman *pen = Headman(HDT_FIRECRACKER);
  const auto ash = TicksUntilShots(pen, 5, 100);
  ASSERT_EQ(ash.size(), 5u);
  const ANGLE aMiddle = ash[2].pl.pl_OrientationAngle(1);
  const ANGLE aaFan[] = {-16, -8, 0, 8, 16};
  for (size_t i = 0; i < ash.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ash[i].iKind, PRT_FIRECRACKER);
    EXPECT_EQ(ash[i].iTick, ash[0].iTick + (INDEX)i);
    EXPECT_NEAR(ash[i].pl.pl_OrientationAngle(1) - aMiddle, aaFan[i], 0.5f);
  }
  // The middle one flies at the target's aiming point.
  EXPECT_NEAR(AngleToPoint(ash[2].pl, FLOAT3D(0, 1, -20)), 0.0f, 0.5f);
}

// A target more than 45 degrees above is not shot at; one below is.
TEST_F(HeadmanTest, FireCrackerDoesNotThrowAtATargetSteeplyAbove) {
  // The headman stands on a pillar 10 m high; the player is 10 m away in the plane.
  const struct {
    FLOAT fHeight;
    BOOL bThrows;
  } aCases[] = {{22, FALSE}, {0, TRUE}, {15, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fHeight);
    NewWorld();
    Ground("  box (-1, 0, -1)-(1, 10, 1)\n");
    RecordProjectiles();
    StillPlayer(FLOAT3D(0, c.fHeight, -10));
    CHeadman *pen = Headman(HDT_FIRECRACKER, FLOAT3D(0, 10, 0));
    const auto ash = TicksUntilShots(pen, 1, 100);
    EXPECT_EQ(!ash.empty(), c.bThrows);
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
  }
}

// A bomberman killed with little damage falls and then goes off; its own blast bursts the body, which
// would set it off again: it explodes once.
TEST_F(HeadmanTest, BombermanExplodesOnceWhenItsDeathAndItsBurstBothSetItOff) {
  _pNetwork->SetSessionINDEX(SP_GIBS, TRUE);
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -30));
  CHeadman *pen = Headman(HDT_BOMBERMAN);
  Ticks(2);
  const ULONG ulID = pen->en_ulID;
  const size_t iDamage = DamageMark(), iLines = Mark();
  Damage(pen, ppl, 20.0f);
  ASSERT_GT(TicksUntil([&] { return !IsInWorld(ulID); }, 300), 0);
  INDEX ctBlasts = 0;
  for (const CRecordedDamage &d : DamageFrom(iDamage)) {
    if (d.bRange && d.slInflictor == (SLONG)ulID && d.fAmount == 15.0f) ctBlasts++;
  }
  EXPECT_EQ(ctBlasts, 1);
  EXPECT_EQ(EffectLines(iLines, BEF_EXPLOSION_SMOKE), 1u);
}

// The bomb goes out at 45 degrees, as fast as a throw that lands at the target needs.
TEST_F(HeadmanTest, BombermanLobsABombAtTheTarget) {
  StillPlayer(FLOAT3D(0, 0, -30));
  CHeadman *pen = Headman(HDT_BOMBERMAN);
  const size_t iMark = Mark();
  const auto ash = TicksUntilShots(pen, 1, 100);
  ASSERT_EQ(ash.size(), 1u);
  EXPECT_EQ(ash[0].iKind, PRT_BOMBERMAN);
  EXPECT_NEAR(ash[0].pl.pl_OrientationAngle(2), 45.0f, 1.0f);
  const auto astr = Lines(iMark, ("projectile " + std::to_string(ash[0].ulID)).c_str());
  ASSERT_EQ(astr.size(), 1u);
  double fSpeed = 0;
  ASSERT_EQ(sscanf(strstr(astr[0].c_str(), "speed"), "speed %lf", &fSpeed), 1);
  // On level ground at 45 degrees: v = d / (cos 45 x sqrt(2 d / g)), d from where it threw (the bomb
  // starts straight above it).
  FLOAT3D vAcross = FLOAT3D(0, 0, -30) - ash[0].pl.pl_PositionVector;
  vAcross(2) = 0;
  const double d = vAcross.Length();
  const double fExpected = d / (std::cos(3.14159265 / 4) * std::sqrt(2 * d / pen->en_fGravityA));
  EXPECT_NEAR(fSpeed, fExpected, 0.05 * fExpected);
}

// Hits by fire crackers and rocketmen spare every headman; bombs and blasts do not.
TEST_F(HeadmanTest, OnlyBombsOfHeadmenHurtHeadmen) {
  const struct {
    HeadmanType hdtInflictor;
    BOOL bHurts;
  } aCases[] = {{HDT_FIRECRACKER, FALSE}, {HDT_ROCKETMAN, FALSE}, {HDT_BOMBERMAN, TRUE}, {HDT_KAMIKAZE, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.hdtInflictor);
    CHeadman *penTarget = Headman(HDT_ROCKETMAN, FLOAT3D(50, 0, 0));
    CHeadman *penInflictor = Headman(c.hdtInflictor, FLOAT3D(60, 0, 0));
    Tick();
    Damage(penTarget, penInflictor, 5.0f);
    EXPECT_EQ(penTarget->GetHealth() < 19.5f, c.bHurts);
  }
}

// A chainsaw kill bursts the body whatever the damage, when gibs are allowed.
TEST_F(HeadmanTest, ChainsawKillAlwaysBurstsTheBody) {
  _pNetwork->SetSessionINDEX(SP_GIBS, TRUE);
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -30));
  const struct {
    INDEX dmtType;
    BOOL bBursts;
  } aCases[] = {{DMT_CHAINSAW, TRUE}, {DMT_BULLET, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.dmtType);
    CHeadman *pen = Headman(HDT_FIRECRACKER, FLOAT3D(20, 0, 0));
    Ticks(2);
    const ULONG ulID = pen->en_ulID;
    Damage(pen, ppl, 25.0f, c.dmtType);
    Ticks(2);
    EXPECT_EQ(!IsInWorld(ulID), c.bBursts);
  }
}

// The scream plays while the kamikaze attacks and stops when it stands; its other sounds wait meanwhile.
TEST_F(HeadmanTest, KamikazeScreamsWhileItAttacks) {
  StillPlayer(FLOAT3D(0, 0, -40));
  CHeadman *pen = Headman(HDT_KAMIKAZE);
  ASSERT_GT(TicksUntil([&] { return pen->m_bScreaming != FALSE; }, 40), 0);
  EXPECT_TRUE(pen->m_soSound.IsPlaying());
  EXPECT_STREQ(pen->m_soSound.GetName().c_str(), "Models\\Enemies\\Headman\\Sounds\\AttackKamikaze.wav");
  const size_t iSounds = SoundMark();
  pen->WoundSound();
  EXPECT_TRUE(Sounds(iSounds, pen).empty());
  pen->StandingAnim();
  EXPECT_FALSE(pen->m_bScreaming);
  pen->WoundSound();
  EXPECT_EQ(Sounds(iSounds, pen).size(), 1u);
}

}  // namespace
