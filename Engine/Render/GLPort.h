#pragma once
// What a port on a GL raster draws of the calls it records: fills, queued textured quads, pictures,
// the screen blend and texts, into the port's part of the raster's framebuffer and nowhere else.
// Positions are the port's pixels, top left origin; colours 0xRRGGBBAA, blended by their alpha.
// CDrawPort calls these after recording, only for a port whose raster is a GL raster.
#include <Engine/Render/DrawPort.h>

// One corner of a queued quad: port position, texture coordinate and colour.
struct GLQuadCorner {
  FLOAT qc_fI, qc_fJ, qc_fU, qc_fV;
  COLOR qc_col;
};

// Binds the raster and sets the port's 2-D state.
void GLPort_Lock(CDrawPort &dp);
// Drawing on the raster ends here: nothing of the port's clipping stays for the next drawer.
void GLPort_Unlock(CDrawPort &dp);
void GLPort_Fill(CDrawPort &dp, PIX pixX, PIX pixY, PIX pixWidth, PIX pixHeight, COLOR col);
// Starts the port's queue afresh for the texture; bClamp keeps the texture's edges from wrapping.
void GLPort_InitTexture(CDrawPort &dp, CTextureObject *pto, BOOL bClamp);
// Corners in order around the quad.
void GLPort_AddQuad(CDrawPort &dp, const GLQuadCorner &qc0, const GLQuadCorner &qc1, const GLQuadCorner &qc2,
                    const GLQuadCorner &qc3);
// Draws the queued quads in order and empties the queue.
void GLPort_Flush(CDrawPort &dp);
void GLPort_PutTexture(CDrawPort &dp, CTextureObject *pto, const PIXaabbox2D &box, COLOR col);
// The accumulated tint (the colour the port records) over the whole port.
void GLPort_BlendScreen(CDrawPort &dp, COLOR col);

// Where a text stands against the point it is given.
enum GLTextAnchor : INDEX {
  GTA_LEFT = 0,      // starts at x, top at y
  GTA_CENTRE = 1,    // centred on x, top at y
  GTA_RIGHT = 2,     // ends at x, top at y
  GTA_CENTREXY = 3,  // centred on x and y
};
void GLPort_PutText(CDrawPort &dp, const CTString &str, PIX pixX, PIX pixY, COLOR col, GLTextAnchor gta);
