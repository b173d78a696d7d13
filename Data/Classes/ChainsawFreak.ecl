library Vorlund
class CChainsawFreak
