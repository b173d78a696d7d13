library Vorlund
class CWorldLink
