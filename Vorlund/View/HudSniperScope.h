#pragma once
// The sniper scope's overlay, drawn beneath the rest of the HUD while the viewer snipes: in the port's
// pixels, whatever the HUD's size and opacity.
#include <Vorlund/View/HudPass.h>

void DrawSniperScope();
// A square of half side fSize centred on the pixel (fX, fY), turned by aAngle degrees.
VL_API void DrawRotatedImage(CTextureObject &to, FLOAT fX, FLOAT fY, FLOAT fSize, ANGLE aAngle, COLOR col);
// The image fWidth pixels wide at its own shape, centred on the pixel (fX, fY); an image without pixels
// draws nothing.
VL_API void DrawScaledImage(CTextureObject &to, FLOAT fX, FLOAT fY, FLOAT fWidth, COLOR col);
