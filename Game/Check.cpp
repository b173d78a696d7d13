// vorlund check: loads a level as run does and plays its start with no player, then says what it holds
// and every warning of that start, or its error: what a designer runs after each change to a level, to
// hear what the first run would tell.
#include "Host.h"
#include "Session.h"
#include "Text.h"
#include <Engine/Engine.h>
#include <Engine/World/LevelFile.h>
#include <cstdio>

namespace {

// The version of check --json's lines.
constexpr const char *CheckSchema = "vorlund-check/1";
// The start check plays: the level's first second. The start-up of every class (its wait before it
// first reads its targets and markers, from a tick to half a second) ends within it; what the level
// goes on to do is the run's to show.
constexpr INDEX ctStartTicks = 20;

struct CheckOptions {
  std::string co_strLevel;
  std::vector<std::string> co_astrData;  // as run's --data
  bool co_bStrict = false;
  bool co_bJson = false;
};

CheckOptions ParseCheckOptions(const std::vector<std::string> &astrGiven) {
  const std::vector<std::string> astrArgs = SplitOptionValues(astrGiven, {"--strict", "--json"});
  CheckOptions co;
  for (size_t i = 0; i < astrArgs.size(); i++) {
    const std::string &str = astrArgs[i];
    if (str == "--data") {
      if (i + 1 >= astrArgs.size() || astrArgs[i + 1].empty()) throw UsageError{"--data needs a folder"};
      co.co_astrData.push_back(astrArgs[++i]);
    } else if (str == "--strict") {
      co.co_bStrict = true;
    } else if (str == "--json") {
      co.co_bJson = true;
    } else if (str.size() > 1 && str[0] == '-') {
      throw UsageError{"unknown option '" + str + "'"};
    } else if (!co.co_strLevel.empty()) {
      throw UsageError{"only one level can be given ('" + co.co_strLevel + "', '" + str + "')"};
    } else {
      co.co_strLevel = str;
    }
  }
  if (co.co_strLevel.empty()) throw UsageError{"check needs a LEVEL"};
  if (co.co_astrData.empty()) co.co_astrData.push_back(DefaultDataRoot());
  return co;
}

// The level's start as a run without a player plays it; a game that finishes ends it. A level change
// it asks for is not made: the check is of this level.
void PlayStart(CWorld &wo) {
  for (INDEX i = 0; i < ctStartTicks && !_pNetwork->IsGameFinished(); i++) wo.RunTick();
}

}  // namespace

int CheckCommand(const std::vector<std::string> &astrArgs) {
  const CheckOptions co = ParseCheckOptions(astrArgs);
  CHostLine::hl_bJson = co.co_bJson;
  if (co.co_bJson) printf("%s\n", JsonText({{"schema", CheckSchema}}).c_str());
  return WithLevelSinks(co.co_astrData, co.co_bStrict, "level", [&] {
    // The level starts in the session of a new game, as run starts it.
    StartNewSession();
    CWorld wo;
    wo.MakeCurrent();
    CLevelOptions lo;
    LoadLevelGiven_t(wo, co.co_strLevel, lo);
    // What the level holds is what it loads; its start may make and end entities of its own.
    const INDEX ctAlive = wo.EntityCount();
    const std::map<std::string, INDEX> mapByClass = EntitiesByClass(wo);
    PlayStart(wo);
    const size_t ctWarnings = _pRecorder->rec_astrWarnings.size();
    CHostLine hl("checked");
    hl.Text("checked level ").Quoted("level", wo.GetFileName().str_String).Text(" (").Quoted("title", wo.GetName().str_String)
        .Field("alive", ctAlive, "): " + std::to_string(ctAlive) + " entities alive")
        .Field("warnings", ctWarnings, ", " + std::to_string(ctWarnings) + " warnings");
    if (co.co_bJson) {
      JsonValue jByClass = JsonValue::object();
      for (const auto &[strClass, ct] : mapByClass) jByClass[strClass] = ct;
      hl.Data("alive_by_class", jByClass).Print();
    } else {
      hl.Print();
      for (const auto &[strClass, ct] : mapByClass) printf("  %s %d\n", strClass.c_str(), (int)ct);
    }
    return (INDEX)0;
  });
}
