library Vorlund
class CTestEntity
