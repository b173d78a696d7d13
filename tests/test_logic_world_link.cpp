// The world link, placed by level text and triggered: what it leaves for the players of the next level,
// the change it asks of the engine, and where a traveller arrives once the engine has made it.
#include "PlayerHarness.h"
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Logic/WorldLink.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Follows a world link from its trigger to the traveller's arrival. A triggered link writes its
// group, type and placement into three globals and adds a request to the network's list of level
// changes; most tests stop there and compare both. The last one lets the network apply the request
// and then teleports the player by the record. The globals and the list outlive a world, so they
// are reset around each test, and a test that builds several worlds clears the list itself. Links
// are looked up by "World link - " and their group, not by the name in the level text.
class LogicWorldLink : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    _strWorldLinkGroup = "";
    _wltWorldLinkType = WorldLinkType(0);
    _plWorldLinkPlacement = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
    _pNetwork->ga_alcLevelChanges.clear();
  }
  void TearDown() override {
    _pNetwork->ga_alcLevelChanges.clear();
    PlayerTest::TearDown();
  }
  // The text after "at" may hold a position alone or a position followed by angles, as in "(4, 1,
  // -7) (90, 0, 0)". Properties are whole lines, each with its newline.
  static std::string Link(const char *strName, const std::string &strProperties, const char *strAt = "(0, 0, 0)") {
    return std::string("entity \"Classes\\WorldLink.ecl\"\n  \"Name\" = \"") + strName + "\"\n  at " + strAt + "\n" +
           strProperties + "end\n";
  }
  static std::string StartMarker(const char *strGroup, const char *strAt) {
    return std::string("entity \"Classes\\PlayerMarker.ecl\"\n  \"Group\" = \"") + strGroup + "\"\n  at " + strAt +
           "\nend\n";
  }
  // Null both when nothing bears the name and when what bears it is not a world link.
  CWorldLink *LinkNamed(const char *strName) { return dynamic_cast<CWorldLink *>(m_pwo->EntityWithName(strName)); }
  void Trigger(CEntity *pen) {
    pen->SendEvent(ETrigger());
    m_pwo->RunTicks(1);
  }
  void WriteFile(const char *strName, const std::string &strText) {
    // An output stream does not create missing folders, so they are made first.
    std::filesystem::create_directories((m_pathWrite / strName).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on return.
    std::ofstream(m_pathWrite / strName) << strText;
  }
};

TEST_F(LogicWorldLink, IsNamedByItsGroupWhateverTheDesignerNamedIt) {
  const struct {
    const char *strGroup;
    // Both links are called "Exit" in the level text. An empty group still leaves the prefix with
    // its trailing space.
    const char *strName;
  } aCases[] = {{"North", "World link - North"}, {"", "World link - "}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strGroup);
    NewWorld();
    Level(Link("Exit", std::string("  \"Group\" = \"") + c.strGroup + "\"\n"));
    CWorldLink *pen = LinkNamed(c.strName);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
    EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
    EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\WorldLink.mdl");
    EXPECT_TRUE(pen->IsImportant());
    EXPECT_EQ(pen->m_eType, WLT_RELATIVE);
  }
}

TEST_F(LogicWorldLink, TriggerLeavesItsRecordAndAsksForTheChange) {
  const struct {
    const char *strProperties;
    const char *strGroup;
    const char *strWorld;
    BOOL bStore;
    WorldLinkType wlt;
  } aCases[] = {
      {"  \"Group\" = \"North\"\n  \"World\" = \"Levels\\Next.lvl\"\n", "North", "Levels\\Next.lvl", FALSE, WLT_RELATIVE},
      {"  \"Group\" = \"Cave\"\n  \"World\" = \"Levels\\Cave.lvl\"\n  \"Store world\" = true\n  \"Type\" = \"Fixed\"\n",
       "Cave", "Levels\\Cave.lvl", TRUE, WLT_FIXED},
      // Neither checked nor refused: the engine finds out.
      {"", "", "", FALSE, WLT_RELATIVE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strGroup);
    NewWorld();
    // Only the list is cleared between cases, so that entry 0 is this case's request. The record
    // is left as it was: the third case has to overwrite "Cave" and the fixed type with an empty
    // group and the relative type.
    _pNetwork->ga_alcLevelChanges.clear();
    // Off the origin and turned, so the zero placement from SetUp cannot pass for one the link
    // wrote.
    Level(Link("Exit", c.strProperties, "(4, 1, -7) (90, 0, 0)"));
    CWorldLink *pen = LinkNamed((std::string("World link - ") + c.strGroup).c_str());
    ASSERT_NE(pen, nullptr);
    // Starting the level is not a trigger: the link leaves the event unhandled and asks for
    // nothing.
    EXPECT_FALSE(pen->HandleEvent(EStart()));
    EXPECT_TRUE(_pNetwork->ga_alcLevelChanges.empty());
    // Its causer plays no part.
    ETrigger eTrigger;
    eTrigger.penCaused = pen;
    // Handled directly rather than through a tick, so the return value can be checked too.
    EXPECT_TRUE(pen->HandleEvent(eTrigger));
    EXPECT_STREQ(_strWorldLinkGroup.c_str(), c.strGroup);
    EXPECT_VEC_NEAR(_plWorldLinkPlacement.pl_PositionVector, FLOAT3D(4, 1, -7), 1e-5f);
    EXPECT_NEAR(_plWorldLinkPlacement.pl_OrientationAngle(1), 90.0f, 1e-4f);
    EXPECT_EQ(_wltWorldLinkType, c.wlt);
    ASSERT_EQ(_pNetwork->ga_alcLevelChanges.size(), 1u);
    EXPECT_STREQ(_pNetwork->ga_alcLevelChanges[0].lc_strLevel.c_str(), c.strWorld);
    EXPECT_EQ(_pNetwork->ga_alcLevelChanges[0].lc_bRemember, c.bStore);
    EXPECT_EQ(_pNetwork->ga_alcLevelChanges[0].lc_iUserData, 0);
  }
}

TEST_F(LogicWorldLink, SecondLinkBeforeTheChangeOverwritesTheRecordAndAsksAgain) {
  Level(Link("First", "  \"Group\" = \"A\"\n  \"World\" = \"Levels\\A.lvl\"\n", "(1, 0, 0)") +
        Link("Second", "  \"Group\" = \"B\"\n  \"World\" = \"Levels\\B.lvl\"\n  \"Type\" = \"Fixed\"\n", "(2, 0, 0)"));
  Trigger(LinkNamed("World link - A"));
  Trigger(LinkNamed("World link - B"));
  // The record has room for one link, so group, placement and type all come from the second. The
  // list keeps both requests in the order they were made.
  EXPECT_STREQ(_strWorldLinkGroup.c_str(), "B");
  EXPECT_VEC_NEAR(_plWorldLinkPlacement.pl_PositionVector, FLOAT3D(2, 0, 0), 1e-5f);
  EXPECT_EQ(_wltWorldLinkType, WLT_FIXED);
  ASSERT_EQ(_pNetwork->ga_alcLevelChanges.size(), 2u);
  EXPECT_STREQ(_pNetwork->ga_alcLevelChanges[1].lc_strLevel.c_str(), "Levels\\B.lvl");
}

// A relative link: Ava, 3 units to the link's left, arrives 3 units to the start marker's left.
TEST_F(LogicWorldLink, TravellerArrivesWhereSheStoodAgainstTheLink) {
  _pNetwork->SetSessionINDEX(SP_COOPERATIVE, TRUE);
  _pNetwork->SetSessionINDEX(SP_SINGLE_PLAYER, TRUE);
  Level(Link("Exit", "  \"Group\" = \"East\"\n  \"World\" = \"Levels\\Next.lvl\"\n", "(10, 0, 5)"));
  // The marker's group matches the link's, which is what pairs the two across the levels.
  WriteFile("Levels/Next.lvl", "vorlund-level 1\n" + StartMarker("East", "(100, 0, 100) (90, 0, 0)"));
  CPlayer *ppl = Join(FLOAT3D(7, 0, 5));
  for (CEntity *pen : {(CEntity *)ppl, ppl->m_penPlayerWeapons.ep_pen, ppl->m_penPlayerAnimator.ep_pen}) {
    // Her weapons and animator are entities of their own, so they need the flags as well to cross
    // with her. Or-ing keeps the flags they already have.
    pen->SetFlags(pen->GetFlags() | ENF_CROSSESLEVELS | ENF_NOTIFYLEVELCHANGE);
  }
  Trigger(LinkNamed("World link - East"));
  // Asserted because all that follows needs the new level. The same player pointer is used
  // afterwards, so the change has to carry her over rather than make a new player.
  ASSERT_TRUE(_pNetwork->ApplyLevelChange_t(*m_pwo));
  {
    // What the player does on arriving.
    CWorld::Step step(m_pwo.get());
    // The group goes first: TeleportPlayer is handed only the link type, so she must already hold
    // the group of the marker to arrive at.
    ppl->m_strStartGroup = _strWorldLinkGroup;
    ppl->TeleportPlayer(_wltWorldLinkType);
  }
  // The marker is turned by 90 degrees: her left of the link is its left too.
  CPlacement3D plLeft(FLOAT3D(-3, 0, 0), ANGLE3D(0, 0, 0));
  // Turns the offset (-3, 0, 0) by the marker's 90 degrees and adds its position. The 3 units then
  // lie along z, while x stays at 100.
  plLeft.RelativeToAbsolute(CPlacement3D(FLOAT3D(100, 0, 100), ANGLE3D(90, 0, 0)));
  // On the floor of the new level she has a tick of falling in hand.
  EXPECT_VEC_NEAR(Pos(ppl), plLeft.pl_PositionVector, 0.1f);
  // Falling changes only the height, so x and z are held to a much tighter tolerance than the
  // whole position above.
  EXPECT_NEAR(Pos(ppl)(1), plLeft.pl_PositionVector(1), 1e-3f);
  EXPECT_NEAR(Pos(ppl)(3), plLeft.pl_PositionVector(3), 1e-3f);
  EXPECT_NEAR(ppl->GetPlacement().pl_OrientationAngle(1), 90.0f, 1e-3f);
}

}  // namespace
