library Vorlund
class CPlayerWeapons2
