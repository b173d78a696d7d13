library Vorlund
class CElemental
