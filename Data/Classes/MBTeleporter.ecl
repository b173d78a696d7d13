library Vorlund
class CMBTeleporter
