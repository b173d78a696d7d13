library Vorlund
class CTimeController
