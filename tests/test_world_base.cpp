// The world base: its brush set-up, the engine's zoning event, and its answers to the engine's force,
// fog, haze, mirror and gradient questions, forwarded to the module's markers (probes that print what
// they are asked); its class hooks.
#include "Harness.h"
#include <Engine/Assets/Registry.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/World/GravityMarker.h>
#include <Vorlund/World/WorldBase.h>
#include <cmath>

namespace {

// Each test starts with a new world base whose `Initialize` this fixture does not call, so its
// description is still empty and a test can set properties first and then let `Initialize` turn
// them into brush flags. Markers are put into slots with `Fill`. What the engine asks of the world
// base then shows twice: in the answer, and in the console lines that `Asked` joins, which tell
// which marker was asked and for what number.
class WorldBase : public EngineTest {
protected:
  // Made by `SetUp` for every test and not destroyed here. The cast there is unchecked and relies
  // on the class file yielding a `CWorldBase`.
  CWorldBase *m_pwb = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    m_pwb = static_cast<CWorldBase *>(Create("Classes\\WorldBase.ecl"));
  }
  // The base tears down first, so whatever it still ends or releases finds the assets in place.
  // The registry is emptied last and starts the next test without this one's assets.
  void TearDown() override {
    EngineTest::TearDown();
    _pAssets->Clear();
  }

  // Puts a new marker probe of that class file, with that name, into the named slot.
  CEntity *Fill(const char *strSlot, const char *strClass, const char *strName) {
    CEntity *pen = Create(strClass);
    // The name is written through the property table, as the probe classes are known here only by
    // their class files. It is the name that slot questions return and that the console lines
    // quote.
    pen->PropertyValue<CTString>(pen->PropertyForName("Name")) = strName;
    CEntityProperty *pep = m_pwb->PropertyForName(strSlot);
    // An `ASSERT` cannot be used in a function that returns a value, so an unknown slot is
    // reported here and the null check below keeps the test from reading through it.
    EXPECT_NE(pep, nullptr) << strSlot;
    // The slot is written as a `CEntityPointer`, which counts references, so the marker gains one
    // that must go again when the slot is cleared. Writing a plain pointer would leave the count
    // wrong.
    if (pep != nullptr) m_pwb->PropertyValue<CEntityPointer>(pep) = pen;
    return pen;
  }
  // Gives the byte offset of a property within the entity, which is how `IsTargetValid` is told
  // the slot in question. An unknown name fails the test and gives -1.
  SLONG OffsetOf(const char *strProperty) {
    CEntityProperty *pep = m_pwb->PropertyForName(strProperty);
    EXPECT_NE(pep, nullptr) << strProperty;
    return pep != nullptr ? pep->ep_slOffset : -1;
  }
  // The console lines the probes printed, joined.
  std::string Asked() { return _pRecorder->ConsoleText().str_String; }
};

// ---- the brush

TEST_F(WorldBase, MainMakesASolidBrushWhoseFlagsAndDescriptionFollowTheProperties) {
  // Only zoning has words for being off, "non zoning". Background and anchored add their word when
  // on and nothing when off, so with all three off the text is just "non zoning".
  const struct { BOOL bZoning, bBackground, bAnchored; const char *strDescription; ULONG ulFlags; } aCases[] = {
      {.bZoning = TRUE, .bBackground = TRUE, .bAnchored = TRUE, .strDescription = "zoning background anchored",
       .ulFlags = ENF_ZONING | ENF_BACKGROUND | ENF_ANCHORED},
      {.bZoning = FALSE, .bBackground = FALSE, .bAnchored = FALSE, .strDescription = "non zoning", .ulFlags = 0},
      {.bZoning = FALSE, .bBackground = TRUE, .bAnchored = FALSE, .strDescription = "non zoning background",
       .ulFlags = ENF_BACKGROUND},
      {.bZoning = TRUE, .bBackground = FALSE, .bAnchored = TRUE, .strDescription = "zoning anchored",
       .ulFlags = ENF_ZONING | ENF_ANCHORED},
  };
  const ULONG ulMask = ENF_ZONING | ENF_BACKGROUND | ENF_ANCHORED;
  for (const auto &c : aCases) {
    CWorldBase *pen = static_cast<CWorldBase *>(Create("Classes\\WorldBase.ecl"));
    // Bits set before are cleared by properties that are off; other bits stay.
    pen->SetFlags(ulMask | ENF_CLUSTERSHADOWS);
    pen->m_bZoning = c.bZoning;
    pen->m_bBackground = c.bBackground;
    pen->m_bAnchored = c.bAnchored;
    // The properties have to be set before this call, since it reads them to build the flags and
    // the description.
    pen->Initialize();
    EXPECT_EQ(pen->GetDescription(), c.strDescription);
    // In the "non zoning" case the entity enters with all four bits set and leaves with
    // `ENF_CLUSTERSHADOWS` alone, which shows both the clearing and the keeping.
    EXPECT_EQ(pen->GetFlags(), c.ulFlags | ENF_CLUSTERSHADOWS) << c.strDescription;
    EXPECT_EQ(pen->GetRenderType(), RT_BRUSH);
    EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
    EXPECT_EQ(pen->GetCollisionFlags(), 0x2F801u);
  }
}

TEST_F(WorldBase, ZoningEventMakesTheBrushZoningAndAnchored) {
  m_pwb->Initialize();
  // With default properties both bits are off after `Initialize`. Without this check the test
  // could pass on bits that were set before the event came.
  ASSERT_EQ(m_pwb->GetFlags() & (ENF_ZONING | ENF_ANCHORED), 0u);
  m_pwb->SendEvent(EStartZoning());
  EXPECT_EQ(m_pwb->GetFlags() & (ENF_ZONING | ENF_ANCHORED), (ULONG)(ENF_ZONING | ENF_ANCHORED));
  // The properties must change along with the flags: `Initialize` builds the flags from them, so a
  // flag set alone would be lost when it ran again.
  EXPECT_TRUE(m_pwb->m_bZoning);
  EXPECT_TRUE(m_pwb->m_bAnchored);
  EXPECT_FALSE(m_pwb->m_bBackground);
  std::vector<CRecordedEvent> aev = EventsTo(m_pwb, EVENTCODE_EStartZoning);
  ASSERT_EQ(aev.size(), 1u);
  EXPECT_TRUE(aev[0].bHandled);
  // The casts give the list one element type, which the loop needs to deduce it. These events
  // still reach the entity and are recorded, but as not handled.
  for (SLONG slCode : {EStart::Code, (SLONG)EVENTCODE_ETouch, (SLONG)EVENTCODE_EDamage}) {
    m_pwb->SendEvent(CEntityEvent(slCode));
    aev = EventsTo(m_pwb, slCode);
    ASSERT_EQ(aev.size(), 1u);
    EXPECT_FALSE(aev[0].bHandled) << slCode;
  }
}

TEST_F(WorldBase, DefaultsNameTheBrushAndReleaseEveryMarker) {
  CEntity *penFog = Fill("Fog 3", "Classes\\TestFogMarker.ecl", "Mist");
  Fill("Gradient 19", "Classes\\TestGradientMarker.ecl", "Dusk");
  // Counted after `Fill`, so the slot's own reference is included. Clearing the slot must take
  // away exactly that one.
  const INDEX ctFog = penFog->GetReferenceCount();
  m_pwb->m_fOpacity = 0.5f;
  m_pwb->m_vbVisibilityBits = 3;
  // Beyond the slots, this must undo the two values just set: opacity goes from 0.5 back to 1, and
  // the visibility bits from 3 back to 0.
  m_pwb->SetDefaultProperties();
  EXPECT_EQ(m_pwb->GetName(), "World Base");
  EXPECT_EQ(penFog->GetReferenceCount(), ctFog - 1);
  for (INDEX i = 0; i < CWorldBase::ctGradients; i++) EXPECT_EQ(m_pwb->GradientSlot(i), nullptr) << i;
  EXPECT_EQ(m_pwb->FogSlot(3), nullptr);
  EXPECT_FLOAT_EQ(m_pwb->GetOpacity(), 1.0f);
  EXPECT_EQ(m_pwb->GetVisTweaks(), 0u);
}

// Levels and saves find the slots by ID and by name: each group's rows run on from its first ID, named
// from 0, with the group's shortcut on the first row only, each bound to the slot of its number.
TEST_F(WorldBase, SlotRowsRunOnFromEachGroupsFirstIdAndNameTheirSlot) {
  // The IDs leave gaps where the rows do not. Haze ends at 0x6422 and Mirror starts at 0x6428,
  // while Gravity, Fog and Haze follow each other directly (0x640A + 10 = 0x6414). An ID can
  // therefore not be worked out from its row alone.
  const struct {
    const char *strGroup;
    ULONG ulFirstID;
    INDEX ctSlots;
    char chShortcut;
    const CEntityPointer *apenSlots;
  } aGroups[] = {
      {.strGroup = "Gravity", .ulFirstID = 0x640A, .ctSlots = 10, .chShortcut = 'G', .apenSlots = m_pwb->m_apenGravity},
      {.strGroup = "Fog", .ulFirstID = 0x6414, .ctSlots = 10, .chShortcut = 'F', .apenSlots = m_pwb->m_apenFog},
      {.strGroup = "Haze", .ulFirstID = 0x641E, .ctSlots = 5, .chShortcut = 'H', .apenSlots = m_pwb->m_apenHaze},
      {.strGroup = "Mirror", .ulFirstID = 0x6428, .ctSlots = 5, .chShortcut = 'M', .apenSlots = m_pwb->m_apenMirror},
      {.strGroup = "Gradient", .ulFirstID = 0x6432, .ctSlots = 20, .chShortcut = 'R',
       .apenSlots = m_pwb->m_apenGradient},
  };
  const CDLLEntityClass *pdec = m_pwb->GetClass();
  // The slots follow name, description, zoning, background and anchored, and come before the bits.
  INDEX iRow = 5;
  for (const auto &g : aGroups) {
    // `iRow` carries on from group to group while `i` starts again at 0. Gravity takes rows 5 to
    // 14, Fog 15 to 24, Haze 25 to 29, Mirror 30 to 34 and Gradient 35 to 54.
    for (INDEX i = 0; i < g.ctSlots; i++, iRow++) {
      const CTString strName = CTString::Format("%s %d", g.strGroup, (int)i);
      // Stops the test before a row past the table's end would be read.
      ASSERT_LT(iRow, pdec->dec_ctProperties);
      const CEntityProperty &ep = pdec->dec_aepProperties[iRow];
      EXPECT_STREQ(ep.ep_strName, strName.c_str());
      EXPECT_EQ(ep.ep_ulID, g.ulFirstID + (ULONG)i) << strName;
      EXPECT_EQ(ep.ep_eptType, CEntityProperty::EPT_ENTITYPTR) << strName;
      EXPECT_EQ(ep.ep_chShortcut, i == 0 ? g.chShortcut : 0) << strName;
      EXPECT_EQ(ep.ep_ulColor, 0x7F0000FFu) << strName;
      // The expected offset is measured on the live entity, from its start to the slot's address,
      // so a row bound to a neighbouring slot fails even when its name and ID are right.
      EXPECT_EQ(ep.ep_slOffset, (SLONG)(reinterpret_cast<const UBYTE *>(&g.apenSlots[i]) -
                                        reinterpret_cast<const UBYTE *>(m_pwb)))
          << strName;
    }
  }
  // After the 50 slot rows `iRow` is 55, the first row behind them.
  EXPECT_STREQ(pdec->dec_aepProperties[iRow].ep_strName, "Clasification bits");
}

TEST_F(WorldBase, VisTweaksJoinBothBitSetsAndOpacityIsTheProperty) {
  m_pwb->m_cbClassificationBits = 0x00030000;
  m_pwb->m_vbVisibilityBits = 0x00000005;
  m_pwb->m_fOpacity = 0.25f;
  // The two sets share no bit here, so each half of the result shows which property it came from:
  // 0x00030000 and 0x5 give 0x00030005.
  EXPECT_EQ(m_pwb->GetVisTweaks(), 0x00030005u);
  EXPECT_FLOAT_EQ(m_pwb->GetOpacity(), 0.25f);
}

TEST_F(WorldBase, UsedMemoryCountsTheTexts) {
  const SLONG slBase = m_pwb->GetUsedMemory();  // "World Base", no description
  m_pwb->m_bZoning = TRUE;
  m_pwb->Initialize();  // "zoning"
  // The description grows from empty to the six characters of "zoning", and the count grows by
  // those six, with nothing added for a terminator.
  EXPECT_EQ(m_pwb->GetUsedMemory(), slBase + 6);
}

// ---- which markers a slot takes

TEST_F(WorldBase, SlotsTakeOnlyTheirOwnMarkerClassesAndNeverNoEntity) {
  CEntity *penFog = Create("Classes\\TestFogMarker.ecl");
  CEntity *penHaze = Create("Classes\\TestHazeMarker.ecl");
  CEntity *penMirror = Create("Classes\\TestMirrorMarker.ecl");
  CEntity *penGradient = Create("Classes\\TestGradientMarker.ecl");
  CEntity *penGravity = Create("Classes\\TestGravityMarker.ecl");
  CEntity *penRouter = Create("Classes\\TestGravityRouter.ecl");
  CEntity *penMarker = Create("Classes\\Marker.ecl");
  // Gravity slots take two classes, the marker and the router; the other groups take their own
  // marker class, and a plain marker is refused. "Name" is no slot, so it stands for the answer
  // given to other properties: any entity will do there, but still not none.
  const struct { const char *strSlot; CEntity *pen; BOOL bValid; } aCases[] = {
      {"Gravity 0", penGravity, TRUE},  {"Gravity 9", penRouter, TRUE},    {"Gravity 4", penFog, FALSE},
      {"Fog 0", penFog, TRUE},          {"Fog 9", penHaze, FALSE},         {"Haze 4", penHaze, TRUE},
      {"Haze 0", penFog, FALSE},        {"Mirror 2", penMirror, TRUE},     {"Mirror 0", penMarker, FALSE},
      {"Gradient 0", penGradient, TRUE}, {"Gradient 19", penGradient, TRUE}, {"Gradient 7", penMirror, FALSE},
      {"Gravity 1", nullptr, FALSE},    {"Fog 1", nullptr, FALSE},         {"Gradient 1", nullptr, FALSE},
      {"Name", nullptr, FALSE},         {"Name", penMarker, TRUE},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(m_pwb->IsTargetValid(OffsetOf(c.strSlot), c.pen), c.bValid)
        << c.strSlot << " " << (c.pen ? c.pen->GetClassName() : "none");
  }
}

// ---- forces

TEST_F(WorldBase, ForceNamesComeFromTheStandardTableAndTheGravitySlots) {
  Fill("Gravity 3", "Classes\\TestGravityMarker.ecl", "Pull");
  // Forces 0 to 9 are the standard table and 10 to 19 the gravity slots, so slot 3 answers as
  // force 13. An empty slot is named "Marker not set", while a number outside both ranges gets an
  // empty name.
  const struct { INDEX iForce; const char *strName; } aCases[] = {
      {0, "Normal D"}, {4, "Normal E"}, {5, "Normal W"}, {6, "ZeroG"}, {7, "Unused"}, {9, "Unused"},
      {10, "Marker not set"}, {12, "Marker not set"}, {13, "Pull"}, {19, "Marker not set"},
      {20, ""}, {1000, ""}, {-1, ""}, {-11, ""},
  };
  for (const auto &c : aCases) EXPECT_EQ(m_pwb->GetForceName(c.iForce), c.strName) << c.iForce;
  // The slot's number is not passed on: the marker is asked for its own force 0, not for 3 or 13.
  EXPECT_NE(Asked().find("gravity marker 'Pull' asked for the name of force 0"), std::string::npos) << Asked();
}

TEST_F(WorldBase, StandardAndFallbackForcesFillTheGravityAndStopTheField) {
  // The direction given where the table has none of its own. Forces 6 and 9 use it without any
  // pull, while an empty slot (15) and numbers out of range use it at the standard 30 and 70.
  const FLOAT3D vFallback(1, 0, 0);
  const struct { INDEX iForce; FLOAT3D vDirection; FLOAT fAcceleration, fVelocity; } aCases[] = {
      {0, FLOAT3D(0, -1, 0), 30, 70}, {1, FLOAT3D(0, 1, 0), 30, 70},  {2, FLOAT3D(0, 0, -1), 30, 70},
      {3, FLOAT3D(0, 0, 1), 30, 70},  {4, FLOAT3D(-1, 0, 0), 30, 70}, {5, FLOAT3D(1, 0, 0), 30, 70},
      {6, vFallback, 0, 0},           {9, vFallback, 0, 0},           {15, vFallback, 30, 70},
      {20, vFallback, 30, 70},        {-1, vFallback, 30, 70},        {-100, vFallback, 30, 70},
  };
  for (const auto &c : aCases) {
    CForceStrength fsGravity, fsField;
    // Both records start with values no answer contains, so a part that `GetForce` fails to write
    // shows up. The field's 8s must become 0, or a field left from an earlier question would go on
    // pushing.
    fsGravity.fs_vDirection = FLOAT3D(9, 9, 9);
    fsField.fs_vDirection = FLOAT3D(0, 0, 5);
    fsField.fs_fAcceleration = fsField.fs_fVelocity = 8;
    m_pwb->GetForce(c.iForce, FLOAT3D(1, 2, 3), fsGravity, fsField);
    EXPECT_EQ(fsGravity.fs_vDirection, c.vDirection) << c.iForce;
    EXPECT_FLOAT_EQ(fsGravity.fs_fAcceleration, c.fAcceleration) << c.iForce;
    EXPECT_FLOAT_EQ(fsGravity.fs_fVelocity, c.fVelocity) << c.iForce;
    EXPECT_EQ(fsField.fs_vDirection, FLOAT3D(0, 0, 5)) << c.iForce;  // the field keeps its direction
    EXPECT_EQ(fsField.fs_fAcceleration, 0.0f) << c.iForce;
    EXPECT_EQ(fsField.fs_fVelocity, 0.0f) << c.iForce;
  }
  // No slot is filled, so no marker may have been asked, not even for force 15.
  EXPECT_TRUE(Asked().empty());
}

TEST_F(WorldBase, AGravitySlotAnswersForItsForceWithItsOwnForceZero) {
  // A central pull with a field of its own, so that neither part looks like a standard force.
  CEntity *penWell = Fill("Gravity 5", "Classes\\TestGravityMarker.ecl", "Well");
  // Slot 5 is force 15. The values differ from both the standard and the fallback force, so a
  // match can only come from this marker.
  penWell->PropertyValue<GravityType>(penWell->PropertyForName("Type")) = GT_CENTRAL;
  penWell->PropertyValue<FLOAT>(penWell->PropertyForName("Strength")) = 0.5f;
  penWell->PropertyValue<ANGLE3D>(penWell->PropertyForName("Forcefield Direction")) = ANGLE3D(0, 90, 0);
  penWell->PropertyValue<FLOAT>(penWell->PropertyForName("Forcefield Acceleration")) = 1.0f;
  penWell->PropertyValue<FLOAT>(penWell->PropertyForName("Forcefield Velocity")) = 2.0f;
  penWell->Initialize();
  CForceStrength fsGravity, fsField, fsOwnGravity, fsOwnField;
  m_pwb->GetForce(15, FLOAT3D(1, 2, 3), fsGravity, fsField);
  // Looked for before the marker is asked directly below, because that call prints the same line
  // and would satisfy the search by itself.
  EXPECT_NE(Asked().find("gravity marker 'Well' asked for force 0 at (1, 2, 3)"), std::string::npos) << Asked();
  penWell->GetForce(0, FLOAT3D(1, 2, 3), fsOwnGravity, fsOwnField);
  EXPECT_EQ(fsGravity.fs_vDirection, fsOwnGravity.fs_vDirection);
  EXPECT_NE(fsGravity.fs_vDirection, FLOAT3D(1, 0, 0));  // not the fallback
  EXPECT_FLOAT_EQ(fsGravity.fs_fAcceleration, fsOwnGravity.fs_fAcceleration);
  // Half strength gives 15, half of the 30 that a standard force has.
  EXPECT_FLOAT_EQ(fsGravity.fs_fAcceleration, 15.0f);
  EXPECT_FLOAT_EQ(fsGravity.fs_fVelocity, fsOwnGravity.fs_fVelocity);
  EXPECT_EQ(fsField.fs_vDirection, fsOwnField.fs_vDirection);
  EXPECT_FLOAT_EQ(fsField.fs_fAcceleration, 1.0f);
  EXPECT_FLOAT_EQ(fsField.fs_fVelocity, 2.0f);
}

TEST_F(WorldBase, TheForceControllerIsTheGravitySlotsOwn) {
  CEntity *penRouter = Fill("Gravity 2", "Classes\\TestGravityRouter.ecl", "Switch");
  Fill("Gravity 3", "Classes\\TestGravityMarker.ecl", "Plain");
  // Slot 2 is force 12. The answer is what the marker in the slot returns, and this router returns
  // itself.
  EXPECT_EQ(m_pwb->GetForceController(12), penRouter);
  EXPECT_NE(Asked().find("gravity router 'Switch' asked for the controller of force 0"), std::string::npos);
  // No controller in any of these cases: 13 is a slot with a plain marker, 2 a standard force, 11
  // an empty slot, and 20 and -8 lie outside the range.
  for (INDEX iForce : {13, 2, 11, 20, -8}) EXPECT_EQ(m_pwb->GetForceController(iForce), nullptr) << iForce;
}

TEST_F(WorldBase, StandardForceHelperCopiesOnlyTheGravityOfAStandardForce) {
  Fill("Gravity 2", "Classes\\TestGravityMarker.ecl", "Ignored");
  // Force 2 is standard, 12 is the filled slot, 10 an empty slot and -1 out of range. Only the
  // first may change the gravity, and the filled slot's marker must not be asked.
  for (INDEX iForce : {2, 12, -1, 10}) {
    CForceStrength fsGravity, fsField;
    fsGravity.fs_vDirection = FLOAT3D(7, 7, 7);
    fsGravity.fs_fAcceleration = fsGravity.fs_fVelocity = 4;
    fsField.fs_fAcceleration = fsField.fs_fVelocity = 8;
    GetStdForce(iForce, FLOAT3D(0, 0, 0), fsGravity, fsField);
    const BOOL bStandard = iForce == 2;
    EXPECT_EQ(fsGravity.fs_vDirection, bStandard ? FLOAT3D(0, 0, -1) : FLOAT3D(7, 7, 7)) << iForce;
    EXPECT_FLOAT_EQ(fsGravity.fs_fAcceleration, bStandard ? 30.0f : 4.0f) << iForce;
    EXPECT_FLOAT_EQ(fsGravity.fs_fVelocity, bStandard ? 70.0f : 4.0f) << iForce;
    // Unlike the world base's `GetForce`, the helper leaves the field alone even for a standard
    // force, so the 8s stay.
    EXPECT_FLOAT_EQ(fsField.fs_fAcceleration, 8.0f) << iForce;
    EXPECT_FLOAT_EQ(fsField.fs_fVelocity, 8.0f) << iForce;
  }
  EXPECT_TRUE(Asked().empty());
}

// ---- fog and haze

TEST_F(WorldBase, FogSlotsAnswerWithTheirMarkersAndNothingOutsideZeroToNine) {
  // Markers that answer FALSE: a set slot answers TRUE all the same.
  for (CEntity *pen : {Fill("Fog 9", "Classes\\TestFogMarker.ecl", "Valley mist"),
                       Fill("Fog 0", "Classes\\TestFogMarker.ecl", "Low mist")}) {
    pen->PropertyValue<FLOAT>(pen->PropertyForName("Density")) = 0.25f;
    pen->PropertyValue<COLOR>(pen->PropertyForName("Color")) = 0x10203040;
    pen->PropertyValue<BOOL>(pen->PropertyForName("Answer")) = FALSE;
  }
  // Slots 0 and 9 are the ends of the range, 4 is inside but empty, and 10, -1 and -10 are
  // outside. An empty slot and a number out of range both answer FALSE; only the name tells them
  // apart.
  const struct { INDEX iFog; BOOL bAnswer; const char *strName; } aCases[] = {
      {9, TRUE, "Valley mist"}, {0, TRUE, "Low mist"}, {4, FALSE, "Marker not set"},
      {10, FALSE, ""},          {-1, FALSE, ""},       {-10, FALSE, ""},
  };
  for (const auto &c : aCases) {
    CFogParameters fp;
    // A density no marker gives, so an unanswered question must leave -1 behind. The colour is not
    // preset and is compared with the 0 it is constructed with.
    fp.fp_fDensity = -1;
    EXPECT_EQ(m_pwb->GetFog(c.iFog, fp), c.bAnswer) << c.iFog;
    EXPECT_FLOAT_EQ(fp.fp_fDensity, c.bAnswer ? 0.25f : -1.0f) << c.iFog;
    EXPECT_EQ(fp.fp_colColor, c.bAnswer ? 0x10203040u : 0u) << c.iFog;
    EXPECT_EQ(m_pwb->GetFogName(c.iFog), c.strName) << c.iFog;
  }
  // Slot 9's marker is asked for fog 0, its own numbering, just as the gravity markers are.
  EXPECT_NE(Asked().find("fog marker 'Valley mist' asked for fog 0"), std::string::npos) << Asked();
}

TEST_F(WorldBase, HazeSlotsHandTheViewDirectionToTheirMarkers) {
  // Haze has five slots, so 4 is the last and 5 the first number outside.
  CEntity *penGlow = Fill("Haze 4", "Classes\\TestHazeMarker.ecl", "Glow");
  penGlow->PropertyValue<FLOAT>(penGlow->PropertyForName("Near")) = 3.0f;
  penGlow->PropertyValue<FLOAT>(penGlow->PropertyForName("Far")) = 33.0f;
  penGlow->PropertyValue<COLOR>(penGlow->PropertyForName("Base Color")) = 0xAABBCCDD;
  // A set slot answers TRUE whatever its marker answers, as with fog.
  penGlow->PropertyValue<BOOL>(penGlow->PropertyForName("Answer")) = FALSE;
  CHazeParameters hp;
  FLOAT3D vDir(0, -5, 0);
  EXPECT_TRUE(m_pwb->GetHaze(4, hp, vDir));
  EXPECT_FLOAT_EQ(hp.hp_fNear, 3.0f);
  EXPECT_FLOAT_EQ(hp.hp_fFar, 33.0f);
  EXPECT_EQ(hp.hp_colColor, 0xAABBCCDDu);  // no colour of its own for looking down
  EXPECT_NE(Asked().find("haze marker 'Glow' asked for haze 0 along (0, -5, 0)"), std::string::npos) << Asked();
  EXPECT_EQ(m_pwb->GetHazeName(4), "Glow");
  // 0 is a slot left empty, while 5 and -1 are no slots at all. All three answer FALSE and leave
  // the record as constructed.
  for (INDEX iHaze : {0, 5, -1}) {
    CHazeParameters hpUntouched;
    EXPECT_FALSE(m_pwb->GetHaze(iHaze, hpUntouched, vDir)) << iHaze;
    EXPECT_EQ(hpUntouched.hp_colColor, 0u) << iHaze;
  }
  EXPECT_EQ(m_pwb->GetHazeName(0), "Marker not set");
  EXPECT_EQ(m_pwb->GetHazeName(5), "");
  EXPECT_EQ(m_pwb->GetHazeName(-1), "");
}

// ---- mirrors

TEST_F(WorldBase, MirrorsOneToEightAreStandardAndNineToThirteenTheSlots) {
  // A marker that answers FALSE: its slot answers TRUE all the same.
  CEntity *penWarp = Fill("Mirror 0", "Classes\\TestMirrorMarker.ecl", "Portal");
  penWarp->PropertyValue<BOOL>(penWarp->PropertyForName("Answer")) = FALSE;
  // Mirror numbers start at 1: 1 to 8 are standard, 9 is slot 0 and 13 is slot 4. Number 0 gives
  // no mirror and no name, like the numbers past either end.
  const struct { INDEX iMirror; const char *strName; BOOL bAnswer; INDEX iKind; } aCases[] = {
      {0, "", FALSE, -5},          {1, "std mirror 1", TRUE, 0}, {3, "std mirror 3", TRUE, 0},
      {8, "std mirror 8", TRUE, 0}, {9, "Portal", TRUE, 1},       {10, "Marker not set", FALSE, -5},
      {13, "Marker not set", FALSE, -5}, {14, "", FALSE, -5},    {-1, "", FALSE, -5},
  };
  for (const auto &c : aCases) {
    CMirrorParameters mp;
    // Standard mirrors set the kind to 0, so the preset must be something else for an untouched
    // record to show.
    mp.mp_iKind = -5;
    mp.mp_fWarpAngle = 7;
    EXPECT_EQ(m_pwb->GetMirrorName(c.iMirror), c.strName) << c.iMirror;
    EXPECT_EQ(m_pwb->GetMirror(c.iMirror, mp), c.bAnswer) << c.iMirror;
    EXPECT_EQ(mp.mp_iKind, c.iKind) << c.iMirror;
    // A standard mirror sets only the kind; the slot's marker fills the rest (a warp without a turn).
    EXPECT_FLOAT_EQ(mp.mp_fWarpAngle, c.iMirror == 9 ? -1.0f : 7.0f) << c.iMirror;
    // The marker gives itself as the viewer. In the other cases the pointer stays null.
    EXPECT_EQ(mp.mp_penWarpViewer, c.iMirror == 9 ? penWarp : nullptr) << c.iMirror;
  }
  EXPECT_NE(Asked().find("mirror marker 'Portal' asked for mirror 0"), std::string::npos) << Asked();
}

// ---- gradients

TEST_F(WorldBase, GradientNumbersCountFromOneAndNamesFromZero) {
  // Both markers reach 7 m above their height; the last one's colour shows whose record came back.
  CEntity *penFirst = Fill("Gradient 0", "Classes\\TestGradientMarker.ecl", "First");
  CEntity *penLast = Fill("Gradient 19", "Classes\\TestGradientMarker.ecl", "Last");
  for (CEntity *pen : {penFirst, penLast}) pen->PropertyValue<FLOAT>(pen->PropertyForName("Height")) = 7.0f;
  penLast->PropertyValue<COLOR>(penLast->PropertyForName("Color 0")) = 0x11223344;
  // Gradient n reads slot n - 1, so 1 and 20 are the two filled slots and 2 is the empty slot 1.
  // The numbers 0, 21 and -1 belong to no slot.
  const struct { INDEX iGradient; BOOL bAnswer; } aCases[] = {{1, TRUE}, {20, TRUE}, {0, FALSE}, {2, FALSE},
                                                              {21, FALSE}, {-1, FALSE}};
  for (const auto &c : aCases) {
    CGradientParameters gp;
    EXPECT_EQ(m_pwb->GetGradient(c.iGradient, gp), c.bAnswer) << c.iGradient;
    EXPECT_FLOAT_EQ(gp.gp_fHeight1, c.bAnswer ? 7.0f : 0.0f) << c.iGradient;
  }
  // The marker's own answer is the world base's.
  penLast->PropertyValue<BOOL>(penLast->PropertyForName("Answer")) = FALSE;
  CGradientParameters gp;
  EXPECT_FALSE(m_pwb->GetGradient(20, gp));
  // The record is still filled when the answer is FALSE, so a caller has to go by the answer and
  // not by the record.
  EXPECT_EQ(gp.gp_colColor0, 0x11223344u);

  EXPECT_EQ(m_pwb->GetGradientName(0), "First");
  // The same marker is gradient 20 for `GetGradient` but 19 for its name. A change that gives both
  // calls one numbering would break one of them.
  EXPECT_EQ(m_pwb->GetGradientName(19), "Last");
  EXPECT_EQ(m_pwb->GetGradientName(1), "Marker not set");
  EXPECT_EQ(m_pwb->GetGradientName(20), "");
  EXPECT_EQ(m_pwb->GetGradientName(-1), "");
  EXPECT_NE(Asked().find("gradient marker 'Last' asked for gradient 0"), std::string::npos) << Asked();
}

// ---- class hooks

TEST_F(WorldBase, ClassInitStartsParticlesAndTheLightningAnimationAndClassEndClosesParticles) {
  // The class was loaded when `SetUp` created the world base, so its init has already run. The
  // texture having a name is the sign that the particles were started.
  EXPECT_FALSE(texRomboid.GetName().IsEmpty());
  EXPECT_EQ(LightningColorAnim.ao_fnmAnimData, "Animations\\Lightning.ani");
  EXPECT_EQ(LightningColorAnim.ao_iCurrentAnim, 0);
  EXPECT_EQ(LightningColorAnim.ao_ulFlags & AOF_NORESTART, (ULONG)AOF_NORESTART);
  EXPECT_EQ(_toSimpleModelShadow.GetName(), "Textures\\Effects\\Shadow\\SimpleModelShadow.tex");
  // Counts the recorded calls of one hook for `CWorldBase` only, as the recorder keeps the class
  // name with each hook.
  auto Hooks = [](const char *strHook) {
    INDEX ct = 0;
    for (const CRecordedHook &h : _pRecorder->rec_ahHooks) ct += h.strClass == "CWorldBase" && h.strHook == strHook;
    return ct;
  };
  EXPECT_EQ(Hooks("ClassInit"), 1);
  EXPECT_EQ(Hooks("WorldInit"), 1);
  // Releasing the class is what runs its end hook, so everything that checks the running state has
  // to come before this line.
  _pClassLibrary->ReleaseClasses();
  EXPECT_EQ(Hooks("ClassEnd"), 1);
  EXPECT_TRUE(texRomboid.GetName().IsEmpty());
  // The lightning animation stays for the texture animation of later worlds.
  EXPECT_EQ(LightningColorAnim.ao_fnmAnimData, "Animations\\Lightning.ani");
}

// Creates no world base in `SetUp`, unlike `WorldBase`, because the test needs the class to load
// only after a file has been marked missing.
class WorldBaseClassInit : public EngineTest {
protected:
  void TearDown() override {
    EngineTest::TearDown();
    _pAssets->Clear();
  }
};

// Either file missing ends the game with the same message, the loader's text after it.
TEST_F(WorldBaseClassInit, AMissingShadowTextureOrLightningAnimationIsFatal) {
  for (const char *strMissing : {"Textures\\Effects\\Shadow\\SimpleModelShadow.tex", "Animations\\Lightning.ani"}) {
    // Class init runs when the class is loaded, so a class still held would let `Create` succeed
    // without looking for the files. The assets are cleared too, so that no loaded copy stands in
    // for the missing file, and the mark is set after that.
    _pClassLibrary->ReleaseClasses();
    _pAssets->Clear();
    _pAssets->MarkMissing(CTFileName(strMissing));
    try {
      Create("Classes\\WorldBase.ecl");
      // Reports the failure without leaving the loop, so the second file is still tried.
      ADD_FAILURE() << "no fatal error for " << strMissing;
    } catch (const CFatalError &err) {
      const std::string str = err.what();
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // test for the prefix. The loader's text that follows must name the missing file.
      EXPECT_EQ(str.rfind("Cannot load shadow texture: \n", 0), 0u) << str;
      EXPECT_NE(str.find(strMissing), std::string::npos) << str;
    }
  }
}

}  // namespace
