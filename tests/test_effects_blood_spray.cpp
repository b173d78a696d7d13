// The blood spray spawned as damage handlers spawn it: gone at once without a body to spray from; what
// each spray type draws, with what share of the power and gravity and in what colour; its boxes from a
// model, a stretched model and a skeletal body; its gravity from a movable body or a turned-over static
// one; its end at exactly four seconds; and its save.
#include "ParticleHarness.h"
#include "HostCatalogue.h"
#include <Engine/Render/Render.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Effects/BloodSpray.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/Particles.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace {

constexpr const char *OWNER_MODEL = "Models\\Test\\SprayOwner.mdl";
constexpr const char *OWNER_SKELETON = "Models\\Test\\SprayOwner.rdx";
const FLOATaabbox3D OWNER_BOUNDS(FLOAT3D(-1, 0, -0.5f), FLOAT3D(1, 2, 0.5f));
const FLOATaabbox3D SKELETON_BOX(FLOAT3D(-0.25f, 0, -0.25f), FLOAT3D(0.25f, 1.5f, 0.25f));
const FLOAT3D SPRAY_AT(1, 2, 3);
constexpr COLOR SPRAY_COLOUR = 0x804020FF;
constexpr COLOR LEAVES_COLOUR = 0x40FF80FF;
constexpr FLOAT POWER = 3;
constexpr FLOAT SIZE = 0.5f;
constexpr FLOAT LEAVES_FACTOR = 2;

// What the spray entity should hand the burst renderer: by default what a spray of the fixture's event
// hands it at its start.
struct SprayArgs {
  SprayParticlesType sa_spt = SPT_BLOOD;
  FLOAT3D sa_vSource = SPRAY_AT;
  FLOAT3D sa_vGDir = FLOAT3D(0, -1, 0);
  FLOAT sa_fGA = 30;
  FLOATaabbox3D sa_boxOwner = FLOATaabbox3D(OWNER_BOUNDS.Min() * SIZE, OWNER_BOUNDS.Max() * SIZE);
  FLOAT3D sa_vSpill = FLOAT3D(0, 0.5f, -1);
  FLOAT sa_tmStart = 0;
  FLOAT sa_fPower = POWER;
  COLOR sa_col = SPRAY_COLOUR;
};

class BloodSprayTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The module's own spray, not the stand-in the other tests spawn.
    std::filesystem::create_directories(m_pathWrite / "Classes");
    std::ofstream(m_pathWrite / "Classes" / "BloodSpray.ecl") << "library Vorlund\nclass CBloodSpray\n";
    CModelData md;
    md.md_boxBounds = OWNER_BOUNDS;
    _pAssets->RegisterModel(OWNER_MODEL, md);
    CModelData mdSkeleton;
    mdSkeleton.md_aBoxes = {{"Stand", SKELETON_BOX}};
    _pAssets->RegisterModel(OWNER_SKELETON, mdSkeleton);
    // Red blood, as the host plays: blood kinds draw nothing without it.
    _pNetwork->SetSessionINDEX(SP_BLOOD, 2);
    // The damage renderers' batches are told apart by their textures, which the library loads.
    InitParticles();
  }
  void TearDown() override {
    m_apenHeld.clear();
    CloseParticles();
    EngineTest::TearDown();
  }

  // Every entity is held, so that one that went can still be asked what it was.
  std::vector<CEntityPointer> m_apenHeld;

  // A static body drawing nothing of its own, of a render type, turned as given.
  CEntity *Owner(INDEX iRenderType = RT_MODEL, const ANGLE3D &a = ANGLE3D(0, 0, 0)) {
    CEntity *pen = Create("Classes\\TestRenderProbe.ecl", CPlacement3D(FLOAT3D(0, 0, -4), a));
    m_apenHeld.emplace_back(pen);
    pen->PropertyValue<INDEX>(pen->PropertyForName("Render type")) = iRenderType;
    pen->PropertyValue<INDEX>(pen->PropertyForName("Squares")) = 0;
    pen->Initialize();
    if (iRenderType == RT_MODEL) pen->GetModelObject()->SetData_t(CTFileName(OWNER_MODEL));
    if (iRenderType == RT_SKAMODEL) pen->SetKinroModel(OWNER_SKELETON);
    return pen;
  }

  CBloodSpray *Spray(CEntity *penOwner, SprayParticlesType spt = SPT_BLOOD, const FLOAT3D &vAt = SPRAY_AT) {
    CBloodSpray *pbs = vl::OfClass<CBloodSpray>(Create("Classes\\BloodSpray.ecl", CPlacement3D(vAt, ANGLE3D(0, 0, 0))));
    EXPECT_NE(pbs, nullptr);
    if (pbs == nullptr) return nullptr;
    m_apenHeld.emplace_back(pbs);
    ESpawnSpray e;
    e.sptType = spt;
    e.fDamagePower = POWER;
    e.fSizeMultiplier = SIZE;
    e.vDirection = FLOAT3D(0, 0.5f, -1);
    e.penOwner = penOwner;
    e.colLeavesColor = LEAVES_COLOUR;
    e.fLeavesFactor = LEAVES_FACTOR;
    e.colSprayColor = SPRAY_COLOUR;
    pbs->Initialize(e);
    return pbs;
  }

  // What its particle hook draws now: the burst's batches and the leaves' batch (of the leaves' own
  // texture, which no burst uses), in their order; the damage renderers are left out (their drawing is
  // their own), but whether each was reached is told apart.
  struct Drawn {
    std::vector<CRecordedCall> acSpray;
    std::vector<CRecordedCall> acLeaves;
    BOOL bMetal = FALSE, bSmoke = FALSE, bSparks = FALSE;
    BOOL bLeavesAfterSpray = FALSE;
  };
  static Drawn Draw(CEntity *pen) {
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    pen->RenderParticles();
    Drawn d;
    BOOL bInLeaves = FALSE;
    for (size_t i = iFrom; i < _pRecorder->rec_acParticles.size(); i++) {
      const CRecordedCall &c = _pRecorder->rec_acParticles[i];
      const std::string strCall = c.strCall.c_str(), strText = c.strText.c_str();
      const BOOL bBatch = strCall == "Particle_PrepareTexture";
      if (bBatch) {
        bInLeaves = strText == texTreeSpill01.GetName().c_str();
        if (bInLeaves) d.bLeavesAfterSpray = !d.acSpray.empty();
      }
      if (bInLeaves) {
        d.acLeaves.push_back(c);
        continue;
      }
      // A renderer that records its call, or the batch of its texture once it draws. No spray type
      // bursts in the metal texture, so the damage renderers' batches are theirs alone.
      const BOOL bMetal = strText.find("MetalSpill") != std::string::npos,
                 bSmoke = strText.find("SmokeAnim01") != std::string::npos,
                 bSparks = strText.find("ElectricitySparks") != std::string::npos;
      d.bMetal |= strCall == "Particles_MetalParts" || (bBatch && bMetal);
      d.bSmoke |= strCall == "Particles_DamageSmoke" || (bBatch && bSmoke);
      d.bSparks |= strCall == "Particles_ElectricitySparks" || (bBatch && bSparks);
      if (strCall.rfind("Particle_", 0) == 0 && !bMetal && !bSmoke && !bSparks) d.acSpray.push_back(c);
    }
    return d;
  }
  // The leaves the renderer draws of those arguments, at this moment, outside a pass as the hook above.
  static std::vector<CRecordedCall> Leaves(CEntity *penTree, const FLOATaabbox3D &box, FLOAT fDensity, FLOAT fSpeed,
                                           const FLOAT3D &vPushDirection, FLOAT fPushFactor, FLOAT tmStart, COLOR col) {
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    Particles_Leaves(penTree, box, SPRAY_AT, fDensity, fSpeed, vPushDirection, fPushFactor, tmStart, col);
    std::vector<CRecordedCall> ac(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom,
                                  _pRecorder->rec_acParticles.end());
    _pRecorder->rec_acParticles.resize(iFrom);
    return ac;
  }
  // The burst the renderer draws of those arguments, at this moment, outside a pass as the hook above.
  static std::vector<CRecordedCall> Burst(const SprayArgs &sa) {
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    Particles_BloodSpray(sa.sa_spt, sa.sa_vSource, sa.sa_vGDir, sa.sa_fGA, sa.sa_boxOwner, sa.sa_vSpill,
                         sa.sa_tmStart, sa.sa_fPower, sa.sa_col);
    std::vector<CRecordedCall> ac(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom,
                                  _pRecorder->rec_acParticles.end());
    _pRecorder->rec_acParticles.resize(iFrom);
    return ac;
  }
  // The spray drew the burst of those arguments: a batch of sixteen squares (two of eight for feathers).
  static void ExpectBurst(const Drawn &d, const SprayArgs &sa, FLOAT fTolerance = 0) {
    const std::vector<CRecordedCall> acExpected = Burst(sa);
    ASSERT_FALSE(acExpected.empty());
    ASSERT_EQ(d.acSpray.size(), acExpected.size());
    for (size_t i = 0; i < acExpected.size(); i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(d.acSpray[i].strCall, acExpected[i].strCall);
      EXPECT_EQ(d.acSpray[i].strText, acExpected[i].strText);
      EXPECT_EQ(d.acSpray[i].ulColor, acExpected[i].ulColor) << std::hex << d.acSpray[i].ulColor;
      ASSERT_EQ(d.acSpray[i].afArgs.size(), acExpected[i].afArgs.size());
      for (size_t j = 0; j < acExpected[i].afArgs.size(); j++) {
        EXPECT_NEAR(d.acSpray[i].afArgs[j], acExpected[i].afArgs[j], fTolerance) << "number " << j;
      }
    }
  }
};

class HostBloodSpray : public host_test::CatalogueHost {};

// ---- its event

// A copy of the event holds the owner; clearing it to its defaults lets go of it.
TEST_F(BloodSprayTest, TheEventCountsItsOwnerAndClearsToItsDefaults) {
  CEntity *penOwner = Owner();
  const INDEX ctBefore = penOwner->GetReferenceCount();
  ESpawnSpray e;
  e.sptType = SPT_TREE01;
  e.fDamagePower = 2;
  e.fSizeMultiplier = 1;
  e.vDirection = FLOAT3D(1, 0, 0);
  e.penOwner = penOwner;
  e.colLeavesColor = 0x00FF00FF;
  e.fLeavesFactor = 3;
  e.colSprayColor = 0xFF0000FF;
  {
    const ESpawnSpray eCopy = e;
    EXPECT_EQ(penOwner->GetReferenceCount(), ctBefore + 2);
  }
  EXPECT_EQ(penOwner->GetReferenceCount(), ctBefore + 1);
  ClearToDefault(e);
  EXPECT_EQ(penOwner->GetReferenceCount(), ctBefore);
  EXPECT_EQ(e.sptType, SPT_NONE);
  EXPECT_EQ(e.fDamagePower, 0.0f);
  EXPECT_EQ(e.fSizeMultiplier, 0.0f);
  EXPECT_EQ(e.vDirection, FLOAT3D(0, 1, 0));
  EXPECT_EQ(e.penOwner, nullptr);
  EXPECT_EQ(e.colLeavesColor, 0xFFFFFFFFu);
  EXPECT_EQ(e.fLeavesFactor, 0.0f);
  EXPECT_EQ(e.colSprayColor, 0xFFFFFFFFu);
  EXPECT_EQ(ESpawnSpray::Code, 0x025B0000);
}

// ---- a body to spray from

TEST_F(BloodSprayTest, WithoutAnOwnerOrWithAnOwnerWithoutAModelItIsGoneInTheTickItWasMade) {
  const struct {
    const char *strCase;
    BOOL bOwner;
    INDEX iRenderType;
  } acase[] = {{"no owner", FALSE, RT_MODEL}, {"a void owner", TRUE, RT_VOID}, {"a brush owner", TRUE, RT_BRUSH}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strCase);
    CBloodSpray *pbs = Spray(c.bOwner ? Owner(c.iRenderType) : nullptr);
    ASSERT_NE(pbs, nullptr);
    EXPECT_TRUE(pbs->IsDeleted());
  }
  // With a model it lives on.
  CBloodSpray *pbs = Spray(Owner());
  ASSERT_NE(pbs, nullptr);
  m_pwo->RunTick();
  EXPECT_FALSE(pbs->IsDeleted());
}

// ---- what each type draws

struct TypeCase {
  const char *strName;
  friend void PrintTo(const TypeCase &c, std::ostream *os) { *os << c.strName; }
  SprayParticlesType spt;
  INDEX iSprayKind = -1;     // -1: no spray
  FLOAT fGravityDivisor = 1;
  FLOAT fPowerDivisor = 1;
  COLOR colSpray = SPRAY_COLOUR;
  BOOL bMetalAndSmoke = FALSE;
  BOOL bSmoke = FALSE;
  BOOL bSparks = FALSE;
  BOOL bLeaves = FALSE;
};

// MulColors of the leaves' and the spray's colour, channel by channel.
constexpr COLOR MIXED = 0x204010FF;

const TypeCase _atcTypes[] = {
  {.strName = "None", .spt = SPT_NONE},
  {.strName = "Blood", .spt = SPT_BLOOD, .iSprayKind = SPT_BLOOD},
  {.strName = "Bones", .spt = SPT_BONES, .iSprayKind = SPT_BONES},
  {.strName = "Feather", .spt = SPT_FEATHER, .iSprayKind = SPT_FEATHER},
  {.strName = "Stones", .spt = SPT_STONES, .iSprayKind = SPT_STONES},
  {.strName = "Wood", .spt = SPT_WOOD, .iSprayKind = SPT_WOOD},
  {.strName = "Slime", .spt = SPT_SLIME, .iSprayKind = SPT_SLIME},
  {.strName = "LavaStones", .spt = SPT_LAVA_STONES, .iSprayKind = SPT_LAVA_STONES},
  // Blood at half the power in white, among metal, smoke and sparks.
  {.strName = "ElectricitySparks", .spt = SPT_ELECTRICITY_SPARKS, .iSprayKind = SPT_BLOOD, .fPowerDivisor = 2,
   .colSpray = 0xFFFFFFFF, .bMetalAndSmoke = TRUE, .bSparks = TRUE},
  {.strName = "BeastProjectile", .spt = SPT_BEAST_PROJECTILE_SPRAY, .iSprayKind = SPT_BEAST_PROJECTILE_SPRAY},
  {.strName = "SmallLavaStones", .spt = SPT_SMALL_LAVA_STONES, .iSprayKind = SPT_SMALL_LAVA_STONES},
  {.strName = "Air", .spt = SPT_AIRSPOUTS, .iSprayKind = SPT_AIRSPOUTS},
  // No blood at all.
  {.strName = "ElectricityWithoutBlood", .spt = SPT_ELECTRICITY_SPARKS_NO_BLOOD, .bMetalAndSmoke = TRUE, .bSparks = TRUE},
  {.strName = "Plasma", .spt = SPT_PLASMA, .iSprayKind = SPT_PLASMA, .colSpray = 0xFFFFFFFF, .bSmoke = TRUE, .bSparks = TRUE},
  {.strName = "Goo", .spt = SPT_GOO, .iSprayKind = SPT_GOO},
  {.strName = "Tree", .spt = SPT_TREE01, .iSprayKind = SPT_WOOD, .fGravityDivisor = 1.5f, .fPowerDivisor = 2,
   .bLeaves = TRUE},
  {.strName = "ColoredStone", .spt = SPT_COLOREDSTONE, .iSprayKind = SPT_COLOREDSTONE, .colSpray = MIXED},
  {.strName = "NoType", .spt = (SprayParticlesType)17},
};

class BloodSprayTypes : public BloodSprayTest, public ::testing::WithParamInterface<TypeCase> {};
INSTANTIATE_TEST_SUITE_P(All, BloodSprayTypes, ::testing::ValuesIn(_atcTypes),
                         [](const ::testing::TestParamInfo<TypeCase> &info) { return std::string(info.param.strName); });

TEST_P(BloodSprayTypes, DrawsItsSprayAndTheDamageRenderersItsTypeNames) {
  const TypeCase &c = GetParam();
  CEntity *penOwner = Owner();
  CBloodSpray *pbs = Spray(penOwner, c.spt);
  ASSERT_NE(pbs, nullptr);
  m_pwo->RunTicks(3);
  ASSERT_FALSE(pbs->IsDeleted());
  const Drawn d = Draw(pbs);
  if (c.iSprayKind >= 0) {
    // Its kind, from the hit point, falling at its share of the gravity, out of the owner's box scaled by
    // the event's size factor along the event's direction, from its start, at its share of the power.
    ASSERT_NO_FATAL_FAILURE(ExpectBurst(d, {.sa_spt = (SprayParticlesType)c.iSprayKind,
                                            .sa_fGA = 30 / c.fGravityDivisor,
                                            .sa_fPower = POWER / c.fPowerDivisor,
                                            .sa_col = c.colSpray}));
  } else {
    EXPECT_TRUE(d.acSpray.empty());
  }
  EXPECT_EQ(d.bMetal, c.bMetalAndSmoke);
  EXPECT_EQ(d.bSmoke, c.bMetalAndSmoke || c.bSmoke);
  EXPECT_EQ(d.bSparks, c.bSparks);

  EXPECT_EQ(!d.acLeaves.empty(), (bool)c.bLeaves);
  if (!c.bLeaves) return;
  // The leaves after the splinters, around the owner out of its own box: the power its density, the power
  // times the leaves factor their speed, pushed along the gravity at half its acceleration, from the start,
  // in the mixed colour.
  EXPECT_TRUE(d.bLeavesAfterSpray);
  ExpectSameCalls(d.acLeaves, Leaves(penOwner, OWNER_BOUNDS, POWER, POWER * LEAVES_FACTOR, FLOAT3D(0, -1, 0), 15, 0, MIXED));
}

// Every row the spray follows is a type the table above tries.
TEST_F(BloodSprayTest, EveryRowIsATypeTheCasesTry) {
  INDEX ct = 0;
  const SprayDraw *asd = SprayDraws(ct);
  EXPECT_EQ(ct, 16);
  for (INDEX i = 0; i < ct; i++) {
    SCOPED_TRACE(i);
    EXPECT_NE(std::find_if(std::begin(_atcTypes), std::end(_atcTypes),
                           [&](const TypeCase &c) { return c.spt == asd[i].sd_sptType; }),
              std::end(_atcTypes));
    EXPECT_EQ(FindSprayDraw(asd[i].sd_sptType), &asd[i]);
  }
  EXPECT_EQ(FindSprayDraw(SPT_NONE), nullptr);
}

// ---- boxes

// The engine's model box carries the model's stretch already: the spray scales it by the size factor
// alone, and the leaves take it as it is.
TEST_F(BloodSprayTest, AStretchedOwnersBoxIsStretchedOnceAndScaledByTheSizeFactor) {
  CEntity *penOwner = Owner();
  penOwner->GetModelObject()->StretchModel(FLOAT3D(2, 2, 2));
  CBloodSpray *pbs = Spray(penOwner, SPT_TREE01);
  ASSERT_NE(pbs, nullptr);
  const FLOAT3D vMin = OWNER_BOUNDS.Min() * 2, vMax = OWNER_BOUNDS.Max() * 2;
  EXPECT_EQ(pbs->m_boxOriginalOwner.Min(), vMin);
  EXPECT_EQ(pbs->m_boxOriginalOwner.Max(), vMax);
  EXPECT_EQ(pbs->m_boxSizedOwner.Min(), vMin * SIZE);
  EXPECT_EQ(pbs->m_boxSizedOwner.Max(), vMax * SIZE);
}

// A skeletal body sprays from its collision box; its leaves fall from the default box of 0.01 about.
TEST_F(BloodSprayTest, ASkeletalOwnerSpraysFromItsCollisionBoxAndItsLeavesFromTheDefaultBox) {
  CEntity *penOwner = Owner(RT_SKAMODEL);
  ASSERT_EQ(penOwner->GetRenderType(), RT_SKAMODEL);
  CBloodSpray *pbs = Spray(penOwner, SPT_TREE01);
  ASSERT_NE(pbs, nullptr);
  ASSERT_FALSE(pbs->IsDeleted());
  const Drawn d = Draw(pbs);
  ASSERT_NO_FATAL_FAILURE(
      ExpectBurst(d, {.sa_spt = SPT_WOOD, .sa_fGA = 30 / 1.5f, .sa_boxOwner = SKELETON_BOX, .sa_fPower = POWER / 2}));
  ExpectSameCalls(d.acLeaves, Leaves(penOwner, FLOATaabbox3D(FLOAT3D(-0.01f, -0.01f, -0.01f), FLOAT3D(0.01f, 0.01f, 0.01f)),
                                     POWER, POWER * LEAVES_FACTOR, FLOAT3D(0, -1, 0), 15, 0, MIXED));
}

// ---- gravity

// A static body turned over falls along its own down axis, that is upwards, at 30.
TEST_F(BloodSprayTest, AnUpsideDownStaticOwnerSpraysUpwardsAtThirty) {
  CBloodSpray *pbs = Spray(Owner(RT_MODEL, ANGLE3D(0, 0, 180)));
  ASSERT_NE(pbs, nullptr);
  m_pwo->RunTicks(4);
  // The sprites fall up: where a burst falling along +Y at 30 puts them, to the rounding of the turn.
  ASSERT_NO_FATAL_FAILURE(ExpectBurst(Draw(pbs), {.sa_vGDir = FLOAT3D(0, 1, 0)}, 1e-5f));
}

// The player's aim meets editor models (to find what it may use), but not a spray in front of the body.
TEST_F(BloodSprayTest, TheAimLooksThroughTheSprayAtTheBody) {
  CBloodSpray *pbs = Spray(Owner(RT_MODEL, ANGLE3D(0, 0, 0)));
  ASSERT_NE(pbs, nullptr);
  CCastRay cr(nullptr, SPRAY_AT + FLOAT3D(0, 0, 10), SPRAY_AT - FLOAT3D(0, 0, 10));
  cr.cr_ttHitModels = CCastRay::TT_COLLISIONBOX;
  cr.cr_bPhysical = FALSE;
  cr.cr_bHitEditorModels = TRUE;
  m_pwo->CastRay(cr);
  EXPECT_NE(cr.cr_penHit, pbs);
}

// A body the engine moves lends the spray its own gravity, whatever its turn.
TEST_F(BloodSprayTest, AMovableOwnerLendsItsGravity) {
  CEntity *pen = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 180)));
  m_apenHeld.emplace_back(pen);
  pen->Initialize();
  auto *penOwner = dynamic_cast<CMovableEntity *>(pen);
  ASSERT_NE(penOwner, nullptr);
  ASSERT_NE(penOwner->GetPhysicsFlags() & EPF_MOVABLE, 0u);
  penOwner->en_vGravityDir = FLOAT3D(1, 0, 0);
  penOwner->en_fGravityA = 12;
  CBloodSpray *pbs = Spray(penOwner);
  ASSERT_NE(pbs, nullptr);
  m_pwo->RunTicks(4);
  // Out of the probe's own box.
  ASSERT_NO_FATAL_FAILURE(
      ExpectBurst(Draw(pbs), {.sa_vGDir = FLOAT3D(1, 0, 0), .sa_fGA = 12, .sa_boxOwner = pbs->m_boxSizedOwner}));
}

// ---- its end

// Alive a tick before four seconds, gone at four; a view then draws no more of it, though the owner
// stays.
TEST_F(BloodSprayTest, ItEndsAtExactlyFourSecondsAndIsDrawnNoMore) {
  _pTimer->tm_fLerpFactor = 1.0f;
  CEntity *penViewer = Create("Classes\\TestRenderProbe.ecl");
  m_apenHeld.emplace_back(penViewer);
  penViewer->PropertyValue<INDEX>(penViewer->PropertyForName("Render type")) = RT_EDITORMODEL;
  penViewer->PropertyValue<INDEX>(penViewer->PropertyForName("Squares")) = 0;
  penViewer->Initialize();
  CPerspectiveProjection3D prPerspective;
  prPerspective.FOVL() = 90.0f;
  prPerspective.ViewerPlacementL() = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  prPerspective.Prepare();
  CAnyProjection3D apr;
  apr = prPerspective;
  CDrawPort dp{640, 480};
  auto SpraysInView = [&] {
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    RenderView(*m_pwo, *penViewer, apr, dp);
    size_t ct = 0;
    for (size_t i = iFrom; i < _pRecorder->rec_acParticles.size(); i++) {
      const CRecordedCall &c = _pRecorder->rec_acParticles[i];
      ct += c.strCall == "Particle_PrepareTexture" && c.strText == CTString(texBlood03.GetName());
    }
    return ct;
  };

  CEntity *penOwner = Owner();
  CBloodSpray *pbs = Spray(penOwner, SPT_BLOOD, FLOAT3D(0, 0, -4));
  ASSERT_NE(pbs, nullptr);
  EXPECT_EQ(SpraysInView(), 1u);
  while (_pTimer->tm_iTick < 79) m_pwo->RunTick();
  EXPECT_FALSE(pbs->IsDeleted());
  EXPECT_EQ(SpraysInView(), 1u);
  m_pwo->RunTick();
  EXPECT_EQ(_pTimer->tm_iTick, 80);
  EXPECT_TRUE(pbs->IsDeleted());
  EXPECT_EQ(SpraysInView(), 0u);
  EXPECT_FALSE(penOwner->IsDeleted());
}

// Nothing but its timer ends it: other events pass it by.
TEST_F(BloodSprayTest, OtherEventsDoNotEndIt) {
  CBloodSpray *pbs = Spray(Owner());
  ASSERT_NE(pbs, nullptr);
  pbs->SendEvent(EStop());
  pbs->SendEvent(EEnd());
  m_pwo->RunTicks(10);
  EXPECT_FALSE(pbs->IsDeleted());
}

// ---- save

TEST_F(BloodSprayTest, ASaveLoadsWhatItSavedAndTheSprayEndsOnTime) {
  CBloodSpray *pbs = Spray(Owner(), SPT_TREE01);
  ASSERT_NE(pbs, nullptr);
  m_pwo->RunTicks(20);
  const Drawn dBefore = Draw(pbs);
  ASSERT_FALSE(dBefore.acSpray.empty());
  m_apenHeld.clear();
  CBloodSpray *pbsLoaded = SavedAndLoaded(pbs);
  ASSERT_NE(pbsLoaded, nullptr);
  CEntityPointer penHold = pbsLoaded;
  const Drawn dAfter = Draw(pbsLoaded);
  ExpectSameCalls(dAfter.acSpray, dBefore.acSpray);
  // The leaves name the owner by its ID, which the load keeps.
  ExpectSameCalls(dAfter.acLeaves, dBefore.acLeaves);
  m_pwo->RunTicks(59);
  EXPECT_FALSE(pbsLoaded->IsDeleted());
  m_pwo->RunTick();
  EXPECT_TRUE(pbsLoaded->IsDeleted());
}

// ---- its tables as the host lists them

// The catalogue shows the spray's own tables field by field: every property with its ID, kind and
// default, both components and the three states.
TEST_F(HostBloodSpray, TheCatalogueShowsItsPropertiesComponentsAndStates) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::BloodSpray) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CBloodSpray");
  EXPECT_EQ(j["id"], 603);
  EXPECT_EQ(j["base"], "CRationalEntity");
  const nlohmann::json box = {{"min", {-0.01, -0.01, -0.01}}, {"max", {0.01, 0.01, 0.01}}};
  // All hidden: none has a name.
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x25b01, .strKind = "ENUM", .strMember = "m_sptType", .strEnum = "SprayParticlesType",
     .jDefault = {{"value", 0}, {"name", "None"}}},
    {.ulID = 0x25b02, .strKind = "FLOAT", .strMember = "m_tmSpawn", .jDefault = 0.0},
    {.ulID = 0x25b03, .strKind = "FLOAT3D", .strMember = "m_vDirection", .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0x25b05, .strKind = "ENTITYPTR", .strMember = "m_penOwner", .jDefault = nullptr},
    {.ulID = 0x25b06, .strKind = "FLOAT", .strMember = "m_fDamagePower", .jDefault = 1.0},
    {.ulID = 0x25b08, .strKind = "FLOATAABBOX3D", .strMember = "m_boxSizedOwner", .jDefault = box},
    {.ulID = 0x25b09, .strKind = "FLOAT3D", .strMember = "m_vGDir", .jDefault = {0.0, 0.0, 0.0}},
    {.ulID = 0x25b0a, .strKind = "FLOAT", .strMember = "m_fGA", .jDefault = 0.0},
    {.ulID = 0x25b0b, .strKind = "FLOAT", .strMember = "m_fLeavesFactor", .jDefault = 1.0},
    {.ulID = 0x25b0c, .strKind = "COLOR", .strMember = "m_colLeavesColor", .jDefault = 0xFFFFFFFFu},
    {.ulID = 0x25b0d, .strKind = "FLOATAABBOX3D", .strMember = "m_boxOriginalOwner", .jDefault = box},
    {.ulID = 0x25b0e, .strKind = "COLOR", .strMember = "m_colSprayColor", .jDefault = 0xFFFFFFFFu},
    {.ulID = 0x25bff, .strKind = "ENTITYPTR", .strMember = "m_penPrediction", .jDefault = nullptr},
  };
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(j["properties"], aProperties));

  const nlohmann::json jClass = CatalogueRow("CBloodSpray");
  ASSERT_FALSE(jClass.is_null());
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 154369, "file": "Models\\Editor\\Axis.mdl"},
    {"kind": 1, "id": 154370, "file": "Models\\Editor\\Vector.tex"}])"));
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([
    {"id": 1, "base": -1}, {"id": 39518209, "base": -1}, {"id": 39518210, "base": -1}])"));
}

}  // namespace
