library Vorlund
class CEnemyBase
