library Vorlund
class CStore
