library Vorlund
class CZuzazero
