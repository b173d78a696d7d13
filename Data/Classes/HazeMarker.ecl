library Vorlund
class CHazeMarker
