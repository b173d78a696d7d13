library Vorlund
class CCamera
