library Vorlund
class CCameraMarker
