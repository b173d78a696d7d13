library Vorlund
class CCyclicReminder
