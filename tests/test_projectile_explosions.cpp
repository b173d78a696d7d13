// The explosions of the kinds: bombs near a surface and in mid-air, the lava bombs and the pieces they
// throw, the beasts' bursts and their debris (counts and angles from the projectile's own random stream,
// the pieces starting at one point), the light bursts, the devil's rocket, the meteor, the shooters'
// splinters, and the kinds without one.
#include "ProjectileHarness.h"
#include <cmath>

namespace {

class Explosions : public ProjectileTest {
protected:
  // A stream that gives what the projectile's own gives next.
  CEntity *m_penDraws = nullptr;
  void SameDraws(CEntity *pen) {
    if (m_penDraws == nullptr) m_penDraws = Target(FLOAT3D(0, -500, 0));
    m_penDraws->en_ulRandomSeed = pen->en_ulRandomSeed;
  }
  FLOAT FRnd() { return m_penDraws->FRnd(); }
  ULONG IRnd() { return m_penDraws->IRnd(); }
  // The projectiles made since a mark, in creation order.
  std::vector<CProjectile *> NewProjectiles(ULONG ulAfter) {
    std::vector<CProjectile *> appr;
    for (CProjectile *ppr : Projectiles()) {
      if (ppr->en_ulID > ulAfter) appr.push_back(ppr);
    }
    return appr;
  }
  // Bursts a beast's projectile with its draws followed: what it spawned comes after iMark in the console,
  // the pieces it threw after ulMark. Its one effect is the light of the colour and stretch given.
  void Burst(CProjectile *ppr, COLOR colLight, FLOAT fStretch, size_t &iMark, ULONG &ulMark) {
    SameDraws(ppr);
    iMark = ConsoleMark();
    ulMark = ppr->en_ulID;
    ppr->BeastBurst();
    const std::vector<SeenEffect> ase = Effects(iMark);
    ASSERT_EQ(Types(ase), std::vector<INDEX>{BEF_LIGHT_CANNON});
    EXPECT_EQ(ase[0].se_ulColor, colLight);
    EXPECT_VEC_NEAR(ase[0].se_vStretch, FLOAT3D(fStretch, fStretch, fStretch), 0);
  }
  static FLOAT3D Facing(const ANGLE3D &a) {
    FLOAT3D v;
    AnglesToDirectionVector(a, v);
    return v;
  }
};

}  // namespace

TEST_F(Explosions, ABombInMidAirIsTheBombAloneAndNearTheFloorMarksIt) {
  for (ProjectileType prt : {PRT_BOMBERMAN, PRT_CYBORG_BOMB}) {
    CProjectile *ppr = LaunchAt(prt, Apart());
    size_t iMark = ConsoleMark();
    ppr->BombBlast();
    EXPECT_EQ(Types(Effects(iMark)), std::vector<INDEX>{BEF_BOMB}) << prt;
  }
  Level(Floor());
  CProjectile *ppr = LaunchAt(PRT_BOMBERMAN, FLOAT3D(0, 2, 0));
  const size_t iMark = ConsoleMark();
  ppr->BombBlast();
  const std::vector<SeenEffect> ase = Effects(iMark);
  ASSERT_EQ(Types(ase), (std::vector<INDEX>{BEF_BOMB, BEF_EXPLOSIONSTAIN, BEF_GRENADE_PLANE}));
  EXPECT_VEC_NEAR(ase[1].se_vPos, FLOAT3D(0, 0, 0), 1e-5f);
  EXPECT_VEC_NEAR(ase[2].se_vPos, FLOAT3D(0, 0.02f, 0), 1e-5f);
  for (const SeenEffect &se : ase) {
    EXPECT_VEC_NEAR(se.se_vStretch, FLOAT3D(1, 1, 1), 0);
    EXPECT_EQ(se.se_ulColor, 0xFFFFFFFFu);
  }
}

// The big lava bomb: shock wave, light, its spray, and 3 to 5 pieces, each from 2 m above the bomb with
// the launcher's heading turned by up to 90 either way, pitched up 10 to 50, at 10 to 60 m/s.
TEST_F(Explosions, TheBigLavaBombThrowsLavaBombsAsItsStreamDraws) {
  Level(Floor());
  CEntity *penThrower = Target(FLOAT3D(0, 0, 30));
  CPlacement3D plThrower = penThrower->GetPlacement();
  plThrower.pl_OrientationAngle = ANGLE3D(30, 0, 5);
  penThrower->SetPlacement(plThrower);
  CProjectile *ppr = Launch(PRT_LAVAMAN_BIG_BOMB, penThrower, CPlacement3D(FLOAT3D(0, 2, 0), ANGLE3D(0, 0, 0)), 10);
  ppr->en_vCurrentTranslationAbsolute = FLOAT3D(0, -32, 32);
  SameDraws(ppr);
  const size_t iMark = ConsoleMark();
  const ULONG ulMark = ppr->en_ulID + 1;  // the carried spray came before
  ppr->LavamanBombExplosion();
  const std::vector<SeenEffect> ase = Effects(iMark);
  ASSERT_EQ(Types(ase), (std::vector<INDEX>{BEF_SHOCKWAVE, BEF_LIGHT_CANNON}));
  // The record's own stretch, and on the light the normal the shock wave left.
  EXPECT_VEC_NEAR(ase[0].se_vStretch, FLOAT3D(0, 1, 0), 0);
  EXPECT_VEC_NEAR(ase[1].se_vStretch, FLOAT3D(4, 4, 4), 0);
  EXPECT_VEC_NEAR(ase[1].se_vNormal, FLOAT3D(0, 1, 0), 1e-6f);
  const std::vector<SeenSpray> ass = Sprays(iMark);
  ASSERT_GE(ass.size(), 1u);
  EXPECT_EQ(ass[0].ss_iType, SPT_LAVA_STONES);
  EXPECT_EQ(ass[0].ss_fPower, 4.0f);
  EXPECT_EQ(ass[0].ss_fSize, 0.5f);
  EXPECT_VEC_NEAR(ass[0].ss_vDirection, FLOAT3D(0, -1, 1), 1e-6f);
  EXPECT_EQ(ass[0].ss_iOwner, (INDEX)ppr->en_ulID);
  EXPECT_EQ(ass[0].ss_iParent, (INDEX)ppr->en_ulID);

  std::vector<CProjectile *> apprPieces = NewProjectiles(ulMark);
  INDEX ctExpected = 0;
  for (INDEX i = 0;; i++) {
    const ULONG n = IRnd();
    if (!((ULONG)i < 3 + n % 3)) break;
    const FLOAT fHeading = (FRnd() - 0.5f) * 180.0f, fPitch = 40.0f * FRnd() + 10.0f, fSpeed = 50.0f * FRnd() + 10.0f;
    ASSERT_LT((size_t)i, apprPieces.size());
    CProjectile *pprPiece = apprPieces[(size_t)i];
    EXPECT_EQ(pprPiece->m_prtType, PRT_LAVAMAN_BOMB);
    EXPECT_EQ(pprPiece->m_penLauncher.ep_pen, ppr);
    EXPECT_VEC_NEAR(Pos(pprPiece), FLOAT3D(0, 4, 0), 1e-5f);
    const ANGLE3D &a = pprPiece->GetPlacement().pl_OrientationAngle;
    EXPECT_NEAR(a(1), 30.0f + fHeading, 1e-3f);
    EXPECT_NEAR(a(2), fPitch, 1e-3f);
    EXPECT_NEAR(a(3), 5.0f, 1e-3f) << "the thrower's banking";
    EXPECT_NEAR(Speed(pprPiece), fSpeed, 1e-3f);
    ctExpected++;
  }
  EXPECT_GE(ctExpected, 3);
  EXPECT_LE(ctExpected, 5);
  EXPECT_EQ((INDEX)apprPieces.size(), ctExpected);
  // Each piece carries a spray of its own.
  ASSERT_EQ((INDEX)ass.size(), 1 + ctExpected);
  for (INDEX i = 0; i < ctExpected; i++) {
    const SeenSpray &ss = ass[(size_t)i + 1];
    EXPECT_EQ(ss.ss_iOwner, (INDEX)apprPieces[(size_t)i]->en_ulID);
    EXPECT_EQ(ss.ss_iParent, (INDEX)apprPieces[(size_t)i]->en_ulID);
    EXPECT_EQ(ss.ss_fPower, 1.0f);
    EXPECT_VEC_NEAR(ss.ss_vDirection, FLOAT3D(0, -0.5f, 0), 0);
  }
}

// Over many bombs the count is 3, 4 or 5, and the pieces end with the debris blast and throw nothing.
TEST_F(Explosions, LavaBombsThrowThreeToFivePiecesThatThrowNone) {
  INDEX actSeen[6] = {0, 0, 0, 0, 0, 0};
  for (INDEX i = 0; i < 30; i++) {
    CProjectile *ppr = LaunchAt(PRT_LAVAMAN_BIG_BOMB, Apart(), ANGLE3D(0, 0, 0), nullptr, 0);
    const ULONG ulMark = ppr->en_ulID + 1;
    ppr->LavamanBombExplosion();
    const size_t ct = NewProjectiles(ulMark).size();
    ASSERT_GE(ct, 3u);
    ASSERT_LE(ct, 5u);
    actSeen[ct]++;
    CProjectile *pprPiece = NewProjectiles(ulMark).front();
    const ULONG ulPieceMark = Projectiles().back()->en_ulID;
    const size_t iMark = ConsoleMark();
    pprPiece->ExplodeByKind();
    EXPECT_TRUE(NewProjectiles(ulPieceMark).empty());
    const std::vector<SeenEffect> ase = Effects(iMark);
    ASSERT_EQ(Types(ase), std::vector<INDEX>{BEF_LIGHT_CANNON});
    EXPECT_VEC_NEAR(ase[0].se_vStretch, FLOAT3D(2, 2, 2), 0);
    const std::vector<SeenSpray> ass = Sprays(iMark);
    ASSERT_EQ(ass.size(), 1u);
    EXPECT_EQ(ass[0].ss_fPower, 2.0f);
    EXPECT_EQ(ass[0].ss_fSize, 4.0f);
  }
  EXPECT_GT(actSeen[3] + actSeen[4] + actSeen[5], 0);
  EXPECT_GT(actSeen[4] + actSeen[5], 0) << "the count is drawn anew before every piece";
}

// A lava bomb nobody threw lends its own heading to its pieces.
TEST_F(Explosions, ALavaBombWithoutALauncherTurnsItsPiecesFromItsOwnHeading) {
  CProjectile *ppr = Launch(PRT_LAVAMAN_BIG_BOMB, nullptr, CPlacement3D(Apart(), ANGLE3D(-60, 0, 0)), 0);
  SameDraws(ppr);
  const ULONG ulMark = ppr->en_ulID + 1;
  ppr->LavamanBombExplosion();
  IRnd();
  const FLOAT fHeading = (FRnd() - 0.5f) * 180.0f;
  const std::vector<CProjectile *> apprPieces = NewProjectiles(ulMark);
  ASSERT_FALSE(apprPieces.empty());
  EXPECT_NEAR(NormalizeAngle(apprPieces[0]->GetPlacement().pl_OrientationAngle(1) - (-60.0f + fHeading)), 0.0f, 1e-3f);
  for (CProjectile *pprPiece : apprPieces) EXPECT_TRUE(IsFinite(pprPiece->en_vCurrentTranslationAbsolute));
}

// The beast's projectile throws exactly two pieces, mirrored about its heading.
TEST_F(Explosions, ABeastProjectileThrowsTwoPiecesMirroredAboutItsHeading) {
  CProjectile *ppr = Launch(PRT_BEAST, nullptr, CPlacement3D(Apart(), ANGLE3D(40, 0, 0)));
  ppr->en_vCurrentTranslationAbsolute = FLOAT3D(64, 0, 0);
  size_t iMark = 0;
  ULONG ulMark = 0;
  ASSERT_NO_FATAL_FAILURE(Burst(ppr, 0x00FF00FF, 1.25f, iMark, ulMark));
  const FLOAT fH = (FRnd() - 0.5f) * 60.0f + 20.0f;
  const std::vector<CProjectile *> apprPieces = NewProjectiles(ulMark);
  ASSERT_EQ(apprPieces.size(), 2u);
  for (INDEX i = 0; i < 2; i++) {
    const FLOAT fPitch = 10.0f * FRnd() + 10.0f, fSpeed = 20.0f * FRnd() + 5.0f;
    const ANGLE3D &a = apprPieces[(size_t)i]->GetPlacement().pl_OrientationAngle;
    EXPECT_NEAR(a(1), 40.0f + (i == 0 ? fH : -fH), 1e-3f);
    EXPECT_NEAR(a(2), fPitch, 1e-3f);
    EXPECT_EQ(apprPieces[(size_t)i]->m_prtType, PRT_BEAST_DEBRIS);
    // Thrown free at 20 m/s whatever speed the burst drew: the debris' set-up has its own.
    EXPECT_NEAR(Speed(apprPieces[(size_t)i]), 20.0f, 1e-4f);
    (void)fSpeed;
  }
  const std::vector<SeenSpray> ass = Sprays(iMark);
  ASSERT_EQ(ass.size(), 3u);
  EXPECT_EQ(ass[0].ss_iType, SPT_BEAST_PROJECTILE_SPRAY);
  EXPECT_EQ(ass[0].ss_fPower, 2.0f);
  EXPECT_VEC_NEAR(ass[0].ss_vDirection, FLOAT3D(1, 0, 0), 1e-6f);
  EXPECT_EQ(ass[1].ss_fPower, 0.5f);
  EXPECT_EQ(ass[1].ss_fSize, 0.25f);
}

// Fault: the pieces a burst throws start at one point. They would end each other at their start but for
// the kind filter at the start of the flight too; what lay there before them is still hit.
TEST_F(Explosions, PiecesThrownAtOnePointSpareEachOtherButHitWhatWasThere) {
  CProjectile *ppr = Launch(PRT_BEAST, nullptr, CPlacement3D(Apart(), ANGLE3D(0, 0, 0)));
  ULONG ulMark = Projectiles().back()->en_ulID;
  ppr->BeastBurst();
  std::vector<CProjectile *> apprPieces = NewProjectiles(ulMark);
  ASSERT_EQ(apprPieces.size(), 2u);
  std::vector<CEntityPointer> apen(apprPieces.begin(), apprPieces.end());
  m_pwo->RunTick();
  for (const CEntityPointer &pen : apen) {
    EXPECT_FALSE(pen->IsDeleted());
    EXPECT_NE(static_cast<CProjectile *>(pen.ep_pen)->GetCollisionFlags(), 0u) << "still in flight";
  }

  const FLOAT3D vAt = Apart();
  CProjectile *pprNear = Launch(PRT_BEAST, nullptr, CPlacement3D(vAt, ANGLE3D(0, 0, 0)));
  CEntity *penThere = Target(vAt - FLOAT3D(0, 1, 0));
  ulMark = Projectiles().back()->en_ulID;
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  pprNear->BeastBurst();
  EXPECT_EQ(Damage(iDamage, penThere).size(), 2u) << "each piece hit what it started in";
  EXPECT_TRUE(NewProjectiles(ulMark).empty()) << "and ended at its start";
}

// The big ones throw 3 or 4, their heading and pitch turned by the draws.
TEST_F(Explosions, TheBigBeastBurstsThrowThreeOrFourBigDebris) {
  struct Case {
    ProjectileType prt;
    COLOR colLight;
    FLOAT fStretch, fSprayPower, fPiecePower;
  } const ac[] = {
      {.prt = PRT_BEAST_BIG, .colLight = 0xFFFFFFFF, .fStretch = 2, .fSprayPower = 4, .fPiecePower = 1},
      {.prt = PRT_BEAST_GIANT, .colLight = 0x7F7F7FFF, .fStretch = 3, .fSprayPower = 8, .fPiecePower = 2},
      {.prt = PRT_DEVIL_GUIDED, .colLight = 0xFFFFFFFF, .fStretch = 4, .fSprayPower = 8, .fPiecePower = 2},
  };
  for (const Case &c : ac) {
    CProjectile *ppr = Launch(c.prt, nullptr, CPlacement3D(Apart(), ANGLE3D(10, 5, 0)));
    size_t iMark = 0;
    ULONG ulMark = 0;
    ASSERT_NO_FATAL_FAILURE(Burst(ppr, c.colLight, c.fStretch, iMark, ulMark));
    const std::vector<CProjectile *> apprPieces = NewProjectiles(ulMark);
    INDEX ct = 0;
    for (INDEX i = 0;; i++) {
      const ULONG n = IRnd();
      if (!((ULONG)i < 3 + n % 2)) break;
      const FLOAT fHeading = (FRnd() - 0.5f) * 180.0f, fPitch = 40.0f * FRnd() + 10.0f;
      FRnd();
      ASSERT_LT((size_t)i, apprPieces.size());
      const ANGLE3D &a = apprPieces[(size_t)i]->GetPlacement().pl_OrientationAngle;
      EXPECT_NEAR(NormalizeAngle(a(1) - (10.0f + fHeading)), 0.0f, 1e-3f) << c.prt;
      EXPECT_NEAR(a(2), 5.0f + fPitch, 1e-3f) << c.prt;
      EXPECT_EQ(apprPieces[(size_t)i]->m_prtType, PRT_BEAST_BIG_DEBRIS);
      ct++;
    }
    EXPECT_EQ((INDEX)apprPieces.size(), ct);
    EXPECT_TRUE(ct == 3 || ct == 4);
    const std::vector<SeenSpray> ass = Sprays(iMark);
    ASSERT_EQ((INDEX)ass.size(), 1 + ct);
    EXPECT_EQ(ass[0].ss_fPower, c.fSprayPower);
    EXPECT_EQ(ass[1].ss_fPower, c.fPiecePower);
  }
}

TEST_F(Explosions, LightBurstsAreALightAndASpray) {
  struct Case {
    ProjectileType prt;
    COLOR colLight;
    FLOAT fStretch;
    INDEX iSpray;
    FLOAT fPower, fSize;
    FLOAT3D vDirection;  // for a velocity of (0, 0, -64)
  } const ac[] = {
      {.prt = PRT_BEAST_DEBRIS, .colLight = 0x00FF00FF, .fStretch = 0.75f, .iSpray = SPT_BEAST_PROJECTILE_SPRAY,
       .fPower = 2, .fSize = 0.75f, .vDirection = FLOAT3D(0, 0, -1)},
      {.prt = PRT_BEAST_BIG_DEBRIS, .colLight = 0xFFFFFFFF, .fStretch = 1, .iSpray = SPT_LAVA_STONES, .fPower = 2,
       .fSize = 1, .vDirection = FLOAT3D(0, 0, -1)},
      {.prt = PRT_DEMON_FIREBALL, .colLight = 0xFFFFFFFF, .fStretch = 2, .iSpray = SPT_LAVA_STONES, .fPower = 4,
       .fSize = 0.5f, .vDirection = FLOAT3D(0, 0, -2)},
      {.prt = PRT_LARVA_PLASMA, .colLight = 0xFFFFFFFF, .fStretch = 2, .iSpray = SPT_PLASMA, .fPower = 1,
       .fSize = 0.25f, .vDirection = FLOAT3D(0, 2.5f, 0)},
  };
  for (const Case &c : ac) {
    CProjectile *ppr = LaunchAt(c.prt, Apart());
    ppr->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, -64);
    const size_t iMark = ConsoleMark();
    ppr->ExplodeByKind();
    const std::vector<SeenEffect> ase = Effects(iMark);
    ASSERT_EQ(Types(ase), std::vector<INDEX>{BEF_LIGHT_CANNON}) << c.prt;
    EXPECT_EQ(ase[0].se_ulColor, c.colLight);
    EXPECT_VEC_NEAR(ase[0].se_vStretch, FLOAT3D(c.fStretch, c.fStretch, c.fStretch), 0);
    const std::vector<SeenSpray> ass = Sprays(iMark);
    ASSERT_EQ(ass.size(), 1u);
    EXPECT_EQ(ass[0].ss_iType, c.iSpray);
    EXPECT_EQ(ass[0].ss_fPower, c.fPower);
    EXPECT_EQ(ass[0].ss_fSize, c.fSize);
    EXPECT_VEC_NEAR(ass[0].ss_vDirection, c.vDirection, 1e-6f);
  }
}

// The devil's rocket and the meteor make their noise only when a player launched them.
TEST_F(Explosions, TheDevilsRocketAndTheMeteorBlastAndAreHeardOnlyFromAPlayer) {
  Level(Floor());
  CPlayer *ppl = Join(FLOAT3D(0, 0, 60));
  CEntity *penListener = Target(FLOAT3D(20, 0, 0));
  CEntity *penDevil = Target(FLOAT3D(-40, 0, 0));
  for (CEntity *penLauncher : {(CEntity *)ppl, penDevil}) {
    CProjectile *ppr = Launch(PRT_DEVIL_ROCKET, penLauncher, CPlacement3D(FLOAT3D(0, 2, 0), ANGLE3D(0, 0, 0)));
    const size_t iMark = ConsoleMark(), ctSounds = EventsTo(penListener, ESound::Code).size();
    ppr->ExplodeByKind();
    m_pwo->RunTick();
    const std::vector<SeenEffect> ase = Effects(iMark);
    ASSERT_EQ(Types(ase), (std::vector<INDEX>{BEF_GRENADE, BEF_EXPLOSIONSTAIN, BEF_SHOCKWAVE, BEF_GRENADE_PLANE}));
    for (const SeenEffect &se : ase) EXPECT_VEC_NEAR(se.se_vStretch, FLOAT3D(2, 2, 2), 0);
    EXPECT_EQ(EventsTo(penListener, ESound::Code).size() - ctSounds, penLauncher == ppl ? 1u : 0u);
    ppr->Destroy();
  }
  for (CEntity *penLauncher : {(CEntity *)ppl, penDevil}) {
    CProjectile *ppr = Launch(PRT_METEOR, penLauncher, CPlacement3D(FLOAT3D(0, 2, 0), ANGLE3D(0, 0, 0)), 30, 1);
    ppr->en_vCurrentTranslationAbsolute = FLOAT3D(0, -32, 0);
    const size_t iMark = ConsoleMark(), ctSounds = EventsTo(penListener, ESound::Code).size();
    const size_t iSounds = _pRecorder->rec_asSounds.size();
    ppr->ExplodeByKind();
    m_pwo->RunTick();
    const std::vector<SeenEffect> ase = Effects(iMark);
    ASSERT_EQ(Types(ase), (std::vector<INDEX>{BEF_CANNON, BEF_EXPLOSION_DEBRIS, BEF_EXPLOSION_SMOKE, BEF_EXPLOSIONSTAIN,
                                              BEF_SHOCKWAVE, BEF_ROCKET_PLANE}));
    for (const SeenEffect &se : ase) EXPECT_VEC_NEAR(se.se_vStretch, FLOAT3D(5, 5, 5), 0);
    const std::vector<SeenSpray> ass = Sprays(iMark);
    ASSERT_EQ(ass.size(), 1u);
    EXPECT_VEC_NEAR(ass[0].ss_vDirection, FLOAT3D(0, -1, 0), 1e-6f);
    EXPECT_EQ(EventsTo(penListener, ESound::Code).size() - ctSounds, penLauncher == ppl ? 1u : 0u);
    ASSERT_GT(_pRecorder->rec_asSounds.size(), iSounds);
    const CRecordedSound &rs = _pRecorder->rec_asSounds[iSounds];
    EXPECT_STREQ(rs.strFile.c_str(), "SoundsMP\\Weapons\\MeteorBlast.wav");
    EXPECT_EQ(rs.ulFlags, (ULONG)SOF_3D);
    EXPECT_EQ((std::vector<FLOAT>{rs.fFalloff, rs.fHotSpot, rs.fVolume, rs.fPitch}), (std::vector<FLOAT>{150, 10, 1.5f, 1}));
    ppr->Destroy();
  }
}

TEST_F(Explosions, TheShootersDartAndFireballLeaveOnlySplintersFlyingBack) {
  struct Case {
    ProjectileType prt;
    INDEX iSpray;
    FLOAT fPower, fSize;
  } const ac[] = {
      {.prt = PRT_SHOOTER_DART, .iSpray = SPT_WOOD, .fPower = 0.5f, .fSize = 0.1f},
      {.prt = PRT_SHOOTER_FIREBALL, .iSpray = SPT_LAVA_STONES, .fPower = 1, .fSize = 0.5f},
  };
  for (const Case &c : ac) {
    CProjectile *ppr = LaunchAt(c.prt, Apart());
    const size_t iMark = ConsoleMark();
    ppr->ExplodeByKind();
    EXPECT_TRUE(Effects(iMark).empty());
    const std::vector<SeenSpray> ass = Sprays(iMark);
    ASSERT_EQ(ass.size(), 1u);
    EXPECT_EQ(ass[0].ss_iType, c.iSpray);
    EXPECT_EQ(ass[0].ss_fPower, c.fPower);
    EXPECT_EQ(ass[0].ss_fSize, c.fSize);
    // At 30 m/s along -z: back along +z at a 32nd of that.
    EXPECT_VEC_NEAR(ass[0].ss_vDirection, FLOAT3D(0, 0, 30.0f / 32), 1e-5f);
  }
}

TEST_F(Explosions, KindsWithoutAnExplosionEndWithoutEffects) {
  for (ProjectileType prt : {PRT_CATMAN, PRT_FIRECRACKER, PRT_STONEMAN, PRT_HUANMAN, PRT_DEVIL_LASER, PRT_SHOOTER_FLAME,
                             PRT_WIND_BLAST, PRT_AFTERBURNER_DEBRIS, PRT_BEAST_GIANT_DEBRIS, PRT_GRUNT_SOLDIER_LASER}) {
    CProjectile *ppr = LaunchAt(prt, Apart());
    const size_t iMark = ConsoleMark();
    const ULONG ulLast = Projectiles().back()->en_ulID;
    ppr->ExplodeByKind();
    EXPECT_TRUE(Effects(iMark).empty()) << prt;
    EXPECT_TRUE(Sprays(iMark).empty()) << prt;
    EXPECT_TRUE(NewProjectiles(ulLast).empty()) << prt;
  }
  // The guffy's and the larva tail's end as the rocket's does.
  for (ProjectileType prt : {PRT_GUFFY, PRT_LARVA_TAIL, PRT_WALKER_ROCKET}) {
    CProjectile *ppr = LaunchAt(prt, Apart());
    const size_t iMark = ConsoleMark();
    ppr->ExplodeByKind();
    EXPECT_EQ(Types(Effects(iMark)), (std::vector<INDEX>{BEF_ROCKET, BEF_EXPLOSION_DEBRIS, BEF_EXPLOSION_SMOKE})) << prt;
  }
}
