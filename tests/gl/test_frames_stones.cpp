// An obelisk collapsing, drawn on the GL raster in a world of its own: an effector of type "Destroy
// obelisk" standing on a plain floor before a far wall, seen from the side two seconds after its start.
// The final boss's blow is the only thing in the levels that sets one off, so this frame stands in for it.
#include "../Harness.h"
#include "FrameCompare.h"
#include <Engine/Render/GLRaster.h>
#include <Engine/World/LevelFile.h>
#include <Vorlund/Effects/Effector.h>
#include <Vorlund/Particles/Particles.h>
#include <cmath>
#include <fstream>

namespace {

// A floor and, far behind the effector, a wall the chips show against.
constexpr const char *LEVEL =
    "vorlund-level 1\n"
    "entity \"Classes\\WorldBase.ecl\"\n"
    "  box (-200, -1, -200)-(200, 0, 120) surface 2\n"
    "  box (-200, 0, -200)-(200, 200, -190) surface 4\n"
    "  sector (-200, -10, -200)-(200, 250, 120)\n"
    "end\n";

const FLOAT3D OBELISK(0, 0, -30);
const CPlacement3D EYE(FLOAT3D(0, 45, 75), ANGLE3D(0, 5, 0));

class StonesFrames : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The module's own effector, not the stand-in the tests of its spawners get.
    std::filesystem::create_directories(m_pathWrite / "Classes");
    std::ofstream(m_pathWrite / "Classes" / "Effector.ecl") << "library Vorlund\nclass CEffector\n";
    ParseLevel_t(*m_pwo, LEVEL, "Levels\\Stones.lvl");
    InitParticles();
  }
  void TearDown() override {
    CloseParticles();
    EngineTest::TearDown();
  }
  // The frame of the view from the eye at that time, between ticks.
  Frame FrameAt(CEntity &enViewer, TIME tm) {
    _pTimer->tm_iTick = (INDEX)std::floor(tm / CTimer::TickQuantum) + 1;
    _pTimer->tm_fLerpFactor = (FLOAT)((tm - (_pTimer->tm_iTick - 1) * CTimer::TickQuantum) / CTimer::TickQuantum);
    CGLRaster ra(640, 480);
    CDrawPort dp(&ra);
    CPerspectiveProjection3D pr;
    pr.FOVL() = 90.0f;
    pr.ViewerPlacementL() = EYE;
    pr.Prepare();
    CAnyProjection3D apr;
    apr = pr;
    RenderView(*m_pwo, enViewer, apr, dp);
    Frame fr;
    fr.fr_pixWidth = ra.ra_Width;
    fr.fr_pixHeight = ra.ra_Height;
    ra.ReadPixels(fr.fr_aubRGBA);
    return fr;
  }
};

// 2 s after its start the 128 chips are on their way: those from the obelisk's top still high, rising or
// turning, those from its foot already fallen through the floor; brownish grey squares spread over some
// 50 units either side, the highest above the view.
TEST_F(StonesFrames, AnObeliskCollapsesIntoAShowerOfStoneChips) {
  CEntity *penViewer = Create("Classes\\TestRenderProbe.ecl", EYE);
  penViewer->PropertyValue<INDEX>(penViewer->PropertyForName("Squares")) = 0;
  penViewer->Initialize();
  ESpawnEffector e;
  e.eetType = ET_DESTROY_OBELISK;
  e.tmLifeTime = 10;
  CEntity *penEffector = Create("Classes\\Effector.ecl", CPlacement3D(OBELISK, ANGLE3D(0, 0, 0)));
  penEffector->Initialize(e);
  m_pwo->RunTicks(3);
  CEffector *pef = vl::OfClass<CEffector>(penEffector);
  ASSERT_NE(pef, nullptr);
  _pRecorder->Clear();
  const Frame fr = FrameAt(*penViewer, (TIME)pef->m_tmStarted + 2.0);
  EXPECT_EQ(_pRecorder->rec_mapParticlePrimitivesByTexture[texStonesSpill01.GetName().str_String], 128);
  EXPECT_TRUE(FrameMatches("obelisk-040", fr));
}

}  // namespace
