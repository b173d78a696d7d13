library Vorlund
class CShooter
