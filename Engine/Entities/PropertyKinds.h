#pragma once
// The property kinds: one row per kind, and a visitor that gives code the C++ type a kind holds.
// Copying, saving and loading values, the level reader, the host's class and world dumps and the class
// units' check of their members are each written once against it, so a new kind is one row here.
#include <Engine/Base/FileName.h>
#include <Engine/Entities/Assets.h>
#include <Engine/Entities/EntityPointer.h>
#include <Engine/Math/Math.h>
#include <type_traits>

// How a level gives a value (docs/levels.md, "Values"); NONE for kinds no level may set.
enum class LevelForm { NONE, ENUM, BOOL, NUMBER, COLOR, TEXT, FILENAME, TARGET, WHOLE, FLAGS, BOX, VECTOR };

// The type of enumerations and flag words: their members may be any 32-bit enumeration or whole
// number, and the engine holds them as a ULONG.
struct PropertyWord;

// How a value is written out for people and tools (the host's world dump): each names a writer that
// Engine/Entities/PropertyText.cpp defines for the types of the kinds that use it.
namespace ValueText {
struct EnumValue;      // the value's editor name in its enumeration, else its number
struct Truth;
struct Number;
struct HexWord;        // colours and flag words
struct Text;
struct Target;         // the entity's ID and class, or none
struct Whole;
struct Box;
struct Vector;
struct Model;
struct Placement;
struct Animation;
struct Sound;
struct Quaternion;
struct ModelInstance;
}  // namespace ValueText

// Columns: the kind (CEntityProperty::EPT_<kind>, and its name in the class dump), its code (saves and
// class records carry it, so a code is never reused), the C++ type of its member, the form a level
// gives it in, its name in the level reader's messages, and how a dump writes its value.
#define ENGINE_PROPERTY_KINDS(ROW)                                                                \
  ROW(ENUM,             1,  PropertyWord,   ENUM,     "enum",                         EnumValue)  \
  ROW(BOOL,             2,  BOOL,           BOOL,     "BOOL",                         Truth)      \
  ROW(FLOAT,            3,  FLOAT,          NUMBER,   "FLOAT",                        Number)     \
  ROW(COLOR,            4,  COLOR,          COLOR,    "COLOR",                        HexWord)    \
  ROW(STRING,           5,  CTString,       TEXT,     "string",                       Text)       \
  ROW(RANGE,            6,  FLOAT,          NUMBER,   "range",                        Number)     \
  ROW(ENTITYPTR,        7,  CEntityPointer, TARGET,   "entity pointer",               Target)     \
  ROW(FILENAME,         8,  CTFileName,     FILENAME, "file name",                    Text)       \
  ROW(INDEX,            9,  INDEX,          WHOLE,    "INDEX",                        Whole)      \
  ROW(ANIMATION,        10, INDEX,          WHOLE,    "animation",                    Whole)      \
  ROW(ILLUMINATIONTYPE, 11, INDEX,          WHOLE,    "illumination type",            Whole)      \
  ROW(FLOATAABBOX3D,    12, FLOATaabbox3D,  BOX,      "box",                          Box)        \
  ROW(ANGLE,            13, FLOAT,          NUMBER,   "angle",                        Number)     \
  ROW(FLOAT3D,          14, FLOAT3D,        VECTOR,   "FLOAT3D",                      Vector)     \
  ROW(ANGLE3D,          15, FLOAT3D,        VECTOR,   "ANGLE3D",                      Vector)     \
  ROW(MODELOBJECT,      17, CModelObject,   NONE,     "model object",                 Model)      \
  ROW(PLACEMENT3D,      18, CPlacement3D,   NONE,     "placement",                    Placement)  \
  ROW(ANIMOBJECT,       19, CAnimObject,    NONE,     "animation object",             Animation)  \
  ROW(FILENAMENODEP,    20, CTString,       FILENAME, "file name without dependency", Text)       \
  ROW(SOUNDOBJECT,      21, CSoundObject,   NONE,     "sound object",                 Sound)      \
  ROW(STRINGTRANS,      22, CTString,       TEXT,     "translatable string",          Text)       \
  ROW(FLOATQUAT3D,      23, FLOATquat3D,    NONE,     "quaternion",                   Quaternion) \
  ROW(FLAGS,            25, PropertyWord,   FLAGS,    "flags",                        HexWord)    \
  ROW(MODELINSTANCE,    26, CModelInstance, NONE,     "model instance",               ModelInstance)

// What a kind's member is: Type is what the engine reads and writes it as, Binds<M> whether a member
// of type M may be bound to the kind.
template <class T> struct PropertyBinding {
  using Type = T;
  template <class M> static constexpr bool Binds = std::is_same_v<M, T>;
};
template <> struct PropertyBinding<PropertyWord> {
  using Type = ULONG;
  template <class M>
  static constexpr bool Binds = (std::is_enum_v<M> || std::is_same_v<M, ULONG> || std::is_same_v<M, INDEX>) && sizeof(M) == 4;
};

// The kind of a code, as a type: what VisitKind hands its function.
template <ULONG ulCode> struct PropertyKind;
#define ENGINE_PROPERTY_KIND_TAG(kind, code, type, form, levelName, text) \
  template <> struct PropertyKind<code> : PropertyBinding<type> {         \
    static constexpr ULONG Code = code;                                   \
    static constexpr LevelForm Form = LevelForm::form;                    \
    using Text = ValueText::text;                                         \
  };
ENGINE_PROPERTY_KINDS(ENGINE_PROPERTY_KIND_TAG)
#undef ENGINE_PROPERTY_KIND_TAG

// Calls fn(PropertyKind<code>()) for the kind of a code; FALSE, without calling it, for a code no row has.
template <class Fn> BOOL VisitKind(ULONG ulCode, Fn &&fn) {
  switch (ulCode) {
#define ENGINE_PROPERTY_KIND_CASE(kind, code, type, form, levelName, text) \
  case code: fn(PropertyKind<code>()); return TRUE;
    ENGINE_PROPERTY_KINDS(ENGINE_PROPERTY_KIND_CASE)
#undef ENGINE_PROPERTY_KIND_CASE
    default: return FALSE;
  }
}

// A row as data, for code that only needs the names and the form.
struct PropertyKindRow {
  ULONG pkr_ulCode;
  const char *pkr_strName;       // "FLOAT", as class tables write the kind
  const char *pkr_strLevelName;  // "range", as the level reader's messages name it
  LevelForm pkr_lfForm;
};
inline constexpr PropertyKindRow _apkrPropertyKinds[] = {
#define ENGINE_PROPERTY_KIND_ROW(kind, code, type, form, levelName, text) {code, #kind, levelName, LevelForm::form},
    ENGINE_PROPERTY_KINDS(ENGINE_PROPERTY_KIND_ROW)
#undef ENGINE_PROPERTY_KIND_ROW
};
// The row of a code, or nullptr when no row has it.
constexpr const PropertyKindRow *FindPropertyKind(ULONG ulCode) {
  for (const PropertyKindRow &pkr : _apkrPropertyKinds) {
    if (pkr.pkr_ulCode == ulCode) return &pkr;
  }
  return nullptr;
}
