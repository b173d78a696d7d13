library Vorlund
class CGradientMarker
