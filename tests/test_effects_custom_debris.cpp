// The custom debris template of the configurable enemy: a burst copies its sound holders to the enemy's
// place, detached and sounding, and nothing else of it; each burst makes copies of its own, and a copy
// whose sound does not loop ends once it has played, so that bursts leave no holders behind. The enemy's
// blow-up sets it off; its class shares the movable brush's ID, and a level holds both.
#include "HostCatalogue.h"
#include "RosterHarness.h"
#include <Vorlund/Effects/CustomDebris.h>
#include <Vorlund/Enemies/Roster/CustomEnemy.h>
#include <Vorlund/Logic/SoundHolder.h>
#include <Vorlund/Movers/MovableBrush.h>
#include <iterator>

namespace {

constexpr const char *CREAK = "Sounds\\Test\\Creak.wav";
constexpr FLOAT CREAK_LENGTH = 1.5f;
const FLOAT3D TEMPLATE_AT(0, 5, 30);

// A template with children of its own, the holders listening, and what the tests count of them.
template <class Base> class WithTemplate : public Base {
protected:
  using Base::m_pwo;
  void SetUp() override {
    Base::SetUp();
    _pAssets->RegisterSound(CREAK, CREAK_LENGTH);
  }
  CCustomDebris *Template() {
    auto *pcd = vl::OfClass<CCustomDebris>(this->Create("Classes\\CustomDebris.ecl", CPlacement3D(TEMPLATE_AT, ANGLE3D(0, 0, 0))));
    EXPECT_NE(pcd, nullptr);
    if (pcd != nullptr) pcd->Initialize();
    return pcd;
  }
  // A sound holder below the template, a little off it.
  CSoundHolder *Holder(CEntity *penTemplate, BOOL bLoop, const FLOAT3D &vOff = FLOAT3D(1, 0, 0)) {
    auto *psh = vl::OfClass<CSoundHolder>(this->Create("Classes\\SoundHolder.ecl", CPlacement3D(TEMPLATE_AT + vOff, ANGLE3D(0, 0, 0))));
    EXPECT_NE(psh, nullptr);
    if (psh == nullptr) return nullptr;
    psh->m_fnSound = CTFileName(CREAK);
    psh->m_bLoop = bLoop;
    psh->Initialize();
    psh->SetParent(penTemplate);
    return psh;
  }
  // Children that are no sound holders: a piece's model holder and an entity of another kind.
  void Others(CEntity *penTemplate) {
    for (const char *strClass : {"Classes\\ModelHolder2.ecl", "Classes\\EventEcho.ecl"}) {
      CEntity *pen = this->Create(strClass, CPlacement3D(TEMPLATE_AT, ANGLE3D(0, 0, 0)));
      pen->Initialize();
      pen->SetParent(penTemplate);
    }
  }
  // Holders listen once the level has started.
  void Settle() { m_pwo->RunTicks(12); }
  // What bursts: any entity, where the enemy stands.
  CEntity *Burster(const FLOAT3D &vAt = FLOAT3D(10, 0, -4)) {
    CEntity *pen = this->Create("Classes\\Marker.ecl", CPlacement3D(vAt, ANGLE3D(90, 0, 0)));
    pen->Initialize();
    return pen;
  }
  INDEX CountOf(const char *strClass) {
    INDEX ct = 0;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      if (!pen->IsDeleted() && pen->IsOfClass(strClass)) ct++;
    });
    return ct;
  }
  // The sound holders hanging on nothing: the copies.
  std::vector<CSoundHolder *> Copies() {
    std::vector<CSoundHolder *> apsh;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      CSoundHolder *psh = vl::OfClass<CSoundHolder>(pen);
      if (psh != nullptr && !pen->IsDeleted() && pen->GetParent() == nullptr) apsh.push_back(psh);
    });
    return apsh;
  }
  // The plays of the test sound from a mark on, by the owners of the sound objects.
  static std::vector<SLONG> Players(size_t iFrom = 0) {
    std::vector<SLONG> asl;
    const auto &as = _pRecorder->rec_asSounds;
    for (size_t i = iFrom; i < as.size(); i++) {
      if (!as[i].bStop && !as[i].bPause && !as[i].bResume && as[i].strFile == CREAK) asl.push_back(as[i].slOwner);
    }
    return asl;
  }
};

class CustomDebrisTest : public WithTemplate<EngineTest> {};

// ---- a burst

TEST_F(CustomDebrisTest, ATemplateWithoutChildrenMakesNothing) {
  CCustomDebris *pcd = Template();
  ASSERT_NE(pcd, nullptr);
  CEntity *penEnemy = Burster();
  Settle();
  const INDEX ctEntities = m_pwo->EntityCount();
  const size_t iSounds = _pRecorder->rec_asSounds.size();
  pcd->SpawnCustomDebris(penEnemy);
  m_pwo->RunTick();
  EXPECT_EQ(m_pwo->EntityCount(), ctEntities);
  EXPECT_EQ(_pRecorder->rec_asSounds.size(), iSounds);
}

// Two holders make two copies at the enemy's placement, detached and sounding; the template's own
// holders stay below it where they were, silent, and its other children are not copied.
TEST_F(CustomDebrisTest, TwoHoldersAreCopiedToTheEnemyAndSound) {
  CCustomDebris *pcd = Template();
  ASSERT_NE(pcd, nullptr);
  CSoundHolder *pshOnce = Holder(pcd, FALSE, FLOAT3D(1, 0, 0));
  CSoundHolder *pshLoop = Holder(pcd, TRUE, FLOAT3D(0, 2, 0));
  Others(pcd);
  CEntity *penEnemy = Burster();
  Settle();
  const INDEX ctHolders = CountOf(vl::names::SoundHolder);
  const INDEX ctModels = CountOf(vl::names::ModelHolder2);
  const size_t iSounds = _pRecorder->rec_asSounds.size();
  pcd->SpawnCustomDebris(penEnemy);
  m_pwo->RunTick();
  EXPECT_EQ(CountOf(vl::names::SoundHolder), ctHolders + 2);
  EXPECT_EQ(CountOf(vl::names::ModelHolder2), ctModels);
  const std::vector<CSoundHolder *> apshCopies = Copies();
  ASSERT_EQ(apshCopies.size(), 2u);
  std::vector<SLONG> aslCopies;
  for (CSoundHolder *psh : apshCopies) {
    aslCopies.push_back((SLONG)psh->en_ulID);
    EXPECT_EQ(psh->GetPlacement().pl_PositionVector, penEnemy->GetPlacement().pl_PositionVector);
    EXPECT_EQ(psh->GetPlacement().pl_OrientationAngle, penEnemy->GetPlacement().pl_OrientationAngle);
  }
  EXPECT_EQ(Players(iSounds), aslCopies);
  EXPECT_EQ(pshOnce->GetParent(), pcd);
  EXPECT_EQ(pshLoop->GetParent(), pcd);
  EXPECT_EQ(pshOnce->GetPlacement().pl_PositionVector, TEMPLATE_AT + FLOAT3D(1, 0, 0));
  EXPECT_EQ(pcd->en_apenChildren.size(), 4u);
}

// Each burst makes its own copies. A copy of a once sound ends when its sound has played; the looping
// one plays on.
TEST_F(CustomDebrisTest, EachBurstMakesItsOwnCopiesAndTheOnceSoundsEnd) {
  CCustomDebris *pcd = Template();
  ASSERT_NE(pcd, nullptr);
  Holder(pcd, FALSE);
  Holder(pcd, TRUE);
  CEntity *penFirst = Burster(FLOAT3D(10, 0, -4));
  CEntity *penSecond = Burster(FLOAT3D(-6, 1, 2));
  Settle();
  const INDEX ctHolders = CountOf(vl::names::SoundHolder);
  const size_t iSounds = _pRecorder->rec_asSounds.size();
  pcd->SpawnCustomDebris(penFirst);
  m_pwo->RunTick();
  pcd->SpawnCustomDebris(penSecond);
  m_pwo->RunTick();
  EXPECT_EQ(CountOf(vl::names::SoundHolder), ctHolders + 4);
  EXPECT_EQ(Players(iSounds).size(), 4u);
  INDEX ctAtSecond = 0;
  for (CSoundHolder *psh : Copies()) {
    if (psh->GetPlacement().pl_PositionVector == FLOAT3D(-6, 1, 2)) ctAtSecond++;
  }
  EXPECT_EQ(ctAtSecond, 2);
  m_pwo->RunTicks(32);  // 1.5 s, the length of the sound, and the holder's end
  const std::vector<CSoundHolder *> apshLeft = Copies();
  ASSERT_EQ(apshLeft.size(), 2u);
  for (CSoundHolder *psh : apshLeft) EXPECT_TRUE(psh->m_bLoop);
}

// A level that bursts a hundred times ends with the sound holders it began with.
TEST_F(CustomDebrisTest, AHundredBurstsLeaveNoHoldersBehind) {
  CCustomDebris *pcd = Template();
  ASSERT_NE(pcd, nullptr);
  Holder(pcd, FALSE);
  CEntity *penEnemy = Burster();
  Settle();
  const INDEX ctHolders = CountOf(vl::names::SoundHolder);
  for (INDEX i = 0; i < 100; i++) {
    pcd->SpawnCustomDebris(penEnemy);
    m_pwo->RunTicks(2);
  }
  EXPECT_EQ(Players().size(), 100u);
  m_pwo->RunTicks(32);
  EXPECT_EQ(CountOf(vl::names::SoundHolder), ctHolders);
}

// ---- the class

// Its ID is the movable brush's: a level holding both loads both, each as its own class with its own
// properties, and a save of it loads and saves again the same.
TEST_F(CustomDebrisTest, ALevelWithAMovableBrushLoadsAndSavesBoth) {
  ParseLevel_t(*m_pwo,
               "vorlund-level 1\n"
               "entity \"Classes\\MovableBrush.ecl\"\n  \"Name\" = \"Belt\"\n  \"X Translation\" = 2\n"
               "  box (-1, 0, -1)-(1, 1, 1)\n  at (0, 5, 0)\nend\n"
               "entity \"Classes\\CustomDebris.ecl\"\n  \"Name\" = \"Burst\"\n  \"CC: Launch cone\" = 30\n"
               "  \"Body Type\" = \"Wood \"\n  \"Immaterial ASAP\" = false\n  at (4, 0, 0)\nend\n",
               "Levels\\Test.lvl");
  CMovableBrush *pmb = vl::OfClass<CMovableBrush>(m_pwo->EntityWithName("Belt"));
  CCustomDebris *pcd = vl::OfClass<CCustomDebris>(m_pwo->EntityWithName("Burst"));
  ASSERT_NE(pmb, nullptr);
  ASSERT_NE(pcd, nullptr);
  EXPECT_EQ(CMovableBrush::ClassRecord().dec_iID, CCustomDebris::ClassRecord().dec_iID);
  EXPECT_EQ(pmb->m_fXTranslation, 2.0f);
  EXPECT_EQ(pcd->m_fLaunchCone, 30.0f);
  EXPECT_EQ(pcd->m_eibtBodyType, EIBT_WOOD);
  EXPECT_FALSE(pcd->m_bImmaterialASAP);
  EXPECT_EQ(pcd->m_fRndRotH, 720.0f) << "what the level does not give keeps its default";
  m_pwo->RunTicks(3);
  const ULONG ulBrush = pmb->en_ulID;
  CCustomDebris *pcdLoaded = SavedAndLoaded(pcd);
  ASSERT_NE(pcdLoaded, nullptr);
  EXPECT_EQ(pcdLoaded->m_strName, "Burst");
  EXPECT_EQ(pcdLoaded->m_fLaunchCone, 30.0f);
  EXPECT_EQ(pcdLoaded->m_eibtBodyType, EIBT_WOOD);
  EXPECT_FALSE(pcdLoaded->m_bImmaterialASAP);
  CMovableBrush *pmbLoaded = vl::OfClass<CMovableBrush>(m_pwo->EntityFromID(ulBrush));
  ASSERT_NE(pmbLoaded, nullptr);
  EXPECT_EQ(pmbLoaded->m_strName, "Belt");
  EXPECT_EQ(pmbLoaded->m_fXTranslation, 2.0f);
}

TEST_F(CustomDebrisTest, ItIsSeenInTheEditorOnlyAndDescribesNoTarget) {
  CCustomDebris *pcd = Template();
  ASSERT_NE(pcd, nullptr);
  EXPECT_EQ(pcd->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pcd->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  EXPECT_EQ(pcd->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pcd->GetName(), "Marker");
  EXPECT_EQ(pcd->GetDescription(), "-><none>");
  EXPECT_TRUE(pcd->IsTargetable());
  // Its memory counts its own fields and its name's length.
  const SLONG slUsed = pcd->GetUsedMemory();
  EXPECT_GT(slUsed, pcd->CEntity::GetUsedMemory());
  pcd->m_strName = "Marker by the door";
  EXPECT_EQ(pcd->GetUsedMemory(), slUsed + 12);
}

// ---- the configurable enemy's burst

class CustomEnemyBurst : public WithTemplate<RosterTest> {
protected:
  CCustomEnemy *Custom(CEntity *penDebris) {
    return static_cast<CCustomEnemy *>(Roster(vl::names::CustomEnemy, FLOAT3D(0, 0, 0), [&](CEnemyBase &en) {
      auto &ce = static_cast<CCustomEnemy &>(en);
      ce.m_bAlwaysDebris = TRUE;
      ce.m_penCustomDebris = penDebris;
    }));
  }
};

// Blown up, the enemy sounds its template's holders where it stood; a "&P Custom Debris" of another
// class sounds nothing.
TEST_F(CustomEnemyBurst, ItsBlowUpSoundsTheTemplatesHoldersWhereItStood) {
  CCustomDebris *pcd = Template();
  ASSERT_NE(pcd, nullptr);
  CSoundHolder *pshOnce = Holder(pcd, FALSE);
  CPlayer *ppl = StillPlayer(FLOAT3D(0, 0, -150));
  CCustomEnemy *pen = Custom(pcd);
  CCustomEnemy *penOther = Custom(pshOnce);
  Settle();
  CEntityPointer penHeld = pen;
  const size_t iSounds = _pRecorder->rec_asSounds.size();
  Damage(pen, ppl, 200.0f);
  Damage(penOther, ppl, 200.0f);
  m_pwo->RunTicks(2);
  const std::vector<CSoundHolder *> apshCopies = Copies();
  ASSERT_EQ(apshCopies.size(), 1u);
  EXPECT_EQ(apshCopies[0]->GetPlacement().pl_PositionVector, penHeld->GetPlacement().pl_PositionVector);
  EXPECT_EQ(Players(iSounds), (std::vector<SLONG>{(SLONG)apshCopies[0]->en_ulID}));
}

class HostCustomDebris : public host_test::CatalogueHost {};

TEST_F(HostCustomDebris, TheCatalogueShowsItsTablesAndTheMovableBrushUnderTheSameID) {
  const nlohmann::json jCatalogue = Catalogue();
  const nlohmann::json jClass = RowOf(jCatalogue, "CCustomDebris");
  ASSERT_FALSE(jClass.is_null());
  EXPECT_EQ(jClass["editor_name"], vl::names::CustomDebris);
  EXPECT_EQ(jClass["id"], 2101);
  EXPECT_EQ(jClass["base"], "CEntity");
  EXPECT_EQ(jClass["thumbnail"], "Thumbnails\\Marker.tbn");
  const nlohmann::json jBrush = RowOf(jCatalogue, "CMovableBrush");
  ASSERT_FALSE(jBrush.is_null());
  EXPECT_EQ(jBrush["id"], 2101);
  EXPECT_EQ(jBrush["editor_name"], vl::names::MovableBrush);

  constexpr ULONG SHOWN = 0x7F0000FF;
  const host_test::PropertyRow aProperties[] = {
    {.ulID = 0x83501, .strKind = "STRING", .strName = "Name", .strMember = "m_strName", .strShortcut = "N", .ulColor = SHOWN},
    {.ulID = 0x83503, .strKind = "STRING", .strName = "", .strMember = "m_strDescription", .strShortcut = "", .ulColor = 0},
    {.ulID = 0x8351D, .strKind = "FLOAT", .strName = "CC: Debris Launch Power", .strMember = "m_fLaunchPower",
     .strShortcut = "L", .ulColor = SHOWN},
    {.ulID = 0x83519, .strKind = "ENUM", .strName = "Body Type", .strMember = "m_eibtBodyType", .strShortcut = "",
     .ulColor = SHOWN},
    {.ulID = 0x8351E, .strKind = "ENUM", .strName = "CC: Trail particles", .strMember = "m_dptParticles", .strShortcut = "",
     .ulColor = SHOWN},
    {.ulID = 0x8351F, .strKind = "ENUM", .strName = "CC: Leave stain", .strMember = "m_betStain", .strShortcut = "",
     .ulColor = SHOWN},
    {.ulID = 0x83520, .strKind = "FLOAT", .strName = "CC: Launch cone", .strMember = "m_fLaunchCone", .strShortcut = "",
     .ulColor = SHOWN},
    {.ulID = 0x83521, .strKind = "FLOAT", .strName = "CC: Rotation heading", .strMember = "m_fRndRotH", .strShortcut = "",
     .ulColor = SHOWN},
    {.ulID = 0x83522, .strKind = "FLOAT", .strName = "CC: Rotation pitch", .strMember = "m_fRndRotP", .strShortcut = "",
     .ulColor = SHOWN},
    {.ulID = 0x83523, .strKind = "FLOAT", .strName = "CC: Rotation banking", .strMember = "m_fRndRotB", .strShortcut = "",
     .ulColor = SHOWN},
    {.ulID = 0x83529, .strKind = "BOOL", .strName = "Immaterial ASAP", .strMember = "m_bImmaterialASAP", .strShortcut = "",
     .ulColor = SHOWN},
    {.ulID = 0x83536, .strKind = "FLOAT", .strName = "Dust Debris Random", .strMember = "m_fDustRandom", .strShortcut = "",
     .ulColor = SHOWN},
    {.ulID = 0x83537, .strKind = "FLOAT", .strName = "Dust Debris Stretch", .strMember = "m_fDustStretch", .strShortcut = "",
     .ulColor = SHOWN},
  };
  host_test::ExpectProperties(jClass, aProperties);
  const nlohmann::json &jProperties = jClass["properties"];
  ASSERT_EQ(jProperties.size(), std::size(aProperties));
  EXPECT_EQ(jProperties[3]["enum"], "EntityInfoBodyType");
  EXPECT_EQ(jProperties[4]["enum"], "DebrisParticlesType");
  EXPECT_EQ(jProperties[5]["enum"], "BasicEffectType");
  EXPECT_TRUE(jProperties[2]["enum"].is_null());
  EXPECT_EQ(jClass["components"], nlohmann::json::parse(R"([
    {"kind": 2, "id": 537857, "file": "Models\\Editor\\Axis.mdl"},
    {"kind": 1, "id": 537858, "file": "Models\\Editor\\Vector.tex"}])"));
  EXPECT_EQ(jClass["states"], nlohmann::json::parse(R"([{"id": 1, "base": -1}])"));

  host_test::HostRun hr = Run("classes CCustomDebris --json");
  ASSERT_EQ(hr.hr_iExit, 0) << hr.hr_strErr;
  const nlohmann::json j = nlohmann::json::parse(hr.hr_strOut);
  const nlohmann::json jDefaults = nlohmann::json::parse(R"(["Marker", "", 1.0, {"value": 3, "name": "Rock "},
    {"value": 0, "name": null}, {"value": 0, "name": "None"}, 45.0, 720.0, 720.0, 720.0, true, 0.25, 1.0])");
  ASSERT_EQ(j["properties"].size(), jDefaults.size());
  for (size_t i = 0; i < jDefaults.size(); i++) EXPECT_EQ(j["properties"][i]["default"], jDefaults[i]) << i;
}

}  // namespace
