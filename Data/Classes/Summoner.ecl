library Vorlund
class CSummoner
