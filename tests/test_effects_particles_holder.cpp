// The particles holder as a level places it: its stretches kept within bounds at the start, how the
// editor sees it, switched on and off by events (and nothing by a repeated switch), the lava's eruptions
// after each pause, pauses of no length that still wait a tick, the editor's mirroring and stretching,
// each type's renderer given the general properties it reads, its save, and its row of the catalogue.
#include "HostCatalogue.h"
#include "ParticleHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Effects/ParticlesHolder.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

namespace {

using H = CParticlesHolder;
constexpr const char *HOLDER_CLASS = "Classes\\ParticlesHolder.ecl";
// Also the origin of the past positions that EachTypeHandsItsRendererTheGeneralPropertiesItReads
// feeds to the trails.
const FLOAT3D HOLDER_AT(4, 1, -12);

// The helpers only move the game forward: a time already reached runs no tick, so the SendAt and
// RunUntil calls of a test go in rising order of time. An event asked for too late is sent at the
// current tick, and the expected m_tmActivated would then not match.
class ParticlesHolderTest : public ParticleStageTest {
protected:
  // A holder as the level gives it, set up by what the test changes before its start.
  template <class Setup> H *Holder(Setup &&setup) {
    return CreateStarted<H>(HOLDER_CLASS, CPlacement3D(HOLDER_AT, ANGLE3D(30, 0, 0)), setup);
  }
  H *Holder() {
    return Holder([](H &) {});
  }
  // A "Lava Erupting" holder with its pauses.
  H *LavaHolder(FLOAT fParam2, FLOAT fParam3) {
    // A pause lasts Param2 plus a random part of Param3, so (3, 2) gives pauses of 3 to 5 seconds.
    return Holder([&](H &h) {
      h.m_phtType = PHT_LAVA_ERUPTING;
      h.m_fParam2 = fParam2;
      h.m_fParam3 = fParam3;
    });
  }
  // The game run on until the time (whole ticks).
  void RunUntil(FLOAT tm) {
    while ((FLOAT)_pTimer->CurrentTick() < tm - 0.001f) m_pwo->RunTick();
  }
  // The event sent once the game has run until the time; whether the holder handled it.
  bool SendAt(H *ph, FLOAT tm, const CEntityEvent &ee) {
    RunUntil(tm);
    ph->SendEvent(ee);
    // No tick runs between the sending and this look, so the last recorded event of that code is
    // the one just sent, and its bHandled is the holder's answer in the state it was in at that
    // moment. Events of other codes in the record, such as the timer's, do not disturb it.
    return EventsTo(ph, ee.ee_slEvent).back().bHandled;
  }
  // The calls the holder's particle hook makes now.
  std::vector<CRecordedCall> Rendered(H *ph) {
    // The 1.0f is the one the tests also pass when they draw a renderer directly; the two must
    // stay equal, or ExpectSameCalls would compare draws made under different conditions.
    return Draw(ph, 1.0f, [&] { ph->RenderParticles(); });
  }
  // The times of the eruptions while the game runs on until the time, the holder's first included.
  std::vector<FLOAT> EruptionsUntil(H *ph, FLOAT tm) {
    // The list starts with the time already in the holder, so it has at least one entry, and a
    // size of 1 means that nothing erupted.
    std::vector<FLOAT> atm = {ph->m_tmActivated};
    // The margin of 0.001 keeps a tick time that rounding left just under tm from running one tick
    // too many.
    while ((FLOAT)_pTimer->CurrentTick() < tm - 0.001f) {
      m_pwo->RunTick();
      // An eruption shows only as a new m_tmActivated, looked at once after each tick. The exact
      // comparison holds because an unchanged value is the same float; two eruptions within one
      // tick would count as one.
      if (ph->m_tmActivated != atm.back()) atm.push_back(ph->m_tmActivated);
    }
    return atm;
  }
};

class HostParticlesHolder : public host_test::CatalogueHost {};

// ---- the start

TEST_F(ParticlesHolderTest, StretchesAreKeptBetweenAHundredthAndAHundredAndStretchTheEditorModel) {
  // StretchAll is held to 0.01 to 100 and loses a minus sign: -3 becomes 0.01. X, Y and Z keep
  // theirs, with the size held to the same bounds: -250 becomes -100, and -0.01 and -0.5 stay. A
  // value too close to 0 becomes +0.01 even from below, so -0.001 gives 0.01 and not -0.01.
  const struct {
    FLOAT fAll, fX, fY, fZ;
    FLOAT fAllKept, fXKept, fYKept, fZKept;
  } aCases[] = {
    {.fAll = 1, .fX = -0.001f, .fY = 1, .fZ = 1, .fAllKept = 1, .fXKept = 0.01f, .fYKept = 1, .fZKept = 1},
    {.fAll = 1, .fX = -250, .fY = 250, .fZ = 0, .fAllKept = 1, .fXKept = -100, .fYKept = 100, .fZKept = 0.01f},
    {.fAll = 0, .fX = 1, .fY = -0.5f, .fZ = 0.009f, .fAllKept = 0.01f, .fXKept = 1, .fYKept = -0.5f, .fZKept = 0.01f},
    {.fAll = 500, .fX = 2, .fY = -100, .fZ = 100, .fAllKept = 100, .fXKept = 2, .fYKept = -100, .fZKept = 100},
    {.fAll = -3, .fX = 0.01f, .fY = -0.01f, .fZ = 3, .fAllKept = 0.01f, .fXKept = 0.01f, .fYKept = -0.01f, .fZKept = 3},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fAll << " " << c.fX << " " << c.fY << " " << c.fZ);
    H *ph = Holder([&](H &h) {
      h.m_fStretchAll = c.fAll;
      h.m_fStretchX = c.fX;
      h.m_fStretchY = c.fY;
      h.m_fStretchZ = c.fZ;
    });
    ASSERT_NE(ph, nullptr);
    EXPECT_FLOAT_EQ(ph->m_fStretchAll, c.fAllKept);
    EXPECT_FLOAT_EQ(ph->m_fStretchX, c.fXKept);
    EXPECT_FLOAT_EQ(ph->m_fStretchY, c.fYKept);
    EXPECT_FLOAT_EQ(ph->m_fStretchZ, c.fZKept);
    // The model gets the products of the kept values, and these are not bounded again: the third
    // case gives 0.01 * -0.5 = -0.005 for Y, the fourth 100 * 100 = 10000 for Z.
    ExpectNear(ph->GetModelObject()->mo_Stretch,
               FLOAT3D(c.fAllKept * c.fXKept, c.fAllKept * c.fYKept, c.fAllKept * c.fZKept), 1e-6f);
  }
}

TEST_F(ParticlesHolderTest, ItIsAnEditorModelThatNothingTouchesFallingStraightDown) {
  for (BOOL bBackground : {TRUE, FALSE}) {
    SCOPED_TRACE(bBackground);
    H *ph = Holder([&](H &h) {
      h.m_bBackground = bBackground;
      // A flag the level left on goes with "Background" off.
      h.SetFlags(h.GetFlags() | ENF_BACKGROUND);
    });
    ASSERT_NE(ph, nullptr);
    EXPECT_EQ(ph->GetRenderType(), RT_EDITORMODEL);
    EXPECT_EQ(ph->GetPhysicsFlags(), 0u);
    EXPECT_EQ(ph->GetCollisionFlags(), 0u);
    // The flag is set before the start in both rounds, so the FALSE round passes only if the start
    // clears it, not merely if it leaves it alone.
    EXPECT_EQ((ph->GetFlags() & ENF_BACKGROUND) != 0, bBackground == TRUE);
    ExpectNear(ph->en_vGravityDir, FLOAT3D(0, -1, 0), 1e-6f);
    EXPECT_EQ(ph->en_fGravityA, 30.0f);
    // While the holder is on, m_tmDeactivated is no past moment but the switch-on time plus 10000:
    // 0 gives 10000 here, and a switch-on at 2 gives 10002 in the next test. The flow renderers
    // are handed both times, so the two must be set together.
    EXPECT_EQ(ph->m_tmActivated, 0.0f);
    EXPECT_EQ(ph->m_tmDeactivated, 10000.0f);  // placed on
  }
}

TEST_F(ParticlesHolderTest, ItAnswersWithItsNameDescriptionTargetabilityAndMemory) {
  H *ph = Holder([](H &h) {
    h.m_strName = "Lava pool";
    h.m_strDescription = "east";
    h.m_bTargetable = TRUE;
  });
  ASSERT_NE(ph, nullptr);
  EXPECT_EQ(ph->GetName(), CTString("Lava pool"));
  EXPECT_EQ(ph->GetDescription(), CTString("east"));
  EXPECT_TRUE(ph->IsTargetable());
  // The 9 and the 4 are the lengths of "Lava pool" and "east", so changing either string changes
  // the sum. The base class is named in the call because a plain virtual call would return the
  // holder's own total again.
  EXPECT_EQ(ph->GetUsedMemory(), ph->CMovableModelEntity::GetUsedMemory() + 9 + 4 + 76);
  ph->m_bTargetable = FALSE;
  EXPECT_FALSE(ph->IsTargetable());
}

// ---- switching

TEST_F(ParticlesHolderTest, PlacedInactiveItDrawsNothingUntilActivated) {
  H *ph = Holder([](H &h) { h.m_bActive = FALSE; });
  ASSERT_NE(ph, nullptr);
  // A second of running shows that a holder placed off does not come on by itself.
  RunUntil(1.0f);
  EXPECT_FALSE(ph->m_bActive);
  Now(1.0);
  EXPECT_TRUE(Rendered(ph).empty());

  EXPECT_TRUE(SendAt(ph, 2.0f, EActivate()));
  EXPECT_TRUE(ph->m_bActive);
  EXPECT_FLOAT_EQ(ph->m_tmActivated, 2.0f);
  EXPECT_FLOAT_EQ(ph->m_tmDeactivated, 10002.0f);
  Now(2.1);
  EXPECT_FALSE(Rendered(ph).empty());
}

// Placed on, a flow pours from the start: its stop lies as far ahead as a switch-on's; placed off, the stop
// lies as far back.
TEST_F(ParticlesHolderTest, PlacedOnAFlowPoursAndPlacedOffItStopsLongAgo) {
  // Both holders stand in one world at the same place; Rendered draws one at a time, so their
  // squares are not mixed up.
  const auto LavaFlow = [&](BOOL bActive) {
    return Holder([&](H &h) {
      h.m_phtType = PHT_LAVA_FLOW;
      h.m_bActive = bActive;
    });
  };
  H *phOn = LavaFlow(TRUE);
  H *phOff = LavaFlow(FALSE);
  ASSERT_NE(phOn, nullptr);
  ASSERT_NE(phOff, nullptr);
  EXPECT_FLOAT_EQ(phOn->m_tmDeactivated, 10000.0f);
  // Checked on the field itself, because a holder that is off draws nothing whatever its times
  // are, and the count of squares below could not tell a wrong stop time.
  EXPECT_FLOAT_EQ(phOff->m_tmDeactivated, -10000.0f);
  RunUntil(3.0f);
  Now(3.0);
  const auto Squares = [&](H *ph) {
    const std::vector<CRecordedCall> acCalls = Rendered(ph);
    return std::count_if(acCalls.begin(), acCalls.end(), [](const CRecordedCall &c) { return c.strCall == "Particle_RenderSquare"; });
  };
  EXPECT_GT(Squares(phOn), 0);
  EXPECT_EQ(Squares(phOff), 0);
}

// A switch to the state the holder is in is not handled, and keeps the times of the last real one.
TEST_F(ParticlesHolderTest, RepeatedActivationsAndDeactivationsChangeNothing) {
  H *ph = Holder();
  ASSERT_NE(ph, nullptr);
  // The rows run in order on one holder, so each expected pair of times builds on the rows before.
  // A real switch-off writes only m_tmDeactivated (2 at the second row); a real switch-on writes
  // both (4 and 10004 at the fourth). An unhandled switch writes neither, which is why the third
  // row still shows 0 and 2.
  const struct {
    FLOAT tm;
    bool bActivate;
    bool bHandled;
    BOOL bActive;
    FLOAT tmActivated, tmDeactivated;
  } aSteps[] = {
    {.tm = 1, .bActivate = true, .bHandled = false, .bActive = TRUE, .tmActivated = 0, .tmDeactivated = 10000},
    {.tm = 2, .bActivate = false, .bHandled = true, .bActive = FALSE, .tmActivated = 0, .tmDeactivated = 2},
    {.tm = 3, .bActivate = false, .bHandled = false, .bActive = FALSE, .tmActivated = 0, .tmDeactivated = 2},
    {.tm = 4, .bActivate = true, .bHandled = true, .bActive = TRUE, .tmActivated = 4, .tmDeactivated = 10004},
    {.tm = 5, .bActivate = true, .bHandled = false, .bActive = TRUE, .tmActivated = 4, .tmDeactivated = 10004},
    {.tm = 6, .bActivate = false, .bHandled = true, .bActive = FALSE, .tmActivated = 4, .tmDeactivated = 6},
  };
  for (const auto &s : aSteps) {
    SCOPED_TRACE(s.tm);
    // The two events are different classes, which a conditional expression cannot bring to one
    // type, so the choice is between two calls of SendAt.
    const bool bHandled = s.bActivate ? SendAt(ph, s.tm, EActivate()) : SendAt(ph, s.tm, EDeactivate());
    EXPECT_EQ(bHandled, s.bHandled);
    EXPECT_EQ(ph->m_bActive, s.bActive);
    EXPECT_FLOAT_EQ(ph->m_tmActivated, s.tmActivated);
    EXPECT_FLOAT_EQ(ph->m_tmDeactivated, s.tmDeactivated);
  }
  // Other events are not its own, on or off.
  EXPECT_FALSE(SendAt(ph, 7, ETrigger()));
  // The last row left the holder off, so the trigger before this met the inactive state; the
  // switch-on lets the next one meet the active state.
  EXPECT_TRUE(SendAt(ph, 8, EActivate()));
  EXPECT_FALSE(SendAt(ph, 9, ETrigger()));
}

// ---- the lava's eruptions

TEST_F(ParticlesHolderTest, ALavaHolderEruptsAgainAfterEachPauseOfThreeToFiveSeconds) {
  H *ph = LavaHolder(3, 2);
  ASSERT_NE(ph, nullptr);
  const std::vector<FLOAT> atm = EruptionsUntil(ph, 80.0f);
  // A pause takes at most 5 seconds and a tick, so 80 seconds hold at least 15 of them; with the
  // switch-on time that opens the list this makes 16.
  ASSERT_GE(atm.size(), 16u);
  // Both extremes start outside the possible range, so the first pause replaces them.
  FLOAT fShortest = 100, fLongest = 0;
  for (size_t i = 1; i < atm.size(); i++) {
    const FLOAT fPause = atm[i] - atm[i - 1];
    fShortest = std::min(fShortest, fPause);
    fLongest = std::max(fLongest, fPause);
  }
  // A pause ends at the first tick at or after its end.
  EXPECT_GE(fShortest, 3.0f - 0.001f);
  // A pause that runs out between two ticks is noticed at the next one, so the longest may exceed
  // 5 seconds by a tick. The extra 0.001 on both bounds is for the rounding of a difference of
  // floats.
  EXPECT_LE(fLongest, 5.0f + CTimer::TickQuantum + 0.001f);
  EXPECT_GT(fLongest - fShortest, 0.5f) << "the pauses differ at random";
}

TEST_F(ParticlesHolderTest, SwitchingALavaHolderOffAndOnRestartsItsEruptionAtOnce) {
  H *ph = LavaHolder(3, 2);
  ASSERT_NE(ph, nullptr);
  EXPECT_TRUE(SendAt(ph, 1.0f, EDeactivate()));
  // Off, no pause runs out.
  EXPECT_EQ(EruptionsUntil(ph, 20.0f), std::vector<FLOAT>{0.0f});
  EXPECT_TRUE(SendAt(ph, 20.5f, EActivate()));
  EXPECT_FLOAT_EQ(ph->m_tmActivated, 20.5f);
  // The longest pause from 20.5 ends at 25.5, and a tenth more leaves room for the tick it is
  // rounded up to, so one further eruption must fall within this run.
  const std::vector<FLOAT> atm = EruptionsUntil(ph, 25.6f);
  ASSERT_GE(atm.size(), 2u);
  // The pause is counted afresh from the switch-on; a rest of the one cut short at 1.0 would bring
  // the eruption earlier than 3 seconds.
  EXPECT_GE(atm[1] - 20.5f, 3.0f - 0.001f);
}

TEST_F(ParticlesHolderTest, OtherTypesKeepTheirSwitchOnTimeThroughThePauses) {
  H *ph = Holder([](H &h) {
    h.m_phtType = PHT_SAND_FLOW;
    // With no random part each pause is half a second.
    h.m_fParam2 = 0.5f;
    h.m_fParam3 = 0;
  });
  ASSERT_NE(ph, nullptr);
  EXPECT_TRUE(SendAt(ph, 1.0f, EDeactivate()));
  EXPECT_TRUE(SendAt(ph, 2.0f, EActivate()));
  RunUntil(10.0f);
  // The flow renderers take this time as an argument, so a pause that moved it, as the lava's
  // does, would hand the running flow a new start each half second.
  EXPECT_FLOAT_EQ(ph->m_tmActivated, 2.0f);
  // From 2 to 10 seconds there is room for 16 pauses of half a second, so 15 leaves a margin for
  // the last one ending on the edge.
  EXPECT_GE(EventsTo(ph, ETimer::Code).size(), 15u) << "its pauses still run";
}

// Param2 + FRnd() x Param3 may be 0 or less: the pause still lasts a tick, so the loop erupts once a
// tick and never runs round within one.
TEST_F(ParticlesHolderTest, PausesOfNoLengthOrLessEruptOnceATick) {
  // With a random part from 0 to 1 the cases give pauses of exactly 0, of -2 to -1, of -10 to -5
  // and of -0.5 to -0.1 seconds: none is above 0, and each must be lengthened to a tick.
  const struct {
    FLOAT fParam2, fParam3;
  } aCases[] = {{0, 0}, {-2, 1}, {-5, -5}, {-0.5f, 0.4f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fParam2 << " " << c.fParam3);
    NewWorld();
    _pRecorder->rec_aeEvents.clear();  // the last world's holder had the same ID
    H *ph = LavaHolder(c.fParam2, c.fParam3);
    ASSERT_NE(ph, nullptr);
    for (INDEX i = 1; i <= 10; i++) {
      m_pwo->RunTick();
      EXPECT_FLOAT_EQ(ph->m_tmActivated, (FLOAT)_pTimer->CurrentTick());
      // After tick i there are exactly i timer events: more would mean that the loop went round
      // twice within a tick, fewer that a pause lasted longer than one.
      EXPECT_EQ(EventsTo(ph, ETimer::Code).size(), (size_t)i);
    }
    // Between its one-tick pauses the loop must still listen, or a holder with such parameters
    // could not be switched off.
    EXPECT_TRUE(SendAt(ph, 1.0f, EDeactivate()));
    EXPECT_FALSE(ph->m_bActive);
  }
}

// ---- in the editor

TEST_F(ParticlesHolderTest, MirroringFlipsStretchXOnlyAndStretchingScalesStretchAll) {
  // The scale goes into StretchAll alone, which multiplies all three axes: 1.5 stretched by 2
  // gives 3, by 0.5 gives 0.75. A mirroring turns X from 2 to -2; Y starts negative, so a sign
  // flipped or dropped there would show too.
  const struct {
    FLOAT fStretch;
    BOOL bMirror;
    FLOAT fAll, fX;
  } aCases[] = {{1, TRUE, 1.5f, -2}, {2, FALSE, 3, 2}, {2, TRUE, 3, -2}, {0.5f, FALSE, 0.75f, 2}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.fStretch << " " << c.bMirror);
    // MirrorAndStretch changes the stored values, so each case needs a new holder; on a shared one
    // the factors would pile up and a second mirroring would undo the first.
    H *ph = Holder([](H &h) {
      h.m_fStretchAll = 1.5f;
      h.m_fStretchX = 2;
      h.m_fStretchY = -3;
      h.m_fStretchZ = 4;
    });
    ASSERT_NE(ph, nullptr);
    ph->MirrorAndStretch(c.fStretch, c.bMirror);
    EXPECT_FLOAT_EQ(ph->m_fStretchAll, c.fAll);
    EXPECT_FLOAT_EQ(ph->m_fStretchX, c.fX);
    EXPECT_FLOAT_EQ(ph->m_fStretchY, -3);
    EXPECT_FLOAT_EQ(ph->m_fStretchZ, 4);
  }
}

// ---- drawing

// Every general property a value of its own, so that an argument taken from the wrong one shows; the
// renderer called directly with the arguments the type names draws exactly what the holder draws.
TEST_F(ParticlesHolderTest, EachTypeHandsItsRendererTheGeneralPropertiesItReads) {
  constexpr FLOAT S = 2, X = 1.5f, Y = 0.75f, Z = 3, SIZE = 0.4f, M = 6.5f, P1 = 1.25f, P2 = 2.5f, P3 = 0.8f;
  constexpr INDEX C = 7;
  constexpr ParticleTexture T = PT_STAR03;
  // A and D are the switch-on and switch-off times given to the holder below. The draw at 4.2 lies
  // between them, 1.2 seconds after the one and 3.3 before the other, so the flows are pouring
  // when they are compared.
  constexpr FLOAT A = 3, D = 7.5f;
  _pNetwork->SetSessionINDEX(SP_BLOOD, 2);
  using Expected = std::function<void(CEntity *)>;
  const struct {
    ParticlesHolderType pht;
    // The call the type should come down to. Most of the simple ones take StretchAll and half of
    // it, here 2 and 1. The smoke and blood trails take the entity alone, the twister fixed
    // numbers, the rocket motor the count twice as a float, and the energy the switch-on time and
    // that plus 2, here 3 and 5.
    Expected fnExpected;
    const char *strRecorded;  // the call a renderer not drawn yet records, else none
  } aCases[] = {
    {PHT_SPIRAL, [&](CEntity *p) { Particles_Spiral(p, S, S / 2, T, C); }, nullptr},
    {PHT_EMANATE, [&](CEntity *p) { Particles_Emanate(p, S, S / 2, T, C, M); }, nullptr},
    {PHT_STARDUST, [&](CEntity *p) { Particles_Stardust(p, S, S / 2, T, C); }, nullptr},
    {PHT_ATOMIC, [&](CEntity *p) { Particles_Atomic(p, S, S / 2, T, C); }, nullptr},
    {PHT_RISING, [&](CEntity *p) { Particles_Rising(p, A, D, S, X, Y, Z, SIZE, T, C); }, nullptr},
    {PHT_FOUNTAIN, [&](CEntity *p) { Particles_Fountain(p, S, S / 2, T, C); }, nullptr},
    {PHT_SMOKE, [&](CEntity *p) { Particles_GrenadeTrail(p); }, nullptr},
    {PHT_BLOOD, [&](CEntity *p) { Particles_BloodTrail(p); }, nullptr},
    {PHT_EMANATE_PLANE, [&](CEntity *p) { Particles_EmanatePlane(p, X, Y, Z, SIZE, P1, P2, T, C, M); }, nullptr},
    {PHT_SAND_FLOW, [&](CEntity *p) { Particles_SandFlow(p, S, SIZE, P1, A, D, C); }, nullptr},
    {PHT_WATER_FLOW, [&](CEntity *p) { Particles_WaterFlow(p, S, SIZE, P1, A, D, C); }, nullptr},
    {PHT_LAVA_FLOW, [&](CEntity *p) { Particles_LavaFlow(p, S, SIZE, P1, A, D, C); }, nullptr},
    {PHT_LAVA_ERUPTING, [&](CEntity *p) { Particles_LavaErupting(p, S, SIZE, X, Y, Z, A); }, nullptr},
    {PHT_WATERFALL_FOAM, [&](CEntity *p) { Particles_WaterfallFoam(p, X, Y, Z, SIZE, P1, P2, P3, C); }, nullptr},
    {PHT_CHIMNEY_SMOKE, [&](CEntity *p) { Particles_ChimneySmoke(p, C, S, M); }, nullptr},
    {PHT_WATERFALL, [&](CEntity *p) { Particles_Waterfall(p, C, S, X, Y, Z, SIZE, M, P1); }, nullptr},
    {PHT_TWISTER, [&](CEntity *p) { Particles_Twister(p, 1.0f, 0, 1000000, 1.0f); }, nullptr},
    {PHT_ROCKET_MOTOR, [&](CEntity *p) { Particles_RocketMotorBurning(p, (FLOAT)C, FLOAT3D(X, Y, Z), SIZE, (FLOAT)C); },
     nullptr},
    {PHT_COLLECT_ENERGY, [&](CEntity *p) { Particles_CollectEnergy(p, A, A + 2); }, nullptr},
  };
  // The types are numbered from 1 without gaps, so the value of the last one, 19, is also their
  // number. A type added after it needs a row, its own name here, and a change to the 20 in the
  // next test, which counts on that value being unused.
  ASSERT_EQ(std::size(aCases), (size_t)PHT_COLLECT_ENERGY) << "a row for every type";
  for (const auto &c : aCases) {
    SCOPED_TRACE(ParticlesHolderType_enum.NameForValue(c.pht));
    NewWorld();
    H *ph = Holder([&](H &h) {
      h.m_phtType = c.pht;
      h.m_fStretchAll = S;
      h.m_fStretchX = X;
      h.m_fStretchY = Y;
      h.m_fStretchZ = Z;
      h.m_fSize = SIZE;
      h.m_ctCount = C;
      h.m_ptTexture = T;
      h.m_fMipFactorDisappear = M;
      h.m_fParam1 = P1;
      h.m_fParam2 = P2;
      h.m_fParam3 = P3;
    });
    ASSERT_NE(ph, nullptr);
    // Switched as a level's run would have left it; the trails follow where it has been.
    ph->m_tmActivated = A;
    // Written after the creation, since the start of an active holder puts 10000 into this field
    // and would overwrite a value set in the setup.
    ph->m_tmDeactivated = D;
    CLastPositions &lp = *ph->GetLastPositions(15);
    // The holder does not move, so its path is fed by hand: six points from HOLDER_AT to 2.5 along
    // x and 1 up. Fewer or coinciding points could leave the trails with little or nothing to
    // draw.
    for (INDEX i = 0; i < 6; i++) lp.AddPosition(HOLDER_AT + FLOAT3D(0.5f * i, 0.2f * i, 0));
    Now(4.2);
    const std::vector<CRecordedCall> ac = Rendered(ph);
    // Two empty lists would compare equal, so a type that draws nothing has to fail here first.
    ASSERT_FALSE(ac.empty());
    // The direct draw uses the same entity at the same moment, with no tick in between; anything
    // that moved the time or the holder between the two would make equal renderers differ.
    ExpectSameCalls(ac, Draw(ph, 1.0f, [&] { c.fnExpected(ph); }));
    if (c.strRecorded != nullptr) {
      ASSERT_EQ(ac.size(), 1u);
      EXPECT_EQ(ac[0].strCall, CTString(c.strRecorded));
      EXPECT_EQ(ac[0].afArgs[0], (FLOAT)ph->en_ulID);
    }
    // The field is changed without an event and the times stay as they were, so m_bActive alone is
    // what stops the drawing.
    ph->m_bActive = FALSE;
    EXPECT_TRUE(Rendered(ph).empty()) << "off, it draws nothing";
  }
}

TEST_F(ParticlesHolderTest, ATypeNoRowNamesDrawsNothing) {
  // 0 and 20 lie just outside the named values 1 to 19, -1 and 1000 well outside. The holder is
  // active by default, so the empty draw comes from the type and not from being off.
  for (INDEX iType : {0, -1, 20, 1000}) {
    SCOPED_TRACE(iType);
    H *ph = Holder([&](H &h) { h.m_phtType = (ParticlesHolderType)iType; });
    ASSERT_NE(ph, nullptr);
    Now(1.0);
    EXPECT_TRUE(Rendered(ph).empty());
  }
}

// What the rocket motor and the energy are given, from the holder's own properties: the energy its last
// switch-on (and two seconds on, which it does not read).
TEST_F(ParticlesHolderTest, TheRocketMotorTakesItsCountAsAFloatAndTheEnergyItsLastSwitchOn) {
  H *ph = Holder([](H &h) {
    h.m_phtType = PHT_ROCKET_MOTOR;
    h.m_ctCount = 12;
    h.m_fStretchX = -2;
    h.m_fStretchY = 3;
    h.m_fStretchZ = 4;
    h.m_fSize = 0.25f;
  });
  ASSERT_NE(ph, nullptr);
  const std::vector<CRecordedCall> acMotor = Rendered(ph);
  // The count of 12 is both the second and the last argument. The three stretches are within
  // bounds, so they arrive unchanged, the minus sign of X included.
  ExpectSameCalls(acMotor, Draw(ph, 1.0f, [&] { Particles_RocketMotorBurning(ph, 12, FLOAT3D(-2, 3, 4), 0.25f, 12); }));
  const std::vector<CRecordedCall> acFlushes = Calls(acMotor, "Particle_Flush");
  ASSERT_EQ(acFlushes.size(), 2u);
  for (const CRecordedCall &c : acFlushes) EXPECT_EQ(c.afArgs[0], 24.0f) << "12 particles of two sprites a layer";
  // The type is changed on a running holder without a restart, which works because the drawing
  // reads it anew at each call.
  ph->m_phtType = PHT_COLLECT_ENERGY;
  EXPECT_TRUE(SendAt(ph, 1.0f, EDeactivate()));
  EXPECT_TRUE(SendAt(ph, 1.5f, EActivate()));
  const std::vector<CRecordedCall> acEnergy = Rendered(ph);
  // The switch-on at 1.5 gives the pair 1.5 and 3.5.
  ExpectSameCalls(acEnergy, Draw(ph, 1.0f, [&] { Particles_CollectEnergy(ph, 1.5f, 3.5f); }));
  // A draw from another start time to compare with: if it gave the same arguments, the match above
  // would hold for any start and prove nothing.
  const std::vector<CRecordedCall> acFirstOn = Draw(ph, 1.0f, [&] { Particles_CollectEnergy(ph, 1.0f, 3.0f); });
  ASSERT_EQ(acFirstOn.size(), acEnergy.size());
  EXPECT_NE(Lines(acFirstOn)[1].afArgs, Lines(acEnergy)[1].afArgs) << "not from the first switch-on";
}

// ---- saving

TEST_F(ParticlesHolderTest, ASavedHolderComesBackAsItWasSwitchedAndGoesOn) {
  H *ph = Holder([](H &h) {
    h.m_phtType = PHT_LAVA_ERUPTING;
    h.m_strName = "Crater";
    // Beyond the bound, so the start cuts it to 100; the 100 expected after the load shows that
    // the kept value is saved, not the one the level gave.
    h.m_fStretchAll = 500;
    h.m_fParam2 = 3;
    h.m_fParam3 = 2;
  });
  ASSERT_NE(ph, nullptr);
  // No pause is longer than 5 seconds and a tick, so by 12 seconds the holder has erupted at least
  // once and m_tmActivated differs from its default of 0, which a load that dropped the field
  // would leave.
  RunUntil(12.0f);
  const FLOAT tmErupted = ph->m_tmActivated;
  ASSERT_GT(tmErupted, 0.0f);
  H *phLoaded = SavedAndLoaded(ph);
  ASSERT_NE(phLoaded, nullptr);
  EXPECT_EQ(phLoaded->m_strName, CTString("Crater"));
  EXPECT_EQ(phLoaded->m_phtType, PHT_LAVA_ERUPTING);
  EXPECT_EQ(phLoaded->m_fStretchAll, 100.0f);
  EXPECT_TRUE(phLoaded->m_bActive);
  EXPECT_EQ(phLoaded->m_tmActivated, tmErupted);
  // Its pause runs on after the load.
  const std::vector<FLOAT> atm = EruptionsUntil(phLoaded, 12.0f + 5.1f);
  ASSERT_EQ(atm.size(), 2u);
  // Measured from the eruption before the save: a load that began the pause afresh could go over
  // this bound.
  EXPECT_LE(atm[1] - tmErupted, 5.0f + CTimer::TickQuantum + 0.001f);

  EXPECT_TRUE(SendAt(phLoaded, 18.0f, EDeactivate()));
  H *phOff = SavedAndLoaded(phLoaded);
  ASSERT_NE(phOff, nullptr);
  EXPECT_FALSE(phOff->m_bActive);
  EXPECT_FLOAT_EQ(phOff->m_tmDeactivated, 18.0f);
  // Being handled shows that the loaded holder is really waiting in its inactive state; the flag
  // and the time alone could be restored without it.
  EXPECT_TRUE(SendAt(phOff, 19.0f, EActivate()));
  EXPECT_FLOAT_EQ(phOff->m_tmActivated, 19.0f);
}

// ---- the catalogue

TEST_F(HostParticlesHolder, TheCatalogueShowsItsPropertiesComponentsAndStates) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::ParticlesHolder) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CParticlesHolder");
  EXPECT_EQ(j["id"], 223);
  EXPECT_EQ(j["base"], "CMovableModelEntity");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\ParticlesHolder.tbn");
  // The IDs are the class ID times 256 plus the property's own number: 223 is 0xDF, so number 13
  // becomes 0xDF0D. The default of -10000 for m_tmDeactivated is the stop long ago that a holder
  // placed off shows in the switching tests.
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0xDF01, .strKind = "ENUM", .strName = "Type", .strMember = "m_phtType", .strShortcut = "Y",
     .strEnum = "ParticlesHolderType", .jDefault = {{"value", 1}, {"name", "Spiral"}}},
    {.ulID = 0xDF02, .strKind = "ENUM", .strName = "Texture", .strMember = "m_ptTexture", .strShortcut = "T",
     .strEnum = "ParticleTexture", .jDefault = {{"value", 1}, {"name", "Star01"}}},
    {.ulID = 0xDF03, .strKind = "INDEX", .strName = "Count", .strMember = "m_ctCount", .strShortcut = "C", .jDefault = 16},
    {.ulID = 0xDF04, .strKind = "FLOAT", .strName = "StretchAll", .strMember = "m_fStretchAll", .strShortcut = "S",
     .jDefault = 1.0},
    {.ulID = 0xDF05, .strKind = "FLOAT", .strName = "StretchX", .strMember = "m_fStretchX", .strShortcut = "X",
     .jDefault = 1.0},
    {.ulID = 0xDF06, .strKind = "FLOAT", .strName = "StretchY", .strMember = "m_fStretchY", .strShortcut = "Y",
     .jDefault = 1.0},
    {.ulID = 0xDF07, .strKind = "FLOAT", .strName = "StretchZ", .strMember = "m_fStretchZ", .strShortcut = "Z",
     .jDefault = 1.0},
    {.ulID = 0xDF08, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N", .jDefault = ""},
    {.ulID = 0xDF0C, .strKind = "STRING", .strName = "", .strMember = "m_strDescription", .strShortcut = "",
     .jDefault = ""},
    {.ulID = 0xDF0D, .strKind = "BOOL", .strName = "Background", .strMember = "m_bBackground", .strShortcut = "B",
     .jDefault = false},
    {.ulID = 0xDF15, .strKind = "BOOL", .strName = "Targetable", .strMember = "m_bTargetable", .strShortcut = "",
     .jDefault = false},
    {.ulID = 0xDF1E, .strKind = "FLOAT", .strName = "Size", .strMember = "m_fSize", .strShortcut = "", .jDefault = 0.1},
    {.ulID = 0xDF1F, .strKind = "FLOAT", .strName = "Param1", .strMember = "m_fParam1", .strShortcut = "P",
     .jDefault = 1.0},
    {.ulID = 0xDF20, .strKind = "FLOAT", .strName = "Param2", .strMember = "m_fParam2", .strShortcut = "", .jDefault = 1.0},
    {.ulID = 0xDF21, .strKind = "FLOAT", .strName = "Param3", .strMember = "m_fParam3", .strShortcut = "", .jDefault = 1.0},
    {.ulID = 0xDF22, .strKind = "BOOL", .strName = "Active", .strMember = "m_bActive", .strShortcut = "A",
     .jDefault = true},
    {.ulID = 0xDF23, .strKind = "FLOAT", .strName = "", .strMember = "m_tmActivated", .strShortcut = "", .jDefault = 0.0},
    {.ulID = 0xDF24, .strKind = "FLOAT", .strName = "", .strMember = "m_tmDeactivated", .strShortcut = "",
     .jDefault = -10000.0},
    {.ulID = 0xDF25, .strKind = "FLOAT", .strName = "Disappear mip factor", .strMember = "m_fMipFactorDisappear",
     .strShortcut = "", .jDefault = 8.0},
  };
  // A fatal failure inside a helper only returns from that helper; this wrapper ends the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(j["properties"], aProperties));
  const nlohmann::json jTypes = nlohmann::json::parse(R"({"name": "ParticlesHolderType", "values": [
    {"value": 1, "name": "Spiral"}, {"value": 2, "name": "Emanate"}, {"value": 3, "name": "Stardust"},
    {"value": 4, "name": "Atomic"}, {"value": 5, "name": "Rising"}, {"value": 6, "name": "Fountain"},
    {"value": 7, "name": "Smoke"}, {"value": 8, "name": "Blood"}, {"value": 9, "name": "EmanatePlane"},
    {"value": 10, "name": "SandFlow"}, {"value": 11, "name": "WaterFlow"}, {"value": 12, "name": "Lava Flow"},
    {"value": 13, "name": "Lava Erupting"}, {"value": 14, "name": "Waterfall foam"},
    {"value": 15, "name": "Chimney smoke"}, {"value": 16, "name": "Waterfall"}, {"value": 17, "name": "Twister"},
    {"value": 18, "name": "Rocket motor"}, {"value": 19, "name": "Collect energy"}]})");
  bool bListed = false;
  // The class may list its enums in any order, so each is compared whole; the match needs the same
  // name and all values in the same sequence.
  for (const nlohmann::json &je : j["enums"]) bListed = bListed || je == jTypes;
  EXPECT_TRUE(bListed) << j["enums"];

  const nlohmann::json jClass = CatalogueRow("CParticlesHolder");
  ASSERT_FALSE(jClass.is_null());
  host_test::ExpectCatalogueShortcuts(jClass, aProperties, host_test::Colors::Unchecked);
  // Component IDs follow the rule of the properties: 223 * 256 = 57088, and the two files are 1
  // and 2 above it.
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 57089, "file": "Models\\Editor\\Teleport.mdl"},
    {"kind": 1, "id": 57090, "file": "Models\\Editor\\BoundingBox.tex"}])"));
  // State IDs other than the first are the class ID times 65536 plus a running number: 223 * 65536
  // = 14614528, so the four are 1 to 4 above it. Adding or removing a state in the class changes
  // this list.
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}, {"id": 14614529, "base": -1},
    {"id": 14614530, "base": -1}, {"id": 14614531, "base": -1}, {"id": 14614532, "base": -1}])"));
}

}  // namespace
