library Vorlund
class CSwitch
