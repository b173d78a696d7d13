library Vorlund
class CWeapon
