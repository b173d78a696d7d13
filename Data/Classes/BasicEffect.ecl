library Vorlund
class CBasicEffect
