library Vorlund
class CDoorController
