// The exact button controller, which turns a console variable into pressed and released triggers, and
// the area marker, whose box other entities ask for in world coordinates.
#include "LogicHarness.h"
#include <Vorlund/Logic/AreaMarker.h>
#include <Vorlund/Logic/ExactButtonController.h>
#include <Vorlund/World/Marker.h>
#include <string>
#include <vector>

namespace {

class LogicButton : public LogicTest {
protected:
  // A controller named "C" pressing P and releasing R, reading tst_iKey unless the lines name another.
  static std::string Controller(const std::string &strProperties) {
    const bool bOwnParameter = strProperties.find("\"Parameter\"") != std::string::npos;
    return Listener("P") + Listener("R") +
           Named("Classes\\ExactButtonController.ecl",
                 (bOwnParameter ? "" : "  \"Parameter\" = \"tst_iKey\"\n") + strProperties, "C");
  }
  static std::string Defaults() { return "  \"Pressed target\" = @\"P\"\n  \"Released target\" = @\"R\"\n"; }
  CExactButtonController *C() { return dynamic_cast<CExactButtonController *>(m_pwo->EntityWithName("C")); }
  // The key's value for a number of ticks.
  void Hold(INDEX iValue, INDEX ctTicks = 1, const char *strVariable = "tst_iKey") {
    _pShell->SetINDEX(strVariable, iValue);
    m_pwo->RunTicks(ctTicks);
  }
  std::vector<std::string> Pressed(size_t iMark) const { return Lines("listener P: ", iMark); }
  std::vector<std::string> Released(size_t iMark) const { return Lines("listener R: ", iMark); }
};

TEST_F(LogicButton, HasTheDescribedPropertiesAndDefaults) {
  Play(Named("Classes\\ExactButtonController.ecl", "", "C"));
  CExactButtonController *pen = C();
  ASSERT_NE(pen, nullptr);
  ExpectRows(pen, 449, {{"Name", 1, 'N', 0x7F0000FF}, {"Active", 2, 0, 0x7F0000FF}, {"Parameter", 3, 0, 0x7F0000FF},
                        {"Pressed target", 4, 0, 0x7F0000FF}, {"Released target", 5, 0, 0x7F0000FF}});
  EXPECT_EQ(pen->m_strParameter, "ctl_bMoveForward");
  EXPECT_TRUE(pen->m_bActive);
  EXPECT_FALSE(pen->m_bPressed);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  EXPECT_TRUE(pen->IsOfClass(vl::names::ExactButtonController));
}

// Only zero against not zero counts; each change is told once, however long the key stays.
TEST_F(LogicButton, AKeyHeldForSecondsPressesOnceAndReleasesOnce) {
  Play(Controller(Defaults()));
  const size_t iMark = ConsoleMark();
  Hold(1, 40);
  Hold(2, 20);
  EXPECT_EQ(Pressed(iMark), std::vector<std::string>{TriggeredBy("P", C())});
  EXPECT_TRUE(Released(iMark).empty());
  Hold(0, 40);
  EXPECT_EQ(Pressed(iMark).size(), 1u);
  EXPECT_EQ(Released(iMark), std::vector<std::string>{TriggeredBy("R", C())});
  // Pressed again, seen again.
  Hold(-1, 2);
  EXPECT_EQ(Pressed(iMark).size(), 2u);
}

// The local player's move-forward control by default: a level answers the key of the player at this
// machine.
TEST_F(LogicButton, ReadsTheMoveForwardControlByDefault) {
  Play(Listener("P") + Listener("R") + Named("Classes\\ExactButtonController.ecl", Defaults(), "C"));
  const size_t iMark = ConsoleMark();
  Hold(1, 3, "ctl_bMoveForward");
  Hold(0, 3, "ctl_bMoveForward");
  EXPECT_EQ(Pressed(iMark).size(), 1u);
  EXPECT_EQ(Released(iMark).size(), 1u);
}

TEST_F(LogicButton, APressBetweenTwoPollsIsNotSeen) {
  Play(Controller(Defaults()));
  const size_t iMark = ConsoleMark();
  _pShell->SetINDEX("tst_iKey", 1);
  _pShell->SetINDEX("tst_iKey", 0);
  m_pwo->RunTicks(5);
  EXPECT_TRUE(Pressed(iMark).empty());
  EXPECT_TRUE(Released(iMark).empty());
}

TEST_F(LogicButton, WithoutAPressedTargetThePressIsStillTrackedForTheRelease) {
  Play(Controller("  \"Released target\" = @\"R\"\n"));
  const size_t iMark = ConsoleMark();
  Hold(1, 3);
  EXPECT_TRUE(C()->m_bPressed);
  Hold(0, 3);
  EXPECT_EQ(Released(iMark).size(), 1u);
  EXPECT_TRUE(Pressed(iMark).empty());
}

// Inactive it does not look, keeps what it saw last, and tells a change once when it looks again.
TEST_F(LogicButton, WhileInactiveItKeepsItsStateAndTellsTheChangeOnceWhenActivated) {
  Play(Controller(Defaults()));
  const size_t iMark = ConsoleMark();
  Hold(1, 2);
  SendTo("C", EDeactivate());
  EXPECT_FALSE(C()->m_bActive);
  Hold(0, 10);
  Hold(1, 10);
  Hold(0, 10);
  EXPECT_EQ(Pressed(iMark).size(), 1u);
  EXPECT_TRUE(Released(iMark).empty());
  EXPECT_TRUE(C()->m_bPressed);
  SendTo("C", EActivate(), 3);
  EXPECT_EQ(Released(iMark).size(), 1u);
  EXPECT_EQ(Pressed(iMark).size(), 1u);
  // A level placed inactive never looks until activated.
  FreshWorld();
  Play(Controller(Defaults() + "  \"Active\" = false\n"));
  const size_t iSecond = ConsoleMark();
  Hold(1, 10);
  EXPECT_TRUE(Pressed(iSecond).empty());
  SendTo("C", EActivate(), 2);
  EXPECT_EQ(Pressed(iSecond).size(), 1u);
}

// A name that is no console variable, or a variable of text, reads as 0: never pressed.
TEST_F(LogicButton, AParameterThatNamesNoNumberNeverPresses) {
  for (const char *strParameter : {"tst_iNothingHere", "tst_strText", ""}) {
    SCOPED_TRACE(strParameter);
    FreshWorld();
    _pShell->SetString("tst_strText", "1");
    Play(Controller(Defaults() + "  \"Parameter\" = \"" + strParameter + "\"\n"));
    const size_t iMark = ConsoleMark();
    Hold(1, 5);
    EXPECT_TRUE(Pressed(iMark).empty());
    EXPECT_FALSE(C()->m_bPressed);
  }
}

// The pressed state is saved: a key held over a save is released once after the load.
TEST_F(LogicButton, SavesWhatItLoadsAndGoesOnWithThePressedState) {
  Play(Controller(Defaults()));
  Hold(1, 3);
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  FreshWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  ASSERT_NE(C(), nullptr);
  EXPECT_TRUE(C()->m_bPressed);
  const size_t iMark = ConsoleMark();
  Hold(1, 5);
  EXPECT_TRUE(Pressed(iMark).empty());
  Hold(0, 2);
  EXPECT_EQ(Released(iMark), std::vector<std::string>{TriggeredBy("R", C())});
}

// ---- area marker

class LogicArea : public LogicTest {
protected:
  CAreaMarker *Area(const char *strName = "Area") { return dynamic_cast<CAreaMarker *>(m_pwo->EntityWithName(strName)); }
  static std::string AreaAt(const std::string &strAt, const std::string &strProperties = "", const char *strName = "Area") {
    return Named("Classes\\AreaMarker.ecl", "  at " + strAt + "\n" + strProperties, strName);
  }
  static FLOATaabbox3D WorldBox(CAreaMarker *pen) {
    FLOATaabbox3D box;
    pen->GetWorldAreaBox(box);
    return box;
  }
};

TEST_F(LogicArea, HasTheDescribedPropertiesAndTheTenMetreBoxByDefault) {
  Play(Named("Classes\\AreaMarker.ecl", "", "Area"));
  CAreaMarker *pen = Area();
  ASSERT_NE(pen, nullptr);
  ExpectRows(pen, 202, {{"Name", 1, 'N', 0x7F0000FF}, {"Area box", 3, 'B', 0x7F0000FF}});
  EXPECT_VEC_NEAR(pen->m_boxArea.Min(), FLOAT3D(0, 0, 0), 0);
  EXPECT_VEC_NEAR(pen->m_boxArea.Max(), FLOAT3D(10, 10, 10), 0);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_TRUE(pen->IsOfClass(vl::names::AreaMarker));
}

// The box moves with the marker and never turns with it.
TEST_F(LogicArea, WorldBoxIsTheAreaMovedByThePositionWhateverTheTurn) {
  const struct {
    const char *strCase;
    std::string strAt;
    std::string strProperties;
    FLOAT3D vMin, vMax;
  } aCases[] = {
      {"default box", "(100, 0, 50)", "", FLOAT3D(100, 0, 50), FLOAT3D(110, 10, 60)},
      {"turned by a quarter of heading", "(100, 0, 50) (90, 0, 0)", "", FLOAT3D(100, 0, 50), FLOAT3D(110, 10, 60)},
      {"turned every way", "(100, 0, 50) (33, -20, 145)", "", FLOAT3D(100, 0, 50), FLOAT3D(110, 10, 60)},
      {"a box of its own, corners in any order", "(1, 2, 3)", "  \"Area box\" = (5, 3, 5)-(-5, -1, -5)\n",
       FLOAT3D(-4, 1, -2), FLOAT3D(6, 5, 8)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Play(AreaAt(c.strAt, c.strProperties));
    ASSERT_NE(Area(), nullptr);
    const FLOATaabbox3D box = WorldBox(Area());
    EXPECT_VEC_NEAR(box.Min(), c.vMin, 1e-4f);
    EXPECT_VEC_NEAR(box.Max(), c.vMax, 1e-4f);
  }
}

// The marker and the area marker share class ID 202: each reads its own rows of a level and a save.
TEST_F(LogicArea, ItAndThePlainMarkerKeepTheirOwnValuesUnderTheSharedClassID) {
  Play(AreaAt("(4, 0, 0)", "  \"Area box\" = (0, 0, 0)-(2, 2, 2)\n") +
       Named("Classes\\Marker.ecl", "  \"Target\" = @\"Area\"\n", "M"));
  auto *pmk = dynamic_cast<CMarker *>(m_pwo->EntityWithName("M"));
  ASSERT_NE(pmk, nullptr);
  ASSERT_NE(Area(), nullptr);
  EXPECT_EQ(pmk->m_penTarget.ep_pen, Area());
  EXPECT_EQ(pmk->GetDescription(), "->Area");
  EXPECT_VEC_NEAR(Area()->m_boxArea.Max(), FLOAT3D(2, 2, 2), 0);
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  FreshWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  ASSERT_NE(Area(), nullptr);
  EXPECT_VEC_NEAR(WorldBox(Area()).Max(), FLOAT3D(6, 2, 2), 1e-4f);
  pmk = dynamic_cast<CMarker *>(m_pwo->EntityWithName("M"));
  ASSERT_NE(pmk, nullptr);
  EXPECT_EQ(pmk->m_penTarget.ep_pen, Area());
}

}  // namespace
