// Textures whose texels come from a PNG below the data root: read with the registry file, sized by the
// picture, and refused whole when the picture is missing, unreadable, of another size or outside.
#include "Harness.h"
#include <Engine/Render/PngFile.h>
#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;

class AssetPicture : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A 3 x 2 picture: red, green, blue over white, half-clear grey, black.
    fs::create_directories(m_pathWrite / "Textures");
    const std::vector<UBYTE> aub = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                    255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0, 255};
    CTString strError;
    ASSERT_TRUE(PNG_Write(CTString((m_pathWrite / "Textures" / "Flag.png").string()), 3, 2, aub, strError)) << strError;
    std::ofstream(m_pathWrite / "Textures" / "Broken.png", std::ios::binary) << "not a picture";
  }
  void WriteFile(const fs::path &path, const std::string &strText) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strText;
  }
  static std::string ParseErrorOf(const CTString &strText) {
    return ErrorOf([&] { _pAssets->Parse_t(strText, "Pictures.txt"); });
  }
};

TEST_F(AssetPicture, APictureGivesTheTexelsAndTheSize) {
  _pAssets->Parse_t("vorlund-assets 1\n"
                    "texture \"Textures\\Flag.tex\"\n  picture \"Textures/flag.PNG\"\n  fill 0x123456FF\nend\n"
                    "texture \"Textures\\Sized.tex\"\n  picture \"Textures\\Flag.png\"\n  size 3 2\n  row 1 0x11223344\nend\n",
                    "Pictures.txt");
  CTextureData &td = *_pAssets->ObtainTexture_t("Textures\\Flag.tex");
  EXPECT_EQ(td.GetWidth(), 3);
  EXPECT_EQ(td.GetHeight(), 2);
  struct Case {
    INDEX u, v;
    COLOR col;
  } acases[] = {{0, 0, 0xFF0000FF}, {1, 0, 0x00FF00FF}, {2, 0, 0x0000FFFF}, {0, 1, 0xFFFFFFFF},
                {1, 1, 0x80808080}, {2, 1, 0x000000FF}, {3, 2, 0xFF0000FF}, {-1, -1, 0x000000FF}};
  for (const Case &c : acases) {
    SCOPED_TRACE(testing::Message() << c.u << ", " << c.v);
    EXPECT_EQ(td.GetTexel(c.u, c.v), c.col);
  }
  // The size line may come after the picture; a row still wins over it.
  CTextureData &tdSized = *_pAssets->ObtainTexture_t("Textures\\Sized.tex");
  EXPECT_EQ(tdSized.GetTexel(2, 0), 0x0000FFFFu);
  EXPECT_EQ(tdSized.GetTexel(2, 1), 0x11223344u);
  // A copy keeps the texels.
  const CTextureData tdCopy(td);
  EXPECT_EQ(tdCopy.GetTexel(1, 0), 0x00FF00FFu);
}

TEST_F(AssetPicture, ABadPictureIsAnErrorOfItsLineAndNothingOfTheFileIsTaken) {
  const fs::path pathOutside = m_pathWrite.string() + "-outside";
  WriteFile(pathOutside / "Out.png", "");
  fs::copy_file(m_pathWrite / "Textures" / "Flag.png", pathOutside / "Out.png", fs::copy_options::overwrite_existing);
  fs::create_symlink(pathOutside / "Out.png", m_pathWrite / "Textures" / "Link.png");
  struct Case {
    const char *strLines;
    const char *strExpected;  // a pattern
  } acases[] = {
      {"  picture \"Textures\\Gone.png\"\n", "Pictures.txt:6: Cannot find \"Textures\\\\Gone.png\" below the data root"},
      {"  picture \"Textures\\Broken.png\"\n", "Pictures.txt:6: Cannot read \".*Broken.png\": .+"},
      {"  size 4 2\n  picture \"Textures\\Flag.png\"\n", "Pictures.txt:7: picture \"Textures\\\\Flag.png\" is 3 x 2, not the texture's size 4 x 2"},
      {"  picture \"Textures\\Flag.png\"\n  picture \"Textures\\Flag.png\"\n", "Pictures.txt:7: the texture already has a picture \\(line 6\\)"},
      {"  picture \"..\\Flag.png\"\n", "Pictures.txt:6: File name \"..\\\\Flag.png\" .*"},
      {"  picture \"/tmp/Flag.png\"\n", "Pictures.txt:6: File name \"/tmp/Flag.png\" is absolute"},
      {"  picture \"Textures\\Link.png\"\n", "Pictures.txt:6: .*a link leads out of the data root"},
      {"  picture Textures\\Flag.png\n", "Pictures.txt:6: expected a PNG file in quotes"},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strLines);
    // The good description in front of the bad one must not be taken either.
    const CTString strError = ParseErrorOf(CTString("vorlund-assets 1\nsound \"Sounds\\Before.wav\"\n  length 9\nend\ntexture \"T.tex\"\n") +
                                           c.strLines + "end\n");
    EXPECT_TRUE(std::regex_search(strError.str_String, std::regex(c.strExpected))) << strError;
  }
  EXPECT_FLOAT_EQ(_pAssets->ObtainSound_t("Sounds\\Before.wav")->GetSecondsLength(), ASSET_DEFAULT_SOUNDLENGTH);
  std::error_code ec;
  fs::remove_all(pathOutside, ec);
}

// The pixels are decoded when the texture is first obtained: a picture whose header reads but whose pixels
// are cut short is told then, naming the registry file and line, and the texture keeps its fill.
TEST_F(AssetPicture, APictureWhosePixelsDoNotReadIsToldWhenTheTextureIsFirstObtained) {
  std::ifstream file(m_pathWrite / "Textures" / "Flag.png", std::ios::binary);
  std::string strPng((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(strPng.size(), 60u);
  // Cut in the pixel data, after the header and the chunks before it.
  WriteFile(m_pathWrite / "Textures" / "Short.png", strPng.substr(0, strPng.size() - 20));
  _pAssets->Parse_t("vorlund-assets 1\ntexture \"Textures\\Short.tex\"\n  picture \"Textures\\Short.png\"\n  fill 0x123456FF\nend\n",
                    "Pictures.txt");
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  CTextureData &td = *_pAssets->ObtainTexture_t("Textures\\Short.tex");
  EXPECT_EQ(td.GetWidth(), 3);
  EXPECT_EQ(td.GetTexel(1, 0), 0x123456FFu);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_TRUE(std::regex_search(_pRecorder->rec_astrWarnings[0].str_String, std::regex("^Pictures.txt:3: Cannot read \".*Short.png\": .+")))
      << _pRecorder->rec_astrWarnings[0];
  // Told once: the next obtain finds the texture as it is.
  _pAssets->ObtainTexture_t("Textures\\Short.tex");
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
}

TEST_F(AssetPicture, ADataRootsRegistryFileFindsPicturesBelowItsOwnRoot) {
  // The first root's file names a picture that only the first root holds; the root's registry file with a
  // bad picture is reported and left out.
  WriteFile(m_pathWrite / "Assets.txt", "vorlund-assets 1\ntexture \"Textures\\Root.tex\"\n  picture \"Textures\\Flag.png\"\nend\n");
  EXPECT_EQ(_pAssets->ObtainTexture_t("Textures\\Root.tex")->GetTexel(2, 1), 0x000000FFu);
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  _pAssets->Clear();
  WriteFile(m_pathWrite / "Assets.txt", "vorlund-assets 1\ntexture \"Textures\\Root.tex\"\n  picture \"Textures\\Broken.png\"\nend\n");
  EXPECT_EQ(_pAssets->ObtainTexture_t("Textures\\Root.tex")->GetWidth(), ASSET_DEFAULT_TEXTURESIZE);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_NE(_pRecorder->rec_astrWarnings[0].FindSubstr("Assets.txt:3: Cannot read"), -1) << _pRecorder->rec_astrWarnings[0];
}

TEST_F(AssetPicture, EveryHudImageOfTheGameHasAPictogramOfItsSize) {
  // The images of the interface folder itself (the crosshairs below it are the weapons'). The game's own
  // data root alone, so that nothing of the tests' roots stands in.
  _pFileSystem->SetDataRoot(VL_DATA_DIR);
  std::ifstream file(fs::path(VL_DATA_DIR) / "Assets.txt");
  const std::string strText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::regex re("texture \"((?:TexturesMP|Textures)\\\\Interface\\\\[^\"\\\\]+)\"\\n  size (\\d+) (\\d+)\\n  picture \"[^\"]+\"\\n");
  INDEX ct = 0;
  for (auto it = std::sregex_iterator(strText.begin(), strText.end(), re); it != std::sregex_iterator(); ++it, ct++) {
    SCOPED_TRACE((*it)[1].str());
    CTextureData &td = *_pAssets->ObtainTexture_t(CTString((*it)[1].str()));
    EXPECT_EQ(td.GetWidth(), std::stoi((*it)[2].str()));
    EXPECT_EQ(td.td_acolPicture.size(), (size_t)td.GetWidth() * (size_t)td.GetHeight());
  }
  EXPECT_EQ(ct, 43);
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

}  // namespace
