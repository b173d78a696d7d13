library Vorlund
class CTrigger
