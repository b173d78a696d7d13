library Vorlund
class CEnemyFly
