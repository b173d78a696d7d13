library Vorlund
class CFlashlight
