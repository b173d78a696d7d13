library Vorlund
class CSafeDoor
