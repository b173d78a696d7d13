library Vorlund
class CPendulum
