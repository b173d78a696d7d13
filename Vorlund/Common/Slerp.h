#pragma once
// Orientations interpolated between ticks by quaternion slerp along the shorter arc: the view and the rolling
// stone blend with the same function the cut-scene camera turns by, in their own argument order.
#include <Vorlund/Common/Quaternions.h>

namespace vl {

inline FLOATquat3D Slerp(const FLOATquat3D &qFrom, const FLOATquat3D &qTo, FLOAT t) { return QuatSlerp(t, qFrom, qTo); }

}  // namespace vl
