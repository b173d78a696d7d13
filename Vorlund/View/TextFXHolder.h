#pragma once
// The lines of a text file over the player's view. Started, the holder shows itself to the world
// settings controller, and each frame the player's view asks the controller's text holder to draw
// itself: the lines centred on the screen as a block, 20 units high each on a 360-line scale, faded in
// from the start and out from the stop. All holders draw from one list of lines, which holds the file of
// the holder that last read one.
#include <Vorlund/Common/Global.h>
#include <Vorlund/View/OverlayStates.h>
#include <vector>

class CWorldSettingsController;

// A list of text lines that the holders of a class share: it remembers the file it holds, so that a
// holder whose file is another reads its own.
class VL_API SharedTextLines {
public:
  // Reads every line of the file below the data root (empty ones included; a line feed ends a line);
  // FALSE, with the list freed and holding nothing, for a name that is empty or refused or a file that
  // cannot be read.
  BOOL Read(const CTFileName &fnm);
  BOOL Holds(const CTFileName &fnm) const { return stl_bHolds && stl_fnmHeld == fnm; }
  const std::vector<CTString> &Lines() const { return stl_astrLines; }

private:
  std::vector<CTString> stl_astrLines;  // keeps its room between reads
  CTFileName stl_fnmHeld;
  BOOL stl_bHolds = FALSE;
};
// The lines the text holders draw.
VL_API extern SharedTextLines _astrTextLines;

class VL_API CTextFXHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CTextFXHolder, CRationalEntity, 7239)
  static constexpr SLONG MODEL_HOLDER = (7239 << 8) + 1;
  static constexpr SLONG TEXTURE_HOLDER = (7239 << 8) + 2;

  CTString m_strName;
  mutable CTString m_strDescription;
  CTFileName m_fnmText;
  FLOAT m_tmStarted;
  FLOAT m_tmStopped;
  FLOAT m_tmFadeIn;
  FLOAT m_tmFadeOut;
  FLOAT m_tmAutoFadeOut;  // -1: none
  BOOL m_bLoadFailed;     // drawing is off: loading for it failed

  // Not saved: a loaded game reads the file again at its first draw.
  BOOL m_bLoaded = FALSE;

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  // Draws the holder's lines on the port; TRUE when it drew or has just loaded its text (a holder's
  // first draw, and the first after another holder's text was read, reads and draws nothing).
  virtual BOOL DrawTextFX(CDrawPort *pdp);

  // What the shared procedures of the overlay holders ask.
  BOOL ReadFile();
  void Show(CWorldSettingsController &wsc);
  void Hide(CWorldSettingsController &wsc);

  VL_SHARED_MAIN();
  VL_OVERLAY_STATES();
};

// The text holder's properties, in a class of its own kind (the VFX renderer's are the same rows).
#define VL_TEXTFX_PROPERTIES                                                                       \
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Text FX holder")),                    \
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),                                 \
  VL_PROPERTY(FILENAME, 3, m_fnmText, "Text file", 'T', CTFileName("")),                         \
  VL_PROPERTY(FLOAT, 4, m_tmStarted, "", 0, 1000000.0f),                                         \
  VL_PROPERTY(FLOAT, 5, m_tmStopped, "", 0, 1000000.0f),                                         \
  VL_PROPERTY(FLOAT, 6, m_tmFadeIn, "Fade in time", 'I', 0.5f),                                  \
  VL_PROPERTY(FLOAT, 7, m_tmFadeOut, "Fade out time", 'O', 0.5f),                                \
  VL_PROPERTY(FLOAT, 8, m_tmAutoFadeOut, "Auto fade out time", 'A', vl::overlay::tmNoAutoFadeOut), \
  VL_PROPERTY(BOOL, 20, m_bLoadFailed, "", 0, FALSE)

namespace vl::overlay {
// The read at the level's start and the drawing of a text holder from a list of lines: the text holders
// read and the view draws their list, the VFX renderer reads its own and its own draw draws it.
VL_API BOOL ReadTextLines(CTextFXHolder &en, SharedTextLines &stl);
VL_API BOOL DrawTextLines(CTextFXHolder &en, SharedTextLines &stl, CDrawPort *pdp);
}  // namespace vl::overlay
