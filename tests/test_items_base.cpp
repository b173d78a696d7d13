// The item base through its health and armour kinds: set-up by the kinds' rows, pick-up with its sound
// and refusals, respawn, staying sessions with their per-player marks and views, "Target", the session's
// rules, statistics, shading, prediction and saves; and the engine's pass of a player walking in.
#include "ItemHarness.h"
#include <Vorlund/Items/ArmorItem.h>
#include <Vorlund/Items/HealthItem.h>
#include <Vorlund/Player/Player.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Fixture with Ava in slot 0 as the local player. Health and armour follow the same rules, so the
// helpers let one test body read and set either value, chosen by a flag.
class ItemBaseTest : public ItemTest {
protected:
  CPlayer *m_pplAva = nullptr;
  void SetUp() override {
    ItemTest::SetUp();
    m_pplAva = Join(FLOAT3D(-5, 0, 0), 0, TRUE, "Ava");
  }
  // Health and armour items raise one of the two; the other kind's value is irrelevant to it.
  static FLOAT &Armor(CPlayer *ppl) { return ppl->m_fArmor; }
  // An item's effect is read from the value its kind raises, so a test compares this before and
  // after a pass.
  static FLOAT ValueOf(CPlayer *ppl, BOOL bArmor) { return bArmor ? ppl->m_fArmor : ppl->GetHealth(); }
  static void SetValue(CPlayer *ppl, BOOL bArmor, FLOAT f) {
    if (bArmor) ppl->m_fArmor = f;
    else ppl->SetHealth(f);
  }
  // The tests find the item's own model at attachment 0 and its flare at 2.
  static CAttachmentModelObject *Attachment(CItem *pit, INDEX i) { return pit->GetModelObject()->GetAttachmentModel(i); }
};

// ---- the kinds' rows

struct PointsRow {
  // One row for each kind of health and armour item, shared by the tests for set-up, pick-up and
  // statistics, so a kind added here is checked by all three.
  const char *strClass;
  const char *strType;
  FLOAT fAmount;
  // TRUE lets the item raise the value beyond the ordinary top: up to 200 where the others stop at
  // 100.
  BOOL bOverTop;
  FLOAT fRespawn;
  // Built from the row's own type, amount and respawn time, so a change to either number has to be
  // made here as well.
  const char *strDescription;
  // The pill, the shard and the helm use box 0 and the larger pieces box 1.
  INDEX iBox;
  const char *strModel;
  FLOAT fStretch;
  FLOAT3D vFlarePos;
  FLOAT3D vFlareStretch;
  const char *strSound;
  const char *strFeedback;
  const char *strStatistics;
};
const PointsRow _aprRows[] = {
  {"HealthItem", "Pill", 1, TRUE, 10, "Pill - H:1  T:10", 0, "Models\\Items\\Health\\Pill\\Pill.mdl", 0.75f,
   FLOAT3D(0, 0.2f, 0), FLOAT3D(1, 1, 0.3f), "Sounds\\Items\\HealthPill.wav", "PU_HealthPill", "Health pill"},
  {"HealthItem", "Small", 10, FALSE, 10, "Small - H:10  T:10", 1, "Models\\Items\\Health\\Small\\Small.mdl", 0.75f,
   FLOAT3D(0, 0.4f, 0), FLOAT3D(2, 2, 0.4f), "Sounds\\Items\\HealthSmall.wav", "PU_HealthSmall", "Health small"},
  {"HealthItem", "Medium", 25, FALSE, 25, "Medium - H:25  T:25", 1, "Models\\Items\\Health\\Medium\\Medium.mdl", 1.125f,
   FLOAT3D(0, 0.6f, 0), FLOAT3D(2.5f, 2.5f, 0.5f), "Sounds\\Items\\HealthMedium.wav", "PU_HealthMedium", "Health medium"},
  {"HealthItem", "Large", 50, FALSE, 60, "Large - H:50  T:60", 1, "Models\\Items\\Health\\Large\\Large.mdl", 0.9f,
   FLOAT3D(0, 0.8f, 0), FLOAT3D(2.8f, 2.8f, 1), "Sounds\\Items\\HealthLarge.wav", "PU_HealthLarge", "Health large"},
  {"HealthItem", "Super", 100, TRUE, 120, "Super - H:100  T:120", 1, "Models\\Items\\Health\\Super\\Super.mdl", 0.75f,
   FLOAT3D(0, 1, 0), FLOAT3D(3, 3, 1), "Sounds\\Items\\HealthSuper.wav", "PU_HealthSuper", "Health super"},
  {"ArmorItem", "Shard", 1, TRUE, 10, "Shard - H:1  T:10", 0, "Models\\Items\\Armor\\Armor_1.mdl", 0.5625f,
   FLOAT3D(0, 0.4f, 0), FLOAT3D(1, 1, 0.3f), "Sounds\\Items\\ArmourShard.wav", "PU_ArmourShard", "Armor shard"},
  {"ArmorItem", "Small", 25, FALSE, 10, "Small - H:25  T:10", 1, "Models\\Items\\Armor\\Armor_25.mdl", 2,
   FLOAT3D(0, 0.6f, 0), FLOAT3D(2, 2, 0.5f), "Sounds\\Items\\ArmourSmall.wav", "PU_ArmourSmall", "Armor small"},
  {"ArmorItem", "Medium", 50, FALSE, 25, "Medium - H:50  T:25", 1, "Models\\Items\\Armor\\Armor_50.mdl", 2,
   FLOAT3D(0, 1, 0), FLOAT3D(3, 3, 0.5f), "Sounds\\Items\\ArmourMedium.wav", "PU_ArmourMedium", "Armor medium"},
  {"ArmorItem", "Strong", 100, FALSE, 60, "Strong - H:100  T:60", 1, "Models\\Items\\Armor\\Armor_100.mdl", 2.5f,
   FLOAT3D(0, 0.75f, 0), FLOAT3D(3.5f, 3.5f, 1), "Sounds\\Items\\ArmourStrong.wav", "PU_ArmourStrong", "Armor strong"},
  {"ArmorItem", "Super", 200, TRUE, 120, "Super - H:200  T:120", 1, "Models\\Items\\Armor\\Armor_200.mdl", 2.5f,
   FLOAT3D(0, 0.75f, 0), FLOAT3D(3, 3, 1), "Sounds\\Items\\ArmourSuper.wav", "PU_ArmourSuper", "Armor super"},
  {"ArmorItem", "Helm", 5, FALSE, 10, "Helm - H:5  T:10", 0, "ModelsMP\\Items\\Armor\\Armor_5.mdl", 0.65625f,
   FLOAT3D(0, 0.5f, 0), FLOAT3D(1.5f, 1.5f, 0.4f), "SoundsMP\\Items\\ArmourHelm.wav", "PU_ArmourHelm", "Armor helm"},
};

// Writes the type as a property line in the form a level file uses, ready to be joined with
// further lines.
std::string TypeLine(const char *strType) { return std::string("  \"Type\" = \"") + strType + "\"\n"; }
BOOL IsArmor(const PointsRow &pr) { return std::string(pr.strClass) == "ArmorItem"; }
// The answer is a member of two separate classes, so the health class is tried first and armour is
// taken for granted otherwise. Calling it with an item of another kind would dereference a null
// pointer.
BOOL OverTop(CItem *pit) {
  if (auto *phi = dynamic_cast<CHealthItem *>(pit)) return phi->m_bOverTop;
  return dynamic_cast<CArmorItem *>(pit)->m_bOverTop;
}

TEST_F(ItemBaseTest, HealthAndArmourKindsSetUpByTheirRows) {
  for (const PointsRow &pr : _aprRows) {
    SCOPED_TRACE(std::string(pr.strClass) + " " + pr.strType);
    // The item is examined straight after it is placed, before any tick or player can change it.
    CItem *pit = Place(pr.strClass, TypeLine(pr.strType));
    EXPECT_FLOAT_EQ(pit->m_fAmount, pr.fAmount);
    EXPECT_EQ(OverTop(pit), pr.bOverTop);
    EXPECT_FLOAT_EQ(pit->m_fRespawnDelay, pr.fRespawn);
    EXPECT_EQ(pit->m_strDescription, CTString(pr.strDescription));
    EXPECT_EQ(pit->GetDescription(), CTString(pr.strDescription));
    EXPECT_EQ(pit->en_iCollisionBox, pr.iBox);
    EXPECT_EQ(pit->GetModelObject()->GetName(), CTFileName("Models\\Items\\ItemHolder\\ItemHolder.mdl"));
    // Checked with an assertion that stops the test, since the following lines read through the
    // attachment.
    ASSERT_NE(Attachment(pit, 0), nullptr);
    const CModelObject &moItem = Attachment(pit, 0)->amo_moModelObject;
    EXPECT_EQ(moItem.GetName(), CTFileName(pr.strModel));
    // One number stretches the item's model equally in all three directions, while the flare has a
    // stretch for each axis.
    EXPECT_VEC_NEAR(moItem.mo_Stretch, FLOAT3D(pr.fStretch, pr.fStretch, pr.fStretch), 1e-6f);
    ASSERT_NE(Attachment(pit, 2), nullptr) << "the flare";
    EXPECT_EQ(Attachment(pit, 2)->amo_moModelObject.GetName(), CTFileName("Models\\Items\\Flares\\Flare.mdl"));
    EXPECT_VEC_NEAR(Attachment(pit, 2)->amo_moModelObject.mo_Stretch, pr.vFlareStretch, 1e-6f);
    EXPECT_VEC_NEAR(Attachment(pit, 2)->amo_plRelative.pl_PositionVector, pr.vFlarePos, 1e-6f);
    EXPECT_TRUE(pit->GetFlags() & ENF_SEETHROUGH);
    EXPECT_EQ(pit->GetPhysicsFlags(), (ULONG)EPF_CORPSE);
    EXPECT_EQ(pit->GetCollisionFlags(), (ULONG)ECF_ITEM);
    EXPECT_FLOAT_EQ(pit->en_fDeceleration, 60.0f);
    EXPECT_EQ(pit->GetName(), CTString("Item"));
    EXPECT_TRUE(pit->IsTargetable());
  }
  // The super health also turns its model; the holder always idles.
  CItem *pitSuper = Place("HealthItem", TypeLine("Super"));
  EXPECT_EQ(Attachment(pitSuper, 0)->amo_moModelObject.ao_ulFlags, (ULONG)AOF_LOOPING);
  EXPECT_EQ(pitSuper->GetModelObject()->GetAnim(), 1);
  EXPECT_EQ(pitSuper->GetModelObject()->ao_ulFlags, (ULONG)CItem::AOF_IDLE);
  // A floating item does not fall.
  EXPECT_EQ(Place("ArmorItem", "  \"Floating\" = true\n")->GetPhysicsFlags(), (ULONG)EPF_FLOATER);
}

TEST_F(ItemBaseTest, APickUpPlaysTheKindsSoundWithItsThreeDParametersAndShakesOnlyALocalPlayer) {
  // Bo joins as a player who is not local: he must get the same points and sound as Ava but no
  // feedback.
  CPlayer *pplBo = Join(FLOAT3D(-8, 0, 0), 1, FALSE, "Bo");
  for (const PointsRow &pr : _aprRows) {
    for (CPlayer *ppl : {m_pplAva, pplBo}) {
      SCOPED_TRACE(std::string(pr.strClass) + " " + pr.strType + " for " + ppl->GetPlayerName().c_str());
      // Starting at 10 leaves every kind something to give, so no pick-up here is refused.
      SetValue(ppl, IsArmor(pr), 10);
      CItem *pit = Place(pr.strClass, TypeLine(pr.strType));
      Settle();
      // Cleared for each pick-up, so the comparison below sees this one's feedback alone.
      _pRecorder->rec_acFeedback.clear();
      const size_t iMark = SoundMark();
      Pass(pit, ppl);
      // The gain is cut at the kind's top. Strong armour gives 10 + 100 = 110, cut to 100; super
      // armour gives 210, cut to 200; super health gives 110 and is kept whole.
      EXPECT_FLOAT_EQ(ValueOf(ppl, IsArmor(pr)), std::min(10 + pr.fAmount, pr.bOverTop ? 200.0f : 100.0f));
      const std::vector<CRecordedSound> as = SoundsOf(iMark, pit);
      ASSERT_EQ(as.size(), 1u);
      EXPECT_EQ(as[0].strFile, CTString(pr.strSound));
      EXPECT_EQ(as[0].ulFlags, (ULONG)SOF_3D);
      EXPECT_FLOAT_EQ(as[0].fFalloff, 50);
      EXPECT_FLOAT_EQ(as[0].fHotSpot, 1);
      EXPECT_FLOAT_EQ(as[0].fVolume, 1);
      EXPECT_FLOAT_EQ(as[0].fPitch, 1);
      EXPECT_FLOAT_EQ(pit->m_fPickSoundLength, 0.5f);
      // An empty list is expected for Bo, so feedback raised for him would fail as surely as a
      // wrong name for Ava.
      EXPECT_EQ(Feedback(), ppl == m_pplAva ? std::vector<std::string>{pr.strFeedback} : std::vector<std::string>{});
      // Nothing stays: it hides at once and goes after its sound.
      EXPECT_FALSE(IsShown(pit));
      // 20 ticks are 1 s, which covers the 0.5 s sound and half a second after it.
      Ticks(20);
      EXPECT_TRUE(IsGone(pit));
    }
  }
}

// Refused at the player's own top by difficulty (the over-top one for the pill, the shard and the super
// pieces), at a value above it too; never by a fixed number the difficulty does not give.
struct TopCase {
  // A starting value at a difficulty and whether the item is then taken. Each row runs once for
  // health and once for armour, with a type for each that obeys the same top.
  const char *strWhat;
  INDEX iDifficulty;
  const char *strHealthType, *strArmorType;
  FLOAT fValue;
  BOOL bTaken;
};
const TopCase _atcTops[] = {
  {"below the maximum", 1, "Small", "Medium", 99, TRUE},
  {"at the maximum", 1, "Small", "Medium", 100, FALSE},
  {"above the maximum", 1, "Small", "Medium", 150, FALSE},
  {"the easy maximum is 200", 0, "Small", "Medium", 150, TRUE},
  {"at the easy maximum", 0, "Small", "Medium", 200, FALSE},
  {"tourist like easy", -1, "Small", "Medium", 150, TRUE},
  {"over-top below its top", 1, "Pill", "Shard", 199, TRUE},
  {"over-top at its top", 1, "Pill", "Shard", 200, FALSE},
  {"over-top past its top gains nothing", 1, "Pill", "Shard", 200.5f, FALSE},
  {"over-top on easy goes to 300", 0, "Super", "Super", 250, TRUE},
  {"over-top at the easy top", 0, "Pill", "Shard", 300, FALSE},
};

TEST_F(ItemBaseTest, ItemsAreRefusedAtThePlayersOwnTop) {
  // With items staying, a pick-up leaves a mark on the item, which gives the test a third sign
  // beside the value and the sound.
  ItemsStay();
  for (const BOOL bArmor : {FALSE, TRUE}) {
    for (const TopCase &tc : _atcTops) {
      SCOPED_TRACE(std::string(bArmor ? "armour: " : "health: ") + tc.strWhat);
      // Set before the value and the pass, because the player's top depends on it: 150 is above
      // the top at difficulty 1 but leaves room at 0 and -1.
      _pNetwork->SetSessionINDEX(SP_DIFFICULTY, tc.iDifficulty);
      SetValue(m_pplAva, bArmor, tc.fValue);
      // A new item for each row, since one that Ava had already taken would refuse her because of
      // its mark and not because of her value.
      CItem *pit = Place(bArmor ? "ArmorItem" : "HealthItem", TypeLine(bArmor ? tc.strArmorType : tc.strHealthType));
      Settle();
      const size_t iMark = SoundMark();
      Pass(pit, m_pplAva);
      // A pick-up is recognised by the value going up; a refused pass must leave it no higher.
      EXPECT_EQ(ValueOf(m_pplAva, bArmor) > tc.fValue, tc.bTaken);
      EXPECT_EQ(SoundsOf(iMark, pit).size(), tc.bTaken ? 1u : 0u);
      EXPECT_EQ(pit->m_ulPickedByMask, tc.bTaken ? 1 : 0) << "a refused item leaves no mark";
    }
  }
}

TEST_F(ItemBaseTest, TheRespawnDelayIsTheDesignersWhenAbove0ElseTheKinds) {
  // fDelay is the time in force and fStored the designer's own setting. For a large health item at
  // -5 the setting becomes 0 and the kind's 60 s applies; at 3 for a helm, both are 3.
  struct Case {
    const char *strClass, *strType;
    const char *strRespawnTime;
    FLOAT fDelay;
    FLOAT fStored;
  } const acCases[] = {
    {"HealthItem", "Large", "0", 60, 0},   {"HealthItem", "Large", "-5", 60, 0}, {"HealthItem", "Pill", "7.5", 7.5f, 7.5f},
    {"ArmorItem", "Super", "-1", 120, 0}, {"ArmorItem", "Helm", "3", 3, 3},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(std::string(c.strClass) + " " + c.strType + " " + c.strRespawnTime);
    CItem *pit = Place(c.strClass, TypeLine(c.strType) + "  \"Respawn Time\" = " + c.strRespawnTime + "\n");
    EXPECT_FLOAT_EQ(pit->m_fRespawnDelay, c.fDelay);
    // The delay is checked before this and the designer's setting after it, once the item has
    // begun to take part.
    Settle();
    EXPECT_FLOAT_EQ(pit->m_fCustomRespawnTime, c.fStored) << "a negative time is kept as 0";
  }
}

TEST_F(ItemBaseTest, ARespawningItemHidesOnEachPickUpAndComesBackAfterItsDelay) {
  // Although the session keeps items, one set to respawn follows its own rule: it hides from
  // everybody and needs no mark.
  ItemsStay();
  CItem *pit = Place("HealthItem", TypeLine("Small") + "  \"Respawn\" = true\n  \"Respawn Time\" = 2\n");
  Settle();
  // The second round shows that the item returned fully able to be taken, not merely visible.
  for (INDEX iRound = 0; iRound < 2; iRound++) {
    SCOPED_TRACE(iRound);
    m_pplAva->SetHealth(50);
    Pass(pit, m_pplAva);
    EXPECT_FLOAT_EQ(m_pplAva->GetHealth(), 60);
    EXPECT_FALSE(IsShown(pit));
    // Passes while hidden are taken by the wait and give nothing.
    Pass(pit, m_pplAva);
    EXPECT_FLOAT_EQ(m_pplAva->GetHealth(), 60);
    // 2 s are 40 ticks, so the item is still hidden after 39 and must appear on the next.
    Ticks(39);
    EXPECT_FALSE(IsShown(pit));
    Tick();
    EXPECT_TRUE(IsShown(pit)) << "back after 2 s";
    EXPECT_EQ(pit->m_ulPickedByMask, 0) << "an item that comes back marks nobody";
  }
}

TEST_F(ItemBaseTest, ATriggerBringsAHiddenItemBackAtOnceAndEEndIsIgnoredMeanwhile) {
  // Small armour would return by itself after 10 s, or 200 ticks, so within this short test it is
  // the trigger that brings it back.
  CItem *pit = Place("ArmorItem", TypeLine("Small") + "  \"Respawn\" = true\n");
  Settle();
  Pass(pit, m_pplAva);
  ASSERT_FALSE(IsShown(pit));
  pit->SendEvent(EEnd());
  Ticks(5);
  EXPECT_FALSE(IsShown(pit));
  EXPECT_FALSE(IsGone(pit)) << "EEnd during the respawn wait changes nothing";
  pit->SendEvent(ETrigger());
  EXPECT_TRUE(IsShown(pit));
  // The respawn timer must be stopped with the wait, or it would still go off later in the item's
  // normal loop.
  EXPECT_FALSE(pit->IsTimerSet());
  // Back in its loop, EEnd ends it once the last pick-up sound (0.5 s) and half a second have passed.
  pit->SendEvent(EEnd());
  // The sound's 0.5 s and the further half second make 20 ticks: present after 19, gone on the
  // next.
  Ticks(19);
  EXPECT_FALSE(IsGone(pit));
  Tick();
  EXPECT_TRUE(IsGone(pit));
}

TEST_F(ItemBaseTest, AnItemThatIsToldToEndGoesHalfASecondLater) {
  CItem *pit = Place("HealthItem", TypeLine("Small"));
  Settle();
  pit->SendEvent(EEnd());
  // Nothing was picked up, so there is no sound to wait for and the end takes 10 ticks.
  Ticks(9);
  EXPECT_FALSE(IsGone(pit));
  Tick();
  EXPECT_TRUE(IsGone(pit));
}

// ---- sessions where items stay

TEST_F(ItemBaseTest, WhileItemsStayEachPlayerTakesOnceAndOnlyTheTakerStopsSeeingIt) {
  ItemsStay();
  CPlayer *pplBo = Join(FLOAT3D(-8, 0, 0), 1, FALSE, "Bo");
  CItem *pit = Place("HealthItem", TypeLine("Medium"));
  Settle();
  for (CPlayer *ppl : {m_pplAva, pplBo}) ppl->SetHealth(50);

  // Taken before both of Ava's passes, so the single sound counted below also proves that the
  // refused one was silent.
  const size_t iMark = SoundMark();
  Pass(pit, m_pplAva);
  EXPECT_FLOAT_EQ(m_pplAva->GetHealth(), 75);
  EXPECT_TRUE(IsShown(pit)) << "it stays for the others";
  // Back at 50 she has plenty of room, so a refusal now can come only from her mark; a second
  // pick-up would show as 75.
  m_pplAva->SetHealth(50);
  Pass(pit, m_pplAva);
  EXPECT_FLOAT_EQ(m_pplAva->GetHealth(), 50) << "taken once";
  EXPECT_EQ(SoundsOf(iMark, pit).size(), 1u);

  // Ava no longer sees it nor its particles; Bo, who has not taken it, sees both.
  for (CPlayer *ppl : {m_pplAva, pplBo}) Face(ppl, pit->GetPlacement().pl_PositionVector);
  std::map<ULONG, EntityInView> mapAva = View(m_pplAva);
  std::map<ULONG, EntityInView> mapBo = View(pplBo);
  // The mark does not remove the item from her view. Its hook answers with the hiding mip factor
  // and draws no particles.
  EXPECT_EQ(mapAva.at(pit->en_ulID).eiv_fMipFactor, CItem::MIP_FACTOR_HIDDEN);
  EXPECT_EQ(mapAva.at(pit->en_ulID).Squares(), 0);
  // 7 is the factor beyond which the item clouds stop, so a smaller one means that the item is
  // drawn near enough to have its particles.
  EXPECT_LT(mapBo.at(pit->en_ulID).eiv_fMipFactor, 7.0f);
  EXPECT_GT(mapBo.at(pit->en_ulID).eiv_acParticles.size(), 0u);
  EXPECT_EQ(_ulViewingPlayerMask, 0u) << "the mask is up only while a view renders";

  // The console variables let a taker see the item, and its particles.
  plr_bRenderPicked = 1;
  // The first variable brings back the model alone; the particles need the second one as well.
  EXPECT_LT(View(m_pplAva).at(pit->en_ulID).eiv_fMipFactor, 7.0f);
  EXPECT_TRUE(View(m_pplAva).at(pit->en_ulID).eiv_acParticles.empty());
  plr_bRenderPickedParticles = 1;
  EXPECT_FALSE(View(m_pplAva).at(pit->en_ulID).eiv_acParticles.empty());
  // Both are switched off again, since the check that Bo no longer sees the item after taking it
  // would fail while they were on.
  plr_bRenderPicked = 0;
  plr_bRenderPickedParticles = 0;

  Pass(pit, pplBo);
  EXPECT_FLOAT_EQ(pplBo->GetHealth(), 75);
  // Ava's slot 0 gives bit 0x1 and Bo's slot 1 gives 0x2; together they are 0x3.
  EXPECT_EQ(pit->m_ulPickedByMask, 0x3);
  EXPECT_EQ(View(pplBo).at(pit->en_ulID).eiv_fMipFactor, CItem::MIP_FACTOR_HIDDEN);
  EXPECT_FALSE(IsGone(pit));
}

// A player's view runs the hooks of the items in front of it only, so two players looking different ways
// each draw their own.
TEST_F(ItemBaseTest, EachPlayersViewDrawsTheItemsInFrontOfIt) {
  CPlayer *pplBo = Join(FLOAT3D(-8, 0, 0), 1, FALSE, "Bo");
  // Ava looks along -z, so this item lies before her and the other behind her. Bo is turned
  // towards +z and sees the opposite pair.
  CItem *pitNorth = Place("HealthItem", TypeLine("Small"), FLOAT3D(-6, 0, -12));
  CItem *pitSouth = Place("ArmorItem", TypeLine("Small"), FLOAT3D(-6, 0, 12));
  Settle();
  Face(pplBo, FLOAT3D(-8, 0, 12));
  std::map<ULONG, EntityInView> mapAva = View(m_pplAva);
  std::map<ULONG, EntityInView> mapBo = View(pplBo);
  // Asserted first, because looking up an item that is not in the view would throw and not merely
  // fail.
  ASSERT_EQ(mapAva.count(pitNorth->en_ulID), 1u);
  EXPECT_FALSE(mapAva.at(pitNorth->en_ulID).eiv_acParticles.empty());
  EXPECT_EQ(mapAva.count(pitSouth->en_ulID), 0u) << "behind Ava";
  ASSERT_EQ(mapBo.count(pitSouth->en_ulID), 1u);
  EXPECT_FALSE(mapBo.at(pitSouth->en_ulID).eiv_acParticles.empty());
  EXPECT_EQ(mapBo.count(pitNorth->en_ulID), 0u) << "behind Bo";
}

// A player who gets nothing from a staying item now may come back for it: the mark is set only when the
// player takes it.
TEST_F(ItemBaseTest, APlayerWhoRefusedAStayingItemMayTakeItLater) {
  ItemsStay();
  CItem *pit = Place("HealthItem", TypeLine("Small"));
  Settle();
  // Below the top, but the item would not lift the health to its next whole point.
  m_pplAva->SetHealth(99.5f);
  // The mark covers the refused pass and the later one, so one sound in total means that the
  // refusal made none.
  const size_t iMark = SoundMark();
  Pass(pit, m_pplAva);
  EXPECT_FLOAT_EQ(m_pplAva->GetHealth(), 99.5f);
  EXPECT_EQ(pit->m_ulPickedByMask, 0);
  Face(m_pplAva, pit->GetPlacement().pl_PositionVector);
  EXPECT_LT(View(m_pplAva).at(pit->en_ulID).eiv_fMipFactor, 7.0f) << "still shown to the player who refused it";
  m_pplAva->SetHealth(50);
  Pass(pit, m_pplAva);
  EXPECT_FLOAT_EQ(m_pplAva->GetHealth(), 60);
  EXPECT_EQ(SoundsOf(iMark, pit).size(), 1u);
  EXPECT_EQ(pit->m_ulPickedByMask, 1);
}

TEST_F(ItemBaseTest, OnlyPlayersInTheEnginesSlotsAreMarked) {
  ItemsStay();
  // Slot 15 gives bit 1 << 15 = 0x8000.
  CPlayer *pplLast = Join(FLOAT3D(-8, 0, 0), 15, FALSE, "Last");
  CItem *pit = Place("HealthItem", TypeLine("Small"));
  Settle();
  pplLast->SetHealth(50);
  Pass(pit, pplLast);
  EXPECT_FLOAT_EQ(pplLast->GetHealth(), 60);
  EXPECT_EQ((ULONG)pit->m_ulPickedByMask, 0x8000u);
  // A player that holds no slot has no bit: it cannot take what stays, since it could take it again and again.
  _pNetwork->SetPlayerEntity(15, nullptr);
  pplLast->SetHealth(50);
  // TRUE here means "not to be taken by this player", the same answer as for one who already took
  // it. The mask stays as it was.
  EXPECT_TRUE(pit->MarkPickedBy(pplLast));
  EXPECT_EQ((ULONG)pit->m_ulPickedByMask, 0x8000u);
  CItem *pitOther = Place("HealthItem", TypeLine("Small"));
  // The second item carries no marks, so the refusal that follows is due to the missing slot
  // alone.
  Settle();
  Pass(pitOther, pplLast);
  EXPECT_FLOAT_EQ(pplLast->GetHealth(), 50);
  EXPECT_EQ(pitOther->m_ulPickedByMask, 0);
  // Where nothing stays, no mark is needed and it takes the item.
  ItemsStay(FALSE);
  // The same item that refused the player a moment ago now gives its 10 points, so the refusal
  // depended on the session and was not remembered.
  Pass(pitOther, pplLast);
  EXPECT_FLOAT_EQ(pplLast->GetHealth(), 60);
  // MarkPickedBy answers for players only.
  EXPECT_FALSE(pit->MarkPickedBy(Named("Floor")));
}

TEST_F(ItemBaseTest, OtherEntitiesPassingThroughDoNothing) {
  CEntity *penProbe = Create("Classes\\TestProbe.ecl");
  penProbe->Initialize();
  CItem *pit = Place("HealthItem", TypeLine("Small"));
  // A plain item drops its target once it has fired it, so the target still being there at the end
  // shows that neither pass counted as a player's.
  pit->m_penTarget = Named("Floor");
  Settle();
  const size_t iMark = SoundMark();
  Pass(pit, penProbe);
  Pass(pit, Named("Floor"));
  EXPECT_TRUE(SoundsOf(iMark, pit).empty());
  EXPECT_TRUE(IsShown(pit));
  EXPECT_EQ(pit->m_penTarget.ep_pen, Named("Floor")) << "no target fired";
}

// ---- "Target"

TEST_F(ItemBaseTest, TheTargetFiresByTheItemsWayOfComingBack) {
  CPlayer *pplBo = Join(FLOAT3D(-8, 0, 0), 1, FALSE, "Bo");
  // The target writes the ID of the entity that caused the trigger, or -1 when there was none.
  const std::string strAva = "break: trigger by " + std::to_string(m_pplAva->en_ulID) + "\n";
  const std::string strNobody = "break: trigger by -1\n";
  // Each list holds all lines since the case began, not just the new ones. A respawning item
  // therefore shows none, then one, then two, while one picked up once stays at one.
  struct Case {
    const char *strWhat;
    const char *strFlags;
    BOOL bStays;
    // What the target hears after Ava's refused pass, Ava's pass that takes it and Bo's that takes it.
    std::vector<std::string> astrTriggers[3];
    BOOL bTargetKept;
  } const acCases[] = {
    {"plain and staying: the first pass, taken or not, with its player", "", TRUE,
     {{strAva}, {strAva}, {strAva}}, FALSE},
    {"plain and not staying", "", FALSE, {{strAva}, {strAva}, {strAva}}, FALSE},
    {"respawning: every pick-up, with nobody", "  \"Respawn\" = true\n", TRUE,
     {{}, {strNobody}, {strNobody, strNobody}}, TRUE},
    {"picked up once: its one pick-up", "  \"PickupOnce\" = true\n", TRUE, {{}, {strNobody}, {strNobody}}, TRUE},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strWhat);
    ItemsStay(c.bStays);
    CEntity *penTarget = Create("Classes\\TestBreakTarget.ecl");
    penTarget->Initialize();
    CItem *pit = Place("HealthItem", TypeLine("Small") + c.strFlags);
    pit->m_penTarget = penTarget;
    // Shortened to 2 ticks, so that the 4 ticks between Ava and Bo are enough for the respawning
    // item to return.
    pit->m_fRespawnDelay = 0.1f;
    Settle();
    const size_t iMark = Mark();
    // At 100 the small health item has nothing to give Ava, which separates a mere pass from a
    // pick-up.
    m_pplAva->SetHealth(100);
    Pass(pit, m_pplAva);
    EXPECT_EQ(Lines(iMark, "break: "), c.astrTriggers[0]) << "refused";
    m_pplAva->SetHealth(50);
    Pass(pit, m_pplAva);
    EXPECT_EQ(Lines(iMark, "break: "), c.astrTriggers[1]) << "taken";
    Ticks(4);
    pplBo->SetHealth(50);
    Pass(pit, pplBo);
    EXPECT_EQ(Lines(iMark, "break: "), c.astrTriggers[2]) << "taken by the second";
    // The plain items have lost their target after firing; those that respawn or are picked up
    // once still hold it.
    EXPECT_EQ(pit->m_penTarget.ep_pen != nullptr, c.bTargetKept);
    // Gives an item that was taken for good the time to end before the next case places its own.
    Ticks(20);
  }
}

// ---- the session's rules

TEST_F(ItemBaseTest, DisallowedHealthAndArmourGoUnlessALevelNeedsThem) {
  for (const char *strClass : {"HealthItem", "ArmorItem"}) {
    SCOPED_TRACE(strClass);
    // One of the two rules is off in each round, so the other class, still allowed, serves as the
    // control.
    _pNetwork->SetSessionINDEX(SP_ALLOW_HEALTH, std::string(strClass) != "HealthItem");
    _pNetwork->SetSessionINDEX(SP_ALLOW_ARMOR, std::string(strClass) != "ArmorItem");
    CItem *pitPlain = Place(strClass);
    CItem *pitNeeded = Place(strClass);
    // An item with a target is kept, since removing it could leave whatever waits for that trigger
    // stuck.
    pitNeeded->m_penTarget = Named("Floor");
    CItem *pitOther = Place(std::string(strClass) == "HealthItem" ? "ArmorItem" : "HealthItem");
    // The removal comes 0.1 s, or 2 ticks, after the item starts: still present after one tick,
    // gone after two.
    Tick();
    EXPECT_FALSE(IsGone(pitPlain)) << "not before 0.1 s";
    Tick();
    EXPECT_TRUE(IsGone(pitPlain));
    EXPECT_FALSE(IsGone(pitNeeded));
    EXPECT_FALSE(IsGone(pitOther));
  }
}

// ---- statistics, shading, prediction, saves

TEST_F(ItemBaseTest, StatisticsCountEachItemByItsKind) {
  for (const PointsRow &pr : _aprRows) {
    SCOPED_TRACE(std::string(pr.strClass) + " " + pr.strType);
    CItem *pit = Place(pr.strClass, TypeLine(pr.strType));
    CEntityStatistics es;
    EXPECT_TRUE(pit->FillEntityStatistics(&es));
    EXPECT_EQ(es.es_strName, CTString(pr.strStatistics));
    EXPECT_EQ(es.es_ctCount, 1);
    EXPECT_EQ(es.es_ctAmmount, (INDEX)pr.fAmount);
    // A point of armour counts twice as much as a point of health: small armour of 25 has a value
    // of 50, medium health of 25 a value of 25.
    EXPECT_FLOAT_EQ(es.es_fValue, pr.fAmount * (IsArmor(pr) ? 2 : 1));
    EXPECT_EQ(es.es_iScore, 0);
  }
}

TEST_F(ItemBaseTest, ItemsAreLitDimlyAsTheyTurnAndTheirFlareFadesInWithTheDistance) {
  CItem *pit = Place("HealthItem", TypeLine("Small"));
  // Turned by 90 degrees, so a light direction left in world axes would differ from the expected
  // one.
  pit->SetPlacement(CPlacement3D(FLOAT3D(5, 0, 0), ANGLE3D(90, 0, 0)));
  FLOAT3D vLight(0, 0, 0);
  // Started at 0 so that the colours checked below must have been written by the call.
  COLOR colLight = 0, colAmbient = 0;
  EXPECT_FALSE(pit->AdjustShadingParameters(vLight, colLight, colAmbient));
  EXPECT_EQ(colLight, 0x40404040u);
  EXPECT_EQ(colAmbient, 0x60606060u);
  // Three components of 1 / sqrt(3) make a vector of length 1, which the turn preserves.
  const FLOAT f = 1.0f / std::sqrt(3.0f);
  EXPECT_VEC_NEAR(vLight, pit->GetRotationMatrix() * FLOAT3D(-f, -f, -f), 1e-6f);
  EXPECT_NEAR(vLight.Length(), 1.0f, 1e-6f);

  // The flare is black up to 5 and white from 7, with a straight rise between: at 6 it is 0.5 *
  // 255, cut to 127 or 0x7F. The alpha stays full throughout.
  struct Case {
    FLOAT fMip;
    COLOR colFlare;
  } const acCases[] = {{0, 0x000000FF}, {5, 0x000000FF}, {6, 0x7F7F7FFF}, {7, 0xFFFFFFFF}, {9, 0xFFFFFFFF}};
  for (const Case &c : acCases) {
    // A copy is passed because the call may change its argument, and the row's value is needed for
    // the comparison.
    FLOAT fMip = c.fMip;
    pit->AdjustMipFactor(fMip);
    EXPECT_EQ(fMip, c.fMip) << "the mip factor itself stays";
    EXPECT_EQ(Attachment(pit, 2)->amo_moModelObject.GetModelColor(), c.colFlare) << c.fMip;
  }
}

TEST_F(ItemBaseTest, AnItemIsPredictableOnceItTakesPartWithinTheItemsRange) {
  CItem *pit = Place("HealthItem");
  // The flag is absent after placing and appears once the item has settled.
  EXPECT_FALSE(pit->GetFlags() & ENF_PREDICTABLE);
  Settle();
  EXPECT_TRUE(pit->GetFlags() & ENF_PREDICTABLE);
  cli_fPredictItemsRange = 7.0f;
  // The range is read from the variable when asked, so a change reaches items that already exist.
  EXPECT_FLOAT_EQ(pit->GetPredictionRange(), 7.0f);
  cli_fPredictItemsRange = 3.0f;
  CEntity *penPair = Place("HealthItem");
  pit->SetPredictionPair(penPair);
  EXPECT_EQ(pit->GetPredictionPair(), penPair);
  // The pair is held by a counted reference, on top of the one it already had. Clearing the pair
  // below gives that reference up.
  EXPECT_EQ(penPair->GetReferenceCount() > 1, true);
  pit->SetPredictionPair(nullptr);
  EXPECT_EQ(pit->GetPredictionPair(), nullptr);
}

TEST_F(ItemBaseTest, ASavedWorldOfItemsLoadsAndGoesOnAsTheOriginalWould) {
  // The two items cover different saved states: one carries a player's mark, the other is in the
  // middle of its respawn wait.
  ItemsStay();
  CItem *pitStaying = Place("HealthItem", TypeLine("Small"));
  CItem *pitRespawning = Place("ArmorItem", TypeLine("Small") + "  \"Respawn\" = true\n  \"Respawn Time\" = 1\n");
  Settle();
  m_pplAva->SetHealth(50);
  Pass(pitStaying, m_pplAva);
  Pass(pitRespawning, m_pplAva);
  ASSERT_FALSE(IsShown(pitRespawning));
  // Pointers mean nothing in the loaded world, so the items are found there by their IDs.
  const ULONG ulStaying = pitStaying->en_ulID, ulRespawning = pitRespawning->en_ulID;
  // The items alone: a player made by hand rebuilds its look when it loads.
  m_pplAva->m_penPlayerWeapons->Destroy();
  m_pplAva->m_penPlayerAnimator->Destroy();
  // The slot is emptied before the player is destroyed, so the network does not go on pointing at
  // it.
  _pNetwork->SetPlayerEntity(0, nullptr);
  m_pplAva->Destroy();

  CTMemoryStream strm = Save();
  CWorld wo;
  // The new world is made current before loading, so the entities are built while it is the one in
  // force.
  wo.MakeCurrent();
  wo.Load_t(strm);
  CTMemoryStream strmAgain;
  wo.Save_t(strmAgain);
  // Saving what was just loaded must give the same bytes, which covers the whole state and not
  // just the fields checked below.
  EXPECT_EQ(strm.mstrm_aubData, strmAgain.mstrm_aubData);

  auto *pitLoaded = static_cast<CItem *>(wo.EntityFromID(ulStaying));
  EXPECT_EQ(pitLoaded->m_ulPickedByMask, 1);
  EXPECT_EQ(pitLoaded->m_strDescription, CTString("Small - H:10  T:10"));
  CEntity *penLoadedRespawning = wo.EntityFromID(ulRespawning);
  // The respawn time is 1 s, or 20 ticks, and the wait had only just begun when the world was
  // saved.
  for (INDEX i = 0; i < 20; i++) wo.RunTick();
  EXPECT_TRUE(IsShown(penLoadedRespawning)) << "the loaded item comes back as the saved one would";
  // The test's own world becomes current again before the local one is destroyed at the end of the
  // scope.
  m_pwo->MakeCurrent();
}

// ---- the engine's pass

TEST_F(ItemBaseTest, APlayerWalkingIntoAnItemTakesIt) {
  m_pplAva->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  m_pplAva->SetHealth(50);
  CItem *pit = Place("HealthItem", TypeLine("Small"), FLOAT3D(0, 0, -4));
  Settle();
  // At 5 m/s for 1 s the player covers up to 5 m, enough to pass the item at 4 m. The tests above
  // send the pass by hand; here the movement has to produce it.
  Ticks(20, Act(FLOAT3D(0, 0, -5)));
  EXPECT_LT(Pos(m_pplAva)(3), -4.0f) << "walked past it";
  EXPECT_FLOAT_EQ(m_pplAva->GetHealth(), 60);
  EXPECT_FALSE(IsShown(pit));
  // Walking through must count as one entry, not as one pass for each tick of contact.
  EXPECT_EQ(EventsTo(pit, EVENTCODE_EPass).size(), 1u);
}

// An item that comes back around a player standing in it is not passed by it: the player takes it when
// it next walks in.
TEST_F(ItemBaseTest, APlayerStandingInARespawningItemTakesItOnItsNextEntry) {
  m_pplAva->SetPlacement(CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)));
  m_pplAva->SetHealth(50);
  CItem *pit = Place("HealthItem", TypeLine("Small") + "  \"Respawn\" = true\n  \"Respawn Time\" = 1\n",
                     FLOAT3D(0, 0, -2));
  Settle();
  // 10 ticks at 4 m/s cover about 2 m, which ends at the item; the idle ticks that follow let the
  // player come to rest there.
  Ticks(10, Act(FLOAT3D(0, 0, -4)));
  Ticks(5);
  // These assertions fix the starting point: taken once, hidden, and the player still inside.
  // Without them the checks that follow would prove nothing.
  ASSERT_FLOAT_EQ(m_pplAva->GetHealth(), 60);
  ASSERT_FALSE(IsShown(pit));
  ASSERT_LT((Pos(m_pplAva) - Pos(pit)).Length(), 0.5f) << "standing in it";
  // The item's wait is 20 ticks, so it has returned well before these end, with the player
  // standing in it.
  Ticks(25);
  EXPECT_TRUE(IsShown(pit));
  EXPECT_FLOAT_EQ(m_pplAva->GetHealth(), 60) << "nothing while it stands there";
  // About 2 m out and 2 m back in. The new entry gives another 10 points: 60 + 10 = 70.
  Ticks(10, Act(FLOAT3D(0, 0, 4)));
  Ticks(10, Act(FLOAT3D(0, 0, -4)));
  EXPECT_FLOAT_EQ(m_pplAva->GetHealth(), 70) << "taken on coming back in";
}

}  // namespace
