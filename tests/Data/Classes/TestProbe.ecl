library VorlundStandins
class CProbe
