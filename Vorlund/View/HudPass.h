#pragma once
// The state of one HUD pass: what DrawPlayerHud sets up at its start and every element and drawing
// primitive reads. It is the one module-wide HUD state; each pass overwrites it, so passes for several
// players run one after another without leaking into each other, except for the last pass's time.
#include <Vorlund/Common/ClassUnit.h>
#include <algorithm>

class CPlayer;
class CPlayerWeapons;

// The named colours of the HUD (alpha bytes clear: the pass's alpha goes in when drawn).
constexpr COLOR HUD_COL_HUD = 0x4C80BB00;
constexpr COLOR HUD_COL_TEXT = 0xFFD70000;
constexpr COLOR HUD_COL_OVERFULL = 0xBFFFBF00;  // light green
constexpr COLOR HUD_COL_HIGH = 0xFFD70000;      // gold
constexpr COLOR HUD_COL_RED = 0xFF000000;
constexpr COLOR HUD_COL_GREY = 0xBFBFBF00;
constexpr COLOR HUD_COL_WHITE = 0xFFFFFF00;
// Half-way from the high colour to red.
VL_API COLOR HudMediumColor();

// A scheme that turns a value's fullness (a ratio, 1 full) into its colour; the defaults are the health's,
// which most values share, so that a scheme names only what differs.
struct HudValueColors {
  COLOR hvc_colOverfull = HUD_COL_OVERFULL;  // above 1
  COLOR hvc_colHigh = HUD_COL_HIGH;          // above the medium threshold
  COLOR hvc_colMedium = HudMediumColor();    // from the low threshold up to the medium one
  COLOR hvc_colLow = HUD_COL_RED;            // below the low threshold
  FLOAT hvc_fMediumThreshold = 0.5f;
  FLOAT hvc_fLowThreshold = 0.25f;
};

// Units of the layout, in the virtual 640-wide space.
struct HudLayout {
  FLOAT hl_fTop = 6, hl_fLeft = 6, hl_fRight = 634, hl_fBottom = 474;
  FLOAT hl_fUnit = 32;         // one frame's side
  FLOAT hl_fHalfUnit = 16;
  FLOAT hl_fAdvanceUnit = 36;  // from one frame to the next in a row
  FLOAT hl_fRowUnit = 40;      // from one row to the next
  FLOAT hl_fCharUnit = 18;     // one character of the numbers font
};

struct HudPass {
  CDrawPort *hp_pdp = nullptr;
  FLOAT hp_fWidth = 640, hp_fHeight = 480;
  FLOAT hp_fResolutionScale = 1;  // port width / 640
  FLOAT hp_fCustomScale = 1;      // the HUD's size of the moment: starts at hud_fScaling
  ULONG hp_ulAlpha = 229;         // ORed into the alpha byte of every colour drawn
  COLOR hp_colHud = HUD_COL_HUD;
  COLOR hp_colHudText = HUD_COL_TEXT;
  CPlayer *hp_penPlayer = nullptr;
  CPlayerWeapons *hp_penWeapons = nullptr;
  TIME hp_tmNow = 0;
  TIME hp_tmLast = -1;  // the previous pass's now
  HudValueColors hp_hvc;
  COLOR hp_colFrame = HUD_COL_HUD;
  HudLayout hp_hl;
};

// The pass of the moment.
VL_API extern HudPass _hpHud;

// A change of the pass's custom scale for the elements drawn while it lives: it puts back the scale it
// found, so that no element leaves its size to the next.
class HudScaleScope {
public:
  // The custom scale times the factor, never below the smallest.
  explicit HudScaleScope(FLOAT fFactor, FLOAT fSmallest = 0) : m_fFound(_hpHud.hp_fCustomScale) {
    _hpHud.hp_fCustomScale = std::max(_hpHud.hp_fCustomScale * fFactor, fSmallest);
  }
  ~HudScaleScope() { _hpHud.hp_fCustomScale = m_fFound; }
  HudScaleScope(const HudScaleScope &) = delete;
  HudScaleScope &operator=(const HudScaleScope &) = delete;

private:
  FLOAT m_fFound;
};

// The same with the layout's units scaled by the factor too, for elements laid out in the pass's units.
class HudUnitsScope : public HudScaleScope {
public:
  explicit HudUnitsScope(FLOAT fFactor) : HudScaleScope(fFactor), m_hlFound(_hpHud.hp_hl) {
    HudLayout &hl = _hpHud.hp_hl;
    for (FLOAT *pf : {&hl.hl_fCharUnit, &hl.hl_fUnit, &hl.hl_fHalfUnit, &hl.hl_fAdvanceUnit, &hl.hl_fRowUnit}) {
      *pf *= fFactor;
    }
  }
  ~HudUnitsScope() { _hpHud.hp_hl = m_hlFound; }

private:
  HudLayout m_hlFound;
};
