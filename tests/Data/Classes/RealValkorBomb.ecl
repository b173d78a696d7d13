library Vorlund
class CValkorBomb
