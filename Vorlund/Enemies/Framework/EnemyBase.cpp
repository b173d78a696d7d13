/*
 * Registers the common enemy class with the engine and supplies the engine operations and default
 * answers that the enemy classes build on. The property, component and state tables come first,
 * and asserts hold their sizes fixed. The operations after them do the enemy's own share of
 * loading, events, dumping, memory figures and ending, and leave the rest to CMovableModelEntity.
 * Then come the hooks for enemies to override, whose defaults let the attack steps run on a class
 * that changes nothing. The last group hides which kind of model the enemy has: its accessors ask
 * HasModelInstance first, then look for a model object, and settle for a neutral result when there
 * is neither.
 */
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/TacticsHolder.h>
#include <Vorlund/Enemies/Framework/Watcher.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/World/Marker.h>
#include <algorithm>

// The number in each row is the property's own and does not follow the row order: 29 and 31 stand
// before 17, and 133 before 52. Some defaults carry behaviour: m_fRandomStretch of 1 leaves the
// size alone until a factor is drawn, m_fSpiritStartTime of 0 means no dissolve, and
// m_fLockOnEnemyTime of 0 makes a lock-on end in the tick it began, up to the limit
// HoldsInstantLockOn sets. m_iScore is a FLOAT in spite of its prefix.
VL_PROPERTIES(CEnemyBase,
  VL_PROPERTY(ENTITYPTR, 1, m_penWatcher, "", 0, nullptr),
  VL_PROPERTY(FLOAT3D, 2, m_vStartPosition, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(ENTITYPTR, 3, m_penEnemy, "", 0, nullptr),
  VL_PROPERTY_ENUM(TargetType, 4, m_ttTarget, "", 0, TargetNone),
  VL_PROPERTY(STRING, 5, m_strDescription, "", 0, "Enemy base"),
  VL_PROPERTY(STRING, 6, m_strName, "Name", 'N', "Enemy base"),
  VL_PROPERTY(SOUNDOBJECT, 7, m_soSound, "", 0),
  VL_PROPERTY(FLOAT3D, 8, m_vStartDirection, "", 0, FLOAT3D(0, 0, -1)),
  VL_PROPERTY(BOOL, 9, m_bOnStartPosition, "", 0, TRUE),
  VL_PROPERTY(FLOAT, 29, m_fFallHeight, "Fall height", 0, 8.0f),
  VL_PROPERTY(FLOAT, 31, m_fStepHeight, "Step height", 0, -1.0f),
  VL_PROPERTY(RANGE, 17, m_fSenseRange, "Sense Range", 0, 0.0f),
  VL_PROPERTY(FLOAT, 28, m_fViewAngle, "View angle", 'V', 360.0f),
  VL_PROPERTY(FLOAT, 10, m_fWalkSpeed, "", 0, 1.0f),
  VL_PROPERTY(ANGLE, 11, m_aWalkRotateSpeed, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 12, m_fAttackRunSpeed, "", 0, 1.0f),
  VL_PROPERTY(ANGLE, 13, m_aAttackRotateSpeed, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 14, m_fCloseRunSpeed, "", 0, 1.0f),
  VL_PROPERTY(ANGLE, 15, m_aCloseRotateSpeed, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 20, m_fAttackDistance, "", 0, 50.0f),
  VL_PROPERTY(FLOAT, 21, m_fCloseDistance, "", 0, 10.0f),
  VL_PROPERTY(FLOAT, 22, m_fAttackFireTime, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 23, m_fCloseFireTime, "", 0, 1.0f),
  VL_PROPERTY(FLOAT, 24, m_fStopDistance, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 25, m_fIgnoreRange, "", 0, 200.0f),
  VL_PROPERTY(FLOAT, 26, m_fLockOnEnemyTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 40, m_fBlowUpLimit, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 41, m_iDebrisCount, "", 0, 4),
  VL_PROPERTY(FLOAT, 42, m_fWoundThreshold, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 43, m_vDamageSum, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 44, m_tmLastDamage, "", 0, -1000.0f),
  VL_PROPERTY(BOOL, 46, m_bStoneDebris, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 47, m_fDebrisSize, "", 0, 2.0f),
  VL_PROPERTY(FLOAT, 133, m_fMoveTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 52, m_vDesiredPosition, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY_ENUM(DestinationType, 53, m_dtDestination, "", 0, ToEnemy),
  VL_PROPERTY(ENTITYPTR, 59, m_penPathMarker, "", 0, nullptr),
  VL_PROPERTY(FLOAT3D, 18, m_vPlayerSpotted, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 54, m_fMoveFrequency, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 55, m_fMoveSpeed, "", 0, 0.0f),
  VL_PROPERTY(ANGLE, 56, m_aRotateSpeed, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 57, m_fLockStartTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 58, m_fRangeLast, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 130, m_bFadingOut, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 131, m_tmFadeStart, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 132, m_fFadeDuration, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 60, m_fShootTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 61, m_fWoundDamageLeft, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 62, m_iChargeHitAnim, "", 0, 0),
  VL_PROPERTY(FLOAT, 63, m_fChargeHitDamage, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 64, m_fChargeHitAngle, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 65, m_fChargeHitSpeed, "", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 83, m_penSpawner, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 84, m_penDeathTarget, "Death target", 'D', nullptr),
  VL_PROPERTY_ENUM(EventEType, 85, m_eetDeathType, "Death event type", 'F', EET_TRIGGER),
  VL_PROPERTY(BOOL, 86, m_bTemplate, "Template", 0, FALSE),
  VL_PROPERTY(RANGE, 88, m_fAttackRadius, "Radius of attack", 'A', 10000.0f),
  VL_PROPERTY(COLOR, 89, m_colColor, "Color", 'L', 0x00000000),
  VL_PROPERTY(BOOL, 90, m_bDeaf, "Deaf", 0, FALSE),
  VL_PROPERTY(BOOL, 91, m_bBlind, "Blind", 0, FALSE),
  VL_PROPERTY(FLOAT, 92, m_tmGiveUp, "Give up time", 0, 5.0f),
  VL_PROPERTY(FLOAT, 93, m_tmReflexMin, "Reflex Min", 0, 0.0f),
  VL_PROPERTY(FLOAT, 94, m_tmReflexMax, "Reflex Max", 0, 0.0f),
  VL_PROPERTY(FLOAT, 95, m_fActivityRange, "Activity Range", 0, 0.0f),
  VL_PROPERTY(BOOL, 106, m_bApplyRandomStretch, "Apply random stretch", 0, FALSE),
  VL_PROPERTY(FLOAT, 107, m_fRandomStretchFactor, "Random stretch factor", 0, 0.1f),
  VL_PROPERTY(FLOAT, 108, m_fStretchMultiplier, "Stretch multiplier", 0, 1.0f),
  VL_PROPERTY(FLOAT, 109, m_fRandomStretch, "", 0, 1.0f),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 120, m_penMarker, "Marker", 'M', 0xFF0000FFu, 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 140, m_penMainMusicHolder, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 141, m_tmLastFussTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 142, m_iScore, "", 0, -100000.0f),
  VL_PROPERTY(FLOAT, 143, m_fMaxHealth, "", 0, -1.0f),
  VL_PROPERTY(BOOL, 144, m_bBoss, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 145, m_fSpiritStartTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 146, m_tmSpraySpawned, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 147, m_fSprayDamage, "", 0, 0.0f),
  VL_PROPERTY(ENTITYPTR, 148, m_penBloodSpray, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 149, m_fMaxDamageAmmount, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 150, m_vLastStainPosition, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY_ENUM(SprayParticlesType, 151, m_sptSprayType, "", 0, SPT_BLOOD),
  VL_PROPERTY(ENTITYPTR, 160, m_penTacticsHolder, "Tactics Holder", 0, nullptr),
  VL_PROPERTY(BOOL, 161, m_bTacticsActive, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 162, m_tmTacticsStart, "", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 163, m_vTacticsStartPosition, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 165, m_fTacticsVar1, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 166, m_fTacticsVar2, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 167, m_fTacticsVar3, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 168, m_fTacticsVar4, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 169, m_fTacticsVar5, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 170, m_bTacticsStartOnSense, "Tactics start on sense", 0, FALSE),
  VL_PROPERTY(COLOR, 180, m_colBurning, "", 0, 0xFFFFFFFF),
  VL_PROPERTY(BOOL, 181, m_bStretchAttachments, "Stretch attachments", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 255, m_penPrediction, "", 0, nullptr))
VL_COMPONENTS(CEnemyBase,
  VL_COMPONENT(CLASS, CEnemyBase::CLASS_WATCHER, "EFNMClasses\\Watcher.ecl"),
  VL_COMPONENT(CLASS, CEnemyBase::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CEnemyBase::CLASS_DEBRIS, "EFNMClasses\\Debris.ecl"),
  VL_COMPONENT(CLASS, CEnemyBase::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CEnemyBase::CLASS_BLOOD_SPRAY, "EFNMClasses\\BloodSpray.ecl"),
  VL_COMPONENT(MODEL, CEnemyBase::MODEL_FLESH, "EFNMModels\\Effects\\Debris\\Flesh\\Flesh.mdl"),
  VL_COMPONENT(MODEL, CEnemyBase::MODEL_FLESH_APPLE, "EFNMModels\\Effects\\Debris\\Fruits\\Apple.mdl"),
  VL_COMPONENT(MODEL, CEnemyBase::MODEL_FLESH_BANANA, "EFNMModels\\Effects\\Debris\\Fruits\\Banana.mdl"),
  VL_COMPONENT(MODEL, CEnemyBase::MODEL_FLESH_BURGER, "EFNMModels\\Effects\\Debris\\Fruits\\CheeseBurger.mdl"),
  VL_COMPONENT(MODEL, CEnemyBase::MODEL_FLESH_LOLLY, "EFNMModels\\Effects\\Debris\\Fruits\\LollyPop.mdl"),
  VL_COMPONENT(MODEL, CEnemyBase::MODEL_FLESH_ORANGE, "EFNMModels\\Effects\\Debris\\Fruits\\Orange.mdl"),
  VL_COMPONENT(TEXTURE, CEnemyBase::TEXTURE_FLESH_RED, "EFNMModels\\Effects\\Debris\\Flesh\\FleshRed.tex"),
  VL_COMPONENT(TEXTURE, CEnemyBase::TEXTURE_FLESH_GREEN, "EFNMModels\\Effects\\Debris\\Flesh\\FleshGreen.tex"),
  VL_COMPONENT(TEXTURE, CEnemyBase::TEXTURE_FLESH_APPLE, "EFNMModels\\Effects\\Debris\\Fruits\\Apple.tex"),
  VL_COMPONENT(TEXTURE, CEnemyBase::TEXTURE_FLESH_BANANA, "EFNMModels\\Effects\\Debris\\Fruits\\Banana.tex"),
  VL_COMPONENT(TEXTURE, CEnemyBase::TEXTURE_FLESH_BURGER, "EFNMModels\\Effects\\Debris\\Fruits\\CheeseBurger.tex"),
  VL_COMPONENT(TEXTURE, CEnemyBase::TEXTURE_FLESH_LOLLY, "EFNMModels\\Effects\\Debris\\Fruits\\LollyPop.tex"),
  VL_COMPONENT(TEXTURE, CEnemyBase::TEXTURE_FLESH_ORANGE, "EFNMModels\\Effects\\Debris\\Fruits\\Orange.tex"),
  VL_COMPONENT(MODEL, CEnemyBase::MODEL_STONE, "EFNMModels\\Effects\\Debris\\Stone\\Stone.mdl"),
  VL_COMPONENT(TEXTURE, CEnemyBase::TEXTURE_STONE, "EFNMModels\\Effects\\Debris\\Stone\\Stone.tex"))
// One table for the whole class, in the order of the class record: Main, then by ID.
VL_STATES(CEnemyBase,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(MoveToDestination, 0x01360003),
  VL_STEP(WaitMoveStep, 0x01360004),
  VL_STEP(MoveStepDone, 0x01360005),
  VL_STEP(MoveLoopTest, 0x01360006),
  VL_STEP(MoveArrived, 0x01360007),
  VL_PROCEDURE(MoveToRandomPatrolPosition, 0x01360008),
  VL_STEP(CallMoveToPatrolPosition, 0x01360009),
  VL_STEP(PatrolPositionReached, 0x0136000a),
  VL_PROCEDURE(DoPatrolling, 0x0136000b),
  VL_STEP(PatrolLoop, 0x0136000c),
  VL_STEP(WaitPatrolPause, 0x0136000d),
  VL_STEP(PatrolPauseOver, 0x0136000e),
  VL_STEP(CallPatrolMove, 0x0136000f),
  VL_STEP(PatrolMoveDone, 0x01360010),
  VL_STEP(PatrolLoopEnd, 0x01360011),
  VL_PROCEDURE(BeIdle, 0x01360012),
  VL_STEP(IdleLoop, 0x01360013),
  VL_STEP(WaitIdle, 0x01360014),
  VL_STEP(IdleSoundDue, 0x01360015),
  VL_STEP(IdleLoopEnd, 0x01360016),
  VL_PROCEDURE(ReturnToStartPosition, 0x01360017),
  VL_PROCEDURE(MoveThroughMarkers, 0x01360018),
  VL_STEP(RouteLoop, 0x01360019),
  VL_STEP(CallMoveToMarker, 0x0136001a),
  VL_STEP(ArrivedAtMarker, 0x0136001b),
  VL_STEP(CallPatrolAtMarker, 0x0136001c),
  VL_STEP(PatrolAtMarkerDone, 0x0136001d),
  VL_STEP(MarkerWaitTest, 0x0136001e),
  VL_STEP(WaitAtMarker, 0x0136001f),
  VL_STEP(MarkerWaitOver, 0x01360020),
  VL_STEP(WaitBeforeNextMarker, 0x01360021),
  VL_STEP(NextMarker, 0x01360022),
  VL_STEP(RouteLoopEnd, 0x01360023),
  VL_STEP(RouteEnded, 0x01360024),
  VL_PROCEDURE(NewEnemySpotted, 0x01360025),
  VL_STEP(WaitReflexDelay, 0x01360026),
  VL_STEP(ReflexDelayOver, 0x01360027),
  VL_STEP(ReactToNewEnemy, 0x01360028),
  VL_PROCEDURE(StopAttack, 0x01360029),
  VL_PROCEDURE(InitializeAttack, 0x0136002a),
  VL_PROCEDURE(AttackEnemy, 0x0136002b),
  VL_STEP(CallInitializeAttack, 0x0136002c),
  VL_STEP(AttackInitialized, 0x0136002d),
  VL_STEP(CallPerformAttack, 0x0136002e),
  VL_STEP(AttackPeriodDone, 0x0136002f),
  VL_STEP(AttackLoopTest, 0x01360030),
  VL_STEP(LeaveAttackLoop, 0x01360031),
  VL_STEP(CallStopAttack, 0x01360032),
  VL_STEP(ReturnFromAttack, 0x01360033),
  VL_PROCEDURE(PerformAttack, 0x01360034),
  VL_STEP(AttackStep, 0x01360035),
  VL_STEP(AttackStepDone, 0x01360036),
  VL_STEP(AttackStepTest, 0x01360037),
  VL_STEP(AfterAttackSteps, 0x01360038),
  VL_PROCEDURE(FireOrHit, 0x01360039),
  VL_STEP(CallHit, 0x0136003a),
  VL_STEP(HitDone, 0x0136003b),
  VL_STEP(CallFire, 0x0136003c),
  VL_STEP(FireDone, 0x0136003d),
  VL_STEP(AttackMade, 0x0136003e),
  VL_STEP(NoAttackPossible, 0x0136003f),
  VL_STEP(ReturnFromFireOrHit, 0x01360040),
  VL_STEP(TryRangedAttack, 0x01360041),
  VL_PROCEDURE(Hit, 0x01360042),
  VL_PROCEDURE(Fire, 0x01360043),
  VL_PROCEDURE(LockOnEnemy, 0x01360044),
  VL_STEP(LockOnTurn, 0x01360045),
  VL_STEP(LockOnTurnDone, 0x01360046),
  VL_STEP(LockOnTimeTest, 0x01360047),
  VL_STEP(LockOnDone, 0x01360048),
  VL_PROCEDURE(ChargeHitEnemy, 0x01360049),
  VL_STEP(ChargeUntilTouch, 0x0136004a),
  VL_STEP(ChargeAnimEndTest, 0x0136004b),
  VL_STEP(WaitChargeAnim, 0x0136004c),
  VL_STEP(ChargeAnimDone, 0x0136004d),
  VL_STEP(ReturnFromCharge, 0x0136004e),
  VL_PROCEDURE(BeWounded, 0x0136004f),
  VL_STEP(WaitWoundAnim, 0x01360050),
  VL_STEP(WoundOver, 0x01360051),
  VL_PROCEDURE(Die, 0x01360052),
  VL_STEP(WaitDeathSequence, 0x01360053),
  VL_STEP(RemoveBody, 0x01360054),
  VL_PROCEDURE(Death, 0x01360055),
  VL_STEP(WaitDeathAnim, 0x01360056),
  VL_STEP(DeathAnimPlayed, 0x01360057),
  VL_STEP(WaitDustTick, 0x01360058),
  VL_STEP(DustTick, 0x01360059),
  VL_STEP(DustLoopTest, 0x0136005a),
  VL_STEP(DustLoopLeft, 0x0136005b),
  VL_STEP(DustLoopEnd, 0x0136005c),
  VL_STEP(DeathDone, 0x0136005d),
  VL_STEP(StartDustLoop, 0x0136005e),
  VL_PROCEDURE(DeathSequence, 0x0136005f),
  VL_STEP(CallDeath, 0x01360060),
  VL_STEP(LeaveBodyStain, 0x01360061),
  VL_STEP(WaitBeforeDissolve, 0x01360062),
  VL_STEP(StartDissolve, 0x01360063),
  VL_STEP(WaitFade, 0x01360064),
  VL_STEP(AfterFade, 0x01360065),
  VL_STEP(WaitAfterFade, 0x01360066),
  VL_STEP(DeathSequenceDone, 0x01360067),
  VL_PROCEDURE(Active, 0x01360068),
  VL_STEP(ReactWhileActive, 0x01360069),
  VL_STEP(AfterActive, 0x0136006a),
  VL_PROCEDURE(Inactive, 0x0136006b),
  VL_STEP(WaitWhileInactive, 0x0136006c),
  VL_STEP(AfterInactive, 0x0136006d),
  VL_PROCEDURE(PreMainLoop, 0x0136006e),
  VL_PROCEDURE(MainLoop, 0x0136006f),
  VL_STEP(WaitOneTick, 0x01360070),
  VL_STEP(SetUpLoop, 0x01360071),
  VL_STEP(CallPreMainLoop, 0x01360072),
  VL_STEP(EnterStandardBehavior, 0x01360073),
  VL_PROCEDURE(StandardBehavior, 0x01360074),
  VL_STEP(WaitInStandardBehavior, 0x01360075),
  VL_STEP(AfterStandardBehavior, 0x01360076))

namespace {
// The enemies' class init loads the particle textures their death dissolve draws with; its end lets go
// of them.
void EnemyBase_OnInitClass() { InitParticles(); }
// The counterpart of InitParticles; the two are handed to the class record together and have to
// stay a pair.
void EnemyBase_OnEndClass() { CloseParticles(); }
}  // namespace

// C++ wants designated initializers in the order the record declares its members, so the init hook
// has to stay ahead of the end hook.
VL_CLASS_RECORD(CEnemyBase, vl::names::EnemyBase, "", .dec_OnInitClass = &EnemyBase_OnInitClass,
                .dec_OnEndClass = &EnemyBase_OnEndClass)

static_assert(vl_unit_CEnemyBase::ctProperties == 94, "the enemy has 94 properties");
// Five classes, six debris models with seven textures, and the stone's model and texture: 5 + 6 +
// 7 + 2 = 20. A row added to the table stops the build here until the count follows.
static_assert(vl_unit_CEnemyBase::ctComponents == 20, "the enemy has 20 components");
// Main is one; the other IDs run from 0x01360003 to 0x01360076 without a gap, which is 116, so 117
// in all. A step added to the table has to raise this number.
static_assert(vl_unit_CEnemyBase::ctStates == 117, "the enemy has 117 states");

// The texts are empty, as are the names of the properties that use this enum and the next one in
// the table above.
VL_ENUM_DESCRIPTOR(TargetType, {TargetNone, ""}, {TargetSoft, ""}, {TargetHard, ""});
// AttackStep moves between these values. ToEnemy becomes ToLastSeenPosition when the pause is over
// and the enemy is out of sight; arriving there without seeing it starts AlongPath. Seeing the
// enemy turns ToLastSeenPosition and AlongPath back to ToEnemy. On both path values AttackStepTest
// replaces the usual step period by 0.1.
VL_ENUM_DESCRIPTOR(DestinationType, {ToEnemy, ""}, {ToLastSeenPosition, ""}, {AlongPath, ""}, {AlongPathEnemyInSight, ""});

// Instantiated here so that other modules find them exported.
template VL_API void ClearToDefault<ERestartAttack>(ERestartAttack &);
template VL_API void ClearToDefault<EReconsiderBehavior>(EReconsiderBehavior &);
template VL_API void ClearToDefault<EForceWound>(EForceWound &);
template VL_API void ClearToDefault<TargetType>(TargetType &);
template VL_API void ClearToDefault<DestinationType>(DestinationType &);
template VL_API void ClearToDefault<TacticType>(TacticType &);

// ---- engine operations

// The fuss list is not saved: an enemy that was fighting when the game was saved registers again.
void CEnemyBase::Read_t(CTStream *istr) {
  // The base has to read first: m_penMainMusicHolder is one of the saved properties, so it holds
  // the loaded entity only after this call.
  CMovableModelEntity::Read_t(istr);
  if (m_penMainMusicHolder == nullptr) return;
  // The property can point to any entity, so the cast checks the class; one that is no music
  // holder is passed over.
  if (auto *pmh = dynamic_cast<CMusicHolder *>(m_penMainMusicHolder.ep_pen)) pmh->AddFussMaker(this);
}

// Fetches the debris, stains and explosions ahead of use, so that a death in the middle of a fight
// does not have to wait for them. The constants name rows of the component table above, so a new
// resource needs its row there before it is listed here.
void CEnemyBase::Precache() {
  PrecacheModel(MODEL_FLESH);
  PrecacheModel(MODEL_FLESH_APPLE);
  PrecacheModel(MODEL_FLESH_BANANA);
  PrecacheModel(MODEL_FLESH_BURGER);
  PrecacheModel(MODEL_STONE);
  PrecacheTexture(TEXTURE_STONE);
  PrecacheTexture(TEXTURE_FLESH_RED);
  PrecacheTexture(TEXTURE_FLESH_GREEN);
  PrecacheTexture(TEXTURE_FLESH_APPLE);
  PrecacheTexture(TEXTURE_FLESH_BANANA);
  PrecacheTexture(TEXTURE_FLESH_BURGER);
  PrecacheTexture(TEXTURE_FLESH_LOLLY);
  PrecacheTexture(TEXTURE_FLESH_ORANGE);
  // One effect class serves all six kinds and the second argument tells them apart, so each kind
  // takes a call of its own.
  for (BasicEffectType bet : {BEF_BLOODSPILL, BEF_BLOODSTAIN, BEF_BLOODSTAINGROW, BEF_BLOODEXPLODE, BEF_BOMB,
                              BEF_EXPLOSIONSTAIN}) {
    PrecacheClass(CLASS_BASIC_EFFECT, bet);
  }
  PrecacheClass(CLASS_DEBRIS, -1);
}

// Adds nothing of the enemy's own to the checksum. The current target appears only in the dump
// below, which is the place to compare it when two machines disagree.
void CEnemyBase::ChecksumForSync(ULONG &ulCRC, INDEX iExtensiveSyncCheck) {
  CMovableModelEntity::ChecksumForSync(ulCRC, iExtensiveSyncCheck);
}

void CEnemyBase::DumpSync_t(CTStream &strm, INDEX iExtensiveSyncCheck) {
  CMovableModelEntity::DumpSync_t(strm, iExtensiveSyncCheck);
  strm.FPrintF_t("enemy: ");
  // The ID is written and not the pointer, because addresses differ from one machine to another
  // and would make equal states look different.
  if (m_penEnemy != nullptr) strm.FPrintF_t("id: %08X\n", (unsigned)m_penEnemy->en_ulID);
  else strm.FPrintF_t("none\n");
}

// An estimate: the base's figure, the present lengths of two texts and a flat amount.
// GetDescription rewrites m_strDescription, so the figure can change after a call to it.
SLONG CEnemyBase::GetUsedMemory() {
  return CMovableModelEntity::GetUsedMemory() + m_strDescription.Length() + m_strName.Length() + 680;
}

// A crushing enemy breaks the scenery it walks into; the state machine sees the touch either way.
BOOL CEnemyBase::HandleEvent(const CEntityEvent &ee) {
  // GetCrushHealth doubles as the switch: the base answers 0, so only a class that overrides it
  // breaks anything. This runs before the event is passed on below, so the scenery has taken its
  // damage by the time a step such as AttackStep looks at the same touch.
  if (ee.Is<ETouch>() && GetCrushHealth() != 0) {
    const ETouch &eTouch = ee.As<ETouch>();
    CEntity *penOther = eTouch.penOther.ep_pen;
    // Only these three kinds of scenery are hit here; players and other enemies that are touched
    // take no damage from this branch.
    if (penOther != nullptr && (penOther->IsOfClass(vl::names::ModelHolder2) || penOther->IsOfClass(vl::names::MovingBrush) ||
                                penOther->IsOfClass(vl::names::DestroyableArchitecture))) {
      // The crush health is the amount of damage. The direction is the reverse of the touched
      // plane's normal, so the blow goes into the surface and not back toward the enemy.
      InflictDirectDamage(penOther, this, DMT_EXPLOSION, GetCrushHealth(), penOther->GetPlacement().pl_PositionVector,
                          -eTouch.plCollision.Normal());
    }
  }
  return CMovableModelEntity::HandleEvent(ee);
}

// The enemy leaves the fuss while it is still whole, before the base ends it, so that the music
// does not go on counting an enemy that is gone.
void CEnemyBase::OnEnd() {
  RemoveFromFuss();
  CMovableModelEntity::OnEnd();
}

const CTString &CEnemyBase::GetName() const { return m_strName; }

const CTString &CEnemyBase::GetDescription() const {
  m_strDescription.PrintF("-><none>");
  if (m_penMarker != nullptr) m_strDescription.PrintF("->%s", m_penMarker->GetName().c_str());
  return m_strDescription;
}

BOOL CEnemyBase::IsTargetable() const { return TRUE; }

// The editor links the enemy's route through "Marker".
BOOL CEnemyBase::MovesByTargetedRoute(CTString &strTargetProperty) const {
  // "Marker" has to equal the name given to m_penMarker in the property table; renaming one
  // without the other would cut the link.
  return CMarker::TargetedRoute(strTargetProperty, "Marker");
}

// Passes the class file of the marker to drop along with the property name, which has to match the
// table just as in MovesByTargetedRoute.
BOOL CEnemyBase::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const {
  return CMarker::TargetedRoute(fnmMarkerClass, strTargetProperty, "Classes\\EnemyMarker.ecl", "Marker");
}

// A dead body dissolves in particles while its model still shows.
void CEnemyBase::RenderParticles() {
  const RenderType rt = GetRenderType();
  // A start time of 0 stands for no dissolve. The render type test keeps the particles off an
  // enemy that shows only its editor model or nothing.
  if ((rt == RT_MODEL || rt == RT_SKAMODEL) && m_fSpiritStartTime != 0) Particles_Death(this, m_fSpiritStartTime);
}

CEntity *CEnemyBase::GetPredictionPair() { return m_penPrediction.ep_pen; }
void CEnemyBase::SetPredictionPair(CEntity *penPair) { m_penPrediction = penPair; }
// Kept as a point in time, not as a span: an advance of 0.2 set at tick 10.0 gives 10.2, however
// late it is read. The property table has no row for it.
void CEnemyBase::SetPredictionTime(TIME tmAdvance) { m_tmPredictionTime = _pTimer->CurrentTick() + tmAdvance; }
TIME CEnemyBase::GetPredictionTime() { return m_tmPredictionTime; }

// The spray and the watcher are entities of their own that the enemy works with, so they have to
// be predicted along with it. Either may be missing.
void CEnemyBase::AddDependentsToPrediction() {
  if (m_penBloodSpray != nullptr) m_penBloodSpray->AddToPrediction();
  if (m_penWatcher != nullptr) m_penWatcher->AddToPrediction();
}

// A template stands for no enemy of its own.
BOOL CEnemyBase::FillEntityStatistics(CEntityStatistics *pes) {
  pes->es_strName = GetClass()->dec_strName;
  // A template is still reported, with its health and score, but with a count of 0 it does not
  // raise the number of enemies.
  pes->es_ctCount = m_bTemplate ? 0 : 1;
  pes->es_ctAmmount = 1;
  pes->es_fValue = GetHealth();
  // m_iScore is a float, and converting one beyond the integer range with a plain cast is
  // undefined in C++, hence the helper.
  pes->es_iScore = vl::SaturatedIndex(m_iScore);
  return TRUE;
}

// ---- the operations enemies override

CTString CEnemyBase::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &eDeath) {
  // The enemy's class name fills the first %s and the player's name the second, so a translation
  // has to keep both in this order. The death event is not used; a class that wants a text for
  // each kind of attack overrides this.
  return CTString::Format(TRANS("%s killed %s"), GetClass()->dec_strName, strPlayerName.c_str());
}

// Zero also turns off the crushing in HandleEvent.
FLOAT CEnemyBase::GetCrushHealth() { return 0.0f; }
BOOL CEnemyBase::CountAsKill() { return TRUE; }
BOOL CEnemyBase::ForcesCannonballToExplode() { return FALSE; }
// The attack code reads its distances and fire times through this, so an override can put another
// value in place of the property without touching the loop. It returns a reference, so whatever an
// override hands back has to outlive the call.
FLOAT &CEnemyBase::GetPropA(FLOAT &fProperty) { return fProperty; }
// With the table's defaults this is the larger of 10 and 0, so 10. AttackStep gives it to the
// watcher when it asks for a closer player to turn to.
FLOAT CEnemyBase::GetThreatDistance() { return std::max(GetPropA(m_fCloseDistance), GetPropA(m_fStopDistance)); }
// Needs a current enemy. PerformAttack and LockOnTurn test m_penEnemy before they call it, and a
// new caller has to do the same.
FLOAT3D CEnemyBase::PlayerDestinationPos() { return m_penEnemy->GetPlacement().pl_PositionVector; }

const CTFileName &CEnemyBase::GetComputerMessageName() const {
  // Static, because the caller receives a reference and a local name would be gone by then.
  static const CTFileName fnmNone;
  return fnmNone;
}

// The random factor is drawn once and kept; the multiplication starts from the current stretch, so
// sizing the same model again compounds.
void CEnemyBase::SizeModel() {
  // A copy on purpose: GetModelStretch hands out the model's own vector, and multiplying that in
  // place would change it before the stretch calls below are made.
  FLOAT3D vStretch = GetModelStretch();
  vStretch *= m_fStretchMultiplier;
  if (m_bApplyRandomStretch) {
    m_bApplyRandomStretch = FALSE;
    // m_fRandomStretchFactor is the full width of the range, centred on 1: with 0.1 a draw of 0
    // gives 0.95, a draw of 0.5 gives 1, and a draw near 1 gives almost 1.05.
    m_fRandomStretch = 1.0f + (FRnd() - 0.5f) * m_fRandomStretchFactor;
  }
  // Applied whether or not a factor was drawn just now: it is 1 if there never was a draw, else
  // the one kept from the first sizing.
  vStretch *= m_fRandomStretch;
  if (m_bStretchAttachments) StretchModel(vStretch);
  else StretchSingleModel(vStretch);
  ModelChangeNotify();
}

// The time between two attack steps: an enemy at exactly the close distance counts as near and
// gets 0.25. AttackStep also builds its arrival distance from it, speed times period times two, so
// a speed of 4 at 0.5 counts as arrived within 4 units. A longer period therefore makes the
// movement coarser as well as rarer.
FLOAT CEnemyBase::GetAttackMoveFrequency(FLOAT fEnemyDistance) {
  return fEnemyDistance > GetPropA(m_fCloseDistance) ? 0.5f : 0.25f;
}

void CEnemyBase::StandingAnim() {}
// An enemy with a single stance needs to override only StandingAnim.
void CEnemyBase::StandingAnimFight() { StandingAnim(); }
void CEnemyBase::WalkingAnim() {}
void CEnemyBase::RunningAnim() {}
void CEnemyBase::RotatingAnim() {}
void CEnemyBase::ChargeAnim() {}
INDEX CEnemyBase::AnimForDamage(FLOAT fDamage) { return 0; }
void CEnemyBase::BlowUpNotify() {}
INDEX CEnemyBase::AnimForDeath() { return 0; }
FLOAT CEnemyBase::WaitForDust(FLOAT3D &vStretch) { return -1.0f; }
void CEnemyBase::DeathNotify() {}
void CEnemyBase::IdleSound() {}
void CEnemyBase::SightSound() {}
void CEnemyBase::WoundSound() {}
void CEnemyBase::DeathSound() {}
// LockOnTurn uses this speed while the enemy is outside its cone of 5 degrees and 0 inside it. It
// is far above the default of 10 for turning in an attack, so a lock-on swings round quickly.
FLOAT CEnemyBase::GetLockRotationSpeed() { return 2000.0f; }
void CEnemyBase::EnemyPostInit() {}

// ---- the two kinds of model

BOOL CEnemyBase::HasModelInstance() const {
  // Both halves matter: the render type tells which kind of model is in use, and the pointer test
  // lets the accessors below use the instance without checking it again.
  const RenderType rt = GetRenderType();
  return (rt == RT_SKAMODEL || rt == RT_SKAEDITORMODEL) && en_pmiModelInstance != nullptr;
}

FLOAT CEnemyBase::GetAnimLength(INDEX iAnim) {
  if (HasModelInstance()) return GetModelInstance()->GetAnimLength(iAnim);
  // Without a model the length is 0, so ChargeHitEnemy has no animation time to wait for a touch.
  return GetModelObject() != nullptr ? GetModelObject()->GetAnimLength(iAnim) : 0.0f;
}

FLOAT CEnemyBase::GetCurrentAnimLength() {
  // A model instance gets a fixed length here, whatever it is playing. ChargeAnimEndTest does not
  // come to use it, since IsAnimFinished is already TRUE for an instance.
  if (HasModelInstance()) return 0.5f;
  return GetModelObject() != nullptr ? GetModelObject()->GetCurrentAnimLength() : 0.0f;
}

BOOL CEnemyBase::IsAnimFinished() {
  // Answers finished when there is no model object to ask, so a step that waits for the end of an
  // animation goes on and does not hang.
  if (HasModelInstance() || GetModelObject() == nullptr) return TRUE;
  return GetModelObject()->IsAnimFinished();
}

// Goes with GetCurrentAnimLength: ChargeAnimEndTest waits for the difference, so 0.5 passed of an
// animation of 1.2 leaves 0.7.
TIME CEnemyBase::GetPassedTime() {
  if (HasModelInstance() || GetModelObject() == nullptr) return 0;
  return GetModelObject()->GetPassedTime();
}

// Returns the live vector of the model in use, not a copy, so writing to it changes the model's
// stored stretch without going through StretchModel.
FLOAT3D &CEnemyBase::GetModelStretch() {
  if (HasModelInstance()) return GetModelInstance()->mi_vStretch;
  if (GetModelObject() != nullptr) return GetModelObject()->mo_Stretch;
  // Without any model there is nothing to stretch.
  static FLOAT3D vNone;
  // Set again on each call, because callers can write through the reference and all enemies
  // without a model share this one vector.
  vNone = FLOAT3D(1, 1, 1);
  return vNone;
}

// With neither kind of model the call does nothing, so it may come before a model is set up.
void CEnemyBase::StretchModel(const FLOAT3D &vStretch) {
  if (HasModelInstance()) GetModelInstance()->StretchModel(vStretch);
  else if (GetModelObject() != nullptr) GetModelObject()->StretchModel(vStretch);
}

// SizeModel takes this one unless m_bStretchAttachments is set; the two functions differ only in
// the call they pass on to the model.
void CEnemyBase::StretchSingleModel(const FLOAT3D &vStretch) {
  if (HasModelInstance()) GetModelInstance()->StretchSingleModel(vStretch);
  else if (GetModelObject() != nullptr) GetModelObject()->StretchSingleModel(vStretch);
}

COLOR CEnemyBase::GetModelColor() {
  if (HasModelInstance()) return GetModelInstance()->GetModelColor();
  // All bits set is opaque white, which leaves a colour multiplied by it unchanged.
  return GetModelObject() != nullptr ? GetModelObject()->GetModelColor() : 0xFFFFFFFF;
}

void CEnemyBase::SetModelColor(COLOR col) {
  if (HasModelInstance()) GetModelInstance()->SetModelColor(col);
  else if (GetModelObject() != nullptr) GetModelObject()->SetModelColor(col);
}

// Null both when no watcher is set and when the entity is of another class, so callers have to
// test the result, as AttackStep does.
CWatcher *CEnemyBase::GetWatcher() const { return dynamic_cast<CWatcher *>(m_penWatcher.ep_pen); }

const EntityInfo &CEnemyBase::BodyInfo() {
  // Stands in for an enemy class that gives no information of its own. It is static because it is
  // returned by reference.
  static const EntityInfo eiFlesh = {EIBT_FLESH, 100.0f, {0, 0, 0}, {0, 0, 0}};
  // static_cast checks nothing at run time, so what a class returns from GetEntityInfo has to be
  // an EntityInfo or null.
  const EntityInfo *pei = static_cast<const EntityInfo *>(GetEntityInfo());
  return pei != nullptr ? *pei : eiFlesh;
}
