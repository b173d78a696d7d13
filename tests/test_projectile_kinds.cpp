// Every kind's set-up as the kinds' tables give it, launched in deathmatch at difficulty 0 with a speed of
// 17 and a stretch of 2: flag words, launch, values, fly sound and light; then the numbers the session
// decides, the elemental rocks by size, the precache of each kind and the trail drawn every frame.
#include "ProjectileHarness.h"
#include <Vorlund/World/LensFlares.h>
#include <cmath>
#include <ostream>

namespace {

constexpr FLOAT LAUNCH_SPEED = 17;
enum : ULONG { R = 1, L = 2, S = 4, K = 8 };
enum Launch : INDEX { PROPELLED, FREE };

struct KindCase {
  const char *strName;
  friend void PrintTo(const KindCase &c, std::ostream *os) { *os << c.strName; }
  ProjectileType prt;
  ULONG ulPhysics, ulCollision;
  BOOL bSeeThrough, bEditorModel;
  Launch launch;
  FLOAT3D vLaunch;  // relative to the projectile's orientation
  FLOAT fFlyTime, fDirect, fRange, fHotSpot, fFallOff, fSoundRange;
  ULONG ulFlags;
  FLOAT fWait, fHealth;
  ProjectileMovingType pmt;
  FLOAT fBoxDelay = 0, fInvisible = 0, fTurnRate = 0, fGuidedSpeed = 30;
  INDEX iRebounds = 0;
  const char *strModel = "";
  const char *strSound = "";  // the fly sound, if any
  FLOAT afSound3D[4] = {0, 0, 0, 0};
};
std::string CaseName(const ::testing::TestParamInfo<KindCase> &info) { return info.param.strName; }

constexpr ULONG FLY = 0xA0000204, BOUNCE = 0x60000206, SLIDE = 0x20000204, FALL = 0x20000206, CORPSE = 0x20000207;
constexpr ULONG SOLID = 0xA3AC08, MAGIC = 0x238C04;
const FLOAT3D F17 = FLOAT3D(0, 0, -LAUNCH_SPEED);
FLOAT3D Ahead(FLOAT f) { return FLOAT3D(0, 0, -f); }

const KindCase _akcKinds[] = {
  {"Rocket", PRT_ROCKET, FLY, SOLID, FALSE, FALSE, PROPELLED, Ahead(30), 30, 75, 75, 4, 8, 50, R | L | S | K, 1.125f, 5,
   PMT_FLY, 0.1f, 0.05f, 0, 30, 0, "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl", "Sounds\\Weapons\\RocketFly.wav",
   {20, 2, 1, 1}},
  {"Grenade", PRT_GRENADE, BOUNCE, SOLID, FALSE, FALSE, FREE, FLOAT3D(0, 5, -LAUNCH_SPEED), 3, 75, 100, 4, 8, 50,
   R | L | S | K, 0, 20, PMT_SLIDE, 0.1f, 0.05f, 0, 30, 0, "Models\\Weapons\\GrenadeLauncher\\Grenade\\Grenade.mdl"},
  {"Flame", PRT_FLAME, SLIDE, MAGIC, TRUE, TRUE, PROPELLED, Ahead(25), 1, 4, 0, 0, 0, 0, L, 0.3f, 0, PMT_SLIDE, 0.1f, 0, 0,
   30, 0, "ModelsMP\\Weapons\\Flamer\\Projectile\\Invisible.mdl"},
  {"Laser", PRT_LASER, FLY, SOLID, TRUE, FALSE, PROPELLED, F17, 3, 40, 0, 0, 0, 0, L, 0, 0, PMT_FLY_REBOUNDING, 0.1f, 0, 0,
   30, 0, "Models\\Weapons\\Laser\\Projectile\\LaserProjectile.mdl"},
  {"WalkerRocket", PRT_WALKER_ROCKET, FLY, SOLID, FALSE, FALSE, PROPELLED, Ahead(30), 30, 40, 20, 4, 8, 50, R | L | S | K,
   1.125f, 5, PMT_FLY, 0.1f, 0.05f, 0, 30, 0, "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl",
   "Sounds\\Weapons\\RocketFly.wav", {20, 2, 1, 1}},
  {"Catman", PRT_CATMAN, FLY, MAGIC, TRUE, FALSE, PROPELLED, Ahead(15), 5, 5, 0, 0, 0, 0, L, 0, 0, PMT_FLY, 0, 0, 0, 30, 0,
   "Models\\Enemies\\Catman\\Projectile\\Projectile.mdl"},
  {"Firecracker", PRT_FIRECRACKER, CORPSE, MAGIC, TRUE, FALSE, PROPELLED, Ahead(25), 5, 4, 0, 0, 0, 0, 0, 0, 0, PMT_SLIDE,
   0, 0, 0, 30, 0, "Models\\Enemies\\Headman\\Projectile\\FireCracker.mdl"},
  {"Rocketman", PRT_ROCKETMAN, FLY, MAGIC, TRUE, FALSE, PROPELLED, Ahead(30), 5, 5, 0, 0, 0, 0, L, 0, 0, PMT_FLY, 0, 0, 0,
   30, 0, "Models\\Enemies\\Headman\\Projectile\\Blade.mdl"},
  {"Bomberman", PRT_BOMBERMAN, BOUNCE, SOLID, FALSE, FALSE, FREE, F17, 2.5f, 10, 15, 1, 6, 25, R | S | K, 0, 5, PMT_FLY, 0,
   0, 0, 30, 0, "Models\\Enemies\\Headman\\Projectile\\Bomb.mdl"},
  {"Boneman", PRT_BONEMAN, FLY, MAGIC, TRUE, FALSE, PROPELLED, Ahead(30), 5, 10, 0, 0, 0, 0, 0, 0, 0, PMT_SLIDE, 0, 0, 0, 30,
   0, "Models\\Enemies\\Boneman\\Projectile\\Projectile.mdl"},
  {"Woman", PRT_WOMAN, FLY, MAGIC, TRUE, FALSE, PROPELLED, Ahead(30), 5, 8, 0, 0, 0, 0, L, 0, 0, PMT_FLY, 0, 0, 0, 30, 0,
   "Models\\Enemies\\Woman\\Projectile\\Projectile.mdl"},
  {"Dragonman", PRT_DRAGONMAN, SLIDE, MAGIC, TRUE, FALSE, PROPELLED, Ahead(30), 5, 7, 0, 0, 0, 0, L, 0, 0, PMT_FLY, 0, 0,
   0, 30, 0, "Models\\Enemies\\Dragonman\\Projectile\\Projectile.mdl"},
  {"DragonmanStrong", PRT_DRAGONMAN_STRONG, SLIDE, MAGIC, TRUE, FALSE, PROPELLED, Ahead(40), 5, 14, 0, 0, 0, 0, L, 0, 0,
   PMT_FLY, 0, 0, 0, 30, 0, "Models\\Enemies\\Dragonman\\Projectile\\Projectile.mdl"},
  {"Stoneman", PRT_STONEMAN, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(30), 5, 7, 0, 0, 0, 0, K, 0, 10, PMT_SLIDE, 0, 0,
   0, 30, 0, "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl"},
  {"StonemanBig", PRT_STONEMAN_BIG, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(50), 5, 12.5f, 0, 0, 0, 0, K, 0, 20,
   PMT_SLIDE, 0, 0, 0, 30, 0, "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl"},
  {"StonemanLarge", PRT_STONEMAN_LARGE, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(80), 5, 20, 0, 0, 0, 0, K, 0, 40,
   PMT_SLIDE, 0, 0, 0, 30, 0, "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl"},
  {"LavamanBigBomb", PRT_LAVAMAN_BIG_BOMB, BOUNCE, SOLID, FALSE, FALSE, FREE, F17, 20, 20, 10, 7.5f, 15, 50, R | K, 4, 30,
   PMT_FLY, 0, 0, 0, 30, 0, "Models\\Enemies\\Elementals\\Projectile\\LavaBomb.mdl"},
  {"LavamanBomb", PRT_LAVAMAN_BOMB, BOUNCE, SOLID, FALSE, FALSE, FREE, F17, 20, 10, 5, 5, 10, 50, R | K, 4, 10, PMT_FLY, 0,
   0, 0, 30, 0, "Models\\Enemies\\Elementals\\Projectile\\LavaBomb.mdl"},
  {"LavamanStone", PRT_LAVAMAN_STONE, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(30), 5, 7, 0, 0, 0, 0, K, 0, 10,
   PMT_SLIDE, 0, 0, 0, 30, 0, "Models\\Enemies\\Elementals\\Projectile\\LavaStone.mdl"},
  {"Iceman", PRT_ICEMAN, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(30), 5, 7, 0, 0, 0, 0, K, 0, 10, PMT_SLIDE, 0, 0, 0,
   30, 0, "Models\\Enemies\\Elementals\\Projectile\\IcePyramid.mdl"},
  {"IcemanBig", PRT_ICEMAN_BIG, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(50), 5, 12.5f, 0, 0, 0, 0, K, 0, 20, PMT_SLIDE,
   0, 0, 0, 30, 0, "Models\\Enemies\\Elementals\\Projectile\\IcePyramid.mdl"},
  {"IcemanLarge", PRT_ICEMAN_LARGE, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(80), 5, 20, 0, 0, 0, 0, K, 0, 40,
   PMT_SLIDE, 0, 0, 0, 30, 0, "Models\\Enemies\\Elementals\\Projectile\\IcePyramid.mdl"},
  {"Huanman", PRT_HUANMAN, FLY, MAGIC, TRUE, FALSE, PROPELLED, Ahead(30), 5, 10, 0, 0, 0, 0, L, 0, 0, PMT_FLY, 0, 0, 0, 30,
   0, "Models\\Enemies\\Huanman\\Projectile\\Projectile.mdl"},
  {"Fishman", PRT_FISHMAN, FLY, MAGIC, TRUE, FALSE, PROPELLED, Ahead(30), 5, 5, 0, 0, 0, 0, L, 0, 0, PMT_FLY, 0, 0, 0, 30,
   0, "Models\\Enemies\\Fishman\\Projectile\\Projectile.mdl"},
  {"Mantaman", PRT_MANTAMAN, FLY, MAGIC, TRUE, FALSE, PROPELLED, Ahead(35), 5, 7, 0, 0, 0, 0, L, 0, 0, PMT_FLY, 0, 0, 0, 30,
   0, "Models\\Enemies\\Mantaman\\Projectile\\Projectile.mdl"},
  {"CyborgLaser", PRT_CYBORG_LASER, FLY, MAGIC, TRUE, FALSE, PROPELLED, Ahead(60), 4, 5, 0, 0, 0, 0, L, 0, 0, PMT_FLY, 0, 0,
   0, 30, 0, "Models\\Weapons\\Laser\\Projectile\\LaserProjectile.mdl"},
  {"CyborgBomb", PRT_CYBORG_BOMB, BOUNCE, SOLID, FALSE, FALSE, FREE, F17, 2.5f, 10, 15, 1, 6, 25, R | S | K, 0, 5, PMT_FLY,
   0, 0, 0, 30, 0, "Models\\Enemies\\Cyborg\\Projectile\\Projectile.mdl"},
  {"LavaComet", PRT_LAVA_COMET, FALL, MAGIC, FALSE, FALSE, FREE, F17, 5, 5, 5, 1, 4, 0, R, 0, 0, PMT_FLY, 0, 0, 0, 30, 0,
   "Models\\Effects\\Debris\\Lava01\\Lava.mdl"},
  {"BeastProjectile", PRT_BEAST, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(60), 10, 10, 0, 0, 0, 0, K, 0, 10,
   PMT_GUIDED_FLY, 0, 0, 175, 30, 0, "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl", "Sounds\\Weapons\\ProjectileFly.wav",
   {20, 2, 1, 1}},
  {"BeastBigProjectile", PRT_BEAST_BIG, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(60), 10, 20, 0, 0, 0, 0, 0, 0, 10000,
   PMT_GUIDED_FAST_FLY, 0, 0, 100, 90, 0, "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl",
   "Sounds\\Weapons\\ProjectileFly.wav", {50, 2, 1, 0.75f}},
  {"BeastDebris", PRT_BEAST_DEBRIS, BOUNCE, SOLID, FALSE, FALSE, FREE, Ahead(20), 10, 0, 0, 0, 0, 0, K, 0, 1, PMT_FLY, 0, 0,
   0, 30, 0, "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl"},
  {"BeastBigDebris", PRT_BEAST_BIG_DEBRIS, BOUNCE, SOLID, FALSE, FALSE, FREE, Ahead(20), 10, 0, 0, 0, 0, 0, K, 0, 1, PMT_FLY,
   0, 0, 0, 30, 0, "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl"},
  {"DevilLaser", PRT_DEVIL_LASER, FLY, MAGIC, TRUE, FALSE, PROPELLED, Ahead(100), 5, 10, 0, 0, 0, 0, L, 0, 0, PMT_FLY, 0, 0,
   0, 30, 0, "Models\\Weapons\\Laser\\Projectile\\LaserProjectile.mdl"},
  {"DevilRocket", PRT_DEVIL_ROCKET, FLY, SOLID, FALSE, FALSE, PROPELLED, Ahead(60), 50, 50, 50, 2, 10, 100, R | L | S | K,
   1.125f, 25, PMT_FLY, 10000, 0.05f, 0, 30, 0, "Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl",
   "Sounds\\Weapons\\RocketFly.wav", {100, 2, 1, 1}},
  {"DevilGuidedProjectile", PRT_DEVIL_GUIDED, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(80), 20, 20, 0, 0, 0, 0, K, 0,
   30, PMT_GUIDED_FLY, 0, 0, 100, 30, 0, "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl", "Sounds\\Weapons\\RocketFly.wav",
   {250, 2, 1, 0.75f}},
  {"GruntSoldierLaser", PRT_GRUNT_SOLDIER_LASER, FLY, MAGIC, TRUE, FALSE, PROPELLED, Ahead(45), 3, 10, 0, 0, 0, 0, L, 0, 0,
   PMT_FLY, 0.1f, 0.025f, 0, 30, 0, "ModelsMP\\Enemies\\Grunt\\Projectile\\GruntProjectile.mdl"},
  {"GruntCommanderLaser", PRT_GRUNT_COMMANDER_LASER, FLY, MAGIC, TRUE, FALSE, PROPELLED, Ahead(55), 3, 10, 0, 0, 0, 0, L, 0,
   0, PMT_FLY, 0.1f, 0.025f, 0, 30, 0, "ModelsMP\\Enemies\\Grunt\\Projectile\\GruntProjectile.mdl"},
  {"GuffyProjectile", PRT_GUFFY, FLY, MAGIC, FALSE, FALSE, PROPELLED, Ahead(50), 30, 10, 10, 4, 8, 50, R | L, 1.125f, 10000,
   PMT_FLY, 0.1f, 0.05f, 0, 30, 0, "ModelsMP\\Enemies\\Guffy\\Projectile\\GuffyProjectile.mdl", "Sounds\\Weapons\\RocketFly.wav",
   {20, 2, 1, 1}},
  {"DemonFireball", PRT_DEMON_FIREBALL, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(100), 12, 20, 0, 0, 0, 0, K, 0, 10000,
   PMT_GUIDED_FAST_FLY, 0, 0, 200, 90, 0, "ModelsMP\\Enemies\\Demon\\Projectile\\Projectile.mdl",
   "Sounds\\Weapons\\ProjectileFly.wav", {50, 2, 1, 0.75f}},
  {"ShooterWoodenDart", PRT_SHOOTER_DART, FLY, SOLID, FALSE, FALSE, PROPELLED, Ahead(30), 10, 5, 0, 0, 0, 0, K, 1.125f, 5,
   PMT_FLY, 0.1f, 0.05f, 0, 30, 0, "ModelsMP\\Enemies\\Shooters\\Arrow01.mdl"},
  {"ShooterFireball", PRT_SHOOTER_FIREBALL, FLY, SOLID, FALSE, FALSE, PROPELLED, Ahead(30), 10, 7.5f, 0, 0, 0, 0, L | K,
   0.125f, 5, PMT_FLY, 0.1f, 0.05f, 0, 30, 0, "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl"},
  {"ShooterFlame", PRT_SHOOTER_FLAME, FLY, SOLID, TRUE, FALSE, PROPELLED, Ahead(10), 1, 3, 0, 0, 0, 0, L, 0.3f, 0, PMT_FLY, 0,
   0, 0, 30, 0, "ModelsMP\\Weapons\\Flamer\\Projectile\\Invisible.mdl"},
  {"DavidorLarvaPlasma", PRT_LARVA_PLASMA, FLY, MAGIC, FALSE, FALSE, PROPELLED, Ahead(60), 30, 25, 25, 4, 8, 50, R | L,
   0.05f, 100, PMT_FLY_REBOUNDING, 0.1f, 0.05f, 0, 30, 4, "ModelsMP\\Enemies\\DavidorLarva\\Weapons\\PlasmaGun.mdl",
   "Sounds\\Weapons\\RocketFly.wav", {20, 2, 1, 1}},
  {"DavidorLarvaTailProjectile", PRT_LARVA_TAIL, CORPSE, SOLID, FALSE, FALSE, PROPELLED, Ahead(30), 12, 10, 0, 0, 0, 0, K,
   0, 10, PMT_GUIDED_SLIDE, 0, 0, 275, 30, 0, "ModelsMP\\Enemies\\DavidorLarva\\Projectile\\TailProjectile.mdl",
   "ModelsMP\\Enemies\\DavidorLarva\\Sounds\\Squeak.wav", {50, 10, 1, 1}},
  {"AirElementalWindBlast", PRT_WIND_BLAST, CORPSE, MAGIC, TRUE, TRUE, PROPELLED, Ahead(50), 5, 20, 0, 0, 0, 0, 0, 0, 0,
   PMT_SLIDE, 0, 0, 0, 30, 0, "ModelsMP\\Enemies\\AirElemental\\Projectile\\WindBlast.mdl"},
  {"AfterburnerDebris", PRT_AFTERBURNER_DEBRIS, FALL, MAGIC, FALSE, TRUE, FREE, F17, 10, 0, 0, 0, 0, 0, R, 2, 0, PMT_FLY, 0,
   0, 0, 30, 0, "Models\\Editor\\Axis.mdl"},
  // Its linger is its blast sound's 2.5 s (Data/Assets.txt) and a quarter of a second.
  {"Meteor", PRT_METEOR, FLY, SOLID, FALSE, FALSE, PROPELLED, F17, 30, 100, 100, 15, 30, 100, R | S, 2.75f, 100, PMT_FLY,
   0.1f, 0.05f, 0, 30, 0, "Models\\Enemies\\Elementals\\Projectile\\LavaBomb.mdl", "Sounds\\Weapons\\RocketFly.wav",
   {250, 10, 2, 1}},
  {"BeastGiantProjectile", PRT_BEAST_GIANT, SLIDE, SOLID, FALSE, FALSE, PROPELLED, Ahead(60), 10, 20, 0, 0, 0, 0, L, 0,
   10000, PMT_GUIDED_PE, 0, 0, 300, 25, 0, "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl",
   "Sounds\\Weapons\\ProjectileFly.wav", {50, 2, 1, 0.75f}},
  {"BeastGiantDebris", PRT_BEAST_GIANT_DEBRIS, BOUNCE, SOLID, FALSE, FALSE, FREE, Ahead(20), 10, 0, 0, 0, 0, 0, K, 0, 1,
   PMT_FLY, 0, 0, 0, 30, 0, "Models\\Enemies\\Beast\\Projectile\\Projectile.mdl"},
};

}  // namespace

class ProjectileKinds : public ProjectileTest, public ::testing::WithParamInterface<KindCase> {};

// Launched heading 90 degrees (toward -x), so a relative velocity shows turned by the orientation.
TEST_P(ProjectileKinds, SetsItselfUpByItsKind) {
  const KindCase &c = GetParam();
  const size_t iSounds = _pRecorder->rec_asSounds.size();
  CProjectile *ppr = Launch(c.prt, nullptr, CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(90, 0, 0)), LAUNCH_SPEED, 2.0f);
  EXPECT_EQ(ppr->GetPhysicsFlags(), c.ulPhysics);
  EXPECT_EQ(ppr->GetCollisionFlags(), c.ulCollision);
  EXPECT_EQ((ppr->GetFlags() & ENF_SEETHROUGH) != 0, (bool)c.bSeeThrough);
  EXPECT_EQ(ppr->GetRenderType(), c.bEditorModel ? RT_EDITORMODEL : RT_MODEL);
  ASSERT_NE(ppr->GetModelObject(), nullptr);
  EXPECT_STREQ(ppr->GetModelObject()->GetName().c_str(), c.strModel);
  // Forward is -z of the orientation: heading 90 turns it to -x.
  FLOATmatrix3D m;
  MakeRotationMatrix(m, ANGLE3D(90, 0, 0));
  EXPECT_VEC_NEAR(ppr->en_vCurrentTranslationAbsolute, m * c.vLaunch, 1e-4f);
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
  EXPECT_NEAR(ppr->m_fWaitAfterDeath, c.fWait, 1e-5f);
  EXPECT_FLOAT_EQ(ppr->GetHealth(), c.fHealth);
  EXPECT_EQ(ppr->m_pmtMovingType, c.pmt);
  EXPECT_FLOAT_EQ(ppr->m_fCollisionBoxDelay, c.fBoxDelay);
  EXPECT_FLOAT_EQ(ppr->m_fInvisibleTime, c.fInvisible);
  EXPECT_FLOAT_EQ(ppr->m_fGuidedSpeed, c.fGuidedSpeed);
  EXPECT_EQ(ppr->m_iRebounds, c.iRebounds);
  // The homing steps rewrite the turn rate from their first step on.
  if (c.pmt == PMT_FLY || c.pmt == PMT_SLIDE || c.pmt == PMT_FLY_REBOUNDING) {
    EXPECT_FLOAT_EQ(ppr->m_fRotationSpeed, c.fTurnRate);
  }
  // The fly sound, looping and positional, with its 3-D parameters.
  std::vector<CRecordedSound> ars(_pRecorder->rec_asSounds.begin() + (long)iSounds, _pRecorder->rec_asSounds.end());
  if (c.strSound[0] == 0) {
    EXPECT_TRUE(ars.empty()) << ars.front().strFile.c_str();
  } else {
    ASSERT_EQ(ars.size(), 1u);
    EXPECT_STREQ(ars[0].strFile.c_str(), c.strSound);
    EXPECT_EQ(ars[0].ulFlags, (ULONG)(SOF_3D | SOF_LOOP));
    EXPECT_EQ((std::vector<FLOAT>{ars[0].fFalloff, ars[0].fHotSpot, ars[0].fVolume, ars[0].fPitch}),
              (std::vector<FLOAT>{c.afSound3D[0], c.afSound3D[1], c.afSound3D[2], c.afSound3D[3]}));
  }
  EXPECT_EQ(ppr->GetLightSource() != nullptr, (c.ulFlags & L) != 0);
  EXPECT_TRUE(ppr->GetFlags() & ENF_PREDICTABLE);
}

INSTANTIATE_TEST_SUITE_P(Tables, ProjectileKinds, ::testing::ValuesIn(_akcKinds), CaseName);

// Nothing of its own: no model, no velocity, no values; it ends on its first timer, quietly.
TEST_F(ProjectileTest, TheDemonFireballsDebrisHasNoSetUpAndEndsAtOnce) {
  Target(FLOAT3D(0, 0, -1));
  CProjectile *ppr = LaunchAt(PRT_DEMON_FIREBALL_DEBRIS, FLOAT3D(0, 1, 0));
  EXPECT_EQ(ppr->GetRenderType(), RT_NONE);
  EXPECT_VEC_NEAR(ppr->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0), 0);
  EXPECT_EQ(ppr->m_fFlyTime, 0);
  const size_t iMark = ConsoleMark();
  EXPECT_EQ(TicksUntilGone(ppr, 5), 1);
  EXPECT_TRUE(Effects(iMark).empty());
  EXPECT_TRUE(Damage().empty());
}

// A moving type no flight has: straight to the end, where the kind still explodes.
TEST_F(ProjectileTest, AMovingTypeWithoutAFlightGoesStraightToTheExplosion) {
  auto *ppr = static_cast<CProjectile *>(Create("Classes\\Projectile.ecl", CPlacement3D(FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0))));
  // A kind without a set-up leaves the moving type as it stood before the launch.
  ELaunchProjectile eLaunch;
  eLaunch.prtType = PRT_DEMON_FIREBALL_DEBRIS;
  ppr->m_pmtMovingType = (ProjectileMovingType)9;
  const size_t iMark = ConsoleMark();
  const ULONG ulID = ppr->en_ulID;
  ppr->Initialize(eLaunch);
  EXPECT_FALSE(IsInWorld(ulID)) << "no flight, no wait";
  EXPECT_TRUE(Effects(iMark).empty());
}

// The dragonman's strength: 1 is strong, anything else weak.
TEST_F(ProjectileTest, DragonmanProjectileIsWeakForEveryStrengthButOne) {
  for (INDEX iStrength : {-1, 0, 1, 2, 7}) {
    CProjectile *ppr = LaunchAt(PRT_DRAGONMAN, Apart());
    ppr->DragonmanProjectile(iStrength);
    EXPECT_FLOAT_EQ(ppr->m_fDirectDamage, iStrength == 1 ? 14.0f : 7.0f) << iStrength;
    EXPECT_FLOAT_EQ(Speed(ppr), iStrength == 1 ? 40.0f : 30.0f) << iStrength;
  }
}

// ---- what the session decides

struct SessionCase {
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
  Cooperative(c.bCooperative);
  Difficulty(c.iDifficulty);
  CProjectile *ppr = LaunchAt(c.prt, FLOAT3D(0, 10, 0));
  // Read at the launch: a change afterwards changes nothing.
  Cooperative(!c.bCooperative);
  Difficulty(c.iDifficulty > 0 ? 0 : 2);
  EXPECT_FLOAT_EQ(ppr->m_fDirectDamage, c.fDirect);
  EXPECT_FLOAT_EQ(ppr->m_fRangeDamage, c.fRange);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SessionDamage,
    ::testing::Values(SessionCase{"RocketInDeathmatch", PRT_ROCKET, FALSE, 2, 75, 75},
                      SessionCase{"RocketCooperative", PRT_ROCKET, TRUE, 0, 100, 50},
                      SessionCase{"FlameInDeathmatch", PRT_FLAME, FALSE, 0, 4, 0},
                      SessionCase{"FlameCooperative", PRT_FLAME, TRUE, 0, 10, 0},
                      SessionCase{"WalkerRocketAtDifficultyMinus1", PRT_WALKER_ROCKET, TRUE, -1, 40, 20},
                      SessionCase{"WalkerRocketAtDifficulty0", PRT_WALKER_ROCKET, TRUE, 0, 40, 20},
                      SessionCase{"WalkerRocketAtDifficulty1", PRT_WALKER_ROCKET, FALSE, 1, 100, 50},
                      SessionCase{"DartAtDifficulty0", PRT_SHOOTER_DART, TRUE, 0, 5, 0},
                      SessionCase{"DartAtDifficulty3", PRT_SHOOTER_DART, TRUE, 3, 10, 0},
                      SessionCase{"FireballAtDifficulty0", PRT_SHOOTER_FIREBALL, FALSE, 0, 7.5f, 0},
                      SessionCase{"FireballAtDifficulty1", PRT_SHOOTER_FIREBALL, FALSE, 1, 15, 0},
                      SessionCase{"LarvaPlasmaInDeathmatch", PRT_LARVA_PLASMA, FALSE, 3, 25, 25},
                      SessionCase{"LarvaPlasmaCooperative", PRT_LARVA_PLASMA, TRUE, 0, 30, 30}),
    [](const auto &info) { return std::string(info.param.strName); });

// ---- the elemental rocks: the size gives stretch, speed, damage and health; the material the model

struct RockCase {
  ProjectileType prt;
  FLOAT fStretch;
  const char *strModel;
  BOOL bFlare;
};
TEST_F(ProjectileTest, ElementalRocksTakeTheirSizeAndMaterial) {
  const RockCase arc[] = {
      {PRT_STONEMAN, 0.4f, "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl", FALSE},
      {PRT_STONEMAN_BIG, 0.75f, "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl", FALSE},
      {PRT_STONEMAN_LARGE, 2.25f, "Models\\Enemies\\Elementals\\Projectile\\Stone.mdl", FALSE},
      {PRT_LAVAMAN_STONE, 0.4f, "Models\\Enemies\\Elementals\\Projectile\\LavaStone.mdl", TRUE},
      {PRT_ICEMAN_LARGE, 2.25f, "Models\\Enemies\\Elementals\\Projectile\\IcePyramid.mdl", FALSE},
  };
  for (const RockCase &rc : arc) {
    CProjectile *ppr = LaunchAt(rc.prt, Apart());
    CModelObject &mo = *ppr->GetModelObject();
    SCOPED_TRACE(rc.prt);
    EXPECT_VEC_NEAR(mo.mo_Stretch, FLOAT3D(rc.fStretch, rc.fStretch, rc.fStretch), 1e-6f);
    EXPECT_STREQ(mo.GetName().c_str(), rc.strModel);
    EXPECT_EQ(mo.GetAttachmentModel(0) != nullptr, (bool)rc.bFlare) << rc.prt;
    // Spinning about its own axis, and never hurt by what it bumps into.
    EXPECT_EQ(ppr->en_aDesiredRotationRelative(1), 0);
    EXPECT_LE(std::fabs(ppr->en_aDesiredRotationRelative(3)), 900.0f);
    EXPECT_EQ(ppr->en_fCollisionSpeedLimit, 1000.0f);
    EXPECT_EQ(ppr->en_fCollisionDamageFactor, 0.0f);
  }
}

// ---- the launch speed and stretch the launchers give

TEST_F(ProjectileTest, TheLaserTakesSpeed200AndStretch1UnlessGivenMore) {
  CProjectile *pprDefault = Launch(PRT_LASER, nullptr, CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)), 0, 0);
  EXPECT_FLOAT_EQ(Speed(pprDefault), 200.0f);
  EXPECT_VEC_NEAR(pprDefault->GetModelObject()->mo_Stretch, FLOAT3D(1, 1, 1), 0);
  CProjectile *pprBig = Launch(PRT_LASER, nullptr, CPlacement3D(FLOAT3D(0, 10, 5), ANGLE3D(0, 0, 0)), 50, 2);
  EXPECT_FLOAT_EQ(Speed(pprBig), 50.0f);
  EXPECT_VEC_NEAR(pprBig->GetModelObject()->mo_Stretch, FLOAT3D(2, 2, 2), 0);
  // Its grace toward the launcher is the game time 20, not the launch time plus 20.
  EXPECT_FLOAT_EQ(pprBig->m_tmIgnoreLauncherUntil, 20.0f);
}

TEST_F(ProjectileTest, AMeteorLaunchedWithStretch0HasAModelOfSize0) {
  CProjectile *ppr = Launch(PRT_METEOR, nullptr, CPlacement3D(FLOAT3D(0, 10, 0), ANGLE3D(0, 0, 0)), 40, 0);
  EXPECT_VEC_NEAR(ppr->GetModelObject()->mo_Stretch, FLOAT3D(0, 0, 0), 0);
  EXPECT_FLOAT_EQ(Speed(ppr), 40.0f);
}

TEST_F(ProjectileTest, FreeKindsLaunchedWithoutASpeedStartAtRest) {
  for (ProjectileType prt : {PRT_BOMBERMAN, PRT_LAVAMAN_BIG_BOMB, PRT_LAVAMAN_BOMB, PRT_CYBORG_BOMB}) {
    CProjectile *ppr = LaunchAt(prt, Apart());
    EXPECT_EQ(Speed(ppr), 0.0f) << prt;
  }
}

// A launcher's number that is no number never reaches a placement or a velocity.
TEST_F(ProjectileTest, SpeedsAndStretchesThatAreNoNumbersAreTakenAsNone) {
  Level(Floor());
  const FLOAT afBad[] = {NAN, INFINITY, -INFINITY};
  for (ProjectileType prt : {PRT_LASER, PRT_GRENADE, PRT_METEOR, PRT_AFTERBURNER_DEBRIS, PRT_WIND_BLAST, PRT_BOMBERMAN}) {
    for (FLOAT fBad : afBad) {
      // Held, so that what it did can be read after it has gone.
      CEntityPointer pen = Launch(prt, nullptr, CPlacement3D(FLOAT3D(0, 3, 0), ANGLE3D(0, 0, 0)), fBad, fBad);
      auto *ppr = static_cast<CProjectile *>(pen.ep_pen);
      EXPECT_TRUE(std::isfinite(ppr->m_fLaunchSpeed));
      EXPECT_TRUE(std::isfinite(ppr->m_fStretch));
      EXPECT_TRUE(IsFinite(ppr->GetModelObject()->mo_Stretch)) << prt;
      m_pwo->RunTicks(3);
      EXPECT_TRUE(IsFinite(Pos(ppr))) << prt;
      EXPECT_TRUE(IsFinite(ppr->en_vCurrentTranslationAbsolute)) << prt;
    }
  }
}

// ---- light

TEST_F(ProjectileTest, LightsAreTheKindsAndPredictionCopiesCarryNone) {
  struct LightCase {
    ProjectileType prt;
    COLOR col;
    FLOAT fHotSpot, fFallOff;
    CLensFlareType *plft;
    ULONG ulFlags;
  } const alc[] = {
      {PRT_ROCKET, 0xA0A080FF, 0, 5, &LensFlare_YellowStarRedRingFar, 0xA0},
      {PRT_GRENADE, 0x2F1F0F00, 0.2f, 2, &LensFlare_YellowStarRedRingFar, 0xA0},
      {PRT_FLAME, 0x7F3F0000, 0, 1, nullptr, 0xA0},
      {PRT_CATMAN, 0x0000FF00, 0, 3.5f, &LensFlare_Flare12, 0xA0},
      {PRT_DRAGONMAN, 0xFFFF0000, 0, 3.5f, &LensFlare_YellowBubble, 0xA0},
      {PRT_DRAGONMAN_STRONG, 0xFF000000, 0, 3.5f, &LensFlare_Power, 0xA0},
      {PRT_DEVIL_LASER, 0x00007F00, 0, 5, &LensFlare_YellowStarRedRingFar, 0xA0},
      {PRT_LARVA_PLASMA, 0x00007F00, 0, 5, &LensFlare_Flare12, 0xA0},
      {PRT_BEAST_GIANT, 0xFFFFFF00, 0, 10, nullptr, 0xA8},
  };
  for (const LightCase &lc : alc) {
    CProjectile *ppr = LaunchAt(lc.prt, Apart());
    CLightSource *pls = ppr->GetLightSource();
    ASSERT_NE(pls, nullptr) << lc.prt;
    EXPECT_EQ(pls->ls_colColor, lc.col) << lc.prt;
    EXPECT_FLOAT_EQ(pls->ls_rHotSpot, lc.fHotSpot) << lc.prt;
    EXPECT_FLOAT_EQ(pls->ls_rFallOff, lc.fFallOff) << lc.prt;
    EXPECT_EQ(pls->ls_plftLensFlare, lc.plft) << lc.prt;
    EXPECT_EQ(pls->ls_ulFlags, lc.ulFlags) << lc.prt;
    EXPECT_EQ(pls->ls_penEntity, ppr);
  }
  // A prediction copy has the light switched off; one of the flags alone hides it too.
  CProjectile *ppr = LaunchAt(PRT_ROCKET, Apart());
  auto *pprCopy = static_cast<CProjectile *>(m_pwo->CreateEntity(ppr->GetPlacement(), ppr->GetClass()));
  pprCopy->Copy(*ppr, COPY_PREDICTION);
  EXPECT_FALSE(pprCopy->m_bLightOn);
  EXPECT_EQ(pprCopy->GetLightSource(), nullptr);
  ppr->SetFlags(ppr->GetFlags() | ENF_PREDICTOR);
  EXPECT_EQ(ppr->GetLightSource(), nullptr);
}

// ---- precache

TEST_F(ProjectileTest, PrecacheTakesTheSharedTexturesAndTheKindsOwn) {
  CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", "CProjectile");
  auto Precached = [&](INDEX iUser) {
    _pRecorder->rec_apPrecaches.clear();
    pdec->dec_OnPrecache(pdec, iUser);
    std::vector<std::string> astr;
    for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
      if (rp.strClass != "CProjectile") continue;
      astr.push_back(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str() +
                     (rp.strKind == "Class" ? " " + std::to_string(rp.iUser) : ""));
    }
    return astr;
  };
  const std::vector<std::string> astrShared = {
      "Texture Models\\ReflectionTextures\\BWRiples01.tex", "Texture Models\\ReflectionTextures\\BWRiples02.tex",
      "Texture Models\\ReflectionTextures\\LightMetal01.tex", "Texture Models\\ReflectionTextures\\LightBlueMetal01.tex",
      "Texture Models\\ReflectionTextures\\DarkMetal.tex", "Texture Models\\ReflectionTextures\\Purple01.tex",
      "Texture Models\\SpecularTextures\\Weak.tex", "Texture Models\\SpecularTextures\\Medium.tex",
      "Texture Models\\SpecularTextures\\Strong.tex"};
  EXPECT_EQ(Precached(5), astrShared) << "a value without a row";
  EXPECT_EQ(Precached(999), astrShared);
  std::vector<std::string> astrRocket = astrShared;
  astrRocket.insert(astrRocket.end(), {"Model Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl",
                                       "Texture Models\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex",
                                       "Sound Sounds\\Weapons\\RocketFly.wav", "Class Classes\\BasicEffect.ecl 1",
                                       "Class Classes\\BasicEffect.ecl 5", "Class Classes\\BasicEffect.ecl 6",
                                       "Class Classes\\BasicEffect.ecl 2"});
  EXPECT_EQ(Precached(PRT_DEVIL_ROCKET), astrRocket);
  std::vector<std::string> astrFlame = astrShared;
  astrFlame.insert(astrFlame.end(), {"Model ModelsMP\\Weapons\\Flamer\\Projectile\\Invisible.mdl", "Class Classes\\Flame.ecl 0"});
  EXPECT_EQ(Precached(PRT_SHOOTER_FLAME), astrFlame);
  // The lava comet: the lava bombs' resources, then its own.
  const std::vector<std::string> astrComet = Precached(PRT_LAVA_COMET);
  ASSERT_EQ(astrComet.size(), astrShared.size() + 16);
  EXPECT_EQ(astrComet[9], "Model Models\\Enemies\\Elementals\\Projectile\\LavaStone.mdl");
  EXPECT_EQ(astrComet[19], "Model Models\\Effects\\Debris\\Lava01\\Lava.mdl");
  EXPECT_EQ(astrComet.back(), "Class Classes\\BloodSpray.ecl 0");
}

// ---- trails

TEST_F(ProjectileTest, EachKindStartsAndDrawsItsTrail) {
  struct TrailCase {
    ProjectileType prt;
    const char *strPrepared;  // at launch
    const char *strDrawn;     // every frame, with its first number after the entity
    FLOAT fFirst;
  } const atc[] = {
      {PRT_ROCKET, "Particles_RocketTrail_Prepare", "Particles_RocketTrail", 1.0f},
      {PRT_DEVIL_ROCKET, "Particles_RocketTrail_Prepare", "Particles_RocketTrail", 8.0f},
      {PRT_SHOOTER_DART, "Particles_RocketTrail_Prepare", "Particles_RocketTrail", 0.25f},
      {PRT_LASER, nullptr, "Particles_RocketTrail", 0.25f},
      {PRT_GRENADE, "Particles_GrenadeTrail_Prepare", "Particles_CannonBall", 17.72f / 140.0f},
      {PRT_LAVAMAN_BIG_BOMB, "Particles_LavaBombTrail_Prepare", "Particles_LavaBombTrail", 4.0f},
      {PRT_BEAST, "Particles_Fireball01Trail_Prepare", "Particles_BeastProjectileTrail", 2.0f},
      {PRT_DEMON_FIREBALL, "Particles_FirecrackerTrail_Prepare", "Particles_BeastBigProjectileTrail", 4.0f},
      {PRT_BEAST_BIG_DEBRIS, nullptr, "Particles_BeastProjectileDebrisTrail", 0.25f},
      {PRT_WIND_BLAST, nullptr, "Particles_Windblast", 0.5f},
      {PRT_AFTERBURNER_DEBRIS, "Particles_AfterBurner_Prepare", "Particles_AfterBurner", 0.0f},
  };
  for (const TrailCase &tc : atc) {
    _pRecorder->rec_acParticles.clear();
    CProjectile *ppr = Launch(tc.prt, nullptr, CPlacement3D(Apart(), ANGLE3D(0, 0, 0)), LAUNCH_SPEED, 2);
    std::vector<std::string> astrPrepared;
    for (const CRecordedCall &rc : _pRecorder->rec_acParticles) astrPrepared.push_back(rc.strCall.c_str());
    EXPECT_EQ(astrPrepared, tc.strPrepared != nullptr ? std::vector<std::string>{tc.strPrepared} : std::vector<std::string>{})
        << tc.prt;
    if (tc.strPrepared != nullptr) {
      EXPECT_NE(ppr->en_plpLastPositions, nullptr) << "the history is kept from now on";
    }
    _pRecorder->rec_acParticles.clear();
    ppr->RenderParticles();
    ASSERT_FALSE(_pRecorder->rec_acParticles.empty()) << tc.prt;
    const CRecordedCall &rc = _pRecorder->rec_acParticles[0];
    EXPECT_STREQ(rc.strCall.c_str(), tc.strDrawn);
    EXPECT_EQ(rc.afArgs[0], (FLOAT)ppr->en_ulID);
    EXPECT_NEAR(rc.afArgs[1], tc.fFirst, 1e-3f) << tc.prt;
  }
  // Kinds without a trail draw nothing.
  _pRecorder->rec_acParticles.clear();
  LaunchAt(PRT_WOMAN, FLOAT3D(0, 10, 0))->RenderParticles();
  EXPECT_TRUE(_pRecorder->rec_acParticles.empty());
}
