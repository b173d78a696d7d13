#pragma once
// Glyphs of the GL raster's texts: the monospaced face rendered by FreeType into one atlas texture per
// cell size, made on first use and kept for the run. Each printable character (32 to 126) fills a cell
// of that size: the face is stretched so that its advance is the cell's width and its ascender to
// descender the cell's height, and whatever of a glyph reaches past the cell is cut off.
#include <Engine/Base/CTString.h>
#include <Engine/Render/Raster.h>

// The face used unless a test names another.
#define GLTEXT_FACE_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
// Cells are rendered at most this large; larger texts stretch the glyphs of this size.
constexpr PIX GLTEXT_MAX_CELL = 256;

struct GLGlyphAtlas {
  unsigned int ga_uiTexture = 0;  // GL name: white, the glyph's coverage in alpha
  PIX ga_pixCellWidth = 0, ga_pixCellHeight = 0;
  PIX ga_pixAtlasWidth = 0, ga_pixAtlasHeight = 0;
  // The texture coordinates of a character's cell (its top left and bottom right); FALSE for a
  // character without a glyph (drawn as nothing, though it takes its cell).
  BOOL Cell(UBYTE ubChar, FLOAT &fU0, FLOAT &fV0, FLOAT &fU1, FLOAT &fV1) const;
};

// The atlas of a cell size (each side limited to 1..GLTEXT_MAX_CELL), made once; nullptr when the
// face cannot be read, which the console is told the first time. The GL context must be current.
const GLGlyphAtlas *GLText_Atlas(PIX pixCellWidth, PIX pixCellHeight);
// Another face file (tests): the atlases made so far are dropped and the face is read again at next use.
ENGINE_API void GLText_SetFaceFile(const CTString &strFile);
