library Vorlund
class CTwister
