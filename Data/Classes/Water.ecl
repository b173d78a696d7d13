library Vorlund
class CWater
