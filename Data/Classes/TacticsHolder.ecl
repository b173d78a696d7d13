library Vorlund
class CTacticsHolder
