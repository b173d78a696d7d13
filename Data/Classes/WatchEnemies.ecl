library Vorlund
class CWatchEnemies
