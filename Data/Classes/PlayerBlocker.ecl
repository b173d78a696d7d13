library Vorlund
class CPlayerBlocker
