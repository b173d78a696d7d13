#pragma once
// How the host writes names and values: JSON through one writer, quoted texts, the lines of a run with
// their fields, and a value writer for its dumps.
#include <Engine/Entities/PropertyText.h>
#include <Engine/Math/Vector.h>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

struct CRecordedWarning;

// Objects keep their fields in the order written, the order of the text lines.
using JsonValue = nlohmann::ordered_json;

// The host's one UTF-8 decoder: the length of the well-formed sequence at i (0 when there is none:
// overlong forms, surrogates, code points past U+10FFFF, cut sequences) and its code point.
size_t Utf8Sequence(std::string_view str, size_t i, unsigned &uCode);
// The text as valid UTF-8: each byte that starts no well-formed sequence becomes U+FFFD.
std::string ValidUtf8(std::string_view str);
// A value as every JSON the host writes it: compact, its texts valid UTF-8 by the decoder above, and the
// controls a terminal may act on (DEL, the C1 controls) escaped as the C0 ones are.
std::string JsonText(const JsonValue &j);
// A JSON string of a text.
std::string Json(std::string_view str);
std::string Json(const char *str);  // nullptr as ""
// A name between quotes, a quote or backslash in it after a backslash: blanks inside and at the end of
// a name stay visible.
std::string Quoted(const char *str);
// A text as a level writes it: between quotes, a quote in it written twice, a backslash an ordinary
// character; a control character as \xNN, so that no text drives the terminal.
std::string LevelText(const char *str);
std::string Hex(ULONG ul);
// A property kind by the name class tables give it.
const char *KindName(ULONG ulType);
// Sound play flags by their names, LOOP|3D, a bit without a name in hexadecimal; "none" for none.
std::string SoundFlagsText(ULONG ulFlags);
JsonValue SoundFlagsJson(ULONG ulFlags);
// An event's name: its class's, from its C++ type; "" when it has no class of its own.
std::string EventClassName(const std::type_info *pti);

// An entity as the run's lines name it: ID CLASS "NAME", the name only where it has one. An ID of -1 is
// none; the class is empty for an entity gone before its line was made.
struct EntityRef {
  SLONG er_slID = -1;
  std::string er_strClass;
  std::string er_strName;
  std::string Text(const char *strNone) const;
  JsonValue Json() const;
};

// The version of run --json's lines: a reader that knows it knows every line kind and field.
inline constexpr const char *RunSchema = "vorlund-run/1";

// What the host prints to stdout or stderr, or keeps while output is held.
void HostPrint(FILE *pf, std::string_view str);
// While a frame is written on its worker the run goes on, and what it prints is held (Frames.cpp): when
// the frame is written it is released, in order; when the frame fails it is dropped, so that the run
// ends where it stood when the frame was taken (--json's unfinished console line as it was then too).
void HoldOutput();
void ReleaseOutput();
void DropOutput();

// One line of a run: its kind, then its pieces in order. The text line is the pieces one after another;
// with --json the line is one object of its kind ("line") and the named fields. Console text comes in
// pieces that need not end a line: with --json a console line is printed once it ends, or before the
// next line of the host's.
class CHostLine {
public:
  static bool hl_bJson;  // run --json
  explicit CHostLine(const char *strLine) { hl_j["line"] = strLine; }
  CHostLine &Tick(INDEX iTick);
  // Text of the text line only.
  CHostLine &Text(std::string_view str) {
    hl_str += str;
    return *this;
  }
  // A field: its value in JSON and its text.
  CHostLine &Field(const char *strKey, JsonValue j, std::string_view strText) {
    hl_j[strKey] = std::move(j);
    return Text(strText);
  }
  // A field of the JSON object only.
  CHostLine &Data(const char *strKey, JsonValue j) {
    hl_j[strKey] = std::move(j);
    return *this;
  }
  CHostLine &Entity(const char *strKey, const EntityRef &er, const char *strNone = "nobody") {
    return Field(strKey, er.Json(), er.Text(strNone));
  }
  // A text of a level, a script or a save, between quotes.
  CHostLine &Quoted(const char *strKey, std::string_view str);
  // A position as " at (X, Y, Z)" (strText before the parenthesis), its JSON field "at".
  CHostLine &At(const FLOAT3D &v, std::string_view strText = " at ");
  void Print() const;
  // The text line, which tells two lines apart.
  const std::string &TextLine() const { return hl_str; }

  // Console output as it comes, and at the end what is left of it.
  static void Console(std::string_view str);
  static void EndConsole();

private:
  std::string hl_str;
  JsonValue hl_j = JsonValue::object();
};

// A warning as a line of the host's: "tick T: FILE:LINE: warning: TEXT" where it names the level line of
// its entity, else "tick T: warning: TEXT"; with --json its source and text.
CHostLine WarningLine(const CRecordedWarning &rw);

// Values as the text dumps print them, as a level writes them: lists "(1, 2, 3)", records
// "{key value, ...}", entities "ID (CLASS)", none for no entity.
class CDumpWriter : public CValueWriter {
public:
  std::string dw_str;

  void Null() override;
  void Truth(BOOL b) override;
  void Whole(SQUAD ll) override;
  void HexWord(ULONG ul) override;
  void Text(const char *str) override;
  void Named(SQUAD ll, const char *strName) override;
  void Entity(ULONG ulID, const char *strClass) override;
  void BeginList() override;
  void EndList() override;
  void BeginRecord() override;
  void Key(const char *strKey) override;
  void EndRecord() override;

protected:
  void NumberText(const char *strNumber, BOOL bFinite) override;

private:
  std::vector<int> dw_actItems;  // items written so far in each open list or record
  bool dw_bAfterKey = false;
  void Put(const std::string &str);
  void Open(const char *str);
  void Close(const char *str);
};

// Values as JSON, into one value for the one writer: a number that is not finite is null, a named value
// {"value": N, "name": NAME}, an entity {"id": ID, "class": CLASS}.
class CJsonWriter : public CValueWriter {
public:
  JsonValue jw_j;

  void Null() override { Add(nullptr); }
  void Truth(BOOL b) override { Add(b != FALSE); }
  void Whole(SQUAD ll) override { Add(ll); }
  void HexWord(ULONG ul) override { Add(ul); }
  void Text(const char *str) override;
  void Named(SQUAD ll, const char *strName) override;
  void Entity(ULONG ulID, const char *strClass) override;
  void BeginList() override { Open(JsonValue::array()); }
  void EndList() override { jw_apjOpen.pop_back(); }
  void BeginRecord() override { Open(JsonValue::object()); }
  void Key(const char *strKey) override { jw_strKey = strKey; }
  void EndRecord() override { jw_apjOpen.pop_back(); }

protected:
  void NumberText(const char *strNumber, BOOL bFinite) override;

private:
  // The lists and records open, innermost last: a parent gains nothing while a child is open, so the
  // pointers hold.
  std::vector<JsonValue *> jw_apjOpen;
  std::string jw_strKey;
  JsonValue &Add(JsonValue j);
  void Open(JsonValue j) { jw_apjOpen.push_back(&Add(std::move(j))); }
};
