library Vorlund
class CTrigger2
