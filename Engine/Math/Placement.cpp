/*
 * Moves placements between coordinate systems and turns, shifts and blends them. Orientations are
 * kept as angles, so a combined turn is made by building matrices, multiplying them and taking the
 * angles back out. The order of the factors decides whose axes a turn follows.
 */
#include <Engine/Math/Placement.h>

static void ToRelative(CPlacement3D &pl, const CPlacement3D &plFrame, BOOL bSnap) {
  FLOATmatrix3D mFrame, mThis;
  MakeRotationMatrix(mFrame, plFrame.pl_OrientationAngle);
  MakeRotationMatrix(mThis, pl.pl_OrientationAngle);
  // The transpose of a rotation is its inverse, which takes world directions into the frame.
  FLOATmatrix3D mInverse = mFrame.Transposed();
  // The frame's origin is subtracted before turning: with an unturned frame at (10, 0, 0), (12, 0,
  // 0) becomes (2, 0, 0).
  pl.pl_PositionVector = mInverse * (pl.pl_PositionVector - plFrame.pl_PositionVector);
  FLOATmatrix3D m = mInverse * mThis;
  if (bSnap) DecomposeRotationMatrix(pl.pl_OrientationAngle, m);
  else DecomposeRotationMatrixNoSnap(pl.pl_OrientationAngle, m);
}

static void ToAbsolute(CPlacement3D &pl, const CPlacement3D &plFrame, BOOL bSnap) {
  FLOATmatrix3D mFrame, mThis;
  MakeRotationMatrix(mFrame, plFrame.pl_OrientationAngle);
  MakeRotationMatrix(mThis, pl.pl_OrientationAngle);
  // Undoes ToRelative in reverse order, turning first and adding the frame's origin afterwards.
  pl.pl_PositionVector = plFrame.pl_PositionVector + mFrame * pl.pl_PositionVector;
  FLOATmatrix3D m = mFrame * mThis;
  if (bSnap) DecomposeRotationMatrix(pl.pl_OrientationAngle, m);
  else DecomposeRotationMatrixNoSnap(pl.pl_OrientationAngle, m);
}

void CPlacement3D::AbsoluteToRelative(const CPlacement3D &plFrame) { ToRelative(*this, plFrame, TRUE); }
void CPlacement3D::RelativeToAbsolute(const CPlacement3D &plFrame) { ToAbsolute(*this, plFrame, TRUE); }
void CPlacement3D::AbsoluteToRelativeSmooth(const CPlacement3D &plFrame) { ToRelative(*this, plFrame, FALSE); }
void CPlacement3D::RelativeToAbsoluteSmooth(const CPlacement3D &plFrame) { ToAbsolute(*this, plFrame, FALSE); }

void CPlacement3D::Lerp(const CPlacement3D &pl0, const CPlacement3D &pl1, FLOAT fFactor) {
  // Results go to locals first, since pl0 or pl1 may be this placement.
  FLOAT3D vPosition = ::Lerp(pl0.pl_PositionVector, pl1.pl_PositionVector, fFactor);
  ANGLE3D a;
  for (int i = 1; i <= 3; i++) {
    ANGLE a0 = pl0.pl_OrientationAngle(i);
    // From 170 to -170 the difference -340 wraps to 20, so halfway is 180. The sum is not wrapped:
    // a factor of 1 gives 190, the same direction as -170.
    a(i) = a0 + NormalizeAngle(pl1.pl_OrientationAngle(i) - a0) * fFactor;
  }
  pl_PositionVector = vPosition;
  pl_OrientationAngle = a;
}

void CPlacement3D::Translate_OwnSystem(const FLOAT3D &vTranslation) {
  FLOATmatrix3D m;
  MakeRotationMatrix(m, pl_OrientationAngle);
  pl_PositionVector += m * vTranslation;
}

void CPlacement3D::Translate_AbsoluteSystem(const FLOAT3D &vTranslation) { pl_PositionVector += vTranslation; }

// The sums are not wrapped, so 350 plus 20 stays 370.
void CPlacement3D::Rotate_HPB(const ANGLE3D &aRotation) { pl_OrientationAngle += aRotation; }

void CPlacement3D::Rotate_Airplane(const ANGLE3D &aRotation) {
  FLOATmatrix3D mThis, mRotation;
  MakeRotationMatrix(mThis, pl_OrientationAngle);
  MakeRotationMatrix(mRotation, aRotation);
  // The new turn stands on the right and so acts first, in the placement's own axes; the position
  // stays.
  DecomposeRotationMatrixNoSnap(pl_OrientationAngle, mThis * mRotation);
}

void CPlacement3D::Rotate_TrackBall(const ANGLE3D &aRotation) {
  FLOATmatrix3D mThis, mRotation;
  MakeRotationMatrix(mThis, pl_OrientationAngle);
  MakeRotationMatrix(mRotation, aRotation);
  // Here the new turn stands on the left and acts last, about the world's axes, but the position
  // does not orbit the origin.
  DecomposeRotationMatrixNoSnap(pl_OrientationAngle, mRotation * mThis);
}
