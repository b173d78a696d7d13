// The voice and message holders: what they hand to the player who caused a trigger (or to the nearest),
// how the voice holder runs out, and how both are switched off and on.
#include "LogicHarness.h"
#include <Vorlund/Logic/MessageHolder.h>
#include <Vorlund/Logic/VoiceHolder.h>
#include <string>
#include <vector>

namespace {

// Drives the two holders through a world built from level text and judges them by the console
// lines the test player prints and by the holders' own fields. PlayVoice and PlayMessage place a
// holder under the name V or M, and the tests then send events to that name, so a holder has to be
// placed before it is triggered. Console lines pile up during a test: a test with several phases
// either expects the running total or takes a mark and reads from there.
constexpr char strVoice[] = "Sounds\\Voices\\Welcome.wav";
constexpr char strMessage[] = "Texts\\Messages\\Welcome.txt";

class HolderRelayTest : public LogicTest {
protected:
  // The properties follow the Message line as raw level text, so each must be a whole line with
  // its newline. An empty string leaves the rest at their defaults.
  void PlayVoice(const std::string &strProperties) {
    Play(Named("Classes\\VoiceHolder.ecl", std::string("  \"Message\" = \"") + strVoice + "\"\n" + strProperties, "V"));
  }
  void PlayMessage(const std::string &strProperties) {
    Play(Named("Classes\\MessageHolder.ecl", std::string("  \"Message\" = \"") + strMessage + "\"\n" + strProperties, "M"));
  }
  std::vector<std::string> Voices(size_t iFrom = 0) const { return Lines("player: voice message", iFrom); }
  std::vector<std::string> Messages(size_t iFrom = 0) const { return Lines("player: computer message", iFrom); }
  // The closing newline belongs to the expected text, because the collected lines are compared
  // whole.
  static std::string VoiceLine() { return std::string("player: voice message '") + strVoice + "'\n"; }
  // Triggers by Ava, one a tick.
  void TriggerTimes(const char *strName, CEntity *penCaused, INDEX ct) {
    // Nothing here checks that the holder is still in the world, so callers stay under its limit:
    // at a limit of 2, one counted trigger leaves 1.
    for (INDEX i = 0; i < ct; i++) SendTo(strName, By(penCaused));
  }
};

// ---- tables

TEST_F(HolderRelayTest, RowsKeysAndDefaults) {
  CEntity *penVoice = Create("Classes\\VoiceHolder.ecl");
  // The numbers are written out because they have gaps: the voice holder goes from 2 to 5, the
  // message holder from 2 to 4.
  ExpectRows(penVoice, CVoiceHolder::ClassID, {{"Name", 1, 'N', 0x7F0000FFu}, {"Message", 2, 'M', 0x7F0000FFu},
                                               {"Active", 5, 'A', 0x7F0000FFu}, {"Max trigs", 6, 'X', 0x7F0000FFu}});
  auto *pvh = static_cast<CVoiceHolder *>(penVoice);
  // Read from a holder made straight from its class, with no level text that could have set these.
  EXPECT_EQ(pvh->m_strName, "VoiceHolder");
  EXPECT_TRUE(pvh->m_bActive);
  EXPECT_EQ(pvh->m_ctMaxTrigs, 1);
  CEntity *penMessage = Create("Classes\\MessageHolder.ecl");
  ExpectRows(penMessage, CMessageHolder::ClassID, {{"Name", 1, 'N', 0x7F0000FFu}, {"Message", 2, 'M', 0x7F0000FFu},
                                                   {"Distance", 4, 'D', 0x7F0000FFu}, {"Active", 5, 'A', 0x7F0000FFu},
                                                   {"Next", 6, 'X', 0x7F0000FFu}});
  EXPECT_EQ(static_cast<CMessageHolder *>(penMessage)->m_strName, "MessageHolder");
}

TEST_F(HolderRelayTest, BothAreEditorModelsDescribedByTheirFilesBareName) {
  Play(Named("Classes\\VoiceHolder.ecl", std::string("  \"Message\" = \"") + strVoice + "\"\n", "V") +
       Named("Classes\\MessageHolder.ecl", std::string("  \"Message\" = \"") + strMessage + "\"\n", "M"));
  for (const char *strName : {"V", "M"}) {
    SCOPED_TRACE(strName);
    CEntity *pen = m_pwo->EntityWithName(strName);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
    EXPECT_EQ(pen->GetCollisionFlags(), (ULONG)ECF_IMMATERIAL);
    EXPECT_TRUE(pen->IsTargetable());
    // Folders and extension are dropped: both "Sounds\\Voices\\Welcome.wav" and
    // "Texts\\Messages\\Welcome.txt" give "Welcome", so one expectation serves both holders.
    EXPECT_EQ(pen->GetDescription(), "Welcome");
  }
  EXPECT_EQ(m_pwo->EntityWithName("V")->GetModelObject()->mo_fnmModel, "Models\\Editor\\VoiceHolder.mdl");
  EXPECT_EQ(m_pwo->EntityWithName("M")->GetModelObject()->mo_fnmModel, "Models\\Editor\\MessageHolder.mdl");
}

// ---- the voice holder

TEST_F(HolderRelayTest, VoiceHolderSpeaksAsOftenAsMaxTrigsAndIsGoneAfterTheLast) {
  const struct {
    const char *strCase;
    INDEX ctMaxTrigs;
    size_t ctVoices;  // of five triggers
    bool bGone;
  } aCases[] = {
      {"once by default", 1, 1, true},
      {"three times", 3, 3, true},
      {"no limit at 0", 0, 5, false},
      {"no limit below 0", -1, 5, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Voices() below reads from the start, so the lines of one case must not carry over into the
    // next.
    FreshWorld();
    CPlayer *ppl = Ava();
    PlayVoice("  \"Max trigs\" = " + std::to_string(c.ctMaxTrigs) + "\n");
    // Taken while the holder exists, since its name finds nothing once the last trigger has
    // removed it.
    const ULONG ulHolder = m_pwo->EntityWithName("V")->en_ulID;
    for (INDEX i = 0; i < 5; i++) {
      // With a limit of 3, triggers 0 to 2 are spoken and the third removes the holder, so 3 and 4
      // are skipped. With no limit all five go out.
      if (IsInWorld(ulHolder)) SendTo("V", By(ppl));
    }
    EXPECT_EQ(Voices(), std::vector<std::string>(c.ctVoices, VoiceLine()));
    EXPECT_EQ(!IsInWorld(ulHolder), c.bGone);
  }
}

TEST_F(HolderRelayTest, DeactivatedVoiceHolderIgnoresTriggersWithoutCountingThem) {
  CPlayer *ppl = Ava();
  PlayVoice("  \"Max trigs\" = 2\n");
  SendTo("V", EDeactivate());
  // Three triggers against a limit of 2: if they counted while it is off, the holder would be used
  // up before it is switched on again.
  TriggerTimes("V", ppl, 3);
  EXPECT_TRUE(Voices().empty());
  EXPECT_EQ(static_cast<CVoiceHolder *>(m_pwo->EntityWithName("V"))->m_ctMaxTrigs, 2);
  SendTo("V", EActivate());
  TriggerTimes("V", ppl, 1);
  EXPECT_EQ(Voices().size(), 1u);
  EXPECT_EQ(static_cast<CVoiceHolder *>(m_pwo->EntityWithName("V"))->m_ctMaxTrigs, 1);
}

TEST_F(HolderRelayTest, TriggerWithoutACauserGoesToThePlayerNearestTheHolder) {
  Ava(FLOAT3D(30, 0, 0), 0);
  // Bea joins second and stands at 2 against Ava's 30, so a holder that simply took the first
  // player would fail.
  CPlayer *pplNear = Join(FLOAT3D(2, 0, 0), 1, TRUE, "Bea", "Classes\\TestMessagePlayer.ecl");
  PlayVoice("  \"Max trigs\" = 0\n");
  SendTo("V", By(nullptr));
  // The console line does not say which player printed it, so the recorded events show that Bea
  // was the receiver; the single line below then rules out Ava.
  const std::vector<CRecordedEvent> aev = EventsTo(pplNear, EVoiceMessage::Code);
  EXPECT_EQ(aev.size(), 1u);
  EXPECT_EQ(Voices().size(), 1u);
}

TEST_F(HolderRelayTest, WithNoPlayerNothingIsSentAndTheTriggerStillCounts) {
  PlayVoice("  \"Max trigs\" = 2\n");
  // The pointer is used again after the trigger, which works only because a limit of 2 leaves the
  // holder in the world with 1 to go.
  CEntity *pen = m_pwo->EntityWithName("V");
  SendTo("V", By(nullptr));
  EXPECT_TRUE(Voices().empty());
  EXPECT_EQ(static_cast<CVoiceHolder *>(pen)->m_ctMaxTrigs, 1);
}

// ---- the message holder

TEST_F(HolderRelayTest, MessageHolderSendsTheSameMessageOnEveryTriggerWhileActive) {
  CPlayer *ppl = Ava();
  PlayMessage("");
  TriggerTimes("M", ppl, 3);
  EXPECT_EQ(Messages(), std::vector<std::string>(3, std::string("player: computer message '") + strMessage + "'\n"));
  SendTo("M", EDeactivate());
  // Taken after the first three messages. The same mark serves both phases below, so the final
  // count of 1 also shows that the two ignored triggers are not delivered late.
  const size_t iMark = ConsoleMark();
  TriggerTimes("M", ppl, 2);
  EXPECT_TRUE(Messages(iMark).empty());
  SendTo("M", EActivate());
  TriggerTimes("M", ppl, 1);
  EXPECT_EQ(Messages(iMark).size(), 1u);
  EXPECT_TRUE(IsInWorld(m_pwo->EntityWithName("M")->en_ulID));
}

// ---- saving

TEST_F(HolderRelayTest, HoldersSaveWhatTheyLoad) {
  Play(Named("Classes\\VoiceHolder.ecl", "  \"Max trigs\" = 3\n", "V") + Named("Classes\\MessageHolder.ecl", "", "M"));
  // No player has joined, but the trigger still counts, taking the limit from 3 to 2. With the
  // message holder switched off as well, both differ from their level text, so a load that
  // restored only that would be noticed.
  SendTo("V", By(nullptr));
  SendTo("M", EDeactivate());
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  m_pwo->Load_t(strm);
  // Saving the loaded world again must give the same bytes, which covers more than the two fields
  // checked below.
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  EXPECT_EQ(static_cast<CVoiceHolder *>(m_pwo->EntityWithName("V"))->m_ctMaxTrigs, 2);
  EXPECT_FALSE(static_cast<CMessageHolder *>(m_pwo->EntityWithName("M"))->m_bActive);
}

}  // namespace
