#pragma once
// A weapon to pick up, placed by a level or dropped by a dying player: a player that passes it is offered
// its weapon and the item goes away once it is taken. Its model, sound and respawning come with the items.
#include <Vorlund/Items/Item.h>
#include <Vorlund/Items/ItemEvents.h>

class VL_API CWeaponItem : public CItem {
  VL_ENTITY_CLASS(CWeaponItem, CItem, 802)
  WeaponItemType m_witType;

  VL_MAIN();
  VL_STATE(WaitForPlayer, 2);
};
