#pragma once
// The cannon ball as the weapons name it: its record, which their precache loads. Rolling and blasting
// come with the projectiles.
#include <Vorlund/Common/Global.h>

class VL_API CCannonBall : public CMovableModelEntity {
  VL_ENTITY_CLASS(CCannonBall, CMovableModelEntity, 506)
  VL_MAIN();
};
