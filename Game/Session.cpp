/*
 * Describes the fields of the network library's session block in one table and uses it to parse
 * options, write the block, and show it as text, as a record and as help. Parsing only collects
 * choices, each pointing into the table or holding a mode's index; the block changes when they are
 * applied. StartNewSession has to run before ApplySessionChoices, because it writes the default of
 * each field and would overwrite the choices. The state they share is the block behind _pNetwork,
 * which the readers consult anew on each call. The strict number readers at the end also serve the
 * other command line options.
 */
#include "Session.h"
#include "Host.h"
#include <Engine/Engine.h>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The name tables are read both ways: ParseValue turns a name into its value, and NameOf turns a
// stored value back into a name. Their order here is the order shown in help and errors.
const std::vector<SessionName> _asnSwitch = {{"off", 0}, {"on", 1}};
const std::vector<SessionName> _asnDifficulty = {{"tourist", -1}, {"easy", 0}, {"normal", 1}, {"hard", 2}, {"valkor", 3}};
const std::vector<SessionName> _asnBlood = {{"none", 0}, {"green", 1}, {"red", 2}, {"fruit", 3}};
// The fields with this table are WHOLE, so digits are accepted beside the name: "unlimited" and
// "-1" both give -1, and "3" gives 3.
const std::vector<SessionName> _asnCredits = {{"unlimited", -1}};

// A DOUBLE holds whole numbers of this size exactly, so whole fields and fractions can share one
// type for their defaults, bounds and parsed values.
constexpr DOUBLE WHOLE_MAX = INT_MAX;
// SetField stores a NUMBER as a FLOAT. This bound makes ParseValue refuse 1e39, which a double can
// hold and a FLOAT cannot.
constexpr DOUBLE NUMBER_MAX = FLT_MAX;

// Offsets and meanings are the block's format; the defaults are what a new single-player game sets:
// normal difficulty, every factor 1, nothing stays, unlimited credits, red blood.
const SessionField _asfFields[] = {
    {.sf_strName = "max-players", .sf_offset = 0, .sf_form = SessionForm::WHOLE, .sf_dDefault = 1, .sf_dMin = 1,
     .sf_dMax = CNetworkLibrary::MaxPlayers, .sf_strMeaning = "the player limit; cheats are on at 1"},
    {.sf_strName = "quick-test", .sf_offset = 8, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_strMeaning = "the editor's quick test: cheats, broken-chain warnings, \"Player Quick Start\""},
    {.sf_strName = "cooperative", .sf_offset = 12, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_dDefault = 1, .sf_bOption = false},
    {.sf_strName = "single-player", .sf_offset = 16, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_dDefault = 1, .sf_bOption = false},
    {.sf_strName = "frags", .sf_offset = 20, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_strMeaning = "statistics count kills instead of score"},
    {.sf_strName = "per-player-cameras", .sf_offset = 24, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_strMeaning = "cameras start only for the player who triggers them"},
    {.sf_strName = "game-mode", .sf_offset = 32, .sf_form = SessionForm::WHOLE, .sf_dMin = -1, .sf_dMax = WHOLE_MAX,
     .sf_bOption = false},
    {.sf_strName = "difficulty", .sf_offset = 36, .sf_form = SessionForm::NAME, .sf_pasnNames = &_asnDifficulty,
     .sf_dDefault = 1, .sf_strMeaning = "how hard the game is"},
    {.sf_strName = "morvane", .sf_offset = 44, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_strMeaning = "Morvane mode"},
    {.sf_strName = "score-limit", .sf_offset = 48, .sf_form = SessionForm::WHOLE, .sf_dMax = WHOLE_MAX,
     .sf_strMeaning = "the game ends when a player's score reaches it (0: never)"},
    {.sf_strName = "frag-limit", .sf_offset = 52, .sf_form = SessionForm::WHOLE, .sf_dMax = WHOLE_MAX,
     .sf_strMeaning = "the game ends when a player's kills reach it (0: never)"},
    {.sf_strName = "time-limit", .sf_offset = 56, .sf_form = SessionForm::WHOLE, .sf_dMax = WHOLE_MAX,
     .sf_strMeaning = "minutes after which the game ends (0: never)"},
    {.sf_strName = "friendly-fire", .sf_offset = 64, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_strMeaning = "players of a cooperative game hurt each other"},
    {.sf_strName = "weapons-stay", .sf_offset = 68, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_strMeaning = "weapon items stay for the other players"},
    {.sf_strName = "ammo-stays", .sf_offset = 72, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_strMeaning = "ammunition items stay for the other players"},
    {.sf_strName = "health-armour-stays", .sf_offset = 76, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_strMeaning = "health and armour items stay for the other players"},
    {.sf_strName = "play-entire-game", .sf_offset = 80, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_dDefault = 1, .sf_strMeaning = "outside single player, the end of a level goes on to the next"},
    {.sf_strName = "allow-health", .sf_offset = 84, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_dDefault = 1, .sf_strMeaning = "health items are in the game"},
    {.sf_strName = "allow-armour", .sf_offset = 88, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_dDefault = 1, .sf_strMeaning = "armour items are in the game"},
    {.sf_strName = "infinite-ammo", .sf_offset = 92, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_strMeaning = "weapons use no ammunition"},
    {.sf_strName = "respawn-in-place", .sf_offset = 96, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_strMeaning = "a dead player is reborn where it died"},
    {.sf_strName = "enemy-speed", .sf_offset = 100, .sf_form = SessionForm::NUMBER, .sf_dDefault = 1,
     .sf_dMax = NUMBER_MAX, .sf_strMeaning = "factor on the enemies' speed"},
    {.sf_strName = "damage-to-players", .sf_offset = 108, .sf_form = SessionForm::NUMBER, .sf_dDefault = 1,
     .sf_dMax = NUMBER_MAX, .sf_strMeaning = "factor on the damage players take"},
    {.sf_strName = "ammo-quantity", .sf_offset = 112, .sf_form = SessionForm::NUMBER, .sf_dDefault = 1,
     .sf_dMax = NUMBER_MAX, .sf_strMeaning = "factor on the ammunition items give"},
    {.sf_strName = "mana-transfer", .sf_offset = 116, .sf_form = SessionForm::NUMBER, .sf_dDefault = 1,
     .sf_dMax = NUMBER_MAX, .sf_strMeaning = "factor by which score becomes mana"},
    {.sf_strName = "initial-mana", .sf_offset = 120, .sf_form = SessionForm::WHOLE, .sf_dMax = WHOLE_MAX,
     .sf_strMeaning = "a player's mana when it enters a level"},
    {.sf_strName = "extra-enemy-strength", .sf_offset = 124, .sf_form = SessionForm::NUMBER, .sf_dMax = NUMBER_MAX,
     .sf_strMeaning = "enemies are this much stronger"},
    {.sf_strName = "extra-enemy-strength-per-player", .sf_offset = 128, .sf_form = SessionForm::NUMBER,
     .sf_dMax = NUMBER_MAX, .sf_strMeaning = "enemies are this much stronger for each player after the first"},
    {.sf_strName = "credits", .sf_offset = 132, .sf_form = SessionForm::WHOLE, .sf_pasnNames = &_asnCredits,
     .sf_dDefault = -1, .sf_dMin = -1, .sf_dMax = WHOLE_MAX, .sf_strMeaning = "rebirths of a cooperative game"},
    {.sf_strName = "credits-left", .sf_offset = 136, .sf_form = SessionForm::WHOLE, .sf_pasnNames = &_asnCredits,
     .sf_dDefault = -1, .sf_dMin = -1, .sf_dMax = WHOLE_MAX, .sf_bOption = false},
    {.sf_strName = "spawn-invulnerability", .sf_offset = 140, .sf_form = SessionForm::NUMBER, .sf_dMax = NUMBER_MAX,
     .sf_strMeaning = "seconds a player takes no damage after it spawns"},
    {.sf_strName = "blood", .sf_offset = 144, .sf_form = SessionForm::NAME, .sf_pasnNames = &_asnBlood,
     .sf_dDefault = 2, .sf_strMeaning = "what bleeding and bursting bodies show"},
    {.sf_strName = "gibs", .sf_offset = 148, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_dDefault = 1, .sf_strMeaning = "bodies may burst into pieces"},
    {.sf_strName = "visited-levels", .sf_offset = 156, .sf_form = SessionForm::WORD, .sf_bOption = false},
    {.sf_strName = "extra-enemies", .sf_offset = 160, .sf_form = SessionForm::SWITCH, .sf_pasnNames = &_asnSwitch,
     .sf_dDefault = 1, .sf_strMeaning = "outside single player, the spawners of extra enemies stay"},
};

// For names written in this code, where a miss is a programming error and ends in FatalError.
// Names typed by the user go through OptionField, which answers a miss with nullptr.
const SessionField &Field(const char *strName) {
  for (const SessionField &sf : _asfFields) {
    if (strcmp(sf.sf_strName, strName) == 0) return sf;
  }
  FatalError("the host's session has no field '%s'", strName);
}

// A mode is what the block's cooperative, single-player and game-mode fields say together; choosing
// one also sets the player limit, which --max-players may change after.
struct SessionMode {
  const char *sm_strName = nullptr;
  BOOL sm_bCooperative = FALSE;
  BOOL sm_bSinglePlayer = FALSE;
  INDEX sm_iGameMode = 0;
  // A mode that gives no limit of its own gets the largest one; "single" narrows it to 1.
  INDEX sm_ctMaxPlayers = CNetworkLibrary::MaxPlayers;
};
// A chosen mode is carried as its index in this array. ModeOfSession returns the first match, so
// two modes must differ in cooperative, single-player or game-mode to be told apart; the player
// limit does not count.
const SessionMode _asmModes[] = {
    {.sm_strName = "single", .sm_bCooperative = TRUE, .sm_bSinglePlayer = TRUE, .sm_ctMaxPlayers = 1},
    {.sm_strName = "cooperative", .sm_bCooperative = TRUE},
    {.sm_strName = "deathmatch", .sm_iGameMode = 1},
};

// Written out by hand: a mode added to _asmModes must be added here as well to appear in the help
// and in errors.
const char *ModeNames() { return "single|cooperative|deathmatch"; }

// Gives "off|on" for a switch. The field must have a name table, since the pointer is followed
// untested; callers look at the form or the pointer first.
std::string NamesOf(const SessionField &sf) {
  std::string str;
  for (const SessionName &sn : *sf.sf_pasnNames) str.append(str.empty() ? "" : "|").append(sn.sn_strName);
  return str;
}

// Whole values within WHOLE_MAX print all their digits, where %g would keep six: 2147483647 stays
// as it is instead of becoming 2.14748e+09. Other values take %g, so 0.5 prints as "0.5".
std::string Number(DOUBLE d) {
  if (d == std::floor(d) && std::fabs(d) <= WHOLE_MAX) return std::to_string((long long)d);
  char buf[32];
  snprintf(buf, sizeof(buf), "%g", d);
  return buf;
}

// What an option of the field takes, for its help and its errors.
std::string Takes(const SessionField &sf) {
  switch (sf.sf_form) {
    case SessionForm::SWITCH:
    case SessionForm::NAME: return NamesOf(sf);
    case SessionForm::WHOLE: {
      // For credits this gives "a whole number from -1 to 2147483647, or unlimited".
      std::string str = "a whole number from " + Number(sf.sf_dMin) + " to " + Number(sf.sf_dMax);
      return sf.sf_pasnNames != nullptr ? str + ", or " + NamesOf(sf) : str;
    }
    case SessionForm::NUMBER: return "a number from " + Number(sf.sf_dMin);
    // A WORD field has no text form to type; the one in the table, visited-levels, is not an
    // option.
    case SessionForm::WORD: break;
  }
  return "";
}

// Being noreturn, it lets ParseValue end in a call to it without returning a value.
[[noreturn]] void Refuse(const std::string &strOption, const std::string &strTakes, const std::string &strValue) {
  throw UsageError{strOption + " takes " + strTakes + ", not '" + strValue + "'"};
}

// Names are tried first, then digits if the form allows them. A SWITCH or NAME field takes nothing
// but its names, so "--gibs 1" and "--difficulty 2" are refused while "on" and "hard" pass. An
// unreadable number and one out of range end in the same error.
DOUBLE ParseValue(const SessionField &sf, const std::string &strOption, const std::string &strValue) {
  if (sf.sf_pasnNames != nullptr) {
    for (const SessionName &sn : *sf.sf_pasnNames) {
      if (strValue == sn.sn_strName) return sn.sn_iValue;
    }
  }
  // Decimal only, as every number of the command line.
  if (sf.sf_form == SessionForm::WHOLE) {
    const std::optional<long long> oll = WholeDecimal(strValue);
    // oll is tested before it is read, as an empty optional holds no value to compare. For
    // max-players, 0 falls below the minimum of 1 and goes on to Refuse.
    if (oll && *oll >= sf.sf_dMin && *oll <= sf.sf_dMax) return (DOUBLE)*oll;
  } else if (sf.sf_form == SessionForm::NUMBER) {
    const std::optional<double> od = Decimal(strValue);
    if (od && *od >= sf.sf_dMin && *od <= sf.sf_dMax) return *od;
  }
  Refuse(strOption, Takes(sf), strValue);
}

// The form decides how the block's bytes are written, and readers must use the same type: a FLOAT
// read as an INDEX would give its bit pattern. SWITCH, NAME, WHOLE and WORD fields are all stored
// as INDEX.
void SetField(const SessionField &sf, DOUBLE d) {
  if (sf.sf_form == SessionForm::NUMBER) _pNetwork->SetSessionFLOAT(sf.sf_offset, (FLOAT)d);
  else _pNetwork->SetSessionINDEX(sf.sf_offset, (INDEX)d);
}

// Returns nullptr when the three fields form a combination that no entry of _asmModes has, so
// callers must handle a session without a mode name.
const SessionMode *ModeOfSession() {
  for (const SessionMode &sm : _asmModes) {
    // The two switches are compared as truth values, so any nonzero number in the block counts as
    // on. The game mode has to match exactly.
    if ((_pNetwork->GetSessionINDEX(Field("cooperative").sf_offset) != 0) == (sm.sm_bCooperative != 0) &&
        (_pNetwork->GetSessionINDEX(Field("single-player").sf_offset) != 0) == (sm.sm_bSinglePlayer != 0) &&
        _pNetwork->GetSessionINDEX(Field("game-mode").sf_offset) == sm.sm_iGameMode) {
      return &sm;
    }
  }
  return nullptr;
}

// Gives nullptr both for a field without names and for a value its table does not list, such as 5
// credits; callers then fall back to the number or pass the null on.
const char *NameOf(const SessionField &sf, INDEX i) {
  if (sf.sf_pasnNames == nullptr) return nullptr;
  for (const SessionName &sn : *sf.sf_pasnNames) {
    if (sn.sn_iValue == i) return sn.sn_strName;
  }
  return nullptr;
}

}  // namespace

bool SinglePlayerSession() { return _pNetwork->GetSessionINDEX(Field("single-player").sf_offset) != 0; }

// The field an option sets; nullptr for --mode and for what is not a session option.
static const SessionField *OptionField(const std::string &strOption) {
  // The pointer returned leads into the static table, so a choice may keep it for as long as the
  // program runs. Fields with sf_bOption false are passed over: "--credits-left" is as unknown as
  // a misspelt option.
  for (const SessionField &sf : _asfFields) {
    if (sf.sf_bOption && strOption == std::string("--") + sf.sf_strName) return &sf;
  }
  return nullptr;
}

// Callers ask this before ParseSessionOption, which takes any option that sets no field to be
// --mode.
bool IsSessionOption(const std::string &strOption) { return strOption == "--mode" || OptionField(strOption) != nullptr; }

void ParseSessionOption(const std::string &strOption, const std::string &strValue, SessionChoices &asc) {
  if (const SessionField *psf = OptionField(strOption)) {
    // ParseValue throws before anything is added, so a refused value leaves no choice behind.
    asc.push_back({psf, ParseValue(*psf, strOption, strValue)});
    return;
  }
  for (size_t i = 0; i < ARRAYCOUNT(_asmModes); i++) {
    if (strValue == _asmModes[i].sm_strName) {
      // A null field marks the choice as a mode, and the value is then an index into _asmModes:
      // cooperative is stored as 1.
      asc.push_back({nullptr, (DOUBLE)i});
      return;
    }
  }
  Refuse(strOption, ModeNames(), strValue);
}

void StartNewSession() {
  _pNetwork->ClearSessionProperties();
  // This writes just the offsets in the table, and some, such as 4 and 28, are not in it; the loop
  // therefore does not replace the clearing before it.
  for (const SessionField &sf : _asfFields) SetField(sf, sf.sf_dDefault);
}

// Modes are applied in a first pass and fields in a second, so the order on the command line does
// not matter between them: "--max-players 4 --mode cooperative" still ends with a limit of 4.
// Within a pass the last choice wins.
void ApplySessionChoices(const SessionChoices &asc) {
  for (const SessionChoice &sc : asc) {
    if (sc.sc_psf != nullptr) continue;
    // The index is used unchecked; it is in range because ParseSessionOption makes it from its
    // loop over the same array.
    const SessionMode &sm = _asmModes[(size_t)sc.sc_dValue];
    SetField(Field("cooperative"), sm.sm_bCooperative);
    SetField(Field("single-player"), sm.sm_bSinglePlayer);
    SetField(Field("game-mode"), sm.sm_iGameMode);
    SetField(Field("max-players"), sm.sm_ctMaxPlayers);
  }
  for (const SessionChoice &sc : asc) {
    if (sc.sc_psf == nullptr) continue;
    // Comparing addresses is enough to recognise credits below, since both pointers lead to the
    // same entry of _asfFields. With --credits 5, credits-left becomes 5 too instead of keeping
    // its default of -1.
    SetField(*sc.sc_psf, sc.sc_dValue);
    // A game starts with all its credits.
    if (sc.sc_psf == &Field("credits")) SetField(Field("credits-left"), sc.sc_dValue);
  }
}

std::string SessionText() {
  const SessionMode *psm = ModeOfSession();
  std::string str = std::string("  mode ") + (psm != nullptr ? psm->sm_strName : "(none of the host's)") + "\n";
  for (const SessionField &sf : _asfFields) {
    std::string strValue;
    if (sf.sf_form == SessionForm::NUMBER) {
      // The FLOAT widens to a DOUBLE on the way: 0.1 comes back as 0.10000000149, and the six
      // digits of %g show it as 0.1 again.
      strValue = Number(_pNetwork->GetSessionFLOAT(sf.sf_offset));
    } else if (sf.sf_form == SessionForm::WORD) {
      char buf[16];
      snprintf(buf, sizeof(buf), "0x%08X", (unsigned)_pNetwork->GetSessionINDEX(sf.sf_offset));
      strValue = buf;
    } else {
      const INDEX i = _pNetwork->GetSessionINDEX(sf.sf_offset);
      const char *strName = NameOf(sf, i);
      // A value without a name is shown as its number, so a block holding something unexpected can
      // still be printed.
      strValue = strName != nullptr ? strName : std::to_string(i);
    }
    str += std::string("  ") + sf.sf_strName + " " + strValue + "\n";
  }
  return str;
}

// Writes the same fields in the same order as SessionText, but typed: a switch is a truth value,
// and credits stay the number -1 where the text says "unlimited".
void WriteSession(CValueWriter &vw) {
  vw.BeginRecord();
  vw.Key("mode");
  const SessionMode *psm = ModeOfSession();
  if (psm != nullptr) vw.Text(psm->sm_strName);
  else vw.Null();
  for (const SessionField &sf : _asfFields) {
    vw.Key(sf.sf_strName);
    // Read for every form to keep the switch short; a NUMBER field ignores it and reads its bytes
    // again as a FLOAT.
    const INDEX i = _pNetwork->GetSessionINDEX(sf.sf_offset);
    switch (sf.sf_form) {
      case SessionForm::SWITCH: vw.Truth(i != 0); break;
      case SessionForm::NAME: vw.Named(i, NameOf(sf, i)); break;
      case SessionForm::WHOLE: vw.Whole(i); break;
      case SessionForm::NUMBER: vw.Number(_pNetwork->GetSessionFLOAT(sf.sf_offset)); break;
      case SessionForm::WORD: vw.HexWord((ULONG)i); break;
    }
  }
  vw.EndRecord();
}

std::string SessionHelp() {
  std::string str = std::string("  --mode ") + ModeNames() + " (single): who plays, and how\n";
  for (const SessionField &sf : _asfFields) {
    if (!sf.sf_bOption) continue;
    // Fields of these forms list only their names. Others show N, joined by names if they have a
    // table, as in "--credits N|unlimited (unlimited)".
    const bool bNames = sf.sf_form == SessionForm::SWITCH || sf.sf_form == SessionForm::NAME;
    // The default is shown by name where it has one: difficulty's 1 appears as "normal", while
    // enemy-speed has no names and shows "1".
    const char *strDefault = NameOf(sf, (INDEX)sf.sf_dDefault);
    str += std::string("  --") + sf.sf_strName + " " + (bNames ? NamesOf(sf) : sf.sf_pasnNames != nullptr ? "N|" + NamesOf(sf) : "N") +
           " (" + (strDefault != nullptr ? std::string(strDefault) : Number(sf.sf_dDefault)) + "): " + sf.sf_strMeaning + "\n";
  }
  return str;
}

namespace {
// Compares characters directly, so the answer does not depend on the locale and a negative char is
// no problem, as it would be for isdigit.
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
// The digits from i on; i is left after them.
size_t Digits(const std::string &str, size_t &i) {
  const size_t iStart = i;
  while (i < str.size() && IsDigit(str[i])) i++;
  // The count tells callers whether there was a digit at all; 0 means that i has not moved.
  return i - iStart;
}
}  // namespace

// Accepts an optional minus and digits, nothing else: "-5" and "007" are read, while "", "-",
// "+5", " 5", "0x10" and "5k" give nullopt. The caller checks the range.
std::optional<long long> WholeDecimal(const std::string &str) {
  // For an empty string str[0] is the terminating null character, so this is valid and Digits then
  // finds nothing.
  size_t i = str[0] == '-' ? 1 : 0;
  if (Digits(str, i) == 0 || i != str.size()) return std::nullopt;
  // strtoll reports overflow through errno but does not reset it on success, so an older error has
  // to be cleared first. 9223372036854775808, one past the largest long long, sets ERANGE and is
  // refused.
  errno = 0;
  const long long ll = strtoll(str.c_str(), nullptr, 10);
  if (errno != 0) return std::nullopt;
  return ll;
}

// The form is checked by hand before strtod, which alone would also take leading spaces,
// hexadecimal, "inf" and "nan". A point needs digits on both sides, so "0.5" and "1e-3" pass while
// ".5" and "5." do not.
std::optional<double> Decimal(const std::string &str) {
  size_t i = str[0] == '-' ? 1 : 0;
  if (Digits(str, i) == 0) return std::nullopt;
  if (i < str.size() && str[i] == '.') {
    i++;
    if (Digits(str, i) == 0) return std::nullopt;
  }
  if (i < str.size() && (str[i] == 'e' || str[i] == 'E')) {
    i++;
    // The exponent may have a sign of either kind, although the number itself takes only a minus.
    if (i < str.size() && (str[i] == '+' || str[i] == '-')) i++;
    if (Digits(str, i) == 0) return std::nullopt;
  }
  // Anything left over refuses the whole text, so "1.5x" is not read as 1.5.
  if (i != str.size()) return std::nullopt;
  errno = 0;
  const double d = strtod(str.c_str(), nullptr);
  // A number too large for a double, such as 1e999, sets errno and comes back as infinity; it is
  // refused rather than passed on.
  if (errno != 0 || !std::isfinite(d)) return std::nullopt;
  return d;
}
