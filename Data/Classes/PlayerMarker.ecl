library Vorlund
class CPlayerMarker
