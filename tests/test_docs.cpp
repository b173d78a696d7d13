// The guides' examples do what the guides say: the first level of docs/levels.md loads with the
// module's classes as it is written there.
#include "Harness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Enemies/Framework/EnemyMarker.h>
#include <fstream>
#include <sstream>

namespace {

// The text of the first fenced block of a guide, empty when it has none.
std::string FirstExample(const std::string &strGuide) {
  std::ifstream ifs(std::string(VL_DATA_DIR "/../docs/") + strGuide);
  std::stringstream ss;
  ss << ifs.rdbuf();
  const std::string str = ss.str();
  const size_t iOpen = str.find("```\n");
  if (iOpen == std::string::npos) return "";
  const size_t iStart = iOpen + 4;
  const size_t iClose = str.find("```", iStart);
  return iClose == std::string::npos ? "" : str.substr(iStart, iClose - iStart);
}

class Guides : public EngineTest {};

TEST_F(Guides, TheLevelFormatsFirstExampleLoadsWithTheModulesClasses) {
  const std::string strLevel = FirstExample("levels.md");
  ASSERT_FALSE(strLevel.empty());
  ParseLevel_t(*m_pwo, strLevel.c_str(), "Levels\\Patrol.lvl");
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  EXPECT_EQ(m_pwo->GetName(), "Patrol");
  ASSERT_EQ(m_pwo->EntityCount(), 2);
  auto *pemFirst = vl::OfClass<CEnemyMarker>(m_pwo->EntityFromID(1));
  auto *pemSecond = vl::OfClass<CEnemyMarker>(m_pwo->EntityFromID(2));
  ASSERT_NE(pemFirst, nullptr);
  ASSERT_NE(pemSecond, nullptr);
  EXPECT_EQ(pemFirst->m_strName, "Post 1");
  EXPECT_EQ(pemFirst->m_fPatrolTime, 0.5f);
  EXPECT_EQ(pemFirst->m_betRunToMarker, BET_TRUE);
  EXPECT_EQ(pemFirst->GetPlacement(), CPlacement3D(FLOAT3D(0, 0, -8), ANGLE3D(90, 0, 0)));
  // The markers point at each other, the first at one that comes later in the file.
  EXPECT_EQ(pemFirst->m_penTarget.ep_pen, pemSecond);
  EXPECT_EQ(pemSecond->m_penTarget.ep_pen, pemFirst);
}

}  // namespace
