// The host's commands as a designer uses them: input scripts checked before the run, shell lines with
// their tick and script line, --strict, vorlund check, each command's help, options and levels given as
// paths, and broken input of every kind.
#include "HostHarness.h"
#include <algorithm>
#include <regex>

namespace {

using namespace host_test;

class HostCommands : public Host {
protected:
  // The module's own classes and levels after this test's root, so that a script here drives its player.
  std::string GameData() const { return DataArg() + " --data " + Quote(VL_DATA_DIR); }
};

// A misspelt control or variable, a command the shell would refuse, and controls without a player stop
// the run before its first tick, naming the script's line as the user typed the script's name.
TEST_F(HostCommands, AScriptNamingWhatTheGameDoesNotKnowStopsTheRunBeforeAnyTick) {
  struct Case {
    const char *c_strScript;
    bool c_bPlayer;  // --player Ava
    const char *c_strError;
  } acase[] = {
      {"3 ctl_bMoveForward=1;\n5 ctl_bMoveForwrd=1;\n", true, ":2: unknown control or variable 'ctl_bMoveForwrd'"},
      {"5 plr_fNoSuchSpeed=2;\n", true, ":1: unknown control or variable 'plr_fNoSuchSpeed'"},
      {"5 ctl_bFire=\"yes\";\n", true, ":1: Shell: "},
      {"5 ctl_bFire=1 +;\n", true, ":1: Shell: expected a value but found ';' in \"ctl_bFire=1 +\""},
      {"5 ctl_bFire=1; wpn_iNoSuch\n", true, ":1: Shell: unknown symbol 'wpn_iNoSuch'"},
      {"5 vl_iProbe=1;\n6 vl_iProbe[2]=1;\n", true, ":2: Shell: 'vl_iProbe' is not an array"},
      {"5 ctl_bSelectWeapon[7]=1;\n", false, ":1: 'ctl_bSelectWeapon' is a player's control: a script's controls need a player"},
      {"3 leave\n5 ctl_bFire=1;\n", true, ":2: 'ctl_bFire' is a player's control: a script's controls need a player"},
      // A player the script brings in has its controls known before the run.
      {"2 join \"Bo\"\n3 ctl_bMoveForwrd=1;\n", false, ":2: unknown control or variable 'ctl_bMoveForwrd'"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strScript);
    WriteLevel("Bad.input", c.c_strScript);
    HostRun hr = Run(std::string("run 'Levels\\Demo.lvl' --ticks 8 --input Levels/Bad.input ") + (c.c_bPlayer ? "--player Ava " : "") +
                     GameData());
    EXPECT_EQ(hr.hr_iExit, 1);
    EXPECT_NE(hr.hr_strErr.find(std::string("vorlund: error: Levels/Bad.input") + c.c_strError), std::string::npos) << hr.hr_strErr;
    EXPECT_TRUE(LinesWith(hr.hr_strOut, "tick 1:").empty()) << hr.hr_strOut;
    EXPECT_TRUE(LinesWith(hr.hr_strOut, "summary:").empty()) << hr.hr_strOut;
  }
}

// What a script may do: controls of a player it brings in, and names of its own, used on later lines.
TEST_F(HostCommands, AScriptSetsControlsOfAPlayerItBringsInAndNamesOfItsOwn) {
  WriteLevel("Good.input", "2 join \"Bo\"\n3 ctl_bMoveForward=1; vl_iProbe = 6;\n4 vl_iProbe + 1\n6 ctl_bMoveForward=0;\n");
  HostRun hr = Run("run 'Levels\\Demo.lvl' --ticks 8 --input Levels/Good.input " + GameData());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::vector<std::string> astrSevens = LinesWith(hr.hr_strOut, "7");
  EXPECT_EQ(std::count(astrSevens.begin(), astrSevens.end(), "tick 3: 7"), 1) << hr.hr_strOut;
  EXPECT_TRUE(LinesWith(hr.hr_strOut, "Shell:").empty()) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "summary: player 0 \"Bo\"").size(), 1u) << hr.hr_strOut;
}

// A shell command that fails while it runs (an index only known then) is told with the tick and the
// script line it came from; the run goes on, and fails at its end only with --strict. A level's warning
// fails a strict run as well; a clean one passes.
TEST_F(HostCommands, AFailingShellLineNamesItsTickAndScriptLineAndStrictFailsTheRun) {
  WriteLevel("Probe.input", "# the weapon keys go up to 30\n3 ctl_bSelectWeapon[40]=1;\n");
  const std::string strRun = "run 'Levels\\Demo.lvl' --ticks 5 --player Ava --input Levels/Probe.input " + GameData();
  HostRun hr = Run(strRun);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "tick 2: Shell: index 40 out of range 0..30 of 'ctl_bSelectWeapon' in \"ctl_bSelectWeapon[40]=1\" "
                                    "(Levels/Probe.input:2)")
                .size(),
            1u)
      << hr.hr_strOut;
  HostRun hrStrict = Run(strRun + " --strict");
  EXPECT_EQ(hrStrict.hr_iExit, 1);
  EXPECT_EQ(LinesWith(hrStrict.hr_strOut, "summary: 5 ticks").size(), 1u) << hrStrict.hr_strOut;
  EXPECT_NE(hrStrict.hr_strErr.find("vorlund: error: --strict: the run gave 1 warning\n"), std::string::npos) << hrStrict.hr_strErr;

  WriteLevel("Flat.lvl", "vorlund-level 1\nentity class CMarker library Vorlund\n  box (0, 0, 0)-(0, 1, 1)\nend\n");
  HostRun hrLevel = Run("run Levels/Flat.lvl --ticks 2 --strict " + DataArg());
  EXPECT_EQ(hrLevel.hr_iExit, 1);
  EXPECT_EQ(LinesWith(hrLevel.hr_strOut, "warning: Levels/Flat.lvl:3: the box encloses no volume; it is left out").size(), 1u)
      << hrLevel.hr_strOut;
  EXPECT_NE(hrLevel.hr_strErr.find("--strict: the run gave 2 warnings"), std::string::npos) << hrLevel.hr_strErr;
  HostRun hrClean = Run("run 'Levels\\Demo.lvl' --ticks 2 --strict");
  EXPECT_EQ(hrClean.hr_iExit, 0) << hrClean.hr_strErr << hrClean.hr_strOut;
}

const char *const _strClock =
    "vorlund-level 1\n"
    "world \"Clock\"\n"
    "entity class CCyclicReminder library Vorlund\nend\n"
    "entity class CCyclicReminder library Vorlund\n  at (1, 0, 0)\nend\n"
    "entity class CMarker library Vorlund\nend\n";

// check loads the level as run does, entities and warnings, and plays nothing; an error or (strictly) a
// warning fails it.
TEST_F(HostCommands, CheckReportsWhatALevelHoldsWithoutPlayingATick) {
  HostRun hrDemo = Run("check 'Levels\\Demo.lvl'");
  ASSERT_EQ(hrDemo.hr_iExit, 0) << hrDemo.hr_strErr;
  HostRun hrRun = Run("run 'Levels\\Demo.lvl' --ticks 0");
  ASSERT_EQ(hrRun.hr_iExit, 0) << hrRun.hr_strErr;
  const std::vector<std::string> astrLoaded = LinesWith(hrRun.hr_strOut, "loaded level ");
  ASSERT_EQ(astrLoaded.size(), 1u) << hrRun.hr_strOut;
  const std::string strAlive = astrLoaded[0].substr(astrLoaded[0].find("): ") + 3);
  EXPECT_EQ(LinesWith(hrDemo.hr_strOut, "checked level \"Levels\\Demo.lvl\" (\"Demo\"): " + strAlive + ", 0 warnings").size(), 1u)
      << hrDemo.hr_strOut << strAlive;
  EXPECT_EQ(LinesWith(hrDemo.hr_strOut, "  CMarker 2").size(), 1u) << hrDemo.hr_strOut;
  EXPECT_TRUE(LinesWith(hrDemo.hr_strOut, "tick ").empty()) << hrDemo.hr_strOut;
  EXPECT_TRUE(LinesWith(hrDemo.hr_strOut, "summary:").empty()) << hrDemo.hr_strOut;

  WriteLevel("Clock.lvl", _strClock);
  HostRun hr = Run("check Levels/Clock.lvl " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(hr.hr_strOut, "checked level \"Levels\\Clock.lvl\" (\"Clock\"): 3 entities alive, 0 warnings\n  CCyclicReminder 2\n  CMarker 1\n");

  WriteLevel("Flat.lvl", "vorlund-level 1\nentity class CMarker library Vorlund\n  box (0, 0, 0)-(0, 1, 1)\nend\n");
  HostRun hrFlat = Run("check Levels/Flat.lvl " + DataArg());
  EXPECT_EQ(hrFlat.hr_iExit, 0) << hrFlat.hr_strErr;
  EXPECT_EQ(LinesWith(hrFlat.hr_strOut, "warning: Levels/Flat.lvl:3: the box encloses no volume; it is left out").size(), 1u)
      << hrFlat.hr_strOut;
  EXPECT_EQ(LinesWith(hrFlat.hr_strOut, "warning: Levels/Flat.lvl:3: CMarker is not a brush").size(), 1u) << hrFlat.hr_strOut;
  EXPECT_EQ(LinesWith(hrFlat.hr_strOut, "checked level \"Levels\\Flat.lvl\" (\"\"): 1 entities alive, 2 warnings").size(), 1u) << hrFlat.hr_strOut;
  HostRun hrStrict = Run("check Levels/Flat.lvl --strict " + DataArg());
  EXPECT_EQ(hrStrict.hr_iExit, 1);
  EXPECT_NE(hrStrict.hr_strErr.find("vorlund: error: --strict: the level gave 2 warnings\n"), std::string::npos) << hrStrict.hr_strErr;

  WriteLevel("BadProperty.lvl", "vorlund-level 1\nentity class CReminder library Vorlund\n  \"Wait\" = 1\nend\n");
  HostRun hrBad = Run("check Levels/BadProperty.lvl " + DataArg());
  EXPECT_EQ(hrBad.hr_iExit, 1);
  EXPECT_NE(hrBad.hr_strErr.find("vorlund: error: Levels/BadProperty.lvl:3: class 'CReminder' has no property \"Wait\"\n"),
            std::string::npos)
      << hrBad.hr_strErr;
  EXPECT_TRUE(LinesWith(hrBad.hr_strOut, "checked level").empty()) << hrBad.hr_strOut;

  for (const char *strArgs : {"check", "check a.lvl b.lvl", "check a.lvl --fast", "check a.lvl --data", "check a.lvl --strict=1"}) {
    SCOPED_TRACE(strArgs);
    HostRun hrUsage = Run(strArgs);
    EXPECT_EQ(hrUsage.hr_iExit, 2);
    EXPECT_NE(hrUsage.hr_strErr.find("usage: vorlund"), std::string::npos) << hrUsage.hr_strErr;
  }
}

// Each command says how it is used and what its options do; run's help tells how a level of one's own
// is played.
TEST_F(HostCommands, EachCommandHasItsHelp) {
  struct Case {
    const char *c_strArgs;
    std::vector<const char *> c_astrParts;
  } acase[] = {
      {"run --help", {"usage: vorlund run LEVEL", "--ticks N", "--strict", "--calendar real|SECONDS", "--difficulty ",
                      "./MyLevels/Arena.lvl", "--data MYDIR --data GAMEDATA", "--option=value"}},
      {"run 'Levels\\Demo.lvl' --ticks 5 -h", {"usage: vorlund run LEVEL", "--input FILE"}},
      {"check --help", {"usage: vorlund check LEVEL", "plays its start", "--strict", "--json"}},
      {"dump --help", {"usage: vorlund dump FILE", "--json", "--data DIR"}},
      {"classes --help", {"usage: vorlund classes", "--json"}},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strArgs);
    HostRun hr = Run(c.c_strArgs);
    EXPECT_EQ(hr.hr_iExit, 0);
    EXPECT_TRUE(hr.hr_strErr.empty()) << hr.hr_strErr;
    for (const char *strPart : c.c_astrParts) EXPECT_NE(hr.hr_strOut.find(strPart), std::string::npos) << strPart << "\n" << hr.hr_strOut;
    EXPECT_TRUE(LinesWith(hr.hr_strOut, "loaded level").empty()) << hr.hr_strOut;
  }
  // The whole help holds every command's.
  HostRun hrAll = Run("--help");
  EXPECT_EQ(hrAll.hr_iExit, 0);
  for (const char *strPart : {"\nrun ", "\ncheck ", "\ndump ", "\nclasses "}) EXPECT_NE(hrAll.hr_strOut.find(strPart), std::string::npos) << strPart;
}

// --option=value is --option value; a switch takes no value. Numbers are decimal only: hexadecimal,
// blanks, signs where none belongs and anything after the number are refused.
TEST_F(HostCommands, OptionsTakeValuesEitherWayAndNumbersAreDecimalOnly) {
  WriteLevel("Clock.lvl", _strClock);
  HostRun hr = Run("run Levels/Clock.lvl --ticks=3 --seed=7 --events --enemy-speed=0.5 --difficulty=hard --data=" +
                   Quote((m_pathTemp / "Data").string()));
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "summary: 3 ticks").size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, ": event engine -> ").size(), 6u) << hr.hr_strOut;
  HostRun hrNumbers = Run("run Levels/Clock.lvl --ticks 1 --enemy-speed 1e-1 --damage-to-players 2.25 --credits -1 " + DataArg());
  EXPECT_EQ(hrNumbers.hr_iExit, 0) << hrNumbers.hr_strErr;

  struct Case {
    const char *c_strArgs;
    const char *c_strError;
  } acase[] = {
      {"--ticks 0x10", "--ticks needs a whole number from 0 to 1073741824, not '0x10'"},
      {"--ticks +5", "--ticks needs a whole number from 0 to 1073741824, not '+5'"},
      {"--ticks ' 5'", "--ticks needs a whole number from 0 to 1073741824, not ' 5'"},
      {"--ticks 5s", "--ticks needs a whole number from 0 to 1073741824, not '5s'"},
      {"--ticks=", "--ticks needs a whole number from 0 to 1073741824, not ''"},
      {"--seed 0x10", "--seed needs a whole number from 0 to 4294967295, not '0x10'"},
      {"--calendar 0x10", "--calendar needs a whole number from 0 to 2147483647, not '0x10'"},
      {"--enemy-speed 0x10", "--enemy-speed takes a number from 0, not '0x10'"},
      {"--enemy-speed=0x1p4", "--enemy-speed takes a number from 0, not '0x1p4'"},
      {"--enemy-speed 1.5x", "--enemy-speed takes a number from 0, not '1.5x'"},
      {"--enemy-speed inf", "--enemy-speed takes a number from 0, not 'inf'"},
      {"--enemy-speed 1.", "--enemy-speed takes a number from 0, not '1.'"},
      {"--enemy-speed ' 1'", "--enemy-speed takes a number from 0, not ' 1'"},
      {"--max-players 0x2", "--max-players takes a whole number from 1 to 16, not '0x2'"},
      {"--score-limit 1e3", "--score-limit takes a whole number from 0 to 2147483647, not '1e3'"},
      {"--events=1", "--events takes no value, not '1'"},
      {"--demo=", "--demo takes no value, not ''"},
      {"--fast=1", "unknown option '--fast'"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strArgs);
    HostRun hrBad = Run(std::string("run 'Levels\\Demo.lvl' ") + c.c_strArgs);
    EXPECT_EQ(hrBad.hr_iExit, 2);
    EXPECT_NE(hrBad.hr_strErr.find(std::string("vorlund: ") + c.c_strError + "\n"), std::string::npos) << hrBad.hr_strErr;
    EXPECT_TRUE(hrBad.hr_strOut.empty()) << hrBad.hr_strOut;
  }
  HostRun hrDump = Run("dump a.sav --json=yes");
  EXPECT_EQ(hrDump.hr_iExit, 2);
  EXPECT_NE(hrDump.hr_strErr.find("--json takes no value, not 'yes'"), std::string::npos) << hrDump.hr_strErr;
}

// A level or script given as a path is read from there, absolute or relative; what the level names
// (its classes) is found below the data roots only, never beside it. Below a data root it is the level
// of its data-root name; outside them the world knows it by its file's name, which a save keeps.
TEST_F(HostCommands, ALevelOrScriptGivenAsAPathIsReadFromThere) {
  const fs::path pathMine = m_pathTemp / "Mine";
  fs::create_directories(pathMine / "Classes");
  std::ofstream(pathMine / "Arena.lvl") << "vorlund-level 1\nworld \"Arena\"\nentity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Player Start\"\nend\n"
                                          "entity class CCyclicReminder library Vorlund\nend\n";
  // Never read: a class file beside the level is not one of the data roots'.
  std::ofstream(pathMine / "Classes" / "Marker.ecl") << "not a class file\n";
  std::ofstream(pathMine / "Say.input") << "2 \"said\"\n";
  const std::string strAbsolute = (pathMine / "Arena.lvl").string();
  std::string strRelative = fs::relative(pathMine / "Arena.lvl", fs::current_path()).string();
  if (!strRelative.starts_with("../")) strRelative = "./" + strRelative;

  for (const std::string &strLevel : {strAbsolute, strRelative}) {
    SCOPED_TRACE(strLevel);
    HostRun hr = Run("run " + Quote(strLevel) + " --ticks 3 --input " + Quote((pathMine / "Say.input").string()));
    ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    EXPECT_EQ(LinesWith(hr.hr_strOut, "loaded level \"Arena.lvl\" (\"Arena\"): 2 entities alive").size(), 1u) << hr.hr_strOut;
    EXPECT_EQ(LinesWith(hr.hr_strOut, "tick 0: + 1 CMarker").size(), 1u) << hr.hr_strOut;
    EXPECT_EQ(LinesWith(hr.hr_strOut, "said").size(), 1u) << hr.hr_strOut;
  }
  HostRun hrCheck = Run("check " + Quote(strRelative));
  EXPECT_EQ(hrCheck.hr_iExit, 0) << hrCheck.hr_strErr;
  EXPECT_EQ(LinesWith(hrCheck.hr_strOut, "checked level \"Arena.lvl\" (\"Arena\"): 2 entities alive").size(), 1u) << hrCheck.hr_strOut;

  // A save of it goes on with the same path given as its level.
  const std::string strSave = Quote((m_pathTemp / "arena.sav").string());
  ASSERT_EQ(Run("run " + Quote(strAbsolute) + " --ticks 2 --save " + strSave).hr_iExit, 0);
  HostRun hrLoad = Run("run " + Quote(strAbsolute) + " --load " + strSave + " --ticks 1");
  EXPECT_EQ(hrLoad.hr_iExit, 0) << hrLoad.hr_strErr;

  // Below a data root the path is the level of that name.
  WriteLevel("Clock.lvl", _strClock);
  HostRun hrBelow = Run("run " + Quote((m_pathTemp / "Data" / "Levels" / "Clock.lvl").string()) + " --ticks 1 " + DataArg());
  ASSERT_EQ(hrBelow.hr_iExit, 0) << hrBelow.hr_strErr;
  EXPECT_EQ(LinesWith(hrBelow.hr_strOut, "loaded level \"Levels\\Clock.lvl\" (\"Clock\")").size(), 1u) << hrBelow.hr_strOut;

  // Errors name the file as the path gives it.
  std::ofstream(pathMine / "Bad.lvl") << "vorlund-level 1\n\nentity class CReminder library Vorlund\n  \"Wait\" = 1\nend\n";
  HostRun hrBad = Run("run " + Quote(strRelative.substr(0, strRelative.size() - 9) + "Bad.lvl"));
  EXPECT_EQ(hrBad.hr_iExit, 1);
  EXPECT_NE(hrBad.hr_strErr.find(strRelative.substr(0, strRelative.size() - 9) + "Bad.lvl:4: class 'CReminder' has no property \"Wait\""),
            std::string::npos)
      << hrBad.hr_strErr;
  HostRun hrMissing = Run("run " + Quote((pathMine / "None.lvl").string()));
  EXPECT_EQ(hrMissing.hr_iExit, 1);
  EXPECT_NE(hrMissing.hr_strErr.find("Cannot open \"" + (pathMine / "None.lvl").string() + "\""), std::string::npos) << hrMissing.hr_strErr;
}

}  // namespace

namespace {

using namespace host_test;

// A piece of broken input: a file written into the test's folder, the command that reads it, and where
// its error has to point.
struct BadInput {
  std::string bi_strWhat = {};   // what is broken, for the trace
  std::string bi_strFile = {};   // below the test's folder; none for a file that is not written
  std::string bi_strBytes = {};  // what the file holds
  std::string bi_strArgs = {};   // the command line after "vorlund"
  std::string bi_strWhere = {};  // the file as the error names it
  bool bi_bLine = true;     // and then ":LINE: "
};

const char *const _strTable =
    "vorlund-level 1\n"
    "world \"Table\"\n"
    "seed 7\n"
    "entity class CMarker library Vorlund\n"
    "  \"Name\" = \"Route 1\"\n"
    "  \"Target\" = @\"Route 2\"\n"
    "  at (1, 2, 3) (90, 0, 0)\n"
    "end\n"
    "entity class CMarker library Vorlund\n"
    "  \"Name\" = \"Route 2\"\n"
    "  at (4, 5, 6)\n"
    "end\n";

// Truncated, of the wrong type, with bytes that are no UTF-8 where a name or number belongs, naming
// files outside the data roots: each gives one error line naming the file (and its line, where it has
// lines) and exit code 1, never a crash.
TEST_F(HostCommands, BrokenLevelsScriptsAndSavesGiveAnErrorNamingTheFile) {
  std::vector<BadInput> abi;
  const std::string strLevelRun = "run Levels/Cut.lvl --ticks 2 " + DataArg();
  auto level = [&](const std::string &strWhat, const std::string &strText) {
    abi.push_back({.bi_strWhat = strWhat, .bi_strFile = "Data/Levels/Cut.lvl", .bi_strBytes = strText, .bi_strArgs = strLevelRun,
                   .bi_strWhere = "Levels/Cut.lvl"});
  };
  // Cut anywhere inside its entities, a level is never whole.
  const std::string strTable = _strTable;
  const size_t iFirst = strTable.find("entity"), iLast = strTable.rfind("end\n");
  for (size_t i = iFirst + 1; i < iLast; i += 5) level("cut at byte " + std::to_string(i), strTable.substr(0, i));
  const std::pair<const char *, std::string> astrLevels[] = {
      {"empty", ""},
      {"no header", "world \"Table\"\n"},
      {"a cut header", "vorlund-lev"},
      {"another version", "vorlund-level 2\n"},
      {"a title without its end", "vorlund-level 1\nworld \"Table\n"},
      {"a seed that is no number", "vorlund-level 1\nseed many\n"},
      {"a text for a name", "vorlund-level 1\nentity class CMarker library Vorlund\n  \"Name\" = 5\nend\n"},
      {"a text for a target", "vorlund-level 1\nentity class CMarker library Vorlund\n  \"Target\" = \"Route 2\"\nend\n"},
      {"a target nobody has", "vorlund-level 1\nentity class CMarker library Vorlund\n  \"Target\" = @\"Nobody\"\nend\n"},
      {"two coordinates", "vorlund-level 1\nentity class CMarker library Vorlund\n  at (1, 2)\nend\n"},
      {"a coordinate that is no number", "vorlund-level 1\nentity class CMarker library Vorlund\n  at (1, 2, x)\nend\n"},
      {"an unknown class", "vorlund-level 1\nentity class CNoSuch library Vorlund\nend\n"},
      {"an unknown library", "vorlund-level 1\nentity class CMarker library NoSuch\nend\n"},
      {"an unknown property", "vorlund-level 1\nentity class CMarker library Vorlund\n  \"Colour\" = 1\nend\n"},
      {"a property twice", "vorlund-level 1\nentity class CMarker library Vorlund\n  \"Name\" = \"A\"\n  \"Name\" = \"B\"\nend\n"},
      {"an end too many", "vorlund-level 1\nend\n"},
      {"a NUL byte", std::string("vorlund-level 1\nentity class CMarker library Vorlund\n  \"Name\" = \"A\0B\"\nend\n", 64)},
      {"no UTF-8 in a property name", "vorlund-level 1\nentity class CMarker library Vorlund\n  \"Na\xFFme\" = \"A\"\nend\n"},
      {"no UTF-8 for a keyword", "vorlund-level 1\n\xC0\x80ntity class CMarker library Vorlund\nend\n"},
      {"no UTF-8 in a class name", "vorlund-level 1\nentity class CMark\xE9r library Vorlund\nend\n"},
      {"a class file climbing out", "vorlund-level 1\nentity \"..\\Classes\\Marker.ecl\"\nend\n"},
      {"an absolute class file", "vorlund-level 1\nentity \"/etc/Marker.ecl\"\nend\n"},
      {"a drive's class file", "vorlund-level 1\nentity \"C:\\Classes\\Marker.ecl\"\nend\n"},
      {"a missing class file", "vorlund-level 1\nentity \"Classes\\Nope.ecl\"\nend\n"},
      {"a level for a class file", "vorlund-level 1\nentity \"Levels\\Cut.lvl\"\nend\n"},
  };
  for (const auto &[strWhat, strText] : astrLevels) level(strWhat, strText);

  // A level named outside the data roots, or not a level at all.
  abi.push_back({.bi_strWhat = "a level name climbing out", .bi_strArgs = "run 'Levels\\..\\..\\Outside.lvl' " + DataArg(),
                 .bi_strWhere = "Levels\\..\\..\\Outside.lvl", .bi_bLine = false});
  abi.push_back({.bi_strWhat = "a folder for a level", .bi_strArgs = "run Levels " + DataArg(), .bi_strWhere = "Levels", .bi_bLine = false});
  abi.push_back({.bi_strWhat = "a folder's path for a level", .bi_strArgs = "run " + Quote((m_pathTemp / "Data").string()),
                 .bi_strWhere = (m_pathTemp / "Data").string(), .bi_bLine = false});

  // Scripts, checked before the first tick.
  const std::string strScriptRun = "run 'Levels\\Demo.lvl' --ticks 3 --player Ava --input Levels/Bad.input " + GameData();
  const char *astrScripts[][2] = {
      {"a cut look", "2 look 1 2"},
      {"a cut name", "2 join \"Bo"},
      {"a cut assignment", "2 ctl_bFire="},
      {"a cut control", "2 ctl_bFi"},
      {"a cut character", "2 character \"Ava\" team"},
      {"a text for an angle", "2 look \"left\" 0 0\n"},
      {"a name for a tick", "two look 1 2 3\n"},
      {"a number for a name", "2 character 5\n"},
      {"a text for a flag word", "2 character \"Ava\" flags \"on\"\n"},
      {"a text for a control", "2 ctl_bFire = \"yes\";\n"},
      {"an array for a control", "2 ctl_bFire[1] = 1;\n"},
      {"no UTF-8 for a control", "2 ctl_bFir\xC3=1;\n"},
      {"no UTF-8 for a tick", "\xFF" "2 look 1 2 3\n"},
      {"no UTF-8 for a keyword", "2 lo\xC0\xAFok 1 2 3\n"},
  };
  for (const auto &astr : astrScripts) {
    abi.push_back({.bi_strWhat = astr[0], .bi_strFile = "Data/Levels/Bad.input", .bi_strBytes = astr[1], .bi_strArgs = strScriptRun,
                   .bi_strWhere = "Levels/Bad.input"});
  }
  abi.push_back({.bi_strWhat = "a NUL byte in a script", .bi_strFile = "Data/Levels/Bad.input", .bi_strBytes = std::string("2 ctl_bFire=1;\0\n", 16),
                 .bi_strArgs = strScriptRun, .bi_strWhere = "Levels/Bad.input"});
  abi.push_back({.bi_strWhat = "a script name climbing out", .bi_strArgs = "run 'Levels\\Demo.lvl' --input 'Levels\\..\\..\\Walk.input' " + GameData(),
                 .bi_strWhere = "Levels\\..\\..\\Walk.input", .bi_bLine = false});
  abi.push_back({.bi_strWhat = "a script path that is missing", .bi_strArgs = "run 'Levels\\Demo.lvl' --input " + Quote((m_pathTemp / "No.input").string()),
                 .bi_strWhere = (m_pathTemp / "No.input").string(), .bi_bLine = false});

  // Saves: a whole one cut anywhere, and what is no save.
  WriteLevel("Table.lvl", _strTable);
  const fs::path pathSave = m_pathTemp / "table.sav";
  HostRun hrSave = Run("run Levels/Table.lvl --ticks 3 --save " + Quote(pathSave.string()) + " " + DataArg());
  ASSERT_EQ(hrSave.hr_iExit, 0) << hrSave.hr_strErr;
  const std::string strSave = ReadFile(pathSave);
  ASSERT_GT(strSave.size(), 100u);
  const std::string strCut = (m_pathTemp / "cut.sav").string();
  auto save = [&](const std::string &strWhat, const std::string &strBytes, const std::string &strCommand) {
    abi.push_back({.bi_strWhat = strWhat, .bi_strFile = "cut.sav", .bi_strBytes = strBytes,
                   .bi_strArgs = strCommand + " " + Quote(strCut) + " " + DataArg(), .bi_strWhere = strCut, .bi_bLine = false});
  };
  for (size_t i = 0; i < strSave.size(); i += strSave.size() / 24 + 1) save("a save cut at byte " + std::to_string(i), strSave.substr(0, i), "run --load");
  for (size_t i = 7; i < strSave.size(); i += strSave.size() / 4) save("a dumped save cut at byte " + std::to_string(i), strSave.substr(0, i), "dump --json");
  save("a level for a save", _strTable, "run --load");
  save("a save of another format", "VLSV" + strSave.substr(4), "run --load");
  save("a save of another version", strSave.substr(0, 4) + std::string("\x7F\0\0\0", 4) + strSave.substr(8), "dump");
  // More entities than the bytes after the count could hold.
  const size_t iEntities = strSave.find("ENTS");
  ASSERT_NE(iEntities, std::string::npos);
  save("a save counting too many entities",
       strSave.substr(0, iEntities + 4) + std::string("\xFF\xFF\xFF\x0F", 4) + strSave.substr(iEntities + 8), "dump --json");
  abi.push_back({.bi_strWhat = "a folder for a save", .bi_strArgs = "run --load " + Quote(m_pathTemp.string()), .bi_strWhere = m_pathTemp.string(),
                 .bi_bLine = false});
  abi.push_back({.bi_strWhat = "a missing save", .bi_strArgs = "dump " + Quote((m_pathTemp / "none.sav").string()),
                 .bi_strWhere = (m_pathTemp / "none.sav").string(), .bi_bLine = false});

  const std::regex reLine("^:[0-9]+: ");
  int ctRows = 0;
  for (const BadInput &bi : abi) {
    SCOPED_TRACE(bi.bi_strWhat);
    if (!bi.bi_strFile.empty()) std::ofstream(m_pathTemp / bi.bi_strFile, std::ios::binary | std::ios::trunc) << bi.bi_strBytes;
    HostRun hr = Run(bi.bi_strArgs);
    EXPECT_EQ(hr.hr_iExit, 1) << hr.hr_strOut;
    EXPECT_TRUE(hr.hr_strErr.starts_with("vorlund: error: ")) << hr.hr_strErr;
    EXPECT_EQ(std::count(hr.hr_strErr.begin(), hr.hr_strErr.end(), '\n'), 1) << hr.hr_strErr;
    const size_t iWhere = hr.hr_strErr.find(bi.bi_strWhere);
    EXPECT_NE(iWhere, std::string::npos) << bi.bi_strWhere << "\n" << hr.hr_strErr;
    if (bi.bi_bLine && iWhere != std::string::npos) {
      EXPECT_TRUE(std::regex_search(hr.hr_strErr.substr(iWhere + bi.bi_strWhere.size()), reLine)) << hr.hr_strErr;
    }
    EXPECT_TRUE(LinesWith(hr.hr_strOut, "summary:").empty()) << hr.hr_strOut;
    EXPECT_TRUE(hr.hr_strOut.find('{') == std::string::npos) << "no partial JSON\n" << hr.hr_strOut;
    ctRows++;
  }
  EXPECT_GE(ctRows, 100);
}

}  // namespace
