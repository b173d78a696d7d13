#pragma once
// End credits over the game view. Started, the holder shows itself to the world settings controller,
// and each frame the player's credits drawing hands it the draw port: it draws the group of entries of
// its credits file that is due at its clock, fading the group in and out. The clock runs in real time,
// whatever the game's speed. Stopped, it withdraws and fires its end target.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Logic/ScreenTextStates.h>
#include <vector>

class CWorldSettingsController;

enum CreditsAlignment : INDEX {
  CRA_LEFT = 1,
  CRA_RIGHT = 2,
  CRA_CENTER = 3,
};

// One entry of a credits file: three lines at a place of a screen 480 lines high, and the time its group
// stays (0: shown with the entries after it).
struct CreditsEntry {
  CTString strTitle;
  CTString strLine2;
  CTString strLine3;
  CreditsAlignment craAlignment = CRA_LEFT;
  INDEX iX = 0;
  INDEX iY = 0;
  FLOAT fSize = 0.0f;
  FLOAT fTime = 0.0f;
};

// Reads a credits file below the data root into the list (emptied first); FALSE, with the list empty, for
// a file that is missing, refused or not a credits file. A faulty line is named on the console with its
// file and line.
VL_API BOOL ReadCreditsFile(const CTFileName &fnm, std::vector<CreditsEntry> &aceEntries);

class VL_API CCreditsHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CCreditsHolder, CRationalEntity, 240)
  static constexpr SLONG MODEL_HOLDER = (240 << 8) + 1;
  static constexpr SLONG TEXTURE_HOLDER = (240 << 8) + 2;
  // The smaller lines of centred entries.
  static constexpr char strSmallFont[] = "Fonts\\Display3-normal.fnt";

  CTString m_strName;
  mutable CTString m_strDescription;
  CTFileName m_fnmMessage;
  FLOAT m_fMyTimer;
  FLOAT m_fMyTimerLast;
  FLOAT m_iTotalEntries;  // entries of the last read
  BOOL m_bEnd;            // ends the run as a stop would; nothing sets it
  CEntityPointer m_penEndCreditsTrigger;
  BOOL m_bDataError;      // drawing is off: loading for it failed

  // Not saved: a loaded game reads its file again at its first draw. Each holder has a list of its own.
  BOOL m_bDataLoaded = FALSE;
  std::vector<CreditsEntry> m_aceEntries;
  CFontData m_fdSmall;

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  // What the shared procedures of the screen-text holders ask.
  BOOL ReadText();
  void RefuseText();
  void ForgetText();
  BOOL RunIsOver() const { return m_bEnd; }
  void Show(CWorldSettingsController &wsc);
  void Hide(CWorldSettingsController &wsc);
  CEntity *EndTarget() { return m_penEndCreditsTrigger; }

  VL_SHARED_MAIN();
  VL_SCREEN_TEXT_STATES();
};

// Called each frame by the player's credits drawing on the holder the controller shows: loads the
// credits at the first call (and returns 1 then, drawing nothing), draws the group due at the holder's
// clock after that (and returns 0).
VL_API FLOAT DrawCredits(CCreditsHolder *penHolder, CDrawPort *pdp);
