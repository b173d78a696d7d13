library Vorlund
class CGlobal
