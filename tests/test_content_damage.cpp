// What the world's contents deal a player standing in them, through real ticks of a live player, and
// the obituary each death prints.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <ostream>

namespace {

struct ContentCase {
  const char *strName;
  friend void PrintTo(const ContentCase &c, std::ostream *os) { *os << c.strName; }
  INDEX iContent;
  INDEX dmtType;           // what the content deals
  const char *strObituary;
};

class ContentDamageTest : public PlayerTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentDamageTest, ContentKillsWhoStandsInItWithItsObituary) {
  const ContentCase &c = GetParam();
  _pNetwork->SetSessionINDEX(SP_DIFFICULTY, 1);
  _pNetwork->SetSessionFLOAT(SP_DAMAGE_TO_PLAYERS, 1.0f);
  // A room of the content from the floor up, higher than the player, on the world's ground.
  Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-50, -1, -50)-(50, 0, 50)\n"
        "  sector (-50, 0, -50)-(50, 20, 50) content " + std::to_string(c.iContent) + "\nend\n");
  const size_t iLines = Mark();
  CPlayer *ppl = JoinLive();
  Ticks(4);
  // Low, so the slow contents need no minutes; spikes kill at once whatever the health.
  if (ppl->GetFlags() & ENF_ALIVE) ppl->SetHealth(5.0f);
  if (c.dmtType == DMT_DROWNING) ppl->en_tmMaxHoldBreath = 1.0f;  // drowning comes soon
  INDEX ct = 0;
  while ((ppl->GetFlags() & ENF_ALIVE) && ct++ < 400) Tick();
  ASSERT_FALSE(ppl->GetFlags() & ENF_ALIVE) << "still alive after " << ct << " ticks";

  std::vector<CRecordedDamage> adm;
  for (const CRecordedDamage &dm : _pRecorder->rec_adDamage) {
    if (dm.slTarget == (SLONG)ppl->en_ulID) adm.push_back(dm);
  }
  ASSERT_FALSE(adm.empty());
  EXPECT_EQ(adm.back().dmtType, c.dmtType);
  EXPECT_EQ(adm.back().slInflictor, (SLONG)Named("Ground")->en_ulID);
  const std::vector<std::string> astr = Lines(iLines, "Ava ");
  ASSERT_EQ(astr.size(), 1u) << _pRecorder->ConsoleText().c_str();
  EXPECT_EQ(astr[0], c.strObituary);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, ContentDamageTest,
    ::testing::Values(ContentCase{"Water", 1, DMT_DROWNING, "Ava passed away\n"},
                      ContentCase{"Lava", 2, DMT_BURNING, "Ava passed away\n"},
                      ContentCase{"ColdWater", 3, DMT_FREEZER, "Ava passed away\n"},
                      ContentCase{"Spikes", 4, DMT_SPIKES, "Ava was pierced\n"},
                      ContentCase{"DesertHeat", 5, DMT_HEAT, "Ava stood in the sun for too long\n"},
                      ContentCase{"LavaTenASecond", 6, DMT_BURNING, "Ava passed away\n"}),
    [](const ::testing::TestParamInfo<ContentCase> &info) { return std::string(info.param.strName); });

}  // namespace
