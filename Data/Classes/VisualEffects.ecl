library Vorlund
class CVisualEffects
