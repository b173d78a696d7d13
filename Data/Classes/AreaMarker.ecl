library Vorlund
class CAreaMarker
