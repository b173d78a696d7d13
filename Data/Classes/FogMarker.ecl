library Vorlund
class CFogMarker
