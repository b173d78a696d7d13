library Vorlund
class CPlayerWeapons
