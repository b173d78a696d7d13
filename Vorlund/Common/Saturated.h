#pragma once
// Sums and amounts of level, session and save data stay within an INDEX: past its ends they stop there,
// and what is not a number counts as none.
#include <Engine/Engine.h>
#include <cfloat>
#include <climits>

namespace vl {

inline INDEX SaturatedSum(INDEX a, INDEX b) {
  const long long ll = (long long)a + (long long)b;
  return ll > INT_MAX ? INT_MAX : ll < INT_MIN ? INT_MIN : (INDEX)ll;
}
inline INDEX SaturatedDifference(INDEX a, INDEX b) {
  const long long ll = (long long)a - (long long)b;
  return ll > INT_MAX ? INT_MAX : ll < INT_MIN ? INT_MIN : (INDEX)ll;
}
inline INDEX SaturatedIndex(DOUBLE d) {
  if (!(d == d)) return 0;
  return d >= (DOUBLE)INT_MAX ? INT_MAX : d <= (DOUBLE)INT_MIN ? INT_MIN : (INDEX)d;
}
// The same for amounts of a float: a sum stays within what a float holds.
inline FLOAT SaturatedSum(FLOAT a, FLOAT b) {
  const DOUBLE d = (DOUBLE)(a == a ? a : 0.0f) + (DOUBLE)(b == b ? b : 0.0f);
  return d > (DOUBLE)FLT_MAX ? FLT_MAX : d < -(DOUBLE)FLT_MAX ? -FLT_MAX : (FLOAT)d;
}

}  // namespace vl
