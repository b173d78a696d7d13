library Vorlund
class CBoneman
