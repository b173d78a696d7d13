library Vorlund
class CWormMarker
