library Vorlund
class CTouchField
