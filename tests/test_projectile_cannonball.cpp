// The cannon ball: its impact by its speed against what it passes through (health, a player's armour
// counted twice), rolling on or exploding; the iron ball's four blasts at once and the nuke's thirteen
// over two seconds, with the stain and shock wave only by a near wall; under the physics, its rolling box
// that keeps it going past half a second, the bodies it rolls through, and its launcher's grace; and the
// ball as the iron cannon fires it, three times the model's size.
#include "ProjectileHarness.h"
#include "WeaponsHarness.h"
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/Projectiles/CannonBall.h>
#include <cmath>

namespace {

class CannonBallTest : public ProjectileTest {
protected:
  CCannonBall *Ball(const FLOAT3D &vPos, FLOAT fPower, CannonBallType cbt = CBT_IRON, CEntity *penLauncher = nullptr) {
    auto *pcb = static_cast<CCannonBall *>(Create("Classes\\CannonBall.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0))));
    ELaunchCannonBall eLaunch;
    eLaunch.penLauncher = penLauncher;
    eLaunch.cbtType = cbt;
    eLaunch.fLaunchPower = fPower;
    eLaunch.fSize = 3;
    pcb->Initialize(eLaunch);
    return pcb;
  }
  void Floor(const FLOAT3D &vAt) {
    Place("Classes\\TestPhysicsBrush.ecl", vAt, "  box (-20, -1, -20)-(20, 0, 20)\n");
  }
  // The range damages of the ball's blasts to a target, by tick.
  std::vector<INDEX> Blasts(size_t iFrom, const CEntity *pen) const {
    std::vector<INDEX> ai;
    for (const CRecordedDamage &rd : Damage(iFrom, pen)) {
      if (rd.bRange && rd.dmtType == DMT_CANNONBALL_EXPLOSION) ai.push_back(rd.iTick);
    }
    return ai;
  }
};

}  // namespace

// At 70 units a second the impact is 375: it rolls on through a body of 300 and explodes on one of 400;
// a player's armour counts twice; what is not alive (the background flag is not life) takes nothing and
// does not stop it.
TEST_F(CannonBallTest, TheImpactBySpeedAgainstHealthAndArmour) {
  struct Case {
    const char *strName;
    FLOAT fHealth;
    BOOL bAlive;
    BOOL bBackground;
    BOOL bPlayer;
    FLOAT fArmor;
    BOOL bExplodes;
    BOOL bDamaged;
  } const ac[] = {
    {"body of 300", 300, TRUE, FALSE, FALSE, 0, FALSE, TRUE},
    {"body of 400", 400, TRUE, FALSE, FALSE, 0, TRUE, TRUE},
    {"lifeless", 100, FALSE, FALSE, FALSE, 0, FALSE, FALSE},
    {"lifeless background", 100, FALSE, TRUE, FALSE, 0, FALSE, FALSE},
    {"player of 300", 300, TRUE, FALSE, TRUE, 0, FALSE, TRUE},
    {"player of 300 with 50 armour", 300, TRUE, FALSE, TRUE, 50, TRUE, TRUE},
  };
  INDEX iSlot = 0;
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    const FLOAT3D vAt = Apart();
    CEntity *pen = nullptr;
    if (c.bPlayer) {
      CPlayer *ppl = static_cast<CPlayer *>(Join(vAt + FLOAT3D(0, 0, -10), iSlot++, FALSE));
      ppl->SetHealth(c.fHealth);
      ppl->m_fArmor = c.fArmor;
      pen = ppl;
    } else {
      char str[128];
      snprintf(str, sizeof(str), "  \"Health\" = %g\n  \"Alive\" = %s\n", (double)c.fHealth, c.bAlive ? "true" : "false");
      pen = Target(vAt + FLOAT3D(0, 0, -10), str);
      if (c.bBackground) pen->SetFlags(pen->GetFlags() | ENF_BACKGROUND);
    }
    CCannonBall *pcb = Ball(vAt, 70);
    pcb->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, -70);
    EXPECT_FLOAT_EQ(pcb->CalculateDamageToInflict(), 375.0f);
    const size_t iMark = _pRecorder->rec_adDamage.size();
    EXPECT_EQ(pcb->BallTouchExplode(pen), c.bExplodes);
    const std::vector<CRecordedDamage> ard = Damage(iMark, pen);
    ASSERT_EQ(ard.size(), c.bDamaged ? 1u : 0u);
    if (c.bDamaged) {
      EXPECT_EQ(ard[0].dmtType, DMT_CANNONBALL);
      EXPECT_FLOAT_EQ(ard[0].fAmount, 375.0f);
    }
    pcb->Destroy();
  }
}

// An iron ball that comes to rest blasts four times at once: the lit explosion, the stain and the shock
// wave on the floor beside it, and three unlit explosions; 6.25 each near it.
TEST_F(CannonBallTest, AnIronBallBlastsFourTimesAtOnce) {
  const FLOAT3D vAt = Apart();
  Floor(vAt);
  CEntity *penNear = Target(vAt + FLOAT3D(1.5f, 0, 0), "  \"Health\" = 1000\n");
  CCannonBall *pcb = Ball(vAt + FLOAT3D(0, 0.7f, 0), 0);
  const ULONG ulID = pcb->en_ulID;
  const size_t iConsole = ConsoleMark();
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  INDEX ct = 0;
  while (IsInWorld(ulID) && ct++ < 100) m_pwo->RunTick();
  ASSERT_FALSE(IsInWorld(ulID));
  EXPECT_EQ(Types(Effects(iConsole)), (std::vector<INDEX>{BEF_CANNON, BEF_CANNONEXPLOSIONSTAIN, BEF_CANNONSHOCKWAVE,
                                                           BEF_CANNON_NOLIGHT, BEF_CANNON_NOLIGHT, BEF_CANNON_NOLIGHT}));
  const std::vector<INDEX> ai = Blasts(iDamage, penNear);
  ASSERT_EQ(ai.size(), 4u);
  EXPECT_EQ(ai.front(), ai.back());
  FLOAT fTotal = 0;
  for (const CRecordedDamage &rd : Damage(iDamage, penNear)) fTotal += rd.bRange ? rd.fAmount : 0;
  EXPECT_LE(fTotal, 25.0f + 1e-3f);
}

// Told to explode away from every wall, it makes neither stain nor shock wave.
TEST_F(CannonBallTest, NoStainWithoutAWallNear) {
  const FLOAT3D vAt = Apart();
  CCannonBall *pcb = Ball(vAt, 0);
  const ULONG ulID = pcb->en_ulID;
  const size_t iConsole = ConsoleMark();
  m_pwo->RunTick();
  pcb->SendEvent(EForceExplode());
  INDEX ct = 0;
  while (IsInWorld(ulID) && ct++ < 100) m_pwo->RunTick();
  EXPECT_EQ(Types(Effects(iConsole)),
            (std::vector<INDEX>{BEF_CANNON, BEF_CANNON_NOLIGHT, BEF_CANNON_NOLIGHT, BEF_CANNON_NOLIGHT}));
}

// Told to, a nuke ball blasts thirteen times, each after the wait the one before it gives, in whole ticks.
TEST_F(CannonBallTest, ANukeBallBlastsThirteenTimesOverTwoSeconds) {
  const FLOAT3D vAt = Apart();
  Floor(vAt);
  CEntity *penNear = Target(vAt + FLOAT3D(8, 0, 0), "  \"Health\" = 100000\n");
  CCannonBall *pcb = Ball(vAt + FLOAT3D(0, 0.7f, 0), 0, CBT_NUKE);
  const ULONG ulID = pcb->en_ulID;
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  m_pwo->RunTick();
  pcb->SendEvent(EForceExplode());
  INDEX ct = 0;
  while (IsInWorld(ulID) && ct++ < 200) m_pwo->RunTick();
  ASSERT_FALSE(IsInWorld(ulID));
  const std::vector<INDEX> ai = Blasts(iDamage, penNear);
  ASSERT_EQ(ai.size(), 13u);
  const FLOAT afWaits[] = {0.15f, 0.2f, 0.15f, 0.15f, 0.2f, 0.18f, 0.25f, 0.15f, 0.25f, 0.125f, 0.1f, 0.125f};
  for (size_t i = 0; i < 12; i++) {
    EXPECT_EQ(ai[i + 1] - ai[i], (INDEX)std::ceil(afWaits[i] / (FLOAT)CTimer::TickQuantum - 1e-3f)) << i;
  }
}

namespace {

constexpr const char *BALL_MODEL = "Models\\Weapons\\Cannon\\Projectile\\CannonBall.mdl";

class CannonBallRollTest : public CannonBallTest {
protected:
  // A long floor under the ball's way along -z.
  void Runway(const FLOAT3D &vAt) {
    Place("Classes\\TestPhysicsBrush.ecl", vAt, "  box (-20, -1, -200)-(20, 0, 20)\n");
  }
  // Ticks until the ball is gone, at most ctMax; the ticks it took, -1 when it is still there.
  INDEX TicksUntilGone(ULONG ulID, INDEX ctMax) {
    for (INDEX i = 1; i <= ctMax; i++) {
      m_pwo->RunTick();
      if (!IsInWorld(ulID)) return i;
    }
    return -1;
  }
};

}  // namespace

// The ball leaves on its small box and rolls on its larger one from the next tick: it rolls on well past
// the half second that a ball still on its first box is given. A model with one box keeps the ball on it,
// and that ball explodes in the first tick past the half second after its box change was due.
TEST_F(CannonBallRollTest, ItRollsOnPastHalfASecondOnItsRollingBox) {
  ASSERT_EQ(_pAssets->ObtainModel_t(CTFileName(BALL_MODEL))->md_aBoxes.size(), 2u);
  const FLOAT3D vAt = Apart();
  Runway(vAt);
  CCannonBall *pcb = Ball(vAt + FLOAT3D(0, 0.7f, 0), 60);
  const ULONG ulID = pcb->en_ulID;
  EXPECT_EQ(TicksUntilGone(ulID, 30), -1) << "rolling 1.5 s after launch";
  EXPECT_EQ(pcb->GetCollisionBoxIndex(), 1);
  EXPECT_LT(pcb->GetPlacement().pl_PositionVector(3), vAt(3) - 40.0f) << "it rolled";

  CModelData md = *_pAssets->ObtainModel_t(CTFileName(BALL_MODEL));
  md.md_aBoxes.resize(1);
  _pAssets->RegisterModel(CTFileName(BALL_MODEL), md);
  const FLOAT3D vAt2 = Apart();
  Runway(vAt2);
  CCannonBall *pcbOneBox = Ball(vAt2 + FLOAT3D(0, 0.7f, 0), 60);
  // Asked for at launch + 0.0001 s, so the half second runs out in the 11th tick.
  EXPECT_EQ(TicksUntilGone(pcbOneBox->en_ulID, 30), (INDEX)(0.5 / CTimer::TickQuantum) + 1);
}

// Under the engine's physics a ball rolls through a body whose health its impact beats, hurting it once
// and rolling on beyond it, and explodes on a body its impact does not beat.
TEST_F(CannonBallRollTest, ItRollsThroughTheBodiesItsImpactBeats) {
  struct Case {
    const char *strName;
    FLOAT fHealth;
    BOOL bExplodes;
  } const ac[] = {{"body of 300", 300, FALSE}, {"body of 2000", 2000, TRUE}};
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    const FLOAT3D vAt = Apart();
    Runway(vAt);
    char str[64];
    snprintf(str, sizeof(str), "  \"Health\" = %g\n", (double)c.fHealth);
    CEntity *penBody = Target(vAt + FLOAT3D(0, 0, -20), str);
    const size_t iMark = _pRecorder->rec_adDamage.size();
    CCannonBall *pcb = Ball(vAt + FLOAT3D(0, 0.7f, 0), 100);
    const ULONG ulID = pcb->en_ulID;
    const INDEX ctGone = TicksUntilGone(ulID, 20);
    std::vector<CRecordedDamage> ard;
    for (const CRecordedDamage &rd : Damage(iMark, penBody)) {
      if (!rd.bRange) ard.push_back(rd);
    }
    ASSERT_EQ(ard.size(), 1u);
    EXPECT_EQ(ard[0].dmtType, DMT_CANNONBALL);
    EXPECT_GT(ard[0].fAmount, 300.0f);
    EXPECT_LT(ard[0].fAmount, 2000.0f);
    if (c.bExplodes) {
      EXPECT_GE(ctGone, 0);
    } else {
      ASSERT_EQ(ctGone, -1);
      EXPECT_LT(pcb->GetPlacement().pl_PositionVector(3), vAt(3) - 25.0f) << "beyond the body";
    }
  }
}

// Passing through its launcher means nothing to the ball for 0.1 s after the launch; after that the
// launcher is hurt as anyone else. Another body is hurt at once.
TEST_F(CannonBallTest, ItIgnoresItsLauncherForATenthOfASecond) {
  const FLOAT3D vAt = Apart();
  CEntity *penLauncher = Target(vAt + FLOAT3D(10, 0, 0));
  CEntity *penOther = Target(vAt + FLOAT3D(-10, 0, 0));
  CCannonBall *pcb = Ball(vAt, 20, CBT_IRON, penLauncher);
  ASSERT_EQ(pcb->m_penLauncher.ep_pen, penLauncher);
  auto Pass = [&](CEntity *pen) {
    EPass ePass;
    ePass.penOther = pen;
    ePass.bThisMoved = TRUE;
    const size_t iMark = _pRecorder->rec_adDamage.size();
    pcb->SendEvent(ePass);
    m_pwo->RunTick();
    return Damage(iMark, pen).size();
  };
  m_pwo->RunTick();
  ASSERT_LT(_pTimer->CurrentTick(), pcb->m_tmLauncherIgnoreTime);
  EXPECT_EQ(Pass(penLauncher), 0u) << "within the grace";
  EXPECT_EQ(Pass(penOther), 1u);
  while (!(_pTimer->CurrentTick() > pcb->m_tmLauncherIgnoreTime)) m_pwo->RunTick();
  EXPECT_EQ(Pass(penLauncher), 1u) << "past the grace";
}

namespace {

class CannonBallFiredTest : public WeaponsTest {};

}  // namespace

// The iron cannon fires its ball at three times the model's size: the model is stretched so, and so is each
// of its boxes, the one it leaves on and the one it rolls on.
TEST_F(CannonBallFiredTest, TheCannonsBallIsThreeTimesTheModelsSize) {
  Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Ground\"\n  box (-200, -1, -200)-(200, 0, 200)\nend\n");
  JoinArmed();
  Ticks(10);
  Arm({WEAPON_IRONCANNON});
  ASSERT_GE(TicksUntilIdle(), 0);
  const size_t iMark = _pRecorder->rec_aeCreated.size();
  Tick(Act(FLOAT3D(0, 0, 0), BUTTON_FIRE));
  CCannonBall *pcb = nullptr;
  for (INDEX i = 0; i < 10 && pcb == nullptr; i++) {
    Tick();
    for (size_t j = iMark; j < _pRecorder->rec_aeCreated.size(); j++) {
      if (_pRecorder->rec_aeCreated[j].strClass == CTString("CCannonBall")) {
        pcb = dynamic_cast<CCannonBall *>(m_pwo->EntityFromID((ULONG)_pRecorder->rec_aeCreated[j].slID));
      }
    }
  }
  ASSERT_NE(pcb, nullptr);
  const CModelObject *pmo = pcb->GetModelObject();
  ASSERT_NE(pmo, nullptr);
  EXPECT_VEC_NEAR(pmo->mo_Stretch, FLOAT3D(3, 3, 3), 1e-6f);
  const CModelData *pmd = pmo->GetData();
  ASSERT_NE(pmd, nullptr);
  ASSERT_FALSE(pmd->md_aBoxes.empty());
  for (INDEX iBox = 0; iBox < (INDEX)pmd->md_aBoxes.size(); iBox++) {
    SCOPED_TRACE(iBox);
    const FLOATaabbox3D &boxModel = pmd->md_aBoxes[(size_t)iBox].mcb_box;
    FLOATaabbox3D box;
    ASSERT_TRUE(pcb->GetOwnCollisionBox(box, iBox));
    EXPECT_VEC_NEAR(box.minvect, boxModel.minvect * 3.0f, 1e-5f);
    EXPECT_VEC_NEAR(box.maxvect, boxModel.maxvect * 3.0f, 1e-5f);
  }
}
