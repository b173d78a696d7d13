#pragma once
// The moving brush as the player's use sees it: the switch that using the brush operates. Its route,
// motion and events come with the movers.
#include <Vorlund/Common/Global.h>

class VL_API CMovingBrush : public CMovableBrushEntity {
  VL_ENTITY_CLASS(CMovingBrush, CMovableBrushEntity, 101)
  CTString m_strName;
  CEntityPointer m_penSwitch;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  VL_MAIN();
  VL_WAIT_FOREVER(22);
};
