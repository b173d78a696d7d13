#pragma once
// The ranges a class keeps some of its numbers in, narrower than what a level can write into them (a
// pack's count from 0 to what a full pack holds). Listed once beside the class's property table, they
// are what its start brings those members into and what every later write from outside (a property
// changer's) passes through, so that no value reaches the class's code that its start would not let by.
#include <Engine/Engine.h>
#include <Vorlund/Common/ClassNames.h>
#include <algorithm>
#include <cstddef>

namespace vl {

// One member's range, both ends included.
template <class T> struct IndexLimit {
  INDEX T::*il_piMember;
  INDEX il_iMin;
  INDEX il_iMax;
};

// Brings the limited members of one class into their ranges; does nothing to an entity of another class.
using LimitsHook = void (*)(CEntity &en);

// Adds a class's hook to those KeepInLimits runs; VL_PROPERTY_LIMITS makes one when the module loads.
struct LimitsOfClass {
  explicit LimitsOfClass(LimitsHook pHook);
};

// Brings every limited member of the entity into its range, whichever class of its chain lists it.
void KeepInLimits(CEntity &en);

template <class T, const auto &ail> void KeepClassInLimits(CEntity &en) {
  T *p = DerivedOf<T>(&en);
  if (p == nullptr) return;
  for (const IndexLimit<T> &il : ail) p->*il.il_piMember = std::clamp(p->*il.il_piMember, il.il_iMin, il.il_iMax);
}

template <class T, size_t ct> constexpr bool AreRanges(const IndexLimit<T> (&ail)[ct]) {
  for (const IndexLimit<T> &il : ail) {
    if (il.il_iMin > il.il_iMax) return false;
  }
  return true;
}

}  // namespace vl

// The class's limits: rows {&Class::m_iMember, min, max}, in its source file beside VL_PROPERTIES.
#define VL_PROPERTY_LIMITS(ClassName, ...)                                                        \
  namespace vl_unit_##ClassName {                                                                 \
  constexpr vl::IndexLimit<ClassName> ailLimits[] = {__VA_ARGS__};                                \
  static_assert(vl::AreRanges(ailLimits), "a limit's lower end lies above its upper end");      \
  const vl::LimitsOfClass locLimits(&vl::KeepClassInLimits<ClassName, ailLimits>);                \
  }
