library Vorlund
class CJex
