library Vorlund
class CEnemyCounter
