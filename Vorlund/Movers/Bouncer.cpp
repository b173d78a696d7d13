#include <Vorlund/Movers/Bouncer.h>

VL_PROPERTIES(CBouncer, VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Bouncer")))
VL_NO_COMPONENTS(CBouncer)
VL_STATES(CBouncer, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, 0x00697fff))
VL_CLASS_RECORD(CBouncer, vl::names::Bouncer, "Thumbnails\\Bouncer.tbn")

// The bouncer's direction and speed come with the movers; until then nothing is thrown.
void JumpFromBouncer(CEntity *penToBounce, CEntity *penBouncer) {}

// Stays as the level placed it; bouncing is the toucher's business.
BOOL CBouncer::Main(const CEntityEvent &__eeInput) {
  return vl::WaitForever(*this);
}
