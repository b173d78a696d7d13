#pragma once
// The states every screen-overlay holder declares, each class under its own IDs (the numbers are the
// offsets the class's table gives them); their steps are the shared ones of OverlayProcedures.h.
#include <Vorlund/Common/ClassUnit.h>

#define VL_OVERLAY_STATES()                \
  VL_SHARED_STATE(WaitForLevelStart, 7);   \
  VL_SHARED_STATE(ReadAtLevelStart, 8);    \
  VL_SHARED_STATE(WaitForOrders, 9);       \
  VL_SHARED_STATE(AutoFadeOut, 0);         \
  VL_SHARED_STATE(AutoFadeOutWait, 1);     \
  VL_SHARED_STATE(AutoFadeOutOver, 2);     \
  VL_SHARED_STATE(FadeOut, 3);             \
  VL_SHARED_STATE(FadeOutWait, 4);         \
  VL_SHARED_STATE(FadeOutOver, 5);         \
  VL_SHARED_STATE(FadeOutReturn, 6)
