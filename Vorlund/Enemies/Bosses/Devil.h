#pragma once
// The final boss. Its blow on a destroyable brush, which falls apart along the blow's direction, is
// declared here for the classes it strikes; the boss itself comes with the boss fights.
#include <Vorlund/Common/Global.h>

class VL_API EBrushDestroyedByDevil : public TEntityEvent<EBrushDestroyedByDevil, EVENTCODE(332, 0)> {
public:
  FLOAT3D vDirection = FLOAT3D(0, 1, 0);
};
