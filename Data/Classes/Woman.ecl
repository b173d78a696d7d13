library Vorlund
class CWoman
