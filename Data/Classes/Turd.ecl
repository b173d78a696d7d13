library Vorlund
class CTurd
