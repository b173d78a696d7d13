/*
 * Formats printf-style messages and sends them out as exceptions, console lines or warnings.
 * Console lines and warnings are first stored in _pRecorder, then passed to a sink if one is set.
 * Both draw their order numbers from the same NextOrder, so _pRecorder must be set before either
 * is used, and _pTimer too for warnings.
 */
#include <Engine/Base/Errors.h>
#include <Engine/Base/Recorder.h>
#include <Engine/World/Timer.h>
#include <cstdarg>
#include <cstdio>
#include <vector>

// The world's (Engine/World/World.cpp).
void NoteWarningSource(CRecordedWarning &rw);

void ThrowF_t(const char *strFormat, ...) {
  va_list args;
  va_start(args, strFormat);
  CTString str = CTString::FormatV(strFormat, args);
  va_end(args);
  throw CEngineError(str);
}

CTString FileLine(const char *strFile, INDEX iLine) { return CTString::Format("%s:%d", strFile, (int)iLine); }

void FatalError(const char *strFormat, ...) {
  va_list args;
  va_start(args, strFormat);
  CTString str = CTString::FormatV(strFormat, args);
  va_end(args);
  throw CFatalError(str);
}

void CPrintF(const char *strFormat, ...) {
  va_list args;
  va_start(args, strFormat);
  CTString str = CTString::FormatV(strFormat, args);
  va_end(args);
  _pRecorder->rec_astrConsole.push_back(str);
  // Drawn whether or not a sink is set, so attaching one does not change the numbering.
  const SQUAD sqOrder = _pRecorder->NextOrder();
  if (_pRecorder->rec_pConsoleSink) _pRecorder->rec_pConsoleSink(str, sqOrder);
}

void WarningMessage(const char *strFormat, ...) {
  va_list args;
  va_start(args, strFormat);
  CTString str = CTString::FormatV(strFormat, args);
  va_end(args);
  CRecordedWarning rw{.iTick = _pTimer->tm_iTick, .strText = str, .sqOrder = _pRecorder->NextOrder()};
  // Given while an entity's handler runs, it is that entity's, and names the level line that made it.
  NoteWarningSource(rw);
  _pRecorder->rec_astrWarnings.push_back(str);
  _pRecorder->rec_awWarnings.push_back(rw);
  if (_pRecorder->rec_pWarningSink) _pRecorder->rec_pWarningSink(rw);
}

// Returns a pointer into str itself, which must therefore outlive the result. The loop stops at
// the terminator: skipping 4 turns "ETRSHi" into "Hi" and "ET" into "".
const char *Translate(const char *str, INDEX ctSkip) {
  if (str == nullptr) return "";
  for (INDEX i = 0; i < ctSkip; i++) {
    if (str[i] == 0) return str + i;
  }
  return str + ctSkip;
}

const char *TranslateConst(const char *str, INDEX ctSkip) { return Translate(str, ctSkip); }
