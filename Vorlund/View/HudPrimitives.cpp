#include <Vorlund/Common/Truncate.h>
#include <Vorlund/View/HudPrimitives.h>
#include <Vorlund/View/HudResources.h>
#include <algorithm>
#include <cmath>

using vl::TruncToIndex;

namespace {

FLOAT MapX(FLOAT fX) { return _hpHud.hp_fWidth * fX / 640.0f; }
FLOAT MapY(FLOAT fY) { return _hpHud.hp_fHeight * fY / (480.0f * _hpHud.hp_pdp->dp_fWideAdjustment); }
COLOR WithAlpha(COLOR col) { return col | _hpHud.hp_ulAlpha; }
COLOR OrValueColor(COLOR col, FLOAT fRatio) { return col != 0 ? col : ValueColor(fRatio); }

// A quarter second dark twice a second.
BOOL BlinkPhase() { return (TruncToIndex(_hpHud.hp_tmNow * 4.0) & 1) != 0; }

}  // namespace

void SetValueColors(const HudValueColors &hvc) { _hpHud.hp_hvc = hvc; }

// The first match wins: a value below the low threshold is low even when the thresholds are crossed.
COLOR ValueColor(FLOAT fRatio) {
  const HudValueColors &hvc = _hpHud.hp_hvc;
  COLOR col = hvc.hvc_colMedium;
  if (fRatio < hvc.hvc_fLowThreshold) {
    col = hvc.hvc_colLow;
  } else if (fRatio > 1.0f) {
    col = hvc.hvc_colOverfull;
  } else if (fRatio > hvc.hvc_fMediumThreshold) {
    col = hvc.hvc_colHigh;
  }
  return col & 0xFFFFFF00;
}

COLOR ShakeOnChange(HudShakeStrength hss, INDEX iCurrent, INDEX &iLast, FLOAT &tmChanged, FLOAT &fDX, FLOAT &fDY) {
  fDX = fDY = 0;
  const TIME t = _pTimer->GetLerpedCurrentTick();
  if (iCurrent != iLast) {
    iLast = iCurrent;
    tmChanged = (FLOAT)t;
  } else {
    // A change time in the future (a loaded game's, a prediction's) shakes from now.
    tmChanged = (FLOAT)std::min((TIME)tmChanged, t);
  }
  const TIME d = t - tmChanged;
  if (d > 2) return 0;
  const FLOAT s = _hpHud.hp_fResolutionScale * _hpHud.hp_fCustomScale * (FLOAT)hss;
  const FLOAT fStrength = s * (FLOAT)(2 - d) / 2;
  // The seed leaves 32 bits after long play or for a large value; it then takes the processor's answer.
  const INDEX r = TruncToIndex((FLOAT)TruncToIndex(t * 511) * s * (FLOAT)iCurrent);
  fDX = ((FLOAT)((r ^ (r >> 9)) & 1023) * 0.0009775f - 0.5f) * fStrength;
  fDY = ((FLOAT)((r ^ (r >> 7)) & 1023) * 0.0009775f - 0.5f) * fStrength;
  fDX = std::clamp(fDX, -s, s);
  fDY = std::clamp(fDY, -s, s);
  return d < 0.6666667 ? HUD_COL_WHITE : 0;
}

// Nine pieces of the tile: four corners at the tile's own size (mirrored into place), four edges and the
// inside stretched from the tile's middle, so the border keeps its width whatever the box's size.
void DrawHudFrame(FLOAT fX, FLOAT fY, FLOAT fWidth, FLOAT fHeight, COLOR col) {
  CDrawPort *pdp = _hpHud.hp_pdp;
  const FLOAT fRes = _hpHud.hp_fResolutionScale;
  const FLOAT px = MapX(fX), py = MapY(fY);
  const FLOAT hw = fRes * fWidth / 2, hh = fRes * fHeight / 2;
  const FLOAT c = 8 * fRes * _hpHud.hp_fCustomScale;
  const FLOAT l = px - hw - 1, r = px + hw + 1, t = py - hh - 1, b = py + hh + 1;
  col = WithAlpha(col);
  pdp->InitTexture(&_toTile, TRUE);
  pdp->AddTexture(l, t, l + c, t + c, col);
  pdp->AddTexture(r, t, r - c, t + c, col);
  pdp->AddTexture(r, b, r - c, b - c, col);
  pdp->AddTexture(l, b, l + c, b - c, col);
  pdp->AddTexture(l + c, t, r - c, t + c, 0.4f, 0, 0.6f, 1, col);
  pdp->AddTexture(l + c, b, r - c, b - c, 0.4f, 0, 0.6f, 1, col);
  pdp->AddTexture(l, t + c, l + c, b - c, 0, 0.4f, 1, 0.6f, col);
  pdp->AddTexture(r, t + c, r - c, b - c, 0, 0.4f, 1, 0.6f, col);
  pdp->AddTexture(l + c, t + c, r - c, b - c, 0.4f, 0.4f, 0.6f, 0.6f, col);
  pdp->FlushRenderingQueue();
}

void DrawHudImage(FLOAT fX, FLOAT fY, CTextureObject &to, COLOR col, FLOAT fRatio, BOOL bBlink) {
  col = OrValueColor(col, fRatio);
  if (bBlink && fRatio <= _hpHud.hp_hvc.hvc_fLowThreshold / 2 && BlinkPhase()) col = 0x1F1F1F00;
  CDrawPort *pdp = _hpHud.hp_pdp;
  const FLOAT fScale = _hpHud.hp_fResolutionScale * _hpHud.hp_fCustomScale;
  const FLOAT px = MapX(fX), py = MapY(fY);
  const FLOAT hw = fScale * (FLOAT)to.GetWidth() / 2, hh = fScale * (FLOAT)to.GetHeight() / 2;
  pdp->InitTexture(&to, FALSE);
  pdp->AddTexture(px - hw, py - hh, px + hw, py + hh, WithAlpha(col));
  pdp->FlushRenderingQueue();
}

void DrawHudValueText(FLOAT fX, FLOAT fY, const CTString &strText, COLOR col, FLOAT fRatio) {
  col = OrValueColor(col, fRatio);
  CDrawPort *pdp = _hpHud.hp_pdp;
  pdp->SetTextScaling(_hpHud.hp_fResolutionScale * _hpHud.hp_fCustomScale);
  pdp->PutTextCXY(strText, TruncToIndex(MapX(fX)), TruncToIndex(MapY(fY)), WithAlpha(col));
}

void DrawHudGauge(FLOAT fX, FLOAT fY, INDEX iWidth, INDEX iHeight, HudGaugeAnchor hga, COLOR col, FLOAT fRatio) {
  col = OrValueColor(col, fRatio);
  const FLOAT fRes = _hpHud.hp_fResolutionScale;
  const INDEX px = TruncToIndex(MapX(fX)), py = TruncToIndex(MapY(fY));
  INDEX sw = TruncToIndex((FLOAT)iWidth * fRes), sh = TruncToIndex((FLOAT)iHeight * fRes);
  INDEX x = px - sw / 2, y = py - sh / 2;
  switch (hga) {
    case HGA_LEFT: sw = TruncToIndex((FLOAT)sw * fRatio); break;
    case HGA_RIGHT:
      x += TruncToIndex(std::ceil((FLOAT)sw * (1 - fRatio)));
      sw = TruncToIndex((FLOAT)sw * fRatio);
      break;
    case HGA_TOP: sh = TruncToIndex((FLOAT)sh * fRatio); break;
    case HGA_BOTTOM:
      y += TruncToIndex(std::ceil((FLOAT)sh * (1 - fRatio)));
      sh = TruncToIndex((FLOAT)sh * fRatio);
      break;
  }
  _hpHud.hp_pdp->Fill(x, y, sw, sh, WithAlpha(col));
}
