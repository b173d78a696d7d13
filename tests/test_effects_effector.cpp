// The effector spawned as code spawns it: its types from their rows, its life and the types that wait
// for a trigger, the falling ring, the flares' lights (after a load too, never from a prediction copy),
// the precache, its save; and what its hooks show: the renderers it calls, the rays' power, the portal's
// lightnings, the models' fades and the ring's brightness.
#include "HostCatalogue.h"
#include "ParticleHarness.h"
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/World/LensFlares.h>
#include <cmath>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace {

constexpr const char *PORTAL_MODEL = "Models\\Test\\Portal.mdl";
constexpr const char *LOW_MODEL = "Models\\Test\\LowPortal.mdl";
constexpr const char *RIGHT_MODEL = "Models\\Test\\RightPortal.mdl";

// A column of vertices at (x, y, 1) for the heights given, around a centre on the column: the normal
// offset the portal asks for then moves each only along y, 0.05 away from the centre's height 0.
CModelData Column(FLOAT fX, std::initializer_list<FLOAT> afY) {
  CModelData md;
  for (FLOAT fY : afY) md.md_avVertices.push_back(FLOAT3D(fX, fY, 1));
  md.md_boxBounds = FLOATaabbox3D(FLOAT3D(fX - 1, -1, 0), FLOAT3D(fX + 1, 1, 2));
  return md;
}

class EffectorTest : public ParticleStageTest {
protected:
  void SetUp() override {
    ParticleStageTest::SetUp();
    // The module's own effector, not the stand-in the tests of its spawners get.
    std::filesystem::create_directories(m_pathWrite / "Classes");
    std::ofstream(m_pathWrite / "Classes" / "Effector.ecl") << "library Vorlund\nclass CEffector\n";
    _pAssets->RegisterModel(PORTAL_MODEL, Column(-2, {-1, 1, 2, 3, 4, 5, 6, 7}));
    _pAssets->RegisterModel(LOW_MODEL, Column(-2, {-1, 0.25f}));
    _pAssets->RegisterModel(RIGHT_MODEL, Column(2, {-1, 1, 2, 3, 4, 5, 6, 7}));
    // Two model holders for the model types, turned so that their own frame is not the world's.
    ParseLevel_t(*m_pwo,
                 std::string("vorlund-level 1\n") + Holder("Portal", PORTAL_MODEL, "(10, 1, -5) (90, 0, 0)") +
                     Holder("Second", PORTAL_MODEL, "(-10, 0, 0) (0, 0, 0)") +
                     Holder("Low", LOW_MODEL, "(0, 0, 20) (0, 0, 0)") + Holder("Right", RIGHT_MODEL, "(0, 0, -20) (30, 0, 0)"),
                 "Levels\\Test.lvl");
    _pTimer->tm_fLerpFactor = 1.0f;
  }
  void TearDown() override {
    m_apenHeld.clear();
    ParticleStageTest::TearDown();
  }
  static std::string Holder(const char *strName, const char *strModel, const char *strAt) {
    return std::string("entity \"Classes\\ModelHolder2.ecl\"\n  \"Name\" = \"") + strName + "\"\n  \"Model\" = \"" +
           strModel + "\"\n  at " + strAt + "\nend\n";
  }
  CEntity *Named(const char *strName) { return m_pwo->EntityWithName(strName); }
  COLOR ColourOf(const char *strName) { return Named(strName)->GetModelObject()->GetModelColor(); }

  // Every effector is held, so that one that went can still be asked what it was.
  std::vector<CEntityPointer> m_apenHeld;

  static ESpawnEffector Spawning(EffectorEffectType eet, FLOAT tmLife) {
    ESpawnEffector e;
    e.eetType = eet;
    e.tmLifeTime = tmLife;
    return e;
  }
  CEffector *Spawn(const ESpawnEffector &e, const FLOAT3D &v = FLOAT3D(1, 2, 3)) {
    CEntity *pen = Create("Classes\\Effector.ecl", CPlacement3D(v, ANGLE3D(0, 0, 0)));
    m_apenHeld.emplace_back(pen);
    pen->Initialize(e);
    return vl::OfClass<CEffector>(pen);
  }
  // A model type working on the holders named.
  CEffector *SpawnOnModels(EffectorEffectType eet, FLOAT tmLife, const char *strModel, const char *strModel2 = nullptr) {
    ESpawnEffector e = Spawning(eet, tmLife);
    e.penModel = strModel != nullptr ? Named(strModel) : nullptr;
    e.penModel2 = strModel2 != nullptr ? Named(strModel2) : nullptr;
    return Spawn(e, strModel != nullptr ? Named(strModel)->GetPlacement().pl_PositionVector : FLOAT3D(0, 0, 0));
  }
  // The tick in which it went, running at most that many.
  INDEX TicksUntilGone(CEntity *pen, INDEX ctMax = 1200) {
    for (INDEX i = 0; i < ctMax && !pen->IsDeleted(); i++) m_pwo->RunTick();
    return pen->IsDeleted() ? _pTimer->tm_iTick : -1;
  }
  static INDEX Ticks(FLOAT fSeconds) { return (INDEX)std::lround(fSeconds / 0.05f); }
  // A frame drawn between ticks so that the interpolated time is the effect's own time plus tm.
  static void At(const CEffector *pef, TIME tm) { Now((TIME)pef->m_tmStarted + tm); }
  std::vector<CRecordedCall> Particles(CEffector *pef) { return Draw(pef, 1.0f, [&] { pef->RenderParticles(); }); }
  static FLOAT MipHook(CEffector *pef) {
    FLOAT fMip = 3.5f;
    pef->AdjustMipFactor(fMip);
    return fMip;
  }
  // The same calls, their numbers near enough and their colours within one step.
  static void ExpectSameDrawing(const std::vector<CRecordedCall> &ac, const std::vector<CRecordedCall> &acExpected) {
    ASSERT_EQ(ac.size(), acExpected.size());
    for (size_t i = 0; i < ac.size(); i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ac[i].strCall, acExpected[i].strCall);
      ASSERT_EQ(ac[i].afArgs.size(), acExpected[i].afArgs.size());
      for (size_t j = 0; j < ac[i].afArgs.size(); j++) EXPECT_NEAR(ac[i].afArgs[j], acExpected[i].afArgs[j], 2e-3f) << j;
      for (INDEX iShift : {0, 8, 16, 24}) {
        EXPECT_NEAR((INDEX)((ac[i].ulColor >> iShift) & 0xFF), (INDEX)((acExpected[i].ulColor >> iShift) & 0xFF), 1);
      }
    }
  }
};

// ---- every type by its row

class EffectorRows : public EffectorTest, public ::testing::WithParamInterface<INDEX> {};
INSTANTIATE_TEST_SUITE_P(All, EffectorRows, ::testing::Range((INDEX)ET_NONE, (INDEX)ET_APPEAR_MODEL_NOW + 1),
                         [](const ::testing::TestParamInfo<INDEX> &info) {
                           std::string str;
                           for (const char *pch = EffectorEffectType_values[info.param].epev_strName; *pch != 0; pch++) {
                             if (std::isalnum((unsigned char)*pch)) str += *pch;
                           }
                           return str;
                         });

TEST_P(EffectorRows, SetsItselfUpAsItsRowSays) {
  const EffectorSetup *pefs = FindEffectorSetup((EffectorEffectType)GetParam());
  ASSERT_NE(pefs, nullptr);
  const FLOAT tmMade = (FLOAT)_pTimer->CurrentTick();
  CEffector *pef = SpawnOnModels((EffectorEffectType)GetParam(), 1.0f, "Portal", "Second");
  ASSERT_NE(pef, nullptr);
  EXPECT_EQ(pef->GetPhysicsFlags(), 0x200u);
  EXPECT_EQ(pef->GetCollisionFlags(), 0x200810u);
  EXPECT_NE(pef->GetFlags() & ENF_SEETHROUGH, 0u);
  EXPECT_EQ(pef->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pef->GetModelObject()->GetName(), "Models\\Editor\\Axis.mdl");
  // Nothing of its type until the set-up, 0.1 s after it was made.
  EXPECT_EQ(pef->GetLightSource(), nullptr);
  m_pwo->RunTicks(Ticks(0.1f));
  const BOOL bWaits = pefs->efs_esStart == EFS_AT_TRIGGER;
  EXPECT_EQ(pef->m_bWaitTrigger, bWaits);
  EXPECT_NEAR(pef->m_tmStarted, bWaits ? -1.0f : pefs->efs_esStart == EFS_AT_SET_UP ? tmMade + 0.1f : tmMade, 1e-5f);
  EXPECT_EQ(pef->GetLightSource() != nullptr, pefs->efs_bLight);
  EXPECT_EQ(pef->GetRenderType(), pefs->efs_bRing ? RT_MODEL : RT_EDITORMODEL);
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

TEST_F(EffectorTest, ARowForEveryTypeInTheOrderOfTheirNames) {
  INDEX ct = 0;
  const EffectorSetup *aefs = EffectorSetups(ct);
  EXPECT_EQ(ct, 14);
  EXPECT_EQ(EffectorEffectType_enum.epet_ctValues, 14);
  for (INDEX i = 0; i < ct; i++) {
    EXPECT_EQ(FindEffectorSetup((EffectorEffectType)i), &aefs[i]);
    EXPECT_EQ(EffectorEffectType_values[i].epev_iValue, i);
  }
  EXPECT_EQ(FindEffectorSetup((EffectorEffectType)14), nullptr);
  EXPECT_EQ(FindEffectorSetup((EffectorEffectType)-1), nullptr);
  EXPECT_STREQ(EffectorEffectType_values[8].epev_strName, "Portal lightnings");
}

// ---- life

// The loop tests fall 0.1 s after it was made and every 0.25 s after that; it goes at the first at or
// after its start plus its life.
TEST_F(EffectorTest, ItGoesAtTheFirstLoopTestAfterItsLife) {
  const struct {
    const char *strWhat;
    INDEX iType;
    FLOAT tmLife;
    FLOAT tmGone;
  } aCases[] = {
      {"an obelisk of 6 s", ET_DESTROY_OBELISK, 6, 6.1f},
      {"nothing", ET_NONE, 1.05f, 1.1f},
      {"no life", ET_HIT_GROUND, 0, 0.1f},
      {"a negative life", ET_LIGHTNING, -3, 0.1f},
      {"no type", 99, 1.05f, 1.1f},
      // Its clock starts again at the set-up.
      {"a model fading out now", ET_DISAPPEAR_MODEL_NOW, 1.05f, 1.35f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strWhat);
    CEffector *pef = Spawn(Spawning((EffectorEffectType)c.iType, c.tmLife));
    const INDEX iMade = _pTimer->tm_iTick;
    EXPECT_EQ(TicksUntilGone(pef) - iMade, Ticks(c.tmGone));
  }
}

TEST_F(EffectorTest, TheObeliskIsDrawnEveryFrameUntilItGoes) {
  m_pwo->RunTicks(3);
  const FLOAT tmMade = (FLOAT)_pTimer->CurrentTick();
  CEffector *pef = Spawn(Spawning(ET_DESTROY_OBELISK, 6));
  INDEX ctFrames = 0;
  while (!pef->IsDeleted()) {
    // Its 128 chips, from its start.
    const std::vector<CRecordedCall> ac = Particles(pef);
    ExpectBatch(ac, texStonesSpill01, PBT_BLEND, 128);
    ExpectSameCalls(ac, Draw(pef, 1.0f, [&] { Particles_DestroyingObelisk(pef, tmMade); }));
    ctFrames++;
    m_pwo->RunTick();
  }
  EXPECT_EQ(ctFrames, Ticks(6.1f));
}

TEST_F(EffectorTest, AModelTypeThatWaitsLivesOnUntilTriggeredThenItsLife) {
  CEffector *pef = SpawnOnModels(ET_DISAPPEAR_MODEL, 2, "Portal");
  m_pwo->RunTicks(Ticks(30));
  EXPECT_FALSE(pef->IsDeleted());
  // An event sent between ticks is handled at the time of the last.
  const INDEX iTriggered = _pTimer->tm_iTick;
  const FLOAT tmTriggered = (FLOAT)_pTimer->CurrentTick();
  pef->SendEvent(ETrigger());
  m_pwo->RunTick();
  EXPECT_EQ(pef->m_tmStarted, tmTriggered);
  EXPECT_FALSE(pef->m_bWaitTrigger);
  // The loop tests keep their step from the set-up: the first after its life falls 2.1 s later.
  EXPECT_EQ(TicksUntilGone(pef) - iTriggered, Ticks(2.1f));
}

TEST_F(EffectorTest, ATriggerToATypeThatDoesNotWaitChangesNothing) {
  const INDEX iMade = _pTimer->tm_iTick;
  CEffector *pef = Spawn(Spawning(ET_DESTROY_OBELISK, 2));
  const FLOAT tmStarted = pef->m_tmStarted;
  m_pwo->RunTicks(Ticks(1));
  pef->SendEvent(ETrigger());
  m_pwo->RunTick();
  EXPECT_EQ(pef->m_tmStarted, tmStarted);
  EXPECT_EQ(TicksUntilGone(pef) - iMade, Ticks(2.1f));
}

// ---- the moving ring

TEST_F(EffectorTest, TheRingFallsToTheHeightItStopsAt) {
  ESpawnEffector e = Spawning(ET_MOVING_RING, 0);
  e.vDestination = FLOAT3D(0, 10, 0);
  const INDEX iMade = _pTimer->tm_iTick;
  CEffector *pef = Spawn(e, FLOAT3D(0, 560, 0));
  m_pwo->RunTicks(Ticks(0.1f));
  EXPECT_EQ(pef->GetModelObject()->GetName(), "Models\\CutSequences\\SpaceShip\\PowerRing.mdl");
  EXPECT_EQ(pef->GetModelObject()->mo_Stretch, FLOAT3D(36, 72, 36));
  EXPECT_EQ(pef->en_fAcceleration, 1000000.0f);
  EXPECT_NEAR(pef->m_tmLifeTime, 1.0f, 1e-6f);
  m_pwo->RunTicks(Ticks(0.5f));
  EXPECT_NEAR(pef->GetPlacement().pl_PositionVector(2), 560 - 550 * 0.5f, 30);
  // Its life ends at 1 s; the loop test at 1.1 s is its last.
  EXPECT_EQ(TicksUntilGone(pef) - iMade, Ticks(1.1f));
}

TEST_F(EffectorTest, ARingLessThan55UnitsAboveWhereItStopsGoesBeforeItMoves) {
  ESpawnEffector e = Spawning(ET_MOVING_RING, 0);
  e.vDestination = FLOAT3D(0, 10, 0);
  const INDEX iMade = _pTimer->tm_iTick;
  CEffector *pef = Spawn(e, FLOAT3D(0, 60, 0));
  EXPECT_EQ(TicksUntilGone(pef) - iMade, Ticks(0.1f));
  EXPECT_EQ(pef->GetPlacement().pl_PositionVector(2), 60.0f);
}

// ---- the flares

TEST_F(EffectorTest, TheFlaresLightsByType) {
  const struct {
    EffectorEffectType eet;
    FLOAT fSize;
    FLOAT fHotSpot, fFallOff;
    CLensFlareType *plft;
    INDEX iAnimation;
  } aCases[] = {
      {.eet = ET_SIZING_BIG_BLUE_FLARE, .fSize = 2, .fHotSpot = 1000, .fFallOff = 2000,
       .plft = &LensFlare_BlueStarBlueReflections, .iAnimation = 1},
      {.eet = ET_SIZING_BIG_BLUE_FLARE, .fSize = 0.5f, .fHotSpot = 250, .fFallOff = 500,
       .plft = &LensFlare_BlueStarBlueReflections, .iAnimation = 1},
      {.eet = ET_SIZING_RING_FLARE, .fSize = 2, .fHotSpot = 100, .fFallOff = 300,
       .plft = &LensFlare_WhiteGlowStarNoGlare, .iAnimation = 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string((int)c.eet) + " " + std::to_string(c.fSize));
    ESpawnEffector e = Spawning(c.eet, 5);
    e.fSize = c.fSize;
    CEffector *pef = Spawn(e);
    m_pwo->RunTicks(Ticks(0.1f));
    const CLightSource *pls = pef->GetLightSource();
    ASSERT_NE(pls, nullptr);
    EXPECT_EQ(pls->ls_ulFlags, 0x40u);
    EXPECT_EQ(pls->ls_colColor, 0xFFFFFFFFu);
    EXPECT_EQ(pls->ls_rHotSpot, c.fHotSpot);
    EXPECT_EQ(pls->ls_rFallOff, c.fFallOff);
    EXPECT_EQ(pls->ls_plftLensFlare, c.plft);
    EXPECT_EQ(pls->ls_penEntity, pef);
    EXPECT_EQ(pls->ls_paoLightAnimation, &pef->m_aoLightAnimation);
    EXPECT_EQ(pef->m_aoLightAnimation.ao_fnmAnimData, CTFileName("Animations\\Effector.ani"));
    EXPECT_EQ(pef->m_aoLightAnimation.GetAnim(), c.iAnimation);
  }
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

TEST_F(EffectorTest, WithoutItsAnimationFileTheFlareShinesUnanimatedAfterAWarning) {
  _pAssets->MarkMissing("Animations\\Effector.ani");
  CEffector *pef = Spawn(Spawning(ET_SIZING_RING_FLARE, 5));
  m_pwo->RunTicks(Ticks(0.1f));
  ASSERT_NE(pef->GetLightSource(), nullptr);
  EXPECT_EQ(pef->GetLightSource()->ls_paoLightAnimation, nullptr);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_EQ(std::string(_pRecorder->rec_astrWarnings[0].c_str()).rfind("Cannot load Animations\\Effector.ani: ", 0), 0u);
}

// The animation is saved where it stood: a flare loaded in the middle of its sizing goes on from there.
TEST_F(EffectorTest, AfterALoadAFlareShinesAgainWithItsAnimationAsItStoodAndTheSaveIsTheSame) {
  for (EffectorEffectType eet : {ET_SIZING_BIG_BLUE_FLARE, ET_SIZING_RING_FLARE}) {
    SCOPED_TRACE((int)eet);
    ESpawnEffector e = Spawning(eet, 5);
    e.fSize = 2;
    const INDEX iMade = _pTimer->tm_iTick;
    CEffector *pef = Spawn(e);
    m_pwo->RunTicks(Ticks(1));
    const TIME tmAnimStart = pef->m_aoLightAnimation.ao_tmAnimStart;
    const FLOAT fFallOff = pef->GetLightSource()->ls_rFallOff;
    m_apenHeld.clear();
    CEffector *pefLoaded = SavedAndLoaded(pef);
    ASSERT_NE(pefLoaded, nullptr);
    CEntityPointer penHold = pefLoaded;
    const CLightSource *pls = pefLoaded->GetLightSource();
    ASSERT_NE(pls, nullptr);
    EXPECT_EQ(pls->ls_rFallOff, fFallOff);
    EXPECT_EQ(pls->ls_penEntity, pefLoaded);
    EXPECT_EQ(pls->ls_paoLightAnimation, &pefLoaded->m_aoLightAnimation);
    EXPECT_EQ(pefLoaded->m_aoLightAnimation.ao_tmAnimStart, tmAnimStart);
    // It lives on as it would have: made 1 s before, gone 5.1 s after it was made.
    EXPECT_EQ(TicksUntilGone(pefLoaded) - iMade, Ticks(5.1f));
  }
}

TEST_F(EffectorTest, APredictionCopyNeverOffersItsLight) {
  CEffector *pef = Spawn(Spawning(ET_SIZING_RING_FLARE, 5));
  m_pwo->RunTicks(Ticks(0.1f));
  CEntity *penCopy = m_pwo->CopyEntityInWorld(*pef, pef->GetPlacement());
  penCopy->SetFlags(penCopy->GetFlags() | ENF_PREDICTOR);
  EXPECT_EQ(penCopy->GetLightSource(), nullptr);
  EXPECT_NE(pef->GetLightSource(), nullptr);
}

TEST_F(EffectorTest, OnlyTheRingIsPrecachedAndOnlyForItsType) {
  CEffector *pef = Spawn(Spawning(ET_NONE, 1));
  CDLLEntityClass *pdec = pef->GetClass();
  EXPECT_EQ(Precached(pdec, ET_MOVING_RING),
            (std::vector<std::string>{"Model Models\\CutSequences\\SpaceShip\\PowerRing.mdl",
                                      "Texture Models\\CutSequences\\SpaceShip\\PowerRing.tex"}));
  for (INDEX iUser : {0, 5, 6, 8, 14, -1, 1000}) EXPECT_TRUE(Precached(pdec, iUser).empty()) << iUser;
}

// ---- what it draws

TEST_F(EffectorTest, TheCollapsesAndTheGroundHitDrawTheirRenderersWithTheirStart) {
  m_pwo->RunTicks(10);
  const FLOAT tmMade = (FLOAT)_pTimer->CurrentTick();
  // Each with its start; the pylon's chips fly by its damage direction, the ground hit's by its size.
  const struct {
    EffectorEffectType eet;
    const char *strRenderer;
    INDEX ctChips;
    std::function<void(CEntity *)> fnRender;
  } aCases[] = {
      {ET_DESTROY_OBELISK, "obelisk", 128, [&](CEntity *pen) { Particles_DestroyingObelisk(pen, tmMade); }},
      {ET_DESTROY_PYLON, "pylon", 128, [&](CEntity *pen) { Particles_DestroyingPylon(pen, FLOAT3D(0, 0, -1), tmMade); }},
      {ET_HIT_GROUND, "ground hit", 64, [&](CEntity *pen) { Particles_HitGround(pen, tmMade, 3); }},
  };
  std::vector<CEffector *> apef;
  for (const auto &c : aCases) {
    ESpawnEffector e = Spawning(c.eet, 5);
    e.vDamageDir = FLOAT3D(0, 0, -1);
    e.fSize = 3;
    apef.push_back(Spawn(e));
  }
  m_pwo->RunTicks(3);
  for (size_t i = 0; i < std::size(aCases); i++) {
    SCOPED_TRACE(aCases[i].strRenderer);
    const std::vector<CRecordedCall> ac = Particles(apef[i]);
    ExpectBatch(ac, texStonesSpill01, PBT_BLEND, aCases[i].ctChips);
    ExpectSameCalls(ac, Draw(apef[i], 1.0f, [&] { aCases[i].fnRender(apef[i]); }));
  }
  for (INDEX iType : {0, 5, 6, 7, 9, 10, 11, 12, 13, 99}) {
    EXPECT_TRUE(Particles(SpawnOnModels((EffectorEffectType)iType, 5, "Portal", "Second")).empty()) << iType;
  }
}

// The rays fade in over the first quarter of the life and out over the last.
TEST_F(EffectorTest, TheRaysPowerRisesOverTheFirstQuarterAndFallsOverTheLast) {
  ESpawnEffector e = Spawning(ET_LIGHTNING, 2);
  e.vDestination = FLOAT3D(4, 20, -6);
  e.ctCount = 8;
  e.fSize = 1.5f;
  CEffector *pef = Spawn(e);
  m_pwo->RunTicks(Ticks(0.1f));
  const struct {
    TIME tm;
    FLOAT fPower;
  } aCases[] = {{0, 0}, {0.25, 0.5f}, {0.4, 0.8f}, {0.75, 1}, {1.25, 1}, {1.6, 0.8f}, {1.75, 0.5f}, {2, 0}, {2.5, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.tm);
    At(pef, c.tm);
    ExpectSameDrawing(Particles(pef), Draw(pef, 1.0f, [&] {
                        Particles_Ghostbuster(FLOAT3D(1, 2, 3), FLOAT3D(4, 20, -6), 8, 1.5f, c.fPower, 33.333332f);
                      }));
  }
}

// A bolt every 0.75 s, climbing 2 units a second: at 3.2 s they stand at 4.9, 3.4, 1.9 and 0.4 (the one at
// 6.4 is past the top), each across the model between the points of its column at that height,
// mirrored; the lowest is still fading in, at two thirds of the others' power.
TEST_F(EffectorTest, ThePortalsBoltsClimbTheModelAndTheLowestIsDrawnAtTwoThirdsOfThePower) {
  CEffector *pef = SpawnOnModels(ET_PORTAL_LIGHTNING, 20, "Portal");
  m_pwo->RunTicks(Ticks(0.1f));
  CEntity *penPortal = Named("Portal");
  const FLOAT3D vP = penPortal->GetPlacement().pl_PositionVector;
  const FLOATmatrix3D mR = penPortal->GetRotationMatrix();
  At(pef, 3.2);
  ParticleModelVertices.clear();
  ParticleModelVertices.shrink_to_fit();
  const std::vector<CRecordedCall> ac = Particles(pef);
  const struct {
    FLOAT fH, fPower;
  } aBolts[] = {{4.9f, 1}, {3.4f, 1}, {1.9f, 1}, {0.4f, 2.0f / 3.0f}};
  ExpectSameDrawing(ac, Draw(pef, 1.0f, [&] {
                      for (const auto &b : aBolts) {
                        Particles_Ghostbuster(vP + mR * FLOAT3D(-2, b.fH, 1), vP + mR * FLOAT3D(2, b.fH, 1), 16, 0.325f,
                                              b.fPower, 5);
                      }
                    }));
  // The model's eight points went through the library's array, which is left empty for the next with its
  // memory kept: the next frame allocates nothing.
  EXPECT_TRUE(ParticleModelVertices.empty());
  EXPECT_GE(ParticleModelVertices.capacity(), 8u);
  const FLOAT3D *pvMemory = ParticleModelVertices.data();
  Particles(pef);
  EXPECT_TRUE(ParticleModelVertices.empty());
  EXPECT_EQ(ParticleModelVertices.data(), pvMemory);
}

TEST_F(EffectorTest, ThePortalDrawsNoBoltWhereTheModelGivesNoEnds) {
  const struct {
    const char *strWhat;
    const char *strModel;
    TIME tm;
  } aCases[] = {
      {"no model", nullptr, 3.2},
      {"no vertex on the negative side", "Right", 3.2},
      {"no vertex above the bolts", "Low", 1.0},
      {"before the first bolt rises", "Portal", 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strWhat);
    CEffector *pef = SpawnOnModels(ET_PORTAL_LIGHTNING, 20, c.strModel);
    m_pwo->RunTicks(Ticks(0.1f));
    At(pef, c.tm);
    EXPECT_TRUE(Calls(Particles(pef), "Particle_PrepareTexture").empty());
    EXPECT_TRUE(ParticleModelVertices.empty());
  }
}

// ---- the models' fades

// Opaque while it waits; a trigger starts a fade of exactly its life.
TEST_F(EffectorTest, ADisappearingModelStaysWholeUntilTriggeredThenFadesOverExactlyItsLife) {
  CEffector *pef = SpawnOnModels(ET_DISAPPEAR_MODEL, 2, "Portal");
  m_pwo->RunTicks(Ticks(10));
  EXPECT_EQ(MipHook(pef), 3.5f);
  EXPECT_EQ(ColourOf("Portal"), 0xFFFFFFFFu);
  const FLOAT tmTriggered = (FLOAT)_pTimer->CurrentTick();
  pef->SendEvent(ETrigger());
  m_pwo->RunTick();
  ASSERT_EQ(pef->m_tmStarted, tmTriggered);
  const struct {
    TIME tm;
    UBYTE ubAlpha;
  } aCases[] = {{0.5, 191}, {1, 127}, {1.5, 63}, {2, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.tm);
    At(pef, c.tm);
    MipHook(pef);
    EXPECT_EQ(ColourOf("Portal"), 0xFFFFFF00u | c.ubAlpha);
  }
}

TEST_F(EffectorTest, ASecondTriggerDuringTheFadeStartsItAgainForItsWholeLife) {
  CEffector *pef = SpawnOnModels(ET_DISAPPEAR_MODEL, 2, "Portal");
  m_pwo->RunTicks(Ticks(1));
  pef->SendEvent(ETrigger());
  m_pwo->RunTicks(Ticks(1));
  MipHook(pef);
  EXPECT_EQ(ColourOf("Portal"), 0xFFFFFF7Fu);
  // Off the beat of the loop tests, so that its end falls between two of them.
  m_pwo->RunTick();
  const INDEX iSecond = _pTimer->tm_iTick;
  const FLOAT tmSecond = (FLOAT)_pTimer->CurrentTick();
  pef->SendEvent(ETrigger());
  m_pwo->RunTicks(Ticks(1));
  EXPECT_EQ(pef->m_tmStarted, tmSecond);
  MipHook(pef);
  EXPECT_EQ(ColourOf("Portal"), 0xFFFFFF7Fu);
  // Gone at the first loop test at or after 2 s from the second trigger.
  EXPECT_EQ(TicksUntilGone(pef) - iSecond, Ticks(2.05f));
}

// A frame drawn right at the trigger's time shows the fade at its start, where the fade's rule alone gives
// nothing: the model stays whole instead of blinking out for that frame.
TEST_F(EffectorTest, AFrameAtTheStartOfTheFadeShowsTheModelWhole) {
  for (EffectorEffectType eet : {ET_DISAPPEAR_MODEL, ET_DISAPPEAR_MODEL_NOW}) {
    SCOPED_TRACE((int)eet);
    Named("Portal")->GetModelObject()->SetModelColor(0xFFFFFFFF);
    CEffector *pef = SpawnOnModels(eet, 2, "Portal");
    m_pwo->RunTicks(Ticks(1));
    pef->SendEvent(ETrigger());
    m_pwo->RunTick();
    const struct {
      FLOAT fLerp;
      UBYTE ubAlpha;
    } aCases[] = {{0, 255}, {0.5f, 251}};
    for (const auto &c : aCases) {
      SCOPED_TRACE(c.fLerp);
      At(pef, 0.05 * c.fLerp);
      MipHook(pef);
      EXPECT_EQ(ColourOf("Portal"), 0xFFFFFF00u | c.ubAlpha);
    }
  }
}

TEST_F(EffectorTest, TheModelTypesAlphaOverTheirLife) {
  const struct {
    const char *strWhat;
    EffectorEffectType eet;
    BOOL bTrigger;
    TIME tm;  // after the start; -1: while it waits
    COLOR col1, col2;
  } aCases[] = {
      {.strWhat = "appearing, waiting", .eet = ET_APPEAR_MODEL, .bTrigger = FALSE, .tm = -1, .col1 = 0xFFFFFF00, .col2 = 0xFFFFFFFF},
      {.strWhat = "appearing, half", .eet = ET_APPEAR_MODEL, .bTrigger = TRUE, .tm = 1, .col1 = 0xFFFFFF7F, .col2 = 0xFFFFFFFF},
      {.strWhat = "appearing, done", .eet = ET_APPEAR_MODEL, .bTrigger = TRUE, .tm = 2.5, .col1 = 0xFFFFFFFF, .col2 = 0xFFFFFFFF},
      {.strWhat = "appearing now, a quarter", .eet = ET_APPEAR_MODEL_NOW, .bTrigger = FALSE, .tm = 0.5, .col1 = 0xFFFFFF3F, .col2 = 0xFFFFFFFF},
      {.strWhat = "disappearing now, a quarter", .eet = ET_DISAPPEAR_MODEL_NOW, .bTrigger = FALSE, .tm = 0.5, .col1 = 0xFFFFFFBF, .col2 = 0xFFFFFFFF},
      // Entity 1 fades out as entity 2 fades in; while it waits entity 1 is whole and entity 2 unseen.
      {.strWhat = "morphing, waiting", .eet = ET_MORPH_MODELS, .bTrigger = FALSE, .tm = -1, .col1 = 0xFFFFFFFF, .col2 = 0xFFFFFF00},
      {.strWhat = "morphing, half", .eet = ET_MORPH_MODELS, .bTrigger = TRUE, .tm = 1, .col1 = 0xFFFFFF7F, .col2 = 0xFFFFFF80},
      {.strWhat = "morphing, done", .eet = ET_MORPH_MODELS, .bTrigger = TRUE, .tm = 2, .col1 = 0xFFFFFF00, .col2 = 0xFFFFFFFF},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strWhat);
    for (const char *strName : {"Portal", "Second"}) Named(strName)->GetModelObject()->SetModelColor(0xFFFFFFFF);
    CEffector *pef = SpawnOnModels(c.eet, 2, "Portal", "Second");
    m_pwo->RunTicks(Ticks(0.2f));
    if (c.bTrigger) {
      pef->SendEvent(ETrigger());
      m_pwo->RunTick();
    }
    if (c.tm >= 0) At(pef, c.tm);
    EXPECT_EQ(MipHook(pef), 3.5f);
    EXPECT_EQ(ColourOf("Portal"), c.col1);
    EXPECT_EQ(ColourOf("Second"), c.col2);
  }
}

TEST_F(EffectorTest, AMorphWithoutItsSecondModelAndAFadeWithoutAModelTouchNothing) {
  CEffector *pefMorph = SpawnOnModels(ET_MORPH_MODELS, 2, "Portal");
  CEffector *pefFade = SpawnOnModels(ET_DISAPPEAR_MODEL_NOW, 2, nullptr);
  m_pwo->RunTicks(Ticks(1));
  MipHook(pefMorph);
  MipHook(pefFade);
  EXPECT_EQ(ColourOf("Portal"), 0xFFFFFFFFu);
  EXPECT_EQ(ColourOf("Second"), 0xFFFFFFFFu);
}

// Nothing puts the model back when the effector is gone: it keeps what the last frame gave it.
TEST_F(EffectorTest, AfterTheEffectorHasGoneTheModelKeepsTheColourItWasLeft) {
  CEffector *pef = SpawnOnModels(ET_DISAPPEAR_MODEL_NOW, 0.9f, "Portal");
  while (!pef->IsDeleted()) {
    MipHook(pef);
    m_pwo->RunTick();
  }
  EXPECT_EQ(ColourOf("Portal"), 0xFFFFFF00u);
  m_pwo->RunTicks(20);
  EXPECT_EQ(ColourOf("Portal"), 0xFFFFFF00u);
}

TEST_F(EffectorTest, AFadeSavedInItsMiddleGoesOnAfterTheLoad) {
  CEffector *pef = SpawnOnModels(ET_DISAPPEAR_MODEL, 2, "Portal");
  m_pwo->RunTicks(Ticks(1));
  pef->SendEvent(ETrigger());
  m_pwo->RunTicks(Ticks(1));
  m_apenHeld.clear();
  CEffector *pefLoaded = SavedAndLoaded(pef);
  ASSERT_NE(pefLoaded, nullptr);
  CEntityPointer penHold = pefLoaded;
  EXPECT_EQ(pefLoaded->m_penModel, Named("Portal"));
  At(pefLoaded, 1);
  MipHook(pefLoaded);
  EXPECT_EQ(ColourOf("Portal"), 0xFFFFFF7Fu);
}

// ---- the ring's brightness

TEST_F(EffectorTest, TheRingBrightensOverItsFirstFifthAndFadesOverItsLastTenth) {
  ESpawnEffector e = Spawning(ET_MOVING_RING, 0);
  e.vDestination = FLOAT3D(0, 10, 0);
  CEffector *pef = Spawn(e, FLOAT3D(0, 560, 0));
  m_pwo->RunTicks(Ticks(0.1f));
  const struct {
    TIME tm;
    UBYTE ub;
  } aCases[] = {{0, 0}, {0.1, 127}, {0.3, 255}, {0.85, 255}, {0.95, 127}, {1, 0}, {1.2, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.tm);
    At(pef, c.tm);
    FLOAT3D vLight(0, -1, 0);
    COLOR colLight = 0x808080FF, colAmbient = 0x202020FF;
    EXPECT_FALSE(pef->AdjustShadingParameters(vLight, colLight, colAmbient));
    EXPECT_EQ(pef->GetModelObject()->GetModelColor(), RGBAToColor(c.ub, c.ub, c.ub, c.ub));
    EXPECT_EQ(vLight, FLOAT3D(0, -1, 0));
    EXPECT_EQ(colLight, 0x808080FFu);
    EXPECT_EQ(colAmbient, 0x202020FFu);
  }
  // Another type keeps its model's colour.
  CEffector *pefOther = Spawn(Spawning(ET_DESTROY_OBELISK, 5));
  const COLOR colBefore = pefOther->GetModelObject()->GetModelColor();
  FLOAT3D vLight(0, -1, 0);
  COLOR colLight = 0, colAmbient = 0;
  EXPECT_FALSE(pefOther->AdjustShadingParameters(vLight, colLight, colAmbient));
  EXPECT_EQ(pefOther->GetModelObject()->GetModelColor(), colBefore);
}

// ---- the catalogue

class HostEffector : public host_test::CatalogueHost {};

TEST_F(HostEffector, TheCatalogueShowsItsPropertiesComponentsStatesAndTypes) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::Effector) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CEffector");
  EXPECT_EQ(j["id"], 608);
  EXPECT_EQ(j["base"], "CMovableModelEntity");
  EXPECT_EQ(j["thumbnail"], "");
  const nlohmann::json zero = {0.0, 0.0, 0.0};
  // All hidden: none has a name.
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x26001, .strKind = "ENUM", .strMember = "m_eetType", .strEnum = "EffectorEffectType",
     .jDefault = {{"value", 0}, {"name", "None"}}},
    {.ulID = 0x26002, .strKind = "FLOAT", .strMember = "m_tmStarted", .jDefault = 0.0},
    {.ulID = 0x26003, .strKind = "FLOAT3D", .strMember = "m_vDamageDir", .jDefault = zero},
    {.ulID = 0x26004, .strKind = "FLOAT3D", .strMember = "m_vFXDestination", .jDefault = zero},
    {.ulID = 0x26005, .strKind = "FLOAT", .strMember = "m_tmLifeTime", .jDefault = 5.0},
    {.ulID = 0x26006, .strKind = "FLOAT", .strMember = "m_fSize", .jDefault = 1.0},
    {.ulID = 0x26008, .strKind = "INDEX", .strMember = "m_ctCount", .jDefault = 0},
    {.ulID = 0x2600a, .strKind = "BOOL", .strMember = "m_bLightSource", .jDefault = false},
    {.ulID = 0x2600b, .strKind = "ANIMOBJECT", .strMember = "m_aoLightAnimation",
     .jDefault = {{"anim", 0}, {"data", ""}, {"flags", 0}, {"start", 0}}},
    {.ulID = 0x2600c, .strKind = "INDEX", .strMember = "m_iLightAnimation", .jDefault = -1},
    {.ulID = 0x2600d, .strKind = "BOOL", .strMember = "m_bAlive", .jDefault = true},
    {.ulID = 0x2600e, .strKind = "ENTITYPTR", .strMember = "m_penModel", .jDefault = nullptr},
    {.ulID = 0x2600f, .strKind = "ENTITYPTR", .strMember = "m_penModel2", .jDefault = nullptr},
    {.ulID = 0x26010, .strKind = "BOOL", .strMember = "m_bWaitTrigger", .jDefault = false},
  };
  nlohmann::json jOwn = nlohmann::json::array();
  for (const nlohmann::json &jProperty : j["properties"]) {
    if (jProperty["class"] == "CEffector") jOwn.push_back(jProperty);
  }
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(jOwn, aProperties));
  EXPECT_EQ(j["enums"], nlohmann::json::parse(R"([{"name": "EffectorEffectType", "values": [
    {"value": 0, "name": "None"}, {"value": 1, "name": "Destroy obelisk"}, {"value": 2, "name": "Destroy pylon"},
    {"value": 3, "name": "Hit ground"}, {"value": 4, "name": "Lightning"}, {"value": 5, "name": "Sizing big blue flare"},
    {"value": 6, "name": "Sizing ring flare"}, {"value": 7, "name": "Moving ring"},
    {"value": 8, "name": "Portal lightnings"}, {"value": 9, "name": "Morph two models"},
    {"value": 10, "name": "Disappear model"}, {"value": 11, "name": "Appear model"},
    {"value": 12, "name": "Disappear model now"}, {"value": 13, "name": "Appear model now"}]}])"));

  const nlohmann::json jClass = CatalogueRow("CEffector");
  ASSERT_FALSE(jClass.is_null());
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 155649, "file": "Models\\Editor\\Axis.mdl"},
    {"kind": 1, "id": 155650, "file": "Models\\Editor\\Vector.tex"},
    {"kind": 2, "id": 155651, "file": "Models\\CutSequences\\SpaceShip\\PowerRing.mdl"},
    {"kind": 1, "id": 155652, "file": "Models\\CutSequences\\SpaceShip\\PowerRing.tex"}])"));
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}, {"id": 39845889, "base": -1},
    {"id": 39845890, "base": -1}, {"id": 39845891, "base": -1}, {"id": 39845892, "base": -1},
    {"id": 39845893, "base": -1}, {"id": 39845894, "base": -1}])"));
}

}  // namespace
