library Vorlund
class CAltPlayer
