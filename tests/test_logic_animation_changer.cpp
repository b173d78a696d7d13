// Animation changers and hubs, placed by level text and driven by events and ticks: what reaches the
// lights and the model holders (a stand-in that prints every change it gets) and when.
#include "Harness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Logic/AnimationChanger.h>
#include <Vorlund/Logic/AnimationHub.h>
#include <string>
#include <vector>

namespace {

// The bytes run red, green, blue, alpha from the top, so a level's 0xFF0000FF compares equal to
// C_RED. The alpha byte is FF in all four.
constexpr COLOR C_RED = 0xFF0000FF, C_GREEN = 0x00FF00FF, C_BLUE = 0x0000FFFF, C_WHITE = 0xFFFFFFFF;

// Each test writes a small level as text, sends an event to an entity it finds by name, runs some
// ticks and then reads _pRecorder. Two views of the same change are at hand: the line a model
// holder printed gives the values that arrived, and the recorded event gives the tick of its
// arrival. Lights print nothing here, so their own fields are read instead.
class LogicAnimationChanger : public EngineTest {
protected:
  // The assets must be registered before a level is parsed, since the level text names them by
  // path. A position in ad_aAnims is the animation's number: in Flicker.ani 0 is "Steady" and 1 is
  // "Blink", which the tests' light animation numbers refer to.
  void SetUp() override {
    EngineTest::SetUp();
    CAnimData ad;
    ad.ad_aAnims = {CAnimInfo("Steady", 1.0f, 1, {C_WHITE}), CAnimInfo("Blink", 0.4f, 4, {C_RED, C_GREEN, C_BLUE, C_WHITE})};
    _pAssets->RegisterAnimation(CTFileName("Animations\\Flicker.ani"), ad);
    CModelData md;
    md.ad_aAnims = {CAnimInfo("Shut", 1.0f, 1), CAnimInfo("Open", 0.5f, 5)};
    _pAssets->RegisterModel("Models\\Test\\Chest.mdl", md);
  }
  // Puts the header line before the entities, so the text passed in holds nothing but whole
  // blocks, each closed by "end" and a newline.
  void Level(const std::string &strEntities) {
    ParseLevel_t(*m_pwo, "vorlund-level 1\n" + strEntities, "Levels\\Anim.lvl");
  }
  CEntity *Named(const char *strName) { return m_pwo->EntityWithName(strName); }
  // What the model stand-in of that name printed, in order.
  std::vector<std::string> Changes(const char *strName) const {
    std::vector<std::string> astr;
    const std::string strPrefix = std::string(strName) + ": ";
    // The record is read from its start on every call, so the result holds the changes since the
    // last _pRecorder->Clear(), not since the last call.
    for (const CTString &str : _pRecorder->rec_astrConsole) {
      std::string strLine = str.c_str();
      // Searching backwards from position 0 can match nowhere but at the start of the line. The
      // colon in the prefix keeps "A" from also taking the lines of a name that begins with A.
      if (strLine.rfind(strPrefix, 0) != 0) continue;
      // From "A: model 1/0 ...\n" this leaves "model 1/0 ...". The prefix ends in a space, so
      // dropping the newline never shortens the prefix itself.
      if (!strLine.empty() && strLine.back() == '\n') strLine.pop_back();
      astr.push_back(strLine.substr(strPrefix.size()));
    }
    return astr;
  }
  // The ticks in which the entity got an EChangeAnim.
  std::vector<INDEX> ChangeTicks(const char *strName) const {
    std::vector<INDEX> ai;
    // An event is recorded whether or not its receiver handled it, so a tick in this list proves
    // arrival, not effect. What took effect is seen in Changes or in bHandled.
    for (const CRecordedEvent &ev : EventsTo(m_pwo->EntityWithName(strName), EChangeAnim::Code)) ai.push_back(ev.iTick);
    return ai;
  }
  // Sets the model animation and leaves the rest at the event's own defaults, which print as 0/0
  // and colours FFFFFFFF. These differ from the changer's defaults, 00007F00 and 7F7F7F00.
  static EChangeAnim Change(INDEX iModelAnim) {
    EChangeAnim e;
    e.iModelAnim = iModelAnim;
    return e;
  }
  // The block ends in a newline so that several can be joined with +. The name goes in unescaped,
  // so it must hold no quote or backslash.
  static std::string Model(const char *strName) {
    return std::string("entity \"Classes\\TestAnimModelHolder.ecl\"\n  \"Name\" = \"") + strName + "\"\nend\n";
  }
};

// The ambient animation starts at 1, so that a change to 0 can be seen. With its animations the
// lamp also stands for the lights whose colour a change leaves alone.
const char *const strFlickeringLamp = R"(entity "Classes\Light.ecl"
  "Name" = "Lamp"
  "Color" = 0xFF0000FF
  "Light animation file" = "Animations\Flicker.ani"
  "Ambient light animation file" = "Animations\Flicker.ani"
  "Ambient light animation" = 1
end
)";

// Without animation files this light takes the colours of a change. Being directional, it has an
// ambient colour to check as well.
const char *const strPlainLamp = R"(entity "Classes\Light.ecl"
  "Name" = "Plain"
  "Type" = "Directional light"
end
)";

// ---- the changer

// Each property goes to its own field; the defaults are the property table's, not the event's.
TEST_F(LogicAnimationChanger, ChangerSendsItsPropertiesAsTheFieldsOfTheChange) {
  // The four animation numbers all differ, as do the two colours, so a value sent in the wrong
  // field shows in the printed line. "Plain" sets nothing but its target and so shows the
  // defaults.
  Level(Model("Crate") + Model("Box") + R"(entity "Classes\AnimationChanger.ecl"
  "Name" = "Set"
  "Target" = @"Crate"
  "Model Animation" = 3
  "Model Looping" = true
  "Texture Animation" = 4
  "Texture Looping" = false
  "Diffuse Light Animation" = 5
  "Diffuse Light Looping" = false
  "Ambient Light Animation" = 6
  "Ambient Light Looping" = true
  "Ambient Light Color" = 0x11223344
  "Diffuse Light Color" = 0x55667788
end
entity "Classes\AnimationChanger.ecl"
  "Name" = "Plain"
  "Target" = @"Box"
end
)");
  // Each pair reads animation/looping, so "model 3/1" is animation 3, looped. The ambient colour
  // is printed before the diffuse one.
  const struct {
    const char *strChanger, *strModel, *strChange;
  } aCases[] = {
      {"Set", "Crate", "model 3/1 texture 4/0 light 5/0 ambient 6/1 colours 11223344 55667788"},
      {"Plain", "Box", "model 0/0 texture 0/0 light 0/0 ambient 0/0 colours 00007F00 7F7F7F00"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strChanger);
    Named(c.strChanger)->SendEvent(EStart());
    m_pwo->RunTicks(1);
    EXPECT_EQ(Changes(c.strModel), std::vector<std::string>{c.strChange});
  }
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

// A trigger is not a start; every start sends the values again.
TEST_F(LogicAnimationChanger, ChangerSendsOnEveryStartAndNeverOnATrigger) {
  Level(Model("Crate") + R"(entity "Classes\AnimationChanger.ecl"
  "Name" = "Set"
  "Target" = @"Crate"
  "Model Animation" = 2
end
)");
  CEntity *penChanger = Named("Set");
  penChanger->SendEvent(ETrigger());
  m_pwo->RunTicks(5);
  EXPECT_TRUE(Changes("Crate").empty());
  penChanger->SendEvent(EStart());
  // The tick between the two starts keeps them apart, so the second is a start of its own with the
  // same values, and it must still be sent.
  m_pwo->RunTicks(1);
  penChanger->SendEvent(EStart());
  m_pwo->RunTicks(1);
  EXPECT_EQ(Changes("Crate").size(), 2u);
  EXPECT_EQ(ChangeTicks("Crate").size(), 2u);
}

TEST_F(LogicAnimationChanger, ChangerMakesALightLoopItsAmbientAnimation) {
  Level(std::string(strFlickeringLamp) + R"(entity "Classes\AnimationChanger.ecl"
  "Name" = "Set"
  "Target" = @"Lamp"
  "Diffuse Light Animation" = 1
  "Ambient Light Animation" = 0
  "Ambient Light Looping" = true
  "Diffuse Light Color" = 0x0000FFFF
end
)");
  auto *penLamp = static_cast<CLight *>(Named("Lamp"));
  Named("Set")->SendEvent(EStart());
  m_pwo->RunTicks(1);
  // The property and the animation object are checked separately, because the change has to reach
  // both: the number kept in the light and the animation it plays.
  EXPECT_EQ(penLamp->m_iLightAnimation, 1);
  EXPECT_EQ(penLamp->m_aoLightAnimation.GetAnim(), 1);
  EXPECT_EQ(penLamp->m_aoLightAnimation.ao_ulFlags & AOF_LOOPING, 0u);
  EXPECT_EQ(penLamp->m_iAmbientLightAnimation, 0);
  EXPECT_EQ(penLamp->m_aoAmbientLightAnimation.GetAnim(), 0);
  EXPECT_NE(penLamp->m_aoAmbientLightAnimation.ao_ulFlags & AOF_LOOPING, 0u);
  // An animated light keeps its colour.
  EXPECT_EQ(penLamp->m_colColor, C_RED);
}

// Only what handles the change is kept as a target; without one the changer does nothing at all.
TEST_F(LogicAnimationChanger, ChangerDropsATargetOfAnotherClassWithAWarning) {
  Level(Model("Crate") + strPlainLamp + R"(entity "Classes\Marker.ecl"
  "Name" = "Post"
end
entity "Classes\AnimationHub.ecl"
  "Name" = "Hub"
end
entity "Classes\AnimationChanger.ecl"
  "Name" = "ToPost"
  "Target" = @"Post"
end
entity "Classes\AnimationChanger.ecl"
  "Name" = "ToCrate"
  "Target" = @"Crate"
end
entity "Classes\AnimationChanger.ecl"
  "Name" = "ToLamp"
  "Target" = @"Plain"
end
entity "Classes\AnimationChanger.ecl"
  "Name" = "ToHub"
  "Target" = @"Hub"
end
entity "Classes\AnimationChanger.ecl"
  "Name" = "Loose"
end
)");
  // Five changers give one warning: "ToPost" has a target of the wrong class, while "Loose" has no
  // target at all, which is allowed. The warning comes as the level is parsed, before any tick.
  EXPECT_EQ(_pRecorder->rec_astrWarnings,
            std::vector<CTString>{CTString("Target must be Movable Model AnimationHub ModelHolder2 or Light!")});
  const struct {
    const char *strChanger, *strDescription;
    BOOL bKept;
  } aCases[] = {
      {"ToPost", "-><none>", FALSE}, {"ToCrate", "->Crate", TRUE}, {"ToLamp", "->Plain", TRUE},
      {"ToHub", "->Hub", TRUE},      {"Loose", "-><none>", FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strChanger);
    CEntity *pen = Named(c.strChanger);
    EXPECT_EQ(pen->GetTarget() != nullptr, c.bKept);
    EXPECT_EQ(pen->GetDescription(), c.strDescription);
  }
  Named("ToPost")->SendEvent(EStart());
  Named("Loose")->SendEvent(EStart());
  m_pwo->RunTicks(2);
  // The whole record is searched, not just the events to "Post", so a change sent to any other
  // entity would be found too.
  for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) EXPECT_NE(ev.slCode, EChangeAnim::Code);
}

// The editor's lists come from the target, through a hub from its first target.
TEST_F(LogicAnimationChanger, ChangerListsTheAnimationsOfItsTarget) {
  Level(std::string(strFlickeringLamp) + R"(entity "Classes\TestAnimModelHolder.ecl"
  "Name" = "Chest"
  "Model" = "Models\Test\Chest.mdl"
end
entity "Classes\AnimationHub.ecl"
  "Name" = "Hub"
  "Target0" = @"Lamp"
end
entity "Classes\AnimationHub.ecl"
  "Name" = "Empty hub"
end
entity "Classes\AnimationChanger.ecl"
  "Name" = "ToLamp"
  "Target" = @"Lamp"
end
entity "Classes\AnimationChanger.ecl"
  "Name" = "ToHub"
  "Target" = @"Hub"
end
entity "Classes\AnimationChanger.ecl"
  "Name" = "ToEmptyHub"
  "Target" = @"Empty hub"
end
entity "Classes\AnimationChanger.ecl"
  "Name" = "ToChest"
  "Target" = @"Chest"
end
)");
  auto *penLamp = static_cast<CLight *>(Named("Lamp"));
  CAnimData *padLight = penLamp->m_aoLightAnimation.GetData();
  CAnimData *padAmbient = penLamp->m_aoAmbientLightAnimation.GetData();
  // Some rows below expect null, so the data must be known to exist first; otherwise a lamp
  // without data would pass as if its list had been found.
  ASSERT_NE(padLight, nullptr);
  CAnimData *padChest = Named("Chest")->GetModelObject()->GetData();
  ASSERT_NE(padChest, nullptr);
  // GetAnimData is asked by the offset of a property within the changer, so the offset chooses
  // which kind of list comes back. A kind the target lacks gives null, such as model animations
  // for a lamp.
  const SLONG slModel = offsetof(CAnimationChanger, m_iModelAnim);
  const SLONG slLight = offsetof(CAnimationChanger, m_iLightAnim);
  const SLONG slAmbient = offsetof(CAnimationChanger, m_iAmbientLightAnim);
  const struct {
    const char *strChanger;
    SLONG slOffset;
    CAnimData *pad;
  } aCases[] = {
      {"ToLamp", slLight, padLight},   {"ToLamp", slAmbient, padAmbient}, {"ToLamp", slModel, nullptr},
      {"ToHub", slLight, padLight},    {"ToHub", slAmbient, padAmbient},  {"ToEmptyHub", slLight, nullptr},
      {"ToChest", slModel, padChest},  {"ToChest", slAmbient, nullptr},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strChanger) + " " + std::to_string(c.slOffset));
    EXPECT_EQ(Named(c.strChanger)->GetAnimData(c.slOffset), c.pad);
  }
}

// ---- the hub

TEST_F(LogicAnimationChanger, HubServesItsTargetsInOrderUpToTheFirstEmptyOne) {
  // Target2 is left out on purpose: the hub stops at that gap, so "D" in Target3 gets nothing
  // although it is a valid target.
  Level(Model("A") + Model("B") + Model("D") + R"(entity "Classes\AnimationHub.ecl"
  "Name" = "Hub"
  "Target0" = @"A"
  "Target1" = @"B"
  "Target3" = @"D"
end
)");
  EXPECT_EQ(Named("Hub")->GetDescription(), "->A...");
  EChangeAnim e;
  e.iModelAnim = 1;
  e.bModelLoop = TRUE;
  e.iTextureAnim = 2;
  e.iLightAnim = 3;
  e.bLightLoop = TRUE;
  e.iAmbientLightAnim = 4;
  e.bAmbientLightLoop = TRUE;
  e.colAmbient = 0x01020304;
  e.colDiffuse = 0x05060708;
  Named("Hub")->SendEvent(e);
  m_pwo->RunTicks(3);
  // The hub keeps no ambient animation: it goes on as animation 0, played once.
  const std::vector<std::string> astrForwarded{"model 1/1 texture 2/0 light 3/1 ambient 0/0 colours 01020304 05060708"};
  EXPECT_EQ(Changes("A"), astrForwarded);
  EXPECT_EQ(Changes("B"), astrForwarded);
  EXPECT_TRUE(Changes("D").empty());
  const std::vector<CRecordedEvent> &aev = _pRecorder->rec_aeEvents;
  // Without delays both targets can be served in the same tick, so the order is taken from
  // positions in the record, not from tick numbers.
  auto itA = std::find_if(aev.begin(), aev.end(), [&](const CRecordedEvent &ev) { return ev.slReceiver == (SLONG)Named("A")->en_ulID; });
  auto itB = std::find_if(aev.begin(), aev.end(), [&](const CRecordedEvent &ev) { return ev.slReceiver == (SLONG)Named("B")->en_ulID; });
  EXPECT_LT(itA - aev.begin(), itB - aev.begin());
}

// Each target waits 'Delay each' plus its own delay after the one before; a sum of 0 or less waits not.
TEST_F(LogicAnimationChanger, HubWaitsEachTargetsDelayAfterTheOneBefore) {
  const struct {
    const char *strCase;
    const char *strDelays;
    // A second is 20 ticks. With 1 s each the waits add up to 20, 40 and 60. With -1 and a
    // "Delay2" of 0.5 the sum is -0.5 s, so C does not wait. With "Delay1" alone B comes 10 ticks
    // in, and C follows in the same tick.
    std::vector<INDEX> aiAfter;  // ticks from the hub's change to A, B and C
  } aCases[] = {
      {"one second each", "\"Delay each\" = 1\n", {20, 40, 60}},
      {"a negative each outweighs one delay", "\"Delay each\" = -1\n\"Delay2\" = 0.5\n", {0, 0, 0}},
      {"only the second waits", "\"Delay1\" = 0.5\n", {0, 10, 10}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // The cases reuse the same names, so the world and the record both start afresh; changes left
    // from the case before would break the counts of one.
    NewWorld();
    _pRecorder->Clear();
    Level(Model("A") + Model("B") + Model("C") + "entity \"Classes\\AnimationHub.ecl\"\n\"Name\" = \"Hub\"\n" + c.strDelays +
          "\"Target0\" = @\"A\"\n\"Target1\" = @\"B\"\n\"Target2\" = @\"C\"\nend\n");
    m_pwo->RunTicks(1);
    Named("Hub")->SendEvent(Change(1));
    m_pwo->RunTicks(80);
    const std::vector<CRecordedEvent> aevHub = EventsTo(Named("Hub"), EChangeAnim::Code);
    ASSERT_EQ(aevHub.size(), 1u);
    std::vector<INDEX> aiAfter;
    for (const char *str : {"A", "B", "C"}) {
      const std::vector<INDEX> ai = ChangeTicks(str);
      ASSERT_EQ(ai.size(), 1u) << str;
      // Counted from the tick the hub received its change, so the tick run beforehand does not
      // enter the result.
      aiAfter.push_back(ai[0] - aevHub[0].iTick);
    }
    EXPECT_EQ(aiAfter, c.aiAfter);
  }
}

// A change that reaches the hub during its delays is lost; one after the round starts again at Target0.
TEST_F(LogicAnimationChanger, HubLosesAChangeDuringItsDelaysAndTakesOneAfterwards) {
  Level(Model("A") + Model("B") + R"(entity "Classes\AnimationHub.ecl"
  "Name" = "Hub"
  "Delay each" = 1
  "Target0" = @"A"
  "Target1" = @"B"
end
)");
  CEntity *penHub = Named("Hub");
  penHub->SendEvent(Change(1));
  // The round takes 40 ticks, A at 20 and B at 40. The second change, sent after 10, falls in the
  // wait for A; the third, sent after 60, finds the round over.
  m_pwo->RunTicks(10);
  penHub->SendEvent(Change(2));
  m_pwo->RunTicks(50);
  penHub->SendEvent(Change(3));
  m_pwo->RunTicks(60);
  const std::vector<CRecordedEvent> aevHub = EventsTo(penHub, EChangeAnim::Code);
  ASSERT_EQ(aevHub.size(), 3u);
  EXPECT_TRUE(aevHub[0].bHandled);
  EXPECT_FALSE(aevHub[1].bHandled);
  EXPECT_TRUE(aevHub[2].bHandled);
  const std::vector<std::string> astrAB{"model 1/0 texture 0/0 light 0/0 ambient 0/0 colours FFFFFFFF FFFFFFFF",
                                        "model 3/0 texture 0/0 light 0/0 ambient 0/0 colours FFFFFFFF FFFFFFFF"};
  EXPECT_EQ(Changes("A"), astrAB);
  EXPECT_EQ(Changes("B"), astrAB);
  // The new round waits the full second before A again, so nothing of the lost change shortens it.
  EXPECT_EQ(ChangeTicks("A")[1] - aevHub[2].iTick, 20);
}

// A saved hub goes on with the change it was passing on, at the target it had come to.
TEST_F(LogicAnimationChanger, HubInTheMiddleOfItsDelaysGoesOnInALoadedGame) {
  Level(Model("A") + Model("B") + R"(entity "Classes\AnimationHub.ecl"
  "Name" = "Hub"
  "Delay1" = 1
  "Target0" = @"A"
  "Target1" = @"B"
end
)");
  EChangeAnim e = Change(4);
  // Values other than the defaults show that the saved hub keeps the fields of the change, not
  // just its model animation.
  e.iLightAnim = 2;
  e.colDiffuse = 0x10203040;
  Named("Hub")->SendEvent(e);
  // A has no delay and is served at once; B is due 20 ticks after the hub's change, so the save
  // falls within that wait, and the 30 ticks after loading are enough to reach B.
  m_pwo->RunTicks(5);
  ASSERT_EQ(Changes("A").size(), 1u);
  CTMemoryStream strm = Save();
  NewWorld();
  // A's line from before the save must go, or the check that A is not served twice would count it.
  _pRecorder->Clear();
  m_pwo->Load_t(strm);
  m_pwo->RunTicks(30);
  EXPECT_EQ(Changes("A").size(), 0u);
  EXPECT_EQ(Changes("B"), std::vector<std::string>{"model 4/0 texture 0/0 light 2/0 ambient 0/0 colours FFFFFFFF 10203040"});
}

// Only model holders, movable models and lights are served: another hub or a marker is dropped, each
// with its warning, and an emptied Target0 leaves the hub serving nobody.
TEST_F(LogicAnimationChanger, HubDropsEveryTargetThatCannotTakeTheChange) {
  Level(std::string(strPlainLamp) + R"(entity "Classes\Marker.ecl"
  "Name" = "Post"
end
entity "Classes\AnimationHub.ecl"
  "Name" = "Other hub"
end
entity "Classes\AnimationHub.ecl"
  "Name" = "Hub"
  "Target0" = @"Other hub"
  "Target1" = @"Post"
  "Target2" = @"Plain"
end
)");
  const CTString strWarning = "All targets must be Movable Model ModelHolder2 or Light!";
  EXPECT_EQ(_pRecorder->rec_astrWarnings, (std::vector<CTString>{strWarning, strWarning}));
  auto *penHub = static_cast<CAnimationHub *>(Named("Hub"));
  EXPECT_EQ(penHub->m_apenTarget[0].ep_pen, nullptr);
  EXPECT_EQ(penHub->m_apenTarget[1].ep_pen, nullptr);
  // "Plain" stays in its slot but is never served, since the hub stops at the first empty target
  // and that is now Target0.
  EXPECT_EQ(penHub->m_apenTarget[2].ep_pen, Named("Plain"));
  EXPECT_EQ(penHub->GetDescription(), "-><none>");
  penHub->SendEvent(Change(1));
  m_pwo->RunTicks(2);
  EXPECT_TRUE(ChangeTicks("Plain").empty());
}

// Through a hub a light plays ambient animation 0, once; its colours change only without animations.
TEST_F(LogicAnimationChanger, LightServedThroughAHubPlaysAmbientAnimationZeroOnce) {
  Level(std::string(strFlickeringLamp) + strPlainLamp + R"(entity "Classes\AnimationHub.ecl"
  "Name" = "Hub"
  "Target0" = @"Lamp"
  "Target1" = @"Plain"
end
entity "Classes\AnimationChanger.ecl"
  "Name" = "Set"
  "Target" = @"Hub"
  "Diffuse Light Animation" = 1
  "Diffuse Light Looping" = true
  "Ambient Light Animation" = 1
  "Ambient Light Looping" = true
  "Ambient Light Color" = 0x00FF00FF
  "Diffuse Light Color" = 0x0000FFFF
end
)");
  auto *penLamp = static_cast<CLight *>(Named("Lamp"));
  auto *penPlain = static_cast<CLight *>(Named("Plain"));
  // The lamp must start on 1 for the 0 found below to be the hub's doing. The changer asks for
  // ambient animation 1, looped, but the hub does not pass that on.
  ASSERT_EQ(penLamp->m_aoAmbientLightAnimation.GetAnim(), 1);
  Named("Set")->SendEvent(EStart());
  m_pwo->RunTicks(2);
  EXPECT_EQ(penLamp->m_aoLightAnimation.GetAnim(), 1);
  EXPECT_NE(penLamp->m_aoLightAnimation.ao_ulFlags & AOF_LOOPING, 0u);
  EXPECT_EQ(penLamp->m_iAmbientLightAnimation, 0);
  EXPECT_EQ(penLamp->m_aoAmbientLightAnimation.GetAnim(), 0);
  EXPECT_EQ(penLamp->m_aoAmbientLightAnimation.ao_ulFlags & AOF_LOOPING, 0u);
  EXPECT_EQ(penLamp->m_colColor, C_RED);
  EXPECT_EQ(penPlain->m_colColor, C_BLUE);
  EXPECT_EQ(penPlain->m_colDirectionalAmbient, C_GREEN);
  // The light source holds a colour of its own, so a change that stopped at the entity's property
  // would leave the light shining as before.
  EXPECT_EQ(penPlain->GetLightSource()->ls_colColor, C_BLUE);
}

}  // namespace
