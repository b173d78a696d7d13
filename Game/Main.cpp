// vorlund: the host that stands in for the game executable.
#include "Host.h"
#include "Session.h"
#include <Engine/Engine.h>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

static const char *_strUsage =
    "usage: vorlund run LEVEL [--ticks N] [--seed S] [--save FILE] [--load FILE] [--events] [--data DIR]\n"
    "                         [--player NAME] [--input FILE] [--demo] [--json] [SESSION OPTIONS]\n"
    "       vorlund run --load FILE [--ticks N] [--seed S] [--save FILE] [--events] [--data DIR]\n"
    "                         [--player NAME] [--input FILE] [--demo] [--json] [SESSION OPTIONS]\n"
    "       vorlund dump FILE [--json] [--data DIR]\n"
    "       vorlund classes [NAME] [--json]\n"
    "       vorlund --help\n";

static const char *_strHelp =
    "\n"
    "run       plays a level for N ticks of 0.05 s (default 100) and prints what happens: console\n"
    "          output, warnings, each entity created (+ ID class) and destroyed (- ID class) with its\n"
    "          tick, and a closing summary.\n"
    "  LEVEL         a level below the data root, e.g. \"Levels\\Demo.lvl\" (or Levels/Demo.lvl)\n"
    "  --ticks N     ticks to run; a game that finishes ends the run after that tick (\"tick T: game\n"
    "                finished\")\n"
    "  --seed S      seed of the entities' random streams, instead of the level's own; with --load\n"
    "                it seeds the entities created from then on\n"
    "  --save FILE   saves the world to FILE (a host path) after the last tick; the file is replaced\n"
    "                only by a save that was written whole\n"
    "  --load FILE   starts from a world saved with --save instead of a level; a LEVEL given as\n"
    "                well must be the level the save was made from\n"
    "  --events      prints every delivered event: tick, sender, receiver, event class (else they\n"
    "                are only counted)\n"
    "  --data DIR    the data root (default: the one the host was built with); given again, a further\n"
    "                root searched after the ones before it (the first is the one written to)\n"
    "  --player NAME a local player of that name joins slot 0 before the first tick, at the entity\n"
    "                named \"Player Start\" (else at the origin); the summary gives its position and health\n"
    "  --input FILE  an input script below the data root, one line per step: TICK COMMANDS runs shell\n"
    "                commands before that tick, TICK look H P B turns the player (degrees), TICK join\n"
    "                \"NAME\" and TICK leave bring a player into slot 0 and out of it, TICK character\n"
    "                \"NAME\" [team \"TEAM\"] [model \"MODEL\"] [flags N] changes its character; # starts\n"
    "                a comment\n"
    "  --demo        the run plays back a demo, as the module sees it\n"
    "  --json        each line as one JSON object, after a first {\"schema\": ...} (docs/engine.md)\n"
    "  A level starts with the session of a new single-player game; a save keeps its own. The session\n"
    "  options change it (N is a number; the default in parentheses):\n"
    "%s"
    "dump      prints what a world saved with --save holds: the world, its session, then each entity\n"
    "          with its placement, state stack, timer and every property (hidden ones by their\n"
    "          member's name) with its value\n"
    "  --json        as one JSON document\n"
    "classes   lists every class record and enumeration the module exports, with their tables; with\n"
    "          NAME one class with its inherited properties, their defaults and their enumerations\n"
    "  --json        as one JSON document\n"
    "\n"
    "Exit code: 0 done, 1 an error while running, 2 a bad command line.\n";

std::string ExecutableDir() {
  char buf[PATH_MAX];
  ssize_t ct = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (ct <= 0) return ".";
  std::string str(buf, (size_t)ct);
  size_t i = str.rfind('/');
  return i == std::string::npos ? std::string(".") : (i == 0 ? std::string("/") : str.substr(0, i));
}

bool StartEngine(const std::vector<std::string> &astrRoots) {
  for (const std::string &strRoot : astrRoots) {
    std::error_code ec;
    if (!std::filesystem::is_directory(strRoot, ec)) {
      fprintf(stderr, "vorlund: error: the data root \"%s\" is not a folder\n", strRoot.c_str());
      return false;
    }
  }
  // The first root is the one written to; the others are searched after it.
  _pFileSystem->SetDataRoot(astrRoots[0].c_str());
  for (size_t i = 1; i < astrRoots.size(); i++) _pFileSystem->AddDataRoot(astrRoots[i].c_str());
  _pClassLibrary->cl_strLibraryDir = ExecutableDir();
  return true;
}

void PrintWarning(FILE *pf, const CTString &str) {
  fprintf(pf, "warning: %s", TerminalText(str.str_String).c_str());
  if (str.IsEmpty() || str[str.Length() - 1] != '\n') fputc('\n', pf);
}

int ReportingErrors(const std::function<void()> &fnWork) {
  const char *strKind = "error";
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
  fflush(stdout);
  fprintf(stderr, "vorlund: %s: %s\n", strKind, TerminalText(strError).c_str());
  return HOST_ERROR;
}

int main(int argc, char **argv) {
  // Line by line, so that console output and errors on stderr keep their order in a log.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  // Past a file-size limit a write fails instead of ending the host, so a save can clean up and say why.
  signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> astrArgs(argv + 1, argv + argc);
  if (astrArgs.empty()) {
    fputs(_strUsage, stderr);
    return HOST_USAGE;
  }
  const std::string strCommand = astrArgs[0];
  astrArgs.erase(astrArgs.begin());
  if (strCommand == "--help" || strCommand == "-h" || strCommand == "help") {
    fputs(_strUsage, stdout);
    printf(_strHelp, SessionHelp().c_str());
    return HOST_OK;
  }
  try {
    if (strCommand == "run") return RunCommand(astrArgs);
    if (strCommand == "classes") return ClassesCommand(astrArgs);
    if (strCommand == "dump") return DumpCommand(astrArgs);
    throw UsageError{"unknown command '" + strCommand + "'"};
  } catch (const UsageError &ue) {
    fprintf(stderr, "vorlund: %s\n%s", ue.ue_strMessage.c_str(), _strUsage);
    return HOST_USAGE;
  }
}
