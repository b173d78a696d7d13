// The clouds around items and particles holders: how many squares each draws by the distance (its mip
// factor), where they lie, how they fade, where each stops drawing, and the shared fade function.
#include "ItemHarness.h"
#include <Vorlund/Particles/Particles.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

// Fixture with one health item as the entity that clouds are drawn around. Draw runs a renderer
// inside a complete particle session and hands back the calls it made, and the tests read counts,
// positions, sizes and colours from those.
class ItemParticlesTest : public ItemTest {
protected:
  CItem *m_pit = nullptr;
  void SetUp() override {
    // The base set-up comes first because the particles and the item are built on it. TearDown
    // goes the other way round and closes the particles before the base takes its world down.
    ItemTest::SetUp();
    InitParticles();
    m_pit = Place("HealthItem", "", FLOAT3D(2, 0, -3));
  }
  void TearDown() override {
    CloseParticles();
    ItemTest::TearDown();
  }
  // The calls a renderer makes at that mip factor, as the item's own rendering hook would make them.
  std::vector<CRecordedCall> Draw(FLOAT fMipFactor, const std::function<void()> &fnRender) {
    CAnyProjection3D apr;
    Particle_PrepareSystem(&m_dp, apr);
    Particle_PrepareEntity(fMipFactor, FALSE, FALSE, m_pit);
    // The recorder gathers calls over the whole test, so the length before rendering marks where
    // this draw begins. Without it, a second Draw in the same test would return the first one's
    // squares too.
    const size_t iFrom = _pRecorder->rec_acParticles.size();
    fnRender();
    // The copy is made before the system ends, so a call recorded by the ending itself would not
    // be taken for the cloud's.
    std::vector<CRecordedCall> ac(_pRecorder->rec_acParticles.begin() + (ptrdiff_t)iFrom, _pRecorder->rec_acParticles.end());
    Particle_EndSystem();
    return ac;
  }
  // Keeps the squares in the order they were drawn, which the trail tests rely on when they index
  // into the result.
  static std::vector<CRecordedCall> Squares(const std::vector<CRecordedCall> &ac) {
    std::vector<CRecordedCall> acSquares;
    for (const CRecordedCall &c : ac) {
      if (c.strCall == "Particle_RenderSquare") acSquares.push_back(c);
    }
    return acSquares;
  }
  // A recorded square holds its centre in the first three arguments; the tests read its size from
  // the fourth.
  static FLOAT3D Position(const CRecordedCall &c) { return FLOAT3D(c.afArgs[0], c.afArgs[1], c.afArgs[2]); }
};

using Renderer = std::function<void(CEntity *, FLOAT fSize, FLOAT fHeight, INDEX ct)>;
// The renderers share one signature so that the table of cases can hold a pointer to any of them.
// Each fixes its own texture and passes the count through; a parameter without a name is one that
// its cloud does not take.
const Renderer _rStardust = [](CEntity *pen, FLOAT fSize, FLOAT fHeight, INDEX ct) {
  Particles_Stardust(pen, fSize, fHeight, PT_STAR08, ct);
};
const Renderer _rSpiral = [](CEntity *pen, FLOAT fSize, FLOAT fHeight, INDEX ct) {
  Particles_Spiral(pen, fSize, fHeight, PT_STAR04, ct);
};
const Renderer _rAtomic = [](CEntity *pen, FLOAT fSize, FLOAT fHeight, INDEX ct) {
  Particles_Atomic(pen, fSize, fHeight, PT_STAR07, ct);
};
// The last argument is the mip factor at which this cloud disappears, chosen as 7 to match the
// fixed cut-off of the others.
const Renderer _rEmanate = [](CEntity *pen, FLOAT fSize, FLOAT fHeight, INDEX ct) {
  Particles_Emanate(pen, fSize, fHeight, PT_STAR04, ct, 7.0f);
};
// The particles holder's clouds, with its defaults (stretches 1, size 0.1, params 1) and disappearing at 7.
const Renderer _rRising = [](CEntity *pen, FLOAT fSize, FLOAT, INDEX ct) {
  Particles_Rising(pen, 0.0f, 1e6f, fSize, 1.0f, 1.0f, 1.0f, 0.1f, PT_STAR03, ct);
};
// Size and height are ignored here: the plane's stretches and sizes are fixed, and its own
// disappearing factor is 7.
const Renderer _rEmanatePlane = [](CEntity *pen, FLOAT, FLOAT, INDEX ct) {
  Particles_EmanatePlane(pen, 1.0f, 1.0f, 1.0f, 0.1f, 1.0f, 1.0f, PT_STAR06, ct, 7.0f);
};
const Renderer _rFountain = [](CEntity *pen, FLOAT fSize, FLOAT fHeight, INDEX ct) {
  Particles_Fountain(pen, fSize, fHeight, PT_WATER01, ct);
};
// A trail of 20 steps up close.
const Renderer _rIndicator = [](CEntity *pen, FLOAT fSize, FLOAT fHeight, INDEX ct) {
  Particles_PowerUpIndicator(pen, PT_STAR08, 0.1f, fSize, fHeight, ct, 20);
};

// Squares by the mip factor: the trails of the spiral and atomic clouds shorten toward the cut-off,
// past which no batch opens; -1 means "at most the count" (the stars and the growing particles show
// only part of their cycle).
TEST_F(ItemParticlesTest, EachCloudDrawsItsSquaresUpToItsCutOff) {
  // The expected count is particles times the squares of each trail. The spiral draws 6 * 10 = 60
  // up close, 6 * 6 = 36 at 6 and 6 * 3 = 18 at 7; the atomic cloud 12 * 32 = 384, then 12 * 22 =
  // 264 and 12 * 12 = 144. The fountain draws 64 * 3 = 192 at any of the distances tried. A null
  // texture means that no call at all is expected, while a count of 0 with a texture means a batch
  // that opens and closes empty.
  struct Case {
    const char *strWhat;
    const Renderer *pr;
    INDEX ct;
    FLOAT fMip;
    INDEX ctSquares;
    const char *strTexture;
  } const acCases[] = {
    {.strWhat = "spiral up close", .pr = &_rSpiral, .ct = 6, .fMip = 0, .ctSquares = 60,
     .strTexture = "Models\\Items\\Particles\\Star04.tex"},
    {.strWhat = "spiral at 5", .pr = &_rSpiral, .ct = 6, .fMip = 5, .ctSquares = 60,
     .strTexture = "Models\\Items\\Particles\\Star04.tex"},
    // In single precision 2.5 - 6 * 0.3 lies just below 0.7, and 2.5 - 7 * 0.3 just below 0.4.
    {.strWhat = "spiral at 6", .pr = &_rSpiral, .ct = 6, .fMip = 6, .ctSquares = 36,
     .strTexture = "Models\\Items\\Particles\\Star04.tex"},
    {.strWhat = "spiral at 7", .pr = &_rSpiral, .ct = 6, .fMip = 7, .ctSquares = 18,
     .strTexture = "Models\\Items\\Particles\\Star04.tex"},
    {.strWhat = "spiral past 7", .pr = &_rSpiral, .ct = 6, .fMip = 7.01f, .ctSquares = 0, .strTexture = nullptr},
    {.strWhat = "atomic up close", .pr = &_rAtomic, .ct = 12, .fMip = -3, .ctSquares = 384,
     .strTexture = "Models\\Items\\Particles\\Star07.tex"},
    {.strWhat = "atomic at 6", .pr = &_rAtomic, .ct = 12, .fMip = 6, .ctSquares = 264,
     .strTexture = "Models\\Items\\Particles\\Star07.tex"},
    {.strWhat = "atomic at 7", .pr = &_rAtomic, .ct = 12, .fMip = 7, .ctSquares = 144,
     .strTexture = "Models\\Items\\Particles\\Star07.tex"},
    {.strWhat = "atomic past 7", .pr = &_rAtomic, .ct = 12, .fMip = 7.5f, .ctSquares = 0, .strTexture = nullptr},
    {.strWhat = "stardust at 7", .pr = &_rStardust, .ct = 320, .fMip = 7, .ctSquares = -1,
     .strTexture = "Models\\Items\\Particles\\Star08.tex"},
    {.strWhat = "stardust past 7", .pr = &_rStardust, .ct = 320, .fMip = 7.01f, .ctSquares = 0, .strTexture = nullptr},
    {.strWhat = "emanating at 7", .pr = &_rEmanate, .ct = 128, .fMip = 7, .ctSquares = -1,
     .strTexture = "Models\\Items\\Particles\\Star04.tex"},
    {.strWhat = "emanating past 7", .pr = &_rEmanate, .ct = 128, .fMip = 7.01f, .ctSquares = 0, .strTexture = nullptr},
    {.strWhat = "no particles", .pr = &_rAtomic, .ct = 0, .fMip = 0, .ctSquares = 0,
     .strTexture = "Models\\Items\\Particles\\Star07.tex"},
    {.strWhat = "stardust, none", .pr = &_rStardust, .ct = 0, .fMip = 0, .ctSquares = 0,
     .strTexture = "Models\\Items\\Particles\\Star08.tex"},
    {.strWhat = "spiral, none", .pr = &_rSpiral, .ct = 0, .fMip = 5, .ctSquares = 0,
     .strTexture = "Models\\Items\\Particles\\Star04.tex"},
    {.strWhat = "atomic at 5", .pr = &_rAtomic, .ct = 16, .fMip = 5, .ctSquares = 512,
     .strTexture = "Models\\Items\\Particles\\Star07.tex"},
    {.strWhat = "rising at 7", .pr = &_rRising, .ct = 256, .fMip = 7, .ctSquares = -1,
     .strTexture = "Models\\Items\\Particles\\Star03.tex"},
    {.strWhat = "rising, none", .pr = &_rRising, .ct = 0, .fMip = 0, .ctSquares = 0,
     .strTexture = "Models\\Items\\Particles\\Star03.tex"},
    {.strWhat = "rising past 7", .pr = &_rRising, .ct = 256, .fMip = 7.01f, .ctSquares = 0, .strTexture = nullptr},
    {.strWhat = "plane at its 7", .pr = &_rEmanatePlane, .ct = 256, .fMip = 7, .ctSquares = -1,
     .strTexture = "Models\\Items\\Particles\\Star06.tex"},
    {.strWhat = "plane, none", .pr = &_rEmanatePlane, .ct = 0, .fMip = 1, .ctSquares = 0,
     .strTexture = "Models\\Items\\Particles\\Star06.tex"},
    {.strWhat = "plane past its 7", .pr = &_rEmanatePlane, .ct = 256, .fMip = 7.01f, .ctSquares = 0,
     .strTexture = nullptr},
    // The fountain has no cut-off.
    {.strWhat = "fountain up close", .pr = &_rFountain, .ct = 64, .fMip = -2, .ctSquares = 192,
     .strTexture = "Models\\Items\\Particles\\Boubble03.tex"},
    {.strWhat = "fountain far away", .pr = &_rFountain, .ct = 64, .fMip = 50, .ctSquares = 192,
     .strTexture = "Models\\Items\\Particles\\Boubble03.tex"},
    {.strWhat = "fountain, none", .pr = &_rFountain, .ct = 0, .fMip = 50, .ctSquares = 0,
     .strTexture = "Models\\Items\\Particles\\Boubble03.tex"},
    {.strWhat = "indicator at 5", .pr = &_rIndicator, .ct = 3, .fMip = 5, .ctSquares = 60,
     .strTexture = "Models\\Items\\Particles\\Star08.tex"},
    // 7 steps of the 20.
    {.strWhat = "indicator at 7", .pr = &_rIndicator, .ct = 3, .fMip = 7, .ctSquares = 21,
     .strTexture = "Models\\Items\\Particles\\Star08.tex"},
    {.strWhat = "indicator past 7", .pr = &_rIndicator, .ct = 3, .fMip = 7.01f, .ctSquares = 0, .strTexture = nullptr},
    {.strWhat = "indicator, none", .pr = &_rIndicator, .ct = 0, .fMip = 0, .ctSquares = 0,
     .strTexture = "Models\\Items\\Particles\\Star08.tex"},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    // The size and height are the same for every case, since neither should alter how many squares
    // appear.
    const std::vector<CRecordedCall> ac = Draw(c.fMip, [&] { (*c.pr)(m_pit, 1.5f, 1.0f, c.ct); });
    const INDEX ctSquares = (INDEX)Squares(ac).size();
    // Clouds that show part of their cycle have no exact count, so they must draw something
    // without exceeding one square a particle.
    if (c.ctSquares >= 0) {
      EXPECT_EQ(ctSquares, c.ctSquares);
    } else {
      EXPECT_GT(ctSquares, 0);
      EXPECT_LE(ctSquares, c.ct);
    }
    // Past the cut-off the renderer must leave before it prepares a texture, and the batch checks
    // below have nothing to look at.
    if (c.strTexture == nullptr) {
      EXPECT_TRUE(ac.empty()) << "no batch beyond the cut-off";
      continue;
    }
    // Stops the test before front and back are read from a list too short to hold a whole batch.
    ASSERT_GE(ac.size(), 3u);
    EXPECT_EQ(ac.front().strCall, CTString("Particle_PrepareTexture"));
    EXPECT_EQ(ac.front().strText, CTString(c.strTexture));
    EXPECT_EQ(ac.back().strCall, CTString("Particle_Flush"));
    // The flush carries the number of squares in the batch, so it must agree with the squares
    // recorded, 0 included.
    EXPECT_EQ(ac.back().afArgs[0], (FLOAT)ctSquares);
  }
}

// Over a stretch of time a star shows about 15 % of it, and a growing particle half of it.
TEST_F(ItemParticlesTest, StarsTwinkleForASeventhOfTheirCycleAndGrowingParticlesForHalfOfIt) {
  // Summing over 67 ticks, 3.35 s, evens out the phases of the particles. With 100 particles a
  // tick there are 6700 chances, so about 1005 stars and 3350 growing squares are expected.
  INDEX ctStars = 0, ctGrowing = 0;
  for (INDEX iTick = 0; iTick < 67; iTick++) {
    // Time has to advance between samples, or each round would see the clouds at the same moment
    // of their cycle.
    Tick();
    ctStars += (INDEX)Squares(Draw(1, [&] { _rStardust(m_pit, 1, 1, 100); })).size();
    ctGrowing += (INDEX)Squares(Draw(1, [&] { _rEmanate(m_pit, 1, 1, 100); })).size();
  }
  // The margin accepts shares from 0.11 to 0.19 for stars, and the next line from 0.42 to 0.58 for
  // growing particles.
  EXPECT_NEAR(ctStars / (67.0 * 100), 0.15, 0.04);
  EXPECT_NEAR(ctGrowing / (67.0 * 100), 0.5, 0.08);
}

TEST_F(ItemParticlesTest, CloudsStandTheirHeightUpTheEntitysOwnAxisAndSpreadByTheirSize) {
  // Turned on its side (an entity that stays so, not an item that rights itself), its up axis points
  // along x.
  CEntity *pen = Create("Classes\\TestProbe.ecl", CPlacement3D(FLOAT3D(2, 0, -3), ANGLE3D(0, 0, 90)));
  pen->Initialize();
  // With the last and present placements equal, a placement blended between two ticks is the same
  // as the one used for the expected centre.
  pen->en_plLastPlacement = pen->GetPlacement();
  const FLOATmatrix3D &m = pen->GetRotationMatrix();
  // The second column of the rotation matrix is the entity's up axis. After a quarter turn it lies
  // along x, and the absolute value leaves open which way it points.
  ASSERT_NEAR(std::fabs(m(1, 2)), 1.0f, 1e-5f);
  const FLOAT3D vUp(m(1, 2), m(2, 2), m(3, 2));
  // The height passed to the clouds is 4, so their centre lies 4 m along that axis and not 4 m up
  // the world's y.
  const FLOAT3D vCentre = FLOAT3D(2, 0, -3) + vUp * 4.0f;
  for (INDEX iTick = 0; iTick < 10; iTick++) {
    Tick();
    for (const CRecordedCall &c : Squares(Draw(0, [&] { _rStardust(pen, 2, 4, 200); }))) {
      const FLOAT3D v = Position(c) - vCentre;
      // A size of 2 spans 1 m to each side of the centre, so no coordinate may leave that box
      // beyond rounding.
      EXPECT_LE(std::max({std::fabs(v(1)), std::fabs(v(2)), std::fabs(v(3))}), 1.0f + 1e-4f);
      // The size of a square is fixed for each cloud: 0.15 for a star here and 0.2 for the spiral
      // below, although the cloud's size is 2.
      EXPECT_FLOAT_EQ(c.afArgs[3], 0.15f);
    }
    for (const CRecordedCall &c : Squares(Draw(0, [&] { _rSpiral(pen, 2, 4, 6); }))) {
      const FLOAT3D v = Position(c) - vCentre;
      EXPECT_LE(std::max({std::fabs(v(1)), std::fabs(v(2)), std::fabs(v(3))}), 1.0f + 1e-4f);
      EXPECT_FLOAT_EQ(c.afArgs[3], 0.2f);
    }
  }
}

TEST_F(ItemParticlesTest, TrailsFadeFromTheirHeadAndStarsFromTheMiddleOfTheirWindow) {
  // The spiral's first square of each particle is the brightest; its trail halves the blue.
  const std::vector<CRecordedCall> acSpiral = Squares(Draw(0, [&] { _rSpiral(m_pit, 1, 1, 3); }));
  // Three particles of ten squares each; squares 0 to 9 are the whole trail of the first.
  ASSERT_EQ(acSpiral.size(), 30u);
  EXPECT_EQ(acSpiral[0].ulColor, 0xFFFF7FFFu);
  // The tenth square keeps a tenth of the brightness: 255 * 0.1 rounds to 26, and half of that
  // gives 13 for blue.
  EXPECT_EQ(acSpiral[9].ulColor, RGBAToColor(26, 26, 13, 255));
  // The electrons are blue and dim.
  const std::vector<CRecordedCall> acAtomic = Squares(Draw(0, [&] { _rAtomic(m_pit, 1, 1, 1); }));
  ASSERT_EQ(acAtomic.size(), 32u);
  // Even the head of the trail has about an eighth of full red and green and a quarter of full
  // blue.
  EXPECT_EQ(acAtomic[0].ulColor, RGBAToColor(31, 31, 63, 255));
  // The emanating cloud is black up close and at its disappearing mip factor, bright between, and dim
  // from nine tenths of it on.
  for (const FLOAT fMip : {0.0f, 7.0f}) {
    // 0x000000FF is black with full alpha: the brightness fades through the colour while the alpha
    // stays.
    for (const CRecordedCall &c : Squares(Draw(fMip, [&] { _rEmanate(m_pit, 1, 1, 64); }))) {
      EXPECT_EQ(c.ulColor, 0x000000FFu) << fMip;
    }
  }
  UBYTE ubBrightest = 0;
  // At 3 the distance fade is fully open, so among 256 particles some should come close to full
  // brightness. The top byte of the colour is red.
  for (const CRecordedCall &c : Squares(Draw(3, [&] { _rEmanate(m_pit, 1, 1, 256); }))) {
    ubBrightest = std::max(ubBrightest, (UBYTE)(c.ulColor >> 24));
  }
  EXPECT_GT(ubBrightest, 200);
  // The last tenth of the range runs from 6.3 to 7, and 6.65 is halfway through it, so brightness
  // is at most half: 128 of 255.
  for (const CRecordedCall &c : Squares(Draw(6.65f, [&] { _rEmanate(m_pit, 1, 1, 256); }))) {
    EXPECT_LE((UBYTE)(c.ulColor >> 24), 128);
  }
}

TEST_F(ItemParticlesTest, ACountPastTheTablesReusesItsRows) {
  // Particle 1024 takes the same row as particle 0. Its ten squares begin at 1024 * 10 = 10240,
  // and each must lie exactly where the matching square of the first trail lies.
  const std::vector<CRecordedCall> ac = Squares(Draw(0, [&] { _rSpiral(m_pit, 1, 1, 1025); }));
  ASSERT_EQ(ac.size(), 10250u);
  for (INDEX j = 0; j < 10; j++) {
    EXPECT_EQ(Position(ac[j]), Position(ac[10240 + j]));
  }
}

TEST_F(ItemParticlesTest, TheFadeRisesAndFallsOverItsFractionsOfTheRange) {
  // fIn and fOut are fractions of the range from fLo to fHi. With 0..10 and 0.2 the fade rises
  // over the first 2 units, so 1 gives 1 / 2 = 0.5, and falls over the last 2, so 9 gives 0.5. A
  // fraction of 0 skips that slope: 0.01 is already at 1. Values outside the range, a range of no
  // width and NaN all give 0.
  struct Case {
    FLOAT fX, fLo, fHi, fIn, fOut, fFade;
  } const acCases[] = {
    {.fX = 0, .fLo = 0, .fHi = 10, .fIn = 0.2f, .fOut = 0.2f, .fFade = 0},
    {.fX = 10, .fLo = 0, .fHi = 10, .fIn = 0.2f, .fOut = 0.2f, .fFade = 0},
    {.fX = -1, .fLo = 0, .fHi = 10, .fIn = 0.2f, .fOut = 0.2f, .fFade = 0},
    {.fX = 1, .fLo = 0, .fHi = 10, .fIn = 0.2f, .fOut = 0.2f, .fFade = 0.5f},
    {.fX = 5, .fLo = 0, .fHi = 10, .fIn = 0.2f, .fOut = 0.2f, .fFade = 1},
    {.fX = 9, .fLo = 0, .fHi = 10, .fIn = 0.2f, .fOut = 0.2f, .fFade = 0.5f},
    {.fX = 6.65f, .fLo = 0, .fHi = 7, .fIn = 0, .fOut = 0.1f, .fFade = 0.5f},
    {.fX = 0.01f, .fLo = 0, .fHi = 7, .fIn = 0, .fOut = 0.1f, .fFade = 1},
    {.fX = 3, .fLo = 2, .fHi = 2, .fIn = 0.5f, .fOut = 0.5f, .fFade = 0},
    {.fX = NAN, .fLo = 0, .fHi = 1, .fIn = 0.5f, .fOut = 0.5f, .fFade = 0},
  };
  for (const Case &c : acCases) {
    EXPECT_NEAR(FadeRatio(c.fX, c.fLo, c.fHi, c.fIn, c.fOut), c.fFade, 1e-5f) << c.fX << " in " << c.fLo << ".." << c.fHi;
  }
}

// What the items' hooks draw in a view follows the kind and the distance.
TEST_F(ItemParticlesTest, ItemsDrawTheirKindsCloudInAPlayersView) {
  CPlayer *ppl = Join(FLOAT3D(0, 0, 0), 0, TRUE, "Ava");
  struct Case {
    const char *strClass, *strProperties;
    FLOAT fDistance;
    INDEX ctSquares;  // -1: some
  } const acCases[] = {
    {"WeaponItem", "", 3, 12 * 32},
    {"WeaponItem", "", 300, 0},
    {"AmmoItem", "  \"Type\" = \"Rockets\"\n", 3, 6 * 10},
    {"AmmoPack", "", 3, 10 * 10},
    {"PowerUpItem", "  \"Type\" = \"ValkorBomb\"\n", 3, 12 * 32},
    {"ArmorItem", "", 3, -1},
    {"KeyItem", "", 3, -1},
  };
  INDEX iRow = 0;
  for (const Case &c : acCases) {
    SCOPED_TRACE(std::string(c.strClass) + " at " + std::to_string(c.fDistance));
    // Each row gets its own spot 100 m along x, and the player is moved to face it, so earlier
    // items stay away from the one being viewed. The counter is raised here once and used again
    // for the player.
    CItem *pit = Place(c.strClass, c.strProperties, FLOAT3D(100.0f * ++iRow, 0, -c.fDistance));
    ppl->SetPlacement(CPlacement3D(FLOAT3D(100.0f * iRow, 0, 0), ANGLE3D(0, 0, 0)));
    // The last placement follows the jump, so the view is not blended from the previous row's
    // spot.
    ppl->en_plLastPlacement = ppl->GetPlacement();
    Settle();
    // The lookup throws when the item is not in the view, so the weapon at 300 m must still be
    // viewed and yet draw no squares.
    const INDEX ctSquares = View(ppl).at(pit->en_ulID).Squares();
    if (c.ctSquares >= 0) {
      EXPECT_EQ(ctSquares, c.ctSquares);
    } else {
      EXPECT_GT(ctSquares, 0);
    }
  }
}

}  // namespace
