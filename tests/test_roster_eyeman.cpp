// The eyeman in a fight: each character's rows on the ground and in the air, the invisible and lava
// variants' scores and skins, its breath by the flying base's type, the bite in the air only within
// 3 m and landing only on a target still there, the two punches on the ground each landing only within
// reach, its own kind's hits ignored, a chainsaw death that always bursts it, the mumble, its take-off,
// and a save in the middle of its fight.
#include "RosterHarness.h"
#include <Vorlund/Enemies/Roster/Eyeman.h>

namespace {

constexpr const char *strBite = "Models\\Enemies\\Eyeman\\Sounds\\Bite.wav";
constexpr const char *strPunch = "Models\\Enemies\\Eyeman\\Sounds\\Punch.wav";
constexpr const char *strMumble = "Models\\Enemies\\Eyeman\\Sounds\\Mumble.wav";

class EyemanTest : public RosterTest {
protected:
  CEyeman *Eyeman(EyemanChar eyc, EnemyFlyType eft, const FLOAT3D &v = FLOAT3D(0, 0, 0),
                  const std::function<void(CEyeman &)> &fnMore = {}) {
    return static_cast<CEyeman *>(Roster(vl::names::Eyeman, v, [&](CEnemyBase &en) {
      auto &eye = static_cast<CEyeman &>(en);
      eye.m_eycChar = eyc;
      eye.m_EeftType = eft;
      if (fnMore) fnMore(eye);
    }));
  }
  // One that stays where it is, in either mode, turning only.
  static void Rooted(CEyeman *pen) {
    pen->m_fWalkSpeed = pen->m_fAttackRunSpeed = pen->m_fCloseRunSpeed = 0;
    pen->m_fAirWalkSpeed = pen->m_fAirAttackRunSpeed = pen->m_fAirCloseRunSpeed = 0;
  }
  static size_t Count(const std::vector<std::string> &astr, const char *str) {
    return (size_t)std::count(astr.begin(), astr.end(), std::string(str));
  }
};

// Each character sets up its rows: health, score, body, message and statistics, its size and burst, the
// ground and in-air ranges and its climb.
TEST_F(EyemanTest, EachCharacterSetsUpItsRows) {
  INDEX iChar = 0;
  for (const CEyeman::Character &ch : CEyeman::Characters()) {
    SCOPED_TRACE(iChar);
    CEyeman *pen = Eyeman((EyemanChar)iChar, EFT_FLY_GROUND_AIR, FLOAT3D(20.0f * iChar, 0, 0));
    const vl::roster::Variant &v = ch.variant;
    EXPECT_FLOAT_EQ(pen->GetHealth(), *v.fHealth);
    EXPECT_FLOAT_EQ(pen->m_fMaxHealth, *v.fHealth);
    EXPECT_FLOAT_EQ(pen->m_iScore, *v.fScore);
    EXPECT_FLOAT_EQ(pen->m_fBlowUpLimit, *v.fBlowUpAmount);
    EXPECT_FLOAT_EQ(pen->m_fWoundThreshold, *v.fWoundDamage);
    EXPECT_EQ(pen->m_iDebrisCount, 5);
    EXPECT_FLOAT_EQ(pen->m_fDebrisSize, ch.fBlowUpSize);
    EXPECT_FLOAT_EQ(pen->GetModelObject()->mo_Stretch(1), ch.fStretch);
    EXPECT_FLOAT_EQ(static_cast<const EntityInfo *>(pen->GetEntityInfo())->eil_fMass, v.eiBody.eil_fMass);
    EXPECT_STREQ(pen->GetComputerMessageName().c_str(), v.fnmMessage.c_str());
    EXPECT_EQ(StatisticsName(pen), std::string(vl::names::Eyeman) + v.strStatistics);
    EXPECT_FLOAT_EQ(pen->m_fCloseDistance, 3.5f);
    EXPECT_FLOAT_EQ(pen->m_fAirCloseDistance, 10.0f);
    EXPECT_FLOAT_EQ(pen->m_fAttackDistance, 100.0f);
    EXPECT_FLOAT_EQ(pen->m_fAirAttackDistance, 100.0f);
    EXPECT_FLOAT_EQ(pen->m_fTakeOffSpeed, 2.5f);
    EXPECT_FLOAT_EQ(pen->m_fLandingSpeed, 2.5f);
    EXPECT_FLOAT_EQ(pen->m_fClimbTimeMax, 0.1f);
    EXPECT_FLOAT_EQ(pen->m_fHoverHeight, 1.0f);
    EXPECT_GE(pen->m_fAirWalkSpeed, 3.0f);
    EXPECT_LT(pen->m_fAirWalkSpeed, 5.0f);
    iChar++;
  }
}

// The invisible ones score double and keep their skin; lava dresses only the soldier; the invisible one
// is nearly transparent and takes only its own light.
TEST_F(EyemanTest, InvisibleVariantsScoreDoubleAndLavaDressesOnlyTheSoldier) {
  const struct {
    EyemanChar eyc;
    BOOL bInvisible;
    EyemanEnv eye;
    FLOAT fScore;
    const char *strTexture;
    const char *strStatistics;
  } aCases[] = {
    {EYC_SOLDIER, FALSE, EYE_NORMAL, 500, "Models\\Enemies\\Eyeman\\Eyeman4.tex", "Eyeman Soldier"},
    {EYC_SOLDIER, TRUE, EYE_LAVA, 1000, "Models\\Enemies\\Eyeman\\Eyeman6.tex", "Eyeman Soldier Invisible"},
    {EYC_SOLDIER, FALSE, EYE_LAVA, 500, "Models\\Enemies\\Eyeman\\Eyeman6.tex", "Eyeman Soldier"},
    {EYC_SERGEANT, TRUE, EYE_NORMAL, 2000, "Models\\Enemies\\Eyeman\\Eyeman5.tex", "Eyeman Sergeant Invisible"},
    {EYC_SERGEANT, FALSE, EYE_LAVA, 1000, "Models\\Enemies\\Eyeman\\Eyeman5.tex", "Eyeman Sergeant"},
  };
  FLOAT fX = -60;
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.eyc) + " " + std::to_string(c.bInvisible) + " " + std::to_string(c.eye));
    CEyeman *pen = Eyeman(c.eyc, EFT_GROUND_ONLY, FLOAT3D(fX += 20, 0, 0), [&](CEyeman &en) {
      en.m_bInvisible = c.bInvisible;
      en.m_eyeEnv = c.eye;
    });
    EXPECT_FLOAT_EQ(pen->m_iScore, c.fScore);
    EXPECT_STREQ(pen->GetModelObject()->mo_toTexture.GetName().c_str(), c.strTexture);
    EXPECT_EQ(StatisticsName(pen), c.strStatistics);
    EXPECT_EQ(pen->GetModelObject()->GetModelColor(), c.bInvisible ? 0xFFFFFF25 : 0xFFFFFFFF);
    FLOAT3D vLight(0, -1, 0);
    COLOR colLight = 0x80808000, colAmbient = 0x20202000;
    const BOOL bShaded = pen->AdjustShadingParameters(vLight, colLight, colAmbient);
    EXPECT_EQ(bShaded, !c.bInvisible);
    if (c.bInvisible) {
      EXPECT_EQ(colAmbient, 0xFFFFFF00);
    }
  }
}

// Only one that never leaves the ground holds its breath as briefly as 5 s.
TEST_F(EyemanTest, BreathTimeFollowsTheFlyType) {
  for (INDEX iType = EFT_GROUND_ONLY; iType <= EFT_FLY_AIR_AIR; iType++) {
    SCOPED_TRACE(iType);
    CEyeman *pen = Eyeman(EYC_SOLDIER, (EnemyFlyType)iType, FLOAT3D(10.0f * iType, 0, 0));
    EXPECT_FLOAT_EQ(pen->en_tmMaxHoldBreath, iType == EFT_GROUND_ONLY ? 5.0f : 30.0f);
  }
}

// In the air it bites a target within 3 m; between 3 m and its in-air close distance of 10 m it only
// puts the attack off by a quarter second; beyond that it has no attack at all.
TEST_F(EyemanTest, BitesInTheAirOnlyWithinThreeMetres) {
  const struct {
    FLOAT fDistance;
    BOOL bBites;
    BOOL bPutsOff;
  } aCases[] = {{2.5f, TRUE, FALSE}, {3.5f, FALSE, TRUE}, {9.5f, FALSE, TRUE}, {12, FALSE, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fDistance);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 2, -c.fDistance));
    CEyeman *pen = Eyeman(EYC_SOLDIER, EFT_FLY_ONLY, FLOAT3D(0, 2, 0));
    Rooted(pen);
    const size_t iDamage = DamageMark(), iSounds = SoundMark();
    BOOL bPutOff = FALSE;
    for (INDEX i = 0; i < 60; i++) {
      Tick();
      bPutOff = bPutOff || std::fabs(pen->m_fShootTime - (FLOAT)_pTimer->CurrentTick() - 0.25f) < 1e-4f;
    }
    EXPECT_EQ(Count(Sounds(iSounds, pen), strBite) > 0, c.bBites);
    EXPECT_EQ(!DamageTo(iDamage, pen, ppl).empty(), c.bBites);
    EXPECT_EQ(bPutOff, c.bPutsOff);
  }
}

// The bite sounds at its start; 0.4 s later it lands, with 3.5 of close-range damage and a cloud of
// blood, only on a target still within 3 m.
TEST_F(EyemanTest, BiteLandsOnlyOnATargetStillWithinReach) {
  for (BOOL bStays : {TRUE, FALSE}) {
    SCOPED_TRACE(bStays);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 2, -2.5f));
    CEyeman *pen = Eyeman(EYC_SOLDIER, EFT_FLY_ONLY, FLOAT3D(0, 2, 0));
    Rooted(pen);
    ASSERT_GT(TicksUntilSound(pen, strBite, 100), 0);
    const size_t iDamage = DamageMark(), iLines = Mark();
    if (!bStays) ppl->Teleport(CPlacement3D(FLOAT3D(0, 2, -4), ANGLE3D(0, 0, 0)), FALSE);
    Ticks(9);
    const auto ad = DamageTo(iDamage, pen, ppl);
    const auto astrBlood = Lines(iLines, "effect 12 ");
    if (bStays) {
      ASSERT_EQ(ad.size(), 1u);
      EXPECT_EQ(ad[0].dmtType, DMT_CLOSERANGE);
      EXPECT_FLOAT_EQ(ad[0].fAmount, 3.5f);
      EXPECT_EQ(astrBlood.size(), 1u);
    } else {
      EXPECT_TRUE(ad.empty());
      EXPECT_TRUE(astrBlood.empty());
    }
  }
}

// On the ground it punches twice a target within 2 m, each punch heard only when it lands: one that
// steps away after the first is spared the second, and one at 2.5 m (inside the close distance of
// 3.5 m) is not punched at all.
TEST_F(EyemanTest, PunchesOnTheGroundLandOnlyWithinReach) {
  const struct {
    FLOAT fDistance;
    BOOL bLeavesAfterFirst;
    size_t ctPunches;
  } aCases[] = {{1.6f, FALSE, 2}, {1.6f, TRUE, 1}, {2.5f, FALSE, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.fDistance) + " " + std::to_string(c.bLeavesAfterFirst));
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -c.fDistance));
    CEyeman *pen = Eyeman(EYC_SERGEANT, EFT_GROUND_ONLY);
    Rooted(pen);
    const size_t iDamage = DamageMark(), iSounds = SoundMark();
    if (c.ctPunches == 0) {
      Ticks(60);
    } else {
      ASSERT_GT(TicksUntilSound(pen, strPunch, 100), 0);
      if (c.bLeavesAfterFirst) ppl->Teleport(CPlacement3D(FLOAT3D(0, 0, -2.5f), ANGLE3D(0, 0, 0)), FALSE);
      Ticks(8);
    }
    const auto ad = DamageTo(iDamage, pen, ppl);
    EXPECT_EQ(ad.size(), c.ctPunches);
    for (const CRecordedDamage &d : ad) {
      EXPECT_EQ(d.dmtType, DMT_CLOSERANGE);
      EXPECT_FLOAT_EQ(d.fAmount, 3.5f);
    }
    EXPECT_EQ(Count(Sounds(iSounds, pen), strPunch), c.ctPunches);
  }
}

// Hits of any eyeman, itself included, are ignored; a chainsaw that kills it always bursts the body,
// another kill keeps its blow-up amount.
TEST_F(EyemanTest, IgnoresItsOwnKindAndBurstsUnderAChainsaw) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 150));
  CEyeman *penOther = Eyeman(EYC_SERGEANT, EFT_GROUND_ONLY, FLOAT3D(-100, 0, -100));
  const struct {
    BOOL bByEyeman;
    INDEX dmtType;
    FLOAT fAmount;
    BOOL bHurt;
    FLOAT fBlowUpAfter;
  } aCases[] = {
    {TRUE, DMT_BULLET, 10, FALSE, 100},
    {FALSE, DMT_BULLET, 10, TRUE, 100},
    {FALSE, DMT_CHAINSAW, 10, TRUE, 100},
    {FALSE, DMT_CHAINSAW, 1000, TRUE, 0},
    {FALSE, DMT_BULLET, 1000, TRUE, 100},
  };
  FLOAT fX = -60;
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.bByEyeman) + " " + std::to_string(c.dmtType) + " " + std::to_string(c.fAmount));
    CEyeman *pen = Eyeman(EYC_SOLDIER, EFT_GROUND_ONLY, FLOAT3D(fX += 20, 0, -100));
    Tick();
    Damage(pen, c.bByEyeman ? static_cast<CEntity *>(penOther) : ppl, c.fAmount, c.dmtType);
    EXPECT_EQ(pen->GetHealth() < 60, c.bHurt);
    EXPECT_FLOAT_EQ(pen->m_fBlowUpLimit, c.fBlowUpAfter);
  }
  // Its own hit, too.
  CEyeman *pen = Eyeman(EYC_SOLDIER, EFT_GROUND_ONLY, FLOAT3D(60, 0, -100));
  Tick();
  Damage(pen, pen, 10);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 60);
}

// It mumbles while it walks or runs, once however it changes between them, and falls silent when it
// stands or is wounded; turning leaves the mumble as it was.
TEST_F(EyemanTest, MumblesWhileItMovesAndOnlyOnce) {
  CEyeman *pen = Eyeman(EYC_SOLDIER, EFT_GROUND_ONLY, FLOAT3D(0, 0, -100));
  Tick();
  const size_t iSounds = SoundMark();
  pen->RunningAnim();
  pen->WalkingAnim();
  pen->RotatingAnim();
  EXPECT_TRUE(pen->m_bMumbling);
  EXPECT_EQ(Count(Sounds(iSounds, pen), strMumble), 1u);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CEyeman::ANIM_RUN);
  pen->StandingAnim();
  EXPECT_FALSE(pen->m_bMumbling);
  EXPECT_FALSE(pen->m_soMumble.IsPlaying());
  pen->WalkingAnim();
  EXPECT_EQ(Count(Sounds(iSounds, pen), strMumble), 2u);
  pen->AnimForDamage(10);
  EXPECT_FALSE(pen->m_bMumbling);
  EXPECT_EQ(pen->m_soMumble.so_fFalloff, 25.0f);
}

// A wound on the ground shows the side a strong hit came from and one of three for a weak one; in the
// air one of two. Its death on the ground falls by the side, in the air its own, each raising its dust.
TEST_F(EyemanTest, WoundsAndDeathsFollowTheModeAndTheHits) {
  CEyeman *penGround = Eyeman(EYC_SOLDIER, EFT_GROUND_ONLY, FLOAT3D(0, 0, -100));
  CEyeman *penAir = Eyeman(EYC_SOLDIER, EFT_FLY_ONLY, FLOAT3D(20, 3, -100));
  Tick();
  const struct {
    CEyeman *pen;
    FLOAT fAlong;  // the damage along its heading
    std::vector<INDEX> aiWounds;
    INDEX iDeath;
  } aCases[] = {
    {penGround, -11, {CEyeman::ANIM_WOUND_FRONT}, CEyeman::ANIM_DEATH_FRONT},
    {penGround, 11, {CEyeman::ANIM_WOUND_BACK}, CEyeman::ANIM_DEATH_BACK},
    {penGround, -10, {CEyeman::ANIM_WOUND1, CEyeman::ANIM_WOUND2, CEyeman::ANIM_WOUND3}, CEyeman::ANIM_DEATH_FRONT},
    {penAir, -20, {CEyeman::ANIM_WOUND_AIR1, CEyeman::ANIM_WOUND_AIR2}, CEyeman::ANIM_DEATH_AIR},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.pen->m_bAirborne) + " " + std::to_string(c.fAlong));
    c.pen->m_vDamageSum = c.pen->Facing() * c.fAlong;
    for (INDEX i = 0; i < 8; i++) {
      const INDEX iWound = c.pen->AnimForDamage(1);
      EXPECT_NE(std::find(c.aiWounds.begin(), c.aiWounds.end(), iWound), c.aiWounds.end()) << iWound;
    }
    EXPECT_EQ(c.pen->AnimForDeath(), c.iDeath);
    FLOAT3D vStretch;
    EXPECT_FLOAT_EQ(c.pen->WaitForDust(vStretch), 0.5f);
    EXPECT_FLOAT_EQ(vStretch(1), c.iDeath == CEyeman::ANIM_DEATH_AIR ? 1.0f : 0.75f);
  }
}

// One that starts on the ground and attacks in the air takes off to fight: its take-off animation, its
// air box, its kill text of the air.
TEST_F(EyemanTest, TakesOffToAttackWithItsAnimationAndAirBox) {
  StillPlayer(FLOAT3D(0, 0, -30));
  CEyeman *pen = Eyeman(EYC_SOLDIER, EFT_FLY_GROUND_AIR);
  EXPECT_FALSE(pen->m_bAirborne);
  EXPECT_EQ(pen->GetPlayerKillDescription("Ava", EDeath()), CTString("Ava was beaten up by a Direz"));
  ASSERT_GT(TicksUntil([&] { return pen->m_bAirborne; }, 100), 0);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CEyeman::ANIM_TAKE_OFF);
  Tick();
  EXPECT_EQ(pen->GetCollisionBoxIndex(), CEyeman::BOX_AIR);
  EXPECT_EQ(pen->GetPlayerKillDescription("Ava", EDeath()), CTString("A Direz bit Ava to death"));
}

// Saved in the middle of its fight in the air (once the player has left) and loaded, it saves the same
// again.
TEST_F(EyemanTest, SavesWhatItLoadsInTheMiddleOfItsFight) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 2, -2.5f));
  Eyeman(EYC_SERGEANT, EFT_FLY_ONLY, FLOAT3D(0, 2, 0), [](CEyeman &en) { en.m_bInvisible = TRUE; });
  Ticks(30);
  PlayerLeaves(ppl);
  ExpectSavesWhatItLoads();
}

}  // namespace
