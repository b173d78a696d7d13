/*
 * Branches on live entity data: one trigger comes in, and a trigger goes out to the if target or
 * the else target. HandleEvent may first store the causing entity as target 1 or 2, then calls
 * Evaluate and sends the result on. Evaluate turns each side into a tagged Value and lets the two
 * tags choose the kind of comparison. A side that cannot be read raises bError, which adds a
 * trigger to the error target without cancelling the branch. ScriptText is a separate path, used
 * by Main, that prints the condition without evaluating it.
 */
#include <Vorlund/Logic/Condition.h>
#include <cmath>

// The editor offers "!=" second.
VL_ENUM_DESCRIPTOR(ECondition, {ECO_EQUAL, "=="}, {ECO_NOTEQUAL, "!="}, {ECO_GREATER, ">"}, {ECO_LESS, "<"},
                   {ECO_LESSOREQUAL, "<="}, {ECO_GREATEROREQUAL, ">="});
template VL_API void ClearToDefault<ECondition>(ECondition &);

VL_PROPERTIES(CCondition,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Condition")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("Condition")),
  VL_PROPERTY(STRING, 3, m_strProperty1, "If Condition Property 1", 0, CTString("")),
  VL_PROPERTY(STRING, 4, m_strProperty2, "If Condition Property 2", 0, CTString("")),
  VL_PROPERTY_LINK(5, m_penTarget1, "If Condition Target 1", 0),
  VL_PROPERTY_LINK(6, m_penTarget2, "If Condition Target 2", 0),
  VL_PROPERTY_LINK(7, m_penIfTarget, "If Target", 0),
  VL_PROPERTY_LINK(8, m_penElseTarget, "Else Target", 0),
  VL_PROPERTY_ENUM(ECondition, 9, m_eOperation, "Operation", 0, ECO_EQUAL),
  VL_PROPERTY(BOOL, 10, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(BOOL, 11, m_bDebugMessages, "Debug Messages", 0, FALSE),
  VL_PROPERTY(BOOL, 12, m_bAbsolute1, "Absolute 1", 0, FALSE),
  VL_PROPERTY(BOOL, 13, m_bAbsolute2, "Absolute 2", 0, FALSE),
  VL_PROPERTY(BOOL, 14, m_bOutputAsScript, "Output as Script", 0, FALSE),
  VL_PROPERTY_ENUM(EConType, 15, m_eType1, "Condition Type 1", 0, ECT_PROPERTY),
  VL_PROPERTY_ENUM(EConType, 16, m_eType2, "Condition Type 2", 0, ECT_PROPERTY),
  VL_PROPERTY(BOOL, 17, m_bTarget1IsCaused, "Condition Target 1=penCaused", 0, FALSE),
  VL_PROPERTY(BOOL, 18, m_bTarget2IsCaused, "Condition Target 2=penCaused", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 19, m_penErrorTarget, "Error Target", 0, nullptr),
  VL_PROPERTY(STRING, 20, m_strClass, "Class", 0, CTString("")))
VL_COMPONENTS(CCondition,
  VL_COMPONENT(MODEL, CCondition::MODEL_CONDITION, "ModelsMP\\Editor\\Condition.mdl"),
  VL_COMPONENT(TEXTURE, CCondition::TEXTURE_CONDITION, "ModelsMP\\Editor\\Condition.tex"))
VL_STATES(CCondition, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CCondition, vl::names::Condition, "Thumbnails\\Condition.tbn")

namespace {

using vl::named::Field;

// One side's value for one evaluation. The entity is held plainly: it lives for the synchronous
// evaluation only.
struct Value {
  // The kind says which one of the fields below counts. A null entity property is still POINTER
  // with a null v_pen, which Evaluate treats differently from NOTHING, the mark of a side that
  // gave no value.
  enum Kind { NOTHING, NUMBER, POINTER, TEXT } v_eKind = NOTHING;
  FLOAT v_fNumber = 0.0f;
  CEntity *v_pen = nullptr;
  CTString v_strText;

  static Value Number(FLOAT f) {
    Value v;
    v.v_eKind = NUMBER;
    v.v_fNumber = f;
    return v;
  }
  static Value Pointer(CEntity *pen) {
    Value v;
    v.v_eKind = POINTER;
    v.v_pen = pen;
    return v;
  }
  static Value Text(const CTString &str) {
    Value v;
    v.v_eKind = TEXT;
    v.v_strText = str;
    return v;
  }
};

// The first Field lookup that is not null decides, so this relies on Field giving null when the
// property has another type. Floats, ranges, angles, integers and booleans all become NUMBER and
// can be compared with each other; strings and file names both become TEXT. Integers go through
// FLOAT, so beyond 16777216 neighbours may compare equal: 16777217 becomes 16777216. Other types
// give NOTHING.
Value ValueOf(CEntity &en, const CEntityProperty *pep) {
  using P = CEntityProperty;
  if (const FLOAT *pf = Field<P::EPT_FLOAT>(en, pep)) return Value::Number(*pf);
  if (const FLOAT *pf = Field<P::EPT_RANGE>(en, pep)) return Value::Number(*pf);
  if (const FLOAT *pf = Field<P::EPT_ANGLE>(en, pep)) return Value::Number(*pf);
  if (const INDEX *pi = Field<P::EPT_INDEX>(en, pep)) return Value::Number((FLOAT)*pi);
  if (const BOOL *pb = Field<P::EPT_BOOL>(en, pep)) return Value::Number((FLOAT)*pb);
  if (const CEntityPointer *ppen = Field<P::EPT_ENTITYPTR>(en, pep)) return Value::Pointer(ppen->get());
  if (const CTString *pstr = Field<P::EPT_STRING>(en, pep)) return Value::Text(*pstr);
  if (const CTFileName *pfnm = Field<P::EPT_FILENAME>(en, pep)) return Value::Text(*pfnm);
  return Value();
}

// Truncated toward zero and made non-negative; a value no 32-bit integer holds keeps the largest one.
FLOAT Absolute(FLOAT f) {
  if (std::isnan(f)) return f;
  // The negated test also catches both infinities. It must come before the cast, which is
  // undefined for values outside the integer range, and it shuts out -2147483648, whose negation
  // would overflow. Within range, -3.7 becomes 3 and -0.5 becomes 0.
  if (!(std::fabs(f) < 2147483648.0f)) return 2147483647.0f;
  const INDEX i = (INDEX)f;
  return (FLOAT)(i < 0 ? -i : i);
}

// Compares exactly, with no tolerance. If either side is NaN, "!=" gives TRUE and the other
// operations give FALSE.
BOOL CompareNumbers(FLOAT f1, FLOAT f2, ECondition eOperation) {
  switch (eOperation) {
    case ECO_EQUAL: return f1 == f2;
    case ECO_GREATER: return f1 > f2;
    case ECO_NOTEQUAL: return f1 != f2;
    case ECO_LESS: return f1 < f2;
    case ECO_LESSOREQUAL: return f1 <= f2;
    case ECO_GREATEROREQUAL: return f1 >= f2;
    default: return FALSE;
  }
}

// The trailing space belongs to the text: ScriptText appends the second side straight after it.
const char *OperatorText(ECondition eOperation) {
  switch (eOperation) {
    case ECO_EQUAL: return "== ";
    case ECO_GREATER: return "> ";
    case ECO_GREATEROREQUAL: return ">= ";
    case ECO_LESS: return "< ";
    case ECO_LESSOREQUAL: return "<= ";
    case ECO_NOTEQUAL: return "!= ";
    default: return "";
  }
}

// Gives the property's name, not its value, as in "Door.Open" for an entity named Door with a
// property found as Open.
CTString SideText(CEntity *pen, const CTString &strProperty) {
  if (pen == nullptr) return "NULL";
  return pen->GetName() + (vl::named::Find(pen, strProperty) != nullptr ? "." + strProperty : CTString(".[Property not found]"));
}

}  // namespace

const CTString &CCondition::GetName() const { return m_strName; }
const CTString &CCondition::GetDescription() const { return m_strDescription; }
BOOL CCondition::IsTargetable() const { return TRUE; }

// Target 1 must be set, since it is dereferenced below without a check; HandleEvent sees to that.
// Target 2 may be null. bError is only ever raised here, so the caller has to start it at FALSE.
BOOL CCondition::Evaluate(BOOL &bError) {
  const char *strName = m_strName.c_str();
  CEntity *pen1 = m_penTarget1;
  CEntity *pen2 = m_penTarget2;
  const CEntityProperty *pep1 = vl::named::Find(pen1, m_strProperty1);
  const CEntityProperty *pep2 = vl::named::Find(pen2, m_strProperty2);

  // These messages do not stop the evaluation. Properties of different types may still compare, as
  // an integer and a float do once both are numbers.
  if (m_bDebugMessages) {
    if (pen2 == nullptr) {
      CPrintF(TRANS("%s:Second Condition Target not set\n"), strName);
    } else if (m_eType1 == ECT_PROPERTY && m_eType2 == ECT_PROPERTY && pep1 != nullptr && pep2 != nullptr &&
               pep1->ep_eptType != pep2->ep_eptType) {
      CPrintF(TRANS("%s : Different Data Types\n"), strName);
    }
  }
  if (m_eType1 == ECT_PROPERTY && m_bDebugMessages && pep1 == nullptr) {
    CPrintF(TRANS("Condition 1 : %s : %s Not Found\n"), strName, m_strProperty1.c_str());
    return FALSE;
  }
  // The class test answers alone: target 2, the operation and the absolute flags play no part.
  // Only side 1 can ask it this way.
  if (m_eType1 == ECT_ENTITYCLASS) return vl::named::IsOfClassOrDerived(*pen1, m_strClass);

  auto Fetch = [&](CEntity &en, EConType eType, const CEntityProperty *pep, INDEX iSide) -> Value {
    // A property that is missing or of an unhandled type does not raise bError here. On side 1 the
    // end of Evaluate raises it; on side 2 a number or text on side 1 is then judged alone.
    if (eType == ECT_PROPERTY) return pep != nullptr ? ValueOf(en, pep) : Value();
    if (const std::optional<FLOAT> of = vl::named::ReadQuantity(en, eType)) return Value::Number(*of);
    // A movable entity that cannot answer (health without health, a class as a value) gives nothing quietly.
    if (vl::named::HasQuantity(en, ECT_SPEEDX)) return Value();
    bError = TRUE;
    if (m_bDebugMessages) {
      CPrintF(iSide == 1 ? TRANS("%s 1: Don't use speeds on not moving entities or health on entities without health\n")
                         : TRANS("%s 2: Don't use speeds on not moving entities or health on entities without health\n"),
              strName);
    }
    return Value();
  };

  Value v1 = Fetch(*pen1, m_eType1, pep1, 1);
  Value v2;
  if (pen2 != nullptr) {
    v2 = Fetch(*pen2, m_eType2, pep2, 2);
  } else if (m_bDebugMessages) {
    CPrintF(TRANS("%sSet the second condition target\n"), strName);
  }

  // The absolute flags count only when both sides are numbers. Since Absolute also drops the
  // fraction, -2.9 and 2.1 are equal with both flags set, both being 2. A lone number is tested as
  // it is, so -5 gives FALSE even with "Absolute 1".
  if (v1.v_eKind == Value::NUMBER && v2.v_eKind == Value::NUMBER) {
    const FLOAT f1 = m_bAbsolute1 ? Absolute(v1.v_fNumber) : v1.v_fNumber;
    const FLOAT f2 = m_bAbsolute2 ? Absolute(v2.v_fNumber) : v2.v_fNumber;
    return CompareNumbers(f1, f2, m_eOperation);
  }
  // Alone, a number says whether it is positive.
  if (v1.v_eKind == Value::NUMBER) return v1.v_fNumber > 0.0f;
  if (v1.v_eKind == Value::POINTER && v2.v_eKind == Value::POINTER) {
    // The null checks come before the operation and override it: a null first pointer gives FALSE
    // even for "!=", and a set first pointer with a null second gives TRUE even for "==".
    if (v1.v_pen == nullptr) return FALSE;
    if (v2.v_pen == nullptr) {
      if (m_bDebugMessages) {
        CPrintF(TRANS("%s:Second Condition Pointer not set, checking if %s.%s exists instead\n"), strName,
                pen1->GetName().c_str(), m_strProperty1.c_str());
      }
      return TRUE;
    }
    // Entities have no order, so the four ordering operations give FALSE without raising an error.
    // Texts below follow the same rule.
    if (m_eOperation == ECO_EQUAL) return v1.v_pen == v2.v_pen;
    if (m_eOperation == ECO_NOTEQUAL) return v1.v_pen != v2.v_pen;
    return FALSE;
  }
  if (v1.v_eKind == Value::TEXT) {
    // A text alone says whether it holds anything.
    if (v2.v_eKind != Value::TEXT) return !v1.v_strText.IsEmpty();
    if (m_eOperation == ECO_EQUAL) return v1.v_strText == v2.v_strText;
    if (m_eOperation == ECO_NOTEQUAL) return v1.v_strText != v2.v_strText;
    return FALSE;
  }
  // Reached when side 1 gave nothing, or when it is a pointer and side 2 is not.
  bError = TRUE;
  if (m_bDebugMessages) CPrintF(TRANS("%s : Unsupported Data Type\n"), strName);
  return FALSE;
}

BOOL CCondition::HandleEvent(const CEntityEvent &ee) {
  if (ee.Is<ETrigger>() && m_bActive) {
    const CEntityPointer &penCaused = ee.As<ETrigger>().penCaused;
    // This overwrites the stored target, so the entity stays in place for later triggers. A
    // trigger without a causer keeps the target from before.
    if (m_bTarget1IsCaused && penCaused != nullptr) m_penTarget1 = penCaused;
    if (m_bTarget2IsCaused && penCaused != nullptr) m_penTarget2 = penCaused;
    // Without target 1 no trigger goes out at all, not even to the else or error target.
    if (m_penTarget1 != nullptr) {
      BOOL bError = FALSE;
      const BOOL bResult = Evaluate(bError);
      // The error trigger goes out first and the branch still follows. With 5 on side 1 and an
      // unreadable quantity on side 2, the lone 5 counts as TRUE, so both the error target and the
      // if target are triggered.
      if (bError && m_penErrorTarget != nullptr) m_penErrorTarget->SendEvent(ETrigger());
      const char *strName = m_strName.c_str();
      if (bResult) {
        if (m_penIfTarget != nullptr) {
          if (m_bDebugMessages) CPrintF(TRANS("%s: Triggering if Target:%s\n"), strName, m_penIfTarget->GetName().c_str());
          m_penIfTarget->SendEvent(ETrigger());
        } else if (m_bDebugMessages) {
          CPrintF(TRANS("%s: Result=TRUE, but no if Target to trigger\n"), strName);
        }
      } else {
        if (m_penElseTarget != nullptr) {
          if (m_bDebugMessages) CPrintF(TRANS("%s: Triggering else Target:%s\n"), strName, m_penElseTarget->GetName().c_str());
          m_penElseTarget->SendEvent(ETrigger());
        } else if (m_bDebugMessages) {
          CPrintF(TRANS("%s: Result=FALSE, but no else Target to trigger\n"), strName);
        }
      }
    }
  }
  if (ee.Is<EActivate>()) m_bActive = TRUE;
  if (ee.Is<EDeactivate>()) m_bActive = FALSE;
  // The base class gets each event too, including those already acted on here.
  return CEntity::HandleEvent(ee);
}

CTString CCondition::ScriptText() const {
  CTString str = "if ( ";
  str += SideText(m_penTarget1, m_strProperty1);
  str += " ";
  str += OperatorText(m_eOperation);
  str += SideText(m_penTarget2, m_strProperty2);
  str += " ) {\n";
  // Without an if target the braces stay empty, so an else part can still follow them.
  str += m_penIfTarget != nullptr ? "  Trigger(" + m_penIfTarget->GetName() + ");\n}" : CTString("}");
  if (m_penElseTarget != nullptr) str += " else {\n  Trigger(" + m_penElseTarget->GetName() + ");\n}";
  return str;
}

BOOL CCondition::Main(const CEntityEvent &__eeInput) {
  // One text per request: the option turns itself off.
  if (m_bOutputAsScript) {
    m_bOutputAsScript = FALSE;
    // The text goes in as an argument, not as the format, so a percent sign in an entity's name is
    // printed as it stands.
    WarningMessage("%s", ScriptText().c_str());
  }
  vl::InitAsEditorOnly(*this, MODEL_CONDITION, TEXTURE_CONDITION);
  return TRUE;
}
