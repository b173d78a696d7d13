// The condition, placed by level text beside a store of values and three listeners (if, else, error),
// triggered and read from the triggers the listeners print and the console.
#include "ScriptHarness.h"
#include <Vorlund/Logic/Condition.h>

namespace {

// Each test builds a level as text from the helpers below, starts it with Play, triggers the
// condition "C" and then counts the lines the listeners left on the console. The table tests begin
// each case with FreshWorld and count from the start of the console, so they hold only while no
// lines of an earlier case remain.
class LogicCondition : public ScriptTest {
protected:
  static std::string Store() {
    // The values are picked in pairs that tell results apart. Floats 1 and 2 are equal and Float 3
    // differs by 0.0000001, which a FLOAT near 0.1 can still hold. Targets 1 and 3 name the same
    // entity and Target 2 another. String 4 and Targets 4 and 5 are given no value on purpose, as
    // the tests use them as the empty side, so setting them here would break those cases.
    return Entity("Store", "S",
                  "  \"Index 1\" = 5\n  \"Index 2\" = -3\n  \"Index 3\" = 2\n  \"Index 4\" = 0\n"
                  "  \"Float 1\" = 0.1\n  \"Float 2\" = 0.1\n  \"Float 3\" = 0.1000001\n  \"Float 4\" = -2.7\n"
                  "  \"Float 5\" = 5\n  \"String 1\" = \"abc\"\n  \"String 2\" = \"abc\"\n  \"String 3\" = \"abd\"\n"
                  "  \"Target 1\" = @\"If\"\n  \"Target 2\" = @\"Else\"\n  \"Target 3\" = @\"If\"\n"
                  "  \"Bool 1\" = true\n  \"Color 1\" = 0x11223344\n");
  }
  static std::string Listeners() { return Listener("If") + Listener("Else") + Listener("Err"); }
  // A condition "C" wired to the listeners, with more property lines.
  static std::string Condition(const std::string &strLines) {
    // With all three targets wired, if, else and error each leave their own trace, so a test can
    // also see that the wrong one stayed quiet. A test that needs one of them unset has to call
    // Entity itself.
    return Entity("Condition", "C",
                  "  \"If Target\" = @\"If\"\n  \"Else Target\" = @\"Else\"\n  \"Error Target\" = @\"Err\"\n" + strLines);
  }
  // Both values from the store: property 1 against property 2.
  static std::string OnStore(const char *str1, const char *str2, const char *strOperation) {
    // Both sides read the same store, so a case is described by two property names and an
    // operation. The result is only property text and can be joined with further lines before it
    // goes to Condition.
    return std::string("  \"If Condition Target 1\" = @\"S\"\n  \"If Condition Target 2\" = @\"S\"\n") +
           "  \"If Condition Property 1\" = \"" + str1 + "\"\n  \"If Condition Property 2\" = \"" + str2 + "\"\n" +
           "  \"Operation\" = \"" + strOperation + "\"\n";
  }
  // This is null when there is no "C" or it is of another class. It looks the entity up on each
  // call, so it stays right after a new world or a load, where a kept pointer would not.
  CCondition *C() { return dynamic_cast<CCondition *>(Named("C")); }
  struct Outcome {
    size_t ctIf, ctElse, ctError;
  };
  // The counts run from the mark iFrom to now, and from the start of the console by default. They
  // add up over several triggers: after one that fired and one that was ignored, ctIf is still 1.
  Outcome Fired(size_t iFrom = 0) const { return {Triggers("If", iFrom), Triggers("Else", iFrom), Triggers("Err", iFrom)}; }
  // Evaluates at once, as the engine delivers the trigger, before a tick changes what it reads.
  void Evaluate(CEntity *penCaused = nullptr) {
    // HandleEvent is called directly, so the condition reads positions and speeds just as the test
    // set them. The tick comes afterwards, to let what the condition sent reach the listeners
    // before their lines are counted.
    ETrigger e;
    e.penCaused = penCaused;
    C()->HandleEvent(e);
    m_pwo->RunTicks(1);
  }
};

// As a macro it reports a failure at the line of the test that used it. The outcome is stored
// first, so the argument is evaluated once, and the do/while makes the whole a single statement.
// The casts let a BOOL stand for a count: a bResult of TRUE passed as i and its negation as e mean
// one if and no else.
#define EXPECT_OUTCOME(o, i, e, err) \
  do {                               \
    const auto o_ = (o);             \
    EXPECT_EQ(o_.ctIf, (size_t)(i)) << "if";         \
    EXPECT_EQ(o_.ctElse, (size_t)(e)) << "else";     \
    EXPECT_EQ(o_.ctError, (size_t)(err)) << "error"; \
  } while (0)

// ---- set-up

TEST_F(LogicCondition, IsAPassiveEditorModelWithItsDefaults) {
  // No property lines are added, so apart from the three wired targets each value checked below is
  // the class's own default. The condition is never triggered here.
  Play(Listeners() + Condition(""));
  CCondition *pen = C();
  // The test has to stop here when "C" is missing, as each check below reads through the pointer.
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetRenderType(), RT_EDITORMODEL);
  EXPECT_EQ(pen->GetPhysicsFlags(), 0u);
  EXPECT_EQ(pen->GetCollisionFlags(), 0u);
  EXPECT_EQ(pen->GetModelObject()->mo_fnmModel, "ModelsMP\\Editor\\Condition.mdl");
  EXPECT_TRUE(pen->IsTargetable());
  EXPECT_EQ(pen->GetDescription(), "Condition");
  EXPECT_TRUE(pen->m_bActive);
  EXPECT_EQ(pen->m_eOperation, ECO_EQUAL);
  EXPECT_EQ(pen->m_eType1, ECT_PROPERTY);
  const struct {
    const char *strName;
    ULONG ulColour;
  } aRows[] = {{"If Condition Target 1", 0xFF0000FFu}, {"Else Target", 0xFF0000FFu}, {"Error Target", 0x7F0000FFu},
               {"Class", 0x7F0000FFu}};
  for (const auto &r : aRows) {
    SCOPED_TRACE(r.strName);
    // This too must be an ASSERT, since the next line dereferences the property found.
    ASSERT_NE(pen->PropertyForName(r.strName), nullptr);
    EXPECT_EQ(pen->PropertyForName(r.strName)->ep_ulColor, r.ulColour);
  }
  EXPECT_STREQ(ECondition_enum.NameForValue(ECO_NOTEQUAL), "!=");
  // This reads the table by position, not by value, so it holds the order of the entries as well
  // as the name tested above.
  EXPECT_EQ(ECondition_values[1].epev_iValue, ECO_NOTEQUAL);
  EXPECT_STREQ(EConType_enum.NameForValue(ECT_ROTATIONP), "Rotation(P)");
  // The number of kinds is fixed here, so adding or removing one means changing this test as well.
  EXPECT_EQ(EConType_enum.epet_ctValues, 16);
}

// ---- comparing values of the store

TEST_F(LogicCondition, ComparesTheTwoValuesByTheirKinds) {
  // bResult says which listener must fire: if for TRUE, else for FALSE. Mixed kinds are the least
  // obvious. A text counts as 1 or 0, so "abc" < 5 is 1 < 5 and holds, while the unset String 4 ==
  // 5 is 0 == 5 and fails. A set target against an empty one takes the if side even with "<",
  // because only the existence of the first is asked.
  const struct {
    const char *str1, *str2, *strOperation;
    const char *strMore;
    BOOL bResult;
  } aCases[] = {
      // 0.1 and 0.1
      {.str1 = "Float 1", .str2 = "Float 2", .strOperation = "==", .strMore = "", .bResult = TRUE},
      // exactly, no tolerance
      {.str1 = "Float 1", .str2 = "Float 3", .strOperation = "==", .strMore = "", .bResult = FALSE},
      // INDEX 5 against FLOAT 5.0
      {.str1 = "Index 1", .str2 = "Float 5", .strOperation = "==", .strMore = "", .bResult = TRUE},
      // -3 < 2
      {.str1 = "Index 2", .str2 = "Index 3", .strOperation = "<", .strMore = "", .bResult = TRUE},
      {.str1 = "Float 4", .str2 = "Index 3", .strOperation = "==", .strMore = "", .bResult = FALSE},
      // |-2.7| taken whole is 2
      {.str1 = "Float 4", .str2 = "Index 3", .strOperation = "==", .strMore = "  \"Absolute 1\" = true\n",
       .bResult = TRUE},
      {.str1 = "Index 3", .str2 = "Float 4", .strOperation = "==", .strMore = "  \"Absolute 2\" = true\n",
       .bResult = TRUE},
      {.str1 = "Index 3", .str2 = "Index 1", .strOperation = "==", .strMore = "", .bResult = FALSE},
      {.str1 = "Index 3", .str2 = "Index 1", .strOperation = ">", .strMore = "", .bResult = FALSE},
      {.str1 = "Index 3", .str2 = "Index 1", .strOperation = "!=", .strMore = "", .bResult = TRUE},
      {.str1 = "Index 3", .str2 = "Index 1", .strOperation = "<", .strMore = "", .bResult = TRUE},
      {.str1 = "Index 3", .str2 = "Index 1", .strOperation = "<=", .strMore = "", .bResult = TRUE},
      {.str1 = "Index 3", .str2 = "Index 1", .strOperation = ">=", .strMore = "", .bResult = FALSE},
      {.str1 = "Index 1", .str2 = "Index 1", .strOperation = "<=", .strMore = "", .bResult = TRUE},
      {.str1 = "Index 1", .str2 = "Index 1", .strOperation = ">=", .strMore = "", .bResult = TRUE},
      {.str1 = "Bool 1", .str2 = "Index 4", .strOperation = ">", .strMore = "", .bResult = TRUE},
      {.str1 = "String 1", .str2 = "String 2", .strOperation = "==", .strMore = "", .bResult = TRUE},
      {.str1 = "String 1", .str2 = "String 2", .strOperation = "!=", .strMore = "", .bResult = FALSE},
      {.str1 = "String 1", .str2 = "String 3", .strOperation = "==", .strMore = "", .bResult = FALSE},
      {.str1 = "String 1", .str2 = "String 3", .strOperation = "!=", .strMore = "", .bResult = TRUE},
      {.str1 = "String 1", .str2 = "String 2", .strOperation = "<", .strMore = "", .bResult = FALSE},
      // a text against a number: whether it holds anything
      {.str1 = "String 1", .str2 = "Index 1", .strOperation = "<", .strMore = "", .bResult = TRUE},
      {.str1 = "String 4", .str2 = "Index 1", .strOperation = "==", .strMore = "", .bResult = FALSE},
      // both empty
      {.str1 = "Target 4", .str2 = "Target 5", .strOperation = "==", .strMore = "", .bResult = FALSE},
      // set against empty
      {.str1 = "Target 1", .str2 = "Target 4", .strOperation = "<", .strMore = "", .bResult = TRUE},
      {.str1 = "Target 1", .str2 = "Target 3", .strOperation = "==", .strMore = "", .bResult = TRUE},
      {.str1 = "Target 1", .str2 = "Target 2", .strOperation = "==", .strMore = "", .bResult = FALSE},
      {.str1 = "Target 1", .str2 = "Target 2", .strOperation = "!=", .strMore = "", .bResult = TRUE},
      {.str1 = "Target 1", .str2 = "Target 2", .strOperation = "<", .strMore = "", .bResult = FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.str1) + " " + c.strOperation + " " + c.str2 + c.strMore);
    FreshWorld();
    // strMore comes after the shared lines and carries the Absolute switches. With Absolute 1,
    // Float 4 goes from -2.7 to 2.7, is cut to 2 against an INDEX and equals Index 3; without it
    // the same pair is unequal.
    Play(Store() + Listeners() + Condition(OnStore(c.str1, c.str2, c.strOperation) + c.strMore));
    Trigger("C");
    // One evaluation triggers either the if or the else target, never both, and for these pairs
    // the error target stays silent.
    EXPECT_OUTCOME(Fired(), c.bResult, !c.bResult, 0);
  }
}

// What neither compares nor stands alone is an error: the error target and then the else target.
TEST_F(LogicCondition, UnsupportedValuesTriggerTheErrorTargetAndTheElseTarget) {
  // An entity pointer has no number to compare with, and a colour is not a kind the condition
  // compares. Debug messages are left off here, which matters for the error target: the next test
  // shows a case where they are on.
  const struct {
    const char *str1, *str2;
  } aCases[] = {{"Target 1", "Index 1"}, {"Color 1", "Index 1"}, {"Index 6", "Index 1"}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.str1) + " against " + c.str2);
    FreshWorld();
    Play(Store() + Listeners() + Condition(OnStore(c.str1, c.str2, "==")));
    Trigger("C");
    EXPECT_OUTCOME(Fired(), 0, 1, 1);
    // find returns npos, the largest size_t, when nothing matches, so a missing else line would
    // pass the order check. The counts tested just before are what make sure that both lines
    // exist.
    const size_t iErr = Console().find("listener Err"), iElse = Console().find("listener Else");
    EXPECT_LT(iErr, iElse);
  }
}

TEST_F(LogicCondition, AMissingFirstPropertyWithDebugMessagesOnlyPrintsAndTakesTheElseTarget) {
  Play(Store() + Listeners() + Condition(OnStore("Nothing", "Index 1", "==") + "  \"Debug Messages\" = true\n"));
  Trigger("C");
  // Unlike in the test above, the error target is not triggered: the message takes its place, and
  // only the else target fires.
  EXPECT_OUTCOME(Fired(), 0, 1, 0);
  EXPECT_EQ(Lines("Condition 1 : C : Nothing Not Found\n").size(), 1u);
}

// With no second target a number says whether it is positive, whatever the operation.
TEST_F(LogicCondition, WithoutASecondTargetANumberAloneDecides) {
  // The values are 0, 5 and -3, so zero counts as not positive. -3 with "!=" or "<" would be true
  // if it were compared with zero, and 0 would be with "==", yet all of these take the else
  // target.
  const struct {
    const char *strProperty;
    BOOL bResult;
  } aValues[] = {{"Index 4", FALSE}, {"Float 5", TRUE}, {"Index 2", FALSE}};
  for (const auto &v : aValues) {
    for (const char *strOperation : {"==", ">", "!=", "<", "<=", ">="}) {
      SCOPED_TRACE(std::string(v.strProperty) + " " + strOperation);
      FreshWorld();
      // The property lines are written out because OnStore would set the second target as well.
      Play(Store() + Listeners() +
           Condition(std::string("  \"If Condition Target 1\" = @\"S\"\n  \"If Condition Property 1\" = \"") + v.strProperty +
                     "\"\n  \"Operation\" = \"" + strOperation + "\"\n"));
      Trigger("C");
      EXPECT_OUTCOME(Fired(), v.bResult, !v.bResult, 0);
    }
  }
}

// The missing second target is reported with the other debug messages only, and politely.
TEST_F(LogicCondition, TheMissingSecondTargetIsReportedOnlyWithDebugMessages) {
  // Float 5 is 5 and so positive, which is why the last check of this test expects the if target.
  const std::string strFirst = "  \"If Condition Target 1\" = @\"S\"\n  \"If Condition Property 1\" = \"Float 5\"\n";
  Play(Store() + Listeners() + Condition(strFirst));
  Trigger("C");
  // The second trigger makes sure that the silence is not just that of a first evaluation.
  Trigger("C");
  // The debug lines looked for in this file all begin with "C", either as the entity's name or as
  // the first letter of "Condition", so finding none stands for no debug output.
  EXPECT_EQ(Lines("C").size(), 0u);
  EXPECT_EQ(Console().find("goddammit"), std::string::npos);

  FreshWorld();
  Play(Store() + Listeners() + Condition(strFirst + "  \"Debug Messages\" = true\n"));
  Trigger("C");
  // The name and the text are joined with no separator in this message. The expected string
  // follows the output exactly, so a space added on either side alone fails the test.
  EXPECT_EQ(Lines("CSet the second condition target\n").size(), 1u);
  EXPECT_EQ(Lines("C:Second Condition Target not set\n").size(), 1u);
  EXPECT_EQ(Console().find("goddammit"), std::string::npos);
  EXPECT_EQ(Lines("C: Triggering if Target:If\n").size(), 1u);
}

TEST_F(LogicCondition, DebugMessagesNameWhatHappens) {
  // One evaluation can print several lines, so the same set-up may appear in more than one row,
  // each looking for a different line. Index 1 against Float 5 is 5 == 5.0 and names the if
  // target; against Float 1 it is 5 == 0.1 and names the else target.
  const struct {
    std::string strLines;
    const char *strLine;
  } aCases[] = {
      {OnStore("Index 1", "Float 5", "=="), "C : Different Data Types\n"},
      {OnStore("Index 1", "Float 5", "=="), "C: Triggering if Target:If\n"},
      {OnStore("Index 1", "Float 1", "=="), "C: Triggering else Target:Else\n"},
      {OnStore("Target 1", "Target 4", "=="), "C:Second Condition Pointer not set, checking if S.Target 1 exists instead\n"},
      {OnStore("Color 1", "Index 1", "=="), "C : Unsupported Data Type\n"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strLine);
    FreshWorld();
    Play(Store() + Listeners() + Condition(c.strLines + "  \"Debug Messages\" = true\n"));
    Trigger("C");
    EXPECT_EQ(Lines(c.strLine).size(), 1u);
  }
  FreshWorld();
  // Entity is used in place of Condition to leave the if target unset. 5 == 5 is true, so the
  // evaluation gets as far as the trigger and finds nothing to send it to.
  Play(Store() + Listeners() + Entity("Condition", "C", OnStore("Index 1", "Index 1", "==") + "  \"Debug Messages\" = true\n"));
  Trigger("C");
  EXPECT_EQ(Lines("C: Result=TRUE, but no if Target to trigger\n").size(), 1u);
}

// ---- when it evaluates

TEST_F(LogicCondition, EvaluatesOnlyWhileActive) {
  // 5 == 5 would always take the if target, so a count that does not rise can only mean that
  // nothing was evaluated.
  Play(Store() + Listeners() + Condition(OnStore("Index 1", "Index 1", "==") + "  \"Active\" = false\n"));
  Trigger("C");
  EXPECT_OUTCOME(Fired(), 0, 0, 0);
  Send("C", EActivate());
  Trigger("C");
  // The count is 1 and not 2: the trigger sent while inactive is dropped, not kept for the
  // activation.
  EXPECT_OUTCOME(Fired(), 1, 0, 0);
  Send("C", EDeactivate());
  Trigger("C");
  // The counts include the earlier trigger, so an unchanged 1 shows that the last one was ignored.
  EXPECT_OUTCOME(Fired(), 1, 0, 0);
}

TEST_F(LogicCondition, WithoutAFirstTargetNothingHappens) {
  Play(Store() + Listeners() + Condition("  \"If Condition Property 1\" = \"Index 1\"\n  \"Debug Messages\" = true\n"));
  // The mark leaves out whatever was printed while the level started, so only the answer to the
  // trigger is checked.
  const size_t iMark = ConsoleMark();
  Trigger("C");
  EXPECT_OUTCOME(Fired(), 0, 0, 0);
  // Even with debug messages on, a missing first target ends the evaluation without a word, and
  // neither the else nor the error target is told.
  EXPECT_EQ(Lines("C", iMark).size(), 0u);
}

// The targets take the causer and keep it; the trigger sent on carries none.
TEST_F(LogicCondition, TheCauserBecomesTheTargetAndStays) {
  // The numbers show which entity was read. S against itself is 5 > 5, which is false; with
  // "Other" as the first target it is 9 > 5, which is true. So an if trigger proves that the
  // causer took the place of S before the values were compared.
  Play(Store() + Entity("Store", "Other", "  \"Index 1\" = 9\n") + Listeners() +
       Condition("  \"If Condition Target 1\" = @\"S\"\n  \"If Condition Property 1\" = \"Index 1\"\n"
                 "  \"If Condition Target 2\" = @\"S\"\n  \"If Condition Property 2\" = \"Index 1\"\n"
                 "  \"Condition Target 1=penCaused\" = true\n  \"Operation\" = \">\"\n"));
  Trigger("C", Named("Other"));
  EXPECT_OUTCOME(Fired(), 1, 0, 0);
  EXPECT_EQ(C()->m_penTarget1.get(), Named("Other"));
  EXPECT_EQ(Lines("listener If: trigger by -1\n").size(), 1u);
  // This trigger names no causer, and the target set by the last one must survive it. Going back
  // to S would give 5 > 5 and an else trigger, and the if count would stay at 1.
  Trigger("C");
  EXPECT_EQ(C()->m_penTarget1.get(), Named("Other"));
  EXPECT_OUTCOME(Fired(), 2, 0, 0);
}

// ---- quantities

TEST_F(LogicCondition, ReadsQuantitiesOfItsTargets) {
  // Turned in pitch only.
  const std::string strTurned = "  at (3, 4, -2) (0, 20, 0)\n";
  // The physics are switched off by the 0, and the placement has to follow the property lines in
  // the same text. The health of 40 is matched by Float 5 of the store "Q".
  const std::string strProbe = "  \"Physics\" = 0\n  \"Health\" = 40\n" + strTurned;
  const struct {
    const char *strType1;
    const char *strClass1;
    std::string strLines1;
    const char *strProperty2;
    BOOL bResult;
  } aCases[] = {
      // 3 against 4
      {.strType1 = "Pos(X)", .strClass1 = "EventListener", .strLines1 = strTurned, .strProperty2 = "Float 1",
       .bResult = FALSE},
      {.strType1 = "Pos(Y)", .strClass1 = "EventListener", .strLines1 = strTurned, .strProperty2 = "Float 1",
       .bResult = TRUE},
      {.strType1 = "Pos(Z)", .strClass1 = "EventListener", .strLines1 = strTurned, .strProperty2 = "Float 2",
       .bResult = TRUE},
      {.strType1 = "Rotation(H)", .strClass1 = "EventListener", .strLines1 = strTurned, .strProperty2 = "Float 4",
       .bResult = TRUE},
      // the banking, 0
      {.strType1 = "Rotation(P)", .strClass1 = "EventListener", .strLines1 = strTurned, .strProperty2 = "Float 4",
       .bResult = TRUE},
      // the pitch, 20
      {.strType1 = "Rotation(B)", .strClass1 = "EventListener", .strLines1 = strTurned, .strProperty2 = "Float 3",
       .bResult = TRUE},
      {.strType1 = "Health", .strClass1 = "TestPhysicsProbe", .strLines1 = strProbe, .strProperty2 = "Float 5",
       .bResult = TRUE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strType1);
    FreshWorld();
    // "Q" holds the expected numbers, so each case asks whether the quantity of "X" equals a known
    // value, with the default operation "==". For instance Pos(Z) gives -2 and matches Float 2,
    // while Pos(X) gives 3 and fails against the 4 in Float 1.
    Play(Entity("Store", "Q", "  \"Float 1\" = 4\n  \"Float 2\" = -2\n  \"Float 3\" = 20\n  \"Float 4\" = 0\n  \"Float 5\" = 40\n") +
         Entity(c.strClass1, "X", c.strLines1) + Listeners() +
         Condition(std::string("  \"If Condition Target 1\" = @\"X\"\n  \"If Condition Target 2\" = @\"Q\"\n"
                               "  \"If Condition Property 1\" = \"Name\"\n  \"If Condition Property 2\" = \"") +
                   c.strProperty2 + "\"\n  \"Condition Type 1\" = \"" + c.strType1 + "\"\n"));
    // Evaluate is used instead of Trigger so that no tick passes between the set-up and the
    // reading.
    Evaluate();
    EXPECT_OUTCOME(Fired(), c.bResult, !c.bResult, 0);
  }
}

TEST_F(LogicCondition, SpeedsComeFromMovingEntitiesOnly) {
  const std::string strProbe = "  \"Physics\" = 0\n  at (0, 0, 0) (90, 0, 0)\n";
  // The velocity set below is (3, 4, 0), so the total is the square root of 9 + 16, which is 5.
  // The relative rows show that the heading is taken into account: the 3 along the world's x turns
  // up on the entity's z and no longer on its x.
  const struct {
    const char *strType, *strValue;
    BOOL bResult;
  } aCases[] = {
      {"Speed(X)", "3", TRUE}, {"Speed(Y)", "4", TRUE}, {"Speed(Z)", "0", TRUE}, {"Speed(Total)", "5", TRUE},
      // Turned by 90 degrees in heading, the world's x is the entity's own z.
      {"Relative Speed(Z)", "3", TRUE}, {"Relative Speed(X)", "3", FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strType);
    FreshWorld();
    Play(Entity("Store", "Q", std::string("  \"Float 1\" = ") + c.strValue + "\n") + Entity("TestPhysicsProbe", "M", strProbe) +
         Listeners() +
         Condition(std::string("  \"If Condition Target 1\" = @\"M\"\n  \"If Condition Target 2\" = @\"Q\"\n"
                               "  \"If Condition Property 1\" = \"Name\"\n  \"If Condition Property 2\" = \"Float 1\"\n"
                               "  \"Condition Type 1\" = \"") + c.strType + "\"\n"));
    // The velocity is written straight into the entity once the level runs, and evaluated in the
    // next line, since a tick in between could change it. "M" has to be a movable entity for this
    // cast.
    dynamic_cast<CMovableEntity *>(Named("M"))->en_vCurrentTranslationAbsolute = FLOAT3D(3, 4, 0);
    Evaluate();
    EXPECT_OUTCOME(Fired(), c.bResult, !c.bResult, 0);
  }
}

TEST_F(LogicCondition, AQuantityTheTargetCannotGiveIsAnErrorOnlyOffTheMovers) {
  // "A" always has a usable Index 1, so where only the second side is at fault the first value can
  // still decide alone.
  const std::string strStore = Entity("Store", "A", "  \"Index 1\" = 1\n");
  const std::string strStill = Entity("Store", "B");
  // With "Alive" off, the probe is a movable entity that has no health, which is the case that
  // must pass without an error.
  const std::string strMover = Entity("TestPhysicsProbe", "B", "  \"Physics\" = 0\n  \"Alive\" = false\n");
  // The two messages differ only in the number after the name, which tells the side that could not
  // be read.
  const char *strFirst = "C 1: Don't use speeds on not moving entities or health on entities without health\n";
  const char *strSecond = "C 2: Don't use speeds on not moving entities or health on entities without health\n";
  const struct {
    const char *strType1;
    // This is a reference to one of the two strings above, not a copy, so those must be declared
    // before the table and live as long as it does.
    const std::string &strB;
    const char *strType2;
    const char *strLine;  // with debug messages
    size_t ctError;
  } aCases[] = {
      {.strType1 = "Speed(X)", .strB = strStill, .strType2 = "Property", .strLine = strFirst, .ctError = 1},
      {.strType1 = "Health", .strB = strStill, .strType2 = "Property", .strLine = strFirst, .ctError = 1},
      {.strType1 = "Property", .strB = strStill, .strType2 = "Speed(Y)", .strLine = strSecond, .ctError = 1},
      {.strType1 = "Property", .strB = strStill, .strType2 = "Entity Class", .strLine = strSecond, .ctError = 1},
      // A movable entity without health gives nothing, quietly: the first value alone decides.
      {.strType1 = "Property", .strB = strMover, .strType2 = "Health", .strLine = "", .ctError = 0},
      // The second target's speed works whatever the first target is.
      {.strType1 = "Property", .strB = strMover, .strType2 = "Speed(X)", .strLine = "", .ctError = 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strType1) + " / " + c.strType2);
    FreshWorld();
    Play(strStore + c.strB + Listeners() +
         Condition(std::string("  \"If Condition Target 1\" = @\"A\"\n  \"If Condition Target 2\" = @\"B\"\n"
                               "  \"If Condition Property 1\" = \"Index 1\"\n  \"If Condition Property 2\" = \"Name\"\n"
                               "  \"Debug Messages\" = true\n  \"Condition Type 1\" = \"") +
                   c.strType1 + "\"\n  \"Condition Type 2\" = \"" + c.strType2 + "\"\n"));
    Evaluate();
    // Only the error count is compared, as the rows are about whether the error is raised and not
    // about which of the other targets follows.
    EXPECT_EQ(Fired().ctError, c.ctError);
    // An empty strLine marks the cases that have no message to look for.
    if (c.strLine[0] != 0) {
      EXPECT_EQ(Lines(c.strLine).size(), 1u);
    }
  }
}

TEST_F(LogicCondition, EntityClassTestsTheFirstTargetsClassChain) {
  // The test follows base classes: the probe counts as a MovableEntity because it derives from it,
  // and a store matches its own class but not an unrelated one. No second target is needed, since
  // the class name comes from the condition's own "Class" property.
  const struct {
    const char *strClass1, *strClass;
    BOOL bResult;
  } aCases[] = {{"TestPhysicsProbe", "MovableEntity", TRUE},
                {"Store", "MovableEntity", FALSE},
                {"Store", "Store", TRUE},
                {"TestPhysicsProbe", "Store", FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strClass1) + " is " + c.strClass);
    FreshWorld();
    Play(Entity(c.strClass1, "A") + Listeners() +
         Condition(std::string("  \"If Condition Target 1\" = @\"A\"\n  \"Condition Type 1\" = \"Entity Class\"\n"
                               "  \"Class\" = \"") + c.strClass + "\"\n"));
    Evaluate();
    EXPECT_OUTCOME(Fired(), c.bResult, !c.bResult, 0);
  }
}

// ---- the script text

TEST_F(LogicCondition, WritesItselfAsAScriptOnceWhenAsked) {
  // Property 2 names nothing on the store, to show what the script text puts in its place. The
  // condition is never triggered: the text comes from the start of the level alone.
  Level(Store() + Listeners() + Condition(OnStore("Index 1", "Nothing", ">=") + "  \"Output as Script\" = true\n"));
  m_pwo->RunTicks(1);
  // The list must hold exactly one entry, and the test stops otherwise, because the next check
  // reads element 0.
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_EQ(_pRecorder->rec_astrWarnings[0],
            "if ( S.Index 1 >= S.[Property not found] ) {\n  Trigger(If);\n} else {\n  Trigger(Else);\n}");
  // The switch is cleared once the text is written, which keeps it from being written again.
  EXPECT_FALSE(C()->m_bOutputAsScript);

  FreshWorld();
  // With no targets at all, both sides are written as NULL, the if block is left empty and the
  // else block is dropped altogether.
  Level(Entity("Condition", "C", "  \"Operation\" = \"!=\"\n  \"Output as Script\" = true\n"));
  m_pwo->RunTicks(1);
  ASSERT_EQ(_pRecorder->rec_astrWarnings.size(), 1u);
  EXPECT_EQ(_pRecorder->rec_astrWarnings[0], "if ( NULL != NULL ) {\n}");
}

// ---- saved games

TEST_F(LogicCondition, SavesWhatItLoads) {
  // The values differ from the defaults, so a property lost in the save cannot pass unnoticed as a
  // default. With "Pos(Y)" as the second kind, the comparison is 5 against the height of S and not
  // against its Float 5.
  Play(Store() + Listeners() + Condition(OnStore("Index 1", "Float 5", ">=") + "  \"Absolute 1\" = true\n"
                                         "  \"Condition Type 2\" = \"Pos(Y)\"\n  \"Class\" = \"Store\"\n"));
  // It is deactivated before saving because active is the default, and only the other state proves
  // that the flag was stored.
  Send("C", EDeactivate());
  ExpectSaveLoadSave();
  EXPECT_FALSE(C()->m_bActive);
  EXPECT_EQ(C()->m_eType2, ECT_POSY);
  // Both sides are looked up after the load, so this shows that the saved pointer leads to the
  // store in the loaded world.
  EXPECT_EQ(C()->m_penTarget1.get(), Named("S"));
  Send("C", EActivate());
  // A loaded condition must still work and not just hold the right values, so it is activated and
  // triggered once more.
  Trigger("C");
  EXPECT_EQ(Triggers("If"), 1u);
}

}  // namespace
