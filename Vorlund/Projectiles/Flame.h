#pragma once
// The flame's initialisation and re-ignition event.
#include <Vorlund/Common/Global.h>

class VL_API EFlame : public TEntityEvent<EFlame, EVENTCODE(504, 0)> {
public:
  CEntityPointer penOwner;
  CEntityPointer penAttach;
};
// Sent to a burning flame; with the flag set it stops at once.
class VL_API EStopFlaming : public TEntityEvent<EStopFlaming, EVENTCODE(504, 1)> {
public:
  BOOL m_bNow = FALSE;
};
