library Vorlund
class CTacticsChanger
