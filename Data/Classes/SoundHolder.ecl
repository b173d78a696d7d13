library Vorlund
class CSoundHolder
