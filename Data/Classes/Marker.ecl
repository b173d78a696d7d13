library Vorlund
class CMarker
