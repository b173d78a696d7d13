library Vorlund
class CCounter
