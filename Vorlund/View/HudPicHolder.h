#pragma once
// A picture over the player's view. Started, the holder shows itself to the world settings controller,
// and each frame the player's view asks the controller's picture holder to draw itself on the HUD's port:
// the picture centred where the holder's ratios put it, its shorter side 128 pixels on a 480-line screen
// times the stretch, faded in from the start and out from the stop. All holders draw with one texture,
// which holds the file of the holder that last loaded one.
#include <Vorlund/Common/Global.h>
#include <Vorlund/View/OverlayStates.h>

class CWorldSettingsController;

class VL_API CHudPicHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CHudPicHolder, CRationalEntity, 241)
  static constexpr SLONG MODEL_HOLDER = (241 << 8) + 1;
  static constexpr SLONG TEXTURE_HOLDER = (241 << 8) + 2;

  CTString m_strName;
  mutable CTString m_strDescription;
  CTFileName m_fnmPicture;
  FLOAT m_tmStarted;
  FLOAT m_tmStopped;
  FLOAT m_tmFadeIn;
  FLOAT m_tmFadeOut;
  FLOAT m_tmAutoFadeOut;  // -1: none
  FLOAT m_fYRatio;
  FLOAT m_fXRatio;
  FLOAT m_fStretch;

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  // Draws the picture on the port; TRUE when it drew or has just loaded the picture (a holder's first
  // draw, and the first after another holder's picture was loaded, loads and draws nothing).
  virtual BOOL DrawHudPic(CDrawPort *pdp);
  // Loads the holder's picture into the shared texture; FALSE, with the texture empty, for a name that
  // is empty or refused or a file that cannot be loaded.
  BOOL LoadPicture();

  // What the shared procedures of the overlay holders ask.
  BOOL ReadFile();
  void Show(CWorldSettingsController &wsc);
  void Hide(CWorldSettingsController &wsc);

  VL_SHARED_MAIN();
  VL_OVERLAY_STATES();
};

// The texture every picture holder draws with, and what it holds.
struct HudPicture {
  CTextureObject hp_to;
  CTFileName hp_fnmHeld;    // the file it holds; empty: none
  BOOL hp_bLoaded = FALSE;  // a draw has loaded a picture
  // A draw's load of hp_fnmFailed failed, and no load came after it.
  BOOL hp_bFailed = FALSE;
  CTFileName hp_fnmFailed;
};
VL_API extern HudPicture _hpHudPicture;
