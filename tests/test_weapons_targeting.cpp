// What the player aims at: the aim ray and what it finds (players, enemies, switches, doors, message
// holders), snooping, the prediction of targets, the crosshair over the aim point with its size, colour,
// texture and texts, and the sniper's zoom steps.
#include "WeaponsHarness.h"
#include <Engine/Assets/Registry.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Logic/MessageHolder.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Movers/Switch.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <cmath>
#include <ostream>

namespace {

class WeaponsTargetingTest : public WeaponsTest {
protected:
  CDrawPort m_dp{640, 480};

  void SetUp() override {
    WeaponsTest::SetUp();
    Level(Floor());
    JoinArmed();
  }
  // Where the aim ray starts and where it goes: the knife's fire source, from the eyes.
  CPlacement3D AimFrom() {
    CPlacement3D pl;
    m_ppw->CalcWeaponPosition(FLOAT3D(0, 0, 0), pl, FALSE);
    return pl;
  }
  // An entity whose box (1 m each way about its feet, 2 m high) faces the aim fDistance ahead.
  CEntity *Ahead(const char *strClass, FLOAT fDistance, BOOL bStart = TRUE) {
    const FLOAT3D vFrom = AimFrom().pl_PositionVector;
    CEntity *pen = Create(strClass, CPlacement3D(FLOAT3D(0, 0, vFrom(3) - fDistance - 0.5f), ANGLE3D(0, 0, 0)));
    if (bStart) pen->Initialize(EVoid());
    return pen;
  }
  CPlayer *OtherPlayer(const FLOAT3D &vPos = FLOAT3D(0, 0, -10)) { return Join(vPos, 1, FALSE, "Bob"); }
  void SetCrosshair(INDEX iCrosshair) { m_ppl->GetSettings()->ps_iCrossHairType = (SBYTE)(iCrosshair - 1); }
  // One frame of the crosshair seen from the player's eyes; the draws it made.
  std::vector<CRecordedCall> Frame(CPerspectiveProjection3D pr = CPerspectiveProjection3D()) {
    CPlacement3D plView = m_ppl->en_plViewpoint;
    plView.RelativeToAbsolute(m_ppl->GetPlacement());
    _pRecorder->rec_acDraws.clear();
    m_ppw->RenderCrosshair(pr, &m_dp, plView);
    return _pRecorder->rec_acDraws;
  }
  static std::vector<CRecordedCall> Calls(const std::vector<CRecordedCall> &ac, const char *strCall) {
    std::vector<CRecordedCall> acOut;
    for (const CRecordedCall &c : ac) {
      if (c.strCall == CTString(strCall)) acOut.push_back(c);
    }
    return acOut;
  }
  FLOAT Now() const { return (FLOAT)_pTimer->CurrentTick(); }
};

// ---- the aim ray

TEST_F(WeaponsTargetingTest, AimingAtNothingPutsTheTargetPointFiftyUnitsAlongTheView) {
  Tick();
  const CPlacement3D plFrom = AimFrom();
  EXPECT_EQ(m_ppw->m_penTargetedEntity, nullptr);
  EXPECT_VEC_NEAR(m_ppw->m_vTargetHitPoint, plFrom.pl_PositionVector + FLOAT3D(0, 0, -50), 1e-3f);
  EXPECT_EQ(m_ppw->m_tmSnoopStartTime, 0.0f) << "no live player in the ray";

  // At the centre, white and opaque, at its size for 100 units: half of 16 pixels at a ratio of 0.5.
  const auto ac = Calls(Frame(), "AddTexture");
  ASSERT_EQ(ac.size(), 1u);
  EXPECT_EQ(ac[0].afArgs, (std::vector<FLOAT>{312, 232, 328, 248}));
  EXPECT_EQ(ac[0].ulColor, 0xFFFFFFFFu);
  EXPECT_EQ(ac[0].strText, CTString("Textures\\Interface\\Crosshairs\\Crosshair1.tex"));
}

TEST_F(WeaponsTargetingTest, TheRayRecordsWhatItMetAndWhereLastTickAimed) {
  CPlayer *pplBob = OtherPlayer();
  Tick();
  EXPECT_EQ(m_ppw->m_penTargetedEntity, pplBob);
  const FLOAT3D vFrom = AimFrom().pl_PositionVector;
  EXPECT_NEAR(m_ppw->m_fTargetDistance, vFrom(3) - (-10 + 0.4f), 1e-3f) << "up to the front of the body's box";
  EXPECT_NEAR(m_ppw->m_vTargetHitPoint(3), -9.6f, 1e-3f);
  const FLOAT3D vFirst = m_ppw->m_vTargetHitPoint;
  pplBob->Teleport(CPlacement3D(FLOAT3D(30, 0, 0), ANGLE3D(0, 0, 0)), FALSE);
  Tick();
  EXPECT_EQ(m_ppw->m_penTargetedEntity, nullptr);
  EXPECT_VEC_NEAR(m_ppw->m_vTargetHitPointLast, vFirst, 1e-4f);
}

struct HealthCase {
  const char *strName;
  friend void PrintTo(const HealthCase &c, std::ostream *os) { *os << c.strName; }
  BOOL bEnemy;
  FLOAT fHealth, fMaxHealth;
  FLOAT fRatio;
  COLOR colCrosshair;  // RGB with the opacity
};
class TargetHealthTest : public WeaponsTargetingTest, public ::testing::WithParamInterface<HealthCase> {};

// The health over its maximum colours the crosshair: red below a quarter, yellow below 60 %, green from
// it on. A maximum of 0 or less gives no ratio at all rather than a NaN, and leaves the crosshair white.
TEST_P(TargetHealthTest, ColoursTheCrosshairByTheTargetsHealth) {
  const HealthCase &hc = GetParam();
  CLiveEntity *pen;
  if (hc.bEnemy) {
    pen = static_cast<CLiveEntity *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(FLOAT3D(0, 0, -10), ANGLE3D(0, 0, 0))));
    pen->Initialize();
    static_cast<CEnemyBase *>(pen)->m_fMaxHealth = hc.fMaxHealth;
  } else {
    CPlayer *ppl = OtherPlayer();
    ppl->m_fMaxHealth = hc.fMaxHealth;
    pen = ppl;
  }
  pen->SetHealth(hc.fHealth);
  Tick();
  ASSERT_EQ(m_ppw->m_penTargetedEntity, pen);
  EXPECT_EQ(m_ppw->m_fTargetHealthRatio, hc.fRatio);
  const auto ac = Calls(Frame(), "AddTexture");
  ASSERT_EQ(ac.size(), 1u);
  EXPECT_EQ(ac[0].ulColor, hc.colCrosshair);
}
INSTANTIATE_TEST_SUITE_P(
    Targets, TargetHealthTest,
    ::testing::Values(HealthCase{"PlayerAt20", FALSE, 20, 100, 0.2f, 0xFF0000FF},
                      HealthCase{"PlayerAt50", FALSE, 50, 100, 0.5f, 0xFFFF00FF},
                      HealthCase{"PlayerAt60", FALSE, 60, 100, 0.6f, 0x00FF00FF},
                      HealthCase{"EnemyAt20", TRUE, 20, 100, 0.2f, 0xFF0000FF},
                      HealthCase{"EnemyAt50", TRUE, 50, 100, 0.5f, 0xFFFF00FF},
                      HealthCase{"EnemyAt60", TRUE, 60, 100, 0.6f, 0x00FF00FF},
                      HealthCase{"PlayerWithoutMaximum", FALSE, 50, 0, 0.0f, 0xFFFFFFFF},
                      HealthCase{"EnemyWithANegativeMaximum", TRUE, 50, -5, 0.0f, 0xFFFFFFFF}),
    [](const ::testing::TestParamInfo<HealthCase> &info) { return std::string(info.param.strName); });

TEST_F(WeaponsTargetingTest, ColouringOffLeavesTheCrosshairWhite) {
  OtherPlayer()->SetHealth(10);
  _wmPlayerWeapons.hud_bCrosshairColoring = 0;
  Tick();
  EXPECT_EQ(Calls(Frame(), "AddTexture").at(0).ulColor, 0xFFFFFFFFu);
}

// A player aimed at is named for a second and a half; a game of mode 1 shows the mana with the name.
TEST_F(WeaponsTargetingTest, AnotherPlayerIsNamedWithItsManaInGameModeOne) {
  CPlayer *pplBob = OtherPlayer();
  Tick();
  EXPECT_EQ(m_ppw->m_strTargetText, CTString("Bob"));
  EXPECT_FLOAT_EQ(m_ppw->m_tmTargetTextUntil, Now() + 1.5f);
  Session(SP_GAME_MODE, 1);
  // The mana as it stands when the ray is cast (it grows with the ticks of this mode).
  pplBob->m_iMana = 42;
  m_ppw->UpdateTargetingInfo();
  EXPECT_EQ(m_ppw->m_strTargetText, CTString("Bob (42)"));

  _wmPlayerWeapons.hud_bShowPlayerName = 0;
  const FLOAT tmUntil = m_ppw->m_tmTargetTextUntil;
  Tick();
  EXPECT_EQ(m_ppw->m_tmTargetTextUntil, tmUntil) << "the name is kept but not shown again";
}

struct UseCase {
  const char *strName;
  friend void PrintTo(const UseCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fDistance;
  BOOL bUseable;
  const char *strMessage;
  const char *strText;  // nullptr: no text
};
class SwitchTextTest : public WeaponsTargetingTest, public ::testing::WithParamInterface<UseCase> {};

// A usable switch in reach offers its message, or "Use", for half a second.
TEST_P(SwitchTextTest, ASwitchInReachOffersItsUse) {
  const UseCase &uc = GetParam();
  // A lever whose post reaches the eyes, half a metre deep.
  auto *penSwitch = static_cast<CSwitch *>(Ahead("Classes\\Switch.ecl", uc.fDistance, FALSE));
  penSwitch->m_fnModel = CTFileName("Models\\Props\\Lever\\Lever.mdl");
  penSwitch->Initialize(EVoid());
  penSwitch->m_bUseable = uc.bUseable;
  penSwitch->m_strMessage = uc.strMessage;
  Tick();
  ASSERT_EQ(m_ppw->m_penTargetedEntity, penSwitch);
  EXPECT_NEAR(m_ppw->m_fTargetDistance, uc.fDistance, 1e-3f);
  if (uc.strText == nullptr) {
    EXPECT_LT(m_ppw->m_tmTargetTextUntil, Now());
  } else {
    EXPECT_EQ(m_ppw->m_strTargetText, CTString(uc.strText));
    EXPECT_FLOAT_EQ(m_ppw->m_tmTargetTextUntil, Now() + 0.5f);
  }
}
INSTANTIATE_TEST_SUITE_P(Switches, SwitchTextTest,
                         ::testing::Values(UseCase{"JustInside", 1.95f, TRUE, "", "Use"},
                                           UseCase{"JustOutside", 2.05f, TRUE, "", nullptr},
                                           UseCase{"WithAMessage", 1.0f, TRUE, "Pull the lever", "Pull the lever"},
                                           UseCase{"NotUsable", 1.0f, FALSE, "", nullptr}),
                         [](const ::testing::TestParamInfo<UseCase> &info) { return std::string(info.param.strName); });

TEST_F(WeaponsTargetingTest, ADoorOffersTheUseOfItsSwitch) {
  auto *penSwitch = static_cast<CSwitch *>(Create("Classes\\Switch.ecl", CPlacement3D(FLOAT3D(20, 0, 20), ANGLE3D(0, 0, 0))));
  penSwitch->Initialize(EVoid());
  // A door of level geometry, a metre ahead.
  const FLOAT fFront = AimFrom().pl_PositionVector(3) - 1.0f;
  Level(CTString::Format("entity \"Classes\\MovingBrush.ecl\"\n  \"Name\" = \"Door\"\n  box (-2, 0, %g)-(2, 3, %g)\nend\n",
                         (double)(fFront - 0.2f), (double)fFront).c_str());
  auto *penDoor = static_cast<CMovingBrush *>(Named("Door"));
  Tick();
  ASSERT_EQ(m_ppw->m_penTargetedEntity, penDoor);
  EXPECT_LT(m_ppw->m_tmTargetTextUntil, Now()) << "a door without a switch offers nothing";
  penDoor->m_penSwitch = penSwitch;
  Tick();
  EXPECT_EQ(m_ppw->m_strTargetText, CTString("Use"));
  EXPECT_FLOAT_EQ(m_ppw->m_tmTargetTextUntil, Now() + 0.5f);
}

struct HolderCase {
  const char *strName;
  friend void PrintTo(const HolderCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT fDistance;
  BOOL bActive;
  BOOL bHeld;  // the player has the message already
  BOOL bAnalyze;
};
class HolderTextTest : public WeaponsTargetingTest, public ::testing::WithParamInterface<HolderCase> {};

// A message holder is seen in the editor only, yet the aim finds it: an active one within its distance
// offers "Analyze" for a message the player does not have yet.
TEST_P(HolderTextTest, AnActiveHolderWithinItsDistanceOffersAnalyze) {
  const HolderCase &hc = GetParam();
  auto *penHolder = static_cast<CMessageHolder *>(Ahead("Classes\\MessageHolder.ecl", hc.fDistance));
  penHolder->m_fnmMessage = CTFileName("Texts\\Messages\\Welcome.txt");
  penHolder->m_fDistance = 4.0f;
  penHolder->m_bActive = hc.bActive;
  if (hc.bHeld) m_ppl->ReceiveComputerMessage(penHolder->m_fnmMessage, 0);
  Tick();
  ASSERT_EQ(m_ppw->m_penTargetedEntity, penHolder);
  if (hc.bAnalyze) {
    EXPECT_EQ(m_ppw->m_strTargetText, CTString("Analyze"));
    EXPECT_FLOAT_EQ(m_ppw->m_tmTargetTextUntil, Now() + 0.5f);
  } else {
    EXPECT_LT(m_ppw->m_tmTargetTextUntil, Now());
  }
}
INSTANTIATE_TEST_SUITE_P(Holders, HolderTextTest,
                         ::testing::Values(HolderCase{"WithinItsDistance", 3.9f, TRUE, FALSE, TRUE},
                                           HolderCase{"BeyondItsDistance", 4.1f, TRUE, FALSE, FALSE},
                                           HolderCase{"Inactive", 1.0f, FALSE, FALSE, FALSE},
                                           HolderCase{"MessageHeldAlready", 1.0f, TRUE, TRUE, FALSE}),
                         [](const ::testing::TestParamInfo<HolderCase> &info) { return std::string(info.param.strName); });

// ---- snooping

// A player aimed at from the first tick on is not snooped while the start value (-99) holds; a tick
// that aims at no live player sets it to 0, and from then on a second and more of aiming confirms it.
TEST_F(WeaponsTargetingTest, SnoopingWaitsForATickWithNoLivePlayerInTheRay) {
  CPlayer *pplBob = OtherPlayer();
  Ticks(40);
  EXPECT_EQ(m_ppw->m_tmSnoopStartTime, -99.0f);
  EXPECT_EQ(m_ppw->m_tmSnoopTime, -99.0f);
  EXPECT_EQ(m_ppw->m_penSnoopedPlayer, nullptr);

  pplBob->Teleport(CPlacement3D(FLOAT3D(30, 0, 0), ANGLE3D(0, 0, 0)), FALSE);
  Tick();
  EXPECT_EQ(m_ppw->m_tmSnoopStartTime, 0.0f);
  pplBob->Teleport(CPlacement3D(FLOAT3D(0, 0, -10), ANGLE3D(0, 0, 0)), FALSE);
  Tick();
  const FLOAT tmStart = Now();
  EXPECT_EQ(m_ppw->m_tmSnoopStartTime, tmStart);
  EXPECT_EQ(m_ppw->m_penSnoopedPlayer, pplBob);
  // Confirmed once more than the delay (1 s) has passed.
  Ticks(20);
  EXPECT_EQ(m_ppw->m_tmSnoopTime, -99.0f);
  Tick();
  EXPECT_EQ(m_ppw->m_tmSnoopTime, Now());
  EXPECT_EQ(m_ppw->m_tmSnoopStartTime, tmStart) << "aiming on keeps its start";
}

TEST_F(WeaponsTargetingTest, HoldingFireNeverConfirmsSnooping) {
  CPlayer *pplBob = OtherPlayer(FLOAT3D(30, 0, 0));
  Tick();
  pplBob->Teleport(CPlacement3D(FLOAT3D(0, 0, -10), ANGLE3D(0, 0, 0)), FALSE);
  m_ppw->m_bFireHeld = TRUE;
  Ticks(60);
  EXPECT_EQ(m_ppw->m_tmSnoopStartTime, 0.0f);
  EXPECT_EQ(m_ppw->m_tmSnoopTime, -99.0f);
}

// ---- prediction of what is aimed at

struct PredictionCase {
  const char *strName;
  friend void PrintTo(const PredictionCase &c, std::ostream *os) { *os << c.strName; }
  BOOL bEnemy;
  BOOL bCooperative;
  BOOL bMeLocal, bTargetLocal;
  BOOL bPredictable;
  FLOAT fTargetAhead;  // how far the target's prediction reaches past now; -1: untouched
  FLOAT fMeAhead;
};
class TargetPredictionTest : public WeaponsTargetingTest, public ::testing::WithParamInterface<PredictionCase> {};

TEST_P(TargetPredictionTest, ShortensThePredictionOfWhatIsAimedAt) {
  const PredictionCase &pc = GetParam();
  cli_tmPredictAlly = 0.25f;
  cli_tmPredictFoe = 0.5f;
  cli_tmPredictEnemy = 0.75f;
  Session(SP_COOPERATIVE, pc.bCooperative);
  _pNetwork->SetPlayerLocal(0, pc.bMeLocal);
  CEntity *penTarget;
  TIME *ptmTarget;
  if (pc.bEnemy) {
    auto *penEnemy = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(FLOAT3D(5, 0, 5), ANGLE3D(0, 0, 0))));
    penEnemy->Initialize();
    ptmTarget = &penEnemy->m_tmPredictionTime;
    penTarget = penEnemy;
  } else {
    CPlayer *pplBob = OtherPlayer();
    _pNetwork->SetPlayerLocal(1, pc.bTargetLocal);
    ptmTarget = &pplBob->m_tmPredictionTime;
    penTarget = pplBob;
  }
  Tick();
  // A player makes itself predictable each tick unless it is local: the case decides after that.
  penTarget->SetPredictable(pc.bPredictable);
  *ptmTarget = -1;
  m_ppl->m_tmPredictionTime = -1;
  m_ppw->CheckTargetPrediction(penTarget);
  EXPECT_EQ(*ptmTarget, pc.fTargetAhead < 0 ? -1 : _pTimer->CurrentTick() + pc.fTargetAhead);
  EXPECT_EQ(m_ppl->m_tmPredictionTime, pc.fMeAhead < 0 ? -1 : _pTimer->CurrentTick() + pc.fMeAhead);
  cli_tmPredictAlly = cli_tmPredictFoe = cli_tmPredictEnemy = 10.0f;
}
INSTANTIATE_TEST_SUITE_P(
    Targets, TargetPredictionTest,
    ::testing::Values(PredictionCase{"AllyOfALocalPlayer", FALSE, TRUE, TRUE, FALSE, TRUE, 0.25f, -1},
                      PredictionCase{"AllyOfARemotePlayer", FALSE, TRUE, FALSE, TRUE, TRUE, -1, -1},
                      PredictionCase{"FoeOfALocalPlayer", FALSE, FALSE, TRUE, FALSE, TRUE, 0.5f, -1},
                      PredictionCase{"LocalFoeOfARemotePlayer", FALSE, FALSE, FALSE, TRUE, TRUE, -1, 0.5f},
                      PredictionCase{"NotPredictable", FALSE, FALSE, TRUE, FALSE, FALSE, -1, -1},
                      PredictionCase{"EnemyOfALocalPlayer", TRUE, TRUE, TRUE, FALSE, TRUE, 0.75f, -1},
                      PredictionCase{"EnemyOfARemotePlayer", TRUE, TRUE, FALSE, FALSE, TRUE, -1, -1}),
    [](const ::testing::TestParamInfo<PredictionCase> &info) { return std::string(info.param.strName); });

// A prediction copy of the weapons aiming at a prediction copy acts on what the copies predict: the real
// enemy's prediction is shortened, the copy's is left alone.
TEST_F(WeaponsTargetingTest, APredictionCopyActsOnWhatItsTargetPredicts) {
  cli_tmPredictEnemy = 0.75f;
  _pNetwork->SetPlayerLocal(0, TRUE);
  auto *penEnemy = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(FLOAT3D(5, 0, 5), ANGLE3D(0, 0, 0))));
  penEnemy->Initialize();
  Tick();
  auto Pair = [this](CEntity &enPredicted) {
    CEntity *penPredictor = m_pwo->CopyEntityInWorld(enPredicted, enPredicted.GetPlacement());
    penPredictor->SetFlags((penPredictor->GetFlags() & ~ENF_PREDICTED) | ENF_PREDICTOR);
    enPredicted.SetFlags(enPredicted.GetFlags() | ENF_PREDICTED);
    penPredictor->SetPredictionPair(&enPredicted);
    enPredicted.SetPredictionPair(penPredictor);
    return penPredictor;
  };
  auto *penEnemyCopy = static_cast<CEnemyBase *>(Pair(*penEnemy));
  auto *ppwCopy = static_cast<CPlayerWeapons *>(Pair(*m_ppw));
  penEnemyCopy->SetPredictable(TRUE);
  penEnemy->m_tmPredictionTime = penEnemyCopy->m_tmPredictionTime = -1;
  ppwCopy->CheckTargetPrediction(penEnemyCopy);
  EXPECT_EQ(penEnemy->m_tmPredictionTime, _pTimer->CurrentTick() + 0.75f);
  EXPECT_EQ(penEnemyCopy->m_tmPredictionTime, -1);
  cli_tmPredictAlly = cli_tmPredictFoe = cli_tmPredictEnemy = 10.0f;
}

// ---- the crosshair

TEST_F(WeaponsTargetingTest, TheCrosshairShrinksWithDistanceToItsRatio) {
  struct SizeCase {
    FLOAT fDistance;
    FLOAT fHalf;  // on a 640-pixel screen at scale 1 and ratio 0.5
  };
  const SizeCase asc[] = {{0.5f, 16}, {1, 16}, {50.5f, 12}, {100, 8}, {400, 8}};
  OtherPlayer();
  Tick();
  for (const SizeCase &sc : asc) {
    SCOPED_TRACE(sc.fDistance);
    m_ppw->m_fTargetDistance = sc.fDistance;
    _wmPlayerWeapons.hud_bCrosshairFixed = 1;
    const auto ac = Calls(Frame(), "AddTexture");
    ASSERT_EQ(ac.size(), 1u);
    EXPECT_FLOAT_EQ(ac[0].afArgs[2] - ac[0].afArgs[0], 2 * sc.fHalf);
    EXPECT_FLOAT_EQ(ac[0].afArgs[0], 320 - sc.fHalf) << "fixed at the centre";
  }
}

// Where the aim point lies on the screen: a point straight ahead of the eyes is the centre; one up and to
// the right of it lands up and to the right, y counted from the bottom and drawn from the top.
TEST_F(WeaponsTargetingTest, TheCrosshairSitsOverTheAimPoint) {
  OtherPlayer();
  Tick();
  CPlacement3D plView = m_ppl->en_plViewpoint;
  plView.RelativeToAbsolute(m_ppl->GetPlacement());
  // 45 degrees right and 10 up from the eyes: the right edge of a 90-degree view, 32 pixels up.
  m_ppw->m_vTargetHitPoint = plView.pl_PositionVector + FLOAT3D(10, 1, -10);
  const auto ac = Calls(Frame(), "AddTexture");
  ASSERT_EQ(ac.size(), 1u);
  const FLOAT fHalf = (ac[0].afArgs[2] - ac[0].afArgs[0]) / 2;
  EXPECT_NEAR(ac[0].afArgs[0] + fHalf, 640, 1.0f);
  EXPECT_NEAR(ac[0].afArgs[1] + fHalf, 240 - 32, 1.0f);

  m_ppl->m_iViewMode = PVT_3RDPERSONVIEW;
  const auto acOutside = Calls(Frame(), "AddTexture");
  EXPECT_FLOAT_EQ(acOutside.at(0).afArgs[0] + fHalf, 320) << "seen from outside it stays at the centre";
}

// An aim point that a save may give and no view reaches puts the crosshair off the screen, on the side the
// point lies; one that is no number puts it at the centre.
TEST_F(WeaponsTargetingTest, AnAimPointBeyondAnyViewKeepsTheCrosshairWithinWhatAPixelHolds) {
  OtherPlayer();
  Tick();
  ASSERT_NE(m_ppw->m_penTargetedEntity, nullptr);
  CPlacement3D plView = m_ppl->en_plViewpoint;
  plView.RelativeToAbsolute(m_ppl->GetPlacement());
  struct Case {
    FLOAT3D vAlong;  // from the eyes
    FLOAT fLeft, fRight, fTop, fBottom;  // where the crosshair's centre may be
  };
  const Case acase[] = {
      {.vAlong = FLOAT3D(3e38f, 0, -1), .fLeft = 640, .fRight = 1280, .fTop = 0, .fBottom = 480},
      {.vAlong = FLOAT3D(-3e38f, 3e38f, -1), .fLeft = -640, .fRight = 0, .fTop = -480, .fBottom = 0},
      {.vAlong = FLOAT3D(0, -3e38f, -1), .fLeft = 0, .fRight = 640, .fTop = 480, .fBottom = 960},
      {.vAlong = FLOAT3D(NAN, 0, -1), .fLeft = 320, .fRight = 320, .fTop = 240, .fBottom = 240},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(::testing::Message() << c.vAlong(1) << " " << c.vAlong(2));
    m_ppw->m_vTargetHitPoint = plView.pl_PositionVector + c.vAlong;
    const auto ac = Calls(Frame(), "AddTexture");
    ASSERT_EQ(ac.size(), 1u);
    const FLOAT fHalf = (ac[0].afArgs[2] - ac[0].afArgs[0]) / 2;
    EXPECT_GE(ac[0].afArgs[0] + fHalf, c.fLeft - 1);
    EXPECT_LE(ac[0].afArgs[0] + fHalf, c.fRight + 1);
    EXPECT_GE(ac[0].afArgs[1] + fHalf, c.fTop - 1);
    EXPECT_LE(ac[0].afArgs[1] + fHalf, c.fBottom + 1);
  }
}

// The settings are kept in their ranges and written back, the console shows what was drawn with.
TEST_F(WeaponsTargetingTest, SettingsOutOfRangeAreClampedWhenReadBack) {
  _pShell->Execute("hud_fCrosshairScale=5; hud_fCrosshairRatio=0.01; hud_fCrosshairOpacity=-3;");
  Frame();
  EXPECT_FLOAT_EQ(_pShell->GetFLOAT("hud_fCrosshairScale"), 2.0f);
  EXPECT_FLOAT_EQ(_pShell->GetFLOAT("hud_fCrosshairRatio"), 0.1f);
  EXPECT_FLOAT_EQ(_pShell->GetFLOAT("hud_fCrosshairOpacity"), 0.1f);
  const auto ac = Calls(Frame(), "AddTexture");
  ASSERT_EQ(ac.size(), 1u);
  EXPECT_EQ(ac[0].ulColor & 0xFF, 26u) << "a tenth of 255, rounded";
}

// The text under the crosshair fades out over its last half second, with the crosshair's opacity.
TEST_F(WeaponsTargetingTest, TheTargetTextFadesOverItsLastHalfSecond) {
  struct FadeCase {
    FLOAT fLeft;
    INDEX iAlpha;  // -1: not drawn
  };
  const FadeCase afc[] = {{1.0f, 255}, {0.5f, 255}, {0.25f, 127}, {0.0f, -1}};
  Tick();
  m_ppw->m_strTargetText = "Use";
  for (const FadeCase &fc : afc) {
    SCOPED_TRACE(fc.fLeft);
    m_ppw->m_tmTargetTextUntil = Now() + fc.fLeft;
    const auto ac = Calls(Frame(), "PutTextC");
    if (fc.iAlpha < 0) {
      EXPECT_TRUE(ac.empty());
      continue;
    }
    ASSERT_EQ(ac.size(), 1u);
    EXPECT_EQ(ac[0].strText, CTString("Use"));
    EXPECT_EQ(ac[0].ulColor, 0x00FF0000u | (ULONG)fc.iAlpha);
    EXPECT_EQ(ac[0].afArgs, (std::vector<FLOAT>{320, 360, 1, 1}));
  }
}

TEST_F(WeaponsTargetingTest, CoordinatesOfTheAimPointAreShownWhenAsked) {
  Tick();
  _wmPlayerWeapons.hud_bShowCoords = 1;
  m_ppw->m_vTargetHitPoint = FLOAT3D(12.4f, -3.6f, 99999.0f);
  auto ac = Calls(Frame(), "PutTextC");
  ASSERT_EQ(ac.size(), 1u);
  EXPECT_EQ(ac[0].strText, CTString("12,-4,99999"));
  EXPECT_EQ(ac[0].ulColor, 0xFFFFFFFFu);
  EXPECT_EQ(ac[0].afArgs, (std::vector<FLOAT>{320, 48, 1, 1}));
  m_ppw->m_vTargetHitPoint = FLOAT3D(0, 100000.0f, 0);
  EXPECT_TRUE(Calls(Frame(), "PutTextC").empty()) << "a point that far is nowhere";
}

// Without a crosshair (the settings' byte -1 or less) the texts and coordinates are still drawn.
TEST_F(WeaponsTargetingTest, NoCrosshairStillDrawsTheTexts) {
  Tick();
  _wmPlayerWeapons.hud_bShowCoords = 1;
  m_ppw->m_strTargetText = "Use";
  m_ppw->m_tmTargetTextUntil = Now() + 1;
  for (INDEX iCrosshair : {0, -5}) {
    SetCrosshair(iCrosshair);
    const auto ac = Frame();
    EXPECT_TRUE(Calls(ac, "AddTexture").empty());
    EXPECT_EQ(Calls(ac, "PutTextC").size(), 2u);
  }
  EXPECT_EQ(_wmPlayerWeapons.wm_iCrosshairLoaded, 0);
}

// A texture that does not load is said on the console once and draws no crosshair, in that frame and
// every later one with the same number, while the texts still are; another number loads again.
TEST_F(WeaponsTargetingTest, ACrosshairThatFailsToLoadIsNotDrawnUntilTheNumberChanges) {
  _pAssets->MarkMissing(CTFileName("Textures\\Interface\\Crosshairs\\Crosshair3.tex"));
  Tick();
  m_ppw->m_strTargetText = "Use";
  m_ppw->m_tmTargetTextUntil = Now() + 1;
  EXPECT_EQ(Calls(Frame(), "AddTexture").size(), 1u) << "crosshair 1 loads";

  SetCrosshair(3);
  for (INDEX iFrame = 0; iFrame < 3; iFrame++) {
    SCOPED_TRACE(iFrame);
    const size_t iMark = Mark();
    const auto ac = Frame();
    EXPECT_TRUE(Calls(ac, "AddTexture").empty()) << "neither the empty nor the previous texture";
    EXPECT_EQ(Calls(ac, "PutTextC").size(), 1u);
    EXPECT_EQ(Lines(iMark, "Cannot load").size(), iFrame == 0 ? 1u : 0u) << "tried once";
  }
  SetCrosshair(4);
  auto ac = Calls(Frame(), "AddTexture");
  ASSERT_EQ(ac.size(), 1u);
  EXPECT_EQ(ac[0].strText, CTString("Textures\\Interface\\Crosshairs\\Crosshair4.tex"));
  SetCrosshair(3);
  const size_t iMark = Mark();
  EXPECT_TRUE(Calls(Frame(), "AddTexture").empty());
  EXPECT_EQ(Lines(iMark, "Cannot load").size(), 1u) << "a changed number is tried again";
}

// ---- the sniper's zoom steps

TEST_F(WeaponsTargetingTest, TheSniperZoomsInAndOutByItsSteps) {
  struct ZoomCase {
    FLOAT fFOV;
    INDEX iDirection;
    FLOAT fFOVAfter;
    BOOL bChanged, bZoomed;
  };
  const ZoomCase azc[] = {
      {90, 1, 53.1f, TRUE, TRUE},      {53.1f, 1, 28, TRUE, TRUE},  {28, 1, 14.2f, TRUE, TRUE},
      {14.2f, 1, 14.2f, FALSE, TRUE},  {14.2f, 0, 28, TRUE, TRUE},  {28, -1, 53.1f, TRUE, TRUE},
      {53.1f, 0, 90, TRUE, FALSE},     {90, 0, 90, FALSE, FALSE},   {40, 1, 28, TRUE, TRUE},
      {40, 0, 53.1f, TRUE, TRUE},      {10, 1, 10, FALSE, TRUE},
  };
  for (const ZoomCase &zc : azc) {
    SCOPED_TRACE(::testing::Message() << zc.fFOV << " by " << zc.iDirection);
    m_ppw->m_fSniperFOV = zc.fFOV;
    m_ppw->m_fSniperFOVLast = 1;
    BOOL bChanged = 2;
    EXPECT_EQ(m_ppw->SniperZoomDiscrete(zc.iDirection, bChanged), zc.bZoomed);
    EXPECT_EQ(bChanged, zc.bChanged);
    EXPECT_EQ(m_ppw->m_fSniperFOV, zc.fFOVAfter);
    EXPECT_EQ(m_ppw->m_fSniperFOVLast, zc.bChanged ? zc.fFOVAfter : 1.0f) << "a step is drawn without interpolation";
    EXPECT_EQ(m_ppw->m_bSniperZoomed, zc.bZoomed);
  }
}

}  // namespace
