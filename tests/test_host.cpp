// The host end to end: the built vorlund binary on the demo level, on levels written here, on saves,
// on bad input, with a player driven by an input script, and its class dump.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct HostRun {
  int hr_iExit = -1;
  std::string hr_strOut;
  std::string hr_strErr;
};

std::string Quote(const std::string &str) {
  std::string strOut = "'";
  for (char ch : str) strOut += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return strOut + "'";
}

std::string ReadFile(const fs::path &path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A small JSON syntax check: enough to tell that the dump is one well-formed document.
class JsonChecker {
public:
  explicit JsonChecker(const std::string &str) : jc_str(str) {}
  bool Check() {
    Blanks();
    if (!Value()) return false;
    Blanks();
    return jc_i == jc_str.size();
  }

private:
  const std::string &jc_str;
  size_t jc_i = 0;
  char Peek() const { return jc_i < jc_str.size() ? jc_str[jc_i] : 0; }
  void Blanks() { while (jc_i < jc_str.size() && strchr(" \t\r\n", jc_str[jc_i])) jc_i++; }
  bool Literal(const char *str) {
    size_t n = strlen(str);
    if (jc_str.compare(jc_i, n, str) != 0) return false;
    jc_i += n;
    return true;
  }
  bool String() {
    if (Peek() != '"') return false;
    jc_i++;
    while (jc_i < jc_str.size()) {
      unsigned char ch = (unsigned char)jc_str[jc_i++];
      if (ch == '"') return true;
      if (ch < 0x20) return false;
      if (ch == '\\') {
        char chEsc = Peek();
        jc_i++;
        if (chEsc == 'u') {
          for (int i = 0; i < 4; i++, jc_i++) if (!isxdigit((unsigned char)Peek())) return false;
        } else if (!strchr("\"\\/bfnrt", chEsc) || chEsc == 0) {
          return false;
        }
      }
    }
    return false;
  }
  bool Number() {
    size_t iStart = jc_i;
    if (Peek() == '-') jc_i++;
    while (isdigit((unsigned char)Peek())) jc_i++;
    return jc_i > iStart && isdigit((unsigned char)jc_str[jc_i - 1]);
  }
  bool Value() {
    Blanks();
    char ch = Peek();
    if (ch == '{') {
      jc_i++;
      Blanks();
      if (Peek() == '}') { jc_i++; return true; }
      for (;;) {
        Blanks();
        if (!String()) return false;
        Blanks();
        if (Peek() != ':') return false;
        jc_i++;
        if (!Value()) return false;
        Blanks();
        if (Peek() == '}') { jc_i++; return true; }
        if (Peek() != ',') return false;
        jc_i++;
      }
    }
    if (ch == '[') {
      jc_i++;
      Blanks();
      if (Peek() == ']') { jc_i++; return true; }
      for (;;) {
        if (!Value()) return false;
        Blanks();
        if (Peek() == ']') { jc_i++; return true; }
        if (Peek() != ',') return false;
        jc_i++;
      }
    }
    if (ch == '"') return String();
    if (ch == 't') return Literal("true");
    if (ch == 'f') return Literal("false");
    if (ch == 'n') return Literal("null");
    return Number();
  }
};

class Host : public ::testing::Test {
protected:
  fs::path m_pathTemp;

  void SetUp() override {
    m_pathTemp = fs::temp_directory_path() /
                 ("vorlund-host-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_pathTemp);
    fs::create_directories(m_pathTemp / "Data" / "Levels");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_pathTemp, ec);
  }

  HostRun Run(const std::string &strArgs) {
    const fs::path pathErr = m_pathTemp / "stderr.txt";
    std::string strCommand = Quote(VL_BIN_DIR "/vorlund") + " " + strArgs + " 2>" + Quote(pathErr.string()) + " </dev/null";
    HostRun hr;
    FILE *pf = popen(strCommand.c_str(), "r");
    if (pf == nullptr) return hr;
    char buf[4096];
    size_t ct;
    while ((ct = fread(buf, 1, sizeof(buf), pf)) > 0) hr.hr_strOut.append(buf, ct);
    int iStatus = pclose(pf);
    hr.hr_iExit = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    hr.hr_strErr = ReadFile(pathErr);
    return hr;
  }

  // A level in this test's own data root.
  void WriteLevel(const char *strName, const std::string &strText) {
    std::ofstream(m_pathTemp / "Data" / "Levels" / strName, std::ios::binary) << strText;
  }
  // The player class of this data root: the host tests' own (tests/standins/HostStandins.cpp).
  void WritePlayerClass() {
    fs::create_directories(m_pathTemp / "Data" / "Classes");
    std::ofstream(m_pathTemp / "Data" / "Classes" / "Player.ecl") << "library VorlundStandins\nclass CHostPlayer\n";
  }
  std::string DataArg() const { return "--data " + Quote((m_pathTemp / "Data").string()); }

  static std::vector<std::string> LinesWith(const std::string &strText, const std::string &strPart) {
    std::vector<std::string> astr;
    size_t i = 0;
    while (i < strText.size()) {
      size_t iEnd = strText.find('\n', i);
      if (iEnd == std::string::npos) iEnd = strText.size();
      std::string strLine = strText.substr(i, iEnd - i);
      if (strLine.find(strPart) != std::string::npos) astr.push_back(strLine);
      i = iEnd + 1;
    }
    return astr;
  }
};

const char *const _strCyclic =
    "vorlund-level 1\n"
    "world \"Clock\"\n"
    "entity class CCyclicReminder library Vorlund\nend\n"
    "entity class CCyclicReminder library Vorlund\n  at (1, 0, 0)\nend\n"
    "entity class CReminder library Vorlund\nend\n";

TEST_F(Host, PlaysTheDemoLevel) {
  HostRun hr = Run("run 'Levels\\Demo.lvl' --ticks 20");
  EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_TRUE(hr.hr_strErr.empty()) << hr.hr_strErr;
  std::vector<std::string> astrSummary = LinesWith(hr.hr_strOut, "summary: ");
  ASSERT_EQ(astrSummary.size(), 1u) << hr.hr_strOut;
  EXPECT_TRUE(std::regex_match(astrSummary[0], std::regex("summary: 20 ticks, game time 1\\.00 s, [0-9]+ entities alive \\(.*\\), "
                                                          "[0-9]+ events delivered, 0 warnings")))
      << astrSummary[0];
  EXPECT_FALSE(LinesWith(hr.hr_strOut, "tick 0: + 1 ").empty()) << hr.hr_strOut;
}

// The run command's demo: the real player class joins, starts up and walks by the script.
TEST_F(Host, ThePlayerWalksTheDemoLevelByItsScript) {
  HostRun hr = Run("run 'Levels\\Demo.lvl' --player Ava --input 'Levels\\Demo.input' --ticks 40");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_FALSE(LinesWith(hr.hr_strOut, "player 0 \"Ava\" joined").empty()) << hr.hr_strOut;
  EXPECT_FALSE(LinesWith(hr.hr_strOut, "CPlayerWeapons").empty()) << "the start-up made its weapons";
  EXPECT_FALSE(LinesWith(hr.hr_strOut, "Sounds\\Player\\Walk").empty()) << hr.hr_strOut;
  std::smatch m;
  const std::string strPlayer = LinesWith(hr.hr_strOut, "summary: player 0").at(0);
  ASSERT_TRUE(std::regex_search(strPlayer, m, std::regex("at \\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\)"))) << strPlayer;
  EXPECT_LT(std::stof(m[3].str()), -10.0f) << "walked forward for a second";
}

TEST_F(Host, PrintsEntitiesEventsAndTheSummaryOfALevel) {
  WriteLevel("Clock.lvl", _strCyclic);
  HostRun hr = Run("run Levels/Clock.lvl --ticks 10 --events " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "tick 0: + ").size(), 3u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "tick 0: + 1 CCyclicReminder").size(), 1u);
  EXPECT_EQ(LinesWith(hr.hr_strOut, "tick 0: - 3 CReminder").size(), 1u);
  // Each cyclic reminder wakes on its timer once per tick.
  EXPECT_EQ(LinesWith(hr.hr_strOut, ": event engine -> ").size(), 20u);
  EXPECT_EQ(LinesWith(hr.hr_strOut, "tick 7: event engine -> 2 0x00050004").size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut,
                      "summary: 10 ticks, game time 0.50 s, 2 entities alive (CCyclicReminder 2), 20 events delivered, 0 warnings")
                .size(),
            1u)
      << hr.hr_strOut;
}

TEST_F(Host, ASavedWorldGoesOnAsIfItHadNeverStopped) {
  WriteLevel("Clock.lvl", _strCyclic);
  const std::string strSave = Quote((m_pathTemp / "clock.sav").string());
  HostRun hrWhole = Run("run Levels/Clock.lvl --ticks 10 --events " + DataArg());
  HostRun hrFirst = Run("run Levels/Clock.lvl --ticks 4 --events --save " + strSave + " " + DataArg());
  ASSERT_EQ(hrFirst.hr_iExit, 0) << hrFirst.hr_strErr;
  HostRun hrRest = Run("run --load " + strSave + " --ticks 6 --events " + DataArg());
  ASSERT_EQ(hrRest.hr_iExit, 0) << hrRest.hr_strErr;
  EXPECT_EQ(LinesWith(hrRest.hr_strOut, "summary: 6 ticks, game time 0.50 s, 2 entities alive (CCyclicReminder 2)").size(), 1u)
      << hrRest.hr_strOut;
  std::vector<std::string> astrWhole = LinesWith(hrWhole.hr_strOut, ": event ");
  std::vector<std::string> astrSplit = LinesWith(hrFirst.hr_strOut, ": event ");
  std::vector<std::string> astrRest = LinesWith(hrRest.hr_strOut, ": event ");
  astrSplit.insert(astrSplit.end(), astrRest.begin(), astrRest.end());
  EXPECT_EQ(astrSplit, astrWhole);

  // A level named together with the save must be the one the save was made from.
  HostRun hrOther = Run("run Levels/Other.lvl --load " + strSave + " --ticks 1 " + DataArg());
  EXPECT_EQ(hrOther.hr_iExit, 1);
  EXPECT_NE(hrOther.hr_strErr.find("Levels\\Clock.lvl"), std::string::npos) << hrOther.hr_strErr;
  HostRun hrSame = Run("run 'Levels\\clock.lvl' --load " + strSave + " --ticks 1 " + DataArg());
  EXPECT_EQ(hrSame.hr_iExit, 0) << hrSame.hr_strErr;
}

TEST_F(Host, ABadLevelFailsWithFileAndLine) {
  WriteLevel("BadProperty.lvl", "vorlund-level 1\nentity class CReminder library Vorlund\n  \"Wait\" = 1\nend\n");
  WriteLevel("MissingClass.lvl", "vorlund-level 1\n\nentity \"Classes\\Nope.ecl\"\nend\n");
  struct Case {
    const char *c_strLevel;
    const char *c_strMessage;
  } acase[] = {
      {"Levels/BadProperty.lvl", "Levels\\BadProperty.lvl(3): class 'CReminder' has no property \"Wait\""},
      {"Levels/MissingClass.lvl", "Levels\\MissingClass.lvl(3): Cannot find \"Classes\\Nope.ecl\""},
      {"Levels/NoSuchLevel.lvl", "Levels\\NoSuchLevel.lvl"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strLevel);
    HostRun hr = Run(std::string("run ") + c.c_strLevel + " " + DataArg());
    EXPECT_EQ(hr.hr_iExit, 1);
    EXPECT_NE(hr.hr_strErr.find(c.c_strMessage), std::string::npos) << hr.hr_strErr;
    EXPECT_TRUE(LinesWith(hr.hr_strOut, "summary:").empty());
  }
  HostRun hrSave = Run("run --load " + Quote((m_pathTemp / "missing.sav").string()));
  EXPECT_EQ(hrSave.hr_iExit, 1);
  EXPECT_FALSE(hrSave.hr_strErr.empty());
}

TEST_F(Host, BadCommandLinesExitWithUsage) {
  const char *astrArgs[] = {
      "",
      "fly",
      "run",
      "run 'Levels\\Demo.lvl' --ticks",
      "run 'Levels\\Demo.lvl' --ticks -1",
      "run 'Levels\\Demo.lvl' --ticks many",
      "run 'Levels\\Demo.lvl' --seed 4294967296",
      "run 'Levels\\Demo.lvl' --fast",
      "run 'Levels\\Demo.lvl' 'Levels\\Demo.lvl'",
      "run 'Levels\\Demo.lvl' --player",
      "run 'Levels\\Demo.lvl' --player ''",
      "run 'Levels\\Demo.lvl' --input",
      "classes --xml",
  };
  for (const char *strArgs : astrArgs) {
    SCOPED_TRACE(strArgs);
    HostRun hr = Run(strArgs);
    EXPECT_EQ(hr.hr_iExit, 2);
    EXPECT_NE(hr.hr_strErr.find("usage: vorlund"), std::string::npos) << hr.hr_strErr;
  }
  HostRun hrHelp = Run("--help");
  EXPECT_EQ(hrHelp.hr_iExit, 0);
  EXPECT_NE(hrHelp.hr_strOut.find("vorlund run LEVEL"), std::string::npos);
}

// A start marker and a clock; the host's player stands on the marker.
const char *const _strStart =
    "vorlund-level 1\n"
    "entity class CMarker library Vorlund\n  \"Name\" = \"Player Start\"\n  at (3, 0, -2) (90, 0, 0)\nend\n"
    "entity class CCyclicReminder library Vorlund\nend\n";

TEST_F(Host, AScriptedPlayerJoinsLeavesAndComesBack) {
  WriteLevel("Start.lvl", _strStart);
  WriteLevel("Walk.input",
             "# Before tick 2 the shell runs; before tick 4 the player leaves, before tick 6 another joins.\n"
             "2 vl_iHostProbe = 7; vl_iHostProbe\n"
             "\n"
             "3 look 10 0 0\n"
             "3   look -2.5 1 0   \n"
             "4 leave\n"
             "6 join \"Bo \"\"the\"\" Second\"\n"
             "9 vl_iHostProbe\n");
  WritePlayerClass();
  HostRun hr = Run("run Levels/Start.lvl --ticks 8 --player Ava --input Levels/Walk.input " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr << hr.hr_strOut;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(std::regex_search(strOut, std::regex("tick 0: \\+ 3 CHostPlayer\ntick 0: player 0 \"Ava\" joined as 3\n"))) << strOut;
  EXPECT_TRUE(std::regex_search(strOut, std::regex("\n7\n(.*\n)*tick 3: player 0 \"Ava\" left \\(3\\)\n"))) << strOut;
  EXPECT_EQ(LinesWith(strOut, "tick 5: player 0 \"Bo \"the\" Second\" joined as 4").size(), 1u) << strOut;
  // Lines after the last tick are not reached.
  const std::vector<std::string> astrSevens = LinesWith(strOut, "7");
  EXPECT_EQ(std::count(astrSevens.begin(), astrSevens.end(), "7"), 1) << strOut;
  // The player who left is out of the slot; the class, not the engine, would end it.
  EXPECT_TRUE(LinesWith(strOut, "- 3 ").empty()) << strOut;
  EXPECT_EQ(LinesWith(strOut, "summary: player ").size(), 1u) << strOut;
  EXPECT_EQ(LinesWith(strOut, "summary: player 0 \"Bo \"the\" Second\" (4) at (3.00, 0.00, -2.00), health 0").size(), 1u) << strOut;

  // Without a start marker the player stands at the origin.
  WriteLevel("Clock.lvl", _strCyclic);
  HostRun hrClock = Run("run Levels/Clock.lvl --ticks 2 --player Ava " + DataArg());
  ASSERT_EQ(hrClock.hr_iExit, 0) << hrClock.hr_strErr;
  EXPECT_EQ(LinesWith(hrClock.hr_strOut, "summary: player 0 \"Ava\" (4) at (0.00, 0.00, 0.00), health 0").size(), 1u)
      << hrClock.hr_strOut;
}

TEST_F(Host, AScriptAfterALoadCountsTheSavedTicks) {
  WriteLevel("Start.lvl", _strStart);
  WritePlayerClass();
  const std::string strSave = Quote((m_pathTemp / "start.sav").string());
  HostRun hrFirst = Run("run Levels/Start.lvl --ticks 4 --player Ava --save " + strSave + " " + DataArg());
  ASSERT_EQ(hrFirst.hr_iExit, 0) << hrFirst.hr_strErr;
  // The saved player is back in slot 0.
  WriteLevel("Leave.input", "5 leave\n");
  HostRun hrLeave = Run("run --load " + strSave + " --ticks 2 --input Levels/Leave.input " + DataArg());
  ASSERT_EQ(hrLeave.hr_iExit, 0) << hrLeave.hr_strErr;
  EXPECT_EQ(LinesWith(hrLeave.hr_strOut, "tick 4: player 0 \"Ava\" left (3)").size(), 1u) << hrLeave.hr_strOut;
  WriteLevel("Late.input", "4 leave\n");
  HostRun hrLate = Run("run --load " + strSave + " --ticks 2 --input Levels/Late.input " + DataArg());
  EXPECT_EQ(hrLate.hr_iExit, 1);
  EXPECT_NE(hrLate.hr_strErr.find("Levels\\Late.input(1): tick 4 lies before the run, which starts with tick 5"), std::string::npos)
      << hrLate.hr_strErr;
  EXPECT_TRUE(LinesWith(hrLate.hr_strOut, "tick 5:").empty()) << hrLate.hr_strOut;
}

TEST_F(Host, ABadInputScriptStopsTheRunBeforeAnyTick) {
  WriteLevel("Start.lvl", _strStart);
  WritePlayerClass();
  struct Case {
    const char *c_strScript;
    bool c_bPlayer;      // --player Ava
    bool c_bLevelRead;   // found only once the level is there
    const char *c_strError;
  } acase[] = {
      {"0 look 1 2 3\n", true, false, "(1): a line starts with its tick, a whole number from 1, not '0'"},
      {"# walk\nctl_bMoveForward=1;\n", true, false, "(2): a line starts with its tick, a whole number from 1, not 'ctl_bMoveForward=1;'"},
      {"2 x=1\n2x=1\n", true, false, "(2): a line starts with its tick, a whole number from 1, not '2x=1'"},
      {"\n\n5\n", true, false, "(3): nothing to do at tick 5"},
      {"5 a=1\n3 b=1\n", true, false, "(2): tick 3 comes after tick 5 (line 1): ticks never go back"},
      {"2 look 1 2\n", true, false, "(1): look needs three angles (heading, pitch, banking)"},
      {"2 look 1 2 z\n", true, false, "(1): 'z' is not a number"},
      {"2 look 1 nan 3\n", true, false, "(1): 'nan' is not a number"},
      {"2 look 1 2 3 4\n", true, false, "(1): look takes three angles, then nothing: '4'"},
      {"2 join Bo\n", false, false, "(1): join needs the player's name in quotes"},
      {"2 join \"Bo\n", false, false, "(1): the player's name has no closing quote"},
      {"2 join \"\"\n", false, false, "(1): the player's name is empty"},
      {"2 join \"Bo\" now\n", false, false, "(1): join takes one name, then nothing: 'now'"},
      {"2 leave now\n", true, false, "(1): leave takes nothing: 'now'"},
      {"1 a=1\n2 join \"Bo\"\n", true, true, "(2): player slot 0 is taken: a player has to leave before another joins"},
      {"2 leave\n3 leave\n", true, true, "(2): there is no player in slot 0 to leave"},
      {"2 look 1 0 0\n", false, true, "(1): look needs a player in slot 0"},
      {"2 character Bo\n", true, false, "(1): character needs the player's name in quotes"},
      {"2 character \"Bo\n", true, false, "(1): the player's name has no closing quote"},
      {"2 character \"\" team \"Red\"\n", true, false, "(1): the player's name is empty"},
      {"2 character \"Bo\" team Red\n", true, false, "(1): team needs the team's name in quotes"},
      {"2 character \"Bo\" model \"Hero\n", true, false, "(1): the model's name has no closing quote"},
      {"2 character \"Bo\" model \"ABCDEFGHIJKLMNOPQ\"\n", true, false,
       "(1): the model's name 'ABCDEFGHIJKLMNOPQ' is longer than 16 characters"},
      {"2 character \"Bo\" flags\n", true, false, "(1): flags needs a number"},
      {"2 character \"Bo\" flags 0x100000000\n", true, false,
       "(1): flags needs a whole number from 0 to 4294967295, not '0x100000000'"},
      {"2 character \"Bo\" flags 2x\n", true, false, "(1): flags needs a whole number from 0 to 4294967295, not '2x'"},
      {"2 character \"Bo\" flags -1\n", true, false, "(1): flags needs a whole number from 0 to 4294967295, not '-1'"},
      {"2 character \"Bo\" team \"A\" flags 1 team \"B\"\n", true, false, "(1): character takes team once"},
      {"2 character \"Bo\" colour \"Red\"\n", true, false,
       "(1): character takes team \"TEAM\", model \"MODEL\" and flags N after the name, not 'colour'"},
      {"2 character \"Bo\"\n", false, true, "(1): character needs a player in slot 0"},
      {"2 leave\n3 character \"Bo\"\n", true, true, "(2): character needs a player in slot 0"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strScript);
    WriteLevel("Bad.input", c.c_strScript);
    HostRun hr = Run(std::string("run Levels/Start.lvl --ticks 5 --input Levels/Bad.input ") + (c.c_bPlayer ? "--player Ava " : "") +
                     DataArg());
    EXPECT_EQ(hr.hr_iExit, 1);
    EXPECT_NE(hr.hr_strErr.find(std::string("Levels\\Bad.input") + c.c_strError), std::string::npos) << hr.hr_strErr;
    EXPECT_EQ(LinesWith(hr.hr_strOut, "loaded level").size(), c.c_bLevelRead ? 1u : 0u) << hr.hr_strOut;
    EXPECT_TRUE(LinesWith(hr.hr_strOut, "tick 1:").empty()) << hr.hr_strOut;
    EXPECT_TRUE(LinesWith(hr.hr_strOut, "summary:").empty()) << hr.hr_strOut;
  }
  // The script is a data-root file like a level, never one outside the root.
  const char *astrFiles[] = {"Levels/Missing.input", "../Outside.input"};
  for (const char *strFile : astrFiles) {
    SCOPED_TRACE(strFile);
    HostRun hr = Run(std::string("run Levels/Start.lvl --input ") + Quote(strFile) + " " + DataArg());
    EXPECT_EQ(hr.hr_iExit, 1);
    EXPECT_NE(hr.hr_strErr.find(".input"), std::string::npos) << hr.hr_strErr;
    EXPECT_TRUE(LinesWith(hr.hr_strOut, "loaded level").empty()) << hr.hr_strOut;
  }
}

// The module's player takes a new character: its name and team lines, the model name read from the
// first 16 appearance bytes (all 16 used, no terminator) and the flag word at byte 20 (prefer third
// person makes its view); what a line leaves out stays.
TEST_F(Host, ACharacterChangeReachesTheModulesPlayer) {
  fs::create_directories(m_pathTemp / "Data");
  fs::copy(VL_DATA_DIR, m_pathTemp / "Data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  WriteLevel("Change.input",
             "3 character \"Bo\" team \"Red\"\n"
             "5 character \"Bo\" flags 0x2 model \"ABCDEFGHIJKLMNOP\"\n"
             "7 character \"Bo \"\"B\"\"\"\n");
  HostRun hr = Run("run 'Levels\\Demo.lvl' --player Ava --input Levels/Change.input --ticks 8 " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_EQ(LinesWith(strOut, "Ava^r is now known as Bo^r").size(), 1u) << strOut;
  EXPECT_EQ(LinesWith(strOut, "Bo^r switched to team Red^r").size(), 1u) << strOut;
  EXPECT_FALSE(LinesWith(strOut, "Models\\Player\\ABCDEFGHIJKLMNOP.amc").empty()) << strOut;
  EXPECT_EQ(LinesWith(strOut, "Bo^r now appears as ").size(), 1u) << strOut;
  EXPECT_TRUE(std::regex_search(strOut, std::regex("tick 4: \\+ [0-9]+ CPlayerView\n"))) << strOut;
  // The last change keeps the team, the model and the view.
  EXPECT_EQ(LinesWith(strOut, "Bo^r is now known as Bo \"B\"^r").size(), 1u) << strOut;
  EXPECT_TRUE(LinesWith(strOut, "switched to team").size() == 1u && LinesWith(strOut, "appears as").size() == 1u) << strOut;
  EXPECT_FALSE(std::regex_search(strOut, std::regex("- [0-9]+ CPlayerView"))) << strOut;
  EXPECT_EQ(LinesWith(strOut, "summary: player 0 \"Bo \"B\"\" (8) at ").size(), 1u) << strOut;
}

// The tests' level of projectile launchers, on the module's data: launches, hits, explosions and damage
// in the form of the host's other lines.
TEST_F(Host, ProjectilesALevelLaunchesShowTheirLaunchesHitsAndExplosions) {
  fs::copy(VL_DATA_DIR, m_pathTemp / "Data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy(fs::path(VL_TEST_DATA_DIR) / "Levels" / "Projectiles.lvl", m_pathTemp / "Data" / "Levels" / "Projectiles.lvl",
           fs::copy_options::overwrite_existing);
  HostRun hr = Run("run 'Levels\\Projectiles.lvl' --ticks 80 " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &str = hr.hr_strOut;
  // The first rocket, from launcher 3 at the dummy (2): launched, exploded, its blast, then its hit.
  const std::string astrRocket[] = {"tick 10: projectile 6 \"Rocket\" launched by 3, propelled at 30 m/s\n",
                                    "tick 22: projectile 6 \"Rocket\" exploded\n",
                                    "tick 22: damage range 3 -> 2 type 1 amount 75\n",
                                    "tick 22: projectile 6 \"Rocket\" hit 2\n",
                                    "tick 22: damage direct 3 -> 2 type 2 amount 75\n",
                                    "tick 45: - 6 CProjectile\n"};
  size_t iAt = 0;
  for (const std::string &strLine : astrRocket) {
    iAt = str.find(strLine, iAt);
    ASSERT_NE(iAt, std::string::npos) << strLine << str;
  }
  EXPECT_FALSE(LinesWith(str, "\"Grenade\" launched by 4, thrown at").empty()) << str;
  EXPECT_FALSE(LinesWith(str, "\"Beast Projectile\" launched by 5, propelled at 60 m/s").empty()) << str;
  EXPECT_FALSE(LinesWith(str, "Bounce.wav").empty()) << str;
  // The blast's effects follow its explosion line.
  EXPECT_NE(str.find("tick 22: projectile 6 \"Rocket\" exploded\ntick 22: + "), std::string::npos) << str;
}

// Leaving, the module's player removes itself and its companions at once.
TEST_F(Host, TheModulesPlayerLeavesTheDemoLevel) {
  WriteLevel("Leave.input", "9 leave\n");
  fs::create_directories(m_pathTemp / "Data");
  fs::copy(VL_DATA_DIR, m_pathTemp / "Data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  HostRun hr = Run("run 'Levels\\Demo.lvl' --player Ava --input Levels/Leave.input --ticks 12 " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(std::regex_search(strOut, std::regex("tick 8: - 8 CPlayer\ntick 8: player 0 \"Ava\" left \\(8\\)\n"))) << strOut;
  for (const char *strClass : {"CPlayerWeapons", "CPlayerAnimator"}) {
    EXPECT_TRUE(std::regex_search(strOut, std::regex(std::string("tick 8: - [0-9]+ ") + strClass + "\n"))) << strClass << "\n" << strOut;
  }
  EXPECT_TRUE(LinesWith(strOut, "summary: player ").empty()) << strOut;
  EXPECT_EQ(LinesWith(strOut, "summary: 12 ticks").size(), 1u) << strOut;
  EXPECT_TRUE(LinesWith(strOut, " CPlayer").size() % 2 == 0 && LinesWith(strOut, "CPlayer 1").empty()) << "all of it is gone\n" << strOut;
}

// The game ender stand-in finishes the game at the tick it is given; it also tells whether a demo plays.
TEST_F(Host, AFinishedGameEndsTheRunAndADemoIsPlayedBack) {
  WriteLevel("End.lvl",
             "vorlund-level 1\n"
             "entity class CGameEnder library VorlundStandins\n  \"Tick\" = 3\nend\n"
             "entity class CCyclicReminder library Vorlund\nend\n");
  WriteLevel("Late.input", "4 vl_iHostProbe = 4; vl_iHostProbe\n");
  const std::string strSave = Quote((m_pathTemp / "end.sav").string());
  struct Case {
    const char *c_strArgs;
    const char *c_strPlaying;
  } acase[] = {
      {"", "game ender 1: a game plays"},
      {"--demo", "game ender 1: a demo plays"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strArgs);
    HostRun hr = Run(std::string("run Levels/End.lvl --ticks 10 --input Levels/Late.input --save ") + strSave + " " + c.c_strArgs +
                     " " + DataArg());
    ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    const std::string &strOut = hr.hr_strOut;
    EXPECT_EQ(LinesWith(strOut, c.c_strPlaying).size(), 1u) << strOut;
    EXPECT_TRUE(std::regex_search(strOut, std::regex("game ender 1: the game is over at tick 3\ntick 3: game finished\nsaved .*\n"
                                                     "summary: 3 ticks, game time 0\\.15 s, 2 entities alive")))
        << strOut;
    EXPECT_EQ(LinesWith(strOut, "game finished").size(), 1u) << strOut;
    const std::vector<std::string> astrFours = LinesWith(strOut, "4");
    EXPECT_TRUE(LinesWith(strOut, "tick 4:").empty() && std::count(astrFours.begin(), astrFours.end(), "4") == 0)
        << "no tick after the end\n" << strOut;
  }
}

TEST_F(Host, DumpsTheClassesAndEnumerationsAsJson) {
  HostRun hr = Run("classes --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_TRUE(JsonChecker(hr.hr_strOut).Check()) << hr.hr_strOut;
  EXPECT_TRUE(std::regex_search(hr.hr_strOut, std::regex("\\{\"name\": \"CReminder\", \"editor_name\": \"Reminder\", \"id\": 703, "
                                                         "\"base\": \"CRationalEntity\"")));
  EXPECT_TRUE(std::regex_search(hr.hr_strOut, std::regex("\"name\": \"CGlobal\", \"editor_name\": \"\", \"id\": 0, \"base\": \"CEntity\"")));
  // Property IDs are (class ID << 8) + n; Main is state 1.
  EXPECT_NE(hr.hr_strOut.find("{\"type\": 3, \"kind\": \"FLOAT\", \"id\": 179970,"), std::string::npos);
  EXPECT_NE(hr.hr_strOut.find("{\"id\": 1, \"base\": -1}"), std::string::npos);
  EXPECT_NE(hr.hr_strOut.find("{\"name\": \"EntityInfoBodyType\", \"values\": ["), std::string::npos);
  EXPECT_NE(hr.hr_strOut.find("{\"value\": 3, \"name\": \"Rock \"}"), std::string::npos);

  HostRun hrText = Run("classes");
  ASSERT_EQ(hrText.hr_iExit, 0) << hrText.hr_strErr;
  EXPECT_NE(hrText.hr_strOut.find("class CReminder: editor name \"Reminder\", class ID 703, base CRationalEntity"),
            std::string::npos);
  EXPECT_NE(hrText.hr_strOut.find("  3 \"Rock \"\n"), std::string::npos);
}

}  // namespace
