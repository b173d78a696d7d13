/*
 * Fetches the session settings block afresh from the network object on each call and overwrites
 * four bytes at a given offset.
 */
#include <Vorlund/Common/SessionProperties.h>

const void *GetSP() { return _pNetwork->GetSessionProperties(); }

static void WriteField(SessionOffset off, const void *pv) {
  memcpy(static_cast<UBYTE *>(_pNetwork->GetSessionProperties()) + off, pv, 4);
}
void SP_SetCreditsLeft(INDEX iCreditsLeft) { WriteField(SP_CREDITS_LEFT, &iCreditsLeft); }
void SP_SetVisitedLevels(ULONG ulVisited) { WriteField(SP_VISITED_LEVELS, &ulVisited); }
