// The two set pieces: the safe door, nine part models in a tree of attachments whose animations its
// events ask for, with the marker that sends them; and the photo album, which opens and turns its seven
// pages when started.
#include "LogicHarness.h"
#include <Vorlund/Movers/PhotoAlbum.h>
#include <Vorlund/Movers/SafeDoor.h>
#include <Vorlund/Movers/SafeDoorEvent.h>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The door's parts by their paths of attachment positions from the base.
struct PartPath {
  const char *strModel;
  std::vector<INDEX> aiPath;
};
const PartPath aDoorParts[] = {
    {"SafeDoor.mdl", {}},
    {"SafeDoor_Static.mdl", {0}},
    {"SafeDoor_Gear.mdl", {0, 0}},
    {"SafeDoor_Gear.mdl", {0, 1}},
    {"SafeDoor_Protection.mdl", {1}},
    {"SafeDoor_Smallock.mdl", {1, 0}},
    {"SafeDoor_Smallock.mdl", {1, 1}},
    {"SafeDoor_Smallock.mdl", {1, 2}},
    {"SafeDoor_Smallock.mdl", {1, 3}},
    {"SafeDoor_Smallock.mdl", {1, 4}},
    {"SafeDoor_Smallock.mdl", {1, 5}},
    {"SafeDoor_Smallock.mdl", {1, 6}},
    {"SafeDoor_Smallock.mdl", {1, 7}},
    {"SafeDoor_Lock.mdl", {2}},
    {"SafeDoor_Wheelholder.mdl", {2, 0}},
    {"SafeDoor_Wheels.mdl", {2, 0, 0}},
    {"SafeDoor_Wheelholder.mdl", {2, 1}},
    {"SafeDoor_Wheels.mdl", {2, 1, 0}},
    {"SafeDoor_Handle.mdl", {2, 2}},
};
const std::vector<INDEX> BASE = {}, STATIC = {0}, PROTECTION = {1}, LOCK = {2}, HOLDER0 = {2, 0}, HOLDER1 = {2, 1};

class SafeDoorTest : public LogicTest {
protected:
  static std::string Door(const std::string &strProperties = "", const char *strName = "Door") {
    return Named("Classes\\SafeDoor.ecl", strProperties, strName);
  }
  static std::string Event(const std::string &strProperties, const char *strName = "E") {
    return Named("Classes\\SafeDoorEvent.ecl", strProperties, strName);
  }
  CSafeDoor *D(const char *strName = "Door") { return dynamic_cast<CSafeDoor *>(m_pwo->EntityWithName(strName)); }
  static CModelObject *Part(CEntity *pen, const std::vector<INDEX> &aiPath) {
    CModelObject *pmo = pen->GetModelObject();
    for (INDEX i : aiPath) {
      if (pmo == nullptr) return nullptr;
      CAttachmentModelObject *pamo = pmo->GetAttachmentModel(i);
      pmo = pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
    }
    return pmo;
  }
  // What each part plays now: the animation and its flags, or nothing when it was never asked for one.
  struct Playing {
    std::vector<INDEX> aiPath;
    INDEX iAnim;
    ULONG ulFlags;
  };
  static void ExpectPlaying(CEntity *pen, std::initializer_list<Playing> aPlaying) {
    for (const PartPath &p : aDoorParts) {
      CModelObject *pmo = Part(pen, p.aiPath);
      ASSERT_NE(pmo, nullptr) << p.strModel;
      INDEX iAnim = 0;
      ULONG ulFlags = 0;
      for (const Playing &pl : aPlaying) {
        if (pl.aiPath == p.aiPath) {
          iAnim = pl.iAnim;
          ulFlags = pl.ulFlags;
        }
      }
      EXPECT_EQ(pmo->GetAnim(), iAnim) << p.strModel << " at " << p.aiPath.size();
      EXPECT_EQ(pmo->ao_ulFlags, ulFlags) << p.strModel << " at " << p.aiPath.size();
    }
  }
  void Act(INDEX iAction, const char *strDoor = "Door") {
    ESafeDoorAction e;
    e.sdaAction = (SafeDoorAction)iAction;
    SendTo(strDoor, e);
  }
};

TEST_F(SafeDoorTest, IsAssembledFromItsNinePartModelsInOneTextureWithoutPhysics) {
  Play(Door());
  CSafeDoor *pen = D();
  ASSERT_NE(pen, nullptr);
  ExpectRows(pen, 2062, {{"Name", 1, 'N', 0x7F0000FF}, {"State", 2, 0, 0x7F0000FF}, {"Color light", 4, 0, 0x7F0000FF},
                         {"Color ambient", 5, 0, 0x7F0000FF}, {"Light direction", 6, 0, 0x7F0000FF}});
  EXPECT_EQ(pen->GetRenderType(), RT_MODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  for (const PartPath &p : aDoorParts) {
    SCOPED_TRACE(p.strModel);
    CModelObject *pmo = Part(pen, p.aiPath);
    ASSERT_NE(pmo, nullptr);
    EXPECT_EQ(pmo->GetName(), CTString("ModelsMP\\Tremmo\\Pardek\\") + p.strModel);
    EXPECT_EQ(pmo->mo_toTexture.GetName(), "ModelsMP\\Tremmo\\Pardek\\RustSet.tex");
    EXPECT_EQ(pmo->mo_toReflection.GetData(), nullptr);
  }
  // Nothing more than the tree: each part carries exactly its children.
  EXPECT_EQ(pen->GetModelObject()->mo_lhAttachments.size(), 3u);
  EXPECT_EQ(Part(pen, PROTECTION)->mo_lhAttachments.size(), 8u);
  EXPECT_EQ(Part(pen, LOCK)->mo_lhAttachments.size(), 3u);
  EXPECT_EQ(Part(pen, {2, 2})->mo_lhAttachments.size(), 0u);
  EXPECT_EQ(pen->GetDescription(), "Closed static");
}

// "State" picks what loops from the start; "Closed static" leaves every part at rest.
TEST_F(SafeDoorTest, StateStartsItsLoopingAnimations) {
  const struct {
    const char *strState;
    std::initializer_list<Playing> aPlaying;
  } aCases[] = {
      {"Closed static", {}},
      {"Closed active", {{STATIC, 1, AOF_LOOPING}}},
      {"Open static", {{BASE, 3, AOF_LOOPING}, {PROTECTION, 3, AOF_LOOPING}}},
      {"Open active", {{BASE, 3, AOF_LOOPING}, {PROTECTION, 3, AOF_LOOPING}, {STATIC, 1, AOF_LOOPING}}},
      // A value outside the list, from a save or a property changer.
      {"7", {}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strState);
    FreshWorld();
    const bool bNumber = c.strState[0] >= '0' && c.strState[0] <= '9';
    if (bNumber) {
      Play(Door());
      D()->m_eState = (SafeDoorState)std::stoi(c.strState);
      D()->GetModelObject()->RemoveAllAttachmentModels();
      D()->AttachSafeDoorParts();
    } else {
      Play(Door(std::string("  \"State\" = \"") + c.strState + "\"\n"));
      EXPECT_EQ(D()->GetDescription(), c.strState);
    }
    ExpectPlaying(D(), c.aPlaying);
  }
}

TEST_F(SafeDoorTest, EachActionPlaysItsAnimationOnItsPartsOnly) {
  const struct {
    INDEX iAction;
    std::initializer_list<Playing> aPlaying;
  } aCases[] = {
      {SDA_BASE_CLOSED, {{BASE, 0, AOF_LOOPING}}},
      {SDA_BASE_OPEN, {{BASE, 3, AOF_LOOPING}}},
      {SDA_BASE_CLOSING, {{BASE, 2, AOF_ONCE}}},
      {SDA_BASE_OPENING, {{BASE, 1, AOF_ONCE}}},
      {SDA_LOCK_STATIC, {{LOCK, 0, AOF_LOOPING}}},
      {SDA_LOCK_ROTATE_SLOW, {{LOCK, 3, AOF_LOOPING}}},
      {SDA_LOCK_ROTATE_MEDIUM, {{LOCK, 2, AOF_LOOPING}}},
      {SDA_LOCK_ROTATE_FAST, {{LOCK, 1, AOF_LOOPING}}},
      {SDA_PROTECTION_CLOSED, {{PROTECTION, 0, AOF_ONCE}}},
      {SDA_PROTECTION_OPEN, {{PROTECTION, 3, AOF_ONCE}}},
      {SDA_PROTECTION_CLOSING, {{PROTECTION, 2, AOF_ONCE}}},
      {SDA_PROTECTION_OPENING, {{PROTECTION, 1, AOF_ONCE}}},
      // The gears and the wheels turn with the parts that carry them.
      {SDA_GEARS_STATIC, {{STATIC, 0, AOF_LOOPING}}},
      {SDA_GEARS_ROTATE, {{STATIC, 1, AOF_LOOPING}}},
      {SDA_WHEELS_STATIC, {{HOLDER0, 0, AOF_LOOPING}, {HOLDER1, 0, AOF_LOOPING}}},
      {SDA_WHEELS_ROTATE, {{HOLDER0, 1, AOF_LOOPING}, {HOLDER1, 1, AOF_LOOPING}}},
      // Outside the list: taken and ignored.
      {16, {}},
      {-1, {}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iAction);
    FreshWorld();
    Play(Door());
    Act(c.iAction);
    ExpectPlaying(D(), c.aPlaying);
    const auto aev = EventsTo(D(), ESafeDoorAction::Code);
    ASSERT_EQ(aev.size(), 1u);
    EXPECT_TRUE(aev[0].bHandled);
  }
}

// An animation runs on until the next action for the same part replaces it.
TEST_F(SafeDoorTest, ActionsOnOtherPartsLeaveAnAnimationRunning) {
  Play(Door());
  Act(SDA_BASE_OPENING);
  Act(SDA_LOCK_ROTATE_FAST);
  Act(SDA_WHEELS_ROTATE);
  ExpectPlaying(D(), {{BASE, 1, AOF_ONCE}, {LOCK, 1, AOF_LOOPING}, {HOLDER0, 1, AOF_LOOPING}, {HOLDER1, 1, AOF_LOOPING}});
  Act(SDA_LOCK_STATIC);
  ExpectPlaying(D(), {{BASE, 1, AOF_ONCE}, {LOCK, 0, AOF_LOOPING}, {HOLDER0, 1, AOF_LOOPING}, {HOLDER1, 1, AOF_LOOPING}});
}

TEST_F(SafeDoorTest, TakesEveryOtherEventWithoutPassingItOn) {
  Play(Door());
  SendTo("Door", ETrigger());
  SendTo("Door", EStart());
  SendTo("Door", EDeactivate());
  for (SLONG slCode : {ETrigger::Code, EStart::Code, EDeactivate::Code}) {
    const auto aev = EventsTo(D(), slCode);
    ASSERT_EQ(aev.size(), 1u);
    EXPECT_TRUE(aev[0].bHandled);
  }
  ExpectPlaying(D(), {});
  EXPECT_TRUE(m_pwo->EntityWithName("Door") != nullptr);
}

// The door's own light and ambient colours from its light direction, and always its full detail.
TEST_F(SafeDoorTest, ShadesItselfFromItsOwnLightAndDrawsAtFullDetail) {
  Play(Door("  \"Color light\" = 0x80604000\n  \"Color ambient\" = 0x10203040\n  \"Light direction\" = (90, 0, 0)\n"));
  FLOAT3D vDirection(0, 0, 0);
  COLOR colLight = 0, colAmbient = 0;
  EXPECT_FALSE(D()->AdjustShadingParameters(vDirection, colLight, colAmbient));
  // Heading 90 points along -x; the light shines the other way.
  EXPECT_VEC_NEAR(vDirection, FLOAT3D(1, 0, 0), 1e-5f);
  EXPECT_EQ(colLight, 0x80604000u);
  EXPECT_EQ(colAmbient, 0x10203040u);
  FLOAT fMip = 5.0f;
  D()->AdjustMipFactor(fMip);
  EXPECT_EQ(fMip, 0.0f);
}

TEST_F(SafeDoorTest, EventSendsItsActionOnEveryTriggerOnceItsFirstMomentsPassed) {
  Level(Door() + Event("  \"Safe Door\" = @\"Door\"\n  \"Action\" = \"Lock rotate medium\"\n"));
  auto *pev = dynamic_cast<CSafeDoorEvent *>(m_pwo->EntityWithName("E"));
  ASSERT_NE(pev, nullptr);
  ExpectRows(pev, 20504, {{"Name", 1, 'N', 0x7F0000FF}, {"Safe Door", 2, 'T', 0xFF7F7FFF}, {"Action", 3, 0, 0x7F0000FF}});
  EXPECT_EQ(pev->GetTarget(), D());
  EXPECT_EQ(pev->GetRenderType(), RT_EDITORMODEL);
  // Its first 0.1 s it takes no trigger.
  pev->SendEvent(ETrigger());
  m_pwo->RunTicks(1);
  ExpectPlaying(D(), {});
  m_pwo->RunTicks(2);
  for (INDEX i = 0; i < 3; i++) SendTo("E", ETrigger());
  ExpectPlaying(D(), {{LOCK, 2, AOF_LOOPING}});
  EXPECT_EQ(EventsTo(D(), ESafeDoorAction::Code).size(), 3u);
  // Other events are taken and do nothing.
  SendTo("E", EStart());
  EXPECT_EQ(EventsTo(D(), ESafeDoorAction::Code).size(), 3u);
}

TEST_F(SafeDoorTest, EventWithoutADoorIgnoresTriggersAndTakesOnlyASafeDoor) {
  const size_t iMark = _pRecorder->rec_astrWarnings.size();
  Play(Door() + Listener("A") + Event("  \"Action\" = \"Base open\"\n") +
       Event("  \"Safe Door\" = @\"A\"\n", "F"));
  auto *pevEmpty = dynamic_cast<CSafeDoorEvent *>(m_pwo->EntityWithName("E"));
  auto *pevWrong = dynamic_cast<CSafeDoorEvent *>(m_pwo->EntityWithName("F"));
  ASSERT_NE(pevEmpty, nullptr);
  ASSERT_NE(pevWrong, nullptr);
  // The listener is refused with the level's warning, and nothing is sent to it.
  EXPECT_EQ(pevWrong->m_penSafeDoor.ep_pen, nullptr);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), iMark + 1);
  EXPECT_NE(std::string(_pRecorder->rec_astrWarnings[iMark].c_str()).find("cannot take"), std::string::npos);
  SendTo("E", ETrigger());
  SendTo("F", ETrigger());
  ExpectPlaying(D(), {});
  EXPECT_TRUE(EventsTo(D(), ESafeDoorAction::Code).empty());
  EXPECT_TRUE(Lines("listener A: ").empty());
  EXPECT_FALSE(pevEmpty->IsTargetValid((SLONG)offsetof(CSafeDoorEvent, m_penSafeDoor), nullptr));
  EXPECT_TRUE(pevEmpty->IsTargetValid((SLONG)offsetof(CSafeDoorEvent, m_penSafeDoor), D()));
}

TEST_F(SafeDoorTest, SavesWhatItLoadsAndGoesOnWithItsAnimations) {
  Play(Door("  \"State\" = \"Open active\"\n") + Event("  \"Safe Door\" = @\"Door\"\n  \"Action\" = \"Wheels rotate\"\n"));
  SendTo("E", ETrigger());
  Act(SDA_BASE_CLOSING);
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  FreshWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  ASSERT_NE(D(), nullptr);
  ExpectPlaying(D(), {{BASE, 2, AOF_ONCE}, {PROTECTION, 3, AOF_LOOPING}, {STATIC, 1, AOF_LOOPING},
                      {HOLDER0, 1, AOF_LOOPING}, {HOLDER1, 1, AOF_LOOPING}});
  // Both go on after the load: the marker still drives the door, the door still takes actions.
  Act(SDA_LOCK_ROTATE_SLOW);
  SendTo("E", ETrigger());
  ExpectPlaying(D(), {{BASE, 2, AOF_ONCE}, {PROTECTION, 3, AOF_LOOPING}, {STATIC, 1, AOF_LOOPING},
                      {LOCK, 3, AOF_LOOPING}, {HOLDER0, 1, AOF_LOOPING}, {HOLDER1, 1, AOF_LOOPING}});
  EXPECT_EQ(EventsTo(D(), ESafeDoorAction::Code).size(), 2u);
}

// ---- photo album

const char *const strBook = "ModelsMP\\CutSequences\\Book\\";
std::string BookFile(const char *strFile) { return std::string(strBook) + strFile; }

class PhotoAlbumTest : public LogicTest {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    // The book opens in 2 s; a page turns in 1.5 s.
    CModelData mdBook;
    mdBook.ad_aAnims = {CAnimInfo("Closed", 1, 1), CAnimInfo("Opening", 2.0f, 20)};
    for (INDEX i = 0; i < 3; i++) {
      CAttachmentSlot as;
      as.as_iIndex = i;
      mdBook.md_aSlots.push_back(as);
    }
    _pAssets->RegisterModel(BookFile("Book.mdl").c_str(), mdBook);
    CModelData mdPage;
    mdPage.ad_aAnims = {CAnimInfo("Fixed", 1, 1), CAnimInfo("Unused", 1, 1), CAnimInfo("Turn", 1.5f, 15),
                        CAnimInfo("Read", 1, 1), CAnimInfo("OpenRead", 1, 1)};
    _pAssets->RegisterModel(BookFile("CoverPages.mdl").c_str(), mdPage);
  }
  static std::string Album(const std::string &strProperties = "") {
    return Named("Classes\\PhotoAlbum.ecl", strProperties, "Album");
  }
  CPhotoAlbum *A() { return dynamic_cast<CPhotoAlbum *>(m_pwo->EntityWithName("Album")); }
  CModelObject *Page(INDEX iAttachment) {
    CAttachmentModelObject *pamo = A()->GetModelObject()->GetAttachmentModel(iAttachment);
    return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
  }
  std::string Shown(INDEX iAttachment) {
    CModelObject *pmo = Page(iAttachment);
    if (pmo == nullptr) return "";
    const std::string str = pmo->mo_toTexture.GetName().c_str();
    return str.substr(str.rfind('\\') + 1);
  }
  // A turn as it starts: the page turning away and the one showing under it, with the tick.
  struct Turn {
    std::string strTurning, strUnder;
    INDEX iTick = 0;
    bool operator==(const Turn &t) const { return strTurning == t.strTurning && strUnder == t.strUnder; }
    friend void PrintTo(const Turn &t, std::ostream *os) { *os << t.strTurning << " over " << t.strUnder; }
  };
  // Runs the ticks, noting every turn that starts and the ticks at which a turning page shows its back.
  std::vector<Turn> Watch(INDEX ctTicks, std::vector<INDEX> *paiBacks = nullptr) {
    std::vector<Turn> aTurns;
    std::string strBefore = Shown(CPhotoAlbum::ATTACHMENT_TURNING);
    for (INDEX i = 0; i < ctTicks; i++) {
      m_pwo->RunTick();
      const std::string strNow = Shown(CPhotoAlbum::ATTACHMENT_TURNING);
      if (strNow != strBefore && strNow == "Blank_Page.tex" && paiBacks != nullptr) paiBacks->push_back(_pTimer->tm_iTick);
      if (strNow != strBefore && strNow != "" && strNow != "Blank_Page.tex") {
        aTurns.push_back({strNow, Shown(CPhotoAlbum::ATTACHMENT_READ), _pTimer->tm_iTick});
      }
      strBefore = strNow;
    }
    return aTurns;
  }
  static std::vector<Turn> SevenTurns() {
    return {{"Page01.tex", "Page02.tex"}, {"Page02.tex", "Page03.tex"}, {"Page03.tex", "Page04.tex"},
            {"Page04.tex", "PageJoke.tex"}, {"PageJoke.tex", "Page05.tex"}, {"Page05.tex", "Page06.tex"},
            {"Page06.tex", "Page07.tex"}};
  }
  size_t Flips(size_t iMark) { return Sounds(iMark, A()).size(); }
};

TEST_F(PhotoAlbumTest, WithoutAStartTheBookStaysClosedOnItsFirstPage) {
  Play(Album());
  ASSERT_NE(A(), nullptr);
  ExpectRows(A(), 614, {{"Stretch", 1, 'S', 0x7F0000FF}, {"Name", 2, 'N', 0x7F0000FF}, {"Page wait", 4, 'W', 0x7F0000FF}});
  EXPECT_EQ(A()->GetRenderType(), RT_MODEL);
  EXPECT_EQ(A()->GetPhysicsFlags(), 0u);
  EXPECT_EQ(A()->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  const CModelObject &mo = *A()->GetModelObject();
  EXPECT_EQ(mo.GetName(), BookFile("Book.mdl"));
  EXPECT_EQ(mo.mo_toTexture.GetName(), BookFile("Book.tex"));
  EXPECT_EQ(mo.GetAnim(), 0);
  EXPECT_EQ(Shown(CPhotoAlbum::ATTACHMENT_FIXED), "Blank_Page.tex");
  EXPECT_EQ(Shown(CPhotoAlbum::ATTACHMENT_READ), "Page01.tex");
  EXPECT_EQ(Page(CPhotoAlbum::ATTACHMENT_READ)->GetAnim(), 3);
  EXPECT_EQ(Page(CPhotoAlbum::ATTACHMENT_READ)->GetName(), BookFile("CoverPages.mdl"));
  EXPECT_EQ(Page(CPhotoAlbum::ATTACHMENT_TURNING), nullptr);
  const size_t iMark = SoundMark();
  EXPECT_TRUE(Watch(200).empty());
  EXPECT_EQ(Flips(iMark), 0u);
  EXPECT_EQ(A()->m_iPageTurning, -1);
}

// Opening (2 s), 0.1 s, then each page waits "Page wait" and turns for 1.5 s, showing its back after
// 1 s; Page01 to Page06 turn away and Page02 to Page07 appear under them.
TEST_F(PhotoAlbumTest, OneStartOpensTheBookAndTurnsSevenPagesWithAFlipEach) {
  Play(Album());
  const size_t iMark = SoundMark();
  const INDEX iStart = _pTimer->tm_iTick;
  SendTo("Album", EStart(), 0);
  std::vector<INDEX> aiBacks;
  const std::vector<Turn> aTurns = Watch(400, &aiBacks);
  EXPECT_EQ(aTurns, SevenTurns());
  ASSERT_EQ(aTurns.size(), 7u);
  ASSERT_EQ(aiBacks.size(), 7u);
  // The first turn at 2.6 s, the next ones 2 s apart, each back 1 s into its turn.
  EXPECT_NEAR((aTurns[0].iTick - iStart) * 0.05, 2.6, 0.051);
  for (size_t i = 1; i < aTurns.size(); i++) EXPECT_NEAR((aTurns[i].iTick - aTurns[i - 1].iTick) * 0.05, 2.0, 0.051);
  for (size_t i = 0; i < aTurns.size(); i++) EXPECT_NEAR((aiBacks[i] - aTurns[i].iTick) * 0.05, 1.0, 0.051);
  // The opening and every turn flip, as 3-D sounds of the album.
  EXPECT_EQ(Sounds(iMark, A()), std::vector<std::string>(8, BookFile("Sounds\\PageFlip.wav")));
  const CRecordedSound &s = _pRecorder->rec_asSounds[iMark];
  EXPECT_EQ(s.ulFlags, (ULONG)SOF_3D);
  EXPECT_FLOAT_EQ(s.fFalloff, 1000);
  EXPECT_FLOAT_EQ(s.fHotSpot, 500);
  EXPECT_FLOAT_EQ(s.fVolume, 2);
  // The book stays open on Page07.
  EXPECT_EQ(Shown(CPhotoAlbum::ATTACHMENT_READ), "Page07.tex");
  EXPECT_EQ(Page(CPhotoAlbum::ATTACHMENT_TURNING), nullptr);
  EXPECT_EQ(A()->GetModelObject()->GetAnim(), 1);
  EXPECT_EQ(A()->m_iPageTurning, CPhotoAlbum::TEXTURE_PAGE07);
}

TEST_F(PhotoAlbumTest, NoPageWaitTurnsThePagesOneRightAfterAnother) {
  Play(Album("  \"Page wait\" = 0\n"));
  SendTo("Album", EStart(), 0);
  const std::vector<Turn> aTurns = Watch(300);
  ASSERT_EQ(aTurns, SevenTurns());
  // The turn itself and the one tick a wait takes at the least.
  for (size_t i = 1; i < aTurns.size(); i++) EXPECT_NEAR((aTurns[i].iTick - aTurns[i - 1].iTick) * 0.05, 1.5, 0.051);
}

// A start after the end opens the book again; Page07 shows until the first turn brings Page02.
TEST_F(PhotoAlbumTest, ASecondStartAfterTheEndOpensTheBookAgainFromPage01) {
  Play(Album());
  SendTo("Album", EStart(), 0);
  ASSERT_EQ(Watch(400).size(), 7u);
  SendTo("Album", EStart(), 1);
  EXPECT_EQ(A()->GetModelObject()->GetAnim(), 1);
  EXPECT_EQ(Shown(CPhotoAlbum::ATTACHMENT_READ), "Page07.tex");
  EXPECT_EQ(Page(CPhotoAlbum::ATTACHMENT_FIXED)->GetAnim(), 2);
  EXPECT_EQ(Page(CPhotoAlbum::ATTACHMENT_READ)->GetAnim(), 4);
  EXPECT_EQ(Watch(400), SevenTurns());
}

// A start while the pages turn ends the sequence and opens the book again, without the page that was
// turning.
TEST_F(PhotoAlbumTest, AStartDuringATurnBeginsTheSequenceAgainFromTheOpening) {
  Play(Album());
  SendTo("Album", EStart(), 0);
  ASSERT_EQ(Watch(100).size(), 2u);
  ASSERT_NE(Page(CPhotoAlbum::ATTACHMENT_TURNING), nullptr);
  const size_t iMark = SoundMark();
  const INDEX iStart = _pTimer->tm_iTick;
  SendTo("Album", EStart(), 1);
  EXPECT_EQ(Page(CPhotoAlbum::ATTACHMENT_TURNING), nullptr);
  EXPECT_EQ(A()->GetModelObject()->GetAnim(), 1);
  const std::vector<Turn> aTurns = Watch(400);
  ASSERT_FALSE(aTurns.empty());
  EXPECT_NEAR((aTurns[0].iTick - iStart) * 0.05, 2.6, 0.051);
  EXPECT_EQ(aTurns[0].strTurning, "Page01.tex");
  EXPECT_EQ(aTurns.back().strUnder, "Page07.tex");
  EXPECT_EQ(aTurns.size(), 7u);
  EXPECT_EQ(Flips(iMark), 8u);
}

TEST_F(PhotoAlbumTest, StretchScalesTheBookAndEveryPageAlike) {
  Play(Album("  \"Stretch\" = 2.5\n"));
  const FLOAT3D vStretch(2.5f, 2.5f, 2.5f);
  EXPECT_VEC_NEAR(A()->GetModelObject()->mo_Stretch, vStretch, 1e-5f);
  EXPECT_VEC_NEAR(Page(CPhotoAlbum::ATTACHMENT_FIXED)->mo_Stretch, vStretch, 1e-5f);
  EXPECT_VEC_NEAR(Page(CPhotoAlbum::ATTACHMENT_READ)->mo_Stretch, vStretch, 1e-5f);
  SendTo("Album", EStart(), 0);
  // Into the first turn.
  m_pwo->RunTicks(55);
  ASSERT_NE(Page(CPhotoAlbum::ATTACHMENT_TURNING), nullptr);
  EXPECT_VEC_NEAR(Page(CPhotoAlbum::ATTACHMENT_TURNING)->mo_Stretch, vStretch, 1e-5f);
}

// Saved in the middle of a turn, it goes on from there after the load.
TEST_F(PhotoAlbumTest, SavesWhatItLoadsInTheMiddleOfATurnAndTurnsTheRest) {
  Play(Album());
  SendTo("Album", EStart(), 0);
  // Into the third turn: the turns start 2.6 s, 4.6 s and 6.6 s after the start.
  const std::vector<Turn> aBefore = Watch(142);
  ASSERT_EQ(aBefore.size(), 3u);
  ASSERT_NE(Page(CPhotoAlbum::ATTACHMENT_TURNING), nullptr);
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  FreshWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  ASSERT_NE(A(), nullptr);
  EXPECT_EQ(A()->m_iPageTurning, CPhotoAlbum::TEXTURE_PAGE03);
  const std::vector<Turn> aAfter = Watch(400);
  const std::vector<Turn> aAll = SevenTurns();
  EXPECT_EQ(aAfter, std::vector<Turn>(aAll.begin() + 3, aAll.end()));
  EXPECT_EQ(Shown(CPhotoAlbum::ATTACHMENT_READ), "Page07.tex");
  EXPECT_EQ(Page(CPhotoAlbum::ATTACHMENT_TURNING), nullptr);
}

}  // namespace
