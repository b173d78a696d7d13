// The frame comparison: rasteriser rounding passes, a moved HUD block or a wrong colour fails, a failure
// leaves the frame and a difference image, and VL_UPDATE_FRAMES=1 writes the expected picture.
#include "FrameCompare.h"
#include <Engine/Render/GLRaster.h>
#include <GL/gl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Block {
  PIX b_pixX, b_pixY, b_pixW, b_pixH;  // from the top left
  COLOR b_col;
};

// A HUD-like frame drawn by GL: a dark ground and flat blocks.
Frame DrawFrame(const std::vector<Block> &ab) {
  CGLRaster ra(320, 240);
  ra.Clear(0x101820FF);
  glEnable(GL_SCISSOR_TEST);
  for (const Block &b : ab) {
    glScissor(b.b_pixX, ra.ra_Height - b.b_pixY - b.b_pixH, b.b_pixW, b.b_pixH);
    glClearColor(((b.b_col >> 24) & 0xFF) / 255.0f, ((b.b_col >> 16) & 0xFF) / 255.0f, ((b.b_col >> 8) & 0xFF) / 255.0f,
                 (b.b_col & 0xFF) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  Frame fr;
  fr.fr_pixWidth = ra.ra_Width;
  fr.fr_pixHeight = ra.ra_Height;
  ra.ReadPixels(fr.fr_aubRGBA);
  return fr;
}

const std::vector<Block> _abHud = {
    {.b_pixX = 10, .b_pixY = 200, .b_pixW = 32, .b_pixH = 32, .b_col = 0x30C040FF},   // health
    {.b_pixX = 50, .b_pixY = 200, .b_pixW = 60, .b_pixH = 32, .b_col = 0xE0E0E0FF},   // its value
    {.b_pixX = 270, .b_pixY = 200, .b_pixW = 40, .b_pixH = 32, .b_col = 0xC08020FF},  // ammunition
};

class Frames : public ::testing::Test {
protected:
  fs::path m_path;
  // The comparison's own tests set and clear VL_UPDATE_FRAMES; the value a run was given comes back
  // after each, for the frame tests that follow.
  std::optional<std::string> m_ostrUpdate;
  void SetUp() override {
    if (const char *str = getenv("VL_UPDATE_FRAMES")) m_ostrUpdate = str;
    m_path = fs::temp_directory_path() / ("vorlund-frames-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_path);
    setenv("VL_UPDATE_FRAMES", "1", 1);
    EXPECT_TRUE(FrameMatches("hud", DrawFrame(_abHud), m_path.string()));
    unsetenv("VL_UPDATE_FRAMES");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_path, ec);
    if (m_ostrUpdate) setenv("VL_UPDATE_FRAMES", m_ostrUpdate->c_str(), 1);
    else unsetenv("VL_UPDATE_FRAMES");
  }
};

TEST_F(Frames, RoundingPassesWhileAMovedBlockOrAWrongColourFails) {
  struct Case {
    const char *strWhat;
    std::function<void(Frame &)> fnChange;
    bool bMatches;
  } acases[] = {
      {"the same", [](Frame &) {}, true},
      {"every channel 1 or 2 off",
       [](Frame &fr) {
         for (size_t i = 0; i < fr.fr_aubRGBA.size(); i++) {
           const int iOff = (int)(i % 5) - 2;  // -2 to 2
           fr.fr_aubRGBA[i] = (UBYTE)std::clamp(fr.fr_aubRGBA[i] + iOff, 0, 255);
         }
       },
       true},
      {"a few stray pixels",
       [](Frame &fr) {
         for (PIX k = 0; k < 12; k++) std::fill_n(fr.At(7 + 23 * k, 3 + 17 * k), 3, UBYTE(255));
       },
       true},
      {"the health block 4 pixels to the right",
       [](Frame &fr) {
         std::vector<Block> ab = _abHud;
         ab[0].b_pixX += 4;
         fr = DrawFrame(ab);
       },
       false},
      {"the ammunition block 3 pixels up",
       [](Frame &fr) {
         std::vector<Block> ab = _abHud;
         ab[2].b_pixY -= 3;
         fr = DrawFrame(ab);
       },
       false},
      {"the health block in another green",
       [](Frame &fr) {
         std::vector<Block> ab = _abHud;
         ab[0].b_col = 0x30A040FF;
         fr = DrawFrame(ab);
       },
       false},
      {"another size", [](Frame &fr) { fr.fr_pixHeight -= 1, fr.fr_aubRGBA.resize(fr.fr_aubRGBA.size() - (size_t)fr.fr_pixWidth * 4); }, false},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strWhat);
    Frame fr = DrawFrame(_abHud);
    c.fnChange(fr);
    EXPECT_EQ((bool)FrameMatches("hud", fr, m_path.string()), c.bMatches);
  }
}

TEST_F(Frames, AFailureWritesTheFrameAndADifferenceImageAndNamesThem) {
  std::vector<Block> ab = _abHud;
  ab[1].b_pixX += 5;
  const Frame frMoved = DrawFrame(ab);
  // A name of this test's own: the other tests' failures write their frames into the same folder, and
  // tests run side by side.
  CTString strWriteError;
  ASSERT_TRUE(DrawFrame(_abHud).Write((m_path / "hud-failure.png").string(), strWriteError)) << strWriteError;
  const ::testing::AssertionResult ar = FrameMatches("hud-failure", frMoved, m_path.string());
  ASSERT_FALSE(ar);
  const std::string strActual = std::string(VL_OUTPUT_DIR) + "/frames/hud-failure-actual.png";
  const std::string strDiff = std::string(VL_OUTPUT_DIR) + "/frames/hud-failure-diff.png";
  EXPECT_NE(std::string(ar.message()).find(strActual), std::string::npos) << ar.message();
  EXPECT_NE(std::string(ar.message()).find(strDiff), std::string::npos) << ar.message();
  // The value block moved by 5 changes two strips of 5 x 32 pixels.
  EXPECT_NE(std::string(ar.message()).find("in 320 pixels"), std::string::npos) << ar.message();
  Frame frActual, frDiff;
  CTString strError;
  ASSERT_TRUE(frActual.Read(strActual, strError)) << strError;
  EXPECT_EQ(frActual.fr_aubRGBA, frMoved.fr_aubRGBA);
  ASSERT_TRUE(frDiff.Read(strDiff, strError)) << strError;
  EXPECT_EQ(frDiff.At(52, 210)[0], 255);  // a pixel the block left is red
  EXPECT_EQ(frDiff.At(52, 210)[1], 0);
  EXPECT_LT(frDiff.At(5, 5)[0], 16);      // the ground darkened

  // An expected picture that is missing fails, naming it and the frame.
  const ::testing::AssertionResult arMissing = FrameMatches("nothing", frMoved, m_path.string());
  ASSERT_FALSE(arMissing);
  EXPECT_NE(std::string(arMissing.message()).find((m_path / "nothing.png").string()), std::string::npos) << arMissing.message();
  EXPECT_TRUE(fs::exists(std::string(VL_OUTPUT_DIR) + "/frames/nothing-actual.png"));
}

TEST_F(Frames, AnUpdateWritesTheExpectedPicture) {
  std::vector<Block> ab = _abHud;
  ab[0].b_col = 0xFF0000FF;
  const Frame frRed = DrawFrame(ab);
  EXPECT_FALSE(FrameMatches("hud", frRed, m_path.string()));
  setenv("VL_UPDATE_FRAMES", "1", 1);
  EXPECT_TRUE(FrameMatches("hud", frRed, m_path.string()));
  unsetenv("VL_UPDATE_FRAMES");
  EXPECT_TRUE(FrameMatches("hud", frRed, m_path.string()));
  EXPECT_FALSE(FrameMatches("hud", DrawFrame(_abHud), m_path.string()));
}

}  // namespace
