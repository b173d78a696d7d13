#pragma once
// The graphics library's settings that the module touches. Nothing reads them here: the module writes
// them and a test or the host reads them back.
#include <Engine/Base/Types.h>

class ENGINE_API CGfxLibrary {
public:
  // Set to 1 by a view that finds two frames less than 0.1 s apart; the engine's own use of it is its
  // affair, and nothing here clears it.
  INDEX gl_iFrameSpacingFlag = 0;
  // What the library says of itself, one line ending in a line feed.
  const char *gl_strDescription = "Recording graphics library: every draw is listed, nothing is shown\n";
};
ENGINE_API extern CGfxLibrary *_pGfx;

// The engine's shell variable "gfx_bRenderModels" (1: models are drawn), declared by the engine's shell
// when it starts and again, at its default, whenever the shell is cleared.
ENGINE_API extern INDEX gfx_bRenderModels;
