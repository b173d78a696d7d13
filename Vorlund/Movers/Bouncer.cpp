#include <Vorlund/Movers/Bouncer.h>

VL_PROPERTIES(CBouncer, VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Bouncer")))
VL_NO_COMPONENTS(CBouncer)
VL_STATES(CBouncer, VL_LEGACY_PROCEDURE(1, -1, Main), VL_LEGACY_SUBHANDLER(0x00697fff, Main, 01))
VL_CLASS_RECORD(CBouncer, "Bouncer", "Thumbnails\\Bouncer.tbn")

// The bouncer's direction and speed come with the movers; until then nothing is thrown.
void JumpFromBouncer(CEntity *penToBounce, CEntity *penBouncer) {}

// Stays as the level placed it; bouncing is the toucher's business.
BOOL CBouncer::Main(const CEntityEvent &__eeInput) {
  SetTimerAt(-1.0);
  Jump(0x00697fff, FALSE, EBegin());
  return TRUE;
}
BOOL CBouncer::H0x00697fff_Main_01(const CEntityEvent &__eeInput) { return __eeInput.Is<EBegin>(); }
