#pragma once
// The flame's initialisation and re-ignition event.
#include <Vorlund/Common/Global.h>

class VL_API EFlame : public TEntityEvent<EFlame, EVENTCODE(504, 0)> {
public:
  CEntityPointer penOwner;
  CEntityPointer penAttach;
};
