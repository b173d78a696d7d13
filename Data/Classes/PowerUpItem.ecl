library Vorlund
class CPowerUpItem
