#pragma once
// What a destructible brush does with a blow it lets through.
#include <Vorlund/Common/Global.h>

namespace vl::brush {

// The engine hurts what is not alive only while its health is above 0; a brush of 'Health' 0 dies of its
// first hit all the same.
inline void TakeDamage(CMovableBrushEntity &en, CEntity *penInflictor, INDEX dmtType, FLOAT fAmount, const FLOAT3D &vHitPoint,
                       const FLOAT3D &vDirection) {
  if (en.GetHealth() != 0.0f) {
    en.CMovableBrushEntity::ReceiveDamage(penInflictor, dmtType, fAmount, vHitPoint, vDirection);
    return;
  }
  en.SetHealth(-1.0f);
  EDeath eDeath;
  eDeath.eLastDamage.penInflictor = penInflictor;
  eDeath.eLastDamage.vDirection = vDirection;
  eDeath.eLastDamage.vHitPoint = vHitPoint;
  eDeath.eLastDamage.fAmount = fAmount;
  eDeath.eLastDamage.dmtType = dmtType;
  en.SendEvent(eDeath);
}

}  // namespace vl::brush
