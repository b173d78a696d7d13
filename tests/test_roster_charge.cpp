// The charging enemies, the chainsaw freak and the zuzazero, side by side on their rows: what a touch during
// a charge does to what they run into (by how head-on it is, never when too slow to tell, along the way to
// what they hit, once a quarter second per entity, their own kind unhurt and unweighed, the kicked mass that
// ends the run), their close blow (started only within reach, landing once the target came within reach),
// their deaths by speed, and a save in the middle of a fight.
#include "ProbeHarness.h"
#include "RosterHarness.h"
#include <Engine/Render/Render.h>
#include <Vorlund/Enemies/Roster/ChainsawFreak.h>
#include <Vorlund/Enemies/Roster/Zuzazero.h>
#include <Vorlund/Particles/Particles.h>
#include <cmath>
#include <ostream>

namespace {

using vl::roster::Charger;

struct ChargeKind {
  const char *strName = "";
  friend void PrintTo(const ChargeKind &k, std::ostream *os) { *os << k.strName; }
  const char *strClass = "";
  // The charging mode's settings it runs with: its row's, or the mode's own.
  FLOAT fRunStopDistance = 0;
  BOOL bChargeAnim = FALSE;
  FLOAT fChargeAnimDistance = 0;
  FLOAT tmRunAway = 0;
  // The range its attack run speed is drawn from.
  FLOAT fAttackRunLeast = 0, fAttackRunMost = 0;
  // The sounds of its blows, contact and close.
  const char *strImpact = "";
  const char *strBlow = "";
  // How far ahead a target stands that it charges at once.
  FLOAT fChargeFrom = 0;
  // The waits of its close blow: the wind-up and the one after its first look.
  SLONG stWaitWindUp = 0, stWaitFirstLook = 0;
};

const ChargeKind ackKinds[] = {
  {.strName = "ChainsawFreak",
   .strClass = vl::names::ChainsawFreak,
   .fRunStopDistance = 0,
   .bChargeAnim = TRUE,
   .fChargeAnimDistance = 20,
   .tmRunAway = 0.15f,
   .fAttackRunLeast = 3,
   .fAttackRunMost = 5,
   .strImpact = "ModelsMP\\Enemies\\ChainsawFreak\\Sounds\\Attack.wav",
   .strBlow = "ModelsMP\\Enemies\\ChainsawFreak\\Sounds\\Attack.wav",
   .fChargeFrom = 30,
   .stWaitWindUp = CChainsawFreak::stWaitWindUp,
   .stWaitFirstLook = CChainsawFreak::stWaitFirstLook},
  {.strName = "Zuzazero",
   .strClass = vl::names::Zuzazero,
   .fRunStopDistance = 6.75f,
   .bChargeAnim = FALSE,
   .fChargeAnimDistance = 15,
   .tmRunAway = 1.3f,
   .fAttackRunLeast = 22.5f,
   .fAttackRunMost = 27.5f,
   .strImpact = "Models\\Enemies\\Zuzazero\\Sounds\\Impact.wav",
   .strBlow = "Models\\Enemies\\Zuzazero\\Sounds\\KickHorn.wav",
   .fChargeFrom = 60,
   .stWaitWindUp = CZuzazero::stWaitWindUp,
   .stWaitFirstLook = CZuzazero::stWaitFirstLook},
};

class ChargeTest : public RosterTest {
protected:
  Charger *Make(const char *strClass, const FLOAT3D &vPos = FLOAT3D(0, 0, 0)) {
    return static_cast<Charger *>(Roster(strClass, vPos));
  }
  // One that fights where it stands.
  Charger *Standing(const char *strClass, const FLOAT3D &vPos = FLOAT3D(0, 0, 0)) {
    Charger *pen = Make(strClass, vPos);
    pen->m_fWalkSpeed = pen->m_fAttackRunSpeed = pen->m_fCloseRunSpeed = 0;
    return pen;
  }
  // A body that prints the damage it takes and keeps the speed it is kicked with.
  CEntity *Probe(const char *strName, const FLOAT3D &vPos, FLOAT fMass = 100) {
    Level(ProbeLevelText(strName, vPos, "  \"Movable\" = true\n  \"Mass\" = " + std::to_string(fMass) + "\n"));
    return Named(strName);
  }
  std::vector<SeenDamage> Damages(size_t iFrom) const { return SeenDamages(Lines(iFrom, "probe ")); }
  // A touch as the engine sends it while the charger runs at that velocity: the entity met and the
  // normal of its surface.
  static void Touch(Charger *pen, CEntity *penOther, const FLOAT3D &vVelocity, const FLOAT3D &vNormal) {
    CWorld::Step step(pen->GetWorld());
    pen->en_vCurrentTranslationAbsolute = vVelocity;
    ETouch eTouch;
    eTouch.penOther = penOther;
    eTouch.plCollision = FLOATplane3D(vNormal, 0.0f);
    pen->SendEvent(eTouch);
  }
  // A charger running at a player far ahead, straight down -z.
  Charger *Running(const char *strClass) {
    m_ppl = StillPlayer(FLOAT3D(0, 0, -40));
    Charger *pen = Make(strClass);
    EXPECT_GT(TicksUntil([&] { return InState(pen, CEnemyRunInto::stWaitRunStep); }, 200), 0);
    return pen;
  }
  static BOOL Charging(CRationalEntity *pen) {
    return InState(pen, CEnemyRunInto::stWaitTurnStep) || InState(pen, CEnemyRunInto::stWaitRunStep) ||
           InState(pen, CEnemyRunInto::stWaitRunOn) || InState(pen, CEnemyRunInto::stCallPostRunAway);
  }
  INDEX SoundsOf(size_t iFrom, const CEntity *pen, const char *strFile) const {
    INDEX ct = 0;
    for (const std::string &str : Sounds(iFrom, pen)) ct += str == strFile;
    return ct;
  }
  CPlayer *m_ppl = nullptr;
};

class ChargeKindTest : public ChargeTest, public ::testing::WithParamInterface<ChargeKind> {};

// Its rows and the charging mode's settings; the charge turns as fast as the attack, and neither the
// mode's nor the common enemy's scaling by the session's enemy speed applies.
TEST_P(ChargeKindTest, SetsUpItsRowsAndIgnoresTheSessionsEnemySpeed) {
  const ChargeKind &k = GetParam();
  _pNetwork->SetSessionFLOAT(SP_ENEMY_MOVEMENT_SPEED, 2);
  Charger *pen = Make(k.strClass);
  Ticks(2);
  const vl::roster::Variant &v = pen->RosterVariant();
  EXPECT_FLOAT_EQ(pen->GetHealth(), *v.fHealth);
  EXPECT_FLOAT_EQ(pen->m_fMaxHealth, *v.fHealth);
  EXPECT_FLOAT_EQ(pen->m_iScore, *v.fScore);
  EXPECT_FLOAT_EQ(pen->m_fAttackDistance, *v.ranges.fAttackDistance);
  EXPECT_FLOAT_EQ(pen->m_fCloseDistance, *v.ranges.fCloseDistance);
  EXPECT_FLOAT_EQ(pen->m_fAttackFireTime, *v.ranges.fAttackFireTime);
  EXPECT_FLOAT_EQ(pen->m_fStepHeight, *v.fStepHeight);
  EXPECT_EQ(pen->m_iDebrisCount, *v.ctBodyParts);
  EXPECT_FLOAT_EQ(pen->m_aChargeRotateSpeed, pen->m_aAttackRotateSpeed);
  EXPECT_GE(pen->m_fAttackRunSpeed, k.fAttackRunLeast);
  EXPECT_LT(pen->m_fAttackRunSpeed, k.fAttackRunMost);
  EXPECT_FLOAT_EQ(pen->m_fChargeEndDistance, k.fRunStopDistance);
  EXPECT_EQ(pen->m_bChargeAnimEnabled, k.bChargeAnim);
  EXPECT_FLOAT_EQ(pen->m_fChargeAnimDistance, k.fChargeAnimDistance);
  EXPECT_FLOAT_EQ(pen->m_fRunAwayDuration, k.tmRunAway);
  EXPECT_FLOAT_EQ(pen->GetCrushHealth(), pen->RosterCharge().fCrushHealth);
}

// Running into its target, it hits it with its contact blow, at most 40 for a head-on touch.
TEST_P(ChargeKindTest, ChargesIntoItsTargetAndHitsIt) {
  const ChargeKind &k = GetParam();
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -k.fChargeFrom));
  Charger *pen = Make(k.strClass);
  const size_t iDamage = DamageMark(), iSounds = SoundMark();
  ASSERT_GT(TicksUntil([&] { return !DamageTo(iDamage, pen, ppl).empty(); }, 400), 0);
  const CRecordedDamage d = DamageTo(iDamage, pen, ppl)[0];
  EXPECT_EQ(d.dmtType, pen->RosterCharge().dmtContact);
  EXPECT_GT(d.fAmount, 0);
  EXPECT_LE(d.fAmount, pen->RosterCharge().fContactDamage);
  EXPECT_EQ(SoundsOf(iSounds, pen, k.strImpact), 1);
  EXPECT_TRUE(pen->m_penLastTouched == ppl);
}

// The contact blow by how head-on the touch is: 40 head-on, 20 at 60 degrees, nothing square to the way
// it runs or behind; the kick back from the surface, to the side it leans to (the right from -0.1 on)
// and up.
TEST_P(ChargeKindTest, HitsHardestHeadOnAndNothingSquareOrBehind) {
  const ChargeKind &k = GetParam();
  const FLOAT fSin60 = std::sqrt(3.0f) / 2;
  const struct {
    const char *strCase;
    FLOAT3D vNormal;
    FLOAT fDamage;      // 0: no hit
    FLOAT fSide;        // the kick's side before the row's push aside
    FLOAT fAsideSign;
  } aCases[] = {
    {"head-on", FLOAT3D(0, 0, 1), 40, 0, 1},
    {"60 degrees off, to the left", FLOAT3D(fSin60, 0, 0.5f), 20, -10 * fSin60, -1},
    {"barely left", FLOAT3D(0.005f, 0, 1), 40, -0.05f, 1},
    {"square", FLOAT3D(1, 0, 0), 0, 0, 0},
    {"behind", FLOAT3D(0, 0, -1), 0, 0, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Charger *pen = Running(k.strClass);
    CEntity *penProbe = Probe("Bystander", FLOAT3D(10, 0, 0));
    const vl::roster::Charge &ch = pen->RosterCharge();
    const FLOAT3D vNormal = c.vNormal / c.vNormal.Length();
    const size_t iLines = Mark(), iSounds = SoundMark();
    const FLOAT fMassBefore = pen->m_fKickedMass;
    Touch(pen, penProbe, FLOAT3D(0, 0, -10), vNormal);
    const std::vector<SeenDamage> asd = Damages(iLines);
    auto *pmenProbe = static_cast<CMovableEntity *>(penProbe);
    if (c.fDamage == 0) {
      EXPECT_TRUE(asd.empty());
      EXPECT_EQ(SoundsOf(iSounds, pen, k.strImpact), 0);
      EXPECT_EQ(pmenProbe->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0));
      EXPECT_TRUE(pen->m_penLastTouched == nullptr);
      EXPECT_FLOAT_EQ(pen->m_fKickedMass, fMassBefore);
      continue;
    }
    ASSERT_EQ(asd.size(), 1u);
    EXPECT_NEAR(asd[0].sd_fAmount, c.fDamage * ch.fContactDamage / 40, 1e-3f);
    EXPECT_EQ(asd[0].sd_iType, ch.dmtContact);
    EXPECT_EQ(asd[0].sd_iInflictor, (INDEX)pen->en_ulID);
    EXPECT_EQ(SoundsOf(iSounds, pen, k.strImpact), 1);
    EXPECT_FLOAT_EQ(pen->m_fKickedMass, fMassBefore + 100);
    // It runs straight down -z, so its own frame is the world's.
    ASSERT_EQ(pen->GetRotationMatrix().GetColumn(3), FLOAT3D(0, 0, 1));
    const FLOAT3D vKick(c.fSide + c.fAsideSign * ch.fKickAside, ch.fKickUp, -vNormal(3) * ch.fKickBack);
    EXPECT_NEAR((pmenProbe->en_vCurrentTranslationAbsolute - vKick).Length(), 0, 1e-3f);
  }
}

// Too slow to tell which way it runs (standing, or a crawl of a millimetre a second), a touch is no hit:
// no damage, no sound, no kick, no weight, and the guard stays as it was.
TEST_P(ChargeKindTest, ATouchTooSlowToTellTheWayIsNoHit) {
  const ChargeKind &k = GetParam();
  for (const FLOAT3D &vVelocity : {FLOAT3D(0, 0, 0), FLOAT3D(0, 0, -0.001f)}) {
    SCOPED_TRACE(vVelocity(3));
    FreshWorld();
    Charger *pen = Running(k.strClass);
    CEntity *penProbe = Probe("Bystander", FLOAT3D(10, 0, 0));
    const size_t iLines = Mark(), iSounds = SoundMark();
    Touch(pen, penProbe, vVelocity, FLOAT3D(0, 0, 1));
    EXPECT_TRUE(Damages(iLines).empty());
    EXPECT_EQ(SoundsOf(iSounds, pen, k.strImpact), 0);
    EXPECT_EQ(static_cast<CMovableEntity *>(penProbe)->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0));
    EXPECT_FLOAT_EQ(pen->m_fKickedMass, 0);
    EXPECT_TRUE(pen->m_penLastTouched == nullptr);
  }
}

// The contact blow goes along the way to what it hits, not toward its target, and it needs no target.
TEST_P(ChargeKindTest, TheContactBlowGoesAlongTheWayToWhatItHits) {
  const ChargeKind &k = GetParam();
  for (BOOL bTarget : {TRUE, FALSE}) {
    SCOPED_TRACE(bTarget);
    FreshWorld();
    Charger *pen = Running(k.strClass);
    CEntity *penProbe = Probe("Bystander", FLOAT3D(10, 0, 0));
    FLOAT3D vWay = penProbe->GetPlacement().pl_PositionVector - pen->GetPlacement().pl_PositionVector;
    vWay = vWay / vWay.Length();
    const size_t iLines = Mark();
    {
      CWorld::Step step(m_pwo.get());
      if (!bTarget) pen->m_penEnemy = nullptr;
      Touch(pen, penProbe, FLOAT3D(0, 0, -10), FLOAT3D(0, 0, 1));
    }
    const std::vector<SeenDamage> asd = Damages(iLines);
    ASSERT_EQ(asd.size(), 1u);
    EXPECT_NEAR((asd[0].sd_vDirection - vWay).Length(), 0, 1e-4f);
  }
}

// The same entity is spared for a quarter second after a hit (at exactly 0.25 s it is hit again); another
// one is hit at once.
TEST_P(ChargeKindTest, TheSameEntityIsSparedForAQuarterSecond) {
  const ChargeKind &k = GetParam();
  const struct {
    const char *strCase;
    BOOL bSame;
    INDEX ctTicks;
    BOOL bHit;
  } aCases[] = {{"same, next tick", TRUE, 1, FALSE}, {"same, 0.2 s", TRUE, 4, FALSE}, {"same, 0.25 s", TRUE, 5, TRUE},
                {"another at once", FALSE, 0, TRUE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Charger *pen = Running(k.strClass);
    CEntity *penFirst = Probe("First", FLOAT3D(10, 0, 0));
    CEntity *penSecond = Probe("Second", FLOAT3D(-10, 0, 0));
    Touch(pen, penFirst, FLOAT3D(0, 0, -10), FLOAT3D(0, 0, 1));
    Ticks(c.ctTicks);
    const size_t iLines = Mark();
    Touch(pen, c.bSame ? penFirst : penSecond, FLOAT3D(0, 0, -10), FLOAT3D(0, 0, 1));
    EXPECT_EQ(Damages(iLines).size(), c.bHit ? 1u : 0u);
  }
}

// Another of its kind that it runs into is kicked, but not hurt, and weighs nothing toward the limit.
TEST_P(ChargeKindTest, ItsOwnKindIsKickedButNotHurtNorWeighed) {
  const ChargeKind &k = GetParam();
  Charger *pen = Running(k.strClass);
  Charger *penOther = Make(k.strClass, FLOAT3D(30, 0, 30));
  Tick();
  const FLOAT fHealth = penOther->GetHealth();
  Touch(pen, penOther, FLOAT3D(0, 0, -10), FLOAT3D(0, 0, 1));
  EXPECT_FLOAT_EQ(pen->m_fKickedMass, 0);
  EXPECT_FLOAT_EQ(penOther->GetHealth(), fHealth);
  EXPECT_GT(penOther->en_vCurrentTranslationAbsolute(2), 0) << "kicked up";
  EXPECT_TRUE(pen->m_penLastTouched == penOther);
}

// The kicked mass must exceed the limit to end the charge: one body of exactly 500 does not end it.
TEST_P(ChargeKindTest, OnlyMoreThan500KickedAsideEndsTheCharge) {
  const ChargeKind &k = GetParam();
  for (FLOAT fMass : {500.0f, 500.5f}) {
    SCOPED_TRACE(fMass);
    FreshWorld();
    Charger *pen = Running(k.strClass);
    CEntity *penProbe = Probe("Heavy", FLOAT3D(10, 0, 0), fMass);
    Touch(pen, penProbe, FLOAT3D(0, 0, -10), FLOAT3D(0, 0, 1));
    EXPECT_FLOAT_EQ(pen->m_fKickedMass, fMass);
    EXPECT_EQ(Charging(pen), fMass <= 500);
  }
}

// The close blow starts only nearer than its reach: within it, the blow's animation and sound and the
// blow landing on the target; at exactly its reach nothing but the next attack half a second on.
TEST_P(ChargeKindTest, TheCloseBlowStartsOnlyWithinReach) {
  const ChargeKind &k = GetParam();
  for (FLOAT fShort : {1.0f, 0.0f}) {
    SCOPED_TRACE(fShort);
    FreshWorld();
    Charger *pen = Standing(k.strClass);
    const vl::roster::Charge &ch = pen->RosterCharge();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -(ch.fReach - fShort)));
    const size_t iDamage = DamageMark(), iSounds = SoundMark();
    if (fShort == 0) {
      ASSERT_GT(TicksUntil([&] { return pen->m_fShootTime > 0; }, 200), 0);
      EXPECT_NEAR(pen->m_fShootTime - (FLOAT)_pTimer->CurrentTick(), ch.tmBlowPause, 1e-4f);
      EXPECT_NE(pen->GetModelObject()->GetAnim(), ch.iBlowAnim);
      Ticks(20);
      EXPECT_TRUE(DamageTo(iDamage, pen, ppl).empty());
      EXPECT_EQ(SoundsOf(iSounds, pen, k.strBlow), 0);
      continue;
    }
    ASSERT_GT(TicksUntil([&] { return InState(pen, k.stWaitWindUp); }, 200), 0);
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), ch.iBlowAnim);
    const INDEX iStart = _pTimer->tm_iTick;
    ASSERT_GT(TicksUntil([&] { return !DamageTo(iDamage, pen, ppl).empty(); }, 40), 0);
    EXPECT_NEAR((_pTimer->tm_iTick - iStart) * CTimer::TickQuantum, ch.tmWindUp + 2 * ch.tmLook, 1e-4f);
    const std::vector<CRecordedDamage> ad = DamageTo(iDamage, pen, ppl);
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0].dmtType, ch.dmtBlow);
    EXPECT_FLOAT_EQ(ad[0].fAmount, ch.fBlowDamage);
    EXPECT_EQ(SoundsOf(iSounds, pen, k.strBlow), 1);
  }
}

// The blow lands once the target came within reach at any of its three looks, even when it has stepped
// away by the last; a target gone before the first look is spared.
TEST_P(ChargeKindTest, TheBlowLandsOnceTheTargetCameWithinReach) {
  const ChargeKind &k = GetParam();
  for (BOOL bLooked : {TRUE, FALSE}) {
    SCOPED_TRACE(bLooked);
    FreshWorld();
    CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -3));
    Charger *pen = Standing(k.strClass);
    const size_t iDamage = DamageMark();
    ASSERT_GT(TicksUntil([&] { return InState(pen, k.stWaitWindUp); }, 200), 0);
    if (bLooked) {
      ASSERT_GT(TicksUntil([&] { return InState(pen, k.stWaitFirstLook); }, 20), 0);
    }
    ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 0, -9), ANGLE3D(0, 0, 0)));
    Ticks(15);
    EXPECT_EQ(DamageTo(iDamage, pen, ppl).size(), bLooked ? 1u : 0u);
  }
}

// It dies running only faster than 5 m/s: at exactly 5 it falls as from standing; the dust of each fall
// is its look's.
TEST_P(ChargeKindTest, DiesRunningOnlyFasterThanFive) {
  const ChargeKind &k = GetParam();
  for (FLOAT fSpeed : {5.0f, 5.01f}) {
    SCOPED_TRACE(fSpeed);
    Charger *pen = Make(k.strClass, FLOAT3D(fSpeed * 40, 0, 0));
    const vl::roster::Charge &ch = pen->RosterCharge();
    pen->en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, -fSpeed);
    const INDEX iAnim = pen->AnimForDeath();
    EXPECT_EQ(iAnim, fSpeed > 5 ? ch.iDeathRunning : ch.iDeathStanding);
    EXPECT_EQ(pen->GetModelObject()->GetAnim(), iAnim);
    FLOAT3D vStretch;
    const FLOAT tmDust = pen->WaitForDust(vStretch);
    BOOL bFound = FALSE;
    for (const vl::roster::Dust &d : pen->RosterLook().adDust) {
      if (d.iAnim != iAnim) continue;
      bFound = TRUE;
      EXPECT_FLOAT_EQ(tmDust, d.tmDust);
      EXPECT_EQ(vStretch, d.vStretch);
    }
    EXPECT_TRUE(bFound);
  }
}

// Saved in the middle of its fight (once the player has left) and loaded, it saves the same again.
TEST_P(ChargeKindTest, SavesWhatItLoadsInTheMiddleOfItsFight) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -40));
  Make(GetParam().strClass);
  Ticks(50);
  ExpectSavesWhatItLoadsWithoutThePlayer(ppl);
}

INSTANTIATE_TEST_SUITE_P(Charge, ChargeKindTest, ::testing::ValuesIn(ackKinds), EnemyCaseName<ChargeKind>);

}  // namespace

namespace {

const char *const strFreakSight = "ModelsMP\\Enemies\\ChainsawFreak\\Sounds\\Sight.wav";
const char *const strFreakRun = "ModelsMP\\Enemies\\ChainsawFreak\\Sounds\\Run.wav";
const char *const strZuzazeroRun = "Models\\Enemies\\Zuzazero\\Sounds\\Run.wav";

class FreakTest : public ChargeTest {
protected:
  CChainsawFreak *Freak(const FLOAT3D &v = FLOAT3D(0, 0, 0)) {
    return static_cast<CChainsawFreak *>(Make(vl::names::ChainsawFreak, v));
  }
  void LeaveThePlayer(CPlayer *ppl) {
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) {
      if (_pNetwork->GetPlayerEntity(i) == ppl) _pNetwork->SetPlayerEntity(i, nullptr);
    }
    ppl->Destroy();
  }
  // The ticks from its attack's start until its run sound starts, the sight's sound record checked.
  INDEX TicksFromSightToRunSound(CChainsawFreak *pen) {
    const size_t iSounds = SoundMark();
    EXPECT_GT(TicksUntil([&] { return pen->m_bCharging != FALSE; }, 200), 0);
    const INDEX iSighted = _pTimer->tm_iTick;
    for (size_t i = iSounds; i < _pRecorder->rec_asSounds.size(); i++) {
      const CRecordedSound &rs = _pRecorder->rec_asSounds[i];
      if (rs.slOwner == (SLONG)pen->en_ulID && rs.strFile == strFreakSight) {
        EXPECT_EQ(rs.ulFlags, 0x22u);
      }
    }
    EXPECT_GE(SoundsOf(iSounds, pen, strFreakSight), 1);
    EXPECT_GT(TicksUntil([&] { return pen->m_bRunSoundPlaying != FALSE; }, 100), 0);
    EXPECT_EQ(SoundsOf(iSounds, pen, strFreakRun), 1);
    return _pTimer->tm_iTick - iSighted;
  }
};

// Its run sound starts once an attack has lasted more than 2 s, loops on its own channel, stops when it
// goes idle, waits its 2 s again in the next attack, and stops when it dies.
TEST_F(FreakTest, TheRunSoundJoinsAnAttackAfterTwoSecondsUntilIdleOrDeath) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -40));
  CChainsawFreak *pen = Freak();
  EXPECT_EQ(TicksFromSightToRunSound(pen), 41);
  EXPECT_TRUE(pen->m_soRun.IsPlaying());
  EXPECT_FLOAT_EQ(pen->m_soRun.so_fFalloff, 500);
  LeaveThePlayer(ppl);
  ASSERT_GT(TicksUntil([&] { return !pen->m_bCharging; }, 200), 0);
  EXPECT_FALSE(pen->m_soRun.IsPlaying());
  EXPECT_FALSE(pen->m_bRunSoundPlaying);
  CPlayer *pplNext = StillPlayer(FLOAT3D(0, 0, -40));
  EXPECT_EQ(TicksFromSightToRunSound(pen), 41);
  Damage(pen, pplNext, 1000);
  Tick();
  EXPECT_FALSE(pen->m_soRun.IsPlaying());
  EXPECT_FALSE(pen->m_bCharging);
}

// After running into its target and on past it, it slides to a stop (animation 6) and a quarter second
// later stands still and up (animation 2), a quarter second more before it attacks again.
TEST_F(FreakTest, RecoversAfterACharge) {
  StillPlayer(FLOAT3D(0, 0, -20));
  CChainsawFreak *pen = Freak();
  ASSERT_GT(TicksUntil([&] { return InState(pen, CChainsawFreak::stWaitSlide); }, 400), 0);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CChainsawFreak::ANIM_RECOVER_SLIDE);
  EXPECT_EQ(TicksUntil([&] { return InState(pen, CChainsawFreak::stWaitStandUp); }, 20), 5);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), CChainsawFreak::ANIM_RECOVER_STAND);
  EXPECT_EQ(pen->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  EXPECT_EQ(TicksUntil([&] { return !InState(pen, CChainsawFreak::stPostRunAwayFromEnemy) &&
                                    !InState(pen, CChainsawFreak::stWaitStandUp); }, 20), 5);
}

// The swipe lunges at the target, faster than the freak's close run and a little up.
TEST_F(FreakTest, TheSwipeLungesAtTheTarget) {
  Join(FLOAT3D(0, 0, -3));
  CChainsawFreak *pen = Freak();
  ASSERT_GT(TicksUntil([&] { return InState(pen, CChainsawFreak::stWaitWindUp); }, 200), 0);
  const FLOAT3D vLunge = pen->en_vCurrentTranslationAbsolute;
  EXPECT_GT(vLunge(2), 0) << "up";
  EXPECT_LT(vLunge(3), -pen->m_fCloseRunSpeed) << "toward the target";
}

// The saw throws what it strikes up and away, 30 degrees above the way to it.
TEST_F(FreakTest, TheSawThrowsItsTargetUpAndAway) {
  CPlayer *ppl = Join(FLOAT3D(0, 0, -3));
  CChainsawFreak *pen = static_cast<CChainsawFreak *>(Standing(vl::names::ChainsawFreak));
  const size_t iDamage = DamageMark();
  ASSERT_GT(TicksUntil([&] { return !DamageTo(iDamage, pen, ppl).empty(); }, 200), 0);
  const FLOAT3D vThrown = ppl->en_vCurrentTranslationAbsolute;
  EXPECT_GT(vThrown(2), 0);
  EXPECT_LT(vThrown(3), 0);
  EXPECT_NEAR(vThrown(1), 0, 1e-3f);
}

class ZuzazeroTest : public ChargeTest {
protected:
  CZuzazero *Zuzazero(const FLOAT3D &v = FLOAT3D(0, 0, 0)) { return static_cast<CZuzazero *>(Make(vl::names::Zuzazero, v)); }
  // The particle calls an entity's own hooks made in the views drawn from a mark on: those after its
  // render record, up to the next entity's.
  static std::vector<CRecordedCall> HookCalls(size_t iFrom, const CEntity *pen) {
    std::vector<CRecordedCall> ac;
    BOOL bOwn = FALSE;
    for (size_t i = iFrom; i < _pRecorder->rec_acParticles.size(); i++) {
      const CRecordedCall &rc = _pRecorder->rec_acParticles[i];
      if (rc.strCall == "Render" || rc.strCall == "RenderView") {
        bOwn = rc.strCall == "Render" && rc.afArgs[0] == (FLOAT)pen->en_ulID;
      } else if (bOwn) {
        ac.push_back(rc);
      }
    }
    return ac;
  }
};

// From its start it records its way for its dust trail, which every view of it draws.
TEST_F(ZuzazeroTest, KicksUpDustAlongItsWay) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -40));
  CZuzazero *pen = Zuzazero();
  ASSERT_NE(pen->en_plpLastPositions, nullptr);
  EXPECT_EQ(pen->en_plpLastPositions->lp_ctMax, 60);
  Tick();
  CAnyProjection3D apr;
  CDrawPort dp(1);
  ppl->SetPlacement(CPlacement3D(FLOAT3D(0, 2, 10), ANGLE3D(0, 0, 0)));
  const auto DustBatch = [&] {
    const size_t iRender = _pRecorder->rec_acParticles.size();
    RenderView(*m_pwo, *ppl, apr, dp);
    const std::vector<CRecordedCall> ac = HookCalls(iRender, pen);
    const CTString strDust(texSmokeAnim01.GetName());
    std::vector<CRecordedCall> acDust;
    for (const CRecordedCall &rc : ac) {
      if (rc.strText == strDust) acDust.push_back(rc);
    }
    return acDust;
  };
  // Where it stands it raises no dust, but the view draws its trail.
  const std::vector<CRecordedCall> acStill = DustBatch();
  ASSERT_EQ(acStill.size(), 2u);
  EXPECT_EQ(acStill.front().strCall, CTString("Particle_PrepareTexture"));
  EXPECT_EQ(acStill.back().strCall, CTString("Particle_Flush"));
  EXPECT_EQ(acStill.back().afArgs[0], 0.0f);
  // Its way so far, five units a step: about one place in four raises a puff.
  for (INDEX i = 60; i > 0; i--) pen->en_plpLastPositions->AddPosition(FLOAT3D(5.0f * i + 0.5f, 0, 0.25f * i));
  const std::vector<CRecordedCall> acRun = DustBatch();
  ASSERT_FALSE(acRun.empty());
  EXPECT_GT(acRun.back().afArgs[0], 0.0f);
  EXPECT_LT(acRun.back().afArgs[0], 58.0f);
}

// Its run sound goes with its gait: running or turning starts it once, standing and walking stop it.
TEST_F(ZuzazeroTest, ItsRunSoundGoesWithItsGait) {
  CZuzazero *pen = Zuzazero();
  Ticks(2);
  const struct {
    const char *strCase;
    void (CZuzazero::*pfnAnim)();
    BOOL bPlaying;
  } aCases[] = {{"runs", &CZuzazero::RunningAnim, TRUE},   {"stands", &CZuzazero::StandingAnim, FALSE},
                {"turns", &CZuzazero::RotatingAnim, TRUE}, {"walks", &CZuzazero::WalkingAnim, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    const size_t iSounds = SoundMark();
    (pen->*c.pfnAnim)();
    (pen->*c.pfnAnim)();
    EXPECT_EQ(pen->m_soRun.IsPlaying(), c.bPlaying);
    EXPECT_EQ(SoundsOf(iSounds, pen, strZuzazeroRun), c.bPlaying ? 1 : 0);
  }
}

// Wounded, it makes no sound.
TEST_F(ZuzazeroTest, IsSilentWhenWounded) {
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -150));
  CZuzazero *pen = Zuzazero();
  Ticks(2);
  const size_t iSounds = SoundMark();
  pen->SendEvent(EForceWound());
  Damage(pen, ppl, 1);
  Ticks(2);
  EXPECT_TRUE(InState(pen, CEnemyBase::stWaitWoundAnim));
  EXPECT_TRUE(Sounds(iSounds, pen).empty());
}

// Its horn kick tosses the target straight up, and the kick stops its run sound.
TEST_F(ZuzazeroTest, TheHornKickTossesTheTargetUp) {
  CPlayer *ppl = Join(FLOAT3D(0, 0, -4));
  CZuzazero *pen = Zuzazero();
  const size_t iDamage = DamageMark();
  ASSERT_GT(TicksUntil([&] { return InState(pen, CZuzazero::stWaitWindUp); }, 200), 0);
  EXPECT_FALSE(pen->m_soRun.IsPlaying());
  ASSERT_GT(TicksUntil([&] { return !DamageTo(iDamage, pen, ppl).empty(); }, 40), 0);
  // Thrown off the ground this tick.
  const FLOAT3D vThrown = ppl->en_vCurrentTranslationAbsolute;
  EXPECT_GT(vThrown(2), 5);
  EXPECT_NEAR(vThrown(1), 0, 1e-3f);
  EXPECT_NEAR(vThrown(3), 0, 1e-3f);
}

}  // namespace
