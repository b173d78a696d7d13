// The final boss's weapons and light as the fight uses them: the two sets of weapons hung on its model
// and taken off again, the muzzle of the weapon it aims, the weapon sound channels, its laser, rocket and
// lava-bomb shots leading a moving target, its roar, its light from its start and after a load, its fixed
// lighting, and the debug traces and dump the console variables ask for while it is drawn.
#include "EnemyHarness.h"
#include <Engine/Render/RenderView.h>
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using D = CDevil;

// What the projectile stand-in printed of one launch.
struct SeenLaunch {
  ULONG sl_ulID = 0;
  INDEX sl_iKind = -1;
  INDEX sl_iLauncher = -1;
  FLOAT sl_fSpeed = 0;
  CPlacement3D sl_pl;
};

class DevilWeaponsTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
    RecordProjectiles();
  }
  void TearDown() override {
    cht_bDebugFinalBoss = 0;
    cht_bDebugFinalBossAnimations = 0;
    cht_bDumpFinalBossData = 0;
    EnemyTest::TearDown();
  }
  // A boss of the short intro, shown and in its loop, standing at the place with the heading.
  D *Devil(const FLOAT3D &vPos = FLOAT3D(0, 0, 0), ANGLE aHeading = 0) {
    D *pen = CreateStarted<D>("Classes\\Devil.ecl", CPlacement3D(vPos, ANGLE3D(aHeading, 0, 0)),
                              [](D &en) { en.m_bMPIntro = TRUE; });
    Ticks(2);
    return pen;
  }
  // A player the boss is after, moving as given (the lead reads its velocity).
  CPlayer *TargetOf(D *pen, const FLOAT3D &vPos, const FLOAT3D &vVelocity = FLOAT3D(0, 0, 0)) {
    CPlayer *ppl = Join(vPos, 1, TRUE, "Bea");
    ppl->en_vCurrentTranslationAbsolute = vVelocity;
    pen->m_penEnemy = ppl;
    return ppl;
  }
  // The launches the stand-in printed from a console mark on.
  std::vector<SeenLaunch> Launches(size_t iFrom) {
    std::vector<SeenLaunch> asl;
    for (const std::string &str : Lines("projectile ", iFrom)) {
      SeenLaunch sl;
      unsigned uID = 0;
      int iKind = 0, iBy = 0;
      float fSpeed = 0;
      if (std::sscanf(str.c_str(), "projectile %u kind %d by %d speed %g", &uID, &iKind, &iBy, &fSpeed) != 4) continue;
      sl.sl_ulID = uID;
      sl.sl_iKind = iKind;
      sl.sl_iLauncher = iBy;
      sl.sl_fSpeed = fSpeed;
      if (CEntity *penShot = m_pwo->EntityFromID(uID)) sl.sl_pl = penShot->GetPlacement();
      asl.push_back(sl);
    }
    return asl;
  }
  // Draws the view of a player looking at the boss; the boss's render record.
  std::vector<CRecordedCall> Drawn(CPlayer *pplViewer, const D *pen) {
    CAnyProjection3D apr;
    CDrawPort dp(1);
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    RenderView(*m_pwo, *pplViewer, apr, dp);
    std::vector<CRecordedCall> ac;
    for (size_t i = iFrom; i < _pRecorder->rec_acParticles.size(); i++) {
      const CRecordedCall &rc = _pRecorder->rec_acParticles[i];
      if (rc.strCall == "Render" && rc.afArgs[0] == (FLOAT)pen->en_ulID) ac.push_back(rc);
    }
    return ac;
  }
  // A watcher far enough in front of the boss to see all of it.
  CPlayer *Viewer() { return Join(FLOAT3D(0, 60, 300)); }
  static FLOAT3D Forward(const ANGLE3D &a) {
    FLOATmatrix3D m;
    MakeRotationMatrixFast(m, a);
    return m * FLOAT3D(0, 0, -1);
  }
  static std::string Hex(ULONG ul) {
    char str[16];
    std::snprintf(str, sizeof(str), "%x", (unsigned)ul);
    return str;
  }
};

// ---- the attachments

struct WeaponCase {
  INDEX iAttachment;
  const char *strWeapon;
  FLOAT3D vPosition;  // model units
};
const WeaponCase awcWeapons[] = {
  {.iAttachment = 0, .strWeapon = "Laser", .vPosition = FLOAT3D(0.63626f, 1.13841f, -0.033062f)},
  {.iAttachment = 1, .strWeapon = "ProjectileGun", .vPosition = FLOAT3D(-0.703544f, 1.12582f, -0.329834f)},
  {.iAttachment = 2, .strWeapon = "ElectricityGun", .vPosition = FLOAT3D(-0.764868f, 1.27992f, -0.311084f)},
  {.iAttachment = 3, .strWeapon = "RocketLauncher", .vPosition = FLOAT3D(0.654788f, 1.30318f, -0.259358f)},
};

// The lower set hangs the laser and the projectile gun, the upper one the electricity gun and the rocket
// launcher, each with its model and texture, stretched with the boss; taking them off leaves the boss's
// own stretch.
TEST_F(DevilWeaponsTest, TheTwoSetsHangOnTheirAttachmentsAtTheBosssStretch) {
  D *pen = Devil();
  CModelObject &mo = *pen->GetModelObject();
  EXPECT_TRUE(mo.mo_lhAttachments.empty());
  auto ExpectHanging = [&](std::vector<INDEX> aiHanging) {
    std::vector<INDEX> aiFound;
    for (const CAttachmentModelObject &amo : mo.mo_lhAttachments) aiFound.push_back(amo.amo_iAttachedPosition);
    EXPECT_EQ(aiFound, aiHanging);
    for (INDEX i : aiHanging) {
      const WeaponCase &wc = awcWeapons[i];
      SCOPED_TRACE(wc.strWeapon);
      const CAttachmentModelObject *pamo = mo.GetAttachmentModel(i);
      ASSERT_NE(pamo, nullptr);
      const std::string strFile = std::string("Models\\Enemies\\Devil\\Weapons\\") + wc.strWeapon;
      EXPECT_EQ(std::string(pamo->amo_moModelObject.GetName().c_str()), strFile + ".mdl");
      EXPECT_EQ(std::string(pamo->amo_moModelObject.mo_toTexture.GetName().c_str()), strFile + ".tex");
      EXPECT_EQ(pamo->amo_moModelObject.mo_Stretch, FLOAT3D(50, 50, 50));
      EXPECT_EQ(pamo->amo_plRelative.pl_PositionVector, wc.vPosition);
    }
  };
  pen->AttachLowerWeapons();
  ExpectHanging({0, 1});
  pen->AttachUpperWeapons();
  ExpectHanging({0, 1, 2, 3});
  EXPECT_EQ(mo.mo_Stretch, FLOAT3D(50, 50, 50));
  pen->RemoveWeapons();
  EXPECT_TRUE(mo.mo_lhAttachments.empty());
  EXPECT_EQ(mo.mo_Stretch, FLOAT3D(50, 50, 50));
  // Taking off what is not there is allowed.
  pen->RemoveWeapons();
  pen->AttachUpperWeapons();
  ExpectHanging({2, 3});
}

// The offset of each weapon is its place at the boss's stretch; any other index has none.
TEST_F(DevilWeaponsTest, TheWeaponOffsetIsItsPlaceAtFiftyAndNoneForAnotherIndex) {
  D *pen = Devil();
  for (const WeaponCase &wc : awcWeapons) {
    SCOPED_TRACE(wc.strWeapon);
    pen->m_iAdjustedWeapon = wc.iAttachment;
    EXPECT_EQ(pen->GetWeaponOffset(), wc.vPosition * 50.0f);
  }
  for (INDEX i : {4, -1, 1000}) {
    SCOPED_TRACE(i);
    pen->m_iAdjustedWeapon = i;
    EXPECT_EQ(pen->GetWeaponOffset(), FLOAT3D(0, 0, 0));
    EXPECT_EQ(pen->GetMuzzleRelative(), FLOAT3D(0, 0, 0));
  }
}

// The muzzle sits at the weapon's place plus its offset turned by the weapon's aim, and in the world
// where the boss stands and faces. A weapon not attached has not turned (and reads nothing it lacks).
TEST_F(DevilWeaponsTest, TheMuzzleTurnsWithItsWeaponAndTheBoss) {
  D *pen = Devil(FLOAT3D(10, 0, 20), 180);
  pen->m_iAdjustedWeapon = D::WEAPON_LASER;
  const FLOAT3D vPlace = FLOAT3D(0.63626f, 1.13841f, -0.033062f) * 50.0f;
  const FLOAT3D vMuzzle = FLOAT3D(0.0172566f, -0.123152f, -0.232228f) * 50.0f;
  auto ExpectNear = [](const FLOAT3D &v, const FLOAT3D &vExpected) { EXPECT_LT((v - vExpected).Length(), 1e-3f); };
  ExpectNear(pen->GetMuzzleRelative(), vPlace + vMuzzle);

  pen->AttachLowerWeapons();
  ExpectNear(pen->GetMuzzleRelative(), vPlace + vMuzzle);
  // Pitched up a quarter turn, the weapon's forward points up and its up backward.
  pen->GetModelObject()->GetAttachmentModel(D::WEAPON_LASER)->amo_plRelative.pl_OrientationAngle = ANGLE3D(0, 90, 0);
  const FLOAT3D vTurned = vPlace + FLOAT3D(vMuzzle(1), -vMuzzle(3), vMuzzle(2));
  ExpectNear(pen->GetMuzzleRelative(), vTurned);
  // Facing back along +z, the boss's own x and z are the world's turned round.
  ExpectNear(pen->GetMuzzleAbsolute(), FLOAT3D(10 - vTurned(1), vTurned(2), 20 - vTurned(3)));
}

// ---- the sound channels

// Six shots sound on channels 0 to 4 and then on 0 again, each positional; a channel the save holds
// out of the range starts over at the first.
TEST_F(DevilWeaponsTest, SixShotsSoundOnChannelsZeroToFourAndZero) {
  D *pen = Devil();
  CSoundObject *const apso[] = {&pen->m_soWeapon0, &pen->m_soWeapon1, &pen->m_soWeapon2, &pen->m_soWeapon3,
                                &pen->m_soWeapon4};
  const SLONG aslSounds[] = {D::SOUND_LASER, D::SOUND_ROCKETLAUNCHER, D::SOUND_LAVABOMB, D::SOUND_GHOSTBUSTER,
                             D::SOUND_HEAL, D::SOUND_ANGER01};
  const char *astrFiles[] = {"Laser", "RocketLauncher", "LavaBomb", "Ghostbuster", "Heal", "Anger01"};
  std::vector<INDEX> aiChannels;
  const size_t iMark = _pRecorder->rec_asSounds.size();
  for (size_t i = 0; i < std::size(aslSounds); i++) {
    pen->PlayWeaponSound(aslSounds[i]);
    const std::string strFile = std::string("Models\\Enemies\\Devil\\Sounds\\") + astrFiles[i] + ".wav";
    for (INDEX iChannel = 0; iChannel < 5; iChannel++) {
      if (std::string(apso[iChannel]->so_fnmSound.c_str()) == strFile) aiChannels.push_back(iChannel);
    }
  }
  EXPECT_EQ(aiChannels, (std::vector<INDEX>{0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(pen->m_iWeaponSoundChannel, 1);
  // The first five still sound: none cut another off.
  for (INDEX iChannel = 1; iChannel < 5; iChannel++) EXPECT_TRUE(apso[iChannel]->IsPlaying()) << iChannel;
  const auto &as = _pRecorder->rec_asSounds;
  ASSERT_EQ(as.size() - iMark, 6u);
  for (size_t i = iMark; i < as.size(); i++) {
    EXPECT_EQ(as[i].slOwner, (SLONG)pen->en_ulID);
    EXPECT_EQ(as[i].ulFlags, (ULONG)SOF_3D);
  }

  pen->m_iWeaponSoundChannel = 7;
  pen->PlayWeaponSound(D::SOUND_LASER);
  EXPECT_EQ(std::string(pen->m_soWeapon0.so_fnmSound.c_str()), "Models\\Enemies\\Devil\\Sounds\\Laser.wav");
  EXPECT_EQ(pen->m_iWeaponSoundChannel, 1);
}

// ---- the shots

struct ShotCase {
  const char *strName;
  INDEX iWeapon;
  void (*pfnFire)(D &en, ANGLE aPitch);
  const char *strSound;
  INDEX iKind;
  FLOAT fSpeed;    // the speed the lead is reckoned with
  BOOL bPitched;   // the pitch it is given turns the shot
};
const ShotCase ascShots[] = {
  {.strName = "Laser", .iWeapon = D::WEAPON_LASER, .pfnFire = [](D &en, ANGLE a) { en.FireLaser(1.0f, a); },
   .strSound = "Models\\Enemies\\Devil\\Sounds\\Laser.wav", .iKind = 55, .fSpeed = 100, .bPitched = TRUE},
  {.strName = "Rocket", .iWeapon = D::WEAPON_ROCKETLAUNCHER, .pfnFire = [](D &en, ANGLE) { en.FireRocket(1.0f); },
   .strSound = "Models\\Enemies\\Devil\\Sounds\\RocketLauncher.wav", .iKind = 56, .fSpeed = 60, .bPitched = FALSE},
};
class DevilShot : public DevilWeaponsTest, public ::testing::WithParamInterface<ShotCase> {};

// A shot leaves the muzzle for where a target moving sideways will be when a shot of its speed gets
// there, sounds on a weapon channel and sets the light firing; the laser takes the pitch it is given.
TEST_P(DevilShot, AShotLeadsAMovingTargetFromTheMuzzle) {
  const ShotCase &sc = GetParam();
  D *pen = Devil();
  pen->AttachLowerWeapons();
  pen->AttachUpperWeapons();
  pen->m_iAdjustedWeapon = sc.iWeapon;
  const FLOAT3D vTarget(0, 0, -300), vVelocity(20, 0, 0);
  TargetOf(pen, vTarget, vVelocity);
  const size_t iMark = ConsoleMark();
  const size_t iSounds = SoundMark();
  sc.pfnFire(*pen, 0);

  const FLOAT3D vFrom = pen->GetMuzzleAbsolute();
  const FLOAT3D vAt = pen->m_vDesiredPosition;
  const FLOAT tmFlight = (vAt - vFrom).Length() / sc.fSpeed;
  // Led by as far as the target goes while the shot flies (to within a tick of flight), at its height.
  EXPECT_GT(vAt(1), 10.0f);
  EXPECT_LT((vAt - (vTarget + vVelocity * tmFlight)).Length(), vVelocity.Length() * 0.06f);
  const std::vector<SeenLaunch> asl = Launches(iMark);
  ASSERT_EQ(asl.size(), 1u);
  EXPECT_EQ(asl[0].sl_iKind, sc.iKind);
  EXPECT_EQ(asl[0].sl_iLauncher, (INDEX)pen->en_ulID);
  EXPECT_LT((asl[0].sl_pl.pl_PositionVector - vFrom).Length(), 1e-3f);
  EXPECT_EQ(Sounds(iSounds, pen), std::vector<std::string>{sc.strSound});
  EXPECT_EQ(pen->m_aoLightAnimation.GetAnim(), D::LIGHT_ANIM_FIRE);
  EXPECT_TRUE(pen->m_aoLightAnimation.ao_ulFlags & AOF_LOOPING);

  // A pitch turns the laser's shot by as much; the rocket flies as aimed.
  const size_t iPitched = ConsoleMark();
  sc.pfnFire(*pen, 10);
  const std::vector<SeenLaunch> aslPitched = Launches(iPitched);
  ASSERT_EQ(aslPitched.size(), 1u);
  EXPECT_NEAR(aslPitched[0].sl_pl.pl_OrientationAngle(2) - asl[0].sl_pl.pl_OrientationAngle(2), sc.bPitched ? 10 : 0,
              1e-2f);
}
INSTANTIATE_TEST_SUITE_P(Shots, DevilShot, ::testing::ValuesIn(ascShots), EnemyCaseName<ShotCase>);

// The lava bomb is thrown at the projectile gun's pitch with the speed the throw needs: it comes down at
// the target's feet, and for a target moving sideways where the target will be then.
TEST_F(DevilWeaponsTest, ALavaBombIsThrownAtTheGunsPitchToWhereTheTargetWillBe) {
  struct Case {
    const char *strName;
    FLOAT3D vVelocity;
  };
  std::vector<FLOAT> afAcross;  // how much of the throw goes along x, by case
  for (const Case &c : {Case{"Standing", FLOAT3D(0, 0, 0)}, Case{"Sideways", FLOAT3D(15, 0, 0)}}) {
    SCOPED_TRACE(c.strName);
    D *pen = Devil();
    pen->AttachLowerWeapons();
    pen->m_iAdjustedWeapon = D::WEAPON_PROJECTILEGUN;
    pen->GetModelObject()->GetAttachmentModel(D::WEAPON_PROJECTILEGUN)->amo_plRelative.pl_OrientationAngle =
        ANGLE3D(0, 30, 0);
    const FLOAT3D vTarget(0, 0, -150);
    TargetOf(pen, vTarget, c.vVelocity);
    const size_t iMark = ConsoleMark();
    const size_t iSounds = SoundMark();
    pen->FireLavaBomb();
    EXPECT_EQ(Sounds(iSounds, pen), std::vector<std::string>{"Models\\Enemies\\Devil\\Sounds\\LavaBomb.wav"});
    const std::vector<SeenLaunch> asl = Launches(iMark);
    ASSERT_EQ(asl.size(), 1u);
    const SeenLaunch &sl = asl[0];
    EXPECT_EQ(sl.sl_iKind, 21);
    EXPECT_EQ(sl.sl_iLauncher, (INDEX)pen->en_ulID);
    EXPECT_NEAR(sl.sl_pl.pl_OrientationAngle(2), 30, 1e-2f);
    ASSERT_GT(sl.sl_fSpeed, 0);

    // Flown under the boss's gravity from the muzzle at the speed it was given, it comes down to the
    // target's feet where the target then stands.
    const FLOAT3D vStart = sl.sl_pl.pl_PositionVector;
    EXPECT_LT((vStart - pen->GetMuzzleAbsolute()).Length(), 1e-3f);
    const FLOAT3D vLaunch = Forward(sl.sl_pl.pl_OrientationAngle) * sl.sl_fSpeed;
    const FLOAT fG = pen->en_fGravityA;
    ASSERT_GT(fG, 0);
    EXPECT_EQ(pen->en_vGravityDir, FLOAT3D(0, -1, 0));
    const FLOAT tmDown = (vLaunch(2) + std::sqrt(vLaunch(2) * vLaunch(2) + 2 * fG * vStart(2))) / fG;
    const FLOAT3D vDown = vStart + vLaunch * tmDown;
    const FLOAT3D vThen = vTarget + c.vVelocity * tmDown;
    EXPECT_LT(FLOAT3D(vDown(1) - vThen(1), 0, vDown(3) - vThen(3)).Length(), 1.5f);
    afAcross.push_back(vLaunch(1) / FLOAT3D(vLaunch(1), 0, vLaunch(3)).Length());
  }
  // Led: the throw at a target going sideways turns that way.
  ASSERT_EQ(afAcross.size(), 2u);
  EXPECT_GT(afAcross[1], afAcross[0] + 0.1f);
}

// Without a target the weapons fire nothing and sound nothing.
TEST_F(DevilWeaponsTest, WithoutATargetNothingIsFired) {
  D *pen = Devil();
  pen->AttachLowerWeapons();
  pen->AttachUpperWeapons();
  const size_t iMark = ConsoleMark();
  const size_t iSounds = SoundMark();
  pen->FireLaser(1, 0);
  pen->FireRocket(1);
  pen->FireLavaBomb();
  EXPECT_TRUE(Launches(iMark).empty());
  EXPECT_TRUE(Sounds(iSounds, pen).empty());
  EXPECT_EQ(pen->m_iWeaponSoundChannel, 0);
}

// A target that physics does not move (a marker) is aimed at where it stands: it has no speed to lead by.
TEST_F(DevilWeaponsTest, ATargetPhysicsDoesNotMoveIsAimedAtWhereItStands) {
  D *pen = Devil();
  pen->AttachUpperWeapons();
  pen->m_iAdjustedWeapon = D::WEAPON_ROCKETLAUNCHER;
  CEntity *penMarker = Create("Classes\\DevilMarker.ecl", CPlacement3D(FLOAT3D(25, 0, -200), ANGLE3D(0, 0, 0)));
  penMarker->Initialize();
  ASSERT_EQ(dynamic_cast<CMovableEntity *>(penMarker), nullptr);
  pen->m_penEnemy = penMarker;
  const size_t iMark = ConsoleMark();
  pen->FireRocket(1);
  EXPECT_EQ(pen->m_vDesiredPosition, FLOAT3D(25, 0, -200));
  EXPECT_EQ(Launches(iMark).size(), 1u);
}

// ---- the roar, the marker

// An odd draw roars with the first anger, an even one with the second.
TEST_F(DevilWeaponsTest, TheDrawsParityPicksTheRoar) {
  D *pen = Devil();
  struct Case {
    ULONG ulParity;
    INDEX iAnim;
    SLONG slSound;
  };
  for (const Case &c : {Case{1, D::ANIM_ANGER01, D::SOUND_ANGER01}, Case{0, D::ANIM_ANGER02, D::SOUND_ANGER02}}) {
    SCOPED_TRACE(c.ulParity);
    ULONG ulSeed = 1;
    while ((((ulSeed * 1664525u + 1013904223u) >> 16) & 1u) != c.ulParity) ulSeed++;
    pen->en_ulRandomSeed = ulSeed;
    pen->ChooseAngryAnim();
    EXPECT_EQ(pen->m_iAngryAnim, c.iAnim);
    EXPECT_EQ(pen->m_iAngrySound, c.slSound);
  }
  EXPECT_EQ(pen->GetActionMarker(), nullptr);
  pen->m_penAction = pen;
  EXPECT_EQ(pen->GetActionMarker(), pen);
}

// ---- the light

// From its start it carries its light, animated at rest; firing sets the light going and the end of the
// fire sets it at rest and hushes the voice.
TEST_F(DevilWeaponsTest, ItsLightIsAtRestFromItsStartAndFiresWithItsWeapons) {
  D *pen = Devil();
  const CLightSource *pls = pen->GetLightSource();
  ASSERT_NE(pls, nullptr);
  EXPECT_EQ(pls->ls_ulFlags, 0xA0u);
  EXPECT_FLOAT_EQ(pls->ls_rHotSpot, 2);
  EXPECT_FLOAT_EQ(pls->ls_rFallOff, 8);
  EXPECT_EQ(pls->ls_colColor, 0x80808000u);
  EXPECT_EQ(pls->ls_plftLensFlare, nullptr);
  EXPECT_EQ(pls->ls_ubPolygonalMask, 0);
  EXPECT_EQ(pls->ls_paoLightAnimation, &pen->m_aoLightAnimation);
  EXPECT_EQ(pls->ls_penEntity, pen);
  EXPECT_EQ(pen->m_aoLightAnimation.GetAnim(), D::LIGHT_ANIM_REST);
  EXPECT_FALSE(pen->m_aoLightAnimation.ao_ulFlags & AOF_LOOPING);

  struct Case {
    const char *strName;
    void (D::*pBegin)();
    void (D::*pEnd)();
  };
  for (const Case &c : {Case{"Laser", &D::BeginLaserFire, &D::EndLaserFire},
                        Case{"Rocket", &D::BeginRocketFire, &D::EndRocketFire}}) {
    SCOPED_TRACE(c.strName);
    (pen->*c.pBegin)();
    EXPECT_EQ(pen->m_aoLightAnimation.GetAnim(), D::LIGHT_ANIM_FIRE);
    EXPECT_TRUE(pen->m_aoLightAnimation.ao_ulFlags & AOF_LOOPING);
    pen->PlaySound(pen->m_soSound, D::SOUND_IDLE, SOF_3D | SOF_LOOP);
    (pen->*c.pEnd)();
    EXPECT_FALSE(pen->m_soSound.IsPlaying());
    EXPECT_EQ(pen->m_aoLightAnimation.GetAnim(), D::LIGHT_ANIM_REST);
  }
  // A prediction copy offers no light.
  pen->SetFlags(pen->GetFlags() | ENF_PREDICTOR);
  EXPECT_EQ(pen->GetLightSource(), nullptr);
}

// Loaded, its light is built again on its own animation, which goes on where it stood.
TEST_F(DevilWeaponsTest, AfterALoadItsLightIsBuiltAgainOnItsAnimation) {
  D *pen = Devil();
  pen->BeginLaserFire();
  Ticks(3);
  const TIME tmStart = pen->m_aoLightAnimation.ao_tmAnimStart;
  D *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  const CLightSource *pls = penLoaded->GetLightSource();
  ASSERT_NE(pls, nullptr);
  EXPECT_GE(pls->ls_ctApplied, 1);
  EXPECT_EQ(pls->ls_ulFlags, 0xA0u);
  EXPECT_EQ(pls->ls_colColor, 0x80808000u);
  EXPECT_EQ(pls->ls_penEntity, penLoaded);
  EXPECT_EQ(pls->ls_paoLightAnimation, &penLoaded->m_aoLightAnimation);
  EXPECT_NE(penLoaded->m_aoLightAnimation.GetData(), nullptr);
  EXPECT_EQ(penLoaded->m_aoLightAnimation.GetAnim(), D::LIGHT_ANIM_FIRE);
  EXPECT_FLOAT_EQ(penLoaded->m_aoLightAnimation.ao_tmAnimStart, tmStart);
}

// Without its light animation it is warned of once; the light shines plain, before and after a load, and
// the weapons play nothing on it.
TEST_F(DevilWeaponsTest, WithoutItsLightAnimationTheLightShinesPlain) {
  _pAssets->MarkMissing("Animations\\BasicEffects.ani");
  D *pen = Devil();
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_EQ(std::string(_pRecorder->rec_astrWarnings[0].c_str()).rfind("Cannot load Animations\\BasicEffects.ani: ", 0), 0u);
  ASSERT_NE(pen->GetLightSource(), nullptr);
  EXPECT_EQ(pen->GetLightSource()->ls_paoLightAnimation, nullptr);
  EXPECT_EQ(pen->GetLightSource()->ls_colColor, 0x80808000u);
  pen->BeginRocketFire();
  EXPECT_EQ(pen->m_aoLightAnimation.GetAnim(), 0);
  D *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(penLoaded->GetLightSource()->ls_paoLightAnimation, nullptr);
  EXPECT_EQ(penLoaded->GetLightSource()->ls_penEntity, penLoaded);
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
}

// ---- drawing: the fixed lighting and the debug output

// Drawn, the boss stands in its own light whatever the common enemy's colour would add.
TEST_F(DevilWeaponsTest, ItIsDrawnInItsFixedLightWhateverItsColour) {
  D *pen = Devil();
  CPlayer *ppl = Viewer();
  for (COLOR col : {0x00000000u, 0xFF000000u, 0x40404000u}) {
    SCOPED_TRACE(col);
    pen->m_colColor = col;
    const std::vector<CRecordedCall> ac = Drawn(ppl, pen);
    ASSERT_EQ(ac.size(), 1u);
    const std::vector<FLOAT> &af = ac[0].afArgs;
    EXPECT_EQ(FLOAT3D(af[2], af[3], af[4]), FLOAT3D(0, 270, 0));
    EXPECT_EQ((std::vector<FLOAT>(af.begin() + 5, af.begin() + 9)), (std::vector<FLOAT>{0x20, 0x20, 0x20, 0}));
    EXPECT_EQ(ac[0].ulColor, 0xFFEB9100u);
    EXPECT_EQ(af[9], 1.0f);
  }
}

// Each trace writes a change once, however often the boss is drawn: the first drawing writes the state
// and the power (no fresh boss has the remembered ones) and the fight area; later only what changed.
TEST_F(DevilWeaponsTest, TheFightTraceWritesEachChangeOnce) {
  D *pen = Devil();
  CPlayer *ppl = Viewer();
  pen->m_vStartPosition = FLOAT3D(11, 0, -7);
  pen->m_fAttackRadius = 123;
  Drawn(ppl, pen);
  cht_bDebugFinalBoss = 1;
  const size_t iMark = ConsoleMark();
  for (INDEX i = 0; i < 3; i++) Drawn(ppl, pen);
  EXPECT_EQ(Lines("New ", iMark),
            (std::vector<std::string>{"New devil state: Not existing\n", "New attack power: Player hunt\n"}));
  EXPECT_EQ(Lines("Coordinate", iMark),
            std::vector<std::string>{"Coordinate of attack (11, 0, -7), Radius of attack: 123\n"});

  const size_t iChanged = ConsoleMark();
  pen->m_dsDevilState = DS_ENEMY;
  pen->m_fAttackRadius = 103;
  for (INDEX i = 0; i < 3; i++) Drawn(ppl, pen);
  EXPECT_EQ(Lines("New ", iChanged), std::vector<std::string>{"New devil state: Enemy\n"});
  EXPECT_EQ(Lines("Coordinate", iChanged),
            std::vector<std::string>{"Coordinate of attack (11, 0, -7), Radius of attack: 103\n"});

  // The area written is the module's: a second boss in the same area writes none.
  D *penSecond = Devil(FLOAT3D(40, 0, 0));
  penSecond->m_vStartPosition = FLOAT3D(11, 0, -7);
  penSecond->m_fAttackRadius = 103;
  const size_t iSecond = ConsoleMark();
  Drawn(ppl, penSecond);
  EXPECT_EQ(Lines("New ", iSecond).size(), 2u);
  EXPECT_TRUE(Lines("Coordinate", iSecond).empty());
  // Switched off, nothing more.
  cht_bDebugFinalBoss = 0;
  pen->m_dsDevilState = DS_PYRAMID_FIGHT;
  const size_t iOff = ConsoleMark();
  Drawn(ppl, pen);
  EXPECT_TRUE(Lines("New ", iOff).empty());
}

// The animation trace names the animation shown and the one that comes after a smooth change, once per
// change.
TEST_F(DevilWeaponsTest, TheAnimationTraceNamesWhatIsShownAndWhatComes) {
  D *pen = Devil();
  CPlayer *ppl = Viewer();
  cht_bDebugFinalBossAnimations = 1;
  const size_t iMark = ConsoleMark();
  Drawn(ppl, pen);
  Drawn(ppl, pen);
  std::vector<std::string> astr = Lines("Time: ", iMark);
  ASSERT_EQ(astr.size(), 1u);
  char strExpected[128];
  std::snprintf(strExpected, sizeof(strExpected), "Time: %-10g %20s, %s\n", (double)_pTimer->GetLerpedCurrentTick(),
                "WaitIntro", ".....");
  EXPECT_EQ(astr[0], strExpected);
  EXPECT_EQ(pen->m_iPrintedAnim, D::ANIM_WAIT_INTRO);
  EXPECT_EQ(pen->m_iPrintedNextAnim, -1);

  // Standing comes in by a smooth change: until it starts, the intro pose still shows to the end of its
  // frame (half a frame on after a tick).
  Tick();
  pen->StandingAnim();
  const size_t iChange = ConsoleMark();
  Drawn(ppl, pen);
  astr = Lines("Time: ", iChange);
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_NE(astr[0].find("WaitIntro, Stand\n"), std::string::npos) << astr[0];
  const size_t iStarted = ConsoleMark();
  Ticks(25);
  Drawn(ppl, pen);
  Drawn(ppl, pen);
  astr = Lines("Time: ", iStarted);
  ASSERT_EQ(astr.size(), 1u);
  EXPECT_NE(astr[0].find("Stand, .....\n"), std::string::npos) << astr[0];
}

// One dump for one ask, the variable set back to 0; entities by their IDs in hexadecimal (0 and no name
// when empty), the score as a whole number.
TEST_F(DevilWeaponsTest, OneDumpForOneAskWithIdsAndAWholeScore) {
  D *pen = Devil();
  CPlayer *ppl = Viewer();
  CPlayer *pplTarget = TargetOf(pen, FLOAT3D(30, 0, -40));
  pen->m_iScore = 1234.75f;
  pen->m_penMarker = nullptr;
  pen->m_dapAttackPower = DAP_MEDIUM_POWER_ATTACK;
  pen->m_iFiredProjectiles = 7;
  cht_bDumpFinalBossData = 1;
  const size_t iMark = ConsoleMark();
  Drawn(ppl, pen);
  EXPECT_EQ(cht_bDumpFinalBossData, 0);
  Drawn(ppl, pen);
  const std::vector<std::string> astr = Lines("", iMark);
  auto Count = [&](const std::string &str) { return std::count(astr.begin(), astr.end(), str); };
  EXPECT_EQ(Count("Devil class data ...................\n"), 1);
  EXPECT_EQ(Count("Enemy base data ...................\n"), 1);
  ASSERT_EQ(astr.size(), 73u);
  EXPECT_EQ(astr.front(), "\n\n\n\n\n\n\n");
  char strLast[64];
  std::snprintf(strLast, sizeof(strLast), "m_fMaxDamageAmmount  = %g\n", (double)pen->m_fMaxDamageAmmount);
  EXPECT_EQ(astr.back(), strLast);
  // Its health as it stands, whatever it healed since its start.
  char strHealth[64];
  std::snprintf(strHealth, sizeof(strHealth), "Health = %g\n", (double)pen->GetHealth());
  for (const std::string &str :
       {std::string("Attack power: Medium power attack\n"), std::string("Devil state: Not existing\n"),
        std::string("m_iFiredProjectiles = 7\n"), std::string("m_fPauseStretcher = 1\n"), std::string(strHealth),
        std::string("m_penWatcher 0\n"),
        "m_penEnemy " + Hex(pplTarget->en_ulID) + ", enemy name: " + pplTarget->GetName().c_str() + "\n",
        std::string("m_penMarker 0, marker name: Null ptr, no name\n"), std::string("m_iScore = 1234\n"),
        std::string("m_fMaxHealth = 40000\n"), std::string("m_bBoss = 1\n"),
std::string("m_fCloseDistance = 50\n")}) {
    EXPECT_EQ(Count(str), 1) << str;
  }
}

}  // namespace
