// The player's moving hooks as the engine runs them each tick: its companions moved in step, mana earned
// while standing, regeneration at the lowest difficulty, the freeze of a player whose input stops, its
// share of the synchronisation checksum and dump, and the particles of its body.
#include "ParticleHarness.h"
#include "PlayerHarness.h"
#include <Engine/Base/CRC.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Particles/Particles.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The reflected CRC-32 of one byte, bit by bit, to check the table against.
ULONG CRCByteSlow(ULONG ulCRC, UBYTE ub) {
  ulCRC ^= ub;
  for (INDEX i = 0; i < 8; i++) ulCRC = (ulCRC & 1) ? (ulCRC >> 1) ^ 0xEDB88320u : ulCRC >> 1;
  return ulCRC;
}
ULONG CRCLongSlow(ULONG ulCRC, ULONG ul) {
  for (INDEX iShift = 24; iShift >= 0; iShift -= 8) ulCRC = CRCByteSlow(ulCRC, UBYTE(ul >> iShift));
  return ulCRC;
}
ULONG Bits(FLOAT f) {
  ULONG ul;
  memcpy(&ul, &f, 4);
  return ul;
}

}  // namespace

class PlayerHooksTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Level(Floor());
    // The shells' batch is told from the others by its texture's name.
    InitParticles();
  }
  void TearDown() override {
    CloseParticles();
    PlayerTest::TearDown();
  }
  static void Session(size_t offset, INDEX iValue) { _pNetwork->SetSessionINDEX(offset, iValue); }
  static void Cooperative() { Session(SP_COOPERATIVE, 1); }

  // The player with companions that print the hooks' calls on them.
  CPlayer *JoinWithHookCompanions() {
    CPlayer *ppl = Join();
    ppl->m_penPlayerAnimator = Create("Classes\\TestHookAnimator.ecl");
    ppl->m_penPlayerWeapons = Create("Classes\\TestHookWeapons.ecl");
    return ppl;
  }
  CEntity *HookView(const char *strName) {
    CEntity *pen = Create("Classes\\TestHookView.ecl");
    pen->PropertyValue<CTString>(pen->PropertyForName("Name")) = strName;
    return pen;
  }

  // One post-moving step of a player whose action arrived, moving at a speed.
  static void PostMove(CPlayer *ppl, FLOAT fSpeed) {
    ppl->m_ulPlayerFlags |= PLF_APPLIEDACTION;
    ppl->en_vCurrentTranslationAbsolute = FLOAT3D(fSpeed, 0, 0);
    ppl->PostMoving();
  }
  static void PostMoveFor(CPlayer *ppl, FLOAT fSpeed, INDEX ctTicks) {
    for (INDEX i = 0; i < ctTicks; i++) PostMove(ppl, fSpeed);
  }

  // A tick in which the player's slot sends nothing.
  void TickWithoutAction(CPlayer *ppl) {
    _pNetwork->SetPlayerEntity(0, nullptr);
    m_pwo->RunTick();
    _pNetwork->SetPlayerEntity(0, ppl);
  }

  // The particle renderers called from a mark on, each with its numbers after the entity's ID, the ring of
  // shells' batch as "shells" with the count of its squares, and a glow's batch as "glow" with its star
  // texture, the count of its squares and the colour of its first.
  static size_t ParticleMark() { return _pRecorder->rec_acParticles.size(); }
  static bool OfShells(const CRecordedCall &c) { return c.strText == CTString(texPlayerParticles.GetName()); }
  static bool OfGlow(const CRecordedCall &c) {
    return c.strText == CTString(texItemStar05.GetName()) || c.strText == CTString(texItemStar08.GetName());
  }
  // The batches of the player's renderers that draw, by their texture.
  static const char *DrawnBatch(const CRecordedCall &c) {
    if (c.strText == CTString(texAfterBurner.GetName())) return "afterburner";
    if (c.strText == CTString(texAfterBurnerHead.GetName())) return "afterburner head";
    if (c.strText == CTString(texLightning.GetName())) return "residue";
    return nullptr;
  }
  // The renderers a pass called, in order: the shells and the batches of those that draw as "NAME N" with
  // the count of their primitives, the recorded ones as their call and arguments.
  static std::vector<std::string> Renderers(size_t iFrom) {
    std::vector<std::string> astr;
    const auto &ac = _pRecorder->rec_acParticles;
    INDEX ctShellSquares = 0, ctGlowSquares = 0;
    COLOR colGlow = 0;
    for (size_t i = iFrom; i < ac.size(); i++) {
      if (OfShells(ac[i]) && ac[i].strCall == CTString("Particle_RenderSquare")) ctShellSquares++;
      if (OfShells(ac[i]) && ac[i].strCall == CTString("Particle_Flush")) {
        astr.push_back("shells " + std::to_string(ctShellSquares));
        ctShellSquares = 0;
      }
      if (OfGlow(ac[i]) && ac[i].strCall == CTString("Particle_RenderSquare") && ctGlowSquares++ == 0) {
        colGlow = ac[i].ulColor;
      }
      if (OfGlow(ac[i]) && ac[i].strCall == CTString("Particle_Flush")) {
        std::ostringstream os;
        os << "glow " << ac[i].strText.c_str() << " " << ctGlowSquares << " col " << std::hex << colGlow;
        astr.push_back(os.str());
        ctGlowSquares = 0;
      }
      if (ac[i].strCall == CTString("Particle_Flush") && DrawnBatch(ac[i]) != nullptr) {
        astr.push_back(std::string(DrawnBatch(ac[i])) + " " + std::to_string((INDEX)ac[i].afArgs[0]));
      }
      if (strncmp(ac[i].strCall.c_str(), "Particles_", 10) != 0) continue;
      std::ostringstream os;
      os << ac[i].strCall.c_str();
      for (size_t iArg = 1; iArg < ac[i].afArgs.size(); iArg++) os << " " << ac[i].afArgs[iArg];
      if (ac[i].ulColor != 0) os << " col " << std::hex << ac[i].ulColor;
      astr.push_back(os.str());
    }
    return astr;
  }
  // The player's record of positions given a run of ct steps along x from where it stands, newest last.
  static void RunFrom(CPlayer *ppl, INDEX ct) {
    CLastPositions &lp = *ppl->GetLastPositions(32);
    const FLOAT3D vFrom = ppl->GetPlacement().pl_PositionVector;
    for (INDEX i = 1; i <= ct; i++) lp.AddPosition(vFrom + FLOAT3D(0.5f * (FLOAT)i, 0, 0));
  }
  // Renders the player's particles in a pass seen through penViewer.
  static void RenderParticlesSeenBy(CPlayer *ppl, CEntity *penViewer) {
    CAnyProjection3D prProjection;
    Particle_PrepareSystem(nullptr, prProjection);
    Particle_PrepareEntity(1.0f, FALSE, FALSE, penViewer);
    ppl->RenderParticles();
    Particle_EndSystem();
  }
};

// ---- the moving steps

TEST_F(PlayerHooksTest, CompanionsMoveInStepWithTheBody) {
  CPlayer *ppl = JoinWithHookCompanions();
  ppl->m_penViewEntity = HookView("death view");
  ppl->m_pen3rdPersonView = HookView("third view");
  Tick(Act());
  const size_t iMark = Mark();
  Tick(Act());
  EXPECT_EQ(Lines(iMark, "hooks: "), (std::vector<std::string>{
                                         "hooks: animator StoreLast\n",
                                         "hooks: animator AnimateBanking\n",
                                         "hooks: death view DoMoving\n",
                                         "hooks: third view DoMoving\n",
                                         "hooks: animator AnimateSoftEyes\n",
                                         "hooks: weapons UpdateTargetingInfo\n",
                                         "hooks: third view PostMoving\n",
                                         "hooks: death view PostMoving\n",
                                     }));
}

TEST_F(PlayerHooksTest, PostMovingClearsTheNoInterpolationFlag) {
  CPlayer *ppl = Join();
  ppl->en_ulFlags |= ENF_INRENDERING;
  Tick(Act());
  EXPECT_EQ(ppl->GetFlags() & ENF_INRENDERING, 0u);
}

// ---- mana

TEST_F(PlayerHooksTest, ManaOverASecondFallsWithSpeed) {
  struct ManaCase {
    const char *strName;
    FLOAT fSpeed;
    INDEX iExpectedMana;
  };
  const ManaCase acases[] = {
      {"standing still", 0.0f, 20},
      {"walking at 10", 10.0f, 10},
      {"at the limit", 20.0f, 0},
      {"faster than the limit", 25.0f, 0},
  };
  CPlayer *ppl = Join();
  for (const ManaCase &c : acases) {
    SCOPED_TRACE(c.strName);
    ppl->m_iMana = 0;
    ppl->m_fManaFraction = 0;
    PostMoveFor(ppl, c.fSpeed, 20);
    // A second in ticks adds up to a hair under a whole point.
    EXPECT_NEAR(ppl->m_iMana + ppl->m_fManaFraction, (FLOAT)c.iExpectedMana, 1e-4);
    EXPECT_GE(ppl->m_fManaFraction, 0.0f);
    EXPECT_LT(ppl->m_fManaFraction, 1.0f);
  }
}

TEST_F(PlayerHooksTest, ManaFractionCarriesIntoWholePoints) {
  CPlayer *ppl = Join();
  ppl->m_iMana = 7;
  ppl->m_fManaFraction = 0.95f;
  PostMove(ppl, 18.0f);  // earns 0.1
  EXPECT_EQ(ppl->m_iMana, 8);
  EXPECT_NEAR(ppl->m_fManaFraction, 0.05f, 1e-5);
}

TEST_F(PlayerHooksTest, ManaStopsAtTheTopOfItsNumber) {
  CPlayer *ppl = Join();
  ppl->m_iMana = INT_MAX;
  ppl->m_fManaFraction = 0.95f;
  PostMoveFor(ppl, 0.0f, 20);
  EXPECT_EQ(ppl->m_iMana, INT_MAX);
}

// A fraction that is not a number or beyond an INDEX, as a save may hold it, adds no more than the top.
TEST_F(PlayerHooksTest, AManaFractionThatIsNoNumberStartsAgain) {
  for (const FLOAT fFraction : {NAN, INFINITY, 3e38f}) {
    SCOPED_TRACE(fFraction);
    CPlayer *ppl = Join();
    ppl->m_iMana = 7;
    ppl->m_fManaFraction = fFraction;
    PostMoveFor(ppl, 0.0f, 20);
    EXPECT_TRUE(std::isfinite(ppl->m_fManaFraction)) << ppl->m_fManaFraction;
    EXPECT_GE(ppl->m_iMana, 7);
  }
}

TEST_F(PlayerHooksTest, DeadPlayerEarnsNoMana) {
  CPlayer *ppl = Join();
  ppl->en_ulFlags &= ~ENF_ALIVE;
  ppl->m_iMana = 3;
  PostMoveFor(ppl, 0.0f, 20);
  EXPECT_EQ(ppl->m_iMana, 3);
  EXPECT_EQ(ppl->m_fManaFraction, 0.0f);
}

TEST_F(PlayerHooksTest, StandingPlayerEarnsManaThroughTheTicks) {
  CPlayer *ppl = Join();
  Tick(Act());
  ppl->m_iMana = 0;
  Ticks(40, Act());
  EXPECT_GE(ppl->m_iMana, 39);
  EXPECT_LE(ppl->m_iMana, 40);
}

// ---- regeneration

TEST_F(PlayerHooksTest, RegenerationOnlyAtTheLowestDifficultyAndUpToTheTop) {
  struct RegenerationCase {
    const char *strName;
    INDEX iDifficulty;
    BOOL bAlive;
    FLOAT fHealthBefore;
    FLOAT fHealthAfter;
  };
  const RegenerationCase acases[] = {
      {.strName = "tourist heals a point a second", .iDifficulty = -1, .bAlive = TRUE, .fHealthBefore = 50.0f,
       .fHealthAfter = 51.0f},
      {.strName = "tourist stops at the top", .iDifficulty = -1, .bAlive = TRUE, .fHealthBefore = 199.5f,
       .fHealthAfter = 200.0f},
      {.strName = "tourist at the top stays", .iDifficulty = -1, .bAlive = TRUE, .fHealthBefore = 200.0f,
       .fHealthAfter = 200.0f},
      {.strName = "tourist above the top is not cut down", .iDifficulty = -1, .bAlive = TRUE, .fHealthBefore = 250.0f,
       .fHealthAfter = 250.0f},
      {.strName = "a dead tourist does not heal", .iDifficulty = -1, .bAlive = FALSE, .fHealthBefore = 50.0f,
       .fHealthAfter = 50.0f},
      {.strName = "easy does not heal", .iDifficulty = 0, .bAlive = TRUE, .fHealthBefore = 50.0f,
       .fHealthAfter = 50.0f},
      {.strName = "hard does not heal", .iDifficulty = 2, .bAlive = TRUE, .fHealthBefore = 50.0f,
       .fHealthAfter = 50.0f},
  };
  CPlayer *ppl = Join();
  for (const RegenerationCase &c : acases) {
    SCOPED_TRACE(c.strName);
    _pNetwork->SetSessionINDEX(SP_DIFFICULTY, c.iDifficulty);
    if (c.bAlive) ppl->en_ulFlags |= ENF_ALIVE;
    else ppl->en_ulFlags &= ~ENF_ALIVE;
    ppl->SetHealth(c.fHealthBefore);
    PostMoveFor(ppl, 0.0f, 20);
    EXPECT_NEAR(ppl->GetHealth(), c.fHealthAfter, 1e-4);
  }
}

// ---- connection

TEST_F(PlayerHooksTest, TickWithoutActionFreezesThePlayerUntilTheNextAction) {
  CPlayer *ppl = JoinWithHookCompanions();
  Tick(Act());
  ASSERT_TRUE(ppl->IsConnected());
  const ULONG ulPhysics = ppl->GetPhysicsFlags();
  const ULONG ulCollision = ppl->GetCollisionFlags();
  ASSERT_EQ(ulPhysics & 0x3, 0x3u);
  ASSERT_EQ(ulCollision & 0xC00, 0xC00u);
  ppl->en_plViewpoint.pl_OrientationAngle = ANGLE3D(30, -20, 5);
  ppl->en_vCurrentTranslationAbsolute = FLOAT3D(3, 0, 0);
  ppl->SetDesiredTranslation(FLOAT3D(0, 0, -5));

  size_t iMark = Mark();
  TickWithoutAction(ppl);
  EXPECT_FALSE(ppl->IsConnected());
  EXPECT_NE(ppl->m_ulPlayerFlags & PLF_NOTCONNECTED, 0);
  EXPECT_EQ(ppl->GetPhysicsFlags(), ulPhysics & ~0x3u);
  EXPECT_EQ(ppl->GetCollisionFlags(), ulCollision & ~0xC00u);
  EXPECT_EQ(ppl->en_plViewpoint.pl_OrientationAngle, ANGLE3D(0, 0, 0));
  EXPECT_EQ(ppl->en_plLastViewpoint.pl_OrientationAngle, ANGLE3D(0, 0, 0));
  EXPECT_EQ(ppl->GetDesiredTranslation(), FLOAT3D(0, 0, 0));
  EXPECT_EQ(ppl->en_vCurrentTranslationAbsolute, FLOAT3D(0, 0, 0));
  EXPECT_EQ(Lines(iMark, "hooks: animator Body"),
            std::vector<std::string>{"hooks: animator BodyAnimationTemplate 52 1 13 23 6\n"});

  // Staying away does not freeze it again.
  iMark = Mark();
  TickWithoutAction(ppl);
  EXPECT_FALSE(ppl->IsConnected());
  EXPECT_TRUE(Lines(iMark, "hooks: animator Body").empty());

  Tick(Act());
  EXPECT_TRUE(ppl->IsConnected());
  EXPECT_EQ(ppl->GetPhysicsFlags(), ulPhysics);
  EXPECT_EQ(ppl->GetCollisionFlags(), ulCollision);
  EXPECT_EQ(ppl->m_ulPlayerFlags & PLF_APPLIEDACTION, 0) << "cleared again by the post-moving step";
}

TEST_F(PlayerHooksTest, PlayerWithActionsEveryTickStaysConnected) {
  CPlayer *ppl = Join();
  Ticks(10, Act(FLOAT3D(0, 0, -5)));
  EXPECT_TRUE(ppl->IsConnected());
}

// ---- synchronisation

TEST(SyncChecksum, TableIsTheReflectedCrc32) {
  for (ULONG i = 0; i < 256; i++) ASSERT_EQ(crc_aulCRCTable[i], CRCByteSlow(i, 0)) << i;
  EXPECT_EQ(crc_aulCRCTable[1], 0x77073096u);
  EXPECT_EQ(crc_aulCRCTable[255], 0x2D02EF8Du);
  // The well-known check value of the standard CRC-32.
  ULONG ulCRC = 0xFFFFFFFF;
  for (const char *pch = "123456789"; *pch != 0; pch++) CRC_AddBYTE(ulCRC, UBYTE(*pch));
  EXPECT_EQ(ulCRC ^ 0xFFFFFFFF, 0xCBF43926u);
}

TEST_F(PlayerHooksTest, ChecksumAddsScoreManaAndArmourAfterTheEngineValuesMostSignificantByteFirst) {
  CPlayer *ppl = Join();
  ppl->m_psLevelStats.ps_iScore = 1234;
  ppl->m_iMana = -5;
  ppl->m_fManaFraction = 0.25f;
  ppl->m_fArmor = 100.0f;
  for (INDEX iLevel : {0, 1, 2}) {
    SCOPED_TRACE(iLevel);
    ULONG ulExpected = 0x12345678;
    ppl->CPlayerEntity::ChecksumForSync(ulExpected, iLevel);
    ulExpected = CRCLongSlow(ulExpected, 1234);
    ulExpected = CRCLongSlow(ulExpected, (ULONG)-5);
    if (iLevel > 0) ulExpected = CRCLongSlow(ulExpected, Bits(0.25f));
    ulExpected = CRCLongSlow(ulExpected, Bits(100.0f));
    ULONG ulCRC = 0x12345678;
    ppl->ChecksumForSync(ulCRC, iLevel);
    EXPECT_EQ(ulCRC, ulExpected);
  }
}

TEST_F(PlayerHooksTest, ChecksumFollowsTheCheckedFields) {
  struct ChangeCase {
    const char *strName;
    void (*pChange)(CPlayer *);
    bool bChangesAtLevel0;
    bool bChangesAtLevel1;
  };
  const ChangeCase acases[] = {
      {"score", [](CPlayer *ppl) { ppl->m_psLevelStats.ps_iScore += 1; }, true, true},
      {"mana", [](CPlayer *ppl) { ppl->m_iMana += 1; }, true, true},
      {"armour", [](CPlayer *ppl) { ppl->m_fArmor += 0.5f; }, true, true},
      {"mana fraction only when extensive", [](CPlayer *ppl) { ppl->m_fManaFraction += 0.125f; }, false, true},
      {"position, through the engine's part", [](CPlayer *ppl) { ppl->en_plPlacement.pl_PositionVector(1) += 1; },
       true, true},
      {"game statistics are not checked", [](CPlayer *ppl) { ppl->m_psGameStats.ps_iScore += 1; }, false, false},
  };
  CPlayer *ppl = Join();
  for (const ChangeCase &c : acases) {
    SCOPED_TRACE(c.strName);
    ULONG aulBefore[2] = {0, 0}, aulAfter[2] = {0, 0};
    for (INDEX iLevel = 0; iLevel < 2; iLevel++) ppl->ChecksumForSync(aulBefore[iLevel], iLevel);
    c.pChange(ppl);
    for (INDEX iLevel = 0; iLevel < 2; iLevel++) ppl->ChecksumForSync(aulAfter[iLevel], iLevel);
    EXPECT_EQ(aulBefore[0] != aulAfter[0], c.bChangesAtLevel0);
    EXPECT_EQ(aulBefore[1] != aulAfter[1], c.bChangesAtLevel1);
  }
}

TEST_F(PlayerHooksTest, DumpFollowsTheEnginesPartWithFourLines) {
  CPlayer *ppl = Join();
  ppl->m_psLevelStats.ps_iScore = 1500;
  ppl->m_iMana = 42;
  ppl->m_fManaFraction = 0.25f;
  ppl->m_fArmor = 100.0f;
  CTMemoryStream strmEngine, strm;
  ppl->CPlayerEntity::DumpSync_t(strmEngine, 0);
  ppl->DumpSync_t(strm, 0);
  const std::string strEngine(strmEngine.mstrm_aubData.begin(), strmEngine.mstrm_aubData.end());
  const std::string strAll(strm.mstrm_aubData.begin(), strm.mstrm_aubData.end());
  ASSERT_FALSE(strEngine.empty());
  ASSERT_EQ(strAll.rfind(strEngine, 0), 0u) << strAll;
  EXPECT_EQ(strAll.substr(strEngine.size()),
            "Score: 1500\n"
            "m_iMana:  42\n"
            "m_fManaFraction: 0.25(3e800000)\n"
            "m_fArmor: 100(42c80000)\n");
}

TEST_F(PlayerHooksTest, DumpWriteErrorThrows) {
  CPlayer *ppl = Join();
  // A file opened for reading refuses the write.
  const CTFileName fnm("Temp\\Sync.txt");
  {
    CTFileStream strmOut;
    strmOut.Create_t(fnm);
  }
  CTFileStream strm;
  strm.Open_t(fnm);
  EXPECT_THROW(ppl->DumpSync_t(strm, 0), CEngineError);
}

// ---- particles

TEST_F(PlayerHooksTest, ParticlesByPowerUp) {
  struct ParticleCase {
    const char *strName;
    FLOAT tmDamage, tmInvulnerable, tmSpeed;  // after now, 0 for none
    BOOL bAlive;
    std::vector<std::string> astrCalls;
  };
  // The glows cover every second point of the player's model but its last; each is opaque more than five
  // seconds before its end.
  Cooperative();
  CPlayer *ppl = Join();
  // A body of a model nobody described: the corners of its box.
  ppl->GetModelObject()->SetData_t(CTFileName("Models\\Test\\Appearing.mdl"));
  std::vector<FLOAT3D> avPoints;
  ppl->GetModelVerticesAbsolute(avPoints, 0, 1);
  ASSERT_EQ(avPoints.size(), 8u);
  const std::string strSquares = std::to_string(avPoints.size() / 2);
  const std::string strStar05 = std::string("glow ") + texItemStar05.GetName().c_str() + " " + strSquares + " col ",
                    strStar08 = std::string("glow ") + texItemStar08.GetName().c_str() + " " + strSquares + " col ";
  const ParticleCase acases[] = {
      {.strName = "nothing", .tmDamage = 0, .tmInvulnerable = 0, .tmSpeed = 0, .bAlive = TRUE,
       .astrCalls = {"shells 1"}},
      {.strName = "invulnerable", .tmDamage = 0, .tmInvulnerable = 5, .tmSpeed = 0, .bAlive = TRUE,
       .astrCalls = {"shells 1", strStar05 + "3333ffff"}},
      {.strName = "damage power-up", .tmDamage = 7, .tmInvulnerable = 0, .tmSpeed = 0, .bAlive = TRUE,
       .astrCalls = {"shells 1", strStar08 + "ff7777ff"}},
      {.strName = "both until the later", .tmDamage = 7, .tmInvulnerable = 2, .tmSpeed = 0, .bAlive = TRUE,
       .astrCalls = {"shells 1", strStar08 + "ff00ffff"}},
      {.strName = "both, invulnerability later", .tmDamage = 3, .tmInvulnerable = 9, .tmSpeed = 0, .bAlive = TRUE,
       .astrCalls = {"shells 1", strStar08 + "ff00ffff"}},
      {.strName = "speed", .tmDamage = 0, .tmInvulnerable = 0, .tmSpeed = 4, .bAlive = TRUE,
       .astrCalls = {"shells 1", "afterburner 8", "afterburner head 16"}},
      {.strName = "all three", .tmDamage = 7, .tmInvulnerable = 5, .tmSpeed = 4, .bAlive = TRUE,
       .astrCalls = {"shells 1", strStar08 + "ff00ffff", "afterburner 8", "afterburner head 16"}},
      {.strName = "dead: shells only", .tmDamage = 7, .tmInvulnerable = 5, .tmSpeed = 4, .bAlive = FALSE,
       .astrCalls = {"shells 1"}},
  };
  CEntity *penOther = Join(FLOAT3D(5, 0, 0), 1, FALSE, "Bo");
  Ticks(200, Act());  // now = 10 s
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  ASSERT_EQ(tmNow, 10.0f);
  // A casing ejected half a second ago, drawn from the player's own ring in every case.
  ppl->m_asldShellRing[3] = ShellLaunchData{.sld_fSize = 1, .sld_vPos = FLOAT3D(0, 1, 0), .sld_vSpeed = FLOAT3D(0, 0, 0),
                                            .sld_vUp = FLOAT3D(0, 1, 0), .sld_tmLaunch = tmNow - 0.5f,
                                            .sld_estType = SRK_BULLET_SHELL};
  // A short run from where the player stood, so that the running afterburner has pairs to draw: four of
  // the trail's (two squares each) and the head's four (four each).
  RunFrom(ppl, 5);
  for (const ParticleCase &c : acases) {
    SCOPED_TRACE(c.strName);
    ppl->m_tmValkorDamage = c.tmDamage != 0 ? tmNow + c.tmDamage : tmNow - 1;
    ppl->m_tmInvulnerability = c.tmInvulnerable != 0 ? tmNow + c.tmInvulnerable : tmNow;
    ppl->m_tmValkorSpeed = c.tmSpeed != 0 ? tmNow + c.tmSpeed : 0;
    if (c.bAlive) ppl->en_ulFlags |= ENF_ALIVE;
    else ppl->en_ulFlags &= ~ENF_ALIVE;
    const size_t iMark = ParticleMark();
    RenderParticlesSeenBy(ppl, penOther);
    EXPECT_EQ(Renderers(iMark), c.astrCalls);
  }
}

// The running afterburner behind a player with the speed power-up is the afterburner's flame of stretch
// 0.3 and the default map, fading by the power-up's end: three seconds before it, half.
TEST_F(PlayerHooksTest, TheSpeedPowerUpTrailsTheRunningAfterburnerFadingByItsEnd) {
  CPlayer *ppl = Join();
  CEntity *penOther = Join(FLOAT3D(5, 0, 0), 1, FALSE, "Bo");
  Ticks(20, Act());
  RunFrom(ppl, 8);
  ppl->m_tmValkorSpeed = (FLOAT)_pTimer->GetLerpedCurrentTick() + 3.0f;
  size_t iMark = ParticleMark();
  RenderParticlesSeenBy(ppl, penOther);
  std::vector<CRecordedCall> acDrawn;
  for (size_t i = iMark; i < _pRecorder->rec_acParticles.size(); i++) {
    const CRecordedCall &c = _pRecorder->rec_acParticles[i];
    if (c.strCall != CTString("Particle_PrepareSystem") && c.strCall != CTString("Particle_PrepareEntity") &&
        c.strCall != CTString("Particle_EndSystem") && !OfShells(c)) {
      acDrawn.push_back(c);
    }
  }
  iMark = ParticleMark();
  Particles_RunAfterBurner(ppl, ppl->m_tmValkorSpeed, 0.3f, 0);
  ExpectSameCalls(acDrawn, std::vector<CRecordedCall>(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iMark,
                                                      _pRecorder->rec_acParticles.end()));
  const auto itHead = std::find_if(acDrawn.begin(), acDrawn.end(), [](const CRecordedCall &c) {
    return c.strCall == CTString("Particle_RenderSquare") && c.strText == CTString(texAfterBurnerHead.GetName());
  });
  ASSERT_NE(itHead, acDrawn.end());
  EXPECT_EQ(itHead->ulColor, 0xFFFFFF7Fu) << "white, at half its alpha";
  EXPECT_EQ(std::count_if(acDrawn.begin(), acDrawn.end(), [](const CRecordedCall &c) { return c.strCall == CTString("Particle_RenderSquare"); }),
            2 * 7 + 16) << "seven pairs of the trail, four of the head";
  // Once the power-up is over the player no longer draws it.
  ppl->m_tmValkorSpeed = (FLOAT)_pTimer->GetLerpedCurrentTick();
  iMark = ParticleMark();
  RenderParticlesSeenBy(ppl, penOther);
  EXPECT_EQ(Renderers(iMark), std::vector<std::string>{"shells 0"});
}

// Through its own eyes the player runs the viewer-local pass, which draws the waiting flame sprites.
TEST_F(PlayerHooksTest, OwnViewShowsViewerParticlesAndNoGlow) {
  CPlayer *ppl = Join();
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  ppl->m_tmInvulnerability = tmNow + 5;
  ppl->m_tmValkorSpeed = tmNow + 5;
  ppl->m_tmAppearStart = 0.5f;
  FlameSpriteBuffer[0] = FlameSprite{.fs_iColumn = 2, .fs_iRow = 1, .fs_vPosition = FLOAT3D(1, 2, 3), .fs_fSize = 0.5f,
                                     .fs_fAngle = 30, .fs_col = 0xFF804020};
  FlameSpriteCount = 1;
  const size_t iMark = ParticleMark();
  RenderParticlesSeenBy(ppl, ppl);
  // The appearing, from 0.5 s, shows nothing yet.
  EXPECT_EQ(Renderers(iMark), (std::vector<std::string>{"shells 0"}));
  EXPECT_EQ(FlameSpriteCount, 0);
  // What the pass drew, without the pass's own opening and closing and the shells' batch.
  std::vector<CRecordedCall> acFlames;
  for (size_t i = iMark; i < _pRecorder->rec_acParticles.size(); i++) {
    const CRecordedCall &c = _pRecorder->rec_acParticles[i];
    const bool bPass = c.strCall == CTString("Particle_PrepareSystem") || c.strCall == CTString("Particle_PrepareEntity") ||
                       c.strCall == CTString("Particle_EndSystem");
    if (strncmp(c.strCall.c_str(), "Particle_", 9) == 0 && !bPass && !OfShells(c)) acFlames.push_back(c);
  }
  ASSERT_EQ(acFlames.size(), 4u);
  EXPECT_EQ(acFlames[0].strCall, CTString("Particle_PrepareTexture"));
  EXPECT_EQ(acFlames[0].strText, CTString(texFlameThrower02.GetName()));
  EXPECT_EQ(acFlames[1].afArgs, (std::vector<FLOAT>{256, 256, 2, 1}));
  EXPECT_EQ(acFlames[2].afArgs, (std::vector<FLOAT>{1, 2, 3, 0.5f, 30, 1}));
  EXPECT_EQ(acFlames[2].ulColor, 0xFF804020u);
  EXPECT_EQ(acFlames[3].strCall, CTString("Particle_Flush"));
  // Seen by another, the player leaves the sprites for that view's own pass.
  FlameSpriteCount = 1;
  RenderParticlesSeenBy(ppl, Join(FLOAT3D(5, 0, 0), 1, FALSE, "Bo"));
  EXPECT_EQ(FlameSpriteCount, 1);
  FlameSpriteCount = 0;
}

TEST_F(PlayerHooksTest, AppearingParticlesWhileTheAppearingTimeIsSet) {
  CPlayer *ppl = Join();
  CEntity *penOther = Join(FLOAT3D(5, 0, 0), 1, FALSE, "Bo");
  Ticks(2, Act());  // past the weapons' default shot time of 0, which would draw a residue
  // The sparkles over the player's model: one per point at the pass's mip factor of 1.
  auto Sparkles = [&](size_t iFrom) {
    size_t ct = 0;
    BOOL bStars = FALSE;
    for (size_t i = iFrom; i < _pRecorder->rec_acParticles.size(); i++) {
      const CRecordedCall &c = _pRecorder->rec_acParticles[i];
      if (c.strCall == CTString("Particle_PrepareTexture")) bStars = c.strText == CTString(texItemStar07.GetName());
      if (bStars && c.strCall == CTString("Particle_RenderSquare")) ct++;
    }
    return ct;
  };
  // A body of a model nobody described: the corners of its box.
  ppl->GetModelObject()->SetData_t(CTFileName("Models\\Test\\Appearing.mdl"));
  std::vector<FLOAT3D> avPoints;
  ppl->GetModelVerticesAbsolute(avPoints, 0.05f, 1.0f);
  ASSERT_EQ(avPoints.size(), 8u);
  // A second into the appearing.
  ppl->m_tmAppearStart = (FLOAT)_pTimer->GetLerpedCurrentTick() - 1.0f;
  size_t iMark = ParticleMark();
  RenderParticlesSeenBy(ppl, penOther);
  EXPECT_EQ(Sparkles(iMark), avPoints.size());
  ppl->m_tmAppearStart = 0;
  iMark = ParticleMark();
  RenderParticlesSeenBy(ppl, penOther);
  EXPECT_EQ(Sparkles(iMark), 0u);
  EXPECT_EQ(Renderers(iMark), std::vector<std::string>{"shells 0"});
}

TEST_F(PlayerHooksTest, SniperResidueOnlyInTheTickOfTheShotOutsideCooperative) {
  struct ResidueCase {
    const char *strName;
    BOOL bCooperative;
    INDEX iShotTicksAgo;
    bool bResidue;
  };
  const ResidueCase acases[] = {
      {"deathmatch, this tick", FALSE, 0, true},
      {"deathmatch, the tick before", FALSE, 1, false},
      {"cooperative, this tick", TRUE, 0, false},
  };
  CPlayer *ppl = Join();
  CEntity *penOther = Join(FLOAT3D(5, 0, 0), 1, FALSE, "Bo");
  Ticks(4, Act());
  // Facing west (heading 90): the offset's forward -z turns to -x.
  ppl->SetPlacement(CPlacement3D(Pos(ppl), ANGLE3D(90, 0, 0)));
  CPlayerWeapons *ppw = Weapons(ppl);
  ppw->m_vSniperShotStart = FLOAT3D(1, 2, 3);
  ppw->m_vSniperShotEnd = FLOAT3D(40, 2, 3);
  for (const ResidueCase &c : acases) {
    SCOPED_TRACE(c.strName);
    Session(SP_COOPERATIVE, c.bCooperative);
    ppw->m_tmSniperShotTime = (FLOAT)(_pTimer->CurrentTick() - c.iShotTicksAgo * CTimer::TickQuantum);
    const size_t iMark = ParticleMark();
    RenderParticlesSeenBy(ppl, penOther);
    std::vector<std::string> astrExpected = {"shells 0"};
    if (c.bResidue) {
      FLOAT3D vOffset = ppl->GetRotationMatrix() * FLOAT3D(0, 0.1f, -0.4f);
      const FLOAT3D vStart = ppw->m_vSniperShotStart + vOffset;
      astrExpected.push_back("residue 46");
      EXPECT_NEAR(vOffset(1), -0.4f, 1e-5) << "turned by the player's heading";
      // Its whole line first, from the offset start to the end.
      const auto itLine = std::find_if(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iMark, _pRecorder->rec_acParticles.end(),
                                       [](const CRecordedCall &rc) { return rc.strCall == CTString("Particle_RenderLine"); });
      ASSERT_NE(itLine, _pRecorder->rec_acParticles.end());
      EXPECT_EQ(itLine->afArgs, (std::vector<FLOAT>{vStart(1), vStart(2), vStart(3), 40, 2, 3, 0.05f}));
    }
    EXPECT_EQ(Renderers(iMark), astrExpected);
  }
}
