#pragma once
// Sums and amounts of level, session and save data stay within an INDEX: past its ends they stop there,
// and what is not a number counts as none.
#include <Engine/Engine.h>
#include <climits>

namespace vl {

inline INDEX SaturatedSum(INDEX a, INDEX b) {
  const long long ll = (long long)a + (long long)b;
  return ll > INT_MAX ? INT_MAX : ll < INT_MIN ? INT_MIN : (INDEX)ll;
}
inline INDEX SaturatedIndex(DOUBLE d) {
  if (!(d == d)) return 0;
  return d >= (DOUBLE)INT_MAX ? INT_MAX : d <= (DOUBLE)INT_MIN ? INT_MIN : (INDEX)d;
}

}  // namespace vl
