// The player parenter as the engine drives it: where a trigger puts the entity it attaches and how it
// turns it, copies, the reversed roles, and what a start detaches.
#include "EnemyHarness.h"
#include <Vorlund/CutScenes/PlayerParenter.h>
#include <Vorlund/World/Marker.h>
#include <functional>
#include <vector>

namespace {

// Fixture for tests that build props, a player and a parenter on plain ground, send the parenter
// an event and then look at placements and parents. Most checks follow the event with no tick
// between, so they rely on the parenter handling it inside SendEvent.
class ParenterTest : public EnemyTest {
protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Ground();
  }
  CPlayerParenter *Parenter(CEntity *penToParent, const std::function<void(CPlayerParenter &)> &fnSetUp = {}) {
    // The parenter stands at the origin, away from the places the tests expect, so a result taken
    // from its own placement would show. The entity to parent is set before fnSetUp runs, so a
    // test can still change it. The test for an empty fnSetUp matters because calling an empty
    // std::function throws.
    return CreateStarted<CPlayerParenter>("Classes\\PlayerParenter.ecl", At(FLOAT3D(0, 0, 0)), [&](CPlayerParenter &en) {
      en.m_penEntityToParent = penToParent;
      if (fnSetUp) fnSetUp(en);
    });
  }
  static CPlacement3D At(const FLOAT3D &v, const ANGLE3D &a = ANGLE3D(0, 0, 0)) { return CPlacement3D(v, a); }
  // A prop that nothing moves but the parenter and its parent.
  CEntity *Prop(const FLOAT3D &v, const ANGLE3D &a = ANGLE3D(0, 0, 0)) {
    // Props are markers because MarkersMadeFrom finds copies by that class; a prop of another
    // class would make its copies invisible there.
    CEntity *pen = Create("Classes\\Marker.ecl", At(v, a));
    pen->Initialize();
    return pen;
  }
  // A player standing still at a place, turned.
  CPlayer *Player(const FLOAT3D &v, const ANGLE3D &a = ANGLE3D(0, 0, 0)) {
    // Join takes a position but no angles, so the teleport that follows is what turns the player.
    // The physics flags are cleared so that ticks do not move it off the exact place the checks
    // use.
    CPlayer *ppl = Join(v);
    ppl->SetPhysicsFlags(0);
    ppl->Teleport(At(v, a), FALSE);
    return ppl;
  }
  // The cause carried by the event is the entity the parenter works on as its player; the parenter
  // has no such pointer set here.
  static void Trigger(CEntity *pen, CEntity *penCaused) {
    ETrigger e;
    e.penCaused = penCaused;
    pen->SendEvent(e);
  }
  static void Start(CEntity *pen, CEntity *penCaused) {
    EStart e;
    e.penCaused = penCaused;
    pen->SendEvent(e);
  }
  // Heading, pitch and banking, in that order, in degrees.
  static FLOAT3D Angles(const CEntity *pen) { return pen->GetPlacement().pl_OrientationAngle; }
  // The entities are looked up by their recorded number, since one made after iFrom may be gone by
  // now; those are skipped. Take iFrom from the size of the record after the set-up, or the test's
  // own props are counted as copies.
  std::vector<CEntity *> MarkersMadeFrom(size_t iFrom) const {
    std::vector<CEntity *> apen;
    const auto &aec = _pRecorder->rec_aeCreated;
    for (size_t i = iFrom; i < aec.size(); i++) {
      CEntity *pen = m_pwo->EntityFromID((ULONG)aec[i].slID);
      if (pen != nullptr && pen->IsOfClass(vl::names::Marker)) apen.push_back(pen);
    }
    return apen;
  }
};

TEST_F(ParenterTest, DefaultsPutTheEntityOnThePlayerTurnedLikeItAndParentIt) {
  // The prop starts with three angles of its own, so the expected 30, 0, 0 shows they are
  // replaced; added up they would give 75, 10, 5.
  CEntity *penProp = Prop(FLOAT3D(20, 1, 20), ANGLE3D(45, 10, 5));
  CPlayer *ppl = Player(FLOAT3D(3, 0, 5), ANGLE3D(30, 0, 0));
  CPlayerParenter *pen = Parenter(penProp);
  EXPECT_EQ(pen->GetName(), CTString("Player Parenter"));
  Trigger(pen, ppl);
  EXPECT_VEC_NEAR(Pos(penProp), FLOAT3D(3, 0, 5), 1e-5f);
  EXPECT_VEC_NEAR(Angles(penProp), FLOAT3D(30, 0, 0), 1e-4f);
  EXPECT_EQ(penProp->GetParent(), ppl);
  // From now on the engine carries it.
  ppl->Teleport(At(FLOAT3D(8, 0, 5), ANGLE3D(30, 0, 0)), FALSE);
  // The player moved 5 along x, from 3 to 8, and after one tick the prop must have made the same
  // move without another trigger.
  Tick();
  EXPECT_VEC_NEAR(Pos(penProp), FLOAT3D(8, 0, 5), 1e-4f);
}

TEST_F(ParenterTest, WithoutTeleportOrRotationTheEntityKeepsItsPlacementAndIsOnlyParented) {
  CEntity *penProp = Prop(FLOAT3D(20, 1, 20), ANGLE3D(45, 10, 5));
  CPlayer *ppl = Player(FLOAT3D(3, 0, 5), ANGLE3D(30, 0, 0));
  // With both switched off the parent is the one thing that changes, which shows that attaching
  // does not by itself move or turn the entity.
  CPlayerParenter *pen = Parenter(penProp, [](CPlayerParenter &en) {
    en.m_bTeleportToPlayer = FALSE;
    en.m_bAdjustRotation = FALSE;
  });
  Trigger(pen, ppl);
  EXPECT_VEC_NEAR(Pos(penProp), FLOAT3D(20, 1, 20), 1e-5f);
  EXPECT_VEC_NEAR(Angles(penProp), FLOAT3D(45, 10, 5), 1e-4f);
  EXPECT_EQ(penProp->GetParent(), ppl);
}

// Heading 90 turns the player's first axis onto the world's -z.
TEST_F(ParenterTest, TheOffsetIsAlongThePlayersAxesUnlessAbsolute) {
  struct Case {
    BOOL bAbsolute;
    FLOAT3D vAt;
  };
  // The offset is (1, 2, 0) from a player at (3, 0, 5). Along the player's axes the 1 goes to -z,
  // giving (3, 2, 4); absolute, it stays on x, giving (4, 2, 5).
  for (const Case &c : {Case{.bAbsolute = FALSE, .vAt = FLOAT3D(3, 2, 4)}, Case{.bAbsolute = TRUE, .vAt = FLOAT3D(4, 2, 5)}}) {
    SCOPED_TRACE(c.bAbsolute);
    CEntity *penProp = Prop(FLOAT3D(20, 1, 20));
    CPlayer *ppl = Player(FLOAT3D(3, 0, 5), ANGLE3D(90, 0, 0));
    CPlayerParenter *pen = Parenter(penProp, [&](CPlayerParenter &en) {
      en.m_fOffsetX = 1;
      en.m_fOffsetY = 2;
      en.m_bAbsoluteOffset = c.bAbsolute;
      en.m_fHeadingOffset = 10;
      en.m_fPitchOffset = 20;
      en.m_fBankingOffset = 30;
    });
    Trigger(pen, ppl);
    EXPECT_VEC_NEAR(Pos(penProp), c.vAt, 1e-4f);
    // The angle offsets are added to the player's angles in both cases, 90 + 10 = 100 for the
    // heading; the absolute setting affects the position alone.
    EXPECT_VEC_NEAR(Angles(penProp), FLOAT3D(100, 20, 30), 1e-4f);
  }
}

TEST_F(ParenterTest, EachTriggerAttachesANewCopyAndTheOriginalNeverMoves) {
  CEntity *penProp = Prop(FLOAT3D(20, 1, 20));
  CPlayer *ppl = Player(FLOAT3D(3, 0, 5));
  CPlayerParenter *pen = Parenter(penProp, [](CPlayerParenter &en) {
    en.m_bCopyEntity = TRUE;
    en.m_fOffsetZ = -2;
  });
  // Marked after the original prop is made, so the record from here on holds the copies and not
  // the original.
  const size_t iMark = _pRecorder->rec_aeCreated.size();
  for (INDEX i = 0; i < 3; i++) {
    Trigger(pen, ppl);
    Tick();
  }
  const std::vector<CEntity *> apenCopies = MarkersMadeFrom(iMark);
  ASSERT_EQ(apenCopies.size(), 3u);
  for (CEntity *penCopy : apenCopies) {
    EXPECT_NE(penCopy, penProp);
    EXPECT_EQ(penCopy->GetParent(), ppl);
    // The three copies share one spot, z being 5 - 2 = 3, as the player stands still between
    // triggers.
    EXPECT_VEC_NEAR(Pos(penCopy), FLOAT3D(3, 0, 3), 1e-4f);
  }
  EXPECT_VEC_NEAR(Pos(penProp), FLOAT3D(20, 1, 20), 1e-5f);
  EXPECT_EQ(penProp->GetParent(), nullptr);
}

TEST_F(ParenterTest, ReversedThePlayerRidesOnTheEntity) {
  CEntity *penCart = Prop(FLOAT3D(20, 1, 20), ANGLE3D(180, 0, 0));
  CPlayer *ppl = Player(FLOAT3D(3, 0, 5));
  // With the roles reversed the offset counts from the cart, so the player ends at height 1 + 1 =
  // 2 and takes the cart's heading of 180.
  CPlayerParenter *pen = Parenter(penCart, [](CPlayerParenter &en) {
    en.m_bParentPlayerToEntity = TRUE;
    en.m_fOffsetY = 1;
  });
  Trigger(pen, ppl);
  EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(20, 2, 20), 1e-4f);
  EXPECT_VEC_NEAR(Angles(ppl), FLOAT3D(180, 0, 0), 1e-4f);
  EXPECT_EQ(ppl->GetParent(), penCart);
  EXPECT_EQ(penCart->GetParent(), nullptr);
}

// A copy of the player would be a second body for its slot.
TEST_F(ParenterTest, AReversedCopyAttachesThePlayerItselfAndCopiesNothing) {
  CEntity *penCart = Prop(FLOAT3D(20, 1, 20));
  CPlayer *ppl = Player(FLOAT3D(3, 0, 5));
  CPlayerParenter *pen = Parenter(penCart, [](CPlayerParenter &en) {
    en.m_bParentPlayerToEntity = TRUE;
    en.m_bCopyEntity = TRUE;
  });
  const size_t iMark = _pRecorder->rec_aeCreated.size();
  Trigger(pen, ppl);
  // The whole creation record is compared, not just the markers, so a second player would be
  // noticed too.
  EXPECT_EQ(_pRecorder->rec_aeCreated.size(), iMark);
  EXPECT_EQ(ppl->GetParent(), penCart);
  EXPECT_VEC_NEAR(Pos(ppl), FLOAT3D(20, 1, 20), 1e-4f);
}

TEST_F(ParenterTest, ATriggerWithoutAnEntityToParentOrACauseDoesNothing) {
  CEntity *penProp = Prop(FLOAT3D(20, 1, 20));
  CPlayer *ppl = Player(FLOAT3D(3, 0, 5));
  CPlayerParenter *penNone = Parenter(nullptr);
  CPlayerParenter *pen = Parenter(penProp);
  // Counted after the set-up, because Player itself teleports the player it makes.
  const size_t iTeleports = _pRecorder->rec_atTeleports.size(), iParents = _pRecorder->rec_apParents.size();
  Trigger(penNone, ppl);
  Trigger(pen, nullptr);
  Tick();
  EXPECT_EQ(_pRecorder->rec_atTeleports.size(), iTeleports);
  EXPECT_EQ(_pRecorder->rec_apParents.size(), iParents);
  EXPECT_VEC_NEAR(Pos(penProp), FLOAT3D(20, 1, 20), 1e-5f);
}

// A start detaches everything riding on the player, whoever attached it; nothing riding on another.
TEST_F(ParenterTest, AStartDetachesEverythingParentedToThePlayer) {
  CPlayer *ppl = Player(FLOAT3D(3, 0, 5));
  CEntity *penOther = Prop(FLOAT3D(-10, 0, 0));
  CEntity *penProp = Prop(FLOAT3D(20, 1, 20));
  CEntity *penByHand = Prop(FLOAT3D(4, 0, 5));
  CEntity *penOnOther = Prop(FLOAT3D(-9, 0, 0));
  penByHand->SetParent(ppl);
  penOnOther->SetParent(penOther);
  CPlayerParenter *pen = Parenter(penProp);
  Trigger(pen, ppl);
  // The prop begins without a parent, so unless it is attached first the null check after the
  // start would prove nothing.
  ASSERT_EQ(penProp->GetParent(), ppl);
  Start(pen, ppl);
  EXPECT_EQ(penProp->GetParent(), nullptr);
  EXPECT_EQ(penByHand->GetParent(), nullptr);
  EXPECT_EQ(penOnOther->GetParent(), penOther);
}

TEST_F(ParenterTest, AReversedStartDetachesOnlyThePlayer) {
  CEntity *penCart = Prop(FLOAT3D(20, 1, 20));
  CPlayer *ppl = Player(FLOAT3D(3, 0, 5));
  CEntity *penOnPlayer = Prop(FLOAT3D(3, 1, 5));
  // This prop rides on the player, so a start that worked as in the unreversed case would detach
  // it; here it has to stay.
  penOnPlayer->SetParent(ppl);
  CPlayerParenter *pen = Parenter(penCart, [](CPlayerParenter &en) { en.m_bParentPlayerToEntity = TRUE; });
  Trigger(pen, ppl);
  ASSERT_EQ(ppl->GetParent(), penCart);
  Start(pen, ppl);
  EXPECT_EQ(ppl->GetParent(), nullptr);
  EXPECT_EQ(penOnPlayer->GetParent(), ppl);
}

TEST_F(ParenterTest, ParentingsNameTheParenterThatMadeThem) {
  CEntity *penProp = Prop(FLOAT3D(20, 1, 20));
  CPlayer *ppl = Player(FLOAT3D(3, 0, 5));
  CPlayerParenter *pen = Parenter(penProp);
  const size_t iMark = _pRecorder->rec_apParents.size();
  Trigger(pen, ppl);
  // One trigger makes exactly one parenting. This has to stop the test on failure, since the next
  // line reads the record at iMark.
  ASSERT_EQ(_pRecorder->rec_apParents.size(), iMark + 1);
  const CRecordedParent &rp = _pRecorder->rec_apParents[iMark];
  EXPECT_EQ(rp.slID, (SLONG)penProp->en_ulID);
  EXPECT_EQ(rp.slParent, (SLONG)ppl->en_ulID);
  EXPECT_EQ(rp.slBy, (SLONG)pen->en_ulID);
}

TEST_F(ParenterTest, SavedWaitingItStillAttachesAfterLoading) {
  CEntity *penProp = Prop(FLOAT3D(20, 1, 20));
  CEntity *penCarrier = Prop(FLOAT3D(3, 0, 5));
  CPlayerParenter *pen = Parenter(penProp, [](CPlayerParenter &en) { en.m_fOffsetY = 3; });
  Tick();
  // The numbers are kept because loading replaces the entities; afterwards each one is looked up
  // again instead of using the earlier pointers.
  const ULONG ulProp = penProp->en_ulID, ulCarrier = penCarrier->en_ulID;
  CPlayerParenter *penLoaded = SavedAndLoaded(pen);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_FLOAT_EQ(penLoaded->m_fOffsetY, 3.0f);
  // The cause is a marker here, so the parenter accepts an entity that is not a player. Its entity
  // to parent is not set again and must have come through the save; the height is 0 + 3 = 3.
  Trigger(penLoaded, m_pwo->EntityFromID(ulCarrier));
  EXPECT_EQ(m_pwo->EntityFromID(ulProp)->GetParent(), m_pwo->EntityFromID(ulCarrier));
  EXPECT_VEC_NEAR(Pos(m_pwo->EntityFromID(ulProp)), FLOAT3D(3, 3, 5), 1e-4f);
}

}  // namespace
