library Vorlund
class CBigHead
