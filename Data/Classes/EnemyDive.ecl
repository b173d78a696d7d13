library Vorlund
class CEnemyDive
