#pragma once
// A position with an orientation (see Rotation.h for the angle convention).
#include <Engine/Math/Rotation.h>

class ENGINE_API CPlacement3D {
public:
  FLOAT3D pl_PositionVector;
  ANGLE3D pl_OrientationAngle;

  CPlacement3D() = default;
  CPlacement3D(const FLOAT3D &vPosition, const ANGLE3D &aOrientation)
      : pl_PositionVector(vPosition), pl_OrientationAngle(aOrientation) {}

  // This placement, given in absolute coordinates, becomes relative to plFrame.
  void AbsoluteToRelative(const CPlacement3D &plFrame);
  // This placement, given relative to plFrame, becomes absolute.
  void RelativeToAbsolute(const CPlacement3D &plFrame);
  // The same without snapping the angles to whole degrees.
  void AbsoluteToRelativeSmooth(const CPlacement3D &plFrame);
  void RelativeToAbsoluteSmooth(const CPlacement3D &plFrame);

  // pl0 for f = 0, pl1 for f = 1; each angle goes the shorter way round.
  void Lerp(const CPlacement3D &pl0, const CPlacement3D &pl1, FLOAT fFactor);

  // Moves along the placement's own axes, or along the world's.
  void Translate_OwnSystem(const FLOAT3D &vTranslation);
  void Translate_AbsoluteSystem(const FLOAT3D &vTranslation);
  // Adds the angles to heading, pitch and banking as they stand (a view that turns and looks up and down).
  void Rotate_HPB(const ANGLE3D &aRotation);
  // Turns about the placement's own axes, as a pilot steers.
  void Rotate_Airplane(const ANGLE3D &aRotation);
  // Turns about the world's axes.
  void Rotate_TrackBall(const ANGLE3D &aRotation);

  bool operator==(const CPlacement3D &pl) const {
    return pl_PositionVector == pl.pl_PositionVector && pl_OrientationAngle == pl.pl_OrientationAngle;
  }
  bool operator!=(const CPlacement3D &pl) const { return !(*this == pl); }
};
