library Vorlund
class CArmorItem
