// The common library every class builds on: the global events and enumerations with their exported
// descriptors, the CGlobal placeholder, event routing, computer-message identifiers, player statistics
// and the session settings block.
#include "Harness.h"
#include <Vorlund/Common/CompMessage.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/Global.h>
#include <Vorlund/Common/SessionProperties.h>
#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Keeps what every event it gets carries, so that routing tests see penCaused as it was delivered.
class VL_API CRouteWitness : public CRationalEntity {
  VL_ENTITY_CLASS(CRouteWitness, CRationalEntity, 9101)
public:
  // One record for each delivered event. penCaused is a raw pointer and holds no reference, so a
  // witness that has kept an event does not disturb the reference counts the routing tests compare
  // after delivery.
  struct Got {
    SLONG slCode;
    CEntity *penCaused;
  };
  // Grows in order of arrival and is never emptied by the witness itself. A test that sends
  // several batches must clear it between them, or the sizes it checks will include earlier
  // events.
  std::vector<Got> m_aGot;
  VL_MAIN();
  VL_STATE(KeepWhatArrives, 1);
};

VL_NO_PROPERTIES(CRouteWitness)
VL_NO_COMPONENTS(CRouteWitness)
VL_STATES(CRouteWitness, VL_PROCEDURE(Main, 1), VL_STEP(KeepWhatArrives, 0x238d0001))
VL_CLASS_RECORD(CRouteWitness, "RouteWitness", "")

BOOL CRouteWitness::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  SetTimerAt(-1.0);
  // The jump hands EBegin to the new state, so KeepWhatArrives sees one event that no test sent
  // and has to drop it.
  Jump(stKeepWhatArrives, FALSE, EBegin());
  return TRUE;
}
// Handles each event by returning TRUE and never jumps, so the witness stays in this state and
// goes on recording for as long as the test runs.
BOOL CRouteWitness::KeepWhatArrives(const CEntityEvent &__eeInput) {
  // Without this the list would start with an entry for EBegin.
  // SendToTargetWithoutCauseSendsNullCause expects exactly two entries and does not clear the list
  // first, so it would fail.
  if (__eeInput.ee_slEvent == EVENTCODE_EBegin) return TRUE;
  CEntity *penCaused = nullptr;
  // The cause is read from EStart and ETrigger alone. Any other event is recorded with a null
  // cause, which is what the rows of _aRoutes with bCarriesCaused FALSE expect.
  if (__eeInput.Is<EStart>()) penCaused = __eeInput.As<EStart>().penCaused.get();
  if (__eeInput.Is<ETrigger>()) penCaused = __eeInput.As<ETrigger>().penCaused.get();
  m_aGot.push_back({__eeInput.ee_slEvent, penCaused});
  return TRUE;
}

namespace {

// ---- global events

struct EventCode {
  const char *strName;
  SLONG slCode;    // E::Code
  SLONG slMade;    // code of a default-constructed event
  SLONG slCopied;  // code of its MakeCopy
  bool bCopyIsE;   // MakeCopy made the same type
};

// Gathers the code from three places that could disagree: the constant of the type, the value the
// constructor stores and the value in a heap copy. The copy belongs to the caller, hence the
// unique_ptr, and the dynamic_cast gives null if MakeCopy produced a base or another type.
template <class E> EventCode CodeOf(const char *strName) {
  E e;
  std::unique_ptr<CEntityEvent> pee(e.MakeCopy());
  return {.strName = strName,
          .slCode = E::Code,
          .slMade = e.ee_slEvent,
          .slCopied = pee->ee_slEvent,
          .bCopyIsE = dynamic_cast<E *>(pee.get()) != nullptr};
}

TEST(GlobalEvents, CodesAreTheirPositionInTheTable) {
  // Receivers compare these codes and levels keep them: position n in this list is code n.
  const EventCode aCodes[] = {
      CodeOf<EStop>("EStop"),
      CodeOf<EStart>("EStart"),
      CodeOf<EActivate>("EActivate"),
      CodeOf<EDeactivate>("EDeactivate"),
      CodeOf<EEnvironmentStart>("EEnvironmentStart"),
      CodeOf<EEnvironmentStop>("EEnvironmentStop"),
      CodeOf<EEnd>("EEnd"),
      CodeOf<ETrigger>("ETrigger"),
      CodeOf<ETeleportMovingBrush>("ETeleportMovingBrush"),
      CodeOf<EReminder>("EReminder"),
      CodeOf<EStartAttack>("EStartAttack"),
      CodeOf<EStopAttack>("EStopAttack"),
      CodeOf<EStopBlindness>("EStopBlindness"),
      CodeOf<EStopDeafness>("EStopDeafness"),
      CodeOf<EReceiveScore>("EReceiveScore"),
      CodeOf<EKilledEnemy>("EKilledEnemy"),
      CodeOf<ESecretFound>("ESecretFound"),
      CodeOf<ESound>("ESound"),
      CodeOf<EScroll>("EScroll"),
      CodeOf<ETextFX>("ETextFX"),
      CodeOf<EHudPicFX>("EHudPicFX"),
      CodeOf<ECredits>("ECredits"),
      CodeOf<ECenterMessage>("ECenterMessage"),
      CodeOf<EComputerMessage>("EComputerMessage"),
      CodeOf<EVoiceMessage>("EVoiceMessage"),
      CodeOf<EHitBySpaceShipBeam>("EHitBySpaceShipBeam"),
  };
  // The loop below checks each listed event against its own position, so it cannot notice an event
  // missing from the end of the list. Fixing the count at 26 makes the last valid code 25, that of
  // EHitBySpaceShipBeam.
  ASSERT_EQ(ARRAYCOUNT(aCodes), 26u);
  for (size_t n = 0; n < ARRAYCOUNT(aCodes); n++) {
    SCOPED_TRACE(aCodes[n].strName);
    // For example EStop stands first and must have code 0, while EReminder stands tenth and must
    // have code 9. Inserting an event in the middle shifts the expected code of each one after it.
    EXPECT_EQ(aCodes[n].slCode, (SLONG)n);
    EXPECT_EQ(aCodes[n].slMade, (SLONG)n);
    EXPECT_EQ(aCodes[n].slCopied, (SLONG)n);
    EXPECT_TRUE(aCodes[n].bCopyIsE);
  }
}

// Works for any event with members named bStart and penSender. The trace carries the event name,
// because a failure here reports the same source line for each of the four types.
template <class E> void ExpectHolderEventDefaults(const char *strName) {
  SCOPED_TRACE(strName);
  E e;
  EXPECT_FALSE(e.bStart);
  EXPECT_EQ(e.penSender.get(), nullptr);
}

TEST(GlobalEvents, DefaultConstructedEventsHoldTheirDefaults) {
  ECenterMessage eCenter;
  EXPECT_TRUE(eCenter.strMessage.IsEmpty());
  EXPECT_EQ(eCenter.tmLength, 0.0f);
  EXPECT_EQ(eCenter.mssSound, MSS_NONE);
  EXPECT_TRUE(EComputerMessage().fnmMessage.IsEmpty());
  EXPECT_TRUE(EVoiceMessage().fnmMessage.IsEmpty());
  EXPECT_EQ(EStart().penCaused.get(), nullptr);
  EXPECT_EQ(ETrigger().penCaused.get(), nullptr);
  EXPECT_EQ(EReminder().iValue, 0);
  EXPECT_EQ(EReceiveScore().iPoints, 0);
  ESound eSound;
  EXPECT_EQ(eSound.sndtType, (SoundType)0);
  EXPECT_EQ(eSound.penTarget.get(), nullptr);
  ExpectHolderEventDefaults<EScroll>("EScroll");
  ExpectHolderEventDefaults<ETextFX>("ETextFX");
  ExpectHolderEventDefaults<EHudPicFX>("EHudPicFX");
  ExpectHolderEventDefaults<ECredits>("ECredits");
}

TEST(GlobalEvents, ClearToDefaultResetsEventsAndSetsEnumerationsToZero) {
  ECenterMessage eCenter;
  // All three fields get values other than their defaults first, so that a ClearToDefault that
  // skipped one of them would show.
  eCenter.strMessage = "Press the red button";
  eCenter.tmLength = 3.0f;
  eCenter.mssSound = MSS_INFO;
  ClearToDefault(eCenter);
  EXPECT_TRUE(eCenter.strMessage.IsEmpty());
  EXPECT_EQ(eCenter.tmLength, 0.0f);
  EXPECT_EQ(eCenter.mssSound, MSS_NONE);
  // Clearing goes back to the state of a freshly constructed event, not to zero bytes: the event
  // code has to survive, or receivers would take the event for EStop, whose code is 0.
  EXPECT_EQ(eCenter.ee_slEvent, ECenterMessage::Code);

  // Zero is no declared value of these, and still what a cleared one holds.
  EntityInfoBodyType eibt = EIBT_ICE;
  ClearToDefault(eibt);
  EXPECT_EQ((INDEX)eibt, 0);
  ParticleTexture pt = PT_LAVAFLOW;
  ClearToDefault(pt);
  EXPECT_EQ((INDEX)pt, 0);
  ClasificationBits cb = CB_BIT31;
  ClearToDefault(cb);
  EXPECT_EQ((INDEX)cb, 0);
  // Any nonzero start value will do here, since the check is only that clearing brings it to 0.
  EAnimType eat = (EAnimType)5;
  ClearToDefault(eat);
  EXPECT_EQ((INDEX)eat, 0);
}

class GlobalEventRefs : public EngineTest {
protected:
  // Follows the reference count of one entity through each way an event can be copied: copy
  // constructor, assignment and MakeCopy. E needs a penCaused member that counts references.
  template <class E> void ExpectCopiesHoldCaused(const char *strName) {
    SCOPED_TRACE(strName);
    CEntityPointer penCaused = Create("Classes\\TestProbe.ecl");
    // Taken after penCaused already points to the entity, so the baseline includes the reference
    // of this local pointer and the numbers below count the events alone.
    const INDEX ct0 = penCaused->GetReferenceCount();
    {
      E eOriginal;
      eOriginal.penCaused = penCaused;
      E eCopy(eOriginal);
      E eAssigned;
      eAssigned = eOriginal;
      std::unique_ptr<CEntityEvent> peeCopy(eOriginal.MakeCopy());
      // Four holders: eOriginal, eCopy, eAssigned and the object behind peeCopy. A copy that took
      // the pointer without counting it would leave the sum short.
      EXPECT_EQ(penCaused->GetReferenceCount(), ct0 + 4);
      // The copies hold their own references, not the original's.
      eOriginal.penCaused = nullptr;
      EXPECT_EQ(penCaused->GetReferenceCount(), ct0 + 3);
      EXPECT_EQ(eCopy.penCaused.get(), penCaused.get());
      EXPECT_EQ(eAssigned.penCaused.get(), penCaused.get());
      EXPECT_EQ(static_cast<E &>(*peeCopy).penCaused.get(), penCaused.get());
      // Destroyed through the base, as the engine destroys its copies.
      peeCopy.reset();
      // Two are left, eCopy and eAssigned. The original gave up its reference when it was set to
      // null and the heap copy when it was deleted, so deleting through CEntityEvent must run the
      // destructor of E.
      EXPECT_EQ(penCaused->GetReferenceCount(), ct0 + 2);
    }
    // Leaving the block destroyed the remaining two events, so the count must be back at the
    // baseline. A higher number means a leak, a lower one a double release.
    EXPECT_EQ(penCaused->GetReferenceCount(), ct0);
  }
};

TEST_F(GlobalEventRefs, CopiesKeepCausedReferencedAndReleaseItWhenDestroyed) {
  ExpectCopiesHoldCaused<EStart>("EStart");
  ExpectCopiesHoldCaused<ETrigger>("ETrigger");
}

// ---- enumerations

using EnumValues = std::vector<std::pair<INDEX, std::string>>;

// Both ends are included, so Unnamed(0, 4) gives five rows. The names are empty strings and not
// null, as the descriptor test insists on a non-null name in each row.
EnumValues Unnamed(INDEX iFirst, INDEX iLast) {
  EnumValues a;
  for (INDEX i = iFirst; i <= iLast; i++) a.push_back({i, ""});
  return a;
}
// Names are padded to two digits: 0 becomes "Bit 00" and 16 becomes "Bit 16". Both ends of the
// range are included.
EnumValues BitNames(INDEX iFirst, INDEX iLast) {
  EnumValues a;
  for (INDEX i = iFirst; i <= iLast; i++) a.push_back({i, CTString::Format("Bit %02d", (int)i).str_String});
  return a;
}
// The first list is taken by value, so the second is appended to a private copy and the caller's
// list stays as it was.
EnumValues Joined(EnumValues a, const EnumValues &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct EnumCase {
  const char *strEnum;
  EnumValues aValues;  // in declaration order
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The spelling and blanks of the names count, because the test compares them exactly: "Rock " has
// five characters. WeaponBits has 32 rows, 14 with names and then 18 with empty ones.
const std::vector<EnumCase> &EnumCases() {
  static const std::vector<EnumCase> aCases = {
      {"BoolEType", {{0, "True"}, {1, "False"}, {2, "Ignore"}}},
      {"EventEType",
       {{0, "Start event"},
        {1, "Stop event"},
        {2, "Trigger event"},
        {3, "Don't send event"},
        {4, "Activate event"},
        {5, "Deactivate event"},
        {6, "Start environment event"},
        {7, "Stop environment event"},
        {8, "OBSOLETE! - Start attack event"},
        {9, "OBSOLETE! - Stop attack event"},
        {10, "Stop blindness event"},
        {11, "Stop deafness event"},
        {12, "Teleport moving brush"}}},
      {"EntityInfoBodyType",
       {{1, "Flesh"}, {2, "Water"}, {3, "Rock "}, {4, "Fire "}, {5, "Air  "}, {6, "Bones"}, {7, "Wood "},
        {8, "Metal"}, {9, "Robot"}, {10, "Ice"}}},
      {"MessageSound", {{0, "None"}, {1, "Info"}}},
      {"ParticleTexture",
       {{1, "Star01"}, {2, "Star02"}, {3, "Star03"}, {4, "Star04"}, {5, "Star05"}, {6, "Star06"}, {7, "Star07"},
        {8, "Star08"}, {9, "Boubble01"}, {10, "Boubble02"}, {11, "Water01"}, {12, "Water02"}, {13, "Sand flow"},
        {14, "Water flow"}, {15, "Lava flow"}}},
      {"SoundType", Unnamed(0, 4)},
      {"DebrisParticlesType", Unnamed(0, 5)},
      {"BulletHitType", Unnamed(0, 12)},
      {"EffectParticlesType", Unnamed(0, 10)},
      {"SprayParticlesType",
       {{0, "None"}, {1, "Blood"}, {2, "Bones"}, {3, "Feather"}, {4, "Stones"}, {5, "Wood"}, {6, "Slime"},
        {7, "Lava Stones"}, {8, "Electricity sparks"}, {9, "Beast projectile spray"}, {10, "Small Lava Stones"},
        {11, "Air"}, {12, "Electricity w/o blood"}, {13, "Plasma"}, {14, "Goo"}, {15, "Tree 01"},
        {16, "Colored stone"}}},
      {"WeaponBits", Joined({{0, "Knife"}, {1, "Colt"}, {2, "Double colt"}, {3, "Single shotgun"},
                             {4, "Double shotgun"}, {5, "Tommygun"}, {6, "Minigun"}, {7, "Rocket launcher"},
                             {8, "Grenade launcher"}, {9, "Chainsaw"}, {10, "Flamer"}, {11, "Laser"},
                             {12, "Sniper"}, {13, "Ironcannon"}},
                            Unnamed(14, 31))},
      {"ClasificationBits", BitNames(16, 31)},
      {"VisibilityBits", BitNames(0, 15)},
  };
  return aCases;
}

class GlobalEnums : public EngineTest {};

TEST_F(GlobalEnums, EveryDescriptorIsFoundByNameWithItsExactValuesAndNames) {
  for (const EnumCase &ec : EnumCases()) {
    SCOPED_TRACE(ec.strEnum);
    const CEntityPropertyEnumType *pepet = _pClassLibrary->FindEnum("Vorlund", ec.strEnum);
    ASSERT_NE(pepet, nullptr);
    // Stops this test on a wrong count, because the loop runs over the rows of the descriptor and
    // would otherwise index past the end of the expected list.
    ASSERT_EQ(pepet->epet_ctValues, (INDEX)ec.aValues.size());
    for (INDEX i = 0; i < pepet->epet_ctValues; i++) {
      EXPECT_EQ(pepet->epet_aepevValues[i].epev_iValue, ec.aValues[i].first) << "row " << i;
      // Has to be an assertion that stops the test: the next line builds a std::string from the
      // pointer, which is undefined for null.
      ASSERT_NE(pepet->epet_aepevValues[i].epev_strName, nullptr) << "row " << i;
      EXPECT_EQ(std::string(pepet->epet_aepevValues[i].epev_strName), ec.aValues[i].second) << "row " << i;
    }
  }
}

TEST_F(GlobalEnums, TheEngineFindsTheDescriptorsTheModuleLinksWith) {
  // The library the engine opens by path is the one linked here, not a second copy.
  EXPECT_EQ(_pClassLibrary->FindEnum("Vorlund", "BoolEType"), &BoolEType_enum);
  EXPECT_EQ(_pClassLibrary->FindEnum("Vorlund", "EntityInfoBodyType"), &EntityInfoBodyType_enum);
}

TEST_F(GlobalEnums, EnumerationsWithoutDescriptorsExportNone) {
  // An enumeration that exports no descriptor is reported by a null result from FindEnum, not by
  // an exception, so callers have to check the pointer.
  for (const char *strEnum : {"EAnimType", "EBlowUpType", "ESoundType", "EKeyAction"}) {
    EXPECT_EQ(_pClassLibrary->FindEnum("Vorlund", strEnum), nullptr) << strEnum;
  }
}

// Names match by exact text: "Rock " is found as value 3 but "Rock" is not, "Ice " fails because
// that name has no blank, and "flesh" fails because of its case. Tidying the blanks in the
// descriptor would break lookups that use the padded names.
TEST_F(GlobalEnums, LookupByNameNeedsTheTrailingBlanks) {
  const CEntityPropertyEnumType *pepet = _pClassLibrary->FindEnum("Vorlund", "EntityInfoBodyType");
  ASSERT_NE(pepet, nullptr);
  const struct {
    const char *strName;
    BOOL bFound;
    INDEX iValue;
  } aCases[] = {
      {"Rock ", TRUE, 3}, {"Rock", FALSE, 0}, {"Fire ", TRUE, 4}, {"Fire", FALSE, 0},  {"Air  ", TRUE, 5},
      {"Air ", FALSE, 0}, {"Air", FALSE, 0},  {"Wood ", TRUE, 7}, {"Wood", FALSE, 0},  {"Ice", TRUE, 10},
      {"Ice ", FALSE, 0}, {"flesh", FALSE, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string("'") + c.strName + "'");
    // A value no row holds, so a lookup that reports success without storing anything is caught.
    // After a failed lookup the content of iValue is left unchecked.
    INDEX iValue = -99;
    EXPECT_EQ(pepet->ValueForName(c.strName, iValue), c.bFound);
    if (c.bFound) {
      EXPECT_EQ(iValue, c.iValue);
    }
  }
  EXPECT_EQ(pepet->NameForValue(0), nullptr);  // there is no value 0
}

// ---- the placeholder class

class GlobalClass : public EngineTest {};

TEST_F(GlobalClass, RecordDeclaresOnlyItsMainState) {
  CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", "CGlobal");
  ASSERT_NE(pdec, nullptr);
  // Compares addresses, not contents: finding the class by name, asking CGlobal itself and, at the
  // end of the test, loading the class file must lead to one and the same record.
  EXPECT_EQ(pdec, &CGlobal::ClassRecord());
  EXPECT_EQ(pdec->dec_iID, 0);
  EXPECT_EQ(pdec->dec_ctProperties, 0);
  EXPECT_EQ(pdec->dec_ctComponents, 0);
  EXPECT_NE(pdec->dec_aecComponents, nullptr);  // an empty table still has a row behind it
  ASSERT_EQ(pdec->dec_ctHandlers, 1);
  EXPECT_EQ(pdec->dec_aeheHandlers[0].ehe_slState, 1);
  EXPECT_EQ(pdec->dec_aeheHandlers[0].ehe_slBaseState, -1);
  EXPECT_NE(pdec->dec_aeheHandlers[0].ehe_pHandler, nullptr);
  EXPECT_EQ(pdec->dec_pdecBase, &CEntity_DLLClass);
  EXPECT_EQ(_pClassLibrary->LoadClass_t(CTFileName("Classes\\Global.ecl")), pdec);
}

TEST_F(GlobalClass, InstanceSavesNoPropertyDataAndReloadsToTheSameBytes) {
  CEntity *pen = Create("Classes\\Global.ecl");
  pen->Initialize();
  // Remembered before the save, because the reloaded entity is looked up by this identifier and
  // the identifier must survive the round trip.
  const ULONG ulID = pen->en_ulID;
  CTMemoryStream strm1 = Save();

  // The properties chunk lists every class of the chain with no property, and ends the world.
  const std::vector<UBYTE> &aub = strm1.mstrm_aubData;
  const char *strPrps = "PRPS";
  // The end pointer of strPrps + 4 leaves out the terminating zero. The search takes the first
  // match, so it relies on those four bytes not turning up earlier in the stream.
  auto it = std::search(aub.begin(), aub.end(), strPrps, strPrps + 4);
  ASSERT_NE(it, aub.end());
  CTMemoryStream strmProps(&*it, (size_t)(aub.end() - it));
  strmProps.ExpectID_t("PRPS");
  ULONG ctClasses;
  // The chunk holds a class count and then, for each class, its name and number of properties.
  // With zero properties no data follows the number, so the next name comes at once; any property
  // data would put this loop out of step.
  strmProps >> ctClasses;
  ASSERT_GE(ctClasses, 1u);
  CTString strClass;
  for (ULONG c = 0; c < ctClasses; c++) {
    ULONG ctProperties;
    strmProps >> strClass >> ctProperties;
    EXPECT_EQ(ctProperties, 0u) << strClass.c_str();
  }
  // strClass still holds the name read in the last pass. The assertion that there is at least one
  // class guarantees that it was filled.
  EXPECT_EQ(strClass, "CGlobal");  // the class itself comes last
  strmProps.ExpectID_t("VLEN");
  EXPECT_TRUE(strmProps.AtEOF());

  m_pwo->Load_t(strm1);
  CEntity *penLoaded = m_pwo->EntityFromID(ulID);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(penLoaded->GetClass(), &CGlobal::ClassRecord());
  CTMemoryStream strm2 = Save();
  // Compares whole streams and not just the properties chunk, so anything a reload changes or
  // reorders in the saved world makes this fail.
  EXPECT_EQ(strm1.mstrm_aubData, strm2.mstrm_aubData);
}

// ---- event routing

constexpr SLONG NONE = -1;

// Expected result for one event choice. NONE is -1 because 0 is taken: it is the code of EStop, so
// it could not stand for nothing being sent.
struct RouteCase {
  // Held as a plain index, not as EventEType, so the table can also carry values the enumeration
  // does not declare. The tests cast it when they call.
  INDEX iType;
  SLONG slToTarget;  // what SendToTarget delivers
  SLONG slInRange;   // what SendInRange delivers
  BOOL bCarriesCaused;
};
// The choice and the event code are different numbers: the descriptor gives "Start event" the
// value 0, while EStart has code 1. Only the teleport row differs between the two functions, being
// sent to a target but not in range. The last three rows lie outside the declared 0 to 12 and must
// send nothing.
const RouteCase _aRoutes[] = {
    {EET_START, EStart::Code, EStart::Code, TRUE},
    {EET_STOP, EStop::Code, EStop::Code, FALSE},
    {EET_TRIGGER, ETrigger::Code, ETrigger::Code, TRUE},
    {EET_IGNORE, NONE, NONE, FALSE},
    {EET_ACTIVATE, EActivate::Code, EActivate::Code, FALSE},
    {EET_DEACTIVATE, EDeactivate::Code, EDeactivate::Code, FALSE},
    {EET_ENVIRONMENTSTART, EEnvironmentStart::Code, EEnvironmentStart::Code, FALSE},
    {EET_ENVIRONMENTSTOP, EEnvironmentStop::Code, EEnvironmentStop::Code, FALSE},
    {EET_STARTATTACK, EStartAttack::Code, EStartAttack::Code, FALSE},
    {EET_STOPATTACK, EStopAttack::Code, EStopAttack::Code, FALSE},
    {EET_STOPBLINDNESS, EStopBlindness::Code, EStopBlindness::Code, FALSE},
    {EET_STOPDEAFNESS, EStopDeafness::Code, EStopDeafness::Code, FALSE},
    {EET_TELEPORTMOVINGBRUSH, ETeleportMovingBrush::Code, NONE, FALSE},
    {13, NONE, NONE, FALSE},
    {-1, NONE, NONE, FALSE},
    {1000, NONE, NONE, FALSE},
};

class Routing : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // This binary exports the witness class; the engine finds it like any library's.
    static void *hSelf = dlopen(nullptr, RTLD_NOW);
    // The name must match the one Witness() looks up. The handle is static, so the program is
    // opened once, while the registration is repeated for each test.
    _pClassLibrary->RegisterLibrary("VorlundCommonTests", hSelf);
  }

  // Creates the witness from its class record and initializes it before returning, so that it is
  // ready to record. The cast is unchecked and holds because the record asked for is that of
  // CRouteWitness. The caller gets a plain pointer without a reference of its own.
  CRouteWitness *Witness(const FLOAT3D &vPosition = FLOAT3D(0, 0, 0)) {
    CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("VorlundCommonTests", "CRouteWitness");
    CEntity *pen = m_pwo->CreateEntity(CPlacement3D(vPosition, ANGLE3D(0, 0, 0)), pdec);
    pen->Initialize();
    return static_cast<CRouteWitness *>(pen);
  }

  // Picks out the recorded events of one receiver, needed when a single call reaches several
  // entities. The result is a copy and stays usable after the recorder is cleared. The cast
  // bridges the signed receiver field and the unsigned entity identifier.
  static std::vector<CRecordedEvent> AllEventsTo(const CEntity *pen) {
    std::vector<CRecordedEvent> aev;
    for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) {
      if (ev.slReceiver == (SLONG)pen->en_ulID) aev.push_back(ev);
    }
    return aev;
  }
};

TEST_F(Routing, SendToTargetDeliversTheChosenEventWithItsCause) {
  CRouteWitness *penTarget = Witness();
  CEntityPointer penCaused = Create("Classes\\TestProbe.ecl");
  penCaused->Initialize();
  const INDEX ct0 = penCaused->GetReferenceCount();
  for (const RouteCase &rc : _aRoutes) {
    SCOPED_TRACE(rc.iType);
    // Creating and initializing the entities may have left events behind, and so has the row
    // before, so both the recorder and the witness start empty for each row.
    _pRecorder->Clear();
    penTarget->m_aGot.clear();
    SendToTarget(penTarget, (EventEType)rc.iType, penCaused);
    if (rc.slToTarget == NONE) {
      EXPECT_TRUE(_pRecorder->rec_aeEvents.empty());
      EXPECT_TRUE(penTarget->m_aGot.empty());
    } else {
      // Only the target gets it, once, from no entity.
      ASSERT_EQ(_pRecorder->rec_aeEvents.size(), 1u);
      const CRecordedEvent &ev = _pRecorder->rec_aeEvents[0];
      EXPECT_EQ(ev.slReceiver, (SLONG)penTarget->en_ulID);
      EXPECT_EQ(ev.slCode, rc.slToTarget);
      EXPECT_EQ(ev.slSender, -1);
      // The recorder shows what the engine passed on, and the witness shows what the receiver
      // could read from the event. For EET_START that is code 1 with the cause, for EET_STOP code
      // 0 with a null cause.
      ASSERT_EQ(penTarget->m_aGot.size(), 1u);
      EXPECT_EQ(penTarget->m_aGot[0].penCaused, rc.bCarriesCaused ? penCaused.get() : nullptr);
    }
    // Neither the event nor the engine's copy keeps the caused entity once delivered.
    EXPECT_EQ(penCaused->GetReferenceCount(), ct0);
  }
}

TEST_F(Routing, SendToTargetWithoutCauseSendsNullCause) {
  CRouteWitness *penTarget = Witness();
  SendToTarget(penTarget, EET_START, nullptr);
  // Leaves out the last argument to check that its default means no cause, just like the explicit
  // null above.
  SendToTarget(penTarget, EET_TRIGGER);
  ASSERT_EQ(penTarget->m_aGot.size(), 2u);
  EXPECT_EQ(penTarget->m_aGot[0].slCode, EStart::Code);
  EXPECT_EQ(penTarget->m_aGot[0].penCaused, nullptr);
  EXPECT_EQ(penTarget->m_aGot[1].slCode, ETrigger::Code);
  EXPECT_EQ(penTarget->m_aGot[1].penCaused, nullptr);
}

TEST_F(Routing, SendToNullTargetSendsNothingAndLeavesCausedAlone) {
  // A live entity that could receive something. If a null target were treated as a message to
  // everyone, its list would show it; the list is not cleared between rows, so one check after the
  // loop covers them all.
  CRouteWitness *penBystander = Witness();
  CEntityPointer penCaused = Create("Classes\\TestProbe.ecl");
  penCaused->Initialize();
  const INDEX ct0 = penCaused->GetReferenceCount();
  _pRecorder->Clear();
  for (const RouteCase &rc : _aRoutes) {
    SCOPED_TRACE(rc.iType);
    {
      // Inside a step a queued copy would still hold its reference.
      CWorld::Step step(m_pwo.get());
      SendToTarget(nullptr, (EventEType)rc.iType, penCaused);
      EXPECT_EQ(penCaused->GetReferenceCount(), ct0);
    }
    // Checked after the step has closed, so an event that was queued inside it and delivered at
    // its end would be seen too.
    EXPECT_TRUE(_pRecorder->rec_aeEvents.empty());
  }
  EXPECT_TRUE(penBystander->m_aGot.empty());
}

TEST_F(Routing, SendInRangeReachesOnlyEntitiesInsideTheBoxWithoutCause) {
  // The source lies outside the box: the box is what counts, not the sender's position.
  CRouteWitness *penSource = Witness(FLOAT3D(100, 0, 0));
  CRouteWitness *penInside = Witness(FLOAT3D(5, -3, 2));
  CRouteWitness *penInsideCorner = Witness(FLOAT3D(-9.5f, -9.5f, 9.5f));
  CRouteWitness *penOutside = Witness(FLOAT3D(20, 0, 0));
  CRouteWitness *penOutsideOnOneAxis = Witness(FLOAT3D(5, 0, -50));
  // The box reaches from -10 to 10 on each axis. The point (-9.5, -9.5, 9.5) is just inside near a
  // corner, while (5, 0, -50) fits on two axes and fails on the third, which catches a test that
  // leaves an axis out.
  const FLOATaabbox3D box(FLOAT3D(-10, -10, -10), FLOAT3D(10, 10, 10));
  CRouteWitness *apenAll[] = {penSource, penInside, penInsideCorner, penOutside, penOutsideOnOneAxis};

  for (const RouteCase &rc : _aRoutes) {
    SCOPED_TRACE(rc.iType);
    _pRecorder->Clear();
    for (CRouteWitness *pen : apenAll) pen->m_aGot.clear();
    SendInRange(penSource, (EventEType)rc.iType, box);
    for (CRouteWitness *pen : {penInside, penInsideCorner}) {
      std::vector<CRecordedEvent> aev = AllEventsTo(pen);
      if (rc.slInRange == NONE) {
        EXPECT_TRUE(aev.empty());
        continue;
      }
      ASSERT_EQ(aev.size(), 1u);
      EXPECT_EQ(aev[0].slCode, rc.slInRange);
      // Here the event names the source as its sender, unlike SendToTarget, whose events arrive
      // with sender -1.
      EXPECT_EQ(aev[0].slSender, (SLONG)penSource->en_ulID);
      ASSERT_EQ(pen->m_aGot.size(), 1u);
      // The cause is null even for EET_START and EET_TRIGGER, so bCarriesCaused in the table
      // applies to SendToTarget alone.
      EXPECT_EQ(pen->m_aGot[0].penCaused, nullptr);
    }
    // The source is in this group as well: sending does not make it a receiver when it stands
    // outside the box.
    for (CRouteWitness *pen : {penSource, penOutside, penOutsideOnOneAxis}) {
      EXPECT_TRUE(AllEventsTo(pen).empty()) << "entity " << pen->en_ulID;
    }
  }
}

// Covers both starting values for each choice. BET_IGNORE keeps the flag, and so do values outside
// the enumeration such as 3 and -1: they are neither an error nor taken as true.
TEST(FlagChoice, SetBoolFromBoolETypeSetsClearsOrLeavesTheFlag) {
  const struct {
    BOOL bBefore;
    INDEX iBet;
    BOOL bAfter;
  } aCases[] = {
      {FALSE, BET_TRUE, TRUE},    {TRUE, BET_TRUE, TRUE},     {TRUE, BET_FALSE, FALSE},
      {FALSE, BET_FALSE, FALSE},  {TRUE, BET_IGNORE, TRUE},   {FALSE, BET_IGNORE, FALSE},
      {TRUE, 3, TRUE},            {FALSE, -1, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "before " << c.bBefore << ", value " << c.iBet);
    BOOL b = c.bBefore;
    SetBoolFromBoolEType(b, (BoolEType)c.iBet);
    EXPECT_EQ(b, c.bAfter);
  }
}

// ---- computer-message identifiers

class CompMessages : public EngineTest {};

// The kind number and the order of matching are separate things. Background has kind 1 but is
// tried after weapons and enemies, so a path with Background first and Enemies inside it gets kind
// 3. Neither the first folder in the path nor the lowest number decides.
TEST_F(CompMessages, NewMessageTakesItsKindFromTheFolder) {
  const struct {
    const char *strFile;
    INDEX iKind;
    BOOL bUnknown;
  } aCases[] = {
      {"Data\\Messages\\Information\\Intro.txt", 0, FALSE},
      {"Data\\Messages\\Background\\Vorlund.txt", 1, FALSE},
      {"Data\\Messages\\Weapons\\Colt.txt", 2, FALSE},
      {"Data\\Messages\\Enemies\\Headman.txt", 3, FALSE},
      {"Data\\Messages\\Statistics\\Level01.txt", 4, FALSE},
      {"Messages\\Weapons\\Colt.txt", 2, FALSE},
      // Paths are capitalised as they come, the patterns are not.
      {"data\\messages\\weapons\\colt.txt", 2, FALSE},
      {"DATA\\MESSAGES\\ENEMIES\\HEADMAN.TXT", 3, FALSE},
      // In two folders: the first pattern in the order information, weapons, enemies, background, statistics.
      {"Data\\Messages\\Weapons\\Messages\\Information\\X.txt", 0, FALSE},
      {"Data\\Messages\\Enemies\\Messages\\Weapons\\X.txt", 2, FALSE},
      {"Data\\Messages\\Background\\Messages\\Enemies\\X.txt", 3, FALSE},
      {"Data\\Messages\\Statistics\\Messages\\Background\\X.txt", 1, FALSE},
      // Outside the five folders.
      {"Data\\Messages\\Secrets\\Cave.txt", 0, TRUE},
      {"Data\\Texts\\Weapons\\Colt.txt", 0, TRUE},
      {"", 0, TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strFile);
    _pRecorder->Clear();
    CCompMessageID cmi;
    // Starts from a used identifier, so the test shows that NewMessage overwrites old state: a
    // path in no known folder must bring the kind from 4 to 0, and the read flag must be cleared
    // for each path.
    cmi.cmi_cmtType = 4;
    cmi.cmi_bRead = TRUE;
    cmi.NewMessage(CTFileName(c.strFile));
    EXPECT_EQ(cmi.cmi_cmtType, c.iKind);
    EXPECT_EQ(cmi.cmi_fnmFileName, c.strFile);
    EXPECT_EQ(cmi.cmi_ulHash, CTString(c.strFile).GetHash());
    EXPECT_FALSE(cmi.cmi_bRead);
    std::vector<CTString> astrExpected;
    // An unknown folder gives kind 0, the same as Information, so this console line is the only
    // thing that tells the two apart. For known folders the expected list stays empty and the
    // check proves that nothing was printed.
    if (c.bUnknown) astrExpected.push_back(CTString("Unknown message type: ") + c.strFile + "\n");
    EXPECT_EQ(_pRecorder->rec_astrConsole, astrExpected);
  }
}

// NewMessage must come first: it works out the kind from the path and clears the read flag, and
// would overwrite both values if it were called after them. The name and the hash stay as
// NewMessage set them.
CCompMessageID MessageID(const char *strFile, INDEX iKind, BOOL bRead) {
  CCompMessageID cmi;
  cmi.NewMessage(CTFileName(strFile));
  cmi.cmi_cmtType = iKind;
  cmi.cmi_bRead = bRead;
  return cmi;
}

TEST_F(CompMessages, WriteAndReadGiveEqualIdentifiers) {
  const CCompMessageID aIDs[] = {
      MessageID("Data\\Messages\\Weapons\\Colt.txt", 2, FALSE),
      MessageID("Data\\Messages\\Statistics\\Level01.txt", 4, TRUE),
      MessageID("Data\\Messages\\Information\\Intro.txt", 0, TRUE),
      MessageID("", 0, FALSE),
  };
  // One after another in one stream, as the player saves its inbox.
  CTMemoryStream strm;
  for (const CCompMessageID &cmi : aIDs) cmi.Write_t(strm);
  strm.SetPos_t(0);
  for (const CCompMessageID &cmi : aIDs) {
    SCOPED_TRACE(cmi.cmi_fnmFileName.c_str());
    // A fresh object for each record, so a field that Read_t failed to fill cannot pass by keeping
    // the value of the record before.
    CCompMessageID cmiRead;
    cmiRead.Read_t(strm);
    EXPECT_EQ(cmiRead.cmi_cmtType, cmi.cmi_cmtType);
    EXPECT_EQ(cmiRead.cmi_fnmFileName, cmi.cmi_fnmFileName);
    EXPECT_EQ(cmiRead.cmi_bRead, cmi.cmi_bRead);
    // The stream carries no hash, as the next test shows, so Read_t has to compute it again from
    // the name it has read.
    EXPECT_EQ(cmiRead.cmi_ulHash, cmi.cmi_ulHash);
  }
  // Proves that each read consumed just the bytes its write produced. One byte too many or too few
  // would also spoil the records that follow.
  EXPECT_TRUE(strm.AtEOF());
}

TEST_F(CompMessages, StreamHoldsFileNameKindAndReadFlagButNoHash) {
  const char *strFile = "Data\\Messages\\Enemies\\Headman.txt";
  CCompMessageID cmi = MessageID(strFile, 3, TRUE);
  CTMemoryStream strm;
  cmi.Write_t(strm);
  CTMemoryStream strmExpected;
  strmExpected << CTFileName(strFile);
  strmExpected << (SLONG)3 << (SLONG)1;
  EXPECT_EQ(strm.mstrm_aubData, strmExpected.mstrm_aubData);
  // The expected stream above uses the same operators as the code under test, so it cannot reveal
  // a change in them. These literal bytes pin the last eight: the kind 3 and the flag 1, each four
  // bytes with the lowest first.
  const std::vector<UBYTE> aubTail(strm.mstrm_aubData.end() - 8, strm.mstrm_aubData.end());
  EXPECT_EQ(aubTail, (std::vector<UBYTE>{3, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(CompMessages, ReadingACutStreamThrows) {
  CTMemoryStream strm;
  MessageID("Data\\Messages\\Weapons\\Colt.txt", 2, TRUE).Write_t(strm);
  // Tries each shorter length, from an empty stream up to one byte missing, so the cut falls
  // within the name, the kind and the flag in turn. The full length is left out because it must
  // read without an error.
  for (size_t ct = 0; ct < strm.mstrm_aubData.size(); ct++) {
    SCOPED_TRACE(ct);
    CTMemoryStream strmCut(strm.mstrm_aubData.data(), ct);
    CCompMessageID cmi;
    EXPECT_THROW(cmi.Read_t(strmCut), CEngineError);
  }
}

TEST_F(CompMessages, ClearKeepsKindAndReadFlag) {
  CCompMessageID cmi = MessageID("Data\\Messages\\Background\\Vorlund.txt", 1, TRUE);
  // The hash has to be nonzero beforehand, or finding it 0 after Clear would prove nothing.
  ASSERT_NE(cmi.cmi_ulHash, 0u);
  cmi.Clear();
  EXPECT_TRUE(cmi.cmi_fnmFileName.IsEmpty());
  EXPECT_EQ(cmi.cmi_ulHash, 0u);
  EXPECT_EQ(cmi.cmi_cmtType, 1);
  EXPECT_TRUE(cmi.cmi_bRead);
}

// Checks the copy constructor and the assignment together, then clears one copy to show that the
// names do not share storage that Clear could change.
TEST_F(CompMessages, CopiesCarryAllFourFields) {
  const CCompMessageID cmi = MessageID("Data\\Messages\\Enemies\\Headman.txt", 3, TRUE);
  CCompMessageID cmiCopy(cmi);
  CCompMessageID cmiAssigned;
  cmiAssigned = cmi;
  for (const CCompMessageID *p : {&cmiCopy, &cmiAssigned}) {
    EXPECT_EQ(p->cmi_cmtType, 3);
    EXPECT_EQ(p->cmi_fnmFileName, cmi.cmi_fnmFileName);
    EXPECT_TRUE(p->cmi_bRead);
    EXPECT_EQ(p->cmi_ulHash, cmi.cmi_ulHash);
  }
  // The copy's name is its own.
  cmiCopy.Clear();
  EXPECT_EQ(cmi.cmi_fnmFileName, "Data\\Messages\\Enemies\\Headman.txt");
}

// ---- player statistics

std::vector<UBYTE> StatsBytes(const PlayerStats &ps) {
  CTMemoryStream strm;
  ps.Write_t(strm);
  return strm.mstrm_aubData;
}

// Twenty bytes are five fields of four bytes each, without a header or a version number in front.
TEST(PlayerStatistics, DefaultIsAllZeroAndWritesTwentyZeroBytes) {
  PlayerStats ps;
  EXPECT_EQ(ps.ps_iScore, 0);
  EXPECT_EQ(ps.ps_iKills, 0);
  EXPECT_EQ(ps.ps_iDeaths, 0);
  EXPECT_EQ(ps.ps_iSecrets, 0);
  EXPECT_EQ(ps.ps_tmTime, 0.0f);
  EXPECT_EQ(StatsBytes(ps), std::vector<UBYTE>(20, 0));
}

// Score takes bytes 0 to 3, kills 4 to 7, deaths 8 to 11, secrets 12 to 15 and time 16 to 19. The
// score has four different bytes, so a swapped byte order shows as 01 02 03 04. Deaths of -1
// become four FF bytes.
TEST(PlayerStatistics, FieldsLieAtTheirOffsetsLittleEndian) {
  PlayerStats ps;
  ps.ps_iScore = 0x01020304;
  ps.ps_iKills = 5;
  ps.ps_iDeaths = -1;
  ps.ps_iSecrets = 0x00000700;
  ps.ps_tmTime = 1.5f;  // 0x3FC00000
  const std::vector<UBYTE> aubExpected = {0x04, 0x03, 0x02, 0x01, 0x05, 0x00, 0x00, 0x00, 0xFF, 0xFF,
                                          0xFF, 0xFF, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x3F};
  EXPECT_EQ(StatsBytes(ps), aubExpected);
  // Saved as raw bytes too: the object's own bytes are the same.
  ASSERT_EQ(sizeof(PlayerStats), 20u);
  std::vector<UBYTE> aubRaw(20);
  // Relies on the size check above: with a larger object this would leave bytes uncompared, with a
  // smaller one it would read past its end. Reordering the fields or adding a virtual function
  // would change these bytes.
  memcpy(aubRaw.data(), &ps, 20);
  EXPECT_EQ(aubRaw, aubExpected);

  CTMemoryStream strm(aubExpected.data(), aubExpected.size());
  PlayerStats psRead;
  psRead.Read_t(strm);
  // Writes the object out again and compares bytes, which checks the five fields at once and the
  // float exactly.
  EXPECT_EQ(StatsBytes(psRead), aubExpected);
  PlayerStats psAssigned;
  psAssigned = ps;
  EXPECT_EQ(StatsBytes(psAssigned), aubExpected);
}

// ---- session settings

enum class FieldKind { Index, Bool, Float, Ulong };

// Pairs the offset constant the module uses with the byte offset written out by hand, so a
// constant that moves is caught instead of being compared with itself. The kind chooses which
// accessor the test reads through.
struct SessionField {
  SessionOffset off;
  size_t offExpected;
  FieldKind kind;
};
// Each entry is four bytes wide. Offsets 4, 28, 40, 60, 104 and 152 have no entry, so the offsets
// cannot be found by counting rows; a new field needs its own explicit number.
const SessionField _aFields[] = {
    {SP_PLAYER_LIMIT, 0, FieldKind::Index},
    {SP_QUICK_TEST, 8, FieldKind::Bool},
    {SP_COOPERATIVE, 12, FieldKind::Bool},
    {SP_SINGLE_PLAYER, 16, FieldKind::Bool},
    {SP_USE_FRAGS, 20, FieldKind::Bool},
    {SP_PER_PLAYER_CAMERAS, 24, FieldKind::Bool},
    {SP_GAME_MODE, 32, FieldKind::Index},
    {SP_DIFFICULTY, 36, FieldKind::Index},
    {SP_MORVANE_MODE, 44, FieldKind::Bool},
    {SP_SCORE_LIMIT, 48, FieldKind::Index},
    {SP_FRAG_LIMIT, 52, FieldKind::Index},
    {SP_TIME_LIMIT, 56, FieldKind::Index},
    {SP_FRIENDLY_FIRE, 64, FieldKind::Bool},
    {SP_WEAPONS_STAY, 68, FieldKind::Bool},
    {SP_AMMO_STAYS, 72, FieldKind::Bool},
    {SP_HEALTH_ARMOR_STAYS, 76, FieldKind::Bool},
    {SP_PLAY_ENTIRE_GAME, 80, FieldKind::Bool},
    {SP_ALLOW_HEALTH, 84, FieldKind::Bool},
    {SP_ALLOW_ARMOR, 88, FieldKind::Bool},
    {SP_INFINITE_AMMO, 92, FieldKind::Bool},
    {SP_RESPAWN_IN_PLACE, 96, FieldKind::Bool},
    {SP_ENEMY_MOVEMENT_SPEED, 100, FieldKind::Float},
    {SP_DAMAGE_TO_PLAYERS, 108, FieldKind::Float},
    {SP_AMMO_QUANTITY, 112, FieldKind::Float},
    {SP_MANA_TRANSFER, 116, FieldKind::Float},
    {SP_INITIAL_MANA, 120, FieldKind::Index},
    {SP_EXTRA_ENEMY_STRENGTH, 124, FieldKind::Float},
    {SP_EXTRA_ENEMY_STRENGTH_PER_PLAYER, 128, FieldKind::Float},
    {SP_CREDITS, 132, FieldKind::Index},
    {SP_CREDITS_LEFT, 136, FieldKind::Index},
    {SP_SPAWN_INVULNERABILITY, 140, FieldKind::Float},
    {SP_BLOOD, 144, FieldKind::Index},
    {SP_GIBS, 148, FieldKind::Bool},
    {SP_VISITED_LEVELS, 156, FieldKind::Ulong},
    {SP_EXTRA_ENEMIES, 160, FieldKind::Bool},
};

class Session : public EngineTest {
protected:
  // Returns a copy of the whole block, including the bytes no field in _aFields covers, so a
  // snapshot stays unchanged when the block is written later.
  std::vector<UBYTE> Block() const {
    const UBYTE *pub = static_cast<const UBYTE *>(_pNetwork->GetSessionProperties());
    return std::vector<UBYTE>(pub, pub + CNetworkLibrary::SessionPropertiesSize);
  }
};

TEST_F(Session, GetSPIsTheNetworkObjectsBlock) {
  // Both must be the same address. If GetSP returned a copy, values set through the network object
  // would not reach code that reads through GetSP.
  EXPECT_EQ(GetSP(), _pNetwork->GetSessionProperties());
}

TEST_F(Session, EveryFieldReadsBackAtItsOffsetAndTouchesNoOther) {
  for (const SessionField &f : _aFields) {
    SCOPED_TRACE(f.offExpected);
    EXPECT_EQ((size_t)f.off, f.offExpected);
    _pNetwork->ClearSessionProperties();
    // Values depend on the offset, so reading a wrong field cannot give the right answer. The
    // field at 48 gets -1048 as an index, 48.25 as a float or 0x80000030 as unsigned. The quarter
    // is exact in a FLOAT at this size, so plain equality works.
    const INDEX iValue = -1000 - (INDEX)f.offExpected;  // negative: the sign must survive
    const FLOAT fValue = 0.25f + (FLOAT)f.offExpected;
    const ULONG ulValue = 0x80000000u | (ULONG)f.offExpected;  // top bit set: read unsigned
    switch (f.kind) {
      case FieldKind::Index:
        _pNetwork->SetSessionINDEX(f.offExpected, iValue);
        EXPECT_EQ(SP_INDEX(f.off), iValue);
        break;
      case FieldKind::Bool:
        _pNetwork->SetSessionINDEX(f.offExpected, TRUE);
        EXPECT_TRUE(SP_BOOL(f.off));
        _pNetwork->SetSessionINDEX(f.offExpected, FALSE);
        EXPECT_FALSE(SP_BOOL(f.off));
        // Leaves the flag set for the neighbour check below. With FALSE stored, the block would be
        // zero throughout and an overlap with another field could not show.
        _pNetwork->SetSessionINDEX(f.offExpected, TRUE);
        break;
      case FieldKind::Float:
        _pNetwork->SetSessionFLOAT(f.offExpected, fValue);
        EXPECT_EQ(SP_FLOAT(f.off), fValue);
        break;
      case FieldKind::Ulong:
        _pNetwork->SetSessionINDEX(f.offExpected, (INDEX)ulValue);
        EXPECT_EQ(SP_ULONG(f.off), ulValue);
        break;
    }
    for (const SessionField &fOther : _aFields) {
      if (fOther.off != f.off) {
        // Read as an index whatever the kind of the other field, so a single nonzero bit in its
        // four bytes is noticed. This relies on the block having been cleared at the start of the
        // pass.
        EXPECT_EQ(SP_INDEX(fOther.off), 0) << "field at " << fOther.offExpected;
      }
    }
  }
}

TEST_F(Session, TheModuleWritesOnlyItsTwoFields) {
  const struct {
    const char *strName;
    // Written as plain numbers, not as the SP_ constants, so the test does not depend on the
    // definitions it checks.
    size_t offField;
    ULONG ulValue;
    std::function<void()> fnWrite;
  } aCases[] = {
      {"credits left", 136, 7, [] { SP_SetCreditsLeft(7); }},
      {"credits left, none", 136, 0, [] { SP_SetCreditsLeft(0); }},
      {"visited levels", 156, 0x80400001u, [] { SP_SetVisitedLevels(0x80400001u); }},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strName);
    // A pattern everywhere, so that a stray write shows even where the game leaves zeros.
    UBYTE *pub = static_cast<UBYTE *>(_pNetwork->GetSessionProperties());
    // Neighbouring bytes differ, and byte 136 becomes 187, since 955 wraps at 256. That nonzero
    // background also makes the case that writes 0 credits meaningful: a call that did nothing
    // would leave the pattern in place.
    for (size_t i = 0; i < CNetworkLibrary::SessionPropertiesSize; i++) pub[i] = (UBYTE)(i * 7 + 3);
    std::vector<UBYTE> aubExpected = Block();
    // Only the four bytes of the field change in the expected block, lowest byte first: 0x80400001
    // goes to offsets 156 to 159 as 01 00 40 80.
    for (size_t i = 0; i < 4; i++) aubExpected[c.offField + i] = (UBYTE)(c.ulValue >> (8 * i));
    c.fnWrite();
    EXPECT_EQ(Block(), aubExpected);
    // The accessor returns a signed value, and 0x80400001 has its top bit set, so it is cast back
    // before comparing.
    EXPECT_EQ((ULONG)_pNetwork->GetSessionINDEX(c.offField), c.ulValue);
  }
}

}  // namespace

#include <Vorlund/Common/Truncate.h>
#include <cmath>
#include <limits>

// What the drawing code's truncations give past an INDEX's ends: the processor's answer, never UB.
TEST(CommonTruncate, TruncationGivesTheSmallestIndexOutOfRangeAndForNaN) {
  // The cases sit on both edges. 2147483647.9 still truncates to INT_MAX, while 2147483648.0 is
  // the first value too large and gives INT_MIN. At the other end -2147483648.9 truncates to a
  // genuine INT_MIN, and -2147483649.0 is out of range with the same result, so callers cannot
  // tell those two apart.
  struct Case {
    DOUBLE d;
    INDEX iExpected;
  };
  const DOUBLE dInf = std::numeric_limits<DOUBLE>::infinity();
  const Case acCases[] = {
      {0.0, 0},           {2.9, 2},
      {-2.9, -2},         {2147483647.9, INT_MAX},
      {-2147483648.9, INT_MIN}, {2147483648.0, INT_MIN},
      {-2147483649.0, INT_MIN}, {1e30, INT_MIN},
      {dInf, INT_MIN},    {-dInf, INT_MIN},
      {std::nan(""), INT_MIN},
  };
  // The input is printed with a failure because the expected value does not identify the case:
  // INT_MIN is the answer for eight of the twelve rows.
  for (const Case &c : acCases) EXPECT_EQ(vl::TruncToIndex(c.d), c.iExpected) << c.d;
}
