#pragma once
// A test copy of the text effect holder: the same properties and life, but started it makes itself the
// world settings controller's text holder directly and says so on the console ("set"). The player's
// view draws it as it draws a text holder, from the text holders' lines; its own draw, which nothing
// calls, draws from a list of its own.
#include <Vorlund/View/TextFXHolder.h>

class VL_API CVFXRenderer : public CTextFXHolder {
  VL_ENTITY_CLASS(CVFXRenderer, CRationalEntity, 4239)
  static constexpr SLONG MODEL_HOLDER = (4239 << 8) + 1;
  static constexpr SLONG TEXTURE_HOLDER = (4239 << 8) + 2;

  // Draws from the renderer's own lines, saying "hello" on the console each time.
  BOOL DrawVFX(CDrawPort *pdp);

  // What the shared procedures of the overlay holders ask.
  BOOL ReadFile();
  void Show(CWorldSettingsController &wsc);

  VL_SHARED_MAIN();
  VL_OVERLAY_STATES();
};

// The renderers' own lines, which their start reads.
VL_API extern SharedTextLines _astrVFXLines;
