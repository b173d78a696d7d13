// The world pass on a GL raster: brushes in the colours of their surfaces, models as their boxes, the
// particles of the hooks and the weapon in its own depth range, all recorded as on the recording port.
#include "../Harness.h"
#include <Engine/Render/GLRaster.h>
#include <Engine/Render/GLWorld.h>
#include <Engine/Render/Render.h>
#include <Engine/World/LevelFile.h>
#include <GL/gl.h>
#include <cstdio>
#include <cstdlib>
#include <png.h>

namespace {

using vl_render::GL_ShadedColor;
using vl_render::GL_SurfaceColor;

constexpr PIX RASTER_W = 160, RASTER_H = 120;
constexpr INDEX SURFACE_FLOOR = 2, SURFACE_WALL = 4, SURFACE_HIDDEN = 7;
const FLOAT3D EYE(0, 1, 0);

// A floor, a wall 9 m ahead of the eye, and an invisible block between them right in the middle of the view.
constexpr const char *LEVEL =
    "vorlund-level 1\n"
    "entity \"Classes\\WorldBase.ecl\"\n"
    "  box (-20, -1, -30)-(20, 0, 10) surface 2\n"
    "  box (-20, 0, -10)-(20, 3, -9) surface 4\n"
    "  box (-1, 0, -6)-(1, 2, -5) surface 7 flags 0x00400000\n"
    "  sector (-20, -10, -30)-(20, 20, 10)\n"
    "end\n";

// A block of 2 × 2 × 2 m standing on its base, shown while its mip factor stays below 8.
constexpr const char *REGISTRY =
    "vorlund-assets 1\n"
    "model \"Models\\Test\\Block.mdl\"\n"
    "  box \"Block\" (-1, 0, -1) (1, 2, 1)\n"
    "  mip 8\n"
    "end\n";

struct Pixel {
  INDEX r, g, b;
};

class GLWorldTest : public EngineTest {
protected:
  std::unique_ptr<CGLRaster> m_pra;
  std::unique_ptr<CDrawPort> m_pdp;
  CAnyProjection3D m_apr;
  CEntity *m_penViewer = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    _pTimer->tm_fLerpFactor = 1.0f;
    m_pra = std::make_unique<CGLRaster>(RASTER_W, RASTER_H);
    m_pdp = std::make_unique<CDrawPort>(m_pra.get());
    _pAssets->Parse_t(REGISTRY, "Test.txt");
    ParseLevel_t(*m_pwo, LEVEL, "Levels\\Test.lvl");
    m_penViewer = Probe("viewer", EYE, 0);
    m_apr = Perspective(EYE);
  }
  void TearDown() override {
    m_pdp.reset();
    m_pra.reset();
    EngineTest::TearDown();
  }

  static CPerspectiveProjection3D Perspective(const FLOAT3D &vEye) {
    CPerspectiveProjection3D pr;
    pr.FOVL() = 90.0f;
    pr.ViewerPlacementL() = CPlacement3D(vEye, ANGLE3D(0, 0, 0));
    pr.Prepare();
    return pr;
  }

  // A render probe with the block model, queuing that many particle squares at its position.
  CEntity *Probe(const char *strName, const FLOAT3D &vPos, INDEX ctSquares, COLOR colLight = 0) {
    CEntity *pen = Create("Classes\\TestRenderProbe.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0)));
    pen->PropertyValue<CTString>(pen->PropertyForName("Name")) = strName;
    pen->PropertyValue<INDEX>(pen->PropertyForName("Squares")) = ctSquares;
    pen->PropertyValue<COLOR>(pen->PropertyForName("Light")) = colLight;
    pen->Initialize();
    pen->GetModelObject()->SetData_t("Models\\Test\\Block.mdl");
    return pen;
  }

  void Render() { RenderView(*m_pwo, *m_penViewer, m_apr, *m_pdp); }

  // The pixel at (x, y) from the top left of the raster.
  Pixel At(PIX x, PIX y) const {
    std::vector<UBYTE> aub;
    m_pra->ReadPixels(aub);
    const UBYTE *pub = aub.data() + ((size_t)y * RASTER_W + (size_t)x) * 4;
    return {pub[0], pub[1], pub[2]};
  }
  Pixel Centre() const { return At(RASTER_W / 2, RASTER_H / 2); }

  static Pixel Of(COLOR col) { return {(INDEX)(col >> 24), (INDEX)((col >> 16) & 0xFF), (INDEX)((col >> 8) & 0xFF)}; }
  // The wall as the world's light shows its face toward the eye.
  static Pixel Wall() {
    return Of(GL_ShadedColor(GL_SurfaceColor(SURFACE_WALL), FLOAT3D(0, 0, 1), _vWorldLightDirection, _colWorldLight,
                             _colWorldAmbient));
  }
};

// Within the rasteriser's rounding.
::testing::AssertionResult Near(const Pixel &pix, const Pixel &pixExpected) {
  if (std::abs(pix.r - pixExpected.r) <= 2 && std::abs(pix.g - pixExpected.g) <= 2 &&
      std::abs(pix.b - pixExpected.b) <= 2) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << pix.r << ", " << pix.g << ", " << pix.b << ") is not near ("
                                       << pixExpected.r << ", " << pixExpected.g << ", " << pixExpected.b << ")";
}

TEST_F(GLWorldTest, TheWallShowsItsSurfaceColourAndTheInvisibleBlockIsNotDrawn) {
  Render();
  // The invisible block stands right in the middle of the view, in front of the wall.
  EXPECT_TRUE(Near(Centre(), Wall()));
  EXPECT_TRUE(Near(At(RASTER_W / 2, RASTER_H - 1), Of(GL_ShadedColor(GL_SurfaceColor(SURFACE_FLOOR), FLOAT3D(0, 1, 0), _vWorldLightDirection,
                                     _colWorldLight, _colWorldAmbient))));
  EXPECT_TRUE(Near(At(RASTER_W / 2, 0), Of(vl_render::GL_SKY_COLOR)));
  const Pixel pixHidden = Of(GL_SurfaceColor(SURFACE_HIDDEN));
  EXPECT_NE(Centre().r, pixHidden.r);
}

TEST_F(GLWorldTest, AModelIsItsBoxInItsShadingAndHidesWhatLiesBehindIt) {
  // Red light, the world's ambient: the box's face toward the eye.
  const COLOR colLight = 0xFF0000FF;
  const Pixel pixBox = Of(GL_ShadedColor(0xFFFFFFFF, FLOAT3D(0, 0, 1), _vWorldLightDirection, colLight, _colWorldAmbient));
  struct Case {
    const char *strWhat;
    COLOR colBlend;
    FLOAT fMipBias;
    BOOL bSeen;
  } acCases[] = {
    {"opaque", 0xFFFFFFFF, 0.0f, TRUE},
    {"blend alpha 0", 0xFFFFFF00, 0.0f, FALSE},
    {"hidden by its mip factor", 0xFFFFFFFF, 100.0f, FALSE},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    CEntity *pen = Probe("block", FLOAT3D(0, 0, -4), 0, colLight);
    pen->GetModelObject()->mo_colBlendColor = c.colBlend;
    pen->PropertyValue<FLOAT>(pen->PropertyForName("Mip bias")) = c.fMipBias;
    Render();
    EXPECT_TRUE(Near(Centre(), c.bSeen ? pixBox : Wall()));
    pen->Destroy();
  }
}

TEST_F(GLWorldTest, TheViewerIsNotDrawnInItsOwnView) {
  // The eye stands inside the viewer's box: drawn, its faces would fill the view.
  Render();
  EXPECT_TRUE(Near(Centre(), Wall()));
}

TEST_F(GLWorldTest, AHalfTransparentModelShowsTheWallThroughIt) {
  CEntity *pen = Probe("glass", FLOAT3D(0, 0, -4), 0);
  pen->GetModelObject()->mo_colBlendColor = 0x00000080;
  Render();
  const Pixel pix = Centre(), pixWall = Wall();
  EXPECT_NEAR(pix.r, pixWall.r / 2, 3);
  EXPECT_NEAR(pix.g, pixWall.g / 2, 3);
}

TEST_F(GLWorldTest, ParticlesOfAHookShowInFrontOfTheWallAndNotBehindIt) {
  // The probe's square is additive and greenish; its band runs up from its position.
  CEntity *penFront = Probe("front", FLOAT3D(0, 1, -6), 1);
  penFront->GetModelObject()->mo_colBlendColor = 0xFFFFFF00;
  Render();
  const Pixel pixLit = Centre(), pixWall = Wall();
  EXPECT_GT(pixLit.g, pixWall.g + 40);
  penFront->Destroy();

  CEntity *penBehind = Probe("behind", FLOAT3D(0, 1, -12), 1);
  penBehind->GetModelObject()->mo_colBlendColor = 0xFFFFFF00;
  Render();
  EXPECT_TRUE(Near(Centre(), pixWall));
}

TEST_F(GLWorldTest, EachBlendTypeMixesTheParticleWithTheWallBehindIt) {
  CTextureObject to;
  to.SetData_t(CTFILENAME("Textures\\Probe.tex"));
  const Pixel w = Wall();
  struct Case {
    const char *strWhat;
    ParticleBlendType pbt;
    COLOR col;
    Pixel pixExpected;
  } acCases[] = {
    {"additive brightens", PBT_ADD, 0x40404000, {w.r + 0x40, w.g + 0x40, w.b + 0x40}},
    {"additive by alpha", PBT_ADDALPHA, 0x80808080, {w.r + 0x40, w.g + 0x40, w.b + 0x40}},
    {"darkening darkens", PBT_MULTIPLY, 0x808080FF, {w.r / 2, w.g / 2, w.b / 2}},
    {"darkening by alpha 0 leaves it", PBT_MULTIPLY, 0x00000000, w},
    {"alpha-blended", PBT_BLEND, 0x000000FF, {0, 0, 0}},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    Render();
    Particle_PrepareSystem(m_pdp.get(), m_apr);
    Particle_PrepareTexture(&to, c.pbt);
    Particle_SetTexturePart(256, 256, 0, 0);
    Particle_RenderSquare(FLOAT3D(0, 1, -7), 0.5f, 0.0f, c.col);
    Particle_Flush();
    Particle_EndSystem();
    EXPECT_TRUE(Near(Centre(), c.pixExpected));
    // The square's size is its radius: 0.5 m at 7 m reaches 5.7 pixels from the centre, not 11.
    EXPECT_TRUE(Near(At(RASTER_W / 2 + 8, RASTER_H / 2), w));
  }
}

// A y ratio stretches the square upward and downward only: a flame twice as tall as it is wide.
TEST_F(GLWorldTest, ASquareAtYRatioTwoIsTwiceAsTallAsItIsWide) {
  CTextureObject to;
  to.SetData_t(CTFILENAME("Textures\\Probe.tex"));
  // 0.5 m at 7 m reaches 5.7 pixels from the centre, 1 m reaches 11.4: the points 8 pixels to the side and
  // 9 above and below.
  const std::pair<PIX, PIX> aOffsets[] = {{8, 0}, {0, -9}, {0, 9}};
  for (const FLOAT fYRatio : {1.0f, 2.0f}) {
    SCOPED_TRACE(fYRatio);
    Render();
    std::vector<Pixel> apixBefore;
    for (const auto &[x, y] : aOffsets) apixBefore.push_back(At(RASTER_W / 2 + x, RASTER_H / 2 + y));
    Particle_PrepareSystem(m_pdp.get(), m_apr);
    Particle_PrepareTexture(&to, PBT_BLEND);
    Particle_SetTexturePart(256, 256, 0, 0);
    Particle_RenderSquare(FLOAT3D(0, 1, -7), 0.5f, 0.0f, 0x000000FF, fYRatio);
    Particle_Flush();
    Particle_EndSystem();
    EXPECT_TRUE(Near(Centre(), Pixel{0, 0, 0}));
    EXPECT_TRUE(Near(At(RASTER_W / 2 + 8, RASTER_H / 2), apixBefore[0])) << "as wide at either ratio";
    for (size_t i = 1; i < std::size(aOffsets); i++) {
      const auto &[x, y] = aOffsets[i];
      EXPECT_TRUE(Near(At(RASTER_W / 2 + x, RASTER_H / 2 + y), fYRatio == 2.0f ? Pixel{0, 0, 0} : apixBefore[i])) << y;
    }
  }
}

TEST_F(GLWorldTest, ABandAndAQuadCoverWhatTheyJoin) {
  Render();
  Particle_PrepareSystem(m_pdp.get(), m_apr);
  Particle_PrepareTexture(nullptr, PBT_BLEND);
  // A band across the view above the centre, a quad below it.
  Particle_RenderLine(FLOAT3D(-3, 1.7f, -7), FLOAT3D(3, 1.7f, -7), 0.1f, 0xFF0000FF);
  Particle_RenderQuad3D(FLOAT3D(-1, 0.2f, -7), FLOAT3D(1, 0.2f, -7), FLOAT3D(1, 0.4f, -7), FLOAT3D(-1, 0.4f, -7), 0x0000FFFF);
  Particle_Flush();
  Particle_EndSystem();
  // 0.7 m above the eye at 7 m is 8 pixels up; 0.7 m below it 8 pixels down.
  EXPECT_TRUE(Near(At(RASTER_W / 2 + 20, RASTER_H / 2 - 8), Pixel{255, 0, 0}));
  EXPECT_TRUE(Near(At(RASTER_W / 2, RASTER_H / 2 + 8), Pixel{0, 0, 255}));
  EXPECT_TRUE(Near(Centre(), Wall()));
}

// The weapon, 1 m ahead, behind a wall half a metre from the eye.
class GLWeaponTest : public GLWorldTest {
protected:
  void DrawWeapon(FLOAT fDepthFar) {
    CPerspectiveProjection3D pr = Perspective(FLOAT3D(0, 1, -8.5f));
    pr.DepthBufferNearL() = 0.0f;
    pr.DepthBufferFarL() = fDepthFar;
    CModelObject mo;
    mo.SetData_t("Models\\Test\\Block.mdl");
    mo.StretchSingleModel(FLOAT3D(0.1f, 0.1f, 0.1f));
    CRenderModel rm;
    rm.SetObjectPlacement(CPlacement3D(FLOAT3D(0, 0.9f, -9.5f), ANGLE3D(0, 0, 0)));
    rm.rm_colLight = 0x000000FF;
    rm.rm_colAmbient = 0x00FF00FF;
    rm.rm_ulFlags = RMF_WEAPON;
    BeginModelRenderingView(pr, m_pdp.get());
    mo.SetupModelRendering(rm);
    mo.RenderModel(rm);
    EndModelRenderingView(TRUE);
  }
};

TEST_F(GLWeaponTest, TheWeaponInItsDepthRangeStaysInFrontOfACloserWall) {
  m_apr = Perspective(FLOAT3D(0, 1, -8.5f));
  struct Case {
    const char *strWhat;
    FLOAT fDepthFar;
    BOOL bSeen;
  } acCases[] = {{"in the front tenth of the depth", 0.1f, TRUE}, {"in the whole depth", 1.0f, FALSE}};
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    Render();
    DrawWeapon(c.fDepthFar);
    EXPECT_TRUE(Near(Centre(), c.bSeen ? Pixel{0, 255, 0} : Wall()));
  }
}

// What a frame records, with the port's ID (which differs between the two ports) left out.
std::vector<CRecordedCall> WithoutPort(std::vector<CRecordedCall> ac, INDEX iPortID) {
  struct PortArgument {
    const char *strCall;
    size_t iArg;
  };
  static constexpr PortArgument apa[] = {
    {"RenderView", 1}, {"BeginModelRenderingView", 0}, {"Particle_PrepareSystem", 0}};
  for (CRecordedCall &c : ac) {
    for (const PortArgument &pa : apa) {
      if (c.strCall == pa.strCall && pa.iArg < c.afArgs.size() && c.afArgs[pa.iArg] == (FLOAT)iPortID) {
        c.afArgs[pa.iArg] = -1.0f;
      }
    }
  }
  return ac;
}

TEST_F(GLWeaponTest, AFrameRecordsTheSameCallsOnEitherRaster) {
  Probe("block", FLOAT3D(0, 0, -4), 2);
  CDrawPort dpRecording(RASTER_W, RASTER_H);
  struct Frame {
    std::vector<CRecordedCall> acDraws, acParticles;
    INDEX ctDraws, ctPrimitives;
  } afr[2];
  CDrawPort *apdp[2] = {&dpRecording, m_pdp.get()};
  for (INDEX i = 0; i < 2; i++) {
    _pRecorder->Clear();
    RenderView(*m_pwo, *m_penViewer, m_apr, *apdp[i]);
    CPerspectiveProjection3D pr = Perspective(EYE);
    CModelObject mo;
    mo.SetData_t("Models\\Test\\Block.mdl");
    CRenderModel rm;
    BeginModelRenderingView(pr, apdp[i]);
    mo.RenderModel(rm);
    EndModelRenderingView(TRUE);
    Particle_PrepareSystem(apdp[i], m_apr);
    Particle_RenderSquare(FLOAT3D(0, 1, -7), 0.5f, 0.0f, 0xFFFFFFFF);
    Particle_EndSystem();
    afr[i] = {WithoutPort(_pRecorder->rec_acDraws, apdp[i]->GetID()),
              WithoutPort(_pRecorder->rec_acParticles, apdp[i]->GetID()), (INDEX)_pRecorder->rec_ctDraws,
              (INDEX)_pRecorder->rec_ctParticlePrimitives};
  }
  ASSERT_FALSE(afr[0].acParticles.empty());
  ASSERT_EQ(afr[0].acDraws.size(), afr[1].acDraws.size());
  ASSERT_EQ(afr[0].acParticles.size(), afr[1].acParticles.size());
  for (size_t i = 0; i < afr[0].acDraws.size(); i++) {
    EXPECT_EQ(afr[0].acDraws[i].strCall, afr[1].acDraws[i].strCall);
    EXPECT_EQ(afr[0].acDraws[i].afArgs, afr[1].acDraws[i].afArgs) << afr[0].acDraws[i].strCall;
  }
  for (size_t i = 0; i < afr[0].acParticles.size(); i++) {
    EXPECT_EQ(afr[0].acParticles[i].strCall, afr[1].acParticles[i].strCall);
    EXPECT_EQ(afr[0].acParticles[i].afArgs, afr[1].acParticles[i].afArgs) << afr[0].acParticles[i].strCall;
    EXPECT_EQ(afr[0].acParticles[i].strText, afr[1].acParticles[i].strText);
    EXPECT_EQ(afr[0].acParticles[i].ulColor, afr[1].acParticles[i].ulColor);
  }
  EXPECT_EQ(afr[0].ctDraws, afr[1].ctDraws);
  EXPECT_EQ(afr[0].ctPrimitives, afr[1].ctPrimitives);
}

// The raster as a PNG in the build's output, to look at.
BOOL WritePNG(const char *strPath, const std::vector<UBYTE> &aubRGBA, PIX pixW, PIX pixH) {
  FILE *pf = std::fopen(strPath, "wb");
  if (pf == nullptr) return FALSE;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  BOOL bOK = FALSE;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, pf);
    png_set_IHDR(png, info, (png_uint_32)pixW, (png_uint_32)pixH, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (PIX j = 0; j < pixH; j++) png_write_row(png, aubRGBA.data() + (size_t)j * (size_t)pixW * 4);
    png_write_end(png, nullptr);
    bOK = TRUE;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(pf) == 0 && bOK;
}

TEST_F(GLWeaponTest, AViewOfEverythingWritesAPicture) {
  Probe("block", FLOAT3D(-2.5f, 0, -5), 0, 0xFF8040FF);
  CEntity *penGlass = Probe("glass", FLOAT3D(2.5f, 0, -6), 0);
  penGlass->GetModelObject()->mo_colBlendColor = 0x4080FF80;
  Probe("sparks", FLOAT3D(0, 1.5f, -6), 3)->GetModelObject()->mo_colBlendColor = 0xFFFFFF00;
  Render();
  DrawWeapon(0.1f);
  std::vector<UBYTE> aub;
  m_pra->ReadPixels(aub);
  std::filesystem::create_directories(VL_OUTPUT_DIR);
  const std::string strPath = std::string(VL_OUTPUT_DIR) + "/gl_world.png";
  EXPECT_TRUE(WritePNG(strPath.c_str(), aub, RASTER_W, RASTER_H)) << strPath;
  // The view ends in 2-D: no depth test is left on for the port's drawing.
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

}  // namespace
