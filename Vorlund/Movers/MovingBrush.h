#pragma once
// The moving brush as the player's use sees it: the switch that using the brush operates. Its route,
// motion and events come with the movers.
#include <Vorlund/Common/Global.h>

// Sent by a brush, when it is blown up, to every entity attached to it.
class VL_API EBrushDestroyed : public TEntityEvent<EBrushDestroyed, EVENTCODE(101, 1)> {};

class VL_API CMovingBrush : public CMovableBrushEntity {
  VL_ENTITY_CLASS(CMovingBrush, CMovableBrushEntity, 101)
  CTString m_strName;
  CEntityPointer m_penSwitch;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  VL_MAIN();
  VL_WAIT_FOREVER(22);
};
