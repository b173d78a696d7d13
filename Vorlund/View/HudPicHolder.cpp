/*
 * Loads a holder's picture into the one texture all holders share and draws it, faded and scaled,
 * on the given port. DrawHudPic is asked each time the picture may show: it loads when the texture
 * holds another file, and draws on a later call. _hpHudPicture carries the state between calls and
 * holders, namely the file held and the last file that failed in a draw. The shared overlay states
 * drive the rest through ReadFile, Show and Hide.
 */
#include <Vorlund/View/HudPicHolder.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/View/OverlayProcedures.h>

VL_PROPERTIES(CHudPicHolder,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Hud pic holder")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(FILENAME, 3, m_fnmPicture, "Picture file", 'P', CTFileName("")),
  VL_PROPERTY(FLOAT, 4, m_tmStarted, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 5, m_tmStopped, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 6, m_tmFadeIn, "Fade in time", 'I', 0.5f),
  VL_PROPERTY(FLOAT, 7, m_tmFadeOut, "Fade out time", 'O', 0.5f),
  VL_PROPERTY(FLOAT, 8, m_tmAutoFadeOut, "Auto fade out time", 'A', vl::overlay::tmNoAutoFadeOut),
  VL_PROPERTY(FLOAT, 9, m_fYRatio, "Vertical position ratio", 'Y', 0.5f),
  VL_PROPERTY(FLOAT, 10, m_fXRatio, "Horizontal position ratio", 'X', 0.5f),
  VL_PROPERTY(FLOAT, 11, m_fStretch, "Picture stretch", 'S', 1.0f))
VL_COMPONENTS(CHudPicHolder,
  VL_COMPONENT(MODEL, CHudPicHolder::MODEL_HOLDER, "EFNMModels\\Editor\\MessageHolder.mdl"),
  VL_COMPONENT(TEXTURE, CHudPicHolder::TEXTURE_HOLDER, "EFNMModels\\Editor\\MessageHolder.tex"))
VL_STATES_SHARING(CHudPicHolder, vl::overlay,
  VL_SHARED_STEP(Main, 1),
  VL_SHARED_STEP(WaitForLevelStart, 0x00f10007),
  VL_SHARED_STEP(ReadAtLevelStart, 0x00f10008),
  VL_SHARED_STEP(WaitForOrders, 0x00f10009),
  VL_SHARED_STEP(AutoFadeOut, 0x00f10000),
  VL_SHARED_STEP(AutoFadeOutWait, 0x00f10001),
  VL_SHARED_STEP(AutoFadeOutOver, 0x00f10002),
  VL_SHARED_STEP(FadeOut, 0x00f10003),
  VL_SHARED_STEP(FadeOutWait, 0x00f10004),
  VL_SHARED_STEP(FadeOutOver, 0x00f10005),
  VL_SHARED_STEP(FadeOutReturn, 0x00f10006))
VL_CLASS_RECORD(CHudPicHolder, vl::names::HudPicHolder, "Thumbnails\\HudPicHolder.tbn")

HudPicture _hpHudPicture;

namespace {
// At stretch 1 the picture's shorter side is so many pixels on a screen of so many lines.
constexpr FLOAT fPictureSide = 128.0f;
// The scale is the port's height over this, so at stretch 1 a 960-line port gives a shorter side
// of 256 pixels.
constexpr FLOAT fScreenHeight = 480.0f;
}  // namespace

// Rewrites the mutable member at each call and returns a reference to it, so a caller that keeps
// the text across calls needs a copy.
const CTString &CHudPicHolder::GetDescription() const {
  m_strDescription.PrintF("%s", m_fnmPicture.FileName().c_str());
  return m_strDescription;
}

// The failure mark and the held name are cleared first, so any load, by any holder, makes a failed
// file eligible for another try. hp_bLoaded is left to DrawHudPic.
BOOL CHudPicHolder::LoadPicture() {
  HudPicture &hp = _hpHudPicture;
  hp.hp_bFailed = FALSE;
  hp.hp_fnmHeld = CTFileName();
  if (!m_fnmPicture.IsEmpty()) {
    try {
      hp.hp_to.SetData_t(m_fnmPicture);
      // Set only after the load has succeeded: if SetData_t throws, the name stays empty and the
      // texture is emptied below.
      hp.hp_fnmHeld = m_fnmPicture;
      return TRUE;
    } catch (const CEngineError &err) {
      CPrintF("%s\n", err.what());
    }
  }
  hp.hp_to.SetData(nullptr);
  return FALSE;
}

BOOL CHudPicHolder::DrawHudPic(CDrawPort *pdp) {
  if (pdp == nullptr) return FALSE;
  HudPicture &hp = _hpHudPicture;
  // The texture is shared: a holder loads its own picture when the texture holds another's, so that
  // each holder shows its own, and a failed file stops only the holders that name it.
  if (hp.hp_bFailed && hp.hp_fnmFailed == m_fnmPicture) return FALSE;
  if (!hp.hp_bLoaded || hp.hp_fnmHeld.IsEmpty() || hp.hp_fnmHeld != m_fnmPicture) {
    if (!LoadPicture()) {
      // Remembered so that a missing file is tried and reported once and not at every draw.
      hp.hp_bFailed = TRUE;
      hp.hp_fnmFailed = m_fnmPicture;
      return FALSE;
    }
    hp.hp_bLoaded = TRUE;
    return TRUE;
  }

  const FLOAT tmNow = vl::overlay::Now();
  if (!vl::overlay::Shows(tmNow, m_tmStarted, m_tmStopped, m_tmFadeOut)) return FALSE;
  // A picture without width or height has no shape to keep.
  const INDEX iWidth = hp.hp_to.GetPixWidth(), iHeight = hp.hp_to.GetPixHeight();
  // Also guards the whole-number divisions below against a zero divisor.
  if (iWidth <= 0 || iHeight <= 0) return FALSE;
  pdp->Unlock();
  pdp->Lock();
  const COLOR col = vl::overlay::WhiteAt(vl::overlay::Opacity(tmNow, m_tmStarted, m_tmStopped, m_tmFadeIn, m_tmFadeOut));

  // Whole-number aspect: exact for the power-of-two sizes of textures.
  const FLOAT fScale = (FLOAT)pdp->GetHeight() / fScreenHeight;
  // The longer side gets the whole quotient and the shorter side 1. A 256 by 64 picture gives 4
  // and 1, so 512 by 128 pixels at stretch 1 on 480 lines; 300 by 200 gives 1 and 1, a square.
  const INDEX iAspectW = iWidth > iHeight ? iWidth / iHeight : 1;
  const INDEX iAspectH = iWidth > iHeight ? 1 : iHeight / iWidth;
  const PIX pixW = vl::SaturatedIndex(fPictureSide * m_fStretch * fScale * iAspectW);
  const PIX pixH = vl::SaturatedIndex(fPictureSide * m_fStretch * fScale * iAspectH);
  const DOUBLE fCentreX = (FLOAT)pdp->GetWidth() * m_fXRatio;
  const DOUBLE fCentreY = (FLOAT)pdp->GetHeight() * m_fYRatio;
  // On a 640 by 480 port with both ratios 0.5, a 128-pixel square spans 256 to 384 across and 176
  // to 304 down. The halves are whole numbers, so an odd size loses one pixel.
  const PIXaabbox2D box(PIX2D(vl::SaturatedIndex(fCentreX - pixW / 2), vl::SaturatedIndex(fCentreY - pixH / 2)),
                        PIX2D(vl::SaturatedIndex(fCentreX + pixW / 2), vl::SaturatedIndex(fCentreY + pixH / 2)));
  pdp->PutTexture(&hp.hp_to, box, col);
  pdp->Unlock();
  pdp->Lock();
  return TRUE;
}

BOOL CHudPicHolder::ReadFile() { return LoadPicture(); }
void CHudPicHolder::Show(CWorldSettingsController &wsc) { vl::opening::Announce<EHudPicFX>(wsc, *this, TRUE); }
void CHudPicHolder::Hide(CWorldSettingsController &wsc) { vl::opening::Announce<EHudPicFX>(wsc, *this, FALSE); }
