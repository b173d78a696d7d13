#pragma once
// The drawing operations the HUD is built from. Positions are centres in the virtual layout space
// (640 across, 480 x the port's wide-screen adjustment down); sizes are layout units, scaled by the
// port's width on both axes so that frames and images keep their shape on wide ports. Each drawable
// flushes its own queue, so they appear in the order they are called. A colour of 0 means the value
// colour of the ratio.
#include <Vorlund/View/HudPass.h>

// The side at which a partly filled gauge stays attached.
enum HudGaugeAnchor : INDEX {
  HGA_LEFT = 1,
  HGA_RIGHT = 2,
  HGA_TOP = 3,
  HGA_BOTTOM = 4,
};

// How hard a changed value's block jitters, before the pass's scales.
enum HudShakeStrength : INDEX {
  HSS_ARMOR = 3,
  HSS_AMMO = 4,
  HSS_HEALTH = 5,
};

// The scheme of the values drawn next, a row naming what differs from the defaults
// (`SetValueColors({.hvc_colLow = HUD_COL_GREY})`); the defaults without one.
VL_API void SetValueColors(const HudValueColors &hvc = {});
// The colour of a ratio in the scheme in effect, alpha byte clear.
VL_API COLOR ValueColor(FLOAT fRatio);
// A changed value jitters for two seconds with a strength that falls off, and flashes white for the
// first two thirds of a second: returns white while it flashes, else 0. Updates the last value and the
// change time it is handed.
VL_API COLOR ShakeOnChange(HudShakeStrength hss, INDEX iCurrent, INDEX &iLast, FLOAT &tmChanged, FLOAT &fDX, FLOAT &fDY);
VL_API void DrawHudFrame(FLOAT fX, FLOAT fY, FLOAT fWidth, FLOAT fHeight, COLOR col);
VL_API void DrawHudImage(FLOAT fX, FLOAT fY, CTextureObject &to, COLOR col, FLOAT fRatio, BOOL bBlink);
VL_API void DrawHudValueText(FLOAT fX, FLOAT fY, const CTString &strText, COLOR col, FLOAT fRatio);
VL_API void DrawHudGauge(FLOAT fX, FLOAT fY, INDEX iWidth, INDEX iHeight, HudGaugeAnchor hga, COLOR col, FLOAT fRatio);
