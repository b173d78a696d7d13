library Vorlund
class CScorpman
