// A weapons class of another number that shares the weapons' code, as the second weapons class will:
// its own class ID, states numbered seven below the first class's, module variables of its own, and the
// three switches off (it precaches nothing, draws no model, and every shot spends its ammunition).
#include <Vorlund/Weapons/PlayerWeapons.h>

namespace {
CWeaponsModule _wmProbe;
}

class VL_API CWeaponsVariantProbe : public CPlayerWeapons {
  VL_ENTITY_CLASS(CWeaponsVariantProbe, CPlayerWeapons, 9420)
  const CWeaponsVariant &Variant() const override {
    static const CWeaponsVariant wv = {5402, 7, &_wmProbe, FALSE, FALSE, FALSE};
    return wv;
  }
};
VL_NO_PROPERTIES(CWeaponsVariantProbe)
VL_NO_COMPONENTS(CWeaponsVariantProbe)
VL_NO_STATES(CWeaponsVariantProbe)
VL_CLASS_RECORD(CWeaponsVariantProbe, "Weapons Variant Probe", "")
