library Vorlund
class CGizmo
