#pragma once
// The pyramid space ship's events; the ship's class comes into this header with the ship itself.
#include <Vorlund/Common/Global.h>

// A ship marker's order: fly the loop that starts at this marker.
class VL_API EForcePathMarker : public TEntityEvent<EForcePathMarker, EVENTCODE(609, 0)> {
public:
  CEntityPointer penMarker;
  // The marker's ID shows in the engine's record of deliveries (-1 for none).
  INDEX RecordedValue() const override { return penMarker != nullptr ? (INDEX)penMarker->en_ulID : -1; }
};
