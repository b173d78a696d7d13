library Vorlund
class CGravityRouter
