// Saving and loading worlds through the class tables.
#include "Harness.h"
#include <Vorlund/Logic/Reminder.h>

namespace {

// Checks that a world written to a byte stream comes back the same, and that a stream which cannot
// be read is refused without touching the world in use. Tests create entities in a fresh world,
// change them through the property tables, save, load and compare. Comparison is by raw save bytes
// as well as by single values. Loaded entities are found by ID, which follows creation order: the
// first one made is 1, the second 2.
class Persistence : public EngineTest {
protected:
  // The result refers to the entity's own storage, so the same call both sets a property and reads
  // it. T must be named by the caller, as the lookup goes by name alone.
  template <class T> T &Value(CEntity *pen, const char *strName) {
    CEntityProperty *pep = pen->PropertyForName(strName);
    EXPECT_NE(pep, nullptr) << strName;
    return pen->PropertyValue<T>(pep);
  }
  // Sets every property of a CAllKinds away from its default.
  void Scramble(CEntity *pen, CEntity *penTarget) {
    Value<EventEType>(pen, "Event") = EET_STOPDEAFNESS;
    Value<BOOL>(pen, "Flag") = FALSE;
    Value<FLOAT>(pen, "Float") = -2.25f;
    Value<COLOR>(pen, "Color") = 0xDEADBEEF;
    Value<CTString>(pen, "Name") = "Scrambled";
    Value<FLOAT>(pen, "Range") = 99.0f;
    Value<CEntityPointer>(pen, "Target") = penTarget;
    Value<CTFileName>(pen, "File") = CTFileName("Textures\\Other.tex");
    Value<INDEX>(pen, "Index") = 123456;
    Value<FLOATaabbox3D>(pen, "Area") = FLOATaabbox3D(FLOAT3D(-1, -2, -3), FLOAT3D(4, 5, 6));
    Value<FLOAT3D>(pen, "Vector") = FLOAT3D(7, 8, 9);
    Value<CTString>(pen, "World") = "Levels\\Elsewhere.lvl";
    Value<ULONG>(pen, "Visibility bits") = 0x8001;
    Value<INDEX>(pen, "High") = -260;
    // The twins share one property ID, so they get different values: a lookup that mixed them up
    // would show 10 where 20 belongs, or the reverse.
    Value<INDEX>(pen, "Twin A") = 10;
    Value<INDEX>(pen, "Twin B") = 20;
    // The model's file name belongs to the model object and not to a property, so it is set
    // separately.
    pen->GetModelObject()->mo_fnmModel = "Models\\Scrambled.mdl";
  }
  // Two results are equal only if the saves match byte for byte, which lets tests compare whole
  // worlds without listing their contents.
  std::vector<UBYTE> Bytes() {
    CTMemoryStream strm;
    m_pwo->Save_t(strm);
    return strm.mstrm_aubData;
  }
};

TEST_F(Persistence, EveryKindOfPropertyRoundTripsWithIdenticalBytes) {
  CEntityPointer pen = Create("Classes\\TestAllKinds.ecl");
  CEntityPointer penTarget = Create("Classes\\TestProbe.ecl");
  pen->Initialize();
  penTarget->Initialize();
  Scramble(pen, penTarget);
  std::vector<UBYTE> aubFirst = Bytes();

  CTMemoryStream strm;
  strm.mstrm_aubData = aubFirst;
  // The handles are counted, so they are dropped first to avoid keeping entities of the old world
  // alive past NewWorld.
  pen = nullptr;
  penTarget = nullptr;
  NewWorld();
  m_pwo->Load_t(strm);
  // Equal bytes cover everything the save holds, but not a value that saving leaves out. The
  // single reads below catch that.
  EXPECT_EQ(Bytes(), aubFirst);

  CEntity *penLoaded = m_pwo->EntityFromID(1);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(Value<EventEType>(penLoaded, "Event"), EET_STOPDEAFNESS);
  EXPECT_EQ(Value<CTString>(penLoaded, "Name"), "Scrambled");
  // The pointer must lead to the loaded entity 2 in the new world.
  EXPECT_EQ(Value<CEntityPointer>(penLoaded, "Target").get(), m_pwo->EntityFromID(2));
  EXPECT_EQ(Value<INDEX>(penLoaded, "High"), -260);
  // Two properties with one ID keep their own values.
  EXPECT_EQ(Value<INDEX>(penLoaded, "Twin A"), 10);
  EXPECT_EQ(Value<INDEX>(penLoaded, "Twin B"), 20);
  EXPECT_EQ(penLoaded->GetModelObject()->mo_fnmModel, "Models\\Scrambled.mdl");
  EXPECT_EQ(m_pwo->EntityWithName("Scrambled"), penLoaded);
}

TEST_F(Persistence, PropertyIdAbove255IsKeptUnderItsOwnId) {
  CEntityPointer pen = Create("Classes\\TestAllKinds.ecl");
  CEntityProperty *pep = pen->PropertyForName("High");
  ASSERT_NE(pep, nullptr);
  // 260 does not fit in the low 8 bits, so it carries: 9010 * 256 + 260 = 2306820, which is also
  // 9011 * 256 + 4.
  EXPECT_EQ(pep->ep_ulID, (9010u << 8) + 260);
  EXPECT_EQ((pep->ep_ulID >> 8), 9011u);  // its high bits are the next class ID's
  EXPECT_EQ(pen->PropertyForID((9010u << 8) + 260), pep);
}

TEST_F(Persistence, DefaultsComeFromThePropertyTable) {
  CEntityPointer pen = Create("Classes\\TestAllKinds.ecl");
  EXPECT_EQ(Value<EventEType>(pen, "Event"), EET_TRIGGER);
  EXPECT_FLOAT_EQ(Value<FLOAT>(pen, "Float"), 1.5f);
  EXPECT_EQ(Value<CTFileName>(pen, "File"), "Models\\Box.mdl");
  EXPECT_TRUE(Value<FLOATaabbox3D>(pen, "Area").IsEmpty());
  EXPECT_EQ(Value<INDEX>(pen, "Twin B"), 2);
  Value<FLOAT>(pen, "Float") = 3.0f;
  // The entity now points at itself, so restoring the defaults has a set pointer to clear.
  Value<CEntityPointer>(pen, "Target") = pen.get();
  pen->SetDefaultProperties();
  EXPECT_FLOAT_EQ(Value<FLOAT>(pen, "Float"), 1.5f);
  EXPECT_EQ(Value<CEntityPointer>(pen, "Target").get(), nullptr);
}

TEST_F(Persistence, CopyInWorldGivesEqualPropertiesAndCountedPointers) {
  CEntityPointer pen = Create("Classes\\TestAllKinds.ecl");
  CEntityPointer penTarget = Create("Classes\\TestProbe.ecl");
  pen->Initialize();
  Scramble(pen, penTarget);
  // Taken after Scramble, so the original's Target is already counted and the copy may add exactly
  // one.
  const INDEX ctRefs = penTarget->GetReferenceCount();
  CEntityPointer penCopy = m_pwo->CopyEntityInWorld(*pen, CPlacement3D(FLOAT3D(5, 0, 0), ANGLE3D(0, 0, 0)));
  EXPECT_NE(penCopy->en_ulID, pen->en_ulID);
  EXPECT_EQ(Value<CTString>(penCopy, "Name"), "Scrambled");
  EXPECT_EQ(Value<INDEX>(penCopy, "Twin B"), 20);
  EXPECT_EQ(Value<CEntityPointer>(penCopy, "Target").get(), penTarget.get());
  EXPECT_EQ(penTarget->GetReferenceCount(), ctRefs + 1);
  EXPECT_FLOAT_EQ(penCopy->GetPlacement().pl_PositionVector(1), 5.0f);
}

TEST_F(Persistence, ABadStreamLeavesTheWorldAsItWas) {
  CEntityPointer pen = Create("Classes\\TestAllKinds.ecl");
  pen->Initialize();
  std::vector<UBYTE> aubGood = Bytes();
  // Clears what was recorded so far, so the check for destroyed entities below sees only what the
  // failed loads did.
  _pRecorder->Clear();
  // Every truncation of a good save fails cleanly and changes nothing.
  for (size_t ct = 0; ct < aubGood.size(); ct += 7) {
    // The first pass gives an empty stream, later ones the first 7, 14, 21 bytes and so on.
    CTMemoryStream strm(aubGood.data(), ct);
    EXPECT_THROW(m_pwo->Load_t(strm), CEngineError) << ct;
  }
  EXPECT_EQ(Bytes(), aubGood);
  // Compares the entity itself: an equal replacement built during a failed load would pass the
  // byte check but not this one.
  EXPECT_EQ(m_pwo->EntityFromID(1), pen.get());
  EXPECT_TRUE(_pRecorder->rec_aeDestroyed.empty());
  // A save naming a class that does not exist.
  std::vector<UBYTE> aubBad = aubGood;
  // Changing one letter keeps the name's length, so the stream still reads correctly up to the
  // class lookup.
  const std::string strFrom = "CAllKinds";
  auto it = std::search(aubBad.begin(), aubBad.end(), strFrom.begin(), strFrom.end());
  ASSERT_NE(it, aubBad.end());
  *(it + 1) = 'X';
  CTMemoryStream strmBad(aubBad.data(), aubBad.size());
  EXPECT_THROW(m_pwo->Load_t(strmBad), CEngineError);
  EXPECT_EQ(Bytes(), aubGood);
}

TEST_F(Persistence, ADamagedLibraryOrClassNameIsRefusedWithItsPosition) {
  CEntityPointer pen = Create("Classes\\TestAllKinds.ecl");
  pen->Initialize();
  const std::vector<UBYTE> aubGood = Bytes();
  const std::string strLibrary = "VorlundStandins";
  const auto itLibrary = std::search(aubGood.begin(), aubGood.end(), strLibrary.begin(), strLibrary.end());
  ASSERT_NE(itLibrary, aubGood.end());
  // The entry's names begin with the library's length.
  const size_t posNames = (size_t)(itLibrary - aubGood.begin()) - 4;
  struct Case {
    // The library's name has 15 characters and a 4-byte length precedes the class name, so the
    // class name starts at 19. Byte 20 is its 'A' and byte 21 its first 'l'.
    size_t iByte;  // from the start of the library's name
    UBYTE ub;
    const char *strError;
  } acases[] = {
      {1, 'X', "entity 1: Cannot load library '" VL_BIN_DIR "/libVXrlundStandins.so'"},
      {3, '/', "entity 1: 'Vor/undStandins' is not a library name"},
      {strLibrary.size() + 4 + 1, 'X', "entity 1: Class 'CXllKinds' not found in library 'VorlundStandins'"},
      {strLibrary.size() + 4 + 2, '.', "entity 1: 'CA.lKinds' is not a class name"},
  };
  for (const Case &c : acases) {
    std::vector<UBYTE> aubBad = aubGood;
    aubBad[posNames + 4 + c.iByte] = c.ub;
    CTMemoryStream strm(aubBad.data(), aubBad.size());
    try {
      m_pwo->Load_t(strm);
      ADD_FAILURE() << "no error for " << c.strError;
    } catch (const CEngineError &err) {
      const std::string str = err.what();
      // Searching backwards from position 0 can match only there, so this asks whether the message
      // starts with the expected text.
      EXPECT_EQ(str.rfind(std::string("memory stream: ") + c.strError, 0), 0u) << str;
      // The position reported is where the entry's names begin, the same in each case, and not the
      // damaged byte.
      EXPECT_NE(str.find(" at byte " + std::to_string(posNames)), std::string::npos) << str;
    }
  }
  EXPECT_EQ(Bytes(), aubGood);
}

TEST_F(Persistence, ReminderHoldsItsOwnerThroughSaveAndLoad) {
  CEntityPointer penOwner = Create("Classes\\TestProbe.ecl");
  penOwner->Initialize();
  CEntityPointer pen = Create("Classes\\Reminder.ecl");
  EReminderInit eInit;
  eInit.penOwner = penOwner;
  eInit.fWaitTime = 1.0f;
  eInit.iValue = 9;
  pen->Initialize(eInit);
  CTMemoryStream strm = Save();
  pen = nullptr;
  penOwner = nullptr;
  NewWorld();
  m_pwo->Load_t(strm);
  CEntity *penLoadedOwner = m_pwo->EntityFromID(1);
  auto *penLoaded = static_cast<CReminder *>(m_pwo->EntityFromID(2));
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(penLoaded->m_penOwner.get(), penLoadedOwner);
  EXPECT_EQ(penLoaded->m_iValue, 9);
  EXPECT_EQ(penLoaded->en_stslStateStack.size(), 1u);
  EXPECT_EQ(penLoaded->en_stslStateStack[0].sse_slState, 0x02bf0001);
  // No tick ran before the save, so the timer still stands at the wait time of 1.
  EXPECT_DOUBLE_EQ(penLoaded->en_timeTimer, 1.0);
}

}  // namespace

namespace {

// Streams from elsewhere may name any occurrence of an ID and place entities anywhere.
TEST_F(Persistence, OddOccurrencesAndFarPlacementsAreHandled) {
  CEntityPointer pen = Create("Classes\\TestAllKinds.ecl");
  // Occurrences count from 0. This ID has two, so 1 is found, while 2 and a negative number give
  // null.
  EXPECT_EQ(pen->GetClass()->PropertyForID((9010u << 8) + 30, INT32_MIN), nullptr);
  EXPECT_EQ(pen->GetClass()->PropertyForID((9010u << 8) + 30, 2), nullptr);
  EXPECT_NE(pen->GetClass()->PropertyForID((9010u << 8) + 30, 1), nullptr);
  // 1e32 fits in a FLOAT, but its square does not, so distance sums on this placement can overflow
  // to infinity.
  CEntityPointer penFar = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(1e32f, 0, -1e32f), ANGLE3D(0, 0, 0)));
  CEntityPointer penNear = Create("Classes\\TestPhysicsProbe.ecl");
  penFar->Initialize();
  penNear->Initialize();
  m_pwo->RunTicks(3);
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  m_pwo->RunTicks(3);
  // All three entities, the far one included, must survive both the load and the ticks after it.
  EXPECT_EQ(m_pwo->EntityCount(), 3);
}

}  // namespace
