// The property changer, placed by level text with a stand-in holding a property of every kind as its
// target and a store as its source, triggered and read from the target's properties and the console.
#include "ScriptHarness.h"
#include <Vorlund/Logic/PropertyChanger.h>
#include <climits>

namespace {

// Fixture shared by the property changer tests. Its helpers build level text as strings: Kinds
// gives the target K, Source the store S, and Changer the changer P, whose last lines can come
// from FromSource. A test joins these, hands them to Play, sets the changer off with Trigger or
// Change, and reads the result back with Value. The order of the pieces is free as far as names
// go: K may point at S although S comes after it in the text.
class LogicPropertyChanger : public ScriptTest {
protected:
  // The target "K" with a property of every kind, and the source store "S".
  static std::string Kinds(const std::string &strLines = "") { return Entity("TestAllKinds", "K", strLines); }
  // The values are picked for the cases below: Float 1 is the zero divisor, Float 2 shows how a
  // fraction is cut (2.9 gives 2), Float 4 lies beyond an INDEX, and Index 1 is read both as an
  // INDEX and as a FLOAT. Target 1 points at the store itself, so a pointer copied from it reads
  // as "S".
  static std::string Source() {
    return Entity("Store", "S",
                  "  \"Index 1\" = 4\n  \"Float 1\" = 0\n  \"Float 2\" = 2.9\n  \"Float 3\" = 3\n  \"Float 4\" = 1e10\n  \"String 1\" = \"src\"\n"
                  "  \"Target 1\" = @\"S\"\n  \"Bool 1\" = true\n");
  }
  // A changer "P" of the property of K, with more lines.
  static std::string Changer(const char *strProperty, const char *strOperation, const std::string &strLines = "",
                             const char *strTarget = "K") {
    // An empty target name leaves the Target line out altogether, which gives a changer without a
    // target. The test of the speeds needs this, because it sets the target by hand after the
    // level is played.
    const std::string strTargetLine = strTarget[0] != 0 ? std::string("  \"Target\" = @\"") + strTarget + "\"\n" : "";
    return Entity("PropertyChanger", "P",
                  strTargetLine + "  \"Target Property to Change\" = \"" + strProperty + "\"\n  \"Operation\" = \"" +
                      strOperation + "\"\n" + strLines);
  }
  // Yields the two changer lines that make it read the named property of S. They are appended to
  // any own value, so a case can give both and show which of the two is used.
  static std::string FromSource(const char *strProperty) {
    return std::string("  \"Source Target\" = @\"S\"\n  \"Source Property\" = \"") + strProperty + "\"\n";
  }
  CPropertyChanger *P() { return dynamic_cast<CPropertyChanger *>(Named("P")); }
  // A property's value as text, by its kind.
  std::string Value(const char *strEntity, const char *strProperty) {
    // The entity has to exist, since only the property is checked for null.
    CEntity *pen = Named(strEntity);
    const CEntityProperty *pep = pen->PropertyForName(strProperty);
    if (pep == nullptr) return "?";
    char ach[128];
    // The kinds are grouped by the type they are stored as, and the type given to PropertyValue
    // has to match that storage. A new kind belongs in the group of its storage type.
    switch (pep->ep_eptType) {
      case CEntityProperty::EPT_FLOAT:
      case CEntityProperty::EPT_RANGE:
      // With %g a whole number prints without a fraction, so 8.0f reads as "8" and the expected
      // results can be written as short texts.
      case CEntityProperty::EPT_ANGLE: snprintf(ach, sizeof(ach), "%g", pen->PropertyValue<FLOAT>(pep)); return ach;
      case CEntityProperty::EPT_INDEX:
      case CEntityProperty::EPT_ANIMATION: return std::to_string(pen->PropertyValue<INDEX>(pep));
      case CEntityProperty::EPT_ENUM: return std::to_string(pen->PropertyValue<INDEX>(pep));
      case CEntityProperty::EPT_BOOL: return pen->PropertyValue<BOOL>(pep) ? "true" : "false";
      case CEntityProperty::EPT_COLOR: snprintf(ach, sizeof(ach), "0x%08X", pen->PropertyValue<COLOR>(pep)); return ach;
      case CEntityProperty::EPT_STRING:
      case CEntityProperty::EPT_FILENAME: return pen->PropertyValue<CTString>(pep).c_str();
      // Pointers are compared by the name of the entity they lead to, and null reads as "none".
      case CEntityProperty::EPT_ENTITYPTR: {
        CEntity *penValue = pen->PropertyValue<CEntityPointer>(pep);
        return penValue != nullptr ? penValue->GetName().c_str() : "none";
      }
      case CEntityProperty::EPT_FLOAT3D:
      case CEntityProperty::EPT_ANGLE3D: {
        const FLOAT3D &v = pen->PropertyValue<FLOAT3D>(pep);
        snprintf(ach, sizeof(ach), "(%g, %g, %g)", v(1), v(2), v(3));
        return ach;
      }
      // A kind not handled here reads as "?", the same as a property the entity does not have.
      default: return "?";
    }
  }
  // Changes at once, as the engine delivers the trigger, before a tick moves what it wrote.
  void Change(CEntity *penCaused = nullptr) {
    // Hands the trigger straight to the changer's handler without running ticks. Positions and
    // speeds can therefore be compared exactly as written, while Trigger is used where a tick in
    // between does no harm.
    ETrigger e;
    e.penCaused = penCaused;
    P()->HandleEvent(e);
  }
};

// ---- named properties, by kind

TEST_F(LogicPropertyChanger, ChangesANamedPropertyByItsKind) {
  // Each row gives K's starting value, the changer's operand and the text expected from Value.
  // Where a row has both an own value and an accepted source, the source wins: Float 6 / 2 with
  // source Float 1 = 0 stays 6 instead of becoming 3. A source that is not accepted leaves the own
  // value in use, so 6 + 1 gives 7. INDEX arithmetic wraps: 0x40000000 * 4 is 2 to the 32nd, which
  // leaves 0. For angles * is the cross product, so (1, 0, 0) * (0, 1, 0) gives (0, 0, 1).
  const struct {
    const char *strProperty, *strOperation;
    std::string strKinds;    // K's lines
    std::string strChanger;  // the changer's lines
    const char *strResult;
  } aCases[] = {
      {"Float", "=", "  \"Float\" = 6\n", "  \"Float Value\" = 2\n", "2"},
      {"Float", "+", "  \"Float\" = 6\n", "  \"Float Value\" = 2\n", "8"},
      {"Float", "-", "  \"Float\" = 6\n", "  \"Float Value\" = 2\n", "4"},
      {"Float", "*", "  \"Float\" = 6\n", "  \"Float Value\" = 2\n", "12"},
      {"Float", "/", "  \"Float\" = 6\n", "  \"Float Value\" = 2\n", "3"},
      {"Float", "/", "  \"Float\" = 6\n", "  \"Float Value\" = 0\n", "6"},
      {"Float", "/", "  \"Float\" = 6\n", "  \"Float Value\" = 2\n" + FromSource("Float 1"), "6"},
      {"Float", "-", "  \"Float\" = 6\n", FromSource("Float 3"), "3"},
      {"Float", "+", "  \"Float\" = 6\n", FromSource("Index 1"), "10"},
      {"Float", "+", "  \"Float\" = 6\n", "  \"Float Value\" = 1\n" + FromSource("String 1"), "7"},  // not accepted
      {"Range", "*", "  \"Range\" = 10\n", "  \"Range Value\" = 2\n", "20"},
      {"Range", "/", "  \"Range\" = 10\n", "  \"Range Value\" = 0\n", "10"},
      {"Angle", "-", "  \"Angle\" = 45\n", "  \"Angle Value\" = 15\n", "30"},
      {"Index", "/", "  \"Index\" = 7\n", "  \"Integer Value\" = 2\n", "3"},
      {"Index", "/", "  \"Index\" = -7\n", "  \"Integer Value\" = 2\n", "-3"},
      {"Index", "/", "  \"Index\" = 7\n", "  \"Integer Value\" = 0\n", "7"},
      {"Index", "*", "  \"Index\" = 7\n", "  \"Integer Value\" = -2\n", "-14"},
      {"Index", "-", "  \"Index\" = 7\n", FromSource("Index 1"), "3"},
      {"Index", "=", "  \"Index\" = 7\n", FromSource("Float 2"), "2"},  // 2.9 taken toward zero
      {"Index", "=", "  \"Index\" = 7\n", FromSource("Float 4"), "2147483647"},  // beyond an INDEX: the nearest one
      {"Index", "+", "  \"Index\" = 2147483647\n", "  \"Integer Value\" = 1\n", "-2147483648"},
      {"Index", "*", "  \"Index\" = 0x40000000\n", "  \"Integer Value\" = 4\n", "0"},
      {"Index", "/", "  \"Index\" = 0x80000000\n", "  \"Integer Value\" = -1\n", "-2147483648"},  // refused
      {"Flag", "=", "  \"Flag\" = true\n", "  \"Bool Value\" = false\n", "false"},
      {"Flag", "+", "  \"Flag\" = false\n", FromSource("Bool 1"), "true"},
      {"Flag", "*", "  \"Flag\" = true\n", "  \"Bool Value\" = true\n", "false"},
      {"Color", "+", "", "  \"Color Value\" = 0x10203040\n", "0x10203040"},
      {"Animation", "*", "  \"Animation\" = 2\n", "  \"Animation Value\" = 5\n", "5"},
      {"File", "-", "", "  \"File Name Value\" = \"Models\\Other.mdl\"\n", "Models\\Other.mdl"},
      {"Target", "/", "", "  \"Target Value\" = @\"S\"\n", "S"},
      {"Target", "=", "  \"Target\" = @\"S\"\n", "", "none"},
      {"Target", "=", "", "  \"Target Value\" = @\"K\"\n" + FromSource("Target 1"), "S"},
      {"Angles", "+", "  \"Angles\" = (1, 2, 3)\n", "  \"Angle 3D Value\" = (1, 1, 1)\n", "(2, 3, 4)"},
      {"Angles", "-", "  \"Angles\" = (1, 2, 3)\n", "  \"Angle 3D Value\" = (1, 1, 1)\n", "(0, 1, 2)"},
      {"Angles", "*", "  \"Angles\" = (1, 0, 0)\n", "  \"Angle 3D Value\" = (0, 1, 0)\n", "(0, 0, 1)"},
      {"Angles", "/", "  \"Angles\" = (1, 0, 0)\n", "  \"Angle 3D Value\" = (0, 1, 0)\n", "(0, 1, 0)"},
      // Kinds the designer may not change through it.
      {"Event", "=", "", "  \"Integer Value\" = 3\n", "2"},
      {"Vector", "=", "", "  \"Angle 3D Value\" = (0, 1, 0)\n", "(1, 2, 3)"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strProperty) + " " + c.strOperation + " " + c.strChanger);
    // Every row starts from an empty world, because the names K, S and P are used again and a
    // value changed by one row must not reach the next.
    FreshWorld();
    Play(Kinds(c.strKinds) + Source() + Changer(c.strProperty, c.strOperation, c.strChanger));
    Trigger("P");
    EXPECT_EQ(Value("K", c.strProperty), c.strResult);
  }
}

// For texts only + combines, appending the value to what is there: "ab" + "cd" gives "abcd". The
// other operations replace the text as = does.
TEST_F(LogicPropertyChanger, ChangesTextsOfAStore) {
  const struct {
    const char *strOperation;
    std::string strChanger;
    const char *strResult;
  } aCases[] = {
      {"=", "  \"String Value\" = \"cd\"\n", "cd"},
      {"+", "  \"String Value\" = \"cd\"\n", "abcd"},
      {"-", "  \"String Value\" = \"cd\"\n", "cd"},
      {"*", "  \"String Value\" = \"cd\"\n", "cd"},
      {"/", "  \"String Value\" = \"cd\"\n", "cd"},
      {"+", FromSource("String 1"), "absrc"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strOperation) + " " + c.strChanger);
    FreshWorld();
    // The target here is a second store T, kept apart from the source S, so that writing String 2
    // cannot touch the String 1 being read.
    Play(Entity("Store", "T", "  \"String 2\" = \"ab\"\n") + Source() + Changer("String 2", c.strOperation, c.strChanger, "T"));
    Trigger("P");
    EXPECT_EQ(Value("T", "String 2"), c.strResult);
  }
}

// A source value of another kind is stored in the changer's own value first, and stays there.
TEST_F(LogicPropertyChanger, ASourceOfAnotherKindIsKeptInItsOwnValue) {
  // Index 1 = 4 is converted to a FLOAT and written to the changer's m_fValue before the sum is
  // made, so after the trigger the field holds the operand 4 and not the result 10.
  Play(Kinds("  \"Float\" = 6\n  \"Index\" = 7\n") + Source() + Changer("Float", "+", FromSource("Index 1")));
  Trigger("P");
  EXPECT_EQ(P()->m_fValue, 4.0f);

  FreshWorld();
  Play(Kinds("  \"Index\" = 7\n") + Source() + Changer("Index", "=", FromSource("Float 2")));
  Trigger("P");
  // The fraction is already gone in the stored value: 2.9 is kept as 2.
  EXPECT_EQ(P()->m_iValue, 2);
}

// No Bool Value is given, as * looks only at the target's present value. Two triggers therefore
// bring the flag back to where it began.
TEST_F(LogicPropertyChanger, MultiplyingABoolInvertsItEachTime) {
  Play(Kinds("  \"Flag\" = true\n") + Changer("Flag", "*"));
  Trigger("P");
  EXPECT_EQ(Value("K", "Flag"), "false");
  Trigger("P");
  EXPECT_EQ(Value("K", "Flag"), "true");
}

// The causer counts for one trigger only. The second trigger has none, so the pointer falls back
// to the Target Value S and does not keep the causer of the first.
TEST_F(LogicPropertyChanger, APointerTakesTheCauserWhenAskedAndTheTargetValueOtherwise) {
  Play(Kinds() + Source() + Entity("Store", "Ava's") +
       Changer("Target", "=", "  \"Target Value\" = @\"S\"\n  \"Source Target=penCaused\" = true\n"));
  Trigger("P", Named("Ava's"));
  EXPECT_EQ(Value("K", "Target"), "Ava's");
  Trigger("P");
  EXPECT_EQ(Value("K", "Target"), "S");
}

// A pointer written in keeps its entity alive; the one it replaced is let go.
TEST_F(LogicPropertyChanger, PointersKeepTheirReferenceCounts) {
  Play(Kinds("  \"Target\" = @\"S\"\n") + Source() + Entity("Store", "N") + Changer("Target", "=", "  \"Target Value\" = @\"N\"\n"));
  CEntity *penS = Named("S"), *penN = Named("N");
  // The counts are taken after Play, when K's pointer to S and the changer's pointer to N are
  // already included, so only the change made by the trigger is compared. The raw pointers penS
  // and penN add nothing to the counts.
  const INDEX ctS = penS->GetReferenceCount(), ctN = penN->GetReferenceCount();
  Trigger("P");
  EXPECT_EQ(penS->GetReferenceCount(), ctS - 1);
  EXPECT_EQ(penN->GetReferenceCount(), ctN + 1);
}

// ---- when it changes, and what it prints

TEST_F(LogicPropertyChanger, ChangesOnlyWhileActiveAndOnlyWhatTheTargetHas) {
  // A trigger that arrives while the changer is inactive is dropped, not saved up: after the
  // activation one trigger gives 7 + 1 = 8, not 9.
  Play(Kinds("  \"Index\" = 7\n") + Changer("Index", "+", "  \"Integer Value\" = 1\n  \"Active\" = false\n"));
  Trigger("P");
  EXPECT_EQ(Value("K", "Index"), "7");
  Send("P", EActivate());
  Trigger("P");
  EXPECT_EQ(Value("K", "Index"), "8");
  Send("P", EDeactivate());
  Trigger("P");
  EXPECT_EQ(Value("K", "Index"), "8");

  FreshWorld();
  // A property name the target does not have changes nothing, and with debug messages on it is
  // reported in exactly one line.
  Play(Kinds() + Changer("Nothing", "=", "  \"Debug Messages\" = true\n"));
  Trigger("P");
  EXPECT_EQ(Lines("P : Nothing Not Found\n").size(), 1u);
}

TEST_F(LogicPropertyChanger, TheTargetTakesTheCauserAndKeepsIt) {
  // Unlike the causer taken as a pointer value, a causer taken as the target stays. The first
  // trigger makes L the target and gives 10 + 1 = 11, the second comes without a causer and still
  // goes to L, giving 12, while K keeps its 1.
  Play(Kinds("  \"Index\" = 1\n") + Entity("TestAllKinds", "L", "  \"Index\" = 10\n") +
       Changer("Index", "+", "  \"Integer Value\" = 1\n  \"Target=penCaused\" = true\n"));
  Trigger("P", Named("L"));
  Trigger("P");
  EXPECT_EQ(Value("L", "Index"), "12");
  EXPECT_EQ(Value("K", "Index"), "1");
  EXPECT_EQ(P()->GetTarget(), Named("L"));
}

TEST_F(LogicPropertyChanger, DebugMessagesTellTheChange) {
  // Each expected string is one console entry, in order and with its exact spacing. For an
  // arithmetic change the formula and the result are separate entries, as in "P:
  // Index=(INDEX)7+(INDEX)2=" followed by "9\n". A refused division prints its refusal first, then
  // the operands, and no result entry.
  const struct {
    const char *strProperty, *strOperation;
    std::string strKinds, strChanger;
    std::vector<std::string> astrLines;
  } aCases[] = {
      {"Index", "+", "  \"Index\" = 7\n", "  \"Integer Value\" = 2\n",
       {"P: Target Entity Property: K.Index is currently (INDEX)7\n", "P: Source Value: (INDEX)2\n",
        "P: Index=(INDEX)7+(INDEX)2=", "9\n"}},
      {"Index", "=", "  \"Index\" = 7\n", FromSource("Index 1"),
       {"P: Target Entity Property: K.Index is currently (INDEX)7\n",
        "P: Source Entity Property: S.Index 1 is currently (INDEX)4\n", "P: Index=(INDEX)4\n"}},
      {"Index", "/", "  \"Index\" = 7\n", "  \"Integer Value\" = 0\n",
       {"P: DO NOT DIVIDE THROUGH 0!\n", "P: Target Entity Property: K.Index is currently (INDEX)7\n",
        "P: Source Value: (INDEX)0\n"}},
      {"Index", "/", "  \"Index\" = 0x80000000\n", "  \"Integer Value\" = -1\n",
       {"P: -2147483648/-1 DOES NOT FIT AN INDEX!\n", "P: Target Entity Property: K.Index is currently (INDEX)-2147483648\n",
        "P: Source Value: (INDEX)-1\n"}},
      {"Float", "/", "", "  \"Float Value\" = 0\n", {"P:Source Property  not found\n", "P: DO NOT DIVIDE THROUGH 0!\n"}},
      {"Target", "=", "  \"Target\" = @\"S\"\n", "", {"P changing Pointer Target from S to NULL\n"}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strProperty) + " " + c.strOperation + " " + c.strChanger);
    FreshWorld();
    Play(Kinds(c.strKinds) + Source() + Changer(c.strProperty, c.strOperation, c.strChanger + "  \"Debug Messages\" = true\n"));
    // The mark is set after Play, so that anything printed while the level starts is not compared.
    const size_t iMark = ConsoleMark();
    Trigger("P");
    std::vector<std::string> astrSeen;
    for (size_t i = iMark; i < _pRecorder->rec_astrConsole.size(); i++) astrSeen.push_back(_pRecorder->rec_astrConsole[i].c_str());
    // Comparing whole vectors also catches extra, missing or reordered entries.
    EXPECT_EQ(astrSeen, c.astrLines);
  }
}

TEST_F(LogicPropertyChanger, PrintsNothingWithoutDebugMessages) {
  // Both changers are in situations that print when debug messages are on: P divides by zero and
  // P2 names a property that K lacks.
  Play(Kinds() + Source() + Changer("Index", "/", "  \"Integer Value\" = 0\n") + Entity("PropertyChanger", "P2",
       "  \"Target\" = @\"K\"\n  \"Target Property to Change\" = \"Nothing\"\n"));
  const size_t iMark = ConsoleMark();
  Trigger("P");
  Trigger("P2");
  EXPECT_EQ(Console(iMark), "");
}

// ---- quantities

TEST_F(LogicPropertyChanger, ChangesQuantitiesOfItsTarget) {
  // The starting state of the probe M, against which the rows are worked out: position (1, 2, 3),
  // no rotation and health 40.
  const std::string strProbe = "  \"Physics\" = 0\n  \"Health\" = 40\n  at (1, 2, 3)\n";
  // Each row lists position, angles and health together, so that a change to one quantity is also
  // checked for leaving the others alone. Pos(Z) * 2 turns 3 into 6, and Pos(Y) / 0 is refused and
  // leaves 2. Speed(Total) and Entity Class change none of the three.
  const struct {
    const char *strType, *strOperation;
    std::string strChanger;
    FLOAT3D vPosition;
    FLOAT3D aAngles;
    FLOAT fHealth;
  } aCases[] = {
      {"Pos(X)", "+", "  \"Float Value\" = 2\n", FLOAT3D(3, 2, 3), ANGLE3D(0, 0, 0), 40},
      {"Pos(Z)", "*", "  \"Float Value\" = 2\n", FLOAT3D(1, 2, 6), ANGLE3D(0, 0, 0), 40},
      {"Pos(Y)", "/", "  \"Float Value\" = 0\n", FLOAT3D(1, 2, 3), ANGLE3D(0, 0, 0), 40},
      {"Rotation(H)", "=", "  \"Float Value\" = 30\n", FLOAT3D(1, 2, 3), ANGLE3D(30, 0, 0), 40},
      {"Rotation(P)", "=", "  \"Float Value\" = 30\n", FLOAT3D(1, 2, 3), ANGLE3D(0, 0, 30), 40},  // the banking
      {"Rotation(B)", "=", "  \"Float Value\" = 30\n", FLOAT3D(1, 2, 3), ANGLE3D(0, 30, 0), 40},  // the pitch
      {"Health", "-", "  \"Float Value\" = 10\n", FLOAT3D(1, 2, 3), ANGLE3D(0, 0, 0), 30},
      {"Health", "=", FromSource("Float 3"), FLOAT3D(1, 2, 3), ANGLE3D(0, 0, 0), 3},
      {"Pos(X)", "+", FromSource("Index 1"), FLOAT3D(5, 2, 3), ANGLE3D(0, 0, 0), 40},
      {"Speed(Total)", "=", "  \"Float Value\" = 9\n", FLOAT3D(1, 2, 3), ANGLE3D(0, 0, 0), 40},
      {"Entity Class", "=", "  \"Float Value\" = 9\n", FLOAT3D(1, 2, 3), ANGLE3D(0, 0, 0), 40},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.strType) + " " + c.strOperation + " " + c.strChanger);
    FreshWorld();
    // "Name" only serves as a property the target has, which a quantity needs before it is
    // changed. The operation goes to the quantity.
    Play(Entity("TestPhysicsProbe", "M", strProbe) + Source() +
         Changer("Name", c.strOperation, c.strChanger + "  \"Target Property Type\" = \"" + c.strType + "\"\n", "M"));
    Change();
    CEntity *pen = Named("M");
    EXPECT_VEC_NEAR(pen->GetPlacement().pl_PositionVector, c.vPosition, 1e-4f);
    EXPECT_VEC_NEAR(pen->GetPlacement().pl_OrientationAngle, c.aAngles, 1e-4f);
    EXPECT_FLOAT_EQ(static_cast<CLiveEntity *>(pen)->GetHealth(), c.fHealth);
  }
}

// With an empty property name the quantity is not reached: Pos(Z) stays 3, where 3 + 2 would have
// given 5.
TEST_F(LogicPropertyChanger, AQuantityNeedsTheNameOfSomePropertyOfTheTarget) {
  Play(Entity("TestPhysicsProbe", "M", "  \"Physics\" = 0\n  at (1, 2, 3)\n") +
       Changer("", "+", "  \"Float Value\" = 2\n  \"Target Property Type\" = \"Pos(Z)\"\n", "M"));
  Change();
  EXPECT_VEC_NEAR(Named("M")->GetPlacement().pl_PositionVector, FLOAT3D(1, 2, 3), 1e-4f);
}

TEST_F(LogicPropertyChanger, SpeedsOfAMovableTargetJoinTheMovers) {
  // Speed writes the current absolute translation, which starts at (2, 0, 0), so X + 5 gives 7.
  // Relative Speed writes the desired relative translation, which starts at zero, so Z - 3 gives
  // -3. The last column is the changer's own value afterwards: Speed(Y) stores the source's 3
  // there, but Relative Speed(Z) leaves its 1.
  const struct {
    const char *strType, *strOperation;
    std::string strChanger;
    FLOAT3D vSpeed, vDesired;
    FLOAT fFloatValue;
  } aCases[] = {
      {"Speed(X)", "+", "  \"Float Value\" = 5\n", FLOAT3D(7, 0, 0), FLOAT3D(0, 0, 0), 5},
      {"Speed(Y)", "=", FromSource("Float 3"), FLOAT3D(2, 3, 0), FLOAT3D(0, 0, 0), 3},
      {"Relative Speed(Y)", "=", "  \"Float Value\" = 4\n", FLOAT3D(2, 0, 0), FLOAT3D(0, 4, 0), 4},
      // Used directly: the own value stays.
      {"Relative Speed(Z)", "-", "  \"Float Value\" = 1\n" + FromSource("Float 3"), FLOAT3D(2, 0, 0), FLOAT3D(0, 0, -3), 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strType);
    FreshWorld();
    Play(Source() + Changer("Name", c.strOperation, c.strChanger + "  \"Target Property Type\" = \"" + c.strType + "\"\n", ""));
    // A mover the engine has not started, so that joining the movers shows.
    CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(Create("Classes\\TestPhysicsProbe.ecl"));
    ASSERT_NE(pmen, nullptr);
    pmen->PropertyValue<CTString>(pmen->PropertyForName("Name")) = "M";
    // Set directly, because the probe is created only after the level text has been played and so
    // cannot be named in it.
    P()->m_penTarget = pmen;
    pmen->en_vCurrentTranslationAbsolute = FLOAT3D(2, 0, 0);
    // A precondition: only if the probe is not among the movers yet does the check after the
    // change prove that the changer put it there.
    ASSERT_FALSE(pmen->en_bInMovers);
    Change();
    EXPECT_VEC_NEAR(pmen->en_vCurrentTranslationAbsolute, c.vSpeed, 1e-5f);
    EXPECT_VEC_NEAR(pmen->en_vDesiredTranslationRelative, c.vDesired, 1e-5f);
    EXPECT_TRUE(pmen->en_bInMovers);
    EXPECT_EQ(P()->m_fValue, c.fFloatValue);
  }
}

// A store has neither health nor speeds, so these quantities do not apply to it. The changer then
// does nothing at all and, even with debug messages on, prints nothing.
TEST_F(LogicPropertyChanger, AQuantityTheTargetCannotTakeChangesNothing) {
  for (const char *strType : {"Health", "Speed(X)", "Relative Speed(X)"}) {
    SCOPED_TRACE(strType);
    FreshWorld();
    Play(Entity("Store", "T", "  at (1, 2, 3)\n") +
         Changer("Name", "=", std::string("  \"Float Value\" = 5\n  \"Debug Messages\" = true\n  \"Target Property Type\" = \"") +
                                  strType + "\"\n", "T"));
    const size_t iMark = ConsoleMark();
    // Comparing the saved bytes covers the whole saved state, the changer's own values included,
    // and not just the target's.
    const std::vector<UBYTE> aubBefore = SaveBytes();
    Change();
    EXPECT_EQ(SaveBytes(), aubBefore);
    EXPECT_EQ(Console(iMark), "");
  }
}

// ---- saved games

TEST_F(LogicPropertyChanger, SavesWhatItLoads) {
  // The changer gets values of several kinds that this change does not use, so that the save has
  // to carry them as well.
  Play(Kinds("  \"Index\" = 1\n") + Source() +
       Changer("Index", "+", FromSource("Float 2") + "  \"String Value\" = \"s\"\n  \"Angle 3D Value\" = (1, 2, 3)\n"
                                                      "  \"File Name Value\" = \"Models\\A.mdl\"\n  \"Target Value\" = @\"S\"\n"));
  Trigger("P");
  ExpectSaveLoadSave();
  // The 2 is Float 2 = 2.9 as cut and stored by the first trigger, which also brought Index from 1
  // to 3.
  EXPECT_EQ(P()->m_iValue, 2);
  // Both entities are looked up by name after the round trip, so the check does not depend on
  // pointers taken before it.
  EXPECT_EQ(P()->m_penTargetValue.get(), Named("S"));
  // The changer has to go on working with its target and source: 3 + 2 gives 5.
  Trigger("P");
  EXPECT_EQ(Value("K", "Index"), "5");
}

}  // namespace
