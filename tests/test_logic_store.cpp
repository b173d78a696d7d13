// The store: a level's named, typed slots, read and written by name by conditions and property
// changers, and kept in saved games.
#include "ScriptHarness.h"
#include <Vorlund/Logic/Store.h>

namespace {

// Adds nothing to ScriptTest; it only gives these tests a suite name of their own.
class LogicStore : public ScriptTest {};

TEST_F(LogicStore, AFreshStoreHoldsItsDefaultsInSlotsNumberedByName) {
  CEntity *pen = Create("Classes\\Store.ecl");
  pen->Initialize();
  EXPECT_EQ(pen->GetName(), "store");
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "ModelsMP\\Editor\\Store.mdl");
  // Samples the first and last slot of each kind, which pins the whole run between them: "Index 1"
  // to "Index 5" take 2 to 6, "Float 1" to "Float 5" take 30 to 34. The bools end at 124 and the
  // colours follow at 125 without a gap.
  const struct {
    const char *strName;
    ULONG n;
    CEntityProperty::PropertyType ept;
  } aSlots[] = {
      {"Name", 1, CEntityProperty::EPT_STRING},      {"Index 1", 2, CEntityProperty::EPT_INDEX},
      {"Index 5", 6, CEntityProperty::EPT_INDEX},    {"Float 1", 30, CEntityProperty::EPT_FLOAT},
      {"Float 5", 34, CEntityProperty::EPT_FLOAT},   {"String 1", 60, CEntityProperty::EPT_STRING},
      {"String 5", 64, CEntityProperty::EPT_STRING}, {"Target 1", 90, CEntityProperty::EPT_ENTITYPTR},
      {"Target 5", 94, CEntityProperty::EPT_ENTITYPTR}, {"Bool 1", 120, CEntityProperty::EPT_BOOL},
      {"Bool 5", 124, CEntityProperty::EPT_BOOL},    {"Color 1", 125, CEntityProperty::EPT_COLOR},
      {"Color 2", 126, CEntityProperty::EPT_COLOR},
  };
  for (const auto &s : aSlots) {
    SCOPED_TRACE(s.strName);
    const CEntityProperty *pep = pen->PropertyForName(s.strName);
    // Has to stop the test here, because the lines below read through the pointer.
    ASSERT_NE(pep, nullptr);
    // The slot number fills the low eight bits under the shifted 21845, so it must stay below 256.
    // "Index 1" gives 21845 * 256 + 2 = 5592322.
    EXPECT_EQ(pep->ep_ulID, (21845u << 8) + s.n);
    EXPECT_EQ(pep->ep_eptType, s.ept);
    EXPECT_EQ(pep->ep_ulColor, 0x7F0000FFu);
  }
  CStore *penStore = dynamic_cast<CStore *>(pen);
  // The arrays count from 0 while the names count from 1, so element 0 is "Index 1". The colours
  // have only two slots and are checked after the loop.
  for (INDEX i = 0; i < CStore::ctSlots; i++) {
    EXPECT_EQ(penStore->m_aiIndex[i], 0);
    EXPECT_EQ(penStore->m_afFloat[i], 0.0f);
    EXPECT_EQ(penStore->m_astrString[i], "");
    EXPECT_EQ(penStore->m_apenTarget[i].get(), nullptr);
    EXPECT_FALSE(penStore->m_abBool[i]);
  }
  EXPECT_EQ(penStore->m_acolColor[0], 0xFFFFFFFFu);
  EXPECT_EQ(penStore->m_acolColor[1], 0xFFFFFFFFu);
}

TEST_F(LogicStore, HasNoSlotBeyondItsTable) {
  CEntity *pen = Create("Classes\\Store.ecl");
  // Tries one past either end of a run, plus a lower-case spelling, since the lookup distinguishes
  // case.
  for (const char *strName : {"Index 6", "Index 0", "Float 6", "Color 3", "Target 6", "Bool 0", "index 1"}) {
    SCOPED_TRACE(strName);
    EXPECT_EQ(pen->PropertyForName(strName), nullptr);
  }
}

// A changer writes a store and a condition reads it back: the pair a level scripts with.
TEST_F(LogicStore, IsWrittenByAChangerAndReadByACondition) {
  Play(Entity("Store", "S", "  \"Index 4\" = 2\n") + Listener("If") + Listener("Else") +
       Entity("PropertyChanger", "P",
              "  \"Target\" = @\"S\"\n  \"Target Property to Change\" = \"Index 3\"\n  \"Operation\" = \"+\"\n"
              "  \"Integer Value\" = 1\n") +
       Entity("Condition", "C",
              "  \"If Condition Target 1\" = @\"S\"\n  \"If Condition Property 1\" = \"Index 3\"\n"
              "  \"If Condition Target 2\" = @\"S\"\n  \"If Condition Property 2\" = \"Index 4\"\n"
              "  \"Operation\" = \">=\"\n  \"If Target\" = @\"If\"\n  \"Else Target\" = @\"Else\"\n"));
  // P must fire before C. "Index 3" then reads 1, 2 and 3 against the 2 in "Index 4": the first
  // round goes to "Else" and the next two to "If". The other order would compare 0, 1 and 2 and
  // swap the counts.
  for (INDEX i = 0; i < 3; i++) {
    Trigger("P");
    Trigger("C");
  }
  EXPECT_EQ(Triggers("Else"), 1u);
  EXPECT_EQ(Triggers("If"), 2u);
}

TEST_F(LogicStore, SavesAndLoadsItsSlots) {
  // Sets one slot of each kind, at differing positions and away from its default, so that a lost
  // or shifted slot shows. 1.25 is exact in binary, which lets the check below use plain equality.
  Play(Listener("A") + Entity("Store", "S",
                              "  \"Index 2\" = -4\n  \"Float 3\" = 1.25\n  \"String 5\" = \"kept\"\n  \"Target 1\" = @\"A\"\n"
                              "  \"Bool 4\" = true\n  \"Color 2\" = 0x01020304\n"));
  ExpectSaveLoadSave();
  CStore *pen = dynamic_cast<CStore *>(Named("S"));
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->m_aiIndex[1], -4);
  EXPECT_EQ(pen->m_afFloat[2], 1.25f);
  EXPECT_EQ(pen->m_astrString[4], "kept");
  EXPECT_EQ(pen->m_apenTarget[0].get(), Named("A"));
  EXPECT_TRUE(pen->m_abBool[3]);
  EXPECT_EQ(pen->m_acolColor[1], 0x01020304u);
}

}  // namespace
