library Vorlund
class CMusicHolder
