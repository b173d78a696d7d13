// The fog, haze, mirror and gradient markers as the engine reaches them: through the world base's slots
// of a loaded level, and one by one with the designer's values converted when they start.
#include "Harness.h"
#include <Engine/Render/Color.h>
#include <Engine/World/LevelFile.h>
#include <Vorlund/World/FogMarker.h>
#include <Vorlund/World/GradientMarker.h>
#include <Vorlund/World/HazeMarker.h>
#include <Vorlund/World/MirrorMarker.h>
#include <Vorlund/World/WorldBase.h>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// Serves both as an expected result, a density of -log(0) / 10, and as an input, a haze direction
// whose length is no finite number.
constexpr FLOAT fInf = std::numeric_limits<FLOAT>::infinity();

// Gives the tests typed access to entities, a filter over the recorder's calls and a hand on the
// global timer. Markers made here are changed by plain assignment before Initialize() is called,
// because Initialize() is where designer's values are converted and bounded.
class FogMarkers : public EngineTest {
protected:
  // The cast is unchecked: T must be the entity's real class or a base of it. A null result stays
  // null through the cast, so a test that goes on to use the pointer asserts it first where a
  // missing name is likely.
  template <class T> T *Named(const char *strName) { return static_cast<T *>(m_pwo->EntityWithName(strName)); }

  // Does not initialise the entity itself. The caller sets the properties first and then calls
  // Initialize(), otherwise the values under test would come too late for the conversion. The cast
  // is as unchecked as in Named().
  template <class T> T *Make(const char *strClass, const CPlacement3D &pl = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0))) {
    return static_cast<T *>(Create(strClass, pl));
  }

  // The gradient numbers whose shadows were dropped, per world base entity, in call order.
  std::vector<std::pair<ULONG, INDEX>> Uncached() const {
    // Reads everything recorded since the last Clear(), so a test that cares about one action
    // clears the recorder just before it. Order and repeats are kept, which makes a comparison
    // with an expected list strict about both.
    std::vector<std::pair<ULONG, INDEX>> a;
    for (const CRecordedCall &c : _pRecorder->rec_acDraws) {
      if (c.strCall == "UncacheShadowsForGradient") a.push_back({(ULONG)c.afArgs[0], (INDEX)c.afArgs[1]});
    }
    return a;
  }

  // Components count from 1. Angles are compared as plain numbers without wrapping, so 180 and
  // -180 would differ here; tests that reach half a turn compare the absolute value instead.
  static void ExpectSamePlacement(const CPlacement3D &plA, const CPlacement3D &plB) {
    for (int i = 1; i <= 3; i++) {
      EXPECT_NEAR(plA.pl_PositionVector(i), plB.pl_PositionVector(i), 1e-4f) << i;
      EXPECT_NEAR(plA.pl_OrientationAngle(i), plB.pl_OrientationAngle(i), 1e-3f) << i;
    }
  }

  // Lerped time t: the frame lies between the last two ticks.
  static void SetLerpedTime(INDEX iTick, FLOAT fLerp) {
    // The time that results is (iTick - 1 + fLerp) * 0.05 s: tick 41 with factor 0 gives 2 s, and
    // so does tick 40 with factor 1. Only the timer is moved; no world tick runs, so entities keep
    // their placements.
    _pTimer->tm_iTick = iTick;
    _pTimer->tm_fLerpFactor = fLerp;
  }
};

// ---- a level whose world base names every kind

TEST_F(FogMarkers, TheWorldBaseHandsTheEngineWhatItsMarkersComputed) {
  // The names, slot numbers and values expected below rest on this level file, so a change to it
  // has to be carried over here.
  LoadLevel_t(*m_pwo, CTFileName("Levels\\FogMarkers.lvl"));
  auto *pwb = Named<CWorldBase>("Ground");
  ASSERT_NE(pwb, nullptr);

  // Converted density, raised depth, size rounded down to a power of two; the layer's top at y = 12.
  EXPECT_EQ(pwb->GetFogName(0), "Valley mist");
  CFogParameters fp;
  ASSERT_TRUE(pwb->GetFog(0, fp));
  // Exponential law solved for the density that gives opacity 0.95 at distance 10: 1 - exp(-10 d)
  // = 0.95, so d = 2.9957 / 10 = 0.29957.
  EXPECT_NEAR(fp.fp_fDensity, -std::log(0.05f) / 10.0f, 1e-6f);
  EXPECT_EQ(fp.fp_iSizeDistance, 64);
  EXPECT_EQ(fp.fp_iSizeDepth, 16);
  EXPECT_FLOAT_EQ(fp.fp_fTop, 12.0f);
  // The depth was raised to 0.001, so the layer is only that thick. The lower range hangs from the
  // bottom, giving 11.999 - 20 = -8.001, while the upper one stands on the top, giving 12 + 20 =
  // 32.
  EXPECT_FLOAT_EQ(fp.fp_fBottom, 12.0f - 0.001f);
  EXPECT_FLOAT_EQ(fp.fp_fLowest, 12.0f - 0.001f - 20.0f);
  EXPECT_FLOAT_EQ(fp.fp_fHighest, 32.0f);
  EXPECT_EQ(fp.fp_colColor, 0x80A0C0FFu);

  // The upside-down marker kept no designer's name; its layer lies above it.
  EXPECT_EQ(pwb->GetFogName(1), "Fog marker");
  ASSERT_TRUE(pwb->GetFog(1, fp));
  EXPECT_NEAR(fp.fp_vDirection(2), -1.0f, 1e-5f);
  // Heights are measured along the fog's own direction. With that direction pointing down, a world
  // height of 3 reads as -3.
  EXPECT_NEAR(fp.fp_fTop, -3.0f, 1e-5f);

  EXPECT_EQ(pwb->GetHazeName(2), "Horizon");
  CHazeParameters hp;
  // Length 2 on purpose: only the direction may count, so the up colour below still gets exactly
  // full weight.
  FLOAT3D vUp(0, 2, 0);
  ASSERT_TRUE(pwb->GetHaze(2, hp, vUp));
  EXPECT_EQ(hp.hp_ulFlags, (ULONG)CHazeParameters::HPF_VISIBLEFROMOUTSIDE);
  EXPECT_FLOAT_EQ(hp.hp_fFar, 1000.0f);
  // The near distance is held 0.0005 below the far one. At 1000 neighbouring floats lie about
  // 0.00006 apart, so the comparison still tells this value from 1000 itself.
  EXPECT_FLOAT_EQ(hp.hp_fNear, 999.9995f);
  EXPECT_EQ(hp.hp_colColor, AddColors(MulColors(0x40404040, 0xFFFFFFFF), 0x10203040));

  // Mirror numbers 10 and 11 are slots 1 and 2.
  EXPECT_EQ(pwb->GetMirrorName(10), "Gate");
  CMirrorMarker *penGate = Named<CMirrorMarker>("Gate");
  CEntity *penExit = Named<CEntity>("Gate exit");
  CMirrorParameters mp;
  SetLerpedTime(41, 0.0f);  // t = 2 s
  ASSERT_TRUE(pwb->GetMirror(10, mp));
  EXPECT_EQ(mp.mp_iKind, CMirrorParameters::MPT_WARP);
  EXPECT_EQ(mp.mp_penWarpViewer, penExit);
  ExpectSamePlacement(mp.mp_plWarpIn, penGate->GetPlacement());
  // -1 is what a mirror without twirling reports; twirling gives an angle around 90 instead.
  EXPECT_FLOAT_EQ(mp.mp_fWarpAngle, -1.0f);
  // Half a turn may come out as +180 or -180 depending on rounding, and both are the same
  // orientation, hence the absolute value.
  EXPECT_NEAR(std::fabs(mp.mp_plWarpOut.pl_OrientationAngle(3)), 180.0f, 1e-3f);
  EXPECT_FLOAT_EQ(mp.mp_plWarpOut.pl_PositionVector(1), 100.0f);
  CMirrorMarker *penLone = Named<CMirrorMarker>("Lone exit");
  ASSERT_TRUE(pwb->GetMirror(11, mp));
  // Without a target the marker is its own exit: it is the viewer, and the way out equals the way
  // in.
  EXPECT_EQ(mp.mp_penWarpViewer, penLone);
  ExpectSamePlacement(mp.mp_plWarpOut, mp.mp_plWarpIn);

  // Gradient numbers count from 1: slot 3 is gradient 4. The typed height 0 points up by 0.001.
  EXPECT_EQ(pwb->GetGradientName(3), "Dusk");
  CGradientParameters gp;
  ASSERT_TRUE(pwb->GetGradient(4, gp));
  // The marker stands at 4 and its height of 0 became 0.001, so the two ends stay apart: 4 and
  // 4.001.
  EXPECT_FLOAT_EQ(gp.gp_fHeight0, 4.0f);
  EXPECT_FLOAT_EQ(gp.gp_fHeight1, 4.001f);
  EXPECT_EQ(gp.gp_colColor1, 0x000000FFu);
  // Gradient 8 is slot 7, which holds a marker. Gradient 5 is slot 4, which is empty, so the world
  // base answers FALSE for it.
  ASSERT_TRUE(pwb->GetGradient(8, gp));
  EXPECT_FALSE(pwb->GetGradient(5, gp));
  // Starting, the gradient marker had the world base drop both of its gradients; the sky has none.
  const std::vector<std::pair<ULONG, INDEX>> aExpected = {{pwb->en_ulID, 4}, {pwb->en_ulID, 8}};
  // The recorder was not cleared since the load, so this covers the whole start of the level: one
  // further, repeated or reordered call would fail it.
  EXPECT_EQ(Uncached(), aExpected);
}

// A slot naming a marker of the wrong kind is refused by the world base's check: the level warns, naming
// the line, the property and the target, leaves the slot empty and goes on with every other slot.
TEST_F(FogMarkers, AWrongKindInASlotSpoilsNothingElse) {
  LoadLevel_t(*m_pwo, CTFileName("Levels\\FogMarkers.lvl"));
  auto *pwb = Named<CWorldBase>("Ground");
  ASSERT_NE(pwb, nullptr);
  CEntity *penHaze = Named<CEntity>("Horizon");
  // The refused target must leave a null here rather than a haze marker, since GetFog() works
  // through this slot as a fog marker.
  EXPECT_EQ(pwb->m_apenFog[5], nullptr);
  bool bWarned = false;
  // Looks for the one exact line among the warnings, so other warnings from the load do not
  // disturb the test.
  for (const CTString &str : _pRecorder->rec_astrWarnings) {
    const std::string s = str.c_str();
    bWarned = bWarned || s == "Levels\\FogMarkers.lvl:10: property \"Fog 5\" of CWorldBase cannot take CHazeMarker \"Horizon\"; left empty";
  }
  EXPECT_TRUE(bWarned) << "the level names the refused target";
  // The property is identified by its byte offset in the world base, down to the array element.
  // The same haze entity is refused for a fog slot and accepted for a haze slot, so the answer
  // depends on the pair and not on the entity alone.
  EXPECT_FALSE(pwb->IsTargetValid((SLONG)offsetof(CWorldBase, m_apenFog[5]), penHaze));
  EXPECT_TRUE(pwb->IsTargetValid((SLONG)offsetof(CWorldBase, m_apenHaze[2]), penHaze));
  CFogParameters fp;
  // A marked value: if it is still 7 after the call, an empty slot writes nothing into the
  // caller's parameters.
  fp.fp_fDensity = 7.0f;
  pwb->GetFog(5, fp);
  EXPECT_FLOAT_EQ(fp.fp_fDensity, 7.0f);
  EXPECT_TRUE(pwb->GetFog(0, fp));
  m_pwo->RunTicks(3);
  EXPECT_EQ(pwb->GetFogName(0), "Valley mist");
}

TEST_F(FogMarkers, EmptySlotsAndMissingTargets) {
  // "Mirror 0" names an entity that comes later in the text, so names must be resolved after the
  // entities are read and not line by line.
  const char *strLevel =
      "vorlund-level 1\n"
      "entity \"Classes\\WorldBase.ecl\"\n"
      "  \"Name\" = \"Ground\"\n"
      "  \"Fog 0\" = none\n"
      "  \"Mirror 0\" = @\"Exit\"\n"
      "end\n"
      "entity \"Classes\\MirrorMarker.ecl\"\n"
      "  \"Name\" = \"Exit\"\n"
      "  \"Target\" = none\n"
      "end\n";
  ParseLevel_t(*m_pwo, strLevel, "Levels\\Slots.lvl");
  auto *pwb = Named<CWorldBase>("Ground");
  CFogParameters fp;
  EXPECT_FALSE(pwb->GetFog(0, fp));
  // The name an empty slot shows, as distinct from a marker without a designer's name, which shows
  // its class's default such as "Fog marker".
  EXPECT_EQ(pwb->GetFogName(0), "Marker not set");
  CMirrorParameters mp;
  // Mirror numbers are the slot number plus 9, so slot 0 is asked for as 9.
  ASSERT_TRUE(pwb->GetMirror(9, mp));
  EXPECT_EQ(mp.mp_penWarpViewer, Named<CEntity>("Exit"));
  // The editor model tells the two roles apart: a mirror marker without a target shows as an exit,
  // one with a target as an entrance.
  EXPECT_EQ(Named<CEntity>("Exit")->GetModelObject()->mo_fnmModel, "Models\\Editor\\WarpExit.mdl");

  // A name no entity has stops the level before anything of it is made.
  const INDEX ctBefore = m_pwo->EntityCount();
  // The bad target is on the third line of this text, which is where the 3 in the expected message
  // comes from. Adding a line above it changes that number.
  const char *strBroken =
      "vorlund-level 1\n"
      "entity \"Classes\\WorldBase.ecl\"\n"
      "  \"Gradient 0\" = @\"Nowhere\"\n"
      "end\n";
  try {
    ParseLevel_t(*m_pwo, strBroken, "Levels\\Broken.lvl");
    // Without this the test would pass silently when the parser throws nothing.
    ADD_FAILURE() << "no error";
  } catch (const CEngineError &err) {
    EXPECT_NE(std::string(err.what()).find("Levels\\Broken.lvl:3"), std::string::npos) << err.what();
  }
  EXPECT_EQ(m_pwo->EntityCount(), ctBefore);
}

TEST_F(FogMarkers, ConvertedValuesSurviveASaveAndStartNoMoreConversions) {
  LoadLevel_t(*m_pwo, CTFileName("Levels\\FogMarkers.lvl"));
  m_pwo->RunTicks(2);
  // Saved after the markers have started, so the stream holds the converted values and not only
  // the designer's.
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  // Looked up again by name in the new world; a pointer taken before NewWorld() belongs to the old
  // one.
  auto *pwb = Named<CWorldBase>("Ground");
  ASSERT_NE(pwb, nullptr);
  CFogParameters fp;
  ASSERT_TRUE(pwb->GetFog(0, fp));
  EXPECT_NEAR(fp.fp_fDensity, -std::log(0.05f) / 10.0f, 1e-6f);
  EXPECT_EQ(fp.fp_iSizeDistance, 64);
  // This marker got its name when it started, so finding it here shows the filled-in default was
  // saved too.
  EXPECT_EQ(pwb->GetFogName(1), "Fog marker");
}

// ---- fog

TEST_F(FogMarkers, DefaultFogLayerEndsAtTheMarkersHeight) {
  auto *pen = Make<CFogMarker>("Classes\\FogMarker.ecl", CPlacement3D(FLOAT3D(3, 5, -2), ANGLE3D(0, 0, 0)));
  pen->Initialize();
  EXPECT_EQ(pen->GetFogName(), "Fog marker");
  EXPECT_TRUE(pen->IsImportant());
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\Fog.mdl");
  CFogParameters fp;
  pen->GetFog(fp);
  EXPECT_FLOAT_EQ(fp.fp_fDensity, 0.1f);
  EXPECT_FLOAT_EQ(fp.fp_fGraduation, 0.1f);
  EXPECT_EQ(fp.fp_iSizeDistance, 32);
  EXPECT_EQ(fp.fp_iSizeDepth, 16);
  EXPECT_EQ(fp.fp_colColor, 0xFFFFFFFFu);
  EXPECT_EQ(fp.fp_iAttenuationType, 1);
  EXPECT_EQ(fp.fp_iGraduationType, 0);
  EXPECT_FLOAT_EQ(fp.fp_fFar, 100.0f);
  // The ranges stack from the marker's height of 5: depth 10 puts the bottom at -5, 20 more below
  // it gives -25, and 20 above the top gives 25.
  EXPECT_FLOAT_EQ(fp.fp_fLowest, 5.0f - 30.0f);
  EXPECT_FLOAT_EQ(fp.fp_fBottom, 5.0f - 10.0f);
  EXPECT_FLOAT_EQ(fp.fp_fTop, 5.0f);
  EXPECT_FLOAT_EQ(fp.fp_fHighest, 5.0f + 20.0f);
}

// The height is measured along the marker's own up axis.
TEST_F(FogMarkers, FogDirectionIsTheMarkersUpAxis) {
  // The top is the position's projection on the up axis. At (1, 5, 7) the axis +y gives 5, -y
  // gives -5 and +z gives 7. The coordinates differ, so a wrong axis shows at once. Angles are
  // heading, pitch, banking: turning over by pitch or by banking must give the same result.
  const struct { ANGLE3D a; FLOAT3D vUp; FLOAT fTop; } aCases[] = {
      {ANGLE3D(0, 0, 0), FLOAT3D(0, 1, 0), 5.0f},
      {ANGLE3D(0, 0, 180), FLOAT3D(0, -1, 0), -5.0f},
      {ANGLE3D(0, 180, 0), FLOAT3D(0, -1, 0), -5.0f},
      {ANGLE3D(0, 90, 0), FLOAT3D(0, 0, 1), 7.0f},
  };
  for (const auto &c : aCases) {
    auto *pen = Make<CFogMarker>("Classes\\FogMarker.ecl", CPlacement3D(FLOAT3D(1, 5, 7), c.a));
    pen->Initialize();
    CFogParameters fp;
    pen->GetFog(fp);
    for (int i = 1; i <= 3; i++) EXPECT_NEAR(fp.fp_vDirection(i), c.vUp(i), 1e-5f) << c.a(2) << " " << i;
    EXPECT_NEAR(fp.fp_fTop, c.fTop, 1e-4f) << c.a(2);
    EXPECT_NEAR(fp.fp_fBottom, c.fTop - 10.0f, 1e-4f) << c.a(2);
  }
}

TEST_F(FogMarkers, DensityAndGraduationFromAnOpacityAtADistance) {
  // About 2.9957, the exponent at which 5 percent of the light is left.
  const FLOAT fExp95 = -std::log(0.05f);
  // Traced for opacity 0.95 at 10: linear 0.95 / 10 = 0.095, exp 2.9957 / 10 = 0.29957, exp2
  // sqrt(2.9957) / 10 = 0.17308. Opacity 1 takes the logarithm of 0 and keeps the infinite
  // density. Opacity 1.5 takes the logarithm of -0.5, and 0 / 0 has no value either; both are not
  // a number and end at the floor of 0.000001, as do zero and negative typed densities.
  const struct {
    const char *strCase;
    BOOL bDirect; INDEX iType; FLOAT fP, fD, fTyped; FLOAT fDensity;
  } aDensity[] = {
      {.strCase = "linear", .bDirect = FALSE, .iType = FA_LINEAR, .fP = 0.95f, .fD = 10, .fTyped = 0.1f,
       .fDensity = 0.095f},
      {.strCase = "exp", .bDirect = FALSE, .iType = FA_EXP, .fP = 0.95f, .fD = 10, .fTyped = 0.1f,
       .fDensity = fExp95 / 10},
      {.strCase = "exp2", .bDirect = FALSE, .iType = FA_EXP2, .fP = 0.95f, .fD = 10, .fTyped = 0.1f,
       .fDensity = std::sqrt(fExp95) / 10},
      {.strCase = "exp of full opacity", .bDirect = FALSE, .iType = FA_EXP, .fP = 1.0f, .fD = 10, .fTyped = 0.1f,
       .fDensity = fInf},
      {.strCase = "exp above full opacity", .bDirect = FALSE, .iType = FA_EXP, .fP = 1.5f, .fD = 10, .fTyped = 0.1f,
       .fDensity = 0.000001f},
      {.strCase = "exp2 above full opacity", .bDirect = FALSE, .iType = FA_EXP2, .fP = 1.5f, .fD = 10, .fTyped = 0.1f,
       .fDensity = 0.000001f},
      {.strCase = "zero over zero distance", .bDirect = FALSE, .iType = FA_LINEAR, .fP = 0.0f, .fD = 0, .fTyped = 0.1f,
       .fDensity = 0.000001f},
      {.strCase = "unknown law keeps it", .bDirect = FALSE, .iType = 7, .fP = 0.95f, .fD = 10, .fTyped = 0.3f,
       .fDensity = 0.3f},
      {.strCase = "direct ignores the percentage", .bDirect = TRUE, .iType = FA_LINEAR, .fP = 0.95f, .fD = 10,
       .fTyped = 0.3f, .fDensity = 0.3f},
      {.strCase = "direct zero", .bDirect = TRUE, .iType = FA_EXP, .fP = 0.95f, .fD = 10, .fTyped = 0.0f,
       .fDensity = 0.000001f},
      {.strCase = "direct negative", .bDirect = TRUE, .iType = FA_EXP, .fP = 0.95f, .fD = 10, .fTyped = -2.0f,
       .fDensity = 0.000001f},
  };
  for (const auto &c : aDensity) {
    auto *pen = Make<CFogMarker>("Classes\\FogMarker.ecl");
    pen->m_bDensityDirect = c.bDirect;
    // The table holds the law as a number so that it can include 7, which is none of the laws and
    // must leave the typed density alone.
    pen->m_eAttenuationType = (FogAttenuationType)c.iType;
    pen->m_fDensityPercentage = c.fP;
    pen->m_fDensityDistance = c.fD;
    pen->m_fDensity = c.fTyped;
    pen->Initialize();
    CFogParameters fp;
    pen->GetFog(fp);
    // Infinity minus infinity is not a number, so a tolerance cannot compare two infinite values;
    // they are tested by kind.
    if (std::isinf(c.fDensity)) EXPECT_TRUE(std::isinf(fp.fp_fDensity)) << c.strCase;
    else EXPECT_NEAR(fp.fp_fDensity, c.fDensity, 1e-6f) << c.strCase;
    EXPECT_EQ(pen->m_fDensity, fp.fp_fDensity) << c.strCase;  // written back
  }

  // The same formulas as for the density, but a result that is not a number falls back to the
  // typed value here, where the density falls to its floor.
  const struct {
    const char *strCase;
    BOOL bDirect; INDEX iType; FLOAT fP, fD, fGraduation;
  } aGraduation[] = {
      {.strCase = "constant keeps the typed value", .bDirect = FALSE, .iType = FG_CONSTANT, .fP = 0.95f, .fD = 10,
       .fGraduation = 0.4f},
      {.strCase = "linear", .bDirect = FALSE, .iType = FG_LINEAR, .fP = 0.95f, .fD = 10, .fGraduation = 0.095f},
      {.strCase = "exp", .bDirect = FALSE, .iType = FG_EXP, .fP = 0.95f, .fD = 10, .fGraduation = fExp95 / 10},
      {.strCase = "direct", .bDirect = TRUE, .iType = FG_EXP, .fP = 0.95f, .fD = 10, .fGraduation = 0.4f},
      // Not a number would reach the renderer; the typed value stays.
      {.strCase = "zero over zero distance", .bDirect = FALSE, .iType = FG_LINEAR, .fP = 0.0f, .fD = 0,
       .fGraduation = 0.4f},
      {.strCase = "exp above full opacity", .bDirect = FALSE, .iType = FG_EXP, .fP = 1.5f, .fD = 10,
       .fGraduation = 0.4f},
  };
  for (const auto &c : aGraduation) {
    auto *pen = Make<CFogMarker>("Classes\\FogMarker.ecl");
    pen->m_bGraduationDirect = c.bDirect;
    pen->m_eGraduationType = (FogGraduationType2)c.iType;
    pen->m_fGraduationPercentage = c.fP;
    pen->m_fGraduationDistance = c.fD;
    // Differs from both converted results, 0.095 and 0.29957, so a value that was kept cannot be
    // mistaken for one that was computed.
    pen->m_fGraduation = 0.4f;
    pen->Initialize();
    CFogParameters fp;
    pen->GetFog(fp);
    EXPECT_NEAR(fp.fp_fGraduation, c.fGraduation, 1e-6f) << c.strCase;
  }
}

TEST_F(FogMarkers, ZeroAndNegativeSizesAreRaisedToTheirBounds) {
  auto *pen = Make<CFogMarker>("Classes\\FogMarker.ecl", CPlacement3D(FLOAT3D(0, 2, 0), ANGLE3D(0, 0, 0)));
  pen->m_fDepth = 0;
  pen->m_fAbove = -1;
  // Not a number compares false with everything, so a bound written as "if less than the minimum,
  // raise it" would let it through. It must end at the minimum like the zero and the negative
  // value.
  pen->m_fBelow = std::numeric_limits<FLOAT>::quiet_NaN();
  pen->m_fFar = 0;
  pen->m_iSizeDistance = 0;
  pen->m_iSizeDepth = -5;
  pen->Initialize();
  CFogParameters fp;
  pen->GetFog(fp);
  EXPECT_FLOAT_EQ(fp.fp_fFar, 0.001f);
  EXPECT_FLOAT_EQ(fp.fp_fTop, 2.0f);
  EXPECT_FLOAT_EQ(fp.fp_fBottom, 2.0f - 0.001f);
  // Two raised ranges add up: the bottom is 0.001 under the top and the lowest point another 0.001
  // under that, 1.998 in all.
  EXPECT_FLOAT_EQ(fp.fp_fLowest, 2.0f - 0.002f);
  EXPECT_FLOAT_EQ(fp.fp_fHighest, 2.0f + 0.001f);
  EXPECT_EQ(fp.fp_iSizeDistance, 2);
  EXPECT_EQ(fp.fp_iSizeDepth, 2);
}

TEST_F(FogMarkers, TableSizesArePowersOfTwoFrom2To256) {
  // Rounds down, then holds the result within 2 and 256: 100 gives 64, 255 gives 128, 1000 gives
  // 256. INT_MAX is here because doubling a size until it passes that number would overflow;
  // INT_MIN and the small numbers must end at 2.
  const struct { INDEX n, iSize; } aCases[] = {{255, 128}, {256, 256}, {257, 256}, {1000, 256}, {INT_MAX, 256},
                                              {3, 2},     {2, 2},     {1, 2},     {0, 2},       {-5, 2},
                                              {INT_MIN, 2}, {32, 32}, {100, 64}};
  for (const auto &c : aCases) EXPECT_EQ(FogTableSize(c.n), c.iSize) << c.n;
  // The marker applies it to both sizes.
  auto *pen = Make<CFogMarker>("Classes\\FogMarker.ecl");
  pen->m_iSizeDistance = 255;
  pen->m_iSizeDepth = 1000;
  pen->Initialize();
  // Read from the marker's own members: the converted size replaces the designer's number, it is
  // not worked out anew for each query.
  EXPECT_EQ(pen->m_iSizeDistance, 128);
  EXPECT_EQ(pen->m_iSizeDepth, 256);
}

// ---- haze

TEST_F(FogMarkers, HazeColourFollowsTheViewDirection) {
  auto *pen = Make<CHazeMarker>("Classes\\HazeMarker.ecl");
  // The base adds 0x10 to each channel, and up, down, east and west each have a channel of their
  // own, so a colour taken from the wrong side shows in the wrong byte.
  pen->m_colBase = 0x10101010;
  pen->m_colUp = 0x80000000;
  pen->m_colDown = 0x00800000;
  pen->m_colEast = 0x00008000;
  pen->m_colWest = 0x00000080;
  pen->m_colNorth = 0x20202020;
  pen->m_colSouth = 0x40404040;
  pen->Initialize();
  // Weights written as colours: 0xFF in each channel is a full weight, 0x7F is 127 of 255, the
  // half that each of two equal components gets.
  const COLOR colBase = 0x10101010, colFull = 0xFFFFFFFF, colHalf = 0x7F7F7F7F;
  // East is +x, west -x, up +y, down -y, south +z and north -z. Lengths 5, 3 and 2 must weigh like
  // length 1. The expected colours go through the engine's own MulColors and AddColors, so their
  // channel rounding is the same on both sides.
  const struct { FLOAT3D v; COLOR col; } aCases[] = {
      {FLOAT3D(0, 0, 0), colBase},
      {FLOAT3D(0, 1, 0), AddColors(MulColors(0x80000000, colFull), colBase)},
      {FLOAT3D(0, -5, 0), AddColors(MulColors(0x00800000, colFull), colBase)},
      {FLOAT3D(1, 1, 0), AddColors(AddColors(MulColors(0x00008000, colHalf), MulColors(0x80000000, colHalf)), colBase)},
      {FLOAT3D(-3, 0, 0), AddColors(MulColors(0x00000080, colFull), colBase)},
      {FLOAT3D(0, 0, -1), AddColors(MulColors(0x20202020, colFull), colBase)},
      {FLOAT3D(0, 0, 2), AddColors(MulColors(0x40404040, colFull), colBase)},
      // A direction the engine could not normalise weighs nothing.
      {FLOAT3D(fInf, 0, 0), colBase},
  };
  for (const auto &c : aCases) {
    CHazeParameters hp;
    FLOAT3D v = c.v;
    EXPECT_TRUE(pen->GetHaze(0, hp, v));
    EXPECT_EQ(hp.hp_colColor, c.col) << std::hex << c.v(1) << " " << c.v(2) << " " << c.v(3);
  }
  // With the class's colours every direction gives the base colour.
  auto *penDefault = Make<CHazeMarker>("Classes\\HazeMarker.ecl");
  penDefault->Initialize();
  for (const FLOAT3D &v : {FLOAT3D(0, 0, 0), FLOAT3D(1, -2, 3), FLOAT3D(-1, 1, -1)}) {
    CHazeParameters hp;
    penDefault->GetHaze(hp, v);
    EXPECT_EQ(hp.hp_colColor, 0xFFFFFFFFu);
  }
}

TEST_F(FogMarkers, HazeRangeAndSizeAreBoundedAtStart) {
  // The far distance is raised to at least 0.001 first, and the near one is then held between 0
  // and far - 0.0005. Near 1 with far 0 shows the order: far becomes 0.001 and near 0.0005, where
  // bounding against the typed 0 would have made near negative.
  const struct { FLOAT fNear, fFar, fDensity; INDEX iSize; FLOAT fNearOut, fFarOut, fDensityOut; INDEX iSizeOut; } aCases[] = {
      {.fNear = 2000, .fFar = 1000, .fDensity = 0.1f, .iSize = 100, .fNearOut = 999.9995f, .fFarOut = 1000,
       .fDensityOut = 0.1f, .iSizeOut = 64},
      {.fNear = -1, .fFar = 1000, .fDensity = 0.0f, .iSize = 300, .fNearOut = 0, .fFarOut = 1000,
       .fDensityOut = 0.000001f, .iSizeOut = 256},
      {.fNear = 0, .fFar = 0, .fDensity = -4.0f, .iSize = 0, .fNearOut = 0, .fFarOut = 0.001f, .fDensityOut = 0.000001f,
       .iSizeOut = 2},
      {.fNear = 1, .fFar = 0, .fDensity = 0.1f, .iSize = 32, .fNearOut = 0.0005f, .fFarOut = 0.001f,
       .fDensityOut = 0.1f, .iSizeOut = 32},
      {.fNear = 100, .fFar = 1000, .fDensity = 0.1f, .iSize = 32, .fNearOut = 100, .fFarOut = 1000, .fDensityOut = 0.1f,
       .iSizeOut = 32},
  };
  for (const auto &c : aCases) {
    auto *pen = Make<CHazeMarker>("Classes\\HazeMarker.ecl");
    pen->m_fNear = c.fNear;
    pen->m_fFar = c.fFar;
    pen->m_fDensity = c.fDensity;
    pen->m_iSize = c.iSize;
    pen->Initialize();
    CHazeParameters hp;
    // A zero direction is enough, since only range, density and size matter here and the view
    // direction affects the colour alone.
    pen->GetHaze(hp, FLOAT3D(0, 0, 0));
    EXPECT_FLOAT_EQ(hp.hp_fNear, c.fNearOut) << c.fNear << "/" << c.fFar;
    EXPECT_FLOAT_EQ(hp.hp_fFar, c.fFarOut) << c.fNear << "/" << c.fFar;
    EXPECT_FLOAT_EQ(hp.hp_fDensity, c.fDensityOut) << c.fDensity;
    EXPECT_EQ(hp.hp_iSize, c.iSizeOut) << c.iSize;
    EXPECT_EQ(hp.hp_ulFlags, 0u);
    EXPECT_EQ(hp.hp_iAttenuationType, 1);
  }
  auto *pen = Make<CHazeMarker>("Classes\\HazeMarker.ecl");
  pen->Initialize();
  EXPECT_EQ(pen->GetHazeName(), "Haze marker");
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\Haze.mdl");
}

// ---- mirrors

TEST_F(FogMarkers, MirrorExitIsTheTargetsInterpolatedPlacement) {
  auto *penExit = Make<CMarker>("Classes\\Marker.ecl", CPlacement3D(FLOAT3D(10, 0, 0), ANGLE3D(30, 0, 0)));
  auto *pen = Make<CMirrorMarker>("Classes\\MirrorMarker.ecl", CPlacement3D(FLOAT3D(0, 0, -4), ANGLE3D(0, 0, 0)));
  pen->m_penTarget = penExit;
  pen->Initialize();
  EXPECT_EQ(pen->GetMirrorName(), "Mirror marker");
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\WarpEntrance.mdl");
  // The tick settles 10 as the exit's last placement. Moving it to 20 afterwards leaves the two
  // ends between which the lerp factor of 0.5 finds 15.
  m_pwo->RunTicks(1);
  // Halfway between the last tick and this one.
  penExit->SetPlacement(CPlacement3D(FLOAT3D(20, 0, 0), ANGLE3D(30, 0, 0)));
  _pTimer->tm_fLerpFactor = 0.5f;
  CMirrorParameters mp;
  EXPECT_TRUE(pen->GetMirror(0, mp));
  EXPECT_EQ(mp.mp_iKind, CMirrorParameters::MPT_WARP);
  EXPECT_EQ(mp.mp_penWarpViewer, penExit);
  EXPECT_FLOAT_EQ(mp.mp_fWarpAngle, -1.0f);
  ExpectSamePlacement(mp.mp_plWarpOut, CPlacement3D(FLOAT3D(15, 0, 0), ANGLE3D(30, 0, 0)));
  ExpectSamePlacement(mp.mp_plWarpIn, CPlacement3D(FLOAT3D(0, 0, -4), ANGLE3D(0, 0, 0)));

  // A new target is the exit at once; the editor model stays the one chosen at start.
  pen->m_penTarget = nullptr;
  // Initialize() is not called again: the target is read at each query, while the model was picked
  // once at the start.
  pen->GetMirror(mp);
  EXPECT_EQ(mp.mp_penWarpViewer, pen);
  ExpectSamePlacement(mp.mp_plWarpOut, mp.mp_plWarpIn);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\WarpEntrance.mdl");
}

TEST_F(FogMarkers, BankingTurnsOnlyTheExitBySpeedTimesTime) {
  // Banking is speed times lerped time: 90 at 2 s gives 180, 90 at tick 3 (0.1 s) gives 9, -45 at
  // tick 21 (1 s) gives -45. Tick 40 with factor 1 must equal tick 41 with factor 0, or the
  // picture would jump at a tick's edge.
  const struct { FLOAT fSpeed; INDEX iTick; FLOAT fLerp; FLOAT fBanking; } aCases[] = {
      {90, 41, 0.0f, 180}, {90, 40, 1.0f, 180}, {0, 41, 0.0f, 0}, {90, 3, 0.0f, 9}, {-45, 21, 0.0f, -45}};
  auto *penExit = Make<CMarker>("Classes\\Marker.ecl", CPlacement3D(FLOAT3D(5, 0, 0), ANGLE3D(0, 0, 0)));
  auto *pen = Make<CMirrorMarker>("Classes\\MirrorMarker.ecl");
  pen->m_penTarget = penExit;
  pen->m_eRotationType = WR_BANKING;
  pen->Initialize();
  for (const auto &c : aCases) {
    // One marker serves each case, as the speed is read at the query and not fixed by
    // Initialize().
    pen->m_fRotationSpeed = c.fSpeed;
    SetLerpedTime(c.iTick, c.fLerp);
    CMirrorParameters mp;
    pen->GetMirror(mp);
    const FLOAT fBanking = mp.mp_plWarpOut.pl_OrientationAngle(3);
    if (std::fabs(c.fBanking) == 180) EXPECT_NEAR(std::fabs(fBanking), 180.0f, 1e-3f) << c.fSpeed;
    else EXPECT_NEAR(fBanking, c.fBanking, 1e-3f) << c.fSpeed << " " << c.iTick;
    // The entry must stay upright; turning it along with the exit would cancel the effect.
    EXPECT_FLOAT_EQ(mp.mp_plWarpIn.pl_OrientationAngle(3), 0.0f);
    EXPECT_FLOAT_EQ(mp.mp_fWarpAngle, -1.0f);
  }
}

TEST_F(FogMarkers, TwirlingWobblesTheExitAndTheViewAngle) {
  auto *pen = Make<CMirrorMarker>("Classes\\MirrorMarker.ecl");
  pen->m_eRotationType = WR_TWIRLING;
  pen->Initialize();
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\WarpExit.mdl");
  SetLerpedTime(1, 0.0f);  // t = 0
  CMirrorParameters mp;
  pen->GetMirror(mp);
  EXPECT_FLOAT_EQ(mp.mp_fWarpAngle, 90.0f);
  ExpectSamePlacement(mp.mp_plWarpOut, mp.mp_plWarpIn);
  // Both start outside the possible angles, so the first sample replaces them.
  FLOAT fMin = 1000, fMax = -1000;
  BOOL bTurned = FALSE;
  // Samples half way between ticks from 0.025 s to 19.925 s, long enough for the wobble to come
  // near both its ends.
  for (INDEX iTick = 1; iTick < 400; iTick++) {
    SetLerpedTime(iTick, 0.5f);
    pen->GetMirror(mp);
    fMin = std::min(fMin, mp.mp_fWarpAngle);
    fMax = std::max(fMax, mp.mp_fWarpAngle);
    for (int i = 1; i <= 3; i++) {
      EXPECT_LE(std::fabs(mp.mp_plWarpOut.pl_OrientationAngle(i)), 5.0f + 1e-3f);
      // Collected besides the limit above, because an exit that never moved would also stay within
      // 5 degrees.
      bTurned |= std::fabs(mp.mp_plWarpOut.pl_OrientationAngle(i)) > 1.0f;
    }
  }
  // The angle swings 5 around 90. The first two checks keep it inside 85 to 95, the next two
  // demand that it comes within a degree of either end.
  EXPECT_GE(fMin, 85.0f);
  EXPECT_LE(fMax, 95.0f);
  EXPECT_LT(fMin, 86.0f);
  EXPECT_GT(fMax, 94.0f);
  EXPECT_TRUE(bTurned);
}

// ---- gradients

TEST_F(FogMarkers, DefaultGradientRunsDownFromTheMarker) {
  auto *pen = Make<CGradientMarker>("Classes\\GradientMarker.ecl", CPlacement3D(FLOAT3D(2, 6, 1), ANGLE3D(0, 0, 0)));
  pen->Initialize();
  EXPECT_EQ(pen->GetGradientName(), "Gradient marker");
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\GradientMarker.mdl");
  // The marker answers alike for numbers far outside the slots, negative ones included. Matching a
  // number to a slot is the world base's work.
  for (INDEX iGradient : {0, 1, 19, -3, 1000}) {
    CGradientParameters gp;
    EXPECT_TRUE(pen->GetGradient(iGradient, gp)) << iGradient;
    EXPECT_FLOAT_EQ(gp.gp_fHeight0, 6.0f);
    // The default height is -10, so the second end lies below the marker: 6 - 10 = -4.
    EXPECT_FLOAT_EQ(gp.gp_fHeight1, -4.0f);
    EXPECT_TRUE(gp.gp_bDarkLight);
    EXPECT_EQ(gp.gp_colColor0, 0x7F7F7FFFu);
    EXPECT_EQ(gp.gp_colColor1, 0xFFFFFFFFu);
    EXPECT_NEAR(gp.gp_vDirection(2), 1.0f, 1e-6f);
  }
}

TEST_F(FogMarkers, GradientHeightKeepsAwayFromZeroAndKeepsItsSign) {
  // A height nearer to zero than 0.001 is pushed out to it on its own side: 0.0005 gives 0.001 and
  // -0.0005 gives -0.001. Negative zero is not less than zero, so it counts as positive.
  const struct { FLOAT fTyped, fHeight; } aCases[] = {
      {0.0f, 0.001f}, {0.0005f, 0.001f}, {-0.0005f, -0.001f}, {-0.002f, -0.002f}, {0.002f, 0.002f}, {-0.0f, 0.001f}};
  for (const auto &c : aCases) {
    auto *pen = Make<CGradientMarker>("Classes\\GradientMarker.ecl");
    pen->m_fHeight = c.fTyped;
    pen->Initialize();
    CGradientParameters gp;
    pen->GetGradient(1, gp);
    EXPECT_FLOAT_EQ(gp.gp_fHeight1 - gp.gp_fHeight0, c.fHeight) << c.fTyped;
    EXPECT_FLOAT_EQ(pen->m_fHeight, c.fHeight) << c.fTyped;
  }
  auto *pen = Make<CGradientMarker>("Classes\\GradientMarker.ecl");
  pen->m_fHeight = std::numeric_limits<FLOAT>::quiet_NaN();
  CGradientParameters gp;
  // Initialize() is left out here, so the height is still unbounded at the query, and the query
  // must not alter it.
  pen->GetGradient(1, gp);
  EXPECT_TRUE(std::isnan(pen->m_fHeight));
}

// Only the world bases' slots holding the marker are uncached, on every placement change and at its end.
TEST_F(FogMarkers, MovingOrRemovingAGradientMarkerUncachesItsSlots) {
  auto *pwbGround = Make<CWorldBase>("Classes\\WorldBase.ecl");
  auto *pwbCave = Make<CWorldBase>("Classes\\WorldBase.ecl");
  auto *pen = Make<CGradientMarker>("Classes\\GradientMarker.ecl");
  auto *penLoose = Make<CGradientMarker>("Classes\\GradientMarker.ecl");
  // One marker in two slots must cause a call for each of them, while the cave's marker shows that
  // other world bases are left alone. The slots are filled before the world bases start.
  pwbGround->m_apenGradient[3] = pen;
  pwbGround->m_apenGradient[7] = pen;
  pwbCave->m_apenGradient[0] = penLoose;
  pwbGround->Initialize();
  pwbCave->Initialize();
  // Drops what starting the world bases recorded, so the next comparison sees only the move.
  _pRecorder->Clear();

  pen->SetPlacement(CPlacement3D(FLOAT3D(0, 3, 0), ANGLE3D(0, 0, 0)));
  const std::vector<std::pair<ULONG, INDEX>> aGround = {{pwbGround->en_ulID, 4}, {pwbGround->en_ulID, 8}};
  EXPECT_EQ(Uncached(), aGround);
  CGradientParameters gp;
  ASSERT_TRUE(pwbGround->GetGradient(8, gp));
  EXPECT_FLOAT_EQ(gp.gp_fHeight0, 3.0f);

  _pRecorder->Clear();
  auto *penNowhere = Make<CGradientMarker>("Classes\\GradientMarker.ecl");
  penNowhere->Initialize();
  penNowhere->SetPlacement(CPlacement3D(FLOAT3D(0, 9, 0), ANGLE3D(0, 0, 0)));
  // A marker held by no slot causes no calls, either at its start or when moved. The recorder is
  // thereby known to be empty for the next step, which needs no Clear() of its own.
  EXPECT_TRUE(Uncached().empty());

  // Starting a marker uncaches its slots just as moving it does; slot 0 of the cave is gradient 1.
  penLoose->Initialize();
  const std::vector<std::pair<ULONG, INDEX>> aCave = {{pwbCave->en_ulID, 1}};
  EXPECT_EQ(Uncached(), aCave);

  _pRecorder->Clear();
  pen->Destroy();
  // The calls are looked at only after a tick, so they may come with Destroy() itself or with the
  // entity's removal, but each slot must be named once.
  m_pwo->RunTicks(1);
  EXPECT_EQ(Uncached(), aGround);
}

}  // namespace
