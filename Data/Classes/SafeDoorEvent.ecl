library Vorlund
class CSafeDoorEvent
