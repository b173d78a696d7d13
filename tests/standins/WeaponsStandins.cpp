// A weapons class of another number that shares the weapons' code, as the second weapons class does:
// its own class ID, states numbered seven below the first class's, module variables of its own, and the
// three switches off (it precaches nothing, draws no model, and every shot spends its ammunition).
#include <Vorlund/Weapons/PlayerWeapons.h>

namespace {
CWeaponsModule _wmProbe;
}

class VL_API CWeaponsVariantProbe : public CPlayerWeapons {
  VL_ENTITY_CLASS(CWeaponsVariantProbe, CPlayerWeapons, 9420)
  const CWeaponsVariant &Variant() const override {
    static const CWeaponsVariant wv = {.wv_iClassID = 5402,
                                       .wv_iStateShift = 7,
                                       .wv_pwm = &_wmProbe,
                                       .wv_bPrecaches = FALSE,
                                       .wv_bDrawsModel = FALSE,
                                       .wv_bInfiniteAmmoKept = FALSE};
    return wv;
  }
};
VL_NO_PROPERTIES(CWeaponsVariantProbe)
VL_NO_COMPONENTS(CWeaponsVariantProbe)
VL_NO_STATES(CWeaponsVariantProbe)
VL_CLASS_RECORD(CWeaponsVariantProbe, "Weapons Variant Probe", "")

// The weapons with the knife's and the colt's shots, numbered as the fire states number them: each
// prints itself and returns a tenth of a second later, as a shot returns when its animation is done.
class VL_API CWeaponsShotProbe : public CPlayerWeapons {
  VL_ENTITY_CLASS(CWeaponsShotProbe, CPlayerWeapons, 9421)
  static constexpr SLONG stKnifeShot = CPlayerWeapons::stSwingKnife;
  static constexpr SLONG stKnifeShotDone = CPlayerWeapons::stSwingKnife + 1;
  static constexpr SLONG stColtShot = CPlayerWeapons::stFireColt;
  static constexpr SLONG stColtShotDone = CPlayerWeapons::stFireColt + 1;
  BOOL KnifeShot(const CEntityEvent &__eeInput) { return Shot(stKnifeShotDone); }
  BOOL KnifeShotDone(const CEntityEvent &__eeInput) { return ShotDone(__eeInput); }
  BOOL ColtShot(const CEntityEvent &__eeInput) { return Shot(stColtShotDone); }
  BOOL ColtShotDone(const CEntityEvent &__eeInput) { return ShotDone(__eeInput); }

  BOOL Shot(SLONG slDone) {
    CPrintF("probe: shot %d\n", (int)m_iCurrentWeapon);
    return vl::WaitFor(*this, 0.1f, slDone);
  }
  BOOL ShotDone(const CEntityEvent &ee) {
    return vl::OnTimer(*this, ee, [&] { return vl::Done(*this, EEnd()); });
  }
};
VL_NO_PROPERTIES(CWeaponsShotProbe)
VL_NO_COMPONENTS(CWeaponsShotProbe)
VL_STATES(CWeaponsShotProbe,
  VL_PROCEDURE(KnifeShot, 0x0192002e),
  VL_STEP(KnifeShotDone, 0x0192002f),
  VL_PROCEDURE(ColtShot, 0x0192003b),
  VL_STEP(ColtShotDone, 0x0192003c))
VL_CLASS_RECORD(CWeaponsShotProbe, vl::names::PlayerWeapons, "")
