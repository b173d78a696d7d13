/*
 * Applies one operation to a property or a physical quantity of a target entity when triggered
 * while active. HandleEvent settles the target and calls Change, which looks up the property name
 * and passes on to ChangeProperty or ChangeQuantity. The operand comes from the source entity's
 * property when its kind fits, and otherwise from this entity's own value of that kind.
 * Floating-point results go through KeepsFinite before they are stored, and for single numbers
 * Combine does both the arithmetic and that check.
 */
#include <Vorlund/Logic/PropertyChanger.h>
#include <Vorlund/Common/PropertyLimits.h>
#include <climits>
#include <cmath>

VL_ENUM_DESCRIPTOR(EOperation, {EOP_SET, "="}, {EOP_ADD, "+"}, {EOP_SUBTRACT, "-"}, {EOP_MULTIPLY, "*"},
                   {EOP_DIVIDE, "/"});
template VL_API void ClearToDefault<EOperation>(EOperation &);

// There is no n 2.
VL_PROPERTIES(CPropertyChanger,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Property Changer")),
  VL_PROPERTY(STRING, 3, m_strDescription, "", 0, CTString("Property Changer")),
  VL_PROPERTY(STRING, 4, m_strProperty, "Target Property to Change", 0, CTString("")),
  VL_PROPERTY_LINK(5, m_penTarget, "Target", 0),
  VL_PROPERTY(BOOL, 6, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(STRING, 7, m_strValue, "String Value", 0, CTString("")),
  VL_PROPERTY(INDEX, 8, m_iValue, "Integer Value", 0, 0),
  VL_PROPERTY(FLOAT, 9, m_fValue, "Float Value", 0, 0.0f),
  VL_PROPERTY(FILENAME, 10, m_fnmValue, "File Name Value", 0, CTFileName("")),
  VL_PROPERTY(RANGE, 11, m_fRangeValue, "Range Value", 0, 1.0f),
  VL_PROPERTY_LINK(12, m_penTargetValue, "Target Value", 0),
  VL_PROPERTY(BOOL, 13, m_bValue, "Bool Value", 0, FALSE),
  VL_PROPERTY(COLOR, 14, m_colValue, "Color Value", 0, 0xFFFFFFFFu),
  VL_PROPERTY(ANIMATION, 15, m_iAnimValue, "Animation Value", 0, 0),
  VL_PROPERTY(ANGLE, 16, m_aAngleValue, "Angle Value", 0, 0.0f),
  VL_PROPERTY(ANGLE3D, 17, m_aAngle3DValue, "Angle 3D Value", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY_ENUM(EOperation, 18, m_eOperation, "Operation", 0, EOP_SET),
  VL_PROPERTY(BOOL, 19, m_bDebugMessages, "Debug Messages", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 20, m_penSource, "Source Target", 0, nullptr),
  VL_PROPERTY(STRING, 21, m_strSourceProperty, "Source Property", 0, CTString("")),
  VL_PROPERTY_ENUM(EConType, 22, m_eTargetType, "Target Property Type", 0, ECT_PROPERTY),
  VL_PROPERTY(BOOL, 23, m_bSourceIsCaused, "Source Target=penCaused", 0, FALSE),
  VL_PROPERTY(BOOL, 24, m_bTargetIsCaused, "Target=penCaused", 0, FALSE))
VL_COMPONENTS(CPropertyChanger,
  VL_COMPONENT(MODEL, CPropertyChanger::MODEL_CHANGER, "ModelsMP\\Editor\\PropertyChanger.mdl"),
  VL_COMPONENT(TEXTURE, CPropertyChanger::TEXTURE_CHANGER, "TexturesMP\\Detail\\White.tex"))
VL_STATES(CPropertyChanger, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CPropertyChanger, vl::names::PropertyChanger, "Thumbnails\\PropertyChanger.tbn")

namespace {

using P = CEntityProperty;
using vl::named::Field;

// Truncated toward zero; a value no INDEX holds keeps the nearest one instead of an undefined conversion.
INDEX TruncatedIndex(FLOAT f) {
  // Tested first, because a NaN fails both comparisons below and would reach the conversion.
  if (std::isnan(f)) return 0;
  // The bound is 2 to the 31st, which a FLOAT holds exactly, while INT_MAX it does not. The lower
  // bound fits an INDEX, hence the strict comparison there. So 2.9 gives 2, -2.9 gives -2 and 3e9
  // gives INT_MAX.
  if (f >= 2147483648.0f) return INT_MAX;
  if (f < -2147483648.0f) return INT_MIN;
  return (INDEX)f;
}

// INDEX arithmetic wraps around in 32 bits.
INDEX Wrapped(ULONG ul) { return (INDEX)ul; }

// The pointer leads into the entity's own name, so use it before the entity or its name can
// change.
const char *NameOf(CEntity *pen) { return pen != nullptr ? pen->GetName().c_str() : "NULL"; }

}  // namespace

const CTString &CPropertyChanger::GetName() const { return m_strName; }
const CTString &CPropertyChanger::GetDescription() const { return m_strDescription; }
CEntity *CPropertyChanger::GetTarget() const { return m_penTarget; }
BOOL CPropertyChanger::IsTargetable() const { return TRUE; }

// Null when there is no source, no property of that name or one of another kind, and callers then
// turn to their own value. The pointer leads into the live source entity, which may be the target
// itself.
template <ULONG ulKind> typename PropertyKind<ulKind>::Type *CPropertyChanger::SourceField() const {
  if (m_penSource == nullptr) return nullptr;
  return Field<ulKind>(*m_penSource, vl::named::Find(m_penSource, m_strSourceProperty));
}

void CPropertyChanger::Combine(FLOAT &fTarget, FLOAT fOperand) const {
  // Starts as the old value, so a refused division or an unknown operation writes back what was
  // there.
  FLOAT fResult = fTarget;
  switch (m_eOperation) {
    case EOP_SET: fResult = fOperand; break;
    case EOP_ADD: fResult = fTarget + fOperand; break;
    case EOP_SUBTRACT: fResult = fTarget - fOperand; break;
    case EOP_MULTIPLY: fResult = fTarget * fOperand; break;
    case EOP_DIVIDE:
      // Caught before the division, so that a zero divisor does not raise the warning KeepsFinite
      // would give for the quotient.
      if (fOperand == 0.0f) {
        if (m_bDebugMessages) CPrintF(TRANS("%s: DO NOT DIVIDE THROUGH 0!\n"), m_strName.c_str());
        break;
      }
      fResult = fTarget / fOperand;
      break;
    default: break;
  }
  if (KeepsFinite(fResult)) fTarget = fResult;
}

// A level can give no number that is not finite, and what the game computes from one would not stay
// finite either: such a result is refused, and the target keeps its value. The warning names the
// changer's level line itself: the changer has no state machine, so the engine knows no handler of its
// to name.
BOOL CPropertyChanger::KeepsFinite(FLOAT fResult) const {
  if (std::isfinite(fResult)) return TRUE;
  const CTString strWhere = en_strLevelFile != nullptr ? FileLine(en_strLevelFile, en_iLevelLine) : CTString("no level");
  WarningMessage("%s (%s): \"%s\" is left as it is: the change gives %g, which is not a finite number",
                 m_strName.c_str(), strWhere.c_str(), m_strProperty.c_str(), (double)fResult);
  return FALSE;
}

// Each case asks Field for the very kind its label matched, so the target pointer is used
// untested. This requires an ep_slOffset of 0 or more, as Field returns null for a negative one.
// Sources may be of any kind and are tested.
void CPropertyChanger::ChangeProperty(CEntity &en, const CEntityProperty &ep, CEntity *penCaused) {
  const char *strName = m_strName.c_str();
  const char *strProperty = m_strProperty.c_str();
  switch (ep.ep_eptType) {
    case P::EPT_FLOAT: {
      FLOAT fOperand = m_fValue;
      if (const FLOAT *pf = SourceField<P::EPT_FLOAT>()) {
        fOperand = *pf;
      } else if (const INDEX *pi = SourceField<P::EPT_INDEX>()) {
        // An INDEX source overwrites the changer's own value, which therefore remains the operand
        // if the source later stops answering. A FLOAT source leaves it alone.
        m_fValue = (FLOAT)*pi;
        fOperand = m_fValue;
      }
      // Also true when no source is set at all, since Find answers null for a null entity. The
      // operand is then m_fValue.
      if (m_bDebugMessages && vl::named::Find(m_penSource, m_strSourceProperty) == nullptr) {
        CPrintF(TRANS("%s:Source Property %s not found\n"), strName, m_strSourceProperty.c_str());
      }
      Combine(*Field<P::EPT_FLOAT>(en, &ep), fOperand);
      return;
    }
    case P::EPT_RANGE: {
      // Ranges and angles accept only a source of their own kind: a FLOAT source is passed over
      // and the changer's own value used.
      const FLOAT *pf = SourceField<P::EPT_RANGE>();
      Combine(*Field<P::EPT_RANGE>(en, &ep), pf != nullptr ? *pf : m_fRangeValue);
      return;
    }
    case P::EPT_ANGLE: {
      const FLOAT *pf = SourceField<P::EPT_ANGLE>();
      Combine(*Field<P::EPT_ANGLE>(en, &ep), pf != nullptr ? *pf : m_aAngleValue);
      return;
    }
    case P::EPT_INDEX: {
      INDEX &iTarget = *Field<P::EPT_INDEX>(en, &ep);
      // Copied because iTarget is a reference and the messages below need the value from before
      // the change.
      const INDEX iBefore = iTarget;
      INDEX iOperand = m_iValue;
      const INDEX *piSource = SourceField<P::EPT_INDEX>();
      if (piSource != nullptr) {
        // Taken by value before the target is written, so that a source that is the same field
        // still gives its old number.
        iOperand = *piSource;
      } else if (const FLOAT *pf = SourceField<P::EPT_FLOAT>()) {
        // As with floats, the converted number is kept: a source of 3.7 leaves 3 in m_iValue.
        m_iValue = TruncatedIndex(*pf);
        iOperand = m_iValue;
      }
      BOOL bChanged = TRUE;
      switch (m_eOperation) {
        case EOP_SET: iTarget = iOperand; break;
        case EOP_ADD: iTarget = Wrapped((ULONG)iTarget + (ULONG)iOperand); break;
        case EOP_SUBTRACT: iTarget = Wrapped((ULONG)iTarget - (ULONG)iOperand); break;
        case EOP_MULTIPLY: iTarget = Wrapped((ULONG)iTarget * (ULONG)iOperand); break;
        case EOP_DIVIDE:
          if (iOperand == 0) {
            if (m_bDebugMessages) CPrintF(TRANS("%s: DO NOT DIVIDE THROUGH 0!\n"), strName);
            bChanged = FALSE;
          } else if (iOperand == -1 && iTarget == INT_MIN) {
            // The quotient has no 32-bit value, and the processor traps on it.
            if (m_bDebugMessages) CPrintF(TRANS("%s: %d/-1 DOES NOT FIT AN INDEX!\n"), strName, (int)iTarget);
            bChanged = FALSE;
          } else {
            // Truncates toward zero: -7 / 2 gives -3.
            iTarget = iTarget / iOperand;
          }
          break;
        default: bChanged = FALSE; break;
      }
      // Within the limits the target's class keeps the number in from its start on.
      if (bChanged) vl::KeepInLimits(en);
      if (!m_bDebugMessages) return;
      CPrintF(TRANS("%s: Target Entity Property: %s.%s is currently (INDEX)%d\n"), strName, en.GetName().c_str(),
              strProperty, (int)iBefore);
      if (piSource != nullptr) {
        CPrintF(TRANS("%s: Source Entity Property: %s.%s is currently (INDEX)%d\n"), strName,
                m_penSource->GetName().c_str(), m_strSourceProperty.c_str(), (int)*piSource);
      } else {
        CPrintF(TRANS("%s: Source Value: (INDEX)%d\n"), strName, (int)m_iValue);
      }
      if (!bChanged) return;
      static const char *const astrOperation[] = {
          "%s: %s=(INDEX)%d+(INDEX)%d=", "%s: %s=(INDEX)%d-(INDEX)%d=", "%s: %s=(INDEX)%d*(INDEX)%d=",
          "%s: %s=(INDEX)%d/(INDEX)%d="};
      if (m_eOperation == EOP_SET) {
        CPrintF(TRANS("%s: %s=(INDEX)%d\n"), strName, strProperty, (int)iTarget);
      } else {
        // EOP_SET was handled above and unknown operations have returned, so the index runs from 0
        // to 3 as long as EOP_ADD to EOP_DIVIDE stay consecutive and in the order of the table.
        CPrintF(TRANSV(astrOperation[m_eOperation - EOP_ADD]), strName, strProperty, (int)iBefore, (int)iOperand);
        // Read after KeepInLimits, so this can differ from the result of the sum printed before
        // it.
        CPrintF("%d\n", (int)iTarget);
      }
      return;
    }
    case P::EPT_BOOL: {
      BOOL &bTarget = *Field<P::EPT_BOOL>(en, &ep);
      // "*" inverts the target whatever the operand.
      if (m_eOperation == EOP_MULTIPLY) {
        bTarget = !bTarget;
        return;
      }
      // Adding, subtracting and dividing mean nothing for a BOOL and act as a plain set.
      const BOOL *pb = SourceField<P::EPT_BOOL>();
      bTarget = pb != nullptr ? *pb : m_bValue;
      return;
    }
    case P::EPT_STRING: {
      const CTString *pstr = SourceField<P::EPT_STRING>();
      // A copy, so that a string can be appended to itself: "ab" becomes "abab". Operations other
      // than "+" replace the text.
      const CTString strOperand = pstr != nullptr ? *pstr : m_strValue;
      CTString &strTarget = *Field<P::EPT_STRING>(en, &ep);
      if (m_eOperation == EOP_ADD) strTarget += strOperand;
      else strTarget = strOperand;
      return;
    }
    case P::EPT_FILENAME: {
      // File names, colors and animations are set whatever the operation.
      const CTFileName *pfnm = SourceField<P::EPT_FILENAME>();
      *Field<P::EPT_FILENAME>(en, &ep) = CTFileName(pfnm != nullptr ? *pfnm : m_fnmValue);
      return;
    }
    case P::EPT_COLOR: {
      const COLOR *pcol = SourceField<P::EPT_COLOR>();
      *Field<P::EPT_COLOR>(en, &ep) = pcol != nullptr ? *pcol : m_colValue;
      return;
    }
    case P::EPT_ANIMATION: {
      const INDEX *pi = SourceField<P::EPT_ANIMATION>();
      *Field<P::EPT_ANIMATION>(en, &ep) = pi != nullptr ? *pi : m_iAnimValue;
      return;
    }
    case P::EPT_ENTITYPTR: {
      CEntityPointer penNew = m_penTargetValue;
      // A source field that is found but holds null still counts, and clears the target's pointer.
      if (const CEntityPointer *ppen = SourceField<P::EPT_ENTITYPTR>()) penNew = *ppen;
      // The causer takes precedence over both values above. Without one, the earlier choice
      // stands.
      if (m_bSourceIsCaused && penCaused != nullptr) penNew = penCaused;
      CEntityPointer &penTarget = *Field<P::EPT_ENTITYPTR>(en, &ep);
      // Printed before the assignment, while the old pointer can still be named.
      if (m_bDebugMessages) {
        CPrintF(TRANS("%s changing Pointer %s from %s to %s\n"), strName, strProperty, NameOf(penTarget), NameOf(penNew));
      }
      penTarget = penNew;
      return;
    }
    case P::EPT_ANGLE3D: {
      const FLOAT3D *pa = SourceField<P::EPT_ANGLE3D>();
      const FLOAT3D o = pa != nullptr ? *pa : m_aAngle3DValue;
      FLOAT3D &t = *Field<P::EPT_ANGLE3D>(en, &ep);
      // Worked out apart from the target, because the cross product needs all the old components
      // until the end.
      FLOAT3D r;
      switch (m_eOperation) {
        case EOP_ADD: r = FLOAT3D(t(1) + o(1), t(2) + o(2), t(3) + o(3)); break;
        case EOP_SUBTRACT: r = FLOAT3D(t(1) - o(1), t(2) - o(2), t(3) - o(3)); break;
        case EOP_MULTIPLY:
          // The cross product of target and operand, not a product by components: (1, 0, 0) with
          // (0, 1, 0) gives (0, 0, 1).
          r = FLOAT3D(t(2) * o(3) - t(3) * o(2), t(3) * o(1) - t(1) * o(3), t(1) * o(2) - t(2) * o(1));
          break;
        // EOP_DIVIDE lands here together with EOP_SET: the operand simply replaces the vector.
        default: r = o; break;
      }
      // The three or none.
      if (KeepsFinite(r(1)) && KeepsFinite(r(2)) && KeepsFinite(r(3))) t = r;
      return;
    }
    // Enumerations, flags, boxes, placements and the engine's own kinds are not the designer's to change.
    default: return;
  }
}

void CPropertyChanger::ChangeQuantity(CEntity &en) {
  FLOAT fOperand = m_fValue;
  if (const FLOAT *pf = SourceField<P::EPT_FLOAT>()) {
    // Speeds and health keep the source's value as their own; positions and rotations only use it.
    const BOOL bKept = (m_eTargetType >= ECT_SPEEDX && m_eTargetType <= ECT_SPEEDZ) || m_eTargetType == ECT_HEALTH;
    // The range for keeping ends before ECT_SPEEDTOTAL and does not take in the relative speeds,
    // whose FLOAT source is used for this change only.
    if (bKept) m_fValue = *pf;
    fOperand = *pf;
  } else if (const INDEX *pi = SourceField<P::EPT_INDEX>()) {
    m_fValue = (FLOAT)*pi;
    fOperand = m_fValue;
  }
  // Neither has a single field to write. The source has been read by now, so an INDEX source has
  // replaced m_fValue even so.
  if (m_eTargetType == ECT_SPEEDTOTAL || m_eTargetType == ECT_ENTITYCLASS) return;
  // The answer is not looked at: a target without the quantity, such as a speed on an entity that
  // cannot move, stays unchanged without a message.
  vl::named::ChangeQuantity(en, m_eTargetType, [&](FLOAT &f) { Combine(f, fOperand); });
}

void CPropertyChanger::Change(CEntity &en, CEntity *penCaused) {
  const CEntityProperty *pep = vl::named::Find(&en, m_strProperty);
  // A quantity too needs the name of some property the target has.
  if (pep == nullptr) {
    if (m_bDebugMessages) CPrintF(TRANS("%s : %s Not Found\n"), m_strName.c_str(), m_strProperty.c_str());
    return;
  }
  if (m_eTargetType == ECT_PROPERTY) ChangeProperty(en, *pep, penCaused);
  else ChangeQuantity(en);
}

BOOL CPropertyChanger::HandleEvent(const CEntityEvent &ee) {
  if (ee.Is<ETrigger>() && m_bActive) {
    const CEntityPointer penCaused = ee.As<ETrigger>().penCaused;
    // This overwrites the stored target for good, so a later trigger without a causer acts on the
    // last one that had it.
    if (m_bTargetIsCaused && penCaused != nullptr) m_penTarget = penCaused;
    // Held for the change: the change may write the very pointer that names the target.
    const CEntityPointer penTarget = m_penTarget;
    if (penTarget != nullptr) Change(*penTarget, penCaused);
  }
  // Handled after the trigger and regardless of m_bActive, or an inactive changer could never be
  // switched on again.
  if (ee.Is<EActivate>()) m_bActive = TRUE;
  if (ee.Is<EDeactivate>()) m_bActive = FALSE;
  // Handled events go on to the base class too, and its answer is the one returned.
  return CEntity::HandleEvent(ee);
}

BOOL CPropertyChanger::Main(const CEntityEvent &__eeInput) {
  // The only setup there is. No state is entered afterwards, and triggers arrive through
  // HandleEvent.
  vl::InitAsEditorOnly(*this, MODEL_CHANGER, TEXTURE_CHANGER);
  return TRUE;
}
