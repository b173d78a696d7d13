// The level reader works in two passes: the first reads the whole text into descriptions, loading
// classes and checking every property, value and target; only when all of it holds does the second
// create the entities, so a bad level never leaves anything in the world.
#include <Engine/World/LevelFile.h>
#include <Engine/Base/NearestNames.h>
#include <Engine/Base/Stream.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/Physics/Brush.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// ReadHeader accepts exactly this number and refuses lower and higher ones alike, so raising it
// shuts out every level text that still carries the old one.
constexpr INDEX LEVEL_VERSION = 1;

// The text is kept without its quotes or '@', so only the kind tells the word none from "none" in
// quotes. PUNCT holds exactly one character, which is why PeekPunct may look at t_str[0] directly.
struct Token {
  enum Kind { WORD, NUMBER, STRING, TARGET, PUNCT };
  Kind t_kind;
  std::string t_str;  // the word, the number as written, the string's text, or the punctuation mark
};

// One property assignment, checked and converted, waiting to be applied.
struct PropertyValue {
  // The class's own row, not a copy. ReadProperty compares these addresses to find a property that
  // is set twice, and Apply takes the offset and type from it.
  const CEntityProperty *pv_pep = nullptr;
  INDEX pv_iLine = 0;
  // One carrier for all the whole-number forms; Apply casts it back to the property's type. A
  // whole number of -1 travels as 0xFFFFFFFF.
  ULONG pv_ul = 0;        // enum, bool, colour, index, animation, illumination, flags
  FLOAT pv_f = 0;         // float, range, angle
  CTString pv_str;        // strings and file names
  FLOAT3D pv_v;           // float3d, angle3d
  FLOATaabbox3D pv_box;
  BOOL pv_bTarget = FALSE;  // entity pointer: TRUE names a target, FALSE is none
  std::string pv_strTarget;
  // Meaningful only when pv_bTarget is TRUE and Read_t has reached its end, because a target may
  // stand further down in the level than the property that names it.
  size_t pv_iTarget = 0;  // index of the target among the level's entities, once resolved
};

// A solid being read: its faces with their lines.
struct SolidDescription {
  INDEX sd_iLine = 0;
  BOOL sd_bBox = FALSE;
  CBrushSolid sd_bso;
  // Runs parallel to the solid's face list, one line per face, so that a face Build drops can be
  // reported at the line that gave it.
  std::vector<INDEX> sd_aiFaceLines;
  INDEX sd_iSurface = 0;
  ULONG sd_ulFlags = 0;
};

// Everything between 'entity' and its 'end', held by value and without touching the world.
// Entities are referred to by their index in ld_aed, and Populate keeps its created entities in
// the same order, so one index serves both lists.
struct EntityDescription {
  INDEX ed_iLine = 0;
  CDLLEntityClass *ed_pdec = nullptr;
  CPlacement3D ed_pl = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  BOOL ed_bPlaced = FALSE;
  INDEX ed_iLabelLine = 0;  // the line of its label, 0 for none
  // The entity it is parented to, by name, and the line that names it (0 for none).
  std::string ed_strParent;
  INDEX ed_iParentLine = 0;
  size_t ed_iParent = 0;  // index among the level's entities, once resolved
  std::vector<PropertyValue> ed_apv;
  // Geometry: the solids that built, the sectors with volume, collision boxes; lines of the first of each.
  std::vector<CBrushSolid> ed_abso;
  // Must stay in step with ed_abso: whatever adds, moves or removes a solid does the same here. It
  // only decides whether a warning says "the box" or "the solid".
  std::vector<BOOL> ed_abBoxLine;  // per solid: given by a box line
  std::vector<CBrushSector> ed_absc;
  std::vector<FLOATaabbox3D> ed_aboxCollision;
  // Both lines are noted even when the geometry itself is left out or later moved away, so
  // Populate asks them, and not the lists, whether the level gave any.
  INDEX ed_iGeometryLine = 0;
  INDEX ed_iCollisionLine = 0;
};

struct LevelDescription {
  CTString ld_strTitle;
  // Optional, so that a given seed of 0 differs from no seed at all, and so that a second 'seed'
  // line is noticed.
  std::optional<ULONG> ld_oulSeed;
  std::vector<EntityDescription> ld_aed;
  // Geometry that had to be left out, reported once the level loads.
  std::vector<std::string> ld_astrWarnings;
};

// A bare "0x" counts as prefixed too; ParseInteger then finds no digits behind it and refuses it.
bool IsHexPrefixed(const std::string &s, size_t i) {
  return s.size() > i + 1 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X');
}

// Decimal or 0x hexadecimal, optionally signed; callers check the range they need.
bool ParseInteger(const std::string &s, int64_t &v) {
  // The sign is taken off first and the prefix second, so "-0x10" leaves "10" to be read in base
  // 16 and yields -16.
  size_t i = 0;
  bool bNegative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    bNegative = s[0] == '-';
    i = 1;
  }
  int iBase = 10;
  if (IsHexPrefixed(s, i)) {
    iBase = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  // Read as an unsigned magnitude: from_chars then accepts no further sign, so "--5" fails.
  // Magnitudes above INT64_MAX are refused below, which keeps the negation from overflowing; the
  // lowest int64 value is therefore refused as well.
  uint64_t u = 0;
  const char *pEnd = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data() + i, pEnd, u, iBase);
  if (ec != std::errc() || p != pEnd || u > (uint64_t)INT64_MAX) return false;
  v = bNegative ? -(int64_t)u : (int64_t)u;
  return true;
}

// The whole text must be one finite decimal number. from_chars takes no leading '+', so it is
// skipped here, and a second sign behind it ("+-1") has to be refused by hand. "1e99" fails
// because it does not fit a FLOAT, and "1.5x" because text is left over.
bool ParseFloat(const std::string &s, FLOAT &f) {
  size_t i = (!s.empty() && s[0] == '+') ? 1 : 0;
  if (i >= s.size() || (i == 1 && (s[1] == '+' || s[1] == '-'))) return false;
  if (IsHexPrefixed(s, s[i] == '-' ? i + 1 : i)) return false;
  const char *pEnd = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data() + i, pEnd, f);
  return ec == std::errc() && p == pEnd && std::isfinite(f);
}

// Names are kept with backslashes, so "Levels/One.txt" and "Levels\One.txt" end up as the same
// name.
CTString NormalizedFileName(const std::string &str) {
  CTString strName(str);
  strName.ReplaceChar('/', '\\');
  return strName;
}

// Reads one text, line by line: Tokenize replaces the token list, then one Read method consumes
// the line to its end. Each of these methods is entered with lr_iTok on the line's first token.
// The line counter is not reset, so a reader serves a single Read_t.
class LevelReader {
public:
  LevelReader(const char *strFileName) : lr_strFile(strFileName != nullptr ? strFileName : "") {}

  LevelDescription Read_t(std::string_view strText);

private:
  std::string lr_strFile;
  INDEX lr_iLine = 0;
  std::vector<Token> lr_atok;
  size_t lr_iTok = 0;

  // Fail reports the line being read; FailAt takes a line for faults that show only later, such as
  // a missing target. The format attribute counts from 2 because the object itself is argument 1.
  [[noreturn]] void Fail(const char *strFormat, ...) __attribute__((format(printf, 2, 3)));
  [[noreturn]] void FailAt(INDEX iLine, const std::string &strMessage);

  void Tokenize(std::string_view strLine);
  bool AtEnd() const { return lr_iTok >= lr_atok.size(); }
  // The pointer stays good while lr_iTok moves on, since the list does not change within a line;
  // the next Tokenize ends it.
  const Token *Peek() const { return AtEnd() ? nullptr : &lr_atok[lr_iTok]; }
  bool PeekWord(const char *strWord) const {
    const Token *ptok = Peek();
    return ptok != nullptr && ptok->t_kind == Token::WORD && ptok->t_str == strWord;
  }
  bool PeekPunct(char ch) const {
    const Token *ptok = Peek();
    return ptok != nullptr && ptok->t_kind == Token::PUNCT && ptok->t_str[0] == ch;
  }
  std::string Describe(const Token *ptok) const;
  std::string DescribeNext() const { return Describe(Peek()); }

  void ExpectEnd(const char *strAfter);
  void ExpectPunct(char ch, const char *strWhere);
  std::string ExpectWord(const char *strWhat);
  std::string ExpectString(const char *strWhat);
  int64_t ExpectInteger(const char *strWhat, int64_t iMin, int64_t iMax);
  FLOAT ExpectFloat(const char *strWhat);
  FLOAT3D ExpectVector(const char *strWhat);

  void ReadHeader();
  void ReadEntityLine(LevelDescription &ld);
  void ReadPlacement(EntityDescription &ed);
  // Geometry lines.
  FLOATaabbox3D ExpectBox(const char *strWhat);
  void ReadOptions(const char *strLine, const std::vector<std::pair<const char *, int64_t>> &aOptions,
                   std::vector<int64_t> &aValues);
  void ReadBox(EntityDescription &ed, LevelDescription &ld);
  void BeginSolid(SolidDescription &sd);
  void ReadFace(SolidDescription &sd);
  void EndSolid(EntityDescription &ed, SolidDescription &sd, LevelDescription &ld);
  void LeaveOutBeyondRange(EntityDescription &ed, LevelDescription &ld);
  void ReadSector(EntityDescription &ed, LevelDescription &ld);
  void ReadCollision(EntityDescription &ed);
  std::string Where(INDEX iLine) const { return std::string(FileLine(lr_strFile.c_str(), iLine).str_String) + ": "; }
  void ReadProperty(EntityDescription &ed, std::unordered_map<std::string, size_t> &mapNames, size_t iEntity);
  void ReadLabel(EntityDescription &ed, std::unordered_map<std::string, size_t> &mapNames, size_t iEntity);
  void ReadParent(EntityDescription &ed);
  void ReadValue(PropertyValue &pv, const CEntityProperty &ep);
};

void LevelReader::FailAt(INDEX iLine, const std::string &strMessage) {
  // The message goes in as an argument and not as the format, because it can quote level text, and
  // a '%' in there must not be taken for a conversion.
  ThrowF_t("%s%s", Where(iLine).c_str(), strMessage.c_str());
}

// Formats twice: the first pass only measures, on a copy, because a va_list is used up by the call
// that reads it. The second pass writes the text, its closing zero landing on the string's own
// terminator. If measuring fails, the message is empty but the line is still named.
void LevelReader::Fail(const char *strFormat, ...) {
  va_list args, argsCopy;
  va_start(args, strFormat);
  va_copy(argsCopy, args);
  int ct = vsnprintf(nullptr, 0, strFormat, argsCopy);
  va_end(argsCopy);
  std::string str(ct > 0 ? (size_t)ct : 0, '\0');
  if (ct > 0) vsnprintf(str.data(), str.size() + 1, strFormat, args);
  va_end(args);
  FailAt(lr_iLine, str);
}

std::string LevelReader::Describe(const Token *ptok) const {
  if (ptok == nullptr) return "the end of the line";
  // Quoted text is cut after 40 characters to keep an error readable when a long string is at
  // fault.
  std::string str = ptok->t_str.size() > 40 ? ptok->t_str.substr(0, 40) + "..." : ptok->t_str;
  switch (ptok->t_kind) {
    case Token::STRING: return "\"" + str + "\"";
    case Token::TARGET: return "@\"" + str + "\"";
    default: return "'" + str + "'";
  }
}

static bool IsWordStart(char ch) { return isalpha((unsigned char)ch) || ch == '_'; }
// '-' and '.' may continue a word but not begin one, which makes "vorlund-level" a single token.
// The casts matter because isalnum is undefined for negative char values.
static bool IsWordChar(char ch) { return isalnum((unsigned char)ch) || ch == '_' || ch == '-' || ch == '.'; }

// The order of the branches decides the meaning of '-': in front of a digit or '.' it is the sign
// of a number, otherwise it falls through to punctuation. In "(0, 0, 0)-(-1, 2, 3)" the first '-'
// is followed by '(' and separates the corners, while the second belongs to -1.
void LevelReader::Tokenize(std::string_view strLine) {
  lr_atok.clear();
  lr_iTok = 0;
  const size_t n = strLine.size();
  size_t i = 0;
  while (i < n) {
    const char ch = strLine[i];
    if (ch == ' ' || ch == '\t') {
      i++;
    } else if (ch == '#') {
      break;
    } else if (ch == '"' || (ch == '@' && i + 1 < n && strLine[i + 1] == '"')) {
      // Backslashes stand for themselves (file names use them); a doubled quote is a quote.
      Token tok{ch == '@' ? Token::TARGET : Token::STRING, ""};
      i += ch == '@' ? 2 : 1;
      for (;;) {
        // The text arrives one line at a time, so a string cannot run on into the next line; a
        // missing quote is reported where the string began.
        if (i >= n) Fail("the string is not closed with '\"'");
        const char c = strLine[i];
        if (c == '"') {
          // Two quotes in a row add one and go on, so "a ""b"" c" yields a "b" c. A single quote
          // ends the string.
          if (i + 1 < n && strLine[i + 1] == '"') {
            tok.t_str += '"';
            i += 2;
            continue;
          }
          i++;
          break;
        }
        // Tabs pass, and so do bytes from 0x80 up, which lets UTF-8 text stand in titles and
        // names.
        if (((unsigned char)c < 0x20 && c != '\t') || c == 0x7F) Fail("control character 0x%02X in a string", (unsigned)(unsigned char)c);
        tok.t_str += c;
        i++;
      }
      lr_atok.push_back(std::move(tok));
    } else if (ch == '@') {
      Fail("'@' must be followed by a quoted entity name");
    } else if (isdigit((unsigned char)ch) || ch == '.' ||
               ((ch == '-' || ch == '+') && i + 1 < n && (isdigit((unsigned char)strLine[i + 1]) || strLine[i + 1] == '.'))) {
      const size_t iStart = i++;
      const size_t iDigits = (ch == '-' || ch == '+') ? iStart + 1 : iStart;
      // In hexadecimal 'e' is a digit, so a sign after it must not be drawn into the number:
      // "1e-5" is one token, while "0x1E-5" ends after 0x1E.
      const bool bHex = iDigits + 1 < n && strLine[iDigits] == '0' && (strLine[iDigits + 1] == 'x' || strLine[iDigits + 1] == 'X');
      // Takes letters and underscores as well, on purpose of a clear error: "12abc" stays one
      // token that the number parsers refuse whole, instead of falling apart into 12 and a word.
      // Looking at i - 1 is in range because the first character is already taken.
      while (i < n) {
        const char c = strLine[i];
        const bool bExponentSign = !bHex && (c == '+' || c == '-') && (strLine[i - 1] == 'e' || strLine[i - 1] == 'E');
        if (isalnum((unsigned char)c) || c == '.' || c == '_' || bExponentSign) i++;
        else break;
      }
      lr_atok.push_back({Token::NUMBER, std::string(strLine.substr(iStart, i - iStart))});
    } else if (IsWordStart(ch)) {
      const size_t iStart = i++;
      while (i < n && IsWordChar(strLine[i])) i++;
      lr_atok.push_back({Token::WORD, std::string(strLine.substr(iStart, i - iStart))});
    } else if (ch == '(' || ch == ')' || ch == ',' || ch == '=' || ch == '-') {
      lr_atok.push_back({Token::PUNCT, std::string(1, ch)});
      i++;
    } else if ((unsigned char)ch >= 0x21 && (unsigned char)ch < 0x7F) {
      Fail("unexpected character '%c'", ch);
    } else {
      // Reached for control characters and for bytes from 0x7F up outside strings, which are shown
      // by their code because they may not print.
      Fail("unexpected character 0x%02X", (unsigned)(unsigned char)ch);
    }
  }
}

void LevelReader::ExpectEnd(const char *strAfter) {
  if (!AtEnd()) Fail("unexpected %s after %s", DescribeNext().c_str(), strAfter);
}

void LevelReader::ExpectPunct(char ch, const char *strWhere) {
  if (!PeekPunct(ch)) Fail("expected '%c' %s, found %s", ch, strWhere, DescribeNext().c_str());
  lr_iTok++;
}

std::string LevelReader::ExpectWord(const char *strWhat) {
  const Token *ptok = Peek();
  if (ptok == nullptr || ptok->t_kind != Token::WORD) Fail("expected %s, found %s", strWhat, DescribeNext().c_str());
  lr_iTok++;
  return ptok->t_str;
}

std::string LevelReader::ExpectString(const char *strWhat) {
  const Token *ptok = Peek();
  if (ptok == nullptr || ptok->t_kind != Token::STRING) Fail("expected %s in quotes, found %s", strWhat, DescribeNext().c_str());
  lr_iTok++;
  return ptok->t_str;
}

// Both bounds are allowed values. "1.5" is a NUMBER token but not a whole number, so it fails at
// the first check; a number too large for 64 bits fails there too, and not at the range check.
int64_t LevelReader::ExpectInteger(const char *strWhat, int64_t iMin, int64_t iMax) {
  const Token *ptok = Peek();
  int64_t v = 0;
  if (ptok == nullptr || ptok->t_kind != Token::NUMBER || !ParseInteger(ptok->t_str, v)) {
    Fail("expected %s (a whole number), found %s", strWhat, DescribeNext().c_str());
  }
  if (v < iMin || v > iMax) {
    Fail("%s %s is out of range (%lld to %lld)", strWhat, ptok->t_str.c_str(), (long long)iMin, (long long)iMax);
  }
  lr_iTok++;
  return v;
}

FLOAT LevelReader::ExpectFloat(const char *strWhat) {
  const Token *ptok = Peek();
  FLOAT f = 0;
  if (ptok == nullptr || ptok->t_kind != Token::NUMBER || !ParseFloat(ptok->t_str, f)) {
    Fail("expected %s (a finite number), found %s", strWhat, DescribeNext().c_str());
  }
  lr_iTok++;
  return f;
}

// Consumes "(x, y, z)" with its parentheses. Components count from 1, and the mark expected after
// each one is a comma twice and then the closing parenthesis.
FLOAT3D LevelReader::ExpectVector(const char *strWhat) {
  if (!PeekPunct('(')) Fail("expected %s as (x, y, z), found %s", strWhat, DescribeNext().c_str());
  lr_iTok++;
  FLOAT3D v;
  for (int i = 1; i <= 3; i++) {
    v(i) = ExpectFloat("a coordinate");
    ExpectPunct(i < 3 ? ',' : ')', i < 3 ? "between coordinates" : "after the third coordinate");
  }
  return v;
}

void LevelReader::ReadHeader() {
  if (!PeekWord("vorlund-level")) Fail("expected the header 'vorlund-level %d', found %s", (int)LEVEL_VERSION, DescribeNext().c_str());
  lr_iTok++;
  // Accepts a wide range so that a version other than the supported one reaches the message below,
  // which names both versions, and not a plain range error.
  int64_t iVersion = ExpectInteger("the format version", 0, 0x7FFFFFFF);
  if (iVersion != LEVEL_VERSION) Fail("format version %lld is not supported; this engine reads version %d", (long long)iVersion, (int)LEVEL_VERSION);
  ExpectEnd("the header");
}

void LevelReader::ReadEntityLine(LevelDescription &ld) {
  lr_iTok++;  // "entity"
  EntityDescription ed;
  ed.ed_iLine = lr_iLine;
  const Token *ptok = Peek();
  if (ptok != nullptr && ptok->t_kind == Token::STRING) {
    CTFileName fnmClass = NormalizedFileName(ptok->t_str);
    lr_iTok++;
    ExpectEnd("the class file");
    // The class is loaded while reading, since its property table is needed to check the lines
    // that follow. The library's error is thrown again through Fail to put the file and line in
    // front of it.
    try {
      ed.ed_pdec = _pClassLibrary->LoadClass_t(fnmClass);
    } catch (const CEngineError &err) {
      Fail("%s", err.what());
    }
  } else if (PeekWord("class")) {
    lr_iTok++;
    std::string strClass = ExpectWord("the exported class name");
    if (!PeekWord("library")) Fail("expected 'library NAME' after the class name, found %s", DescribeNext().c_str());
    lr_iTok++;
    std::string strLibrary = ExpectWord("the library name");
    ExpectEnd("the library name");
    try {
      ed.ed_pdec = _pClassLibrary->FindClass_t(strLibrary, strClass);
    } catch (const CEngineError &err) {
      Fail("%s", err.what());
    }
  } else {
    Fail("expected a class file in quotes or 'class NAME library NAME' after 'entity', found %s", DescribeNext().c_str());
  }
  // Starting an entity runs Main; a class without one (an engine base) would stop the game half-loaded.
  CClassRuntime *pcr = _pClassLibrary->RuntimeOf(ed.ed_pdec);
  const CEventHandlerEntry *pehe = nullptr;
  // Only classes derived from CRationalEntity are asked for the procedure; others pass without
  // one. The entry stored in pehe is not used, just whether the search succeeds.
  if (ed.ed_pdec->IsDerivedFrom(&CRationalEntity_DLLClass) && pcr->FindState(1, 0, &pehe) < 0) {
    Fail("class '%s' has no Main procedure and cannot be placed in a level", pcr->cr_strExportName.c_str());
  }
  ld.ld_aed.push_back(std::move(ed));
}

void LevelReader::ReadPlacement(EntityDescription &ed) {
  lr_iTok++;  // "at"
  if (ed.ed_bPlaced) Fail("the placement is given twice");
  ed.ed_pl.pl_PositionVector = ExpectVector("the position");
  // The angles may be left off, which means no rotation. An entity with no 'at' line at all keeps
  // the description's default and stands at the origin.
  ed.ed_pl.pl_OrientationAngle = AtEnd() ? ANGLE3D(0, 0, 0) : ExpectVector("the angles (heading, pitch, banking)");
  ExpectEnd("the placement");
  ed.ed_bPlaced = TRUE;
}

FLOATaabbox3D LevelReader::ExpectBox(const char *strWhat) {
  if (!PeekPunct('(')) Fail("expected %s as (x, y, z)-(x, y, z), found %s", strWhat, DescribeNext().c_str());
  FLOAT3D v0 = ExpectVector("the first corner");
  ExpectPunct('-', "between the corners of the box");
  FLOAT3D v1 = ExpectVector("the second corner");
  return FLOATaabbox3D(v0, v1);
}

// Words with a whole number each, in any order, each at most once; a value of -1 means not given.
void LevelReader::ReadOptions(const char *strLine, const std::vector<std::pair<const char *, int64_t>> &aOptions,
                              std::vector<int64_t> &aValues) {
  // -1 can mark "not given" because ExpectInteger is called with a lower bound of 0, so no line
  // can produce it. A given 0 thus differs from an absent option, and the values come back in the
  // order of aOptions, not of the line.
  aValues.assign(aOptions.size(), -1);
  while (!AtEnd()) {
    const Token *ptok = Peek();
    size_t i = 0;
    while (i < aOptions.size() && !(ptok->t_kind == Token::WORD && ptok->t_str == aOptions[i].first)) i++;
    if (i == aOptions.size()) {
      std::string strKnown;
      // The message lists the words from the same table the match uses, so a new option shows up
      // in it by itself.
      for (const auto &opt : aOptions) strKnown += std::string(strKnown.empty() ? "" : ", ") + "'" + opt.first + "'";
      Fail("unexpected %s in a %s line; it takes %s", DescribeNext().c_str(), strLine, strKnown.c_str());
    }
    if (aValues[i] != -1) Fail("'%s' is given twice", aOptions[i].first);
    lr_iTok++;
    aValues[i] = ExpectInteger(aOptions[i].first, 0, aOptions[i].second);
  }
}

void LevelReader::ReadBox(EntityDescription &ed, LevelDescription &ld) {
  lr_iTok++;  // "box"
  const FLOATaabbox3D box = ExpectBox("the box");
  std::vector<int64_t> aiValues;
  ReadOptions("box", {{"surface", 255}, {"flags", 0xFFFFFFFFll}}, aiValues);
  // Noted before Build, so that the entity counts as having geometry even if this box turns out
  // empty and is left out.
  if (ed.ed_iGeometryLine == 0) ed.ed_iGeometryLine = lr_iLine;
  CBrushSolid bso = CBrushSolid::Box(box, aiValues[0] < 0 ? 0 : (INDEX)aiValues[0], aiValues[1] < 0 ? 0 : (ULONG)aiValues[1]);
  bso.bso_iLine = lr_iLine;
  CTString strProblem;
  std::vector<INDEX> aiDropped;
  // A box without volume costs a warning and not the level. The warning is only collected here,
  // since a later line may still refuse the whole text.
  if (!bso.Build(strProblem, aiDropped)) {
    ld.ld_astrWarnings.push_back(Where(lr_iLine) + "the box encloses no volume; it is left out");
    return;
  }
  ed.ed_abso.push_back(std::move(bso));
  ed.ed_abBoxLine.push_back(TRUE);
}

void LevelReader::BeginSolid(SolidDescription &sd) {
  lr_iTok++;  // "solid"
  std::vector<int64_t> aiValues;
  ReadOptions("solid", {{"surface", 255}, {"flags", 0xFFFFFFFFll}}, aiValues);
  // Read_t uses one SolidDescription for all solids, so the faces and lines of the previous one
  // must be cleared before the first 'face' arrives.
  sd = SolidDescription();
  sd.sd_iLine = lr_iLine;
  sd.sd_iSurface = aiValues[0] < 0 ? 0 : (INDEX)aiValues[0];
  sd.sd_ulFlags = aiValues[1] < 0 ? 0 : (ULONG)aiValues[1];
}

void LevelReader::ReadFace(SolidDescription &sd) {
  lr_iTok++;  // "face"
  const FLOAT3D vNormal = ExpectVector("the face's normal");
  const FLOAT3D vPoint = ExpectVector("a point of the face");
  std::vector<int64_t> aiValues;
  ReadOptions("face", {{"surface", 255}, {"flags", 0xFFFFFFFFll}}, aiValues);
  CBrushFace bf;
  // Not normalised here: a face without a direction is reported with the solid.
  bf.bf_plPlane = FLOATplane3D(vNormal, vNormal % vPoint);
  // A face that gives no surface or flags takes those of its solid's line. An explicit 0 overrides
  // them: after "solid surface 3", a face with "surface 0" gets 0 and a face without the word gets
  // 3.
  bf.bf_iSurfaceType = aiValues[0] < 0 ? sd.sd_iSurface : (INDEX)aiValues[0];
  bf.bf_ulFlags = aiValues[1] < 0 ? sd.sd_ulFlags : (ULONG)aiValues[1];
  sd.sd_bso.bso_abfFaces.push_back(bf);
  sd.sd_aiFaceLines.push_back(lr_iLine);
}

void LevelReader::EndSolid(EntityDescription &ed, SolidDescription &sd, LevelDescription &ld) {
  if (ed.ed_iGeometryLine == 0) ed.ed_iGeometryLine = sd.sd_iLine;
  CBrushSolid &bso = sd.sd_bso;
  bso.bso_iLine = sd.sd_iLine;
  // Checked before Build, so a solid with too many faces is left out whole instead of being built
  // from a part of them.
  if (bso.bso_abfFaces.size() > (size_t)MAX_SOLID_FACES) {
    ld.ld_astrWarnings.push_back(Where(sd.sd_iLine) + "the solid has " + std::to_string(bso.bso_abfFaces.size()) +
                                 " faces, more than the " + std::to_string(MAX_SOLID_FACES) + " a solid may have; it is left out");
    return;
  }
  CTString strProblem;
  std::vector<INDEX> aiDropped;
  const BOOL bBuilt = bso.Build(strProblem, aiDropped);
  for (INDEX iFace : aiDropped) {
    // Build numbers the dropped faces from 1 while the list of lines counts from 0: dropped face 3
    // has its line at index 2. These warnings are given whether or not the solid as a whole can be
    // built.
    const INDEX iLine = sd.sd_aiFaceLines[(size_t)iFace - 1];
    ld.ld_astrWarnings.push_back(Where(iLine) + "the face does not bound the solid of line " + std::to_string(sd.sd_iLine) +
                                 "; it is left out");
  }
  if (!bBuilt) {
    ld.ld_astrWarnings.push_back(Where(sd.sd_iLine) + "the solid is left out: " + strProblem.c_str());
    return;
  }
  ed.ed_abso.push_back(std::move(bso));
  ed.ed_abBoxLine.push_back(FALSE);
}

// Geometry reaching beyond the world's range where the entity stands is left out; known once the entity
// ends, as its placement may follow its geometry.
void LevelReader::LeaveOutBeyondRange(EntityDescription &ed, LevelDescription &ld) {
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, ed.ed_pl.pl_OrientationAngle);
  const FLOAT3D &p = ed.ed_pl.pl_PositionVector;
  // Takes a point from the entity's own space to the world by rotating and then moving it. A point
  // exactly at WORLD_RANGE is still within. For example, a point at x = 10 of an unrotated entity
  // at x = 100 is tested as 110.
  auto Within = [&](const FLOAT3D &v) {
    const FLOAT3D w = m * v + p;
    return std::fabs(w(1)) <= WORLD_RANGE && std::fabs(w(2)) <= WORLD_RANGE && std::fabs(w(3)) <= WORLD_RANGE;
  };
  const std::string strBeyond = " reaches beyond the world's range (" + std::to_string((int)WORLD_RANGE) +
                                " m from the origin along each axis); it is left out";
  // Closes the gaps in place and keeps the order: of solids 0, 1 and 2 with 1 out of range, 2
  // moves to index 1 and iKept ends at 2. Both lists move together, and nothing moves while no gap
  // has appeared.
  size_t iKept = 0;
  for (size_t i = 0; i < ed.ed_abso.size(); i++) {
    BOOL bWithin = TRUE;
    // Every vertex is tested, as the solid was built; one vertex outside is enough to leave the
    // whole solid out.
    for (const std::vector<FLOAT3D> &av : ed.ed_abso[i].bso_aavLocal) for (const FLOAT3D &v : av) bWithin &= Within(v);
    if (!bWithin) {
      ld.ld_astrWarnings.push_back(Where(ed.ed_abso[i].bso_iLine) + (ed.ed_abBoxLine[i] ? "the box" : "the solid") + strBeyond);
      continue;
    }
    if (iKept != i) {
      ed.ed_abso[iKept] = std::move(ed.ed_abso[i]);
      ed.ed_abBoxLine[iKept] = ed.ed_abBoxLine[i];
    }
    iKept++;
  }
  ed.ed_abso.resize(iKept);
  ed.ed_abBoxLine.resize(iKept);
  std::erase_if(ed.ed_absc, [&](const CBrushSector &bsc) {
    const FLOAT3D &a = bsc.bsc_boxLocal.Min(), &b = bsc.bsc_boxLocal.Max();
    BOOL bWithin = TRUE;
    // The bits of i choose minimum or maximum per axis, so 5 (binary 101) is the corner with the
    // highest x, the lowest y and the highest z. All eight are needed, because under rotation any
    // corner can be the one that reaches furthest.
    for (int i = 0; i < 8; i++) bWithin &= Within(FLOAT3D(i & 1 ? b(1) : a(1), i & 2 ? b(2) : a(2), i & 4 ? b(3) : a(3)));
    if (!bWithin) ld.ld_astrWarnings.push_back(Where(bsc.bsc_iLine) + "the sector" + strBeyond);
    return !bWithin;
  });
}

void LevelReader::ReadSector(EntityDescription &ed, LevelDescription &ld) {
  lr_iTok++;  // "sector"
  const FLOATaabbox3D box = ExpectBox("the sector's box");
  std::vector<int64_t> aiValues;
  // The values below are taken by position, so this list and the indices 0 to 4 have to change
  // together. An option that is not given counts as 0.
  ReadOptions("sector", {{"content", 255}, {"force", 255}, {"fog", 15}, {"haze", 15}, {"environment", 255}}, aiValues);
  if (ed.ed_iGeometryLine == 0) ed.ed_iGeometryLine = lr_iLine;
  const FLOAT3D vSize = box.Size();
  // All three sizes must be above zero; a box that is flat along a single axis already has no
  // volume.
  if (!(vSize(1) > 0 && vSize(2) > 0 && vSize(3) > 0)) {
    ld.ld_astrWarnings.push_back(Where(lr_iLine) + "the sector has no volume; it is left out");
    return;
  }
  CBrushSector bsc;
  bsc.bsc_boxLocal = box;
  bsc.bsc_iLine = lr_iLine;
  bsc.bsc_iContentType = aiValues[0] < 0 ? 0 : (INDEX)aiValues[0];
  bsc.SetForceType(aiValues[1] < 0 ? 0 : (INDEX)aiValues[1]);
  bsc.SetFogType(aiValues[2] < 0 ? 0 : (INDEX)aiValues[2]);
  bsc.SetHazeType(aiValues[3] < 0 ? 0 : (INDEX)aiValues[3]);
  bsc.bsc_iEnvironmentType = aiValues[4] < 0 ? 0 : (INDEX)aiValues[4];
  ed.ed_absc.push_back(bsc);
}

void LevelReader::ReadCollision(EntityDescription &ed) {
  lr_iTok++;  // "collision"
  const FLOATaabbox3D box = ExpectBox("the collision box");
  ExpectEnd("the collision box");
  if (ed.ed_iCollisionLine == 0) ed.ed_iCollisionLine = lr_iLine;
  ed.ed_aboxCollision.push_back(box);
}

void LevelReader::ReadProperty(EntityDescription &ed, std::unordered_map<std::string, size_t> &mapNames, size_t iEntity) {
  // Read_t calls this only with a STRING as the line's first token, so Peek cannot return null
  // here.
  const std::string strName = Peek()->t_str;
  lr_iTok++;
  CClassRuntime *pcr = _pClassLibrary->RuntimeOf(ed.ed_pdec);
  // Refused before the lookup, because hidden properties carry an empty name and "" must not
  // select one of them.
  if (strName.empty()) Fail("hidden properties (empty editor name) cannot be set");
  const CEntityProperty *pep = ed.ed_pdec->PropertyForName(strName.c_str());
  if (pep == nullptr) Fail("class '%s' has no property \"%s\"", pcr->cr_strExportName.c_str(), strName.c_str());
  // Compares rows and not the spelled names, so the same property is recognised however it was
  // found.
  for (const PropertyValue &pv : ed.ed_apv) {
    if (pv.pv_pep == pep) Fail("property \"%s\" is already set in line %d", strName.c_str(), (int)pv.pv_iLine);
  }
  ExpectPunct('=', "after the property name");
  PropertyValue pv;
  pv.pv_pep = pep;
  pv.pv_iLine = lr_iLine;
  ReadValue(pv, *pep);
  ExpectEnd("the value");
  // Targets are found by the entity's name: the value of the property the engine takes as the name.
  if (pep == pcr->cr_pepName) mapNames.emplace(pv.pv_str.str_String, iEntity);
  ed.ed_apv.push_back(std::move(pv));
}

// A class without a name property is named for the level's references alone: the entity itself keeps no name.
void LevelReader::ReadLabel(EntityDescription &ed, std::unordered_map<std::string, size_t> &mapNames, size_t iEntity) {
  lr_iTok++;  // "label"
  CClassRuntime *pcr = _pClassLibrary->RuntimeOf(ed.ed_pdec);
  // An entity has one source for its name: the name property where its class has one, a label
  // otherwise. Both feed the same map, so targets and parents need not know which it was.
  if (pcr->cr_pepName != nullptr) {
    Fail("class '%s' is named by its property \"%s\"; set that instead of a label", pcr->cr_strExportName.c_str(),
         pcr->cr_pepName->ep_strName);
  }
  if (ed.ed_iLabelLine != 0) Fail("the entity already has a label in line %d", (int)ed.ed_iLabelLine);
  const std::string strLabel = ExpectString("the entity's label");
  ExpectEnd("the label");
  ed.ed_iLabelLine = lr_iLine;
  // emplace leaves an existing entry alone: if two entities share a name, targets and parents lead
  // to the first one in the text.
  mapNames.emplace(strLabel, iEntity);
}

// Keeps just the name, since the parent may stand further down in the level; Read_t looks it up
// after the last line.
void LevelReader::ReadParent(EntityDescription &ed) {
  lr_iTok++;  // "parent"
  if (ed.ed_iParentLine != 0) Fail("the entity already has a parent in line %d", (int)ed.ed_iParentLine);
  const Token *ptok = Peek();
  if (ptok == nullptr || ptok->t_kind != Token::TARGET) Fail("expected the parent as @\"Name\", found %s", DescribeNext().c_str());
  ed.ed_strParent = ptok->t_str;
  lr_iTok++;
  ExpectEnd("the parent");
  ed.ed_iParentLine = lr_iLine;
}

// What an unknown enumeration value could have been: every value of a short enumeration, else the few
// nearest to the name (or the number) that was given. A value without a name is given by its number.
constexpr INDEX ENUM_VALUES_LISTED = 8;
// Must not exceed the number of values of a long enumeration: EnumChoices shortens its list to
// this size only when there are more than ENUM_VALUES_LISTED values, so the resize there cuts and
// does not pad.
constexpr size_t ENUM_VALUES_SUGGESTED = 3;

// With pstrName the search goes by name and iNumber is ignored; with null it goes by distance from
// iNumber. Either way ai ends up holding indices into the enumeration's values, which the loop at
// the end turns into text.
static std::string EnumChoices(const CEntityPropertyEnumType &epet, const std::string *pstrName, INDEX iNumber) {
  std::vector<size_t> ai;
  if (epet.epet_ctValues <= ENUM_VALUES_LISTED) {
    for (INDEX i = 0; i < epet.epet_ctValues; i++) ai.push_back((size_t)i);
  } else if (pstrName != nullptr) {
    std::vector<std::vector<std::string>> aastrNames;
    for (INDEX i = 0; i < epet.epet_ctValues; i++) {
      const char *strValue = epet.epet_aepevValues[i].epev_strName;
      // A value without a name adds an empty list instead of being skipped, so that the indices
      // NearestNames returns are still those of the enumeration's values.
      aastrNames.push_back(strValue[0] != 0 ? std::vector<std::string>{strValue} : std::vector<std::string>{});
    }
    ai = NearestNames(*pstrName, aastrNames, ENUM_VALUES_SUGGESTED);
  } else {
    for (INDEX i = 0; i < epet.epet_ctValues; i++) ai.push_back((size_t)i);
    // Widened before subtracting, since the distance between two 32-bit values may not fit 32
    // bits. With values 0, 10, 20 up to 90 and 34 given, the distances put 30 first, then 40, then
    // 20; the stable sort keeps equal distances in the enumeration's order.
    auto away = [&](size_t i) { return std::abs((long long)epet.epet_aepevValues[i].epev_iValue - (long long)iNumber); };
    std::stable_sort(ai.begin(), ai.end(), [&](size_t a, size_t b) { return away(a) < away(b); });
    ai.resize(ENUM_VALUES_SUGGESTED);
  }
  std::string str = epet.epet_ctValues <= ENUM_VALUES_LISTED ? "; its values are "
                                                             : "; the nearest of its " + std::to_string(epet.epet_ctValues) + " values are ";
  for (size_t n = 0; n < ai.size(); n++) {
    const CEntityPropertyEnumValue &epev = epet.epet_aepevValues[ai[n]];
    if (n > 0) str += ", ";
    str += epev.epev_strName[0] != 0 ? "\"" + std::string(epev.epev_strName) + "\" (" + std::to_string(epev.epev_iValue) + ")"
                                     : std::to_string(epev.epev_iValue);
  }
  return str;
}

// Picks the accepted spelling by the property's kind and leaves lr_iTok behind the value;
// ReadProperty then checks that the line ends there. Cases that use an Expect method do not
// advance on their own, as that method already has, while the others step over the token
// themselves.
void LevelReader::ReadValue(PropertyValue &pv, const CEntityProperty &ep) {
  const char *strName = ep.ep_strName;
  const PropertyKindRow *pkr = FindPropertyKind(ep.ep_eptType);
  const char *strKind = pkr != nullptr ? pkr->pkr_strLevelName : "unknown";
  const Token *ptok = Peek();
  // A type without a row is treated as NONE and so ends in the refusal at the bottom.
  switch (pkr != nullptr ? pkr->pkr_lfForm : LevelForm::NONE) {
    case LevelForm::ENUM: {
      const CEntityPropertyEnumType *pepet = ep.ep_pepetEnumType;
      if (ptok != nullptr && ptok->t_kind == Token::STRING) {
        INDEX iValue = 0;
        if (ptok->t_str.empty()) Fail("property \"%s\": an enum value without a name is given by its number", strName);
        // Without an enumeration table a name cannot be looked up and is refused, while a number,
        // in the branch below, is taken as it stands.
        if (pepet == nullptr || !pepet->ValueForName(ptok->t_str.c_str(), iValue)) {
          Fail("property \"%s\" has no enum value named \"%s\" (names match exactly, blanks included)%s", strName, ptok->t_str.c_str(),
               pepet != nullptr ? EnumChoices(*pepet, &ptok->t_str, 0).c_str() : "");
        }
        pv.pv_ul = (ULONG)iValue;
        lr_iTok++;
      } else if (ptok != nullptr && ptok->t_kind == Token::NUMBER) {
        INDEX iValue = (INDEX)ExpectInteger("the enum value", INT32_MIN, INT32_MAX);
        if (pepet != nullptr && pepet->NameForValue(iValue) == nullptr) {
          Fail("property \"%s\" has no enum value %d%s", strName, (int)iValue, EnumChoices(*pepet, nullptr, iValue).c_str());
        }
        pv.pv_ul = (ULONG)iValue;
      } else {
        Fail("property \"%s\" (%s) needs a value name in quotes or a number, not %s", strName, strKind, DescribeNext().c_str());
      }
      break;
    }
    case LevelForm::BOOL: {
      // The number forms are compared as text, so just "0" and "1" count; "01", "1.0" and "0x1"
      // are refused.
      if (ptok != nullptr && ptok->t_kind == Token::WORD && (ptok->t_str == "true" || ptok->t_str == "false")) {
        pv.pv_ul = ptok->t_str == "true" ? TRUE : FALSE;
      } else if (ptok != nullptr && ptok->t_kind == Token::NUMBER && (ptok->t_str == "0" || ptok->t_str == "1")) {
        pv.pv_ul = ptok->t_str == "1" ? TRUE : FALSE;
      } else {
        Fail("property \"%s\" (%s) needs true, false, 0 or 1, not %s", strName, strKind, DescribeNext().c_str());
      }
      lr_iTok++;
      break;
    }
    case LevelForm::NUMBER: {
      FLOAT f = 0;
      if (ptok == nullptr || ptok->t_kind != Token::NUMBER || !ParseFloat(ptok->t_str, f)) {
        Fail("property \"%s\" (%s) needs a finite number, not %s", strName, strKind, DescribeNext().c_str());
      }
      pv.pv_f = f;
      lr_iTok++;
      break;
    }
    case LevelForm::COLOR: {
      int64_t v = 0;
      // Ten characters are the prefix and exactly eight digits. Shorter numbers are refused
      // because it would be unclear which channels they leave out: "0xFF0000" could be meant as a
      // colour without its alpha.
      if (ptok == nullptr || ptok->t_kind != Token::NUMBER || ptok->t_str.size() != 10 || !IsHexPrefixed(ptok->t_str, 0) ||
          !ParseInteger(ptok->t_str, v)) {
        Fail("property \"%s\" (%s) needs 0xRRGGBBAA (eight hex digits), not %s", strName, strKind, DescribeNext().c_str());
      }
      pv.pv_ul = (ULONG)v;
      lr_iTok++;
      break;
    }
    case LevelForm::TEXT: {
      if (ptok == nullptr || ptok->t_kind != Token::STRING) {
        Fail("property \"%s\" (%s) needs a text in quotes, not %s", strName, strKind, DescribeNext().c_str());
      }
      pv.pv_str = ptok->t_str;
      lr_iTok++;
      break;
    }
    case LevelForm::FILENAME: {
      if (ptok == nullptr || ptok->t_kind != Token::STRING) {
        Fail("property \"%s\" (%s) needs a file name in quotes, not %s", strName, strKind, DescribeNext().c_str());
      }
      // An empty name means no file; any other must be a name below the data root.
      pv.pv_str = NormalizedFileName(ptok->t_str);
      // An empty name skips the check, as it stands for no file. Otherwise the file system's error
      // is repeated with the property and the line, so a bad name shows up while reading and not
      // when the file is first wanted.
      if (!pv.pv_str.IsEmpty()) {
        try {
          CFileSystem::CheckName_t(CTFileName(pv.pv_str));
        } catch (const CEngineError &err) {
          Fail("property \"%s\": %s", strName, err.what());
        }
      }
      lr_iTok++;
      break;
    }
    case LevelForm::TARGET: {
      // Only the name is stored; whether such an entity exists can be told once the whole text is
      // read. "none" gives a null pointer without a lookup.
      if (ptok != nullptr && ptok->t_kind == Token::TARGET) {
        pv.pv_bTarget = TRUE;
        pv.pv_strTarget = ptok->t_str;
      } else if (ptok != nullptr && ptok->t_kind == Token::WORD && ptok->t_str == "none") {
        pv.pv_bTarget = FALSE;
      } else {
        Fail("property \"%s\" (%s) needs @\"Name\" of an entity or none, not %s", strName, strKind, DescribeNext().c_str());
      }
      lr_iTok++;
      break;
    }
    case LevelForm::WHOLE: {
      if (ptok == nullptr || ptok->t_kind != Token::NUMBER) {
        Fail("property \"%s\" (%s) needs a whole number, not %s", strName, strKind, DescribeNext().c_str());
      }
      // Hexadecimal may give the bit pattern of a negative number.
      bool bHex = IsHexPrefixed(ptok->t_str, 0);
      // "0xFFFFFFFF" is accepted and gives -1, while the same number in decimal, 4294967295, is
      // out of range. The cast through uint32_t keeps the 32-bit pattern for negative decimals as
      // well.
      pv.pv_ul = (ULONG)(uint32_t)ExpectInteger("the value", INT32_MIN, bHex ? 0xFFFFFFFFll : INT32_MAX);
      break;
    }
    case LevelForm::FLAGS: {
      if (ptok == nullptr || ptok->t_kind != Token::NUMBER) {
        Fail("property \"%s\" (%s) needs a number, not %s", strName, strKind, DescribeNext().c_str());
      }
      // Flags have no sign: the full 32 bits are allowed in decimal or hexadecimal, and a negative
      // number is refused.
      pv.pv_ul = (ULONG)ExpectInteger("the flags", 0, 0xFFFFFFFFll);
      break;
    }
    case LevelForm::BOX: {
      if (!PeekPunct('(')) Fail("property \"%s\" (%s) needs (x, y, z)-(x, y, z), not %s", strName, strKind, DescribeNext().c_str());
      FLOAT3D v0 = ExpectVector("the first corner");
      ExpectPunct('-', "between the corners of the box");
      FLOAT3D v1 = ExpectVector("the second corner");
      pv.pv_box = FLOATaabbox3D(v0, v1);
      break;
    }
    case LevelForm::VECTOR: {
      if (!PeekPunct('(')) {
        Fail("property \"%s\" (%s) needs (x, y, z), not %s", strName, strKind, DescribeNext().c_str());
      }
      pv.pv_v = ExpectVector("the value");
      break;
    }
    case LevelForm::NONE:
      Fail("property \"%s\" is of type %u (%s), which a level cannot set", strName, (unsigned)ep.ep_eptType, strKind);
  }
}

// Walks the lines with three nested states: outside, in an entity (pedOpen set) and in a solid
// (bSolidOpen). A solid can be open only inside an entity, so the innermost state is tested first.
// Names are resolved after the last line, which lets targets and parents refer forwards as well as
// backwards. It changes nothing in the world.
LevelDescription LevelReader::Read_t(std::string_view strText) {
  LevelDescription ld;
  std::unordered_map<std::string, size_t> mapNames;  // entity name -> first entity of that name
  bool bHeader = false, bTitle = false;
  // Points into ld_aed, which is allowed to grow only while this is null: a nested 'entity' line
  // is refused, so the vector cannot move its elements while the pointer is in use.
  EntityDescription *pedOpen = nullptr;
  SolidDescription sdOpen;
  bool bSolidOpen = false;

  size_t iPos = 0;
  while (iPos < strText.size()) {
    size_t iEnd = strText.find('\n', iPos);
    if (iEnd == std::string_view::npos) iEnd = strText.size();
    std::string_view strLine = strText.substr(iPos, iEnd - iPos);
    // Lines may end in CR LF; without this the carriage return would be an unexpected character to
    // Tokenize.
    if (!strLine.empty() && strLine.back() == '\r') strLine.remove_suffix(1);
    iPos = iEnd + 1;
    // Counted before anything can be skipped, so blank and comment lines keep the reported numbers
    // equal to those of the text.
    lr_iLine++;

    Tokenize(strLine);
    if (AtEnd()) continue;
    // The header has to be the first line that holds a token; blank lines and comments may come
    // before it.
    if (!bHeader) {
      ReadHeader();
      bHeader = true;
      continue;
    }
    const Token &tok = lr_atok[0];
    if (bSolidOpen) {
      if (PeekWord("end")) {
        lr_iTok++;
        ExpectEnd("'end'");
        EndSolid(*pedOpen, sdOpen, ld);
        bSolidOpen = false;
      } else if (PeekWord("face")) {
        ReadFace(sdOpen);
      } else {
        Fail("expected 'face' or the 'end' of the solid of line %d, found %s", (int)sdOpen.sd_iLine, DescribeNext().c_str());
      }
    } else if (pedOpen != nullptr) {
      if (PeekWord("end")) {
        lr_iTok++;
        ExpectEnd("'end'");
        // Run at the 'end', when the placement is final, and before the pointer to the entity is
        // dropped.
        LeaveOutBeyondRange(*pedOpen, ld);
        pedOpen = nullptr;
      } else if (PeekWord("box")) {
        ReadBox(*pedOpen, ld);
      } else if (PeekWord("solid")) {
        BeginSolid(sdOpen);
        bSolidOpen = true;
      } else if (PeekWord("face")) {
        Fail("'face' outside a solid; begin one with 'solid'");
      } else if (PeekWord("sector")) {
        ReadSector(*pedOpen, ld);
      } else if (PeekWord("collision")) {
        ReadCollision(*pedOpen);
      } else if (PeekWord("at")) {
        ReadPlacement(*pedOpen);
      } else if (PeekWord("label")) {
        // The open entity is the last one in the list, so its index is the size less one.
        ReadLabel(*pedOpen, mapNames, ld.ld_aed.size() - 1);
      } else if (PeekWord("parent")) {
        ReadParent(*pedOpen);
      } else if (tok.t_kind == Token::STRING) {
        ReadProperty(*pedOpen, mapNames, ld.ld_aed.size() - 1);
      } else if (PeekWord("entity")) {
        Fail("the entity of line %d is not closed with 'end'", (int)pedOpen->ed_iLine);
      } else {
        Fail("expected a property (\"Name\" = value), 'at', 'label', 'parent', 'box', 'solid', 'sector', 'collision' or 'end', found %s",
             DescribeNext().c_str());
      }
    } else if (PeekWord("entity")) {
      ReadEntityLine(ld);
      pedOpen = &ld.ld_aed.back();
    } else if (PeekWord("world")) {
      lr_iTok++;
      if (bTitle) Fail("the world's title is given twice");
      ld.ld_strTitle = ExpectString("the world's title");
      ExpectEnd("the title");
      bTitle = true;
    } else if (PeekWord("seed")) {
      lr_iTok++;
      if (ld.ld_oulSeed) Fail("the seed is given twice");
      ld.ld_oulSeed = (ULONG)ExpectInteger("the seed", 0, 0xFFFFFFFFll);
      ExpectEnd("the seed");
    } else if (PeekWord("end")) {
      Fail("'end' outside an entity");
    } else if (tok.t_kind == Token::STRING || PeekWord("at") || PeekWord("label") || PeekWord("parent") || PeekWord("box") || PeekWord("solid") ||
               PeekWord("sector") || PeekWord("collision") || PeekWord("face")) {
      Fail("a property, placement or geometry outside an entity; begin one with 'entity'");
    } else {
      Fail("expected 'entity', 'world' or 'seed', found %s", DescribeNext().c_str());
    }
  }
  if (!bHeader) FailAt(1, "the level is empty; expected the header 'vorlund-level " + std::to_string(LEVEL_VERSION) + "'");
  // The open solid is reported before its entity, which is then open too: the inner missing 'end'
  // is the one to mend first.
  if (bSolidOpen) FailAt(sdOpen.sd_iLine, "the solid is not closed with 'end'");
  if (pedOpen != nullptr) FailAt(pedOpen->ed_iLine, "the entity is not closed with 'end'");

  for (EntityDescription &ed : ld.ld_aed) {
    for (PropertyValue &pv : ed.ed_apv) {
      if (pv.pv_pep->ep_eptType != CEntityProperty::EPT_ENTITYPTR || !pv.pv_bTarget) continue;
      auto it = mapNames.find(pv.pv_strTarget);
      if (it == mapNames.end()) {
        FailAt(pv.pv_iLine, "property \"" + std::string(pv.pv_pep->ep_strName) + "\": no entity of the level is named \"" +
                                pv.pv_strTarget + "\"");
      }
      pv.pv_iTarget = it->second;
    }
  }
  for (size_t i = 0; i < ld.ld_aed.size(); i++) {
    EntityDescription &ed = ld.ld_aed[i];
    if (ed.ed_iParentLine == 0) continue;
    auto it = mapNames.find(ed.ed_strParent);
    if (it == mapNames.end()) FailAt(ed.ed_iParentLine, "parent: no entity of the level is named \"" + ed.ed_strParent + "\"");
    ed.ed_iParent = it->second;
  }
  // A chain of parents that comes back to where it began would carry itself.
  for (size_t i = 0; i < ld.ld_aed.size(); i++) {
    size_t j = i;
    // Follows the parents from each entity in turn. The step limit ends a walk that runs into a
    // loop its start is not part of: with parents 0 to 1, 1 to 2 and 2 to 1, the walk from 0 stops
    // after four steps without a match, and the walk from 1 returns to 1 after two and fails. An
    // entity that is its own parent fails on the first step.
    for (size_t n = 0; n <= ld.ld_aed.size() && ld.ld_aed[j].ed_iParentLine != 0; n++) {
      j = ld.ld_aed[j].ed_iParent;
      if (j == i) FailAt(ld.ld_aed[i].ed_iParentLine, "parent: \"" + ld.ld_aed[i].ed_strParent + "\" is carried by this entity itself");
    }
  }
  return ld;
}

// Reaches the member by its byte offset, with no check that T is what lives there. Apply gets T
// from the property's own kind, and other callers would have to match it just as closely.
template <class T> T &At(CEntity &en, const CEntityProperty &ep) {
  return *reinterpret_cast<T *>(reinterpret_cast<UBYTE *>(&en) + ep.ep_slOffset);
}

// Writes one value into the entity. apen must hold the level's entities in the order of the
// description, as pv_iTarget indexes it; for other kinds it is not used.
void Apply(CEntity &en, const PropertyValue &pv, const std::vector<CEntityPointer> &apen) {
  const CEntityProperty &ep = *pv.pv_pep;
  // Kinds no level gives were refused while reading.
  VisitKind(ep.ep_eptType, [&]<class K>(K) {
    // The choice is made at compile time because each branch assigns a different type, and most of
    // them would not compile for the other kinds.
    if constexpr (K::Form != LevelForm::NONE) {
      using T = typename K::Type;
      T &v = At<T>(en, ep);
      if constexpr (K::Form == LevelForm::TARGET) v = pv.pv_bTarget ? apen[pv.pv_iTarget].ep_pen : nullptr;
      else if constexpr (K::Form == LevelForm::NUMBER) v = pv.pv_f;
      else if constexpr (K::Form == LevelForm::TEXT || K::Form == LevelForm::FILENAME) v = T(pv.pv_str);
      else if constexpr (K::Form == LevelForm::BOX) v = pv.pv_box;
      else if constexpr (K::Form == LevelForm::VECTOR) v = pv.pv_v;
      else v = (T)pv.pv_ul;  // the whole-number forms: enums, BOOL, colours, numbers, flags
    }
  });
}

// The file names entities keep their level lines by, each once for as long as the engine runs: entities
// move from world to world at a level change, so no world owns them.
const char *KeptFileName(const char *strFile) {
  // A set keeps its elements in place when others are added, so the returned pointer stays good
  // for the rest of the run. A name seen before gives back the pointer handed out the first time.
  static std::set<std::string> setNames;
  return setNames.insert(strFile).first->c_str();
}

// The level's geometry moves into the brushes.
void Populate(CWorld &wo, LevelDescription &ld, const CTFileName &fnmLevel, const CLevelOptions &lo) {
  // File name, title and seed are remembered because they are replaced before the entities start;
  // the catch block puts them back if one of them fails.
  const CTFileName fnmOld = wo.GetFileName();
  const CTString strOldName = wo.GetName();
  const ULONG ulOldSeed = wo.GetSeed();
  const char *strShown = lo.lo_strShownAs.empty() ? fnmLevel.c_str() : lo.lo_strShownAs.c_str();
  wo.SetFileName(fnmLevel);
  wo.SetName(ld.ld_strTitle);
  // The caller's seed goes before the level's. With neither, the world keeps the one it has.
  if (lo.lo_oulSeed) wo.SetSeed(*lo.lo_oulSeed);
  else if (ld.ld_oulSeed) wo.SetSeed(*ld.ld_oulSeed);

  // Counted, so that an entity destroyed while another one starts stays valid to look at.
  for (const std::string &str : ld.ld_astrWarnings) WarningMessage("%s", str.c_str());
  std::vector<CEntityPointer> apen;
  apen.reserve(ld.ld_aed.size());
  // The index is made once everything stands where the level puts it, around all of it.
  CPhysicsWorld &pw = PhysicsOf(&wo);
  // Paired with ReleaseIndex below, after the last placement, brush and parent is set and before
  // the entities start.
  pw.HoldIndex();
  const char *strKept = KeptFileName(strShown);
  // All entities are created before any property is set, so that a target's pointer exists
  // wherever in the level the target stands. The loop also fixes that apen[i] belongs to
  // ld_aed[i].
  for (const EntityDescription &ed : ld.ld_aed) {
    CEntity *pen = wo.CreateEntity(ed.ed_pl, ed.ed_pdec);
    // The entity keeps a bare pointer and can outlive both the options and the world, hence the
    // kept copy and not strShown.
    pen->en_strLevelFile = strKept;
    pen->en_iLevelLine = ed.ed_iLine;
    apen.emplace_back(pen);
  }
  auto isTarget = [](const PropertyValue &pv) { return pv.pv_pep->ep_eptType == CEntityProperty::EPT_ENTITYPTR && pv.pv_bTarget; };
  for (size_t i = 0; i < ld.ld_aed.size(); i++) {
    EntityDescription &ed = ld.ld_aed[i];
    for (const PropertyValue &pv : ed.ed_apv) {
      // Targets wait for the second loop; every other value goes in now.
      if (!isTarget(pv)) Apply(*apen[i], pv, apen);
    }
    if (!ed.ed_aboxCollision.empty()) apen[i]->SetCollisionBoxes(ed.ed_aboxCollision);
    if (!ed.ed_abso.empty() || !ed.ed_absc.empty()) {
      CBrush *pbr = new CBrush;
      // Moving empties the description's lists, so from here on only ed_iGeometryLine tells that
      // the level gave this entity geometry.
      pbr->br_abso = std::move(ed.ed_abso);
      pbr->br_absc = std::move(ed.ed_absc);
      apen[i]->SetBrush(pbr);
    }
  }
  // Targets once every entity holds its own values: whether a class takes a target may depend on what
  // the target is (a spawner's template), wherever in the level the target stands.
  for (size_t i = 0; i < ld.ld_aed.size(); i++) {
    for (const PropertyValue &pv : ld.ld_aed[i].ed_apv) {
      if (!isTarget(pv)) continue;
      // A target the class refuses (a marker of the wrong kind, or not of the class its row names) is left
      // out with a warning; the level goes on.
      std::string strWhy;
      // Both the property's row and the entity's class have a say, and either can refuse. The
      // pointer is then not written at all, so it keeps what the entity was created with.
      if (!pv.pv_pep->TakesTarget(*apen[i], *apen[pv.pv_iTarget], strWhy) ||
          !apen[i]->IsTargetValid(pv.pv_pep->ep_slOffset, apen[pv.pv_iTarget].ep_pen)) {
        WarningMessage("%s: property \"%s\" of %s cannot take %s \"%s\"; left empty", FileLine(strShown, pv.pv_iLine).c_str(),
                       pv.pv_pep->ep_strName, apen[i]->GetClassName(),
                       apen[pv.pv_iTarget]->GetClassName(), pv.pv_strTarget.c_str());
        continue;
      }
      Apply(*apen[i], pv, apen);
    }
  }
  // Parents as the level places them: each child keeps where it stands and from then on rides with its parent.
  for (size_t i = 0; i < ld.ld_aed.size(); i++) {
    if (ld.ld_aed[i].ed_iParentLine != 0) apen[i]->SetParent(apen[ld.ld_aed[i].ed_iParent]);
  }
  pw.ReleaseIndex();
  // One step around all of them: what an entity sends while starting arrives once every entity runs.
  size_t iStarting = 0;
  // iStarting is declared outside the try so that the handler can tell which entity was starting
  // when the error came.
  try {
    CWorld::Step step(&wo);
    for (; iStarting < apen.size(); iStarting++) {
      // An entity that started earlier may have destroyed this one; the counted pointer still
      // allows the question, but it must not be started.
      if (!apen[iStarting]->IsDeleted()) apen[iStarting]->Initialize();
    }
  } catch (const CEngineError &err) {
    // An entity that cannot start takes the whole level with it, rather than leave it half there.
    for (size_t i = apen.size(); i-- > 0;) {
      // Taken down in the reverse order of creation, skipping those already gone. This covers the
      // level's own entities, including the ones that had not started yet.
      if (!apen[i]->IsDeleted()) apen[i]->Destroy();
    }
    wo.SetFileName(fnmOld);
    wo.SetName(strOldName);
    wo.SetSeed(ulOldSeed);
    // If every entity had started and the error came as the step ended, the counter is one past
    // the end, and the last entity is named instead.
    const size_t iEntity = iStarting < apen.size() ? iStarting : apen.size() - 1;
    ThrowF_t("%s: while starting %s: %s", FileLine(strShown, ld.ld_aed[iEntity].ed_iLine).c_str(),
             apen[iEntity]->GetClassName(), err.what());
  }
  // Geometry that nothing will use.
  for (size_t i = 0; i < apen.size(); i++) {
    CEntity *pen = apen[i];
    const EntityDescription &ed = ld.ld_aed[i];
    if (pen->IsDeleted()) continue;
    // Asked after the entities have started, so that the warning judges the render type an entity
    // has once it runs and not the one it was created with.
    const ULONG rt = pen->GetRenderType();
    if (ed.ed_iGeometryLine != 0 && rt != RT_BRUSH && rt != RT_FIELDBRUSH) {
      WarningMessage("%s: %s is not a brush (render type %u); its geometry is not used",
                     FileLine(strShown, ed.ed_iGeometryLine).c_str(), pen->GetClassName(), (unsigned)rt);
    }
    // Any geometry line, even of a solid that was left out, makes the collision boxes count as
    // unused and brings the warning.
    if (ed.ed_iCollisionLine != 0 && (rt == RT_BRUSH || rt == RT_FIELDBRUSH || ed.ed_iGeometryLine != 0)) {
      WarningMessage("%s: %s has brush geometry; its collision boxes are not used",
                     FileLine(strShown, ed.ed_iCollisionLine).c_str(), pen->GetClassName());
    }
  }
}

}  // namespace

void ParseLevel_t(CWorld &wo, std::string_view strText, const char *strFileName, const CLevelOptions &lo) {
  wo.MakeCurrent();  // classes loaded on the way set themselves up for this world
  // Messages use the shown name when there is one, while the world below gets the real file name,
  // so the two may differ.
  LevelReader lr(lo.lo_strShownAs.empty() ? strFileName : lo.lo_strShownAs.c_str());
  // If the reader throws, Populate is not reached and no entity has been created; the world has
  // merely become the current one.
  LevelDescription ld = lr.Read_t(SkipByteOrderMark(strText));
  Populate(wo, ld, NormalizedFileName(strFileName != nullptr ? strFileName : ""), lo);
}

void ParseLevel_t(CWorld &wo, const char *strText, const char *strFileName, const CLevelOptions &lo) {
  // A null text is read as an empty one, which then fails with the reader's message about the
  // missing header.
  ParseLevel_t(wo, std::string_view(strText != nullptr ? strText : ""), strFileName, lo);
}

void LoadLevel_t(CWorld &wo, const CTFileName &fnmLevel, const CLevelOptions &lo) {
  CTFileName fnm = NormalizedFileName(fnmLevel.str_String);
  std::string strText;
  {
    // The block ends the stream's life before parsing begins, so the file is not held by it while
    // classes load and entities start. The text is read whole because the parser works on a view
    // of it.
    CTFileStream strm;
    strm.Open_t(fnm);
    strText.resize(strm.GetStreamSize());
    // An empty file skips the read and goes on to the parser, which reports it as an empty level.
    if (!strText.empty()) strm.Read_t(strText.data(), strText.size());
  }
  ParseLevel_t(wo, std::string_view(strText), fnm.c_str(), lo);
}
