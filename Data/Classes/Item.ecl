library Vorlund
class CItem
