// The final boss's five weapon attacks as the fight enters them: each one's motions and aims around a
// volley of no shots, the view cone that ends a volley, an attack that loses its enemy to a command,
// the breath's fan, the laser's lead, the pauses by power, the electricity ray's end, burn and sparks;
// the aims that the attacks call: the hold on the enemy, the turn of a weapon and its way back; a save
// in the middle of the ray.
#include "DevilHarness.h"
#include <Vorlund/Common/EntityInfo.h>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using D = CDevil;
constexpr TIME tmTick = CTimer::TickQuantum;
const std::string strSounds = "Models\\Enemies\\Devil\\Sounds\\";

class DevilAttackTest : public DevilTest {
protected:
  void SetUp() override {
    DevilTest::SetUp();
    Ground();
    RecordProjectiles();
  }
  // A boss with both sets of weapons on, with the volley's count and pause: hidden in its wait for the
  // trigger, where the end of what it is made to do starts nothing more; or shown in its main loop, which
  // takes the commands and goes on fighting after.
  D *ArmedDevil(INDEX ctShots, FLOAT fPauseStretcher = 1, BOOL bInLoop = FALSE) {
    D *pen = Devil(bInLoop);
    Ticks(2);
    EXPECT_EQ(TopState(pen), bInLoop ? D::stMainLoop : D::stWaitForTrigger);
    pen->AttachLowerWeapons();
    pen->AttachUpperWeapons();
    pen->m_iToFireProjectiles = ctShots;
    pen->m_fPauseStretcher = fPauseStretcher;
    return pen;
  }
  // A player that the boss is after, held where it is put.
  CPlayer *Target(D *pen, const FLOAT3D &vPos) {
    CPlayer *ppl = Join(vPos);
    ppl->SetPhysicsFlags(0);
    pen->m_penEnemy = ppl;
    return ppl;
  }
  static void Place(CEntity *pen, const FLOAT3D &vPos) { pen->SetPlacement(CPlacement3D(vPos, ANGLE3D(0, 0, 0))); }
  // A procedure of the boss entered as the fight enters it, above what runs.
  void Enter(D *pen, SLONG slProcedure) {
    CWorld::Step step(m_pwo.get());
    pen->Call(slProcedure, TRUE, EVoid());
  }
  // Whether some level runs an aim or an attack.
  static BOOL Attacks(D *pen) {
    for (const CStateStackEntry &sse : pen->en_stslStateStack) {
      if (sse.sse_slState >= D::stHoldLockOnEnemy && sse.sse_slState <= D::stFireBreathAttack + 14) return TRUE;
    }
    return FALSE;
  }
  // Ticks while the attack runs, at most ct, with what each tick asks after it; the ticks it ran, or -1.
  INDEX PlayAttack(D *pen, INDEX ct, const std::function<void()> &fnEachTick = {}) {
    for (INDEX i = 1; i <= ct; i++) {
      Tick();
      if (fnEachTick) fnEachTick();
      if (!Attacks(pen)) return i;
    }
    return -1;
  }
  static INDEX Count(const std::vector<std::string> &astr, const std::string &str) {
    return (INDEX)std::count(astr.begin(), astr.end(), str);
  }
  static const ANGLE3D &WeaponAngles(D *pen, INDEX iWeapon) {
    return pen->GetModelObject()->GetAttachmentModel(iWeapon)->amo_plRelative.pl_OrientationAngle;
  }
  static FLOAT3D TargetPoint(CEntity *pen) {
    FLOAT3D v;
    const auto *pei = static_cast<const EntityInfo *>(pen->GetEntityInfo());
    GetEntityInfoPosition(pen, pei != nullptr ? pei->eil_afTargetOffset : nullptr, v);
    return v;
  }
  // The damage the boss dealt directly from a mark on.
  std::vector<CRecordedDamage> DirectDamageBy(size_t iFrom, const CEntity *pen) const {
    std::vector<CRecordedDamage> ad;
    const auto &adAll = _pRecorder->rec_adDamage;
    for (size_t i = iFrom; i < adAll.size(); i++) {
      if (!adAll[i].bRange && adAll[i].slInflictor == (SLONG)pen->en_ulID) ad.push_back(adAll[i]);
    }
    return ad;
  }
  // The ticks the boss made entities in, from a mark on: of the ray, its sparks.
  std::vector<INDEX> SparksBy(size_t iFrom, const CEntity *pen) const {
    std::vector<INDEX> ai;
    const auto &ae = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < ae.size(); i++) {
      if (ae[i].slBy == (SLONG)pen->en_ulID) ai.push_back(ae[i].iTick);
    }
    return ai;
  }
  // Ahead of the boss, off to its left; and behind it.
  static inline const FLOAT3D vAhead = FLOAT3D(40, 0, -200);
  static inline const FLOAT3D vBehind = FLOAT3D(0, 0, 200);
};

// ---- the five attacks

struct AttackCase {
  const char *strName;
  SLONG slAttack;
  INDEX iWeapon;                // the attachment it aims, -1 for the mouth
  // After the pose it starts in: raise, grab and the closing one. The breath's start gives way to the
  // breath as soon as it has begun, within the tick the attack starts in.
  std::vector<INDEX> aiAnims;
  BOOL bAimsFirst;              // turns its weapon before the volley
  const char *strShot;          // the sound of each shot
  INDEX ctShotsPerCount;
  BOOL bFrustum;                // the enemy must stay in front
  INDEX ctShotsAfterLeaving;    // of three, when the enemy goes behind at the first
  BOOL bLight = FALSE;          // its light fires while it does
};
const AttackCase aacAttacks[] = {
  {.strName = "Laser", .slAttack = D::stLaserAttack, .iWeapon = D::WEAPON_LASER,
   .aiAnims = {D::ANIM_RAISE_LOWER_WEAPON, D::ANIM_AIM_LOWER_WEAPON}, .bAimsFirst = TRUE, .strShot = "Laser.wav",
   .ctShotsPerCount = 10, .bFrustum = TRUE, .ctShotsAfterLeaving = 2, .bLight = TRUE},
  {.strName = "Rockets", .slAttack = D::stRocketAttack, .iWeapon = D::WEAPON_ROCKETLAUNCHER,
   .aiAnims = {D::ANIM_RAISE_UPPER_WEAPON, D::ANIM_AIM_UPPER_WEAPON}, .bAimsFirst = TRUE, .strShot = "RocketLauncher.wav",
   .ctShotsPerCount = 1, .bFrustum = TRUE, .ctShotsAfterLeaving = 2, .bLight = TRUE},
  {.strName = "LavaBombs", .slAttack = D::stLavaBombAttack, .iWeapon = D::WEAPON_PROJECTILEGUN,
   .aiAnims = {D::ANIM_RAISE_LOWER_WEAPON, D::ANIM_AIM_LOWER_WEAPON, D::ANIM_LOWER_LAVABOMB_GUN}, .bAimsFirst = TRUE,
   .strShot = "LavaBomb.wav", .ctShotsPerCount = 1, .bFrustum = TRUE, .ctShotsAfterLeaving = 1},
  {.strName = "Electricity", .slAttack = D::stElectricityAttack, .iWeapon = D::WEAPON_ELECTRICITYGUN,
   .aiAnims = {D::ANIM_RAISE_UPPER_WEAPON, D::ANIM_AIM_UPPER_WEAPON, D::ANIM_LOWER_ELECTRICITY_GUN}, .bAimsFirst = FALSE,
   .strShot = "Ghostbuster.wav", .ctShotsPerCount = 1, .bFrustum = TRUE, .ctShotsAfterLeaving = 1},
  {.strName = "FireBreath", .slAttack = D::stFireBreathAttack, .iWeapon = -1,
   .aiAnims = {D::ANIM_BREATH, D::ANIM_BREATH_END}, .bAimsFirst = FALSE,
   .strShot = "BreathProjectile.wav", .ctShotsPerCount = 1, .bFrustum = FALSE, .ctShotsAfterLeaving = 3},
};
void PrintTo(const AttackCase &ac, std::ostream *pos) { *pos << ac.strName; }
class DevilAttack : public DevilAttackTest, public ::testing::WithParamInterface<AttackCase> {
protected:
  // The shots of this attack that sounded from a mark on.
  INDEX Shots(size_t iSounds, D *pen) const { return Count(Sounds(iSounds, pen), strSounds + GetParam().strShot); }
  BOOL Rests(D *pen) const {
    const INDEX iWeapon = GetParam().iWeapon;
    if (iWeapon < 0) return TRUE;
    const ANGLE3D &a = WeaponAngles(pen, iWeapon);
    return std::fabs(a(1)) < 1e-3f && std::fabs(a(2)) < 1e-3f;
  }
};

// A volley of no shots (at the power that does not attack) still raises and grabs, aims, closes and,
// for the breath, sounds its start and end; the weapon ends at rest.
TEST_P(DevilAttack, AVolleyOfNoShotsStillPlaysItsMotions) {
  const AttackCase &ac = GetParam();
  D *pen = ArmedDevil(0);
  Target(pen, vAhead);
  const size_t iSounds = SoundMark();
  const size_t iConsole = ConsoleMark();
  const INDEX iPose = pen->GetModelObject()->GetAnim();
  std::vector<INDEX> aiAnims = {iPose};
  ANGLE aTurned = 0;
  BOOL bLit = FALSE;
  Enter(pen, ac.slAttack);
  const INDEX ctTicks = PlayAttack(pen, 200, [&] {
    bLit |= pen->m_aoLightAnimation.GetAnim() == D::LIGHT_ANIM_FIRE;
    if (pen->GetModelObject()->GetAnim() != aiAnims.back()) aiAnims.push_back(pen->GetModelObject()->GetAnim());
    if (ac.iWeapon >= 0) aTurned = std::max(aTurned, std::fabs(WeaponAngles(pen, ac.iWeapon)(1)));
  });
  ASSERT_GT(ctTicks, 0);
  std::vector<INDEX> aiExpected = {iPose};
  aiExpected.insert(aiExpected.end(), ac.aiAnims.begin(), ac.aiAnims.end());
  EXPECT_EQ(aiAnims, aiExpected);
  if (ac.bAimsFirst) EXPECT_GT(aTurned, 1.0f);
  else EXPECT_EQ(aTurned, 0.0f);
  EXPECT_TRUE(Rests(pen));
  EXPECT_EQ(bLit, ac.bLight);
  EXPECT_EQ(pen->m_aoLightAnimation.GetAnim(), D::LIGHT_ANIM_REST);
  EXPECT_EQ(pen->m_iFiredProjectiles, 0);
  EXPECT_EQ(Shots(iSounds, pen), 0);
  EXPECT_TRUE(Lines("projectile ", iConsole).empty());
  if (ac.iWeapon < 0) {
    EXPECT_EQ(Sounds(iSounds, pen), (std::vector<std::string>{strSounds + "AttackBreathStart.wav",
                                                               strSounds + "AttackBreath.wav",
                                                               strSounds + "AttackBreathEnd.wav"}));
    EXPECT_FALSE(pen->m_soRight.IsPlaying());
  } else {
    EXPECT_TRUE(Sounds(iSounds, pen).empty());
  }
}

// An enemy that leaves the view cone at the first shot ends the volley at the shot after which the cone
// is tested next: the laser and the rockets test it as they fire, so their next shot is the last; the
// lava bomb and the ray test it after their wait. The breath has no such test and fires the whole volley.
TEST_P(DevilAttack, AnEnemyBehindAfterTheFirstShotEndsTheVolley) {
  const AttackCase &ac = GetParam();
  D *pen = ArmedDevil(3);
  CPlayer *ppl = Target(pen, vAhead);
  const size_t iSounds = SoundMark();
  Enter(pen, ac.slAttack);
  ASSERT_GT(PlayAttack(pen, 400, [&] {
    if (Shots(iSounds, pen) == 1) Place(ppl, vBehind);
  }), 0);
  EXPECT_EQ(Shots(iSounds, pen), ac.ctShotsAfterLeaving);
  EXPECT_EQ(pen->m_iFiredProjectiles, ac.bFrustum ? 10000 : 3);
  EXPECT_TRUE(Rests(pen));
}

// "Stop attacking" clears the enemy in the middle of the volley: no other shot comes, the ray goes off,
// the weapon goes back and the attack ends as it ends after its last shot.
TEST_P(DevilAttack, LosingTheEnemyToACommandEndsTheVolley) {
  const AttackCase &ac = GetParam();
  D *pen = ArmedDevil(3, 1, TRUE);
  Target(pen, vAhead);
  const size_t iSounds = SoundMark();
  Enter(pen, ac.slAttack);
  INDEX iSent = -1;
  BOOL bRayAfter = FALSE;  // the ray burned on after the tick that followed the command
  ASSERT_GT(PlayAttack(pen, 400, [&] {
    if (iSent >= 0 && _pTimer->tm_iTick > iSent + 1) bRayAfter |= pen->m_bRenderElectricity;
    if (iSent < 0 && Shots(iSounds, pen) == 1) {
      Command(pen, DCT_STOP_ATTACKING);
      iSent = _pTimer->tm_iTick;
    }
  }), 0);
  ASSERT_GE(iSent, 0);
  EXPECT_FALSE(bRayAfter);
  EXPECT_EQ(pen->m_penEnemy, nullptr);
  EXPECT_EQ(Shots(iSounds, pen), 1);
  EXPECT_FALSE(pen->m_bRenderElectricity);
  EXPECT_TRUE(Rests(pen));
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), ac.aiAnims.back());
}
INSTANTIATE_TEST_SUITE_P(Attacks, DevilAttack, ::testing::ValuesIn(aacAttacks), EnemyCaseName<AttackCase>);

// ---- the breath and the laser

// The breath's four shots fan out from the mouth: heading 10, 5, -5, -10 and pitch 0, -10, -17.32, -20
// off the line to the enemy, which stands level with the mouth straight ahead.
TEST_F(DevilAttackTest, TheBreathFansItsFourShots) {
  D *pen = ArmedDevil(4);
  const FLOAT3D vMouth = FLOAT3D(0.035866f, 1.4f, -0.792264f) * D::STRETCH;
  CPlayer *ppl = Target(pen, FLOAT3D(vMouth(1), 0, -200));
  Place(ppl, FLOAT3D(vMouth(1), vMouth(2) - TargetPoint(ppl)(2), -200));
  const size_t iConsole = ConsoleMark();
  Enter(pen, D::stFireBreathAttack);
  ASSERT_GT(PlayAttack(pen, 400), 0);
  std::vector<ANGLE3D> aShots;
  for (const std::string &str : Lines("projectile ", iConsole)) {
    unsigned uID = 0;
    int iKind = 0;
    if (std::sscanf(str.c_str(), "projectile %u kind %d", &uID, &iKind) != 2) continue;
    EXPECT_EQ(iKind, 57);
    CEntity *penShot = m_pwo->EntityFromID(uID);
    ASSERT_NE(penShot, nullptr);
    EXPECT_LT((penShot->GetPlacement().pl_PositionVector - vMouth).Length(), 1e-2f);
    aShots.push_back(penShot->GetPlacement().pl_OrientationAngle);
  }
  const ANGLE3D aExpected[] = {ANGLE3D(10, 0, 0), ANGLE3D(5, -10, 0), ANGLE3D(-5, -17.3205f, 0), ANGLE3D(-10, -20, 0)};
  ASSERT_EQ(aShots.size(), std::size(aExpected));
  for (size_t i = 0; i < aShots.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(aShots[i](1), aExpected[i](1), 1e-2f);
    EXPECT_NEAR(aShots[i](2), aExpected[i](2), 1e-2f);
  }
  // The particles ran from the mouth toward below the enemy's feet until the volley's end.
  EXPECT_LT((pen->m_vFireBreathSource - vMouth).Length(), 1e-2f);
  EXPECT_LT((pen->m_vFireBreathTarget - (ppl->GetPlacement().pl_PositionVector - FLOAT3D(0, 20, 0))).Length(), 1e-2f);
  EXPECT_LT(pen->m_tmFireBreathStop, _pTimer->CurrentTick());
  EXPECT_GT(pen->m_tmFireBreathStop, pen->m_tmFireBreathStart);
}

// The laser's first shot aims almost where a moving enemy stands; every second shot leads it fully. The
// lead shows in where each shot is launched to pass the enemy's way.
TEST_F(DevilAttackTest, TheLaserLeadsAMovingEnemyOnEverySecondShot) {
  D *pen = ArmedDevil(1);
  CPlayer *ppl = Join(FLOAT3D(0, 0, -200));
  pen->m_penEnemy = ppl;
  size_t iConsole = ConsoleMark();
  std::vector<FLOAT> afLead, afFull;  // along the way it goes, at each shot; and its way meanwhile
  Enter(pen, D::stLaserAttack);
  for (INDEX i = 0; i < 400 && Attacks(pen); i++) {
    Tick(Act(FLOAT3D(10, 0, 0)));
    const FLOAT3D vAt = ppl->GetPlacement().pl_PositionVector;
    for (const std::string &str : Lines("projectile ", iConsole)) {
      unsigned uID = 0;
      if (std::sscanf(str.c_str(), "projectile %u", &uID) != 1) continue;
      const CPlacement3D pl = m_pwo->EntityFromID(uID)->GetPlacement();
      FLOATmatrix3D m;
      MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
      const FLOAT3D vDir = m * FLOAT3D(0, 0, -1);
      const FLOAT fAlong = (vAt(3) - pl.pl_PositionVector(3)) / vDir(3);
      afLead.push_back(pl.pl_PositionVector(1) + vDir(1) * fAlong - vAt(1));
      afFull.push_back(ppl->en_vCurrentTranslationAbsolute(1) * fAlong / 100);
    }
    iConsole = ConsoleMark();
  }
  ASSERT_EQ(afLead.size(), 10u);
  for (size_t i = 0; i < afLead.size(); i++) {
    SCOPED_TRACE(i);
    ASSERT_GT(afFull[i], 5.0f);
    if (i & 1) EXPECT_NEAR(afLead[i], afFull[i], afFull[i] * 0.1f);
    else EXPECT_LT(std::fabs(afLead[i]), afFull[i] * 0.2f);
  }
}

// ---- the pauses by power

struct PauseCase {
  const char *strName;
  SLONG slAttack;
  const char *strShot;
  FLOAT fPauseStretcher;
  FLOAT tmPause;
  INDEX ctTicksBetween;  // from one shot to the next: the lock's tick and the pause
};
void PrintTo(const PauseCase &pc, std::ostream *pos) { *pos << pc.strName; }
class DevilAttackPause : public DevilAttackTest, public ::testing::WithParamInterface<PauseCase> {};

// The laser pauses a tenth of a second stretched by the power, the rockets half a second and three
// tenths stretched; the lock on the enemy takes a tick before each pause.
TEST_P(DevilAttackPause, ThePauseBetweenShotsFollowsThePower) {
  const PauseCase &pc = GetParam();
  D *pen = ArmedDevil(2, pc.fPauseStretcher);
  Target(pen, vAhead);
  const size_t iSounds = SoundMark();
  std::vector<INDEX> aiShots;
  Enter(pen, pc.slAttack);
  ASSERT_GT(PlayAttack(pen, 400, [&] {
    if (Count(Sounds(iSounds, pen), strSounds + pc.strShot) > (INDEX)aiShots.size()) aiShots.push_back(_pTimer->tm_iTick);
  }), 0);
  ASSERT_GE(aiShots.size(), 2u);
  EXPECT_NEAR(pen->m_tmLastPause, pc.tmPause, 1e-5f);
  EXPECT_EQ(aiShots[1] - aiShots[0], pc.ctTicksBetween);
}
INSTANTIATE_TEST_SUITE_P(
    Powers, DevilAttackPause,
    ::testing::Values(
        PauseCase{.strName = "LaserLow", .slAttack = D::stLaserAttack, .strShot = "Laser.wav", .fPauseStretcher = 1, .tmPause = 0.1f, .ctTicksBetween = 3},
        PauseCase{.strName = "LaserMedium", .slAttack = D::stLaserAttack, .strShot = "Laser.wav", .fPauseStretcher = 0.5f, .tmPause = 0.05f, .ctTicksBetween = 2},
        PauseCase{.strName = "LaserFull", .slAttack = D::stLaserAttack, .strShot = "Laser.wav", .fPauseStretcher = 0.1f, .tmPause = 0.01f, .ctTicksBetween = 2},
        PauseCase{.strName = "RocketsLow", .slAttack = D::stRocketAttack, .strShot = "RocketLauncher.wav", .fPauseStretcher = 1, .tmPause = 0.8f, .ctTicksBetween = 17},
        PauseCase{.strName = "RocketsMedium", .slAttack = D::stRocketAttack, .strShot = "RocketLauncher.wav", .fPauseStretcher = 0.5f, .tmPause = 0.65f, .ctTicksBetween = 14},
        PauseCase{.strName = "RocketsFull", .slAttack = D::stRocketAttack, .strShot = "RocketLauncher.wav", .fPauseStretcher = 0.1f, .tmPause = 0.53f, .ctTicksBetween = 12}),
    EnemyCaseName<PauseCase>);

// ---- the electricity ray

class DevilRayTest : public DevilAttackTest {
protected:
  // An electricity attack of one burst at a player ahead, run until the ray is on.
  D *RayOn(CPlayer *&ppl) {
    D *pen = ArmedDevil(1);
    ppl = Target(pen, FLOAT3D(0, 0, -100));
    Enter(pen, D::stElectricityAttack);
    EXPECT_GT(TicksUntil([&] { return pen->m_bRenderElectricity == TRUE; }, 200), 0);
    return pen;
  }
};

// Killed while its ray burns, the boss switches the ray off at once and goes into its death: the attack
// ends where it stood, no later burn.
TEST_F(DevilRayTest, ADeathWhileTheRayBurnsSwitchesItOffAndDies) {
  D *pen = ArmedDevil(3, 1, TRUE);
  CPlayer *ppl = Target(pen, FLOAT3D(0, 0, -100));
  pen->m_dsDevilState = DS_PYRAMID_FIGHT;
  Enter(pen, D::stElectricityAttack);
  ASSERT_GT(TicksUntil([&] { return pen->m_bRenderElectricity == TRUE; }, 200), 0);
  const size_t iSounds = SoundMark();
  Damage(pen, ppl, pen->GetHealth() + 1);
  const size_t iDamage = DamageMark();
  Ticks(2);
  EXPECT_FALSE(pen->m_bRenderElectricity);
  EXPECT_FALSE(Attacks(pen));
  const SLONG slTop = TopState(pen);
  EXPECT_TRUE(slTop >= D::stDeath && slTop <= D::stDeath + 8) << std::hex << slTop;
  EXPECT_TRUE(DirectDamageBy(iDamage, pen).empty());
  EXPECT_EQ(Count(Sounds(iSounds, pen), strSounds + "Death.wav"), 1);
}

// The end starts at the enemy's point and crawls after it at 10 units a second; within a unit of it,
// it stays put.
TEST_F(DevilRayTest, TheRaysEndCrawlsAfterTheEnemy) {
  CPlayer *ppl = nullptr;
  D *pen = RayOn(ppl);
  EXPECT_LT((pen->m_vElectricityTarget - TargetPoint(ppl)).Length(), 1e-3f);
  const FLOAT3D vSource = pen->m_vElectricitySource;
  Place(ppl, ppl->GetPlacement().pl_PositionVector + FLOAT3D(20, 0, 0));
  for (INDEX i = 0; i < 3; i++) {
    const FLOAT3D vBefore = pen->m_vElectricityTarget;
    Tick();
    const FLOAT3D vStep = pen->m_vElectricityTarget - vBefore;
    EXPECT_NEAR(vStep.Length(), 10 * tmTick, 1e-3f);
    EXPECT_NEAR(vStep(1), 10 * tmTick, 1e-3f);
  }
  Place(ppl, ppl->GetPlacement().pl_PositionVector + (pen->m_vElectricityTarget - TargetPoint(ppl)) +
                 FLOAT3D(0, 0, 0.8f));
  const FLOAT3D vNear = pen->m_vElectricityTarget;
  Tick();
  EXPECT_EQ(pen->m_vElectricityTarget, vNear);
  EXPECT_EQ(pen->m_vElectricitySource, vSource);
}

// The ray burns 100 a second (type 4) into what it meets first: a body between the muzzle and the
// enemy takes it all; without one the enemy does.
TEST_F(DevilRayTest, TheRayBurnsWhatItMeetsFirst) {
  CPlayer *ppl = nullptr;
  D *pen = RayOn(ppl);
  size_t iDamage = DamageMark();
  Ticks(3);
  std::vector<CRecordedDamage> ad = DirectDamageBy(iDamage, pen);
  ASSERT_EQ(ad.size(), 3u);
  for (const CRecordedDamage &d : ad) {
    EXPECT_EQ(d.slTarget, (SLONG)ppl->en_ulID);
    EXPECT_EQ(d.dmtType, 4);
    EXPECT_NEAR(d.fAmount, 100 * tmTick, 1e-4f);
  }

  const FLOAT3D vBetween = pen->m_vElectricitySource + (pen->m_vElectricityTarget - pen->m_vElectricitySource) * 0.7f;
  CEnemyBase *penBox = Enemy(vBetween - FLOAT3D(0, 1, 0));
  penBox->SetPhysicsFlags(0);
  iDamage = DamageMark();
  Ticks(3);
  ad = DirectDamageBy(iDamage, pen);
  ASSERT_EQ(ad.size(), 3u);
  for (const CRecordedDamage &d : ad) {
    EXPECT_EQ(d.slTarget, (SLONG)penBox->en_ulID);
    EXPECT_EQ(d.dmtType, 4);
    EXPECT_NEAR(d.fAmount, 100 * tmTick, 1e-4f);
  }
}

// The first sparks come in the ray's first tick, at its end; the next every 0.125 to 0.25 s after.
TEST_F(DevilRayTest, SparksComeAtOnceThenEveryEighthToQuarterSecond) {
  D *pen = ArmedDevil(1);
  Target(pen, FLOAT3D(0, 0, -100));
  const size_t iCreated = _pRecorder->rec_aeCreated.size();
  const size_t iConsole = ConsoleMark();
  Enter(pen, D::stElectricityAttack);
  INDEX iOn = -1;
  FLOAT3D vEnd;
  ASSERT_GT(PlayAttack(pen, 400, [&] {
    if (iOn < 0 && pen->m_bRenderElectricity) {
      iOn = _pTimer->tm_iTick;
      vEnd = pen->m_vElectricityTarget;
    }
  }), 0);
  const std::vector<INDEX> aiSparks = SparksBy(iCreated, pen);
  ASSERT_GE(aiSparks.size(), 3u);
  EXPECT_EQ(aiSparks[0], iOn);
  for (size_t i = 1; i < aiSparks.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_GE(aiSparks[i] - aiSparks[i - 1], 3);
    EXPECT_LE(aiSparks[i] - aiSparks[i - 1], 5);
  }
  const std::vector<std::string> astrSparks = Lines("effector ", iConsole);
  ASSERT_EQ(astrSparks.size(), aiSparks.size());
  char strFirst[160];
  std::snprintf(strFirst, sizeof(strFirst), "effector 3 at %g %g %g blow 0 2 0 to 0 1 0 life 6 size 0.025 count 0\n",
                vEnd(1), vEnd(2), vEnd(3));
  EXPECT_EQ(astrSparks[0], strFirst);
}

// Saved while the ray burns, the boss loads burning and plays on as it would have: the same end, the
// same burns and sparks, the same return.
TEST_F(DevilRayTest, ASaveInTheRayLoadsAndPlaysOnAlike) {
  D *pen = ArmedDevil(2);
  CEnemyBase *penTarget = Enemy(FLOAT3D(10, 0, -100));
  penTarget->SetPhysicsFlags(0);
  pen->m_penEnemy = penTarget;
  Enter(pen, D::stElectricityAttack);
  ASSERT_GT(TicksUntil([&] { return pen->m_bRenderElectricity == TRUE; }, 200), 0);
  Ticks(4);
  const ULONG ulID = pen->en_ulID;
  CTMemoryStream strm = Save();
  struct Trace {
    std::vector<FLOAT3D> avEnd;
    std::vector<FLOAT> afDamage;
    size_t ctSparks;
    INDEX ctTicks;
    bool operator==(const Trace &) const = default;
  };
  const auto PlayOn = [&] {
    D *penNow = static_cast<D *>(m_pwo->EntityFromID(ulID));
    Trace tr;
    const size_t iDamage = DamageMark();
    const size_t iCreated = _pRecorder->rec_aeCreated.size();
    tr.ctTicks = PlayAttack(penNow, 400, [&] { tr.avEnd.push_back(penNow->m_vElectricityTarget); });
    for (const CRecordedDamage &d : DirectDamageBy(iDamage, penNow)) tr.afDamage.push_back(d.fAmount);
    tr.ctSparks = SparksBy(iCreated, penNow).size();
    return tr;
  };
  const Trace trPlayed = PlayOn();
  ASSERT_GT(trPlayed.ctTicks, 0);
  NewWorld();
  m_pwo->Load_t(strm);
  D *penLoaded = static_cast<D *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_TRUE(penLoaded->m_bRenderElectricity);
  EXPECT_TRUE(InState(penLoaded, D::stElectricityRayWait));
  EXPECT_EQ(PlayOn(), trPlayed);
}

// ---- the aims

// The hold lasts the lock-on time while the enemy is in front; outside 30 degrees it ends at once.
TEST_F(DevilAttackTest, TheHoldEndsAtOnceWhenTheEnemyIsOutOfFront) {
  struct Case {
    const char *strName;
    FLOAT3D vEnemy;
    INDEX ctTicks;
  };
  for (const Case &c : {Case{"Ahead", FLOAT3D(20, 0, -100), 1}, Case{"Aside", FLOAT3D(100, 0, -100), 0},
                        Case{"Behind", vBehind, 0}}) {
    SCOPED_TRACE(c.strName);
    D *pen = ArmedDevil(0);
    Target(pen, c.vEnemy);
    Enter(pen, D::stHoldLockOnEnemy);
    INDEX ctTicks = 0;
    while (Attacks(pen) && ctTicks < 20) {
      Tick();
      ctTicks++;
    }
    EXPECT_EQ(ctTicks, c.ctTicks);
    if (c.ctTicks == 0) EXPECT_EQ(pen->m_fLockStartTime, -10000.0f);
    else EXPECT_LT((pen->m_vDesiredPosition - c.vEnemy).Length(), 1e-3f);
  }
}

// The projectile gun lobs by the enemy's distance: pitch -30 at the boss's feet rising to 20 at 250 and
// beyond; its heading turns toward the enemy. The turn back brings both to 0 in a quarter second.
TEST_F(DevilAttackTest, TheGunLobsByDistanceAndTurnsBackToRest) {
  struct Case {
    const char *strName;
    FLOAT fDistance;
    ANGLE aPitch;
  };
  for (const Case &c : {Case{"AtItsFeet", 0, -30}, Case{"Halfway", 125, -5}, Case{"AtTheEdge", 250, 20},
                        Case{"Beyond", 400, 20}}) {
    SCOPED_TRACE(c.strName);
    D *pen = ArmedDevil(0);
    Target(pen, FLOAT3D(0, 0, -c.fDistance));
    pen->m_iAdjustedWeapon = D::WEAPON_PROJECTILEGUN;
    pen->m_fAdjustWeaponTime = 0.5f;
    Enter(pen, D::stAdjustWeapon);
    EXPECT_EQ(PlayAttack(pen, 40), 10);
    EXPECT_NEAR(WeaponAngles(pen, D::WEAPON_PROJECTILEGUN)(2), c.aPitch, 1e-3f);
    Enter(pen, D::stRestoreWeapon);
    EXPECT_EQ(PlayAttack(pen, 40), 5);
    EXPECT_NEAR(WeaponAngles(pen, D::WEAPON_PROJECTILEGUN)(1), 0, 1e-3f);
    EXPECT_NEAR(WeaponAngles(pen, D::WEAPON_PROJECTILEGUN)(2), 0, 1e-3f);
  }
}

// The laser turns to face the enemy from where it hangs; an aim shorter than a tick does not turn it.
TEST_F(DevilAttackTest, AnAimShorterThanATickEndsWithoutTurning) {
  D *pen = ArmedDevil(0);
  Target(pen, FLOAT3D(100, 0, -100));
  pen->m_iAdjustedWeapon = D::WEAPON_LASER;
  pen->m_fAdjustWeaponTime = 0.02f;
  Enter(pen, D::stAdjustWeapon);
  EXPECT_FALSE(Attacks(pen));
  Tick();
  EXPECT_EQ(WeaponAngles(pen, D::WEAPON_LASER), ANGLE3D(0, 0, 0));

  pen->m_fAdjustWeaponTime = 0.25f;
  Enter(pen, D::stAdjustWeapon);
  EXPECT_EQ(PlayAttack(pen, 40), 5);
  const FLOAT3D vPivot = FLOAT3D(0.63626f, 1.13841f, -0.033062f) * D::STRETCH;
  ANGLE3D aToEnemy;
  DirectionVectorToAngles((FLOAT3D(100, 0, -100) - vPivot).SafeNormalize(), aToEnemy);
  EXPECT_NEAR(WeaponAngles(pen, D::WEAPON_LASER)(1), aToEnemy(1), 1e-2f);
  EXPECT_NEAR(WeaponAngles(pen, D::WEAPON_LASER)(2), aToEnemy(2), 1e-2f);
}

}  // namespace
