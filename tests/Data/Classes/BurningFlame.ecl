library Vorlund
class CFlame
