library Vorlund
class CCannonRotating
