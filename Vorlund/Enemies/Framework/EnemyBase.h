#pragma once
// The common enemy, as far as the player needs it: the class every enemy derives from (recognised by
// its editor name "Enemy Base"), the entity the enemy is after, and its text for a player it killed.
#include <Vorlund/Common/Global.h>

class VL_API CEnemyBase : public CMovableModelEntity {
  VL_ENTITY_CLASS(CEnemyBase, CMovableModelEntity, 310)
  CEntityPointer m_penEnemy;  // what the enemy fights now; none while idle

  // The console text for a player killed by this enemy, without a line break. By default it names
  // the enemy by the editor name of its own class.
  virtual CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath);
  VL_MAIN();
  VL_WAIT_FOREVER(0x7fff);
};
