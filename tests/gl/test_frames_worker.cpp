// Frames written while the next tick runs: the run prints what it prints without frames, and a frame
// that cannot be written stops the run at the frame's tick, its lines cut where the frame was taken,
// with or without --json, at the last tick as at any other.
#include "../HostHarness.h"
#include "FrameCompare.h"
#include <algorithm>

namespace {

using namespace host_test;

const std::vector<std::string> _astrRoad = {"run", "Levels\\Road.lvl", "--player", "Ava", "--input", "Levels\\Road.input"};

class FramesOnAWorker : public Host {
protected:
  fs::path Frames() const { return m_pathTemp / "frames"; }
  std::vector<std::string> Args(INDEX ctTicks, bool bJson, bool bFrames) const {
    std::vector<std::string> astr = _astrRoad;
    astr.insert(astr.end(), {"--ticks", std::to_string(ctTicks)});
    if (bJson) astr.push_back("--json");
    if (bFrames) astr.insert(astr.end(), {"--frames", Frames().string()});
    return astr;
  }
  static std::string CommandLine(const std::vector<std::string> &astr) {
    std::string str;
    for (const std::string &strArg : astr) str += (str.empty() ? "" : " ") + Quote(strArg);
    return str;
  }
  std::vector<std::string> FramesWritten() const {
    std::vector<std::string> astr;
    for (const auto &de : fs::directory_iterator(Frames())) astr.push_back(de.path().filename().string());
    std::sort(astr.begin(), astr.end());
    return astr;
  }
};

TEST_F(FramesOnAWorker, AFrameEveryTickLeavesWhatTheRunPrintsAsItWas) {
  for (const bool bJson : {false, true}) {
    SCOPED_TRACE(bJson ? "--json" : "text");
    fs::remove_all(Frames());
    const HostRun hrPlain = Run(CommandLine(Args(130, bJson, false)));
    const HostRun hr = Run(CommandLine(Args(130, bJson, true)));
    ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    EXPECT_EQ(hr.hr_strOut, hrPlain.hr_strOut);
    EXPECT_EQ(hr.hr_strErr, hrPlain.hr_strErr);
    EXPECT_EQ(FramesWritten().size(), 130u);
  }
}

TEST_F(FramesOnAWorker, AFrameThatCannotBeWrittenStopsTheRunWhereTheFrameWasTaken) {
  struct Case {
    const char *strWhat;
    INDEX ctTicks;
    INDEX iFailing;        // the tick whose frame fails
    bool bJson = false;
    bool bFull = false;    // a file-size limit no frame fits (the lines do), for a full disk
    const char *strCut;    // the first line of the run without the failure that the failing run lacks
    const char *strReason;
  } acases[] = {
      {.strWhat = "a folder in the frame's place", .ctTicks = 90, .iFailing = 69,
       .strCut = "tick 69: player 0 \"Ava\" screen shows", .strReason = "Is a directory"},
      {.strWhat = "the same under --json", .ctTicks = 90, .iFailing = 69, .bJson = true,
       .strCut = "{\"line\":\"screen shows\",\"tick\":69,", .strReason = "Is a directory"},
      {.strWhat = "the last frame of the run", .ctTicks = 69, .iFailing = 69,
       .strCut = "tick 69: player 0 \"Ava\" screen shows", .strReason = "Is a directory"},
      // Ticks 1 to 3 print nothing: the run stops with the lines of tick 0.
      {.strWhat = "a full disk", .ctTicks = 20, .iFailing = 1, .bFull = true, .strCut = "tick 4: ", .strReason = "File too large"},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strWhat);
    fs::remove_all(Frames());
    fs::create_directories(Frames());
    char strFrame[32];
    snprintf(strFrame, sizeof(strFrame), "tick-%06d.png", (int)c.iFailing);
    if (!c.bFull) fs::create_directories(Frames() / strFrame);
    const HostRun hrPlain = Run(CommandLine(Args(c.ctTicks, c.bJson, false)));
    const HostRun hr = c.bFull ? RunWithFileLimit(Args(c.ctTicks, c.bJson, true), 4096) : Run(CommandLine(Args(c.ctTicks, c.bJson, true)));
    EXPECT_EQ(hr.hr_iExit, 1);
    EXPECT_EQ(hr.hr_strErr, "vorlund: error: Cannot write \"" + (Frames() / strFrame).string() + "\": " + c.strReason + "\n");
    const size_t iCut = Find(hrPlain.hr_strOut, c.strCut);
    EXPECT_EQ(hr.hr_strOut, hrPlain.hr_strOut.substr(0, iCut));
    // The frames before it, and none after.
    std::vector<std::string> astrExpected;
    for (INDEX i = 1; i < c.iFailing; i++) astrExpected.push_back(CTString::Format("tick-%06d.png", (int)i).str_String);
    if (!c.bFull) astrExpected.push_back(strFrame);
    EXPECT_EQ(FramesWritten(), astrExpected);
  }
}

}  // namespace
