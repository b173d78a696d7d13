#pragma once
// Angles and rotation matrices.
//
// An orientation is ANGLE3D (heading, pitch, banking) in degrees. Its rotation matrix is
//   M = Ry(heading) * Rx(pitch) * Rz(banking)
// with the usual right-handed rotations about the world axes; +Y is up. The columns of M are the entity's
// own X (right), Y (up) and Z axes in world space, and an entity faces along -Z, so its facing direction is
// minus the third column. Heading +90 turns an entity facing -Z to face -X (a left turn seen from above);
// positive pitch looks up; positive banking turns the X axis towards +Y. Hence
//   AnglesToDirectionVector(h, p, b) = (-sin h cos p, sin p, -cos h cos p).
// Decomposing gives heading and banking in (-180, 180] and pitch in [-90, 90]; at |pitch| = 90 heading and
// banking share one axis, and the banking is then taken as 0.
#include <Engine/Math/Functions.h>
#include <Engine/Math/Matrix.h>

ENGINE_API void MakeRotationMatrix(FLOATmatrix3D &m, const ANGLE3D &a);
ENGINE_API void MakeRotationMatrixFast(FLOATmatrix3D &m, const ANGLE3D &a);
ENGINE_API void MakeInverseRotationMatrix(FLOATmatrix3D &m, const ANGLE3D &a);
ENGINE_API void MakeInverseRotationMatrixFast(FLOATmatrix3D &m, const ANGLE3D &a);
// Angles of a rotation matrix. The snapping variant rounds angles within 1/1000 degree of a whole degree to
// it, which keeps editor-placed orientations clean after a round trip.
ENGINE_API void DecomposeRotationMatrixNoSnap(ANGLE3D &a, const FLOATmatrix3D &m);
ENGINE_API void DecomposeRotationMatrix(ANGLE3D &a, const FLOATmatrix3D &m);

// Unit facing direction (minus the third column of the rotation matrix).
ENGINE_API void AnglesToDirectionVector(const ANGLE3D &a, FLOAT3D &v);
// Heading and pitch that face along v; banking 0. A zero vector gives (0, 0, 0), a vertical one heading 0.
ENGINE_API void DirectionVectorToAnglesNoSnap(const FLOAT3D &v, ANGLE3D &a);
ENGINE_API void DirectionVectorToAngles(const FLOAT3D &v, ANGLE3D &a);
// Angles whose up axis (second column of the rotation matrix) is along v.
ENGINE_API void UpVectorToAngles(const FLOAT3D &v, ANGLE3D &a);
