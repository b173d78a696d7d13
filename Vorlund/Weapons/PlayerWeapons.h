#pragma once
// The player's weapons entity: one per player, created by the player and driven by the weapon events. It
// keeps the inventory and ammunition, selects, changes, fires and reloads weapons through its state
// machine, and builds and draws the first-person model. One class in several source files, one per
// concern, each named at its methods below; PlayerWeapons.cpp holds the tables and the record.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Weapons/WeaponsModule.h>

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
static_assert(WEAPON_LAST + 1 == WEAPON_VIEW_ROWS);

// The weapons a mask owns: bit w - 1 stands for weapon w, for the knife (bit 0) to the iron cannon
// (bit 13); nothing else is a weapon. Any other w, a saved or sent one included, owns no bit.
constexpr ULONG WEAPONS_ALL = 0x3FFF;
constexpr BOOL IsWeaponNumber(INDEX w) { return w >= WEAPON_KNIFE && w <= WEAPON_IRONCANNON; }
constexpr ULONG WeaponBit(INDEX w) { return IsWeaponNumber(w) ? 1UL << (w - 1) : 0; }
// Rounds of a loaded colt (of each colt of the pair).
constexpr INDEX COLT_MAGAZINE = 6;

// The muzzle flares: of the weapon model, or of the second one (the left colt).
enum WeaponFlare : INDEX {
  WFL_MAIN = 0,
  WFL_SECOND = 1,
};
// A flare's state: a shot shows it at the next drawing, which turns it back to hidden; any other value
// leaves the flare as it is.
enum FlareState : INDEX {
  FLS_HIDDEN = 1,
  FLS_SHOW = 2,
};

class EWeaponItem;
enum PlayerLightAnimation : INDEX;  // Player/Player.h
class EAmmoItem;
class EAmmoPackItem;
class CPlayer;
class CPlayerAnimator;
class CBullet;
struct ShellLaunchData;
enum ShellRecordKind : INDEX;

class VL_API EWeaponsInit : public TEntityEvent<EWeaponsInit, EVENTCODE(402, 0)> {
public:
  CEntityPointer penOwner;
};
// n > 0 asks for the weapon on key n; 0 puts the weapon away; -1 the next weapon, -2 the previous one,
// -3 the other weapon of the wanted one's key, -4 the best weapon.
class VL_API ESelectWeapon : public TEntityEvent<ESelectWeapon, EVENTCODE(402, 1)> {
public:
  INDEX iSelector = 0;
};
class VL_API EBoringWeapon : public TEntityEvent<EBoringWeapon, EVENTCODE(402, 2)> {};
class VL_API EFireWeapon : public TEntityEvent<EFireWeapon, EVENTCODE(402, 3)> {};
class VL_API EReleaseWeapon : public TEntityEvent<EReleaseWeapon, EVENTCODE(402, 4)> {};
class VL_API EReloadWeapon : public TEntityEvent<EReloadWeapon, EVENTCODE(402, 5)> {};
// To the player: the weapon in hand is about to change.
class VL_API EWeaponChanged : public TEntityEvent<EWeaponChanged, EVENTCODE(402, 6)> {};

// Lowers a carried ammunition count by a shot, unless the session gives infinite ammunition.
VL_API void DecrementAmmo(INDEX &iAmmo, INDEX iDec);

// What tells a weapons class from this one: its class ID, by how much its state numbers lie below this
// class's, the set of module variables it reads, and three switches. The second weapons class shares
// all of this class's code through it.
struct CWeaponsVariant {
  INDEX wv_iClassID = 0;
  INDEX wv_iStateShift = 0;
  CWeaponsModule *wv_pwm = nullptr;
  BOOL wv_bPrecaches = TRUE;        // Precache loads the owned weapons
  BOOL wv_bDrawsModel = TRUE;       // RenderWeaponModel draws the first-person model
  BOOL wv_bInfiniteAmmoKept = TRUE; // shots leave the counts alone while the session gives infinite ammunition
};

class VL_API CPlayerWeapons : public CRationalEntity {
  VL_ENTITY_CLASS(CPlayerWeapons, CRationalEntity, 402)

  // Components, by number n of the table: ID (402 << 8) + n.
  static constexpr SLONG CLASS_PROJECTILE = 0x19201;
  static constexpr SLONG CLASS_BULLET = 0x19202;
  static constexpr SLONG CLASS_WEAPONEFFECTS = 0x19203;
  static constexpr SLONG CLASS_PIPEBOMB = 0x19204;
  static constexpr SLONG CLASS_GHOSTBUSTERRAY = 0x19205;
  static constexpr SLONG CLASS_CANNONBALL = 0x19206;
  static constexpr SLONG CLASS_WEAPONITEM = 0x19207;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x19208;
  static constexpr SLONG TEXTURE_HAND = 0x1920a;
  static constexpr SLONG TEX_REFL_BWRIPLES01 = 0x192c8;
  static constexpr SLONG TEX_REFL_BWRIPLES02 = 0x192c9;
  static constexpr SLONG TEX_REFL_LIGHTMETAL01 = 0x192ca;
  static constexpr SLONG TEX_REFL_LIGHTBLUEMETAL01 = 0x192cb;
  static constexpr SLONG TEX_REFL_DARKMETAL = 0x192cc;
  static constexpr SLONG TEX_REFL_PURPLE01 = 0x192cd;
  static constexpr SLONG TEX_SPEC_WEAK = 0x192d2;
  static constexpr SLONG TEX_SPEC_MEDIUM = 0x192d3;
  static constexpr SLONG TEX_SPEC_STRONG = 0x192d4;
  static constexpr SLONG SOUND_SILENCE = 0x19318;
  static constexpr SLONG MODEL_KNIFEITEM = 0x19214;
  static constexpr SLONG TEXTURE_KNIFEITEM = 0x19215;
  static constexpr SLONG MODEL_KNIFE = 0x19216;
  static constexpr SLONG SOUND_KNIFE_BACK = 0x19217;
  static constexpr SLONG SOUND_KNIFE_HIGH = 0x19218;
  static constexpr SLONG SOUND_KNIFE_LONG = 0x19219;
  static constexpr SLONG SOUND_KNIFE_LOW = 0x1921a;
  static constexpr SLONG MODEL_COLT = 0x1921e;
  static constexpr SLONG MODEL_COLTCOCK = 0x1921f;
  static constexpr SLONG MODEL_COLTMAIN = 0x19220;
  static constexpr SLONG MODEL_COLTBULLETS = 0x19221;
  static constexpr SLONG TEXTURE_COLTMAIN = 0x19222;
  static constexpr SLONG TEXTURE_COLTCOCK = 0x19223;
  static constexpr SLONG TEXTURE_COLTBULLETS = 0x19224;
  static constexpr SLONG SOUND_COLT_FIRE = 0x19225;
  static constexpr SLONG SOUND_COLT_RELOAD = 0x19226;
  static constexpr SLONG MODEL_SINGLESHOTGUN = 0x19228;
  static constexpr SLONG MODEL_SS_SLIDER = 0x19229;
  static constexpr SLONG MODEL_SS_HANDLE = 0x1922a;
  static constexpr SLONG MODEL_SS_BARRELS = 0x1922b;
  static constexpr SLONG TEXTURE_SS_HANDLE = 0x1922c;
  static constexpr SLONG TEXTURE_SS_BARRELS = 0x1922d;
  static constexpr SLONG SOUND_SINGLESHOTGUN_FIRE = 0x1922e;
  static constexpr SLONG MODEL_DOUBLESHOTGUN = 0x19232;
  static constexpr SLONG MODEL_DS_HANDLE = 0x19233;
  static constexpr SLONG MODEL_DS_BARRELS = 0x19234;
  static constexpr SLONG MODEL_DS_AMMO = 0x19235;
  static constexpr SLONG MODEL_DS_SWITCH = 0x19236;
  static constexpr SLONG MODEL_DS_HANDWITHAMMO = 0x19237;
  static constexpr SLONG TEXTURE_DS_HANDLE = 0x19238;
  static constexpr SLONG TEXTURE_DS_BARRELS = 0x19239;
  static constexpr SLONG TEXTURE_DS_AMMO = 0x1923a;
  static constexpr SLONG TEXTURE_DS_SWITCH = 0x1923b;
  static constexpr SLONG SOUND_DOUBLESHOTGUN_FIRE = 0x1923c;
  static constexpr SLONG SOUND_DOUBLESHOTGUN_RELOAD = 0x1923d;
  static constexpr SLONG MODEL_TOMMYGUN = 0x19246;
  static constexpr SLONG MODEL_TG_BODY = 0x19247;
  static constexpr SLONG MODEL_TG_SLIDER = 0x19248;
  static constexpr SLONG TEXTURE_TG_BODY = 0x19249;
  static constexpr SLONG SOUND_TOMMYGUN_FIRE = 0x1924a;
  static constexpr SLONG MODEL_MINIGUN = 0x19250;
  static constexpr SLONG MODEL_MG_BARRELS = 0x19251;
  static constexpr SLONG MODEL_MG_BODY = 0x19252;
  static constexpr SLONG MODEL_MG_ENGINE = 0x19253;
  static constexpr SLONG TEXTURE_MG_BODY = 0x19254;
  static constexpr SLONG TEXTURE_MG_BARRELS = 0x19263;
  static constexpr SLONG SOUND_MINIGUN_FIRE = 0x19255;
  static constexpr SLONG SOUND_MINIGUN_ROTATE = 0x19256;
  static constexpr SLONG SOUND_MINIGUN_SPINUP = 0x19257;
  static constexpr SLONG SOUND_MINIGUN_SPINDOWN = 0x19258;
  static constexpr SLONG SOUND_MINIGUN_CLICK = 0x19259;
  static constexpr SLONG MODEL_ROCKETLAUNCHER = 0x1925a;
  static constexpr SLONG MODEL_RL_BODY = 0x1925b;
  static constexpr SLONG TEXTURE_RL_BODY = 0x1925c;
  static constexpr SLONG MODEL_RL_ROTATINGPART = 0x1925d;
  static constexpr SLONG TEXTURE_RL_ROTATINGPART = 0x1925e;
  static constexpr SLONG MODEL_RL_ROCKET = 0x1925f;
  static constexpr SLONG TEXTURE_RL_ROCKET = 0x19260;
  static constexpr SLONG SOUND_ROCKETLAUNCHER_FIRE = 0x19261;
  static constexpr SLONG MODEL_GRENADELAUNCHER = 0x19264;
  static constexpr SLONG MODEL_GL_BODY = 0x19265;
  static constexpr SLONG MODEL_GL_MOVINGPIPE = 0x19266;
  static constexpr SLONG MODEL_GL_GRENADEBACK = 0x19267;
  static constexpr SLONG TEXTURE_GL_BODY = 0x19268;
  static constexpr SLONG TEXTURE_GL_MOVINGPIPE = 0x19269;
  static constexpr SLONG SOUND_GRENADELAUNCHER_FIRE = 0x1926a;
  static constexpr SLONG MODEL_SNIPER = 0x1926e;
  static constexpr SLONG MODEL_SNIPER_BODY = 0x1926f;
  static constexpr SLONG TEXTURE_SNIPER_BODY = 0x19270;
  static constexpr SLONG SOUND_SNIPER_FIRE = 0x19271;
  static constexpr SLONG MODEL_FLAMER = 0x19282;
  static constexpr SLONG MODEL_FL_BODY = 0x19283;
  static constexpr SLONG MODEL_FL_RESERVOIR = 0x19284;
  static constexpr SLONG MODEL_FL_FLAME = 0x19285;
  static constexpr SLONG TEXTURE_FL_BODY = 0x19286;
  static constexpr SLONG TEXTURE_FL_FLAME = 0x19287;
  static constexpr SLONG SOUND_FL_FIRE = 0x19288;
  static constexpr SLONG SOUND_FL_START = 0x19289;
  static constexpr SLONG SOUND_FL_STOP = 0x1928a;
  static constexpr SLONG TEXTURE_FL_FUELRESERVOIR = 0x1928b;
  static constexpr SLONG MODEL_LASER = 0x1928c;
  static constexpr SLONG MODEL_LS_BODY = 0x1928d;
  static constexpr SLONG MODEL_LS_BARREL = 0x1928e;
  static constexpr SLONG TEXTURE_LS_BODY = 0x19290;
  static constexpr SLONG TEXTURE_LS_BARREL = 0x19291;
  static constexpr SLONG SOUND_LASER_FIRE = 0x19292;
  static constexpr SLONG MODEL_CHAINSAW = 0x19296;
  static constexpr SLONG MODEL_CS_BODY = 0x19297;
  static constexpr SLONG MODEL_CS_BLADE = 0x19298;
  static constexpr SLONG MODEL_CS_TEETH = 0x192a0;
  static constexpr SLONG TEXTURE_CS_BODY = 0x19299;
  static constexpr SLONG TEXTURE_CS_BLADE = 0x1929a;
  static constexpr SLONG TEXTURE_CS_TEETH = 0x192a1;
  static constexpr SLONG SOUND_CS_FIRE = 0x1929b;
  static constexpr SLONG SOUND_CS_BEGINFIRE = 0x1929c;
  static constexpr SLONG SOUND_CS_ENDFIRE = 0x1929d;
  static constexpr SLONG SOUND_CS_BRINGUP = 0x1929e;
  static constexpr SLONG SOUND_CS_IDLE = 0x1929f;
  static constexpr SLONG SOUND_CS_BRINGDOWN = 0x192a2;
  static constexpr SLONG MODEL_CANNON = 0x192aa;
  static constexpr SLONG MODEL_CN_BODY = 0x192ab;
  static constexpr SLONG TEXTURE_CANNON = 0x192ad;
  static constexpr SLONG SOUND_CANNON = 0x192ae;
  static constexpr SLONG SOUND_CANNON_PREPARE = 0x192af;
  static constexpr SLONG MODEL_FLARE01 = 0x192fa;
  static constexpr SLONG TEXTURE_FLARE01 = 0x192fb;

  // The weapons' sounds come from the whole body; a looping one keeps on, and one that follows another on
  // its channel changes smoothly into it.
  static constexpr ULONG SOUND_WEAPON = SOF_3D | SOF_VOLUMETRIC;
  static constexpr ULONG SOUND_WEAPON_LOOP = SOUND_WEAPON | SOF_LOOP;
  static constexpr ULONG SOUND_FOLLOWS = SOUND_WEAPON | SOF_SMOOTHCHANGE;
  static constexpr ULONG SOUND_LOOP_FOLLOWS = SOUND_WEAPON_LOOP | SOF_SMOOTHCHANGE;
  static_assert(SOUND_WEAPON == 6 && SOUND_WEAPON_LOOP == 7 && SOUND_FOLLOWS == 0x26 && SOUND_LOOP_FOLLOWS == 0x27);
  // A weapon model's loop that goes on where it plays already.
  static constexpr ULONG ANIM_LOOP = AOF_LOOPING | AOF_NORESTART;
  static_assert(ANIM_LOOP == 6);

  // ---- properties, in table order (the saved state)
  CEntityPointer m_penPlayer;
  BOOL m_bFireHeld;
  BOOL m_bFireHasAmmo;
  WeaponType m_iCurrentWeapon;
  WeaponType m_iWantedWeapon;
  WeaponType m_iPreviousWeapon;
  INDEX m_iAvailableWeapons;
  BOOL m_bChangeWeaponRequested;
  BOOL m_bReloadRequested;
  BOOL m_bMirrorFire;
  INDEX m_iAnimationIndex;
  FLOAT m_fAnimationWaitTime;
  FLOAT m_tmRangeSoundTime;
  BOOL m_bSpareFlag;
  FLOAT m_fSniperFOV;
  FLOAT m_fSniperFOVLast;
  CTString m_strTargetText;
  FLOAT m_tmSnoopStartTime;
  FLOAT m_tmTargetTextUntil;
  FLOAT m_tmSnoopTime;
  CEntityPointer m_penSnoopedPlayer;
  CModelObject m_moWeapon;
  CModelObject m_moWeaponSecond;
  FLOAT m_tmWeaponChangeTime;
  CEntityPointer m_penTargetedEntity;
  FLOAT m_fTargetDistance;
  FLOAT m_fTargetHealthRatio;
  FLOAT3D m_vTargetHitPoint;
  FLOAT3D m_vTargetHitPointLast;
  FLOAT3D m_vSniperShotStart;
  FLOAT3D m_vSniperShotEnd;
  INDEX m_iBullets;
  INDEX m_iMaxBullets;
  INDEX m_iShells;
  INDEX m_iMaxShells;
  INDEX m_iRockets;
  INDEX m_iMaxRockets;
  INDEX m_iGrenades;
  INDEX m_iMaxGrenades;
  INDEX m_iNapalm;
  INDEX m_iMaxNapalm;
  INDEX m_iElectricity;
  INDEX m_iMaxElectricity;
  INDEX m_iIronBalls;
  INDEX m_iMaxIronBalls;
  INDEX m_iSniperBullets;
  INDEX m_iMaxSniperBullets;
  INDEX m_iKnifeStand;
  INDEX m_iColtRounds;
  FLOAT m_fMinigunAngle;
  FLOAT m_fMinigunAngleLast;
  FLOAT m_fMinigunSpinSpeed;
  FLOAT3D m_vSpareVector;
  INDEX m_iBulletsAtFireStart;
  FLOAT m_fSniperUnzoomedFOV;
  FLOAT m_fSniperMinimumFOV;
  FLOAT m_fSniperZoomStep;
  BOOL m_bSniperZoomed;
  FLOAT m_fSniperFirstZoomFOV;
  FLOAT m_tmSniperShotTime;
  CEntityPointer m_penCurrentFlame;
  INDEX m_iLaserBarrel;
  INDEX m_iFlareState;
  INDEX m_iSecondFlareState;
  FLOAT m_fChargeOffsetLast;
  FLOAT m_fChargeOffset;
  FLOAT m_tmShakeStartTime;
  FLOAT m_tmFlamerStartTime;
  FLOAT m_tmFlamerStopTime;
  FLOAT m_tmChainsawSprayTime;
  CEntityPointer m_penPrediction;

  // ---- working members of shot making, not saved: a bullet lives within the shot that makes it
  CBullet *m_pbuCurrent = nullptr;
  CPlacement3D m_plBullet;

  // ---- engine operations and the class's own (PlayerWeapons.cpp)
  void Precache() override;
  CEntity *GetPredictionPair() override;
  void SetPredictionPair(CEntity *penPair) override;
  void AddDependentsToPrediction() override;
  // This class's variant; the second weapons class gives its own.
  virtual const CWeaponsVariant &Variant() const;
  // A state or a component of this class's numbering as the entity's own class numbers it.
  SLONG State(SLONG slState) const;
  ULONG Component(SLONG slComponent) const;
  // Jump and Call take this class's state names and go to that state of the class the entity is of.
  void Jump(SLONG slTargetState, BOOL bOverride, const CEntityEvent &eeInput);
  void Call(SLONG slTargetState, BOOL bOverride, const CEntityEvent &eeInput);
  // Whether the entity's class, or a class it derives from, has the state.
  BOOL HasState(SLONG slState) const;
  // Plays a sound component of this class on one of the player's channels.
  void PlayWeaponSound(CSoundObject &so, SLONG idSound, ULONG ulFlags);
  // The owner and its animator; none when the entity has no player.
  CPlayer *GetPlayer() const;
  CPlayerAnimator *GetAnimator() const;
  // The chainsaw's teeth on the player's body (attachments 0, 10, 1, 0); none where a link is missing.
  CModelObject *GetChainSawTeeth();
  // Fire is held and no change is waiting.
  BOOL HoldingFire() const { return m_bFireHeld && !m_bChangeWeaponRequested; }
  // A shot's ammunition: DecrementAmmo, or always spent where the variant says so.
  void SpendAmmo(INDEX &iAmmo, INDEX iDec);

  // ---- inventory and ammunition (WeaponsInventory.cpp)
  // Gives and takes weapons as a start marker says, with default ammunition up to the ratio of the
  // maxima, and takes up the best weapon at once.
  virtual void InitializeWeapons(INDEX iGiveWeapons, INDEX iTakeWeapons, ULONG ulTakeAmmo, FLOAT fMaxAmmoRatio);
  // Knife and colt only, no ammunition (a rebirth); the maxima stay.
  virtual void ClearWeapons();
  void ResetWeaponMovingOffset();
  // What the HUD shows of the weapon in hand.
  INDEX GetAmmo();
  INDEX GetMaxAmmo();
  // Enough ammunition for one shot of the weapon (the knife, the colts and the chainsaw always have it).
  BOOL HasAmmo(INDEX iWeapon);
  void AddDefaultAmmoForWeapon(INDEX iWeapon, FLOAT fMaxAmmoRatio);
  void AddManaToPlayer(INDEX iMana);
  void ClampAllAmmo();
  // ---- items handed on by the player: TRUE when taken
  virtual BOOL ReceiveWeapon(const EWeaponItem &ee);
  virtual BOOL ReceiveAmmo(const EAmmoItem &ee);
  virtual BOOL ReceivePackAmmo(const EAmmoPackItem &ee);
  // Leaves the weapon in hand as an item by the dead player.
  virtual void DropWeapon();
  // ---- cheats
  // Every weapon, with full ammunition.
  virtual void CheatGiveAll();
  // Triggers the moving brush under the crosshair.
  virtual void CheatOpen();

  // ---- selection (WeaponsSelection.cpp)
  void SelectWeaponChange(INDEX iSelector);
  // The best weapon with ammunition, by the weapon in hand.
  void SelectNewWeapon();
  // Owned and loaded; then it becomes the wanted weapon when it is not the current one.
  virtual BOOL WeaponSelectOk(INDEX iWeapon);
  BOOL IsOwned(INDEX iWeapon) const { return (WeaponBit(iWeapon) & (ULONG)m_iAvailableWeapons) != 0; }
  static INDEX GetSelectedWeapon(INDEX iWeapon);
  static WeaponType GetStrongerWeapon(INDEX iSlot);
  static WeaponType GetAltWeapon(INDEX iWeapon);
  // The weapon's place in the cycle of next and previous: higher stands later.
  virtual INDEX FindRemapedPos(INDEX iWeapon);
  WeaponType FindWeaponInDirection(INDEX iDirection);
  static WeaponType PrimaryToSecondary(INDEX iWeapon);
  static WeaponType SecondaryToPrimary(INDEX iWeapon);

  // ---- the first-person model (WeaponsModel.cpp)
  void RenderWeaponModel(CPerspectiveProjection3D &prProjection, CDrawPort *pdp, FLOAT3D vViewerLightDirection,
                         COLOR colViewerLight, COLOR colViewerAmbient, BOOL bRender, INDEX iEye);
  void WeaponMovingOffset(FLOAT3D &vOffset);
  // Where a weapon-relative offset lies in the world: at the eyes, by the weapon's view row.
  void CalcWeaponPosition(FLOAT3D vOffset, CPlacement3D &plPos, BOOL bResetZ);
  void CalcWeaponPositionImprecise(FLOAT3D vOffset, CPlacement3D &plPos, BOOL bResetZ, FLOAT fImprecissionAngle);
  void CalcLerpedWeaponPosition(FLOAT3D vOffset, CPlacement3D &plPos, BOOL bResetZ);
  void CalcWeaponPosition3rdPersonView(FLOAT3D vOffset, CPlacement3D &plPos, BOOL bResetZ);
  void SetCurrentWeaponModel();
  void ShowFlare(CModelObject &moWeapon, INDEX iAttachment, INDEX iFlare, FLOAT fSize);
  void HideFlare(CModelObject &moWeapon, INDEX iAttachment, INDEX iFlare);
  // Sets a flare's state as the drawing reads it.
  void SetFlare(WeaponFlare wfl, FlareState fls);
  void ControlFlareAttachment();
  void RotateMinigun();
  void MinigunSmoke();
  void Setup3DSoundParameters();
  void PlayDefaultAnim();
  // Plays an animation of the player's light.
  void PlayLightAnim(PlayerLightAnimation pla, ULONG ulFlags);
  // Starts an idle animation of the weapon in hand (one of the row's, drawn at random) and gives its
  // length; 0 without a weapon.
  FLOAT PlayBoringAnimation();

  // ---- shot making (PlayerWeaponsShots.cpp)
  // The knife's five and the chainsaw's three thick rays; TRUE when one met something and it took damage.
  BOOL CutWithKnife(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fWide, FLOAT fThickness, FLOAT fDamage);
  BOOL CutWithChainsaw(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fWide, FLOAT fThickness, FLOAT fDamage);
  // A bullet at a weapon-relative offset, owned by the player; the sniper's goes off by up to the
  // imprecision and marks where its residue starts.
  void PrepareBullet(FLOAT fX, FLOAT fY, FLOAT fDamage);
  void PrepareSniperBullet(FLOAT fX, FLOAT fY, FLOAT fDamage, FLOAT fImprecission);
  void FireOneBullet(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fDamage);
  void FireSniperBullet(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fDamage, FLOAT fImprecission);
  // A volley: one bullet launched once per pellet, each at its place of the pattern (x, y pairs in view
  // units) scaled by the range and the stretch, jittered.
  void FireBullets(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fDamage, INDEX iBullets, const FLOAT (*afPositions)[2],
                   FLOAT fStretch, FLOAT fJitter);
  void FireMachineBullet(FLOAT fX, FLOAT fY, FLOAT fRange, FLOAT fDamage, FLOAT fJitter, FLOAT fBulletSize);
  // Projectiles the player launches; a grenade's and a cannon ball's power is the ticks fire was held.
  void FireGrenade(INDEX iPower);
  void FireRocket();
  void FireFlame();
  void FireLaserRay();
  void FireCannonBall(INDEX iPower);
  // The flamer's nozzle and the point one unit in front of it, where the newest flame's stream starts.
  virtual void GetFlamerSourcePlacement(CPlacement3D &plSource, CPlacement3D &plInFrontOfPipe);
  // The noise of a shot, to the enemies within the range; at most one every half second.
  void SpawnRangeSound(FLOAT fRange);
  // Where a shot of a weapon leaves: its fire source of the view tables.
  FLOAT3D FireSource(INDEX iWeapon) const;
  // One record of the player's ring of shells, smoke and bubbles, from a weapon-relative start; its speed
  // is given in the weapon's frame. The up direction is the weapon's own, or the player's.
  // None when the weapon is not shown or there is no player.
  ShellLaunchData *AddShellRecord(ShellRecordKind srk, const CPlacement3D &plStart, const FLOAT3D &vSpeed,
                                  BOOL bWeaponUp);
  // The speed an ejected shell flies off with, in the weapon's frame, drawn anew for every shell.
  FLOAT3D RandomShellSpeed();

  // ---- targeting and the crosshair (WeaponsTargeting.cpp)
  // Casts the aim ray from the fire source along the view, once per tick from the player's post-moving
  // hook: what it meets, where and how far, the health of a creature met, the texts it offers, and how
  // long another player has been aimed at (snooping).
  virtual void UpdateTargetingInfo();
  // Shortens the network prediction of a living target to what the console variables ask.
  void CheckTargetPrediction(CEntity *penTarget);
  // Draws the crosshair over the aim point seen from the view placement, and the texts under it.
  virtual void RenderCrosshair(CProjection3D &prProjection, CDrawPort *pdp, CPlacement3D &plViewSource);
  // One step through the sniper's zoom table, in (iDirection above 0) or out; bZoomChanged is set when
  // the field of view moved. Returns whether the view is still zoomed.
  virtual BOOL SniperZoomDiscrete(INDEX iDirection, BOOL &bZoomChanged);

  // ---- the state machine (WeaponsStates.cpp), in the order its states run
  VL_MAIN();
  VL_STATE(EventLoop, 0xcf);             // the weapons' whole life; EEnd ends it
  VL_STATE(EndOfWeapons, 0xd0);
  // Between runs: waits for requests and takes up pending work, change first.
  VL_STATE(Idle, 0xc9);
  VL_STATE(WaitForRequests, 0xca);
  VL_STATE(TakeUpPendingWork, 0xcb);
  VL_STATE(ChangeWeapon, 0x07);
  VL_STATE(KeepWeapon, 0x08);            // the wanted weapon is in hand already
  VL_STATE(CallChangeKnifeStand, 0x09);
  VL_STATE(KnifeStandChanged, 0x0a);
  VL_STATE(PutAwayOldWeapon, 0x0b);
  VL_STATE(CallPutDown, 0x0c);
  VL_STATE(TakeWantedWeapon, 0x0d);
  VL_STATE(CallBringUp, 0x0e);
  VL_STATE(StartChainsawIdle, 0x0f);
  VL_STATE(ChangeDone, 0x10);
  VL_STATE(PutDown, 0x11);
  VL_STATE(PutDownSecondColt, 0x12);
  VL_STATE(WaitSecondColtDown, 0x13);
  VL_STATE(PutDownWeapon, 0x14);
  VL_STATE(WaitWeaponDown, 0x15);
  VL_STATE(WeaponIsDown, 0x16);
  VL_STATE(BringUp, 0x17);
  VL_STATE(BringUpSecondColt, 0x18);
  VL_STATE(WaitSecondColtUp, 0x19);
  VL_STATE(BringUpWeapon, 0x1a);
  VL_STATE(WaitWeaponUp, 0x1b);
  VL_STATE(WeaponIsUp, 0x1c);
  VL_STATE(ChangeKnifeStand, 0xc3);
  VL_STATE(Fire, 0x1d);
  VL_STATE(ReplaceEmptyWeapon, 0x1e);
  VL_STATE(StartRun, 0x1f);
  VL_STATE(CallTommyGunStart, 0x20);
  VL_STATE(PrepareLoop, 0x21);
  VL_STATE(FireLoop, 0x22);              // one shot per pass while fire is held and there is ammunition
  VL_STATE(CallSwingKnife, 0x23);
  VL_STATE(CallFireColt, 0x24);
  VL_STATE(CallFireDoubleColt, 0x25);
  VL_STATE(CallFireSingleShotgun, 0x26);
  VL_STATE(CallFireDoubleShotgun, 0x27);
  VL_STATE(CallFireTommyGun, 0x28);
  VL_STATE(CallFireRocketLauncher, 0x29);
  VL_STATE(CallFireGrenadeLauncher, 0x2a);
  VL_STATE(CallFireLaser, 0x2b);
  VL_STATE(CallFireSniper, 0x2c);
  VL_STATE(EndRun, 0x2d);
  VL_STATE(Reload, 0xbb);
  VL_STATE(CallReloadColt, 0xbc);
  VL_STATE(CallReloadDoubleColt, 0xbd);
  VL_STATE(ReloadDone, 0xbe);
  VL_STATE(BoringWeaponAnimation, 0xc5);
  VL_STATE(WaitBoringAnimation, 0xc6);
  VL_STATE(BoringAnimationDone, 0xc7);
  // Until a start (a rebirth) or the end of a level change, taking every event.
  VL_STATE(Stopped, 0xcc);
  VL_STATE(WaitForStart, 0xcd);
  VL_STATE(ResumeAfterStop, 0xce);
  // The knife's and the hit-scan weapons' shots (PlayerWeaponsFireHitScan.cpp), one call of Fire each.
  VL_STATE(SwingKnife, 0x2e);
  VL_STATE(WaitAfterCut, 0x2f);
  VL_STATE(WaitHalfSwing, 0x30);          // the first cut missed: once more half-way through
  VL_STATE(CutAgain, 0x31);
  VL_STATE(WaitRestOfSwing, 0x32);
  VL_STATE(FinishSwing, 0x33);
  VL_STATE(WaitSwingAnimation, 0x34);
  VL_STATE(SwingDone, 0x35);
  VL_STATE(FireColt, 0x3b);
  VL_STATE(WaitColtShot, 0x3c);
  VL_STATE(ColtShotDone, 0x3d);
  VL_STATE(ReloadColt, 0x3e);
  VL_STATE(WaitColtReload, 0x3f);
  VL_STATE(ColtReloaded, 0x40);
  VL_STATE(FireDoubleColt, 0x41);
  VL_STATE(WaitFirstColt, 0x42);
  VL_STATE(FireSecondColt, 0x43);
  VL_STATE(WaitSecondColt, 0x44);
  VL_STATE(DoubleColtShotDone, 0x45);
  VL_STATE(ReloadDoubleColt, 0x46);
  VL_STATE(WaitFirstColtReload, 0x47);
  VL_STATE(ReloadSecondColt, 0x48);
  VL_STATE(WaitSecondColtReload, 0x49);
  VL_STATE(DoubleColtReloaded, 0x4a);
  VL_STATE(FireSingleShotgun, 0x4b);
  VL_STATE(WaitPump, 0x4c);
  VL_STATE(EjectShotgunShell, 0x4d);
  VL_STATE(WaitSingleShotgunCycle, 0x4e);
  VL_STATE(SingleShotgunShotDone, 0x4f);
  VL_STATE(FireDoubleShotgun, 0x52);
  VL_STATE(WaitBreakOpen, 0x53);
  VL_STATE(ReloadDoubleShotgun, 0x54);
  VL_STATE(WaitDoubleShotgunCycle, 0x55);
  VL_STATE(DoubleShotgunShotDone, 0x56);
  VL_STATE(TommyGunStart, 0x59);          // once before a burst: its sound, light and body animation
  VL_STATE(FireTommyGun, 0x5b);
  VL_STATE(WaitTommyGunShot, 0x5c);
  VL_STATE(TommyGunShotDone, 0x5d);
  VL_STATE(TommyGunStop, 0x5a);           // after the burst: its smoke, then Idle
  VL_STATE(FireSniper, 0x60);
  VL_STATE(WaitSniperBolt, 0x61);
  VL_STATE(EjectSniperShell, 0x62);
  VL_STATE(WaitSniperReady, 0x63);
  VL_STATE(SniperShotDone, 0x64);
  // The heavy weapons (PlayerWeaponsFireHeavy.cpp): the rocket launcher's, the grenade launcher's and the
  // laser's shots, and the runs the minigun, the flamer, the chainsaw and the iron cannon make of a firing.
  VL_STATE(MiniGunSpinUp, 0x67);
  VL_STATE(SpinUp, 0x68);                 // one tick of it, while short of full speed and fire is held
  VL_STATE(WaitSpinUpTick, 0x69);
  VL_STATE(SpinUpDone, 0x6a);
  VL_STATE(MiniGunFire, 0x6c);
  VL_STATE(MiniGunFireTick, 0x6d);        // a bullet a tick, or the barrels turning empty
  VL_STATE(WaitMiniGunTick, 0x6e);
  VL_STATE(MiniGunFireDone, 0x6f);
  VL_STATE(MiniGunSpinDown, 0x71);
  VL_STATE(SpinDown, 0x72);
  VL_STATE(WaitSpinDownTick, 0x73);
  VL_STATE(SpinDownDone, 0x74);
  VL_STATE(WaitForBullets, 0x75);         // spun down empty while fire is still held
  VL_STATE(WaitEmptyTick, 0x76);
  VL_STATE(EmptyMiniGunDone, 0x77);
  VL_STATE(FireRocketLauncher, 0x7b);
  VL_STATE(WaitRocketLeaves, 0x7c);
  VL_STATE(HideNextRocket, 0x7d);
  VL_STATE(WaitRocketLauncherCycle, 0x7e);
  VL_STATE(RocketShotDone, 0x7f);
  VL_STATE(FireGrenadeLauncher, 0x82);
  VL_STATE(ChargeGrenade, 0x83);          // one tick of the charge while fire is held
  VL_STATE(WaitGrenadeCharge, 0x84);
  VL_STATE(ReleaseGrenade, 0x85);
  VL_STATE(GrenadeRecoil, 0x86);
  VL_STATE(WaitGrenadeRecoil, 0x87);
  VL_STATE(GrenadeRecoilDone, 0x88);
  VL_STATE(WaitGrenadeReady, 0x89);
  VL_STATE(GrenadeShotDone, 0x8a);
  VL_STATE(FlamerStart, 0x92);
  VL_STATE(WaitFlamerIgnition, 0x93);
  VL_STATE(IgniteFlamer, 0x94);
  VL_STATE(WaitFirstFlame, 0x95);
  VL_STATE(FlamerFire, 0x97);
  VL_STATE(FeedFlames, 0x98);             // a flame every tenth of a second while fire is held
  VL_STATE(WaitNextFlame, 0x99);
  VL_STATE(FlamesDone, 0x9a);
  VL_STATE(FlamerStop, 0x9c);
  VL_STATE(WaitFlamerStop, 0x9d);
  VL_STATE(FlamerStopped, 0x9e);
  VL_STATE(ChainsawFire, 0x9f);
  VL_STATE(WaitChainsawStart, 0xa0);
  VL_STATE(StartSawing, 0xa1);
  VL_STATE(Saw, 0xa2);                    // a cut every 0.05 s while fire is held
  VL_STATE(WaitCut, 0xa3);
  VL_STATE(StopSawing, 0xa4);
  VL_STATE(WaitChainsawEnd, 0xa5);
  VL_STATE(ChainsawStopped, 0xa6);
  VL_STATE(ChainsawBringUp, 0xa8);        // the class description keeps it; nothing enters it
  VL_STATE(WaitChainsawBringUp, 0xa9);
  VL_STATE(ChainsawBroughtUp, 0xaa);
  VL_STATE(FireLaser, 0xab);
  VL_STATE(WaitLaserCycle, 0xac);
  VL_STATE(ShootLaser, 0xad);
  VL_STATE(CannonFireStart, 0xb0);
  VL_STATE(ChargeCannon, 0xb1);           // one tick of the charge while fire is held
  VL_STATE(WaitCannonCharge, 0xb2);
  VL_STATE(ReleaseCannonBall, 0xb3);
  VL_STATE(CannonRecoil, 0xb4);
  VL_STATE(WaitCannonRecoil, 0xb5);
  VL_STATE(CannonShotDone, 0xb6);
  // IDs the class description keeps that no procedure here enters: they take no event.
  VL_RESERVED_STATES({0x36, 0x3a}, 0x50, 0x51, 0x57, 0x58, 0x5e, 0x5f, 0x65, 0x66, 0x6b, 0x70, {0x78, 0x7a}, 0x80,
                     0x81, {0x8b, 0x91}, 0x96, 0x9b, 0xa7, 0xae, 0xaf, {0xb7, 0xba}, {0xbf, 0xc2}, 0xc4, 0xc8);

  // What the fire states share (PlayerWeaponsFireHitScan.cpp): the player's sound channels 1 to 5 and what
  // plays on them, a shot that finds its weapon empty and ends the firing, the body's fire animation and a
  // force-feedback effect for a local player.
  CSoundObject *Channel(INDEX iChannel) const;
  void PlayOnChannel(INDEX iChannel, SLONG idSound, ULONG ulFlags = SOUND_WEAPON);
  void SetChannel3D(INDEX iChannel, FLOAT fFallOff, FLOAT fHotSpot, FLOAT fVolume, FLOAT fPitch);
  BOOL EndEmpty();
  void BodyFireAnimation(INDEX iAnim, ULONG ulFlags);
  void Feedback(const char *strEffect, BOOL bStart = TRUE);
};

// A state of this class ((402 << 16) + n) as a variant of class ID iClassID numbers it, iShift lower;
// Main (1) and the states of other classes keep their numbers.
constexpr SLONG VariantState(SLONG slState, INDEX iClassID, INDEX iShift) {
  if (slState == CPlayerWeapons::stMain || ((ULONG)slState >> 16) != (ULONG)CPlayerWeapons::ClassID) return slState;
  return (SLONG)(((ULONG)iClassID << 16) + ((ULONG)slState & 0xFFFF) - (ULONG)iShift);
}
// A property or component ID of this class ((402 << 8) + n) under the variant's class ID.
constexpr ULONG VariantID(ULONG ulID, INDEX iClassID) {
  return ((ULONG)iClassID << 8) + (ulID - ((ULONG)CPlayerWeapons::ClassID << 8));
}
