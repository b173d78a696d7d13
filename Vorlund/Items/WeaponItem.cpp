#include <Vorlund/Items/WeaponItem.h>

VL_PROPERTIES(CWeaponItem, VL_PROPERTY_ENUM(WeaponItemType, 1, m_witType, "Type", 'Y', WIT_COLT))
VL_NO_COMPONENTS(CWeaponItem)
VL_STATES(CWeaponItem, VL_PROCEDURE(Main, 1), VL_STEP(WaitForPlayer, 0x03220002))
VL_CLASS_RECORD(CWeaponItem, "Weapon Item", "Thumbnails\\WeaponItem.tbn")

BOOL CWeaponItem::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetCollisionFlags(ECF_ITEM);
  // A dropped weapon is thrown and falls; a placed one stays where the level put it.
  SetPhysicsFlags(m_bDropped ? (ULONG)EPF_CORPSE : 0);
  SetTimerAt(-1.0);
  Jump(stWaitForPlayer, FALSE, EBegin());
  return TRUE;
}

BOOL CWeaponItem::WaitForPlayer(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) return TRUE;
  if (!__eeInput.Is<EPass>()) return FALSE;
  CEntity *penOther = __eeInput.As<EPass>().penOther.ep_pen;
  // Only the living take things.
  if (penOther == nullptr || !penOther->IsDerivedFromClass("Player") || !(penOther->GetFlags() & ENF_ALIVE)) return TRUE;
  EWeaponItem eWeapon;
  eWeapon.iWeapon = m_witType;
  eWeapon.iAmmo = -1;
  eWeapon.bDropped = m_bDropped;
  if (penOther->ReceiveItem(eWeapon)) Destroy();
  return TRUE;
}
