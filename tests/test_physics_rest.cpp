// A mover at rest skips its sweep. The same world moved in full must come out the same: every mover's
// state to the bit after every tick, the saves byte for byte, and what the recorders saw.
#include "PhysicsHarness.h"
#include <Engine/Physics/PhysicsWorld.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace {

// The environment base's physics: a mover that does not fall.
constexpr ULONG ulStanding = EPF_ONBLOCK_CLIMBORSLIDE | EPF_PUSHABLE | EPF_MOVABLE;
static_assert(ulStanding == 0x40000204);
// A walker that is not told it is one by name, as the enemies and players are.
constexpr ULONG ulWalking = EPF_WALKER;

std::string Probe(const char *strName, const char *strAt, const std::string &strExtra = "", ULONG ulPhysics = ulStanding,
                  bool bAlive = false) {
  char strPhysics[16];
  snprintf(strPhysics, sizeof(strPhysics), "0x%08X", (unsigned)ulPhysics);
  return std::string("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"") + strName + "\"\n  \"Physics\" = " +
         strPhysics + "\n  \"Alive\" = " + (bAlive ? "true" : "false") + "\n" + strExtra + "  at " + strAt +
         "\nend\n";
}

// A pool of a dense content, a field along +x, a sector that turns gravity along +x, and movers at rest,
// coming to rest, turning, pushed, swimming, breathing and without a shape among them. Living walkers
// stand on a floor, on a lift, on a trapdoor and under water; one starts to walk, one is pushed, and one
// has a brush slid in flush under its feet.
const std::string &RestLevel() {
  static const std::string str =
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Pool\"\n  box (20, -11, -5)-(30, -10, 5)\n"
      "  sector (20, -10, -5)-(30, 0, 5) content 1\nend\n"
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Field\"\n  box (40, -11, -5)-(60, -10, 5)\n"
      "  sector (40, -10, -5)-(60, 10, 5) force 3\nend\n"
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Sideways\"\n  box (70, -11, -5)-(80, -10, 5)\n"
      "  sector (70, -10, -5)-(80, 10, 5) force 1\nend\n" +
      Probe("Still", "(0, 0, 0)") +
      // Its box's centre and back again is not where it stands: the full move creeps it to the bit.
      Probe("Rounding", "(0.1, 0.3, 0.7)") +
      Probe("Stopping", "(4, 0, 0)", "  \"Desired\" = (0, 0, -3)\n") +
      // Turned, a wish of zero in its own frame can come out a negative zero.
      Probe("TurnedStopping", "(8, 0, 0) (135, 0, 0)", "  \"Desired\" = (1, 0, -3)\n") +
      Probe("Spinner", "(12, 0, 0)", "  \"Rotation\" = (90, 0, 0)\n") +
      Probe("Swimmer", "(25, -6, 0)") +
      Probe("Breather", "(22, -6, 0)", "", ulStanding | EPF_HASLUNGS, true) +
      Probe("Floater", "(45, 0, 0)") +
      Probe("Sidelong", "(75, 0, 0)") +
      Probe("Target", "(0, 0, 50)") +
      Probe("Runner", "(0, 0, 56)", "  \"Desired\" = (0, 0, -4)\n", EPF_ONBLOCK_PUSH | EPF_MOVABLE) +
      Probe("Shapeless", "(0.1, 0.3, 0.7)", "  \"Render\" = " + std::to_string((int)RT_VOID) + "\n") +
      Probe("NegativeZero", "(16, 0, 0)") +
      // Its wish in the world's axes, so a negative zero stays one.
      Probe("SignedWish", "(20, 0, 20)", "", ulStanding | EPF_ABSOLUTETRANSLATE) +
      Probe("Halted", "(24, 0, 20)", "  \"Desired\" = (0, 0, -3)\n") +
      // Lungs but not living: it still keeps its breath.
      Probe("Lungs", "(28, 0, 20)", "", ulStanding | EPF_HASLUNGS) +
      // Dropped in place by a launcher it does not touch: the first move forgets the launcher.
      Probe("Dropped", "(32, 0, 20)", "  \"Launch mode\" = 1\n  \"Launcher\" = @\"Still\"\n") +
      "entity \"Classes\\EnvironmentBase.ecl\"\n  at (-8, 0, 0)\nend\n" +
      // Made before the ground, so that flush with it, it is the one stood on.
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Shim\"\n  box (-1, -1, -1)-(1, 0, 1)\n  at (200, 0, 200)\nend\n" +
      // In the ground, flush with it, colliding with nothing until it does: then it is the one stood on.
      Probe("Ghost", "(20, -2, 90)", "  \"Collision\" = 0\n", 0) +
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Ground\"\n  box (-10, -1, 64)-(38, 0, 100)\nend\n"
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Trapdoor\"\n  box (40, -1, 66)-(44, 0, 70)\nend\n"
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Lift\"\n  \"Physics\" = " + std::to_string((int)EPF_MOVABLE) +
      "\n  box (48, -1, 66)-(54, 0, 72)\nend\n" +
      Probe("Standing", "(0, 0, 70)", "", ulWalking, true) +
      Probe("Breathing", "(4, 0, 70) (30, 0, 0)", "", ulWalking | EPF_HASLUNGS, true) +
      Probe("Starter", "(8, 0, 70)", "", ulWalking | EPF_HASLUNGS, true) +
      Probe("Pushed", "(12, 0, 70)", "", ulWalking, true) +
      Probe("Pusher", "(12, 0, 76)", "", EPF_ONBLOCK_PUSH | EPF_MOVABLE) +
      Probe("Shimmed", "(30, 0, 80)", "", ulWalking, true) +
      // A walker with something that does not collide in its sweep, until it does.
      Probe("Haunted", "(20, 0, 90)", "", ulWalking, true) +

      Probe("Trapped", "(42, 0, 68)", "", ulWalking, true) +
      Probe("Rider", "(51, 0, 69)", "", ulWalking | EPF_HASLUNGS, true) +
      // Dense enough to stand on the bottom of the pool.
      Probe("Diver", "(28, -10, 3)", "  \"Density\" = 5000\n", ulWalking | EPF_HASLUNGS, true);
  return str;
}

std::string Bits(FLOAT f) {
  char str[32];
  snprintf(str, sizeof(str), " %a%s", f, std::signbit(f) ? "-" : "+");
  return str;
}
std::string Bits(const FLOAT3D &v) { return Bits(v(1)) + Bits(v(2)) + Bits(v(3)); }

// Every mover's state, as exactly as it is held.
std::string MoverStates(CWorld &wo) {
  std::string str;
  wo.ForEachEntity([&](CEntity *pen) {
    CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(pen);
    if (pmen == nullptr) return;
    const CPlacement3D &pl = pen->GetPlacement();
    str += std::to_string(pen->en_ulID) + " at" + Bits(pl.pl_PositionVector) + Bits(pl.pl_OrientationAngle) + " v" +
           Bits(pmen->en_vCurrentTranslationAbsolute) + " planned" + Bits(pmen->en_vPlannedVelocity) + " turn" +
           Bits(pmen->en_aCurrentRotationAbsolute) + " g" + Bits(pmen->en_vGravityDir) + Bits(pmen->en_fGravityA) +
           Bits(pmen->en_fGravityV) + " imm" + Bits(pmen->en_fImmersionFactor) + " up " +
           std::to_string(pmen->en_iUpContent) + " dn " + std::to_string(pmen->en_iDnContent) + " ref " +
           std::to_string(pmen->GetReference() != nullptr ? (int)pmen->GetReference()->en_ulID : -1) + " flags " +
           std::to_string(pmen->en_ulPhysicsFlags) + " health" + Bits(pmen->en_fHealth) + " sectors " +
           std::to_string(pen->en_apbscSectors.size()) + "\n";
  });
  return str;
}

struct RestRun {
  std::vector<std::string> astrTicks;
  std::vector<std::vector<UBYTE>> aaubSaves;
  std::vector<std::string> astrEvents;
  std::vector<std::string> astrDamage;
  INDEX ctResting = 0;
};

class RestingMovers : public PhysicsTest {
protected:
  static constexpr INDEX ctTicks = 180;

  RestRun Play(BOOL bShortcut) {
    NewWorld();
    _pRecorder->Clear();
    auto &act = m_pwo->GetTables().wt_actContents;
    act[0].ct_ulFlags = CTF_BREATHABLE;
    act[1].ct_fDensity = 1000;
    act[1].ct_fDrowningDamageAmount = 10;
    act[1].ct_tmDrowningDamageFrequency = 1.0f;
    // A current against what one wants: a wish of zero comes out a negative zero in it.
    act[1].ct_fSpeedMultiplier = -0.5f;
    Level(RestLevel());
    Mover("Breather")->en_tmMaxHoldBreath = 1.0;
    CPhysicsWorld &pw = PhysicsOf(m_pwo.get());
    pw.pw_bRestShortcut = bShortcut;
    pw.pw_ctRestingMoves = 0;
    Mover("NegativeZero")->en_vCurrentTranslationAbsolute = FLOAT3D(-0.0f, 0.0f, -0.0f);
    // Negative zeros in its own frame stay negative in the world's.
    Mover("SignedWish")->SetDesiredTranslation(FLOAT3D(-0.0f, -0.0f, -0.0f));
    RestRun run;
    for (INDEX iTick = 0; iTick < ctTicks; iTick++) {
      // Brought to a stop: what comes to rest from a move.
      if (iTick == 10) {
        Mover("Stopping")->SetDesiredTranslation(FLOAT3D(0, 0, 0));
        Mover("TurnedStopping")->SetDesiredTranslation(FLOAT3D(0, 0, 0));
        Mover("Spinner")->SetDesiredRotation(ANGLE3D(0, 0, 0));
        // Stopped at once, its planned velocity left from the move before.
        Mover("Halted")->ForceFullStop();
      }
      // A flag of one tick, which the move clears.
      if (iTick == 5) Mover("Still")->en_ulPhysicsFlags |= EPF_NOIMPACTTHISTICK;
      // The runner stops where it pushed the target to.
      if (iTick == 70) Mover("Runner")->SetDesiredTranslation(FLOAT3D(0, 0, 0));
      // Walkers that stood for a while: one walks off and stops, one is pushed, one is lifted away, one
      // gets a new ground flush with its old one, and one loses its ground.
      if (iTick == 30) Mover("Starter")->SetDesiredTranslation(FLOAT3D(0, 0, -2));
      if (iTick == 60) Mover("Starter")->SetDesiredTranslation(FLOAT3D(0, 0, 0));
      if (iTick == 40) Mover("Pusher")->SetDesiredTranslation(FLOAT3D(0, 0, -3));
      if (iTick == 80) Mover("Pusher")->SetDesiredTranslation(FLOAT3D(0, 0, 0));
      if (iTick == 50) Mover("Lift")->SetDesiredTranslation(FLOAT3D(1, 0.5f, 0));
      if (iTick == 90) Mover("Lift")->SetDesiredTranslation(FLOAT3D(0, 0, 0));
      if (iTick == 100) Named("Shim")->SetPlacement(CPlacement3D(FLOAT3D(30, 0, 80), ANGLE3D(0, 0, 0)));
      if (iTick == 120) Named("Trapdoor")->SetCollisionFlags(0);
      if (iTick == 110) Named("Ghost")->SetCollisionFlags(ECF_MODEL);
      m_pwo->RunTick();
      run.astrTicks.push_back(MoverStates(*m_pwo));
      if (iTick % 60 == 59) run.aaubSaves.push_back(Save().mstrm_aubData);
    }
    for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) {
      run.astrEvents.push_back(std::to_string(ev.iTick) + " " + std::to_string(ev.slSender) + " -> " +
                               std::to_string(ev.slReceiver) + " " + std::to_string(ev.slCode) + " " +
                               std::to_string(ev.iValue));
    }
    for (const CRecordedDamage &d : _pRecorder->rec_adDamage) {
      run.astrDamage.push_back(std::to_string(d.iTick) + " " + std::to_string(d.slInflictor) + " -> " +
                               std::to_string(d.slTarget) + " " + std::to_string(d.dmtType) + Bits(d.fAmount));
    }
    run.ctResting = pw.pw_ctRestingMoves;
    return run;
  }
};

TEST_F(RestingMovers, ComeOutAsTheFullMoveLeavesThem) {
  const RestRun runFull = Play(FALSE);
  const RestRun runShort = Play(TRUE);
  EXPECT_EQ(runFull.ctResting, 0);
  // Most movers rest for most of the run.
  EXPECT_GT(runShort.ctResting, ctTicks * 5);
  // And so do the walkers while they stand, living, lungs and all (without them it is about 13 a tick).
  EXPECT_GT(runShort.ctResting, ctTicks * 15);
  ASSERT_EQ(runShort.astrTicks.size(), runFull.astrTicks.size());
  for (size_t i = 0; i < runFull.astrTicks.size(); i++) {
    ASSERT_EQ(runShort.astrTicks[i], runFull.astrTicks[i]) << "tick " << i + 1;
  }
  ASSERT_EQ(runShort.aaubSaves.size(), runFull.aaubSaves.size());
  for (size_t i = 0; i < runFull.aaubSaves.size(); i++) EXPECT_TRUE(runShort.aaubSaves[i] == runFull.aaubSaves[i]) << "save " << i;
  EXPECT_EQ(runShort.astrEvents, runFull.astrEvents);
  EXPECT_EQ(runShort.astrDamage, runFull.astrDamage);
}

// The world is one where each case does what it is there for, so the comparison above covers it.
TEST_F(RestingMovers, CoverWhatTheyAreThereFor) {
  Play(TRUE);
  auto V = [&](const char *str) { return Mover(str)->en_vCurrentTranslationAbsolute; };
  // Came to rest, and rest.
  EXPECT_TRUE(V("Stopping") == FLOAT3D(0, 0, 0));
  EXPECT_TRUE(V("TurnedStopping") == FLOAT3D(0, 0, 0));
  EXPECT_TRUE(Mover("Spinner")->en_aCurrentRotationAbsolute == ANGLE3D(0, 0, 0));
  // The field drives its mover (against its steering to a stop); the pool holds its swimmers.
  EXPECT_GT(V("Floater")(1), 0.0f);
  EXPECT_GT(Pos(Named("Floater"))(1), 47.0f);
  EXPECT_GT(Mover("Swimmer")->en_fImmersionFactor, 0.0f);
  EXPECT_GT(Prop<FLOAT>(Named("Breather"), "Damage taken"), 0.0f);
  // The runner pushed the target and touched it.
  EXPECT_LT(Pos(Named("Target"))(3), 50.0f);
  EXPECT_GT(Prop<INDEX>(Named("Target"), "Touches"), 0);
  EXPECT_TRUE(Mover("Halted")->en_vPlannedVelocity == FLOAT3D(0, 0, 0));
  EXPECT_GE(Mover("Lungs")->en_tmLastBreathed, 0.0);
  EXPECT_EQ(Mover("Dropped")->en_penLauncher.ep_pen, nullptr);
  // A zero wish can leave a negative zero behind.
  EXPECT_TRUE(std::signbit(V("SignedWish")(1)));
  EXPECT_TRUE(std::signbit(V("Swimmer")(3)));
  // Rounding moved it off where it was placed; without a shape nothing does.
  EXPECT_NE(Pos(Named("Rounding"))(2), 0.3f);
  EXPECT_EQ(Pos(Named("Shapeless"))(2), 0.3f);
  // The walkers stood where they were put, and what happened to them did.
  EXPECT_EQ(Mover("Standing")->GetReference(), Named("Ground"));
  EXPECT_EQ(Pos(Named("Standing")), FLOAT3D(0, 0, 70));
  EXPECT_LT(Pos(Named("Starter"))(3), 68.0f);
  EXPECT_LT(Pos(Named("Pushed"))(3), 69.0f);
  EXPECT_GT(Pos(Named("Rider"))(1), 52.0f);
  EXPECT_GT(Pos(Named("Rider"))(2), 0.9f);
  EXPECT_EQ(Mover("Rider")->GetReference(), Named("Lift"));
  EXPECT_EQ(Mover("Shimmed")->GetReference(), Named("Shim"));
  EXPECT_LT(Pos(Named("Trapped"))(2), -1.0f);
  EXPECT_GT(Mover("Diver")->en_fImmersionFactor, 0.0f);
  EXPECT_NE(Mover("Diver")->GetReference(), nullptr);
  EXPECT_GT(Prop<FLOAT>(Named("Diver"), "Damage taken"), 0.0f);
}

}  // namespace

namespace {

// Grunts standing on a floor, each at rest until one thing happens to it: a body pushes it, damage knocks
// it, the lift it stands on starts, the trapdoor under it is destroyed, it is told to walk, or the world is
// saved and loaded while it rests.
const std::string &EnemyLevel() {
  static const std::string str =
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Ground\"\n  box (-40, -1, -40)-(40, 0, 40)\nend\n"
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Trapdoor\"\n  box (20, 0, -2)-(24, 0.5, 2)\nend\n"
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Lift\"\n  \"Physics\" = " + std::to_string((int)EPF_MOVABLE) +
      "\n  box (-24, 0, -2)-(-20, 0.5, 2)\nend\n"
      "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Pushed\"\n  at (0, 0, 0)\nend\n"
      "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Knocked\"\n  at (8, 0, 0)\nend\n"
      "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Lifted\"\n  at (-22, 0.5, 0)\nend\n"
      "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Dropped\"\n  at (22, 0.5, 0)\nend\n"
      "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Told\"\n  at (0, 0, 16)\nend\n"
      "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Kept\"\n  at (0, 0, -16)\nend\n"
      // Pads of their own sector, whose force and content change under the grunt on each.
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"ForcePad\"\n  box (50, -1, -5)-(60, 0, 5)\n"
      "  sector (50, 0, -5)-(60, 10, 5)\nend\n"
      "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"ContentPad\"\n  box (70, -1, -5)-(80, 0, 5)\n"
      "  sector (70, 0, -5)-(80, 10, 5)\nend\n"
      "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Pulled\"\n  at (55, 0, 0)\nend\n"
      "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Soaked\"\n  at (75, 0, 0)\nend\n"
      "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Pusher\"\n  \"Physics\" = " +
      std::to_string((int)(EPF_ONBLOCK_PUSH | EPF_MOVABLE)) + "\n  at (0, 0, 2.5)\nend\n";
  return str;
}

struct EnemyRun {
  std::vector<std::string> astrTicks;
  std::vector<std::vector<UBYTE>> aaubSaves;
  std::vector<std::string> astrDamage;
  // Per enemy, whether it rested before what happens to it, and moved after.
  std::map<std::string, bool> mapRested, mapMoved;
};

class RestingEnemies : public PhysicsTest {
protected:
  static constexpr INDEX ctTicks = 120;
  static constexpr INDEX iEventTick = 40;
  static constexpr const char *astrEnemies[] = {"Pushed", "Knocked", "Lifted", "Dropped", "Told", "Pulled", "Soaked", "Kept"};

  static BOOL Resting(CEntity *pen) {
    const CPhysicsLink *ppl = pen->en_pplLink;
    return ppl != nullptr && ppl->pl_prmRest != nullptr && ppl->pl_prmRest->rm_bResting;
  }

  EnemyRun Play(BOOL bRest) {
    NewWorld();
    _pRecorder->Clear();
    m_pwo->GetTables().wt_actContents[1].ct_fDensity = 1000;
    Level(EnemyLevel());
    EnemyRun run;
    std::map<std::string, FLOAT3D> mapAt;
    for (INDEX iTick = 1; iTick <= ctTicks; iTick++) {
      PhysicsOf(m_pwo.get()).pw_bRestShortcut = bRest;
      if (iTick == iEventTick) {
        for (const char *str : astrEnemies) {
          run.mapRested[str] = Resting(Named(str));
          mapAt[str] = Pos(Named(str));
        }
        Mover("Pusher")->SetDesiredTranslation(FLOAT3D(0, 0, -3));
        Named("Knocked")->InflictDirectDamage(Named("Knocked"), Named("Ground"), DMT_IMPACT, 1.0f, Pos(Named("Knocked")),
                                              FLOAT3D(1, 0, 0));
        Mover("Knocked")->GiveImpulseTranslationAbsolute(FLOAT3D(4, 0, 0));
        Mover("Lift")->SetDesiredTranslation(FLOAT3D(0, 1, 0));
        Named("Trapdoor")->Destroy();
        Mover("Told")->SetDesiredTranslation(FLOAT3D(0, 0, -2));
        // A field along +x, and a dense content: neither changes anything in the grids.
        Named("ForcePad")->en_pbrBrush->br_absc[0].SetForceType(3);
        Named("ContentPad")->en_pbrBrush->br_absc[0].bsc_iContentType = 1;
      }
      if (iTick == iEventTick + 20) {
        Mover("Pusher")->SetDesiredTranslation(FLOAT3D(0, 0, 0));
        Mover("Lift")->SetDesiredTranslation(FLOAT3D(0, 0, 0));
        Mover("Told")->SetDesiredTranslation(FLOAT3D(0, 0, 0));
      }
      // Saved and loaded while it rests: the loaded world moves on as the saved one would.
      if (iTick == iEventTick + 50) {
        CTMemoryStream strm = Save();
        NewWorld();
        m_pwo->Load_t(strm);
      }
      m_pwo->RunTick();
      run.astrTicks.push_back(MoverStates(*m_pwo));
      if (iTick % 10 == 0) run.aaubSaves.push_back(Save().mstrm_aubData);
      if (iTick == iEventTick + 10) {
        for (const char *str : astrEnemies) {
          run.mapMoved[str] = !(Pos(Named(str)) == mapAt[str]) || Mover(str)->en_fImmersionFactor > 0;
        }
      }
    }
    for (const CRecordedDamage &d : _pRecorder->rec_adDamage) {
      run.astrDamage.push_back(std::to_string(d.iTick) + " " + std::to_string(d.slInflictor) + " -> " +
                               std::to_string(d.slTarget) + " " + std::to_string(d.dmtType) + Bits(d.fAmount));
    }
    return run;
  }
};

TEST_F(RestingEnemies, WakeInTheTickTheyWouldHaveMoved) {
  const EnemyRun runFull = Play(FALSE);
  const EnemyRun runRest = Play(TRUE);
  for (const char *str : astrEnemies) {
    EXPECT_FALSE(runFull.mapRested.at(str)) << str;
    EXPECT_TRUE(runRest.mapRested.at(str)) << str << " was not at rest";
    // Each was woken by what happened to it (the one kept at rest, by nothing).
    EXPECT_EQ(runRest.mapMoved.at(str), std::string(str) != "Kept") << str;
  }
  ASSERT_EQ(runRest.astrTicks.size(), runFull.astrTicks.size());
  for (size_t i = 0; i < runFull.astrTicks.size(); i++) ASSERT_EQ(runRest.astrTicks[i], runFull.astrTicks[i]) << "tick " << i + 1;
  ASSERT_EQ(runRest.aaubSaves.size(), runFull.aaubSaves.size());
  for (size_t i = 0; i < runFull.aaubSaves.size(); i++) EXPECT_TRUE(runRest.aaubSaves[i] == runFull.aaubSaves[i]) << "save " << i;
  EXPECT_EQ(runRest.astrDamage, runFull.astrDamage);
  // The loaded world's grunts came to rest again.
  EXPECT_TRUE(Resting(Named("Kept")));
}

}  // namespace

// A tick starts from where every entity stands: its last placement, which drawing blends from, becomes
// its placement however that was set since, while only those set are looked at.
class LastPlacements : public PhysicsTest {
protected:
  static bool Kept(const CEntity *pen) {
    return std::memcmp(&pen->en_plLastPlacement, &pen->GetPlacement(), sizeof(CPlacement3D)) == 0;
  }
};

TEST_F(LastPlacements, FollowEveryWayOfPlacing) {
  struct Case {
    const char *strWay;
    std::function<CEntity *(CWorld &, CEntity *)> fnPlace;  // places the fixture's probe or makes one
  };
  const CPlacement3D plThere(FLOAT3D(3, 0, 4), ANGLE3D(30, 0, 0));
  const std::vector<Case> acCases = {
      {"set", [&](CWorld &, CEntity *pen) { pen->SetPlacement(plThere); return pen; }},
      {"teleported", [&](CWorld &, CEntity *pen) { pen->Teleport(plThere, FALSE); return pen; }},
      {"copied", [&](CWorld &wo, CEntity *pen) { return wo.CopyEntityInWorld(*pen, plThere); }},
      {"assigned", [&](CWorld &wo, CEntity *pen) {
         CEntity *penOther = wo.CopyEntityInWorld(*pen, pen->GetPlacement());
         wo.RunTick();
         pen->SetPlacement(plThere);
         *penOther = *pen;
         return penOther;
       }},
      // Placed, and then many before it go: the world closes up the holes, and its slot changes.
      {"renumbered", [&](CWorld &wo, CEntity *pen) {
         std::vector<CEntity *> apen;
         for (INDEX i = 0; i < 40; i++) apen.push_back(wo.CopyEntityInWorld(*pen, pen->GetPlacement()));
         CEntity *penLast = wo.CopyEntityInWorld(*pen, pen->GetPlacement());
         wo.RunTick();
         const INDEX iSlot = penLast->en_iWorldSlot;
         penLast->SetPlacement(plThere);
         for (CEntity *penGone : apen) {
           penGone->SetPlacement(plThere);
           penGone->Destroy();
         }
         EXPECT_LT(penLast->en_iWorldSlot, iSlot);
         return penLast;
       }},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWay);
    NewWorld();
    Level(Floor() + "entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"Probe\"\n  \"Physics\" = 0\n  at (0, 0, 0)\nend\n");
    m_pwo->RunTicks(2);
    CEntity *pen = c.fnPlace(*m_pwo, Named("Probe"));
    m_pwo->RunTick();
    EXPECT_TRUE(Kept(pen));
    m_pwo->ForEachEntity([&](CEntity *penAny) { EXPECT_TRUE(Kept(penAny)) << penAny->en_ulID; });
  }
}
