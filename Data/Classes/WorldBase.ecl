library Vorlund
class CWorldBase
