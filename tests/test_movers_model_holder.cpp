// The model holder's set-up and what it answers the renderer: stretch, animations, textures, flags,
// shading, fade and the per-player visibility mask, placed by level text and driven by events.
#include "HolderHarness.h"
#include <Engine/Entities/EntityStatistics.h>
#include <Engine/World/LevelFile.h>
#include <Vorlund/World/Light.h>
#include <cmath>

namespace {

// Every test here places one or more holders by level text under the names registered in SetUp,
// then reads the fields, flags and model object that the holder's set-up left behind, or calls the
// methods the renderer would call.
class ModelHolderTest : public HolderTest {
protected:
  void SetUp() override {
    HolderTest::SetUp();
    CModelData md;
    // Five animations give the indices 0 to 4, so the random-pick cases can use 4 as the last one
    // and 5 as the first index outside the model.
    md.ad_aAnims = {CAnimInfo("A", 1, 1), CAnimInfo("B", 1, 1), CAnimInfo("C", 1, 1), CAnimInfo("D", 1, 1),
                    CAnimInfo("E", 1, 1)};
    // The model's own texture and reflection. The test of a changed model expects exactly these
    // names to replace what the level text gave.
    md.md_fnmTexture = CTFileName("Models\\Crates\\Crate.tex");
    md.md_fnmReflection = CTFileName("Models\\Crates\\Shine.tex");
    _pAssets->RegisterModel("Models\\Crates\\Crate.mdl", md);
    _pAssets->MarkMissing("Models\\Broken\\Broken.tex");
    _pAssets->MarkMissing("Animations\\Broken.ani");
    CAnimData ad;
    // Each animation holds a single colour, so the value read from it does not depend on when it
    // is sampled. The first scales red, green and blue by about a half, a quarter and an eighth.
    ad.ad_aAnims = {CAnimInfo("Steady", 1, 1, {0x80402000u}), CAnimInfo("Other", 1, 1, {0xFFFFFF00u})};
    _pAssets->RegisterAnimation(CTFileName("Animations\\Half.ani"), ad);
  }
  // Loads a level holding just this holder. Property lines are pasted in as they are, so each must
  // end with a line break. The result is null if no holder came out of it, and refused level text
  // throws.
  CModelHolder2 *Place(const std::string &strProperties) {
    Level(Holder("Crate", strProperties));
    return HolderNamed("Crate");
  }
  // AdjustMipFactor changes its argument in place, so the by-value parameter lets tests pass
  // literals and read the outcome. A result above 1e38 is how the tests recognise a hidden holder.
  // The call can also change the model's colour, which the fade test relies on.
  static FLOAT Mip(CModelHolder2 *pmh, FLOAT fIn) {
    pmh->AdjustMipFactor(fIn);
    return fIn;
  }
};

// ---- set-up

TEST_F(ModelHolderTest, EmptyModelShowsTheEditorAxisWithoutCollisionAndWithClusterShadows) {
  CModelHolder2 *pmh = Place("  \"Model\" = \"\"\n");
  ASSERT_NE(pmh, nullptr);
  // The name property itself is rewritten, not just the loaded model, so later set-ups start from
  // the axis as well.
  EXPECT_EQ(pmh->m_fnModel, "Models\\Editor\\Axis.mdl");
  EXPECT_EQ(pmh->GetRenderType(), RT_MODEL);
  EXPECT_EQ(pmh->GetModelObject()->GetName(), "Models\\Editor\\Axis.mdl");
  EXPECT_EQ(pmh->GetModelObject()->mo_toTexture.GetName(), "Models\\Editor\\Vector.tex");
  EXPECT_EQ(pmh->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  EXPECT_EQ(pmh->GetPhysicsFlags(), 0u);
  EXPECT_NE(pmh->GetFlags() & ENF_CLUSTERSHADOWS, 0u);
  EXPECT_EQ(pmh->GetDescription(), "Axis,Vector undestroyable");
  EXPECT_EQ(StatisticsName(pmh), "Axis, Vector");
  // An empty name is an accepted choice, not a failed load, so the fallback must stay silent.
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

// Axis stretches are limited by size to 0.01..1000 and may stay negative, which mirrors the model.
// StretchAll is limited as a signed number, so -3 ends at 0.01 and not at -3.
TEST_F(ModelHolderTest, StretchIsClampedAndTheModelStretchedByAllAndEachAxis) {
  const struct {
    const char *strCase;
    std::string strProperties;
    FLOAT fAll, fX, fY, fZ;
  } aCases[] = {
      {"defaults", "", 1, 1, 1, 1},
      {"a tiny negative value loses its sign", "  \"StretchX\" = -0.005\n", 1, 0.01f, 1, 1},
      {"a huge one keeps it", "  \"StretchX\" = -2000\n  \"StretchY\" = 3000\n", 1, -1000, 1000, 1},
      {"a negative StretchAll becomes the smallest", "  \"StretchAll\" = -3\n  \"StretchZ\" = 2\n", 0.01f, 1, 1, 2},
      {"a huge StretchAll is cut", "  \"StretchAll\" = 5000\n", 1000, 1, 1, 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Each case reuses the name "Crate", so it needs a world without the holder of the case
    // before.
    FreshWorld();
    CModelHolder2 *pmh = Place(c.strProperties);
    ASSERT_NE(pmh, nullptr);
    EXPECT_FLOAT_EQ(pmh->m_fStretchAll, c.fAll);
    EXPECT_FLOAT_EQ(pmh->m_fStretchX, c.fX);
    EXPECT_FLOAT_EQ(pmh->m_fStretchY, c.fY);
    EXPECT_FLOAT_EQ(pmh->m_fStretchZ, c.fZ);
    // The axis values stay separate from the overall one in the fields and are multiplied only for
    // the model: StretchAll 0.01 with StretchZ 2 gives 0.02 on z.
    EXPECT_VEC_NEAR(pmh->GetModelObject()->mo_Stretch, FLOAT3D(c.fAll * c.fX, c.fAll * c.fY, c.fAll * c.fZ), 1e-3f);
  }
}

TEST_F(ModelHolderTest, RandomStretchIsRolledOnceWithinItsFractionsAndKept) {
  CModelHolder2 *pmh = Place("  \"Apply RND stretch\" = true\n  \"Stretch RND X (%)\" = 5\n  \"Stretch RND Y (%)\" = 0\n"
                             "  \"Stretch RND Z (%)\" = 0.1\n  \"Stretch RND All (%)\" = -1\n  \"StretchAll\" = 2\n");
  ASSERT_NE(pmh, nullptr);
  // Rolling clears the request. If the flag stayed set, the next SetupModel would roll again and
  // the holder would change size.
  EXPECT_FALSE(pmh->m_bRandomStretch);
  // Fractions, not percentages: each is kept within 0..1.
  EXPECT_FLOAT_EQ(pmh->m_fStretchRndX, 1);
  EXPECT_FLOAT_EQ(pmh->m_fStretchRndAll, 0);
  // A fraction f allows a roll of 1 - f to 1 + f. The 5 given for x was cut to 1, hence 0 to 2;
  // the 0.1 for z gives 0.9 to 1.1; the 0 for y leaves exactly 1.
  const FLOAT3D vRolled = pmh->m_fStretchRandom;
  EXPECT_GE(vRolled(1), 0.0f);
  EXPECT_LE(vRolled(1), 2.0f);
  EXPECT_FLOAT_EQ(vRolled(2), 1);
  EXPECT_GE(vRolled(3), 0.9f);
  EXPECT_LE(vRolled(3), 1.1f);
  // The roll is a factor on top of the set stretch, here StretchAll = 2 with all three axes left
  // at 1.
  EXPECT_VEC_NEAR(pmh->GetModelObject()->mo_Stretch, vRolled * 2.0f, 1e-4f);
  // A second set-up stretches by the same roll.
  pmh->SetupModel();
  // The tolerance is zero because the stored roll has to be reused bit for bit, not merely fall in
  // the same range.
  EXPECT_VEC_NEAR(pmh->m_fStretchRandom, vRolled, 0);

  FreshWorld();
  pmh = Place("  \"Apply RND stretch\" = true\n  \"Stretch RND X (%)\" = 0\n  \"Stretch RND Y (%)\" = 0\n"
              "  \"Stretch RND Z (%)\" = 0\n");
  EXPECT_VEC_NEAR(pmh->m_fStretchRandom, FLOAT3D(1, 1, 1), 0);
  EXPECT_FALSE(pmh->m_bRandomStretch);
}

TEST_F(ModelHolderTest, FirstRandomAnimationPicksOneFromItOnWithAPhaseAndIsIgnoredBeyondTheModel) {
  const struct {
    const char *strCase;
    INDEX iFirst;
    // Both bounds are inclusive. Where they are equal, the outcome is fixed whatever the seed.
    INDEX iMin, iMax;
    bool bPhase;
  } aCases[] = {
      {"off: the set animation, no phase", -1, 1, 1, false},
      {"from the third of five", 2, 2, 4, true},
      {"from the last", 4, 4, 4, true},
      // Nothing lies in the range: the set animation plays as if no pick were asked.
      {"at the count", 5, 1, 1, false},
      {"beyond the count", 9, 1, 1, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The pick is random, so several seeds are tried and only the range is checked, not a
    // particular index.
    for (INDEX iRun = 0; iRun < 6; iRun++) {
      FreshWorld();
      SRand15(iRun + 7);
      // The seeds go in before Place because the pick happens while the holder is set up.
      m_pwo->SetSeed((ULONG)(iRun * 7919 + 3));
      // Animation 1 lies outside the ranges picked from (2..4 and 4..4) and differs from index 0,
      // so a result of 1 can only be the set animation.
      CModelHolder2 *pmh = Place("  \"Model\" = \"Models\\Crates\\Crate.mdl\"\n  \"Model animation\" = 1\n"
                                 "  \"First random animation\" = " + std::to_string(c.iFirst) + "\n");
      ASSERT_NE(pmh, nullptr);
      const CModelObject &mo = *pmh->GetModelObject();
      EXPECT_GE(mo.GetAnim(), c.iMin);
      EXPECT_LE(mo.GetAnim(), c.iMax);
      EXPECT_NE(mo.ao_ulFlags & AOF_LOOPING, 0u);
      // A phase is made by moving the start of the animation into the past, here by up to ten
      // seconds. Without a pick, the animation starts on the current tick.
      const TIME tmOffset = _pTimer->CurrentTick() - mo.ao_tmAnimStart;
      if (c.bPhase) {
        EXPECT_GE(tmOffset, 0.0);
        EXPECT_LE(tmOffset, 10.0);
      } else {
        EXPECT_DOUBLE_EQ(tmOffset, 0.0);
      }
    }
  }
}

TEST_F(ModelHolderTest, ShadowsBackgroundAndCollisionBecomeEntityFlags) {
  const struct {
    const char *strCase;
    std::string strProperties;
    bool bCluster, bBackground, bEditor;
    ULONG ulCollision;
    // The value AdjustShadingParameters returns. Only "None" turns it off: a polygonal shadow has
    // no cluster flag either, but still answers TRUE.
    BOOL bShading;
  } aCases[] = {
      {"cluster shadows", "", true, false, false, ECF_IMMATERIAL, TRUE},
      {"no shadows", "  \"Shadows\" = \"None\"\n", false, false, false, ECF_IMMATERIAL, FALSE},
      {"polygonal", "  \"Shadows\" = \"Polygonal\"\n", false, false, false, ECF_IMMATERIAL, TRUE},
      {"background", "  \"Background\" = true\n", true, true, false, ECF_IMMATERIAL, TRUE},
      {"colliding", "  \"Colliding\" = true\n", true, false, false, ECF_MODEL_HOLDER, TRUE},
      {"colliding but inactive", "  \"Colliding\" = true\n  \"Active\" = false\n", true, false, true, ECF_IMMATERIAL, TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CModelHolder2 *pmh = Place(c.strProperties);
    ASSERT_NE(pmh, nullptr);
    EXPECT_EQ((pmh->GetFlags() & ENF_CLUSTERSHADOWS) != 0, c.bCluster);
    EXPECT_EQ((pmh->GetFlags() & ENF_BACKGROUND) != 0, c.bBackground);
    // An inactive holder switches to the editor model and gives up its collision even though
    // Colliding is set, as the last case shows.
    EXPECT_EQ(pmh->GetRenderType() == RT_EDITORMODEL, c.bEditor);
    EXPECT_EQ(pmh->GetCollisionFlags(), c.ulCollision);
    // All three arguments are passed by reference and may be overwritten, so each case starts with
    // new ones.
    FLOAT3D vDir(0, 0, 0);
    COLOR colLight = 0x808080FF, colAmbient = 0x202020FF;
    EXPECT_EQ(pmh->AdjustShadingParameters(vDir, colLight, colAmbient), c.bShading);
  }
}

// A set-up takes over the model's own textures only when the model name differs from the one set
// up last. The first set-up after loading does not count as a change, so the designer's texture
// survives it.
TEST_F(ModelHolderTest, ChangedModelBringsItsOwnTexturesAndARepeatedSetUpKeepsTheDesigners) {
  CModelHolder2 *pmh = Place("  \"Model\" = \"Models\\Crates\\Crate.mdl\"\n  \"Texture\" = \"Models\\Mine.tex\"\n"
                             "  \"Reflection\" = \"Models\\Editor\\Vector.tex\"\n");
  ASSERT_NE(pmh, nullptr);
  EXPECT_EQ(pmh->m_fnmTexture, "Models\\Mine.tex");
  // The level gave the axis model's texture as reflection. On another model that name is dropped
  // and left empty.
  EXPECT_EQ(pmh->m_fnmReflection, "");
  pmh->SetupModel();
  EXPECT_EQ(pmh->m_fnmTexture, "Models\\Mine.tex");
  // The detour through the axis is needed: setting the crate again directly would be no change,
  // and "Mine.tex" would stay.
  pmh->m_fnModel = CTFileName("Models\\Editor\\Axis.mdl");
  pmh->SetupModel();
  pmh->m_fnModel = CTFileName("Models\\Crates\\Crate.mdl");
  pmh->SetupModel();
  EXPECT_EQ(pmh->m_fnmTexture, "Models\\Crates\\Crate.tex");
  EXPECT_EQ(pmh->m_fnmReflection, "Models\\Crates\\Shine.tex");
  EXPECT_EQ(pmh->GetModelObject()->mo_toReflection.GetName(), "Models\\Crates\\Shine.tex");
}

TEST_F(ModelHolderTest, FilesThatCannotBeLoadedAreNamedAndTheSetUpGoesOn) {
  CModelHolder2 *pmh = Place("  \"Texture\" = \"Models\\Broken\\Broken.tex\"\n  \"Bump\" = \"Models\\Bump.tex\"\n"
                             "  \"Light animation file\" = \"Animations\\Broken.ani\"\n");
  ASSERT_NE(pmh, nullptr);
  // One warning for the texture and one for the light animation. The bump map adds none, since
  // loading stops at the first texture that fails.
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 2u);
  EXPECT_NE(std::string(_pRecorder->rec_astrWarnings[0].c_str()).find("Broken.tex"), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // prefix and leaves the reason after it open.
  EXPECT_EQ(std::string(_pRecorder->rec_astrWarnings[1].c_str()).rfind("Cannot load 'Animations\\Broken.ani': ", 0), 0u);
  // The textures after the failed one stay unloaded; the light animation file is forgotten.
  EXPECT_EQ(pmh->GetModelObject()->mo_toBump.GetData(), nullptr);
  EXPECT_EQ(pmh->m_fnmLightAnimation, "");
  EXPECT_EQ(pmh->GetRenderType(), RT_MODEL);
  pmh->SetupModel();
  // The second set-up adds one warning, not two: the broken texture is tried again, while the
  // light animation's name was cleared the first time.
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), 3u);
}

TEST_F(ModelHolderTest, FilesOutsideTheDataRootAreNeverLoaded) {
  // A level cannot name one: it is refused whole.
  EXPECT_THROW(Place("  \"Model\" = \"..\\..\\Outside.mdl\"\n"), CEngineError);
  // The exception must leave no half-made holder behind in the world.
  EXPECT_EQ(HolderNamed("Crate"), nullptr);
  // Names that reach the holder otherwise (a saved game, a property changer) load nothing either.
  CModelHolder2 *pmh = Place("");
  ASSERT_NE(pmh, nullptr);
  // The three names cover both ways out of the data root: climbing up with ".." and an absolute
  // path with a drive letter.
  pmh->m_fnModel = CTFileName("..\\..\\Outside.mdl");
  pmh->m_fnmTexture = CTFileName("C:\\Outside.tex");
  pmh->m_fnmLightAnimation = CTFileName("..\\Outside.ani");
  pmh->SetupModel();
  EXPECT_EQ(pmh->m_fnModel, "Models\\Editor\\Axis.mdl");
  EXPECT_EQ(pmh->GetModelObject()->GetName(), "Models\\Editor\\Axis.mdl");
  // The refused texture leaves the one loaded before.
  EXPECT_EQ(pmh->GetModelObject()->mo_toTexture.GetName(), "Models\\Editor\\Vector.tex");
  EXPECT_EQ(pmh->m_aoLightAnimation.GetData(), nullptr);
  EXPECT_EQ(pmh->m_fnmLightAnimation, "");
  // One warning for each refused name: model, texture and light animation.
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), 3u);
}

// ---- rendering

TEST_F(ModelHolderTest, VisibleMaskHidesTheHolderFromPlayersWithoutTheirBitAfterTheFirstMoments) {
  // Mask 5 is binary 101, so the players of bits 0 and 2 see the holder. A shown holder answers 3
  // * 2 + 1 = 7 for an incoming factor of 3.
  CModelHolder2 *pmh = Place("  \"VisibleMask\" = 5\n  \"Mip Mul\" = 2\n  \"Mip Add\" = 1\n");
  ASSERT_NE(pmh, nullptr);
  // In the first 0.05 s everything is drawn, for every view.
  _ulViewingPlayerMask = 1u << 1;
  EXPECT_FLOAT_EQ(Mip(pmh, 3), 7);
  // Two ticks of 0.05 s take the world past the opening moments, after which the mask counts.
  m_pwo->RunTicks(2);
  const struct {
    ULONG ulViewer;
    bool bShown;
  } aCases[] = {{1u << 0, true}, {1u << 1, false}, {1u << 2, true}, {0, false}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.ulViewer);
    _ulViewingPlayerMask = c.ulViewer;
    const FLOAT fMip = Mip(pmh, 3);
    if (c.bShown) EXPECT_FLOAT_EQ(fMip, 7);
    else EXPECT_GT(fMip, 1e38f);
  }
}

TEST_F(ModelHolderTest, PlayersTurnTheirOwnBitOnAndOffAndEnvironmentEventsSetTheWholeMask) {
  CModelHolder2 *pmh = Place("");
  ASSERT_NE(pmh, nullptr);
  CPlayer *pplTwo = PlayerInSlot(2);
  CPlayer *pplFive = PlayerInSlot(5);
  const struct {
    const char *strCase;
    std::function<void()> fnSend;
    // The mask expected after this step. The steps run in order on one holder, so each builds on
    // the mask the last one left, beginning with the default 0xFFFF.
    INDEX iMask;
  } aSteps[] = {
      {"a trigger from player 2 clears its bit only", [&] { ETrigger e; e.penCaused = pplTwo; pmh->SendEvent(e); }, 0xFFFB},
      {"a trigger from anything else changes nothing", [&] { ETrigger e; e.penCaused = pmh; pmh->SendEvent(e); }, 0xFFFB},
      {"a start from player 5", [&] { EStart e; e.penCaused = pplFive; pmh->SendEvent(e); }, 0xFFFB},
      {"environment stop hides it from all", [&] { pmh->SendEvent(EEnvironmentStop()); }, 0},
      {"a start from player 2 sets its bit", [&] { EStart e; e.penCaused = pplTwo; pmh->SendEvent(e); }, 0x4},
      {"environment start shows it to the first player", [&] { pmh->SendEvent(EEnvironmentStart()); }, 1},
  };
  for (const auto &s : aSteps) {
    SCOPED_TRACE(s.strCase);
    s.fnSend();
    // Events sent are handled when the world runs, so the mask is read only after a tick.
    m_pwo->RunTicks(1);
    EXPECT_EQ(pmh->m_iVisibleMask, s.iMask);
  }
  // The last step left mask 1: player 2, shown a moment ago, is hidden now, and the first player
  // gets the factor back unchanged.
  _ulViewingPlayerMask = 1u << 2;
  EXPECT_GT(Mip(pmh, 1), 1e38f);
  _ulViewingPlayerMask = 1u;
  EXPECT_FLOAT_EQ(Mip(pmh, 1), 1);
}

TEST_F(ModelHolderTest, DistanceFadeHidesBeyondItsStartAndFadesTheAlphaOverItsLength) {
  CModelHolder2 *pmh = Place("  \"Mip Fade Dist (Metric)\" = 100\n  \"Mip Fade Len (Metric)\" = 200\n");
  ASSERT_NE(pmh, nullptr);
  // The length is cut to the distance first.
  EXPECT_FLOAT_EQ(pmh->m_fMipFadeLenMetric, 100);
  // Distances in metres are turned into mip factors as log2(metres * 3.2). For 100 m that is
  // log2(320), about 8.32.
  const FLOAT fStart = std::log2(100 * 3.2f);
  // The length is the difference between two converted distances, 100 m and 100 + 100 m, because
  // the scale is logarithmic. Doubling the distance makes it exactly 1.
  const FLOAT fLength = std::log2(200 * 3.2f) - fStart;
  EXPECT_FLOAT_EQ(pmh->m_fMipFadeDist, fStart);
  EXPECT_FLOAT_EQ(pmh->m_fMipFadeLen, fLength);
  EXPECT_GT(Mip(pmh, fStart + 0.1f), 1e38f);
  // Within the fade the factor passes through untouched and only the alpha changes. Half a length
  // before the start, half of 255 is cut to 127.
  EXPECT_FLOAT_EQ(Mip(pmh, fStart - fLength * 0.5f), fStart - fLength * 0.5f);
  EXPECT_EQ(pmh->GetModelObject()->GetModelColor() & 0xFF, 127u);
  // A factor nearer than the whole fade range must bring back full alpha, as the model object
  // still carries the value of the call before.
  Mip(pmh, 0);
  EXPECT_EQ(pmh->GetModelObject()->GetModelColor(), 0xFFFFFFFFu);

  FreshWorld();
  pmh = Place("");
  // A distance of 0 switches the fade off; otherwise a factor of 50 would lie far beyond the start
  // and hide the holder.
  EXPECT_FLOAT_EQ(pmh->m_fMipFadeDist, 0);
  EXPECT_FLOAT_EQ(Mip(pmh, 50), 50);
}

TEST_F(ModelHolderTest, CustomShadingReplacesTheEnginesLightAndABurntTintDarkensIt) {
  const struct {
    const char *strCase;
    std::string strProperties;
    COLOR colLight, colAmbient;
    // Whether the holder replaces the light direction too. Where it is false, the direction is
    // left unchecked.
    bool bDirection;
  } aCases[] = {
      {"none keeps the engine's", "", 0x808080FF, 0x202020FF, false},
      {"full customized", "  \"Custom shading\" = \"Full customized\"\n  \"Light color\" = 0xFF804000\n"
                          "  \"Ambient color\" = 0x40404000\n", 0xFF804000, 0x40404000, true},
      {"full customized through the light animation",
       "  \"Custom shading\" = \"Full customized\"\n  \"Light color\" = 0xFFFFFF00\n  \"Ambient color\" = 0x80808000\n"
       "  \"Light animation file\" = \"Animations\\Half.ani\"\n", 0x80402000, 0x40201000, true},
      {"constant shading sums into the ambient", "  \"Custom shading\" = \"Constant shading\"\n", 0, 0xA0A0A000, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    // Every case gets the same direction, a pitch of 90 degrees, which as a vector points straight
    // down.
    CModelHolder2 *pmh = Place(c.strProperties + "  \"Light direction\" = (0, 90, 0)\n");
    ASSERT_NE(pmh, nullptr);
    FLOAT3D vDir(0, 0, 0);
    COLOR colLight = 0x808080FF, colAmbient = 0x202020FF;
    EXPECT_TRUE(pmh->AdjustShadingParameters(vDir, colLight, colAmbient));
    // With the light animation, both colours are multiplied channel by channel by its 0x80402000:
    // ambient 0x80808000 becomes 0x40201000. Constant shading moves the light into the ambient,
    // 0x80 + 0x20 = 0xA0, and leaves the light black.
    EXPECT_EQ(colLight, c.colLight);
    EXPECT_EQ(colAmbient, c.colAmbient);
    if (c.bDirection) EXPECT_VEC_NEAR(vDir, FLOAT3D(0, -1, 0), 1e-5f);
  }

  // A burnt holder shades darker, and says so even without shadows.
  FreshWorld();
  CModelHolder2 *pmh = Place("  \"Shadows\" = \"None\"\n");
  FLOAT3D vDir(0, 0, 0);
  COLOR colLight = 0xFFFFFFFF, colAmbient = 0xFFFFFFFF;
  EXPECT_FALSE(pmh->AdjustShadingParameters(vDir, colLight, colAmbient));
  // The tint is set directly, without any damage. Both colours are still white after the first
  // call, so the second result is the tint alone.
  pmh->m_colBurning = 0x808080FF;
  EXPECT_TRUE(pmh->AdjustShadingParameters(vDir, colLight, colAmbient));
  EXPECT_EQ(colLight, MulColors(0xFFFFFFFF, 0x808080FF));
  EXPECT_EQ(colAmbient, MulColors(0xFFFFFFFF, 0x808080FF));
}

// ---- events

TEST_F(ModelHolderTest, ActivationSwitchesBetweenTheModelAndTheEditorModel) {
  CModelHolder2 *pmh = Place("  \"Colliding\" = true\n");
  ASSERT_NE(pmh, nullptr);
  pmh->SendEvent(EDeactivate());
  m_pwo->RunTicks(1);
  EXPECT_EQ(pmh->GetRenderType(), RT_EDITORMODEL);
  // Collision goes with the activity, not only with the Colliding property, and has to come back
  // on activation.
  EXPECT_EQ(pmh->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  EXPECT_FALSE(pmh->m_bActive);
  pmh->SendEvent(EActivate());
  m_pwo->RunTicks(1);
  EXPECT_EQ(pmh->GetRenderType(), RT_MODEL);
  EXPECT_EQ(pmh->GetCollisionFlags(), (ULONG)ECF_MODEL_HOLDER);
  EXPECT_TRUE(pmh->m_bActive);
}

TEST_F(ModelHolderTest, ChangeOfAnimationPlaysTheModelTextureAndLightAnimations) {
  CModelHolder2 *pmh = Place("  \"Model\" = \"Models\\Crates\\Crate.mdl\"\n"
                             "  \"Light animation file\" = \"Animations\\Half.ani\"\n");
  ASSERT_NE(pmh, nullptr);
  EChangeAnim e;
  // The model has five animations and the light file two, so 3 and 1 are valid indices that differ
  // from the ones playing at the start.
  e.iModelAnim = 3;
  e.bModelLoop = FALSE;
  e.iTextureAnim = 2;
  e.bTextureLoop = TRUE;
  e.iLightAnim = 1;
  e.bLightLoop = TRUE;
  pmh->SendEvent(e);
  m_pwo->RunTicks(1);
  EXPECT_EQ(pmh->m_iModelAnimation, 3);
  EXPECT_EQ(pmh->GetModelObject()->GetAnim(), 3);
  // A placed model loops, so the missing flag shows that the event's own loop setting was used.
  EXPECT_EQ(pmh->GetModelObject()->ao_ulFlags & AOF_LOOPING, 0u);
  EXPECT_EQ(pmh->m_iTextureAnimation, 2);
  EXPECT_EQ(pmh->m_aoLightAnimation.GetAnim(), 1);
  EXPECT_NE(pmh->m_aoLightAnimation.ao_ulFlags & AOF_LOOPING, 0u);
}

TEST_F(ModelHolderTest, DestructionOfAnotherClassIsWarnedOfAndDropped) {
  // A plain holder is named where a destruction is expected. The reference is cleared during
  // set-up, so later code can rely on the pointer being null or of the right class.
  Level(Holder("Other") + Holder("Crate", "  \"Destruction\" = @\"Other\"\n"));
  CModelHolder2 *pmh = HolderNamed("Crate");
  ASSERT_NE(pmh, nullptr);
  EXPECT_EQ(pmh->m_penDestruction, nullptr);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_EQ(_pRecorder->rec_astrWarnings[0], "Destruction 'Other' is wrong class!");
}

TEST_F(ModelHolderTest, SavedHolderLoadsAndSavesTheSameWithItsRollAndBookkeeping) {
  Level(Destruction("Break") + Holder("Crate", "  \"Destruction\" = @\"Break\"\n  \"Apply RND stretch\" = true\n"
                                               "  \"Light animation file\" = \"Animations\\Half.ani\"\n"
                                               "  \"VisibleMask\" = 3\n  \"Mip Fade Dist (Metric)\" = 40\n"));
  CModelHolder2 *pmh = HolderNamed("Crate");
  ASSERT_NE(pmh, nullptr);
  m_pwo->RunTicks(2);
  // The hits change the holder's damage bookkeeping away from its initial values, so that a field
  // left out of the save would show up.
  Hit(pmh, DMT_CHAINSAW, 120);
  Hit(pmh, DMT_BULLET, 5);
  m_pwo->RunTicks(1);
  const FLOAT3D vRolled = pmh->m_fStretchRandom;
  // The ID is noted because the holder is looked up afresh after loading; pmh belongs to the world
  // before it.
  const ULONG ulID = pmh->en_ulID;
  ExpectSavesWhatItLoads();
  auto *pmhLoaded = dynamic_cast<CModelHolder2 *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(pmhLoaded, nullptr);
  EXPECT_FLOAT_EQ(pmhLoaded->m_fChainSawCutDamage, 180);
  // Compared without tolerance: a new roll on loading would resize the holder in every loaded
  // game.
  EXPECT_VEC_NEAR(pmhLoaded->m_fStretchRandom, vRolled, 0);
  EXPECT_EQ(pmhLoaded->m_iVisibleMask, 3);
}

}  // namespace
