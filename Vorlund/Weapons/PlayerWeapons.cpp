#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Items/ItemEvents.h>

VL_ENUM_DESCRIPTOR(WeaponType, {0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, ""}, {9, ""},
                   {10, ""}, {11, ""}, {12, ""}, {13, ""}, {14, ""}, {15, ""});

VL_PROPERTIES(CPlayerWeapons,
  VL_PROPERTY(ENTITYPTR, 0x01, m_penPlayer, "", 0, nullptr),
  VL_PROPERTY_ENUM(WeaponType, 0x04, m_iCurrentWeapon, "", 0, WEAPON_KNIFE),
  VL_PROPERTY_ENUM(WeaponType, 0x05, m_iWantedWeapon, "", 0, WEAPON_KNIFE),
  VL_PROPERTY(INDEX, 0x0B, m_iAvailableWeapons, "", 0, 1),
  VL_PROPERTY(FLOAT, 0x18, m_fSniperFOV, "", 0, 90.0f),
  VL_PROPERTY(FLOAT, 0x1C, m_fSniperFOVLast, "", 0, 90.0f),
  VL_PROPERTY(ENTITYPTR, 0x1E, m_penTargetedEntity, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 0x1F, m_fTargetDistance, "", 0, 100.0f),
  VL_PROPERTY(FLOAT, 0x20, m_fTargetHealthRatio, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 0x23, m_vSniperShotStart, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT3D, 0x24, m_vSniperShotEnd, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 0xDC, m_fMinigunAngle, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0xDD, m_fMinigunAngleLast, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0xE9, m_fSniperUnzoomedFOV, "", 0, 90.0f),
  VL_PROPERTY(FLOAT, 0xEA, m_fSniperMinimumFOV, "", 0, 14.2f),
  VL_PROPERTY(FLOAT, 0xEB, m_fSniperZoomStep, "", 0, 2.0f),
  VL_PROPERTY(BOOL, 0xEC, m_bSniperZoomed, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0xED, m_fSniperFirstZoomFOV, "", 0, 53.1f),
  VL_PROPERTY(FLOAT, 0xEE, m_tmSniperShotTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0E, m_tmFlamerStart, "", 0, 1000000.0f),
  VL_PROPERTY(FLOAT, 0x0F, m_tmFlamerStop, "", 0, 1000000000.0f))
VL_NO_COMPONENTS(CPlayerWeapons)
VL_STATES(CPlayerWeapons, VL_PROCEDURE(Main, 1), VL_STEP(WaitForever, 0x01920007))
VL_CLASS_RECORD(CPlayerWeapons, "Player Weapons", "")

template VL_API void ClearToDefault<EWeaponsInit>(EWeaponsInit &);
template VL_API void ClearToDefault<ESelectWeapon>(ESelectWeapon &);
template VL_API void ClearToDefault<EFireWeapon>(EFireWeapon &);
template VL_API void ClearToDefault<EReleaseWeapon>(EReleaseWeapon &);
template VL_API void ClearToDefault<EReloadWeapon>(EReloadWeapon &);
template VL_API void ClearToDefault<EWeaponChanged>(EWeaponChanged &);
template VL_API void ClearToDefault<WeaponType>(WeaponType &);

// The inventory and the weapon items come with the weapons themselves.
void CPlayerWeapons::ClearWeapons() {}
void CPlayerWeapons::DropWeapon() {}

// The inventory comes with the weapons themselves.
void CPlayerWeapons::InitializeWeapons(INDEX iGiveWeapons, INDEX iTakeWeapons, ULONG ulTakeAmmo, FLOAT fMaxAmmoRatio) {}

// A weapon item is always taken; what it gives comes with the inventory.
BOOL CPlayerWeapons::ReceiveWeapon(const EWeaponItem &ee) { return TRUE; }
// With infinite ammunition an offer is taken without adding anything; otherwise there is no inventory yet
// to take it into.
BOOL CPlayerWeapons::ReceiveAmmo(const EAmmoItem &ee) { return SP_BOOL(SP_INFINITE_AMMO); }
BOOL CPlayerWeapons::ReceivePackAmmo(const EAmmoPackItem &ee) { return SP_BOOL(SP_INFINITE_AMMO); }
// Nothing is loaded before the inventory exists.
BOOL CPlayerWeapons::WeaponSelectOk(WeaponType wtToTry) { return FALSE; }
INDEX CPlayerWeapons::FindRemapedPos(WeaponType wt) { return (INDEX)wt; }

// The weapon model's positions come with the weapons: until then the nozzle is at the player's
// (interpolated) placement.
void CPlayerWeapons::GetFlamerSourcePlacement(CPlacement3D &plSource, CPlacement3D &plInFrontOfPipe) {
  CEntity *penPlayer = m_penPlayer.ep_pen;
  plSource = penPlayer != nullptr ? penPlayer->GetLerpedPlacement() : GetLerpedPlacement();
  FLOAT3D vFront;
  AnglesToDirectionVector(plSource.pl_OrientationAngle, vFront);
  plInFrontOfPipe = plSource;
  plInFrontOfPipe.pl_PositionVector += vFront;
}

// The inventory and the crosshair's target come with the weapons themselves.
void CPlayerWeapons::CheatGiveAll() {}
void CPlayerWeapons::CheatOpen() {}

// The zoom table comes with the sniper rifle; until then the view stays where it is.
BOOL CPlayerWeapons::SniperZoomDiscrete(INDEX iDirection, BOOL &bZoomChanged) { return m_bSniperZoomed; }
// Aiming comes with the weapons themselves; until then nothing is targeted.
void CPlayerWeapons::UpdateTargetingInfo() {}

// Keeps its owner and waits; selecting, firing and reloading come with the weapons themselves.
BOOL CPlayerWeapons::Main(const CEntityEvent &__eeInput) {
  m_penPlayer = vl::InitEvent<EWeaponsInit>(__eeInput).penOwner;
  InitAsVoid();
  // Told of level changes and carried into the next level with the player.
  SetFlags(GetFlags() | ENF_NOTIFYLEVELCHANGE | ENF_CROSSESLEVELS);
  return vl::WaitForever(*this);
}
