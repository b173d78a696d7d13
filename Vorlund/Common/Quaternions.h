#pragma once
// Rotation quaternions for curves through orientations: the logarithm and exponential give tangents in
// rotation space, slerp and squad blend between them. The cut-scene camera and the pyramid space ship both
// move on these, and the view and the rolling stone blend their ticks with the same slerp (vl::Slerp).
#include <Engine/Engine.h>
#include <Vorlund/Common/ClassUnit.h>

// The unit quaternion of a rotation matrix, the inverse of FLOATquat3D::ToMatrix.
VL_API FLOATquat3D QuatFromMatrix(const FLOATmatrix3D &m);
// a - b, component by component.
VL_API FLOATquat3D QuatSub(const FLOATquat3D &a, const FLOATquat3D &b);
// All four components divided by s.
VL_API FLOATquat3D QuatDivScalar(const FLOATquat3D &q, FLOAT s);
// The logarithm of a unit quaternion: w = 0, the vector part its axis times its half angle.
VL_API FLOATquat3D QuatLog(const FLOATquat3D &q);
// The exponential of the vector part of v (w ignored); not normalised.
VL_API FLOATquat3D QuatExp(const FLOATquat3D &v);
// From q1 (t = 0) to q2 (t = 1) the shorter way round; t is not clamped and the result not normalised.
VL_API FLOATquat3D QuatSlerp(FLOAT t, const FLOATquat3D &q1, const FLOATquat3D &q2);
// Spherical quadrangle from q1 to q2 with the inner control quaternions a and b.
VL_API FLOATquat3D QuatSquad(FLOAT t, const FLOATquat3D &q1, const FLOATquat3D &q2, const FLOATquat3D &a,
                             const FLOATquat3D &b);
VL_API FLOATquat3D QuatNegate(const FLOATquat3D &q);
VL_API FLOATquat3D QuatConjugate(const FLOATquat3D &q);
VL_API FLOAT QuatNorm(const FLOATquat3D &q);
