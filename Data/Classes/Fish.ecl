library Vorlund
class CFish
