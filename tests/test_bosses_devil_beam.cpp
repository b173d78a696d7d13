// The final boss under the space ship's beam: its wound, held while the hits go on and let go a tenth
// of a second after the last, the hits noted wherever they come in the wound; the main loop's return to
// the fight after it; a save in the hold.
#include "DevilHarness.h"

namespace {

constexpr const char *strBeamWound = "Models\\Enemies\\Devil\\Sounds\\Wound.wav";

// An animation the boss asked for, by the tick (from the first hit) it came at.
struct SeenAnim {
  INDEX iTick;
  INDEX iAnim;
  bool operator==(const SeenAnim &) const = default;
};
void PrintTo(const SeenAnim &sa, std::ostream *pos) { *pos << "{tick " << sa.iTick << ", anim " << sa.iAnim << "}"; }

class DevilBeamTest : public DevilTest {
protected:
  // Ticks on from now, sending a beam hit at each of the given ticks before that tick runs, for ctTicks;
  // the animations asked for, each time it changed.
  std::vector<SeenAnim> Play(CDevil *pen, const std::vector<INDEX> &aiHits, INDEX ctTicks) {
    std::vector<SeenAnim> asa;
    INDEX iLast = pen->GetModelObject()->GetAnim();
    auto itHit = aiHits.begin();
    for (INDEX iTick = 0; iTick <= ctTicks; iTick++) {
      if (itHit != aiHits.end() && *itHit == iTick) {
        pen->SendEvent(EHitBySpaceShipBeam());
        itHit++;
      }
      const INDEX iAnim = pen->GetModelObject()->GetAnim();
      if (iAnim != iLast || asa.empty()) asa.push_back({iTick, iAnim});
      iLast = iAnim;
      Tick();
    }
    return asa;
  }
  static INDEX Count(const std::vector<std::string> &astr, const char *str) {
    return (INDEX)std::count(astr.begin(), astr.end(), std::string(str));
  }
};

// ---- the wound

struct WoundCase {
  const char *strName;
  std::vector<INDEX> aiHits;         // ticks of the hits, the first at 0
  std::vector<SeenAnim> asaExpected;  // start, hold, end, stand
};
class DevilBeamWound : public DevilBeamTest, public ::testing::WithParamInterface<WoundCase> {};

// The start plays its length less a tenth, the hold lasts until a tenth after the last hit, the end
// plays its length less a tenth, then it stands. Every hit is taken (by the hold or, while the start or
// the end plays, by the wound's caller) and noted; none starts the wound anew, so it sounds once.
TEST_P(DevilBeamWound, TheHoldLastsUntilATenthAfterTheLastHit) {
  const WoundCase &wc = GetParam();
  CDevil *pen = WalkingDevil();
  Ticks(1);
  const TIME tmFirst = _pTimer->CurrentTick();
  const size_t iSounds = SoundMark();
  const std::vector<SeenAnim> asa = Play(pen, wc.aiHits, wc.asaExpected.back().iTick + 4);
  ASSERT_GE(asa.size(), wc.asaExpected.size());
  EXPECT_EQ(std::vector<SeenAnim>(asa.begin(), asa.begin() + (long)wc.asaExpected.size()), wc.asaExpected);
  EXPECT_NEAR(pen->m_tmHitBySpaceShipBeam, tmFirst + wc.aiHits.back() * CTimer::TickQuantum, 1e-3);
  for (const CRecordedEvent &ev : EventsTo(pen, EHitBySpaceShipBeam::Code)) EXPECT_TRUE(ev.bHandled);
  EXPECT_EQ(Count(Sounds(iSounds, pen), strBeamWound), 1);
  EXPECT_EQ(std::string(pen->m_soSound.so_fnmSound.c_str()), strBeamWound);
  EXPECT_TRUE(FightsAsAnEnemy(pen));
}
std::vector<INDEX> EveryTickFor(INDEX ctTicks) {
  std::vector<INDEX> ai;
  for (INDEX i = 0; i <= ctTicks; i++) ai.push_back(i);
  return ai;
}
const std::vector<SeenAnim> asaOneHit = {{0, CDevil::ANIM_WOUND_START}, {8, CDevil::ANIM_WOUND_LOOP},
                                         {10, CDevil::ANIM_WOUND_END}, {18, CDevil::ANIM_STAND}};
INSTANTIATE_TEST_SUITE_P(
    Hits, DevilBeamWound,
    ::testing::Values(WoundCase{.strName = "OneHit", .aiHits = {0}, .asaExpected = asaOneHit},
                      WoundCase{.strName = "EveryTickForThreeSeconds", .aiHits = EveryTickFor(60),
                                .asaExpected = {{0, CDevil::ANIM_WOUND_START}, {8, CDevil::ANIM_WOUND_LOOP},
                                                {62, CDevil::ANIM_WOUND_END}, {70, CDevil::ANIM_STAND}}},
                      WoundCase{.strName = "AHitWhileTheStartPlays", .aiHits = {0, 4}, .asaExpected = asaOneHit},
                      WoundCase{.strName = "AHitWhileTheEndPlays", .aiHits = {0, 14}, .asaExpected = asaOneHit},
                      WoundCase{.strName = "AHitInTheHold", .aiHits = {0, 9},
                                .asaExpected = {{0, CDevil::ANIM_WOUND_START}, {8, CDevil::ANIM_WOUND_LOOP},
                                                {11, CDevil::ANIM_WOUND_END}, {19, CDevil::ANIM_STAND}}}),
    EnemyCaseName<WoundCase>);

// The wound stops the boss where it stands, and the hits hold its healing off while they come.
TEST_F(DevilBeamTest, TheWoundStopsItAndTheHitsHoldItsHealingOff) {
  CDevil *pen = WalkingDevil();
  pen->m_dsDevilState = DS_ENEMY;
  pen->SetHealth(8000);
  pen->SetDesiredTranslation(FLOAT3D(0, 0, -10));
  pen->SendEvent(EHitBySpaceShipBeam());
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  Play(pen, EveryTickFor(40), 40);
  EXPECT_FLOAT_EQ(pen->GetHealth(), 8000);
}

// Saved in the hold, it loads holding and lets go a tenth of a second after the hits stop.
TEST_F(DevilBeamTest, ASaveInTheHoldLoadsHolding) {
  CDevil *pen = WalkingDevil();
  Play(pen, EveryTickFor(12), 12);
  ASSERT_EQ(TopState(pen), CDevil::stHoldWound);
  CDevil *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(TopState(penLoaded), CDevil::stHoldWound);
  const std::vector<SeenAnim> asa = Play(penLoaded, {0}, 12);
  ASSERT_GE(asa.size(), 2u);
  EXPECT_EQ(asa[1], (SeenAnim{2, CDevil::ANIM_WOUND_END}));
  EXPECT_NEAR(penLoaded->m_tmHitBySpaceShipBeam, _pTimer->CurrentTick() - 13 * CTimer::TickQuantum, 1e-3);
}

// ---- the main loop's return

enum class Phase { Beam, Grab };
struct ReturnCase {
  const char *strName;
  Phase ph;
  DevilState dsBefore;
  DevilAttackPower dapBefore;
  DevilState dsAfter;
  DevilAttackPower dapAfter;
};
class DevilPhaseReturn : public DevilBeamTest, public ::testing::WithParamInterface<ReturnCase> {};

// The phase takes its time above the loop; its end goes back to the fight: the city walk's phase turned
// to the fight (hunting players where it attacked none), the grab at low power, any other as it was.
TEST_P(DevilPhaseReturn, ThePhasesEndResumesTheFight) {
  const ReturnCase &rc = GetParam();
  CDevil *pen = WalkingDevil();
  Ticks(1);
  pen->m_dsDevilState = rc.dsBefore;
  pen->m_dapAttackPower = rc.dapBefore;
  if (rc.ph == Phase::Beam) {
    pen->SendEvent(EHitBySpaceShipBeam());
  } else {
    Command(pen, DCT_GRAB_LOWER_WEAPONS);
  }
  Ticks(10);
  EXPECT_FALSE(FightsAsAnEnemy(pen));
  EXPECT_FALSE(InState(pen, CDevil::stDestroyCity));
  EXPECT_GT(TicksUntil([&] { return FightsAsAnEnemy(pen) == TRUE; }, 200), 0);
  EXPECT_EQ(pen->m_dsDevilState, rc.dsAfter);
  EXPECT_EQ(pen->m_dapAttackPower, rc.dapAfter);
}
INSTANTIATE_TEST_SUITE_P(
    Phases, DevilPhaseReturn,
    ::testing::Values(ReturnCase{.strName = "BeamOnTheCityWalk", .ph = Phase::Beam, .dsBefore = DS_DESTROYING_CITY,
                                 .dapBefore = DAP_NOT_ATTACKING, .dsAfter = DS_ENEMY, .dapAfter = DAP_PLAYER_HUNT},
                      ReturnCase{.strName = "BeamInTheFight", .ph = Phase::Beam, .dsBefore = DS_ENEMY,
                                 .dapBefore = DAP_MEDIUM_POWER_ATTACK, .dsAfter = DS_ENEMY,
                                 .dapAfter = DAP_MEDIUM_POWER_ATTACK},
                      ReturnCase{.strName = "BeamInThePyramid", .ph = Phase::Beam, .dsBefore = DS_PYRAMID_FIGHT,
                                 .dapBefore = DAP_FULL_POWER_ATTACK, .dsAfter = DS_PYRAMID_FIGHT,
                                 .dapAfter = DAP_FULL_POWER_ATTACK}),
    EnemyCaseName<ReturnCase>);

}  // namespace
