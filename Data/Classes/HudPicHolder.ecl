library Vorlund
class CHudPicHolder
