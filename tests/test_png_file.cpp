// PNG files at host paths: what is written reads back the same, errors name the file, and a write that
// fails leaves nothing behind.
#include <Engine/Render/PngFile.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class PngFile : public ::testing::Test {
protected:
  fs::path m_path;
  void SetUp() override {
    m_path = fs::temp_directory_path() / ("vorlund-png-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  CTString PathOf(const char *strName) const { return CTString((m_path / strName).string()); }
  void WriteBytes(const char *strName, const std::vector<UBYTE> &aub) const {
    std::ofstream(m_path / strName, std::ios::binary).write(reinterpret_cast<const char *>(aub.data()), (std::streamsize)aub.size());
  }
  size_t FilesIn(const fs::path &path) const {
    size_t ct = 0;
    for ([[maybe_unused]] const auto &de : fs::directory_iterator(path)) ct++;
    return ct;
  }
};

// Three by two pixels, each of its own colour and alpha.
std::vector<UBYTE> Pixels() {
  std::vector<UBYTE> aub;
  for (UBYTE i = 0; i < 6; i++) aub.insert(aub.end(), {UBYTE(40 * i), UBYTE(255 - 30 * i), UBYTE(7 * i), UBYTE(255 - 50 * i)});
  return aub;
}

TEST_F(PngFile, WhatIsWrittenReadsBackTopRowFirst) {
  CTString strError;
  ASSERT_TRUE(PNG_Write(PathOf("a.png"), 3, 2, Pixels(), strError)) << strError;
  PIX pixW = 0, pixH = 0;
  std::vector<UBYTE> aub;
  ASSERT_TRUE(PNG_Read(PathOf("a.png"), pixW, pixH, aub, strError)) << strError;
  EXPECT_EQ(pixW, 3);
  EXPECT_EQ(pixH, 2);
  EXPECT_EQ(aub, Pixels());
  // Nothing but the file is left in its folder, and anyone may read it.
  EXPECT_EQ(FilesIn(m_path), 1u);
  EXPECT_NE(fs::status(m_path / "a.png").permissions() & fs::perms::others_read, fs::perms::none);
  // A second write replaces the file.
  std::vector<UBYTE> aubRed = {255, 0, 0, 255};
  ASSERT_TRUE(PNG_Write(PathOf("a.png"), 1, 1, aubRed, strError)) << strError;
  ASSERT_TRUE(PNG_Read(PathOf("a.png"), pixW, pixH, aub, strError)) << strError;
  EXPECT_EQ(aub, aubRed);
}

// A picture of w x h: flat blocks, runs longer than a match can take, rows that repeat the one above,
// and noise, which packs into nothing.
std::vector<UBYTE> Mixed(PIX pixW, PIX pixH, uint32_t ulSeed) {
  std::mt19937 rnd(ulSeed);
  std::vector<UBYTE> aub((size_t)pixW * (size_t)pixH * 4);
  for (PIX j = 0; j < pixH; j++) {
    for (PIX i = 0; i < pixW; i++) {
      UBYTE *pub = &aub[((size_t)j * (size_t)pixW + (size_t)i) * 4];
      const int iBand = (int)(j / 8) % 4;
      for (int c = 0; c < 4; c++) {
        pub[c] = iBand == 0 ? UBYTE(40 * c + 1)                           // flat
                 : iBand == 1 ? UBYTE((i / 3) * 7 + c)                     // short runs, the same in each row
                 : iBand == 2 ? UBYTE(rnd())                               // noise
                              : UBYTE(i % 2 == 0 ? 200 + c : 13 * c);      // two pixels in turn
      }
    }
  }
  return aub;
}

TEST_F(PngFile, PicturesOfEveryShapeReadBackTheSame) {
  struct Case {
    PIX pixW, pixH;
  } acases[] = {
      {1, 1}, {1, 40}, {2, 1}, {3, 17}, {640, 480},
      // Larger than one chunk of the file when packed.
      {1024, 512},
      // Rows wider than the reach of a run that repeats the row above.
      {8191, 3}, {8192, 3}, {PNG_MAX_SIDE, 2},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(std::to_string(c.pixW) + " x " + std::to_string(c.pixH));
    const std::vector<UBYTE> aubWritten = Mixed(c.pixW, c.pixH, (uint32_t)(c.pixW * 31 + c.pixH));
    CTString strError;
    ASSERT_TRUE(PNG_Write(PathOf("shape.png"), c.pixW, c.pixH, aubWritten, strError)) << strError;
    PIX pixW = 0, pixH = 0;
    std::vector<UBYTE> aub;
    ASSERT_TRUE(PNG_Read(PathOf("shape.png"), pixW, pixH, aub, strError)) << strError;
    EXPECT_EQ(pixW, c.pixW);
    EXPECT_EQ(pixH, c.pixH);
    EXPECT_TRUE(aub == aubWritten);
  }
}

TEST_F(PngFile, AWrittenFileTakesTheUmasksMode) {
  for (const mode_t modeMask : {mode_t(022), mode_t(077), mode_t(002)}) {
    SCOPED_TRACE(modeMask);
    const mode_t modeWas = umask(modeMask);
    CTString strError;
    const BOOL bWritten = PNG_Write(PathOf("mode.png"), 3, 2, Pixels(), strError);
    umask(modeWas);
    ASSERT_TRUE(bWritten) << strError;
    struct stat st;
    ASSERT_EQ(stat((m_path / "mode.png").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~modeMask);
  }
}

// A file-size limit stands in for a full disk: the write fails part way, in a child so that the limit
// is its alone.
TEST_F(PngFile, AWriteThatRunsOutOfRoomFailsAndLeavesNothing) {
  const std::vector<UBYTE> aub = Mixed(1024, 512, 5);
  int aiPipe[2];
  ASSERT_EQ(pipe(aiPipe), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(aiPipe[0]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit rl = {100 * 1024, 100 * 1024};
    setrlimit(RLIMIT_FSIZE, &rl);
    CTString strError;
    const BOOL bWritten = PNG_Write(PathOf("full.png"), 1024, 512, aub, strError);
    if (write(aiPipe[1], strError.c_str(), strError.Length()) < 0) _exit(3);
    _exit(bWritten ? 1 : 0);
  }
  close(aiPipe[1]);
  std::string strError;
  char ach[256];
  for (ssize_t ct; (ct = read(aiPipe[0], ach, sizeof(ach))) > 0;) strError.append(ach, (size_t)ct);
  close(aiPipe[0]);
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus));
  EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "the write did not fail";
  EXPECT_EQ(strError, "Cannot write \"" + (m_path / "full.png").string() + "\": File too large");
  EXPECT_EQ(FilesIn(m_path), 0u);
}

TEST_F(PngFile, AGreyPictureReadsAsOpaqueRGBA) {
  // Two grey pixels, 0x10 and 0xF0, 8 bits without alpha.
  WriteBytes("grey.png", {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
                          0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0xD1, 0x49, 0x20, 0x56, 0x00,
                          0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x10, 0xF8, 0x00, 0x00, 0x01, 0x13, 0x01,
                          0x01, 0x75, 0x5B, 0x66, 0xFC, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82});
  PIX pixW = 0, pixH = 0;
  std::vector<UBYTE> aub;
  CTString strError;
  ASSERT_TRUE(PNG_Read(PathOf("grey.png"), pixW, pixH, aub, strError)) << strError;
  EXPECT_EQ(aub, (std::vector<UBYTE>{0x10, 0x10, 0x10, 0xFF, 0xF0, 0xF0, 0xF0, 0xFF}));
}

TEST_F(PngFile, FilesThatCannotBeReadAreNamedAndChangeNothing) {
  CTString strError;
  ASSERT_TRUE(PNG_Write(PathOf("good.png"), 3, 2, Pixels(), strError)) << strError;
  std::ifstream file(m_path / "good.png", std::ios::binary);
  std::vector<UBYTE> aubGood((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  WriteBytes("cut.png", std::vector<UBYTE>(aubGood.begin(), aubGood.begin() + (std::ptrdiff_t)aubGood.size() / 2));
  WriteBytes("text.png", {'h', 'e', 'l', 'l', 'o'});
  WriteBytes("empty.png", {});
  for (const char *strName : {"missing.png", "cut.png", "text.png", "empty.png"}) {
    SCOPED_TRACE(strName);
    PIX pixW = 7, pixH = 7;
    std::vector<UBYTE> aub = {1, 2, 3};
    strError = "";
    EXPECT_FALSE(PNG_Read(PathOf(strName), pixW, pixH, aub, strError));
    EXPECT_NE(strError.FindSubstr(CTString::Format("Cannot read \"%s\"", PathOf(strName).c_str())), -1) << strError;
    EXPECT_EQ(pixW, 7);
    EXPECT_EQ(aub, (std::vector<UBYTE>{1, 2, 3}));
  }
}

TEST_F(PngFile, AWriteThatFailsLeavesNoFileAndTheOldOneAsItWas) {
  CTString strError;
  // No such folder; pixels that do not fill the size; no pixels at all.
  EXPECT_FALSE(PNG_Write(PathOf("no/such/folder.png"), 3, 2, Pixels(), strError));
  EXPECT_NE(strError.FindSubstr("no/such/folder.png"), -1) << strError;
  EXPECT_FALSE(PNG_Write(PathOf("short.png"), 4, 2, Pixels(), strError));
  EXPECT_NE(strError.FindSubstr("short.png\": the pixels do not fill the picture"), -1) << strError;
  EXPECT_FALSE(PNG_Write(PathOf("none.png"), 0, 0, {}, strError));
  EXPECT_NE(strError.FindSubstr("none.png"), -1) << strError;
  EXPECT_EQ(FilesIn(m_path), 0u);
  // A folder in the file's place stays, and the temporary beside it goes.
  fs::create_directories(m_path / "taken.png");
  EXPECT_FALSE(PNG_Write(PathOf("taken.png"), 3, 2, Pixels(), strError));
  EXPECT_NE(strError.FindSubstr("Cannot write \"" + (m_path / "taken.png").string() + "\""), -1) << strError;
  EXPECT_TRUE(fs::is_directory(m_path / "taken.png"));
  EXPECT_EQ(FilesIn(m_path), 1u);
}

}  // namespace
