#pragma once
// The player add-ons that act on the player and its weapons, as far as the weapons need them: each finds
// the player and the weapons entity by their class names, which the first and the second weapons class
// share. Their switching on and off and what they enforce or light come with the add-ons.
#include <Vorlund/Common/Global.h>

// Walks the world's entities in their order: the last one of class "Player Weapons" is kept in
// penWeapons and the last "Player" in penPlayer; a pointer for which none is found keeps what it held.
VL_API void FindPlayerAndWeapons(CEntity &enSearcher, CEntityPointer &penPlayer, CEntityPointer &penWeapons);

// Keeps a level's conditions on the player (weapon in hand, ammunition, view, HUD, cheats).
class VL_API CPlayerController : public CRationalEntity {
  VL_ENTITY_CLASS(CPlayerController, CRationalEntity, 4205)
  static constexpr SLONG MODEL_CONTROLLER = (4205 << 8) + 1;
  static constexpr SLONG TEXTURE_CONTROLLER = (4205 << 8) + 2;

  CTString m_strName;
  CEntityPointer m_penWeapons;
  CEntityPointer m_penPlayer;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitBeforeSearch, 0);  // the first 0.1 s, in which only the timer counts
  VL_WAIT_FOREVER(1);
};

// Carries a placed light to where the player aims.
class VL_API CFlashlight : public CRationalEntity {
  VL_ENTITY_CLASS(CFlashlight, CRationalEntity, 4206)
  static constexpr SLONG MODEL_FLASHLIGHT = (4206 << 8) + 1;
  static constexpr SLONG TEXTURE_FLASHLIGHT = (4206 << 8) + 2;

  CTString m_strName;
  CEntityPointer m_penWeapons;
  CEntityPointer m_penPlayer;

  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitBeforeSearch, 0);
  VL_WAIT_FOREVER(1);
};
