// What a frame shows of a level's layout: water in its colour and a view from inside it tinted, a door
// of its wall's surface apart from the wall, models in the colours of their kinds with a mark on the
// side they face; and what a run with --frames and no player does.
#include "../HostHarness.h"
#include "FrameCompare.h"
#include <Engine/Render/GLLayout.h>
#include <Engine/Render/GLWorld.h>
#include <Engine/Render/RenderView.h>
#include <cmath>

namespace {

using namespace host_test;
using namespace vl_render;

constexpr INDEX SURFACE_WALL = 4;

// Ava at the origin facing -z. 12 m ahead a wall with a door of its surface in its doorway; ahead on the
// left a pool 2 m deep (its content given apart, so a dry twin is the same level); on the right an
// enemy facing her, before her a health item and a mine.
std::string Layout(INDEX iPoolContent) {
  return "vorlund-level 1\n"
         "world \"Layout\"\n"
         "seed 7\n"
         "entity \"Classes\\WorldBase.ecl\"\n"
         "  box (-30, -1, -30)-(30, 0, 10)\n"
         "  box (-30, 0, -12.5)-(-1.5, 6, -12) surface 4\n"
         "  box (1.5, 0, -12.5)-(30, 6, -12) surface 4\n"
         "  box (-1.5, 3, -12.5)-(1.5, 6, -12) surface 4\n"
         "  sector (-30, -10, -30)-(30, 40, 10)\n"
         "  sector (-8, 0, -11)-(-3, 2, -6) content " + std::to_string(iPoolContent) + "\n"
         "end\n"
         "entity \"Classes\\PlayerMarker.ecl\"\n"
         "  at (0, 0, 0)\n"
         "end\n"
         "entity \"Classes\\MovingBrush.ecl\"\n"
         "  \"Name\" = \"Door\"\n"
         "  box (-1.5, 0, -0.25)-(1.5, 3, 0.25) surface 4\n"
         "  at (0, 0, -12.25)\n"
         "end\n"
         "entity \"Classes\\Headman.ecl\"\n"
         "  at (5, 0, -9) (180, 0, 0)\n"
         "end\n"
         "entity \"Classes\\HealthItem.ecl\"\n"
         "  at (-1.2, 0, -3)\n"
         "end\n"
         "entity \"Classes\\Mine.ecl\"\n"
         "  at (0.9, 0, -3.5)\n"
         "end\n";
}

// Ava in a pool that fills the room, or the same room dry.
std::string Pool(INDEX iContent) {
  return "vorlund-level 1\n"
         "world \"Pool\"\n"
         "entity \"Classes\\WorldBase.ecl\"\n"
         "  box (-30, -1, -30)-(30, 0, 10)\n"
         "  box (-30, 0, -12.5)-(30, 6, -12) surface 4\n"
         "  sector (-30, -10, -30)-(30, 40, 10)\n"
         "  sector (-10, 0, -11)-(10, 5, 5) content " + std::to_string(iContent) + "\n"
         "end\n"
         "entity \"Classes\\PlayerMarker.ecl\"\n"
         "  at (0, 0, 0)\n"
         "end\n";
}

struct Rgb {
  int r, g, b;
};

Rgb Of(COLOR col) { return {(int)(col >> 24), (int)((col >> 16) & 0xFF), (int)((col >> 8) & 0xFF)}; }

// The colour over another at that opacity, as GL blends a translucent face.
Rgb Over(const Rgb &rgbBelow, COLOR col, UBYTE ubAlpha) {
  const Rgb rgb = Of(col);
  const double f = ubAlpha / 255.0;
  return {(int)std::lround(rgb.r * f + rgbBelow.r * (1 - f)), (int)std::lround(rgb.g * f + rgbBelow.g * (1 - f)),
          (int)std::lround(rgb.b * f + rgbBelow.b * (1 - f))};
}

// Within the rasteriser's rounding.
::testing::AssertionResult Near(const Rgb &rgb, const Rgb &rgbExpected) {
  if (std::abs(rgb.r - rgbExpected.r) <= 3 && std::abs(rgb.g - rgbExpected.g) <= 3 && std::abs(rgb.b - rgbExpected.b) <= 3) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << rgb.r << ", " << rgb.g << ", " << rgb.b << ") is not near (" << rgbExpected.r
                                       << ", " << rgbExpected.g << ", " << rgbExpected.b << ")";
}

// The kind whose colour points the way the pixel's does: shading scales a colour, it does not turn it.
GLModelKind NearestKind(const Rgb &rgb) {
  GLModelKind gmkBest = GMK_OTHER;
  double fBest = -1;
  const double fLen = std::sqrt((double)rgb.r * rgb.r + (double)rgb.g * rgb.g + (double)rgb.b * rgb.b);
  for (INDEX i = 0; i < GMK_COUNT; i++) {
    const Rgb rgbKind = Of(GL_ModelKindColor((GLModelKind)i));
    const double fKindLen = std::sqrt((double)rgbKind.r * rgbKind.r + (double)rgbKind.g * rgbKind.g + (double)rgbKind.b * rgbKind.b);
    const double fCos = (rgb.r * rgbKind.r + rgb.g * rgbKind.g + rgb.b * rgbKind.b) / (fLen * fKindLen);
    if (fCos > fBest) {
      fBest = fCos;
      gmkBest = (GLModelKind)i;
    }
  }
  return gmkBest;
}

class LayoutFrames : public Host {
protected:
  // The frame of tick 10 of a level of this test, as Ava sees it once her view has faded in.
  Frame FrameOfLevel(const char *strName, const std::string &strLevel) {
    const fs::path pathLevel = m_pathTemp / strName;
    std::ofstream(pathLevel, std::ios::binary) << strLevel;
    const fs::path pathFrames = m_pathTemp / (std::string(strName) + "-frames");
    const HostRun hr = Run("run " + Quote(pathLevel.string()) + " --player Ava --ticks 10 --every 10 --frames " + Quote(pathFrames.string()));
    EXPECT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
    Frame fr;
    CTString strError;
    EXPECT_TRUE(fr.Read((pathFrames / "tick-000010.png").string(), strError)) << strError;
    return fr;
  }
  static Rgb At(Frame &fr, PIX i, PIX j) {
    const UBYTE *pub = fr.At(i, j);
    return {pub[0], pub[1], pub[2]};
  }
};

// The wall's face toward the eye, and the door's, mixed toward the tint.
Rgb Shaded(COLOR col) { return Of(GL_ShadedColor(col, FLOAT3D(0, 0, 1), _vWorldLightDirection, _colWorldLight, _colWorldAmbient)); }
COLOR Tinted(COLOR col) {
  const Rgb rgb = Of(col), rgbTint = Of(GL_BRUSH_ENTITY_TINT);
  auto mix = [](int i, int iTint) { return (UBYTE)(i + (iTint - i) * GL_BRUSH_ENTITY_TINT_SHARE + 0.5f); };
  return RGBAToColor(mix(rgb.r, rgbTint.r), mix(rgb.g, rgbTint.g), mix(rgb.b, rgbTint.b), 0xFF);
}

TEST_F(LayoutFrames, TheWaterTheDoorAndTheKindsStandApart) {
  Frame frWet = FrameOfLevel("Layout.lvl", Layout(1));
  Frame frDry = FrameOfLevel("LayoutDry.lvl", Layout(0));
  ASSERT_EQ(frWet.fr_pixWidth, 640);
  // The pool's face toward her, over the ground behind it; dry, the ground alone.
  const COLOR colWater = GL_ShadedColor(GL_WATER_COLOR, FLOAT3D(0, 0, 1), _vWorldLightDirection, _colWorldLight, _colWorldAmbient);
  for (const PIX i : {60, 120}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(At(frWet, i, 270), Over(At(frDry, i, 270), colWater, GL_PORTAL_ALPHA)));
  }
  // The wall beside the doorway plain, the door in it tinted; the edge between them dark.
  EXPECT_TRUE(Near(At(frWet, 200, 200), Shaded(GL_SurfaceColor(SURFACE_WALL))));
  EXPECT_TRUE(Near(At(frWet, 300, 265), Shaded(Tinted(GL_SurfaceColor(SURFACE_WALL)))));
  const Rgb rgbEdge = At(frWet, 279, 250);
  EXPECT_LT(std::max({rgbEdge.r, rgbEdge.g, rgbEdge.b}), 60);
  // The enemy red, the item yellow, the mine orange.
  struct Case {
    const char *strWhat;
    PIX i, j;
    GLModelKind gmk;
  } acases[] = {
      {"the enemy", 545, 300, GMK_ENEMY},
      {"the health item", 180, 420, GMK_ITEM},
      {"the mine", 405, 412, GMK_PROJECTILE},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strWhat);
    EXPECT_EQ(NearestKind(At(frWet, c.i, c.j)), c.gmk);
  }
  // The enemy faces her: its mark stands on the face she sees.
  const Rgb rgbMark = At(frWet, 537, 268);
  EXPECT_LT(std::max({rgbMark.r, rgbMark.g, rgbMark.b}), 40);
}

TEST_F(LayoutFrames, AViewFromInsideWaterIsTintedByIt) {
  Frame frWet = FrameOfLevel("Pool.lvl", Pool(1));
  Frame frDry = FrameOfLevel("PoolDry.lvl", Pool(0));
  // The wall ahead, off the crosshair. (Her eye lies lower in the water, so the ground is not where it
  // lies in the dry room.)
  for (const PIX j : {150, 200}) {
    SCOPED_TRACE(j);
    EXPECT_TRUE(Near(At(frWet, 400, j), Over(At(frDry, 400, j), GL_WATER_COLOR, GL_UNDER_WATER_ALPHA)));
  }
}

TEST_F(LayoutFrames, FramesOfARunWithNoPlayerStopItBeforeItsFirstTick) {
  const fs::path pathFrames = m_pathTemp / "frames";
  const HostRun hr = Run("run 'Levels\\Road.lvl' --ticks 3 --frames " + Quote(pathFrames.string()));
  EXPECT_EQ(hr.hr_iExit, 1);
  EXPECT_NE(hr.hr_strErr.find("vorlund: error: --frames draws the screen of the player in slot 0, and this run has none: give "
                              "--player NAME, or an input script that joins one"),
            std::string::npos)
      << hr.hr_strErr;
  EXPECT_EQ(hr.hr_strOut.find("tick 1"), std::string::npos) << hr.hr_strOut;
  EXPECT_TRUE(fs::is_empty(pathFrames));
  // A player the script brings in is one: her frames start once she is in.
  std::ofstream(m_pathTemp / "join.input") << "2 join \"Ava\"\n";
  const HostRun hrJoined = Run("run 'Levels\\Road.lvl' --ticks 3 --input " + Quote((m_pathTemp / "join.input").string()) +
                               " --frames " + Quote(pathFrames.string()));
  EXPECT_EQ(hrJoined.hr_iExit, 0) << hrJoined.hr_strErr;
  EXPECT_FALSE(fs::exists(pathFrames / "tick-000001.png"));
  EXPECT_TRUE(fs::exists(pathFrames / "tick-000003.png"));
}

}  // namespace
