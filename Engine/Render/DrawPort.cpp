/*
 * Turns 2-D drawing calls into entries in the recorder's list and, for a port whose raster has a
 * GL raster, into GLPort calls as well. The two outputs are independent: the list depends on
 * DrawListed(), GL drawing on OnGL(), and the text and quad totals rise regardless of both. A
 * port's pixel rectangle is derived from fractions of its raster, so code that changes the
 * fractions must call RecalculateDimensions afterwards. Textured quads go through InitTexture,
 * AddTexture and FlushRenderingQueue in that order, sharing the queued texture and count held in
 * the port.
 */
#include <Engine/Assets/Registry.h>
#include <Engine/Base/Errors.h>
#include <Engine/Base/Stream.h>
#include <Engine/Render/DrawPort.h>
#include <Engine/Render/GLPort.h>
#include <Engine/Render/RenderRecord.h>
#include <cmath>

using vl_render::DrawListed;
using vl_render::Record;
using vl_render::TextureName;

// Sorts each axis on its own, so the corners may be any two opposite ones: (10, 50) and (30, 20)
// give minimum (10, 20) and maximum (30, 50). Vector components are numbered from 1 here.
PIXaabbox2D::PIXaabbox2D(const PIX2D &v0, const PIX2D &v1) {
  for (int i = 1; i <= 2; i++) {
    minvect(i) = v0(i) < v1(i) ? v0(i) : v1(i);
    maxvect(i) = v0(i) < v1(i) ? v1(i) : v0(i);
  }
}

void CFontData::Load_t(const CTFileName &fnmFont) {
  // The lookup that can throw comes before the first assignment; keep it there, or a failed load
  // would leave the font half changed.
  const CFontMetrics &fm = *_pAssets->ObtainFont_t(fnmFont);
  fd_fnmFont = fnmFont;
  fd_pixCharWidth = fm.fm_iCharWidth;
  fd_pixCharHeight = fm.fm_iCharHeight;
  fd_pixCharSpacing = fm.fm_iCharSpacing;
  fd_bFixedWidth = fm.fm_bFixedWidth;
}

// Leaves the character spacing at the default of the class, since only Load_t or SetCharSpacing
// changes it.
static CFontData MakeFont(const char *strFile, PIX pixWidth, PIX pixHeight, BOOL bFixed) {
  CFontData fd;
  fd.fd_fnmFont = strFile;
  fd.fd_pixCharWidth = pixWidth;
  fd.fd_pixCharHeight = pixHeight;
  fd.fd_bFixedWidth = bFixed;
  return fd;
}
static CFontData _fdDisplay = MakeFont("Fonts\\Display.fnt", 16, 20, FALSE);
static CFontData _fdConsole = MakeFont("Fonts\\Console.fnt", 8, 16, TRUE);
CFontData *_pfdDisplayFont = &_fdDisplay;
CFontData *_pfdConsoleFont = &_fdConsole;

// Dereferences _pRecorder, as the text and quad counters do even with listing off, so a recorder
// must exist before anything is drawn.
static std::vector<CRecordedCall> &Draws() { return _pRecorder->rec_acDraws; }
// A port on a GL raster also draws what it records.
static BOOL OnGL(const CDrawPort &dp) { return dp.dp_praRaster != nullptr && dp.dp_praRaster->ra_pglRaster != nullptr; }

// The port shares ownership of the raster it creates; dp_praRaster is just a plain pointer to the
// same object.
CDrawPort::CDrawPort(PIX pixWidth, PIX pixHeight)
    : dp_spraOwn(std::make_shared<CRaster>(pixWidth, pixHeight)) {
  dp_praRaster = dp_spraOwn.get();
  dp_iID = dp_praRaster->ra_iID;
  RecalculateDimensions();
}

// Takes no ownership: the raster must not be null and has to outlive the port, because dp_spraOwn
// stays empty.
CDrawPort::CDrawPort(CRaster *praBase) : dp_praRaster(praBase), dp_bDualHead(praBase->ra_bDualHead), dp_iID(praBase->ra_iID) {
  RecalculateDimensions();
}

// Copying dp_spraOwn keeps an owned raster alive even if the base port goes first. Locks, queued
// quads and blend accumulators start afresh. dp_bDualHead keeps its default FALSE, so a port made
// from one head is not halved again.
CDrawPort::CDrawPort(CDrawPort *pdpBase, BOOL bSelector)
    : dp_praRaster(pdpBase->dp_praRaster), dp_spraOwn(pdpBase->dp_spraOwn), dp_fMinI(pdpBase->dp_fMinI),
      dp_fMinJ(pdpBase->dp_fMinJ), dp_fSizeI(pdpBase->dp_fSizeI), dp_fSizeJ(pdpBase->dp_fSizeJ),
      dp_iID(pdpBase->dp_iID), dp_fTextScaling(pdpBase->dp_fTextScaling), dp_fTextAspect(pdpBase->dp_fTextAspect),
      dp_pixTextCharSpacing(pdpBase->dp_pixTextCharSpacing), dp_pfdFont(pdpBase->dp_pfdFont) {
  if (pdpBase->dp_bDualHead) {
    // The size is halved first because the offset of the second head is that half: from the full
    // range 0 to 1, it starts at 0.5 with size 0.5.
    dp_fSizeI = pdpBase->dp_fSizeI / 2;
    if (!bSelector) dp_fMinI += dp_fSizeI;
  }
  RecalculateDimensions();
}

void CDrawPort::RecalculateDimensions() {
  // Without a raster the size becomes 0 by 0, which makes Lock return FALSE.
  const DOUBLE fW = dp_praRaster != nullptr ? dp_praRaster->ra_Width : 0;
  const DOUBLE fH = dp_praRaster != nullptr ? dp_praRaster->ra_Height : 0;
  // Edges rounded, so that two halves of a raster meet without a gap or an overlap.
  dp_MinI = (PIX)std::lround(dp_fMinI * fW);
  dp_MinJ = (PIX)std::lround(dp_fMinJ * fH);
  // The width is the difference of two rounded edges, not a rounded width. On a raster 641 pixels
  // wide the left half ends at 320.5, rounded to 321, and is 321 wide; the right half starts at
  // 321 and is 320 wide.
  dp_Width = (PIX)std::lround((dp_fMinI + dp_fSizeI) * fW) - dp_MinI;
  dp_Height = (PIX)std::lround((dp_fMinJ + dp_fSizeJ) * fH) - dp_MinJ;
  // A port without pixels gets 1, which avoids dividing by a zero width.
  dp_fWideAdjustment = dp_Width > 0 && dp_Height > 0 ? (FLOAT)((DOUBLE)dp_Height * 640.0 / ((DOUBLE)dp_Width * 480.0)) : 1.0f;
}

// Overwrites the target's placement and text settings but leaves its lock count, quad queue and
// blend accumulators alone.
void CDrawPort::MakeWideScreen(CDrawPort *pdpWide) const {
  CDrawPort &dp = *pdpWide;
  dp.dp_praRaster = dp_praRaster;
  dp.dp_spraOwn = dp_spraOwn;
  dp.dp_fMinI = dp_fMinI;
  dp.dp_fMinJ = dp_fMinJ;
  dp.dp_fSizeI = dp_fSizeI;
  dp.dp_fSizeJ = dp_fSizeJ;
  dp.dp_bDualHead = dp_bDualHead;
  dp.dp_iID = dp_iID;
  dp.dp_fTextScaling = dp_fTextScaling;
  dp.dp_fTextAspect = dp_fTextAspect;
  dp.dp_pixTextCharSpacing = dp_pixTextCharSpacing;
  dp.dp_pfdFont = dp_pfdFont;
  const PIX pixRasterHeight = dp_praRaster != nullptr ? dp_praRaster->ra_Height : 0;
  // Compares height / width with 9 / 16 by cross-multiplying in the wider integer type, so there
  // is no rounding and large sizes do not overflow.
  if (pixRasterHeight > 0 && (SQUAD)dp_Height * 16 > (SQUAD)dp_Width * 9) {
    const PIX pixWide = (PIX)std::lround((DOUBLE)dp_Width * 9.0 / 16.0);
    const PIX pixTop = dp_MinJ + (dp_Height - pixWide) / 2;
    dp.dp_fMinJ = (DOUBLE)pixTop / pixRasterHeight;
    dp.dp_fSizeJ = (DOUBLE)pixWide / pixRasterHeight;
  }
  dp.RecalculateDimensions();
}

BOOL CDrawPort::Lock() {
  // A refused lock is neither counted nor recorded, so it must not be paired with an Unlock, which
  // would end an outer lock instead.
  if (dp_Width <= 0 || dp_Height <= 0) return FALSE;
  dp_ctLocks++;
  if (DrawListed()) {
    Record(Draws(), "Lock", {(FLOAT)dp_iID, (FLOAT)dp_MinI, (FLOAT)dp_MinJ, (FLOAT)dp_Width, (FLOAT)dp_Height});
  }
  if (OnGL(*this)) GLPort_Lock(*this);
  return TRUE;
}

void CDrawPort::Unlock() {
  if (dp_ctLocks > 0) dp_ctLocks--;
  if (DrawListed()) Record(Draws(), "Unlock", {(FLOAT)dp_iID});
  if (OnGL(*this)) GLPort_Unlock(*this);
}

void CDrawPort::SetFont(CFontData *pfd) {
  dp_pfdFont = pfd;
  // A null font leaves the previous character spacing in place.
  if (pfd != nullptr) dp_pixTextCharSpacing = pfd->fd_pixCharSpacing;
  if (!DrawListed()) return;
  if (pfd != nullptr) {
    Record(Draws(), "SetFont", {(FLOAT)pfd->fd_pixCharWidth, (FLOAT)pfd->fd_pixCharHeight}, pfd->fd_fnmFont);
  } else {
    Record(Draws(), "SetFont", {});
  }
}

// Shared by the four text calls. The list tells them apart by call name and keeps the position as
// given; the anchor matters only to GL.
static void RecordText(CDrawPort &dp, const char *strCall, GLTextAnchor gta, const CTString &str, PIX pixX, PIX pixY,
                       COLOR col) {
  _pRecorder->rec_ctDrawTexts++;
  if (DrawListed()) Record(Draws(), strCall, {(FLOAT)pixX, (FLOAT)pixY, dp.dp_fTextScaling, dp.dp_fTextAspect}, str, col);
  if (OnGL(dp)) GLPort_PutText(dp, str, pixX, pixY, col, gta);
}
void CDrawPort::PutText(const CTString &str, PIX pixX, PIX pixY, COLOR col) { RecordText(*this, "PutText", GTA_LEFT, str, pixX, pixY, col); }
void CDrawPort::PutTextC(const CTString &str, PIX pixX, PIX pixY, COLOR col) { RecordText(*this, "PutTextC", GTA_CENTRE, str, pixX, pixY, col); }
void CDrawPort::PutTextR(const CTString &str, PIX pixX, PIX pixY, COLOR col) { RecordText(*this, "PutTextR", GTA_RIGHT, str, pixX, pixY, col); }
void CDrawPort::PutTextCXY(const CTString &str, PIX pixX, PIX pixY, COLOR col) { RecordText(*this, "PutTextCXY", GTA_CENTREXY, str, pixX, pixY, col); }

// Starts a new batch by resetting the count. The port keeps the bare pointer and uses it again for
// each quad's record and at the flush, so the texture must live until then.
void CDrawPort::InitTexture(CTextureObject *pto, BOOL bClamp) {
  dp_ptoQueued = pto;
  dp_ctQueued = 0;
  if (DrawListed()) Record(Draws(), "InitTexture", {(FLOAT)bClamp}, TextureName(pto));
  if (OnGL(*this)) GLPort_InitTexture(*this, pto, bClamp);
}

// A quad queued: counted always, listed while the list is kept, and kept for the flush on a GL raster.
static BOOL QuadListed(CDrawPort &dp, const GLQuadCorner &qc0, const GLQuadCorner &qc1, const GLQuadCorner &qc2,
                       const GLQuadCorner &qc3) {
  // This count covers the current batch and returns to 0, while the recorder's total is not reset
  // here.
  dp.dp_ctQueued++;
  _pRecorder->rec_ctDrawQuads++;
  if (OnGL(dp)) GLPort_AddQuad(dp, qc0, qc1, qc2, qc3);
  return DrawListed();
}
// A rectangle's corners in order round it, from (i0, j0) with texture coordinate (u0, v0).
static BOOL RectangleListed(CDrawPort &dp, FLOAT fI0, FLOAT fJ0, FLOAT fI1, FLOAT fJ1, FLOAT fU0, FLOAT fV0, FLOAT fU1,
                            FLOAT fV1, COLOR col) {
  return QuadListed(dp, {fI0, fJ0, fU0, fV0, col}, {fI1, fJ0, fU1, fV0, col}, {fI1, fJ1, fU1, fV1, col},
                    {fI0, fJ1, fU0, fV1, col});
}

void CDrawPort::AddTexture(FLOAT fI0, FLOAT fJ0, FLOAT fI1, FLOAT fJ1, COLOR col) {
  // The call queues and counts the quad; its result only says whether to list it. Skipping it when
  // listing is off would lose the drawing too.
  if (!RectangleListed(*this, fI0, fJ0, fI1, fJ1, 0, 0, 1, 1, col)) return;
  Record(Draws(), "AddTexture", {fI0, fJ0, fI1, fJ1}, TextureName(dp_ptoQueued), col);
}

void CDrawPort::AddTexture(FLOAT fI0, FLOAT fJ0, FLOAT fI1, FLOAT fJ1, FLOAT fU0, FLOAT fV0, FLOAT fU1, FLOAT fV1,
                           COLOR col) {
  if (!RectangleListed(*this, fI0, fJ0, fI1, fJ1, fU0, fV0, fU1, fV1, col)) return;
  Record(Draws(), "AddTexture", {fI0, fJ0, fI1, fJ1, fU0, fV0, fU1, fV1}, TextureName(dp_ptoQueued), col);
}

// Each corner's colour goes into the numbers as its four bytes, so that all four are kept exactly.
void CDrawPort::AddTexture(FLOAT fI0, FLOAT fJ0, FLOAT fU0, FLOAT fV0, COLOR col0, FLOAT fI1, FLOAT fJ1, FLOAT fU1,
                           FLOAT fV1, COLOR col1, FLOAT fI2, FLOAT fJ2, FLOAT fU2, FLOAT fV2, COLOR col2, FLOAT fI3,
                           FLOAT fJ3, FLOAT fU3, FLOAT fV3, COLOR col3) {
  if (!QuadListed(*this, {fI0, fJ0, fU0, fV0, col0}, {fI1, fJ1, fU1, fV1, col1}, {fI2, fJ2, fU2, fV2, col2},
                  {fI3, fJ3, fU3, fV3, col3})) {
    return;
  }
  // A single-precision number has 24 significant bits: 0xFF804020 would round to 0xFF804000 and
  // lose its alpha, while 255, 128, 64 and 32 are exact.
  auto b = [](COLOR col, INDEX iShift) { return (FLOAT)((col >> iShift) & 0xFF); };
  Record(Draws(), "AddTexture",
         {fI0, fJ0, fU0, fV0, b(col0, 24), b(col0, 16), b(col0, 8), b(col0, 0),
          fI1, fJ1, fU1, fV1, b(col1, 24), b(col1, 16), b(col1, 8), b(col1, 0),
          fI2, fJ2, fU2, fV2, b(col2, 24), b(col2, 16), b(col2, 8), b(col2, 0),
          fI3, fJ3, fU3, fV3, b(col3, 24), b(col3, 16), b(col3, 8), b(col3, 0)},
         TextureName(dp_ptoQueued), col0);
}

void CDrawPort::FlushRenderingQueue() {
  if (DrawListed()) Record(Draws(), "FlushRenderingQueue", {(FLOAT)dp_ctQueued}, TextureName(dp_ptoQueued));
  if (OnGL(*this)) GLPort_Flush(*this);
  // Cleared last, since the record above reports how many quads the batch held. The queued texture
  // stays set.
  dp_ctQueued = 0;
}

void CDrawPort::Fill(PIX pixX, PIX pixY, PIX pixWidth, PIX pixHeight, COLOR col) {
  if (DrawListed()) Record(Draws(), "Fill", {(FLOAT)pixX, (FLOAT)pixY, (FLOAT)pixWidth, (FLOAT)pixHeight}, CTString(), col);
  if (OnGL(*this)) GLPort_Fill(*this, pixX, pixY, pixWidth, pixHeight, col);
}

// Coordinates are relative to the port, hence 0, 0 rather than dp_MinI and dp_MinJ.
void CDrawPort::Fill(COLOR col) { Fill(0, 0, dp_Width, dp_Height, col); }

// Does not go through the quad queue: the batch's texture and count stay as they are, and the quad
// total does not rise.
void CDrawPort::PutTexture(CTextureObject *pto, const PIXaabbox2D &box, COLOR col) {
  if (OnGL(*this)) GLPort_PutTexture(*this, pto, box, col);
  if (!DrawListed()) return;
  Record(Draws(), "PutTexture", {(FLOAT)box.minvect(1), (FLOAT)box.minvect(2), (FLOAT)box.maxvect(1), (FLOAT)box.maxvect(2)},
         TextureName(pto), col);
}

// The recorded colour is the accumulated tint: each channel its alpha-weighted mean, alpha the summed
// alpha up to 255. Nothing accumulated gives colour 0.
void CDrawPort::BlendScreen() {
  COLOR col = 0;
  if (dp_ulBlendingA > 0) {
    // Divides by the full alpha sum, not the one capped at 255, and drops the fraction. Red 255 at
    // alpha 128 plus blue 255 at alpha 64 sums to 32640, 0, 16320 and 192, giving red 170, blue 85
    // and alpha 192.
    auto mean = [&](ULONG ul) { ULONG u = ul / dp_ulBlendingA; return u > 255 ? 255u : u; };
    col = RGBAToColor((UBYTE)mean(dp_ulBlendingRA), (UBYTE)mean(dp_ulBlendingGA), (UBYTE)mean(dp_ulBlendingBA),
                      (UBYTE)(dp_ulBlendingA > 255 ? 255 : dp_ulBlendingA));
  }
  if (DrawListed()) {
    Record(Draws(), "BlendScreen",
           {(FLOAT)dp_ulBlendingRA, (FLOAT)dp_ulBlendingGA, (FLOAT)dp_ulBlendingBA, (FLOAT)dp_ulBlendingA}, CTString(), col);
  }
  if (OnGL(*this)) GLPort_BlendScreen(*this, col);
  // Cleared after recording and drawing, even when neither happened, so a tint never carries over
  // into the next blend.
  dp_ulBlendingRA = dp_ulBlendingGA = dp_ulBlendingBA = dp_ulBlendingA = 0;
}
