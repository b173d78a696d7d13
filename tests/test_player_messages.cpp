// The computer-message inbox (duplicates, read and announce flags, the analysis time, the arrival
// sound), voice messages and the inbox-filling cheat.
#include "PlayerHarness.h"
#include <fstream>
#include <string>

namespace {

// Each test gets one joined player and the background-update variable switched off. Receiving an
// unread message raises that variable, and it is global, so TearDown clears it again before the
// base class takes the game down.
class PlayerMessagesTest : public PlayerTest {
protected:
  CPlayer *m_ppl = nullptr;

  void SetUp() override {
    PlayerTest::SetUp();
    cmp_bUpdateInBackground = FALSE;
    m_ppl = Join();
  }
  void TearDown() override {
    cmp_bUpdateInBackground = FALSE;
    PlayerTest::TearDown();
  }
  // The text written is arbitrary: the inbox checks look at file names, types and read flags, not
  // at what a message says.
  void Put(const char *strName) {
    CTFileStream strm;
    strm.Create_t(CTFileName(strName));
    strm.PutString_t("text\n");
  }
  // Sounds the player started since a mark.
  std::vector<CRecordedSound> StartsOn(size_t iFrom) const {
    std::vector<CRecordedSound> as;
    const auto &asAll = _pRecorder->rec_asSounds;
    for (size_t i = iFrom; i < asAll.size(); i++) {
      // Stops are recorded in the same list as starts, and other entities may have entries there
      // too, so both are filtered out. The owner is matched by entity ID.
      if (!asAll[i].bStop && asAll[i].slOwner == (SLONG)m_ppl->en_ulID) as.push_back(asAll[i]);
    }
    return as;
  }
  // Names come back in stored order, so comparing the result with a list checks the order and the
  // absence of duplicates together.
  std::vector<std::string> Inbox() const {
    std::vector<std::string> astr;
    for (const CCompMessageID &cmi : m_ppl->m_cmiMessages) astr.push_back(cmi.cmi_fnmFileName.c_str());
    return astr;
  }
};

TEST_F(PlayerMessagesTest, FlagsDecideReadUnreadAndAnnouncement) {
  struct FlagCase {
    ULONG ulFlags;
    BOOL bRead;
    BOOL bAnnounced;
  };
  // Bit 0 marks the message as read and bit 1 asks for an announcement, but read wins: with 3 both
  // bits are set and the message arrives read and silent.
  const FlagCase afc[] = {{0, FALSE, FALSE}, {1, TRUE, FALSE}, {2, FALSE, TRUE}, {3, TRUE, FALSE}};
  // With the clock past zero, the later check for CurrentTick() + 2 can tell a time counted from
  // now from a plain 2.
  Ticks(7);
  INDEX ctUnread = 0;
  for (const FlagCase &fc : afc) {
    SCOPED_TRACE(fc.ulFlags);
    // The inbox keeps growing through the loop, but this variable and the analysis time are reset
    // so that a value left by the previous case cannot satisfy the next one.
    cmp_bUpdateInBackground = FALSE;
    m_ppl->m_tmAnalysisDone = 0;
    const size_t iSounds = SoundMark();
    // Each case needs a name of its own, because a file already in the inbox is ignored.
    const CTFileName fnm(CTString::Format("Data\\Messages\\Weapons\\Flags%d.txt", (int)fc.ulFlags));
    m_ppl->ReceiveComputerMessage(fnm, fc.ulFlags);

    ASSERT_FALSE(m_ppl->m_cmiMessages.empty());
    const CCompMessageID &cmi = m_ppl->m_cmiMessages.back();
    EXPECT_EQ(cmi.cmi_fnmFileName, fnm);
    // The type follows from the folder in the path; Weapons gives 2.
    EXPECT_EQ(cmi.cmi_cmtType, 2);
    EXPECT_EQ(cmi.cmi_ulHash, fnm.GetHash());
    EXPECT_EQ(cmi.cmi_bRead, fc.bRead);
    // The count runs on over the cases: 1 after flags 0, still 1 after flags 1, 2 after flags 2
    // and still 2 after flags 3.
    if (!fc.bRead) ctUnread++;
    EXPECT_EQ(m_ppl->m_iUnreadMessages, ctUnread);
    EXPECT_EQ(cmp_bUpdateInBackground, !fc.bRead);

    const std::vector<CRecordedSound> as = StartsOn(iSounds);
    if (fc.bAnnounced) {
      EXPECT_FLOAT_EQ(m_ppl->m_tmAnalysisDone, _pTimer->CurrentTick() + 2.0f);
      ASSERT_EQ(as.size(), 1u);
      EXPECT_EQ(as[0].strFile, CTString("Sounds\\Player\\Info.wav"));
      EXPECT_EQ(as[0].ulFlags, 22u);
      EXPECT_FLOAT_EQ(as[0].fFalloff, 25.0f);
      EXPECT_FLOAT_EQ(as[0].fHotSpot, 5.0f);
      EXPECT_FLOAT_EQ(as[0].fVolume, 1.0f);
      EXPECT_FLOAT_EQ(as[0].fPitch, 1.0f);
      EXPECT_EQ(m_ppl->m_soMessage.GetName(), CTString("Sounds\\Player\\Info.wav"));
    } else {
      EXPECT_EQ(m_ppl->m_tmAnalysisDone, 0.0f);
      EXPECT_TRUE(as.empty());
    }
  }
}

TEST_F(PlayerMessagesTest, TheSameFileTwiceChangesNothing) {
  const CTFileName fnm("Data\\Messages\\Enemies\\Walker.txt");
  m_ppl->ReceiveComputerMessage(fnm, 0);
  EXPECT_TRUE(m_ppl->HasMessage(fnm));
  // The first arrival was unread and raised this variable, so it is cleared here to show whether
  // the repeats raise it again.
  cmp_bUpdateInBackground = FALSE;
  const size_t iSounds = SoundMark();
  // Neither announced now nor marked read.
  m_ppl->ReceiveComputerMessage(fnm, 2);
  m_ppl->ReceiveComputerMessage(fnm, 1);
  ASSERT_EQ(m_ppl->m_cmiMessages.size(), 1u);
  // The repeat with flag 1 would have made the entry read if it had been applied to the stored
  // message.
  EXPECT_FALSE(m_ppl->m_cmiMessages[0].cmi_bRead);
  EXPECT_EQ(m_ppl->m_iUnreadMessages, 1);
  EXPECT_FALSE(cmp_bUpdateInBackground);
  EXPECT_EQ(m_ppl->m_tmAnalysisDone, 0.0f);
  EXPECT_TRUE(StartsOn(iSounds).empty());
}

TEST_F(PlayerMessagesTest, EqualHashesAloneMakeNoDuplicate) {
  // The hash ignores case, the names compared after it do not.
  const CTFileName fnm("Data\\Messages\\Enemies\\Walker.txt");
  const CTFileName fnmOtherCase("DATA\\MESSAGES\\ENEMIES\\WALKER.TXT");
  // Without equal hashes the check below would pass on the hash alone and say nothing about the
  // comparison of names.
  ASSERT_EQ(fnm.GetHash(), fnmOtherCase.GetHash());
  m_ppl->ReceiveComputerMessage(fnm, 0);
  EXPECT_FALSE(m_ppl->HasMessage(fnmOtherCase));
  // An entry whose stored hash differs is not that file, whatever its name.
  m_ppl->m_cmiMessages[0].cmi_ulHash ^= 1;
  // One flipped bit is enough: hash and name must both agree for a message to count as held.
  EXPECT_FALSE(m_ppl->HasMessage(fnm));
}

TEST_F(PlayerMessagesTest, MessagesKeepTheirOrderAndUnknownFoldersAreInformation) {
  m_ppl->ReceiveComputerMessage(CTFileName("Data\\Messages\\Background\\Tale.txt"), 0);
  const size_t iLines = Mark();
  m_ppl->ReceiveComputerMessage(CTFileName("Levels\\Note.txt"), 2);
  m_ppl->ReceiveComputerMessage(CTFileName("DataMP\\Messages\\Statistics\\Level.txt"), 1);
  EXPECT_EQ(Inbox(), (std::vector<std::string>{"Data\\Messages\\Background\\Tale.txt", "Levels\\Note.txt",
                                               "DataMP\\Messages\\Statistics\\Level.txt"}));
  EXPECT_EQ(m_ppl->m_cmiMessages[0].cmi_cmtType, 1);
  // A path outside the known message folders is still accepted; it gets type 0 and one line on the
  // console.
  EXPECT_EQ(m_ppl->m_cmiMessages[1].cmi_cmtType, 0);
  EXPECT_EQ(m_ppl->m_cmiMessages[2].cmi_cmtType, 4);
  EXPECT_EQ(Lines(iLines), (std::vector<std::string>{"Unknown message type: Levels\\Note.txt\n"}));
  // The first two arrived unread; the third came with flag 1 and does not count.
  EXPECT_EQ(m_ppl->m_iUnreadMessages, 2);
}

TEST_F(PlayerMessagesTest, VoiceMessagesAreSpokenUnlessTheSettingsSayNo) {
  struct VoiceCase {
    ULONG ulFlags;
    BOOL bSpoken;
  };
  // Only the voice bit counts.
  const VoiceCase avc[] = {{0, TRUE}, {0x4, FALSE}, {0x7F & ~0x4u, TRUE}, {0xFFFFFFFF, FALSE}};
  for (const VoiceCase &vc : avc) {
    SCOPED_TRACE(vc.ulFlags);
    m_ppl->GetSettings()->ps_ulFlags = vc.ulFlags;
    // Stopped before the mark is taken, so neither the previous case's voice nor its stop falls
    // into this case's records.
    m_ppl->m_soSpeech.Stop_internal();
    const size_t iSounds = SoundMark();
    m_ppl->SayVoiceMessage(CTFileName("Sounds\\Voices\\Hello.wav"));
    const std::vector<CRecordedSound> as = StartsOn(iSounds);
    if (!vc.bSpoken) {
      EXPECT_TRUE(as.empty());
      continue;
    }
    ASSERT_EQ(as.size(), 1u);
    EXPECT_EQ(as[0].strFile, CTString("Sounds\\Voices\\Hello.wav"));
    EXPECT_EQ(as[0].ulFlags, 6u);
    EXPECT_EQ(m_ppl->m_soSpeech.GetName(), CTString("Sounds\\Voices\\Hello.wav"));
    // Spoken with the speaking parameters.
    m_ppl->SetSpeakMouthPitch();
    // The record holds the parameters as they were when the sound started; the call above puts the
    // speaking parameters on the channel again for comparison.
    EXPECT_FLOAT_EQ(as[0].fFalloff, m_ppl->m_soSpeech.so_fFalloff);
    EXPECT_FLOAT_EQ(as[0].fHotSpot, m_ppl->m_soSpeech.so_fHotSpot);
    EXPECT_FLOAT_EQ(as[0].fVolume, m_ppl->m_soSpeech.so_fVolume);
    EXPECT_FLOAT_EQ(as[0].fPitch, m_ppl->m_soSpeech.so_fPitch);
  }
  // Voices are not kept.
  EXPECT_TRUE(m_ppl->m_cmiMessages.empty());
}

TEST_F(PlayerMessagesTest, TheCheatFillsTheInboxFromTheMessageFolders) {
  Put("Data\\Messages\\Weapons\\Colt.txt");
  Put("Data\\Messages\\Weapons\\Old\\Knife.txt");
  Put("Data\\Messages\\Weapons\\Picture.tex");
  Put("Data\\Messages\\Enemies\\Walker.txt");
  Put("DataMP\\Messages\\Background\\Tale.txt");
  Put("DataMP\\Messages\\Information\\Start.txt");
  // Not one of the seven folders.
  Put("Data\\Messages\\Information\\Start.txt");
  // Received as read beforehand, to see that the cheat neither adds it twice nor turns it back to
  // unread.
  m_ppl->ReceiveComputerMessage(CTFileName("DataMP\\Messages\\Background\\Tale.txt"), 1);
  const size_t iSounds = SoundMark();
  m_ppl->CheatAllMessages();
  // The held message keeps first place and the rest follow folder by folder. The .tex file is
  // passed over, while the subfolder Old is searched.
  EXPECT_EQ(Inbox(), (std::vector<std::string>{"DataMP\\Messages\\Background\\Tale.txt", "Data\\Messages\\Weapons\\Colt.txt",
                                               "Data\\Messages\\Weapons\\Old\\Knife.txt", "Data\\Messages\\Enemies\\Walker.txt",
                                               "DataMP\\Messages\\Information\\Start.txt"}));
  // Listed as spelled on disk, so the message already held is found again; none announced, and the one
  // held stays read.
  EXPECT_TRUE(StartsOn(iSounds).empty());
  // Five entries, one of them read.
  EXPECT_EQ(m_ppl->m_iUnreadMessages, 4);
  EXPECT_TRUE(m_ppl->m_cmiMessages[0].cmi_bRead);
  EXPECT_EQ(m_ppl->m_cmiMessages[2].cmi_cmtType, 2);
}

TEST(MakeDirList, ListsMatchingFilesOfAllRootsOnce) {
  namespace fs = std::filesystem;
  // The process ID keeps test runs going on at the same time out of each other's folders.
  const fs::path path0 = fs::temp_directory_path() / ("vorlund-dirlist-a-" + std::to_string(::getpid()));
  const fs::path path1 = fs::temp_directory_path() / ("vorlund-dirlist-b-" + std::to_string(::getpid()));
  for (const fs::path &path : {path0, path1}) {
    fs::remove_all(path);
    fs::create_directories(path / "Msg" / "Sub");
  }
  auto Touch = [](const fs::path &path) { std::ofstream(path) << "x"; };
  Touch(path0 / "Msg" / "b.txt");
  Touch(path0 / "Msg" / "Sub" / "c.txt");
  Touch(path0 / "Msg" / "d.wav");
  // Differs from b.txt in the first root only by case, so the two count as one file and the first
  // root's spelling is listed.
  Touch(path1 / "Msg" / "B.TXT");
  Touch(path1 / "Msg" / "a.txt");
  // The file system object is shared with the other tests, so its roots are saved here and put
  // back at the end.
  const std::vector<std::string> astrRoots = _pFileSystem->fs_astrRoots;
  _pFileSystem->SetDataRoot(path0.c_str());
  _pFileSystem->AddDataRoot(path1.c_str());

  auto List = [](const char *strDir, ULONG ulFlags) {
    std::vector<CTFileName> afnm;
    MakeDirList(afnm, CTFileName(strDir), "*.txt", ulFlags);
    std::vector<std::string> astr;
    for (const CTFileName &fnm : afnm) astr.push_back(fnm.c_str());
    return astr;
  };
  // Asked for as msg, listed as Msg: the spelling comes from the disk. Files of a folder precede
  // those of its subfolder, whichever root they came from.
  EXPECT_EQ(List("msg\\", DLI_RECURSIVE), (std::vector<std::string>{"Msg\\a.txt", "Msg\\b.txt", "Msg\\Sub\\c.txt"}));
  EXPECT_EQ(List("Msg", 0), (std::vector<std::string>{"Msg\\a.txt", "Msg\\b.txt"}));
  EXPECT_TRUE(List("Missing\\", DLI_RECURSIVE).empty());
  // The first step up returns to the root and the second leaves it, so nothing may be listed.
  EXPECT_TRUE(List("Msg\\..\\..\\", DLI_RECURSIVE).empty());

  _pFileSystem->fs_astrRoots = astrRoots;
  fs::remove_all(path0);
  fs::remove_all(path1);
}

}  // namespace
