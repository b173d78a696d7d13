library Vorlund
class CEruptor
