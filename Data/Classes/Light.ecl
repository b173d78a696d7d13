library Vorlund
class CLight
