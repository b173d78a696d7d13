#pragma once
// The player's weapons entity as the player sees it: the events the player sends it and the fields the
// player reads. Firing, ammunition and the weapon models come with the weapons themselves.
#include <Vorlund/Common/Global.h>

enum WeaponType : INDEX {
  WEAPON_NONE = 0,
  WEAPON_KNIFE = 1,
  WEAPON_COLT = 2,
  WEAPON_DOUBLECOLT = 3,
  WEAPON_SINGLESHOTGUN = 4,
  WEAPON_DOUBLESHOTGUN = 5,
  WEAPON_TOMMYGUN = 6,
  WEAPON_MINIGUN = 7,
  WEAPON_ROCKETLAUNCHER = 8,
  WEAPON_GRENADELAUNCHER = 9,
  WEAPON_CHAINSAW = 10,
  WEAPON_FLAMER = 11,
  WEAPON_LASER = 12,
  WEAPON_SNIPER = 13,
  WEAPON_IRONCANNON = 14,
  WEAPON_LAST = 15,
};
VL_DECLARE_ENUM(WeaponType);

class EWeaponItem;
class EAmmoItem;
class EAmmoPackItem;

class VL_API EWeaponsInit : public TEntityEvent<EWeaponsInit, EVENTCODE(402, 0)> {
public:
  CEntityPointer penOwner;
};
// n > 0 selects weapon n; -1 the next, -2 the previous, -3 the alternative weapon.
class VL_API ESelectWeapon : public TEntityEvent<ESelectWeapon, EVENTCODE(402, 1)> {
public:
  INDEX iWeapon = 0;
};
class VL_API EFireWeapon : public TEntityEvent<EFireWeapon, EVENTCODE(402, 3)> {};
class VL_API EReleaseWeapon : public TEntityEvent<EReleaseWeapon, EVENTCODE(402, 4)> {};
class VL_API EReloadWeapon : public TEntityEvent<EReloadWeapon, EVENTCODE(402, 5)> {};
class VL_API EWeaponChanged : public TEntityEvent<EWeaponChanged, EVENTCODE(402, 6)> {};

class VL_API CPlayerWeapons : public CRationalEntity {
  VL_ENTITY_CLASS(CPlayerWeapons, CRationalEntity, 402)
  CEntityPointer m_penPlayer;
  WeaponType m_iCurrentWeapon;
  WeaponType m_iWantedWeapon;
  INDEX m_iAvailableWeapons;
  FLOAT m_fSniperFOV;
  FLOAT m_fSniperFOVLast;
  CEntityPointer m_penTargetedEntity;
  FLOAT m_fTargetHealthRatio;
  FLOAT m_fTargetDistance;
  FLOAT3D m_vSniperShotStart;
  FLOAT3D m_vSniperShotEnd;
  FLOAT m_fMinigunAngle;
  FLOAT m_fMinigunAngleLast;
  FLOAT m_fSniperUnzoomedFOV;
  FLOAT m_fSniperMinimumFOV;
  FLOAT m_fSniperZoomStep;
  BOOL m_bSniperZoomed;
  FLOAT m_fSniperFirstZoomFOV;
  FLOAT m_tmSniperShotTime;
  // When the flamer began and stopped firing; the flame stream's rendering reads both.
  FLOAT m_tmFlamerStart;
  FLOAT m_tmFlamerStop;

  CEntity *GetPlayer() const { return m_penPlayer.ep_pen; }
  // The flamer's nozzle and the point one unit in front of it, where the newest flame's stream starts.
  virtual void GetFlamerSourcePlacement(CPlacement3D &plSource, CPlacement3D &plInFrontOfPipe);

  VL_MAIN();
  VL_WAIT_FOREVER(7);

  // Takes all weapons and ammunition away (a rebirth that is not in place).
  virtual void ClearWeapons();
  // Leaves the current weapon as an item by the dead player.
  virtual void DropWeapon();
  // Gives and takes weapons as a start marker says and fills ammunition up to the ratio of the maxima.
  virtual void InitializeWeapons(INDEX iGiveWeapons, INDEX iTakeWeapons, ULONG ulTakeAmmo, FLOAT fMaxAmmoRatio);
  // ---- items handed on by the player: TRUE when taken
  virtual BOOL ReceiveWeapon(const EWeaponItem &ee);
  virtual BOOL ReceiveAmmo(const EAmmoItem &ee);
  virtual BOOL ReceivePackAmmo(const EAmmoPackItem &ee);
  // Owned and loaded; then it becomes the wanted weapon when it is not the current one.
  virtual BOOL WeaponSelectOk(WeaponType wtToTry);
  // The weapon's place in the selection ranking: higher ranks higher.
  virtual INDEX FindRemapedPos(WeaponType wt);
  // One step through the sniper's zoom table, in (iDirection non-zero) or out; bZoomChanged is set when
  // the field of view moved. Returns whether the view is still zoomed.
  virtual BOOL SniperZoomDiscrete(INDEX iDirection, BOOL &bZoomChanged);
  // The crosshair's target and its distance, once per tick from the player's post-moving hook.
  virtual void UpdateTargetingInfo();
  // ---- cheats
  // Every weapon, with full ammunition.
  virtual void CheatGiveAll();
  // Triggers the moving brush under the crosshair.
  virtual void CheatOpen();
};
