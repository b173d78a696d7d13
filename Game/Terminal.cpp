// What the host prints of levels, scripts and saves reaches a terminal: control characters in it are
// shown as escapes, so that no text can move the cursor, clear the screen or retitle the window.
#include "Host.h"
#include "Text.h"
#include <cstdio>

size_t Utf8Sequence(std::string_view str, size_t i, unsigned &uCode) {
  const unsigned char ch = (unsigned char)str[i];
  size_t ct = 0;
  unsigned uMin = 0;
  if (ch >= 0xC2 && ch <= 0xDF) ct = 2, uCode = ch & 0x1F, uMin = 0x80;
  else if (ch >= 0xE0 && ch <= 0xEF) ct = 3, uCode = ch & 0x0F, uMin = 0x800;
  else if (ch >= 0xF0 && ch <= 0xF4) ct = 4, uCode = ch & 0x07, uMin = 0x10000;
  else return 0;
  if (i + ct > str.size()) return 0;
  for (size_t j = 1; j < ct; j++) {
    const unsigned char chNext = (unsigned char)str[i + j];
    if ((chNext & 0xC0) != 0x80) return 0;
    uCode = (uCode << 6) | (chNext & 0x3F);
  }
  if (uCode < uMin || uCode > 0x10FFFF || (uCode >= 0xD800 && uCode <= 0xDFFF)) return 0;
  return ct;
}

std::string ValidUtf8(std::string_view str) {
  std::string strOut;
  strOut.reserve(str.size());
  for (size_t i = 0; i < str.size();) {
    unsigned uCode = 0;
    const size_t ct = (unsigned char)str[i] < 0x80 ? 1 : Utf8Sequence(str, i, uCode);
    if (ct == 0) {
      strOut += "\xEF\xBF\xBD";
      i++;
    } else {
      strOut.append(str.substr(i, ct));
      i += ct;
    }
  }
  return strOut;
}

namespace {

void AppendEscaped(std::string &strOut, std::string_view strBytes) {
  for (const char ch : strBytes) {
    char buf[8];
    snprintf(buf, sizeof(buf), "\\x%02X", (unsigned)(unsigned char)ch);
    strOut += buf;
  }
}

}  // namespace

std::string TerminalText(std::string_view str) {
  std::string strOut;
  strOut.reserve(str.size());
  for (size_t i = 0; i < str.size();) {
    const unsigned char ch = (unsigned char)str[i];
    if (ch < 0x80) {
      // Line ends and tabs stay as they are; they only lay text out.
      const bool bControl = (ch < 0x20 && ch != '\n' && ch != '\t') || ch == 0x7F;
      if (bControl) AppendEscaped(strOut, str.substr(i, 1));
      else strOut += (char)ch;
      i++;
      continue;
    }
    // The C1 controls (U+0080 to U+009F) and bytes that are no UTF-8 at all: a terminal may take them
    // for controls too.
    unsigned uCode = 0;
    const size_t ct = Utf8Sequence(str, i, uCode);
    if (ct == 0) {
      AppendEscaped(strOut, str.substr(i, 1));
      i++;
    } else {
      if (uCode <= 0x9F) AppendEscaped(strOut, str.substr(i, ct));
      else strOut.append(str.substr(i, ct));
      i += ct;
    }
  }
  return strOut;
}
