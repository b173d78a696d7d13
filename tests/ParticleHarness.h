#pragma once
// What the renderer tests share: the particle library started for each test, a particle pass around a
// renderer that hands back the calls it made, and the readings of those calls.
#include "Harness.h"
#include <Vorlund/Particles/Particles.h>
#include <cmath>
#include <functional>
#include <vector>

class ParticlePassTest : public EngineTest {
protected:
  CDrawPort m_dp{640, 480};
  void SetUp() override {
    EngineTest::SetUp();
    InitParticles();
  }
  void TearDown() override {
    CloseParticles();
    EngineTest::TearDown();
  }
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
    std::vector<CRecordedCall> acOf;
    for (const CRecordedCall &c : ac) {
      if (c.strCall == strCall) acOf.push_back(c);
    }
    return acOf;
  }
  static std::vector<CRecordedCall> Squares(const std::vector<CRecordedCall> &ac) { return Calls(ac, "Particle_RenderSquare"); }
  static FLOAT3D Position(const CRecordedCall &c, INDEX iFirst = 0) {
    return FLOAT3D(c.afArgs[iFirst], c.afArgs[iFirst + 1], c.afArgs[iFirst + 2]);
  }
  // A batch of one texture: opened first, flushed last with the count of its primitives.
  static void ExpectBatch(const std::vector<CRecordedCall> &ac, const char *strTexture, INDEX iBlend, INDEX ctPrimitives) {
    ASSERT_GE(ac.size(), 2u);
    EXPECT_EQ(ac.front().strCall, CTString("Particle_PrepareTexture"));
    EXPECT_EQ(ac.front().strText, CTString(strTexture));
    EXPECT_EQ(ac.front().afArgs[0], (FLOAT)iBlend);
    EXPECT_EQ(ac.back().strCall, CTString("Particle_Flush"));
    EXPECT_EQ(ac.back().afArgs[0], (FLOAT)ctPrimitives);
  }
  static void ExpectNear(const FLOAT3D &v, const FLOAT3D &vExpected, FLOAT fTolerance = 1e-3f) {
    for (INDEX i = 1; i <= 3; i++) EXPECT_NEAR(v(i), vExpected(i), fTolerance) << "component " << i;
  }
};
