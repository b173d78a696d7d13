library Vorlund
class CScrollHolder
