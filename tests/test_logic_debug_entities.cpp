// The designers' and programmers' aids: the state display that hands the HUD its target's state stack,
// and the test entity that puts an alternate player where player 0 stands (a stand-in that prints where
// it was started).
#include "LogicHarness.h"
#include <fstream>
#include <Vorlund/Common/StateStackTarget.h>
#include <Vorlund/Logic/EntityStateDisplay.h>
#include <Vorlund/Logic/TestEntity.h>

namespace {

// The state display refreshes every 0.1 s: two ticks, and one for the refresh to come round.
constexpr INDEX ctRefresh = 3;

// The display and the HUD meet in one global, which SetStateStackTarget writes and
// GetStateStackTarget reads. The cases change a display's target, let a refresh pass and look at
// the global. Since it lives outside the world, it can outlast an entity, a display or a whole
// level, and most of the cases deal with those moments.
class LogicStateDisplay : public LogicTest {
protected:
  void TearDown() override {
    LogicTest::TearDown();
    // Cleared after the base has torn down, so that nothing set by this case or during its
    // teardown is left for the next one.
    SetStateStackTarget(nullptr);
  }
  // A null strTarget leaves the property line out, so the display keeps an unset target. The @
  // form refers to another entity by its name, so that entity has to be in the level text too.
  static std::string Display(const char *strName, const char *strTarget) {
    std::string str = std::string("entity \"Classes\\EntityStateDisplay.ecl\"\n  \"Name\" = \"") + strName + "\"\n";
    if (strTarget != nullptr) str += std::string("  \"Target\" = @\"") + strTarget + "\"\n";
    return str + "end\n";
  }
  CEntityStateDisplay *D(const char *strName = "D") { return vl::OfClass<CEntityStateDisplay>(m_pwo->EntityWithName(strName)); }
};

TEST_F(LogicStateDisplay, IsASmallEditorModelWithItsNameAndTarget) {
  Play(Listener("A") + Display("D", "A"));
  CEntityStateDisplay *pesd = D();
  ASSERT_NE(pesd, nullptr);
  ExpectRows(pesd, 233, {{"Name", 1, 'N', 0x7F0000FF}, {"Target", 2, 'T', 0x007F00FF}});
  const CDLLEntityClass &dec = CEntityStateDisplay::ClassRecord();
  EXPECT_STREQ(dec.dec_strName, "EntityStateDisplay");
  EXPECT_EQ(dec.dec_pdecBase, &CRationalEntity_DLLClass);
  EXPECT_STREQ(dec.dec_strIconFileName, "Thumbnails\\EntityStateDisplay.tbn");
  EXPECT_EQ(pesd->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pesd->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
  EXPECT_EQ(pesd->GetModelObject()->GetName(), "ModelsMP\\Editor\\Debug_EntityStack.mdl");
  EXPECT_EQ(pesd->GetModelObject()->mo_toTexture.GetName(), "ModelsMP\\Editor\\Debug_EntityStack.tex");
  EXPECT_VEC_NEAR(pesd->GetModelObject()->mo_Stretch, FLOAT3D(0.4f, 0.4f, 0.4f), 1e-6f);
  EXPECT_EQ(pesd->GetTarget(), m_pwo->EntityWithName("A"));

  FreshWorld();
  Play(Display("Unnamed", nullptr));
  // The display is the one entity of this level, so it is fetched by the first ID. The name is
  // what is being checked and should not be needed to find it.
  CEntity *pen = m_pwo->EntityFromID(1);
  ASSERT_NE(vl::OfClass<CEntityStateDisplay>(pen), nullptr);
  // A level that names it keeps its name; the class's own is its editor name.
  EXPECT_EQ(pen->GetName(), "Unnamed");
  pen->SetDefaultProperties();
  EXPECT_EQ(pen->GetName(), "EntityStateDisplay");
}

TEST_F(LogicStateDisplay, HandsTheHudItsTargetAndAClearedTargetTurnsTheListingOffWithinARefresh) {
  Play(Listener("A") + Display("D", "A"));
  EXPECT_EQ(GetStateStackTarget(), m_pwo->EntityWithName("A"));
  // The field is written directly and the display gets no event. It notices when it next
  // refreshes, so the global may hold the old target for up to 0.1 s, and the ticks have to run
  // before the check.
  D()->m_penTarget = nullptr;
  m_pwo->RunTicks(ctRefresh);
  EXPECT_EQ(GetStateStackTarget(), nullptr);
  D()->m_penTarget = m_pwo->EntityWithName("A");
  m_pwo->RunTicks(ctRefresh);
  EXPECT_EQ(GetStateStackTarget(), m_pwo->EntityWithName("A"));
}

TEST_F(LogicStateDisplay, OfSeveralDisplaysTheOneThatRanLastDecides) {
  Play(Listener("A") + Listener("B") + Display("D", "A") + Display("E", "B"));
  // Both refresh in the same tick, the later one in the world last.
  EXPECT_EQ(GetStateStackTarget(), m_pwo->EntityWithName("B"));
  // D still targets A, but E runs after it in the same tick and writes its null over A. An empty
  // target therefore counts as a decision and does not give way to another display.
  D("E")->m_penTarget = nullptr;
  m_pwo->RunTicks(ctRefresh);
  EXPECT_EQ(GetStateStackTarget(), nullptr);
}

TEST_F(LogicStateDisplay, TheListedEntityStaysReadableUntilTheNextRefreshAfterItsTargetChanged) {
  Play(Listener("A") + Display("D", "A"));
  CEntity *penA = m_pwo->EntityWithName("A");
  ASSERT_EQ(GetStateStackTarget(), penA);
  // The designer's target goes, and with it the level's only hold on the listener, which leaves the
  // world at once (outside a tick), before the display refreshes.
  D()->m_penTarget = nullptr;
  penA->Destroy();
  ASSERT_FALSE(IsInWorld(penA->en_ulID));
  // The global must keep the entity alive by itself, because the display and the level have let go
  // of it. If it were a bare pointer, reading the name below would touch a freed entity.
  ASSERT_EQ(GetStateStackTarget(), penA);
  EXPECT_EQ(GetStateStackTarget()->GetName(), "A");
  m_pwo->RunTicks(ctRefresh);
  EXPECT_EQ(GetStateStackTarget(), nullptr);
}

TEST_F(LogicStateDisplay, ADisplayThatGoesLeavesTheHudWithoutATargetEvenWhileOthersStillHoldIt) {
  Play(Listener("A") + Display("D", "A") +
       Named("Classes\\Trigger.ecl", "  \"Target 01\" = @\"D\"\n", "Holder"));
  ASSERT_NE(GetStateStackTarget(), nullptr);
  // The trigger named Holder still refers to the display, so the object outlives its own removal.
  // The global is expected to be null at once, which means the clearing cannot wait for the object
  // to be freed.
  D()->Destroy();
  EXPECT_EQ(GetStateStackTarget(), nullptr);
  // Gives the removed but still referenced display time for another refresh, which must not put
  // its target back.
  m_pwo->RunTicks(ctRefresh);
  EXPECT_EQ(GetStateStackTarget(), nullptr);

  // At the end of a level as well.
  FreshWorld();
  Play(Listener("A") + Display("D", "A"));
  ASSERT_NE(GetStateStackTarget(), nullptr);
  FreshWorld();
  EXPECT_EQ(GetStateStackTarget(), nullptr);
}

TEST_F(LogicStateDisplay, SavesWhatItLoadsAndGoesOnRefreshing) {
  Play(Listener("A") + Listener("B") + Display("D", "A"));
  CTMemoryStream strm = Save();
  // The bytes are copied before the stream is handed to the load, to be compared with a second
  // save. That save is taken before any tick runs, since a tick could change the state.
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  EXPECT_EQ(GetStateStackTarget(), nullptr);
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  m_pwo->RunTicks(ctRefresh);
  EXPECT_EQ(GetStateStackTarget(), m_pwo->EntityWithName("A"));
  D()->m_penTarget = m_pwo->EntityWithName("B");
  m_pwo->RunTicks(ctRefresh);
  EXPECT_EQ(GetStateStackTarget(), m_pwo->EntityWithName("B"));
}

// ---- the test entity

class LogicTestEntity : public LogicTest {
protected:
  static std::string TestEntity(const std::string &strProperties = "") {
    return Named("Classes\\TestEntity.ecl", strProperties, "Test");
  }
  CTestEntity *T() { return vl::OfClass<CTestEntity>(m_pwo->EntityWithName("Test")); }
};

TEST_F(LogicTestEntity, EachTriggerPutsAnAlternatePlayerWherePlayerZeroStands) {
  Play(TestEntity());
  // Standing where she was put.
  Ava(FLOAT3D(3, 0, -4))->SetPhysicsFlags(0);
  const size_t iMark = ConsoleMark();
  SendTo("Test", ETrigger());
  SendTo("Test", ETrigger());
  const std::vector<std::string> astr = Lines("alt player", iMark);
  ASSERT_EQ(astr.size(), 2u);
  char strStarted[64];
  // The expected end of the line carries player 0's own position and the code of EVoid, so it
  // checks both where the new player was put and which event started it.
  std::snprintf(strStarted, sizeof(strStarted), " at (3, 0, -4) started with 0x%08x\n", (unsigned)EVoid::Code);
  for (const std::string &str : astr) EXPECT_NE(str.find(strStarted), std::string::npos) << str;
  // The lines have to differ somewhere, which shows that each trigger made a player of its own.
  EXPECT_NE(astr[0], astr[1]);
  // Other events are the engine's: nothing is made.
  SendTo("Test", EStart());
  EXPECT_EQ(Lines("alt player", iMark).size(), 2u);
}

TEST_F(LogicTestEntity, WithoutPlayerZeroNothingIsMade) {
  Play(TestEntity());
  // Ava takes slot 1 and slot 0 stays empty: another player in the game must not stand in for
  // player 0.
  Ava(FLOAT3D(3, 0, -4), 1);
  const size_t iMark = ConsoleMark();
  // Console lines alone would miss an entity that was made but never started, so the creations on
  // record are counted as well. Ava has already joined and is not part of the difference.
  const size_t ctCreated = _pRecorder->rec_aeCreated.size();
  SendTo("Test", ETrigger());
  EXPECT_TRUE(Lines("alt player", iMark).empty());
  EXPECT_EQ(_pRecorder->rec_aeCreated.size(), ctCreated);
}

TEST_F(LogicTestEntity, AClassThatCannotBeMadeIsToldOnTheConsole) {
  // Player 0 has to exist, or the trigger would stop before it tries to make anything and the
  // error would never come up.
  Ava();
  // The module's data behind a root whose alternate player names a class the library lacks.
  _pFileSystem->SetDataRoot(m_pathWrite.c_str());
  _pFileSystem->AddDataRoot(VL_DATA_DIR);
  std::filesystem::create_directories(m_pathWrite / "Classes");
  std::ofstream(m_pathWrite / "Classes" / "AltPlayer.ecl") << "library Vorlund\nclass CNoSuchAltPlayer\n";
  Play(TestEntity());
  const size_t iMark = ConsoleMark();
  SendTo("Test", ETrigger());
  EXPECT_TRUE(Lines("alt player", iMark).empty());
  const std::vector<std::string> astr = Lines("Classes\\AltPlayer.ecl", iMark);
  ASSERT_EQ(astr.size(), 1u) << ::testing::PrintToString(Lines("", iMark));
  EXPECT_NE(astr[0].find("CNoSuchAltPlayer"), std::string::npos) << astr[0];
  // The failure ends with the console line, and the test entity itself stays in the world.
  EXPECT_FALSE(T()->IsDeleted());
}

TEST_F(LogicTestEntity, DescribesItsTargetAndCountsItsTexts) {
  Play(Listener("A") + TestEntity("  \"Target\" = @\"A\"\n"));
  CTestEntity *pte = T();
  ASSERT_NE(pte, nullptr);
  ExpectRows(pte, 24024, {{"Name", 1, 'N', 0x7F0000FF}, {"Target", 2, 'T', 0x007F00FF}});
  const CDLLEntityClass &dec = CTestEntity::ClassRecord();
  EXPECT_STREQ(dec.dec_strName, "TestEntity");
  EXPECT_EQ(dec.dec_pdecBase, &CEntity_DLLClass);
  EXPECT_STREQ(dec.dec_strIconFileName, "Thumbnails\\Marker.tbn");
  EXPECT_EQ(pte->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pte->GetModelObject()->GetName(), "Models\\Editor\\Axis.mdl");
  EXPECT_TRUE(pte->IsTargetable());
  EXPECT_EQ(pte->GetTarget(), m_pwo->EntityWithName("A"));
  EXPECT_EQ(pte->GetDescription(), "->A");
  const SLONG slUsed = pte->GetUsedMemory();
  // The new name has 13 characters and "Test" has 4, so the reported memory must grow by 9. From
  // here on T() would no longer find the entity by name, so the case keeps using pte.
  pte->m_strName = "A longer name";
  EXPECT_EQ(pte->GetUsedMemory(), slUsed + (SLONG)(pte->m_strName.Length() - CTString("Test").Length()));
  pte->m_penTarget = nullptr;
  EXPECT_EQ(pte->GetDescription(), "-><none>");
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
}

}  // namespace
