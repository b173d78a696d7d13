#pragma once
// The states both screen-text holders declare, each class under its own IDs (the numbers are the
// offsets the class's table gives them); their steps are the shared ones of ScreenTextProcedures.h.
#include <Vorlund/Common/ClassUnit.h>

#define VL_SCREEN_TEXT_STATES()            \
  VL_SHARED_STATE(WaitForLevelStart, 5);   \
  VL_SHARED_STATE(CheckText, 6);           \
  VL_SHARED_STATE(WaitForOrders, 7);       \
  VL_SHARED_STATE(End, 8);                 \
  VL_SHARED_STATE(Run, 0);                 \
  VL_SHARED_STATE(RunLoop, 3);             \
  VL_SHARED_STATE(RunTick, 1);             \
  VL_SHARED_STATE(Advance, 2);             \
  VL_SHARED_STATE(RunOver, 4)
