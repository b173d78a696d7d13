// The fire states as a joined player meets them, pressing and letting go of its fire button: the colt's
// taps, magazine and reload, the double colt's pairs, the double shotgun's two shells, each shotgun's blast,
// the minigun's spin-up and spin-down, its bring-up from still and its running dry, the grenade launcher's
// power, the cannon's channels, the laser's barrels standing and crouched, the shotgun's pellets, the
// chainsaw's bites, the knife's rays, the guns' bubbles under water, and weapon models that lack the
// attachments the fire states look up.
#include "WeaponsHarness.h"
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <cmath>

namespace {

class WeaponsFireTest : public WeaponsTest {
protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    // A floor, so that the player stands still and adds no speed of its own to what it launches.
    Level("entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Ground\"\n  box (-200, -1, -200)-(200, 0, 200)\nend\n");
    // Air, as a world base gives it: flames burn in it.
    m_pwo->GetTables().wt_actContents[0].ct_ulFlags = CTF_OPENAIR | CTF_BREATHABLE;
    JoinArmed();
    Ticks(10);
  }
  void HoldFire(INDEX ct = 1) { Ticks(ct, Act(FLOAT3D(0, 0, 0), BUTTON_FIRE)); }
  void LetGo(INDEX ct = 1) { Ticks(ct); }
  // Entities of a class made from a mark on, and the ticks they were made in.
  static std::vector<INDEX> Made(const char *strClass, size_t iFrom) {
    std::vector<INDEX> ai;
    const auto &ae = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < ae.size(); i++) {
      if (ae[i].strClass == CTString(strClass)) ai.push_back(ae[i].iTick);
    }
    return ai;
  }
  static size_t CreatedMark() { return _pRecorder->rec_aeCreated.size(); }
  // The first tick from a mark on in which a sound file started on the player, -1 for none.
  INDEX FirstSound(const char *strFile, size_t iFrom) const {
    const auto &as = _pRecorder->rec_asSounds;
    for (size_t i = iFrom; i < as.size(); i++) {
      if (!as[i].bStop && as[i].slOwner == (SLONG)m_ppl->en_ulID && as[i].strFile == CTString(strFile)) return as[i].iTick;
    }
    return -1;
  }
  CSoundObject &Channel(INDEX i) {
    CSoundObject *aso[] = {&m_ppl->m_soWeapon1, &m_ppl->m_soWeapon2, &m_ppl->m_soWeapon3, &m_ppl->m_soWeapon4};
    return *aso[i - 1];
  }
};

constexpr const char *COLT_MODEL = "Models\\Weapons\\Colt\\Colt.mdl";
constexpr const char *COLT_RELOAD_SOUND = "Models\\Weapons\\Colt\\Sounds\\Reload.wav";

}  // namespace

// One tap, one shot; the sixth shot empties the magazine and the reload fills it once its animation, by
// the catalogue's length, has played.
TEST_F(WeaponsFireTest, TheColtFiresOneShotATapAndReloadsAfterTheSixth) {
  Arm({WEAPON_COLT});
  size_t iMark = CreatedMark();
  HoldFire();
  LetGo(40);
  EXPECT_EQ(Made("CBullet", iMark).size(), 1u);
  EXPECT_EQ(m_ppw->m_iColtRounds, 5);

  m_ppw->m_iColtRounds = 1;
  const size_t iSounds = SoundMark();
  HoldFire();
  LetGo();
  INDEX iFull = -1;
  for (INDEX i = 0; i < 100 && iFull < 0; i++) {
    if (m_ppw->m_iColtRounds == 6) iFull = _pTimer->tm_iTick;
    else LetGo();
  }
  const INDEX iReload = FirstSound(COLT_RELOAD_SOUND, iSounds);
  ASSERT_GE(iReload, 0);
  ASSERT_GE(iFull, 0);
  EXPECT_EQ(iFull - iReload, TicksOf(AnimLength(COLT_MODEL, 9)));
}

// A reload that a stop abandoned leaves the magazine at 0 (or below): the next tap reloads before it
// fires, and the count never goes below 0.
TEST_F(WeaponsFireTest, AnEmptiedMagazineReloadsBeforeTheNextShot) {
  for (INDEX iLeft : {0, -1}) {
    SCOPED_TRACE(iLeft);
    Arm({WEAPON_COLT});
    m_ppw->m_iColtRounds = iLeft;
    const size_t iMark = CreatedMark();
    const size_t iSounds = SoundMark();
    HoldFire();
    LetGo(60);
    EXPECT_GE(FirstSound(COLT_RELOAD_SOUND, iSounds), 0);
    EXPECT_TRUE(Made("CBullet", iMark).empty());
    EXPECT_EQ(m_ppw->m_iColtRounds, 6);
    ASSERT_GE(TicksUntilIdle(), 0);
  }
}

// Held, the pair of colts fires six pairs, twelve bullets, before its reload.
TEST_F(WeaponsFireTest, TheDoubleColtFiresSixPairsBeforeItReloads) {
  Arm({WEAPON_DOUBLECOLT});
  const size_t iMark = CreatedMark();
  const size_t iSounds = SoundMark();
  INDEX iReload = -1;
  for (INDEX i = 0; i < 400 && iReload < 0; i++) {
    HoldFire();
    iReload = FirstSound(COLT_RELOAD_SOUND, iSounds);
  }
  ASSERT_GE(iReload, 0);
  INDEX ctBefore = 0;
  for (INDEX iTick : Made("CBullet", iMark)) ctBefore += iTick <= iReload ? 1 : 0;
  EXPECT_EQ(ctBefore, 12);
}

// The double shotgun takes two shells a shot: with one it does not fire.
TEST_F(WeaponsFireTest, TheDoubleShotgunWithOneShellDoesNotFire) {
  Arm({WEAPON_DOUBLESHOTGUN, WEAPON_KNIFE});
  m_ppw->m_iShells = 1;
  const size_t iMark = CreatedMark();
  HoldFire();
  LetGo(40);
  EXPECT_TRUE(Made("CBullet", iMark).empty());
  EXPECT_EQ(m_ppw->m_iShells, 1);
}

// Each shotgun blasts by its own row: the shells it takes, the smoke at its muzzle, the shell only the single
// one ejects, and the double one heard loading only while shells for another blast are left.
TEST_F(WeaponsFireTest, EachShotgunBlastsByItsOwnRow) {
  struct Case {
    const char *strName;
    INDEX iWeapon;
    INDEX iShells;
    INDEX ctTaken;
    INDEX ctSmoke;
    INDEX ctEjected;
    BOOL bLoads;
  } const ac[] = {
    {"single shotgun", WEAPON_SINGLESHOTGUN, 10, 1, 1, 1, FALSE},
    {"double shotgun", WEAPON_DOUBLESHOTGUN, 10, 2, 2, 0, TRUE},
    {"double shotgun, its last two shells", WEAPON_DOUBLESHOTGUN, 2, 2, 2, 0, FALSE},
  };
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    Arm({c.iWeapon, WEAPON_KNIFE});
    m_ppw->m_iShells = c.iShells;
    ASSERT_GE(TicksUntilIdle(), 0);
    m_ppl->ClearShellLaunchData();
    const size_t iSounds = SoundMark();
    HoldFire();
    LetGo(60);
    EXPECT_EQ(m_ppw->m_iShells, c.iShells - c.ctTaken);
    INDEX ctSmoke = 0, ctEjected = 0;
    for (const ShellLaunchData &sld : m_ppl->m_asldShellRing) {
      if (sld.sld_tmLaunch < 0) continue;
      ctSmoke += sld.sld_estType == SRK_SHOTGUN_SMOKE ? 1 : 0;
      ctEjected += sld.sld_estType == SRK_SHOTGUN_SHELL ? 1 : 0;
    }
    EXPECT_EQ(ctSmoke, c.ctSmoke);
    EXPECT_EQ(ctEjected, c.ctEjected);
    EXPECT_EQ(FirstSound("Models\\Weapons\\DoubleShotgun\\Sounds\\Reload.wav", iSounds) >= 0, c.bLoads);
    ASSERT_GE(TicksUntilIdle(), 0);
  }
}

// A tap spins the barrels up until the release is seen and fires nothing; held, the first bullet leaves in
// the tick the barrels reach 500; let go, they come to a stop in 3 s (60 ticks of 500 / 3 each).
TEST_F(WeaponsFireTest, TheMinigunSpinsUpFiresAtFullSpeedAndStopsInThreeSeconds) {
  Arm({WEAPON_MINIGUN});
  size_t iMark = CreatedMark();
  HoldFire();
  LetGo();
  EXPECT_GT(m_ppw->m_fMinigunSpinSpeed, 0.0f);
  LetGo(80);
  EXPECT_TRUE(Made("CBullet", iMark).empty());
  EXPECT_EQ(m_ppw->m_fMinigunSpinSpeed, 0.0f);
  ASSERT_GE(TicksUntilIdle(), 0);

  iMark = CreatedMark();
  INDEX iFullSpeed = -1;
  for (INDEX i = 0; i < 20 && iFullSpeed < 0; i++) {
    HoldFire();
    if (m_ppw->m_fMinigunSpinSpeed >= 500.0f) iFullSpeed = _pTimer->tm_iTick;
  }
  ASSERT_GE(iFullSpeed, 0);
  HoldFire(3);
  const std::vector<INDEX> aiBullets = Made("CBullet", iMark);
  ASSERT_FALSE(aiBullets.empty());
  EXPECT_EQ(aiBullets.front(), iFullSpeed);
  EXPECT_EQ(aiBullets.size(), 4u) << "a bullet a tick";
  EXPECT_EQ(m_ppw->m_iBullets, 10 - 4);

  LetGo();
  INDEX ctStop = 0;
  while (m_ppw->m_fMinigunSpinSpeed > 0 && ctStop < 200) {
    LetGo();
    ctStop++;
  }
  EXPECT_EQ(ctStop, (INDEX)std::ceil(500.0f / (166.66667f * (FLOAT)CTimer::TickQuantum)));
}

// The grenade's power is the whole ticks fire was held, at most those of 0.75 s; its speed 20 + 5 x
// power. The launcher keeps the charge's start where the minigun keeps its barrels' speed: that is
// cleared once the grenade has left.
TEST_F(WeaponsFireTest, AGrenadesPowerIsTheTicksFireWasHeld) {
  INDEX iPrevious = -1;
  for (INDEX ctHeld : {1, 2, 6, 15, 17}) {
    SCOPED_TRACE(ctHeld);
    Arm({WEAPON_GRENADELAUNCHER});
    ASSERT_GE(TicksUntilIdle(), 0);
    const size_t iLaunches = _pRecorder->rec_alLaunches.size();
    HoldFire(ctHeld);
    LetGo(40);
    ASSERT_EQ(_pRecorder->rec_alLaunches.size(), iLaunches + 1);
    // Thrown with 5 upward besides its speed ahead.
    const FLOAT fLength = _pRecorder->rec_alLaunches[iLaunches].vVelocity.Length();
    const FLOAT fSpeed = std::sqrt(fLength * fLength - 25.0f);
    const FLOAT fPower = (fSpeed - 20.0f) / 5.0f;
    EXPECT_NEAR(fPower, std::round(fPower), 1e-3f);
    const INDEX iPower = (INDEX)std::lround(fPower);
    EXPECT_EQ(iPower, std::min<INDEX>(ctHeld, 15));
    EXPECT_GE(iPower, iPrevious);
    iPrevious = iPower;
    EXPECT_EQ(m_ppw->m_fMinigunSpinSpeed, 0.0f);
  }
}

// Two shots in a row charge and fire on different channels, by the count of balls when the charge
// begins: odd on 1 and 3, even on 2 and 4.
TEST_F(WeaponsFireTest, TheCannonsChannelsGoByTheBallCount) {
  Arm({WEAPON_IRONCANNON});
  struct Case {
    INDEX iBalls, iCharge, iFire;
  } const ac[] = {{3, 1, 3}, {2, 2, 4}};
  for (const Case &c : ac) {
    SCOPED_TRACE(c.iBalls);
    ASSERT_GE(TicksUntilIdle(), 0);
    m_ppw->m_iIronBalls = c.iBalls;
    const size_t iMark = CreatedMark();
    HoldFire(3);
    LetGo(60);
    EXPECT_EQ(Made("CCannonBall", iMark).size(), 1u);
    EXPECT_EQ(CTString(Channel(c.iCharge).so_fnmSound), "Models\\Weapons\\Cannon\\Sounds\\Prepare.wav");
    EXPECT_EQ(CTString(Channel(c.iFire).so_fnmSound), "Models\\Weapons\\Cannon\\Sounds\\Fire.wav");
    EXPECT_EQ(m_ppw->m_iIronBalls, c.iBalls - 1);
  }
}

// A burst begins at barrel 0; four shots in a row are heard on channels 1, 3, 4 and 2.
TEST_F(WeaponsFireTest, TheLaserCyclesItsBarrelsAndChannels) {
  Arm({WEAPON_LASER});
  m_ppw->m_iLaserBarrel = 2;
  const size_t iLaunches = _pRecorder->rec_alLaunches.size();
  std::vector<INDEX> aiChannels;
  for (INDEX i = 0; i < 60 && _pRecorder->rec_alLaunches.size() < iLaunches + 4; i++) {
    const size_t ctBefore = _pRecorder->rec_alLaunches.size();
    std::vector<TIME> atm;
    for (INDEX c = 1; c <= 4; c++) atm.push_back(Channel(c).so_tmStart);
    HoldFire();
    if (_pRecorder->rec_alLaunches.size() == ctBefore) continue;
    for (INDEX c = 1; c <= 4; c++) {
      if (Channel(c).so_tmStart != atm[c - 1] && CTString(Channel(c).so_fnmSound) == "Models\\Weapons\\Laser\\Sounds\\_Fire.wav") {
        aiChannels.push_back(c);
      }
    }
  }
  EXPECT_EQ(aiChannels, (std::vector<INDEX>{1, 3, 4, 2}));
  EXPECT_EQ(m_ppw->m_iLaserBarrel, 0);
}

// The chainsaw bites every tick while fire is held, 200 a second in a cooperative game and 250 in
// another, with no power-up multiplier.
TEST_F(WeaponsFireTest, TheChainsawBitesEveryTick) {
  for (BOOL bCooperative : {TRUE, FALSE}) {
    SCOPED_TRACE(bCooperative);
    Session(SP_COOPERATIVE, bCooperative);
    static INDEX ctPlaced = 0;
    const std::string strName = "Log " + std::to_string(++ctPlaced);
    const FLOAT3D vEye = m_ppl->GetPlacement().pl_PositionVector;
    char str[256];
    snprintf(str, sizeof(str), "entity \"Classes\\ProjectileTarget.ecl\"\n  \"Name\" = \"%s\"\n  \"Health\" = 100000\n  at (%g, %g, %g)\nend\n",
             strName.c_str(), (double)vEye(1), (double)(vEye(2)), (double)(vEye(3) - 1.5));
    Level(str);
    CEntity *penLog = Named(strName.c_str());
    Arm({WEAPON_CHAINSAW});
    ASSERT_GE(TicksUntilIdle(), 0);
    HoldFire(40);
    const size_t iMark = _pRecorder->rec_adDamage.size();
    HoldFire(10);
    std::vector<INDEX> aiTicks;
    for (size_t i = iMark; i < _pRecorder->rec_adDamage.size(); i++) {
      const CRecordedDamage &rd = _pRecorder->rec_adDamage[i];
      if (rd.slTarget != (SLONG)penLog->en_ulID) continue;
      EXPECT_EQ(rd.dmtType, DMT_CHAINSAW);
      EXPECT_FLOAT_EQ(rd.fAmount, bCooperative ? 10.0f : 12.5f);
      aiTicks.push_back(rd.iTick);
    }
    EXPECT_EQ(aiTicks.size(), 10u);
    LetGo(60);
    penLog->Destroy();
  }
}

// A flamer run cut short by a stop leaves the weapons holding the newest flame and the flame holding the
// weapons; once the flame is gone it holds nothing, so neither keeps the other.
TEST_F(WeaponsFireTest, AStoppedFlamerRunLeavesNoLinkAlive) {
  Arm({WEAPON_FLAMER});
  m_ppw->m_iNapalm = 100;
  HoldFire(20);
  CEntity *penFlame = m_ppw->m_penCurrentFlame.ep_pen;
  ASSERT_NE(penFlame, nullptr);
  auto *ppr = dynamic_cast<CProjectile *>(penFlame);
  ASSERT_NE(ppr, nullptr);
  EXPECT_EQ(ppr->m_penFlameLink.ep_pen, m_ppw) << "the newest flame runs from the nozzle";
  Send(EStop());
  EXPECT_EQ(TopState(), CPlayerWeapons::stWaitForStart);
  EXPECT_EQ(m_ppw->m_penCurrentFlame.ep_pen, penFlame);
  Ticks(200);
  EXPECT_EQ(m_ppw->m_penCurrentFlame.ep_pen, penFlame) << "the stop ran no flamer stop";
  EXPECT_TRUE(penFlame->IsDeleted());
  EXPECT_EQ(ppr->m_penFlameLink.ep_pen, nullptr);
}

// The knife stabs another player from behind for four times its damage, and prints so, only outside a
// cooperative game; face to face it is an ordinary cut.
TEST_F(WeaponsFireTest, TheKnifesBackstabOnlyInDeathmatch) {
  struct Case {
    const char *strName;
    BOOL bCooperative;
    ANGLE aVictimHeading;
    FLOAT fDamage;
    BOOL bBackstab;
  } const ac[] = {
    {"deathmatch, from behind", FALSE, 0, 200, TRUE},
    {"deathmatch, face to face", FALSE, 180, 50, FALSE},
    {"cooperative, from behind", TRUE, 0, 100, FALSE},
  };
  INDEX iSlot = 1;
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    Session(SP_COOPERATIVE, c.bCooperative);
    CPlayer *pplVictim = Join(FLOAT3D(0, 0, -1.6f), iSlot++, FALSE, "Bea");
    pplVictim->Teleport(CPlacement3D(FLOAT3D(0, 0, -1.6f), ANGLE3D(c.aVictimHeading, 0, 0)), FALSE);
    pplVictim->SetHealth(10000);
    Arm({WEAPON_KNIFE});
    ASSERT_GE(TicksUntilIdle(), 0);
    const size_t iDamage = _pRecorder->rec_adDamage.size();
    const size_t iEvents = _pRecorder->rec_aeEvents.size();
    _pRecorder->rec_bEvents = TRUE;
    HoldFire();
    LetGo(30);
    std::vector<FLOAT> af;
    for (size_t i = iDamage; i < _pRecorder->rec_adDamage.size(); i++) {
      const CRecordedDamage &rd = _pRecorder->rec_adDamage[i];
      if (rd.slTarget == (SLONG)pplVictim->en_ulID && rd.dmtType == DMT_CLOSERANGE) af.push_back(rd.fAmount);
    }
    ASSERT_FALSE(af.empty());
    EXPECT_FLOAT_EQ(af.front(), c.fDamage);
    INDEX ctMessages = 0;
    for (size_t i = iEvents; i < _pRecorder->rec_aeEvents.size(); i++) {
      const CRecordedEvent &ev = _pRecorder->rec_aeEvents[i];
      if (ev.slReceiver == (SLONG)m_ppl->en_ulID && ev.slCode == ECenterMessage::Code) ctMessages++;
    }
    EXPECT_EQ(ctMessages, c.bBackstab ? 1 : 0);
    pplVictim->Destroy();
    LetGo();
  }
}

// A tommygun burst leaves its smoke in the player's ring of shells when it ends.
TEST_F(WeaponsFireTest, ATommygunBurstLeavesItsSmoke) {
  Arm({WEAPON_TOMMYGUN});
  HoldFire(8);
  LetGo(20);
  INDEX ctSmoke = 0, ctShells = 0;
  for (const ShellLaunchData &sld : m_ppl->m_asldShellRing) {
    ctSmoke += sld.sld_estType == 3 ? 1 : 0;
    ctShells += sld.sld_estType == 0 && sld.sld_tmLaunch > 0 ? 1 : 0;
  }
  EXPECT_GE(ctSmoke, 1);
  EXPECT_GE(ctShells, 1);
}

// Under water every shell a gun ejects comes with a bubble that rises from the gun at 0.3 units a second
// (the single shotgun's from its muzzle, where its smoke would be); out of the water there is none. The
// player's own breath bubbles rise slower than that.
TEST_F(WeaponsFireTest, UnderWaterEachShellComesWithABubble) {
  CContentType &ctWater = m_pwo->GetTables().wt_actContents[1];
  ctWater.ct_ulFlags = CTF_WATER | CTF_SWIMABLE | CTF_DENSE;
  ctWater.ct_fDensity = 1000;
  struct Case {
    const char *strName;
    INDEX iWeapon;
    INDEX ctHeld;
    INDEX iShellKind;
  } const ac[] = {
    {"tommygun", WEAPON_TOMMYGUN, 1, SRK_BULLET_SHELL},
    {"minigun", WEAPON_MINIGUN, 14, SRK_BULLET_SHELL},
    {"sniper", WEAPON_SNIPER, 1, SRK_BULLET_SHELL},
    {"single shotgun", WEAPON_SINGLESHOTGUN, 1, SRK_SHOTGUN_SHELL},
  };
  for (BOOL bDiving : {FALSE, TRUE}) {
    // Under water from the feet to above the head.
    CMovementKnobs mk;
    if (bDiving) {
      mk.mk_oiDnContent = 1;
      mk.mk_oiUpContent = 1;
      mk.mk_ofImmersionFactor = 1.0f;
    }
    m_ppl->SetMovementKnobs(mk);
    Ticks(12);
    ASSERT_EQ(m_ppl->m_pstState == PST_DIVE, bDiving);
    for (const Case &c : ac) {
      SCOPED_TRACE(std::string(c.strName) + (bDiving ? ", diving" : ", dry"));
      Arm({c.iWeapon});
      ASSERT_GE(TicksUntilIdle(), 0);
      m_ppl->ClearShellLaunchData();
      HoldFire(c.ctHeld);
      LetGo(40);
      INDEX ctShells = 0, ctBubbles = 0;
      for (const ShellLaunchData &sld : m_ppl->m_asldShellRing) {
        if (sld.sld_tmLaunch < 0) continue;
        ctShells += sld.sld_estType == c.iShellKind ? 1 : 0;
        ctBubbles += sld.sld_estType == SRK_BUBBLE && std::fabs(sld.sld_vSpeed.Length() - 0.3f) < 1e-3f ? 1 : 0;
      }
      EXPECT_GE(ctShells, 1);
      EXPECT_EQ(ctBubbles, bDiving ? ctShells : 0);
    }
  }
}

// The knife's four outer rays reach as far up, down and to either side as ahead: a body that only one of
// them meets, off the middle one's way, takes the cut, and takes it along that ray, from the cut's base
// to its end 3 ahead and 2 up, down or aside (a slanted ray that still meets the body cuts another way).
TEST_F(WeaponsFireTest, TheKnifesOuterRaysReachUpDownAndAside) {
  struct Case {
    const char *strName;
    FLOAT3D vFromCut;  // where the body stands from the cut's base: 2 ahead, clear of the other rays
    FLOAT3D vRay;      // the ray from the cut's base to its end, in the cut's own axes
  } const ac[] = {
    {"above", FLOAT3D(0, 1, -2), FLOAT3D(0, 2, -3)},
    {"below", FLOAT3D(0, -3, -2), FLOAT3D(0, -2, -3)},
    {"right", FLOAT3D(1.5f, -1, -2), FLOAT3D(2, 0, -3)},
    {"left", FLOAT3D(-1.5f, -1, -2), FLOAT3D(-2, 0, -3)},
  };
  Arm({WEAPON_KNIFE});
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    ASSERT_GE(TicksUntilIdle(), 0);
    CPlacement3D plCut;
    m_ppw->CalcWeaponPosition(FLOAT3D(0, 0, 0), plCut, TRUE);
    const FLOAT3D v = plCut.pl_PositionVector + c.vFromCut;
    const std::string strName = std::string("Body ") + c.strName;
    char str[256];
    snprintf(str, sizeof(str), "entity \"Classes\\ProjectileTarget.ecl\"\n  \"Name\" = \"%s\"\n  \"Health\" = 1000\n  at (%g, %g, %g)\nend\n",
             strName.c_str(), (double)v(1), (double)v(2), (double)v(3));
    Level(str);
    CEntity *penBody = Named(strName.c_str());
    const size_t iDamage = _pRecorder->rec_adDamage.size();
    HoldFire();
    LetGo(30);
    INDEX ctCuts = 0;
    for (size_t i = iDamage; i < _pRecorder->rec_adDamage.size(); i++) {
      const CRecordedDamage &rd = _pRecorder->rec_adDamage[i];
      if (rd.slTarget == (SLONG)penBody->en_ulID && rd.dmtType == DMT_CLOSERANGE) ctCuts++;
    }
    EXPECT_EQ(ctCuts, 1);
    FLOATmatrix3D mCut;
    MakeRotationMatrixFast(mCut, plCut.pl_OrientationAngle);
    FLOAT3D vCut = Prop<FLOAT3D>(penBody, "Last direction");
    EXPECT_VEC_NEAR(vCut.SafeNormalize(), FLOAT3D(mCut * c.vRay).SafeNormalize(), 1e-4f);
    penBody->Destroy();
  }
}

// A sniper shot that hits nothing leaves its residue 500 units long along the bullet's way.
TEST_F(WeaponsFireTest, ASniperShotIntoNothingLeavesAResidueOf500Units) {
  Arm({WEAPON_SNIPER});
  const size_t iMark = CreatedMark();
  HoldFire();
  LetGo(5);
  ASSERT_EQ(Made("CBullet", iMark).size(), 1u);
  EXPECT_NEAR((m_ppw->m_vSniperShotEnd - m_ppw->m_vSniperShotStart).Length(), 500.0f, 1e-2f);
  EXPECT_LT(m_ppw->m_vSniperShotEnd(2), m_ppw->m_vSniperShotStart(2) + 50.0f) << "ahead, not up";
}

// Whatever left a time in the barrels' speed (the grenade launcher keeps its charge's start there, and a
// save written in the middle of a charge holds it; ten minutes into a game that reads as full speed), the
// minigun brought up starts from still: one tick of spin-up is 1000 x tick, and a tap fires nothing.
TEST_F(WeaponsFireTest, TheMinigunComesUpWithItsBarrelsStill) {
  Arm({WEAPON_GRENADELAUNCHER, WEAPON_MINIGUN});
  ASSERT_GE(TicksUntilIdle(), 0);
  m_ppw->m_fMinigunSpinSpeed = 600.0f;
  Send(Select(m_ppw->GetSelectedWeapon(WEAPON_MINIGUN)));
  Tick();
  ASSERT_GE(TicksUntilIdle(), 0);
  ASSERT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_MINIGUN);
  EXPECT_EQ(m_ppw->m_fMinigunSpinSpeed, 0.0f);
  EXPECT_EQ(m_ppw->m_fMinigunAngle, m_ppw->m_fMinigunAngleLast);
  const size_t iMark = CreatedMark();
  for (INDEX i = 0; i < 5 && m_ppw->m_fMinigunSpinSpeed == 0; i++) HoldFire();
  EXPECT_FLOAT_EQ(m_ppw->m_fMinigunSpinSpeed, 1000.0f * (FLOAT)CTimer::TickQuantum) << "the first step from still";
  LetGo(80);
  EXPECT_TRUE(Made("CBullet", iMark).empty()) << "a tap fires nothing";
}

// Run dry while fire is held, the minigun stops firing and its fire sound but turns on at full speed;
// let go, it asks for the next weapon of its row at once, which stops the barrels dead.
TEST_F(WeaponsFireTest, TheMinigunRunDryTurnsOnEmptyThenGivesWay) {
  Arm({WEAPON_MINIGUN, WEAPON_KNIFE, WEAPON_DOUBLESHOTGUN});
  m_ppw->m_iBullets = 3;
  const size_t iMark = CreatedMark();
  HoldFire(30);
  EXPECT_EQ(Made("CBullet", iMark).size(), 3u);
  EXPECT_EQ(m_ppw->m_iBullets, 0);
  EXPECT_FALSE(m_ppw->m_bFireHasAmmo);
  EXPECT_EQ(m_ppw->m_fMinigunSpinSpeed, 500.0f) << "the barrels turn on empty";
  EXPECT_EQ(CTString(Channel(1).so_fnmSound), "Sounds\\Misc\\Silence.wav");
  EXPECT_FALSE(m_ppw->m_bChangeWeaponRequested) << "no change while fire is held";
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_MINIGUN);
  const FLOAT fAngle = m_ppw->m_fMinigunAngle;
  HoldFire();
  EXPECT_FLOAT_EQ(m_ppw->m_fMinigunAngle - fAngle, 500.0f * (FLOAT)CTimer::TickQuantum);

  LetGo(2);
  EXPECT_EQ(m_ppw->m_fMinigunSpinSpeed, 0.0f) << "stopped dead, not in 3 s";
  EXPECT_EQ(m_ppw->m_iWantedWeapon, WEAPON_DOUBLESHOTGUN);
  LetGo(60);
  EXPECT_EQ(m_ppw->m_iCurrentWeapon, WEAPON_DOUBLESHOTGUN);
  EXPECT_EQ(Made("CBullet", iMark).size(), 3u);
}

// A weapon model without the attachments that the fire states look up (the rocket in the launcher, the
// minigun's barrels, the laser's barrels, the grenade launcher's pipe, the chainsaw's blade and teeth):
// each lookup is skipped, the weapon comes up, fires and is drawn as ever.
TEST_F(WeaponsFireTest, AModelWithoutItsAttachmentsStillFires) {
  struct Case {
    INDEX iWeapon;
    const char *strModel;
    BOOL bLaunches;  // a projectile, else bullets (none for the chainsaw cutting air)
    INDEX ctHeld;
  } const ac[] = {
    {WEAPON_ROCKETLAUNCHER, "Models\\Weapons\\RocketLauncher\\RocketLauncher.mdl", TRUE, 3},
    {WEAPON_MINIGUN, "Models\\Weapons\\MiniGun\\MiniGun.mdl", FALSE, 14},
    {WEAPON_LASER, "Models\\Weapons\\Laser\\Laser.mdl", TRUE, 10},
    {WEAPON_GRENADELAUNCHER, "Models\\Weapons\\GrenadeLauncher\\GrenadeLauncher.mdl", TRUE, 6},
    {WEAPON_CHAINSAW, "ModelsMP\\Weapons\\Chainsaw\\Chainsaw.mdl", FALSE, 30},
  };
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strModel);
    CModelData md = *_pAssets->ObtainModel_t(CTFileName(c.strModel));
    md.md_aSlots.clear();
    _pAssets->RegisterModel(CTFileName(c.strModel), md);
    Arm({WEAPON_KNIFE, c.iWeapon});
    ASSERT_GE(TicksUntilIdle(), 0);
    Send(Select(m_ppw->GetSelectedWeapon(c.iWeapon)));
    Tick();
    ASSERT_GE(TicksUntilIdle(), 0);
    ASSERT_EQ(m_ppw->m_iCurrentWeapon, c.iWeapon);
    ASSERT_EQ(m_ppw->m_moWeapon.GetAttachmentModel(1), nullptr);
    const size_t iLaunches = _pRecorder->rec_alLaunches.size();
    const size_t iMark = CreatedMark();
    // Drawn half way between two ticks, as a frame between them is.
    _pTimer->tm_fLerpFactor = 0.5f;
    CDrawPort dp{640, 480};
    CPerspectiveProjection3D pr;
    pr.FOVL() = 90.0f;
    _pRecorder->rec_acDraws.clear();
    for (INDEX i = 0; i < c.ctHeld; i++) {
      HoldFire();
      m_ppw->RenderWeaponModel(pr, &dp, FLOAT3D(0, -1, 0), 0xFFFFFFFF, 0x404040FF, TRUE, 0);
    }
    INDEX ctDrawn = 0;
    for (const CRecordedCall &rc : _pRecorder->rec_acDraws) ctDrawn += rc.strCall == CTString("RenderModel") ? 1 : 0;
    EXPECT_EQ(ctDrawn, c.ctHeld) << "drawn while it fires";
    _pTimer->tm_fLerpFactor = 1.0f;
    LetGo(60);
    if (c.bLaunches) {
      EXPECT_GT(_pRecorder->rec_alLaunches.size(), iLaunches);
    } else if (c.iWeapon == WEAPON_MINIGUN) {
      EXPECT_FALSE(Made("CBullet", iMark).empty());
    }
    EXPECT_GE(TicksUntilIdle(), 0);
    EXPECT_EQ(m_ppw->m_iCurrentWeapon, c.iWeapon);
  }
}

// The laser's four barrels sit at (0, 0), (-0.1, -0.3), (0.8, 0) and (0.9, -0.3) from its fire source,
// scaled as the view scales the weapon; crouched, the lower two sit only 0.1 below the upper ones. Read
// across the four shots of a burst looking straight ahead: each flies along -z, so its x and y stay those
// of its barrel.
TEST_F(WeaponsFireTest, TheLasersLowerBarrelsSitHigherWhileCrouching) {
  struct Case {
    const char *strName;
    FLOAT fDown;  // the move's downward part: crouching
    FLOAT fLower;
  } const ac[] = {{"standing", 0, -0.3f}, {"crouched", -1, -0.1f}};
  for (const Case &c : ac) {
    SCOPED_TRACE(c.strName);
    Arm({WEAPON_LASER});
    ASSERT_GE(TicksUntilIdle(), 0);
    const FLOAT3D vMove(0, c.fDown, 0);
    Ticks(40, Act(vMove));
    ASSERT_EQ(m_ppl->m_pstState, c.fDown < 0 ? PST_CROUCH : PST_STAND);
    std::vector<FLOAT3D> av;
    for (INDEX i = 0; i < 60 && av.size() < 4; i++) {
      const size_t iMark = CreatedMark();
      Ticks(1, Act(vMove, BUTTON_FIRE));
      const auto &ae = _pRecorder->rec_aeCreated;
      for (size_t j = iMark; j < ae.size(); j++) {
        if (ae[j].strClass != CTString("CProjectile")) continue;
        const CEntity *pen = m_pwo->EntityFromID((ULONG)ae[j].slID);
        ASSERT_NE(pen, nullptr) << "shot " << av.size() << " flies clear of the floor";
        av.push_back(pen->GetPlacement().pl_PositionVector);
      }
    }
    ASSERT_EQ(av.size(), 4u);
    Ticks(40, Act(vMove));
    // The view's scale, from the upper right barrel's 0.8 across.
    const FLOAT fScale = (av[2](1) - av[0](1)) / 0.8f;
    ASSERT_GT(fScale, 0.0f);
    const FLOAT afX[] = {0, -0.1f, 0.8f, 0.9f};
    const FLOAT afY[] = {0, c.fLower, 0, c.fLower};
    for (INDEX i = 1; i < 4; i++) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(av[i](1) - av[0](1), afX[i] * fScale, 1e-3f);
      EXPECT_NEAR(av[i](2) - av[0](2), afY[i] * fScale, 1e-3f);
    }
  }
}

// A single-shotgun blast aims its seven pellets by the pattern, 100 units (range 500 x stretch 0.2) to a
// pattern unit at the range's end, each moved by up to 3 units either way; on a wall at a tenth of the
// range, a tenth of that. Only the first two pellets' stains sound.
TEST_F(WeaponsFireTest, ShotgunPelletsHitByThePatternWithTheirJitter) {
  constexpr FLOAT WALL = 50.0f;
  char str[256];
  snprintf(str, sizeof(str), "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Near wall\"\n  box (-100, 0, %g)-(100, 100, %g)\nend\n",
           (double)(-WALL - 1), (double)-WALL);
  Level(str);
  Arm({WEAPON_SINGLESHOTGUN});
  ASSERT_GE(TicksUntilIdle(), 0);
  const FLOAT3D vStart = m_ppl->GetPlacement().pl_PositionVector;
  const size_t iMark = Mark();
  HoldFire();
  LetGo(3);
  std::vector<FLOAT3D> av;
  std::vector<INDEX> aiTypes;
  for (const std::string &strLine : Lines(iMark, "effect ")) {
    int iType;
    float x, y, z;
    if (sscanf(strLine.c_str(), "effect %d at %g %g %g", &iType, &x, &y, &z) != 4) continue;
    aiTypes.push_back(iType);
    av.push_back(FLOAT3D(x, y, z));
  }
  ASSERT_EQ(av.size(), 7u);
  EXPECT_EQ(aiTypes, (std::vector<INDEX>{BEF_BULLETSTAINSTONE, BEF_BULLETSTAINSTONE, BEF_BULLETSTAINSTONENOSOUND,
                                         BEF_BULLETSTAINSTONENOSOUND, BEF_BULLETSTAINSTONENOSOUND,
                                         BEF_BULLETSTAINSTONENOSOUND, BEF_BULLETSTAINSTONENOSOUND}));
  const FLOAT afX[] = {-0.3f, 0.0f, 0.3f, -0.4f, -0.1f, 0.1f, 0.4f};
  const FLOAT afY[] = {0.1f, 0.1f, 0.1f, -0.1f, -0.1f, -0.1f, -0.1f};
  // The pattern's mean is (0, -0.1 / 7); the pellets' mean carries the mean of their jitter.
  const FLOAT fNear = (vStart(3) + WALL) / 500.0f;
  const FLOAT fScale = 100.0f * fNear;
  const FLOAT fJitter = 3.0f * fNear;
  FLOAT3D vMean(0, 0, 0);
  for (const FLOAT3D &v : av) vMean += v / 7.0f;
  FLOAT fMoved = 0;
  for (INDEX i = 0; i < 7; i++) {
    SCOPED_TRACE(i);
    const FLOAT dx = av[i](1) - vMean(1) - afX[i] * fScale;
    const FLOAT dy = av[i](2) - vMean(2) - (afY[i] + 0.1f / 7.0f) * fScale;
    EXPECT_LE(std::fabs(dx), 2 * fJitter + 1e-3f);
    EXPECT_LE(std::fabs(dy), 2 * fJitter + 1e-3f);
    fMoved = std::max(fMoved, std::max(std::fabs(dx), std::fabs(dy)));
  }
  EXPECT_GT(fMoved, 0.01f) << "the jitter moves them";
}

// The cannon's ball leaves from within reach of its player without harming it, rolls along the floor
// through a body whose health its impact beats, and rolls on beyond it.
TEST_F(WeaponsFireTest, ACannonBallRollsFromThePlayerThroughABody) {
  Level("entity \"Classes\\ProjectileTarget.ecl\"\n  \"Name\" = \"Body\"\n  \"Health\" = 100\n  at (0.25, 0, -25)\nend\n");
  CEntity *penBody = Named("Body");
  Arm({WEAPON_IRONCANNON});
  ASSERT_GE(TicksUntilIdle(), 0);
  const size_t iMark = CreatedMark();
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  HoldFire(3);
  LetGo(40);
  const auto &ae = _pRecorder->rec_aeCreated;
  ULONG ulBall = 0;
  for (size_t j = iMark; j < ae.size(); j++) {
    if (ae[j].strClass == CTString("CCannonBall")) ulBall = (ULONG)ae[j].slID;
  }
  ASSERT_NE(ulBall, 0u);
  const CEntity *penBall = m_pwo->EntityFromID(ulBall);
  ASSERT_NE(penBall, nullptr) << "still rolling";
  EXPECT_LT(penBall->GetPlacement().pl_PositionVector(3), -30.0f) << "beyond the body";
  INDEX ctBody = 0;
  for (size_t i = iDamage; i < _pRecorder->rec_adDamage.size(); i++) {
    const CRecordedDamage &rd = _pRecorder->rec_adDamage[i];
    EXPECT_NE(rd.slTarget, (SLONG)m_ppl->en_ulID) << "its own player is not hurt";
    if (rd.slTarget == (SLONG)penBody->en_ulID && rd.dmtType == DMT_CANNONBALL) {
      ctBody++;
      EXPECT_EQ(rd.slInflictor, (SLONG)m_ppl->en_ulID);
      EXPECT_GT(rd.fAmount, 100.0f);
    }
  }
  EXPECT_EQ(ctBody, 1);
}
