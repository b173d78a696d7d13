/*
 * Runs a small console language over named variables, arrays and functions that live in host
 * memory or in the shell itself. DeclareSymbol binds a name to storage; Execute reads command text
 * statement by statement, checking each one before evaluating it, and CShellParser does the
 * reading for declarations, commands and saved lines alike. Parser errors travel as ShellError
 * exceptions and become a message at the entry point that started the parser. Values that
 * LoadPersistent_t reads before their symbol is declared wait in sh_mapPending, where
 * DeclareSymbol fetches them and from where SavePersistent_t writes them out again.
 */
#include <Engine/Shell/Shell.h>
#include <Engine/Base/Errors.h>
#include <Engine/Base/Stream.h>
#include <Engine/Render/GfxLibrary.h>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

static CShell _shell;
CShell *_pShell = &_shell;
INDEX tmp_ai[CT_TMP_AI] = {};
// The engine's own variables are there from the start: cleared, the engine's shell declares them again.
// After _shell in this file, so that it is made first.
[[maybe_unused]] static const bool _bEngineSymbols = (_shell.Clear(), true);

// A console function may run commands that run it again; this bounds the chain.
static const INDEX _ctMaxExecuteDepth = 8;

namespace {

// A parse or evaluation error: what went wrong and where in the text.
struct ShellError {
  std::string strMessage;
  // Byte offset from 0; messages that give a column print it plus 1.
  size_t iPos;
};

// These tests compare plain ASCII, so no locale changes them and bytes above 0x7F belong to none
// of the classes.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }

std::string Quoted(const std::string &str) { return "'" + str + "'"; }

// Truncates toward zero; false when the value has no INDEX.
bool FloatToIndex(FLOAT f, INDEX &i) {
  const double d = f;
  // The bounds are exclusive and compared as double, which holds both exactly. The cast is
  // undefined for a value outside INDEX, so this test has to come first; 2.9 gives 2 and -2.9
  // gives -2.
  if (!(d > -2147483649.0 && d < 2147483648.0)) return false;  // NaN fails too
  i = (INDEX)d;
  return true;
}

// For the getters and setters, which have no way to report an error: 3e9 becomes INT32_MAX, -3e9
// INT32_MIN and NaN 0.
INDEX FloatToIndexSaturated(FLOAT f) {
  INDEX i = 0;
  if (FloatToIndex(f, i)) return i;
  if (std::isnan(f)) return 0;
  return f > 0 ? INT32_MAX : INT32_MIN;
}

// Shortest text that reads back to the same FLOAT, and always as a FLOAT ("2.0", not "2", and "-0.0"
// rather than "-0", which would read as the INDEX 0).
std::string FloatText(FLOAT f) {
  char buf[64];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof(buf), f);
  std::string str(buf, r.ptr);
  // An exponent already marks the text as a FLOAT, so "1e+20" is left alone while "2" becomes
  // "2.0". Infinities and NaN get no suffix; SavePersistent_t skips them.
  if (std::isfinite(f) && str.find_first_of(".e") == std::string::npos) str += ".0";
  return str;
}

// Escapes exactly the characters CShellParser::String turns back. Line breaks must be escaped
// because LoadPersistent_t reads one entry per line.
std::string StringLiteral(const std::string &str) {
  std::string strOut = "\"";
  for (char c : str) {
    switch (c) {
      case '"': strOut += "\\\""; break;
      case '\\': strOut += "\\\\"; break;
      case '\n': strOut += "\\n"; break;
      case '\r': strOut += "\\r"; break;
      default: strOut += c; break;
    }
  }
  return strOut + "\"";
}

// The value as the console shows it.
std::string ValueText(const CShellValue &v) {
  switch (v.sv_stType) {
    case SHT_INDEX: return std::to_string(v.sv_iValue);
    case SHT_FLOAT: return FloatText(v.sv_fValue);
    case SHT_STRING: return v.sv_strValue;
    default: return std::string();
  }
}

// The value as a literal that reads back to the same value.
std::string ValueLiteral(const CShellValue &v) {
  return v.sv_stType == SHT_STRING ? StringLiteral(v.sv_strValue) : ValueText(v);
}

const char *TypeName(ShellType st) {
  switch (st) {
    case SHT_INDEX: return "INDEX";
    case SHT_FLOAT: return "FLOAT";
    case SHT_STRING: return "CTString";
    default: return "void";
  }
}

CShellValue MakeINDEX(INDEX i) {
  CShellValue v;
  v.sv_stType = SHT_INDEX;
  v.sv_iValue = i;
  return v;
}

CShellValue MakeFLOAT(FLOAT f) {
  CShellValue v;
  v.sv_stType = SHT_FLOAT;
  v.sv_fValue = f;
  return v;
}

// Converts for an assignment or an argument; false with a reason when it cannot.
bool Convert(const CShellValue &v, ShellType st, CShellValue &vOut, std::string &strError) {
  // Tested before the equal-type case, so that a void result is refused whatever the target. On
  // failure vOut is left untouched.
  if (v.sv_stType == SHT_VOID) {
    strError = "a void function gives no value";
    return false;
  }
  if (v.sv_stType == st) {
    vOut = v;
    return true;
  }
  // The fraction is dropped, so 1.9 becomes 1. The checking pass hands in a dummy 0 here, which
  // means a range error shows up only when the statement is evaluated.
  if (st == SHT_INDEX && v.sv_stType == SHT_FLOAT) {
    INDEX i;
    if (!FloatToIndex(v.sv_fValue, i)) {
      strError = "value " + FloatText(v.sv_fValue) + " out of INDEX range";
      return false;
    }
    vOut = MakeINDEX(i);
    return true;
  }
  if (st == SHT_FLOAT && v.sv_stType == SHT_INDEX) {
    vOut = MakeFLOAT((FLOAT)v.sv_iValue);
    return true;
  }
  strError = std::string("expected ") + TypeName(st) + " but got " + TypeName(v.sv_stType);
  return false;
}

BOOL ElementInRange(const CShellSymbol &ss, INDEX i) {
  // A dimension of 0 marks a scalar, which is addressed as element 0 only. An array of 4 takes 0
  // to 3.
  return ss.ss_ctElements == 0 ? i == 0 : (i >= 0 && i < ss.ss_ctElements);
}

// Does no range check: callers ask ElementInRange first or take the index from a loop over the
// dimension.
CShellValue ReadSymbol(const CShellSymbol &ss, INDEX i) {
  CShellValue v;
  v.sv_stType = ss.ss_stType;
  switch (ss.ss_stType) {
    case SHT_INDEX: v.sv_iValue = ((const INDEX *)ss.ss_pvValue)[i]; break;
    case SHT_FLOAT: v.sv_fValue = ((const FLOAT *)ss.ss_pvValue)[i]; break;
    case SHT_STRING: v.sv_strValue = ((const CTString *)ss.ss_pvValue)[i].str_String; break;
    default: break;
  }
  return v;
}

// v already has the symbol's type.
void WriteSymbol(CShellSymbol &ss, INDEX i, const CShellValue &v) {
  switch (ss.ss_stType) {
    case SHT_INDEX: ((INDEX *)ss.ss_pvValue)[i] = v.sv_iValue; break;
    case SHT_FLOAT: ((FLOAT *)ss.ss_pvValue)[i] = v.sv_fValue; break;
    case SHT_STRING: ((CTString *)ss.ss_pvValue)[i].str_String = v.sv_strValue; break;
    default: break;
  }
}

// Calls pvFunction through a pointer of its declared type, built one argument at a time.
template <typename R, typename... A>
R CallTyped(void *pvFunction, const std::vector<ShellType> &astArgs, const std::vector<CShellValue> &avArgs,
            size_t iArg, A... args) {
  // All arguments are gathered, so A... now spells the declared signature. For (INDEX, FLOAT) the
  // calls go CallTyped<R>, CallTyped<R, INDEX>, CallTyped<R, INDEX, FLOAT>, and the last casts to
  // R (*)(INDEX, FLOAT). The declaration text must match the real function, since nothing can
  // check the cast.
  if (iArg == astArgs.size()) return reinterpret_cast<R (*)(A...)>(pvFunction)(args...);
  // Argument types are known only at run time, so the compiler builds both branches at every
  // level. This bound is what ends that recursion; without it the templates would never stop
  // instantiating.
  if constexpr (sizeof...(A) < SHELL_MAXARGS) {
    if (astArgs[iArg] == SHT_INDEX) {
      return CallTyped<R, A..., INDEX>(pvFunction, astArgs, avArgs, iArg + 1, args..., avArgs[iArg].sv_iValue);
    }
    // Whatever is not INDEX is FLOAT, because DeclareSymbol accepts no other argument type.
    return CallTyped<R, A..., FLOAT>(pvFunction, astArgs, avArgs, iArg + 1, args..., avArgs[iArg].sv_fValue);
  } else {
    return R();  // declarations never have more arguments
  }
}

// The arguments must already be converted to the declared types and match them in number; Name
// does both before it calls.
CShellValue CallFunction(const CShellSymbol &ss, const std::vector<CShellValue> &avArgs) {
  switch (ss.ss_stType) {
    case SHT_INDEX: return MakeINDEX(CallTyped<INDEX>(ss.ss_pvValue, ss.ss_astArgs, avArgs, 0));
    case SHT_FLOAT: return MakeFLOAT(CallTyped<FLOAT>(ss.ss_pvValue, ss.ss_astArgs, avArgs, 0));
    // Only void is left for this case, as DeclareSymbol refuses a function that returns a string.
    default: CallTyped<void>(ss.ss_pvValue, ss.ss_astArgs, avArgs, 0); return CShellValue();
  }
}

// Text for a console or warning line: printable and not too long.
std::string PrintableText(const std::string &str, size_t iBegin, size_t iEnd) {
  while (iEnd > iBegin && IsSpace(str[iEnd - 1])) iEnd--;
  const size_t ctMax = 120;
  // The limit applies after trailing spaces are gone, so they neither use up room nor cause the
  // dots at the end.
  std::string strOut = str.substr(iBegin, std::min(iEnd - iBegin, ctMax));
  for (char &c : strOut) {
    if ((unsigned char)c < 0x20 || c == 0x7F) c = ' ';
  }
  if (iEnd - iBegin > ctMax) strOut += "...";
  return strOut;
}

// The statement that starts at iStart, up to its ';'.
std::string StatementText(const std::string &str, size_t iStart) {
  size_t iEnd = iStart;
  bool bInString = false;
  for (; iEnd < str.size(); iEnd++) {
    const char c = str[iEnd];
    // A ';' inside quotes does not end the statement, so string state is followed the way the
    // parser follows it.
    if (bInString) {
      // Skips the escaped character, so \" does not close the string. A backslash as the last
      // character pushes iEnd beyond the text, which is why the end is clamped below.
      if (c == '\\') iEnd++;
      else if (c == '"') bInString = false;
    } else if (c == '"') {
      bInString = true;
    } else if (c == ';') {
      break;
    }
  }
  return PrintableText(str, iStart, std::min(iEnd, str.size()));
}

}  // namespace

// Reads declarations, commands and persistent lines. Commands run in two passes over each statement: the
// first only checks (no calls, no writes, values are dummies), the second evaluates.
class CShellParser {
public:
  CShell &sp_sh;
  // A reference, not a copy: the text must outlive the parser and stay unchanged while it runs.
  const std::string &sp_str;
  size_t sp_pos = 0;
  // Off in the checking pass. Types and names are still verified then, but nothing is called, read
  // or written.
  bool sp_bEval = false;
  bool sp_bConstOnly = false;  // names are refused: dimensions and persistent values
  // Nesting of expressions in the statement being read, kept by DepthGuard; Execute and Check set
  // it to 0 before each pass.
  INDEX sp_ctDepth = 0;

  // While a text is only checked (CShell::Check): the plain variables its assignments would make, so that
  // a later statement may use them.
  std::map<std::string, ShellType> *sp_pmapMade = nullptr;

  CShellParser(CShell &sh, const std::string &str) : sp_sh(sh), sp_str(str) {}

  std::shared_ptr<CShellSymbol> Find(const std::string &strName) const {
    std::shared_ptr<CShellSymbol> pss = sp_sh.FindSymbol(strName);
    // A symbol of the shell hides one noted during the check.
    if (pss != nullptr || sp_pmapMade == nullptr) return pss;
    auto it = sp_pmapMade->find(strName);
    if (it == sp_pmapMade->end()) return nullptr;
    // Built for its name and type only, with no storage bound to it. That is enough because these
    // are found only while checking, where Name and Assign return before they touch a value.
    pss = std::make_shared<CShellSymbol>();
    pss->ss_strName = strName;
    pss->ss_stType = it->second;
    return pss;
  }

  // Leaves the parser at once; DeclareSymbol, Execute, Check and LoadPersistent_t each catch the
  // error. Because it never returns, Primary can end on it without a value.
  [[noreturn]] void Fail(size_t iPos, const std::string &strMessage) { throw ShellError{strMessage, iPos}; }

  bool AtEnd() const { return sp_pos >= sp_str.size(); }
  // The text may itself hold a NUL, so '\0' does not prove the end; that is why callers test AtEnd
  // as well.
  char Peek() const { return AtEnd() ? '\0' : sp_str[sp_pos]; }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(sp_str[sp_pos])) sp_pos++;
  }

  std::string Describe() const {
    if (AtEnd()) return "the end";
    const unsigned char c = (unsigned char)sp_str[sp_pos];
    if (c >= 0x20 && c < 0x7F) return std::string("'") + (char)c + "'";
    char buf[32];
    snprintf(buf, sizeof(buf), "character 0x%02X", c);
    return buf;
  }

  void Expect(char c) {
    SkipSpace();
    if (Peek() != c || AtEnd()) Fail(sp_pos, std::string("expected '") + c + "' but found " + Describe());
    sp_pos++;
  }

  // Does not test the first character: callers look at it with IsIdentStart beforehand, otherwise
  // "9a" would pass as a name.
  std::string Ident() {
    const size_t iStart = sp_pos;
    while (!AtEnd() && IsIdentChar(sp_str[sp_pos])) sp_pos++;
    return sp_str.substr(iStart, sp_pos - iStart);
  }

  // Bounds the recursion of the parser, so that a long run of brackets or signs ends in an error
  // rather than exhausting the stack.
  struct DepthGuard {
    CShellParser &dg_sp;
    DepthGuard(CShellParser &sp, size_t iPos) : dg_sp(sp) {
      // Tested before counting: when the constructor throws, its destructor does not run, so the
      // count must not have been raised yet.
      if (dg_sp.sp_ctDepth >= SHELL_MAXDEPTH) dg_sp.Fail(iPos, "expression nested too deeply");
      dg_sp.sp_ctDepth++;
    }
    ~DepthGuard() { dg_sp.sp_ctDepth--; }
  };

  void CheckNumber(const CShellValue &v, size_t iPos) {
    if (v.sv_stType == SHT_VOID) Fail(iPos, "a void function gives no value");
    if (v.sv_stType == SHT_STRING) Fail(iPos, "a string cannot be used in arithmetic");
  }

  // A FLOAT index is truncated, so a[1.9] means a[1]. Whether the element exists is left to the
  // caller.
  INDEX IndexValue(const CShellValue &v, size_t iPos) {
    CShellValue vi;
    std::string strError;
    CheckNumber(v, iPos);
    if (!Convert(v, SHT_INDEX, vi, strError)) Fail(iPos, "index " + strError);
    return vi.sv_iValue;
  }

  // Two INDEX operands give an INDEX, and one FLOAT makes the result FLOAT: 7/2 is 3, 7/2.0 is
  // 3.5. iPos is the operator's place, for the error.
  CShellValue Arithmetic(char chOp, const CShellValue &a, const CShellValue &b, size_t iPos) {
    CheckNumber(a, iPos);
    CheckNumber(b, iPos);
    if (a.sv_stType == SHT_INDEX && b.sv_stType == SHT_INDEX) {
      // Only the type matters while checking. Computing with the dummies would report a division
      // by zero for any divisor that is a variable.
      if (!sp_bEval) return MakeINDEX(0);
      // Wrap around like the hardware does, without signed overflow.
      const uint32_t ua = (uint32_t)a.sv_iValue, ub = (uint32_t)b.sv_iValue;
      switch (chOp) {
        // 2147483647 + 1 gives -2147483648.
        case '+': return MakeINDEX((INDEX)(ua + ub));
        case '-': return MakeINDEX((INDEX)(ua - ub));
        case '*': return MakeINDEX((INDEX)(ua * ub));
        default:
          if (b.sv_iValue == 0) Fail(iPos, "division by zero");
          // The true quotient 2147483648 has no INDEX, and the plain division would be undefined,
          // so it wraps like the other operators.
          if (a.sv_iValue == INT32_MIN && b.sv_iValue == -1) return MakeINDEX(INT32_MIN);
          return MakeINDEX(a.sv_iValue / b.sv_iValue);
      }
    }
    if (!sp_bEval) return MakeFLOAT(0);
    const FLOAT fa = a.sv_stType == SHT_FLOAT ? a.sv_fValue : (FLOAT)a.sv_iValue;
    const FLOAT fb = b.sv_stType == SHT_FLOAT ? b.sv_fValue : (FLOAT)b.sv_iValue;
    FLOAT f;
    switch (chOp) {
      case '+': f = fa + fb; break;
      case '-': f = fa - fb; break;
      case '*': f = fa * fb; break;
      default:
        if (fb == 0.0f) Fail(iPos, "division by zero");
        f = fa / fb;
        break;
    }
    // Also catches an infinity or NaN that came in from a variable, not just an overflow made
    // here.
    if (!std::isfinite(f)) Fail(iPos, "result out of FLOAT range");
    return MakeFLOAT(f);
  }

  // Sums group from the left because v collects the result so far: 10-4-3 is (10-4)-3, which is 3.
  // Products are read whole by Term, so they bind tighter.
  CShellValue Expr() {
    CShellValue v = Term();
    for (;;) {
      SkipSpace();
      const char c = Peek();
      if (AtEnd() || (c != '+' && c != '-')) return v;
      const size_t iPos = sp_pos++;
      CShellValue r = Term();
      v = Arithmetic(c, v, r, iPos);
    }
  }

  CShellValue Term() {
    CShellValue v = Unary();
    for (;;) {
      SkipSpace();
      const char c = Peek();
      if (AtEnd() || (c != '*' && c != '/')) return v;
      const size_t iPos = sp_pos++;
      CShellValue r = Unary();
      v = Arithmetic(c, v, r, iPos);
    }
  }

  // A sign binds tighter than '*' and '/', and signs may be repeated. Each one recurses, hence the
  // guard.
  CShellValue Unary() {
    SkipSpace();
    const char c = Peek();
    if (AtEnd() || (c != '+' && c != '-')) return Primary();
    const size_t iPos = sp_pos++;
    DepthGuard dg(*this, iPos);
    CShellValue v = Unary();
    // Needed for '+' too, which would otherwise let a string or a void result through unchanged.
    CheckNumber(v, iPos);
    if (c == '-') {
      // Negating as unsigned avoids overflow. It also leaves INT32_MIN as it is, which is how
      // -2147483648 works after Number has read its digits.
      if (v.sv_stType == SHT_INDEX) v.sv_iValue = (INDEX)(0u - (uint32_t)v.sv_iValue);
      else v.sv_fValue = -v.sv_fValue;
    }
    return v;
  }

  CShellValue Primary() {
    SkipSpace();
    const size_t iPos = sp_pos;
    if (AtEnd()) Fail(iPos, "expected a value but found the end");
    const char c = sp_str[sp_pos];
    if (c == '(') {
      sp_pos++;
      DepthGuard dg(*this, iPos);
      CShellValue v = Expr();
      Expect(')');
      return v;
    }
    // A lone '.' is no number; a digit has to follow it, as in ".5".
    if (IsDigit(c) || (c == '.' && sp_pos + 1 < sp_str.size() && IsDigit(sp_str[sp_pos + 1]))) return Number();
    if (c == '"') return String();
    if (IsIdentStart(c)) return Name();
    Fail(iPos, "expected a value but found " + Describe());
  }

  CShellValue Number() {
    const size_t iStart = sp_pos;
    bool bFloat = false;
    while (!AtEnd() && IsDigit(Peek())) sp_pos++;
    if (Peek() == '.' && !AtEnd()) {
      // The point alone decides the type: "2." is a FLOAT although its value is whole.
      bFloat = true;
      sp_pos++;
      while (!AtEnd() && IsDigit(Peek())) sp_pos++;
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      bFloat = true;
      sp_pos++;
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) sp_pos++;
      if (AtEnd() || !IsDigit(Peek())) Fail(iStart, "malformed number");
      while (!AtEnd() && IsDigit(Peek())) sp_pos++;
    }
    // Refuses text glued to the number, such as "2x" or "1.2.3", which would otherwise fail later
    // with a less helpful message.
    if (!AtEnd() && (IsIdentChar(Peek()) || Peek() == '.')) Fail(iStart, "malformed number");
    const char *pchBegin = sp_str.data() + iStart;
    const char *pchEnd = sp_str.data() + sp_pos;
    if (bFloat) {
      float f = 0;
      std::from_chars_result r = std::from_chars(pchBegin, pchEnd, f);
      if (r.ec == std::errc::result_out_of_range) {
        // Tiny values come here too; they become 0 or a denormal.
        double d = 0;
        r = std::from_chars(pchBegin, pchEnd, d);
        // 1e39 fits a double but exceeds FLT_MAX, so it fails; 1e-50 passes and becomes 0 in the
        // cast below.
        if (r.ec != std::errc() || !(std::fabs(d) <= FLT_MAX)) Fail(iStart, "number out of FLOAT range");
        f = (float)d;
      }
      if (r.ec != std::errc() || r.ptr != pchEnd) Fail(iStart, "malformed number");
      return MakeFLOAT(f);
    }
    // 2147483648 is allowed so that -2147483648 can be written.
    uint64_t u = 0;
    // u is at most 2147483648 before each step, so the multiplication cannot overflow 64 bits
    // however many digits follow.
    for (const char *pch = pchBegin; pch < pchEnd; pch++) {
      u = u * 10 + (uint64_t)(*pch - '0');
      if (u > 2147483648ULL) Fail(iStart, "number out of INDEX range");
    }
    return MakeINDEX((INDEX)(uint32_t)u);
  }

  CShellValue String() {
    const size_t iStart = sp_pos++;
    CShellValue v;
    v.sv_stType = SHT_STRING;
    for (;;) {
      if (AtEnd()) Fail(iStart, "unterminated string");
      const char c = sp_str[sp_pos++];
      if (c == '"') return v;
      if (c != '\\') {
        v.sv_strValue += c;
        continue;
      }
      if (AtEnd()) Fail(iStart, "unterminated string");
      const char e = sp_str[sp_pos++];
      switch (e) {
        case '"': v.sv_strValue += '"'; break;
        case '\\': v.sv_strValue += '\\'; break;
        case 'n': v.sv_strValue += '\n'; break;
        case 'r': v.sv_strValue += '\r'; break;
        // Both the backslash and the character after it are consumed by now, so minus 2 points
        // back at the backslash.
        default: Fail(sp_pos - 2, "unknown escape in string");
      }
    }
  }

  // A variable, an array element or a call. Arguments and indices are read before the symbol is looked
  // up, so a function they call cannot leave us with a stale binding.
  CShellValue Name() {
    const size_t iPos = sp_pos;
    const std::string strName = Ident();
    // Keeps declarations and saved lines from reading variables or calling functions, even though
    // both are parsed with sp_bEval on.
    if (sp_bConstOnly) Fail(iPos, "expected a constant but found " + Quoted(strName));
    SkipSpace();
    bool bCall = false, bIndexed = false;
    std::vector<CShellValue> avArgs;
    std::vector<size_t> aiArgPos;
    INDEX iElement = 0;
    size_t iIndexPos = 0;
    if (!AtEnd() && Peek() == '(') {
      bCall = true;
      sp_pos++;
      DepthGuard dg(*this, iPos);
      SkipSpace();
      if (!AtEnd() && Peek() == ')') {
        sp_pos++;
      } else {
        for (;;) {
          SkipSpace();
          aiArgPos.push_back(sp_pos);
          avArgs.push_back(Expr());
          SkipSpace();
          if (!AtEnd() && Peek() == ',') {
            // The limit is tested at the comma, so a full list may still be closed by ')'.
            if (avArgs.size() >= SHELL_MAXARGS) Fail(sp_pos, "too many arguments for " + Quoted(strName));
            sp_pos++;
            continue;
          }
          Expect(')');
          break;
        }
      }
    } else if (!AtEnd() && Peek() == '[') {
      bIndexed = true;
      sp_pos++;
      DepthGuard dg(*this, iPos);
      SkipSpace();
      iIndexPos = sp_pos;
      CShellValue vIndex = Expr();
      Expect(']');
      iElement = IndexValue(vIndex, iIndexPos);
    }

    // The shared pointer keeps the symbol object alive through the call below, even if the called
    // function clears the shell or declares the name again.
    std::shared_ptr<CShellSymbol> pss = Find(strName);
    if (!pss) Fail(iPos, "unknown symbol " + Quoted(strName));
    const CShellSymbol &ss = *pss;
    if (ss.ss_bFunction) {
      if (!bCall) Fail(iPos, Quoted(strName) + " is a function; call it as " + strName + "(...)");
      if (avArgs.size() != ss.ss_astArgs.size()) {
        Fail(iPos, Quoted(strName) + " takes " + std::to_string(ss.ss_astArgs.size()) + " argument(s), not " +
                       std::to_string(avArgs.size()));
      }
      // Each argument takes the declared type, so f(2) passes 2.0 to a FLOAT parameter. CallTyped
      // relies on this, as it picks the value field by declared type alone.
      for (size_t i = 0; i < avArgs.size(); i++) {
        std::string strError;
        CShellValue v;
        if (avArgs[i].sv_stType == SHT_STRING) Fail(aiArgPos[i], "a string cannot be an argument");
        if (!Convert(avArgs[i], ss.ss_astArgs[i], v, strError)) Fail(aiArgPos[i], "argument " + strError);
        avArgs[i] = v;
      }
      // The checking pass stops short of the call and returns a value of the right type, so the
      // rest of the expression can be type-checked.
      if (!sp_bEval) {
        CShellValue v;
        v.sv_stType = ss.ss_stType;
        return v;
      }
      return CallFunction(ss, avArgs);
    }
    if (bCall) Fail(iPos, Quoted(strName) + " is not a function");
    if (ss.ss_ctElements > 0 && !bIndexed) Fail(iPos, Quoted(strName) + " is an array; use " + strName + "[...]");
    if (ss.ss_ctElements == 0 && bIndexed) Fail(iPos, Quoted(strName) + " is not an array");
    // Stands before the range test because the index is only a dummy while checking.
    if (!sp_bEval) {
      CShellValue v;
      v.sv_stType = ss.ss_stType;
      return v;
    }
    if (!ElementInRange(ss, iElement)) {
      Fail(iIndexPos, "index " + std::to_string(iElement) + " out of range 0.." +
                          std::to_string(ss.ss_ctElements - 1) + " of " + Quoted(strName));
    }
    return ReadSymbol(ss, iElement);
  }

  // Looks at the ';' without consuming it; Execute and Check step over it themselves.
  void EndOfStatement() {
    SkipSpace();
    if (!AtEnd() && Peek() != ';') Fail(sp_pos, "expected ';' but found " + Describe());
  }

  // Called after the value has been evaluated, so the lookup sees whatever functions in that value
  // did to the symbols.
  void Assign(const std::string &strName, size_t iPos, bool bIndexed, const CShellValue &vIndex,
              size_t iIndexPos, const CShellValue &v) {
    std::shared_ptr<CShellSymbol> pss = Find(strName);
    if (!pss) {
      if (bIndexed) Fail(iPos, "unknown array " + Quoted(strName));
      if (v.sv_stType == SHT_VOID) Fail(iPos, "a void function gives no value");
      // The first assignment fixes the type: x=2.0 makes a FLOAT, and a later x=3 stores 3.0. In
      // the first pass of Execute neither branch runs, so nothing is created until the statement
      // has passed its check.
      if (sp_bEval) WriteSymbol(*sp_sh.CreateOwned(strName, v.sv_stType), 0, v);
      else if (sp_pmapMade != nullptr) (*sp_pmapMade)[strName] = v.sv_stType;
      return;
    }
    CShellSymbol &ss = *pss;
    if (ss.ss_bFunction) Fail(iPos, "cannot assign to function " + Quoted(strName));
    if (ss.ss_ulFlags & SSF_CONST) Fail(iPos, Quoted(strName) + " is const");
    if (ss.ss_ctElements > 0 && !bIndexed) Fail(iPos, Quoted(strName) + " is an array; assign " + strName + "[...]");
    if (ss.ss_ctElements == 0 && bIndexed) Fail(iPos, Quoted(strName) + " is not an array");
    INDEX iElement = 0;
    if (bIndexed) iElement = IndexValue(vIndex, iIndexPos);
    CShellValue vOut;
    std::string strError;
    if (!Convert(v, ss.ss_stType, vOut, strError)) Fail(iPos, strError + " for " + Quoted(strName));
    // Up to here both passes do the same, so a const target or a wrong type is reported before any
    // function in the statement has run.
    if (!sp_bEval) return;
    if (!ElementInRange(ss, iElement)) {
      Fail(iIndexPos, "index " + std::to_string(iElement) + " out of range 0.." +
                          std::to_string(ss.ss_ctElements - 1) + " of " + Quoted(strName));
    }
    WriteSymbol(ss, iElement, vOut);
  }

  // One statement from sp_pos; leaves sp_pos at its ';' or at the end.
  void Statement() {
    SkipSpace();
    if (AtEnd() || Peek() == ';') return;
    const size_t iStart = sp_pos;
    // A leading name may start an assignment or an expression. It is read as a target first, and
    // if no '=' follows, the position goes back and Expr reads it all again.
    if (IsIdentStart(Peek())) {
      const std::string strName = Ident();
      SkipSpace();
      bool bIndexed = false;
      size_t iIndexPos = 0;
      if (!AtEnd() && Peek() == '[') {
        // Only skipped here: it is evaluated once we know this is an assignment.
        sp_pos++;
        const bool bEval = sp_bEval;
        // With evaluation on, a plain a[f()] would call f here and again when the expression is
        // read from its start. This reading only finds the closing bracket.
        sp_bEval = false;
        {
          DepthGuard dg(*this, iStart);
          SkipSpace();
          iIndexPos = sp_pos;
          Expr();
        }
        // An error thrown above skips this line. That does no harm, because Execute stops at the
        // first error and sets the flag before every pass.
        sp_bEval = bEval;
        Expect(']');
        SkipSpace();
        bIndexed = true;
      }
      if (!AtEnd() && Peek() == '=') {
        sp_pos++;
        CShellValue vIndex;
        if (bIndexed) {
          const size_t iAfter = sp_pos;
          // Goes back into the brackets for the real reading, then jumps behind the '='. The index
          // is therefore evaluated before the value.
          sp_pos = iIndexPos;
          DepthGuard dg(*this, iStart);
          vIndex = Expr();
          sp_pos = iAfter;
        }
        CShellValue v = Expr();
        EndOfStatement();
        Assign(strName, iStart, bIndexed, vIndex, iIndexPos, v);
        return;
      }
      sp_pos = iStart;
    }
    CShellValue v = Expr();
    EndOfStatement();
    // A bare expression shows its value on the console: "x;" prints x. A call to a void function
    // prints nothing.
    if (sp_bEval && v.sv_stType != SHT_VOID) CPrintF("%s\n", ValueText(v).c_str());
  }
};

std::shared_ptr<CShellSymbol> CShell::FindSymbol(std::string_view strName) const {
  auto it = sh_mapSymbols.find(strName);
  return it == sh_mapSymbols.end() ? nullptr : it->second;
}

// The value pointer aims into the symbol itself, so the object must never be copied or moved with
// its pointer; the map and all users share it through shared_ptr.
std::shared_ptr<CShellSymbol> CShell::CreateOwned(const std::string &strName, ShellType st) {
  auto pss = std::make_shared<CShellSymbol>();
  pss->ss_strName = strName;
  pss->ss_stType = st;
  switch (st) {
    case SHT_INDEX: pss->ss_pvValue = &pss->ss_iOwned; break;
    case SHT_FLOAT: pss->ss_pvValue = &pss->ss_fOwned; break;
    default: pss->ss_pvValue = &pss->ss_strOwned; break;
  }
  sh_mapSymbols[strName] = pss;
  return pss;
}

void CShell::DeclareSymbol(const CTString &strDeclaration, void *pvValue) {
  const std::string str = strDeclaration.str_String;
  CShellParser sp(*this, str);
  // With names refused and evaluation on, a dimension can be a constant expression: [2*8] gives
  // 16.
  sp.sp_bConstOnly = true;
  sp.sp_bEval = true;
  // Filled in apart from the map, so a bad declaration leaves an earlier symbol of that name as it
  // was.
  auto pss = std::make_shared<CShellSymbol>();
  CShellSymbol &ss = *pss;
  try {
    // Attributes, then the type.
    std::string strWord;
    size_t iTypePos = 0;
    for (;;) {
      sp.SkipSpace();
      iTypePos = sp.sp_pos;
      if (!IsIdentStart(sp.Peek()) || sp.AtEnd()) sp.Fail(iTypePos, "expected a type but found " + sp.Describe());
      strWord = sp.Ident();
      ULONG ulFlag = 0;
      if (strWord == "persistent") ulFlag = SSF_PERSISTENT;
      else if (strWord == "user") ulFlag = SSF_USER;
      else if (strWord == "const") ulFlag = SSF_CONST;
      else break;
      // Attributes may come in any order, each at most once.
      if (ss.ss_ulFlags & ulFlag) sp.Fail(iTypePos, Quoted(strWord) + " given twice");
      ss.ss_ulFlags |= ulFlag;
    }
    if (strWord == "INDEX") ss.ss_stType = SHT_INDEX;
    else if (strWord == "FLOAT") ss.ss_stType = SHT_FLOAT;
    else if (strWord == "CTString") ss.ss_stType = SHT_STRING;
    else if (strWord == "void") ss.ss_stType = SHT_VOID;
    else sp.Fail(iTypePos, "unknown type " + Quoted(strWord));

    sp.SkipSpace();
    const size_t iNamePos = sp.sp_pos;
    if (!IsIdentStart(sp.Peek()) || sp.AtEnd()) sp.Fail(iNamePos, "expected a name but found " + sp.Describe());
    ss.ss_strName = sp.Ident();
    sp.SkipSpace();

    if (!sp.AtEnd() && sp.Peek() == '(') {
      ss.ss_bFunction = TRUE;
      if (ss.ss_stType == SHT_STRING) sp.Fail(iTypePos, "a function returns void, INDEX or FLOAT");
      if (ss.ss_ulFlags & SSF_PERSISTENT) sp.Fail(iNamePos, "a function cannot be persistent");
      if (ss.ss_ulFlags & SSF_CONST) sp.Fail(iNamePos, "a function cannot be const");
      sp.sp_pos++;
      sp.SkipSpace();
      if (!sp.AtEnd() && sp.Peek() == ')') {
        sp.sp_pos++;
      } else {
        for (;;) {
          sp.SkipSpace();
          const size_t iArgPos = sp.sp_pos;
          if (!IsIdentStart(sp.Peek()) || sp.AtEnd()) {
            sp.Fail(iArgPos, "expected an argument type but found " + sp.Describe());
          }
          const std::string strArg = sp.Ident();
          // (void) means the same as (). Since nothing may follow or precede it, ')' is expected
          // straight away.
          if (strArg == "void") {
            if (!ss.ss_astArgs.empty()) sp.Fail(iArgPos, "'void' must be the only argument");
            sp.Expect(')');
            break;
          }
          if (strArg == "INDEX") ss.ss_astArgs.push_back(SHT_INDEX);
          else if (strArg == "FLOAT") ss.ss_astArgs.push_back(SHT_FLOAT);
          else sp.Fail(iArgPos, "an argument is INDEX or FLOAT, not " + Quoted(strArg));
          // Tested after the push, so exactly SHELL_MAXARGS arguments still pass. CallTyped
          // depends on this limit.
          if (ss.ss_astArgs.size() > SHELL_MAXARGS) {
            sp.Fail(iArgPos, "more than " + std::to_string(SHELL_MAXARGS) + " arguments");
          }
          sp.SkipSpace();
          if (!sp.AtEnd() && sp.Peek() == ',') {
            sp.sp_pos++;
            continue;
          }
          sp.Expect(')');
          break;
        }
      }
    } else {
      if (ss.ss_stType == SHT_VOID) sp.Fail(iTypePos, "a variable cannot be void");
      if (!sp.AtEnd() && sp.Peek() == '[') {
        sp.sp_pos++;
        sp.SkipSpace();
        const size_t iDimPos = sp.sp_pos;
        CShellValue vDim = sp.Expr();
        sp.Expect(']');
        // No conversion is made here: [4.0] is refused.
        if (vDim.sv_stType != SHT_INDEX) sp.Fail(iDimPos, "the dimension must be an integer");
        // 0 has to be refused, as it would turn the array into a scalar.
        if (vDim.sv_iValue <= 0) sp.Fail(iDimPos, "the dimension must be positive");
        ss.ss_ctElements = vDim.sv_iValue;
      }
    }
    sp.Expect(';');
    sp.SkipSpace();
    if (!sp.AtEnd()) sp.Fail(sp.sp_pos, "unexpected " + sp.Describe() + " after ';'");
    if (pvValue == nullptr) sp.Fail(0, "no storage given");
  } catch (const ShellError &e) {
    WarningMessage("Shell: bad declaration \"%s\" at column %d: %s", PrintableText(str, 0, str.size()).c_str(),
                   (int)e.iPos + 1, e.strMessage.c_str());
    return;
  }
  ss.ss_pvValue = pvValue;
  // Replaces any earlier symbol of the name, including one the console made by assignment; the old
  // value is not carried over to the new storage.
  sh_mapSymbols[ss.ss_strName] = pss;
  if ((ss.ss_ulFlags & SSF_PERSISTENT) && !ss.ss_bFunction) ApplyPending(ss);
}

// Stores the values that were loaded before this symbol was declared. Element -1 stands for a
// scalar, so a value saved for a scalar does not fit an array, nor the other way round.
void CShell::ApplyPending(CShellSymbol &ss) {
  auto it = sh_mapPending.find(ss.ss_strName);
  if (it == sh_mapPending.end()) return;
  for (const auto &[iElement, v] : it->second) {
    CShellValue vOut;
    std::string strError;
    const bool bFits = (ss.ss_ctElements == 0 ? iElement == -1 : (iElement >= 0 && iElement < ss.ss_ctElements)) &&
                       Convert(v, ss.ss_stType, vOut, strError);
    if (!bFits) {
      std::string strTarget = ss.ss_strName;
      if (iElement >= 0) strTarget.append("[").append(std::to_string(iElement)).append("]");
      WarningMessage("Shell: saved value %s for '%s' does not fit its declaration; dropped",
                     ValueLiteral(v).c_str(), strTarget.c_str());
      // A value that does not fit costs only itself; the remaining elements are still applied.
      continue;
    }
    WriteSymbol(ss, iElement < 0 ? 0 : iElement, vOut);
  }
  // Dropped values go as well, so the next save no longer contains them.
  sh_mapPending.erase(it);
}

// Command errors go to the sink when one is set, otherwise to the console.
void CShell::Failed(const std::string &strMessage) {
  const std::string strLine = "Shell: " + strMessage;
  if (sh_pFailureSink) sh_pFailureSink(strLine);
  else CPrintF("%s\n", strLine.c_str());
}

namespace {
// The copies Execute runs from, one per level of nesting in all shells together (the engine's thread
// only): each keeps its room, so that a command run every tick copies without allocating.
constexpr INDEX CT_KEPT_COPIES = 2 * _ctMaxExecuteDepth;
// Indexed by _ctExecuting. A string keeps its capacity when a shorter text is assigned, which is
// what saves the allocation.
std::string _astrExecuting[CT_KEPT_COPIES];
INDEX _ctExecuting = 0;
}  // namespace

void CShell::Execute(const CTString &strCommands) {
  // Counted per shell, unlike _ctExecuting, which counts across all of them.
  if (sh_ctExecuteDepth >= _ctMaxExecuteDepth) {
    Failed("commands nested too deeply in \"" + StatementText(strCommands.str_String, 0) + "\"");
    return;
  }
  struct DepthCount {
    INDEX &ct;
    explicit DepthCount(INDEX &c) : ct(c) { ct++; }
    ~DepthCount() { ct--; }
  } dc(sh_ctExecuteDepth);
  // Our own copy: a command may assign the very string we were handed.
  std::string strOwn;
  // Each level needs its own slot, because an outer Execute is still reading from its copy while
  // an inner one runs. Beyond the kept slots a local string takes over.
  std::string &str = _ctExecuting < CT_KEPT_COPIES ? _astrExecuting[_ctExecuting] : strOwn;
  str = strCommands.str_String;
  // Raised only after the slot is chosen, and lowered on every way out, which frees the slot for
  // the next command.
  DepthCount dcAll(_ctExecuting);

  CShellParser sp(*this, str);
  size_t iPos = 0;
  for (;;) {
    sp.sp_pos = iPos;
    sp.SkipSpace();
    if (sp.AtEnd()) break;
    const size_t iStart = sp.sp_pos;
    try {
      sp.sp_bEval = false;
      sp.sp_ctDepth = 0;
      // In "f() + nosuch" the unknown name is found here, before f has been called.
      sp.Statement();
      // The second pass reads the same statement from its start, now with effects.
      sp.sp_pos = iStart;
      sp.sp_bEval = true;
      sp.sp_ctDepth = 0;
      sp.Statement();
    } catch (const ShellError &e) {
      // The rest of the text is abandoned, but statements that already ran keep their effects.
      Failed(e.strMessage + " in \"" + StatementText(str, iStart) + "\"");
      return;
    }
    iPos = sp.sp_pos;
    if (iPos < str.size()) iPos++;  // the ';'
  }
}

// Runs only the checking pass over the whole text and returns the first error, or an empty string.
// Nothing is called or written. Errors that need real values, such as a division by zero or an
// index out of range, are not found this way.
std::string CShell::Check(const CTString &strCommands, std::map<std::string, ShellType> &mapMade) {
  const std::string str = strCommands.str_String;
  CShellParser sp(*this, str);
  // The map belongs to the caller, so variables made by one text can be known to the next one
  // checked with it.
  sp.sp_pmapMade = &mapMade;
  size_t iPos = 0;
  for (;;) {
    sp.sp_pos = iPos;
    sp.SkipSpace();
    if (sp.AtEnd()) return "";
    const size_t iStart = sp.sp_pos;
    try {
      sp.sp_bEval = false;
      sp.sp_ctDepth = 0;
      sp.Statement();
    } catch (const ShellError &e) {
      return e.strMessage + " in \"" + StatementText(str, iStart) + "\"";
    }
    iPos = sp.sp_pos;
    if (iPos < str.size()) iPos++;  // the ';'
  }
}

// Gives 0 for an unknown name, a function, a string or an element out of range. A FLOAT is
// truncated and held to the INDEX limits.
INDEX CShell::GetINDEX(const CTString &strName, INDEX iElement) const {
  std::shared_ptr<CShellSymbol> pss = FindSymbol(strName.str_String);
  if (!pss || pss->ss_bFunction || !ElementInRange(*pss, iElement)) return 0;
  CShellValue v = ReadSymbol(*pss, iElement);
  if (v.sv_stType == SHT_INDEX) return v.sv_iValue;
  if (v.sv_stType == SHT_FLOAT) return FloatToIndexSaturated(v.sv_fValue);
  return 0;
}

FLOAT CShell::GetFLOAT(const CTString &strName, INDEX iElement) const {
  std::shared_ptr<CShellSymbol> pss = FindSymbol(strName.str_String);
  if (!pss || pss->ss_bFunction || !ElementInRange(*pss, iElement)) return 0.0f;
  CShellValue v = ReadSymbol(*pss, iElement);
  if (v.sv_stType == SHT_FLOAT) return v.sv_fValue;
  if (v.sv_stType == SHT_INDEX) return (FLOAT)v.sv_iValue;
  return 0.0f;
}

// Numbers are not turned into text: anything but a string variable gives an empty string.
CTString CShell::GetString(const CTString &strName, INDEX iElement) const {
  std::shared_ptr<CShellSymbol> pss = FindSymbol(strName.str_String);
  if (!pss || pss->ss_bFunction || pss->ss_stType != SHT_STRING || !ElementInRange(*pss, iElement)) return "";
  return ((const CTString *)pss->ss_pvValue)[iElement];
}

// Creates a scalar when the name is unknown, and silently ignores what does not fit. An existing
// FLOAT keeps its type and takes the converted value. The const flag is not consulted here; it
// binds assignments in commands.
void CShell::SetINDEX(const CTString &strName, INDEX iValue, INDEX iElement) {
  std::shared_ptr<CShellSymbol> pss = FindSymbol(strName.str_String);
  if (!pss) {
    if (iElement != 0) return;
    pss = CreateOwned(strName.str_String, SHT_INDEX);
  }
  if (pss->ss_bFunction || !ElementInRange(*pss, iElement)) return;
  if (pss->ss_stType == SHT_INDEX) WriteSymbol(*pss, iElement, MakeINDEX(iValue));
  else if (pss->ss_stType == SHT_FLOAT) WriteSymbol(*pss, iElement, MakeFLOAT((FLOAT)iValue));
}

void CShell::SetFLOAT(const CTString &strName, FLOAT fValue, INDEX iElement) {
  std::shared_ptr<CShellSymbol> pss = FindSymbol(strName.str_String);
  if (!pss) {
    if (iElement != 0) return;
    pss = CreateOwned(strName.str_String, SHT_FLOAT);
  }
  if (pss->ss_bFunction || !ElementInRange(*pss, iElement)) return;
  if (pss->ss_stType == SHT_FLOAT) WriteSymbol(*pss, iElement, MakeFLOAT(fValue));
  else if (pss->ss_stType == SHT_INDEX) WriteSymbol(*pss, iElement, MakeINDEX(FloatToIndexSaturated(fValue)));
}

void CShell::SetString(const CTString &strName, const CTString &strValue, INDEX iElement) {
  std::shared_ptr<CShellSymbol> pss = FindSymbol(strName.str_String);
  if (!pss) {
    if (iElement != 0) return;
    pss = CreateOwned(strName.str_String, SHT_STRING);
  }
  // No conversion here: a numeric symbol stays as it was.
  if (pss->ss_bFunction || pss->ss_stType != SHT_STRING || !ElementInRange(*pss, iElement)) return;
  ((CTString *)pss->ss_pvValue)[iElement] = strValue;
}

// Functions count as well as variables.
BOOL CShell::HasSymbol(const CTString &strName) const { return FindSymbol(strName.str_String) != nullptr; }

BOOL CShell::HasSymbolWithPrefix(const CTString &strPrefix) const {
  const std::string_view strStart = strPrefix.str_String;
  // Names are kept sorted, so the first one not less than the prefix is the only one that needs
  // testing: if it does not start with the prefix, none does.
  auto it = sh_mapSymbols.lower_bound(strStart);
  return it != sh_mapSymbols.end() && it->first.compare(0, strStart.size(), strStart) == 0;
}

// This and the two tests below answer FALSE for an unknown name.
BOOL CShell::IsPersistent(const CTString &strName) const {
  std::shared_ptr<CShellSymbol> pss = FindSymbol(strName.str_String);
  return pss && (pss->ss_ulFlags & SSF_PERSISTENT);
}

BOOL CShell::IsUser(const CTString &strName) const {
  std::shared_ptr<CShellSymbol> pss = FindSymbol(strName.str_String);
  return pss && (pss->ss_ulFlags & SSF_USER);
}

BOOL CShell::IsConst(const CTString &strName) const {
  std::shared_ptr<CShellSymbol> pss = FindSymbol(strName.str_String);
  return pss && (pss->ss_ulFlags & SSF_CONST);
}

void CShell::SavePersistent_t(CTStream &strm) {
  struct Line {
    std::string strName;
    INDEX iElement;  // -1 for a scalar
    std::string strValue;
  };
  std::vector<Line> aLines;
  for (const auto &[strName, pss] : sh_mapSymbols) {
    const CShellSymbol &ss = *pss;
    // The flag alone is not enough, as a function has no value to save.
    if (!(ss.ss_ulFlags & SSF_PERSISTENT) || ss.ss_bFunction) continue;
    const INDEX ct = ss.ss_ctElements == 0 ? 1 : ss.ss_ctElements;
    for (INDEX i = 0; i < ct; i++) {
      CShellValue v = ReadSymbol(ss, i);
      // No literal reads back as inf or NaN; the storage's default takes over next time.
      if (v.sv_stType == SHT_FLOAT && !std::isfinite(v.sv_fValue)) continue;
      aLines.push_back({strName, ss.ss_ctElements == 0 ? -1 : i, ValueLiteral(v)});
    }
  }
  // Saved values whose symbol has not been declared are written out again, so a session that never
  // declares them does not lose them.
  for (const auto &[strName, mapValues] : sh_mapPending) {
    for (const auto &[iElement, v] : mapValues) aLines.push_back({strName, iElement, ValueLiteral(v)});
  }
  std::sort(aLines.begin(), aLines.end(), [](const Line &a, const Line &b) {
    // Elements compare as numbers, so [2] comes before [10]. Sorting also merges the pending lines
    // with the declared ones into one order.
    return a.strName != b.strName ? a.strName < b.strName : a.iElement < b.iElement;
  });
  for (const Line &l : aLines) {
    std::string str = l.strName;
    if (l.iElement >= 0) str.append("[").append(std::to_string(l.iElement)).append("]");
    str.append("=").append(l.strValue).append(";\n");
    strm.Write_t(str.data(), str.size());  // a string value may hold a NUL, which PutLine_t would cut at
  }
}

void CShell::LoadPersistent_t(CTStream &strm) {
  struct Entry {
    std::string strName;
    INDEX iElement;  // -1 for a scalar
    CShellValue v;
  };
  std::vector<Entry> aEntries;
  CTString strLine;
  INDEX iLine = 0;
  // Everything is read and checked before anything is applied.
  while (strm.GetLineOrEOF_t(strLine)) {
    iLine++;
    const std::string str = strLine.str_String;
    CShellParser sp(*this, str);
    sp.sp_bConstOnly = true;
    sp.sp_bEval = true;
    try {
      sp.SkipSpace();
      // An empty line is passed over but still counted, so line numbers in errors stay right.
      if (sp.AtEnd()) continue;
      const size_t iNamePos = sp.sp_pos;
      if (!IsIdentStart(sp.Peek())) sp.Fail(iNamePos, "expected a name but found " + sp.Describe());
      Entry e{sp.Ident(), -1, CShellValue()};
      sp.SkipSpace();
      size_t iIndexPos = 0;
      if (!sp.AtEnd() && sp.Peek() == '[') {
        sp.sp_pos++;
        sp.SkipSpace();
        iIndexPos = sp.sp_pos;
        CShellValue vIndex = sp.Expr();
        sp.Expect(']');
        if (vIndex.sv_stType != SHT_INDEX) sp.Fail(iIndexPos, "the index must be an integer");
        if (vIndex.sv_iValue < 0) sp.Fail(iIndexPos, "negative index");
        e.iElement = vIndex.sv_iValue;
      }
      sp.Expect('=');
      sp.SkipSpace();
      const size_t iValuePos = sp.sp_pos;
      e.v = sp.Expr();
      sp.SkipSpace();
      // The ';' is optional when reading, though saving writes it.
      if (!sp.AtEnd() && sp.Peek() == ';') sp.sp_pos++;
      sp.SkipSpace();
      if (!sp.AtEnd()) sp.Fail(sp.sp_pos, "unexpected " + sp.Describe() + " after the value");

      std::shared_ptr<CShellSymbol> pss = FindSymbol(e.strName);
      // Only a declared persistent variable can be checked now. Any other entry is kept as read
      // and judged by ApplyPending when its declaration comes.
      if (pss && (pss->ss_ulFlags & SSF_PERSISTENT) && !pss->ss_bFunction) {
        const CShellSymbol &ss = *pss;
        if (ss.ss_ctElements == 0 && e.iElement >= 0) sp.Fail(iNamePos, Quoted(e.strName) + " is not an array");
        if (ss.ss_ctElements > 0 && e.iElement < 0) sp.Fail(iNamePos, Quoted(e.strName) + " is an array");
        if (ss.ss_ctElements > 0 && e.iElement >= ss.ss_ctElements) {
          sp.Fail(iIndexPos, "index " + std::to_string(e.iElement) + " out of range 0.." +
                                 std::to_string(ss.ss_ctElements - 1) + " of " + Quoted(e.strName));
        }
        CShellValue vOut;
        std::string strError;
        if (!Convert(e.v, ss.ss_stType, vOut, strError)) sp.Fail(iValuePos, strError + " for " + Quoted(e.strName));
        // Kept in the symbol's type, as the writing loop below makes no conversion.
        e.v = vOut;
      }
      aEntries.push_back(std::move(e));
    } catch (const ShellError &e) {
      // Leaves before the loop below, so one bad line means no variable changes.
      ThrowF_t("%s line %d, column %d: %s", strm.strm_strName.c_str(), (int)iLine, (int)e.iPos + 1,
               e.strMessage.c_str());
    }
  }
  for (Entry &e : aEntries) {
    std::shared_ptr<CShellSymbol> pss = FindSymbol(e.strName);
    if (pss && (pss->ss_ulFlags & SSF_PERSISTENT) && !pss->ss_bFunction) {
      WriteSymbol(*pss, e.iElement < 0 ? 0 : e.iElement, e.v);
    } else {
      // A later line for the same element replaces the earlier one.
      sh_mapPending[e.strName][e.iElement] = std::move(e.v);
    }
  }
}

void CShell::Clear() {
  // Frees values the shell owns; storage handed to DeclareSymbol belongs to its owner and keeps
  // its contents.
  sh_mapSymbols.clear();
  sh_mapPending.clear();
  // Only the engine's shell declares these: they are global variables, and another shell being
  // cleared must not reset them.
  if (this == &_shell) DeclareEngineSymbols();
}

void CShell::DeclareEngineSymbols() {
  // The defaults are set before declaring, so each Clear of the engine's shell also undoes changes
  // made to these variables.
  gfx_bRenderModels = 1;
  DeclareSymbol("INDEX gfx_bRenderModels;", &gfx_bRenderModels);
  std::fill(std::begin(tmp_ai), std::end(tmp_ai), 0);
  DeclareSymbol(CTString::Format("INDEX tmp_ai[%d];", (int)CT_TMP_AI), tmp_ai);
}
