// vorlund: the host that stands in for the game executable.
#include "Host.h"
#include <Engine/Engine.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

static const char *_strUsage =
    "usage: vorlund run LEVEL [--ticks N] [--seed S] [--save FILE] [--load FILE] [--events] [--data DIR]\n"
    "                         [--player NAME] [--input FILE] [--demo]\n"
    "       vorlund run --load FILE [--ticks N] [--seed S] [--save FILE] [--events] [--data DIR]\n"
    "                         [--player NAME] [--input FILE] [--demo]\n"
    "       vorlund classes [--json]\n"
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
    "  --save FILE   saves the world to FILE (a host path) after the last tick\n"
    "  --load FILE   starts from a world saved with --save instead of a level; a LEVEL given as\n"
    "                well must be the level the save was made from\n"
    "  --events      prints every delivered event: tick, sender, receiver, event code\n"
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
    "classes   lists every class record and enumeration the module exports, with their tables;\n"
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

int main(int argc, char **argv) {
  // Line by line, so that console output and errors on stderr keep their order in a log.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  std::vector<std::string> astrArgs(argv + 1, argv + argc);
  if (astrArgs.empty()) {
    fputs(_strUsage, stderr);
    return HOST_USAGE;
  }
  const std::string strCommand = astrArgs[0];
  astrArgs.erase(astrArgs.begin());
  if (strCommand == "--help" || strCommand == "-h" || strCommand == "help") {
    fputs(_strUsage, stdout);
    fputs(_strHelp, stdout);
    return HOST_OK;
  }
  try {
    if (strCommand == "run") return RunCommand(astrArgs);
    if (strCommand == "classes") return ClassesCommand(astrArgs);
    throw UsageError{"unknown command '" + strCommand + "'"};
  } catch (const UsageError &ue) {
    fprintf(stderr, "vorlund: %s\n%s", ue.ue_strMessage.c_str(), _strUsage);
    return HOST_USAGE;
  }
}
