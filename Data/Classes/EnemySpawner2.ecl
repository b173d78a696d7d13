library Vorlund
class CEnemySpawner2
