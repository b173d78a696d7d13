#pragma once
// The machinery a class unit is written with: its tables and record are declared as data beside the
// class, the base record follows from the C++ base type, and defaults live in the property table.
// docs/classes.md shows how to write a class with it.
#include <Engine/Engine.h>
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

template <ULONG ulType, class T> constexpr SLONG CheckedOffset(size_t offset) {
  static_assert(KindFits<ulType, T>(), "the member's type does not fit the property kind");
  return (SLONG)offset;
}

// Ordinary visible properties show in the editor's default colour; hidden ones have none.
constexpr ULONG DefaultColor(const char *strName) { return strName[0] != 0 ? 0x7F0000FFu : 0u; }

// The initialisation event a procedure was started with, or the event's defaults when it was started
// with another one (a class placed in a level is started with EVoid).
template <class E> const E &InitEvent(const CEntityEvent &ee) {
  static const E eDefault;
  return ee.Is<E>() ? ee.As<E>() : eDefault;
}

}  // namespace vl

// ---- in the class body

// Declares what the unit's record and tables need: its identity, its base and its class ID.
#define VL_ENTITY_CLASS(ClassName, BaseName, ClassIdValue)          \
 public:                                                            \
  using Self = ClassName;                                           \
  using Base = BaseName;                                            \
  static constexpr INDEX ClassID = (ClassIdValue);                  \
  static CDLLEntityClass &ClassRecord();                            \
  void SetDefaultProperties() override;

// A class's states, listed once in its body in the order they run. Each names the state `stName` and
// declares its handler `Name`: Main is state 1 of every class, the others (class ID << 16) + n.
#define VL_MAIN()                    \
  static constexpr SLONG stMain = 1; \
  BOOL Main(const CEntityEvent &__eeInput)
#define VL_STATE(name, n)                                                       \
  static constexpr SLONG st##name = (SLONG)(((ULONG)ClassID << 16) + (ULONG)(n)); \
  BOOL name(const CEntityEvent &__eeInput)
// A handler outside the state list (a test's stand-in or a helper a handler forwards to).
#define VL_HANDLER(name) BOOL name(const CEntityEvent &__eeInput)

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
// Everything spelled out: for link colours of entity pointers and property flags.
#define VL_PROPERTY_X(KIND, penumType, n, member, strName, chShortcut, ulColor, ulFlags, ...)      \
  CEntityProperty(CEntityProperty::EPT_##KIND, penumType, (ULONG)(((ULONG)Self::ClassID << 8) + (n)), \
                  vl::CheckedOffset<CEntityProperty::EPT_##KIND, decltype(Self::member)>(offsetof(Self, member)), \
                  strName, chShortcut, ulColor, ulFlags,                                         \
                  VL_DEFAULT_SETTER(member __VA_OPT__(, ) __VA_ARGS__))
#define VL_DEFAULT_SETTER(member, ...) \
  vl::Setter(vl::ObjectDefault<&Self::member>() __VA_OPT__(, [](CEntity *pen) { static_cast<Self *>(pen)->member = (__VA_ARGS__); }))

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
// Rows of tables not yet written with a state list.
#define VL_LEGACY_PROCEDURE(slState, slBaseState, name) \
  CEventHandlerEntry{(SLONG)(slState), (SLONG)(slBaseState), static_cast<CEventHandler>(&Self::name), ""}
#define VL_LEGACY_SUBHANDLER(slState, procedure, nn) \
  CEventHandlerEntry{(SLONG)(slState), -1, static_cast<CEventHandler>(&Self::H##slState##_##procedure##_##nn), ""}
#define VL_STATE_ROW(name, slGiven, slBaseState)                                                   \
  CEventHandlerEntry{vl::CheckedState<Self::st##name, (SLONG)(slGiven)>(), (SLONG)(slBaseState), \
                     static_cast<CEventHandler>(&Self::name), #name}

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
      .dec_pdecBase = vl::BaseRecord<ClassName::Base>(),                                            \
      .dec_New = &vl::Create<ClassName> __VA_OPT__(, ) __VA_ARGS__};                                \
  }                                                                                                 \
  CDLLEntityClass &ClassName::ClassRecord() { return ClassName##_DLLClass; }                        \
  void ClassName::SetDefaultProperties() {                                                          \
    ClassName##_DLLClass.ApplyOwnDefaults(*this);                                                   \
    Base::SetDefaultProperties();                                                                   \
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
