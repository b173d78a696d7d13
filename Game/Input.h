#pragma once
// Scripted input for vorlund run --input: what the host's player does, tick by tick. docs/engine.md
// ("The host") describes the format.
#include <Engine/Engine.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct InputLine {
  enum Kind { IL_SHELL, IL_LOOK, IL_JOIN, IL_LEAVE, IL_CHARACTER };
  INDEX il_iLine = 0;
  INDEX il_iTick = 0;
  Kind il_kind = IL_SHELL;
  std::string il_strText;  // the shell commands, or the name of the player who joins or changes character
  ANGLE3D il_aLook = ANGLE3D(0, 0, 0);
  // A character change: what it gives; what it leaves out stays as the player had it.
  std::optional<std::string> il_ostrTeam;
  std::optional<std::string> il_ostrModel;  // at most CharacterModelSize bytes
  std::optional<ULONG> il_oulFlags;
};

// Where the player settings record lies in a character's appearance bytes: a zero-padded model name
// first, the flag word at byte 20.
constexpr size_t CharacterModelSize = 16;
constexpr size_t CharacterFlagsOffset = 20;

struct InputScript {
  std::string is_strFile;            // as errors give it: the name the user typed
  std::vector<InputLine> is_ail;     // in file order; ticks never go back
};

// Reads the text; a bad line throws CEngineError "FILE(LINE): message" and nothing of the text is used.
InputScript ParseInputScript_t(std::string_view strText, const std::string &strFile);
// Reads the script a command line names, a data-root name or a host path; its errors name it as given.
InputScript LoadInputScript_t(const std::string &strGiven);
// The names of a player's controls start with it; the player's class declares them.
constexpr std::string_view ControlPrefix = "ctl_";

// Whether a line of the script brings a player in (whose class then has to be loaded before the check).
bool ScriptJoins(const InputScript &is);
// Checks the script against the run before the first tick: every line lies after iStartTick, joins and
// leaves alternate with whether slot 0 holds a player (bPlayerIn at the start), looks, character changes
// and controls need a player, and shell commands would run on the names the shell knows now: a name it
// does not know is an error where the shell knows others of its prefix (a misspelt control).
void CheckInputScript_t(const InputScript &is, INDEX iStartTick, BOOL bPlayerIn);

// Whether a level or script of the command line is a path of the host (absolute, or from "./" or
// "../") rather than a name below the data roots.
bool IsHostPath(const std::string &str);
// Opens a file of the host to read; a folder is named as one, not read as an empty file.
void OpenHostFile_t(CTFileStream &strm, const std::string &strPath);
// A file of the host read whole.
std::string ReadHostFile_t(const std::string &strPath);

// A name below the data roots with the engine's separators ("Levels/Demo.lvl" is "Levels\\Demo.lvl").
std::string DataRootName(const std::string &str);
