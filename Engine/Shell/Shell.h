#pragma once
// The console shell: named INDEX, FLOAT and CTString variables and C functions that the module declares
// on its own storage, console commands that read and set them, and the persistent ones kept with the
// user's configuration.
//
// Declarations: "[persistent] [user] [const] TYPE name[dim];" with TYPE INDEX, FLOAT or CTString, the
// dimension an integer constant expression, or "[user] RET Name(ARGS);" with RET void, INDEX or FLOAT and
// ARGS "void", empty or up to SHELL_MAXARGS of INDEX/FLOAT. The storage is the caller's; declaring never
// writes it, except to hand over a persistent value that was loaded before the name was declared.
// Declaring a known name again rebinds it to the new storage (a class may be initialised again after it
// was released; the old storage is never touched again).
//
// Commands: statements separated by ';': "name = expr", "name[expr] = expr", "Name(expr, ...)" or a bare
// expression, whose value is printed. A failing statement prints one "Shell: " line, has no effect and
// stops the rest of the text. Statements are checked completely before anything runs, so a syntax, name
// or type error never calls a function.
//
// Names the module never declares but still sets (for the game executable, e.g. "gam_bQuickSave=1;"):
// assigning to an unknown name creates a plain variable of the assigned value's type (INDEX, FLOAT or
// CTString) whose storage the shell owns, so that the host reads it back with GetINDEX and friends. Such
// a variable is neither persistent nor user; a later declaration of the name rebinds it like any other.
// The typed setters below create variables the same way.
//
// Persistence: SavePersistent_t writes "name=value;" and "name[i]=value;" lines sorted by name; values
// loaded for names that are not (yet) declared persistent wait for their declaration and are written
// back by the next save, so a configuration survives a run that never declares some of its names.
//
// Names are case-sensitive. The shell runs on the engine's thread only.
#include <Engine/Base/CTString.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTStream;

#define SHELL_MAXARGS 6       // arguments of a console function
#define SHELL_MAXDEPTH 64     // nesting of parentheses, signs, calls and indices in one expression

enum ShellType { SHT_VOID, SHT_INDEX, SHT_FLOAT, SHT_STRING };

// A value while commands are evaluated; only the field of its type is meaningful.
struct CShellValue {
  ShellType sv_stType = SHT_VOID;
  INDEX sv_iValue = 0;
  FLOAT sv_fValue = 0.0f;
  std::string sv_strValue;
};

#define SSF_PERSISTENT (1UL << 0)
#define SSF_USER       (1UL << 1)
#define SSF_CONST      (1UL << 2)

struct CShellSymbol {
  std::string ss_strName;
  ULONG ss_ulFlags = 0;
  ShellType ss_stType = SHT_VOID;     // variable type, or the function's return type
  BOOL ss_bFunction = FALSE;
  INDEX ss_ctElements = 0;            // 0 for a scalar, else the array size
  std::vector<ShellType> ss_astArgs;  // function argument types
  void *ss_pvValue = nullptr;         // the storage, or the function
  // Storage of variables the shell created itself.
  INDEX ss_iOwned = 0;
  FLOAT ss_fOwned = 0.0f;
  CTString ss_strOwned;
};

class ENGINE_API CShell {
public:
  CShell() = default;
  CShell(const CShell &) = delete;
  CShell &operator=(const CShell &) = delete;

  // Declares a variable on pvValue's storage or a function at pvValue. A bad text is reported with
  // WarningMessage (text and column) and declares nothing.
  void DeclareSymbol(const CTString &strDeclaration, void *pvValue);
  // Runs console commands; errors go to the console, see above, or to sh_pFailureSink when it is set.
  void Execute(const CTString &strCommands);
  // Takes a failing statement's "Shell: " line (without its newline) instead of the console: the host
  // names the tick and the script line it came from.
  std::function<void(const std::string &)> sh_pFailureSink;
  // Checks console commands as Execute checks them before it runs them, and runs nothing: "" when every
  // statement would run, else the message of the "Shell: " line of the first that would not. A plain
  // variable an assignment would make is added to mapMade with its type; those already there count as
  // made, so that a text is checked against what the texts before it would make.
  std::string Check(const CTString &strCommands, std::map<std::string, ShellType> &mapMade);

  // Typed access for the engine and tests. Numbers convert between INDEX and FLOAT (FLOAT to INDEX
  // truncates, saturating at the INDEX range); an unknown name, a function, a wrong kind or an element out
  // of range reads as 0 or "" and is not written. Setters ignore const, which only guards the console, and
  // create an owned variable for an unknown name.
  INDEX GetINDEX(const CTString &strName, INDEX iElement = 0) const;
  FLOAT GetFLOAT(const CTString &strName, INDEX iElement = 0) const;
  CTString GetString(const CTString &strName, INDEX iElement = 0) const;
  void SetINDEX(const CTString &strName, INDEX iValue, INDEX iElement = 0);
  void SetFLOAT(const CTString &strName, FLOAT fValue, INDEX iElement = 0);
  void SetString(const CTString &strName, const CTString &strValue, INDEX iElement = 0);

  BOOL HasSymbol(const CTString &strName) const;
  // Whether some symbol's name starts with strPrefix ("ctl_", say).
  BOOL HasSymbolWithPrefix(const CTString &strPrefix) const;
  BOOL IsPersistent(const CTString &strName) const;
  BOOL IsUser(const CTString &strName) const;
  BOOL IsConst(const CTString &strName) const;

  // Writes all persistent values as command lines.
  void SavePersistent_t(CTStream &strm);
  // Reads such lines; a malformed line throws naming the stream and line, and nothing of the file is used.
  void LoadPersistent_t(CTStream &strm);

  // Forgets every symbol and every waiting persistent value. The engine's shell (_pShell) then declares
  // its own variables again at their defaults (gfx_bRenderModels), as it does when it starts.
  void Clear();

private:
  friend class CShellParser;
  std::map<std::string, std::shared_ptr<CShellSymbol>, std::less<>> sh_mapSymbols;
  // Loaded values waiting for a persistent declaration: name -> element (-1 for a scalar) -> value.
  std::map<std::string, std::map<INDEX, CShellValue>, std::less<>> sh_mapPending;
  INDEX sh_ctExecuteDepth = 0;  // console functions may run commands themselves

  // Shared so that a symbol stays valid while a console function rebinds or clears it.
  std::shared_ptr<CShellSymbol> FindSymbol(std::string_view strName) const;
  std::shared_ptr<CShellSymbol> CreateOwned(const std::string &strName, ShellType st);
  void ApplyPending(CShellSymbol &ss);
  // A failing statement's line, to the sink or the console.
  void Failed(const std::string &strMessage);
  // The engine's own variables, for the engine's shell only.
  void DeclareEngineSymbols();
};

ENGINE_API extern CShell *_pShell;

// The engine's debug integers "tmp_ai[10]": set from the console to switch debugging aids on; the
// engine's shell declares them, at 0, when it starts and whenever it is cleared.
constexpr INDEX CT_TMP_AI = 10;
ENGINE_API extern INDEX tmp_ai[CT_TMP_AI];
