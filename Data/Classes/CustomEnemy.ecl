library Vorlund
class CCustomEnemy
