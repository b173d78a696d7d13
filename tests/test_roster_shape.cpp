// What the roster's common shape sets up: every kind's numbers as its Main leaves them, one row per class
// and variant as their descriptions give them; and a roster enemy on a mode base goes on in that base's
// main loop.
#include "RosterHarness.h"
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Enemies/Framework/EnemyFly.h>
#include <Vorlund/Enemies/Roster/Grunt.h>
#include <Vorlund/Enemies/Roster/Headman.h>
#include <Vorlund/Enemies/Roster/RosterShape.h>
#include <Vorlund/Enemies/Roster/Scorpman.h>
#include <Vorlund/Enemies/Roster/Walker.h>
#include <dlfcn.h>
#include <ostream>

namespace {

// A number Main draws once: base + spread x FRnd().
struct Spread {
  // The lowest value the draw may give; the test accepts it as a valid result.
  FLOAT fBase = 0;
  // Width of the range above the base, so {1.5f, 1} accepts 1.5 to 2.5 with both ends allowed. A
  // zero spread would pin the value to the base.
  FLOAT fSpread = 0;
};

// One row is one test case. A field left out of a row is still checked, against the default given
// here: GruntCommander names no fBlowUpAmount and so expects 0. Designated initializers must
// follow the order of declaration, so moving a field means reordering the rows.
struct KindNumbers {
  const char *strName;
  // GoogleTest finds this by argument-dependent lookup and prints the kind's name when a case
  // fails; without it the report would show the struct's raw bytes.
  friend void PrintTo(const KindNumbers &k, std::ostream *os) { *os << k.strName; }
  const char *strClass = nullptr;
  // The pointer also decides whether iType is used at all: when it is null the test builds no type
  // setter, as for Guffy.
  const char *strTypeProperty = nullptr;  // none for a class of one kind
  INDEX iType = 0;
  // Compared with both the current health and m_fMaxHealth, so a Main that sets one without the
  // other fails.
  FLOAT fHealth = 0;
  FLOAT fScore = 0;
  FLOAT fMass = 0;
  // Main draws these, so the test can hold each speed to a range but not to an exact value.
  Spread walk = {}, walkRotate = {}, attackRun = {}, attackRotate = {}, closeRun = {}, closeRotate = {};
  // Unlike the speeds, these are fixed numbers and must match exactly, within float rounding.
  FLOAT fAttackDistance = 0, fCloseDistance = 0, fStopDistance = 0, fAttackFireTime = 0, fCloseFireTime = 0,
        fIgnoreRange = 0;
  FLOAT fBlowUpAmount = 0;  // the framework's default
  INDEX ctBodyParts = 0;
  FLOAT fWoundDamage = 0;
  // Both walkers and Guffy expect 4 instead; the other rows rely on this default.
  FLOAT fStepHeight = 2;  // what the framework's main loop makes of a "Step height" left at -1
};

// Ranges shared by several rows, so a change here moves every row that names them. spFight, for
// one, serves the grunts and Guffy as well as three of the headmen and accepts a turn of 245 to
// 295; Kamikaze has its own {600, 100}.
constexpr Spread spHeadmanWalk = {1.5f, 1}, spHeadmanTurn = {500, 10}, spFight = {245, 50};
// A new kind needs just a new row here, since the suite is instantiated from the whole array. Give
// it a strName of its own, because that is what a failure prints.
const KindNumbers akn[] = {
  {.strName = "FireCracker", .strClass = vl::names::Headman, .strTypeProperty = "Type", .iType = HDT_FIRECRACKER,
   .fHealth = 19.5f, .fScore = 200, .fMass = 100, .walk = spHeadmanWalk, .walkRotate = spHeadmanTurn,
   .attackRun = {5, 1}, .attackRotate = spFight, .closeRun = {5, 1}, .closeRotate = spFight, .fAttackDistance = 50,
   .fCloseDistance = 0, .fStopDistance = 8, .fAttackFireTime = 2, .fCloseFireTime = 1, .fIgnoreRange = 200,
   .fBlowUpAmount = 65, .ctBodyParts = 4, .fWoundDamage = 0},
  {.strName = "Rocketman", .strClass = vl::names::Headman, .strTypeProperty = "Type", .iType = HDT_ROCKETMAN,
   .fHealth = 19.5f, .fScore = 100, .fMass = 100, .walk = spHeadmanWalk, .walkRotate = spHeadmanTurn,
   .attackRun = {6, 2}, .attackRotate = spFight, .closeRun = {6, 2}, .closeRotate = spFight, .fAttackDistance = 50,
   .fCloseDistance = 0, .fStopDistance = 8, .fAttackFireTime = 2, .fCloseFireTime = 1, .fIgnoreRange = 200,
   .fBlowUpAmount = 65, .ctBodyParts = 4, .fWoundDamage = 0},
  {.strName = "Bomberman", .strClass = vl::names::Headman, .strTypeProperty = "Type", .iType = HDT_BOMBERMAN,
   .fHealth = 19.5f, .fScore = 500, .fMass = 100, .walk = spHeadmanWalk, .walkRotate = spHeadmanTurn,
   .attackRun = {4, 1}, .attackRotate = spFight, .closeRun = {4, 1}, .closeRotate = spFight, .fAttackDistance = 45,
   .fCloseDistance = 0, .fStopDistance = 20, .fAttackFireTime = 2, .fCloseFireTime = 1.5f, .fIgnoreRange = 150,
   .fBlowUpAmount = 65, .ctBodyParts = 4, .fWoundDamage = 0},
  {.strName = "Kamikaze", .strClass = vl::names::Headman, .strTypeProperty = "Type", .iType = HDT_KAMIKAZE,
   .fHealth = 19.5f, .fScore = 2500, .fMass = 100, .walk = spHeadmanWalk, .walkRotate = spHeadmanTurn,
   .attackRun = {10, 2}, .attackRotate = {600, 100}, .closeRun = {10, 2}, .closeRotate = {600, 100},
   .fAttackDistance = 50, .fCloseDistance = 10, .fStopDistance = 0, .fAttackFireTime = 2, .fCloseFireTime = 0.5f,
   .fIgnoreRange = 250, .fBlowUpAmount = 0, .ctBodyParts = 4, .fWoundDamage = 0},
  {.strName = "GruntSoldier", .strClass = vl::names::Grunt, .strTypeProperty = "Type", .iType = GT_SOLDIER,
   .fHealth = 40, .fScore = 500, .fMass = 200, .walk = {2.5f, 1}, .walkRotate = {500, 10}, .attackRun = {6.5f, 1},
   .attackRotate = spFight, .closeRun = {6.5f, 1}, .closeRotate = spFight, .fAttackDistance = 80, .fCloseDistance = 0,
   .fStopDistance = 8, .fAttackFireTime = 2, .fCloseFireTime = 1, .fIgnoreRange = 200, .fBlowUpAmount = 80,
   .ctBodyParts = 4, .fWoundDamage = 0},
  {.strName = "GruntCommander", .strClass = vl::names::Grunt, .strTypeProperty = "Type", .iType = GT_COMMANDER,
   .fHealth = 60, .fScore = 800, .fMass = 250, .walk = {2.5f, 1}, .walkRotate = {500, 10}, .attackRun = {8, 1},
   .attackRotate = spFight, .closeRun = {8, 1}, .closeRotate = spFight, .fAttackDistance = 90, .fCloseDistance = 0,
   .fStopDistance = 15, .fAttackFireTime = 4, .fCloseFireTime = 2, .fIgnoreRange = 200, .ctBodyParts = 5,
   .fWoundDamage = 0},
  {.strName = "KinroSoldier", .strClass = vl::names::GruntKinro, .strTypeProperty = "Type", .iType = GT_SOLDIER,
   .fHealth = 40, .fScore = 500, .fMass = 200, .walk = {2.5f, 1}, .walkRotate = {500, 10}, .attackRun = {6.5f, 1},
   .attackRotate = spFight, .closeRun = {6.5f, 1}, .closeRotate = spFight, .fAttackDistance = 80, .fCloseDistance = 0,
   .fStopDistance = 8, .fAttackFireTime = 2, .fCloseFireTime = 1, .fIgnoreRange = 200, .fBlowUpAmount = 80,
   .ctBodyParts = 4, .fWoundDamage = 0},
  {.strName = "KinroCommander", .strClass = vl::names::GruntKinro, .strTypeProperty = "Type", .iType = GT_COMMANDER,
   .fHealth = 60, .fScore = 800, .fMass = 250, .walk = {2.5f, 1}, .walkRotate = {500, 10}, .attackRun = {8, 1},
   .attackRotate = spFight, .closeRun = {8, 1}, .closeRotate = spFight, .fAttackDistance = 90, .fCloseDistance = 0,
   .fStopDistance = 15, .fAttackFireTime = 4, .fCloseFireTime = 2, .fIgnoreRange = 200, .ctBodyParts = 5,
   .fWoundDamage = 0},
  // One draw serves three speeds: it walks at half its run and fights turning at half its walking turn.
  {.strName = "WalkerSoldier", .strClass = vl::names::Walker, .strTypeProperty = "Character", .iType = WLC_SOLDIER,
   .fHealth = 150, .fScore = 2000, .fMass = 1000, .walk = {4.5f, 0.75f}, .walkRotate = {500, 50},
   .attackRun = {9, 1.5f}, .attackRotate = {250, 25}, .closeRun = {9, 1.5f}, .closeRotate = {250, 25},
   .fAttackDistance = 150, .fCloseDistance = 0, .fStopDistance = 15, .fAttackFireTime = 3, .fCloseFireTime = 1,
   .fIgnoreRange = 300, .fBlowUpAmount = 1e10f, .ctBodyParts = 8, .fWoundDamage = 100000, .fStepHeight = 4},
  {.strName = "WalkerSergeant", .strClass = vl::names::Walker, .strTypeProperty = "Character", .iType = WLC_SERGEANT,
   .fHealth = 750, .fScore = 7500, .fMass = 1000, .walk = {4.5f, 0.75f}, .walkRotate = {500, 50},
   .attackRun = {9, 1.5f}, .attackRotate = {250, 25}, .closeRun = {9, 1.5f}, .closeRotate = {250, 25},
   .fAttackDistance = 150, .fCloseDistance = 0, .fStopDistance = 15, .fAttackFireTime = 3, .fCloseFireTime = 1,
   .fIgnoreRange = 300, .fBlowUpAmount = 1e10f, .ctBodyParts = 8, .fWoundDamage = 100000, .fStepHeight = 4},
  {.strName = "Guffy", .strClass = vl::names::Guffy, .fHealth = 210, .fScore = 3000, .fMass = 800, .walk = {2.5f, 1},
   .walkRotate = {500, 10}, .attackRun = {5, 1}, .attackRotate = spFight, .closeRun = {5, 1}, .closeRotate = spFight,
   .fAttackDistance = 150, .fCloseDistance = 0, .fStopDistance = 25, .fAttackFireTime = 5, .fCloseFireTime = 5,
   .fIgnoreRange = 250, .fBlowUpAmount = 10000, .ctBodyParts = 5, .fWoundDamage = 100, .fStepHeight = 4},
  {.strName = "ScorpmanSoldier", .strClass = vl::names::Scorpman, .strTypeProperty = "Type", .iType = SMT_SOLDIER,
   .fHealth = 300, .fScore = 1000, .fMass = 1000, .walk = {1.5f, 1}, .walkRotate = {550, 20}, .attackRun = {4.5f, 1.5f},
   .attackRotate = {275, 50}, .closeRun = {4.5f, 1.5f}, .closeRotate = {275, 50}, .fAttackDistance = 200,
   .fCloseDistance = 5, .fStopDistance = 4.5f, .fAttackFireTime = 0.5f, .fCloseFireTime = 1, .fIgnoreRange = 350,
   .fBlowUpAmount = 1e10f, .ctBodyParts = 30, .fWoundDamage = 200},
  {.strName = "ScorpmanGeneral", .strClass = vl::names::Scorpman, .strTypeProperty = "Type", .iType = SMT_GENERAL,
   .fHealth = 600, .fScore = 5000, .fMass = 1500, .walk = {1.5f, 1}, .walkRotate = {550, 20}, .attackRun = {4.5f, 1.5f},
   .attackRotate = {275, 50}, .closeRun = {4.5f, 1.5f}, .closeRotate = {275, 50}, .fAttackDistance = 200,
   .fCloseDistance = 5, .fStopDistance = 4.5f, .fAttackFireTime = 2, .fCloseFireTime = 1, .fIgnoreRange = 350,
   .fBlowUpAmount = 1e10f, .ctBodyParts = 30, .fWoundDamage = 400},
};

// RosterTest already brings in GoogleTest's Test base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class RosterNumbersTest : public RosterTest, public ::testing::WithParamInterface<KindNumbers> {};

// Read from the entity once Main has run, before the main loop's first tick adjusts anything.
TEST_P(RosterNumbersTest, MainSetsTheKindsNumbers) {
  const KindNumbers &k = GetParam();
  // The nullptr arm converts to the type Typed returns, which lets a class of one kind go through
  // the same call without a type setter.
  const CEnemyBase *pen = Roster(k.strClass, FLOAT3D(0, 0, 0), k.strTypeProperty ? Typed(k.strTypeProperty, k.iType) : nullptr);
  EXPECT_FLOAT_EQ(pen->GetHealth(), k.fHealth);
  EXPECT_FLOAT_EQ(pen->m_fMaxHealth, k.fHealth);
  EXPECT_FLOAT_EQ(pen->m_iScore, k.fScore);
  // BodyInfo is not callable through the const pointer, hence the cast; the test just reads the
  // mass from it.
  EXPECT_FLOAT_EQ(const_cast<CEnemyBase *>(pen)->BodyInfo().eil_fMass, k.fMass);
  // Pairs each drawn speed with its range and a label, so that one loop can check all six and a
  // failure tells which speed was out.
  const struct {
    const char *strSpeed;
    FLOAT fSpeed;
    Spread sp;
  } aSpeeds[] = {{"walk", pen->m_fWalkSpeed, k.walk},
                 {"walk rotate", pen->m_aWalkRotateSpeed, k.walkRotate},
                 {"attack run", pen->m_fAttackRunSpeed, k.attackRun},
                 {"attack rotate", pen->m_aAttackRotateSpeed, k.attackRotate},
                 {"close run", pen->m_fCloseRunSpeed, k.closeRun},
                 {"close rotate", pen->m_aCloseRotateSpeed, k.closeRotate}};
  for (const auto &s : aSpeeds) {
    SCOPED_TRACE(s.strSpeed);
    // For WalkerSoldier's attack run of {9, 1.5f} the two bounds let through 9 to 10.5, and for
    // its walk of {4.5f, 0.75f} 4.5 to 5.25, half of that. Each speed is held to its own range;
    // the ratio between them is not compared.
    EXPECT_GE(s.fSpeed, s.sp.fBase);
    EXPECT_LE(s.fSpeed, s.sp.fBase + s.sp.fSpread);
  }
  EXPECT_FLOAT_EQ(pen->m_fAttackDistance, k.fAttackDistance);
  EXPECT_FLOAT_EQ(pen->m_fCloseDistance, k.fCloseDistance);
  EXPECT_FLOAT_EQ(pen->m_fStopDistance, k.fStopDistance);
  EXPECT_FLOAT_EQ(pen->m_fAttackFireTime, k.fAttackFireTime);
  EXPECT_FLOAT_EQ(pen->m_fCloseFireTime, k.fCloseFireTime);
  EXPECT_FLOAT_EQ(pen->m_fIgnoreRange, k.fIgnoreRange);
  // From here the row and the entity use different names: fBlowUpAmount is held against
  // m_fBlowUpLimit, ctBodyParts against m_iDebrisCount and fWoundDamage against m_fWoundThreshold.
  EXPECT_FLOAT_EQ(pen->m_fBlowUpLimit, k.fBlowUpAmount);
  EXPECT_EQ(pen->m_iDebrisCount, k.ctBodyParts);
  EXPECT_FLOAT_EQ(pen->m_fWoundThreshold, k.fWoundDamage);
  EXPECT_FLOAT_EQ(pen->m_fStepHeight, k.fStepHeight);
}

// Runs the test body once for each row of akn. GoogleTest requires the names from the generator to
// be unique and free of spaces and punctuation, which limits what a row may be called.
INSTANTIATE_TEST_SUITE_P(Roster, RosterNumbersTest, ::testing::ValuesIn(akn), EnemyCaseName<KindNumbers>);

}  // namespace

// ---- a roster enemy on the flying base, with no more than the shape asks of a class

class VL_API CRosterFlyer : public vl::roster::Shape<CEnemyFly> {
  // The number 9720 is written again in MODEL_BODY, as (9720 << 8) + 1 = 2488321, so keep the two
  // in step when changing it.
  VL_ENTITY_CLASS(CRosterFlyer, vl::roster::Shape<CEnemyFly>, 9720)
  VL_RECORD_BASE(CEnemyFly)
  static constexpr SLONG MODEL_BODY = (9720 << 8) + 1;
  // Hands out a reference, so the object is a function-local static that outlives the call.
  // Everything in it stays at its defaults.
  const vl::roster::Look &RosterLook() const override {
    static const vl::roster::Look lk;
    return lk;
  }
  const vl::roster::Variant &RosterVariant() const override {
    // Health is the one value set; the other members keep the defaults of Variant. The 50 is what
    // the mode test reads back.
    static const vl::roster::Variant v = {.fHealth = 50};
    return v;
  }
  // Goes with the Main entry in VL_STATES and the definition below.
  VL_MAIN();
};
// The flyer adds no properties of its own; m_EeftType, which the test sets, is inherited.
VL_NO_PROPERTIES(CRosterFlyer)
VL_COMPONENTS(CRosterFlyer, VL_COMPONENT(MODEL, CRosterFlyer::MODEL_BODY, "EFNMModels\\Test\\Enemy.mdl"))
VL_STATES(CRosterFlyer, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CRosterFlyer, "Roster Flyer", "")

BOOL CRosterFlyer::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER);
  SetModel(MODEL_BODY);
  // Passes the class's own variant, which is how the 50 health gets into the entity. It comes
  // before EnterMainLoop so that the loop starts with the numbers in place.
  SetUpVariant(RosterVariant());
  StandingAnim();
  // The step under test: called from a class on CEnemyFly, it has to lead into the flying base's
  // loop and not the common enemy's.
  EnterMainLoop();
  return TRUE;
}

namespace {

class RosterModeTest : public RosterTest {
protected:
  void SetUp() override {
    RosterTest::SetUp();
    // This binary exports the flyer's class; the engine finds it like any library's.
    static void *hSelf = dlopen(nullptr, RTLD_NOW);
    // Runs before each test of this fixture, while the static handle is opened once per process.
    // The name is the key the test later gives to FindClass_t, so the two strings must match.
    _pClassLibrary->RegisterLibrary("VorlundRosterTests", hSelf);
  }
};

// The flying base's main loop takes the flyer into the air when its type flies only; the common enemy's
// would leave it on the ground.
TEST_F(RosterModeTest, RosterEnemyOnTheFlyingBaseStartsInThatBasesMainLoop) {
  CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("VorlundRosterTests", "CRosterFlyer");
  // The cast holds because CRosterFlyer derives from CEnemyFly through Shape. The entity is
  // created straight from the class just looked up, and its Main has not run when the pointer
  // comes back.
  auto *pen = static_cast<CEnemyFly *>(m_pwo->CreateEntity(CPlacement3D(FLOAT3D(0, 3, 0), ANGLE3D(0, 0, 0)), pdec));
  // Must be set before Initialize: the expectations are read right after that call with no tick
  // between, so a later change would come too late to influence them.
  pen->m_EeftType = EFT_FLY_ONLY;
  pen->Initialize();
  // Both flags are read without a tick having run, so they show what entering the loop did by
  // itself.
  EXPECT_TRUE(pen->m_bAirborne);
  EXPECT_TRUE(pen->m_bAttacksAirborne);
  // Shows that SetUpVariant took its numbers from this class's RosterVariant.
  EXPECT_FLOAT_EQ(pen->GetHealth(), 50.0f);
  // The enemy has entered the loop and is parked at its wait for the next tick, which shows that
  // Main got as far as EnterMainLoop.
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitOneTick));
}

}  // namespace
