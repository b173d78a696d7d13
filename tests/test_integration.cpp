// Where the engine's facilities meet: world set-up for classes already loaded, last positions of movers,
// waiting for a scheduled animation, and the host playing a level where things move and die.
#include "Harness.h"
#include <Engine/Render/LastPositions.h>
#include <cstdio>

namespace {

class Integration : public EngineTest {};

// Creating an entity of a class loads that class, and the blending table, entry 3 named "Add"
// among it, is what the class's world set-up fills in. The test then swaps the world and expects
// the same entry again.
TEST_F(Integration, EveryNewWorldIsSetUpByTheClassesAlreadyLoaded) {
  CEntityPointer pen = Create("Classes\\WorldBase.ecl");
  EXPECT_EQ(m_pwo->GetTables().wt_atbBlendings[3].tb_strName, "Add");
  // The handle is let go before the world is replaced, so the test holds no entity of the old one.
  pen = nullptr;
  NewWorld();  // the world base class stays loaded
  EXPECT_EQ(m_pwo->GetTables().wt_atbBlendings[3].tb_strName, "Add");
  // The recorder keeps counting across both worlds, so the total is one set-up for the first world
  // plus one for the second: 2. A count of 1 would mean the new world was skipped.
  INDEX ctWorldInits = 0;
  for (const CRecordedHook &h : _pRecorder->rec_ahHooks) ctWorldInits += h.strClass == "CWorldBase" && h.strHook == "WorldInit";
  EXPECT_EQ(ctWorldInits, 2);
}

TEST_F(Integration, MoversRecordTheirLastPositions) {
  CEntityPointer pen = Create("Classes\\TestPhysicsProbe.ecl");
  // The properties are set before Initialize, so the probe starts with them. Without acceleration
  // the desired speed applies at once: 20 m/s over a tick of 0.05 s is 1 m.
  pen->PropertyValue<INDEX>(pen->PropertyForName("Physics")) = EPF_MOVABLE | EPF_NOACCELERATION | EPF_ABSOLUTETRANSLATE;
  pen->PropertyValue<INDEX>(pen->PropertyForName("Collision")) = 0;
  pen->PropertyValue<FLOAT3D>(pen->PropertyForName("Desired")) = FLOAT3D(20, 0, 0);
  pen->Initialize();
  // The record is asked for before the world runs. Five ticks then pass through a record of three,
  // which keeps the newest at index 0: x = 5, 4, 3.
  CLastPositions *plp = pen->GetLastPositions(3);
  m_pwo->RunTicks(5);
  ASSERT_EQ(plp->GetCount(), 3);
  EXPECT_NEAR(plp->GetPosition(0)(1), 5.0f, 1e-4f);  // 1 m a tick
  EXPECT_NEAR(plp->GetPosition(2)(1), 3.0f, 1e-4f);
  EXPECT_EQ(pen->GetLastPositions(2), plp);  // one record, never shrunk
  EXPECT_EQ(plp->lp_ctMax, 3);
}

TEST_F(Integration, WaitingForAStartedAnimationLeavesTheCallersTimer) {
  CEntityPointer pen = Create("Classes\\TestAnimWaiter.ecl");
  pen->Initialize();
  EXPECT_EQ(_pRecorder->ConsoleText(), "anim started at tick 0\n");
  // Running five ticks beyond the 20th also shows that nothing further is written after the
  // timer's line.
  m_pwo->RunTicks(25);
  EXPECT_EQ(_pRecorder->ConsoleText(), "anim started at tick 0\ntimer at tick 20\n");
}

TEST_F(Integration, WaitingForAScheduledAnimationReturnsWhenItStarts) {
  CEntityPointer pen = Create("Classes\\TestAnimWaiter.ecl");
  // 0.25 s is 5 ticks of 0.05 s, so the console is empty straight after Initialize and six ticks
  // are enough to see the start.
  pen->PropertyValue<FLOAT>(pen->PropertyForName("Anim starts in")) = 0.25f;
  pen->Initialize();
  EXPECT_TRUE(_pRecorder->ConsoleText().IsEmpty());
  m_pwo->RunTicks(6);
  EXPECT_EQ(_pRecorder->ConsoleText(), "anim started at tick 5\n");
}

TEST_F(Integration, HostPlaysALevelWhereThingsFallAndDie) {
  // A data root of its own: the level and the stand-ins' class files (their library lies beside the host).
  std::filesystem::create_directories(m_pathWrite / "Classes");
  for (const char *strClass : {"TestPhysicsBrush.ecl", "TestPhysicsProbe.ecl"}) {
    std::filesystem::copy_file(std::filesystem::path(VL_TEST_DATA_DIR) / "Classes" / strClass, m_pathWrite / "Classes" / strClass);
  }
  FILE *pf = fopen((m_pathWrite / "Fall.lvl").c_str(), "w");
  ASSERT_NE(pf, nullptr);
  // The brush is a floor with its top at y = 0, and the probe starts 60 m above it with a health
  // of 5, so landing is meant to kill it.
  fputs("vorlund-level 1\n"
        "entity \"Classes\\TestPhysicsBrush.ecl\"\n"
        "  box (-50, -1, -50)-(50, 0, 50)\n"
        "end\n"
        "entity \"Classes\\TestPhysicsProbe.ecl\"\n"
        "  \"Name\" = \"Faller\"\n"
        "  \"Health\" = 5\n"
        "  at (0, 60, 0)\n"
        "end\n",
        pf);
  // Closing flushes the buffered text to disk before the host opens the level.
  fclose(pf);
  // The host's error output is joined to its normal output, so a failed check can print all that
  // it said.
  const std::string strCommand = std::string(VL_BIN_DIR "/vorlund run Fall.lvl --ticks 80 --data ") + m_pathWrite.string() + " 2>&1";
  FILE *pp = popen(strCommand.c_str(), "r");
  ASSERT_NE(pp, nullptr);
  std::string strOut;
  char buf[512];
  while (fgets(buf, sizeof(buf), pp)) strOut += buf;
  // The output is read to its end first, and pclose then gives the exit status: 0 means that the
  // host ended normally and reported success.
  EXPECT_EQ(pclose(pp), 0) << strOut;
  EXPECT_NE(strOut.find("damage direct"), std::string::npos) << strOut;
  EXPECT_NE(strOut.find(" died"), std::string::npos) << strOut;
  EXPECT_NE(strOut.find("summary: 80 ticks"), std::string::npos) << strOut;
}

}  // namespace
