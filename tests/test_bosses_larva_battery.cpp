// The larva fight's wall batteries and floor charger as a level places them. A battery: its set-up, its
// damage stages (one a hit), its sparks at most once in eight ticks, its breakdown into a burning,
// smoking wreck, its explosions' damage around it (itself among what they reach), its shading, a cannon
// ball's blow and a save. The charger: switched on by a trigger or straight off, its beam by the larva's
// events, its half-second checks that notice the last battery's breakdown, its rays and glows, its links
// and a save. The larva is not there: the tests send its events.
#include "ParticleHarness.h"
#include "ProjectileHarness.h"
#include <Vorlund/Enemies/Bosses/DavidorLarvaBattery.h>
#include <Vorlund/Enemies/Bosses/DavidorLarvaCharger.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/Projectiles/CannonBall.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using B = CDavidorLarvaBattery;
using C = CDavidorLarvaCharger;

constexpr char BATTERY[] = "Classes\\DavidorLarvaBattery.ecl";
constexpr char CHARGER[] = "Classes\\DavidorLarvaCharger.ecl";
// The set-up's pause of 0.05 s and a tick more.
constexpr INDEX ctSetUp = 2;
// The charger's checks, every half second.
constexpr INDEX ctCheck = 10;

class LarvaTest : public ProjectileTest {
protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    InitParticles();
  }
  void TearDown() override {
    CloseParticles();
    ProjectileTest::TearDown();
  }

  static std::string At(const FLOAT3D &v) {
    char str[96];
    snprintf(str, sizeof(str), "  at (%g, %g, %g)\n", (double)v(1), (double)v(2), (double)v(3));
    return str;
  }
  static std::string BatteryText(const char *strName, const FLOAT3D &v, FLOAT fHealth, FLOAT fStretch = 1) {
    return std::string("entity \"") + BATTERY + "\"\n  \"Name\" = \"" + strName + "\"\n  \"Health\" = " +
           std::to_string(fHealth) + "\n  \"Stretch\" = " + std::to_string(fStretch) + "\n" + At(v) + "end\n";
  }
  // A battery of that health, placed apart from the others and past its set-up.
  B *Battery(FLOAT fHealth, FLOAT fStretch = 1) {
    const std::string strName = "Battery " + std::to_string(++m_ctNamed);
    Level(BatteryText(strName.c_str(), Apart(), fHealth, fStretch));
    B *pen = vl::OfClass<B>(Named(strName.c_str()));
    EXPECT_NE(pen, nullptr);
    Ticks(ctSetUp);
    return pen;
  }
  // A hit as a weapon deals it, on the battery's front.
  static void Hit(CEntity *pen, FLOAT fAmount, INDEX dmtType = DMT_BULLET) {
    pen->InflictDirectDamage(pen, nullptr, dmtType, fAmount, Pos(pen) + FLOAT3D(0, 1, 0.5f), FLOAT3D(0, 0, -1));
  }
  static BOOL Has(CEntity *pen, INDEX iAttachment) { return pen->GetModelObject()->GetAttachmentModel(iAttachment) != nullptr; }
  static std::vector<INDEX> Attachments(CEntity *pen) {
    std::vector<INDEX> ai;
    for (INDEX i = 0; i < 4; i++) {
      if (Has(pen, i)) ai.push_back(i);
    }
    return ai;
  }
  static INDEX Anim(CEntity *pen) { return pen->GetModelObject()->GetAnim(); }
  // The starts of one of the entity's sounds from a mark on.
  static std::vector<CRecordedSound> SoundsOf(size_t iFrom, CEntity *pen, SLONG idSound) {
    const char *strFile = pen->GetClass()->ComponentForID(idSound)->FileName();
    std::vector<CRecordedSound> as;
    const auto &asAll = _pRecorder->rec_asSounds;
    for (size_t i = iFrom; i < asAll.size(); i++) {
      if (!asAll[i].bStop && asAll[i].slOwner == (SLONG)pen->en_ulID && asAll[i].strFile == strFile) as.push_back(asAll[i]);
    }
    return as;
  }
  // The range damage an entity dealt from a mark on.
  std::vector<CRecordedDamage> BlastsBy(size_t iFrom, const CEntity *pen) const {
    std::vector<CRecordedDamage> ard;
    for (const CRecordedDamage &rd : Damage(iFrom)) {
      if (rd.bRange && rd.slInflictor == (SLONG)pen->en_ulID) ard.push_back(rd);
    }
    return ard;
  }
  // What the entity's precache asks for, as "KIND FILE" lines in call order.
  static std::vector<std::string> PrecachedBy(CEntity *pen) {
    _pRecorder->rec_apPrecaches.clear();
    pen->Precache();
    std::vector<std::string> astr;
    for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
      astr.push_back(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str());
    }
    return astr;
  }
  // The particle calls a hook makes in a pass prepared for the entity.
  std::vector<CRecordedCall> Drawn(CEntity *pen, const std::function<void()> &fnRender) {
    CAnyProjection3D apr;
    Particle_PrepareSystem(&m_dp, apr);
    Particle_PrepareEntity(1.0f, FALSE, FALSE, pen);
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    fnRender();
    std::vector<CRecordedCall> ac(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom, _pRecorder->rec_acParticles.end());
    Particle_EndSystem();
    return ac;
  }
  CDrawPort m_dp{640, 480};
};

class LarvaBatteryTest : public LarvaTest {};

}  // namespace

// ---- the battery

// Set up as a living model with its four attachments, of full health; an instant later it feeds its
// charger, starts its idle animation and burns from then on below 66 %.
TEST_F(LarvaBatteryTest, ItSetsUpAndFeedsAnInstantLater) {
  Level(BatteryText("Cell", FLOAT3D(0, 0, 0), 200, 2));
  B *pen = vl::OfClass<B>(Named("Cell"));
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_MODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_NE(pen->GetFlags() & ENF_ALIVE, 0u);
  EXPECT_EQ(Attachments(pen), (std::vector<INDEX>{B::ATT_BEAM, B::ATT_PLASMA_BEAM, B::ATT_ELECTRICITY, B::ATT_ELECTRICITY2}));
  EXPECT_EQ(pen->GetModelObject()->mo_Stretch, FLOAT3D(2, 2, 2));
  EXPECT_FLOAT_EQ(pen->GetHealth(), 200.0f);
  EXPECT_FLOAT_EQ(pen->m_fBurningHealth, 0.0f) << "no flames during the set-up";
  Ticks(ctSetUp);
  EXPECT_TRUE(pen->m_bActive);
  EXPECT_FLOAT_EQ(pen->m_fBurningHealth, B::FIRST_STAGE * 200);
  EXPECT_EQ(Anim(pen), B::ANIM_IDLE);
  EXPECT_TRUE(pen->IsTargetable());
}

// A stage a hit, each with its beam gone, its animation and its explosion of three blasts; a hit
// through both marks runs the first alone, and the plasma beam then stays for good. Health 1000 keeps
// the explosions' own 25 from crossing a mark.
TEST_F(LarvaBatteryTest, OneStageAHitAndAHitThroughBothRunsOnlyTheFirst) {
  struct Case {
    const char *strName;
    std::vector<FLOAT> afHits;
    std::vector<INDEX> aiAttachments;  // left after the hits
    INDEX iAnim;
    size_t ctBlasts;  // basic effects spawned
  } const aCases[] = {
      {.strName = "above 66 %", .afHits = {300}, .aiAttachments = {0, 1, 2, 3}, .iAnim = B::ANIM_IDLE, .ctBlasts = 0},
      {.strName = "through 66 %", .afHits = {350}, .aiAttachments = {1, 2, 3}, .iAnim = B::ANIM_FIRST_STAGE, .ctBlasts = 3},
      {.strName = "on the mark of 66 %", .afHits = {340}, .aiAttachments = {1, 2, 3}, .iAnim = B::ANIM_FIRST_STAGE,
       .ctBlasts = 3},
      {.strName = "through 66 %, then 33 %", .afHits = {350, 300}, .aiAttachments = {2, 3}, .iAnim = B::ANIM_SECOND_STAGE,
       .ctBlasts = 6},
      {.strName = "through both at once", .afHits = {700}, .aiAttachments = {1, 2, 3}, .iAnim = B::ANIM_FIRST_STAGE,
       .ctBlasts = 3},
      {.strName = "through both, then lower", .afHits = {700, 100, 100}, .aiAttachments = {1, 2, 3},
       .iAnim = B::ANIM_FIRST_STAGE, .ctBlasts = 3},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.strName);
    B *pen = Battery(1000);
    const size_t iConsole = ConsoleMark();
    for (FLOAT f : c.afHits) {
      Hit(pen, f);
      Ticks(1);
    }
    EXPECT_EQ(Attachments(pen), c.aiAttachments);
    EXPECT_EQ(Anim(pen), c.iAnim);
    const std::vector<SeenEffect> ase = Effects(iConsole);
    EXPECT_EQ(ase.size(), c.ctBlasts);
    for (const SeenEffect &se : ase) EXPECT_EQ(se.se_iType, BEF_CANNON);
    EXPECT_TRUE(pen->m_bActive);
  }
}

// Each explosion: three blasts, the first on the battery, each next up to half a metre further right and
// up, all 1.5 times the stretch; then 25 of blast damage from the battery around it, to a neighbour and
// to the battery itself. At 100 a hit to 60 leaves it at 35.
TEST_F(LarvaBatteryTest, TheExplosionsBlastAroundAndHurtTheBatteryItself) {
  B *pen = Battery(100, 2);
  CEntity *penNear = Target(Pos(pen) + FLOAT3D(2, 0, 0), "  \"Health\" = 1000\n");
  const size_t iConsole = ConsoleMark();
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  Hit(pen, 40);
  const std::vector<SeenEffect> ase = Effects(iConsole);
  ASSERT_EQ(ase.size(), 3u);
  EXPECT_VEC_NEAR(ase[0].se_vPos, Pos(pen), 1e-4f);
  for (size_t i = 1; i < 3; i++) {
    const FLOAT3D d = ase[i].se_vPos - ase[i - 1].se_vPos;
    EXPECT_GE(d(1), 0.0f);
    EXPECT_LT(d(1), 0.5f);
    EXPECT_GE(d(2), 0.0f);
    EXPECT_LT(d(2), 0.5f);
    EXPECT_FLOAT_EQ(d(3), 0.0f);
  }
  for (const SeenEffect &se : ase) {
    EXPECT_EQ(se.se_vStretch, FLOAT3D(3, 3, 3));
    EXPECT_EQ(se.se_ulColor, 0xFFFFFFFFu);
  }
  const std::vector<CRecordedDamage> ard = BlastsBy(iDamage, pen);
  ASSERT_EQ(ard.size(), 2u);
  for (const CRecordedDamage &rd : ard) {
    EXPECT_EQ(rd.dmtType, DMT_EXPLOSION);
    EXPECT_FLOAT_EQ(rd.fAmount, B::EXPLOSION_DAMAGE);
  }
  EXPECT_EQ(Damage(iDamage, penNear).size(), 1u);
  EXPECT_EQ(Damage(iDamage, pen).size(), 2u) << "the hit and its own blast";
  EXPECT_FLOAT_EQ(pen->GetHealth(), 35.0f);
}

// Sparks at the hit point, made the battery's child, for hits at most once in eight ticks; none for
// burning, whose damage still counts and runs the stages.
TEST_F(LarvaBatteryTest, SparksAtMostOnceInEightTicksAndNoneForBurning) {
  B *pen = Battery(100000);
  Ticks(10);
  const INDEX iFirst = _pTimer->tm_iTick;
  std::vector<INDEX> aiSprayTicks;
  for (INDEX i = 0; i < 17; i++) {
    const size_t iConsole = ConsoleMark();
    Hit(pen, 1);
    const std::vector<SeenSpray> ass = Sprays(iConsole);
    if (!ass.empty()) {
      aiSprayTicks.push_back(_pTimer->tm_iTick);
      ASSERT_EQ(ass.size(), 1u);
      const SeenSpray &ss = ass[0];
      EXPECT_VEC_NEAR(ss.ss_vPos, Pos(pen) + FLOAT3D(0, 1, 0.5f), 1e-4f);
      EXPECT_EQ(ss.ss_iParent, (INDEX)pen->en_ulID);
      EXPECT_EQ(ss.ss_iType, SPT_ELECTRICITY_SPARKS_NO_BLOOD);
      EXPECT_FLOAT_EQ(ss.ss_fPower, 3.0f);
      EXPECT_FLOAT_EQ(ss.ss_fSize, 1.0f);
      EXPECT_EQ(ss.ss_vDirection, FLOAT3D(0, 1, 0));
      EXPECT_EQ(ss.ss_iOwner, (INDEX)pen->en_ulID);
      EXPECT_EQ(ss.ss_ulColor, 0xFFFFFFFFu);
      ASSERT_NE(pen->m_penSpray.ep_pen, nullptr);
      EXPECT_EQ(pen->m_penSpray->GetParent(), pen) << "it holds the latest";
    }
    Ticks(1);
  }
  EXPECT_EQ(aiSprayTicks, (std::vector<INDEX>{iFirst, iFirst + B::SPRAY_TICKS, iFirst + 2 * B::SPRAY_TICKS}));

  B *penBurnt = Battery(100);
  Ticks(10);
  const size_t iConsole = ConsoleMark();
  Hit(penBurnt, 20, DMT_BURNING);
  Ticks(1);
  EXPECT_TRUE(Sprays(iConsole).empty());
  EXPECT_FLOAT_EQ(penBurnt->GetHealth(), 80.0f);
  Hit(penBurnt, 20, DMT_BURNING);
  Ticks(1);
  EXPECT_FALSE(Has(penBurnt, B::ATT_BEAM)) << "the stage ran";
}

// At zero health it breaks down: inactive, its electricity gone, its shutdown sound, its animation and
// one explosion more; it stays a wreck for good, idling, and takes no hit once below zero.
TEST_F(LarvaBatteryTest, ItBreaksDownIntoAWreckThatIgnoresHitsBelowZero) {
  B *pen = Battery(100);
  Hit(pen, 40);
  Ticks(1);
  Hit(pen, 5);
  Ticks(1);
  ASSERT_EQ(Attachments(pen), (std::vector<INDEX>{2, 3}));
  ASSERT_TRUE(pen->m_bActive);
  ASSERT_GT(pen->GetHealth(), 0.0f);
  const size_t iConsole = ConsoleMark();
  const size_t iSound = _pRecorder->rec_asSounds.size();
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  Hit(pen, pen->GetHealth() + 10);
  Ticks(1);
  EXPECT_FALSE(pen->m_bActive);
  EXPECT_TRUE(Attachments(pen).empty());
  EXPECT_EQ(Anim(pen), B::ANIM_BREAKDOWN);
  const std::vector<CRecordedSound> as = SoundsOf(iSound, pen, B::SOUND_SHUTDOWN);
  ASSERT_EQ(as.size(), 1u);
  EXPECT_EQ(as[0].ulFlags, (ULONG)SOF_3D);
  EXPECT_FLOAT_EQ(as[0].fFalloff, 100.0f);
  EXPECT_FLOAT_EQ(as[0].fHotSpot, 50.0f);
  EXPECT_FLOAT_EQ(as[0].fVolume, 3.5f);
  EXPECT_EQ(Effects(iConsole).size(), 3u);
  EXPECT_EQ(BlastsBy(iDamage, pen).size(), 1u);
  EXPECT_LT(pen->GetHealth(), 0.0f);

  const FLOAT fWreck = pen->GetHealth();
  const size_t iAfter = ConsoleMark();
  const size_t iDamageAfter = _pRecorder->rec_adDamage.size();
  Ticks(40);
  Hit(pen, 30);
  Ticks(1);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fWreck);
  EXPECT_TRUE(Sprays(iAfter).empty());
  EXPECT_TRUE(Effects(iAfter).empty());
  EXPECT_EQ(BlastsBy(iDamageAfter, pen).size(), 0u);
  EXPECT_EQ(SoundsOf(iSound, pen, B::SOUND_SHUTDOWN).size(), 1u);
  EXPECT_TRUE(IsInWorld(pen->en_ulID));
  EXPECT_FALSE(pen->m_bActive);
}

// A battery killed in its first instant, or placed without health, breaks down once set up: it never
// feeds its charger.
TEST_F(LarvaBatteryTest, ABatteryDeadBeforeItsSetUpBreaksDownThen) {
  struct Case {
    const char *strName;
    FLOAT fHealth;
    FLOAT fHit;  // at once, in the set-up's pause
    std::vector<INDEX> aiLeft;  // the beams its hit left it
  } const aCases[] = {
      {.strName = "killed at once", .fHealth = 100, .fHit = 150, .aiLeft = {B::ATT_PLASMA_BEAM}},
      {.strName = "placed without health", .fHealth = 0, .fHit = 0, .aiLeft = {B::ATT_BEAM, B::ATT_PLASMA_BEAM}},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.strName);
    const std::string strName = std::string("Dead ") + c.strName;
    Level(BatteryText(strName.c_str(), Apart(), c.fHealth));
    B *pen = vl::OfClass<B>(Named(strName.c_str()));
    ASSERT_NE(pen, nullptr);
    const size_t iSound = _pRecorder->rec_asSounds.size();
    if (c.fHit > 0) Hit(pen, c.fHit);
    Ticks(ctSetUp);
    EXPECT_FALSE(pen->m_bActive);
    EXPECT_EQ(Attachments(pen), c.aiLeft) << "the electricity gone";
    EXPECT_EQ(SoundsOf(iSound, pen, B::SOUND_SHUTDOWN).size(), 1u);
    EXPECT_EQ(Anim(pen), B::ANIM_BREAKDOWN);
  }
}

// Flames below 66 % (none before its set-up), stronger as the health falls and at most 0.99; smoke below 1.
TEST_F(LarvaBatteryTest, ItBurnsBelowTheFirstMarkAndSmokesBelowOne) {
  B *pen = Battery(100, 2);
  struct Case {
    const char *strName;
    FLOAT fHealth;
    BOOL bBurns;
    BOOL bSmokes;
  } const aCases[] = {
      {.strName = "full", .fHealth = 100, .bBurns = FALSE, .bSmokes = FALSE},
      {.strName = "on the mark", .fHealth = 66, .bBurns = FALSE, .bSmokes = FALSE},
      {.strName = "half", .fHealth = 33, .bBurns = TRUE, .bSmokes = FALSE},
      {.strName = "one", .fHealth = 1, .bBurns = TRUE, .bSmokes = FALSE},
      {.strName = "near none", .fHealth = 0.5f, .bBurns = TRUE, .bSmokes = TRUE},
      {.strName = "a wreck", .fHealth = -20, .bBurns = TRUE, .bSmokes = TRUE},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.strName);
    pen->SetHealth(c.fHealth);
    const std::vector<CRecordedCall> ac = Drawn(pen, [&] { pen->RenderParticles(); });
    const std::vector<CRecordedCall> acExpected = Drawn(pen, [&] {
      if (c.bBurns) Particles_Burning(pen, 1.0f, std::min(1.0f - c.fHealth / pen->m_fBurningHealth, 0.99f));
      if (c.bSmokes) Particles_Smoke(pen, FLOAT3D(0, 0, 0.5f), 100, 6, 0.4f, 8, 2.5f);
    });
    ExpectSameCalls(ac, acExpected);
    EXPECT_EQ(ac.empty(), !c.bBurns && !c.bSmokes);
  }
  // A battery still setting up has no mark to burn below.
  Level(BatteryText("Fresh", Apart(), 100));
  B *penFresh = vl::OfClass<B>(Named("Fresh"));
  penFresh->SetHealth(10);
  EXPECT_TRUE(Drawn(penFresh, [&] { penFresh->RenderParticles(); }).empty());
}

// The designer's shading when asked for, the engine's untouched otherwise; both classes alike.
TEST_F(LarvaBatteryTest, CustomShadingOrTheEnginesOwn) {
  B *penBattery = Battery(100);
  Level(std::string("entity \"") + CHARGER + "\"\n  \"Name\" = \"Pad\"\n" + At(Apart()) + "end\n");
  C *penCharger = vl::OfClass<C>(Named("Pad"));
  ASSERT_NE(penCharger, nullptr);
  const auto Shade = [](CEntity *pen) {
    FLOAT3D v(0, -1, 0);
    COLOR colLight = 0x80808080, colAmbient = 0x40404040;
    EXPECT_TRUE(pen->AdjustShadingParameters(v, colLight, colAmbient));
    return std::make_tuple(v, colLight, colAmbient);
  };
  FLOAT3D vFrom;
  AnglesToDirectionVector(ANGLE3D(10, 20, 0), vFrom);
  for (CEntity *pen : {(CEntity *)penBattery, (CEntity *)penCharger}) {
    SCOPED_TRACE(pen->GetClass()->dec_strName);
    EXPECT_EQ(Shade(pen), std::make_tuple(FLOAT3D(0, -1, 0), (COLOR)0x80808080, (COLOR)0x40404040));
    Prop<BOOL>(pen, "Custom Shading") = TRUE;
    Prop<ANGLE3D>(pen, "Light direction") = ANGLE3D(10, 20, 0);
    Prop<COLOR>(pen, "Light Color") = 0x11223300;
    Prop<COLOR>(pen, "Ambient Light Color") = 0x44556600;
    EXPECT_EQ(Shade(pen), std::make_tuple(-vFrom, (COLOR)0x11223300, (COLOR)0x44556600));
  }
}

// A cannon ball hits the battery as it hits the living: its impact by its speed, against its health.
TEST_F(LarvaBatteryTest, ACannonBallHurtsItByItsImpact) {
  B *pen = Battery(1000);
  auto *pcb = static_cast<CCannonBall *>(Create("Classes\\CannonBall.ecl", CPlacement3D(Pos(pen) + FLOAT3D(0, 1, 10), ANGLE3D(0, 0, 0))));
  ELaunchCannonBall eLaunch;
  eLaunch.fLaunchPower = 70;
  eLaunch.fSize = 3;
  pcb->Initialize(eLaunch);
  pcb->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, -70);
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  EXPECT_TRUE(pcb->BallTouchExplode(pen)) << "375 does not beat 1000";
  std::vector<CRecordedDamage> ard;
  for (const CRecordedDamage &rd : Damage(iDamage, pen)) {
    if (!rd.bRange) ard.push_back(rd);
  }
  ASSERT_EQ(ard.size(), 1u);
  EXPECT_EQ(ard[0].dmtType, DMT_CANNONBALL);
  EXPECT_FLOAT_EQ(ard[0].fAmount, 375.0f);
  EXPECT_FALSE(Has(pen, B::ATT_BEAM)) << "through 66 %";
  pcb->Destroy();
}

// Its precache: the shutdown sound, the body and the plasma beam and electricity, not the first beam.
TEST_F(LarvaBatteryTest, PrecachesAllButTheBeam) {
  EXPECT_EQ(PrecachedBy(Battery(100)),
            (std::vector<std::string>{
                "Sound ModelsMP\\Enemies\\DavidorLarva\\Charger\\Sounds\\WallChargerShutdown.wav",
                "Model ModelsMP\\Enemies\\DavidorLarva\\Charger\\WallCharger.mdl",
                "Texture ModelsMP\\Enemies\\DavidorLarva\\Charger\\WallCharger.tex",
                "Model ModelsMP\\Enemies\\DavidorLarva\\Charger\\PlasmaBeam.mdl",
                "Texture ModelsMP\\Effects\\Laser\\Laser_Red.tex",
                "Model ModelsMP\\Enemies\\DavidorLarva\\Charger\\Electricity.mdl",
                "Texture ModelsMP\\Enemies\\DavidorLarva\\Projectile\\Projectile.tex",
            }));
}

// Saved after its first stage and loaded, it goes on: the second stage, then the breakdown.
TEST_F(LarvaBatteryTest, ASaveAfterTheFirstStageLoadsAndGoesOn) {
  B *pen = Battery(1000);
  Hit(pen, 350);
  Ticks(1);
  B *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(Attachments(penLoaded), (std::vector<INDEX>{1, 2, 3}));
  EXPECT_FLOAT_EQ(penLoaded->GetHealth(), 625.0f);
  Hit(penLoaded, 300);
  Ticks(1);
  EXPECT_EQ(Attachments(penLoaded), (std::vector<INDEX>{2, 3}));
  Hit(penLoaded, 400);
  Ticks(1);
  EXPECT_FALSE(penLoaded->m_bActive);
  EXPECT_TRUE(Attachments(penLoaded).empty());
}

// ---- the charger

namespace {

class LarvaChargerTest : public LarvaTest {
protected:
  // A floor charger "Pad" at the origin linked, link by link, to the entities named ("" leaves one
  // empty); a battery of health 100 for each name but "Lamp", a marker. The batteries are far enough
  // apart that no explosion reaches another. Everything past its set-up.
  C *Charger(const std::vector<std::string> &astrLinks, const std::string &strLines = "") {
    std::string str = std::string("entity \"") + CHARGER + "\"\n  \"Name\" = \"Pad\"\n" + strLines;
    for (size_t i = 0; i < astrLinks.size(); i++) {
      if (!astrLinks[i].empty()) str += "  \"Wall Battery 0" + std::to_string(i + 1) + "\" = @\"" + astrLinks[i] + "\"\n";
    }
    str += At(FLOAT3D(0, 0, 0)) + "end\n";
    for (size_t i = 0; i < astrLinks.size(); i++) {
      const std::string &strName = astrLinks[i];
      if (strName.empty() || m_pwo->EntityWithName(strName.c_str()) != nullptr || strName == "Lamp") continue;
      str += BatteryText(strName.c_str(), FLOAT3D(60.0f * (FLOAT)(i + 1), 3, -10), 100);
    }
    str += std::string("entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Lamp\"\n") + At(FLOAT3D(0, 3, -30)) + "end\n";
    Level(str);
    Ticks(ctSetUp);
    C *pen = vl::OfClass<C>(Named("Pad"));
    EXPECT_NE(pen, nullptr);
    return pen;
  }
  B *BatteryNamed(const char *strName) { return vl::OfClass<B>(Named(strName)); }
  void Kill(B *pen) {
    Hit(pen, pen->GetHealth() + 1000);
    Ticks(1);
  }
  void Send(CEntity *pen, const CEntityEvent &ee) {
    pen->SendEvent(ee);
    Ticks(1);
  }
  static EActivateBeam Beam(BOOL bActivate) {
    EActivateBeam e;
    e.bActivate = bActivate;
    return e;
  }
  // The beam events the charger got from a mark on, by their values.
  std::vector<INDEX> BeamEvents(size_t iFrom, const C *pen, SLONG slSender = -2) const {
    std::vector<INDEX> ai;
    const std::vector<CRecordedEvent> aev = EventsTo(pen, EActivateBeam::Code);
    for (const CRecordedEvent &ev : aev) {
      if (ev.sqOrder >= (SQUAD)iFrom && (slSender == -2 || ev.slSender == slSender)) ai.push_back(ev.iValue);
    }
    return ai;
  }
  static SQUAD OrderMark() { return _pRecorder->rec_sqNextOrder; }
  // The row of a state of the charger's table, watched from now on; the entries into it.
  static const CEventHandlerEntry *Watch(SLONG slState) {
    const CDLLEntityClass &dec = C::ClassRecord();
    for (INDEX i = 0; i < dec.dec_ctHandlers; i++) {
      if (dec.dec_aeheHandlers[i].ehe_slState == slState) {
        _pRecorder->rec_setStatesWatched.insert(&dec.dec_aeheHandlers[i]);
        return &dec.dec_aeheHandlers[i];
      }
    }
    return nullptr;
  }
  static size_t Entries(const CEventHandlerEntry *pehe, const CEntity *pen) {
    return (size_t)std::count_if(_pRecorder->rec_asStates.begin(), _pRecorder->rec_asStates.end(), [&](const CRecordedState &rs) {
      return rs.pehe == pehe && rs.slID == (SLONG)pen->en_ulID;
    });
  }
  static FLOAT3D StretchOf(CEntity *pen, INDEX iAttachment) {
    const CAttachmentModelObject *pamo = pen->GetModelObject()->GetAttachmentModel(iAttachment);
    return pamo != nullptr ? pamo->amo_moModelObject.mo_Stretch : FLOAT3D(0, 0, 0);
  }
  // Ticks until the test holds, at most ct; the ticks it took, or -1.
  INDEX TicksUntil(const std::function<bool()> &fn, INDEX ct) {
    for (INDEX i = 1; i <= ct; i++) {
      Ticks(1);
      if (fn()) return i;
    }
    return -1;
  }
};

}  // namespace

// Triggered, it checks its links in order: an active battery in any of them switches it on (the
// electricity at its stretch, the hum looping at its sound range); none, because the links are empty,
// hold a wreck or something else, switches it straight off (the shutdown sound, the beam told off).
TEST_F(LarvaChargerTest, ATriggerSwitchesItOnByAnActiveBatteryOrStraightOff) {
  struct Case {
    const char *strName;
    std::vector<std::string> astrLinks;
    const char *strKilled;  // before the trigger
    BOOL bPowered;
  } const aCases[] = {
      {.strName = "a battery in the first link", .astrLinks = {"A"}, .strKilled = nullptr, .bPowered = TRUE},
      {.strName = "a battery in the last link", .astrLinks = {"", "", "", "", "", "A"}, .strKilled = nullptr,
       .bPowered = TRUE},
      {.strName = "a wreck and a battery", .astrLinks = {"A", "B"}, .strKilled = "A", .bPowered = TRUE},
      {.strName = "no link", .astrLinks = {}, .strKilled = nullptr, .bPowered = FALSE},
      {.strName = "a wreck", .astrLinks = {"A"}, .strKilled = "A", .bPowered = FALSE},
      {.strName = "a marker", .astrLinks = {"Lamp"}, .strKilled = nullptr, .bPowered = FALSE},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(c.strName);
    NewWorld();
    Contents();
    C *pen = Charger(c.astrLinks, "  \"Stretch\" = 2\n  \"Sound Range\" = 80\n");
    ASSERT_NE(pen, nullptr);
    EXPECT_FALSE(pen->m_bPowered) << "unpowered until triggered";
    if (c.strKilled != nullptr) Kill(BatteryNamed(c.strKilled));
    const size_t iSound = _pRecorder->rec_asSounds.size();
    const SQUAD sqMark = OrderMark();
    Send(pen, ETrigger());
    EXPECT_EQ(pen->m_bPowered, c.bPowered);
    EXPECT_EQ(Has(pen, C::ATT_ELECTRICITY), c.bPowered);
    EXPECT_FALSE(pen->m_bBeamActive);
    const std::vector<CRecordedSound> asHum = SoundsOf(iSound, pen, C::SOUND_HUM);
    const std::vector<CRecordedSound> asOff = SoundsOf(iSound, pen, C::SOUND_SHUTDOWN);
    const std::vector<CRecordedSound> &as = c.bPowered ? asHum : asOff;
    ASSERT_EQ(as.size(), 1u);
    EXPECT_EQ((c.bPowered ? asOff : asHum).size(), 0u);
    EXPECT_EQ(as[0].ulFlags, c.bPowered ? (ULONG)(SOF_3D | SOF_LOOP) : (ULONG)SOF_3D);
    EXPECT_FLOAT_EQ(as[0].fFalloff, 80.0f);
    EXPECT_FLOAT_EQ(as[0].fHotSpot, 40.0f);
    EXPECT_FLOAT_EQ(as[0].fVolume, 2.0f);
    EXPECT_EQ(BeamEvents((size_t)sqMark, pen, (SLONG)pen->en_ulID), c.bPowered ? std::vector<INDEX>{} : std::vector<INDEX>{FALSE});
    if (c.bPowered) {
      EXPECT_EQ(StretchOf(pen, C::ATT_ELECTRICITY), FLOAT3D(2, 2, 2));
    }
    // Switched off, it stays off: it checks nothing more.
    Ticks(3 * ctCheck);
    EXPECT_EQ(pen->m_bPowered, c.bPowered);
    EXPECT_EQ(SoundsOf(iSound, pen, C::SOUND_SHUTDOWN).size(), c.bPowered ? 0u : 1u);
  }
}

// The beam asked for before the trigger is dropped; a second trigger switches nothing again.
TEST_F(LarvaChargerTest, ABeamBeforeTheTriggerAndASecondTriggerChangeNothing) {
  C *pen = Charger({"A"});
  ASSERT_NE(pen, nullptr);
  Send(pen, Beam(TRUE));
  EXPECT_FALSE(pen->m_bBeamActive);
  EXPECT_FALSE(pen->m_bPowered);
  Send(pen, ETrigger());
  EXPECT_FALSE(pen->m_bBeamActive);
  ASSERT_TRUE(pen->m_bPowered);
  const size_t iSound = _pRecorder->rec_asSounds.size();
  Kill(BatteryNamed("A"));
  Send(pen, ETrigger());
  EXPECT_TRUE(pen->m_bPowered) << "not checked by the trigger";
  EXPECT_TRUE(SoundsOf(iSound, pen, C::SOUND_HUM).empty());
  EXPECT_TRUE(SoundsOf(iSound, pen, C::SOUND_SHUTDOWN).empty());
}

// The beam goes on only for TRUE while off, and off for FALSE while on: its attachment stretched by
// the charger's stretch; repeats and other values call nothing.
TEST_F(LarvaChargerTest, TheBeamGoesOnAndOffByTheLarvasEvents) {
  C *pen = Charger({"A"}, "  \"Stretch\" = 1.5\n");
  ASSERT_NE(pen, nullptr);
  Send(pen, ETrigger());
  const CEventHandlerEntry *peheOn = Watch(C::stActivateBeam);
  const CEventHandlerEntry *peheOff = Watch(C::stDeactivateBeam);
  struct Step {
    const char *strName;
    BOOL bActivate;
    BOOL bBeam;
    size_t ctOn, ctOff;  // the calls of the two procedures so far
  } const aSteps[] = {
      {.strName = "off while off", .bActivate = FALSE, .bBeam = FALSE, .ctOn = 0, .ctOff = 0},
      {.strName = "another value", .bActivate = 2, .bBeam = FALSE, .ctOn = 0, .ctOff = 0},
      {.strName = "on", .bActivate = TRUE, .bBeam = TRUE, .ctOn = 1, .ctOff = 0},
      {.strName = "on again", .bActivate = TRUE, .bBeam = TRUE, .ctOn = 1, .ctOff = 0},
      {.strName = "another value while on", .bActivate = 2, .bBeam = TRUE, .ctOn = 1, .ctOff = 0},
      {.strName = "off", .bActivate = FALSE, .bBeam = FALSE, .ctOn = 1, .ctOff = 1},
      {.strName = "on once more", .bActivate = TRUE, .bBeam = TRUE, .ctOn = 2, .ctOff = 1},
  };
  for (const Step &s : aSteps) {
    SCOPED_TRACE(s.strName);
    Send(pen, Beam(s.bActivate));
    EXPECT_EQ(pen->m_bBeamActive, s.bBeam);
    EXPECT_EQ(Has(pen, C::ATT_BEAM), s.bBeam);
    EXPECT_EQ(Entries(peheOn, pen), s.ctOn);
    EXPECT_EQ(Entries(peheOff, pen), s.ctOff);
    if (s.bBeam) {
      EXPECT_EQ(StretchOf(pen, C::ATT_BEAM), FLOAT3D(1.5f, 1.5f, 1.5f));
    }
  }
  // The checks go on between the events.
  EXPECT_TRUE(pen->m_bPowered);
  Kill(BatteryNamed("A"));
  EXPECT_GT(TicksUntil([&] { return !pen->m_bPowered; }, ctCheck), 0);
}

// A breakdown of one battery of two leaves it powered; the last one's is noticed within half a second:
// unpowered, the shutdown sound once, the electricity gone and the beam off by the event it sends itself.
TEST_F(LarvaChargerTest, TheLastBatterysBreakdownSwitchesItOffWithinHalfASecond) {
  C *pen = Charger({"A", "", "B"});
  ASSERT_NE(pen, nullptr);
  Send(pen, ETrigger());
  Send(pen, Beam(TRUE));
  ASSERT_TRUE(pen->m_bBeamActive);
  Kill(BatteryNamed("A"));
  Ticks(2 * ctCheck);
  EXPECT_TRUE(pen->m_bPowered);
  EXPECT_TRUE(pen->m_bBeamActive);
  const size_t iSound = _pRecorder->rec_asSounds.size();
  const SQUAD sqMark = OrderMark();
  Kill(BatteryNamed("B"));
  const INDEX ct = TicksUntil([&] { return !pen->m_bPowered; }, 2 * ctCheck);
  EXPECT_GT(ct, 0);
  EXPECT_LE(ct, ctCheck);
  Ticks(1);
  EXPECT_FALSE(pen->m_bBeamActive);
  EXPECT_FALSE(Has(pen, C::ATT_BEAM));
  EXPECT_FALSE(Has(pen, C::ATT_ELECTRICITY));
  EXPECT_EQ(BeamEvents((size_t)sqMark, pen, (SLONG)pen->en_ulID), std::vector<INDEX>{FALSE});
  Ticks(4 * ctCheck);
  EXPECT_EQ(SoundsOf(iSound, pen, C::SOUND_SHUTDOWN).size(), 1u);
  EXPECT_FALSE(pen->m_bPowered);
}

// While the beam is on, a ray from each active battery to the charger and a glow on it, link by link;
// none from a wreck or an empty link, and nothing at all while the beam is off.
TEST_F(LarvaChargerTest, RaysAndGlowsFromTheActiveBatteriesWhileTheBeamIsOn) {
  C *pen = Charger({"A", "B", "", "C"});
  ASSERT_NE(pen, nullptr);
  Send(pen, ETrigger());
  Kill(BatteryNamed("B"));
  _pTimer->tm_fLerpFactor = 0.25f;
  EXPECT_TRUE(Drawn(pen, [&] { pen->RenderParticles(); }).empty()) << "the beam is off";
  Send(pen, Beam(TRUE));
  _pTimer->tm_fLerpFactor = 0.25f;
  const FLOAT tm = (FLOAT)_pTimer->GetLerpedCurrentTick();
  const std::vector<CRecordedCall> ac = Drawn(pen, [&] { pen->RenderParticles(); });
  const std::vector<CRecordedCall> acExpected = Drawn(pen, [&] {
    for (const char *strName : {"A", "C"}) {
      B *penBattery = BatteryNamed(strName);
      Particles_Ghostbuster(FLOAT3D(0, 0.2f, 0), Pos(penBattery) + FLOAT3D(0, 0.2f, 0), 32, 1, 1, 100.0f / 3.0f);
      Particles_ModelGlow(penBattery, 1000000.0f, PT_STAR05, 1 + 0.5f * std::sin(4 * tm), 4, 0, 0xFFFFFF00);
    }
  });
  EXPECT_FALSE(ac.empty());
  ExpectSameCalls(ac, acExpected);
}

// Nothing hurts it.
TEST_F(LarvaChargerTest, ItTakesNoDamage) {
  C *pen = Charger({"A"});
  ASSERT_NE(pen, nullptr);
  const FLOAT fHealth = pen->GetHealth();
  Hit(pen, 1000);
  pen->InflictRangeDamage(nullptr, DMT_EXPLOSION, 1000, Pos(pen), 5, 10);
  Ticks(1);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fHealth);
  EXPECT_TRUE(EventsTo(pen, EDeath::Code).empty());
}

// A link takes a battery and nothing else; its other properties are the engine's to judge.
TEST_F(LarvaChargerTest, ItsLinksTakeOnlyBatteries) {
  C *pen = Charger({"A"});
  ASSERT_NE(pen, nullptr);
  CEntity *penMarker = Named("Lamp");
  for (INDEX i = 0; i < C::ctBatteries; i++) {
    SCOPED_TRACE(i);
    const SLONG slOffset = (SLONG)(offsetof(C, m_apenBatteries) + i * sizeof(CEntityPointer));
    EXPECT_TRUE(pen->IsTargetValid(slOffset, BatteryNamed("A")));
    EXPECT_FALSE(pen->IsTargetValid(slOffset, penMarker));
    EXPECT_FALSE(pen->IsTargetValid(slOffset, pen));
    EXPECT_FALSE(pen->IsTargetValid(slOffset, nullptr));
  }
  const SLONG slName = (SLONG)offsetof(C, m_strName);
  EXPECT_EQ(pen->IsTargetValid(slName, penMarker), pen->CRationalEntity::IsTargetValid(slName, penMarker));
  EXPECT_TRUE(pen->IsTargetable());
}

// Its precache: the electricity, the beam and the two sounds, not the body.
TEST_F(LarvaChargerTest, PrecachesAllButTheBody) {
  EXPECT_EQ(PrecachedBy(Charger({})),
            (std::vector<std::string>{
                "Model ModelsMP\\Enemies\\DavidorLarva\\Charger\\ElectricityBeams.mdl",
                "Texture ModelsMP\\Effects\\Laser\\Laser_Red.tex",
                "Model ModelsMP\\Enemies\\DavidorLarva\\Charger\\Beam.mdl",
                "Texture ModelsMP\\Enemies\\DavidorLarva\\Charger\\Beam.tex",
                "Sound ModelsMP\\Enemies\\DavidorLarva\\Charger\\Sounds\\FloorChargerHum.wav",
                "Sound ModelsMP\\Enemies\\DavidorLarva\\Charger\\Sounds\\FloorChargerShutdown.wav",
            }));
}

// Saved powered with its beam on and loaded, it goes on: its battery's breakdown switches it off.
TEST_F(LarvaChargerTest, ASaveWhilePoweredLoadsAndGoesOn) {
  C *pen = Charger({"A"});
  ASSERT_NE(pen, nullptr);
  Send(pen, ETrigger());
  Send(pen, Beam(TRUE));
  Ticks(3);
  C *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_TRUE(penLoaded->m_bPowered);
  EXPECT_TRUE(penLoaded->m_bBeamActive);
  EXPECT_TRUE(Has(penLoaded, C::ATT_BEAM));
  EXPECT_TRUE(Has(penLoaded, C::ATT_ELECTRICITY));
  Kill(BatteryNamed("A"));
  EXPECT_GT(TicksUntil([&] { return !penLoaded->m_bPowered; }, ctCheck), 0);
  Ticks(1);
  EXPECT_FALSE(penLoaded->m_bBeamActive);
}
