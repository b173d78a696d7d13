// The burst a hard hit spills: what each kind draws (texture, size, spin, shares of power and gravity),
// how the blood setting hides blood, greens it, reddens it or makes flowers of it, the two halves of a
// Feather burst and that it spills no blood where blood is off, the fades of Plasma and Air, a sprite
// past its life, the weight of the distance, and start times no INDEX holds.
#include "ParticleHarness.h"
#include "ReferenceHSV.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/EffectCalls.h>

namespace {

const FLOATaabbox3D _boxOwner(FLOAT3D(-1, 0, -1), FLOAT3D(1, 2, 1));
const FLOAT _fBox = std::sqrt(12.0f) * 0.1f + 0.8f;
const FLOAT3D _vSource(1, 2, 3);
const FLOAT3D _vGDir(0, -1, 0);
constexpr FLOAT GA = 30;
const FLOAT3D _vSpill(0, 0.5f, -2);
// Not 0, so that every row the burst reads has its own base: frames from 100, directions from 123,
// jitters from 50, colours from 10.
constexpr FLOAT TM_START = 1.0f;
constexpr FLOAT POWER = 1.5f;
constexpr COLOR WHITE = 0xFFFFFFFF;

class BloodSprayParticlesTest : public ParticleStageTest {
protected:
  CEntity *m_pen = nullptr;
  void SetUp() override {
    ParticleStageTest::SetUp();
    m_pen = Stage(FLOAT3D(0, 0, 0));
    Blood(2);
  }
  static void Blood(INDEX iSetting) { _pNetwork->SetSessionINDEX(SP_BLOOD, iSetting); }
  // The burst of a kind at the mip factor, its sprites of the default arguments unless given.
  std::vector<CRecordedCall> Burst(SprayParticlesType spt, FLOAT fMip = 4.0f, COLOR col = WHITE,
                                   FLOAT tmStart = TM_START, FLOAT fPower = POWER) {
    return Draw(m_pen, fMip, [&] {
      Particles_BloodSpray(spt, _vSource, _vGDir, GA, _boxOwner, _vSpill, tmStart, fPower, col);
    });
  }
  static std::vector<CRecordedCall> Batches(const std::vector<CRecordedCall> &ac) {
    return Calls(ac, "Particle_PrepareTexture");
  }
  // The random component the colour of sprite i reads, and its colour byte c.
  static FLOAT3D ColourRow(INDEX i) { return RandomRow(i + 10); }
  static UBYTE C(INDEX i) { return (UBYTE)(INDEX)(ColourRow(i)(1) * 64 + 128); }
  static FLOAT Jitter(INDEX i) { return RandomRow(i + 50)(2) * 0.5f + 1; }
  // The fade of a sprite of that power at an age past its full fifth of a second.
  static FLOAT Fade(FLOAT fPower, FLOAT fAge) {
    const FLOAT fLife = fPower + 0.6f;
    return std::max((fLife - fAge) / (fLife - 0.2f), 0.0f);
  }
};

// ---- what each kind draws

struct KindCase {
  const char *strName;
  SprayParticlesType spt;
  const CTextureObject *pto = nullptr;  // none: nothing is drawn
  FLOAT fPowerShare = 1, fGravityShare = 1, fSizeShare = 1, fSpin = 0, fExtraSpeed = 0;
};

const KindCase _akcKinds[] = {
  {.strName = "None", .spt = SPT_NONE},
  {.strName = "Blood", .spt = SPT_BLOOD, .pto = &texBlood03},
  {.strName = "Bones", .spt = SPT_BONES, .pto = &texBonesSpill01, .fSizeShare = 1 / 1.5f},
  {.strName = "Stones", .spt = SPT_STONES, .pto = &texStonesSpill01, .fPowerShare = 3, .fSizeShare = 0.1f,
   .fSpin = 200},
  {.strName = "Wood", .spt = SPT_WOOD, .pto = &texWoodSpill01, .fPowerShare = 6, .fGravityShare = 3,
   .fSizeShare = 0.15f, .fSpin = 300},
  {.strName = "Slime", .spt = SPT_SLIME, .pto = &texBlood03},
  {.strName = "LavaStones", .spt = SPT_LAVA_STONES, .pto = &texLavaSpill01, .fPowerShare = 3,
   .fSizeShare = 1 / 12.0f, .fSpin = 200},
  {.strName = "ElectricitySparks", .spt = SPT_ELECTRICITY_SPARKS, .pto = &texMetalSpill, .fSizeShare = 1 / 32.0f,
   .fSpin = 200},
  {.strName = "BeastProjectile", .spt = SPT_BEAST_PROJECTILE_SPRAY, .pto = &texBeastProjectileSpill,
   .fPowerShare = 3, .fSizeShare = 1 / 12.0f, .fSpin = 200},
  {.strName = "SmallLavaStones", .spt = SPT_SMALL_LAVA_STONES, .pto = &texLavaSpill01, .fPowerShare = 0.75f,
   .fSizeShare = 1 / 12.0f, .fSpin = 200},
  {.strName = "Air", .spt = SPT_AIRSPOUTS, .pto = &texAirSpray},
  {.strName = "ElectricityWithoutBlood", .spt = SPT_ELECTRICITY_SPARKS_NO_BLOOD},
  {.strName = "Plasma", .spt = SPT_PLASMA, .pto = &texPlasmaProjectileSpill, .fPowerShare = 2},
  {.strName = "Goo", .spt = SPT_GOO, .pto = &texBlood03},
  {.strName = "Tree", .spt = SPT_TREE01, .pto = &texWoodSpill01, .fGravityShare = 4, .fSizeShare = 0.2f,
   .fSpin = 1000, .fExtraSpeed = 20},
  {.strName = "ColoredStone", .spt = SPT_COLOREDSTONE, .pto = &texStonesSpill01, .fPowerShare = 2,
   .fGravityShare = 2, .fSizeShare = 0.05f, .fSpin = 50},
  {.strName = "NoKind", .spt = (SprayParticlesType)17},
};

class BloodSprayKinds : public BloodSprayParticlesTest, public ::testing::WithParamInterface<KindCase> {};
INSTANTIATE_TEST_SUITE_P(All, BloodSprayKinds, ::testing::ValuesIn(_akcKinds),
                         [](const ::testing::TestParamInfo<KindCase> &info) { return std::string(info.param.strName); });

// Sixteen squares of the kind's texture, each of its frame of eight, its size, spin and flight from the
// kind's shares; a kind without a row opens no batch.
TEST_P(BloodSprayKinds, DrawsSixteenSpritesOfItsTextureSizeSpinAndFlight) {
  const KindCase &k = GetParam();
  const FLOAT fAge = Now(TM_START + 0.15) - TM_START;
  const std::vector<CRecordedCall> ac = Burst(k.spt);
  if (k.pto == nullptr) {
    EXPECT_TRUE(ac.empty());
    return;
  }
  ExpectBatch(ac, *k.pto, PBT_BLEND, 16);
  const std::vector<CRecordedCall> acParts = Calls(ac, "Particle_SetTexturePart");
  const std::vector<CRecordedCall> acSquares = Squares(ac);
  ASSERT_EQ(acParts.size(), 16u);
  ASSERT_EQ(acSquares.size(), 16u);
  const FLOAT fPower = POWER * k.fPowerShare, fLife = fPower + 0.6f;
  FLOAT fExtra = k.fExtraSpeed;
  for (INDEX i = 0; i < 16; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(acParts[(size_t)i].afArgs, (std::vector<FLOAT>{256, 256, (FLOAT)((100 + i) % 8), 0}));
    fExtra += 0.5f * RandomRow(i + 16)(1);
    const CRecordedCall &c = acSquares[(size_t)i];
    // Full size between 0.1 and 0.2 s at the mip factor 4.
    EXPECT_NEAR(c.afArgs[3], 0.25f * fPower * _fBox * k.fSizeShare * Jitter(i), 1e-5f);
    EXPECT_NEAR(c.afArgs[4], fAge * k.fSpin, 1e-3f);
    EXPECT_EQ(c.afArgs[5], 1.0f);
    const FLOAT3D vR = RandomRow(123 + i);
    FLOAT3D vDir(1.75f * vR(1), vR(2) + 1, 1.75f * vR(3));
    vDir = vDir / vDir.Length() * _vSpill.Length();
    const FLOAT fSpeed = fPower + (fLife - fAge) / fLife + fExtra;
    ExpectNear(Position(c), _vSource + (_vSpill + vDir) * (fSpeed * fAge) +
                                _vGDir * (fAge * fAge * GA * k.fGravityShare / 4), 1e-4f);
  }
}

// ---- the blood setting

// Blood, slime and goo: none below 1; green, red and orange by the setting; flowers in opaque white.
TEST_F(BloodSprayParticlesTest, TheBloodSettingHidesGreensReddensOrMakesFlowersOfBlood) {
  struct Case {
    const char *strWhat;
    SprayParticlesType spt;
    INDEX iBlood;
    const CTextureObject *pto;  // none: nothing at all
    INDEX iRed = 0, iGreen = 0, iBlue = 0;  // -1: the colour byte c; alpha by the age
    BOOL bOpaqueWhite = FALSE;
  } const acCases[] = {
    {.strWhat = "blood off", .spt = SPT_BLOOD, .iBlood = 0, .pto = nullptr},
    {.strWhat = "blood below off", .spt = SPT_BLOOD, .iBlood = -1, .pto = nullptr},
    {.strWhat = "slime off", .spt = SPT_SLIME, .iBlood = 0, .pto = nullptr},
    {.strWhat = "goo off", .spt = SPT_GOO, .iBlood = 0, .pto = nullptr},
    {.strWhat = "green blood", .spt = SPT_BLOOD, .iBlood = 1, .pto = &texBlood03, .iRed = 0, .iGreen = -1, .iBlue = 0},
    {.strWhat = "red blood", .spt = SPT_BLOOD, .iBlood = 2, .pto = &texBlood03, .iRed = -1, .iGreen = 0, .iBlue = 0},
    {.strWhat = "green slime", .spt = SPT_SLIME, .iBlood = 1, .pto = &texBlood03, .iRed = 0, .iGreen = -1, .iBlue = 0},
    {.strWhat = "red blood's slime", .spt = SPT_SLIME, .iBlood = 2, .pto = &texBlood03, .iRed = 0, .iGreen = -1,
     .iBlue = 0},
    {.strWhat = "goo", .spt = SPT_GOO, .iBlood = 1, .pto = &texBlood03, .iRed = -1, .iGreen = 128, .iBlue = 12},
    {.strWhat = "red blood's goo", .spt = SPT_GOO, .iBlood = 2, .pto = &texBlood03, .iRed = -1, .iGreen = 128,
     .iBlue = 12},
    {.strWhat = "flowers", .spt = SPT_BLOOD, .iBlood = 3, .pto = &texFlowers, .bOpaqueWhite = TRUE},
    {.strWhat = "slime flowers", .spt = SPT_SLIME, .iBlood = 3, .pto = &texFlowers, .bOpaqueWhite = TRUE},
    {.strWhat = "goo flowers", .spt = SPT_GOO, .iBlood = 3, .pto = &texFlowers, .bOpaqueWhite = TRUE},
  };
  // Half-way through its fade: the alpha tells a faded sprite from an opaque one.
  const FLOAT fAge = Now(TM_START + 1.0) - TM_START;
  const UBYTE ubAlpha = (UBYTE)(INDEX)(255 * Fade(POWER, fAge));
  ASSERT_GT(ubAlpha, 0);
  ASSERT_LT(ubAlpha, 255);
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    Blood(c.iBlood);
    const std::vector<CRecordedCall> ac = Burst(c.spt);
    if (c.pto == nullptr) {
      EXPECT_TRUE(ac.empty());
      continue;
    }
    ExpectBatch(ac, *c.pto, PBT_BLEND, 16);
    const std::vector<CRecordedCall> acSquares = Squares(ac);
    ASSERT_EQ(acSquares.size(), 16u);
    for (INDEX i : {0, 7, 15}) {
      SCOPED_TRACE(i);
      const auto Byte = [&](INDEX iExpected) { return (UBYTE)(iExpected < 0 ? C(i) : iExpected); };
      const COLOR colExpected = c.bOpaqueWhite ? WHITE : RGBAToColor(Byte(c.iRed), Byte(c.iGreen), Byte(c.iBlue), ubAlpha);
      EXPECT_EQ(acSquares[(size_t)i].ulColor, colExpected) << std::hex << acSquares[(size_t)i].ulColor;
    }
  }
}

// The kinds that are no blood draw alike whatever the setting.
TEST_F(BloodSprayParticlesTest, KindsThatAreNoBloodIgnoreTheSetting) {
  Now(TM_START + 0.5);
  for (SprayParticlesType spt : {SPT_BONES, SPT_STONES, SPT_PLASMA, SPT_AIRSPOUTS}) {
    SCOPED_TRACE((INDEX)spt);
    Blood(2);
    const std::vector<CRecordedCall> acRed = Burst(spt);
    for (INDEX iBlood : {0, 1, 3}) {
      Blood(iBlood);
      ExpectSameCalls(Burst(spt), acRed);
    }
  }
}

// ---- the colours of the other kinds

TEST_F(BloodSprayParticlesTest, EachKindColoursItsSpritesFromItsColourRow) {
  const FLOAT fAge = Now(TM_START + 0.5) - TM_START;
  const auto Alpha = [&](FLOAT fPowerShare) { return (UBYTE)(INDEX)(255 * Fade(POWER * fPowerShare, fAge)); };
  const auto HSV = [](FLOAT fH, FLOAT fS, FLOAT fV) {
    return vl_test::ReferenceHSVToColor((UBYTE)(INDEX)fH, (UBYTE)(INDEX)fS, (UBYTE)((INDEX)fV & 0xFF));
  };
  struct Case {
    const char *strWhat;
    SprayParticlesType spt;
    std::function<COLOR(const FLOAT3D &)> fnColour;  // of the colour row
  } const acCases[] = {
    {"bones", SPT_BONES,
     [&](const FLOAT3D &e) { return HSV(e(1) * 16 + 8, (e(2) + 0.5f) * 64 + 96, e(3) * 64 + 64) | Alpha(1); }},
    {"feathers", SPT_FEATHER, [&](const FLOAT3D &e) { return HSV(e(1) * 16 + 32, 0, e(3) * 192 + 159) | Alpha(2); }},
    // The brightest stones wrap to near black.
    {"stones", SPT_STONES,
     [&](const FLOAT3D &e) { return HSV(e(1) * 16 + 24, (e(2) + 0.5f) * 64 + 32, e(3) * 128 + 196) | Alpha(3); }},
    {"wood", SPT_WOOD,
     [&](const FLOAT3D &e) { return HSV(e(1) * 16 + 16, (e(2) + 0.5f) * 32 + 96, e(3) * 96 + 96) | Alpha(6); }},
    {"tree", SPT_TREE01,
     [&](const FLOAT3D &e) { return HSV(e(1) * 16 + 16, (e(2) + 0.5f) * 32 + 96, e(3) * 96 + 96) | Alpha(1); }},
    {"lava stones", SPT_LAVA_STONES, [&](const FLOAT3D &) { return RGBAToColor(255, 255, 255, Alpha(3)); }},
    {"small lava stones", SPT_SMALL_LAVA_STONES,
     [&](const FLOAT3D &) { return RGBAToColor(255, 255, 255, Alpha(0.75f)); }},
    {"beast", SPT_BEAST_PROJECTILE_SPRAY, [&](const FLOAT3D &) { return RGBAToColor(255, 255, 255, Alpha(3)); }},
    {"sparks", SPT_ELECTRICITY_SPARKS, [&](const FLOAT3D &) { return RGBAToColor(255, 255, 255, Alpha(1)); }},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    const std::vector<CRecordedCall> acSquares = Squares(Burst(c.spt));
    ASSERT_EQ(acSquares.size(), 16u);
    // The feathers are the first eight.
    for (INDEX i : {0, 3, 7}) {
      SCOPED_TRACE(i);
      EXPECT_EQ(acSquares[(size_t)i].ulColor, c.fnColour(ColourRow(i))) << std::hex << acSquares[(size_t)i].ulColor;
    }
  }
}

// The multiplier tints every sprite; a coloured stone takes its hue, saturation and value from it, each
// jittered by its own row.
TEST_F(BloodSprayParticlesTest, TheMultiplierTintsEverySpriteAndColoursAColouredStone) {
  const FLOAT fAge = Now(TM_START + 0.5) - TM_START;
  constexpr COLOR MULTIPLIER = 0x806040FF;
  const std::vector<CRecordedCall> acBones = Squares(Burst(SPT_BONES, 4.0f, MULTIPLIER));
  const std::vector<CRecordedCall> acWhiteBones = Squares(Burst(SPT_BONES));
  ASSERT_EQ(acBones.size(), 16u);
  ASSERT_EQ(acWhiteBones.size(), 16u);
  EXPECT_EQ(acBones[4].ulColor, MulColors(acWhiteBones[4].ulColor, MULTIPLIER));

  const std::vector<CRecordedCall> acStones = Squares(Burst(SPT_COLOREDSTONE, 4.0f, MULTIPLIER));
  ASSERT_EQ(acStones.size(), 16u);
  UBYTE ubH, ubS, ubV;
  ColorToHSV(MULTIPLIER, ubH, ubS, ubV);
  const UBYTE ubAlpha = (UBYTE)(INDEX)(255 * Fade(POWER * 2, fAge));
  for (INDEX i : {0, 9}) {
    SCOPED_TRACE(i);
    const auto Jittered = [](UBYTE ub, FLOAT f) { return (UBYTE)std::clamp<INDEX>(ub + (INDEX)f, 0, 255); };
    const COLOR colOwn = vl_test::ReferenceHSVToColor(Jittered(ubH, RandomRow(i + 6)(1) * 16),
                                                      Jittered(ubS, RandomRow(i + 7)(2) * 64),
                                                      Jittered(ubV, RandomRow(i + 8)(3) * 64)) |
                         ubAlpha;
    EXPECT_EQ(acStones[(size_t)i].ulColor, MulColors(colOwn, MULTIPLIER)) << std::hex << acStones[(size_t)i].ulColor;
  }
}

// ---- the Feather burst

// Eight feathers, then eight sprites of blood at half the power in their own batch, turning as the
// feathers do; with blood off the burst is its feathers alone.
TEST_F(BloodSprayParticlesTest, AFeatherBurstIsEightFeathersThenBloodAndOnlyFeathersWithoutBlood) {
  const FLOAT fAge = Now(TM_START + 0.15) - TM_START;
  struct Case {
    INDEX iBlood;
    const CTextureObject *ptoBlood;  // none: no blood half
  } const acCases[] = {{0, nullptr}, {1, &texBlood03}, {2, &texBlood03}, {3, &texFlowers}};
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.iBlood);
    Blood(c.iBlood);
    const std::vector<CRecordedCall> ac = Burst(SPT_FEATHER);
    const std::vector<CRecordedCall> acBatches = Batches(ac), acFlushes = Calls(ac, "Particle_Flush");
    ASSERT_EQ(acBatches.size(), c.ptoBlood != nullptr ? 2u : 1u);
    ASSERT_EQ(acFlushes.size(), acBatches.size());
    EXPECT_EQ(acBatches[0].strText, CTString(texFeatherSpill01.GetName()));
    EXPECT_EQ(acFlushes[0].afArgs[0], 8.0f);
    const std::vector<CRecordedCall> acSquares = Squares(ac);
    if (c.ptoBlood == nullptr) {
      // Nothing of blood at all, not even in white.
      EXPECT_EQ(acSquares.size(), 8u);
      EXPECT_EQ(ac.back().strCall, CTString("Particle_Flush"));
      continue;
    }
    EXPECT_EQ(acBatches[1].strText, CTString(c.ptoBlood->GetName()));
    EXPECT_EQ(acFlushes[1].afArgs[0], 8.0f);
    ASSERT_EQ(acSquares.size(), 16u);
    // Feathers at twice the power and half the size; blood at the power and its full size.
    EXPECT_NEAR(acSquares[3].afArgs[3], 0.25f * POWER * 2 * _fBox * 0.5f * Jitter(3), 1e-5f);
    EXPECT_NEAR(acSquares[11].afArgs[3], 0.25f * POWER * _fBox * Jitter(11), 1e-5f);
    EXPECT_NEAR(acSquares[11].afArgs[4], fAge * 200, 1e-3f);
    // The frames go on over the two halves.
    EXPECT_EQ(Calls(ac, "Particle_SetTexturePart").at(11).afArgs[2], (FLOAT)((100 + 11) % 8));
    const COLOR colBlood = c.iBlood == 3   ? WHITE
                           : c.iBlood == 2 ? RGBAToColor(C(11), 0, 0, 255)
                                           : RGBAToColor(0, C(11), 0, 255);
    EXPECT_EQ(acSquares[11].ulColor, colBlood) << std::hex << acSquares[11].ulColor;
  }
}

// ---- fades and the end of a life

// Plasma stays opaque white while it shrinks; Air fades at half the alpha of the others; past its life
// (the power plus 0.6 s) a sprite has no size, and no alpha where it fades.
TEST_F(BloodSprayParticlesTest, PlasmaDoesNotFadeAirFadesAtHalfAndASpritePastItsLifeIsNotSeen) {
  struct Case {
    const char *strWhat;
    SprayParticlesType spt;
    FLOAT fPowerShare;
    TIME tmAge;
    BOOL bHalfAlpha, bOpaque;
  } const acCases[] = {
    {.strWhat = "plasma growing", .spt = SPT_PLASMA, .fPowerShare = 2, .tmAge = 0.05, .bHalfAlpha = FALSE, .bOpaque = TRUE},
    {.strWhat = "plasma fading", .spt = SPT_PLASMA, .fPowerShare = 2, .tmAge = 2.0, .bHalfAlpha = FALSE, .bOpaque = TRUE},
    {.strWhat = "plasma past its life", .spt = SPT_PLASMA, .fPowerShare = 2, .tmAge = 3.7, .bHalfAlpha = FALSE,
     .bOpaque = TRUE},
    {.strWhat = "air full", .spt = SPT_AIRSPOUTS, .fPowerShare = 1, .tmAge = 0.15, .bHalfAlpha = TRUE, .bOpaque = FALSE},
    {.strWhat = "air fading", .spt = SPT_AIRSPOUTS, .fPowerShare = 1, .tmAge = 1.0, .bHalfAlpha = TRUE, .bOpaque = FALSE},
    {.strWhat = "air past its life", .spt = SPT_AIRSPOUTS, .fPowerShare = 1, .tmAge = 2.2, .bHalfAlpha = TRUE,
     .bOpaque = FALSE},
    {.strWhat = "blood past its life", .spt = SPT_BLOOD, .fPowerShare = 1, .tmAge = 2.5, .bHalfAlpha = FALSE,
     .bOpaque = FALSE},
    {.strWhat = "long after", .spt = SPT_STONES, .fPowerShare = 3, .tmAge = 30, .bHalfAlpha = FALSE, .bOpaque = FALSE},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    const FLOAT fAge = Now(TM_START + c.tmAge) - TM_START;
    const FLOAT fPower = POWER * c.fPowerShare;
    FLOAT fCurve = 1;
    if (fAge < 0.1f) fCurve = fAge / 0.1f;
    else if (fAge > 0.2f) fCurve = Fade(fPower, fAge);
    const UBYTE ubAlpha = (UBYTE)(INDEX)(255 * (fAge < 0.1f ? 1.0f : fCurve));
    const std::vector<CRecordedCall> acSquares = Squares(Burst(c.spt));
    ASSERT_EQ(acSquares.size(), 16u);
    for (INDEX i : {0, 15}) {
      const CRecordedCall &s = acSquares[(size_t)i];
      EXPECT_NEAR(s.afArgs[3], 0.25f * fPower * _fBox * fCurve * Jitter(i), 1e-5f) << i;
      if (c.bOpaque) {
        EXPECT_EQ(s.ulColor, WHITE) << i;
      } else {
        EXPECT_EQ(Alpha(s), c.bHalfAlpha ? ubAlpha / 2 : ubAlpha) << i;
      }
    }
    if (fAge >= fPower + 0.6f) {
      EXPECT_EQ(acSquares[0].afArgs[3], 0.0f);
    }
  }
}

// ---- the distance

// Full size from a mip factor of 4 on; near the viewer the sprites shrink, to 5 % at 0.2 and nearer.
TEST_F(BloodSprayParticlesTest, TheMipFactorWeighsTheSizeFromFivePercentToFull) {
  Now(TM_START + 0.15);
  struct Case {
    FLOAT fMip, fWeight;
  } const acCases[] = {{0.0f, 0.05f}, {0.1f, 0.05f}, {0.2f, 0.05f}, {1.0f, 0.25f}, {2.0f, 0.5f}, {4.0f, 1.0f}, {9.0f, 1.0f}};
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.fMip);
    const std::vector<CRecordedCall> acSquares = Squares(Burst(SPT_BONES, c.fMip));
    ASSERT_EQ(acSquares.size(), 16u);
    EXPECT_NEAR(acSquares[6].afArgs[3], 0.25f * c.fWeight * POWER * _fBox / 1.5f * Jitter(6), 1e-5f);
  }
}

// ---- long play

// Start times whose products leave what an INDEX holds (hours of play, and beyond) still give rows
// inside the tables; under the sanitizers a conversion out of range stops the run.
TEST_F(BloodSprayParticlesTest, StartTimesNoIndexHoldsStillGiveRowsAndFrames) {
  struct Case {
    const char *strWhat;
    FLOAT tmStart;
    TIME tmNow;
  } const acCases[] = {
    {"some seven months: the directions' base leaves an INDEX", 1.8e7f, 1.8e7 + 0.15},
    {"some ten months: the frames' base too", 2.5e7f, 2.5e7 + 0.15},
    // The clock's ticks cannot reach it: the burst is drawn long before its start.
    {"no time an INDEX holds", 3e9f, 0.15},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    Now(c.tmNow);
    for (SprayParticlesType spt : {SPT_FEATHER, SPT_COLOREDSTONE}) {
      const std::vector<CRecordedCall> ac = Burst(spt, 4.0f, 0x806040FF, c.tmStart);
      EXPECT_EQ(Squares(ac).size(), 16u);
    }
  }
  // The smallest INDEX as the frames' base: frame i of the strip.
  const std::vector<CRecordedCall> acParts = Calls(Burst(SPT_BONES, 4.0f, WHITE, 3e9f), "Particle_SetTexturePart");
  ASSERT_EQ(acParts.size(), 16u);
  EXPECT_EQ(acParts[5].afArgs[2], 5.0f);
}

}  // namespace
