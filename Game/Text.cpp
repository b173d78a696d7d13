#include "Text.h"
#include "Host.h"
#include <cstdio>

std::string Json(const char *str) {
  std::string strOut = "\"";
  const unsigned char *p = (const unsigned char *)(str != nullptr ? str : "");
  while (*p != 0) {
    unsigned char ch = *p;
    if (ch == '"') { strOut += "\\\""; p++; continue; }
    if (ch == '\\') { strOut += "\\\\"; p++; continue; }
    if (ch < 0x20 || ch == 0x7F) {
      char buf[8];
      snprintf(buf, sizeof(buf), "\\u%04x", ch);
      strOut += buf;
      p++;
      continue;
    }
    if (ch < 0x80) { strOut += (char)ch; p++; continue; }
    int ctFollow = (ch & 0xE0) == 0xC0 ? 1 : (ch & 0xF0) == 0xE0 ? 2 : (ch & 0xF8) == 0xF0 ? 3 : -1;
    bool bValid = ctFollow > 0 && ch >= 0xC2 && ch <= 0xF4;
    for (int i = 1; bValid && i <= ctFollow; i++) bValid = (p[i] & 0xC0) == 0x80;
    if (bValid && ch == 0xC2 && p[1] <= 0x9F) {
      // The C1 controls, which a terminal may act on.
      char buf[8];
      snprintf(buf, sizeof(buf), "\\u%04x", p[1]);
      strOut += buf;
      p += 2;
    } else if (bValid) {
      strOut.append((const char *)p, (size_t)ctFollow + 1);
      p += ctFollow + 1;
    } else {
      strOut += "\\ufffd";
      p++;
    }
  }
  return strOut + "\"";
}

std::string Quoted(const char *str) {
  std::string strOut = "\"";
  for (const char *p = str != nullptr ? str : ""; *p != 0; p++) {
    if (*p == '"' || *p == '\\') strOut += '\\';
    strOut += *p;
  }
  return strOut + "\"";
}

std::string LevelText(const char *str) {
  std::string strOut = "\"";
  for (const unsigned char *p = (const unsigned char *)(str != nullptr ? str : ""); *p != 0; p++) {
    if (*p < 0x20 || *p == 0x7F) {
      char buf[8];
      snprintf(buf, sizeof(buf), "\\x%02X", *p);
      strOut += buf;
      continue;
    }
    if (*p == '"') strOut += '"';
    strOut += (char)*p;
  }
  // What is not plain text besides (C1 controls, bytes that are no UTF-8) is escaped as well.
  return TerminalText(strOut + "\"");
}

std::string Hex(ULONG ul) {
  char buf[16];
  snprintf(buf, sizeof(buf), "0x%08X", (unsigned)ul);
  return buf;
}

const char *KindName(ULONG ulType) {
  const PropertyKindRow *pkr = FindPropertyKind(ulType);
  return pkr != nullptr ? pkr->pkr_strName : "UNKNOWN";
}

void CDumpWriter::Put(const std::string &str) {
  // A value after its key is that key's item; any other starts an item of its own.
  if (!dw_bAfterKey && !dw_actItems.empty() && dw_actItems.back()++ > 0) dw_str += dw_strBreak.empty() ? ", " : ",";
  dw_bAfterKey = false;
  dw_str += dw_strBreak;
  dw_strBreak.clear();
  dw_str += str;
}
void CDumpWriter::Open(const char *str) {
  Put(str);
  dw_actItems.push_back(0);
}
void CDumpWriter::Close(const char *str) {
  dw_actItems.pop_back();
  dw_str += str;
}

void CDumpWriter::Null() { Put(dw_bJson ? "null" : "none"); }
void CDumpWriter::Truth(BOOL b) { Put(b ? "true" : "false"); }
void CDumpWriter::Whole(SQUAD ll) { Put(std::to_string(ll)); }
void CDumpWriter::HexWord(ULONG ul) { Put(dw_bJson ? std::to_string(ul) : Hex(ul)); }
void CDumpWriter::NumberText(const char *strNumber, BOOL bFinite) { Put(dw_bJson && !bFinite ? "null" : strNumber); }
void CDumpWriter::Text(const char *str) { Put(dw_bJson ? Json(str) : LevelText(str)); }
// Levels give a value by its name; one without a name goes by number.
void CDumpWriter::Named(SQUAD ll, const char *strName) {
  const bool bName = strName != nullptr && strName[0] != 0;
  if (dw_bJson) Put("{\"value\": " + std::to_string(ll) + ", \"name\": " + (bName ? Json(strName) : std::string("null")) + "}");
  else Put(bName ? LevelText(strName) : std::to_string(ll));
}
void CDumpWriter::Entity(ULONG ulID, const char *strClass) {
  if (dw_bJson) Put("{\"id\": " + std::to_string(ulID) + ", \"class\": " + Json(strClass) + "}");
  else Put(std::to_string(ulID) + " (" + strClass + ")");
}
void CDumpWriter::BeginList() { Open(dw_bJson ? "[" : "("); }
void CDumpWriter::EndList() { Close(dw_bJson ? "]" : ")"); }
void CDumpWriter::BeginRecord() { Open("{"); }
void CDumpWriter::EndRecord() { Close("}"); }
void CDumpWriter::Key(const char *strKey) {
  Put(dw_bJson ? Json(strKey) + ": " : std::string(strKey) + " ");
  dw_bAfterKey = true;
}
