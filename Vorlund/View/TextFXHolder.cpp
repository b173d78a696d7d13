#include <Vorlund/View/TextFXHolder.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/View/OverlayProcedures.h>
#include <algorithm>
#include <cmath>

VL_PROPERTIES(CTextFXHolder, VL_TEXTFX_PROPERTIES)
VL_COMPONENTS(CTextFXHolder,
  VL_COMPONENT(MODEL, CTextFXHolder::MODEL_HOLDER, "EFNMModels\\Editor\\MessageHolder.mdl"),
  VL_COMPONENT(TEXTURE, CTextFXHolder::TEXTURE_HOLDER, "EFNMModels\\Editor\\MessageHolder.tex"))
VL_STATES(CTextFXHolder,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForLevelStart, 0x1c470007),
  VL_STEP(ReadAtLevelStart, 0x1c470008),
  VL_STEP(WaitForOrders, 0x1c470009),
  VL_PROCEDURE(AutoFadeOut, 0x1c470000),
  VL_STEP(AutoFadeOutWait, 0x1c470001),
  VL_STEP(AutoFadeOutOver, 0x1c470002),
  VL_PROCEDURE(FadeOut, 0x1c470003),
  VL_STEP(FadeOutWait, 0x1c470004),
  VL_STEP(FadeOutOver, 0x1c470005),
  VL_STEP(FadeOutReturn, 0x1c470006))
VL_CLASS_RECORD(CTextFXHolder, vl::names::TextFXHolder, "Thumbnails\\TextFXHodler.tbn")

SharedTextLines _astrTextLines;

namespace {
// Lines of 20 pixels on a screen 360 high, scaled to the port.
constexpr FLOAT fLineHeight = 20.0f;
constexpr FLOAT fScreenHeight = 360.0f;
// The list grows by so many lines at a time.
constexpr size_t ctLinesBlock = 256;

ETextFX Announcement(BOOL bStart, CEntity *penSender) {
  ETextFX e;
  e.bStart = bStart;
  e.penSender = penSender;
  return e;
}
}  // namespace

// ---- the shared lines

BOOL SharedTextLines::Read(const CTFileName &fnm) {
  stl_astrLines.clear();
  stl_bHolds = FALSE;
  stl_fnmHeld = CTFileName();
  if (!fnm.IsEmpty()) {
    try {
      CTFileStream strm;
      strm.Open_t(fnm);
      // Counted first, so that the list grows once; then read again from the start.
      size_t ctLines = 0;
      CTString strLine;
      while (!strm.AtEOF()) {
        strm.GetLine_t(strLine);
        ctLines++;
      }
      strm.SetPos_t(0);
      stl_astrLines.reserve((ctLines + ctLinesBlock - 1) / ctLinesBlock * ctLinesBlock);
      stl_astrLines.resize(ctLines);
      size_t ctRead = 0;
      for (; ctRead < ctLines && !strm.AtEOF(); ctRead++) strm.GetLine_t(stl_astrLines[ctRead]);
      stl_astrLines.resize(ctRead);
      stl_fnmHeld = fnm;
      stl_bHolds = TRUE;
      return TRUE;
    } catch (const CEngineError &err) {
      CPrintF("%s\n", err.what());
    }
  }
  stl_astrLines.clear();
  stl_astrLines.shrink_to_fit();
  return FALSE;
}

// ---- drawing

BOOL vl::overlay::DrawTextLines(CTextFXHolder &en, SharedTextLines &stl, CDrawPort *pdp) {
  if (pdp == nullptr || en.m_bLoadFailed) return FALSE;
  // The lines are shared: a holder reads its own file when they hold another's, so that each holder
  // shows its own text.
  if (!en.m_bLoaded || !stl.Holds(en.m_fnmText)) {
    en.m_bLoadFailed = FALSE;
    if (!stl.Read(en.m_fnmText)) {
      en.m_bLoadFailed = TRUE;
      return FALSE;
    }
    en.m_bLoaded = TRUE;
    return TRUE;
  }
  const FLOAT tmNow = Now();
  if (!Shows(tmNow, en.m_tmStarted, en.m_tmStopped, en.m_tmFadeOut)) return FALSE;
  pdp->Unlock();
  pdp->Lock();
  const PIX pixWidth = pdp->GetWidth(), pixHeight = pdp->GetHeight();
  const FLOAT fScale = (FLOAT)pixHeight / fScreenHeight;
  pdp->SetFont(_pfdDisplayFont);
  // A port lower than 18 pixels has no room for a line.
  const PIX pixLine = vl::SaturatedIndex(std::floor(fLineHeight * fScale));
  if (pixLine > 0) {
    const std::vector<CTString> &astr = stl.Lines();
    const INDEX ctLines = (INDEX)std::min((size_t)(pixHeight / pixLine), astr.size());
    PIX pixY = vl::SaturatedIndex(pixHeight / 2 - ctLines * 0.5f * pixLine);
    for (INDEX i = 0; i < ctLines; i++) {
      pdp->SetFont(_pfdDisplayFont);
      pdp->SetTextScaling(fScale);
      pdp->SetTextAspect(1.0f);
      const FLOAT fOpacity = Opacity(tmNow, en.m_tmStarted, en.m_tmStopped, en.m_tmFadeIn, en.m_tmFadeOut);
      pdp->PutTextC(astr[i], pixWidth / 2, pixY, WhiteAt(fOpacity));
      pixY += pixLine;
    }
  }
  pdp->Unlock();
  pdp->Lock();
  return TRUE;
}

// ---- the holder

const CTString &CTextFXHolder::GetDescription() const {
  m_strDescription.PrintF("%s", m_fnmText.FileName().c_str());
  return m_strDescription;
}

BOOL CTextFXHolder::DrawTextFX(CDrawPort *pdp) { return vl::overlay::DrawTextLines(*this, _astrTextLines, pdp); }

BOOL CTextFXHolder::ReadFile() {
  if (!_astrTextLines.Read(m_fnmText)) return FALSE;
  m_bLoadFailed = FALSE;
  return TRUE;
}
void CTextFXHolder::Show(CWorldSettingsController &wsc) { wsc.SendEvent(Announcement(TRUE, this)); }
void CTextFXHolder::Hide(CWorldSettingsController &wsc) { wsc.SendEvent(Announcement(FALSE, this)); }

BOOL CTextFXHolder::Main(const CEntityEvent &__eeInput) { return vl::overlay::Main(*this); }
BOOL CTextFXHolder::WaitForLevelStart(const CEntityEvent &__eeInput) { return vl::overlay::WaitForLevelStart(*this, __eeInput); }
BOOL CTextFXHolder::ReadAtLevelStart(const CEntityEvent &__eeInput) { return vl::overlay::ReadAtLevelStart(*this); }
BOOL CTextFXHolder::WaitForOrders(const CEntityEvent &__eeInput) { return vl::overlay::WaitForOrders(*this, __eeInput); }
BOOL CTextFXHolder::AutoFadeOut(const CEntityEvent &__eeInput) { return vl::overlay::AutoFadeOut(*this); }
BOOL CTextFXHolder::AutoFadeOutWait(const CEntityEvent &__eeInput) { return vl::overlay::AutoFadeOutWait(*this, __eeInput); }
BOOL CTextFXHolder::AutoFadeOutOver(const CEntityEvent &__eeInput) { return vl::overlay::AutoFadeOutOver(*this); }
BOOL CTextFXHolder::FadeOut(const CEntityEvent &__eeInput) { return vl::overlay::FadeOut(*this); }
BOOL CTextFXHolder::FadeOutWait(const CEntityEvent &__eeInput) { return vl::overlay::FadeOutWait(*this, __eeInput); }
BOOL CTextFXHolder::FadeOutOver(const CEntityEvent &__eeInput) { return vl::overlay::FadeOutOver(*this); }
BOOL CTextFXHolder::FadeOutReturn(const CEntityEvent &__eeInput) { return vl::overlay::FadeOutReturn(*this); }
