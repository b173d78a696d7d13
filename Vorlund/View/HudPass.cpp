/*
 * Holds the shared pass state; the medium colour is computed once.
 */
#include <Vorlund/View/HudPass.h>

HudPass _hpHud;

COLOR HudMediumColor() {
  static const COLOR colMedium = LerpColor(HUD_COL_HIGH, HUD_COL_RED, 0.5f);
  return colMedium;
}
