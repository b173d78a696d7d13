library Vorlund
class CAirElemental
