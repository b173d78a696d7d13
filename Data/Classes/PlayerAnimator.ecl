library Vorlund
class CPlayerAnimator
