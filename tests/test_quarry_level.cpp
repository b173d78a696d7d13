// The quarry level in the host: Ava pulls the lever, the lava vent it starts spits comets at the slab in
// the wall until the slab breaks, she pushes the lever back and the vent falls quiet; the jump pad beyond
// the gap throws her onto the ledge, where she shoots the turning idol down and its death target tells so.
#include "HostHarness.h"
#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>
#include <vector>

using namespace host_test;

namespace {

const char strQuarry[] = "run 'Levels\\Quarry.lvl' --player Ava --input 'Levels\\Quarry.input' --ticks 200";

size_t Count(const std::string &strOut, const std::string &strLine) {
  size_t ct = 0;
  for (size_t i = strOut.find(strLine); i != std::string::npos; i = strOut.find(strLine, i + 1)) ct++;
  return ct;
}

TEST_F(Host, TheQuarrysLeverStartsAndStopsTheVentWhoseCometsBreakTheSlabAndThePadThrowsAvaToTheIdol) {
  HostRun hr = Run(strQuarry);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  const std::string strVent = "launched by 4 CEruptor \"Lava vent\", thrown at 20 m/s\n";
  // Broken, the slab is back to its defaults, its name among them: the lines of the tick it breaks in
  // name it by its class's default.
  const std::string strHitSlab = "\"Lava Comet\" hit 5 CDestroyableArchitecture \"";
  const size_t iOn = Find(strOut, "tick 10: 3 CSwitch \"Quarry lever\" switched on\n");
  const size_t iLaunched = Find(strOut, strVent);
  const size_t iHit = Find(strOut, strHitSlab);
  Find(strOut, "\"Lava Comet\" hit 5 CDestroyableArchitecture \"Quarry slab\"\n");
  const size_t iBroken = Find(strOut, "5 CDestroyableArchitecture \"DestroyableArchitecture\" died\n");
  const size_t iOff = Find(strOut, "3 CSwitch \"Quarry lever\" switched off\n");
  const size_t iBounced = Find(strOut, "9 CPlayer \"Ava\" bounced at 25 m/s\n");
  const size_t iFalls = Find(strOut, ": the idol falls\n");
  const size_t iDown = Find(strOut, "7 CMovableModel \"Stone idol\" died\n");
  if (::testing::Test::HasFailure()) return;
  // The vent erupts only once the lever is on, and the slab takes two comets before it breaks.
  EXPECT_LT(iOn, iLaunched);
  EXPECT_LT(iLaunched, iHit);
  EXPECT_EQ(Count(strOut.substr(0, iBroken), strHitSlab), 2u) << strOut;
  EXPECT_EQ(Count(strOut, strHitSlab), 2u) << "the broken slab is hit no more\n" << strOut;
  EXPECT_LT(iBroken, iOff);
  // Switched off, the vent is quiet; the lever was switched once each way.
  EXPECT_EQ(strOut.find(strVent, iOff), std::string::npos) << strOut;
  EXPECT_EQ(Count(strOut, " switched on\n"), 1u) << strOut;
  EXPECT_EQ(Count(strOut, " switched off\n"), 1u) << strOut;
  // Through the gap the pad throws her, once, and on the ledge her shots bring the idol down.
  EXPECT_LT(iOff, iBounced);
  EXPECT_EQ(Count(strOut, " bounced at "), 1u) << strOut;
  EXPECT_LT(iBounced, iFalls);
  EXPECT_LT(iBounced, iDown);
  Find(strOut, "summary: player 0 \"Ava\" (9) at (0.23, 4.00, ");
}

// The new lines as JSON objects: their kinds and fields.
TEST_F(Host, TheQuarrysSwitchesAndBounceAreJsonLinesOfTheirOwn) {
  HostRun hr = Run(std::string(strQuarry) + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<nlohmann::json> aj;
  std::istringstream strm(hr.hr_strOut);
  for (std::string strLine; std::getline(strm, strLine);) {
    const nlohmann::json j = nlohmann::json::parse(strLine);
    const std::string strKind = j.value("line", "");
    if (strKind == "switched on" || strKind == "switched off" || strKind == "bounced") aj.push_back(j);
    if (strKind == "launched" && aj.size() == 1) aj.push_back(j);
  }
  ASSERT_EQ(aj.size(), 4u) << hr.hr_strOut;
  EXPECT_EQ(aj[0], nlohmann::json::parse(R"({"line": "switched on", "tick": 10,
      "switch": {"id": 3, "class": "CSwitch", "name": "Quarry lever"}})"));
  EXPECT_EQ(aj[1]["launcher"], nlohmann::json::parse(R"({"id": 4, "class": "CEruptor", "name": "Lava vent"})"));
  EXPECT_EQ(aj[2]["line"], "switched off");
  EXPECT_EQ(aj[2]["switch"]["id"], 3);
  EXPECT_EQ(aj[3]["line"], "bounced");
  EXPECT_EQ(aj[3]["entity"], nlohmann::json::parse(R"({"id": 9, "class": "CPlayer", "name": "Ava"})"));
  EXPECT_NEAR(aj[3]["speed"].get<double>(), 25.0, 1e-4);
}

// Saved while the vent erupts, the run loaded goes on as the unbroken one: the lever is not told again as
// switched on, and its switching off, the bounce and the idol's fall come in the same ticks.
TEST_F(Host, TheQuarryLoadedFromASaveGoesOnAsTheUnbrokenRun) {
  const fs::path pathSave = m_pathTemp / "quarry.sav";
  const fs::path pathRest = m_pathTemp / "rest.input";
  {
    std::ofstream file(pathRest);
    file << "80 ctl_bUse=1;\n82 ctl_bUse=0;\n85 look -90 0 0\n90 ctl_bMoveForward=1;\n135 ctl_bMoveForward=0;\n"
            "140 ctl_bFire=1;\n155 ctl_bFire=0;\n";
  }
  HostRun hrWhole = Run(strQuarry);
  HostRun hrFirst = Run("run 'Levels\\Quarry.lvl' --player Ava --input 'Levels\\Quarry.input' --ticks 60 --save " +
                        Quote(pathSave.string()));
  HostRun hrRest = Run("run --load " + Quote(pathSave.string()) + " --input " + Quote(pathRest.string()) + " --ticks 140");
  ASSERT_EQ(hrWhole.hr_iExit, 0) << hrWhole.hr_strErr;
  ASSERT_EQ(hrFirst.hr_iExit, 0) << hrFirst.hr_strErr;
  ASSERT_EQ(hrRest.hr_iExit, 0) << hrRest.hr_strErr;
  // The lines of the set pieces from tick 61 on.
  auto pieces = [](const std::string &strOut) {
    std::vector<std::string> astr;
    std::istringstream strm(strOut);
    for (std::string strLine; std::getline(strm, strLine);) {
      const bool bPiece = strLine.find(" switched ") != std::string::npos || strLine.find(" bounced at ") != std::string::npos ||
                          strLine.find(" died") != std::string::npos || strLine.find(" launched by 4 ") != std::string::npos;
      if (bPiece && strLine.rfind("tick ", 0) == 0 && std::stoi(strLine.substr(5)) > 60) astr.push_back(strLine);
    }
    return astr;
  };
  const std::vector<std::string> astrWhole = pieces(hrWhole.hr_strOut);
  EXPECT_EQ(pieces(hrRest.hr_strOut), astrWhole) << hrRest.hr_strOut;
  EXPECT_EQ(astrWhole.size(), 4u) << hrWhole.hr_strOut;
}

}  // namespace
