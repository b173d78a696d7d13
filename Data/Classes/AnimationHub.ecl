library Vorlund
class CAnimationHub
