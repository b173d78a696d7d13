// The player's own saved data: the inbox and the statistics behind the engine's player data, through
// whole world saves of a player that lives its real life.
#include "PlayerHarness.h"
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Items/ItemEvents.h>
#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// SetUp loads Floor() as the level before any player joins. Started() then brings one player
// through its start-up, and the other helpers fill its statistics, cut its bytes out of a stream
// or find and overwrite values inside a saved world.
class PlayerSaveTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Level(Floor());
  }
  // A player joined through the engine and past its start-up.
  CPlayer *Started() {
    CPlayer *ppl = JoinLive(0, "Ava");
    Ticks(4);
    // A weapons entity in place is the sign that start-up has run. EXPECT is used since an ASSERT
    // macro needs a function that returns void.
    EXPECT_NE(ppl->m_penPlayerWeapons.ep_pen, nullptr) << "start-up did not finish";
    return ppl;
  }
  // Tests ask for the slot again after a load instead of keeping the old pointer, because the load
  // may put another object there. The cast is unchecked, so slot 0 must hold a CPlayer or nothing.
  static CPlayer *Slot0() { return static_cast<CPlayer *>(_pNetwork->GetPlayerEntity(0)); }
  // The four counters get neighbouring but different values, so fields swapped on the way through
  // a stream show up: a base of 10 gives 10, 11, 12 and 13.
  static void SetStats(PlayerStats &ps, INDEX iBase, FLOAT tm) {
    ps.ps_iScore = iBase;
    ps.ps_iKills = iBase + 1;
    ps.ps_iDeaths = iBase + 2;
    ps.ps_iSecrets = iBase + 3;
    ps.ps_tmTime = tm;
  }
  // Compares raw bytes, so the time has to come back bit for bit; a value that is merely close
  // fails.
  static void ExpectStatsBits(const PlayerStats &a, const PlayerStats &b) { EXPECT_EQ(memcmp(&a, &b, sizeof(PlayerStats)), 0); }
  // The bytes the player writes behind the engine's part of it.
  static std::vector<UBYTE> OwnChunk(CPlayer *ppl) {
    CTMemoryStream strmBase, strmAll;
    // The qualified call bypasses virtual dispatch and writes the base class's part alone. The
    // second call writes everything, and what it has beyond the first is the player's own.
    ppl->CPlayerEntity::Write_t(&strmBase);
    ppl->Write_t(&strmAll);
    EXPECT_GE(strmAll.mstrm_aubData.size(), strmBase.mstrm_aubData.size());
    // Cutting at the base part's size is right just as long as that part stands unchanged at the
    // front, so this is checked first.
    EXPECT_TRUE(std::equal(strmBase.mstrm_aubData.begin(), strmBase.mstrm_aubData.end(), strmAll.mstrm_aubData.begin()));
    return std::vector<UBYTE>(strmAll.mstrm_aubData.begin() + (ptrdiff_t)strmBase.mstrm_aubData.size(), strmAll.mstrm_aubData.end());
  }
  // Where the player's "MSGS" chunk starts in a world save (the only one in these worlds).
  static size_t FindChunk(const std::vector<UBYTE> &aub, const char *strID) {
    // The bound is written as i + 4 because size() is unsigned: with fewer than four bytes, size()
    // - 4 would wrap to a huge number.
    for (size_t i = 0; i + 4 <= aub.size(); i++) {
      if (memcmp(&aub[i], strID, 4) == 0) return i;
    }
    ADD_FAILURE() << "no chunk " << strID;
    return 0;
  }
  // Copies through memcpy since iPos need not be aligned for a 32-bit value. The caller must leave
  // four bytes from iPos on.
  static void Poke32(std::vector<UBYTE> &aub, size_t iPos, SLONG sl) { memcpy(&aub[iPos], &sl, 4); }
};

TEST_F(PlayerSaveTest, AnEmptyInboxWritesTheIdZeroAndTheFourRecords) {
  CPlayer *ppl = Started();
  // Each record gets its own base, so two records written in the wrong order cannot compare equal.
  SetStats(ppl->m_psLevelStats, 10, 1.5f);
  SetStats(ppl->m_psLevelTotal, 20, 2.25f);
  SetStats(ppl->m_psGameStats, 30, 3.125f);
  SetStats(ppl->m_psGameTotal, 40, 0.1f);
  ppl->m_cmiMessages.clear();

  CTMemoryStream strmExpected;
  strmExpected.WriteID_t("MSGS");
  strmExpected << (SLONG)0;
  for (const PlayerStats *pps : {&ppl->m_psLevelStats, &ppl->m_psLevelTotal, &ppl->m_psGameStats, &ppl->m_psGameTotal}) {
    strmExpected << pps->ps_iScore << pps->ps_iKills << pps->ps_iDeaths << pps->ps_iSecrets << pps->ps_tmTime;
  }
  EXPECT_EQ(OwnChunk(ppl), strmExpected.mstrm_aubData);
  // Both sides above go through the same stream operators, so a changed width would go unnoticed
  // there. This pins it down: 4 bytes of ID, 4 of count, and four records of five 4-byte values,
  // 88 in all.
  EXPECT_EQ(strmExpected.mstrm_aubData.size(), 4u + 4u + 80u);
}

TEST_F(PlayerSaveTest, MessagesAreWrittenInArrivalOrderBeforeTheStatistics) {
  CPlayer *ppl = Started();
  ppl->m_cmiMessages.clear();
  ppl->ReceiveComputerMessage(CTFileName("Data\\Messages\\Weapons\\Knife.txt"), CPlayer::CMF_READ);
  ppl->ReceiveComputerMessage(CTFileName("Data\\Messages\\Enemies\\Grunt.txt"), 0);

  CTMemoryStream strmExpected;
  strmExpected.WriteID_t("MSGS");
  strmExpected << (SLONG)2;
  // A message is its file name, its type as a number and its read flag. The type follows from the
  // path, here 2 for Weapons and 3 for Enemies. The hash is not written, so a load has to work it
  // out again.
  strmExpected << CTFileName("Data\\Messages\\Weapons\\Knife.txt") << (SLONG)2 << (SLONG)1;
  strmExpected << CTFileName("Data\\Messages\\Enemies\\Grunt.txt") << (SLONG)3 << (SLONG)0;
  const std::vector<UBYTE> aub = OwnChunk(ppl);
  // Stops here on a wrong size, since std::equal below would run past the end of a shorter vector.
  ASSERT_EQ(aub.size(), strmExpected.mstrm_aubData.size() + 80u);
  EXPECT_TRUE(std::equal(strmExpected.mstrm_aubData.begin(), strmExpected.mstrm_aubData.end(), aub.begin()));
}

TEST_F(PlayerSaveTest, InboxAndStatisticsSurviveAWorldSaveAndLoad) {
  CPlayer *ppl = Started();
  ppl->m_cmiMessages.clear();
  // Clearing the vector does not touch this separate counter. From zero, the read message adds
  // nothing and the two others add one each, which gives the 2 expected after the load.
  ppl->m_iUnreadMessages = 0;
  ppl->ReceiveComputerMessage(CTFileName("Data\\Messages\\Weapons\\Knife.txt"), CPlayer::CMF_READ);
  ppl->ReceiveComputerMessage(CTFileName("Data\\Messages\\Enemies\\Grunt.txt"), 0);
  ppl->ReceiveComputerMessage(CTFileName("Data\\Messages\\Background\\Story.txt"), CPlayer::CMF_ANALYZE);
  // These times have no short exact decimal form and one score is negative, so rounding, a detour
  // through text or an unsigned field would be caught by the byte comparison.
  SetStats(ppl->m_psLevelStats, 1, 12.345678f);
  SetStats(ppl->m_psLevelTotal, 2, 0.3f);
  SetStats(ppl->m_psGameStats, -3, 1e-7f);
  SetStats(ppl->m_psGameTotal, 400000, 98765.4321f);
  // Copies are taken now because ppl must not be relied on once the world has been loaded again.
  const PlayerStats aps[4] = {ppl->m_psLevelStats, ppl->m_psLevelTotal, ppl->m_psGameStats, ppl->m_psGameTotal};
  const std::vector<CCompMessageID> acmi = ppl->m_cmiMessages;

  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  // Received after the save: gone once it is loaded.
  ppl->ReceiveComputerMessage(CTFileName("Data\\Messages\\Information\\Later.txt"), 0);
  // Cleared on the running player, so that finding it set below cannot be a leftover of the state
  // before the load.
  ppl->m_ulPlayerFlags &= ~PLF_SYNCWEAPON;
  m_pwo->Load_t(strm);

  CPlayer *pplLoaded = Slot0();
  ASSERT_NE(pplLoaded, nullptr);
  ASSERT_EQ(pplLoaded->m_cmiMessages.size(), acmi.size());
  for (size_t i = 0; i < acmi.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pplLoaded->m_cmiMessages[i].cmi_fnmFileName, acmi[i].cmi_fnmFileName);
    EXPECT_EQ(pplLoaded->m_cmiMessages[i].cmi_cmtType, acmi[i].cmi_cmtType);
    EXPECT_EQ(pplLoaded->m_cmiMessages[i].cmi_bRead, acmi[i].cmi_bRead);
    EXPECT_EQ(pplLoaded->m_cmiMessages[i].cmi_ulHash, acmi[i].cmi_ulHash);
  }
  EXPECT_EQ(pplLoaded->m_iUnreadMessages, 2);
  ExpectStatsBits(pplLoaded->m_psLevelStats, aps[0]);
  ExpectStatsBits(pplLoaded->m_psLevelTotal, aps[1]);
  ExpectStatsBits(pplLoaded->m_psGameStats, aps[2]);
  ExpectStatsBits(pplLoaded->m_psGameTotal, aps[3]);
  EXPECT_TRUE(pplLoaded->m_ulPlayerFlags & PLF_SYNCWEAPON) << "the body's weapon is synchronised after loading";
  EXPECT_TRUE(pplLoaded->m_moRender.GetData() != nullptr) << "the rendering model gets the appearance again";
  EXPECT_EQ(pplLoaded->m_iShellRingNext, 0);

  // No tick runs between the load and this save, so any difference comes from saving or loading
  // itself. It also shows that the later message left no trace.
  EXPECT_EQ(Save().mstrm_aubData, aubFirst) << "save, load and save again gives the same bytes";
}

TEST_F(PlayerSaveTest, InSinglePlayerALoadedPlayerHasTheDefaultLook) {
  UBYTE *pubSession = static_cast<UBYTE *>(_pNetwork->GetSessionProperties());
  const INDEX iOne = 1;
  // The SP_ constants serve here as byte offsets into the session's properties, and the value is
  // copied in as four bytes.
  memcpy(pubSession + SP_SINGLE_PLAYER, &iOne, 4);
  CPlayer *ppl = Started();
  // Filled with something other than zero, so the zeros expected at the end must come from the
  // load.
  memset(ppl->en_pcCharacter.pc_aubAppearance, 'x', 16);  // the model name
  CTMemoryStream strm = Save();
  // The saved game's rules decide, not those of the session that loads it.
  const INDEX iZero = 0;
  memcpy(pubSession + SP_SINGLE_PLAYER, &iZero, 4);
  m_pwo->Load_t(strm);
  EXPECT_TRUE(SP_BOOL(SP_SINGLE_PLAYER));
  CPlayer *pplLoaded = Slot0();
  ASSERT_NE(pplLoaded, nullptr);
  for (INDEX i = 0; i < 16; i++) EXPECT_EQ(pplLoaded->en_pcCharacter.pc_aubAppearance[i], 0) << i;
}

// Runs the same thirty ticks of input twice, once straight on and once from the save, and compares
// each step, the events and the final world. State that is missing from the save would make the
// two runs drift apart.
TEST_F(PlayerSaveTest, AGameLoadedAtATickPlaysOnAsTheUnsavedOne) {
  CPlayer *ppl = Started();
  ppl->ReceiveComputerMessage(CTFileName("Data\\Messages\\Weapons\\Knife.txt"), CPlayer::CMF_ANALYZE);
  // Walking and turning before the save, so that the save catches the player in motion.
  for (INDEX i = 0; i < 10; i++) Tick(Act(FLOAT3D(0, 0, -5), 0, ANGLE3D(3.0f * i, 0, 0)));
  CTMemoryStream strm = Save();
  const INDEX iSavedTick = _pTimer->tm_iTick;

  struct Step {
    FLOAT3D vPos;
    ANGLE3D aRot;
    FLOAT fHealth;
    INDEX iUnread;
  };
  auto PlayOn = [&](std::vector<Step> &aSteps, std::vector<CRecordedEvent> &aEvents) {
    // Remembers an index and not an iterator, since the recorder's vector grows during the run and
    // may move its storage. Just the events from here on belong to this run.
    const size_t iFirstEvent = _pRecorder->rec_aeEvents.size();
    for (INDEX i = 0; i < 30; i++) {
      // Turning slows from 30 down to 1 over the run, and the button bit is down in the single
      // tick i = 12, so both a changing input and a short press are replayed.
      Tick(Act(FLOAT3D(2, 0, -5), i == 12 ? 0x2u : 0u, ANGLE3D(30.0f - i, 0, 0)));
      CPlayer *pplNow = Slot0();
      aSteps.push_back({pplNow->GetPlacement().pl_PositionVector, pplNow->GetPlacement().pl_OrientationAngle,
                        pplNow->GetHealth(), pplNow->m_iUnreadMessages});
    }
    aEvents.assign(_pRecorder->rec_aeEvents.begin() + (ptrdiff_t)iFirstEvent, _pRecorder->rec_aeEvents.end());
  };
  std::vector<Step> aOriginal, aLoaded;
  std::vector<CRecordedEvent> aevOriginal, aevLoaded;
  PlayOn(aOriginal, aevOriginal);
  // The end of the first run has to be saved before the load below replaces that world.
  const std::vector<UBYTE> aubOriginalEnd = Save().mstrm_aubData;

  m_pwo->Load_t(strm);
  // Recorded events carry their tick number, so the two runs are comparable only if the load sets
  // the clock back as well.
  ASSERT_EQ(_pTimer->tm_iTick, iSavedTick);
  PlayOn(aLoaded, aevLoaded);

  ASSERT_EQ(aLoaded.size(), aOriginal.size());
  // Guards against an empty proof: two players that stand still would agree at each step too.
  EXPECT_GT((aOriginal.back().vPos - aOriginal.front().vPos).Length(), 1.0f) << "the player walks on";
  EXPECT_FALSE(aevOriginal.empty());
  for (size_t i = 0; i < aOriginal.size(); i++) {
    SCOPED_TRACE(i);
    // The tolerance is zero on purpose. A replay from a save has to give the same floats, not
    // similar ones.
    EXPECT_VEC_NEAR(aLoaded[i].vPos, aOriginal[i].vPos, 0.0f);
    EXPECT_VEC_NEAR(aLoaded[i].aRot, aOriginal[i].aRot, 0.0f);
    EXPECT_EQ(aLoaded[i].fHealth, aOriginal[i].fHealth);
    EXPECT_EQ(aLoaded[i].iUnread, aOriginal[i].iUnread);
  }
  ASSERT_EQ(aevLoaded.size(), aevOriginal.size());
  for (size_t i = 0; i < aevOriginal.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(aevLoaded[i].iTick, aevOriginal[i].iTick);
    EXPECT_EQ(aevLoaded[i].slSender, aevOriginal[i].slSender);
    EXPECT_EQ(aevLoaded[i].slReceiver, aevOriginal[i].slReceiver);
    EXPECT_EQ(aevLoaded[i].slCode, aevOriginal[i].slCode);
  }
  EXPECT_EQ(Save().mstrm_aubData, aubOriginalEnd) << "both runs end in the same world";
}

// Bad saved inboxes: the load fails with the stream's error and the running world stays as it was.
TEST_F(PlayerSaveTest, ABadChunkOrCountIsRefusedAndTheWorldStays) {
  CPlayer *ppl = Started();
  ppl->m_cmiMessages.clear();
  ppl->ReceiveComputerMessage(CTFileName("Data\\Messages\\Weapons\\Knife.txt"), 0);
  const std::vector<UBYTE> aubGood = Save().mstrm_aubData;
  // The count of messages lies four bytes behind this position, right after the ID.
  const size_t iChunk = FindChunk(aubGood, "MSGS");
  // Rules changed after the save: a failed load keeps them.
  const INDEX iHard = 2;
  memcpy(static_cast<UBYTE *>(_pNetwork->GetSessionProperties()) + SP_DIFFICULTY, &iHard, 4);

  struct Case {
    const char *strWhat;
    std::function<void(std::vector<UBYTE> &)> fnSpoil;
    const char *strInError;
  };
  // The bound itself passes the count check and fails later, because the stream has too few bytes
  // left for that many messages; hence its other error text. One more than the bound, or the
  // largest positive value, is refused by the count check.
  const Case acases[] = {
      {"another chunk ID", [&](std::vector<UBYTE> &aub) { memcpy(&aub[iChunk], "MSGX", 4); }, "MSGS"},
      {"a count beyond the bound", [&](std::vector<UBYTE> &aub) { Poke32(aub, iChunk + 4, CPlayer::MAX_SAVED_MESSAGES + 1); }, "more than"},
      {"the largest count", [&](std::vector<UBYTE> &aub) { Poke32(aub, iChunk + 4, 0x7FFFFFFF); }, "more than"},
      {"a count at the bound the stream cannot hold", [&](std::vector<UBYTE> &aub) { Poke32(aub, iChunk + 4, CPlayer::MAX_SAVED_MESSAGES); }, "cannot fit"},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strWhat);
    // Each case spoils a fresh copy of the good save, so one case's damage does not reach the
    // next.
    std::vector<UBYTE> aub = aubGood;
    c.fnSpoil(aub);
    CTMemoryStream strm(aub.data(), aub.size());
    try {
      m_pwo->Load_t(strm);
      ADD_FAILURE() << "loaded";
    } catch (const CEngineError &err) {
      EXPECT_NE(std::string(err.what()).find(c.strInError), std::string::npos) << err.what();
    }
    // The same object must still be in the slot, with its one message and the difficulty set after
    // the save.
    EXPECT_EQ(Slot0(), ppl);
    EXPECT_EQ(ppl->m_cmiMessages.size(), 1u);
    EXPECT_EQ(SP_INDEX(SP_DIFFICULTY), 2);
  }
}

TEST_F(PlayerSaveTest, ANegativeCountReadsNoMessages) {
  CPlayer *ppl = Started();
  ppl->m_cmiMessages.clear();
  std::vector<UBYTE> aub = Save().mstrm_aubData;
  // The inbox was saved empty, so the statistics follow the count directly. Treating -5 as zero
  // messages keeps the reader in step with the stream, whereas a count that is too large is an
  // error.
  Poke32(aub, FindChunk(aub, "MSGS") + 4, -5);
  CTMemoryStream strm(aub.data(), aub.size());
  m_pwo->Load_t(strm);
  ASSERT_NE(Slot0(), nullptr);
  EXPECT_TRUE(Slot0()->m_cmiMessages.empty());
  EXPECT_EQ(Slot0()->m_iUnreadMessages, 0);
}

}  // namespace

// The key mask is wider than the 32 bits of the first saves, which keep only the kinds below 32.
namespace {

class PlayerKeySaveTest : public PlayerSaveTest {
protected:
  // The save as one written before the keys past 31 had a field: that property's record gone.
  static void DropHighKeys(std::vector<UBYTE> &aub) {
    // This comes to 0x191C1, which is searched for below with its lowest byte first.
    const ULONG ulID = (401u << 8) + 0xc1;
    const UBYTE aubRecord[16] = {(UBYTE)ulID, (UBYTE)(ulID >> 8), (UBYTE)(ulID >> 16), 0, 0, 0, 0, 0,
                                 (UBYTE)CEntityProperty::EPT_INDEX, 0, 0, 0, 4, 0, 0, 0};
    auto it = std::search(aub.begin(), aub.end(), std::begin(aubRecord), std::end(aubRecord));
    ASSERT_NE(it, aub.end());
    // Kept as an offset because the erase invalidates the iterator. The bytes before it do not
    // move, so it still bounds the search for the name.
    const size_t iRecord = (size_t)(it - aub.begin());
    // Removes the 16 bytes matched above and the 4 bytes of value behind them.
    aub.erase(it, it + 20);
    // The player's own count of properties, behind its name.
    const UBYTE aubName[11] = {7, 0, 0, 0, 'C', 'P', 'l', 'a', 'y', 'e', 'r'};
    // Takes the last match before the record, which is the nearest one. The length 7 in front
    // keeps longer names that begin with CPlayer from matching.
    auto itName = std::find_end(aub.begin(), aub.begin() + (ptrdiff_t)iRecord, std::begin(aubName), std::end(aubName));
    ASSERT_NE(itName, aub.begin() + (ptrdiff_t)iRecord);
    ULONG ctProperties;
    memcpy(&ctProperties, &*(itName + 11), 4);
    // The count must drop along with the record, or the loader would expect one property more than
    // the save holds.
    ctProperties--;
    memcpy(&*(itName + 11), &ctProperties, 4);
  }
};

TEST_F(PlayerKeySaveTest, KeysPastThirtyOneAreSavedAndAnOldSavesThirtyTwoBitMaskStillLoads) {
  CPlayer *ppl = Started();
  ppl->SetKeys(KeyBit(KIT_CROSSGOLD) | KeyBit(KIT_ANKHGOLD) | KeyBit(KIT_SPHINX1));
  CTMemoryStream strm = Save();
  {
    // Loading into a second world leaves m_pwo in place. It has to be made current again once the
    // block has destroyed this one.
    CWorld wo;
    wo.MakeCurrent();
    wo.Load_t(strm);
    EXPECT_EQ(Slot0()->GetKeys(), KeyBit(KIT_CROSSGOLD) | KeyBit(KIT_ANKHGOLD) | KeyBit(KIT_SPHINX1));
  }
  m_pwo->MakeCurrent();
  // The first load has read the stream through, so it is rewound before its bytes are edited and
  // read again.
  strm.SetPos_t(0);
  DropHighKeys(strm.mstrm_aubData);
  CWorld wo;
  wo.MakeCurrent();
  wo.Load_t(strm);
  EXPECT_EQ(Slot0()->GetKeys(), KeyBit(KIT_CROSSGOLD) | KeyBit(KIT_ANKHGOLD));
  // The 32-bit field by itself holds the two lower keys; the third key lived in the record that
  // was dropped.
  EXPECT_EQ(Slot0()->m_ulKeys, (INDEX)(KeyBit(KIT_CROSSGOLD) | KeyBit(KIT_ANKHGOLD)));
  m_pwo->MakeCurrent();
}

}  // namespace
