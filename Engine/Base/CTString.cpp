/*
 * Implements the string's formatting, inline-code stripping, matching, trimming and scanning on
 * top of one std::string. All printf-style entries go through FormatV, and Undecorated relies on
 * InlineCodeLength to tell codes from ordinary carets. Character tests cast to unsigned char
 * first, because the ctype functions are undefined for negative values other than EOF. Case
 * folding goes byte by byte through tolower.
 */
#include <Engine/Base/CTString.h>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// A negative skip counts as 0, and a skip at or past the end gives an empty string instead of
// reading beyond the terminator.
CTString::CTString(INDEX ctSkip, const char *str) {
  if (str == nullptr) return;
  size_t len = strlen(str);
  size_t skip = ctSkip < 0 ? 0 : (size_t)ctSkip;
  str_String = skip < len ? std::string(str + skip) : std::string();
}

static bool IsHex(char ch) { return isxdigit((unsigned char)ch) != 0; }

// Hex digits are taken only as far as they go, so a short code is still a code: "^c12 hp" gives 4,
// and the text resumes at the space. A caret at the very end gives 0.
size_t InlineCodeLength(const std::string &s, size_t i) {
  if (i + 1 >= s.size()) return 0;
  switch (s[i + 1]) {
    case 'c': {
      size_t n = 2;
      while (n < 8 && i + n < s.size() && IsHex(s[i + n])) n++;
      return n;
    }
    case 'a': {
      size_t n = 2;
      while (n < 4 && i + n < s.size() && IsHex(s[i + n])) n++;
      return n;
    }
    case 'f':
      return (i + 2 < s.size() && isdigit((unsigned char)s[i + 2])) ? 3 : 2;
    case 'r': case 'b': case 'i': case 'o': case 'C': case 'A': case 'F': case 'B': case 'I':
      return 2;
    default:
      return 0;
  }
}

// A caret that starts no known code stays in the text: "^rA^^B^z" becomes "A^B^z".
CTString CTString::Undecorated() const {
  std::string out;
  const std::string &s = str_String;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '^') {
      // Tested before the codes, and both carets are consumed together; otherwise the second caret
      // of "^^r" would be taken for the start of "^r".
      if (i + 1 < s.size() && s[i + 1] == '^') { out += '^'; i += 2; continue; }
      size_t n = InlineCodeLength(s, i);
      if (n > 0) { i += n; continue; }
    }
    out += s[i++];
  }
  return CTString(std::move(out));
}

INDEX CTString::LengthNaked() const { return Undecorated().Length(); }

CTString CTString::FormatV(const char *strFormat, va_list args) {
  // A short text is made on the stack, so that formatting it allocates nothing beyond the string.
  char achShort[256];
  // The first vsnprintf uses up the list it is given, so it works on a copy and leaves args intact
  // for the second pass.
  va_list copy;
  va_copy(copy, args);
  int n = vsnprintf(achShort, sizeof(achShort), strFormat, copy);
  va_end(copy);
  if (n <= 0) return CTString();
  // n leaves out the terminator, so 255 characters still fit here and 256 need the heap buffer of
  // n + 1.
  if ((size_t)n < sizeof(achShort)) return CTString(std::string(achShort, (size_t)n));
  std::vector<char> buf((size_t)n + 1);
  vsnprintf(buf.data(), buf.size(), strFormat, args);
  return CTString(std::string(buf.data(), (size_t)n));
}

INDEX CTString::PrintF(const char *strFormat, ...) {
  va_list args;
  va_start(args, strFormat);
  str_String = FormatV(strFormat, args).str_String;
  va_end(args);
  return Length();
}

CTString CTString::Format(const char *strFormat, ...) {
  va_list args;
  va_start(args, strFormat);
  CTString str(FormatV(strFormat, args));
  va_end(args);
  return str;
}

static bool MatchFrom(const char *s, const char *p) {
  // Iterative wildcard match with backtracking to the last '*'.
  const char *star = nullptr, *retry = nullptr;
  while (*s) {
    // Remembers the star and first lets it match nothing. On a later mismatch it swallows one more
    // character and the pattern restarts behind it: "*ab" on "aab" fails at the second 'a', then
    // matches from there.
    if (*p == '*') { star = p++; retry = s; continue; }
    if (*p && (*p == '?' || tolower((unsigned char)*p) == tolower((unsigned char)*s))) { p++; s++; continue; }
    if (star) { p = star + 1; s = ++retry; continue; }
    return false;
  }
  while (*p == '*') p++;
  return *p == 0;
}

BOOL CTString::Matches(const char *strPattern) const { return MatchFrom(c_str(), strPattern ? strPattern : ""); }

// Folds case just as EqualNoCase does, so texts equal there hash alike; operator== still tells
// case apart.
ULONG CTString::GetHash() const {
  // FNV-1a over the lower-cased bytes.
  ULONG h = 2166136261u;
  for (unsigned char ch : str_String) {
    h ^= (ULONG)tolower(ch);
    h *= 16777619u;
  }
  return h;
}

// compare clips the range to the text's length, so a longer prefix is simply unequal; an empty one
// always matches.
BOOL CTString::HasPrefix(const CTString &strPrefix) const {
  return str_String.compare(0, strPrefix.str_String.size(), strPrefix.str_String) == 0;
}
BOOL CTString::RemovePrefix(const CTString &strPrefix) {
  if (!HasPrefix(strPrefix)) return FALSE;
  str_String.erase(0, strPrefix.str_String.size());
  return TRUE;
}
BOOL CTString::RemoveSuffix(const CTString &strSuffix) {
  const std::string &x = strSuffix.str_String;
  if (x.size() > str_String.size() || str_String.compare(str_String.size() - x.size(), x.size(), x) != 0) return FALSE;
  str_String.erase(str_String.size() - x.size());
  return TRUE;
}
INDEX CTString::FindSubstr(const CTString &strSub) const {
  size_t i = str_String.find(strSub.str_String);
  return i == std::string::npos ? -1 : (INDEX)i;
}
void CTString::TrimSpacesLeft() {
  size_t i = 0;
  while (i < str_String.size() && isspace((unsigned char)str_String[i])) i++;
  str_String.erase(0, i);
}
void CTString::TrimSpacesRight() {
  while (!str_String.empty() && isspace((unsigned char)str_String.back())) str_String.pop_back();
}
void CTString::TrimLeft(INDEX ctChars) {
  if (ctChars < 0) ctChars = 0;
  str_String = (size_t)ctChars < str_String.size() ? str_String.substr((size_t)ctChars) : std::string();
}
// Here ctChars is the length kept, whereas TrimLeft takes the number dropped: with 2, "abcdef"
// becomes "ab" here and "cdef" there.
void CTString::TrimRight(INDEX ctChars) {
  if (ctChars < 0) ctChars = 0;
  if ((size_t)ctChars < str_String.size()) str_String.resize((size_t)ctChars);
}
void CTString::ToUpper() { for (char &ch : str_String) ch = (char)toupper((unsigned char)ch); }
void CTString::ToLower() { for (char &ch : str_String) ch = (char)tolower((unsigned char)ch); }
// Without a separator the text stays whole and strTail is emptied. "a=b=c" split at '=' leaves "a"
// and "b=c"; the tail is copied out before the resize cuts it off.
BOOL CTString::Split(char chSeparator, CTString &strTail) {
  size_t i = str_String.find(chSeparator);
  if (i == std::string::npos) { strTail.Clear(); return FALSE; }
  strTail = CTString(str_String.substr(i + 1));
  str_String.resize(i);
  return TRUE;
}
void CTString::ReplaceChar(char chOld, char chNew) { for (char &ch : str_String) if (ch == chOld) ch = chNew; }

// Base 0 lets the prefix choose the radix: "0x10" reads as 16 and "010" as 8. Trailing blanks are
// accepted, but any other rest, as in "12ab", fails and leaves iValue untouched.
BOOL CTString::ScanInt(INDEX &iValue) const {
  const char *s = c_str();
  char *end = nullptr;
  long l = strtol(s, &end, 0);
  if (end == s) return FALSE;
  while (*end && isspace((unsigned char)*end)) end++;
  if (*end) return FALSE;
  iValue = (INDEX)l;
  return TRUE;
}
BOOL CTString::ScanFloat(FLOAT &fValue) const {
  const char *s = c_str();
  char *end = nullptr;
  float f = strtof(s, &end);
  if (end == s) return FALSE;
  while (*end && isspace((unsigned char)*end)) end++;
  if (*end) return FALSE;
  fValue = f;
  return TRUE;
}

BOOL EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return FALSE;
  for (size_t i = 0; i < a.size(); i++) {
    if (tolower((unsigned char)a[i]) != tolower((unsigned char)b[i])) return FALSE;
  }
  return TRUE;
}

// Fractions are dropped, not rounded: 59.9 gives "00:59", and 3725 gives "1:02:05".
CTString TimeToString(FLOAT fSeconds) {
  const long lSeconds = fSeconds > 0 ? (long)fSeconds : 0;
  CTString str;
  if (lSeconds >= 3600) str.PrintF("%ld:%02ld:%02ld", lSeconds / 3600, (lSeconds / 60) % 60, lSeconds % 60);
  else str.PrintF("%02ld:%02ld", lSeconds / 60, lSeconds % 60);
  return str;
}
