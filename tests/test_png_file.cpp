// PNG files at host paths: what is written reads back the same, errors name the file, and a write that
// fails leaves nothing behind.
#include <Engine/Render/PngFile.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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
