library Vorlund
class CDebris
