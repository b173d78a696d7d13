// The emitter's renderers and its copy: each renderer draws the live records below the used count where
// they are between their last two steps, the staff clamping its gradient window, the fireworks running
// through their row twice and wrapping (also before a birth), the blow growing and fading with a cell and
// hue by its birth time (hours into a game, and for an empty slot, too); a copy takes every allocated
// record byte for byte, onto itself as well, and a source without storage leaves none.
#include "EmiterChecks.h"
#include "ParticleHarness.h"
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/Emiter.h>
#include <cstring>

namespace {

constexpr char TWISTER_GRADIENT[] = "TexturesMP\\Effects\\Particles\\TwisterGradient.tex";
constexpr char STAFF_GRADIENT[] = "TexturesMP\\Effects\\Particles\\SummonerStaffGradient.tex";
constexpr char FIREWORKS_GRADIENT[] = "TexturesMP\\Effects\\Particles\\Fireworks01Gradient.tex";
constexpr INDEX CT_FIREWORKS_ROWS = 4;

// Rows of texels all different, so that a colour tells its column and row.
CTextureData Rows(INDEX iWidth, INDEX ctRows) {
  CTextureData td;
  td.td_iWidth = iWidth;
  td.td_iHeight = ctRows;
  for (INDEX v = 0; v < ctRows; v++) {
    std::vector<COLOR> acol;
    for (INDEX u = 0; u < iWidth; u++) {
      acol.push_back(RGBAToColor((UBYTE)(u & 0xFF), (UBYTE)(v * 40 + (u >> 8)), (UBYTE)(255 - (u & 0xFF)),
                                 (UBYTE)((u >> 2) ^ 0x5A)));
    }
    td.td_aRows.emplace_back(v, acol);
  }
  return td;
}

using Renderer = void (*)(CEmiter &);
struct Kind {
  const char *strName;
  Renderer pfnRender;
  const CTextureObject *pto;
  ParticleBlendType pbt;
};
const Kind _aKinds[] = {
    {.strName = "blow", .pfnRender = &Particles_AirElementalBlow, .pto = &texTwister, .pbt = PBT_BLEND},
    {.strName = "staff", .pfnRender = &Particles_SummonerStaff, .pto = &texItemStar01, .pbt = PBT_ADDALPHA},
    {.strName = "fireworks", .pfnRender = &Particles_Fireworks01, .pto = &texItemStar01, .pbt = PBT_ADDALPHA},
};

class EmitterParticlesTest : public ParticleStageTest {
protected:
  CEntity *m_pen = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    _pAssets->RegisterTexture(TWISTER_GRADIENT, Rows(1024, 1));
    _pAssets->RegisterTexture(STAFF_GRADIENT, Rows(256, 1));
    _pAssets->RegisterTexture(FIREWORKS_GRADIENT, Rows(256, CT_FIREWORKS_ROWS));
    InitParticles();
    m_pen = Stage(FLOAT3D(0, 0, 0));
  }
  // Renders at the time with the lerp factor that gives it.
  std::vector<CRecordedCall> Render(Renderer pfn, CEmiter &em) {
    return Draw(m_pen, 1.0f, [&] { pfn(em); });
  }
  static COLOR Texel(const CTextureObject &to, INDEX u, INDEX v = 0) { return to.GetData()->GetTexel(u, v); }
  // A particle that does not move, of that birth, life and stretch.
  static void AddAt(CEmiter &em, const FLOAT3D &v, FLOAT tmBirth, FLOAT tmLife, FLOAT fStretch = 1.0f,
                    COLOR col = 0xFFFFFFFF) {
    em.AddParticle(v, FLOAT3D(0, 0, 0), 0, 0, tmBirth, tmLife, fStretch, col);
  }
  // An emitter of every kind of record: moving, turning, an empty slot, and more than one step of storage.
  static void Fill(CEmiter &em, INDEX ct) {
    em.Initialize(nullptr);
    em.em_iType = ET_FIREWORKS01;
    em.em_tmReserved = 7.25f;
    em.em_colMultiply = 0x80FF40C0;
    em.em_iGradientRow = 3;
    for (INDEX i = 0; i < ct; i++) {
      em.AddParticle(FLOAT3D((FLOAT)i, 2, -3), FLOAT3D(0.5f, (FLOAT)i, 0), (FLOAT)i * 3, 90, i == 7 ? -1.0f : 0.05f * i,
                     2, 1.0f + 0.01f * i, 0x10203040u + (COLOR)i);
    }
  }
};

// ---- drawing

// p = last + f (position - last), a the same, f the tick's lerp factor: exactly the last at 0 and the
// current at 1; the size is the stretch (the blow's 1.5 times it at its birth).
TEST_F(EmitterParticlesTest, EachDrawsItsParticlesBetweenTheirLastTwoStepsInOneBatch) {
  for (const Kind &k : _aKinds) {
    SCOPED_TRACE(k.strName);
    CEmiter em;
    em.Initialize(m_pen);
    em.AddParticle(FLOAT3D(1, 2, 3), FLOAT3D(10, 0, -20), 30, 180, 0.0f, 100.0f, 2.0f, 0xFFFFFFFF);
    _pTimer->tm_iTick = 20;
    em.AnimateParticles();
    const CEmittedParticle &ep = em[0];
    for (const FLOAT f : {0.0f, 0.25f, 1.0f}) {
      SCOPED_TRACE(f);
      _pTimer->tm_iTick = 20;
      _pTimer->tm_fLerpFactor = f;
      const std::vector<CRecordedCall> ac = Render(k.pfnRender, em);
      ExpectBatch(ac, *k.pto, k.pbt, 1);
      const std::vector<CRecordedCall> acSquares = Squares(ac);
      ASSERT_EQ(acSquares.size(), 1u);
      const FLOAT3D vExpected = f == 0.0f ? ep.ep_vLastPos : f == 1.0f ? ep.ep_vPos : ep.ep_vLastPos + (ep.ep_vPos - ep.ep_vLastPos) * f;
      const FLOAT aExpected = f == 0.0f ? ep.ep_fLastRot : f == 1.0f ? ep.ep_fRot : ep.ep_fLastRot + (ep.ep_fRot - ep.ep_fLastRot) * f;
      if (f == 0.0f || f == 1.0f) {
        EXPECT_EQ(Position(acSquares[0]), vExpected);
        EXPECT_EQ(acSquares[0].afArgs[4], aExpected);
      } else {
        ExpectNear(Position(acSquares[0]), vExpected, 1e-5f);
        EXPECT_NEAR(acSquares[0].afArgs[4], aExpected, 1e-4f);
      }
      EXPECT_EQ(acSquares[0].afArgs[5], 1.0f);
      EXPECT_NEAR(acSquares[0].afArgs[3], k.pfnRender == &Particles_AirElementalBlow ? 3.0f : 2.0f, 0.1f);
    }
  }
}

// A step that removes a dead record leaves it behind the used count: never visited; an empty slot is
// never drawn.
TEST_F(EmitterParticlesTest, EmptySlotsAndRecordsPastTheUsedCountAreNeverDrawn) {
  for (const Kind &k : _aKinds) {
    SCOPED_TRACE(k.strName);
    CEmiter em;
    em.Initialize(m_pen);
    em.em_vGravity = FLOAT3D(0, 0, 0);
    AddAt(em, FLOAT3D(1, 0, 0), 0.0f, 0.5f);  // dies at the step below
    AddAt(em, FLOAT3D(2, 0, 0), -1.0f, 5.0f);
    AddAt(em, FLOAT3D(3, 0, 0), 0.0f, 5.0f);
    _pTimer->tm_iTick = 20;
    em.AnimateParticles();
    ASSERT_EQ(em.Count(), 2);
    ASSERT_EQ(em[2].ep_vPos, FLOAT3D(3, 0, 0));  // the last one's old place, past the count
    Now(1.02);
    const std::vector<CRecordedCall> ac = Render(k.pfnRender, em);
    ExpectBatch(ac, *k.pto, k.pbt, 1);
    EXPECT_EQ(Position(Squares(ac).at(0)), FLOAT3D(3, 0, 0));
  }
}

// The staff's texel trunc(age / life x 255) within 0 to 255: the first before its birth, the last after
// its life; the size its stretch, the whole texture.
TEST_F(EmitterParticlesTest, TheStaffsColourRunsAlongItsRowOnceAndStaysAtItsEnds) {
  struct Case {
    const char *strName;
    FLOAT fAge;
    INDEX iTexel;
  } const acCases[] = {
      {.strName = "born in the future", .fAge = -0.3f, .iTexel = 0},
      {.strName = "at its birth", .fAge = 0.0f, .iTexel = 0},
      {.strName = "at half its life", .fAge = 1.0f, .iTexel = 127},
      {.strName = "at the end", .fAge = 2.0f, .iTexel = 255},
      {.strName = "long after", .fAge = 9.0f, .iTexel = 255},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    CEmiter em;
    em.Initialize(m_pen);
    const FLOAT tmNow = Now(14.5);
    AddAt(em, FLOAT3D(0, 1, 0), tmNow - c.fAge, 2.0f, 0.75f);
    const std::vector<CRecordedCall> ac = Render(&Particles_SummonerStaff, em);
    ExpectBatch(ac, texItemStar01, PBT_ADDALPHA, 1);
    EXPECT_EQ(Calls(ac, "Particle_SetTexturePart").at(0).afArgs, (std::vector<FLOAT>{512, 512, 0, 0}));
    const CRecordedCall cSquare = Squares(ac).at(0);
    EXPECT_EQ(cSquare.ulColor, Texel(texSummonerStaffGradient, c.iTexel));
    EXPECT_EQ(cSquare.afArgs[3], 0.75f);
  }
}

// The fireworks' texel trunc(2 age / life x 255) mod 255 of the emitter's row (wrapping over the map's
// rows), tinted by the particle's colour and the emitter's multiplier. Particles are born up to two ticks
// ahead of the render: before its birth the texel wraps back from the row's end instead of reading before it.
TEST_F(EmitterParticlesTest, TheFireworksRunThroughTheirRowTwiceAndWrapBeforeTheirBirthToo) {
  struct Case {
    const char *strName;
    FLOAT fAge;
    INDEX iGradientRow;
    INDEX iTexel, iRow;
  } const acCases[] = {
      {.strName = "at its birth", .fAge = 0.0f, .iGradientRow = 1, .iTexel = 0, .iRow = 1},
      {.strName = "a quarter", .fAge = 0.5f, .iGradientRow = 1, .iTexel = 127, .iRow = 1},
      {.strName = "half its life", .fAge = 1.0f, .iGradientRow = 2, .iTexel = 0, .iRow = 2},
      {.strName = "three quarters", .fAge = 1.5f, .iGradientRow = 2, .iTexel = 127, .iRow = 2},
      {.strName = "before its birth", .fAge = -0.02f, .iGradientRow = 0, .iTexel = 250, .iRow = 0},
      {.strName = "a row past the map's", .fAge = 0.5f, .iGradientRow = CT_FIREWORKS_ROWS + 3, .iTexel = 127, .iRow = 3},
  };
  // Both tint only the alpha, so that the colour bytes tell the texel.
  const COLOR colOwn = 0xFFFFFF80, colMultiply = 0xFFFFFFC0;
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    CEmiter em;
    em.Initialize(m_pen);
    em.em_iGradientRow = c.iGradientRow;
    em.em_colMultiply = colMultiply;
    const FLOAT tmNow = Now(4.5);
    AddAt(em, FLOAT3D(0, 1, 0), tmNow - c.fAge, 2.0f, 0.5f, colOwn);
    const std::vector<CRecordedCall> ac = Render(&Particles_Fireworks01, em);
    ExpectBatch(ac, texItemStar01, PBT_ADDALPHA, 1);
    const CRecordedCall cSquare = Squares(ac).at(0);
    EXPECT_EQ(cSquare.ulColor,
              MulColors(Texel(texFireworks01Gradient, c.iTexel, c.iRow), MulColors(colOwn, colMultiply)));
    EXPECT_EQ(cSquare.afArgs[3], 0.5f);
  }
}

// A puff grows from 1.5 to 3 times its stretch and takes 0.75 of the ramp's alpha at its age; its hue from
// the ramp by its row's z, the row and the cell (k mod 3) + 1 from k = trunc(birth x 123345), every row in 0
// to 1023: an empty slot's negative birth sets a cell of the three too, and a birth hours into a game whose
// k no INDEX holds takes row 0.
TEST_F(EmitterParticlesTest, TheBlowsPuffsGrowFadeAndTakeTheirCellAndHueByTheirBirth) {
  struct Case {
    const char *strName;
    FLOAT tmNow, tmBirth;
    INDEX iRow;
    FLOAT fSize;
    INDEX iAlphaTexel;  // -1: an empty slot, not drawn
  } const acCases[] = {
      {.strName = "at its birth", .tmNow = 4.5f, .tmBirth = 4.5f, .iRow = 555052 % 1024, .fSize = 1.5f, .iAlphaTexel = 0},
      {.strName = "halfway", .tmNow = 4.5f, .tmBirth = 3.5f, .iRow = 431707 % 1024, .fSize = 2.25f, .iAlphaTexel = 512},
      {.strName = "at its end", .tmNow = 4.5f, .tmBirth = 2.5f, .iRow = 308362 % 1024, .fSize = 3.0f, .iAlphaTexel = 1023},
      {.strName = "long after", .tmNow = 40.5f, .tmBirth = 2.5f, .iRow = 308362 % 1024, .fSize = 3.0f, .iAlphaTexel = 1023},
      {.strName = "hours into a game", .tmNow = 20000.5f, .tmBirth = 20000.0f, .iRow = 0, .fSize = 1.875f, .iAlphaTexel = 256},
      {.strName = "an empty slot", .tmNow = 4.5f, .tmBirth = -0.5f, .iRow = 1024 - 61672 % 1024, .fSize = 0, .iAlphaTexel = -1},
      {.strName = "the usual empty slot", .tmNow = 4.5f, .tmBirth = -1.0f, .iRow = 1024 - 123345 % 1024, .fSize = 0, .iAlphaTexel = -1},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strName);
    CEmiter em;
    em.Initialize(m_pen);
    AddAt(em, FLOAT3D(0, 1, 0), c.tmBirth, 2.0f, 2.0f);
    Now(c.tmNow);
    const std::vector<CRecordedCall> ac = Render(&Particles_AirElementalBlow, em);
    ExpectBatch(ac, texTwister, PBT_BLEND, c.iAlphaTexel < 0 ? 0 : 1);
    const std::vector<CRecordedCall> acParts = Calls(ac, "Particle_SetTexturePart");
    ASSERT_EQ(acParts.size(), 1u);
    EXPECT_EQ(acParts[0].afArgs, (std::vector<FLOAT>{128, 128, (FLOAT)(c.iRow % 3 + 1), 0}));
    if (c.iAlphaTexel < 0) continue;
    const CRecordedCall cSquare = Squares(ac).at(0);
    EXPECT_NEAR(cSquare.afArgs[3], c.fSize * 2.0f, 1e-4f);
    const INDEX iHue = (INDEX)((RandomRow(c.iRow)(3) + 0.5f) * 1024.0f);
    const UBYTE ubAlpha = (UBYTE)(0.75f * (FLOAT)(Texel(texTwisterGradient, c.iAlphaTexel) & 0xFF));
    EXPECT_EQ(cSquare.ulColor, (Texel(texTwisterGradient, iHue) & 0xFFFFFF00u) | ubAlpha);
  }
}

// ---- the copy

// Every field, the used count and each allocated record (those past the used count too) byte for byte,
// into the target's own new storage; the target's old particles are gone. It saves the source's chunk.
TEST_F(EmitterParticlesTest, ACopyTakesEveryFieldAndEveryAllocatedRecordByteForByte) {
  CEmiter emSource;
  Fill(emSource, 300);
  _pTimer->tm_iTick = 50;
  emSource.AnimateParticles();  // the first ones die, leaving records behind the used count
  ASSERT_LT(emSource.Count(), 300);
  CEmiter em;
  Fill(em, 20);
  em.em_iType = ET_SUMMONER_STAFF;
  em = emSource;
  ExpectSameEmiterFields(em, emSource);
  ASSERT_EQ(em.Allocated(), emSource.Allocated());
  EXPECT_NE(&em[0], &emSource[0]);
  EXPECT_EQ(memcmp(&em[0], &emSource[0], (size_t)em.Allocated() * sizeof(CEmittedParticle)), 0);

  CTMemoryStream strm, strmSource;
  em.Write_t(strm);
  emSource.Write_t(strmSource);
  EXPECT_EQ(strm.mstrm_aubData, strmSource.mstrm_aubData);
  // Its own storage: the copy stays as it was while the source changes.
  emSource.AnimateParticles();
  emSource.em_tmStart = 99;
  CTMemoryStream strmAfter;
  em.Write_t(strmAfter);
  EXPECT_EQ(strmAfter.mstrm_aubData, strmSource.mstrm_aubData);
}

// Copied onto itself an emitter keeps every particle (the copy is made before the old storage is freed).
TEST_F(EmitterParticlesTest, AnEmitterCopiedOntoItselfKeepsEveryParticle) {
  CEmiter em, emBefore;
  Fill(em, 40);
  emBefore = em;
  CEmiter &emSame = em;
  em = emSame;
  ASSERT_EQ(em.Count(), 40);
  EXPECT_EQ(em.Allocated(), emBefore.Allocated());
  EXPECT_EQ(memcmp(&em[0], &emBefore[0], 40 * sizeof(CEmittedParticle)), 0);
  Now(1.0);
  ExpectSameCalls(Render(&Particles_Fireworks01, em), Render(&Particles_Fireworks01, emBefore));
}

// A source that never held a particle leaves the target without storage and without particles, its
// fields taken; the target grows again as usual.
TEST_F(EmitterParticlesTest, ASourceWithoutStorageLeavesTheTargetWithoutParticles) {
  CEmiter em;
  Fill(em, 20);
  CEmiter emEmpty;
  emEmpty.em_iType = ET_SUMMONER_STAFF;
  em = emEmpty;
  EXPECT_EQ(em.Count(), 0);
  EXPECT_EQ(em.Allocated(), 0);
  EXPECT_EQ(em.em_iType, ET_SUMMONER_STAFF);
  EXPECT_FALSE(em.em_bActive);
  EXPECT_EQ(em.em_tmStart, -1.0f);
  EXPECT_EQ(em.em_colMultiply, 0xFFFFFFFFu);
  ExpectBatch(Render(&Particles_SummonerStaff, em), texItemStar01, PBT_ADDALPHA, 0);
  AddAt(em, FLOAT3D(0, 0, 0), 0, 1);
  EXPECT_EQ(em.Count(), 1);
  EXPECT_EQ(em.Allocated(), CEmiter::ALLOCATION_STEP);
}

}  // namespace
