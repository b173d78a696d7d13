/*
 * Reads a text file into one shared list of lines and draws as many of them as the port has room
 * for, faded by the holder's start and stop times. A draw first makes sure that the list holds
 * this holder's file, so holders that take turns on the list reload it each time they alternate.
 * When that load fails, m_bLoadFailed turns further draws away until ReadTextLines succeeds for
 * the holder.
 */
#include <Vorlund/View/TextFXHolder.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/View/OverlayProcedures.h>
#include <algorithm>
#include <cmath>

VL_PROPERTIES(CTextFXHolder, VL_TEXTFX_PROPERTIES)
VL_COMPONENTS(CTextFXHolder,
  VL_COMPONENT(MODEL, CTextFXHolder::MODEL_HOLDER, "EFNMModels\\Editor\\MessageHolder.mdl"),
  VL_COMPONENT(TEXTURE, CTextFXHolder::TEXTURE_HOLDER, "EFNMModels\\Editor\\MessageHolder.tex"))
VL_STATES_SHARING(CTextFXHolder, vl::overlay,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(WaitForLevelStart, 0x1c470007),
  VL_SHARED_STEP(ReadAtLevelStart, 0x1c470008),
  VL_SHARED_STEP(WaitForOrders, 0x1c470009),
  VL_SHARED_STEP(AutoFadeOut, 0x1c470000),
  VL_SHARED_STEP(AutoFadeOutWait, 0x1c470001),
  VL_SHARED_STEP(AutoFadeOutOver, 0x1c470002),
  VL_SHARED_STEP(FadeOut, 0x1c470003),
  VL_SHARED_STEP(FadeOutWait, 0x1c470004),
  VL_SHARED_STEP(FadeOutOver, 0x1c470005),
  VL_SHARED_STEP(FadeOutReturn, 0x1c470006))
VL_CLASS_RECORD(CTextFXHolder, vl::names::TextFXHolder, "Thumbnails\\TextFXHodler.tbn")

SharedTextLines _astrTextLines;

namespace {
// Lines of 20 pixels on a screen 360 high, scaled to the port.
constexpr FLOAT fLineHeight = 20.0f;
constexpr FLOAT fScreenHeight = 360.0f;
// The list grows by so many lines at a time.
constexpr size_t ctLinesBlock = 256;
}  // namespace

// ---- the shared lines

BOOL SharedTextLines::Read(const CTFileName &fnm) {
  // The old name is dropped before the new file is tried, so a read that fails halfway cannot
  // leave Holds answering for lines that are gone.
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
      // Rounds up to whole blocks: 300 lines reserve 512, 256 lines reserve 256.
      stl_astrLines.reserve((ctLines + ctLinesBlock - 1) / ctLinesBlock * ctLinesBlock);
      stl_astrLines.resize(ctLines);
      size_t ctRead = 0;
      for (; ctRead < ctLines && !strm.AtEOF(); ctRead++) strm.GetLine_t(stl_astrLines[ctRead]);
      // Cuts off the empty strings left over if the second pass met the end of the file before the
      // count was reached.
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

// ---- reading and drawing

BOOL vl::overlay::ReadTextLines(CTextFXHolder &en, SharedTextLines &stl) {
  // A failure leaves the holder's flags as they were, but the shared list is empty by then.
  // Success does not set m_bLoaded, so the first draw still reads the file.
  if (!stl.Read(en.m_fnmText)) return FALSE;
  en.m_bLoadFailed = FALSE;
  return TRUE;
}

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
    // Lines beyond the port's height are dropped from the end of the text. At a height of 480 a
    // line takes 26 pixels (26.67 rounded down), so 18 fit.
    const INDEX ctLines = (INDEX)std::min((size_t)(pixHeight / pixLine), astr.size());
    // Three lines at that height start at 240 - 1.5 * 26 = 201.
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
  // Also reached when no line was drawn, as with an empty file.
  return TRUE;
}

// ---- the holder

const CTString &CTextFXHolder::GetDescription() const {
  // The name goes in as an argument, so a percent sign in it is not taken for a format.
  m_strDescription.PrintF("%s", m_fnmText.FileName().c_str());
  return m_strDescription;
}

BOOL CTextFXHolder::DrawTextFX(CDrawPort *pdp) { return vl::overlay::DrawTextLines(*this, _astrTextLines, pdp); }

BOOL CTextFXHolder::ReadFile() { return vl::overlay::ReadTextLines(*this, _astrTextLines); }
void CTextFXHolder::Show(CWorldSettingsController &wsc) { vl::opening::Announce<ETextFX>(wsc, *this, TRUE); }
void CTextFXHolder::Hide(CWorldSettingsController &wsc) { vl::opening::Announce<ETextFX>(wsc, *this, FALSE); }
