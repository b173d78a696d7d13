#pragma once
// The projectile: the one class behind every propelled or thrown shot of the game, from the player's
// rocket to a boss's guided fireball and the debris an explosion throws. A launcher creates it and hands
// it ELaunchProjectile; it sets itself up by its kind, flies by its moving type, hits, explodes and goes.
// One class in several source files, one per concern, each named at its methods below; Projectile.cpp
// holds the tables and the record.
#include <Vorlund/Common/SpawnEvents.h>

// The kinds. The editor lists them in this order (64 after 60).
enum ProjectileType : INDEX {
  PRT_ROCKET = 0,
  PRT_GRENADE = 1,
  PRT_FLAME = 2,
  PRT_LASER = 3,
  PRT_WALKER_ROCKET = 4,
  PRT_CATMAN = 10,
  PRT_FIRECRACKER = 11,
  PRT_ROCKETMAN = 12,
  PRT_BOMBERMAN = 13,
  PRT_BONEMAN = 14,
  PRT_WOMAN = 15,
  PRT_DRAGONMAN = 16,
  PRT_DRAGONMAN_STRONG = 17,
  PRT_STONEMAN = 18,
  PRT_STONEMAN_BIG = 19,
  PRT_STONEMAN_LARGE = 20,
  PRT_LAVAMAN_BIG_BOMB = 21,
  PRT_LAVAMAN_BOMB = 22,
  PRT_LAVAMAN_STONE = 23,
  PRT_ICEMAN = 27,
  PRT_ICEMAN_BIG = 28,
  PRT_ICEMAN_LARGE = 29,
  PRT_HUANMAN = 41,
  PRT_FISHMAN = 42,
  PRT_MANTAMAN = 43,
  PRT_CYBORG_LASER = 44,
  PRT_CYBORG_BOMB = 45,
  PRT_LAVA_COMET = 50,
  PRT_BEAST = 51,
  PRT_BEAST_BIG = 52,
  PRT_BEAST_DEBRIS = 53,
  PRT_BEAST_BIG_DEBRIS = 54,
  PRT_DEVIL_LASER = 55,
  PRT_DEVIL_ROCKET = 56,
  PRT_DEVIL_GUIDED = 57,
  PRT_GRUNT_SOLDIER_LASER = 60,
  PRT_GUFFY = 61,
  PRT_DEMON_FIREBALL = 62,
  PRT_DEMON_FIREBALL_DEBRIS = 63,
  PRT_GRUNT_COMMANDER_LASER = 64,
  PRT_SHOOTER_DART = 70,
  PRT_SHOOTER_FIREBALL = 71,
  PRT_SHOOTER_FLAME = 72,
  PRT_LARVA_PLASMA = 73,
  PRT_LARVA_TAIL = 74,
  PRT_WIND_BLAST = 75,
  PRT_AFTERBURNER_DEBRIS = 76,
  PRT_METEOR = 77,
  PRT_BEAST_GIANT = 78,
  PRT_BEAST_GIANT_DEBRIS = 79,
};
VL_DECLARE_ENUM(ProjectileType);

// How it flies: which flight procedure Main calls after the set-up.
enum ProjectileMovingType : INDEX {
  PMT_FLY = 0,
  PMT_SLIDE = 1,
  PMT_GUIDED_FLY = 2,
  PMT_GUIDED_FAST_FLY = 3,
  PMT_FLY_REBOUNDING = 4,
  PMT_GUIDED_SLIDE = 5,
  PMT_GUIDED_PE = 6,
};
VL_DECLARE_ENUM(ProjectileMovingType);

// Starts a projectile. Only the kinds whose set-ups say so read the speed and the stretch, and only the
// homing modes the target.
class VL_API ELaunchProjectile : public TEntityEvent<ELaunchProjectile, EVENTCODE(501, 0)> {
public:
  CEntityPointer penLauncher;  // the inflictor of all its damage
  ProjectileType prtType = PRT_ROCKET;
  FLOAT fSpeed = 0.0f;
  FLOAT fStretch = 0.0f;
  CEntityPointer penTarget;
};

// Steps 3 and 4 of every launch: fills the event and hands it to the projectile entity just created.
inline void LaunchProjectile(CEntity &enProjectile, CEntity *penLauncher, ProjectileType prt, FLOAT fSpeed = 0,
                             FLOAT fStretch = 0, CEntity *penTarget = nullptr) {
  ELaunchProjectile eLaunch;
  eLaunch.penLauncher = penLauncher;
  eLaunch.prtType = prt;
  eLaunch.fSpeed = fSpeed;
  eLaunch.fStretch = fStretch;
  eLaunch.penTarget = penTarget;
  enProjectile.Initialize(eLaunch);
}

struct ProjectileSetup;
struct HomingVariant;

class VL_API CProjectile : public CMovableModelEntity {
  VL_ENTITY_CLASS(CProjectile, CMovableModelEntity, 501)

  // Components, by number n of the table: ID (501 << 8) + n.
  static constexpr SLONG CLASS_BASIC_EFFECT = 0x1F501;
  static constexpr SLONG CLASS_LIGHT = 0x1F502;
  static constexpr SLONG CLASS_PROJECTILE = 0x1F503;
  static constexpr SLONG CLASS_BLOOD_SPRAY = 0x1F504;
  static constexpr SLONG CLASS_FLAME = 0x1F510;
  static constexpr SLONG SOUND_ROCKET_FLY = 0x1F508;
  static constexpr SLONG SOUND_PROJECTILE_FLY = 0x1F509;
  static constexpr SLONG SOUND_GRENADE_BOUNCE = 0x1F50C;
  static constexpr SLONG SOUND_PROJECTILE_FLY_MP = 0x1F598;
  static constexpr SLONG SOUND_LARVA_SQUEAK = 0x1F5B2;
  static constexpr SLONG SOUND_METEOR_BLAST = 0x1F5B9;
  static constexpr SLONG MODEL_ROCKET = 0x1F505;
  static constexpr SLONG TEXTURE_ROCKET = 0x1F506;
  static constexpr SLONG MODEL_GRENADE = 0x1F50A;
  static constexpr SLONG TEXTURE_GRENADE = 0x1F50B;
  static constexpr SLONG MODEL_FLAME = 0x1F50F;  // the flame's invisible carrier
  static constexpr SLONG MODEL_LASER = 0x1F532;
  static constexpr SLONG TEXTURE_LASER = 0x1F533;
  static constexpr SLONG TEXTURE_LASER_BLUE = 0x1F534;
  static constexpr SLONG MODEL_CATMAN = 0x1F514;
  static constexpr SLONG TEXTURE_CATMAN = 0x1F515;
  static constexpr SLONG MODEL_FIRECRACKER = 0x1F51E;
  static constexpr SLONG TEXTURE_FIRECRACKER = 0x1F51F;
  static constexpr SLONG MODEL_BLADE = 0x1F520;
  static constexpr SLONG TEXTURE_BLADE = 0x1F521;
  static constexpr SLONG MODEL_BLADE_TRAIL = 0x1F522;
  static constexpr SLONG TEXTURE_BLADE_TRAIL = 0x1F523;
  static constexpr SLONG MODEL_BOMB = 0x1F524;
  static constexpr SLONG TEXTURE_BOMB = 0x1F525;
  static constexpr SLONG MODEL_LAVA_DEBRIS = 0x1F528;
  static constexpr SLONG TEXTURE_LAVA_DEBRIS = 0x1F529;
  static constexpr SLONG MODEL_LAVA_DEBRIS_FLARE = 0x1F52A;
  static constexpr SLONG TEXTURE_LAVA_DEBRIS_FLARE = 0x1F52B;
  static constexpr SLONG MODEL_BONEMAN = 0x1F53C;
  static constexpr SLONG TEXTURE_BONEMAN = 0x1F53D;
  static constexpr SLONG MODEL_WOMAN = 0x1F541;
  static constexpr SLONG TEXTURE_WOMAN = 0x1F542;
  static constexpr SLONG MODEL_DRAGONMAN = 0x1F546;
  static constexpr SLONG TEXTURE_DRAGONMAN_WEAK = 0x1F547;
  static constexpr SLONG TEXTURE_DRAGONMAN_STRONG = 0x1F548;
  static constexpr SLONG MODEL_STONE = 0x1F550;
  static constexpr SLONG MODEL_ICE_PYRAMID = 0x1F551;
  static constexpr SLONG MODEL_ICE_PYRAMID_FLARE = 0x1F552;
  static constexpr SLONG MODEL_LAVA_BOMB = 0x1F553;
  static constexpr SLONG MODEL_LAVA_BOMB_FLARE = 0x1F554;
  static constexpr SLONG MODEL_LAVA_STONE = 0x1F555;
  static constexpr SLONG MODEL_LAVA_STONE_FLARE = 0x1F556;
  static constexpr SLONG TEXTURE_STONE = 0x1F55A;
  static constexpr SLONG TEXTURE_ICE_PYRAMID = 0x1F55B;
  static constexpr SLONG TEXTURE_LAVA_BOMB = 0x1F55D;
  static constexpr SLONG TEXTURE_LAVA_BOMB_FLARE = 0x1F55E;
  static constexpr SLONG TEXTURE_LAVA_STONE = 0x1F55F;
  static constexpr SLONG TEXTURE_LAVA_STONE_FLARE = 0x1F560;  // the same file as the bomb's flare
  static constexpr SLONG MODEL_HUANMAN = 0x1F569;
  static constexpr SLONG TEXTURE_HUANMAN = 0x1F56A;
  static constexpr SLONG MODEL_HUANMAN_FLARE = 0x1F56B;
  static constexpr SLONG TEXTURE_HUANMAN_FLARE = 0x1F56C;
  static constexpr SLONG MODEL_FISHMAN = 0x1F56E;
  static constexpr SLONG TEXTURE_FISHMAN = 0x1F56F;
  static constexpr SLONG MODEL_MANTAMAN = 0x1F578;
  static constexpr SLONG TEXTURE_MANTAMAN = 0x1F579;
  static constexpr SLONG MODEL_CYBORG_LASER = 0x1F582;
  static constexpr SLONG TEXTURE_CYBORG_LASER = 0x1F584;
  static constexpr SLONG MODEL_CYBORG_BOMB = 0x1F585;
  static constexpr SLONG TEXTURE_CYBORG_BOMB = 0x1F586;
  static constexpr SLONG MODEL_GRUNT_LASER = 0x1F587;
  static constexpr SLONG TEXTURE_GRUNT_LASER_SOLDIER = 0x1F588;
  static constexpr SLONG TEXTURE_GRUNT_LASER_COMMANDER = 0x1F589;
  static constexpr SLONG MODEL_BEAST = 0x1F58C;
  static constexpr SLONG TEXTURE_BEAST = 0x1F58D;
  static constexpr SLONG TEXTURE_BEAST_BIG = 0x1F58E;
  static constexpr SLONG TEXTURE_BEAST_GIANT = 0x1F58F;
  static constexpr SLONG MODEL_DEMON = 0x1F596;
  static constexpr SLONG TEXTURE_DEMON = 0x1F597;
  static constexpr SLONG MODEL_DART = 0x1F5A0;
  static constexpr SLONG TEXTURE_DART = 0x1F5A1;
  static constexpr SLONG MODEL_GUFFY = 0x1F5AA;
  static constexpr SLONG TEXTURE_GUFFY = 0x1F5AB;
  static constexpr SLONG MODEL_LARVA_PLASMA = 0x1F5AC;
  static constexpr SLONG TEXTURE_LARVA_PLASMA = 0x1F5AD;
  static constexpr SLONG MODEL_LARVA_PLASMA_GUN = 0x1F5AE;
  static constexpr SLONG TEXTURE_LARVA_PLASMA_GUN = 0x1F5AF;
  static constexpr SLONG MODEL_LARVA_TAIL = 0x1F5B0;
  static constexpr SLONG TEXTURE_LARVA_TAIL = 0x1F5B1;
  static constexpr SLONG MODEL_WIND_BLAST = 0x1F5B4;
  static constexpr SLONG TEXTURE_WIND_BLAST = 0x1F5B5;
  static constexpr SLONG TEXTURE_REFLECTION_BWRIPLES01 = 0x1F5C8;
  static constexpr SLONG TEXTURE_REFLECTION_BWRIPLES02 = 0x1F5C9;
  static constexpr SLONG TEXTURE_REFLECTION_LIGHTMETAL01 = 0x1F5CA;
  static constexpr SLONG TEXTURE_REFLECTION_LIGHTBLUEMETAL01 = 0x1F5CB;
  static constexpr SLONG TEXTURE_REFLECTION_DARKMETAL = 0x1F5CC;
  static constexpr SLONG TEXTURE_REFLECTION_PURPLE01 = 0x1F5CD;
  static constexpr SLONG TEXTURE_SPECULAR_WEAK = 0x1F5D2;
  static constexpr SLONG TEXTURE_SPECULAR_MEDIUM = 0x1F5D3;
  static constexpr SLONG TEXTURE_SPECULAR_STRONG = 0x1F5D4;
  static constexpr SLONG MODEL_MARKER = 0x1F5DC;  // the afterburner debris' editor model
  static constexpr SLONG TEXTURE_MARKER = 0x1F5DD;

  // ---- properties, in table order (the saved state)
  CEntityPointer m_penLauncher;
  ProjectileType m_prtType;
  ProjectileMovingType m_pmtMovingType;
  // Flame streams: the next newer flame, or the stream's source (weapons or shooter) for the newest.
  CEntityPointer m_penFlameLink;
  CEntityPointer m_penTarget;
  CEntityPointer m_penLastDamaged;  // the entity a flame or a wind blast damaged last
  FLOAT m_fLaunchSpeed;
  FLOAT m_tmIgnoreLauncherUntil;  // a pass through the launcher counts only after this time
  FLOAT m_fFlyTime;
  FLOAT m_tmStartTime;  // when the set-up finished
  FLOAT m_fDirectDamage;
  FLOAT m_fRangeDamage;
  FLOAT m_fDamageHotSpot;
  FLOAT m_fDamageFallOff;
  FLOAT m_fSoundRange;
  BOOL m_bInflictsRangeDamage;
  BOOL m_bLightOn;
  BOOL m_bCanHitSameKind;
  BOOL m_bExplodesWhenKilled;
  FLOAT m_fWaitAfterDeath;  // how long the spent projectile lingers
  FLOAT m_fRotationSpeed;   // homing turn rate, degrees per second
  FLOAT m_fCollisionBoxDelay;
  FLOAT m_fInvisibleTime;
  INDEX m_iRebounds;
  FLOAT m_fStretch;
  CSoundObject m_soFlySound;
  CSoundObject m_soExplosionSound;
  FLOAT m_fGuidedSpeed;
  BOOL m_bPitchSteering;  // fast homing: the target was ahead at the last step
  BOOL m_bFlameLeft;      // a sliding flame has set a brush on fire
  CEntityPointer m_penPredictionPair;

  // ---- outside the property table: rebuilt from it after loading
  CLightSource m_lsLightSource;

  // ---- engine operations (Projectile.cpp)
  void Copy(CEntity &enOther, ULONG ulFlags) override;
  void Read_t(CTStream *istr) override;
  void DumpSync_t(CTStream &strm, INDEX iExtensiveSyncCheck) override;
  CLightSource *GetLightSource() override;
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  CEntity *GetPredictionPair() override;
  void SetPredictionPair(CEntity *penPair) override;
  void PreMoving() override;
  void PostMoving() override;

  // ---- set-ups by kind, light and trails (ProjectileKinds.cpp)
  // The set-up of the current kind, from its rows of the kind tables; the kinds named below add to it.
  void SetupByKind();
  void SetupFromTable(const ProjectileSetup &ps);
  void PlayerGrenade();
  void PlayerFlame();
  void PlayerLaserRay();
  // Strength 1 is the strong projectile; any other value the weak one.
  void DragonmanProjectile(INDEX iStrength);
  // Size 0, 1 or 2; material 0 stone, 1 lava, 2 ice.
  void ElementalRock(INDEX iSize, INDEX iMaterial);
  void LavaManBomb();
  void Meteor();
  // A launcher that is an enemy aims the homing kinds at the one it fights.
  void TakeLaunchersEnemyAsTarget();
  void SetupLightSource(BOOL bLive);
  // Starts the position history of the kind's trail.
  void PrepareTrail();

  // ---- trails and streams drawn every frame (ProjectileRendering.cpp)
  void RenderParticles() override;
  void RenderFlameStream();
  void RenderShooterFlame();
  // The interpolated game time since the set-up.
  FLOAT Age() const;

  // ---- impact and damage (ProjectileImpact.cpp)
  // Explodes, then damages what it hit.
  void ProjectileTouch(CEntityPointer penHit);
  // The explosion's range damage and noise.
  void ProjectileHit();
  void SpawnEffect(const CPlacement3D &plEffect, const ESpawnEffect &eSpawn);
  void BounceSound();
  // The speed that turns through aAngle in tmTime, at most fMaxSpeed either way.
  FLOAT GetRotationSpeed(ANGLE aAngle, ANGLE fMaxSpeed, FLOAT tmTime);
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;

  // ---- explosions by kind (ProjectileExplosions.cpp)
  void ExplodeByKind();
  void PlayerRocketExplosion();
  void PlayerGrenadeExplosion();
  void PlayerLaserWave();
  void BombBlast();
  void LavamanBombExplosion();
  void LavamanBombDebrisExplosion();
  void BeastBurst();
  void LightBurst();
  void DevilRocketExplosion();
  void MeteorExplosion();
  void SplinterSpray();
  void LavaBlast(FLOAT fLightStretch, FLOAT fSprayPower, FLOAT fSpraySize, FLOAT fVelocityFactor);
  // A piece of debris of a kind, thrown from a placement; this projectile is its launcher.
  CEntity *LaunchDebris(const CPlacement3D &pl, ProjectileType prtDebris, FLOAT fSpeed);
  // A spray made the child of its owner and started at a placement.
  void SpawnSpray(const CPlacement3D &pl, CEntity *penOwner, SprayParticlesType spt, FLOAT fPower, FLOAT fSize,
                  const FLOAT3D &vDirection, COLOR col);

  // ---- flight (ProjectileFlight.cpp)
  // The flight procedure of a moving type; 0 for a value that has none.
  static SLONG FlightOf(INDEX pmt);
  // Whether a contact with the other entity counts, by the launcher, kind and twister rules.
  BOOL LauncherFilter(CEntity *penOther) const;
  BOOL KindFilter(CEntity *penOther) const;
  static BOOL TwisterFilter(CEntity *penOther);
  // The overlap test at the start of a flight: TRUE when it hit something and the flight is over.
  BOOL HitOverlapAtStart(BOOL bSkipLauncher);
  // Ends a flight: the timer cancelled, then its last step, which returns EEnd.
  BOOL EndVia(SLONG stEnd);
  BOOL UnguidedWait(const CEntityEvent &ee, SLONG stEnd);
  BOOL SlideTouch(CEntity *penOther);
  void Rebound(const ETouch &eTouch);

  // ---- homing (ProjectileHoming.cpp)
  BOOL HomingStart(const CEntityEvent &ee, const HomingVariant &hv);
  BOOL HomingWait(const CEntityEvent &ee, const HomingVariant &hv);
  BOOL HomingStep(const CEntityEvent &ee, const HomingVariant &hv);

  // ---- the state machine, in the order its states run (ProjectileFlight.cpp, ProjectileHoming.cpp)
  VL_MAIN();
  VL_STATE(CallFlight, 0x23);        // calls the flight of the moving type and waits for its EEnd
  VL_STATE(ProjectileFly, 0x01);
  VL_STATE(FlyUntilHit, 0x02);
  VL_STATE(FlyEnd, 0x03);
  VL_STATE(ProjectileSlide, 0x18);
  VL_STATE(SlideUntilHit, 0x19);
  VL_STATE(SlideEnd, 0x1a);
  VL_STATE(ProjectileFlyRebounding, 0x1b);
  VL_STATE(ReboundUntilHit, 0x1c);
  VL_STATE(ReboundEnd, 0x1d);
  VL_STATE(ProjectileGuidedFly, 0x04);
  VL_STATE(GuidedFlyWait, 0x05);
  VL_STATE(GuidedFlyNextStep, 0x06);
  VL_STATE(GuidedFlySteer, 0x07);
  VL_STATE(GuidedFlyEnd, 0x08);
  VL_STATE(ProjectileGuidedVeryFastFly, 0x09);  // no moving type selects it
  VL_STATE(GuidedVeryFastFlyWait, 0x0a);
  VL_STATE(GuidedVeryFastFlyNextStep, 0x0b);
  VL_STATE(GuidedVeryFastFlySteer, 0x0c);
  VL_STATE(GuidedVeryFastFlyEnd, 0x0d);
  VL_STATE(ProjectileGuidedFastFly, 0x0e);
  VL_STATE(GuidedFastFlyWait, 0x0f);
  VL_STATE(GuidedFastFlyNextStep, 0x10);
  VL_STATE(GuidedFastFlySteer, 0x11);
  VL_STATE(GuidedFastFlyEnd, 0x12);
  VL_STATE(ProjectileGuidedSlide, 0x13);
  VL_STATE(GuidedSlideWait, 0x14);
  VL_STATE(GuidedSlideNextStep, 0x15);
  VL_STATE(GuidedSlideSteer, 0x16);
  VL_STATE(GuidedSlideEnd, 0x17);
  VL_STATE(ProjectileGuidedPE, 0x1e);
  VL_STATE(GuidedPEWait, 0x1f);
  VL_STATE(GuidedPENextStep, 0x20);
  VL_STATE(GuidedPESteer, 0x21);
  VL_STATE(GuidedPEEnd, 0x22);
  VL_STATE(Explode, 0x3c);           // the kind's explosion, then the linger or the end
  VL_STATE(LingerAfterDeath, 0x3e);
};

// The projectile class's precache hook: the shared textures, then what the kind of the user value needs.
VL_API void CProjectile_Precache(CDLLEntityClass *pdec, INDEX iUser);
