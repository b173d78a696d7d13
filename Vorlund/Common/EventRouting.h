#pragma once
// Turning the editor's choices of event and flag into behaviour.
#include <Vorlund/Common/Global.h>

// Sends the event chosen by eetEventType to penTarget; penCaused goes into EStart and ETrigger.
VL_API void SendToTarget(CEntity *penTarget, EventEType eetEventType, CEntity *penCaused = nullptr);
// penSource sends the chosen event to every entity in the box, with no causing entity.
VL_API void SendInRange(CEntity *penSource, EventEType eetEventType, const FLOATaabbox3D &boxRange);
// "True" sets, "False" clears, anything else leaves the flag.
VL_API void SetBoolFromBoolEType(BOOL &bSet, BoolEType bet);
