#pragma once
// The common enemy: every enemy, special enemy and boss derives from it. A concrete enemy sets its model
// and values in its own Main and jumps to MainLoop. One class in several files, one per concern, each
// named at its methods below; EnemyBase.cpp holds the tables and the record.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/Global.h>
#include <Vorlund/Common/SpawnEvents.h>
#include <Vorlund/Projectiles/Projectile.h>

class CEnemyMarker;
class CTacticsHolder;
class CWatcher;

// How firmly the current enemy is held: a sense gives a soft claim, a touch or a hit a hard one.
enum TargetType : INDEX { TargetNone = 0, TargetSoft = 1, TargetHard = 2 };
VL_DECLARE_ENUM(TargetType);
// What the point the enemy moves to stands for.
enum DestinationType : INDEX { ToEnemy = 0, ToLastSeenPosition = 1, AlongPath = 2, AlongPathEnemyInSight = 3 };
VL_DECLARE_ENUM(DestinationType);

// The enemy passed between water and ground: it thinks again.
class VL_API ERestartAttack : public TEntityEvent<ERestartAttack, EVENTCODE(310, 0)> {};
// Choose the next action: attack, walk the route, idle or go home.
class VL_API EReconsiderBehavior : public TEntityEvent<EReconsiderBehavior, EVENTCODE(310, 1)> {};
// Play a wound whatever the damage taken.
class VL_API EForceWound : public TEntityEvent<EForceWound, EVENTCODE(310, 2)> {};

class VL_API CEnemyBase : public CMovableModelEntity {
  VL_ENTITY_CLASS(CEnemyBase, CMovableModelEntity, 310)
  static constexpr SLONG CLASS_WATCHER = 0x13601;
  static constexpr SLONG CLASS_PROJECTILE = 0x13602;
  static constexpr SLONG CLASS_DEBRIS = 0x13603;
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x13604;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x13605;
  static constexpr SLONG MODEL_FLESH = 0x1360A;
  static constexpr SLONG MODEL_FLESH_APPLE = 0x1360B;
  static constexpr SLONG MODEL_FLESH_BANANA = 0x1360C;
  static constexpr SLONG MODEL_FLESH_BURGER = 0x1360D;
  static constexpr SLONG MODEL_FLESH_LOLLY = 0x1360E;
  static constexpr SLONG MODEL_FLESH_ORANGE = 0x1360F;
  static constexpr SLONG TEXTURE_FLESH_RED = 0x13614;
  static constexpr SLONG TEXTURE_FLESH_GREEN = 0x13615;
  static constexpr SLONG TEXTURE_FLESH_APPLE = 0x13616;
  static constexpr SLONG TEXTURE_FLESH_BANANA = 0x13617;
  static constexpr SLONG TEXTURE_FLESH_BURGER = 0x13618;
  static constexpr SLONG TEXTURE_FLESH_LOLLY = 0x13619;
  static constexpr SLONG TEXTURE_FLESH_ORANGE = 0x1361A;
  static constexpr SLONG MODEL_STONE = 0x1361F;
  static constexpr SLONG TEXTURE_STONE = 0x13620;
  // What SetDesiredMovement set going.
  static constexpr ULONG MF_TRANSLATING = 1;
  static constexpr ULONG MF_ROTATING = 2;
  // Walking into a surface within 60 degrees of head-on: the way's cosine with its normal is below this.
  static constexpr FLOAT HEAD_ON_COSINE = -0.5f;

  // ---- properties, in table order (the saved state)
  CEntityPointer m_penWatcher;
  FLOAT3D m_vStartPosition;     // home: the centre of the attack radius and of patrols
  CEntityPointer m_penEnemy;    // the entity this enemy is after, none while it has none
  TargetType m_ttTarget;
  mutable CTString m_strDescription;  // rewritten by every GetDescription
  CTString m_strName;
  CSoundObject m_soSound;       // idle, sight, wound and death sounds
  FLOAT3D m_vStartDirection;    // kept and copied; nothing reads it
  BOOL m_bOnStartPosition;
  FLOAT m_fFallHeight;
  FLOAT m_fStepHeight;
  FLOAT m_fSenseRange;
  FLOAT m_fViewAngle;           // the full angle, in degrees
  FLOAT m_fWalkSpeed;
  ANGLE m_aWalkRotateSpeed;
  FLOAT m_fAttackRunSpeed;
  ANGLE m_aAttackRotateSpeed;
  FLOAT m_fCloseRunSpeed;
  ANGLE m_aCloseRotateSpeed;
  FLOAT m_fAttackDistance;
  FLOAT m_fCloseDistance;
  FLOAT m_fAttackFireTime;
  FLOAT m_fCloseFireTime;
  FLOAT m_fStopDistance;
  FLOAT m_fIgnoreRange;
  FLOAT m_fLockOnEnemyTime;
  FLOAT m_fBlowUpLimit;
  INDEX m_iDebrisCount;
  FLOAT m_fWoundThreshold;
  FLOAT3D m_vDamageSum;         // the pushes of the current burst of damage
  FLOAT m_tmLastDamage;
  BOOL m_bStoneDebris;
  FLOAT m_fDebrisSize;
  FLOAT m_fMoveTime;
  FLOAT3D m_vDesiredPosition;
  DestinationType m_dtDestination;
  CEntityPointer m_penPathMarker;
  FLOAT3D m_vPlayerSpotted;     // where the current enemy was last seen
  FLOAT m_fMoveFrequency;
  FLOAT m_fMoveSpeed;
  ANGLE m_aRotateSpeed;
  FLOAT m_fLockStartTime;
  FLOAT m_fRangeLast;
  BOOL m_bFadingOut;
  FLOAT m_tmFadeStart;
  FLOAT m_fFadeDuration;
  FLOAT m_fShootTime;
  FLOAT m_fWoundDamageLeft;
  INDEX m_iChargeHitAnim;
  FLOAT m_fChargeHitDamage;
  FLOAT m_fChargeHitAngle;
  FLOAT m_fChargeHitSpeed;
  CEntityPointer m_penSpawner;
  CEntityPointer m_penDeathTarget;
  EventEType m_eetDeathType;
  BOOL m_bTemplate;
  FLOAT m_fAttackRadius;
  COLOR m_colColor;
  BOOL m_bDeaf;
  BOOL m_bBlind;
  FLOAT m_tmGiveUp;
  FLOAT m_tmReflexMin;
  FLOAT m_tmReflexMax;
  FLOAT m_fActivityRange;
  BOOL m_bApplyRandomStretch;
  FLOAT m_fRandomStretchFactor;
  FLOAT m_fStretchMultiplier;
  FLOAT m_fRandomStretch;
  CEntityPointer m_penMarker;
  CEntityPointer m_penMainMusicHolder;
  FLOAT m_tmLastFussTime;
  FLOAT m_iScore;               // a FLOAT, as saves keep it; sent truncated
  FLOAT m_fMaxHealth;
  BOOL m_bBoss;
  FLOAT m_fSpiritStartTime;     // the dissolve of a dead body; 0 while none runs
  FLOAT m_tmSpraySpawned;
  FLOAT m_fSprayDamage;
  CEntityPointer m_penBloodSpray;
  FLOAT m_fMaxDamageAmmount;
  FLOAT3D m_vLastStainPosition;
  SprayParticlesType m_sptSprayType;
  CEntityPointer m_penTacticsHolder;
  BOOL m_bTacticsActive;
  FLOAT m_tmTacticsStart;
  // The tactics' start and variables; a dead enemy has no tactic, and Death reuses four of them for
  // its dust (the accessors below).
  FLOAT3D m_vTacticsStartPosition;
  FLOAT m_fTacticsVar1;
  FLOAT m_fTacticsVar2;
  FLOAT m_fTacticsVar3;
  FLOAT m_fTacticsVar4;
  FLOAT m_fTacticsVar5;
  FLOAT3D &DustStretch() { return m_vTacticsStartPosition; }
  FLOAT &DustFlag() { return m_fTacticsVar3; }   // -1 until the dust has risen, then 1
  FLOAT &DustWait() { return m_fTacticsVar4; }   // after the death; negative: no dust
  FLOAT &DeathStart() { return m_fTacticsVar5; } // the moment of death
  BOOL m_bTacticsStartOnSense;
  COLOR m_colBurning;           // multiplied into the model's light; fire greys it
  BOOL m_bStretchAttachments;
  CEntityPointer m_penPrediction;

  // ---- members outside the property table
  TIME m_tmPredictionTime = 0;  // until when the entity is predicted
  // The tick of the last lock-on that ended in the tick it began, and how many did there; not saved, as
  // no save falls within a tick.
  TIME m_tmInstantLockOnTick = -1;
  INDEX m_ctInstantLockOns = 0;

  // ---- engine operations and the class's data (EnemyBase.cpp)
  void Read_t(CTStream *istr) override;
  void Precache() override;
  void ChecksumForSync(ULONG &ulCRC, INDEX iExtensiveSyncCheck) override;
  void DumpSync_t(CTStream &strm, INDEX iExtensiveSyncCheck) override;
  SLONG GetUsedMemory() override;
  BOOL HandleEvent(const CEntityEvent &ee) override;
  // Taken out of the level's fuss list however it ends (a boss's own death, the level's end).
  void OnEnd() override;
  const CTString &GetName() const override;
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override;
  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;
  void RenderParticles() override;
  CEntity *GetPredictionPair() override;
  void SetPredictionPair(CEntity *penPair) override;
  void SetPredictionTime(TIME tmAdvance) override;
  TIME GetPredictionTime() override;
  void AddDependentsToPrediction() override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;

  // The operations enemies override, in slot order.
  virtual CTString GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath);
  virtual FLOAT GetCrushHealth();
  virtual BOOL CountAsKill();
  virtual BOOL ForcesCannonballToExplode();
  // Every speed, distance and fire time the framework uses is read through here, so that a class can
  // change them while it runs (in the air, under water).
  virtual FLOAT &GetPropA(FLOAT &fProperty);
  virtual FLOAT GetThreatDistance();
  virtual FLOAT3D PlayerDestinationPos();
  virtual const CTFileName &GetComputerMessageName() const;
  virtual void SizeModel();
  virtual FLOAT GetAttackMoveFrequency(FLOAT fEnemyDistance);
  virtual void SetSpeedsToDesiredPosition(const FLOAT3D &vPosDelta, FLOAT fPosDist, BOOL bGoingToPlayer);
  virtual void MovementAnimation(ULONG ulFlags);
  virtual ULONG SetDesiredMovement();
  virtual void StartPathFinding();
  virtual void FindNextPathMarker();
  virtual void ApplyTactics(FLOAT3D &vDesiredPos);
  virtual BOOL CanHitEnemy(CEntity *penTarget, FLOAT fCosAngle);
  virtual BOOL MayMoveToAttack();
  virtual BOOL ShouldBlowUp();
  virtual void BlowUp();
  virtual void LeaveStain(BOOL bGrow);
  virtual void AdjustDifficulty();
  virtual void StandingAnim();
  virtual void StandingAnimFight();
  virtual void WalkingAnim();
  virtual void RunningAnim();
  virtual void RotatingAnim();
  virtual void ChargeAnim();
  virtual INDEX AnimForDamage(FLOAT fDamage);
  virtual void BlowUpNotify();
  virtual INDEX AnimForDeath();
  // The delay after death before dust rises (negative: none), and the dust's stretch.
  virtual FLOAT WaitForDust(FLOAT3D &vStretch);
  virtual void DeathNotify();
  virtual void IdleSound();
  virtual void SightSound();
  virtual void WoundSound();
  virtual void DeathSound();
  virtual FLOAT GetLockRotationSpeed();
  virtual void EnemyPostInit();
  // How many enemies the music holder's tally counts this one for: one that carries another counts
  // that one too.
  virtual INDEX CountsAsEnemies() const { return 1; }

  // The model object and the skeletal model instance, told apart by the render type.
  BOOL HasModelInstance() const;
  FLOAT GetAnimLength(INDEX iAnim);
  FLOAT GetCurrentAnimLength();
  BOOL IsAnimFinished();
  TIME GetPassedTime();
  FLOAT3D &GetModelStretch();
  void StretchModel(const FLOAT3D &vStretch);
  void StretchSingleModel(const FLOAT3D &vStretch);
  COLOR GetModelColor();
  void SetModelColor(COLOR col);
  CWatcher *GetWatcher() const;
  // The body's record; a class that gives none is flesh of 100 kg.
  const EntityInfo &BodyInfo();

  // ---- senses and targeting (EnemySenses.cpp)
  FLOAT3D CalcDelta(CEntity *pen) const;
  FLOAT CalcDist(CEntity *pen) const;
  FLOAT3D CalcPlaneDelta(CEntity *pen) const;
  FLOAT CalcPlaneDist(CEntity *pen) const;
  FLOAT GetFrustumAngle(const FLOAT3D &vDir) const;
  FLOAT GetPlaneFrustumAngle(const FLOAT3D &vDir) const;
  BOOL IsInFrustum(CEntity *pen, FLOAT fCosHalfFrustum) const;
  BOOL IsInPlaneFrustum(CEntity *pen, FLOAT fCosHalfFrustum) const;
  BOOL IsVisible(CEntity *pen);
  BOOL IsVisibleCheckAll(CEntity *pen);
  BOOL SeeEntity(CEntity *pen, FLOAT fCosHalfFrustum);
  BOOL SeeEntityInPlane(CEntity *pen, FLOAT fCosHalfFrustum);
  BOOL CanAttackEnemy(CEntity *penTarget, FLOAT fCosAngle);
  BOOL IsValidForEnemy(CEntity *pen) const;
  void SetTargetNone();
  BOOL SetTargetSoft(CEntity *pen);
  BOOL SetTargetHard(CEntity *pen);
  BOOL SetTargetHardForce(CEntity *pen);
  BOOL TakeTarget(CEntity *pen, TargetType tt);
  void MaybeSwitchToAnotherPlayer();
  BOOL ShouldCeaseAttack();
  BOOL IfTargetCrushed(CEntity *penOther, const FLOAT3D &vDirection);
  // The facing, the negated third column of the rotation.
  FLOAT3D Facing() const;
  // A vector without its part along the gravity.
  FLOAT3D Flattened(const FLOAT3D &v) const;
  // A direction of one unit, or straight ahead in world axes for one too short to tell.
  static FLOAT3D SafelyNormalized(const FLOAT3D &v);

  // ---- damage, wounds, shading, blow-up and stains (EnemyDamage.cpp)
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void BlowUpBase();
  void WoundedNotify(const EDamage &eDamage);
  void SeeNotify();
  void SpawnBloodSpray(FLOAT fDamage, const FLOAT3D &vHitPoint, const FLOAT3D &vDirection);
  // A basic effect of this class's component at the placement.
  CEntity *SpawnEffect(const CPlacement3D &pl, const ESpawnEffect &eSpawn);

  // ---- death, scoring and the fuss list (EnemyDeath.cpp)
  void AddToFuss();
  void RemoveFromFuss();
  // The player the kill goes to: who dealt the last damage, else the current enemy, else the nearest.
  CEntity *FindKiller(const EDeath &eDeath);

  // ---- movement (EnemyMovement.cpp)
  void StopMoving();
  void StopRotating();
  void StopTranslating();
  FLOAT CalcDistanceInPlaneToDestination() const;
  // The route's marker, when it is an enemy marker.
  CEnemyMarker *RouteMarker() const;
  // Where the desired translation takes it, one unit long, in world axes.
  FLOAT3D DesiredDirection() const;
  // The modes without gravity (in the air, in liquid): the thirteen values GetPropA serves, in the order
  // of the property table, and the mode's twins of them in the same order.
  static constexpr size_t ctModeTwins = 13;
  FLOAT &ModeTwin(FLOAT &fProperty, FLOAT *const (&apfTwins)[ctModeTwins]);
  // Straight at the destination in its own frame, never sideways or backward; nowhere left to go, it
  // stands still.
  void TranslateStraightAtDestination();

  // ---- path finding (EnemyPathFinding.cpp)
  // Whether a touch or a drop made path finding take another way.
  BOOL CheckTouchForPathFinding(const ETouch &eTouch);
  BOOL CheckFallForPathFinding(const EWouldFall &eWouldFall);
  // How near the navigation marker headed for counts as there; 0 without one.
  FLOAT PathMarkerRange();
  void HeadForPathMarker(const CEntityPointer &penMarker, const FLOAT3D &vPath);
  BOOL StartPathOnObstacle();

  // ---- tactics (EnemyTactics.cpp)
  void InitializeTactics();
  void StartTacticsNow();
  // The "Tactics Holder", when it is one.
  CTacticsHolder *TacticsHolder() const;
  // The direction turned about the enemy's own vertical axis.
  FLOAT3D TurnedByHeading(const FLOAT3D &vDirection, ANGLE aHeading) const;

  // ---- attacks (EnemyAttack.cpp)
  BOOL WouldNotLeaveAttackRadius();

  // ---- projectiles (EnemyLaunch.cpp): offsets are in the enemy's own frame, angle offsets in the aim's
  CEntity *ShootProjectile(ProjectileType prtType, const FLOAT3D &vOffset, const ANGLE3D &aOffset);
  CEntity *ShootProjectileAt(const FLOAT3D &vTarget, ProjectileType prtType, const FLOAT3D &vOffset, const ANGLE3D &aOffset);
  CEntity *ShootPredictedProjectile(ProjectileType prtType, const FLOAT3D &vPredicted, const FLOAT3D &vOffset,
                                    const ANGLE3D &aOffset);
  // Faces the target from the fire position.
  void PreparePropelledProjectile(CPlacement3D &plProjectile, const FLOAT3D &vTarget, const FLOAT3D &vOffset,
                                  const ANGLE3D &aOffset);
  // Faces the target's direction level, so that the angle offset's pitch is the launch pitch.
  void PrepareFreeFlyingProjectile(CPlacement3D &plProjectile, const FLOAT3D &vTarget, const FLOAT3D &vOffset,
                                   const ANGLE3D &aOffset);
  // The speed that throws a projectile at the pitch onto a target moving with vSpeed, and how far to turn
  // from the target's direction toward where it will be.
  void CalculateAngularLaunchParams(const FLOAT3D &vShooting, FLOAT fShootHeight, const FLOAT3D &vTarget,
                                    const FLOAT3D &vSpeed, ANGLE aPitch, FLOAT &fLaunchSpeed, ANGLE &aRelativeHeading);
  // Where a target moving with vSpeed will be when a straight shot of that speed reaches it.
  FLOAT3D CalculatePredictedPosition(const FLOAT3D &vShooting, const FLOAT3D &vTarget, FLOAT fProjectileSpeed,
                                     const FLOAT3D &vSpeed, FLOAT fLowestY);
  // Creates a projectile of the class's component there and launches it.
  CEntity *LaunchProjectileAt(const CPlacement3D &pl, ProjectileType prtType, FLOAT fStretch);

  // ---- the state machine: each procedure with its steps, in the order they run
  VL_MAIN();
  // Starts a placed enemy (EnemyBehavior.cpp).
  VL_STATE(MainLoop, 0x6f);
  VL_STATE(WaitOneTick, 0x70);
  VL_STATE(SetUpLoop, 0x71);
  VL_STATE(CallPreMainLoop, 0x72);
  VL_STATE(EnterStandardBehavior, 0x73);
  VL_STATE(PreMainLoop, 0x6e);
  // Alternates Active and Inactive, and takes what both leave.
  VL_STATE(StandardBehavior, 0x74);
  VL_STATE(WaitInStandardBehavior, 0x75);
  VL_STATE(AfterStandardBehavior, 0x76);
  // Waits for something to wake it.
  VL_STATE(Inactive, 0x6b);
  VL_STATE(WaitWhileInactive, 0x6c);
  VL_STATE(AfterInactive, 0x6d);
  // Awake: reconsiders after every finished action.
  VL_STATE(Active, 0x68);
  VL_STATE(ReactWhileActive, 0x69);
  VL_STATE(AfterActive, 0x6a);
  // The reflex delay on a new enemy.
  VL_STATE(NewEnemySpotted, 0x25);
  VL_STATE(WaitReflexDelay, 0x26);
  VL_STATE(ReflexDelayOver, 0x27);
  VL_STATE(ReactToNewEnemy, 0x28);
  // Movement and marker routes (EnemyMovement.cpp).
  VL_STATE(MoveToDestination, 0x03);
  VL_STATE(WaitMoveStep, 0x04);
  VL_STATE(MoveStepDone, 0x05);
  VL_STATE(MoveLoopTest, 0x06);
  VL_STATE(MoveArrived, 0x07);
  VL_STATE(MoveToRandomPatrolPosition, 0x08);
  VL_STATE(CallMoveToPatrolPosition, 0x09);
  VL_STATE(PatrolPositionReached, 0x0a);
  VL_STATE(DoPatrolling, 0x0b);
  VL_STATE(PatrolLoop, 0x0c);
  VL_STATE(WaitPatrolPause, 0x0d);
  VL_STATE(PatrolPauseOver, 0x0e);
  VL_STATE(CallPatrolMove, 0x0f);
  VL_STATE(PatrolMoveDone, 0x10);
  VL_STATE(PatrolLoopEnd, 0x11);
  VL_STATE(BeIdle, 0x12);
  VL_STATE(IdleLoop, 0x13);
  VL_STATE(WaitIdle, 0x14);
  VL_STATE(IdleSoundDue, 0x15);
  VL_STATE(IdleLoopEnd, 0x16);
  VL_STATE(ReturnToStartPosition, 0x17);
  VL_STATE(MoveThroughMarkers, 0x18);
  VL_STATE(RouteLoop, 0x19);
  VL_STATE(CallMoveToMarker, 0x1a);
  VL_STATE(ArrivedAtMarker, 0x1b);
  VL_STATE(CallPatrolAtMarker, 0x1c);
  VL_STATE(PatrolAtMarkerDone, 0x1d);
  VL_STATE(MarkerWaitTest, 0x1e);
  VL_STATE(WaitAtMarker, 0x1f);
  VL_STATE(MarkerWaitOver, 0x20);
  VL_STATE(WaitBeforeNextMarker, 0x21);
  VL_STATE(NextMarker, 0x22);
  VL_STATE(RouteLoopEnd, 0x23);
  VL_STATE(RouteEnded, 0x24);
  // Attacks (EnemyAttack.cpp).
  VL_STATE(AttackEnemy, 0x2b);
  VL_STATE(CallInitializeAttack, 0x2c);
  VL_STATE(AttackInitialized, 0x2d);
  VL_STATE(CallPerformAttack, 0x2e);
  VL_STATE(AttackPeriodDone, 0x2f);
  VL_STATE(AttackLoopTest, 0x30);
  VL_STATE(LeaveAttackLoop, 0x31);
  VL_STATE(CallStopAttack, 0x32);
  VL_STATE(ReturnFromAttack, 0x33);
  VL_STATE(InitializeAttack, 0x2a);
  VL_STATE(StopAttack, 0x29);
  VL_STATE(PerformAttack, 0x34);
  VL_STATE(AttackStep, 0x35);
  VL_STATE(AttackStepDone, 0x36);
  VL_STATE(AttackStepTest, 0x37);
  VL_STATE(AfterAttackSteps, 0x38);
  VL_STATE(FireOrHit, 0x39);
  VL_STATE(CallHit, 0x3a);
  VL_STATE(HitDone, 0x3b);
  VL_STATE(CallFire, 0x3c);
  VL_STATE(FireDone, 0x3d);
  VL_STATE(AttackMade, 0x3e);
  VL_STATE(NoAttackPossible, 0x3f);
  VL_STATE(ReturnFromFireOrHit, 0x40);
  VL_STATE(TryRangedAttack, 0x41);
  VL_STATE(Hit, 0x42);
  VL_STATE(Fire, 0x43);
  BOOL HoldsInstantLockOn(TIME tmNow);
  VL_STATE(LockOnEnemy, 0x44);
  VL_STATE(LockOnTurn, 0x45);
  VL_STATE(LockOnTurnDone, 0x46);
  VL_STATE(LockOnTimeTest, 0x47);
  VL_STATE(LockOnDone, 0x48);
  VL_STATE(ChargeHitEnemy, 0x49);
  VL_STATE(ChargeUntilTouch, 0x4a);
  VL_STATE(ChargeAnimEndTest, 0x4b);
  VL_STATE(WaitChargeAnim, 0x4c);
  VL_STATE(ChargeAnimDone, 0x4d);
  VL_STATE(ReturnFromCharge, 0x4e);
  // Wounds (EnemyDamage.cpp).
  VL_STATE(BeWounded, 0x4f);
  VL_STATE(WaitWoundAnim, 0x50);
  VL_STATE(WoundOver, 0x51);
  // Death (EnemyDeath.cpp): Die credits the kill and runs DeathSequence, which calls Death.
  VL_STATE(Die, 0x52);
  VL_STATE(WaitDeathSequence, 0x53);
  VL_STATE(RemoveBody, 0x54);
  VL_STATE(DeathSequence, 0x5f);
  VL_STATE(CallDeath, 0x60);
  VL_STATE(LeaveBodyStain, 0x61);
  VL_STATE(WaitBeforeDissolve, 0x62);
  VL_STATE(StartDissolve, 0x63);
  VL_STATE(WaitFade, 0x64);
  VL_STATE(AfterFade, 0x65);
  VL_STATE(WaitAfterFade, 0x66);
  VL_STATE(DeathSequenceDone, 0x67);
  VL_STATE(Death, 0x55);
  VL_STATE(WaitDeathAnim, 0x56);
  VL_STATE(DeathAnimPlayed, 0x57);
  VL_STATE(StartDustLoop, 0x5e);
  VL_STATE(DustLoopTest, 0x5a);
  VL_STATE(WaitDustTick, 0x58);
  VL_STATE(DustTick, 0x59);
  VL_STATE(DustLoopLeft, 0x5b);
  VL_STATE(DustLoopEnd, 0x5c);
  VL_STATE(DeathDone, 0x5d);
};
