#pragma once
// The host's commands. Each returns the process exit code: 0 done, 1 a runtime error, 2 bad usage.
#include <Engine/Base/Types.h>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum HostExit { HOST_OK = 0, HOST_ERROR = 1, HOST_USAGE = 2 };

// Thrown for bad command lines; main prints it with the usage.
struct UsageError {
  std::string ue_strMessage;
};

class CTString;
class CWorld;
struct CRecordedWarning;
struct CLevelOptions;

// The words of a command line with "--NAME=VALUE" split into "--NAME" and "VALUE", so that every option
// takes its value either way; an option of astrFlags takes no value, and given one is a bad command line.
std::vector<std::string> SplitOptionValues(const std::vector<std::string> &astrArgs, const std::vector<std::string> &astrFlags);
// Whether the words ask for the command's help.
bool AsksForHelp(const std::vector<std::string> &astrArgs);

// Loads the level a command line names, a data-root name or a host path; errors name it as given. What
// the level names resolves below the data roots only; a level from a path outside them is known to the
// world by its file's name.
void LoadLevelGiven_t(CWorld &wo, const std::string &strLevel, CLevelOptions &lo);
// The name the world knows a level by that the command line names.
std::string LevelNameGiven(const std::string &strLevel);
// The world's entities counted by class, in the order of the class names.
std::map<std::string, INDEX> EntitiesByClass(CWorld &wo);

// The folder of the running executable, links followed.
std::string ExecutableDir();
// The data root when none is given: the Data folder installed with the host, found from its folder.
std::string DefaultDataRoot();
// Points the engine at the data roots (it finds the module beside itself); FALSE, having said why, when
// a data root is not a folder.
bool StartEngine(const std::vector<std::string> &astrRoots);
// A warning's text line (WarningLine), ended with a newline.
void PrintWarning(FILE *pf, const CRecordedWarning &rw);
// Loads a world saved by run --save from a host path.
void LoadWorld_t(CWorld &wo, const std::string &strPath);

// Runs a command's work: an engine error or a fatal error is printed as "vorlund: error: ..." and gives
// HOST_ERROR, with what was printed before it flushed first.
int ReportingErrors(const std::function<void()> &fnWork);

// A command on a level (run, check): the engine started on the data roots, console lines and warnings
// printed as they come, errors reported as ReportingErrors does, the classes released after. fnWork
// gives the warnings of its own (failed shell commands); with bStrict a warning, its or the recorder's,
// fails the command once it has finished ("--strict: the WHAT gave N warnings").
int WithLevelSinks(const std::vector<std::string> &astrRoots, bool bStrict, const char *strWhat, const std::function<INDEX()> &fnWork);

int RunCommand(const std::vector<std::string> &astrArgs);
int CheckCommand(const std::vector<std::string> &astrArgs);
int ClassesCommand(const std::vector<std::string> &astrArgs);
int DumpCommand(const std::vector<std::string> &astrArgs);

// Text from levels, scripts and saves as the terminal may be given it: control characters (but line ends
// and tabs) as \xNN escapes, the bytes of each.
std::string TerminalText(std::string_view str);
