library Vorlund
class CCrateRider
