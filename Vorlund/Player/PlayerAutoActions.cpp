// The player's scripted actions along its action markers.
#include <Vorlund/Player/Player.h>

// Following the markers comes with the cut scenes; until then the chain ends at once.
BOOL CPlayer::DoAutoActions(const CEntityEvent &__eeInput) {
  return vl::Done(*this);
}
