// Every kind's set-up as the kinds' tables give it, launched in deathmatch at difficulty 0 with a speed of
// 17 and a stretch of 2: flag words, launch, values, fly sound and light; then the numbers the session
// decides, the elemental rocks by size, the precache of each kind and the trail drawn every frame.
#include "ProjectileHarness.h"
#include <Vorlund/Particles/ParticleMath.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/World/LensFlares.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace {

// No propelled kind below flies at 17 on its own account, so a velocity of 17 in a result can only
// have come from the launcher. A row that expects another number, such as the rocket's 30, thereby
// also shows that the kind ignores the speed it was handed.
constexpr FLOAT LAUNCH_SPEED = 17;
// Separate bits, so that a row can or them together: R | L | S | K makes 15. SetsItselfUpByItsKind
// holds R against m_bInflictsRangeDamage, L against m_bLightOn and the presence of a light source,
// S against m_bCanHitSameKind and K against m_bExplodesWhenKilled. A bit left out of a row is a
// claim too: the matching member must then be false.
enum : ULONG { R = 1, L = 2, S = 4, K = 8 };
// A PROPELLED kind keeps its launch velocity as its desired translation as well. A FREE one gets
// the velocity once, in its current translation, and its desired translation must stay zero.
enum Launch : INDEX { PROPELLED, FREE };

// One row of expectations. The rows use designated initialisers, which must follow the order of
// declaration here, so moving a member means reordering every row that names it. A member left out
// takes its default and is still compared, except for the turn rate, which is checked for three
// moving types only.
struct KindCase {
  const char *strName;
  // GoogleTest finds this by argument-dependent lookup when it prints the parameter of a case.
  // Without it the report would show the raw bytes of the struct instead of the kind's name.
  friend void PrintTo(const KindCase &c, std::ostream *os) { *os << c.strName; }
  ProjectileType prt;
  ULONG ulPhysics, ulCollision;
  // The editor-model choice decides between two exact render types, RT_EDITORMODEL and RT_MODEL;
  // the flame, the wind blast and the afterburner debris are the rows that set it.
  BOOL bSeeThrough = FALSE, bEditorModel = FALSE;
  Launch launch = PROPELLED;
  FLOAT3D vLaunch;  // relative to the projectile's orientation
  FLOAT fFlyTime, fDirect, fRange = 0, fHotSpot = 0, fFallOff = 0, fSoundRange = 0;
  ULONG ulFlags = 0;
  FLOAT fWait = 0, fHealth = 0;
  ProjectileMovingType pmt = PMT_FLY;
  // The guided speed defaults to 30 and not to 0 because it is compared for every kind, homing or
  // not. A row names it only where the kind sets another one, as the big beast projectile does
  // with 90.
  FLOAT fBoxDelay = 0, fInvisible = 0, fTurnRate = 0, fGuidedSpeed = 30;
  INDEX iRebounds = 0;
  const char *strModel = "";
  // The empty string is the mark for silence: the test looks at the first character, and when
  // there is none it demands that the launch recorded no sound at all.
  const char *strSound = "";  // the fly sound, if any
  // In the order fall-off, hot spot, volume, pitch, the order in which the test gathers the
  // recorded values. The rocket's {20, 2, 1, 1} is a fall-off of 20 and a hot spot of 2 at plain
  // volume and pitch.
  FLOAT afSound3D[4] = {0, 0, 0, 0};
};
// Supplies the last part of each test's name. GoogleTest accepts only letters, digits and
// underscores here and needs every name in the suite to be different, so a new row's strName must
// keep to both rules.
std::string CaseName(const ::testing::TestParamInfo<KindCase> &info) { return info.param.strName; }

// Complete flag words, compared for equality and not by mask. SLIDE, FALL and CORPSE lie only one
// or two bits apart, so a single bit gained or lost in a kind's physics fails its row.
constexpr ULONG FLY = 0xA0000204, BOUNCE = 0x60000206, SLIDE = 0x20000204, FALL = 0x20000206, CORPSE = 0x20000207;
constexpr ULONG SOLID = 0xA3AC08, MAGIC = 0x238C04;
// The launcher's own speed straight ahead, for the kinds that take it over. It has to stand above
// the table, because the rows copy it and the objects of one source file are initialised in the
// order of their definitions.
const FLOAT3D F17 = FLOAT3D(0, 0, -LAUNCH_SPEED);
// Forward is -z, so a plain speed becomes a vector with a negative third component: Ahead(30) is
// (0, 0, -30).
FLOAT3D Ahead(FLOAT f) { return FLOAT3D(0, 0, -f); }

// Each row becomes a test of its own through ValuesIn, so a new kind needs a row here and nothing
// else. The numbers hold for deathmatch at difficulty 0 only: the rocket's 75 and 75 would be 100
// and 50 in a cooperative game. PRT_DEMON_FIREBALL_DEBRIS has no row, since it sets up no model to
// compare, and has its own test further down.
const KindCase _akcKinds[] = {
  {.strName = "Rocket", .prt = PRT_ROCKET, .ulPhysics = FLY, .ulCollision = SOLID, .vLaunch = Ahead(30), .fFlyTime = 30,
   .fDirect = 75, .fRange = 75, .fHotSpot = 4, .fFallOff = 8, .fSoundRange = 50, .ulFlags = R | L | S | K,
   .fWait = 1.125f, .fHealth = 5, .fBoxDelay = 0.1f, .fInvisible = 0.05f,
   .strModel = "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl", .strSound = "Sounds\\Weapons\\RocketFly.wav",
   .afSound3D = {20, 2, 1, 1}},
  {.strName = "Grenade", .prt = PRT_GRENADE, .ulPhysics = BOUNCE, .ulCollision = SOLID, .launch = FREE,
   .vLaunch = FLOAT3D(0, 5, -LAUNCH_SPEED), .fFlyTime = 3, .fDirect = 75, .fRange = 100, .fHotSpot = 4, .fFallOff = 8,
   .fSoundRange = 50, .ulFlags = R | L | S | K, .fHealth = 20, .pmt = PMT_SLIDE, .fBoxDelay = 0.1f, .fInvisible = 0.05f,
   .strModel = "Models\\Weapons\\GrenadeLauncher\\Grenade\\Grenade.mdl"},
  {.strName = "Flame", .prt = PRT_FLAME, .ulPhysics = SLIDE, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .bEditorModel = TRUE, .vLaunch = Ahead(25), .fFlyTime = 1, .fDirect = 4, .ulFlags = L, .fWait = 0.3f,
   .pmt = PMT_SLIDE, .fBoxDelay = 0.1f, .strModel = "ModelsMP\\Weapons\\Flamer\\Projectile\\Invisible.mdl"},
  {.strName = "Laser", .prt = PRT_LASER, .ulPhysics = FLY, .ulCollision = SOLID, .bSeeThrough = TRUE, .vLaunch = F17,
   .fFlyTime = 3, .fDirect = 40, .ulFlags = L, .pmt = PMT_FLY_REBOUNDING, .fBoxDelay = 0.1f,
   .strModel = "Models\\Weapons\\Laser\\Projectile\\LaserProjectile.mdl"},
  {.strName = "WalkerRocket", .prt = PRT_WALKER_ROCKET, .ulPhysics = FLY, .ulCollision = SOLID, .vLaunch = Ahead(30),
   .fFlyTime = 30, .fDirect = 40, .fRange = 20, .fHotSpot = 4, .fFallOff = 8, .fSoundRange = 50,
   .ulFlags = R | L | S | K, .fWait = 1.125f, .fHealth = 5, .fBoxDelay = 0.1f, .fInvisible = 0.05f,
   .strModel = "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl", .strSound = "Sounds\\Weapons\\RocketFly.wav",
   .afSound3D = {20, 2, 1, 1}},
  {.strName = "Catman", .prt = PRT_CATMAN, .ulPhysics = FLY, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .vLaunch = Ahead(15), .fFlyTime = 5, .fDirect = 5, .ulFlags = L,
   .strModel = "Models\\Enemies\\Catman\\Projectile\\Projectile.mdl"},
  {.strName = "Firecracker", .prt = PRT_FIRECRACKER, .ulPhysics = CORPSE, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .vLaunch = Ahead(25), .fFlyTime = 5, .fDirect = 4, .pmt = PMT_SLIDE,
   .strModel = "Models\\Enemies\\Headman\\Projectile\\FireCracker.mdl"},
  {.strName = "Rocketman", .prt = PRT_ROCKETMAN, .ulPhysics = FLY, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .vLaunch = Ahead(30), .fFlyTime = 5, .fDirect = 5, .ulFlags = L,
   .strModel = "Models\\Enemies\\Headman\\Projectile\\Blade.mdl"},
  {.strName = "Bomberman", .prt = PRT_BOMBERMAN, .ulPhysics = BOUNCE, .ulCollision = SOLID, .launch = FREE,
   .vLaunch = F17, .fFlyTime = 2.5f, .fDirect = 10, .fRange = 15, .fHotSpot = 1, .fFallOff = 6, .fSoundRange = 25,
   .ulFlags = R | S | K, .fHealth = 5, .strModel = "Models\\Enemies\\Headman\\Projectile\\Bomb.mdl"},
  {.strName = "Boneman", .prt = PRT_BONEMAN, .ulPhysics = FLY, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .vLaunch = Ahead(30), .fFlyTime = 5, .fDirect = 10, .pmt = PMT_SLIDE,
   .strModel = "Models\\Enemies\\Boneman\\Projectile\\Projectile.mdl"},
  {.strName = "Woman", .prt = PRT_WOMAN, .ulPhysics = FLY, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .vLaunch = Ahead(30), .fFlyTime = 5, .fDirect = 8, .ulFlags = L,
   .strModel = "Models\\Enemies\\Woman\\Projectile\\Projectile.mdl"},
  {.strName = "Dragonman", .prt = PRT_DRAGONMAN, .ulPhysics = SLIDE, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .vLaunch = Ahead(30), .fFlyTime = 5, .fDirect = 7, .ulFlags = L,
   .strModel = "Models\\Enemies\\Dragonman\\Projectile\\Projectile.mdl"},
  {.strName = "DragonmanStrong", .prt = PRT_DRAGONMAN_STRONG, .ulPhysics = SLIDE, .ulCollision = MAGIC,
   .bSeeThrough = TRUE, .vLaunch = Ahead(40), .fFlyTime = 5, .fDirect = 14, .ulFlags = L,
   .strModel = "Models\\Enemies\\Dragonman\\Projectile\\Projectile.mdl"},
  {.strName = "Stoneman", .prt = PRT_STONEMAN, .ulPhysics = SLIDE, .ulCollision = SOLID, .vLaunch = Ahead(30),
   .fFlyTime = 5, .fDirect = 7, .ulFlags = K, .fHealth = 10, .pmt = PMT_SLIDE,
   .strModel = "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl"},
  {.strName = "StonemanBig", .prt = PRT_STONEMAN_BIG, .ulPhysics = SLIDE, .ulCollision = SOLID, .vLaunch = Ahead(50),
   .fFlyTime = 5, .fDirect = 12.5f, .ulFlags = K, .fHealth = 20, .pmt = PMT_SLIDE,
   .strModel = "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl"},
  {.strName = "StonemanLarge", .prt = PRT_STONEMAN_LARGE, .ulPhysics = SLIDE, .ulCollision = SOLID,
   .vLaunch = Ahead(80), .fFlyTime = 5, .fDirect = 20, .ulFlags = K, .fHealth = 40, .pmt = PMT_SLIDE,
   .strModel = "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl"},
  {.strName = "LavamanBigBomb", .prt = PRT_LAVAMAN_BIG_BOMB, .ulPhysics = BOUNCE, .ulCollision = SOLID, .launch = FREE,
   .vLaunch = F17, .fFlyTime = 20, .fDirect = 20, .fRange = 10, .fHotSpot = 7.5f, .fFallOff = 15, .fSoundRange = 50,
   .ulFlags = R | K, .fWait = 4, .fHealth = 30, .strModel = "Models\\Enemies\\Elementals\\Projectile\\LavaBomb.mdl"},
  {.strName = "LavamanBomb", .prt = PRT_LAVAMAN_BOMB, .ulPhysics = BOUNCE, .ulCollision = SOLID, .launch = FREE,
   .vLaunch = F17, .fFlyTime = 20, .fDirect = 10, .fRange = 5, .fHotSpot = 5, .fFallOff = 10, .fSoundRange = 50,
   .ulFlags = R | K, .fWait = 4, .fHealth = 10, .strModel = "Models\\Enemies\\Elementals\\Projectile\\LavaBomb.mdl"},
  {.strName = "LavamanStone", .prt = PRT_LAVAMAN_STONE, .ulPhysics = SLIDE, .ulCollision = SOLID, .vLaunch = Ahead(30),
   .fFlyTime = 5, .fDirect = 7, .ulFlags = K, .fHealth = 10, .pmt = PMT_SLIDE,
   .strModel = "Models\\Enemies\\Elementals\\Projectile\\LavaStone.mdl"},
  {.strName = "Iceman", .prt = PRT_ICEMAN, .ulPhysics = SLIDE, .ulCollision = SOLID, .vLaunch = Ahead(30),
   .fFlyTime = 5, .fDirect = 7, .ulFlags = K, .fHealth = 10, .pmt = PMT_SLIDE,
   .strModel = "Models\\Enemies\\Elementals\\Projectile\\IcePyramid.mdl"},
  {.strName = "IcemanBig", .prt = PRT_ICEMAN_BIG, .ulPhysics = SLIDE, .ulCollision = SOLID, .vLaunch = Ahead(50),
   .fFlyTime = 5, .fDirect = 12.5f, .ulFlags = K, .fHealth = 20, .pmt = PMT_SLIDE,
   .strModel = "Models\\Enemies\\Elementals\\Projectile\\IcePyramid.mdl"},
  {.strName = "IcemanLarge", .prt = PRT_ICEMAN_LARGE, .ulPhysics = SLIDE, .ulCollision = SOLID, .vLaunch = Ahead(80),
   .fFlyTime = 5, .fDirect = 20, .ulFlags = K, .fHealth = 40, .pmt = PMT_SLIDE,
   .strModel = "Models\\Enemies\\Elementals\\Projectile\\IcePyramid.mdl"},
  {.strName = "Huanman", .prt = PRT_HUANMAN, .ulPhysics = FLY, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .vLaunch = Ahead(30), .fFlyTime = 5, .fDirect = 10, .ulFlags = L,
   .strModel = "Models\\Enemies\\Huanman\\Projectile\\Projectile.mdl"},
  {.strName = "Fishman", .prt = PRT_FISHMAN, .ulPhysics = FLY, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .vLaunch = Ahead(30), .fFlyTime = 5, .fDirect = 5, .ulFlags = L,
   .strModel = "Models\\Enemies\\Fishman\\Projectile\\Projectile.mdl"},
  {.strName = "Mantaman", .prt = PRT_MANTAMAN, .ulPhysics = FLY, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .vLaunch = Ahead(35), .fFlyTime = 5, .fDirect = 7, .ulFlags = L,
   .strModel = "Models\\Enemies\\Mantaman\\Projectile\\Projectile.mdl"},
  {.strName = "CyborgLaser", .prt = PRT_CYBORG_LASER, .ulPhysics = FLY, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .vLaunch = Ahead(60), .fFlyTime = 4, .fDirect = 5, .ulFlags = L,
   .strModel = "Models\\Weapons\\Laser\\Projectile\\LaserProjectile.mdl"},
  {.strName = "CyborgBomb", .prt = PRT_CYBORG_BOMB, .ulPhysics = BOUNCE, .ulCollision = SOLID, .launch = FREE,
   .vLaunch = F17, .fFlyTime = 2.5f, .fDirect = 10, .fRange = 15, .fHotSpot = 1, .fFallOff = 6, .fSoundRange = 25,
   .ulFlags = R | S | K, .fHealth = 5, .strModel = "Models\\Enemies\\Cyborg\\Projectile\\Projectile.mdl"},
  {.strName = "LavaComet", .prt = PRT_LAVA_COMET, .ulPhysics = FALL, .ulCollision = MAGIC, .launch = FREE,
   .vLaunch = F17, .fFlyTime = 5, .fDirect = 5, .fRange = 5, .fHotSpot = 1, .fFallOff = 4, .ulFlags = R,
   .strModel = "Models\\Effects\\Debris\\Lava01\\Lava.mdl"},
  {.strName = "BeastProjectile", .prt = PRT_BEAST, .ulPhysics = SLIDE, .ulCollision = SOLID, .vLaunch = Ahead(60),
   .fFlyTime = 10, .fDirect = 10, .ulFlags = K, .fHealth = 10, .pmt = PMT_GUIDED_FLY, .fTurnRate = 175,
   .strModel = "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl", .strSound = "Sounds\\Weapons\\ProjectileFly.wav",
   .afSound3D = {20, 2, 1, 1}},
  {.strName = "BeastBigProjectile", .prt = PRT_BEAST_BIG, .ulPhysics = SLIDE, .ulCollision = SOLID,
   .vLaunch = Ahead(60), .fFlyTime = 10, .fDirect = 20, .fHealth = 10000, .pmt = PMT_GUIDED_FAST_FLY, .fTurnRate = 100,
   .fGuidedSpeed = 90, .strModel = "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl",
   .strSound = "Sounds\\Weapons\\ProjectileFly.wav", .afSound3D = {50, 2, 1, 0.75f}},
  {.strName = "BeastDebris", .prt = PRT_BEAST_DEBRIS, .ulPhysics = BOUNCE, .ulCollision = SOLID, .launch = FREE,
   .vLaunch = Ahead(20), .fFlyTime = 10, .fDirect = 0, .ulFlags = K, .fHealth = 1,
   .strModel = "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl"},
  {.strName = "BeastBigDebris", .prt = PRT_BEAST_BIG_DEBRIS, .ulPhysics = BOUNCE, .ulCollision = SOLID, .launch = FREE,
   .vLaunch = Ahead(20), .fFlyTime = 10, .fDirect = 0, .ulFlags = K, .fHealth = 1,
   .strModel = "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl"},
  {.strName = "DevilLaser", .prt = PRT_DEVIL_LASER, .ulPhysics = FLY, .ulCollision = MAGIC, .bSeeThrough = TRUE,
   .vLaunch = Ahead(100), .fFlyTime = 5, .fDirect = 10, .ulFlags = L,
   .strModel = "Models\\Weapons\\Laser\\Projectile\\LaserProjectile.mdl"},
  {.strName = "DevilRocket", .prt = PRT_DEVIL_ROCKET, .ulPhysics = FLY, .ulCollision = SOLID, .vLaunch = Ahead(60),
   .fFlyTime = 50, .fDirect = 50, .fRange = 50, .fHotSpot = 2, .fFallOff = 10, .fSoundRange = 100,
   .ulFlags = R | L | S | K, .fWait = 1.125f, .fHealth = 25, .fBoxDelay = 10000, .fInvisible = 0.05f,
   .strModel = "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl", .strSound = "Sounds\\Weapons\\RocketFly.wav",
   .afSound3D = {100, 2, 1, 1}},
  {.strName = "DevilGuidedProjectile", .prt = PRT_DEVIL_GUIDED, .ulPhysics = SLIDE, .ulCollision = SOLID,
   .vLaunch = Ahead(80), .fFlyTime = 20, .fDirect = 20, .ulFlags = K, .fHealth = 30, .pmt = PMT_GUIDED_FLY,
   .fTurnRate = 100, .strModel = "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl",
   .strSound = "Sounds\\Weapons\\RocketFly.wav", .afSound3D = {250, 2, 1, 0.75f}},
  {.strName = "GruntSoldierLaser", .prt = PRT_GRUNT_SOLDIER_LASER, .ulPhysics = FLY, .ulCollision = MAGIC,
   .bSeeThrough = TRUE, .vLaunch = Ahead(45), .fFlyTime = 3, .fDirect = 10, .ulFlags = L, .fBoxDelay = 0.1f,
   .fInvisible = 0.025f, .strModel = "ModelsMP\\Enemies\\Grunt\\Projectile\\GruntProjectile.mdl"},
  {.strName = "GruntCommanderLaser", .prt = PRT_GRUNT_COMMANDER_LASER, .ulPhysics = FLY, .ulCollision = MAGIC,
   .bSeeThrough = TRUE, .vLaunch = Ahead(55), .fFlyTime = 3, .fDirect = 10, .ulFlags = L, .fBoxDelay = 0.1f,
   .fInvisible = 0.025f, .strModel = "ModelsMP\\Enemies\\Grunt\\Projectile\\GruntProjectile.mdl"},
  {.strName = "GuffyProjectile", .prt = PRT_GUFFY, .ulPhysics = FLY, .ulCollision = MAGIC, .vLaunch = Ahead(50),
   .fFlyTime = 30, .fDirect = 10, .fRange = 10, .fHotSpot = 4, .fFallOff = 8, .fSoundRange = 50, .ulFlags = R | L,
   .fWait = 1.125f, .fHealth = 10000, .fBoxDelay = 0.1f, .fInvisible = 0.05f,
   .strModel = "ModelsMP\\Enemies\\Guffy\\Projectile\\GuffyProjectile.mdl",
   .strSound = "Sounds\\Weapons\\RocketFly.wav", .afSound3D = {20, 2, 1, 1}},
  {.strName = "DemonFireball", .prt = PRT_DEMON_FIREBALL, .ulPhysics = SLIDE, .ulCollision = SOLID,
   .vLaunch = Ahead(100), .fFlyTime = 12, .fDirect = 20, .ulFlags = K, .fHealth = 10000, .pmt = PMT_GUIDED_FAST_FLY,
   .fTurnRate = 200, .fGuidedSpeed = 90, .strModel = "ModelsMP\\Enemies\\Demon\\Projectile\\Projectile.mdl",
   .strSound = "Sounds\\Weapons\\ProjectileFly.wav", .afSound3D = {50, 2, 1, 0.75f}},
  {.strName = "ShooterWoodenDart", .prt = PRT_SHOOTER_DART, .ulPhysics = FLY, .ulCollision = SOLID,
   .vLaunch = Ahead(30), .fFlyTime = 10, .fDirect = 5, .ulFlags = K, .fWait = 1.125f, .fHealth = 5, .fBoxDelay = 0.1f,
   .fInvisible = 0.05f, .strModel = "ModelsMP\\Enemies\\Shooters\\Arrow01.mdl"},
  {.strName = "ShooterFireball", .prt = PRT_SHOOTER_FIREBALL, .ulPhysics = FLY, .ulCollision = SOLID,
   .vLaunch = Ahead(30), .fFlyTime = 10, .fDirect = 7.5f, .ulFlags = L | K, .fWait = 0.125f, .fHealth = 5,
   .fBoxDelay = 0.1f, .fInvisible = 0.05f, .strModel = "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl"},
  {.strName = "ShooterFlame", .prt = PRT_SHOOTER_FLAME, .ulPhysics = FLY, .ulCollision = SOLID, .bSeeThrough = TRUE,
   .vLaunch = Ahead(10), .fFlyTime = 1, .fDirect = 3, .ulFlags = L, .fWait = 0.3f,
   .strModel = "ModelsMP\\Weapons\\Flamer\\Projectile\\Invisible.mdl"},
  {.strName = "DavidorLarvaPlasma", .prt = PRT_LARVA_PLASMA, .ulPhysics = FLY, .ulCollision = MAGIC,
   .vLaunch = Ahead(60), .fFlyTime = 30, .fDirect = 25, .fRange = 25, .fHotSpot = 4, .fFallOff = 8, .fSoundRange = 50,
   .ulFlags = R | L, .fWait = 0.05f, .fHealth = 100, .pmt = PMT_FLY_REBOUNDING, .fBoxDelay = 0.1f, .fInvisible = 0.05f,
   .iRebounds = 4, .strModel = "ModelsMP\\Enemies\\DavidorLarva\\Weapons\\PlasmaGun.mdl",
   .strSound = "Sounds\\Weapons\\RocketFly.wav", .afSound3D = {20, 2, 1, 1}},
  {.strName = "DavidorLarvaTailProjectile", .prt = PRT_LARVA_TAIL, .ulPhysics = CORPSE, .ulCollision = SOLID,
   .vLaunch = Ahead(30), .fFlyTime = 12, .fDirect = 10, .ulFlags = K, .fHealth = 10, .pmt = PMT_GUIDED_SLIDE,
   .fTurnRate = 275, .strModel = "ModelsMP\\Enemies\\DavidorLarva\\Projectile\\TailProjectile.mdl",
   .strSound = "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\Squeak.wav", .afSound3D = {50, 10, 1, 1}},
  {.strName = "AirElementalWindBlast", .prt = PRT_WIND_BLAST, .ulPhysics = CORPSE, .ulCollision = MAGIC,
   .bSeeThrough = TRUE, .bEditorModel = TRUE, .vLaunch = Ahead(50), .fFlyTime = 5, .fDirect = 20, .pmt = PMT_SLIDE,
   .strModel = "ModelsMP\\Enemies\\AirElemental\\Projectile\\WindBlast.mdl"},
  {.strName = "AfterburnerDebris", .prt = PRT_AFTERBURNER_DEBRIS, .ulPhysics = FALL, .ulCollision = MAGIC,
   .bEditorModel = TRUE, .launch = FREE, .vLaunch = F17, .fFlyTime = 10, .fDirect = 0, .ulFlags = R, .fWait = 2,
   .strModel = "Models\\Editor\\Axis.mdl"},
  // Its linger is its blast sound's 2.5 s (Data/Assets.txt) and a quarter of a second.
  {.strName = "Meteor", .prt = PRT_METEOR, .ulPhysics = FLY, .ulCollision = SOLID, .vLaunch = F17, .fFlyTime = 30,
   .fDirect = 100, .fRange = 100, .fHotSpot = 15, .fFallOff = 30, .fSoundRange = 100, .ulFlags = R | S, .fWait = 2.75f,
   .fHealth = 100, .fBoxDelay = 0.1f, .fInvisible = 0.05f,
   .strModel = "Models\\Enemies\\Elementals\\Projectile\\LavaBomb.mdl", .strSound = "Sounds\\Weapons\\RocketFly.wav",
   .afSound3D = {250, 10, 2, 1}},
  {.strName = "BeastGiantProjectile", .prt = PRT_BEAST_GIANT, .ulPhysics = SLIDE, .ulCollision = SOLID,
   .vLaunch = Ahead(60), .fFlyTime = 10, .fDirect = 20, .ulFlags = L, .fHealth = 10000, .pmt = PMT_GUIDED_PE,
   .fTurnRate = 300, .fGuidedSpeed = 25, .strModel = "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl",
   .strSound = "Sounds\\Weapons\\ProjectileFly.wav", .afSound3D = {50, 2, 1, 0.75f}},
  {.strName = "BeastGiantDebris", .prt = PRT_BEAST_GIANT_DEBRIS, .ulPhysics = BOUNCE, .ulCollision = SOLID,
   .launch = FREE, .vLaunch = Ahead(20), .fFlyTime = 10, .fDirect = 0, .ulFlags = K, .fHealth = 1,
   .strModel = "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl"},
};

}  // namespace

// Adds nothing of its own; it joins the projectile fixture to the row supplied by GetParam, which
// TEST_P requires. The fixture is built anew for each row, so no kind sees entities left by
// another.
class ProjectileKinds : public ProjectileTest, public ::testing::WithParamInterface<KindCase> {};

// Launched heading 90 degrees (toward -x), so a relative velocity shows turned by the orientation.
TEST_P(ProjectileKinds, SetsItselfUpByItsKind) {
  const KindCase &c = GetParam();
  // Taken before the launch, so that the sounds counted further down are those this launch started
  // and not ones recorded while the fixture was set up.
  const size_t iSounds = _pRecorder->rec_asSounds.size();
  CProjectile *ppr = Launch(c.prt, nullptr, CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(90, 0, 0)), LAUNCH_SPEED, 2.0f);
  // Both words are compared whole, so that a flag the kind should not have is noticed as well as
  // one it lacks.
  EXPECT_EQ(ppr->GetPhysicsFlags(), c.ulPhysics);
  EXPECT_EQ(ppr->GetCollisionFlags(), c.ulCollision);
  EXPECT_EQ((ppr->GetFlags() & ENF_SEETHROUGH) != 0, (bool)c.bSeeThrough);
  EXPECT_EQ(ppr->GetRenderType(), c.bEditorModel ? RT_EDITORMODEL : RT_MODEL);
  // Asserted and not merely expected, because the next line goes through the pointer and would
  // crash on a kind that made no model.
  ASSERT_NE(ppr->GetModelObject(), nullptr);
  EXPECT_STREQ(ppr->GetModelObject()->GetName().c_str(), c.strModel);
  // Forward is -z of the orientation: heading 90 turns it to -x.
  FLOATmatrix3D m;
  MakeRotationMatrix(m, ANGLE3D(90, 0, 0));
  // The current velocity is in world space, so the row's vector has to be turned first. The
  // grenade's (0, 5, -17) becomes (-17, 5, 0): the upward part is untouched by a heading, while
  // the forward part moves to -x.
  EXPECT_VEC_NEAR(ppr->en_vCurrentTranslationAbsolute, m * c.vLaunch, 1e-4f);
  // The desired translation is relative to the projectile and is therefore compared unturned: a
  // rocket keeps (0, 0, -30) whatever its heading. For a FREE kind it must be zero, or the entity
  // would go on driving itself along after the throw.
  EXPECT_VEC_NEAR(ppr->en_vDesiredTranslationRelative, c.launch == PROPELLED ? c.vLaunch : FLOAT3D(0, 0, 0), 1e-4f);
  EXPECT_FLOAT_EQ(ppr->m_fFlyTime, c.fFlyTime);
  EXPECT_FLOAT_EQ(ppr->m_fDirectDamage, c.fDirect);
  EXPECT_FLOAT_EQ(ppr->m_fRangeDamage, c.fRange);
  EXPECT_FLOAT_EQ(ppr->m_fDamageHotSpot, c.fHotSpot);
  EXPECT_FLOAT_EQ(ppr->m_fDamageFallOff, c.fFallOff);
  EXPECT_FLOAT_EQ(ppr->m_fSoundRange, c.fSoundRange);
  EXPECT_EQ((bool)ppr->m_bInflictsRangeDamage, (c.ulFlags & R) != 0);
  EXPECT_EQ((bool)ppr->m_bLightOn, (c.ulFlags & L) != 0);
  EXPECT_EQ((bool)ppr->m_bCanHitSameKind, (c.ulFlags & S) != 0);
  EXPECT_EQ((bool)ppr->m_bExplodesWhenKilled, (c.ulFlags & K) != 0);
  // A tolerance here and not a comparison to the last digits, since a linger may be a computed
  // sum: the meteor's 2.75 is the 2.5 s of its blast sound plus 0.25.
  EXPECT_NEAR(ppr->m_fWaitAfterDeath, c.fWait, 1e-5f);
  EXPECT_FLOAT_EQ(ppr->GetHealth(), c.fHealth);
  EXPECT_EQ(ppr->m_pmtMovingType, c.pmt);
  EXPECT_FLOAT_EQ(ppr->m_fCollisionBoxDelay, c.fBoxDelay);
  EXPECT_FLOAT_EQ(ppr->m_fInvisibleTime, c.fInvisible);
  EXPECT_FLOAT_EQ(ppr->m_fGuidedSpeed, c.fGuidedSpeed);
  EXPECT_EQ(ppr->m_iRebounds, c.iRebounds);
  // The homing steps rewrite the turn rate from their first step on.
  if (c.pmt == PMT_FLY || c.pmt == PMT_SLIDE || c.pmt == PMT_FLY_REBOUNDING) {
    // Only moving types that do not home get here, and their rows leave fTurnRate at 0. The rates
    // such as the beast's 175 stand in rows whose type is filtered out by the condition above.
    EXPECT_FLOAT_EQ(ppr->m_fRotationSpeed, c.fTurnRate);
  }
  // The fly sound, looping and positional, with its 3-D parameters.
  std::vector<CRecordedSound> ars(_pRecorder->rec_asSounds.begin() + (long)iSounds, _pRecorder->rec_asSounds.end());
  if (c.strSound[0] == 0) {
    // The message may call front() on the vector because GoogleTest evaluates what is streamed
    // only when the expectation has failed, and it fails only when there is a sound to name.
    EXPECT_TRUE(ars.empty()) << ars.front().strFile.c_str();
  } else {
    // Exactly one sound: a kind that started its fly sound twice would fail here. The assertion
    // also guards the indexing of ars[0] below.
    ASSERT_EQ(ars.size(), 1u);
    EXPECT_STREQ(ars[0].strFile.c_str(), c.strSound);
    EXPECT_EQ(ars[0].ulFlags, (ULONG)(SOF_3D | SOF_LOOP));
    EXPECT_EQ((std::vector<FLOAT>{ars[0].fFalloff, ars[0].fHotSpot, ars[0].fVolume, ars[0].fPitch}),
              (std::vector<FLOAT>{c.afSound3D[0], c.afSound3D[1], c.afSound3D[2], c.afSound3D[3]}));
  }
  // Looks at the light source itself and not only at m_bLightOn, which was checked above. The two
  // have to agree: a kind that has the member set but hands out no light would pass the first
  // check and fail this one.
  EXPECT_EQ(ppr->GetLightSource() != nullptr, (c.ulFlags & L) != 0);
  EXPECT_TRUE(ppr->GetFlags() & ENF_PREDICTABLE);
}

// ValuesIn copies the rows when the tests are registered. The full name of a test then reads like
// Tables/ProjectileKinds.SetsItselfUpByItsKind/Rocket, which is what a filter on the command line
// has to match.
INSTANTIATE_TEST_SUITE_P(Tables, ProjectileKinds, ::testing::ValuesIn(_akcKinds), CaseName);

// Nothing of its own: no model, no velocity, no values; it ends on its first timer, quietly.
TEST_F(ProjectileTest, TheDemonFireballsDebrisHasNoSetUpAndEndsAtOnce) {
  // A body one metre ahead, so that there is something near enough to be hurt. Without it the
  // check for no damage at the end would hold even for a kind that did blast.
  Target(FLOAT3D(0, 0, -1));
  CProjectile *ppr = LaunchAt(PRT_DEMON_FIREBALL_DEBRIS, FLOAT3D(0, 1, 0));
  EXPECT_EQ(ppr->GetRenderType(), RT_NONE);
  EXPECT_VEC_NEAR(ppr->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0), 0);
  EXPECT_EQ(ppr->m_fFlyTime, 0);
  const size_t iMark = ConsoleMark();
  // With a fly time of 0 its end is already due, so one tick is enough. The launch itself must not
  // remove it, since the checks above still read from it.
  EXPECT_EQ(TicksUntilGone(ppr, 5), 1);
  EXPECT_TRUE(Effects(iMark).empty());
  EXPECT_TRUE(Damage().empty());
}

// A moving type no flight has: straight to the end, where the kind still explodes.
TEST_F(ProjectileTest, AMovingTypeWithoutAFlightGoesStraightToTheExplosion) {
  // Created but not launched: the moving type must be planted between the creation and Initialize,
  // and the harness's launch helpers leave no room for that.
  auto *ppr = static_cast<CProjectile *>(Create("Classes\\Projectile.ecl", CPlacement3D(FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0))));
  // A kind without a set-up leaves the moving type as it stood before the launch.
  ELaunchProjectile eLaunch;
  eLaunch.prtType = PRT_DEMON_FIREBALL_DEBRIS;
  ppr->m_pmtMovingType = (ProjectileMovingType)9;
  const size_t iMark = ConsoleMark();
  // Kept because the entity is expected to be out of the world when Initialize returns; the check
  // then asks by number and does not read through the pointer.
  const ULONG ulID = ppr->en_ulID;
  // Runs the whole life in this one call: with no flight to wait in and no linger after death, no
  // tick has to pass before the projectile is gone.
  ppr->Initialize(eLaunch);
  EXPECT_FALSE(IsInWorld(ulID)) << "no flight, no wait";
  EXPECT_TRUE(Effects(iMark).empty());
}

// The dragonman's strength: 1 is strong, anything else weak.
TEST_F(ProjectileTest, DragonmanProjectileIsWeakForEveryStrengthButOne) {
  // The values around 1 show that the strength is compared for equality and not against a
  // threshold: 2 and 7 give the weak shot just as -1 and 0 do.
  for (INDEX iStrength : {-1, 0, 1, 2, 7}) {
    CProjectile *ppr = LaunchAt(PRT_DRAGONMAN, Apart());
    // Called directly on a projectile already launched as the weak kind, so the strong values must
    // overwrite what the launch set. For strength 1 the damage goes from 7 to 14 and the speed
    // from 30 to 40, the numbers of the DragonmanStrong row.
    ppr->DragonmanProjectile(iStrength);
    EXPECT_FLOAT_EQ(ppr->m_fDirectDamage, iStrength == 1 ? 14.0f : 7.0f) << iStrength;
    EXPECT_FLOAT_EQ(Speed(ppr), iStrength == 1 ? 40.0f : 30.0f) << iStrength;
  }
}

// ---- what the session decides

struct SessionCase {
  // Serves twice, as the suffix of the test's name and, through PrintTo, as the text of a failure;
  // so it has to be unique among the cases and made of letters, digits and underscores.
  const char *strName;
  friend void PrintTo(const SessionCase &c, std::ostream *os) { *os << c.strName; }
  ProjectileType prt;
  BOOL bCooperative;
  INDEX iDifficulty;
  FLOAT fDirect, fRange;
};
class SessionDamage : public ProjectileTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(SessionDamage, DamageFollowsTheSessionAtTheLaunch) {
  const SessionCase &c = GetParam();
  // Mode and difficulty must be in place before the launch, because the projectile works out its
  // damage then and stores the result in its members.
  Cooperative(c.bCooperative);
  Difficulty(c.iDifficulty);
  CProjectile *ppr = LaunchAt(c.prt, FLOAT3D(0, 10, 0));
  // Read at the launch: a change afterwards changes nothing.
  Cooperative(!c.bCooperative);
  // Always crosses the line between 0 and 1 where the damage changes: 1, 2 and 3 go to 0, while 0
  // and -1 go to 2. Together with the mode turned round, this would alter every number below if
  // the members were worked out when read and not at the launch.
  Difficulty(c.iDifficulty > 0 ? 0 : 2);
  EXPECT_FLOAT_EQ(ppr->m_fDirectDamage, c.fDirect);
  EXPECT_FLOAT_EQ(ppr->m_fRangeDamage, c.fRange);
}

// The cases separate the two influences. The rocket and the larva's plasma keep their deathmatch
// numbers at difficulties 2 and 3, so only the mode matters to them. The walker's rocket stays at
// 40 and 20 at -1 and at 0 and goes to 100 and 50 at 1, although the mode changes too, so for it
// the difficulty decides.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SessionDamage,
    ::testing::Values(SessionCase{.strName = "RocketInDeathmatch", .prt = PRT_ROCKET, .bCooperative = FALSE,
                                  .iDifficulty = 2, .fDirect = 75, .fRange = 75},
                      SessionCase{.strName = "RocketCooperative", .prt = PRT_ROCKET, .bCooperative = TRUE,
                                  .iDifficulty = 0, .fDirect = 100, .fRange = 50},
                      SessionCase{.strName = "FlameInDeathmatch", .prt = PRT_FLAME, .bCooperative = FALSE,
                                  .iDifficulty = 0, .fDirect = 4, .fRange = 0},
                      SessionCase{.strName = "FlameCooperative", .prt = PRT_FLAME, .bCooperative = TRUE,
                                  .iDifficulty = 0, .fDirect = 10, .fRange = 0},
                      SessionCase{.strName = "WalkerRocketAtDifficultyMinus1", .prt = PRT_WALKER_ROCKET,
                                  .bCooperative = TRUE, .iDifficulty = -1, .fDirect = 40, .fRange = 20},
                      SessionCase{.strName = "WalkerRocketAtDifficulty0", .prt = PRT_WALKER_ROCKET,
                                  .bCooperative = TRUE, .iDifficulty = 0, .fDirect = 40, .fRange = 20},
                      SessionCase{.strName = "WalkerRocketAtDifficulty1", .prt = PRT_WALKER_ROCKET,
                                  .bCooperative = FALSE, .iDifficulty = 1, .fDirect = 100, .fRange = 50},
                      SessionCase{.strName = "DartAtDifficulty0", .prt = PRT_SHOOTER_DART, .bCooperative = TRUE,
                                  .iDifficulty = 0, .fDirect = 5, .fRange = 0},
                      SessionCase{.strName = "DartAtDifficulty3", .prt = PRT_SHOOTER_DART, .bCooperative = TRUE,
                                  .iDifficulty = 3, .fDirect = 10, .fRange = 0},
                      SessionCase{.strName = "FireballAtDifficulty0", .prt = PRT_SHOOTER_FIREBALL,
                                  .bCooperative = FALSE, .iDifficulty = 0, .fDirect = 7.5f, .fRange = 0},
                      SessionCase{.strName = "FireballAtDifficulty1", .prt = PRT_SHOOTER_FIREBALL,
                                  .bCooperative = FALSE, .iDifficulty = 1, .fDirect = 15, .fRange = 0},
                      SessionCase{.strName = "LarvaPlasmaInDeathmatch", .prt = PRT_LARVA_PLASMA, .bCooperative = FALSE,
                                  .iDifficulty = 3, .fDirect = 25, .fRange = 25},
                      SessionCase{.strName = "LarvaPlasmaCooperative", .prt = PRT_LARVA_PLASMA, .bCooperative = TRUE,
                                  .iDifficulty = 0, .fDirect = 30, .fRange = 30}),
    [](const auto &info) { return std::string(info.param.strName); });

// ---- the elemental rocks: the size gives stretch, speed, damage and health; the material the model

struct RockCase {
  ProjectileType prt;
  // The stretch the kind picks for itself by its size, the same on all three axes: 0.4, 0.75 or
  // 2.25 for the three sizes.
  FLOAT fStretch;
  const char *strModel;
  // Whether the model carries something at attachment 0. Of the rocks listed, only the lava stone
  // does.
  BOOL bFlare;
};
TEST_F(ProjectileTest, ElementalRocksTakeTheirSizeAndMaterial) {
  // The three stones vary the size with one material; the lava stone and the large ice pyramid
  // then vary the material at sizes already seen. A stretch that wrongly depended on the material
  // would therefore show.
  const RockCase arc[] = {
      {PRT_STONEMAN, 0.4f, "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl", FALSE},
      {PRT_STONEMAN_BIG, 0.75f, "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl", FALSE},
      {PRT_STONEMAN_LARGE, 2.25f, "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl", FALSE},
      {PRT_LAVAMAN_STONE, 0.4f, "Models\\Enemies\\Elementals\\Projectile\\LavaStone.mdl", TRUE},
      {PRT_ICEMAN_LARGE, 2.25f, "Models\\Enemies\\Elementals\\Projectile\\IcePyramid.mdl", FALSE},
  };
  for (const RockCase &rc : arc) {
    CProjectile *ppr = LaunchAt(rc.prt, Apart());
    // A reference into the projectile's own model and not a copy, so it is good only while the
    // projectile stands; no tick is run inside this loop.
    CModelObject &mo = *ppr->GetModelObject();
    SCOPED_TRACE(rc.prt);
    EXPECT_VEC_NEAR(mo.mo_Stretch, FLOAT3D(rc.fStretch, rc.fStretch, rc.fStretch), 1e-6f);
    EXPECT_STREQ(mo.GetName().c_str(), rc.strModel);
    EXPECT_EQ(mo.GetAttachmentModel(0) != nullptr, (bool)rc.bFlare) << rc.prt;
    // Spinning about its own axis, and never hurt by what it bumps into.
    EXPECT_EQ(ppr->en_aDesiredRotationRelative(1), 0);
    // Only the bound is checked, with either sign allowed, so a spin of 900 passes and so does
    // -900. The test does not fix the rate itself.
    EXPECT_LE(std::fabs(ppr->en_aDesiredRotationRelative(3)), 900.0f);
    EXPECT_EQ(ppr->en_fCollisionSpeedLimit, 1000.0f);
    // A factor of 0 makes the collision damage nothing whatever the impact speed, so the high
    // speed limit above is a second barrier. The grenade is the contrast, with a limit of 45 and a
    // factor of 10.
    EXPECT_EQ(ppr->en_fCollisionDamageFactor, 0.0f);
  }
}

// ---- the launch speed and stretch the launchers give

TEST_F(ProjectileTest, TheLaserTakesSpeed200AndStretch1UnlessGivenMore) {
  // Speed 0 and stretch 0 stand for "not given" here, and the laser puts 200 and 1 in their place.
  CProjectile *pprDefault = Launch(PRT_LASER, nullptr, CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)), 0, 0);
  EXPECT_FLOAT_EQ(Speed(pprDefault), 200.0f);
  EXPECT_VEC_NEAR(pprDefault->GetModelObject()->mo_Stretch, FLOAT3D(1, 1, 1), 0);
  CProjectile *pprBig = Launch(PRT_LASER, nullptr, CPlacement3D(FLOAT3D(0, 10, 5), ANGLE3D(0, 0, 0)), 50, 2);
  // 50 is below the 200 used when no speed is given, which shows that 200 is a replacement for 0
  // and not a lower limit. The table's laser row does the same with 17.
  EXPECT_FLOAT_EQ(Speed(pprBig), 50.0f);
  EXPECT_VEC_NEAR(pprBig->GetModelObject()->mo_Stretch, FLOAT3D(2, 2, 2), 0);
  // Its grace toward the launcher is the game time 20, not the launch time plus 20.
  EXPECT_FLOAT_EQ(pprBig->m_tmIgnoreLauncherUntil, 20.0f);
}

// The opposite of the laser's rule: a meteor takes a stretch of 0 at its word and ends up with a
// model of no size. Whoever launches one has to pass the stretch explicitly.
TEST_F(ProjectileTest, AMeteorLaunchedWithStretch0HasAModelOfSize0) {
  CProjectile *ppr = Launch(PRT_METEOR, nullptr, CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)), 40, 0);
  EXPECT_VEC_NEAR(ppr->GetModelObject()->mo_Stretch, FLOAT3D(0, 0, 0), 0);
  EXPECT_FLOAT_EQ(Speed(ppr), 40.0f);
}

TEST_F(ProjectileTest, FreeKindsLaunchedWithoutASpeedStartAtRest) {
  // Kinds whose whole velocity is the launcher's speed. The grenade is FREE too but does not
  // belong here: it adds 5 upward, so even with a power of 0 it does not start at rest.
  for (ProjectileType prt : {PRT_BOMBERMAN, PRT_LAVAMAN_BIG_BOMB, PRT_LAVAMAN_BOMB, PRT_CYBORG_BOMB}) {
    CProjectile *ppr = LaunchAt(prt, Apart());
    EXPECT_EQ(Speed(ppr), 0.0f) << prt;
  }
}

// A launcher's number that is no number never reaches a placement or a velocity.
TEST_F(ProjectileTest, SpeedsAndStretchesThatAreNoNumbersAreTakenAsNone) {
  Level(Floor());
  // All three are needed. A NaN compares false with everything, so a guard written as a comparison
  // may let it through, while the infinities pass a test for NaN and may differ by their sign.
  const FLOAT afBad[] = {NAN, INFINITY, -INFINITY};
  // The choice covers different ways of using the two numbers: the laser replaces a zero, the
  // meteor keeps one, the grenade adds an upward part, and the wind blast flies at its own speed.
  for (ProjectileType prt : {PRT_LASER, PRT_GRENADE, PRT_METEOR, PRT_AFTERBURNER_DEBRIS, PRT_WIND_BLAST, PRT_BOMBERMAN}) {
    for (FLOAT fBad : afBad) {
      // Held, so that what it did can be read after it has gone.
      CEntityPointer pen = Launch(prt, nullptr, CPlacement3D(FLOAT3D(0, 3, 0), ANGLE3D(0, 0, 0)), fBad, fBad);
      auto *ppr = static_cast<CProjectile *>(pen.ep_pen);
      // The stored members are checked first, straight after the launch, and the position and
      // velocity only after the ticks below. A failure thus tells whether the number was let in at
      // the launch or arose in the movement.
      EXPECT_TRUE(std::isfinite(ppr->m_fLaunchSpeed));
      EXPECT_TRUE(std::isfinite(ppr->m_fStretch));
      EXPECT_TRUE(IsFinite(ppr->GetModelObject()->mo_Stretch)) << prt;
      // A bad number may sit unnoticed in a velocity until something is computed from it, so the
      // projectile is moved for three ticks over the floor before its placement is examined.
      m_pwo->RunTicks(3);
      EXPECT_TRUE(IsFinite(Pos(ppr))) << prt;
      EXPECT_TRUE(IsFinite(ppr->en_vCurrentTranslationAbsolute)) << prt;
    }
  }
}

// ---- light

TEST_F(ProjectileTest, LightsAreTheKindsAndPredictionCopiesCarryNone) {
  // What a kind's light must look like. A null plft means that the light has no lens flare, as
  // with the flame and the giant beast projectile; otherwise the light must point to that very
  // flare object, since the test compares addresses and not contents.
  struct LightCase {
    ProjectileType prt;
    COLOR col;
    FLOAT fHotSpot, fFallOff;
    CLensFlareType *plft;
    ULONG ulFlags;
  } const alc[] = {
      {.prt = PRT_ROCKET, .col = 0xA0A080FF, .fHotSpot = 0, .fFallOff = 5, .plft = &LensFlare_YellowStarRedRingFar,
       .ulFlags = 0xA0},
      {.prt = PRT_GRENADE, .col = 0x2F1F0F00, .fHotSpot = 0.2f, .fFallOff = 2, .plft = &LensFlare_YellowStarRedRingFar,
       .ulFlags = 0xA0},
      {.prt = PRT_FLAME, .col = 0x7F3F0000, .fHotSpot = 0, .fFallOff = 1, .plft = nullptr, .ulFlags = 0xA0},
      {.prt = PRT_CATMAN, .col = 0x0000FF00, .fHotSpot = 0, .fFallOff = 3.5f, .plft = &LensFlare_Flare12,
       .ulFlags = 0xA0},
      {.prt = PRT_DRAGONMAN, .col = 0xFFFF0000, .fHotSpot = 0, .fFallOff = 3.5f, .plft = &LensFlare_YellowBubble,
       .ulFlags = 0xA0},
      {.prt = PRT_DRAGONMAN_STRONG, .col = 0xFF000000, .fHotSpot = 0, .fFallOff = 3.5f, .plft = &LensFlare_Power,
       .ulFlags = 0xA0},
      {.prt = PRT_DEVIL_LASER, .col = 0x00007F00, .fHotSpot = 0, .fFallOff = 5, .plft = &LensFlare_YellowStarRedRingFar,
       .ulFlags = 0xA0},
      {.prt = PRT_LARVA_PLASMA, .col = 0x00007F00, .fHotSpot = 0, .fFallOff = 5, .plft = &LensFlare_Flare12,
       .ulFlags = 0xA0},
      {.prt = PRT_BEAST_GIANT, .col = 0xFFFFFF00, .fHotSpot = 0, .fFallOff = 10, .plft = nullptr, .ulFlags = 0xA8},
  };
  for (const LightCase &lc : alc) {
    CProjectile *ppr = LaunchAt(lc.prt, Apart());
    CLightSource *pls = ppr->GetLightSource();
    // An assertion leaves the whole test and not just this round of the loop. When one kind has no
    // light, the kinds after it and the prediction checks are not reached.
    ASSERT_NE(pls, nullptr) << lc.prt;
    EXPECT_EQ(pls->ls_colColor, lc.col) << lc.prt;
    EXPECT_FLOAT_EQ(pls->ls_rHotSpot, lc.fHotSpot) << lc.prt;
    EXPECT_FLOAT_EQ(pls->ls_rFallOff, lc.fFallOff) << lc.prt;
    EXPECT_EQ(pls->ls_plftLensFlare, lc.plft) << lc.prt;
    EXPECT_EQ(pls->ls_ulFlags, lc.ulFlags) << lc.prt;
    // The light has to point back to the projectile that owns it; a light set up for one entity
    // and handed out by another would fail here.
    EXPECT_EQ(pls->ls_penEntity, ppr);
  }
  // A prediction copy has the light switched off; one of the flags alone hides it too.
  CProjectile *ppr = LaunchAt(PRT_ROCKET, Apart());
  auto *pprCopy = static_cast<CProjectile *>(m_pwo->CreateEntity(ppr->GetPlacement(), ppr->GetClass()));
  // The copy is made from a rocket whose light is on, so the light it lacks afterwards was taken
  // away by copying for prediction and was not missing from the start.
  pprCopy->Copy(*ppr, COPY_PREDICTION);
  EXPECT_FALSE(pprCopy->m_bLightOn);
  EXPECT_EQ(pprCopy->GetLightSource(), nullptr);
  // Now the original, whose m_bLightOn nobody has touched. Setting the flag is enough to make it
  // hand out no light, so GetLightSource must look at the flag as well as at the member.
  ppr->SetFlags(ppr->GetFlags() | ENF_PREDICTOR);
  EXPECT_EQ(ppr->GetLightSource(), nullptr);
}

// ---- precache

TEST_F(ProjectileTest, PrecacheTakesTheSharedTexturesAndTheKindsOwn) {
  // The class is enough for precaching: resources are asked for by class and kind, and no
  // projectile has to exist in the world.
  CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", "CProjectile");
  // Nine entries that come first for every kind tried here. The lists are compared as vectors, so
  // the order of the requests counts as much as their number.
  const std::vector<std::string> astrShared = {
      "Texture Models\\ReflectionTextures\\BWRiples01.tex", "Texture Models\\ReflectionTextures\\BWRiples02.tex",
      "Texture Models\\ReflectionTextures\\LightMetal01.tex", "Texture Models\\ReflectionTextures\\LightBlueMetal01.tex",
      "Texture Models\\ReflectionTextures\\DarkMetal.tex", "Texture Models\\ReflectionTextures\\Purple01.tex",
      "Texture Models\\SpecularTextures\\Weak.tex", "Texture Models\\SpecularTextures\\Medium.tex",
      "Texture Models\\SpecularTextures\\Strong.tex"};
  EXPECT_EQ(Precached(pdec, 5, "CProjectile"), astrShared) << "a value without a row";
  // 5 above has no row and 999 lies far beyond the kinds. Both must end with the shared textures
  // alone and not fail or reach for some other kind's resources.
  EXPECT_EQ(Precached(pdec, 999, "CProjectile"), astrShared);
  std::vector<std::string> astrRocket = astrShared;
  astrRocket.insert(astrRocket.end(), {"Model Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl",
                                       "Texture Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex",
                                       "Sound Sounds\\Weapons\\RocketFly.wav", "Class Classes\\BasicEffect.ecl 1",
                                       "Class Classes\\BasicEffect.ecl 5", "Class Classes\\BasicEffect.ecl 6",
                                       "Class Classes\\BasicEffect.ecl 2"});
  // Asked for the devil's rocket and not the player's: the kind shares the rocket's model, fly
  // sound and effects, so the same list has to come out.
  EXPECT_EQ(Precached(pdec, PRT_DEVIL_ROCKET, "CProjectile"), astrRocket);
  std::vector<std::string> astrFlame = astrShared;
  astrFlame.insert(astrFlame.end(), {"Model ModelsMP\\Weapons\\Flamer\\Projectile\\Invisible.mdl", "Class Classes\\Flame.ecl 0"});
  EXPECT_EQ(Precached(pdec, PRT_SHOOTER_FLAME, "CProjectile"), astrFlame);
  // The lava comet: the lava bombs' resources, then its own.
  const std::vector<std::string> astrComet = Precached(pdec, PRT_LAVA_COMET, "CProjectile");
  // 9 shared entries and 16 more make 25. Indexes 9 to 18 are the ten entries of the lava bombs
  // and 19 to 24 the comet's own six, which is why the checks below look at 9, 19 and the last.
  // The assertion keeps those indexes in range.
  ASSERT_EQ(astrComet.size(), astrShared.size() + 16);
  EXPECT_EQ(astrComet[9], "Model Models\\Enemies\\Elementals\\Projectile\\LavaStone.mdl");
  EXPECT_EQ(astrComet[19], "Model Models\\Effects\\Debris\\Lava01\\Lava.mdl");
  EXPECT_EQ(astrComet.back(), "Class Classes\\BloodSpray.ecl 0");
}

// ---- trails

TEST_F(ProjectileTest, EachKindStartsAndDrawsItsTrail) {
  // Has to come before anything is drawn, and CloseParticles at the end of the test is its
  // counterpart.
  InitParticles();
  struct TrailCase {
    ProjectileType prt = PRT_ROCKET;
    // The capacity of the position history that the kind asks for at its launch. With 0 nothing is
    // checked at that point: the laser, for one, asks for its history only when it is first drawn.
    INDEX ctKept = 0;                           // positions kept from the launch on (0: none asked for then)
    const char *strRecordedAtLaunch = nullptr;  // a companion still recorded by name
    const char *strTexture = nullptr;  // the first batch drawn; none for a renderer still recorded by name
    const char *strRecorded = nullptr;  // and its first number after the entity
    FLOAT fFirst = 0.0f;
    BOOL bFirstFromStart = FALSE;       // the first number counts from the launch
    // Calls the renderer directly with the numbers the kind is supposed to pass, so the row need
    // not list any drawn positions. The two recordings are compared, and a wrong scale such as 1
    // in place of the devil rocket's 8 shows as different arguments.
    std::function<void(CProjectile *)> fnDraws = nullptr;  // what its hook draws, with the kind's numbers
    INDEX ctPrimitives = 0;  // what its flush counts, for a trail of a fixed count (0: any)
  } const atc[] = {
      {.prt = PRT_ROCKET, .ctKept = 16, .strTexture = "Textures\\Effects\\Particles\\Smoke06.tex",
       .fnDraws = [](CProjectile *ppr) { Particles_RocketTrail(ppr, 1.0f); }},
      {.prt = PRT_DEVIL_ROCKET, .ctKept = 16, .strTexture = "Textures\\Effects\\Particles\\Smoke06.tex",
       .fnDraws = [](CProjectile *ppr) { Particles_RocketTrail(ppr, 8.0f); }},
      {.prt = PRT_SHOOTER_DART, .ctKept = 16, .strTexture = "Textures\\Effects\\Particles\\Smoke06.tex",
       .fnDraws = [](CProjectile *ppr) { Particles_RocketTrail(ppr, 0.25f); }},
      {.prt = PRT_LASER, .ctKept = 0, .strTexture = "Textures\\Effects\\Particles\\Smoke06.tex",
       .fnDraws = [](CProjectile *ppr) { Particles_RocketTrail(ppr, 0.25f); }},
      {.prt = PRT_GRENADE, .ctKept = 16, .strTexture = "Textures\\Effects\\Particles\\CannonBall.tex",
       .fnDraws = [](CProjectile *ppr) { Particles_CannonBall(ppr, ppr->en_vCurrentTranslationAbsolute.Length() / 140.0f); }},
      {.prt = PRT_LAVAMAN_BIG_BOMB, .ctKept = 16, .strTexture = "Textures\\Effects\\Particles\\LavaBomb.tex",
       .fnDraws = [](CProjectile *ppr) { Particles_LavaBombTrail(ppr, 4.0f); }},
      {.prt = PRT_BEAST, .ctKept = 8, .strTexture = "Textures\\Effects\\Particles\\BeastProjectileTrail.tex",
       .fnDraws = [](CProjectile *ppr) { Particles_BeastProjectileTrail(ppr, 2.0f, 0.25f, 48); }},
      {.prt = PRT_DEMON_FIREBALL, .ctKept = 16,
       .strTexture = "Textures\\Effects\\Particles\\BeastBigProjectileTrail.tex",
       .fnDraws = [](CProjectile *ppr) { Particles_BeastBigProjectileTrail(ppr, 4.0f, 0.25f, 0.0f, 64); }},
      {.prt = PRT_BEAST_BIG_DEBRIS, .ctKept = 0, .strTexture = "Textures\\Effects\\Particles\\BeastDebrisTrail.tex",
       .fnDraws = [](CProjectile *ppr) { Particles_BeastProjectileDebrisTrail(ppr, 0.25f); }},
      // A quarter of its stretch of 2, fading from three seconds after its launch: 16 puffs and streaks.
      {.prt = PRT_WIND_BLAST, .ctKept = 0, .strTexture = "TexturesMP\\Effects\\Particles\\Twister.tex",
       .fnDraws = [](CProjectile *ppr) { Particles_Windblast(ppr, 0.5f, ppr->m_tmStartTime + 3.0f); },
       .ctPrimitives = 32},
      // Five positions after four ticks: a trail of pairs 3 to 1, then the head's 4 pairs of 4.
      {.prt = PRT_AFTERBURNER_DEBRIS, .ctKept = 32, .strTexture = "TexturesMP\\Effects\\Particles\\AfterBurner.tex",
       .fnDraws = [](CProjectile *ppr) { Particles_AfterBurner(ppr, ppr->m_tmStartTime, ppr->m_fStretch, 0); },
       .ctPrimitives = 16},
  };
  for (const TrailCase &tc : atc) {
    SCOPED_TRACE(tc.prt);
    // Emptied before each launch, so that whatever is found right after it was recorded by this
    // kind's launch and not by the drawing of the kind before.
    _pRecorder->rec_acParticles.clear();
    // The stretch of 2 enters the numbers in the rows: the wind blast is drawn at a quarter of its
    // stretch, which is the 0.5 handed to Particles_Windblast.
    CProjectile *ppr = Launch(tc.prt, nullptr, CPlacement3D(Apart(), ANGLE3D(0, 0, 0)), LAUNCH_SPEED, 2);
    std::vector<std::string> astrRecorded;
    for (const CRecordedCall &rc : _pRecorder->rec_acParticles) astrRecorded.push_back(rc.strCall.c_str());
    EXPECT_EQ(astrRecorded, tc.strRecordedAtLaunch != nullptr ? std::vector<std::string>{tc.strRecordedAtLaunch}
                                                              : std::vector<std::string>{});
    if (tc.ctKept > 0) {
      ASSERT_NE(ppr->en_plpLastPositions, nullptr) << "the history is kept from now on";
      EXPECT_EQ(ppr->en_plpLastPositions->lp_ctMax, tc.ctKept);
    }
    // A few ticks of flight, so that the trail has positions to follow; a trail that asks only as it
    // draws has its first frame draw nothing.
    ppr->RenderParticles();
    m_pwo->RunTicks(4);
    _pRecorder->rec_acParticles.clear();
    ppr->RenderParticles();
    // A copy, because the recorder is cleared and filled again below when the renderer is called
    // directly, and the two drawings have to be held side by side.
    const std::vector<CRecordedCall> acDrawn = _pRecorder->rec_acParticles;
    ASSERT_FALSE(acDrawn.empty());
    if (tc.strTexture != nullptr) {
      EXPECT_STREQ(acDrawn[0].strCall.c_str(), "Particle_PrepareTexture");
      EXPECT_STREQ(acDrawn[0].strText.c_str(), tc.strTexture);
      EXPECT_GT(_pRecorder->rec_acParticles.back().afArgs[0], 0.0f) << "its flush counts what it drew";
      if (tc.ctPrimitives > 0) {
        // Looks at the last flush alone. The wind blast has one batch of 16 puffs and 16 streaks,
        // 32 in all. The afterburner's last batch is its head, 4 pairs of 4 sprites, so 16 is
        // expected and the trail's own flush before it is not counted.
        EXPECT_EQ(_pRecorder->rec_acParticles.back().afArgs[0], (FLOAT)tc.ctPrimitives);
      }
    } else {
      EXPECT_STREQ(acDrawn[0].strCall.c_str(), tc.strRecorded);
      EXPECT_EQ(acDrawn[0].afArgs[0], (FLOAT)ppr->en_ulID);
      EXPECT_NEAR(acDrawn[0].afArgs[1], tc.fFirst + (tc.bFirstFromStart ? (FLOAT)ppr->m_tmStartTime : 0.0f), 1e-3f);
    }
    // The same as the renderer draws with the kind's own numbers (a fireball's afterburner follows).
    if (tc.fnDraws) {
      _pRecorder->rec_acParticles.clear();
      // No tick passes between the two drawings, so time, position and history are the same and
      // the calls can be compared exactly, without a tolerance.
      tc.fnDraws(ppr);
      // Less or equal, since a kind's hook may draw more after its trail. The direct drawing
      // therefore has to match the beginning of what the hook drew; the assertion also keeps the
      // index into acDrawn in range.
      ASSERT_LE(_pRecorder->rec_acParticles.size(), acDrawn.size());
      for (size_t i = 0; i < _pRecorder->rec_acParticles.size(); i++) {
        EXPECT_EQ(_pRecorder->rec_acParticles[i].strCall, acDrawn[i].strCall) << i;
        EXPECT_EQ(_pRecorder->rec_acParticles[i].afArgs, acDrawn[i].afArgs) << i;
        EXPECT_EQ(_pRecorder->rec_acParticles[i].ulColor, acDrawn[i].ulColor) << i;
      }
    }
  }
  // Kinds without a trail draw nothing.
  _pRecorder->rec_acParticles.clear();
  // Only a kind without any trail shows that the hook draws nothing by default; the record is
  // emptied first so that the comparison above leaves nothing behind in it.
  LaunchAt(PRT_WOMAN, FLOAT3D(0, 10, 0))->RenderParticles();
  EXPECT_TRUE(_pRecorder->rec_acParticles.empty());
  CloseParticles();
}

// The afterburner debris keeps its last 32 positions from its launch and draws its flame along them: the
// trail's pairs in the flame texture, the head's sprites back from where it is now, fading in from its
// launch.
TEST_F(ProjectileTest, AnAfterburnerDebrisDrawsItsFlameAlongItsLast32Positions) {
  InitParticles();
  CProjectile *ppr = Launch(PRT_AFTERBURNER_DEBRIS, nullptr, CPlacement3D(Apart(), ANGLE3D(0, 0, 0)), LAUNCH_SPEED, 2);
  ASSERT_NE(ppr->en_plpLastPositions, nullptr);
  EXPECT_EQ(ppr->en_plpLastPositions->lp_ctMax, 32);
  // More ticks than the history has room for, so that it is full and has started to drop its
  // oldest entries. The counts below, which are worked out from 32 positions, depend on that.
  m_pwo->RunTicks(40);
  EXPECT_EQ(ppr->en_plpLastPositions->GetCount(), 32) << "the oldest dropped";
  _pRecorder->rec_acParticles.clear();
  ppr->RenderParticles();
  // A reference, and the two vectors below hold pointers to its elements. The recorder must not be
  // cleared or drawn into again until the last check is done, or those pointers would dangle.
  const std::vector<CRecordedCall> &ac = _pRecorder->rec_acParticles;
  std::vector<const CRecordedCall *> apcBatches, apcSquares;
  for (const CRecordedCall &c : ac) {
    if (c.strCall == "Particle_PrepareTexture" || c.strCall == "Particle_Flush") apcBatches.push_back(&c);
    if (c.strCall == "Particle_RenderSquare") apcSquares.push_back(&c);
  }
  // Two batches, each a texture call and a flush: entries 0 and 1 belong to the trail, 2 and 3 to
  // the head.
  ASSERT_EQ(apcBatches.size(), 4u);
  EXPECT_STREQ(apcBatches[0]->strText.c_str(), "TexturesMP\\Effects\\Particles\\AfterBurner.tex");
  EXPECT_EQ(apcBatches[1]->afArgs[0], 2.0f * 30) << "pairs 30 down to 1";
  EXPECT_STREQ(apcBatches[2]->strText.c_str(), "TexturesMP\\Effects\\Particles\\AfterBurnerHead.tex");
  EXPECT_EQ(apcBatches[3]->afArgs[0], 16.0f);
  // The trail's 60 squares come first and the head's 16 after them. That gives the indexes used
  // below: 60 is the head's first sprite, 75 its last, and 1 the second sprite of the oldest pair.
  ASSERT_EQ(apcSquares.size(), 76u);
  // The head's last sprite lies on the newest position, its first a quarter of the way from the fifth.
  const CLastPositions &lp = *ppr->en_plpLastPositions;
  const CRecordedCall &cNewest = *apcSquares.back();
  EXPECT_EQ(FLOAT3D(cNewest.afArgs[0], cNewest.afArgs[1], cNewest.afArgs[2]), lp.GetPosition(0));
  const CRecordedCall &cFirstHead = *apcSquares[60];
  // Position 0 is the newest. The head runs over the pairs 4 to 3, 3 to 2, 2 to 1 and 1 to 0 in
  // quarter steps, so its first sprite has gone a quarter of the way from 4, which is three
  // quarters of the way from 3 towards 4. The sixteenth then falls exactly on 0.
  const FLOAT3D vFirstHead = lp.GetPosition(3) + (lp.GetPosition(4) - lp.GetPosition(3)) * 0.75f;
  // The recorded arguments count from 0 and the components of FLOAT3D from 1, hence the i + 1.
  for (INDEX i = 0; i < 3; i++) EXPECT_NEAR(cFirstHead.afArgs[(size_t)i], vFirstHead(i + 1), 1e-3f);
  // The oldest pair's second sprite: off the middle of positions 31 and 30 by t 3 R and the drop.
  const FLOAT t = (30 + _pTimer->GetLerpFactor()) * (FLOAT)CTimer::TickQuantum;
  const FLOAT3D R = vl::particles::RandomPosition(31 * 12);
  // The midpoint of the two positions, pushed away and then dropped. At t = 1.5 the random vector
  // counts 4.5 times and gravity's share is 0.5 * 2.25 / 32, about 0.035 of its acceleration. This
  // is the place that changes if the renderer's spread is tuned.
  const FLOAT3D vSecond = (lp.GetPosition(31) + lp.GetPosition(30)) / 2.0f + R * (t * 3) +
                          ppr->en_vGravityDir * ppr->en_fGravityA * (0.5f * t * t / 32.0f);
  for (INDEX i = 0; i < 3; i++) EXPECT_NEAR(apcSquares[1]->afArgs[(size_t)i], vSecond(i + 1), 1e-3f);
  CloseParticles();
}

// The wind blast spirals along its flight (its x axis) from 12 behind it, at a quarter of its stretch: each
// puff 0.75 of its climb along x and 3 out on y and z, of size 3 (0.375 in cells 4 to 7); from three
// seconds after its launch its alpha falls and it widens.
TEST_F(ProjectileTest, AWindBlastDrawsItsSpiralAlongItsFlightAndFadesAfterThreeSeconds) {
  InitParticles();
  // Turned by 30 degrees so that the projectile's axes differ from the world's; a spiral laid
  // along the world's axes would then miss the expected positions.
  CProjectile *ppr = Launch(PRT_WIND_BLAST, nullptr, CPlacement3D(Apart(), ANGLE3D(30, 0, 0)), LAUNCH_SPEED, 2);
  m_pwo->RunTicks(4);
  const FLOATmatrix3D &m = ppr->GetRotationMatrix();
  // The columns of the rotation matrix are the projectile's own axes in world space. They are
  // copied out once and serve for every puff below.
  const FLOAT3D vX(m(1, 1), m(2, 1), m(3, 1)), vY(m(1, 2), m(2, 2), m(3, 2)), vZ(m(1, 3), m(2, 3), m(3, 3));
  // Draws one frame and returns its squares by value. The recorder is cleared at each call, so the
  // first frame's squares stay usable only because they are copies. The streaks are not drawn with
  // Particle_RenderSquare and drop out here.
  auto Drawn = [&] {
    _pRecorder->rec_acParticles.clear();
    ppr->RenderParticles();
    std::vector<CRecordedCall> acSquares;
    for (const CRecordedCall &c : _pRecorder->rec_acParticles) {
      if (c.strCall == "Particle_RenderSquare") acSquares.push_back(c);
    }
    return acSquares;
  };
  // Position and time are read before the drawing, and neither moves until the next tick is run,
  // so the expected values rest on the same moment as the recorded ones.
  const FLOAT3D vAt = ppr->GetLerpedPlacement().pl_PositionVector;
  const FLOAT tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const std::vector<CRecordedCall> acSquares = Drawn();
  ASSERT_EQ(acSquares.size(), 16u);
  for (INDEX i : {0, 7, 15}) {
    SCOPED_TRACE(i);
    // The entity's number shifts the row, so two blasts do not look alike. The modulo keeps the
    // row within 0 to 1023: for entity 1020 puff 7 wraps round to row 3.
    const INDEX iRow = (INDEX)((ppr->en_ulID + i) % 1024);
    const FLOAT3D vR = vl::particles::RandomPosition(iRow);
    // Each puff's phase, from 0 up to but not including 1, running through once in 2 s. The random
    // time offset spreads the puffs along the spiral, where otherwise all would be at one point of
    // the climb.
    const FLOAT t = vl::particles::Frac((tmNow + vl::particles::RandomTime(i)) * 0.5f);
    // Sixteen full turns in one climb: at a phase of 0.25 the angle is 1440 degrees, which is four
    // turns.
    const FLOAT a = RadAngle(t * 360 * 16);
    // With a random component of 0 the climb is (0.5 * 2 + 25) * 0.75 = 19.5, so the puff goes
    // from -12 to 7.5 along x. At the scale of 0.5 that is from 6 behind the blast to 3.75 ahead
    // of it, circling at a radius of 1.5.
    const FLOAT3D vExpected = vAt + vX * (0.5f * (t * ((vR(1) + 0.5f) * 2 + 25) * 0.75f - 12)) +
                              vY * (0.5f * 3 * std::sin(a)) + vZ * (0.5f * 3 * std::cos(a));
    const CRecordedCall &c = acSquares[(size_t)i];
    for (INDEX k = 0; k < 3; k++) EXPECT_NEAR(c.afArgs[(size_t)k], vExpected(k + 1), 2e-3f) << k;
    // The row also picks one of seven cells. Row 9 gives 9 % 7 + 1 = 3 and the full size of 3,
    // while row 10 gives 4 and the small size of 0.375.
    EXPECT_EQ(c.afArgs[3], iRow % 7 + 1 > 3 ? 0.375f : 3.0f);
    const UBYTE ubB = (UBYTE)(texTwisterGradient.GetData()->GetTexel((INDEX)std::min(t * 1024, 1023.0f), 0) & 0xFF);
    // The product is cut down and not rounded, as a texel byte of 255 shows: 191.25 becomes 191.
    // The expected value has to be truncated the same way, or it would be off by one for many
    // phases.
    EXPECT_EQ(c.ulColor & 0xFF, (COLOR)(INDEX)(ubB * 0.75f));
  }
  // A second into its fade: half the alpha.
  const INDEX ctToFade = (INDEX)std::lround((ppr->m_tmStartTime + 4.0f - tmNow) / CTimer::TickQuantum);
  ASSERT_GT(ctToFade, 0);
  m_pwo->RunTicks(ctToFade);
  // The blast lives from 0 to 5 s and fades from 3 to 5, so at 4 s it is still there to be drawn;
  // an earlier end would leave the pointer's entity out of the world.
  ASSERT_FALSE(ppr->GetFlags() & ENF_DELETED) << "a blast flies for 5 s";
  const std::vector<CRecordedCall> acFading = Drawn();
  ASSERT_EQ(acFading.size(), 16u);
  const FLOAT tmFading = (FLOAT)_pTimer->GetLerpedCurrentTick();
  // Falls from 1 to 0 over the two seconds after the start time plus 3, so one second in it is 1 -
  // 1 / 2 = 0.5.
  const FLOAT fFade = (FLOAT)(1.0 - (_pTimer->GetLerpedCurrentTick() - (DOUBLE)(ppr->m_tmStartTime + 3.0f)) / 2);
  // Checks the test's own timing before the colours are judged. One tick moves the fade by 0.025,
  // so the tolerance of 0.03 allows the ticks run above to be off by one and no more.
  EXPECT_NEAR(fFade, 0.5f, 0.03f);
  for (INDEX i = 0; i < 16; i++) {
    const FLOAT t = vl::particles::Frac((tmFading + vl::particles::RandomTime(i)) * 0.5f);
    const UBYTE ubB = (UBYTE)(texTwisterGradient.GetData()->GetTexel((INDEX)std::min(t * 1024, 1023.0f), 0) & 0xFF);
    // The fade goes into the product before it is truncated: 255 * 0.75 * 0.5 is 95.625 and gives
    // 95. Truncating after the 0.75 and again after the fade could give a smaller number for some
    // texels.
    EXPECT_EQ(acFading[(size_t)i].ulColor & 0xFF, (COLOR)(INDEX)(ubB * 0.75f * fFade)) << i;
  }
  CloseParticles();
}
