// A player hurt through the engine's damage calls: what the session lets through, armour, cut scenes,
// scripted actions, wound sounds, knock-back, blood sprays, and a corpse bursting and staining the floor.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Gives each parameterised test its case's strName as the last part of its name. GoogleTest
// demands that these are unique within a suite and consist of letters, digits and underscores.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case> &info) { return info.param.strName; }

// The numbers of a line printed by a stand-in, after its text up to the first digit or sign.
std::vector<double> Numbers(const std::string &str, const char *strAfter) {
  // Finds strAfter and then reads numbers until the end of the string. Text between them is
  // skipped, and the result is empty when strAfter does not occur.
  std::vector<double> af;
  size_t i = str.find(strAfter);
  if (i == std::string::npos) return af;
  const char *pch = str.c_str() + i + strlen(strAfter);
  while (*pch != 0) {
    char *pchEnd;
    const double f = strtod(pch, &pchEnd);
    // strtod sets pchEnd back to the start when no number begins there. The loop then moves on by
    // one character; without that step it would never end.
    if (pchEnd == pch) {
      pch++;
      continue;
    }
    af.push_back(f);
    pch = pchEnd;
  }
  return af;
}

}  // namespace

// Fixture for a player being hurt. Start has to run before Hit, HitAt or Health, because the
// player and the bystander are null until then. Tests take a mark of the recorded output first,
// hurt the player, and compare what was recorded after the mark.
class PlayerDamageTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;
  CEntity *m_penBystander = nullptr;

  void SetUp() override {
    PlayerTest::SetUp();
    // With a factor of 1, normal difficulty and four players allowed, a plain hit reaches the
    // player unchanged and cheats are off. Tests change these one at a time.
    _pNetwork->SetSessionFLOAT(SP_DAMAGE_TO_PLAYERS, 1.0f);
    _pNetwork->SetSessionINDEX(SP_DIFFICULTY, 1);
    _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, 4);
  }
  void TearDown() override {
    // The god cheat is a global, so it would otherwise carry over into the next test.
    cht_bGod = 0;
    PlayerTest::TearDown();
  }

  void Ground() {
    // The top of the box is at y = 0, so a player placed at height 0 stands on it. The floor ends
    // 50 from the origin; NoStainAtTheOriginOrWithoutFloor relies on that.
    Level("entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-50, -1, -50)-(50, 0, 50)\nend\n");
  }
  // A player on the floor, well past its first second (its last wound sound counts from 0), with no
  // armour, and a bystander beside it that does the hurting.
  CPlayer *Start(const FLOAT3D &vPos = FLOAT3D(3, 0, 3), const char *strClass = "Classes\\Player.ecl") {
    Ground();
    m_ppl = Join(vPos, 0, TRUE, "Ava", strClass);
    m_ppl->m_fArmor = 0;
    // Four units away along x, which is close enough for the bystander to hear the player when it
    // is hurt.
    m_penBystander = Bystander(vPos + FLOAT3D(4, 0, 0));
    Ticks(30);
    return m_ppl;
  }
  CEntity *Bystander(const FLOAT3D &vPos) {
    CEntity *pen = Create("Classes\\DamageBystander.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0)));
    // Create leaves the entity unstarted, so it is initialized here before it takes part.
    pen->Initialize();
    return pen;
  }
  void Hit(FLOAT fAmount, INDEX dmtType = DMT_BULLET, CEntity *penInflictor = nullptr,
           const FLOAT3D &vDirection = FLOAT3D(1, 0, 0)) {
    // Aims at a point one unit above the player's position.
    HitAt(m_ppl->GetPlacement().pl_PositionVector + FLOAT3D(0, 1, 0), fAmount, dmtType, penInflictor, vDirection);
  }
  void HitAt(const FLOAT3D &vHitPoint, FLOAT fAmount, INDEX dmtType, CEntity *penInflictor, const FLOAT3D &vDirection) {
    // The bystander makes the call, but the inflictor named in it may be someone else. Null stands
    // for the bystander here, so a hit without any inflictor has to call InflictDirectDamage
    // itself, as HealthLost does.
    m_penBystander->InflictDirectDamage(m_ppl, penInflictor != nullptr ? penInflictor : m_penBystander, dmtType,
                                        fAmount, vHitPoint, vDirection);
  }
  FLOAT Health() const { return m_ppl->GetHealth(); }
  FLOAT Now() const { return (FLOAT)_pTimer->CurrentTick(); }
  // Knock-back is checked on a player of a known mass: 200 / 50 kg.
  CPlayer *StartHeavy() { return Start(FLOAT3D(3, 0, 3), "Classes\\TestFiftyKiloPlayer.ecl"); }
  static constexpr FLOAT fMassFactor = 4.0f;
  // Picks the effects out of the recorded feedback calls, beginning at an index taken earlier with
  // EffectMark.
  std::vector<std::string> Effects(size_t iFrom) const {
    std::vector<std::string> astr;
    const auto &ac = _pRecorder->rec_acFeedback;
    for (size_t i = iFrom; i < ac.size(); i++) {
      if (ac[i].strCall == "IFeel_PlayEffect") astr.push_back(ac[i].strText.c_str());
    }
    return astr;
  }
  size_t EffectMark() const { return _pRecorder->rec_acFeedback.size(); }
};

// ---- what the session and the player's state let through

enum class Who { Bystander, Self, Nobody, OtherPlayer };

// The fields with defaults describe a plain session, so a case names only what it changes.
// Designated initializers must follow the order of declaration, so moving a field here means
// reordering the cases too.
struct FilterCase {
  const char *strName;
  // GoogleTest uses this to print a failing case by its name instead of as raw bytes.
  friend void PrintTo(const FilterCase &c, std::ostream *os) { *os << c.strName; }
  Who who;
  INDEX dmtType;
  FLOAT fAmount;
  FLOAT fExpectedLoss;
  INDEX iDifficulty = 1;
  BOOL bCooperative = FALSE;
  BOOL bFriendlyFire = FALSE;
  FLOAT fFactor = 1.0f;
  FLOAT tmInvulnerableFor = 0;
  FLOAT fSpawnInvulnerability = 0;
  FLOAT tmSinceSpawn = 0;
  BOOL bGod = FALSE;
  BOOL bCheatsAllowed = FALSE;
  BOOL bNotConnected = FALSE;
};

class PlayerDamageFilterTest : public PlayerDamageTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(PlayerDamageFilterTest, HealthLost) {
  const FilterCase &c = GetParam();
  _pNetwork->SetSessionINDEX(SP_DIFFICULTY, c.iDifficulty);
  _pNetwork->SetSessionINDEX(SP_COOPERATIVE, c.bCooperative);
  _pNetwork->SetSessionINDEX(SP_FRIENDLY_FIRE, c.bFriendlyFire);
  _pNetwork->SetSessionFLOAT(SP_DAMAGE_TO_PLAYERS, c.fFactor);
  _pNetwork->SetSessionFLOAT(SP_SPAWN_INVULNERABILITY, c.fSpawnInvulnerability);
  // A limit of one player is what permits cheats, so the god flag takes effect in that case and is
  // ignored with four.
  _pNetwork->SetSessionINDEX(SP_PLAYER_LIMIT, c.bCheatsAllowed ? 1 : 4);
  Start();
  CEntity *penInflictor = nullptr;
  switch (c.who) {
    case Who::Bystander: penInflictor = m_penBystander; break;
    case Who::Self: penInflictor = m_ppl; break;
    case Who::Nobody: break;
    // The other player joins only now, after Start, so the victim keeps index 0. It is also not
    // local.
    case Who::OtherPlayer: penInflictor = Join(FLOAT3D(-3, 0, -3), 1, FALSE, "Bo"); break;
  }
  cht_bGod = c.bGod;
  if (c.bNotConnected) m_ppl->m_ulPlayerFlags |= PLF_NOTCONNECTED;
  // The member holds the time at which invulnerability ends, not how long it lasts.
  if (c.tmInvulnerableFor > 0) m_ppl->m_tmInvulnerability = Now() + c.tmInvulnerableFor;
  // Sets the age of the spawn by hand, because Start has already let 1.5 s go by. With a
  // protection of 3 s, a spawn 1 s ago still shields the player and one 3.5 s ago does not.
  m_ppl->m_tmSpawned = Now() - c.tmSinceSpawn;
  // Regeneration at the lowest difficulty has raised it while the player started.
  m_ppl->SetHealth(100.0f);

  // Called directly and not through Hit, because the inflictor may be null here and must stay so.
  m_penBystander->InflictDirectDamage(m_ppl, penInflictor, c.dmtType, c.fAmount, FLOAT3D(3, 1, 3), FLOAT3D(1, 0, 0));
  EXPECT_FLOAT_EQ(100.0f - Health(), c.fExpectedLoss);
  // A hit that is filtered out must not send a damage event either, so the events are counted
  // along with the health.
  EXPECT_EQ(EventsTo(m_ppl, EVENTCODE_EDamage).size(), c.fExpectedLoss > 0 ? 1u : 0u);
}

// The factor treats own hits differently: 2 turns 30 into 60 from others but leaves an own
// explosion at 30, while 0.5 halves both. Own explosions do nothing at Easy and below, and own
// close range hits nothing even at Hard. Telefrag and abyss get through invulnerability.
INSTANTIATE_TEST_SUITE_P(
    Filters, PlayerDamageFilterTest,
    ::testing::Values(
        FilterCase{.strName = "BulletFromABystander", .who = Who::Bystander, .dmtType = DMT_BULLET, .fAmount = 30,
                   .fExpectedLoss = 30},
        FilterCase{.strName = "NoInflictorAtEasy", .who = Who::Nobody, .dmtType = DMT_EXPLOSION, .fAmount = 30,
                   .fExpectedLoss = 30, .iDifficulty = 0},
        FilterCase{.strName = "OwnExplosionAtEasy", .who = Who::Self, .dmtType = DMT_EXPLOSION, .fAmount = 30,
                   .fExpectedLoss = 0, .iDifficulty = 0},
        FilterCase{.strName = "OwnProjectileAtTourist", .who = Who::Self, .dmtType = DMT_PROJECTILE, .fAmount = 30,
                   .fExpectedLoss = 0, .iDifficulty = -1},
        FilterCase{.strName = "OwnCannonBallExplosionAtEasy", .who = Who::Self, .dmtType = DMT_CANNONBALL_EXPLOSION,
                   .fAmount = 30, .fExpectedLoss = 0, .iDifficulty = 0},
        FilterCase{.strName = "OwnExplosionAtNormal", .who = Who::Self, .dmtType = DMT_EXPLOSION, .fAmount = 30,
                   .fExpectedLoss = 30},
        FilterCase{.strName = "OwnCloseRangeAtHard", .who = Who::Self, .dmtType = DMT_CLOSERANGE, .fAmount = 30,
                   .fExpectedLoss = 0, .iDifficulty = 2},
        FilterCase{.strName = "OwnChainsawAtHard", .who = Who::Self, .dmtType = DMT_CHAINSAW, .fAmount = 30,
                   .fExpectedLoss = 0, .iDifficulty = 2},
        FilterCase{.strName = "BystanderExplosionAtEasy", .who = Who::Bystander, .dmtType = DMT_EXPLOSION,
                   .fAmount = 30, .fExpectedLoss = 30, .iDifficulty = 0},
        FilterCase{.strName = "NotConnected", .who = Who::Bystander, .dmtType = DMT_BULLET, .fAmount = 30,
                   .fExpectedLoss = 0, .bNotConnected = TRUE},
        FilterCase{.strName = "GodWithCheats", .who = Who::Bystander, .dmtType = DMT_BULLET, .fAmount = 30,
                   .fExpectedLoss = 0, .bGod = TRUE, .bCheatsAllowed = TRUE},
        FilterCase{.strName = "GodWithoutCheats", .who = Who::Bystander, .dmtType = DMT_BULLET, .fAmount = 30,
                   .fExpectedLoss = 30, .bGod = TRUE},
        FilterCase{.strName = "InvulnerableToBullets", .who = Who::Bystander, .dmtType = DMT_BULLET, .fAmount = 30,
                   .fExpectedLoss = 0, .tmInvulnerableFor = 5},
        FilterCase{.strName = "InvulnerableNotToTelefrag", .who = Who::Bystander, .dmtType = DMT_TELEFRAG,
                   .fAmount = 30, .fExpectedLoss = 30, .tmInvulnerableFor = 5},
        FilterCase{.strName = "InvulnerableNotToAbyss", .who = Who::Bystander, .dmtType = DMT_ABYSS, .fAmount = 30,
                   .fExpectedLoss = 30, .tmInvulnerableFor = 5},
        FilterCase{.strName = "JustSpawned", .who = Who::Bystander, .dmtType = DMT_BULLET, .fAmount = 30,
                   .fExpectedLoss = 0, .fSpawnInvulnerability = 3, .tmSinceSpawn = 1},
        FilterCase{.strName = "SpawnProtectionOver", .who = Who::Bystander, .dmtType = DMT_BULLET, .fAmount = 30,
                   .fExpectedLoss = 30, .fSpawnInvulnerability = 3, .tmSinceSpawn = 3.5f},
        FilterCase{.strName = "CooperativeFriendNoFriendlyFire", .who = Who::OtherPlayer, .dmtType = DMT_BULLET,
                   .fAmount = 30, .fExpectedLoss = 0, .bCooperative = TRUE},
        FilterCase{.strName = "CooperativeFriendWithFriendlyFire", .who = Who::OtherPlayer, .dmtType = DMT_BULLET,
                   .fAmount = 30, .fExpectedLoss = 30, .bCooperative = TRUE, .bFriendlyFire = TRUE},
        FilterCase{.strName = "CooperativeBystander", .who = Who::Bystander, .dmtType = DMT_BULLET, .fAmount = 30,
                   .fExpectedLoss = 30, .bCooperative = TRUE},
        FilterCase{.strName = "DeathmatchOpponent", .who = Who::OtherPlayer, .dmtType = DMT_BULLET, .fAmount = 30,
                   .fExpectedLoss = 30},
        FilterCase{.strName = "DoubleDamageFromOthers", .who = Who::Bystander, .dmtType = DMT_BULLET, .fAmount = 30,
                   .fExpectedLoss = 60, .fFactor = 2},
        FilterCase{.strName = "DoubleDamageNotForOwnHits", .who = Who::Self, .dmtType = DMT_EXPLOSION, .fAmount = 30,
                   .fExpectedLoss = 30, .fFactor = 2},
        FilterCase{.strName = "HalfDamageAlsoForOwnHits", .who = Who::Self, .dmtType = DMT_EXPLOSION, .fAmount = 30,
                   .fExpectedLoss = 15, .fFactor = 0.5f},
        FilterCase{.strName = "NoDamageFactor", .who = Who::Bystander, .dmtType = DMT_BULLET, .fAmount = 30,
                   .fExpectedLoss = 0, .fFactor = 0},
        FilterCase{.strName = "NegativeNeverHeals", .who = Who::Bystander, .dmtType = DMT_BULLET, .fAmount = -30,
                   .fExpectedLoss = 0}),
    CaseName<FilterCase>);

// ---- armour

struct ArmourCase {
  const char *strName;
  friend void PrintTo(const ArmourCase &c, std::ostream *os) { *os << c.strName; }
  // Armour before the hit; fArmorAfter is what is left of it, and fHealthLoss is what the health
  // of 100 has to pay.
  FLOAT fArmor;
  INDEX dmtType;
  FLOAT fAmount;
  FLOAT fArmorAfter;
  FLOAT fHealthLoss;
};

class PlayerArmourTest : public PlayerDamageTest, public ::testing::WithParamInterface<ArmourCase> {};

TEST_P(PlayerArmourTest, SplitsTheHit) {
  const ArmourCase &c = GetParam();
  Start();
  // Set after Start, which takes the armour away.
  m_ppl->m_fArmor = c.fArmor;
  Hit(c.fAmount, c.dmtType);
  EXPECT_FLOAT_EQ(m_ppl->m_fArmor, c.fArmorAfter);
  EXPECT_FLOAT_EQ(100.0f - Health(), c.fHealthLoss);
}

// Armour pays two thirds as long as it lasts: of 30 it takes 20, leaving 80, and health loses 10.
// With 5 armour it can pay 5, and the other 25 go to health. Drowning is charged to health in
// full.
INSTANTIATE_TEST_SUITE_P(Armour, PlayerArmourTest,
                         ::testing::Values(ArmourCase{.strName = "TakesTwoThirds", .fArmor = 100, .dmtType = DMT_BULLET,
                                                      .fAmount = 30, .fArmorAfter = 80, .fHealthLoss = 10},
                                           ArmourCase{.strName = "RunsOut", .fArmor = 5, .dmtType = DMT_BULLET,
                                                      .fAmount = 30, .fArmorAfter = 0, .fHealthLoss = 25},
                                           ArmourCase{.strName = "NoneLeft", .fArmor = 0, .dmtType = DMT_EXPLOSION,
                                                      .fAmount = 30, .fArmorAfter = 0, .fHealthLoss = 30},
                                           ArmourCase{.strName = "DrowningGoesPastIt", .fArmor = 100,
                                                      .dmtType = DMT_DROWNING, .fAmount = 30, .fArmorAfter = 100,
                                                      .fHealthLoss = 30}),
                         CaseName<ArmourCase>);

// A hit beyond what a float holds, by its amount or by the session's factor: health stays a number
// and the player dies.
TEST_F(PlayerDamageTest, AHitBeyondWhatAFloatHoldsKillsWithHealthANumber) {
  struct Beyond {
    FLOAT fAmount, fFactor, fArmor;
  };
  // 50 x 3e38 and FLT_MAX squared exceed the largest float, about 3.4e38, and become infinite.
  // Splitting an infinite hit between armour and health can then subtract infinity from infinity,
  // which gives NaN.
  for (const Beyond &b : {Beyond{3e38f, 1, 100}, Beyond{3e38f, 1, 0}, Beyond{50, 3e38f, 100},
                          Beyond{FLT_MAX, FLT_MAX, 50}}) {
    SCOPED_TRACE(testing::Message() << b.fAmount << " x " << b.fFactor << ", armour " << b.fArmor);
    // The player of the previous round is dead, so each round gets a fresh world.
    NewWorld();
    Start();
    _pNetwork->SetSessionFLOAT(SP_DAMAGE_TO_PLAYERS, b.fFactor);
    m_ppl->m_fArmor = b.fArmor;
    const size_t iMark = _pRecorder->rec_aeEvents.size();
    Hit(b.fAmount);
    EXPECT_TRUE(std::isfinite(Health())) << Health();
    EXPECT_TRUE(std::isfinite(m_ppl->m_fArmor)) << m_ppl->m_fArmor;
    // A comparison with NaN is false, so this line fails on a NaN too, not just on health left
    // above zero.
    EXPECT_LE(Health(), 0);
    // The death event is looked for after a tick, in the events recorded since iMark.
    Ticks(1);
    const auto &aev = _pRecorder->rec_aeEvents;
    EXPECT_TRUE(std::any_of(aev.begin() + (ptrdiff_t)iMark, aev.end(), [&](const CRecordedEvent &ev) {
      return ev.slReceiver == (SLONG)m_ppl->en_ulID && ev.slCode == EDeath().ee_slEvent;
    })) << "the player is told it died";
  }
}

// ---- cut scenes and scripted actions

TEST_F(PlayerDamageTest, HurtWhileWatchingTriggersTheCamerasBreakTarget) {
  Start();
  CCamera *pcam = static_cast<CCamera *>(Create("Classes\\Camera.ecl"));
  CEntity *penBreak = Create("Classes\\TestBreakTarget.ecl");
  penBreak->Initialize();
  pcam->m_penOnBreak = penBreak;
  // The camera is put in place directly, without playing a scene.
  m_ppl->m_penActiveCamera = pcam;
  const size_t iMark = Mark();
  Hit(10);
  // The target reports what reached it: one trigger, with the player as the one who caused it.
  EXPECT_EQ(Lines(iMark, "break: "), std::vector<std::string>{"break: trigger by " + std::to_string(m_ppl->en_ulID) + "\n"});
  // With a break target set, the player keeps watching; ending the scene is left to whatever was
  // triggered. Without one, the next test shows, the player drops the camera itself.
  EXPECT_EQ(m_ppl->m_penActiveCamera.ep_pen, pcam);
}

TEST_F(PlayerDamageTest, HurtWhileWatchingACameraWithoutBreakTargetEndsTheView) {
  Start();
  m_ppl->m_penActiveCamera = Create("Classes\\Camera.ecl");
  Hit(10);
  EXPECT_EQ(m_ppl->m_penActiveCamera, nullptr);
}

// During scripted actions the hit costs armour only: no health, no knock-back, spray, noise or wound.
TEST_F(PlayerDamageTest, ScriptedActionsCostArmourButNoHealth) {
  Start();
  // A current action marker is what puts the player into a scripted action.
  m_ppl->m_penCurrentActionMarker = Create("Classes\\PlayerActionMarker.ecl");
  m_ppl->m_fArmor = 100;
  const size_t iMark = Mark();
  const size_t iSounds = SoundMark();
  // Kept for comparison, so that the check below proves the hit added no speed, whatever the
  // player had before.
  const FLOAT3D vSpeed = m_ppl->en_vCurrentTranslationAbsolute;
  Hit(30);
  // Armour pays its usual two thirds, 20 of 30. The 10 that health would have paid are dropped.
  EXPECT_FLOAT_EQ(m_ppl->m_fArmor, 80);
  EXPECT_FLOAT_EQ(Health(), 100);
  EXPECT_EQ(m_ppl->m_fWoundAmount, 0);
  EXPECT_EQ(m_ppl->m_vDamageImpulse, FLOAT3D(0, 0, 0));
  EXPECT_EQ(m_ppl->en_vCurrentTranslationAbsolute, vSpeed);
  EXPECT_TRUE(Lines(iMark, "spray ").empty());
  EXPECT_TRUE(Lines(iMark, "bystander ").empty());
  EXPECT_TRUE(Sounds(iSounds, m_ppl).empty());
  EXPECT_TRUE(EventsTo(m_ppl, EVENTCODE_EDamage).empty());

  // With the armour gone the scripted player still keeps its health.
  Hit(300);
  // Two thirds of 300 would be 200, more than the 80 left, so the armour runs out. The remainder
  // that would otherwise kill the player is dropped as well.
  EXPECT_FLOAT_EQ(m_ppl->m_fArmor, 0);
  EXPECT_FLOAT_EQ(Health(), 100);
}

// ---- noise and wound sounds

TEST_F(PlayerDamageTest, NearbyEntitiesHearThePlayer) {
  Start(FLOAT3D(0, 0, 0));
  // In a straight line this one is about 13.4 away, but no more than 9.5 along either axis. It
  // hears the player while the one 10.5 away along x does not, so the range is a box of 10 to each
  // side, not a sphere.
  CEntity *penNear = Bystander(FLOAT3D(-9.5f, 0, 9.5f));
  CEntity *penFar = Bystander(FLOAT3D(10.5f, 0, 0));
  const size_t iMark = Mark();
  Hit(5);
  const std::string strHeard = ": sound 4 of " + std::to_string(m_ppl->en_ulID) + "\n";
  // The list is compared whole, so a line from the far bystander would make it fail.
  EXPECT_EQ(Lines(iMark, "bystander "),
            (std::vector<std::string>{"bystander " + std::to_string(m_penBystander->en_ulID) + strHeard,
                                      "bystander " + std::to_string(penNear->en_ulID) + strHeard}));
  (void)penFar;
}

struct WoundCase {
  const char *strName;
  friend void PrintTo(const WoundCase &c, std::ostream *os) { *os << c.strName; }
  // The strength chooses the sound, pstState can replace it with the underwater one, iGender picks
  // the voice, and bLocal decides whether there is an effect.
  FLOAT fAmount;
  PlayerState pstState;
  INDEX iGender;
  BOOL bLocal;
  const char *strSound;  // "" for none
  const char *strEffect;
};

class PlayerWoundSoundTest : public PlayerDamageTest, public ::testing::WithParamInterface<WoundCase> {};

TEST_P(PlayerWoundSoundTest, ByStrength) {
  const WoundCase &c = GetParam();
  Start();
  // Made remote after joining, so the rest of the set-up is the same for both kinds.
  _pNetwork->SetPlayerLocal(0, c.bLocal);
  m_ppl->m_pstState = c.pstState;
  m_ppl->m_iGender = c.iGender;
  const size_t iSounds = SoundMark();
  const size_t iEffects = EffectMark();
  Hit(c.fAmount);
  // An empty name stands for an empty list, so a case without sound fails if any sound is started.
  const std::vector<std::string> astrSound = *c.strSound ? std::vector<std::string>{c.strSound} : std::vector<std::string>{};
  EXPECT_EQ(Sounds(iSounds, m_ppl), astrSound);
  const std::vector<std::string> astrEffect = *c.strEffect ? std::vector<std::string>{c.strEffect} : std::vector<std::string>{};
  EXPECT_EQ(Effects(iEffects), astrEffect);
  // A hit of 1 or less does not count as a wound. The scratch still costs health but leaves the
  // wound amount at 0.
  EXPECT_FLOAT_EQ(m_ppl->m_fWoundAmount, c.fAmount > 1 ? c.fAmount : 0);
}

// 4.9 is still weak, 5 and 10 are medium, and 25 is strong. Diving replaces the sound whatever the
// strength, while swimming does not. A female player changes the sound file and not the effect,
// and a remote player has no effect.
INSTANTIATE_TEST_SUITE_P(
    Wounds, PlayerWoundSoundTest,
    ::testing::Values(WoundCase{.strName = "Weak", .fAmount = 4.9f, .pstState = PST_STAND, .iGender = 0, .bLocal = TRUE,
                                .strSound = "Sounds\\Player\\WoundWeak.wav", .strEffect = "WoundWeak"},
                      WoundCase{.strName = "Medium", .fAmount = 5, .pstState = PST_STAND, .iGender = 0, .bLocal = TRUE,
                                .strSound = "Sounds\\Player\\WoundMedium.wav", .strEffect = "WoundMedium"},
                      WoundCase{.strName = "Strong", .fAmount = 25, .pstState = PST_CROUCH, .iGender = 0,
                                .bLocal = TRUE, .strSound = "Sounds\\Player\\WoundStrong.wav",
                                .strEffect = "WoundStrong"},
                      WoundCase{.strName = "Underwater", .fAmount = 25, .pstState = PST_DIVE, .iGender = 0,
                                .bLocal = TRUE, .strSound = "Sounds\\Player\\WoundWater.wav",
                                .strEffect = "WoundWater"},
                      WoundCase{.strName = "Female", .fAmount = 10, .pstState = PST_SWIM, .iGender = 1, .bLocal = TRUE,
                                .strSound = "SoundsMP\\Player\\Female\\WoundMedium.wav", .strEffect = "WoundMedium"},
                      WoundCase{.strName = "RemoteHasNoFeedback", .fAmount = 10, .pstState = PST_STAND, .iGender = 0,
                                .bLocal = FALSE, .strSound = "Sounds\\Player\\WoundMedium.wav", .strEffect = ""},
                      WoundCase{.strName = "ScratchIsSilent", .fAmount = 1, .pstState = PST_STAND, .iGender = 0,
                                .bLocal = TRUE, .strSound = "", .strEffect = ""}),
    CaseName<WoundCase>);

TEST_F(PlayerDamageTest, AtMostOneWoundSoundASecond) {
  Start();
  const size_t iSounds = SoundMark();
  Hit(3);
  const FLOAT fFirst = m_ppl->m_fWoundAmount;
  // Half a second later the next hit is too soon to be heard.
  Ticks(10);
  Hit(3);
  EXPECT_GT(m_ppl->m_fWoundAmount, fFirst);  // the silent hit still counts toward the tint
  Ticks(10);  // exactly one second after the first
  Hit(3);
  // At exactly one second the sound is still held back. More than one second has to pass, so the
  // tick that follows brings the second one.
  EXPECT_EQ(Sounds(iSounds, m_ppl).size(), 1u);
  Tick();
  Hit(3);
  EXPECT_EQ(Sounds(iSounds, m_ppl).size(), 2u);
}

TEST_F(PlayerDamageTest, DrowningGurglesEveryTimeWithBubbles) {
  Start();
  m_ppl->m_fArmor = 50;
  const size_t iSounds = SoundMark();
  const size_t iEffects = EffectMark();
  // The next slot of the shell ring, taken before the hit; bubbles are launched through the same
  // ring.
  const INDEX iShell = m_ppl->m_iShellRingNext;
  Hit(10, DMT_DROWNING);
  // Counts launches across the end of the ring. From slot 30 to slot 9 of 32 the difference is
  // -21; adding 32 gives 11, which the remainder leaves as it is.
  const INDEX ctBubbles = (m_ppl->m_iShellRingNext - iShell + MAX_FLYING_SHELLS) % MAX_FLYING_SHELLS;
  EXPECT_GE(ctBubbles, 10);
  EXPECT_LE(ctBubbles, 19);
  Tick();
  // One tick after the first and still heard. Drowning does not keep to the one second limit of
  // the other wound sounds.
  Hit(10, DMT_DROWNING);
  EXPECT_EQ(Sounds(iSounds, m_ppl), (std::vector<std::string>{"Sounds\\Player\\Drown.wav", "Sounds\\Player\\Bubbles.wav",
                                                               "Sounds\\Player\\Drown.wav", "Sounds\\Player\\Bubbles.wav"}));
  EXPECT_EQ(Effects(iEffects), (std::vector<std::string>{"WoundWater", "WoundWater"}));
  EXPECT_FLOAT_EQ(m_ppl->m_tmLastDrownSound, Now());
  // Both hits went past the armour, which is still at its 50.
  EXPECT_FLOAT_EQ(m_ppl->m_fArmor, 50);
  EXPECT_EQ(m_ppl->m_soBubbles.so_ulFlags & 0xFF, 0x16u);
  // The pitch is random, so only its range can be checked.
  EXPECT_GE(m_ppl->m_soBubbles.so_fPitch, 0.5f);
  EXPECT_LE(m_ppl->m_soBubbles.so_fPitch, 1.5f);
}

// ---- knock-back

TEST_F(PlayerDamageTest, HitsCloseTogetherPushAsOneSeries) {
  // Uses the player class of known mass, so the push can be worked out in numbers.
  StartHeavy();
  const FLOAT fM = fMassFactor;
  FLOAT3D vBefore = m_ppl->en_vCurrentTranslationAbsolute;
  Hit(30);
  EXPECT_VEC_NEAR(m_ppl->m_vDamageImpulse, FLOAT3D(30, 0, 0), 1e-4f);
  // The push is the impulse divided by the square root of its length, times the mass factor: 30 /
  // 5.48 x 4, about 21.9. Stronger hits push harder, but less than in proportion.
  EXPECT_VEC_NEAR(m_ppl->en_vCurrentTranslationAbsolute - vBefore, FLOAT3D(30 / std::sqrt(30.0f) * fM, 0, 0), 1e-3f);

  // Two ticks later: the earlier push is taken back and the whole series given again.
  Ticks(2);
  // Read again, because the player has moved for two ticks and its speed is no longer what the
  // first hit left.
  vBefore = m_ppl->en_vCurrentTranslationAbsolute;
  Hit(30);
  EXPECT_VEC_NEAR(m_ppl->m_vDamageImpulse, FLOAT3D(60, 0, 0), 1e-4f);
  // The impulse is now 60, which gives 60 / 7.75 x 4, about 31.0. With the earlier 21.9 taken
  // back, the speed changes by about 9.1. Pushing for each hit alone would add 21.9 again.
  EXPECT_VEC_NEAR(m_ppl->en_vCurrentTranslationAbsolute - vBefore,
                  FLOAT3D((60 / std::sqrt(60.0f) - 30 / std::sqrt(30.0f)) * fM, 0, 0), 1e-3f);

  // Three ticks of peace start a new series.
  Ticks(3);
  Hit(30);
  // Back to 30 and not 90: the old impulse was forgotten before this hit was added.
  EXPECT_VEC_NEAR(m_ppl->m_vDamageImpulse, FLOAT3D(30, 0, 0), 1e-4f);
}

struct KickCase {
  const char *strName;
  friend void PrintTo(const KickCase &c, std::ostream *os) { *os << c.strName; }
  INDEX dmtType;
  FLOAT3D vDirection;
  FLOAT3D vImpulse;  // after a hit of 20 that goes all to health
  // Some types add to the impulse without changing the speed, so this is separate from vImpulse.
  BOOL bPushed;
  BOOL bAlive;
};

class PlayerKickTest : public PlayerDamageTest, public ::testing::WithParamInterface<KickCase> {};

TEST_P(PlayerKickTest, ImpulseAndPush) {
  const KickCase &c = GetParam();
  StartHeavy();
  // Takes the alive flag away without a death, so the body can be hit as a corpse while nothing
  // else about it changes.
  if (!c.bAlive) m_ppl->SetFlags(m_ppl->GetFlags() & ~ENF_ALIVE);
  const FLOAT3D vBefore = m_ppl->en_vCurrentTranslationAbsolute;
  Hit(20, c.dmtType, nullptr, c.vDirection);
  EXPECT_VEC_NEAR(m_ppl->m_vDamageImpulse, c.vImpulse, 1e-4f);
  const FLOAT fLength = c.vImpulse.Length();
  // A corpse gets a third of the push that a living player would get from the same impulse.
  const FLOAT fM = fMassFactor / (c.bAlive ? 1.0f : 3.0f);
  // The test for a length above zero keeps the expected value from dividing zero by zero, which
  // would give NaN for spikes and abyss.
  const FLOAT3D vPush = c.bPushed && fLength > 0 ? c.vImpulse / std::sqrt(fLength) * fM : FLOAT3D(0, 0, 0);
  EXPECT_VEC_NEAR(m_ppl->en_vCurrentTranslationAbsolute - vBefore, vPush, 1e-3f);
}

// The type scales the hit of 20: explosions and impacts by 1.5 to 30, close range and drowning by
// 0.1 to 2, spikes and abyss to nothing. The direction (0.2, 0, 0.2) is only about 0.28 long, too
// short to follow, so the kick goes straight up.
INSTANTIATE_TEST_SUITE_P(
    Kicks, PlayerKickTest,
    ::testing::Values(KickCase{.strName = "Bullet", .dmtType = DMT_BULLET, .vDirection = FLOAT3D(0, 0, -1),
                               .vImpulse = FLOAT3D(0, 0, -20), .bPushed = TRUE, .bAlive = TRUE},
                      KickCase{.strName = "ExplosionKicksHarder", .dmtType = DMT_EXPLOSION,
                               .vDirection = FLOAT3D(1, 0, 0), .vImpulse = FLOAT3D(30, 0, 0), .bPushed = TRUE,
                               .bAlive = TRUE},
                      KickCase{.strName = "CannonBallExplosion", .dmtType = DMT_CANNONBALL_EXPLOSION,
                               .vDirection = FLOAT3D(1, 0, 0), .vImpulse = FLOAT3D(30, 0, 0), .bPushed = TRUE,
                               .bAlive = TRUE},
                      KickCase{.strName = "ImpactCountsButDoesNotPush", .dmtType = DMT_IMPACT,
                               .vDirection = FLOAT3D(1, 0, 0), .vImpulse = FLOAT3D(30, 0, 0), .bPushed = FALSE,
                               .bAlive = TRUE},
                      KickCase{.strName = "CloseRangeBarely", .dmtType = DMT_CLOSERANGE, .vDirection = FLOAT3D(1, 0, 0),
                               .vImpulse = FLOAT3D(2, 0, 0), .bPushed = FALSE, .bAlive = TRUE},
                      KickCase{.strName = "DrowningBarely", .dmtType = DMT_DROWNING, .vDirection = FLOAT3D(1, 0, 0),
                               .vImpulse = FLOAT3D(2, 0, 0), .bPushed = FALSE, .bAlive = TRUE},
                      KickCase{.strName = "SpikesNothing", .dmtType = DMT_SPIKES, .vDirection = FLOAT3D(1, 0, 0),
                               .vImpulse = FLOAT3D(0, 0, 0), .bPushed = FALSE, .bAlive = TRUE},
                      KickCase{.strName = "AbyssNothing", .dmtType = DMT_ABYSS, .vDirection = FLOAT3D(1, 0, 0),
                               .vImpulse = FLOAT3D(0, 0, 0), .bPushed = FALSE, .bAlive = TRUE},
                      KickCase{.strName = "WeakDirectionKicksAgainstGravity", .dmtType = DMT_BULLET,
                               .vDirection = FLOAT3D(0.2f, 0, 0.2f), .vImpulse = FLOAT3D(0, 20, 0), .bPushed = TRUE,
                               .bAlive = TRUE},
                      KickCase{.strName = "CorpseIsPushedLess", .dmtType = DMT_BULLET, .vDirection = FLOAT3D(1, 0, 0),
                               .vImpulse = FLOAT3D(20, 0, 0), .bPushed = TRUE, .bAlive = FALSE}),
    CaseName<KickCase>);

TEST_F(PlayerDamageTest, HeatLeavesACorpseAloneButBulletsDoNot) {
  Start();
  m_ppl->SetFlags(m_ppl->GetFlags() & ~ENF_ALIVE);
  Hit(20, DMT_HEAT);
  EXPECT_EQ(m_ppl->m_vDamageImpulse, FLOAT3D(0, 0, 0));
  Hit(20, DMT_BULLET);
  // Exactly 20: the heat before it added nothing to the series, or the sum would be higher.
  EXPECT_VEC_NEAR(m_ppl->m_vDamageImpulse, FLOAT3D(20, 0, 0), 1e-4f);
}

TEST_F(PlayerDamageTest, NoKnockBackUnlessDrawnAsAModel) {
  Start();
  // Shown by its editor model, the player is not drawn in the game, so there is no body to push or
  // to bleed.
  m_ppl->SwitchToEditorModel();
  const size_t iMark = Mark();
  Hit(20);
  EXPECT_EQ(m_ppl->m_vDamageImpulse, FLOAT3D(0, 0, 0));
  EXPECT_TRUE(Lines(iMark, "spray ").empty());
  // The damage itself still counts. Only the knock-back and the spray depend on how the player is
  // drawn.
  EXPECT_FLOAT_EQ(Health(), 80);
}

// ---- blood sprays

TEST_F(PlayerDamageTest, SprayOnTheHitSideParentedToThePlayer) {
  Start(FLOAT3D(0, 0, 0));
  const size_t iMark = Mark();
  HitAt(FLOAT3D(1, 1, 0), 6, DMT_BULLET, nullptr, FLOAT3D(-1, 0, 0));
  const std::vector<std::string> astr = Lines(iMark, "spray ");
  ASSERT_EQ(astr.size(), 1u);
  const std::string strPlayer = std::to_string(m_ppl->en_ulID);
  EXPECT_EQ(astr[0], "spray at 1 1 0 parent " + strPlayer + " type 1 power 1 size 1 direction -0.92 0.5 0 owner " +
                         strPlayer + " leaves ffffffff 0 colour ffffffff\n");
  EXPECT_EQ(m_ppl->m_penSpray->GetParent(), m_ppl);
  EXPECT_FLOAT_EQ(m_ppl->m_tmLastSpray, Now());
  // The damage of the spraying hit is kept, together with the time checked above, for deciding
  // about the next spray.
  EXPECT_EQ(m_ppl->m_fSprayDamage, 6);
}

// A hit straight above the player has no side to spill to: the spray only falls away.
TEST_F(PlayerDamageTest, SprayFromStraightAboveFallsAway) {
  Start(FLOAT3D(0, 0, 0));
  const size_t iMark = Mark();
  HitAt(FLOAT3D(0, 1.5f, 0), 6, DMT_BULLET, nullptr, FLOAT3D(0, -1, 0));
  const std::vector<std::string> astr = Lines(iMark, "spray ");
  ASSERT_EQ(astr.size(), 1u);
  const std::vector<double> af = Numbers(astr[0], "direction ");
  ASSERT_GE(af.size(), 3u);
  // The sideways part has no length here. Scaling it to a length of one would divide by zero, and
  // the NaN from that would fail these checks.
  EXPECT_DOUBLE_EQ(af[0], 0);
  EXPECT_DOUBLE_EQ(af[1], -0.5);
  EXPECT_DOUBLE_EQ(af[2], 0);
}

struct SprayCase {
  const char *strName;
  friend void PrintTo(const SprayCase &c, std::ostream *os) { *os << c.strName; }
  // A 0 stands for a tick without a hit, so the position in the list is the time in ticks.
  std::vector<FLOAT> afHits;  // one per tick, all to health
  std::vector<int> aiPowers;   // of the sprays spawned, in order
};

class PlayerSprayTest : public PlayerDamageTest, public ::testing::WithParamInterface<SprayCase> {};

TEST_P(PlayerSprayTest, PowerAndPace) {
  const SprayCase &c = GetParam();
  Start();
  // Enough health to take each series of hits without dying, which would bring in the effects of a
  // death.
  m_ppl->SetHealth(10000);
  const size_t iMark = Mark();
  for (FLOAT fHit : c.afHits) {
    if (fHit > 0) Hit(fHit);
    Tick();
  }
  std::vector<int> aiPowers;
  for (const std::string &str : Lines(iMark, "spray ")) {
    const std::vector<double> af = Numbers(str, " power ");
    // A line without a power becomes -1, which no case expects, so it fails instead of being
    // dropped.
    aiPowers.push_back(af.empty() ? -1 : (int)af[0]);
  }
  EXPECT_EQ(aiPowers, c.aiPowers);
}

// A single hit above 10 sprays with power 3, a lighter one with 1. After a spray the next waits
// eight ticks unless the damage adds up past 50: six hits of 9 make 54 and give power 2, while 6 +
// 6 + 45 make 57 and the heavy last hit gives power 3.
INSTANTIATE_TEST_SUITE_P(
    Sprays, PlayerSprayTest,
    ::testing::Values(SprayCase{"Light", {6}, {1}},
                      SprayCase{"Heavy", {11}, {3}},
                      // the first sprays; the next five add up past 50 within 8 ticks, none above 10
                      SprayCase{"ManyLightOnes", {9, 9, 9, 9, 9, 9}, {1, 2}},
                      SprayCase{"HeavyOneAddsUp", {6, 6, 45}, {1, 3}},
                      SprayCase{"EightTicksLater", {6, 0, 0, 0, 0, 0, 0, 0, 6}, {1, 1}},
                      SprayCase{"SevenTicksLater", {6, 0, 0, 0, 0, 0, 0, 6}, {1}}),
    CaseName<SprayCase>);

// ---- a corpse bursting

struct BlowUpCase {
  const char *strName;
  friend void PrintTo(const BlowUpCase &c, std::ostream *os) { *os << c.strName; }
  BOOL bGibs;
  FLOAT fHealth;
  FLOAT fHit;
  // Whether the player is switched to its editor model after the hit.
  BOOL bEditorModel;
  BOOL bBursts;
};

class PlayerShouldBlowUpTest : public PlayerDamageTest, public ::testing::WithParamInterface<BlowUpCase> {};

TEST_P(PlayerShouldBlowUpTest, ByImpulse) {
  const BlowUpCase &c = GetParam();
  _pNetwork->SetSessionINDEX(SP_GIBS, c.bGibs);
  Start();
  // Start gives the player time to settle first; the health of the case is set just before the
  // hit.
  m_ppl->SetHealth(c.fHealth);
  Hit(c.fHit);
  // This has to come after the hit. A player not drawn as a model takes no impulse, so switching
  // earlier would let the case pass without testing ShouldBlowUp's own check.
  if (c.bEditorModel) m_ppl->SwitchToEditorModel();
  EXPECT_EQ(m_ppl->ShouldBlowUp(), c.bBursts);
}

// The impulse equals the hit, and it must be above 70: 71 bursts the body and 70 does not. The
// player must be dead too, since 100 - 71 leaves 29 and no burst. Gibs must be allowed, and the
// body must be drawn.
INSTANTIATE_TEST_SUITE_P(BlowUp, PlayerShouldBlowUpTest,
                         ::testing::Values(BlowUpCase{.strName = "Above70", .bGibs = TRUE, .fHealth = 50, .fHit = 71,
                                                      .bEditorModel = FALSE, .bBursts = TRUE},
                                           BlowUpCase{.strName = "Exactly70", .bGibs = TRUE, .fHealth = 50, .fHit = 70,
                                                      .bEditorModel = FALSE, .bBursts = FALSE},
                                           BlowUpCase{.strName = "NoGibs", .bGibs = FALSE, .fHealth = 50, .fHit = 71,
                                                      .bEditorModel = FALSE, .bBursts = FALSE},
                                           BlowUpCase{.strName = "StillAlive", .bGibs = TRUE, .fHealth = 100,
                                                      .fHit = 71, .bEditorModel = FALSE, .bBursts = FALSE},
                                           BlowUpCase{.strName = "NotDrawn", .bGibs = TRUE, .fHealth = 50, .fHit = 71,
                                                      .bEditorModel = TRUE, .bBursts = FALSE}),
                         CaseName<BlowUpCase>);

TEST_F(PlayerDamageTest, BlowUpThrowsFourPiecesAndLeavesAStain) {
  _pNetwork->SetSessionINDEX(SP_GIBS, 1);
  _pNetwork->SetSessionINDEX(SP_BLOOD, 2);
  Start();
  m_ppl->SetHealth(50);
  // No armour is worn, so the impulse is the full 200. What exceeds 70 is 130, the number used for
  // the debris below.
  Hit(200);
  ASSERT_TRUE(m_ppl->ShouldBlowUp());
  // A fall faster than the body may keep, so that the limit checked at the end has something to
  // cut.
  m_ppl->en_vCurrentTranslationAbsolute = FLOAT3D(0, -50, 0);
  const size_t iMark = Mark();
  const size_t iSounds = SoundMark();
  // Entities recorded from this index on were created by BlowUp, so the loop below looks at no
  // earlier ones.
  const size_t iCreated = _pRecorder->rec_aeCreated.size();
  m_ppl->BlowUp();

  const std::vector<std::string> astrDebris = Lines(iMark, "debris ");
  ASSERT_EQ(astrDebris.size(), 4u);
  // Debris are 0.5 of the entity size 2, fly with the impulse beyond 70 (130 along x, so 130 / sqrt 130
  // x 0.75) plus at most the entity size at random, and start within the body's box.
  const FLOAT fSpeed = 130 / std::sqrt(130.0f) * 0.75f;
  FLOATaabbox3D boxBody;
  m_ppl->GetBoundingBox(boxBody);
  for (size_t i = iCreated; i < _pRecorder->rec_aeCreated.size(); i++) {
    CMovableEntity *pen = dynamic_cast<CMovableEntity *>(m_pwo->EntityFromID((ULONG)_pRecorder->rec_aeCreated[i].slID));
    // The stain is created in the same stretch, so anything that is not debris is skipped.
    if (pen == nullptr || !pen->IsOfClass(vl::names::Debris)) continue;
    const FLOAT3D v = pen->en_vCurrentTranslationAbsolute;
    // 130 / 11.4 x 0.75 is about 8.55 along x. The random part may add up to 2 either way, which
    // is the tolerance on each axis.
    EXPECT_NEAR(v(1), fSpeed, 2.0f);
    EXPECT_NEAR(v(2), 0, 2.0f);
    EXPECT_NEAR(v(3), 0, 2.0f);
    const FLOAT3D vPos = pen->GetPlacement().pl_PositionVector;
    for (int j = 1; j <= 3; j++) {
      // Each piece starts between 20 and 80 percent of the box on each axis. On a side of 0.8 that
      // is from 0.16 to 0.64, and the small margin is for rounding.
      EXPECT_GE(vPos(j), boxBody.Min()(j) + 0.2f * boxBody.Size()(j) - 1e-4f);
      EXPECT_LE(vPos(j), boxBody.Min()(j) + 0.8f * boxBody.Size()(j) + 1e-4f);
    }
  }
  for (const std::string &str : astrDebris) {
    EXPECT_NE(str.find("body 1 trail 1 stain 11 size 1 stretch 1 1 1 colour ffffff00"), std::string::npos) << str;
  }
  const std::vector<std::string> astrStains = Lines(iMark, "effect ");
  ASSERT_EQ(astrStains.size(), 1u);
  EXPECT_EQ(astrStains[0].rfind("effect 11 ", 0), 0u) << astrStains[0];
  EXPECT_EQ(Sounds(iSounds, m_ppl), std::vector<std::string>{"SoundsMP\\Player\\BlowUp.wav"});
  // The burst body is hidden by switching it to its editor model, which also means it cannot burst
  // a second time.
  EXPECT_EQ(m_ppl->GetRenderType(), RT_EDITORMODEL);
  // The speed is cut to 30 and its direction kept, so 50 downwards becomes 30 downwards.
  EXPECT_VEC_NEAR(m_ppl->en_vCurrentTranslationAbsolute, FLOAT3D(0, -30, 0), 1e-4f);
}

// ---- stains

TEST_F(PlayerDamageTest, StainUnderTheBodySizedByItsBox) {
  Start(FLOAT3D(3, 0, 3));
  // The body's box is 0.8 x 2 x 0.8, so its diagonal is the root of 5.28, about 2.3. The stain is
  // sized by it.
  const FLOAT fDiagonal = std::sqrt(0.8f * 0.8f + 2.0f * 2.0f + 0.8f * 0.8f);
  for (BOOL bGrow : {FALSE, TRUE}) {
    SCOPED_TRACE(bGrow ? "grow" : "stain");
    // Moves the last stain far away. Otherwise the second round would find its place already
    // stained and leave nothing.
    m_ppl->m_vLastStainPos = FLOAT3D(100, 0, 100);
    const size_t iMark = Mark();
    m_ppl->LeaveStain(bGrow);
    const std::vector<std::string> astr = Lines(iMark, "effect ");
    ASSERT_EQ(astr.size(), 1u);
    // The colour ffffffff has no digits and is passed over, which makes 13 numbers: type at 0,
    // position from 1, normal from 4, stretch from 7, direction from 10. A colour with digits in
    // it would shift the later ones.
    const std::vector<double> af = Numbers(astr[0], "effect ");
    // type, position, colour, normal, stretch, direction
    ASSERT_EQ(af.size(), 13u) << astr[0];
    EXPECT_EQ(af[0], bGrow ? 19 : 11);
    EXPECT_DOUBLE_EQ(af[1], 3);
    // The stain lies a random 0.01 to 0.03 above the floor and not exactly in its plane.
    EXPECT_GE(af[2], 0.01 - 1e-6);
    EXPECT_LE(af[2], 0.03 + 1e-6);
    EXPECT_DOUBLE_EQ(af[3], 3);
    EXPECT_NE(astr[0].find("colour ffffffff normal 0 1 0"), std::string::npos) << astr[0];
    // About 1.72 for the plain stain and 3.45 for the growing one.
    const double fStretch = (bGrow ? 1.5 : 0.75) * fDiagonal;
    EXPECT_NEAR(af[7], fStretch, 1e-4);
    EXPECT_NEAR(af[8], fStretch, 1e-4);
    EXPECT_EQ(af[9], 1);
    EXPECT_NE(astr[0].find("direction 0 0 0"), std::string::npos) << astr[0];
    // What is remembered is where the body was, without the small lift given to the stain.
    EXPECT_EQ(m_ppl->m_vLastStainPos, FLOAT3D(3, 0, 3));
  }
}

TEST_F(PlayerDamageTest, OneStainPerPlaceAndOnlyOnTheFloor) {
  Start(FLOAT3D(3, 0, 3));
  size_t iMark = Mark();
  m_ppl->LeaveStain(FALSE);
  m_ppl->LeaveStain(FALSE);
  // 0.6 and 0.5 away along the two axes, which is about 0.78 in all and still counts as the same
  // place.
  m_ppl->SetPlacement(CPlacement3D(FLOAT3D(3.6f, 0, 3.5f), ANGLE3D(0, 0, 0)));
  m_ppl->LeaveStain(FALSE);  // within 1 of the last
  EXPECT_EQ(Lines(iMark, "effect ").size(), 1u);

  iMark = Mark();
  // Two units on, so distance is no obstacle and height alone decides. At 0.45 the floor still
  // counts as under the body, and at 0.5 it no longer does.
  m_ppl->SetPlacement(CPlacement3D(FLOAT3D(5, 0.45f, 3), ANGLE3D(0, 0, 0)));
  m_ppl->LeaveStain(FALSE);  // just above the floor
  EXPECT_EQ(Lines(iMark, "effect ").size(), 1u);
  m_ppl->SetPlacement(CPlacement3D(FLOAT3D(8, 0.5f, 3), ANGLE3D(0, 0, 0)));
  m_ppl->LeaveStain(FALSE);  // floating
  // Still 1, counted from the same mark as before: the floating body has added nothing.
  EXPECT_EQ(Lines(iMark, "effect ").size(), 1u);
}

// The last stain starts at the origin, so a body lying there leaves none.
TEST_F(PlayerDamageTest, NoStainAtTheOriginOrWithoutFloor) {
  Start(FLOAT3D(0, 0, 0));
  const size_t iMark = Mark();
  m_ppl->LeaveStain(TRUE);
  // Beyond the floor's edge at 50 and far from the origin, so here it is the missing floor that
  // prevents the stain and not the last position.
  m_ppl->SetPlacement(CPlacement3D(FLOAT3D(60, 0, 0), ANGLE3D(0, 0, 0)));
  m_ppl->LeaveStain(TRUE);
  EXPECT_TRUE(Lines(iMark, "effect ").empty());
}

// ---- through the real death

struct CorpseCase {
  const char *strName;
  friend void PrintTo(const CorpseCase &c, std::ostream *os) { *os << c.strName; }
  BOOL bGibs;
  FLOAT fHit;
  // Either the four pieces of a burst body or none. It also tells which render type the body must
  // end with.
  size_t ctDebris;
  const char *strStain;
};

class PlayerCorpseTest : public PlayerDamageTest, public ::testing::WithParamInterface<CorpseCase> {};

TEST_P(PlayerCorpseTest, DyingBodyBurstsOrBleeds) {
  const CorpseCase &c = GetParam();
  _pNetwork->SetSessionINDEX(SP_GIBS, c.bGibs);
  Ground();
  // Unlike the other tests this one joins with JoinLive and not through Start, so that the player
  // goes through its own death here.
  m_ppl = JoinLive();
  Ticks(30);
  // Away from the origin, where the last stain counts as left.
  m_ppl->Teleport(CPlacement3D(FLOAT3D(3, 0, 3), ANGLE3D(0, 0, 0)), FALSE);
  m_penBystander = Bystander(FLOAT3D(7, 0, 3));
  Tick();
  ASSERT_GT(Health(), 0);
  // The armour is taken away only now, after the player has been started, so that the whole hit
  // reaches health and impulse.
  m_ppl->m_fArmor = 0;
  m_ppl->SetHealth(30);
  const size_t iMark = Mark();
  Hit(c.fHit);
  // Gives the death time to run: the body bursts or falls, and leaves its stain.
  Ticks(2);
  EXPECT_EQ(Lines(iMark, "debris ").size(), c.ctDebris);
  const std::vector<std::string> astrStains = Lines(iMark, "effect ");
  // One stain in either case. A burst leaves the plain type 11, a body that stays whole the
  // growing type 19, the same two that LeaveStain gives for FALSE and TRUE.
  ASSERT_EQ(astrStains.size(), 1u);
  EXPECT_EQ(astrStains[0].rfind(c.strStain, 0), 0u) << astrStains[0];
  // A burst body is hidden behind its editor model, while a whole one stays drawn as a corpse.
  EXPECT_EQ(m_ppl->GetRenderType(), c.ctDebris > 0 ? RT_EDITORMODEL : RT_MODEL);
}

// Each hit kills a player of 30 health; its whole size is the body's impulse.
INSTANTIATE_TEST_SUITE_P(Corpses, PlayerCorpseTest,
                         ::testing::Values(CorpseCase{.strName = "Bursts", .bGibs = TRUE, .fHit = 130, .ctDebris = 4,
                                                      .strStain = "effect 11 "},
                                           CorpseCase{.strName = "GibsOff", .bGibs = FALSE, .fHit = 130, .ctDebris = 0,
                                                      .strStain = "effect 19 "},
                                           CorpseCase{.strName = "TooWeakToBurst", .bGibs = TRUE, .fHit = 40,
                                                      .ctDebris = 0, .strStain = "effect 19 "}),
                         CaseName<CorpseCase>);
