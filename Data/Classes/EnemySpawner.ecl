library Vorlund
class CEnemySpawner
