library Vorlund
class CGruntKinro
