// Reminders, created and started as their owners do, through their class files.
#include "Harness.h"
#include <Vorlund/Logic/Reminder.h>

namespace {

// Each test starts with a probe entity as owner, spawns reminders through their class files, runs
// the world by ticks and reads back what reached the probe. The expected ticks follow from 20
// ticks a second: a wait of 0.5 comes due at tick 10.
class Reminders : public EngineTest {
protected:
  CEntityPointer m_penOwner;

  void SetUp() override {
    EngineTest::SetUp();
    m_penOwner = Create("Classes\\TestProbe.ecl");
    m_penOwner->Initialize();
  }
  void TearDown() override {
    // The counted pointer lets go of the probe before the base fixture takes its own state down.
    m_penOwner = nullptr;
    EngineTest::TearDown();
  }

  // E is either init event, as both carry the same three fields. The new entity takes the probe's
  // placement even when penOwner is null, so m_penOwner has to be set.
  template <class E> CEntityPointer Spawn(const char *strClass, CEntity *penOwner, FLOAT fWait, INDEX iValue) {
    CEntityPointer pen = Create(strClass, m_penOwner->GetPlacement());
    E eInit;
    eInit.penOwner = penOwner;
    eInit.fWaitTime = fWait;
    eInit.iValue = iValue;
    pen->Initialize(eInit);
    return pen;
  }

  // (tick, value) of every EReminder the owner got.
  std::vector<std::pair<INDEX, INDEX>> Reminded() {
    std::vector<std::pair<INDEX, INDEX>> a;
    // The recorded event gives only the tick here; the 0 holds the value's place until the console
    // lines are read.
    for (const CRecordedEvent &ev : EventsTo(m_penOwner, EReminder::Code)) a.push_back({ev.iTick, 0});
    // The probe prints each value as it gets it, in the same order.
    size_t i = 0;
    for (const CTString &str : _pRecorder->rec_astrConsole) {
      int iID, iValue;
      // The n-th matching line fills the n-th event; other lines fail the match and are skipped.
      if (sscanf(str.c_str(), "probe %d got reminder %d", &iID, &iValue) == 2 && i < a.size()) a[i++].second = iValue;
    }
    return a;
  }
};

TEST_F(Reminders, OneShotSendsOnceAfterItsWaitAndIsGone) {
  CEntityPointer pen = Spawn<EReminderInit>("Classes\\Reminder.ecl", m_penOwner, 0.5f, 3);
  const ULONG ulID = pen->en_ulID;
  // One tick short of the wait, so nothing may have been sent yet.
  m_pwo->RunTicks(9);
  EXPECT_TRUE(Reminded().empty());
  EXPECT_TRUE(IsInWorld(ulID));
  m_pwo->RunTicks(11);
  std::vector<std::pair<INDEX, INDEX>> expected = {{10, 3}};
  EXPECT_EQ(Reminded(), expected);
  EXPECT_FALSE(IsInWorld(ulID));
  EXPECT_TRUE(pen->IsDeleted());
  EXPECT_EQ(pen->GetReferenceCount(), 1);  // only this test's pointer is left
}

TEST_F(Reminders, WaitOfZeroOrLessSendsNothingAndEndsAtOnce) {
  for (FLOAT fWait : {0.0f, -1.0f}) {
    CEntityPointer pen = Spawn<EReminderInit>("Classes\\Reminder.ecl", m_penOwner, fWait, 1);
    // No tick has run since the spawn, so the reminder must have ended inside Initialize.
    EXPECT_FALSE(IsInWorld(pen->en_ulID)) << fWait;
  }
  m_pwo->RunTicks(20);
  EXPECT_TRUE(Reminded().empty());
}

TEST_F(Reminders, WithoutOwnerWaitsAndSendsNothing) {
  CEntityPointer pen = Spawn<EReminderInit>("Classes\\Reminder.ecl", nullptr, 0.2f, 1);
  // A wait of 0.2 is four ticks: still there after three, gone by the fifth.
  m_pwo->RunTicks(3);
  EXPECT_TRUE(IsInWorld(pen->en_ulID));
  m_pwo->RunTicks(2);
  EXPECT_FALSE(IsInWorld(pen->en_ulID));
  CEntityPointer penCyclic = Spawn<ECyclicReminderInit>("Classes\\CyclicReminder.ecl", nullptr, 0.1f, 1);
  m_pwo->RunTicks(10);
  EXPECT_TRUE(IsInWorld(penCyclic->en_ulID));
  // Ten ticks at two per period give five timer events, so the cycle runs on with nobody to
  // remind.
  EXPECT_EQ(EventsTo(penCyclic, ETimer::Code).size(), 5u);
  EXPECT_TRUE(_pRecorder->ConsoleText().IsEmpty());
}

TEST_F(Reminders, TwoOfOneOwnerBringBackTheirOwnValues) {
  Spawn<EReminderInit>("Classes\\Reminder.ecl", m_penOwner, 0.1f, 7);
  Spawn<EReminderInit>("Classes\\Reminder.ecl", m_penOwner, 0.2f, 8);
  m_pwo->RunTicks(5);
  std::vector<std::pair<INDEX, INDEX>> expected = {{2, 7}, {4, 8}};
  EXPECT_EQ(Reminded(), expected);
}

TEST_F(Reminders, CyclicSendsEveryPeriodFromOnePeriodOnUntilDestroyed) {
  CEntityPointer pen = Spawn<ECyclicReminderInit>("Classes\\CyclicReminder.ecl", m_penOwner, 0.1f, 0);
  m_pwo->RunTicks(10);
  std::vector<std::pair<INDEX, INDEX>> expected = {{2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}};
  EXPECT_EQ(Reminded(), expected);
  pen->Destroy();
  m_pwo->RunTicks(10);
  // The recorder still holds the five from before Destroy, so an unchanged count means none came
  // after.
  EXPECT_EQ(Reminded().size(), 5u);
}

TEST_F(Reminders, CyclicWithoutPeriodTicksOncePerTick) {
  Spawn<ECyclicReminderInit>("Classes\\CyclicReminder.ecl", m_penOwner, 0.0f, 5);
  m_pwo->RunTicks(4);
  EXPECT_EQ(Reminded().size(), 4u);
}

TEST_F(Reminders, PlacedInALevelWithoutInitEventTheyUseTheDefaults) {
  CEntityPointer pen = Create("Classes\\Reminder.ecl");
  pen->Initialize();  // EVoid: no owner, no wait
  EXPECT_FALSE(IsInWorld(pen->en_ulID));
}

TEST_F(Reminders, WorldSavedMidWaitDeliversAtTheSameTickAfterLoading) {
  Spawn<EReminderInit>("Classes\\Reminder.ecl", m_penOwner, 0.5f, 3);
  // A period of 0.15 is three ticks, so the save at tick 4 falls between the sends at 3 and 6.
  Spawn<ECyclicReminderInit>("Classes\\CyclicReminder.ecl", m_penOwner, 0.15f, 4);
  m_pwo->RunTicks(4);
  CTMemoryStream strmSaved = Save();

  // The original plays on.
  m_pwo->RunTicks(10);
  std::vector<std::pair<INDEX, INDEX>> original = Reminded();

  // A new world loaded from the save plays the same ticks the same way.
  m_penOwner = nullptr;
  NewWorld();
  // The first run's events and lines would otherwise be counted with the loaded world's; its
  // results are already copied into original.
  _pRecorder->Clear();
  m_pwo->Load_t(strmSaved);
  // The probe was the first entity created, and it is found under the same ID after loading.
  m_penOwner = m_pwo->EntityFromID(1);
  ASSERT_NE(m_penOwner.get(), nullptr);
  EXPECT_EQ(_pTimer->tm_iTick, 4);
  m_pwo->RunTicks(10);
  std::vector<std::pair<INDEX, INDEX>> loaded = Reminded();
  std::vector<std::pair<INDEX, INDEX>> afterSave;
  // The send at tick 3 came before the save and drops out, leaving ticks 6, 9, 10 and 12.
  for (const auto &p : original) if (p.first > 4) afterSave.push_back(p);
  EXPECT_EQ(loaded, afterSave);
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), std::make_pair(10, 3)), loaded.end());
}

}  // namespace
