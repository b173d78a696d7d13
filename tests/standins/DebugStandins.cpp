// The alternate player that the test entity puts where player 0 stands: it tells the console where it
// was started and with which event, then stays.
#include <Vorlund/Common/Global.h>

class VL_API CAltPlayerStandin : public CRationalEntity {
  VL_ENTITY_CLASS(CAltPlayerStandin, CRationalEntity, 9850)
  VL_MAIN() {
    const FLOAT3D &v = GetPlacement().pl_PositionVector;
    CPrintF("alt player %u at (%g, %g, %g) started with 0x%08x\n", (unsigned)en_ulID, v(1), v(2), v(3),
            (unsigned)__eeInput.ee_slEvent);
    return vl::WaitForever(*this);
  }
  VL_WAIT_FOREVER(1);
};
VL_NO_PROPERTIES(CAltPlayerStandin)
VL_NO_COMPONENTS(CAltPlayerStandin)
VL_STATES(CAltPlayerStandin, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, (9850 << 16) + 1))
VL_CLASS_RECORD(CAltPlayerStandin, vl::names::AltPlayer, "")
