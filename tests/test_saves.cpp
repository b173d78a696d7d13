// Saving and loading worlds through the class tables.
#include "Harness.h"
#include <Engine/World/LevelFile.h>
#include <Vorlund/Logic/Reminder.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

class Persistence : public EngineTest {
protected:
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
    Value<INDEX>(pen, "Twin A") = 10;
    Value<INDEX>(pen, "Twin B") = 20;
    pen->GetModelObject()->mo_fnmModel = "Models\\Scrambled.mdl";
  }
  std::vector<UBYTE> Bytes() {
    CTMemoryStream strm;
    m_pwo->Save_t(strm);
    return strm.mstrm_aubData;
  }
  // A scrambled CAllKinds and the probe it targets; the bytes of their world.
  std::vector<UBYTE> SaveScrambled(CEntityPointer &pen, CEntityPointer &penTarget) {
    pen = Create("Classes\\TestAllKinds.ecl");
    penTarget = Create("Classes\\TestProbe.ecl");
    pen->Initialize();
    penTarget->Initialize();
    Scramble(pen, penTarget);
    return Bytes();
  }
  // Lets go of the two and loads the bytes into a new world.
  void LoadAnew(const std::vector<UBYTE> &aub, CEntityPointer &pen, CEntityPointer &penTarget) {
    CTMemoryStream strm;
    strm.mstrm_aubData = aub;
    pen = nullptr;
    penTarget = nullptr;
    NewWorld();
    m_pwo->Load_t(strm);
  }
};

TEST_F(Persistence, EveryKindOfPropertyRoundTripsWithIdenticalBytes) {
  CEntityPointer pen, penTarget;
  std::vector<UBYTE> aubFirst = SaveScrambled(pen, penTarget);

  LoadAnew(aubFirst, pen, penTarget);
  EXPECT_EQ(Bytes(), aubFirst);

  CEntity *penLoaded = m_pwo->EntityFromID(1);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(Value<EventEType>(penLoaded, "Event"), EET_STOPDEAFNESS);
  EXPECT_EQ(Value<CTString>(penLoaded, "Name"), "Scrambled");
  EXPECT_EQ(Value<CEntityPointer>(penLoaded, "Target").get(), m_pwo->EntityFromID(2));
  EXPECT_EQ(Value<INDEX>(penLoaded, "High"), -260);
  // Two properties with one ID keep their own values.
  EXPECT_EQ(Value<INDEX>(penLoaded, "Twin A"), 10);
  EXPECT_EQ(Value<INDEX>(penLoaded, "Twin B"), 20);
  EXPECT_EQ(penLoaded->GetModelObject()->mo_fnmModel, "Models\\Scrambled.mdl");
  EXPECT_EQ(m_pwo->EntityWithName("Scrambled"), penLoaded);
}

// A save lists each class's properties in the order of its table; one that lists them in another order
// (written by another build of the class) still gives every property its own value.
TEST_F(Persistence, PropertiesSavedInAnotherOrderLoadIntoTheirOwnRows) {
  CEntityPointer pen, penTarget;
  const std::vector<UBYTE> aubFirst = SaveScrambled(pen, penTarget);

  // The first entity's property chunk, each class's properties listed last first.
  const char *strPrps = "PRPS";
  const size_t posChunk = (size_t)(std::search(aubFirst.begin(), aubFirst.end(), strPrps, strPrps + 4) - aubFirst.begin());
  ASSERT_LT(posChunk, aubFirst.size());
  CTMemoryStream strmIn(aubFirst.data() + posChunk, aubFirst.size() - posChunk);
  CTMemoryStream strmOut;
  strmIn.ExpectID_t("PRPS");
  strmOut.WriteID_t("PRPS");
  ULONG ctClasses;
  strmIn >> ctClasses;
  strmOut << ctClasses;
  for (ULONG c = 0; c < ctClasses; c++) {
    CTString strClass;
    ULONG ctProperties;
    strmIn >> strClass >> ctProperties;
    strmOut << strClass << ctProperties;
    std::vector<std::vector<UBYTE>> aaubProperties;
    for (ULONG p = 0; p < ctProperties; p++) {
      const size_t posProperty = strmIn.GetPos_t();
      ULONG ulID, ulOccurrence, ulType, ulSize;
      strmIn >> ulID >> ulOccurrence >> ulType >> ulSize;
      strmIn.SetPos_t(strmIn.GetPos_t() + ulSize);
      aaubProperties.emplace_back(strmIn.mstrm_aubData.begin() + (ptrdiff_t)posProperty,
                                  strmIn.mstrm_aubData.begin() + (ptrdiff_t)strmIn.GetPos_t());
    }
    for (auto it = aaubProperties.rbegin(); it != aaubProperties.rend(); ++it) strmOut.Write_t(it->data(), it->size());
  }
  std::vector<UBYTE> aubReordered(aubFirst.begin(), aubFirst.begin() + (ptrdiff_t)posChunk);
  aubReordered.insert(aubReordered.end(), strmOut.mstrm_aubData.begin(), strmOut.mstrm_aubData.end());
  aubReordered.insert(aubReordered.end(), aubFirst.begin() + (ptrdiff_t)(posChunk + strmIn.GetPos_t()), aubFirst.end());
  ASSERT_EQ(aubReordered.size(), aubFirst.size());
  ASSERT_NE(aubReordered, aubFirst);

  LoadAnew(aubReordered, pen, penTarget);
  CEntity *penLoaded = m_pwo->EntityFromID(1);
  ASSERT_NE(penLoaded, nullptr);
  EXPECT_EQ(Value<INDEX>(penLoaded, "Twin A"), 10);
  EXPECT_EQ(Value<INDEX>(penLoaded, "Twin B"), 20);
  EXPECT_EQ(Value<CTString>(penLoaded, "Name"), "Scrambled");
  EXPECT_EQ(Bytes(), aubFirst);  // saved again in the order of the tables
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
}

TEST_F(Persistence, PropertyIdAbove255IsKeptUnderItsOwnId) {
  CEntityPointer pen = Create("Classes\\TestAllKinds.ecl");
  CEntityProperty *pep = pen->PropertyForName("High");
  ASSERT_NE(pep, nullptr);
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
  _pRecorder->Clear();
  // Every truncation of a good save fails cleanly and changes nothing.
  for (size_t ct = 0; ct < aubGood.size(); ct += 7) {
    CTMemoryStream strm(aubGood.data(), ct);
    EXPECT_THROW(m_pwo->Load_t(strm), CEngineError) << ct;
  }
  EXPECT_EQ(Bytes(), aubGood);
  EXPECT_EQ(m_pwo->EntityFromID(1), pen.get());
  EXPECT_TRUE(_pRecorder->rec_aeDestroyed.empty());
  // A save naming a class that does not exist.
  std::vector<UBYTE> aubBad = aubGood;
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
      EXPECT_EQ(str.rfind(std::string("memory stream: ") + c.strError, 0), 0u) << str;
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
  EXPECT_DOUBLE_EQ(penLoaded->en_timeTimer, 1.0);
}

}  // namespace

namespace {

// Streams from elsewhere may name any occurrence of an ID and place entities anywhere.
TEST_F(Persistence, OddOccurrencesAndFarPlacementsAreHandled) {
  CEntityPointer pen = Create("Classes\\TestAllKinds.ecl");
  EXPECT_EQ(pen->GetClass()->PropertyForID((9010u << 8) + 30, INT32_MIN), nullptr);
  EXPECT_EQ(pen->GetClass()->PropertyForID((9010u << 8) + 30, 2), nullptr);
  EXPECT_NE(pen->GetClass()->PropertyForID((9010u << 8) + 30, 1), nullptr);
  CEntityPointer penFar = Create("Classes\\TestPhysicsProbe.ecl", CPlacement3D(FLOAT3D(1e32f, 0, -1e32f), ANGLE3D(0, 0, 0)));
  CEntityPointer penNear = Create("Classes\\TestPhysicsProbe.ecl");
  penFar->Initialize();
  penNear->Initialize();
  m_pwo->RunTicks(3);
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  m_pwo->RunTicks(3);
  EXPECT_EQ(m_pwo->EntityCount(), 3);
}

// A placement or a model stretch that no world reaches is refused where the save holds it (loaded, it
// would stand at no place, or hold a box no index can keep), and a world that holds one is not saved:
// the refusal names the entity, the member and the value, and the stream stays empty.
TEST_F(Persistence, APlacementOrStretchBeyondAnyWorldIsRefusedWhenLoadedAndWhenSaved) {
  // The marker's numbers as the save holds them, each run of them found once in its bytes.
  const FLOAT afPlacement[] = {1, 0, 2, 10, 0, 0};
  const FLOAT afStretch[] = {1.25f, 1.5f, 1.75f};
  struct Beyond {
    const char *strName;
    std::function<void(CEntity &)> fnSpoil;
    BOOL bStretch;   // the number is the stretch's, else the placement's
    INDEX iNumber;   // which of them
    FLOAT fValue;
    const char *strLoadError;
    const char *strSaveError;
  };
  const Beyond abeyond[] = {
      {.strName = "a position not a number",
       .fnSpoil = [](CEntity &en) { en.en_plPlacement.pl_PositionVector(2) = NAN; },
       .bStretch = FALSE, .iNumber = 1, .fValue = NAN,
       .strLoadError = "the placement is not finite",
       .strSaveError = "en_plPlacement position (1, nan, 2) is not finite; the world is not saved"},
      {.strName = "an infinite angle",
       .fnSpoil = [](CEntity &en) { en.en_plPlacement.pl_OrientationAngle(1) = INFINITY; },
       .bStretch = FALSE, .iNumber = 3, .fValue = INFINITY,
       .strLoadError = "the placement is not finite",
       .strSaveError = "en_plPlacement angles (inf, 0, 0) are not finite"},
      {.strName = "a stretch not a number",
       .fnSpoil = [](CEntity &en) { en.GetModelObject()->mo_Stretch(1) = NAN; },
       .bStretch = TRUE, .iNumber = 0, .fValue = NAN,
       .strLoadError = "stretch is beyond what a box holds",
       .strSaveError = "mo_Stretch (nan, 1.5, 1.75) is beyond what a box holds"},
      {.strName = "a stretch of 3e38",
       .fnSpoil = [](CEntity &en) { en.GetModelObject()->mo_Stretch(3) = 3e38f; },
       .bStretch = TRUE, .iNumber = 2, .fValue = 3e38f,
       .strLoadError = "stretch is beyond what a box holds",
       .strSaveError = "mo_Stretch (1.25, 1.5, 3e+38) is beyond what a box holds"},
  };
  auto FindRun = [](const std::vector<UBYTE> &aub, const FLOAT *af, size_t ct) {
    const auto it = std::search(aub.begin(), aub.end(), reinterpret_cast<const UBYTE *>(af),
                                reinterpret_cast<const UBYTE *>(af + ct));
    return it == aub.end() ? std::string::npos : (size_t)(it - aub.begin());
  };
  for (const Beyond &b : abeyond) {
    SCOPED_TRACE(b.strName);
    NewWorld();
    CEntity *pen = Create("Classes\\Marker.ecl", CPlacement3D(FLOAT3D(1, 0, 2), ANGLE3D(10, 0, 0)));
    pen->Initialize();
    pen->GetModelObject()->StretchModel(FLOAT3D(afStretch[0], afStretch[1], afStretch[2]));
    const std::vector<UBYTE> aubGood = Bytes();

    std::vector<UBYTE> aubBad = aubGood;
    const size_t i = b.bStretch ? FindRun(aubGood, afStretch, 3) : FindRun(aubGood, afPlacement, 6);
    ASSERT_NE(i, std::string::npos);
    memcpy(&aubBad[i + 4 * (size_t)b.iNumber], &b.fValue, 4);
    NewWorld();
    CTMemoryStream strmGood(aubGood.data(), aubGood.size());
    m_pwo->Load_t(strmGood);
    try {
      CTMemoryStream strmBad(aubBad.data(), aubBad.size());
      m_pwo->Load_t(strmBad);
      ADD_FAILURE() << "loaded";
    } catch (const CEngineError &err) {
      EXPECT_NE(std::string(err.what()).find(b.strLoadError), std::string::npos) << err.what();
    }
    EXPECT_EQ(Bytes(), aubGood) << "the world stays as it was";

    CEntity *penLoaded = nullptr;
    m_pwo->ForEachEntity([&](CEntity *penAny) { penLoaded = penAny; });
    ASSERT_NE(penLoaded, nullptr);
    b.fnSpoil(*penLoaded);
    CTMemoryStream strm;
    try {
      m_pwo->Save_t(strm);
      ADD_FAILURE() << "saved";
    } catch (const CEngineError &err) {
      const std::string strEntity = "entity " + std::to_string(penLoaded->en_ulID) + " (" + penLoaded->GetClass()->dec_strName + "): ";
      EXPECT_NE(std::string(err.what()).find(strEntity + b.strSaveError), std::string::npos) << err.what();
    }
    EXPECT_EQ(strm.GetStreamSize(), 0u) << "nothing written";
  }
  // Stretched by the class, a model keeps within the same bounds.
  CModelObject mo;
  mo.StretchModel(FLOAT3D(3e38f, NAN, -1e30f));
  EXPECT_EQ(mo.mo_Stretch, FLOAT3D(MAX_STRETCH, 1, -MAX_STRETCH));
}

// Markers whose models have textures set and unset (one named at more length than a save gathers at
// once), another model with an attachment, an animation, a stretch and a colour, one without texture, one without model
// and one carried by another: saved, loaded and saved again, the bytes are the same, and each texture
// holds data exactly where one was set.
TEST_F(Persistence, MarkersWithModelsAndTexturesSetAndUnsetSaveTheSameBytesAfterALoad) {
  std::string strLongName = "Textures";
  for (INDEX i = 0; i < 6; i++) strLongName += "\\" + std::string(100, (char)('a' + i));
  strLongName += "\\Long.tex";
  std::vector<CEntity *> apen;
  for (INDEX i = 0; i < 6; i++) {
    CEntity *pen = Create("Classes\\Marker.ecl", CPlacement3D(FLOAT3D(i * 2.0f, 0, i * -1.5f), ANGLE3D(i * 10.0f, 0, 0)));
    pen->Initialize();
    apen.push_back(pen);
  }
  CModelObject &moFull = *apen[1]->GetModelObject();
  moFull.mo_toReflection.SetData_t("Textures\\Shine.tex");
  moFull.mo_toBump.SetData_t(CTFileName(strLongName.c_str()));
  moFull.PlayAnim(0, AOF_LOOPING | AOF_NORESTART);
  moFull.StretchModel(FLOAT3D(2, 3, 4));
  moFull.SetModelColor(0x11223344);
  // A model nobody described has attachment positions.
  apen[2]->GetModelObject()->SetData_t("Models\\Test\\Undescribed.mdl");
  CAttachmentModelObject *pamo = apen[2]->GetModelObject()->AddAttachmentModel(5);
  ASSERT_NE(pamo, nullptr);
  pamo->amo_moModelObject.SetData_t("Models\\Editor\\Axis.mdl");
  pamo->amo_moModelObject.mo_toTexture.SetData_t("Textures\\Attached.tex");
  apen[3]->GetModelObject()->mo_toTexture.SetData(nullptr);
  apen[4]->InitAsVoid();
  apen[5]->SetParent(apen[0]);
  m_pwo->RunTicks(2);
  const std::vector<UBYTE> aubFirst = Bytes();

  NewWorld();
  CTMemoryStream strm(aubFirst.data(), aubFirst.size());
  m_pwo->Load_t(strm);
  EXPECT_EQ(Bytes(), aubFirst);

  auto ModelOf = [&](ULONG ulID) { return m_pwo->EntityFromID(ulID)->GetModelObject(); };
  ASSERT_NE(ModelOf(2), nullptr);
  const CModelObject &mo = *ModelOf(2);
  EXPECT_NE(mo.GetData(), nullptr);
  EXPECT_NE(mo.mo_toTexture.GetData(), nullptr);
  EXPECT_NE(mo.mo_toReflection.GetData(), nullptr);
  EXPECT_EQ(mo.mo_toSpecular.GetData(), nullptr);
  EXPECT_EQ(mo.mo_toSpecular.GetName(), "");
  EXPECT_EQ(mo.mo_toBump.GetName(), strLongName.c_str());
  EXPECT_NE(mo.mo_toBump.GetData(), nullptr);
  EXPECT_EQ(mo.ao_ulFlags, (ULONG)(AOF_LOOPING | AOF_NORESTART));
  EXPECT_EQ(mo.GetModelColor(), 0x11223344u);
  ASSERT_EQ(ModelOf(3)->mo_lhAttachments.size(), 1u);
  EXPECT_NE(ModelOf(3)->mo_lhAttachments.front().amo_moModelObject.mo_toTexture.GetData(), nullptr);
  EXPECT_EQ(ModelOf(4)->mo_toTexture.GetData(), nullptr);
  EXPECT_EQ(ModelOf(5), nullptr);
  EXPECT_EQ(m_pwo->EntityFromID(6)->GetParent(), m_pwo->EntityFromID(1));
}

// Entities are found by their IDs while many come and go, and after a load.
TEST_F(Persistence, EntitiesAreFoundByTheirIDsWhileManyComeAndGo) {
  std::vector<ULONG> aulKept;
  for (INDEX i = 0; i < 300; i++) {
    CEntity *pen = Create("Classes\\Marker.ecl");
    pen->Initialize();
    // Every third, and a run in the middle, go.
    if (i % 3 == 0 || (i >= 100 && i < 140)) pen->Destroy();
    else aulKept.push_back(pen->en_ulID);
  }
  m_pwo->RunTick();
  for (INDEX i = 0; i < 50; i++) {
    CEntity *pen = Create("Classes\\Marker.ecl");
    pen->Initialize();
    aulKept.push_back(pen->en_ulID);
  }
  auto ExpectKept = [&](const char *strWhen) {
    size_t iKept = 0;
    for (ULONG ulID = 0; ulID <= 360; ulID++) {
      CEntity *pen = m_pwo->EntityFromID(ulID);
      const BOOL bKept = iKept < aulKept.size() && aulKept[iKept] == ulID;
      EXPECT_EQ(pen != nullptr, bKept) << strWhen << " " << ulID;
      if (bKept) {
        iKept++;
        if (pen != nullptr) {
          EXPECT_EQ(pen->en_ulID, ulID) << strWhen;
        }
      }
    }
  };
  ExpectKept("running");
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  ExpectKept("loaded");
  EXPECT_EQ(m_pwo->EntityCount(), (INDEX)aulKept.size());
}

// A save names its entities in any order of IDs; one that names an ID twice is refused, whether the
// twin comes right after it or after higher ones, and the world stays as it was.
TEST_F(Persistence, AnEntityIDNamedTwiceIsRefusedInAnyOrder) {
  for (INDEX i = 0; i < 3; i++) Create("Classes\\Marker.ecl")->Initialize();
  const std::vector<UBYTE> aubGood = Bytes();
  // Where the list of entities gives each one's ID.
  std::vector<size_t> aposIDs;
  {
    const char *strEnts = "ENTS";
    CTMemoryStream strm(aubGood.data(), aubGood.size());
    strm.SetPos_t((size_t)(std::search(aubGood.begin(), aubGood.end(), strEnts, strEnts + 4) - aubGood.begin()) + 4);
    ULONG ct;
    strm >> ct;
    ASSERT_EQ(ct, 3u);
    for (ULONG i = 0; i < ct; i++) {
      aposIDs.push_back(strm.GetPos_t());
      ULONG ulID;
      CTString strLibrary, strClass;
      strm >> ulID >> strLibrary >> strClass;
    }
  }
  struct Case {
    ULONG aulIDs[3];
    const char *strError;  // nullptr: loads
  } acases[] = {
      {{3, 2, 1}, nullptr},
      {{2, 2, 3}, "entity 2 appears twice"},
      {{3, 1, 3}, "entity 3 appears twice"},
      {{1, 3, 1}, "entity 1 appears twice"},
  };
  for (const Case &c : acases) {
    std::vector<UBYTE> aub = aubGood;
    for (size_t i = 0; i < 3; i++) memcpy(aub.data() + aposIDs[i], &c.aulIDs[i], 4);
    CTMemoryStream strm(aub.data(), aub.size());
    std::string strError;
    try {
      m_pwo->Load_t(strm);
    } catch (const CEngineError &err) {
      strError = err.what();
    }
    const std::string strCase = std::to_string(c.aulIDs[0]) + std::to_string(c.aulIDs[1]) + std::to_string(c.aulIDs[2]);
    if (c.strError == nullptr) {
      EXPECT_EQ(strError, "") << strCase;
    } else {
      EXPECT_NE(strError.find(c.strError), std::string::npos) << strCase << ": " << strError;
    }
    EXPECT_EQ(m_pwo->EntityCount(), 3) << strCase;
    for (ULONG ulID = 1; ulID <= 3; ulID++) EXPECT_TRUE(IsInWorld(ulID)) << strCase << " " << ulID;
  }
}

// Two clocks that set their timers every tick, the second after the first.
class WorldLimits : public Persistence {
protected:
  // Where a save keeps the world's tick, its next entity ID and its next timer number.
  static constexpr size_t TICK_AT = 8, NEXT_ID_AT = 24, NEXT_TIMER_AT = 28;

  void SetUp() override {
    Persistence::SetUp();
    ParseLevel_t(*m_pwo,
                 "vorlund-level 1\n"
                 "entity class CCyclicReminder library Vorlund\nend\n"
                 "entity class CCyclicReminder library Vorlund\nend\n",
                 "Levels\\Clocks.lvl");
    m_pwo->RunTicks(2);
    m_aubGood = Bytes();
  }
  std::vector<UBYTE> m_aubGood;

  static void Put(std::vector<UBYTE> &aub, size_t pos, ULONG ul) { memcpy(aub.data() + pos, &ul, 4); }
  static ULONG Get(const std::vector<UBYTE> &aub, size_t pos) {
    ULONG ul;
    memcpy(&ul, aub.data() + pos, 4);
    return ul;
  }
  // Where the n-th chunk of an ID begins.
  static size_t ChunkAt(const std::vector<UBYTE> &aub, const char *strID, INDEX iNth) {
    auto it = aub.begin();
    for (INDEX i = 0; i <= iNth; i++) {
      it = std::search(i == 0 ? it : it + 4, aub.end(), strID, strID + 4);
      if (it == aub.end()) ADD_FAILURE() << strID << " " << iNth;
    }
    return (size_t)(it - aub.begin());
  }
  void Load(const std::vector<UBYTE> &aub) {
    CTMemoryStream strm(aub.data(), aub.size());
    m_pwo->Load_t(strm);
  }
  // The timer events of the next ticks, as (tick, receiver).
  std::vector<std::pair<INDEX, SLONG>> TimersOf(INDEX ctTicks) {
    _pRecorder->Clear();
    m_pwo->RunTicks(ctTicks);
    std::vector<std::pair<INDEX, SLONG>> a;
    for (const CRecordedEvent &ev : _pRecorder->rec_aeEvents) {
      if (ev.slCode == ETimer::Code) a.push_back({ev.iTick, ev.slReceiver});
    }
    return a;
  }
};

// A save whose tick, IDs or timers lie where no world gets (a tick near the top of its type, the last
// entity ID taken, two timers under one number) is refused where it says so, and the world stays.
TEST_F(WorldLimits, ASaveBeyondWhatAWorldReachesIsRefusedWhereItSaysSo) {
  const size_t posFirstID = ChunkAt(m_aubGood, "ENTS", 0) + 8;
  const size_t posSecondTimer = ChunkAt(m_aubGood, "RTNL", 1) + 12;
  const ULONG ulFirstTimer = Get(m_aubGood, ChunkAt(m_aubGood, "RTNL", 0) + 12);
  struct Case {
    size_t c_pos;
    ULONG c_ul;
    std::string c_strError;
  } acase[] = {
      {TICK_AT, (ULONG)(INT_MAX - 3), "tick 2147483644 lies outside the ticks a world runs (0 to 1073741824) at byte 12"},
      {TICK_AT, (ULONG)-1, "tick -1 lies outside the ticks a world runs"},
      {TICK_AT, (ULONG)CWorld::LastTick + 1, "tick 1073741825 lies outside"},
      {NEXT_ID_AT, 0xFFFFFFFFu, "next entity ID 4294967295 lies outside the IDs a world gives (1 to 2147483648) at byte 28"},
      {NEXT_ID_AT, 0, "next entity ID 0 lies outside"},
      {posFirstID, 0x80000000u, "entity ID 2147483648 lies outside the IDs a world gives (1 to 2147483647)"},
      {posFirstID, 0, "entity ID 0 lies outside"},
      {posSecondTimer, ulFirstTimer, "timer " + std::to_string(ulFirstTimer) + " of entity 1 is another entity's"},
      {posSecondTimer, 0xFFFFFFF0u, "timer 4294967280 of entity 2 lies outside the timers set"},
      {posSecondTimer, 0, "timer 0 of entity 2 lies outside the timers set"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strError);
    std::vector<UBYTE> aub = m_aubGood;
    Put(aub, c.c_pos, c.c_ul);
    try {
      Load(aub);
      ADD_FAILURE() << "loaded";
    } catch (const CEngineError &err) {
      EXPECT_NE(std::string(err.what()).find(c.c_strError), std::string::npos) << err.what();
      EXPECT_NE(std::string(err.what()).find(" at byte "), std::string::npos) << err.what();
    }
    EXPECT_EQ(Bytes(), m_aubGood);
  }
}

// At the edge a world stops with a fatal error rather than wrap: its last tick, its last entity ID.
TEST_F(WorldLimits, AWorldAtItsLastTickOrIDStopsRatherThanWrap) {
  std::vector<UBYTE> aub = m_aubGood;
  Put(aub, TICK_AT, (ULONG)CWorld::LastTick - 1);
  Load(aub);
  m_pwo->RunTick();
  EXPECT_EQ(_pTimer->tm_iTick, CWorld::LastTick);
  EXPECT_THROW(m_pwo->RunTick(), CFatalError);
  EXPECT_EQ(_pTimer->tm_iTick, CWorld::LastTick);

  aub = m_aubGood;
  Put(aub, NEXT_ID_AT, CWorld::LastEntityID);
  Load(aub);
  CEntity *pen = Create("Classes\\TestProbe.ecl");
  EXPECT_EQ(pen->en_ulID, CWorld::LastEntityID);
  // The world with the last ID given saves and loads; no ID is left to give.
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  EXPECT_NE(m_pwo->EntityFromID(CWorld::LastEntityID), nullptr);
  EXPECT_THROW(Create("Classes\\TestProbe.ecl"), CFatalError);
  EXPECT_EQ(m_pwo->EntityCount(), 3);
}

// The numbers that order timers due at one time come to their top: the pending timers are numbered
// anew in their order, and the world runs, saves and loads on as if nothing had happened.
TEST_F(WorldLimits, TimerNumbersAtTheirTopStartAgainInOrder) {
  Load(m_aubGood);
  const auto aExpected = TimersOf(6);
  std::vector<UBYTE> aub = m_aubGood;
  Put(aub, NEXT_TIMER_AT, 0xFFFFFFFDu);
  Load(aub);
  EXPECT_EQ(TimersOf(6), aExpected);
  EXPECT_LT(Get(Bytes(), NEXT_TIMER_AT), 20u);
  CTMemoryStream strm = Save();
  NewWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(TimersOf(2).size(), 4u);
}

}  // namespace
