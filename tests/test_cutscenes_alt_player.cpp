// The alternate player: it joins the session once as a second local player whose source comes first,
// hands each action it gets to player 0's source as the current and all three kept actions, and draws
// player 0's view at the off-screen buffers' size before player 0's own screen. The test entity's
// class file makes a stand-in in the other tests; these load the module's class by a file of their own.
#include "PlayerHarness.h"
#include <Vorlund/CutScenes/AltPlayer.h>
#include <Vorlund/View/RenderTarget.h>
#include <cstring>
#include <dlfcn.h>

namespace {

constexpr char strAltPlayerClass[] = "Classes\\ModuleAltPlayer.ecl";
// The alternate player's first wait starts with it; each later one 0.1 s (two ticks) after.
constexpr INDEX ctWaits = 10;

class AltPlayerTest : public PlayerTest {
protected:
  CAltPlayer *Alt(const char *strName = "Alt", const FLOAT3D &v = FLOAT3D(0, 0, 0)) {
    return CreateStarted<CAltPlayer>(strAltPlayerClass, CPlacement3D(v, ANGLE3D(0, 0, 0)), [&](CAltPlayer &ap) {
      ap.en_pcCharacter.pc_strName = strName;
      ap.en_pcCharacter.pc_aubGUID[0] = 0xA1;
    });
  }
  static CPlayerSource &Source(INDEX i) { return *_pNetwork->GetLocalPlayerSource(i); }
  static std::vector<std::string> SourceNames() {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < _pNetwork->GetLocalSourcesCount(); i++) astr.push_back(Source(i).pls_pcCharacter.GetName().str_String);
    return astr;
  }
  // An action whose every field differs from a default one.
  static CPlayerAction Distinct() {
    CPlayerAction pa = Act(FLOAT3D(1.5f, -2, 3.25f), 0x4021, ANGLE3D(10, 20, 30), ANGLE3D(-5, 6, -7));
    pa.pa_llCreated = 0x123456789ALL;
    return pa;
  }
  static bool SameBytes(const CPlayerAction &pa, const CPlayerAction &paOther) {
    return memcmp(&pa, &paOther, sizeof(CPlayerAction)) == 0;
  }
};

// ---- joining the session

TEST_F(AltPlayerTest, JoinsOnceAtItsFirstWaitAndItsSourceComesFirst) {
  CPlayer *pplAva = JoinLive(0, "Ava");
  ASSERT_EQ(SourceNames(), (std::vector<std::string>{"Ava"}));
  CAltPlayer *pap = Alt();
  ASSERT_NE(pap, nullptr);
  // The source of the added player first, Ava's second; each still drives its own slot.
  EXPECT_EQ(SourceNames(), (std::vector<std::string>{"Alt", "Ava"}));
  EXPECT_EQ(Source(0).pls_iSlot, 1);
  EXPECT_EQ(Source(1).pls_iSlot, 0);
  EXPECT_EQ(_pNetwork->GetPlayerEntity(0), pplAva);
  EXPECT_EQ(_pNetwork->GetPlayerEntity(1), pap);
  EXPECT_TRUE(_pNetwork->IsPlayerLocal(pap));
  EXPECT_EQ(_pNetwork->GetPlayerSource(pplAva), &Source(1));
  EXPECT_EQ(_pNetwork->GetPlayerSource(pap), &Source(0));

  // Later waits add nothing and leave the order alone.
  Ticks(2 * ctWaits);
  EXPECT_EQ(SourceNames(), (std::vector<std::string>{"Alt", "Ava"}));
  EXPECT_EQ(_pNetwork->GetPlayersCount(), 2);
  EXPECT_FALSE(pap->IsDeleted());
  EXPECT_EQ(pap->GetRenderType(), RT_MODEL);
  EXPECT_EQ(pap->GetCollisionFlags(), 0u);
  EXPECT_EQ(pap->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pap->GetModelObject()->GetName(), "Models\\Editor\\Axis.mdl");
}

// Put first by copying the first aside into the second place alone, a third source would lose the
// second one and be there twice; it takes the place the new one left instead.
TEST_F(AltPlayerTest, WithTwoLocalPlayersBeforeItNoSourceIsLost) {
  CPlayer *pplAva = JoinLive(0, "Ava");
  CPlayer *pplBob = JoinLive(1, "Bob");
  CAltPlayer *pap = Alt();
  ASSERT_NE(pap, nullptr);
  ASSERT_EQ(SourceNames(), (std::vector<std::string>{"Alt", "Ava", "Bob"}));
  EXPECT_EQ(_pNetwork->GetPlayerEntity(2), pap);
  EXPECT_EQ(_pNetwork->GetPlayerSource(pplAva)->pls_pcCharacter.GetName(), "Ava");
  EXPECT_EQ(_pNetwork->GetPlayerSource(pplBob)->pls_pcCharacter.GetName(), "Bob");
  EXPECT_EQ(_pNetwork->GetPlayerSource(pap)->pls_pcCharacter.GetName(), "Alt");
}

TEST_F(AltPlayerTest, ARefusedPlayerIsToldOnceAndNotAskedForAgain) {
  JoinLive(0, "Ava");
  _pNetwork->SetAddPlayerFailure("the server is full");
  const size_t iMark = Mark();
  CAltPlayer *pap = Alt();
  ASSERT_NE(pap, nullptr);
  Ticks(2 * ctWaits);
  EXPECT_EQ(Lines(iMark, vl::names::AltPlayer), (std::vector<std::string>{"AltPlayer: no player added: the server is full\n"}));
  EXPECT_EQ(SourceNames(), (std::vector<std::string>{"Ava"}));
  EXPECT_EQ(pap->GetMyPlayerIndex(), -1);
  // It goes on without a player: its waits still run, and it stays.
  _pNetwork->SetAddPlayerFailure("");
  Ticks(2 * ctWaits);
  EXPECT_EQ(Lines(iMark, vl::names::AltPlayer).size(), 1u);
  EXPECT_EQ(_pNetwork->GetLocalSourcesCount(), 1);
  EXPECT_FALSE(pap->IsDeleted());
}

// ---- the actions

TEST_F(AltPlayerTest, TheActionItGetsIsPlayerZerosCurrentAndKeptActionsByteForByte) {
  CPlayer *pplAva = JoinLive(0, "Ava");
  CAltPlayer *pap = Alt();
  ASSERT_NE(pap, nullptr);
  const CPlayerAction pa = Distinct();
  // The engine hands the alternate player its slot's action after Ava's in the tick.
  Tick(pa, 1);
  const CPlayerSource &pls = *_pNetwork->GetPlayerSource(pplAva);
  EXPECT_TRUE(SameBytes(pls.pls_paAction, pa));
  for (const CPlayerAction &paKept : pls.pls_apaKept) EXPECT_TRUE(SameBytes(paKept, pa));
  // Ava gets it in the next tick.
  EXPECT_TRUE(SameBytes(_pNetwork->GetPlayerAction(0), pa));
  // Its own source is no one else's.
  EXPECT_FALSE(SameBytes(_pNetwork->GetPlayerSource(pap)->pls_apaKept[0], pa));
}

// Without player 0, or its source, nothing happens; with none the alternate player is player 0 itself.
TEST_F(AltPlayerTest, WithoutPlayerZerosSourceAnActionGoesNowhere) {
  // Player 0 placed by hand: in the slot, without a source.
  CPlayer *pplAva = Join(FLOAT3D(0, 0, 0), 0);
  CAltPlayer *pap = Alt();
  ASSERT_NE(pap, nullptr);
  EXPECT_EQ(_pNetwork->GetPlayerSource(pplAva), nullptr);
  pap->ApplyAction(Distinct(), 0.0f);
  EXPECT_TRUE(SameBytes(_pNetwork->GetPlayerAction(0), CPlayerAction()));
  m_pwo.reset();
  NewWorld();
  for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);

  CAltPlayer *papAlone = Alt("Alone");
  ASSERT_NE(papAlone, nullptr);
  ASSERT_EQ(_pNetwork->GetPlayerEntity(0), papAlone);
  const CPlayerSource plsBefore = *_pNetwork->GetPlayerSource(papAlone);
  papAlone->ApplyAction(Distinct(), 0.0f);
  EXPECT_TRUE(SameBytes(_pNetwork->GetPlayerSource(papAlone)->pls_apaKept[2], plsBefore.pls_apaKept[2]));
  EXPECT_TRUE(SameBytes(_pNetwork->GetPlayerAction(0), plsBefore.pls_paAction));
}

// ---- the view

class AltPlayerView : public AltPlayerTest {
protected:
  // The draw calls of one RenderGameView on a locked port of its own raster.
  std::vector<CRecordedCall> Render(CAltPlayer &ap, CDrawPort &dp) {
    const size_t iFrom = _pRecorder->rec_acDraws.size();
    EXPECT_TRUE(dp.Lock());
    ap.RenderGameView(&dp, nullptr);
    EXPECT_EQ(dp.dp_ctLocks, 1);
    dp.Unlock();
    return std::vector<CRecordedCall>(_pRecorder->rec_acDraws.begin() + (std::ptrdiff_t)iFrom, _pRecorder->rec_acDraws.end());
  }
  static const CRecordedCall *ViewLock(const std::vector<CRecordedCall> &ac) {
    size_t ctLocks = 0;
    for (const CRecordedCall &c : ac) {
      if (c.strCall == "Lock" && ++ctLocks == 2) return &c;
    }
    return nullptr;
  }
  static size_t Count(const std::vector<CRecordedCall> &ac, const char *strCall) {
    size_t ct = 0;
    for (const CRecordedCall &c : ac) ct += c.strCall == strCall ? 1 : 0;
    return ct;
  }
};

TEST_F(AltPlayerView, DrawsPlayerZerosViewAtTheBuffersSizeAndTheRasterKeepsIt) {
  CPlayer *pplAva = Join(FLOAT3D(0, 0, 0), 0);
  CAltPlayer *pap = Alt();
  ASSERT_NE(pap, nullptr);
  Ticks(3);
  ASSERT_NE(pplAva->GetPlayerWeapons(), nullptr);
  ASSERT_NE(RenderTarget_CallsFromLibrary(), nullptr) << dlerror();
  CDrawPort dp(800, 600);
  const std::vector<CRecordedCall> ac = Render(*pap, dp);
  EXPECT_EQ(dp.GetRaster()->ra_Width, 512);
  EXPECT_EQ(dp.GetRaster()->ra_Height, 512);
  // The view's port, locked first after the test's own: the buffers' width, and the port's height in
  // the raster's old proportions.
  const CRecordedCall *pcViewLock = ViewLock(ac);
  ASSERT_NE(pcViewLock, nullptr);
  EXPECT_EQ(pcViewLock->afArgs[3], 512.0f);
  EXPECT_EQ(pcViewLock->afArgs[4], 450.0f);
  // Player 0's view, then player 0's own screen with its view again.
  EXPECT_EQ(Count(ac, "RenderView"), 2u);
  (void)pplAva;

  // Drawn again on the same port, the raster is square already: the view's port takes the port's height.
  const std::vector<CRecordedCall> acAgain = Render(*pap, dp);
  pcViewLock = ViewLock(acAgain);
  ASSERT_NE(pcViewLock, nullptr);
  EXPECT_EQ(pcViewLock->afArgs[3], 512.0f);
  EXPECT_EQ(pcViewLock->afArgs[4], 600.0f);
  EXPECT_EQ(dp.GetRaster()->ra_Height, 512);
}

TEST_F(AltPlayerView, WithoutPlayerZeroOrItsWeaponsNothingIsDrawn) {
  struct Case {
    const char *strCase;
    bool bPlayer;
    bool bWeapons;
  };
  for (const Case &c : {Case{"no player 0", false, false}, Case{"player 0 without weapons", true, false}}) {
    SCOPED_TRACE(c.strCase);
    m_pwo.reset();
    for (INDEX i = 0; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->SetPlayerEntity(i, nullptr);
    *_pNetwork = CNetworkLibrary();
    NewWorld();
    if (c.bPlayer) {
      CPlayer *ppl = Join(FLOAT3D(0, 0, 0), 0);
      if (!c.bWeapons) ppl->m_penPlayerWeapons = nullptr;
    }
    CAltPlayer *pap = Alt();
    ASSERT_NE(pap, nullptr);
    CDrawPort dp(800, 600);
    const std::vector<CRecordedCall> ac = Render(*pap, dp);
    // Only the test's own lock and unlock.
    EXPECT_EQ(ac.size(), 2u);
    EXPECT_EQ(Count(ac, "RenderView"), 0u);
    EXPECT_EQ(dp.GetRaster()->ra_Width, 800);
  }
}

// ---- saving

// Its two pointers are saved; the joined flag is not: a loaded alternate player asks again at its next
// wait, and the engine gives it its own source back, so nothing is added and the order stays.
TEST_F(AltPlayerTest, SavesItsPointersButNotTheJoinedFlag) {
  CAltPlayer *pap = Alt("Alone");
  ASSERT_NE(pap, nullptr);
  pap->m_penSpare = pap;
  pap->m_penPrediction = pap;
  Ticks(1);
  CAltPlayer *papLoaded = SavedAndLoaded(pap);
  ASSERT_NE(papLoaded, nullptr);
  EXPECT_FALSE(papLoaded->m_bJoined);
  EXPECT_EQ(papLoaded->GetPredictionPair(), papLoaded);
  EXPECT_EQ(papLoaded->m_penSpare.ep_pen, papLoaded);
  EXPECT_EQ(_pNetwork->GetPlayerEntity(0), papLoaded);
  Ticks(4);
  EXPECT_TRUE(papLoaded->m_bJoined);
  EXPECT_EQ(SourceNames(), (std::vector<std::string>{"Alone"}));

  papLoaded->SetDefaultProperties();
  EXPECT_EQ(papLoaded->m_penSpare.ep_pen, nullptr);
  EXPECT_EQ(papLoaded->GetPredictionPair(), nullptr);
}

TEST_F(AltPlayerTest, ALoadedAlternatePlayerJoinsAgainWithoutAddingAPlayer) {
  JoinLive(0, "Ava");
  CAltPlayer *pap = Alt();
  ASSERT_NE(pap, nullptr);
  const ULONG ulAlt = pap->en_ulID;
  Ticks(1);
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  auto *papLoaded = vl::OfClass<CAltPlayer>(m_pwo->EntityFromID(ulAlt));
  ASSERT_NE(papLoaded, nullptr);
  EXPECT_FALSE(papLoaded->m_bJoined);
  Ticks(4);
  EXPECT_TRUE(papLoaded->m_bJoined);
  EXPECT_EQ(SourceNames(), (std::vector<std::string>{"Alt", "Ava"}));
  EXPECT_EQ(_pNetwork->GetPlayerEntity(1), papLoaded);
  // And it drives player 0 as before.
  Tick(Distinct(), 1);
  EXPECT_TRUE(SameBytes(_pNetwork->GetPlayerAction(0), Distinct()));
}

}  // namespace
