library Vorlund
class CShipMarker
