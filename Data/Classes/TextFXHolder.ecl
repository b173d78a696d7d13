library Vorlund
class CTextFXHolder
