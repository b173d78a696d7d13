library Vorlund
class CMusicChanger
