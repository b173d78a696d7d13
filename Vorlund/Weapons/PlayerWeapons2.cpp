// The second weapons class's variant; its tables and record are the first class's, renumbered beside
// them in PlayerWeapons.cpp.
#include <Vorlund/Weapons/PlayerWeapons2.h>

namespace {

// Its own copies of the module's variables: the view tables stay zero, so its weapon positions are the
// view point; the crosshair settings keep their first values and are no console variables.
CWeaponsModule _wmPlayerWeapons2;

constexpr CWeaponsVariant _wvPlayerWeapons2 = {.wv_iClassID = CPlayerWeapons2::ClassID,
                                               .wv_iStateShift = CPlayerWeapons2::StateShift,
                                               .wv_pwm = &_wmPlayerWeapons2,
                                               .wv_bPrecaches = FALSE,
                                               .wv_bDrawsModel = FALSE,
                                               .wv_bInfiniteAmmoKept = FALSE};

}  // namespace

const CWeaponsVariant &CPlayerWeapons2::Variant() const { return _wvPlayerWeapons2; }
