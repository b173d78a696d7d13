library Vorlund
class CAmmoItem
