library Vorlund
class CMirrorMarker
