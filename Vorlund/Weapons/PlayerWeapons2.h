#pragma once
// The second weapons class: all of the weapons' code and tables under a class ID, state numbers and
// module variables of its own, which nothing of the module fills. It precaches nothing, draws no
// first-person model, and every shot spends its ammunition, infinite or not. Its record names the engine's
// rational entity as its base, as the first class's does; other code reaches it as a CPlayerWeapons.
#include <Vorlund/Weapons/PlayerWeapons.h>

class VL_API CPlayerWeapons2 : public CPlayerWeapons {
  VL_ENTITY_CLASS(CPlayerWeapons2, CPlayerWeapons, 5402)
  VL_RECORD_BASE(CRationalEntity)
  // Its states lie this far below the first class's numbers: it declares no events, so they start at 0.
  static constexpr INDEX StateShift = 7;

  const CWeaponsVariant &Variant() const override;
};
static_assert(VariantState(CPlayerWeapons::stChangeWeapon, CPlayerWeapons2::ClassID, CPlayerWeapons2::StateShift) ==
              (SLONG)0x151A0000);
static_assert(VariantState(CPlayerWeapons::stEndOfWeapons, CPlayerWeapons2::ClassID, CPlayerWeapons2::StateShift) ==
              (SLONG)0x151A00C9);
