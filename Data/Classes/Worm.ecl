library Vorlund
class CWorm
