// Reading an input script: every line is checked before the run starts, so a bad script runs nothing.
#include "Input.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace {

// Ends the parse or the check by throwing, so callers use a value straight after testing it, with
// no return between. The line number is that of the script's text, counted from 1.
[[noreturn]] void Fail(const std::string &strFile, INDEX iLine, const std::string &strMessage) {
  // The message goes in as an argument, not as the format: it often quotes the script, where a
  // percent sign has to stay plain text.
  ThrowF_t("%s: %s", FileLine(strFile.c_str(), iLine).c_str(), strMessage.c_str());
}

// Carriage returns do not count as blanks here; the line loop takes one off the line's end before
// this is used.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// The views returned here and by TrimEnd and Word point into the caller's text, so that text has
// to outlive them.
std::string_view SkipBlanks(std::string_view str) {
  while (!str.empty() && IsBlank(str.front())) str.remove_prefix(1);
  return str;
}
std::string_view TrimEnd(std::string_view str) {
  while (!str.empty() && IsBlank(str.back())) str.remove_suffix(1);
  return str;
}
// The next run of non-blank characters.
std::string_view Word(std::string_view str) {
  // Gives an empty view when the text is empty or starts with a blank, so callers skip blanks
  // first and read an empty word as "nothing left".
  size_t i = 0;
  while (i < str.size() && !IsBlank(str[i])) i++;
  return str.substr(0, i);
}

// "look": three finite numbers, degrees.
ANGLE3D ParseLook(std::string_view strArgs, const std::string &strFile, INDEX iLine) {
  ANGLE3D a(0, 0, 0);
  // The vector counts its components from 1: "look 90 0 -5" sets a(1) = 90, a(2) = 0 and a(3) =
  // -5.
  for (INDEX i = 1; i <= 3; i++) {
    strArgs = SkipBlanks(strArgs);
    // Copied out because strtof needs a terminated string, and the view runs on into the rest of
    // the line.
    const std::string strNumber(Word(strArgs));
    if (strNumber.empty()) Fail(strFile, iLine, "look needs three angles (heading, pitch, banking)");
    char *pEnd = nullptr;
    // strtof sets errno on a range error but does not clear it, so a value left from an earlier
    // call would refuse a good number.
    errno = 0;
    const FLOAT f = strtof(strNumber.c_str(), &pEnd);
    // Three ways to fail: "90x" stops at the x, "1e99" overflows and sets errno, and "nan" or
    // "inf" parse whole but are not finite.
    if (*pEnd != 0 || errno != 0 || !std::isfinite(f)) Fail(strFile, iLine, "'" + strNumber + "' is not a number");
    a(i) = f;
    strArgs.remove_prefix(strNumber.size());
  }
  strArgs = SkipBlanks(strArgs);
  if (!strArgs.empty()) Fail(strFile, iLine, "look takes three angles, then nothing: '" + std::string(strArgs) + "'");
  return a;
}

// A quoted text, a quote inside written twice; strArgs is left after the closing quote.
std::string ParseQuoted(std::string_view &strArgs, const std::string &strFile, INDEX iLine, const std::string &strNeeds,
                        const std::string &strWhat) {
  // strArgs is a reference: blanks and the quoted text are taken off the caller's own view, which
  // is how the callers go on with what follows.
  strArgs = SkipBlanks(strArgs);
  if (strArgs.empty() || strArgs.front() != '"') Fail(strFile, iLine, strNeeds + " in quotes");
  std::string strText;
  size_t i = 1;
  for (;; i++) {
    // An unclosed text ends here, at the end of the line, as the parser hands over one line at a
    // time. Three quotes in a row fail too: the second and third read as one quote inside the
    // text.
    if (i >= strArgs.size()) Fail(strFile, iLine, strWhat + " has no closing quote");
    if (strArgs[i] == '"') {
      // For "a""b" the quote at index 2 has another at 3, so one quote is added and i moves on to
      // the b; the quote at 5 has no partner and closes. The result is a"b.
      if (i + 1 < strArgs.size() && strArgs[i + 1] == '"') {
        strText += '"';
        i++;
        continue;
      }
      break;
    }
    strText += strArgs[i];
  }
  // i stands on the closing quote, so i + 1 characters go. An empty text, two quotes alone, comes
  // back as "", and the callers decide whether that is allowed.
  strArgs.remove_prefix(i + 1);
  return strText;
}

// "join": one quoted name.
std::string ParseJoin(std::string_view strArgs, const std::string &strFile, INDEX iLine) {
  // ParseQuoted has moved strArgs past the name, so what is left of it is what must be blank
  // below.
  std::string strName = ParseQuoted(strArgs, strFile, iLine, "join needs the player's name", "the player's name");
  if (strName.empty()) Fail(strFile, iLine, "the player's name is empty");
  const std::string_view strRest = SkipBlanks(strArgs);
  if (!strRest.empty()) Fail(strFile, iLine, "join takes one name, then nothing: '" + std::string(strRest) + "'");
  return strName;
}

// "character": a quoted name, then team "TEAM", model "MODEL" and flags N, each at most once.
void ParseCharacter(std::string_view strArgs, const std::string &strFile, INDEX iLine, InputLine &il) {
  // Fields are filled in place. A later failure throws, so a half-filled line never reaches the
  // script.
  il.il_strText = ParseQuoted(strArgs, strFile, iLine, "character needs the player's name", "the player's name");
  if (il.il_strText.empty()) Fail(strFile, iLine, "the player's name is empty");
  // One key and its value per turn, in whatever order they come.
  for (;;) {
    strArgs = SkipBlanks(strArgs);
    if (strArgs.empty()) break;
    // The key runs up to a blank, so team"Red" without one is a single word and is refused as an
    // unknown key.
    const std::string strKey(Word(strArgs));
    strArgs.remove_prefix(strKey.size());
    // The optionals tell "not given" from "given as empty": team "" counts as given, so a second
    // team is refused after it.
    auto once = [&](bool bGiven) {
      if (bGiven) Fail(strFile, iLine, "character takes " + strKey + " once");
    };
    if (strKey == "team") {
      once(il.il_ostrTeam.has_value());
      il.il_ostrTeam = ParseQuoted(strArgs, strFile, iLine, "team needs the team's name", "the team's name");
    } else if (strKey == "model") {
      once(il.il_ostrModel.has_value());
      il.il_ostrModel = ParseQuoted(strArgs, strFile, iLine, "model needs the model's name", "the model's name");
      // A name of exactly 16 bytes fits and has no zero after it. ChangeHostCharacter copies the
      // name's whole size into that field, so a longer one would spill into the bytes behind it.
      if (il.il_ostrModel->size() > CharacterModelSize) {
        Fail(strFile, iLine, "the model's name '" + *il.il_ostrModel + "' is longer than " + std::to_string(CharacterModelSize) +
                                 " characters");
      }
    } else if (strKey == "flags") {
      once(il.il_oulFlags.has_value());
      strArgs = SkipBlanks(strArgs);
      const std::string strNumber(Word(strArgs));
      strArgs.remove_prefix(strNumber.size());
      if (strNumber.empty()) Fail(strFile, iLine, "flags needs a number");
      // Decimal, or hexadecimal with 0x, as the flag bits are written.
      const bool bHex = strNumber.size() > 1 && strNumber[0] == '0' && (strNumber[1] == 'x' || strNumber[1] == 'X');
      // Stays null when the word does not start with a digit, since strtoull is then not called;
      // the test below relies on that.
      char *pEnd = nullptr;
      errno = 0;
      // strtoull would accept a sign and wrap "-1" to a huge value, hence the test of the first
      // digit. The base is given outright, so "010" is ten rather than octal eight, and "0x1F" is
      // 31.
      const unsigned long long ull =
          (strNumber[0] >= '0' && strNumber[0] <= '9') ? strtoull(strNumber.c_str(), &pEnd, bHex ? 16 : 10) : 0;
      // The null test has to come before *pEnd. 4294967296 parses without an error but does not
      // fit the 32-bit flag word, so the range is tested too.
      if (pEnd == nullptr || *pEnd != 0 || errno != 0 || ull > 0xFFFFFFFFull) {
        Fail(strFile, iLine, "flags needs a whole number from 0 to 4294967295, not '" + strNumber + "'");
      }
      il.il_oulFlags = (ULONG)ull;
    } else {
      Fail(strFile, iLine, "character takes team \"TEAM\", model \"MODEL\" and flags N after the name, not '" + strKey + "'");
    }
  }
}

// The first name of a player's controls that shell commands use (outside their quoted texts), "" for none.
std::string ControlNamed(std::string_view str) {
  // isalnum is undefined for negative values, which a plain char above 127 can be, hence the cast.
  auto identChar = [](char ch) { return isalnum((unsigned char)ch) || ch == '_'; };
  // The loop header does not advance i: each branch has to move it, or the scan would stand still.
  for (size_t i = 0; i < str.size();) {
    if (str[i] == '"') {
      // Inside a quoted text a backslash takes the next character with it, so an escaped quote
      // does not end the text. Without a closing quote i runs past the end and the scan stops.
      for (i++; i < str.size() && str[i] != '"'; i++) {
        if (str[i] == '\\') i++;
      }
      i++;
    } else if (identChar(str[i])) {
      const size_t iStart = i;
      while (i < str.size() && identChar(str[i])) i++;
      // The whole name is taken before its prefix is tested, so "myctl_x" does not count as a
      // control.
      const std::string_view strName = str.substr(iStart, i - iStart);
      if (strName.starts_with(ControlPrefix)) return std::string(strName);
    } else {
      i++;
    }
  }
  return "";
}

// The start of a name up to its first '_' ("ctl_" of "ctl_bFire"), "" for a name without one.
std::string PrefixOf(const std::string &strName) {
  // "ctl_bFire" has its '_' at index 3 and gives the first 4 characters. A name that starts with
  // '_' gives "" like one without any, so the misspelling test passes it by.
  const size_t i = strName.find('_');
  return i == std::string::npos || i == 0 ? std::string() : strName.substr(0, i + 1);
}

// Shell commands are checked as the shell checks them before it runs them. An assignment to a name the
// shell does not know makes a variable, which is what a script means by a name of its own (vl_iProbe = 7)
// but not by a misspelt one of a kind the game has (ctl_bMoveForwrd for ctl_bMoveForward).
void CheckShellLine_t(const InputScript &is, const InputLine &il, BOOL bPlayerIn, std::map<std::string, ShellType> &mapMade) {
  // Tested ahead of the shell's own check, so a control used without a player gets the message
  // that says how to bring one in.
  const std::string strControl = ControlNamed(il.il_strText);
  if (!strControl.empty() && !bPlayerIn) {
    Fail(is.is_strFile, il.il_iLine, "'" + strControl + "' is a player's control: a script's controls need a player in slot 0 "
                                     "(--player NAME, or a join line before this one)");
  }
  // A copy from before the check, to tell the names this line adds from those of earlier lines,
  // which have passed the test below already.
  std::map<std::string, ShellType> mapBefore = mapMade;
  const std::string strError = _pShell->Check(il.il_strText.c_str(), mapMade);
  if (!strError.empty()) Fail(is.is_strFile, il.il_iLine, "Shell: " + strError);
  for (const auto &[strName, st] : mapMade) {
    if (mapBefore.count(strName) != 0) continue;
    const std::string strPrefix = PrefixOf(strName);
    if (!strPrefix.empty() && _pShell->HasSymbolWithPrefix(strPrefix.c_str())) {
      Fail(is.is_strFile, il.il_iLine, "unknown control or variable '" + strName + "'");
    }
  }
}

// Reads from a stream just opened, in one call for its whole size; an empty file gives "" without
// a read.
std::string ReadWhole_t(CTFileStream &strm) {
  std::string str(strm.GetStreamSize(), '\0');
  if (!str.empty()) strm.Read_t(str.data(), str.size());
  return str;
}

}  // namespace

// One pass, one InputLine for each line that is neither blank nor a comment. What needs the run,
// such as the player in slot 0 or the shell's names, is left to CheckInputScript_t.
InputScript ParseInputScript_t(std::string_view strText, const std::string &strFile) {
  strText = SkipByteOrderMark(strText);
  InputScript is;
  is.is_strFile = strFile;
  INDEX iLine = 0;
  INDEX iLastTick = 0, iLastTickLine = 0;
  size_t iPos = 0;
  // A last line without a newline is still read, and a newline at the very end adds no empty line
  // after it.
  while (iPos < strText.size()) {
    size_t iEnd = strText.find('\n', iPos);
    if (iEnd == std::string_view::npos) iEnd = strText.size();
    std::string_view strLine = strText.substr(iPos, iEnd - iPos);
    iPos = iEnd + 1;
    // Counted before blank lines and comments are skipped, so errors give the number an editor
    // shows.
    iLine++;
    if (!strLine.empty() && strLine.back() == '\r') strLine.remove_suffix(1);
    // The commands and names are later passed on as C strings, which would end at the NUL and lose
    // the rest unnoticed. Comment lines are held to this too.
    if (strLine.find('\0') != std::string_view::npos) Fail(strFile, iLine, "the line holds a NUL byte");
    // After the trim a line that is not empty starts with a non-blank, so strTick has at least the
    // one character that strTick[0] reads.
    strLine = TrimEnd(SkipBlanks(strLine));
    if (strLine.empty() || strLine.front() == '#') continue;

    InputLine il;
    il.il_iLine = iLine;
    const std::string strTick(Word(strLine));
    char *pEnd = nullptr;
    errno = 0;
    const unsigned long long ullTick = (strTick[0] >= '0' && strTick[0] <= '9') ? strtoull(strTick.c_str(), &pEnd, 10) : 0;
    // "0", "+5", "12a" and 2147483648 are all refused here; the upper limit is the largest signed
    // 32-bit value, so the cast below keeps the number.
    if (pEnd == nullptr || *pEnd != 0 || errno != 0 || ullTick < 1 || ullTick > 0x7FFFFFFF) {
      Fail(strFile, iLine, "a line starts with its tick, a whole number from 1, not '" + strTick + "'");
    }
    il.il_iTick = (INDEX)ullTick;
    // Equal ticks pass: several lines may act at one tick, and they stay in the order of the file.
    if (il.il_iTick < iLastTick) {
      Fail(strFile, iLine, "tick " + std::to_string(il.il_iTick) + " comes after tick " + std::to_string(iLastTick) +
                               " (line " + std::to_string(iLastTickLine) + "): ticks never go back");
    }
    iLastTick = il.il_iTick;
    iLastTickLine = iLine;

    const std::string_view strRest = SkipBlanks(strLine.substr(strTick.size()));
    if (strRest.empty()) Fail(strFile, iLine, "nothing to do at tick " + strTick);
    // Compared as a whole word, so a line such as "5 lookup" is not a look but goes to the shell.
    const std::string_view strKeyword = Word(strRest);
    const std::string_view strArgs = strRest.substr(strKeyword.size());
    if (strKeyword == "look") {
      il.il_kind = InputLine::IL_LOOK;
      il.il_aLook = ParseLook(strArgs, strFile, iLine);
    } else if (strKeyword == "join") {
      il.il_kind = InputLine::IL_JOIN;
      il.il_strText = ParseJoin(strArgs, strFile, iLine);
    } else if (strKeyword == "character") {
      il.il_kind = InputLine::IL_CHARACTER;
      ParseCharacter(strArgs, strFile, iLine, il);
    } else if (strKeyword == "leave") {
      il.il_kind = InputLine::IL_LEAVE;
      if (!SkipBlanks(strArgs).empty()) Fail(strFile, iLine, "leave takes nothing: '" + std::string(SkipBlanks(strArgs)) + "'");
    } else {
      il.il_kind = InputLine::IL_SHELL;
      // The first word belongs to the command, so the whole rest is kept: "10 ctl_bFire = 1" gives
      // tick 10 and the text "ctl_bFire = 1".
      il.il_strText = std::string(strRest);
    }
    is.is_ail.push_back(il);
  }
  return is;
}

InputScript LoadInputScript_t(const std::string &strGiven) {
  // The path is used as typed; below, just the name to open gets the engine's separators, while
  // errors keep the form given.
  if (IsHostPath(strGiven)) return ParseInputScript_t(ReadHostFile_t(strGiven), strGiven);
  CTFileStream strm;
  strm.Open_t(CTFileName(DataRootName(strGiven).c_str()));
  return ParseInputScript_t(ReadWhole_t(strm), strGiven);
}

bool ScriptJoins(const InputScript &is) {
  for (const InputLine &il : is.is_ail) {
    if (il.il_kind == InputLine::IL_JOIN) return true;
  }
  return false;
}

// Plays the script through without running it: bPlayerIn, a copy, follows slot 0 from line to
// line, and mapMade gathers the variables the lines would make, so a later line may use what an
// earlier one made.
void CheckInputScript_t(const InputScript &is, INDEX iStartTick, BOOL bPlayerIn) {
  std::map<std::string, ShellType> mapMade;
  for (const InputLine &il : is.is_ail) {
    // A run from tick 0 takes lines from tick 1 on; one that goes on from a save at tick 100 takes
    // them from 101.
    if (il.il_iTick <= iStartTick) {
      Fail(is.is_strFile, il.il_iLine, "tick " + std::to_string(il.il_iTick) + " lies before the run, which starts with tick " +
                                           std::to_string(iStartTick + 1));
    }
    switch (il.il_kind) {
      case InputLine::IL_JOIN:
        // Order within a tick counts: leave and then join at the same tick passes, join first does
        // not while the slot is held.
        if (bPlayerIn) Fail(is.is_strFile, il.il_iLine, "player slot 0 is taken: a player has to leave before another joins");
        bPlayerIn = TRUE;
        break;
      case InputLine::IL_LEAVE:
        if (!bPlayerIn) Fail(is.is_strFile, il.il_iLine, "there is no player in slot 0 to leave");
        bPlayerIn = FALSE;
        break;
      case InputLine::IL_LOOK:
        if (!bPlayerIn) Fail(is.is_strFile, il.il_iLine, "look needs a player in slot 0");
        break;
      case InputLine::IL_CHARACTER:
        if (!bPlayerIn) Fail(is.is_strFile, il.il_iLine, "character needs a player in slot 0");
        break;
      case InputLine::IL_SHELL:
        CheckShellLine_t(is, il, bPlayerIn, mapMade);
        break;
    }
  }
}

std::string DataRootName(const std::string &str) {
  std::string strOut = str;
  for (char &ch : strOut) if (ch == '/') ch = '\\';
  return strOut;
}

// A relative path without a leading dot, such as "MyLevels/Arena.lvl", is therefore a data-root
// name.
bool IsHostPath(const std::string &str) { return str.starts_with('/') || str.starts_with("./") || str.starts_with("../"); }

void OpenHostFile_t(CTFileStream &strm, const std::string &strPath) {
  std::error_code ec;
  // With ec a path that is missing gives false here instead of an exception, and goes on to the
  // open below.
  if (std::filesystem::is_directory(strPath, ec)) ThrowF_t("Cannot open \"%s\": %s", strPath.c_str(), strerror(EISDIR));
  strm.OpenHostPath_t(strPath.c_str(), CTFileStream::OM_READ);
}

std::string ReadHostFile_t(const std::string &strPath) {
  CTFileStream strm;
  OpenHostFile_t(strm, strPath);
  return ReadWhole_t(strm);
}
