#pragma once
// The final boss: a giant that waits hidden for its trigger (or shows itself at once in the short
// intro), then runs its main loop, from which each phase of the fight starts as a called procedure;
// its devil markers steer it by commands. One class in several files, one per concern: Devil.cpp holds
// the tables and the record, DevilMainLoop.cpp Main, the main loop, HandleEvent and the small
// operations, DevilMovement.cpp its run speed, footsteps, ground shakes, regeneration, damage filter and
// particles, DevilWeapons.cpp its weapons, shots and light, DevilDebug.cpp its traces, dump and lighting,
// DevilCity.cpp its walk through the city and the waits its phases share, DevilBeam.cpp its wound under
// the space ship's beam and its weapon grabs, DevilArena.cpp its fight as a common enemy, DevilAttacks.cpp
// its aim and its five weapon attacks, DevilPyramid.cpp its entry into the pyramid, its impulse, wound and
// death.
// Destroyable architecture takes its blow (EBrushDestroyedByDevil) from this header too.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>

// The phase of the fight; damage is taken only while it is DS_ENEMY or DS_PYRAMID_FIGHT.
enum DevilState : INDEX {
  DS_NOT_EXISTING = 0,
  DS_DESTROYING_CITY = 1,
  DS_ENEMY = 2,
  DS_JUMPING_INTO_PYRAMID = 3,
  DS_PYRAMID_FIGHT = 4,
  DS_REGENERATION_IMPULSE = 5,
};
VL_DECLARE_ENUM(DevilState);

// No value 0: a cleared one still reads 0.
enum DevilAttackPower : INDEX {
  DAP_PLAYER_HUNT = 1,
  DAP_LOW_POWER_ATTACK = 2,
  DAP_MEDIUM_POWER_ATTACK = 3,
  DAP_FULL_POWER_ATTACK = 4,
  DAP_NOT_ATTACKING = 5,
};
VL_DECLARE_ENUM(DevilAttackPower);

enum DevilCommandType : INDEX {
  DCT_GRAB_LOWER_WEAPONS = 0,
  DCT_FORCE_NEXT_ACTION = 1,
  DCT_STOP_MOVING = 2,
  DCT_STOP_ATTACKING = 3,
  DCT_JUMP_INTO_PYRAMID = 4,
  DCT_FORCE_ATTACK_RADIUS = 5,
  DCT_DECREASE_ATTACK_RADIUS = 6,
  DCT_TELEPORT_INTO_PYRAMID = 7,
};
VL_DECLARE_ENUM(DevilCommandType);

class VL_API EBrushDestroyedByDevil : public TEntityEvent<EBrushDestroyedByDevil, EVENTCODE(332, 0)> {
public:
  FLOAT3D vDirection = FLOAT3D(0, 1, 0);
};
// Sent by the boss to itself: regenerate by impulse.
class VL_API ERegenerationImpuls : public TEntityEvent<ERegenerationImpuls, EVENTCODE(332, 1)> {};
// A devil marker's order.
class VL_API EDevilCommand : public TEntityEvent<EDevilCommand, EVENTCODE(332, 2)> {
public:
  DevilCommandType dctType = DCT_GRAB_LOWER_WEAPONS;
  CEntityPointer penEntity;
  FLOAT fRadius = 0.0f;
  FLOAT3D vCenter = FLOAT3D(0, 1, 0);
};

class CDevilMarker;

class VL_API CDevil : public CEnemyBase {
  VL_ENTITY_CLASS(CDevil, CEnemyBase, 332)
  static constexpr SLONG CLASS_BASE = 0x14c00;
  static constexpr SLONG CLASS_PROJECTILE = 0x14c01;
  static constexpr SLONG CLASS_EFFECTOR = 0x14c02;
  static constexpr SLONG MODEL_DEVIL = 0x14c0a;
  static constexpr SLONG TEXTURE_DEVIL = 0x14c0b;
  static constexpr SLONG MODEL_LASER = 0x14c14;
  static constexpr SLONG TEXTURE_LASER = 0x14c15;
  static constexpr SLONG MODEL_ROCKETLAUNCHER = 0x14c16;
  static constexpr SLONG TEXTURE_ROCKETLAUNCHER = 0x14c17;
  static constexpr SLONG MODEL_PROJECTILEGUN = 0x14c18;
  static constexpr SLONG TEXTURE_PROJECTILEGUN = 0x14c19;
  static constexpr SLONG MODEL_ELECTRICITYGUN = 0x14c1a;
  static constexpr SLONG TEXTURE_ELECTRICITYGUN = 0x14c1b;
  static constexpr SLONG SOUND_ANGER01 = 0x14c3c;
  static constexpr SLONG SOUND_ANGER02 = 0x14c3d;
  static constexpr SLONG SOUND_ATTACKCLOSE = 0x14c3e;
  static constexpr SLONG SOUND_CELEBRATE01 = 0x14c3f;
  static constexpr SLONG SOUND_DEATH = 0x14c41;
  static constexpr SLONG SOUND_GRAB_WEAPONS_LOWER = 0x14c42;
  static constexpr SLONG SOUND_GRAB_WEAPONS_UPPER = 0x14c43;
  static constexpr SLONG SOUND_GETUP = 0x14c44;
  static constexpr SLONG SOUND_IDLE = 0x14c45;
  static constexpr SLONG SOUND_PUNCH = 0x14c46;
  static constexpr SLONG SOUND_SMASH = 0x14c47;
  static constexpr SLONG SOUND_WALK_LEFT = 0x14c48;
  static constexpr SLONG SOUND_WALK_RIGHT = 0x14c49;
  static constexpr SLONG SOUND_WOUND = 0x14c4a;
  static constexpr SLONG SOUND_ATTACK_BREATH_START = 0x14c4b;
  static constexpr SLONG SOUND_BREATH_PROJECTILE = 0x14c4c;
  static constexpr SLONG SOUND_ATTACK_BREATH_END = 0x14c4d;
  static constexpr SLONG SOUND_HEAL = 0x14c4e;
  static constexpr SLONG SOUND_ROCKETLAUNCHER = 0x14c4f;
  static constexpr SLONG SOUND_LASER = 0x14c50;
  static constexpr SLONG SOUND_LAVABOMB = 0x14c51;
  static constexpr SLONG SOUND_GHOSTBUSTER = 0x14c52;
  static constexpr SLONG SOUND_ATTACK_BREATH = 0x14c53;
  static constexpr SLONG SOUND_ENTER = 0x14c54;
  static constexpr SLONG SOUND_DEATH_PARTICLES = 0x14c55;
  static constexpr SLONG SOUND_DISAPPEAR = 0x14c56;

  // The model's animations, by number.
  static constexpr INDEX ANIM_WAIT_INTRO = 0;
  static constexpr INDEX ANIM_WAIT_HIDDEN = 1;
  static constexpr INDEX ANIM_GETUP = 2;
  static constexpr INDEX ANIM_ANGER01 = 3;
  static constexpr INDEX ANIM_ANGER02 = 4;
  static constexpr INDEX ANIM_CELEBRATE = 5;
  static constexpr INDEX ANIM_PUNCH = 6;
  static constexpr INDEX ANIM_SMASH = 7;
  static constexpr INDEX ANIM_GRAB_WEAPONS_LOWER = 8;
  static constexpr INDEX ANIM_GRAB_WEAPONS_UPPER = 9;
  static constexpr INDEX ANIM_ATTACK_CLOSE = 16;
  static constexpr INDEX ANIM_WALK_START = 20;
  static constexpr INDEX ANIM_WALK = 21;
  static constexpr INDEX ANIM_WALK_STOP = 22;
  static constexpr INDEX ANIM_STAND = 23;
  static constexpr INDEX ANIM_JUMP = 24;
  static constexpr INDEX ANIM_WOUND_START = 25;
  static constexpr INDEX ANIM_WOUND_LOOP = 26;
  static constexpr INDEX ANIM_WOUND_END = 27;
  static constexpr INDEX ANIM_DAMAGE = 26;
  static constexpr INDEX ANIM_REGENERATION = 28;
  static constexpr INDEX ANIM_DEATH = 29;

  // The size of the giant, and the health it starts with: the short intro meets it near its end.
  static constexpr FLOAT STRETCH = 50.0f;
  static constexpr FLOAT HEALTH_FULL = 40000.0f;
  static constexpr FLOAT HEALTH_MP_INTRO = 5000.0f;
  // Commands 6 lower the attack radius by this much while it stays above the floor.
  static constexpr FLOAT RADIUS_DECREASE = 20.0f;
  static constexpr FLOAT RADIUS_DECREASE_FLOOR = 21.0f;
  // A time that never comes: an open span's end, a wait that is not set.
  static constexpr FLOAT TM_NEVER = 3e38f;

  // ---- properties, in table order (the saved state)
  INDEX m_iAdjustedWeapon;
  FLOAT m_fAdjustPitchSpeed;
  FLOAT m_fAdjustHeadingSpeed;
  FLOAT m_fFireTime;
  CAnimObject m_aoLightAnimation;
  CEntityPointer m_penAction;
  INDEX m_iFiredProjectiles;
  INDEX m_iToFireProjectiles;
  FLOAT m_fPauseStretcher;
  FLOAT m_tmLastPause;
  DevilState m_dsDevilState;
  FLOAT m_tmLastAngry;
  CPlacement3D m_plPyramidEntry;
  FLOAT m_tmLoopStart;
  DevilState m_dsPrintedState;
  DevilAttackPower m_dapAttackPower;
  DevilAttackPower m_dapPrintedAttackPower;
  BOOL m_bHasUpperWeapons;
  FLOAT3D m_vElectricitySource;
  FLOAT3D m_vElectricityTarget;
  BOOL m_bRenderElectricity;
  FLOAT m_fAdjustWeaponTime;
  BOOL m_bWasOnceInMainLoop;
  FLOAT m_tmHitBySpaceShipBeam;
  CSoundObject m_soLeft;
  CSoundObject m_soRight;
  FLOAT m_fLastWalkTime;
  FLOAT m_tmFireBreathStart;
  FLOAT m_tmFireBreathStop;
  FLOAT3D m_vFireBreathSource;
  FLOAT3D m_vFireBreathTarget;
  FLOAT m_tmRegenerationStart;
  FLOAT m_tmRegenerationStop;
  FLOAT m_tmNextFXTime;
  INDEX m_iWeaponSoundChannel;
  CSoundObject m_soWeapon0;
  CSoundObject m_soWeapon1;
  CSoundObject m_soWeapon2;
  CSoundObject m_soWeapon3;
  CSoundObject m_soWeapon4;
  INDEX m_iAngryAnim;
  INDEX m_iAngrySound;
  FLOAT m_tmDeathTime;
  INDEX m_iPrintedAnim;
  INDEX m_iPrintedNextAnim;
  DevilState m_dsSavedState;
  CSoundObject m_soDevil1;
  CSoundObject m_soDevil2;
  CSoundObject m_soDevil3;
  CSoundObject m_soDevil4;
  BOOL m_bMPIntro;

  // ---- engine operations and the small virtual operations (DevilMainLoop.cpp)
  void Precache() override;
  BOOL HandleEvent(const CEntityEvent &ee) override;
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;
  void *GetEntityInfo() override;
  CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) override;
  FLOAT GetCrushHealth() override;
  BOOL ForcesCannonballToExplode() override;
  void StandingAnim() override;
  void WalkingAnim() override;
  void RunningAnim() override;
  void RotatingAnim() override;
  INDEX AnimForDamage(FLOAT fDamage) override;
  INDEX AnimForDeath() override;
  void IdleSound() override;
  void SightSound() override;
  void WoundSound() override;
  void DeathSound() override;
  FLOAT GetLockRotationSpeed() override;

  // ---- weapons, shots, anger and light (DevilWeapons.cpp); the debug output (DevilDebug.cpp)
  // The weapon attachments of the model; m_iAdjustedWeapon names one of them.
  static constexpr INDEX WEAPON_LASER = 0;
  static constexpr INDEX WEAPON_PROJECTILEGUN = 1;
  static constexpr INDEX WEAPON_ELECTRICITYGUN = 2;
  static constexpr INDEX WEAPON_ROCKETLAUNCHER = 3;
  static constexpr INDEX WEAPON_COUNT = 4;
  // Animations of "Animations\BasicEffects.ani" the light plays: at rest, and while a weapon fires.
  static constexpr INDEX LIGHT_ANIM_REST = 5;
  static constexpr INDEX LIGHT_ANIM_FIRE = 3;

  CLightSource m_lsLightSource;  // not saved: rebuilt after a load

  void Read_t(CTStream *istr) override;
  CLightSource *GetLightSource() override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void AttachLowerWeapons();
  void AttachUpperWeapons();
  void RemoveWeapons();
  FLOAT3D GetWeaponOffset();
  FLOAT3D GetMuzzleRelative();
  FLOAT3D GetMuzzleAbsolute();
  void PlayWeaponSound(SLONG slSound);
  void FireLaser(FLOAT fPrediction, ANGLE aPitch);
  void FireRocket(FLOAT fPrediction);
  void FireLavaBomb();
  void BeginLaserFire();
  void BeginRocketFire();
  void EndLaserFire();
  void EndRocketFire();
  void ChooseAngryAnim();
  CEntity *GetActionMarker();
  void SetupLightSource();
  void PlayLightAnim(INDEX iAnim, ULONG ulFlags);
  // The shared pieces: one set of weapons attached; a straight shot by its row, turned by the angles.
  void AttachWeaponSet(BOOL bUpper);
  void FireStraightShot(INDEX iShot, FLOAT fPrediction, const ANGLE3D &aRotation);
  // The muzzle's attachment, none while that weapon is not attached.
  CAttachmentModelObject *AdjustedAttachment();
  // The debug output's three parts, each switched by its console variable.
  void TraceFight();
  void TraceAnimations();
  void DumpData();

  // ---- the main loop's dispatch (DevilMainLoop.cpp)
  // What the loop does with an event it takes: change fields, call a phase, or jump on.
  void OnBegin(const CEntityEvent &ee);
  void OnTrigger(const CEntityEvent &ee);
  void OnEnvironmentStart(const CEntityEvent &ee);
  void OnHitBySpaceShipBeam(const CEntityEvent &ee);
  void OnReturn(const CEntityEvent &ee);
  void OnRegenerationImpuls(const CEntityEvent &ee);
  void OnDevilCommand(const CEntityEvent &ee);
  void OnDeath(const CEntityEvent &ee);
  // The commands, one each.
  void GrabLowerWeaponsCommand(const EDevilCommand &edc);
  void ForceNextActionCommand(const EDevilCommand &edc);
  void StopMovingCommand(const EDevilCommand &edc);
  void StopAttackingCommand(const EDevilCommand &edc);
  void JumpIntoPyramidCommand(const EDevilCommand &edc);
  void TeleportIntoPyramidCommand(const EDevilCommand &edc);
  void FightAreaCommand(const EDevilCommand &edc);
  // Commands 4 and 7: the entry the marker names, then the procedure.
  void EnterPyramid(const EDevilCommand &edc, SLONG slProcedure);
  // A phase starts above the main loop; what ran above it ends.
  void CallPhase(SLONG slProcedure);
  // HandleEvent's part: commands 5 and 6 change the fight area in every state.
  void ApplyFightAreaCommand(const EDevilCommand &edc);

  // ---- movement, footsteps, regeneration, damage and particles (DevilMovement.cpp)
  void SetSpeedsToDesiredPosition(const FLOAT3D &vPosDelta, FLOAT fPosDist, BOOL bGoingToPlayer) override;
  void PostMoving() override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  void RenderParticles() override;
  void DeathNotify() override;
  // The ground shakes from the boss's place: near its feet, or far and slow to die away.
  void ShakeGroundNear(FLOAT tmStart, FLOAT fPower);
  void ShakeGroundFar(FLOAT tmStart, FLOAT fPower);
  // Range damage at a point in the boss's own axes.
  void StompRangeDamage(const FLOAT3D &vOffset);
  void StopFireBreath();
  void StopRegeneration();
  // The walking enemy's flags in the fight; those of the city walk, on which bodies pass through it.
  void SetNormalPhysics();
  void SetCityPhysics();
  void CheckFootsteps();
  void Regenerate();

  // ---- the state machine, in the order Main runs
  VL_MAIN();
  VL_STATE(WaitBeforeStart, 0x13b);  // 0.1 s: a trigger now is lost
  VL_STATE(ChooseStart, 0x13c);
  VL_STATE(WaitForTrigger, 0x13d);
  VL_STATE(Triggered, 0x13e);
  VL_STATE(Appear, 0x13f);
  VL_STATE(IntroPose, 0x140);
  VL_STATE(MainLoop, 0x141);

  // The phases the main loop calls: the beam's wound and the grab (DevilBeam.cpp), the pyramid's phases
  // and the impulse (DevilPyramid.cpp), the fight as an enemy (DevilArena.cpp).
  VL_STATE(HitBySpaceShipBeam, 0x6b);
  VL_STATE(GrabLowerWeapons, 0x89);
  VL_STATE(JumpIntoPyramid, 0x115);
  VL_STATE(TeleportIntoPyramid, 0x122);
  VL_STATE(RegenerationImpulse, 0x127);
  VL_STATE(BehaveAsEnemy, 0x130);
  VL_STATE(StartPyramidFight, 0x131);
  // The common enemy's states the boss replaces: the fight's (DevilArena.cpp), the wound and the death
  // (DevilPyramid.cpp).
  VL_STATE(PreMainLoop, 0xa8);
  VL_STATE(BeWounded, 0xa9);
  VL_STATE(Hit, 0xac);
  VL_STATE(StompAfterCurrentAnim, 0xad);
  VL_STATE(AwaitStompStart, 0xae);
  VL_STATE(StompLands, 0xaf);
  VL_STATE(StompEnds, 0xb0);
  VL_STATE(InitializeAttack, 0xb5);
  VL_STATE(Fire, 0xb6);
  VL_STATE(StopAttack, 0x12c);
  VL_STATE(CelebrateBeforeStopping, 0x12d);  // no enemy left
  VL_STATE(Death, 0x132);

  // ---- the aim and the five weapon attacks (DevilAttacks.cpp)
  // The attacks' animations: a lower weapon (laser, lava bombs) and an upper one (rockets, electricity)
  // raised and aimed, the lava bomb gun and the electricity gun lowered after; the breath's three.
  static constexpr INDEX ANIM_RAISE_LOWER_WEAPON = 10;
  static constexpr INDEX ANIM_AIM_LOWER_WEAPON = 11;
  static constexpr INDEX ANIM_LOWER_LAVABOMB_GUN = 12;
  static constexpr INDEX ANIM_RAISE_UPPER_WEAPON = 13;
  static constexpr INDEX ANIM_AIM_UPPER_WEAPON = 14;
  static constexpr INDEX ANIM_LOWER_ELECTRICITY_GUN = 15;
  static constexpr INDEX ANIM_BREATH_START = 17;
  static constexpr INDEX ANIM_BREATH = 18;
  static constexpr INDEX ANIM_BREATH_END = 19;
  // Holds the aim on the enemy for the lock-on time, while it stays in front.
  VL_STATE(HoldLockOnEnemy, 0xb7);
  VL_STATE(LockStep, 0xb8);
  VL_STATE(LockWait, 0xb9);
  // Turns the aimed attachment toward the enemy, and back to rest.
  VL_STATE(AdjustWeapon, 0xbc);
  VL_STATE(AdjustStep, 0xbd);
  VL_STATE(AdjustWait, 0xbe);
  VL_STATE(RestoreWeapon, 0xc1);
  VL_STATE(RestoreStep, 0xc2);
  VL_STATE(RestoreWait, 0xc3);
  BOOL TurnStep(FLOAT fSign, SLONG slWait);
  // An attack's row (DevilAttacks.cpp): its motions, its weapon, its volley, and its steps.
  struct AttackRow;
  BOOL AttackStop(const CEntityEvent &ee, const AttackRow &ar);
  BOOL AttackRaise(const CEntityEvent &ee, const AttackRow &ar);
  BOOL AttackGrab(const AttackRow &ar);
  BOOL AttackGrabbed(const CEntityEvent &ee, const AttackRow &ar);
  BOOL AttackAim(const CEntityEvent &ee, const AttackRow &ar);
  BOOL AttackLoop(const AttackRow &ar);
  BOOL AttackSettle(const CEntityEvent &ee, const AttackRow &ar);
  BOOL ShotDone(const AttackRow &ar);
  // The laser's and the rocket's shot: the lock, the pause, the shot.
  BOOL LockedShotLock(const CEntityEvent &ee, const AttackRow &ar);
  BOOL LockedShotPause(const CEntityEvent &ee, const AttackRow &ar);
  void FireLaserShot();
  void FireRocketShot();
  // The breath's opening and closing, and the ray's tick.
  void OpenBreath();
  void CloseBreath();
  void BurnWithRay();
  void StopRay();
  BOOL EnemyTargetPoint(FLOAT3D &vTarget);
  VL_STATE(LaserAttack, 0xc6);
  VL_STATE(LaserStop, 0xc7);
  VL_STATE(LaserRaise, 0xc8);
  VL_STATE(LaserGrab, 0xc9);
  VL_STATE(LaserGrabbed, 0xca);
  VL_STATE(LaserAim, 0xcb);
  VL_STATE(LaserLoop, 0xcc);
  VL_STATE(LaserLock, 0xcd);
  VL_STATE(LaserPause, 0xce);
  VL_STATE(LaserSettle, 0xcf);
  VL_STATE(RocketAttack, 0xd5);
  VL_STATE(RocketStop, 0xd6);
  VL_STATE(RocketRaise, 0xd7);
  VL_STATE(RocketGrab, 0xd8);
  VL_STATE(RocketGrabbed, 0xd9);
  VL_STATE(RocketAim, 0xda);
  VL_STATE(RocketLoop, 0xdb);
  VL_STATE(RocketLock, 0xdc);
  VL_STATE(RocketPause, 0xdd);
  VL_STATE(RocketSettle, 0xde);
  VL_STATE(LavaBombAttack, 0xe4);
  VL_STATE(LavaBombStop, 0xe5);
  VL_STATE(LavaBombRaise, 0xe6);
  VL_STATE(LavaBombGrab, 0xe7);
  VL_STATE(LavaBombGrabbed, 0xe8);
  VL_STATE(LavaBombAim, 0xe9);
  VL_STATE(LavaBombLoop, 0xea);
  VL_STATE(LavaBombLift, 0xeb);
  VL_STATE(LavaBombAfter, 0xec);
  VL_STATE(LavaBombSettle, 0xed);
  VL_STATE(ElectricityAttack, 0xf3);
  VL_STATE(ElectricityStop, 0xf4);
  VL_STATE(ElectricityRaise, 0xf5);
  VL_STATE(ElectricityGrab, 0xf6);
  VL_STATE(ElectricityGrabbed, 0xf7);
  VL_STATE(ElectricityAim, 0xf8);
  VL_STATE(ElectricityLoop, 0xf9);
  VL_STATE(ElectricityLift, 0xfa);
  VL_STATE(ElectricityCharge, 0xfb);
  VL_STATE(ElectricityRay, 0xfc);
  VL_STATE(ElectricityRayWait, 0xfd);
  VL_STATE(ElectricityAfter, 0xfe);
  VL_STATE(ElectricitySettle, 0xff);
  VL_STATE(FireBreathAttack, 0x106);
  VL_STATE(FireBreathStop, 0x107);
  VL_STATE(FireBreathRaise, 0x108);
  VL_STATE(FireBreathGrab, 0x109);
  VL_STATE(FireBreathGrabbed, 0x10a);
  VL_STATE(FireBreathAim, 0x10b);
  VL_STATE(FireBreathLoop, 0x10c);
  VL_STATE(FireBreathShot, 0x10d);
  VL_STATE(FireBreathPause, 0x10e);
  VL_STATE(FireBreathAfter, 0x10f);
  VL_STATE(FireBreathSettle, 0x110);

  // ---- the pyramid's entry, the impulse, the wound and the death (DevilPyramid.cpp)
  VL_STATE(Jumping, 0x116);           // in the air
  VL_STATE(TurnInJump, 0x117);        // to face into the pyramid, a tick at a time
  VL_STATE(JumpTurnTick, 0x118);
  VL_STATE(Land, 0x119);
  VL_STATE(WaitForLanding, 0x11a);
  VL_STATE(AngerAfterJump, 0x11b);
  VL_STATE(GrabAfterJump, 0x11c);
  VL_STATE(AngerAfterTeleport, 0x123);
  VL_STATE(GrabAfterTeleport, 0x124);
  VL_STATE(ImpulseGoesOn, 0x128);     // a tick at a time while it lasts
  VL_STATE(ImpulseTick, 0x129);
  VL_STATE(ImpulseOver, 0x12a);
  VL_STATE(WoundPlays, 0xaa);
  VL_STATE(Falls, 0x133);
  VL_STATE(LiesDead, 0x134);
  VL_STATE(BeforeDisappearing, 0x135);
  VL_STATE(Disappears, 0x136);

  // ---- the waits the phases share (DevilCity.cpp)
  // Lets the current animation play out to two ticks before its end (at least a tick).
  VL_STATE(WaitCurrentAnim, 0x32);
  VL_STATE(MeasureAnimRest, 0x33);
  VL_STATE(WaitForAnimNearEnd, 0x34);
  // From a walk it stops into a stand; then it lets the animation end.
  VL_STATE(StopWalking, 0x39);
  VL_STATE(LetWalkCycleEnd, 0x3a);
  VL_STATE(WaitForWalkStop, 0x3b);
  VL_STATE(LetLastAnimEnd, 0x3c);

  // ---- the walk through the city (DevilCity.cpp): a marker's action after another along the route
  VL_STATE(DestroyCity, 0x0a);
  VL_STATE(DoMarkerAction, 0x0b);
  VL_STATE(CallMarkerAction, 0x0c);
  VL_STATE(IdleAfterAction, 0x0d);
  VL_STATE(WaitForIdleEnd, 0x0e);
  VL_STATE(NextMarker, 0x0f);
  // The actions that take a procedure.
  VL_STATE(WalkToActionMarker, 0x03);
  VL_STATE(LetAnimEndBeforeWalk, 0x04);
  VL_STATE(SetOffToMarker, 0x05);
  VL_STATE(WalkStep, 0x06);
  VL_STATE(WaitForWalkStep, 0x07);
  VL_STATE(Rise, 0x51);
  VL_STATE(GetUp, 0x52);
  VL_STATE(Roar, 0x59);
  VL_STATE(StopWalkingBeforeRoar, 0x5a);
  VL_STATE(WaitForRoarStart, 0x5b);
  VL_STATE(WaitForRoarEnd, 0x5c);
  VL_STATE(HitGround, 0x84);
  VL_STATE(StopWalkingBeforeHit, 0x85);
  VL_STATE(WaitForGroundHit, 0x86);
  // The smash and the punch, one blow over a row each (DevilCity.cpp).
  VL_STATE(Smash, 0x6e);
  VL_STATE(WaitForSmashStop, 0x6f);
  VL_STATE(WaitForSmashStart, 0x70);
  VL_STATE(WaitForSmashSwing, 0x71);
  VL_STATE(WaitForSmashFirstBlow, 0x72);
  VL_STATE(WaitForSmashSecondBlow, 0x73);
  VL_STATE(Punch, 0x79);
  VL_STATE(WaitForPunchStop, 0x7a);
  VL_STATE(WaitForPunchStart, 0x7b);
  VL_STATE(WaitForPunchSwing, 0x7c);
  VL_STATE(WaitForPunchFirstBlow, 0x7d);
  VL_STATE(WaitForPunchSecondBlow, 0x7e);
  struct BlowRow;
  // The blow's steps, each following its row.
  BOOL BlowStart(const BlowRow &br);
  BOOL BlowStopped(const CEntityEvent &ee, const BlowRow &br);
  BOOL BlowStarted(const CEntityEvent &ee, const BlowRow &br);
  BOOL BlowSwing(const CEntityEvent &ee, const BlowRow &br);
  BOOL BlowFirst(const CEntityEvent &ee, const BlowRow &br);
  BOOL BlowSecond(const CEntityEvent &ee, const BlowRow &br);
  // The marker being done, none where the route holds another entity or nothing.
  CDevilMarker *ActionMarker();

  // ---- the beam's wound and the weapon grabs (DevilBeam.cpp)
  // Plays an animation and waits until it is about to end.
  BOOL PlayToItsEnd(INDEX iAnim, SLONG slWait);
  VL_STATE(BeamWoundPlays, 0x6c);      // HitBySpaceShipBeam's wait: notes the hits while the wound plays
  VL_STATE(SpaceShipBeamWound, 0x60);
  VL_STATE(WaitWoundStart, 0x61);
  VL_STATE(HoldWound, 0x62);           // until a tenth of a second without a hit
  VL_STATE(WaitWoundEnd, 0x63);
  // A grab's row (DevilBeam.cpp): the animation, the sound and its voice, the set taken.
  struct GrabRow;
  BOOL ReachForWeapons(const GrabRow &gr, SLONG slAwait);
  BOOL AwaitReach(const CEntityEvent &ee, const GrabRow &gr, SLONG slWait);
  void TakeWeapons(const GrabRow &gr);
  BOOL WalkOnArmed(SLONG slAwait);
  BOOL AwaitWalkArmed(const CEntityEvent &ee);
  VL_STATE(StopBeforeLowerGrab, 0x8a);
  VL_STATE(AwaitLowerReach, 0x8b);
  VL_STATE(LowerGrab, 0x8c);
  VL_STATE(AwaitWalkAfterLowerGrab, 0x8d);
  VL_STATE(GrabAllWeapons, 0x9b);      // entering the pyramid: both sets
  VL_STATE(StopBeforeGrabbingAll, 0x9c);
  VL_STATE(AwaitFirstReach, 0x9d);
  VL_STATE(FirstGrab, 0x9e);
  VL_STATE(AwaitSecondReach, 0x9f);
  VL_STATE(SecondGrab, 0xa0);
  VL_STATE(AwaitWalkAfterGrabbingAll, 0xa1);
  // The fight's two poses: the cheer when no enemy is left, and the stop each weapon attack begins with.
  VL_STATE(Celebrate, 0x54);
  VL_STATE(StopBeforeCelebrating, 0x55);
  VL_STATE(WaitCelebration, 0x56);
  VL_STATE(StopWalkingBeforeAttack, 0x41);
  VL_STATE(EndWalkBeforeAttack, 0x42);
  VL_STATE(StopBeforeAttack, 0x43);
  VL_STATE(EndStandBeforeAttack, 0x44);

  // The numbers of steps its procedures do without stay taken, so that every state keeps its number.
  VL_RESERVED_STATES({0x08, 0x09}, {0x10, 0x31}, {0x35, 0x38}, {0x3d, 0x40}, {0x45, 0x50}, 0x53, {0x57, 0x58},
                     {0x5d, 0x5f}, {0x64, 0x6a}, 0x6d, {0x74, 0x78}, {0x7f, 0x83}, {0x87, 0x88}, {0x8e, 0x9a},
                     {0xa2, 0xa7}, 0xab, {0xb1, 0xb4}, {0xba, 0xbb}, {0xbf, 0xc0}, {0xc4, 0xc5}, {0xd0, 0xd4},
                     {0xdf, 0xe3}, {0xee, 0xf2}, {0x100, 0x105}, {0x111, 0x114}, {0x11d, 0x121}, {0x125, 0x126},
                     0x12b, {0x12e, 0x12f}, {0x137, 0x13a}, 0x142);
};
