#pragma once
// The session settings block as the host fills it: a new single-player game's settings, changed by the
// options a user of the game would choose (docs/engine.md, "The host"). The block belongs to the game
// executable, so the host keeps its own table of its fields.
#include <Engine/Entities/PropertyText.h>
#include <optional>
#include <string>
#include <vector>

// How a field's value is given and shown.
enum class SessionForm {
  SWITCH,  // on or off
  NAME,    // one of its names
  WHOLE,   // a whole number in its range, or one of its names
  NUMBER,  // a finite number in its range
  WORD,    // a bit set, shown in hexadecimal; only the module writes it
};

struct SessionName {
  const char *sn_strName;
  INDEX sn_iValue;
};

struct SessionField {
  const char *sf_strName = nullptr;  // the option without its "--", and its name in a dump
  size_t sf_offset = 0;              // in the block
  SessionForm sf_form = SessionForm::SWITCH;
  const std::vector<SessionName> *sf_pasnNames = nullptr;  // NAME and WHOLE: the names it takes
  DOUBLE sf_dDefault = 0;            // in a new single-player game
  DOUBLE sf_dMin = 0;                // the range of a WHOLE or NUMBER
  DOUBLE sf_dMax = 0;
  bool sf_bOption = true;            // set by an option of its own; the others follow from --mode or the module
  const char *sf_strMeaning = nullptr;  // an option's line of help
};

// The options of a run that change the session, in the order given; --mode is applied first.
struct SessionChoice {
  const SessionField *sc_psf;  // nullptr for --mode
  DOUBLE sc_dValue;            // the mode's index in the table of modes, for --mode
};
typedef std::vector<SessionChoice> SessionChoices;

// Whether "--NAME" is an option of the session.
bool IsSessionOption(const std::string &strOption);
// Reads the value of a session option; a bad one throws UsageError naming the option and what it takes.
void ParseSessionOption(const std::string &strOption, const std::string &strValue, SessionChoices &asc);
// The block of a new single-player game.
void StartNewSession();
// Sets what the choices give in the block as it is now.
void ApplySessionChoices(const SessionChoices &asc);
// Whether the block as it is now is of single play.
bool SinglePlayerSession();

// The block's fields, one per line ("  difficulty normal"), first the mode they make.
std::string SessionText();
// The same as a record of a writer.
void WriteSession(CValueWriter &vw);
// The option lines of the help text.
std::string SessionHelp();

// Numbers of the command line: decimal only (no 0x, no blanks, nothing after the number).
// A whole number: an optional '-', then digits.
std::optional<long long> WholeDecimal(const std::string &str);
// A number: a whole one, optionally with a fraction (".5" after digits) and an exponent ("e-3").
std::optional<double> Decimal(const std::string &str);
