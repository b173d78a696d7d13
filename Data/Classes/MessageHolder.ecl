library Vorlund
class CMessageHolder
