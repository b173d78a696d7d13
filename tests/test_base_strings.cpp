/*
 * Checks the engine's string and file name classes by calling them with literal texts and
 * comparing the results with values written out by hand. Each test builds its own objects and
 * shares no state with the others, so they can run in any order. Where many inputs go through the
 * same call, the test walks a local table and prints the failing row's text, so a new case is one
 * more row.
 */
#include <Engine/Base/CTString.h>
#include <Engine/Base/Errors.h>
#include <Engine/Base/FileName.h>
#include <gtest/gtest.h>

#include <string>

TEST(CTString, PrintFFormatsAndReturnsLength) {
  CTString str = "old text that must go";
  // 4.25 is exact in binary, so one decimal is a true tie; it rounds to the even digit and gives
  // 4.2, not 4.3.
  INDEX ct = str.PrintF("%s has %d of %.1f", "Player", 3, 4.25);
  EXPECT_EQ(str, "Player has 3 of 4.2");
  EXPECT_EQ(ct, str.Length());

  // Longer than any small fixed buffer.
  std::string strLong(5000, 'x');
  str.PrintF("[%s]", strLong.c_str());
  EXPECT_EQ(str.Length(), 5002);
  EXPECT_EQ(str.str_String, "[" + strLong + "]");

  // Either side of the length that still formats on the stack.
  for (size_t ct : {254u, 255u, 256u, 257u}) {
    // With its terminator a text of 255 characters takes 256 bytes and one of 256 takes 257, so an
    // off-by-one there would lose the last character.
    const std::string strEdge(ct, 'y');
    str.PrintF("%s", strEdge.c_str());
    EXPECT_EQ(str.str_String, strEdge) << ct;
  }

  // The string still holds 257 characters here; an empty result has to replace them.
  str.PrintF("%s", "");
  EXPECT_TRUE(str.IsEmpty());
}

TEST(CTString, LengthNakedSkipsInlineCodes) {
  struct Case {
    const char *strText;
    INDEX ctNaked;
  } acases[] = {
      {"^cFF0000red^r", 3},
      {"plain", 5},
      {"", 0},
      {"^^", 1},                 // an escaped caret is one visible character
      {"a^^cFF0000b", 10},       // ... and does not start a colour code
      {"^a80half^r", 4},
      {"^f5big^F", 3},
      {"^b^ibold italic^r", 11},
      {"^c00FF00^a40mix^^ed", 6},
  };
  // ^c takes six characters after it, ^a two and ^f one, while ^b, ^i, ^r and ^F take none. In
  // "a^^cFF0000b" the pair counts as one, so a, ^, c, the six digits and b make 10.
  for (const Case &c : acases) {
    EXPECT_EQ(CTString(c.strText).LengthNaked(), c.ctNaked) << c.strText;
  }
  EXPECT_EQ(CTString("^cFF0000red^r and ^^").Undecorated(), "red and ^");
}

TEST(CTString, MatchesWildcardsIgnoringCase) {
  struct Case {
    const char *strText;
    const char *strPattern;
    bool bMatch;
  } acases[] = {
      {"Models\\Player\\Player.mdl", "models\\*\\*.MDL", true},
      {"Models\\Player\\Player.mdl", "models\\*.tex", false},
      {"abc", "a?c", true},
      {"ab", "a??", false},
      {"", "", true},
      {"", "*", true},
      {"a", "", false},
      {"abc", "***", true},
      // These need the matcher to give back characters that an earlier '*' took.
      {"abcbd", "a*bd", true},
      {"abcabd", "*abd", true},
      {"mississippi", "*sip*", true},
      {"mississippi", "m*iss*ppi", true},
      {"aaa", "a*a*a*a", false},
      {"aXbXc", "*X*c", true},
      {"aXbXd", "*X*c", false},
  };
  // For "abcabd" against "*abd", the first "ab" is followed by c where d is needed, so the star
  // has to widen to "abc" before the rest fits.
  for (const Case &c : acases) {
    EXPECT_EQ(CTString(c.strText).Matches(c.strPattern) != FALSE, c.bMatch) << c.strText << " vs " << c.strPattern;
  }
}

TEST(CTString, HashIgnoresCase) {
  EXPECT_EQ(CTString("Models\\Player\\Player.mdl").GetHash(), CTString("MODELS\\player\\PLAYER.MDL").GetHash());
  EXPECT_NE(CTString("Models\\Player\\Player.mdl").GetHash(), CTString("Models\\Player\\Player.tex").GetHash());
}

TEST(CTString, ScanRejectsTrailingText) {
  INDEX i = 7;
  EXPECT_TRUE(CTString(" 42 ").ScanInt(i));
  EXPECT_EQ(i, 42);
  // Set back to 7 so that a failed scan which wrote a value, even 0 for the empty text, would
  // show.
  i = 7;
  EXPECT_FALSE(CTString("42x").ScanInt(i));
  EXPECT_FALSE(CTString("").ScanInt(i));
  EXPECT_EQ(i, 7);  // untouched on failure
  FLOAT f = 0;
  EXPECT_TRUE(CTString("-1.5").ScanFloat(f));
  EXPECT_FLOAT_EQ(f, -1.5f);
  EXPECT_FALSE(CTString("1.5.2").ScanFloat(f));
}

TEST(CTFileName, PartsOfBackslashPaths) {
  struct Case {
    const char *strName, *strDir, *strFile, *strExt, *strNoExt;
  } acases[] = {
      {.strName = "Models\\Player\\Player.mdl", .strDir = "Models\\Player\\", .strFile = "Player", .strExt = ".mdl",
       .strNoExt = "Models\\Player\\Player"},
      {.strName = "Player.mdl", .strDir = "", .strFile = "Player", .strExt = ".mdl", .strNoExt = "Player"},
      {.strName = "Levels\\Level01", .strDir = "Levels\\", .strFile = "Level01", .strExt = "",
       .strNoExt = "Levels\\Level01"},
      // A dot in a folder is no extension.
      {.strName = "Dir.v2\\File", .strDir = "Dir.v2\\", .strFile = "File", .strExt = "", .strNoExt = "Dir.v2\\File"},
      {.strName = "Data\\archive.tar.gz", .strDir = "Data\\", .strFile = "archive.tar", .strExt = ".gz",
       .strNoExt = "Data\\archive.tar"},
      {.strName = "Sounds/Mixed\\Slash.wav", .strDir = "Sounds/Mixed\\", .strFile = "Slash", .strExt = ".wav",
       .strNoExt = "Sounds/Mixed\\Slash"},
  };
  // Directory, file and extension joined give the name again: the directory keeps its last
  // backslash and the extension its dot. Only the last dot counts, so "archive.tar.gz" splits into
  // "archive.tar" and ".gz".
  for (const Case &c : acases) {
    CTFileName fnm(c.strName);
    EXPECT_EQ(fnm.FileDir(), c.strDir) << c.strName;
    EXPECT_EQ(fnm.FileName(), c.strFile) << c.strName;
    EXPECT_EQ(fnm.FileExt(), c.strExt) << c.strName;
    EXPECT_EQ(fnm.NoExt(), c.strNoExt) << c.strName;
  }
}

TEST(Literals, MarkersAreSkipped) {
  EXPECT_EQ(CTFILENAME("Classes\\Projectile.ecl"), "Classes\\Projectile.ecl");
  EXPECT_STREQ(TRANS("Health"), "Health");
  EXPECT_STREQ(TRANS(""), "");
  // A text shorter than its marker must not be read past its end.
  EXPECT_STREQ(Translate("ET", 4), "");
  EXPECT_EQ(CTString(4, "EF"), "");
}
