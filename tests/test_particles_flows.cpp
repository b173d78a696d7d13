// The sand, water and lava flows: nothing before the start, the streams rising over two seconds after it
// and falling over two after the stop, particles born before the start left out, each stream's particles
// weaker one by one and fading over the last quarter of their cycle, the arc in the holder's own axes
// however it is turned, streams past the random tables' size wrapping round them, and a holder switched
// on by an event pouring its flow.
#include "ParticleHarness.h"
#include <Vorlund/Effects/ParticlesHolder.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <algorithm>
#include <cmath>

namespace {

// What tells the flows apart: the renderer, its textures and its particles' timing and fall.
struct SandFlow {
  static void Draw(CEntity *pen, FLOAT fStretch, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop, INDEX ct) {
    Particles_SandFlow(pen, fStretch, fSize, fSpeed, tmStart, tmStop, ct);
  }
  static constexpr ParticlesHolderType TYPE = PHT_SAND_FLOW;
  static constexpr char TEXTURE[] = "Textures\\Effects\\Particles\\Sand.tex";
  static constexpr char GRADIENT[] = "Models\\Effects\\Heatmaps\\SandFlow01.tex";
  static constexpr INDEX PER_STREAM = 3;
  static constexpr FLOAT SPACING = 0.075f, CYCLE = 1.0f, FALL = -5.0f;
};
struct WaterFlow {
  static void Draw(CEntity *pen, FLOAT fStretch, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop, INDEX ct) {
    Particles_WaterFlow(pen, fStretch, fSize, fSpeed, tmStart, tmStop, ct);
  }
  static constexpr ParticlesHolderType TYPE = PHT_WATER_FLOW;
  static constexpr char TEXTURE[] = "Textures\\Effects\\Particles\\Water.tex";
  static constexpr char GRADIENT[] = "Models\\Effects\\Heatmaps\\WaterFlow01.tex";
  static constexpr INDEX PER_STREAM = 10;
  static constexpr FLOAT SPACING = 0.025f, CYCLE = 1.0f, FALL = -5.0f;
};
struct LavaFlow {
  static void Draw(CEntity *pen, FLOAT fStretch, FLOAT fSize, FLOAT fSpeed, FLOAT tmStart, FLOAT tmStop, INDEX ct) {
    Particles_LavaFlow(pen, fStretch, fSize, fSpeed, tmStart, tmStop, ct);
  }
  static constexpr ParticlesHolderType TYPE = PHT_LAVA_FLOW;
  static constexpr char TEXTURE[] = "Textures\\Effects\\Particles\\Lava.tex";
  static constexpr char GRADIENT[] = "Models\\Effects\\Heatmaps\\LavaFlow01.tex";
  static constexpr INDEX PER_STREAM = 8;
  static constexpr FLOAT SPACING = 0.035f, CYCLE = 1.25f, FALL = -4.0f;
};

constexpr FLOAT TM_START = 20.0f;
constexpr FLOAT TM_NEVER = 1000000.0f;  // a stop that does not come
constexpr FLOAT STRETCH = 1.5f, SIZE = 0.3f, SPEED = 4.0f;
constexpr INDEX COUNT = 32;
constexpr UBYTE MAP_ALPHA = 200;

// A gradient whose every texel tells its column (red its high bits, green its low byte) under one alpha,
// so that a particle's colour gives its progress and its alpha its weight.
CTextureData ColumnMap() {
  CTextureData td;
  td.td_iWidth = 2048;
  td.td_iHeight = 1;
  std::vector<COLOR> acol;
  for (INDEX u = 0; u < 2048; u++) acol.push_back(RGBAToColor((UBYTE)(u >> 8), (UBYTE)(u & 0xFF), 0x55, MAP_ALPHA));
  td.td_aRows = {{0, acol}};
  return td;
}
INDEX ColumnOf(COLOR col) { return (INDEX)(((col >> 24) << 8) | ((col >> 16) & 0xFF)); }

// A particle as drawn: its stream, its place in the stream, and the square.
struct Drawn {
  INDEX dr_iStream;
  INDEX dr_iInStream;
  CRecordedCall dr_c;
};

template <class F> class FlowParticlesTest : public ParticleStageTest {
protected:
  CEntity *m_pen = nullptr;
  const FLOAT3D m_vAt = FLOAT3D(3, 4, -6);
  void SetUp() override {
    EngineTest::SetUp();
    _pAssets->RegisterTexture(F::GRADIENT, ColumnMap());
    InitParticles();
    m_pen = Stage(m_vAt);
  }
  std::vector<CRecordedCall> Flow(FLOAT tmNow, FLOAT tmStart, FLOAT tmStop, INDEX ct = COUNT, CEntity *pen = nullptr) {
    if (pen == nullptr) pen = m_pen;
    Now(tmNow);
    return Draw(pen, 1.0f, [&] { F::Draw(pen, STRETCH, SIZE, SPEED, tmStart, tmStop, ct); });
  }
  // The progress the flow gives a particle of that stream and place now, from its cycle's definition.
  static FLOAT Progress(FLOAT tmNow, INDEX iStream, INDEX iInStream) {
    const FLOAT fCycles = (vl::particles::RandomTime(iStream) * 0.1f + tmNow - (FLOAT)iInStream * F::SPACING) / F::CYCLE;
    return vl::particles::Frac(fCycles);
  }
  // The particles of one batch of the flow's texture, told apart by the progress each must have: a particle
  // left out shifts the ones after it, and shows.
  static std::vector<Drawn> Particles(const std::vector<CRecordedCall> &ac, FLOAT tmNow, INDEX ctStreams) {
    const std::vector<CRecordedCall> acSquares = Squares(ac);
    ExpectBatch(ac, F::TEXTURE, PBT_BLEND, (INDEX)acSquares.size());
    std::vector<Drawn> adr;
    size_t k = 0;
    for (INDEX i = 0; i < ctStreams && k < acSquares.size(); i++) {
      for (INDEX j = 0; j < F::PER_STREAM && k < acSquares.size(); j++) {
        const INDEX iColumn = std::min((INDEX)std::lround(Progress(tmNow, i, j) * 2048.0f), (INDEX)2047);
        if (std::abs(ColumnOf(acSquares[k].ulColor) - iColumn) > 1) continue;
        adr.push_back(Drawn{.dr_iStream = i, .dr_iInStream = j, .dr_c = acSquares[k]});
        k++;
      }
    }
    EXPECT_EQ(k, acSquares.size()) << "every square is a particle of a running stream, in order";
    return adr;
  }
  // A point's offset from the holder in the holder's own axes.
  FLOAT3D Own(const FLOAT3D &v, const CEntity *pen) const {
    const FLOAT3D d = v - pen->GetPlacement().pl_PositionVector;
    return FLOAT3D(d % Axis(pen, 1), d % Axis(pen, 2), d % Axis(pen, 3));
  }
};

using Flows = testing::Types<SandFlow, WaterFlow, LavaFlow>;
TYPED_TEST_SUITE(FlowParticlesTest, Flows);

TYPED_TEST(FlowParticlesTest, BeforeTheStartAnEmptyBatchOpens) {
  using F = TypeParam;
  for (FLOAT tmNow : {TM_START - 5.0f, TM_START - 0.01f, TM_START}) {
    SCOPED_TRACE(tmNow);
    const std::vector<CRecordedCall> ac = this->Flow(tmNow, TM_START, TM_NEVER);
    this->ExpectBatch(ac, F::TEXTURE, PBT_BLEND, 0);
    ASSERT_EQ(ac.size(), 3u);
    EXPECT_EQ(ac[1].afArgs, (std::vector<FLOAT>{512, 512, 0, 0})) << "the whole texture";
  }
  for (INDEX ct : {0, -5}) {
    SCOPED_TRACE(ct);
    EXPECT_TRUE(this->Squares(this->Flow(TM_START + 5.0f, TM_START, TM_NEVER, ct)).empty());
  }
}

// The streams come in over two seconds; a particle whose cycle began before the start is not drawn yet,
// so all of them show only once a whole cycle has run since.
TYPED_TEST(FlowParticlesTest, TheStreamsRiseOverTwoSecondsAfterTheStart) {
  using F = TypeParam;
  const struct {
    FLOAT tmSince;
    INDEX ctStreams;
  } aCases[] = {{0.5f, 8}, {1.0f, 16}, {1.9f, 30}, {2.0f, 32}, {7.3f, 32}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.tmSince);
    const FLOAT tmNow = this->Now(TM_START + c.tmSince);
    const std::vector<Drawn> adr = this->Particles(this->Flow(tmNow, TM_START, TM_NEVER), tmNow, c.ctStreams);
    size_t ctBornSince = 0;
    for (INDEX i = 0; i < c.ctStreams; i++) {
      for (INDEX j = 0; j < F::PER_STREAM; j++) {
        if (tmNow - this->Progress(tmNow, i, j) * F::CYCLE >= TM_START) ctBornSince++;
      }
    }
    EXPECT_EQ(adr.size(), ctBornSince) << "the particles of the running streams born since the start";
    if (c.tmSince >= F::CYCLE) {
      EXPECT_EQ(adr.size(), (size_t)(c.ctStreams * F::PER_STREAM)) << "every particle of every running stream";
    } else {
      EXPECT_LT(adr.size(), (size_t)(c.ctStreams * F::PER_STREAM)) << "the particles born before the start left out";
    }
  }
}

// After the stop the streams go one by one and the flow's reach shrinks with them; two seconds on nothing
// is left.
TYPED_TEST(FlowParticlesTest, AfterTheStopTheStreamsAndTheReachFallOverTwoSeconds) {
  const FLOAT tmStop = TM_START + 10.0f;
  const struct {
    FLOAT tmSince;
    INDEX ctStreams;
    FLOAT fSwitch;
  } aCases[] = {{0.0f, 32, 1.0f}, {0.5f, 24, 0.75f}, {1.0f, 16, 0.5f}, {1.95f, 0, 0.025f}, {2.0f, 0, 0}, {6.0f, 0, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.tmSince);
    const FLOAT tmNow = this->Now(tmStop + c.tmSince);
    const FLOAT fSwitch = std::clamp((tmStop - tmNow) / 2.0f + 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(fSwitch, c.fSwitch, 1e-4f);
    const std::vector<Drawn> adr = this->Particles(this->Flow(tmNow, TM_START, tmStop), tmNow, COUNT);
    EXPECT_EQ(adr.size(), (size_t)(c.ctStreams * TypeParam::PER_STREAM));
    for (const Drawn &dr : adr) {
      const FLOAT p = this->Progress(tmNow, dr.dr_iStream, dr.dr_iInStream);
      const FLOAT3D vR = this->RandomRow(dr.dr_iStream);
      EXPECT_NEAR(this->Own(this->Position(dr.dr_c), this->m_pen)(1), STRETCH * vR(1) * fSwitch + SPEED * fSwitch * p,
                  1e-3f);
    }
  }
}

// A stream's first particle is the brightest, each later one weaker by a step of the full weight, and each
// fades out over the last quarter of its cycle; the colour is the gradient's at its progress.
TYPED_TEST(FlowParticlesTest, EachParticleIsWeakerThanTheOneBeforeAndFadesOverTheLastQuarter) {
  using F = TypeParam;
  INDEX ctFading = 0, ctFull = 0;
  for (FLOAT tmNow : {TM_START + 3.0f, TM_START + 3.4f, TM_START + 3.8f}) {
    tmNow = this->Now(tmNow);
    const std::vector<Drawn> adr = this->Particles(this->Flow(tmNow, TM_START, TM_NEVER), tmNow, COUNT);
    ASSERT_EQ(adr.size(), (size_t)(COUNT * F::PER_STREAM));
    for (const Drawn &dr : adr) {
      const FLOAT p = this->Progress(tmNow, dr.dr_iStream, dr.dr_iInStream);
      const FLOAT fStep = (FLOAT)(F::PER_STREAM - dr.dr_iInStream) / (FLOAT)F::PER_STREAM;
      const FLOAT fFade = p <= 0.75f ? 1.0f : (1.0f - p) * 4.0f;
      (p <= 0.75f ? ctFull : ctFading)++;
      EXPECT_NEAR(this->Alpha(dr.dr_c), MAP_ALPHA * fFade * fStep, 1.0f) << dr.dr_iStream << " " << dr.dr_iInStream;
      EXPECT_EQ(dr.dr_c.ulColor & 0xFF00u, 0x5500u);
      if (p <= 0.75f && dr.dr_iInStream == 0) {
        EXPECT_EQ(this->Alpha(dr.dr_c), MAP_ALPHA);
      }
      if (p <= 0.75f && dr.dr_iInStream == F::PER_STREAM - 1) {
        EXPECT_EQ(this->Alpha(dr.dr_c), (UBYTE)std::lround(MAP_ALPHA / (FLOAT)F::PER_STREAM));
      }
    }
  }
  EXPECT_GT(ctFading, 0) << "some particles in their last quarter";
  EXPECT_GT(ctFull, 0);
}

// The arc lies in the holder's own axes: out along its X, falling along its Y, spread along its Z, the
// same in a turned holder as in one that is not.
TYPED_TEST(FlowParticlesTest, TheArcFollowsTheHoldersOwnAxes) {
  using F = TypeParam;
  for (const ANGLE3D &a : {ANGLE3D(0, 0, 0), ANGLE3D(30, 20, 10), ANGLE3D(180, -90, 45)}) {
    SCOPED_TRACE(testing::Message() << a(1) << " " << a(2) << " " << a(3));
    CEntity *pen = this->Stage(this->m_vAt, a);
    const FLOAT tmNow = this->Now(TM_START + 4.2f);
    const std::vector<Drawn> adr = this->Particles(this->Flow(tmNow, TM_START, TM_NEVER, COUNT, pen), tmNow, COUNT);
    ASSERT_EQ(adr.size(), (size_t)(COUNT * F::PER_STREAM));
    FLOAT fLowest = 0.0f;
    for (const Drawn &dr : adr) {
      const FLOAT p = this->Progress(tmNow, dr.dr_iStream, dr.dr_iInStream);
      const FLOAT3D vR = this->RandomRow(dr.dr_iStream);
      this->ExpectNear(this->Own(this->Position(dr.dr_c), pen),
                       FLOAT3D(STRETCH * vR(1) + SPEED * p, F::FALL * p * p + vR(2) * 0.1f, vR(3) * p * STRETCH));
      EXPECT_EQ(dr.dr_c.afArgs[3], SIZE);
      EXPECT_EQ(dr.dr_c.afArgs[4], 0.0f);
      EXPECT_EQ(dr.dr_c.afArgs[5], 1.0f);
      fLowest = std::min(fLowest, this->Own(this->Position(dr.dr_c), pen)(2));
    }
    EXPECT_LT(fLowest, F::FALL * 0.5f) << "the late particles have fallen along the holder's Y";
  }
}

// Streams past the size of the random tables take their rows round again, the same as the first ones.
TYPED_TEST(FlowParticlesTest, StreamsPastTheTablesSizeWrapRoundThem) {
  using F = TypeParam;
  constexpr INDEX CT_STREAMS = CT_PARTICLE_RANDOM + 6;
  const FLOAT tmNow = this->Now(TM_START + 5.0f);
  const std::vector<CRecordedCall> acSquares = this->Squares(this->Flow(tmNow, TM_START, TM_NEVER, CT_STREAMS));
  ASSERT_EQ(acSquares.size(), (size_t)(CT_STREAMS * F::PER_STREAM));
  for (INDEX k = 0; k < 6 * F::PER_STREAM; k++) {
    SCOPED_TRACE(k);
    const CRecordedCall &cFirst = acSquares[(size_t)k];
    const CRecordedCall &cAgain = acSquares[(size_t)(CT_PARTICLE_RANDOM * F::PER_STREAM + k)];
    EXPECT_EQ(cAgain.afArgs, cFirst.afArgs);
    EXPECT_EQ(cAgain.ulColor, cFirst.ulColor);
  }
}

// ---- through the holder

using H = CParticlesHolder;

// A holder placed switched off pours nothing; switched on by an event it pours the flow its type names, at
// its place, all of it two seconds on.
TYPED_TEST(FlowParticlesTest, AHolderSwitchedOnPoursItsFlow) {
  using F = TypeParam;
  H *ph = this->template CreateStarted<H>("Classes\\ParticlesHolder.ecl", CPlacement3D(this->m_vAt, ANGLE3D(90, 0, 0)),
                                          [](H &h) {
                                            h.m_phtType = F::TYPE;
                                            h.m_bActive = FALSE;
                                            h.m_ctCount = COUNT;
                                            h.m_fParam1 = SPEED;
                                          });
  ASSERT_NE(ph, nullptr);
  auto fnRendered = [&] { return this->Draw(ph, 1.0f, [&] { ph->RenderParticles(); }); };
  while (_pTimer->CurrentTick() < 1.0) this->m_pwo->RunTick();
  EXPECT_TRUE(this->Squares(fnRendered()).empty());
  ph->SendEvent(EActivate());
  this->m_pwo->RunTick();
  const FLOAT tmOn = ph->m_tmActivated;
  EXPECT_GT(tmOn, 0.0f);
  while (_pTimer->CurrentTick() < tmOn + 2.5) this->m_pwo->RunTick();
  const std::vector<CRecordedCall> ac = fnRendered();
  this->ExpectBatch(ac, F::TEXTURE, PBT_BLEND, COUNT * F::PER_STREAM);
  for (const CRecordedCall &c : this->Squares(ac)) {
    EXPECT_LT((this->Position(c) - this->m_vAt).Length(), ph->m_fStretchAll + SPEED + 6.0f) << "at the holder";
  }
}

}  // namespace
