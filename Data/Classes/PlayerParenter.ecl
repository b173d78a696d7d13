library Vorlund
class CPlayerParenter
