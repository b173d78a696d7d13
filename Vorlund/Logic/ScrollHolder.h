#pragma once
// A plain text scrolled up over the game view, one line of its file per screen line, centred. Started,
// the holder shows itself to the world settings controller, and each frame the player's scroll drawing
// hands it the draw port. Its clock runs in real time; once the whole text has gone by (or on EStop) it
// withdraws and fires its end target.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Logic/ScreenTextStates.h>
#include <vector>

class CWorldSettingsController;

// Reads every line of a text file below the data root, empty ones included, into the list (emptied
// first); FALSE, with the list empty, for a file that is missing or refused.
VL_API BOOL ReadScrollFile(const CTFileName &fnm, std::vector<CTString> &astrLines);

class VL_API CScrollHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CScrollHolder, CRationalEntity, 238)
  static constexpr SLONG MODEL_HOLDER = (238 << 8) + 1;
  static constexpr SLONG TEXTURE_HOLDER = (238 << 8) + 2;
  // The run goes on until the text and this many more lines have gone by at the holder's rate.
  static constexpr INDEX ctLinesAfterText = 18;

  CTString m_strName;
  mutable CTString m_strDescription;
  CTFileName m_fnmMessage;
  FLOAT m_fMyTimer;
  FLOAT m_fMyTimerLast;
  FLOAT m_fSpeed;  // lines per second
  CEntityPointer m_penEndScrollTrigger;
  BOOL m_bDataError;  // drawing is off: loading for it failed

  // Not saved: a loaded game reads its file again at its first draw. Each holder has a list of its own.
  BOOL m_bDataLoaded = FALSE;
  std::vector<CTString> m_astrLines;

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  // What the shared procedures of the screen-text holders ask.
  BOOL ReadText();
  void RefuseText() {}  // the stream's own error has been printed
  void ForgetText();
  BOOL RunIsOver() const;
  void Show(CWorldSettingsController &wsc);
  void Hide(CWorldSettingsController &wsc);
  CEntity *EndTarget() { return m_penEndScrollTrigger; }

  VL_SHARED_MAIN();
  VL_SCREEN_TEXT_STATES();
};

// Called each frame by the player's scroll drawing on the holder the controller shows: loads the text
// at the first call (and returns 1 then, drawing nothing); after that draws the rows due at the holder's
// clock and returns 0 when no row held a line of the text, else how much of the port the text still
// fills, up to 1.
VL_API FLOAT DrawScrollText(CScrollHolder *penHolder, CDrawPort *pdp);
