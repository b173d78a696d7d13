#pragma once
// The machinery a class unit is written with: its tables and record are declared as data beside the
// class, the base record follows from the C++ base type, and defaults live in the property table.
// docs/classes.md shows how to write a class with it.
#include <Engine/Engine.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/Common/Steps.h>
#include <cstddef>
#include <type_traits>
#include <utility>

#define VL_API __attribute__((visibility("default")))

namespace vl {

// The record of a class's base: the engine's for engine bases, the module's own otherwise.
template <class Base> CDLLEntityClass *BaseRecord() {
  static_assert(std::is_base_of_v<CEntity, Base>, "an entity class must derive from an entity base");
  if constexpr (requires { EngineClassRecord<Base>::Get(); }) {
    return EngineClassRecord<Base>::Get();
  } else {
    static_assert(std::is_same_v<typename Base::Self, Base>, "the base class does not declare its own class record");
    return &Base::ClassRecord();
  }
}

template <class Class> CEntity *Create() { return new Class; }
// A class that declares no HandleEvent of its own, nor any class it derives from, keeps the engine's, which
// handles nothing.
template <class Class> constexpr BOOL HandlesEvents() {
  return !std::is_same_v<decltype(&Class::HandleEvent), BOOL (CEntity::*)(const CEntityEvent &)>;
}

// The class whose record a class's record names as its base: its C++ base, unless the class itself
// declares another one of its bases (VL_RECORD_BASE) to share a class's code without its tables.
template <class Class> struct RecordBaseOfClass {
  using Type = typename Class::Base;
};
template <class Class>
  requires std::is_same_v<typename Class::RecordBaseDeclarer, Class>
struct RecordBaseOfClass<Class> {
  static_assert(std::is_base_of_v<typename Class::RecordBase, Class>, "the record's base must be a base of the class");
  using Type = typename Class::RecordBase;
};
template <class Class> using RecordBaseOf = typename RecordBaseOfClass<Class>::Type;

// The default setter of a property row, or none for objects without a default (models, sounds).
typedef void (*DefaultSetter)(CEntity *pen);
template <class C, class T> C ClassOfMember(T C::*);
// Objects without a value: a sound object is owned by its entity and stopped, an animation object
// loses its data; the others (models, model instances) keep what they hold.
template <auto pm> DefaultSetter ObjectDefault() {
  using C = decltype(ClassOfMember(pm));
  using T = std::remove_reference_t<decltype(std::declval<C &>().*pm)>;
  if constexpr (std::is_same_v<T, CSoundObject>) {
    return [](CEntity *pen) {
      CSoundObject &so = static_cast<C *>(pen)->*pm;
      so.SetOwner(pen);
      so.Stop_internal();
    };
  } else if constexpr (std::is_same_v<T, CAnimObject>) {
    return [](CEntity *pen) { (static_cast<C *>(pen)->*pm).SetData(nullptr); };
  } else {
    return nullptr;
  }
}
inline DefaultSetter Setter(DefaultSetter pObject) { return pObject; }
template <class L> DefaultSetter Setter(DefaultSetter, L fn) { return +fn; }

// Which member types a property kind may bind, as the engine's table of kinds gives them; checked
// when the table is compiled.
template <ULONG ulType, class T> constexpr bool KindFits() { return PropertyKind<ulType>::template Binds<T>; }

// The state a table row declares, checked against the ID the class description gives.
template <SLONG slState, SLONG slGiven> consteval SLONG CheckedState() {
  static_assert(slState == slGiven, "the state's number does not give the ID of the class description");
  return slState;
}

// A run of state numbers that a class description keeps but no procedure enters, first to last; a lone
// number is a run of one. A class's header lists its runs once (VL_RESERVED_STATES).
struct ReservedRun {
  ULONG rr_ulFirst, rr_ulLast;
  constexpr ReservedRun(ULONG ul) : rr_ulFirst(ul), rr_ulLast(ul) {}
  constexpr ReservedRun(ULONG ulFirst, ULONG ulLast) : rr_ulFirst(ulFirst), rr_ulLast(ulLast) {}
};
template <size_t ct> constexpr bool IsReserved(const ReservedRun (&arr)[ct], ULONG ulNumber) {
  for (const ReservedRun &rr : arr) {
    if (ulNumber >= rr.rr_ulFirst && ulNumber <= rr.rr_ulLast) return true;
  }
  return false;
}
// A reserved state's row, checked as the other rows are: the ID is the class's, and its number stands
// in the runs the header lists.
template <class C, SLONG slState> consteval SLONG CheckedReservedState() {
  static_assert(((ULONG)slState >> 16) == (ULONG)C::ClassID, "the state's ID is not of this class");
  static_assert(IsReserved(C::arrReservedStates, (ULONG)slState & 0xFFFFu),
                "the class's header does not list the state's number as reserved");
  return slState;
}
// Its name, which the state-stack listing prints: "Reserved_0x23" for the number 0x23, three digits
// from 0x100 on ("Reserved_0x13a").
constexpr char HexDigit(ULONG ul) { return (char)(ul < 10 ? '0' + ul : 'a' + (ul - 10)); }
template <SLONG slState> struct ReservedStateName {
  static constexpr ULONG ulNumber = (ULONG)slState & 0xFFFFu;
  static_assert(ulNumber <= 0xFFFu, "a reserved state's name has at most three hexadecimal digits");
  static constexpr bool bWide = ulNumber > 0xFFu;
  static constexpr char str[] = {'R', 'e', 's', 'e', 'r', 'v', 'e', 'd', '_', '0', 'x',
                                 HexDigit(bWide ? ulNumber >> 8 : ulNumber >> 4),
                                 HexDigit(bWide ? (ulNumber >> 4) & 0xFu : ulNumber & 0xFu),
                                 bWide ? HexDigit(ulNumber & 0xFu) : '\0', '\0'};
};
// Its handler: it takes no event.
template <class C> BOOL TakesNoEvent(C &, const CEntityEvent &) { return FALSE; }

template <ULONG ulType, class T> constexpr SLONG CheckedOffset(size_t offset) {
  static_assert(KindFits<ulType, T>(), "the member's type does not fit the property kind");
  return (SLONG)offset;
}

// The offset of one element of an array member, whose rows are counted out by the table.
template <ULONG ulType, class A, size_t ct> constexpr SLONG CheckedElementOffset(size_t offset) {
  static_assert(std::extent_v<A> == ct, "the number of rows is not the length of the array");
  return CheckedOffset<ulType, std::remove_extent_t<A>>(offset);
}

// An element's index, checked against the array's length.
template <class A, size_t i> constexpr size_t CheckedIndex() {
  static_assert(i < std::extent_v<A>, "the element is past the end of the array");
  return i;
}

// An entity-pointer row whose target code uses as a C: the engine takes, from a save or a level, only
// an entity of C's record or one derived from it, and never the entity itself.
template <class C> CEntityProperty TargetOf(CEntityProperty ep) {
  static_assert(std::is_base_of_v<CEntity, C>, "a target class must be an entity class");
  static_assert(std::is_same_v<typename C::Self, C>, "the target class does not declare its own class record");
  ep.ep_pTargetClass = &C::ClassRecord;
  return ep;
}

// Ordinary visible properties show in the editor's default colour; hidden ones have none.
constexpr ULONG DefaultColor(const char *strName) { return strName[0] != 0 ? 0x7F0000FFu : 0u; }
// Entity pointers the editor draws as links between entities (a logic entity's targets) have their own.
constexpr ULONG TargetLinkColor = 0xFF0000FFu;

// The initialisation event a procedure was started with, or the event's defaults when it was started
// with another one (a class placed in a level is started with EVoid).
template <class E> const E &InitEvent(const CEntityEvent &ee) {
  static const E eDefault;
  return ee.Is<E>() ? ee.As<E>() : eDefault;
}

// Seen in the editor only, as the given model and texture components: nothing moves it, touches it or
// passes it. Markers, controllers and holders start so.
inline void InitAsEditorOnly(CEntity &en, SLONG slModel, SLONG slTexture) {
  en.InitAsEditorModel();
  en.SetPhysicsFlags(0);
  en.SetCollisionFlags(ECF_IMMATERIAL);
  en.SetModel(slModel);
  en.SetModelMainTexture(slTexture);
}

}  // namespace vl

// ---- in the class body

// Declares what the unit's record and tables need: its identity, its base and its class ID, and the
// handler through which a state runs a shared procedure's step (VL_SHARED_STEP).
#define VL_ENTITY_CLASS(ClassName, BaseName, ClassIdValue)          \
 public:                                                            \
  using Self = ClassName;                                           \
  using Base = BaseName;                                            \
  static constexpr INDEX ClassID = (ClassIdValue);                  \
  static CDLLEntityClass &ClassRecord();                            \
  void SetDefaultProperties() override;                             \
  template <BOOL (*pfStep)(ClassName &, const CEntityEvent &)>      \
  BOOL SharedStep(const CEntityEvent &__eeInput) {                  \
    return pfStep(*this, __eeInput);                                \
  }

// In the class body after VL_ENTITY_CLASS: the record names this base of the class, not its C++ base, and
// the class's defaults go on with that base's. The class keeps its C++ base's code and members.
#define VL_RECORD_BASE(RecordBaseName)                                                                   \
  using RecordBase = RecordBaseName;                                                                   \
  using RecordBaseDeclarer = Self;

// A class's states, listed once in its body in the order they run. Each names the state `stName` and
// declares its handler `Name`: Main is state 1 of every class, the others (class ID << 16) + n.
#define VL_MAIN()                    \
  static constexpr SLONG stMain = 1; \
  BOOL Main(const CEntityEvent &__eeInput)
#define VL_STATE(name, n)                                                       \
  static constexpr SLONG st##name = (SLONG)(((ULONG)ClassID << 16) + (ULONG)(n)); \
  BOOL name(const CEntityEvent &__eeInput)
// A state whose handler is a shared procedure's step (the table row that names it says which):
// only its ID is declared, `stName`, as VL_STATE declares it.
#define VL_SHARED_MAIN() static constexpr SLONG stMain = 1
#define VL_SHARED_STATE(name, n) \
  static constexpr SLONG st##name = (SLONG)(((ULONG)ClassID << 16) + (ULONG)(n))
// The state numbers a class description keeps that no procedure enters, as runs: a number, or
// {first, last}. Their rows in the table are VL_RESERVED_STEPS.
#define VL_RESERVED_STATES(...) static constexpr vl::ReservedRun arrReservedStates[] = {__VA_ARGS__}
// The step WaitForever: a wait without end that takes no event but its own start, so that every other
// event goes past it. A class stands in it until the unit that gives it its behaviour comes.
#define VL_WAIT_FOREVER(n) \
  VL_STATE(WaitForever, n) { return __eeInput.Is<EBegin>(); }

// A volley's states, from the state number n0 on: for each shot its step, which Shot(i) handles (i from
// 0), and the wait after it, which goes on to the next shot's step, after the last one to Done. The
// names come in pairs, each shot's step and its wait:
// `VL_VOLLEY_STATES(0x0b, SoldierShot, SoldierVolleyDone, FirstSoldierShot, WaitSecondSoldierShot, ...)`.
#define VL_VOLLEY_STATES(n0, Shot, Done, ...) VL_EXPAND(VL_VOLLEY_SHOT(n0, Shot, Done, 0, __VA_ARGS__))
#define VL_VOLLEY_SHOT(n0, Shot, Done, i, ShotStep, Wait, ...)                                             \
  VL_STATE(ShotStep, (n0) + 2 * (i)) { return Shot(i); }                                                  \
  VL_STATE(Wait, (n0) + 2 * (i) + 1) {                                                                    \
    return vl::OnTimer(*this, __eeInput, VL_FIRST_STATE(__VA_ARGS__ __VA_OPT__(, ) Done));               \
  }                                                                                                       \
  __VA_OPT__(VL_VOLLEY_NEXT_SHOT VL_PARENS(n0, Shot, Done, (i) + 1, __VA_ARGS__))
#define VL_VOLLEY_NEXT_SHOT() VL_VOLLEY_SHOT
#define VL_FIRST_STATE(name, ...) st##name
// Rescans that let a macro go on over its arguments (VL_VOLLEY_STATES): a step deferred by VL_PARENS
// comes out in the next scan.
#define VL_PARENS ()
#define VL_EXPAND(...) VL_EXPAND3(VL_EXPAND3(VL_EXPAND3(VL_EXPAND3(__VA_ARGS__))))
#define VL_EXPAND3(...) VL_EXPAND2(VL_EXPAND2(VL_EXPAND2(VL_EXPAND2(__VA_ARGS__))))
#define VL_EXPAND2(...) VL_EXPAND1(VL_EXPAND1(VL_EXPAND1(VL_EXPAND1(__VA_ARGS__))))
#define VL_EXPAND1(...) __VA_ARGS__

// ---- in the class's source file

// The property table: VL_PROPERTY rows, or VL_NO_PROPERTIES.
#define VL_PROPERTIES(ClassName, ...)                                                   \
  namespace vl_unit_##ClassName {                                                       \
  using Self = ClassName;                                                               \
  CEntityProperty aepProperties[] = {__VA_ARGS__};                                      \
  constexpr INDEX ctProperties = (INDEX)(sizeof(aepProperties) / sizeof(aepProperties[0])); \
  }
#define VL_NO_PROPERTIES(ClassName)                     \
  namespace vl_unit_##ClassName {                       \
  CEntityProperty aepProperties[1];                     \
  constexpr INDEX ctProperties = 0;                     \
  }

// One property: kind (BOOL, FLOAT, ENTITYPTR, ...), n of the ID (class ID << 8) + n, member, editor name
// ("" hides it), shortcut key (0 for none) and, for those that have one, the default value.
#define VL_PROPERTY(KIND, n, member, strName, chShortcut, ...)                                     \
  VL_PROPERTY_X(KIND, nullptr, n, member, strName, chShortcut, vl::DefaultColor(strName), 0 __VA_OPT__(, ) __VA_ARGS__)
#define VL_PROPERTY_ENUM(EnumName, n, member, strName, chShortcut, ...)                            \
  VL_PROPERTY_X(ENUM, &EnumName##_enum, n, member, strName, chShortcut, vl::DefaultColor(strName), 0 __VA_OPT__(, ) __VA_ARGS__)
#define VL_PROPERTY_FLAGS(EnumName, n, member, strName, chShortcut, ...)                           \
  VL_PROPERTY_X(FLAGS, &EnumName##_enum, n, member, strName, chShortcut, vl::DefaultColor(strName), 0 __VA_OPT__(, ) __VA_ARGS__)
// An entity pointer that code uses as a class: kind, default (none) and the class the target must be of.
#define VL_PROPERTY_PTR(TargetClass, n, member, strName, chShortcut) \
  vl::TargetOf<TargetClass>(VL_PROPERTY(ENTITYPTR, n, member, strName, chShortcut, nullptr))
// An entity pointer drawn as a link in the editor, to any entity; its default is none.
#define VL_PROPERTY_LINK(n, member, strName, chShortcut) \
  VL_PROPERTY_X(ENTITYPTR, nullptr, n, member, strName, chShortcut, vl::TargetLinkColor, 0, nullptr)
// Everything spelled out: for link colours of entity pointers and property flags.
#define VL_PROPERTY_X(KIND, penumType, n, member, strName, chShortcut, ulColor, ulFlags, ...)      \
  CEntityProperty(CEntityProperty::EPT_##KIND, penumType, (ULONG)(((ULONG)Self::ClassID << 8) + (n)), \
                  vl::CheckedOffset<CEntityProperty::EPT_##KIND, decltype(Self::member)>(offsetof(Self, member)), \
                  strName, chShortcut, ulColor, ulFlags,                                         \
                  VL_DEFAULT_SETTER(member __VA_OPT__(, ) __VA_ARGS__), #member)
#define VL_DEFAULT_SETTER(member, ...) \
  vl::Setter(vl::ObjectDefault<&Self::member>() __VA_OPT__(, [](CEntity *pen) { static_cast<Self *>(pen)->member = (__VA_ARGS__); }))

// One row per element of an array member: IDs (class ID << 8) + nFirst + i, editor names "Name 0",
// "Name 1", ..., the shortcut on the first row only and one default for every element. ct is the
// array's length, written out because the preprocessor counts the rows; it is checked against the member.
#define VL_PROPERTY_ARRAY(KIND, nFirst, member, strName, chShortcut, ct, dflt) \
  VL_PROPERTY_ARRAY_X(KIND, nFirst, member, strName " ", chShortcut, vl::DefaultColor(strName), ct, dflt)
// The same spelled out: the names strPrefix followed by the element's number ("Target0"), and the colour.
#define VL_PROPERTY_ARRAY_X(KIND, nFirst, member, strPrefix, chShortcut, ulColor, ct, dflt) \
  VL_REPEAT_##ct(VL_PROPERTY_ELEMENT, KIND, nFirst, member, strPrefix, chShortcut, ulColor, ct, dflt)
#define VL_PROPERTY_ELEMENT(i, KIND, nFirst, member, strPrefix, chShortcut, ulColor, ct, dflt)                    \
  CEntityProperty(CEntityProperty::EPT_##KIND, nullptr, (ULONG)(((ULONG)Self::ClassID << 8) + (nFirst) + (i)), \
                  vl::CheckedElementOffset<CEntityProperty::EPT_##KIND, decltype(Self::member), ct>(           \
                      offsetof(Self, member) + (i) * sizeof(std::remove_extent_t<decltype(Self::member)>)),  \
                  strPrefix #i, (i) == 0 ? (chShortcut) : (char)0, ulColor, 0,                                 \
                  [](CEntity *pen) { static_cast<Self *>(pen)->member[i] = (dflt); }, #member "[" #i "]")
// One element of an array member on a row of its own, for numbered rows whose IDs or names do not run
// on from the first ("Target 01" to "Target 05" at n 3 to 7, "Target 06" on at n 20): the element's
// own n, name, shortcut and colour, and the enumeration of an ENUM row (nullptr for other kinds).
#define VL_PROPERTY_AT(KIND, penumType, n, member, i, strName, chShortcut, ulColor, dflt)                         \
  CEntityProperty(CEntityProperty::EPT_##KIND, penumType, (ULONG)(((ULONG)Self::ClassID << 8) + (n)),           \
                  vl::CheckedElementOffset<CEntityProperty::EPT_##KIND, decltype(Self::member),                  \
                                           std::extent_v<decltype(Self::member)>>(                               \
                      offsetof(Self, member) + vl::CheckedIndex<decltype(Self::member), (i)>() *                \
                                                   sizeof(std::remove_extent_t<decltype(Self::member)>)),      \
                  strName, chShortcut, ulColor, 0, [](CEntity *pen) { static_cast<Self *>(pen)->member[i] = (dflt); }, \
                  #member "[" #i "]")
// A hidden sound object that is one element of an array member, on a row of its own: owned by the
// entity and stopped by default, as a sound object member is.
#define VL_PROPERTY_SOUND_AT(n, member, i)                                                                     \
  CEntityProperty(CEntityProperty::EPT_SOUNDOBJECT, nullptr, (ULONG)(((ULONG)Self::ClassID << 8) + (n)),      \
                  vl::CheckedElementOffset<CEntityProperty::EPT_SOUNDOBJECT, decltype(Self::member),          \
                                           std::extent_v<decltype(Self::member)>>(                            \
                      offsetof(Self, member) + vl::CheckedIndex<decltype(Self::member), (i)>() *             \
                                                   sizeof(std::remove_extent_t<decltype(Self::member)>)),   \
                  "", 0, 0, 0, [](CEntity *pen) {                                                             \
                    CSoundObject &so = static_cast<Self *>(pen)->member[i];                                   \
                    so.SetOwner(pen);                                                                         \
                    so.Stop_internal();                                                                       \
                  }, #member "[" #i "]")
// M(i, ...) for i = 0 .. n - 1, separated by commas.
#define VL_REPEAT_1(M, ...) M(0, __VA_ARGS__)
#define VL_REPEAT_2(M, ...) VL_REPEAT_1(M, __VA_ARGS__), M(1, __VA_ARGS__)
#define VL_REPEAT_3(M, ...) VL_REPEAT_2(M, __VA_ARGS__), M(2, __VA_ARGS__)
#define VL_REPEAT_4(M, ...) VL_REPEAT_3(M, __VA_ARGS__), M(3, __VA_ARGS__)
#define VL_REPEAT_5(M, ...) VL_REPEAT_4(M, __VA_ARGS__), M(4, __VA_ARGS__)
#define VL_REPEAT_6(M, ...) VL_REPEAT_5(M, __VA_ARGS__), M(5, __VA_ARGS__)
#define VL_REPEAT_7(M, ...) VL_REPEAT_6(M, __VA_ARGS__), M(6, __VA_ARGS__)
#define VL_REPEAT_8(M, ...) VL_REPEAT_7(M, __VA_ARGS__), M(7, __VA_ARGS__)
#define VL_REPEAT_9(M, ...) VL_REPEAT_8(M, __VA_ARGS__), M(8, __VA_ARGS__)
#define VL_REPEAT_10(M, ...) VL_REPEAT_9(M, __VA_ARGS__), M(9, __VA_ARGS__)
#define VL_REPEAT_11(M, ...) VL_REPEAT_10(M, __VA_ARGS__), M(10, __VA_ARGS__)
#define VL_REPEAT_12(M, ...) VL_REPEAT_11(M, __VA_ARGS__), M(11, __VA_ARGS__)
#define VL_REPEAT_13(M, ...) VL_REPEAT_12(M, __VA_ARGS__), M(12, __VA_ARGS__)
#define VL_REPEAT_14(M, ...) VL_REPEAT_13(M, __VA_ARGS__), M(13, __VA_ARGS__)
#define VL_REPEAT_15(M, ...) VL_REPEAT_14(M, __VA_ARGS__), M(14, __VA_ARGS__)
#define VL_REPEAT_16(M, ...) VL_REPEAT_15(M, __VA_ARGS__), M(15, __VA_ARGS__)
#define VL_REPEAT_17(M, ...) VL_REPEAT_16(M, __VA_ARGS__), M(16, __VA_ARGS__)
#define VL_REPEAT_18(M, ...) VL_REPEAT_17(M, __VA_ARGS__), M(17, __VA_ARGS__)
#define VL_REPEAT_19(M, ...) VL_REPEAT_18(M, __VA_ARGS__), M(18, __VA_ARGS__)
#define VL_REPEAT_20(M, ...) VL_REPEAT_19(M, __VA_ARGS__), M(19, __VA_ARGS__)

// The component table: VL_COMPONENT rows (kind, ID constant, marked file name), or VL_NO_COMPONENTS.
#define VL_COMPONENTS(ClassName, ...)                                                     \
  namespace vl_unit_##ClassName {                                                         \
  CEntityComponent aecComponents[] = {__VA_ARGS__};                                       \
  constexpr INDEX ctComponents = (INDEX)(sizeof(aecComponents) / sizeof(aecComponents[0])); \
  }
#define VL_NO_COMPONENTS(ClassName)                     \
  namespace vl_unit_##ClassName {                       \
  CEntityComponent aecComponents[1];                    \
  constexpr INDEX ctComponents = 0;                     \
  }
#define VL_COMPONENT(KIND, slID, strMarkedFile) CEntityComponent(ECT_##KIND, (ULONG)(slID), strMarkedFile)

// The state table: one row per state of the class's list.
#define VL_STATES(ClassName, ...)                                                           \
  namespace vl_unit_##ClassName {                                                           \
  using Self = ClassName;                                                                   \
  CEventHandlerEntry aeheStates[] = {__VA_ARGS__};                                          \
  constexpr INDEX ctStates = (INDEX)(sizeof(aeheStates) / sizeof(aeheStates[0]));           \
  }
// The state table of a class that runs the steps of a shared procedure: the namespace of its
// templates, once; a VL_SHARED_STEP row names one of them for a state of the class.
#define VL_STATES_SHARING(ClassName, SharedNamespace, ...)                                  \
  namespace vl_unit_##ClassName {                                                           \
  using Self = ClassName;                                                                   \
  namespace Shared = SharedNamespace;                                                       \
  CEventHandlerEntry aeheStates[] = {__VA_ARGS__};                                          \
  constexpr INDEX ctStates = (INDEX)(sizeof(aeheStates) / sizeof(aeheStates[0]));           \
  }
// A class that adds no procedure of its own runs its base's.
#define VL_NO_STATES(ClassName)                         \
  namespace vl_unit_##ClassName {                       \
  CEventHandlerEntry aeheStates[1];                     \
  constexpr INDEX ctStates = 0;                         \
  }
// A row names a state of the class's list with the ID the class description gives it: a procedure
// (VL_PROCEDURE, or VL_OVERRIDE with the base-class state it overrides) or a step of one (VL_STEP).
#define VL_PROCEDURE(name, slGiven) VL_STATE_ROW(name, slGiven, -1)
#define VL_OVERRIDE(name, slGiven, slBaseState) VL_STATE_ROW(name, slGiven, slBaseState)
#define VL_STEP(name, slGiven) VL_STATE_ROW(name, slGiven, -1)
#define VL_STATE_ROW(name, slGiven, slBaseState)                                                   \
  CEventHandlerEntry{vl::CheckedState<Self::st##name, (SLONG)(slGiven)>(), (SLONG)(slBaseState), \
                     static_cast<CEventHandler>(&Self::name), #name}

// A state whose handler is the shared procedure's step of the same name, `Shared::name<Class>`,
// taking the class and the event.
#define VL_SHARED_STEP(name, slGiven) VL_SHARED_ROW(name, slGiven, -1, name)
// The same for a state the class names its own way (the door's Auto is the step Start), or for a step
// that takes more from the row after the class, such as the state it goes on to:
// `VL_SHARED_STEP_AS(NormalWait, 0x50340001, FiringWait, CTrigger2::stNormalWaitOver)` makes
// `Shared::FiringWait<Class, CTrigger2::stNormalWaitOver>` the handler of NormalWait.
#define VL_SHARED_STEP_AS(name, slGiven, step, ...) VL_SHARED_ROW(name, slGiven, -1, step __VA_OPT__(, ) __VA_ARGS__)
// A shared step that overrides a base-class procedure, as VL_OVERRIDE does.
#define VL_SHARED_OVERRIDE(name, slGiven, slBaseState) VL_SHARED_ROW(name, slGiven, slBaseState, name)
#define VL_SHARED_ROW(name, slGiven, slBaseState, step, ...)                                           \
  CEventHandlerEntry{vl::CheckedState<Self::st##name, (SLONG)(slGiven)>(), (SLONG)(slBaseState),      \
                     static_cast<CEventHandler>(&Self::SharedStep<&Shared::step<Self __VA_OPT__(, ) __VA_ARGS__>>), \
                     #name}

// The rows of ct reserved states (1 to 20) whose IDs run on from slFirst, or of one: each named by its
// number ("Reserved_0x23"), taking no event.
#define VL_RESERVED_STEPS(slFirst, ct) VL_REPEAT_##ct(VL_RESERVED_ROW, slFirst)
#define VL_RESERVED_STEP(slState) VL_RESERVED_STEPS(slState, 1)
#define VL_RESERVED_ROW(i, slFirst)                                                                      \
  CEventHandlerEntry{vl::CheckedReservedState<Self, (SLONG)(slFirst) + (i)>(), -1,                     \
                     static_cast<CEventHandler>(&Self::SharedStep<&vl::TakesNoEvent<Self>>),           \
                     vl::ReservedStateName<(SLONG)(slFirst) + (i)>::str}

// The exported record; designated hooks may follow (.dec_OnInitClass = &Fn, ...).
#define VL_CLASS_RECORD(ClassName, strEditorName, strThumbnail, ...)                                  \
  extern "C" {                                                                                      \
  VL_API CDLLEntityClass ClassName##_DLLClass = {                                                   \
      .dec_aepProperties = vl_unit_##ClassName::aepProperties,                                      \
      .dec_ctProperties = vl_unit_##ClassName::ctProperties,                                        \
      .dec_aeheHandlers = vl_unit_##ClassName::aeheStates,                                          \
      .dec_ctHandlers = vl_unit_##ClassName::ctStates,                                              \
      .dec_aecComponents = vl_unit_##ClassName::aecComponents,                                      \
      .dec_ctComponents = vl_unit_##ClassName::ctComponents,                                        \
      .dec_strName = strEditorName,                                                                 \
      .dec_strIconFileName = strThumbnail,                                                          \
      .dec_iID = ClassName::ClassID,                                                                \
      .dec_pdecBase = vl::BaseRecord<vl::RecordBaseOf<ClassName>>(),                                \
      .dec_New = &vl::Create<ClassName>,                                                            \
      .dec_bHandlesEvents = vl::HandlesEvents<ClassName>() __VA_OPT__(, ) __VA_ARGS__};            \
  }                                                                                                 \
  CDLLEntityClass &ClassName::ClassRecord() { return ClassName##_DLLClass; }                        \
  void ClassName::SetDefaultProperties() {                                                          \
    ClassName##_DLLClass.ApplyOwnDefaults(*this);                                                   \
    vl::RecordBaseOf<ClassName>::SetDefaultProperties();                                            \
  }

// ---- enumerations

// In a header: the exported descriptor of an enumeration.
#define VL_DECLARE_ENUM(EnumName)                                    \
  extern "C" VL_API CEntityPropertyEnumType EnumName##_enum;         \
  extern "C" VL_API CEntityPropertyEnumValue EnumName##_values[]
// In a source file: the values with their editor names, {value, "Name"} rows.
#define VL_ENUM_DESCRIPTOR(EnumName, ...)                                                        \
  extern "C" {                                                                                   \
  VL_API CEntityPropertyEnumValue EnumName##_values[] = {__VA_ARGS__};                           \
  VL_API CEntityPropertyEnumType EnumName##_enum = {                                             \
      EnumName##_values, (INDEX)(sizeof(EnumName##_values) / sizeof(EnumName##_values[0]))};    \
  }                                                                                              \
  static_assert(true)
