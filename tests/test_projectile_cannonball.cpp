// The cannon ball: its impact by its speed against what it passes through (health, a player's armour
// counted twice), rolling on or exploding; the iron ball's four blasts at once and the nuke's thirteen
// over two seconds, with the stain and shock wave only by a near wall.
#include "ProjectileHarness.h"
#include <Vorlund/Player/Player.h>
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
