#pragma once
// Whether a vector can be stored or moved by: no component is infinite or not a number.
#include <Engine/Math/Vector.h>
#include <cmath>

inline BOOL IsFinite(const FLOAT3D &v) { return std::isfinite(v(1)) && std::isfinite(v(2)) && std::isfinite(v(3)); }
