library Vorlund
class CReminder
