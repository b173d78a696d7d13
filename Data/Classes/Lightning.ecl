library Vorlund
class CLightning
