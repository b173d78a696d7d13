#pragma once
// Errors, console output and translation.
#include <Engine/Base/CTString.h>
#include <exception>

// The exception that functions ending in _t throw: parsers, stream readers and writers, loaders.
class ENGINE_API CEngineError : public std::exception {
public:
  CTString strError;
  explicit CEngineError(const CTString &str) : strError(str) {}
  const char *what() const noexcept override { return strError.c_str(); }
};
// Throws CEngineError with a printf-formatted text.
[[noreturn]] ENGINE_API void ThrowF_t(const char *strFormat, ...) __attribute__((format(printf, 1, 2)));
// Where a text file says something, as every error and warning about a line names it: "FILE:LINE", the form
// editors jump to.
ENGINE_API CTString FileLine(const char *strFile, INDEX iLine);

// The fatal error ends the game; the engine layer throws it so that the host reports it and a test sees it.
class ENGINE_API CFatalError : public std::exception {
public:
  CTString strError;
  explicit CFatalError(const CTString &str) : strError(str) {}
  const char *what() const noexcept override { return strError.c_str(); }
};
[[noreturn]] ENGINE_API void FatalError(const char *strFormat, ...) __attribute__((format(printf, 1, 2)));

// Console output; every line is recorded.
ENGINE_API void CPrintF(const char *strFormat, ...) __attribute__((format(printf, 1, 2)));
// A set-up problem in a level: reported and recorded, the game goes on.
ENGINE_API void WarningMessage(const char *strFormat, ...) __attribute__((format(printf, 1, 2)));

// Translation of a marked literal: skips ctSkip characters of marker. No translation tables exist, so the
// text comes back as it stands.
ENGINE_API const char *Translate(const char *str, INDEX ctSkip = 0);
ENGINE_API const char *TranslateConst(const char *str, INDEX ctSkip = 0);

#define TRANS(str) Translate("ETRS" str, 4)
#define TRANSV(str) TranslateConst(str, 0)
