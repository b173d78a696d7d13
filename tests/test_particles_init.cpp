// The particle library's start and end: its textures, the maps kept readable, the random tables, and
// the selectors and snapping the renderers share.
#include "Harness.h"
#include <Vorlund/Particles/Particles.h>
#include <cmath>

namespace {

struct TextureEntry {
  CTextureObject *pto;
  const char *strFile;
};
#define TEST_PARTICLE_TEXTURE_ENTRY(name, file) {&name, file},
const TextureEntry _ateTextures[] = {VL_PARTICLE_TEXTURES(TEST_PARTICLE_TEXTURE_ENTRY)};
#undef TEST_PARTICLE_TEXTURE_ENTRY

// The maps the module forces, from its own list.
#define TEST_PARTICLE_FORCED_ENTRY(name) &name,
CTextureObject *const _aptoForced[] = {VL_PARTICLE_FORCED_TEXTURES(TEST_PARTICLE_FORCED_ENTRY)};
#undef TEST_PARTICLE_FORCED_ENTRY

BOOL IsForced(const CTextureObject *pto) {
  for (const CTextureObject *ptoForced : _aptoForced) {
    if (ptoForced == pto) return TRUE;
  }
  return FALSE;
}

class ParticlesInitTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    _pAssets->Clear();
  }
  void TearDown() override {
    CloseParticles();
    _pAssets->Clear();
    EngineTest::TearDown();
  }

  // The tables a fill from the generator's present state gives.
  struct Tables {
    FLOAT afTimes[CT_PARTICLE_RANDOM];
    FLOAT afPositions[CT_PARTICLE_RANDOM][3];
    UBYTE aubColours[CT_PARTICLE_RANDOM][3];
  };
  static Tables Expected(ULONG ulState) {
    const ULONG ulSaved = GetRand15State();
    SetRand15State(ulState);
    Tables t;
    auto r = [] { return (FLOAT)Rand15() / 32767.0f; };
    for (INDEX i = 0; i < CT_PARTICLE_RANDOM; i++) {
      t.afTimes[i] = r() * 10.0f;
      for (INDEX j = 0; j < 3; j++) t.afPositions[i][j] = r() - 0.5f;
      for (INDEX j = 0; j < 3; j++) t.aubColours[i][j] = (UBYTE)(r() * 255.0f);
    }
    SetRand15State(ulSaved);
    return t;
  }
  static void ExpectTables(const Tables &t) {
    for (INDEX i = 0; i < CT_PARTICLE_RANDOM; i++) {
      ASSERT_EQ(ParticleRandomTimes[i], t.afTimes[i]) << i;
      for (INDEX j = 0; j < 3; j++) {
        ASSERT_EQ(ParticleRandomPositions[i][j], t.afPositions[i][j]) << i;
        ASSERT_EQ(ParticleRandomColours[i][j], t.aubColours[i][j]) << i;
      }
    }
  }
};

TEST_F(ParticlesInitTest, LoadsEveryTextureAndKeepsTheMapsReadable) {
  ASSERT_EQ(ARRAYCOUNT(_ateTextures), 95u);
  // Twenty-one gradient and flow maps, from the lava trail's gradient to the fireworks' one.
  ASSERT_EQ(ARRAYCOUNT(_aptoForced), 21u);
  EXPECT_EQ(_aptoForced[0], &texLavaTrailGradient);
  EXPECT_EQ(_aptoForced[20], &texFireworks01Gradient);
  InitParticles();
  for (const TextureEntry &te : _ateTextures) {
    ASSERT_NE(te.pto->GetData(), nullptr) << te.strFile;
    EXPECT_EQ(te.pto->GetName(), te.strFile);
    EXPECT_EQ(te.pto->GetData()->td_ulForced, IsForced(te.pto) ? 0x60u : 0u) << te.strFile;
  }
}

// The data root describes every map the renderers read: none reads as the plain white of a texture
// nobody described, and each changes along the row its renderers walk.
TEST_F(ParticlesInitTest, ForcedMapsReadTheProjectsOwnGradients) {
  InitParticles();
  for (CTextureObject *pto : _aptoForced) {
    const CTextureData *ptd = pto->GetData();
    ASSERT_NE(ptd, nullptr) << pto->GetName().c_str();
    const INDEX iLast = ptd->td_iWidth - 1;
    EXPECT_GE(ptd->td_iWidth, 256) << pto->GetName().c_str();
    EXPECT_NE(ptd->GetTexel(0, 0), 0xFFFFFFFFu) << pto->GetName().c_str();
    EXPECT_NE(ptd->GetTexel(iLast, 0), 0xFFFFFFFFu) << pto->GetName().c_str();
    EXPECT_NE(ptd->GetTexel(0, 0), ptd->GetTexel(iLast, 0)) << pto->GetName().c_str();
  }
  // The smoke, for one, fades out over its life.
  EXPECT_EQ(texChimneySmokeGradient.GetData()->GetTexel(0, 0), 0x606060C0u);
  EXPECT_EQ(texChimneySmokeGradient.GetData()->GetTexel(1023, 0) & 0xFF, 0u);
}

TEST_F(ParticlesInitTest, RandomTablesComeFromTheModuleGeneratorInSevenDrawSteps) {
  const ULONG ulState = GetRand15State();
  const Tables tFirst = Expected(ulState);
  InitParticles();
  ExpectTables(tFirst);
  // Every table stays in its range.
  for (INDEX i = 0; i < CT_PARTICLE_RANDOM; i++) {
    ASSERT_GE(ParticleRandomTimes[i], 0.0f);
    ASSERT_LE(ParticleRandomTimes[i], 10.0f);
    for (INDEX j = 0; j < 3; j++) {
      ASSERT_GE(ParticleRandomPositions[i][j], -0.5f);
      ASSERT_LE(ParticleRandomPositions[i][j], 0.5f);
    }
  }
}

// Every class that uses the library starts it (the world base, then the enemy classes): each start
// loads the files again and draws new tables, and only the last close empties everything. A close
// with no start open releases nothing.
TEST_F(ParticlesInitTest, EachStartLoadsAgainAndTheLastCloseEmptiesAll) {
  InitParticles();
  const Tables tSecond = Expected(GetRand15State());
  const FLOAT fFirst = ParticleRandomTimes[0];
  // A texture the data now gives otherwise is taken as it is now.
  CTextureData tdSmall;
  tdSmall.td_iWidth = 64;
  _pAssets->RegisterTexture(CTFileName("Textures\\Effects\\Particles\\Star01.tex"), tdSmall);
  InitParticles();
  ExpectTables(tSecond);
  EXPECT_NE(ParticleRandomTimes[0], fFirst);
  EXPECT_EQ(texStar01.GetWidth(), 64);
  for (const TextureEntry &te : _ateTextures) {
    ASSERT_NE(te.pto->GetData(), nullptr) << te.strFile;
    EXPECT_EQ(te.pto->GetData()->td_ulForced, IsForced(te.pto) ? 0x60u : 0u) << te.strFile;
  }

  CloseParticles();
  for (const TextureEntry &te : _ateTextures) ASSERT_NE(te.pto->GetData(), nullptr) << te.strFile;
  CloseParticles();
  for (const TextureEntry &te : _ateTextures) {
    EXPECT_EQ(te.pto->GetData(), nullptr) << te.strFile;
    EXPECT_EQ(te.pto->GetWidth(), 0) << te.strFile;
  }
  CloseParticles();
  InitParticles();
  EXPECT_NE(texMeteorTrail.GetData(), nullptr);
  EXPECT_EQ(texStar01.GetWidth(), 64);
  // The close above that found no start open took nothing from this one.
  CloseParticles();
  EXPECT_EQ(texMeteorTrail.GetData(), nullptr);
}

// A missing texture ends the game naming it; nothing is forced and the tables stay as they were.
TEST_F(ParticlesInitTest, MissingTextureIsFatal) {
  struct Case {
    const char *strFile;
  } const acCases[] = {
    {"Textures\\Effects\\Particles\\Romboid.tex"},       // the first
    {"TexturesMP\\Effects\\Particles\\Fire.tex"},        // after a map that gets forced
    {"TexturesMP\\Effects\\Particles\\MeteorTrail.tex"},  // the last
  };
  for (const Case &c : acCases) {
    _pAssets->Clear();
    _pAssets->MarkMissing(CTFileName(c.strFile));
    ParticleRandomTimes[3] = -1.0f;
    CTString strError;
    try {
      InitParticles();
      ADD_FAILURE() << c.strFile << " did not stop the start";
    } catch (const CFatalError &err) {
      strError = err.strError;
    }
    EXPECT_TRUE(strError.HasPrefix("KRENAL.dll Unable to obtain texture: ")) << strError.c_str();
    EXPECT_NE(strError.FindSubstr(c.strFile), -1) << strError.c_str();
    EXPECT_EQ(ParticleRandomTimes[3], -1.0f) << c.strFile;
    for (CTextureObject *pto : _aptoForced) {
      if (pto->GetData() != nullptr) {
        EXPECT_EQ(pto->GetData()->td_ulForced, 0u) << c.strFile;
      }
    }
  }
}

TEST_F(ParticlesInitTest, TextureSelectors) {
  InitParticles();
  struct Case {
    INDEX iValue;
    CTextureObject *pto;  // none: nothing prepared
    INDEX iBlend, iBlendGlow;
  } const acCases[] = {
    {1, &texItemStar01, 1, 3},  {4, &texItemStar04, 1, 3},  {8, &texItemStar08, 1, 3},
    {9, &texBoubble01, 1, 3},   {10, &texBoubble02, 1, 3},  {11, &texBoubble03, 0, 0},
    {12, &texBoubble03, 0, 0},  {13, &texSand, 0, 0},       {14, &texWater, 0, 0},
    {15, &texLava, 0, 0},       {0, nullptr, 0, 0},         {16, nullptr, 0, 0},
  };
  for (const Case &c : acCases) {
    for (BOOL bGlow : {FALSE, TRUE}) {
      _pRecorder->Clear();
      if (bGlow) SetupParticleTextureGlow((ParticleTexture)c.iValue);
      else SetupParticleTexture((ParticleTexture)c.iValue);
      const std::vector<CRecordedCall> &ac = _pRecorder->rec_acParticles;
      ASSERT_EQ(ac.size(), c.pto != nullptr ? 2u : 1u) << c.iValue;
      if (c.pto != nullptr) {
        EXPECT_EQ(ac[0].strCall, "Particle_PrepareTexture");
        EXPECT_EQ(ac[0].strText, c.pto->GetName()) << c.iValue;
        EXPECT_EQ(ac[0].afArgs, (std::vector<FLOAT>{(FLOAT)(bGlow ? c.iBlendGlow : c.iBlend)})) << c.iValue;
      }
      EXPECT_EQ(ac.back().strCall, "Particle_SetTexturePart");
      EXPECT_EQ(ac.back().afArgs, (std::vector<FLOAT>{512, 512, 0, 0})) << c.iValue;
    }
  }
}

TEST(ParticlesSnapToGrid, NearestMultipleHalfGoesUp) {
  struct Case {
    FLOAT fValue, fStep, fResult;
  } const acCases[] = {
    {2.5f, 1, 3}, {-2.5f, 1, -2}, {0.74f, 0.5f, 0.5f}, {0.76f, 0.5f, 1.0f}, {-0.2f, 1, 0}, {7, 2, 8},
  };
  for (const Case &c : acCases) {
    FLOAT f = c.fValue;
    SnapToGrid(f, c.fStep);
    EXPECT_FLOAT_EQ(f, c.fResult) << c.fValue << " by " << c.fStep;
  }
}

}  // namespace
