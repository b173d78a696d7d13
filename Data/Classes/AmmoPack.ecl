library Vorlund
class CAmmoPack
