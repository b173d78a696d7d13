// What the engine offers a player class: joining and leaving a slot, character changes, the latency
// handed to ApplyAction, the view point kept with the player, prediction pairs, the jump time and the
// movement knobs that tests force state with.
#include "PhysicsHarness.h"
#include <Vorlund/Common/ClassUnit.h>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <fstream>

// Drives the engine's network object as a session would, by joining, leaving and feeding actions
// to slots, and reads the outcome from a probe player class defined here. The probe only notes
// what it can observe inside its own callbacks, and the tests compare those notes afterwards. Its
// class file is written at set-up and names the test program itself as the library, so a join
// creates the probe by class file like a real player. The tests for saves and movement knobs
// extend the same fixture. The event declared here is one the probe sends itself when
// disconnected, to show what has changed by the time it arrives.
class VL_API EJoinProbeLeft : public TEntityEvent<EJoinProbeLeft, EVENTCODE(9700, 1)> {};

// A player class that notes what the engine does to it and when.
class VL_API CJoinProbe : public CPlayerEntity {
  VL_ENTITY_CLASS(CJoinProbe, CPlayerEntity, 9700)
public:
  // The three AtStart fields are filled by Main, so they show how far the join had got when the
  // player's first procedure ran.
  CTString m_strNameAtStart;
  INDEX m_iSlotAtStart = -1;
  BOOL m_bLocalAtStart = FALSE;
  INDEX m_ctActions = 0;
  // Starts at -1 because 0 is a real latency; a test expecting 0 therefore also proves that
  // ApplyAction was called.
  FLOAT m_tmLastLatency = -1;
  CPlayerAction m_paLast;
  INDEX m_ctDisconnects = 0;
  INDEX m_iSlotAtDisconnect = -1;
  INDEX m_iSlotWhenLeftArrived = -2;  // -2: the event has not arrived
  std::vector<CTString> m_astrCharacters;

  // Searches the engine's slot table and gives the first slot holding the entity, or -1 if none
  // does. Empty slots hold null, so a null argument would match the first empty slot; the probe
  // passes only itself.
  static INDEX SlotOf(CEntity *pen) {
    for (INDEX i = 0; i < CEntity::GetMaxPlayers(); i++) {
      if (CEntity::GetPlayerEntity(i) == pen) return i;
    }
    return -1;
  }
  // Keeps just the latest action and latency, while the count shows how many ticks reached the
  // player. It moves nothing.
  void ApplyAction(const CPlayerAction &pa, FLOAT tmLatency) override {
    m_ctActions++;
    m_tmLastLatency = tmLatency;
    m_paLast = pa;
  }
  // The slot is read at once, but the event is delivered later, so the pair of notes shows the
  // slot before and after the engine frees it. The probe does not destroy itself here, which is
  // why it is still in the world after a leave.
  void Disconnect() override {
    m_ctDisconnects++;
    m_iSlotAtDisconnect = SlotOf(this);
    SendEvent(EJoinProbeLeft());
  }
  // Notes the new name without adopting the character, so GetPlayerName keeps answering with the
  // old one.
  void CharacterChanged(const CPlayerCharacter &pcNew) override { m_astrCharacters.push_back(pcNew.pc_strName); }
  VL_MAIN();
  VL_STATE(WaitForLeave, 1);
};

// The state number below carries the class number in its upper half: 9700 is 0x25e4, so state 1
// becomes 0x25e40001, matching the 1 given to VL_STATE.
VL_NO_PROPERTIES(CJoinProbe)
VL_NO_COMPONENTS(CJoinProbe)
VL_STATES(CJoinProbe, VL_PROCEDURE(Main, 1), VL_STEP(WaitForLeave, 0x25e40001))
VL_CLASS_RECORD(CJoinProbe, "JoinProbe", "")

BOOL CJoinProbe::Main(const CEntityEvent &__eeInput) {
  m_strNameAtStart = GetPlayerName();
  m_iSlotAtStart = SlotOf(this);
  m_bLocalAtStart = _pNetwork->IsPlayerLocal(this);
  InitAsModel();
  SetTimerAt(-1.0);
  // Moving on to a waiting state keeps the machine running after Main returns, so the probe can
  // still receive events.
  Jump(stWaitForLeave, FALSE, EBegin());
  return TRUE;
}
BOOL CJoinProbe::WaitForLeave(const CEntityEvent &__eeInput) {
  // SlotOf gives -1 if the slot is already free, which differs from the initial -2, so a test can
  // tell "arrived without a slot" from "never arrived".
  if (__eeInput.Is<EJoinProbeLeft>()) m_iSlotWhenLeftArrived = SlotOf(this);
  return TRUE;
}

namespace {

const char *const PROBE_CLASS = "Classes\\JoinProbe.ecl";

// The identity byte fills the whole GUID and the first appearance byte, so two characters built
// from the same name and number compare equal, and a different number makes them differ.
CPlayerCharacter Character(const char *strName, UBYTE ubIdentity) {
  CPlayerCharacter pc;
  pc.pc_strName = strName;
  pc.pc_strTeam = "Blue";
  memset(pc.pc_aubGUID, ubIdentity, sizeof(pc.pc_aubGUID));
  pc.pc_aubAppearance[0] = ubIdentity;
  return pc;
}

class EnginePlayers : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // With a null name dlopen returns a handle to the running program itself, where the probe
    // class lives. It is static so that it is opened once for all the tests.
    static void *hSelf = dlopen(nullptr, RTLD_NOW);
    _pClassLibrary->RegisterLibrary("VorlundEnginePlayerTests", hSelf);
    std::filesystem::create_directories(m_pathWrite / "Classes");
    // The temporary stream is closed at the end of this statement, so the class file is complete
    // on disk before a join reads it.
    std::ofstream(m_pathWrite / "Classes" / "JoinProbe.ecl") << "library VorlundEnginePlayerTests\nclass CJoinProbe\n";
    // The list belongs to the network object rather than to a world, so it is emptied here; a test
    // below counts its entries exactly.
    _pNetwork->ga_aeAddedToPrediction.clear();
  }

  // The character's identity is the slot plus one, so slot 3 gives identity 4. A refused join
  // throws out of this helper. An entity of another class is reported and returned as null without
  // stopping the test, so callers assert on the result.
  CJoinProbe *Join(INDEX iSlot, const char *strName, BOOL bLocal = TRUE,
                   const CPlacement3D &pl = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0))) {
    CEntity *pen = _pNetwork->JoinPlayer_t(iSlot, Character(strName, (UBYTE)(iSlot + 1)), pl, bLocal, PROBE_CLASS);
    auto *pprobe = dynamic_cast<CJoinProbe *>(pen);
    EXPECT_NE(pprobe, nullptr);
    return pprobe;
  }
};

// ---- joining, leaving, character changes

TEST_F(EnginePlayers, AJoiningPlayerHasItsCharacterAndSlotBeforeItStarts) {
  const CPlacement3D pl(FLOAT3D(1, 2, 3), ANGLE3D(90, 0, 0));
  CJoinProbe *pen = Join(3, "Ava", FALSE, pl);
  ASSERT_NE(pen, nullptr);
  // No tick has run yet, so these notes also show that Main runs within the join itself.
  EXPECT_EQ(pen->m_strNameAtStart, "Ava");
  EXPECT_EQ(pen->m_iSlotAtStart, 3);
  EXPECT_FALSE(pen->m_bLocalAtStart);
  EXPECT_EQ(pen->GetCharacter(), Character("Ava", 4));
  EXPECT_EQ(pen->GetCharacter().pc_strTeam, "Blue");
  EXPECT_EQ(pen->GetPlacement().pl_PositionVector, pl.pl_PositionVector);
  EXPECT_EQ(pen->GetPlacement().pl_OrientationAngle, pl.pl_OrientationAngle);
  EXPECT_TRUE(pen->IsMachineRunning());
  EXPECT_EQ(_pNetwork->GetPlayerEntity(3), pen);
  EXPECT_EQ(_pNetwork->GetPlayersCount(), 1);

  // The default is a local player of the module's own class file.
  CEntity *penLocal = _pNetwork->JoinPlayer_t(0, Character("Bo", 9), pl, TRUE, "Classes\\Player.ecl");
  EXPECT_TRUE(penLocal->IsOfClass(vl::names::Player));
  EXPECT_TRUE(_pNetwork->IsPlayerLocal(penLocal));
  EXPECT_FALSE(_pNetwork->IsPlayerLocal(pen));
}

TEST_F(EnginePlayers, ARefusedJoinLeavesNothingBehind) {
  CJoinProbe *penBo = Join(2, "Bo");
  ASSERT_NE(penBo, nullptr);
  struct Case {
    const char *c_strWhat;
    INDEX c_iSlot;
    const char *c_strClass;
    const char *c_strError;
  } acase[] = {
      {"slot taken", 2, PROBE_CLASS, "player slot 2 is taken by \"Bo\""},
      {"slot past the last", 16, PROBE_CLASS, "player slot 16 does not exist"},
      {"negative slot", -1, PROBE_CLASS, "player slot -1 does not exist"},
      {"not a player class", 4, "Classes\\TestProbe.ecl", "player slot 4: \"Classes\\TestProbe.ecl\" (CProbe) is not a player class"},
      {"no class file", 4, "Classes\\NoSuchPlayer.ecl", "Classes\\NoSuchPlayer.ecl"},
  };
  // Each refusal is compared with counts taken just before it. The list of created entities is
  // checked as well as the world's count, since an entity created and then destroyed again would
  // show only there.
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strWhat);
    const INDEX ctEntities = m_pwo->EntityCount();
    const size_t ctCreated = _pRecorder->rec_aeCreated.size();
    const std::string strError = ErrorOf([&] {
      _pNetwork->JoinPlayer_t(c.c_iSlot, Character("Cy", 7), CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), TRUE, c.c_strClass);
    });
    // Looks for a part of the message, because the text may hold more; for the missing class file
    // only its name is expected.
    EXPECT_NE(strError.find(c.c_strError), std::string::npos) << strError;
    EXPECT_EQ(m_pwo->EntityCount(), ctEntities);
    EXPECT_EQ(_pRecorder->rec_aeCreated.size(), ctCreated);
    EXPECT_EQ(_pNetwork->GetPlayersCount(), 1);
    EXPECT_EQ(_pNetwork->GetPlayerEntity(2), penBo);
  }
  // Without a current world there is nothing to join.
  _pwoCurrentWorld = nullptr;
  const std::string strError = ErrorOf([&] { Join(5, "Di"); });
  // The world is made current again before anything is checked, so that a failed expectation
  // cannot leave the rest of the test without one.
  m_pwo->MakeCurrent();
  EXPECT_NE(strError.find("player slot 5: there is no world"), std::string::npos) << strError;
  EXPECT_EQ(_pNetwork->GetPlayerEntity(5), nullptr);
}

TEST_F(EnginePlayers, ALeavingPlayerIsDisconnectedAndItsSlotFreedButTheClassEndsIt) {
  CJoinProbe *pen = Join(1, "Ava");
  ASSERT_NE(pen, nullptr);
  const ULONG ulID = pen->en_ulID;
  // Any value but 0 would do: it makes the 0 expected after the leave a sign of a reset.
  _pNetwork->SetPlayerLatency(1, 0.2f);
  m_pwo->RunTick();
  EXPECT_EQ(pen->m_ctActions, 1);

  EXPECT_TRUE(_pNetwork->LeavePlayer(1));
  EXPECT_EQ(pen->m_ctDisconnects, 1);
  // Disconnect runs while the player still holds its slot; what it sends itself arrives once it is free.
  EXPECT_EQ(pen->m_iSlotAtDisconnect, 1);
  // A result of -1 and not -2 shows that the event has arrived, and already without needing
  // another tick.
  EXPECT_EQ(pen->m_iSlotWhenLeftArrived, -1);
  EXPECT_EQ(_pNetwork->GetPlayerEntity(1), nullptr);
  EXPECT_EQ(_pNetwork->GetPlayerLatency(1), 0.0f);
  EXPECT_TRUE(IsInWorld(ulID));
  // The entity is still in the world, yet the tick hands it no action, since actions go by slot.
  m_pwo->RunTick();
  EXPECT_EQ(pen->m_ctActions, 1);

  // An empty slot has no one to leave.
  EXPECT_FALSE(_pNetwork->LeavePlayer(1));
  EXPECT_EQ(pen->m_ctDisconnects, 1);
  // The slot takes a new player.
  CJoinProbe *penNext = Join(1, "Bo");
  ASSERT_NE(penNext, nullptr);
  // The old player has not been destroyed, so the new one cannot have reused its address and the
  // comparison means something.
  EXPECT_NE(penNext, pen);
  EXPECT_EQ(_pNetwork->GetPlayerEntity(1), penNext);
}

TEST_F(EnginePlayers, ACharacterChangeGoesToTheClassWhichKeepsWhatItWants) {
  CJoinProbe *pen = Join(0, "Ava");
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(_pNetwork->CharacterChange(0, Character("Ava the Bold", 1)));
  ASSERT_EQ(pen->m_astrCharacters.size(), 1u);
  EXPECT_EQ(pen->m_astrCharacters[0], "Ava the Bold");
  EXPECT_EQ(pen->GetPlayerName(), "Ava");
  // Nobody holds slot 7, so there is no class to pass the change to and the call answers FALSE.
  EXPECT_FALSE(_pNetwork->CharacterChange(7, Character("Nobody", 2)));
}

TEST_F(EnginePlayers, EachSlotsLatencyAndActionReachApplyAction) {
  CJoinProbe *penA = Join(0, "Ava");
  CJoinProbe *penB = Join(5, "Bo", FALSE);
  ASSERT_TRUE(penA != nullptr && penB != nullptr);
  CPlayerAction pa;
  pa.pa_vTranslation = FLOAT3D(1, 0, -10);
  pa.pa_ulButtons = 0x21;
  _pNetwork->SetPlayerAction(5, pa);
  _pNetwork->SetPlayerLatency(5, 0.125f);
  m_pwo->RunTick();
  EXPECT_EQ(penA->m_tmLastLatency, 0.0f);
  EXPECT_EQ(penB->m_tmLastLatency, 0.125f);
  EXPECT_EQ(penB->m_paLast.pa_vTranslation, pa.pa_vTranslation);
  EXPECT_EQ(penB->m_paLast.pa_ulButtons, 0x21u);
  // The action set for slot 5 must not leak into slot 0, whose player gets an action with no
  // buttons.
  EXPECT_EQ(penA->m_paLast.pa_ulButtons, 0u);

  // A latency is the connection's: another entity in the slot starts from 0 again.
  _pNetwork->SetPlayerEntity(5, penA);
  EXPECT_EQ(_pNetwork->GetPlayerLatency(5), 0.0f);
}

// ---- the view point

class PlayerSaves : public EnginePlayers {
protected:
  // The two view points differ from each other and from the zero defaults, so a swapped, skipped
  // or half-read value fails in ExpectLooking.
  CJoinProbe *JoinLooking() {
    CJoinProbe *pen = Join(0, "Ava");
    pen->en_plViewpoint = CPlacement3D(FLOAT3D(0, 1.9f, 0), ANGLE3D(30, -20, 5));
    pen->en_plLastViewpoint = CPlacement3D(FLOAT3D(0, 1.7f, 0), ANGLE3D(25, -10, 0));
    pen->en_tmPing = 0.085f;
    return pen;
  }
  // The assertion returns only from this helper, not from the calling test; it keeps a null player
  // from being read below.
  static void ExpectLooking(CPlayerEntity *pen) {
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->en_plViewpoint.pl_PositionVector, FLOAT3D(0, 1.9f, 0));
    EXPECT_EQ(pen->en_plViewpoint.pl_OrientationAngle, ANGLE3D(30, -20, 5));
    EXPECT_EQ(pen->en_plLastViewpoint.pl_PositionVector, FLOAT3D(0, 1.7f, 0));
    EXPECT_EQ(pen->en_plLastViewpoint.pl_OrientationAngle, ANGLE3D(25, -10, 0));
    EXPECT_EQ(pen->en_tmPing, 0.085f);
    EXPECT_EQ(pen->GetPlayerName(), "Ava");
  }
  std::vector<UBYTE> Bytes() {
    CTMemoryStream strm;
    m_pwo->Save_t(strm);
    return strm.mstrm_aubData;
  }
  // Where the view point chunk starts in a saved stream.
  static size_t ViewpointChunk(const std::vector<UBYTE> &aub) {
    // Written as i + 4 <= size because the size is unsigned: subtracting 4 from a shorter stream
    // would wrap round. The first match is taken, so the four letters must not occur earlier in
    // the stream.
    for (size_t i = 0; i + 4 <= aub.size(); i++) {
      if (memcmp(&aub[i], "PLVP", 4) == 0) return i;
    }
    return std::string::npos;
  }
  // Each placement has three position numbers and three angles, so two of them and the ping make
  // 13 floats: 4 + 52 = 56 bytes.
  static constexpr size_t VIEWPOINT_CHUNK_SIZE = 4 + 13 * 4;  // ID, two placements, ping
};

TEST_F(PlayerSaves, TheViewPointAndPingAreSavedAndCopied) {
  CJoinProbe *pen = JoinLooking();
  const std::vector<UBYTE> aub = Bytes();
  // Loading into a new world means that the values checked can only have come from the stream.
  NewWorld();
  CTMemoryStream strm;
  strm.mstrm_aubData = aub;
  m_pwo->Load_t(strm);
  ExpectLooking(dynamic_cast<CPlayerEntity *>(_pNetwork->GetPlayerEntity(0)));
  // Saving the loaded world again must give the same bytes, which also covers whatever
  // ExpectLooking does not compare.
  EXPECT_EQ(Bytes(), aub);

  // The pointer from JoinLooking belonged to the replaced world, so the player is fetched again
  // from its slot before it is copied.
  pen = dynamic_cast<CJoinProbe *>(_pNetwork->GetPlayerEntity(0));
  ASSERT_NE(pen, nullptr);
  CEntity *penCopy = m_pwo->CopyEntityInWorld(*pen, pen->GetPlacement());
  ExpectLooking(dynamic_cast<CPlayerEntity *>(penCopy));
}

TEST_F(PlayerSaves, AStreamWithoutTheViewPointLoadsWithTheDefaults) {
  JoinLooking();
  std::vector<UBYTE> aub = Bytes();
  const size_t i = ViewpointChunk(aub);
  ASSERT_NE(i, std::string::npos);
  // Cuts out exactly the chunk's 56 bytes, so that what follows still lines up. The load must then
  // accept its absence and leave zeros.
  aub.erase(aub.begin() + (long)i, aub.begin() + (long)(i + VIEWPOINT_CHUNK_SIZE));
  NewWorld();
  CTMemoryStream strm;
  strm.mstrm_aubData = aub;
  m_pwo->Load_t(strm);
  auto *pen = dynamic_cast<CPlayerEntity *>(_pNetwork->GetPlayerEntity(0));
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetPlayerName(), "Ava");
  EXPECT_EQ(pen->en_plViewpoint.pl_PositionVector, FLOAT3D(0, 0, 0));
  EXPECT_EQ(pen->en_plLastViewpoint.pl_OrientationAngle, ANGLE3D(0, 0, 0));
  EXPECT_EQ(pen->en_tmPing, 0.0f);
}

TEST_F(PlayerSaves, AViewPointThatIsNotFiniteIsRefused) {
  JoinLooking();
  const std::vector<UBYTE> aubGood = Bytes();
  const size_t i = ViewpointChunk(aubGood);
  ASSERT_NE(i, std::string::npos);
  struct Case {
    // Numbers 0 to 5 are the view point, 6 to 11 the previous one and 12 the ping, so the three
    // cases hit one part each.
    size_t c_iFloat;  // which of the chunk's 13 numbers
    const char *c_strError;
  } acase[] = {{1, "the view point is not finite"}, {9, "the previous view point is not finite"}, {12, "the ping is not finite"}};
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strError);
    // A new copy for each case, so that only one number is bad at a time and the message can be
    // tied to it.
    std::vector<UBYTE> aub = aubGood;
    const FLOAT fNaN = std::nanf("");
    // The 4 skips the chunk's ID; for number 9 the bytes replaced start at i + 4 + 36 = i + 40.
    memcpy(&aub[i + 4 + c.c_iFloat * 4], &fNaN, 4);
    CTMemoryStream strm;
    strm.mstrm_aubData = aub;
    const std::string strError = ErrorOf([&] { m_pwo->Load_t(strm); });
    EXPECT_NE(strError.find(c.c_strError), std::string::npos) << strError;
    // The world as it was.
    ExpectLooking(dynamic_cast<CPlayerEntity *>(_pNetwork->GetPlayerEntity(0)));
  }
}

// ---- prediction

TEST_F(EnginePlayers, PredictionPairsAnswerByTheirFlags) {
  CJoinProbe *pen = Join(0, "Ava");
  ASSERT_NE(pen, nullptr);
  // Alone, an entity is its own predicted and predictor, whatever its flags say.
  pen->SetFlags(pen->GetFlags() | ENF_PREDICTED);
  EXPECT_EQ(pen->GetPredictor(), pen);
  EXPECT_EQ(pen->GetPredicted(), pen);
  EXPECT_TRUE(pen->IsPredictionHead());
  EXPECT_EQ(pen->GetPredictionTail(), pen);

  // The engine makes no predictors; a test makes one from a copy.
  CEntity *penPredictor = m_pwo->CopyEntityInWorld(*pen, pen->GetPlacement());
  // The copy takes over the flags, including the one set above, so it has to lose ENF_PREDICTED as
  // it gains ENF_PREDICTOR; otherwise it would claim both roles.
  penPredictor->SetFlags((penPredictor->GetFlags() & ~ENF_PREDICTED) | ENF_PREDICTOR);
  // The link is set on both halves, since each is asked about the other below.
  penPredictor->SetPredictionPair(pen);
  pen->SetPredictionPair(penPredictor);
  EXPECT_EQ(pen->GetPredictor(), penPredictor);
  EXPECT_EQ(pen->GetPredicted(), pen);
  EXPECT_EQ(penPredictor->GetPredicted(), pen);
  EXPECT_EQ(penPredictor->GetPredictor(), penPredictor);
  // The predictor is the chain's head, the predicted entity its tail.
  EXPECT_TRUE(penPredictor->IsPredictionHead());
  EXPECT_FALSE(pen->IsPredictionHead());
  EXPECT_EQ(penPredictor->GetPredictionTail(), pen);
  EXPECT_EQ(pen->GetPredictionTail(), pen);
  // A copy of either half is no part of the pair.
  EXPECT_EQ(m_pwo->CopyEntityInWorld(*pen, pen->GetPlacement())->GetPredictionPair(), nullptr);

  // A pair whose other half is gone is no pair.
  const ULONG ulPredictorID = penPredictor->en_ulID;
  penPredictor->Destroy();
  EXPECT_FALSE(IsInWorld(ulPredictorID));
  // The player still carries ENF_PREDICTED here, yet it answers with itself again, because its
  // partner has been destroyed.
  EXPECT_EQ(pen->GetPredictor(), pen);
}

TEST_F(EnginePlayers, PredictableAndAddedToPredictionAreFlagsAndRecords) {
  CJoinProbe *pen = Join(0, "Ava");
  ASSERT_NE(pen, nullptr);
  const ULONG ulOthers = pen->GetFlags();
  pen->SetPredictable(TRUE);
  EXPECT_EQ(pen->GetFlags(), ulOthers | ENF_PREDICTABLE);
  pen->SetPredictable(FALSE);
  EXPECT_EQ(pen->GetFlags(), ulOthers & ~ENF_PREDICTABLE);

  m_pwo->RunTicks(2);
  pen->AddToPrediction();
  // The second call leaves the flag as it is but adds another record, so the list counts calls and
  // not entities.
  pen->AddToPrediction();
  EXPECT_EQ(pen->GetFlags() & ENF_WILLBEPREDICTED, (ULONG)ENF_WILLBEPREDICTED);
  ASSERT_EQ(_pNetwork->ga_aeAddedToPrediction.size(), 2u);
  EXPECT_EQ(_pNetwork->ga_aeAddedToPrediction[1].iTick, 2);
  EXPECT_EQ(_pNetwork->ga_aeAddedToPrediction[1].slID, (SLONG)pen->en_ulID);
  EXPECT_EQ(_pNetwork->ga_aeAddedToPrediction[1].strClass, "CJoinProbe");
}

// ---- the jump time

std::string Body(const char *strName, const char *strPlacement, const std::string &strLines = "") {
  return std::string("entity \"Classes\\TestPhysicsProbe.ecl\"\n  \"Name\" = \"") + strName + "\"\n" + strLines +
         "  at " + strPlacement + "\nend\n";
}

TEST_F(EnginePlayers, AJumpFromTheGroundNotesItsTickAndLeavesControl) {
  Level(Floor() + Body("Jumper", "(0, 0, 0)", "  \"Desired\" = (0, 6, 0)\n") + Body("Walker", "(10, 0, 0)", "  \"Desired\" = (0, 0, -4)\n") +
        Body("Faller", "(20, 5, 0)"));
  CMovableEntity *penJumper = Mover("Jumper");
  ASSERT_NE(penJumper, nullptr);
  // What a FakeJump long ago left behind.
  penJumper->en_tmJumped = -5;
  penJumper->en_tmControl = 1;
  m_pwo->RunTick();
  // The body jumps within the first tick, and the time noted is the one that tick advances to, not
  // 0.
  EXPECT_EQ(penJumper->en_tmJumped, 1 * CTimer::TickQuantum);
  EXPECT_EQ(penJumper->en_tmControl, 0.0);
  EXPECT_EQ(penJumper->GetReference(), nullptr);
  EXPECT_GT(penJumper->en_vCurrentTranslationAbsolute(2), 0.0f);
  // The time stays while it flies; each jump after a landing notes its own tick.
  INDEX ctJumps = 1;
  // The desired upward speed stays set, so the body jumps again after each landing. A changed time
  // is the sign of a new jump; with the first one counted beforehand, 40 ticks must give at least
  // three.
  for (INDEX i = 0; i < 40; i++) {
    const TIME tmBefore = penJumper->en_tmJumped;
    m_pwo->RunTick();
    if (penJumper->en_tmJumped == tmBefore) continue;
    ctJumps++;
    EXPECT_EQ(penJumper->en_tmJumped, _pTimer->CurrentTick());
    EXPECT_GT(penJumper->en_vCurrentTranslationAbsolute(2), 0.0f);
  }
  EXPECT_GE(ctJumps, 3);
  // Walking and falling are no jumps.
  EXPECT_EQ(Mover("Walker")->en_tmJumped, -1.0);
  EXPECT_EQ(Mover("Faller")->en_tmJumped, -1.0);
}

// ---- movement knobs

class Knobs : public EnginePlayers {
protected:
  // The base set-up comes first, because the contents table written here belongs to the world it
  // creates.
  void SetUp() override {
    EnginePlayers::SetUp();
    // Row 0: air; row 2: water that drowns in half-second beats.
    m_pwo->GetTables().wt_actContents[0].ct_ulFlags = 0x4;
    m_pwo->GetTables().wt_actContents[2].ct_fDensity = 1000;
    m_pwo->GetTables().wt_actContents[2].ct_ulFlags = 0x8;
    m_pwo->GetTables().wt_actContents[2].ct_fDrowningDamageAmount = 10;
    m_pwo->GetTables().wt_actContents[2].ct_tmDrowningDamageFrequency = 0.5f;
  }
};

TEST_F(Knobs, ForcedWaterHoldsThroughTheTicksAndTheBodyFloatsAndDrownsInIt) {
  // Light bodies with lungs (physics 0x80) that hold their breath for 0.2 s.
  const std::string strLines = "  \"Density\" = 500\n  \"Physics\" = 0x40000287\n";
  Level(Floor() + Body("Cork", "(0, 5, 0)", strLines) + Body("Twin", "(10, 5, 0)", strLines));
  CMovableEntity *pen = Mover("Cork");
  ASSERT_NE(pen, nullptr);
  pen->en_tmMaxHoldBreath = 0.2;
  // The twin gets the same body and the same short breath but no knobs, so any difference between
  // the two comes from the forced values.
  Mover("Twin")->en_tmMaxHoldBreath = 0.2;
  CMovementKnobs mk;
  // The content is forced both below and above the body, and an immersion of 1 puts all of it
  // under water.
  mk.mk_oiDnContent = 2;
  mk.mk_oiUpContent = 2;
  mk.mk_ofImmersionFactor = 1.0f;
  pen->SetMovementKnobs(mk);
  // At once, and after every tick.
  EXPECT_EQ(pen->en_iDnContent, 2);
  EXPECT_EQ(pen->en_fImmersionFactor, 1.0f);
  for (INDEX i = 0; i < 10; i++) {
    m_pwo->RunTick();
    EXPECT_EQ(pen->en_iDnContent, 2);
    EXPECT_EQ(pen->en_iUpContent, 2);
    EXPECT_EQ(pen->en_fImmersionFactor, 1.0f);
  }
  // The physics went by them: in the forced water the light body rose, in real air the other fell.
  EXPECT_GT(Pos(pen)(2), 5.0f);
  EXPECT_LT(Pos(Mover("Twin"))(2), 5.0f);
  EXPECT_EQ(Mover("Twin")->en_fImmersionFactor, 0.0f);
  // One beat of 10 and no more: breath runs out after 0.2 s, and the next beat would come half a
  // second after the first, beyond the ten ticks run.
  EXPECT_EQ(Prop<FLOAT>(pen, "Damage taken"), 10.0f);
  EXPECT_EQ(Prop<FLOAT>(Mover("Twin"), "Damage taken"), 0.0f);

  // Without knobs the physics' own values come back with the next move.
  pen->SetMovementKnobs(CMovementKnobs());
  m_pwo->RunTick();
  EXPECT_EQ(pen->en_iDnContent, 0);
  EXPECT_EQ(pen->en_fImmersionFactor, 0.0f);
}

TEST_F(Knobs, ForcedGroundAndSurfaceHoldAgainstTheEnginesOwnChanges) {
  Level(Floor() + Body("Hoverer", "(0, 5, 0)") + Body("Stander", "(10, 0, 0)") + Body("Platform", "(20, 0, 0)", "  \"Physics\" = 0\n"));
  CMovableEntity *penHoverer = Mover("Hoverer");
  CMovableEntity *penStander = Mover("Stander");
  CEntity *penPlatform = Named("Platform");
  ASSERT_TRUE(penHoverer != nullptr && penStander != nullptr && penPlatform != nullptr);
  CMovementKnobs mkOn;
  // This body hangs 5 m above the floor, so only the knob can give it a ground.
  mkOn.mk_openReference = CEntityPointer(penPlatform);
  mkOn.mk_oiReferenceSurface = 9;
  penHoverer->SetMovementKnobs(mkOn);
  CMovementKnobs mkOff;
  // A knob that holds a null pointer forces "no ground", which is not the same as a knob left
  // unset. The body stands on the floor, so without it a ground would be found.
  mkOff.mk_openReference = CEntityPointer();
  penStander->SetMovementKnobs(mkOff);
  m_pwo->RunTicks(3);
  EXPECT_EQ(penHoverer->GetReference(), penPlatform);
  EXPECT_EQ(penHoverer->en_iReferenceSurface, 9);
  EXPECT_EQ(penStander->GetReference(), nullptr);
  // What the engine does to the ground elsewhere does not undo them.
  penHoverer->Teleport(CPlacement3D(FLOAT3D(0, 8, 0), ANGLE3D(0, 0, 0)), FALSE);
  EXPECT_EQ(penHoverer->GetReference(), penPlatform);
  penHoverer->GiveImpulseTranslationAbsolute(FLOAT3D(0, 5, 0));
  EXPECT_EQ(penHoverer->GetReference(), penPlatform);
  // A forced ground that leaves the world is no ground.
  penPlatform->Destroy();
  m_pwo->RunTick();
  EXPECT_EQ(penHoverer->GetReference(), nullptr);
}

TEST_F(Knobs, CollisionBoxChangesFitAsForced) {
  // A ceiling 1.5 m over the floor between x = -5 and 5: the tall box does not fit under it.
  const std::string strTwoBoxes = "  collision (-0.5, 0, -0.5)-(0.5, 1, 0.5)\n  collision (-0.5, 0, -0.5)-(0.5, 2, 0.5)\n";
  struct Case {
    const char *c_strWhat;
    const char *c_strPlace;
    // With no value the real space decides; TRUE or FALSE overrides it. Each place is tried with
    // the forced answer opposite to the real one, so the two cannot be confused.
    std::optional<BOOL> c_obFits;
    BOOL c_bChanges;
  } acase[] = {
      {"room, no knob", "(20, 0, 0)", std::nullopt, TRUE},
      {"room, forced not to fit", "(20, 0, 0)", FALSE, FALSE},
      {"under the ceiling, no knob", "(0, 0, 0)", std::nullopt, FALSE},
      {"under the ceiling, forced to fit", "(0, 0, 0)", TRUE, TRUE},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strWhat);
    // Each case starts from an empty world, so bodies and ceilings of the case before cannot get
    // in the way.
    NewWorld();
    Level(Floor() + "entity \"Classes\\TestPhysicsBrush.ecl\"\n  \"Name\" = \"Ceiling\"\n  box (-5, 1.5, -5)-(5, 2.5, 5)\nend\n" +
          Body("Crouch", c.c_strPlace, strTwoBoxes));
    CMovableEntity *pen = Mover("Crouch");
    ASSERT_NE(pen, nullptr);
    CMovementKnobs mk;
    mk.mk_obCollisionBoxFits = c.c_obFits;
    pen->SetMovementKnobs(mk);
    EXPECT_EQ(pen->ChangeCollisionBoxIndexNow(1), c.c_bChanges);
    // A refused change leaves the index at 0, the box the body started with.
    EXPECT_EQ(pen->GetCollisionBoxIndex(), c.c_bChanges ? 1 : 0);
  }
}

TEST_F(Knobs, AChangeThatWaitsForRoomWaitsWhileForcedNotToFit) {
  Level(Floor() + Body("Crouch", "(0, 0, 0)", "  collision (-0.5, 0, -0.5)-(0.5, 1, 0.5)\n  collision (-0.5, 0, -0.5)-(0.5, 2, 0.5)\n"));
  CMovableEntity *pen = Mover("Crouch");
  ASSERT_NE(pen, nullptr);
  CMovementKnobs mk;
  mk.mk_obCollisionBoxFits = FALSE;
  pen->SetMovementKnobs(mk);
  // The box would fit here, so only the knob holds the change back. The request itself is kept,
  // and the first tick after the knob is lifted carries it out without a new call.
  pen->ChangeCollisionBoxIndexWhenPossible(1);
  m_pwo->RunTicks(5);
  EXPECT_EQ(pen->GetCollisionBoxIndex(), 0);
  pen->SetMovementKnobs(CMovementKnobs());
  m_pwo->RunTick();
  EXPECT_EQ(pen->GetCollisionBoxIndex(), 1);
  // Forcing a change still acts.
  pen->SetMovementKnobs(mk);
  // The knob says "does not fit" again, but a forced change does not ask.
  pen->ForceCollisionBoxIndexChange(0);
  EXPECT_EQ(pen->GetCollisionBoxIndex(), 0);
}

}  // namespace

// ---- the local player sources

namespace {

// The creation number serves as a label that tells one action from another.
CPlayerAction Created(SQUAD llCreated) {
  CPlayerAction pa;
  pa.pa_llCreated = llCreated;
  return pa;
}

}  // namespace

TEST_F(EnginePlayers, ALocalPlayerPlaysThroughASourceThatKeepsTheThreeActionsBeforeItsCurrentOne) {
  CJoinProbe *penAva = Join(0, "Ava");
  CJoinProbe *penBo = Join(1, "Bo", FALSE);
  ASSERT_NE(penAva, nullptr);
  ASSERT_NE(penBo, nullptr);
  // Bo joined as not local, so two players make only one source.
  ASSERT_EQ(_pNetwork->GetLocalSourcesCount(), 1);
  CPlayerSource *pls = _pNetwork->GetPlayerSource(penAva);
  ASSERT_EQ(pls, _pNetwork->GetLocalPlayerSource(0));
  EXPECT_EQ(pls->pls_iSlot, 0);
  EXPECT_EQ(pls->pls_pcCharacter, Character("Ava", 1));
  EXPECT_EQ(_pNetwork->GetPlayerSource(penBo), nullptr);
  // Every new action pushes the ones before it down by one: after 1, 2, 3 and 4 the current one is
  // 4 and the kept ones are 3, 2 and 1.
  for (SQUAD ll = 1; ll <= 4; ll++) _pNetwork->SetPlayerAction(0, Created(ll));
  EXPECT_EQ(pls->pls_paAction.pa_llCreated, 4);
  EXPECT_EQ(pls->pls_apaKept[0].pa_llCreated, 3);
  EXPECT_EQ(pls->pls_apaKept[1].pa_llCreated, 2);
  EXPECT_EQ(pls->pls_apaKept[2].pa_llCreated, 1);
  EXPECT_EQ(pls->pls_ctActions, 4);
  // The tick hands each player its slot's action, through the source or without one.
  _pNetwork->SetPlayerAction(1, Created(7));
  m_pwo->RunTick();
  EXPECT_EQ(penAva->m_paLast.pa_llCreated, 4);
  EXPECT_EQ(penBo->m_paLast.pa_llCreated, 7);
}

TEST_F(EnginePlayers, SourcesReorderedByCopyingKeepEachSlotWithItsPlayer) {
  CJoinProbe *penAva = Join(0, "Ava");
  CJoinProbe *penBo = Join(1, "Bo");
  CPlayerSource &plsFirst = *_pNetwork->GetLocalPlayerSource(0);
  CPlayerSource &plsSecond = *_pNetwork->GetLocalPlayerSource(1);
  // A copy by value is needed for the swap, since the two names above are references and the first
  // assignment overwrites the first source.
  const CPlayerSource plsWasFirst = plsFirst;
  plsFirst = plsSecond;
  plsSecond = plsWasFirst;
  EXPECT_EQ(_pNetwork->GetPlayerEntity(0), penAva);
  // The lookup follows the slot number stored in the source, not its position in the list, so each
  // player keeps its source after the swap.
  EXPECT_EQ(_pNetwork->GetPlayerSource(penAva), &plsSecond);
  EXPECT_EQ(_pNetwork->GetPlayerSource(penBo), &plsFirst);
  _pNetwork->SetPlayerAction(0, Created(5));
  m_pwo->RunTick();
  EXPECT_EQ(penAva->m_paLast.pa_llCreated, 5);
  // Bo's action is still the untouched one with number 0, so the action for slot 0 did not go to
  // whichever source now stands first.
  EXPECT_EQ(penBo->m_paLast.pa_llCreated, 0);
}

// An added player without an entity holds its slot for the one that joins there; a leave takes the
// slot's source, and the ones after it move up.
TEST_F(EnginePlayers, AnAddedPlayerHoldsTheFirstFreeSlotUntilAPlayerJoinsThere) {
  Join(0, "Ava");
  CPlayerSource *pls = _pNetwork->AddPlayer_t(Character("Cy", 9));
  ASSERT_NE(pls, nullptr);
  EXPECT_EQ(pls->pls_iSlot, 1);
  EXPECT_EQ(_pNetwork->GetPlayerEntity(1), nullptr);
  EXPECT_EQ(_pNetwork->AddPlayer_t(Character("Di", 10))->pls_iSlot, 2);
  CJoinProbe *penCy = Join(1, "Cy");
  EXPECT_EQ(_pNetwork->GetLocalSourcesCount(), 3);
  // The join takes over the source that was holding the slot instead of adding another, so the
  // count stays at three.
  EXPECT_EQ(_pNetwork->GetPlayerSource(penCy), pls);
  ASSERT_TRUE(_pNetwork->LeavePlayer(0));
  EXPECT_EQ(_pNetwork->GetLocalSourcesCount(), 2);
  EXPECT_EQ(_pNetwork->GetLocalPlayerSource(0)->pls_pcCharacter.GetName(), "Cy");
  EXPECT_EQ(_pNetwork->GetLocalPlayerSource(1)->pls_pcCharacter.GetName(), "Di");
  // Cy's source is looked up anew, because the leave has moved it from position 1 to 0; the
  // pointer obtained before the leave is not used again.
  EXPECT_EQ(_pNetwork->GetPlayerSource(penCy), _pNetwork->GetLocalPlayerSource(0));
}

TEST_F(EnginePlayers, AddingAPlayerFailsWhileATestAsksItToAndWhenEverySlotIsTaken) {
  Join(0, "Ava");
  _pNetwork->SetAddPlayerFailure("no room at the server");
  EXPECT_EQ(ErrorOf([] { _pNetwork->AddPlayer_t(Character("Cy", 9)); }), "no room at the server");
  EXPECT_EQ(_pNetwork->GetLocalSourcesCount(), 1);
  _pNetwork->SetAddPlayerFailure("");
  // Ava holds slot 0, so 15 additions take slots 1 to 15 and the next one must fail.
  for (INDEX i = 1; i < CNetworkLibrary::MaxPlayers; i++) _pNetwork->AddPlayer_t(Character("Cy", 9));
  EXPECT_EQ(ErrorOf([] { _pNetwork->AddPlayer_t(Character("Cy", 9)); }), "the session is full (16 players)");
  // The failed addition has left no source behind.
  EXPECT_EQ(_pNetwork->GetLocalSourcesCount(), CNetworkLibrary::MaxPlayers);
}
