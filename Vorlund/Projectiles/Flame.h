#pragma once
// The flame's events; the one that starts it is in Common/SpawnEvents.h.
#include <Vorlund/Common/SpawnEvents.h>

// Sent to a burning flame; with the flag set it stops at once.
class VL_API EStopFlaming : public TEntityEvent<EStopFlaming, EVENTCODE(504, 1)> {
public:
  BOOL m_bNow = FALSE;
};
