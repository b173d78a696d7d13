library Vorlund
class CMovableBrush
