library Vorlund
class CBloodSpray
