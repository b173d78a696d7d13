#include <Vorlund/Common/Truncate.h>
#include <Vorlund/View/HudResources.h>
#include <Vorlund/View/HudSniperScope.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

using vl::TruncToIndex;

namespace {

constexpr COLOR SCOPE_COL_MASK = 0xFFFFFFFF;
constexpr COLOR SCOPE_COL_STRIP = 0x000000FF;
constexpr COLOR SCOPE_COL_ICON = 0xFFCC3399;
constexpr COLOR SCOPE_COL_LIGHT_SHOT = 0xFF4422DD;
constexpr COLOR SCOPE_COL_LIGHT_READY = 0x44FF22BB;
constexpr ULONG SCOPE_ALPHA_WHEEL = 0x44;
constexpr ULONG SCOPE_ALPHA_TEXT = 0xAA;
constexpr FLOAT SCOPE_SHOT_LIGHT_TIME = 1.25f;
// The wheel turns 292 degrees from its stop at 314 while the field of view runs between these.
constexpr FLOAT SCOPE_WHEEL_FOV_MIN = 14.2f;
constexpr FLOAT SCOPE_WHEEL_FOV_MAX = 53.1f;
constexpr FLOAT SCOPE_WHEEL_TURN = 292.0f;
constexpr FLOAT SCOPE_WHEEL_START = 314.0f;
constexpr FLOAT SCOPE_FAR = 9999.9f;  // farther shows no number

// Where the distance (left, under the arrow) and the magnification (right, under the eye) stand, in
// 480ths of the port's height from its centre, by the port's resolution scale.
struct ScopeTextLayout {
  FLOAT stl_fScaleAbove;  // used from above this resolution scale
  CFontData *const *stl_ppfdFont;
  BOOL stl_bScaleWithHeight;  // the text scaling times the port height / 480
  FLOAT stl_fTextScaling;
  FLOAT stl_fIconSize;
  FLOAT stl_fLeftX, stl_fLeftIconY, stl_fLeftTextY;
  FLOAT stl_fRightX, stl_fRightIconY, stl_fRightTextY;
};
const ScopeTextLayout _astlTextLayouts[] = {
    {.stl_fScaleAbove = 1.3f, .stl_ppfdFont = &_pfdDisplayFont, .stl_bScaleWithHeight = TRUE, .stl_fTextScaling = 0.7f,
     .stl_fIconSize = 19, .stl_fLeftX = 162, .stl_fLeftIconY = 8, .stl_fLeftTextY = 6,
     .stl_fRightX = 162, .stl_fRightIconY = 11, .stl_fRightTextY = 6},
    // From a resolution scale of 1; a narrower port has no room for texts.
    {.stl_fScaleAbove = -1, .stl_ppfdFont = &_pfdConsoleFont, .stl_bScaleWithHeight = FALSE, .stl_fTextScaling = 1,
     .stl_fIconSize = 22.8f, .stl_fLeftX = 159, .stl_fLeftIconY = 8, .stl_fLeftTextY = 6,
     .stl_fRightX = 159, .stl_fRightIconY = 11, .stl_fRightTextY = 6},
};

COLOR WithAlpha(COLOR col, ULONG ulAlpha) { return (col & 0xFFFFFF00) | ulAlpha; }

// The texts of a pass, kept so that a warm pass writes into the same buffers.
CTString _strDistance, _strZoom;

void SetNumberText(CTString &str, const char *strFormat, DOUBLE d) {
  char ach[64];
  snprintf(ach, sizeof(ach), strFormat, d);
  str.str_String.assign(ach);
}

}  // namespace

void DrawRotatedImage(CTextureObject &to, FLOAT fX, FLOAT fY, FLOAT fSize, ANGLE aAngle, COLOR col) {
  const FLOAT s = Sin(aAngle), k = Cos(aAngle);
  const FLOAT p = (k + s) * fSize, q = (s - k) * fSize;
  CDrawPort *pdp = _hpHud.hp_pdp;
  pdp->InitTexture(&to);
  pdp->AddTexture(fX - p, fY - q, 0, 0, col, fX + q, fY - p, 0, 1, col, fX + p, fY + q, 1, 1, col, fX - q, fY + p, 1, 0,
                  col);
  pdp->FlushRenderingQueue();
}

void DrawScaledImage(CTextureObject &to, FLOAT fX, FLOAT fY, FLOAT fWidth, COLOR col) {
  // An image of no width has no shape to keep.
  if (to.GetWidth() <= 0 || to.GetHeight() <= 0) return;
  const FLOAT fHeight = fWidth * (FLOAT)to.GetHeight() / (FLOAT)to.GetWidth();
  CDrawPort *pdp = _hpHud.hp_pdp;
  pdp->InitTexture(&to);
  pdp->AddTexture(fX - fWidth / 2, fY - fHeight / 2, fX + fWidth / 2, fY + fHeight / 2, col);
  pdp->FlushRenderingQueue();
}

void DrawSniperScope() {
  // A player whose weapons entity is being made or taken down has no scope to show.
  const CPlayerWeapons *penWeapons = _hpHud.hp_penWeapons;
  if (penWeapons == nullptr) return;
  CDrawPort *pdp = _hpHud.hp_pdp;
  const FLOAT w = (FLOAT)pdp->GetWidth(), h = (FLOAT)pdp->GetHeight();
  const FLOAT cx = w / 2, cy = h / 2;
  const FLOAT side = (w - h) / 2;
  const FLOAT ys = h / 480;
  const COLOR c = LerpColor(0x7FFF7F00, 0xFFFFFF00, 0.25f);

  // Four quarters of one texture, mirrored so that its corner (u 0, v 1) meets the screen's centre; the
  // outer rim of the texture stays off screen.
  pdp->InitTexture(&_toSniperMask);
  pdp->AddTexture(side, 0, cx, cy, 0.98f, 0.02f, 0, 1, SCOPE_COL_MASK);
  pdp->AddTexture(cx, 0, w - side, cy, 0, 0.02f, 0.98f, 1, SCOPE_COL_MASK);
  pdp->AddTexture(side, cy, cx, h, 0.98f, 1, 0, 0.02f, SCOPE_COL_MASK);
  pdp->AddTexture(cx, cy, w - side, h, 0, 1, 0.98f, 0.02f, SCOPE_COL_MASK);
  pdp->FlushRenderingQueue();
  // A pixel wider than the gap, so that no seam shows beside the mask.
  pdp->Fill(0, 0, TruncToIndex(side + 1), TruncToIndex(h), SCOPE_COL_STRIP);
  pdp->Fill(TruncToIndex(w - side - 1), 0, TruncToIndex(side + 1), TruncToIndex(h), SCOPE_COL_STRIP);

  const FLOAT fLerp = _pTimer->GetLerpFactor();
  const FLOAT fFOVLast = penWeapons->m_fSniperFOVLast, fFOV = penWeapons->m_fSniperFOV;
  // Exactly the tick's values at the ends, so that a still zoom shows its own number.
  const FLOAT f = fLerp == 0 ? fFOVLast : fLerp == 1 ? fFOV : fFOVLast + (fFOV - fFOVLast) * fLerp;
  const DOUBLE a = std::fmod(std::fmod((DOUBLE)f, 360.0) + 360.0, 360.0) * M_PI / 180.0;
  const DOUBLE dZoom = 1.0 / std::tan(a / 2);

  const FLOAT fWheel = std::clamp(f, SCOPE_WHEEL_FOV_MIN, SCOPE_WHEEL_FOV_MAX);
  const ANGLE aWheel = (fWheel - SCOPE_WHEEL_FOV_MIN) / (SCOPE_WHEEL_FOV_MAX - SCOPE_WHEEL_FOV_MIN) * SCOPE_WHEEL_TURN +
                       SCOPE_WHEEL_START;
  DrawRotatedImage(_toSniperWheel, cx, cy, 40 * ys, aWheel, WithAlpha(c, SCOPE_ALPHA_WHEEL));

  const BOOL bJustShot = _pTimer->GetLerpedCurrentTick() <= penWeapons->m_tmSniperShotTime + SCOPE_SHOT_LIGHT_TIME;
  DrawScaledImage(_toSniperLed, cx - 37 * ys, cy + 36 * ys, 15 * ys,
                  bJustShot ? SCOPE_COL_LIGHT_SHOT : SCOPE_COL_LIGHT_READY);

  const FLOAT fResolution = _hpHud.hp_fResolutionScale;
  if (fResolution < 1) return;
  const ScopeTextLayout &stl = *std::find_if(std::begin(_astlTextLayouts), std::end(_astlTextLayouts),
                                             [&](const ScopeTextLayout &l) { return fResolution > l.stl_fScaleAbove; });
  pdp->SetFont(*stl.stl_ppfdFont);
  pdp->SetTextAspect(1);
  pdp->SetTextScaling(stl.stl_bScaleWithHeight ? stl.stl_fTextScaling * ys : stl.stl_fTextScaling);
  const COLOR colText = WithAlpha(c, SCOPE_ALPHA_TEXT);

  DrawScaledImage(_toSniperArrow, cx - stl.stl_fLeftX * ys, cy - stl.stl_fLeftIconY * ys, stl.stl_fIconSize * ys,
                  SCOPE_COL_ICON);
  const FLOAT fDistance = penWeapons->m_fTargetDistance;
  if (fDistance > SCOPE_FAR) {
    _strDistance = "---.-";
  } else {
    SetNumberText(_strDistance, "%.1f", fDistance);
  }
  pdp->PutTextC(_strDistance, TruncToIndex(cx - stl.stl_fLeftX * ys), TruncToIndex(cy + stl.stl_fLeftTextY * ys),
                colText);

  DrawScaledImage(_toSniperEye, cx + stl.stl_fRightX * ys, cy - stl.stl_fRightIconY * ys, stl.stl_fIconSize * ys,
                  SCOPE_COL_ICON);
  SetNumberText(_strZoom, "%.1fx", dZoom);
  pdp->PutTextC(_strZoom, TruncToIndex(cx + stl.stl_fRightX * ys), TruncToIndex(cy + stl.stl_fRightTextY * ys), colText);
}
