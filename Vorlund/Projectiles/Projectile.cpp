// The projectile's tables and record, and the engine's hooks: copying, loading, the sync dump, the light,
// the shading of a model that is still hidden, prediction and the two moving hooks.
#include <Vorlund/Projectiles/Projectile.h>

// Binds the projectile class to the engine through its enum names, saved properties, components,
// state numbers and class record, then defines the hooks that act on a live shot. The hooks are
// short: they read fields of the property table and leave the general work to CMovableModelEntity.
// m_tmStartTime is their shared time base, since both the hidden period and the delayed collision
// box are counted from it. m_bLightOn links copying, loading and GetLightSource: the flag is a
// saved property while the light source is not, so the flag decides whether the light is rebuilt
// and handed out. PostMoving can end a flame early by sending an event to the state machine.
VL_ENUM_DESCRIPTOR(ProjectileType,
  {PRT_ROCKET, "Rocket"}, {PRT_GRENADE, "Grenade"}, {PRT_FLAME, "Flame"}, {PRT_LASER, "Laser"},
  {PRT_WALKER_ROCKET, "WalkerRocket"}, {PRT_CATMAN, "Catman"}, {PRT_FIRECRACKER, "Firecracker"},
  {PRT_ROCKETMAN, "Rocketman"}, {PRT_BOMBERMAN, "Bomberman"}, {PRT_BONEMAN, "Boneman"}, {PRT_WOMAN, "Woman"},
  {PRT_DRAGONMAN, "Dragonman"}, {PRT_DRAGONMAN_STRONG, "Dragonman Strong"}, {PRT_STONEMAN, "Stoneman"},
  {PRT_STONEMAN_BIG, "Stoneman Big"}, {PRT_STONEMAN_LARGE, "Stoneman Large"},
  {PRT_LAVAMAN_BIG_BOMB, "Lavaman Big Bomb"}, {PRT_LAVAMAN_BOMB, "Lavaman Bomb"},
  {PRT_LAVAMAN_STONE, "Lavaman Stone"}, {PRT_ICEMAN, "Iceman"}, {PRT_ICEMAN_BIG, "Iceman Big"},
  {PRT_ICEMAN_LARGE, "Iceman Large"}, {PRT_HUANMAN, "Huanman"}, {PRT_FISHMAN, "Fishman"},
  {PRT_MANTAMAN, "Mantaman"}, {PRT_CYBORG_LASER, "Cyborg Laser"}, {PRT_CYBORG_BOMB, "Cyborg Bomb"},
  {PRT_LAVA_COMET, "Lava Comet"}, {PRT_BEAST, "Beast Projectile"}, {PRT_BEAST_BIG, "Beast Big Projectile"},
  {PRT_BEAST_DEBRIS, "Beast Debris"}, {PRT_BEAST_BIG_DEBRIS, "Beast Big Debris"}, {PRT_DEVIL_LASER, "Devil Laser"},
  {PRT_DEVIL_ROCKET, "Devil Rocket"}, {PRT_DEVIL_GUIDED, "Devil Guided Projectile"},
  {PRT_GRUNT_SOLDIER_LASER, "Grunt Soldier Laser"}, {PRT_GRUNT_COMMANDER_LASER, "Grunt Commander Laser"},
  {PRT_GUFFY, "Guffy Projectile"}, {PRT_DEMON_FIREBALL, "Demon Fireball"},
  {PRT_DEMON_FIREBALL_DEBRIS, "Demon Fireball Debris"}, {PRT_SHOOTER_DART, "Shooter Wooden Dart"},
  {PRT_SHOOTER_FIREBALL, "Shooter Fireball"}, {PRT_SHOOTER_FLAME, "Shooter Flame"},
  {PRT_LARVA_PLASMA, "DavidorLarva Plasma"}, {PRT_LARVA_TAIL, "DavidorLarva Tail Projectile"},
  {PRT_WIND_BLAST, "Air Elemental Wind Blast"}, {PRT_AFTERBURNER_DEBRIS, "Afterburner debris"},
  {PRT_METEOR, "Meteor"}, {PRT_BEAST_GIANT, "Beast Giant Projectile"}, {PRT_BEAST_GIANT_DEBRIS, "Beast Giant Debris"});
// One entry for each moving type that FlightOf can be asked about, 0 to 6. The very fast homing
// flight has states in the table below but no value here, so a launch cannot reach it through a
// moving type. A new type needs its enum value, its entry here and a flight procedure, because
// FlightOf gives 0 for a value that has none.
VL_ENUM_DESCRIPTOR(ProjectileMovingType, {PMT_FLY, ""}, {PMT_SLIDE, ""}, {PMT_GUIDED_FLY, ""},
                   {PMT_GUIDED_FAST_FLY, ""}, {PMT_FLY_REBOUNDING, ""}, {PMT_GUIDED_SLIDE, ""}, {PMT_GUIDED_PE, ""});
// Explicit instantiation: the code of ClearToDefault for this type is emitted in this source file
// and carries VL_API, so users of the type elsewhere can link to it.
template VL_API void ClearToDefault<ProjectileType>(ProjectileType &);
template VL_API void ClearToDefault<ProjectileMovingType>(ProjectileMovingType &);
// The launch event is instantiated next to the two enums although it is a class; its members bring
// their own defaults, such as PRT_ROCKET for the kind and 0 for speed and stretch.
template VL_API void ClearToDefault<ELaunchProjectile>(ELaunchProjectile &);

// The saved state. Each row ties a number to a field, and the rows stand in the same order as the
// fields in the class, so a new property has to be added in both places. The numbers have gaps
// (0x06 is followed by 0x0A, 0x23 by 0x32) and must stay unique; renumbering a row would change
// which saved value belongs to which field. m_lsLightSource has no row, which is why Read_t has to
// rebuild it. The stretch starts at 1, not 0, so a kind that never reads the launch event's
// stretch keeps its normal size.
VL_PROPERTIES(CProjectile,
  VL_PROPERTY(ENTITYPTR, 0x01, m_penLauncher, "", 0, nullptr),
  VL_PROPERTY_ENUM(ProjectileType, 0x02, m_prtType, "", 0, PRT_ROCKET),
  VL_PROPERTY_ENUM(ProjectileMovingType, 0x03, m_pmtMovingType, "", 0, PMT_FLY),
  VL_PROPERTY(ENTITYPTR, 0x04, m_penFlameLink, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x05, m_penTarget, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 0x06, m_penLastDamaged, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 0x0A, m_fLaunchSpeed, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0B, m_tmIgnoreLauncherUntil, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0C, m_fFlyTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0D, m_tmStartTime, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0E, m_fDirectDamage, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x0F, m_fRangeDamage, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x10, m_fDamageHotSpot, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x11, m_fDamageFallOff, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x12, m_fSoundRange, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 0x13, m_bInflictsRangeDamage, "", 0, FALSE),
  VL_PROPERTY(BOOL, 0x14, m_bLightOn, "", 0, FALSE),
  VL_PROPERTY(BOOL, 0x15, m_bCanHitSameKind, "", 0, FALSE),
  VL_PROPERTY(BOOL, 0x16, m_bExplodesWhenKilled, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 0x17, m_fWaitAfterDeath, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x18, m_fRotationSpeed, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x19, m_fCollisionBoxDelay, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 0x1A, m_fInvisibleTime, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 0x1B, m_iRebounds, "", 0, 0),
  VL_PROPERTY(FLOAT, 0x1C, m_fStretch, "", 0, 1.0f),
  VL_PROPERTY(SOUNDOBJECT, 0x1E, m_soFlySound, "", 0),
  VL_PROPERTY(SOUNDOBJECT, 0x1F, m_soExplosionSound, "", 0),
  VL_PROPERTY(FLOAT, 0x23, m_fGuidedSpeed, "", 0, 30.0f),
  VL_PROPERTY(BOOL, 0x32, m_bPitchSteering, "", 0, TRUE),
  VL_PROPERTY(BOOL, 0x33, m_bFlameLeft, "", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 0xFF, m_penPredictionPair, "", 0, nullptr))

VL_COMPONENTS(CProjectile,
  VL_COMPONENT(CLASS, CProjectile::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CProjectile::CLASS_LIGHT, "EFNMClasses\\Light.ecl"),
  VL_COMPONENT(CLASS, CProjectile::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CProjectile::CLASS_BLOOD_SPRAY, "EFNMClasses\\BloodSpray.ecl"),
  VL_COMPONENT(CLASS, CProjectile::CLASS_FLAME, "EFNMClasses\\Flame.ecl"),
  VL_COMPONENT(SOUND, CProjectile::SOUND_ROCKET_FLY, "EFNMSounds\\Weapons\\RocketFly.wav"),
  VL_COMPONENT(SOUND, CProjectile::SOUND_PROJECTILE_FLY, "EFNMSounds\\Weapons\\ProjectileFly.wav"),
  VL_COMPONENT(SOUND, CProjectile::SOUND_GRENADE_BOUNCE, "EFNMModels\\Weapons\\GrenadeLauncher\\Sounds\\Bounce.wav"),
  VL_COMPONENT(SOUND, CProjectile::SOUND_PROJECTILE_FLY_MP, "EFNMSoundsMP\\Weapons\\ProjectileFly.wav"),
  VL_COMPONENT(SOUND, CProjectile::SOUND_LARVA_SQUEAK, "EFNMModelsMP\\Enemies\\DavidorLarva\\Sounds\\Squeak.wav"),
  VL_COMPONENT(SOUND, CProjectile::SOUND_METEOR_BLAST, "EFNMSoundsMP\\Weapons\\MeteorBlast.wav"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_ROCKET, "EFNMModels\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_ROCKET, "EFNMModels\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_GRENADE, "EFNMModels\\Weapons\\GrenadeLauncher\\Grenade\\Grenade.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_GRENADE, "EFNMModels\\Weapons\\GrenadeLauncher\\Grenade\\Grenade.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_FLAME, "EFNMModelsMP\\Weapons\\Flamer\\Projectile\\Invisible.mdl"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_LASER, "EFNMModels\\Weapons\\Laser\\Projectile\\LaserProjectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_LASER, "EFNMModels\\Weapons\\Laser\\Projectile\\LaserProjectile.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_LASER_BLUE, "EFNMModels\\Weapons\\Laser\\Projectile\\LaserProjectileBlue.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_CATMAN, "EFNMModels\\Enemies\\Catman\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_CATMAN, "EFNMModels\\Enemies\\Catman\\Projectile\\Projectile.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_FIRECRACKER, "EFNMModels\\Enemies\\Headman\\Projectile\\FireCracker.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_FIRECRACKER, "EFNMModels\\Enemies\\Headman\\Projectile\\Texture.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_BLADE, "EFNMModels\\Enemies\\Headman\\Projectile\\Blade.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_BLADE, "EFNMModels\\Enemies\\Headman\\Projectile\\Blade.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_BLADE_TRAIL, "EFNMModels\\Enemies\\Headman\\Projectile\\FireTrail.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_BLADE_TRAIL, "EFNMModels\\Enemies\\Headman\\Projectile\\FireTrail.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_BOMB, "EFNMModels\\Enemies\\Headman\\Projectile\\Bomb.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_BOMB, "EFNMModels\\Enemies\\Headman\\Projectile\\Bomb.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_LAVA_DEBRIS, "EFNMModels\\Effects\\Debris\\Lava01\\Lava.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_LAVA_DEBRIS, "EFNMModels\\Effects\\Debris\\Lava01\\Lava.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_LAVA_DEBRIS_FLARE, "EFNMModels\\Effects\\Debris\\Lava01\\LavaFlare.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_LAVA_DEBRIS_FLARE, "EFNMModels\\Effects\\Debris\\Lava01\\Flare.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_BONEMAN, "EFNMModels\\Enemies\\Boneman\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_BONEMAN, "EFNMModels\\Enemies\\Boneman\\Projectile\\Projectile.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_WOMAN, "EFNMModels\\Enemies\\Woman\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_WOMAN, "EFNMModels\\Enemies\\Woman\\Projectile\\Projectile.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_DRAGONMAN, "EFNMModels\\Enemies\\Dragonman\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_DRAGONMAN_WEAK, "EFNMModels\\Enemies\\Dragonman\\Projectile\\Projectile1.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_DRAGONMAN_STRONG, "EFNMModels\\Enemies\\Dragonman\\Projectile\\Projectile2.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_STONE, "EFNMModels\\Enemies\\Elementals\\Projectile\\Stone.mdl"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_ICE_PYRAMID, "EFNMModels\\Enemies\\Elementals\\Projectile\\IcePyramid.mdl"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_ICE_PYRAMID_FLARE, "EFNMModels\\Enemies\\Elementals\\Projectile\\IcePyramidFlare.mdl"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_LAVA_BOMB, "EFNMModels\\Enemies\\Elementals\\Projectile\\LavaBomb.mdl"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_LAVA_BOMB_FLARE, "EFNMModels\\Enemies\\Elementals\\Projectile\\LavaBombFlare.mdl"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_LAVA_STONE, "EFNMModels\\Enemies\\Elementals\\Projectile\\LavaStone.mdl"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_LAVA_STONE_FLARE, "EFNMModels\\Enemies\\Elementals\\Projectile\\LavaStoneFlare.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_STONE, "EFNMModels\\Enemies\\Elementals\\Projectile\\Stone.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_ICE_PYRAMID, "EFNMModels\\Enemies\\Elementals\\Projectile\\IcePyramid.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_LAVA_BOMB, "EFNMModels\\Enemies\\Elementals\\Projectile\\LavaBomb.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_LAVA_BOMB_FLARE, "EFNMModels\\Enemies\\Elementals\\Projectile\\LavaBombFlare.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_LAVA_STONE, "EFNMModels\\Enemies\\Elementals\\Projectile\\LavaStone.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_LAVA_STONE_FLARE, "EFNMModels\\Enemies\\Elementals\\Projectile\\LavaBombFlare.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_HUANMAN, "EFNMModels\\Enemies\\Huanman\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_HUANMAN, "EFNMModels\\Enemies\\Huanman\\Projectile\\Projectile.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_HUANMAN_FLARE, "EFNMModels\\Enemies\\Huanman\\Projectile\\Flare.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_HUANMAN_FLARE, "EFNMTextures\\Effects\\Flares\\01\\WhiteRedRing66.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_FISHMAN, "EFNMModels\\Enemies\\Fishman\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_FISHMAN, "EFNMModels\\Enemies\\Fishman\\Projectile\\Water.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_MANTAMAN, "EFNMModels\\Enemies\\Mantaman\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_MANTAMAN, "EFNMModels\\Enemies\\Mantaman\\Projectile\\Water.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_CYBORG_LASER, "EFNMModels\\Weapons\\Laser\\Projectile\\LaserProjectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_CYBORG_LASER, "EFNMModels\\Weapons\\Laser\\Projectile\\LaserProjectileBlue.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_CYBORG_BOMB, "EFNMModels\\Enemies\\Cyborg\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_CYBORG_BOMB, "EFNMModels\\Enemies\\Cyborg\\Projectile\\Projectile.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_GRUNT_LASER, "EFNMModelsMP\\Enemies\\Grunt\\Projectile\\GruntProjectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_GRUNT_LASER_SOLDIER, "EFNMModelsMP\\Enemies\\Grunt\\Projectile\\GruntProjectileSoldier.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_GRUNT_LASER_COMMANDER, "EFNMModelsMP\\Enemies\\Grunt\\Projectile\\GruntProjectileCommander.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_BEAST, "EFNMModels\\Enemies\\Beast\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_BEAST, "EFNMModels\\Enemies\\Beast\\Projectile\\Projectile.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_BEAST_BIG, "EFNMModels\\Enemies\\Beast\\Projectile\\ProjectileBig.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_BEAST_GIANT, "EFNMModels\\Enemies\\Beast\\Projectile\\ProjectileGiant.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_DEMON, "EFNMModelsMP\\Enemies\\Demon\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_DEMON, "EFNMModelsMP\\Enemies\\Demon\\Projectile\\Projectile.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_DART, "EFNMModelsMP\\Enemies\\Shooters\\Arrow01.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_DART, "EFNMModelsMP\\Enemies\\Shooters\\Arrow01.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_GUFFY, "EFNMModelsMP\\Enemies\\Guffy\\Projectile\\GuffyProjectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_GUFFY, "EFNMModelsMP\\Enemies\\Guffy\\Projectile\\GuffyProjectile.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_LARVA_PLASMA, "EFNMModelsMP\\Enemies\\DavidorLarva\\Projectile\\Projectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_LARVA_PLASMA, "EFNMModelsMP\\Enemies\\DavidorLarva\\Projectile\\Projectile.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_LARVA_PLASMA_GUN, "EFNMModelsMP\\Enemies\\DavidorLarva\\Weapons\\PlasmaGun.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_LARVA_PLASMA_GUN, "EFNMModelsMP\\Enemies\\DavidorLarva\\Weapons\\PlasmaGun.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_LARVA_TAIL, "EFNMModelsMP\\Enemies\\DavidorLarva\\Projectile\\TailProjectile.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_LARVA_TAIL, "EFNMModelsMP\\Enemies\\DavidorLarva\\Projectile\\TailProjectile.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_WIND_BLAST, "EFNMModelsMP\\Enemies\\AirElemental\\Projectile\\WindBlast.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_WIND_BLAST, "EFNMModelsMP\\Enemies\\AirElemental\\Projectile\\WindBlast.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_REFLECTION_BWRIPLES01, "EFNMModels\\ReflectionTextures\\BWRiples01.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_REFLECTION_BWRIPLES02, "EFNMModels\\ReflectionTextures\\BWRiples02.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_REFLECTION_LIGHTMETAL01, "EFNMModels\\ReflectionTextures\\LightMetal01.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_REFLECTION_LIGHTBLUEMETAL01, "EFNMModels\\ReflectionTextures\\LightBlueMetal01.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_REFLECTION_DARKMETAL, "EFNMModels\\ReflectionTextures\\DarkMetal.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_REFLECTION_PURPLE01, "EFNMModels\\ReflectionTextures\\Purple01.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_SPECULAR_WEAK, "EFNMModels\\SpecularTextures\\Weak.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_SPECULAR_MEDIUM, "EFNMModels\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_SPECULAR_STRONG, "EFNMModels\\SpecularTextures\\Strong.tex"),
  VL_COMPONENT(MODEL, CProjectile::MODEL_MARKER, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CProjectile::TEXTURE_MARKER, "EFNMModels\\Editor\\Vector.tex"))

VL_STATES(CProjectile,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(ProjectileFly, 0x01f50001),
  VL_STEP(FlyUntilHit, 0x01f50002),
  VL_STEP(FlyEnd, 0x01f50003),
  VL_PROCEDURE(ProjectileGuidedFly, 0x01f50004),
  VL_STEP(GuidedFlyWait, 0x01f50005),
  VL_STEP(GuidedFlyNextStep, 0x01f50006),
  VL_STEP(GuidedFlySteer, 0x01f50007),
  VL_STEP(GuidedFlyEnd, 0x01f50008),
  VL_PROCEDURE(ProjectileGuidedVeryFastFly, 0x01f50009),
  VL_STEP(GuidedVeryFastFlyWait, 0x01f5000a),
  VL_STEP(GuidedVeryFastFlyNextStep, 0x01f5000b),
  VL_STEP(GuidedVeryFastFlySteer, 0x01f5000c),
  VL_STEP(GuidedVeryFastFlyEnd, 0x01f5000d),
  VL_PROCEDURE(ProjectileGuidedFastFly, 0x01f5000e),
  VL_STEP(GuidedFastFlyWait, 0x01f5000f),
  VL_STEP(GuidedFastFlyNextStep, 0x01f50010),
  VL_STEP(GuidedFastFlySteer, 0x01f50011),
  VL_STEP(GuidedFastFlyEnd, 0x01f50012),
  VL_PROCEDURE(ProjectileGuidedSlide, 0x01f50013),
  VL_STEP(GuidedSlideWait, 0x01f50014),
  VL_STEP(GuidedSlideNextStep, 0x01f50015),
  VL_STEP(GuidedSlideSteer, 0x01f50016),
  VL_STEP(GuidedSlideEnd, 0x01f50017),
  VL_PROCEDURE(ProjectileSlide, 0x01f50018),
  VL_STEP(SlideUntilHit, 0x01f50019),
  VL_STEP(SlideEnd, 0x01f5001a),
  VL_PROCEDURE(ProjectileFlyRebounding, 0x01f5001b),
  VL_STEP(ReboundUntilHit, 0x01f5001c),
  VL_STEP(ReboundEnd, 0x01f5001d),
  VL_PROCEDURE(ProjectileGuidedPE, 0x01f5001e),
  VL_STEP(GuidedPEWait, 0x01f5001f),
  VL_STEP(GuidedPENextStep, 0x01f50020),
  VL_STEP(GuidedPESteer, 0x01f50021),
  VL_STEP(GuidedPEEnd, 0x01f50022),
  VL_STEP(CallFlight, 0x01f50023),
  VL_STEP(Explode, 0x01f5003c),
  VL_STEP(LingerAfterDeath, 0x01f5003e))

VL_CLASS_RECORD(CProjectile, vl::names::Projectile, "", .dec_OnPrecache = &CProjectile_Precache)

// A prediction copy carries no light of its own.
void CProjectile::Copy(CEntity &enOther, ULONG ulFlags) {
  // The base copy goes first so that the line below has the last word on m_bLightOn; in the other
  // order a flag copied from the source could switch it on again.
  CMovableModelEntity::Copy(enOther, ulFlags);
  // The flag is tested as a bit, so it works together with other copy flags. A lit rocket copied
  // with COPY_PREDICTION gives a copy whose GetLightSource returns null, while the source rocket
  // stays lit; a copy made without that bit is left as the base made it.
  if (ulFlags & COPY_PREDICTION) m_bLightOn = FALSE;
}

// The light is not saved; it is built again from the kind.
void CProjectile::Read_t(CTStream *istr) {
  // The properties have to be in place before the next line: it tests the loaded m_bLightOn, and
  // the light set-up depends on the loaded m_prtType.
  CMovableModelEntity::Read_t(istr);
  // A shot saved without a light skips the build. Its m_lsLightSource is then never handed out,
  // because GetLightSource checks the same flag.
  if (m_bLightOn) SetupLightSource(TRUE);
}

// Appends the kind and the launcher to the base class's text, in a fixed order. The launcher is
// described by id, name, class and position and never by its address, which would differ from one
// process to another and make two dumps of the same state look different.
void CProjectile::DumpSync_t(CTStream &strm, INDEX iExtensiveSyncCheck) {
  CMovableModelEntity::DumpSync_t(strm, iExtensiveSyncCheck);
  // The cast gives the variable argument list the plain int that %d expects. A meteor is written
  // as 77, its enum value.
  strm.FPrintF_t("projectile type: %d\n", (int)m_prtType);
  // No line break here: one of the two branches below finishes the line.
  strm.FPrintF_t("launcher:");
  // The launcher may be null, as it is by default in the property table, so the pointer is fetched
  // once and tested before use.
  CEntity *penLauncher = m_penLauncher.ep_pen;
  if (penLauncher != nullptr) {
    // This is where the launcher stands at the time of the dump, not where it stood when it fired.
    const FLOAT3D &v = penLauncher->GetPlacement().pl_PositionVector;
    // Vector components count from 1. The id is padded to five digits and %g keeps six significant
    // ones, so id 42 at x = 1234.5678 is written as 00042 and 1234.57; position differences
    // smaller than that do not show in the text.
    strm.FPrintF_t("id:%05d '%s'(%s) (%g, %g, %g)\n", (int)penLauncher->en_ulID, penLauncher->GetName().c_str(),
                   penLauncher->GetClassName(), (double)v(1), (double)v(2), (double)v(3));
  } else {
    // Ends the line begun above, so the dump has one launcher line in either case and the text
    // after it stays aligned.
    strm.FPrintF_t("<none>\n");
  }
}

// Returns null for "no light". Copy already clears the flag on a prediction copy; the predictor
// test here also covers a predictor whose flag is switched on later, so that one shot is not lit
// twice.
CLightSource *CProjectile::GetLightSource() {
  // The whole && expression is the condition of the ?:, as && binds tighter. The pointer leads to
  // a member of this projectile, so the caller does not own it and must not keep it beyond the
  // projectile's life.
  return m_bLightOn && !(GetFlags() & ENF_PREDICTOR) ? &m_lsLightSource : nullptr;
}

// Hidden until its invisible time has passed, and in frames drawn before its start.
BOOL CProjectile::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  // Without a model object only the colouring is skipped; the base call below still runs.
  if (CModelObject *pmo = GetModelObject()) {
    // Drawing uses the interpolated time, which can lie before the tick at which the shot started,
    // so even an invisible time of 0 hides those early frames. With a start at 10.0 and an
    // invisible time of 0.5, the model is hidden at 10.25 and shown from exactly 10.5 on, because
    // the comparison is strict.
    const BOOL bHidden = _pTimer->GetLerpedCurrentTick() < (TIME)m_tmStartTime + m_fInvisibleTime;
    // The colour is written on every call, in both cases, so the model reappears without a
    // separate step. It also means that a model colour set elsewhere is overwritten the next time
    // this runs.
    pmo->SetModelColor(bHidden ? 0x00000000 : 0xFFFFFFFF);
  }
  // The base decides the result and the light values as usual; being hidden changes only the model
  // colour.
  return CMovableModelEntity::AdjustShadingParameters(vLightDirection, colLight, colAmbient);
}

// Null until SetPredictionPair has stored a partner, as the property's default is null.
CEntity *CProjectile::GetPredictionPair() { return m_penPredictionPair.ep_pen; }
// Sets this side of the link only; the partner has to be given its own pointer. Passing null
// clears the link.
void CProjectile::SetPredictionPair(CEntity *penPair) { m_penPredictionPair = penPair; }

// The shot grows into its model's second box once it is clear of whoever fired it.
void CProjectile::PreMoving() {
  // A delay of 0 means that no change is pending. This check uses the game tick, not the
  // interpolated time, because collision must not depend on the frame rate. With a start at 10.0
  // and a delay of 0.5, the tick at 10.5 does nothing yet and the first one after it makes the
  // change.
  if (m_fCollisionBoxDelay > 0 && _pTimer->CurrentTick() > (TIME)m_tmStartTime + m_fCollisionBoxDelay) {
    // Box indices count from 0, so 1 is the second box; a kind that sets a delay needs a model
    // that has one.
    ChangeCollisionBoxIndexWhenPossible(1);
    // Clearing the delay makes the request a single one. As the delay is a saved property, a shot
    // loaded afterwards does not ask again.
    m_fCollisionBoxDelay = 0;
  }
  // Called last, so the box request is already made when the base prepares the move.
  CMovableModelEntity::PreMoving();
}

// A flame goes out at once where it is not in the open (water, lava).
void CProjectile::PostMoving() {
  // The base finishes its part of the move first; the content test below comes after it.
  CMovableModelEntity::PostMoving();
  // Only the player's and the shooter's flame go on from here, and all other kinds pass through
  // water or lava unaffected by this hook. A new kind of flame that should go out the same way has
  // to be added to this test.
  if (m_prtType != PRT_FLAME && m_prtType != PRT_SHOOTER_FLAME) return;
  // The index is clamped before the cast, since a negative one turned into size_t would become a
  // huge offset. An index of -1 reads entry 0 and one of 300 reads entry 255, so the table must
  // have at least 256 entries.
  const CContentType &ct = GetWorld()->GetTables().wt_actContents[(size_t)Clamp(en_iDnContent, 0, 255)];
  // Tests one bit, so other flags on the content make no difference. Whatever lacks the open-air
  // flag puts the flame out, not just a fixed list of liquids.
  if (!(ct.ct_ulFlags & CTF_OPENAIR)) {
    // Cleared before the event is sent, so that the end of the flight finds no linger time left.
    // Otherwise the spent flame would stay for the time its kind had set.
    m_fWaitAfterDeath = 0;
    // The hook does not destroy the flame itself. It passes the end to the state machine as an
    // event, so the flight finishes through its own states.
    SendEvent(EEnd());
  }
}
