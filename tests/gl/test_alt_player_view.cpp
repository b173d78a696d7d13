// The alternate player's view on a GL raster: its first view makes the off-screen buffers for the
// context, and the raster is left at their size.
#include "../PlayerHarness.h"
#include <Engine/Render/GLRaster.h>
#include <Vorlund/CutScenes/AltPlayer.h>
#include <Vorlund/View/RenderTarget.h>

namespace {

class AltPlayerGLView : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The target's state is the module's own and outlives a test.
    ReleaseCaptureTexture();
    RenderTarget_HideEntryPoints(FALSE);
  }
};

TEST_F(AltPlayerGLView, ItsFirstViewMakesTheBuffersAndLeavesTheRasterAtTheirSize) {
  Join();
  CAltPlayer *pap = CreateStarted<CAltPlayer>("Classes\\ModuleAltPlayer.ecl", CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)),
                                              [](CAltPlayer &) {});
  ASSERT_NE(pap, nullptr);
  CGLRaster ra(640, 480);
  ra.Bind();
  ASSERT_FALSE(RenderTarget_GetState().rts_bMade);
  CDrawPort dp(&ra);
  ASSERT_TRUE(dp.Lock());
  pap->RenderGameView(&dp, nullptr);
  EXPECT_TRUE(dp.IsLocked());
  dp.Unlock();
  EXPECT_TRUE(RenderTarget_GetState().rts_bMade);
  EXPECT_EQ(ra.ra_Width, GetPostProcessWidth());
  EXPECT_EQ(ra.ra_Height, GetPostProcessHeight());
  EXPECT_EQ(ra.ra_Width, 512);
  EXPECT_EQ(ra.ra_Height, 512);
}

}  // namespace
