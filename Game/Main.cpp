// vorlund: the host that stands in for the game executable.
#include "Host.h"
#include "RunOptions.h"
#include "Session.h"
#include "Text.h"
#include <Engine/Engine.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

// One command: its usage lines, its help (after the usage) and what runs it.
struct HostCommand {
  // The strings are literals of the table below, so nothing here owns or frees memory.
  const char *hc_strName = nullptr;
  const char *hc_strUsage = nullptr;
  // A function rather than a text, because RunHelp puts its help together when called, from
  // MAX_SCREEN_SIDE and SessionHelp().
  std::string (*hc_pfnHelp)() = nullptr;
  // Gets the words after the command's name; what it returns becomes the exit code of the process.
  int (*hc_pfnRun)(const std::vector<std::string> &) = nullptr;
};

// Shared by the help of run and check, so a change here shows in both.
const char *const _strLevelHelp =
    "  LEVEL         a level below the data roots, \"Levels\\Demo.lvl\" or Levels/Demo.lvl, or the path of a\n"
    "                level file of one's own, absolute or from ./ or ../ (./MyLevels/Arena.lvl): that file\n"
    "                is read where the path says, while the classes, models and other levels it names\n"
    "                are found below the data roots only. A level whose own classes or models lie in a\n"
    "                folder laid out as the game's data is played with that folder as a root before the\n"
    "                game's: --data MYDIR --data GAMEDATA\n";

// Shared by the help of run, check and dump. It ends with a newline, as the pieces are joined with
// nothing between them.
const char *const _strDataHelp =
    "  --data DIR    the data root (default: the Data folder installed with the host); given again, a further\n"
    "                root searched after the ones before it (the first is the one written to)\n";

// The first piece is made a std::string because two literals cannot be added with +; the pieces
// after it then append to it. CheckHelp and DumpHelp do the same.
std::string RunHelp() {
  return std::string(
             "run       plays a level for N ticks of 0.05 s (default 100) and prints what happens: console\n"
             "          output, warnings, each entity created (+ ID class) and destroyed (- ID class) with its\n"
             "          tick, and a closing summary.\n") +
         _strLevelHelp +
         "  --ticks N     ticks to run; a game that finishes ends the run after that tick (\"tick T: game\n"
         "                finished\")\n"
         "  --seed S      seed of the entities' random streams, instead of the level's own; with --load\n"
         "                it seeds the entities created from then on\n"
         "  --save FILE   saves the world to FILE (a host path) after the last tick; the file is replaced\n"
         "                only by a save that was written whole\n"
         "  --load FILE   starts from a world saved with --save instead of a level; a LEVEL given as\n"
         "                well must be the level the save was made from\n"
         "  --events      prints every delivered event: tick, sender, receiver, event class (else they\n"
         "                are only counted)\n" +
         _strDataHelp +
         "  --player NAME a local player of that name joins slot 0 before the first tick, at the entity\n"
         "                named \"Player Start\" (else at the origin); the summary gives its position and health\n"
         "  --input FILE  an input script, named as a LEVEL is, one line per step: TICK COMMANDS runs shell\n"
         "                commands before that tick, TICK look H P B turns the player (degrees), TICK join\n"
         "                \"NAME\" and TICK leave bring a player into slot 0 and out of it, TICK character\n"
         "                \"NAME\" [team \"TEAM\"] [model \"MODEL\"] [flags N] changes its character; # starts\n"
         "                a comment. The script is checked before the first tick: a name the game does not\n"
         "                know, or a control without a player, stops the run\n"
         "  --screen WxH  the size of the port the slot-0 player's screen is drawn on after every tick\n"
         "                (default 640x480), each side 1 to " + std::to_string(MAX_SCREEN_SIDE) + "; its texts are printed\n"
         "                when they change\n"
         "  --frames DIR  also draws the slot-0 player's screen with OpenGL off screen and writes it to DIR\n"
         "                (a host path, made when missing) as tick-NNNNNN.png, NNNNNN the tick; a folder that\n"
         "                cannot be written, or no GL context, stops the run before its first tick\n"
         "  --every N     with --frames, a frame at every tick that is a multiple of N (default 1)\n"
         "  --demo        the run plays back a demo, as the module sees it\n"
         "  --json        each line as one JSON object, after a first {\"schema\": ...} (docs/engine.md)\n"
         "  --calendar real|SECONDS  the second since 1970 the game's calendar starts at (default\n"
         "                946684800, 2000-01-01 UTC), or the computer's clock\n"
         "  --strict      a warning (the level's, a class's, a shell command that failed) makes the run\n"
         "                exit with 1 once it has finished\n"
         "  A level starts with the session of a new single-player game; a save keeps its own. The session\n"
         "  options change it (N is a number; the default in parentheses):\n" +
         SessionHelp();
}

// The options that are worded differently from run's are written out here; the level and data-root
// parts are the shared ones.
std::string CheckHelp() {
  return std::string(
             "check     loads a level as run does and plays its start, its first second with no player, then\n"
             "          reports what it holds, entities by class, and every warning of its loading and its start\n"
             "          (tick T: FILE:LINE: warning: ... where a class warns of an entity of the level), or its error.\n") +
         _strLevelHelp + _strDataHelp +
         "  --strict      a warning makes the check exit with 1\n"
         "  --json        each line as one JSON object, after a first {\"schema\": ...} (docs/engine.md)\n";
}

std::string DumpHelp() {
  return std::string(
             "dump      prints what a world saved with --save holds: the world, its session, then each entity\n"
             "          with its placement, state stack, timer and every property (hidden ones by their\n"
             "          member's name) with its value\n"
             "  --json        as one JSON document\n") +
         _strDataHelp;
}

// Needs none of the shared parts, so one literal is enough and converts on return.
std::string ClassesHelp() {
  return "classes   lists every class record and enumeration the module exports, with their tables; with\n"
         "          NAME one class: the line that names it in a level (its class file, entity\n"
         "          \"Classes\\KeyItem.ecl\"), its inherited properties with their kinds, editor names and\n"
         "          defaults, and the values of their enumerations\n"
         "  NAME          the class's C++ name or its editor name, case and blanks not counting (CKeyItem,\n"
         "                \"Key Item\", keyitem); a name of no class suggests the nearest ones\n"
         "  --json        as one JSON document\n";
}

// The one list of commands: main looks names up in it, and Usage and the full help print it in
// this order. A new command needs a row with all four fields, as main calls and prints them
// without testing for null.
const HostCommand _ahcCommands[] = {
    {.hc_strName = "run",
     .hc_strUsage = "vorlund run LEVEL [--ticks N] [--seed S] [--save FILE] [--load FILE] [--events] [--data DIR]\n"
                    "                         [--player NAME] [--input FILE] [--screen WxH] [--demo] [--calendar real|SECONDS]\n"
                    "                         [--frames DIR [--every N]] [--strict] [--json] [SESSION OPTIONS]\n"
                    "       vorlund run --load FILE [--ticks N] [--seed S] [--save FILE] [--events] [--data DIR]\n"
                    "                         [--player NAME] [--input FILE] [--screen WxH] [--demo] [--calendar real|SECONDS]\n"
                    "                         [--frames DIR [--every N]] [--strict] [--json] [SESSION OPTIONS]\n",
     .hc_pfnHelp = RunHelp,
     .hc_pfnRun = RunCommand},
    {.hc_strName = "check", .hc_strUsage = "vorlund check LEVEL [--data DIR] [--strict] [--json]\n", .hc_pfnHelp = CheckHelp,
     .hc_pfnRun = CheckCommand},
    {.hc_strName = "dump", .hc_strUsage = "vorlund dump FILE [--json] [--data DIR]\n", .hc_pfnHelp = DumpHelp,
     .hc_pfnRun = DumpCommand},
    {.hc_strName = "classes", .hc_strUsage = "vorlund classes [NAME] [--json]\n", .hc_pfnHelp = ClassesHelp,
     .hc_pfnRun = ClassesCommand},
};

// Printed once at the end of a help text, after one command's help or after that of them all.
const char *const _strHelpEnd =
    "Each option takes its value as --option value or --option=value; numbers are decimal.\n"
    "Exit code: 0 done, 1 an error while running, 2 a bad command line.\n";

// Printed to stdout when asked for and to stderr after a bad command line.
std::string Usage() {
  std::string str;
  // str is empty just for the first command, which gets "usage: "; the others get seven blanks,
  // the same width, so that the commands line up.
  for (const HostCommand &hc : _ahcCommands) str += (str.empty() ? "usage: " : "       ") + std::string(hc.hc_strUsage);
  return str + "       vorlund COMMAND --help\n       vorlund --help\n       vorlund --version\n";
}

}  // namespace

std::string ExecutableDir() {
  char buf[PATH_MAX];
  // readlink adds no terminator; the string is built from the count it returns.
  ssize_t ct = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  // Without the link, for instance where /proc is not mounted, the current folder stands in, and
  // DefaultDataRoot then starts from there.
  if (ct <= 0) return ".";
  std::string str(buf, (size_t)ct);
  size_t i = str.rfind('/');
  // "/opt/vorlund/bin/vorlund" gives "/opt/vorlund/bin". An executable directly in the root has
  // its slash at index 0 and gives "/", not an empty path.
  return i == std::string::npos ? std::string(".") : (i == 0 ? std::string("/") : str.substr(0, i));
}

// Needs at least one root, since astrRoots[0] is read without a test. The roots are all checked
// before the file system is told of the first, so a refusal leaves it as it was.
bool StartEngine(const std::vector<std::string> &astrRoots) {
  for (const std::string &strRoot : astrRoots) {
    std::error_code ec;
    // The form with ec returns false for a missing or unreadable path instead of throwing;
    // WithLevelSinks calls this outside ReportingErrors, where an exception would not be turned
    // into an error line.
    if (!std::filesystem::is_directory(strRoot, ec)) {
      fprintf(stderr, "vorlund: error: the data root \"%s\" is not a folder\n", strRoot.c_str());
      return false;
    }
  }
  // The first root is the one written to; the others are searched after it.
  _pFileSystem->SetDataRoot(astrRoots[0].c_str());
  // Starts at 1, as the first root is set above; the order of the command line is the order of the
  // search.
  for (size_t i = 1; i < astrRoots.size(); i++) _pFileSystem->AddDataRoot(astrRoots[i].c_str());
  return true;
}

void PrintWarning(FILE *pf, const CRecordedWarning &rw) { fprintf(pf, "%s\n", WarningLine(rw).TextLine().c_str()); }

// A UsageError is not caught: it derives from none of the types below, so it passes through to
// main, which prints the usage and gives HOST_USAGE.
int ReportingErrors(const std::function<void()> &fnWork) {
  const char *strKind = "error";
  // Holds a copy of the message, since the exception is gone once its handler ends and the
  // printing comes after.
  std::string strError;
  try {
    fnWork();
    return HOST_OK;
  } catch (const CEngineError &err) {
    strError = err.what();
  } catch (const CFatalError &err) {
    strKind = "fatal error";
    strError = err.what();
  } catch (const std::exception &err) {
    strError = err.what();
  }
  // stdout is buffered and stderr is not, so without the flush the error could appear in a log
  // ahead of the output that led to it.
  fflush(stdout);
  // The message may quote text from a level or a script, so control characters in it are escaped
  // before the terminal gets them.
  fprintf(stderr, "vorlund: %s: %s\n", strKind, TerminalText(strError).c_str());
  return HOST_ERROR;
}

std::vector<std::string> SplitOptionValues(const std::vector<std::string> &astrArgs, const std::vector<std::string> &astrFlags) {
  std::vector<std::string> astrOut;
  for (const std::string &str : astrArgs) {
    // The first '=' splits, so "--player=A=B" gives "--player" and "A=B", and "--save=" gives
    // "--save" and an empty word.
    const size_t i = str.find('=');
    // Words that do not start with "--" pass unchanged even with a '=' in them, such as a level's
    // file name.
    if (!str.starts_with("--") || i == std::string::npos) {
      astrOut.push_back(str);
      continue;
    }
    const std::string strOption = str.substr(0, i);
    // Split on, "--json=1" would leave a stray "1" that reads as a word of its own, so a flag with
    // a value is refused here.
    if (std::find(astrFlags.begin(), astrFlags.end(), strOption) != astrFlags.end()) {
      throw UsageError{strOption + " takes no value, not '" + str.substr(i + 1) + "'"};
    }
    astrOut.push_back(strOption);
    astrOut.push_back(str.substr(i + 1));
  }
  return astrOut;
}

// Looks at the words in any position, and main asks before it runs the command, so "vorlund run X
// --help" prints help without starting the engine.
bool AsksForHelp(const std::vector<std::string> &astrArgs) {
  return std::find_if(astrArgs.begin(), astrArgs.end(), [](const std::string &str) { return str == "--help" || str == "-h"; }) !=
         astrArgs.end();
}

int WithLevelSinks(const std::vector<std::string> &astrRoots, bool bStrict, const char *strWhat, const std::function<INDEX()> &fnWork) {
  // Returns before the sinks are set, so there is nothing to take back; StartEngine has printed
  // the reason.
  if (!StartEngine(astrRoots)) return HOST_ERROR;
  // Under run --json the console and the warnings become lines of their own as well.
  _pRecorder->rec_pConsoleSink = [](const CTString &str, SQUAD) { CHostLine::Console(str.str_String); };
  // Both sinks are in place before fnWork runs, so warnings given while the level loads are
  // printed as well.
  _pRecorder->rec_pWarningSink = [](const CRecordedWarning &rw) { WarningLine(rw).Print(); };
  // Stays 0 when fnWork throws. The count is then not used, as the strict test asks for HOST_OK
  // first.
  INDEX ctOthers = 0;
  int iResult = ReportingErrors([&] { ctOthers = fnWork(); });
  // Comes after the work whether it failed or not, and before the strict message, so console text
  // still pending is dealt with first.
  CHostLine::EndConsole();
  // Two warnings in the recorder and one failed shell command give 3, and with --strict "the run
  // gave 3 warnings" when strWhat is "run".
  const INDEX ctWarnings = (INDEX)_pRecorder->rec_astrWarnings.size() + ctOthers;
  // A command that failed has reported its own error and keeps that exit code; the strict line is
  // for one that otherwise succeeded.
  if (iResult == HOST_OK && bStrict && ctWarnings > 0) {
    fprintf(stderr, "vorlund: error: --strict: the %s gave %d warning%s\n", strWhat, (int)ctWarnings, ctWarnings == 1 ? "" : "s");
    iResult = HOST_ERROR;
  }
  // The classes go while the sinks are still set, so a message given during the release would
  // still be printed. The warnings have been counted by then.
  _pClassLibrary->ReleaseClasses();
  // The recorder is global and outlives this call, so the sinks are taken out again.
  _pRecorder->rec_pConsoleSink = nullptr;
  _pRecorder->rec_pWarningSink = nullptr;
  return iResult;
}

// The buffering is set before anything is printed, as setvbuf has to come before other use of the
// stream. Then the command is looked up and run, and its result is the exit code.
int main(int argc, char **argv) {
  // Line by line, so that console output and errors on stderr keep their order in a log.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  // Past a file-size limit a write fails instead of ending the host, so a save can clean up and say why.
  signal(SIGXFSZ, SIG_IGN);
  // Leaves out argv[0], so the first word is the command.
  std::vector<std::string> astrArgs(argv + 1, argv + argc);
  if (astrArgs.empty()) {
    fputs(Usage().c_str(), stderr);
    return HOST_USAGE;
  }
  // Taken as a copy, because the erase below shifts the words and leaves the vector with the
  // command's own arguments.
  const std::string strCommand = astrArgs[0];
  astrArgs.erase(astrArgs.begin());
  // Help that was asked for goes to stdout with exit code 0; the same usage for an empty command
  // line goes to stderr with 2.
  if (strCommand == "--help" || strCommand == "-h" || strCommand == "help") {
    fputs(Usage().c_str(), stdout);
    for (const HostCommand &hc : _ahcCommands) printf("\n%s", hc.hc_pfnHelp().c_str());
    printf("\n%s", _strHelpEnd);
    return HOST_OK;
  }
  if (strCommand == "--version") {
    printf("vorlund %s\n", VL_VERSION);
    return HOST_OK;
  }
  // Stays null for a name that is not in the table; that is reported inside the try, the same way
  // as a command's own usage errors.
  const HostCommand *phc = nullptr;
  for (const HostCommand &hc : _ahcCommands) {
    if (strCommand == hc.hc_strName) phc = &hc;
  }
  try {
    if (phc == nullptr) throw UsageError{"unknown command '" + strCommand + "'"};
    // Asked before the command reads its words, so help is given even when other words on the line
    // are wrong.
    if (AsksForHelp(astrArgs)) {
      printf("usage: %s\n%s\n%s", phc->hc_strUsage, phc->hc_pfnHelp().c_str(), _strHelpEnd);
      return HOST_OK;
    }
    // Run inside the try because commands throw UsageError for bad options. Runtime errors are
    // turned into exit codes by ReportingErrors where a command uses it.
    return phc->hc_pfnRun(astrArgs);
  } catch (const UsageError &ue) {
    fprintf(stderr, "vorlund: %s\n%s", ue.ue_strMessage.c_str(), Usage().c_str());
    return HOST_USAGE;
  }
}
