/*
 * Ties a text holder class to the shared overlay procedures while giving it a list of lines of its
 * own. ReadFile fills _astrVFXLines through the shared reader and DrawVFX hands the same list to
 * the shared drawer, so a read has to come first for the drawer to have those lines. Show only
 * swaps the controller's reference.
 */
#include <Vorlund/View/VFXRenderer.h>
#include <Vorlund/View/OverlayProcedures.h>

VL_PROPERTIES(CVFXRenderer, VL_TEXTFX_PROPERTIES)
VL_COMPONENTS(CVFXRenderer,
  VL_COMPONENT(MODEL, CVFXRenderer::MODEL_HOLDER, "EFNMModels\\Editor\\MessageHolder.mdl"),
  VL_COMPONENT(TEXTURE, CVFXRenderer::TEXTURE_HOLDER, "EFNMModels\\Editor\\MessageHolder.tex"))
VL_STATES_SHARING(CVFXRenderer, vl::overlay,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(WaitForLevelStart, 0x108f0007),
  VL_SHARED_STEP(ReadAtLevelStart, 0x108f0008),
  VL_SHARED_STEP(WaitForOrders, 0x108f0009),
  VL_SHARED_STEP(AutoFadeOut, 0x108f0000),
  VL_SHARED_STEP(AutoFadeOutWait, 0x108f0001),
  VL_SHARED_STEP(AutoFadeOutOver, 0x108f0002),
  VL_SHARED_STEP(FadeOut, 0x108f0003),
  VL_SHARED_STEP(FadeOutWait, 0x108f0004),
  VL_SHARED_STEP(FadeOutOver, 0x108f0005),
  VL_SHARED_STEP(FadeOutReturn, 0x108f0006))
VL_CLASS_RECORD(CVFXRenderer, vl::names::VFXRenderer, "Thumbnails\\TextFXHodler.tbn")

SharedTextLines _astrVFXLines;

BOOL CVFXRenderer::DrawVFX(CDrawPort *pdp) {
  CPrintF("hello\n");
  return vl::overlay::DrawTextLines(*this, _astrVFXLines, pdp);
}

BOOL CVFXRenderer::ReadFile() { return vl::overlay::ReadTextLines(*this, _astrVFXLines); }

// The controller's reference moves from the holder it had to this one; its withdrawal at the end of the
// fade-out is the text holder's event.
void CVFXRenderer::Show(CWorldSettingsController &wsc) {
  // A holder that was registered before is not told here that it has been replaced.
  wsc.m_penActiveTextFX = this;
  CPrintF("set\n");
}
