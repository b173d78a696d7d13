library Vorlund
class CShip
