library Vorlund
class CBullet
