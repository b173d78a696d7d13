#pragma once
// The HUD picture holder as the player's view draws it: the view asks the holder that the world
// settings controller shows to draw itself. Its picture, fades, properties and states come with the
// holder itself; until then no class of the module is one, and the view draws none.
#include <Vorlund/Common/Global.h>

class VL_API CHudPicHolder : public CRationalEntity {
public:
  // Draws the picture on the port; TRUE when it drew or has just loaded the picture.
  virtual BOOL DrawHudPic(CDrawPort *pdp);
};
