/*
 * Exercises CShell through text: declarations bind host variables and functions to names, Execute
 * runs commands against them, and persistent values are saved as command lines and loaded back.
 * Outcomes are read from the bound variables, from what the console functions noted about their
 * calls, and from the console and warning lists of the global _pRecorder. The recorder and the
 * global _pShell outlive a single test, so they have to be cleared before their contents mean
 * anything. The two fixtures each own a CShell bound to their own members, while SaveText and
 * LoadText move persistent text through memory streams.
 */
#include <Engine/Shell/Shell.h>
#include <Engine/Base/Recorder.h>
#include <Engine/Base/Stream.h>
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <vector>

namespace {

// Console functions record what they were called with.
std::vector<INDEX> _aiAppearanceArgs;
// Counts calls because the function has no arguments or result to inspect; ShellTest::SetUp puts
// it back to 0.
INDEX _ctStatisticsCalls = 0;

// Returning the sum gives every argument a share in the result, so a printed or assigned value
// also shows that the return value came through: 1, 2, 3, 4 gives 10.
INDEX SetPlayerAppearance(INDEX i0, INDEX i1, INDEX i2, INDEX i3) {
  _aiAppearanceArgs = {i0, i1, i2, i3};
  return i0 + i1 + i2 + i3;
}
void MakeWorldStatistics(void) { _ctStatisticsCalls++; }
// Mixes a FLOAT and an INDEX parameter, so a call only comes out right if each argument reaches
// the function in its own type.
FLOAT Scale(FLOAT f, INDEX i) { return f * (FLOAT)i; }

// Gives each test a new shell with one symbol of every kind: the three value types, an array, a
// const and three functions. Tests compare these members directly with what the commands should
// have done.
class ShellTest : public ::testing::Test {
protected:
  CShell sh;
  INDEX iVar = 0;
  FLOAT fVar = 0.0f;
  CTString strVar;
  // The length has to agree with the [30+1] in the declaration below, since the shell checks
  // indices against the declared size and not against this array.
  INDEX aiSelect[31] = {};
  // The C++ variable is not const; only its declaration to the shell is. That lets TypedAccess
  // change it through SetFLOAT while console assignments to it are refused.
  FLOAT fConst = 0.25f;

  void SetUp() override {
    _pRecorder->Clear();
    _aiAppearanceArgs.clear();
    _ctStatisticsCalls = 0;
    sh.DeclareSymbol("user INDEX iVar;", &iVar);
    sh.DeclareSymbol("user FLOAT fVar;", &fVar);
    sh.DeclareSymbol("user CTString strVar;", &strVar);
    sh.DeclareSymbol("user INDEX ctl_bSelectWeapon[30+1];", aiSelect);
    sh.DeclareSymbol("user const FLOAT net_tmLatencyAvg;", &fConst);
    sh.DeclareSymbol("INDEX SetPlayerAppearance(INDEX, INDEX, INDEX, INDEX);", (void *)&SetPlayerAppearance);
    sh.DeclareSymbol("user void MakeWorldStatistics(void);", (void *)&MakeWorldStatistics);
    sh.DeclareSymbol("FLOAT Scale(FLOAT, INDEX);", (void *)&Scale);
    // A failed assertion here keeps the test body from running on half-declared symbols. The
    // message is evaluated only on failure, when the list has an element 0 to read.
    ASSERT_TRUE(_pRecorder->rec_astrWarnings.empty()) << _pRecorder->rec_astrWarnings[0].c_str();
  }

  // Refers to the recorder's live list, so the contents change with each Execute and vanish on
  // Clear.
  const std::vector<CTString> &Console() const { return _pRecorder->rec_astrConsole; }
};

// Builds the string from both ends of the buffer, because the stream's bytes are not a terminated
// C string.
std::string SaveText(CShell &sh) {
  CTMemoryStream strm;
  sh.SavePersistent_t(strm);
  return std::string(strm.mstrm_aubData.begin(), strm.mstrm_aubData.end());
}

// Lets the CEngineError of a malformed text pass to the caller; MalformedFileChangesNothing relies
// on catching it.
void LoadText(CShell &sh, const std::string &str) {
  CTMemoryStream strm(str.data(), str.size());
  sh.LoadPersistent_t(strm);
}

TEST(ShellDeclare, FormsAndAttributes) {
  struct Case {
    const char *strDeclaration;
    const char *strName;
    BOOL bPersistent, bUser, bConst;
  };
  // The rows vary the order of the attributes, the white space and the gap before the semicolon,
  // none of which may change the outcome. In the last row a tab and a newline separate the words.
  const Case acases[] = {
    {.strDeclaration = "persistent user INDEX hud_bShowWeapon;", .strName = "hud_bShowWeapon", .bPersistent = TRUE,
     .bUser = TRUE, .bConst = FALSE},
    {.strDeclaration = "     INDEX hud_bShowAll;", .strName = "hud_bShowAll", .bPersistent = FALSE, .bUser = FALSE,
     .bConst = FALSE},
    {.strDeclaration = "user const FLOAT net_tmLatencyAvg;", .strName = "net_tmLatencyAvg", .bPersistent = FALSE,
     .bUser = TRUE, .bConst = TRUE},
    {.strDeclaration = "user FLOAT cht_fTranslationMultiplier ;", .strName = "cht_fTranslationMultiplier",
     .bPersistent = FALSE, .bUser = TRUE, .bConst = FALSE},
    {.strDeclaration = "persistent user FLOAT ent_tmMorvaneIn  ;", .strName = "ent_tmMorvaneIn", .bPersistent = TRUE,
     .bUser = TRUE, .bConst = FALSE},
    {.strDeclaration = "const persistent user INDEX cht_bOrder;", .strName = "cht_bOrder", .bPersistent = TRUE,
     .bUser = TRUE, .bConst = TRUE},
    {.strDeclaration = "\tuser\nCTString  plr_strName ; ", .strName = "plr_strName", .bPersistent = FALSE,
     .bUser = TRUE, .bConst = FALSE},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strDeclaration);
    _pRecorder->Clear();
    CShell sh;
    // Big enough for any of the types; the declaration must leave it as it is.
    CTString strStorage("keep");
    INDEX iStorage = 7;
    FLOAT fStorage = 0.5f;
    const std::string strDecl = c.strDeclaration;
    // Picks storage of the declared type by searching the declaration's text, with INDEX as the
    // fallback. The shell gets an untyped pointer, so a mismatch here would let it treat the wrong
    // object as, say, a CTString.
    void *pv = strDecl.find("CTString") != std::string::npos ? (void *)&strStorage
               : strDecl.find("FLOAT") != std::string::npos  ? (void *)&fStorage
                                                              : (void *)&iStorage;
    sh.DeclareSymbol(c.strDeclaration, pv);
    EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
    EXPECT_TRUE(sh.HasSymbol(c.strName));
    EXPECT_EQ(sh.IsPersistent(c.strName), c.bPersistent);
    EXPECT_EQ(sh.IsUser(c.strName), c.bUser);
    EXPECT_EQ(sh.IsConst(c.strName), c.bConst);
    // Binding must not initialise: the host's 7, 0.5 and "keep" are its default values and have to
    // survive the declaration.
    EXPECT_EQ(iStorage, 7);
    EXPECT_EQ(fStorage, 0.5f);
    EXPECT_EQ(strStorage, "keep");
  }
}

TEST(ShellDeclare, BadDeclarationsWarnWithColumnAndDeclareNothing) {
  struct Case {
    const char *strDeclaration;
    INDEX iColumn;
  };
  // Columns count from 1 and point at the offending token. In "INDEX x[1/0];" the slash is
  // character 10, in "INDEX x" the missing semicolon is noticed at 8, just past the end, and in
  // the last row column 51 is the seventh parameter (9 + 6 * 7).
  const Case acases[] = {
    {"INDEX;", 6},
    {"user INDX x;", 6},
    {"INDEX x", 8},
    {"INDEX x[0];", 9},
    {"INDEX x[30-31];", 9},
    {"INDEX x[n];", 9},
    {"INDEX x[2.5];", 9},
    {"INDEX x[1/0];", 10},
    {"user user INDEX x;", 6},
    {"void x;", 1},
    {"INDEX x; INDEX y;", 10},
    {"CTString x(void);", 1},
    {"persistent void x(void);", 17},
    {"INDEX x(CTString);", 9},
    {"INDEX x(void, INDEX);", 13},
    {"INDEX x(INDEX INDEX);", 15},
    {"INDEX x(INDEX, INDEX, INDEX, INDEX, INDEX, INDEX, INDEX);", 51},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strDeclaration);
    _pRecorder->Clear();
    CShell sh;
    INDEX iStorage = 0;
    sh.DeclareSymbol(c.strDeclaration, &iStorage);
    // Has to be fatal, since the next line reads element 0.
    ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
    const std::string strWarning = _pRecorder->rec_astrWarnings[0].c_str();
    EXPECT_NE(strWarning.find(c.strDeclaration), std::string::npos) << strWarning;
    // The colon closes the number, so an expected column 1 is not satisfied by a reported column
    // 10 or 17.
    EXPECT_NE(strWarning.find("column " + std::to_string(c.iColumn) + ":"), std::string::npos) << strWarning;
    EXPECT_FALSE(sh.HasSymbol("x"));
    // Matters for "INDEX x; INDEX y;": text after the first semicolon rejects the whole
    // declaration, so neither name may exist.
    EXPECT_FALSE(sh.HasSymbol("y"));
  }
}

TEST(ShellDeclare, MissingStorageDeclaresNothing) {
  _pRecorder->Clear();
  CShell sh;
  sh.DeclareSymbol("INDEX x;", nullptr);
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_FALSE(sh.HasSymbol("x"));
}

// The second declaration replaces the first completely. Its attributes are not merged with the old
// ones, which is why persistent is gone afterwards, and the old variable keeps its 1.
TEST(ShellDeclare, DeclaringAgainRebindsToTheNewStorage) {
  _pRecorder->Clear();
  CShell sh;
  INDEX iOld = 1, iNew = 2;
  sh.DeclareSymbol("persistent INDEX x;", &iOld);
  sh.DeclareSymbol("user INDEX x;", &iNew);
  sh.Execute("x=5;");
  EXPECT_EQ(iOld, 1);
  EXPECT_EQ(iNew, 5);
  EXPECT_FALSE(sh.IsPersistent("x"));
  EXPECT_TRUE(sh.IsUser("x"));
}

TEST_F(ShellTest, ExpressionsAssignToTheVariables) {
  struct Case {
    const char *strCommand;
    INDEX iExpected;
    FLOAT fExpected;
  };
  // Arithmetic stays in INDEX until a FLOAT takes part, whatever the target is: 7/2 gives 3 and
  // then 3.0, while 7/2.0 gives 3.5. INDEX results wrap at 32 bits, so 65536*65536 is 0, and
  // conversion cuts toward zero, so -7.9 becomes -7. A number too small for FLOAT, such as 1e-50,
  // becomes 0 without an error.
  const Case acases[] = {
    {"iVar=1+2*3", 7, 0},
    {"iVar=(1+2)*3", 9, 0},
    {"iVar = 10 - 4 - 3", 3, 0},
    {"iVar=-7/2", -3, 0},
    {"iVar=7.9", 7, 0},
    {"iVar=-7.9", -7, 0},
    {"iVar=--5", 5, 0},
    {"iVar=+5", 5, 0},
    {"iVar=2147483647+1", INT_MIN, 0},
    {"iVar=-2147483648", INT_MIN, 0},
    {"iVar=-2147483648/-1", INT_MIN, 0},
    {"iVar=65536*65536", 0, 0},
    {"iVar=fVar+3", 3, 0},
    {"fVar=1e3", 0, 1000.0f},
    {"fVar=.5", 0, 0.5f},
    {"fVar=5.", 0, 5.0f},
    {"fVar=-2.5e-1", 0, -0.25f},
    {"fVar=7/2", 0, 3.0f},
    {"fVar=7/2.0", 0, 3.5f},
    {"fVar=-(-(1.5))", 0, 1.5f},
    {"fVar=net_tmLatencyAvg*2", 0, 0.5f},
    {"fVar=1e-50", 0, 0.0f},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strCommand);
    // Both variables start from zero in each round, because a row also states that the variable it
    // does not assign stays 0, and "iVar=fVar+3" reads fVar as 0.
    iVar = 0;
    fVar = 0.0f;
    _pRecorder->Clear();
    sh.Execute(c.strCommand);
    EXPECT_TRUE(Console().empty()) << Console()[0].c_str();
    EXPECT_EQ(iVar, c.iExpected);
    EXPECT_EQ(fVar, c.fExpected);
  }
}

TEST_F(ShellTest, StringLiteralsAndEscapes) {
  sh.Execute("strVar=\"a \\\"q\\\" b\\\\\"");
  EXPECT_EQ(strVar, "a \"q\" b\\");
  // The semicolon inside the quotes belongs to the string; only the one after the closing quote
  // ends the statement.
  sh.Execute("strVar=\"x;y\"; iVar=1");
  EXPECT_EQ(strVar, "x;y");
  EXPECT_EQ(iVar, 1);
  EXPECT_TRUE(Console().empty());
}

TEST_F(ShellTest, ArrayElements) {
  sh.Execute("ctl_bSelectWeapon[30]=1; ctl_bSelectWeapon[2+1]=4; iVar=ctl_bSelectWeapon[30]+ctl_bSelectWeapon[3]");
  EXPECT_TRUE(Console().empty());
  EXPECT_EQ(aiSelect[30], 1);
  EXPECT_EQ(aiSelect[3], 4);
  EXPECT_EQ(iVar, 5);
  EXPECT_EQ(sh.GetINDEX("ctl_bSelectWeapon", 30), 1);
  // Index 31 is one past the last element, and reading there yields 0 instead of an error line.
  EXPECT_EQ(sh.GetINDEX("ctl_bSelectWeapon", 31), 0);
  // The value comes before the index in this call: 9 is stored in element 0.
  sh.SetINDEX("ctl_bSelectWeapon", 9, 0);
  EXPECT_EQ(aiSelect[0], 9);
  sh.SetINDEX("ctl_bSelectWeapon", 9, 31);  // out of range: nothing written past the storage
}

TEST_F(ShellTest, FunctionCalls) {
  sh.Execute("SetPlayerAppearance(1, 2, 3, 4)");
  EXPECT_EQ(_aiAppearanceArgs, (std::vector<INDEX>{1, 2, 3, 4}));
  ASSERT_EQ(Console().size(), 1u);
  // A bare call prints its result like any other expression, here 1+2+3+4; the void calls further
  // down print nothing.
  EXPECT_EQ(Console()[0], "10\n");

  _pRecorder->Clear();
  sh.Execute("MakeWorldStatistics(); MakeWorldStatistics( )");
  EXPECT_EQ(_ctStatisticsCalls, 2);
  EXPECT_TRUE(Console().empty());

  // The argument -4.9 is cut to -4 for an INDEX parameter, so the sum is 2 and iVar becomes 4.
  // Scale receives 1.5 and 4 and returns 6.
  sh.Execute("iVar=SetPlayerAppearance(1,2,3,-4.9)*2; fVar=Scale(1.5, 4)");
  EXPECT_EQ(_aiAppearanceArgs, (std::vector<INDEX>{1, 2, 3, -4}));
  EXPECT_EQ(iVar, 4);
  EXPECT_EQ(fVar, 6.0f);
}

// A statement that fails in its checks never calls a function, even one before the fault.
TEST_F(ShellTest, FaultyStatementCallsNothing) {
  const char *astrCommands[] = {
    "iVar=MakeWorldStatistics()",
    "iVar=SetPlayerAppearance(1,2,3,4) + MakeWorldStatistics()",
    "SetPlayerAppearance(1,2,3)",
    "SetPlayerAppearance(1,2,3,\"x\")",
    "MakeWorldStatistics(1)",
    "MakeWorldStatistics",
    "SetPlayerAppearance(1,2,3,4) nosuch",
    "MakeWorldStatistics() = 1",
  };
  // The call records are not cleared between rounds, since each command has to leave them
  // untouched.
  for (const char *strCommand : astrCommands) {
    SCOPED_TRACE(strCommand);
    _pRecorder->Clear();
    sh.Execute(strCommand);
    ASSERT_EQ(Console().size(), 1u);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(std::string(Console()[0].c_str()).rfind("Shell: ", 0), 0u) << Console()[0].c_str();
    EXPECT_TRUE(_aiAppearanceArgs.empty());
    EXPECT_EQ(_ctStatisticsCalls, 0);
    EXPECT_EQ(iVar, 0);
  }
}

TEST_F(ShellTest, SeveralStatementsRunInOrder) {
  // Blanks around statements, an empty statement between two semicolons and a trailing one are all
  // accepted. fVar can only reach 1.5 if iVar was already assigned when the second statement ran.
  sh.Execute("  iVar = 1 ; fVar=iVar+0.5;;strVar=\"s\";  ");
  EXPECT_EQ(iVar, 1);
  EXPECT_EQ(fVar, 1.5f);
  EXPECT_EQ(strVar, "s");
  EXPECT_TRUE(Console().empty());
}

TEST_F(ShellTest, ErrorPrintsOneLineAndStopsTheRest) {
  sh.Execute("iVar=1; fVar=1/0; strVar=\"later\"");
  EXPECT_EQ(iVar, 1);
  EXPECT_EQ(fVar, 0.0f);
  EXPECT_EQ(strVar, "");
  ASSERT_EQ(Console().size(), 1u);
  // The message quotes the failing statement alone, without its leading blank and without its
  // neighbours.
  EXPECT_EQ(Console()[0], "Shell: division by zero in \"fVar=1/0\"\n");
}

TEST_F(ShellTest, ErrorsLeaveTheTargetUnchanged) {
  struct Case {
    // A std::string instead of a plain pointer, because one command holds a zero byte and needs
    // its length of 6 to keep it.
    std::string strCommand;
    const char *strProblem;
  };
  // The rows cover faults of syntax, type, range and symbol kind. Limits sit right beside accepted
  // values elsewhere: 2147483649 fails where -2147483648 passes, and 65 levels fail where 64 pass.
  const Case acases[] = {
    {"iVar=1/0", "division by zero"},
    {"iVar=1.0/0", "division by zero"},
    {"iVar=1/(2-2.0)", "division by zero"},
    {"iVar=nosuch+1", "unknown symbol 'nosuch'"},
    {"iVar=1+", "expected a value"},
    {"iVar=(1", "expected ')'"},
    {"iVar=1 2", "expected ';'"},
    {"iVar=$", "expected a value"},
    {std::string("iVar=\0", 6), "character 0x00"},
    {"iVar=12abc", "malformed number"},
    {"iVar=1e", "malformed number"},
    {"iVar=\"abc\"", "expected INDEX but got CTString"},
    {"strVar=1", "expected CTString but got INDEX"},
    {"iVar=\"abc", "unterminated string"},
    {"strVar=\"a\\x\"", "unknown escape"},
    {"iVar=\"a\"+1", "string cannot be used in arithmetic"},
    {"iVar=1e10", "out of INDEX range"},
    {"iVar=2147483649", "out of INDEX range"},
    {"fVar=1e39", "out of FLOAT range"},
    {"fVar=1e30*1e30", "out of FLOAT range"},
    {"net_tmLatencyAvg=1", "'net_tmLatencyAvg' is const"},
    {"ctl_bSelectWeapon[31]=1", "index 31 out of range 0..30"},
    {"ctl_bSelectWeapon[-1]=1", "index -1 out of range"},
    {"iVar=ctl_bSelectWeapon[31]", "index 31 out of range"},
    {"ctl_bSelectWeapon=1", "is an array"},
    {"iVar=ctl_bSelectWeapon", "is an array"},
    {"iVar[0]=1", "not an array"},
    {"iVar=fVar[0]", "not an array"},
    {"nosuch[0]=1", "unknown array 'nosuch'"},
    {"iVar=iVar()", "not a function"},
    {"SetPlayerAppearance=1", "cannot assign to function"},
    {"iVar=" + std::string(65, '(') + "1" + std::string(65, ')'), "nested too deeply"},
    {"iVar=" + std::string(65, '-') + "1", "nested too deeply"},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strCommand);
    _pRecorder->Clear();
    sh.Execute(c.strCommand);
    ASSERT_EQ(Console().size(), 1u);
    const std::string strLine = Console()[0].c_str();
    EXPECT_EQ(strLine.rfind("Shell: ", 0), 0u) << strLine;
    EXPECT_NE(strLine.find(c.strProblem), std::string::npos) << strLine;
    // The first four characters of the command, such as "iVar" or "ctl_", suffice to show that the
    // statement is quoted in the error line.
    EXPECT_NE(strLine.find(c.strCommand.substr(0, 4)), std::string::npos) << strLine;
    EXPECT_EQ(iVar, 0);
    EXPECT_EQ(fVar, 0.0f);
    EXPECT_EQ(strVar, "");
    EXPECT_EQ(fConst, 0.25f);
    for (INDEX i : aiSelect) EXPECT_EQ(i, 0);
  }
}

TEST_F(ShellTest, SixtyFourLevelsOfNestingAreFine) {
  // The deepest nesting allowed; one more level is rejected in ErrorsLeaveTheTargetUnchanged.
  sh.Execute("iVar=" + std::string(64, '(') + "3" + std::string(64, ')'));
  EXPECT_TRUE(Console().empty());
  EXPECT_EQ(iVar, 3);
}

TEST_F(ShellTest, BareExpressionsPrintTheirValue) {
  iVar = 5;
  fVar = 0.9f;
  strVar = "text";
  aiSelect[2] = -3;
  sh.Execute("iVar; fVar; strVar; 1+2; ctl_bSelectWeapon[2]; net_tmLatencyAvg; 1+1.0");
  ASSERT_EQ(Console().size(), 7u);
  EXPECT_EQ(Console()[0], "5\n");
  // The FLOAT nearest to 0.9 is not exactly 0.9, yet it prints in the short form that reads back
  // as the same value.
  EXPECT_EQ(Console()[1], "0.9\n");
  EXPECT_EQ(Console()[2], "text\n");
  EXPECT_EQ(Console()[3], "3\n");
  EXPECT_EQ(Console()[4], "-3\n");
  EXPECT_EQ(Console()[5], "0.25\n");
  EXPECT_EQ(Console()[6], "2.0\n");  // a FLOAT shows as one
}

TEST_F(ShellTest, UndeclaredAssignmentCreatesAShellVariable) {
  sh.Execute("gam_bQuickSave=1;dax_tmValue=2.5;dax_strName=\"Dax\";");
  EXPECT_TRUE(Console().empty());
  EXPECT_TRUE(sh.HasSymbol("gam_bQuickSave"));
  EXPECT_EQ(sh.GetINDEX("gam_bQuickSave"), 1);
  EXPECT_FALSE(sh.IsPersistent("gam_bQuickSave"));
  EXPECT_FALSE(sh.IsUser("gam_bQuickSave"));
  EXPECT_EQ(sh.GetFLOAT("dax_tmValue"), 2.5f);
  EXPECT_EQ(sh.GetString("dax_strName"), "Dax");
  // It keeps its type: the host reads an INDEX back.
  sh.Execute("gam_bQuickSave=gam_bQuickSave+1.7;");
  // 1 + 1.7 is 2.7, cut to 2 because the first assignment made the variable an INDEX.
  EXPECT_EQ(sh.GetINDEX("gam_bQuickSave"), 2);
  sh.SetINDEX("gam_bQuickSave", 0);
  EXPECT_EQ(sh.GetINDEX("gam_bQuickSave"), 0);
  EXPECT_FALSE(sh.HasSymbol("GAM_BQUICKSAVE"));  // names are case-sensitive
}

TEST_F(ShellTest, TypedAccess) {
  fVar = -3.75f;
  iVar = 12;
  // The typed getters convert between INDEX and FLOAT, cutting toward zero, but answer with 0 or
  // an empty string for a name that is unknown or of another kind.
  EXPECT_EQ(sh.GetINDEX("fVar"), -3);
  EXPECT_EQ(sh.GetFLOAT("iVar"), 12.0f);
  EXPECT_EQ(sh.GetString("iVar"), "");
  EXPECT_EQ(sh.GetINDEX("nosuch"), 0);
  EXPECT_EQ(sh.GetFLOAT("nosuch"), 0.0f);
  EXPECT_EQ(sh.GetString("nosuch"), "");
  EXPECT_EQ(sh.GetINDEX("SetPlayerAppearance"), 0);
  fVar = 1e20f;
  // A FLOAT beyond the INDEX range is clamped here, whereas the console reports "out of INDEX
  // range" for the same conversion.
  EXPECT_EQ(sh.GetINDEX("fVar"), INT_MAX);

  sh.SetFLOAT("iVar", 9.9f);
  EXPECT_EQ(iVar, 9);
  sh.SetINDEX("fVar", 4);
  EXPECT_EQ(fVar, 4.0f);
  sh.SetString("iVar", "x");  // wrong kind: ignored
  EXPECT_EQ(iVar, 9);
  sh.SetFLOAT("net_tmLatencyAvg", 0.125f);  // const only guards the console
  EXPECT_EQ(fConst, 0.125f);
  sh.SetString("strVar", "abc");
  EXPECT_EQ(strVar, "abc");
  // Setting an undeclared name creates the variable, as an assignment on the console does.
  sh.SetFLOAT("pwoNew", 1.5f);
  EXPECT_EQ(sh.GetFLOAT("pwoNew"), 1.5f);
}

TEST_F(ShellTest, FunctionsMayRunCommands) {
  // A nested Execute through the global shell must not disturb the outer one.
  _pShell->Clear();
  // Static, because a member function of a local class can use a static local of the enclosing
  // function but not an automatic one. It is set to 0 separately so that a repeated run starts
  // afresh.
  static INDEX _iInner;
  _iInner = 0;
  struct Local {
    // Every level adds 1 before it calls itself, so the count tells how deep the nesting went
    // before the shell refused.
    static void Run(void) { _pShell->Execute("inner=inner+1; Run()"); }
  };
  _pShell->DeclareSymbol("INDEX inner;", &_iInner);
  _pShell->DeclareSymbol("void Run(void);", (void *)&Local::Run);
  _pShell->Execute("Run(); inner=inner+100");
  // With n levels the result is n + 100. Above 100 means that the outer text carried on after the
  // nested failure, below 120 that fewer than 20 levels were let in.
  EXPECT_GT(_iInner, 100);  // the chain was cut, then the outer text went on
  EXPECT_LT(_iInner, 120);
  bool bNestedError = false;
  for (const CTString &str : Console()) bNestedError |= str.HasPrefix("Shell: commands nested too deeply");
  EXPECT_TRUE(bNestedError);
  _pShell->Clear();
  EXPECT_FALSE(_pShell->HasSymbol("inner"));
}

// Holds persistent values of each type next to one that is not persistent, with steps to declare,
// reset and check them. Tests choose their own order of these steps, which decides whether a
// loaded value finds its symbol or has to wait for it.
class ShellPersistenceTest : public ::testing::Test {
protected:
  CShell sh;
  INDEX hud_bShowWeapon = 1;
  FLOAT hud_fOpacity = 0.9f;
  // Contains a quote, a newline and a backslash, the characters that saving must escape to keep
  // the string on one line.
  CTString plr_strName = "say \"hi\"\nback\\slash";
  FLOAT wpn_fRecoilSpeed[3] = {1.5f, -2.0f, 0.1f};
  INDEX ctl_bFire = 1;

  void SetUp() override {
    _pRecorder->Clear();
    Declare();
  }
  // Not in name order, so that saving has to sort.
  void Declare() {
    sh.DeclareSymbol("persistent user FLOAT wpn_fRecoilSpeed[3];", wpn_fRecoilSpeed);
    sh.DeclareSymbol("persistent user INDEX hud_bShowWeapon;", &hud_bShowWeapon);
    sh.DeclareSymbol("user INDEX ctl_bFire;", &ctl_bFire);
    sh.DeclareSymbol("persistent CTString plr_strName;", &plr_strName);
    sh.DeclareSymbol("persistent user FLOAT hud_fOpacity;", &hud_fOpacity);
  }
  // Gives each variable a value other than its saved one, so that a match afterwards can only come
  // from the loaded text.
  void ResetStorage() {
    hud_bShowWeapon = 0;
    hud_fOpacity = 0.0f;
    plr_strName = "";
    for (FLOAT &f : wpn_fRecoilSpeed) f = 0.0f;
    ctl_bFire = 0;
  }
  // Valid only after ResetStorage: ctl_bFire starts as 1 and is expected to be 0, since loading
  // must not bring it back.
  void ExpectSavedValues() {
    EXPECT_EQ(hud_bShowWeapon, 1);
    EXPECT_EQ(hud_fOpacity, 0.9f);
    EXPECT_EQ(plr_strName, "say \"hi\"\nback\\slash");
    EXPECT_EQ(wpn_fRecoilSpeed[0], 1.5f);
    EXPECT_EQ(wpn_fRecoilSpeed[1], -2.0f);
    EXPECT_EQ(wpn_fRecoilSpeed[2], 0.1f);
    EXPECT_EQ(ctl_bFire, 0);  // not persistent
  }
};

// The exact text expected for the fixture's initial values: sorted by name, one line per array
// element, whole FLOATs with ".0". ctl_bFire is absent because it is not persistent.
const char *_strSaved =
    "hud_bShowWeapon=1;\n"
    "hud_fOpacity=0.9;\n"
    "plr_strName=\"say \\\"hi\\\"\\nback\\\\slash\";\n"
    "wpn_fRecoilSpeed[0]=1.5;\n"
    "wpn_fRecoilSpeed[1]=-2.0;\n"
    "wpn_fRecoilSpeed[2]=0.1;\n";

TEST_F(ShellPersistenceTest, SaveWritesSortedCommandLines) { EXPECT_EQ(SaveText(sh), _strSaved); }

TEST_F(ShellPersistenceTest, RoundTripIntoDeclaredSymbols) {
  const std::string str = SaveText(sh);
  sh.Clear();
  ResetStorage();
  Declare();
  LoadText(sh, str);
  ExpectSavedValues();
}

TEST_F(ShellPersistenceTest, ValuesLoadedBeforeDeclarationWaitForIt) {
  const std::string str = SaveText(sh);
  sh.Clear();
  ResetStorage();
  LoadText(sh, str);
  EXPECT_FALSE(sh.HasSymbol("hud_bShowWeapon"));
  // Nothing declared yet, but saving keeps what was loaded.
  EXPECT_EQ(SaveText(sh), str);
  // Each declaration picks up its waiting value and stores it in the bound variable; the save
  // below shows that no line was lost or doubled.
  Declare();
  ExpectSavedValues();
  EXPECT_TRUE(_pRecorder->rec_astrWarnings.empty());
  EXPECT_EQ(SaveText(sh), str);
}

TEST_F(ShellPersistenceTest, WaitingValueWaitsForAPersistentDeclaration) {
  sh.Clear();
  LoadText(sh, "cfg_iLater=3;\n");
  INDEX iStorage = 0;
  // A declaration without persistent leaves the waiting value alone and does not use it up, so the
  // persistent one that follows still receives the 3.
  sh.DeclareSymbol("user INDEX cfg_iLater;", &iStorage);
  EXPECT_EQ(iStorage, 0);
  sh.DeclareSymbol("persistent user INDEX cfg_iLater;", &iStorage);
  EXPECT_EQ(iStorage, 3);
}

TEST_F(ShellPersistenceTest, WaitingValueThatDoesNotFitIsDropped) {
  sh.Clear();
  // One value has the wrong type and the other an index beyond the declared size of 2. Neither can
  // be judged before the declaration, so loading accepts both and each declaration warns once.
  LoadText(sh, "cfg_iLater=\"text\";\ncfg_aLater[5]=1;\n");
  INDEX iStorage = 4;
  INDEX aiStorage[2] = {0, 0};
  sh.DeclareSymbol("persistent INDEX cfg_iLater;", &iStorage);
  sh.DeclareSymbol("persistent INDEX cfg_aLater[2];", aiStorage);
  EXPECT_EQ(iStorage, 4);
  EXPECT_EQ(aiStorage[0], 0);
  EXPECT_EQ(aiStorage[1], 0);
  EXPECT_EQ(_pRecorder->rec_astrWarnings.size(), 2u);
}

TEST_F(ShellPersistenceTest, LoadAcceptsBlankLinesSpacesAndCRLF) {
  ResetStorage();
  // Also drops the semicolon after -0.5 and the newline at the very end; both are optional in a
  // loaded file.
  LoadText(sh, "\n  hud_bShowWeapon = 1 ;\r\n\r\nhud_fOpacity=-0.5\nwpn_fRecoilSpeed[ 2 ]=3;");
  EXPECT_EQ(hud_bShowWeapon, 1);
  EXPECT_EQ(hud_fOpacity, -0.5f);
  EXPECT_EQ(wpn_fRecoilSpeed[2], 3.0f);
}

TEST_F(ShellPersistenceTest, MalformedFileChangesNothing) {
  struct Case {
    const char *strFile;
    INDEX iLine;
  };
  const Case acases[] = {
    {"hud_bShowWeapon=0;\nhud_fOpacity=;\n", 2},
    {"cfg_iNew=5;\nhud_bShowWeapon\n", 2},
    {"hud_bShowWeapon=\"str\";\n", 1},
    {"hud_bShowWeapon=0;\nwpn_fRecoilSpeed[3]=1;\n", 2},
    {"hud_bShowWeapon[0]=0;\n", 1},
    {"wpn_fRecoilSpeed=0;\n", 1},
    {"hud_bShowWeapon=0;\n\nplr_strName=\"open\n", 3},
    {"hud_bShowWeapon=0 1;\n", 1},
    {"hud_bShowWeapon=ctl_bFire;\n", 1},
    {"cfg_a[-1]=0;\n", 1},
    {"9x=1;\n", 1},
  };
  for (const Case &c : acases) {
    SCOPED_TRACE(c.strFile);
    try {
      LoadText(sh, c.strFile);
      ADD_FAILURE() << "no error";
    } catch (const CEngineError &e) {
      const std::string strError = e.what();
      EXPECT_NE(strError.find("memory stream line " + std::to_string(c.iLine) + ","), std::string::npos)
          << strError;
    }
    // The shell is shared by all rows. A changed value or a leftover such as cfg_iNew, which would
    // be saved as a waiting value, shows up here.
    EXPECT_EQ(SaveText(sh), _strSaved);  // nothing applied, nothing left waiting
  }
}

TEST(ShellGlobal, ClearForgetsSymbolsAndWaitingValues) {
  CShell &sh = *_pShell;
  sh.Clear();
  INDEX i = 0;
  sh.DeclareSymbol("persistent INDEX cfg_i;", &i);
  LoadText(sh, "cfg_i=2;\ncfg_waiting=1;\n");
  EXPECT_EQ(i, 2);
  // Drops both the binding to the local variable and the waiting cfg_waiting; an empty save proves
  // that neither is left.
  sh.Clear();
  EXPECT_FALSE(sh.HasSymbol("cfg_i"));
  EXPECT_EQ(SaveText(sh), "");
}

}  // namespace
