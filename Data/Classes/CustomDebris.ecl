library Vorlund
class CCustomDebris
