// Markers, the background viewer and the world settings controller, created through their class files,
// and GetWSC, which finds the controller through the world's background viewer.
#include "Harness.h"
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/WorldSettingsController.h>

namespace {

// Shared fixture for all the tests here. Entities come from Create by class file name and are left
// uninitialised, so a test can set properties first and then call Initialize to see what it does
// with them.
class WorldMarkers : public EngineTest {
protected:
  // Both casts are unchecked: T has to fit the class the file names, and that class has to derive
  // from CMarker when a name is passed. Initialize is left to the caller.
  template <class T> T *Make(const char *strClass, const char *strName = nullptr) {
    CEntity *pen = Create(strClass);
    // A null name keeps the default "Marker", while "" is written like any other name and leaves
    // the entity unnamed.
    if (strName != nullptr) static_cast<CMarker *>(pen)->m_strName = strName;
    return static_cast<T *>(pen);
  }
  // Whether the last delivery to the entity of that code was taken.
  BOOL LastHandled(CEntity *pen, SLONG slCode) {
    // An event that was not delivered at all fails the test here, so a caller expecting FALSE
    // cannot pass merely because nothing arrived. EXPECT does not stop the function, so the return
    // checks for an empty list again before it calls back().
    std::vector<CRecordedEvent> aev = EventsTo(pen, slCode);
    EXPECT_FALSE(aev.empty());
    return !aev.empty() && aev.back().bHandled;
  }
  // IsTargetValid is told which property is meant by its offset, so tests look that up by the
  // property's name. A missing property fails the test and gives -1.
  SLONG OffsetOf(CEntity *pen, const char *strProperty) {
    CEntityProperty *pep = pen->PropertyForName(strProperty);
    EXPECT_NE(pep, nullptr) << strProperty;
    return pep != nullptr ? pep->ep_slOffset : -1;
  }
};

// ---- the plain marker

TEST_F(WorldMarkers, PlainMarkerIsANamedEditorModelThatTouchesNothing) {
  CMarker *pen = Make<CMarker>("Classes\\Marker.ecl");
  // Both sets of flags start out nonzero, so the zeros checked below must come from Initialize and
  // not from the defaults.
  pen->SetPhysicsFlags(0x200);
  pen->SetCollisionFlags(0x37C02);
  pen->Initialize();
  EXPECT_EQ(pen->GetName(), "Marker");
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pen->GetCollisionFlags(), 0u);
  ASSERT_NE(pen->GetModelObject(), nullptr);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "Models\\Editor\\Axis.mdl");
  EXPECT_EQ(pen->GetModelObject()->mo_toTexture.GetName(), "Models\\Editor\\Vector.tex");
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_TRUE(pen->IsMarker());
}

TEST_F(WorldMarkers, DescriptionIsRebuiltFromTheTargetOnEveryCall) {
  CMarker *pen = Make<CMarker>("Classes\\Marker.ecl");
  EXPECT_EQ(pen->GetDescription(), "-><none>");
  CMarker *penUnnamed = Make<CMarker>("Classes\\Marker.ecl", "");
  pen->m_penTarget = penUnnamed;
  EXPECT_EQ(pen->GetDescription(), "->");
  pen->m_penTarget = Make<CMarker>("Classes\\Marker.ecl", "Gate");
  EXPECT_EQ(pen->GetDescription(), "->Gate");
  EXPECT_EQ(pen->GetTarget(), pen->m_penTarget.ep_pen);
  // Only the target changes here, nothing in pen itself. A description kept from the call before
  // would still say "->Gate".
  static_cast<CMarker *>(pen->m_penTarget.ep_pen)->m_strName = "Gate 2";
  EXPECT_EQ(pen->GetDescription(), "->Gate 2");
  pen->m_penTarget = nullptr;
  EXPECT_EQ(pen->GetDescription(), "-><none>");
}

TEST_F(WorldMarkers, DefaultsReleaseTheTargetReference) {
  CMarker *pen = Make<CMarker>("Classes\\Marker.ecl", "Start");
  CEntity *penTarget = Make<CMarker>("Classes\\Marker.ecl");
  // The count is compared with its value before the link, so the test does not depend on how many
  // references creation itself leaves.
  const INDEX ctBefore = penTarget->GetReferenceCount();
  pen->m_penTarget = penTarget;
  EXPECT_EQ(penTarget->GetReferenceCount(), ctBefore + 1);
  // Setting the defaults has to go through the counted pointer. Clearing the raw pointer alone
  // would leave the target's count one too high.
  pen->SetDefaultProperties();
  EXPECT_EQ(penTarget->GetReferenceCount(), ctBefore);
  EXPECT_EQ(pen->m_penTarget.ep_pen, nullptr);
  EXPECT_EQ(pen->GetName(), "Marker");
  EXPECT_TRUE(pen->m_strDescription.IsEmpty());
}

TEST_F(WorldMarkers, RoutesRunThroughTargetAndGrowWithPlainMarkers) {
  CMarker *pen = Make<CMarker>("Classes\\Marker.ecl");
  // The string starts as "x" so that a call which returns TRUE without writing its result is
  // caught.
  CTString strProperty = "x";
  EXPECT_TRUE(pen->MovesByTargetedRoute(strProperty));
  EXPECT_EQ(strProperty, "Target");
  CTFileName fnmClass;
  strProperty = "x";
  EXPECT_TRUE(pen->DropsMarker(fnmClass, strProperty));
  EXPECT_EQ(fnmClass, "Classes\\Marker.ecl");
  EXPECT_EQ(strProperty, "Target");
  // The class file it names makes a marker again.
  EXPECT_TRUE(Create(fnmClass.c_str())->IsOfClass(vl::names::Marker));
}

TEST_F(WorldMarkers, UsedMemoryCountsTheNameAndTheDescription) {
  // The name is emptied first, so the baseline holds no characters of the default "Marker" and the
  // sums below count just what is added.
  CMarker *pen = Make<CMarker>("Classes\\Marker.ecl", "");
  const SLONG slEmpty = pen->GetUsedMemory();
  EXPECT_GT(slEmpty, (SLONG)sizeof(CEntity));
  pen->m_strName = "Twelve chars";
  EXPECT_EQ(pen->GetUsedMemory(), slEmpty + 12);
  pen->GetDescription();  // "-><none>"
  EXPECT_EQ(pen->GetUsedMemory(), slEmpty + 12 + 8);
}

TEST_F(WorldMarkers, PlainMarkerHandlesNoEvent) {
  CMarker *pen = Make<CMarker>("Classes\\Marker.ecl");
  pen->Initialize();
  pen->SendEvent(EStart());
  pen->SendEvent(ETrigger());
  EXPECT_FALSE(LastHandled(pen, EStart::Code));
  EXPECT_FALSE(LastHandled(pen, ETrigger::Code));
}

// Derived classes keep the marker's properties under the marker's own IDs, reached through its record.
TEST_F(WorldMarkers, DerivedMarkersReachTheMarkerPropertiesByTheirIDs) {
  // The viewer stands for the derived classes: the IDs starting with 0xCA are declared by the
  // marker, 0xD301 by the viewer itself.
  CEntity *pen = Create("Classes\\BackgroundViewer.ecl");
  const struct { ULONG ulID; const char *strName; } aCases[] = {{0xCA01, "Name"}, {0xCA02, "Target"}, {0xCA03, ""}};
  for (const auto &c : aCases) {
    CEntityProperty *pep = pen->PropertyForID(c.ulID);
    // This has to be an ASSERT, since the lines after it read through the pointer.
    ASSERT_NE(pep, nullptr) << std::hex << c.ulID;
    EXPECT_STREQ(pep->ep_strName, c.strName);
    EXPECT_EQ(pep->ep_ulColor, c.ulID == 0xCA02 ? 0x007F00FFu : c.ulID == 0xCA03 ? 0u : 0x7F0000FFu);
  }
  // The pointers are compared, so the lookup by ID and the lookup by name must end at the same
  // property record.
  EXPECT_EQ(pen->PropertyForID(0xD301), pen->PropertyForName("Active"));
}

// ---- the background viewer

TEST_F(WorldMarkers, ViewerTakesItsClassNameOnlyWhenStillNamedMarker) {
  // This one still has the marker's default name when Initialize runs, which is the sign that
  // nobody named it. "Sky" below was given on purpose and has to survive.
  CBackgroundViewer *penDefault = Make<CBackgroundViewer>("Classes\\BackgroundViewer.ecl");
  CBackgroundViewer *penNamed = Make<CBackgroundViewer>("Classes\\BackgroundViewer.ecl", "Sky");
  penDefault->Initialize();
  penNamed->Initialize();
  EXPECT_EQ(penDefault->GetName(), "Background Viewer");
  EXPECT_EQ(penNamed->GetName(), "Sky");
  EXPECT_EQ(penDefault->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(penDefault->GetModelObject()->mo_fnmModel, "Models\\Editor\\Axis.mdl");
  EXPECT_TRUE(penDefault->IsImportant());
}

TEST_F(WorldMarkers, TheLastActiveViewerStartedIsRegisteredAndEStartRegistersAnyViewer) {
  CBackgroundViewer *penFirst = Make<CBackgroundViewer>("Classes\\BackgroundViewer.ecl", "First");
  CBackgroundViewer *penSecond = Make<CBackgroundViewer>("Classes\\BackgroundViewer.ecl", "Second");
  CBackgroundViewer *penInactive = Make<CBackgroundViewer>("Classes\\BackgroundViewer.ecl", "Inactive");
  // The flag is cleared before Initialize because that is where it is read. Cleared afterwards, it
  // would not keep the viewer from registering.
  penInactive->m_bActive = FALSE;
  penFirst->Initialize();
  penSecond->Initialize();
  penInactive->Initialize();
  // The second viewer replaced the first, and the inactive one, initialised last of all, left the
  // registration as it was.
  EXPECT_EQ(m_pwo->GetBackgroundViewer(), penSecond);

  penFirst->SendEvent(EStart());
  EXPECT_EQ(m_pwo->GetBackgroundViewer(), penFirst);
  EXPECT_TRUE(LastHandled(penFirst, EStart::Code));
  // The active flag matters just at initialisation: EStart registers this viewer although its flag
  // is still FALSE.
  penInactive->SendEvent(EStart());
  EXPECT_EQ(m_pwo->GetBackgroundViewer(), penInactive);
}

TEST_F(WorldMarkers, ViewerIgnoresEveryEventButEStart) {
  CBackgroundViewer *pen = Make<CBackgroundViewer>("Classes\\BackgroundViewer.ecl");
  // Being inactive, the viewer does not register itself in Initialize, so the null at the end
  // shows that none of the three events registered it either.
  pen->m_bActive = FALSE;
  pen->Initialize();
  pen->SendEvent(EStop());
  pen->SendEvent(ETrigger());
  pen->SendEvent(EActivate());
  EXPECT_FALSE(LastHandled(pen, EStop::Code));
  EXPECT_FALSE(LastHandled(pen, ETrigger::Code));
  EXPECT_FALSE(LastHandled(pen, EActivate::Code));
  EXPECT_EQ(m_pwo->GetBackgroundViewer(), nullptr);
}

TEST_F(WorldMarkers, ViewerAcceptsOnlyAControllerForTheControllerAndAnythingForTarget) {
  CBackgroundViewer *pen = Make<CBackgroundViewer>("Classes\\BackgroundViewer.ecl");
  const SLONG slController = OffsetOf(pen, "World settings controller");
  const SLONG slTarget = OffsetOf(pen, "Target");
  CEntity *penWSC = Create("Classes\\WorldSettingsController.ecl");
  CEntity *penMarker = Create("Classes\\Marker.ecl");
  // A controller of a derived class is refused for the slot, so the check asks for the class
  // itself and not for its descendants. A null target is refused for both properties.
  CEntity *penDerivedWSC = Create("Classes\\TestWorldSettingsControllerDerived.ecl");
  const struct { SLONG slOffset; CEntity *penTarget; BOOL bValid; } aCases[] = {
      {slController, penWSC, TRUE},     {slController, penMarker, FALSE}, {slController, penDerivedWSC, FALSE},
      {slController, nullptr, FALSE},   {slTarget, penMarker, TRUE},      {slTarget, penWSC, TRUE},
      {slTarget, nullptr, FALSE},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(pen->IsTargetValid(c.slOffset, c.penTarget), c.bValid)
        << c.slOffset << " " << (c.penTarget ? c.penTarget->GetClassName() : "none");
  }
}

TEST_F(WorldMarkers, ViewerDefaultsAreActiveWithoutController) {
  CBackgroundViewer *pen = Make<CBackgroundViewer>("Classes\\BackgroundViewer.ecl", "Sky");
  // The fresh value is checked before the flag is turned off, so both creation and
  // SetDefaultProperties are shown to give TRUE.
  EXPECT_TRUE(pen->m_bActive);
  CEntity *penWSC = Create("Classes\\WorldSettingsController.ecl");
  // Taken before the viewer points at the controller, so an equal count at the end means the
  // link's reference was given back.
  const INDEX ctBefore = penWSC->GetReferenceCount();
  pen->m_bActive = FALSE;
  pen->m_penWorldSettingsController = penWSC;
  pen->SetDefaultProperties();
  EXPECT_TRUE(pen->m_bActive);
  EXPECT_EQ(pen->m_penWorldSettingsController.ep_pen, nullptr);
  EXPECT_EQ(penWSC->GetReferenceCount(), ctBefore);
  // The defaults bring back the marker's own name. "Background Viewer" appears when Initialize
  // runs on a viewer still called that.
  EXPECT_EQ(pen->GetName(), "Marker");
}

// ---- GetWSC

TEST_F(WorldMarkers, GetWSCAnswersOnlyAControllerBehindABackgroundViewer) {
  // The table mixes kinds of viewer and controller. A derived viewer is accepted but a derived
  // controller is not, so the two links are checked by different rules, and a plain marker is
  // refused in either place.
  enum Viewer { NO_VIEWER, VIEWER, DERIVED_VIEWER, MARKER_AS_VIEWER };
  enum Controller { NO_CONTROLLER, CONTROLLER, DERIVED_CONTROLLER, MARKER_AS_CONTROLLER };
  const struct { Viewer eViewer; Controller eController; BOOL bFound; } aCases[] = {
      {NO_VIEWER, NO_CONTROLLER, FALSE},         {VIEWER, NO_CONTROLLER, FALSE},
      {VIEWER, CONTROLLER, TRUE},                {DERIVED_VIEWER, CONTROLLER, TRUE},
      {MARKER_AS_VIEWER, CONTROLLER, FALSE},     {VIEWER, MARKER_AS_CONTROLLER, FALSE},
      {VIEWER, DERIVED_CONTROLLER, FALSE},
  };
  for (const auto &c : aCases) {
    // A new world for each case keeps a viewer registered by the case before from answering for
    // this one. The asker must be created after it, so that it belongs to the new world.
    NewWorld();
    CEntity *penAsker = Create("Classes\\Marker.ecl");
    CEntity *penController = nullptr;
    switch (c.eController) {
      case NO_CONTROLLER: break;
      case CONTROLLER: penController = Create("Classes\\WorldSettingsController.ecl"); break;
      case DERIVED_CONTROLLER: penController = Create("Classes\\TestWorldSettingsControllerDerived.ecl"); break;
      case MARKER_AS_CONTROLLER: penController = Create("Classes\\Marker.ecl"); break;
    }
    CEntity *penViewer = nullptr;
    switch (c.eViewer) {
      case NO_VIEWER: break;
      case VIEWER: penViewer = Create("Classes\\BackgroundViewer.ecl"); break;
      case DERIVED_VIEWER: penViewer = Create("Classes\\TestBackgroundViewerDerived.ecl"); break;
      case MARKER_AS_VIEWER: penViewer = Create("Classes\\Marker.ecl"); break;
    }
    if (penViewer != nullptr) {
      // A marker has a Target where a viewer has its controller; neither may be taken for the other.
      const char *strLink = c.eViewer == MARKER_AS_VIEWER ? "Target" : "World settings controller";
      // The link is written through the property record because penViewer may be a marker or a
      // viewer, which have no common member for it. It stays null in the cases without a
      // controller.
      penViewer->PropertyValue<CEntityPointer>(penViewer->PropertyForName(strLink)) = penController;
      penViewer->Initialize();
      // The viewer is set by hand because a plain marker does not register itself. For the real
      // viewers this repeats what Initialize has done.
      m_pwo->SetBackgroundViewer(penViewer);
    }
    CWorldSettingsController *pwsc = GetWSC(penAsker);
    EXPECT_EQ(pwsc, c.bFound ? penController : nullptr) << c.eViewer << " " << c.eController;
  }
}

TEST_F(WorldMarkers, GetWSCOfNoEntityOrOfAnEntityOutsideAWorldIsNone) {
  EXPECT_EQ(GetWSC(nullptr), nullptr);
  // Built on the stack and not through Create, this marker belongs to no world, so GetWSC has to
  // check for one before it looks for a viewer.
  CMarker mrLoose;
  EXPECT_EQ(GetWSC(&mrLoose), nullptr);
}

TEST_F(WorldMarkers, InactiveViewerLeavesTheWorldWithoutController) {
  CBackgroundViewer *pen = Make<CBackgroundViewer>("Classes\\BackgroundViewer.ecl");
  CEntity *penWSC = Create("Classes\\WorldSettingsController.ecl");
  pen->m_bActive = FALSE;
  pen->m_penWorldSettingsController = penWSC;
  penWSC->Initialize();
  pen->Initialize();
  // The link to the controller is set, yet nothing is found, because the search starts from the
  // world's registered viewer. Any entity of the world can ask, here the controller itself.
  EXPECT_EQ(GetWSC(penWSC), nullptr);
  // Registering the viewer is all that was lacking: the same question now finds the controller.
  pen->SendEvent(EStart());
  EXPECT_EQ(GetWSC(penWSC), penWSC);
}

// ---- the world settings controller

class WorldSettings : public WorldMarkers {
protected:
  // Created anew for each test but not initialised, since Initialize overwrites the storm times
  // and some tests need their own.
  CWorldSettingsController *m_pwsc = nullptr;
  void SetUp() override {
    WorldMarkers::SetUp();
    m_pwsc = static_cast<CWorldSettingsController *>(Create("Classes\\WorldSettingsController.ecl"));
  }
  // Turns seconds into the nearest whole tick: the 0.5 keeps a quotient that falls just short of a
  // whole number from losing a tick. With ticks of 0.05 s, 15 s becomes tick 300. The lerp factor
  // of 1 puts the frame exactly on that tick.
  void SetTime(TIME tm) {
    _pTimer->tm_iTick = (INDEX)(tm / CTimer::TickQuantum + 0.5);
    _pTimer->tm_fLerpFactor = 1.0f;
  }
  void TearDown() override {
    // The timer is global and outlives the test, so a factor of 0.5 left behind would shift the
    // times later tests see.
    _pTimer->tm_fLerpFactor = 1.0f;
    WorldMarkers::TearDown();
  }
};

TEST_F(WorldSettings, StormFactorRisesHoldsAndFades) {
  // The factor rises from 10 to 20, holds until 50 and fades until 60. At 15 it is (15 - 10) / 10
  // = 0.5, at 55 it is 1 - (55 - 50) / 10 = 0.5. The finish time is where the fade starts, not
  // where it ends.
  m_pwsc->m_tmStormBegin = 10;
  m_pwsc->m_tmStormFadeIn = 10;
  m_pwsc->m_tmStormFinish = 50;
  m_pwsc->m_tmStormFadeOut = 10;
  const struct { TIME tm; FLOAT fFactor; } aCases[] = {
      {0, 0}, {5, 0}, {10, 0}, {15, 0.5f}, {20, 1}, {30, 1}, {50, 1}, {55, 0.5f}, {60, 0}, {100, 0},
  };
  for (const auto &c : aCases) {
    SetTime(c.tm);
    EXPECT_NEAR(m_pwsc->GetStormFactor(), c.fFactor, 1e-4f) << c.tm;
  }
}

TEST_F(WorldSettings, StormFactorFollowsTheInterpolatedTime) {
  // Beginning at 0 with a fade-in of 1 s, the factor equals the time in seconds, so it can be read
  // as the clock. Using the tick alone would give 0.5.
  m_pwsc->m_tmStormBegin = 0;
  m_pwsc->m_tmStormFadeIn = 1;
  m_pwsc->m_tmStormFinish = 100;
  _pTimer->tm_iTick = 10;  // the frame lies halfway between ticks 9 and 10: 0.475 s
  _pTimer->tm_fLerpFactor = 0.5f;
  EXPECT_NEAR(m_pwsc->GetStormFactor(), 0.475f, 1e-4f);
}

TEST_F(WorldSettings, AfterMainNoStormShowsUntilAStormControllerSetsTimes) {
  // These times would show a storm at 5 s, so the zeros below prove that Initialize replaced them.
  m_pwsc->m_tmStormBegin = 0;
  m_pwsc->m_tmStormFinish = 10;
  m_pwsc->Initialize();
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormBegin, 99999.0f);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmStormFinish, 100000.0f);
  // The last time is the new beginning itself, where the rise has not yet left 0.
  for (TIME tm : {0.0, 5.0, 1000.0, 99999.0}) {
    SetTime(tm);
    EXPECT_EQ(m_pwsc->GetStormFactor(), 0.0f) << tm;
  }
  EXPECT_EQ(m_pwsc->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(m_pwsc->GetModelObject()->mo_fnmModel, "Models\\Editor\\WorldSettingsController.mdl");
  EXPECT_EQ(m_pwsc->GetModelObject()->mo_toTexture.GetName(), "Models\\Editor\\WorldSettingsController.tex");
  EXPECT_EQ(m_pwsc->GetName(), "World settings controller");
}

TEST_F(WorldSettings, MainClearsScrollAndTextButKeepsCreditsAndPicture) {
  // A plain marker will do as the holder, because the fields are written directly here and no
  // event is involved.
  CEntity *penHolder = Create("Classes\\Marker.ecl");
  m_pwsc->m_penActiveScroll = penHolder;
  m_pwsc->m_penActiveTextFX = penHolder;
  m_pwsc->m_penActiveCredits = penHolder;
  m_pwsc->m_penActiveHudPic = penHolder;
  m_pwsc->Initialize();
  EXPECT_EQ(m_pwsc->m_penActiveScroll.ep_pen, nullptr);
  EXPECT_EQ(m_pwsc->m_penActiveTextFX.ep_pen, nullptr);
  // Credits and picture are left alone, so a holder set before the controller is initialised keeps
  // its place in these two slots.
  EXPECT_EQ(m_pwsc->m_penActiveCredits.ep_pen, penHolder);
  EXPECT_EQ(m_pwsc->m_penActiveHudPic.ep_pen, penHolder);
}

// What a holder sends: start or stop, with itself as the sender.
template <class E> E Overlay(BOOL bStart, CEntity *penSender) {
  // Works for any event type with these two fields, which lets the four overlay events share one
  // helper.
  E e;
  e.bStart = bStart;
  e.penSender = penSender;
  return e;
}

TEST_F(WorldSettings, AStartReplacesTheShowingHolderAndOnlyItsOwnStopClearsIt) {
  CEntity *penA = Create("Classes\\Marker.ecl");
  CEntity *penB = Create("Classes\\Marker.ecl");
  m_pwsc->Initialize();
  m_pwsc->SendEvent(Overlay<EScroll>(TRUE, penA));
  EXPECT_EQ(m_pwsc->m_penActiveScroll.ep_pen, penA);
  m_pwsc->SendEvent(Overlay<EScroll>(TRUE, penB));
  EXPECT_EQ(m_pwsc->m_penActiveScroll.ep_pen, penB);
  // A late stop from the holder already replaced must not clear the one now showing, so the sender
  // is compared with the slot before it is emptied.
  m_pwsc->SendEvent(Overlay<EScroll>(FALSE, penA));
  EXPECT_EQ(m_pwsc->m_penActiveScroll.ep_pen, penB);
  m_pwsc->SendEvent(Overlay<EScroll>(FALSE, penB));
  EXPECT_EQ(m_pwsc->m_penActiveScroll.ep_pen, nullptr);
  EXPECT_TRUE(LastHandled(m_pwsc, EScroll::Code));
  // The previous holder's reference went with it.
  EXPECT_EQ(penA->GetReferenceCount(), 1);
}

TEST_F(WorldSettings, EachOverlayEventKeepsItsOwnSlot) {
  CEntity *penPicture = Create("Classes\\Marker.ecl");
  CEntity *penText = Create("Classes\\Marker.ecl");
  CEntity *penCredits = Create("Classes\\Marker.ecl");
  m_pwsc->Initialize();
  m_pwsc->SendEvent(Overlay<EHudPicFX>(TRUE, penPicture));
  m_pwsc->SendEvent(Overlay<ETextFX>(TRUE, penText));
  m_pwsc->SendEvent(Overlay<ECredits>(TRUE, penCredits));
  EXPECT_EQ(m_pwsc->m_penActiveHudPic.ep_pen, penPicture);
  EXPECT_EQ(m_pwsc->m_penActiveTextFX.ep_pen, penText);
  EXPECT_EQ(m_pwsc->m_penActiveCredits.ep_pen, penCredits);
  // No scroll was sent, so this slot must still be empty: the other three events may not spill
  // into it.
  EXPECT_EQ(m_pwsc->m_penActiveScroll.ep_pen, nullptr);

  // A text stop from the picture holder touches neither slot.
  m_pwsc->SendEvent(Overlay<ETextFX>(FALSE, penPicture));
  EXPECT_EQ(m_pwsc->m_penActiveHudPic.ep_pen, penPicture);
  EXPECT_EQ(m_pwsc->m_penActiveTextFX.ep_pen, penText);
  m_pwsc->SendEvent(Overlay<EHudPicFX>(FALSE, penPicture));
  EXPECT_EQ(m_pwsc->m_penActiveHudPic.ep_pen, nullptr);
  m_pwsc->SendEvent(Overlay<ECredits>(FALSE, penCredits));
  EXPECT_EQ(m_pwsc->m_penActiveCredits.ep_pen, nullptr);
  for (SLONG slCode : {EHudPicFX::Code, ETextFX::Code, ECredits::Code}) EXPECT_TRUE(LastHandled(m_pwsc, slCode));
}

TEST_F(WorldSettings, OtherEventsAreNotHandled) {
  m_pwsc->Initialize();
  for (SLONG slCode : {EStart::Code, EStop::Code, ETrigger::Code, ECenterMessage::Code}) {
    // A bare event with nothing but its code is enough, as the controller has no handler for these
    // codes that would read further fields.
    m_pwsc->SendEvent(CEntityEvent(slCode));
    EXPECT_FALSE(LastHandled(m_pwsc, slCode)) << slCode;
  }
}

TEST_F(WorldSettings, ParticlesHolderSlotTakesOnlyAnEnvironmentParticlesHolder) {
  const SLONG slHolder = OffsetOf(m_pwsc, "Environment Particles Holder");
  CEntity *penHolder = Create("Classes\\EnvironmentParticlesHolder.ecl");
  // The slot goes by the class's name: a stand-in that took the name is taken as well.
  CEntity *penNamedHolder = Create("Classes\\TestEnvironmentParticlesHolder.ecl");
  CEntity *penMarker = Create("Classes\\Marker.ecl");
  EXPECT_TRUE(m_pwsc->IsTargetValid(slHolder, penHolder));
  EXPECT_TRUE(m_pwsc->IsTargetValid(slHolder, penNamedHolder));
  EXPECT_FALSE(m_pwsc->IsTargetValid(slHolder, penMarker));
  EXPECT_FALSE(m_pwsc->IsTargetValid(slHolder, nullptr));
  EXPECT_TRUE(m_pwsc->IsTargetable());
  EXPECT_TRUE(m_pwsc->IsImportant());
}

// Every field is a property, so a saved game brings back the level-wide state exactly.
TEST_F(WorldSettings, SavedGameRestoresStormShakeGlareAndHolders) {
  CEntity *penHolder = Create("Classes\\Marker.ecl");
  // Initialize has to come before the fields are written, or it would overwrite the storm's
  // beginning. Its finish time of 100000 is left as it is and checked after loading.
  m_pwsc->Initialize();
  m_pwsc->m_tmStormBegin = 12.5f;
  m_pwsc->m_tmPlate3Off = 40;
  m_pwsc->m_tmShakeBegin = 3;
  m_pwsc->m_vShakeCentre = FLOAT3D(1, 2, 3);
  m_pwsc->m_bShakeGrows = TRUE;
  m_pwsc->m_colGlare = 0x12345678;
  m_pwsc->m_fGlareFallRatio = 0.25f;
  m_pwsc->m_colSkyShadeTo = 0x01020304;
  m_pwsc->SendEvent(Overlay<ECredits>(TRUE, penHolder));
  // The IDs are noted now because they are what identifies the same entities in the loaded world.
  // The old pointers, m_pwsc included, must not be used after NewWorld.
  const ULONG ulWSC = m_pwsc->en_ulID, ulHolder = penHolder->en_ulID;
  CTMemoryStream strm = Save();

  NewWorld();
  m_pwo->Load_t(strm);
  auto *pwsc = static_cast<CWorldSettingsController *>(m_pwo->EntityFromID(ulWSC));
  ASSERT_NE(pwsc, nullptr);
  EXPECT_FLOAT_EQ(pwsc->m_tmStormBegin, 12.5f);
  EXPECT_FLOAT_EQ(pwsc->m_tmStormFinish, 100000.0f);
  EXPECT_FLOAT_EQ(pwsc->m_tmPlate3Off, 40.0f);
  EXPECT_FLOAT_EQ(pwsc->m_tmShakeBegin, 3.0f);
  EXPECT_EQ(pwsc->m_vShakeCentre, FLOAT3D(1, 2, 3));
  EXPECT_TRUE(pwsc->m_bShakeGrows);
  EXPECT_EQ(pwsc->m_colGlare, 0x12345678u);
  EXPECT_FLOAT_EQ(pwsc->m_fGlareFallRatio, 0.25f);
  EXPECT_EQ(pwsc->m_colSkyShadeTo, 0x01020304u);
  // The slot must point at the holder that was loaded with this world, so the saved link is
  // resolved anew and not copied as an address.
  EXPECT_EQ(pwsc->m_penActiveCredits.ep_pen, m_pwo->EntityFromID(ulHolder));
}

TEST_F(WorldSettings, DefaultsMarkWhatHasNotHappenedYet) {
  m_pwsc->m_tmPlate1On = 5;
  m_pwsc->m_tmGlareOn = 5;
  // The controller holds itself, so putting back the defaults also has to cope with releasing a
  // reference to the very entity being reset.
  m_pwsc->m_penActiveHudPic = m_pwsc;
  m_pwsc->SetDefaultProperties();
  // There are two ways of saying not yet: the plate and room times lie far ahead at 1000000, while
  // the glare, shake and flash times lie before the start at -1. Code that compares with these
  // fields has to know which kind it reads.
  EXPECT_FLOAT_EQ(m_pwsc->m_tmPlate1On, 1000000.0f);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmMorphRoomOn, 1000000.0f);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmGlareOn, -1.0f);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmShakeBegin, -1.0f);
  EXPECT_FLOAT_EQ(m_pwsc->m_tmFlashStart, -1.0f);
  EXPECT_EQ(m_pwsc->m_penActiveHudPic.ep_pen, nullptr);
  EXPECT_EQ(m_pwsc->m_colSkyBlendFrom, 0xFFFFFF00u);
  EXPECT_EQ(m_pwsc->m_colSkyShadeTo, 0x7F7F7FFFu);
}

}  // namespace
