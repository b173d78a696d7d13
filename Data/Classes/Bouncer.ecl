library Vorlund
class CBouncer
