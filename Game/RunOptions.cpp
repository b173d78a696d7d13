// The options of vorlund run, read from its command line.
#include "RunOptions.h"
#include "Host.h"

namespace {

// "WxH", each side a whole number from 1 to MAX_SCREEN_SIDE.
void ParseScreenSize(const std::string &strOption, const std::string &strValue, PIX &pixWidth, PIX &pixHeight) {
  // Only the first 'x' separates the sides. In "640x480x2" the height is read from "480x2", which
  // WholeDecimal turns down, so the whole value is refused.
  const size_t iX = strValue.find('x');
  // A missing side reads as 0, which the range below turns down.
  const long long llW = iX == std::string::npos ? 0 : WholeDecimal(strValue.substr(0, iX)).value_or(0);
  const long long llH = iX == std::string::npos ? 0 : WholeDecimal(strValue.substr(iX + 1)).value_or(0);
  // Both bounds are checked while the sides are still long long, so a huge number cannot wrap into
  // the accepted range when it is cast to PIX.
  if (llW < 1 || llH < 1 || llW > MAX_SCREEN_SIDE || llH > MAX_SCREEN_SIDE) {
    throw UsageError{strOption + " needs WIDTHxHEIGHT, each a whole number from 1 to " + std::to_string(MAX_SCREEN_SIDE) +
                     ", not '" + strValue + "'"};
  }
  pixWidth = (PIX)llW;
  pixHeight = (PIX)llH;
}

unsigned long long ParseNumber(const std::string &strOption, const std::string &strValue, unsigned long long ullMax) {
  const std::optional<long long> oll = WholeDecimal(strValue);
  // The sign is tested before the cast, which would turn -1 into 18446744073709551615.
  if (!oll || *oll < 0 || (unsigned long long)*oll > ullMax) {
    throw UsageError{strOption + " needs a whole number from 0 to " + std::to_string(ullMax) + ", not '" + strValue + "'"};
  }
  return (unsigned long long)*oll;
}

}  // namespace

RunOptions ParseRunOptions(const std::vector<std::string> &astrGiven) {
  const std::vector<std::string> astrArgs = SplitOptionValues(astrGiven, {"--events", "--demo", "--strict"});
  RunOptions ro;
  // ro_ctEvery is 1 by default, so its value cannot tell whether --every was given. With this flag
  // "--every 1" without --frames is refused too.
  bool bEvery = false;
  for (size_t i = 0; i < astrArgs.size(); i++) {
    const std::string &str = astrArgs[i];
    // Taking the value moves i onto it, and the loop's own step then passes over it. str still
    // names the option, because it was bound before i moved.
    auto value = [&]() -> const std::string & {
      if (i + 1 >= astrArgs.size()) throw UsageError{str + " needs a value"};
      return astrArgs[++i];
    };
    // An option that names something takes no empty name.
    auto named = [&](const char *strWhat) -> const std::string & {
      const std::string &strValue = value();
      if (strValue.empty()) throw UsageError{str + " needs " + strWhat};
      return strValue;
    };
    if (str == "--ticks") ro.ro_ctTicks = (INDEX)ParseNumber(str, value(), CWorld::LastTick);
    else if (str == "--seed") ro.ro_oulSeed = (ULONG)ParseNumber(str, value(), 0xFFFFFFFF);
    else if (str == "--calendar") {
      // Each call of value() takes another argument, so the one value is kept here for both the
      // comparison and the parse.
      const std::string strValue = value();
      // The module keeps a calendar second in 32 bits.
      if (strValue == "real") ro.ro_bRealCalendar = true;
      else ro.ro_osqCalendar = (SQUAD)ParseNumber(str, strValue, 0x7FFFFFFF);
    }
    else if (str == "--save") ro.ro_strSave = named("a file");
    else if (str == "--load") ro.ro_strLoad = named("a file");
    else if (str == "--events") ro.ro_bEvents = true;
    else if (str == "--json") ro.ro_bJson = true;
    else if (str == "--demo") ro.ro_bDemo = true;
    else if (str == "--strict") ro.ro_bStrict = true;
    else if (str == "--data") ro.ro_astrData.push_back(named("a folder"));
    else if (str == "--player") ro.ro_ostrPlayer = named("a name");
    else if (str == "--input") ro.ro_strInput = named("a file");
    else if (str == "--screen") ParseScreenSize(str, value(), ro.ro_pixScreenWidth, ro.ro_pixScreenHeight);
    else if (str == "--frames") ro.ro_strFrames = named("a folder");
    else if (str == "--every") {
      const std::string &strValue = value();
      const std::optional<long long> oll = WholeDecimal(strValue);
      // ParseNumber would accept 0, which is no interval between frames, so the lower bound of 1
      // is checked here.
      if (!oll || *oll < 1 || *oll > CWorld::LastTick) {
        throw UsageError{"--every needs a whole number from 1 to " + std::to_string(CWorld::LastTick) + ", not '" + strValue + "'"};
      }
      ro.ro_ctEvery = (INDEX)*oll;
      bEvery = true;
    }
    else if (IsSessionOption(str)) ParseSessionOption(str, value(), ro.ro_asc);
    else if (str.size() > 1 && str[0] == '-') throw UsageError{"unknown option '" + str + "'"};
    else if (!ro.ro_strLevel.empty()) throw UsageError{"only one level can be given ('" + ro.ro_strLevel + "', '" + str + "')"};
    else ro.ro_strLevel = str;
  }
  // These checks wait until the loop is done because options come in any order: --every may stand
  // before its --frames, and --load before or after everything else.
  if (ro.ro_strLevel.empty() && ro.ro_strLoad.empty()) throw UsageError{"run needs a LEVEL or --load FILE"};
  if (bEvery && ro.ro_strFrames.empty()) throw UsageError{"--every needs --frames DIR: it says which ticks take a frame"};
  // The default root is used only when no --data was given, so the list returned always has a
  // first root, the one written to.
  if (ro.ro_astrData.empty()) ro.ro_astrData.push_back(DefaultDataRoot());
  return ro;
}

