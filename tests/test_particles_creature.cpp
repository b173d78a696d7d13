// What follows creatures and beams: the blood trail by the session's blood setting, the regeneration's
// window of sparks and their flight in and out, the running dust along a runner's path and not where it
// stands, and the ray's segments, brightness and cycles, with the lengths and dividers that draw none.
#include "ParticleHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <set>

namespace {

// Tests of effects that read either an entity's record of past positions or just its place and a
// clock. Both the time and the record are set by hand, so the expected counts and places can be
// worked out exactly.
class CreatureParticlesTest : public ParticleStageTest {
protected:
  // A stage whose record of positions holds these, newest first.
  CEntity *Walker(INDEX ctKept, const std::vector<FLOAT3D> &avNewestFirst) {
    // The record is cut to zero and then given its size again, so that it holds the given
    // positions alone; an empty list must leave a count of 0. The list is added from its back,
    // because the position added last counts as the newest. Index i of the list is then the
    // position i ticks old.
    CEntity *pen = Stage(FLOAT3D(0, 0, 0));
    CLastPositions &lp = *pen->GetLastPositions(ctKept);
    lp.SetMax(0);
    lp.SetMax(ctKept);
    for (auto it = avNewestFirst.rbegin(); it != avNewestFirst.rend(); ++it) lp.AddPosition(*it);
    return pen;
  }
};

const FLOAT3D _vRaySource(1, 2, 3);

// ---- the blood trail

TEST_F(CreatureParticlesTest, TheBloodTrailDropsFadeAndFallInTheColourOfTheBloodSetting) {
  // Four positions in a record of 15: the trail draws one drop for each position held, not for the
  // room it has. The x of a position equals its age in ticks, which shows which drop a square
  // belongs to.
  CEntity *pen = Walker(15, {FLOAT3D(0, 5, 0), FLOAT3D(1, 5, 0), FLOAT3D(2, 5, 0), FLOAT3D(3, 5, 0)});
  static_cast<CMovableEntity *>(pen)->en_fGravityA = 20.0f;
  Now(1.0);
  struct Case {
    INDEX iBlood;
    const CTextureObject *pto;
    COLOR colThird;  // the drop two ticks old: 255 - 34
  } const acCases[] = {
    {1, &texBlood03, RGBAToColor(0, 221, 0, 221)},
    {2, &texBlood03, RGBAToColor(221, 20, 20, 221)},
    {3, &texFlowers, RGBAToColor(255, 255, 255, 221)},
    {7, &texBlood03, RGBAToColor(0, 221, 0, 221)},
  };
  // Alpha falls by 255 / 15 = 17 a tick, so the third drop has 255 - 34 = 221. Setting 1 puts that
  // fade into green and 2 into red, while 3 keeps the texture white and fades the alpha alone.
  // Setting 7 must look like 1. The fall at gravity 20 and an age of 0.1 s is 20 * 0.01 / 8 =
  // 0.025, giving a height of 4.975.
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.iBlood);
    _pNetwork->SetSessionINDEX(SP_BLOOD, c.iBlood);
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_BloodTrail(pen); });
    ExpectBatch(ac, *c.pto, PBT_BLEND, 4);
    const std::vector<CRecordedCall> acSquares = Squares(ac);
    ASSERT_EQ(acSquares.size(), 4u);
    EXPECT_EQ(acSquares[0].ulColor & 0xFF, 255u);
    EXPECT_EQ(acSquares[2].ulColor, c.colThird);
    // Two ticks old, it has fallen g * t^2 / 8.
    ExpectNear(Position(acSquares[2]), FLOAT3D(2, 5 - 20 * 0.01f * 0.125f, 0), 1e-5f);
    EXPECT_NEAR(acSquares[2].afArgs[3], 0.2f - 2 * 0.01f, 1e-6f);
    EXPECT_NEAR(acSquares[2].afArgs[4], 2 * 2 * 3.1415927f / 15, 1e-6f);
    const std::vector<CRecordedCall> acParts = Calls(ac, "Particle_SetTexturePart");
    ASSERT_EQ(acParts.size(), 4u);
    // The fourth drop, index 3, takes frame 3 of the texture's row.
    EXPECT_EQ(acParts[3].afArgs, (std::vector<FLOAT>{256, 256, 3, 0}));
  }
}

TEST_F(CreatureParticlesTest, WithoutBloodTheTrailPreparesNothingAndWithoutPositionsItDrawsNothing) {
  CEntity *pen = Walker(15, {FLOAT3D(0, 5, 0), FLOAT3D(1, 5, 0)});
  for (INDEX iBlood : {0, -1}) {
    _pNetwork->SetSessionINDEX(SP_BLOOD, iBlood);
    EXPECT_TRUE(Draw(pen, 1.0f, [&] { Particles_BloodTrail(pen); }).empty()) << iBlood;
  }
  // With blood on and no positions the batch is still opened and closed, hence two calls, whereas
  // blood turned off must return before anything is prepared.
  _pNetwork->SetSessionINDEX(SP_BLOOD, 2);
  CEntity *penNew = Walker(15, {});
  ASSERT_EQ(penNew->GetLastPositions(15)->GetCount(), 0);
  const std::vector<CRecordedCall> ac = Draw(penNew, 1.0f, [&] { Particles_BloodTrail(penNew); });
  ExpectBatch(ac, texBlood03, PBT_BLEND, 0);
  EXPECT_EQ(ac.size(), 2u);
}

// ---- the regeneration

TEST_F(CreatureParticlesTest, RegenerationSparksFlyForOneAndAHalfSecondsFromTheStartUntilTheStop) {
  // Spark i is launched i ms after the start, up to the stop, and flies for 1.5 s. At 10.2525
  // sparks 0 to 252 are up, which makes 253. At 12.0025 those launched before 10.5025 have landed,
  // leaving 503 to 2002, or 1500. A stop at 10.5005 leaves 0 to 500. The last of 4096 starts at
  // 14.095 and lands at 15.595, just before the final case. The odd half milliseconds keep the
  // times between two launches, where rounding can't change a count.
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  struct Case {
    const char *strWhat;
    TIME tmNow;
    FLOAT tmStop;
    INDEX ctDrawn;
  } const acCases[] = {
    {"before the start", 9.9, 20.0f, 0},
    {"a quarter second in", 10.2525, 20.0f, 253},
    {"every spark in flight", 11.2005, 20.0f, 1201},
    {"the first ones landed", 12.0025, 20.0f, 1500},
    {"stopped half a second in", 11.0025, 10.5005f, 501},
    {"1.5 s after the stop", 12.001, 10.5005f, 0},
    {"after the last of 4096", 15.6, 30.0f, 0},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    Now(c.tmNow);
    INDEX ctDrawn = -1;
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { ctDrawn = Particles_Regeneration(pen, 10.0f, c.tmStop, 1.0f, FALSE); });
    EXPECT_EQ(ctDrawn, c.ctDrawn);
    ExpectBatch(ac, texElectricitySparks, PBT_BLEND, c.ctDrawn);
  }
}

TEST_F(CreatureParticlesTest, ARegenerationSparkConvergesOnThePointAboveOrStreamsOutOfIt) {
  CEntity *pen = Stage(FLOAT3D(10, 0, -5));
  // Spark 100 was launched at 0.1 s.
  const FLOAT fT = vl::particles::Frac((Now(0.7525) - 0.1f) / 1.5f);
  // The random row is the spark's number. It gives the far end v, hundreds of units wide, and the
  // near end keeps a twentieth of v around a point 40 * fH = 10 units up, so the sparks don't meet
  // in a single point.
  const FLOAT3D vR = RandomRow(100);
  const FLOAT3D v(vR(1) * 800, (vR(2) + 0.5f) * 400, vR(3) * 800);
  const FLOAT fH = 0.25f;
  const FLOAT3D vFar = FLOAT3D(10, 0, -5) + v;
  const FLOAT3D vNear(10 + v(1) * 0.05f, v(2) / 8 * fH + fH * 40 + v(2) * 0.05f, -5 + v(3) * 0.05f);
  // The tail trails the head by a little more as the flight goes on. Here fT is 0.6525 / 1.5 =
  // 0.435 and fT2 about 0.405. Outward flight mirrors both to 0.565 and 0.595, so the tail stays
  // behind the head, now on the side of the near point.
  const FLOAT fT2 = std::clamp(fT - 0.025f - fT * fT * 0.025f, 0.0f, 1.0f);
  struct Case {
    BOOL bOutward;
    FLOAT fHead, fTail;
  } const acCases[] = {{FALSE, fT, fT2}, {TRUE, 1 - fT, 1 - fT2}};
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.bOutward);
    const std::vector<CRecordedCall> acLines = Lines(Draw(pen, 1.0f, [&] { Particles_Regeneration(pen, 0.0f, 5.0f, fH, c.bOutward); }));
    ASSERT_EQ(acLines.size(), 753u);
    const CRecordedCall &cl = acLines[100];
    ExpectNear(Position(cl, 0), vFar + (vNear - vFar) * c.fTail, 1e-2f);
    ExpectNear(Position(cl, 3), vFar + (vNear - vFar) * c.fHead, 1e-2f);
    EXPECT_EQ(cl.afArgs[6], 1.0f);
    // The fade follows fT and not its mirrored value, so both directions expect the same colour.
    // Blue comes from the next row, since the third number of the spark's own row is already used
    // for green.
    EXPECT_EQ(cl.ulColor, RGBAToColor((UBYTE)(INDEX)(vR(2) * 64 + 192), (UBYTE)(INDEX)(vR(3) * 64 + 192),
                                      (UBYTE)(INDEX)(RandomRow(101)(1) * 64 + 192),
                                      (UBYTE)(INDEX)(FadeRatio(fT, 0, 1, 0.4f, 0.01f) * 255)));
  }
}

TEST_F(CreatureParticlesTest, RegenerationEmptiesTheSharedModelPointsAndKeepsTheirMemory) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  // The points are shared between effects, so leftovers from one must not reach the next. An
  // unchanged capacity shows that they are cleared without giving up their memory.
  ParticleModelVertices.assign(100, FLOAT3D(1, 2, 3));
  const size_t ctCapacity = ParticleModelVertices.capacity();
  Now(0.5);
  Draw(pen, 1.0f, [&] { Particles_Regeneration(pen, 0.0f, 1.0f, 1.0f, FALSE); });
  EXPECT_TRUE(ParticleModelVertices.empty());
  EXPECT_EQ(ParticleModelVertices.capacity(), ctCapacity);
  // Even a call that drew nothing.
  ParticleModelVertices.assign(3, FLOAT3D(1, 2, 3));
  // Long after the stop no spark is left, yet the points must still be emptied.
  Now(100.0);
  Draw(pen, 1.0f, [&] { Particles_Regeneration(pen, 0.0f, 1.0f, 1.0f, FALSE); });
  EXPECT_TRUE(ParticleModelVertices.empty());
}

// ---- the running dust

TEST_F(CreatureParticlesTest, RunningDustRisesAtOnePlaceInFourAlongThePathAndNotWhereItStands) {
  const FLOAT3D vStill(4, 0, 4);
  CEntity *penStill = Walker(60, std::vector<FLOAT3D>(60, vStill));
  Now(10.0);
  ExpectBatch(Draw(penStill, 1.0f, [&] { Particles_RunningDust(penStill); }), texSmokeAnim01, PBT_BLEND, 0);
  // Five units a tick along x, far more than a puff moves off its place.
  std::vector<FLOAT3D> avPath;
  for (INDEX i = 0; i < 60; i++) avPath.push_back(FLOAT3D(5.0f * i + 0.37f, 0, 1.5f));
  CEntity *pen = Walker(60, avPath);
  const ULONG ulID = pen->en_ulID;
  const FLOAT tmNow = Now(10.01);
  // The row depends on place and entity ID, not on time, so a puff keeps its looks while its
  // position ages through the record. With an ID of 6, the position at i = 2 (x 10.37, z 1.5) sums
  // to 13620; its low nine bits are 308, a multiple of 4, so it gets a puff.
  const auto RowAt = [&](const FLOAT3D &p) {
    return (INDEX)((ULONG)(INDEX)std::fabs(p(1) * 1234.234f + p(2) * 9834.123f + p(3) * 543.532f + (FLOAT)ulID) & 511u);
  };
  std::vector<INDEX> aiPuffs;
  // The expected puffs start at index 2 and run from newer to older, the same order in which the
  // squares are compared.
  for (INDEX i = 2; i < 60; i++) {
    if (RowAt(avPath[(size_t)i]) % 4 == 0) aiPuffs.push_back(i);
  }
  ASSERT_FALSE(aiPuffs.empty());
  const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_RunningDust(pen); });
  ExpectBatch(ac, texSmokeAnim01, PBT_BLEND, (INDEX)aiPuffs.size());
  const std::vector<CRecordedCall> acSquares = Squares(ac);
  ASSERT_EQ(acSquares.size(), aiPuffs.size());
  // The first puff, exactly: born i ticks before the current tick.
  const INDEX i = aiPuffs[0], r = RowAt(avPath[(size_t)i]);
  const FLOAT3D vR = RandomRow(r);
  // The age is i ticks of 0.05 s plus the time passed since the current tick, which lets a puff
  // rise smoothly between ticks.
  const FLOAT fAge = tmNow - ((FLOAT)_pTimer->CurrentTick() - i * 0.05f);
  ExpectNear(Position(acSquares[0]), avPath[(size_t)i] + FLOAT3D(vR(1), ((vR(2) + 0.5f) * 0.5f + 0.5f) * fAge, vR(3)));
  EXPECT_NEAR(acSquares[0].afArgs[3], (RandomRow(r + 6)(3) + 0.5f) * 0.25f + 0.75f + fAge * ((RandomRow(r + 2)(2) + 0.5f) * 0.4f + 0.4f), 1e-4f);
  // The product and sum are unsigned, so an ID near the top wraps instead of overflowing, and the
  // remainder stays within the frames 0 to 2.
  EXPECT_EQ(Calls(ac, "Particle_SetTexturePart").at(0).afArgs[2], (FLOAT)(((ULONG)r * 324561u + ulID) % 3));
  const FLOAT fFade = FadeRatio(fAge, 0, 2.8f - (vR(2) + 0.5f), 0.1f, 0.25f);
  EXPECT_EQ(Alpha(acSquares[0]), (UBYTE)(INDEX)(((RandomRow(2 * r)(2) + 0.5f) * 64 + 8) * fFade));
}

TEST_F(CreatureParticlesTest, RunningDustStartsItsRecordOfSixtyPositions) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  // The record must be absent beforehand, or the test couldn't tell that the preparation creates
  // it. Its 60 places match the record that the dust tests walk through.
  ASSERT_EQ(pen->en_plpLastPositions, nullptr);
  const size_t iFrom = _pRecorder->rec_acParticles.size();
  Particles_RunningDust_Prepare(pen);
  ASSERT_NE(pen->en_plpLastPositions, nullptr);
  EXPECT_EQ(pen->en_plpLastPositions->lp_ctMax, 60);
  EXPECT_EQ(_pRecorder->rec_acParticles.size(), iFrom) << "it draws nothing";
}

// ---- the ray

TEST_F(CreatureParticlesTest, ARayWithoutLengthOrWithADividerOfZeroOrLessDrawsNoSegment) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(0.0);
  struct Case {
    const char *strWhat;
    FLOAT3D vTarget;
    FLOAT fDivider;
  } const acCases[] = {
    {"target at the source", _vRaySource, 5.0f},
    {"divider 0", FLOAT3D(1, 2, 13), 0.0f},
    {"a negative divider", FLOAT3D(1, 2, 13), -5.0f},
  };
  // A knee is the length over the divider: 10 / 5 gives 2. A zero length has no direction, a
  // divider of 0 gives no usable step, and -5 gives a step of -2 that would never reach the
  // target. In each case the batch still opens and closes, with nothing in it.
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    ExpectBatch(Draw(pen, 1.0f, [&] { Particles_Ghostbuster(_vRaySource, c.vTarget, 32, 1.0f, 1.0f, c.fDivider); }), texRay, PBT_ADD, 0);
  }
}

TEST_F(CreatureParticlesTest, ARayRunsInKneesFromTheSourceZigzaggingAcrossItsWay) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  Now(0.0);
  const FLOAT fSize = 2.0f;
  // Along z the zigzag runs along x and y; along y it runs along z and x.
  struct Case {
    const char *strWhat;
    FLOAT3D vWay;
    FLOAT3D vAcross1, vAcross2;
  } const acCases[] = {
    {"along z", FLOAT3D(0, 0, 10), FLOAT3D(1, 0, 0), FLOAT3D(0, 1, 0)},
    {"along y", FLOAT3D(0, 10, 0), FLOAT3D(0, 0, 1), FLOAT3D(1, 0, 0)},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { Particles_Ghostbuster(_vRaySource, _vRaySource + c.vWay, 1, fSize, 1.0f, 5.0f); });
    EXPECT_EQ(Calls(ac, "Particle_SetTexturePart").at(0).afArgs, (std::vector<FLOAT>{512, 512, 0, 0}));
    // Knees of 2 while d < 11: five segments, the last near the target.
    const std::vector<CRecordedCall> acLines = Lines(ac);
    ASSERT_EQ(acLines.size(), 5u);
    ExpectNear(Position(acLines[0], 0), _vRaySource, 0.0f);
    const FLOAT3D vZ = c.vWay / 10.0f;
    for (INDEX k = 1; k <= 5; k++) {
      SCOPED_TRACE(k);
      const FLOAT fD = 2.0f * k;
      // The distance along the ray picks the row: at 2 the product is 2469, and 2469 % 32 is row
      // 5. The last knee, at 10, is shifted too, by row 25, so the ray ends beside the target and
      // not exactly on it.
      const FLOAT3D vR = RandomRow((INDEX)(fD * 1234.5677f) % 32);
      const CRecordedCall &cl = acLines[(size_t)k - 1];
      ExpectNear(Position(cl, 3), _vRaySource + vZ * fD + c.vAcross1 * (vR(1) * 0.5f * fSize) + c.vAcross2 * (vR(2) * 0.5f * fSize));
      // Compared with no tolerance: a segment must start at the very point where the one before it
      // ended, or gaps would show in the ray.
      if (k > 1) ExpectNear(Position(cl, 0), Position(acLines[(size_t)k - 2], 3), 0.0f);
      EXPECT_EQ(cl.afArgs[6], fSize * 0.125f);
      EXPECT_EQ(cl.ulColor, 0xFFFFFFFFu) << "at the start of its cycle";
    }
  }
}

// Each ray shows during the first quarter of its 1.5 s cycle, fading from full to nothing; at power 2 it
// stays full for the first half of that time.
TEST_F(CreatureParticlesTest, ARayFlashesForAQuarterOfItsCycleAndPowerTwoHoldsItFullForHalfOfIt) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const FLOAT3D vTarget = _vRaySource + FLOAT3D(0, 0, 10);
  const auto Brightness = [&](TIME tm, FLOAT fPower) {
    Now(tm);
    const std::vector<CRecordedCall> acLines =
        Lines(Draw(pen, 1.0f, [&] { Particles_Ghostbuster(_vRaySource, vTarget, 1, 1.0f, fPower, 5.0f); }));
    // The top byte of the colour serves as the brightness, and -1 stands for a ray that isn't
    // drawn, which differs from one drawn in black.
    return acLines.empty() ? -1 : (INDEX)(acLines[0].ulColor >> 24);
  };
  struct Case {
    TIME tmNow;
    INDEX iPower1, iPower2;  // -1: not drawn
  } const acCases[] = {
    {0.0, 255, 255},  {0.15, 153, 255}, {0.1875, 128, 255}, {0.3, 51, 102},
    {0.375, -1, -1},  {0.75, -1, -1},   {1.4, -1, -1},      {1.5, 255, 255}, {1.65, 153, 255},
  };
  // Brightness is 1 - 4 * phase, times the power, capped at 1. At 0.15 s the phase is 0.1, which
  // gives 0.6 or 153; power 2 makes it 1.2, capped to 255. At 0.3 s it is 0.2 or 51, and 102 at
  // power 2. At 0.375 s it reaches zero for either power and the segments are left out. At 1.65 s
  // the values of 0.15 s return.
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.tmNow);
    EXPECT_EQ(Brightness(c.tmNow, 1.0f), c.iPower1);
    EXPECT_EQ(Brightness(c.tmNow, 2.0f), c.iPower2);
  }
}

TEST_F(CreatureParticlesTest, TheRaysCyclesAreSpreadEvenlySoAQuarterOfThemShowAtAnyTime) {
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  const FLOAT3D vTarget = _vRaySource + FLOAT3D(0, 0, 10);
  std::set<COLOR> setBrightest;
  for (INDEX k = 0; k < 32; k++) {
    SCOPED_TRACE(k);
    // Halfway between two rays' starts.
    Now(1.5 / 32 * (k + 0.5));
    const std::vector<CRecordedCall> acLines =
        Lines(Draw(pen, 1.0f, [&] { Particles_Ghostbuster(_vRaySource, vTarget, 32, 1.0f, 1.0f, 5.0f); }));
    // The 32 rays start 1.5 / 32 s apart and show for a quarter of the cycle, so 8 are lit, with
    // five segments each. Sampling halfway between starts keeps a ray from sitting right at the
    // edge of its window.
    ASSERT_EQ(acLines.size(), 8u * 5u);
    // The ray that started last is the brightest, and the same brightness comes round every time.
    COLOR colBrightest = 0;
    for (const CRecordedCall &cl : acLines) colBrightest = std::max(colBrightest, cl.ulColor);
    setBrightest.insert(colBrightest);
  }
  // The newest ray is always half a step old, 1/64 of the cycle, so its brightness is about 0.94
  // at each sample. A second value in the set would mean uneven starts.
  EXPECT_EQ(setBrightest.size(), 1u);
}

TEST_F(CreatureParticlesTest, AnIDNearTheTopAndHoursOfPlayStayInTheTables) {
  // Under the sanitizers a conversion out of range or a row outside the tables stops the run.
  const FLOAT3D vFar(5e5f, -3e5f, 2e6f);
  // These coordinates bring the position's part of the dust hash to about -1.2 billion before the
  // ID is added, so its sign and its size both put the conversion to a row to the test.
  std::vector<FLOAT3D> avPath;
  for (INDEX i = 0; i < 60; i++) avPath.push_back(vFar + FLOAT3D(3.0f * i, 0, 0));
  CEntity *pen = Walker(60, avPath);
  // The ID has to be in place before the dust is drawn, because it enters both the row and the
  // frame of a puff.
  const OtherID oi(pen, CWorld::LastEntityID - 3);
  _pNetwork->SetSessionINDEX(SP_BLOOD, 3);
  Now(3e5 + 0.5);
  const std::vector<CRecordedCall> acDust = Draw(pen, 1.0f, [&] { Particles_RunningDust(pen); });
  ASSERT_FALSE(acDust.empty());
  EXPECT_EQ(Draw(pen, 1.0f, [&] { Particles_BloodTrail(pen); }).back().afArgs[0], 15.0f)
      << "a record kept longer than 15 is read no further";
  // Launch times this late are 1/32 s apart: some thirty sparks share each, the oldest ones flying for
  // exactly 1.5 s.
  const FLOAT tmStart = 3e5f - 2.0f, tmNow = (FLOAT)_pTimer->GetLerpedCurrentTick();
  INDEX ctFlying = 0;
  for (INDEX i = 0; i < 4096; i++) {
    // The birth is computed and rounded as a FLOAT on purpose; exact milliseconds would give
    // another count. With the steps of 1/32 s, sparks 985 to 2015 pass the three conditions, about
    // 1031 of them.
    const FLOAT tmBirth = (FLOAT)i * 0.001f + tmStart;
    ctFlying += tmNow - tmBirth >= 0.0f && tmNow - tmBirth <= 1.5f && tmBirth <= 3e5f;
  }
  INDEX ctDrawn = 0;
  const std::vector<CRecordedCall> acSparks = Draw(pen, 1.0f, [&] { ctDrawn = Particles_Regeneration(pen, tmStart, 3e5f, 1.0f, TRUE); });
  EXPECT_EQ(ctDrawn, ctFlying);
  EXPECT_GT(ctDrawn, 1000);
  // The closing call of a batch carries the number of particles, which must agree with the
  // returned count.
  EXPECT_EQ(acSparks.back().afArgs[0], (FLOAT)ctDrawn);
  // A length of 10000 over this divider makes knees of about 300. The row's product reaches some
  // 12 million at the far end, well within an INDEX.
  EXPECT_GT(Draw(pen, 1.0f, [&] { Particles_Ghostbuster(vFar, vFar + FLOAT3D(0, 0, 1e4f), 32, 1.0f, 2.0f, 33.333332f); }).back().afArgs[0], 0.0f);
}

}  // namespace
