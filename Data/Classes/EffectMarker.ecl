library Vorlund
class CEffectMarker
