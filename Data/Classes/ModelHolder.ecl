library Vorlund
class CModelHolder
