// The branch-free fraction and rounding the staged renderers use against the library calls they stand
// for, at the edges of their ranges: halves, the end of exact fractions at 2^23, the end of an INDEX at
// 2^31, infinities and NaN.
#include <Vorlund/Particles/ParticleMath.h>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr FLOAT INF = std::numeric_limits<FLOAT>::infinity();
const FLOAT NOT_A_NUMBER = std::numeric_limits<FLOAT>::quiet_NaN();

// Floats either side of each edge, and both signs of each.
std::vector<FLOAT> EdgeValues() {
  const FLOAT afEdges[] = {0.0f,          0.5f,          1.0f,         1.5f,          2.5f,
                           2047.5f,       2048.0f,       8388607.5f,   8388608.0f,    16777216.0f,
                           2147483648.0f, 4294967296.0f, 1e-45f,       1e30f,         INF};
  std::vector<FLOAT> af;
  for (const FLOAT f : afEdges) {
    for (const FLOAT fNear : {std::nextafter(f, 0.0f), f, std::nextafter(f, INF)}) {
      af.push_back(fNear);
      af.push_back(-fNear);
    }
  }
  af.push_back(NOT_A_NUMBER);
  return af;
}

TEST(ParticleMathSteps, TheFractionIsTheLibrarysSaveTheSignOfZero) {
  for (const FLOAT f : EdgeValues()) {
    const FLOAT fSteps = vl::particles::FracInSteps(f), fLibrary = vl::particles::Frac(f);
    if (std::isnan(fLibrary)) {
      EXPECT_TRUE(std::isnan(fSteps)) << f;
    } else if (f == 0.0f) {
      EXPECT_EQ(std::bit_cast<ULONG>(fSteps), std::bit_cast<ULONG>(f)) << "zero keeps its sign";
    } else {
      EXPECT_EQ(std::bit_cast<ULONG>(fSteps), std::bit_cast<ULONG>(fLibrary)) << f;
    }
  }
}

TEST(ParticleMathSteps, TheNearestIndexIsTheRoundedTruncation) {
  for (const FLOAT f : EdgeValues()) {
    EXPECT_EQ(vl::particles::NearestInSteps(f), vl::TruncToIndex(std::round(f))) << f;
  }
}

}  // namespace
