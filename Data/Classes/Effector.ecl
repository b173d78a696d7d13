library Vorlund
class CEffector
