// Environment bases walking routes of environment markers, driven by ticks and levels as the engine
// runs them.
#include "Harness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Enemies/Framework/WatchPlayers.h>
#include <Vorlund/World/EnvironmentBase.h>
#include <Vorlund/World/EnvironmentMarker.h>
#include <algorithm>
#include <cmath>

namespace {

// Builds routes of environment markers and the bases that walk them, then drives both through the
// world's ticks. A test links markers by setting m_penTarget, makes a walker aimed at one of them,
// calls Initialize on it, lets its first wait pass and sends EEnvironmentStart. From there it
// reads positions, the walker's current m_penTarget, the recorded warnings and the recorded
// events. The order matters: a start sent during the first wait is lost, and the tests would then
// see a walker that stands still.
class WorldEnvironment : public EngineTest {
protected:
  // Returns a marker that is already initialized but has no successor; the tests set m_penTarget
  // afterwards, which works because the walk reads the link when it gets there. A marker left
  // without a successor is the end of its route.
  CEnvironmentMarker *Marker(const char *strName, const FLOAT3D &vPos, FLOAT fWait = 0.0f) {
    auto *pen = static_cast<CEnvironmentMarker *>(Create("Classes\\EnvironmentMarker.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0))));
    pen->m_strName = strName;
    pen->m_fWaitTime = fWait;
    // Destinations on the marker itself keep the walk free of chance.
    pen->m_fMarkerRange = 0.0f;
    pen->Initialize();
    return pen;
  }
  // Returns the base before Initialize, so that a test can still change properties that Initialize
  // reads, such as the watcher, the texture or the attachments. Each test that needs a running
  // entity must call Initialize itself. penTarget may be null.
  CEnvironmentBase *Walker(CEntity *penTarget, const FLOAT3D &vPos = FLOAT3D(0, 0, 0)) {
    auto *pen = static_cast<CEnvironmentBase *>(Create("Classes\\EnvironmentBase.ecl", CPlacement3D(vPos, ANGLE3D(0, 0, 0))));
    pen->m_penTarget = penTarget;
    // Nobody describes this model, so it has the default hundred animations.
    pen->m_fnModel = CTFileName("Models\\Deer\\Deer.mdl");
    // At 8 units per second and 0.05 s per tick this is at most 0.4 units a tick; the tick counts
    // and distance limits below are built on that.
    pen->m_fMoveSpeed = 8.0f;
    pen->m_fRotateSpeed = 360.0f;
    return pen;
  }
  // A tick is 0.05 s, so 20 of them make one second.
  void Ticks(INDEX ct) {
    for (INDEX i = 0; i < ct; i++) m_pwo->RunTick();
  }
  // Past the random first wait (at most 3 s), when the entity starts listening.
  void PastFirstWait() { Ticks(61); }
  FLOAT DistanceTo(CEntity *pen, CEntity *penTo) {
    return (pen->GetPlacement().pl_PositionVector - penTo->GetPlacement().pl_PositionVector).Length();
  }
  // Compares whole strings, so the expected text must match to the last character. A warning whose
  // ending can vary needs a prefix check instead.
  BOOL Warned(const CTString &str) {
    const auto &astr = _pRecorder->rec_astrWarnings;
    return std::find(astr.begin(), astr.end(), str) != astr.end();
  }
};

TEST_F(WorldEnvironment, WalksTheRouteMarkerByMarkerAndStandsAtItsEnd) {
  CEnvironmentMarker *penA = Marker("A", FLOAT3D(0, 0, 0));
  CEnvironmentMarker *penB = Marker("B", FLOAT3D(0, 0, -20), 1.0f);
  CEnvironmentMarker *penC = Marker("C", FLOAT3D(20, 0, -20));
  penA->m_penTarget = penB;
  penB->m_penTarget = penC;
  penB->m_iAnimation = 3;
  penB->m_fMoveSpeed = 4.0f;
  CEnvironmentBase *pen = Walker(penA);
  // Initialize comes after the route is linked and the walker's properties are set.
  pen->Initialize();
  PastFirstWait();
  const FLOAT3D vStart = pen->GetPlacement().pl_PositionVector;
  // Nobody has started it: it stands.
  Ticks(20);
  EXPECT_EQ(pen->GetPlacement().pl_PositionVector, vStart);

  pen->SendEvent(EEnvironmentStart());
  // Arrived: it waits at B with B's animation.
  INDEX iTick = 0;
  // Animation 3 is set on B alone, so seeing it on the model marks the moment the wait at B
  // begins. The limit of 400 ticks turns a walker that gets lost into a failure instead of an
  // endless loop.
  while (pen->GetModelObject()->GetAnim() != 3) {
    ASSERT_LT(iTick++, 400) << "never waited at B";
    m_pwo->RunTick();
  }
  EXPECT_EQ(pen->m_penTarget.ep_pen, penB);
  // Within the marker's 5 units, plus at most one steering period of walking past the check.
  EXPECT_LE(DistanceTo(pen, penB), 5.0f + 8.0f * 0.5f);
  const FLOAT3D vAtB = pen->GetPlacement().pl_PositionVector;
  // B's wait is 1 s, or 20 ticks. Looking again after 15 stays inside it, so the walker must still
  // be in place and still play B's animation.
  Ticks(15);
  EXPECT_LT((pen->GetPlacement().pl_PositionVector - vAtB).Length(), 0.01f);
  EXPECT_EQ(pen->GetModelObject()->GetAnim(), 3);

  iTick = 0;
  // Both conditions are needed: the target changes to C as the walk there begins, while the
  // distance tells that it has arrived.
  while (pen->m_penTarget.ep_pen != penC || DistanceTo(pen, penC) > 5.0f) {
    ASSERT_LT(iTick++, 600) << "never reached C";
    m_pwo->RunTick();
  }
  // The speed of 4 set on B has replaced the walker's own 8 for the stretch after B.
  EXPECT_FLOAT_EQ(pen->m_fMoveSpeed, 4.0f);
  // The end of the route: it stays at C for good.
  Ticks(4);
  const FLOAT3D vAtC = pen->GetPlacement().pl_PositionVector;
  // Ten seconds is far longer than any wait on this route, so a walker that meant to go on would
  // have moved by now.
  Ticks(200);
  EXPECT_EQ(pen->m_penTarget.ep_pen, penC);
  EXPECT_LT((pen->GetPlacement().pl_PositionVector - vAtC).Length(), 0.01f);
  EXPECT_FALSE(pen->IsDeleted());
}

TEST_F(WorldEnvironment, AClosedRouteIsWalkedForEver) {
  CEnvironmentMarker *penA = Marker("A", FLOAT3D(0, 0, -15));
  CEnvironmentMarker *penB = Marker("B", FLOAT3D(15, 0, -15));
  CEnvironmentMarker *penC = Marker("C", FLOAT3D(15, 0, 0));
  penA->m_penTarget = penB;
  penB->m_penTarget = penC;
  penC->m_penTarget = penA;
  // The target given at the start is where the route is taken up, not the first stop: the walk
  // goes to its successor. Aimed at C, the walker therefore reaches A first. It stands 15 units
  // from C, so C is not counted as reached before the walk begins.
  CEnvironmentBase *pen = Walker(penC);
  pen->Initialize();
  PastFirstWait();
  pen->SendEvent(EEnvironmentStart());
  std::vector<CEntity *> apenReached;
  for (INDEX i = 0; i < 2000 && apenReached.size() < 7; i++) {
    m_pwo->RunTick();
    CEntity *penAt = pen->m_penTarget.ep_pen;
    // The walker stays within 5 units of a marker for several ticks, so a marker is added only
    // when it differs from the last one. Comparing with the last entry alone still lets A, B and C
    // come up again on the next round.
    if (DistanceTo(pen, penAt) <= 5.0f && (apenReached.empty() || apenReached.back() != penAt)) apenReached.push_back(penAt);
  }
  const std::vector<CEntity *> apenExpected = {penA, penB, penC, penA, penB, penC, penA};
  EXPECT_EQ(apenReached, apenExpected);
}

// Stopped on the way to B, it stands; started again, it waits as at B and walks on to B's successor.
TEST_F(WorldEnvironment, StopSendsItIdleAndStartGoesOnPastTheMarkerItWasHeadedFor) {
  CEnvironmentMarker *penA = Marker("A", FLOAT3D(0, 0, 0));
  CEnvironmentMarker *penB = Marker("B", FLOAT3D(0, 0, -60));
  CEnvironmentMarker *penC = Marker("C", FLOAT3D(30, 0, 0));
  penA->m_penTarget = penB;
  penB->m_penTarget = penC;
  CEnvironmentBase *pen = Walker(penA);
  pen->Initialize();
  PastFirstWait();
  pen->SendEvent(EEnvironmentStart());
  // Two seconds at 8 units per second cover at most 16 of the 60 units to B, so the stop is sure
  // to catch it on the way.
  Ticks(40);
  EXPECT_EQ(pen->m_penTarget.ep_pen, penB);
  pen->SendEvent(EEnvironmentStop());
  Ticks(2);
  // Taken two ticks after the stop, so that the event has been handled and the movement has ended
  // before the position is used as a reference.
  const FLOAT3D vStopped = pen->GetPlacement().pl_PositionVector;
  EXPECT_LT(vStopped(3), -5.0f);
  EXPECT_GT(DistanceTo(pen, penB), 20.0f);
  Ticks(40);
  EXPECT_LT((pen->GetPlacement().pl_PositionVector - vStopped).Length(), 0.01f);
  // Stop reaches nobody while it stands.
  pen->SendEvent(EEnvironmentStop());
  Ticks(1);
  // The last recorded stop is the second one, sent while the walker was already standing.
  EXPECT_FALSE(EventsTo(pen, EEnvironmentStop::Code).back().bHandled);

  pen->SendEvent(EEnvironmentStart());
  for (INDEX i = 0; i < 600 && DistanceTo(pen, penC) > 5.0f; i++) m_pwo->RunTick();
  EXPECT_LE(DistanceTo(pen, penC), 5.0f);
  // Having stopped short of B, it does not turn back to it: the target is now C.
  EXPECT_EQ(pen->m_penTarget.ep_pen, penC);
}

TEST_F(WorldEnvironment, WithoutATargetItStandsWhenStarted) {
  CEnvironmentBase *pen = Walker(nullptr);
  pen->Initialize();
  PastFirstWait();
  pen->SendEvent(EEnvironmentStart());
  Ticks(100);
  EXPECT_EQ(pen->GetPlacement().pl_PositionVector, FLOAT3D(0, 0, 0));
  EXPECT_FALSE(pen->IsDeleted());
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

// A target of another class is reported with its name and dropped; the rest of the level goes on.
TEST_F(WorldEnvironment, ALevelTargetOfTheWrongClassIsReportedAndDropped) {
  ParseLevel_t(*m_pwo, R"(vorlund-level 1
entity "Classes\Marker.ecl"
  "Name" = "Plain post"
end
entity "Classes\EnvironmentBase.ecl"
  "Name" = "Deer"
  "Target" = @"Plain post"
end
entity "Classes\EnvironmentMarker.ecl"
  "Name" = "Later"
end
)", "Levels\\Herd.lvl");
  auto *pen = static_cast<CEnvironmentBase *>(m_pwo->EntityWithName("Deer"));
  // The checks below go through the pointer, so the test has to end here if the name was not
  // found.
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(Warned("Target 'Plain post' is not of Environment Marker class!"));
  EXPECT_EQ(pen->m_penTarget.ep_pen, nullptr);
  // This entity follows the one with the wrong target in the level text. Its presence, with its
  // render type set, shows that reading went on after the warning.
  ASSERT_NE(m_pwo->EntityWithName("Later"), nullptr);
  EXPECT_EQ(m_pwo->EntityWithName("Later")->GetRenderType(), RT_EDITORMODEL);
}

TEST_F(WorldEnvironment, AWrongClassMetOnTheRouteIsReportedAndTheWalkerStands) {
  CEnvironmentMarker *penA = Marker("A", FLOAT3D(0, 0, -20));
  CEntity *penPost = Create("Classes\\Marker.ecl", CPlacement3D(FLOAT3D(0, 0, -40), ANGLE3D(0, 0, 0)));
  static_cast<CMarker *>(penPost)->m_strName = "Post";
  // The post has a proper environment marker as its own successor. A walker that skipped the wrong
  // class and followed the link would end up with that marker as its target, not with null.
  static_cast<CMarker *>(penPost)->m_penTarget = Marker("Beyond", FLOAT3D(0, 0, -60));
  penPost->Initialize();
  CEnvironmentBase *pen = Walker(penA);
  pen->Initialize();
  // The first marker is right; its successor is found wrong only when the walk reaches it.
  penA->m_penTarget = penPost;
  PastFirstWait();
  pen->SendEvent(EEnvironmentStart());
  Ticks(400);
  EXPECT_TRUE(Warned("Target 'Post' is not of Environment Marker class!"));
  EXPECT_EQ(pen->m_penTarget.ep_pen, nullptr);
  EXPECT_FALSE(pen->IsDeleted());
}

// ---- mended faults

TEST_F(WorldEnvironment, EndingTakesTheWatcherAlong) {
  CEnvironmentBase *pen = Walker(nullptr);
  pen->m_bUseWatcher = TRUE;
  pen->m_fRange = 30.0f;
  pen->m_fWatcherFrequency = 0.5f;
  pen->Initialize();
  PastFirstWait();
  // The cast gives null both for a missing watcher and for an entity of another class, so one
  // check covers the two cases.
  auto *penWatcher = dynamic_cast<CWatchPlayers *>(pen->m_penWatcher.ep_pen);
  ASSERT_NE(penWatcher, nullptr);
  EXPECT_EQ(penWatcher->m_penOwner.ep_pen, pen);
  EXPECT_FLOAT_EQ(penWatcher->m_fDistance, 30.0f);
  EXPECT_FLOAT_EQ(penWatcher->m_fWaitTime, 0.5f);
  EXPECT_FALSE(penWatcher->m_bRangeWatcher);
  // A player coming close makes the watcher send the same start event that the other tests send by
  // hand, and one going far makes it send the stop.
  EXPECT_EQ(penWatcher->m_eetEventClose, EET_ENVIRONMENTSTART);
  EXPECT_EQ(penWatcher->m_eetEventFar, EET_ENVIRONMENTSTOP);
  // The IDs are copied while both entities exist; after the EEnd the pointers may no longer be
  // followed, so the world is asked by ID.
  const ULONG ulBase = pen->en_ulID, ulWatcher = penWatcher->en_ulID;

  pen->SendEvent(EEnd());
  m_pwo->RunTick();
  EXPECT_FALSE(IsInWorld(ulBase));
  EXPECT_FALSE(IsInWorld(ulWatcher));
}

TEST_F(WorldEnvironment, HeadingSpeedTurnsWithinOnePeriodNeverFasterThanTheRotateSpeed) {
  // No Initialize here: HeadingSpeed is called directly, with just the rotate speed and the move
  // frequency set.
  CEnvironmentBase *pen = Walker(nullptr);
  pen->m_fRotateSpeed = 60.0f;
  struct Case {
    FLOAT fFrequency, fHeading, fSpeed;
  } acase[] = {
      {0.5f, 90.0f, 60.0f},   {0.5f, 10.0f, 20.0f},  {0.5f, -90.0f, -60.0f}, {0.5f, 350.0f, -20.0f},
      {0.5f, -350.0f, 20.0f}, {0.5f, 0.0f, 0.0f},
      // A period that is not above 0 is one tick: small differences are turned within that tick.
      {0.0f, 2.0f, 40.0f},    {-1.0f, -1.0f, -20.0f}, {0.0f, 90.0f, 60.0f},
  };
  // The speed is the heading, brought into -180 to 180 degrees, divided by the period and limited
  // to the rotate speed. With 0.5 s, 10 degrees give 20 and 90 degrees would give 180, cut to 60;
  // 350 counts as -10 and gives -20. With a period of 0 the divisor is 0.05 s, so 2 degrees give
  // 40.
  for (const Case &c : acase) {
    pen->m_fMoveFrequency = c.fFrequency;
    EXPECT_NEAR(pen->HeadingSpeed(c.fHeading), c.fSpeed, 1e-3f) << "period " << c.fFrequency << ", heading " << c.fHeading;
  }
}

TEST_F(WorldEnvironment, AMoveFrequencyOfZeroStillWalksToTheMarker) {
  CEnvironmentMarker *penA = Marker("A", FLOAT3D(0, 0, 0));
  // B lies off to the side, so the walker has to turn, which brings the period into the
  // calculation.
  CEnvironmentMarker *penB = Marker("B", FLOAT3D(10, 0, -20));
  penA->m_penTarget = penB;
  CEnvironmentBase *pen = Walker(penA);
  pen->m_fMoveFrequency = 0.0f;
  pen->Initialize();
  PastFirstWait();
  pen->SendEvent(EEnvironmentStart());
  for (INDEX i = 0; i < 400 && DistanceTo(pen, penB) > 5.0f; i++) m_pwo->RunTick();
  const FLOAT3D v = pen->GetPlacement().pl_PositionVector;
  // A position that is not a number would end the loop above at once, since its comparison with 5
  // is false. This check tells that case from an arrival.
  EXPECT_TRUE(std::isfinite(v(1)) && std::isfinite(v(3)));
  EXPECT_LE(DistanceTo(pen, penB), 5.0f);
}

TEST_F(WorldEnvironment, ATextureThatCannotBeLoadedIsReportedAndTheEntityGoesOn) {
  // Must come before Initialize, which is where the texture gets loaded.
  _pAssets->MarkMissing(CTFileName("Models\\Deer\\Broken.tex"));
  CEnvironmentMarker *penA = Marker("A", FLOAT3D(0, 0, 0));
  CEnvironmentMarker *penB = Marker("B", FLOAT3D(0, 0, -20));
  penA->m_penTarget = penB;
  CEnvironmentBase *pen = Walker(penA);
  pen->m_fnTexture = CTFileName("Models\\Deer\\Broken.tex");
  pen->Initialize();
  const auto &astr = _pRecorder->rec_astrWarnings;
  ASSERT_FALSE(astr.empty());
  // Finding the text at position 0 means the warning begins with it; the reason after the colon is
  // left open.
  EXPECT_EQ(astr.front().str_String.rfind("Cannot load 'Models\\Deer\\Broken.tex': ", 0), 0u) << astr.front().c_str();
  EXPECT_EQ(pen->GetRenderType(), RT_MODEL);
  PastFirstWait();
  pen->SendEvent(EEnvironmentStart());
  for (INDEX i = 0; i < 400 && DistanceTo(pen, penB) > 5.0f; i++) m_pwo->RunTick();
  EXPECT_LE(DistanceTo(pen, penB), 5.0f);
}

TEST_F(WorldEnvironment, TheFirstWaitHearsOnlyItsTimer) {
  CEnvironmentMarker *penA = Marker("A", FLOAT3D(0, 0, 0));
  CEnvironmentMarker *penB = Marker("B", FLOAT3D(0, 0, -30));
  penA->m_penTarget = penB;
  CEnvironmentBase *pen = Walker(penA);
  pen->Initialize();
  // Both events are sent before any tick has run, so they arrive during the first wait, however
  // short chance makes it.
  pen->SendEvent(EEnvironmentStart());
  pen->SendEvent(EDeactivate());
  Ticks(1);
  EXPECT_FALSE(EventsTo(pen, EEnvironmentStart::Code).back().bHandled);
  EXPECT_FALSE(EventsTo(pen, EDeactivate::Code).back().bHandled);
  EXPECT_EQ(pen->GetRenderType(), RT_MODEL);
  // Not even a start that came too early moves it later.
  Ticks(200);
  EXPECT_EQ(pen->GetPlacement().pl_PositionVector, FLOAT3D(0, 0, 0));
}

// In every later wait it can be hidden and shown; "Colliding" decides whether it is solid again.
TEST_F(WorldEnvironment, DeactivateHidesItAndActivateShowsItAgain) {
  struct Case {
    BOOL bColliding;
    ULONG ulCollision;
  } acase[] = {{TRUE, 0x37C02u}, {FALSE, 0u}};
  // Both rounds use the same world, and the first entity stays in it while the second is tested.
  for (const Case &c : acase) {
    CEnvironmentBase *pen = Walker(nullptr);
    pen->m_bColliding = c.bColliding;
    pen->Initialize();
    EXPECT_EQ(pen->GetCollisionFlags(), c.ulCollision);
    // The physics flags are the same in both cases; "Colliding" changes the collision flags alone.
    EXPECT_EQ(pen->GetPhysicsFlags(), 0x40000204u);
    PastFirstWait();
    pen->SendEvent(EDeactivate());
    Ticks(1);
    EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
    EXPECT_EQ(pen->GetCollisionFlags(), 0u);
    pen->SendEvent(EActivate());
    Ticks(1);
    EXPECT_EQ(pen->GetRenderType(), RT_MODEL);
    EXPECT_EQ(pen->GetCollisionFlags(), c.ulCollision);
  }
}

// An EEnd while it walks only cuts the walk short; once it waits, an EEnd ends it.
TEST_F(WorldEnvironment, EndWhileWalkingCutsTheWalkShortAndEndsItLater) {
  CEnvironmentMarker *penA = Marker("A", FLOAT3D(0, 0, 0));
  CEnvironmentMarker *penB = Marker("B", FLOAT3D(0, 0, -80));
  penA->m_penTarget = penB;
  CEnvironmentBase *pen = Walker(penA);
  pen->Initialize();
  PastFirstWait();
  pen->SendEvent(EEnvironmentStart());
  // One second covers at most 8 of the 80 units, so the first EEnd arrives in the middle of the
  // walk.
  Ticks(20);
  const ULONG ulID = pen->en_ulID;
  pen->SendEvent(EEnd());
  Ticks(1);
  EXPECT_FALSE(pen->IsDeleted());
  EXPECT_GT(DistanceTo(pen, penB), 20.0f);
  // The first EEnd has put the walker back into its wait, where this second one is taken as the
  // end of the entity.
  pen->SendEvent(EEnd());
  Ticks(1);
  EXPECT_FALSE(IsInWorld(ulID));
}

TEST_F(WorldEnvironment, AnAttachmentRepeatingAnEarlierModelIsLeftOut) {
  CEnvironmentBase *pen = Walker(nullptr);
  pen->m_fnAttachment1Model = CTFileName("Models\\Deer\\Antlers.mdl");
  pen->m_iAttachment1Position = 0;
  // The same model as attachment 1 but at another position: position 1 must stay empty, while the
  // third attachment, with a model of its own, is still added.
  pen->m_fnAttachment2Model = CTFileName("Models\\Deer\\Antlers.mdl");
  pen->m_iAttachment2Position = 1;
  pen->m_fnAttachment3Model = CTFileName("Models\\Deer\\Bell.mdl");
  pen->m_iAttachment3Position = 2;
  pen->m_fAttachment3Stretch = 2.0f;
  pen->m_iAttachment3Animation = 4;
  pen->Initialize();
  CModelObject *pmo = pen->GetModelObject();
  EXPECT_NE(pmo->GetAttachmentModel(0), nullptr);
  EXPECT_EQ(pmo->GetAttachmentModel(1), nullptr);
  ASSERT_NE(pmo->GetAttachmentModel(2), nullptr);
  EXPECT_EQ(pmo->GetAttachmentModel(2)->amo_moModelObject.mo_Stretch, FLOAT3D(2, 2, 2));
  EXPECT_EQ(pmo->GetAttachmentModel(2)->amo_moModelObject.GetAnim(), 4);
  // The editor lists an attachment's animations from the model attached there.
  EXPECT_EQ(pen->GetAnimData((SLONG)offsetof(CEnvironmentBase, m_iAttachment3Animation)),
            pmo->GetAttachmentModel(2)->amo_moModelObject.GetData());
  EXPECT_EQ(pen->GetAnimData((SLONG)offsetof(CEnvironmentBase, m_iAnimation)), pmo->GetData());
}

TEST_F(WorldEnvironment, AMarkerWithAModelThatIsMissingListsTheAxisAnimations) {
  _pAssets->MarkMissing(CTFileName("Models\\Deer\\Gone.mdl"));
  // Created without the Marker helper, so that the default name, speed and range can be seen
  // before anything changes them.
  auto *pen = static_cast<CEnvironmentMarker *>(Create("Classes\\EnvironmentMarker.ecl"));
  EXPECT_EQ(pen->GetName(), "Marker");
  EXPECT_FLOAT_EQ(pen->m_fMoveSpeed, -1.0f);
  EXPECT_FLOAT_EQ(pen->m_fMarkerRange, 5.0f);
  pen->m_fnModel = CTFileName("Models\\Deer\\Gone.mdl");
  pen->Initialize();
  // Unlike a base with a missing texture, a marker with a missing model says nothing and takes the
  // axis model instead.
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  EXPECT_EQ(pen->m_moModel.GetName(), "Models\\Editor\\Axis.mdl");
  EXPECT_EQ(pen->GetAnimData((SLONG)offsetof(CEnvironmentMarker, m_iAnimation)), pen->m_moModel.GetData());
  CTFileName fnmClass;
  CTString strProperty;
  EXPECT_TRUE(pen->DropsMarker(fnmClass, strProperty));
  EXPECT_EQ(fnmClass, "Classes\\EnvironmentMarker.ecl");
  EXPECT_EQ(strProperty, "Target");
}

// The state stack is saved with its state IDs: a walk saved halfway goes on as it would have.
TEST_F(WorldEnvironment, ASavedWalkGoesOnAfterLoading) {
  CEnvironmentMarker *penA = Marker("A", FLOAT3D(0, 0, 0));
  CEnvironmentMarker *penB = Marker("B", FLOAT3D(0, 0, -30), 1.0f);
  CEnvironmentMarker *penC = Marker("C", FLOAT3D(30, 0, -30));
  penA->m_penTarget = penB;
  penB->m_penTarget = penC;
  CEnvironmentBase *pen = Walker(penA);
  pen->Initialize();
  PastFirstWait();
  pen->SendEvent(EEnvironmentStart());
  // After 1.5 s it has covered at most 12 of the 30 units to B, so the save falls in the middle of
  // a walk, with the wait at B and the way to C still ahead.
  Ticks(30);
  // Pointers into the first world are of no use in the loaded one, so the entities are found again
  // by their IDs.
  const ULONG ulID = pen->en_ulID, ulC = penC->en_ulID;
  CTMemoryStream strm = Save();
  // The first world runs on after the save to give the reference; the loaded one must then run
  // exactly as many ticks for the two positions to be comparable.
  Ticks(200);
  const FLOAT3D vGoneOn = pen->GetPlacement().pl_PositionVector;
  ASSERT_EQ(pen->m_penTarget.ep_pen, penC);

  NewWorld();
  m_pwo->Load_t(strm);
  auto *penLoaded = static_cast<CEnvironmentBase *>(m_pwo->EntityFromID(ulID));
  ASSERT_NE(penLoaded, nullptr);
  Ticks(200);
  EXPECT_EQ(penLoaded->m_penTarget.ep_pen, m_pwo->EntityFromID(ulC));
  EXPECT_LT((penLoaded->GetPlacement().pl_PositionVector - vGoneOn).Length(), 0.01f);
}

}  // namespace
