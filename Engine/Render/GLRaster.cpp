// The raster's members lead into the drawing part, which the context's first use opens.
#include <Engine/Base/Errors.h>
#include <Engine/Render/GLPart.h>

// Only reached once the constructor has made the context current, so the part is open.
static const GLPartCalls &Part() { return *GL_OpenedPart(); }

CGLRaster::CGLRaster(PIX pixWidth, PIX pixHeight, BOOL bDualHead) : CRaster(pixWidth, pixHeight, bDualHead) {
  CTString strReason;
  if (!GL_MakeContextCurrent(strReason)) ThrowF_t("%s", strReason.c_str());
  ra_pglRaster = this;
  MakeBuffers();
}

CGLRaster::~CGLRaster() {
  CTString strReason;
  if (GL_MakeContextCurrent(strReason)) FreeBuffers();
}

void CGLRaster::Resize(PIX pixWidth, PIX pixHeight) {
  CRaster::Resize(pixWidth, pixHeight);
  CTString strReason;
  if (!GL_MakeContextCurrent(strReason)) return;
  FreeBuffers();
  MakeBuffers();
}

void CGLRaster::MakeBuffers() { Part().MakeBuffers(*this); }
void CGLRaster::FreeBuffers() { Part().FreeBuffers(*this); }
void CGLRaster::Bind() { Part().Bind(*this); }
void CGLRaster::Clear(COLOR col) { Part().Clear(*this, col); }
void CGLRaster::ReadPixels(std::vector<UBYTE> &aubRGBA) { Part().ReadPixels(*this, aubRGBA); }
