// The counter: the bits it shows on placed models, its accelerating countdown, its click and its zero
// target, placed by level text and triggered by Ava.
#include "LogicHarness.h"
#include <Vorlund/Logic/Counter.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <string>
#include <vector>

namespace {

constexpr char strBitModel[] = "Models\\Counter\\Bit.mdl";
// Clicks matches recorded sounds against this name, so it has to be the file the counter plays, or
// the tests that expect no click would pass for nothing.
constexpr char strClick[] = "Sounds\\Menu\\Select.wav";

class CounterTest : public LogicTest {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    CModelData md;
    // "Off" is animation 0 and "On" is animation 1, so a holder's animation index is the value of
    // its bit.
    md.ad_aAnims = {CAnimInfo("Off", 1, 1), CAnimInfo("On", 1, 1)};
    _pAssets->RegisterModel(strBitModel, md);
    // At 0.1 seconds a click is over well before the next flip in the tests here, which comes five
    // ticks later; a longer one would swallow that flip's click.
    _pAssets->RegisterSound(strClick, 0.1f);
  }
  // A counter "C" with ten bit models "B0" to "B9" and the listener A as its zero target.
  void PlayCounter(const std::string &strProperties, INDEX ctBits = 10) {
    std::string strLevel = Listener("A");
    std::string strBits;
    // With ctBits at 0 the counter gets no Bit rows at all, which is how a counter without a first
    // bit is made.
    for (INDEX i = 0; i < ctBits; i++) {
      const std::string strName = "B" + std::to_string(i);
      strLevel += Named("Classes\\ModelHolder2.ecl", std::string("  \"Model\" = \"") + strBitModel + "\"\n", strName.c_str());
      strBits += "  \"Bit " + std::to_string(i) + "\" = @\"" + strName + "\"\n";
    }
    Play(strLevel + Named("Classes\\Counter.ecl", "  \"Zero target\" = @\"A\"\n" + strBits + strProperties, "C"));
  }
  CCounter *C() { return dynamic_cast<CCounter *>(m_pwo->EntityWithName("C")); }
  // The bits shown, the highest first, as a string of ten 0s and 1s.
  std::string Shown() {
    std::string str;
    // All ten holders have to be placed: a missing name gives a null entity, which is dereferenced
    // here. Tests with fewer bits look at their holders directly.
    for (INDEX i = 9; i >= 0; i--) str += std::to_string(m_pwo->EntityWithName(CTString::Format("B%d", (int)i).c_str())->GetModelObject()->GetAnim());
    return str;
  }
  std::vector<CRecordedSound> Clicks(size_t iFrom = 0) const {
    std::vector<CRecordedSound> as;
    for (size_t i = iFrom; i < _pRecorder->rec_asSounds.size(); i++) {
      if (_pRecorder->rec_asSounds[i].strFile == strClick) as.push_back(_pRecorder->rec_asSounds[i]);
    }
    return as;
  }
  // Ticks from now until the zero target fires, at most ctMax.
  INDEX TicksToZero(INDEX ctMax) {
    // The mark is set before the first tick, so firings from before the call do not count and a
    // second call in one test starts afresh.
    const size_t iMark = ConsoleMark();
    for (INDEX i = 1; i <= ctMax; i++) {
      // Ticks run one at a time so that the result is the exact tick of the firing, counted from
      // 1; -1 means that ctMax ticks went by without one.
      m_pwo->RunTicks(1);
      if (Firings(iMark) > 0) return i;
    }
    return -1;
  }
  // This sends the event and runs no tick itself, so a tick count taken right after it starts at
  // the trigger.
  void Trigger(CEntity *penCaused) { C()->SendEvent(By(penCaused)); }
};

TEST_F(CounterTest, RowsKeysColoursAndDefaults) {
  CEntity *pen = Create("Classes\\Counter.ecl");
  ExpectRows(pen, CCounter::ClassID, {
      {"Countdown speed", 1, 'S', 0x7F0000FFu}, {"Zero target", 2, 'T', 0xFFFFFF80u}, {"Name", 5, 'N', 0x7F0000FFu},
      {"Count start", 7, 'A', 0x7F0000FFu},     {"Bit 0", 10, 0, 0xFF000030u},      {"Bit 9", 19, 0, 0xFF000030u},
  });
  auto *pc = static_cast<CCounter *>(pen);
  EXPECT_FLOAT_EQ(pc->m_fCountdownSpeed, 12);
  // 1023 is 2^10 - 1, the largest count ten bits can show, with all of them lit.
  EXPECT_EQ(pc->m_iCountFrom, 1023);
  EXPECT_FLOAT_EQ(pc->m_tmStarted, -1);
  EXPECT_TRUE(pc->IsImportant());
  EXPECT_EQ(pen->PropertyForName("Bit 10"), nullptr);
}

TEST_F(CounterTest, BitsShowTheCountStartOnceTheLevelHasBegun) {
  // 1029 is 1024 + 5, so its low ten bits are those of 5. For -5 they are those of 1024 - 5 =
  // 1019, which is all ones but for bit 2.
  const struct {
    const char *strCase;
    INDEX iStart;
    const char *strShown;
  } aCases[] = {
      {"all ten on", 1023, "1111111111"},
      {"five", 5, "0000000101"},
      {"the low ten bits of a larger start", 1029, "0000000101"},
      {"the low ten bits of a negative start", -5, "1111111011"},
      {"zero", 0, "0000000000"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    PlayCounter("  \"Count start\" = " + std::to_string(c.iStart) + "\n");
    EXPECT_EQ(Shown(), c.strShown);
    // Showing the start is no countdown: even a start of 0 leaves the zero target alone until a
    // trigger comes.
    EXPECT_TRUE(Lines("listener A", 0).empty());
  }
}

TEST_F(CounterTest, CountdownAcceleratesAndFiresTheZeroTargetOnceWithoutACauser) {
  // A step is the time since the trigger divided by the speed. At a speed of 1 eight steps add up
  // to 0.05 * 36 = 1.8 and nine to 0.05 * 45 = 2.25, which passes 2. At a speed of 0 the step is
  // 1, so 3 takes three ticks.
  const struct {
    const char *strCase;
    INDEX iStart;
    FLOAT fSpeed;
    INDEX ctTicks;  // from the trigger to the zero target
  } aCases[] = {
      // Steps of 0.05, 0.10, 0.15, ... : 2 is spent in the ninth tick.
      {"two at a speed of one", 2, 1.0f, 9},
      {"a speed of 0 steps a whole one from the first tick", 3, 0.0f, 3},
      {"a start of 0 fires a tick later", 0, 12.0f, 1},
      {"a negative start is spent in the first step", -5, 12.0f, 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    CPlayer *ppl = Ava();
    PlayCounter("  \"Count start\" = " + std::to_string(c.iStart) + "\n  \"Countdown speed\" = " + std::to_string(c.fSpeed) + "\n");
    Trigger(ppl);
    EXPECT_EQ(TicksToZero(200), c.ctTicks);
    // Ava sent the trigger, yet the listener reports -1: the counter does not pass on who caused
    // it.
    EXPECT_EQ(Lines("listener A: trigger by -1"), std::vector<std::string>{"listener A: trigger by -1\n"});
    EXPECT_EQ(Shown(), "0000000000");
    // The count ends at exactly 0 although the last step overshoots, and a start of -5 is brought
    // up to 0 as well.
    EXPECT_FLOAT_EQ(C()->m_fCount, 0);
  }
}

TEST_F(CounterTest, StepIsNeverSmallerThanAHundredth) {
  CPlayer *ppl = Ava();
  PlayCounter("  \"Count start\" = 1\n  \"Countdown speed\" = 1000\n");
  Trigger(ppl);
  m_pwo->RunTicks(10);
  // By time alone the ten steps would add up to 0.05 / 1000 * 55 = 0.00275 and leave about 0.997.
  // Steps held at 0.01 take off 0.1.
  EXPECT_NEAR(C()->m_fCount, 0.9f, 1e-4f);
  // The bits show the whole part of the count, so 0.9 already shows as zero.
  EXPECT_EQ(Shown(), "0000000000");
}

TEST_F(CounterTest, SecondTriggerRestartsFromTheTopAndAfterZeroTriggersDoNothing) {
  CPlayer *ppl = Ava();
  PlayCounter("  \"Count start\" = 2\n  \"Countdown speed\" = 1\n");
  Trigger(ppl);
  m_pwo->RunTicks(6);
  // Six steps take off 0.05 * 21 = 1.05, leaving 0.95, so the restart below is plainly seen.
  EXPECT_LT(C()->m_fCount, 1.0f);
  Trigger(ppl);
  m_pwo->RunTicks(1);
  // The second trigger moves the start time too, so the steps begin again at 0.05: one tick later
  // the count is 1.95, and eight of the nine ticks remain.
  EXPECT_FLOAT_EQ(C()->m_tmStarted, _pTimer->CurrentTick() - _pTimer->TickQuantum);
  EXPECT_NEAR(C()->m_fCount, 1.95f, 1e-4f);
  EXPECT_EQ(TicksToZero(20), 8);

  const size_t iMark = ConsoleMark();
  Trigger(ppl);
  m_pwo->RunTicks(20);
  EXPECT_EQ(Firings(iMark), 0u);
  EXPECT_FLOAT_EQ(C()->m_fCount, 0);
}

TEST_F(CounterTest, ZeroTargetLeftEmptyEndsSilently) {
  CPlayer *ppl = Ava();
  // The listener is placed but nothing points at it, so any line from it would mean a firing
  // without a target.
  Play(Listener("A") + Named("Classes\\Counter.ecl", "  \"Count start\" = 0\n", "C"));
  Trigger(ppl);
  m_pwo->RunTicks(3);
  EXPECT_FLOAT_EQ(C()->m_fCount, 0);
  EXPECT_TRUE(Lines("listener A").empty());
}

TEST_F(CounterTest, LowestBitClicksAsItFlipsWithARisingPitch) {
  CPlayer *ppl = Ava();
  PlayCounter("  \"Count start\" = 2\n  \"Countdown speed\" = 1\n");
  EXPECT_TRUE(Clicks().empty()) << "showing the start clicks only where bit 0 changes";
  Trigger(ppl);
  m_pwo->RunTicks(9);
  // Bit 0 flips at 1.95 in the first tick and at 0.95 in the sixth; nothing else flips it.
  const std::vector<CRecordedSound> as = Clicks();
  ASSERT_EQ(as.size(), 2u);
  for (const CRecordedSound &s : as) {
    EXPECT_EQ(s.slOwner, (SLONG)C()->en_ulID);
    EXPECT_EQ(s.ulFlags, (ULONG)(SOF_3D | SOF_VOLUMETRIC));
    EXPECT_FLOAT_EQ(s.fFalloff, 200);
    EXPECT_FLOAT_EQ(s.fHotSpot, 100);
  }
  // The pitch is 1 plus what the count has lost: 2 - 1.95 = 0.05 gives 1.05, and 2 - 0.95 = 1.05
  // gives 2.05.
  EXPECT_NEAR(as[0].fPitch, 1.05f, 1e-4f);
  EXPECT_NEAR(as[1].fPitch, 2.05f, 1e-4f);
  EXPECT_EQ(as[1].iTick - as[0].iTick, 5);
}

TEST_F(CounterTest, ClickDoesNotCutIntoOneStillSoundingNorComeWithoutAFirstBitModel) {
  // A click of 1 second lasts 20 ticks, so it still sounds when bit 0 flips again five ticks after
  // the first flip.
  const struct {
    const char *strCase;
    FLOAT fClickLength;
    INDEX ctBits;
    size_t ctClicks;
  } aCases[] = {
      {"a long click is not restarted", 1.0f, 10, 1},
      {"no first bit, no click", 0.1f, 0, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    FreshWorld();
    _pAssets->RegisterSound(strClick, c.fClickLength);
    CPlayer *ppl = Ava();
    PlayCounter("  \"Count start\" = 2\n  \"Countdown speed\" = 1\n", c.ctBits);
    Trigger(ppl);
    m_pwo->RunTicks(9);
    EXPECT_EQ(Clicks().size(), c.ctClicks);
  }
}

TEST_F(CounterTest, BitThatIsNoModelIsSkipped) {
  CPlayer *ppl = Ava();
  // Bit 0 points at a listener, which has no bit to show. Bit 1 must still follow the count, the
  // countdown must keep its nine ticks, and the flips of bit 0 make no click.
  Play(Listener("A") + Listener("L") +
       Named("Classes\\ModelHolder2.ecl", std::string("  \"Model\" = \"") + strBitModel + "\"\n", "B1") +
       Named("Classes\\Counter.ecl", "  \"Count start\" = 2\n  \"Countdown speed\" = 1\n  \"Zero target\" = @\"A\"\n"
                                     "  \"Bit 0\" = @\"L\"\n  \"Bit 1\" = @\"B1\"\n", "C"));
  EXPECT_EQ(m_pwo->EntityWithName("B1")->GetModelObject()->GetAnim(), 1);
  Trigger(ppl);
  EXPECT_EQ(TicksToZero(20), 9);
  EXPECT_TRUE(Clicks().empty());
  EXPECT_EQ(m_pwo->EntityWithName("B1")->GetModelObject()->GetAnim(), 0);
}

TEST_F(CounterTest, SavedInTheCountdownLoadsSavesTheSameAndCountsOn) {
  PlayCounter("  \"Count start\" = 2\n  \"Countdown speed\" = 1\n");
  Trigger(nullptr);
  m_pwo->RunTicks(4);
  CTMemoryStream strm = Save();
  const std::vector<UBYTE> aubFirst = strm.mstrm_aubData;
  NewWorld();
  m_pwo->Load_t(strm);
  EXPECT_EQ(Save().mstrm_aubData, aubFirst);
  EXPECT_NEAR(C()->m_fCount, 1.5f, 1e-4f);
  // After four ticks the next steps are 0.25, 0.30, 0.35, 0.40 and 0.45, and the fifth spends the
  // 1.5. Had the load lost the start time, steps from 0.05 up would need eight ticks.
  EXPECT_EQ(TicksToZero(20), 5);
}

}  // namespace
