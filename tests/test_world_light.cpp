// Lights, their lens-flare types and the blend controller, created through their class files and driven
// by ticks and events as the engine drives them.
#include "Harness.h"
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/BlendController.h>
#include <Vorlund/World/LensFlares.h>
#include <Vorlund/World/Light.h>
#include <Vorlund/World/WorldSettingsController.h>

namespace {

// Colours are packed as red, green, blue and a last byte that is FF in these four. The light's
// default colour in the tests below, 0x7F7F7F00, has 00 there, so a comparison covers that byte
// too.
constexpr COLOR C_RED = 0xFF0000FF, C_GREEN = 0x00FF00FF, C_BLUE = 0x0000FFFF, C_WHITE = 0xFFFFFFFF;

// Lights are made in two steps here: MakeLight creates the entity with its default properties, and
// Initialize starts it. Properties have to be set between the two, because the checks on them and
// the building of the light record are expected to be done once Initialize returns.
class WorldLight : public EngineTest {
protected:
  // The animation file is registered before a test body runs, so it is already known when a light
  // that names it starts.
  void SetUp() override {
    EngineTest::SetUp();
    // Animation 1 blinks through four colours in 0.4 s.
    CAnimData ad;
    // Each Blink frame lasts 0.4 / 4 = 0.1 s, in the order red, green, blue, white. Steady holds a
    // single white frame, so it looks the same at whatever time it is read. The tests pick them by
    // index, 0 for Steady and 1 for Blink.
    ad.ad_aAnims = {CAnimInfo("Steady", 1.0f, 1, {C_WHITE}), CAnimInfo("Blink", 0.4f, 4, {C_RED, C_GREEN, C_BLUE, C_WHITE})};
    _pAssets->RegisterAnimation(CTFileName("Animations\\Flicker.ani"), ad);
  }
  CLight *MakeLight() { return static_cast<CLight *>(Create("Classes\\Light.ecl")); }
  // pSet is a plain function pointer, so a lambda passed here cannot capture anything. It runs
  // before Initialize, and a null pointer leaves the defaults in place.
  CLight *StartLight(void (*pSet)(CLight &)) {
    CLight *pen = MakeLight();
    if (pSet != nullptr) pSet(*pen);
    pen->Initialize();
    return pen;
  }
  // Reads the flag of the last recorded event with this code. If none was recorded, the
  // expectation fails the test and the return avoids calling back() on an empty vector, so a
  // caller that expects FALSE does not pass by accident.
  BOOL LastHandled(CEntity *pen, SLONG slCode) {
    std::vector<CRecordedEvent> aev = EventsTo(pen, slCode);
    EXPECT_FALSE(aev.empty());
    return !aev.empty() && aev.back().bHandled;
  }
  // The frames of these animations are colours, not picture numbers. The cast brings the frame
  // value back to the unsigned type of the constants.
  static COLOR Shown(const CAnimObject &ao) { return (COLOR)ao.GetFrame(); }
};

// ---- setting up

TEST_F(WorldLight, DefaultLightIsADiffusingPointLightScaledByItsReach) {
  CLight *pen = StartLight(nullptr);
  EXPECT_EQ(pen->GetName(), "Light");
  EXPECT_EQ(pen->GetDescription(), "point:0-8");
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  ASSERT_NE(pen->GetModelObject(), nullptr);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\LightSource.mdl");
  EXPECT_EQ(pen->GetModelObject()->mo_toTexture.GetName(), "Models\\Editor\\PointLight.tex");
  // The model grows with the logarithm of the fall-off: 0.5 * log2(8) = 1.5.
  EXPECT_FLOAT_EQ(pen->GetModelObject()->mo_Stretch(1), 1.5f);
  CLightSource *pls = pen->GetLightSource();
  // The record is a member of the light itself, not a separate allocation, and it points back to
  // its owner.
  ASSERT_EQ(pls, &pen->m_lsLightSource);
  EXPECT_EQ(pls->ls_penEntity, pen);
  EXPECT_EQ(pls->ls_ulFlags, 0x06u);
  EXPECT_EQ(pls->ls_colColor, 0x7F7F7F00u);
  EXPECT_EQ(pls->ls_colAmbient, 0u);
  EXPECT_FLOAT_EQ(pls->ls_rFallOff, 8.0f);
  EXPECT_FLOAT_EQ(pls->ls_fNearClipDistance, 0.1f);
  EXPECT_FLOAT_EQ(pls->ls_fFarClipDistance, 0.01f);
  EXPECT_EQ(pls->ls_plftLensFlare, nullptr);
  EXPECT_EQ(pls->ls_paoLightAnimation, nullptr);
  // Main handed the record once; asking again hands nothing more.
  EXPECT_EQ(pls->ls_ctApplied, 1);
  EXPECT_FALSE(pen->IsImportant());
  EXPECT_FALSE(pen->IsTargetable());
}

TEST_F(WorldLight, PropertiesAreCheckedAndTheRecordBuiltByType) {
  // The fields up to bSmall are set on the light before it starts. Those from ulFlags on are what
  // the record, the model and the properties must hold afterwards.
  const struct {
    const char *strCase;
    LightType eType;
    FLOAT fFallOff, fHotSpot;
    BOOL bDark, bDiffusion, bDynamic, bSmall;
    // Across the rows, bit 0x01 goes with the directional type, 0x02 with types that are not
    // ambient, 0x04 with diffusion as it stands after the check, 0x08 with darkness as it stands
    // after the check, and 0x80 with a dynamic light. The dynamic point thus gets 0x80 + 0x02 =
    // 0x82, having lost its diffusion.
    ULONG ulFlags;
    // The strong types ignore their own hot-spot and use 0.9 of the fall-off, 20 giving 18 and 10
    // giving 9. The others use the property, limited to the range from 0 to the fall-off, so 10
    // with a fall-off of 5 becomes 5. The stretch is 0.5 * log2(fall-off), so 64 gives 3. A
    // fall-off of 0 has no usable logarithm and gives 0.5, a directional light has a fixed 1, and
    // a small one has 0.25 whatever its type.
    FLOAT fRecordHotSpot, fStretch;
    // The text is the type, an optional dark mark, then hot-spot and fall-off. It shows the
    // checked property and not the record, so the strong point reads 3-20 although its record
    // holds 18. Strong types share the word of their plain type.
    const char *strDescription;
    const char *strTexture;
    // The check writes back to the properties. A directional light loses its darkness, while its
    // description keeps the word, and the ambient and dynamic lights lose their diffusion.
    BOOL bDarkAfter, bDiffusionAfter;
  } aCases[] = {
      {.strCase = "hot-spot beyond fall-off", .eType = LT_POINT, .fFallOff = 5, .fHotSpot = 10, .bDark = FALSE,
       .bDiffusion = TRUE, .bDynamic = FALSE, .bSmall = FALSE, .ulFlags = 0x06, .fRecordHotSpot = 5,
       .fStretch = 0.5f * std::log2(5.0f), .strDescription = "point:5-5", .strTexture = "PointLight",
       .bDarkAfter = FALSE, .bDiffusionAfter = TRUE},
      {.strCase = "strong point", .eType = LT_STRONG_POINT, .fFallOff = 20, .fHotSpot = 3, .bDark = FALSE,
       .bDiffusion = TRUE, .bDynamic = FALSE, .bSmall = FALSE, .ulFlags = 0x06, .fRecordHotSpot = 18,
       .fStretch = 0.5f * std::log2(20.0f), .strDescription = "point:3-20", .strTexture = "PointLight",
       .bDarkAfter = FALSE, .bDiffusionAfter = TRUE},
      {.strCase = "negative ranges", .eType = LT_POINT, .fFallOff = -4, .fHotSpot = -1, .bDark = FALSE,
       .bDiffusion = TRUE, .bDynamic = FALSE, .bSmall = FALSE, .ulFlags = 0x06, .fRecordHotSpot = 0, .fStretch = 0.5f,
       .strDescription = "point:0-0", .strTexture = "PointLight", .bDarkAfter = FALSE, .bDiffusionAfter = TRUE},
      {.strCase = "dark point", .eType = LT_POINT, .fFallOff = 2, .fHotSpot = 0, .bDark = TRUE, .bDiffusion = FALSE,
       .bDynamic = FALSE, .bSmall = FALSE, .ulFlags = 0x0A, .fRecordHotSpot = 0, .fStretch = 0.5f,
       .strDescription = "point, dark:0-2", .strTexture = "PointLight", .bDarkAfter = TRUE, .bDiffusionAfter = FALSE},
      {.strCase = "dark directional", .eType = LT_DIRECTIONAL, .fFallOff = 8, .fHotSpot = 0, .bDark = TRUE,
       .bDiffusion = TRUE, .bDynamic = FALSE, .bSmall = FALSE, .ulFlags = 0x07, .fRecordHotSpot = 0, .fStretch = 1.0f,
       .strDescription = "directional, dark:0-8", .strTexture = "SpotLight", .bDarkAfter = FALSE,
       .bDiffusionAfter = TRUE},
      {.strCase = "small directional", .eType = LT_DIRECTIONAL, .fFallOff = 8, .fHotSpot = 0, .bDark = FALSE,
       .bDiffusion = TRUE, .bDynamic = FALSE, .bSmall = TRUE, .ulFlags = 0x07, .fRecordHotSpot = 0, .fStretch = 0.25f,
       .strDescription = "directional:0-8", .strTexture = "SpotLight", .bDarkAfter = FALSE, .bDiffusionAfter = TRUE},
      {.strCase = "ambient", .eType = LT_AMBIENT, .fFallOff = 64, .fHotSpot = 0, .bDark = FALSE, .bDiffusion = TRUE,
       .bDynamic = FALSE, .bSmall = FALSE, .ulFlags = 0x00, .fRecordHotSpot = 0, .fStretch = 3.0f,
       .strDescription = "ambient:0-64", .strTexture = "AmbientLight", .bDarkAfter = FALSE, .bDiffusionAfter = FALSE},
      {.strCase = "strong ambient", .eType = LT_STRONG_AMBIENT, .fFallOff = 10, .fHotSpot = 0, .bDark = FALSE,
       .bDiffusion = TRUE, .bDynamic = FALSE, .bSmall = TRUE, .ulFlags = 0x00, .fRecordHotSpot = 9, .fStretch = 0.25f,
       .strDescription = "ambient:0-10", .strTexture = "RealAmbientLight", .bDarkAfter = FALSE,
       .bDiffusionAfter = FALSE},
      {.strCase = "dynamic point", .eType = LT_POINT, .fFallOff = 8, .fHotSpot = 0, .bDark = FALSE, .bDiffusion = TRUE,
       .bDynamic = TRUE, .bSmall = FALSE, .ulFlags = 0x82, .fRecordHotSpot = 0, .fStretch = 1.5f,
       .strDescription = "point:0-8", .strTexture = "PointLight", .bDarkAfter = FALSE, .bDiffusionAfter = FALSE},
  };
  for (const auto &c : aCases) {
    // Names the row in a failure message, since the expectations below are shared by all of them.
    SCOPED_TRACE(c.strCase);
    CLight *pen = MakeLight();
    pen->m_eType = c.eType;
    pen->m_rFallOff = c.fFallOff;
    pen->m_rHotSpot = c.fHotSpot;
    pen->m_bDarkLight = c.bDark;
    pen->m_bDiffusion = c.bDiffusion;
    pen->m_bDynamic = c.bDynamic;
    pen->m_bRenderAsSmall = c.bSmall;
    // Every row gets an ambient colour, so that the types which must drop it have something to
    // drop.
    pen->m_colDirectionalAmbient = 0x20202000;
    pen->Initialize();
    CLightSource *pls = pen->GetLightSource();
    ASSERT_NE(pls, nullptr);
    EXPECT_EQ(pls->ls_ulFlags, c.ulFlags);
    EXPECT_FLOAT_EQ(pls->ls_rHotSpot, c.fRecordHotSpot);
    EXPECT_FLOAT_EQ(pen->GetModelObject()->mo_Stretch(2), c.fStretch);
    EXPECT_EQ(pen->GetDescription(), c.strDescription);
    EXPECT_EQ(pen->GetModelObject()->mo_toTexture.GetName(), CTString::Format("Models\\Editor\\%s.tex", c.strTexture));
    EXPECT_EQ(pen->m_bDarkLight, c.bDarkAfter);
    EXPECT_EQ(pen->m_bDiffusion, c.bDiffusionAfter);
    // Only a directional light keeps an ambient colour, and only it hands one to the engine.
    const COLOR colAmbient = c.eType == LT_DIRECTIONAL ? 0x20202000u : 0u;
    EXPECT_EQ(pen->m_colDirectionalAmbient, colAmbient);
    EXPECT_EQ(pls->ls_colAmbient, colAmbient);
    EXPECT_EQ(pen->IsImportant(), c.eType == LT_DIRECTIONAL);
  }
}

TEST_F(WorldLight, ClipsAreRaisedAndOtherBitsFollowTheirProperties) {
  CLight *pen = MakeLight();
  pen->m_fClipNear = 0.01f;
  pen->m_fClipFar = -3;
  pen->m_bSubstractSectorAmbient = TRUE;
  pen->m_bLensFlareOnly = TRUE;
  pen->m_bBackground = TRUE;
  // Only the low byte of the illumination index fits the mask, so 0x1203 arrives there as 0x03.
  pen->m_iPolygonIllumination = 0x1203;
  pen->Initialize();
  // A small positive near distance is kept as it is, while the negative far distance is raised to
  // 0.
  EXPECT_FLOAT_EQ(pen->m_fClipNear, 0.01f);
  EXPECT_FLOAT_EQ(pen->m_fClipFar, 0.0f);
  CLightSource *pls = pen->GetLightSource();
  EXPECT_EQ(pls->ls_ulFlags, 0x06u | 0x10u | 0x40u);
  EXPECT_EQ(pls->ls_ubPolygonalMask, 0x03);
  EXPECT_TRUE(pen->GetFlags() & ENF_BACKGROUND);
  // Starting again with the property off shows that the entity flag is cleared as well as set.
  pen->m_bBackground = FALSE;
  pen->Initialize();
  EXPECT_FALSE(pen->GetFlags() & ENF_BACKGROUND);
  // A second start applies the record again instead of setting it anew.
  EXPECT_EQ(pls->ls_ctApplied, 2);
}

TEST_F(WorldLight, PredictionCopyHasNoLightAndStretchingScalesTheReach) {
  CLight *pen = StartLight([](CLight &l) { l.m_rHotSpot = 3; l.m_fClipFar = 0.5f; });
  // The flag is looked at on each request: the record is withheld while the bit is set and
  // available again once it is cleared, without a new start.
  pen->SetFlags(pen->GetFlags() | ENF_PREDICTOR);
  EXPECT_EQ(pen->GetLightSource(), nullptr);
  pen->SetFlags(pen->GetFlags() & ~(ULONG)ENF_PREDICTOR);
  EXPECT_NE(pen->GetLightSource(), nullptr);
  // All four distances scale by the factor, with the mirror argument set: 8 to 16, 3 to 6, 0.1 to
  // 0.2 and 0.5 to 1. Hot-spot and far clip were given values of their own above so that their
  // scaling can be seen.
  pen->MirrorAndStretch(2.0f, TRUE);
  EXPECT_FLOAT_EQ(pen->m_rFallOff, 16);
  EXPECT_FLOAT_EQ(pen->m_rHotSpot, 6);
  EXPECT_FLOAT_EQ(pen->m_fClipNear, 0.2f);
  EXPECT_FLOAT_EQ(pen->m_fClipFar, 1.0f);
}

// ---- animations

TEST_F(WorldLight, AnimationStartsAtItsOffsetAndLoopsWithTheTicks) {
  CLight *pen = StartLight([](CLight &l) {
    l.m_fnmLightAnimationFile = "Animations\\Flicker.ani";
    l.m_iLightAnimation = 1;
    l.m_fnmAmbientLightAnimationFile = "Animations\\Flicker.ani";
    l.m_iAmbientLightAnimation = 0;
    l.m_fLightAnimationOffset = 0.5f;
  });
  CLightSource *pls = pen->GetLightSource();
  // The record points to the light's own animation objects, one for the colour and one for the
  // ambient colour.
  EXPECT_EQ(pls->ls_paoLightAnimation, &pen->m_aoLightAnimation);
  EXPECT_EQ(pls->ls_paoAmbientLightAnimation, &pen->m_aoAmbientLightAnimation);
  // The property is identified by its offset in the class. Each animation index leads to the data
  // it chooses from, and a property that is no animation index gives null.
  EXPECT_EQ(pen->GetAnimData(offsetof(CLight, m_iLightAnimation)), pen->m_aoLightAnimation.GetData());
  EXPECT_EQ(pen->GetAnimData(offsetof(CLight, m_iAmbientLightAnimation)), pen->m_aoAmbientLightAnimation.GetData());
  EXPECT_EQ(pen->GetAnimData(offsetof(CLight, m_rFallOff)), nullptr);
  // Half of the 0.4 s blink ahead: blue first, then white, then round again to green.
  EXPECT_EQ(Shown(pen->m_aoLightAnimation), C_BLUE);
  // Two ticks make one 0.1 s frame, so this moves from frame 2 to frame 3.
  m_pwo->RunTicks(2);
  EXPECT_EQ(Shown(pen->m_aoLightAnimation), C_WHITE);
  // Four more ticks are two frames: 3 + 2 = 5, which wraps to frame 1 of 4.
  m_pwo->RunTicks(4);
  EXPECT_EQ(Shown(pen->m_aoLightAnimation), C_GREEN);
  EXPECT_EQ(Shown(pen->m_aoAmbientLightAnimation), C_WHITE);
  EXPECT_FALSE(pen->m_aoLightAnimation.IsAnimFinished());
}

TEST_F(WorldLight, AnimationThatCannotBeLoadedIsNamedAndForgotten) {
  _pAssets->MarkMissing(CTFileName("Animations\\Gone.ani"));
  // Earlier warnings are dropped so that the count below covers just the start of this light.
  _pRecorder->rec_astrWarnings.clear();
  CLight *pen = StartLight([](CLight &l) {
    l.m_fnmLightAnimationFile = "Animations\\Gone.ani";
    l.m_fnmAmbientLightAnimationFile = "Animations\\Flicker.ani";
  });
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  // rfind with position 0 tests for a prefix. The text after the colon is the reason given by the
  // loader and is left out of the comparison.
  EXPECT_EQ(_pRecorder->rec_astrWarnings[0].str_String.rfind("Cannot load 'Animations\\Gone.ani': ", 0), 0u)
      << _pRecorder->rec_astrWarnings[0];
  // The name is emptied along with the failed load, so the property no longer refers to the
  // missing file.
  EXPECT_TRUE(pen->m_fnmLightAnimationFile.IsEmpty());
  EXPECT_EQ(pen->m_aoLightAnimation.GetData(), nullptr);
  // The light still works, with the animation that did load.
  CLightSource *pls = pen->GetLightSource();
  EXPECT_EQ(pls->ls_paoLightAnimation, nullptr);
  EXPECT_EQ(pls->ls_paoAmbientLightAnimation, &pen->m_aoAmbientLightAnimation);
  EXPECT_EQ(pen->GetDescription(), "point:0-8");
}

TEST_F(WorldLight, ChangeAnimSetsColoursOnlyOnALightWithoutAnimations) {
  EChangeAnim eDefault;
  EXPECT_EQ(eDefault.colDiffuse, C_WHITE);
  EXPECT_EQ(eDefault.colAmbient, C_WHITE);
  EXPECT_EQ(eDefault.iLightAnim, 0);
  EXPECT_EQ(EChangeAnim::Code, 0x00DA0000);

  // A directional type is needed here, because other types do not keep an ambient colour.
  CLight *penPlain = StartLight([](CLight &l) { l.m_eType = LT_DIRECTIONAL; });
  penPlain->SendEvent(eDefault);
  // The event has to be delivered within a tick before its recorded result can be read.
  m_pwo->RunTicks(1);
  EXPECT_TRUE(LastHandled(penPlain, EChangeAnim::Code));
  EXPECT_EQ(penPlain->m_colColor, C_WHITE);
  EXPECT_EQ(penPlain->m_colDirectionalAmbient, C_WHITE);
  EXPECT_EQ(penPlain->GetLightSource()->ls_colColor, C_WHITE);
  EXPECT_EQ(penPlain->GetLightSource()->ls_colAmbient, C_WHITE);

  CLight *penAnimated = StartLight([](CLight &l) {
    // One animation file is enough to make the light count as animated. The ambient one stays
    // unnamed, yet its index is still expected to change below.
    l.m_fnmLightAnimationFile = "Animations\\Flicker.ani";
    l.m_colColor = C_RED;
  });
  EChangeAnim eChange;
  eChange.iLightAnim = 1;
  eChange.bLightLoop = FALSE;
  eChange.iAmbientLightAnim = 1;
  eChange.bAmbientLightLoop = TRUE;
  eChange.colDiffuse = C_BLUE;
  eChange.iModelAnim = 7;  // not the light's business
  penAnimated->SendEvent(eChange);
  m_pwo->RunTicks(1);
  // The animated light takes over the new animations but still reports the event as not handled.
  // The plain light above, which takes the colours, reports it as handled.
  EXPECT_FALSE(LastHandled(penAnimated, EChangeAnim::Code));
  EXPECT_EQ(penAnimated->m_iLightAnimation, 1);
  EXPECT_EQ(penAnimated->m_iAmbientLightAnimation, 1);
  EXPECT_EQ(penAnimated->m_aoLightAnimation.GetAnim(), 1);
  // The loop choice of the event ends up in the animation object, which is why this animation can
  // finish further down.
  EXPECT_EQ(penAnimated->m_aoLightAnimation.ao_ulFlags & AOF_LOOPING, 0u);
  EXPECT_EQ(penAnimated->m_colColor, C_RED);
  EXPECT_EQ(penAnimated->GetLightSource()->ls_colColor, C_RED);
  // Played once, the blink ends on its last colour.
  m_pwo->RunTicks(10);
  EXPECT_TRUE(penAnimated->m_aoLightAnimation.IsAnimFinished());
  EXPECT_EQ(Shown(penAnimated->m_aoLightAnimation), C_WHITE);
}

TEST_F(WorldLight, DestructionDarkensTheLightAlsoInASavedGame) {
  EXPECT_EQ(ERangeModelDestruction::Code, 0x00D90000);
  // The directional type keeps the ambient colour up to the event, so its drop to 0 is a real
  // change. The name is what finds the light again after loading.
  CLight *pen = StartLight([](CLight &l) {
    l.m_eType = LT_DIRECTIONAL;
    l.m_colDirectionalAmbient = C_GREEN;
    l.m_strName = "Lamp";
    l.m_fnmLightAnimationFile = "Animations\\Flicker.ani";
    l.m_iLightAnimation = 1;
  });
  pen->SendEvent(ERangeModelDestruction());
  m_pwo->RunTicks(1);
  EXPECT_TRUE(LastHandled(pen, ERangeModelDestruction::Code));
  EXPECT_EQ(pen->m_colColor, 0u);
  EXPECT_EQ(pen->m_colDirectionalAmbient, 0u);
  EXPECT_EQ(pen->GetLightSource()->ls_colColor, 0u);
  EXPECT_EQ(pen->GetLightSource()->ls_colAmbient, 0u);
  // Darkening sets the colours to 0 and leaves the animation attached to the record.
  EXPECT_EQ(pen->GetLightSource()->ls_paoLightAnimation, &pen->m_aoLightAnimation);

  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  // The old pointer belongs to the world that was replaced, so the loaded light is looked up by
  // name.
  auto *penLoaded = static_cast<CLight *>(m_pwo->EntityWithName("Lamp"));
  ASSERT_NE(penLoaded, nullptr);
  CLightSource *pls = penLoaded->GetLightSource();
  ASSERT_NE(pls, nullptr);
  // The pointers in the record must lead to the loaded light and its own animation object, not to
  // the addresses of the saved one.
  EXPECT_EQ(pls->ls_penEntity, penLoaded);
  EXPECT_EQ(pls->ls_colColor, 0u);
  EXPECT_EQ(pls->ls_colAmbient, 0u);
  EXPECT_EQ(pls->ls_ulFlags, 0x07u);
  EXPECT_EQ(pls->ls_paoLightAnimation, &penLoaded->m_aoLightAnimation);
  EXPECT_EQ(penLoaded->m_aoLightAnimation.GetAnim(), 1);
}

// ---- lens flares

TEST_F(WorldLight, LensFlareTypesLiveFromClassInitToClassEnd) {
  // The flare types are globals shared by the tests. This expects them empty before the first
  // light of the test is created, so a test that fills them must leave them empty.
  EXPECT_EQ(LensFlare_BlueStarBlueReflections.lft_ctFlares, 0);
  CLight *pen = StartLight([](CLight &l) { l.m_eLensFlare = LFT_BLUE_STAR_BLUE_REFLECTIONS; });
  EXPECT_EQ(pen->GetLightSource()->ls_plftLensFlare, &LensFlare_BlueStarBlueReflections);

  const CLensFlareType &lftBlue = LensFlare_BlueStarBlueReflections;
  // Asserted rather than expected, because the lines below index up to flare 20.
  ASSERT_EQ(lftBlue.lft_ctFlares, 21);
  EXPECT_EQ(lftBlue.lft_aolfFlares[0].olf_ulFlags, 1u);
  for (INDEX i = 1; i < 21; i++) EXPECT_EQ(lftBlue.lft_aolfFlares[i].olf_ulFlags, 6u) << i;
  EXPECT_EQ(lftBlue.lft_aolfFlares[20].olf_toTexture.GetName(), "Textures\\Effects\\Flares\\07\\DarkBluePentagram.tex");
  EXPECT_FLOAT_EQ(lftBlue.lft_aolfFlares[20].olf_fPosition, 2.8f);
  EXPECT_FLOAT_EQ(LensFlare_WhiteStarRedReflections.lft_aolfFlares[1].olf_fPosition, -122.0f / 132.0f);
  EXPECT_EQ(LensFlare_StandardReflections.lft_ctFlares, 15);
  EXPECT_FLOAT_EQ(LensFlare_StandardReflections.lft_aolfFlares[0].olf_aAngle, 180.0f);
  EXPECT_FLOAT_EQ(LensFlare_StandardReflections.lft_aolfFlares[1].olf_aAngle, 0.0f);

  // The same flare, with and without glare.
  const COneLensFlare &olfGlare = LensFlare_WhiteGlowStar.lft_aolfFlares[0];
  const COneLensFlare &olfNoGlare = LensFlare_WhiteGlowStarNoGlare.lft_aolfFlares[0];
  EXPECT_EQ(olfGlare.olf_toTexture.GetName(), olfNoGlare.olf_toTexture.GetName());
  EXPECT_FLOAT_EQ(olfGlare.olf_fSizeDown, olfNoGlare.olf_fSizeDown);
  EXPECT_FLOAT_EQ(olfGlare.olf_fFactor3, olfNoGlare.olf_fFactor3);
  const FLOAT afGlare[4] = {20, 0.3f, 1, 0.8f};
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_FLOAT_EQ(LensFlare_WhiteGlowStar.lft_afGlare[i], afGlare[i]);
    EXPECT_FLOAT_EQ(LensFlare_WhiteGlowStarNoGlare.lft_afGlare[i], 0.0f);
  }
  // Nothing selects it, yet it is filled.
  EXPECT_EQ(LensFlare_WhiteBubble.lft_ctFlares, 1);

  // More lights of the class load nothing again.
  COneLensFlare *polfBefore = lftBlue.lft_aolfFlares;
  StartLight(nullptr);
  EXPECT_EQ(lftBlue.lft_aolfFlares, polfBefore);

  // Ending the classes empties the flare types. lftBlue still refers to a valid global, but the
  // array behind polfBefore is gone and must not be read from here on.
  _pClassLibrary->ReleaseClasses();
  const CLensFlareType *aplft[] = {&LensFlare_Standard, &LensFlare_StandardReflections, &LensFlare_BlueStarBlueReflections,
                                   &LensFlare_Power, &LensFlare_Flare12, &LensFlare_WhiteGlowFar, &LensFlare_WhiteBubble};
  for (const CLensFlareType *plft : aplft) {
    EXPECT_EQ(plft->lft_ctFlares, 0);
    EXPECT_EQ(plft->lft_aolfFlares, nullptr);
  }
  // Freeing types that are already empty must leave them empty.
  FreeLensFlareTypes();
  EXPECT_EQ(LensFlare_Standard.lft_ctFlares, 0);
}

TEST_F(WorldLight, LensFlareSelectionFollowsTheProperty) {
  // One row for each selectable flare, in the order of the enumeration. No flare gives a null
  // pointer, not an empty type.
  const struct { LensFlareType e; const CLensFlareType *plft; } aCases[] = {
      {LFT_NONE, nullptr},
      {LFT_STANDARD, &LensFlare_Standard},
      {LFT_STANDARD_REFLECTIONS, &LensFlare_StandardReflections},
      {LFT_YELLOW_STAR_RED_RING, &LensFlare_YellowStarRedRing},
      {LFT_WHITE_GLOW_STAR_RED_RING, &LensFlare_WhiteGlowStarRedRing},
      {LFT_WHITE_GLOW_STAR, &LensFlare_WhiteGlowStar},
      {LFT_WHITE_STAR_RED_RING_STREAKS, &LensFlare_WhiteStarRedRingStreaks},
      {LFT_WHITE_STAR_RED_REFLECTIONS, &LensFlare_WhiteStarRedReflections},
      {LFT_BLUE_STAR_BLUE_REFLECTIONS, &LensFlare_BlueStarBlueReflections},
      {LFT_PV_SPACE_SHIP_WINDOW_FLARE, &LensFlare_SpaceShipWindow},
      {LFT_YELLOW_STAR_RED_RING_FAR, &LensFlare_YellowStarRedRingFar},
      {LFT_WHITE_GLOW_FAR, &LensFlare_WhiteGlowFar},
      {LFT_WHITE_GLOW_STAR_NG, &LensFlare_WhiteGlowStarNoGlare},
  };
  for (const auto &c : aCases) {
    CLight *pen = MakeLight();
    pen->m_eLensFlare = c.e;
    pen->Initialize();
    EXPECT_EQ(pen->GetLightSource()->ls_plftLensFlare, c.plft) << (int)c.e;
  }
  // Index 9 counts from LFT_NONE as 0 and matches the ship window's row in the table above.
  EXPECT_STREQ(LensFlareType_values[9].epev_strName, "Pyramid valley space ship window flare");
}

TEST_F(WorldLight, AFlareTextureThatCannotBeLoadedStopsTheFillingThere) {
  // The filling is called directly here, without a light, so that the exception reaches the test.
  _pAssets->MarkMissing(CTFileName("Textures\\Effects\\Flares\\07\\BlueGlow.tex"));
  EXPECT_THROW(SetupLensFlareTypes(), CEngineError);
  // The types are filled one after another. Those before the missing texture are complete, the one
  // that needs it has at least its first flare, and the later ones are untouched.
  EXPECT_EQ(LensFlare_WhiteStarRedReflections.lft_ctFlares, 12);
  EXPECT_EQ(LensFlare_BlueStarBlueReflections.lft_aolfFlares[0].olf_toTexture.GetName(),
            "Textures\\Effects\\Flares\\07\\BlueStarManyStreaks.tex");
  EXPECT_EQ(LensFlare_Power.lft_ctFlares, 0);
  EXPECT_EQ(LensFlare_WhiteGlowFar.lft_ctFlares, 0);
  // The exception leaves the types partly filled, so they have to be freed by hand. Without this
  // the globals would carry over into later tests.
  FreeLensFlareTypes();
  EXPECT_EQ(LensFlare_BlueStarBlueReflections.lft_aolfFlares, nullptr);
}

// ---- blend controller

class BlendController : public EngineTest {
protected:
  // Null until WithController has run. It has to be set again after NewWorld, since the controller
  // it points to belongs to the earlier world.
  CWorldSettingsController *m_pwsc = nullptr;

  // The viewer carries the link to the settings controller and is started after that link is set.
  // MakeBlend passes no controller on, so a blend controller has to find it through the world.
  void WithController() {
    m_pwsc = static_cast<CWorldSettingsController *>(Create("Classes\\WorldSettingsController.ecl"));
    m_pwsc->Initialize();
    auto *penViewer = static_cast<CBackgroundViewer *>(Create("Classes\\BackgroundViewer.ecl"));
    penViewer->m_penWorldSettingsController = m_pwsc;
    penViewer->Initialize();
  }
  CBlendController *MakeBlend(BlendControllerType bct) {
    auto *pen = static_cast<CBlendController *>(Create("Classes\\BlendController.ecl"));
    pen->m_bctBlendType = bct;
    pen->Initialize();
    return pen;
  }
  // Delivers the event when the timer reads tmAt.
  void SendAt(CEntity *pen, const CEntityEvent &ee, TIME tmAt) {
    // Adding 0.5 before the cast rounds to the nearest tick; plain truncation could land one tick
    // early when the division comes out just below a whole number. The clock jumps straight to
    // that tick, without running the ticks in between.
    _pTimer->tm_iTick = (INDEX)(tmAt / CTimer::TickQuantum + 0.5);
    pen->SendEvent(ee);
    m_pwo->RunTicks(1);
  }
  // Takes a copy of the ten times, so it needs the controller to exist. The order matters, because
  // the table in the next test refers to these positions: plate 2, for example, is switched on at
  // index 3 and off at index 4.
  std::vector<FLOAT> Times() const {
    const CWorldSettingsController &w = *m_pwsc;
    return {w.m_tmPlatesAppear, w.m_tmPlate1On, w.m_tmPlate1Off, w.m_tmPlate2On, w.m_tmPlate2Off, w.m_tmPlate3On,
            w.m_tmPlate3Off, w.m_tmPlate4On, w.m_tmPlate4Off, w.m_tmMorphRoomOn};
  }
};

TEST_F(BlendController, ActivationStampsTheTimeIntoTheMatchingFields) {
  // Index into Times() of the field EActivate writes, and of the one EDeactivate writes (-1: none).
  const struct { BlendControllerType bct; int iOn, iOff; } aCases[] = {
      {BCT_NONE, -1, -1},           {BCT_PYRAMID_PLATES, 0, -1},   {BCT_ACTIVATE_PLATE_1, 1, 2},
      {BCT_ACTIVATE_PLATE_2, 3, 4}, {BCT_ACTIVATE_PLATE_3, 5, 6},  {BCT_ACTIVATE_PLATE_4, 7, 8},
      {BCT_PYRAMID_MORPH_ROOM, 9, -1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE((int)c.bct);
    // Each type starts with a new world and a new controller, so no time stamped by the row before
    // is left over.
    NewWorld();
    WithController();
    CBlendController *pen = MakeBlend(c.bct);
    // The expected list starts from the actual values and is changed only where a write is due.
    // Comparing the whole list therefore also shows that the other fields stay as they were, and
    // for BCT_NONE that nothing changes.
    std::vector<FLOAT> atmExpected = Times();
    SendAt(pen, EActivate(), 100);
    if (c.iOn >= 0) atmExpected[c.iOn] = 100;
    // Activation moves the switch-off time far ahead of the clock, so the plate stays on until
    // EDeactivate replaces it with the current time. Plate 1 goes from 100 and 1000000 to 100 and
    // 110.
    if (c.iOff >= 0) atmExpected[c.iOff] = 1000000;
    EXPECT_EQ(Times(), atmExpected);
    SendAt(pen, EDeactivate(), 110);
    if (c.iOff >= 0) atmExpected[c.iOff] = 110;
    EXPECT_EQ(Times(), atmExpected);
    // A new activation restarts the fade-in and switches the plate on for good again.
    SendAt(pen, EActivate(), 120);
    if (c.iOn >= 0) atmExpected[c.iOn] = 120;
    if (c.iOff >= 0) atmExpected[c.iOff] = 1000000;
    EXPECT_EQ(Times(), atmExpected);
    // The blend controller acts on both events yet leaves them marked as not handled.
    EXPECT_FALSE(EventsTo(pen, EActivate::Code).back().bHandled);
    EXPECT_FALSE(EventsTo(pen, EDeactivate::Code).back().bHandled);
  }
}

TEST_F(BlendController, WithoutAControllerNothingHappensAndNothingIsSaid) {
  CBlendController *pen = MakeBlend(BCT_ACTIVATE_PLATE_1);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\BlendController.mdl");
  EXPECT_EQ(pen->GetName(), "Marker");
  EXPECT_TRUE(pen->IsImportant());
  // Whatever was said while starting is dropped, so the check below is about the activation alone.
  _pRecorder->rec_astrWarnings.clear();
  SendAt(pen, EActivate(), 100);
  EXPECT_FALSE(EventsTo(pen, EActivate::Code).back().bHandled);
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  // Seven values, as many as the rows of the activation table above; a new type needs a row there
  // too.
  EXPECT_EQ(BlendControllerType_enum.epet_ctValues, 7);
}

}  // namespace
