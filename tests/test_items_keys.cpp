// Keys, message scrolls and power-ups: the items that ignore the session's stays flags. Keys take the
// kind their world gives them and hide for everybody, a scroll adds its message once, a plain power-up
// stays for every other player, and the bombs and the jet pack have their limits.
#include "ItemHarness.h"
#include <Vorlund/Items/KeyItem.h>
#include <Vorlund/Items/MessageItem.h>
#include <Vorlund/Items/PowerUpItem.h>
#include <Vorlund/Player/Player.h>
#include <climits>
#include <string>

namespace {

// Fixture for keys, scrolls and power-ups. GoogleTest builds a fresh one for every test, so
// players, items and recordings start anew each time. Ava joins as player 0 on the local machine,
// Bo where needed as player 1 elsewhere. Those numbers matter later: the picked-by mask uses bit 0
// for Ava and bit 1 for Bo, and controller feedback is expected for Ava alone.
class KeyItemsTest : public ItemTest {
protected:
  CPlayer *m_pplAva = nullptr;
  // GoogleTest does not chain overridden set-ups, so the base's is called by hand, before anything
  // joins.
  void SetUp() override {
    ItemTest::SetUp();
    m_pplAva = Join(FLOAT3D(-5, 0, 0), 0, TRUE, "Ava", "Classes\\TestItemPlayer.ecl");
  }
  CPlayer *JoinBo() { return Join(FLOAT3D(-8, 0, 0), 1, FALSE, "Bo", "Classes\\TestItemPlayer.ecl"); }
  // Builds one property line as a level would hold it, for example "Type" = "ValkorBomb" in
  // quotes. The trailing newline lets a caller append further properties. Nothing is escaped, so a
  // value must not hold a quote itself.
  static std::string Quoted(const char *strName, const char *strValue) {
    return std::string("  \"") + strName + "\" = \"" + strValue + "\"\n";
  }
  // Returns the model hung on the holder, not the holder itself. The attachment is not checked, so
  // the item must have been set up with one.
  static CModelObject *ItemModel(CItem *pit) {
    return &pit->GetModelObject()->GetAttachmentModel(CItem::ITEMHOLDER_ATTACHMENT_ITEM)->amo_moModelObject;
  }
};

// ---- keys

TEST_F(KeyItemsTest, KeysTakeTheKindTheirWorldAndPlaceGiveThem) {
  // One key in one world: the kind the designer set, the X it stands at, and the kind it must end
  // up with. Rows where both kinds agree show that the key was left alone. Neighbouring rows pin
  // the edges: in 04_ValleyOfTheKings X = -69 turns kind 3 into KIT_ANKHROCK, while -70 and -68
  // keep 3. The halves such as 480.5 are exact in a float, so no rounding blurs a comparison.
  struct Case {
    const char *strWorld;
    FLOAT fX;
    INDEX iDesigned, iKind;
  } const acCases[] = {
    {"12_Karnak", 481, 0, KIT_ANKHGOLD},
    {"12_Karnak", 480.5f, 0, KIT_KINGSTATUE},
    {"04_ValleyOfTheKings", -69, 3, KIT_ANKHROCK},
    {"04_ValleyOfTheKings", -70, 3, 3},
    {"04_ValleyOfTheKings", -68, 3, 3},
    {"04_ValleyOfTheKings", -32, 3, KIT_ANKHGOLD},
    {"04_ValleyOfTheKings", -224, 3, KIT_ELEMENTFIRE},
    {"02_SandCanyon", 7, 0, KIT_ELEMENTAIR},
    {"03_TombOfTarvanes", 7, 0, KIT_ELEMENTEARTH},
    {"06_Oasis", 7, 0, KIT_ELEMENTWATER},
    {"10_Metropolis", 399.5f, 0, KIT_SCARABDUMMY},
    {"10_Metropolis", 400, 0, KIT_EYEOFRA},
    {"13_Luxor", 98, 1, KIT_FEATHER},
    {"13_Luxor", 76, 1, KIT_HEART},
    {"13_Luxor", 49, 1, KIT_ANKHGOLDDUMMY},
    {"13_Luxor", 60, 1, 1},
    {"14_SacredYards", 382, 1, KIT_SPHINX1},
    {"14_SacredYards", 0, 1, KIT_SPHINX2},
    {"15_TheGreatPyramid", 0, 1, KIT_RAKEY},
    {"Orvelin", -208, 1, KIT_SCARAB},
    {"Orvelin", 398, 1, KIT_ANKHROCK},
    {"Orvelin", 280, 1, KIT_SPHINX1},
    {"Orvelin", 0, 1, 1},
    {"new", 0, 1, KIT_ELEMENTAIR},
    {"Final Fight", -13, 1, KIT_ANKHGOLD},
    {"Final Fight", -28.5f, 1, KIT_ANKHROCK},
    {"Final Fight", 0, 1, 1},
    {"KarnakDemo", 481, 1, KIT_ANKHGOLD},
    {"KarnakDemo", 320, 1, KIT_KINGSTATUE},
    {"KarnakDemo", 0, 1, 1},
    {"Return To Moon Mountains 1", -354.5f, 1, KIT_EYEOFRA},
    {"Return To Moon Mountains 1", -380, 1, KIT_EYEOFRA},
    {"Return To Moon Mountains 1", 194, 1, KIT_SCARAB},
    {"Return To Moon Mountains 1", 0, 1, 1},
    // Any other world, the same name spelt otherwise included, keeps the designer's kind.
    {"12_karnak", 481, 5, 5},
    {"Demo", 481, 5, 5},
  };
  for (const Case &c : acCases) {
    SCOPED_TRACE(testing::Message() << c.strWorld << " at " << c.fX);
    // The world's name reaches the item as the file name within the level's path, so the rule has
    // to pick it out of the folder and the extension.
    const std::string strLevel = std::string("Levels\\Campaign\\") + c.strWorld + ".lvl";
    // The size of 3 is there to be overruled: the 1.0 expected below can then come from the item
    // alone and not from the property.
    auto *pki = static_cast<CKeyItem *>(Place("KeyItem", "  \"Type\" = " + std::to_string(c.iDesigned) +
                                                             "\n  \"Size\" = 3\n",
                                              FLOAT3D(c.fX, 0, 0), strLevel.c_str()));
    EXPECT_EQ(pki->m_eType, c.iKind);
    // The description has to follow the final kind. A key that changed its kind after naming
    // itself would still carry the designer's name here.
    EXPECT_EQ(pki->m_strDescription, CTString(GetKeyName((KeyItemType)c.iKind)));
    EXPECT_FLOAT_EQ(pki->m_fSize, 1.0f) << "every key is drawn at its natural size";
  }
}

// What one kind of key must look like once it is set up. The kind is kept as a plain number, which
// is also how it is written into the item's property.
struct KeyLook {
  INDEX iKind;
  const char *strModel;
  const char *strTexture;
  BOOL bLargeFlare;
  FLOAT fParticleSize;
};
// Rows 18 and 20 expect one and the same model and texture, and so do rows 28 and 30: that is how
// a dummy passes for the key it stands for. Row 34 is the highest kind here, and 35 is the first
// number without a name.
const KeyLook _aklLooks[] = {
  {0, "ModelsMP\\Items\\Keys\\BookOfWisdom\\Book.mdl", "ModelsMP\\Items\\Keys\\BookOfWisdom\\Book.tex", FALSE, 1.0f},
  {4, "ModelsMP\\Items\\Keys\\GoldJaguar\\Jaguar.mdl", "ModelsMP\\ReflectionTextures\\Gold01.tex", TRUE, 2.0f},
  {16, "Models\\Items\\Keys\\AnkhWood\\Ankh.mdl", "Models\\Ages\\Egypt\\Vehicles\\BigBoat\\OldWood.tex", FALSE, 0.9f},
  {18, "Models\\Items\\Keys\\AnkhGold\\Ankh.mdl", "Models\\Items\\Keys\\AnkhGold\\Ankh.tex", FALSE, 0.9f},
  {19, "Models\\Ages\\Egypt\\Gods\\Amon\\AmonGold.mdl", "Models\\Ages\\Egypt\\Gods\\Amon\\AmonGold.tex", TRUE, 1.6f},
  {20, "Models\\Items\\Keys\\AnkhGold\\Ankh.mdl", "Models\\Items\\Keys\\AnkhGold\\Ankh.tex", FALSE, 0.9f},
  {21, "Models\\Items\\Keys\\Elements\\Earth.mdl", "Models\\Items\\Keys\\Elements\\Texture.tex", FALSE, 1.5f},
  {28, "Models\\Items\\Keys\\Scarab\\Scarab.mdl", "Models\\Items\\Keys\\Scarab\\Scarab.tex", FALSE, 1.5f},
  {30, "Models\\Items\\Keys\\Scarab\\Scarab.mdl", "Models\\Items\\Keys\\Scarab\\Scarab.tex", FALSE, 1.5f},
  {34, "Models\\Items\\Keys\\GoldSphinx\\GoldSphinx.mdl", "Models\\Items\\Keys\\GoldSphinx\\Sphinx.tex", FALSE, 1.5f},
};

TEST_F(KeyItemsTest, KeysShowTheirKindsLookAndNameAndTheDummiesThoseTheyStandFor) {
  for (const KeyLook &kl : _aklLooks) {
    SCOPED_TRACE(kl.iKind);
    // No world or place is given, so the kind must come through unchanged; a rewritten kind would
    // show another row's look.
    CItem *pit = Place("KeyItem", "  \"Type\" = " + std::to_string(kl.iKind) + "\n");
    EXPECT_EQ(ItemModel(pit)->GetName(), CTFileName(kl.strModel));
    EXPECT_EQ(ItemModel(pit)->mo_toTexture.GetName(), CTFileName(kl.strTexture));
    CAttachmentModelObject *pamoFlare = pit->GetModelObject()->GetAttachmentModel(CItem::ITEMHOLDER_ATTACHMENT_FLARE);
    ASSERT_NE(pamoFlare, nullptr);
    // The flare's size shows in its height: 0.5 above the holder for a large one, 0.2 for a small
    // one.
    EXPECT_VEC_NEAR(pamoFlare->amo_plRelative.pl_PositionVector, FLOAT3D(0, kl.bLargeFlare ? 0.5f : 0.2f, 0), 1e-6f);
    // This is the holder's own stretch, not that of the key's model hanging on it.
    EXPECT_VEC_NEAR(pit->GetModelObject()->mo_Stretch, FLOAT3D(1, 1, 1), 1e-6f);
    EXPECT_FLOAT_EQ(pit->m_fRespawnDelay, 10);
    EXPECT_EQ(pit->en_iCollisionBox, 2);
    EXPECT_TRUE(pit->IsImportant());
    CEntityStatistics es;
    EXPECT_TRUE(pit->FillEntityStatistics(&es));
    EXPECT_EQ(es.es_strName, CTString(GetKeyName((KeyItemType)kl.iKind)));
    EXPECT_FLOAT_EQ(es.es_fValue, 1);
  }
  // The names are compared by their characters, so it does not matter whether both kinds share one
  // string.
  EXPECT_STREQ(GetKeyName(KIT_ANKHGOLDDUMMY), GetKeyName(KIT_ANKHGOLD));
  EXPECT_STREQ(GetKeyName(KIT_SCARABDUMMY), GetKeyName(KIT_SCARAB));
}

TEST_F(KeyItemsTest, KeyNamesBeyondTheTableAreUnknownItems) {
  // The list leaves the table on both sides: 35 lies just past its end, -1 just before its start,
  // and the two extremes would expose any arithmetic done on the kind before its range is checked.
  for (const INDEX iKind : {35, 36, -1, 1000, INT_MIN, INT_MAX}) {
    EXPECT_STREQ(GetKeyName((KeyItemType)iKind), "unknown item") << iKind;
  }
  // A kind with a name of its own, so that a function answering "unknown item" to everything would
  // fail.
  EXPECT_STREQ(GetKeyName(KIT_SPHINX2), "Gold Sphinx");
}

TEST_F(KeyItemsTest, AKeyIsTakenByTheFirstPlayerAndHidesForEverybodyEvenWhileItemsStay) {
  // The stays flags are switched on so that the key's hiding below cannot be put down to their
  // being off.
  ItemsStay();
  CPlayer *pplBo = JoinBo();
  CItem *pit = Place("KeyItem", "  \"Type\" = \"Gold cross\"\n");
  Settle();
  // Both marks are taken after settling and before the first pass, so that whatever the start
  // recorded is not counted as part of the pick-up.
  const size_t iLines = Mark(), iSounds = SoundMark();
  Pass(pit, m_pplAva);
  EXPECT_EQ(m_pplAva->GetKeys(), KeyBit(KIT_CROSSGOLD));
  EXPECT_FALSE(IsShown(pit));
  // Bo walks through a key that is already hidden. The single "offered" line below shows that he
  // was not even offered it, rather than offered it and refused.
  Pass(pit, pplBo);
  EXPECT_EQ(pplBo->GetKeys(), 0u);
  EXPECT_EQ(Lines(iLines, "offered: "), std::vector<std::string>{"offered: key 3\n"});
  // An assertion and not an expectation, because the next line reads element 0.
  ASSERT_EQ(SoundsOf(iSounds, pit).size(), 1u);
  EXPECT_EQ(SoundsOf(iSounds, pit)[0].strFile, CTString("Sounds\\Items\\Key.wav"));
  EXPECT_EQ(Feedback(), std::vector<std::string>{"PU_Key"});
  // Being hidden and being gone are two steps: the key hides at once but is removed later, within
  // these 20 ticks, which are one second.
  Ticks(20);
  EXPECT_TRUE(IsGone(pit));
}

TEST_F(KeyItemsTest, APlayerHoldingTheKeyLeavesItWhereItIsAndARespawningKeyComesBack) {
  CPlayer *pplBo = JoinBo();
  // Ava owns the key beforehand, so her pass must change nothing: no sound, and the key still
  // there for Bo.
  m_pplAva->SetKeys(KeyBit(KIT_SPHINX1));
  CItem *pit = Place("KeyItem", "  \"Type\" = \"Sphinx 1\"\n  \"Respawn\" = true\n");
  Settle();
  const size_t iSounds = SoundMark();
  Pass(pit, m_pplAva);
  EXPECT_TRUE(SoundsOf(iSounds, pit).empty());
  EXPECT_TRUE(IsShown(pit));
  Pass(pit, pplBo);
  EXPECT_EQ(pplBo->GetKeys(), KeyBit(KIT_SPHINX1));
  EXPECT_FALSE(IsShown(pit));
  // The delay of 10 s is 200 ticks at 20 ticks a second. After 199 the key must still be hidden,
  // and the one tick that follows must bring it back, so an error of a single tick either way
  // shows.
  Ticks(199);
  EXPECT_FALSE(IsShown(pit));
  Tick();
  EXPECT_TRUE(IsShown(pit)) << "back after 10 s";
}

TEST_F(KeyItemsTest, KeysAndScrollsShowTheirParticlesInEveryGameMode) {
  _pNetwork->SetSessionINDEX(SP_GAME_MODE, 1);
  // The three items stand at different depths, apart from each other and from Ava, so that all can
  // be in her view at once.
  CItem *pitKey = Place("KeyItem", "", FLOAT3D(-5, 0, -3));
  CItem *pitScroll = Place("MessageItem", "", FLOAT3D(-5, 0, -4));
  CItem *pitHealth = Place("HealthItem", "", FLOAT3D(-5, 0, -5));
  Settle();
  std::map<ULONG, EntityInView> mapView = View(m_pplAva);
  // The map is read by entity number with at(), which throws for a missing key. An item that was
  // not in view thus fails the test instead of passing for one without particles.
  EXPECT_FALSE(mapView.at(pitKey->en_ulID).eiv_acParticles.empty());
  EXPECT_FALSE(mapView.at(pitScroll->en_ulID).eiv_acParticles.empty());
  // The health item is the control: since it shows nothing in this mode, the particles of the
  // other two cannot be something every item has.
  EXPECT_TRUE(mapView.at(pitHealth->en_ulID).eiv_acParticles.empty()) << "the others show theirs outside deathmatch only";
}

// ---- message scrolls

TEST_F(KeyItemsTest, AScrollAddsItsMessageOnceAndHidesAfterEveryPickUp) {
  ItemsStay();
  CItem *pit = Place("MessageItem", "  \"Message\" = \"DataMP\\Messages\\Weapons\\valkorbomb.txt\"\n"
                                    "  \"Respawn\" = true\n");
  auto *pmi = static_cast<CMessageItem *>(pit);
  // The description is the file's bare name: folder and extension are cut from the path.
  EXPECT_EQ(pmi->m_strMessageDescription, CTString("valkorbomb"));
  EXPECT_EQ(pmi->m_strItemName, CTString("MessageItem"));
  EXPECT_EQ(pit->GetName(), CTString("Item")) << "the base's name, which the scroll does not write";
  Settle();
  // The second round offers a message Ava already has. The scroll must be taken all the same, with
  // its sound and its hiding, while her inbox still holds one entry.
  for (INDEX iRound = 0; iRound < 2; iRound++) {
    SCOPED_TRACE(iRound);
    const size_t iLines = Mark(), iSounds = SoundMark();
    // Cleared in each round, so that the name found below was written by this pick-up and not left
    // over from the last.
    m_pplAva->m_strPickedName = "";
    Pass(pit, m_pplAva);
    EXPECT_EQ(Lines(iLines, "offered: "),
              std::vector<std::string>{"offered: message \"DataMP\\Messages\\Weapons\\valkorbomb.txt\"\n"});
    EXPECT_EQ(m_pplAva->m_cmiMessages.size(), 1u) << "one copy of the message";
    EXPECT_EQ(m_pplAva->m_strPickedName, CTString("Ancient papyrus"));
    EXPECT_FALSE(IsShown(pit)) << "hidden although items stay";
    ASSERT_EQ(SoundsOf(iSounds, pit).size(), 1u);
    EXPECT_EQ(SoundsOf(iSounds, pit)[0].strFile, CTString("Sounds\\Items\\Key.wav"));
    // The full 10 s are waited out, since the next round needs the scroll back in place.
    Ticks(200);
    EXPECT_TRUE(IsShown(pit));
  }
  // Scrolls share the key's sound but, unlike a key, give the local player no controller feedback.
  EXPECT_TRUE(Feedback().empty());
  CEntityStatistics es;
  EXPECT_TRUE(pit->FillEntityStatistics(&es));
  // The statistics use a name of their own, which differs from both the picked-up name and the
  // description.
  EXPECT_EQ(es.es_strName, CTString("Pergament"));
}

// The inbox names files for the game's computer screen: a scroll hands over none outside the data root.
TEST_F(KeyItemsTest, AScrollHandsOverNoMessageOutsideTheDataRoot) {
  // Each path leaves the root in its own way: an absolute path, one that climbs at once, one that
  // goes down a folder first and then climbs two, and one with a drive letter.
  for (const char *strMessage : {"/etc/passwd", "..\\..\\Secret.txt", "Data\\..\\..\\Secret.txt", "C:\\Secret.txt"}) {
    SCOPED_TRACE(strMessage);
    // Created by hand because the message has to be set between creation and initialization.
    auto *pmi = static_cast<CMessageItem *>(
        m_pwo->CreateEntity_t(CPlacement3D(FLOAT3D(5, 0, 0), ANGLE3D(0, 0, 0)), CTFileName("Classes\\MessageItem.ecl")));
    m_apenPlaced.push_back(pmi);
    pmi->m_fnmMessage = CTFileName(strMessage);
    // Counted before the start, so that exactly one new warning is asked for in each round.
    const size_t ctWarnings = _pRecorder->rec_astrWarnings.size();
    static_cast<CEntity *>(pmi)->Initialize(EVoid());
    ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), ctWarnings + 1);
    EXPECT_NE(std::string(_pRecorder->rec_astrWarnings.back().c_str()).find("is not a file below the data root"),
              std::string::npos);
    // The start does not just warn, it also empties the name.
    EXPECT_TRUE(pmi->m_fnmMessage.IsEmpty());
    Settle();
    // Set again after the start, as a loaded game or a property changer might.
    pmi->m_fnmMessage = CTFileName(strMessage);
    // The name is now bad again without a second start, so the empty offer below shows that it is
    // checked at the hand-over as well. The scroll is still offered, with no message in it.
    const size_t iLines = Mark();
    Pass(pmi, m_pplAva);
    EXPECT_EQ(Lines(iLines, "offered: "), std::vector<std::string>{"offered: message \"\"\n"});
    for (const CCompMessageID &cmi : m_pplAva->m_cmiMessages) EXPECT_NE(cmi.cmi_fnmFileName, CTFileName(strMessage));
  }
}

// ---- power-ups

struct PowerUpRow {
  const char *strType;
  const char *strDescription;
  const char *strModel;
  FLOAT fStretch;
  // In seconds; the respawn test further down turns 40 and 60 into 800 and 1200 ticks.
  FLOAT fRespawn;
  const char *strSound;
  const char *strFeedback;
  const char *strStatistics;
};
// The jet pack has no row, because the loop over this table expects each item to be taken. The
// bomb stands apart from the rest with its larger stretch, its own sound and a description unlike
// its type.
const PowerUpRow _apurPowerUps[] = {
  {"Invisibility", "Invisibility", "ModelsMP\\Items\\PowerUps\\Invisibility\\Invisibility.mdl", 0.75f, 40,
   "SoundsMP\\Items\\PowerUp.wav", "PU_Invulnerability", "PowerUp invisibility"},
  {"Invulnerability", "Invulnerability", "ModelsMP\\Items\\PowerUps\\Invulnerability\\Invulnerability.mdl", 0.75f, 60,
   "SoundsMP\\Items\\PowerUp.wav", "PU_Invulnerability", "PowerUp invulnerability"},
  {"ValkorDamage", "ValkorDamage", "ModelsMP\\Items\\PowerUps\\ValkorDamage\\ValkorDamage.mdl", 0.75f, 40,
   "SoundsMP\\Items\\PowerUp.wav", "PU_Invulnerability", "PowerUp valkor damage"},
  {"ValkorSpeed", "ValkorSpeed", "ModelsMP\\Items\\PowerUps\\ValkorSpeed\\ValkorSpeed.mdl", 0.75f, 40,
   "SoundsMP\\Items\\PowerUp.wav", "PU_FastShoes", "PowerUp valkor speed"},
  {"ValkorBomb", "Valkor Bomb!", "ModelsMP\\Items\\PowerUps\\ValkorBomb\\ValkorBomb.mdl", 3, 40,
   "SoundsMP\\Items\\ValkorBomb.wav", "PU_ValkorBomb", "Valkor Bomb!"},
};

TEST_F(KeyItemsTest, PowerUpsAreTakenOnceByEachPlayerInEverySessionLoudly) {
  CPlayer *pplBo = JoinBo();
  for (const PowerUpRow &pur : _apurPowerUps) {
    SCOPED_TRACE(pur.strType);
    CItem *pit = Place("PowerUpItem", Quoted("Type", pur.strType));
    EXPECT_EQ(pit->m_strDescription, CTString(pur.strDescription));
    EXPECT_EQ(ItemModel(pit)->GetName(), CTFileName(pur.strModel));
    EXPECT_VEC_NEAR(ItemModel(pit)->mo_Stretch, FLOAT3D(pur.fStretch, pur.fStretch, pur.fStretch), 1e-6f);
    EXPECT_FLOAT_EQ(pit->m_fRespawnDelay, pur.fRespawn);
    EXPECT_FLOAT_EQ(pit->m_fAmount, 0);
    EXPECT_EQ(pit->en_iCollisionBox, 2);
    CEntityStatistics es;
    EXPECT_TRUE(pit->FillEntityStatistics(&es));
    EXPECT_EQ(es.es_strName, CTString(pur.strStatistics));
    EXPECT_FLOAT_EQ(es.es_fValue, 0);
    Settle();
    // Feedback is read from the start of the recording and not from a mark, so it is cleared for
    // each row.
    _pRecorder->rec_acFeedback.clear();
    const size_t iSounds = SoundMark();
    // Ava passes twice and Bo once. Three passes with two sounds mean that her second one was
    // turned down.
    for (CPlayer *ppl : {m_pplAva, m_pplAva, pplBo}) {
      // With no bombs in hand, the limit of three cannot be what refuses Ava's second pass; that
      // has to be her mark on the item.
      ppl->m_iBombsLeft = 0;
      Pass(pit, ppl);
    }
    const std::vector<CRecordedSound> as = SoundsOf(iSounds, pit);
    ASSERT_EQ(as.size(), 2u) << "once for each";
    EXPECT_EQ(as[0].strFile, CTString(pur.strSound));
    EXPECT_FLOAT_EQ(as[0].fVolume, 2);
    EXPECT_FLOAT_EQ(as[0].fFalloff, 50);
    EXPECT_EQ(Feedback(), std::vector<std::string>{pur.strFeedback}) << "only on the taker's machine";
    EXPECT_TRUE(IsShown(pit));
    // Bit 0 for Ava and bit 1 for Bo give 3. The item stays visible although the session's stays
    // flags were not set.
    EXPECT_EQ(pit->m_ulPickedByMask, 0x3);
  }
}

TEST_F(KeyItemsTest, APlayerHoldingThreeBombsLeavesTheBombForLater) {
  CItem *pit = Place("PowerUpItem", Quoted("Type", "ValkorBomb"));
  Settle();
  // Three is the most a player can hold. The refusal must leave the count, the sounds and the mask
  // untouched; with 2 the same item is then taken, which makes 3 and sets Ava's bit.
  m_pplAva->m_iBombsLeft = 3;
  const size_t iSounds = SoundMark();
  Pass(pit, m_pplAva);
  EXPECT_EQ(m_pplAva->m_iBombsLeft, 3);
  EXPECT_TRUE(SoundsOf(iSounds, pit).empty());
  EXPECT_EQ(pit->m_ulPickedByMask, 0) << "no mark: it may take it once it has used a bomb";
  m_pplAva->m_iBombsLeft = 2;
  Pass(pit, m_pplAva);
  EXPECT_EQ(m_pplAva->m_iBombsLeft, 3);
  EXPECT_EQ(pit->m_ulPickedByMask, 1);
}

TEST_F(KeyItemsTest, TheJetPackIsOfferedWithItsFuelAndNeverTaken) {
  CItem *pit = Place("PowerUpItem", Quoted("Type", "JetPack") + "  \"Jetpack Fuel\" = 250\n");
  Settle();
  const size_t iLines = Mark(), iSounds = SoundMark();
  Pass(pit, m_pplAva);
  // The second pass is offered again because the first left no mark on the item.
  Pass(pit, m_pplAva);
  EXPECT_EQ(Lines(iLines, "offered: "),
            (std::vector<std::string>{"offered: power-up 5 fuel 250\n", "offered: power-up 5 fuel 250\n"}));
  EXPECT_TRUE(SoundsOf(iSounds, pit).empty());
  EXPECT_EQ(pit->m_ulPickedByMask, 0);
  // The other kinds hand over no fuel.
  CItem *pitSpeed = Place("PowerUpItem", Quoted("Type", "ValkorSpeed") + "  \"Jetpack Fuel\" = 250\n");
  Settle();
  Pass(pitSpeed, m_pplAva);
  // The mark still dates from before the jet pack, so the list holds its two lines as well and the
  // newest one is read. The same fuel of 250 was set here and goes out as 0.
  EXPECT_EQ(Lines(iLines, "offered: ").back(), "offered: power-up 3 fuel 0\n");
}

TEST_F(KeyItemsTest, ARespawningPowerUpHidesOnEachPickUpAndComesBackAfterItsDelay) {
  // The ticks are the respawn delay at 20 a second: 60 s make 1200 and 40 s make 800.
  struct Case {
    const char *strType;
    INDEX ctTicks;
  } const acCases[] = {{"Invulnerability", 1200}, {"ValkorSpeed", 800}};
  for (const Case &c : acCases) {
    SCOPED_TRACE(c.strType);
    CItem *pit = Place("PowerUpItem", Quoted("Type", c.strType) + "  \"Respawn\" = true\n");
    Settle();
    Pass(pit, m_pplAva);
    EXPECT_FALSE(IsShown(pit));
    // A respawning item hides for everybody, so it keeps no mark; with one, Ava could not take it
    // again after it comes back.
    EXPECT_EQ(pit->m_ulPickedByMask, 0);
    Ticks(c.ctTicks - 1);
    EXPECT_FALSE(IsShown(pit));
    Tick();
    EXPECT_TRUE(IsShown(pit));
  }
}

TEST_F(KeyItemsTest, HealthAndArmourItemsOfferTheirAmountsAndOverTopFlags) {
  m_pplAva->SetHealth(10);
  const size_t iLines = Mark();
  // The outer loop runs over the items and the inner one over the types, which fixes the order of
  // the four lines below: both health offers first, then both armour offers. The super types alone
  // carry the "over top" flag.
  for (const char *strItem : {"HealthItem", "ArmorItem"}) {
    for (const char *strType : {"Small", "Super"}) {
      CItem *pit = Place(strItem, Quoted("Type", strType));
      Settle();
      Pass(pit, m_pplAva);
    }
  }
  EXPECT_EQ(Lines(iLines, "offered: "),
            (std::vector<std::string>{"offered: health 10\n", "offered: health 100 over top\n", "offered: armor 25\n",
                                      "offered: armor 200 over top\n"}));
}

}  // namespace
