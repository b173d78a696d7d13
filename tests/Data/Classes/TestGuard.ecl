library VorlundStandins
class CGuard
