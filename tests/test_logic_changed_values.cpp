// What a property changer writes after its target has started: numbers within the limits the target's
// class keeps them in from its start, floats that stay finite, and the ammunition a changed pack then
// gives the minigun of a player who fires.
#include "ScriptHarness.h"
#include "WeaponsHarness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Items/AmmoPack.h>
#include <Vorlund/Player/PlayerControls.h>
#include <climits>
#include <cmath>

namespace {

// A changer "P" of the target "X"'s property, from line 2 of the level, with more lines.
std::string ChangerOf(const char *strProperty, const char *strOperation, const std::string &strLines) {
  return std::string("entity \"Classes\\PropertyChanger.ecl\"\n  \"Name\" = \"P\"\n  \"Target\" = @\"X\"\n") +
         "  \"Target Property to Change\" = \"" + strProperty + "\"\n  \"Operation\" = \"" + strOperation + "\"\n" +
         strLines + "end\n";
}
constexpr INDEX CHANGER_LINE = 2;

class ChangedValues : public ScriptTest {
protected:
  // The warnings from a mark on that name the changer "P" and its line.
  static std::vector<std::string> ChangerWarnings(size_t iFrom) {
    std::vector<std::string> astr;
    for (size_t i = iFrom; i < _pRecorder->rec_awWarnings.size(); i++) {
      const std::string str = _pRecorder->rec_awWarnings[i].strText.c_str();
      if (str.rfind("P (", 0) == 0 && str.find("Test.lvl:" + std::to_string(CHANGER_LINE) + ")") != std::string::npos) {
        astr.push_back(str);
      }
    }
    return astr;
  }
  BOOL IsFinite(const char *strEntity, const char *strProperty) {
    CEntity *pen = Named(strEntity);
    const CEntityProperty *pep = pen->PropertyForName(strProperty);
    EXPECT_NE(pep, nullptr) << strProperty;
    if (pep == nullptr) return FALSE;
    if (pep->ep_eptType == CEntityProperty::EPT_ANGLE3D) {
      const FLOAT3D &v = pen->PropertyValue<FLOAT3D>(pep);
      return std::isfinite(v(1)) && std::isfinite(v(2)) && std::isfinite(v(3));
    }
    return std::isfinite(pen->PropertyValue<FLOAT>(pep));
  }
};

// A level gives only finite numbers, but their products need not be: a result that is not finite is
// refused with a warning from the changer's line, and the target keeps the value it had, so that even a
// product with zero after it stays a number (inf times 0 would be NaN).
TEST_F(ChangedValues, AChangeThatGivesANumberThatIsNotFiniteLeavesTheTarget) {
  struct Case {
    const char *strClass;
    const char *strProperty;
    std::string strChange;  // the changer's value lines
    INDEX ctTriggers;       // of the change, before a product with 0
  } const aCases[] = {
      {.strClass = "Eruptor", .strProperty = "Er Speed max", .strChange = "  \"Float Value\" = 3e38\n", .ctTriggers = 1},
      {.strClass = "MovableModel", .strProperty = "Acceleration", .strChange = "  \"Float Value\" = 3e38\n", .ctTriggers = 1},
      {.strClass = "ModelHolder2", .strProperty = "StretchX", .strChange = "  \"Float Value\" = 3e38\n", .ctTriggers = 2},
      {.strClass = "CustomEnemy", .strProperty = "&S Walk Speed", .strChange = "  \"Float Value\" = 3e38\n", .ctTriggers = 1},
      // The cross product of two large vectors is NaN at once.
      {.strClass = "TestAllKinds", .strProperty = "Angles", .strChange = "  \"Angle 3D Value\" = (3e38, 3e38, 0)\n", .ctTriggers = 1},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(std::string(c.strClass) + " " + c.strProperty);
    FreshWorld();
    std::string strTarget = std::string("entity \"Classes\\") + c.strClass + ".ecl\"\n  \"Name\" = \"X\"\n";
    // The cross product needs a large target too.
    if (std::string(c.strProperty) == "Angles") strTarget += "  \"Angles\" = (3e38, 3e38, 0)\n";
    Play(ChangerOf(c.strProperty, "*", c.strChange) + strTarget + "end\n" +
         Entity("PropertyChanger", "Z",
                std::string("  \"Target\" = @\"X\"\n  \"Target Property to Change\" = \"") + c.strProperty +
                    "\"\n  \"Operation\" = \"*\"\n"));
    const size_t iWarnings = _pRecorder->rec_awWarnings.size();
    for (INDEX i = 0; i < c.ctTriggers; i++) Trigger("P");
    Trigger("Z");
    EXPECT_TRUE(IsFinite("X", c.strProperty));
    const std::vector<std::string> astr = ChangerWarnings(iWarnings);
    ASSERT_EQ(astr.size(), 1u);
    EXPECT_NE(astr[0].find(std::string("\"") + c.strProperty + "\""), std::string::npos) << astr[0];
  }
}

// A pack's counts keep to 0 .. a full pack's also when a changer sets them after its start, as its start
// holds the level's values to them; what a kind cannot take at all is left as it was.
TEST_F(ChangedValues, ANumberChangedAfterTheStartKeepsTheLimitsOfItsClass) {
  struct Case {
    const char *strProperty;
    const char *strOperation;
    INDEX iValue;
    INDEX iResult;
  } const aCases[] = {
      {"Bullets", "=", INT_MIN, 0},
      {"Bullets", "=", INT_MAX, CAmmoPack::MAX_BULLETS},
      {"Shells", "+", 1, CAmmoPack::MAX_SHELLS},
      {"Rockets", "-", 20, CAmmoPack::MAX_ROCKETS - 20},
      {"Sniper bullets", "*", -1, 0},
  };
  for (const Case &c : aCases) {
    SCOPED_TRACE(std::string(c.strProperty) + " " + c.strOperation + " " + std::to_string(c.iValue));
    FreshWorld();
    Play(ChangerOf(c.strProperty, c.strOperation, "  \"Integer Value\" = " + std::to_string(c.iValue) + "\n") +
         Entity("AmmoPack", "X"));
    Trigger("P");
    CEntity *pen = Named("X");
    EXPECT_EQ(pen->PropertyValue<INDEX>(pen->PropertyForName(c.strProperty)), c.iResult);
  }
}

class ChangedAmmunition : public WeaponsTest {
protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Ground\"\n  box (-200, -1, -200)-(200, 0, 200)\nend\n");
    JoinArmed();
    Ticks(10);
  }
  void HoldFire(INDEX ct = 1) { Ticks(ct, Act(FLOAT3D(0, 0, 0), BUTTON_FIRE)); }
  void LetGo(INDEX ct = 1) { Ticks(ct); }
};

// A pack whose bullets a changer set to the least INDEX after its start, taken by a player firing her
// minigun: she gets none of them, her count stays within 0 .. her maximum, and the burst's smoke counts
// what was fired without a sum that leaves an INDEX.
TEST_F(ChangedAmmunition, APackChangedToTheLeastIndexGivesAFiringMinigunNothingBelowNone) {
  Arm({WEAPON_MINIGUN});
  m_ppw->m_iBullets = 150;
  ParseLevel_t(*m_pwo,
               ("vorlund-level 1\n" + ChangerOf("Bullets", "=", "  \"Integer Value\" = -2147483648\n") +
                "entity \"Classes\\AmmoPack.ecl\"\n  \"Name\" = \"X\"\n  at (50, 0, 50)\nend\n")
                   .c_str(),
               "Levels\\Test.lvl");
  for (INDEX i = 0; i < 40 && m_ppw->m_iBullets == 150; i++) HoldFire();
  ASSERT_LT(m_ppw->m_iBullets, 150) << "the minigun fires";
  ETrigger eTrigger;
  m_pwo->EntityWithName("P")->SendEvent(eTrigger);
  HoldFire();
  auto *pap = static_cast<CAmmoPack *>(m_pwo->EntityWithName("X"));
  EXPECT_EQ(pap->m_iBullets, 0);
  const INDEX iBefore = m_ppw->m_iBullets;
  EPass ePass;
  ePass.penOther = m_ppl;
  pap->SendEvent(ePass);
  HoldFire();
  EXPECT_GE(m_ppw->m_iBullets, 0);
  EXPECT_LE(m_ppw->m_iBullets, iBefore);
  EXPECT_EQ(m_ppw->m_iShells, std::min(10 + CAmmoPack::MAX_SHELLS, m_ppw->m_iMaxShells)) << "the pack was taken";
  LetGo(80);
  EXPECT_GE(TicksUntilIdle(), 0);
}

}  // namespace
