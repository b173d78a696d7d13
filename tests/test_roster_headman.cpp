// The headman's four kinds in a fight: the kamikaze's blast within reach, the fire cracker's fan and its
// target steeply above, the bomberman's throw, and its one explosion when it dies and its body bursts.
#include "RosterHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Enemies/Roster/Headman.h>
#include <algorithm>
#include <ostream>

namespace {

class HeadmanTest : public RosterTest {
protected:
  CHeadman *Headman(HeadmanType hdt, const FLOAT3D &v = FLOAT3D(0, 0, 0), ANGLE aHeading = 0) {
    return static_cast<CHeadman *>(Roster(vl::names::Headman, v, Typed("Type", hdt), aHeading));
  }
  size_t EffectLines(size_t iMark, INDEX iType) const {
    return Lines(iMark, ("effect " + std::to_string(iType) + " ").c_str()).size();
  }
  static size_t Count(const std::vector<std::string> &astr, const char *strFile) {
    return (size_t)std::count(astr.begin(), astr.end(), strFile);
  }
  static constexpr const char *strScream = "Models\\Enemies\\Headman\\Sounds\\AttackKamikaze.wav";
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

// The kamikaze's scream follows its gait: running or turning starts it once, standing and the fighting
// stance stop it, walking leaves it as it was. The other kinds never scream.
TEST_F(HeadmanTest, KamikazesScreamGoesWithItsGait) {
  CHeadman *pen = Headman(HDT_KAMIKAZE);
  Ticks(2);
  const struct {
    const char *strCase;
    void (CHeadman::*pfnAnim)();
    BOOL bScreaming;
  } aCases[] = {{"runs", &CHeadman::RunningAnim, TRUE},          {"walks on", &CHeadman::WalkingAnim, TRUE},
                {"stands to fight", &CHeadman::StandingAnimFight, FALSE}, {"walks", &CHeadman::WalkingAnim, FALSE},
                {"turns", &CHeadman::RotatingAnim, TRUE},        {"stands", &CHeadman::StandingAnim, FALSE}};
  BOOL bWas = FALSE;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    const size_t iSounds = SoundMark();
    (pen->*c.pfnAnim)();
    (pen->*c.pfnAnim)();
    EXPECT_EQ(pen->m_bScreaming, c.bScreaming);
    EXPECT_EQ(pen->m_soSound.IsPlaying(), c.bScreaming);
    EXPECT_EQ(Count(Sounds(iSounds, pen), strScream), c.bScreaming && !bWas ? 1u : 0u);
    bWas = c.bScreaming;
  }
  for (HeadmanType hdt : {HDT_FIRECRACKER, HDT_ROCKETMAN, HDT_BOMBERMAN}) {
    SCOPED_TRACE(hdt);
    CHeadman *penOther = Headman(hdt, FLOAT3D(20, 0, 0));
    Tick();
    const size_t iSounds = SoundMark();
    penOther->RunningAnim();
    penOther->RotatingAnim();
    EXPECT_FALSE(penOther->m_bScreaming);
    EXPECT_EQ(Count(Sounds(iSounds, penOther), strScream), 0u);
  }
}

// While it screams its idle, sight, wound and death sounds are not heard; once it stands they are.
TEST_F(HeadmanTest, KamikazesScreamDrownsEveryOtherSoundOfItsVoice) {
  CHeadman *pen = Headman(HDT_KAMIKAZE);
  Ticks(2);
  const struct {
    void (CHeadman::*pfnSound)();
    const char *strFile;
  } aCases[] = {{&CHeadman::IdleSound, "Models\\Enemies\\Headman\\Sounds\\IdleKamikaze.wav"},
                {&CHeadman::SightSound, "Models\\Enemies\\Headman\\Sounds\\Sight.wav"},
                {&CHeadman::WoundSound, "Models\\Enemies\\Headman\\Sounds\\Wound.wav"},
                {&CHeadman::DeathSound, "Models\\Enemies\\Headman\\Sounds\\Death.wav"}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strFile);
    pen->RunningAnim();
    const size_t iScreaming = SoundMark();
    (pen->*c.pfnSound)();
    EXPECT_TRUE(Sounds(iScreaming, pen).empty());
    EXPECT_STREQ(pen->m_soSound.GetName().c_str(), strScream);
    pen->StandingAnim();
    const size_t iStanding = SoundMark();
    (pen->*c.pfnSound)();
    EXPECT_EQ(Sounds(iStanding, pen), std::vector<std::string>{c.strFile});
  }
}

struct Precache {
  std::string strKind, strFile;
  INDEX iUser = 0;
  bool operator==(const Precache &) const = default;
  friend void PrintTo(const Precache &p, std::ostream *os) { *os << p.strKind << " " << p.strFile << " " << p.iUser; }
};

// After the framework's, each kind precaches the four sounds of the voice and then what its own attack
// needs: its fire sound and projectile, the bomb it handles; the kamikaze its scream, its idle voice and
// the blast's effect.
TEST_F(HeadmanTest, EachKindPrecachesItsAttack) {
  const auto PrecachesOf = [&](INDEX iType) {
    CHeadman *pen = Headman((HeadmanType)iType, FLOAT3D(10.0f * iType, 0, 0));
    const size_t iMark = _pRecorder->rec_apPrecaches.size();
    pen->Precache();
    std::vector<Precache> ap;
    for (size_t i = iMark; i < _pRecorder->rec_apPrecaches.size(); i++) {
      const CRecordedPrecache &rp = _pRecorder->rec_apPrecaches[i];
      // What a precached class asks for in its turn is that class's.
      if (rp.strClass == RecordedName<CHeadman>().c_str()) ap.push_back({rp.strKind.c_str(), rp.strFile.c_str(), rp.iUser});
    }
    return ap;
  };
  const std::string strDir = "Models\\Enemies\\Headman\\";
  const Precache apBomb[] = {{"Model", strDir + "Projectile\\Bomb.mdl"}, {"Texture", strDir + "Projectile\\Bomb.tex"}};
  const struct {
    HeadmanType hdt;
    std::vector<Precache> apOwn;
  } aCases[] = {
    {HDT_FIRECRACKER, {{"Sound", strDir + "Sounds\\FireFirecracker.wav"}, {"Class", "Classes\\Projectile.ecl", PRT_FIRECRACKER}}},
    {HDT_ROCKETMAN, {{"Sound", strDir + "Sounds\\FireRocketman.wav"}, {"Class", "Classes\\Projectile.ecl", PRT_ROCKETMAN}}},
    {HDT_BOMBERMAN, {{"Sound", strDir + "Sounds\\FireBomberman.wav"}, {"Class", "Classes\\Projectile.ecl", PRT_BOMBERMAN},
                     apBomb[0], apBomb[1]}},
    {HDT_KAMIKAZE, {{"Sound", strDir + "Sounds\\AttackKamikaze.wav"}, {"Sound", strDir + "Sounds\\IdleKamikaze.wav"},
                    {"Class", "Classes\\BasicEffect.ecl", BEF_BOMB}, apBomb[0], apBomb[1]}},
  };
  // A type the editor does not offer precaches only what every kind does.
  const std::vector<Precache> apCommon = PrecachesOf(7);
  const Precache apVoice[] = {{"Sound", strDir + "Sounds\\Idle.wav"}, {"Sound", strDir + "Sounds\\Sight.wav"},
                              {"Sound", strDir + "Sounds\\Wound.wav"}, {"Sound", strDir + "Sounds\\Death.wav"}};
  ASSERT_GE(apCommon.size(), std::size(apVoice));
  EXPECT_TRUE(std::equal(std::begin(apVoice), std::end(apVoice), apCommon.end() - (long)std::size(apVoice)));
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.hdt);
    std::vector<Precache> apExpected = apCommon;
    apExpected.insert(apExpected.end(), c.apOwn.begin(), c.apOwn.end());
    EXPECT_EQ(PrecachesOf(c.hdt), apExpected);
  }
}

}  // namespace
