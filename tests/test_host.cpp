// The host end to end: the built vorlund binary on the demo level, on levels written here, on saves,
// on bad input, with a player driven by an input script, and its class dump.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "HostHarness.h"

namespace {

using namespace host_test;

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
  // -?digits, then a fraction and an exponent, each optional.
  bool Number() {
    if (Peek() == '-') jc_i++;
    if (!Digits()) return false;
    if (Peek() == '.') {
      jc_i++;
      if (!Digits()) return false;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      jc_i++;
      if (Peek() == '+' || Peek() == '-') jc_i++;
      if (!Digits()) return false;
    }
    return true;
  }
  bool Digits() {
    const size_t iStart = jc_i;
    while (isdigit((unsigned char)Peek())) jc_i++;
    return jc_i > iStart;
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
  // The world's summary and the particles' by texture; no player, no line of one.
  std::vector<std::string> astrSummary = LinesWith(hr.hr_strOut, "summary: ");
  ASSERT_EQ(astrSummary.size(), 2u) << hr.hr_strOut;
  EXPECT_TRUE(std::regex_match(astrSummary[0], std::regex("summary: 20 ticks, game time 1\\.00 s, [0-9]+ entities alive \\(.*\\), "
                                                          "[0-9]+ events delivered, 0 warnings, 0 frames, 0 quads, 0 texts, [0-9]+ particle primitives")))
      << astrSummary[0];
  EXPECT_EQ(astrSummary[1].rfind("summary: particle textures: ", 0), 0u) << astrSummary[1];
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

// The items level: a player walking down its corridor takes what it may and is told what each gave, as
// its HUD would show it.
TEST_F(Host, APlayerWalkingTheItemsLevelIsToldWhatEachItemGave) {
  HostRun hr = Run("run 'Levels\\Items.lvl' --player Ava --input 'Levels\\Items.input' --ticks 80");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::vector<std::string> astrPicked;
  for (const std::string &str : LinesWith(hr.hr_strOut, "player 0 \"Ava\" picked up ")) {
    astrPicked.push_back(str.substr(str.find("picked up ") + 10));
  }
  EXPECT_EQ(astrPicked, (std::vector<std::string>{"\"Armor\" (25)", "\"Health\" (1)", "\"Gold cross\"",
                                                  "\"Invulnerability\"", "\"Ancient papyrus\"",
                                                  "\"XPML21 Rocket Launcher\"", "\"Rockets\" (5)", "\"Valkor Bomb!\"",
                                                  "\"Ammo pack\""}))
      << hr.hr_strOut;
  // The full player leaves the small health item; the respawning armour and the power-ups, which stay
  // for the players who have not taken them, stay too.
  EXPECT_FALSE(LinesWith(hr.hr_strOut, "\"Sounds\\Items\\Weapon.wav\"").empty()) << hr.hr_strOut;
  // The items that went (the animator's reminders go too).
  size_t ctItemsGone = 0;
  for (const std::string &str : LinesWith(hr.hr_strOut, ": - ")) ctItemsGone += str.find(" \"Item\"") != std::string::npos;
  EXPECT_EQ(ctItemsGone, 6u) << "the pill, the key, the scroll, the weapon, the ammunition, the pack";
  EXPECT_TRUE(std::regex_search(hr.hr_strOut, std::regex("CArmorItem 1, CHealthItem 1, CPlayer 1, CPlayerAnimator 1, "
                                                         "CPlayerWeapons 1, CPowerUpItem 2,")))
      << hr.hr_strOut;
}

// The armory's weapons: the start marker's tommygun in hand, the rocket launcher picked up on the way and
// brought up, a shot that cuts off the first weapon channel, and the keys' changes.
TEST_F(Host, TheArmorysPlayerPicksUpAndChangesWeapons) {
  HostRun hr = Run("run 'Levels\\Armory.lvl' --player Ava --input 'Levels\\Armory.input' --ticks 100");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_EQ(LinesWith(strOut, "player 0 \"Ava\" picked up").size(), 1u) << strOut;
  // The item hides as it is taken and goes once its pick-up sound has played.
  EXPECT_TRUE(std::regex_search(strOut, std::regex("tick [0-9]+: player 0 \"Ava\" picked up \"XPML21 Rocket Launcher\"\n"
                                                   "(.*\n)*tick [0-9]+: - [0-9]+ CWeaponItem \"Item\"\n")))
      << strOut;
  std::vector<std::string> astrHeld;
  for (const std::string &str : LinesWith(strOut, " holds weapon ")) astrHeld.push_back(str.substr(str.find("holds")));
  EXPECT_EQ(astrHeld, (std::vector<std::string>{"holds weapon 6 \"Tommygun\"", "holds weapon 8 \"Rocket launcher\"",
                                                "holds weapon 6 \"Tommygun\"", "holds weapon 8 \"Rocket launcher\""}));
  // Fire cuts off the first channel, then the rocket leaves with its sound.
  const std::vector<std::string> astrFire = LinesWith(strOut, "tick 45: sound ");
  ASSERT_EQ(astrFire.size(), 3u) << strOut;
  EXPECT_NE(astrFire[0].find("Silence.wav"), std::string::npos);
  EXPECT_NE(astrFire[2].find("RocketLauncher\\Sounds\\_Fire.wav"), std::string::npos);
  EXPECT_EQ(LinesWith(strOut, "\"Rocket\" launched by").size(), 1u) << strOut;
  EXPECT_TRUE(std::regex_search(strOut, std::regex(", [0-9]+ events delivered, 0 warnings"))) << strOut;
  // In the demo the player has the knife and the colt, and changes between them by the keys.
  HostRun hrDemo = Run("run 'Levels\\Demo.lvl' --player Ava --input 'Levels\\Demo.input' --ticks 100");
  ASSERT_EQ(hrDemo.hr_iExit, 0) << hrDemo.hr_strErr;
  std::vector<std::string> astrDemo;
  for (const std::string &str : LinesWith(hrDemo.hr_strOut, " holds weapon ")) astrDemo.push_back(str.substr(str.find("holds")));
  EXPECT_EQ(astrDemo, (std::vector<std::string>{"holds weapon 2 \"Colt\"", "holds weapon 1 \"Knife\"", "holds weapon 2 \"Colt\""}))
      << hrDemo.hr_strOut;
}

// The minefield: the player's aim finds the switch ahead with its message and the message holder to its
// left, and past the switch nothing (the mines lie below the eyes); walking on sets both mines off, the
// second again once it has armed itself.
TEST_F(Host, TheMinefieldShowsTheAimAndTheMinesGoingOff) {
  HostRun hr = Run("run 'Levels\\Minefield.lvl' --player Ava --input 'Levels\\Minefield.input' --ticks 200");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  std::vector<std::string> astrAim;
  for (const std::string &str : LinesWith(strOut, "player 0 \"Ava\" ")) {
    if (str.find(" aims at ") != std::string::npos || str.find(" sees ") != std::string::npos) {
      astrAim.push_back(str.substr(str.find("\"Ava\" ") + 6));
    }
  }
  ASSERT_GE(astrAim.size(), 7u) << strOut;
  EXPECT_EQ(std::vector<std::string>(astrAim.begin(), astrAim.begin() + 7),
            (std::vector<std::string>{"aims at 3 CSwitch", "sees \"Mind the mines\"", "aims at 4 CMessageHolder \"Mine warning\"",
                                      "sees \"Analyze\"", "aims at 3 CSwitch", "sees \"Mind the mines\"", "aims at nothing"}))
      << strOut;
  EXPECT_EQ(LinesWith(strOut, ": 5 CMine \"First mine\" went off").size(), 1u) << strOut;
  EXPECT_EQ(LinesWith(strOut, ": 6 CMine \"Second mine\" went off").size(), 2u) << strOut;
  EXPECT_TRUE(std::regex_search(strOut, std::regex("damage range 5 CMine \"First mine\" -> 7 CPlayer \"Ava\" type \"Explosion\" amount 50\n"
                                                   "(tick [0-9]+: .*\n)*tick [0-9]+: 5 CMine \"First mine\" went off")))
      << strOut;
  EXPECT_FALSE(LinesWith(strOut, "summary: player 0 \"Ava\" (7) at").empty());
  EXPECT_FALSE(LinesWith(strOut, ", health 10").empty()) << strOut;
}

// The roster's level: every enemy but the sleeper wakes and attacks Ava with its kind's shots, the
// kamikaze blows itself up within reach and its points go to her, and the sleeper wakes only when hit.
TEST_F(Host, TheRostersEnemiesFightThePlayer) {
  HostRun hr = Run("run 'Levels\\Roster.lvl' --player Ava --input 'Levels\\Roster.input' --ticks 200 --gibs off");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_EQ(LinesWith(strOut, " attacks 12 CPlayer \"Ava\" at ").size(), 7u) << strOut;
  for (const char *strKind : {"\"Grunt Commander Laser\" launched by 8", "\"Guffy Projectile\" launched by 9",
                              "\"Cyborg Laser\" launched by 10", "\"Firecracker\" launched by 6"}) {
    EXPECT_FALSE(LinesWith(strOut, strKind).empty()) << strKind;
  }
  EXPECT_EQ(LinesWith(strOut, ": damage direct 7 CHeadman \"Kamikaze\" -> 7 CHeadman \"Kamikaze\" type \"Close range\" amount 100").size(), 1u)
      << strOut;
  EXPECT_EQ(LinesWith(strOut, ": 12 CPlayer \"Ava\" scored 2500 from 7 CHeadman \"Kamikaze\"").size(), 1u) << strOut;
  // The sleeper wakes only after the shots that hit it.
  const std::vector<std::string> astrWoke = LinesWith(strOut, ": 11 CScorpman \"Sleeper\" woke");
  ASSERT_EQ(astrWoke.size(), 1u) << strOut;
  const std::vector<std::string> astrHit = LinesWith(strOut, " -> 11 CScorpman \"Sleeper\" type ");
  ASSERT_FALSE(astrHit.empty());
  EXPECT_LT(std::stoi(astrHit[0].substr(5)), std::stoi(astrWoke[0].substr(5)));
}

// With gibs on, a body that bursts throws its pieces, which stain the ground they land on; each piece flies
// for 3 to 5 seconds, fades over 5 more and goes.
TEST_F(Host, ABurstBodysPiecesFlyStainAndGoAway) {
  HostRun hr = Run("run 'Levels\\Roster.lvl' --player Ava --input 'Levels\\Roster.input' --ticks 300");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::regex reCreated("tick ([0-9]+): \\+ ([0-9]+) CDebris"), reGone("tick ([0-9]+): - ([0-9]+) CDebris");
  std::map<std::string, int> mapCreated;
  for (const std::string &str : LinesWith(hr.hr_strOut, " CDebris")) {
    std::smatch m;
    if (std::regex_search(str, m, reCreated)) mapCreated[m[2]] = std::stoi(m[1]);
    if (std::regex_search(str, m, reGone)) {
      ASSERT_TRUE(mapCreated.count(m[2])) << str;
      const int ctTicks = std::stoi(m[1]) - mapCreated[m[2]];
      EXPECT_GE(ctTicks, 160) << str;
      EXPECT_LE(ctTicks, 201) << str;
      mapCreated.erase(m[2]);
    }
  }
  EXPECT_TRUE(mapCreated.empty()) << hr.hr_strOut;
  EXPECT_FALSE(LinesWith(hr.hr_strOut, "CDebris").empty()) << hr.hr_strOut;
  // The stains are their effects' lines; a piece that leaves one has not exploded.
  EXPECT_GE(LinesWith(hr.hr_strOut, "\"Blood stain\" on 1 CWorldBase \"Ground\"").size(), 6u) << hr.hr_strOut;
  for (const std::string &str : LinesWith(hr.hr_strOut, " CDebris ")) EXPECT_EQ(str.find("exploded"), std::string::npos) << str;
}

// On the road with gibs on, the rocketman's four pieces each stain the ground where they first land, as
// the blood stain's effect line, three to seven ticks after the blast.
TEST_F(Host, TheRoadsGibsStainTheGroundWhereTheyLand) {
  HostRun hr = Run("run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input' --ticks 100");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  int ctPieceStains = 0;
  for (const std::string &str : LinesWith(hr.hr_strOut, "\"Blood stain\" on 1 CWorldBase \"Ground\"")) {
    const int iTick = std::stoi(str.substr(5));
    if (iTick >= 72 && iTick <= 76) ctPieceStains++;
  }
  EXPECT_EQ(ctPieceStains, 4) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, " CDebris ").size(), 5u) << "launched and alive, none exploded\n" << hr.hr_strOut;
}

// The road level: each step of the typical shot is a line, in the order it happens, and the summary
// counts the player's score and kills.
TEST_F(Host, TheRoadLevelPrintsEachStepOfTheShotThatKills) {
  HostRun hr = Run("run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input' --ticks 140 --gibs off");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  const char *astrSteps[] = {
    "tick 10: player 0 \"Ava\" picked up \"XPML21 Rocket Launcher\"",
    "tick 14: player 0 \"Ava\" picked up \"Rockets\" (5)",
    "player 0 \"Ava\" holds weapon 8 \"Rocket launcher\"",
    "tick 62: projectile 19 \"Rocket\" launched by 10 CPlayer \"Ava\", propelled at 30 m/s",
    "tick 69: projectile 19 \"Rocket\" exploded",
    "tick 69: damage range 10 CPlayer \"Ava\" -> 13 CHeadman \"Rocketman\" type \"Explosion\" amount 50",
    "tick 69: projectile 19 \"Rocket\" hit 13 CHeadman \"Rocketman\"",
    "tick 69: damage direct 10 CPlayer \"Ava\" -> 13 CHeadman \"Rocketman\" type \"Projectile\" amount 100",
    "tick 69: 13 CHeadman \"Rocketman\" died",
    "tick 69: 10 CPlayer \"Ava\" scored 100 from 13 CHeadman \"Rocketman\"",
    "tick 69: 10 CPlayer \"Ava\" killed 13 CHeadman \"Rocketman\"",
    "summary: player 0 \"Ava\" (10) at ",
  };
  size_t iAt = 0;
  for (const char *strStep : astrSteps) {
    const size_t i = strOut.find(strStep, iAt);
    ASSERT_NE(i, std::string::npos) << strStep << " after offset " << iAt << "\n" << strOut;
    iAt = i + 1;
  }
  // Two hits of one tick kill once; the spawner brings the next rocketman, and it dies too.
  EXPECT_EQ(LinesWith(strOut, ": 13 CHeadman \"Rocketman\" died").size(), 1u) << strOut;
  EXPECT_EQ(LinesWith(strOut, " scored 100 from ").size(), 2u) << strOut;
  EXPECT_EQ(LinesWith(strOut, ", score 200, kills 2").size(), 1u) << strOut;
}

// Each basic effect is a line as it starts, named by its type: the rocket's blast and its stain on the
// ground it lies on; with the ground a face that takes no stains, the same stain is hidden. The JSON has
// the same fields, and the summary counts the particle primitives drawn.
TEST_F(Host, TheRoadsEffectsShowAsTheyStartWithTheirStainsOnTheGroundOrHidden) {
  const std::string strRoad = "run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input' --ticks 140 --gibs off";
  HostRun hr = Run(strRoad);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const char *astrSteps[] = {
    "tick 69: projectile 19 \"Rocket\" exploded",
    "tick 69: effect 22 \"Rocket\"\n",
    "tick 69: effect 25 \"Explosionstain\" on 1 CWorldBase \"Ground\"\n",
    "tick 69: effect 27 \"Rocket plane\"\n",
  };
  size_t iAt = 0;
  for (const char *strStep : astrSteps) {
    const size_t i = hr.hr_strOut.find(strStep, iAt);
    ASSERT_NE(i, std::string::npos) << strStep << " after offset " << iAt << "\n" << hr.hr_strOut;
    iAt = i + 1;
  }
  // After the tick's other lines: the rocketman's death comes before its blast's effects.
  EXPECT_LT(hr.hr_strOut.find("tick 69: 10 CPlayer \"Ava\" killed"), hr.hr_strOut.find("tick 69: effect 22 ")) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, " hidden").size(), 0u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "\"Blood stain\" on 1 CWorldBase \"Ground\"").size(), 2u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "particle primitives").size(), 1u) << hr.hr_strOut;

  HostRun hrJson = Run(strRoad + " --json");
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  const std::vector<std::string> astrStain = LinesWith(hrJson.hr_strOut, "\"type\":\"Explosionstain\"");
  ASSERT_FALSE(astrStain.empty()) << hrJson.hr_strOut;
  const nlohmann::json jStain = nlohmann::json::parse(astrStain[0]);
  EXPECT_EQ(jStain["line"], "effect");
  EXPECT_EQ(jStain["tick"], 69);
  EXPECT_EQ(jStain["effect"]["id"], 25);
  EXPECT_EQ(jStain["effect"]["class"], "CBasicEffect");
  EXPECT_EQ(jStain["on"]["id"], 1);
  EXPECT_EQ(jStain["on"]["name"], "Ground");
  EXPECT_EQ(jStain["hidden"], false);
  const nlohmann::json jSummary = nlohmann::json::parse(LinesWith(hrJson.hr_strOut, "\"line\":\"summary\"").at(0));
  EXPECT_TRUE(jSummary["particle_primitives"].is_number_integer()) << jSummary;

  // The ground as a face that takes no stains (0x00400000): the stain goes to its editor model.
  CopyData();
  std::ifstream isRoad(m_pathTemp / "Data" / "Levels" / "Road.lvl", std::ios::binary);
  std::string strLevel((std::istreambuf_iterator<char>(isRoad)), std::istreambuf_iterator<char>());
  const std::string strGround = "box (-40, -1, -60)-(40, 0, 10)";
  ASSERT_NE(strLevel.find(strGround), std::string::npos);
  strLevel.replace(strLevel.find(strGround), strGround.size(), strGround + " flags 0x00400000");
  WriteLevel("BareRoad.lvl", strLevel);
  HostRun hrBare = Run("run Levels/BareRoad.lvl --player Ava --input 'Levels\\Road.input' --ticks 140 --gibs off " + DataArg());
  ASSERT_EQ(hrBare.hr_iExit, 0) << hrBare.hr_strErr;
  EXPECT_EQ(LinesWith(hrBare.hr_strOut, "tick 69: effect 25 \"Explosionstain\" hidden").size(), 1u) << hrBare.hr_strOut;
  EXPECT_EQ(LinesWith(hrBare.hr_strOut, " on 1 CWorldBase").size(), 0u) << hrBare.hr_strOut;
  // Effects seen only by their particles start as editor models too, but are not stains.
  EXPECT_EQ(LinesWith(hrBare.hr_strOut, "\"Explosion smoke\" hidden").size(), 0u) << hrBare.hr_strOut;
  EXPECT_FALSE(LinesWith(hrBare.hr_strOut, "\"Explosion smoke\"").empty()) << hrBare.hr_strOut;
}

// The summary counts the particles' primitives by the texture of their batches: the road's rockets blow
// up in debris and sparks, and the rocketmen bleed red; with the blood setting at none no blood is drawn,
// though the sprays still come and go.
TEST_F(Host, TheSummaryCountsTheParticlesByTextureAndBloodOffDrawsNoBlood) {
  const std::string strRoad = "run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input' --ticks 130 --json";
  auto ByTexture = [&](const std::string &strOptions) {
    const HostRun hr = Run(strRoad + strOptions);
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    EXPECT_FALSE(LinesWith(hr.hr_strOut, "CBloodSpray").empty()) << strOptions;
    const std::vector<std::string> astr = LinesWith(hr.hr_strOut, "\"line\":\"summary particles\"");
    EXPECT_EQ(astr.size(), 1u) << hr.hr_strOut;
    return astr.empty() ? nlohmann::json() : nlohmann::json::parse(astr[0])["by_texture"];
  };
  const std::string strBlood = "Textures\\Effects\\Particles\\Blood03.tex";
  const std::string strSpark = "TexturesMP\\Effects\\Particles\\ExplosionSpark.tex";
  const nlohmann::json jRed = ByTexture("");
  EXPECT_GT(jRed.value(strBlood, 0), 0) << jRed;
  EXPECT_GT(jRed.value(strSpark, 0), 0) << jRed;
  const nlohmann::json jNone = ByTexture(" --blood none");
  EXPECT_FALSE(jNone.contains(strBlood)) << jNone;
  EXPECT_EQ(jNone.value(strSpark, 0), jRed.value(strSpark, 0)) << jNone;

  // The text line names the same counts.
  const HostRun hr = Run("run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input' --ticks 130 --blood none");
  const std::vector<std::string> astr = LinesWith(hr.hr_strOut, "summary: particle textures: ");
  ASSERT_EQ(astr.size(), 1u) << hr.hr_strOut;
  EXPECT_NE(astr[0].find("\"" + strSpark + "\" " + std::to_string(jNone.value(strSpark, 0))), std::string::npos) << astr[0];
  EXPECT_EQ(astr[0].find("Blood"), std::string::npos) << astr[0];
}

// Bad input on the road: a spawner whose template is of the wrong class, a weapon key of a weapon the
// player does not have, and firing on with no rockets left. The game goes on and the host names each.
TEST_F(Host, TheRoadGoesOnThroughBadInputAndTheHostNamesIt) {
  CopyData();
  std::ifstream isRoad(m_pathTemp / "Data" / "Levels" / "Road.lvl", std::ios::binary);
  std::string strRoad((std::istreambuf_iterator<char>(isRoad)), std::istreambuf_iterator<char>());
  const std::string strTemplate = "\"Template Target\" = @\"Rocketman\"";
  ASSERT_NE(strRoad.find(strTemplate), std::string::npos);
  strRoad.replace(strRoad.find(strTemplate), strTemplate.size(), "\"Template Target\" = @\"Kills\"");
  WriteLevel("BadRoad.lvl", strRoad);
  // Key 7 selects the minigun, which she never gets; she holds fire until well after her ten rockets.
  WriteLevel("BadRoad.input",
             "4 ctl_bMoveForward=1;\n44 ctl_bMoveForward=0;\n46 ctl_bSelectWeapon[7]=1;\n47 ctl_bSelectWeapon[7]=0;\n"
             "58 look -45 0 0\n59 look -45 0 0\n62 ctl_bFire=1;\n230 ctl_bFire=0;\n");
  HostRun hr = Run("run Levels/BadRoad.lvl --player Ava --input Levels/BadRoad.input --ticks 240 --gibs off " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strErr + strOut, "property \"Template Target\" of CEnemySpawner cannot take CEnemyCounter \"Kills\"; left empty").size(), 1u)
      << hr.hr_strErr << strOut;
  size_t ctHeadmen = 0;
  for (const std::string &str : LinesWith(strOut, ": + ")) ctHeadmen += str.find(" CHeadman \"") != std::string::npos;
  EXPECT_EQ(ctHeadmen, 1u) << "only the template: the spawner brings nobody\n" << strOut;
  // The key is named; the weapon in hand stays the rocket launcher.
  const std::vector<std::string> astrKey = LinesWith(strOut, "tick 46: player 0 \"Ava\" selects weapon key 7");
  ASSERT_EQ(astrKey.size(), 1u) << strOut;
  std::vector<std::string> astrHeld = LinesWith(strOut, " holds weapon ");
  ASSERT_EQ(astrHeld.size(), 3u) << strOut;
  EXPECT_NE(astrHeld[1].find("holds weapon 8"), std::string::npos);
  EXPECT_LT(std::stoi(astrHeld[1].substr(5)), 46);
  // Ten rockets, then the colt comes up by itself, and it fires on.
  EXPECT_EQ(LinesWith(strOut, "\"Rocket\" launched by 10").size(), 10u) << strOut;
  EXPECT_NE(astrHeld[2].find("holds weapon 2"), std::string::npos) << strOut;
  EXPECT_FALSE(LinesWith(strOut, " CBullet").empty()) << strOut;
  EXPECT_EQ(LinesWith(strOut, "summary: player 0 \"Ava\" (10) at ").size(), 1u) << strOut;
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
  EXPECT_EQ(LinesWith(hr.hr_strOut, "tick 7: event engine -> 2 CCyclicReminder ETimer").size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut,
                      "summary: 10 ticks, game time 0.50 s, 2 entities alive (CCyclicReminder 2), 20 events delivered, 0 warnings")
                .size(),
            1u)
      << hr.hr_strOut;
}

// The player's game dates from the run's calendar, not the computer's: two runs of the same options a
// second apart save the same bytes; another first second saves others.
TEST_F(Host, TheSameOptionsSaveTheSameBytesWhateverTheSecondTheyStart) {
  const fs::path pathA = m_pathTemp / "a.sav", pathB = m_pathTemp / "b.sav", pathC = m_pathTemp / "c.sav";
  const std::string strRun = "run 'Levels\\Demo.lvl' --player Ava --ticks 5 --save ";
  HostRun hr = Run(strRun + Quote(pathA.string()));
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  hr = Run(strRun + Quote(pathB.string()));
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(ReadFile(pathA), ReadFile(pathB));
  hr = Run(strRun + Quote(pathC.string()) + " --calendar 1000000000");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(ReadFile(pathA), ReadFile(pathC));
  hr = Run("run 'Levels\\Demo.lvl' --calendar yesterday");
  EXPECT_EQ(hr.hr_iExit, 2);
  EXPECT_NE(hr.hr_strErr.find("--calendar needs a whole number from 0 to 2147483647, not 'yesterday'"), std::string::npos)
      << hr.hr_strErr;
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
      {"Levels/BadProperty.lvl", "Levels/BadProperty.lvl:3: class 'CReminder' has no property \"Wait\""},
      {"Levels/MissingClass.lvl", "Levels/MissingClass.lvl:3: Cannot find \"Classes\\Nope.ecl\""},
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
      "run 'Levels\\Demo.lvl' --save ''",
      "run 'Levels\\Demo.lvl' --load ''",
      "run 'Levels\\Demo.lvl' --data ''",
      "run 'Levels\\Demo.lvl' --ticks 1073741825",
      "classes --xml",
      "dump",
      "dump a.sav b.sav",
      "dump a.sav --xml",
      "dump a.sav --data ''",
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
  EXPECT_TRUE(std::regex_search(strOut, std::regex("tick 0: \\+ 3 CHostPlayer \"Ava\"\ntick 0: player 0 \"Ava\" joined as 3 CHostPlayer \"Ava\"\n"))) << strOut;
  EXPECT_TRUE(std::regex_search(strOut, std::regex("\ntick 1: 7\n(.*\n)*tick 3: player 0 \"Ava\" left \\(3 CHostPlayer \"Ava\"\\)\n"))) << strOut;
  EXPECT_EQ(LinesWith(strOut, "tick 5: player 0 \"Bo \"the\" Second\" joined as 4").size(), 1u) << strOut;
  // Lines after the last tick are not reached.
  const std::vector<std::string> astrSevens = LinesWith(strOut, "7");
  EXPECT_EQ(std::count(astrSevens.begin(), astrSevens.end(), "tick 1: 7"), 1) << strOut;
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
  EXPECT_EQ(LinesWith(hrLeave.hr_strOut, "tick 4: player 0 \"Ava\" left (3 CHostPlayer \"Ava\")").size(), 1u) << hrLeave.hr_strOut;
  WriteLevel("Late.input", "4 leave\n");
  HostRun hrLate = Run("run --load " + strSave + " --ticks 2 --input Levels/Late.input " + DataArg());
  EXPECT_EQ(hrLate.hr_iExit, 1);
  EXPECT_NE(hrLate.hr_strErr.find("Levels/Late.input:1: tick 4 lies before the run, which starts with tick 5"), std::string::npos)
      << hrLate.hr_strErr;
  EXPECT_TRUE(LinesWith(hrLate.hr_strOut, "tick 5:").empty()) << hrLate.hr_strOut;
}

// Levels and scripts may begin with a byte-order mark; what they say reaches the terminal as text, its
// control characters (C0, DEL, C1, and bytes that are no UTF-8) escaped, line ends, tabs and letters kept.
TEST_F(Host, TextFromLevelsAndScriptsReachesTheTerminalWithItsControlCharactersEscaped) {
  WriteLevel("Start.lvl", "\xEF\xBB\xBF" "vorlund-level 1\nworld \"Ti\xC2\x9B" "tle\"\n"
                          "entity class CCyclicReminder library Vorlund\nend\n");
  WriteLevel("Say.input", "\xEF\xBB\xBF" "2 \"a\x1B[2Jb\r\tc \xC2\x9B" "1m Gr\xC3\xBC\xC3\x9F" "e \xFF\x7F\";\n3 \"plain\";\n");
  HostRun hr = Run("run Levels/Start.lvl --ticks 3 --input Levels/Say.input " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "loaded level \"Levels\\Start.lvl\" (\"Ti\\xC2\\x9Btle\")").size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "a\\x1B[2Jb\\x0D\tc \\xC2\\x9B1m Gr\xC3\xBC\xC3\x9F" "e \\xFF\\x7F").size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(LinesWith(hr.hr_strOut, "plain").size(), 1u) << hr.hr_strOut;
  EXPECT_EQ(hr.hr_strOut.find_first_of("\x1B\r\x7F"), std::string::npos) << hr.hr_strOut;

  // An error quoting the level's text is escaped as well.
  WriteLevel("Bad.lvl", "vorlund-level 1\nentity class CReminder library Vorlund\n  \"Na\xC2\x9B" "me\" = 1\nend\n");
  hr = Run("run Levels/Bad.lvl " + DataArg());
  EXPECT_EQ(hr.hr_iExit, 1);
  EXPECT_NE(hr.hr_strErr.find("Levels/Bad.lvl:3: class 'CReminder' has no property \"Na\\xC2\\x9Bme\""), std::string::npos)
      << hr.hr_strErr;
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
      {"0 look 1 2 3\n", true, false, ":1: a line starts with its tick, a whole number from 1, not '0'"},
      {"# walk\nctl_bMoveForward=1;\n", true, false, ":2: a line starts with its tick, a whole number from 1, not 'ctl_bMoveForward=1;'"},
      {"2 x=1\n2x=1\n", true, false, ":2: a line starts with its tick, a whole number from 1, not '2x=1'"},
      {"\n\n5\n", true, false, ":3: nothing to do at tick 5"},
      {"5 a=1\n3 b=1\n", true, false, ":2: tick 3 comes after tick 5 (line 1): ticks never go back"},
      {"2 look 1 2\n", true, false, ":1: look needs three angles (heading, pitch, banking)"},
      {"2 look 1 2 z\n", true, false, ":1: 'z' is not a number"},
      {"2 look 1 nan 3\n", true, false, ":1: 'nan' is not a number"},
      {"2 look 1 2 3 4\n", true, false, ":1: look takes three angles, then nothing: '4'"},
      {"2 join Bo\n", false, false, ":1: join needs the player's name in quotes"},
      {"2 join \"Bo\n", false, false, ":1: the player's name has no closing quote"},
      {"2 join \"\"\n", false, false, ":1: the player's name is empty"},
      {"2 join \"Bo\" now\n", false, false, ":1: join takes one name, then nothing: 'now'"},
      {"2 leave now\n", true, false, ":1: leave takes nothing: 'now'"},
      {"1 a=1\n2 join \"Bo\"\n", true, true, ":2: player slot 0 is taken: a player has to leave before another joins"},
      {"2 leave\n3 leave\n", true, true, ":2: there is no player in slot 0 to leave"},
      {"2 look 1 0 0\n", false, true, ":1: look needs a player in slot 0"},
      {"2 character Bo\n", true, false, ":1: character needs the player's name in quotes"},
      {"2 character \"Bo\n", true, false, ":1: the player's name has no closing quote"},
      {"2 character \"\" team \"Red\"\n", true, false, ":1: the player's name is empty"},
      {"2 character \"Bo\" team Red\n", true, false, ":1: team needs the team's name in quotes"},
      {"2 character \"Bo\" model \"Hero\n", true, false, ":1: the model's name has no closing quote"},
      {"2 character \"Bo\" model \"ABCDEFGHIJKLMNOPQ\"\n", true, false,
       ":1: the model's name 'ABCDEFGHIJKLMNOPQ' is longer than 16 characters"},
      {"2 character \"Bo\" flags\n", true, false, ":1: flags needs a number"},
      {"2 character \"Bo\" flags 0x100000000\n", true, false,
       ":1: flags needs a whole number from 0 to 4294967295, not '0x100000000'"},
      {"2 character \"Bo\" flags 2x\n", true, false, ":1: flags needs a whole number from 0 to 4294967295, not '2x'"},
      {"2 character \"Bo\" flags -1\n", true, false, ":1: flags needs a whole number from 0 to 4294967295, not '-1'"},
      {"2 character \"Bo\" team \"A\" flags 1 team \"B\"\n", true, false, ":1: character takes team once"},
      {"2 character \"Bo\" colour \"Red\"\n", true, false,
       ":1: character takes team \"TEAM\", model \"MODEL\" and flags N after the name, not 'colour'"},
      {"2 character \"Bo\"\n", false, true, ":1: character needs a player in slot 0"},
      {"2 leave\n3 character \"Bo\"\n", true, true, ":2: character needs a player in slot 0"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strScript);
    WriteLevel("Bad.input", c.c_strScript);
    HostRun hr = Run(std::string("run Levels/Start.lvl --ticks 5 --input Levels/Bad.input ") + (c.c_bPlayer ? "--player Ava " : "") +
                     DataArg());
    EXPECT_EQ(hr.hr_iExit, 1);
    EXPECT_NE(hr.hr_strErr.find(std::string("Levels/Bad.input") + c.c_strError), std::string::npos) << hr.hr_strErr;
    EXPECT_EQ(LinesWith(hr.hr_strOut, "loaded level").size(), c.c_bLevelRead ? 1u : 0u) << hr.hr_strOut;
    EXPECT_TRUE(LinesWith(hr.hr_strOut, "tick 1:").empty()) << hr.hr_strOut;
    EXPECT_TRUE(LinesWith(hr.hr_strOut, "summary:").empty()) << hr.hr_strOut;
  }
  // A script that is not there, by its data-root name or its path, stops the run before the level loads.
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
// person makes its view); what a line leaves out stays. A single-player game shows only the default
// look, so this is a cooperative one.
TEST_F(Host, ACharacterChangeReachesTheModulesPlayer) {
  fs::create_directories(m_pathTemp / "Data");
  fs::copy(VL_DATA_DIR, m_pathTemp / "Data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  WriteLevel("Change.input",
             "3 character \"Bo\" team \"Red\"\n"
             "5 character \"Bo\" flags 0x2 model \"ABCDEFGHIJKLMNOP\"\n"
             "7 character \"Bo \"\"B\"\"\"\n");
  HostRun hr = Run("run 'Levels\\Demo.lvl' --player Ava --input Levels/Change.input --ticks 8 --mode cooperative " + DataArg());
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
  // Deathmatch amounts, as a shot between players deals them.
  HostRun hr = Run("run 'Levels\\Projectiles.lvl' --ticks 80 --mode deathmatch " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &str = hr.hr_strOut;
  // The first rocket, from launcher 3 at the dummy (2): launched, exploded, its blast, then its hit.
  const std::string astrRocket[] = {
      "tick 10: projectile 6 \"Rocket\" launched by 3 CProjectileLauncher \"Rocket launcher\", propelled at 30 m/s\n",
      "tick 22: projectile 6 \"Rocket\" exploded\n",
      "tick 22: damage range 3 CProjectileLauncher \"Rocket launcher\" -> 2 CProjectileTarget \"Dummy\" type \"Explosion\" amount 75\n",
      "tick 22: projectile 6 \"Rocket\" hit 2 CProjectileTarget \"Dummy\"\n",
      "tick 22: damage direct 3 CProjectileLauncher \"Rocket launcher\" -> 2 CProjectileTarget \"Dummy\" type \"Projectile\" amount 75\n",
                                    "tick 45: - 6 CProjectile\n"};
  size_t iAt = 0;
  for (const std::string &strLine : astrRocket) {
    iAt = str.find(strLine, iAt);
    ASSERT_NE(iAt, std::string::npos) << strLine << str;
  }
  EXPECT_FALSE(LinesWith(str, "\"Grenade\" launched by 4 CProjectileLauncher \"Grenade launcher\", thrown at").empty()) << str;
  EXPECT_FALSE(LinesWith(str, "\"Beast Projectile\" launched by 5 CProjectileLauncher \"Beast\", propelled at 60 m/s").empty()) << str;
  EXPECT_FALSE(LinesWith(str, "Bounce.wav").empty()) << str;
  // The rocket bursts before it hits what it touched, and the blast's effects follow its explosion line.
  const size_t iExploded = str.find("tick 22: projectile 6 \"Rocket\" exploded\n");
  ASSERT_NE(iExploded, std::string::npos) << str;
  EXPECT_LT(iExploded, str.find("tick 22: projectile 6 \"Rocket\" hit 2 CProjectileTarget \"Dummy\"\n")) << str;
  EXPECT_LT(iExploded, str.find("tick 22: + ")) << str;
}

// Leaving, the module's player removes itself and its companions at once.
TEST_F(Host, TheModulesPlayerLeavesTheDemoLevel) {
  WriteLevel("Leave.input", "9 leave\n");
  fs::create_directories(m_pathTemp / "Data");
  fs::copy(VL_DATA_DIR, m_pathTemp / "Data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  HostRun hr = Run("run 'Levels\\Demo.lvl' --player Ava --input Levels/Leave.input --ticks 12 " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_TRUE(std::regex_search(strOut, std::regex("tick 8: - 8 CPlayer \"Ava\"\ntick 8: player 0 \"Ava\" left \\(8 CPlayer \"Ava\"\\)\n"))) << strOut;
  for (const char *strClass : {"CPlayerWeapons", "CPlayerAnimator"}) {
    EXPECT_TRUE(std::regex_search(strOut, std::regex(std::string("tick 8: - [0-9]+ ") + strClass + "\n"))) << strClass << "\n" << strOut;
  }
  EXPECT_TRUE(LinesWith(strOut, "summary: player ").empty()) << strOut;
  EXPECT_EQ(LinesWith(strOut, "summary: 12 ticks").size(), 1u) << strOut;
  size_t ctMade = 0, ctGone = 0;
  for (const std::string &str : LinesWith(strOut, " CPlayer")) {
    ctMade += str.find(": + ") != std::string::npos;
    ctGone += str.find(": - ") != std::string::npos;
  }
  EXPECT_TRUE(ctMade == 3 && ctGone == 3 && LinesWith(strOut, "CPlayer 1").empty()) << "all of it is gone\n" << strOut;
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
  const nlohmann::json jClasses = nlohmann::json::parse(hr.hr_strOut);
  EXPECT_EQ(jClasses["library"], "Vorlund");
  std::map<std::string, nlohmann::json> mapClasses;
  for (const nlohmann::json &j : jClasses["classes"]) mapClasses[j["name"].get<std::string>()] = j;
  const nlohmann::json &jReminder = mapClasses["CReminder"];
  EXPECT_EQ(jReminder["editor_name"], "Reminder");
  EXPECT_EQ(jReminder["id"], 703);
  EXPECT_EQ(jReminder["base"], "CRationalEntity");
  EXPECT_EQ(mapClasses["CGlobal"]["editor_name"], "");
  EXPECT_EQ(mapClasses["CGlobal"]["id"], 0);
  EXPECT_EQ(mapClasses["CGlobal"]["base"], "CEntity");
  // Property IDs are (class ID << 8) + n; Main is state 1.
  EXPECT_EQ(jReminder["properties"][1]["id"], (703 << 8) + 2);
  EXPECT_EQ(jReminder["properties"][1]["kind"], "FLOAT");
  EXPECT_EQ(jReminder["properties"][1]["type"], 3);
  EXPECT_EQ(jReminder["states"][0], nlohmann::json::parse(R"({"id": 1, "base": -1})"));
  std::map<std::string, nlohmann::json> mapEnums;
  for (const nlohmann::json &j : jClasses["enums"]) mapEnums[j["name"].get<std::string>()] = j["values"];
  const nlohmann::json &jBodies = mapEnums["EntityInfoBodyType"];
  EXPECT_NE(std::find(jBodies.begin(), jBodies.end(), nlohmann::json::parse(R"({"value": 3, "name": "Rock "})")), jBodies.end())
      << jClasses["enums"];

  HostRun hrText = Run("classes");
  ASSERT_EQ(hrText.hr_iExit, 0) << hrText.hr_strErr;
  EXPECT_NE(hrText.hr_strOut.find("class CReminder: editor name \"Reminder\", class ID 703, base CRationalEntity"),
            std::string::npos);
  EXPECT_NE(hrText.hr_strOut.find("  3 \"Rock \"\n"), std::string::npos);
}

// Each line of a run as JSON: the text's line, the same fields by name.
std::vector<nlohmann::json> JsonLines(const std::string &strOut) {
  std::vector<nlohmann::json> aj;
  std::istringstream is(strOut);
  for (std::string strLine; std::getline(is, strLine);) aj.push_back(nlohmann::json::parse(strLine));
  return aj;
}

// The probes ping each other while the level loads: with --events those tick-0 events show whatever
// else the run does.
TEST_F(Host, EventsWhileTheLevelLoadsShowWithEventsWhateverElseTheRunDoes) {
  const std::string strData = "--data " + Quote(VL_TEST_DATA_DIR) + " --data " + Quote(VL_DATA_DIR);
  const std::string strSave = Quote((m_pathTemp / "probes.sav").string());
  const char *const astrOthers[] = {"", "--player Ava", "--ticks 0", "--save ", "--gibs off --strict", "--json"};
  for (const char *strOthers : astrOthers) {
    SCOPED_TRACE(strOthers);
    std::string strRun = std::string("run Levels/Probes.lvl --events --ticks 2 ") + strOthers;
    if (std::string(strOthers) == "--save ") strRun += strSave;
    HostRun hr = Run(strRun + " " + strData);
    ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    if (std::string(strOthers) == "--json") {
      const std::vector<nlohmann::json> aj = JsonLines(hr.hr_strOut);
      EXPECT_EQ(std::count_if(aj.begin(), aj.end(), [](const nlohmann::json &j) {
                  return j.value("line", "") == "event" && j.value("tick", -1) == 0 && j.value("event", "") == "ELevelProbePing";
                }),
                2)
          << hr.hr_strOut;
      continue;
    }
    EXPECT_EQ(LinesWith(hr.hr_strOut, "tick 0: event 1 CLevelProbe \"First\" -> 3 CLevelProbe \"Third\" ELevelProbePing").size(), 1u)
        << hr.hr_strOut;
    EXPECT_EQ(LinesWith(hr.hr_strOut, "tick 0: event 3 CLevelProbe \"Third\" -> 1 CLevelProbe \"First\" ELevelProbePing").size(), 1u)
        << hr.hr_strOut;
  }
  // Without --events the run names no event.
  HostRun hrQuiet = Run("run Levels/Probes.lvl --ticks 2 " + strData);
  EXPECT_TRUE(LinesWith(hrQuiet.hr_strOut, ": event ").empty()) << hrQuiet.hr_strOut;
}

// With --json every line the host prints is one object, after a first one naming the schema; the
// objects are the text's lines, their entities, weapons and damage types by name.
TEST_F(Host, EveryLineOfARunIsAJsonObjectWithJson) {
  const std::string strRoad = "run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input' --ticks 140 --gibs off";
  HostRun hrText = Run(strRoad);
  HostRun hr = Run(strRoad + " --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::vector<nlohmann::json> aj = JsonLines(hr.hr_strOut);
  ASSERT_FALSE(aj.empty());
  EXPECT_EQ(aj[0], nlohmann::json({{"schema", "vorlund-run/1"}}));
  EXPECT_EQ(aj.size(), (size_t)std::count(hrText.hr_strOut.begin(), hrText.hr_strOut.end(), '\n') + 1) << hr.hr_strOut;
  for (size_t i = 1; i < aj.size(); i++) ASSERT_TRUE(aj[i].contains("line") && aj[i]["line"].is_string()) << aj[i];
  auto find = [&](const nlohmann::json &jPart) {
    for (const nlohmann::json &j : aj) {
      bool bAll = true;
      for (const auto &[strKey, jValue] : jPart.items()) bAll = bAll && j.contains(strKey) && j[strKey] == jValue;
      if (bAll) return j;
    }
    return nlohmann::json();
  };
  const nlohmann::json jAva = {{"id", 10}, {"class", "CPlayer"}, {"name", "Ava"}};
  const nlohmann::json jRocketman = {{"id", 13}, {"class", "CHeadman"}, {"name", "Rocketman"}};
  EXPECT_EQ(find({{"line", "damage"}, {"tick", 69}, {"range", false}}),
            nlohmann::json({{"line", "damage"}, {"tick", 69}, {"range", false}, {"inflictor", jAva}, {"target", jRocketman},
                            {"type", "Projectile"}, {"amount", 100}}));
  EXPECT_EQ(find({{"line", "killed"}}), nlohmann::json({{"line", "killed"}, {"tick", 69}, {"player", jAva}, {"enemy", jRocketman}}));
  EXPECT_EQ(find({{"line", "holds"}, {"weapon", 8}})["weapon_name"], "Rocket launcher");
  EXPECT_EQ(find({{"line", "launched"}, {"tick", 62}})["kind"], "Rocket");
  const nlohmann::json jSummary = find({{"line", "summary"}});
  EXPECT_EQ(jSummary["ticks"], 140);
  EXPECT_NE(hrText.hr_strOut.find(", " + jSummary["events"].dump() + " events delivered, 0 warnings"), std::string::npos) << jSummary;
  EXPECT_EQ(find({{"line", "summary player"}})["kills"], 2);

  // Events by their class's name and with their code; console lines one by one, their text valid UTF-8.
  WriteLevel("Clock.lvl", _strCyclic);
  WriteLevel("Say.input", "2 \"one \"; \"line\";\n3 \"Gr\xC3\xBC\xC3\x9F" "e \xE0\x80\x80\";\n");
  HostRun hrClock = Run("run Levels/Clock.lvl --ticks 3 --events --json --input Levels/Say.input " + DataArg());
  ASSERT_EQ(hrClock.hr_iExit, 0) << hrClock.hr_strErr;
  const std::vector<nlohmann::json> ajClock = JsonLines(hrClock.hr_strOut);
  std::vector<nlohmann::json> ajEvents, ajConsole;
  for (const nlohmann::json &j : ajClock) {
    if (j.value("line", "") == "event") ajEvents.push_back(j);
    if (j.value("line", "") == "console") ajConsole.push_back(j["text"]);
  }
  ASSERT_EQ(ajEvents.size(), 6u) << hrClock.hr_strOut;
  EXPECT_EQ(ajEvents[0], nlohmann::json({{"line", "event"}, {"tick", 1}, {"sender", nullptr},
                                         {"receiver", {{"id", 1}, {"class", "CCyclicReminder"}}},
                                         {"event", "ETimer"}, {"code", 0x00050004}, {"handled", true}}));
  EXPECT_EQ(ajConsole, (std::vector<nlohmann::json>{"one ", "line", "Gr\xC3\xBC\xC3\x9F" "e \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}))
      << hrClock.hr_strOut;
}

// What is not UTF-8 in a title (an overlong form, a surrogate, a byte no sequence starts, a cut
// sequence) is told apart by the host's one decoder: escaped in the text, U+FFFD in JSON, whose
// documents stay valid; letters stay, and a C1 control is escaped in both.
TEST_F(Host, AWorldTitledWithBytesThatAreNotUtf8GivesValidJson) {
  const std::string strBad = "\xEF\xBF\xBD";
  struct Case {
    const char *c_strTitle;
    const char *c_strText;
    std::string c_strJson;
  } acase[] = {
      {"A\xE0\x80\x80", "A\\xE0\\x80\\x80", "A" + strBad + strBad + strBad},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80", strBad + strBad + strBad},
      {"\xF5\x80 \x80", "\\xF5\\x80 \\x80", strBad + strBad + " " + strBad},
      {"cut \xC3", "cut \\xC3", "cut " + strBad},
      {"Gr\xC3\xBC\xC3\x9F" "e", "Gr\xC3\xBC\xC3\x9F" "e", "Gr\xC3\xBC\xC3\x9F" "e"},
      {"C1 \xC2\x9B", "C1 \\xC2\\x9B", "C1 \xC2\x9B"},
  };
  const std::string strSave = Quote((m_pathTemp / "title.sav").string());
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strText);
    WriteLevel("Title.lvl", std::string("vorlund-level 1\nworld \"") + c.c_strTitle + "\"\nentity class CCyclicReminder library Vorlund\nend\n");
    HostRun hrRun = Run("run Levels/Title.lvl --ticks 1 --json --save " + strSave + " " + DataArg());
    ASSERT_EQ(hrRun.hr_iExit, 0) << hrRun.hr_strErr;
    EXPECT_EQ(JsonLines(hrRun.hr_strOut).at(1)["title"], c.c_strJson) << hrRun.hr_strOut;
    EXPECT_EQ(hrRun.hr_strOut.find("\xC2\x9B"), std::string::npos) << hrRun.hr_strOut;
    HostRun hrJson = Run("dump --json " + strSave + " " + DataArg());
    ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
    EXPECT_EQ(nlohmann::json::parse(hrJson.hr_strOut)["title"], c.c_strJson) << hrJson.hr_strOut;
    HostRun hrText = Run("dump " + strSave + " " + DataArg());
    EXPECT_NE(hrText.hr_strOut.find(std::string("(\"") + c.c_strText + "\")"), std::string::npos) << hrText.hr_strOut;
  }
}

// The lines of ticks after K, as a run prints them.
std::string LinesAfter(const std::string &strOut, int iTick) {
  static const std::regex reTick("^tick ([0-9]+): .*$");
  std::string strLines;
  std::istringstream is(strOut);
  for (std::string strLine; std::getline(is, strLine);) {
    std::smatch m;
    if (std::regex_match(strLine, m, reTick) && std::stoi(m[1].str()) > iTick) strLines += strLine + "\n";
  }
  return strLines;
}

// A run saved at tick K and loaded goes on with the lines the unbroken run prints after K: projectiles in
// flight hit and explode, mines go off, enemies go on their routes, the HUD shows what changes.
TEST_F(Host, ALoadedRunPrintsWhatTheUnbrokenRunPrintsFromItsTickOn) {
  const std::string strSave = Quote((m_pathTemp / "split.sav").string());
  const std::string strTests = " --data " + Quote((m_pathTemp / "Data").string()) + " --data " + Quote(VL_DATA_DIR) + " --data " +
                               Quote(VL_TEST_DATA_DIR);
  // The script and the options of a run go with each part of it; the script's lines for the ticks after
  // the split are the loaded run's. Each split falls where the script holds no key: the keys are the
  // shell's, which a save does not keep.
  const struct {
    const char *strData, *strLevel, *strOptions;
    int iTicks, iSplit;
  } aRuns[] = {
      // a rocket in flight at the split, the kill after it
      {VL_DATA_DIR, "Road", " --gibs off", 140, 65},
      // the pick-ups and the changes of weapon
      {VL_DATA_DIR, "Armory", "", 100, 30},
      // the aim and the mines
      {VL_DATA_DIR, "Minefield", "", 200, 10},
      // routes, attacks and giving up, and the shots of the crowd
      {VL_TEST_DATA_DIR, "Crowd", "", 300, 120},
  };
  for (const auto &run : aRuns) {
    SCOPED_TRACE(run.strLevel);
    std::string strRest;
    std::istringstream isScript(ReadFile(fs::path(run.strData) / "Levels" / (std::string(run.strLevel) + ".input")));
    for (std::string strLine; std::getline(isScript, strLine);) {
      if (!strLine.empty() && isdigit((unsigned char)strLine[0]) && std::stoi(strLine) > run.iSplit) strRest += strLine + "\n";
    }
    WriteLevel("Rest.input", strRest);
    const std::string strLevel = std::string("run Levels/") + run.strLevel + ".lvl --player Ava --input Levels/" + run.strLevel + ".input" +
                                 run.strOptions + strTests;
    HostRun hrWhole = Run(strLevel + " --ticks " + std::to_string(run.iTicks));
    ASSERT_EQ(hrWhole.hr_iExit, 0) << hrWhole.hr_strErr;
    HostRun hrFirst = Run(strLevel + " --ticks " + std::to_string(run.iSplit) + " --save " + strSave);
    ASSERT_EQ(hrFirst.hr_iExit, 0) << hrFirst.hr_strErr;
    HostRun hrRest = Run("run --load " + strSave + " --ticks " + std::to_string(run.iTicks - run.iSplit) + " --input Levels/Rest.input" +
                         run.strOptions + strTests);
    ASSERT_EQ(hrRest.hr_iExit, 0) << hrRest.hr_strErr;
    const std::string strWhole = LinesAfter(hrWhole.hr_strOut, run.iSplit);
    EXPECT_FALSE(strWhole.empty());
    EXPECT_EQ(LinesAfter(hrRest.hr_strOut, run.iSplit), strWhole);
  }
}

// One class: its own properties after its bases', each with the default a new entity gets, then the
// values of the enumerations they use; by its exported or its editor name.
TEST_F(Host, ListsOneClassWithItsInheritedPropertiesDefaultsAndEnumerations) {
  HostRun hr = Run("classes CGrunt");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const char *astrLines[] = {
      "class CGrunt: editor name \"Grunt\", class ID 343, base CEnemyBase, thumbnail \"Thumbnails\\\\Grunt.tbn\"",
      "    0x00013606 STRING \"Name\" = \"Enemy base\" (CEnemyBase)",
      "    0x00013655 ENUM \"Death event type\" = \"Trigger event\" (CEnemyBase, enum EventEType)",
      "    0x00015701 ENUM \"Type\" = \"Grunt soldier\" (CGrunt, enum GruntType)",
      "  enum GruntType: 2 values",
      "    0 \"Grunt soldier\"",
      "    1 \"Grunt commander\"",
  };
  size_t iAt = 0;
  for (const char *strLine : astrLines) {
    const size_t i = hr.hr_strOut.find(std::string(strLine) + "\n", iAt);
    ASSERT_NE(i, std::string::npos) << strLine << "\n" << hr.hr_strOut;
    iAt = i + 1;
  }
  EXPECT_EQ(Run("classes 'Moving Brush'").hr_strOut.rfind("class CMovingBrush: ", 0), 0u);

  HostRun hrJson = Run("classes CGrunt --json");
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hrJson.hr_strOut);
  EXPECT_EQ(j["base"], "CEnemyBase");
  const nlohmann::json &jProperties = j["properties"];
  ASSERT_FALSE(jProperties.empty());
  EXPECT_EQ(jProperties.front()["class"], "CEnemyBase");
  EXPECT_EQ(jProperties.back()["class"], "CGrunt");
  bool bType = false;
  for (const nlohmann::json &jp : jProperties) {
    if (jp["name"] != "Type") continue;
    bType = true;
    EXPECT_EQ(jp["default"], nlohmann::json({{"value", 0}, {"name", "Grunt soldier"}}));
    EXPECT_EQ(jp["enum"], "GruntType");
  }
  EXPECT_TRUE(bType) << hrJson.hr_strOut;
  EXPECT_NE(std::find(j["enums"].begin(), j["enums"].end(),
                      nlohmann::json({{"name", "GruntType"}, {"values", {{{"value", 0}, {"name", "Grunt soldier"}}, {{"value", 1}, {"name", "Grunt commander"}}}}})),
            j["enums"].end())
      << j["enums"];

  // An unknown class is an error, as an unknown level is; two names are a bad command line.
  HostRun hrUnknown = Run("classes CGrnut");
  EXPECT_EQ(hrUnknown.hr_iExit, 1);
  EXPECT_NE(hrUnknown.hr_strErr.find("vorlund: error: Vorlund has no class named 'CGrnut'"), std::string::npos) << hrUnknown.hr_strErr;
  EXPECT_TRUE(hrUnknown.hr_strOut.empty());
  EXPECT_EQ(Run("classes CGrunt CReminder").hr_iExit, 2);
}

// A level of every kind of value: a marker to point at, the stand-in with a property of each kind (a
// level sets the visible ones), and a clock with a timer.
const char *const _strKinds =
    "vorlund-level 1\n"
    "world \"Kinds\"\n"
    "entity class CMarker library Vorlund\n  \"Name\" = \"Goal\"\n  at (1, 2, 3) (90, 0, 0)\nend\n"
    "entity class CAllKinds library VorlundStandins\n"
    "  \"Event\" = \"Stop event\"\n  \"Flag\" = false\n  \"Float\" = 0.1\n  \"Color\" = 0xFF8000FF\n"
    "  \"Name\" = \"Say \"\"hi\"\"\"\n  \"Target\" = @\"Goal\"\n  \"Index\" = -7\n  \"Area\" = (0, 0, 0)-(4, 2, 1)\n"
    "  \"Vector\" = (1, 2.5, -3)\n  \"Visibility bits\" = 0x00010001\nend\n"
    "entity class CCyclicReminder library Vorlund\nend\n";

// The dump prints what the save holds, every value as the table of kinds writes it; hidden properties
// go by their member's name.
TEST_F(Host, DumpsASavedWorldAsTextAndJson) {
  WriteLevel("Kinds.lvl", _strKinds);
  const std::string strSave = Quote((m_pathTemp / "kinds.sav").string());
  HostRun hrRun = Run("run Levels/Kinds.lvl --ticks 3 --save " + strSave + " " + DataArg());
  ASSERT_EQ(hrRun.hr_iExit, 0) << hrRun.hr_strErr;

  HostRun hr = Run("dump " + strSave + " " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_EQ(LinesWith(strOut, "save ").at(0), "save \"" + (m_pathTemp / "kinds.sav").string() +
                                                  "\": level \"Levels\\Kinds.lvl\" (\"Kinds\"), tick 3, game time 0.15 s, 3 entities");
  const char *astrLines[] = {
      "entity 1 CMarker",
      "  placement {position (1, 2, 3), angles (90, 0, 0)}",
      "entity 2 CAllKinds",
      "  state 0x00000001 Main (CAllKinds)",
      "  timer none",
      "  \"Event\" = \"Stop event\"",
      "  \"Flag\" = false",
      "  \"Float\" = 0.1",
      "  \"Color\" = 0xFF8000FF",
      "  \"Name\" = \"Say \"\"hi\"\"\"",
      "  \"Target\" = 1 (CMarker)",
      "  \"File\" = \"Models\\Box.mdl\"",
      "  \"Index\" = -7",
      "  \"Area\" = {min (0, 0, 0), max (4, 2, 1)}",
      "  \"Vector\" = (1, 2.5, -3)",
      "  \"Angles\" = (90, 0, 0)",
      "  m_plPlacement = {position (1, 1, 1), angles (0, 0, 0)}",
      "  m_soSound = {sound \"\", flags 0x00000000, volume 1, pitch 1, falloff 0, hot_spot 0, start 0}",
      "  m_qRotation = (1, 0, 0, 0)",
      "  \"Visibility bits\" = 0x00010001",
      "  \"Twin B\" = 2",
      "entity 3 CCyclicReminder",
      "  state 0x125F0001 WaitForPeriod (CCyclicReminder)",
      "  timer 0.2",
      "  m_penOwner = none",
  };
  // Each line once, in that order.
  size_t iAt = 0;
  for (const char *strLine : astrLines) {
    const std::string strWhole = std::string("\n") + strLine + "\n";
    const size_t i = strOut.find(strWhole, iAt);
    ASSERT_NE(i, std::string::npos) << strLine << "\n" << strOut;
    EXPECT_EQ(strOut.find(strWhole, i + 1), std::string::npos) << strLine;
    iAt = i + 1;
  }

  HostRun hrJson = Run("dump --json " + strSave + " " + DataArg());
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  const std::string &strJson = hrJson.hr_strOut;
  EXPECT_TRUE(JsonChecker(strJson).Check()) << strJson;
  // The same values, each in its JSON form.
  const nlohmann::json jDump = nlohmann::json::parse(strJson);
  EXPECT_EQ(jDump["level"], "Levels\\Kinds.lvl");
  EXPECT_EQ(jDump["title"], "Kinds");
  EXPECT_EQ(jDump["tick"], 3);
  EXPECT_EQ(jDump["session"]["difficulty"], nlohmann::json::parse(R"({"value": 1, "name": "normal"})"));
  std::map<int, nlohmann::json> mapEntities;
  for (const nlohmann::json &j : jDump["entities"]) mapEntities[j["id"].get<int>()] = j;
  const nlohmann::json &jKinds = mapEntities[2];
  EXPECT_EQ(jKinds["class"], "CAllKinds");
  EXPECT_EQ(jKinds["placement"], nlohmann::json::parse(R"({"position": [0, 0, 0], "angles": [0, 0, 0]})"));
  EXPECT_EQ(jKinds["states"], nlohmann::json::parse(R"([{"id": 1, "name": "Main", "class": "CAllKinds"}])"));
  EXPECT_TRUE(jKinds["timer"].is_null());
  std::map<std::string, nlohmann::json> mapValues;
  for (const nlohmann::json &j : jKinds["properties"]) mapValues[j["member"].get<std::string>()] = j;
  EXPECT_EQ(mapValues["m_eetEvent"]["kind"], "ENUM");
  EXPECT_EQ(mapValues["m_eetEvent"]["name"], "Event");
  EXPECT_EQ(mapValues["m_eetEvent"]["value"], nlohmann::json::parse(R"({"value": 1, "name": "Stop event"})"));
  EXPECT_EQ(mapValues["m_fFloat"]["kind"], "FLOAT");
  EXPECT_EQ(mapValues["m_fFloat"]["value"].dump(), "0.1");
  EXPECT_EQ(mapValues["m_strName"]["value"], "Say \"hi\"");
  EXPECT_EQ(mapValues["m_penTarget"]["value"], nlohmann::json::parse(R"({"id": 1, "class": "CMarker"})"));
  EXPECT_EQ(mapValues["m_colColor"]["value"], 4286578943u);
  EXPECT_EQ(mapValues["m_plPlacement"]["kind"], "PLACEMENT3D");
  EXPECT_EQ(mapValues["m_plPlacement"]["value"], nlohmann::json::parse(R"({"position": [1, 1, 1], "angles": [0, 0, 0]})"));
  EXPECT_EQ(mapEntities[3]["timer"].dump(), "0.2");

  // A damaged save gets the loader's error and nothing of a dump.
  const std::string strGood = ReadFile(m_pathTemp / "kinds.sav");
  std::ofstream(m_pathTemp / "cut.sav", std::ios::binary) << strGood.substr(0, strGood.size() / 2);
  HostRun hrCut = Run("dump " + Quote((m_pathTemp / "cut.sav").string()) + " " + DataArg());
  EXPECT_EQ(hrCut.hr_iExit, 1);
  EXPECT_TRUE(std::regex_search(hrCut.hr_strErr, std::regex("vorlund: error: .*cut\\.sav: .* at byte [0-9]+\n"))) << hrCut.hr_strErr;
  EXPECT_TRUE(hrCut.hr_strOut.empty()) << hrCut.hr_strOut;
  HostRun hrFolder = Run("dump " + Quote(m_pathTemp.string()) + " " + DataArg());
  EXPECT_EQ(hrFolder.hr_iExit, 1);
  EXPECT_NE(hrFolder.hr_strErr.find("Is a directory"), std::string::npos) << hrFolder.hr_strErr;
}

// The dump shows what a property table does not: each living entity's health as it is now, and a
// player's name (its "Name" property is the class's default).
TEST_F(Host, ADumpShowsHealthAndThePlayersName) {
  const fs::path pathSave = m_pathTemp / "road.sav";
  HostRun hrRun = Run("run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input' --ticks 70 --gibs off --save " + Quote(pathSave.string()));
  ASSERT_EQ(hrRun.hr_iExit, 0) << hrRun.hr_strErr;
  HostRun hr = Run("dump " + Quote(pathSave.string()));
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_NE(hr.hr_strOut.find("\nentity 10 CPlayer\n  placement "), std::string::npos) << hr.hr_strOut;
  EXPECT_TRUE(std::regex_search(hr.hr_strOut, std::regex("\nentity 10 CPlayer\n(  [^\n]*\n)*  health 100\n  player \"Ava\"\n"))) << hr.hr_strOut;
  // The rocketman the rocket killed, and a marker, which has no health.
  EXPECT_TRUE(std::regex_search(hr.hr_strOut, std::regex("\nentity 13 CHeadman\n(  [^\n]*\n)*  health -[0-9.]+\n"))) << hr.hr_strOut;
  EXPECT_TRUE(std::regex_search(hr.hr_strOut, std::regex("\nentity 4 CPlayerMarker\n  placement [^\n]*\n  \"Name\""))) << hr.hr_strOut;

  HostRun hrJson = Run("dump --json " + Quote(pathSave.string()));
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  std::map<int, nlohmann::json> mapEntities;
  const nlohmann::json jDump = nlohmann::json::parse(hrJson.hr_strOut);
  for (const nlohmann::json &j : jDump["entities"]) mapEntities[j["id"].get<int>()] = j;
  EXPECT_EQ(mapEntities[10]["health"], 100);
  EXPECT_EQ(mapEntities[10]["player"], "Ava");
  EXPECT_LT(mapEntities[13]["health"].get<double>(), 0);
  EXPECT_TRUE(mapEntities[13]["player"].is_null());
  EXPECT_TRUE(mapEntities[4]["health"].is_null());
}

// A session line of a dump, "  NAME VALUE".
std::string SessionValue(const std::string &strDump, const std::string &strName) {
  const std::string strKey = "\n  " + strName + " ";
  const size_t i = strDump.find(strKey);
  if (i == std::string::npos) return "(missing)";
  const size_t iStart = i + strKey.size();
  return strDump.substr(iStart, strDump.find('\n', iStart) - iStart);
}

// A level starts as a new single-player game; the options choose what a user of the game would; a
// save keeps its session, and options given with it change what they name.
TEST_F(Host, TheSessionIsANewSinglePlayerGameUnlessTheOptionsSayOtherwise) {
  WriteLevel("Clock.lvl", _strCyclic);
  const std::string strSave = Quote((m_pathTemp / "clock.sav").string());
  auto dump = [&](const std::string &strRun) {
    HostRun hr = Run(strRun + " --ticks 1 --save " + strSave + " " + DataArg());
    EXPECT_EQ(hr.hr_iExit, 0) << strRun << "\n" << hr.hr_strErr;
    return Run("dump " + strSave + " " + DataArg()).hr_strOut;
  };
  struct Field {
    const char *f_strName;
    const char *f_strValue;
  };
  const std::string strNew = dump("run Levels/Clock.lvl");
  const Field afNew[] = {
      {"mode", "single"}, {"max-players", "1"}, {"cooperative", "on"}, {"single-player", "on"}, {"game-mode", "0"},
      {"difficulty", "normal"}, {"damage-to-players", "1"}, {"enemy-speed", "1"}, {"ammo-quantity", "1"},
      {"mana-transfer", "1"}, {"extra-enemy-strength", "0"}, {"weapons-stay", "off"}, {"ammo-stays", "off"},
      {"health-armour-stays", "off"}, {"allow-health", "on"}, {"allow-armour", "on"}, {"credits", "unlimited"},
      {"credits-left", "unlimited"}, {"blood", "red"}, {"gibs", "on"}, {"extra-enemies", "on"}, {"time-limit", "0"},
      {"visited-levels", "0x00000000"},
  };
  for (const Field &f : afNew) EXPECT_EQ(SessionValue(strNew, f.f_strName), f.f_strValue) << f.f_strName << "\n" << strNew;

  EXPECT_EQ(SessionValue(dump("run Levels/Clock.lvl --mode cooperative"), "max-players"), "16");
  // The mode comes first whatever the order, so --max-players after or before it wins.
  const std::string strChosen = dump("run Levels/Clock.lvl --max-players 4 --mode deathmatch --difficulty hard --credits 3 "
                                     "--damage-to-players 0.5 --blood fruit --weapons-stay on --time-limit 20 --frags on");
  const Field afChosen[] = {
      {"mode", "deathmatch"}, {"max-players", "4"}, {"cooperative", "off"}, {"single-player", "off"}, {"game-mode", "1"},
      {"difficulty", "hard"}, {"credits", "3"}, {"credits-left", "3"}, {"damage-to-players", "0.5"}, {"blood", "fruit"},
      {"weapons-stay", "on"}, {"time-limit", "20"}, {"frags", "on"}, {"gibs", "on"},
  };
  for (const Field &f : afChosen) EXPECT_EQ(SessionValue(strChosen, f.f_strName), f.f_strValue) << f.f_strName << "\n" << strChosen;

  // A saved game keeps its session; what is given with the load changes it.
  const std::string strLoaded = dump("run --load " + strSave + " --difficulty tourist");
  EXPECT_EQ(SessionValue(strLoaded, "mode"), "deathmatch") << strLoaded;
  EXPECT_EQ(SessionValue(strLoaded, "difficulty"), "tourist") << strLoaded;
  EXPECT_EQ(SessionValue(strLoaded, "credits-left"), "3") << strLoaded;
}

// A bad value names the option and what it takes, and nothing runs.
TEST_F(Host, ABadSessionValueNamesTheOptionAndWhatItTakes) {
  struct Case {
    const char *c_strArgs;
    const char *c_strError;
  } acase[] = {
      {"--mode solo", "--mode takes single|cooperative|deathmatch, not 'solo'"},
      {"--difficulty impossible", "--difficulty takes tourist|easy|normal|hard|valkor, not 'impossible'"},
      {"--difficulty 1", "--difficulty takes tourist|easy|normal|hard|valkor, not '1'"},
      {"--gibs yes", "--gibs takes off|on, not 'yes'"},
      {"--blood blue", "--blood takes none|green|red|fruit, not 'blue'"},
      {"--max-players 0", "--max-players takes a whole number from 1 to 16, not '0'"},
      {"--max-players 17", "--max-players takes a whole number from 1 to 16, not '17'"},
      {"--credits -2", "--credits takes a whole number from -1 to 2147483647, or unlimited, not '-2'"},
      {"--time-limit 1.5", "--time-limit takes a whole number from 0 to 2147483647, not '1.5'"},
      {"--score-limit 2147483648", "--score-limit takes a whole number from 0 to 2147483647, not '2147483648'"},
      {"--damage-to-players -1", "--damage-to-players takes a number from 0, not '-1'"},
      {"--enemy-speed nan", "--enemy-speed takes a number from 0, not 'nan'"},
      {"--spawn-invulnerability 1e99", "--spawn-invulnerability takes a number from 0, not '1e99'"},
      {"--ammo-quantity ''", "--ammo-quantity takes a number from 0, not ''"},
      {"--difficulty", "--difficulty needs a value"},
      {"--credits-left 3", "unknown option '--credits-left'"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strArgs);
    HostRun hr = Run(std::string("run 'Levels\\Demo.lvl' ") + c.c_strArgs);
    EXPECT_EQ(hr.hr_iExit, 2);
    EXPECT_NE(hr.hr_strErr.find(std::string("vorlund: ") + c.c_strError + "\n"), std::string::npos) << hr.hr_strErr;
    EXPECT_TRUE(hr.hr_strOut.empty()) << hr.hr_strOut;
  }
}

// In the host's session a player can be hurt, and dies, which the host prints without --events; with
// no damage to players it stands in the lava unharmed. Events are counted, listed or not.
TEST_F(Host, APlayerOfTheHostTakesDamageAsTheSessionSays) {
  CopyData();
  WriteLevel("Lava.lvl",
             "vorlund-level 1\n"
             "entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-50, -1, -50)-(50, 0, 50)\n"
             "  sector (-50, 0, -50)-(50, 20, 50) content 2\nend\n");
  HostRun hr = Run("run Levels/Lava.lvl --player Ava --ticks 40 " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_TRUE(std::regex_search(hr.hr_strOut, std::regex("\ntick [0-9]+: 2 CPlayer \"Ava\" died\n"))) << hr.hr_strOut;
  EXPECT_TRUE(std::regex_search(hr.hr_strOut, std::regex("summary: player 0 \"Ava\" \\(2\\) at .*, health (0|-[0-9.]+), score 0, kills 0\n"))) << hr.hr_strOut;
  // A single player's deaths go uncounted; a cooperative one's count.
  HostRun hrCoop = Run("run Levels/Lava.lvl --player Ava --ticks 40 --mode cooperative " + DataArg());
  ASSERT_EQ(hrCoop.hr_iExit, 0) << hrCoop.hr_strErr;
  EXPECT_TRUE(std::regex_search(hrCoop.hr_strOut, std::regex("summary: player 0 \"Ava\" \\(2\\) at .*, score 0, kills 0, deaths 1\n")))
      << hrCoop.hr_strOut;
  EXPECT_TRUE(LinesWith(hr.hr_strOut, ": event ").empty()) << hr.hr_strOut;

  HostRun hrListed = Run("run Levels/Lava.lvl --player Ava --ticks 40 --events " + DataArg());
  ASSERT_EQ(hrListed.hr_iExit, 0) << hrListed.hr_strErr;
  std::smatch m;
  const std::string strSummary = LinesWith(hr.hr_strOut, "summary: 40 ticks").at(0);
  ASSERT_TRUE(std::regex_search(strSummary, m, std::regex(", ([0-9]+) events delivered"))) << strSummary;
  // Identical deliveries of one tick stand in one line that counts them.
  size_t ctListed = 0;
  for (const std::string &strLine : LinesWith(hrListed.hr_strOut, ": event ")) {
    std::smatch mTimes;
    ctListed += std::regex_search(strLine, mTimes, std::regex(" \\(([0-9]+) times\\)$")) ? std::stoul(mTimes[1].str()) : 1;
  }
  EXPECT_EQ(ctListed, (size_t)std::stoul(m[1].str())) << hrListed.hr_strOut;
  EXPECT_EQ(LinesWith(hrListed.hr_strOut, strSummary).size(), 1u) << hrListed.hr_strOut;

  HostRun hrSpared = Run("run Levels/Lava.lvl --player Ava --ticks 40 --damage-to-players 0 " + DataArg());
  ASSERT_EQ(hrSpared.hr_iExit, 0) << hrSpared.hr_strErr;
  EXPECT_TRUE(LinesWith(hrSpared.hr_strOut, " died").empty()) << hrSpared.hr_strOut;
  EXPECT_EQ(LinesWith(hrSpared.hr_strOut, "summary: player 0 \"Ava\" (2) at (0.00, 0.00, 0.00), health 100").size(), 1u)
      << hrSpared.hr_strOut;
}

// A save that cannot be written whole (here past a file-size limit) leaves the old save as it was, and
// its temporary file is gone; the host says why and fails.
TEST_F(Host, ASaveThatCannotBeFinishedKeepsTheOldOne) {
  const fs::path pathSave = m_pathTemp / "demo.sav";
  HostRun hrGood = Run("run 'Levels\\Demo.lvl' --ticks 2 --save " + Quote(pathSave.string()));
  ASSERT_EQ(hrGood.hr_iExit, 0) << hrGood.hr_strErr;
  const std::string strGood = ReadFile(pathSave);
  ASSERT_GT(strGood.size(), 2000u);

  HostRun hr = RunWithFileLimit({"run", "Levels\\Demo.lvl", "--ticks", "5", "--save", pathSave.string()}, strGood.size() / 2);
  EXPECT_EQ(hr.hr_iExit, 1) << hr.hr_strOut;
  EXPECT_NE(hr.hr_strErr.find("vorlund: error: Cannot save \"" + pathSave.string() + "\": File too large\n"), std::string::npos)
      << hr.hr_strErr;
  EXPECT_TRUE(LinesWith(hr.hr_strOut, "saved").empty()) << hr.hr_strOut;
  EXPECT_EQ(ReadFile(pathSave), strGood);
  for (const fs::directory_entry &de : fs::directory_iterator(m_pathTemp)) {
    EXPECT_EQ(de.path().filename().string().find(".vorlund-save-"), std::string::npos) << de.path();
  }
  HostRun hrLoad = Run("run --load " + Quote(pathSave.string()) + " --ticks 1");
  EXPECT_EQ(hrLoad.hr_iExit, 0) << hrLoad.hr_strErr;
  EXPECT_TRUE(std::regex_search(hrLoad.hr_strOut, std::regex("loaded save .*, tick 2\n"))) << hrLoad.hr_strOut;
}

// The save goes through a new file of its own: what lies at the old fixed name is not touched, a
// replaced save keeps its permissions, and a target that cannot be written is named before any tick.
TEST_F(Host, ASaveWritesOnlyItsOwnFileAndNamesATargetItCannotWrite) {
  WriteLevel("Clock.lvl", _strCyclic);
  const fs::path pathSave = m_pathTemp / "clock.sav";
  std::ofstream(m_pathTemp / "victim.txt") << "keep";
  fs::create_symlink(m_pathTemp / "victim.txt", m_pathTemp / "clock.sav.part");
  std::ofstream(pathSave) << "old";
  fs::permissions(pathSave, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  HostRun hr = Run("run Levels/Clock.lvl --ticks 2 --save " + Quote(pathSave.string()) + " " + DataArg());
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  EXPECT_EQ(ReadFile(m_pathTemp / "victim.txt"), "keep");
  EXPECT_EQ(ReadFile(pathSave).substr(0, 4), "VLWD");
  EXPECT_EQ(fs::status(pathSave).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  fs::create_directories(m_pathTemp / "folder.sav");
  const std::string strOld = ReadFile(pathSave);
  fs::permissions(pathSave, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Case {
    fs::path c_path;
    const char *c_strReason;
  } acase[] = {
      {pathSave, "the file is read-only"},
      {m_pathTemp / "folder.sav", "Is a directory"},
      {m_pathTemp / "missing" / "clock.sav", "No such file or directory"},
      {m_pathTemp / "victim.txt" / "clock.sav", "Not a directory"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_path);
    HostRun hrBad = Run("run Levels/Clock.lvl --ticks 2 --save " + Quote(c.c_path.string()) + " " + DataArg());
    EXPECT_EQ(hrBad.hr_iExit, 1);
    EXPECT_NE(hrBad.hr_strErr.find("Cannot save \"" + c.c_path.string() + "\": " + c.c_strReason + "\n"), std::string::npos)
        << hrBad.hr_strErr;
    EXPECT_TRUE(hrBad.hr_strOut.empty()) << hrBad.hr_strOut;
  }
  EXPECT_EQ(ReadFile(pathSave), strOld);
}

// A saved world near the last tick a world runs plays what is left, not past it.
TEST_F(Host, ARunFromASaveEndsBeforeTheLastTick) {
  WriteLevel("Clock.lvl", _strCyclic);
  const fs::path pathSave = m_pathTemp / "clock.sav";
  ASSERT_EQ(Run("run Levels/Clock.lvl --ticks 2 --save " + Quote(pathSave.string()) + " " + DataArg()).hr_iExit, 0);
  std::string strSave = ReadFile(pathSave);
  const int32_t iTick = (1 << 30) - 3;
  memcpy(strSave.data() + 8, &iTick, 4);
  std::ofstream(pathSave, std::ios::binary) << strSave;
  HostRun hrLong = Run("run --load " + Quote(pathSave.string()) + " --ticks 4 " + DataArg());
  EXPECT_EQ(hrLong.hr_iExit, 1);
  EXPECT_NE(hrLong.hr_strErr.find("4 ticks from tick 1073741821 would run past tick 1073741824, the last a world runs"),
            std::string::npos)
      << hrLong.hr_strErr;
  EXPECT_TRUE(LinesWith(hrLong.hr_strOut, "tick 1073741822").empty()) << hrLong.hr_strOut;
  HostRun hrLast = Run("run --load " + Quote(pathSave.string()) + " --ticks 3 " + DataArg());
  EXPECT_EQ(hrLast.hr_iExit, 0) << hrLast.hr_strErr;
  EXPECT_EQ(LinesWith(hrLast.hr_strOut, "summary: 3 ticks").size(), 1u) << hrLast.hr_strOut;
}

// Test enemies in the host, from a data root searched after the run's own and before the module's:
// both are woken by the player's coming; one burns to death in lava, and the player whose enemy it was
// gets its score and the kill.
TEST_F(Host, ShowsEnemiesWokenHurtKilledAndTheKillCredited) {
  HostRun hr = Run("run Levels/Enemies.lvl --player Ava --ticks 20 " + DataArg() + " --data " + Quote(VL_TEST_DATA_DIR) +
                   " --data " + Quote(VL_DATA_DIR));
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_EQ(LinesWith(strOut, "player 0 \"Ava\" joined as 7").size(), 1u) << strOut;
  for (const char *strLine : {"tick 1: 5 CTestEnemy \"Lurker\" woke", "tick 1: 6 CTestEnemy \"Bather\" woke",
                              "tick 1: damage direct 1 CWorldBase \"Ground\" -> 6 CTestEnemy \"Bather\" type \"Burning\" amount 50",
                              ": 6 CTestEnemy \"Bather\" died", ": 7 CPlayer \"Ava\" scored 300 from 6 CTestEnemy \"Bather\"",
                              ": 7 CPlayer \"Ava\" killed 6 CTestEnemy \"Bather\""}) {
    EXPECT_EQ(LinesWith(strOut, strLine).size(), 1u) << strLine << "\n" << strOut;
  }
  EXPECT_TRUE(LinesWith(strOut, " 5 CTestEnemy \"Lurker\" died").empty()) << strOut;
}

// Test enemies on their rounds: the sentry walks from marker to marker, sees the player, attacks and
// shoots; the hound runs at the player and hits it; the lurker behind the wall finds its way round it by
// the navigation markers.
TEST_F(Host, ShowsEnemiesOnTheirRoundsFindingTheirWayAttackingAndShooting) {
  HostRun hr = Run("run Levels/Patrol.lvl --player Ava --ticks 400 " + DataArg() + " --data " + Quote(VL_TEST_DATA_DIR) +
                   " --data " + Quote(VL_DATA_DIR));
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_EQ(LinesWith(strOut, "player 0 \"Ava\" joined as 15").size(), 1u) << strOut;
  const std::string strSentry = ": 11 CTestEnemy \"Sentry\" ", strLurker = ": 14 CTestEnemy \"Lurker\" ";
  const std::string strAva = "15 CPlayer \"Ava\"";
  const std::vector<std::string> astrLines = {
      strSentry + "heads for 5 CEnemyMarker \"Round 2\" at (",
      strSentry + "heads for 6 CEnemyMarker \"Round 3\" at (",
      ": 12 CTestEnemy \"Hound\" attacks " + strAva + " at (",
      strLurker + "attacks " + strAva + " at (",
      strLurker + "finds its way by 13 CNavigationMarker \"Yard\" at (",
      strLurker + "finds its way by 9 CNavigationMarker \"Gate\" at (",
      strSentry + "attacks " + strAva + " at (",
      "enemy 11 fires at 15",
      "\"Catman\" launched by 11 CTestEnemy \"Sentry\"",
      "damage direct 12 CTestEnemy \"Hound\" -> " + strAva + " type \"Close range\" amount 10",
      ": " + strAva + " died",
      strSentry + "gave up on " + strAva + " at (",
  };
  for (const std::string &strLine : astrLines) {
    EXPECT_FALSE(LinesWith(strOut, strLine).empty()) << strLine << "\n" << strOut;
  }
}

}  // namespace

namespace {
// Watchers, a spawner and a turd launcher in the host: the player's coming starts the spawner, whose three
// copies appear with their flashes, and the launcher, whose turds are thrown and splash.
TEST_F(Host, ShowsSpawnedEnemiesAndThrownTurdsWhenThePlayerComesNear) {
  HostRun hr = Run("run Levels/Spawners.lvl --player Ava --ticks 60 " + DataArg() + " --data " + Quote(VL_TEST_DATA_DIR) +
                   " --data " + Quote(VL_DATA_DIR));
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  size_t ctMade = 0;
  for (const std::string &str : LinesWith(strOut, ": + ")) ctMade += str.find(" CTestEnemy \"") != std::string::npos;
  EXPECT_EQ(ctMade, 4u) << "the template and three copies\n" << strOut;
  EXPECT_EQ(LinesWith(strOut, "summary: ").size(), 3u) << "the world's, the particles', the player's\n" << strOut;
  EXPECT_FALSE(LinesWith(LinesWith(strOut, "summary: ").at(0), " CTestEnemy ").empty()) << strOut;
  EXPECT_EQ(LinesWith(strOut, "effect 17 ").size(), 3u) << strOut;
  EXPECT_EQ(LinesWith(strOut, " - 4 CEnemySpawner").size(), 1u) << "done, the spawner goes\n" << strOut;
  EXPECT_EQ(LinesWith(strOut, "launched by nobody, thrown at").size(), 3u) << "three turds, the launcher's limit\n" << strOut;
  EXPECT_FALSE(LinesWith(strOut, "Splash").empty()) << strOut;
}
}  // namespace

namespace {
// A flying and a charging test enemy in the host: the flyer takes off as its attack starts and shoots
// from the air; the charger runs into the player and runs on.
TEST_F(Host, ShowsAFlyerTakingOffToShootAndAChargerRunningIntoThePlayer) {
  HostRun hr = Run("run Levels/Modes.lvl --player Ava --ticks 200 " + DataArg() + " --data " + Quote(VL_TEST_DATA_DIR) +
                   " --data " + Quote(VL_DATA_DIR));
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  EXPECT_EQ(LinesWith(strOut, "player 0 \"Ava\" joined as 6").size(), 1u) << strOut;
  for (const char *strLine : {"flyer 4: air box", "flyer 4: takes off", ": 4 CTestFlyEnemy \"Flyer\" attacks 6 CPlayer \"Ava\" at (",
                              ": 5 CTestChargeEnemy \"Charger\" attacks 6 CPlayer \"Ava\" at (",
                              "charger 5: touches 6", "charger 5: charge over"}) {
    EXPECT_EQ(LinesWith(strOut, strLine).size(), 1u) << strLine << "\n" << strOut;
  }
  EXPECT_FALSE(LinesWith(strOut, "flyer 4: shoots in the air").empty()) << strOut;
  EXPECT_TRUE(LinesWith(strOut, "flyer 4: shoots on the ground").empty()) << strOut;
}
}  // namespace

namespace {
// The enemy printer's lines (an enemy heads for a marker, ends its route, attacks, gives up, finds its way).
std::string EnemyLines(const std::string &strOut) {
  static const std::regex reLine("^tick [0-9]+: [0-9]+ [A-Za-z0-9_]+( \"[^\"]*\")? (heads for|ended its route|attacks|gave up on|finds its way by) .*$");
  std::string strLines;
  for (size_t i = 0; i < strOut.size();) {
    size_t iEnd = strOut.find('\n', i);
    if (iEnd == std::string::npos) iEnd = strOut.size();
    const std::string strLine = strOut.substr(i, iEnd - i);
    if (std::regex_match(strLine, reLine)) strLines += strLine + "\n";
    i = iEnd + 1;
  }
  return strLines;
}

// Levels\Crowd.lvl played for 300 ticks with its script: the routes, the attacks, the ways round the wall,
// and the giving up of twenty enemies, three of them spawned and some killed on the way.
const char *const _strCrowdLines = R"(tick 1: 12 CGrunt "Looper" heads for 4 CEnemyMarker "Loop 2" at (-59.96, 0.00, -60.13)
tick 1: 13 CGuffy "Lane walker" heads for 7 CEnemyMarker "Lane 2" at (60.07, 0.00, -75.16)
tick 4: 14 CHeadman "Rocketman" attacks 32 CPlayer "Ava" at (-3.99, 0.00, -24.67)
tick 4: 15 CHeadman "Fire Cracker" attacks 32 CPlayer "Ava" at (4.00, 0.00, -29.75)
tick 4: 16 CHeadman "Kamikaze" attacks 32 CPlayer "Ava" at (29.50, 0.00, -4.99)
tick 4: 17 CGrunt "Commander" attacks 32 CPlayer "Ava" at (-9.99, 0.00, -39.57)
tick 4: 18 CGrunt "Soldier 1" attacks 32 CPlayer "Ava" at (9.99, 0.00, -39.66)
tick 4: 19 CGuffy "Guffy" attacks 32 CPlayer "Ava" at (19.99, 0.00, -44.75)
tick 4: 20 CWalker "Walker" attacks 32 CPlayer "Ava" at (0.00, 0.00, -59.50)
tick 4: 21 CScorpman "Scorpman" attacks 32 CPlayer "Ava" at (-24.74, 0.00, -9.99)
tick 4: 22 CGrunt "Behind the wall 1" attacks 32 CPlayer "Ava" at (-5.00, 0.00, 39.66)
tick 4: 23 CGrunt "Behind the wall 2" attacks 32 CPlayer "Ava" at (5.00, 0.00, 41.60)
tick 4: 28 CHeadman "Far 3" attacks 32 CPlayer "Ava" at (69.72, 0.00, 0.00)
tick 7: 52 CGrunt "Template" attacks 32 CPlayer "Ava" at (-0.54, 0.00, -17.96)
tick 17: 55 CGrunt "Template" attacks 32 CPlayer "Ava" at (4.11, 0.00, -15.97)
tick 27: 66 CGrunt "Template" attacks 32 CPlayer "Ava" at (-4.46, 0.00, -16.62)
tick 29: 22 CGrunt "Behind the wall 1" finds its way by 11 CNavigationMarker "Yard" at (-4.08, 0.00, 31.48)
tick 30: 23 CGrunt "Behind the wall 2" finds its way by 11 CNavigationMarker "Yard" at (3.91, 0.00, 31.56)
tick 44: 25 CGuffy "Behind the wall 4" attacks 32 CPlayer "Ava" at (-14.99, 0.00, 43.73)
tick 52: 24 CHeadman "Behind the wall 3" attacks 32 CPlayer "Ava" at (0.00, 0.00, 44.63)
tick 56: 23 CGrunt "Behind the wall 2" gave up on 32 CPlayer "Ava" at (-3.37, 0.00, 34.80)
tick 57: 22 CGrunt "Behind the wall 1" gave up on 32 CPlayer "Ava" at (-8.18, 0.00, 35.97)
tick 58: 17 CGrunt "Commander" gave up on 32 CPlayer "Ava" at (-6.24, 0.00, -23.32)
tick 58: 18 CGrunt "Soldier 1" gave up on 32 CPlayer "Ava" at (7.02, 0.00, -26.75)
tick 59: 66 CGrunt "Template" gave up on 32 CPlayer "Ava" at (-3.58, 0.00, -13.09)
tick 60: 55 CGrunt "Template" gave up on 32 CPlayer "Ava" at (2.48, 0.00, -12.83)
tick 62: 13 CGuffy "Lane walker" ended its route at (69.04, 0.00, -70.54)
tick 62: 20 CWalker "Walker" gave up on 32 CPlayer "Ava" at (0.00, 0.00, -49.79)
tick 62: 24 CHeadman "Behind the wall 3" gave up on 32 CPlayer "Ava" at (0.01, 0.00, 41.26)
tick 64: 15 CHeadman "Fire Cracker" gave up on 32 CPlayer "Ava" at (3.50, 0.00, -24.94)
tick 64: 25 CGuffy "Behind the wall 4" gave up on 32 CPlayer "Ava" at (-13.54, 0.00, 38.75)
tick 64: 28 CHeadman "Far 3" gave up on 32 CPlayer "Ava" at (52.91, 0.00, 0.17)
tick 65: 14 CHeadman "Rocketman" gave up on 32 CPlayer "Ava" at (-2.67, 0.00, -15.05)
tick 66: 19 CGuffy "Guffy" gave up on 32 CPlayer "Ava" at (17.40, 0.00, -37.94)
tick 90: 21 CScorpman "Scorpman" gave up on 32 CPlayer "Ava" at (-22.43, 0.00, -9.45)
tick 123: 14 CHeadman "Rocketman" attacks 149 CPlayer "Bo" at (-2.62, 0.00, -14.72)
tick 123: 15 CHeadman "Fire Cracker" attacks 149 CPlayer "Bo" at (3.47, 0.00, -24.69)
tick 123: 17 CGrunt "Commander" attacks 149 CPlayer "Bo" at (-6.14, 0.00, -22.90)
tick 123: 18 CGrunt "Soldier 1" attacks 149 CPlayer "Bo" at (6.94, 0.00, -26.42)
tick 123: 19 CGuffy "Guffy" attacks 149 CPlayer "Bo" at (17.30, 0.00, -37.71)
tick 123: 20 CWalker "Walker" attacks 149 CPlayer "Bo" at (0.00, 0.00, -49.29)
tick 123: 21 CScorpman "Scorpman" attacks 149 CPlayer "Bo" at (-22.20, 0.00, -9.32)
tick 123: 22 CGrunt "Behind the wall 1" attacks 149 CPlayer "Bo" at (-8.18, 0.00, 35.97)
tick 123: 23 CGrunt "Behind the wall 2" attacks 149 CPlayer "Bo" at (-3.37, 0.00, 34.80)
tick 123: 24 CHeadman "Behind the wall 3" attacks 149 CPlayer "Bo" at (0.01, 0.00, 40.89)
tick 123: 25 CGuffy "Behind the wall 4" attacks 149 CPlayer "Bo" at (-13.45, 0.00, 38.49)
tick 123: 28 CHeadman "Far 3" attacks 149 CPlayer "Bo" at (52.63, 0.00, 0.18)
tick 123: 55 CGrunt "Template" attacks 149 CPlayer "Bo" at (2.39, 0.00, -12.48)
tick 123: 66 CGrunt "Template" attacks 149 CPlayer "Bo" at (-3.49, 0.00, -12.74)
tick 142: 12 CGrunt "Looper" heads for 5 CEnemyMarker "Loop 3" at (-40.82, 0.00, -59.96)
tick 148: 25 CGuffy "Behind the wall 4" finds its way by 11 CNavigationMarker "Yard" at (-11.17, 0.00, 32.05)
tick 149: 24 CHeadman "Behind the wall 3" finds its way by 11 CNavigationMarker "Yard" at (0.02, 0.00, 31.50)
tick 171: 23 CGrunt "Behind the wall 2" finds its way by 8 CNavigationMarker "West end" at (-9.47, 0.00, 37.48)
tick 175: 23 CGrunt "Behind the wall 2" gave up on 149 CPlayer "Bo" at (-10.26, 0.00, 37.50)
tick 175: 24 CHeadman "Behind the wall 3" gave up on 149 CPlayer "Bo" at (-5.66, 0.00, 35.04)
tick 176: 17 CGrunt "Commander" gave up on 149 CPlayer "Bo" at (-2.49, 0.00, -9.25)
tick 176: 22 CGrunt "Behind the wall 1" gave up on 149 CPlayer "Bo" at (-9.68, 0.00, 36.45)
tick 176: 25 CGuffy "Behind the wall 4" gave up on 149 CPlayer "Bo" at (-10.20, 2.52, 36.87)
tick 180: 20 CWalker "Walker" gave up on 149 CPlayer "Bo" at (0.02, 0.00, -39.58)
tick 182: 18 CGrunt "Soldier 1" gave up on 149 CPlayer "Bo" at (3.85, 0.00, -13.51)
tick 182: 66 CGrunt "Template" gave up on 149 CPlayer "Bo" at (-1.65, 0.00, -5.53)
tick 183: 28 CHeadman "Far 3" gave up on 149 CPlayer "Bo" at (47.22, 0.00, 0.21)
tick 184: 19 CGuffy "Guffy" gave up on 149 CPlayer "Bo" at (14.35, 0.00, -31.02)
tick 204: 15 CHeadman "Fire Cracker" gave up on 149 CPlayer "Bo" at (2.14, 0.00, -14.86)
tick 209: 21 CScorpman "Scorpman" gave up on 149 CPlayer "Bo" at (-20.08, 0.00, -8.26)
tick 268: 12 CGrunt "Looper" heads for 3 CEnemyMarker "Loop 1" at (-49.76, 0.00, -45.47)
)";

// A level change: the first level's grunt sets out on its route, and the second level's guffy and
// rocketman are watched from the tick after the change, the guffy's first step unprinted, as it is for
// every enemy on the tick it is first seen.
const char *const _strFirstLevel =
    "vorlund-level 1\nworld \"First\"\n"
    "entity \"Classes\\WorldBase.ecl\"\n  box (-50, -1, -50)-(50, 0, 50)\nend\n"
    "entity class CSpawnLevelChanger library VorlundStandins\n  \"World\" = \"Levels\\Second.lvl\"\nend\n"
    "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"Here\"\n  \"Target\" = @\"There\"\n  at (-20, 0, -20)\nend\n"
    "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"There\"\n  at (-10, 0, -20)\nend\n"
    "entity \"Classes\\Grunt.ecl\"\n  \"Type\" = \"Grunt soldier\"\n  \"Marker\" = @\"Here\"\n  \"Blind\" = true\n  \"Deaf\" = true\n"
    "  at (-20, 0, -20)\nend\n";
const char *const _strSecondLevel =
    "vorlund-level 1\nworld \"Second\"\n"
    "entity \"Classes\\WorldBase.ecl\"\n  box (-50, -1, -50)-(50, 0, 50)\nend\n"
    "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"First step\"\n  \"Target\" = @\"Second step\"\n  at (20, 0, 20)\nend\n"
    "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"Second step\"\n  \"Target\" = @\"Last step\"\n  at (24, 0, 20)\nend\n"
    "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"Last step\"\n  at (28, 0, 20)\nend\n"
    "entity \"Classes\\Guffy.ecl\"\n  \"Marker\" = @\"First step\"\n  \"Blind\" = true\n  \"Deaf\" = true\n  at (20, 0, 20)\nend\n"
    "entity \"Classes\\Headman.ecl\"\n  \"Type\" = \"Rocketman\"\n  at (0, 0, -20) (180, 0, 0)\nend\n";
const char *const _strLevelChangeLines = R"(tick 1: 5 CGrunt "Enemy base" heads for 4 CEnemyMarker "There" at (-19.95, 0.00, -20.16)
tick 4: 13 CHeadman "Enemy base" attacks 6 CPlayer "Ava" at (0.00, 0.00, -19.64)
tick 24: 12 CGuffy "Enemy base" heads for 11 CEnemyMarker "Last step" at (23.27, 0.00, 19.89)
tick 50: 12 CGuffy "Enemy base" ended its route at (27.26, 0.00, 19.99)
)";

// Where the enemies go, whom they attack and give up on, tick by tick and in the order of the world's
// entities: a log is read by these lines, so they stay what they are however the printer finds its enemies.
TEST_F(Host, TellsWhatEachEnemyOfACrowdDoesOnTheTickItDoesIt) {
  WriteLevel("First.lvl", _strFirstLevel);
  WriteLevel("Second.lvl", _strSecondLevel);
  // The module's classes before the test folder's: the player is the module's own.
  const std::string strData = DataArg() + " --data " + Quote(VL_DATA_DIR) + " --data " + Quote(VL_TEST_DATA_DIR);
  const std::string strCrowd = "run Levels/Crowd.lvl --player Ava --input Levels/Crowd.input --ticks 300 " + strData;
  const struct {
    std::string strArgs;
    const char *strLines;
  } aRuns[] = {
      {strCrowd, _strCrowdLines},
      {strCrowd + " --events", _strCrowdLines},
      {"run Levels/First.lvl --player Ava --ticks 200 " + strData, _strLevelChangeLines},
  };
  for (const auto &run : aRuns) {
    HostRun hr = Run(run.strArgs);
    ASSERT_EQ(hr.hr_iExit, 0) << run.strArgs << "\n" << hr.hr_strErr;
    EXPECT_EQ(EnemyLines(hr.hr_strOut), run.strLines) << run.strArgs;
  }
  // Bo, who comes in Ava's place, is told of his own weapon in hand, not left with hers.
  HostRun hrCrowd = Run(strCrowd);
  EXPECT_EQ(LinesWith(hrCrowd.hr_strOut, "tick 123: player 0 \"Bo\" holds weapon 2 \"Colt\"").size(), 1u) << hrCrowd.hr_strOut;
}

// The host player's screen, rendered after every tick: the texts of each render, a line when they differ
// from the last printed, the same texts as a JSON array, and the frames, quads and texts in the summary.
TEST_F(Host, TheHostPlayersScreenIsALineWhenItsTextsChange) {
  const std::string strRun = "run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input' --ticks 20";
  HostRun hr = Run(strRun);
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::vector<std::string> astrScreens = LinesWith(hr.hr_strOut, " screen shows");
  ASSERT_GE(astrScreens.size(), 2u) << hr.hr_strOut;
  // The screen of the start, before Ava is in the game, is taken as seen: the first line has texts.
  EXPECT_NE(astrScreens[0].find(" screen shows \""), std::string::npos) << astrScreens[0];
  auto texts = [](const std::string &strLine) { return strLine.substr(strLine.find(" screen shows")); };
  for (size_t i = 1; i < astrScreens.size(); i++) EXPECT_NE(texts(astrScreens[i]), texts(astrScreens[i - 1]));
  // The launcher picked up at tick 10 shows under the view at once.
  const std::vector<std::string> astrPicked = LinesWith(hr.hr_strOut, "tick 10: player 0 \"Ava\" screen shows");
  ASSERT_EQ(astrPicked.size(), 1u) << hr.hr_strOut;
  EXPECT_NE(astrPicked[0].find(" \"XPML21 Rocket Launcher\""), std::string::npos) << astrPicked[0];
  const std::string strSummary = LinesWith(hr.hr_strOut, "summary: 20 ticks").at(0);
  EXPECT_TRUE(std::regex_search(strSummary, std::regex(", 0 warnings, 20 frames, [0-9]+ quads, [1-9][0-9]* texts, [0-9]+ particle primitives$")))
      << strSummary;

  // The JSON lines hold the texts as an array, the same as the text lines.
  HostRun hrJson = Run(strRun + " --json");
  ASSERT_EQ(hrJson.hr_iExit, 0) << hrJson.hr_strErr;
  std::vector<nlohmann::json> ajScreens;
  nlohmann::json jSummary;
  for (const nlohmann::json &j : JsonLines(hrJson.hr_strOut)) {
    if (j.value("line", "") == "screen shows") ajScreens.push_back(j);
    if (j.value("line", "") == "summary") jSummary = j;
  }
  ASSERT_EQ(ajScreens.size(), astrScreens.size());
  for (size_t i = 0; i < ajScreens.size(); i++) {
    std::string strText = "tick " + std::to_string(ajScreens[i]["tick"].get<int>()) + ": player 0 \"Ava\" screen shows";
    EXPECT_EQ(ajScreens[i]["slot"], 0);
    EXPECT_EQ(ajScreens[i]["player"], "Ava");
    for (const nlohmann::json &jText : ajScreens[i]["texts"]) strText += " \"" + jText.get<std::string>() + "\"";
    EXPECT_EQ(strText, astrScreens[i]);
  }
  EXPECT_EQ(jSummary["frames"], 20);
  EXPECT_GE(jSummary["texts"].get<long long>(), 1);

  // Without a player nothing is rendered; --screen changes the port, not what it shows.
  HostRun hrAlone = Run("run 'Levels\\Road.lvl' --ticks 5");
  ASSERT_EQ(hrAlone.hr_iExit, 0) << hrAlone.hr_strErr;
  EXPECT_TRUE(LinesWith(hrAlone.hr_strOut, " screen shows").empty());
  EXPECT_EQ(LinesWith(hrAlone.hr_strOut, ", 0 warnings, 0 frames, 0 quads, 0 texts").size(), 1u) << hrAlone.hr_strOut;
  HostRun hrWide = Run(strRun + " --screen 1920x1080");
  ASSERT_EQ(hrWide.hr_iExit, 0) << hrWide.hr_strErr;
  EXPECT_EQ(LinesWith(hrWide.hr_strOut, " screen shows").size(), astrScreens.size());
  for (const char *strSize : {"0x480", "640", "640x", "x480", "640x480x2", "8193x480", "480x8193", "16384x16384", "-640x480", "0x10x10"}) {
    SCOPED_TRACE(strSize);
    HostRun hrBad = Run(std::string("run 'Levels\\Road.lvl' --screen ") + strSize);
    EXPECT_EQ(hrBad.hr_iExit, 2);
    EXPECT_NE(hrBad.hr_strErr.find("--screen needs WIDTHxHEIGHT, each a whole number from 1 to 8192"), std::string::npos)
        << hrBad.hr_strErr;
  }
}
}  // namespace
