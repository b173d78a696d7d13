library Vorlund
class CHeadman
