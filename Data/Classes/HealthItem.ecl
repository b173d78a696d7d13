library Vorlund
class CHealthItem
