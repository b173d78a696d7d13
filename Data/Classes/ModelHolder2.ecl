library Vorlund
class CModelHolder2
