library Vorlund
class CFireworks
