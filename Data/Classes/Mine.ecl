library Vorlund
class CMine
