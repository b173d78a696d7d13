library Vorlund
class CSpinner
