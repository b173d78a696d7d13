// The final boss's last turns: its jump and its teleport into the pyramid, each ending armed in the
// pyramid fight; its regeneration impulse, which restores the phase it found; the pyramid fight started
// at once; its wound; its death with the glare and its disappearance; and what interrupts them.
#include "DevilHarness.h"
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr TIME tmTick = CTimer::TickQuantum;
constexpr const char *strEnter = "Models\\Enemies\\Devil\\Sounds\\Enter.wav";
constexpr const char *strHeal = "Models\\Enemies\\Devil\\Sounds\\Heal.wav";
constexpr const char *strAnger01 = "Models\\Enemies\\Devil\\Sounds\\Anger01.wav";
constexpr const char *strAnger02 = "Models\\Enemies\\Devil\\Sounds\\Anger02.wav";
constexpr const char *strDevilDeath = "Models\\Enemies\\Devil\\Sounds\\Death.wav";
constexpr const char *strDisappear = "Models\\Enemies\\Devil\\Sounds\\Disappear.wav";
constexpr const char *strDeathParticles = "Models\\Enemies\\Devil\\Sounds\\DeathParticles.wav";

// Where the markers put the entry: off the boss's place, turned from its heading.
const FLOAT3D vEntry(100, 0, -50);
constexpr ANGLE aEntryHeading = 90;

class DevilPyramidTest : public DevilTest {
protected:
  // A boss on its city walk turned to the given phase with the given health.
  CDevil *DevilIn(DevilState ds, FLOAT fHealth) {
    CDevil *pen = WalkingDevil();
    Ticks(1);
    pen->m_dsDevilState = ds;
    pen->SetHealth(fHealth);
    return pen;
  }
  // The first start of a sound file on the boss from a mark on; none: nullptr.
  const CRecordedSound *SoundFrom(size_t iFrom, const CDevil *pen, const char *strFile) const {
    const auto &as = _pRecorder->rec_asSounds;
    for (size_t i = iFrom; i < as.size(); i++) {
      if (as[i].slOwner == (SLONG)pen->en_ulID && as[i].strFile == strFile && !as[i].bStop) return &as[i];
    }
    return nullptr;
  }
  static BOOL Holds(CDevil *pen, INDEX iAttachment) { return pen->GetModelObject()->GetAttachmentModel(iAttachment) != nullptr; }
  static BOOL HoldsNone(CDevil *pen) {
    for (INDEX i = 0; i < CDevil::WEAPON_COUNT; i++) {
      if (Holds(pen, i)) return FALSE;
    }
    return TRUE;
  }
  static BOOL HoldsAll(CDevil *pen) {
    for (INDEX i = 0; i < CDevil::WEAPON_COUNT; i++) {
      if (!Holds(pen, i)) return FALSE;
    }
    return TRUE;
  }
  // Entered, it fights in the pyramid at medium power over the whole arena, all its weapons in hand.
  void ExpectItFightsInThePyramid(CDevil *pen) {
    ASSERT_GT(TicksUntil([&] { return FightsAsAnEnemy(pen) == TRUE; }, 300), 0);
    EXPECT_EQ(pen->m_dsDevilState, DS_PYRAMID_FIGHT);
    EXPECT_EQ(pen->m_dapAttackPower, DAP_MEDIUM_POWER_ATTACK);
    EXPECT_FLOAT_EQ(pen->m_fAttackRadius, 1000000);
    EXPECT_FLOAT_EQ(pen->m_fAttackRunSpeed, 8);
    EXPECT_TRUE(HoldsAll(pen));
  }
  static BOOL IsAngry(CDevil *pen) {
    const INDEX iAnim = pen->GetModelObject()->GetAnim();
    return iAnim == CDevil::ANIM_ANGER01 || iAnim == CDevil::ANIM_ANGER02;
  }
  static const char *AngerSound(CDevil *pen) {
    return pen->m_iAngrySound == CDevil::SOUND_ANGER01 ? strAnger01 : strAnger02;
  }
  // Ticks until the test holds, at most ct; the time it held at, or -1.
  TIME TimeWhen(const std::function<bool()> &fn, INDEX ct) {
    return TicksUntil(fn, ct) < 0 ? -1.0 : _pTimer->CurrentTick();
  }
  static ANGLE Heading(CDevil *pen) { return pen->GetPlacement().pl_OrientationAngle(1); }
  static INDEX Count(const std::vector<std::string> &astr, const char *str) {
    return (INDEX)std::count(astr.begin(), astr.end(), std::string(str));
  }
};

// ---- what interrupts the entry and the impulse

enum class Start { Impulse, Jump, Teleport };
enum class Cut { Beam, Impulse, ForceNextAction, GrabLowerWeapons, Damage };
// An event sent some ticks after the sequence began, and the phase right after it.
struct Interrupt {
  INDEX iTick;
  Cut cut;
  DevilState dsAfter;
};
struct InterruptCase {
  const char *strName;
  Start st;
  FLOAT fHealth;
  std::vector<Interrupt> ai;
  DevilState dsEnd;       // once the sequence is over
  FLOAT fHealthEnd;
  BOOL bWalksCityAfter = FALSE;  // the sequence gave way to the city walk, not to the fight
};
class DevilInterrupt : public DevilPyramidTest, public ::testing::WithParamInterface<InterruptCase> {};

// Nothing that comes while the boss enters the pyramid or regenerates leaves it stuck in the phase that
// takes no damage and no healing: a beam is only noted, a command during the entry is dropped, an
// impulse is asked for again once the entry is over, damage is not taken, and a phase that cuts the
// impulse short gets the phase the impulse found.
TEST_P(DevilInterrupt, NoInterruptLeavesItInAPhaseWithoutDamageOrHealing) {
  const InterruptCase &ic = GetParam();
  CDevilMarker *penEntry = Marker(vEntry);
  CDevilMarker *penNext = Marker(FLOAT3D(-40, 0, 0));
  penNext->m_datAction = DAT_JUMP;
  penNext->m_penTarget = penNext;
  CPlayer *ppl = Join(FLOAT3D(0, 0, -300));
  CDevil *pen = DevilIn(DS_ENEMY, ic.fHealth);
  if (ic.st == Start::Jump) Command(pen, DCT_JUMP_INTO_PYRAMID, penEntry);
  if (ic.st == Start::Teleport) Command(pen, DCT_TELEPORT_INTO_PYRAMID, penEntry);
  Tick();
  ASSERT_EQ(pen->m_dsDevilState, ic.st == Start::Impulse ? DS_REGENERATION_IMPULSE : DS_JUMPING_INTO_PYRAMID);
  INDEX iTick = 0;
  for (const Interrupt &it : ic.ai) {
    SCOPED_TRACE(it.iTick);
    Ticks(it.iTick - iTick);
    switch (it.cut) {
      case Cut::Beam: pen->SendEvent(EHitBySpaceShipBeam()); break;
      case Cut::Impulse: pen->SendEvent(ERegenerationImpuls()); break;
      case Cut::ForceNextAction: Command(pen, DCT_FORCE_NEXT_ACTION, penNext); break;
      case Cut::GrabLowerWeapons: Command(pen, DCT_GRAB_LOWER_WEAPONS); break;
      case Cut::Damage: Damage(pen, ppl, 100000); break;
    }
    if (it.cut == Cut::Beam) {
      EXPECT_FLOAT_EQ(pen->m_tmHitBySpaceShipBeam, (FLOAT)_pTimer->CurrentTick());
    }
    Tick();
    iTick = it.iTick + 1;
    EXPECT_EQ(pen->m_dsDevilState, it.dsAfter);
  }
  const auto Over = [&] {
    return (ic.bWalksCityAfter ? WalksTheCity(pen) : FightsAsAnEnemy(pen)) && pen->m_dsDevilState == ic.dsEnd;
  };
  ASSERT_GT(TicksUntil(Over, 600), 0);
  EXPECT_NEAR(pen->GetHealth(), ic.fHealthEnd, 130);
  EXPECT_TRUE(pen->GetFlags() & ENF_ALIVE);
  if (ic.st != Start::Impulse) {
    EXPECT_TRUE(HoldsAll(pen));
  }
  // It stays there: an impulse still due comes and goes back to the same phase.
  Ticks(100);
  EXPECT_EQ(pen->m_dsDevilState, ic.dsEnd);
}
INSTANTIATE_TEST_SUITE_P(
    Sequences, DevilInterrupt,
    ::testing::Values(
        InterruptCase{.strName = "ABeamDuringTheImpulse", .st = Start::Impulse, .fHealth = 4000,
                      .ai = {{.iTick = 20, .cut = Cut::Beam, .dsAfter = DS_REGENERATION_IMPULSE},
                             {.iTick = 40, .cut = Cut::Beam, .dsAfter = DS_REGENERATION_IMPULSE}},
                      .dsEnd = DS_ENEMY, .fHealthEnd = 14000},
        InterruptCase{.strName = "DamageDuringTheImpulse", .st = Start::Impulse, .fHealth = 4000,
                      .ai = {{.iTick = 10, .cut = Cut::Damage, .dsAfter = DS_REGENERATION_IMPULSE}},
                      .dsEnd = DS_ENEMY, .fHealthEnd = 14000},
        InterruptCase{.strName = "AForcedActionDuringTheImpulse", .st = Start::Impulse, .fHealth = 4000,
                      .ai = {{.iTick = 20, .cut = Cut::ForceNextAction, .dsAfter = DS_ENEMY}},
                      .dsEnd = DS_ENEMY, .fHealthEnd = 6500, .bWalksCityAfter = TRUE},
        InterruptCase{.strName = "AnImpulseDuringTheJump", .st = Start::Jump, .fHealth = 4000,
                      .ai = {{.iTick = 40, .cut = Cut::Impulse, .dsAfter = DS_JUMPING_INTO_PYRAMID},
                             {.iTick = 150, .cut = Cut::Impulse, .dsAfter = DS_JUMPING_INTO_PYRAMID}},
                      .dsEnd = DS_PYRAMID_FIGHT, .fHealthEnd = 14000},
        InterruptCase{.strName = "CommandsDuringTheJump", .st = Start::Jump, .fHealth = 20000,
                      .ai = {{.iTick = 30, .cut = Cut::ForceNextAction, .dsAfter = DS_JUMPING_INTO_PYRAMID},
                             {.iTick = 160, .cut = Cut::GrabLowerWeapons, .dsAfter = DS_JUMPING_INTO_PYRAMID}},
                      .dsEnd = DS_PYRAMID_FIGHT, .fHealthEnd = 20000},
        InterruptCase{.strName = "BeamsDuringTheTeleport", .st = Start::Teleport, .fHealth = 20000,
                      .ai = {{.iTick = 10, .cut = Cut::Beam, .dsAfter = DS_JUMPING_INTO_PYRAMID},
                             {.iTick = 70, .cut = Cut::Beam, .dsAfter = DS_JUMPING_INTO_PYRAMID}},
                      .dsEnd = DS_PYRAMID_FIGHT, .fHealthEnd = 20000},
        InterruptCase{.strName = "ACommandWhileGrabbingAfterTheTeleport", .st = Start::Teleport, .fHealth = 20000,
                      .ai = {{.iTick = 80, .cut = Cut::ForceNextAction, .dsAfter = DS_JUMPING_INTO_PYRAMID}},
                      .dsEnd = DS_PYRAMID_FIGHT, .fHealthEnd = 20000}),
    EnemyCaseName<InterruptCase>);

// Entering the pyramid it asks for no impulse, however low its health; in the pyramid it asks every
// tick again (hidden, it has no main loop to begin one).
TEST_F(DevilPyramidTest, NoImpulseIsAskedForWhileItEntersThePyramid) {
  CDevil *pen = Devil();
  Ticks(2);
  pen->SetHealth(4000);
  for (const auto &[ds, ctImpulses] : {std::pair{DS_JUMPING_INTO_PYRAMID, 0}, std::pair{DS_PYRAMID_FIGHT, 5}}) {
    SCOPED_TRACE(ds);
    pen->m_dsDevilState = ds;
    const size_t iMark = EventMark();
    Ticks(5);
    EXPECT_EQ((INDEX)EventsFrom(iMark, pen, ERegenerationImpuls::Code).size(), ctImpulses);
    EXPECT_FLOAT_EQ(pen->GetHealth(), 4000);
  }
}

// A death that reaches it during the impulse (none from damage: it takes none there) ends the impulse:
// no health is added after it, and the death runs.
TEST_F(DevilPyramidTest, ADeathEndsTheImpulse) {
  CDevil *pen = DevilIn(DS_ENEMY, 4000);
  Tick();
  ASSERT_EQ(pen->m_dsDevilState, DS_REGENERATION_IMPULSE);
  Ticks(10);
  const size_t iSounds = SoundMark();
  pen->SendEvent(EDeath());
  const FLOAT fHealth = pen->GetHealth();
  Ticks(20);
  EXPECT_FLOAT_EQ(pen->GetHealth(), fHealth);
  EXPECT_NE(SoundFrom(iSounds, pen, strDevilDeath), nullptr);
  EXPECT_FALSE(InState(pen, CDevil::stRegenerationImpulse));
  EXPECT_TRUE(InState(pen, CDevil::stFalls));
}

// ---- the impulse

struct ImpulseCase {
  const char *strName;
  DevilState ds;
};
class DevilImpulse : public DevilPyramidTest, public ::testing::WithParamInterface<ImpulseCase> {};

// From 4000 it adds 10000 over 4 s whatever its maximum, healing, with its sound and particles, and the
// fire breath stopped; then it is back in the phase it was in, fighting.
TEST_P(DevilImpulse, ItAddsTenThousandUncappedAndRestoresThePhase) {
  CDevil *pen = DevilIn(GetParam().ds, 4000);
  pen->m_fMaxHealth = 5000;
  pen->m_tmFireBreathStart = 0;
  pen->m_tmFireBreathStop = CDevil::TM_NEVER;
  pen->m_bRenderElectricity = TRUE;
  const size_t iSounds = SoundMark();
  Tick();
  ASSERT_EQ(pen->m_dsDevilState, DS_REGENERATION_IMPULSE);
  const TIME tmStart = _pTimer->CurrentTick();
  EXPECT_EQ(pen->m_dsSavedState, GetParam().ds);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CDevil::ANIM_REGENERATION);
  const CRecordedSound *psHeal = SoundFrom(iSounds, pen, strHeal);
  ASSERT_NE(psHeal, nullptr);
  EXPECT_EQ(psHeal->ulFlags, (ULONG)SOF_3D);
  EXPECT_EQ(std::string(pen->m_soSound.so_fnmSound.c_str()), strHeal);
  EXPECT_FLOAT_EQ(pen->m_tmFireBreathStop, (FLOAT)tmStart);
  EXPECT_FLOAT_EQ(pen->m_tmRegenerationStart, (FLOAT)tmStart);
  EXPECT_FLOAT_EQ(pen->m_tmRegenerationStop, (FLOAT)(tmStart + 2.5));
  EXPECT_FALSE(pen->m_bRenderElectricity);
  TicksUntilTime(tmStart + 2);
  EXPECT_NEAR(pen->GetHealth(), 9000, 1);
  const TIME tmOver = TimeWhen([&] { return pen->m_dsDevilState != DS_REGENERATION_IMPULSE; }, 200);
  EXPECT_NEAR(tmOver - tmStart, 4.0, 1e-3);
  // That tick its band's healing follows.
  EXPECT_NEAR(pen->GetHealth(), 14000 + 45 * tmTick, 1e-2);
  EXPECT_EQ(pen->m_dsDevilState, GetParam().ds);
  EXPECT_TRUE(FightsAsAnEnemy(pen));
}
INSTANTIATE_TEST_SUITE_P(Phases, DevilImpulse,
                         ::testing::Values(ImpulseCase{.strName = "InTheOpenFight", .ds = DS_ENEMY},
                                           ImpulseCase{.strName = "InThePyramid", .ds = DS_PYRAMID_FIGHT}),
                         EnemyCaseName<ImpulseCase>);

// Saved in the impulse, it loads in the impulse and ends it when it would have, with the same health.
TEST_F(DevilPyramidTest, ASaveInTheImpulseLoadsAndPlaysOnAlike) {
  CDevil *pen = DevilIn(DS_PYRAMID_FIGHT, 4000);
  Tick();
  ASSERT_EQ(pen->m_dsDevilState, DS_REGENERATION_IMPULSE);
  const TIME tmStart = _pTimer->CurrentTick();
  Ticks(30);
  CDevil *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(penLoaded->m_dsDevilState, DS_REGENERATION_IMPULSE);
  EXPECT_EQ(penLoaded->m_dsSavedState, DS_PYRAMID_FIGHT);
  EXPECT_EQ(TopState(penLoaded), CDevil::stImpulseTick);
  const TIME tmOver = TimeWhen([&] { return penLoaded->m_dsDevilState != DS_REGENERATION_IMPULSE; }, 200);
  EXPECT_NEAR(tmOver - tmStart, 4.0, 1e-3);
  EXPECT_NEAR(penLoaded->GetHealth(), 14000 + 45 * tmTick, 1e-2);
  EXPECT_EQ(penLoaded->m_dsDevilState, DS_PYRAMID_FIGHT);
  EXPECT_TRUE(FightsAsAnEnemy(penLoaded));
}

// ---- the pyramid fight at once

// The level's start of the pyramid fight only changes the phase: power, area and run speed stay.
TEST_F(DevilPyramidTest, StartingThePyramidFightKeepsPowerAreaAndRunSpeed) {
  CDevil *pen = DevilIn(DS_ENEMY, 20000);
  pen->m_dapAttackPower = DAP_LOW_POWER_ATTACK;
  pen->m_fAttackRadius = 300;
  pen->m_fAttackRunSpeed = 11;
  pen->SendEvent(EEnvironmentStart());
  EXPECT_EQ(pen->m_dsDevilState, DS_PYRAMID_FIGHT);
  EXPECT_EQ(pen->m_dapAttackPower, DAP_LOW_POWER_ATTACK);
  EXPECT_FLOAT_EQ(pen->m_fAttackRadius, 300);
  EXPECT_FLOAT_EQ(pen->m_fAttackRunSpeed, 11);
  EXPECT_TRUE(FightsAsAnEnemy(pen));
  EXPECT_FALSE(WalksTheCity(pen));
}

// ---- the entries

// Jumping, it sheds its weapons, stands at the entry on the city walk's flags, sounds once, turns 35
// degrees down its heading from 7 s to 7.7 s, shakes the ground as it lands, grows angry the rest of
// its jump later, grabs all four weapons and fights in the pyramid at medium power on the whole arena.
TEST_F(DevilPyramidTest, TheJumpTurnsLandsWithAShakeAndEndsArmedInThePyramid) {
  CWorldSettingsController *pwsc = WorldSettings();
  ASSERT_NE(pwsc, nullptr);
  CDevilMarker *penEntry = Marker(vEntry);
  CDevil *pen = DevilIn(DS_ENEMY, 20000);
  pen->AttachLowerWeapons();
  const size_t iSounds = SoundMark();
  Command(pen, DCT_JUMP_INTO_PYRAMID, penEntry);
  const TIME tmJump = _pTimer->CurrentTick();
  EXPECT_EQ(pen->m_dsDevilState, DS_JUMPING_INTO_PYRAMID);
  EXPECT_EQ(pen->GetPlacement().pl_PositionVector, vEntry);
  EXPECT_FLOAT_EQ(Heading(pen), aEntryHeading);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CDevil::ANIM_JUMP);
  EXPECT_TRUE(HoldsNone(pen));
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_TOUCHMODEL);
  const CRecordedSound *psEnter = SoundFrom(iSounds, pen, strEnter);
  ASSERT_NE(psEnter, nullptr);
  EXPECT_EQ(psEnter->ulFlags, (ULONG)SOF_3D);
  EXPECT_EQ(std::string(pen->m_soDevil4.so_fnmSound.c_str()), strEnter);

  TicksUntilTime(tmJump + 7);
  EXPECT_FLOAT_EQ(Heading(pen), aEntryHeading);
  TicksUntilTime(tmJump + 7.35);
  EXPECT_NEAR(Heading(pen), aEntryHeading - 17.5f, 1e-3);
  TicksUntilTime(tmJump + 7.7);
  EXPECT_NEAR(Heading(pen), aEntryHeading - 35, 1e-3);
  EXPECT_NEAR(pwsc->m_tmShakeBegin, tmJump + 7.7, 1e-3);

  // 9 s of the jump less the 7.335 s before the landing and a tick.
  const TIME tmAngry = TimeWhen([&] { return IsAngry(pen); }, 100);
  EXPECT_NEAR(tmAngry - tmJump, 7.7 + 1.65, 1e-3);
  EXPECT_NEAR(Heading(pen), aEntryHeading - 35, 1e-3);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_TOUCHMODEL);
  const CRecordedSound *psAnger = SoundFrom(iSounds, pen, AngerSound(pen));
  ASSERT_NE(psAnger, nullptr);
  EXPECT_EQ(psAnger->iTick, _pTimer->tm_iTick);
  EXPECT_EQ(std::string(pen->m_soSound.so_fnmSound.c_str()), AngerSound(pen));
  // The anger less a tenth; then the grab, on the fight's flags.
  const TIME tmGrab = TimeWhen([&] { return InState(pen, CDevil::stGrabAfterJump); }, 100);
  EXPECT_NEAR(tmGrab - tmAngry, 2.4, 1e-3);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_MODEL);

  ASSERT_NO_FATAL_FAILURE(ExpectItFightsInThePyramid(pen));
  EXPECT_TRUE(pen->m_bHasUpperWeapons);
  EXPECT_EQ(Count(Sounds(iSounds, pen), strEnter), 1);
}

// Teleported, it stands at the entry at once with no shake, grows angry there and grabs its weapons
// the anger less a tenth later; it ends as the jump does.
TEST_F(DevilPyramidTest, TheTeleportGoesStraightToTheAngerWithoutAShake) {
  CWorldSettingsController *pwsc = WorldSettings();
  ASSERT_NE(pwsc, nullptr);
  CDevilMarker *penEntry = Marker(vEntry);
  CDevil *pen = DevilIn(DS_ENEMY, 20000);
  pen->AttachLowerWeapons();
  const FLOAT tmShake = pwsc->m_tmShakeBegin;
  const size_t iSounds = SoundMark();
  Command(pen, DCT_TELEPORT_INTO_PYRAMID, penEntry);
  const TIME tmTeleport = _pTimer->CurrentTick();
  EXPECT_EQ(pen->m_dsDevilState, DS_JUMPING_INTO_PYRAMID);
  EXPECT_EQ(pen->GetPlacement().pl_PositionVector, vEntry);
  EXPECT_FLOAT_EQ(Heading(pen), aEntryHeading);
  EXPECT_TRUE(HoldsNone(pen));
  EXPECT_TRUE(IsAngry(pen));
  const CRecordedSound *psAnger = SoundFrom(iSounds, pen, AngerSound(pen));
  ASSERT_NE(psAnger, nullptr);
  EXPECT_EQ(psAnger->ulFlags, (ULONG)SOF_3D);
  const TIME tmGrab = TimeWhen([&] { return InState(pen, CDevil::stGrabAfterTeleport); }, 100);
  EXPECT_NEAR(tmGrab - tmTeleport, 2.4, 1e-3);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_MODEL);

  ASSERT_NO_FATAL_FAILURE(ExpectItFightsInThePyramid(pen));
  EXPECT_FLOAT_EQ(Heading(pen), aEntryHeading);
  EXPECT_FLOAT_EQ(pwsc->m_tmShakeBegin, tmShake);
  EXPECT_EQ(SoundFrom(iSounds, pen, strEnter), nullptr);
}

// ---- the wound

// The wound stops it and plays the damage animation for its length.
TEST_F(DevilPyramidTest, TheWoundPlaysTheDamageAnimationForItsLength) {
  CDevil *pen = DevilIn(DS_PYRAMID_FIGHT, 20000);
  pen->SetDesiredTranslation(FLOAT3D(0, 0, -10));
  const size_t ctLevels = pen->en_stslStateStack.size();
  EDamage eDamage;
  eDamage.fAmount = 300;
  {
    CWorld::Step step(m_pwo.get());
    pen->Call(CEnemyBase::stBeWounded, TRUE, eDamage);
  }
  EXPECT_EQ(TopState(pen), CDevil::stWoundPlays);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CDevil::ANIM_DAMAGE);
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  const INDEX ctTicks = TicksUntil([&] { return pen->en_stslStateStack.size() == ctLevels; }, 100);
  EXPECT_EQ(ctTicks, (INDEX)std::lround(pen->GetAnimLength(CDevil::ANIM_DAMAGE) / tmTick));
}

// ---- the death

struct DeathCase {
  const char *strName;
  BOOL bController;
  BOOL bWounded;  // killed in a procedure of its own above the fight, as an attack runs
};
class DevilDeath : public DevilPyramidTest, public ::testing::WithParamInterface<DeathCase> {};

// Killed in the pyramid: it is no longer alive, sounds its death and falls; 4.66 s on the ground shakes;
// at the end of the fall its death particles start and the glare is set to come 1.5 s later for a
// second, when it sounds its disappearance; a quarter second on it is no longer drawn and its end
// hands back to the common death. Without a controller it dies alike, without the glare; killed while a
// procedure of its own waits, the death ends that.
TEST_P(DevilDeath, ItFallsShakesTheGroundGlaresAndDisappears) {
  CWorldSettingsController *pwsc = GetParam().bController ? WorldSettings() : nullptr;
  CDevil *pen = DevilIn(DS_PYRAMID_FIGHT, 1000);
  CPlayer *ppl = Join(FLOAT3D(0, 0, -300));
  if (GetParam().bWounded) {
    CWorld::Step step(m_pwo.get());
    pen->Call(CEnemyBase::stBeWounded, TRUE, EDamage());
  }
  const size_t iSounds = SoundMark();
  Damage(pen, ppl, 5000);
  EXPECT_FALSE(InState(pen, CDevil::stWoundPlays));
  const TIME tmDeath = _pTimer->CurrentTick();
  ASSERT_TRUE(InState(pen, CDevil::stFalls));
  EXPECT_FALSE(pen->GetFlags() & ENF_ALIVE);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CDevil::ANIM_DEATH);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_MODEL);
  const CRecordedSound *psDeath = SoundFrom(iSounds, pen, strDevilDeath);
  ASSERT_NE(psDeath, nullptr);
  EXPECT_EQ(psDeath->ulFlags, (ULONG)(SOF_3D | SOF_VOLUMETRIC));

  const TIME tmShake = TimeWhen([&] { return InState(pen, CDevil::stLiesDead); }, 200);
  EXPECT_NEAR(tmShake - tmDeath, 4.7, 1e-3);
  if (pwsc != nullptr) {
    EXPECT_NEAR(pwsc->m_tmShakeBegin, tmShake, 1e-3);
  }
  const TIME tmDead = TimeWhen([&] { return pen->m_tmDeathTime > 0; }, 200);
  EXPECT_NEAR(tmDead - tmDeath, 5.05, 1e-3);
  EXPECT_FLOAT_EQ(pen->m_tmDeathTime, (FLOAT)tmDead);
  if (pwsc != nullptr) {
    EXPECT_EQ(pwsc->m_colGlare, 0xFFFFFF00u);
    EXPECT_FLOAT_EQ(pwsc->m_tmGlareOn, (FLOAT)(tmDead + 1.5));
    EXPECT_FLOAT_EQ(pwsc->m_tmGlareOff, (FLOAT)(tmDead + 2.5));
    EXPECT_FLOAT_EQ(pwsc->m_fGlareRiseRatio, 0.2f);
    EXPECT_FLOAT_EQ(pwsc->m_fGlareFallRatio, 0.7f);
  }
  const TIME tmDisappear = TimeWhen([&] { return SoundFrom(iSounds, pen, strDisappear) != nullptr; }, 200);
  EXPECT_NEAR(tmDisappear - tmDead, 1.5, 1e-3);
  EXPECT_EQ(SoundFrom(iSounds, pen, strDisappear)->ulFlags, (ULONG)(SOF_3D | SOF_VOLUMETRIC));
  EXPECT_EQ(std::string(pen->m_soLeft.so_fnmSound.c_str()), strDisappear);
  EXPECT_EQ(pen->GetRenderType(), RT_MODEL);

  const TIME tmGone = TimeWhen([&] { return SoundFrom(iSounds, pen, strDeathParticles) != nullptr; }, 200);
  EXPECT_NEAR(tmGone - tmDisappear, 0.25, 1e-3);
  EXPECT_EQ(SoundFrom(iSounds, pen, strDeathParticles)->ulFlags, (ULONG)SOF_3D);
  EXPECT_EQ(std::string(pen->m_soRight.so_fnmSound.c_str()), strDeathParticles);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_FALSE(InState(pen, CDevil::stDisappears));
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitBeforeDissolve));
  EXPECT_EQ(Count(Sounds(iSounds, pen), strDevilDeath), 1);
}
INSTANTIATE_TEST_SUITE_P(Worlds, DevilDeath,
                         ::testing::Values(DeathCase{.strName = "WithTheController", .bController = TRUE, .bWounded = FALSE},
                                           DeathCase{.strName = "WithoutAController", .bController = FALSE, .bWounded = FALSE},
                                           DeathCase{.strName = "WhileWounded", .bController = TRUE, .bWounded = TRUE}),
                         EnemyCaseName<DeathCase>);

}  // namespace
