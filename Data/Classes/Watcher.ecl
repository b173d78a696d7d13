library Vorlund
class CWatcher
