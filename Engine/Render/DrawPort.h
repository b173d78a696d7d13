#pragma once
// The 2-D drawing port and its fonts. Every call is recorded in rec_acDraws with its numbers, its text
// (or texture file) and its colour, so that views and overlays can be asserted on; a port on a GL raster
// also draws it (GLPort.h).
// While _pRecorder->rec_bDraws is off nothing is listed; the calls are still counted.
#include <Engine/Base/FileName.h>
#include <Engine/Math/Vector.h>
#include <Engine/Render/Color.h>
#include <Engine/Render/Raster.h>
#include <memory>

class CTextureObject;
struct CGLQuadQueue;
typedef Vector<PIX, 2> PIX2D;
// A box of pixels, given by two corners in any order.
struct ENGINE_API PIXaabbox2D {
  PIX2D minvect, maxvect;
  PIXaabbox2D(const PIX2D &v0, const PIX2D &v1);
  const PIX2D &Min() const { return minvect; }
  const PIX2D &Max() const { return maxvect; }
  PIX2D Size() const { return maxvect - minvect; }
};

class ENGINE_API CFontData {
public:
  CTFileName fd_fnmFont;
  PIX fd_pixCharWidth = 16;
  PIX fd_pixCharHeight = 16;
  PIX fd_pixCharSpacing = 1;
  BOOL fd_bFixedWidth = FALSE;

  // Takes the metrics the asset registry describes for the file (a "font" description; the ones above
  // for a file nobody described). Throws for a file marked missing or described as another kind, and
  // then keeps what it had.
  void Load_t(const CTFileName &fnmFont);
  PIX GetWidth() const { return fd_pixCharWidth; }
  PIX GetHeight() const { return fd_pixCharHeight; }
  PIX GetCharSpacing() const { return fd_pixCharSpacing; }
  BOOL IsFixedWidth() const { return fd_bFixedWidth; }
  void SetFixedWidth() { fd_bFixedWidth = TRUE; }
  void SetVariableWidth() { fd_bFixedWidth = FALSE; }
  void SetCharSpacing(PIX pix) { fd_pixCharSpacing = pix; }
};
// The engine's two fonts, "Fonts\Display.fnt" and "Fonts\Console.fnt".
ENGINE_API extern CFontData *_pfdDisplayFont;
ENGINE_API extern CFontData *_pfdConsoleFont;

// A part of a raster to draw on. The part is kept as fractions of the raster's size, so that a port
// follows its raster when it changes size (RecalculateDimensions).
class ENGINE_API CDrawPort {
public:
  CRaster *dp_praRaster = nullptr;
  std::shared_ptr<CRaster> dp_spraOwn;  // the raster of a port made by size, shared with its copies
  DOUBLE dp_fMinI = 0, dp_fMinJ = 0, dp_fSizeI = 1, dp_fSizeJ = 1;  // the part, as fractions of the raster
  PIX dp_MinI = 0, dp_MinJ = 0;   // the part's top left pixel on the raster
  PIX dp_Width = 0, dp_Height = 0;
  BOOL dp_bDualHead = FALSE;      // spans both heads of a dual-head raster
  INDEX dp_iID;                   // names the surface drawn on: the raster's, shared by every port on it
  // A 480-line layout maps onto 480 × this many lines: the layout is 640 units wide and its units are
  // square, so this is height × 640 / (width × 480) (1 on a 4:3 port, 0.75 on a 16:9 one).
  FLOAT dp_fWideAdjustment = 1.0f;
  FLOAT dp_fTextScaling = 1.0f;
  FLOAT dp_fTextAspect = 1.0f;
  PIX dp_pixTextCharSpacing = 1;
  CFontData *dp_pfdFont = nullptr;
  // Screen blend accumulators: each tint adds red, green and blue times its alpha, and its alpha.
  ULONG dp_ulBlendingRA = 0, dp_ulBlendingGA = 0, dp_ulBlendingBA = 0, dp_ulBlendingA = 0;
  INDEX dp_ctLocks = 0;
  CTextureObject *dp_ptoQueued = nullptr;  // texture of the rendering queue
  INDEX dp_ctQueued = 0;
  std::shared_ptr<CGLQuadQueue> dp_pglQueue;  // on a GL raster: the queued quads, kept until the flush

  // A port on a raster of its own of that size (the recording raster).
  CDrawPort(PIX pixWidth = 640, PIX pixHeight = 480);
  // The whole of the raster.
  explicit CDrawPort(CRaster *praBase);
  // A sub-port with the base port's text settings and font. Of a dual-head port, the first head (the
  // left half) when the selector is TRUE and the second (the right half) when it is FALSE; of any other
  // port the whole base port, whatever the selector.
  CDrawPort(CDrawPort *pdpBase, BOOL bSelector);

  PIX GetWidth() const { return dp_Width; }
  PIX GetHeight() const { return dp_Height; }
  INDEX GetID() const { return dp_iID; }
  CRaster *GetRaster() const { return dp_praRaster; }
  BOOL IsDualHead() const { return dp_bDualHead; }
  // Makes pdpWide the wide-screen part of this port: when this port is taller than 16:9, a centred band
  // of width × 9 / 16 lines (rounded), the rest left as black bars; else the whole port. The wide port
  // has this port's text settings and font and its own wide-screen adjustment.
  void MakeWideScreen(CDrawPort *pdpWide) const;
  // Size, position and wide-screen adjustment again from the part of the raster.
  void RecalculateDimensions();

  // Drawing happens between Lock and Unlock; locks nest. A port without pixels does not lock.
  BOOL Lock();
  void Unlock();
  BOOL IsLocked() const { return dp_ctLocks > 0; }

  void SetFont(CFontData *pfd);
  void SetTextScaling(FLOAT f) { dp_fTextScaling = f; }
  void SetTextAspect(FLOAT f) { dp_fTextAspect = f; }
  void SetTextCharSpacing(PIX pix) { dp_pixTextCharSpacing = pix; }
  // Text starting at x, centred on x, ending at x, and centred on both x and y; the top is at y.
  void PutText(const CTString &str, PIX pixX, PIX pixY, COLOR col = 0xFFFFFFFF);
  void PutTextC(const CTString &str, PIX pixX, PIX pixY, COLOR col = 0xFFFFFFFF);
  void PutTextR(const CTString &str, PIX pixX, PIX pixY, COLOR col = 0xFFFFFFFF);
  void PutTextCXY(const CTString &str, PIX pixX, PIX pixY, COLOR col = 0xFFFFFFFF);

  // Quads of one texture, queued until the flush.
  void InitTexture(CTextureObject *pto, BOOL bClamp = FALSE);
  // The whole texture over a rectangle; reversed corners mirror it.
  void AddTexture(FLOAT fI0, FLOAT fJ0, FLOAT fI1, FLOAT fJ1, COLOR col);
  // A rectangle with the texture coordinates of its two corners.
  void AddTexture(FLOAT fI0, FLOAT fJ0, FLOAT fI1, FLOAT fJ1, FLOAT fU0, FLOAT fV0, FLOAT fU1, FLOAT fV1, COLOR col);
  // Four corners, each with its position, texture coordinate and colour.
  void AddTexture(FLOAT fI0, FLOAT fJ0, FLOAT fU0, FLOAT fV0, COLOR col0, FLOAT fI1, FLOAT fJ1, FLOAT fU1, FLOAT fV1,
                  COLOR col1, FLOAT fI2, FLOAT fJ2, FLOAT fU2, FLOAT fV2, COLOR col2, FLOAT fI3, FLOAT fJ3,
                  FLOAT fU3, FLOAT fV3, COLOR col3);
  void FlushRenderingQueue();

  void Fill(PIX pixX, PIX pixY, PIX pixWidth, PIX pixHeight, COLOR col);
  void Fill(COLOR col);  // the whole port
  void PutTexture(CTextureObject *pto, const PIXaabbox2D &box, COLOR col = 0xFFFFFFFF);
  // Blends the accumulated tint over the port and clears the accumulators.
  void BlendScreen();
};
