library Vorlund
class CProjectile
