library Vorlund
class CDevilMarker
