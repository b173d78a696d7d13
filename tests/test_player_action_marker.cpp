// The player's action marker as a level gives it: the wait its start raises, the trigger it turns into
// the player's auto actions from here (and swallows from anyone else), its description, the marker it
// drops in the editor, and its row of the host's catalogue.
#include "HostCatalogue.h"
#include "PlayerHarness.h"
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using M = CPlayerActionMarker;

class PlayerActionMarkerTest : public PlayerTest {
protected:
  // The setup callback fills in the properties before the marker starts, so the start acts on
  // them. The wait test relies on this: it writes 0.04 here and reads 0.05 back from the returned
  // marker.
  template <class Setup> M *Marker(Setup &&setup) {
    return CreateStarted<M>("Classes\\PlayerActionMarker.ecl", CPlacement3D(FLOAT3D(2, 0, -6), ANGLE3D(30, 0, 0)), setup);
  }
  // Sends the trigger and then runs one tick, so the event has been dealt with by the time this
  // returns and callers can read the recorder straight away.
  void Trigger(M *pam, CEntity *penCaused) {
    ETrigger eTrigger;
    eTrigger.penCaused = penCaused;
    pam->SendEvent(eTrigger);
    Tick();
  }
};

// Empty, but a class of its own: GoogleTest wants every test of a suite to share one fixture
// class, and the catalogue test needs the host's fixture instead of the player's.
class HostPlayerActionMarker : public host_test::CatalogueHost {};

// Nothing shorter than a twentieth of a second: 0 and below become it, the rest stay.
TEST_F(PlayerActionMarkerTest, AWaitBelowATwentiethBecomesATwentieth) {
  const struct {
    FLOAT fGiven, fStarted;
  } aCases[] = {{0.0f, 0.05f}, {-2.0f, 0.05f}, {0.04f, 0.05f}, {0.05f, 0.05f}, {3.0f, 3.0f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fGiven);
    M *pam = Marker([&](M &m) { m.m_tmWait = c.fGiven; });
    ASSERT_NE(pam, nullptr);
    // Compared exactly, without tolerance: the limit has to be the same float as 0.05f, and a wait
    // already at it must come through unchanged.
    EXPECT_EQ(pam->m_tmWait, c.fStarted);
    EXPECT_EQ(pam->GetPhysicsFlags(), 0u);
    EXPECT_EQ(pam->GetCollisionFlags(), 0u);
  }
}

// A player's trigger sends that player EAutoAction from this marker, each time; a trigger of no player,
// or of nobody, is taken and goes no further.
TEST_F(PlayerActionMarkerTest, APlayersTriggerStartsItsAutoActionsHere) {
  Level(Floor());
  CPlayer *ppl = Join();
  M *pam = Marker([](M &m) { m.m_paaAction = PAA_WAIT; });
  Trigger(pam, ppl);
  Trigger(pam, ppl);
  // The count covers everything recorded for the player so far, so exactly two means that joining
  // added none and that the second trigger, sent while nothing was reset, was not dropped.
  EXPECT_EQ(EventsTo(ppl, EAutoAction::Code).size(), 2u);
  for (CEntity *penCaused : {(CEntity *)Named("Floor"), (CEntity *)nullptr}) {
    // The recorder still holds the two EAutoAction events from above, so counting starts at its
    // present size, taken anew for each causer.
    const size_t ctEvents = _pRecorder->rec_aeEvents.size();
    Trigger(pam, penCaused);
    size_t ctAuto = 0, ctUnhandled = 0;
    for (size_t i = ctEvents; i < _pRecorder->rec_aeEvents.size(); i++) {
      const CRecordedEvent &ev = _pRecorder->rec_aeEvents[i];
      // Receivers are not filtered here: an auto action sent to anyone would count.
      ctAuto += ev.slCode == EAutoAction::Code;
      ctUnhandled += ev.slReceiver == (SLONG)pam->en_ulID && !ev.bHandled;
    }
    EXPECT_EQ(ctAuto, 0u);
    EXPECT_EQ(ctUnhandled, 0u) << "the trigger is taken";
  }
}

TEST_F(PlayerActionMarkerTest, ItDescribesItselfByNameActionAndTarget) {
  M *pamNext = Marker([](M &m) { m.m_strName = "Next"; });
  // Needs pamNext to exist already, as the setup stores it as the target.
  M *pamDoor = Marker([&](M &m) {
    m.m_strName = "Door";
    m.m_paaAction = PAA_USEITEM;
    m.m_penTarget = pamNext;
  });
  EXPECT_EQ(pamDoor->GetDescription(), CTString("Door (UseItem)->Next"));
  // Only the property changes and the marker is not started again, so the description has to be
  // built from the current target on each call.
  pamDoor->m_penTarget = nullptr;
  EXPECT_EQ(pamDoor->GetDescription(), CTString("Door (UseItem)-><none>"));
  // Both are filled by DropsMarker: the class file of the marker to drop, and the property, by its
  // catalogue-style name and not its member name m_penTarget.
  CTFileName fnmClass;
  CTString strProperty;
  EXPECT_TRUE(pamDoor->DropsMarker(fnmClass, strProperty));
  EXPECT_EQ(fnmClass, CTFileName("Classes\\PlayerActionMarker.ecl"));
  EXPECT_EQ(strProperty, CTString("Target"));
}

TEST_F(HostPlayerActionMarker, TheCatalogueShowsItsPropertiesComponentsAndState) {
  host_test::HostRun hr = Run(std::string("classes ") + host_test::Quote(vl::names::PlayerActionMarker) + " --json");
  // Stops before parsing if the host failed, and shows its error text instead of a JSON exception.
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(j["name"], "CPlayerActionMarker");
  EXPECT_EQ(j["id"], 407);
  EXPECT_EQ(j["base"], "CMarker");
  // The IDs are the class id shifted up by eight bits plus a number from 1: 407 is 0x197, so the
  // first is 0x19701. The components below count the same way, 104193 being 0x19701 again. The
  // default of Wait is the declared 0.0, before a start raises it.
  const host_test::ClassProperty aProperties[] = {
      {.ulID = 0x19701, .strKind = "ENUM", .strName = "Action", .strMember = "m_paaAction", .strShortcut = "A",
       .strEnum = "PlayerAutoAction", .jDefault = {{"value", 1}, {"name", "Run"}}},
      {.ulID = 0x19702, .strKind = "FLOAT", .strName = "Wait", .strMember = "m_tmWait", .strShortcut = "W", .jDefault = 0.0},
      {.ulID = 0x19703, .strKind = "ENTITYPTR", .strName = "Door for item", .strMember = "m_penDoorController",
       .strShortcut = "D", .jDefault = nullptr},
      {.ulID = 0x19704, .strKind = "ENTITYPTR", .strName = "Trigger", .strMember = "m_penTrigger", .strShortcut = "G",
       .jDefault = nullptr},
      {.ulID = 0x19705, .strKind = "FLOAT", .strName = "Speed", .strMember = "m_fSpeed", .strShortcut = "S", .jDefault = 1.0},
      {.ulID = 0x19706, .strKind = "ENTITYPTR", .strName = "Item to pick", .strMember = "m_penItem", .strShortcut = "I",
       .jDefault = nullptr},
      {.ulID = 0x19707, .strKind = "INDEX", .strName = "Weapons to take/give", .strMember = "m_iWeapons", .jDefault = 0},
  };
  const nlohmann::json &jAll = j["properties"];
  // Three properties come ahead of the seven listed here, ten in all. The size is asserted first
  // because the next step skips three rows by iterator.
  ASSERT_EQ(jAll.size(), 3 + std::size(aProperties)) << jAll;
  // A fatal failure inside a helper only leaves that helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(
      host_test::ExpectClassProperties(nlohmann::json(jAll.begin() + 3, jAll.end()), aProperties, "CPlayerActionMarker"));
  const nlohmann::json jClass = CatalogueRow("CPlayerActionMarker");
  ASSERT_FALSE(jClass.is_null());
  host_test::ExpectCatalogueShortcuts(jClass, aProperties, host_test::Colors::ByName);
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 104193, "file": "Models\\Editor\\PlayerActionMarker.mdl"},
    {"kind": 1, "id": 104194, "file": "Models\\Editor\\PlayerActionMarker.tex"}])"));
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}])"));
  // The actions by their editor names, which levels give them by.
  const char *astrActions[] = {"Run", "Wait", "UseItem", "StoreWeapon", "DrawWeapon", "LookAround", "RunAndStop",
                               "RecordStats", "EndOfGame", "ShowStats", "Appearing", "WaitForever", "Teleport",
                               "PickItem", "FallDown", "FallToAbyss", "ReleasePlayer", "StartComputer",
                               "TravelingInBeam", "LogoFireMinigun", "StartCredits", "StartIntroScroll",
                               "StopScroller", "NoGravity", "TurnOnGravity", "RK Logo Fire", "RK Logo draw weapon",
                               "StopAndWait", "Take Weapons", "Give Weapons"};
  nlohmann::json jValues = nlohmann::json::array();
  // The value comes from the position, so the order of the names matters: "Run" at index 0 gets 1,
  // the default of Action above, and "Give Weapons" at index 29 gets 30. A name put in the middle
  // would shift all those after it.
  for (size_t i = 0; i < std::size(astrActions); i++) jValues.push_back({{"value", i + 1}, {"name", astrActions[i]}});
  EXPECT_EQ(j["enums"], nlohmann::json::array({{{"name", "PlayerAutoAction"}, {"values", jValues}}}));
}

}  // namespace
