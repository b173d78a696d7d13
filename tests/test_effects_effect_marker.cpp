// The effect marker as a level uses it: each type on a trigger, activation and deactivation, what it
// sends the effectors it spawns (the tests' stand-in prints its start and the triggers it gets), the two
// steps of a fade kept across a save, the basic effect it spawns, its hide and show, teleport and
// parents, the shake and glare it writes into the world settings controller, the entities the editor
// offers it, and its row of the host's catalogue.
#include "Harness.h"
#include "WorldSettingsHarness.h"
#include "HostCatalogue.h"
#include <Vorlund/Effects/EffectMarker.h>
#include <Vorlund/View/GameView.h>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using M = CEffectMarker;
// Three places with no coordinate in common, so the position in an effector's printed line tells
// whether it was spawned at the marker, at the first entity or at the second.
const FLOAT3D MARKER_AT(4, 2, -6);
const FLOAT3D HOLDER_AT(-3, 0, 12);
const FLOAT3D HOLDER2_AT(8, 1, 20);

// Tests follow one pattern: build the entities, take a mark in the console and in the list of
// created entities, send an event, run a tick, then compare what came after the marks. Taking the
// marks after the setup keeps the setup's own entities and lines out of the counts.
class EffectMarkerTest : public EngineTest {
protected:
  // A marker as the level gives it, set up by what the test changes before its start.
  template <class Setup> M *Marker(Setup &&setup) {
    // The setup has to run before the start, as the fields it writes are the ones a level would
    // already have filled in by then.
    return CreateStarted<M>("Classes\\EffectMarker.ecl", CPlacement3D(MARKER_AT, ANGLE3D(30, 0, 0)), setup);
  }
  // Null entities are written as well, so a test that leaves one out gets a marker whose pointer
  // is empty. The lambda's references are fine because the setup runs inside this call.
  M *Marker(EffectMarkerType emt, CEntity *penModel = nullptr, CEntity *penModel2 = nullptr) {
    return Marker([&](M &m) {
      m.m_emtType = emt;
      m.m_penModel = penModel;
      m.m_penModel2 = penModel2;
    });
  }
  // Lets a test give a life time other than the default of 10, so that the printed life shows the
  // marker's own field being passed on.
  M *TimedMarker(EffectMarkerType emt, CEntity *penModel, FLOAT tmLife) {
    return Marker([&](M &m) {
      m.m_emtType = emt;
      m.m_penModel = penModel;
      m.m_tmLifeTime = tmLife;
    });
  }
  // A placed model holder; one not started has no model yet.
  CEntity *Holder(const FLOAT3D &vAt = HOLDER_AT, bool bStarted = true) {
    // Creating only places the entity; Initialize() is what gives it its model. Leaving that out
    // yields an entity of the right class that still has no model object, a case the marker has to
    // refuse.
    CEntity *pen = Create("Classes\\ModelHolder2.ecl", CPlacement3D(vAt, ANGLE3D(0, 0, 0)));
    if (bStarted) pen->Initialize();
    return pen;
  }
  // The world settings controller the marker writes into, through the world's background viewer.
  CWorldSettingsController *Controller() {
    // Shake and glare need this called before the marker is triggered. A test that skips it has a
    // world without a controller, which is how the missing controller is tested.
    return StartWorldSettings(*m_pwo);
  }

  // What the stand-in printed of the effectors started, and of the triggers they got, from a mark on.
  std::vector<std::string> Effectors(size_t iFrom) const { return Lines("effector ", iFrom); }
  // Builds the whole line expected for a spawned effector. The two vectors and the count are fixed
  // in the format, so a change in any of them fails each comparison. Numbers print with %g: a
  // flare at the marker with life 2.5 and size 1 gives "at 4 2 -6 blow 0 1 0 to 0 1 0 life 2.5
  // size 1 count 0".
  static std::string Spawned(INDEX iType, const FLOAT3D &v, FLOAT fLife, FLOAT fSize, const std::string &strModels) {
    char ach[256];
    snprintf(ach, sizeof(ach), "effector %d at %g %g %g blow 0 1 0 to 0 1 0 life %g size %g count 0%s\n", (int)iType,
             (double)v(1), (double)v(2), (double)v(3), (double)fLife, (double)fSize, strModels.c_str());
    return ach;
  }
  // The leading space lets two results be joined and put straight after the count, as in " model
  // 12 model2 13" for a morph between entities 12 and 13.
  static std::string Model(const CEntity *pen, const char *strWhich = "model") {
    return std::string(" ") + strWhich + " " + std::to_string(pen->en_ulID);
  }
  // Starts with the same word as a spawn line, so Effectors() returns starts and triggers together
  // in the order they were printed. The id tells which effector got the trigger.
  static std::string Triggered(const CEntity *pen) { return "effector " + std::to_string(pen->en_ulID) + " triggered\n"; }
  // The entities made since a mark, by their class.
  static size_t MadeSince(size_t iFrom) { return _pRecorder->rec_aeCreated.size() - iFrom; }
  // The recorder's list keeps entities that have since been destroyed, so the difference counts
  // creations and not what is still alive. An entity the test itself makes after the mark is
  // counted too.
  static size_t MadeMark() { return _pRecorder->rec_aeCreated.size(); }
  // Sending does not yet show a result; the tick that follows lets the event be delivered before
  // the test looks at anything.
  void Trigger(CEntity *pen) {
    pen->SendEvent(ETrigger());
    m_pwo->RunTicks(1);
  }
  void Send(CEntity *pen, const CEntityEvent &ee) {
    pen->SendEvent(ee);
    m_pwo->RunTicks(1);
  }
  // Adding a half before the cast rounds to the nearest tick. A plain cast would drop a tick
  // whenever the division lands just below a whole number. It suits positive times.
  void RunSeconds(FLOAT tm) { m_pwo->RunTicks((INDEX)(tm / CTimer::TickQuantum + 0.5f)); }
};

// Kept apart from the engine fixture because these tests run the host and read the text it prints,
// rather than look at entities in memory.
class HostEffectMarker : public host_test::CatalogueHost {};

// ---- what it answers

TEST_F(EffectMarkerTest, ADefaultMarkerIgnoresEveryEventAndReportsNoneHandled) {
  // Both entities are started model holders, so when nothing happens the cause is the type and not
  // a missing entity.
  CEntity *penHolder = Holder();
  M *pem = Marker(EMT_NONE, penHolder, Holder(HOLDER2_AT));
  ASSERT_NE(pem, nullptr);
  EXPECT_EQ(pem->m_emtType, EMT_NONE);
  CWorldSettingsController *pwsc = Controller();
  ASSERT_NE(pwsc, nullptr);
  // The marks come after the holders and the controller are made, otherwise those would count as
  // made by the marker.
  const size_t iMark = ConsoleMark(), iMade = MadeMark();
  Send(pem, ETrigger());
  Send(pem, EActivate());
  Send(pem, EDeactivate());
  Send(pem, EStart());
  EXPECT_TRUE(Effectors(iMark).empty());
  EXPECT_EQ(MadeSince(iMade), 0u);
  // A marker that acts stamps the current time here, which is never below zero, so a value still
  // negative shows that no shake or glare was begun.
  EXPECT_LT(pwsc->m_tmShakeBegin, 0.0f);
  EXPECT_LT(pwsc->m_tmGlareOn, 0.0f);
  EXPECT_EQ(penHolder->GetPlacement().pl_PositionVector, HOLDER_AT);
}

// Whatever its type does, every event goes on as not handled.
TEST_F(EffectMarkerTest, EveryTypeReportsItsEventsAsNotHandled) {
  // With a controller and two valid holders the types have something to work on, so the result is
  // checked on markers that act and not just on ones that give up early.
  Controller();
  // Runs one past the last type: glare is 14, so the final round uses 15, a value without a name,
  // and expects the same answer from it.
  for (INDEX i = EMT_NONE; i <= EMT_GLARE + 1; i++) {
    SCOPED_TRACE(i);
    M *pem = Marker((EffectMarkerType)i, Holder(), Holder(HOLDER2_AT));
    ASSERT_NE(pem, nullptr);
    Send(pem, ETrigger());
    Send(pem, EActivate());
    Send(pem, EDeactivate());
    // The marker is new in each round and was sent one event of each code, so exactly one record
    // per code is expected. The size is asserted first because the next check reads element 0.
    for (SLONG slCode : {ETrigger::Code, EActivate::Code, EDeactivate::Code}) {
      const std::vector<CRecordedEvent> aev = EventsTo(pem, slCode);
      ASSERT_EQ(aev.size(), 1u) << slCode;
      EXPECT_FALSE(aev[0].bHandled) << slCode;
    }
  }
}

// A missing entity, one that is no model holder or one without a model makes the event do nothing.
TEST_F(EffectMarkerTest, AMissingOrWrongEntityMakesTheEventDoNothing) {
  // UNSTARTED is a model holder that was never initialised and so has no model; OTHER is a plain
  // marker, an entity of the wrong class.
  enum Given { NONE, HOLDER, UNSTARTED, OTHER };
  const struct {
    const char *strCase;
    EffectMarkerType emt;
    Given g1, g2;
  } aCases[] = {
    {.strCase = "appear without entity", .emt = EMT_PLAYER_APPEAR, .g1 = NONE, .g2 = NONE},
    {.strCase = "appear on no holder", .emt = EMT_PLAYER_APPEAR, .g1 = OTHER, .g2 = NONE},
    {.strCase = "appear on a holder without model", .emt = EMT_PLAYER_APPEAR, .g1 = UNSTARTED, .g2 = NONE},
    {.strCase = "blend with one entity", .emt = EMT_BLEND_MODELS, .g1 = HOLDER, .g2 = NONE},
    {.strCase = "blend with no holder", .emt = EMT_BLEND_MODELS, .g1 = HOLDER, .g2 = OTHER},
    {.strCase = "blend with one model", .emt = EMT_BLEND_MODELS, .g1 = HOLDER, .g2 = UNSTARTED},
    {.strCase = "disappear on no holder", .emt = EMT_DISAPPEAR_MODEL, .g1 = OTHER, .g2 = NONE},
    {.strCase = "appear model without model", .emt = EMT_APPEAR_MODEL, .g1 = UNSTARTED, .g2 = NONE},
    {.strCase = "teleport without destination", .emt = EMT_TELEPORT, .g1 = HOLDER, .g2 = NONE},
    {.strCase = "parent without parent", .emt = EMT_SET_PARENT, .g1 = HOLDER, .g2 = NONE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Makes the entity a case asks for. The return after the switch is for the compiler, as an
    // enum variable may hold a value outside the listed ones.
    auto Make = [&](Given g, const FLOAT3D &vAt) -> CEntity * {
      switch (g) {
        case NONE: return nullptr;
        case HOLDER: return Holder(vAt);
        case UNSTARTED: return Holder(vAt, false);
        case OTHER: return Create("Classes\\Marker.ecl", CPlacement3D(vAt, ANGLE3D(0, 0, 0)));
      }
      return nullptr;
    };
    CEntity *pen1 = Make(c.g1, HOLDER_AT);
    CEntity *pen2 = Make(c.g2, HOLDER2_AT);
    M *pem = Marker(c.emt, pen1, pen2);
    ASSERT_NE(pem, nullptr);
    // Taken after Make() and Marker() have created their entities, so the zero expected below
    // means that the events themselves created nothing.
    const size_t iMark = ConsoleMark(), iMade = MadeMark();
    Trigger(pem);
    Send(pem, EActivate());
    EXPECT_TRUE(Effectors(iMark).empty());
    EXPECT_EQ(MadeSince(iMade), 0u);
    // A pointer kept here would make a two-step type treat its next trigger as the second step,
    // although no effect was ever begun.
    EXPECT_EQ(pem->m_penEffector.ep_pen, nullptr);
    if (pen1 != nullptr) {
      // Position and parent cover the teleport and set parent cases, which print nothing and
      // create nothing even when they succeed.
      EXPECT_EQ(pen1->GetPlacement().pl_PositionVector, HOLDER_AT);
      EXPECT_EQ(pen1->GetParent(), nullptr);
    }
  }
  // Without a target there is nothing to hide or show.
  for (EffectMarkerType emt : {EMT_HIDE_ENTITY, EMT_SHOW_ENTITY}) {
    // The holder goes into m_penModel while m_penTarget stays empty. The unchanged flag on the
    // holder shows that these types do not fall back to the first effect entity.
    M *pem = Marker(emt, Holder());
    ASSERT_NE(pem, nullptr);
    Trigger(pem);
    EXPECT_EQ(pem->m_penModel->GetFlags() & ENF_HIDDEN, 0u) << emt;
  }
}

// ---- effectors

TEST_F(EffectMarkerTest, ThePlayerAppearsInPortalLightningsOverItsModelAndTheFlareGrowsAtTheMarker) {
  // One holder serves both markers, so the different positions in the expected lines come from the
  // type: the lightning is at the holder, the flare at the marker.
  CEntity *penHolder = Holder();
  M *pemAppear = TimedMarker(EMT_PLAYER_APPEAR, penHolder, 4.0f);
  // The flare stands at the marker, whatever entity it is given.
  M *pemFlare = TimedMarker(EMT_APPEAR_BIG_BLUE_FLARE, penHolder, 2.5f);
  ASSERT_NE(pemAppear, nullptr);
  ASSERT_NE(pemFlare, nullptr);
  const size_t iMark = ConsoleMark();
  Trigger(pemAppear);
  Trigger(pemFlare);
  // Neither is kept: each trigger spawns one more.
  Trigger(pemAppear);
  // Comparing the full list checks number, order and content at once. The flare's line names no
  // model although its marker was given one, and it alone has size 1.
  EXPECT_EQ(Effectors(iMark), (std::vector<std::string>{Spawned(ET_PORTAL_LIGHTNING, HOLDER_AT, 4, 0, Model(penHolder)),
                                                         Spawned(ET_SIZING_BIG_BLUE_FLARE, MARKER_AT, 2.5f, 1, ""),
                                                         Spawned(ET_PORTAL_LIGHTNING, HOLDER_AT, 4, 0, Model(penHolder))}));
  EXPECT_EQ(pemAppear->m_penEffector.ep_pen, nullptr);
  EXPECT_EQ(pemFlare->m_penEffector.ep_pen, nullptr);
}

// The first trigger spawns an effector that waits; the second starts its fade or morph; one after the
// effector has ended reaches nothing and spawns nothing.
TEST_F(EffectMarkerTest, TheTwoStepTypesSpawnAWaitingEffectorThenTriggerIt) {
  // Pairs each marker type with the effect type its effector must be started with. The last field
  // tells whether the second model belongs in the printed line.
  const struct {
    EffectMarkerType emt;
    EffectorEffectType eet;
    bool bTwoModels;
  } aCases[] = {
    {EMT_DISAPPEAR_MODEL, ET_DISAPPEAR_MODEL, false},
    {EMT_APPEAR_MODEL, ET_APPEAR_MODEL, false},
    {EMT_BLEND_MODELS, ET_MORPH_MODELS, true},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.emt);
    CEntity *pen1 = Holder();
    CEntity *pen2 = Holder(HOLDER2_AT);
    // Both entities are set in all three cases, so the missing "model2" for appear and disappear
    // shows that those types leave the second one out.
    M *pem = Marker(c.emt, pen1, pen2);
    ASSERT_NE(pem, nullptr);
    EXPECT_EQ(pem->m_tmLifeTime, 10.0f);
    const size_t iMark = ConsoleMark(), iMade = MadeMark();
    Trigger(pem);
    // An assertion rather than an expectation, since the lines below use the effector through this
    // pointer.
    ASSERT_NE(pem->m_penEffector.ep_pen, nullptr);
    CEntity *penEffector = pem->m_penEffector.ep_pen;
    EXPECT_TRUE(penEffector->IsOfClass(vl::names::Effector));
    const std::string strModels = Model(pen1) + (c.bTwoModels ? Model(pen2, "model2") : "");
    EXPECT_EQ(Effectors(iMark), (std::vector<std::string>{Spawned(c.eet, HOLDER_AT, 10, 0, strModels)}));

    // It waits as long as it is not triggered.
    RunSeconds(20);
    EXPECT_TRUE(IsInWorld(penEffector->en_ulID));
    Trigger(pem);
    EXPECT_EQ(Effectors(iMark), (std::vector<std::string>{Spawned(c.eet, HOLDER_AT, 10, 0, strModels), Triggered(penEffector)}));
    // Half a second more than the life time, so the effector must have ended whichever tick it
    // counts from.
    RunSeconds(10.5f);
    EXPECT_FALSE(IsInWorld(penEffector->en_ulID));

    Trigger(pem);
    // Still two lines, the start and the one trigger, and still one entity made: the ended
    // effector is not replaced and the marker does not begin a new cycle.
    EXPECT_EQ(Effectors(iMark).size(), 2u);
    EXPECT_EQ(MadeSince(iMade), 1u);
  }
}

// A trigger during the fade restarts it: the same effector gets it.
TEST_F(EffectMarkerTest, ATriggerDuringTheFadeGoesToTheSameEffector) {
  M *pem = Marker(EMT_DISAPPEAR_MODEL, Holder());
  ASSERT_NE(pem, nullptr);
  const size_t iMark = ConsoleMark(), iMade = MadeMark();
  Trigger(pem);
  CEntity *penEffector = pem->m_penEffector.ep_pen;
  ASSERT_NE(penEffector, nullptr);
  Trigger(pem);
  // Half of the default life of 10 seconds, so the next trigger arrives while the effector is
  // still there.
  RunSeconds(5);
  Trigger(pem);
  // The complete trigger line serves as the filter, which leaves out the start line. Two matches
  // are the trigger that began the fade and the one sent during it.
  EXPECT_EQ(Lines((Triggered(penEffector)).c_str(), iMark).size(), 2u);
  EXPECT_EQ(MadeSince(iMade), 1u);
}

// A saved game keeps a two-step effect half done: the loaded marker triggers the loaded effector.
TEST_F(EffectMarkerTest, ASavedGameKeepsTheWaitingEffector) {
  M *pem = Marker(EMT_APPEAR_MODEL, Holder());
  ASSERT_NE(pem, nullptr);
  Trigger(pem);
  ASSERT_NE(pem->m_penEffector.ep_pen, nullptr);
  // The id is remembered instead of the pointer because loading gives the marker and the effector
  // new objects, while the id stays the same.
  const ULONG ulEffector = pem->m_penEffector->en_ulID;
  M *pemLoaded = SavedAndLoaded(pem);
  ASSERT_NE(pemLoaded, nullptr);
  ASSERT_NE(pemLoaded->m_penEffector.ep_pen, nullptr);
  EXPECT_EQ(pemLoaded->m_penEffector->en_ulID, ulEffector);
  // Marked after loading, so that neither the first spawn nor anything done by the load is
  // counted. The trigger must then print one line and create nothing.
  const size_t iMark = ConsoleMark(), iMade = MadeMark();
  Trigger(pemLoaded);
  EXPECT_EQ(Effectors(iMark), (std::vector<std::string>{"effector " + std::to_string(ulEffector) + " triggered\n"}));
  EXPECT_EQ(MadeSince(iMade), 0u);
}

// Type 9 spawns a fresh effector on each activation and deactivation, starting at once; a trigger does
// nothing.
TEST_F(EffectMarkerTest, AppearOrDisappearAnswersActivateAndDeactivateOnly) {
  CEntity *penHolder = Holder();
  M *pem = TimedMarker(EMT_APPEAR_OR_DISAPPEAR, penHolder, 3.0f);
  ASSERT_NE(pem, nullptr);
  const size_t iMark = ConsoleMark(), iMade = MadeMark();
  Trigger(pem);
  EXPECT_EQ(MadeSince(iMade), 0u);
  Send(pem, EActivate());
  CEntity *penAppear = pem->m_penEffector.ep_pen;
  ASSERT_NE(penAppear, nullptr);
  Send(pem, EDeactivate());
  // The second effector takes the place of the first in the marker's pointer.
  EXPECT_NE(pem->m_penEffector.ep_pen, penAppear);
  // Sent while an effector is kept. In the two-step types such a trigger would go on to that
  // effector; here it must add no line to the two expected below.
  Trigger(pem);
  EXPECT_EQ(Effectors(iMark), (std::vector<std::string>{Spawned(ET_APPEAR_MODEL_NOW, HOLDER_AT, 3, 0, Model(penHolder)),
                                                         Spawned(ET_DISAPPEAR_MODEL_NOW, HOLDER_AT, 3, 0, Model(penHolder))}));
  EXPECT_EQ(MadeSince(iMade), 2u);
}

// ---- the entities it works on

TEST_F(EffectMarkerTest, HideThenShowTheSameTarget) {
  CEntity *penTarget = Holder();
  // The remaining flags are remembered so that the comparisons cover the whole word: hiding may
  // add only the hidden bit, and showing may take away only that bit.
  const ULONG ulOther = penTarget->GetFlags() & ~ENF_HIDDEN;
  M *pemHide = Marker([&](M &m) {
    m.m_emtType = EMT_HIDE_ENTITY;
    m.m_penTarget = penTarget;
  });
  M *pemShow = Marker([&](M &m) {
    m.m_emtType = EMT_SHOW_ENTITY;
    m.m_penTarget = penTarget;
  });
  ASSERT_NE(pemHide, nullptr);
  ASSERT_NE(pemShow, nullptr);
  // Hiding has to come first. On a holder that is already visible the show marker would pass
  // without doing anything.
  Trigger(pemHide);
  EXPECT_EQ(penTarget->GetFlags(), ulOther | ENF_HIDDEN);
  Trigger(pemShow);
  EXPECT_EQ(penTarget->GetFlags(), ulOther);
}

TEST_F(EffectMarkerTest, TeleportAndParentsWorkOnTheTwoEntities) {
  CEntity *penMoved = Holder();
  // A plain marker will do as the destination, unlike the entities of the model effects. Its
  // heading of 90 differs from the moved entity's 0, so the check on the angle shows that the
  // direction is taken over as well.
  CEntity *penThere = Create("Classes\\Marker.ecl", CPlacement3D(HOLDER2_AT, ANGLE3D(90, 0, 0)));
  M *pemTeleport = Marker(EMT_TELEPORT, penMoved, penThere);
  ASSERT_NE(pemTeleport, nullptr);
  // Emptied so that the single record expected afterwards belongs to this trigger and not to the
  // setup.
  _pRecorder->rec_atTeleports.clear();
  Trigger(pemTeleport);
  EXPECT_EQ(penMoved->GetPlacement().pl_PositionVector, HOLDER2_AT);
  EXPECT_EQ(penMoved->GetPlacement().pl_OrientationAngle, ANGLE3D(90, 0, 0));
  ASSERT_EQ(_pRecorder->rec_atTeleports.size(), 1u);
  EXPECT_EQ(_pRecorder->rec_atTeleports[0].slID, (SLONG)penMoved->en_ulID);

  CEntity *penParent = Holder(HOLDER_AT);
  M *pemParent = Marker(EMT_SET_PARENT, penMoved, penParent);
  M *pemClear = Marker(EMT_CLEAR_PARENT, penMoved);
  ASSERT_NE(pemParent, nullptr);
  ASSERT_NE(pemClear, nullptr);
  // The parent is set before the other marker clears it, otherwise the final null would prove
  // nothing.
  Trigger(pemParent);
  EXPECT_EQ(penMoved->GetParent(), penParent);
  Trigger(pemClear);
  EXPECT_EQ(penMoved->GetParent(), nullptr);
}

// ---- the basic effect

TEST_F(EffectMarkerTest, ABasicEffectAtTheMarkerStretchedInItsDefaultColour) {
  M *pemDefault = Marker(EMT_BASIC_EFFECT);
  ASSERT_NE(pemDefault, nullptr);
  EXPECT_EQ(pemDefault->m_betType, BEF_ROCKET);
  EXPECT_EQ(pemDefault->m_fStretch, 1.0f);
  M *pem = Marker([](M &m) {
    m.m_emtType = EMT_BASIC_EFFECT;
    m.m_betType = BEF_CANNON;
    m.m_fStretch = 2.0f;
    // A colour is set on purpose, yet the expected line has ffffffff: the basic effect does not
    // take the marker's colour.
    m.m_colGlare = 0x20408060;
  });
  ASSERT_NE(pem, nullptr);
  const size_t iMark = ConsoleMark();
  Trigger(pem);
  Trigger(pemDefault);
  // The stretched marker was triggered first, so its line leads. Type 13 is the cannon and 1 the
  // default rocket; the single stretch value fills all three axes, 2 becoming "2 2 2". The space
  // in the filter keeps "effector" lines out.
  EXPECT_EQ(Lines("effect ", iMark),
            (std::vector<std::string>{"effect 13 at 4 2 -6 colour ffffffff normal 0 1 0 stretch 2 2 2 direction 0 1 0\n",
                                      "effect 1 at 4 2 -6 colour ffffffff normal 0 1 0 stretch 1 1 1 direction 0 1 0\n"}));
}

TEST_F(EffectMarkerTest, OnlyTheBasicEffectTypePrecachesItsEffect) {
  auto Precached = [&](EffectMarkerType emt) {
    M *pem = Marker([&](M &m) {
      m.m_emtType = emt;
      m.m_betType = BEF_CANNON;
    });
    // Emptied after the marker has started, so the list holds just what the Precache() call below
    // asks for.
    _pRecorder->rec_apPrecaches.clear();
    // A plain test for null, as the fatal assertions return without a value and cannot be used in
    // a lambda that returns one.
    if (pem != nullptr) pem->Precache();
    std::vector<std::string> astr;
    for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
      astr.push_back(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str() + " " + std::to_string(rp.iUser));
    }
    return astr;
  };
  const std::vector<std::string> astr = Precached(EMT_BASIC_EFFECT);
  ASSERT_FALSE(astr.empty());
  // The trailing 13 is the basic effect type set above, so the class is precached for that effect.
  // Only the first entry is pinned down; more may follow it.
  EXPECT_EQ(astr[0], "Class Classes\\BasicEffect.ecl 13");
  // This marker has the cannon set too, so the empty list comes from its type and not from a
  // missing setting.
  EXPECT_TRUE(Precached(EMT_GLARE).empty());
}

// ---- shake and glare

TEST_F(EffectMarkerTest, TheDefaultShakeIsVerticalAndBankingFromTheMarker) {
  CWorldSettingsController *pwsc = Controller();
  ASSERT_NE(pwsc, nullptr);
  // Set to the opposite of what the marker must write, so that the last check cannot pass on a
  // value left untouched.
  pwsc->m_bShakeGrows = TRUE;
  M *pem = Marker(EMT_SHAKE);
  ASSERT_NE(pem, nullptr);
  // Moves the clock away from its start, so a begin time of zero could not be mistaken for the
  // right one.
  m_pwo->RunTicks(40);
  pem->SendEvent(ETrigger());
  // Read between the send and the tick, which is why Trigger() is not used here: it would already
  // have run the tick, and the clock with it.
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  m_pwo->RunTicks(1);
  EXPECT_EQ(pwsc->m_tmShakeBegin, tmNow);
  EXPECT_EQ(pwsc->m_vShakeCentre, MARKER_AT);
  // The remaining values are the marker's defaults, copied without arithmetic, so exact comparison
  // of floats works. The amplitude along Z is 0, so its rate of 5 moves nothing and the shake
  // stays vertical and banking.
  EXPECT_EQ(pwsc->m_fShakeRange, 250.0f);
  EXPECT_EQ(pwsc->m_fShakeDecay, 3.0f);
  EXPECT_EQ(pwsc->m_fShakeAmplitudeY, 0.1f);
  EXPECT_EQ(pwsc->m_fShakeRateY, 5.0f);
  EXPECT_EQ(pwsc->m_fShakeAmplitudeB, 2.5f);
  EXPECT_EQ(pwsc->m_fShakeRateB, 7.2f);
  EXPECT_EQ(pwsc->m_fShakeAmplitudeZ, 0.0f);
  EXPECT_EQ(pwsc->m_fShakeRateZ, 5.0f);
  EXPECT_FALSE(pwsc->m_bShakeGrows);
}

TEST_F(EffectMarkerTest, TheGlareRisesOverAFifthAndFallsOverSevenTenthsOfItsLife) {
  CWorldSettingsController *pwsc = Controller();
  ASSERT_NE(pwsc, nullptr);
  M *pem = Marker([](M &m) {
    m.m_emtType = EMT_GLARE;
    // The low byte is the alpha and is left at 0, because the view fills it in from the time; a
    // value here would mix with it in the checks below.
    m.m_colGlare = 0xFF804000;
  });
  ASSERT_NE(pem, nullptr);
  EXPECT_EQ(pem->m_tmLifeTime, 10.0f);
  m_pwo->RunTicks(20);
  pem->SendEvent(ETrigger());
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  m_pwo->RunTicks(1);
  EXPECT_EQ(pwsc->m_colGlare, 0xFF804000u);
  EXPECT_EQ(pwsc->m_tmGlareOn, tmNow);
  // The glare ends one life time after it began; the two ratios that follow are shares of that
  // life.
  EXPECT_EQ(pwsc->m_tmGlareOff, tmNow + 10.0f);
  EXPECT_EQ(pwsc->m_fGlareRiseRatio, 0.2f);
  EXPECT_EQ(pwsc->m_fGlareFallRatio, 0.7f);
  // The view's tint: up over the first 2 s, full for 1 s, down over the last 7 s.
  const struct {
    FLOAT tmAfter;
    UBYTE ubAlpha;
  } aCases[] = {{-0.5f, 0}, {1.0f, 127}, {2.5f, 255}, {6.5f, 127}, {10.0f, 0}};
  // With a life of 10 the rise lasts 0.2 * 10 = 2 s and the fall 0.7 * 10 = 7 s, starting at 3 s.
  // After 1 s half the rise is done, 127.5 cut to 127; at 6.5 s half the fall is left, again 127.
  // Before the start and at the end the alpha is 0.
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.tmAfter);
    // Sets the clock directly instead of running ticks, so the moments can be visited without the
    // world changing in between.
    _pTimer->tm_iTick = (INDEX)std::lround((tmNow + c.tmAfter) / CTimer::TickQuantum);
    // The alpha is merged into the empty low byte: with 127, or 7F, the expected colour is
    // FF80407F.
    EXPECT_EQ(vl::view::WorldGlaring(*pem), 0xFF804000u | c.ubAlpha);
  }
  // The default colour is white.
  M *pemWhite = Marker(EMT_GLARE);
  ASSERT_NE(pemWhite, nullptr);
  Trigger(pemWhite);
  EXPECT_EQ(pwsc->m_colGlare, 0xFFFFFF00u);
}

TEST_F(EffectMarkerTest, WithoutAControllerShakeAndGlareDoNothing) {
  // No call to Controller() comes before this, so the world has none. The marker must cope with
  // that and must not create one itself.
  for (EffectMarkerType emt : {EMT_SHAKE, EMT_GLARE}) {
    M *pem = Marker(emt);
    ASSERT_NE(pem, nullptr);
    const size_t iMade = MadeMark();
    Trigger(pem);
    EXPECT_EQ(MadeSince(iMade), 0u) << emt;
  }
}

// ---- the editor

TEST_F(EffectMarkerTest, TheEditorOffersOnlyModelHoldersForTheEffectEntities) {
  M *pem = Marker(EMT_NONE);
  ASSERT_NE(pem, nullptr);
  CEntity *penHolder = Holder();
  CEntity *penOther = Create("Classes\\Marker.ecl");
  // The editor names a property by its offset in the class, so the same entity can be accepted for
  // one property and refused for another.
  const SLONG slModel = (SLONG)offsetof(M, m_penModel), slModel2 = (SLONG)offsetof(M, m_penModel2);
  const SLONG slTarget = (SLONG)offsetof(M, m_penTarget);
  for (SLONG sl : {slModel, slModel2}) {
    EXPECT_TRUE(pem->IsTargetValid(sl, penHolder));
    EXPECT_FALSE(pem->IsTargetValid(sl, penOther));
    EXPECT_FALSE(pem->IsTargetValid(sl, nullptr));
  }
  // The plain marker refused for both effect entities is accepted as the ordinary target, so the
  // limit to model holders concerns those two properties. An empty choice is refused for all
  // three.
  EXPECT_TRUE(pem->IsTargetValid(slTarget, penOther));
  EXPECT_FALSE(pem->IsTargetValid(slTarget, nullptr));
}

// ---- the catalogue

TEST_F(HostEffectMarker, TheCatalogueShowsItsPropertiesComponentsAndTypes) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::EffectMarker) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CEffectMarker");
  EXPECT_EQ(j["id"], 611);
  EXPECT_EQ(j["base"], "CMarker");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\EffectMarker.tbn");
  // Used twice, for the property list and later for the shortcuts in the catalogue row. The
  // effector pointer is listed too, with an empty name and no shortcut. The ids jump from 0x2630d
  // to 0x26314.
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x26301, .strKind = "ENUM", .strName = "Effect type", .strMember = "m_emtType", .strShortcut = "Y",
     .strEnum = "EffectMarkerType", .jDefault = {{"value", 0}, {"name", "None"}}},
    {.ulID = 0x26302, .strKind = "ENTITYPTR", .strName = "FX Entity 1", .strMember = "m_penModel", .strShortcut = "E",
     .jDefault = nullptr},
    {.ulID = 0x26303, .strKind = "FLOAT", .strName = "FX Life time", .strMember = "m_tmLifeTime", .strShortcut = "L",
     .jDefault = 10.0},
    {.ulID = 0x26304, .strKind = "ENTITYPTR", .strName = "FX Entity 2", .strMember = "m_penModel2", .strShortcut = "R",
     .jDefault = nullptr},
    {.ulID = 0x26305, .strKind = "ENTITYPTR", .strName = "", .strMember = "m_penEffector", .strShortcut = "",
     .jDefault = nullptr},
    {.ulID = 0x26306, .strKind = "FLOAT", .strName = "Shake fall off", .strMember = "m_fShakeFalloff", .strShortcut = "",
     .jDefault = 250.0},
    {.ulID = 0x26307, .strKind = "FLOAT", .strName = "Shake fade", .strMember = "m_fShakeFade", .strShortcut = "",
     .jDefault = 3.0},
    {.ulID = 0x26308, .strKind = "FLOAT", .strName = "Shake intensity Y", .strMember = "m_fShakeIntensityY",
     .strShortcut = "", .jDefault = 0.1},
    {.ulID = 0x26309, .strKind = "FLOAT", .strName = "Shake frequency Y", .strMember = "m_fShakeFrequencyY",
     .strShortcut = "", .jDefault = 5.0},
    {.ulID = 0x2630a, .strKind = "FLOAT", .strName = "Shake intensity B", .strMember = "m_fShakeIntensityB",
     .strShortcut = "", .jDefault = 2.5},
    {.ulID = 0x2630b, .strKind = "FLOAT", .strName = "Shake frequency B", .strMember = "m_fShakeFrequencyB",
     .strShortcut = "", .jDefault = 7.2},
    {.ulID = 0x2630c, .strKind = "FLOAT", .strName = "Shake intensity Z", .strMember = "m_fShakeIntensityZ",
     .strShortcut = "", .jDefault = 0.0},
    {.ulID = 0x2630d, .strKind = "FLOAT", .strName = "Shake frequency Z", .strMember = "m_fShakeFrequencyZ",
     .strShortcut = "", .jDefault = 5.0},
    {.ulID = 0x26314, .strKind = "ENUM", .strName = "Basic effect type", .strMember = "m_betType", .strShortcut = "P",
     .strEnum = "BasicEffectType", .jDefault = {{"value", 1}, {"name", "Rocket"}}},
    {.ulID = 0x26315, .strKind = "FLOAT", .strName = "Stretch", .strMember = "m_fStretch", .strShortcut = "S",
     .jDefault = 1.0},
    {.ulID = 0x26316, .strKind = "COLOR", .strName = "FX color", .strMember = "m_colGlare", .strShortcut = "C",
     .jDefault = 0xFFFFFF00u},
  };
  // The base marker's name, description and target come first.
  const nlohmann::json &jAll = j["properties"];
  // Three from the base class and sixteen from the table make 19. This must stop the test on a
  // mismatch, since the code below indexes and slices the array on the strength of it.
  ASSERT_EQ(jAll.size(), 3 + std::size(aProperties)) << jAll;
  for (size_t i = 0; i < 3; i++) EXPECT_EQ(jAll[i]["class"], "CMarker") << jAll[i];
  EXPECT_EQ(jAll[2]["name"], "Target");
  // A fatal failure inside a helper ends just the helper; this wrapper makes it end the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(
      host_test::ExpectClassProperties(nlohmann::json(jAll.begin() + 3, jAll.end()), aProperties, "CEffectMarker"));
  // Both halves of each pair matter: the number is the property's value, and the name is what a
  // level file writes for "Effect type", as the host test below does.
  const nlohmann::json jTypes = nlohmann::json::parse(R"([
    {"value": 0, "name": "None"}, {"value": 1, "name": "Player appear"}, {"value": 2, "name": "Appear big blue flare"},
    {"value": 3, "name": "Blend two models"}, {"value": 4, "name": "Disappear model"}, {"value": 5, "name": "Appear model"},
    {"value": 6, "name": "Hide entity"}, {"value": 7, "name": "Show entity"}, {"value": 8, "name": "Shake it baby"},
    {"value": 9, "name": "Appear or Disappear model"}, {"value": 10, "name": "Teleport"}, {"value": 11, "name": "Set parent"},
    {"value": 12, "name": "Clear parent"}, {"value": 13, "name": "Basic effect"}, {"value": 14, "name": "Glare"}])");
  // Records that the enum was found. Without it a catalogue lacking the enum would pass, because
  // the loop would compare nothing.
  bool bTypes = false;
  for (const nlohmann::json &je : j["enums"]) {
    if (je["name"] != "EffectMarkerType") continue;
    bTypes = true;
    EXPECT_EQ(je["values"], jTypes);
  }
  EXPECT_TRUE(bTypes) << j["enums"];

  const nlohmann::json jClass = CatalogueRow("CEffectMarker");
  ASSERT_FALSE(jClass.is_null());
  host_test::ExpectCatalogueShortcuts(jClass, aProperties, host_test::Colors::ByName);
  // JSON has no hexadecimal, so the ids are in decimal: 156417 is 0x26301. Components and
  // properties are numbered separately, and the same number also belongs to the first property.
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 156417, "file": "Models\\Editor\\Axis.mdl"},
    {"kind": 1, "id": 156418, "file": "Models\\Editor\\Vector.tex"},
    {"kind": 3, "id": 156419, "file": "Classes\\Effector.ecl"},
    {"kind": 3, "id": 156420, "file": "Classes\\BasicEffect.ecl"}])"));
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}])"));
}

// ---- the host

// A trigger fires, at the start, a marker of each kind of answer: a basic effect's marker is a line before
// the effect it spawns, a glare's a line of its own (without a controller it shows nothing, but it acted),
// one of type "None" and one that answers only activation no line; the activation is a line of the
// latter. The JSON has the same fields.
TEST_F(HostEffectMarker, EachMarkerIsALineAsItActsBeforeTheEffectsItSpawns) {
  CopyData();
  std::string strLevel = "vorlund-level 1\nworld \"Markers\"\n";
  // Writes a name and a type and leaves the rest at the defaults. That is why the effect of
  // "Blast" is expected to be a "Rocket", and why "Fader" has no model to work on.
  auto marker = [&](const char *strName, const char *strType) {
    strLevel += std::string("entity \"Classes\\EffectMarker.ecl\"\n  \"Name\" = \"") + strName + "\"\n  \"Effect type\" = \"" +
                strType + "\"\nend\n";
  };
  // The order fixes the ids in the expected lines: Blast is 1, Glow 2, Idle 3 and Fader 4.
  marker("Blast", "Basic effect");
  marker("Glow", "Glare");
  marker("Idle", "None");
  marker("Fader", "Appear or Disappear model");
  // "Fader" is targeted twice: target 04 gets the default event, to which its type does not
  // answer, and target 05 gets an activation. One line for it therefore shows that the activation
  // alone counted.
  strLevel += "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Go\"\n  \"Auto start\" = true\n"
              "  \"Target 01\" = @\"Blast\"\n  \"Target 02\" = @\"Glow\"\n  \"Target 03\" = @\"Idle\"\n"
              "  \"Target 04\" = @\"Fader\"\n  \"Target 05\" = @\"Fader\"\n  \"Event type Target 05\" = \"Activate event\"\nend\n";
  WriteLevel("Markers.lvl", strLevel);
  const std::string strRun = "run Levels/Markers.lvl --ticks 20 " + DataArg();
  const host_test::HostRun hr = Run(strRun);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  // All in the tick the trigger fired.
  const std::vector<std::string> astrFull = LinesWith(hr.hr_strOut, ": effect");
  // Four lines: the marker Blast, the effect it spawned, Glow and Fader. The filter matches marker
  // lines and effect lines alike.
  ASSERT_EQ(astrFull.size(), 4u) << hr.hr_strOut;
  // Everything up to and including the first colon and space, which holds the tick. Requiring the
  // other lines to begin with it shows that they belong to the same tick.
  const std::string strTick = astrFull[0].substr(0, astrFull[0].find(": ") + 2);
  std::vector<std::string> astrLines;
  for (const std::string &str : astrFull) {
    EXPECT_TRUE(str.starts_with(strTick)) << str;
    astrLines.push_back(str.substr(str.find(": ") + 2));
  }
  EXPECT_EQ(astrLines[0], "effect marker 1 CEffectMarker \"Blast\" \"Basic effect\"") << hr.hr_strOut;
  EXPECT_TRUE(astrLines[1].starts_with("effect ") && astrLines[1].ends_with(" \"Rocket\"")) << hr.hr_strOut;
  EXPECT_EQ(astrLines[2], "effect marker 2 CEffectMarker \"Glow\" \"Glare\"") << hr.hr_strOut;
  // The id goes from 2 to 4 because Idle, the third marker, has no line. Fader has one although it
  // was given no entity.
  EXPECT_EQ(astrLines[3], "effect marker 4 CEffectMarker \"Fader\" \"Appear or Disappear model\"") << hr.hr_strOut;

  const host_test::HostRun hrJson = Run(strRun + " --json");
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  std::vector<nlohmann::json> ajMarkers;
  // This filter takes marker lines and leaves out the effect's own, so three are expected where
  // the text had four: Blast, Glow and Fader.
  for (const std::string &str : LinesWith(hrJson.hr_strOut, "\"line\":\"effect marker\"")) ajMarkers.push_back(nlohmann::json::parse(str));
  ASSERT_EQ(ajMarkers.size(), 3u) << hrJson.hr_strOut;
  EXPECT_EQ(ajMarkers[1]["marker"]["id"], 2);
  EXPECT_EQ(ajMarkers[1]["marker"]["class"], "CEffectMarker");
  EXPECT_EQ(ajMarkers[1]["marker"]["name"], "Glow");
  EXPECT_EQ(ajMarkers[1]["type"], "Glare");
  EXPECT_EQ(ajMarkers[1]["tick"], ajMarkers[0]["tick"]);
  EXPECT_EQ(ajMarkers[2]["type"], "Appear or Disappear model");
}

}  // namespace
