library Vorlund
class CPlayer
