#pragma once
// The player add-ons that a level switches on and off with EStart and EStop: the controller keeps the
// level's conditions on the player (weapon in hand, ammunition, view, HUD, cheats), the flashlight carries
// a placed light to where the player aims. Each finds the player and the weapons entity by their class
// names, which the first and the second weapons class share, runs on a cyclic reminder while it is on, and
// saves a "DEAD" chunk in front of its base's data. PlayerAddOns.cpp holds what both share; each class's
// tables and behaviour are in PlayerController.cpp and Flashlight.cpp.
#include <Vorlund/Common/Global.h>

// Walks the world's entities in their order: the last one of class "Player Weapons" is kept in
// penWeapons and the last "Player" in penPlayer; a pointer for which none is found keeps what it held.
VL_API void FindPlayerAndWeapons(CEntity &enSearcher, CEntityPointer &penPlayer, CEntityPointer &penWeapons);

namespace vl::addons {

// An entity that has left the world (a player gone, a light destroyed) counts as none: the add-on looks
// again, or lights nothing, rather than act on what is no longer there.
inline BOOL IsGone(const CEntityPointer &pen) { return pen.ep_pen == nullptr || pen.ep_pen->IsDeleted(); }
// Runs FindPlayerAndWeapons when either is gone; TRUE when it had to.
VL_API BOOL SearchIfGone(CEntity &enSearcher, CEntityPointer &penPlayer, CEntityPointer &penWeapons);

// The chunk both add-ons write before their base's data: its ID and 256 integers of 256. Reading expects
// the ID (another fails the load) and skips the integers unread.
VL_API void WriteDeadChunk_t(CTStream &strm);
VL_API void ReadDeadChunk_t(CTStream &strm);

// The steps both run after their start, bound by VL_STATES_SHARING. Each class answers EnterOrders (on
// entering the loop), SwitchOn, SwitchOff and ReminderTick.
//
// The first 0.1 s: only the timer counts, so an order that comes before the level has settled is lost.
template <class C> BOOL WaitBeforeOrders(C &en, const CEntityEvent &__eeInput) {
  vl::OnTimer(en, __eeInput, [&] { return vl::WaitForEvents(en, C::stWaitForOrders); });
  return TRUE;
}
// Then for ever: on, off and the reminder's ticks; every other event is taken and dropped.
template <class C> BOOL WaitForOrders(C &en, const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>()) en.EnterOrders();
  else if (__eeInput.Is<EStart>()) en.SwitchOn();
  else if (__eeInput.Is<EStop>()) en.SwitchOff();
  else if (__eeInput.Is<EReminder>()) en.ReminderTick();
  return TRUE;
}

}  // namespace vl::addons

// The states both declare alike, after Main.
#define VL_ADDON_STATES()                 \
  VL_SHARED_STATE(WaitBeforeOrders, 0); \
  VL_SHARED_STATE(WaitForOrders, 1)

// Editor names of the weapon numbers (WeaponType), for the weapon a controller makes the player hold.
enum DescriptiveWeaponType : INDEX {
  DWT_NONE = 0,
  DWT_KNIFE = 1,
  DWT_COLT = 2,
  DWT_DOUBLECOLT = 3,
  DWT_SINGLESHOTGUN = 4,
  DWT_DOUBLESHOTGUN = 5,
  DWT_TOMMYGUN = 6,
  DWT_MINIGUN = 7,
  DWT_ROCKETLAUNCHER = 8,
  DWT_GRENADELAUNCHER = 9,
  DWT_CHAINSAW = 10,
  DWT_FLAMER = 11,
  DWT_LASER = 12,
  DWT_SNIPER = 13,
  DWT_IRONCANNON = 14,
};
VL_DECLARE_ENUM(DescriptiveWeaponType);

// Switched on, every 0.1 s it makes the player hold "Weapon", tops the ammunition up, hides or shows the
// HUD's information lines and the weapon, drops the third-person view and kills player 0 when a cheat is
// on. Of several controllers switched on, the one that ticked last stays on.
class VL_API CPlayerController : public CRationalEntity {
  VL_ENTITY_CLASS(CPlayerController, CRationalEntity, 4205)
  static constexpr SLONG MODEL_CONTROLLER = (4205 << 8) + 1;
  static constexpr SLONG TEXTURE_CONTROLLER = (4205 << 8) + 2;

  CTString m_strName;
  CEntityPointer m_penWeapons;
  CEntityPointer m_penPlayer;
  DescriptiveWeaponType m_dwtWeapon;
  BOOL m_bHideHud;
  BOOL m_bDisable3rdPerson;
  BOOL m_bKillCheater;
  CEntityPointer m_penReminder;  // while switched on
  BOOL m_bRefillAmmo;
  BOOL m_bHideWeapon;

  void Read_t(CTStream *istr) override;
  void Write_t(CTStream *ostr) override;
  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  void AdjustMipFactor(FLOAT &fMipFactor) override { fMipFactor = 0.0f; }

  void EnterOrders() {}
  void SwitchOn();
  void SwitchOff();
  // One tick of the reminder: every condition in its order.
  void ReminderTick();

  VL_MAIN();
  VL_ADDON_STATES();
};

// Switched on, every 0.05 s it puts "Light" where the player aims and sets its colour, fall-off and
// hot-spot between the near and the far values by how far that point is. Switching one on switches the
// others off; switching off darkens the light.
class VL_API CFlashlight : public CRationalEntity {
  VL_ENTITY_CLASS(CFlashlight, CRationalEntity, 4206)
  static constexpr SLONG MODEL_FLASHLIGHT = (4206 << 8) + 1;
  static constexpr SLONG TEXTURE_FLASHLIGHT = (4206 << 8) + 2;

  CTString m_strName;
  CEntityPointer m_penWeapons;
  CEntityPointer m_penPlayer;
  CEntityPointer m_penLight;     // only a light is taken
  CEntityPointer m_penReminder;  // while switched on
  COLOR m_colNear;
  COLOR m_colFar;
  FLOAT m_rNear;
  FLOAT m_rFar;
  FLOAT m_fFallOffNear;
  FLOAT m_fFallOffFar;
  FLOAT m_fHotSpotNear;
  FLOAT m_fHotSpotFar;

  void Read_t(CTStream *istr) override;
  void Write_t(CTStream *ostr) override;
  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;
  void AdjustMipFactor(FLOAT &fMipFactor) override { fMipFactor = 0.0f; }

  // What a level gave, made usable before the first wait.
  void ValidateRanges();
  // It looks for the player and the weapons as soon as it waits for orders.
  void EnterOrders();
  void SwitchOn();
  void SwitchOff();
  // One tick of the reminder: the light to the aim point, lit by its distance.
  void ReminderTick();

  VL_MAIN();
  VL_ADDON_STATES();
};
