library Vorlund
class CGuffy
