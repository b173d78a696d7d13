// The wind blast's spiral, every particle at many render times: each head and tail where the sine and cosine
// of its turns put it, whichever quarter of a turn they fall in, closely enough that a sign or a swapped
// axis in any quarter shows. The blast turns on a fixed radius, so nothing but the turns decides its place.
#include "ParticleHarness.h"
#include <cmath>

namespace {

constexpr INDEX CT_WINDBLAST = 16;
constexpr FLOAT TM_ALIVE = 1000000.0f;

class TwisterSpiralTest : public ParticleStageTest {
protected:
  const FLOAT3D m_vAt = FLOAT3D(-2, 4, 7);
};

TEST_F(TwisterSpiralTest, EveryWindBlastParticleLiesOnItsSpiralInEveryQuarterTurn) {
  CEntity *pen = Stage(m_vAt, ANGLE3D(-40, 15, 70));
  const FLOAT fStretch = 1.25f;
  INDEX actQuarter[4] = {0, 0, 0, 0};
  // Times before 0 give phases below 0, whose turns run the other way round.
  for (TIME tm : {-7.3, -0.55, 0.0, 0.35, 1.2, 3.05, 17.9, 250.6}) {
    SCOPED_TRACE(tm);
    const FLOAT tmNow = Now(tm);
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_Windblast(pen, fStretch, TM_ALIVE); });
    const std::vector<CRecordedCall> acSquares = Squares(ac), acLines = Lines(ac);
    ASSERT_EQ(acSquares.size(), (size_t)CT_WINDBLAST);
    ASSERT_EQ(acLines.size(), (size_t)CT_WINDBLAST);
    for (INDEX i = 0; i < CT_WINDBLAST; i++) {
      SCOPED_TRACE(i);
      const FLOAT3D vR = RandomRow((INDEX)((pen->en_ulID + (ULONG)i) % 1024));
      const FLOAT t = vl::particles::Frac((tmNow + vl::particles::RandomTime(i)) * 0.5f);
      const FLOAT fClimb = (vR(1) + 0.5f) * 2 + 25;
      // In double, from the turns themselves.
      auto At = [&](FLOAT tt) {
        const DOUBLE a = (DOUBLE)tt * 16.0 * 2.0 * 3.14159265358979323846;
        const FLOAT3D vOwn((tt * fClimb * 0.75f - 12) * fStretch, (FLOAT)(3.0 * std::sin(a)) * fStretch,
                           (FLOAT)(3.0 * std::cos(a)) * fStretch);
        return m_vAt + Axis(pen, 1) * vOwn(1) + Axis(pen, 2) * vOwn(2) + Axis(pen, 3) * vOwn(3);
      };
      ExpectNear(Position(acSquares[(size_t)i]), At(t), 1e-4f);
      ExpectNear(Position(acLines[(size_t)i], 3), At(t + (t + 0.5f) * 0.05f), 1e-4f);
      const FLOAT fTurn = t * 16.0f - std::floor(t * 16.0f);
      actQuarter[std::min((INDEX)(fTurn * 4.0f), (INDEX)3)]++;
    }
  }
  for (INDEX q = 0; q < 4; q++) EXPECT_GT(actQuarter[q], 4) << "quarter " << q;
}

}  // namespace
