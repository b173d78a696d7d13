library Vorlund
class CWalker
