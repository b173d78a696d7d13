library Vorlund
class CZorvek
