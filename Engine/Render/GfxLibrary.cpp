#include <Engine/Render/GfxLibrary.h>

static CGfxLibrary _gfx;
CGfxLibrary *_pGfx = &_gfx;

INDEX gfx_bRenderModels = 1;
