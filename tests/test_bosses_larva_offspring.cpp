// The larva offspring: its launch and target, how its steps turn and speed it by distance and facing, what
// it passes and what it explodes in (in its launcher's name), its death and its time-out, its marks on a
// floor near it, a target at its own position, a save in flight; and its tables in the host's catalogue.
#include "HostCatalogue.h"
#include "ProjectileHarness.h"
#include <Vorlund/Enemies/Bosses/LarvaOffspring.h>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr const char *strOffspringFile = "Classes\\LarvaOffspring.ecl";
constexpr INDEX ctTicksPerStep = 2;  // 0.1 s of 0.05 s ticks

class LarvaOffspringTest : public ProjectileTest {
protected:
  CEntity *m_penVictim = nullptr;
  CEnemyBase *m_penLarva = nullptr;
  void SetUp() override {
    ProjectileTest::SetUp();
    m_penVictim = Target(FLOAT3D(0, 0, -300));
    m_penLarva = static_cast<CEnemyBase *>(Place("Classes\\ProjectileEnemy.ecl", FLOAT3D(200, 0, 200)));
    m_penLarva->m_penEnemy = m_penVictim;
  }
  // Created from its class file and launched as the larva launches it, facing -z unless turned.
  CLarvaOffspring *Launch(CEntity *penLauncher, const FLOAT3D &vPos, const ANGLE3D &a = ANGLE3D(0, 0, 0),
                          ULONG ulSeed = 0) {
    CLarvaOffspring *plo = vl::OfClass<CLarvaOffspring>(Create(strOffspringFile, CPlacement3D(vPos, a)));
    EXPECT_NE(plo, nullptr);
    if (plo == nullptr) return nullptr;
    if (ulSeed != 0) plo->en_ulRandomSeed = ulSeed;
    ELaunchLarvaOffspring eLaunch;
    eLaunch.penLauncher = penLauncher;
    plo->Initialize(eLaunch);
    return plo;
  }
  // The first number the random stream of a seed gives.
  FLOAT FirstDraw(ULONG ulSeed) {
    CEntity *pen = Target(Apart());
    pen->en_ulRandomSeed = ulSeed;
    return pen->FRnd();
  }
  static FLOAT Forward(CLarvaOffspring *plo) { return -plo->en_vDesiredTranslationRelative(3); }
  static ANGLE3D Turn(CLarvaOffspring *plo) { return plo->en_aDesiredRotationRelative; }
  void Pass(CEntity *plo, CEntity *penOther) {
    EPass ePass;
    ePass.penOther = penOther;
    plo->SendEvent(ePass);
    m_pwo->RunTick();
  }
  static std::vector<INDEX> Blast() { return {BEF_ROCKET, BEF_EXPLOSION_DEBRIS, BEF_EXPLOSION_SMOKE}; }
  static std::vector<INDEX> BlastAndMarks() {
    return {BEF_ROCKET, BEF_EXPLOSION_DEBRIS, BEF_EXPLOSION_SMOKE, BEF_EXPLOSIONSTAIN, BEF_SHOCKWAVE, BEF_ROCKET_PLANE};
  }
};

}  // namespace

TEST_F(LarvaOffspringTest, ItsLaunchSetsItUpSqueakingAndPredictableAndTakesTheLaunchersEnemyForTarget) {
  const size_t iSounds = _pRecorder->rec_asSounds.size(), iLaunches = _pRecorder->rec_alLaunches.size();
  CLarvaOffspring *plo = Launch(m_penLarva, FLOAT3D(0, 10, 0));
  EXPECT_EQ(plo->m_penLauncher.ep_pen, m_penLarva);
  EXPECT_EQ(plo->m_penTarget.ep_pen, m_penVictim);
  EXPECT_FLOAT_EQ(plo->m_fFlyTime, 12.0f);
  EXPECT_FLOAT_EQ(plo->m_fDamage, 10.0f);
  EXPECT_FLOAT_EQ(plo->GetHealth(), 10.0f);
  EXPECT_FLOAT_EQ(plo->m_tmIgnoreLauncher, 1.0f);
  EXPECT_NE(plo->GetFlags() & ENF_PREDICTABLE, 0u);
  EXPECT_EQ(plo->GetPhysicsFlags(), (ULONG)EPF_CORPSE);
  EXPECT_EQ(plo->GetCollisionFlags(), (ULONG)ECF_MODEL_PASSMODELS);
  EXPECT_VEC_NEAR(plo->GetModelObject()->mo_Stretch, FLOAT3D(4, 4, 4), 0);
  // The blast's values stay as they were: its hit neither hurts around it nor is heard.
  EXPECT_FALSE(plo->m_bExplode);
  EXPECT_FLOAT_EQ(plo->m_fSoundRange, 0.0f);

  ASSERT_EQ(_pRecorder->rec_asSounds.size(), iSounds + 1);
  const CRecordedSound &rs = _pRecorder->rec_asSounds[iSounds];
  EXPECT_EQ(rs.slOwner, (SLONG)plo->en_ulID);
  EXPECT_EQ(std::string(rs.strFile.c_str()), "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\Squeak.wav");
  EXPECT_EQ(rs.ulFlags, (ULONG)(SOF_3D | SOF_LOOP));
  EXPECT_FLOAT_EQ(rs.fFalloff, 50.0f);
  EXPECT_FLOAT_EQ(rs.fHotSpot, 10.0f);
  ASSERT_EQ(_pRecorder->rec_alLaunches.size(), iLaunches + 1);
  const CRecordedLaunch &rl = _pRecorder->rec_alLaunches[iLaunches];
  EXPECT_TRUE(rl.bPropelled);
  EXPECT_EQ(rl.slLauncher, (SLONG)m_penLarva->en_ulID);
  EXPECT_VEC_NEAR(rl.vVelocity, FLOAT3D(0, 0, -30), 1e-4f);

  // The engine's prediction pair is kept and counted.
  CEntity *penPair = Target(Apart());
  plo->SetPredictionPair(penPair);
  EXPECT_EQ(plo->GetPredictionPair(), penPair);
  EXPECT_EQ(plo->m_penPrediction.ep_pen, penPair);
}

// A launcher that is no enemy, or none at all, or an enemy that fights nobody gives no target.
TEST_F(LarvaOffspringTest, OnlyAnEnemyThatFightsSomeoneGivesItATarget) {
  CEntity *penPlain = Target(Apart());
  CEnemyBase *penIdle = static_cast<CEnemyBase *>(Place("Classes\\ProjectileEnemy.ecl", Apart()));
  penIdle->m_penEnemy = nullptr;
  for (CEntity *penLauncher : {penPlain, (CEntity *)penIdle, (CEntity *)nullptr}) {
    CLarvaOffspring *plo = Launch(penLauncher, Apart());
    EXPECT_EQ(plo->m_penTarget.ep_pen, nullptr);
    // It goes straight on as launched.
    m_pwo->RunTicks(4);
    EXPECT_FLOAT_EQ(Forward(plo), 30.0f);
    EXPECT_VEC_NEAR(Turn(plo), FLOAT3D(0, 0, 0), 0);
  }
}

// The first step at launch: forward speed by distance and facing, the turn limited by the launch's 275,
// the new limit, and the weave: one fresh draw, added only while the target lies within 30 degrees ahead.
TEST_F(LarvaOffspringTest, ItsStepSpeedsAndTurnsByDistanceAndFacingAndWeavesOnlyAhead) {
  struct Case {
    const char *strName;
    FLOAT3D vTarget;  // relative to the offspring, which faces -z
    FLOAT3D vEyes = FLOAT3D(0, 0, 0);
    FLOAT fSpeed;
    FLOAT fTurn;      // before the weave
    FLOAT fWeave;     // the weave's width w: the draw d adds (d - 0.5) * 180 * w
    FLOAT fTurnRate;  // after the step
    bool bEitherWay = false;  // right behind, it may turn either way
  } const ac[] = {
      {.strName = "300 ahead", .vTarget = FLOAT3D(0, 0, -300), .fSpeed = 90, .fTurn = 0, .fWeave = 4, .fTurnRate = 112.5f},
      {.strName = "its eyes 300 ahead", .vTarget = FLOAT3D(0, 0, -200), .vEyes = FLOAT3D(0, 0, -100), .fSpeed = 90,
       .fTurn = 0, .fWeave = 4, .fTurnRate = 112.5f},
      {.strName = "50 ahead", .vTarget = FLOAT3D(0, 0, -50), .fSpeed = 30, .fTurn = 0, .fWeave = 1, .fTurnRate = 112.5f},
      {.strName = "25 ahead", .vTarget = FLOAT3D(0, 0, -25), .fSpeed = 30, .fTurn = 0, .fWeave = 0.5f, .fTurnRate = 112.5f},
      // Above it: no pitch, only the heading.
      {.strName = "50 ahead and 50 up", .vTarget = FLOAT3D(0, 50, -50), .fSpeed = 30, .fTurn = 0, .fWeave = std::sqrt(2.0f),
       .fTurnRate = 112.5f},
      {.strName = "50 behind", .vTarget = FLOAT3D(0, 0, 50), .fSpeed = 15, .fTurn = 275, .fWeave = 0, .fTurnRate = 75,
       .bEitherWay = true},
      {.strName = "50 left", .vTarget = FLOAT3D(-50, 0, 0), .fSpeed = 22.5f, .fTurn = 275, .fWeave = 0, .fTurnRate = 93.75f},
      {.strName = "50 right", .vTarget = FLOAT3D(50, 0, 0), .fSpeed = 22.5f, .fTurn = -275, .fWeave = 0, .fTurnRate = 93.75f},
      // 2.5 degrees off: a turn within the limit, the facing of whole degrees, then the weave.
      {.strName = "slightly left", .vTarget = FLOAT3D(-50 * std::sin(2.5f * (FLOAT)M_PI / 180), 0, -50 * std::cos(2.5f * (FLOAT)M_PI / 180)),
       .fSpeed = 30 * (0.5f * 178.0f / 180 + 0.5f), .fTurn = 25, .fWeave = 1, .fTurnRate = 75 * (1 + 0.5f * 178.0f / 180)},
  };
  constexpr ULONG ulSeed = 0x12345u;
  const FLOAT fDraw = FirstDraw(ulSeed);
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    const FLOAT3D v = Apart() + FLOAT3D(0, 100, 0);
    char strEyes[96];
    snprintf(strEyes, sizeof(strEyes), "  \"Body type\" = 1\n  \"Eyes\" = (%g, %g, %g)\n", (double)c.vEyes(1),
             (double)c.vEyes(2), (double)c.vEyes(3));
    m_penLarva->m_penEnemy = Target(v + c.vTarget, strEyes);
    CLarvaOffspring *plo = Launch(m_penLarva, v, ANGLE3D(0, 0, 0), ulSeed);
    EXPECT_NEAR(Forward(plo), c.fSpeed, 1e-3f);
    const FLOAT fTurn = c.bEitherWay ? std::fabs(Turn(plo)(1)) : Turn(plo)(1);
    EXPECT_NEAR(fTurn, c.fTurn + (fDraw - 0.5f) * 180 * c.fWeave, 1e-2f);
    EXPECT_FLOAT_EQ(Turn(plo)(2), 0.0f);
    EXPECT_FLOAT_EQ(Turn(plo)(3), 0.0f);
    EXPECT_NEAR(plo->m_aRotationSpeed, c.fTurnRate, 1e-3f);
  }
}

// After the first step it turns at the limit that step left; held still, its steps alone turn it.
TEST_F(LarvaOffspringTest, LaterStepsTurnAtTheLimitTheLastStepLeft) {
  const FLOAT3D v = Apart() + FLOAT3D(0, 100, 0);
  m_penLarva->m_penEnemy = Target(v + FLOAT3D(-50, 0, 0));
  CLarvaOffspring *plo = Launch(m_penLarva, v);
  EXPECT_NEAR(Turn(plo)(1), 275.0f, 1e-3f);
  plo->SetPhysicsFlags(0);
  m_pwo->RunTicks(ctTicksPerStep);
  EXPECT_NEAR(Turn(plo)(1), 93.75f, 1e-3f);
  EXPECT_NEAR(plo->m_aRotationSpeed, 93.75f, 1e-3f);
}

// Nothing comes of a target whose eyes are right where it is: the last speed, turn and limit stay.
TEST_F(LarvaOffspringTest, ATargetAtItsOwnPositionLeavesItsLastSpeedAndTurn) {
  const FLOAT3D v = Apart() + FLOAT3D(0, 100, 0);
  CEntity *penTarget = Target(v + FLOAT3D(-50, 0, 0), "  \"Body type\" = 1\n  \"Eyes\" = (0, 1.5, 0)\n");
  m_penLarva->m_penEnemy = penTarget;
  CLarvaOffspring *plo = Launch(m_penLarva, v);
  plo->SetPhysicsFlags(0);
  const FLOAT fSpeed = Forward(plo), fTurnRate = plo->m_aRotationSpeed;
  const ANGLE3D aTurn = Turn(plo);
  const ULONG ulSeed = plo->en_ulRandomSeed;
  penTarget->SetPlacement(CPlacement3D(Pos(plo) - FLOAT3D(0, 1.5f, 0), ANGLE3D(0, 0, 0)));
  m_pwo->RunTicks(3 * ctTicksPerStep);
  EXPECT_FLOAT_EQ(Forward(plo), fSpeed);
  EXPECT_VEC_NEAR(Turn(plo), aTurn, 0);
  EXPECT_FLOAT_EQ(plo->m_aRotationSpeed, fTurnRate);
  EXPECT_EQ(plo->en_ulRandomSeed, ulSeed) << "no draw for a weave it does not make";
  EXPECT_FALSE(plo->IsDeleted());
}

// Another offspring, a twister and its launcher in its first second are passed; touches stop nothing;
// what else it passes takes 10 in the launcher's name, then it explodes.
TEST_F(LarvaOffspringTest, WhatItPassesAndWhatItExplodesIn) {
  struct Case {
    const char *strName;
    const char *strOther;  // a class file; nullptr: its own launcher
    INDEX ctWait = 0;      // ticks after the launch
    bool bTouch = false;   // a touch, not a pass
    bool bEnds = false;
  } const ac[] = {
      {.strName = "another offspring", .strOther = strOffspringFile},
      {.strName = "a twister", .strOther = "Classes\\TestTwister.ecl"},
      {.strName = "its launcher in its first second", .strOther = nullptr, .ctWait = 10},
      {.strName = "a touch of a body", .strOther = "Classes\\ProjectileTarget.ecl", .bTouch = true},
      {.strName = "a body", .strOther = "Classes\\ProjectileTarget.ecl", .bEnds = true},
      {.strName = "its launcher after its first second", .strOther = nullptr, .ctWait = 30, .bEnds = true},
  };
  // Straight on, so that no offspring of a case reaches another's.
  m_penLarva->m_penEnemy = nullptr;
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    CLarvaOffspring *plo = Launch(m_penLarva, Apart() + FLOAT3D(0, 100, 0));
    CEntityPointer penKeep = plo;
    CEntity *penOther = m_penLarva;
    if (c.strOther == strOffspringFile) penOther = Launch(m_penLarva, Apart() + FLOAT3D(0, 100, 0));
    else if (c.strOther != nullptr) penOther = Place(c.strOther, Apart() + FLOAT3D(0, 100, 0));
    m_pwo->RunTicks(c.ctWait);
    const size_t iDamage = _pRecorder->rec_adDamage.size(), iMark = ConsoleMark();
    if (c.bTouch) {
      ETouch eTouch;
      eTouch.penOther = penOther;
      eTouch.plCollision = FLOATplane3D(FLOAT3D(0, 0, 1), 0);
      plo->SendEvent(eTouch);
      m_pwo->RunTick();
    } else {
      Pass(plo, penOther);
    }
    EXPECT_EQ((bool)penKeep->IsDeleted(), c.bEnds);
    const std::vector<CRecordedDamage> ard = Damage(iDamage);
    if (!c.bEnds) {
      EXPECT_TRUE(ard.empty());
      EXPECT_TRUE(Effects(iMark).empty());
      plo->Destroy();
      if (penOther != m_penLarva) penOther->Destroy();
      continue;
    }
    ASSERT_EQ(ard.size(), 1u);
    EXPECT_EQ(ard[0].slTarget, (SLONG)penOther->en_ulID);
    EXPECT_EQ(ard[0].slInflictor, (SLONG)m_penLarva->en_ulID);
    EXPECT_FALSE(ard[0].bRange);
    EXPECT_EQ(ard[0].dmtType, (INDEX)DMT_PROJECTILE);
    EXPECT_FLOAT_EQ(ard[0].fAmount, 10.0f);
    EXPECT_EQ(Types(Effects(iMark)), Blast()) << "no floor near it";
  }
}

// Launched with no launcher at all it hurts in nobody's name.
TEST_F(LarvaOffspringTest, WithoutALauncherItHurtsInNobodysName) {
  CLarvaOffspring *plo = Launch(nullptr, Apart() + FLOAT3D(0, 100, 0));
  CEntity *penBody = Target(Apart() + FLOAT3D(0, 100, 0));
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  Pass(plo, penBody);
  const std::vector<CRecordedDamage> ard = Damage(iDamage);
  ASSERT_EQ(ard.size(), 1u);
  EXPECT_EQ(ard[0].slInflictor, -1);
  EXPECT_FLOAT_EQ(ard[0].fAmount, 10.0f);
}

// Launched at its target along a floor, it slides there, goes into it and explodes, marking the floor.
TEST_F(LarvaOffspringTest, LaunchedAtItsTargetItSlidesIntoItAndExplodes) {
  Level(Floor());
  CEntity *penTarget = Target(FLOAT3D(0, 0, -20));
  m_penLarva->m_penEnemy = penTarget;
  CLarvaOffspring *plo = Launch(m_penLarva, FLOAT3D(0, 1, 0), ANGLE3D(30, 0, 0));
  const ULONG ulID = plo->en_ulID;
  const size_t iDamage = _pRecorder->rec_adDamage.size(), iMark = ConsoleMark();
  for (INDEX i = 0; i < 100 && IsInWorld(ulID); i++) m_pwo->RunTick();
  EXPECT_FALSE(IsInWorld(ulID));
  const std::vector<CRecordedDamage> ard = Damage(iDamage, penTarget);
  ASSERT_EQ(ard.size(), 1u);
  EXPECT_EQ(ard[0].slInflictor, (SLONG)m_penLarva->en_ulID);
  EXPECT_FLOAT_EQ(ard[0].fAmount, 10.0f);
  EXPECT_EQ(Types(Effects(iMark)), BlastAndMarks());
}

// Shot down it explodes where it is, hurting nobody; it marks a floor only within 3.5 of it.
TEST_F(LarvaOffspringTest, ShotDownItExplodesAndMarksOnlyAFloorWithinThreeAndAHalf) {
  Level(Floor());
  struct Case {
    FLOAT fHeight;
    std::vector<INDEX> aiEffects;
  } const ac[] = {{3.0f, BlastAndMarks()}, {4.0f, Blast()}};
  for (const Case &c : ac) {
    SCOPED_TRACE(c.fHeight);
    CLarvaOffspring *plo = Launch(m_penLarva, FLOAT3D(0, c.fHeight, 0));
    const ULONG ulID = plo->en_ulID;
    const size_t iDamage = _pRecorder->rec_adDamage.size(), iMark = ConsoleMark();
    plo->ReceiveDamage(m_penVictim, DMT_BULLET, 10, Pos(plo), FLOAT3D(0, 0, 1));
    m_pwo->RunTick();
    EXPECT_FALSE(IsInWorld(ulID));
    EXPECT_TRUE(Damage(iDamage).empty());
    const std::vector<SeenEffect> ase = Effects(iMark);
    EXPECT_EQ(Types(ase), c.aiEffects);
    if (ase.size() < 6) continue;
    // The marks on the floor below, the flash a little off it, along the floor's normal.
    EXPECT_NEAR(ase[3].se_vPos(2), 0.0f, 1e-4f);
    EXPECT_NEAR(ase[5].se_vPos(2), 0.02f, 1e-4f);
    for (const SeenEffect &se : ase) {
      EXPECT_VEC_NEAR(se.se_vStretch, FLOAT3D(1, 1, 1), 0);
      EXPECT_EQ(se.se_ulColor, 0xFFFFFFFFu);
    }
    EXPECT_VEC_NEAR(ase[5].se_vNormal, FLOAT3D(0, 1, 0), 1e-6f);
  }
}

// With nothing to pass through it explodes at the step after twelve seconds, hurting nobody.
TEST_F(LarvaOffspringTest, ItExplodesWhenItsTwelveSecondsAreUp) {
  CLarvaOffspring *plo = Launch(nullptr, FLOAT3D(0, 100, 0));
  const size_t iDamage = _pRecorder->rec_adDamage.size(), iMark = ConsoleMark();
  EXPECT_EQ(TicksUntilGone(plo, 400), 240);
  EXPECT_TRUE(Damage(iDamage).empty());
  EXPECT_EQ(Types(Effects(iMark)), Blast());
}

TEST_F(LarvaOffspringTest, ItsPrecacheIsItsSoundModelTextureAndTwoKindsOfItsBlast) {
  CLarvaOffspring *plo = Launch(m_penLarva, Apart());
  _pRecorder->rec_apPrecaches.clear();
  plo->Precache();
  std::vector<std::string> astr;
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
    if (std::string(rp.strClass.c_str()).find("LarvaOffspring") == std::string::npos) continue;
    astr.push_back(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str() +
                   (rp.strKind == "Class" ? " " + std::to_string(rp.iUser) : ""));
  }
  EXPECT_EQ(astr, (std::vector<std::string>{
                      "Sound ModelsMP\\Enemies\\DavidorLarva\\Sounds\\Squeak.wav",
                      "Model ModelsMP\\Enemies\\DavidorLarva\\Projectile\\TailProjectile.mdl",
                      "Texture ModelsMP\\Enemies\\DavidorLarva\\Projectile\\TailProjectile.tex",
                      "Class Classes\\BasicEffect.ecl " + std::to_string(BEF_ROCKET),
                      "Class Classes\\BasicEffect.ecl " + std::to_string(BEF_SHOCKWAVE),
                  }));
}

// Saved in flight and loaded, it flies on exactly as it would have.
TEST_F(LarvaOffspringTest, SavedInFlightItLoadsAndFliesOnTheSame) {
  Level(Floor());
  CEntity *penTarget = Target(FLOAT3D(30, 0, -40));
  const ULONG ulTarget = penTarget->en_ulID;
  m_penLarva->m_penEnemy = penTarget;
  CLarvaOffspring *plo = Launch(m_penLarva, FLOAT3D(0, 1, 0));
  const ULONG ulID = plo->en_ulID;
  m_pwo->RunTicks(7);
  CTMemoryStream strm = Save();
  m_pwo->RunTicks(15);
  const FLOAT3D vAfter = Pos(plo);
  const ANGLE3D aAfter = plo->GetPlacement().pl_OrientationAngle;
  const FLOAT fTurnRate = plo->m_aRotationSpeed;

  NewWorld();
  m_pwo->Load_t(strm);
  CLarvaOffspring *ploLoaded = SavedAndLoaded(vl::OfClass<CLarvaOffspring>(m_pwo->EntityFromID(ulID)));
  ASSERT_NE(ploLoaded, nullptr);
  EXPECT_EQ(ploLoaded->m_penTarget.ep_pen, m_pwo->EntityFromID(ulTarget));
  m_pwo->RunTicks(15);
  EXPECT_VEC_NEAR(Pos(ploLoaded), vAfter, 0);
  EXPECT_VEC_NEAR(ploLoaded->GetPlacement().pl_OrientationAngle, aAfter, 0);
  EXPECT_FLOAT_EQ(ploLoaded->m_aRotationSpeed, fTurnRate);
}

// ---- the catalogue

namespace {

class HostLarvaOffspring : public host_test::CatalogueHost {};

TEST_F(HostLarvaOffspring, TheCatalogueShowsItsTablesFieldByField) {
  const nlohmann::json jSound = {{"sound", ""}, {"flags", 0}, {"volume", 1}, {"pitch", 1},
                                 {"falloff", 0}, {"hot_spot", 0}, {"start", 0}};
  const host_test::ClassProperty aProperties[] = {
      {.ulID = 0x16101, .strKind = "ENTITYPTR", .strMember = "m_penLauncher", .jDefault = nullptr},
      {.ulID = 0x16105, .strKind = "ENTITYPTR", .strMember = "m_penTarget", .jDefault = nullptr},
      {.ulID = 0x1610b, .strKind = "FLOAT", .strMember = "m_tmIgnoreLauncher", .jDefault = 0.0},
      {.ulID = 0x1610c, .strKind = "FLOAT", .strMember = "m_fFlyTime", .jDefault = 0.0},
      {.ulID = 0x1610d, .strKind = "FLOAT", .strMember = "m_tmStart", .jDefault = 0.0},
      {.ulID = 0x1610e, .strKind = "FLOAT", .strMember = "m_fDamage", .jDefault = 0.0},
      {.ulID = 0x1610f, .strKind = "FLOAT", .strMember = "m_fRangeDamage", .jDefault = 0.0},
      {.ulID = 0x16110, .strKind = "FLOAT", .strMember = "m_fDamageHotSpot", .jDefault = 0.0},
      {.ulID = 0x16111, .strKind = "FLOAT", .strMember = "m_fDamageFallOff", .jDefault = 0.0},
      {.ulID = 0x16112, .strKind = "FLOAT", .strMember = "m_fSoundRange", .jDefault = 0.0},
      {.ulID = 0x16113, .strKind = "BOOL", .strMember = "m_bExplode", .jDefault = false},
      {.ulID = 0x16118, .strKind = "FLOAT", .strMember = "m_aRotationSpeed", .jDefault = 0.0},
      {.ulID = 0x16119, .strKind = "FLOAT", .strMember = "m_fExpandBoxDelay", .jDefault = 0.0},
      {.ulID = 0x1611e, .strKind = "SOUNDOBJECT", .strMember = "m_soEffect", .jDefault = jSound},
      {.ulID = 0x16132, .strKind = "BOOL", .strMember = "m_bReserved", .jDefault = true},
      {.ulID = 0x161ff, .strKind = "ENTITYPTR", .strMember = "m_penPrediction", .jDefault = nullptr},
  };
  static_assert(std::size(aProperties) == 16);
  const host_test::ComponentRow aComponents[] = {
      {0x01, 3, "Classes\\BasicEffect.ecl"},
      {0x0a, 2, "ModelsMP\\Enemies\\DavidorLarva\\Projectile\\TailProjectile.mdl"},
      {0x0b, 1, "ModelsMP\\Enemies\\DavidorLarva\\Projectile\\TailProjectile.tex"},
      {0x0c, 4, "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\Squeak.wav"},
  };
  std::vector<std::int32_t> aslStates = {1};
  for (std::int32_t n = 0x01; n <= 0x07; n++) aslStates.push_back((353 << 16) + n);
  ExpectTables({.strEditorName = vl::names::LarvaOffspring, .strClass = "CLarvaOffspring", .iClassID = 353,
                .strBase = "CMovableModelEntity", .strThumbnail = "", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = aslStates, .strClassFile = strOffspringFile});
}

}  // namespace
