library VorlundStandins
class CSameA
