// The devil marker as a level meets it: triggered, it relays its action's command to the boss it names,
// or nothing; it names itself after its action and describes its link; and the catalogue's row.
#include "EnemyHarness.h"
#include "HostCatalogue.h"
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/Enemies/Bosses/DevilMarker.h>

namespace {

// The helpers build one boss and any markers a test needs, then judge a relay from the events the
// harness records. No test ticks between sending a trigger and reading its outcome, so the relay
// has to be complete when SendEvent returns.
class DevilMarkerTest : public EnemyTest {
protected:
  // A boss on its city walk, at the origin.
  CDevil *Devil() {
    CDevil *pen = CreateStarted<CDevil>("Classes\\Devil.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                                        [](CDevil &) {});
    // The boss gets two ticks before its trigger, and none follow here, so a test begins right
    // after that trigger was handled.
    Ticks(2);
    pen->SendEvent(ETrigger());
    return pen;
  }
  // The default place and the heading of 45 differ from the boss's origin and heading 0, so a
  // placement taken from the marker can be told from the boss's own.
  CDevilMarker *Marker(DevilActionType dat, CEntity *penDevil, const FLOAT3D &vPos = FLOAT3D(40, 2, -30),
                       const char *strName = "Marker") {
    return CreateStarted<CDevilMarker>("Classes\\DevilMarker.ecl", CPlacement3D(vPos, ANGLE3D(45, 0, 0)),
                                       [&](CDevilMarker &en) {
                                         // These fields are set before the marker starts, since
                                         // its start replaces the name given here. A target
                                         // assigned later still counts, as it is read when the
                                         // marker is triggered.
                                         en.m_datAction = dat;
                                         en.m_penDevil = penDevil;
                                         en.m_strName = strName;
                                       });
  }
  // Whether the marker took its trigger, and how many commands the boss got from a mark on.
  BOOL Trigger(CDevilMarker *pen) {
    pen->SendEvent(ETrigger());
    // The event just sent is the newest one recorded, so back() has an element and gives this
    // trigger's result even when the marker was triggered before.
    return EventsTo(pen, ETrigger::Code).back().bHandled;
  }
  // Take the mark before the trigger. Only EDevilCommand events addressed to the boss count, so
  // the ETrigger that set it walking never does.
  INDEX CommandsSince(size_t iMark, const CEntity *penDevil) const {
    return (INDEX)EventsFrom(iMark, penDevil, EDevilCommand::Code).size();
  }
};

// Without a boss to tell nothing is sent and the trigger stays unhandled.
TEST_F(DevilMarkerTest, WithoutADevilATriggerIsUnhandled) {
  CDevil *penDevil = Devil();
  CDevilMarker *pen = Marker(DAT_GRAB_LOWER_WEAPONS, nullptr);
  const size_t iMark = EventMark();
  EXPECT_FALSE(Trigger(pen));
  EXPECT_EQ(CommandsSince(iMark, penDevil), 0);
  // A relayed grab would have left DAP_LOW_POWER_ATTACK here, so the unchanged value shows that
  // the boss in the level was not reached.
  EXPECT_EQ(penDevil->m_dapAttackPower, DAP_PLAYER_HUNT);
}

// The boss is named but m_penTarget is left unset: this action needs both, because the target is
// what it hands over.
TEST_F(DevilMarkerTest, ANextActionWithoutATargetSendsNothing) {
  CDevil *penDevil = Devil();
  CDevilMarker *pen = Marker(DAT_NEXT_ACTION, penDevil);
  const size_t iMark = EventMark();
  EXPECT_FALSE(Trigger(pen));
  EXPECT_EQ(CommandsSince(iMark, penDevil), 0);
}

// The actions of the route only matter to the boss walking it: a trigger relays none of them.
TEST_F(DevilMarkerTest, TheRoutesActionsAreSilent) {
  CDevil *penDevil = Devil();
  // These 14 actions and the seven that relay make up the 21 values the catalogue test lists. A
  // new action belongs in one of the two groups.
  for (DevilActionType dat : {DAT_NONE, DAT_WALK, DAT_RISE, DAT_ROAR, DAT_PUNCH_LEFT, DAT_PUNCH_RIGHT, DAT_HIT_GROUND,
                              DAT_JUMP, DAT_WAIT, DAT_STOP_DESTROYING, DAT_SMASH_LEFT, DAT_SMASH_RIGHT, DAT_PUNCH,
                              DAT_SMASH}) {
    SCOPED_TRACE(dat);
    CDevilMarker *pen = Marker(dat, penDevil);
    // The boss is shared by all passes, so each pass takes a new mark and counts only its own
    // marker.
    const size_t iMark = EventMark();
    EXPECT_FALSE(Trigger(pen));
    EXPECT_EQ(CommandsSince(iMark, penDevil), 0);
  }
}

// Each relaying action reaches the boss as its command, with what the command carries.
TEST_F(DevilMarkerTest, EachRelayingActionReachesTheBossAsItsCommand) {
  // One boss takes all the commands in turn, so each step starts from the state the one before
  // left; reordering them can change what is expected.
  CDevil *penDevil = Devil();
  CDevilMarker *penNext = Marker(DAT_WALK, nullptr, FLOAT3D(0, 0, -100));

  CDevilMarker *pen = Marker(DAT_NEXT_ACTION, penDevil);
  pen->m_penTarget = penNext;
  EXPECT_TRUE(Trigger(pen));
  // The boss receives the marker's target, not the marker that was triggered.
  EXPECT_EQ(penDevil->m_penAction, penNext);

  // Set by hand, so the expected 70 does not rest on the boss's default radius.
  penDevil->m_fAttackRadius = 90;
  EXPECT_TRUE(Trigger(Marker(DAT_DECREASE_ATTACK_RADIUS, penDevil)));
  EXPECT_FLOAT_EQ(penDevil->m_fAttackRadius, 70);

  EXPECT_TRUE(Trigger(Marker(DAT_STOP_MOVING, penDevil)));
  EXPECT_FLOAT_EQ(penDevil->m_fAttackRadius, 0);
  // The boss's own place at the origin, not the marker's (40, 2, -30).
  EXPECT_EQ(penDevil->m_vStartPosition, FLOAT3D(0, 0, 0));

  EXPECT_TRUE(Trigger(Marker(DAT_GRAB_LOWER_WEAPONS, penDevil)));
  EXPECT_EQ(penDevil->m_dapAttackPower, DAP_LOW_POWER_ATTACK);
  EXPECT_EQ(penDevil->m_dsDevilState, DS_ENEMY);

  for (DevilActionType dat : {DAT_JUMP_INTO_PYRAMID, DAT_TELEPORT_INTO_PYRAMID}) {
    SCOPED_TRACE(dat);
    // Cleared on each pass: the first leaves (7, 8, 9) behind, which would let the second succeed
    // without a command.
    penDevil->m_plPyramidEntry = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
    EXPECT_TRUE(Trigger(Marker(dat, penDevil, FLOAT3D(7, 8, 9))));
    EXPECT_EQ(penDevil->m_plPyramidEntry.pl_PositionVector, FLOAT3D(7, 8, 9));
    EXPECT_FLOAT_EQ(penDevil->m_plPyramidEntry.pl_OrientationAngle(1), 45);
    EXPECT_EQ(penDevil->m_dsDevilState, DS_JUMPING_INTO_PYRAMID);
    // The entry takes no command until it is over.
    EXPECT_GT(TicksUntil([&] { return penDevil->m_dsDevilState == DS_PYRAMID_FIGHT; }, 400), 0);
  }
}

// The attack radius sends its own position and radius on every trigger, the same both times.
TEST_F(DevilMarkerTest, TheAttackRadiusSendsTheSameValuesEachTime) {
  CDevil *penDevil = Devil();
  CDevilMarker *pen = Marker(DAT_FORCE_ATTACK_RADIUS, penDevil, FLOAT3D(15, 0, 25));
  pen->m_fAttackRadius = 250;
  const size_t iMark = EventMark();
  for (INDEX i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    // Both values are spoiled before each trigger. Otherwise the 250 and (15, 0, 25) left by the
    // first round would hide a second trigger that sent nothing or something else.
    penDevil->m_fAttackRadius = 1;
    penDevil->m_vStartPosition = FLOAT3D(0, 0, 0);
    EXPECT_TRUE(Trigger(pen));
    EXPECT_FLOAT_EQ(penDevil->m_fAttackRadius, 250);
    EXPECT_EQ(penDevil->m_vStartPosition, FLOAT3D(15, 0, 25));
  }
  EXPECT_EQ(CommandsSince(iMark, penDevil), 2);
  // Other events than its trigger it leaves alone.
  pen->SendEvent(EStart());
  EXPECT_FALSE(EventsTo(pen, EStart::Code).back().bHandled);
}

// Started, it takes its action's name over the one it was given; its description follows the name
// with the action and its link.
TEST_F(DevilMarkerTest, ItIsNamedAfterItsActionAndDescribesItsLink) {
  CDevilMarker *penNext = Marker(DAT_PUNCH, nullptr, FLOAT3D(0, 0, 0), "Typed");
  EXPECT_EQ(penNext->GetName(), "Punch");
  EXPECT_EQ(penNext->GetDescription(), "Punch (Punch)-><none>");
  CDevilMarker *pen = Marker(DAT_WALK, nullptr, FLOAT3D(0, 0, 0), "Typed");
  pen->m_penTarget = penNext;
  EXPECT_EQ(pen->GetName(), "Walk");
  EXPECT_EQ(pen->GetDescription(), "Walk (Walk)->Punch");
  // A changed action renames it at its next start.
  pen->m_datAction = DAT_WAIT;
  // Calling Initialize again stands in for a restart.
  pen->Initialize();
  EXPECT_EQ(pen->GetName(), "Wait");
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetCollisionFlags(), 0u);
  CTString strProperty;
  CTFileName fnmClass;
  // Both calls answer through their arguments: the route runs through the property "Target", and
  // the class to drop is the marker's own.
  EXPECT_TRUE(pen->MovesByTargetedRoute(strProperty));
  EXPECT_EQ(strProperty, "Target");
  EXPECT_TRUE(pen->DropsMarker(fnmClass, strProperty));
  EXPECT_EQ(fnmClass, "Classes\\DevilMarker.ecl");
}

// ---- the catalogue

class HostDevilMarker : public host_test::CatalogueHost {};

TEST_F(HostDevilMarker, TheCatalogueShowsItsTablesFieldByField) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::DevilMarker) + " --json");
  // Stops here on a failed run, whose output could not be parsed as JSON.
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CDevilMarker");
  EXPECT_EQ(j["id"], 338);
  EXPECT_EQ(j["base"], "CMarker");
  EXPECT_EQ(j["thumbnail"], "Thumbnails\\EnemyMarker.tbn");
  using host_test::ClassProperty;
  // The order must match the catalogue's. The ids are written out because they are not
  // consecutive: 0x15202 and 0x15203 are absent.
  const ClassProperty aProperties[] = {
    {.ulID = 0x15201, .strKind = "ENUM", .strName = "Action", .strMember = "m_datAction", .strShortcut = "A",
     .strEnum = "DevilActionType", .jDefault = {{"name", "None"}, {"value", 0}}},
    {.ulID = 0x15204, .strKind = "INDEX", .strName = "Wait idles", .strMember = "m_iWaitIdles", .strShortcut = "W",
     .jDefault = 2},
    {.ulID = 0x15205, .strKind = "ENTITYPTR", .strName = "Devil", .strMember = "m_penDevil", .strShortcut = "D",
     .jDefault = nullptr},
    {.ulID = 0x15206, .strKind = "ENTITYPTR", .strName = "Trigger", .strMember = "m_penTrigger", .strShortcut = "G",
     .jDefault = nullptr},
    {.ulID = 0x15207, .strKind = "ENTITYPTR", .strName = "Destroy target 1", .strMember = "m_penDestroyTarget1",
     .strShortcut = "E", .jDefault = nullptr},
    {.ulID = 0x15208, .strKind = "ENTITYPTR", .strName = "Destroy target 2", .strMember = "m_penDestroyTarget2",
     .strShortcut = "R", .jDefault = nullptr},
    {.ulID = 0x15209, .strKind = "RANGE", .strName = "Attack radius", .strMember = "m_fAttackRadius", .strShortcut = "S",
     .jDefault = 100.0},
  };
  const nlohmann::json &jAll = j["properties"];
  // Keeps the unsigned subtraction below from wrapping round when there are fewer properties than
  // expected.
  ASSERT_GE(jAll.size(), std::size(aProperties));
  // The class's own properties come last, after the inherited ones: with 12 in all and 7 own, the
  // own ones start at index 5.
  const size_t iOwn = jAll.size() - std::size(aProperties);
  // A fatal failure inside a helper only leaves that helper; the wrapper makes it end this test
  // too.
  ASSERT_NO_FATAL_FAILURE(host_test::ExpectClassProperties(nlohmann::json(jAll.begin() + (long)iOwn, jAll.end()),
                                                           aProperties, "CDevilMarker"));
  const nlohmann::json jCatalogue = Catalogue();
  const nlohmann::json jClass = RowOf(jCatalogue, "CDevilMarker");
  ASSERT_FALSE(jClass.is_null());
  // The same tail is cut from the full catalogue's row, then wrapped in an object again because
  // the shortcut check looks under "properties".
  const nlohmann::json jOwn(jClass["properties"].end() - (long)std::size(aProperties), jClass["properties"].end());
  host_test::ExpectCatalogueShortcuts(nlohmann::json{{"properties", jOwn}}, aProperties, host_test::Colors::ByName);
  const host_test::ComponentRow aComponents[] = {
    {0x01, 2, "Models\\Editor\\EnemyMarker.mdl"},
    {0x02, 1, "Models\\Editor\\DevilMarker.tex"},
  };
  host_test::ExpectComponents(jClass, 338, aComponents);
  host_test::ExpectStates(jClass, {1}, {});
  // Stays null if no enum has the name, so the comparison at the end fails instead of passing
  // unnoticed.
  nlohmann::json jValues;
  for (const nlohmann::json &jEnum : jCatalogue["enums"]) {
    if (jEnum["name"] == "DevilActionType") jValues = jEnum["values"];
  }
  // The position in this list is the expected value: "None" is 0, "Next action" 10 and "Decrease
  // attack radius" 20. A name inserted in the middle would shift all those after it.
  const char *astrNames[] = {"None", "Walk", "Rise", "Roar", "Punch left - obsolete", "Punch right - obsolete",
                             "Hit ground", "Jump", "Wait", "Stop destroying", "Next action", "Grab lower weapons",
                             "Stop moving", "Jump into pyramid", "Smash left - obsolete", "Smash right - obsolete",
                             "Punch", "Smash", "Force attack radius", "Teleport into pyramid",
                             "Decrease attack radius"};
  nlohmann::json jExpected = nlohmann::json::array();
  for (size_t i = 0; i < std::size(astrNames); i++) jExpected.push_back({{"value", i}, {"name", astrNames[i]}});
  EXPECT_EQ(jValues, jExpected);
}

}  // namespace
