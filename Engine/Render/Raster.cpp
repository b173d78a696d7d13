/*
 * Hands out surface IDs and keeps raster sizes from going below zero.
 */
#include <Engine/Render/Raster.h>

static INDEX _iNextSurfaceID = 1;
INDEX NewSurfaceID() { return _iNextSurfaceID++; }

static PIX NotNegative(PIX pix) { return pix > 0 ? pix : 0; }

CRaster::CRaster(PIX pixWidth, PIX pixHeight, BOOL bDualHead)
    : ra_Width(NotNegative(pixWidth)), ra_Height(NotNegative(pixHeight)), ra_bDualHead(bDualHead),
      ra_iID(NewSurfaceID()) {}

// The ID stays the same, so ports keep naming this surface.
void CRaster::Resize(PIX pixWidth, PIX pixHeight) {
  ra_Width = NotNegative(pixWidth);
  ra_Height = NotNegative(pixHeight);
}
