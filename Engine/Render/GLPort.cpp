#define GL_GLEXT_PROTOTYPES 1
#include <Engine/Entities/Assets.h>
#include <Engine/Render/GLPort.h>
#include <Engine/Render/GLRaster.h>
#include <Engine/Render/GLText.h>
#include <Engine/Render/GLTextures.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <cmath>
#include <vector>

// The quads of a port's queue, waiting for the flush. The vector keeps its room from flush to flush.
struct CGLQuadQueue {
  unsigned int qq_uiTexture = 0;
  BOOL qq_bClamp = FALSE;
  std::vector<GLQuadCorner> qq_aqc;
};

namespace {

CGLRaster &Raster(CDrawPort &dp) { return *dp.dp_praRaster->ra_pglRaster; }

// The port's 2-D state, set at every call: whoever drew before may have left anything. Viewport and
// scissor are the port's part of the raster (GL counts rows from the bottom), projected so that one unit
// is one pixel with the origin at the port's top left. FALSE for a port without pixels.
BOOL Begin(CDrawPort &dp) {
  if (dp.dp_Width <= 0 || dp.dp_Height <= 0) return FALSE;
  CGLRaster &ra = Raster(dp);
  ra.Bind();
  const GLint iBottom = ra.ra_Height - dp.dp_MinJ - dp.dp_Height;
  glViewport(dp.dp_MinI, iBottom, dp.dp_Width, dp.dp_Height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(dp.dp_MinI, iBottom, dp.dp_Width, dp.dp_Height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, dp.dp_Width, dp.dp_Height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_ALPHA_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_BLEND);
  // Colour by its alpha; the raster's own alpha stays what covers it, so an opaque raster stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  return TRUE;
}

// The next drawer (the world pass of a view) sets its own viewport, but not necessarily a scissor.
void End() { glDisable(GL_SCISSOR_TEST); }

void Colour(COLOR col) { glColor4ub((GLubyte)(col >> 24), (GLubyte)(col >> 16), (GLubyte)(col >> 8), (GLubyte)col); }

// A texture bound for drawing, or texturing off for none (a quad of an object without data is its colour).
void UseTexture(unsigned int uiTexture, BOOL bClamp) {
  if (uiTexture == 0) {
    glDisable(GL_TEXTURE_2D);
    return;
  }
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, uiTexture);
  const GLint iWrap = bClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, iWrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, iWrap);
}

// Textures repeat unless a drawer asks otherwise, as they were uploaded.
void DoneTexture(unsigned int uiTexture, BOOL bClamp) {
  if (uiTexture != 0 && bClamp) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  glDisable(GL_TEXTURE_2D);
}

void Rectangle(FLOAT fI0, FLOAT fJ0, FLOAT fI1, FLOAT fJ1, FLOAT fU0, FLOAT fV0, FLOAT fU1, FLOAT fV1) {
  glTexCoord2f(fU0, fV0);
  glVertex2f(fI0, fJ0);
  glTexCoord2f(fU1, fV0);
  glVertex2f(fI1, fJ0);
  glTexCoord2f(fU1, fV1);
  glVertex2f(fI1, fJ1);
  glTexCoord2f(fU0, fV1);
  glVertex2f(fI0, fJ1);
}

void FillRect(FLOAT fI0, FLOAT fJ0, FLOAT fI1, FLOAT fJ1, COLOR col) {
  glDisable(GL_TEXTURE_2D);
  Colour(col);
  glBegin(GL_QUADS);
  Rectangle(fI0, fJ0, fI1, fJ1, 0, 0, 0, 0);
  glEnd();
}

}  // namespace

void GLPort_Lock(CDrawPort &dp) {
  if (Begin(dp)) End();
}

void GLPort_Unlock(CDrawPort &dp) {
  Raster(dp).Bind();
  End();
  glFlush();
}

void GLPort_Fill(CDrawPort &dp, PIX pixX, PIX pixY, PIX pixWidth, PIX pixHeight, COLOR col) {
  if (pixWidth <= 0 || pixHeight <= 0 || !Begin(dp)) return;
  FillRect((FLOAT)pixX, (FLOAT)pixY, (FLOAT)pixX + pixWidth, (FLOAT)pixY + pixHeight, col);
  End();
}

void GLPort_InitTexture(CDrawPort &dp, CTextureObject *pto, BOOL bClamp) {
  if (dp.dp_pglQueue == nullptr) dp.dp_pglQueue = std::make_shared<CGLQuadQueue>();
  CGLQuadQueue &qq = *dp.dp_pglQueue;
  qq.qq_aqc.clear();
  qq.qq_bClamp = bClamp;
  Raster(dp).Bind();
  qq.qq_uiTexture = GL_Texture(pto);
}

void GLPort_AddQuad(CDrawPort &dp, const GLQuadCorner &qc0, const GLQuadCorner &qc1, const GLQuadCorner &qc2,
                    const GLQuadCorner &qc3) {
  // Quads without a texture started are drawn in their colours alone.
  if (dp.dp_pglQueue == nullptr) dp.dp_pglQueue = std::make_shared<CGLQuadQueue>();
  std::vector<GLQuadCorner> &aqc = dp.dp_pglQueue->qq_aqc;
  aqc.push_back(qc0);
  aqc.push_back(qc1);
  aqc.push_back(qc2);
  aqc.push_back(qc3);
}

void GLPort_Flush(CDrawPort &dp) {
  if (dp.dp_pglQueue == nullptr) return;
  CGLQuadQueue &qq = *dp.dp_pglQueue;
  if (!qq.qq_aqc.empty() && Begin(dp)) {
    UseTexture(qq.qq_uiTexture, qq.qq_bClamp);
    glBegin(GL_QUADS);
    for (const GLQuadCorner &qc : qq.qq_aqc) {
      Colour(qc.qc_col);
      glTexCoord2f(qc.qc_fU, qc.qc_fV);
      glVertex2f(qc.qc_fI, qc.qc_fJ);
    }
    glEnd();
    DoneTexture(qq.qq_uiTexture, qq.qq_bClamp);
    End();
  }
  qq.qq_aqc.clear();
}

// A picture's edges are its own: clamped, so that a stretched picture does not bleed its far side in.
void GLPort_PutTexture(CDrawPort &dp, CTextureObject *pto, const PIXaabbox2D &box, COLOR col) {
  if (!Begin(dp)) return;
  const unsigned int uiTexture = GL_Texture(pto);
  UseTexture(uiTexture, TRUE);
  Colour(col);
  glBegin(GL_QUADS);
  Rectangle((FLOAT)box.minvect(1), (FLOAT)box.minvect(2), (FLOAT)box.maxvect(1), (FLOAT)box.maxvect(2), 0, 0, 1, 1);
  glEnd();
  DoneTexture(uiTexture, TRUE);
  End();
}

void GLPort_BlendScreen(CDrawPort &dp, COLOR col) {
  if ((col & 0xFF) == 0 || !Begin(dp)) return;
  FillRect(0, 0, (FLOAT)dp.dp_Width, (FLOAT)dp.dp_Height, col);
  End();
}

namespace {

// A text's lines: each line's visible characters (inline codes read, not counted) in cells of the
// port's font metrics.
struct TextCells {
  FLOAT tc_fCellW, tc_fCellH, tc_fAdvance;
  // Width of a line of ct characters: from the first cell's left edge to the last cell's right edge.
  FLOAT Width(INDEX ct) const { return ct > 0 ? (ct - 1) * tc_fAdvance + tc_fCellW : 0.0f; }
};

INDEX VisibleLength(const std::string &s, size_t iBegin, size_t iEnd) {
  INDEX ct = 0;
  for (size_t i = iBegin; i < iEnd;) {
    if (s[i] == '^' && i + 1 < iEnd && s[i + 1] == '^') {
      ct++;
      i += 2;
      continue;
    }
    const size_t n = s[i] == '^' ? InlineCodeLength(s, i) : 0;
    if (n > 0) {
      i += n;
      continue;
    }
    ct++;
    i++;
  }
  return ct;
}

// "^cRRGGBB" gives the colour with the call's alpha, "^r" the call's colour again; the other codes
// (blinking, bold, italic, alpha) change nothing drawn here.
void ReadCode(const std::string &s, size_t i, size_t n, COLOR colCall, COLOR &col) {
  if (s[i + 1] == 'c' && n == 8) {
    col = ((COLOR)std::stoul(s.substr(i + 2, 6), nullptr, 16) << 8) | (colCall & 0xFF);
  } else if (s[i + 1] == 'r') {
    col = colCall;
  }
}

}  // namespace

void GLPort_PutText(CDrawPort &dp, const CTString &str, PIX pixX, PIX pixY, COLOR col, GLTextAnchor gta) {
  const CFontData &fd = dp.dp_pfdFont != nullptr ? *dp.dp_pfdFont : *_pfdDisplayFont;
  const TextCells tc{.tc_fCellW = fd.fd_pixCharWidth * dp.dp_fTextScaling * dp.dp_fTextAspect,
                     .tc_fCellH = fd.fd_pixCharHeight * dp.dp_fTextScaling,
                     .tc_fAdvance = (fd.fd_pixCharWidth + dp.dp_pixTextCharSpacing) * dp.dp_fTextScaling * dp.dp_fTextAspect};
  const std::string &s = str.str_String;
  if (s.empty() || !(tc.tc_fCellW >= 1.0f) || !(tc.tc_fCellH >= 1.0f) || !Begin(dp)) return;
  // No text is taller or wider than a raster can be; the bound keeps the rounding in range.
  const PIX pixCellW = (PIX)std::lround(std::min(tc.tc_fCellW, 65536.0f));
  const PIX pixCellH = (PIX)std::lround(std::min(tc.tc_fCellH, 65536.0f));
  const GLGlyphAtlas *pga = GLText_Atlas(pixCellW, pixCellH);
  if (pga == nullptr) {
    End();
    return;
  }
  INDEX ctLines = 1;
  for (char ch : s) ctLines += ch == '\n';
  FLOAT fTop = (FLOAT)pixY;
  if (gta == GTA_CENTREXY) fTop -= ctLines * tc.tc_fCellH / 2;

  UseTexture(pga->ga_uiTexture, TRUE);
  glBegin(GL_QUADS);
  COLOR colNow = col;
  INDEX iLine = 0;
  for (size_t iBegin = 0; iBegin <= s.size(); iLine++) {
    size_t iEnd = s.find('\n', iBegin);
    if (iEnd == std::string::npos) iEnd = s.size();
    const FLOAT fWidth = tc.Width(VisibleLength(s, iBegin, iEnd));
    FLOAT fLeft = (FLOAT)pixX;
    if (gta == GTA_CENTRE || gta == GTA_CENTREXY) fLeft -= fWidth / 2;
    if (gta == GTA_RIGHT) fLeft -= fWidth;
    // Whole pixels, so that each cell's texels land on pixels one for one.
    const FLOAT fJ = std::floor(fTop + iLine * tc.tc_fCellH + 0.5f);
    INDEX iChar = 0;
    for (size_t i = iBegin; i < iEnd;) {
      UBYTE ub = (UBYTE)s[i];
      if (ub == '^' && i + 1 < iEnd && s[i + 1] == '^') {
        i += 2;
      } else if (const size_t n = ub == '^' ? InlineCodeLength(s, i) : 0; n > 0 && i + n <= iEnd) {
        ReadCode(s, i, n, col, colNow);
        i += n;
        continue;
      } else {
        i++;
      }
      const FLOAT fI = std::floor(fLeft + iChar * tc.tc_fAdvance + 0.5f);
      iChar++;
      FLOAT fU0, fV0, fU1, fV1;
      if (!pga->Cell(ub, fU0, fV0, fU1, fV1)) continue;
      Colour(colNow);
      Rectangle(fI, fJ, fI + pixCellW, fJ + pixCellH, fU0, fV0, fU1, fV1);
    }
    iBegin = iEnd + 1;
  }
  glEnd();
  DoneTexture(pga->ga_uiTexture, FALSE);
  End();
}
