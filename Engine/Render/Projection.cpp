#include <Engine/Render/Projection.h>
#include <algorithm>
#include <cmath>

void CProjection3D::ProjectCoordinate(const FLOAT3D &vObject, FLOAT3D &vScreen) const {
  CPlacement3D pl(vObject, ANGLE3D(0, 0, 0));
  pl.RelativeToAbsoluteSmooth(pr_ObjectPlacement);
  pl.AbsoluteToRelativeSmooth(pr_ViewerPlacement);
  const FLOAT3D &v = pl.pl_PositionVector;
  const FLOAT fDepth = std::max(-v(3), 1e-4f);
  const FLOAT2D vCentre = pr_ScreenBBox.Center();
  const FLOAT fHalfWidth = (pr_ScreenBBox.maxvect(1) - pr_ScreenBBox.minvect(1)) / 2.0f;
  // A field of view out of (0, 180) degrees has no perspective: it is taken to the nearest one that has
  // (one that is no number to 90).
  const ANGLE aHalf = std::isfinite(GetFOV()) ? std::clamp(GetFOV() * 0.5f, 0.01f, 89.99f) : 45.0f;
  const FLOAT fFocal = fHalfWidth / Tan(aHalf);
  vScreen(1) = vCentre(1) + fFocal * v(1) / fDepth;
  vScreen(2) = vCentre(2) + fFocal * pr_AspectRatio * v(2) / fDepth;
  vScreen(3) = v(3);
}
