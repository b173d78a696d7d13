// The Jex in a fight: each character's rows, its grey light, the ball's start point by its size and
// stretch in either mode, no ball without a current enemy, its balls and its own kind ignored, the dive
// at an enemy in the open air and the shot at one in water (and at one that has no content of its own,
// which counts as in the open), the leap on the ground by character, and a save in the middle of its fight.
#include "RosterHarness.h"
#include <Engine/Render/Color.h>
#include <Vorlund/Enemies/Roster/Jex.h>

namespace {

constexpr const char *strMelee = "ModelsMP\\Enemies\\JEX\\Sounds\\Melee.wav";
constexpr INDEX iWater = 1;

class JexTest : public RosterTest {
protected:
  CJex *Jex(JexType jt, EnemyFlyType eft, const FLOAT3D &v = FLOAT3D(0, 0, 0),
            const std::function<void(CJex &)> &fnMore = {}) {
    return static_cast<CJex *>(Roster(vl::names::Jex, v, [&](CEnemyBase &en) {
      auto &jex = static_cast<CJex &>(en);
      jex.m_jtChar = jt;
      jex.m_EeftType = eft;
      if (fnMore) fnMore(jex);
    }));
  }
  // One that stays where it is, turning only (its charges still move it).
  static void Rooted(CJex *pen) {
    pen->m_fWalkSpeed = pen->m_fAttackRunSpeed = 0;
    pen->m_fAirWalkSpeed = pen->m_fAirAttackRunSpeed = 0;
  }
  // The Jex balls made from a mark on, by an entity's handlers (none: by anyone), alive or burst by now.
  std::vector<ULONG> BallsFrom(size_t iFrom, const CEntity *penLauncher) const {
    std::vector<ULONG> aul;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < aec.size(); i++) {
      if (aec[i].strClass == RecordedName<CJexProjectile>().c_str() &&
          (penLauncher == nullptr || aec[i].slBy == (SLONG)penLauncher->en_ulID)) {
        aul.push_back((ULONG)aec[i].slID);
      }
    }
    return aul;
  }
  static void InWater(CMovableEntity *pen) {
    CMovementKnobs mk;
    mk.mk_oiDnContent = iWater;
    mk.mk_oiUpContent = iWater;
    pen->SetMovementKnobs(mk);
  }
};

// Each character sets up its rows: health, score, the burst at four fifths of its health and the wound at
// a quarter, its in-air distances and fire times, its voice, and a climb at the in-air close run speed.
TEST_F(JexTest, EachCharacterSetsUpItsRows) {
  INDEX iChar = 0;
  for (const CJex::Character &ch : CJex::Characters()) {
    SCOPED_TRACE(iChar);
    CJex *pen = Jex((JexType)iChar, EFT_FLY_AIR_AIR, FLOAT3D(20.0f * iChar, 3, 0));
    // Past its wait before the main loop and the main loop's first tick.
    Ticks(3);
    const vl::roster::Variant &v = ch.variant;
    EXPECT_FLOAT_EQ(pen->GetHealth(), *v.fHealth);
    EXPECT_FLOAT_EQ(pen->m_iScore, *v.fScore);
    EXPECT_FLOAT_EQ(pen->m_fBlowUpLimit, *v.fHealth * 0.8f);
    EXPECT_FLOAT_EQ(pen->m_fWoundThreshold, *v.fHealth / 4);
    EXPECT_FLOAT_EQ(pen->m_fAirAttackDistance, *ch.air.ranges.fAttackDistance);
    EXPECT_FLOAT_EQ(pen->m_fAirCloseDistance, *ch.air.ranges.fCloseDistance);
    EXPECT_FLOAT_EQ(pen->m_fAirIgnoreRange, *ch.air.ranges.fIgnoreRange);
    EXPECT_FLOAT_EQ(pen->m_fCloseDistance, 5.0f);
    EXPECT_FLOAT_EQ(pen->m_fTakeOffSpeed, pen->m_fAirCloseRunSpeed);
    EXPECT_FLOAT_EQ(pen->m_fLandingSpeed, pen->m_fAirCloseRunSpeed);
    EXPECT_FLOAT_EQ(pen->GetModelObject()->mo_Stretch(1), ch.fStretch);
    EXPECT_EQ(pen->m_sptSprayType, SPT_STONES);
    EXPECT_FLOAT_EQ(pen->m_soSound.so_fFalloff, ch.s3dVoice.fFallOff);
    EXPECT_FLOAT_EQ(pen->m_soSound.so_fVolume, ch.s3dVoice.fVolume);
    EXPECT_STREQ(pen->GetComputerMessageName().c_str(), v.fnmMessage.c_str());
    EXPECT_EQ(StatisticsName(pen), std::string(vl::names::Jex) + v.strStatistics);
    // In the air its body is lighter than on the ground.
    EXPECT_FLOAT_EQ(static_cast<const EntityInfo *>(pen->GetEntityInfo())->eil_fMass, 80.0f);
    pen->m_bAirborne = FALSE;
    EXPECT_FLOAT_EQ(static_cast<const EntityInfo *>(pen->GetEntityInfo())->eil_fMass, 100.0f);
    iChar++;
  }
}

// Its light is always grey; a brighter one never goes below a value of 30.
TEST_F(JexTest, LightIsGreyAndABrighterOneNeverDark) {
  const struct {
    BOOL bBrighter;
    COLOR colAmbient;
    UBYTE ubValue;
  } aCases[] = {{FALSE, 0x10080400, 0x10}, {TRUE, 0x10080400, 30}, {TRUE, 0xC0402000, 0xC0}, {FALSE, 0x4080C000, 0xC0}};
  CJex *pen = Jex(JT_SOLDIER, EFT_GROUND_ONLY);
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.bBrighter) + " " + std::to_string(c.colAmbient));
    pen->m_bBrighter = c.bBrighter;
    FLOAT3D vLight(0, -1, 0);
    COLOR colLight = 0x80808000, colAmbient = c.colAmbient;
    pen->AdjustShadingParameters(vLight, colLight, colAmbient);
    UBYTE ubH, ubS, ubV;
    ColorToHSV(colAmbient, ubH, ubS, ubV);
    EXPECT_EQ(ubS, 0);
    EXPECT_EQ(ubV, c.ubValue);
  }
  FLOAT fMip = 2;
  pen->AdjustMipFactor(fMip);
  EXPECT_FLOAT_EQ(fMip, 0.2f);
}

// The ball starts at the launch point of its mode, grown by its size and by the "Stretch multiplier",
// flies at the enemy's aiming point and is of its character; without a current enemy no ball goes.
TEST_F(JexTest, BallStartsAtTheLaunchPointBySizeAndStretch) {
  const struct {
    JexType jt;
    BOOL bAirborne;
    FLOAT fStretchMultiplier;
    FLOAT3D vOffset;
  } aCases[] = {
    {JT_JEX, TRUE, 1, FLOAT3D(0, -0.375f, -1.125f)},      {JT_SERGEANT, TRUE, 1, FLOAT3D(0, -0.1875f, -0.5625f)},
    {JT_JEX, FALSE, 1, FLOAT3D(0, 1.125f, -1.125f)},      {JT_SERGEANT, FALSE, 1, FLOAT3D(0, 0.5625f, -0.5625f)},
    {JT_SOLDIER, TRUE, 1, FLOAT3D(0, -0.1f, -0.3f)},      {JT_SERGEANT, FALSE, 2, FLOAT3D(0, 1.125f, -1.125f)},
  };
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -100));
  FLOAT fX = -60;
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.jt) + " " + std::to_string(c.bAirborne) + " " + std::to_string(c.fStretchMultiplier));
    const FLOAT3D vPos(fX += 20, 10, 0);
    CJex *pen = Jex(c.jt, EFT_GROUND_ONLY, vPos);
    pen->m_bAirborne = c.bAirborne;
    pen->m_fStretchMultiplier = c.fStretchMultiplier;
    pen->m_penEnemy = ppl;
    const size_t iMark = CreatedMark();
    pen->LaunchJexProjectile();
    const auto aulBalls = BallsFrom(iMark, nullptr);
    ASSERT_EQ(aulBalls.size(), 1u);
    auto *penBall = static_cast<CJexProjectile *>(m_pwo->EntityFromID(aulBalls[0]));
    ASSERT_NE(penBall, nullptr);
    EXPECT_NEAR((penBall->GetPlacement().pl_PositionVector - (vPos + c.vOffset)).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((penBall->m_vTarget - FLOAT3D(0, 1, -100)).Length(), 0.0f, 1e-4f);
    EXPECT_EQ(penBall->m_jtVariant, c.jt);
    EXPECT_EQ(penBall->m_penLauncher.ep_pen, pen);
    pen->m_penEnemy = nullptr;
    const size_t iNone = CreatedMark();
    pen->LaunchJexProjectile();
    EXPECT_TRUE(BallsFrom(iNone, nullptr).empty());
  }
}

// Hits of any Jex ball, whoever launched it, and of any Jex are ignored; a player's hurt it.
TEST_F(JexTest, IgnoresBallsAndItsOwnKind) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, 150));
  CJex *penOther = Jex(JT_SERGEANT, EFT_GROUND_ONLY, FLOAT3D(-50, 0, 0));
  CJex *pen = Jex(JT_JEX, EFT_GROUND_ONLY, FLOAT3D(50, 0, 0));
  auto *penBall = static_cast<CJexProjectile *>(Create("Classes\\JexProjectile.ecl", CPlacement3D(FLOAT3D(0, 50, 50), ANGLE3D(0, 0, 0))));
  ELaunchJexProjectile eLaunch;
  eLaunch.vTarget = FLOAT3D(0, 60, 50);
  penBall->Initialize(eLaunch);
  Tick();
  const struct {
    CEntity *penInflictor;
    BOOL bHurt;
  } aCases[] = {{penBall, FALSE}, {penOther, FALSE}, {pen, FALSE}, {ppl, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.penInflictor->GetClass()->dec_strName);
    const FLOAT fBefore = pen->GetHealth();
    Damage(pen, c.penInflictor, 10, DMT_PROJECTILE);
    EXPECT_EQ(pen->GetHealth() < fBefore, c.bHurt);
  }
}

// Near in the air every character dives at an enemy standing in the open (the charge's sound, no ball),
// and shoots at one in water instead (a ball, no charge); an enemy that has no content of its own counts
// as in the open.
TEST_F(JexTest, DivesAtAnEnemyInTheOpenAndShootsAtOneInWater) {
  for (INDEX iCase = 0; iCase < 6; iCase++) {
    const JexType jt = (JexType)(iCase / 2);
    const BOOL bWater = iCase % 2;
    SCOPED_TRACE(std::to_string(jt) + " " + std::to_string(bWater));
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -4));
    if (bWater) InWater(ppl);
    CJex *pen = Jex(jt, EFT_FLY_ONLY, FLOAT3D(0, 1, 0));
    Rooted(pen);
    const size_t iMark = CreatedMark(), iSounds = SoundMark();
    BOOL bCharged = FALSE;
    TicksUntil([&] {
      bCharged = bCharged || InState(pen, CJex::stAwaitDive);
      return bCharged || !BallsFrom(iMark, pen).empty();
    }, 100);
    EXPECT_EQ(bCharged, !bWater);
    EXPECT_EQ(BallsFrom(iMark, pen).empty(), !bWater);
    const auto astr = Sounds(iSounds, pen);
    EXPECT_EQ(std::find(astr.begin(), astr.end(), strMelee) != astr.end(), !bWater);
  }
  CJex *pen = Jex(JT_SERGEANT, EFT_GROUND_ONLY, FLOAT3D(50, 0, 50));
  pen->m_penEnemy = m_pwo->EntityFromID(Named("Ground")->en_ulID);
  EXPECT_TRUE(pen->EnemyStandsInTheOpen());
}

// The dive strikes the first body it touches ahead for the character's damage; the leap on the ground
// likewise, for every character.
TEST_F(JexTest, DiveAndLeapStrikeForTheCharactersDamage) {
  INDEX iChar = 0;
  for (const CJex::Character &ch : CJex::Characters()) {
    for (BOOL bAir : {TRUE, FALSE}) {
      SCOPED_TRACE(std::to_string(iChar) + " " + std::to_string(bAir));
      FreshWorld();
      CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -3));
      CJex *pen = Jex((JexType)iChar, bAir ? EFT_FLY_ONLY : EFT_GROUND_ONLY, FLOAT3D(0, bAir ? 1.0f : 0.0f, 0));
      Rooted(pen);
      const size_t iDamage = DamageMark();
      TicksUntil([&] { return !DamageTo(iDamage, pen, ppl).empty(); }, 100);
      const auto ad = DamageTo(iDamage, pen, ppl);
      ASSERT_FALSE(ad.empty());
      EXPECT_EQ(ad[0].dmtType, DMT_CLOSERANGE);
      EXPECT_FLOAT_EQ(ad[0].fAmount, (bAir ? ch.cbDive : ch.cbLeap).fDamage);
    }
    iChar++;
  }
}

// The kill text tells a beating from the rest.
TEST_F(JexTest, KillTextTellsABeatingFromTheRest) {
  CJex *pen = Jex(JT_JEX, EFT_GROUND_ONLY);
  EDeath eDeath;
  eDeath.eLastDamage.dmtType = DMT_CLOSERANGE;
  EXPECT_EQ(pen->GetPlayerKillDescription("Ava", eDeath), CTString("Ava was beaten by JEX"));
  eDeath.eLastDamage.dmtType = DMT_PROJECTILE;
  EXPECT_EQ(pen->GetPlayerKillDescription("Ava", eDeath), CTString("Ava shits bricks after seeing JEX"));
}

// Saved in the middle of its fight (once the player has left) and loaded, it saves the same again.
TEST_F(JexTest, SavesWhatItLoadsInTheMiddleOfItsFight) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -30));
  Jex(JT_JEX, EFT_FLY_GROUND_AIR, FLOAT3D(0, 0, 0), [](CJex &en) { en.m_bBrighter = TRUE; });
  Ticks(40);
  PlayerLeaves(ppl);
  ExpectSavesWhatItLoads();
}

}  // namespace
