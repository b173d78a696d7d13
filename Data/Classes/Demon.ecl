library Vorlund
class CDemon
