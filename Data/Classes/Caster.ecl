library Vorlund
class CCaster
