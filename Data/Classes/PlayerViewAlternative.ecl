library Vorlund
class CPlayerView
