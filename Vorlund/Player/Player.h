#pragma once
// The player entity: one per connected player, driven by its input packets. One class in several source
// files, one per concern, each named at its methods below; Player.cpp holds the tables and the record.
#include <Vorlund/Common/CompMessage.h>
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Global.h>
#include <Vorlund/Player/PlayerSettings.h>
#include <vector>

// Events of the player.
class VL_API ECameraStart : public TEntityEvent<ECameraStart, EVENTCODE(401, 0)> {
public:
  CEntityPointer penCameraEntity;
};
class VL_API ECameraStop : public TEntityEvent<ECameraStop, EVENTCODE(401, 1)> {
public:
  CEntityPointer penCameraEntity;
};
class VL_API ERebirth : public TEntityEvent<ERebirth, EVENTCODE(401, 2)> {};
class VL_API EDisconnected : public TEntityEvent<EDisconnected, EVENTCODE(401, 3)> {};
class VL_API EAutoAction : public TEntityEvent<EAutoAction, EVENTCODE(401, 4)> {
public:
  CEntityPointer penStartMarker;
};

// What the player looks through: 2 is not used by the module.
enum PlayerViewType : INDEX { PVT_PLAYEREYES = 0, PVT_PLAYERAUTOVIEW = 1, PVT_SCENECAMERA = 2, PVT_3RDPERSONVIEW = 3 };
VL_DECLARE_ENUM(PlayerViewType);
// The body's state.
enum PlayerState : INDEX { PST_STAND = 0, PST_CROUCH = 1, PST_SWIM = 2, PST_DIVE = 3, PST_FALL = 4 };
VL_DECLARE_ENUM(PlayerState);

// Bits of m_ulPlayerFlags.
enum PlayerFlag : INDEX {
  PLF_INITIALIZED = 0x1,      // playing in this level; input is ignored until then
  PLF_VIEWROTATIONCHANGED = 0x2,  // stood still last tick: the next move follows the view's heading
  PLF_JUMPALLOWED = 0x4,
  PLF_SYNCWEAPON = 0x8,       // the body's weapon models are re-synchronised before rendering
  PLF_AUTOMOVEMENTS = 0x10,   // scripted movement suppressed (appearing, travelling in a beam)
  PLF_DONTRENDER = 0x20,      // set by a scripted action; the game view tests it
  PLF_CHANGINGLEVEL = 0x40,
  PLF_APPLIEDACTION = 0x80,
  PLF_NOTCONNECTED = 0x100,
  PLF_LEVELSTARTED = 0x200,   // placed at a start marker in this level
  PLF_ISZOOMING = 0x400,
  PLF_RESPAWNINPLACE = 0x800,
};

// The kinds of the records of the player's ring of shells: what the particle renderer draws of each.
enum ShellRecordKind : INDEX {
  SRK_BULLET_SHELL = 0,   // tommy gun, minigun, sniper rifle
  SRK_SHOTGUN_SHELL = 1,  // the single shotgun's
  SRK_BUBBLE = 2,         // rises under water, from a diving player and from a weapon fired there
  SRK_BULLET_SMOKE = 3,   // the only kind whose size is read
  SRK_SHOTGUN_SMOKE = 4,
  SRK_WEAPON_SMOKE = 5,   // follows the weapon: its position is a point in the weapon's view coordinates
  SRK_COUNT,
};

// The animations of "Animations\\BasicEffects.ani" that the player's light source plays; the weapons
// play them on it too.
enum PlayerLightAnimation : INDEX {
  PLA_FIRING = 3,    // looped while a weapon's burst lasts
  PLA_SHOT = 4,      // the flash of one shot
  PLA_LIGHTOFF = 5,  // dark: the player starts with it, and a weapon's fire light ends in it
};

// The animations the scripted actions play by number: the legs on the player's model, the body on its
// attachment 0.
enum PlayerAutoLegs : INDEX {
  PAL_STAND = 1,
  PAL_BACK = 2,
  PAL_RUN = 8,
  PAL_WALK = 9,
  PAL_APPEAR = 27,
  PAL_FALLDOWN = 28,
  PAL_PICKITEM = 29,
  PAL_FALLTOABYSS = 30,
  PAL_STANDUP = 31,
  PAL_SETTLE = 32,
  PAL_LOGOFIRE = 34,
};
enum PlayerAutoBody : INDEX {
  PAB_LOGORELEASE = 23,
  PAB_STILL = 48,
  PAB_LOOKAROUND = 51,
  PAB_STEPBACK = 52,
  PAB_APPEAR = 53,
  PAB_FALLDOWN = 54,
  PAB_FALLTOABYSS = 56,
  PAB_STANDUP = 57,
  PAB_SETTLE = 58,
};

// An ejected shell, a bubble or a puff of smoke queued for the particle renderer.
struct ShellLaunchData {
  FLOAT sld_fSize;
  FLOAT3D sld_vPos;
  FLOAT3D sld_vSpeed;
  FLOAT3D sld_vUp;
  FLOAT sld_tmLaunch;
  INDEX sld_estType;
};
static_assert(sizeof(ShellLaunchData) == 12 * 4);

struct BulletSprayRecord {
  INDEX bsl_iRndBase;
  FLOAT3D bsl_vPos;
  FLOAT3D bsl_vG;
  EffectParticlesType bsl_eptType;
  FLOAT bsl_tmLaunch;
  FLOAT3D bsl_vStretch;
};
static_assert(sizeof(BulletSprayRecord) == 12 * 4);

struct GoreSprayRecord {
  FLOAT3D gsl_vPos;
  FLOAT3D gsl_v2;
  FLOAT3D gsl_vGDir;
  FLOAT gsl_fGA;
  SprayParticlesType gsl_sptType;
  FLOATaabbox3D gsl_boxHitted;
  FLOAT3D gsl_vSpilDirection;
  FLOAT gsl_fDamagePower;
  FLOAT gsl_tmLaunch;
  COLOR gsl_colParticles;
};
static_assert(sizeof(GoreSprayRecord) == 23 * 4);

constexpr INDEX MAX_FLYING_SHELLS = 32;
constexpr INDEX MAX_BULLET_SPRAYS = 32;
constexpr INDEX MAX_GORE_SPRAYS = 32;

// Module constants of the movement (not console variables).
constexpr FLOAT plr_fMoveAcceleration = 100.0f;
constexpr FLOAT plr_fMoveDeceleration = 60.0f;
constexpr FLOAT plr_fEyeHeightStand = 1.9f;
constexpr FLOAT plr_fEyeHeightCrouch = 0.7f;
constexpr FLOAT plr_fEyeHeightSwim = 0.4f;
constexpr FLOAT plr_fEyeHeightDive = 0.0f;

// Kinds of statistics text the game executable asks for (GetStats): 1 the one-line summary, any
// other the detailed text of the game kind.
enum CompStatType : INDEX { CST_SHORT = 1, CST_DETAIL = 2 };

class CPlayerWeapons;
class CPlayerAnimator;
class CPlayerActionMarker;

class VL_API CPlayer : public CPlayerEntity {
  VL_ENTITY_CLASS(CPlayer, CPlayerEntity, 401)

  // Components, by number n of the table: ID (401 << 8) + m.
  static constexpr SLONG CLASS_WEAPONS = 0x19101;
  static constexpr SLONG CLASS_ANIMATOR = 0x19102;
  static constexpr SLONG CLASS_PLAYER_VIEW = 0x19103;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x19104;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x19105;
  static constexpr SLONG CLASS_VALKOR_BOMB = 0x19106;
  // Male sounds; the female one of each is 100 higher (FemaleSound; GenderSound picks by gender).
  static constexpr SLONG SOUND_WATER_ENTER = 0x19132;
  static constexpr SLONG SOUND_WATER_LEAVE = 0x19133;
  static constexpr SLONG SOUND_WALK_L = 0x19134;
  static constexpr SLONG SOUND_WALK_R = 0x19135;
  static constexpr SLONG SOUND_SWIM_L = 0x19136;
  static constexpr SLONG SOUND_SWIM_R = 0x19137;
  static constexpr SLONG SOUND_DIVE_L = 0x19138;
  static constexpr SLONG SOUND_DIVE_R = 0x19139;
  static constexpr SLONG SOUND_DIVEIN = 0x1913a;
  static constexpr SLONG SOUND_DIVEOUT = 0x1913b;
  static constexpr SLONG SOUND_DROWN = 0x1913c;
  static constexpr SLONG SOUND_INHALE0 = 0x1913d;
  static constexpr SLONG SOUND_JUMP = 0x1913e;
  static constexpr SLONG SOUND_LAND = 0x1913f;
  static constexpr SLONG SOUND_DEATH = 0x19142;
  static constexpr SLONG SOUND_DEATHWATER = 0x19143;
  static constexpr SLONG SOUND_WATERWALK_L = 0x19146;
  static constexpr SLONG SOUND_WATERWALK_R = 0x19147;
  static constexpr SLONG SOUND_INHALE1 = 0x19148;
  static constexpr SLONG SOUND_INHALE2 = 0x19149;
  static constexpr SLONG SOUND_WALK_SAND_L = 0x1914b;
  static constexpr SLONG SOUND_WALK_SAND_R = 0x1914c;
  static constexpr SLONG SOUND_WOUNDWEAK = 0x19150;
  static constexpr SLONG SOUND_WOUNDMEDIUM = 0x19151;
  static constexpr SLONG SOUND_WOUNDSTRONG = 0x19152;
  static constexpr SLONG SOUND_WOUNDWATER = 0x19155;
  static constexpr SLONG SOUND_WALK_GRASS_L = 0x19156;
  static constexpr SLONG SOUND_WALK_GRASS_R = 0x19157;
  static constexpr SLONG SOUND_WALK_WOOD_L = 0x19158;
  static constexpr SLONG SOUND_WALK_WOOD_R = 0x19159;
  static constexpr SLONG SOUND_WALK_SNOW_L = 0x1915a;
  static constexpr SLONG SOUND_WALK_SNOW_R = 0x1915b;
  static constexpr SLONG SOUND_BLOWUP = 0x1915c;
  static constexpr SLONG SOUND_SILENCE = 0x191c8;
  static constexpr SLONG SOUND_SNIPER_ZOOM = 0x191c9;
  static constexpr SLONG SOUND_SNIPER_QZOOM = 0x191ce;
  static constexpr SLONG SOUND_INFO = 0x191ca;
  static constexpr SLONG SOUND_UNDERWATER = 0x191cb;
  static constexpr SLONG SOUND_BUBBLES = 0x191cc;
  static constexpr SLONG SOUND_POWERUP_BEEP = 0x191cd;
  static constexpr SLONG FEMALE_SOUND_OFFSET = 100;
  static constexpr SLONG FemaleSound(SLONG idMale) { return idMale + FEMALE_SOUND_OFFSET; }
  static constexpr SLONG MODEL_FLESH = 0x191d2;
  static constexpr SLONG MODEL_FLESH_APPLE = 0x191d3;
  static constexpr SLONG MODEL_FLESH_BANANA = 0x191d4;
  static constexpr SLONG MODEL_FLESH_BURGER = 0x191d5;
  static constexpr SLONG MODEL_FLESH_LOLLY = 0x191d6;
  static constexpr SLONG MODEL_FLESH_ORANGE = 0x191d7;
  static constexpr SLONG TEXTURE_FLESH_RED = 0x191dc;
  static constexpr SLONG TEXTURE_FLESH_GREEN = 0x191dd;
  static constexpr SLONG TEXTURE_FLESH_APPLE = 0x191de;
  static constexpr SLONG TEXTURE_FLESH_BANANA = 0x191df;
  static constexpr SLONG TEXTURE_FLESH_BURGER = 0x191e0;
  static constexpr SLONG TEXTURE_FLESH_LOLLY = 0x191e1;
  static constexpr SLONG TEXTURE_FLESH_ORANGE = 0x191e2;

  // ---- properties, in table order (the saved state)
  CTString m_strName;
  COLOR m_ulPrevTickButtons;
  FLOAT m_fArmor;
  CTString m_strStartGroup;
  INDEX m_ulKeys;  // the keys of kinds 0 to 31, bit n for kind n; GetKeys has them all
  FLOAT m_fMaxHealth;
  INDEX m_ulPlayerFlags;
  CEntityPointer m_penPlayerWeapons;
  CEntityPointer m_penPlayerAnimator;
  CEntityPointer m_penViewEntity;
  CEntityPointer m_pen3rdPersonView;
  INDEX m_iViewMode;
  INDEX m_iPrevViewMode;
  CAnimObject m_aoLightAnimation;
  FLOAT m_fWoundAmount;
  FLOAT m_tmLastWound;
  FLOAT m_tmLastWoundSound;
  INDEX m_iGender;
  PlayerState m_pstState;
  FLOAT m_fFallTime;
  FLOAT m_tmSwimStart;
  FLOAT m_tmOutOfWater;
  FLOAT m_tmLastFootstep;
  BOOL m_bFootToggle;
  FLOAT m_tmNextBubbles;
  FLOAT m_tmLastDrownSound;
  CEntityPointer m_penActiveCamera;
  CTString m_strCenterMessage;
  FLOAT m_tmCenterMessageEnd;
  BOOL m_bMessageReminderDue;
  FLOAT m_tmMessageReminder;
  FLOAT m_tmAnalysisDone;
  BOOL m_bComputerOpened;
  FLOAT m_tmInboxAnimStart;
  CEntityPointer m_penMusicHolder;
  FLOAT m_tmLastDamageImpact;
  FLOAT m_fMaxSprayDamage;
  FLOAT3D m_vDamageImpulse;
  FLOAT m_tmLastSpray;
  FLOAT m_fSprayDamage;
  CEntityPointer m_penSpray;
  CSoundObject m_soWeapon1;
  CSoundObject m_soWeapon2;
  CSoundObject m_soWeapon3;
  CSoundObject m_soWeapon4;
  CSoundObject m_soWeaponSwitch;
  CSoundObject m_soPowerUpBeep;
  CSoundObject m_soMouth;
  CSoundObject m_soFootL;
  CSoundObject m_soFootR;
  CSoundObject m_soBody;
  CSoundObject m_soUnderwater;
  CSoundObject m_soBubbles;
  CSoundObject m_soMessage;
  CSoundObject m_soHighScore;
  CSoundObject m_soSpeech;
  CSoundObject m_soSniperZoom;
  INDEX m_iMana;
  FLOAT m_fManaFraction;
  INDEX m_iHighScore;
  INDEX m_iBeatenHighScore;
  FLOAT m_tmLatency;
  FLOAT m_tmLatencyAvgStart;
  FLOAT m_tmLatencySum;
  INDEX m_iLatencySamples;
  BOOL m_bEndOfLevel;
  BOOL m_bEndOfGame;
  INDEX m_iRespawnReadiness;
  FLOAT m_tmSpawned;
  FLOAT3D m_vRespawnPosition;
  FLOAT3D m_vRespawnRotation;
  FLOAT m_tmEstimatedTime;
  INDEX m_iTimeBonus;
  INDEX m_iStartTime;
  INDEX m_iEndTime;
  FLOAT m_tmLevelStarted;
  CTString m_strLevelStats;
  CEntityPointer m_penCurrentActionMarker;
  FLOAT m_fAutoMoveSpeed;
  INDEX m_iStoredWeapon;
  FLOAT3D m_vAutoMoveTranslation;
  FLOAT m_tmAppearStart;
  FLOAT m_tmAppearFadeStart;
  FLOAT m_tmLastPicked;
  CTString m_strPickedName;
  FLOAT m_fPickedAmount;
  FLOAT m_fPickedMana;
  INDEX m_iLastHealth;
  INDEX m_iLastArmor;
  INDEX m_iLastAmmo;
  FLOAT m_tmHealthChanged;
  FLOAT m_tmArmorChanged;
  FLOAT m_tmAmmoChanged;
  FLOAT m_tmLogoFireStart;
  FLOAT3D m_vLastStainPos;
  ANGLE3D m_aPrevActionRotation;
  ANGLE3D m_aPrevActionViewRotation;
  FLOAT3D m_vPrevActionTranslation;
  ANGLE3D m_aAccumulatedRotation;
  ANGLE3D m_aAccumulatedViewRotation;
  FLOAT3D m_vAccumulatedTranslation;
  FLOAT m_tmInvisibility;
  FLOAT m_tmInvulnerability;
  FLOAT m_tmValkorDamage;
  FLOAT m_tmValkorSpeed;
  FLOAT m_tmInvisibilityMax;
  FLOAT m_tmInvulnerabilityMax;
  FLOAT m_tmValkorDamageMax;
  FLOAT m_tmValkorSpeedMax;
  FLOAT m_tmShakeEnd;
  FLOAT m_fShakeAmplitude;
  FLOAT m_fShakeFrequency;
  FLOAT m_fShakeOffsetX;
  FLOAT m_fShakeOffsetY;
  INDEX m_iBombsLeft;
  INDEX m_iBombsBeforeLast;
  FLOAT m_tmLastBombFired;
  INDEX m_ulKeysHigh;  // the keys of kinds from 32 on, bit n - 32 for kind n; none in a save from before them
  CEntityPointer m_penPrediction;

  // ---- members outside the property table (not saved through it)
  ShellLaunchData m_asldShellRing[MAX_FLYING_SHELLS];
  INDEX m_iShellRingNext;
  BulletSprayRecord m_abslBulletSprayRing[MAX_BULLET_SPRAYS];
  INDEX m_iBulletSprayRingNext;
  GoreSprayRecord m_agslGoreSprayRing[MAX_GORE_SPRAYS];
  INDEX m_iGoreSprayRingNext;
  ULONG m_ulButtonsHeld;
  ULONG m_ulButtonsLastTick;
  ULONG m_ulButtonsPressed;
  ULONG m_ulButtonsReleased;
  BOOL m_bUseHeldForZoom;
  // Start marker number of the go-to-marker cheat for the coming rebirth; -1 for none.
  INDEX m_iGoToMarker;
  CSoundListener m_slListener;
  CLightSource m_lsLightSource;
  TIME m_tmPredictionTime;
  std::vector<CCompMessageID> m_cmiMessages;
  INDEX m_iUnreadMessages;
  PlayerStats m_psLevelStats;
  PlayerStats m_psLevelTotal;
  PlayerStats m_psGameStats;
  PlayerStats m_psGameTotal;
  CModelObject m_moRender;
  // Markers the chain passed in the tick it last counted them: a loop of actions that take no time is cut
  // off by it.
  INDEX m_ctChainMarkers;
  TIME m_tmChainMarkersCounted;

  CPlayer();
  CPlayer(const CPlayer &other);
  CPlayer &operator=(const CPlayer &other);
  ~CPlayer() override;

  // ---- engine operations (Player.cpp, PlayerCore.cpp, PlayerActions.cpp)
  void Copy(CEntity &enOther, ULONG ulFlags) override;
  CLightSource *GetLightSource() override;
  CEntity *GetPredictionPair() override;
  void SetPredictionPair(CEntity *penPair) override;
  void SetPredictionTime(TIME tmAdvance) override;
  TIME GetPredictionTime() override;
  FLOAT GetPredictionRange() override;
  void AddDependentsToPrediction() override;
  void ApplyAction(const CPlayerAction &pa, FLOAT tmLatency) override;

  // ---- core methods (PlayerCore.cpp)
  CPlayerWeapons *GetPlayerWeapons();
  CPlayerAnimator *GetPlayerAnimator();
  CPlayerSettings *GetSettings();
  SLONG GenderSound(SLONG idSound) const { return idSound + FEMALE_SOUND_OFFSET * m_iGender; }
  void AddBouble(const FLOAT3D &vPos, const FLOAT3D &vSpeedRelative);
  void AddBulletSpray(const FLOAT3D &vPos, EffectParticlesType eptType, const FLOAT3D &vStretch);
  void AddGoreSpray(const FLOAT3D &vPos, const FLOAT3D &v2, SprayParticlesType sptType, const FLOAT3D &vSpilDirection,
                    const FLOATaabbox3D &boxHitted, FLOAT fDamagePower, COLOR colParticles);
  void ClearShellLaunchData();
  void ClearBulletSprayLaunchData();
  void ClearGoreSprayLaunchData();
  void UpdateLatency(FLOAT tmLatency);
  void CheckHighScore();
  CTString GetPredictName() const;
  void ValidateCharacter();
  void ParseGender(CTString &strName);

  // ---- applying the action (PlayerActions.cpp)
  void PreapplyAction(const CPlayerAction &pa);
  void AliveActions(const CPlayerAction &pa);
  void AutoActions(const CPlayerAction &pa);
  void DeathActions(const CPlayerAction &pa);
  void ButtonsActions(CPlayerAction &paAction);
  void RoundViewAngle(FLOAT &aViewAngle, FLOAT aRound);
  void GetLerpedWeaponPosition(FLOAT3D vRel, CPlacement3D &pl);

  // ---- movement (PlayerMovement.cpp)
  void ActiveActions(const CPlayerAction &paAction);
  void SpawnBubbles(INDEX ctBubbles);
  void PlayPowerUpSound();

  // ---- use, computer, view and character changes (PlayerUse.cpp)
  void UsePressed(BOOL bOrComputer);
  void ComputerPressed();
  void ChangePlayerView();
  void ApplySniperZoom(BOOL bIn);
  void CheckGameEnd();
  void SetGameEnd();
  void Disconnect() override;
  void CharacterChanged(const CPlayerCharacter &pcNew) override;
  // ---- cheats (PlayerCheats.cpp)
  BOOL CheatsEnabled();
  void Cheats();
  // ---- messages (PlayerMessages.cpp)
  // Flags of ReceiveComputerMessage.
  static constexpr ULONG CMF_READ = 0x1;     // arrives already read
  static constexpr ULONG CMF_ANALYZE = 0x2;  // announced, unless it arrives read
  BOOL HasMessage(const CTFileName &fnmMessage);
  void ReceiveComputerMessage(const CTFileName &fnmMessage, ULONG ulFlags);
  void SayVoiceMessage(const CTFileName &fnmMessage);
  void CheatAllMessagesDir(const CTString &strDir, ULONG ulFlags);
  void CheatAllMessages();
  // ---- item reception (PlayerItems.cpp)
  BOOL ReceiveItem(const CEntityEvent &ee) override;
  void *GetEntityInfo() override;
  void ItemPicked(const CTString &strName, FLOAT fAmount);
  // The keys held, bit n for key kind n (KeyBit); door controllers test and clear them.
  UQUAD GetKeys() const;
  void SetKeys(UQUAD uqKeys);
  // ---- connection (PlayerHooks.cpp)
  void SetConnected();
  void SetUnconnected();
  // ---- moving hooks and synchronisation (PlayerHooks.cpp)
  void PreMoving() override;
  void DoMoving() override;
  void PostMoving() override;
  BOOL IsConnected() const { return !(m_ulPlayerFlags & PLF_NOTCONNECTED); }
  void ChecksumForSync(ULONG &ulCRC, INDEX iExtensiveSyncCheck) override;
  void DumpSync_t(CTStream &strm, INDEX iExtensiveSyncCheck) override;
  void RenderParticles() override;

  // ---- spawning and level change (PlayerSpawn.cpp)
  void InitializePlayer();
  void TeleportPlayer(WorldLinkType wltType);
  CEntity *GetDeathmatchStartMarker();
  FLOAT3D GetTeleportingOffset();
  void RemapLevelNames(INDEX &iLevel);
  void RecordEndOfLevelData();
  void SpawnTeleport();
  void TeleportToAutoMarker(CPlayerActionMarker *penActionMarker);
  void CheckDeathForRespawnInPlace(EDeath eDeath);

  // ---- damage (PlayerDamage.cpp)
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  void DamageImpact(INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint, const FLOAT3D &vDirection);
  BOOL ShouldBlowUp();
  void BlowUp();
  // The player's own virtual, after all of the engine's player operations.
  virtual void LeaveStain(BOOL bGrow);

  // ---- the state machine (PlayerStates.cpp), in the order its states run
  VL_MAIN();
  VL_STATE(WaitBeforeCompanions, 0xa4);    // 0.2 s for the slot and the character to settle
  VL_STATE(CreateCompanions, 0xa5);
  VL_STATE(EventLoop, 0xa6);               // the player's whole life: it calls the procedures below
  VL_STATE(LeaveAfterDisconnection, 0xa7);
  // The procedures the event loop calls, with their steps.
  VL_STATE(FirstInit, 0x10);
  VL_STATE(Rebirth, 0x11);
  VL_STATE(Wounded, 0x05);
  VL_STATE(Death, 0x0a);
  VL_STATE(WaitForRespawn, 0x0b);          // until EEnd
  VL_STATE(ReturnForRebirth, 0x0c);
  VL_STATE(WorldChange, 0x06);             // alive, or in single player
  VL_STATE(WorldChangeDead, 0x07);         // dead in a multi-player game
  VL_STATE(CallRebirth, 0x08);             // calls Rebirth and waits for its return
  VL_STATE(FinishLevelChange, 0x09);
  // Jumped to by the scripted end of the game; never left.
  VL_STATE(TheEnd, 0x0d);
  VL_STATE(WaitForever, 0x0e);
  VL_STATE(ReturnFromTheEnd, 0x0f);
  // ---- scripted actions, called by the event loop (PlayerAutoActions.cpp): the chain of action markers
  VL_STATE(DoAutoActions, 0x4e);
  VL_STATE(ActAtMarker, 0x4f);          // the action of the marker the chain is at
  VL_STATE(CallMarkerProcedure, 0x50);  // the action's procedure, below
  VL_STATE(WaitAtMarker, 0x51);         // "Wait" and "StopAndWait"
  VL_STATE(WaitAtMarkerForever, 0x52);  // "WaitForever"
  VL_STATE(WaitForStatsClosed, 0x53);   // "ShowStats"
  VL_STATE(LeaveMarker, 0x54);          // its trigger, then the marker's target
  // ---- the procedures of the actions that take time (PlayerAutoProcedures.cpp)
  VL_STATE(AutoGoToMarker, 0x12);
  VL_STATE(RunToMarker, 0x13);
  VL_STATE(WaitRunningToMarker, 0x14);
  VL_STATE(AutoGoToMarkerAndStop, 0x17);
  VL_STATE(RunToStop, 0x18);
  VL_STATE(WaitRunningToStop, 0x19);
  VL_STATE(AutoUseItem, 0x1c);
  VL_STATE(WaitPullingItem, 0x1d);
  VL_STATE(WaitShowingItem, 0x1e);
  VL_STATE(WaitUsingItem, 0x1f);
  VL_STATE(AutoPickItem, 0x23);
  VL_STATE(WaitPickingItem, 0x24);
  VL_STATE(WaitHoldingItem, 0x25);
  VL_STATE(AutoFallDown, 0x28);
  VL_STATE(WaitFallenDown, 0x29);
  VL_STATE(AutoFallToAbys, 0x2b);     // no action calls it
  VL_STATE(WaitFallingToAbys, 0x2c);
  VL_STATE(AutoLookAround, 0x2e);
  VL_STATE(WaitSteppingBack, 0x2f);
  VL_STATE(WaitLookingAround, 0x30);
  VL_STATE(AutoTeleport, 0x33);
  VL_STATE(AutoAppear, 0x34);
  VL_STATE(WaitAppearing, 0x35);
  VL_STATE(WaitFadingIn, 0x36);
  VL_STATE(WaitStandingUp, 0x37);
  VL_STATE(WaitSettling, 0x38);
  VL_STATE(TravellingInBeam, 0x3d);
  VL_STATE(WaitRisingInBeam, 0x3e);
  VL_STATE(LogoFireMinigun, 0x40);
  VL_STATE(WaitLogoFiring, 0x41);
  VL_STATE(WaitLogoReleased, 0x42);
  VL_STATE(WaitLogoShaking, 0x43);
  VL_STATE(WaitLogoEnding, 0x44);
  VL_STATE(AutoStoreWeapon, 0x49);
  VL_STATE(WaitStoringWeapon, 0x4a);
  VL_STATE(WaitWeaponStored, 0x4b);
  // IDs the class description keeps for the scripted actions that no step here enters.
  VL_RESERVED_STATES({0x15, 0x16}, {0x1a, 0x1b}, {0x20, 0x22}, {0x26, 0x27}, 0x2a, 0x2d, {0x31, 0x32}, {0x39, 0x3c},
                     0x3f, {0x45, 0x48}, {0x4c, 0x4d}, {0x55, 0xa3});
  // The chain's way out, also for a level change that cuts it off: the player moves by itself again.
  void EndAutoActions();
  // The player farther from the current action marker than fDistance (FALSE without a marker).
  BOOL FartherFromActionMarker(FLOAT fDistance);
  // Both gravity bits of the physics flags on or off.
  void SetGravity(BOOL bOn);
  // An animation of the body, attachment 0 of the player's model, played directly.
  void PlayBodyAnimation(INDEX iAnim, ULONG ulFlags);
  // ---- the music holder: the level's fights and totals (PlayerMusicHolder.cpp)
  BOOL IsFuss();
  void FindMusicHolder();
  void UpdateLevelStats();

  // ---- save data (PlayerSave.cpp)
  // A saved inbox claiming more messages than this is refused rather than trusted.
  static constexpr INDEX MAX_SAVED_MESSAGES = 65536;
  void Read_t(CTStream *istr) override;
  void Write_t(CTStream *ostr) override;

  // ---- statistics texts (PlayerStats.cpp)
  void GetStats(CTString &strStats, CompStatType cstType, INDEX ctCharsPerRow);
  void GetShortStats(CTString &strStats);
  void GetDetailStatsDM(CTString &strStats);
  void GetDetailStatsCoop(CTString &strStats);
  // Mode 0 single player, 1 the own part of a cooperative text, 2 another player's part.
  void GetDetailStatsSP(CTString &strStats, INDEX iCoopType);
  FLOAT GetStatsInGameTimeLevel();
  FLOAT GetStatsInGameTimeGame();
  FLOAT GetStatsRealWorldTime();
  CTString GetStatsRealWorldStarted();
  void GetGameSpyPlayerInfo(INDEX iPlayer, CTString &strOut) override;
  void GetGameStatistics(INDEX &iScore, INDEX &iKills, INDEX &iDeaths) const override;

  // ---- where the view is rendered from (PlayerViewpoint.cpp)
  CEntity *GetViewEntity();
  void GetLerpedAbsoluteViewPlacement(CPlacement3D &plView);
  // The viewer, view placement, projection and camera fade of one eye of a frame; with bCamera through
  // the player's cut-scene camera when it has one.
  void SetupView(CDrawPort *pdp, CAnyProjection3D &apr, CEntity *&penViewer, CPlacement3D &plViewer, COLOR &colBlend,
                 BOOL bCamera);
  // The player's own shake and the world's, added to a view placement.
  void ApplyShaking(CPlacement3D &plViewer);
  // ---- the player's light and the pitch of its voice (PlayerLightAndVoice.cpp)
  void SetupLightSource();
  void PlayLightAnim(PlayerLightAnimation pla, ULONG ulFlags);
  void SetDefaultMouthPitch();
  void SetRandomMouthPitch(FLOAT fMin, FLOAT fMax);
  void SetSpeakMouthPitch();
  // ---- how others and the player itself see its body (PlayerPresentation.cpp)
  // The body to draw: faded in while appearing, blinking under spawn protection, clear when invisible.
  CModelObject *GetModelForRendering() override;
  // Outside cooperative games the ambient light has a floor, so that no player hides in the dark.
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  CPlayerActionMarker *GetActionMarker();
  // The queued hit sprays: bThird when drawn for another viewer than the player itself.
  void RenderChainsawParticles(BOOL bThird);

  // ---- the player's screen, composed once per frame (PlayerGameView.cpp)
  // The engine's per-frame hook of a local player's screen; bit 0 of the user data lets the weapon,
  // tints and HUD be drawn.
  void RenderGameView(CDrawPort *pdp, void *pvUserData) override;
  void RenderDummyView(CDrawPort *pdp);
  void RenderPlayerView(CDrawPort *pdp, BOOL bShowExtras);
  void RenderCameraView(CDrawPort *pdp, BOOL bListen);
  void RenderScroll(CDrawPort *pdp);
  void RenderTextFX(CDrawPort *pdp);
  void RenderCredits(CDrawPort *pdp);
  void RenderHudPicFX(CDrawPort *pdp);
  void ListenFromEntity(CEntity *penListener, const CPlacement3D &plSound);
  void RenderHUD(CPerspectiveProjection3D &prProjection, CDrawPort *pdp, FLOAT3D vViewerLightDirection,
                 COLOR colViewerLight, COLOR colViewerAmbient, BOOL bRenderWeapon, INDEX iEye);
  // The world's glare colour with its strength at this frame in its alpha.
  COLOR GetWorldGlaring();
};

// Texts and tops of the session, and the death line.
VL_API void PrintPlayerDeathMessage(CPlayer *ppl, const EDeath &eDeath);
VL_API CTString GetDifficultyName();
VL_API FLOAT GetHealthTop();
VL_API FLOAT GetHealthLimit();
VL_API FLOAT GetArmorTop();
VL_API FLOAT GetArmorLimit();
VL_API const char *GetPlayerStateName(INDEX pst);

// ---- cheats (PlayerCheats.cpp)
// Kills every enemy of the killer's world that fights somebody; the final boss is spared.
VL_API void KillAllEnemies(CEntity *penKiller);

// While the world renders for a player's own view, the bit 1 << (that player's slot); 0 at every other
// moment. Rendering hooks tell by it which player is looking.
VL_API extern ULONG _ulViewingPlayerMask;

// The player whose camera the game view sent to the second head of a dual-head screen.
extern "C" VL_API CEntity *cmp_ppenDHPlayer;

// The player whose computer the game executable shows; none while it is closed.
extern "C" VL_API CEntity *cmp_ppenPlayer;
// Set with cmp_ppenPlayer when a player starts at a marker that opens the computer.
extern "C" VL_API BOOL cmp_bInitialStart;

// Set whenever an unread computer message arrives, so that the game executable refreshes its computer.
extern "C" VL_API BOOL cmp_bUpdateInBackground;

// The best score known to the game executable.
extern "C" VL_API INDEX plr_iHiScore;
