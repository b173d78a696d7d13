// vorlund check: loads a level as run does and says what it holds, its warnings or its error, without
// playing a tick: what a designer runs after each change to a level.
#include "Host.h"
#include "Session.h"
#include <Engine/Engine.h>
#include <Engine/World/LevelFile.h>
#include <cstdio>

namespace {

struct CheckOptions {
  std::string co_strLevel;
  std::vector<std::string> co_astrData;  // as run's --data
  bool co_bStrict = false;
};

CheckOptions ParseCheckOptions(const std::vector<std::string> &astrGiven) {
  const std::vector<std::string> astrArgs = SplitOptionValues(astrGiven, {"--strict"});
  CheckOptions co;
  for (size_t i = 0; i < astrArgs.size(); i++) {
    const std::string &str = astrArgs[i];
    if (str == "--data") {
      if (i + 1 >= astrArgs.size() || astrArgs[i + 1].empty()) throw UsageError{"--data needs a folder"};
      co.co_astrData.push_back(astrArgs[++i]);
    } else if (str == "--strict") {
      co.co_bStrict = true;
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

}  // namespace

int CheckCommand(const std::vector<std::string> &astrArgs) {
  const CheckOptions co = ParseCheckOptions(astrArgs);
  return WithLevelSinks(co.co_astrData, co.co_bStrict, "level", [&] {
    // The level starts in the session of a new game, as run starts it.
    StartNewSession();
    CWorld wo;
    wo.MakeCurrent();
    CLevelOptions lo;
    LoadLevelGiven_t(wo, co.co_strLevel, lo);
    printf("checked level \"%s\" (\"%s\"): %d entities alive, %d warnings\n", TerminalText(wo.GetFileName().str_String).c_str(),
           TerminalText(wo.GetName().str_String).c_str(), (int)wo.EntityCount(), (int)_pRecorder->rec_astrWarnings.size());
    for (const auto &[strClass, ct] : EntitiesByClass(wo)) printf("  %s %d\n", strClass.c_str(), (int)ct);
    return (INDEX)0;
  });
}
