// The quaternion helpers and the control quaternions of a path segment: ns per call. The camera computes
// the controls once per marker and a squad every tick; the space ship does the same on its own path.
#include <Vorlund/Common/Quaternions.h>
#include <Vorlund/CutScenes/CameraSegment.h>
#include <benchmark/benchmark.h>

namespace {

// Four orientations shared by the benchmarks below. They are const, so each benchmark copies the
// ones it needs into plain locals, which the barriers in its loop can then treat as changed.
const FLOATquat3D Q0 = QuatFromAngles(ANGLE3D(0, 0, 0)), Q1 = QuatFromAngles(ANGLE3D(30, -10, 5)),
                  Q2 = QuatFromAngles(ANGLE3D(75, 20, -15)), Q3 = QuatFromAngles(ANGLE3D(110, 5, 0));

void BM_QuatFromMatrix(benchmark::State &state) {
  FLOATmatrix3D m;
  MakeRotationMatrix(m, ANGLE3D(170, 30, -120));  // a trace below 0: the longer branch
  for (auto _ : state) {
    // The barrier on the input makes the compiler assume the matrix may have changed, so the
    // conversion can't be worked out once and moved ahead of the loop. The barrier on the result
    // keeps the call from being dropped as unused. The other loops use the same pair.
    benchmark::DoNotOptimize(m);
    benchmark::DoNotOptimize(QuatFromMatrix(m));
  }
}
BENCHMARK(BM_QuatFromMatrix);

void BM_QuatLog(benchmark::State &state) {
  FLOATquat3D q = Q2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(q);
    benchmark::DoNotOptimize(QuatLog(q));
  }
}
BENCHMARK(BM_QuatLog);

void BM_QuatExp(benchmark::State &state) {
  // The logarithm is taken once, ahead of the loop, so only the exponential is timed, and its
  // input is one that QuatLog really yields.
  FLOATquat3D v = QuatLog(Q2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(QuatExp(v));
  }
}
BENCHMARK(BM_QuatExp);

void BM_QuatSlerp(benchmark::State &state) {
  FLOATquat3D q1 = Q1, q2 = Q2;
  FLOAT t = 0.37f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(q1);
    benchmark::DoNotOptimize(q2);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(QuatSlerp(t, q1, q2));
  }
}
BENCHMARK(BM_QuatSlerp);

void BM_QuatSquad(benchmark::State &state) {
  // Q1 and Q2 are the segment's ends, Q0 and Q3 their neighbours. The controls are made before the
  // loop, so their cost stays out of the squad's time.
  const ControlQuats cq = ControlQuatsOf(Q0, Q1, Q2, Q3, DurationWeightsOf(1, 1, 1),
                                         CurveWeightsOf({.cs_fTension = 0, .cs_fContinuity = 0, .cs_fBias = 0},
                                                        {.cs_fTension = 0, .cs_fContinuity = 0, .cs_fBias = 0}));
  FLOATquat3D q1 = Q1, q2 = Q2, a = cq.cq_qA, b = cq.cq_qB;
  FLOAT t = 0.37f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(q1);
    benchmark::DoNotOptimize(q2);
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(QuatSquad(t, q1, q2, a, b));
  }
}
BENCHMARK(BM_QuatSquad);

void BM_QuatNorm(benchmark::State &state) {
  // Not a unit quaternion: the squares sum to 1 + 4 + 4 + 16 = 25, a length of exactly 5.
  FLOATquat3D q(1, 2, 2, 4);
  for (auto _ : state) {
    benchmark::DoNotOptimize(q);
    benchmark::DoNotOptimize(QuatNorm(q));
  }
}
BENCHMARK(BM_QuatNorm);

// The component helpers together: one call each.
void BM_QuatComponents(benchmark::State &state) {
  FLOATquat3D q1 = Q1, q2 = Q2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(q1);
    benchmark::DoNotOptimize(q2);
    // Each result has a barrier of its own, so none of the four calls can be left out. The time
    // reported is their sum, not the cost of one.
    benchmark::DoNotOptimize(QuatSub(q1, q2));
    benchmark::DoNotOptimize(QuatDivScalar(q1, 2.0f));
    benchmark::DoNotOptimize(QuatNegate(q1));
    benchmark::DoNotOptimize(QuatConjugate(q1));
  }
}
BENCHMARK(BM_QuatComponents);

void BM_QuatFromAngles(benchmark::State &state) {
  ANGLE3D a(75, 20, -15);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(QuatFromAngles(a));
  }
}
BENCHMARK(BM_QuatFromAngles);

// What an advance computes for the orientations: the controls of the segment after the shorter arcs.
void BM_ControlQuatsOf(benchmark::State &state) {
  FLOATquat3D q0 = Q0, q1 = Q1, q2 = Q2, q3 = Q3;
  // The weights are made outside the loop and are not timed. Unequal durations and nonzero curve
  // settings keep the two sides of the segment from being alike.
  const DurationWeights dw = DurationWeightsOf(1, 2, 3);
  const CurveWeights cw = CurveWeightsOf({.cs_fTension = 0.3f, .cs_fContinuity = -0.2f, .cs_fBias = 0.1f},
                                         {.cs_fTension = 0, .cs_fContinuity = 0.5f, .cs_fBias = 0});
  for (auto _ : state) {
    benchmark::DoNotOptimize(q0);
    benchmark::DoNotOptimize(q1);
    benchmark::DoNotOptimize(q2);
    benchmark::DoNotOptimize(q3);
    benchmark::DoNotOptimize(ControlQuatsOf(q0, q1, q2, q3, dw, cw));
  }
}
BENCHMARK(BM_ControlQuatsOf);

}  // namespace
