/*
 * Reads a credits file into timed entries and draws the group of entries due at the moment, fading
 * it in and out. ReadCreditsFile parses through CreditsReader and hands back either the whole list
 * or an empty one, which ReadText keeps in the holder. DrawCredits loads text and font on its
 * first call and draws on later ones; a failed load is remembered in the holder, so later calls
 * return at once. The holder's states are the shared steps of vl::screentext, which also supplies
 * the drawing time.
 */
#include <Vorlund/Logic/CreditsHolder.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Logic/ScreenTextProcedures.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

VL_PROPERTIES(CCreditsHolder,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Credits holder")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(FILENAME, 3, m_fnmMessage, "Scroll Text", 'T', CTFileName("")),
  VL_PROPERTY(FLOAT, 4, m_fMyTimer, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 6, m_fMyTimerLast, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 5, m_iTotalEntries, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 10, m_bEnd, "", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 15, m_penEndCreditsTrigger, "EndCredits trigger", 0, nullptr),
  VL_PROPERTY(BOOL, 20, m_bDataError, "", 0, FALSE))
VL_COMPONENTS(CCreditsHolder,
  VL_COMPONENT(MODEL, CCreditsHolder::MODEL_HOLDER, "EFNMModels\\Editor\\MessageHolder.mdl"),
  VL_COMPONENT(TEXTURE, CCreditsHolder::TEXTURE_HOLDER, "EFNMModels\\Editor\\MessageHolder.tex"))
VL_STATES_SHARING(CCreditsHolder, vl::screentext,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(WaitForLevelStart, 0x00f00005),
  VL_SHARED_STEP(CheckText, 0x00f00006),
  VL_SHARED_STEP(WaitForOrders, 0x00f00007),
  VL_SHARED_STEP(Run, 0x00f00000),
  VL_SHARED_STEP(RunLoop, 0x00f00003),
  VL_SHARED_STEP(RunTick, 0x00f00001),
  VL_SHARED_STEP(Advance, 0x00f00002),
  VL_SHARED_STEP(RunOver, 0x00f00004),
  VL_SHARED_STEP(End, 0x00f00008))
VL_CLASS_RECORD(CCreditsHolder, vl::names::CreditsHolder, "Thumbnails\\ScrollHolder.tbn")

// ---- the credits file

namespace {

// The three lines of an entry, their sizes to the entry's size, and how far each moves the next down
// (in lines of 15 units of the 480-line screen).
constexpr FLOAT afLineSize[3] = {1.2f, 2.0f, 0.75f};
constexpr FLOAT afLineAdvance[2] = {15.0f * 1.2f, 15.0f * 1.1f};
// A group fades in over its first fifth and out over its last, and its window's last second is blank.
constexpr FLOAT fFadePart = 0.2f;
constexpr FLOAT tmBlankAtEnd = 1.0f;

// Keeps a reference to the file name for its messages, so the caller's name must outlive the
// reader.
class CreditsReader {
public:
  CreditsReader(const CTFileName &fnm) : cr_fnm(fnm) { cr_strm.Open_t(fnm); }
  CTString Line() {
    CTString str;
    cr_strm.GetLine_t(str);
    // Counted after the read, so cr_iLine is the number of the line last read, starting at 1,
    // which is what Fault reports.
    cr_iLine++;
    return str;
  }
  CTString Keyword() {
    CTString str = Line();
    // Trailing spaces are dropped so that "END  " still matches; leading spaces are kept and would
    // not.
    str.TrimSpacesRight();
    return str;
  }
  BOOL AtEOF() const { return cr_strm.AtEOF(); }
  // A line that is not what its place asks for refuses the file: an entry is never left half read.
  BOOL Fault(const char *strExpected, const CTString &strLine) const {
    CPrintF("%s: expected %s but found \"%s\"\n", FileLine(cr_fnm.c_str(), cr_iLine).c_str(), strExpected,
            strLine.c_str());
    return FALSE;
  }
  BOOL Position(CreditsEntry &ce) {
    const CTString str = Line();
    int iX = 0, iY = 0;
    if (sscanf(str.c_str(), "%d,%d", &iX, &iY) != 2) return Fault("a position \"x,y\"", str);
    ce.iX = iX;
    ce.iY = iY;
    return TRUE;
  }
  BOOL Number(FLOAT &f, const char *strWhat) {
    const CTString str = Line();
    float fRead = 0.0f;
    if (sscanf(str.c_str(), "%f", &fRead) != 1 || !std::isfinite(fRead)) return Fault(strWhat, str);
    f = fRead;
    return TRUE;
  }

private:
  const CTFileName &cr_fnm;
  CTFileStream cr_strm;
  INDEX cr_iLine = 0;
};

// After "CREDITS" each block is an unread line, a keyword and, for "ENTRY", eight lines: position,
// size, alignment, three texts and a time. The file may end with "END" or simply stop after a
// block. An alignment other than "CENTER" or "RIGHT" means left.
BOOL ReadEntries_t(CreditsReader &cr, std::vector<CreditsEntry> &ace) {
  if (cr.Keyword() != "CREDITS") return FALSE;
  while (!cr.AtEOF()) {
    cr.Line();  // each block begins with a line nothing reads
    const CTString strKeyword = cr.Keyword();
    if (strKeyword == "END") break;
    if (strKeyword != "ENTRY") return cr.Fault("\"ENTRY\" or \"END\"", strKeyword);
    CreditsEntry ce;
    if (!cr.Position(ce) || !cr.Number(ce.fSize, "a size")) return FALSE;
    const CTString strAlignment = cr.Keyword();
    ce.craAlignment = strAlignment == "CENTER" ? CRA_CENTER : strAlignment == "RIGHT" ? CRA_RIGHT : CRA_LEFT;
    ce.strTitle = cr.Line();
    ce.strLine2 = cr.Line();
    ce.strLine3 = cr.Line();
    if (!cr.Number(ce.fTime, "a time")) return FALSE;
    ace.push_back(std::move(ce));
  }
  return TRUE;
}

}  // namespace

BOOL ReadCreditsFile(const CTFileName &fnm, std::vector<CreditsEntry> &aceEntries) {
  aceEntries.clear();
  if (fnm.IsEmpty()) return FALSE;
  BOOL bValid = FALSE;
  try {
    CreditsReader cr(fnm);
    bValid = ReadEntries_t(cr, aceEntries);
  } catch (const CEngineError &err) {
    CPrintF("%s\n", err.what());
  }
  // Entries are appended as they are read, so a fault or an exception halfway leaves some behind;
  // clearing them keeps the result all or nothing.
  if (!bValid) aceEntries.clear();
  return bValid;
}

// ---- the holder

const CTString &CCreditsHolder::GetDescription() const {
  // Rebuilt on each call; the returned reference is to this member, so its text changes with the
  // next call.
  m_strDescription.PrintF("%s", m_fnmMessage.FileName().c_str());
  return m_strDescription;
}

BOOL CCreditsHolder::ReadText() {
  const BOOL bValid = ReadCreditsFile(m_fnmMessage, m_aceEntries);
  // The count is stored as FLOAT to match its property, and is 0 after a failed read because the
  // list is then empty.
  m_iTotalEntries = (FLOAT)m_aceEntries.size();
  return bValid;
}

void CCreditsHolder::RefuseText() { CPrintF("Error loading credits file '%s'!\n", m_fnmMessage.c_str()); }

void CCreditsHolder::ForgetText() {
  m_aceEntries.clear();
  // Clearing alone keeps the vector's capacity; this asks for the memory to be given back as well.
  m_aceEntries.shrink_to_fit();
}

void CCreditsHolder::Show(CWorldSettingsController &wsc) { vl::opening::Announce<ECredits>(wsc, *this, TRUE); }
void CCreditsHolder::Hide(CWorldSettingsController &wsc) { vl::opening::Announce<ECredits>(wsc, *this, FALSE); }

// ---- drawing

namespace {

BOOL LoadForDrawing(CCreditsHolder &en) {
  en.m_bDataError = FALSE;
  BOOL bLoaded = en.ReadText();
  if (bLoaded) {
    try {
      en.m_fdSmall.Load_t(CTFileName(CCreditsHolder::strSmallFont));
    } catch (const CEngineError &err) {
      CPrintF("%s\n", err.what());
      bLoaded = FALSE;
    }
  }
  // The text may have loaded while the font failed, so the entries are dropped here too.
  if (!bLoaded) en.ForgetText();
  return bLoaded;
}

// For a group from 0 to 6 s the visible part ends at 5: at 0.5 s p is 0.1 and the opacity 0.5, at
// 4.5 s it is 0.5 again. A group of one second or less has no visible part and gives 0, and the
// early return also keeps the division from meeting a zero length.
FLOAT GroupOpacity(FLOAT t, FLOAT tmStart, FLOAT tmEnd) {
  const FLOAT tmVisibleEnd = tmEnd - tmBlankAtEnd;
  if (!(t > tmStart && t < tmVisibleEnd)) return 0.0f;
  const FLOAT p = (t - tmStart) / (tmVisibleEnd - tmStart);
  FLOAT fOpacity = 1.0f;
  if (p < fFadePart) fOpacity = p / fFadePart;
  else if (p > 1.0f - fFadePart) fOpacity = (1.0f - p) / fFadePart;
  return std::clamp(fOpacity, 0.0f, 1.0f);
}

void DrawEntry(CDrawPort &dp, CFontData &fdSmall, const CreditsEntry &ce, FLOAT fScale, COLOR col) {
  dp.SetFont(_pfdDisplayFont);
  dp.SetTextAspect(1.0f);
  const CTString *astrLines[3] = {&ce.strTitle, &ce.strLine2, &ce.strLine3};
  const PIX pixX = vl::SaturatedIndex((DOUBLE)ce.iX * fScale);
  FLOAT fY = (FLOAT)ce.iY * fScale;
  for (INDEX i = 0; i < 3; i++) {
    const FLOAT fTextSize = afLineSize[i] * ce.fSize;
    // Centred entries set their lower two lines in the smaller font.
    if (i == 1 && ce.craAlignment == CRA_CENTER) dp.SetFont(&fdSmall);
    dp.SetTextScaling(fTextSize * fScale);
    const PIX pixY = vl::SaturatedIndex(fY);
    switch (ce.craAlignment) {
      case CRA_CENTER: dp.PutTextC(*astrLines[i], pixX, pixY, col); break;
      case CRA_RIGHT: dp.PutTextR(*astrLines[i], pixX, pixY, col); break;
      default: dp.PutText(*astrLines[i], pixX, pixY, col); break;
    }
    // With size 1, scale 1 and y 100, the second line lands at 100 + 1.2 * 18 = 121.6 and the
    // third at 121.6 + 2 * 16.5 = 154.6. The position stays a FLOAT and is converted per line, so
    // rounding does not add up.
    if (i < 2) fY += fTextSize * fScale * afLineAdvance[i];
  }
}

}  // namespace

// Gives 1 only on the call that loads the data, which draws nothing, and 0 otherwise. The port is
// expected to be locked on entry and is locked again on return.
FLOAT DrawCredits(CCreditsHolder *penHolder, CDrawPort *pdp) {
  if (penHolder == nullptr || pdp == nullptr) return 0.0f;
  CCreditsHolder &en = *penHolder;
  if (en.m_bDataError) return 0.0f;
  if (!en.m_bDataLoaded) {
    if (!LoadForDrawing(en)) {
      en.m_bDataError = TRUE;
      return 0.0f;
    }
    en.m_bDataLoaded = TRUE;
    return 1.0f;
  }
  const FLOAT t = vl::screentext::DrawingTime(en);
  pdp->Unlock();
  pdp->Lock();
  // Positions and sizes are meant for a height of 480, so at 960 the scale is 2 and an entry at
  // 320,100 is drawn at 640,200.
  const FLOAT fScale = (FLOAT)pdp->GetHeight() / 480.0f;

  // The group due at t: the entries up to the first with a time, after the groups whose times have run.
  const std::vector<CreditsEntry> &ace = en.m_aceEntries;
  const size_t ct = ace.size();
  FLOAT tmGroupEnd = 0.0f, tmGroupStart = 0.0f;
  size_t iFirst = 0;
  // An entry with time 0 shares the window of the next timed one. Times 0, 0, 5, 0, 4 make two
  // groups, 0 to 5 s and 5 to 9 s; at t = 6 the loop passes the first, sets iFirst to 3 and stops
  // at the last entry. At exactly 5 the second group is already due.
  for (size_t i = 0; i < ct; i++) {
    if (ace[i].fTime == 0.0f) continue;
    tmGroupEnd += ace[i].fTime;
    if (tmGroupEnd > t) break;
    iFirst = i + 1;
    tmGroupStart = tmGroupEnd;
  }
  if (iFirst < ct) {
    // Untimed entries left after the last timed one have an equal start and end, so their opacity
    // is 0.
    const FLOAT fOpacity = GroupOpacity(t, tmGroupStart, tmGroupEnd);
    // White, with the opacity in the lowest byte: 0.5 gives 127. GroupOpacity's clamp keeps the
    // product within a byte.
    const COLOR col = 0xFFFFFF00u | (COLOR)(UBYTE)(fOpacity * 255.0f);
    for (size_t i = iFirst; i < ct; i++) {
      DrawEntry(*pdp, en.m_fdSmall, ace[i], fScale, col);
      if (ace[i].fTime != 0.0f) break;
    }
  }
  pdp->Unlock();
  pdp->Lock();
  return 0.0f;
}
