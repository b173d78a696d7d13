library Vorlund
class CCannonBall
