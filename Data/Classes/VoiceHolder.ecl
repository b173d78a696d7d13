library Vorlund
class CVoiceHolder
