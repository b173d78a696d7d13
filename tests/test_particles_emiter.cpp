// The particle emitter an entity embeds: its gravity by its owner, a step that removes the dead and moves
// the rest exactly once, its storage growing in whole steps and never shrinking, the renderer of its type,
// and its chunk "EMT0": nothing for an emitter never set up, the bytes of its header and records, and a
// damaged chunk refused with the emitter left as it was.
#include "EmiterChecks.h"
#include "ParticleHarness.h"
#include <Vorlund/Particles/Emiter.h>
#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr FLOAT q = (FLOAT)CTimer::TickQuantum;

class EmiterTest : public ParticleStageTest {
protected:
  // The game stands at the tick: "now" for the step is its time.
  static FLOAT AtTick(INDEX iTick) {
    _pTimer->tm_iTick = iTick;
    return (FLOAT)_pTimer->CurrentTick();
  }
  // A particle of the given birth and life, at rest at the origin.
  static void AddStill(CEmiter &em, FLOAT tmBirth, FLOAT tmLife) {
    em.AddParticle(FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0), 0, 0, tmBirth, tmLife, 1, 0xFFFFFFFF);
  }
  static CTMemoryStream Written(const CEmiter &em) {
    CTMemoryStream strm;
    em.Write_t(strm);
    strm.SetPos_t(0);
    return strm;
  }
  static ULONG ULongAt(const CTMemoryStream &strm, size_t pos) {
    ULONG ul = 0;
    for (size_t i = 0; i < 4; i++) ul |= (ULONG)strm.mstrm_aubData.at(pos + i) << (8 * i);
    return ul;
  }
  static FLOAT FloatAt(const CTMemoryStream &strm, size_t pos) { return std::bit_cast<FLOAT>(ULongAt(strm, pos)); }
  // The emitter's fields as the chunk keeps them, and its particles, alike.
  static void ExpectSame(const CEmiter &em, const CEmiter &emExpected) {
    ExpectSameEmiterFields(em, emExpected);
    ASSERT_EQ(em.Count(), emExpected.Count());
    for (INDEX i = 0; i < em.Count(); i++) {
      EXPECT_EQ(memcmp(&em[i], &emExpected[i], sizeof(CEmittedParticle)), 0) << "particle " << i;
    }
  }
  // An emitter of the fireworks' type with two particles and an empty slot between them.
  static void Fill(CEmiter &em) {
    em.Initialize(nullptr);
    em.em_iType = ET_FIREWORKS01;
    em.em_tmReserved = 7.25f;
    em.em_colMultiply = 0x80FF40C0;
    em.em_iGradientRow = 11;
    em.AddParticle(FLOAT3D(1, 2, 3), FLOAT3D(-4, 5, 0.5f), 30, -90, 1.5f, 4, 2.5f, 0x11223344);
    em.AddParticle(FLOAT3D(0, 0, 0), FLOAT3D(0, 0, 0), 0, 0, -1, 1, 1, 0xFFFFFFFF);
    em.AddParticle(FLOAT3D(-8, 0, 16), FLOAT3D(0, 32, 0), -180, 180, 2, 3, 2.1875f, 0xFFFFFFFF);
  }
};

// ---- set up

TEST_F(EmiterTest, ItStartsInactiveOfTheAirElementalsTypeFallingUpwards) {
  const CEmiter em;
  EXPECT_FALSE(em.em_bActive);
  EXPECT_EQ(em.em_iType, ET_AIR_ELEMENTAL);
  EXPECT_EQ(em.em_tmStart, -1.0f);
  EXPECT_EQ(em.em_tmReserved, 0.0f);
  EXPECT_EQ(em.em_vGravity, FLOAT3D(0, 1, 0));
  EXPECT_EQ(em.em_colMultiply, 0xFFFFFFFFu);
  EXPECT_EQ(em.em_iGradientRow, 0);
  EXPECT_EQ(em.Count(), 0);
  EXPECT_EQ(em.Allocated(), 0);
}

TEST_F(EmiterTest, ItsGravityIsItsOwnersWhereTheOwnerMovesElseTenDown) {
  CEntity *penStill = Stage(FLOAT3D(0, 0, 0));
  auto *penMoving = static_cast<CMovableEntity *>(Stage(FLOAT3D(1, 0, 0)));
  auto *penWeightless = static_cast<CMovableEntity *>(Stage(FLOAT3D(2, 0, 0)));
  penStill->SetPhysicsFlags(0);
  penMoving->SetPhysicsFlags(EPF_MOVABLE);
  penMoving->en_vGravityDir = FLOAT3D(0, 0, -1);
  penMoving->en_fGravityA = 25;
  penWeightless->SetPhysicsFlags(EPF_MOVABLE);
  penWeightless->en_fGravityA = 0;
  const struct {
    const char *strWhat;
    CEntity *pen;
    FLOAT3D vGravity;
  } aCases[] = {
    {.strWhat = "not movable", .pen = penStill, .vGravity = FLOAT3D(0, -10, 0)},
    {.strWhat = "movable", .pen = penMoving, .vGravity = FLOAT3D(0, 0, -25)},
    {.strWhat = "movable, no pull", .pen = penWeightless, .vGravity = FLOAT3D(0, 0, 0)},
    {.strWhat = "none", .pen = nullptr, .vGravity = FLOAT3D(0, -10, 0)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strWhat);
    EXPECT_EQ(CEmiter::GetGravity(c.pen), c.vGravity);
  }
}

// Initialize sets it going now and leaves the type, colour, reserved time and particles to the owner.
TEST_F(EmiterTest, InitializeActivatesItNowWithItsOwnersGravityAndTheFirstGradientRow) {
  CEmiter em;
  em.em_iType = 2;
  em.em_colMultiply = 0x12345678;
  em.em_tmReserved = 3;
  em.em_iGradientRow = 9;
  AddStill(em, 0, 1);
  AtTick(33);
  em.Initialize(Stage(FLOAT3D(0, 0, 0)));
  EXPECT_TRUE(em.em_bActive);
  EXPECT_EQ(em.em_tmStart, (FLOAT)(33 * CTimer::TickQuantum));
  EXPECT_EQ(em.em_vGravity, FLOAT3D(0, -10, 0));
  EXPECT_EQ(em.em_iGradientRow, 0);
  EXPECT_EQ(em.em_iType, 2);
  EXPECT_EQ(em.em_colMultiply, 0x12345678u);
  EXPECT_EQ(em.em_tmReserved, 3.0f);
  EXPECT_EQ(em.Count(), 1);
}

TEST_F(EmiterTest, AnAddedParticleStartsWhereItsLastValuesAre) {
  CEmiter em;
  em.AddParticle(FLOAT3D(1, -2, 3), FLOAT3D(4, 5, 6), 45, 90, 0.25f, 3.5f, 2.5f, 0xA0B0C0D0);
  ASSERT_EQ(em.Count(), 1);
  const CEmittedParticle &ep = em[0];
  EXPECT_EQ(ep.ep_vPos, FLOAT3D(1, -2, 3));
  EXPECT_EQ(ep.ep_vLastPos, FLOAT3D(1, -2, 3));
  EXPECT_EQ(ep.ep_fRot, 45.0f);
  EXPECT_EQ(ep.ep_fLastRot, 45.0f);
  EXPECT_EQ(ep.ep_fRotSpeed, 90.0f);
  EXPECT_EQ(ep.ep_vSpeed, FLOAT3D(4, 5, 6));
  EXPECT_EQ(ep.ep_col, 0xA0B0C0D0u);
  EXPECT_EQ(ep.ep_colLast, 0xA0B0C0D0u);
  EXPECT_EQ(ep.ep_tmBirth, 0.25f);
  EXPECT_EQ(ep.ep_tmLife, 3.5f);
  EXPECT_EQ(ep.ep_fSize, 2.5f);
}

// ---- the step

// Speed first, then the position with the new speed; one quantum whatever the time since the last step.
// A particle born later than now is stepped too; an empty slot is left as it is.
TEST_F(EmiterTest, AStepMovesByTheNewSpeedForOneQuantumAndLeavesEmptySlots) {
  CEmiter em;
  em.em_vGravity = FLOAT3D(0, -10, 2);
  em.AddParticle(FLOAT3D(1, 2, 3), FLOAT3D(10, 0, -4), 30, 100, 0, 50, 1, 0x11223344);
  em.AddParticle(FLOAT3D(0, 0, 0), FLOAT3D(1, 1, 1), 0, 0, -1, 1, 1, 0xFFFFFFFF);
  em.AddParticle(FLOAT3D(5, 5, 5), FLOAT3D(0, 0, 0), 0, 0, 100, 1, 1, 0xFFFFFFFF);
  AtTick(10);
  em.AnimateParticles();
  AtTick(500);
  em[0].ep_col = 0x55667788;
  em.AnimateParticles();
  ASSERT_EQ(em.Count(), 3);
  const FLOAT3D vSpeed1 = FLOAT3D(10, 0, -4) + FLOAT3D(0, -10, 2) * q;
  const FLOAT3D vPos1 = FLOAT3D(1, 2, 3) + vSpeed1 * q;
  const FLOAT3D vSpeed2 = vSpeed1 + FLOAT3D(0, -10, 2) * q;
  ExpectNear(em[0].ep_vLastPos, vPos1, 1e-6f);
  ExpectNear(em[0].ep_vSpeed, vSpeed2, 1e-6f);
  ExpectNear(em[0].ep_vPos, vPos1 + vSpeed2 * q, 1e-6f);
  EXPECT_FLOAT_EQ(em[0].ep_fLastRot, 35.0f);
  EXPECT_FLOAT_EQ(em[0].ep_fRot, 40.0f);
  EXPECT_EQ(em[0].ep_colLast, 0x55667788u);
  // The empty slot has not moved.
  EXPECT_EQ(em[1].ep_vPos, FLOAT3D(0, 0, 0));
  EXPECT_EQ(em[1].ep_vSpeed, FLOAT3D(1, 1, 1));
  // Born in the future, it falls all the same.
  ExpectNear(em[2].ep_vSpeed, FLOAT3D(0, -10, 2) * (2 * q), 1e-6f);
}

// At tick 40 now is 2 s: birth 0.5 plus life 1.5 ends exactly now, and lives through the step.
TEST_F(EmiterTest, AParticleEndingExactlyNowSurvivesTheStepAndGoesAtTheNext) {
  CEmiter em;
  AddStill(em, 0.5f, 1.5f);
  ASSERT_EQ(AtTick(40), 0.5f + 1.5f);
  em.AnimateParticles();
  EXPECT_EQ(em.Count(), 1);
  AtTick(41);
  em.AnimateParticles();
  EXPECT_EQ(em.Count(), 0);
}

// Deaths at the front, in the middle and at the end: the last one takes a dead one's place and is looked
// at in its turn, so every survivor moves by exactly one step.
TEST_F(EmiterTest, SeveralDeathsInOneStepIncludingTheLastStillStepEverySurvivorOnce) {
  const struct {
    const char *strWhat;
    std::vector<bool> abDies;
  } aCases[] = {
    {.strWhat = "first, middle and last", .abDies = {true, false, true, false, false, true}},
    {.strWhat = "the last two", .abDies = {false, false, true, true}},
    {.strWhat = "all but the last", .abDies = {true, true, true, false}},
    {.strWhat = "all", .abDies = {true, true, true}},
    {.strWhat = "one alone", .abDies = {true}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strWhat);
    CEmiter em;
    em.em_vGravity = FLOAT3D(0, 0, 0);
    INDEX ctLive = 0;
    for (size_t i = 0; i < c.abDies.size(); i++) {
      // Each keeps its number in its x, and moves one unit a second along y.
      em.AddParticle(FLOAT3D((FLOAT)i, 0, 0), FLOAT3D(0, 1, 0), 0, 0, 0, c.abDies[i] ? 1.0f : 10.0f, 1, 0xFFFFFFFF);
      if (!c.abDies[i]) ctLive++;
    }
    AtTick(100);
    em.AnimateParticles();
    ASSERT_EQ(em.Count(), ctLive);
    std::vector<bool> abSeen(c.abDies.size(), false);
    for (INDEX i = 0; i < em.Count(); i++) {
      const size_t iWas = (size_t)em[i].ep_vPos(1);
      ASSERT_LT(iWas, c.abDies.size());
      EXPECT_FALSE(c.abDies[iWas]) << iWas;
      EXPECT_FALSE(abSeen[iWas]) << iWas;
      abSeen[iWas] = true;
      EXPECT_FLOAT_EQ(em[i].ep_vPos(2), q) << iWas;
      EXPECT_EQ(em[i].ep_vLastPos(2), 0.0f) << iWas;
    }
  }
}

TEST_F(EmiterTest, TheStorageGrowsInStepsOf256AndKeepsItsRoomWhenAllDie) {
  CEmiter em;
  for (INDEX i = 0; i < 256; i++) AddStill(em, 0, 1);
  EXPECT_EQ(em.Allocated(), 256);
  AddStill(em, 0, 2);
  EXPECT_EQ(em.Count(), 257);
  EXPECT_EQ(em.Allocated(), 512);
  EXPECT_EQ(em[256].ep_tmLife, 2.0f);
  EXPECT_EQ(em[255].ep_tmLife, 1.0f);
  AtTick(100);
  em.AnimateParticles();
  EXPECT_EQ(em.Count(), 0);
  EXPECT_EQ(em.Allocated(), 512);
  AddStill(em, 5, 1);
  EXPECT_EQ(em.Allocated(), 512);
}

// ---- drawing

TEST_F(EmiterTest, ItIsDrawnByTheRendererOfItsTypeAndByNoneForOtherTypes) {
  // A renderer shows by its batch's texture and blend.
  const struct {
    INDEX iType;
    const CTextureObject *pto;
    ParticleBlendType pbt;
  } aCases[] = {
    {.iType = 1, .pto = &texTwister, .pbt = PBT_BLEND},     {.iType = 2, .pto = &texItemStar01, .pbt = PBT_ADDALPHA},
    {.iType = 3, .pto = &texItemStar01, .pbt = PBT_ADDALPHA}, {.iType = 0, .pto = nullptr, .pbt = PBT_BLEND},
    {.iType = 4, .pto = nullptr, .pbt = PBT_BLEND},         {.iType = -1, .pto = nullptr, .pbt = PBT_BLEND},
    {.iType = INT_MAX, .pto = nullptr, .pbt = PBT_BLEND},
  };
  CEntity *pen = Stage(FLOAT3D(0, 0, 0));
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iType);
    CEmiter em;
    em.Initialize(pen);
    em.em_iType = c.iType;
    em.em_iGradientRow = 7;
    em.em_colMultiply = 0x804020FF;
    AddStill(em, 0, 10);
    AddStill(em, 0, 10);
    const std::vector<CRecordedCall> ac = Draw(pen, 1.0f, [&] { em.RenderParticles(); });
    if (c.pto == nullptr) {
      EXPECT_TRUE(ac.empty());
    } else {
      ExpectBatch(ac, *c.pto, c.pbt, 2);
    }
    // Drawn or not, it steps and saves alike.
    AtTick(30);
    em.AnimateParticles();
    EXPECT_EQ(em.Count(), 2);
    CTMemoryStream strm = Written(em);
    CEmiter emRead;
    emRead.Read_t(strm);
    ExpectSame(emRead, em);
  }
}

// ---- the chunk

TEST_F(EmiterTest, AnEmitterNeverSetUpWritesNothingAndReadsNoChunkAsItWas) {
  const CEmiter em;
  EXPECT_TRUE(Written(em).mstrm_aubData.empty());
  // Another chunk follows, or the stream ends: nothing is read, the emitter stays as constructed.
  CTMemoryStream strmOther;
  strmOther.WriteID_t("VLEN");
  strmOther.SetPos_t(0);
  CTMemoryStream strmShort;
  strmShort.mstrm_aubData = {'E', 'M', 'T'};
  for (CTMemoryStream *pstrm : {&strmOther, &strmShort}) {
    CEmiter emRead;
    emRead.Read_t(*pstrm);
    EXPECT_EQ(pstrm->GetPos_t(), 0u);
    ExpectSame(emRead, em);
    EXPECT_EQ(emRead.Allocated(), 0);
  }
}

TEST_F(EmiterTest, AnEmptyActiveEmitterWritesFortyBytesAndReadsBackActive) {
  CEmiter em;
  AtTick(7);
  em.Initialize(nullptr);
  em.em_iType = 3;
  em.em_tmReserved = -2.5f;
  em.em_colMultiply = 0xC0FFEE11;
  em.em_iGradientRow = 15;
  const CTMemoryStream strm = Written(em);
  ASSERT_EQ(strm.mstrm_aubData.size(), 40u);
  EXPECT_EQ(std::string((const char *)strm.mstrm_aubData.data(), 4), "EMT0");
  EXPECT_EQ(ULongAt(strm, 4), 0u);
  EXPECT_EQ(ULongAt(strm, 8), 3u);
  EXPECT_EQ(FloatAt(strm, 12), em.em_tmStart);
  EXPECT_EQ(FloatAt(strm, 16), -2.5f);
  EXPECT_EQ(FloatAt(strm, 20), 0.0f);
  EXPECT_EQ(FloatAt(strm, 24), -10.0f);
  EXPECT_EQ(FloatAt(strm, 28), 0.0f);
  EXPECT_EQ(ULongAt(strm, 32), 0xC0FFEE11u);
  EXPECT_EQ(ULongAt(strm, 36), 15u);

  CTMemoryStream strmRead = strm;
  CEmiter emRead;
  emRead.Read_t(strmRead);
  EXPECT_TRUE(strmRead.AtEOF());
  ExpectSame(emRead, em);
  EXPECT_EQ(emRead.Allocated(), 0);
}

// Each particle a record of 68 bytes after the header, empty slots among them; read back into room of
// whole steps.
TEST_F(EmiterTest, ParticlesAreWrittenAsRecordsOfSixtyEightBytesAndReadBackAlike) {
  CEmiter em;
  Fill(em);
  em[0].ep_vLastPos = FLOAT3D(0.5f, 1.5f, 2.5f);
  em[0].ep_fLastRot = 20;
  em[0].ep_colLast = 0x01020304;
  const CTMemoryStream strm = Written(em);
  ASSERT_EQ(strm.mstrm_aubData.size(), 40u + 3 * 68);
  EXPECT_EQ(ULongAt(strm, 4), 3u);
  const size_t p = 40;
  const FLOAT afExpected[] = {0.5f, 1.5f, 2.5f, 1, 2, 3, 20, 30, -90, -4, 5, 0.5f};
  for (size_t i = 0; i < std::size(afExpected); i++) EXPECT_EQ(FloatAt(strm, p + 4 * i), afExpected[i]) << i;
  EXPECT_EQ(ULongAt(strm, p + 48), 0x01020304u);
  EXPECT_EQ(ULongAt(strm, p + 52), 0x11223344u);
  EXPECT_EQ(FloatAt(strm, p + 56), 1.5f);
  EXPECT_EQ(FloatAt(strm, p + 60), 4.0f);
  EXPECT_EQ(FloatAt(strm, p + 64), 2.5f);
  EXPECT_EQ(FloatAt(strm, p + 68 + 56), -1.0f);
  EXPECT_EQ(FloatAt(strm, p + 2 * 68 + 64), 2.1875f);

  CTMemoryStream strmRead = strm;
  CEmiter emRead;
  emRead.Read_t(strmRead);
  EXPECT_TRUE(strmRead.AtEOF());
  ExpectSame(emRead, em);
  EXPECT_EQ(emRead.Allocated(), 256);
  // It writes again what it read.
  EXPECT_EQ(Written(emRead).mstrm_aubData, strm.mstrm_aubData);
}

TEST_F(EmiterTest, AFullStorageReadBackTakesTheStepsItNeeds) {
  CEmiter em;
  em.Initialize(nullptr);
  for (INDEX i = 0; i < 300; i++) AddStill(em, (FLOAT)i, 1);
  CTMemoryStream strm = Written(em);
  CEmiter emRead;
  emRead.Read_t(strm);
  EXPECT_EQ(emRead.Count(), 300);
  EXPECT_EQ(emRead.Allocated(), 512);
  EXPECT_EQ(emRead[299].ep_tmBirth, 299.0f);
}

// A damaged or crafted chunk asks for a negative count, or more records than the stream still holds: the
// read fails with the stream's error naming the chunk, before anything is made for them, and the emitter
// keeps what it had.
TEST_F(EmiterTest, ACountBelowZeroOrBeyondWhatTheChunkHoldsFailsTheReadAndChangesNothing) {
  CEmiter emSource;
  Fill(emSource);
  const CTMemoryStream strmGood = Written(emSource);
  const struct {
    const char *strWhat;
    SLONG slCount;
    size_t ctCut;  // bytes taken off the end
    const char *strError;
  } aCases[] = {
    {.strWhat = "minus one", .slCount = -1, .ctCut = 0,
     .strError = "memory stream: chunk 'EMT0': -1 particles at byte 40"},
    {.strWhat = "the least", .slCount = INT_MIN, .ctCut = 0,
     .strError = "memory stream: chunk 'EMT0': -2147483648 particles at byte 40"},
    {.strWhat = "one record more", .slCount = 4, .ctCut = 0,
     .strError = "memory stream: chunk 'EMT0': 4 particles cannot fit in the 204 bytes left at byte 40"},
    {.strWhat = "the last record cut", .slCount = 3, .ctCut = 1,
     .strError = "memory stream: chunk 'EMT0': 3 particles cannot fit in the 203 bytes left at byte 40"},
    {.strWhat = "the most", .slCount = INT_MAX, .ctCut = 0,
     .strError = "memory stream: chunk 'EMT0': 2147483647 particles cannot fit in the 204 bytes left at byte 40"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strWhat);
    CTMemoryStream strm = strmGood;
    for (size_t i = 0; i < 4; i++) strm.mstrm_aubData[4 + i] = (UBYTE)((ULONG)c.slCount >> (8 * i));
    strm.mstrm_aubData.resize(strm.mstrm_aubData.size() - c.ctCut);
    // What the emitter held before: another save read first.
    CEmiter em;
    CTMemoryStream strmBefore = Written(emSource);
    em.Read_t(strmBefore);
    em.em_iType = 2;
    EXPECT_EQ(ErrorOf([&] { em.Read_t(strm); }), c.strError);
    EXPECT_EQ(em.em_iType, 2);
    em.em_iType = emSource.em_iType;
    ExpectSame(em, emSource);
    EXPECT_EQ(em.Allocated(), 256);
  }
  // An emitter never set up stays inactive when its chunk is refused.
  CTMemoryStream strm = strmGood;
  strm.mstrm_aubData[7] = 0x80;
  CEmiter em;
  EXPECT_NE(ErrorOf([&] { em.Read_t(strm); }), "<no error>");
  EXPECT_FALSE(em.em_bActive);
  EXPECT_EQ(em.Count(), 0);
  EXPECT_EQ(em.Allocated(), 0);
}

}  // namespace
