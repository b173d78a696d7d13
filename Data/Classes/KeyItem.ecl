library Vorlund
class CKeyItem
