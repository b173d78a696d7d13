library Vorlund
class CEnemyRunInto
