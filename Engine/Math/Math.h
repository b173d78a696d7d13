#pragma once
// The whole math layer in one include.
#include <Engine/Math/Functions.h>
#include <Engine/Math/Vector.h>
#include <Engine/Math/Matrix.h>
#include <Engine/Math/Rotation.h>
#include <Engine/Math/Quaternion.h>
#include <Engine/Math/Plane.h>
#include <Engine/Math/AABBox.h>
#include <Engine/Math/Placement.h>
