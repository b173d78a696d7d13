/*
 * Turns a monospaced font face into textures of glyph cells, one per requested cell size, and
 * finds a character's cell inside them. A request clamps the size, opens the face if it has not
 * been tried yet, and on a new size renders all cells in memory and uploads them once. Face,
 * attempt flag and finished atlases sit in one shared object, so naming another face file resets
 * all three.
 */
#include <Engine/Base/Errors.h>
#include <Engine/Render/GLText.h>
#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr UBYTE FIRST_CHAR = 32, LAST_CHAR = 126;
constexpr INDEX COLUMNS = 16;
// Rounds up: 95 characters at 16 a row need (126 - 32 + 16) / 16 = 6 rows.
constexpr INDEX ROWS = (LAST_CHAR - FIRST_CHAR + COLUMNS) / COLUMNS;
// A clear texel round every cell, so that no neighbour's glyph is ever sampled.
constexpr PIX BORDER = 1;

struct GLText {
  CTString gt_strFile = GLTEXT_FACE_FILE;
  FT_Library gt_ft = nullptr;
  FT_Face gt_face = nullptr;
  BOOL gt_bTried = FALSE;
  // Keyed by cell width and height. Map nodes do not move, so pointers handed out stay valid while
  // further sizes are added.
  std::map<std::pair<PIX, PIX>, GLGlyphAtlas> gt_mapAtlases;

  ~GLText() { Close(); }
  void Close() {
    // The face goes before the library that owns it. Nulling both afterwards lets the destructor
    // call this again after a failure.
    if (gt_face != nullptr) FT_Done_Face(gt_face);
    if (gt_ft != nullptr) FT_Done_FreeType(gt_ft);
    gt_face = nullptr;
    gt_ft = nullptr;
  }
  // The face, read at first use; a failure is told once and stays until another face is named.
  FT_Face Face() {
    if (gt_bTried) return gt_face;
    gt_bTried = TRUE;
    FT_Error err = FT_Init_FreeType(&gt_ft);
    if (err == 0) err = FT_New_Face(gt_ft, gt_strFile.c_str(), 0, &gt_face);
    // RenderCells divides by these metrics, so a face where one would give zero or a negative size
    // is refused here.
    if (err == 0 && (gt_face->units_per_EM == 0 || gt_face->ascender <= gt_face->descender ||
                     gt_face->max_advance_width <= 0)) {
      err = FT_Err_Invalid_File_Format;
    }
    if (err != 0) {
      CPrintF("GL texts are not drawn: the font face \"%s\" cannot be read (FreeType error %d)\n", gt_strFile.c_str(),
              (int)err);
      Close();
    }
    return gt_face;
  }
};
GLText _gt;

// Renders every glyph into its cell of an atlas of white texels with the coverage as alpha.
std::vector<UBYTE> RenderCells(FT_Face face, PIX pixCellW, PIX pixCellH, PIX pixAtlasW, PIX pixAtlasH) {
  std::vector<UBYTE> aub((size_t)pixAtlasW * (size_t)pixAtlasH * 4, 0);
  for (size_t i = 0; i < aub.size(); i += 4) aub[i] = aub[i + 1] = aub[i + 2] = 255;
  // Sizes in 26.6 at 72 dpi, so one point is one pixel: the advance spans the cell's width and the
  // ascender to descender its height.
  const DOUBLE fHeightEm = (DOUBLE)(face->ascender - face->descender) / face->units_per_EM;
  const DOUBLE fAdvanceEm = (DOUBLE)face->max_advance_width / face->units_per_EM;
  // With an advance of 0.6 em, a 12 pixel cell needs an em of 20 pixels, stored as 1280. Height is
  // scaled separately, which stretches the face to the cell.
  const FT_F26Dot6 iEmW = (FT_F26Dot6)std::lround(pixCellW / fAdvanceEm * 64.0);
  const FT_F26Dot6 iEmH = (FT_F26Dot6)std::lround(pixCellH / fHeightEm * 64.0);
  // FreeType takes a zero side as equal to the other, so both are kept at 1 or more. On failure
  // the atlas stays fully clear.
  if (FT_Set_Char_Size(face, std::max<FT_F26Dot6>(iEmW, 1), std::max<FT_F26Dot6>(iEmH, 1), 72, 72) != 0) return aub;
  // Rows from the cell's top down to the baseline: ascender 800, descender -200 and a 20 pixel
  // cell give 16.
  const PIX pixBaseline = (PIX)std::lround((DOUBLE)face->ascender / (face->ascender - face->descender) * pixCellH);
  for (INDEX iChar = FIRST_CHAR; iChar <= LAST_CHAR; iChar++) {
    if (FT_Load_Char(face, (FT_ULong)iChar, FT_LOAD_RENDER) != 0) continue;
    const FT_Bitmap &bm = face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
    const INDEX iSlot = iChar - FIRST_CHAR;
    const PIX pixCellX = (iSlot % COLUMNS) * (pixCellW + 2 * BORDER) + BORDER;
    const PIX pixCellY = (iSlot / COLUMNS) * (pixCellH + 2 * BORDER) + BORDER;
    const PIX pixLeft = face->glyph->bitmap_left, pixTop = pixBaseline - face->glyph->bitmap_top;
    for (PIX y = 0; y < (PIX)bm.rows; y++) {
      const PIX yCell = pixTop + y;
      // Clipping keeps overhanging glyphs out of the border and neighbouring cells.
      if (yCell < 0 || yCell >= pixCellH) continue;
      for (PIX x = 0; x < (PIX)bm.width; x++) {
        const PIX xCell = pixLeft + x;
        if (xCell < 0 || xCell >= pixCellW) continue;
        const size_t iTexel = (size_t)(pixCellY + yCell) * (size_t)pixAtlasW + (size_t)(pixCellX + xCell);
        // Rows are stepped by the pitch, which can exceed the width.
        aub[iTexel * 4 + 3] = bm.buffer[(size_t)y * (size_t)std::abs(bm.pitch) + (size_t)x];
      }
    }
  }
  return aub;
}

}  // namespace

BOOL GLGlyphAtlas::Cell(UBYTE ubChar, FLOAT &fU0, FLOAT &fV0, FLOAT &fU1, FLOAT &fV1) const {
  if (ubChar < FIRST_CHAR || ubChar > LAST_CHAR || ubChar == ' ') return FALSE;
  const INDEX iSlot = ubChar - FIRST_CHAR;
  // Must match the layout in RenderCells. For 8 by 16 cells, 'A' is slot 33, column 1, row 2, so
  // its cell starts at 11, 37.
  const PIX pixX = (iSlot % COLUMNS) * (ga_pixCellWidth + 2 * BORDER) + BORDER;
  const PIX pixY = (iSlot / COLUMNS) * (ga_pixCellHeight + 2 * BORDER) + BORDER;
  fU0 = (FLOAT)pixX / ga_pixAtlasWidth;
  fV0 = (FLOAT)pixY / ga_pixAtlasHeight;
  fU1 = (FLOAT)(pixX + ga_pixCellWidth) / ga_pixAtlasWidth;
  fV1 = (FLOAT)(pixY + ga_pixCellHeight) / ga_pixAtlasHeight;
  return TRUE;
}

const GLGlyphAtlas *GLText_Atlas(PIX pixCellWidth, PIX pixCellHeight) {
  // Clamped before the lookup, so widths 256 and 300 share one atlas.
  pixCellWidth = std::clamp(pixCellWidth, (PIX)1, GLTEXT_MAX_CELL);
  pixCellHeight = std::clamp(pixCellHeight, (PIX)1, GLTEXT_MAX_CELL);
  FT_Face face = _gt.Face();
  if (face == nullptr) return nullptr;
  auto [it, bNew] = _gt.gt_mapAtlases.try_emplace({pixCellWidth, pixCellHeight});
  GLGlyphAtlas &ga = it->second;
  if (!bNew) return &ga;
  ga.ga_pixCellWidth = pixCellWidth;
  ga.ga_pixCellHeight = pixCellHeight;
  ga.ga_pixAtlasWidth = COLUMNS * (pixCellWidth + 2 * BORDER);
  ga.ga_pixAtlasHeight = ROWS * (pixCellHeight + 2 * BORDER);
  const std::vector<UBYTE> aub = RenderCells(face, pixCellWidth, pixCellHeight, ga.ga_pixAtlasWidth, ga.ga_pixAtlasHeight);
  glGenTextures(1, &ga.ga_uiTexture);
  // Only a new atlas gets bound here; a cached one returns earlier and leaves the binding alone.
  glBindTexture(GL_TEXTURE_2D, ga.ga_uiTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ga.ga_pixAtlasWidth, ga.ga_pixAtlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               aub.data());
  // Cells are drawn texel for pixel at whole pixels, so the nearest texel is the exact one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return &ga;
}

// Pointers from earlier GLText_Atlas calls are invalid after this.
void GLText_SetFaceFile(const CTString &strFile) {
  for (auto &[key, ga] : _gt.gt_mapAtlases) {
    if (ga.ga_uiTexture != 0) glDeleteTextures(1, &ga.ga_uiTexture);
  }
  _gt.gt_mapAtlases.clear();
  _gt.Close();
  _gt.gt_strFile = strFile;
  _gt.gt_bTried = FALSE;
}
