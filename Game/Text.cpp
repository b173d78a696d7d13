#include "Text.h"
#include "Host.h"
#include <Engine/Base/Errors.h>
#include <Engine/Base/Recorder.h>
#include <Engine/Entities/Flags.h>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <utility>
#include <unordered_map>

std::string JsonText(const JsonValue &j) {
  // Texts reach the writer as valid UTF-8 already; the handler only guards what came in another way.
  const std::string str = j.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
  std::string strOut;
  strOut.reserve(str.size());
  // Outside its strings JSON is plain ASCII, so these bytes lie in strings, where an escape means the same.
  for (size_t i = 0; i < str.size(); i++) {
    const unsigned char ch = (unsigned char)str[i];
    const bool bC1 = ch == 0xC2 && i + 1 < str.size() && (unsigned char)str[i + 1] <= 0x9F;
    if (ch != 0x7F && !bC1) {
      strOut += (char)ch;
      continue;
    }
    char buf[8];
    snprintf(buf, sizeof(buf), "\\u%04x", bC1 ? (unsigned)(unsigned char)str[++i] : (unsigned)ch);
    strOut += buf;
  }
  return strOut;
}

std::string Json(std::string_view str) { return JsonText(ValidUtf8(str)); }
std::string Json(const char *str) { return Json(std::string_view(str != nullptr ? str : "")); }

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

namespace {

// The engine's sound play flags by their constants' names.
struct SoundFlagName {
  ULONG sfn_ulFlag;
  const char *sfn_strName;
};
constexpr SoundFlagName _asfnSoundFlags[] = {
    {SOF_LOOP, "LOOP"},         {SOF_3D, "3D"},         {SOF_VOLUMETRIC, "VOLUMETRIC"}, {SOF_SURROUND, "SURROUND"},
    {SOF_LOCAL, "LOCAL"},       {SOF_SMOOTHCHANGE, "SMOOTHCHANGE"}, {SOF_MUSIC, "MUSIC"}, {SOF_NONGAME, "NONGAME"},
    {SOF_NOFILTER, "NOFILTER"}, {SOF_PAUSED, "PAUSED"}, {SOF_PLAYING, "PLAYING"},
};

// The flags' names, then the bits no name covers as one hexadecimal word.
std::vector<std::string> SoundFlagNames(ULONG ulFlags) {
  std::vector<std::string> astr;
  for (const SoundFlagName &sfn : _asfnSoundFlags) {
    if ((ulFlags & sfn.sfn_ulFlag) == 0) continue;
    astr.push_back(sfn.sfn_strName);
    ulFlags &= ~sfn.sfn_ulFlag;
  }
  if (ulFlags != 0) {
    char buf[16];
    snprintf(buf, sizeof(buf), "0x%X", (unsigned)ulFlags);
    astr.push_back(buf);
  }
  return astr;
}

}  // namespace

std::string SoundFlagsText(ULONG ulFlags) {
  std::string str;
  for (const std::string &strName : SoundFlagNames(ulFlags)) str += (str.empty() ? "" : "|") + strName;
  return str.empty() ? "none" : str;
}
JsonValue SoundFlagsJson(ULONG ulFlags) {
  JsonValue j = JsonValue::array();
  for (const std::string &strName : SoundFlagNames(ulFlags)) j.push_back(strName);
  return j;
}

std::string EventClassName(const std::type_info *pti) {
  if (pti == nullptr || *pti == typeid(CEntityEvent)) return "";
  // A run delivers millions of events of a few dozen classes: each name is made once.
  static std::unordered_map<const std::type_info *, std::string> mapNames;
  auto it = mapNames.find(pti);
  if (it != mapNames.end()) return it->second;
  int iStatus = 0;
  std::unique_ptr<char, void (*)(void *)> pchName(abi::__cxa_demangle(pti->name(), nullptr, nullptr, &iStatus), &free);
  std::string str = iStatus == 0 && pchName ? pchName.get() : pti->name();
  // The class's own name, not the namespace it is declared in.
  const size_t iColons = str.rfind("::");
  if (iColons != std::string::npos) str = str.substr(iColons + 2);
  return mapNames.emplace(pti, str).first->second;
}

std::string EntityRef::Text(const char *strNone) const {
  if (er_slID < 0) return strNone;
  std::string str = std::to_string(er_slID);
  if (!er_strClass.empty()) str += " " + er_strClass;
  if (!er_strName.empty()) str += " \"" + TerminalText(er_strName) + "\"";
  return str;
}
JsonValue EntityRef::Json() const {
  if (er_slID < 0) return nullptr;
  JsonValue j = {{"id", er_slID}, {"class", er_strClass.empty() ? JsonValue(nullptr) : JsonValue(er_strClass)}};
  if (!er_strName.empty()) j["name"] = ValidUtf8(er_strName);
  return j;
}

bool CHostLine::hl_bJson = false;
namespace {
std::string _strConsoleLeft;  // --json: console text not yet ended by a line end

struct HeldOutput {
  bool ho_bHolding = false;
  std::vector<std::pair<FILE *, std::string>> ho_aText;  // in the order printed
  std::string ho_strConsoleLeft;                        // as it was when the hold began
} _ho;
}  // namespace

void HostPrint(FILE *pf, std::string_view str) {
  if (!_ho.ho_bHolding) {
    fwrite(str.data(), 1, str.size(), pf);
    return;
  }
  if (_ho.ho_aText.empty() || _ho.ho_aText.back().first != pf) _ho.ho_aText.emplace_back(pf, std::string());
  _ho.ho_aText.back().second += str;
}

void HoldOutput() {
  if (_ho.ho_bHolding) return;
  _ho.ho_bHolding = true;
  _ho.ho_strConsoleLeft = _strConsoleLeft;
}

void ReleaseOutput() {
  _ho.ho_bHolding = false;
  for (const auto &[pf, str] : _ho.ho_aText) fwrite(str.data(), 1, str.size(), pf);
  _ho.ho_aText.clear();
}

void DropOutput() {
  if (!_ho.ho_bHolding) return;
  _ho.ho_bHolding = false;
  _ho.ho_aText.clear();
  _strConsoleLeft = std::move(_ho.ho_strConsoleLeft);
}

CHostLine &CHostLine::Tick(INDEX iTick) {
  hl_j["tick"] = iTick;
  return Text("tick " + std::to_string(iTick) + ": ");
}

CHostLine &CHostLine::At(const FLOAT3D &v, std::string_view strText) {
  // + 0.0 shows a negative zero as 0.00.
  const double x = (double)v(1) + 0.0, y = (double)v(2) + 0.0, z = (double)v(3) + 0.0;
  char str[96];
  snprintf(str, sizeof(str), "(%.2f, %.2f, %.2f)", x, y, z);
  return Field("at", {x, y, z}, std::string(strText) + str);
}

CHostLine &CHostLine::Quoted(const char *strKey, std::string_view str) {
  return Field(strKey, ValidUtf8(str), "\"" + TerminalText(str) + "\"");
}

void CHostLine::Print() const {
  if (!hl_bJson) {
    HostPrint(stdout, hl_str + "\n");
    return;
  }
  EndConsole();
  HostPrint(stdout, JsonText(hl_j) + "\n");
}

void CHostLine::Console(std::string_view str) {
  if (!hl_bJson) {
    HostPrint(stdout, TerminalText(str));
    return;
  }
  _strConsoleLeft += str;
  for (size_t i; (i = _strConsoleLeft.find('\n')) != std::string::npos;) {
    const JsonValue j = {{"line", "console"}, {"text", ValidUtf8(std::string_view(_strConsoleLeft).substr(0, i))}};
    HostPrint(stdout, JsonText(j) + "\n");
    _strConsoleLeft.erase(0, i + 1);
  }
}

void CHostLine::EndConsole() {
  if (!hl_bJson || _strConsoleLeft.empty()) return;
  const JsonValue j = {{"line", "console"}, {"text", ValidUtf8(_strConsoleLeft)}};
  _strConsoleLeft.clear();
  HostPrint(stdout, JsonText(j) + "\n");
}

void CDumpWriter::Put(const std::string &str) {
  // A value after its key is that key's item; any other starts an item of its own.
  if (!dw_bAfterKey && !dw_actItems.empty() && dw_actItems.back()++ > 0) dw_str += ", ";
  dw_bAfterKey = false;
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

void CDumpWriter::Null() { Put("none"); }
void CDumpWriter::Truth(BOOL b) { Put(b ? "true" : "false"); }
void CDumpWriter::Whole(SQUAD ll) { Put(std::to_string(ll)); }
void CDumpWriter::HexWord(ULONG ul) { Put(Hex(ul)); }
void CDumpWriter::NumberText(const char *strNumber, BOOL) { Put(strNumber); }
void CDumpWriter::Text(const char *str) { Put(LevelText(str)); }
// Levels give a value by its name; one without a name goes by number.
void CDumpWriter::Named(SQUAD ll, const char *strName) {
  Put(strName != nullptr && strName[0] != 0 ? LevelText(strName) : std::to_string(ll));
}
void CDumpWriter::Entity(ULONG ulID, const char *strClass) { Put(std::to_string(ulID) + " (" + strClass + ")"); }
void CDumpWriter::BeginList() { Open("("); }
void CDumpWriter::EndList() { Close(")"); }
void CDumpWriter::BeginRecord() { Open("{"); }
void CDumpWriter::EndRecord() { Close("}"); }
void CDumpWriter::Key(const char *strKey) {
  Put(std::string(strKey) + " ");
  dw_bAfterKey = true;
}

JsonValue &CJsonWriter::Add(JsonValue j) {
  if (jw_apjOpen.empty()) return jw_j = std::move(j);
  JsonValue &jOpen = *jw_apjOpen.back();
  if (jOpen.is_object()) return jOpen[jw_strKey] = std::move(j);
  jOpen.push_back(std::move(j));
  return jOpen.back();
}
void CJsonWriter::Text(const char *str) { Add(ValidUtf8(str != nullptr ? str : "")); }
void CJsonWriter::Named(SQUAD ll, const char *strName) {
  const bool bName = strName != nullptr && strName[0] != 0;
  Add({{"value", ll}, {"name", bName ? JsonValue(ValidUtf8(strName)) : JsonValue(nullptr)}});
}
void CJsonWriter::Entity(ULONG ulID, const char *strClass) { Add({{"id", ulID}, {"class", ValidUtf8(strClass)}}); }
// The number as the engine writes it, the shortest text that reads back as the same value.
void CJsonWriter::NumberText(const char *strNumber, BOOL bFinite) {
  if (!bFinite) {
    Add(nullptr);
    return;
  }
  // A whole number stays whole, as the text dumps and levels write it.
  const char *pchEnd = strNumber + strlen(strNumber);
  SQUAD ll = 0;
  const std::from_chars_result fcrWhole = std::from_chars(strNumber, pchEnd, ll);
  if (fcrWhole.ec == std::errc() && fcrWhole.ptr == pchEnd) {
    Add(ll);
    return;
  }
  double d = 0;
  std::from_chars(strNumber, pchEnd, d);
  Add(d);
}

CHostLine WarningLine(const CRecordedWarning &rw) {
  std::string strText = rw.strText.str_String;
  if (!strText.empty() && strText.back() == '\n') strText.pop_back();
  CHostLine hl("warning");
  hl.Tick(rw.iTick);
  // The level line first after the tick, the form editors jump to.
  if (rw.iLine > 0) {
    hl.Field("source", JsonValue{{"file", ValidUtf8(rw.strFile.str_String)}, {"line", rw.iLine}},
             TerminalText(FileLine(rw.strFile.c_str(), rw.iLine).str_String) + ": ");
  } else {
    hl.Data("source", nullptr);
  }
  return std::move(hl.Field("text", ValidUtf8(strText), "warning: " + TerminalText(strText)));
}
