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
  std::string is_strFile;            // the data-root name, as errors give it
  std::vector<InputLine> is_ail;     // in file order; ticks never go back
};

// Reads the text; a bad line throws CEngineError "FILE(LINE): message" and nothing of the text is used.
InputScript ParseInputScript_t(std::string_view strText, const std::string &strFile);
// Reads a script below the data root.
InputScript LoadInputScript_t(const CTFileName &fnmScript);
// Checks the script against the run before the first tick: every line lies after iStartTick, joins and
// leaves alternate with whether slot 0 holds a player (bPlayerIn at the start), and looks and character
// changes need a player.
void CheckInputScript_t(const InputScript &is, INDEX iStartTick, BOOL bPlayerIn);
