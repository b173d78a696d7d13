// The rotating and the static cannon as the engine drives them: what they set up, whom they see in their
// slit, the pitch they tilt to, when they fire and refire, switching off and on, their damage, the credit
// of their death and their blow-up; the behaviour they share is one typed suite over both classes.
#include "HostCatalogue.h"
#include "RosterHarness.h"
#include <Vorlund/Enemies/Special/CannonRotating.h>
#include <Vorlund/Enemies/Special/CannonStatic.h>
#include <Vorlund/Projectiles/CannonBall.h>
#include <cmath>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace {
constexpr INDEX ticksPerSecond = 20;
constexpr FLOAT fDegrees = 180.0f / 3.14159265f;

template <class C> struct CannonTraits;
template <> struct CannonTraits<CCannonRotating> {
  static constexpr FLOAT fScore = 1000;
  static constexpr FLOAT fPitchClamp = 60;
  static constexpr const char *strFireWait = "Cannon Wait After Fire";
};
template <> struct CannonTraits<CCannonStatic> {
  static constexpr FLOAT fScore = 750;
  static constexpr FLOAT fPitchClamp = 80;
  static constexpr const char *strFireWait = "Cannon Shooting Period";
};
}  // namespace

class CannonTest : public RosterTest {
protected:
  template <class C>
  C *Cannon(const FLOAT3D &vPos = FLOAT3D(0, 0, 0), const std::function<void(C &)> &fnSetUp = {}, ANGLE aHeading = 0) {
    return vl::OfClass<C>(Roster(C::ClassRecord().dec_strName, vPos,
                                 [&](CEnemyBase &en) {
                                   if (fnSetUp) fnSetUp(static_cast<C &>(en));
                                 },
                                 aHeading));
  }
  // The cannon balls an entity launched from a mark of the creation record on, with the tick of each and
  // the ball while it is still there (it explodes where it lands).
  std::vector<std::pair<INDEX, CCannonBall *>> BallsFrom(size_t iFrom, const CEntity *pen) const {
    std::vector<std::pair<INDEX, CCannonBall *>> a;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < aec.size(); i++) {
      if (aec[i].slBy != (SLONG)pen->en_ulID || std::string(aec[i].strClass.c_str()) != RecordedName<CCannonBall>()) continue;
      a.emplace_back(aec[i].iTick, vl::OfClass<CCannonBall>(m_pwo->EntityFromID((ULONG)aec[i].slID)));
    }
    return a;
  }
  // A player that stands where it is put and outlives the balls that hit it.
  CPlayer *Target(const FLOAT3D &v, INDEX iSlot = 0) {
    CPlayer *ppl = StillPlayer(v, iSlot);
    ppl->SetHealth(1e6f);
    return ppl;
  }
  // The ticks until the cannon launched a ball from now on, at most ct; -1 when it launched none.
  INDEX TicksUntilBall(const CEntity *pen, INDEX ct) {
    const size_t iMark = CreatedMark();
    return TicksUntil([&] { return !BallsFrom(iMark, pen).empty(); }, ct);
  }
  // Entities of the class of that name (or its stand-in) that the entity of that ID made from a mark on
  // (it may be gone).
  std::vector<CEntity *> MadeFrom(size_t iFrom, ULONG ulBy, const char *strClass) const {
    std::vector<CEntity *> apen;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < aec.size(); i++) {
      if (aec[i].slBy != (SLONG)ulBy) continue;
      CEntity *penMade = m_pwo->EntityFromID((ULONG)aec[i].slID);
      if (penMade != nullptr && penMade->IsOfClass(strClass)) apen.push_back(penMade);
    }
    return apen;
  }
};

template <class C> class CannonTwins : public CannonTest {};
using CannonClasses = ::testing::Types<CCannonRotating, CCannonStatic>;
TYPED_TEST_SUITE(CannonTwins, CannonClasses);

// ---- set-up

TYPED_TEST(CannonTwins, StartsWithHealthOfAtLeastOneAndAFarRangeBeyondTheClose) {
  struct Case {
    FLOAT fHealth, fClose, fFar;
    FLOAT fStartHealth, fStartFar;
  };
  for (const Case &c : {Case{.fHealth = 0, .fClose = 50, .fFar = 150, .fStartHealth = 1, .fStartFar = 150},
                        Case{.fHealth = -20, .fClose = 50, .fFar = 150, .fStartHealth = 1, .fStartFar = 150},
                        Case{.fHealth = 300, .fClose = 80, .fFar = 40, .fStartHealth = 300, .fStartFar = 81},
                        Case{.fHealth = 100, .fClose = 60, .fFar = 60, .fStartHealth = 100, .fStartFar = 60}}) {
    SCOPED_TRACE(c.fHealth);
    this->FreshWorld();
    TypeParam *pen = this->template Cannon<TypeParam>(FLOAT3D(0, 0, 0), [&](TypeParam &en) {
      en.m_fCannonHealth = c.fHealth;
      en.m_fFiringRangeClose = c.fClose;
      en.m_fFiringRangeFar = c.fFar;
    });
    this->Tick();
    EXPECT_FLOAT_EQ(pen->GetHealth(), c.fStartHealth);
    EXPECT_FLOAT_EQ(pen->m_fMaxHealth, c.fStartHealth);
    EXPECT_FLOAT_EQ(pen->m_fFiringRangeFar, c.fStartFar);
    EXPECT_FLOAT_EQ(pen->m_iScore, CannonTraits<TypeParam>::fScore);
    EXPECT_EQ(pen->m_sptSprayType, SPT_WOOD);
  }
}

// ---- sight

// Distance below the far range: exactly at it the player is not seen.
TYPED_TEST(CannonTwins, APlayerExactlyAtTheFarRangeIsNotSeen) {
  for (FLOAT fDistance : {150.0f, 149.0f}) {
    SCOPED_TRACE(fDistance);
    this->FreshWorld();
    TypeParam *pen = this->template Cannon<TypeParam>();
    this->Target(FLOAT3D(0, 0, -fDistance));
    const INDEX iTicks = this->TicksUntilBall(pen, 3 * ticksPerSecond);
    if (fDistance == 150.0f) {
      EXPECT_EQ(iTicks, -1);
      EXPECT_EQ(pen->m_penEnemy.ep_pen, nullptr);
    } else {
      EXPECT_GT(iTicks, 0);
    }
  }
}

// Every pass of the search enters the look; only a pass that sees a player it may aim at goes on into
// the sight, which what watches the cannon reads. Entries are listed only for the rows watched.
TYPED_TEST(CannonTwins, OnlyAPassThatSeesAPlayerEntersTheSight) {
  TypeParam *pen = this->template Cannon<TypeParam>();
  const CDLLEntityClass &dec = TypeParam::ClassRecord();
  const CEventHandlerEntry *peheLook = dec.HandlerEntryForState(TypeParam::stLookForPlayer);
  const CEventHandlerEntry *peheSight = dec.HandlerEntryForState(TypeParam::stPlayerInSight);
  ASSERT_NE(peheLook, nullptr);
  ASSERT_NE(peheSight, nullptr);
  EXPECT_STREQ(peheSight->ehe_strName, "PlayerInSight");
  // Behind the cannon she is never in its slit.
  CPlayer *ppl = this->Target(FLOAT3D(0, 0, 40));
  this->Ticks(ticksPerSecond);
  EXPECT_TRUE(_pRecorder->rec_asStates.empty());
  _pRecorder->rec_setStatesWatched = {peheLook, peheSight};
  const auto Entries = [&](const CEventHandlerEntry *pehe) {
    INDEX ct = 0;
    for (const CRecordedState &rs : _pRecorder->rec_asStates) ct += rs.pehe == pehe && rs.slID == (SLONG)pen->en_ulID;
    return ct;
  };
  this->Ticks(2 * ticksPerSecond);
  EXPECT_GE(Entries(peheLook), 5);
  EXPECT_EQ(Entries(peheSight), 0);
  ppl->Teleport(CPlacement3D(FLOAT3D(0, 0, -40), ANGLE3D(0, 0, 0)));
  _pRecorder->rec_asStates.clear();
  ASSERT_GT(this->TicksUntilBall(pen, 3 * ticksPerSecond), 0);
  EXPECT_EQ(Entries(peheSight), 1);
  EXPECT_EQ(pen->m_penEnemy.ep_pen, static_cast<CEntity *>(ppl));
  for (const CRecordedState &rs : _pRecorder->rec_asStates) EXPECT_TRUE(rs.pehe == peheLook || rs.pehe == peheSight);
  _pRecorder->rec_setStatesWatched.clear();
}

// Slot order, not distance: the farther player of the lower slot is the one fired at.
TYPED_TEST(CannonTwins, OfTwoPlayersInTheSlitTheLowerSlotIsTaken) {
  TypeParam *pen = this->template Cannon<TypeParam>();
  CPlayer *pplFar = this->Target(FLOAT3D(0, 0, -60), 0);
  this->Target(FLOAT3D(0, 0, -20), 1);
  ASSERT_GT(this->TicksUntilBall(pen, 3 * ticksPerSecond), 0);
  EXPECT_EQ(pen->m_penEnemy.ep_pen, static_cast<CEntity *>(pplFar));
  EXPECT_NEAR(pen->m_fTargetDistance, 60, 0.01f);
}

// A dead player, or one the engine marked 0x04, stops nothing; alive again it is fired at.
TYPED_TEST(CannonTwins, APlayerNotAliveOrMarkedStopsNothing) {
  for (ULONG ulMark : {0u, (ULONG)ENF_DELETED}) {
    SCOPED_TRACE(ulMark);
    this->FreshWorld();
    TypeParam *pen = this->template Cannon<TypeParam>();
    CPlayer *ppl = this->Target(FLOAT3D(0, 0, -30));
    const ULONG ulFlags = ppl->GetFlags();
    ppl->en_ulFlags = ulMark == 0 ? (ulFlags & ~ENF_ALIVE) : (ulFlags | ulMark);
    EXPECT_EQ(this->TicksUntilBall(pen, 2 * ticksPerSecond), -1);
    EXPECT_EQ(pen->m_penEnemy.ep_pen, nullptr);
    // The rotating cannon's sweep comes back to it.
    ppl->en_ulFlags = ulFlags;
    EXPECT_GT(this->TicksUntilBall(pen, 8 * ticksPerSecond), 0);
  }
}

// The static cannon's slit is its placed heading: 3 degrees off at 20 m is never fired at, 2 degrees is.
TEST_F(CannonTest, TheStaticCannonFiresOnlyAlongItsHeading) {
  for (FLOAT fAngle : {3.0f, -3.0f, 2.0f}) {
    SCOPED_TRACE(fAngle);
    FreshWorld();
    CCannonStatic *pen = Cannon<CCannonStatic>(FLOAT3D(0, 0, 0), {}, 90);
    // Heading 90 faces -x.
    const FLOAT fRad = fAngle / fDegrees;
    Target(FLOAT3D(-20 * std::cos(fRad), 0, 20 * std::sin(fRad)));
    const INDEX iTicks = TicksUntilBall(pen, 8 * ticksPerSecond);
    if (std::fabs(fAngle) > 2.5f) {
      EXPECT_EQ(iTicks, -1);
    } else {
      EXPECT_GT(iTicks, 0);
    }
  }
}

// The rotating cannon sweeps, and a player off its rest heading is met by the sweep.
TEST_F(CannonTest, TheRotatingCannonSweepsOntoAPlayerAndStops) {
  CCannonRotating *pen = Cannon<CCannonRotating>();
  // 20 degrees to the left of -z; the turret turns at 20 degrees a second.
  Target(FLOAT3D(-30 * std::sin(20 / fDegrees), 0, -30 * std::cos(20 / fDegrees)));
  ASSERT_GT(TicksUntilBall(pen, 4 * ticksPerSecond), 0);
  EXPECT_NEAR(pen->m_vTurretAngles(1), 20, 2.6f);
  EXPECT_EQ(pen->m_vTurretSpeed, FLOAT3D(0, 0, 0));
}

// At either end of the sweep it stops for half a second and heads back.
TEST_F(CannonTest, TheRotatingCannonTurnsAtTheEndsOfItsSweep) {
  CCannonRotating *pen = Cannon<CCannonRotating>();
  EXPECT_GT(TicksUntil([&] { return pen->m_fScanDirection == -1; }, 4 * ticksPerSecond), 0);
  EXPECT_GT(pen->m_vTurretAnglesLast(1), 30);
  EXPECT_EQ(pen->m_vTurretSpeed, FLOAT3D(0, 0, 0));
  const FLOAT fAtTurn = pen->m_vTurretAngles(1);
  Ticks(ticksPerSecond / 2 + 1);
  EXPECT_FLOAT_EQ(pen->m_vTurretAngles(1), fAtTurn);
  EXPECT_GT(TicksUntil([&] { return pen->m_vTurretAngles(1) < fAtTurn; }, ticksPerSecond), 0);
  EXPECT_EQ(pen->m_vTurretSpeed, FLOAT3D(-20, 0, 0));
}

// ---- aim

// Below the turret's plane always 5; within the close range the angle off the axis plus 5, unclamped;
// beyond it the band's share of the maximum pitch added (and 10 more for a steep angle), clamped to 1 ...
// 60 for the rotating cannon, 1 ... 80 for the static one.
TYPED_TEST(CannonTwins, TiltsToThePitchOfTheRule) {
  enum class Rule { Below, Close, Band, Steep };
  struct Case {
    const char *strName;
    FLOAT fPillar;      // the cannon stands on a pillar this high
    FLOAT3D vPlayer;
    Rule rule;
  };
  const FLOAT fClamp = CannonTraits<TypeParam>::fPitchClamp;
  for (const Case &c : {Case{.strName = "below", .fPillar = 10, .vPlayer = FLOAT3D(0, 0, -30), .rule = Rule::Below},
                        Case{.strName = "close", .fPillar = 0, .vPlayer = FLOAT3D(0, 0, -30), .rule = Rule::Close},
                        Case{.strName = "close and high", .fPillar = 0, .vPlayer = FLOAT3D(0, 40, -20), .rule = Rule::Close},
                        Case{.strName = "band", .fPillar = 0, .vPlayer = FLOAT3D(0, 0, -100), .rule = Rule::Band},
                        Case{.strName = "steep", .fPillar = 0, .vPlayer = FLOAT3D(0, 50, -60), .rule = Rule::Steep},
                        Case{.strName = "clamped", .fPillar = 0, .vPlayer = FLOAT3D(0, 110, -40), .rule = Rule::Steep}}) {
    SCOPED_TRACE(c.strName);
    this->m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    this->NewWorld();
    this->Ground(c.fPillar > 0 ? "  box (-2, 0, -2)-(2, " + std::to_string(c.fPillar) + ", 2)\n" : "");
    TypeParam *pen = this->template Cannon<TypeParam>(FLOAT3D(0, c.fPillar, 0));
    this->Target(c.vPlayer);
    ASSERT_GT(this->TicksUntil([&] { return pen->m_penEnemy.ep_pen != nullptr; }, 2 * ticksPerSecond), 0);
    // The aim's way: to the player, the muzzle offset added.
    const FLOAT3D vDelta = c.vPlayer - pen->GetPlacement().pl_PositionVector + pen->m_vMuzzleOffset;
    const FLOAT3D vWay = vDelta / vDelta.Length();
    const FLOAT fAngle = std::acos(vWay % FLOAT3D(0, 0, -1)) * fDegrees;
    const FLOAT fDistance = (c.vPlayer - pen->GetPlacement().pl_PositionVector).Length();
    const FLOAT fBand = (fDistance - 50) * 20 / 100;
    FLOAT fExpected = 0;
    switch (c.rule) {
      case Rule::Below: fExpected = 5; break;
      case Rule::Close: fExpected = fAngle + 5; break;
      case Rule::Band: fExpected = Clamp(fAngle + fBand, 1.0f, fClamp); break;
      case Rule::Steep: fExpected = Clamp(fAngle + fBand + 10, 1.0f, fClamp); break;
    }
    EXPECT_NEAR(pen->m_fDesiredPitch, fExpected, 0.01f);
  }
}

// The barrel turns at 45 degrees a second to the pitch, then the ball leaves; a second shot at the same
// pitch (under 5 degrees off) leaves at once and the barrel stays.
TYPED_TEST(CannonTwins, TurnsTheBarrelOnlyForAChangeOfFiveDegreesOrMore) {
  TypeParam *pen = this->template Cannon<TypeParam>(FLOAT3D(0, 0, 0), [](TypeParam &en) {
    en.template PropertyValue<FLOAT>(en.PropertyForName(CannonTraits<TypeParam>::strFireWait)) = 1.1f;
  });
  this->Target(FLOAT3D(0, 20, -30));
  ASSERT_GT(this->TicksUntil([&] { return pen->m_vBarrelSpeed(2) != 0; }, 2 * ticksPerSecond), 0);
  EXPECT_FLOAT_EQ(pen->m_vBarrelSpeed(2), 45);
  ASSERT_GT(this->TicksUntilBall(pen, 3 * ticksPerSecond), 0);
  EXPECT_EQ(pen->m_vBarrelSpeed, FLOAT3D(0, 0, 0));
  EXPECT_NEAR(pen->m_vBarrelAngles(2), pen->m_fDesiredPitch, 45 * 0.05f);
  const FLOAT3D vBarrel = pen->m_vBarrelAngles;
  const FLOAT3D vMuzzle = pen->m_vMuzzleOffset;
  const size_t iMark = this->CreatedMark();
  ASSERT_GT(this->TicksUntil([&] { return !this->BallsFrom(iMark, pen).empty(); }, 8 * ticksPerSecond), 0);
  EXPECT_EQ(pen->m_vBarrelAngles, vBarrel);
  // The static cannon works its muzzle out only after a turn that moved the barrel.
  if constexpr (std::is_same_v<TypeParam, CCannonStatic>) {
    EXPECT_EQ(pen->m_vMuzzleOffset, vMuzzle);
  }
}

// The ball: iron, size 1, launched by the cannon from its muzzle.
TYPED_TEST(CannonTwins, LobsAnIronBallFromItsMuzzle) {
  TypeParam *pen = this->template Cannon<TypeParam>();
  this->Target(FLOAT3D(0, 0, -80));
  const size_t iMark = this->CreatedMark();
  ASSERT_GT(this->TicksUntil([&] { return !this->BallsFrom(iMark, pen).empty(); }, 3 * ticksPerSecond), 0);
  CCannonBall *pball = this->BallsFrom(iMark, pen)[0].second;
  EXPECT_EQ(pball->m_penLauncher.ep_pen, static_cast<CEntity *>(pen));
  EXPECT_EQ(pball->m_cbtBallType, CBT_IRON);
  EXPECT_FLOAT_EQ(pball->m_fBallSize, 1.0f);
  EXPECT_GT(pball->m_fLaunchPower, 0);
  EXPECT_TRUE(std::isfinite(pball->m_fLaunchPower));
}

// ---- the timing of shots

// Seen all along, the rotating cannon refires at the first 0.2 s pass after "Cannon Wait After Fire".
TEST_F(CannonTest, TheRotatingCannonRefiresAtTheFirstPassAfterItsWait) {
  CCannonRotating *pen = Cannon<CCannonRotating>(FLOAT3D(0, 0, 0), [](CCannonRotating &en) { en.m_fWaitAfterFire = 3.1f; });
  Target(FLOAT3D(0, 0, -40));
  const size_t iMark = CreatedMark();
  ASSERT_GT(TicksUntil([&] { return BallsFrom(iMark, pen).size() >= 2; }, 8 * ticksPerSecond), 0);
  const auto aBalls = BallsFrom(iMark, pen);
  EXPECT_EQ(aBalls[1].first - aBalls[0].first, (INDEX)(3.2f * ticksPerSecond + 0.5f));
  EXPECT_EQ(pen->m_vTurretSpeed, FLOAT3D(0, 0, 0));
}

// After a shot the static cannon looks again only after its period and the loop's 0.2 s.
TEST_F(CannonTest, TheStaticCannonWaitsItsPeriodAndALoopPassBetweenShots) {
  CCannonStatic *pen = Cannon<CCannonStatic>();
  Target(FLOAT3D(0, 0, -40));
  const size_t iMark = CreatedMark();
  ASSERT_GT(TicksUntil([&] { return BallsFrom(iMark, pen).size() >= 2; }, 12 * ticksPerSecond), 0);
  const auto aBalls = BallsFrom(iMark, pen);
  EXPECT_EQ(aBalls[1].first - aBalls[0].first, (INDEX)(5.2f * ticksPerSecond + 0.5f));
}

// ---- switching off and on

TYPED_TEST(CannonTwins, AnInactiveCannonWaitsForActivation) {
  TypeParam *pen = this->template Cannon<TypeParam>(FLOAT3D(0, 0, 0), [](TypeParam &en) { en.m_bActive = FALSE; });
  this->Target(FLOAT3D(0, 0, -30));
  pen->SendEvent(ETrigger());
  pen->SendEvent(EDeactivate());
  EXPECT_EQ(this->TicksUntilBall(pen, 3 * ticksPerSecond), -1);
  pen->SendEvent(EActivate());
  EXPECT_GT(this->TicksUntilBall(pen, 3 * ticksPerSecond), 0);
}

// Deactivated while its barrel turns: both speeds stop and the shot is abandoned.
TYPED_TEST(CannonTwins, DeactivatedWhileAimingAbandonsTheShot) {
  TypeParam *pen = this->template Cannon<TypeParam>();
  this->Target(FLOAT3D(0, 20, -30));
  ASSERT_GT(this->TicksUntil([&] { return pen->m_vBarrelSpeed(2) != 0; }, 2 * ticksPerSecond), 0);
  pen->SendEvent(EDeactivate());
  EXPECT_EQ(this->TicksUntilBall(pen, 3 * ticksPerSecond), -1);
  EXPECT_EQ(pen->m_vBarrelSpeed, FLOAT3D(0, 0, 0));
  EXPECT_TRUE(this->InState(pen, TypeParam::stInactiveWait));
}

// The enemy died while the barrel turned: the ball is not fired at it.
TYPED_TEST(CannonTwins, AnEnemyGoneDuringTheBarrelTurnIsNotFiredAt) {
  TypeParam *pen = this->template Cannon<TypeParam>();
  CPlayer *ppl = this->Target(FLOAT3D(0, 20, -30));
  ASSERT_GT(this->TicksUntil([&] { return pen->m_vBarrelSpeed(2) != 0; }, 2 * ticksPerSecond), 0);
  ppl->en_ulFlags &= ~ENF_ALIVE;
  const size_t iMark = this->CreatedMark();
  this->Ticks(ticksPerSecond);
  EXPECT_TRUE(this->BallsFrom(iMark, pen).empty());
  EXPECT_EQ(pen->m_vBarrelSpeed, FLOAT3D(0, 0, 0));
}

// ---- damage and death

// Bullets of more than 100 are halved; exactly 100 is taken whole.
TYPED_TEST(CannonTwins, HalvesOnlyBulletsOfMoreThanAHundred) {
  struct Case {
    INDEX dmtType;
    FLOAT fAmount, fTaken;
  };
  for (const Case &c : {Case{DMT_BULLET, 100, 100}, Case{DMT_BULLET, 101, 50.5f}, Case{DMT_EXPLOSION, 101, 101}}) {
    SCOPED_TRACE(c.fAmount);
    this->FreshWorld();
    TypeParam *pen = this->template Cannon<TypeParam>(FLOAT3D(0, 0, 0), [](TypeParam &en) { en.m_fCannonHealth = 1000; });
    this->Tick();
    this->Damage(pen, nullptr, c.fAmount, c.dmtType);
    EXPECT_NEAR(1000 - pen->GetHealth(), c.fTaken * DamageStrength(EIBT_WOOD, c.dmtType) * GetGameDamageMultiplier(), 0.01f);
  }
}

// Killed by an explosion of no one's, the cannon credits the player it last sighted, also while inactive
// with no one sighted (then the nearest player), and tells its targets.
TYPED_TEST(CannonTwins, CreditsItsKillerAfterADeathByANonPlayer) {
  for (BOOL bSighted : {TRUE, FALSE}) {
    SCOPED_TRACE(bSighted);
    this->FreshWorld();
    CEntity *penTarget = this->Create("Classes\\Marker.ecl");
    TypeParam *pen = this->template Cannon<TypeParam>(FLOAT3D(0, 0, 0), [&](TypeParam &en) {
      en.m_bActive = !bSighted ? FALSE : TRUE;
      en.m_penDeathTarget = penTarget;
    });
    CPlayer *ppl = this->Target(FLOAT3D(0, 0, -30));
    if (bSighted) {
      ASSERT_GT(this->TicksUntil([&] { return pen->m_penEnemy.ep_pen != nullptr; }, 2 * ticksPerSecond), 0);
    } else {
      this->Ticks(ticksPerSecond);
    }
    const size_t iEvents = this->EventMark();
    const ULONG ulCannon = pen->en_ulID;
    this->Damage(pen, nullptr, 1000, DMT_EXPLOSION);
    this->Tick();
    const auto aeScore = this->EventsFrom(iEvents, ppl, EReceiveScore::Code);
    ASSERT_EQ(aeScore.size(), 1u);
    EXPECT_EQ(aeScore[0].iValue, (INDEX)CannonTraits<TypeParam>::fScore);
    EXPECT_EQ(this->EventsFrom(iEvents, ppl, EKilledEnemy::Code).size(), 1u);
    EXPECT_EQ(this->EventsFrom(iEvents, ppl, EComputerMessage::Code).size(), 1u);
    EXPECT_EQ(this->EventsFrom(iEvents, penTarget, ETrigger::Code).size(), 1u);
    EXPECT_EQ(this->m_pwo->EntityFromID(ulCannon), nullptr);
  }
}

// Its blow-up: six pieces, the cannon explosion and its shock wave. A death without damage, or one whose
// summed push is exactly the blow-up amount, leaves only the upward kick: no piece flies off at NaN.
TYPED_TEST(CannonTwins, BlowsUpIntoSixPiecesWithFiniteSpeedsEvenWithoutAPush) {
  for (const FLOAT3D &vSum : {FLOAT3D(0, 0, 0), FLOAT3D(0, 100, 0), FLOAT3D(0, 0, -400)}) {
    SCOPED_TRACE(vSum(3));
    this->FreshWorld();
    TypeParam *pen = this->template Cannon<TypeParam>();
    this->Tick();
    const size_t iMark = this->CreatedMark();
    pen->m_vDamageSum = vSum;
    const ULONG ulCannon = pen->en_ulID;
    const size_t iLines = this->Mark();
    pen->SendEvent(EDeath());
    this->Tick();
    const std::vector<CEntity *> apenDebris = this->MadeFrom(iMark, ulCannon, vl::names::Debris);
    EXPECT_EQ(apenDebris.size(), 6u);
    for (CEntity *penDebris : apenDebris) {
      const FLOAT3D vSpeed = static_cast<CMovableEntity *>(penDebris)->en_vCurrentTranslationAbsolute;
      const FLOAT3D vPos = penDebris->GetPlacement().pl_PositionVector;
      EXPECT_TRUE(std::isfinite(vSpeed(1)) && std::isfinite(vSpeed(2)) && std::isfinite(vSpeed(3))) << vSpeed(2);
      EXPECT_TRUE(std::isfinite(vPos(1)) && std::isfinite(vPos(2)) && std::isfinite(vPos(3)));
      EXPECT_GT(vSpeed(2), 0);
    }
    // The cannon explosion, then its shock wave, both of the blow-up size (the tests' effect prints them).
    const std::vector<std::string> astrEffects = this->Lines(iLines, "effect ");
    ASSERT_EQ(astrEffects.size(), 2u);
    EXPECT_EQ(astrEffects[0].rfind("effect 13 ", 0), 0u) << astrEffects[0];
    EXPECT_EQ(astrEffects[1].rfind("effect 16 ", 0), 0u) << astrEffects[1];
    EXPECT_NE(astrEffects[1].find("stretch 2 2 2 "), std::string::npos) << astrEffects[1];
  }
}

// ---- drawing and saving

// Each frame the attachments take the angles lerped between the last tick and this one.
TYPED_TEST(CannonTwins, DrawsItsBarrelAtTheLerpedAngles) {
  TypeParam *pen = this->template Cannon<TypeParam>();
  this->Tick();
  pen->m_vBarrelAnglesLast = FLOAT3D(0, 10, 0);
  pen->m_vBarrelAngles = FLOAT3D(0, 30, 0);
  const FLOAT fLerp = _pTimer->tm_fLerpFactor;
  for (FLOAT f : {0.0f, 0.25f, 1.0f}) {
    _pTimer->tm_fLerpFactor = f;
    FLOAT3D vLight(0, -1, 0);
    COLOR colLight = 0, colAmbient = 0;
    pen->AdjustShadingParameters(vLight, colLight, colAmbient);
    ASSERT_NE(pen->Barrel(), nullptr);
    EXPECT_FLOAT_EQ(pen->Barrel()->amo_plRelative.pl_OrientationAngle(2), 10 + 20 * f);
  }
  _pTimer->tm_fLerpFactor = fLerp;
}

// Saved while the barrel turns, the world saves the same again.
TYPED_TEST(CannonTwins, SavesWhatItLoadsMidTurn) {
  TypeParam *pen = this->template Cannon<TypeParam>();
  CPlayer *ppl = this->Target(FLOAT3D(0, 20, -30));
  ASSERT_GT(this->TicksUntil([&] { return pen->m_vBarrelSpeed(2) != 0; }, 2 * ticksPerSecond), 0);
  this->ExpectSavesWhatItLoadsWithoutThePlayer(ppl);
}

// The static cannon's INDEX 27 keeps what a level stores in it.
TEST_F(CannonTest, TheStaticCannonKeepsItsUnreadIndex) {
  CCannonStatic *pen = Cannon<CCannonStatic>(FLOAT3D(0, 0, 0), [](CCannonStatic &en) { en.m_fScanDirection = 7; });
  Target(FLOAT3D(0, 0, -30));
  ASSERT_GT(TicksUntilBall(pen, 3 * ticksPerSecond), 0);
  EXPECT_EQ(pen->m_fScanDirection, 7);
}

// ---- the catalogue

class HostCannons : public host_test::CatalogueHost {
protected:
  static std::vector<SLONG> StatesUpTo(SLONG slLast) {
    std::vector<SLONG> asl = {1};
    for (SLONG sl = 0x01590000; sl <= slLast; sl++) asl.push_back(sl);
    return asl;
  }
};

TEST_F(HostCannons, TheRotatingCannonsTablesFieldByField) {
  const nlohmann::json vZero = {0.0, 0.0, 0.0};
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x15901, .strKind = "FLOAT", .strName = "Cannon Health", .strMember = "m_fCannonHealth", .jDefault = 100.0},
    {.ulID = 0x15902, .strKind = "RANGE", .strName = "Cannon Firing Close Range", .strMember = "m_fFiringRangeClose",
     .jDefault = 50.0},
    {.ulID = 0x15903, .strKind = "RANGE", .strName = "Cannon Firing Far Range", .strMember = "m_fFiringRangeFar",
     .jDefault = 150.0},
    {.ulID = 0x15904, .strKind = "FLOAT", .strName = "Cannon Wait After Fire", .strMember = "m_fWaitAfterFire", .jDefault = 3.0},
    {.ulID = 0x15905, .strKind = "FLOAT", .strMember = "m_fCannonSize", .jDefault = 2.0},
    {.ulID = 0x15906, .strKind = "FLOAT", .strName = "Cannon Max Pitch", .strMember = "m_fMaxPitch", .jDefault = 20.0},
    {.ulID = 0x15907, .strKind = "FLOAT", .strName = "Cannon View Angle", .strMember = "m_fViewAngle", .jDefault = 2.5},
    {.ulID = 0x15908, .strKind = "FLOAT", .strName = "Cannon Scanning Angle", .strMember = "m_fScanAngle", .jDefault = 60.0},
    {.ulID = 0x15909, .strKind = "FLOAT", .strName = "Cannon Rotation Speed", .strMember = "m_fRotationSpeed", .jDefault = 20.0},
    {.ulID = 0x1590A, .strKind = "BOOL", .strName = "Cannon Active", .strMember = "m_bActive", .jDefault = true},
    {.ulID = 0x15914, .strKind = "FLOAT3D", .strMember = "m_vBarrelSpeed", .jDefault = vZero},
    {.ulID = 0x15915, .strKind = "FLOAT3D", .strMember = "m_vTurretSpeed", .jDefault = vZero},
    {.ulID = 0x15919, .strKind = "FLOAT", .strMember = "m_fTargetDistance", .jDefault = 0.0},
    {.ulID = 0x1591A, .strKind = "FLOAT", .strMember = "m_fDesiredPitch", .jDefault = 0.0},
    {.ulID = 0x1591B, .strKind = "FLOAT", .strMember = "m_fScanDirection", .jDefault = 1.0},
    {.ulID = 0x1591C, .strKind = "FLOAT3D", .strMember = "m_vMuzzleOffset", .jDefault = vZero},
    {.ulID = 0x1591D, .strKind = "FLOAT3D", .strMember = "m_vTargetPoint", .jDefault = vZero},
    {.ulID = 0x1591E, .strKind = "FLOAT", .strMember = "m_tmLastFire", .jDefault = -1000.0},
    {.ulID = 0x15928, .strKind = "FLOAT3D", .strMember = "m_vBarrelAnglesLast", .jDefault = vZero},
    {.ulID = 0x15929, .strKind = "FLOAT3D", .strMember = "m_vBarrelAngles", .jDefault = vZero},
    {.ulID = 0x1592A, .strKind = "FLOAT3D", .strMember = "m_vTurretAnglesLast", .jDefault = vZero},
    {.ulID = 0x1592B, .strKind = "FLOAT3D", .strMember = "m_vTurretAngles", .jDefault = vZero},
  };
  const host_test::ComponentRow aComponents[] = {
    {1, 3, "Classes\\EnemyBase.ecl"}, {2, 3, "Classes\\BasicEffect.ecl"}, {3, 3, "Classes\\Projectile.ecl"},
    {4, 3, "Classes\\CannonBall.ecl"},
    {10, 2, "ModelsMP\\Enemies\\CannonRotating\\Turret.mdl"},
    {11, 2, "ModelsMP\\Enemies\\CannonRotating\\RotatingMechanism.mdl"},
    {12, 2, "ModelsMP\\Enemies\\CannonStatic\\Cannon.mdl"},
    {20, 1, "ModelsMP\\Enemies\\CannonRotating\\Turret.tex"},
    {21, 1, "ModelsMP\\Enemies\\CannonRotating\\RotatingMechanism.tex"},
    {22, 1, "Models\\Weapons\\Cannon\\Body.tex"},
    {30, 2, "ModelsMP\\Enemies\\CannonRotating\\Debris\\Cannon.mdl"},
    {31, 2, "ModelsMP\\Enemies\\CannonRotating\\Debris\\RotatingMechanism.mdl"},
    {32, 2, "ModelsMP\\Enemies\\CannonRotating\\Debris\\Turret.mdl"},
    {35, 2, "Models\\Weapons\\Cannon\\Projectile\\CannonBall.mdl"},
    {36, 1, "Models\\Weapons\\Cannon\\Projectile\\IronBall.tex"},
    {50, 4, "ModelsMP\\Enemies\\CannonRotating\\Sounds\\Fire.wav"},
  };
  ExpectTables({.strEditorName = vl::names::CannonRotating, .strClass = "CCannonRotating", .iClassID = 345,
                .strBase = "CEnemyBase", .strThumbnail = "Thumbnails\\CannonRotating.tbn", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = StatesUpTo(0x0159001B),
                .strClassFile = "Classes\\CannonRotating.ecl"});
}

TEST_F(HostCannons, TheStaticCannonsTablesFieldByField) {
  const nlohmann::json vZero = {0.0, 0.0, 0.0};
  const host_test::ClassProperty aProperties[] = {
    {.ulID = 0x15901, .strKind = "FLOAT", .strName = "Cannon Health", .strMember = "m_fCannonHealth", .jDefault = 100.0},
    {.ulID = 0x15902, .strKind = "RANGE", .strName = "Cannon Firing Close Range", .strMember = "m_fFiringRangeClose",
     .jDefault = 50.0},
    {.ulID = 0x15903, .strKind = "RANGE", .strName = "Cannon Firing Far Range", .strMember = "m_fFiringRangeFar",
     .jDefault = 150.0},
    {.ulID = 0x15904, .strKind = "FLOAT", .strName = "Cannon Shooting Period", .strMember = "m_fShootingPeriod", .jDefault = 5.0},
    {.ulID = 0x15905, .strKind = "FLOAT", .strMember = "m_fCannonSize", .jDefault = 2.0},
    {.ulID = 0x15906, .strKind = "FLOAT", .strName = "Cannon Max Pitch", .strMember = "m_fMaxPitch", .jDefault = 20.0},
    {.ulID = 0x15907, .strKind = "FLOAT", .strName = "Cannon View Angle", .strMember = "m_fViewAngle", .jDefault = 2.5},
    {.ulID = 0x15908, .strKind = "BOOL", .strName = "Cannon Active", .strMember = "m_bActive", .jDefault = true},
    {.ulID = 0x15914, .strKind = "FLOAT3D", .strMember = "m_vBarrelSpeed", .jDefault = vZero},
    {.ulID = 0x15919, .strKind = "FLOAT", .strMember = "m_fTargetDistance", .jDefault = 0.0},
    {.ulID = 0x1591A, .strKind = "FLOAT", .strMember = "m_fDesiredPitch", .jDefault = 0.0},
    {.ulID = 0x1591B, .strKind = "INDEX", .strMember = "m_fScanDirection", .jDefault = 1},
    {.ulID = 0x1591C, .strKind = "FLOAT3D", .strMember = "m_vMuzzleOffset", .jDefault = vZero},
    {.ulID = 0x1591D, .strKind = "FLOAT3D", .strMember = "m_vTargetPoint", .jDefault = vZero},
    {.ulID = 0x15928, .strKind = "FLOAT3D", .strMember = "m_vBarrelAnglesLast", .jDefault = vZero},
    {.ulID = 0x15929, .strKind = "FLOAT3D", .strMember = "m_vBarrelAngles", .jDefault = vZero},
  };
  const host_test::ComponentRow aComponents[] = {
    {1, 3, "Classes\\EnemyBase.ecl"}, {2, 3, "Classes\\BasicEffect.ecl"}, {3, 3, "Classes\\Projectile.ecl"},
    {4, 3, "Classes\\CannonBall.ecl"},
    {10, 2, "ModelsMP\\Enemies\\CannonStatic\\Turret.mdl"},
    {11, 2, "ModelsMP\\Enemies\\CannonStatic\\Cannon.mdl"},
    {20, 1, "ModelsMP\\Enemies\\CannonStatic\\Turret.tex"},
    {21, 1, "Models\\Weapons\\Cannon\\Body.tex"},
    {30, 2, "ModelsMP\\Enemies\\CannonStatic\\Debris\\Cannon.mdl"},
    {31, 2, "ModelsMP\\Enemies\\CannonStatic\\Debris\\Wheel.mdl"},
    {32, 2, "ModelsMP\\Enemies\\CannonStatic\\Debris\\Wood.mdl"},
    {35, 2, "Models\\Weapons\\Cannon\\Projectile\\CannonBall.mdl"},
    {36, 1, "Models\\Weapons\\Cannon\\Projectile\\IronBall.tex"},
    {50, 4, "ModelsMP\\Enemies\\CannonStatic\\Sounds\\Fire.wav"},
  };
  ExpectTables({.strEditorName = vl::names::CannonStatic, .strClass = "CCannonStatic", .iClassID = 345,
                .strBase = "CEnemyBase", .strThumbnail = "Thumbnails\\CannonStatic.tbn", .aProperties = aProperties,
                .aComponents = aComponents, .aslStates = StatesUpTo(0x01590019),
                .strClassFile = "Classes\\CannonStatic.ecl"});
}
