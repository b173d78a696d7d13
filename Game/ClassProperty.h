#pragma once
// The module's properties the host reads, found by name in the class records: the host knows no
// property's number, so a table renumbered in the module still reads right, and a property the module
// drops or retypes is told, never read as something else.
#include <Engine/Engine.h>
#include <unordered_map>

// Where a class keeps a property: in the tables of its records of the class's name (a stand-in that
// takes over the name reads the tables it derives), or in its own record's table alone.
enum class PropertyScope { CLASS, OWN };

// The row of the property of that name and kind of an entity of the class named strClass (its class is
// or derives from it), in the scope's tables, most derived first. The name is the one the record shows:
// the editor's, or for a hidden property (no editor name) its member's. nullptr when the entity is not
// of that class, and when the class has no such row, which is told on stderr once per class and property.
const CEntityProperty *FindClassProperty(const CEntity *pen, const char *strClass, const char *strName, ULONG ulKind,
                                         PropertyScope ps = PropertyScope::CLASS);

// The value an entity keeps at an offset of its class's rows: a printer that reads many entities of a
// class finds the row once.
template <class T> const T &PropertyAt(const CEntity *pen, SLONG slOffset) {
  return *reinterpret_cast<const T *>(reinterpret_cast<const UBYTE *>(pen) + slOffset);
}

// A property of one kind that a printer reads, its row found once per class of the entities it is read of.
template <ULONG ulKind> class ClassProperty {
public:
  using Type = typename PropertyKind<ulKind>::Type;

  ClassProperty(const char *strClass, const char *strName, PropertyScope ps = PropertyScope::CLASS)
      : cp_strClass(strClass), cp_strName(strName), cp_ps(ps) {}

  const CEntityProperty *Row(const CEntity *pen) const {
    const CDLLEntityClass *pdec = pen->GetClass();
    auto it = cp_mapRows.find(pdec);
    if (it == cp_mapRows.end()) it = cp_mapRows.emplace(pdec, FindClassProperty(pen, cp_strClass, cp_strName, ulKind, cp_ps)).first;
    return it->second;
  }
  // Where an entity of this class keeps it, -1 for a class that has no such property.
  SLONG Offset(const CEntity *pen) const {
    const CEntityProperty *pep = Row(pen);
    return pep != nullptr ? pep->ep_slOffset : -1;
  }
  // The entity's value, or nullptr when its class has no such property.
  const Type *Of(const CEntity *pen) const {
    const CEntityProperty *pep = pen != nullptr ? Row(pen) : nullptr;
    return pep != nullptr ? &PropertyAt<Type>(pen, pep->ep_slOffset) : nullptr;
  }

private:
  const char *cp_strClass;
  const char *cp_strName;
  PropertyScope cp_ps;
  mutable std::unordered_map<const CDLLEntityClass *, const CEntityProperty *> cp_mapRows;
};

using EnumProperty = ClassProperty<CEntityProperty::EPT_ENUM>;
using FloatProperty = ClassProperty<CEntityProperty::EPT_FLOAT>;
using StringProperty = ClassProperty<CEntityProperty::EPT_STRING>;
using PointerProperty = ClassProperty<CEntityProperty::EPT_ENTITYPTR>;
