// The third roster level in the host: the fish wake and attack Ava, and each discharges where it is, the
// first in the pool and the stranded one on the shore, shocking her; she kills the first. The flyers and
// the chargers fight her too: the eyeman bites, the Jex and the women shoot and dive, the carrier lets her
// live kamikaze go, the chainsaw freak's run sound joins its charge and the zuzazero's blows land.
#include "HostHarness.h"
#include <regex>

using namespace host_test;

namespace {

TEST_F(Host, TheThirdRostersEnemiesFightThePlayer) {
  HostRun hr = Run("run 'Levels\\Roster3.lvl' --player Ava --input 'Levels\\Roster3.input' --mode cooperative --ticks 400");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const std::string &strOut = hr.hr_strOut;
  for (const char *strFish : {"Fish", "Stranded fish", "Deep fish"}) {
    SCOPED_TRACE(strFish);
    const std::string strName = std::string("CFish \"") + strFish + "\"";
    EXPECT_TRUE(std::regex_search(strOut, std::regex(" " + strName + " attacks [0-9]+ CPlayer \"Ava\" at "))) << strOut;
    EXPECT_TRUE(std::regex_search(
        strOut, std::regex(" sound [0-9]+ " + strName + R"( "Models\\Enemies\\Fish\\Sounds\\Attack\.wav" flags 3D\|NOFILTER\n)")))
        << strOut;
  }
  for (const char *strFish : {"Fish", "Stranded fish"}) {
    SCOPED_TRACE(strFish);
    EXPECT_TRUE(std::regex_search(strOut, std::regex(std::string(" damage range [0-9]+ CFish \"") + strFish +
                                                     "\" -> [0-9]+ CPlayer \"Ava\" type \"Close range\" amount ")))
        << strOut;
  }
  EXPECT_TRUE(std::regex_search(strOut, std::regex(": [0-9]+ CPlayer \"Ava\" killed [0-9]+ CFish \"Fish\"\n"))) << strOut;

  for (const char *strEnemy : {R"(CEyeman "Flying eyeman")", R"(CEyeman "Walking eyeman")", R"(CJex "Jex sergeant")",
                               R"(CJex "Big JEX")", R"(CWoman "Carrier")", R"(CWoman "Woman")",
                               R"(CChainsawFreak "Chainsaw freak")", R"(CZuzazero "Zuzazero")"}) {
    SCOPED_TRACE(strEnemy);
    EXPECT_TRUE(std::regex_search(strOut, std::regex(std::string(" ") + strEnemy + " attacks [0-9]+ CPlayer \"Ava\" at ")))
        << strOut;
  }
  const struct {
    const char *strWhat;
    const char *strLine;
  } aShown[] = {
      {"the bite", R"( sound [0-9]+ CEyeman "Flying eyeman" "Models\\Enemies\\Eyeman\\Sounds\\Bite\.wav" flags 3D\n)"},
      {"a Jex ball", R"(: CJexProjectile [0-9]+ launched by [0-9]+ CJex "Jex sergeant", propelled at 40 m/s\n)"},
      {"a woman's shot", R"(: projectile [0-9]+ "Woman" launched by [0-9]+ CWoman "Woman", propelled at 30 m/s\n)"},
      {"the carrier's drop", R"(: \+ [0-9]+ CHeadman "Enemy base"\n)"},
      {"the freak's run", R"( sound [0-9]+ CChainsawFreak "Chainsaw freak" "ModelsMP\\Enemies\\ChainsawFreak\\Sounds\\Run\.wav" flags LOOP\|3D\n)"},
      {"a Jex's dive", R"( damage direct [0-9]+ CJex "Jex sergeant" -> [0-9]+ CPlayer "Ava" type "Close range" amount )"},
      {"the carrier's dive", R"( damage direct [0-9]+ CWoman "Carrier" -> [0-9]+ CPlayer "Ava" type "Close range" amount 20\n)"},
      {"the zuzazero's blow", R"( damage direct [0-9]+ CZuzazero "Zuzazero" -> [0-9]+ CPlayer "Ava" type "Close range" amount )"},
  };
  for (const auto &sh : aShown) EXPECT_TRUE(std::regex_search(strOut, std::regex(sh.strLine))) << sh.strWhat << "\n" << strOut;
  // Only the carrier carries a kamikaze, and she lets it go once.
  const std::regex reHeadman(R"(: \+ [0-9]+ CHeadman )");
  EXPECT_EQ(std::distance(std::sregex_iterator(strOut.begin(), strOut.end(), reHeadman), std::sregex_iterator()), 1);
}

}  // namespace
