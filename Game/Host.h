#pragma once
// The host's commands. Each returns the process exit code: 0 done, 1 a runtime error, 2 bad usage.
#include <string>
#include <string_view>
#include <vector>

enum HostExit { HOST_OK = 0, HOST_ERROR = 1, HOST_USAGE = 2 };

// Thrown for bad command lines; main prints it with the usage.
struct UsageError {
  std::string ue_strMessage;
};

// The folder of the running executable, where the module lies beside the engine.
std::string ExecutableDir();

int RunCommand(const std::vector<std::string> &astrArgs);
int ClassesCommand(const std::vector<std::string> &astrArgs);

// Property kind names as the dump shows them.
const char *PropertyTypeName(unsigned ulType);

// Text from levels, scripts and saves as the terminal may be given it: control characters (but line ends
// and tabs) as \xNN escapes, the bytes of each.
std::string TerminalText(std::string_view str);
