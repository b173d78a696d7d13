#pragma once
// Drives a particle renderer as an entity's particle hook does: a stage entity that moves, a pass at a
// mip factor, the render time set between ticks, and what the recorder saw of the calls.
#include "Harness.h"
#include <Vorlund/Particles/ParticleMath.h>
#include <cmath>
#include <functional>
#include <vector>

// The calls of a list that have that name, in their order; its squares.
namespace particle_calls {
inline std::vector<CRecordedCall> Calls(const std::vector<CRecordedCall> &ac, const char *strCall) {
  std::vector<CRecordedCall> acOf;
  for (const CRecordedCall &c : ac) {
    if (c.strCall == strCall) acOf.push_back(c);
  }
  return acOf;
}
inline std::vector<CRecordedCall> Squares(const std::vector<CRecordedCall> &ac) { return Calls(ac, "Particle_RenderSquare"); }
}  // namespace particle_calls

class ParticleStageTest : public EngineTest {
protected:
  static constexpr char STAGE[] = "Classes\\TestParticleStage.ecl";
  CDrawPort m_dp{640, 480};
  void SetUp() override {
    EngineTest::SetUp();
    InitParticles();
  }
  void TearDown() override {
    CloseParticles();
    EngineTest::TearDown();
  }
  CEntity *Stage(const FLOAT3D &v, const ANGLE3D &a = ANGLE3D(0, 0, 0)) { return Create(STAGE, CPlacement3D(v, a)); }
  // The renderers read nothing of an entity's ID but its number: a stage takes another one for a while,
  // so that a test need not create some thousands of entities first.
  struct OtherID {
    CEntity *oi_pen;
    ULONG oi_ulOwn;
    OtherID(CEntity *pen, ULONG ulID) : oi_pen(pen), oi_ulOwn(pen->en_ulID) { pen->en_ulID = ulID; }
    ~OtherID() { oi_pen->en_ulID = oi_ulOwn; }
  };
  // Renders between ticks so that the interpolated time is tm.
  static FLOAT Now(TIME tm) {
    _pTimer->tm_iTick = (INDEX)std::floor(tm / CTimer::TickQuantum) + 1;
    _pTimer->tm_fLerpFactor = (FLOAT)((tm - (_pTimer->tm_iTick - 1) * CTimer::TickQuantum) / CTimer::TickQuantum);
    return (FLOAT)_pTimer->GetLerpedCurrentTick();
  }
  // The calls a renderer makes in a particle pass for the entity at that mip factor.
  std::vector<CRecordedCall> Draw(CEntity *pen, FLOAT fMip, const std::function<void()> &fnRender) {
    CAnyProjection3D apr;
    Particle_PrepareSystem(&m_dp, apr);
    Particle_PrepareEntity(fMip, FALSE, FALSE, pen);
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    fnRender();
    std::vector<CRecordedCall> ac(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom, _pRecorder->rec_acParticles.end());
    Particle_EndSystem();
    return ac;
  }
  static std::vector<CRecordedCall> Calls(const std::vector<CRecordedCall> &ac, const char *strCall) {
    return particle_calls::Calls(ac, strCall);
  }
  static std::vector<CRecordedCall> Squares(const std::vector<CRecordedCall> &ac) { return particle_calls::Squares(ac); }
  static std::vector<CRecordedCall> Lines(const std::vector<CRecordedCall> &ac) { return Calls(ac, "Particle_RenderLine"); }
  static FLOAT3D Position(const CRecordedCall &c, INDEX iFirst = 0) {
    return FLOAT3D(c.afArgs[iFirst], c.afArgs[iFirst + 1], c.afArgs[iFirst + 2]);
  }
  static FLOAT3D Axis(const CEntity *pen, INDEX iColumn) {
    const FLOATmatrix3D &m = pen->GetRotationMatrix();
    return FLOAT3D(m(1, iColumn), m(2, iColumn), m(3, iColumn));
  }
  static FLOAT3D RandomRow(INDEX iRow) { return vl::particles::RandomPosition(iRow); }
  static UBYTE Alpha(const CRecordedCall &c) { return (UBYTE)(c.ulColor & 0xFF); }
  // A batch of one texture: opened first, flushed last with the count of its primitives.
  static void ExpectBatch(const std::vector<CRecordedCall> &ac, const char *strTexture, INDEX iBlend, INDEX ctPrimitives) {
    ASSERT_GE(ac.size(), 2u);
    EXPECT_EQ(ac.front().strCall, CTString("Particle_PrepareTexture"));
    EXPECT_EQ(ac.front().strText, CTString(strTexture));
    EXPECT_EQ(ac.front().afArgs[0], (FLOAT)iBlend);
    EXPECT_EQ(ac.back().strCall, CTString("Particle_Flush"));
    EXPECT_EQ(ac.back().afArgs[0], (FLOAT)ctPrimitives);
  }
  static void ExpectBatch(const std::vector<CRecordedCall> &ac, const CTextureObject &to, ParticleBlendType pbt,
                          INDEX ctPrimitives) {
    ExpectBatch(ac, CTString(to.GetName()).c_str(), pbt, ctPrimitives);
  }
  static void ExpectNear(const FLOAT3D &v, const FLOAT3D &vExpected, FLOAT fTolerance = 1e-3f) {
    for (INDEX i = 1; i <= 3; i++) EXPECT_NEAR(v(i), vExpected(i), fTolerance) << "component " << i;
  }
};

// Two runs of particle calls alike, call by call: a renderer reached another way draws the same.
// Points spread through the box, row by row, none at its centre.
inline CModelData ModelOf(const FLOATaabbox3D &box, INDEX ctVertices, FLOAT fMaxMip = 1.0e6f) {
  CModelData md;
  md.md_aBoxes = {{"Default", box}};
  md.md_boxBounds = box;
  md.md_fMaxMip = fMaxMip;
  const FLOAT3D vSize = box.Size();
  for (INDEX i = 0; i < ctVertices; i++) {
    const FLOAT f = (FLOAT)(i + 1) / (FLOAT)(ctVertices + 1);
    md.md_avVertices.push_back(box.Min() + FLOAT3D(vSize(1) * f, vSize(2) * (FLOAT)((i * 7) % 11) / 10.0f,
                                                   vSize(3) * (1.0f - f)));
  }
  return md;
}

inline void ExpectSameCalls(const std::vector<CRecordedCall> &ac, const std::vector<CRecordedCall> &acExpected) {
  ASSERT_EQ(ac.size(), acExpected.size());
  for (size_t i = 0; i < ac.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ac[i].strCall, acExpected[i].strCall);
    EXPECT_EQ(ac[i].afArgs, acExpected[i].afArgs);
    EXPECT_EQ(ac[i].strText, acExpected[i].strText);
    EXPECT_EQ(ac[i].ulColor, acExpected[i].ulColor);
  }
}
