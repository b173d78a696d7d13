// The debris piece as its spawners make it: how each body type floats and bounces, the stains it leaves
// on walls, the dust and the template's children at its first wall touch, the robot's blast, the damage
// it ignores, its trail while it moves, its fade and its save; and a level of bursts that leaves no sound
// holder behind.
#include "Harness.h"
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Effects/BasicEffect.h>
#include <Vorlund/Effects/Debris.h>
#include <Vorlund/Logic/SoundHolder.h>
#include <Vorlund/Particles/Particles.h>
#include <fstream>
#include <ostream>

namespace {

constexpr const char *STONE = "Models\\Test\\DebrisStone.mdl";  // a metre across: collides as a model
constexpr const char *CHIP = "Models\\Test\\DebrisChip.mdl";    // 0.4 m: meets only brushes
constexpr const char *CREAK = "Sounds\\Test\\Creak.wav";
constexpr FLOAT CREAK_LENGTH = 1.5f;

class DebrisTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The module's own debris and effect, not the stand-ins the other tests spawn.
    std::filesystem::create_directories(m_pathWrite / "Classes");
    std::ofstream(m_pathWrite / "Classes" / "Debris.ecl") << "library Vorlund\nclass CDebris\n";
    std::ofstream(m_pathWrite / "Classes" / "BasicEffect.ecl") << "library Vorlund\nclass CBasicEffect\n";
    _pNetwork->SetSessionINDEX(SP_BLOOD, 2);
    Box(STONE, 0.5f);
    Box(CHIP, 0.2f);
    _pAssets->RegisterSound(CREAK, CREAK_LENGTH);
    // A floor at y = 0 and a wall at z = -10, with water (content 1) beyond x = 50.
    m_pwo->GetTables().wt_actContents[1].ct_fDensity = 1000;
    ParseLevel_t(*m_pwo,
                 "vorlund-level 1\nentity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Room\"\n"
                 "  box (-100, -21, -100)-(100, -20, 100)\n  box (-100, -20, -100)-(50, 0, 100)\n"
                 "  box (-100, 0, -11)-(50, 40, -10)\n"
                 "  sector (-100, 0, -10)-(50, 40, 100)\n  sector (50, -20, -100)-(100, 40, 100)\n"
                 "  sector (50, -20, -100)-(100, -5, 100) content 1\nend\n",
                 "Levels\\Test.lvl");
    m_penRoom = FindNamed("Room");
  }
  void TearDown() override {
    m_apenHeld.clear();
    m_penRoom = nullptr;
    EngineTest::TearDown();
  }
  static void Box(const char *strModel, FLOAT fHalf) {
    CModelData md;
    md.md_aBoxes = {{"Default", FLOATaabbox3D(FLOAT3D(-fHalf, -fHalf, -fHalf), FLOAT3D(fHalf, fHalf, fHalf))}};
    _pAssets->RegisterModel(strModel, md);
  }
  CEntity *FindNamed(const char *strName) {
    CEntity *penFound = nullptr;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (pen->GetName() == strName) penFound = pen;
    });
    return penFound;
  }

  std::vector<CEntityPointer> m_apenHeld;
  CEntityPointer m_penRoom;

  // A piece initialised as its spawners do, resting where it is made unless launched.
  CDebris *Spawn(ESpawnDebris e, const FLOAT3D &vAt, const FLOAT3D &vLaunch = FLOAT3D(0, 0, 0)) {
    if (e.pmd == nullptr) e.pmd = _pAssets->ObtainModel_t(STONE);
    if (e.fSize == 0) e.fSize = 1;
    auto *pd = static_cast<CDebris *>(Create("Classes\\Debris.ecl", CPlacement3D(vAt, ANGLE3D(0, 0, 0))));
    m_apenHeld.emplace_back(pd);
    pd->Initialize(e);
    pd->LaunchAsFreeProjectile(vLaunch, nullptr);
    return pd;
  }
  static ESpawnDebris Body(EntityInfoBodyType eibt, BasicEffectType betStain = BEF_NONE) {
    ESpawnDebris e;
    e.Eeibt = eibt;
    e.betStain = betStain;
    e.vStretch = FLOAT3D(1, 1, 1);
    return e;
  }
  // What the engine hands it when it meets the room.
  void TouchRoom(CDebris *pd) {
    ETouch eTouch;
    eTouch.penOther = m_penRoom;
    pd->HandleEvent(eTouch);
  }
  // The basic effects of a type now in the world.
  std::vector<CBasicEffect *> Effects(BasicEffectType bet) {
    std::vector<CBasicEffect *> apbe;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      CBasicEffect *pbe = vl::OfClass<CBasicEffect>(pen);
      if (pbe != nullptr && !pen->IsDeleted() && pbe->m_betType == bet) apbe.push_back(pbe);
    });
    return apbe;
  }
  INDEX CountOf(const char *strClass) {
    INDEX ct = 0;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (!pen->IsDeleted() && pen->IsOfClass(strClass)) ct++;
    });
    return ct;
  }
  static TIME Now() { return (FLOAT)_pTimer->CurrentTick(); }
};

// ---- body types

struct BodyCase {
  const char *strName;
  friend void PrintTo(const BodyCase &c, std::ostream *os) { *os << c.strName; }
  EntityInfoBodyType eibt;
  FLOAT fDensity;
  FLOAT fBounceParallel;
  FLOAT fBounceNormal;
};

const BodyCase _abcBodies[] = {
  {.strName = "Flesh", .eibt = EIBT_FLESH, .fDensity = 5000, .fBounceParallel = 0.75f, .fBounceNormal = 0.25f},
  {.strName = "Rock", .eibt = EIBT_ROCK, .fDensity = 5000, .fBounceParallel = 0.5f, .fBounceNormal = 0.15f},
  {.strName = "Wood", .eibt = EIBT_WOOD, .fDensity = 500, .fBounceParallel = 0.5f, .fBounceNormal = 0.15f},
  {.strName = "Robot", .eibt = EIBT_ROBOT, .fDensity = 5000, .fBounceParallel = 0.5f, .fBounceNormal = 0.15f},
  {.strName = "Ice", .eibt = EIBT_ICE, .fDensity = 500, .fBounceParallel = 0.5f, .fBounceNormal = 0.15f},
};

class DebrisBodies : public DebrisTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(DebrisBodies, FloatSinkAndBounceAsTheBodyTypeSays) {
  const BodyCase &c = GetParam();
  CDebris *pd = Spawn(Body(c.eibt), FLOAT3D(0, 5, 0));
  EXPECT_EQ(pd->en_fDensity, c.fDensity);
  EXPECT_EQ(pd->en_fBounceDampParallel, c.fBounceParallel);
  EXPECT_EQ(pd->en_fBounceDampNormal, c.fBounceNormal);
  EXPECT_EQ(pd->en_fJumpControlMultiplier, 0.0f);
  EXPECT_EQ(pd->GetHealth(), 25.0f);
  EXPECT_EQ(pd->GetPhysicsFlags(), 0x60001206u);
  EXPECT_EQ(pd->GetFlags() & ENF_SEETHROUGH, (ULONG)ENF_SEETHROUGH);
  EXPECT_EQ(static_cast<EntityInfo *>(pd->GetEntityInfo())->eil_eibtBodyType, c.eibt);
}

INSTANTIATE_TEST_SUITE_P(All, DebrisBodies, ::testing::ValuesIn(_abcBodies),
                         [](const ::testing::TestParamInfo<BodyCase> &info) { return std::string(info.param.strName); });

TEST_F(DebrisTest, APlankFloatsInWaterAndAStoneSinks) {
  CDebris *pdPlank = Spawn(Body(EIBT_WOOD), FLOAT3D(70, 5, 0));
  CDebris *pdStone = Spawn(Body(EIBT_ROCK), FLOAT3D(80, 5, 0));
  m_pwo->RunTicks(59);  // less than the 3 s before the fade
  EXPECT_GT(pdPlank->GetPlacement().pl_PositionVector(2), -6.0f) << "on the surface at y = -5";
  EXPECT_LT(pdStone->GetPlacement().pl_PositionVector(2), -10.0f) << "toward the bottom at y = -20";
}

// Bigger than half a metre it collides as a model; the collision speed limit grows with its size.
TEST_F(DebrisTest, ABigPieceCollidesAsAModelAndTakesHarderLandings) {
  CEntity *penUnstarted = Create("Classes\\Debris.ecl");
  m_apenHeld.emplace_back(penUnstarted);
  const FLOAT fLimit = static_cast<CDebris *>(penUnstarted)->en_fCollisionSpeedLimit;
  CDebris *pdStone = Spawn(Body(EIBT_ROCK), FLOAT3D(0, 5, 0));
  EXPECT_EQ(pdStone->GetCollisionFlags(), (ULONG)ECF_MODEL);
  EXPECT_FLOAT_EQ(pdStone->en_fCollisionSpeedLimit, fLimit + 10.0f);
  ESpawnDebris eChip = Body(EIBT_ROCK);
  eChip.pmd = _pAssets->ObtainModel_t(CHIP);
  CDebris *pdChip = Spawn(eChip, FLOAT3D(3, 5, 0));
  EXPECT_EQ(pdChip->GetCollisionFlags(), (ULONG)ECF_CORPSE_FADING);
  EXPECT_FLOAT_EQ(pdChip->en_fCollisionSpeedLimit, fLimit + 4.0f);
}

// ---- stains

// Touches along the floor 1.5 m apart: a stain every third metre or more, six at most.
TEST_F(DebrisTest, AtMostSixStainsEachMoreThanThreeUnitsFromTheLast) {
  CDebris *pd = Spawn(Body(EIBT_FLESH, BEF_BLOODSTAIN), FLOAT3D(0, 0.5f, 0));
  std::vector<FLOAT> afStainsAt;
  for (INDEX i = 0; i < 20; i++) {
    pd->SetPlacement(CPlacement3D(FLOAT3D(1.5f * i, 0.5f, 0), ANGLE3D(0, 0, 0)));
    const size_t ctBefore = Effects(BEF_BLOODSTAIN).size();
    TouchRoom(pd);
    if (Effects(BEF_BLOODSTAIN).size() > ctBefore) afStainsAt.push_back(1.5f * i);
  }
  // 3 m from the last is not enough (3 included): every third touch, 4.5 m on.
  EXPECT_EQ(afStainsAt, (std::vector<FLOAT>{0, 4.5f, 9, 13.5f, 18, 22.5f}));
  EXPECT_EQ(pd->m_ctLeftStains, 6);
  for (CBasicEffect *pbe : Effects(BEF_BLOODSTAIN)) {
    const FLOAT fLift = pbe->GetPlacement().pl_PositionVector(2);
    EXPECT_TRUE(fLift >= 0.01f - 1e-4f && fLift <= 0.03f + 1e-4f) << fLift;
  }
}

struct ReachCase {
  const char *strName;
  friend void PrintTo(const ReachCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fHeight;  // of the piece above the floor
  BOOL bStain;
};

class DebrisStainReach : public DebrisTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(DebrisStainReach, TheFirstTouchStainsWhenTheWallIsWithinThreeAndAHalfUnits) {
  const ReachCase &c = GetParam();
  CDebris *pd = Spawn(Body(EIBT_FLESH, BEF_BLOODSTAIN), FLOAT3D(0, c.fHeight, 0));
  TouchRoom(pd);
  EXPECT_EQ(Effects(BEF_BLOODSTAIN).size(), c.bStain ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Heights, DebrisStainReach,
                         ::testing::Values(ReachCase{"Near", 0.5f, TRUE}, ReachCase{"JustWithin", 3.4f, TRUE},
                                           ReachCase{"JustBeyond", 3.6f, FALSE}),
                         [](const ::testing::TestParamInfo<ReachCase> &info) { return std::string(info.param.strName); });

TEST_F(DebrisTest, NoStainTypeOrNoWallLeavesNoStain) {
  CDebris *pdClean = Spawn(Body(EIBT_ROCK), FLOAT3D(0, 0.5f, 0));
  TouchRoom(pdClean);
  // Far above the floor, more than 8 m from any polygon.
  CDebris *pdAlone = Spawn(Body(EIBT_FLESH, BEF_BLOODSTAIN), FLOAT3D(0, 30, 50));
  TouchRoom(pdAlone);
  EXPECT_TRUE(Effects(BEF_BLOODSTAIN).empty());
  EXPECT_EQ(pdAlone->m_ctLeftStains, 0);
}

struct SmearCase {
  const char *strName;
  friend void PrintTo(const SmearCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT3D vVelocity;
  FLOAT fStretch;
};

class DebrisSmear : public DebrisTest, public ::testing::WithParamInterface<SmearCase> {};

// Only the speed along the wall counts: the part into it is taken away.
TEST_P(DebrisSmear, AStainIsStretchedByTheSpeedAlongTheWall) {
  const SmearCase &c = GetParam();
  CDebris *pd = Spawn(Body(EIBT_FLESH, BEF_BLOODSTAIN), FLOAT3D(0, 0.5f, 0));
  pd->en_vCurrentTranslationAbsolute = c.vVelocity;
  TouchRoom(pd);
  const std::vector<CBasicEffect *> apbe = Effects(BEF_BLOODSTAIN);
  ASSERT_EQ(apbe.size(), 1u);
  EXPECT_FLOAT_EQ(apbe[0]->m_vStretch(2), c.fStretch);
  EXPECT_FLOAT_EQ(apbe[0]->m_vStretch(1), 1.0f);
  EXPECT_FLOAT_EQ(apbe[0]->m_vNormal(2), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DebrisSmear,
                         ::testing::Values(SmearCase{"Resting", FLOAT3D(0, 0, 0), 1},
                                           SmearCase{"Sliding60", FLOAT3D(60, 0, 0), 8},
                                           SmearCase{"Sliding60IntoTheWall", FLOAT3D(0, -40, 60), 8},
                                           SmearCase{"Sliding200", FLOAT3D(0, 0, 200), 15}),
                         [](const ::testing::TestParamInfo<SmearCase> &info) { return std::string(info.param.strName); });

// ---- the first wall touch

TEST_F(DebrisTest, TheFirstWallTouchRaisesTheDustOnce) {
  ESpawnDebris e = Body(EIBT_ROCK);
  e.fDustStretch = 2;
  CDebris *pd = Spawn(e, FLOAT3D(1, 0.5f, 2));
  TouchRoom(pd);
  TouchRoom(pd);
  const std::vector<CBasicEffect *> apbe = Effects(BEF_DUSTFALL);
  ASSERT_EQ(apbe.size(), 1u);
  EXPECT_EQ(apbe[0]->GetPlacement().pl_PositionVector, FLOAT3D(1, 1, 2));
  EXPECT_EQ(apbe[0]->m_vStretch, FLOAT3D(2, 2, 2));
  EXPECT_TRUE(pd->m_bTouchedGround);

  // A touch of anything but a brush is no wall touch.
  ESpawnDebris eOther = e;
  CDebris *pdOther = Spawn(eOther, FLOAT3D(5, 0.5f, 2));
  ETouch eTouch;
  eTouch.penOther = pd;
  pdOther->HandleEvent(eTouch);
  EXPECT_EQ(Effects(BEF_DUSTFALL).size(), 1u);
  EXPECT_FALSE(pdOther->m_bTouchedGround);
}

TEST_F(DebrisTest, APieceImmaterialAfterItsFirstTouchMeetsOnlyBrushesFromThen) {
  ESpawnDebris e = Body(EIBT_ROCK);
  e.bImmaterialASAP = TRUE;
  CDebris *pdImmaterial = Spawn(e, FLOAT3D(0, 0.5f, 0));
  CDebris *pdSolid = Spawn(Body(EIBT_ROCK), FLOAT3D(5, 0.5f, 0));
  EXPECT_EQ(pdImmaterial->GetCollisionFlags(), (ULONG)ECF_MODEL);
  TouchRoom(pdImmaterial);
  TouchRoom(pdSolid);
  EXPECT_EQ(pdImmaterial->GetCollisionFlags(), (ULONG)ECF_CORPSE_FADING);
  EXPECT_EQ(pdSolid->GetCollisionFlags(), (ULONG)ECF_MODEL);
}

TEST_F(DebrisTest, ARobotPieceBlowsUpAsASmallBombAtItsFirstWallTouch) {
  CDebris *pd = Spawn(Body(EIBT_ROBOT), FLOAT3D(0, 0.5f, 0));
  m_pwo->RunTick();
  CEntityPointer penPiece = pd;
  TouchRoom(pd);
  m_pwo->RunTick();
  EXPECT_TRUE(penPiece->IsDeleted());
  const std::vector<CBasicEffect *> apbe = Effects(BEF_BOMB);
  ASSERT_EQ(apbe.size(), 1u);
  EXPECT_EQ(apbe[0]->m_vStretch, FLOAT3D(0.3f, 0.3f, 0.3f));
}

// ---- damage

struct DamageCase {
  const char *strName;
  friend void PrintTo(const DamageCase &c, std::ostream *os) { *os << c.strName; }
  INDEX ctTicksOld;  // when it is hit
  INDEX dmtType;
  BOOL bHurt;
};

class DebrisDamage : public DebrisTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DebrisDamage, DamageIsIgnoredForASecondAndTheCannonBlastForFive) {
  const DamageCase &c = GetParam();
  CDebris *pd = Spawn(Body(EIBT_ROCK), FLOAT3D(0, 0.5f, 0));
  CEntityPointer penPiece = pd;
  m_pwo->RunTicks(c.ctTicksOld);
  pd->ReceiveDamage(nullptr, c.dmtType, 100, FLOAT3D(0, 0.5f, 0), FLOAT3D(0, 1, 0));
  m_pwo->RunTick();
  EXPECT_EQ(pd->GetHealth(), c.bHurt ? -75.0f : 25.0f);
  // Flying, it dies of the hit; fading, it fades on.
  EXPECT_EQ(penPiece->IsDeleted(), c.bHurt && !pd->m_bFade);
}

INSTANTIATE_TEST_SUITE_P(
    Ages, DebrisDamage,
    ::testing::Values(DamageCase{"ExplosionAtHalfASecond", 10, DMT_EXPLOSION, FALSE},
                      DamageCase{"ExplosionAtTwoSeconds", 40, DMT_EXPLOSION, TRUE},
                      DamageCase{"CannonBlastAtTwoSeconds", 40, DMT_CANNONBALL_EXPLOSION, FALSE},
                      // Past 5 s it is fading: the hit hurts it all the same.
                      DamageCase{"CannonBlastAtFiveSeconds", 101, DMT_CANNONBALL_EXPLOSION, TRUE}),
    [](const ::testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.strName); });

// ---- trails

struct TrailCase {
  const char *strName;
  friend void PrintTo(const TrailCase &c, std::ostream *os) { *os << c.strName; }
  DebrisParticlesType dpt;
  // The trail's batch texture, and the head's batch after it for the afterburner.
  const CTextureObject *pto;
  const CTextureObject *ptoHead;
};

const TrailCase _atcTrails[] = {
  {.strName = "Blood", .dpt = DPT_BLOODTRAIL, .pto = &texBlood03, .ptoHead = nullptr},
  {.strName = "Smoke", .dpt = DPT_SMOKETRAIL, .pto = &texSmoke02, .ptoHead = nullptr},
  {.strName = "Stars", .dpt = DPT_SPARKS, .pto = &texStar01, .ptoHead = nullptr},
  {.strName = "Bomb", .dpt = DPT_BOMB, .pto = &texWhiteBubble, .ptoHead = nullptr},
  {.strName = "AfterBurner", .dpt = DPT_AFTERBURNER, .pto = &texAfterBurner, .ptoHead = &texAfterBurnerHead},
};

class DebrisTrails : public DebrisTest, public ::testing::WithParamInterface<TrailCase> {
protected:
  // The trails' batches are told apart by their textures, which the library loads.
  void SetUp() override {
    DebrisTest::SetUp();
    InitParticles();
  }
  void TearDown() override {
    CloseParticles();
    DebrisTest::TearDown();
  }
  struct Drawn {
    std::vector<std::string> astrDrawn;  // the batches' textures and the calls recorded
    SQUAD ctPrimitives;
  };
  static Drawn Draw(CDebris *pd) {
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    const SQUAD ctFrom = _pRecorder->rec_ctParticlePrimitives;
    pd->RenderParticles();
    Drawn d{{}, _pRecorder->rec_ctParticlePrimitives - ctFrom};
    for (size_t i = iFrom; i < _pRecorder->rec_acParticles.size(); i++) {
      const CRecordedCall &c = _pRecorder->rec_acParticles[i];
      if (c.strCall == "Particle_PrepareTexture") {
        d.astrDrawn.emplace_back(c.strText.c_str());
      } else if (std::string(c.strCall.c_str()).rfind("Particles_", 0) == 0) {
        d.astrDrawn.emplace_back(c.strCall.c_str());
      }
    }
    return d;
  }
};

TEST_P(DebrisTrails, AMovingPieceDrawsItsTrailAndARestingOneNone) {
  const TrailCase &c = GetParam();
  ESpawnDebris e = Body(EIBT_FLESH);
  e.dptParticles = c.dpt;
  CDebris *pd = Spawn(e, FLOAT3D(0, 10, 0));
  pd->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0.099f, 0);
  const Drawn dRest = Draw(pd);
  EXPECT_TRUE(dRest.astrDrawn.empty());
  EXPECT_EQ(dRest.ctPrimitives, 0);
  pd->en_vCurrentTranslationAbsolute = FLOAT3D(0, -0.1f, 0);
  std::vector<std::string> astrExpected = {std::string(c.pto->GetName())};
  if (c.ptoHead != nullptr) astrExpected.emplace_back(c.ptoHead->GetName());
  EXPECT_EQ(Draw(pd).astrDrawn, astrExpected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DebrisTrails, ::testing::ValuesIn(_atcTrails),
                         [](const ::testing::TestParamInfo<TrailCase> &info) { return std::string(info.param.strName); });

// ---- fade

TEST_F(DebrisTest, AfterThreeToFiveSecondsItFadesOverFiveAndGoes) {
  ESpawnDebris e = Body(EIBT_FLESH, BEF_BLOODSTAIN);
  e.colDebris = 0x80604000;
  CDebris *pd = Spawn(e, FLOAT3D(0, 0.5f, 0));
  CEntityPointer penPiece = pd;
  EXPECT_EQ(pd->GetModelObject()->GetModelColor(), 0x806040FFu) << "its alpha forced opaque";
  INDEX ctFlying = 0;
  while (!pd->m_bFade && ctFlying < 200) {
    m_pwo->RunTick();
    ctFlying++;
  }
  EXPECT_GE(ctFlying, 60);
  EXPECT_LE(ctFlying, 100);
  EXPECT_EQ(pd->GetCollisionFlags(), (ULONG)ECF_CORPSE_FADING);
  FLOAT3D vLight(0, 0, 0);
  COLOR colLight = 0, colAmbient = 0;
  auto Alpha = [&] {
    EXPECT_FALSE(pd->AdjustShadingParameters(vLight, colLight, colAmbient));
    EXPECT_EQ(pd->GetModelObject()->GetModelColor() & 0xFFFFFF00u, 0x80604000u);
    return pd->GetModelObject()->GetModelColor() & 0xFFu;
  };
  EXPECT_EQ(Alpha(), 255u);
  m_pwo->RunTicks(50);  // half the fade
  EXPECT_EQ(Alpha(), 127u);
  // Fading, a wall touch stains no more.
  TouchRoom(pd);
  EXPECT_TRUE(Effects(BEF_BLOODSTAIN).empty());
  m_pwo->RunTicks(49);
  EXPECT_EQ(Alpha(), 2u);
  EXPECT_FALSE(penPiece->IsDeleted());
  m_pwo->RunTick();
  EXPECT_TRUE(penPiece->IsDeleted());
}

TEST_F(DebrisTest, CustomShadingLightsThePieceFromItsOwnDirectionAndColours) {
  ESpawnDebris e = Body(EIBT_ROCK);
  e.bCustomShading = TRUE;
  e.aShadingDirection = ANGLE3D(90, 0, 0);
  e.colCustomAmbient = 0x10203040;
  e.colCustomDiffuse = 0x50607080;
  CDebris *pd = Spawn(e, FLOAT3D(0, 0.5f, 0));
  EXPECT_EQ(pd->GetFlags() & ENF_CUSTOMSHADING, (ULONG)ENF_CUSTOMSHADING);
  FLOAT3D vLight(0, 0, 0);
  COLOR colLight = 0, colAmbient = 0;
  pd->AdjustShadingParameters(vLight, colLight, colAmbient);
  EXPECT_EQ(colLight, 0x50607080u);
  EXPECT_EQ(colAmbient, 0x10203040u);
  // Heading 90 points along -x: the light comes from there, so it shines along +x.
  EXPECT_NEAR(vLight(1), 1.0f, 1e-5f);
  EXPECT_NEAR(vLight(3), 0.0f, 1e-5f);
}

// ---- the template's children

class DebrisTemplate : public DebrisTest {
protected:
  // A model holder with a once sound, a looping sound and a trigger below it.
  CEntity *Template() {
    CEntity *penTemplate = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(0, 5, 30), ANGLE3D(0, 0, 0)));
    Prop<INDEX>(penTemplate, "Physics") = 0;
    penTemplate->Initialize();
    // Small pieces, that fall past each other onto the floor.
    penTemplate->GetModelObject()->SetData(_pAssets->ObtainModel_t(CHIP));
    auto Holder = [&](BOOL bLoop) {
      CEntity *pen = Create("Classes\\SoundHolder.ecl", CPlacement3D(FLOAT3D(0, 5, 30), ANGLE3D(0, 0, 0)));
      auto *psh = static_cast<CSoundHolder *>(pen);
      psh->m_fnSound = CTFileName(CREAK);
      psh->m_bLoop = bLoop;
      pen->Initialize();
      pen->SetParent(penTemplate);
    };
    Holder(FALSE);
    Holder(TRUE);
    CEntity *penEcho = Create("Classes\\EventEcho.ecl", CPlacement3D(FLOAT3D(0, 5, 30), ANGLE3D(0, 0, 0)));
    penEcho->Initialize();
    penEcho->SetParent(penTemplate);
    // The holders listen once the level has started.
    m_pwo->RunTicks(12);
    return penTemplate;
  }
  template <class T> static T &Prop(CEntity *pen, const char *strName) {
    return pen->PropertyValue<T>(pen->PropertyForName(strName));
  }
  CDebris *Cut(CEntity *penTemplate, const FLOAT3D &vAt) {
    ESpawnDebris e = Body(EIBT_WOOD);
    e.penFallFXPapa = penTemplate;
    return Spawn(e, vAt);
  }
  static INDEX Plays(const char *strFile) {
    INDEX ct = 0;
    for (const CRecordedSound &s : _pRecorder->rec_asSounds) {
      if (!s.bStop && !s.bPause && !s.bResume && s.strFile == strFile) ct++;
    }
    return ct;
  }
};

TEST_F(DebrisTemplate, TheHoldersBelowTheTemplateSoundOnceForEachPieceAtItsFirstWallTouch) {
  CEntity *penTemplate = Template();
  const INDEX ctHolders = CountOf(vl::names::SoundHolder);
  CDebris *pdFirst = Cut(penTemplate, FLOAT3D(0, 0.5f, 0));
  CDebris *pdSecond = Cut(penTemplate, FLOAT3D(5, 0.5f, 0));
  TouchRoom(pdFirst);
  TouchRoom(pdFirst);
  m_pwo->RunTick();
  EXPECT_EQ(Plays(CREAK), 2) << "the once and the looping holder, each once";
  TouchRoom(pdSecond);
  m_pwo->RunTick();
  TouchRoom(pdSecond);
  m_pwo->RunTick();
  EXPECT_EQ(Plays(CREAK), 4);
  EXPECT_EQ(CountOf(vl::names::SoundHolder), ctHolders + 4);
  // The copies hang on nothing and play where the piece was.
  m_pwo->ForEachEntity([&](CEntity *pen) {
    if (pen->IsOfClass(vl::names::SoundHolder) && pen->GetParent() == nullptr) {
      EXPECT_EQ(pen->GetPlacement().pl_PositionVector(2), 0.5f);
    }
  });
}

// The copy of a once sound ends when its sound has played, though the piece is long gone; the looping
// one and the other copies stay.
TEST_F(DebrisTemplate, ACopiedOnceSoundEndsWhenItHasPlayedEvenAfterThePieceHasGone) {
  CEntity *penTemplate = Template();
  const INDEX ctHolders = CountOf(vl::names::SoundHolder);
  const INDEX ctEchoes = CountOf("Event Echo");
  CDebris *pd = Cut(penTemplate, FLOAT3D(0, 0.5f, 0));
  CEntityPointer penPiece = pd;
  TouchRoom(pd);
  pd->SendEvent(EDeath());
  m_pwo->RunTick();
  EXPECT_TRUE(penPiece->IsDeleted());
  EXPECT_EQ(CountOf(vl::names::SoundHolder), ctHolders + 2);
  m_pwo->RunTicks(32);  // 1.5 s, the length of the sound, and the holder's end
  EXPECT_EQ(CountOf(vl::names::SoundHolder), ctHolders + 1) << "the looping copy stays";
  EXPECT_EQ(CountOf("Event Echo"), ctEchoes + 1);
}

// A level that bursts a hundred times, each piece cut from one template: the world ends with the sound
// holders it began with, and its save does not grow with the bursts.
TEST_F(DebrisTemplate, AHundredBurstsLeaveAsManySoundHoldersAsThereWere) {
  CEntity *penTemplate = Template();
  // Only the once sound below it.
  std::vector<CEntity *> apenChildren = penTemplate->en_apenChildren;
  for (CEntity *pen : apenChildren) {
    if (auto *psh = vl::OfClass<CSoundHolder>(pen); psh == nullptr || psh->m_bLoop) pen->Destroy();
  }
  m_pwo->RunTick();
  const INDEX ctHolders = CountOf(vl::names::SoundHolder);
  ASSERT_EQ(ctHolders, 1);
  for (INDEX iBurst = 0; iBurst < 100; iBurst++) {
    for (INDEX iPiece = 0; iPiece < 3; iPiece++) {
      Debris_Spawn_Template(EIBT_WOOD, DPT_NONE, BEF_NONE, penTemplate, penTemplate, penTemplate, FLOAT3D(1, 1, 1), 1,
                            CPlacement3D(FLOAT3D(3.0f * iPiece, 3, 0), ANGLE3D(0, 0, 0)), FLOAT3D(0, -5, 0),
                            ANGLE3D(0, 0, 0), FALSE, 0, 0xFFFFFFFF);
    }
    m_pwo->RunTicks(5);
  }
  EXPECT_GT(Plays(CREAK), 250) << "the pieces fell onto the floor and sounded";
  m_pwo->RunTicks(260);  // the last pieces have faded and their sounds played
  EXPECT_EQ(CountOf(vl::names::SoundHolder), ctHolders);
  EXPECT_EQ(CountOf(vl::names::Debris), 0);
}

// ---- save

TEST_F(DebrisTest, AFlyingPieceSavesAndLoadsWithItsStainsAndTemplate) {
  ESpawnDebris e = Body(EIBT_FLESH, BEF_BLOODSTAIN);
  e.dptParticles = DPT_BOMB;
  e.fDustStretch = 1.5f;
  CDebris *pd = Spawn(e, FLOAT3D(0, 0.5f, 0));
  TouchRoom(pd);
  m_pwo->RunTicks(3);
  m_apenHeld.clear();
  m_penRoom = nullptr;
  const CDebris *pdLoaded = SavedAndLoaded(pd);
  ASSERT_NE(pdLoaded, nullptr);
  EXPECT_EQ(pdLoaded->m_dptParticles, DPT_BOMB);
  EXPECT_EQ(pdLoaded->m_ctLeftStains, 1);
  EXPECT_TRUE(pdLoaded->m_bTouchedGround);
  EXPECT_EQ(pdLoaded->m_fDustStretch, 1.5f);
}

// ---- the class

TEST_F(DebrisTest, ThePropertiesStandAsLevelsAndSavesKeepThem) {
  struct Row {
    ULONG ulID;
    CEntityProperty::PropertyType eptType;
  };
  using P = CEntityProperty;
  const Row arExpected[] = {
    {0x25a01, P::EPT_ENUM}, {0x25a02, P::EPT_INDEX}, {0x25a03, P::EPT_BOOL}, {0x25a04, P::EPT_FLOAT},
    {0x25a05, P::EPT_FLOAT}, {0x25a06, P::EPT_FLOAT3D}, {0x25a07, P::EPT_ENUM}, {0x25a08, P::EPT_INDEX},
    {0x25a09, P::EPT_FLOAT}, {0x25a0a, P::EPT_FLOAT}, {0x25a0b, P::EPT_ANGLE3D}, {0x25a0c, P::EPT_BOOL},
    {0x25a0d, P::EPT_COLOR}, {0x25a0e, P::EPT_COLOR}, {0x25a0f, P::EPT_BOOL}, {0x25a10, P::EPT_FLOAT},
    {0x25a11, P::EPT_BOOL}, {0x25a12, P::EPT_ENTITYPTR},
  };
  const CDLLEntityClass &dec = CDebris::ClassRecord();
  ASSERT_EQ(dec.dec_ctProperties, (INDEX)std::size(arExpected));
  for (INDEX i = 0; i < dec.dec_ctProperties; i++) {
    EXPECT_EQ(dec.dec_aepProperties[i].ep_ulID, arExpected[i].ulID) << i;
    EXPECT_EQ(dec.dec_aepProperties[i].ep_eptType, arExpected[i].eptType) << i;
  }
  EXPECT_EQ(dec.dec_iID, 602);
  CDebris *pd = static_cast<CDebris *>(Create("Classes\\Debris.ecl"));
  m_apenHeld.emplace_back(pd);
  EXPECT_EQ(pd->m_fStretch, 1.0f);
  EXPECT_EQ(pd->m_colCustomAmbient, 0xFFFFFFFFu);
  EXPECT_EQ(pd->m_penFallFXPapa, nullptr);
}

}  // namespace
