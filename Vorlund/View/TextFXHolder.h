#pragma once
// The text effect holder as the player's view draws it: the view asks the holder that the world
// settings controller shows to draw itself. Its text, fades, properties and states come with the holder
// itself; until then no class of the module is one, and the view draws none.
#include <Vorlund/Common/Global.h>

class VL_API CTextFXHolder : public CRationalEntity {
public:
  // Draws the holder's lines on the port; TRUE when it drew or has just loaded its text.
  virtual BOOL DrawTextFX(CDrawPort *pdp);
};
