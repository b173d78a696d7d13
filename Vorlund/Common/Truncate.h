#pragma once
// Float to INDEX by truncation, as the drawing code does it many times a frame. A value beyond what an
// INDEX holds, or not a number, gives the smallest INDEX, which is what the processor's own conversion
// answers: the HUD's jitter and the particles' shapes stay what they were on the machines the game was
// tuned on, after hours of play too, without undefined behaviour.
#include <Engine/Engine.h>
#include <climits>

namespace vl {

inline INDEX TruncToIndex(DOUBLE d) {
  // Written so that NaN fails the test and falls through.
  if (d > -2147483649.0 && d < 2147483648.0) return (INDEX)d;
  return INT_MIN;
}

}  // namespace vl
