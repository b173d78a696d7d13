// The door controller, placed by level text among listeners that print what they get, passed by Ava and
// by other entities; what it sends is read from the console.
#include "PlayerHarness.h"
#include <Vorlund/Items/ItemEvents.h>
#include <Vorlund/Logic/DoorController.h>
#include <string>
#include <vector>

namespace {

// Main's 0.1 s, and a tick more.
constexpr INDEX ctLevelStart = 3;

class LogicDoor : public PlayerTest {
protected:
  static std::string Listener(const char *strName) {
    return std::string("entity \"Classes\\EventListener.ecl\"\n  \"Name\" = \"") + strName + "\"\nend\n";
  }
  // A door named "D" opening A and B, locked target L, with property lines as a level writes them.
  // Further doors of a level share the first door's listeners.
  static std::string Door(const std::string &strProperties, const char *strName = "D") {
    const std::string strListeners = std::string(strName) == "D" ? Listener("A") + Listener("B") + Listener("L") : "";
    return strListeners + "entity \"Classes\\DoorController.ecl\"\n  \"Name\" = \"" +
           strName + "\"\n" + Unless(strProperties, "Target1", "@\"A\"") +
           Unless(strProperties, "Target2", "@\"B\"") + Unless(strProperties, "Locked target", "@\"L\"") + strProperties + "end\n";
  }
  // The line setting the property, unless the case's own lines set it.
  static std::string Unless(const std::string &strProperties, const char *strProperty, const char *strValue) {
    const std::string strName = std::string("\"") + strProperty + "\"";
    return strProperties.find(strName) == std::string::npos ? "  " + strName + " = " + strValue + "\n" : "";
  }
  // The level as the world of that file, started: its doors past their first 0.1 s.
  void Play(const std::string &strBody, const char *strWorld = "Levels\\Test.wld") {
    const std::string strText = "vorlund-level 1\n" + strBody;
    m_pwo->SetFileName(CTFileName(strWorld));
    ParseLevel_t(*m_pwo, strText.c_str(), strWorld);
    m_pwo->RunTicks(ctLevelStart);
  }
  void FreshWorld() {
    _pRecorder->Clear();
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    NewWorld();
  }
  CDoorController *D(const char *strName = "D") { return dynamic_cast<CDoorController *>(m_pwo->EntityWithName(strName)); }
  CPlayer *Ava() { return Join(FLOAT3D(0, 0, 0), 0, TRUE, "Ava", "Classes\\TestMessagePlayer.ecl"); }
  // Another living thing, not a player.
  CEntity *Beast() {
    CEntity *pen = Create("Classes\\EventListener.ecl");
    pen->SetFlags(pen->GetFlags() | ENF_ALIVE);
    return pen;
  }
  void Pass(CEntity *pen, const char *strDoor = "D") {
    EPass ePass;
    ePass.penOther = pen;
    D(strDoor)->SendEvent(ePass);
    m_pwo->RunTicks(1);
  }
  void Send(const CEntityEvent &ee, const char *strDoor = "D") {
    D(strDoor)->SendEvent(ee);
    m_pwo->RunTicks(1);
  }
  static ETrigger By(CEntity *pen) {
    ETrigger e;
    e.penCaused = pen;
    return e;
  }
  static std::string By(const char *strListener, const CEntity *pen) {
    return std::string("listener ") + strListener + ": trigger by " +
           std::to_string(pen != nullptr ? (int)pen->en_ulID : -1) + "\n";
  }
  // Both parts opened, each told the causer.
  static std::vector<std::string> Opened(const CEntity *pen) { return {By("A", pen), By("B", pen)}; }
};

// ---- setting up

TEST_F(LogicDoor, IsABoxEveryBodyPassesStretchedByWidthHeightAndWidth) {
  Play(Door("  \"Width\" = 4\n  \"Height\" = 5\n"));
  CDoorController *pen = D();
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_TOUCHMODEL);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\DoorController.mdl");
  EXPECT_EQ(pen->GetModelObject()->mo_toTexture.GetName(), "Models\\Editor\\DoorController.tex");
  EXPECT_VEC_NEAR(pen->GetModelObject()->mo_Stretch, FLOAT3D(4, 5, 4), 1e-5f);
  EXPECT_EQ(pen->GetTarget(), m_pwo->EntityWithName("A"));
  EXPECT_TRUE(pen->IsTargetable());
  pen->MirrorAndStretch(2.0f, TRUE);
  EXPECT_FLOAT_EQ(pen->m_fWidth, 8.0f);
  EXPECT_FLOAT_EQ(pen->m_fHeight, 10.0f);
}

TEST_F(LogicDoor, DescriptionNamesTheSecondPartOnlyBesideTheFirst) {
  const struct {
    const char *strTargets;
    const char *strDescription;
  } aCases[] = {
      {"  \"Target1\" = @\"A\"\n  \"Target2\" = @\"B\"\n", "->A,B"},
      {"  \"Target1\" = @\"A\"\n", "->A"},
      {"  \"Target2\" = @\"B\"\n", "-><none>"},
      {"", "-><none>"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strDescription);
    FreshWorld();
    Play(Listener("A") + Listener("B") + "entity \"Classes\\DoorController.ecl\"\n  \"Name\" = \"D\"\n" +
         c.strTargets + "end\n");
    EXPECT_STREQ(D()->GetDescription().c_str(), c.strDescription);
  }
}

TEST_F(LogicDoor, OldWorldsNameTheFirstNineteenKeysByTheirOldNumbers) {
  const struct {
    const char *strWorld;
    KeyItemType kitGiven, kitTested;
  } aCases[] = {
      {"12_Karnak", KIT_CROSSGOLD, KIT_AMONGOLD},
      {"01_Memkaret", KIT_BOOKOFWISDOM, KIT_ANKHWOOD},
      {"Return To Moon Mountains 1", KIT_ANKHGOLD, KIT_SPHINX2},
      {"new", KIT_ANKHGOLD, KIT_SPHINX2},
      {"12_Karnak", KIT_AMONGOLD, KIT_AMONGOLD},
      {"12_Karnak", KIT_RAKEY, KIT_RAKEY},
      {"Test", KIT_CROSSGOLD, KIT_CROSSGOLD},
      {"12_karnak", KIT_CROSSGOLD, KIT_CROSSGOLD},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strWorld);
    EXPECT_EQ(CDoorController::LegacyKey(c.strWorld, c.kitGiven), c.kitTested);
  }
}

// ---- Auto

TEST_F(LogicDoor, AutoDoorOpensForEachQualifyingPasser) {
  const struct {
    const char *strCase;
    const char *strProperties;
    int iPasser;  // 0 Ava, 1 a living non-player, 2 Ava without the alive flag, 3 none
    bool bOpens;
  } aCases[] = {
      {"player", "", 0, true},
      {"non-player, players only", "", 1, false},
      {"non-player, anyone", "  \"Players Only\" = false\n", 1, true},
      {"dead player", "  \"Players Only\" = false\n", 2, false},
      {"nobody", "  \"Players Only\" = false\n", 3, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    Play(Door(c.strProperties));
    CEntity *pen = nullptr;
    if (c.iPasser == 0 || c.iPasser == 2) pen = Ava();
    if (c.iPasser == 1) pen = Beast();
    if (c.iPasser == 2) pen->SetFlags(pen->GetFlags() & ~ENF_ALIVE);
    Pass(pen);
    Pass(pen);
    std::vector<std::string> astrOpened;
    if (c.bOpens) {
      for (INDEX i = 0; i < 2; i++) {
        for (const std::string &str : Opened(pen)) astrOpened.push_back(str);
      }
    }
    EXPECT_EQ(Lines("listener "), astrOpened);
  }
}

TEST_F(LogicDoor, AutoDoorIsSwitchedOffAndOnAndIgnoresRepeatedSwitches) {
  Play(Door("  \"Active\" = false\n"));
  CPlayer *ppl = Ava();
  Pass(ppl);
  Send(EDeactivate());
  Pass(ppl);
  EXPECT_TRUE(Lines("listener ").empty());
  Send(EActivate());
  Send(EActivate());
  EXPECT_TRUE(D()->m_bActive);
  Pass(ppl);
  EXPECT_EQ(Lines("listener "), Opened(ppl));
  Send(EDeactivate());
  EXPECT_FALSE(D()->m_bActive);
  const size_t iMark = ConsoleMark();
  Pass(ppl);
  EXPECT_TRUE(Lines("listener ", iMark).empty());
}

TEST_F(LogicDoor, PassesInTheLevelsFirstTenthOfASecondAreLost) {
  const std::string strText = "vorlund-level 1\n" + Door("");
  ParseLevel_t(*m_pwo, strText.c_str(), "Levels\\Test.wld");
  Pass(Ava());
  EXPECT_TRUE(Lines("listener ").empty());
}

// ---- Triggered and Triggered Auto

TEST_F(LogicDoor, TriggeredDoorOpensOnceWithItsCauserAndIgnoresLaterTriggers) {
  Play(Door("  \"Type\" = \"Triggered\"\n  \"Locked message\" = \"Shut\"\n"));
  CPlayer *ppl = Ava();
  CEntity *penCauser = m_pwo->EntityWithName("L");
  Pass(ppl);
  EXPECT_EQ(Lines("player: center"), std::vector<std::string>{"player: center 'Shut' 3.0 1\n"});
  EXPECT_EQ(Lines("listener "), std::vector<std::string>{By("L", ppl)});
  const size_t iMark = ConsoleMark();
  Send(By(penCauser));
  Send(By(ppl));
  Pass(ppl);
  EXPECT_EQ(Lines("listener ", iMark), Opened(penCauser));
  EXPECT_TRUE(Lines("player: center", iMark).empty());
}

TEST_F(LogicDoor, ShutDoorTellsOnlyWhatItHas) {
  const struct {
    const char *strCase;
    const char *strProperties;
    size_t ctMessages, ctLocked;
  } aCases[] = {
      {"message and target", "  \"Locked message\" = \"Shut\"\n", 1, 1},
      {"target only", "", 0, 1},
      {"nothing", "  \"Locked target\" = none\n", 0, 0},
      {"message only", "  \"Locked message\" = \"Shut\"\n  \"Locked target\" = none\n", 1, 0},
  };
  for (const char *strType : {"Triggered", "Triggered Auto"}) {
    for (const auto &c : aCases) {
      SCOPED_TRACE(std::string(strType) + ": " + c.strCase);
      FreshWorld();
      Play(Door(std::string("  \"Type\" = \"") + strType + "\"\n" + c.strProperties));
      CPlayer *ppl = Ava();
      Pass(ppl);
      // A passer that would not open the door is not told.
      Pass(Beast());
      EXPECT_EQ(Lines("player: center").size(), c.ctMessages);
      EXPECT_EQ(Lines("listener L").size(), c.ctLocked);
      EXPECT_EQ(Lines("listener ").size(), c.ctLocked);
    }
  }
}

TEST_F(LogicDoor, TriggeredAutoDoorsTriggerOpensNothingButTheNextPasserDoes) {
  Play(Door("  \"Type\" = \"Triggered Auto\"\n"));
  CPlayer *ppl = Ava();
  Send(By(m_pwo->EntityWithName("L")));
  EXPECT_TRUE(Lines("listener ").empty());
  Pass(ppl);
  Pass(ppl);
  EXPECT_EQ(Lines("listener ").size(), 4u);
  EXPECT_EQ(Lines("listener A"), (std::vector<std::string>{By("A", ppl), By("A", ppl)}));
  // Now an Auto door, it obeys a deactivation.
  Send(EDeactivate());
  const size_t iMark = ConsoleMark();
  Pass(ppl);
  EXPECT_TRUE(Lines("listener ", iMark).empty());
}

// ---- Locked

TEST_F(LogicDoor, LockedDoorTestsTheKeyItsWorldNames) {
  const struct {
    const char *strWorld;
    INDEX iKey;
    KeyItemType kitHeld;
    bool bOpens;
  } aCases[] = {
      {"Levels\\Test.wld", 3, KIT_CROSSGOLD, true},
      {"Levels\\Test.wld", 3, KIT_AMONGOLD, false},
      {"Levels\\12_Karnak.wld", 3, KIT_AMONGOLD, true},
      {"Levels\\12_Karnak.wld", 3, KIT_CROSSGOLD, false},
      {"Levels\\12_Karnak.wld", 25, KIT_RAKEY, true},
      {"Levels\\Test.wld", 25, KIT_RAKEY, true},
      // The last three kinds have bits of their own, apart from the first three.
      {"Levels\\Test.wld", 32, KIT_BOOKOFWISDOM, false},
      {"Levels\\Test.wld", 34, KIT_SPHINX2, true},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strWorld) + " key " + std::to_string(c.iKey));
    FreshWorld();
    CPlayer *ppl = Ava();
    ppl->SetKeys(KeyBit(c.kitHeld));
    Play(Door("  \"Type\" = \"Locked\"\n  \"Locked message\" = \"Shut\"\n  \"Key\" = " + std::to_string(c.iKey) + "\n"),
         c.strWorld);
    Pass(ppl);
    // The key is given up when it opens; a shut door keeps what the player holds and shows no message.
    EXPECT_EQ(ppl->GetKeys(), c.bOpens ? 0u : KeyBit(c.kitHeld));
    EXPECT_EQ(Lines("listener ").size(), c.bOpens ? 2u : 1u);
    EXPECT_EQ(Lines("listener L").size(), c.bOpens ? 0u : 1u);
    EXPECT_TRUE(Lines("player: center").empty());
  }
}

TEST_F(LogicDoor, DummyKeysNeverOpenALockedDoor) {
  for (KeyItemType kit : {KIT_JAGUARGOLDDUMMY, KIT_HAWKWINGS01DUMMY, KIT_HAWKWINGS02DUMMY, KIT_TABLESDUMMY}) {
    SCOPED_TRACE((int)kit);
    FreshWorld();
    CPlayer *ppl = Ava();
    EKey eKey;
    eKey.eKeyType = kit;
    ppl->ReceiveItem(eKey);
    Play(Door("  \"Type\" = \"Locked\"\n  \"Key\" = " + std::to_string((int)kit) + "\n"));
    Pass(ppl);
    EXPECT_EQ(Lines("listener "), std::vector<std::string>{By("L", ppl)});
  }
}

TEST_F(LogicDoor, OpenedLockedDoorTakesTheKeyAndTurnsAutomatic) {
  Play(Door("  \"Type\" = \"Locked\"\n  \"Key\" = \"Crystal Skull\"\n") +
       Door("  \"Type\" = \"Locked\"\n  \"Key\" = \"Crystal Skull\"\n  \"Target1\" = @\"B\"\n", "E"));
  CPlayer *ppl = Ava();
  EKey eKey;
  eKey.eKeyType = KIT_CRYSTALSKULL;
  ASSERT_TRUE(ppl->ReceiveItem(eKey));
  // Others do nothing at a locked door, and nobody has opened it yet: the parts are told of no causer.
  Pass(Beast());
  EXPECT_TRUE(Lines("listener ").empty());
  Pass(ppl);
  EXPECT_EQ(Lines("listener "), Opened(nullptr));
  EXPECT_EQ(ppl->GetKeys(), 0u);
  // The second door with the same key stays shut for her.
  size_t iMark = ConsoleMark();
  Pass(ppl, "E");
  EXPECT_EQ(Lines("listener ", iMark), std::vector<std::string>{By("L", ppl)});
  // The first is an Auto door now: it opens for her without a key.
  iMark = ConsoleMark();
  Pass(ppl);
  EXPECT_EQ(Lines("listener ", iMark), Opened(ppl));
}

// A door in each of its states saves as it loads and goes on where it stood.
TEST_F(LogicDoor, SavesWhatItLoadsAndGoesOnInItsState) {
  Play(Door("  \"Type\" = \"Triggered Auto\"\n") + Door("  \"Type\" = \"Triggered\"\n", "E") +
       Door("  \"Type\" = \"Locked\"\n  \"Key\" = 7\n", "F"));
  Send(ETrigger());
  Send(ETrigger(), "E");
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  FreshWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  CPlayer *ppl = Ava();
  Pass(ppl);
  EXPECT_EQ(Lines("listener "), Opened(ppl));
  // The spent door stays spent, the locked one shut.
  size_t iMark = ConsoleMark();
  Send(ETrigger(), "E");
  Pass(ppl, "F");
  EXPECT_EQ(Lines("listener ", iMark), std::vector<std::string>{By("L", ppl)});
}

}  // namespace
