library Vorlund
class CSanta
