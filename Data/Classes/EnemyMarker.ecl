library Vorlund
class CEnemyMarker
