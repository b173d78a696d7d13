#pragma once
// How the host writes names and values: JSON strings, quoted texts, and a value writer for its dumps.
#include <Engine/Entities/PropertyText.h>
#include <string>
#include <vector>

// A JSON string: quotes, backslashes and control characters escaped; valid UTF-8 kept, any other byte
// replaced so the document stays valid.
std::string Json(const char *str);
// A name between quotes, a quote or backslash in it after a backslash: blanks inside and at the end of
// a name stay visible.
std::string Quoted(const char *str);
// A text as a level writes it: between quotes, a quote in it written twice, a backslash an ordinary
// character; a control character as \xNN, so that no text drives the terminal.
std::string LevelText(const char *str);
std::string Hex(ULONG ul);
// A property kind by the name class tables give it.
const char *KindName(ULONG ulType);

// Values as the dumps print them: as a level writes them (lists "(1, 2, 3)", records "{key value, ...}",
// entities "ID (CLASS)", none for no entity), or as JSON.
class CDumpWriter : public CValueWriter {
public:
  explicit CDumpWriter(bool bJson) : dw_bJson(bJson) {}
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
  // The next item starts a line of its own, with that indent.
  void BreakLine(const char *strIndent) { dw_strBreak = std::string("\n") + strIndent; }

protected:
  void NumberText(const char *strNumber, BOOL bFinite) override;

private:
  bool dw_bJson;
  std::vector<int> dw_actItems;  // items written so far in each open list or record
  bool dw_bAfterKey = false;
  std::string dw_strBreak;
  void Put(const std::string &str);
  void Open(const char *str);
  void Close(const char *str);
};
