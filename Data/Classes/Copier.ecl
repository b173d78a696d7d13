library Vorlund
class CCopier
