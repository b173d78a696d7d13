library Vorlund
class CCreditsHolder
