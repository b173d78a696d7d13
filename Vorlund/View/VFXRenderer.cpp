#include <Vorlund/View/VFXRenderer.h>
#include <Vorlund/View/OverlayProcedures.h>

VL_PROPERTIES(CVFXRenderer, VL_TEXTFX_PROPERTIES)
VL_COMPONENTS(CVFXRenderer,
  VL_COMPONENT(MODEL, CVFXRenderer::MODEL_HOLDER, "EFNMModels\\Editor\\MessageHolder.mdl"),
  VL_COMPONENT(TEXTURE, CVFXRenderer::TEXTURE_HOLDER, "EFNMModels\\Editor\\MessageHolder.tex"))
VL_STATES(CVFXRenderer,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLevelStart, 0x108f0007),
  VL_STEP(ReadAtLevelStart, 0x108f0008),
  VL_STEP(WaitForOrders, 0x108f0009),
  VL_PROCEDURE(AutoFadeOut, 0x108f0000),
  VL_STEP(AutoFadeOutWait, 0x108f0001),
  VL_STEP(AutoFadeOutOver, 0x108f0002),
  VL_PROCEDURE(FadeOut, 0x108f0003),
  VL_STEP(FadeOutWait, 0x108f0004),
  VL_STEP(FadeOutOver, 0x108f0005),
  VL_STEP(FadeOutReturn, 0x108f0006))
VL_CLASS_RECORD(CVFXRenderer, vl::names::VFXRenderer, "Thumbnails\\TextFXHodler.tbn")

SharedTextLines _astrVFXLines;

BOOL CVFXRenderer::DrawVFX(CDrawPort *pdp) {
  CPrintF("hello\n");
  return vl::overlay::DrawTextLines(*this, _astrVFXLines, pdp);
}

BOOL CVFXRenderer::ReadFile() {
  if (!_astrVFXLines.Read(m_fnmText)) return FALSE;
  m_bLoadFailed = FALSE;
  return TRUE;
}

// The controller's reference moves from the holder it had to this one; its withdrawal at the end of the
// fade-out is the text holder's event.
void CVFXRenderer::Show(CWorldSettingsController &wsc) {
  wsc.m_penActiveTextFX = this;
  CPrintF("set\n");
}

BOOL CVFXRenderer::Main(const CEntityEvent &__eeInput) { return vl::overlay::Main(*this); }
BOOL CVFXRenderer::WaitForLevelStart(const CEntityEvent &__eeInput) { return vl::overlay::WaitForLevelStart(*this, __eeInput); }
BOOL CVFXRenderer::ReadAtLevelStart(const CEntityEvent &__eeInput) { return vl::overlay::ReadAtLevelStart(*this); }
BOOL CVFXRenderer::WaitForOrders(const CEntityEvent &__eeInput) { return vl::overlay::WaitForOrders(*this, __eeInput); }
BOOL CVFXRenderer::AutoFadeOut(const CEntityEvent &__eeInput) { return vl::overlay::AutoFadeOut(*this); }
BOOL CVFXRenderer::AutoFadeOutWait(const CEntityEvent &__eeInput) { return vl::overlay::AutoFadeOutWait(*this, __eeInput); }
BOOL CVFXRenderer::AutoFadeOutOver(const CEntityEvent &__eeInput) { return vl::overlay::AutoFadeOutOver(*this); }
BOOL CVFXRenderer::FadeOut(const CEntityEvent &__eeInput) { return vl::overlay::FadeOut(*this); }
BOOL CVFXRenderer::FadeOutWait(const CEntityEvent &__eeInput) { return vl::overlay::FadeOutWait(*this, __eeInput); }
BOOL CVFXRenderer::FadeOutOver(const CEntityEvent &__eeInput) { return vl::overlay::FadeOutOver(*this); }
BOOL CVFXRenderer::FadeOutReturn(const CEntityEvent &__eeInput) { return vl::overlay::FadeOutReturn(*this); }
