library Vorlund
class CCrateBus
