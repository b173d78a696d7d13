// The world tables the world base's world-init hook writes: the rows and fields it names, and nothing
// else of the engine's tables.
#include "Harness.h"
#include <Vorlund/World/WorldTables.h>

namespace {

// -777 is exactly representable in a FLOAT, so a field left alone compares equal under both
// EXPECT_EQ and EXPECT_FLOAT_EQ. A NaN marker would not even equal itself. No value the tests
// expect from the hook equals it.
constexpr FLOAT fUntouched = -777.0f;
// Differs from each colour expected in the blending test, so a row that keeps it had no colour
// written.
constexpr COLOR colUntouched = 0x0BADF00D;

class WorldTables : public EngineTest {
protected:
  // Returns the live tables by reference, not a copy, so a call made after SetupWorldTables sees
  // what it wrote and a test can also write through it.
  CWorldTables &Tables() { return m_pwo->GetTables(); }

  // Marks every row with values the hook never writes, so what it leaves alone shows.
  void MarkAll() {
    CWorldTables &wt = Tables();
    // One bound serves all six tables, so the rows past the last named one are marked too. The
    // test of the table ends depends on that.
    for (INDEX i = 0; i < CWorldTables::Rows; i++) {
      wt.wt_attTransformations[i].tt_strName = "untouched";
      // Only entry 4 of the six mapping values is marked, and it is the one the row test reads
      // back. In a mapping it holds the U offset.
      wt.wt_attTransformations[i].tt_afMapping[4] = fUntouched;
      wt.wt_atbBlendings[i].tb_strName = "untouched";
      wt.wt_atbBlendings[i].tb_colMultiply = colUntouched;
      // No blending mode expected below is 0xFF, so a mode that was skipped cannot pass for one
      // that was written.
      wt.wt_atbBlendings[i].tb_ulBlendingType = 0xFF;
      wt.wt_aitIlluminations[i].it_strName = "untouched";
      CSurfaceType &st = wt.wt_astSurfaces[i];
      st.st_strName = "untouched";
      st.st_fFriction = st.st_fStairsHeight = st.st_fJumpSlopeCos = st.st_fClimbSlopeCos = fUntouched;
      // The damage types expected from the hook are positive, so -7 can only be the marker.
      st.st_iWalkDamageType = -7;
      st.st_fWalkDamageAmount = st.st_tmWalkDamageDelay = st.st_tmWalkDamageFrequency = fUntouched;
      st.st_ulFlags = 0xFF;
      CContentType &ct = wt.wt_actContents[i];
      ct.ct_strName = "untouched";
      ct.ct_ulFlags = 0xFF;
      ct.ct_fDensity = ct.ct_fFluidFriction = ct.ct_fControlMultiplier = ct.ct_fSpeedMultiplier = fUntouched;
      ct.ct_iSwimDamageType = ct.ct_iKillDamageType = -7;
      ct.ct_fSwimDamageAmount = ct.ct_tmSwimDamageDelay = ct.ct_tmSwimDamageFrequency = fUntouched;
      ct.ct_fDrowningDamageAmount = ct.ct_tmDrowningDamageFrequency = ct.ct_fKillImmersion = fUntouched;
      wt.wt_aetEnvironments[i].et_strName = "untouched";
      wt.wt_aetEnvironments[i].et_iType = -7;
      wt.wt_aetEnvironments[i].et_fSize = fUntouched;
    }
  }
};

// Checks each table in pairs: the last row the hook names, then the first one it must leave. If a
// row is added to the hook, the pair for that table has to move with it.
TEST_F(WorldTables, RowsBeyondTheLastNamedOneKeepTheEnginesValues) {
  MarkAll();
  SetupWorldTables(m_pwo.get());
  CWorldTables &wt = Tables();
  // The last index plus one is the number of named rows: 46 transformations, 16 blendings, 10
  // illuminations, 24 surfaces, 7 contents and 14 environments.
  EXPECT_EQ(wt.wt_attTransformations[45].tt_strName, "D Abnormaly Fast");
  EXPECT_EQ(wt.wt_attTransformations[46].tt_strName, "untouched");
  EXPECT_EQ(wt.wt_atbBlendings[15].tb_strName, "Activate pyramid morph room");
  EXPECT_EQ(wt.wt_atbBlendings[16].tb_strName, "untouched");
  EXPECT_EQ(wt.wt_aitIlluminations[9].it_strName, "Misc 3");
  EXPECT_EQ(wt.wt_aitIlluminations[10].it_strName, "untouched");
  EXPECT_EQ(wt.wt_astSurfaces[23].st_strName, "Metal");
  EXPECT_EQ(wt.wt_astSurfaces[24].st_strName, "untouched");
  EXPECT_EQ(wt.wt_actContents[6].ct_strName, "Lava (-10HP/SEC)");
  EXPECT_EQ(wt.wt_actContents[7].ct_strName, "untouched");
  EXPECT_EQ(wt.wt_aetEnvironments[13].et_strName, "Underwater");
  EXPECT_EQ(wt.wt_aetEnvironments[14].et_strName, "untouched");
  // The hook names these 46 rows but leaves their mapping alone, because the mapping belongs to
  // the per-frame animation.
  for (INDEX i = 0; i < 46; i++) EXPECT_EQ(wt.wt_attTransformations[i].tt_afMapping[4], fUntouched) << i;
}

// The names in the two rotation ranges are numbered from 1: left n is row 16 + n and right n is
// row 26 + n, so Left 10 is row 26 and Right 1 follows at row 27. The cases take both ends of each
// range to catch a shift by one.
TEST_F(WorldTables, TransformationNamesRunThroughBothRotationRanges) {
  SetupWorldTables(m_pwo.get());
  const struct { INDEX i; const char *strName; } aCases[] = {
      {0, "None"},  {7, "R Extremly Fast"}, {11, "Water movement extremly slow"}, {16, "Stormy sky appearing"},
      {17, "Rotation Left 1"}, {26, "Rotation Left 10"}, {27, "Rotation Right 1"}, {36, "Rotation Right 10"},
      {37, "D Extremly Slow"}, {44, "D Super Fast"},
  };
  for (const auto &c : aCases) EXPECT_EQ(Tables().wt_attTransformations[c.i].tt_strName, c.strName) << c.i;
}

// Rows 0 to 3 must still hold the marker colour, while the checked rows from 4 on get a start
// colour. The low byte of a colour is its alpha: 0xFFFFFF80 is white at alpha 128, and 0xFFFFFF00
// is white that is fully transparent.
TEST_F(WorldTables, BlendingsSetModeAndOnlyTheLaterRowsSetAColour) {
  MarkAll();
  SetupWorldTables(m_pwo.get());
  const struct { INDEX i; const char *strName; ULONG ulFlags; COLOR col; } aCases[] = {
      {0, "Opaque", 0x00, colUntouched},  {1, "Shade", 0x30, colUntouched},
      {2, "Blend", 0x10, colUntouched},   {3, "Add", 0x20, colUntouched},
      {4, "Shade pulsating", 0x30, 0x808080FF}, {5, "Blend pulsating full", 0x10, 0xFFFFFF80},
      {7, "Blend pulsating half", 0x10, 0xFFFFFFC0}, {8, "Wsc blend", 0x10, 0xFFFFFF00},
      {9, "Wsc shade", 0x30, 0xFFFFFFFF}, {10, "Pyramid plate appearing", 0x10, 0xFFFFFF00},
      {11, "Activated plate 1", 0x20, 0x000000FF}, {14, "Activated plate 4", 0x20, 0x000000FF},
      {15, "Activate pyramid morph room", 0x10, 0xFFFFFF00},
  };
  for (const auto &c : aCases) {
    const CTextureBlending &tb = Tables().wt_atbBlendings[c.i];
    EXPECT_EQ(tb.tb_strName, c.strName) << c.i;
    EXPECT_EQ(tb.tb_ulBlendingType, c.ulFlags) << c.i;
    EXPECT_EQ(tb.tb_colMultiply, c.col) << c.i;
  }
}

// Row 8 is checked apart from the others, as the only surface here with walk damage. MarkAll has
// to come before the set-up, or fields the hook skips could not be told from fields it sets.
TEST_F(WorldTables, SurfacesStoreSlopesAsCosinesAndOnlyLavaHurts) {
  MarkAll();
  SetupWorldTables(m_pwo.get());
  // Cosines of 45, 5, 10 and 60 degrees. A gentler slope has the larger cosine, so c5 is a
  // stricter limit than c60.
  const FLOAT c45 = 0.7071068f, c5 = 0.9961947f, c10 = 0.9848077f, c60 = 0.5f;
  // Equals the flag marker from MarkAll, so a case with ulKeep expects that the hook did not write
  // the flags of that row at all, not even to zero.
  const ULONG ulKeep = 0xFF;
  // The flags combine as bits: row 7 has 1, row 11 has 2, and row 15, a roller coaster without
  // impact, has both, 3.
  const struct { INDEX i; const char *strName; FLOAT fFriction, fStairs, fJump, fClimb; ULONG ulFlags; } aCases[] = {
      {.i = 0, .strName = "Standard", .fFriction = 1.0f, .fStairs = 1.0f, .fJump = c45, .fClimb = c45,
       .ulFlags = ulKeep},
      {.i = 1, .strName = "Ice", .fFriction = 0.045f, .fStairs = 1.0f, .fJump = c5, .fClimb = c5, .ulFlags = ulKeep},
      {.i = 2, .strName = "Standard - no step", .fFriction = 1.0f, .fStairs = -0.2f, .fJump = c10, .fClimb = c10,
       .ulFlags = ulKeep},
      {.i = 5, .strName = "Ice sliding slope", .fFriction = 0.001f, .fStairs = 0.0f, .fJump = c5, .fClimb = c5,
       .ulFlags = ulKeep},
      {.i = 7, .strName = "Roller coaster", .fFriction = 0.1f, .fStairs = 0.0f, .fJump = c45, .fClimb = c5,
       .ulFlags = 1},
      {.i = 10, .strName = "Clibamble Slope", .fFriction = 2.0f, .fStairs = 1.0f, .fJump = c60, .fClimb = c60,
       .ulFlags = ulKeep},
      {.i = 11, .strName = "Standard - no impact", .fFriction = 1.0f, .fStairs = 1.0f, .fJump = c45, .fClimb = c45,
       .ulFlags = 2},
      {.i = 15, .strName = "Roller coaster no impact", .fFriction = 0.1f, .fStairs = 0.0f, .fJump = c45, .fClimb = c5,
       .ulFlags = 3},
      {.i = 19, .strName = "Grass sliding", .fFriction = 0.1f, .fStairs = 0.0f, .fJump = c45, .fClimb = c5,
       .ulFlags = 1},
      {.i = 20, .strName = "Grass no impact", .fFriction = 1.0f, .fStairs = 1.0f, .fJump = c45, .fClimb = c45,
       .ulFlags = 2},
  };
  for (const auto &c : aCases) {
    const CSurfaceType &st = Tables().wt_astSurfaces[c.i];
    EXPECT_EQ(st.st_strName, c.strName) << c.i;
    EXPECT_FLOAT_EQ(st.st_fFriction, c.fFriction) << c.i;
    EXPECT_FLOAT_EQ(st.st_fStairsHeight, c.fStairs) << c.i;
    // The tolerance covers the rounding of the seven-digit cosines above.
    EXPECT_NEAR(st.st_fJumpSlopeCos, c.fJump, 1e-6f) << c.i;
    EXPECT_NEAR(st.st_fClimbSlopeCos, c.fClimb, 1e-6f) << c.i;
    EXPECT_EQ(st.st_ulFlags, c.ulFlags) << c.i;
    // None of the listed surfaces may get a damage type, so the marker has to survive in each.
    EXPECT_EQ(st.st_iWalkDamageType, -7) << c.i;
  }
  const CSurfaceType &stLava = Tables().wt_astSurfaces[8];
  EXPECT_EQ(stLava.st_strName, "Lava");
  EXPECT_EQ(stLava.st_iWalkDamageType, 8);
  EXPECT_FLOAT_EQ(stLava.st_fWalkDamageAmount, 2.0f);
  EXPECT_FLOAT_EQ(stLava.st_tmWalkDamageFrequency, 0.5f);
  // The lava surface sets type, amount and interval but no delay, so the delay keeps its marker.
  EXPECT_EQ(stLava.st_tmWalkDamageDelay, fUntouched);
}

// Each case lists all fields of a row, including those the hook must not touch, so a stray write
// to a neighbouring field fails as surely as a wrong value.
TEST_F(WorldTables, ContentsWriteOnlyTheFieldsTheirRowsName) {
  MarkAll();
  SetupWorldTables(m_pwo.get());
  // U and K stand for fields left alone. A plain 0 in a case means that zero was really written:
  // both lavas write a drowning amount of 0, while Spikes leaves it at U.
  const FLOAT U = fUntouched;
  const INDEX K = -7;
  // name, flags, density, extras, swim (type, amount, delay, interval), drowning (amount, interval),
  // kill (immersion, type)
  const struct {
    INDEX i; const char *strName; ULONG ulFlags; FLOAT fDensity, fE1, fE2, fE3;
    INDEX iSwimType; FLOAT fSwim, tmSwimDelay, tmSwimInterval, fDrown, tmDrownInterval, fKill; INDEX iKillType;
  } aCases[] = {
      {.i = 0, .strName = "Air", .ulFlags = 0x05, .fDensity = 0, .fE1 = 0, .fE2 = 1.0f, .fE3 = 1.0f, .iSwimType = K,
       .fSwim = U, .tmSwimDelay = U, .tmSwimInterval = U, .fDrown = 10, .tmDrownInterval = 1.0f, .fKill = U,
       .iKillType = K},
      {.i = 1, .strName = "Water", .ulFlags = 0x1A, .fDensity = 1000, .fE1 = 0, .fE2 = 2.0f, .fE3 = 0.75f,
       .iSwimType = K, .fSwim = U, .tmSwimDelay = U, .tmSwimInterval = U, .fDrown = 10, .tmDrownInterval = 1.0f,
       .fKill = U, .iKillType = K},
      {.i = 2, .strName = "Lava", .ulFlags = 0x10, .fDensity = 800, .fE1 = 1.0f, .fE2 = 2.0f, .fE3 = 0.5f,
       .iSwimType = 8, .fSwim = 50, .tmSwimDelay = U, .tmSwimInterval = 0.25f, .fDrown = 0, .tmDrownInterval = 1.0f,
       .fKill = U, .iKillType = K},
      {.i = 3, .strName = "Cold Water", .ulFlags = 0x1A, .fDensity = 1000, .fE1 = 0, .fE2 = 2.0f, .fE3 = 0.75f,
       .iSwimType = 11, .fSwim = 1, .tmSwimDelay = 5, .tmSwimInterval = 1.0f, .fDrown = 10, .tmDrownInterval = 1.0f,
       .fKill = U, .iKillType = K},
      {.i = 4, .strName = "Spikes", .ulFlags = 0x11, .fDensity = 500, .fE1 = 0.5f, .fE2 = 1.0f, .fE3 = 0.75f,
       .iSwimType = K, .fSwim = U, .tmSwimDelay = U, .tmSwimInterval = U, .fDrown = U, .tmDrownInterval = U,
       .fKill = 0.5f, .iKillType = 14},
      {.i = 5, .strName = "Desert heat", .ulFlags = 0x05, .fDensity = 0, .fE1 = 0, .fE2 = 1.0f, .fE3 = 1.0f,
       .iSwimType = 16, .fSwim = 10, .tmSwimDelay = 10, .tmSwimInterval = 2.0f, .fDrown = U, .tmDrownInterval = U,
       .fKill = U, .iKillType = K},
      {.i = 6, .strName = "Lava (-10HP/SEC)", .ulFlags = 0x18, .fDensity = 1000, .fE1 = 0, .fE2 = 2.0f, .fE3 = 0.75f,
       .iSwimType = 8, .fSwim = 5, .tmSwimDelay = U, .tmSwimInterval = 0.5f, .fDrown = 0, .tmDrownInterval = 1.0f,
       .fKill = U, .iKillType = K},
  };
  for (const auto &c : aCases) {
    const CContentType &ct = Tables().wt_actContents[c.i];
    EXPECT_EQ(ct.ct_strName, c.strName) << c.i;
    EXPECT_EQ(ct.ct_ulFlags, c.ulFlags) << c.i;
    EXPECT_FLOAT_EQ(ct.ct_fDensity, c.fDensity) << c.i;
    EXPECT_FLOAT_EQ(ct.ct_fFluidFriction, c.fE1) << c.i;
    EXPECT_FLOAT_EQ(ct.ct_fControlMultiplier, c.fE2) << c.i;
    EXPECT_FLOAT_EQ(ct.ct_fSpeedMultiplier, c.fE3) << c.i;
    EXPECT_EQ(ct.ct_iSwimDamageType, c.iSwimType) << c.i;
    EXPECT_FLOAT_EQ(ct.ct_fSwimDamageAmount, c.fSwim) << c.i;
    EXPECT_FLOAT_EQ(ct.ct_tmSwimDamageDelay, c.tmSwimDelay) << c.i;
    EXPECT_FLOAT_EQ(ct.ct_tmSwimDamageFrequency, c.tmSwimInterval) << c.i;
    EXPECT_FLOAT_EQ(ct.ct_fDrowningDamageAmount, c.fDrown) << c.i;
    EXPECT_FLOAT_EQ(ct.ct_tmDrowningDamageFrequency, c.tmDrownInterval) << c.i;
    EXPECT_FLOAT_EQ(ct.ct_fKillImmersion, c.fKill) << c.i;
    EXPECT_EQ(ct.ct_iKillDamageType, c.iKillType) << c.i;
  }
}

// The type is a preset number, not the row number: row 0 has type 1 and row 1 has type 0.
TEST_F(WorldTables, EnvironmentsAreListenerPresetsWithTheirSizes) {
  SetupWorldTables(m_pwo.get());
  const struct { INDEX i; const char *strName; INDEX iType; FLOAT fSize; } aCases[] = {
      {0, "Normal", 1, 1.4f},  {1, "Generic", 0, 7.5f},      {5, "Corridor", 12, 1.8f},
      {9, "Big canyon", 17, 100.0f}, {12, "Sewers", 21, 1.7f}, {13, "Underwater", 22, 1.8f},
  };
  for (const auto &c : aCases) {
    const CEnvironmentType &et = Tables().wt_aetEnvironments[c.i];
    EXPECT_EQ(et.et_strName, c.strName) << c.i;
    EXPECT_EQ(et.et_iType, c.iType) << c.i;
    EXPECT_FLOAT_EQ(et.et_fSize, c.fSize) << c.i;
  }
}

TEST_F(WorldTables, ASecondSetUpWritesTheSameAndKeepsTheAnimatedMappings) {
  SetupWorldTables(m_pwo.get());
  // Stands in for a mapping that the animation has already moved. A second set-up must not put it
  // back.
  Tables().wt_attTransformations[14].tt_afMapping[4] = 0.375f;
  Tables().wt_atbBlendings[9].tb_colMultiply = 0x80808080;  // as the animation leaves it
  // A copy by value, taken before the second set-up, so that later writes to the live tables
  // cannot change what they are compared with.
  const CWorldTables wtFirst = Tables();
  SetupWorldTables(m_pwo.get());
  EXPECT_FLOAT_EQ(Tables().wt_attTransformations[14].tt_afMapping[4], 0.375f);
  // Unlike the mapping, the colour of this row is written again, so the animated value is lost.
  EXPECT_EQ(Tables().wt_atbBlendings[9].tb_colMultiply, 0xFFFFFFFFu);
  for (INDEX i = 0; i < 24; i++) {
    EXPECT_EQ(Tables().wt_astSurfaces[i].st_strName, wtFirst.wt_astSurfaces[i].st_strName);
    // Exact equality shows that the slope is worked out from its angle each time. Taking the
    // cosine of the stored cosine would turn 0.5 into almost 1.
    EXPECT_EQ(Tables().wt_astSurfaces[i].st_fClimbSlopeCos, wtFirst.wt_astSurfaces[i].st_fClimbSlopeCos);
  }
}

// The engine runs the hook for the world that is set up when the class is loaded.
TEST_F(WorldTables, LoadingTheWorldBaseClassFillsTheCurrentWorld) {
  // Nothing here calls SetupWorldTables, so the rows below can only have been filled by the
  // loading of the class.
  Create("Classes\\WorldBase.ecl");
  EXPECT_EQ(Tables().wt_astSurfaces[12].st_strName, "Water");
  EXPECT_EQ(Tables().wt_aetEnvironments[11].et_strName, "Cave");
}

}  // namespace
