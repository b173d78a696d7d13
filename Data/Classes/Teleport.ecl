library Vorlund
class CTeleport
