library Vorlund
class CMeteorShower
