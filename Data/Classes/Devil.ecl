library Vorlund
class CDevil
