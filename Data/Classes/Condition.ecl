library Vorlund
class CCondition
