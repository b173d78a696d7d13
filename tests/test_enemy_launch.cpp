// How an enemy launches projectiles: where a shot starts and which way it faces, the launch event's
// fields, nothing launched without something to aim at, and the ballistic and lead sums, whose answers
// stay numbers whatever the target.
#include "EnemyHarness.h"
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

class EnemyLaunchTest : public EnemyTest {
protected:
  CEnemyBase *m_pen = nullptr;
  void SetUp() override {
    EnemyTest::SetUp();
    RecordProjectiles();
    Ground();
    m_pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0))));
    m_pen->InitAsModel();
    m_pen->SetCollisionFlags(ECF_MODEL);
  }
  static FLOAT3D Forward(const CPlacement3D &pl) {
    FLOAT3D v;
    AnglesToDirectionVector(pl.pl_OrientationAngle, v);
    return v;
  }
  // The launch the stand-in reported: kind, launcher, speed, stretch, target.
  struct Launch {
    int iKind = -1, iBy = -1, iTarget = -1;
    float fSpeed = -1, fStretch = -1;
  };
  Launch LastLaunch(size_t iMark) const {
    Launch l;
    const std::vector<std::string> astr = Lines(iMark, "projectile ");
    if (astr.empty()) return l;
    unsigned uID;
    sscanf(astr.back().c_str(), "projectile %u kind %d by %d speed %f stretch %f target %d", &uID, &l.iKind, &l.iBy, &l.fSpeed,
           &l.fStretch, &l.iTarget);
    return l;
  }
};

// ---- the placements

TEST_F(EnemyLaunchTest, PropelledShotFacesItsTargetFromTheFirePosition) {
  m_pen->SetPlacement(CPlacement3D(FLOAT3D(5, 0, 5), ANGLE3D(90, 0, 0)));
  CPlacement3D pl;
  // One metre up and one ahead in the enemy's own frame (it faces -x).
  m_pen->PreparePropelledProjectile(pl, FLOAT3D(-20, 8, 5), FLOAT3D(0, 1, -1), ANGLE3D(0, 0, 0));
  EXPECT_VEC_NEAR(pl.pl_PositionVector, FLOAT3D(4, 1, 5), 1e-4f);
  const FLOAT3D vWay = FLOAT3D(-20, 8, 5) - FLOAT3D(4, 1, 5);
  EXPECT_VEC_NEAR(Forward(pl), vWay / vWay.Length(), 1e-4f);
  EXPECT_NEAR(pl.pl_OrientationAngle(3), 0.0f, 1e-3f);
  // A pitch offset lifts it above the aim line, a heading offset turns it aside.
  CPlacement3D plUp;
  m_pen->PreparePropelledProjectile(plUp, FLOAT3D(-20, 1, 5), FLOAT3D(0, 1, -1), ANGLE3D(0, 10, 0));
  EXPECT_NEAR(plUp.pl_OrientationAngle(2), 10.0f, 1e-3f);
  CPlacement3D plAside;
  m_pen->PreparePropelledProjectile(plAside, FLOAT3D(-20, 1, 5), FLOAT3D(0, 1, -1), ANGLE3D(15, 0, 0));
  EXPECT_NEAR(plAside.pl_OrientationAngle(1), 90.0f + 15.0f, 1e-3f);
}

TEST_F(EnemyLaunchTest, ThrownShotLeavesLevelTowardItsTargetAtThePitchOfItsOffset) {
  const FLOAT3D aTargets[] = {FLOAT3D(10, 0, -10), FLOAT3D(10, 30, -10), FLOAT3D(10, -30, -10)};
  for (const FLOAT3D &vTarget : aTargets) {
    SCOPED_TRACE(vTarget(2));
    CPlacement3D pl;
    m_pen->PrepareFreeFlyingProjectile(pl, vTarget, FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
    EXPECT_NEAR(pl.pl_OrientationAngle(2), 0.0f, 1e-3f);
    EXPECT_NEAR(pl.pl_OrientationAngle(1), -45.0f, 1e-3f);
    m_pen->PrepareFreeFlyingProjectile(pl, vTarget, FLOAT3D(0, 0, 0), ANGLE3D(0, 45, 0));
    EXPECT_NEAR(pl.pl_OrientationAngle(2), 45.0f, 1e-3f);
    EXPECT_NEAR(pl.pl_OrientationAngle(1), -45.0f, 1e-3f);
  }
}

// A target at the fire position has no way to it: the shot faces the aim frame's ahead and stays a number.
TEST_F(EnemyLaunchTest, TargetAtTheFirePositionStillGivesAPlacement) {
  CPlacement3D pl;
  m_pen->PreparePropelledProjectile(pl, FLOAT3D(0, 1, 0), FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0));
  EXPECT_TRUE(IsFinite(pl.pl_PositionVector));
  EXPECT_TRUE(IsFinite(pl.pl_OrientationAngle));
  EXPECT_VEC_NEAR(Forward(pl), FLOAT3D(0, 0, -1), 1e-4f);
}

// ---- the shots

// At the current enemy's aiming point, with the stretch 1; the other two leave it 0; none sets a speed
// or a target.
TEST_F(EnemyLaunchTest, ShotsFillTheLaunchEventAsTheyShould) {
  CPlayer *ppl = Join(FLOAT3D(0, 0, -20));
  ppl->SetPhysicsFlags(0);
  m_pen->m_penEnemy = ppl;
  FLOAT3D vAim;
  GetEntityInfoPosition(ppl, static_cast<const EntityInfo *>(ppl->GetEntityInfo())->eil_afTargetOffset, vAim);
  const struct {
    const char *strCase;
    std::function<CEntity *()> fnShoot;
    FLOAT3D vAimedAt;
    float fStretch;
  } aCases[] = {
      {"AtTheEnemy", [&] { return m_pen->ShootProjectile(PRT_CATMAN, FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0)); }, vAim, 1.0f},
      {"AtAPoint", [&] { return m_pen->ShootProjectileAt(FLOAT3D(10, 0, -20), PRT_BONEMAN, FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0)); },
       FLOAT3D(10, 0, -20), 0.0f},
      {"AtAPrediction",
       [&] { return m_pen->ShootPredictedProjectile(PRT_DEVIL_GUIDED, FLOAT3D(-10, 0, -20), FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0)); },
       FLOAT3D(-10, 0, -20) + (vAim - Pos(ppl)), 0.0f},
  };
  const int aiKinds[] = {PRT_CATMAN, PRT_BONEMAN, PRT_DEVIL_GUIDED};
  for (size_t i = 0; i < 3; i++) {
    const auto &c = aCases[i];
    SCOPED_TRACE(c.strCase);
    const size_t iMark = Mark();
    CEntity *penShot = c.fnShoot();
    ASSERT_NE(penShot, nullptr);
    EXPECT_STREQ(penShot->GetClass()->dec_strName, "Projectile");
    const Launch l = LastLaunch(iMark);
    EXPECT_EQ(l.iKind, aiKinds[i]);
    EXPECT_EQ(l.iBy, (int)m_pen->en_ulID);
    EXPECT_EQ(l.fSpeed, 0.0f);
    EXPECT_EQ(l.fStretch, c.fStretch);
    EXPECT_EQ(l.iTarget, -1);
    const FLOAT3D vFrom = FLOAT3D(0, 1, 0);
    EXPECT_VEC_NEAR(Pos(penShot), vFrom, 1e-4f);
    EXPECT_VEC_NEAR(Forward(penShot->GetPlacement()), (c.vAimedAt - vFrom) / (c.vAimedAt - vFrom).Length(), 1e-4f);
  }
}

// Nothing to aim at, nothing launched: no current enemy, or one without a body record.
TEST_F(EnemyLaunchTest, NoEnemyOrNoBodyRecordLaunchesNothing) {
  const size_t iCreated = _pRecorder->rec_aeCreated.size();
  EXPECT_EQ(m_pen->ShootProjectile(PRT_CATMAN, FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0)), nullptr);
  EXPECT_EQ(m_pen->ShootPredictedProjectile(PRT_CATMAN, FLOAT3D(0, 0, -10), FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0)), nullptr);
  auto *penBare = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl", CPlacement3D(FLOAT3D(0, 0, -20), ANGLE3D(0, 0, 0))));
  penBare->PropertyValue<BOOL>(penBare->PropertyForName("No body info")) = TRUE;
  m_pen->m_penEnemy = penBare;
  EXPECT_EQ(m_pen->ShootProjectile(PRT_CATMAN, FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0)), nullptr);
  EXPECT_EQ(_pRecorder->rec_aeCreated.size(), iCreated + 1);
  EXPECT_TRUE(Lines(0, "projectile ").empty());
  // A prediction needs the enemy only: it aims at the point itself.
  CEntity *penShot = m_pen->ShootPredictedProjectile(PRT_CATMAN, FLOAT3D(0, 1, -10), FLOAT3D(0, 1, 0), ANGLE3D(0, 0, 0));
  ASSERT_NE(penShot, nullptr);
  EXPECT_VEC_NEAR(Forward(penShot->GetPlacement()), FLOAT3D(0, 0, -1), 1e-4f);
}

// ---- the ballistic sum

// The sum as described, pass for pass, for comparison where it does not settle.
void ReferenceAngular(const FLOAT3D &vS, FLOAT fH0, const FLOAT3D &vT0, const FLOAT3D &vV, FLOAT fPitch, FLOAT fG, FLOAT &fSpeed) {
  const FLOAT fK = std::tan(fPitch * PI / 180.0f);
  FLOAT t = 0, fL = 0;
  FLOAT3D vT = vT0;
  for (INDEX i = 1;; i++) {
    const FLOAT3D vD = vT - vS;
    const FLOAT fH = vD(2);
    fL = FLOAT3D(vD(1), 0, vD(3)).Length();
    const FLOAT t0 = t;
    t = std::sqrt(2.0f) * std::sqrt(std::max(0.0f, (fK * fL + fH0 - fH) / fG));
    vT = vT0 + vV * t;
    if (std::fabs(t - t0) <= 0.05f || i >= 10) break;
  }
  fSpeed = fL / (std::cos(fPitch * PI / 180.0f) * t);
}

struct AngularCase {
  const char *strName;
  friend void PrintTo(const AngularCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT3D vTarget;
  FLOAT3D vSpeed;
  ANGLE aPitch;
  FLOAT fGravity;
  FLOAT fSpeed;     // < 0: as the reference sum gives it
  INDEX iHeading;   // the sign of the turn toward where the target will be
};

class EnemyAngularTest : public EnemyLaunchTest, public ::testing::WithParamInterface<AngularCase> {};

// A resting target at the shooter's height, thrown at 45 degrees: √(L g). A target out of reach at the
// pitch, or no gravity, gave an infinite or no speed at all: the throw takes a tick instead. A pitch
// straight up has no speed across.
TEST_P(EnemyAngularTest, LaunchSpeedAndHeadingToTheTarget) {
  const AngularCase &c = GetParam();
  m_pen->en_fGravityA = c.fGravity;
  FLOAT fSpeed = -1;
  ANGLE aHeading = 99;
  m_pen->CalculateAngularLaunchParams(FLOAT3D(0, 0, 0), 0, c.vTarget, c.vSpeed, c.aPitch, fSpeed, aHeading);
  EXPECT_TRUE(std::isfinite(fSpeed));
  EXPECT_TRUE(std::isfinite(aHeading));
  FLOAT fExpected = c.fSpeed;
  if (fExpected < 0) ReferenceAngular(FLOAT3D(0, 0, 0), 0, c.vTarget, c.vSpeed, c.aPitch, c.fGravity, fExpected);
  EXPECT_NEAR(fSpeed, fExpected, fExpected * 1e-4f + 1e-4f);
  if (c.iHeading == 0) EXPECT_NEAR(aHeading, 0.0f, 1e-4f);
  else EXPECT_GT(aHeading * c.iHeading, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Angulars, EnemyAngularTest,
    ::testing::Values(AngularCase{"RestingAtOneHeight", FLOAT3D(0, 0, -30), FLOAT3D(0, 0, 0), 45, 30, std::sqrt(30.0f * 30.0f), 0},
                      AngularCase{"RestingBelow", FLOAT3D(0, -10, -30), FLOAT3D(0, 0, 0), 30, 30, -1, 0},
                      AngularCase{"MovingLeftTurnsLeft", FLOAT3D(0, 0, -30), FLOAT3D(-4, 0, 0), 45, 30, -1, 1},
                      AngularCase{"MovingRightTurnsRight", FLOAT3D(0, 0, -30), FLOAT3D(4, 0, 0), 45, 30, -1, -1},
                      AngularCase{"RunningAwayTooFastToSettleInTenPasses", FLOAT3D(0, 0, -30), FLOAT3D(0, 0, -1500), 45, 30, -1, 0},
                      AngularCase{"OutOfReachAtThePitchTakesATick", FLOAT3D(0, 40, -20), FLOAT3D(0, 0, 0), 30, 30, 20.0f / (0.8660254f * 0.05f), 0},
                      AngularCase{"NoGravityTakesATick", FLOAT3D(0, 0, -30), FLOAT3D(0, 0, 0), 45, 0, 30.0f / (0.70710677f * 0.05f), 0},
                      AngularCase{"StraightUpHasNoSpeed", FLOAT3D(0, 0, -30), FLOAT3D(0, 0, 0), 90, 30, 0, 0}),
    EnemyCaseName<AngularCase>);

// ---- the lead sum

FLOAT3D ReferencePredicted(const FLOAT3D &vS, const FLOAT3D &vT0, FLOAT fSpeed, const FLOAT3D &vV, FLOAT fLowestY) {
  FLOAT3D vD = vT0 - vS, vP = vT0;
  FLOAT t = 0;
  for (INDEX i = 1;; i++) {
    const FLOAT t0 = t;
    t = vD.Length() / fSpeed;
    vP = vT0 + vV * t + FLOAT3D(0, -1, 0) * (0.5f * t * t);
    vP(2) = std::max(vP(2), fLowestY);
    vD = vP - vS;
    if (std::fabs(t - t0) <= 0.05f || i >= 10) break;
  }
  return vP;
}

struct PredictCase {
  const char *strName;
  friend void PrintTo(const PredictCase &c, std::ostream *os) { *os << c.strName; }
  FLOAT3D vTarget, vSpeed;
  FLOAT fShot, fLowestY;
};

class EnemyPredictTest : public EnemyLaunchTest, public ::testing::WithParamInterface<PredictCase> {};

TEST_P(EnemyPredictTest, PredictedPointLeadsTheTargetAndStaysAboveTheLowest) {
  const PredictCase &c = GetParam();
  const FLOAT3D v = m_pen->CalculatePredictedPosition(FLOAT3D(0, 1, 0), c.vTarget, c.fShot, c.vSpeed, c.fLowestY);
  EXPECT_TRUE(IsFinite(v));
  EXPECT_GE(v(2), c.fLowestY);
  EXPECT_VEC_NEAR(v, ReferencePredicted(FLOAT3D(0, 1, 0), c.vTarget, c.fShot, c.vSpeed, c.fLowestY), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Predicts, EnemyPredictTest,
    ::testing::Values(PredictCase{"Resting", FLOAT3D(0, 0, -50), FLOAT3D(0, 0, 0), 100, -100},
                      PredictCase{"Crossing", FLOAT3D(0, 0, -50), FLOAT3D(10, 0, 0), 100, -100},
                      PredictCase{"HeldAtTheLowest", FLOAT3D(0, 0, -50), FLOAT3D(10, 0, 0), 20, 0},
                      PredictCase{"FasterThanTheShotGivesUpAfterTenPasses", FLOAT3D(0, 0, -50), FLOAT3D(0, 0, -150), 100, -1e9f}),
    EnemyCaseName<PredictCase>);

// A shot without speed never arrives: the target is taken where it stands.
TEST_F(EnemyLaunchTest, ShotWithoutSpeedPredictsTheTargetWhereItIs) {
  const FLOAT3D v = m_pen->CalculatePredictedPosition(FLOAT3D(0, 1, 0), FLOAT3D(5, 0, -50), 0, FLOAT3D(10, 0, 0), -10);
  EXPECT_VEC_NEAR(v, FLOAT3D(5, 0, -50), 1e-6f);
}

}  // namespace
