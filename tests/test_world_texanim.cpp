// The world base's world-frame hook (texture transformations and blendings from the game time and the
// world settings controller) and the world's console functions.
#include "Harness.h"
#include <Engine/Math/Functions.h>
#include <Engine/Base/StringVar.h>
#include <Engine/Render/Color.h>
#include <Engine/World/Mapping.h>
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/WorldBase.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <cstring>
#include <fstream>
#include <limits>

namespace {

// Opaque grey, where the strength lies in the colour itself. The shading and additive rows are
// expected in this form.
COLOR Grey(UBYTE ub) { return RGBAToColor(ub, ub, ub, 255); }
// White whose strength lies in the alpha. The alpha-blended rows are expected in this form.
COLOR White(UBYTE ub) { return RGBAToColor(255, 255, 255, ub); }

class WorldTexAnim : public EngineTest {
protected:
  CWorldBase *m_pwb = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // Loading this class also fills the world tables, so the blending rows have their modes and
    // start colours before a test begins.
    m_pwb = static_cast<CWorldBase *>(Create("Classes\\WorldBase.ecl"));
    m_pwb->Initialize();
  }

  CTextureTransformation &Transformation(INDEX i) { return m_pwo->GetTables().wt_attTransformations[i]; }
  CTextureBlending &Blending(INDEX i) { return m_pwo->GetTables().wt_atbBlendings[i]; }

  // A controller registered through an active background viewer, with its start-up times.
  CWorldSettingsController *MakeController() {
    auto *pwsc = static_cast<CWorldSettingsController *>(Create("Classes\\WorldSettingsController.ecl"));
    pwsc->Initialize();
    auto *penViewer = static_cast<CBackgroundViewer *>(Create("Classes\\BackgroundViewer.ecl"));
    // The animation reaches the controller through the viewer. A controller that no viewer points
    // to would count as missing.
    penViewer->m_penWorldSettingsController = pwsc;
    penViewer->Initialize();
    return pwsc;
  }

  // The hook at a chosen time, as the engine would call it for a frame between two ticks.
  void AnimateAt(INDEX iTick, FLOAT fLerp = 1.0f) {
    // Sets the clock directly, so a test can jump far ahead or back without running the ticks
    // between. The time is (iTick - 1 + fLerp) * 0.05 s: tick 41 at 0.5 gives 2.025 s, and with
    // the default factor tick 40 gives 2 s. Only the factor is put back afterwards; the tick
    // stays.
    _pTimer->tm_iTick = iTick;
    _pTimer->tm_fLerpFactor = fLerp;
    AnimateWorldTextures(m_pwo.get());
    _pTimer->tm_fLerpFactor = 1.0f;
  }

  // Joins the recorded pieces in order, so the tests don't depend on how the output was split into
  // calls.
  CTString Console() const {
    CTString str;
    for (const CTString &s : _pRecorder->rec_astrConsole) str += s;
    return str;
  }
};

// ---- transformations

TEST_F(WorldTexAnim, EveryTickMovesTheScrollingRowsByTheLerpedTime) {
  m_pwo->RunTicks(40);  // 2 s
  // The speeds double from row to row, starting at 0.125 a second in rows 1 and 37. After 2 s row
  // 1 stands at 0.25, row 7 at 8 * 2 = 16 and row 45 at 32 * 2 = 64. The lower range moves U,
  // entry 4, and the upper one V, entry 5.
  EXPECT_FLOAT_EQ(Transformation(1).tt_afMapping[4], 0.25f);
  EXPECT_FLOAT_EQ(Transformation(7).tt_afMapping[4], 16.0f);
  EXPECT_FLOAT_EQ(Transformation(37).tt_afMapping[5], 0.25f);
  EXPECT_FLOAT_EQ(Transformation(45).tt_afMapping[5], 64.0f);
  // Half-way between ticks 40 and 41 of a frame: 2.025 s.
  AnimateAt(41, 0.5f);
  // Rows 4 and 40 move one unit a second, so their offset is the time itself and shows the half
  // tick directly.
  EXPECT_FLOAT_EQ(Transformation(4).tt_afMapping[4], 2.025f);
  EXPECT_FLOAT_EQ(Transformation(40).tt_afMapping[5], 2.025f);
}

TEST_F(WorldTexAnim, RotationsTurnBothAxesAndRowsNotNamedStayAsTheEngineHoldsThem) {
  // The speed doubles per row from 8 degrees a second: row 17 + n turns at 8 * 2^n, so row 21
  // turns at 128. Rows from 27 on mirror this with a negative sign.
  const struct { INDEX iRow; FLOAT fDegreesPerSecond; } aCases[] = {
      {17, 8}, {21, 128}, {25, 2048}, {27, -8}, {35, -2048}};
  const FLOAT t = 0.5f;
  AnimateAt(10);
  for (const auto &c : aCases) {
    const FLOAT *af = Transformation(c.iRow).tt_afMapping;
    // At tick 10, which is 0.5 s, row 21 has turned 128 * 0.5 = 64 degrees. Sin and Cos take
    // degrees.
    const ANGLE a = c.fDegreesPerSecond * t;
    EXPECT_NEAR(af[0], Cos(a), 1e-5f) << c.iRow;
    EXPECT_NEAR(af[1], Sin(a), 1e-5f) << c.iRow;
    EXPECT_NEAR(af[2], -Sin(a), 1e-5f) << c.iRow;
    EXPECT_NEAR(af[3], Cos(a), 1e-5f) << c.iRow;
    EXPECT_EQ(af[4], 0.0f);
    EXPECT_EQ(af[5], 0.0f);
  }
  // These rows must keep the identity mapping. Rows 26 and 36 are among them: they carry rotation
  // names, but the hook does not turn them.
  for (INDEX iRow : {0, 8, 9, 10, 16, 26, 36, 46}) {
    const FLOAT *af = Transformation(iRow).tt_afMapping;
    const FLOAT afEngine[6] = {1, 0, 0, 1, 0, 0};
    for (INDEX i = 0; i < 6; i++) EXPECT_EQ(af[i], afEngine[i]) << iRow << ":" << i;
  }
}

// Compares the bytes, since == takes 0 and -0 as equal and a NaN as unequal to itself. The tests
// that promise equality to the bit need the stricter form.
bool SameBits(FLOAT a, FLOAT b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// The mapping of a designer's rotations, bit for bit: each axis takes the sine and cosine of its own angle.
TEST(Mappings, EachAxisTurnsByItsOwnAngleToTheBit) {
  // The cases cover equal and different angles for the axes, a stretch of zero, and angles close
  // to the 1228800 degrees that the fastest row reaches after 600 s.
  const struct {
    ANGLE aU, aV;
    FLOAT fUStretch, fVStretch;
  } aCases[] = {
      {30, 30, 1, 1}, {30, -45, 2, 0.5f}, {90, 90, 0, 3}, {1.2e6f, 1.2e6f, 1, 1}, {-1228.8f, 1228.8f, 1, 1},
      // Zeros of both signs.
      {0.0f, -0.0f, 1, 1}, {-0.0f, 0.0f, 1, 1}, {-0.0f, -0.0f, 1, 1},
  };
  for (const auto &c : aCases) {
    CMappingDefinitionUI mdui;
    mdui.mdui_aURotation = c.aU;
    mdui.mdui_aVRotation = c.aV;
    mdui.mdui_fUStretch = c.fUStretch;
    mdui.mdui_fVStretch = c.fVStretch;
    mdui.mdui_fUOffset = 0.25f;
    mdui.mdui_fVOffset = -3;
    FLOAT af[6];
    CMappingDefinition::FromUI(mdui, af);
    // A stretch of zero counts as 1, so the third case expects its U axis undivided.
    const FLOAT fU = c.fUStretch != 0 ? c.fUStretch : 1.0f, fV = c.fVStretch != 0 ? c.fVStretch : 1.0f;
    // For angles 30 and -45 with stretches 2 and 0.5, the U pair is cos 30 / 2 = 0.433 and sin 30
    // / 2 = 0.25, and the V pair is 1.414 twice. Offsets are copied without being divided by the
    // stretch.
    const FLOAT afExpected[6] = {Cos(c.aU) / fU, Sin(c.aU) / fU, -Sin(c.aV) / fV, Cos(c.aV) / fV, 0.25f, -3};
    for (INDEX i = 0; i < 6; i++) EXPECT_TRUE(SameBits(af[i], afExpected[i])) << c.aU << " " << c.aV << " [" << i << "] " << af[i];
  }
}

// Every tick of a long run (past the ten minutes after which time repeats), and frames between ticks: the
// turning rows hold their angles' sines and cosines to the bit.
TEST_F(WorldTexAnim, TheTurningRowsHoldTheirAnglesSinesAndCosinesToTheBitOnEveryTick) {
  INDEX ctWrong = 0;
  // 26000 ticks are 1300 s, so the run crosses the ten-minute repeat twice.
  for (INDEX iTick = 0; iTick <= 26000; iTick++) {
    for (FLOAT fLerp : {1.0f, 0.5f}) {
      // Frames between ticks are sampled at every seventh tick only, which keeps the long loop
      // short.
      if (fLerp != 1.0f && iTick % 7 != 0) continue;
      _pTimer->tm_iTick = iTick;
      _pTimer->tm_fLerpFactor = fLerp;
      // The time is reduced in double precision and only then narrowed to FLOAT. Narrowing first
      // could change the last bits, and the comparison below allows no difference.
      const FLOAT t = (FLOAT)std::fmod(_pTimer->GetLerpedCurrentTick(), 600.0);
      AnimateWorldTextures(m_pwo.get());
      for (INDEX i = 0; i < 9; i++) {
        for (INDEX iSign : {1, -1}) {
          // Shifting 8 by i gives the speeds 8 to 2048 of the nine rows, and the sign picks the
          // range starting at row 17 or at row 27.
          const ANGLE a = t * (FLOAT)(iSign * (8 << i));
          const FLOAT *af = Transformation((iSign > 0 ? 17 : 27) + i).tt_afMapping;
          const BOOL bSame = SameBits(af[0], Cos(a)) && SameBits(af[1], Sin(a)) && SameBits(af[2], -Sin(a)) && SameBits(af[3], Cos(a));
          // The counter goes up for each wrong row, but only the first five are printed, so a
          // general failure does not flood the log. The check after the loop still sees the full
          // count.
          if (!bSame && ctWrong++ < 5) ADD_FAILURE() << "tick " << iTick << " lerp " << fLerp << " row " << (iSign > 0 ? 17 : 27) + i;
        }
      }
    }
  }
  // Put back so that the half-tick factor does not carry over into later use of the shared timer.
  _pTimer->tm_fLerpFactor = 1.0f;
  EXPECT_EQ(ctWrong, 0);
}

TEST_F(WorldTexAnim, WaterRipplesFollowTheirOwnSinesAndCosines) {
  AnimateAt(30);  // 1.5 s
  const FLOAT t = 1.5f;
  // The two axes have their own speeds and sizes. At 1.5 s the U offset of row 11 is sin 33 / 30,
  // about 0.018. Row 13 is divided by 8 and row 15 by nothing.
  EXPECT_NEAR(Transformation(11).tt_afMapping[4], Sin(22 * t) / 30, 1e-6f);
  EXPECT_NEAR(Transformation(11).tt_afMapping[5], Cos(26 * t) / 35, 1e-6f);
  EXPECT_NEAR(Transformation(15).tt_afMapping[4], Sin(15 * t), 1e-6f);
  EXPECT_NEAR(Transformation(15).tt_afMapping[5], Cos(25 * t), 1e-6f);
  EXPECT_NEAR(Transformation(13).tt_afMapping[5], Cos(25 * t) / 8, 1e-6f);
}

TEST_F(WorldTexAnim, TimeRepeatsEveryTenMinutes) {
  // Without the repeat, row 7 would stand at 8 * 600 = 4800 here, and row 25 would have turned
  // 1228800 degrees, which is 120 past a full turn and has a sine of 0.87.
  AnimateAt(12000);  // 600 s
  EXPECT_NEAR(Transformation(7).tt_afMapping[4], 0.0f, 1e-4f);
  EXPECT_NEAR(Transformation(45).tt_afMapping[5], 0.0f, 1e-3f);
  EXPECT_NEAR(Transformation(25).tt_afMapping[1], 0.0f, 1e-3f);
  AnimateAt(12040);  // 602 s looks like 2 s
  EXPECT_NEAR(Transformation(1).tt_afMapping[4], 0.25f, 1e-4f);
}

// ---- pulsating blendings

TEST_F(WorldTexAnim, PulsatingBlendingsAtTheEndsOfTheirPulse) {
  // The pulse runs at 180 degrees a second, so tick 40 (2 s) is at 360 and tick 50 (2.5 s) at 450.
  // Row 7 swings only between half and full: 0.5 * 255 = 127.5 is cut to 127.
  AnimateAt(40);  // F = |sin 360| = 0
  EXPECT_EQ(Blending(4).tb_colMultiply, Grey(0));
  EXPECT_EQ(Blending(5).tb_colMultiply, White(0));
  EXPECT_EQ(Blending(6).tb_colMultiply, Grey(0));
  EXPECT_EQ(Blending(7).tb_colMultiply, White(127));
  AnimateAt(50);  // F = |sin 450| = 1
  EXPECT_EQ(Blending(4).tb_colMultiply, Grey(255));
  EXPECT_EQ(Blending(5).tb_colMultiply, White(255));
  EXPECT_EQ(Blending(6).tb_colMultiply, Grey(255));
  EXPECT_EQ(Blending(7).tb_colMultiply, White(255));
}

TEST_F(WorldTexAnim, WithoutAControllerTheControllerRowsKeepTheirColours) {
  COLOR acol[8];
  // Read before any tick runs, so these are the colours of the set-up. Rows 8 to 15 depend on the
  // controller and must stay put when there is none.
  for (INDEX i = 0; i < 8; i++) acol[i] = Blending(8 + i).tb_colMultiply;
  m_pwo->RunTicks(3);
  for (INDEX i = 0; i < 8; i++) EXPECT_EQ(Blending(8 + i).tb_colMultiply, acol[i]) << 8 + i;
}

// ---- the controller's blendings

TEST_F(WorldTexAnim, SkyBlendAndShadeFollowTheStorm) {
  CWorldSettingsController *pwsc = MakeController();
  // The storm grows as (time - 1) / 10. The end lies far off at 100 s, so fading out plays no part
  // in this test.
  pwsc->m_tmStormBegin = 1.0f;
  pwsc->m_tmStormFadeIn = 10.0f;
  pwsc->m_tmStormFinish = 100.0f;
  pwsc->m_colSkyBlendFrom = 0x00000000;
  pwsc->m_colSkyBlendTo = 0xC8C8C8C8;
  pwsc->m_colSkyShadeFrom = 0xFFFFFFFF;
  pwsc->m_colSkyShadeTo = 0x000000FF;
  m_pwo->RunTicks(20);  // before the storm
  EXPECT_EQ(Blending(8).tb_colMultiply, 0x00000000u);
  EXPECT_EQ(Blending(9).tb_colMultiply, 0xFFFFFFFFu);
  // RunTicks adds to the ticks already run: 20 + 100 = 120 ticks are 6 s, which gives (6 - 1) / 10
  // = 0.5.
  m_pwo->RunTicks(100);  // 6 s: half way into it
  EXPECT_EQ(Blending(8).tb_colMultiply, LerpColor(0x00000000, 0xC8C8C8C8, 0.5f));
  EXPECT_EQ(Blending(9).tb_colMultiply, LerpColor(0xFFFFFFFF, 0x000000FF, 0.5f));
  m_pwo->RunTicks(100);  // 11 s: full storm
  EXPECT_EQ(Blending(8).tb_colMultiply, 0xC8C8C8C8u);
  EXPECT_EQ(Blending(9).tb_colMultiply, 0x000000FFu);
}

TEST_F(WorldTexAnim, AFlashAddsTheLightningFrameToTheShadeAndRestartsItsAnimation) {
  CWorldSettingsController *pwsc = MakeController();
  pwsc->m_colSkyShadeFrom = 0x10203040;
  m_pwo->RunTicks(1);
  EXPECT_EQ(Blending(9).tb_colMultiply, 0x10203040u);  // no flash: the lerp alone
  // The animation object is global, so its start is kept here to be put back below.
  const TIME tmAnimStart = LightningColorAnim.ao_tmAnimStart;

  // The first tick has already reached 0.05 s. The next one ends at 0.1 s, so the hook sees a
  // flash that is 0.05 s old.
  pwsc->m_tmFlashStart = 0.05f;
  pwsc->m_fFlashStrength = 0.5f;
  m_pwo->RunTicks(1);
  // The animation outlives the test's classes, so its start goes back before anything is checked.
  const TIME tmFlashAnimStart = LightningColorAnim.ao_tmAnimStart;
  // The frame has to be read while the flash's start is still in place, since putting the old
  // start back can change which frame is shown.
  const COLOR colFrame = (COLOR)LightningColorAnim.GetFrame();
  LightningColorAnim.ao_tmAnimStart = tmAnimStart;
  EXPECT_FLOAT_EQ((FLOAT)tmFlashAnimStart, 0.05f);
  // 0.05 s into the flash the lightning shows its first frame, white: half of it is added.
  EXPECT_EQ(colFrame, 0xFFFFFFFFu);
  // Half of 0xFF is cut to 0x7F and added to each colour byte: 0x10 becomes 0x8F, 0x20 becomes
  // 0x9F and 0x30 becomes 0xAF. The alpha ends at 0xFF, not at 0x40 + 0x7F.
  EXPECT_EQ(Blending(9).tb_colMultiply, 0x8F9FAFFFu);
}

TEST_F(WorldTexAnim, DefaultControllerTimesShowNoPlatesAndLeaveTheMorphRoom) {
  MakeController();
  // The morph row is not written until its start time is set, so it must keep this colour, whereas
  // the plate rows are actively set to nothing. For row 10, which is alpha-blended, nothing means
  // transparent white; for the additive rows 11 to 14 it means black.
  const COLOR colMorph = Blending(15).tb_colMultiply;
  m_pwo->RunTicks(5);
  EXPECT_EQ(Blending(10).tb_colMultiply, White(0));
  for (INDEX i = 11; i <= 14; i++) EXPECT_EQ(Blending(i).tb_colMultiply, Grey(0)) << i;
  EXPECT_EQ(Blending(15).tb_colMultiply, colMorph);
}

TEST_F(WorldTexAnim, APlateRisesPulsesAndFallsInTwoSeconds) {
  CWorldSettingsController *pwsc = MakeController();
  pwsc->m_tmPlate2On = 100.0f;
  pwsc->m_tmPlate2Off = 110.0f;
  // The value is strength times pulse times 255, cut to a whole number. Strength rises over 2 s,
  // so 101 s gives 0.5 * 0.5 * 255 = 63. At 102.1 s the pulse is sin 72 * 0.5 + 0.5 = 0.976,
  // giving 248. At 110.25 s the fall has used an eighth: 0.875 * 0.5 * 255 = 111.
  const struct { INDEX iTick; COLOR col; } aCases[] = {
      {2000, Grey(0)},    // at its start
      {2020, Grey(63)},   // 101 s: half strength, pulse at its middle
      {2030, Grey(95)},   // 101.5 s: three quarters, pulse at its middle
      {2042, Grey(248)},  // 102.1 s: full strength, pulse at sin 72
      {2105, Grey(127)},  // 105.25 s: full strength, pulse at its middle
      {2205, Grey(111)},  // 110.25 s: falling, seven eighths
      {2220, Grey(63)},   // 111 s: falling, half
      {2240, Grey(0)},    // 112 s: gone
  };
  for (const auto &c : aCases) {
    AnimateAt(c.iTick);
    EXPECT_EQ(Blending(12).tb_colMultiply, c.col) << c.iTick;
  }
}

TEST_F(WorldTexAnim, PlateFunctionsRecolourOnlyAlphaAndAdditiveRows) {
  // Row 20 lies past the 16 named blendings, so its mode can be changed freely without disturbing
  // a row in use.
  CTextureBlending &tb = Blending(20);
  const struct { ULONG ulType; COLOR colExpected; } aCases[] = {
      {0x10, White(255)}, {0x20, Grey(255)}, {0x30, 0x12345678}, {0x00, 0x12345678}};
  _pTimer->tm_iTick = 200;  // 10 s
  for (const auto &c : aCases) {
    tb.tb_ulBlendingType = c.ulType;
    tb.tb_colMultiply = 0x12345678;
    // Switched on at 0 and off far in the future, without a pulse, so at 10 s the plate is at full
    // strength and only the blending mode decides the result.
    PlateBlendColor(m_pwo.get(), 20, 0, 1000000, FALSE);
    EXPECT_EQ(tb.tb_colMultiply, c.colExpected) << c.ulType;
    // Reset so that the second function is judged by its own write and not by what the first one
    // left.
    tb.tb_colMultiply = 0x12345678;
    MorphRoomBlendColor(m_pwo.get(), 20, 0);
    EXPECT_EQ(tb.tb_colMultiply, c.colExpected) << c.ulType;
  }
}

TEST_F(WorldTexAnim, TheMorphRoomPulsesIntoASteadyFullValue) {
  CWorldSettingsController *pwsc = MakeController();
  pwsc->m_tmMorphRoomOn = 50.0f;
  Blending(15).tb_colMultiply = 0x0BADF00D;
  AnimateAt(1000);  // 50 s: not started
  // At the very moment of the start the row is still untouched; a time difference of zero does not
  // count as begun.
  EXPECT_EQ(Blending(15).tb_colMultiply, 0x0BADF00Du);
  AnimateAt(1100);  // 55 s: D = 5, pulse sin(5*90*3 - 90) = sin 1260 = 0 -> 0.5, half way to full
  // The result blends from pulse to full over ten seconds: 0.5 * 0.5 + 0.5 = 0.75, and 0.75 * 255
  // is cut to 191.
  EXPECT_EQ(Blending(15).tb_colMultiply, White(191));
  // Goes back in time after the 55 s check, so the colour must follow from the time alone and not
  // from earlier frames.
  AnimateAt(1040);  // 52 s: D = 2, pulse sin(2*90*1.8 - 90) = sin(234); c = 0.2
  const DOUBLE fPulse = Sin(234.0f) * 0.5 + 0.5;
  // With c = 2 / 10 the pulse still weighs 0.8. It stands near 0.095, so the sum is about 0.276
  // and the alpha 70. The cast cuts the fraction instead of rounding.
  EXPECT_EQ(Blending(15).tb_colMultiply, White((UBYTE)(INDEX)((0.8 * fPulse + 0.2) * 255)));
  // Tick 1200 is 60 s, ten seconds after the start, when the pulse has lost all its weight.
  for (INDEX iTick : {1200, 1300, 5000}) {
    AnimateAt(iTick);
    EXPECT_EQ(Blending(15).tb_colMultiply, White(255)) << iTick;
  }
}

// A save may hold any times and strengths: the colours stay defined.
TEST_F(WorldTexAnim, TimesAndStrengthsFarOutOrNoNumberGiveDefinedColours) {
  CWorldSettingsController *pwsc = MakeController();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // Close to the FLOAT limit of about 3.4e38. The span from -3e38 to 3e38 is 6e38, which no longer
  // fits a FLOAT.
  pwsc->m_tmMorphRoomOn = -3e38f;
  pwsc->m_tmPlate1On = -3e38f;
  pwsc->m_tmPlate1Off = 3e38f;
  pwsc->m_tmFlashStart = 1.0f;
  pwsc->m_fFlashStrength = fNaN;
  AnimateAt(100);
  EXPECT_EQ(Blending(15).tb_colMultiply, White(255));  // a morph begun long ago is steady
  // Comparisons with a NaN are false, so a time like this passes neither a "before" nor an "after"
  // test.
  pwsc->m_tmMorphRoomOn = fNaN;
  pwsc->m_tmPlate2On = fNaN;
  AnimateAt(101);
  CTextureBlending &tb = Blending(20);
  tb.tb_ulBlendingType = 0x10;
  PlateBlendColor(m_pwo.get(), 20, -3e38f, 3e38f, TRUE);
  // Only the colour bytes are compared. The alpha is masked out, as it depends on the pulse at
  // these extreme times.
  EXPECT_EQ(tb.tb_colMultiply & 0xFFFFFF00, 0xFFFFFF00);
}

// ---- console functions

class WorldConsole : public WorldTexAnim {
protected:
  // Fills the probe's properties by name. With bAnswer FALSE the probe gives no statistics,
  // whatever its other values are.
  CEntity *Probe(const char *strKind, INDEX ctCount, FLOAT fValue, INDEX ctAmount = 0, INDEX iScore = 0,
                 BOOL bAnswer = TRUE) {
    CEntity *pen = Create("Classes\\TestStatsProbe.ecl");
    pen->PropertyValue<CTString>(pen->PropertyForName("Kind")) = strKind;
    pen->PropertyValue<INDEX>(pen->PropertyForName("Count")) = ctCount;
    pen->PropertyValue<FLOAT>(pen->PropertyForName("Value")) = fValue;
    pen->PropertyValue<INDEX>(pen->PropertyForName("Amount")) = ctAmount;
    pen->PropertyValue<INDEX>(pen->PropertyForName("Score")) = iScore;
    pen->PropertyValue<BOOL>(pen->PropertyForName("Answer")) = bAnswer;
    return pen;
  }
  // Reads the file anew on each call. A missing file gives an empty list, so the tests check the
  // size or use at() before they rely on a line.
  std::vector<std::string> StatisticsLines() const {
    std::ifstream file(m_pathWrite / "Temp" / "Statistics.txt");
    std::vector<std::string> astr;
    for (std::string str; std::getline(file, str);) astr.push_back(str);
    return astr;
  }
};

// The text must match the output letter for letter, including the spelling "ammount". The name
// column is padded to forty characters.
const char *const strHeader = "name                                    :    count  ammount     health      score";

TEST_F(WorldConsole, StatisticsSumKindsWeightedByTheirCountsIntoTheWritableRoot) {
  // Amount, health and score are multiplied by the count. A count of 0 adds nothing, while the
  // long-named kind with count 2 and health 1.5 gives 3, and its score of 3 gives 6.
  Probe("Grunt", 1, 100, 2, 5);
  Probe("Grunt", 0, 50, 7, 9);  // adds nothing
  Probe("A kind whose name runs on beyond forty characters", 2, 1.5f, 1, 3);
  Probe("Silent", 4, 4, 4, 4, FALSE);
  _pRecorder->Clear();
  _pShell->Execute("MakeWorldStatistics();");
  const std::vector<std::string> astr = StatisticsLines();
  // The header and two kinds. The silent probe gets no line, not even one of zeros.
  ASSERT_EQ(astr.size(), 3u);
  EXPECT_EQ(astr[0], strHeader);
  EXPECT_EQ(astr[1], "Grunt                                   :        1        2        100          5");
  // A name longer than its column is written in full and pushes the numbers to the right.
  EXPECT_EQ(astr[2], "A kind whose name runs on beyond forty characters:        2        2          3          6");
  EXPECT_EQ(Console(), "Dumped to 'Temp\\Statistics.txt'\n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(VL_TEST_DATA_DIR) / "Temp" / "Statistics.txt"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(VL_DATA_DIR) / "Temp" / "Statistics.txt"));

  // The records live for one run only.
  _pShell->Execute("MakeWorldStatistics();");
  // Had the first run's records been kept, the count would now be 2.
  EXPECT_EQ(StatisticsLines()[1], "Grunt                                   :        1        2        100          5");
}

TEST_F(WorldConsole, StatisticsWithoutAnswersGiveTheHeaderAlone) {
  Probe("Silent", 1, 1, 1, 1, FALSE);
  _pShell->Execute("MakeWorldStatistics();");
  const std::vector<std::string> astr = StatisticsLines();
  // Exactly one line shows that the file is still written when no entity answers.
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_EQ(astr[0], strHeader);
}

TEST_F(WorldConsole, AFileThatCannotBeWrittenIsReportedAndTheRecordsAreStillDropped) {
  Probe("Grunt", 1, 10);
  // A plain file called Temp makes it impossible to create anything below that path. The unnamed
  // stream closes at the end of the statement, so the file is in place before the command runs.
  std::ofstream(m_pathWrite / "Temp") << "a file where the folder should be";
  _pRecorder->Clear();
  _pShell->Execute("MakeWorldStatistics();");
  const CTString strConsole = Console();
  // rfind with position 0 finds a match only at the very start, so this checks that the output
  // begins with the error.
  EXPECT_EQ(strConsole.str_String.rfind("Error: ", 0), 0u) << strConsole.c_str();
  EXPECT_EQ(strConsole.str_String.find("Dumped"), std::string::npos);

  std::filesystem::remove(m_pathWrite / "Temp");
  _pShell->Execute("MakeWorldStatistics();");
  // The count is 1 only if the failed run dropped its records as well; otherwise the two runs
  // would add up to 2.
  EXPECT_EQ(StatisticsLines().at(1), "Grunt                                   :        1        0         10          0");
}

TEST_F(WorldConsole, NothingIsWrittenOutsideTheDataRootThroughALink) {
  // A folder beside the data root, not inside it, so whatever turns up there has left the root.
  const std::filesystem::path pathOutside = m_pathWrite.string() + "-outside";
  std::filesystem::create_directories(pathOutside);
  // Two kinds of link are tried: here the folder itself is a link, and below only the file is one.
  // The file link points to a target that does not exist yet, which a write through it would
  // create.
  std::filesystem::create_directory_symlink(pathOutside, m_pathWrite / "Temp");
  std::filesystem::create_directories(m_pathWrite / "Levels");
  std::filesystem::create_symlink(pathOutside / "Test.vis", m_pathWrite / "Levels" / "Test.vis");
  Probe("Grunt", 1, 10);
  _pRecorder->Clear();
  _pShell->Execute("MakeWorldStatistics();");
  // A second way of writing, apart from the statistics, so that both are held to the same limit.
  SaveStringVar(CTFileName("Levels\\Test.vis"), "1");
  const std::string strRoot = m_pathWrite.string();
  EXPECT_EQ(Console(), "Error: Cannot write \"Temp\\Statistics.txt\": a link leads out of the data root \"" + strRoot +
                           "\"\nCannot save variable 'Levels\\Test.vis': Cannot write \"Levels\\Test.vis\": a link leads out "
                           "of the data root \"" + strRoot + "\"\n");
  // One check covers both writes, since both links lead into this folder.
  EXPECT_TRUE(std::filesystem::is_empty(pathOutside));
  std::error_code ec;
  // The error code form does not throw, so trouble in the clean-up cannot fail the test.
  std::filesystem::remove_all(pathOutside, ec);
}

TEST_F(WorldConsole, WithoutACurrentWorldTheFunctionsSaySoAndDoNothing) {
  _pwoCurrentWorld = nullptr;
  _pRecorder->Clear();
  _pShell->Execute("MakeWorldStatistics(); ReoptimizeAllBrushes(); DoLevelSafetyChecks();");
  // The first two functions print a single line and stop. The safety check prints its opening
  // banner before it looks for the world, and without a world there is no closing banner.
  EXPECT_EQ(Console(), "No current world.\nNo current world.\n\n****  BEGIN Level safety checking  ****\n\n"
                       "Error - no current world.\n");
  EXPECT_FALSE(std::filesystem::exists(m_pathWrite / "Temp" / "Statistics.txt"));
  // Makes the world current again, so that whatever follows the test finds it in place.
  m_pwo->MakeCurrent();
}

TEST_F(WorldConsole, ReoptimizingReportsWhenDone) {
  // Drops what was printed so far, since the comparison below is with the whole recorded text.
  _pRecorder->Clear();
  _pShell->Execute("ReoptimizeAllBrushes();");
  EXPECT_EQ(Console(), "All brushes reoptimized.\n");
}

TEST_F(WorldConsole, SafetyChecksListHoldersLeftAsPlacedAndTheMissingController) {
  // This holder has no destruction and must be listed, with its name and a position printed to two
  // decimals.
  CEntity *penBare = Create("Classes\\TestModelHolder2.ecl", CPlacement3D(FLOAT3D(1, 2.5f, -3), ANGLE3D(0, 0, 0)));
  penBare->PropertyValue<CTString>(penBare->PropertyForName("Name")) = "Vase";
  CEntity *penDone = Create("Classes\\TestModelHolder2.ecl");
  penDone->PropertyValue<CEntityPointer>(penDone->PropertyForName("Destruction")) = penBare;
  // Nothing is set on this derived holder either, yet the expected text has no line for it.
  Create("Classes\\TestModelHolder2Derived.ecl");
  Create("Classes\\TestSoundHolder.ecl", CPlacement3D(FLOAT3D(0, 0, 10), ANGLE3D(0, 0, 0)));
  // Has a sound of its own, so only the sound holder above may be reported.
  CEntity *penSet = Create("Classes\\TestSoundHolder.ecl");
  penSet->PropertyValue<CTFileName>(penSet->PropertyForName("Sound")) = CTFileName("Sounds\\Wind.wav");

  const CTString strBody =
      "\n****  BEGIN Level safety checking  ****\n\n"
      "STEP 1 - Checking model holders...\n"
      "  model holder 'Vase' at (1.00, 2.50, -3.00) has no destruction\n"
      "STEP 2 - Checking sound holders...\n"
      "  sound holder 'SoundHolder' at (0.00, 0.00, 10.00) has default sound!\n"
      "STEP 3 - Checking other important entities...\n";
  const CTString strMissing =
      "\n  ERROR! World settings controller does not exist (or isn't connected to the background viewer)!\n";
  const CTString strEnd = "\n****  END Level safety checking  ****\n";

  _pRecorder->Clear();
  _pShell->Execute("DoLevelSafetyChecks();");
  EXPECT_EQ(Console(), strBody + strMissing + strEnd);

  // A viewer that points to no controller gives the same error as having no viewer at all.
  auto *penViewer = static_cast<CBackgroundViewer *>(Create("Classes\\BackgroundViewer.ecl"));
  penViewer->Initialize();
  _pRecorder->Clear();
  _pShell->Execute("DoLevelSafetyChecks();");
  EXPECT_EQ(Console(), strBody + strMissing + strEnd);

  // Linked after the viewer has started, so the check must read the pointer at the time of the
  // call. The body stays the same, and only the controller line changes.
  penViewer->m_penWorldSettingsController = Create("Classes\\WorldSettingsController.ecl");
  _pRecorder->Clear();
  _pShell->Execute("DoLevelSafetyChecks();");
  EXPECT_EQ(Console(), strBody + "\n  OK! World settings controller exists!\n" + strEnd);
}

}  // namespace
