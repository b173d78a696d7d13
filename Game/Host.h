#pragma once
// The host's commands. Each returns the process exit code: 0 done, 1 a runtime error, 2 bad usage.
#include <cstdio>
#include <functional>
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

// The folder of the running executable, links followed.
std::string ExecutableDir();
// The data root when none is given: the Data folder installed with the host, found from its folder.
std::string DefaultDataRoot();
// Points the engine at the data roots (it finds the module beside itself); FALSE, having said why, when
// a data root is not a folder.
bool StartEngine(const std::vector<std::string> &astrRoots);
// A warning line, ended with a newline.
void PrintWarning(FILE *pf, const CTString &str);
// Loads a world saved by run --save from a host path.
void LoadWorld_t(CWorld &wo, const std::string &strPath);

// Runs a command's work: an engine error or a fatal error is printed as "vorlund: error: ..." and gives
// HOST_ERROR, with what was printed before it flushed first.
int ReportingErrors(const std::function<void()> &fnWork);

int RunCommand(const std::vector<std::string> &astrArgs);
int ClassesCommand(const std::vector<std::string> &astrArgs);
int DumpCommand(const std::vector<std::string> &astrArgs);

// Text from levels, scripts and saves as the terminal may be given it: control characters (but line ends
// and tabs) as \xNN escapes, the bytes of each.
std::string TerminalText(std::string_view str);
