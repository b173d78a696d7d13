library Vorlund
class CLarvaOffspring
