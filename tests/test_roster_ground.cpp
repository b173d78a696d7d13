// The second roster's classes side by side: each kind attacks a player with what it launches, and each,
// in the middle of its fight, saves what it loads.
#include "RosterHarness.h"
#include <Vorlund/Enemies/Roster/Beast.h>
#include <ostream>

namespace {

struct GroundKind {
  const char *strName;
  friend void PrintTo(const GroundKind &k, std::ostream *os) { *os << k.strName; }
  const char *strClass;
  const char *strTypeProperty;  // nullptr for a class of one kind
  INDEX iType;
  INDEX iProjectile;            // -1: it launches none
  FLOAT fDistance;              // where the player stands, ahead
};

const GroundKind agkKinds[] = {
  {"SmallBeast", vl::names::Beast, "Character", BST_SMALL, PRT_BEAST, 60},
  {"BigBeast", vl::names::Beast, "Character", BST_BIG, PRT_BEAST_BIG, 100},
  {"HugeBeast", vl::names::Beast, "Character", BST_HUGE, PRT_BEAST_BIG, 150},
  {"Boneman", vl::names::Boneman, nullptr, 0, PRT_BONEMAN, 60},
  {"Demon", vl::names::Demon, nullptr, 0, PRT_DEMON_FIREBALL, 60},
  {"Gizmo", vl::names::Gizmo, nullptr, 0, -1, 20},
  {"Zorvek", vl::names::Zorvek, nullptr, 0, -1, 40},
};

class GroundKindTest : public RosterTest, public ::testing::WithParamInterface<GroundKind> {
protected:
  CEnemyBase *Make(const GroundKind &k) {
    return Roster(k.strClass, FLOAT3D(0, 0, 0), k.strTypeProperty != nullptr ? Typed(k.strTypeProperty, k.iType) : nullptr);
  }
};

TEST_P(GroundKindTest, AttacksWithWhatItLaunches) {
  const GroundKind &k = GetParam();
  StillPlayer(FLOAT3D(0, 0, -k.fDistance));
  CEnemyBase *pen = Make(k);
  const auto ash = TicksUntilShots(pen, 1, 160);
  if (k.iProjectile < 0) {
    EXPECT_TRUE(ash.empty());
  } else {
    ASSERT_FALSE(ash.empty());
    EXPECT_EQ(ash[0].iKind, k.iProjectile);
  }
}

// Saved in the middle of its fight (once the player has left) and loaded, it saves the same again.
TEST_P(GroundKindTest, SavesWhatItLoadsInTheMiddleOfItsFight) {
  const GroundKind &k = GetParam();
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -k.fDistance));
  Make(k);
  Ticks(50);
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
    if (_pNetwork->GetPlayerEntity(i) == ppl) _pNetwork->SetPlayerEntity(i, nullptr);
  }
  ppl->Destroy();
  Tick();
  ExpectSavesWhatItLoads();
}

INSTANTIATE_TEST_SUITE_P(Ground, GroundKindTest, ::testing::ValuesIn(agkKinds), EnemyCaseName<GroundKind>);

}  // namespace
