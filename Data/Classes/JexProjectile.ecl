library Vorlund
class CJexProjectile
