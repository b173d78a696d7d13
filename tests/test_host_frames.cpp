// The host's frames: what stops a run with --frames before its first tick, and how the options are
// given. The frames themselves are drawn with GL (tests/gl/test_frames_road.cpp).
#include "HostHarness.h"
#include <cstdlib>

namespace {

using namespace host_test;

const char *const _strRoad = "run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input' --ticks 3";

TEST_F(Host, AFramesFolderThatCannotBeWrittenStopsTheRunBeforeItsFirstTick) {
  std::ofstream(m_pathTemp / "file") << "a file";
  fs::create_directories(m_pathTemp / "locked");
  fs::permissions(m_pathTemp / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    fs::path path;
    const char *strReason;
  } acases[] = {
      {m_pathTemp / "file", "Not a directory"},
      {m_pathTemp / "file" / "below", "Not a directory"},
      {m_pathTemp / "no" / "such", "No such file or directory"},
      // Read-only for the superuser as well: its write bits are off.
      {m_pathTemp / "locked", ""},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.path.string());
    const HostRun hr = Run(std::string(_strRoad) + " --frames " + Quote(c.path.string()));
    EXPECT_EQ(hr.hr_iExit, 1);
    EXPECT_NE(hr.hr_strErr.find("vorlund: error: Cannot write frames to \"" + c.path.string() + "\": " + c.strReason), std::string::npos)
        << hr.hr_strErr;
    EXPECT_EQ(hr.hr_strOut.find("tick 1"), std::string::npos) << hr.hr_strOut;
    EXPECT_EQ(hr.hr_strOut.find("loaded level"), std::string::npos) << hr.hr_strOut;
  }
  EXPECT_TRUE(fs::is_empty(m_pathTemp / "locked"));
  fs::permissions(m_pathTemp / "locked", fs::perms::owner_all);
}

TEST_F(Host, NoGLContextStopsTheRunBeforeItsFirstTick) {
  // libglvnd finds the EGL drivers through these files: none, so no display and no context.
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/vorlund-no-vendor.json", 1);
  const HostRun hr = Run(std::string(_strRoad) + " --frames " + Quote((m_pathTemp / "frames").string()));
  unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
  EXPECT_EQ(hr.hr_iExit, 1);
  EXPECT_NE(hr.hr_strErr.find("vorlund: error: Cannot write frames to \"" + (m_pathTemp / "frames").string() + "\": no GL context: "),
            std::string::npos)
      << hr.hr_strErr;
  EXPECT_EQ(hr.hr_strOut.find("loaded level"), std::string::npos) << hr.hr_strOut;
  // The folder was made, and nothing was written to it.
  EXPECT_TRUE(fs::is_empty(m_pathTemp / "frames"));
}

// A screen of 16384 a side drew one frame in most of a minute and gigabytes: one beyond what the GL
// raster is given is a bad command line, with or without frames, before the level is loaded.
TEST_F(Host, AScreenBeyondTheRastersLimitIsRefusedBeforeTheFirstTick) {
  const std::string strFrames = " --frames " + Quote((m_pathTemp / "frames").string());
  for (const std::string &strArgs : std::vector<std::string>{" --screen 16384x16384" + strFrames, " --screen 8193x8192" + strFrames,
                                                           " --screen 8192x8193"}) {
    SCOPED_TRACE(strArgs);
    const HostRun hr = Run(std::string(_strRoad) + strArgs);
    EXPECT_EQ(hr.hr_iExit, 2);
    EXPECT_EQ(hr.hr_strErr.find("vorlund: --screen needs WIDTHxHEIGHT, each a whole number from 1 to 8192, not '"), 0u)
        << hr.hr_strErr;
    EXPECT_EQ(hr.hr_strOut.find("loaded level"), std::string::npos) << hr.hr_strOut;
  }
  EXPECT_FALSE(fs::exists(m_pathTemp / "frames"));
  // The largest screen plays, its texts drawn on a recording port of that size.
  const HostRun hrLargest = Run("run 'Levels\\Road.lvl' --player Ava --input 'Levels\\Road.input' --ticks 20 --screen 8192x8192");
  ASSERT_EQ(hrLargest.hr_iExit, 0) << hrLargest.hr_strErr;
  EXPECT_NE(hrLargest.hr_strOut.find(" screen shows \""), std::string::npos) << hrLargest.hr_strOut;
  const HostRun hrHelp = Run("run --help");
  EXPECT_NE(hrHelp.hr_strOut.find("each side 1 to 8192"), std::string::npos) << hrHelp.hr_strOut;
}

TEST_F(Host, TheFramesOptionsAreCheckedAndListed) {
  struct Case {
    const char *strArgs;
    const char *strExpected;
  } acases[] = {
      {" --frames ''", "vorlund: --frames needs a folder"},
      {" --frames x --every 0", "vorlund: --every needs a whole number from 1 to"},
      {" --frames x --every -1", "vorlund: --every needs a whole number from 1 to"},
      {" --frames x --every", "vorlund: --every needs a value"},
      {" --every 10", "vorlund: --every needs --frames DIR: it says which ticks take a frame"},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strArgs);
    const HostRun hr = Run(std::string(_strRoad) + c.strArgs);
    EXPECT_EQ(hr.hr_iExit, 2);
    EXPECT_EQ(hr.hr_strErr.find(c.strExpected), 0u) << hr.hr_strErr;
  }
  const HostRun hr = Run("run --help");
  EXPECT_EQ(hr.hr_iExit, 0);
  EXPECT_NE(hr.hr_strOut.find("[--frames DIR [--every N]]"), std::string::npos) << hr.hr_strOut;
  EXPECT_NE(hr.hr_strOut.find("  --frames DIR "), std::string::npos) << hr.hr_strOut;
  EXPECT_NE(hr.hr_strOut.find("  --every N "), std::string::npos) << hr.hr_strOut;
}

}  // namespace
