// The teleport and the precise teleport, placed by level text on a floor, passed and triggered by Ava and
// by others; where they stand afterwards and the flash the test effect prints show what happened.
#include "PlayerHarness.h"
#include <Vorlund/Logic/PreciseTeleport.h>
#include <Vorlund/Logic/Teleport.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

class LogicTeleport : public PlayerTest {
protected:
  // Builds the level text of a marker. The heading is in degrees and comes first of the three
  // angles.
  static std::string Marker(const char *strName, const FLOAT3D &v, FLOAT fHeading = 0) {
    return std::string("entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"") + strName + "\"\n  at (" +
           std::to_string(v(1)) + ", " + std::to_string(v(2)) + ", " + std::to_string(v(3)) + ") (" +
           std::to_string(fHeading) + ", 0, 0)\nend\n";
  }
  // A teleport named "T" at (-5, 0, 0) sending to the marker "M" at (10, 0, 5), turned by 30 degrees.
  // Lines that set "Target" themselves replace the one to "M".
  static std::string TargetM(const std::string &strProperties) {
    // Searches for the name with its quotes. A line such as "Target" = none therefore suppresses
    // the default, and the teleport really has no target.
    return strProperties.find("\"Target\"") == std::string::npos ? "  \"Target\" = @\"M\"\n" : "";
  }
  // The teleport is turned by 45 degrees and its marker by 30, so a player's heading tells which
  // of the two she was placed at. Each line in strProperties must end with a newline, because
  // "end" is appended directly.
  static std::string Teleport(const std::string &strProperties) {
    return Floor() + Marker("M", FLOAT3D(10, 0, 5), 30) +
           "entity \"Classes\\Teleport.ecl\"\n  \"Name\" = \"T\"\n  at (-5, 0, 0) (45, 0, 0)\n" + TargetM(strProperties) +
           strProperties + "end\n";
  }
  // Runs one tick before the test sends anything; tests that count ticks from the start of the
  // game have to include it.
  void Play(const std::string &strBody) {
    Level(strBody);
    m_pwo->RunTicks(1);
  }
  // Lets one test run several cases. The recorder is cleared so that flashes of the previous case
  // are not counted, and the network's player slots are emptied because they outlive the world and
  // would still refer to its players.
  void FreshWorld() {
    _pRecorder->Clear();
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    NewWorld();
  }
  // Looks the entity up by name on each call, so it also finds the right one after a world has
  // been replaced or loaded.
  CTeleport *T() { return dynamic_cast<CTeleport *>(m_pwo->EntityWithName("T")); }
  CPreciseTeleport *P() { return dynamic_cast<CPreciseTeleport *>(m_pwo->EntityWithName("P")); }
  CPlayer *Ava(const FLOAT3D &v = FLOAT3D(0, 0, 0), INDEX iSlot = 0, const char *strClass = "Classes\\Player.ecl") {
    return Join(v, iSlot, TRUE, "Ava", strClass);
  }
  // Sends the pass event directly instead of walking the body into the box, so the body may stand
  // anywhere. The one tick run here counts towards the teleport's rest.
  void Pass(CEntity *pen) {
    EPass ePass;
    ePass.penOther = pen;
    T()->SendEvent(ePass);
    m_pwo->RunTicks(1);
  }
  static ETrigger By(CEntity *pen) {
    ETrigger e;
    e.penCaused = pen;
    return e;
  }
  std::vector<std::string> Effects() const {
    std::vector<std::string> astr;
    for (const CTString &str : _pRecorder->rec_astrConsole) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      if (std::string(str.c_str()).rfind("effect ", 0) == 0) astr.push_back(str.c_str());
    }
    return astr;
  }
  // A body walking ahead by itself, not a player.
  static std::string Probe() {
    return "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Probe\"\n  \"Desired\" = (0, 0, -8)\n  at (0, 0, 20)\nend\n";
  }
  static FLOAT Heading(CEntity *pen) { return pen->GetPlacement().pl_OrientationAngle(1); }
};

// ---- the teleport

TEST_F(LogicTeleport, BoxIsRaisedToItsWidthAndEveryBodyPassesIt) {
  // A height below the width is raised to it, as 1 becomes 2 at width 2; a greater or equal height
  // is kept. The model's stretch is then width, height, width.
  const struct {
    FLOAT fWidth, fHeight, fHeightKept;
  } aCases[] = {{2, 1, 2}, {2, 3, 3}, {4, 4, 4}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fHeight);
    FreshWorld();
    Play(Teleport("  \"Width\" = " + std::to_string(c.fWidth) + "\n  \"Height\" = " + std::to_string(c.fHeight) + "\n"));
    CTeleport *pen = T();
    EXPECT_FLOAT_EQ(pen->m_fHeight, c.fHeightKept);
    EXPECT_VEC_NEAR(pen->GetModelObject()->mo_Stretch, FLOAT3D(c.fWidth, c.fHeightKept, c.fWidth), 1e-5f);
    EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_TOUCHMODEL);
    EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
    EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\Teleport.mdl");
    EXPECT_STREQ(pen->GetDescription().c_str(), "->M");
    EXPECT_TRUE(pen->IsImportant());
  }
}

TEST_F(LogicTeleport, PassSendsOnlyWhatItShouldToTheTargetWithAFlash) {
  // With no property set, a class derived from the player is refused, so "Players only" is on by
  // default and asks for the player class itself. Switching it off admits the derived class.
  const struct {
    const char *strCase;
    const char *strProperties;
    const char *strClass;
    bool bMoved;
  } aCases[] = {
      {"player", "", "Classes\\Player.ecl", true},
      {"no target", "  \"Target\" = none\n", "Classes\\Player.ecl", false},
      {"inactive", "  \"Active\" = false\n", "Classes\\Player.ecl", false},
      {"derived from the player, players only", "", "Classes\\TestFiftyKiloPlayer.ecl", false},
      {"derived from the player, anyone", "  \"Players only\" = false\n", "Classes\\TestFiftyKiloPlayer.ecl", true},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Play(Teleport(c.strProperties));
    // She stands five units from the teleport, so the event alone accounts for a move.
    CPlayer *ppl = Ava(FLOAT3D(0, 0, 0), 0, c.strClass);
    Pass(ppl);
    if (c.bMoved) {
      EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(10, 0, 5), 0.01f);
      EXPECT_NEAR(Heading(ppl), 30.0f, 0.01f);
      // Twice the player's largest size (2 m tall), every way.
      EXPECT_EQ(Effects(), std::vector<std::string>{
                               "effect 17 at 10 0 5 colour ffffffff normal 0 1 0 stretch 4 4 4 direction 0 1 0\n"});
    } else {
      EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(0, 0, 0), 0.01f);
      EXPECT_TRUE(Effects().empty());
    }
  }
}

TEST_F(LogicTeleport, RestsATenthOfASecondAfterEachTeleport) {
  Play(Teleport(""));
  CPlayer *pplFirst = Ava(FLOAT3D(0, 0, 0), 0);
  CPlayer *pplSecond = Ava(FLOAT3D(3, 0, 0), 1);
  Pass(pplFirst);
  // Handled one tick after the first teleport, within the rest of two ticks, and so refused. The
  // pass after two more ticks is accepted.
  Pass(pplSecond);
  EXPECT_VEC_NEAR(Pos(pplSecond), FLOAT3D(3, 0, 0), 0.01f);
  m_pwo->RunTicks(2);
  Pass(pplSecond);
  EXPECT_VEC_NEAR(Pos(pplSecond), FLOAT3D(10, 0, 5), 0.01f);
  // Three passes leave two flashes: the refused one shows nothing.
  EXPECT_EQ(Effects().size(), 2u);
}

TEST_F(LogicTeleport, ForceStopHaltsAMovingPasserOnArrival) {
  for (const bool bForceStop : {false, true}) {
    SCOPED_TRACE(bForceStop);
    FreshWorld();
    Play(Teleport(std::string("  \"Players only\" = false\n") + (bForceStop ? "  \"Force stop\" = true\n" : "")) + Probe());
    CMovableEntity *pen = Mover("Probe");
    Pass(pen);
    // The tolerance leaves room for the walk after arrival: at 8 units a second, a tick of 0.05 s
    // carries the probe 0.4 units.
    EXPECT_VEC_NEAR(Pos(pen), FLOAT3D(10, 0, 5), 0.5f);
    // Checks both directions: the desired speed is zeroed with "Force stop" and survives without
    // it.
    EXPECT_EQ(pen->GetDesiredTranslation() == FLOAT3D(0, 0, 0), bForceStop);
  }
}

TEST_F(LogicTeleport, TriggerGathersTheLivingPlayersAtTheTeleport) {
  // A trigger gathers players at the teleport itself, so having no target must make no difference.
  for (const char *strProperties : {"", "  \"Target\" = none\n"}) {
    SCOPED_TRACE(strProperties);
    FreshWorld();
    Play(Teleport(strProperties));
    CPlayer *pplA = Ava(FLOAT3D(20, 0, 20), 0);
    CPlayer *pplB = Ava(FLOAT3D(-20, 0, 20), 1, "Classes\\TestFiftyKiloPlayer.ecl");
    CPlayer *pplDead = Ava(FLOAT3D(20, 0, -20), 2);
    // Only the alive flag is cleared. This player also causes the trigger, which shows that the
    // causer gets no special treatment.
    pplDead->SetFlags(pplDead->GetFlags() & ~ENF_ALIVE);
    T()->SendEvent(By(pplDead));
    m_pwo->RunTicks(1);
    // Both land within one unit of (-5, 0, 0) along x and z and take the teleport's own heading of
    // 45 degrees. The derived player is gathered too, although "Players only" is on.
    for (CPlayer *ppl : {pplA, pplB}) {
      const FLOAT3D v = Pos(ppl);
      EXPECT_GE(v(1), -5.0f);
      EXPECT_LE(v(1), -4.0f);
      EXPECT_NEAR(v(2), 0.0f, 0.01f);
      EXPECT_GE(v(3), 0.0f);
      EXPECT_LE(v(3), 1.0f);
      EXPECT_NEAR(Heading(ppl), 45.0f, 0.01f);
    }
    // Each player needs a spot of her own; two at the same point would overlap.
    EXPECT_FALSE(Pos(pplA) == Pos(pplB));
    EXPECT_VEC_NEAR(Pos(pplDead), FLOAT3D(20, 0, -20), 0.01f);
    EXPECT_TRUE(Effects().empty());
  }
}

TEST_F(LogicTeleport, InactiveTeleportGathersNobodyUntilActivated) {
  Play(Teleport("  \"Active\" = false\n"));
  CPlayer *ppl = Ava(FLOAT3D(20, 0, 20));
  T()->SendEvent(ETrigger());
  m_pwo->RunTicks(1);
  EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(20, 0, 20), 0.01f);
  // Both events are sent before the next tick, and the activation has to come first so that the
  // trigger finds the teleport active.
  T()->SendEvent(EActivate());
  T()->SendEvent(ETrigger());
  m_pwo->RunTicks(1);
  EXPECT_NEAR(Pos(ppl)(2), 0.0f, 0.01f);
  EXPECT_LE(Pos(ppl)(1), -4.0f);
}

TEST_F(LogicTeleport, SavedWhileRestingLoadsAndRestsOn) {
  Play(Teleport("  \"Players only\" = false\n") + Probe());
  Pass(Mover("Probe"));
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  FreshWorld();
  m_pwo->Load_t(strm);
  // Saving again right after the load must give the same bytes. Ava joins only afterwards, since
  // she would change them.
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  CPlayer *ppl = Ava(FLOAT3D(3, 0, 0), 1);
  Pass(ppl);
  // Still resting.
  EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(3, 0, 0), 0.01f);
  m_pwo->RunTicks(2);
  Pass(ppl);
  EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(10, 0, 5), 0.01f);
}

// ---- the precise teleport

class LogicPreciseTeleport : public LogicTeleport {
protected:
  // "P" at the origin facing ahead, its target "M" 100 units east turned by 90 degrees.
  static std::string Precise(const std::string &strProperties) {
    // Without an "at" line the teleport stands at the origin, so a player's offset from it equals
    // her position.
    return Floor() + Marker("M", FLOAT3D(100, 0, 0), 90) +
           "entity \"Classes\\PreciseTeleport.ecl\"\n  \"Name\" = \"P\"\n" + TargetM(strProperties) + strProperties + "end\n";
  }
  void Trigger(CEntity *penCaused, INDEX ctTicks = 1) {
    P()->SendEvent(By(penCaused));
    m_pwo->RunTicks(ctTicks);
  }
};

TEST_F(LogicPreciseTeleport, CauserKeepsWhereItStoodRelativeToTheTarget) {
  Play(Precise(""));
  // Past the first check time, counted from the start of the game.
  m_pwo->RunTicks(4);
  CPlayer *ppl = Ava(FLOAT3D(0, 0, -2));
  Trigger(ppl);
  // Two units in front of the target, turned as it is turned.
  CEntity *penTarget = m_pwo->EntityWithName("M");
  // Her offset from "P" is carried over to the marker's placement. The 90 degree turn moves the
  // two units from z to x, so she ends two units from x = 100.
  FLOAT3D vAhead(0, 0, -2);
  CPlacement3D plAhead(vAhead, ANGLE3D(0, 0, 0));
  plAhead.RelativeToAbsolute(penTarget->GetPlacement());
  // She stands on the floor; a tick of falling onto it is all that moved her since.
  EXPECT_VEC_NEAR(Pos(ppl), plAhead.pl_PositionVector, 0.1f);
  EXPECT_NEAR(Pos(ppl)(1), plAhead.pl_PositionVector(1), 0.01f);
  EXPECT_NEAR(Pos(ppl)(3), 0.0f, 0.01f);
  EXPECT_NEAR(std::fabs(Pos(ppl)(1) - 100.0f), 2.0f, 0.01f);
  EXPECT_NEAR(Heading(ppl), 90.0f, 0.01f);
  EXPECT_TRUE(Effects().empty());
  // The time stored is that of the tick that handled the trigger: one tick from Play and four
  // more, 0.25 s.
  EXPECT_FLOAT_EQ(P()->m_tmLastTeleport, (FLOAT)(5 * CTimer::TickQuantum));
}

TEST_F(LogicPreciseTeleport, CheckTimeLetsOneTeleportThroughAtATime) {
  const struct {
    const char *strCheckTime;
    FLOAT fKept;
    INDEX ctApartTicks;
    INDEX ctMoves;
  } aCases[] = {
      {"0.1", 0.1f, 1, 1}, {"0.1", 0.1f, 3, 2}, {"0", 0.05f, 1, 1}, {"-1", 0.05f, 2, 2},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strCheckTime) + " " + std::to_string(c.ctApartTicks));
    FreshWorld();
    // Back and forth: the target is its own precise teleport's target, so a second move goes on from there.
    Play(Precise("  \"Check time\" = " + std::string(c.strCheckTime) + "\n"));
    EXPECT_FLOAT_EQ(P()->m_fCheckTime, c.fKept);
    // The last teleport time starts at 0, so a trigger too early in the game would be refused like
    // a repeated one.
    m_pwo->RunTicks(4);
    CPlayer *ppl = Ava(FLOAT3D(0, 0, -2));
    Trigger(ppl, c.ctApartTicks);
    const FLOAT fFirst = Pos(ppl)(1);
    Trigger(ppl);
    // Each move carries her a hundred units further east.
    const INDEX ctMoves = fFirst < 1.0f ? 0 : (std::fabs(Pos(ppl)(1) - fFirst) < 1.0f ? 1 : 2);
    // The limit of one unit matters for the second move. Her first leaves her about 100 units
    // along x from "P"; the turn then puts that offset into z, and her x changes by only about
    // two.
    EXPECT_EQ(ctMoves, c.ctMoves);
  }
}

TEST_F(LogicPreciseTeleport, MovesNothingWithoutTargetCauserOrPlayer) {
  const struct {
    const char *strCase;
    const char *strProperties;
    const char *strClass;
    bool bCauser;
  } aCases[] = {
      {"no target", "  \"Target\" = none\n", "Classes\\Player.ecl", true},
      {"no causer", "", "Classes\\Player.ecl", false},
      {"not the player, players only", "  \"Players only\" = true\n", "Classes\\TestFiftyKiloPlayer.ecl", true},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Play(Precise(c.strProperties));
    m_pwo->RunTicks(4);
    CPlayer *ppl = Ava(FLOAT3D(0, 0, -2), 0, c.strClass);
    Trigger(c.bCauser ? ppl : nullptr);
    EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(0, 0, -2), 0.01f);
    // A refused trigger leaves the time at 0, so it does not hold up the next one.
    EXPECT_FLOAT_EQ(P()->m_tmLastTeleport, 0.0f);
  }
}

TEST_F(LogicPreciseTeleport, SavesItsLastTeleportAndLoadsIt) {
  Play(Precise("") + Probe());
  m_pwo->RunTicks(4);
  Trigger(Mover("Probe"));
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  // Copied before FreshWorld, which drops the entity it is read from.
  const FLOAT tmLast = P()->m_tmLastTeleport;
  FreshWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  EXPECT_FLOAT_EQ(P()->m_tmLastTeleport, tmLast);
  CTFileName fnmClass;
  CTString strProperty;
  EXPECT_TRUE(P()->DropsMarker(fnmClass, strProperty));
  EXPECT_EQ(fnmClass, "Classes\\Marker.ecl");
  EXPECT_STREQ(strProperty.c_str(), "Target");
}

}  // namespace
