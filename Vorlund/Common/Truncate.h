#pragma once
// Truncation of a drawing's floating-point numbers to an INDEX. A plain cast of a value outside the
// INDEX range (a long game's time times a few hundred, an infinite ratio) or of NaN is undefined in
// C++; the processor's own conversion gives the smallest INDEX for all of them, and so does this.
#include <Engine/Engine.h>
#include <climits>

namespace vl {

inline INDEX TruncToIndex(DOUBLE d) {
  // The comparisons are false for NaN, which lands on INT_MIN with the out-of-range values.
  if (d > -2147483649.0 && d < 2147483648.0) return (INDEX)d;
  return INT_MIN;
}

}  // namespace vl
