#include <Engine/Base/Errors.h>
#include <Engine/Base/Stream.h>
#include <Engine/Render/DrawPort.h>
#include <Engine/Render/RenderRecord.h>

using vl_render::Record;
using vl_render::TextureName;

PIXaabbox2D::PIXaabbox2D(const PIX2D &v0, const PIX2D &v1) {
  for (int i = 1; i <= 2; i++) {
    minvect(i) = v0(i) < v1(i) ? v0(i) : v1(i);
    maxvect(i) = v0(i) < v1(i) ? v1(i) : v0(i);
  }
}

void CFontData::Load_t(const CTFileName &fnmFont) {
  CFileSystem::CheckName_t(fnmFont);
  fd_fnmFont = fnmFont;
}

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

static std::vector<CRecordedCall> &Draws() { return _pRecorder->rec_acDraws; }
static INDEX _iNextDrawPortID = 1;

CDrawPort::CDrawPort(PIX pixWidth, PIX pixHeight) : dp_Width(pixWidth), dp_Height(pixHeight), dp_iID(_iNextDrawPortID++) {}

CDrawPort::CDrawPort(CDrawPort *pdpBase, BOOL bClone)
    : dp_Width(pdpBase->dp_Width), dp_Height(pdpBase->dp_Height), dp_iID(pdpBase->dp_iID),
      dp_fWideAdjustment(pdpBase->dp_fWideAdjustment), dp_fTextScaling(pdpBase->dp_fTextScaling),
      dp_fTextAspect(pdpBase->dp_fTextAspect), dp_pixTextCharSpacing(pdpBase->dp_pixTextCharSpacing),
      dp_pfdFont(pdpBase->dp_pfdFont) {}

BOOL CDrawPort::Lock() {
  dp_ctLocks++;
  Record(Draws(), "Lock", {(FLOAT)dp_iID});
  return TRUE;
}

void CDrawPort::Unlock() {
  if (dp_ctLocks > 0) dp_ctLocks--;
  Record(Draws(), "Unlock", {(FLOAT)dp_iID});
}

void CDrawPort::SetFont(CFontData *pfd) {
  dp_pfdFont = pfd;
  if (pfd != nullptr) {
    dp_pixTextCharSpacing = pfd->fd_pixCharSpacing;
    Record(Draws(), "SetFont", {(FLOAT)pfd->fd_pixCharWidth, (FLOAT)pfd->fd_pixCharHeight}, pfd->fd_fnmFont);
  } else {
    Record(Draws(), "SetFont", {});
  }
}

static void RecordText(const CDrawPort &dp, const char *strCall, const CTString &str, PIX pixX, PIX pixY, COLOR col) {
  Record(Draws(), strCall, {(FLOAT)pixX, (FLOAT)pixY, dp.dp_fTextScaling, dp.dp_fTextAspect}, str, col);
}
void CDrawPort::PutText(const CTString &str, PIX pixX, PIX pixY, COLOR col) { RecordText(*this, "PutText", str, pixX, pixY, col); }
void CDrawPort::PutTextC(const CTString &str, PIX pixX, PIX pixY, COLOR col) { RecordText(*this, "PutTextC", str, pixX, pixY, col); }
void CDrawPort::PutTextR(const CTString &str, PIX pixX, PIX pixY, COLOR col) { RecordText(*this, "PutTextR", str, pixX, pixY, col); }
void CDrawPort::PutTextCXY(const CTString &str, PIX pixX, PIX pixY, COLOR col) { RecordText(*this, "PutTextCXY", str, pixX, pixY, col); }

void CDrawPort::InitTexture(CTextureObject *pto, BOOL bClamp) {
  dp_ptoQueued = pto;
  dp_ctQueued = 0;
  Record(Draws(), "InitTexture", {(FLOAT)bClamp}, TextureName(pto));
}

void CDrawPort::AddTexture(FLOAT fI0, FLOAT fJ0, FLOAT fI1, FLOAT fJ1, COLOR col) {
  dp_ctQueued++;
  Record(Draws(), "AddTexture", {fI0, fJ0, fI1, fJ1}, TextureName(dp_ptoQueued), col);
}

void CDrawPort::AddTexture(FLOAT fI0, FLOAT fJ0, FLOAT fI1, FLOAT fJ1, FLOAT fU0, FLOAT fV0, FLOAT fU1, FLOAT fV1,
                           COLOR col) {
  dp_ctQueued++;
  Record(Draws(), "AddTexture", {fI0, fJ0, fI1, fJ1, fU0, fV0, fU1, fV1}, TextureName(dp_ptoQueued), col);
}

// Each corner's colour goes into the numbers as its four bytes, so that all four are kept exactly.
void CDrawPort::AddTexture(FLOAT fI0, FLOAT fJ0, FLOAT fU0, FLOAT fV0, COLOR col0, FLOAT fI1, FLOAT fJ1, FLOAT fU1,
                           FLOAT fV1, COLOR col1, FLOAT fI2, FLOAT fJ2, FLOAT fU2, FLOAT fV2, COLOR col2, FLOAT fI3,
                           FLOAT fJ3, FLOAT fU3, FLOAT fV3, COLOR col3) {
  dp_ctQueued++;
  auto b = [](COLOR col, INDEX iShift) { return (FLOAT)((col >> iShift) & 0xFF); };
  Record(Draws(), "AddTexture",
         {fI0, fJ0, fU0, fV0, b(col0, 24), b(col0, 16), b(col0, 8), b(col0, 0),
          fI1, fJ1, fU1, fV1, b(col1, 24), b(col1, 16), b(col1, 8), b(col1, 0),
          fI2, fJ2, fU2, fV2, b(col2, 24), b(col2, 16), b(col2, 8), b(col2, 0),
          fI3, fJ3, fU3, fV3, b(col3, 24), b(col3, 16), b(col3, 8), b(col3, 0)},
         TextureName(dp_ptoQueued), col0);
}

void CDrawPort::FlushRenderingQueue() {
  Record(Draws(), "FlushRenderingQueue", {(FLOAT)dp_ctQueued}, TextureName(dp_ptoQueued));
  dp_ctQueued = 0;
}

void CDrawPort::Fill(PIX pixX, PIX pixY, PIX pixWidth, PIX pixHeight, COLOR col) {
  Record(Draws(), "Fill", {(FLOAT)pixX, (FLOAT)pixY, (FLOAT)pixWidth, (FLOAT)pixHeight}, CTString(), col);
}

void CDrawPort::Fill(COLOR col) { Fill(0, 0, dp_Width, dp_Height, col); }

void CDrawPort::PutTexture(CTextureObject *pto, const PIXaabbox2D &box, COLOR col) {
  Record(Draws(), "PutTexture", {(FLOAT)box.minvect(1), (FLOAT)box.minvect(2), (FLOAT)box.maxvect(1), (FLOAT)box.maxvect(2)},
         TextureName(pto), col);
}

// The recorded colour is the accumulated tint: each channel its alpha-weighted mean, alpha the summed
// alpha up to 255. Nothing accumulated gives colour 0.
void CDrawPort::BlendScreen() {
  COLOR col = 0;
  if (dp_ulBlendingA > 0) {
    auto mean = [&](ULONG ul) { ULONG u = ul / dp_ulBlendingA; return u > 255 ? 255u : u; };
    col = RGBAToColor((UBYTE)mean(dp_ulBlendingRA), (UBYTE)mean(dp_ulBlendingGA), (UBYTE)mean(dp_ulBlendingBA),
                      (UBYTE)(dp_ulBlendingA > 255 ? 255 : dp_ulBlendingA));
  }
  Record(Draws(), "BlendScreen",
         {(FLOAT)dp_ulBlendingRA, (FLOAT)dp_ulBlendingGA, (FLOAT)dp_ulBlendingBA, (FLOAT)dp_ulBlendingA}, CTString(), col);
  dp_ulBlendingRA = dp_ulBlendingGA = dp_ulBlendingBA = dp_ulBlendingA = 0;
}
