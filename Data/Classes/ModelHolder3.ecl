library Vorlund
class CModelHolder3
