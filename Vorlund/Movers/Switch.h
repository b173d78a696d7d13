#pragma once
// The switch as the player's use and aim see it: whether it takes a trigger now, and the text its aim
// shows. Its animations, targets and the model it shows come with the movers.
#include <Vorlund/Common/Global.h>

class VL_API CSwitch : public CRationalEntity {
  VL_ENTITY_CLASS(CSwitch, CRationalEntity, 209)
  CTString m_strMessage;
  // TRUE while a trigger will be accepted.
  BOOL m_bUseable;
  BOOL IsTargetable() const override { return TRUE; }
  VL_MAIN();
  VL_WAIT_FOREVER(7);
};
