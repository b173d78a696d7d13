library Vorlund
class CVFXRenderer
