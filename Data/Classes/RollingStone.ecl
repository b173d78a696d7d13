library Vorlund
class CRollingStone
