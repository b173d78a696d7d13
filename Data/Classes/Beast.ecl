library Vorlund
class CBeast
