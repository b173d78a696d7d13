/*
 * Gives the scroll holder its text and its drawing. The shared screen-text steps read the file at
 * level start, advance the clock tick by tick and empty the list at the end of a run, calling back
 * into the small methods here. DrawScrollText works beside them once a frame: it only reads the
 * clock, turns it into a scroll position in lines, and draws the rows that fall on the port. The
 * two sides meet in the line list, the two clock fields and the error flag.
 */
#include <Vorlund/Logic/ScrollHolder.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Logic/ScreenTextProcedures.h>
#include <algorithm>
#include <cmath>

VL_PROPERTIES(CScrollHolder,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Scroll holder")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(FILENAME, 3, m_fnmMessage, "Scroll Text", 'T', CTFileName("")),
  VL_PROPERTY(FLOAT, 4, m_fMyTimer, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 6, m_fMyTimerLast, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 5, m_fSpeed, "", 0, 1.0f),
  VL_PROPERTY(ENTITYPTR, 15, m_penEndScrollTrigger, "EndScroll trigger", 0, nullptr),
  VL_PROPERTY(BOOL, 20, m_bDataError, "", 0, FALSE))
VL_COMPONENTS(CScrollHolder,
  VL_COMPONENT(MODEL, CScrollHolder::MODEL_HOLDER, "EFNMModels\\Editor\\MessageHolder.mdl"),
  VL_COMPONENT(TEXTURE, CScrollHolder::TEXTURE_HOLDER, "EFNMModels\\Editor\\MessageHolder.tex"))
VL_STATES_SHARING(CScrollHolder, vl::screentext,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(WaitForLevelStart, 0x00ee0005),
  VL_SHARED_STEP(CheckText, 0x00ee0006),
  VL_SHARED_STEP(WaitForOrders, 0x00ee0007),
  VL_SHARED_STEP(Run, 0x00ee0000),
  VL_SHARED_STEP(RunLoop, 0x00ee0003),
  VL_SHARED_STEP(RunTick, 0x00ee0001),
  VL_SHARED_STEP(Advance, 0x00ee0002),
  VL_SHARED_STEP(RunOver, 0x00ee0004),
  VL_SHARED_STEP(End, 0x00ee0008))
VL_CLASS_RECORD(CScrollHolder, vl::names::ScrollHolder, "Thumbnails\\ScrollHolder.tbn")

namespace {
// Lines of 20 pixels on a screen 360 high, scaled to the port; never less than a pixel, so that a port
// of a few pixels still has rows to count.
constexpr FLOAT fLineHeight = 20.0f;
constexpr FLOAT fScreenHeight = 360.0f;
constexpr PIX pixMinLineHeight = 1;
}  // namespace

BOOL ReadScrollFile(const CTFileName &fnm, std::vector<CTString> &astrLines) {
  astrLines.clear();
  if (fnm.IsEmpty()) return FALSE;
  try {
    CTFileStream strm;
    strm.Open_t(fnm);
    CTString strLine;
    while (strm.GetLineOrEOF_t(strLine)) astrLines.push_back(strLine);
    return TRUE;
  } catch (const CEngineError &err) {
    CPrintF("%s\n", err.what());
  }
  // A read can fail after some lines were already added, so the partial text is dropped here.
  astrLines.clear();
  return FALSE;
}

const CTString &CScrollHolder::GetDescription() const {
  // The name goes in as an argument, so a percent sign in it is not taken as a format.
  m_strDescription.PrintF("%s", m_fnmMessage.FileName().c_str());
  return m_strDescription;
}

BOOL CScrollHolder::ReadText() { return ReadScrollFile(m_fnmMessage, m_astrLines); }

void CScrollHolder::ForgetText() {
  m_astrLines.clear();
  // Clearing alone would keep the vector's capacity, so this asks for the memory back as well.
  m_astrLines.shrink_to_fit();
}

BOOL CScrollHolder::RunIsOver() const { return !(((FLOAT)m_astrLines.size() + ctLinesAfterText) * m_fSpeed > m_fMyTimer); }

void CScrollHolder::Show(CWorldSettingsController &wsc) { vl::opening::Announce<EScroll>(wsc, *this, TRUE); }
void CScrollHolder::Hide(CWorldSettingsController &wsc) { vl::opening::Announce<EScroll>(wsc, *this, FALSE); }

FLOAT DrawScrollText(CScrollHolder *penHolder, CDrawPort *pdp) {
  if (penHolder == nullptr || pdp == nullptr) return 0.0f;
  CScrollHolder &en = *penHolder;
  if (en.m_bDataError) return 0.0f;
  if (!en.m_bDataLoaded) {
    en.m_bDataError = FALSE;
    // A failed read sets the error flag, so later frames return early instead of opening the file
    // again. CheckText clears the flag when its own read succeeds.
    if (!en.ReadText()) {
      en.ForgetText();
      en.m_bDataError = TRUE;
      return 0.0f;
    }
    en.m_bDataLoaded = TRUE;
    return 1.0f;
  }
  const FLOAT t = vl::screentext::DrawingTime(en);
  pdp->Unlock();
  pdp->Lock();
  const PIX pixWidth = pdp->GetWidth(), pixHeight = pdp->GetHeight();
  const FLOAT fScale = (FLOAT)pixHeight / fScreenHeight;
  // A port 720 high gives a scale of 2 and lines of 40 pixels; one 10 high would round down to 0,
  // which the minimum lifts to 1 and so keeps the division below valid.
  const PIX pixLine = std::max(vl::SaturatedIndex(std::floor(fLineHeight * fScale)), pixMinLineHeight);

  // The text enters from below and moves up m_fSpeed lines a second.
  const DOUBLE fLines = (DOUBLE)t * en.m_fSpeed;
  const INDEX ctRows = pixHeight / pixLine;
  const INDEX iScrolled = vl::SaturatedIndex(fLines);
  // The top row starts above the port by the part of a line already scrolled. With 40-pixel lines
  // and 2.25 lines gone by, that is 80 - 90 = -10.
  PIX pixY = vl::SaturatedIndex((DOUBLE)iScrolled * pixLine - (DOUBLE)pixLine * fLines);
  const INDEX iFirstLine = vl::SaturatedSum(iScrolled, -ctRows);
  const INDEX ctLines = (INDEX)en.m_astrLines.size();
  BOOL bAnyLine = FALSE;
  static const CTString strEmpty;
  // One row more than fits, since the shifted top row leaves a gap at the bottom.
  for (INDEX iRow = 0; iRow <= ctRows; iRow++) {
    const long long llLine = (long long)iFirstLine + iRow;
    const BOOL bLine = llLine >= 0 && llLine < ctLines;
    bAnyLine = bAnyLine || bLine;
    pdp->SetFont(_pfdDisplayFont);
    pdp->SetTextScaling(fScale);
    pdp->SetTextAspect(1.0f);
    pdp->PutTextC(bLine ? en.m_astrLines[(size_t)llLine] : strEmpty, pixWidth / 2, pixY, 0xFFFFFFFFu);
    pixY += pixLine;
  }
  pdp->Unlock();
  pdp->Lock();
  if (!bAnyLine) return 0.0f;
  const FLOAT fLeft = (FLOAT)((long long)ctLines - iFirstLine) / (FLOAT)std::max(ctRows, (INDEX)1);
  return std::min(fLeft, 1.0f);
}
