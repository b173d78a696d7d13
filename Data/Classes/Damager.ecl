library Vorlund
class CDamager
