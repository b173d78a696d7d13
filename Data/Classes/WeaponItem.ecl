library Vorlund
class CWeaponItem
