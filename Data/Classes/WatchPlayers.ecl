library Vorlund
class CWatchPlayers
