library Vorlund
class CEyeman
