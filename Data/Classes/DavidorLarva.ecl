library Vorlund
class CDavidorLarva
