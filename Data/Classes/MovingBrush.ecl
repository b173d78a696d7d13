library Vorlund
class CMovingBrush
