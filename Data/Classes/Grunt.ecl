library Vorlund
class CGrunt
