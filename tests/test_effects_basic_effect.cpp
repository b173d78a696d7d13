// The basic effect spawned as combat code spawns it: what each type shows, plays and lights and when it
// ends; its fade, the hidden tail of its sound and its linger; a stop or its brush's destruction ending it;
// blood by the session's setting; the sound by the stretch; its light after a load and never from a
// prediction copy; what it draws; the precache by type; and its save.
#include "MoverHarness.h"
#include "ParticleHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Effects/BasicEffect.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

namespace {

constexpr const char *EXPLOSION = "Sounds\\Weapons\\_Explosion02.wav";

// Shared ground for the tests below. Spawn makes an effect and gives it its ESpawnEffect, the test
// runs the world tick by tick, and SoundsOf, Draws and TicksUntilGone turn what the recorder and
// the entity hold into something to compare. A new test inherits tick 0, a blood setting of 2 and
// a wall behind the place of spawning; it has to change the blood setting before it spawns.
class BasicEffectTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The module's own effect, not the stand-in the other tests spawn.
    std::filesystem::create_directories(m_pathWrite / "Classes");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and the
    // class file is complete before the first Create asks for it. Spawn's cast relies on the class
    // named here.
    std::ofstream(m_pathWrite / "Classes" / "BasicEffect.ecl") << "library Vorlund\nclass CBasicEffect\n";
    Blood(2);
    // The wall the effects are spawned 0.2 m in front of, so that stains have a polygon to lie on.
    ParseLevel_t(*m_pwo,
                 "vorlund-level 1\nentity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Wall\"\n"
                 "  box (-50, -50, 1.8)-(50, 50, 2.8)\nend\n",
                 "Levels\\Test.lvl");
  }
  // The held references go first, so that none of them is left when the base class takes the rest
  // down.
  void TearDown() override {
    m_apenHeld.clear();
    EngineTest::TearDown();
  }
  static void Blood(INDEX iSetting) { _pNetwork->SetSessionINDEX(SP_BLOOD, iSetting); }

  // Every effect is held, so that one that went can still be asked what it was.
  std::vector<CEntityPointer> m_apenHeld;

  // Takes the fields a test may want to vary; the place (1, 2, 3) and the normal (0, 0, 1) are
  // fixed, and several expectations below are worked out from them. For the bullet stains vStretch
  // carries the direction of the spray and not a size. The raw pointer returned is good for as
  // long as m_apenHeld holds its reference, so do not use it after a test has cleared that list.
  CBasicEffect *Spawn(BasicEffectType bet, const FLOAT3D &vStretch = FLOAT3D(1, 1, 1), COLOR col = 0xFFFFFFFF,
                      const FLOAT3D &vDirection = FLOAT3D(0, 1, 0)) {
    auto *pbe = static_cast<CBasicEffect *>(Create("Classes\\BasicEffect.ecl", CPlacement3D(FLOAT3D(1, 2, 3), ANGLE3D(0, 0, 0))));
    // Held before Initialize, because an effect may delete itself in there: a type without a
    // set-up does, and so does blood when the setting is 0. The tests then still ask it IsDeleted.
    m_apenHeld.emplace_back(pbe);
    ESpawnEffect e;
    e.betType = bet;
    e.vNormal = FLOAT3D(0, 0, 1);
    e.vDirection = vDirection;
    e.vStretch = vStretch;
    e.colMuliplier = col;
    pbe->Initialize(e);
    return pbe;
  }
  // The tick in which it went, running at most that many.
  INDEX TicksUntilGone(CEntity *pen, INDEX ctMax = 600) {
    for (INDEX i = 0; i < ctMax && !pen->IsDeleted(); i++) m_pwo->RunTick();
    // This is the world's tick number and not a count of the ticks run here, so it equals the
    // effect's life just when the effect was spawned at tick 0. A test may run some ticks first
    // and still compare with the full life. An effect that outlives ctMax gives -1; the default of
    // 600 ticks is 30 s, beyond the longest fEnd in the table, 24 s.
    return pen->IsDeleted() ? _pTimer->tm_iTick : -1;
  }
  // Matches by entity ID, in the order of recording. Stops are recorded beside plays, so a sound
  // that was cut short gives two entries, the second with bStop set.
  static std::vector<CRecordedSound> SoundsOf(const CEntity *pen) {
    std::vector<CRecordedSound> as;
    for (const CRecordedSound &s : _pRecorder->rec_asSounds) {
      if (s.slOwner == (SLONG)pen->en_ulID) as.push_back(s);
    }
    return as;
  }
  // What its particle hook draws now.
  static std::vector<CRecordedCall> Draws(CEntity *pen) {
    // The recorder keeps adding to one list, so the calls of this draw are those past its size
    // before the draw. An index is kept and not an iterator, as the list may move in memory while
    // it grows.
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    pen->RenderParticles();
    return std::vector<CRecordedCall>(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom,
                                      _pRecorder->rec_acParticles.end());
  }
  // Rounds, since a quotient of floats may fall just under the whole number: 0.95 s has to give 19
  // ticks, and cutting off a result like 18.9999 would give 18.
  static INDEX Ticks(FLOAT fSeconds) { return (INDEX)std::lround(fSeconds / 0.05f); }
};

// ---- every type

struct TypeCase {
  // The rows use designated initializers, which have to follow the order of declaration. A field
  // added in the middle must therefore come in the same place in the rows that set it.
  const char *strName;
  // GoogleTest finds this by the type of its argument and prints the row's name when a case fails,
  // where it would otherwise dump the struct's bytes.
  friend void PrintTo(const TypeCase &c, std::ostream *os) { *os << c.strName; }
  BasicEffectType bet;
  BOOL bEditorModel = FALSE;  // seen only by its sound or particles
  const char *strModel = "";
  // Null for a silent type; the test then also asks that the effect's m_fSoundTime is 0, so that
  // no hidden tail is waited out.
  const char *strSound = nullptr;
  BOOL bLight = FALSE;
  // Both times are in seconds from the spawn, not lengths of phases. For the rocket 0.95 and 3
  // mean 0.95 s of blast and then 2.05 s hidden.
  FLOAT fShown = 0;  // when it goes to its editor model; 0 when it never does before it goes
  FLOAT fEnd = 0;    // when it goes
  // Compared as a number with the effect's m_eptType; 0 stands for the types that are no bullet
  // stain.
  INDEX iSpray = 0;
};

const char *const ROCKET = "Models\\Effects\\ExplosionRocket\\ExplosionRocket.mdl";
const char *const GRENADE = "Models\\Effects\\ExplosionGrenade\\ExplosionGrenade.mdl";
const char *const GRENADE3D = "Models\\Effects\\ExplosionGrenade\\ExplosionGrenade3D.mdl";
const char *const PARTICLES = "Models\\Effects\\BulletParticles\\BulletParticles.mdl";
const char *const BULLET = "Models\\Effects\\BulletOnTheWall\\Bullet.mdl";
const char *const SHOCKWAVE = "Models\\Effects\\ShockWave01\\ShockWave.mdl";
const char *const BURN = "Models\\Effects\\BurnedStainOnTheWall\\BurnedStainOnTheWall.mdl";

// One row for 41 of the 45 types that have a set-up. BEF_BLOODSPILL, BEF_BLOODSTAIN,
// BEF_BLOODSTAINGROW and BEF_GIZMO_STAIN have none here and are looked at in the blood tests; a
// stain, for one, draws its life at random between 12 and 15 s, which no fixed fEnd could state.
const TypeCase _atcTypes[] = {
  // The blast is over in 0.95 s; the rest of its 3 s sound plays with the effect hidden.
  {.strName = "Rocket", .bet = BEF_ROCKET, .strModel = ROCKET, .strSound = EXPLOSION, .bLight = TRUE, .fShown = 0.95f, .fEnd = 3},
  {.strName = "RocketPlane", .bet = BEF_ROCKET_PLANE, .strModel = "Models\\Effects\\ExplosionRocket\\ExplosionRocket3D.mdl", .fEnd = 0.95f},
  {.strName = "Grenade", .bet = BEF_GRENADE, .strModel = GRENADE, .strSound = EXPLOSION, .bLight = TRUE, .fShown = 0.95f, .fEnd = 3},
  {.strName = "GrenadePlane", .bet = BEF_GRENADE_PLANE, .strModel = GRENADE3D, .fEnd = 0.95f},
  {.strName = "Explosionstain", .bet = BEF_EXPLOSIONSTAIN, .strModel = BURN, .fEnd = 7.5f},
  {.strName = "Shockwave", .bet = BEF_SHOCKWAVE, .strModel = SHOCKWAVE, .fEnd = 0.5f},
  {.strName = "Laserwave", .bet = BEF_LASERWAVE, .strModel = "Models\\Effects\\ShockWaveGreen\\ShockWaveGreen.mdl", .bLight = TRUE, .fEnd = 0.3f},
  {.strName = "BloodExplode", .bet = BEF_BLOODEXPLODE, .strModel = "Models\\Effects\\BloodCloud\\BloodCloud.mdl", .strSound = "Sounds\\Weapons\\_BulletHitFlesh.wav", .fEnd = 1},
  {.strName = "Cannon", .bet = BEF_CANNON, .strModel = GRENADE, .strSound = EXPLOSION, .bLight = TRUE, .fShown = 0.8f, .fEnd = 3},
  {.strName = "LightCannon", .bet = BEF_LIGHT_CANNON, .strModel = GRENADE, .strSound = EXPLOSION, .bLight = TRUE, .fShown = 0.8f, .fEnd = 3},
  {.strName = "CannonNoLight", .bet = BEF_CANNON_NOLIGHT, .strModel = GRENADE, .strSound = EXPLOSION, .fShown = 0.8f, .fEnd = 3},
  {.strName = "CannonPlane", .bet = BEF_CANNON_PLANE, .strModel = GRENADE3D, .fEnd = 1.2f},
  {.strName = "CannonExplosionStain", .bet = BEF_CANNONEXPLOSIONSTAIN, .strModel = BURN, .fEnd = 7.5f},
  {.strName = "CannonShockwave", .bet = BEF_CANNONSHOCKWAVE, .strModel = SHOCKWAVE, .fEnd = 1.5f},
  {.strName = "Teleport", .bet = BEF_TELEPORT, .strModel = "Models\\Effects\\Teleport01\\Teleport.mdl", .strSound = "Sounds\\Misc\\Teleport.wav", .fShown = 0.8f, .fEnd = 2},
  {.strName = "Bomb", .bet = BEF_BOMB, .strModel = GRENADE, .strSound = EXPLOSION, .bLight = TRUE, .fShown = 0.95f, .fEnd = 3},
  {.strName = "BulletTrail", .bet = BEF_BULLETTRAIL, .strModel = "Models\\Effects\\BulletTrail\\BulletTrail.mdl", .fEnd = 0.1f},
  {.strName = "GizmoSplash", .bet = BEF_GIZMO_SPLASH_FX, .bEditorModel = TRUE, .strModel = PARTICLES, .strSound = "Models\\Enemies\\Gizmo\\Sounds\\Death.wav", .fEnd = 1.2f},
  {.strName = "ExplosionDebris", .bet = BEF_EXPLOSION_DEBRIS, .bEditorModel = TRUE, .strModel = PARTICLES, .fEnd = 0.95f},
  // Its smoke from 0.25 s, for 8 s more.
  {.strName = "ExplosionSmoke", .bet = BEF_EXPLOSION_SMOKE, .bEditorModel = TRUE, .strModel = PARTICLES, .fEnd = 8.25f},
  {.strName = "SummonerStar", .bet = BEF_SUMMONER_STAR_EXPLOSION, .bEditorModel = TRUE, .strModel = PARTICLES, .fEnd = 24},
  {.strName = "CollectEnergy", .bet = BEF_COLLECT_ENERGY, .bEditorModel = TRUE, .strModel = PARTICLES, .fEnd = 2},
  {.strName = "GrowingSwirl", .bet = BEF_GROWING_SWIRL, .bEditorModel = TRUE, .strModel = PARTICLES, .fEnd = 10},
  {.strName = "DisappearDust", .bet = BEF_DISAPPEAR_DUST, .bEditorModel = TRUE, .strModel = PARTICLES, .fEnd = 10},
  {.strName = "DustFall", .bet = BEF_DUSTFALL, .bEditorModel = TRUE, .strModel = PARTICLES, .fEnd = 10},
  // Bullet marks: shown 2 s, faded 2 s; their hit sounds are shorter.
  {.strName = "StainStone", .bet = BEF_BULLETSTAINSTONE, .strModel = BULLET, .strSound = "Sounds\\Weapons\\_BulletHitWall.wav", .fEnd = 4, .iSpray = 1},
  {.strName = "StainStoneSilent", .bet = BEF_BULLETSTAINSTONENOSOUND, .strModel = BULLET, .fEnd = 4, .iSpray = 1},
  {.strName = "StainSand", .bet = BEF_BULLETSTAINSAND, .strModel = BULLET, .strSound = "Sounds\\Weapons\\BulletHitSand.wav", .fEnd = 4, .iSpray = 2},
  {.strName = "StainSandSilent", .bet = BEF_BULLETSTAINSANDNOSOUND, .strModel = BULLET, .fEnd = 4, .iSpray = 2},
  {.strName = "StainUnderwater", .bet = BEF_BULLETSTAINUNDERWATER, .strModel = BULLET, .strSound = "Sounds\\Weapons\\_BulletHitWall.wav", .fEnd = 4, .iSpray = 4},
  {.strName = "StainUnderwaterSilent", .bet = BEF_BULLETSTAINUNDERWATERNOSOUND, .strModel = BULLET, .fEnd = 4, .iSpray = 4},
  {.strName = "StainRedSand", .bet = BEF_BULLETSTAINREDSAND, .strModel = BULLET, .strSound = "Sounds\\Weapons\\BulletHitSand.wav", .fEnd = 4, .iSpray = 5},
  {.strName = "StainRedSandSilent", .bet = BEF_BULLETSTAINREDSANDNOSOUND, .strModel = BULLET, .fEnd = 4, .iSpray = 5},
  {.strName = "StainGrass", .bet = BEF_BULLETSTAINGRASS, .strModel = BULLET, .strSound = "SoundsMP\\Weapons\\BulletHitGrass.wav", .fEnd = 4, .iSpray = 6},
  {.strName = "StainGrassSilent", .bet = BEF_BULLETSTAINGRASSNOSOUND, .strModel = BULLET, .fEnd = 4, .iSpray = 6},
  {.strName = "StainWood", .bet = BEF_BULLETSTAINWOOD, .strModel = BULLET, .strSound = "SoundsMP\\Weapons\\BulletHitWood.wav", .fEnd = 4, .iSpray = 7},
  {.strName = "StainWoodSilent", .bet = BEF_BULLETSTAINWOODNOSOUND, .strModel = BULLET, .fEnd = 4, .iSpray = 7},
  {.strName = "StainSnow", .bet = BEF_BULLETSTAINSNOW, .strModel = BULLET, .strSound = "SoundsMP\\Weapons\\BulletHitSnow.wav", .fEnd = 4, .iSpray = 8},
  {.strName = "StainSnowSilent", .bet = BEF_BULLETSTAINSNOWNOSOUND, .strModel = BULLET, .fEnd = 4, .iSpray = 8},
  // The splash: shown 0.5 s, faded 0.5 s, hidden for the rest of its 1.5 s sound, lingering 1 s for its spray.
  {.strName = "Water", .bet = BEF_BULLETSTAINWATER, .strModel = SHOCKWAVE, .strSound = "Sounds\\Weapons\\BulletHitWater.wav", .fShown = 1, .fEnd = 2.5f, .iSpray = 3},
  {.strName = "WaterSilent", .bet = BEF_BULLETSTAINWATERNOSOUND, .strModel = SHOCKWAVE, .fShown = 1, .fEnd = 2, .iSpray = 3},
};

// GoogleTest builds a new fixture for each row, so each type is spawned at tick 0 of its own world
// and fEnd can be compared with the tick number directly.
class BasicEffectTypes : public BasicEffectTest, public ::testing::WithParamInterface<TypeCase> {};
// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(All, BasicEffectTypes, ::testing::ValuesIn(_atcTypes),
                         [](const ::testing::TestParamInfo<TypeCase> &info) { return std::string(info.param.strName); });

// Looks at the effect right after its spawn, before a tick has run, then at the tick in which it
// hides and at the one in which it goes. The recorder's warnings are read last, so that one given
// during the effect's life fails the case too.
TEST_P(BasicEffectTypes, ShowsSoundsAndLightsAsItsTypeSaysAndGoesWhenItsPhasesAreOver) {
  const TypeCase &c = GetParam();
  CBasicEffect *pbe = Spawn(c.bet);
  EXPECT_EQ(pbe->GetRenderType(), c.bEditorModel ? RT_EDITORMODEL : RT_MODEL);
  EXPECT_EQ(pbe->GetModelObject()->GetName(), c.strModel);
  EXPECT_EQ(pbe->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pbe->GetCollisionFlags(), 0u);
  EXPECT_NE(pbe->GetFlags() & ENF_SEETHROUGH, 0u);
  EXPECT_EQ((INDEX)pbe->m_eptType, c.iSpray);
  EXPECT_EQ(pbe->GetLightSource() != nullptr, c.bLight);
  const std::vector<CRecordedSound> as = SoundsOf(pbe);
  if (c.strSound != nullptr) {
    // An assertion and not an expectation, because as[0] is read next and would lie outside an
    // empty list.
    ASSERT_EQ(as.size(), 1u);
    EXPECT_EQ(as[0].strFile, c.strSound);
    EXPECT_EQ(as[0].ulFlags, (ULONG)SOF_3D);
  } else {
    EXPECT_TRUE(as.empty());
    EXPECT_EQ(pbe->m_fSoundTime, 0.0f);
  }
  if (c.fShown > 0) {
    // Stops one tick short of the change and then takes that tick alone, so hiding a tick early
    // fails as well as a tick late. For 0.95 s that is 18 ticks still shown and hidden on the
    // 19th.
    m_pwo->RunTicks(Ticks(c.fShown) - 1);
    EXPECT_EQ(pbe->GetRenderType(), RT_MODEL) << "shown until " << c.fShown;
    m_pwo->RunTick();
    EXPECT_EQ(pbe->GetRenderType(), RT_EDITORMODEL) << "hidden from " << c.fShown;
  }
  // The ticks run above need no subtracting, as the result is the world's tick: a rocket looked at
  // until tick 19 still has to give 60 for its 3 s.
  EXPECT_EQ(TicksUntilGone(pbe), Ticks(c.fEnd));
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

TEST_F(BasicEffectTest, ARowForEveryTypeButNoneAndTheEditorNamesInTheirOrder) {
  INDEX ct = 0;
  // Returns the table and sets ct to its number of rows. The enumeration has one value more than
  // the table, 46 to 45, which is BEF_NONE. A new type therefore needs a row, an editor name and
  // both numbers here raised.
  const BasicEffectSetup *abes = BasicEffectSetups(ct);
  EXPECT_EQ(ct, 45);
  EXPECT_EQ(BasicEffectType_enum.epet_ctValues, 46);
  EXPECT_EQ(FindBasicEffectSetup(BEF_NONE), nullptr);
  EXPECT_EQ(FindBasicEffectSetup((BasicEffectType)51), nullptr);
  // Compares addresses, not contents. If two rows shared a type, the lookup could give just one of
  // them and the other would fail here.
  for (INDEX i = 0; i < ct; i++) EXPECT_EQ(FindBasicEffectSetup(abes[i].bes_betType), &abes[i]);
  EXPECT_STREQ(BasicEffectType_values[10].epev_strName, "Blood staingrow");
  // The place in the editor's list is not the type's value: entry 10 has the value 19. Code that
  // indexes this list by a type would get the wrong name.
  EXPECT_EQ(BasicEffectType_values[10].epev_iValue, 19);
  // The last two entries share one name, so a name alone does not tell the types apart.
  EXPECT_STREQ(BasicEffectType_values[45].epev_strName, BasicEffectType_values[44].epev_strName);
}

TEST_F(BasicEffectTest, ATypeWithoutASetUpEndsInTheTickItWasMade) {
  // No tick is run between the spawn and the check, so Initialize itself has to end the effect.
  // The values lie below, between and above the types in use.
  for (INDEX iType : {0, 8, 51, 99}) {
    CBasicEffect *pbe = Spawn((BasicEffectType)iType);
    EXPECT_TRUE(pbe->IsDeleted()) << iType;
  }
  EXPECT_TRUE(_pRecorder->rec_asSounds.empty());
}

// ---- life, fade and ends

TEST_F(BasicEffectTest, TheFadeTakesTheModelsAlphaDownFromWhatItHad) {
  CBasicEffect *pbe = Spawn(BEF_EXPLOSIONSTAIN);
  FLOAT3D vLight(0, -1, 0);
  COLOR colLight = 0x808080FF, colAmbient = 0x202020FF;
  // The stain is shown for 5 s and fades for 2.5 s, which makes the 7.5 s of its row. At 5 s the
  // fade has just begun and has noted the alpha it starts from.
  m_pwo->RunTicks(Ticks(5));
  EXPECT_TRUE(pbe->m_bFade);
  EXPECT_EQ(pbe->m_fFadeStartAlpha, 1.0f);
  m_pwo->RunTicks(Ticks(1.25f));
  // The faded colour is written to the model in this call, so it has to come before the model's
  // colour is read. At 6.25 s half of the fade is over: 255 times 0.5 is 127, or 7F in the low
  // byte. The light's direction and colour, passed by reference, must come back as they went in.
  EXPECT_FALSE(pbe->AdjustShadingParameters(vLight, colLight, colAmbient));
  EXPECT_EQ(pbe->GetModelObject()->GetModelColor(), 0xFFFFFF7Fu);
  EXPECT_EQ(colLight, 0x808080FFu);
  EXPECT_EQ(vLight, FLOAT3D(0, -1, 0));
}

TEST_F(BasicEffectTest, TheGrowingBloodStainFadesInOverAQuarterOfItsLife) {
  CBasicEffect *pbe = Spawn(BEF_BLOODSTAINGROW);
  FLOAT3D vLight;
  COLOR colLight = 0, colAmbient = 0;
  pbe->AdjustShadingParameters(vLight, colLight, colAmbient);
  // Red with an alpha of 0: the stain starts invisible. A quarter of its life is 3.75 s for a life
  // of 15 s and 4.25 s for one of 17 s, which is where the wait below comes from.
  EXPECT_EQ(pbe->GetModelObject()->GetModelColor(), 0xFA141400u);
  // Its life lies between 15 and 17 s, so it is fully there after 4.25 s at the latest.
  m_pwo->RunTicks(Ticks(4.25f));
  pbe->AdjustShadingParameters(vLight, colLight, colAmbient);
  EXPECT_EQ(pbe->GetModelObject()->GetModelColor(), 0xFA1414FFu);
  EXPECT_EQ(pbe->GetDepthSortOffset(), -0.1f);
}

TEST_F(BasicEffectTest, AStopDuringTheFadeEndsItAtOnceAndCutsItsSound) {
  CBasicEffect *pbe = Spawn(BEF_BULLETSTAINWATER);
  // The splash is shown until 0.5 s and faded until 1 s, so 0.75 s lies in the middle of the fade,
  // while its sound of 1.5 s is still playing. Hence a play and a stop are expected below.
  m_pwo->RunTicks(Ticks(0.75f));
  ASSERT_TRUE(pbe->m_bFade);
  pbe->SendEvent(EStop());
  m_pwo->RunTick();
  EXPECT_TRUE(pbe->IsDeleted());
  const std::vector<CRecordedSound> as = SoundsOf(pbe);
  ASSERT_EQ(as.size(), 2u);
  EXPECT_TRUE(as[1].bStop);
}

// A stain fitted to a brush is its child; the brush tells its children when it is blown up.
TEST_F(BasicEffectTest, AStainOnABrushThatIsDestroyedGoesAtOnce) {
  CBasicEffect *pbe = Spawn(BEF_BLOODSTAIN);
  m_pwo->RunTicks(3);
  EXPECT_FALSE(pbe->IsDeleted());
  // The event is sent by hand here, without a brush; the test after this one has a real brush send
  // it. Three ticks are far less than the 12 s a stain lasts at least, so the end can only come
  // from the event.
  pbe->SendEvent(EBrushDestroyed());
  m_pwo->RunTick();
  EXPECT_TRUE(pbe->IsDeleted());
}

// The same with a moving brush that is shot to pieces.
class BasicEffectOnBrushTest : public MoverTest {
protected:
  // Built on MoverTest for its brushes, so this fixture does not get the class file from
  // BasicEffectTest and writes its own.
  void SetUp() override {
    MoverTest::SetUp();
    std::filesystem::create_directories(m_pathWrite / "Classes");
    std::ofstream(m_pathWrite / "Classes" / "BasicEffect.ecl") << "library Vorlund\nclass CBasicEffect\n";
  }
};

TEST_F(BasicEffectOnBrushTest, AStainOnAMovingBrushThatIsBlownUpGoesWithIt) {
  Play(Brush("Classes\\MovingBrush.ecl", "Door", "  \"Health\" = 10\n  \"Debris count\" = 0\n"));
  CEntity *penDoor = Named("Door");
  ASSERT_NE(penDoor, nullptr);
  // Held by a CEntityPointer, as it is still asked IsDeleted after the brush has gone. The stain
  // would last 7.5 s by itself and the test runs three ticks, so it cannot end of old age here.
  CEntityPointer penEffect = Create("Classes\\BasicEffect.ecl", CPlacement3D(FLOAT3D(0, 5.5f, 1.1f), ANGLE3D(0, 0, 0)));
  ESpawnEffect e;
  e.betType = BEF_EXPLOSIONSTAIN;
  e.vNormal = FLOAT3D(0, 0, 1);
  penEffect->Initialize(e);
  penEffect->SetParent(penDoor);
  m_pwo->RunTicks(2);
  ASSERT_FALSE(penEffect->IsDeleted());
  // Damage of 20 against the door's health of 10 destroys it in one blow.
  penDoor->InflictDirectDamage(penDoor, penDoor, DMT_EXPLOSION, 20, FLOAT3D(0, 5, 0), FLOAT3D(0, 0, -1));
  m_pwo->RunTick();
  EXPECT_TRUE(penEffect->IsDeleted());
}

TEST_F(BasicEffectTest, OtherEventsPassItBy) {
  CBasicEffect *pbe = Spawn(BEF_ROCKET);
  // Neither event may shorten or restart the effect: it still goes at tick 60, like a rocket left
  // alone.
  pbe->SendEvent(ETrigger());
  pbe->SendEvent(EStart());
  EXPECT_EQ(TicksUntilGone(pbe), Ticks(3));
}

// ---- blood by the session's setting

TEST_F(BasicEffectTest, BloodFollowsTheSessionsSetting) {
  // Under 1 blood is green, under 2 it is red, and under 3 it has a flower texture and no tint.
  // Two kinds differ under 2: a spill takes the colour of its event, and the gizmo's stain stays
  // green.
  const struct {
    INDEX iSetting;
    BasicEffectType bet;
    COLOR colEvent;
    COLOR colModel;
  } aCases[] = {
      {1, BEF_BLOODSTAIN, 0xFFFFFFFF, 0x00FA00FF}, {2, BEF_BLOODSTAIN, 0xFFFFFFFF, 0xFA1414FF},
      // The spawner gives a spill its colour (green for the green-blooded); green blood is green whatever it says.
      {1, BEF_BLOODSPILL, 0x00FA00FF, 0x00FA00FF}, {2, BEF_BLOODSPILL, 0x00FA00FF, 0x00FA00FF},
      {1, BEF_BLOODSPILL, 0xFA1414FF, 0x00FA00FF}, {2, BEF_BLOODSPILL, 0xFA1414FF, 0xFA1414FF},
      {2, BEF_GIZMO_STAIN, 0xFFFFFFFF, 0x00FA00FF}, {2, BEF_BLOODEXPLODE, 0xFFFFFFFF, 0xFA1414FF},
      {3, BEF_BLOODSTAIN, 0xFFFFFFFF, 0xFFFFFFFF}, {3, BEF_BLOODEXPLODE, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.iSetting) + " " + std::to_string((int)c.bet));
    // Set before the spawn, which is when the effect picks its colour and texture.
    Blood(c.iSetting);
    CBasicEffect *pbe = Spawn(c.bet, FLOAT3D(1, 1, 1), c.colEvent);
    EXPECT_FALSE(pbe->IsDeleted());
    EXPECT_EQ(pbe->GetModelObject()->GetModelColor(), c.colModel);
    const std::string strTexture = pbe->GetModelObject()->mo_toTexture.GetName().c_str();
    // Compares two truth values, so the flower texture must be there under setting 3 and must be
    // absent under 1 and 2.
    EXPECT_EQ(strTexture.find("Flowers") != std::string::npos, c.iSetting == 3) << strTexture;
  }
}

TEST_F(BasicEffectTest, WithoutBloodNoBloodTypeShowsOrSounds) {
  Blood(0);
  for (BasicEffectType bet : {BEF_BLOODSPILL, BEF_BLOODSTAIN, BEF_BLOODSTAINGROW, BEF_GIZMO_STAIN, BEF_BLOODEXPLODE}) {
    CBasicEffect *pbe = Spawn(bet);
    EXPECT_TRUE(pbe->IsDeleted()) << bet;
    EXPECT_EQ(pbe->GetModelObject()->GetName(), "") << bet;
  }
  EXPECT_TRUE(_pRecorder->rec_asSounds.empty());
}

TEST_F(BasicEffectTest, BloodLastsItsRandomLifeThenFades) {
  CBasicEffect *pbe = Spawn(BEF_BLOODSTAIN);
  // The life is drawn when the effect is made and can be read before the first tick; the expected
  // end is worked out from the value found, not from a fixed seed.
  EXPECT_GE(pbe->m_fLifeTime, 12.0f);
  EXPECT_LT(pbe->m_fLifeTime, 15.0f);
  EXPECT_EQ(pbe->m_fFadeTime, 3.0f);
  // Its life ends in the first tick that reaches it, the fade 3 s after that.
  const INDEX ctLife = (INDEX)std::ceil(pbe->m_fLifeTime / 0.05f - 0.002f);
  // For a life of 12.01 s the quotient is 240.2, so the fade starts at tick 241 and the effect
  // goes at 301. The 0.002 taken off above keeps a life that is a whole number of ticks from being
  // pushed a tick further by rounding: 241.0001 would otherwise become 242.
  EXPECT_EQ(TicksUntilGone(pbe), ctLife + Ticks(3));
}

// It lies into the surface, its up axis against the way the blood flew; without a way, as the other stains.
TEST_F(BasicEffectTest, ABloodStainLiesAgainstItsDirectionOrFacesTheNormalWithoutOne) {
  CBasicEffect *pbe = Spawn(BEF_BLOODSPILL, FLOAT3D(1, 1, 1), 0xFFFFFFFF, FLOAT3D(1, 0, 0));
  // The entries are m(row, column) and a column is one of the effect's axes in the world. With the
  // flight along (1, 0, 0) its up axis is expected at (-1, 0, 0), and its third axis at (0, 0,
  // -1).
  FLOATmatrix3D m = pbe->GetRotationMatrix();
  EXPECT_NEAR(m(1, 3), 0, 1e-5f);
  EXPECT_NEAR(m(3, 3), -1, 1e-5f);  // its z axis into the wall the normal (0, 0, 1) faces out of
  EXPECT_NEAR(m(1, 2), -1, 1e-5f);  // its y axis against the flight along the wall
  // A direction of length 0.005 is not zero but has to be treated as none. The first two angles
  // are then those that face the normal; the third is not compared.
  CBasicEffect *pbeStill = Spawn(BEF_BLOODSPILL, FLOAT3D(1, 1, 1), 0xFFFFFFFF, FLOAT3D(0, 0, 0.005f));
  ANGLE3D aFacing;
  DirectionVectorToAngles(FLOAT3D(0, 0, 1), aFacing);
  EXPECT_NEAR(pbeStill->GetPlacement().pl_OrientationAngle(1), aFacing(1), 1e-3f);
  EXPECT_NEAR(pbeStill->GetPlacement().pl_OrientationAngle(2), aFacing(2), 1e-3f);
}

// ---- sound and stretch

TEST_F(BasicEffectTest, TheBombsAndTheTeleportsSoundGrowWithTheirStretch) {
  // The bomb's numbers follow the largest component of the stretch by size, whatever its sign: (2,
  // 2, 2) gives twice 50, 10 and 1, and (1, -3, 0.5) gives three times as much. The teleport
  // widens its ranges but keeps its volume at 1.
  const struct {
    BasicEffectType bet;
    FLOAT3D vStretch;
    FLOAT fFallOff, fHotSpot, fVolume;
  } aCases[] = {
      {BEF_BOMB, FLOAT3D(2, 2, 2), 100, 20, 2},
      {BEF_BOMB, FLOAT3D(1, -3, 0.5f), 150, 30, 3},
      {BEF_TELEPORT, FLOAT3D(3, 1, 1), 120, 30, 1},
      {BEF_ROCKET, FLOAT3D(3, 3, 3), 150, 3, 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE((int)c.bet);
    CBasicEffect *pbe = Spawn(c.bet, c.vStretch);
    const std::vector<CRecordedSound> as = SoundsOf(pbe);
    ASSERT_EQ(as.size(), 1u);
    EXPECT_EQ(as[0].fFalloff, c.fFallOff);
    EXPECT_EQ(as[0].fHotSpot, c.fHotSpot);
    EXPECT_EQ(as[0].fVolume, c.fVolume);
    EXPECT_EQ(as[0].fPitch, 1.0f);
  }
}

TEST_F(BasicEffectTest, ABulletHitSoundsNearWithAPitchOfItsOwnAndKeepsItsSprayDirection) {
  // The vector is 5 long, and as a direction it has to stay in m_vStretch as it was given, since
  // the spray is drawn along it. The model must not take it as its size and keeps its fixed 1.5.
  CBasicEffect *pbe = Spawn(BEF_BULLETSTAINSAND, FLOAT3D(0, 5, 0));
  const std::vector<CRecordedSound> as = SoundsOf(pbe);
  ASSERT_EQ(as.size(), 1u);
  EXPECT_EQ(as[0].fFalloff, 20.0f);
  EXPECT_EQ(as[0].fHotSpot, 10.0f);
  // The pitch is random, from 1 up to but not including 1.2, so a range is checked and not a
  // value.
  EXPECT_GE(as[0].fPitch, 1.0f);
  EXPECT_LT(as[0].fPitch, 1.2f);
  EXPECT_EQ(pbe->m_vStretch, FLOAT3D(0, 5, 0));
  EXPECT_EQ(pbe->GetModelObject()->mo_Stretch, FLOAT3D(1.5f, 1.5f, 1.5f));
}

TEST_F(BasicEffectTest, ExplosionsScaleTheirModelByTheStretchAndTheSummonersStarIgnoresIt) {
  CBasicEffect *pbe = Spawn(BEF_ROCKET, FLOAT3D(2, 3, 4));
  EXPECT_EQ(pbe->GetModelObject()->mo_Stretch, FLOAT3D(2, 3, 4));
  // The star sets its own m_vStretch back to 1 as well as its model's, whereas a bullet stain
  // keeps the vector and fixes just the model. The laser wave's model has a fixed size of 0.75.
  CBasicEffect *pbeStar = Spawn(BEF_SUMMONER_STAR_EXPLOSION, FLOAT3D(2, 3, 4));
  EXPECT_EQ(pbeStar->m_vStretch, FLOAT3D(1, 1, 1));
  EXPECT_EQ(pbeStar->GetModelObject()->mo_Stretch, FLOAT3D(1, 1, 1));
  CBasicEffect *pbeWave = Spawn(BEF_LASERWAVE, FLOAT3D(2, 3, 4));
  EXPECT_EQ(pbeWave->GetModelObject()->mo_Stretch, FLOAT3D(0.75f, 0.75f, 0.75f));
}

// ---- light

TEST_F(BasicEffectTest, TheLightsOfTheTypesThatHaveOne) {
  const struct {
    BasicEffectType bet;
    COLOR col;
    FLOAT fHotSpot, fFallOff;
    INDEX iAnimation;  // -1: none
  } aCases[] = {
      {BEF_ROCKET, 0x64646400, 3, 12.5f, 0}, {BEF_GRENADE, 0xC8C8C800, 0, 12.5f, 1},
      {BEF_LASERWAVE, 0x00400000, 0, 1.5f, -1}, {BEF_CANNON, 0xC8C8C800, 0, 12.5f, 1},
      {BEF_LIGHT_CANNON, 0xC8C8C800, 0, 12.5f, 1}, {BEF_BOMB, 0x64646400, 0, 8, 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE((int)c.bet);
    CBasicEffect *pbe = Spawn(c.bet);
    const CLightSource *pls = pbe->GetLightSource();
    ASSERT_NE(pls, nullptr);
    EXPECT_EQ(pls->ls_ulFlags, 0xA0u);
    EXPECT_EQ(pls->ls_colColor, c.col);
    EXPECT_EQ(pls->ls_rHotSpot, c.fHotSpot);
    EXPECT_EQ(pls->ls_rFallOff, c.fFallOff);
    EXPECT_EQ(pls->ls_penEntity, pbe);
    // The light points to an animation exactly when the row names one; for the laser wave, with
    // -1, the pointer has to be null.
    EXPECT_EQ(pls->ls_paoLightAnimation != nullptr, c.iAnimation >= 0);
    if (c.iAnimation >= 0) {
      EXPECT_EQ(pbe->m_aoLightAnimation.GetAnim(), c.iAnimation);
    }
  }
}

TEST_F(BasicEffectTest, WithoutItsAnimationFileTheLightShinesUnanimatedAfterAWarning) {
  // Marked before the spawn, because the animation is loaded while the effect is set up. The
  // failed load must cost the animation alone and not the light or the effect.
  _pAssets->MarkMissing("Animations\\BasicEffects.ani");
  CBasicEffect *pbe = Spawn(BEF_GRENADE);
  ASSERT_NE(pbe->GetLightSource(), nullptr);
  EXPECT_EQ(pbe->GetLightSource()->ls_paoLightAnimation, nullptr);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  // Searching backwards from position 0 can match at the very start only, so this tests the
  // beginning of the text. What follows the colon is the cause of the failure and is left open.
  EXPECT_EQ(std::string(_pRecorder->rec_astrWarnings[0].c_str()).rfind("Cannot load Animations\\BasicEffects.ani: ", 0), 0u);
}

TEST_F(BasicEffectTest, APredictionCopyNeverOffersItsLight) {
  CBasicEffect *pbe = Spawn(BEF_ROCKET);
  // Sets up by hand what a prediction step leaves behind: a copy marked as predictor, the original
  // marked as predicted, and the two linked both ways. GetPredictor is asked of the original, so
  // both flags and both links are put in place first. If the copy offered its light too, the same
  // explosion would have two.
  CEntity *penCopy = m_pwo->CopyEntityInWorld(*pbe, pbe->GetPlacement());
  penCopy->SetFlags(penCopy->GetFlags() | ENF_PREDICTOR);
  pbe->SetFlags(pbe->GetFlags() | ENF_PREDICTED);
  penCopy->SetPredictionPair(pbe);
  pbe->SetPredictionPair(penCopy);
  EXPECT_EQ(penCopy->GetLightSource(), nullptr);
  EXPECT_NE(pbe->GetLightSource(), nullptr);
  EXPECT_EQ(pbe->GetPredictor(), penCopy);
  EXPECT_NE(pbe->GetFlags() & ENF_PREDICTABLE, 0u);
}

// The save holds the light's animation where it stood; the load builds the light again from it.
TEST_F(BasicEffectTest, AfterALoadTheRocketsLightShinesAgainWithItsAnimationAndTheSaveIsTheSame) {
  CBasicEffect *pbe = Spawn(BEF_ROCKET);
  // The ID is what finds the effect again after the load; pbe belongs to the old world and is not
  // used once that has been replaced.
  const ULONG ulID = pbe->en_ulID;
  m_pwo->RunTicks(5);
  const TIME tmAnimStart = pbe->m_aoLightAnimation.ao_tmAnimStart;
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  // The references into the old world are given up before NewWorld replaces it.
  m_apenHeld.clear();
  NewWorld();
  m_pwo->Load_t(strm);
  // Saving the loaded world again has to give the same bytes, which catches a field that is
  // written but not read back, or read back changed.
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  auto *pbeLoaded = vl::OfClass<CBasicEffect>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(pbeLoaded, nullptr);
  // Keeps the loaded effect so that it can be asked IsDeleted at the end. It has to go at tick 60
  // although the save was made at tick 5: the clock goes on after the load and the life does not
  // begin anew.
  CEntityPointer penHold = pbeLoaded;
  const CLightSource *pls = pbeLoaded->GetLightSource();
  ASSERT_NE(pls, nullptr);
  EXPECT_EQ(pls->ls_colColor, 0x64646400u);
  EXPECT_EQ(pls->ls_rFallOff, 12.5f);
  EXPECT_EQ(pls->ls_penEntity, pbeLoaded);
  // The pointer has to lead to the animation inside the loaded entity. It cannot come out of the
  // save and is set again when the light is built.
  EXPECT_EQ(pls->ls_paoLightAnimation, &pbeLoaded->m_aoLightAnimation);
  EXPECT_NE(pbeLoaded->m_aoLightAnimation.GetData(), nullptr);
  EXPECT_EQ(pbeLoaded->m_aoLightAnimation.ao_tmAnimStart, tmAnimStart);
  // It plays on as it would have.
  EXPECT_EQ(TicksUntilGone(pbeLoaded), Ticks(3));
}

TEST_F(BasicEffectTest, AFadingStainSavesWhatItLoads) {
  CBasicEffect *pbe = Spawn(BEF_BULLETSTAINWATER, FLOAT3D(0, 2, 0));
  // In the middle of the fade, from 0.5 to 1 s, so the state of the fade is part of what is saved.
  m_pwo->RunTicks(Ticks(0.75f));
  ASSERT_TRUE(pbe->m_bFade);
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  m_apenHeld.clear();
  NewWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
}

// The stain of a big enemy asks for a stretch beyond what a box holds: the model takes the most it can
// hold, either way, and the world saves and loads with it.
TEST_F(BasicEffectTest, AStainStretchedBeyondWhatABoxHoldsSavesAWorldThatLoads) {
  for (BasicEffectType bet : {BEF_BLOODSTAIN, BEF_BLOODSPILL, BEF_BLOODSTAINGROW}) {
    SCOPED_TRACE((int)bet);
    CBasicEffect *pbe = Spawn(bet, FLOAT3D(26000, -26000, 26000));
    // The effect keeps the stretch it was asked for; the limit applies to the model alone, axis by
    // axis and with the sign kept, so -26000 becomes -MAX_STRETCH.
    EXPECT_EQ(pbe->m_vStretch, FLOAT3D(26000, -26000, 26000));
    EXPECT_EQ(pbe->GetModelObject()->mo_Stretch, FLOAT3D(MAX_STRETCH, -MAX_STRETCH, MAX_STRETCH));
    CTMemoryStream strm = Save();
    const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
    // From here on pbe must not be used; the next round spawns into the world that was just
    // loaded.
    m_apenHeld.clear();
    NewWorld();
    ASSERT_NO_THROW(m_pwo->Load_t(strm));
    EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  }
}

TEST_F(BasicEffectTest, TheSyncDumpNamesTheType) {
  CBasicEffect *pbe = Spawn(BEF_SHOCKWAVE);
  CTMemoryStream strm;
  pbe->DumpSync_t(strm, 0);
  const std::string str(strm.mstrm_aubData.begin(), strm.mstrm_aubData.end());
  // The type is dumped as its number, 6 for the shockwave. The line break is part of the search,
  // so that 60 would not match.
  EXPECT_NE(str.find("Type: 6\n"), std::string::npos) << str;
}

// ---- what it draws

TEST_F(BasicEffectTest, ABulletStainDrawsItsSprayFromItsPlaceAlongItsDirection) {
  CBasicEffect *pbe = Spawn(BEF_BULLETSTAINWOOD, FLOAT3D(0, 4, 0));
  const std::vector<CRecordedCall> ac = Draws(pbe);
  // The wood's debris, its sparks and its smoke.
  ASSERT_FALSE(ac.empty());
  EXPECT_EQ(ac.front().strText, CTString(texBulletSprayWood.GetName()));
  EXPECT_EQ(std::count_if(ac.begin(), ac.end(), [](const CRecordedCall &c) { return c.strCall == "Particle_Flush"; }), 3);
  // Seeded by its ID, from its place, falling by the gravity of the wall's sector, of the wood kind, from
  // its spawn time, along its direction and at the fixed stretch.
  const size_t iFrom = _pRecorder->rec_acParticles.size();
  // Calls the renderer directly, which adds to the same recorder, and compares that stretch of the
  // list with the hook's. No tick runs between the two, so both draw at the same moment.
  Particles_BulletSpray((INDEX)pbe->en_ulID, FLOAT3D(1, 2, 3), FLOAT3D(0, -1, 0), EPTT_BULLET_WOOD, 0.0f,
                        FLOAT3D(0, 4, 0), 0.3f);
  ExpectSameCalls(ac, std::vector<CRecordedCall>(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom,
                                                 _pRecorder->rec_acParticles.end()));
}

// The disappearing dust's renderer draws nothing, nor does a rocket's explosion.
TEST_F(BasicEffectTest, TheDisappearingDustAndARocketDrawNothing) {
  m_pwo->RunTicks(10);
  EXPECT_TRUE(Draws(Spawn(BEF_DISAPPEAR_DUST)).empty());
  EXPECT_TRUE(Draws(Spawn(BEF_ROCKET)).empty());
}

// The summoner's star burst flies out from the effect's place at speed 60, stars of size 1, timed from its
// spawn over its life of 16 s: 11 s on the stars whose share of the life has passed are fading.
TEST_F(BasicEffectTest, TheSummonersStarBurstFliesFromItsPlaceAtSpeed60OverItsLife) {
  // The random tables the stars fly by.
  struct Started {
    // A guard object, so that the tables are given back as well when a failed assertion leaves the
    // test early.
    Started() { InitParticles(); }
    ~Started() { CloseParticles(); }
  } const st;
  // Half a second passes before the spawn, so that the effect's age and the world's time differ. A
  // renderer that counted from 0 would draw the stars half a second too far on.
  m_pwo->RunTicks(10);
  CBasicEffect *pbe = Spawn(BEF_SUMMONER_STAR_EXPLOSION);
  m_pwo->RunTicks(Ticks(11));
  const std::vector<CRecordedCall> ac = Draws(pbe);
  // Two calls to set up, 1024 stars and one flush. Star i is therefore at i + 2 in the list.
  ASSERT_EQ(ac.size(), 1024u + 3u);
  EXPECT_EQ(ac.front().strCall, CTString("Particle_PrepareTexture"));
  EXPECT_EQ(ac.front().strText, CTString(texItemStar07.GetName()));
  EXPECT_EQ(ac.front().afArgs, (std::vector<FLOAT>{PBT_ADDALPHA}));
  EXPECT_EQ(ac.back().strCall, CTString("Particle_Flush"));
  EXPECT_EQ(ac.back().afArgs, (std::vector<FLOAT>{1024}));
  const FLOAT fAge = (FLOAT)(_pTimer->GetLerpedCurrentTick() - 0.5);
  const FLOAT3D vCentre(1, 2, 3);
  INDEX ctFading = 0;
  for (INDEX i = 0; i < 1024; i++) {
    const CRecordedCall &c = ac[(size_t)i + 2];
    const FLOAT *pf = ParticleRandomPositions[i];
    // The whole vector is turned round when its second component is negative, so that the stars
    // fly into the upper half: a y of -0.3 becomes 0.3 and x and z change sign with it.
    const FLOAT fSide = pf[1] < 0 ? -1.0f : 1.0f;
    // The stars slow down as they go: at 11 s the first factor is 10 - 10/12, about 9.17, and
    // nears 10 with time. With pf[2] at 0 that makes a distance factor of 550, less a fall of 2
    // times 121, or 242, in the line below.
    const FLOAT k = (10 - 10 / (fAge + 1)) * 60 * (pf[2] + 1);
    const FLOAT3D v = vCentre + FLOAT3D(pf[0], pf[1], pf[2]) * (fSide * k) - FLOAT3D(0, 2 * fAge * fAge, 0);
    for (INDEX j = 1; j <= 3; j++) EXPECT_NEAR(c.afArgs[(size_t)j - 1], v(j), 2e-3f) << i;
    EXPECT_EQ(c.afArgs[3], 1.0f);
    // Start and end of a star's fading in seconds. With pf[2] at -0.5 and pf[1] at 0 they are 10.4
    // and 14.4, so at 11 s the alpha is 3.4/4 of 255, which is 216. One step of rounding is
    // allowed.
    const FLOAT tm1 = (0.1f * pf[2] + 0.7f) * 16, tm2 = (0.2f * pf[1] + 0.9f) * 16;
    const INDEX iAlpha = fAge < tm1 ? 255 : fAge < tm2 ? (INDEX)((tm2 - fAge) / (tm2 - tm1) * 255) : 0;
    EXPECT_NEAR((INDEX)(c.ulColor & 0xFF), iAlpha, 1) << i;
    if (iAlpha > 0 && iAlpha < 255) ctFading++;
  }
  // Makes sure that the sloping part of the fade was really tested, and not just stars at full
  // alpha or at none.
  EXPECT_GT(ctFading, 100);
  const size_t iFrom = _pRecorder->rec_acParticles.size();
  Particles_SummonerExplode(nullptr, vCentre, 60.0f, 1.0f, 0.5f, 16.0f);
  ExpectSameCalls(ac, std::vector<CRecordedCall>(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom,
                                                 _pRecorder->rec_acParticles.end()));
}

// Collected energy and the growing swirl are drawn from the effect's spawn time, the swirl at the mean of
// the stretch's components: the sparks' 128 lines and the stars' 32 squares; the swirl's sprites of their
// second of life. A quarter second in, spark 0 is halfway in and sprite 40 a quarter second out.
TEST_F(BasicEffectTest, TheEnergyEffectsDrawFromTheirSpawnTime) {
  m_pwo->RunTicks(10);
  CBasicEffect *pbeEnergy = Spawn(BEF_COLLECT_ENERGY, FLOAT3D(1, 2, 3));
  // The components differ on purpose: their mean is 2, which is what the direct call further down
  // passes, so taking one component alone would fail unless it were the middle one.
  CBasicEffect *pbeSwirl = Spawn(BEF_GROWING_SWIRL, FLOAT3D(1, 2, 3));
  // Exact comparison works here, as 0.5 and 0.75 have no rounding error in a float. The age of
  // both effects is then exactly 0.25 s.
  ASSERT_EQ(pbeEnergy->m_tmSpawn, 0.5f);
  m_pwo->RunTicks(5);
  ASSERT_EQ((FLOAT)_pTimer->GetLerpedCurrentTick(), 0.75f);
  // Runs a draw given to it and returns the calls it recorded, as Draws does for an effect.
  auto Direct = [](const std::function<void()> &fn) {
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    fn();
    return std::vector<CRecordedCall>(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom,
                                      _pRecorder->rec_acParticles.end());
  };
  auto Of = [](const std::vector<CRecordedCall> &ac, const char *strCall) {
    std::vector<CRecordedCall> acOf;
    std::copy_if(ac.begin(), ac.end(), std::back_inserter(acOf), [&](const CRecordedCall &c) { return c.strCall == strCall; });
    return acOf;
  };
  const FLOAT3D vAt = pbeEnergy->GetPlacement().pl_PositionVector;
  const FLOATmatrix3D &m = pbeEnergy->GetRotationMatrix();
  // The columns of the rotation matrix: the effect's own axes in the world. The swirl's sprite is
  // placed along them below and not along the world's.
  const FLOAT3D vX(m(1, 1), m(2, 1), m(3, 1)), vY(m(1, 2), m(2, 2), m(3, 2)), vZ(m(1, 3), m(2, 3), m(3, 3));

  const std::vector<CRecordedCall> acEnergy = Draws(pbeEnergy);
  ExpectSameCalls(acEnergy, Direct([&] { Particles_CollectEnergy(pbeEnergy, 0.5f, 0.0f); }));
  const std::vector<CRecordedCall> acFlushes = Of(acEnergy, "Particle_Flush");
  ASSERT_EQ(acFlushes.size(), 2u);
  EXPECT_EQ(acFlushes[0].strText, CTString(texElectricitySparks.GetName()));
  EXPECT_EQ(acFlushes[0].afArgs[0], 128.0f);
  EXPECT_EQ(acFlushes[1].strText, CTString(texItemStar03.GetName()));
  EXPECT_EQ(acFlushes[1].afArgs[0], 32.0f);
  const std::vector<CRecordedCall> acLines = Of(acEnergy, "Particle_RenderLine");
  ASSERT_EQ(acLines.size(), 128u);
  const FLOAT3D vR = vl::particles::RandomPosition(0);
  const FLOAT3D vHead(acLines[0].afArgs[3], acLines[0].afArgs[4], acLines[0].afArgs[5]);
  // The spark runs from 40 times its random vector in to 2 times, so halfway it is at 21 times: 40
  // less half of 38.
  const FLOAT3D vHalfway = vAt + vR * 40.0f + (vR * 2.0f - vR * 40.0f) * 0.5f;
  for (INDEX i = 1; i <= 3; i++) EXPECT_NEAR(vHead(i), vHalfway(i), 1e-4f) << i;
  EXPECT_EQ((acLines[0].ulColor >> 16) & 0xFF, 192u);

  const std::vector<CRecordedCall> acSwirl = Draws(pbeSwirl);
  ExpectSameCalls(acSwirl, Direct([&] { Particles_GrowingSwirl(pbeSwirl, 2.0f, 0.5f); }));
  ASSERT_FALSE(acSwirl.empty());
  EXPECT_EQ(acSwirl.front().strText, CTString(texGrowingTwirl.GetName()));
  const std::vector<CRecordedCall> acSprites = Of(acSwirl, "Particle_RenderSquare");
  EXPECT_EQ(acSprites.size(), 19u) << "sprites 26 to 44";
  // The sprite is found by its size, 4 times 1.25, since the list leaves out the sprites that are
  // not alive and its index is not the sprite's number.
  const auto it = std::find_if(acSprites.begin(), acSprites.end(),
                               [](const CRecordedCall &c) { return std::fabs(c.afArgs[3] - 5.0f) < 1e-4f; });
  ASSERT_NE(it, acSprites.end()) << "sprite 40, of size (0.25 + 1) 4";
  const FLOAT3D vSprite = vAt + vY * 8.0f + vX * (32.0f * Sin(150)) + vZ * (32.0f * Cos(150));
  for (INDEX i = 1; i <= 3; i++) EXPECT_NEAR(it->afArgs[(size_t)i - 1], vSprite(i), 1e-3f) << i;
  // The low byte is the alpha: 0.25 / 0.4 of 255 is 159.4, cut to 159.
  EXPECT_EQ(it->ulColor, 0x1770AE00u | 159u) << "the swirl 0.25 s into its 0.4 s of fading in";
}

// The smoke rises once the blast's 0.25 s are over and goes with the effect 8 s later.
TEST_F(BasicEffectTest, TheSmokeIsDrawnFromAQuarterSecondOnUntilTheEffectGoes) {
  CBasicEffect *pbe = Spawn(BEF_EXPLOSION_SMOKE);
  // At exactly 0.25 s, tick 5, nothing is drawn yet; the smoke is there from tick 6. The later
  // steps then run to tick 164, where it still has to draw, and to 165, which is 8.25 s and the
  // end.
  m_pwo->RunTicks(Ticks(0.25f));
  EXPECT_TRUE(Draws(pbe).empty());
  m_pwo->RunTick();
  EXPECT_FALSE(Draws(pbe).empty());
  m_pwo->RunTicks(Ticks(8) - 2);
  EXPECT_FALSE(pbe->IsDeleted());
  EXPECT_FALSE(Draws(pbe).empty());
  m_pwo->RunTick();
  EXPECT_TRUE(pbe->IsDeleted());
}

TEST_F(BasicEffectTest, ExplosionDebrisAndTheDustFallDrawFromTheirSpawn) {
  for (BasicEffectType bet : {BEF_EXPLOSION_DEBRIS, BEF_DUSTFALL}) {
    // The second effect is spawned at tick 10, so the dust's drawing is tried with a spawn time
    // other than 0. The check asks just that something is drawn.
    CBasicEffect *pbe = Spawn(bet);
    m_pwo->RunTicks(Ticks(0.5f));
    EXPECT_FALSE(Draws(pbe).empty()) << bet;
  }
}

// ---- precache

TEST_F(BasicEffectTest, ThePrecacheHookPrecachesTheComponentsOfTheTypeItIsGiven) {
  // Spawned to get at the class; the hook then goes by the type number it is given and not by this
  // effect's own type.
  CBasicEffect *pbe = Spawn(BEF_ROCKET);
  CDLLEntityClass *pdec = pbe->GetClass();
  // The plane is silent by its row, yet the list holds the explosion's sound and the rocket's
  // model too: the two types share one set of components. The order is compared as well.
  EXPECT_EQ(Precached(pdec, BEF_ROCKET_PLANE),
            (std::vector<std::string>{"Sound Sounds\\Weapons\\_Explosion02.wav", std::string("Model ") + ROCKET,
                                      "Model Models\\Effects\\ExplosionParticles\\Particles.mdl",
                                      "Model Models\\Effects\\ExplosionRocket\\ExplosionRocket3D.mdl",
                                      "Model Models\\Effects\\ExplosionParticles\\Particles3D.mdl",
                                      "Texture Models\\Effects\\Explosionrocket\\Texture.tex",
                                      "Texture Models\\Effects\\ExplosionParticles\\Texture.tex"}));
  // For the two longer lists just the number of entries is checked, so a component added to either
  // type changes the count here.
  EXPECT_EQ(Precached(pdec, BEF_BLOODSTAINGROW).size(), 11u);
  EXPECT_EQ(Precached(pdec, BEF_BULLETSTAINSNOWNOSOUND).size(), 13u);
  EXPECT_EQ(Precached(pdec, BEF_TELEPORT), (std::vector<std::string>{"Model Models\\Effects\\Teleport01\\Teleport.mdl",
                                                                     "Texture Textures\\Effects\\Effect01\\Effect.tex",
                                                                     "Sound Sounds\\Misc\\Teleport.wav"}));
  // Values without components must be passed over quietly, negative and far too large ones
  // included; the line after asks that no warning was given.
  for (INDEX iUser : {46, 47, 53, 51, 0, -1, 1000}) EXPECT_TRUE(Precached(pdec, iUser).empty()) << iUser;
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

}  // namespace
