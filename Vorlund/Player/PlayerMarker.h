#pragma once
// The marker players start a level at and are reborn at. It says what a starting player gets; the
// player finds it by its name ("Player Start - GROUP" or "Player Quick Start") and applies it.
// Triggered, it becomes the level's checkpoint.
#include <Vorlund/World/Marker.h>

class VL_API CPlayerMarker : public CMarker {
  VL_ENTITY_CLASS(CPlayerMarker, CMarker, 404)
  static constexpr SLONG MODEL_MARKER = (404 << 8) + 1;
  static constexpr SLONG TEXTURE_MARKER = (404 << 8) + 2;

  FLOAT m_fHealth;             // percent of the normal health top
  FLOAT m_fShield;
  INDEX m_iGiveWeapons;        // WeaponBits mask
  INDEX m_iTakeWeapons;        // taken away in cooperative games
  CTString m_strGroup;
  BOOL m_bQuickStart;
  BOOL m_bStartInComputer;
  CEntityPointer m_penMessage; // first message holder of a chain
  FLOAT m_fMaxAmmoRatio;
  FLOAT m_tmLastSpawned;       // game time a player last started here
  INDEX m_iTakeAmmo;
  BOOL m_bNoRespawnInPlace;
  BOOL m_bActive;              // kept for the level's logic; the start choice ignores it
  CEntityPointer m_penStartVehicle;

  void Precache() override;
  BOOL HandleEvent(const CEntityEvent &ee) override;
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;

  VL_MAIN();  // sets the marker up in the editor and ends
};
