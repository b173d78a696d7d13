#pragma once
// The surface draw ports draw on. A raster is a size, and whether it spans two screens side by side (dual
// head: the first head the left half, the second the right half). Nothing is drawn on this one; a GL
// raster (GLRaster.h) also draws what its ports record.
#include <Engine/Base/Types.h>

typedef SLONG PIX;

class CGLRaster;

class ENGINE_API CRaster {
public:
  PIX ra_Width, ra_Height;
  BOOL ra_bDualHead;
  INDEX ra_iID;  // names the surface: every port on this raster carries it as its port ID
  CGLRaster *ra_pglRaster = nullptr;  // this raster as a GL raster, or none: nothing is drawn

  CRaster(PIX pixWidth, PIX pixHeight, BOOL bDualHead = FALSE);
  CRaster(const CRaster &) = delete;
  CRaster &operator=(const CRaster &) = delete;
  virtual ~CRaster() = default;

  // A new size; ports on the raster follow it when they recalculate their dimensions.
  virtual void Resize(PIX pixWidth, PIX pixHeight);
};

// The next free surface ID (rasters and ports share them).
ENGINE_API INDEX NewSurfaceID();
