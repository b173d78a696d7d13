#pragma once
// A raster that OpenGL draws on off screen: a framebuffer of the raster's size (colour and depth) in the
// process's one GL context, made on an EGL display without a screen. Mesa's software rasteriser is
// forced, so a machine with a GPU draws the same picture. Ports on it record every call as on any
// raster, and also draw it.
#include <Engine/Base/CTString.h>
#include <Engine/Render/Raster.h>
#include <vector>

class ENGINE_API CGLRaster : public CRaster {
public:
  // Throws naming what is missing when there is no GL context to draw with.
  CGLRaster(PIX pixWidth, PIX pixHeight, BOOL bDualHead = FALSE);
  ~CGLRaster() override;
  void Resize(PIX pixWidth, PIX pixHeight) override;

  // Makes the context current and this raster's framebuffer the one drawn on, its viewport the whole
  // raster.
  void Bind();
  // Clears colour (to the colour, 0xRRGGBBAA) and depth.
  void Clear(COLOR col = 0x000000FF);
  // The pixels as the screen shows them: the top row first, four bytes each (red, green, blue, alpha).
  void ReadPixels(std::vector<UBYTE> &aubRGBA);

  unsigned int gr_uiFramebuffer = 0;  // GL names
  unsigned int gr_uiColor = 0;
  unsigned int gr_uiDepth = 0;

private:
  void MakeBuffers();
  void FreeBuffers();
};

// Makes the process's GL context current, making it on first use. FALSE, with the reason, when none can
// be made; the reason stays the same for the rest of the run. The context lives until the process ends:
// the driver is never unloaded, so what it keeps is its own to the end.
ENGINE_API BOOL GL_MakeContextCurrent(CTString &strReason);
