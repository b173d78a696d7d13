// The final boss fighting as a common enemy: the start of the common enemy's loop (its sounds, its
// physics, the nearest player), the volley each attack power fires and the weapon drawn for it, the
// roars of the hunt and the walking breaks at medium power, the stomp and its damage, the attack's end
// with and without an enemy left, a save in the stomp.
#include "DevilHarness.h"
#include <algorithm>
#include <functional>
#include <iterator>

namespace {

constexpr const char *strStomp = "Models\\Enemies\\Devil\\Sounds\\AttackClose.wav";
constexpr const char *strCelebrate = "Models\\Enemies\\Devil\\Sounds\\Celebrate01.wav";
constexpr const char *strAnger01 = "Models\\Enemies\\Devil\\Sounds\\Anger01.wav";
constexpr const char *strAnger02 = "Models\\Enemies\\Devil\\Sounds\\Anger02.wav";
constexpr INDEX ticksPerSecond = 20;
constexpr SLONG aslAttacks[] = {CDevil::stLavaBombAttack, CDevil::stLaserAttack, CDevil::stFireBreathAttack,
                                CDevil::stRocketAttack, CDevil::stElectricityAttack};

class DevilArenaTest : public DevilTest {
protected:
  void TearDown() override {
    _pRecorder->rec_setStatesWatched.clear();
    DevilTest::TearDown();
  }
  // A boss on the ground waiting for its trigger: nothing below a procedure called on it takes what it returns, so
  // the procedure runs alone.
  CDevil *IdleDevil() {
    Ground();
    CDevil *pen = Devil();
    Ticks(2);
    return pen;
  }
  // A boss on the ground whose walk has ended: it fights as a common enemy from then on.
  CDevil *FightingDevil() {
    CDevil *pen = WalkingDevil();
    pen->SendEvent(EReturn());
    return pen;
  }
  void CallIn(CDevil *pen, SLONG slProcedure) {
    CWorld::Step step(m_pwo.get());
    pen->Call(slProcedure, TRUE, EVoid());
  }
  // From now on, the entries into these states are recorded.
  static void Watch(std::initializer_list<SLONG> aslStates) {
    for (SLONG sl : aslStates) _pRecorder->rec_setStatesWatched.insert(CDevil::ClassRecord().HandlerEntryForState(sl));
  }
  static void WatchAttacks() {
    for (SLONG sl : aslAttacks) Watch({sl});
  }
  // The watched states the boss entered from a mark on, in order.
  static std::vector<SLONG> Entered(size_t iFrom, const CDevil *pen) {
    std::vector<SLONG> asl;
    const auto &ars = _pRecorder->rec_asStates;
    for (size_t i = iFrom; i < ars.size(); i++) {
      if (ars[i].slID != (SLONG)pen->en_ulID) continue;
      for (SLONG sl : {CDevil::stLavaBombAttack, CDevil::stLaserAttack, CDevil::stFireBreathAttack, CDevil::stRocketAttack,
                       CDevil::stElectricityAttack, CDevil::stFire, CDevil::stRoar, CDevil::stCelebrate}) {
        if (ars[i].pehe == CDevil::ClassRecord().HandlerEntryForState(sl)) asl.push_back(sl);
      }
    }
    return asl;
  }
  static size_t StateMark() { return _pRecorder->rec_asStates.size(); }
  static INDEX Count(const std::vector<SLONG> &asl, SLONG sl) { return (INDEX)std::count(asl.begin(), asl.end(), sl); }
  static INDEX CountAttacks(const std::vector<SLONG> &asl) {
    INDEX ct = 0;
    for (SLONG sl : aslAttacks) ct += Count(asl, sl);
    return ct;
  }
  // The boss's sounds of a file from a mark on, as the recorder saw them.
  std::vector<CRecordedSound> SoundsOf(size_t iFrom, const CDevil *pen, const char *strFile) const {
    std::vector<CRecordedSound> as;
    const auto &asAll = _pRecorder->rec_asSounds;
    for (size_t i = iFrom; i < asAll.size(); i++) {
      if (asAll[i].slOwner == (SLONG)pen->en_ulID && asAll[i].strFile == strFile && !asAll[i].bStop) as.push_back(asAll[i]);
    }
    return as;
  }
  // Direct damage the boss dealt to a target from a mark on.
  std::vector<CRecordedDamage> DirectDamageBy(size_t iFrom, const CEntity *pen, const CEntity *penTarget) const {
    std::vector<CRecordedDamage> ad;
    const auto &adAll = _pRecorder->rec_adDamage;
    for (size_t i = iFrom; i < adAll.size(); i++) {
      if (!adAll[i].bRange && adAll[i].slInflictor == (SLONG)pen->en_ulID && adAll[i].slTarget == (SLONG)penTarget->en_ulID) {
        ad.push_back(adAll[i]);
      }
    }
    return ad;
  }
  // The entity's random stream a draw on.
  static ULONG Drawn(ULONG ulSeed) { return ulSeed * 1664525u + 1013904223u; }
  // A seed whose next two draws give these results modulo 5 and modulo 3.
  static ULONG SeedFor(ULONG ulFirstMod5, ULONG ulSecondMod3) {
    for (ULONG ulSeed = 1;; ulSeed++) {
      const ULONG ulFirst = Drawn(ulSeed), ulSecond = Drawn(ulFirst);
      if ((ulFirst >> 16) % 5 == ulFirstMod5 && (ulSecond >> 16) % 3 == ulSecondMod3) return ulSeed;
    }
  }
  static BOOL Roars(CDevil *pen) {
    for (SLONG sl : {CDevil::stRoar, CDevil::stStopWalkingBeforeRoar, CDevil::stWaitForRoarStart, CDevil::stWaitForRoarEnd}) {
      if (InState(pen, sl)) return TRUE;
    }
    return FALSE;
  }
  static BOOL Stomps(CDevil *pen) {
    for (SLONG sl : {CDevil::stHit, CDevil::stStompAfterCurrentAnim, CDevil::stAwaitStompStart, CDevil::stStompLands,
                     CDevil::stStompEnds}) {
      if (InState(pen, sl)) return TRUE;
    }
    return FALSE;
  }
};

// ---- the start of the fight

// The common enemy's loop starts with the boss heard across the arena, walking as an enemy does, and at
// the nearest player, which it has not been shot by.
TEST_F(DevilArenaTest, TheFightStartsLoudAtTheNearestPlayer) {
  Ground();
  Join(FLOAT3D(0, 0, -150));
  CPlayer *pplNear = Join(FLOAT3D(60, 0, 0), 1, TRUE, "Bea");
  CDevil *pen = WalkingDevil();
  Ticks(2);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0x40000205u);
  pen->SendEvent(EReturn());
  ASSERT_GT(TicksUntil([&] { return pen->m_penEnemy != nullptr; }, 40), 0);
  EXPECT_EQ(pen->m_penEnemy.ep_pen, pplNear);
  EXPECT_EQ(pen->m_ttTarget, TargetSoft);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0x40000207u);
  struct Reach {
    CSoundObject CDevil::*pso;
    FLOAT fVolume;
  };
  for (const Reach &r : {Reach{&CDevil::m_soSound, 2}, Reach{&CDevil::m_soDevil2, 2}, Reach{&CDevil::m_soDevil3, 2},
                         Reach{&CDevil::m_soDevil4, 2}, Reach{&CDevil::m_soLeft, 2}, Reach{&CDevil::m_soRight, 2},
                         Reach{&CDevil::m_soWeapon0, 1}, Reach{&CDevil::m_soWeapon1, 1}, Reach{&CDevil::m_soWeapon2, 1},
                         Reach{&CDevil::m_soWeapon3, 1}, Reach{&CDevil::m_soWeapon4, 1}}) {
    const CSoundObject &so = pen->*r.pso;
    EXPECT_FLOAT_EQ(so.so_fFalloff, 1000);
    EXPECT_FLOAT_EQ(so.so_fHotSpot, 500);
    EXPECT_FLOAT_EQ(so.so_fVolume, r.fVolume);
    EXPECT_FLOAT_EQ(so.so_fPitch, 1);
  }
  // Its first voice is left as it was.
  EXPECT_NE(pen->m_soDevil1.so_fFalloff, 1000);
}

// An enemy it has keeps it from looking for the nearest; with no player at all it starts with none.
TEST_F(DevilArenaTest, TheFightKeepsTheEnemyItHasAndStartsWithNoneWithoutPlayers) {
  Ground();
  CPlayer *pplFar = Join(FLOAT3D(0, 0, -150));
  Join(FLOAT3D(60, 0, 0), 1, TRUE, "Bea");
  CDevil *pen = WalkingDevil();
  Ticks(2);
  pen->SetTargetSoft(pplFar);
  pen->SendEvent(EReturn());
  Ticks(4);
  EXPECT_EQ(pen->m_penEnemy.ep_pen, pplFar);

  NewWorld();
  Ground();
  CDevil *penAlone = FightingDevil();
  Ticks(4);
  EXPECT_TRUE(InState(penAlone, CEnemyBase::stWaitInStandardBehavior));
  EXPECT_EQ(penAlone->m_penEnemy, nullptr);
  EXPECT_EQ(penAlone->GetPhysicsFlags(), 0x40000207u);
  EXPECT_FLOAT_EQ(penAlone->m_soWeapon4.so_fFalloff, 1000);
}

// ---- the volley and the weapon

struct PowerCase {
  const char *strName;
  DevilAttackPower dap;
  INDEX ctShots;
  FLOAT tmAttackFire;
  FLOAT fPauseStretcher;
};
class DevilArenaPower : public DevilArenaTest, public ::testing::WithParamInterface<PowerCase> {};

// Each power sets its volley and draws a weapon; not attacking (and a value of none) the volley has no
// shots, yet an attack is chosen and runs.
TEST_P(DevilArenaPower, TheVolleyFollowsThePowerAndAnAttackIsChosen) {
  const PowerCase &pc = GetParam();
  CDevil *pen = IdleDevil();
  WatchAttacks();
  pen->m_dapAttackPower = pc.dap;
  pen->m_fLastWalkTime = (FLOAT)_pTimer->CurrentTick();
  pen->m_iToFireProjectiles = 99;
  pen->m_fAttackFireTime = 99;
  pen->m_fPauseStretcher = 99;
  const size_t iStates = StateMark();
  CallIn(pen, CDevil::stFire);
  EXPECT_EQ(pen->m_iToFireProjectiles, pc.ctShots);
  EXPECT_FLOAT_EQ(pen->m_fAttackFireTime, pc.tmAttackFire);
  EXPECT_FLOAT_EQ(pen->m_fPauseStretcher, pc.fPauseStretcher);
  EXPECT_EQ(CountAttacks(Entered(iStates, pen)), 1);
}
INSTANTIATE_TEST_SUITE_P(
    Powers, DevilArenaPower,
    ::testing::Values(
        PowerCase{.strName = "LowPower", .dap = DAP_LOW_POWER_ATTACK, .ctShots = 2, .tmAttackFire = 5, .fPauseStretcher = 1},
        PowerCase{.strName = "MediumPower", .dap = DAP_MEDIUM_POWER_ATTACK, .ctShots = 3, .tmAttackFire = 0.1f,
                  .fPauseStretcher = 0.5f},
        PowerCase{.strName = "FullPower", .dap = DAP_FULL_POWER_ATTACK, .ctShots = 4, .tmAttackFire = 0.1f,
                  .fPauseStretcher = 0.1f},
        PowerCase{.strName = "NotAttacking", .dap = DAP_NOT_ATTACKING, .ctShots = 0, .tmAttackFire = 10, .fPauseStretcher = 1},
        PowerCase{.strName = "AValueOfNone", .dap = (DevilAttackPower)7, .ctShots = 0, .tmAttackFire = 10,
                  .fPauseStretcher = 1}),
    EnemyCaseName<PowerCase>);

struct DrawCase {
  const char *strName;
  BOOL bUpperWeapons;
  ULONG ulFirstMod5;
  ULONG ulSecondMod3;
  SLONG slAttack;
};
class DevilArenaDraw : public DevilArenaTest, public ::testing::WithParamInterface<DrawCase> {};

// With the upper weapons the first draw picks among five; without them a second draw is made and alone
// picks among the first three.
TEST_P(DevilArenaDraw, TheDrawThatCountsPicksTheAttack) {
  const DrawCase &dc = GetParam();
  CDevil *pen = IdleDevil();
  WatchAttacks();
  pen->m_dapAttackPower = DAP_LOW_POWER_ATTACK;
  pen->m_bHasUpperWeapons = dc.bUpperWeapons;
  const ULONG ulSeed = SeedFor(dc.ulFirstMod5, dc.ulSecondMod3);
  pen->en_ulRandomSeed = ulSeed;
  const size_t iStates = StateMark();
  CallIn(pen, CDevil::stFire);
  EXPECT_EQ(Entered(iStates, pen), std::vector<SLONG>{dc.slAttack});
  // The stub attacks draw nothing: what moved the stream is the draw.
  EXPECT_EQ(pen->en_ulRandomSeed, dc.bUpperWeapons ? Drawn(ulSeed) : Drawn(Drawn(ulSeed)));
}
INSTANTIATE_TEST_SUITE_P(
    Draws, DevilArenaDraw,
    ::testing::Values(
        DrawCase{.strName = "LowerOnlyARocketDrawnFirst", .bUpperWeapons = FALSE, .ulFirstMod5 = 3, .ulSecondMod3 = 1,
                 .slAttack = CDevil::stLaserAttack},
        DrawCase{.strName = "LowerOnlyTheRayDrawnFirst", .bUpperWeapons = FALSE, .ulFirstMod5 = 4, .ulSecondMod3 = 2,
                 .slAttack = CDevil::stFireBreathAttack},
        DrawCase{.strName = "LowerOnlyTheBreathDrawnFirst", .bUpperWeapons = FALSE, .ulFirstMod5 = 2, .ulSecondMod3 = 0,
                 .slAttack = CDevil::stLavaBombAttack},
        DrawCase{.strName = "AllTheRocket", .bUpperWeapons = TRUE, .ulFirstMod5 = 3, .ulSecondMod3 = 1,
                 .slAttack = CDevil::stRocketAttack},
        DrawCase{.strName = "AllTheRay", .bUpperWeapons = TRUE, .ulFirstMod5 = 4, .ulSecondMod3 = 0,
                 .slAttack = CDevil::stElectricityAttack}),
    EnemyCaseName<DrawCase>);

// Over many volleys the lower weapons alone come without the upper ones, all five with them, each often.
TEST_F(DevilArenaTest, EveryWeaponItHoldsIsDrawn) {
  CDevil *pen = IdleDevil();
  WatchAttacks();
  pen->m_dapAttackPower = DAP_FULL_POWER_ATTACK;
  for (BOOL bUpper : {FALSE, TRUE}) {
    SCOPED_TRACE(bUpper);
    pen->m_bHasUpperWeapons = bUpper;
    const size_t iStates = StateMark();
    for (INDEX i = 0; i < 300; i++) CallIn(pen, CDevil::stFire);
    const std::vector<SLONG> asl = Entered(iStates, pen);
    EXPECT_EQ(CountAttacks(asl), 300);
    const INDEX ctKinds = bUpper ? 5 : 3;
    for (INDEX i = 0; i < 5; i++) {
      if (i < ctKinds) {
        EXPECT_GT(Count(asl, aslAttacks[i]), 300 / ctKinds / 2) << i;
      } else {
        EXPECT_EQ(Count(asl, aslAttacks[i]), 0) << i;
      }
    }
  }
}

// ---- the hunt and the walking break

// Hunting, a call roars only when more than 10 s have passed since the last roar, and then the next
// attack waits 7.5 to 12.5 s; every other call returns at once with the defaults; no weapon is drawn.
TEST_F(DevilArenaTest, HuntingItRoarsAtMostEveryTenSecondsAndNeverFires) {
  CDevil *pen = IdleDevil();
  WatchAttacks();
  Watch({CDevil::stRoar});
  pen->m_dapAttackPower = DAP_PLAYER_HUNT;
  struct Call {
    TIME tm;
    BOOL bRoar;
  };
  // The last roar starts at "never" (-1): the first more than 10 s after it comes past 9.
  const size_t iStates = StateMark();
  for (const Call &c : {Call{8.5, FALSE}, Call{9.5, TRUE}, Call{15, FALSE}, Call{19.45, FALSE}, Call{19.55, TRUE},
                        Call{25, FALSE}}) {
    SCOPED_TRACE(c.tm);
    TicksUntilTime(c.tm);
    // The roar plays out before the next call.
    ASSERT_FALSE(Roars(pen));
    const size_t iCall = StateMark();
    const FLOAT tmLastAngry = pen->m_tmLastAngry;
    CallIn(pen, CDevil::stFire);
    EXPECT_EQ(Count(Entered(iCall, pen), CDevil::stRoar), c.bRoar ? 1 : 0);
    EXPECT_EQ(pen->m_iToFireProjectiles, 0);
    EXPECT_FLOAT_EQ(pen->m_fPauseStretcher, 1);
    if (c.bRoar) {
      EXPECT_GE(pen->m_fAttackFireTime, 7.5f);
      EXPECT_LE(pen->m_fAttackFireTime, 12.5f);
      EXPECT_NEAR(pen->m_tmLastAngry, c.tm, 1e-4);
      EXPECT_TRUE(pen->m_iAngryAnim == CDevil::ANIM_ANGER01 || pen->m_iAngryAnim == CDevil::ANIM_ANGER02);
    } else {
      EXPECT_FLOAT_EQ(pen->m_fAttackFireTime, 10);
      EXPECT_FLOAT_EQ(pen->m_tmLastAngry, tmLastAngry);
      EXPECT_EQ(TopState(pen), CDevil::stWaitForTrigger);
    }
  }
  EXPECT_EQ(CountAttacks(Entered(iStates, pen)), 0);
}

// In the fight, the hunt's calls that only return end the common enemy's fire step at once, as an attack
// does; the fight goes on, roaring now and then, never firing.
TEST_F(DevilArenaTest, HuntingInTheFightTheFireStepEndsAtOnceWhenItDoesNotRoar) {
  Ground();
  CPlayer *ppl = Join(FLOAT3D(0, 0, -190));
  CDevil *pen = FightingDevil();
  pen->m_fCloseDistance = 0;  // no stomps: this is about the ranged attack
  WatchAttacks();
  Watch({CDevil::stFire, CDevil::stRoar});
  const size_t iStates = StateMark(), iSounds = SoundMark();
  INDEX ctStuck = 0;
  for (INDEX i = 0; i < 40 * ticksPerSecond; i++) {
    Tick();
    if (InState(pen, CEnemyBase::stCallFire) && !Roars(pen)) ctStuck++;
  }
  EXPECT_EQ(pen->m_penEnemy.ep_pen, ppl);
  const std::vector<SLONG> asl = Entered(iStates, pen);
  EXPECT_GE(Count(asl, CDevil::stFire), 3);
  EXPECT_GE(Count(asl, CDevil::stRoar), 1);
  EXPECT_LT(Count(asl, CDevil::stRoar), Count(asl, CDevil::stFire));
  EXPECT_EQ(CountAttacks(asl), 0);
  EXPECT_EQ(ctStuck, 0);
  // Roars more than 10 s apart.
  std::vector<CRecordedSound> as = SoundsOf(iSounds, pen, strAnger01);
  for (const CRecordedSound &s : SoundsOf(iSounds, pen, strAnger02)) as.push_back(s);
  std::sort(as.begin(), as.end(), [](const CRecordedSound &a, const CRecordedSound &b) { return a.iTick < b.iTick; });
  ASSERT_EQ(as.size(), (size_t)Count(asl, CDevil::stRoar));
  for (size_t i = 1; i < as.size(); i++) EXPECT_GT(as[i].iTick - as[i - 1].iTick, 10 * ticksPerSecond);
}

// At medium power a call more than 6 s after the last break is a break: no shots, 6 s to the next
// attack, no weapon; the next break comes no sooner than 12 s later.
TEST_F(DevilArenaTest, AtMediumPowerItWalksABreakNoSoonerThanTwelveSecondsApart) {
  CDevil *pen = IdleDevil();
  WatchAttacks();
  pen->m_dapAttackPower = DAP_MEDIUM_POWER_ATTACK;
  struct Call {
    TIME tm;
    BOOL bBreak;
  };
  // The last break starts at "never" (-1): the first comes more than 6 s after it, past 5.
  for (const Call &c : {Call{4.5, FALSE}, Call{5.5, TRUE}, Call{11, FALSE}, Call{17.45, FALSE}, Call{17.55, TRUE},
                        Call{20, FALSE}}) {
    SCOPED_TRACE(c.tm);
    TicksUntilTime(c.tm);
    const size_t iCall = StateMark();
    CallIn(pen, CDevil::stFire);
    EXPECT_EQ(CountAttacks(Entered(iCall, pen)), c.bBreak ? 0 : 1);
    EXPECT_EQ(pen->m_iToFireProjectiles, c.bBreak ? 0 : 3);
    EXPECT_FLOAT_EQ(pen->m_fAttackFireTime, c.bBreak ? 6 : 0.1f);
    EXPECT_FLOAT_EQ(pen->m_fPauseStretcher, c.bBreak ? 1 : 0.5f);
    if (c.bBreak) {
      EXPECT_NEAR(pen->m_fLastWalkTime, c.tm + 6, 1e-4);
    }
  }
}

// ---- the stomp

struct StompCase {
  const char *strName;
  FLOAT fDistance;  // of the enemy, when the foot lands; below 0 none is left
  BOOL bHurt;
};
class DevilArenaStomp : public DevilArenaTest, public ::testing::WithParamInterface<StompCase> {};

// The current animation plays out, the stomp starts and sounds; 1.4 s later the ground shakes, the enemy
// strictly within the close distance takes the foot (1000 of impact, upward), and the stomp's range
// damage falls around the foot whatever is there (the boss's body always is); then the stomp lasts the
// length of the stand that follows it, less a tick.
TEST_P(DevilArenaStomp, TheFootLandsAfterTheSoundAndHurtsOnlyWhatIsClose) {
  const StompCase &sc = GetParam();
  CWorldSettingsController *pwsc = WorldSettings();
  CDevil *pen = IdleDevil();
  CPlayer *ppl = Join(FLOAT3D(0, 0, -(sc.fDistance < 0 ? 30 : sc.fDistance)));
  pen->m_penEnemy = ppl;
  const size_t iSounds = SoundMark(), iDamage = DamageMark();
  CallIn(pen, CDevil::stHit);
  ASSERT_GT(TicksUntil([&] { return !SoundsOf(iSounds, pen, strStomp).empty(); }, 200), 0);
  const CRecordedSound rsStomp = SoundsOf(iSounds, pen, strStomp)[0];
  EXPECT_EQ(rsStomp.ulFlags, (ULONG)SOF_3D);
  EXPECT_EQ(std::string(pen->m_soSound.so_fnmSound.c_str()), strStomp);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CDevil::ANIM_ATTACK_CLOSE);
  const TIME tmSound = _pTimer->CurrentTick();
  if (sc.fDistance < 0) pen->m_penEnemy = nullptr;
  else ppl->SetPlacement(CPlacement3D(pen->GetPlacement().pl_PositionVector + FLOAT3D(0, 0, -sc.fDistance), ANGLE3D(0, 0, 0)));
  ASSERT_GT(TicksUntil([&] { return DamageMark() > iDamage; }, 100), 0);
  const TIME tmLanded = _pTimer->CurrentTick();
  EXPECT_NEAR(tmLanded - tmSound, 1.4, 1e-4);
  EXPECT_NEAR(pwsc->m_tmShakeBegin, tmLanded, 1e-4);
  EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeY, 0.5f);
  EXPECT_FLOAT_EQ(pwsc->m_fShakeAmplitudeB, 12.5f);
  const std::vector<CRecordedDamage> adFoot = DirectDamageBy(iDamage, pen, ppl);
  ASSERT_EQ(adFoot.size(), sc.bHurt ? 1u : 0u);
  if (sc.bHurt) {
    EXPECT_EQ(adFoot[0].dmtType, DMT_IMPACT);
    EXPECT_FLOAT_EQ(adFoot[0].fAmount, 1000);
  }
  const std::vector<CRecordedDamage> adRange = RangeDamageBy(iDamage, pen, pen);
  ASSERT_EQ(adRange.size(), 1u);
  EXPECT_EQ(adRange[0].dmtType, DMT_IMPACT);
  EXPECT_FLOAT_EQ(adRange[0].fAmount, 1000);
  const INDEX ctTicks = TicksUntil([&] { return !Stomps(pen); }, 200);
  const TIME tmRest = pen->GetModelObject()->GetAnimLength(14) - CTimer::TickQuantum;
  EXPECT_NEAR(_pTimer->CurrentTick() - tmLanded, std::ceil(tmRest / CTimer::TickQuantum - 1e-3) * CTimer::TickQuantum, 1e-4)
      << ctTicks;
  EXPECT_EQ(TopState(pen), CDevil::stWaitForTrigger);
}
INSTANTIATE_TEST_SUITE_P(Distances, DevilArenaStomp,
                         ::testing::Values(StompCase{.strName = "Inside", .fDistance = 49.5f, .bHurt = TRUE},
                                           StompCase{.strName = "ExactlyAtTheCloseDistance", .fDistance = 50, .bHurt = FALSE},
                                           StompCase{.strName = "Outside", .fDistance = 70, .bHurt = FALSE},
                                           StompCase{.strName = "NoEnemyLeft", .fDistance = -1, .bHurt = FALSE}),
                         EnemyCaseName<StompCase>);

// What stands at the foot takes the range damage though it is not the enemy: the foot is 50 times its
// model offset out in the boss's own axes.
TEST_F(DevilArenaTest, TheStompsRangeDamageFallsAtTheFoot) {
  CDevil *pen = IdleDevil();
  pen->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(90, 0, 0)));
  CPlayer *pplAtFoot = Join(pen->GetRotationMatrix() * FLOAT3D(-0.149021f * 50, 0, -0.294425f * 50));
  CPlayer *pplFar = Join(FLOAT3D(0, 0, 80), 1, TRUE, "Bea");
  pen->m_penEnemy = pplFar;
  const size_t iDamage = DamageMark();
  CallIn(pen, CDevil::stHit);
  ASSERT_GT(TicksUntil([&] { return DamageMark() > iDamage; }, 200), 0);
  ASSERT_EQ(RangeDamageBy(iDamage, pen, pplAtFoot).size(), 1u);
  EXPECT_TRUE(DirectDamageBy(iDamage, pen, pplAtFoot).empty());
  EXPECT_TRUE(RangeDamageBy(iDamage, pen, pplFar).empty());
}

// Saved while the foot is in the air, it loads in the wait and lands, hurts and ends at the ticks it
// would have. (The enemy is a common enemy here: the foot hurts whatever the boss fights, and it loads
// back byte for byte.)
TEST_F(DevilArenaTest, ASaveInTheStompLoadsAndLandsAlike) {
  CDevil *pen = IdleDevil();
  CEnemyBase *penEnemy = Enemy(FLOAT3D(0, 0, -30));
  pen->m_penEnemy = penEnemy;
  const size_t iSounds = SoundMark();
  CallIn(pen, CDevil::stHit);
  ASSERT_GT(TicksUntil([&] { return !SoundsOf(iSounds, pen, strStomp).empty(); }, 200), 0);
  const INDEX iSound = _pTimer->tm_iTick;
  Ticks(10);
  ASSERT_EQ(TopState(pen), CDevil::stStompLands);
  const ULONG ulPlayer = penEnemy->en_ulID;
  CDevil *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(TopState(penLoaded), CDevil::stStompLands);
  CEntity *penPlayer = m_pwo->EntityFromID(ulPlayer);
  ASSERT_NE(penPlayer, nullptr);
  EXPECT_EQ(penLoaded->m_penEnemy.ep_pen, penPlayer);
  const size_t iDamage = DamageMark();
  ASSERT_GT(TicksUntil([&] { return DamageMark() > iDamage; }, 100), 0);
  EXPECT_EQ(_pTimer->tm_iTick - iSound, 28);
  ASSERT_EQ(DirectDamageBy(iDamage, penLoaded, penPlayer).size(), 1u);
  EXPECT_FLOAT_EQ(DirectDamageBy(iDamage, penLoaded, penPlayer)[0].fAmount, 1000);
  const INDEX iLanded = _pTimer->tm_iTick;
  ASSERT_GT(TicksUntil([&] { return !Stomps(penLoaded); }, 200), 0);
  const TIME tmRest = penLoaded->GetModelObject()->GetAnimLength(14) - CTimer::TickQuantum;
  EXPECT_EQ(_pTimer->tm_iTick - iLanded, (INDEX)std::ceil(tmRest / CTimer::TickQuantum - 1e-3));
}

// ---- the attack's end

// With its enemy still there the common enemy's end follows at once; with none left it cheers first,
// and the common end follows the cheer.
TEST_F(DevilArenaTest, WithNoEnemyLeftItCheersBeforeTheAttackEnds) {
  for (BOOL bEnemy : {TRUE, FALSE}) {
    SCOPED_TRACE(bEnemy);
    NewWorld();
    CDevil *pen = IdleDevil();
    CPlayer *ppl = Join(FLOAT3D(0, 0, -100));
    Watch({CDevil::stCelebrate});
    if (bEnemy) pen->SetTargetSoft(ppl);
    pen->m_fWoundDamageLeft = 5;
    const size_t iStates = StateMark(), iSounds = SoundMark();
    CallIn(pen, CDevil::stStopAttack);
    if (bEnemy) {
      EXPECT_EQ(pen->m_penEnemy, nullptr);
      EXPECT_FLOAT_EQ(pen->m_fWoundDamageLeft, 0);
      EXPECT_EQ(TopState(pen), CDevil::stWaitForTrigger);
      EXPECT_TRUE(Entered(iStates, pen).empty());
      continue;
    }
    EXPECT_EQ(Entered(iStates, pen), std::vector<SLONG>{CDevil::stCelebrate});
    EXPECT_FLOAT_EQ(pen->m_fWoundDamageLeft, 5);
    ASSERT_GT(TicksUntil([&] { return TopState(pen) == CDevil::stWaitForTrigger; }, 400), 1);
    EXPECT_EQ(SoundsOf(iSounds, pen, strCelebrate).size(), 1u);
    EXPECT_FLOAT_EQ(pen->m_fWoundDamageLeft, 0);
  }
}

}  // namespace
