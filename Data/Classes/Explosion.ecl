library Vorlund
class CExplosion
