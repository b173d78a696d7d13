// The clocks a saved world keeps besides its tick: the real-time clock and the real-time factor the
// module's real-time clocks step by. A loaded world goes on at the pace it was saved at.
#include "Harness.h"
#include <Vorlund/Logic/RealTime.h>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

class SaveClocks : public EngineTest {
protected:
  // Where a save keeps its version, the real-time clock and the real-time factor.
  static constexpr size_t VERSION_AT = 4, REAL_TIME_AT = 12, FACTOR_AT = 20;

  void SetUp() override {
    EngineTest::SetUp();
    Create("Classes\\TestProbe.ecl")->Initialize();
    m_pwo->RunTicks(3);
  }
  std::vector<UBYTE> Bytes() { return Save().mstrm_aubData; }
  std::vector<UBYTE> BytesAt(FLOAT fFactor) {
    _pTimer->tm_fRealTimeFactor = fFactor;
    return Bytes();
  }
  // Loads in a new world, the process's factor another one first, as in another run.
  void LoadAnew(const std::vector<UBYTE> &aub) {
    _pTimer->tm_fRealTimeFactor = 0.4f;
    CTMemoryStream strm(aub.data(), aub.size());
    NewWorld();
    m_pwo->Load_t(strm);
  }
  template <class T> static void Put(std::vector<UBYTE> &aub, size_t pos, T value) { memcpy(aub.data() + pos, &value, sizeof(value)); }
};

TEST_F(SaveClocks, TheRealTimeFactorComesBackWithTheWorld) {
  for (FLOAT fFactor : {0.5f, vl::fMinRealTimeFactor, 1.0f, 3.0f}) {
    SCOPED_TRACE(fFactor);
    const std::vector<UBYTE> aub = BytesAt(fFactor);
    const DOUBLE tmReal = _pTimer->tm_tmRealTime;
    LoadAnew(aub);
    EXPECT_EQ(_pTimer->tm_fRealTimeFactor, fFactor);
    EXPECT_EQ(_pTimer->tm_tmRealTime, tmReal);
    EXPECT_EQ(Bytes(), aub);
  }
}

// A save of the version before the factor (the same header without it) loads at the normal pace, and
// is saved again as a save of the normal pace is.
TEST_F(SaveClocks, ASaveMadeBeforeTheFactorWasKeptLoadsAtTheNormalPace) {
  const std::vector<UBYTE> aubNormal = BytesAt(1.0f);
  std::vector<UBYTE> aubOld = aubNormal;
  Put(aubOld, VERSION_AT, (ULONG)2);
  aubOld.erase(aubOld.begin() + FACTOR_AT, aubOld.begin() + FACTOR_AT + sizeof(FLOAT));
  LoadAnew(aubOld);
  EXPECT_EQ(_pTimer->tm_fRealTimeFactor, 1.0f);
  EXPECT_EQ(Bytes(), aubNormal);
}

// A clock no world reaches is refused where the save holds it, and the world stays: a real-time clock
// that is not a number or not within 0 to 2^62 s (the calendar counts whole seconds of it), a factor
// that is not finite.
TEST_F(SaveClocks, AClockBeyondWhatAWorldReachesIsRefusedWhereItSaysSo) {
  const std::vector<UBYTE> aubGood = BytesAt(1.0f);
  constexpr DOUBLE dNaN = std::numeric_limits<DOUBLE>::quiet_NaN(), dInf = std::numeric_limits<DOUBLE>::infinity();
  constexpr FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  struct Case {
    DOUBLE c_tmReal;
    FLOAT c_fFactor;
    const char *c_strError;
  } acase[] = {
      {dNaN, 1.0f, "the real-time clock nan lies outside 0 to 2^62 s at byte 20"},
      {-0.05, 1.0f, "the real-time clock -0.05 lies outside"},
      {9.3e18, 1.0f, "the real-time clock 9.3e+18 lies outside"},
      {-dInf, 1.0f, "the real-time clock -inf lies outside"},
      {0.15, fNaN, "the real-time factor nan is not finite at byte 24"},
      {0.15, fInf, "the real-time factor inf is not finite"},
      {0.15, -fInf, "the real-time factor -inf is not finite"},
  };
  for (const Case &c : acase) {
    SCOPED_TRACE(c.c_strError);
    std::vector<UBYTE> aub = aubGood;
    Put(aub, REAL_TIME_AT, c.c_tmReal);
    Put(aub, FACTOR_AT, c.c_fFactor);
    CTMemoryStream strm(aub.data(), aub.size());
    try {
      m_pwo->Load_t(strm);
      ADD_FAILURE() << "loaded";
    } catch (const CEngineError &err) {
      EXPECT_NE(std::string(err.what()).find(c.c_strError), std::string::npos) << err.what();
    }
    EXPECT_EQ(Bytes(), aubGood);
  }
}

// A factor that no save may hold is refused before a byte is written: the engine writes no save it would
// not load.
TEST_F(SaveClocks, AFactorThatIsNotFiniteIsRefusedAtSaving) {
  for (FLOAT fFactor : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity()}) {
    _pTimer->tm_fRealTimeFactor = fFactor;
    CTMemoryStream strm;
    try {
      m_pwo->Save_t(strm);
      ADD_FAILURE() << "saved";
    } catch (const CEngineError &err) {
      EXPECT_NE(std::string(err.what()).find(" is not finite"), std::string::npos) << err.what();
    }
    EXPECT_EQ(strm.mstrm_aubData.size(), 0u);
  }
}

}  // namespace
