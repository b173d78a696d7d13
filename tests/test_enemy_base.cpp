// The common enemy as a class: the tables levels and saves rely on, what it tells the editor, the
// statistics and the synchronisation dump, the model's sizing, precaching, crushing on touch, the
// prediction's dependents; and the enemy marker its routes are made of.
#include "EnemyHarness.h"
#include <Vorlund/Enemies/Framework/EnemyMarker.h>
#include <ostream>

namespace {

// Adds no state of its own; the world, the recorder and helpers such as Ground and StartedEnemy
// come from the base fixture.
class EnemyBaseTest : public EnemyTest {};

// The visible properties by ID, kind and shortcut, and the hidden ones other classes reach by number.
struct PropertyRow {
  // The class's ID followed by two more hex digits: 310 is 0x136, so its properties here run from
  // 0x13603 to 0x136FF.
  ULONG ulID;
  // Empty for a hidden property; the test reads the emptiness to pick the trace text and the
  // expected colour.
  const char *strName;
  CEntityProperty::PropertyType ept;
  // 0 where the property has no shortcut.
  char chShortcut;
};

TEST_F(EnemyBaseTest, PropertiesAreTheDescribedOnes) {
  CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", "CEnemyBase");
  EXPECT_STREQ(pdec->dec_strName, "Enemy Base");
  EXPECT_EQ(pdec->dec_iID, 310);
  EXPECT_EQ(pdec->dec_pdecBase, &CMovableModelEntity_DLLClass);
  // The rows below cover a part of the 94 properties; this count makes the test fail when one
  // outside them is added or removed.
  EXPECT_EQ(pdec->dec_ctProperties, 94);
  EXPECT_EQ(pdec->dec_ctComponents, 20);
  const PropertyRow aRows[] = {
      {0x13606, "Name", CEntityProperty::EPT_STRING, 'N'},
      {0x1361D, "Fall height", CEntityProperty::EPT_FLOAT, 0},
      {0x1361F, "Step height", CEntityProperty::EPT_FLOAT, 0},
      {0x13611, "Sense Range", CEntityProperty::EPT_RANGE, 0},
      {0x1361C, "View angle", CEntityProperty::EPT_FLOAT, 'V'},
      {0x13654, "Death target", CEntityProperty::EPT_ENTITYPTR, 'D'},
      {0x13655, "Death event type", CEntityProperty::EPT_ENUM, 'F'},
      {0x13656, "Template", CEntityProperty::EPT_BOOL, 0},
      {0x13658, "Radius of attack", CEntityProperty::EPT_RANGE, 'A'},
      {0x13659, "Color", CEntityProperty::EPT_COLOR, 'L'},
      {0x1365A, "Deaf", CEntityProperty::EPT_BOOL, 0},
      {0x1365B, "Blind", CEntityProperty::EPT_BOOL, 0},
      {0x1365C, "Give up time", CEntityProperty::EPT_FLOAT, 0},
      {0x1365D, "Reflex Min", CEntityProperty::EPT_FLOAT, 0},
      {0x1365E, "Reflex Max", CEntityProperty::EPT_FLOAT, 0},
      {0x1365F, "Activity Range", CEntityProperty::EPT_FLOAT, 0},
      {0x1366A, "Apply random stretch", CEntityProperty::EPT_BOOL, 0},
      {0x1366B, "Random stretch factor", CEntityProperty::EPT_FLOAT, 0},
      {0x1366C, "Stretch multiplier", CEntityProperty::EPT_FLOAT, 0},
      {0x13678, "Marker", CEntityProperty::EPT_ENTITYPTR, 'M'},
      {0x136A0, "Tactics Holder", CEntityProperty::EPT_ENTITYPTR, 0},
      {0x136AA, "Tactics start on sense", CEntityProperty::EPT_BOOL, 0},
      {0x136B5, "Stretch attachments", CEntityProperty::EPT_BOOL, 0},
      {0x13603, "", CEntityProperty::EPT_ENTITYPTR, 0},
      {0x13607, "", CEntityProperty::EPT_SOUNDOBJECT, 0},
      {0x13628, "", CEntityProperty::EPT_FLOAT, 0},
      {0x13629, "", CEntityProperty::EPT_INDEX, 0},
      {0x1362A, "", CEntityProperty::EPT_FLOAT, 0},
      {0x1368E, "", CEntityProperty::EPT_FLOAT, 0},
      {0x13694, "", CEntityProperty::EPT_ENTITYPTR, 0},
      {0x13697, "", CEntityProperty::EPT_ENUM, 0},
      {0x136B4, "", CEntityProperty::EPT_COLOR, 0},
      {0x136FF, "", CEntityProperty::EPT_ENTITYPTR, 0},
  };
  for (const PropertyRow &r : aRows) {
    // A hidden row has no name to show, so a failure is traced by its ID in decimal: 0x13603
    // appears as 79363.
    SCOPED_TRACE(r.strName[0] != 0 ? r.strName : std::to_string(r.ulID).c_str());
    const CEntityProperty *pep = pdec->PropertyForID(r.ulID);
    // Has to stop the test here, because the lines after it read through the pointer.
    ASSERT_NE(pep, nullptr);
    EXPECT_STREQ(pep->ep_strName, r.strName);
    EXPECT_EQ(pep->ep_eptType, r.ept);
    EXPECT_EQ(pep->ep_chShortcut, r.chShortcut);
    // The marker's ID is tested first because that row has a name too and would otherwise be
    // expected in the colour of the other visible properties. Hidden ones have colour 0.
    EXPECT_EQ(pep->ep_ulColor, r.ulID == 0x13678 ? 0xFF0000FFu : r.strName[0] != 0 ? 0x7F0000FFu : 0u);
  }
  // Enum types are compared by address, so a property must point at the very descriptor object,
  // not at one with equal contents. The IDs 0x13604 and 0x13635 are not among the rows above.
  EXPECT_EQ(pdec->PropertyForID(0x13655)->ep_pepetEnumType, &EventEType_enum);
  EXPECT_EQ(pdec->PropertyForID(0x13604)->ep_pepetEnumType, &TargetType_enum);
  EXPECT_EQ(pdec->PropertyForID(0x13635)->ep_pepetEnumType, &DestinationType_enum);
}

// Saves keep the state IDs: 1 and 0x01360003 to 0x01360076, none of them overriding; the event codes
// 0x01360000 to 0x01360002 are no states.
TEST_F(EnemyBaseTest, StatesAreTheDescribedOnes) {
  CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", "CEnemyBase");
  // State 1 and the run from 3 to 0x76, which is 118, make 1 + 116 = 117. With this count fixed
  // and each of those IDs found below, there is no room for a further state.
  ASSERT_EQ(pdec->dec_ctHandlers, 117);
  std::vector<SLONG> aslStates{1};
  for (SLONG sl = 0x01360003; sl <= 0x01360076; sl++) aslStates.push_back(sl);
  for (SLONG sl : aslStates) {
    const CEventHandlerEntry *pehe = pdec->HandlerEntryForState(sl);
    ASSERT_NE(pehe, nullptr) << std::hex << sl;
    EXPECT_EQ(pehe->ehe_slBaseState, -1) << std::hex << sl;
  }
  // Events and states share one range of numbers: the events take the first three, the states
  // follow from 3 on, and 0x01360077 is the first number past the last state.
  for (SLONG sl : {0x01360000, 0x01360001, 0x01360002, 0x01360077}) EXPECT_EQ(pdec->HandlerEntryForState(sl), nullptr) << std::hex << sl;
  EXPECT_EQ(ERestartAttack::Code, 0x01360000);
  EXPECT_EQ(EReconsiderBehavior::Code, 0x01360001);
  EXPECT_EQ(EForceWound::Code, 0x01360002);
  // The watcher's range is laid out the same way: its two events come first and its states begin
  // at 0x02BC0002, as the next test lists them.
  EXPECT_EQ(EWatcherInit::Code, 0x02BC0000);
  EXPECT_EQ(EWatch::Code, 0x02BC0001);
}

// The watcher's, the counter's and the marker's tables, and the music holder's slots, as saves and
// levels keep them.
TEST_F(EnemyBaseTest, TablesOfTheWatcherTheCounterTheMarkerAndTheSlots) {
  // The states are checked for number and presence, the properties for presence alone, so a
  // property that is not listed here may be added without failing this test.
  const struct {
    const char *strClass;
    std::vector<SLONG> aslStates;
    std::vector<ULONG> aulProperties;
  } aCases[] = {
      {"CWatcher",
       {1, 0x02BC0002, 0x02BC0003, 0x02BC0004, 0x02BC0005, 0x02BC0006, 0x02BC0007, 0x02BC0008, 0x02BC0009, 0x02BC000A,
        0x02BC000B, 0x02BC000C, 0x02BC000D, 0x02BC000E},
       {0x2BC01, 0x2BC02, 0x2BC14, 0x2BC15, 0x2BCFF}},
      {"CEnemyCounter", {1, 0x01530000, 0x01530001, 0x01530002, 0x01530003}, {0x15301, 0x15302, 0x15304, 0x15305}},
      {"CEnemyMarker", {1}, {0x12E01, 0x12E03, 0x12E0B, 0x12E0C, 0x12E0D, 0x12E0E, 0x12E0F, 0x12E10, 0x12E11, 0x12E12, 0x12E13}},
      {"CMusicHolder", {}, {0xDE64, 0xDE66}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strClass);
    CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", c.strClass);
    // The music holder's row lists no states, which means its states are not checked, not that it
    // must have none.
    if (!c.aslStates.empty()) {
      EXPECT_EQ(pdec->dec_ctHandlers, (INDEX)c.aslStates.size());
    }
    for (SLONG sl : c.aslStates) EXPECT_NE(pdec->HandlerEntryForState(sl), nullptr) << std::hex << sl;
    for (ULONG ul : c.aulProperties) EXPECT_NE(pdec->PropertyForID(ul), nullptr) << std::hex << ul;
  }
  EXPECT_STREQ(_pClassLibrary->FindClass_t("Vorlund", "CWatcher")->dec_strName, "Watcher");
  EXPECT_STREQ(_pClassLibrary->FindClass_t("Vorlund", "CEnemyCounter")->dec_strName, "EnemyCounter");
  EXPECT_STREQ(_pClassLibrary->FindClass_t("Vorlund", "CEnemyMarker")->dec_strName, "Enemy Marker");
  EXPECT_EQ(_pClassLibrary->FindClass_t("Vorlund", "CEnemyMarker")->dec_pdecBase, _pClassLibrary->FindClass_t("Vorlund", "CMarker"));
}

TEST_F(EnemyBaseTest, ClassInitLoadsTheParticleTextures) {
  // Cleared before the entity is created, so that a ClassInit found afterwards was recorded from
  // this creation on and not by earlier set-up.
  _pRecorder->Clear();
  Create("Classes\\EnemyBase.ecl");
  BOOL bInit = FALSE;
  for (const CRecordedHook &h : _pRecorder->rec_ahHooks) bInit |= h.strClass == "CEnemyBase" && h.strHook == "ClassInit";
  EXPECT_TRUE(bInit);
}

// The common enemy itself does nothing in a level: its Main returns at once.
TEST_F(EnemyBaseTest, CommonEnemyPlacedAloneEndsAtOnce) {
  CEntity *pen = Create("Classes\\EnemyBase.ecl");
  pen->Initialize();
  // No tick has run since Initialize, so the state machine must have ended inside that call.
  EXPECT_FALSE(static_cast<CRationalEntity *>(pen)->IsMachineRunning());
}

TEST_F(EnemyBaseTest, DescriptionNamesTheRoutesMarker) {
  // The text begins with "end" and leaves its last entity open because it is set inside the
  // ground's own entity block: the first "end" closes the ground, and the block's own closing then
  // ends the marker. A text with a balanced "end" would not fit here.
  Ground("end\nentity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"Gate\"\n");
  auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl"));
  EXPECT_EQ(pen->GetDescription(), "-><none>");
  pen->m_penMarker = Named("Gate");
  EXPECT_EQ(pen->GetDescription(), "->Gate");
  CTString strProperty;
  CTFileName fnmClass;
  // Both calls hand back the name of the property that holds the route's first marker. It must
  // stay equal to the name of property 0x13678 in the table above, or the name would lead to no
  // property.
  EXPECT_TRUE(pen->MovesByTargetedRoute(strProperty));
  EXPECT_EQ(strProperty, "Marker");
  EXPECT_TRUE(pen->DropsMarker(fnmClass, strProperty));
  EXPECT_EQ(fnmClass, "Classes\\EnemyMarker.ecl");
  EXPECT_EQ(pen->GetName(), "Enemy base");
}

TEST_F(EnemyBaseTest, KillTextNamesTheEnemysOwnClass) {
  auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl"));
  // The text takes the name of the derived class, Test Enemy, although GetName of the same kind of
  // entity gives "Enemy base". An event with its default values is enough for it.
  EXPECT_EQ(pen->GetPlayerKillDescription("Ava", EDeath()), "Test Enemy killed Ava");
}

TEST_F(EnemyBaseTest, StatisticsCountATemplateAsNone) {
  for (BOOL bTemplate : {FALSE, TRUE}) {
    auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl"));
    pen->m_bTemplate = bTemplate;
    // A fraction above one half tells cutting from rounding: 250.9 must come out as 250, where
    // rounding would give 251.
    pen->m_iScore = 250.9f;
    pen->SetHealth(42);
    CEntityStatistics es;
    EXPECT_TRUE(pen->FillEntityStatistics(&es));
    EXPECT_EQ(es.es_strName, "Test Enemy");
    // A template changes this count alone; the amount, the health and the score are still reported
    // as for any other enemy.
    EXPECT_EQ(es.es_ctCount, bTemplate ? 0 : 1);
    EXPECT_EQ(es.es_ctAmmount, 1);
    EXPECT_EQ(es.es_fValue, 42.0f);
    EXPECT_EQ(es.es_iScore, 250);
  }
}

TEST_F(EnemyBaseTest, SyncDumpEndsWithTheCurrentEnemy) {
  auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl"));
  // Writes into a fresh stream on each call, so the string returned holds one whole dump and
  // nothing of the call before.
  auto Dump = [&]() {
    CTMemoryStream strm;
    pen->DumpSync_t(strm, 0);
    return std::string(strm.mstrm_aubData.begin(), strm.mstrm_aubData.end());
  };
  std::string str = Dump();
  // The tail "enemy: none" with its line end is 12 characters long. Comparing the tail alone
  // leaves the rest of the dump, which comes before it, free to change.
  EXPECT_EQ(str.substr(str.size() - 12), "enemy: none\n");
  CPlayer *ppl = Join(FLOAT3D(0, 0, -5));
  pen->m_penEnemy = ppl;
  str = Dump();
  char strTail[32];
  // The ID is written as eight upper-case hex digits with leading zeros: an ID of 26 gives "enemy:
  // id: 0000001A". With the line end that is 20 characters, which fits the buffer.
  snprintf(strTail, sizeof(strTail), "enemy: id: %08X\n", (unsigned)ppl->en_ulID);
  EXPECT_EQ(str.substr(str.size() - strlen(strTail)), strTail);
}

TEST_F(EnemyBaseTest, ThreatDistanceIsTheLargerOfCloseAndStop) {
  auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl"));
  // With nothing set, the close distance of 10 is the larger one; a stop distance of 30 then takes
  // over.
  EXPECT_EQ(pen->GetThreatDistance(), 10.0f);
  pen->m_fStopDistance = 30;
  EXPECT_EQ(pen->GetThreatDistance(), 30.0f);
}

// The stretch starts from the model's own and compounds; a random factor is drawn once.
TEST_F(EnemyBaseTest, SizeModelStretchesByTheMultiplierAndARandomFactorDrawnOnce) {
  Ground();
  CEnemyBase *pen = StartedEnemy(FLOAT3D(0, 0, 0));
  EXPECT_VEC_NEAR(pen->GetModelStretch(), FLOAT3D(1, 1, 1), 1e-6f);
  CEnemyBase *penTwice = StartedEnemy(FLOAT3D(5, 0, 0), [](CEnemyBase &en) { en.m_fStretchMultiplier = 2; });
  EXPECT_VEC_NEAR(penTwice->GetModelStretch(), FLOAT3D(2, 2, 2), 1e-6f);
  // The start has already sized the model once, from 1 to 2. Another call multiplies the present
  // stretch again, 2 * 2 = 4, so SizeModel must not be called again just to refresh an enemy.
  penTwice->SizeModel();
  EXPECT_VEC_NEAR(penTwice->GetModelStretch(), FLOAT3D(4, 4, 4), 1e-6f);
  // The factor is random, so ten enemies are tried against the range of 5 percent either way.
  for (INDEX i = 0; i < 10; i++) {
    CEnemyBase *penRandom = StartedEnemy(FLOAT3D(10, 0, 3.0f * i), [](CEnemyBase &en) { en.m_bApplyRandomStretch = TRUE; });
    // Clearing the switch marks the factor as drawn; the value stays in m_fRandomStretch, and the
    // check below shows that this same value went into the model's stretch.
    EXPECT_FALSE(penRandom->m_bApplyRandomStretch);
    EXPECT_GE(penRandom->m_fRandomStretch, 0.95f);
    EXPECT_LE(penRandom->m_fRandomStretch, 1.05f);
    EXPECT_VEC_NEAR(penRandom->GetModelStretch(), FLOAT3D(1, 1, 1) * penRandom->m_fRandomStretch, 1e-6f);
  }
}

TEST_F(EnemyBaseTest, PrecachesTheDebrisAndTheEffectsOfItsEnd) {
  auto *pen = static_cast<CEnemyBase *>(Create("Classes\\TestEnemy.ecl"));
  // Cleared after the entity is created, so that the list holds what Precache itself asks for.
  _pRecorder->rec_apPrecaches.clear();
  pen->Precache();
  std::vector<std::string> astr;
  for (const CRecordedPrecache &rp : _pRecorder->rec_apPrecaches) {
    // The number is part of the text because it tells entries for one file apart: BasicEffect.ecl
    // is asked for six times, each time with another number.
    astr.push_back(std::string(rp.strKind.c_str()) + " " + rp.strFile.c_str() + " " + std::to_string(rp.iUser));
  }
  const std::vector<std::string> astrExpected = {
      "Model Models\\Effects\\Debris\\Flesh\\Flesh.mdl 0", "Model Models\\Effects\\Debris\\Fruits\\Apple.mdl 0",
      "Model Models\\Effects\\Debris\\Fruits\\Banana.mdl 0", "Model Models\\Effects\\Debris\\Fruits\\CheeseBurger.mdl 0",
      "Model Models\\Effects\\Debris\\Stone\\Stone.mdl 0", "Texture Models\\Effects\\Debris\\Stone\\Stone.tex 0",
      "Texture Models\\Effects\\Debris\\Flesh\\FleshRed.tex 0", "Texture Models\\Effects\\Debris\\Flesh\\FleshGreen.tex 0",
      "Texture Models\\Effects\\Debris\\Fruits\\Apple.tex 0", "Texture Models\\Effects\\Debris\\Fruits\\Banana.tex 0",
      "Texture Models\\Effects\\Debris\\Fruits\\CheeseBurger.tex 0", "Texture Models\\Effects\\Debris\\Fruits\\LollyPop.tex 0",
      "Texture Models\\Effects\\Debris\\Fruits\\Orange.tex 0", "Class Classes\\BasicEffect.ecl 10",
      "Class Classes\\BasicEffect.ecl 11", "Class Classes\\BasicEffect.ecl 19", "Class Classes\\BasicEffect.ecl 12",
      "Class Classes\\BasicEffect.ecl 18", "Class Classes\\BasicEffect.ecl 5", "Class Classes\\Debris.ecl -1"};
  // Compares whole lists, so the order and any repeated entry count as well as the names.
  EXPECT_EQ(astr, astrExpected);
}

// A crushing enemy damages the scenery classes it touches, and nothing else.
TEST_F(EnemyBaseTest, TouchCrushesOnlyTheSceneryClasses) {
  Ground();
  // Crush health is also the amount of damage dealt: the 20 set here is the 20 expected of each
  // hit below.
  CEnemyBase *pen = StartedEnemy(FLOAT3D(0, 0, 0), [this](CEnemyBase &en) {
    en.m_bBlind = TRUE;
    Prop<FLOAT>(&en, "Crush health") = 20;
  });
  CEntity *penCrushable = Create("Classes\\TestCrushable.ecl", CPlacement3D(FLOAT3D(0, 0, -3), ANGLE3D(0, 0, 0)));
  penCrushable->Initialize();
  CEntity *penOther = Create("Classes\\TestWitness.ecl", CPlacement3D(FLOAT3D(0, 0, 3), ANGLE3D(0, 0, 0)));
  for (CEntity *penTouched : {penCrushable, penOther}) {
    // The recorder keeps the damage of both passes, so the entries from this mark on are the ones
    // this touch caused.
    const size_t iDamage = _pRecorder->rec_adDamage.size();
    ETouch eTouch;
    eTouch.penOther = penTouched;
    eTouch.plCollision = FLOATplane3D(FLOAT3D(0, 0, 1), 0.0f);
    // No tick runs between this and the check, so the damage has to be dealt while the event is
    // handled.
    pen->SendEvent(eTouch);
    std::vector<CRecordedDamage> ad(_pRecorder->rec_adDamage.begin() + iDamage, _pRecorder->rec_adDamage.end());
    if (penTouched == penOther) {
      EXPECT_TRUE(ad.empty());
      continue;
    }
    // On touch, and again by the standard behaviour's crush of a weaker holder.
    ASSERT_EQ(ad.size(), 2u);
    for (const CRecordedDamage &rd : ad) {
      EXPECT_EQ(rd.slTarget, (SLONG)penCrushable->en_ulID);
      EXPECT_EQ(rd.dmtType, DMT_EXPLOSION);
      EXPECT_EQ(rd.fAmount, 20.0f);
    }
  }
}

// The moving brush is scenery a crushing enemy breaks, under its record's name "Moving Brush"; the
// standard behaviour's second crush is for model holders alone.
TEST_F(EnemyBaseTest, TouchCrushesAMovingBrush) {
  Ground();
  // Unlike the text given to Ground, this one is complete and closes its entity itself.
  Level("entity \"Classes\\MovingBrush.ecl\"\n  \"Name\" = \"Door\"\n  box (-2, 0, -4)-(2, 3, -3)\nend\n");
  CEnemyBase *pen = StartedEnemy(FLOAT3D(0, 0, 0), [this](CEnemyBase &en) {
    en.m_bBlind = TRUE;
    Prop<FLOAT>(&en, "Crush health") = 20;
  });
  CEntity *penDoor = Named("Door");
  // The crush goes by the class name, so this is checked first: if the name did not match, the
  // missing damage below would not show why.
  ASSERT_TRUE(penDoor->IsOfClass(vl::names::MovingBrush));
  const size_t iDamage = _pRecorder->rec_adDamage.size();
  ETouch eTouch;
  eTouch.penOther = penDoor;
  eTouch.plCollision = FLOATplane3D(FLOAT3D(0, 0, 1), 0.0f);
  pen->SendEvent(eTouch);
  const std::vector<CRecordedDamage> ad(_pRecorder->rec_adDamage.begin() + iDamage, _pRecorder->rec_adDamage.end());
  // One hit, where the crushable model in the test before takes two.
  ASSERT_EQ(ad.size(), 1u);
  EXPECT_EQ(ad[0].slTarget, (SLONG)penDoor->en_ulID);
  EXPECT_EQ(ad[0].slInflictor, (SLONG)pen->en_ulID);
  EXPECT_EQ(ad[0].dmtType, DMT_EXPLOSION);
  EXPECT_EQ(ad[0].fAmount, 20.0f);
}

// The blood spray and the watcher are predicted with the enemy.
TEST_F(EnemyBaseTest, PredictionTakesTheSprayAndTheWatcherAlong) {
  Ground();
  CEnemyBase *pen = StartedEnemy(FLOAT3D(0, 0, 0), [](CEnemyBase &en) { en.m_bBlind = TRUE; });
  CPlayer *ppl = Join(FLOAT3D(0, 0, -300));
  Ticks(10);
  // The wound must come before the prediction call: it gives the enemy the blood spray that the
  // checks below read through m_penBloodSpray. The ticks before it let the enemy and its watcher
  // get going.
  Damage(pen, ppl, 60);
  // Drops what was added so far, so that the two entries counted below come from the call that
  // follows.
  _pNetwork->ga_aeAddedToPrediction.clear();
  pen->AddDependentsToPrediction();
  ASSERT_EQ(_pNetwork->ga_aeAddedToPrediction.size(), 2u);
  // The order is fixed too: the spray first, then the watcher.
  EXPECT_EQ(_pNetwork->ga_aeAddedToPrediction[0].slID, (SLONG)pen->m_penBloodSpray->en_ulID);
  EXPECT_EQ(_pNetwork->ga_aeAddedToPrediction[1].slID, (SLONG)pen->m_penWatcher->en_ulID);
  // The time is given as an offset from now and read back as an absolute time, hence the current
  // tick plus 0.5.
  pen->SetPredictionTime(0.5);
  EXPECT_NEAR(pen->GetPredictionTime(), _pTimer->CurrentTick() + 0.5, 1e-9);
}

// ---- the enemy marker

TEST_F(EnemyBaseTest, EnemyMarkerIsNamedSoUnlessNamedOtherwise) {
  Ground("end\n"
         "entity \"Classes\\EnemyMarker.ecl\"\n  at (1, 0, 0)\nend\n"
         "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"Post\"\n");
  INDEX ctNamed = 0;
  m_pwo->ForEachEntity([&](CEntity *pen) {
    // Of the two markers placed, the unnamed one counts and "Post" does not, so the total is 1.
    // The class test keeps other entities out of the count.
    if (pen->IsOfClass(vl::names::EnemyMarker)) ctNamed += pen->GetName() == "Enemy Marker";
  });
  EXPECT_EQ(ctNamed, 1);
  auto *pem = static_cast<CEnemyMarker *>(Named("Post"));
  EXPECT_EQ(pem->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pem->GetCollisionFlags(), ECF_IMMATERIAL);
  // The values a marker has when the level sets neither property.
  EXPECT_EQ(pem->m_betRunToMarker, BET_IGNORE);
  EXPECT_EQ(pem->m_betImportant, BET_FALSE);
}

// A route goes on only through enemy markers.
TEST_F(EnemyBaseTest, EnemyMarkersTargetOnlyEnemyMarkers) {
  // Two links that differ in the class they point at: B is a plain marker, so A's link is refused
  // and stays empty, while D is an enemy marker and C keeps it. Both targets stand after the
  // marker that names them, so a link may point forward in the text.
  Ground("end\n"
         "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"A\"\n  \"Target\" = @\"B\"\nend\n"
         "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"B\"\nend\n"
         "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"C\"\n  \"Target\" = @\"D\"\nend\n"
         "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"D\"\n");
  EXPECT_EQ(Named("A")->GetTarget(), nullptr);
  EXPECT_EQ(Named("C")->GetTarget(), Named("D"));
  // Exactly one warning, for A's link; C's must pass silently. The assertion also guards the read
  // of the first element below.
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_NE(std::string(_pRecorder->rec_astrWarnings[0].c_str()).find("cannot take"), std::string::npos);
  CTString strProperty;
  CTFileName fnmClass;
  EXPECT_TRUE(Named("C")->DropsMarker(fnmClass, strProperty));
  EXPECT_EQ(fnmClass, "Classes\\EnemyMarker.ecl");
  // An enemy drops its first marker into "Marker", but a marker drops the next one into its own
  // "Target", which is how a route grows link by link.
  EXPECT_EQ(strProperty, "Target");
}

}  // namespace
