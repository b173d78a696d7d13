#pragma once
// The engine's string: a value type with printf formatting and the helpers the module uses.
#include <Engine/Base/Types.h>
#include <cstdarg>
#include <string>
#include <string_view>

class ENGINE_API CTString {
public:
  std::string str_String;

  CTString() = default;
  CTString(const char *str) : str_String(str ? str : "") {}
  // Skips the first ctSkip characters: used for marked literals ("EFNM...", "ETRS...").
  CTString(INDEX ctSkip, const char *str);
  CTString(const std::string &str) : str_String(str) {}
  CTString(std::string &&str) : str_String(std::move(str)) {}

  const char *c_str() const { return str_String.c_str(); }
  operator const char *() const { return str_String.c_str(); }
  INDEX Length() const { return (INDEX)str_String.size(); }
  bool IsEmpty() const { return str_String.empty(); }
  void Clear() { str_String.clear(); }

  // Length as shown on screen: "^c" + 6 hex digits, "^r", "^b", "^i", "^f" + digit, "^F", "^a" + 2 hex digits
  // and "^^" (a literal caret) do not count.
  INDEX LengthNaked() const;
  // The text without the inline codes.
  CTString Undecorated() const;

  // printf into this string; returns the new length.
  INDEX PrintF(const char *strFormat, ...) __attribute__((format(printf, 2, 3)));
  static CTString Format(const char *strFormat, ...) __attribute__((format(printf, 1, 2)));
  static CTString FormatV(const char *strFormat, va_list args);

  // Wildcard match ('*' any run, '?' one character), ignoring case: the module's paths are
  // capitalised and its patterns are not.
  BOOL Matches(const char *strPattern) const;
  // Hash of the text, case-insensitive so that two spellings of one path agree.
  ULONG GetHash() const;

  BOOL HasPrefix(const CTString &strPrefix) const;
  BOOL RemovePrefix(const CTString &strPrefix);
  BOOL RemoveSuffix(const CTString &strSuffix);
  INDEX FindSubstr(const CTString &strSub) const;
  void TrimSpacesLeft();
  void TrimSpacesRight();
  void TrimLeft(INDEX ctChars);
  void TrimRight(INDEX ctChars);
  void ToUpper();
  void ToLower();
  // Splits at the first occurrence of chSeparator: this keeps the head, strTail gets the rest.
  BOOL Split(char chSeparator, CTString &strTail);
  // Replaces every occurrence of chOld with chNew.
  void ReplaceChar(char chOld, char chNew);

  // Reads an integer or float as scanf would; FALSE when the text does not hold one.
  BOOL ScanInt(INDEX &iValue) const;
  BOOL ScanFloat(FLOAT &fValue) const;

  CTString &operator+=(const CTString &str) { str_String += str.str_String; return *this; }
  CTString &operator+=(const char *str) { str_String += str; return *this; }
  CTString &operator+=(char ch) { str_String += ch; return *this; }
  friend CTString operator+(const CTString &a, const CTString &b) { return CTString(a.str_String + b.str_String); }
  friend CTString operator+(const CTString &a, const char *b) { return CTString(a.str_String + b); }
  friend CTString operator+(const char *a, const CTString &b) { return CTString(a + b.str_String); }
  bool operator==(const CTString &o) const { return str_String == o.str_String; }
  bool operator==(const char *o) const { return str_String == o; }
  bool operator!=(const CTString &o) const { return str_String != o.str_String; }
  bool operator!=(const char *o) const { return str_String != o; }
  bool operator<(const CTString &o) const { return str_String < o.str_String; }
  char operator[](INDEX i) const { return str_String[(size_t)i]; }
};

// Length of the inline code that starts at s[i] (a '^'), or 0 when none starts there ("^^" is no code).
ENGINE_API size_t InlineCodeLength(const std::string &s, size_t i);
// Case-insensitive comparison, as the engine compares names and paths.
ENGINE_API BOOL EqualNoCase(std::string_view a, std::string_view b);
// Seconds as a clock text: "MM:SS" below an hour, "H:MM:SS" from one on; negative times count as 0.
ENGINE_API CTString TimeToString(FLOAT fSeconds);
