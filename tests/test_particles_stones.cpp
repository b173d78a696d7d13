// The stone chips of a collapsing obelisk, a collapsing pylon and a ground hit: every chip where its
// random rows put it on its parabola (its start point at age 0: up the obelisk, over the pylon's patch, at
// the hit), its frame, size, spin and colour; opaque until 7.5 s and clear from 10 s on; one start time
// always the same shower, another a different one; the ground hit's stretch making chips faster and bigger.
#include "ParticleHarness.h"
#include <Vorlund/Particles/EffectCalls.h>
#include <cmath>
#include <functional>

namespace {

// A start whose row sums run past the tables' end (30.03 x 33 = 990.99, x 100 = 3003).
constexpr FLOAT TM_START = 30.03f;
const FLOAT3D AT(3, 1, -6);
const ANGLE3D TURNED(30, 20, 10);

// A chip as drawn: the frame its texture part selects and its square.
struct Chip {
  INDEX ch_iFrame;
  CRecordedCall ch_cSquare;
};

// What the Part says of chip i of a kind: its velocity, extra offset (both in world axes) and size.
struct Expected {
  FLOAT3D ex_vVelocity, ex_vOffset;
  FLOAT ex_fGravity, ex_fSize;
};

FLOAT3D Row3(INDEX iRow) { return vl::particles::RandomPosition(iRow); }
INDEX SumRow(INDEX i, FLOAT tmStart, FLOAT fScale) { return (INDEX)((FLOAT)i + tmStart * fScale) % 1024; }

class StoneParticlesTest : public ParticleStageTest {
protected:
  CEntity *m_pen = nullptr;
  void SetUp() override {
    ParticleStageTest::SetUp();
    m_pen = Stage(AT, TURNED);
  }
  // The chips of one call in order: each selects its frame of the strip, then draws its square.
  static std::vector<Chip> Chips(const std::vector<CRecordedCall> &ac, INDEX ct) {
    ExpectBatch(ac, texStonesSpill01, PBT_BLEND, ct);
    EXPECT_EQ(ac.size(), (size_t)(2 * ct + 2));
    std::vector<Chip> ach;
    for (size_t i = 1; i + 2 < ac.size(); i += 2) {
      EXPECT_EQ(ac[i].strCall, CTString("Particle_SetTexturePart"));
      EXPECT_EQ(ac[i].afArgs[0], 256.0f);
      EXPECT_EQ(ac[i].afArgs[1], 256.0f);
      EXPECT_EQ(ac[i].afArgs[3], 0.0f);
      EXPECT_EQ(ac[i + 1].strCall, CTString("Particle_RenderSquare"));
      ach.push_back(Chip{.ch_iFrame = (INDEX)ac[i].afArgs[2], .ch_cSquare = ac[i + 1]});
    }
    return ach;
  }
  std::vector<Chip> Obelisk(CEntity *pen, FLOAT tmStart) {
    return Chips(Draw(pen, 1.0f, [&] { Particles_DestroyingObelisk(pen, tmStart); }), 128);
  }
  std::vector<Chip> Pylon(CEntity *pen, const FLOAT3D &vDirection, FLOAT tmStart) {
    return Chips(Draw(pen, 1.0f, [&] { Particles_DestroyingPylon(pen, vDirection, tmStart); }), 128);
  }
  std::vector<Chip> HitGround(CEntity *pen, FLOAT tmStart, FLOAT fStretch) {
    return Chips(Draw(pen, 1.0f, [&] { Particles_HitGround(pen, tmStart, fStretch); }), 64);
  }
  // The Part's table, row by row.
  static Expected ObeliskChip(INDEX i, FLOAT tmStart) {
    const FLOAT3D e1 = Row3(SumRow(i, tmStart, 33)), e2 = Row3(SumRow(i, tmStart, 100));
    return {.ex_vVelocity = FLOAT3D(e1(1) * 50, (e1(2) + 0.25f) * 50, e1(3) * 50),
            .ex_vOffset = FLOAT3D(0, (e2(2) + 0.5f) * 116, 0),
            .ex_fGravity = -20,
            .ex_fSize = (e2(3) + 1) * 1.5f};
  }
  Expected PylonChip(INDEX i, FLOAT tmStart, const FLOAT3D &vDirection) const {
    const FLOAT3D e1 = Row3(SumRow(i, tmStart, 33)), e2 = Row3(SumRow(i, tmStart, 100));
    const FLOATmatrix3D &m = m_pen->GetRotationMatrix();
    return {.ex_vVelocity = m * ((vDirection + e1) * 50),
            .ex_vOffset = m * FLOAT3D(e2(2) * 32, (e2(3) + 0.5f) * 56, 0),
            .ex_fGravity = -20,
            .ex_fSize = (e2(3) + 1) * 1.5f};
  }
  static Expected HitChip(INDEX i, FLOAT tmStart, FLOAT fStretch) {
    const FLOAT3D e1 = Row3(SumRow(i, tmStart, 33)), e2 = Row3(SumRow(i, tmStart, 100));
    const FLOAT f = 1 + (fStretch - 1) * 0.5f / 0.975f;
    return {.ex_vVelocity = FLOAT3D(e1(1) * 1.5f, (e1(2) + 0.5f) * 3, e1(3) * 1.5f) * (f * 50),
            .ex_vOffset = FLOAT3D(0, 0, 0),
            .ex_fGravity = -30,
            .ex_fSize = (e2(3) + 1) * 4 * fStretch};
  }
  // Chip i at an age: where the Part puts it, its frame, size, spin and colour with that alpha.
  static void ExpectChip(const Chip &ch, const Expected &ex, INDEX i, FLOAT tmStart, FLOAT fAge, UBYTE ubAlpha) {
    SCOPED_TRACE(i);
    ExpectNear(Position(ch.ch_cSquare),
               AT + ex.ex_vVelocity * fAge + FLOAT3D(0, ex.ex_fGravity * fAge * fAge, 0) + ex.ex_vOffset, 2e-3f);
    EXPECT_EQ(ch.ch_iFrame, ((INDEX)(tmStart * 100) % 8 + i) % 8);
    EXPECT_FLOAT_EQ(ch.ch_cSquare.afArgs[3], ex.ex_fSize);
    EXPECT_NEAR(ch.ch_cSquare.afArgs[4], fAge * 200, 1e-3f);
    EXPECT_EQ(ch.ch_cSquare.afArgs[5], 1.0f);
    const FLOAT3D e3 = Row3(SumRow(i, tmStart, 10));
    EXPECT_EQ(ch.ch_cSquare.ulColor,
              HSVToColor((UBYTE)(INDEX)(e3(1) * 8 + 16), (UBYTE)(INDEX)((e3(2) + 0.5f) * 64 + 96),
                         (UBYTE)(INDEX)(e3(3) * 64 + 128)) |
                  ubAlpha);
  }
};

constexpr INDEX SAMPLED[] = {0, 1, 33, 34, 35, 63, 100, 127};

// At age 0 every chip sits at its start point: obelisk chips up to 116 units up its height, pylon chips
// over their patch in its own axes, ground-hit chips at the hit; two seconds on each has flown its parabola.
TEST_F(StoneParticlesTest, EachChipFliesFromItsStartPointWhereItsRowsSay) {
  const FLOAT3D vDirection(0.5f, 0.25f, -1);
  for (FLOAT fAge : {0.0f, 2.0f}) {
    SCOPED_TRACE(fAge);
    Now(TM_START + (TIME)fAge);
    const std::vector<Chip> achObelisk = Obelisk(m_pen, TM_START);
    const std::vector<Chip> achPylon = Pylon(m_pen, vDirection, TM_START);
    const std::vector<Chip> achHit = HitGround(m_pen, TM_START, 1.0f);
    for (INDEX i : SAMPLED) {
      ExpectChip(achObelisk[(size_t)i], ObeliskChip(i, TM_START), i, TM_START, fAge, 255);
      ExpectChip(achPylon[(size_t)i], PylonChip(i, TM_START, vDirection), i, TM_START, fAge, 255);
      if (i < 64) ExpectChip(achHit[(size_t)i], HitChip(i, TM_START, 1.0f), i, TM_START, fAge, 255);
    }
  }
  // At the start the obelisk's chips stand in a column over its foot.
  Now(TM_START);
  FLOAT fLowest = 1e9f, fHighest = -1e9f;
  for (const Chip &ch : Obelisk(m_pen, TM_START)) {
    const FLOAT3D v = Position(ch.ch_cSquare);
    EXPECT_NEAR(v(1), AT(1), 1e-4f);
    EXPECT_NEAR(v(3), AT(3), 1e-4f);
    fLowest = std::min(fLowest, v(2) - AT(2));
    fHighest = std::max(fHighest, v(2) - AT(2));
  }
  EXPECT_GE(fLowest, 0.0f);
  EXPECT_LE(fHighest, 116.0f);
  EXPECT_GT(fHighest - fLowest, 80.0f);
}

// Fully opaque until 7.5 s, then fading to nothing at 10 s; after it still nothing shows. Every kind alike.
TEST_F(StoneParticlesTest, ChipsAreOpaqueUntil7Point5SecondsAndClearFrom10On) {
  const struct {
    FLOAT fAge;
    UBYTE ubAlpha;
  } aCases[] = {{0, 255}, {5, 255}, {7.4f, 255}, {8.75f, 127}, {9.2f, 81}, {10, 0}, {10.5f, 0}, {60, 0}};
  const std::function<std::vector<Chip>()> afnKinds[] = {
      [&] { return Obelisk(m_pen, TM_START); },
      [&] { return Pylon(m_pen, FLOAT3D(0, 0, -1), TM_START); },
      [&] { return HitGround(m_pen, TM_START, 2.0f); },
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAge);
    Now(TM_START + (TIME)c.fAge);
    for (const auto &fnKind : afnKinds) {
      for (const Chip &ch : fnKind()) EXPECT_EQ(Alpha(ch.ch_cSquare), c.ubAlpha);
    }
  }
}

// The same start time always throws the same shower (from wherever the effector stands); another start
// picks other rows and frames.
TEST_F(StoneParticlesTest, TheSameStartGivesTheSameShowerAndAnotherStartAnother) {
  CEntity *penElsewhere = Stage(AT + FLOAT3D(10, 0, 0), TURNED);
  const FLOAT fAge = 1.5f;
  Now(TM_START + (TIME)fAge);
  const std::vector<Chip> ach = Obelisk(m_pen, TM_START), achAgain = Obelisk(m_pen, TM_START);
  const std::vector<Chip> achElsewhere = Obelisk(penElsewhere, TM_START);
  const FLOAT tmOther = TM_START + 1.07f;
  Now(tmOther + (TIME)fAge);
  const std::vector<Chip> achOther = Obelisk(m_pen, tmOther);
  INDEX ctMoved = 0;
  for (size_t i = 0; i < ach.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ach[i].ch_cSquare.afArgs, achAgain[i].ch_cSquare.afArgs);
    EXPECT_EQ(ach[i].ch_cSquare.ulColor, achAgain[i].ch_cSquare.ulColor);
    ExpectNear(Position(achElsewhere[i].ch_cSquare), Position(ach[i].ch_cSquare) + FLOAT3D(10, 0, 0));
    EXPECT_EQ(achElsewhere[i].ch_iFrame, ach[i].ch_iFrame);
    if ((Position(achOther[i].ch_cSquare) - Position(ach[i].ch_cSquare)).Length() > 0.1f) ctMoved++;
  }
  EXPECT_GT(ctMoved, 120);
  // 3003 and 3110: frames start at 3 and 6.
  EXPECT_EQ(ach[0].ch_iFrame, 3);
  EXPECT_EQ(achOther[0].ch_iFrame, 6);
}

// A stretch of 1 throws at the base speed; a larger one both faster (half as fast again as the stretch grows,
// over 0.975) and bigger (by the stretch), a smaller one slower and smaller.
TEST_F(StoneParticlesTest, AGroundHitsStretchMakesItsChipsFasterAndBigger) {
  const FLOAT fAge = 0.5f;
  Now(TM_START + (TIME)fAge);
  const std::vector<Chip> achBase = HitGround(m_pen, TM_START, 1.0f);
  const struct {
    FLOAT fStretch;
    FLOAT fSpeed;  // times the base
  } aCases[] = {{1, 1}, {2.95f, 2}, {0.025f, 0.5f}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fStretch);
    const std::vector<Chip> ach = HitGround(m_pen, TM_START, c.fStretch);
    const FLOAT3D vFall(0, -30 * fAge * fAge, 0);
    for (INDEX i : {0, 1, 40, 63}) {
      SCOPED_TRACE(i);
      ExpectChip(ach[(size_t)i], HitChip(i, TM_START, c.fStretch), i, TM_START, fAge, 255);
      ExpectNear(Position(ach[(size_t)i].ch_cSquare) - AT - vFall,
                 (Position(achBase[(size_t)i].ch_cSquare) - AT - vFall) * c.fSpeed);
      EXPECT_FLOAT_EQ(ach[(size_t)i].ch_cSquare.afArgs[3], achBase[(size_t)i].ch_cSquare.afArgs[3] * c.fStretch);
    }
  }
}

}  // namespace
