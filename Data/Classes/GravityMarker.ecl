library Vorlund
class CGravityMarker
