#pragma once
// Projections as records: where the view is from, how wide it is and the screen box it maps onto.
// The render stand-in reads the viewer placement, the field of view and the far clip distance.
#include <Engine/Math/Math.h>
#include <memory>

typedef AABBox<FLOAT, 2> FLOATaabbox2D;

class ENGINE_API CProjection3D {
public:
  CPlacement3D pr_ViewerPlacement;
  CPlacement3D pr_ObjectPlacement;
  FLOATaabbox2D pr_ScreenBBox = FLOATaabbox2D(FLOAT2D(0, 0), FLOAT2D(640, 480));
  FLOAT pr_AspectRatio = 1.0f;
  FLOAT pr_NearClipDistance = 0.25f;
  FLOAT pr_FarClipDistance = -1.0f;  // negative: no far clip
  // The part of the depth buffer the view draws into; a view weapon keeps to the front of it.
  FLOAT pr_fDepthBufferNear = 0.0f;
  FLOAT pr_fDepthBufferFar = 1.0f;
  BOOL pr_Prepared = FALSE;

  virtual ~CProjection3D() = default;
  virtual CProjection3D *Clone() const = 0;
  // Nothing to compute in the stand-in; the flag tells that the view set-up ran.
  virtual void Prepare() { pr_Prepared = TRUE; }

  CPlacement3D &ViewerPlacementL() { return pr_ViewerPlacement; }
  CPlacement3D &ObjectPlacementL() { return pr_ObjectPlacement; }
  FLOATaabbox2D &ScreenBBoxL() { return pr_ScreenBBox; }
  FLOAT &AspectRatioL() { return pr_AspectRatio; }
  FLOAT &FrontClipDistanceL() { return pr_NearClipDistance; }
  FLOAT &FarClipDistanceL() { return pr_FarClipDistance; }
  FLOAT &DepthBufferNearL() { return pr_fDepthBufferNear; }
  FLOAT &DepthBufferFarL() { return pr_fDepthBufferFar; }
  const CPlacement3D &ViewerPlacementR() const { return pr_ViewerPlacement; }
  const CPlacement3D &ObjectPlacementR() const { return pr_ObjectPlacement; }
  FLOAT FrontClipDistanceR() const { return pr_NearClipDistance; }
  FLOAT FarClipDistanceR() const { return pr_FarClipDistance; }
  // Horizontal field of view in degrees; projections without one count as 90.
  virtual ANGLE GetFOV() const { return 90.0f; }
};

class ENGINE_API CPerspectiveProjection3D : public CProjection3D {
public:
  ANGLE ppr_FOVWidth = 90.0f;
  CProjection3D *Clone() const override { return new CPerspectiveProjection3D(*this); }
  ANGLE &FOVL() { return ppr_FOVWidth; }
  ANGLE FOVR() const { return ppr_FOVWidth; }
  ANGLE GetFOV() const override { return ppr_FOVWidth; }
};

class ENGINE_API CSimpleProjection3D : public CProjection3D {
public:
  CProjection3D *Clone() const override { return new CSimpleProjection3D(*this); }
};
class ENGINE_API CIsometricProjection3D : public CProjection3D {
public:
  CProjection3D *Clone() const override { return new CIsometricProjection3D(*this); }
};
class ENGINE_API CParallelProjection3D : public CProjection3D {
public:
  CProjection3D *Clone() const override { return new CParallelProjection3D(*this); }
};

// Holds a copy of a projection of any kind, or none.
class ENGINE_API CAnyProjection3D {
public:
  std::unique_ptr<CProjection3D> ap_pr;

  CAnyProjection3D() = default;
  CAnyProjection3D(const CAnyProjection3D &other) : ap_pr(other.ap_pr ? other.ap_pr->Clone() : nullptr) {}
  CAnyProjection3D &operator=(const CAnyProjection3D &other) {
    if (this != &other) ap_pr.reset(other.ap_pr ? other.ap_pr->Clone() : nullptr);
    return *this;
  }
  CAnyProjection3D &operator=(const CProjection3D &pr) {
    ap_pr.reset(pr.Clone());
    return *this;
  }
  BOOL IsValid() const { return ap_pr != nullptr; }
  BOOL IsPerspective() const { return dynamic_cast<const CPerspectiveProjection3D *>(ap_pr.get()) != nullptr; }
  CProjection3D *operator->() const { return ap_pr.get(); }
  CProjection3D &operator*() const { return *ap_pr; }
  operator CProjection3D *() const { return ap_pr.get(); }
};
