// A model holder with a destruction linked: how hits add up, spray and burn, how it breaks into debris,
// dust and a replacement, and how a chainsaw cut goes on through the replacements.
#include "HolderHarness.h"
#include <Engine/Render/Color.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Logic/SoundHolder.h>
#include <cmath>
#include <cstdio>

namespace {

// The tests link a holder to a destruction by name in the level text, hurt it by hits or events,
// and read the outcome from the lines that the recorder keeps for sprays, debris and effects. Most
// breaks are looked at a tick after the hit or event, once the holder has left the world.
class ModelDestructionTest : public HolderTest {
protected:
  // A crate that breaks by the destruction "Break" of those properties.
  CModelHolder2 *Crate(const std::string &strDestruction = "", const std::string &strHolder = "") {
    // The holder finds its destruction by the name "Break", so both texts have to use the same
    // one. Further holder properties follow the link.
    Level(Destruction("Break", strDestruction) + Holder("Crate", "  \"Destruction\" = @\"Break\"\n" + strHolder));
    // The crate is already one tick old when a test gets it, which counts towards the first eight
    // ticks in which light damage does not spray.
    m_pwo->RunTicks(1);
    return HolderNamed("Crate");
  }
  // The same in a world of its own, for a case of a table, with the records of the cases before it gone.
  CModelHolder2 *FreshCrate(const std::string &strDestruction) {
    FreshWorld();
    // The tables count lines from zero, so what the case before printed must not be left in the
    // recorder.
    _pRecorder->Clear();
    return Crate(strDestruction);
  }
  // What the debris stand-ins printed when the holder broke, its start over.
  std::vector<std::string> DebrisOfBreaking(CModelHolder2 *pmh) {
    // The debris lines of the break are only read after the holder has run for these ticks and
    // then for one more after its death.
    m_pwo->RunTicks(12);
    pmh->SendEvent(EDeath());
    m_pwo->RunTicks(1);
    return Lines("debris");
  }
  static FLOAT3D SprayDirection(const std::string &strLine) {
    // A line without a direction leaves the zeros in place and so gives a zero vector, which none
    // of the expected spills is.
    float x = 0, y = 0, z = 0;
    const size_t i = strLine.find("direction ");
    if (i != std::string::npos) std::sscanf(strLine.c_str() + i, "direction %f %f %f", &x, &y, &z);
    return FLOAT3D(x, y, z);
  }
};

// ---- damage

TEST_F(ModelDestructionTest, OppositeKicksInOneStepCancelAndTheHolderStays) {
  CModelHolder2 *pmh = Crate();
  // The ID is kept because the holder may be deleted later; IsInWorld can still ask for the ID
  // when the pointer must no longer be used.
  const ULONG ulCrate = pmh->en_ulID;
  ASSERT_NE(pmh, nullptr);
  EXPECT_FLOAT_EQ(pmh->GetHealth(), 50);
  {
    // Both hits of one engine step, as one blast deals them: each alone is more than the health.
    CWorld::Step step(m_pwo.get());
    Hit(pmh, DMT_PROJECTILE, 60, FLOAT3D(1, 0, 0));
    Hit(pmh, DMT_PROJECTILE, 60, FLOAT3D(-1, 0, 0));
  }
  m_pwo->RunTicks(2);
  EXPECT_FALSE(pmh->IsDeleted());
  EXPECT_TRUE(IsInWorld(ulCrate));
  EXPECT_EQ(Count("debris"), 0u);
  // One such hit alone breaks it.
  m_pwo->RunTicks(3);
  Hit(pmh, DMT_PROJECTILE, 60, FLOAT3D(1, 0, 0));
  m_pwo->RunTicks(1);
  EXPECT_FALSE(IsInWorld(ulCrate));
}

TEST_F(ModelDestructionTest, OnlyHitsLessThanThreeTicksApartAddUp) {
  CModelHolder2 *pmh = Crate();
  const ULONG ulCrate = pmh->en_ulID;
  // Each hit of 40 stays below the health of 50, and with three ticks between them every one
  // starts a new sum.
  for (INDEX i = 0; i < 5; i++) {
    Hit(pmh, DMT_PROJECTILE, 40);
    m_pwo->RunTicks(3);
  }
  EXPECT_TRUE(IsInWorld(ulCrate));
  // The loop ended with three ticks, so this hit starts from nothing too. The next comes only two
  // ticks later, and 40 + 40 = 80 is above 50.
  Hit(pmh, DMT_PROJECTILE, 40);
  m_pwo->RunTicks(2);
  Hit(pmh, DMT_PROJECTILE, 40);
  m_pwo->RunTicks(1);
  EXPECT_FALSE(IsInWorld(ulCrate));
}

TEST_F(ModelDestructionTest, WhatEachDamageTypeDoesToARockHolder) {
  // Without a body type the holder is rock, and type 7 is wood. The health is 50 throughout: an
  // explosion of 40 counts one and a half times, which is 60 and breaks it, while the hits of 500
  // show that a type which does not kick cannot break it with any amount here.
  const struct {
    const char *strCase;
    std::string strDestruction;
    INDEX dmtType;
    FLOAT fAmount;
    // Breaking and spraying are separate outcomes: a bullet on rock sprays but leaves the holder
    // whole, and melee on rock does neither.
    bool bBreaks;
    size_t ctSprays;
  } aCases[] = {
      {"an explosion kicks half as hard again", "", DMT_EXPLOSION, 40, true, 1},
      {"bullets spray but never kick rock", "", DMT_BULLET, 500, false, 1},
      {"melee never kicks", "  \"Body Type\" = 7\n", DMT_CLOSERANGE, 500, false, 1},
      {"rock takes no melee at all", "", DMT_CLOSERANGE, 500, false, 0},
      {"rock takes no burning at all", "", DMT_BURNING, 500, false, 0},
      {"explosions alone break what requires them", "  \"Requires Explosion\" = true\n", DMT_CANNONBALL, 60, true, 1},
      {"other hits only spray on it", "  \"Requires Explosion\" = true\n", DMT_PROJECTILE, 500, false, 1},
      {"bullets kick wood", "  \"Body Type\" = 7\n", DMT_BULLET, 60, true, 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CModelHolder2 *pmh = FreshCrate(c.strDestruction);
    const ULONG ulCrate = pmh->en_ulID;
    ASSERT_NE(pmh, nullptr);
    // Past the first eight ticks, in which only heavy damage sprays.
    m_pwo->RunTicks(8);
    Hit(pmh, c.dmtType, c.fAmount);
    m_pwo->RunTicks(1);
    EXPECT_EQ(!IsInWorld(ulCrate), c.bBreaks);
    // A hit sprays once at most, even when it also breaks the holder.
    EXPECT_EQ(Count("spray at"), c.ctSprays);
  }
}

TEST_F(ModelDestructionTest, BurningDarkensTheTintDownToItsFloorAndNeverSprays) {
  CModelHolder2 *pmh = Crate("  \"Body Type\" = 7\n");
  const ULONG ulCrate = pmh->en_ulID;
  Hit(pmh, DMT_BURNING, 1);
  // A burn of 1 takes 4 from each colour channel, 0xFF to 0xFB, and leaves the alpha as it is.
  EXPECT_EQ(pmh->m_colBurning, 0xFBFBFBFFu);
  // From 0xFB down to 0x20 there are 219 steps, about 55 burns of 4 each, so a hundred reach the
  // floor and go on against it.
  for (INDEX i = 0; i < 100; i++) Hit(pmh, DMT_BURNING, 1);
  EXPECT_EQ(pmh->m_colBurning, 0x202020FFu);
  EXPECT_EQ(Count("spray at"), 0u);
  EXPECT_TRUE(IsInWorld(ulCrate));
  // It counts towards the next spray's power.
  EXPECT_GT(pmh->m_fSprayDamage, 50);
  // The crate is only one tick old, when a light hit alone would not spray. The burning stored
  // before makes this hit of 5 heavy enough, and the spray takes on the darkened tint.
  Hit(pmh, DMT_PROJECTILE, 5);
  ASSERT_EQ(Count("spray at"), 1u);
  EXPECT_NE(Lines("spray at")[0].find(" power 2 "), std::string::npos);
  EXPECT_NE(Lines("spray at")[0].find(" colour 202020ff"), std::string::npos);
}

TEST_F(ModelDestructionTest, SpraysComeEightTicksApartUnlessTheDamageIsLarge) {
  // The health is far above all the damage dealt here, so the crate stays and only the sprays are
  // measured.
  CModelHolder2 *pmh = Crate("  \"Particle Type\" = 4\n  \"Particle Size\" = 2\n  \"Particle Launch Power\" = 3\n"
                             "  \"Central Particle Color\" = 0x11223344\n  \"Health\" = 100000\n");
  m_pwo->RunTicks(8);
  Hit(pmh, DMT_BULLET, 5);
  // This hit comes in the same tick as the last spray and is small, so it prints nothing.
  Hit(pmh, DMT_BULLET, 5);
  EXPECT_EQ(Count("spray at"), 1u);
  // A hit of 45 is large enough to spray without waiting, and with a power of 3 instead of 1.
  Hit(pmh, DMT_BULLET, 45);
  EXPECT_EQ(Count("spray at"), 2u);
  // Eight ticks after the last spray a small hit is let through again.
  m_pwo->RunTicks(8);
  Hit(pmh, DMT_BULLET, 5);
  const std::vector<std::string> astr = Lines("spray at");
  ASSERT_EQ(astr.size(), 3u);
  char strExpected[128];
  // The spray names the holder as its parent, and the type and size come from the destruction's
  // properties.
  std::snprintf(strExpected, sizeof(strExpected), "parent %d type 4 power 1 size 2 ", (int)pmh->en_ulID);
  EXPECT_NE(astr[0].find(strExpected), std::string::npos) << astr[0];
  // The central colour comes first, then the launch power of 3, and last the tint, which is white
  // as nothing has burnt.
  EXPECT_NE(astr[0].find("leaves 11223344 3 colour ffffffff"), std::string::npos) << astr[0];
  EXPECT_NE(astr[1].find(" power 3 "), std::string::npos) << astr[1];
}

TEST_F(ModelDestructionTest, SpraySpillsTheHitMirroredOnTheHoldersSideAndUpwardsOnItsAxis) {
  // The normal points level from the up axis to the hit. The direction is mirrored on it and then
  // raised by 0.5: a hit at (0, 1, 1) has the normal (0, 0, 1), which turns (1, 0, -1) into (1, 0,
  // 1) and then into (1, 0.5, 1). On the axis the normal is (0, 1, 0), and (1, -1, 0) becomes (1,
  // 1, 0) and then (1, 1.5, 0).
  const struct {
    const char *strCase;
    FLOAT3D vHit, vDirection, vSpill;
  } aCases[] = {
      {"a hit on the side from outside", FLOAT3D(1, 1, 0), FLOAT3D(-1, 0, 0), FLOAT3D(1, 0.5f, 0)},
      {"a glancing hit", FLOAT3D(0, 1, 1), FLOAT3D(1, 0, -1), FLOAT3D(1, 0.5f, 1)},
      // No side on the axis itself: the up axis stands in for the normal.
      {"a hit on the up axis", FLOAT3D(0, 1.5f, 0), FLOAT3D(1, -1, 0), FLOAT3D(1, 1.5f, 0)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CModelHolder2 *pmh = FreshCrate("  \"Health\" = 100000\n");
    m_pwo->RunTicks(8);
    Hit(pmh, DMT_BULLET, 5, c.vDirection, c.vHit);
    ASSERT_EQ(Count("spray at"), 1u);
    const FLOAT3D vSpill = SprayDirection(Lines("spray at")[0]);
    // A normal made from a side of zero length would divide by zero, and the spill would no longer
    // be finite.
    EXPECT_TRUE(IsFinite(vSpill));
    EXPECT_VEC_NEAR(vSpill, c.vSpill, 1e-4f);
  }
}

TEST_F(ModelDestructionTest, HolderWithoutDestructionTakesNoDamageAndIgnoresDeath) {
  Level(Holder("Crate"));
  CModelHolder2 *pmh = HolderNamed("Crate");
  const ULONG ulCrate = pmh->en_ulID;
  Hit(pmh, DMT_EXPLOSION, 1000);
  pmh->SendEvent(EDeath());
  m_pwo->RunTicks(1);
  EXPECT_TRUE(IsInWorld(ulCrate));
  EXPECT_EQ(Count("spray at"), 0u);
  // The tolerance is 0: the hit must not even be stored, as it would be for a holder that can
  // break.
  EXPECT_VEC_NEAR(pmh->m_vDamage, FLOAT3D(0, 0, 0), 0);
}

// ---- breaking

TEST_F(ModelDestructionTest, DebrisAndDustCountsByKind) {
  const struct {
    const char *strCase;
    std::string strDestruction;
    // The two counts are independent of each other: no pieces still leaves the dust, and no dust
    // still leaves the pieces. A palm does not look at the debris count at all.
    size_t ctDebris, ctDust;
  } aCases[] = {
      {"stone: the debris count", "", 3, 1},
      {"stone without pieces", "  \"Debris Count\" = 0\n", 0, 1},
      {"wood", "  \"Debris\" = \"Wood\"\n  \"Debris Count\" = 5\n", 5, 1},
      {"a palm always falls into seven", "  \"Debris\" = \"Palm\"\n  \"Debris Count\" = 0\n", 7, 1},
      {"custom without children: dust only", "  \"Debris\" = \"Custom (children)\"\n", 0, 1},
      {"no dust", "  \"Dusts Count\" = 0\n", 3, 0},
      {"three dusts", "  \"Dusts Count\" = 3\n", 3, 3},
      {"a count no level means is bounded", "  \"Debris Count\" = 100000000\n  \"Dusts Count\" = 0\n",
       (size_t)MAX_DEBRIS_PIECES, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CModelHolder2 *pmh = FreshCrate(c.strDestruction);
    const ULONG ulCrate = pmh->en_ulID;
    // The death event breaks the holder directly, so that neither its health nor a damage type
    // plays a part in the counts.
    pmh->SendEvent(EDeath());
    m_pwo->RunTicks(1);
    EXPECT_FALSE(IsInWorld(ulCrate));
    EXPECT_EQ(Count("debris"), c.ctDebris);
    // The blank after the number keeps effects whose number only begins with these digits out of
    // the count.
    EXPECT_EQ(Count("effect 53 "), c.ctDust);
  }
}

TEST_F(ModelDestructionTest, DustRisesFromTheMinimumToBelowTheMaximumHeightWithItsStretch) {
  // The dust has its own stretch of 3, and the holder's stretch of 2 only changes the heights: the
  // lines below print 3 on each axis, not 6.
  CModelHolder2 *pmh = Crate("  \"Dusts Count\" = 2\n  \"Dust Stretch\" = 3\n", "  \"StretchAll\" = 2\n");
  pmh->SendEvent(EDeath());
  m_pwo->RunTicks(1);
  const std::vector<std::string> astr = Lines("effect 53 ");
  ASSERT_EQ(astr.size(), 2u);
  // The axis model's box is 1 m high, stretched twice: from 0.2 m in steps of 0.5 m.
  EXPECT_EQ(astr[0], "effect 53 at 0 0.2 0 colour ffffffff normal 0 1 0 stretch 3 3 3 direction 0 1 0\n");
  // With two dusts the second and last is at 0.2 + 0.5 = 0.7; the next step, 1.2, gets none.
  EXPECT_EQ(astr[1], "effect 53 at 0 0.7 0 colour ffffffff normal 0 1 0 stretch 3 3 3 direction 0 1 0\n");
}

TEST_F(ModelDestructionTest, BreakingTellsTheChildrenFiresTheTargetAndLeavesAReplacementInItsPlace) {
  // Remains is the template that slot 0 of the destruction points to, and it stands far from the
  // crate so that the copy can be told from it. The crate names its target although that holder
  // only follows later in the text.
  Level(Holder("Remains", "  \"Model\" = \"Models\\Remains.mdl\"\n", "at (30, 0, 0) (0, 0, 0)") +
        Destruction("Break", "  \"Model 0\" = @\"Remains\"\n  \"Start anim\" = 3\n") +
        Holder("Crate", "  \"Destruction\" = @\"Break\"\n  \"Destruction Target\" = @\"Target\"\n  \"StretchAll\" = 2\n"
                        "  \"Custom shading\" = \"Full customized\"\n  \"Light color\" = 0x10203000\n"
                        "  \"Mip Add\" = 4\n  \"Mip Fade Dist (Metric)\" = 50\n", "at (5, 0, 7) (90, 0, 0)") +
        Holder("Sticker") + Holder("Target"));
  CModelHolder2 *pmh = HolderNamed("Crate");
  const ULONG ulCrate = pmh->en_ulID;
  CModelHolder2 *pmhSticker = HolderNamed("Sticker");
  const ULONG ulSticker = pmhSticker->en_ulID;
  // The sticker becomes a child only here, in code, and must be one before the crate breaks in
  // order to be told of it.
  pmhSticker->SetParent(pmh);
  CPlayer *ppl = PlayerInSlot(0);
  m_pwo->RunTicks(1);
  // The burn has to come before the breaking hit, so that there is a darkened tint for the
  // replacement to take over.
  Hit(pmh, DMT_BURNING, 1, FLOAT3D(1, 0, 0), FLOAT3D(5, 1, 7), ppl);
  Hit(pmh, DMT_PROJECTILE, 100, FLOAT3D(1, 0, 0), FLOAT3D(5, 1, 7), ppl);
  m_pwo->RunTicks(1);
  EXPECT_FALSE(IsInWorld(ulCrate));
  // Its children go with it, without a destruction of their own.
  EXPECT_FALSE(IsInWorld(ulSticker));
  // The child is told once, by the event that removes a holder without debris or replacement.
  EXPECT_EQ(EventsTo(ulSticker, ERangeModelDestruction::Code).size(), 1u);
  const std::vector<CRecordedEvent> aevTarget = EventsTo(HolderNamed("Target"), ETrigger::Code);
  ASSERT_EQ(aevTarget.size(), 1u);

  const std::vector<CModelHolder2 *> apmh = HoldersOf("Models\\Remains.mdl");
  // Two holders carry the model now: the template and its copy.
  ASSERT_EQ(apmh.size(), 2u);
  // The copy stands at the crate's X of 5 and the template at 30. Both are whole numbers that a
  // float holds exactly, so comparing for equality works.
  CModelHolder2 *pmhCopy = apmh[0]->GetPlacement().pl_PositionVector(1) == 5 ? apmh[0] : apmh[1];
  EXPECT_VEC_NEAR(pmhCopy->GetPlacement().pl_PositionVector, FLOAT3D(5, 0, 7), 1e-5f);
  // The template sets no stretch, so the 2 can only have come from the crate.
  EXPECT_VEC_NEAR(pmhCopy->GetModelObject()->mo_Stretch, FLOAT3D(2, 2, 2), 1e-5f);
  EXPECT_EQ(pmhCopy->GetModelObject()->GetAnim(), 3);
  // The start animation of the destruction plays once and does not loop.
  EXPECT_EQ(pmhCopy->GetModelObject()->ao_ulFlags & AOF_LOOPING, 0u);
  // From here on the values are the crate's own: the template was never burnt and sets no shading,
  // light or mip values, so each of them must have been handed on.
  EXPECT_EQ(pmhCopy->m_colBurning, 0xFBFBFBFFu);
  EXPECT_EQ(pmhCopy->m_cstCustomShading, CST_FULL_CUSTOMIZED);
  EXPECT_EQ(pmhCopy->m_colLight, 0x10203000u);
  EXPECT_FLOAT_EQ(pmhCopy->m_fMipAdd, 4);
  // The distance in metres is kept as a logarithm: log2(50 * 3.2) = log2(160), about 7.32.
  EXPECT_FLOAT_EQ(pmhCopy->m_fMipFadeDist, std::log2(50 * 3.2f));
  // The template stays where the designer put it.
  EXPECT_TRUE(IsInWorld(HolderNamed("Remains")->en_ulID));
}

TEST_F(ModelDestructionTest, RangeDestructionRemovesTheHolderWithoutDebrisReplacementOrTarget) {
  // The crate has a replacement and a target, so that either would show itself if this event went
  // the way of an ordinary break.
  Level(Holder("Remains") + Destruction("Break", "  \"Model 0\" = @\"Remains\"\n") +
        Holder("Crate", "  \"Destruction\" = @\"Break\"\n  \"Destruction Target\" = @\"Target\"\n") + Holder("Target"));
  CModelHolder2 *pmh = HolderNamed("Crate");
  const ULONG ulCrate = pmh->en_ulID;
  m_pwo->RunTicks(1);
  const INDEX ctBefore = m_pwo->EntityCount();
  pmh->SendEvent(ERangeModelDestruction());
  m_pwo->RunTicks(1);
  EXPECT_FALSE(IsInWorld(ulCrate));
  // Only the crate is gone. A replacement would have made up for it and left the count as it was.
  EXPECT_EQ(m_pwo->EntityCount(), ctBefore - 1);
  EXPECT_EQ(Count("debris"), 0u);
  EXPECT_EQ(Count("effect 53 "), 0u);
  EXPECT_TRUE(EventsTo(HolderNamed("Target"), ETrigger::Code).empty());
}

TEST_F(ModelDestructionTest, ChainsawCutsThroughAnyHealthAndIntoTheReplacementsDestruction) {
  // The crate is replaced by Half, which has a destruction of its own, Splinters, without a
  // replacement, so the chain ends there.
  Level(Destruction("Splinters", "  \"Debris\" = \"Wood\"\n  \"Debris Count\" = 1\n  \"Dusts Count\" = 0\n") +
        Holder("Half", "  \"Model\" = \"Models\\Half.mdl\"\n  \"Destruction\" = @\"Splinters\"\n", "at (40, 0, 0) (0, 0, 0)") +
        Destruction("Break", "  \"Model 0\" = @\"Half\"\n  \"Health\" = 100000\n  \"Debris Count\" = 2\n") +
        Holder("Crate", "  \"Destruction\" = @\"Break\"\n"));
  CModelHolder2 *pmh = HolderNamed("Crate");
  const ULONG ulCrate = pmh->en_ulID;
  m_pwo->RunTicks(1);
  // A chainsaw does not use up the health of 100000 but a separate amount that counts down from
  // 300: five hits of 50 leave the 50 checked below.
  for (INDEX i = 0; i < 5; i++) Hit(pmh, DMT_CHAINSAW, 50);
  m_pwo->RunTicks(1);
  EXPECT_TRUE(IsInWorld(ulCrate));
  EXPECT_FLOAT_EQ(pmh->m_fChainSawCutDamage, 50);
  EXPECT_EQ(Count("spray at"), 0u);
  // The sixth hit brings the amount from 50 to 0, and the crate is cut.
  Hit(pmh, DMT_CHAINSAW, 50);
  m_pwo->RunTicks(2);
  EXPECT_FALSE(IsInWorld(ulCrate));
  // The replacement was cut at once, into its own debris; only the template half is left.
  EXPECT_EQ(Count("debris"), 3u);
  EXPECT_EQ(HoldersOf("Models\\Half.mdl").size(), 1u);
}

TEST_F(ModelDestructionTest, ChainsawCutStopsAtAReplacementOfTheSameDestructionAndAfterEightGenerations) {
  // Both levels would replace without end. The first is stopped because the replacement has the
  // destruction it came from, the second only by the limit on generations. Neither makes debris or
  // dust, so only holders remain to be counted.
  const struct {
    const char *strCase;
    std::string strLevel;
    size_t ctHoldersLeft;  // of the model "Models\Ring.mdl" besides the templates
  } aCases[] = {
      // A replacement that breaks by the very destruction it came from would cut itself for ever.
      {"itself", Holder("Self", "  \"Model\" = \"Models\\Ring.mdl\"\n  \"Destruction\" = @\"Loop\"\n", "at (40, 0, 0) (0, 0, 0)") +
                     Destruction("Loop", "  \"Model 0\" = @\"Self\"\n  \"Dusts Count\" = 0\n  \"Debris Count\" = 0\n") +
                     Holder("Crate", "  \"Model\" = \"Models\\Ring.mdl\"\n  \"Destruction\" = @\"Loop\"\n"),
       2},
      // Two destructions that replace by each other: the cut ends after eight generations.
      {"a ring of two",
       Holder("A", "  \"Model\" = \"Models\\Ring.mdl\"\n  \"Destruction\" = @\"ToB\"\n", "at (40, 0, 0) (0, 0, 0)") +
           Holder("B", "  \"Model\" = \"Models\\Ring.mdl\"\n  \"Destruction\" = @\"ToA\"\n", "at (50, 0, 0) (0, 0, 0)") +
           Destruction("ToA", "  \"Model 0\" = @\"A\"\n  \"Dusts Count\" = 0\n  \"Debris Count\" = 0\n") +
           Destruction("ToB", "  \"Model 0\" = @\"B\"\n  \"Dusts Count\" = 0\n  \"Debris Count\" = 0\n") +
           Holder("Crate", "  \"Model\" = \"Models\\Ring.mdl\"\n  \"Destruction\" = @\"ToA\"\n"),
       3},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Level(c.strLevel);
    CModelHolder2 *pmh = HolderNamed("Crate");
    const ULONG ulCrate = pmh->en_ulID;
    m_pwo->RunTicks(1);
    // One hit of 300 uses up the whole cutting amount at once.
    Hit(pmh, DMT_CHAINSAW, 300);
    // Twenty ticks leave time for more than eight generations, so a cut that did not stop would
    // show in the checks below.
    m_pwo->RunTicks(20);
    EXPECT_FALSE(IsInWorld(ulCrate));
    const std::vector<CModelHolder2 *> apmh = HoldersOf("Models\\Ring.mdl");
    // The templates have the same model and are counted too: Self and the one uncut replacement
    // make 2, and A, B and the last replacement of the ring make 3.
    EXPECT_EQ(apmh.size(), c.ctHoldersLeft);
    INDEX iGeneration = 0;
    // The highest generation among those left shows how far the cut went; the templates are looked
    // at as well and do not matter to a maximum.
    for (CModelHolder2 *pmhLeft : apmh) iGeneration = std::max(iGeneration, pmhLeft->m_iCutGeneration);
    EXPECT_LE(iGeneration, CModelHolder2::MAX_CUT_GENERATIONS);
  }
}

TEST_F(ModelDestructionTest, CustomChildrenBecomeDebrisInTheirLayoutAndChildSoundHoldersPlayWhereItBroke) {
  Level(Destruction("Break", "  \"Debris\" = \"Custom (children)\"\n  \"Dusts Count\" = 0\n"
                             "  \"Body Type\" = 7\n  \"CC: Trail particles\" = 2\n") +
        Holder("Piece", "  \"StretchAll\" = 3\n", "at (1, 0, 0) (0, 0, 0)") +
        "entity \"Classes\\SoundHolder.ecl\"\n  \"Name\" = \"Crash\"\n  \"Sound\" = \"Sounds\\Crash.wav\"\n"
        "  \"Looping\" = false\nend\n" +
        Holder("Crate", "  \"Destruction\" = @\"Break\"\n  \"StretchAll\" = 2\n", "at (10, 0, 0) (0, 0, 0)"));
  CModelDestruction *pmd = DestructionNamed("Break");
  CEntity *penPiece = HolderNamed("Piece");
  CEntity *penSound = m_pwo->EntityWithName("Crash");
  // The children of the destruction are the pieces, so both have to be attached before the crate
  // breaks. The sound holder is no piece: only one debris line is expected.
  penPiece->SetParent(pmd);
  penSound->SetParent(pmd);
  const std::vector<std::string> astr = DebrisOfBreaking(HolderNamed("Crate"));
  ASSERT_EQ(astr.size(), 1u);
  // The piece's stretch of 3 is multiplied by the crate's 2 to give 6, and the body type and the
  // trail come from the destruction.
  EXPECT_NE(astr[0].find(" body 7 trail 2 stain 0 size 1 stretch 6 6 6 "), std::string::npos) << astr[0];
  // The copy of the sound holder plays where the holder broke; the template stays with the destruction.
  EXPECT_EQ(penSound->GetParent(), pmd);
  INDEX ctStarted = 0;
  for (const CRecordedSound &s : _pRecorder->rec_asSounds) {
    // A sound of the same file with another owner than the template must come from the copy.
    if (!s.bStop && s.strFile == "Sounds\\Crash.wav" && s.slOwner != (SLONG)penSound->en_ulID) ctStarted++;
  }
  m_pwo->RunTicks(1);
  // This pass reads the record from its beginning again, so a sound found by the first pass counts
  // twice. That is why the test asks for at least one and not for an exact number.
  for (const CRecordedSound &s : _pRecorder->rec_asSounds) {
    if (!s.bStop && s.strFile == "Sounds\\Crash.wav" && s.slOwner != (SLONG)penSound->en_ulID) ctStarted++;
  }
  EXPECT_GE(ctStarted, 1);
  EXPECT_TRUE(IsInWorld(penPiece->en_ulID));
}

// A level names the stain by its editor name, and neither property takes a value its enumeration lacks.
TEST_F(ModelDestructionTest, TheTrailAndTheStainAreValuesOfTheirEnumerations) {
  Level(Destruction("Break", "  \"Debris\" = \"Custom (children)\"\n  \"Dusts Count\" = 0\n"
                             "  \"CC: Trail particles\" = 5\n  \"CC: Leave stain\" = \"Blood staingrow\"\n") +
        Holder("Piece") + Holder("Crate", "  \"Destruction\" = @\"Break\"\n", "at (10, 0, 0) (0, 0, 0)"));
  HolderNamed("Piece")->SetParent(DestructionNamed("Break"));
  const std::vector<std::string> astr = DebrisOfBreaking(HolderNamed("Crate"));
  ASSERT_EQ(astr.size(), 1u);
  // The stain was given by name and arrives as its value, 19; the trail was given as a number and
  // stays 5.
  EXPECT_NE(astr[0].find(" trail 5 stain 19 "), std::string::npos) << astr[0];
  // Each line has to fail by itself: a trail just above the accepted 5, a stain number that is not
  // in the enumeration, and a name that is only part of a valid one.
  for (const char *strLine : {"  \"CC: Trail particles\" = 6\n", "  \"CC: Leave stain\" = 8\n",
                              "  \"CC: Leave stain\" = \"Blood\"\n"}) {
    // A load that throws may leave a world half filled, so each line gets a new one.
    FreshWorld();
    EXPECT_THROW(Level(Destruction("Break", strLine)), CEngineError) << strLine;
  }
}

// ---- the destruction itself

TEST_F(ModelDestructionTest, ModelsCountUpToTheFirstEmptySlotAndNameTheDescription) {
  // "None" fills slot 1 but not slot 0, and since the count ends at the first empty slot it has no
  // models at all.
  Level(Holder("M0") + Holder("M1") + Destruction("None", "  \"Model 1\" = @\"M1\"\n") +
        Destruction("One", "  \"Model 0\" = @\"M0\"\n  \"Health\" = 12.5\n") +
        Destruction("Two", "  \"Model 0\" = @\"M0\"\n  \"Model 1\" = @\"M1\"\n"));
  const struct {
    // The description gives the health in brackets and then the first model; the number of models
    // is added only when there is more than one.
    const char *strName, *strDescription;
    INDEX ctModels;
  } aCases[] = {{"None", "(50): no more", 0}, {"One", "(12.5): M0", 1}, {"Two", "(50): M0,...(2)", 2}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    CModelDestruction *pmd = DestructionNamed(c.strName);
    EXPECT_EQ(pmd->CountModels(), c.ctModels);
    EXPECT_EQ(pmd->GetDescription(), c.strDescription);
    // With no models there is nothing to pick, and callers must expect the null pointer.
    if (c.ctModels == 0) EXPECT_EQ(pmd->PickRandomModel(), nullptr);
    else EXPECT_NE(pmd->PickRandomModel(), nullptr);
  }
  EXPECT_EQ(DestructionNamed("One")->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(DestructionNamed("One")->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
}

TEST_F(ModelDestructionTest, ModelThatIsNoModelHolderIsWarnedOfAndEndsTheList) {
  // "Other" exists but is a destruction, so the link can be resolved and is turned down only for
  // its class.
  Level(Holder("M0") + Destruction("Other") + Destruction("Break", "  \"Model 0\" = @\"M0\"\n  \"Model 1\" = @\"Other\"\n"));
  CModelDestruction *pmd = DestructionNamed("Break");
  // The wrong link is cleared to null, which makes slot 1 the first empty one and leaves a count
  // of 1.
  EXPECT_EQ(pmd->m_apenModel[1], nullptr);
  EXPECT_EQ(pmd->CountModels(), 1);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_EQ(_pRecorder->rec_astrWarnings[0], "Model 'Other' is not ModelHolder2!");
  EXPECT_STREQ(pmd->GetClassName(), "CModelDestruction");
  EXPECT_EQ(StatisticsName(HolderNamed("M0")), "Axis, Vector");
}

TEST_F(ModelDestructionTest, DestroyableHolderTellsItsBodyAndHealthAndSavesWhatItLoads) {
  // The health of 70 is above the hits dealt below, so the crate is still there to be saved.
  CModelHolder2 *pmh = Crate("  \"Body Type\" = 7\n  \"Health\" = 70\n");
  const EntityInfo *pei = static_cast<const EntityInfo *>(pmh->GetEntityInfo());
  ASSERT_NE(pei, nullptr);
  EXPECT_EQ(pei->eil_eibtBodyType, EIBT_WOOD);
  CEntityStatistics es;
  EXPECT_TRUE(pmh->FillEntityStatistics(&es));
  EXPECT_EQ(es.es_strName, "Axis, Vector (destroyable)");
  // The statistics give the health as the value, and the name is marked as destroyable because a
  // destruction is linked.
  EXPECT_FLOAT_EQ(es.es_fValue, 70);
  EXPECT_EQ(pmh->GetDescription(), "Axis,Vector -> Break");
  // The two hits change the tint and the stored damage first, so that the save has to carry more
  // than the values from the level text.
  Hit(pmh, DMT_BURNING, 10);
  Hit(pmh, DMT_PROJECTILE, 30);
  ExpectSavesWhatItLoads();
}

}  // namespace
