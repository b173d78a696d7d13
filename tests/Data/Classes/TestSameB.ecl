library VorlundStandins
class CSameB
