library Vorlund
class CMessageItem
