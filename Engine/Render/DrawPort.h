#pragma once
// The 2-D drawing port and its fonts. Nothing is drawn: every call is recorded in rec_acDraws with
// its numbers, its text (or texture file) and its colour, so that views and overlays can be asserted on.
#include <Engine/Base/FileName.h>
#include <Engine/Math/Vector.h>
#include <Engine/Render/Color.h>

class CTextureObject;

typedef SLONG PIX;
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

  // Fonts have no data of their own here: any usable name loads with the metrics above.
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

class ENGINE_API CDrawPort {
public:
  PIX dp_Width, dp_Height;
  INDEX dp_iID;                   // names the surface drawn on; a sub-port shares its base's
  FLOAT dp_fWideAdjustment = 1.0f;  // a 480-line layout maps onto 480 × this many lines
  FLOAT dp_fTextScaling = 1.0f;
  FLOAT dp_fTextAspect = 1.0f;
  PIX dp_pixTextCharSpacing = 1;
  CFontData *dp_pfdFont = nullptr;
  // Screen blend accumulators: each tint adds red, green and blue times its alpha, and its alpha.
  ULONG dp_ulBlendingRA = 0, dp_ulBlendingGA = 0, dp_ulBlendingBA = 0, dp_ulBlendingA = 0;
  INDEX dp_ctLocks = 0;
  CTextureObject *dp_ptoQueued = nullptr;  // texture of the rendering queue
  INDEX dp_ctQueued = 0;

  CDrawPort(PIX pixWidth = 640, PIX pixHeight = 480);
  // A port on the same surface as the base port, with its size and text settings.
  CDrawPort(CDrawPort *pdpBase, BOOL bClone);

  PIX GetWidth() const { return dp_Width; }
  PIX GetHeight() const { return dp_Height; }
  INDEX GetID() const { return dp_iID; }

  // Drawing happens between Lock and Unlock; locks nest.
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
