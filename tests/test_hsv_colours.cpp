// The colour of a hue, saturation and value: every one of the 2^24 inputs gives what the doubles gave,
// the exact halves (where the doubles' own rounding decides) among them.
#include "ReferenceHSV.h"
#include <gtest/gtest.h>

namespace {

TEST(HSVColours, EveryHueSaturationAndValueGivesTheColourTheDoublesGave) {
  INDEX ctWrong = 0;
  for (INDEX h = 0; h < 256; h++) {
    for (INDEX s = 0; s < 256; s++) {
      for (INDEX v = 0; v < 256; v++) {
        const COLOR col = HSVToColor((UBYTE)h, (UBYTE)s, (UBYTE)v), colOld = vl_test::ReferenceHSVToColor((UBYTE)h, (UBYTE)s, (UBYTE)v);
        if (col == colOld) continue;
        if (++ctWrong <= 10) ADD_FAILURE() << "h " << h << " s " << s << " v " << v << std::hex << ": " << col << " for " << colOld;
      }
    }
  }
  EXPECT_EQ(ctWrong, 0);
}

// Where a channel is exactly a half, the doubles' own rounding decides, and it is not always upward.
TEST(HSVColours, AnExactHalfRoundsAsTheDoublesRoundIt) {
  struct Case {
    UBYTE h, s, v;
    COLOR col;
  } const acCases[] = {{1, 136, 120, 0x78393800}, {1, 136, 216, 0xD8676500}};
  for (const Case &c : acCases) {
    EXPECT_EQ(HSVToColor(c.h, c.s, c.v), c.col) << (INDEX)c.h << " " << (INDEX)c.s << " " << (INDEX)c.v;
    EXPECT_EQ(vl_test::ReferenceHSVToColor(c.h, c.s, c.v), c.col);
  }
}

}  // namespace
