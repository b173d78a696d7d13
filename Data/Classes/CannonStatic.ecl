library Vorlund
class CCannonStatic
