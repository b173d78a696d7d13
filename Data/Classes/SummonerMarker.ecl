library Vorlund
class CSummonerMarker
