// The final boss under the space ship's beam: its wound, held while the hits go on and let go a tenth
// of a second after the last, the hits noted wherever they come in the wound; its grabs of its weapons,
// each set on its voice and in its hands a moment after its sound; the main loop's return to the fight
// after a wound or a grab; the fight's two poses; a save in the hold.
#include "DevilHarness.h"
#include <algorithm>
#include <functional>

namespace {

constexpr const char *strBeamWound = "Models\\Enemies\\Devil\\Sounds\\Wound.wav";
constexpr const char *strGrabLower = "Models\\Enemies\\Devil\\Sounds\\GrabWeaponsLower.wav";
constexpr const char *strGrabUpper = "Models\\Enemies\\Devil\\Sounds\\GrabWeaponsUpper.wav";
constexpr const char *strCelebrate = "Models\\Enemies\\Devil\\Sounds\\Celebrate01.wav";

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
  // A procedure started as another procedure of the boss would call it, above what runs.
  void CallIn(CDevil *pen, SLONG slProcedure) {
    CWorld::Step step(m_pwo.get());
    pen->Call(slProcedure, TRUE, EVoid());
  }
  static BOOL InAnyOf(CDevil *pen, std::initializer_list<SLONG> aslStates) {
    for (SLONG sl : aslStates) {
      if (InState(pen, sl)) return TRUE;
    }
    return FALSE;
  }
  // The tick a sound file of the boss started at, from a mark on; -1 for none.
  INDEX SoundTick(size_t iFrom, const CDevil *pen, const char *strFile) const {
    const auto &as = _pRecorder->rec_asSounds;
    for (size_t i = iFrom; i < as.size(); i++) {
      if (as[i].slOwner == (SLONG)pen->en_ulID && as[i].strFile == strFile && !as[i].bStop) return as[i].iTick;
    }
    return -1;
  }
  static BOOL Holds(CDevil *pen, INDEX iAttachment) { return pen->GetModelObject()->GetAttachmentModel(iAttachment) != nullptr; }
  // Ticks until the test holds, at most ct; the engine's tick it held at, or -1.
  INDEX TickWhen(const std::function<bool()> &fn, INDEX ct) {
    return TicksUntil(fn, ct) < 0 ? -1 : _pTimer->tm_iTick;
  }
  // The animations asked for while ticking ct times, in order, each once as it came.
  std::vector<INDEX> AnimsWhile(CDevil *pen, INDEX ct, const std::function<void()> &fnEachTick = {}) {
    std::vector<INDEX> ai = {pen->GetModelObject()->GetAnim()};
    for (INDEX i = 0; i < ct; i++) {
      Tick();
      if (fnEachTick) fnEachTick();
      if (pen->GetModelObject()->GetAnim() != ai.back()) ai.push_back(pen->GetModelObject()->GetAnim());
    }
    return ai;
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
                                 .dapAfter = DAP_FULL_POWER_ATTACK},
                      ReturnCase{.strName = "GrabOnTheCityWalk", .ph = Phase::Grab, .dsBefore = DS_DESTROYING_CITY,
                                 .dapBefore = DAP_NOT_ATTACKING, .dsAfter = DS_ENEMY, .dapAfter = DAP_LOW_POWER_ATTACK},
                      ReturnCase{.strName = "GrabInTheFight", .ph = Phase::Grab, .dsBefore = DS_ENEMY,
                                 .dapBefore = DAP_MEDIUM_POWER_ATTACK, .dsAfter = DS_ENEMY,
                                 .dapAfter = DAP_LOW_POWER_ATTACK}),
    EnemyCaseName<ReturnCase>);

// ---- the grabs

// On the marker's command while it walks: the walk's cycle ends, it stops, reaches for the lower set
// with its main voice, holds the laser and the projectile gun 0.84 s after the sound, and walks on.
TEST_F(DevilBeamTest, GrabbingWhileWalkingStopsFirstThenTakesTheLowerSet) {
  CDevil *pen = WalkingDevil();
  pen->StartModelAnim(CDevil::ANIM_WALK, AOF_LOOPING);
  Ticks(10);
  const size_t iSounds = SoundMark();
  Command(pen, DCT_GRAB_LOWER_WEAPONS);
  INDEX iHeld = -1;
  const std::vector<INDEX> aiAnims = AnimsWhile(pen, 200, [&] {
    if (iHeld < 0 && Holds(pen, CDevil::WEAPON_LASER)) iHeld = _pTimer->tm_iTick;
  });
  ASSERT_GE(aiAnims.size(), 4u);
  EXPECT_EQ(std::vector<INDEX>(aiAnims.begin(), aiAnims.begin() + 4),
            (std::vector<INDEX>{CDevil::ANIM_WALK, CDevil::ANIM_WALK_STOP, CDevil::ANIM_GRAB_WEAPONS_LOWER,
                                CDevil::ANIM_WALK_START}));
  const INDEX iSound = SoundTick(iSounds, pen, strGrabLower);
  ASSERT_GE(iSound, 0);
  EXPECT_EQ(iHeld - iSound, 17);
  EXPECT_EQ(std::string(pen->m_soSound.so_fnmSound.c_str()), strGrabLower);
  EXPECT_TRUE(Holds(pen, CDevil::WEAPON_PROJECTILEGUN));
  EXPECT_FALSE(Holds(pen, CDevil::WEAPON_ELECTRICITYGUN));
  EXPECT_FALSE(Holds(pen, CDevil::WEAPON_ROCKETLAUNCHER));
  EXPECT_FALSE(pen->m_bHasUpperWeapons);
  EXPECT_TRUE(FightsAsAnEnemy(pen));
}

// Entering the pyramid it takes both sets in one sequence, the lower on its second voice and the upper
// on its third, never on its main one, each in its hands 0.84 s after its sound; then the fight has
// the upper weapons too.
TEST_F(DevilBeamTest, GrabbingAllTakesBothSetsEachOnItsOwnVoice) {
  CDevil *pen = WalkingDevil();
  Ticks(2);
  const size_t iSounds = SoundMark();
  CallIn(pen, CDevil::stGrabAllWeapons);
  INDEX iLowerHeld = -1, iUpperHeld = -1;
  const std::vector<INDEX> aiAnims = AnimsWhile(pen, 200, [&] {
    if (iLowerHeld < 0 && Holds(pen, CDevil::WEAPON_LASER)) iLowerHeld = _pTimer->tm_iTick;
    if (iUpperHeld < 0 && Holds(pen, CDevil::WEAPON_ROCKETLAUNCHER)) iUpperHeld = _pTimer->tm_iTick;
  });
  const INDEX aiGrabs[] = {CDevil::ANIM_GRAB_WEAPONS_LOWER, CDevil::ANIM_GRAB_WEAPONS_UPPER, CDevil::ANIM_WALK_START};
  EXPECT_NE(std::search(aiAnims.begin(), aiAnims.end(), std::begin(aiGrabs), std::end(aiGrabs)), aiAnims.end());
  const INDEX iLowerSound = SoundTick(iSounds, pen, strGrabLower);
  const INDEX iUpperSound = SoundTick(iSounds, pen, strGrabUpper);
  ASSERT_GE(iLowerSound, 0);
  ASSERT_GE(iUpperSound, 0);
  EXPECT_EQ(iLowerHeld - iLowerSound, 17);
  EXPECT_EQ(iUpperHeld - iUpperSound, 17);
  EXPECT_EQ(Count(Sounds(iSounds, pen), strGrabLower), 1);
  EXPECT_EQ(Count(Sounds(iSounds, pen), strGrabUpper), 1);
  EXPECT_EQ(std::string(pen->m_soDevil2.so_fnmSound.c_str()), strGrabLower);
  EXPECT_EQ(std::string(pen->m_soDevil3.so_fnmSound.c_str()), strGrabUpper);
  EXPECT_NE(std::string(pen->m_soSound.so_fnmSound.c_str()), strGrabLower);
  EXPECT_NE(std::string(pen->m_soSound.so_fnmSound.c_str()), strGrabUpper);
  for (INDEX i = 0; i < CDevil::WEAPON_COUNT; i++) EXPECT_TRUE(Holds(pen, i)) << i;
  EXPECT_TRUE(pen->m_bHasUpperWeapons);
}

// ---- the fight's poses

// With no enemy left it stops its walk, cheers on its main voice and returns as the cheer nears its end.
TEST_F(DevilBeamTest, TheCheerFollowsTheStopAndEndsATenthBeforeItsEnd) {
  CDevil *pen = WalkingDevil();
  pen->StartModelAnim(CDevil::ANIM_WALK, AOF_LOOPING);
  Ticks(2);
  const size_t iSounds = SoundMark();
  CallIn(pen, CDevil::stCelebrate);
  const INDEX iCheer = TickWhen([&] { return pen->GetModelObject()->GetAnim() == CDevil::ANIM_CELEBRATE; }, 200);
  ASSERT_GE(iCheer, 0);
  EXPECT_EQ(SoundTick(iSounds, pen, strCelebrate), iCheer);
  EXPECT_EQ(std::string(pen->m_soSound.so_fnmSound.c_str()), strCelebrate);
  const INDEX iOver = TickWhen([&] { return !InAnyOf(pen, {CDevil::stStopBeforeCelebrating, CDevil::stWaitCelebration}); }, 200);
  EXPECT_EQ(iOver - iCheer, 58);
}

struct PoseCase {
  const char *strName;
  INDEX iAnim;        // what plays when the attack begins
  INDEX ctTicks;      // until the stop returns
  INDEX iAnimAfter;
};
class DevilStopBeforeAttack : public DevilBeamTest, public ::testing::WithParamInterface<PoseCase> {};

// A walk, begun or in its cycle, ends in its stop; a stand plays out to near its end; any other pose is
// left at once.
TEST_P(DevilStopBeforeAttack, ItStopsByWhatItIsDoing) {
  const PoseCase &pc = GetParam();
  CDevil *pen = WalkingDevil();
  Ticks(2);
  pen->StartModelAnim(pc.iAnim, AOF_ONCE);
  const INDEX iStart = _pTimer->tm_iTick;
  CallIn(pen, CDevil::stStopWalkingBeforeAttack);
  const auto Stopping = [&] {
    return InAnyOf(pen, {CDevil::stEndWalkBeforeAttack, CDevil::stStopBeforeAttack, CDevil::stEndStandBeforeAttack,
                         CDevil::stWaitCurrentAnim, CDevil::stMeasureAnimRest, CDevil::stWaitForAnimNearEnd});
  };
  const INDEX iOver = Stopping() ? TickWhen([&] { return !Stopping(); }, 200) : iStart;
  EXPECT_EQ(iOver - iStart, pc.ctTicks);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), pc.iAnimAfter);
}
INSTANTIATE_TEST_SUITE_P(
    Poses, DevilStopBeforeAttack,
    ::testing::Values(PoseCase{.strName = "Walking", .iAnim = CDevil::ANIM_WALK, .ctTicks = 76,
                               .iAnimAfter = CDevil::ANIM_WALK_STOP},
                      PoseCase{.strName = "StartingToWalk", .iAnim = CDevil::ANIM_WALK_START, .ctTicks = 36,
                               .iAnimAfter = CDevil::ANIM_WALK_STOP},
                      PoseCase{.strName = "Standing", .iAnim = CDevil::ANIM_STAND, .ctTicks = 38,
                               .iAnimAfter = CDevil::ANIM_STAND},
                      PoseCase{.strName = "Celebrating", .iAnim = CDevil::ANIM_CELEBRATE, .ctTicks = 0,
                               .iAnimAfter = CDevil::ANIM_CELEBRATE}),
    EnemyCaseName<PoseCase>);

}  // namespace
