library Vorlund
class CMovableModel
